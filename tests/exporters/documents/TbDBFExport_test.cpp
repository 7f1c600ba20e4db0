/*
 * Tests the dBase table export TTbDBFExport and its writer TDBF by reading each produced file back
 * byte by byte through TTable, as a dBase reader would: the header fields, the 32-byte field
 * descriptors, the records with their deletion flag, and the 0x1A end mark. Export tests go
 * through the DBFExportTest fixture, whose one exporter writes out.dbf and whose Run returns the
 * bytes. They cover descriptor types and lengths, widening of fields to their values, the choice
 * of code page with its .cpg file, cleaning of field names, the counts of lossy and mismatched
 * cells, and stops and errors. The TDBF tests set the code page and descriptors by hand and check
 * what WriteData makes of a single value.
 */
#include "exporters/documents/TbDBFExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/TbExportFormats.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using V = TMemDataset::TValue;

// A little-endian 16-bit read at At; U32 joins two of them, low half first, which is how the
// header stores its counts and lengths.
unsigned U16(const std::string& B, std::size_t At) {
    return static_cast<unsigned char>(B[At]) | static_cast<unsigned char>(B[At + 1]) << 8;
}
std::uint32_t U32(const std::string& B, std::size_t At) { return U16(B, At) | U16(B, At + 2) << 16; }

// A table read back byte by byte, as a dBase reader sees it.
struct TTable {
    struct TFieldInfo {
        std::string Name;
        char Type;
        std::uint32_t Offset;
        int Length, Decimals;
        bool operator==(const TFieldInfo&) const = default;
    };
    std::uint32_t Count;
    unsigned HeaderLength, RecordLength, LanguageDriver;
    std::vector<TFieldInfo> Fields;
    std::vector<std::string> Records;  // each without its deletion flag
    std::string Tail;                  // the bytes after the counted records

    // The layout read: record count at byte 4, header length at 8, record length at 10, language
    // driver byte at 29, then descriptors every 32 bytes from byte 32 up to the header's last
    // byte, which must be CR.
    explicit TTable(const std::string& B) {
        if (B.size() < 33) throw std::runtime_error("no table header");
        Count = U32(B, 4);
        HeaderLength = U16(B, 8);
        RecordLength = U16(B, 10);
        LanguageDriver = static_cast<unsigned char>(B[29]);
        // A descriptor is read only while 32 bytes fit before the CR: with HeaderLength 193 they
        // start at 32, 64, 96, 128 and 160, which gives five fields.
        for (std::size_t at = 32; at + 32 < HeaderLength; at += 32) {
            std::string name = B.substr(at, 11);
            // Names fill 11 bytes padded with zeros, so the name is cut at the first zero.
            name.resize(name.find('\0'));
            // Within a descriptor: the type letter at byte 11, the field's offset in the record at
            // 12 (4 bytes), the length at 16 and the decimals at 17.
            Fields.push_back({name, B[at + 11], U32(B, at + 12), static_cast<unsigned char>(B[at + 16]),
                              static_cast<unsigned char>(B[at + 17])});
        }
        if (B[HeaderLength - 1] != '\r') throw std::runtime_error("no header end mark");
        for (std::uint32_t r = 0; r < Count; ++r) {
            // Records follow the header back to back, and each must start with a space, the flag
            // of a record that is not deleted.
            const std::size_t at = HeaderLength + r * RecordLength;
            if (B.size() < at + RecordLength) throw std::runtime_error("record count beyond the data");
            if (B[at] != ' ') throw std::runtime_error("bad deletion flag");
            Records.push_back(B.substr(at + 1, RecordLength - 1));
        }
        // What follows the counted records: the 0x1A end mark for a finished table, or nothing
        // when a run stopped early.
        Tail = B.substr(std::min<std::size_t>(B.size(), HeaderLength + std::size_t{Count} * RecordLength));
    }
    // The descriptors written here start their offsets at 0 after the deletion flag, so they index
    // the stored record directly: ID at 0, NAME at 11.
    std::string Value(std::size_t Record, std::size_t Field) const {
        return Records.at(Record).substr(Fields.at(Field).Offset, static_cast<std::size_t>(Fields.at(Field).Length));
    }
};

// The file with its date of last update (bytes 1 to 3) zeroed.
std::string Masked(std::string Bytes) {
    // Zeroing these bytes lets the golden files compare equal on any day.
    for (std::size_t i = 1; i <= 3 && i < Bytes.size(); ++i) Bytes[i] = '\0';
    return Bytes;
}

// C fields are left-aligned and padded with blanks, N fields right-aligned; Length must be at
// least the size of S.
std::string Padded(const std::string& S, std::size_t Length) { return S + std::string(Length - S.size(), ' '); }
std::string RightAligned(const std::string& S, std::size_t Length) { return std::string(Length - S.size(), ' ') + S; }

// The fields of the worked example: ID, NAME, PRICE, BORN, ACTIVE.
std::unique_ptr<TMemDataset> WorkedExample() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("NAME", ftString, 20);
    ds->AddFieldDef("PRICE", ftFloat);
    ds->AddFieldDef("BORN", ftDate);
    ds->AddFieldDef("ACTIVE", ftBoolean);
    ds->AppendRow(
        {V{std::int64_t{42}}, V{std::string("Smith")}, V{3.5}, V{std::string("1969-07-20")}, V{std::int64_t{1}}});
    // The second row has a NULL date and a negative price with five decimals.
    ds->AppendRow({V{std::int64_t{-7}}, V{std::string("Jones")}, V{-1234.56789}, V{}, V{std::int64_t{0}}});
    // All NULL but the date, to show blank fields of every type.
    ds->AppendRow({V{}, V{}, V{}, V{std::string("2024-02-29")}, V{}});
    ds->Open();
    return ds;
}

// N runs from 1 to Rows and S holds "row N", so each record can be recognised by its number.
std::unique_ptr<TMemDataset> Numbered(int Rows) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("N", ftInteger);
    ds->AddFieldDef("S", ftString, 30);
    for (int i = 1; i <= Rows; ++i) ds->AppendRow({V{std::int64_t{i}}, V{"row " + std::to_string(i)}});
    ds->Open();
    return ds;
}

