/*
 * Rewrites the number cells of an xlsx worksheet part whose 16-digit text would not read back as
 * the same double. NeedsShortestText picks such values, and TNumberCellLog keeps them as raw
 * records in an unlinked temporary file, in the order they were added. Once the workbook is
 * written, RewriteNumberCells streams the sheet part through TNumberCellFilter, which replaces
 * each logged cell's value text with ShortestNumberText. The log must follow the worksheet's
 * order, rows then columns, because the filter walks both in step and raises on any mismatch.
 */
#include "exporters/documents/XLSXNumberCells.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "exporters/documents/ZipEntryRewrite.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

std::string Quoted(const std::string& S) { return "\"" + S + "\""; }

// The digits from the first to the last that is not zero, in a number's text.
int SignificantDigits(const char* First, const char* Last) {
    // zeros counts the zeros since the last non-zero digit and is added only when another non-zero
    // digit follows, so trailing zeros never count. Leading zeros, the sign and the point are
    // skipped. For "1.0200000000000000e+00" the result is 3.
    int digits = 0, zeros = 0;
    for (const char* c = First; c != Last && *c != 'e'; ++c) {
        if (*c == '0') {
            if (digits > 0) ++zeros;
        } else if (*c >= '1' && *c <= '9') {
            digits += zeros + 1;
            zeros = 0;
        }
    }
    return digits;
}

// Whether the doubles next to Value lie as far below it as above: all but
// the powers of two past the smallest normal one.
bool EvenGaps(double Value) {
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    // Non-zero mantissa bits mean Value is no power of two. A biased exponent of 0 or 1 covers the
    // subnormals and the smallest normal, where the spacing stays even. The sign bit is masked
    // out, so negative powers of two count alike.
    return (bits & 0xFFFFFFFFFFFFFull) != 0 || ((bits >> 52) & 0x7FF) <= 1;
}

