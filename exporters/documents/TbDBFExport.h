#pragma once
/// \file
/// dBase III tables: a header, one 32-byte descriptor per field, and records of
/// fixed length written one field at a time.
///
/// The text of a table, its values and field names, is written in the first of
/// a few Windows code pages that holds all of it, marked by the code page's
/// language driver byte; in UTF-8 when none does (language driver byte 0xF0),
/// and in plain ASCII (byte 0) when the text is all ASCII. Every table gets a
/// ".cpg" file beside it naming its encoding ("1251", "UTF-8"), the companion
/// file GIS tools read the encoding from.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Codecs.h"
#include "platform/SysUtils.h"

namespace tabulon {

/// Kinds of memo files. Tables are written without a memo file.
enum TMemoType { mtNone, mtDBT, mtFPT };

/// How a value went into its field: whole, or what was written instead.
enum TValueFit {
    vfWhole,        ///< the value as it is
    vfCut,          ///< text longer than its field, cut between two characters
    vfSubstituted,  ///< characters the table's encoding lacks, written as "?" (U+FFFD in UTF-8)
    vfNoRoom,       ///< a number with no form that fits its field: left blank
    vfNoNumber,     ///< text that is no number, in a numeric field: left blank
    vfNoDate,       ///< text that is no date, in a date field: left blank
    vfRounded,      ///< a number with more decimals than its field holds: rounded to them
    vfTimeLeftOut,  ///< a date with a time of day, in a date field: the date alone
};

/// A code page a table's text can be written in: the language driver byte that
/// names it in the header, and the text of its ".cpg" file.
struct TDBFCodePage {
    int CodePage;                 ///< The Windows code page, e.g. 1252.
    std::uint8_t LanguageDriver;  ///< The byte at offset 29 of the header that names it.
    const char* CpgText;          ///< The text of the ".cpg" file, e.g. "1252".
};

/// The single-byte code pages tried for a table's text, in order of preference.
/// Each is read back whole by the dbf module, GDAL and LibreOffice (1257 is left
/// out: the dbf module refuses its byte; so is 1255: GDAL drops final letters).
const std::vector<TDBFCodePage>& DBFCodePages();

/// Finds the encoding of a table's text: the first of DBFCodePages that holds
/// every text it is shown, UTF-8 when none does. ASCII text is held by all.
class TDBFEncodingFinder {
public:
    /// Text in valid UTF-8.
    void Add(const std::string& Text);
    /// CP_UTF8 for ASCII text and for text that no code page holds.
    int CodePage() const;

private:
    std::uint32_t FCandidates = ~std::uint32_t{0};  // bit i: DBFCodePages()[i] holds all text so far
    bool FAllAscii = true;
};

/// A field descriptor, 32 bytes as they stand in the file.
using TDBFFieldDescriptor = std::array<std::uint8_t, 32>;

/// Name: at most 10 bytes, taken as they are. Type: 'C', 'N', 'L' or 'D'.
/// Offset counts from the first field (the deletion flag is not counted).
TDBFFieldDescriptor MakeFieldDescriptor(const std::string& Name, char Type, std::uint32_t Offset, std::uint8_t Length,
                                        std::uint8_t Decimals);

/// The writer of one table. The record count in the header on disk is brought
/// up to date at every flush of the stream, counting the records that lie whole
/// on disk, so the file is a readable table at every moment.
class TDBF : public TTbExportStream {
public:
    /// Creates the table file anew. Settings are the rules by which WriteData
    /// reads a date text.
    explicit TDBF(const std::string& FileName, const TFormatSettings& Settings = FormatSettings());
    /// Closes the file (writing nothing of its own); errors are swallowed here,
    /// so a run that ends normally calls Close to see them.
    ~TDBF() override;

    /// The encoding of the table's text: CP_UTF8 (the default) or a code page
    /// of DBFCodePages(). Descriptors carry their names in it. Call before
    /// CreateDBF. Another code page raises EConvertError "Code page N has no dBase
    /// language driver byte".
    void SetCodePage(int CodePage);
    /// Appends a descriptor; call before CreateDBF.
    void AddFieldDef(const TDBFFieldDescriptor& Descriptor);
    /// Writes the header (today's date, no records yet, the language driver
    /// byte), the descriptors and the byte 13, and brings them to disk; writes
    /// the ".cpg" file.
    void CreateDBF();
    /// Writes the value (UTF-8 text) of field Index of the current record;
    /// Index 0 begins a new record. The text is fitted to the field:
    ///   C  in the table's encoding, cut to the field's length between two
    ///      characters, blanks after it;
    ///   N  right-aligned; a number with no form that fits the field (too
    ///      long, in exponent form, infinite) and text that is no number leave
    ///      it blank, never another number;
    ///   L  "T" when the upper-cased text holds TRUE, else "F" when it holds
    ///      FALSE, else blank;
    ///   D  "yyyymmdd" from a date in that form or in the form of the settings
    ///      (a time of day it gives is left out); text that is no date leaves
    ///      it blank.
    /// Returns whether the value went in whole, or what was written instead.
    TValueFit WriteData(int Index, const std::string& Value);
    /// The byte 26 that ends a complete table.
    void WriteEndMark();