class DBFExportTest : public ::testing::Test {
protected:
    // Sets the dataset and the file, expects Execute to report success and returns the bytes. Exp
    // lives through the whole test, so its handlers and settings carry over from one Run to the
    // next.
    std::string Run(TDataSet* Data) {
        Exp.SetDataset(Data);
        Exp.SetFileName(File);
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(File);
    }

    TempDir Dir;
    // Built from Dir, which must therefore be declared before it.
    std::string File = Dir.File("out.dbf");
    TTbDBFExport Exp;
};

TEST_F(DBFExportTest, WorkedExampleLaysOutHeaderDescriptorsAndRecords) {
    auto data = WorkedExample();
    const std::string bytes = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("dbf/worked_example.dbf", Masked(bytes)));

    const TTable t(bytes);
    EXPECT_EQ(bytes[0], 3);
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    // Bytes 1 to 3 hold the year minus 1900, the month and the day of today, the reason Masked
    // zeroes them.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), year - 1900);
    EXPECT_EQ(bytes[2], month);
    EXPECT_EQ(bytes[3], day);
    // 193 = 32 for the header + 5 descriptors of 32 + 1 for the CR.
    EXPECT_EQ(t.HeaderLength, 193u);
    // 57 = 1 deletion flag + 11 + 21 + 15 + 8 + 1.
    EXPECT_EQ(t.RecordLength, 57u);
    EXPECT_EQ(t.LanguageDriver, 0u);
    // Integer 11, string of size 20 one wider (21), float 15 with five decimals because
    // -1234.56789 needs five, date 8, boolean 1; each offset is the sum of the lengths before it.
    EXPECT_THAT(t.Fields,
                ElementsAre(TTable::TFieldInfo{"ID", 'N', 0, 11, 0}, TTable::TFieldInfo{"NAME", 'C', 11, 21, 0},
                            TTable::TFieldInfo{"PRICE", 'N', 32, 15, 5}, TTable::TFieldInfo{"BORN", 'D', 47, 8, 0},
                            TTable::TFieldInfo{"ACTIVE", 'L', 55, 1, 0}));
    ASSERT_EQ(t.Count, 3u);
    // Dates are written as YYYYMMDD and true as T; the price is padded to its five decimals.
    EXPECT_EQ(t.Records[0],
              RightAligned("42", 11) + Padded("Smith", 21) + RightAligned("3.50000", 15) + "19690720" + "T");
    // The decimals are those the numbers need: -1234.56789 keeps its five.
    EXPECT_EQ(t.Records[1], RightAligned("-7", 11) + Padded("Jones", 21) + RightAligned("-1234.56789", 15) +
                                std::string(8, ' ') + "F");
    // NULLs are blank fields, a NULL number included.
    EXPECT_EQ(t.Records[2], std::string(11 + 21 + 15, ' ') + "20240229" + " ");
    // A finished table ends with the single byte 0x1A after its records.
    EXPECT_EQ(t.Tail, "\x1A");
}

TEST_F(DBFExportTest, EmptyDatasetGivesHeaderDescriptorsAndBothEndMarks) {
    TMemDataset empty;
    empty.AddFieldDef("ID", ftInteger);
    empty.AddFieldDef("NAME", ftString, 20);
    empty.Open();
    const std::string bytes = Run(&empty);
    EXPECT_TRUE(test::MatchesGolden("dbf/empty.dbf", Masked(bytes)));
    const TTable t(bytes);
    EXPECT_EQ(t.Count, 0u);
    // The header and two descriptors of 32 bytes, then the CR that ends the header and the 0x1A
    // end mark, with no records between them.
    EXPECT_EQ(bytes.size(), 32u * 3 + 1 + 1);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\x1A");
}

TEST_F(DBFExportTest, TextBeyondAsciiIsUtf8MarkedInTheHeaderAndInACodePageFile) {
    auto data = MakeSampleDataset();
    const std::string bytes = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("dbf/sample.dbf", Masked(bytes)));
    const TTable t(bytes);
    // The sample's text fits no single code page, so the header carries the UTF-8 language driver
    // and the .cpg file names UTF-8.
    EXPECT_EQ(t.LanguageDriver, TDBF::UTF8LanguageDriver);
    // Record 1, field NAME: the UTF-8 bytes as they are, padded to 21.
    EXPECT_EQ(t.Value(1, 1), Padded("\xC3\x9Cn\xC3\xAF \xD0\x96 \xE6\xBC\xA2", 21));
    EXPECT_EQ(ReadFileBytes(Dir.File("out.cpg")), "UTF-8");

    // An ASCII table keeps the byte zero and still names its encoding.
    auto ascii = Numbered(2);
    // ASCII text keeps the language driver byte at 0, while the .cpg file still says UTF-8.
    EXPECT_EQ(TTable(Run(ascii.get())).LanguageDriver, 0u);
    EXPECT_EQ(ReadFileBytes(Dir.File("out.cpg")), "UTF-8");
}