// A cell's name ("AB12") from its zero-based row and column.
std::string CellName(std::uint32_t Row, std::uint32_t Col) {
    std::string letters;
    // Works in bijective base 26. Column 0 gives A, column 25 gives Z, and column 26 gives AA:
    // n=27 adds 'A', then n=1 adds another 'A' in front.
    for (std::uint32_t n = Col + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters + std::to_string(Row + 1);
}

// The zero-based row and column of the r attribute of a cell's start tag.
bool ReadCellReference(std::string_view Tag, std::uint32_t& Row, std::uint32_t& Col) {
    // The leading space keeps an attribute whose name merely ends in r from matching.
    const std::size_t at = Tag.find(" r=\"");
    if (at == std::string_view::npos) return false;
    std::size_t pos = at + 4;
    std::uint32_t col = 0;
    // Only uppercase letters are read, and col stays 0 when there are none. "AB" gives 1*26+2 =
    // 28, which is column 27 after the subtraction below.
    for (; pos < Tag.size() && Tag[pos] >= 'A' && Tag[pos] <= 'Z'; ++pos) col = col * 26 + (Tag[pos] - 'A' + 1);
    const char* first = Tag.data() + pos;
    const char* last = Tag.data() + Tag.size();
    std::uint32_t row = 0;
    const auto [end, error] = std::from_chars(first, last, row);
    // The digits must be followed directly by the closing quote, and a row too large for uint32
    // fails in from_chars. A zero column or row means a part is missing, since references are
    // one-based.
    if (error != std::errc() || end == last || *end != '"' || col == 0 || row == 0) return false;
    Row = row - 1;
    Col = col - 1;
    return true;
}

// Passes a worksheet's XML through, the value of each cell of the log written
// anew. The cells come in the worksheet's order, rows from the top and cells
// from the left, as the log has them.
class TNumberCellFilter : public TZipEntryFilter {
public:
    // Rewind raises if any Add failed to reach the file. With an empty log FPending starts false,
    // and Put passes every piece through untouched.
    explicit TNumberCellFilter(TNumberCellLog& Log) : FLog(Log) {
        FLog.Rewind();
        FPending = FLog.Next(FCell);
    }

    void Put(const char* Data, std::size_t Size, std::string& Out) override {
        // Once every logged cell has been written and nothing is buffered, the rest of the part
        // goes straight to Out.
        if (!FPending && FBuffer.empty()) {
            Out.append(Data, Size);
            return;
        }
        FBuffer.append(Data, Size);
        Process(Out);
    }

    void Finish(std::string& Out) override {
        Process(Out);
        // A cell still pending at the end of the part means the log names a cell the worksheet
        // lacks.
        if (FPending) throw Exception("the worksheet has no number cell " + CellName(FCell.Row, FCell.Col));
        Out += FBuffer;
        FBuffer.clear();
    }

private:
    // Writes the new text of the cells complete in the buffer; keeps an
    // unfinished cell for the next piece.
    void Process(std::string& Out) {
        // copied marks how much of FBuffer is already in Out, scan is where the next search
        // starts, and keep is how much leaves the buffer at the end.
        std::size_t copied = 0, scan = 0, keep = FBuffer.size();
        while (FPending) {
            const std::size_t cell = FBuffer.find("<c ", scan);
            if (cell == std::string::npos) {
                // With no further cell start, all but the last two bytes may go out, since those
                // two could be the beginning of a "<c " split across pieces. keep never drops
                // below copied.
                keep = std::max(copied, FBuffer.size() - std::min<std::size_t>(FBuffer.size(), 2));
                break;
            }
            const std::size_t tagEnd = FBuffer.find('>', cell);
            if (tagEnd == std::string::npos) {
                // A start tag cut off at the end of the piece is kept whole for the next call.
                keep = cell;
                break;
            }
            const std::string_view tag(FBuffer.data() + cell, tagEnd - cell);
            std::uint32_t row = 0, col = 0;
            if (!ReadCellReference(tag, row, col)) throw Exception("the worksheet has a cell without its reference");
            // Cells before the logged one are passed over. Both lists run rows then columns, so
            // reaching a cell past the logged one means the logged cell is absent.
            if (row < FCell.Row || (row == FCell.Row && col < FCell.Col)) {
                scan = tagEnd + 1;
                continue;
            }
            if (row != FCell.Row || col != FCell.Col)
                throw Exception("the worksheet has no number cell " + CellName(FCell.Row, FCell.Col));
            const std::size_t value = tagEnd + 1;
            // Three bytes after the tag are needed before comparing them with "<v>".
            if (FBuffer.size() < value + 3) {
                keep = cell;
                break;
            }
            // A t attribute gives the cell another type, a self-closed tag has no value, and the
            // value element must follow the tag at once. Any of these means the logged cell is no
            // plain number cell.
            if (tag.find(" t=\"") != std::string_view::npos || tag.back() == '/' ||
                FBuffer.compare(value, 3, "<v>") != 0)
                throw Exception("the cell " + CellName(FCell.Row, FCell.Col) + " of the worksheet is no number cell");
            const std::size_t valueEnd = FBuffer.find("</v>", value);
            if (valueEnd == std::string::npos) {
                keep = cell;
                break;
            }
            // Writes everything up to and including "<v>", then the new text. The old text is
            // skipped because copied jumps to valueEnd, and "</v>" goes out with a later copy.
            Out.append(FBuffer, copied, value + 3 - copied);
            Out += ShortestNumberText(FCell.Value);
            copied = scan = valueEnd;
            FPending = FLog.Next(FCell);
        }
        // With every logged cell written, the whole buffer can go out.
        if (!FPending) keep = FBuffer.size();
        Out.append(FBuffer, copied, keep - copied);
        FBuffer.erase(0, keep);
    }

    TNumberCellLog& FLog;
    TNumberCell FCell{};
    bool FPending = false;
    std::string FBuffer;  // what was put and is not written yet
};

}  // namespace

bool NeedsShortestText(double Value) {
    // Zero is written as "0", which loses a negative zero's sign, so only a negative zero needs
    // rewriting.
    if (Value == 0) return std::signbit(Value);
    char text[32];
    // to_chars with no precision gives the shortest text that reads back. If that text needs more
    // than 16 significant digits, no 16-digit text can read back as Value.
    const char* end = std::to_chars(text, text + sizeof text, Value, std::chars_format::scientific).ptr;
    if (SignificantDigits(text, end) > 16) return true;
    // The 16-digit value nearest to Value lies no farther from it than the
    // shortest text does, so it reads back as Value too, where the doubles
    // around are evenly spaced. At a power of two the one below is closer.
    if (EvenGaps(Value)) return false;
    // At a power of two the check is made directly: the value is printed with 16 significant
    // digits, as the writer does, and read back.
    end = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 16).ptr;
    double back = 0;
    std::from_chars(text, end, back);
    return back != Value;
}

