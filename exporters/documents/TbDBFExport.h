#pragma once
// dBase III tables: a header, one 32-byte descriptor per field, and records of
// fixed length written one field at a time.
//
// Text is written in UTF-8. A table whose text or field names go beyond ASCII
// carries the language driver byte 0xF0 (UTF-8), and every table gets a ".cpg"
// file naming "UTF-8" beside it, the companion file GIS tools read the
// encoding from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/SysUtils.h"

namespace tabulon {

// Kinds of memo files. Tables are written without a memo file.
enum TMemoType { mtNone, mtDBT, mtFPT };

// A field descriptor, 32 bytes as they stand in the file.
using TDBFFieldDescriptor = std::array<std::uint8_t, 32>;

// Name: at most 10 bytes, taken as they are. Type: 'C', 'N', 'L' or 'D'.
// Offset counts from the first field (the deletion flag is not counted).
TDBFFieldDescriptor MakeFieldDescriptor(const std::string& Name, char Type, std::uint32_t Offset,
                                        std::uint8_t Length, std::uint8_t Decimals);

// The writer of one table. The record count in the header on disk is brought
// up to date at every flush of the stream, counting the records that lie whole
// on disk, so the file is a readable table at every moment.
class TDBF : public TTbExportStream {
public:
    // Creates the table file anew, and its ".cpg" file. Settings are the
    // rules by which WriteData reads a date text.
    explicit TDBF(const std::string& FileName, const TFormatSettings& Settings = FormatSettings());
    // Closes the file (writing nothing of its own); errors are swallowed here,
    // so a run that ends normally calls Close to see them.
    ~TDBF() override;

    // Appends a descriptor; call before CreateDBF.
    void AddFieldDef(const TDBFFieldDescriptor& Descriptor);
    // Writes the header (today's date, no records yet), the descriptors and the
    // byte 13, and brings them to disk.
    void CreateDBF();
    // Writes the value of field Index of the current record; Index 0 begins a
    // new record. The text is fitted to the field:
    //   C  cut to the field's length between two characters, blanks after it;
    //   N  right-aligned; a number too long for the field fills it with '*',
    //      text that is no number leaves it blank;
    //   L  "T" when the upper-cased text holds TRUE, else "F" when it holds
    //      FALSE, else blank;
    //   D  "yyyymmdd" from a date in that form or in the form of the settings;
    //      text that is no date leaves it blank.
    void WriteData(int Index, const std::string& Value);
    // The byte 26 that ends a complete table.
    void WriteEndMark();

    void Flush() override;

    std::uint32_t RecordCount() const { return FRecordCount; }
    int FieldDefCount() const { return static_cast<int>(FFieldDefs.size()); }

    // 32 × (fields + 1) + 1 and 1 + the sum of the field lengths.
    static std::int64_t HeaderLength(const std::vector<TDBFFieldDescriptor>& Fields);
    static std::int64_t RecordLength(const std::vector<TDBFFieldDescriptor>& Fields);

    // The language driver byte that marks UTF-8 text.
    static constexpr std::uint8_t UTF8LanguageDriver = 0xF0;

private:
    void FitCharacter(std::size_t Length, const std::string& Value);
    void FitNumber(std::size_t Length, const std::string& Value);
    void FitDate(const std::string& Value);
    void MarkUtf8();

    std::vector<TDBFFieldDescriptor> FFieldDefs;
    TDBFFieldDescriptor FHeader{};
    TFormatSettings FSettings;
    bool FHeaderWritten = false;
    std::uint32_t FRecordCount = 0;  // records begun
    std::uint32_t FCountOnDisk = 0;
    std::int64_t FHeaderLength = 0;
    std::int64_t FRecordLength = 0;
    std::string FText;  // the field being written
};

class TTbDBFExport : public TTbExport {
public:
    explicit TTbDBFExport(TComponent* AOwner = nullptr);
    ~TTbDBFExport() override;
    std::string ClassName() const override { return "TTbDBFExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    // The descriptors of the exported fields of Dataset, in field order, with
    // names made distinct. Raises when the header or a record would not fit
    // its 16-bit length.
    std::vector<TDBFFieldDescriptor> BuildFieldDefs() const;

private:
    // The text a field's value is written from; empty for NULL, blob fields
    // and values that cannot be read.
    std::string ValueText(TField* Field) const;
};

}  // namespace tabulon