TEST_F(DBFExportTest, TextIsWrittenWholeInTheFirstCodePageThatHoldsItOtherwiseInUtf8) {
    struct TCase {
        std::vector<std::string> Texts;  // the rows of a string field of size 6
        unsigned LanguageDriver;
        std::string CodePageFile;
        int Length;         // of the C field
        std::string First;  // the first value as it stands in the file
    };
    // Five Greek letters of two bytes each in UTF-8.
    const std::string greek = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";  // Αθήνα
    // The driver byte and the .cpg text follow the code page chosen: 1251 gives 0xC9, 1252 gives
    // 0x57, 1250 gives 0xC8 and 1253 gives 0xCB. A field of size 6 is written 7 long. With UTF-8
    // the field takes the widest value in bytes: "Москва" is 12 bytes, the Greek word 10.
    const std::vector<TCase> cases = {
        // Six characters in a field of size 6: one byte each in code page 1251.
        {{"Москва", "Кремль"}, 0xC9, "1251", 7, "\xCC\xEE\xF1\xEA\xE2\xE0 "},
        {{"Crème", "€ 5"}, 0x57, "1252", 7, "Cr\xE8me  "},
        {{"Łódź"},
         0xC8,
         "1250",
         7,
         "\xA3\xF3"
         "d\x9F   "},
        {{greek}, 0xCB, "1253", 7, "\xC1\xE8\xDE\xED\xE1  "},
        // No code page holds Cyrillic and Greek: UTF-8, the field as long as
        // the widest value in bytes.
        {{"Москва", greek}, TDBF::UTF8LanguageDriver, "UTF-8", 12, "Москва"},
        {{"Smith", "Jones"}, 0, "UTF-8", 7, "Smith  "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Texts.front());
        TMemDataset data;
        data.AddFieldDef("City", ftString, 6);
        for (const std::string& text : c.Texts) data.AppendRow({V{text}});
        data.Open();
        const TTable t(Run(&data));
        EXPECT_EQ(t.LanguageDriver, c.LanguageDriver);
        EXPECT_EQ(ReadFileBytes(Dir.File("out.cpg")), c.CodePageFile);
        EXPECT_EQ(t.Fields.at(0).Length, c.Length);
        EXPECT_EQ(t.Value(0, 0), c.First);
        // Every case writes every character, so no cell is counted as lossy.
        EXPECT_EQ(Exp.LossyCells(), 0);
    }
}

// "Съешь же ещё" is 12 characters, all in code page 1251, so one byte each: Short widens from its
// declared size to 12. Long gets 300 x's, is capped at 254 and is the only cell cut.
TEST_F(DBFExportTest, TextLongerThanItsDeclaredSizeWidensItsFieldUpTo254Bytes) {
    TMemDataset data;
    data.AddFieldDef("Short", ftString, 3);
    data.AddFieldDef("Long", ftString, 10);
    data.AppendRow({V{std::string("Съешь же ещё")}, V{std::string(300, 'x')}});
    data.AppendRow({V{std::string("ab")}, V{std::string("y")}});
    data.Open();
    const TTable t(Run(&data));
    EXPECT_EQ(t.LanguageDriver, 0xC9u);
    EXPECT_EQ(t.Fields.at(0).Length, 12);
    EXPECT_EQ(t.Fields.at(1).Length, 254);
    EXPECT_EQ(t.Value(0, 0), "\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8");
    EXPECT_EQ(t.Value(0, 1), std::string(254, 'x'));
    // The second row is padded to the widened length.
    EXPECT_EQ(t.Value(1, 0), Padded("ab", 12));
    // Only the text no field can hold is cut, and the run says so.
    EXPECT_EQ(Exp.LossyCells(), 1);
    EXPECT_EQ(Exp.FirstLossyField(), "Long");
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("cut"));
}

// The .cpg extension takes the case of the table's: "DBF" gives "CPG". A name with no extension
// gets ".cpg" appended, and a dot in a folder name is not taken for one.
TEST_F(DBFExportTest, CodePageFileTakesTheCaseOfTheTableExtension) {
    auto data = Numbered(1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.dbf", "a.cpg"}, {"b.DBF", "b.CPG"}, {"c", "c.cpg"}, {"d.x/e", "d.x/e.cpg"}};
    std::filesystem::create_directory(Dir.File("d.x"));
    for (const auto& [table, codePage] : cases) {
        Exp.SetDataset(data.get());
        Exp.SetFileName(Dir.File(table));
        Exp.Execute();
        EXPECT_TRUE(std::filesystem::exists(Dir.File(codePage))) << table;
    }
}

// Integer types become N fields of 6, 11 or 5; floats, currency and BCD N 15 with 4 decimals;
// dates and times D 8; byte, blob and memo types C 10.
TEST_F(DBFExportTest, EveryFieldTypeGetsItsDescriptor) {
    struct TCase {
        TFieldType Type;
        int Size;
        char Letter;
        int Length, Decimals;
    };
    const std::vector<TCase> cases = {
        {ftString, 20, 'C', 21, 0},   {ftString, 254, 'C', 255, 0},  {ftString, 253, 'C', 254, 0},
        {ftString, 255, 'C', 254, 0}, {ftString, 4000, 'C', 254, 0}, {ftSmallint, 0, 'N', 6, 0},
        {ftInteger, 0, 'N', 11, 0},   {ftAutoInc, 0, 'N', 11, 0},    {ftWord, 0, 'N', 5, 0},
        {ftFloat, 0, 'N', 15, 4},     {ftCurrency, 0, 'N', 15, 4},   {ftBCD, 4, 'N', 15, 4},
        {ftBoolean, 0, 'L', 1, 0},    {ftDate, 0, 'D', 8, 0},        {ftTime, 0, 'D', 8, 0},
        {ftDateTime, 0, 'D', 8, 0},   {ftBytes, 4, 'C', 10, 0},      {ftVarBytes, 4, 'C', 10, 0},
        {ftBlob, 0, 'C', 10, 0},      {ftMemo, 0, 'C', 10, 0},       {ftGraphic, 0, 'C', 10, 0},
        {ftFmtMemo, 0, 'C', 10, 0},
    };
    TMemDataset data;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        data.AddFieldDef("F" + std::to_string(i), cases[i].Type, cases[i].Size);
        // The fields are listed in ExportedFields in the order they are expected in the table.
        Exp.ExportedFields()->Add("F" + std::to_string(i));
    }
    data.Open();
    const TTable t(Run(&data));
    ASSERT_EQ(t.Fields.size(), cases.size());
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(FieldTypeToStr(cases[i].Type) + " " + std::to_string(cases[i].Size));
        EXPECT_EQ(t.Fields[i], (TTable::TFieldInfo{"F" + std::to_string(i), cases[i].Letter, offset, cases[i].Length,
                                                   cases[i].Decimals}));
        offset += static_cast<std::uint32_t>(cases[i].Length);
    }
    EXPECT_EQ(t.RecordLength, offset + 1);
    // 32 × 23 + 1: the header, 22 descriptors and the CR.
    EXPECT_EQ(t.HeaderLength, 32 * (cases.size() + 1) + 1);
}

