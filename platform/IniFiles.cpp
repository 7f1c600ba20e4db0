/*
 * Keeps an ini file in memory as a list of lines, each holding its text, its own line end and, for
 * headings and keys, a trimmed name, so that saving writes every untouched line back byte for
 * byte. The constructor reads and parses the file once. Reads search the lines with FindSection,
 * SectionEnd and FindKey, which match names with SameText. Each change copies the lines, edits
 * them and hands the copy to Commit, which saves through ReplaceFile and restores the copy when
 * saving throws, so the lines in memory keep matching the file on disk.
 */
#include "platform/IniFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Classes.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// The line end given to every line this code adds, and to an unterminated last line before a new
// line is put after it.
const std::string CrLf = "\r\n";
// Parse strips this prefix before splitting lines and keeps it in FByteOrderMark, so Save writes
// it back.
const std::string Utf8Mark = "\xEF\xBB\xBF";

// Strips only spaces and tabs, so a CR that is not directly before an LF stays in the text; an
// all-blank string gives an empty one.
std::string Trim(const std::string& S) {
    const auto first = S.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = S.find_last_not_of(" \t");
    return S.substr(first, last - first + 1);
}

bool IsBlank(const std::string& S) { return S.find_first_not_of(" \t") == std::string::npos; }

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

// The explicit length 3 makes the NUL part of the set; a plain literal would end at it.
bool HoldsLineBreak(const std::string& S) { return S.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Parses the whole of S as a number: decimal with an optional sign, or
// hexadecimal after "0x"/"0X". False when it is none.
bool ParseInteger(const std::string& S, std::int64_t& Value) {
    // Hex needs at least one digit after the prefix: "0x" alone falls through to the decimal
    // branch and fails at the 'x'.
    if (S.size() > 2 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) {
        // At most 16 hex digits fit in 64 bits, so v never overflows in the loop below.
        if (S.size() - 2 > 16) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 2; i < S.size(); ++i) {
            const char c = S[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            v = v * 16 + static_cast<std::uint64_t>(digit);
        }
        // The conversion wraps as two's complement: "0xFFFFFFFFFFFFFFFF" gives -1 and "0x8000000F"
        // gives 2147483663.
        Value = static_cast<std::int64_t>(v);
        return true;
    }
    std::size_t i = 0;
    const bool negative = !S.empty() && S[0] == '-';
    if (!S.empty() && (S[0] == '-' || S[0] == '+')) i = 1;
    // An empty string, or a lone sign, is no number.
    if (i == S.size()) return false;
    // Accumulate as a negative number, which has the larger range.
    std::int64_t v = 0;
    constexpr std::int64_t min = INT64_MIN;
    for (; i < S.size(); ++i) {
        const char c = S[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Rejects the digit when v * 10 - digit would fall below INT64_MIN; the test is exact
        // because division truncates a negative quotient upward. "-9223372036854775808" passes,
        // while "9223372036854775808" reaches v == min and is refused below.
        if (v < (min + digit) / 10) return false;
        v = v * 10 - digit;
    }
    if (!negative) {
        // INT64_MIN has no positive counterpart in 64 bits, so the unsigned text of its magnitude
        // is out of range.
        if (v == min) return false;
        v = -v;
    }
    Value = v;
    return true;
}

// Writes Bytes to a new file beside FileName and renames it over FileName, so
// that a failure leaves the file as it was.
void ReplaceFile(const std::string& FileName, const std::string& Bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(FileName);
    // Write through a symbolic link to the file it points at.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat existing {};
    // exists is false both for a missing target and for any other stat failure; then no
    // permissions are copied and the two checks below are skipped.
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // Renaming over a device, a FIFO or a folder would put a plain file in its place.
    if (exists && !S_ISREG(existing.st_mode))
        throw EFCreateError("Cannot create file " + Quoted(FileName) + ". It is not a regular file");
    // Renaming would also replace a file we may not write to; refuse as writing in place would.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        throw EFCreateError("Cannot create file " + Quoted(FileName) + ". " + std::strerror(errno));

    // The temporary file is made in the target's own folder so that rename stays within one file
    // system.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "conf/app.ini" the stem is "conf/.app.ini." and candidates run "conf/.app.ini.<pid>-0",
    // "-1" and onward.
    const std::string stem = (folder / ("." + target.filename().string() + ".")).string();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes open fail with EEXIST on a name already taken, such as one left by an
        // earlier run, and the loop then tries the next number; any other error, or EEXIST on
        // attempt 100, throws.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            throw EFCreateError("Cannot create file " + Quoted(FileName) + ". " + std::strerror(errno));
    }
    // Closes and removes the temporary file before throwing, so no failed save leaves it behind;
    // it never returns.
    const auto fail = [&](int Error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write to file " + Quoted(FileName) + ". " + std::strerror(Error));
    };
    // Gives the new file the old file's permission bits; a file that did not exist keeps 0666 less
    // the process umask.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) fail(errno);
    for (std::size_t done = 0; done < Bytes.size();) {
        const ssize_t n = ::write(fd, Bytes.data() + done, Bytes.size() - done);
        // A write interrupted by a signal is retried, and a short write loops for the rest of the
        // bytes.
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as ENOSPC.
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // A failing close throws before the rename, so the target stays untouched.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EWriteError("Cannot write to file " + Quoted(FileName) + ". " + std::strerror(error));
    }
    // rename replaces the target in one step, so readers see either the whole old file or the
    // whole new one.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError("Cannot create file " + Quoted(FileName) + ". " + std::strerror(error));
    }
}

}  // namespace

TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName) {
    // Only a missing file or folder is taken as an empty file; any other access error still
    // reaches ReadRegularFile.
    if (::access(FileName.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    Parse(ReadRegularFile(FileName));
}

// A line is a heading when its trimmed text starts with '[' and holds a ']'; the name is the
// trimmed text between them and anything after ']' is ignored, so "  [ Main ] x" names "Main".
// Otherwise a line whose trimmed text does not start with ';' and holds '=' is a key named by the
// trimmed text before the first '='. All other lines, including "[a=b", stay lkOther.
TIniFile::TLine TIniFile::MakeLine(const std::string& Text) {
    TLine line;
    line.Text = Text;
    const std::string trimmed = Trim(Text);
    if (!trimmed.empty() && trimmed[0] == '[') {
        const auto close = trimmed.find(']');
        if (close != std::string::npos) {
            line.Kind = lkSection;
            line.Name = Trim(trimmed.substr(1, close - 1));
        }
    } else if (!trimmed.empty() && trimmed[0] != ';') {
        const auto equals = trimmed.find('=');
        if (equals != std::string::npos) {
            line.Kind = lkKey;
            line.Name = Trim(trimmed.substr(0, equals));
        }
    }
    return line;
}

// Splits at each LF and records per line whether it ended in LF, CR LF or nothing, so "a\r\nb"
// gives "a" with CrLf and "b" with an empty Ending.
void TIniFile::Parse(const std::string& Bytes) {
    std::size_t pos = 0;
    if (Bytes.compare(0, Utf8Mark.size(), Utf8Mark) == 0) {
        FByteOrderMark = Utf8Mark;
        pos = Utf8Mark.size();
    }
    // The loop ends once pos reaches the end, so a file ending in a line end gets no empty last
    // line and an empty file gets no lines at all.
    for (int number = 1; pos < Bytes.size(); ++number) {
        std::size_t end = Bytes.find('\n', pos);
        std::string ending;
        if (end == std::string::npos) {
            end = Bytes.size();
        } else {
            ending = "\n";
        }
        std::size_t textEnd = end;
        if (!ending.empty() && textEnd > pos && Bytes[textEnd - 1] == '\r') {
            --textEnd;
            ending = CrLf;
        }
        const std::string text = Bytes.substr(pos, textEnd - pos);
        const auto error = [&](const std::string& Reason) {
            return EParserError("Malformed ini file " + Quoted(FFileName) + " at line " + std::to_string(number) +
                                ": " + Reason);
        };
        if (text.find('\0') != std::string::npos) throw error("NUL byte (this is not a text file)");
        TLine line = MakeLine(text);
        // A '[' line that MakeLine did not take as a heading can only lack its ']'; throwing here
        // ends the constructor, so no half-parsed object is kept.
        if (line.Kind == lkOther && Trim(text).starts_with('[')) throw error("section heading without closing \"]\"");
        line.Ending = ending;
        FLines.push_back(std::move(line));
        // Steps past the LF; after an unterminated last line pos equals the size and the loop
        // ends.
        pos = end + (ending.empty() ? 0 : 1);
    }
}

int TIniFile::FindSection(const std::string& Section) const {
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == lkSection && SameText(FLines[i].Name, Section)) return static_cast<int>(i);
    return -1;
}

// Stops at the next heading or at the end of the lines. Lines before the first heading belong to
// no section, so FindKey never returns them.
int TIniFile::SectionEnd(int SectionLine) const {
    std::size_t i = static_cast<std::size_t>(SectionLine) + 1;
    while (i < FLines.size() && FLines[i].Kind != lkSection) ++i;
    return static_cast<int>(i);
}

int TIniFile::FindKey(int SectionLine, const std::string& Ident) const {
    const int end = SectionEnd(SectionLine);
    for (int i = SectionLine + 1; i < end; ++i)
        if (FLines[i].Kind == lkKey && SameText(FLines[i].Name, Ident)) return i;
    return -1;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
    const int section = FindSection(Section);
    if (section < 0) return Default;
    const int key = FindKey(section, Ident);
    if (key < 0) return Default;
    const std::string& text = FLines[key].Text;
    // A key line always holds '=', since MakeLine required one, so find never gives npos here; "
    // Width = 80 " reads as "80".
    return Trim(text.substr(text.find('=') + 1));
}

void TIniFile::CheckWritable(const std::string& Section, const std::string& Ident, const std::string& Value) const {
    if (HoldsLineBreak(Section) || HoldsLineBreak(Ident) || HoldsLineBreak(Value))
        throw Exception("Cannot write key " + Quoted(Ident) + " of section " + Quoted(Section) + " to ini file " +
                        Quoted(FFileName) + ": sections, keys and values cannot hold line breaks");
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    CheckWritable(Section, Ident, Value);
    // A copy of the lines from before the change, for Commit to restore if saving fails.
    std::vector<TLine> previous = FLines;
    const int section = FindSection(Section);
    const int key = section < 0 ? -1 : FindKey(section, Ident);
    if (key >= 0) {
        TLine& line = FLines[key];
        // The line is rebuilt from the stored trimmed name, so blanks around the key and the '='
        // are dropped while the key's case as written and the line's Ending are kept.
        line.Text = line.Name + "=" + Value;
    } else {
        TLine line = MakeLine(Ident + "=" + Value);
        line.Ending = CrLf;
        int at;
        if (section < 0) {
            // Puts a blank line between the last non-blank line and the new heading; an empty file
            // gets none.
            if (!FLines.empty() && !IsBlank(FLines.back().Text)) FLines.push_back(TLine{"", CrLf, lkOther, ""});
            TLine heading = MakeLine("[" + Section + "]");
            heading.Ending = CrLf;
            FLines.push_back(std::move(heading));
            // The new key goes right after its new heading, at the end of the lines.
            at = static_cast<int>(FLines.size());
        } else {
            // A new key goes after the section's last key line, so comments and blank lines below
            // that key stay below it; a section with no keys gets it right after the heading.
            at = section + 1;
            for (int i = section + 1; i < SectionEnd(section); ++i)
                if (FLines[i].Kind == lkKey) at = i + 1;
        }
        // The line before the insertion point may be an unterminated last line; giving it CrLf
        // keeps the new line from joining it. at is at least 1, since a heading always precedes
        // it.
        if (FLines[at - 1].Ending.empty()) FLines[at - 1].Ending = CrLf;
        FLines.insert(FLines.begin() + at, std::move(line));
    }
    Commit(previous);
}

std::int64_t TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, std::int64_t Default) const {
    std::int64_t value;
    // With an empty default, a missing key and a value that is no number both fail to parse and
    // give Default.
    return ParseInteger(ReadString(Section, Ident, std::string()), value) ? value : Default;
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, std::int64_t Value) {
    WriteString(Section, Ident, std::to_string(Value));
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
    // Default goes through as 1 or 0; "2" and "-1" read as true, and a text such as "yes" gives
    // Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& Section) const { return FindSection(Section) >= 0; }

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
    const int section = FindSection(Section);
    return section >= 0 && FindKey(section, Ident) >= 0;
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Idents) const {
    Idents->Clear();
    const int section = FindSection(Section);
    if (section < 0) return;
    const int end = SectionEnd(section);
    for (int i = section + 1; i < end; ++i)
        if (FLines[i].Kind == lkKey) Idents->Add(FLines[i].Name);
}

