#pragma once
/// \file
/// Ini files: "[Section]" headings and "Key=Value" lines, CR LF line ends
/// (LF alone is read too). Keys and sections match without regard to ASCII
/// letter case; the first of several equal sections or keys is the one used.
/// Lines starting with ";" are comments; every line that is neither a heading
/// nor a key is kept as it stands. Writing replaces a value in place, appends a
/// new key after the last key of its section and a new section at the end of
/// the file, and keeps every other line byte for byte. Each write is saved at
/// once: the file is written anew beside the old one and renamed over it, so a
/// failed write leaves the old file as it was.
/// A file name without a folder names a file in the current folder.
#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {

class TStrings;

/// An ini file read whole into memory and saved whole after every change.
class TIniFile {
public:
    /// Reads FileName when it exists; a missing file is an empty one. A file that
    /// cannot be read as text lines raises EParserError naming the file and line.
    /// A file that exists but cannot be read, or is no regular file (a folder,
    /// a device, a FIFO), raises EFOpenError; saving never replaces such a path.
    explicit TIniFile(const std::string& FileName);
    virtual ~TIniFile() = default;

    /// The file's name as given.
    const std::string& FileName() const { return FFileName; }

    /// A value read loses the blanks at both ends; a missing section or key gives Default.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    /// Every write raises Exception when the section, key or value holds a line
    /// break or a NUL byte (they would break the file's lines), EFCreateError
    /// when the file cannot be replaced, EWriteError when writing it fails.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    /// Decimal, or hexadecimal after "0x"/"0X" (up to 16 digits, taken as the
    /// 64-bit two's complement); a value that is no number gives Default.
    /// "0x8000000F" reads as 2147483663; a caller wanting a 32-bit value such as
    /// a TColor converts it with static_cast<std::int32_t>, which wraps it to the
    /// negative number whose eight-digit form was written.
    std::int64_t ReadInteger(const std::string& Section, const std::string& Ident, std::int64_t Default) const;
    /// Writes Value in decimal; fails as WriteString does.
    void WriteInteger(const std::string& Section, const std::string& Ident, std::int64_t Value);
    /// Written as "1"/"0"; read as an integer, anything but 0 meaning true.
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
    /// Writes "1" or "0"; fails as WriteString does.
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

    /// Whether the file has a heading of that section.
    bool SectionExists(const std::string& Section) const;
    /// Whether the section holds a line of that key (an empty value counts).
    bool ValueExists(const std::string& Section, const std::string& Ident) const;
    /// Replaces the lines of Idents (not null) by the keys of the section, in file
    /// order; none for a missing section.
    void ReadSection(const std::string& Section, TStrings* Idents) const;
    /// Replaces the lines of Sections (not null) by the section names, each once, in file order.
    void ReadSections(TStrings* Sections) const;
    /// Removes the key's line and saves; a missing key changes nothing. Fails as
    /// WriteString does, the file kept as it was.
    void DeleteKey(const std::string& Section, const std::string& Ident);
    /// Removes every section of that name with its lines and saves; a missing
    /// section changes nothing. Fails as WriteString does.
    void EraseSection(const std::string& Section);

protected:
    /// Writes the lines to a new file beside the old one and renames it over it;
    /// raises EFCreateError or EWriteError, the old file kept, when that fails.
    void Save();

private:
    enum TLineKind { lkOther, lkSection, lkKey };
    struct TLine {
        std::string Text;    // without its line end
        std::string Ending;  // "\r\n", "\n", or "" for a last line that has none
        TLineKind Kind = lkOther;
        std::string Name;  // the section's or key's name, trimmed
    };
    void Parse(const std::string& Bytes);
    static TLine MakeLine(const std::string& Text);
    void CheckWritable(const std::string& Section, const std::string& Ident, const std::string& Value) const;
    /// Saves the lines; on failure restores Previous and raises.
    void Commit(std::vector<TLine>& Previous);
    /// Index of the heading line of Section, or -1.
    int FindSection(const std::string& Section) const;
    /// Index of the key's line within the section headed at SectionLine, or -1.
    int FindKey(int SectionLine, const std::string& Ident) const;
    /// Index of the line after the last line of the section headed at SectionLine.
    int SectionEnd(int SectionLine) const;

    std::string FFileName;
    std::string FByteOrderMark;  // a UTF-8 mark the file starts with, kept on saving
    std::vector<TLine> FLines;
};

}  // namespace tabulon