TEST_F(DBFExportTest, FieldNamesAreValidUpperCaseCutToTenAndMadeDistinct) {
    struct TCase {
        std::vector<std::string> FieldNames, TableNames;
        unsigned LanguageDriver;
    };
    // Names are uppercased and cut to ten; a name already taken gets a digit appended or, when
    // that would pass ten, replacing its last characters: "customer_name" becomes CUSTOMER_1, and
    // "ID1" becomes ID11 because ID1 is taken. In the second case an empty name becomes FIELD and
    // then FIELD1, other characters become "_", and a name not starting with a letter gets an "F"
    // in front.
    const std::vector<TCase> cases = {
        {{"Customer_Number", "customer_name", "Customer_N", "id", "ID", "ID1"},
         {"CUSTOMER_N", "CUSTOMER_1", "CUSTOMER_2", "ID", "ID1", "ID11"},
         0},
        // Names readers refuse become names of letters, digits and "_" that
        // start with a letter; they stay distinct after the cut.
        {{"", "a b", "x\"y", "line\nbreak", "1st", "_id", "",
          "\xFF\xFE"
          "abc",
          "A B", "line\nbreaks!", "\t"},
         {"FIELD", "A_B", "X_Y", "LINE_BREAK", "F1ST", "F_ID", "FIELD1", "F__ABC", "A_B1", "LINE_BREA1", "F_"},
         0},
        // "ß" is no ASCII letter: it stays, one byte of code page 1252, and the
        // name keeps ten characters.
        {{"Straße_und_Platz", "Straße_und_Weg"},
         {"STRA\xDF"
          "E_UND",
          "STRA\xDF"
          "E_UN1"},
         0x57},
        // Cyrillic and Greek together: UTF-8, cut to ten bytes between two characters.
        {{"Ключ_Ωmega", "Ключ_Ωmega_2"},
         {"\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87_", "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87_1"},
         TDBF::UTF8LanguageDriver},
    };
    // Each case runs on its own dataset, all of its fields integers, so only the names differ.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FieldNames.front());
        TMemDataset data;
        for (const std::string& name : c.FieldNames) data.AddFieldDef(name, ftInteger);
        data.Open();
        const TTable t(Run(&data));
        std::vector<std::string> names;
        for (const auto& f : t.Fields) names.push_back(f.Name);
        EXPECT_EQ(names, c.TableNames);
        EXPECT_EQ(t.LanguageDriver, c.LanguageDriver);
    }
}

TEST_F(DBFExportTest, ValuesOfTheDatasetAreFittedToTheirFields) {
    TMemDataset data;
    data.AddFieldDef("Small", ftSmallint);
    data.AddFieldDef("Big", ftInteger);
    data.AddFieldDef("Amount", ftCurrency);
    data.AddFieldDef("Huge", ftFloat);
    data.AddFieldDef("At", ftTime);
    data.AddFieldDef("Stamp", ftDateTime);
    data.AddFieldDef("Flag", ftBoolean);
    data.AddFieldDef("Memo", ftMemo);
    data.AddFieldDef("Count", ftInteger);
    data.AppendRow({V{std::int64_t{-32768}}, V{std::int64_t{9223372036854775807}}, V{99999999.99}, V{1.5e300},
                    V{std::string("13:45:30")}, V{std::string("1815-12-10 06:30:00")}, V{std::string("true")},
                    V{std::string("memo text")}, V{std::string("not a number")}});
    data.Open();
    // The fields are chosen and ordered by text, one name per line.
    Exp.ExportedFields()->SetText("Small\nBig\nAmount\nHuge\nAt\nStamp\nFlag\nMemo\nCount");
    const TTable t(Run(&data));
    // -32768 fills all six places of a smallint field.
    EXPECT_EQ(t.Value(0, 0), "-32768");
    // The integer field is widened to hold its value digit for digit.
    EXPECT_EQ(t.Value(0, 1), "9223372036854775807");
    // Currency keeps four decimals: 13 characters right-aligned in 15.
    EXPECT_EQ(t.Value(0, 2), "  99999999.9900");
    // A number no field can hold leaves its field blank, as long as its type asks.
    EXPECT_EQ(t.Value(0, 3), std::string(15, ' '));
    // A time is its date part: 30 December 1899.
    EXPECT_EQ(t.Value(0, 4), "18991230");
    // A date-time keeps its date part, even one before 1900.
    EXPECT_EQ(t.Value(0, 5), "18151210");
    EXPECT_EQ(t.Value(0, 6), "T");
    EXPECT_EQ(t.Value(0, 7), std::string(10, ' '));
    // Text an integer field holds that is no number leaves the field blank.
    EXPECT_EQ(t.Value(0, 8), std::string(11, ' '));
}