void TIniFile::ReadSections(TStrings* Sections) const {
    Sections->Clear();
    for (const TLine& line : FLines)
        if (line.Kind == lkSection && Sections->IndexOf(line.Name) < 0) Sections->Add(line.Name);
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
    const int section = FindSection(Section);
    const int key = section < 0 ? -1 : FindKey(section, Ident);
    if (key < 0) return;
    std::vector<TLine> previous = FLines;
    // Only the first matching key line is removed; a repeated key below it then becomes the one
    // found.
    FLines.erase(FLines.begin() + key);
    Commit(previous);
}

void TIniFile::EraseSection(const std::string& Section) {
    int section = FindSection(Section);
    if (section < 0) return;
    std::vector<TLine> previous = FLines;
    // Repeats until no heading of that name is left, each erase taking a heading and every line up
    // to the next heading.
    for (; section >= 0; section = FindSection(Section))
        FLines.erase(FLines.begin() + section, FLines.begin() + SectionEnd(section));
    Commit(previous);
}

// Swapping puts the lines from before the change back, so memory matches the file that saving left
// as it was, and the exception goes on to the caller.
void TIniFile::Commit(std::vector<TLine>& Previous) {
    try {
        Save();
    } catch (...) {
        FLines.swap(Previous);
        throw;
    }
}

void TIniFile::Save() {
    std::string bytes = FByteOrderMark;
    // Each line is written with its own recorded ending, so untouched lines keep LF or CR LF as
    // read.
    for (const TLine& line : FLines) bytes += line.Text + line.Ending;
    ReplaceFile(FFileName, bytes);
}

}  // namespace tabulon