std::string ShortestNumberText(double Value) {
    // Plain to_chars would write "-0" here.
    if (Value == 0 && std::signbit(Value)) return "-0.0";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

// An empty TempDir falls back to /tmp.
TNumberCellLog::TNumberCellLog(const std::string& TempDir) : FTempDir(TempDir.empty() ? "/tmp" : TempDir) {}

TNumberCellLog::~TNumberCellLog() {
    if (FFile) std::fclose(FFile);
}

void TNumberCellLog::Add(const TNumberCell& Cell) {
    if (!FFile) {
        std::string name = FTempDir + "/tabulon-cells-XXXXXX";
        // mkstemp fills in the XXXXXX inside name, so the string must be writable. The file is
        // unlinked at once, so nothing stays on disk once FFile is closed.
        const int handle = ::mkstemp(name.data());
        if (handle < 0 || ::unlink(name.c_str()) != 0 || !(FFile = ::fdopen(handle, "w+b"))) {
            // errno is saved before close can change it.
            const int error = errno;
            if (handle >= 0) ::close(handle);
            throw EFCreateError("Cannot create a temporary file in " + Quoted(FTempDir) + ". " + std::strerror(error));
        }
    }
    // Each record is the struct's raw bytes, read back by Next in the same process.
    if (std::fwrite(&Cell, sizeof Cell, 1, FFile) != 1)
        throw EWriteError("Cannot write to a temporary file in " + Quoted(FTempDir) + ". " + std::strerror(errno));
    // FCount, not the file's size, decides when Next stops.
    ++FCount;
}

void TNumberCellLog::Rewind() {
    FRead = 0;
    if (!FFile) return;
    // fflush brings out write errors still held in the buffer, and ferror catches earlier failed
    // writes. The rewind after it also switches the update stream from writing to reading, which C
    // streams require after a write.
    if (std::fflush(FFile) != 0 || std::ferror(FFile))
        throw EWriteError("Cannot write to a temporary file in " + Quoted(FTempDir) + ". " + std::strerror(errno));
    std::rewind(FFile);
}

bool TNumberCellLog::Next(TNumberCell& Cell) {
    // With FCount at zero FFile may be null; returning first keeps fread from touching it.
    if (FRead == FCount) return false;
    if (std::fread(&Cell, sizeof Cell, 1, FFile) != 1)
        throw EReadError("Cannot read a temporary file in " + Quoted(FTempDir) + ". " + std::strerror(errno));
    ++FRead;
    return true;
}

void RewriteNumberCells(const std::string& FileName, const std::string& SheetPart, TNumberCellLog& Log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(FileName);
    // A symbolic link is followed, so the link stays and the file it names is replaced. If
    // canonical fails, the link path is kept, and stat below follows the link anyway.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat existing {};
    // Only a regular file is rewritten in place.
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        throw EFCreateError("the file is no regular file, in which the numbers could be written with every digit");

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file goes in the same folder, so the final rename stays on one file system.
    // Its name starts with a dot: for /out/book.xlsx and pid 42 the first try is
    // /out/.book.xlsx.42-0.
    const std::string stem = (folder / ("." + target.filename().string() + ".")).string();
    std::string temporary;
    int handle = -1;
    // O_EXCL refuses a name that already exists. On EEXIST the attempt number grows, and the loop
    // gives up after 101 attempts or at any other error.
    for (int attempt = 0; handle < 0; ++attempt) {
        temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle < 0 && (errno != EEXIST || attempt == 100))
            throw EFCreateError("Cannot create file " + Quoted(temporary) + ". " + std::strerror(errno));
    }
    try {
        // The new file gets the original's permission bits. errno is read before close can
        // overwrite it.
        const bool moded = ::fchmod(handle, existing.st_mode & 07777) == 0;
        const int error = errno;
        ::close(handle);
        if (!moded) throw EFCreateError("Cannot create file " + Quoted(temporary) + ". " + std::strerror(error));
        TNumberCellFilter filter(Log);
        RewriteZipEntry(target.string(), temporary, SheetPart, filter);
        // rename replaces the target in one step, so the path names either the old workbook or the
        // whole new one.
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            throw EFCreateError("Cannot rename " + Quoted(temporary) + " to " + Quoted(target.string()) + ". " +
                                std::strerror(errno));
    } catch (...) {
        ::unlink(temporary.c_str());
        // The temporary file is removed on any failure, and the same exception goes on.
        throw;
    }
}

}  // namespace tabulon