// Checks widening and counting together; see the comments below for the values that cannot be
// written.
TEST_F(DBFExportTest, NumbersWidenTheirFieldsAndThoseNoFieldHoldsAreLeftBlankAndCounted) {
    TMemDataset data;
    data.AddFieldDef("Id", ftInteger);
    data.AddFieldDef("Small", ftSmallint);
    data.AddFieldDef("Price", ftFloat);
    data.AddFieldDef("Count", ftInteger);
    data.AppendRow({V{std::int64_t{9223372036854775807}}, V{std::int64_t{7}}, V{123456789012.5}, V{std::int64_t{1}}});
    data.AppendRow({V{std::int64_t{1234567890123456789}}, V{std::int64_t{-32768}}, V{1.5e300}, V{std::string("many")}});
    data.AppendRow({V{std::int64_t{-9223372036854775807 - 1}}, V{}, V{-0.5}, V{std::int64_t{2}}});
    data.Open();
    const TTable t(Run(&data));
    // ID widens to 20 for INT64_MIN (a sign and 19 digits); PRICE widens to 17 for
    // "123456789012.5000"; SMALL and COUNT keep their usual lengths; the offsets are 0, 20, 26 and
    // 43.
    EXPECT_THAT(t.Fields,
                ElementsAre(TTable::TFieldInfo{"ID", 'N', 0, 20, 0}, TTable::TFieldInfo{"SMALL", 'N', 20, 6, 0},
                            TTable::TFieldInfo{"PRICE", 'N', 26, 17, 4}, TTable::TFieldInfo{"COUNT", 'N', 43, 11, 0}));
    // Integers digit for digit, never through a floating-point number.
    EXPECT_EQ(t.Value(0, 0), " 9223372036854775807");
    EXPECT_EQ(t.Value(1, 0), " 1234567890123456789");
    EXPECT_EQ(t.Value(2, 0), "-9223372036854775808");
    // A value that fits the widened field is written in full.
    EXPECT_EQ(t.Value(0, 2), "123456789012.5000");
    EXPECT_EQ(t.Value(2, 2), RightAligned("-0.5000", 17));
    // No field holds 1.5e300 with four decimals, and "many" is no number:
    // both blank, neither written as 0 or as asterisks, and counted apart.
    EXPECT_EQ(t.Value(1, 2), std::string(17, ' '));
    EXPECT_EQ(t.Value(1, 3), std::string(11, ' '));
    // Two separate counts: lossy cells are values no field could hold (1.5e300 in record 2),
    // mismatched cells are text that is no number ("many"); each keeps the first field, with a
    // record number counted from 1.
    EXPECT_EQ(Exp.LossyCells(), 1);
    EXPECT_EQ(Exp.FirstLossyField(), "Price");
    EXPECT_EQ(Exp.FirstLossyRecord(), 2);
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("number too long"));
    EXPECT_EQ(Exp.MismatchedCells(), 1);
    EXPECT_EQ(Exp.FirstMismatchedField(), "Count");
    // A mismatched cell's reason is the shared SMismatchedBlank text.
    EXPECT_EQ(Exp.MismatchedCellsReason(), SMismatchedBlank);
}

TEST_F(DBFExportTest, FloatFieldsGetTheDecimalsTheirNumbersNeedAndWhatNoFieldHoldsIsRoundedAndCounted) {
    struct TCase {
        const char* Label;
        TFieldType Type;
        std::vector<double> Values;
        int Length, Decimals;
        // As they stand in the field, blanks trimmed; empty: a text that reads back as the value.
        std::vector<std::string> Texts;
        int Lossy;
    };
    // The decimals follow the values: 0.1 + 0.2 needs 17, giving 1 + 1 + 17 = 19;
    // -179.99999999999997 needs 14, and 1e15 + 0.5 has 16 integer digits, giving 16 + 1 + 14 = 31.
    // In the last case 251 integer digits + the point + 2 decimals = 254.
    const std::vector<TCase> cases = {
        {"up to four decimals", ftFloat, {55.7558, -37.6173, 12.0}, 15, 4, {"55.7558", "-37.6173", "12.0000"}, 0},
        {"currency", ftCurrency, {12.5, 1000000.0}, 15, 4, {"12.5000", "1000000.0000"}, 0},
        // The shortest text that reads back as the double, padded with zeros.
        {"17 decimals", ftFloat, {0.1 + 0.2, 1.5}, 19, 17, {"0.30000000000000004", "1.50000000000000000"}, 0},
        {"wide and precise",
         ftBCD,
         {-179.99999999999997, 1e15 + 0.5},
         31,
         14,
         {"-179.99999999999997", "1000000000000000.50000000000000"},
         0},
        // 1e-300 needs 300 decimals, more than any field holds: it widens
        // nothing, and is written as near as the field allows.
        {"no field holds it", ftFloat, {1e-300, 2.5}, 15, 4, {"0.0000", "2.5000"}, 1},
        // An integer part of 251 digits leaves room for two decimals.
        {"251 integer digits", ftFloat, {1.5e250, 0.123}, 254, 2, {"", "0.12"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TMemDataset data;
        data.AddFieldDef("X", c.Type);
        for (double value : c.Values) data.AppendRow({V{value}});
        data.Open();
        const TTable t(Run(&data));
        ASSERT_EQ(t.Fields.size(), 1u);
        EXPECT_EQ(t.Fields[0].Length, c.Length);
        EXPECT_EQ(t.Fields[0].Decimals, c.Decimals);
        for (std::size_t r = 0; r < c.Texts.size(); ++r) {
            // Blanks are trimmed first; an empty expected text is checked by reading the field
            // back as a double.
            const std::string text = TrimBlanks(t.Value(r, 0));
            if (c.Texts[r].empty())
                EXPECT_EQ(std::stod(text), c.Values[r]) << text;
            else
                EXPECT_EQ(text, c.Texts[r]);
        }
        EXPECT_EQ(Exp.LossyCells(), c.Lossy);
        if (c.Lossy > 0) {
            EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("rounded"));
        }
    }
}

// Two times of day are lost: Stamp's 13:45 in record 2 and At's 06:30 in record 3. The first of
// them is Stamp, record 2.
TEST_F(DBFExportTest, ATimeOfDayLeftOutOfADateFieldIsCounted) {
    TMemDataset data;
    data.AddFieldDef("Day", ftDate);
    data.AddFieldDef("Stamp", ftDateTime);
    data.AddFieldDef("At", ftTime);
    data.AppendRow({V{std::string("2024-02-29")}, V{std::string("2024-02-29 00:00:00")}, V{}});
    data.AppendRow({V{std::string("2024-03-01")}, V{std::string("2024-03-01 13:45:00")}, V{}});
    data.AppendRow({V{}, V{}, V{std::string("06:30:00")}});
    data.Open();
    const TTable t(Run(&data));
    EXPECT_EQ(t.Value(1, 1), "20240301");
    EXPECT_EQ(t.Value(2, 2), "18991230");
    // A date alone, and a date at midnight, lose nothing.
    EXPECT_EQ(Exp.LossyCells(), 2);
    EXPECT_EQ(Exp.FirstLossyField(), "Stamp");
    EXPECT_EQ(Exp.FirstLossyRecord(), 2);
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("time of day in a dBase date field"));
}