    /// Writes the buffered bytes, then the header's record count: the records that lie whole on disk.
    void Flush() override;

    /// The records begun so far (WriteData with Index 0).
    std::uint32_t RecordCount() const { return FRecordCount; }
    /// The descriptors added; WriteData takes an Index below it and raises
    /// EListError "List index out of bounds (N)" for any other.
    int FieldDefCount() const { return static_cast<int>(FFieldDefs.size()); }

    /// The header's length for these fields: 32 × (fields + 1) + 1 bytes.
    static std::int64_t HeaderLength(const std::vector<TDBFFieldDescriptor>& Fields);
    /// A record's length for these fields: 1 (the deletion flag) + the sum of the field lengths.
    static std::int64_t RecordLength(const std::vector<TDBFFieldDescriptor>& Fields);

    /// The language driver byte that marks UTF-8 text.
    static constexpr std::uint8_t UTF8LanguageDriver = 0xF0;
    /// The longest a field is made for the values it holds.
    static constexpr int MaxFieldLength = 254;

private:
    TValueFit FitCharacter(std::size_t Length, const std::string& Value);
    TValueFit FitNumber(std::size_t Length, const std::string& Value);
    TValueFit FitDate(const std::string& Value);
    void MarkUtf8();
    void WriteCodePageFile();

    std::vector<TDBFFieldDescriptor> FFieldDefs;
    int FCodePage = CP_UTF8;
    TDBFFieldDescriptor FHeader{};
    TFormatSettings FSettings;
    bool FHeaderWritten = false;
    std::uint32_t FRecordCount = 0;  // records begun
    std::uint32_t FCountOnDisk = 0;
    std::int64_t FHeaderLength = 0;
    std::int64_t FRecordLength = 0;
    std::string FText;  // the field being written
};

/// What a pass over the records found of the exported fields' values.
struct TDBFValueWidths {
    /// Per exported field, in field order: the widest text of a C field in
    /// UTF-8 bytes and in characters, the widest number text of an integer N
    /// field, the widest integer part (sign included) of the numbers of a
    /// float, currency or BCD field (in both). Empty: no pass was made.
    std::vector<std::size_t> Bytes, Chars;  ///< The widths in characters.
    /// Per exported field: the most decimals a number of a float, currency or
    /// BCD field needs to be written exactly (those of the shortest text that
    /// reads back as the same double); 0 for the other fields.
    std::vector<std::size_t> Decimals;
    /// The encoding that holds all the table's text, field names included.
    int CodePage = CP_UTF8;
};

/// Writes the records as a dBase III table with a ".cpg" file beside it. Fields
/// are C (text and anything else), N (numbers), L (Booleans) and D (dates); a
/// first pass over the records finds how wide each field must be and which
/// encoding holds all the text. A value that does not go in whole (cut, rounded,
/// left blank) is counted as a lossy cell with the reason; a table whose header or
/// records would pass the format's 65535 bytes raises Exception "Cannot write a
/// dBase table ..." before anything is written.
class TTbDBFExport : public TTbExport {
public:
    /// An exporter with the common options at their defaults; the format has no options of its own.
    explicit TTbDBFExport(TComponent* AOwner = nullptr);
    ~TTbDBFExport() override;
    std::string ClassName() const override { return "TTbDBFExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;
    /// The table and its ".cpg" file.
    std::vector<std::string> OutputFiles() const override;

    /// The descriptors of the exported fields of Dataset, in field order, with
    /// names made distinct and in the encoding of Widths. C and N fields are
    /// as long as the type of their field asks, or as their widest value when
    /// that is longer, up to TDBF::MaxFieldLength. A float, currency or BCD
    /// field has the decimals its numbers need, at least the type's 4; where
    /// the longest field cannot hold both, its widest integer part keeps its
    /// digits and the decimals give way. Raises when the header or a record
    /// would not fit its 16-bit length.
    std::vector<TDBFFieldDescriptor> BuildFieldDefs(const TDBFValueWidths& Widths = {}) const;

protected:
    /// The fields' lengths and the table's encoding come from a pass before the writing one.
    bool ReadsRecordsAgain() const override { return true; }

private:
    /// The text a field's value is written from, and what it lacks of the
    /// value (Loss): a float, currency or BCD number with Decimals decimals
    /// (vfRounded when it needs more; a negative Decimals: its shortest text),
    /// a date as "yyyymmdd" (vfTimeLeftOut when it has a time of day), other
    /// values as their text; empty for NULL, blob fields and values that
    /// cannot be read.
    std::string ValueText(TField* Field, int Decimals, TValueFit& Loss) const;
    /// The pass before the header: from the current record to the end, the
    /// widest values of Fields and the encoding of the table. False when a
    /// stop ended it.
    bool MeasureValues(const std::vector<TField*>& Fields, TDBFValueWidths& Widths);
    /// Back to the record the pass began at, numbered Start (0: none).
    void ReturnToRecord(int Start);
    /// Writes the current record, the numbers of float fields with the
    /// Decimals of their descriptors, noting every value that did not go in whole.
    void WriteRecord(TDBF& Dbf, const std::vector<TField*>& Fields, const std::vector<int>& Decimals);
};

}  // namespace tabulon
