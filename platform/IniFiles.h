#pragma once
// Ini files: "[Section]" headings and "Key=Value" lines, CR LF line ends.
// Keys and sections match without regard to case. Writing replaces a value in
// place, appends a new key at the end of its section and a new section at the
// end of the file, and keeps every other line. Each write is saved at once.
#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {

class TStrings;

class TIniFile {
public:
    // Reads FileName when it exists; a missing file is an empty one. A file that
    // cannot be read as text lines raises EParserError naming the file and line.
    explicit TIniFile(const std::string& FileName);
    virtual ~TIniFile() = default;

    const std::string& FileName() const { return FFileName; }

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    // Decimal, or hexadecimal after "0x"/"0X"; a value that is no number gives Default.
    std::int64_t ReadInteger(const std::string& Section, const std::string& Ident, std::int64_t Default) const;
    void WriteInteger(const std::string& Section, const std::string& Ident, std::int64_t Value);
    // Written as "1"/"0"; read as an integer, anything but 0 meaning true.
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

    bool SectionExists(const std::string& Section) const;
    bool ValueExists(const std::string& Section, const std::string& Ident) const;
    void ReadSection(const std::string& Section, TStrings* Idents) const;
    void ReadSections(TStrings* Sections) const;
    void DeleteKey(const std::string& Section, const std::string& Ident);
    void EraseSection(const std::string& Section);

protected:
    void Save();

private:
    // Index of the heading line of Section, or -1.
    int FindSection(const std::string& Section) const;
    // Index of the key's line within Section, or -1.
    int FindKey(int SectionLine, const std::string& Ident) const;
    int SectionEnd(int SectionLine) const;

    std::string FFileName;
    std::vector<std::string> FLines;
};

}  // namespace tabulon