// A comma for decimals, a point for thousands and dd.MM.yy dates are set as globals, and the run
// must still write a decimal point and a full year.
TEST_F(DBFExportTest, NumbersUseAPointWhateverTheLocaleAndTheSettingsStayAsTheyWere) {
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    FormatSettings().ShortDateFormat = "dd.MM.yy";
    FormatSettings().DateSeparator = '.';
    const TFormatSettings german = FormatSettings();
    auto data = WorkedExample();
    const TTable t(Run(data.get()));
    // Compared before the settings are restored, so a change made by the run is caught and a
    // failing test does not leave the changed settings behind.
    const bool unchanged = FormatSettings() == german;
    FormatSettings() = saved;
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(t.Value(0, 2), RightAligned("3.50000", 15));
    // Two-digit years in the locale's dates lose no century.
    EXPECT_EQ(t.Value(0, 3), "19690720");
}

// Each case makes a one-field table with the given code page, type and length, writes one value,
// and checks both the record bytes and the TValueFit that WriteData returns.
TEST(DBFWriterTest, WriteDataFitsEachTextToItsField) {
    struct TCase {
        int CodePage;
        char Type;
        int Length;
        std::string Value, Expected;
        TValueFit Fit;
    };
    // UTF-8 cuts fall only between characters; in a code page a missing character becomes "?"
    // (vfSubstituted). An N field gets blanks and vfNoRoom or vfNoNumber rather than another
    // number; an L field takes T or F from text containing true or false, and blank otherwise.
    const std::vector<TCase> cases = {
        {CP_UTF8, 'C', 21, "Smith", Padded("Smith", 21), vfWhole},
        {CP_UTF8, 'C', 5, "Longer than five", "Longe", vfCut},
        {CP_UTF8, 'C', 5, "", "     ", vfWhole},
        // Ä is two bytes: a cut never splits a character.
        {CP_UTF8, 'C', 5, "\xC3\x84\xC3\x84\xC3\x84", "\xC3\x84\xC3\x84 ", vfCut},
        {CP_UTF8, 'C', 4, "a\xE6\xBC\xA2\xE5\xAD\x97", "a\xE6\xBC\xA2", vfCut},
        {CP_UTF8, 'C', 6, "\xD0\x96\xE6\xBC\xA2", "\xD0\x96\xE6\xBC\xA2 ", vfWhole},
        // Bytes that are no UTF-8 become U+FFFD.
        {CP_UTF8, 'C', 6, "x\xFFy", "x\xEF\xBF\xBDy ", vfSubstituted},
        // In a code page every character is one byte.
        {1251, 'C', 7, "Москва", "\xCC\xEE\xF1\xEA\xE2\xE0 ", vfWhole},
        {1251, 'C', 3, "Москва", "\xCC\xEE\xF1", vfCut},
        {1252, 'C', 6, "Crème", "Cr\xE8me ", vfWhole},
        {1251, 'C', 4, "Ж\xE6\xBC\xA2x", "\xC6?x ", vfSubstituted},
        {CP_UTF8, 'N', 11, "42", RightAligned("42", 11), vfWhole},
        {CP_UTF8, 'N', 6, "-32768", "-32768", vfWhole},
        {CP_UTF8, 'N', 20, "-9223372036854775808", "-9223372036854775808", vfWhole},
        {CP_UTF8, 'N', 15, "   3.5000", RightAligned("3.5000", 15), vfWhole},
        // A number that has no room is never written as another number.
        {CP_UTF8, 'N', 5, "123456", "     ", vfNoRoom},
        {CP_UTF8, 'N', 11, "1E20", std::string(11, ' '), vfNoRoom},
        {CP_UTF8, 'N', 11, "inf", std::string(11, ' '), vfNoRoom},
        {CP_UTF8, 'N', 11, "twelve", std::string(11, ' '), vfNoNumber},
        {CP_UTF8, 'N', 11, "3,5", std::string(11, ' '), vfNoNumber},
        {CP_UTF8, 'N', 11, "-", std::string(11, ' '), vfNoNumber},
        {CP_UTF8, 'N', 11, "   ", std::string(11, ' '), vfWhole},
        {CP_UTF8, 'L', 1, "True", "T", vfWhole},
        {CP_UTF8, 'L', 1, "is it true?", "T", vfWhole},
        {CP_UTF8, 'L', 1, "FALSE", "F", vfWhole},
        {CP_UTF8, 'L', 1, "yes", " ", vfWhole},
        {CP_UTF8, 'L', 1, "", " ", vfWhole},
        {CP_UTF8, 'D', 8, "20240229", "20240229", vfWhole},
        {CP_UTF8, 'D', 8, "2/29/2024", "20240229", vfWhole},
        // A date field holds no time of day: the date goes in, and the fit says what was left out.
        {CP_UTF8, 'D', 8, "7/20/1969 8:17:40 PM", "19690720", vfTimeLeftOut},
        {CP_UTF8, 'D', 8, "7/20/1969 12:00:00 AM", "19690720", vfWhole},
        {CP_UTF8, 'D', 8, "1:45:30 PM", "18991230", vfTimeLeftOut},
        {CP_UTF8, 'D', 8, "20241301", "        ", vfNoDate},
        {CP_UTF8, 'D', 8, "tomorrow", "        ", vfNoDate},
    };
    TempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.CodePage) + " " + std::string(1, c.Type) + " '" + c.Value + "'");
        const std::string file = dir.File("t.dbf");
        TValueFit fit;
        {
            // The date and time texts of the cases, such as "2/29/2024" and "8:17:40 PM", are read
            // under the Posix settings.
            TDBF dbf(file, TFormatSettings::Posix());
            dbf.SetCodePage(c.CodePage);
            dbf.AddFieldDef(MakeFieldDescriptor("F", c.Type, 0, static_cast<std::uint8_t>(c.Length), 0));
            dbf.CreateDBF();
            // Field index 0 begins a record, so this single write makes the record the table
            // counts.
            fit = dbf.WriteData(0, c.Value);
            dbf.Close();
        }
        const TTable t(ReadFileBytes(file));
        ASSERT_EQ(t.Count, 1u);
        EXPECT_EQ(t.Records[0], c.Expected);
        EXPECT_EQ(fit, c.Fit);
    }
}

TEST(DBFWriterTest, ACodePageIsNamedByItsLanguageDriverByteAndItsCodePageFile) {
    TempDir dir;
    // Every code page in the list must write its own language driver byte and its own .cpg text.
    for (const TDBFCodePage& page : DBFCodePages()) {
        SCOPED_TRACE(page.CodePage);
        {
            TDBF dbf(dir.File("t.dbf"));
            dbf.SetCodePage(page.CodePage);
            dbf.AddFieldDef(MakeFieldDescriptor("F", 'C', 0, 4, 0));
            dbf.CreateDBF();
            dbf.Close();
        }
        EXPECT_EQ(TTable(ReadFileBytes(dir.File("t.dbf"))).LanguageDriver, page.LanguageDriver);
        EXPECT_EQ(ReadFileBytes(dir.File("t.cpg")), page.CpgText);
    }
    // Code pages that a dBase reader would not know by their byte are refused.
    TDBF dbf(dir.File("u.dbf"));
    // These two are refused with EConvertError.
    EXPECT_THROW(dbf.SetCodePage(1257), EConvertError);
    EXPECT_THROW(dbf.SetCodePage(437), EConvertError);
}

TEST(DBFWriterTest, FieldIndexZeroBeginsARecordAndAnIndexOutsideTheFieldsIsRefused) {
    TempDir dir;
    TDBF dbf(dir.File("t.dbf"));
    dbf.AddFieldDef(MakeFieldDescriptor("A", 'C', 0, 2, 0));
    dbf.AddFieldDef(MakeFieldDescriptor("B", 'N', 2, 3, 0));
    dbf.CreateDBF();
    dbf.WriteData(0, "x");
    dbf.WriteData(1, "1");
    // Index 0 again begins the second record.
    dbf.WriteData(0, "y");
    dbf.WriteData(1, "22");
    EXPECT_EQ(dbf.RecordCount(), 2u);
    // Only indices 0 and 1 exist for two fields, so 2 throws EListError.
    EXPECT_THROW(dbf.WriteData(2, "z"), EListError);
    dbf.WriteEndMark();
    dbf.Close();
    const TTable t(ReadFileBytes(dir.File("t.dbf")));
    // A is C 2, left-aligned; B is N 3, right-aligned: "x " and "  1" give "x   1".
    EXPECT_THAT(t.Records, ElementsAre("x   1", "y  22"));
    EXPECT_EQ(t.Tail, "\x1A");
}

// Record and header lengths are 16-bit values: 258 × 254 + 2 + 1 flag = 65535 fits, one more
// boolean makes 65536; 300 × 254 + 1 = 76201. 2046 booleans give a header of 32 × 2047 + 1 =
// 65505, and 2047 would pass 65535.
TEST_F(DBFExportTest, LengthsBeyondSixteenBitsAreRefusedBeforeTheFileIsCreated) {
    struct TCase {
        int Strings254;       // C fields of 254 bytes
        int Booleans;         // L fields of 1 byte
        const char* Refusal;  // nullptr: accepted
    };
    const std::vector<TCase> cases = {
        {258, 2, nullptr},  // record length 65535
        {258, 3, "records are 65536 bytes long"},
        {300, 0, "records are 76201 bytes long"},
        {0, 2046, nullptr},  // header length 65505
        {0, 2047, "2047 fields"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Strings254) + " + " + std::to_string(c.Booleans));
        std::filesystem::remove(File);
        TMemDataset data;
        // A string of declared size 300 becomes a C field of 254 bytes.
        for (int i = 0; i < c.Strings254; ++i) data.AddFieldDef("S" + std::to_string(i), ftString, 300);
        for (int i = 0; i < c.Booleans; ++i) data.AddFieldDef("B" + std::to_string(i), ftBoolean);
        data.Open();
        bool begun = false;
        Exp.OnBeginExport = [&begun](TObject*) { begun = true; };
        Exp.SetDataset(&data);
        Exp.SetFileName(File);
        if (c.Refusal) {
            try {
                Exp.Execute();
                ADD_FAILURE() << "not refused";
            } catch (const Exception& e) {
                EXPECT_THAT(e.Message(), HasSubstr(c.Refusal));
                EXPECT_THAT(e.Message(), HasSubstr("dBase"));
            }
            // A refused run creates no file at all.
            EXPECT_FALSE(std::filesystem::exists(File));
            // The begin handler may still choose the fields: the check follows it.
            EXPECT_TRUE(begun);
        } else {
            EXPECT_TRUE(Exp.Execute());
            const TTable t(ReadFileBytes(File));
            EXPECT_EQ(t.Fields.size(), static_cast<std::size_t>(c.Strings254 + c.Booleans));
            EXPECT_EQ(t.HeaderLength, 32u * (t.Fields.size() + 1) + 1);
        }
    }
}

// Stopping at RecNo 4 leaves three whole records, no end mark and no OnEndExport, but one
// OnStopExport. The stop request is cleared afterwards, so the second run writes all ten records
// and the end mark.
TEST_F(DBFExportTest, StoppedExportEndsAfterTheLastWholeRecordAndTheNextRunCompletes) {
    auto data = Numbered(10);
    int stops = 0, ends = 0;
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 4) Exp.Stop();  // the dataset has moved on: 3 records are written
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string bytes = Run(data.get());
    const TTable t(bytes);
    EXPECT_EQ(t.Count, 3u);
    // The file ends right after the third record: the header's count agrees with the bytes.
    EXPECT_EQ(bytes.size(), t.HeaderLength + 3 * t.RecordLength);
    EXPECT_EQ(t.Tail, "");
    EXPECT_EQ(t.Value(2, 0), RightAligned("3", 11));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Exp.StopRequested());

    Exp.OnRecordExported = nullptr;
    const TTable again(Run(data.get()));
    EXPECT_EQ(again.Count, 10u);
    EXPECT_EQ(again.Tail, "\x1A");
    EXPECT_EQ(ends, 1);
}

// The fetched events all come before the table file exists, since none carries "(file)": the
// records are read once before the table is written. A stop during that pass leaves a header with
// both descriptors and no records, and no record is exported.
TEST_F(DBFExportTest, APassOverTheRecordsComesBeforeTheTableAndAStopThereLeavesAnEmptyTable) {
    auto data = Numbered(3);
    std::vector<std::string> events;
    Exp.OnRecordFetched = [&](TObject*, int RecNo) {
        events.push_back("fetched " + std::to_string(RecNo) + (std::filesystem::exists(File) ? " (file)" : ""));
    };
    Exp.OnRecordExported = [&](TObject*, int RecNo) { events.push_back("exported " + std::to_string(RecNo)); };
    Run(data.get());
    // The exported numbers are listed as OnRecordExported reports them.
    EXPECT_THAT(events, ElementsAre("fetched 1", "fetched 2", "fetched 3", "exported 2", "exported 3", "exported 3"));

    int stops = 0, ends = 0;
    events.clear();
    Exp.OnRecordFetched = [&](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string bytes = Run(data.get());
    const TTable t(bytes);
    EXPECT_EQ(t.Count, 0u);
    EXPECT_EQ(bytes.size(), t.HeaderLength);
    EXPECT_EQ(t.Fields.size(), 2u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Exp.StopRequested());
}

// With GoToFirstRecord off, the run starts where the dataset stands, at record 3, and writes 3 to
// 5.
TEST_F(DBFExportTest, WithoutGoToFirstRecordTheRunStartsAtTheCurrentRecord) {
    auto data = Numbered(5);
    data->First();
    data->Next();
    data->Next();
    Exp.SetGoToFirstRecord(false);
    const TTable t(Run(data.get()));
    ASSERT_EQ(t.Count, 3u);
    EXPECT_EQ(t.Value(0, 0), RightAligned("3", 11));
    EXPECT_EQ(t.Value(2, 0), RightAligned("5", 11));
}

// The temporary file is read after every record: the count at byte 4 must equal the whole records
// on disk, never exceed RecNo and never fall, and the last counted record must hold its own
// number.
TEST_F(DBFExportTest, RecordCountOnDiskIsCurrentAfterEveryFlush) {
    // 4000 records of 42 bytes: more than two buffers of 64 KiB.
    auto data = Numbered(4000);
    std::uint32_t lastSeen = 0;
    int checks = 0;
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        // During a run the table is written to a temporary file, not to File itself.
        std::ifstream in(test::TemporaryOf(File), std::ios::binary);
        std::string header(32, '\0');
        in.read(header.data(), 32);
        in.seekg(0, std::ios::end);
        const std::uint32_t size = static_cast<std::uint32_t>(in.tellg());
        // Little-endian fields of the 32-byte header, as TTable reads them.
        const std::uint32_t count = U32(header, 4), headerLength = U16(header, 8), recordLength = U16(header, 10);
        // Every record wholly on disk is counted, and no other.
        ASSERT_EQ(count, (size - headerLength) / recordLength);
        ASSERT_LE(count, static_cast<std::uint32_t>(RecNo));
        ASSERT_GE(count, lastSeen);
        if (count > 0) {
            std::string last(recordLength, '\0');
            in.seekg(headerLength + (count - 1) * recordLength);
            in.read(last.data(), recordLength);
            // The first 12 bytes of a record: the space flag, then N right-aligned in 11.
            ASSERT_EQ(last.substr(0, 12), " " + RightAligned(std::to_string(count), 11));
        }
        lastSeen = count;
        ++checks;
    };
    const TTable t(Run(data.get()));
    EXPECT_EQ(checks, 4000);
    // The count seen last went past one buffer's worth of records, so it was updated after at
    // least one flush.
    EXPECT_GT(lastSeen, TFileStream::BufferSize / t.RecordLength);
    EXPECT_EQ(t.Count, 4000u);
}

// A handler that throws at record 3 ends the run, and the folder holds no file afterwards,
// temporary or final.
TEST_F(DBFExportTest, AnErrorLeavesNoTable) {
    auto data = Numbered(5);
    Exp.OnRecordExported = [](TObject*, int RecNo) {
        if (RecNo == 3) throw Exception("handler failed");
    };
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    EXPECT_THROW(Exp.Execute(), Exception);
    EXPECT_TRUE(test::FolderFiles(Dir.Path()).empty());
}

// With no dataset and no file name, Execute throws. With a closed dataset it throws "Dataset not
// active!" before the file is created.
TEST_F(DBFExportTest, TheBaseChecksComeFirst) {
    EXPECT_THROW(Exp.Execute(), Exception);
    auto data = Numbered(1);
    data->Close();
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    try {
        Exp.Execute();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Dataset not active!");
    }
    EXPECT_FALSE(std::filesystem::exists(File));
}

// The published properties in their order, ShowFile's default of "false" and FileName's lack of
// one. The exporter is found both as format "dbf" and by its class name.
TEST(DBFExportRegistration, PublishesItsPropertiesAndIsKnownByFormatAndClass) {
    TTbDBFExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& p : exp.Properties().Props()) names.push_back(p.Name);
    // The names must appear in exactly this order.
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "FileName", "Dataset", "ShowFile"));
    EXPECT_EQ(exp.Properties().Find("ShowFile")->Default, std::optional<std::string>("false"));
    EXPECT_EQ(exp.Properties().Find("FileName")->Default, std::nullopt);

    const TExportFormat* format = FindExportFormat("dbf");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "dbf");
    EXPECT_NE(dynamic_cast<TTbDBFExport*>(format->Create().get()), nullptr);
    std::unique_ptr<TComponent> made(CreateComponentByClassName("TTbDBFExport", nullptr));
    EXPECT_NE(dynamic_cast<TTbDBFExport*>(made.get()), nullptr);
}

}  // namespace
}  // namespace tabulon
