/*
 * Tests TTbExcelExport by running it over in-memory datasets into a temporary file and parsing the
 * bytes back into length-prefixed records. ParseRecords is the base for every reader; Dump turns
 * the records into one line each for golden comparisons, and CellsOf, XFsOf, FormatTexts, WidthsOf
 * and CodePagesOf pull single parts out for direct checks. CellsOf also checks each cell's
 * attribute bytes against the XF it names. The ExcelExportTest fixture keeps one exporter and one
 * output file for the whole test, so options set before an earlier Run still apply to later Runs
 * in that test. The last tests cover colour conversion, TExcelOptions, published properties,
 * format registration and form files.
 */
#include "exporters/documents/TbExcelExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/FormFile.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using V = TMemDataset::TValue;

// ---- reading the records back -------------------------------------------------

struct TBiffRecord {
    // Record type, taken from the first two bytes of the record's four-byte header.
    unsigned Type;
    // Payload, exactly as many bytes as the header's length field gives.
    std::string Data;
};

// Uses at(), so reading past the end of a short payload throws std::out_of_range and fails the
// test instead of reading stray memory.
unsigned U8(const std::string& S, std::size_t Pos) { return static_cast<unsigned char>(S.at(Pos)); }
// Little-endian: bytes 0x34 then 0x12 give 0x1234.
unsigned U16(const std::string& S, std::size_t Pos) { return U8(S, Pos) | (U8(S, Pos + 1) << 8); }
// Copies eight raw bytes into a double, so the value is read in the host's own double layout.
double F64(const std::string& S, std::size_t Pos) {
    double value;
    std::memcpy(&value, S.substr(Pos, 8).data(), 8);
    return value;
}

// Every whole record; a cut last record is left out.
std::vector<TBiffRecord> ParseRecords(const std::string& Bytes) {
    // Each record is a 2-byte type, a 2-byte length, then that many payload bytes.
    std::vector<TBiffRecord> records;
    // The loop runs only while a whole header remains; trailing bytes shorter than a header are
    // ignored.
    for (std::size_t pos = 0; pos + 4 <= Bytes.size();) {
        const unsigned length = U16(Bytes, pos + 2);
        // A payload that would run past the end stops the parse, so a truncated last record is
        // dropped instead of being returned short.
        if (pos + 4 + length > Bytes.size()) break;
        records.push_back({U16(Bytes, pos), Bytes.substr(pos + 4, length)});
        // Moves to the next header: 4 header bytes plus the payload; a record of length 6 at
        // offset 10 puts the next header at 20.
        pos += 4 + length;
    }
    return records;
}

// Wraps bytes in quotes for a readable dump, turning each non-printable byte into \xNN.
std::string Quoted(const std::string& Bytes) {
    std::string out = "\"";
    for (unsigned char c : Bytes)
        out +=
            c >= 32 && c < 127 && c != '"' && c != '\\' ? std::string(1, static_cast<char>(c)) : Format("\\x%02X", c);
    return out + "\"";
}

// One line per record, to make a failing comparison readable.
std::string Dump(const std::string& Bytes) {
    // Records of unlisted types fall to the default case and print their hex type and quoted
    // payload, so no record drops out of a golden comparison.
    std::string out;
    for (const TBiffRecord& r : ParseRecords(Bytes)) {
        const std::string& d = r.Data;
        switch (r.Type) {
            // Only the first two 16-bit fields of the beginning record are shown.
            case 0x0809: out += Format("BOF version=0x%04X type=0x%04X", U16(d, 0), U16(d, 2)); break;
            case 0x0200:
                // Four 16-bit fields: first and last row, then first and last column.
                out += Format("DIMENSIONS rows=%u..%u cols=%u..%u", U16(d, 0), U16(d, 2), U16(d, 4), U16(d, 6));
                break;
            case 0x0031:
                // The byte before the name is skipped; the name runs to the end of the record.
                out += Format("FONT height=%u options=%u name=", U16(d, 0), U16(d, 2)) + Quoted(d.substr(5));
                break;
            // HEADER, FOOTER and FORMAT skip one leading byte before their text.
            case 0x0014: out += "HEADER " + Quoted(d.substr(1)); break;
            case 0x0015: out += "FOOTER " + Quoted(d.substr(1)); break;
            case 0x001E: out += "FORMAT " + Quoted(d.substr(1)); break;
            case 0x0042: out += Format("CODEPAGE %u", U16(d, 0)); break;
            case 0x0043:
                // The format is shown both masked to six bits and as the raw byte, so a wrong high
                // bit shows up in the dump.
                out += Format("XF font=%u format=%u (byte 0x%02X)", U8(d, 0), U8(d, 2) & 0x3F, U8(d, 2));
                break;
            case 0x0002:
                // Cell records share a layout: row and column as 16-bit values, the XF in the low
                // six bits of byte 4, two attribute bytes, then the value.
                out += Format("INTEGER r%u c%u xf=%u attr=%02X%02X value=%u", U16(d, 0), U16(d, 2), U8(d, 4) & 0x3F,
                              U8(d, 5), U8(d, 6), U16(d, 7));
                break;
            case 0x0003:
                // %.17g prints enough digits to round-trip a double, so two different stored
                // numbers never dump alike.
                out += Format("NUMBER r%u c%u xf=%u attr=%02X%02X value=%.17g", U16(d, 0), U16(d, 2), U8(d, 4) & 0x3F,
                              U8(d, 5), U8(d, 6), F64(d, 7));
                break;
            case 0x0004:
                // The label text starts at offset 8; byte 7 holds its length, which CellsOf
                // checks.
                out += Format("LABEL r%u c%u xf=%u attr=%02X%02X ", U16(d, 0), U16(d, 2), U8(d, 4) & 0x3F, U8(d, 5),
                              U8(d, 6)) +
                       Quoted(d.substr(8));
                break;
            // First and last column as single bytes, then the width as a 16-bit value.
            case 0x0024: out += Format("COLWIDTH %u..%u width=%u", U8(d, 0), U8(d, 1), U16(d, 2)); break;
            case 0x000A: out += "EOF"; break;
            default: out += Format("RECORD 0x%04X ", r.Type) + Quoted(d); break;
        }
        out += "\n";
    }
    return out;
}

// Reparses the whole stream on each call and keeps the records of one type in file order.
std::vector<TBiffRecord> RecordsOfType(const std::string& Bytes, unsigned Type) {
    std::vector<TBiffRecord> found;
    for (const TBiffRecord& r : ParseRecords(Bytes))
        if (r.Type == Type) found.push_back(r);
    return found;
}

// (font, format position) of every XF record.
std::vector<std::pair<unsigned, unsigned>> XFsOf(const std::string& Bytes) {
    // The index into this vector is the XF number that cells refer to.
    std::vector<std::pair<unsigned, unsigned>> xfs;
    // The format byte carries 64 on top of the format's position, so a byte of 66 gives position
    // 2. Dump masks with 0x3F instead.
    for (const TBiffRecord& r : RecordsOfType(Bytes, 0x0043)) xfs.emplace_back(U8(r.Data, 0), U8(r.Data, 2) - 64);
    return xfs;
}

// A cell record: its type, place, XF and value.
struct TCell {
    // 2, 3 or 4, the INTEGER, NUMBER and LABEL types as Dump names them.
    unsigned Type;
    unsigned Row, Col, XF;
    // Stays 0 for LABEL cells.
    double Number;     // INTEGER and NUMBER
    // Raw bytes in the sheet's code page; they are not converted back to UTF-8.
    std::string Text;  // LABEL, as stored
};

// The cells; each is checked to repeat its XF's font and format in its attributes.
std::vector<TCell> CellsOf(const std::string& Bytes) {
    // XFs are read first so each cell's attribute byte can be compared with the XF it names.
    const auto xfs = XFsOf(Bytes);
    std::vector<TCell> cells;
    for (const TBiffRecord& r : ParseRecords(Bytes)) {
        // Record types 2 to 4 are the cell records; every other record is skipped.
        if (r.Type < 2 || r.Type > 4) continue;
        TCell cell{r.Type, U16(r.Data, 0), U16(r.Data, 2), U8(r.Data, 4) & 0x3F, 0, ""};
        // The two top bits of byte 4 must read 01; the low six bits hold the XF number.
        EXPECT_EQ(U8(r.Data, 4) & 0xC0, 0x40u) << "locked bit";
        // An XF number beyond the XF records found is reported as a failure instead of indexing
        // past the vector.
        if (cell.XF < xfs.size()) {
            const auto [font, format] = xfs[cell.XF];
            // Byte 5 must repeat the XF's format position in its low six bits and its font above
            // them: font 1 with format 2 gives 2 | 64 = 66.
            EXPECT_EQ(U8(r.Data, 5), format | font << 6) << "attribute byte 1: format and font of XF " << cell.XF;
        } else {
            ADD_FAILURE() << "XF " << cell.XF << " of " << xfs.size();
        }
        EXPECT_EQ(U8(r.Data, 6), 0u) << "attribute byte 2";
        // An INTEGER cell holds an unsigned 16-bit value, so only 0 to 65535 fit.
        if (r.Type == 2) cell.Number = U16(r.Data, 7);
        if (r.Type == 3) cell.Number = F64(r.Data, 7);
        if (r.Type == 4) {
            // The length byte plus the 8 bytes before the text must equal the payload size, so a
            // label holds at most 255 bytes.
            EXPECT_EQ(U8(r.Data, 7) + 8u, r.Data.size()) << "label length";
            cell.Text = r.Data.substr(8);
        }
        cells.push_back(cell);
    }
    return cells;
}

// Format texts in file order; the index is the position the XFs name.
std::vector<std::string> FormatTexts(const std::string& Bytes) {
    std::vector<std::string> texts;
    for (const TBiffRecord& r : RecordsOfType(Bytes, 0x001E)) texts.push_back(r.Data.substr(1));
    return texts;
}

// Each width record must cover exactly one column, numbered from 0 in order, so widths[n] is the
// width of column n.
std::vector<unsigned> WidthsOf(const std::string& Bytes) {
    std::vector<unsigned> widths;
    for (const TBiffRecord& r : RecordsOfType(Bytes, 0x0024)) {
        // First column of the record.
        EXPECT_EQ(U8(r.Data, 0), widths.size());
        // Last column, which must equal the first.
        EXPECT_EQ(U8(r.Data, 1), widths.size());
        widths.push_back(U16(r.Data, 2));
    }
    return widths;
}

// Every CODEPAGE value in file order, the sheet's own first when there is one.
std::vector<unsigned> CodePagesOf(const std::string& Bytes) {
    std::vector<unsigned> pages;
    for (const TBiffRecord& r : RecordsOfType(Bytes, 0x0042)) pages.push_back(U16(r.Data, 0));
    return pages;
}

// A worksheet's records, one line each: a failure names the first record that differs.
std::vector<std::string> DumpRecords(const std::string& Bytes) { return test::GoldenLines(Dump(Bytes)); }

// ---- fixtures -----------------------------------------------------------------

std::unique_ptr<TMemDataset> MakeDataset(const std::vector<TMemDataset::TFieldDef>& Defs,
                                         const std::vector<std::vector<V>>& Rows) {
    // Field definitions go in before the rows, and the dataset is opened only after every row is
    // appended.
    auto dataset = std::make_unique<TMemDataset>();
    for (const auto& def : Defs) dataset->AddFieldDef(def.Name, def.Type, def.Size);
    for (const auto& row : Rows) dataset->AppendRow(row);
    dataset->Open();
    return dataset;
}

// I, F and S wrap integer, float and text values; V{} is used as the null value.
V I(std::int64_t Value) { return V{Value}; }
V F(double Value) { return V{Value}; }
V S(const std::string& Value) { return V{Value}; }

// One exporter per test; Run can be called again and reuses the same file and the settings made so
// far.
class ExcelExportTest : public testing::Test {
protected:
    // Runs Exp over Dataset and returns the file's bytes.
    std::string Run(TDataSet* Dataset) {
        // Dataset and file name are set again on each Run, so a later Run may pass another
        // dataset.
        Exp.SetDataset(Dataset);
        Exp.SetFileName(File);
        // An Execute that returns false fails the test but still returns whatever file is there.
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(File);
    }

    // Declared before File, so the directory exists when File is initialised from it.
    TempDir Dir;
    std::string File = Dir.File("out.xls");
    TTbExcelExport Exp;
};

// ---- the worked cases, byte for byte ------------------------------------------

TEST_F(ExcelExportTest, EmptyDatasetGivesTheHeadRecordsCaptionRowWidthsAndEnd) {
    // No rows, so every cell in the file comes from the caption row.
    auto ds = MakeDataset({{"ID", ftInteger, 0}, {"Name", ftString, 20}, {"Born", ftDate, 0}}, {});
    const std::string bytes = Run(ds.get());
    // On a mismatch DumpRecords gives one line per record, so the first differing record is named.
    EXPECT_TRUE(test::MatchesGolden("xls/empty.xls", bytes, DumpRecords));
    // The fixed parts as the format gives them.
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x09\x08\x06\x00\x00\x02\x10\x00\x00\x00", 10));
    EXPECT_EQ(bytes.substr(10, 14), std::string("\x00\x02\x0A\x00\x00\x00\x04\x00\x00\x00\x0E\x00\x00\x00", 14));
    EXPECT_EQ(bytes.substr(24, 14), std::string("\x31\x00\x0A\x00\xC8\x00\x00\x00\x05"
                                                "Arial",
                                                14));
    // The last four bytes are the end record, which Dump shows as EOF.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));
    // With no user formats and the default caption colour the sheet has 7 formats and 8 XFs; an
    // all-ASCII sheet has no CODEPAGE record.
    EXPECT_EQ(FormatTexts(bytes).size(), 7u);
    EXPECT_EQ(XFsOf(bytes).size(), 8u);
    EXPECT_TRUE(CodePagesOf(bytes).empty());
}

TEST_F(ExcelExportTest, IntegersInsideTheWordRangeAreIntegerCellsOthersGeneralNumbers) {
    // Five integers and one null, each with a caption above it, give 7 cells.
    auto ds = MakeDataset({{"N", ftInteger, 0}}, {{I(0)}, {I(65535)}, {I(65536)}, {I(-1)}, {I(4000000000)}, {V{}}});
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/integers.xls", bytes, DumpRecords));
    const auto cells = CellsOf(bytes);
    // cells[0] is the caption, so record i is at cells[i + 1] and row i + 1.
    ASSERT_EQ(cells.size(), 7u);
    struct {
        unsigned Type, XF;
        double Number;
    } expected[] = {{2, 2, 0}, {2, 2, 65535}, {3, 0, 65536}, {3, 0, -1}, {3, 0, 4000000000.0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i + 1].Type, expected[i].Type);
        EXPECT_EQ(cells[i + 1].XF, expected[i].XF);
        EXPECT_EQ(cells[i + 1].Number, expected[i].Number);
        EXPECT_EQ(cells[i + 1].Row, static_cast<unsigned>(i + 1));
    }
    // NULL: an empty text cell.
    EXPECT_EQ(cells[6].Type, 4u);
    EXPECT_EQ(cells[6].Text, "");
    EXPECT_EQ(cells[6].XF, 0u);
}

TEST_F(ExcelExportTest, IntegersADoubleCannotHoldAreWrittenAsTheirDigits) {
    // A double holds every integer up to 2^53 = 9007199254740992 and every power of two, so 2^53,
    // 2^62 and the int64 minimum -2^63 stay numbers, while 2^53 + 1 and the int64 maximum become
    // text.
    const struct {
        std::int64_t Value;
        unsigned Type;  // NUMBER where a double holds the value, else LABEL
    } cases[] = {
        {9223372036854775807, 4}, {1234567890123456789, 4}, {std::numeric_limits<std::int64_t>::min(), 3},
        {9007199254740992, 3},    {9007199254740993, 4},    {-9007199254740993, 4},
        {4611686018427387904, 3}, {-4000000000, 3},
    };
    std::vector<std::vector<V>> rows;
    // One row per case, in case order.
    for (const auto& c : cases) rows.push_back({I(c.Value)});
    auto ds = MakeDataset({{"N", ftInteger, 0}}, rows);
    // Without captions, cells[i] is case i.
    Exp.SetColHeaders(false);
    const auto cells = CellsOf(Run(ds.get()));
    ASSERT_EQ(cells.size(), std::size(cases));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(cases[i].Value);
        EXPECT_EQ(cells[i].Type, cases[i].Type);
        EXPECT_EQ(cells[i].XF, 0u);
        if (cases[i].Type == 3)
            EXPECT_EQ(static_cast<std::int64_t>(cells[i].Number), cases[i].Value);
        else
            EXPECT_EQ(cells[i].Text, std::to_string(cases[i].Value));
    }
}

// Each header and footer line becomes a row, and each tab-separated part becomes a cell.
TEST_F(ExcelExportTest, HeaderAndFooterLinesAreCutAtTabsIntoNumbersAndTexts) {
    auto ds = MakeDataset({{"A", ftString, 5}, {"B", ftString, 5}}, {{S("x"), S("y")}});
    Exp.Header()->Add("1.5\tTotal");
    Exp.Header()->Add("");
    // Four parts: Sum, -2e3, the empty part between the two tabs, and 7,5.
    Exp.Footer()->Add("Sum\t-2e3\t\t7,5");
    Exp.SetColHeaders(false);
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/header_tab.xls", bytes, DumpRecords));
    const auto cells = CellsOf(bytes);
    // Header rows give 2 + 1 cells, the record 2 and the footer 4, 9 in all.
    ASSERT_EQ(cells.size(), 9u);
    // Row 0: 1.5 as a float cell (XF C+3 = 3), Total as text.
    EXPECT_EQ(cells[0].Type, 3u);
    EXPECT_EQ(cells[0].Number, 1.5);
    EXPECT_EQ(cells[0].XF, 3u);
    EXPECT_EQ(cells[1].Text, "Total");
    EXPECT_EQ(cells[1].Col, 1u);
    // Row 1: the empty line is one empty text cell.
    EXPECT_EQ(cells[2].Row, 1u);
    EXPECT_EQ(cells[2].Text, "");
    // Row 2: the record; row 3: the footer, 7,5 is no number with "." as separator.
    EXPECT_EQ(cells[3].Row, 2u);
    EXPECT_EQ(cells[5].Row, 3u);
    EXPECT_EQ(cells[5].Text, "Sum");
    // Exponent notation is read as a number.
    EXPECT_EQ(cells[6].Number, -2000.0);
    // The empty part still takes a cell, so 7,5 stays in column 3.
    EXPECT_EQ(cells[7].Type, 4u);
    EXPECT_EQ(cells[7].Text, "");
    EXPECT_EQ(cells[8].Text, "7,5");
}

// The destructor of restore resets the global format settings even when an ASSERT returns from the
// test early.
TEST_F(ExcelExportTest, HeaderPartsUseTheDotWhateverTheDecimalSeparator) {
    struct TRestore {
        ~TRestore() { FormatSettings() = TFormatSettings::Posix(); }
    } restore;
    // Comma as decimal separator and dot for thousands, to check that header parts ignore the
    // locale.
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    auto ds = MakeDataset({{"A", ftString, 5}}, {});
    Exp.Header()->Add("2.25\t2,25");
    Exp.SetColHeaders(false);
    const auto cells = CellsOf(Run(ds.get()));
    // One header row with two parts and no captions or records.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Number, 2.25);
    EXPECT_EQ(cells[1].Text, "2,25");
}

// The red caption colour adds one format text and one XF.
TEST_F(ExcelExportTest, RedCaptionRowGetsItsOwnFormatAndXF) {
    auto ds = MakeDataset({{"ID", ftInteger, 0}, {"Name", ftString, 10}}, {{I(7), S("Seven")}});
    Exp.ExcelOptions()->SetRowHeaderFontColor(eclRed);
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/red_caption.xls", bytes, DumpRecords));
    const auto formats = FormatTexts(bytes);
    // 7 base formats plus [Red]General.
    ASSERT_EQ(formats.size(), 8u);
    EXPECT_EQ(formats[7], "[Red]General");
    const auto xfs = XFsOf(bytes);
    ASSERT_EQ(xfs.size(), 9u);
    // The added XF 8 pairs font 2 with format position 7, the [Red]General text.
    EXPECT_EQ(xfs[8], std::make_pair(2u, 7u));
    const auto cells = CellsOf(bytes);
    // Both captions use XF 8.
    EXPECT_EQ(cells[0].XF, 8u);
    EXPECT_EQ(cells[1].XF, 8u);
    // ID 7 fits 16 bits: an INTEGER cell with XF 2.
    EXPECT_EQ(cells[2].XF, 2u);
}

// Bytes 4 to 6 of each cell: the XF byte and the two attribute bytes.
TEST_F(ExcelExportTest, CellAttributesRepeatTheFormatAndFontOfTheirXF) {
    auto ds = MakeDataset({{"ID", ftInteger, 0}, {"Name", ftString, 10}, {"Born", ftDate, 0}, {"Price", ftFloat, 0}},
                          {{I(7), S("Seven"), S("2000-01-01"), F(2.5)}});
    Exp.ExcelOptions()->SetRowHeaderFontColor(eclRed);
    Exp.UserFormats()->Add("Price=0.0");
    std::vector<std::string> attributes;
    // Only cell records, types 2 to 4.
    for (const TBiffRecord& r : ParseRecords(Run(ds.get())))
        if (r.Type >= 2 && r.Type <= 4) attributes.push_back(r.Data.substr(4, 3));
    // XF 9 (font 2, [Red]General at 8) for the captions; XF 3 (font 1, integer
    // format at 2), XF 0 (font 1, General), XF 5 (font 1, date format at 4) and
    // Price's own XF 2 (font 1, its format at 1) for the record.
    EXPECT_THAT(attributes, ElementsAre(std::string("\x49\x88\x00", 3), std::string("\x49\x88\x00", 3),
                                        std::string("\x49\x88\x00", 3), std::string("\x49\x88\x00", 3),
                                        std::string("\x43\x42\x00", 3), std::string("\x40\x40\x00", 3),
                                        std::string("\x45\x44\x00", 3), std::string("\x42\x41\x00", 3)));
}

// Run repeats with the same exporter and file, so each pass overwrites the last file and changes
// only the colour.
TEST_F(ExcelExportTest, CaptionColourNamesFollowTheColour) {
    // Each colour turns into its bracketed name in front of General.
    const std::pair<TExcelColor, const char*> cases[] = {{eclBlack, "[Black]General"}, {eclGreen, "[Green]General"},
                                                         {eclBlue, "[Blue]General"},   {eclYellow, "[Yellow]General"},
                                                         {eclCyan, "[Cyan]General"},   {eclMagenta, "[Magenta]General"},
                                                         {eclWhite, "[White]General"}};
    auto ds = MakeDataset({{"A", ftString, 5}}, {});
    for (const auto& [colour, format] : cases) {
        Exp.ExcelOptions()->SetRowHeaderFontColor(colour);
        // The caption format is the last format text.
        EXPECT_EQ(FormatTexts(Run(ds.get())).back(), format);
    }
}

// Format records follow the order of the UserFormats lines; XFs follow the order of the exported
// fields.
TEST_F(ExcelExportTest, UserFormatsGetRecordsInListOrderAndXFsInFieldOrder) {
    auto ds = MakeDataset({{"Price", ftFloat, 0}, {"Qty", ftInteger, 0}, {"Note", ftString, 8}, {"Hidden", ftFloat, 0}},
                          {{F(2.5), I(3), S("n"), F(1)}, {F(70000), I(70000), S("m"), F(2)}});
    // Hidden is not added, so it is a field with a user format but no column.
    Exp.ExportedFields()->Add("Price");
    Exp.ExportedFields()->Add("Qty");
    Exp.ExportedFields()->Add("Note");
    // Blanks around the name and value are trimmed, and the name is matched with Qty regardless of
    // case.
    Exp.UserFormats()->Add(" qty = 0.0 ");
    Exp.UserFormats()->Add("Missing=0.000");  // no such field: no record, nothing shifts
    Exp.UserFormats()->Add("Hidden=#");       // a field that is not exported: a record, no XF
    // A line without = names no field and adds nothing.
    Exp.UserFormats()->Add("no equals sign");
    // PRICE matches Price regardless of case and still gets a format record, though a later line
    // replaces it for the field.
    Exp.UserFormats()->Add("PRICE=0.00");
    Exp.UserFormats()->Add("Price=0.0000");  // the last line for a field wins
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/user_formats.xls", bytes, DumpRecords));
    // General first, then the four user formats that name existing fields (0.0, #, 0.00, 0.0000),
    // then the six common formats; 7 base texts plus 4 gives 11.
    EXPECT_THAT(FormatTexts(bytes), ElementsAre("General", "0.0", "#", "0.00", "0.0000", "#,###,##0", "#,###,##0.00",
                                                "M/d/yyyy", "h:mm AM/PM", "M/d/yyyy h:mm AM/PM", "00.00$"));
    // XF 2: Price with format 4, XF 3: Qty with format 1, then the six common ones at U+1..U+6.
    EXPECT_THAT(XFsOf(bytes), ElementsAre(std::make_pair(1u, 0u), std::make_pair(2u, 0u), std::make_pair(1u, 4u),
                                          std::make_pair(1u, 1u), std::make_pair(1u, 5u), std::make_pair(1u, 6u),
                                          std::make_pair(1u, 7u), std::make_pair(1u, 8u), std::make_pair(1u, 9u),
                                          std::make_pair(1u, 10u)));
    const auto cells = CellsOf(bytes);
    // 3 captions plus 2 rows of 3 fields.
    ASSERT_EQ(cells.size(), 9u);
    // Whatever the kind, a field's cells use its user-format XF.
    EXPECT_EQ(cells[3].XF, 2u);  // Price 2.5
    EXPECT_EQ(cells[4].Type, 2u);
    EXPECT_EQ(cells[4].XF, 3u);  // Qty 3, an integer cell
    // Note has no user format and is text, so XF 0.
    EXPECT_EQ(cells[5].XF, 0u);  // Note: text
    EXPECT_EQ(cells[7].Type, 3u);
    // 70000 does not fit 16 bits, so it becomes a NUMBER cell but keeps the field's XF, where a
    // plain integer cell would fall back to XF 0.
    EXPECT_EQ(cells[7].XF, 3u);  // Qty 70000, a number cell, still the user XF
}

// Widths come from string sizes, caption lengths and ColumnsWidth lines, in that order of strength
// as traced below.
TEST_F(ExcelExportTest, ColumnWidthsFromStringSizesCaptionsAndColumnsWidth) {
    auto ds = MakeDataset({{"City", ftString, 40},
                           {"Date", ftDate, 0},
                           {"AMOUNT", ftFloat, 0},
                           {"Population", ftFloat, 0},
                           {"Remark", ftString, 300},
                           {"Code", ftString, 4}},
                          {});
    // The display label is the caption and the key ColumnsWidth lines are matched against.
    ds->FieldByName("AMOUNT")->SetDisplayLabel("Total Amount");
    Exp.Captions()->Add("Population=Number of inhabitants");
    Exp.ColumnsWidth()->Add("Amount=20");  // the display label is Total Amount: no match
    Exp.ColumnsWidth()->Add("Total Amount = 30");
    Exp.ColumnsWidth()->Add("code=9");
    // A later line whose value is no number leaves the width 9 from code=9.
    Exp.ColumnsWidth()->Add("CODE=wide");  // not a number: the width stays
    Exp.ColumnsWidth()->Add("city");       // no "=": ignored
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/column_widths.xls", bytes, DumpRecords));
    // City: size 40; Date: caption of 4 characters, at least 12; Total Amount: 30;
    // Number of inhabitants: 21 characters; Remark: size 300, at most 255; Code: 9.
    EXPECT_THAT(WidthsOf(bytes), ElementsAre(40 * 256, 12 * 256, 30 * 256, 21 * 256, 255 * 256, 9 * 256));
}

// Caption lengths count characters, not UTF-8 bytes, and ColumnsWidth values are clamped to 0
// through 255.
TEST_F(ExcelExportTest, ColumnWidthsCountCharactersAndClampToTheRecord) {
    auto ds = MakeDataset({{"A", ftFloat, 0}, {"B", ftFloat, 0}, {"C", ftFloat, 0}}, {});
    Exp.Captions()->Add("A=Größe der Städte im Jahr");  // 24 characters, 27 bytes
    Exp.ColumnsWidth()->Add("B=-4");
    Exp.ColumnsWidth()->Add("C=1000");
    // B=-4 gives 0 and C=1000 gives 255 * 256.
    EXPECT_THAT(WidthsOf(Run(ds.get())), ElementsAre(24 * 256, 0, 255 * 256));
}

// ---- value kinds --------------------------------------------------------------

TEST_F(ExcelExportTest, EachFieldTypeGivesItsCellKindAndXF) {
    // Each case gives the field type, the value, the expected record type (2 INTEGER, 3 NUMBER, 4
    // LABEL), the XF and the number or text.
    struct {
        TFieldType Type;
        V Value;
        unsigned Record, XF;
        double Number;
        const char* Text;
    } cases[] = {
        {ftSmallint, I(-5), 3, 0, -5, ""},
        {ftWord, I(40000), 2, 2, 40000, ""},
        {ftAutoInc, I(12), 2, 2, 12, ""},
        {ftFloat, F(-0.25), 3, 3, -0.25, ""},
        {ftBCD, F(12.5), 3, 3, 12.5, ""},
        {ftDate, S("1999-12-31"), 3, 4, 36525, ""},
        {ftTime, S("18:00:00"), 3, 5, 0.75, ""},
        {ftDateTime, S("2000-01-01 06:00:00"), 3, 6, 36526.25, ""},
        {ftDateTime, S("2000-01-01 00:00:00"), 3, 6, 36526, ""},
        {ftCurrency, F(1234.5), 3, 7, 1234.5, ""},
        {ftBoolean, I(1), 4, 0, 0, "True"},
        {ftBoolean, I(0), 4, 0, 0, "False"},
        {ftString, S("  padded\t"), 4, 0, 0, "padded"},
        {ftDate, V{}, 4, 0, 0, ""},
    };
    // In the table, a negative smallint misses the 16-bit range and goes to NUMBER with XF 0;
    // floats and BCD take XF 3, dates 4, times 5, date-times 6 and currency 7; 18:00 is 0.75 of a
    // day; booleans, trimmed strings and a null date are labels with XF 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(FieldTypeToStr(c.Type) + " " + std::to_string(c.Record));
        // Only the string field needs a size.
        auto ds = MakeDataset({{"F", c.Type, c.Type == ftString ? 20 : 0}}, {{c.Value}});
        // Set again on each pass, though the exporter keeps it between runs.
        Exp.SetColHeaders(false);
        const auto cells = CellsOf(Run(ds.get()));
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].Type, c.Record);
        EXPECT_EQ(cells[0].XF, c.XF);
        if (c.Record == 4)
            EXPECT_EQ(cells[0].Text, c.Text);
        else
            EXPECT_NEAR(cells[0].Number, c.Number, 1e-9);
    }
}

// Numbers and dates are written from the field values, not from their formatted text; only a text
// the handler changed is read back.
TEST_F(ExcelExportTest, NumbersAndDatesAreTheFieldsOwnValuesUnlessAHandlerChangedTheText) {
    struct TRestore {
        ~TRestore() { FormatSettings() = TFormatSettings::Posix(); }
    } restore;
    // Two-digit years: read back from the text, 1815 would come back as 2015.
    FormatSettings().ShortDateFormat = "d/M/yy";
    FormatSettings().LongTimeFormat = "hh:mm:ss";
    // Two rows of five fields; the null Stamp in row 2 becomes an empty text cell, 10 cells in
    // all.
    auto ds = MakeDataset(
        {{"Third", ftFloat, 0},
         {"Max", ftFloat, 0},
         {"Day", ftDateTime, 0},
         {"Cash", ftCurrency, 0},
         {"Stamp", ftDateTime, 0}},
        {{F(1.0 / 3.0), F(1.7976931348623157e308), S("1815-12-10"), F(0.1 + 0.2), S("2001-02-03 04:05:06.250")},
         {F(1), F(2), S("2000-01-01"), F(3), V{}}});
    Exp.SetColHeaders(false);
    // The handler compares against the locale-formatted text: float 1 shows as "1" and 2000-01-01
    // as "1/1/00" under d/M/yy.
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Third" && Text == "1") Text = "1.25";
        if (Field->FieldName() == "Day" && Text == "1/1/00") Text = "5/6/07 12:00:00";
    };
    const auto cells = CellsOf(Run(ds.get()));
    ASSERT_EQ(cells.size(), 10u);
    // 1/3, the largest double and 0.1 + 0.2 come back bit for bit.
    EXPECT_EQ(cells[0].Number, 1.0 / 3.0);
    EXPECT_EQ(cells[1].Number, 1.7976931348623157e308);
    // The century survives because the date is taken from the field, not from its two-digit text.
    EXPECT_EQ(cells[2].Number, EncodeDate(1815, 12, 10));
    EXPECT_EQ(cells[3].Number, 0.1 + 0.2);
    EXPECT_DOUBLE_EQ(cells[4].Number, EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 250));
    // Changed texts are read under the locale's settings.
    EXPECT_EQ(cells[5].Number, 1.25);
    // "5/6/07 12:00:00" read as d/M/yy gives 5 June 2007, and noon adds 0.5.
    EXPECT_DOUBLE_EQ(cells[7].Number, EncodeDate(2007, 6, 5) + 0.5);
}

// ampm in any case becomes AM/PM, but text inside single or double quotes is left alone.
TEST_F(ExcelExportTest, TheLocalesAmPmMarkerBecomesTheWorksheets) {
    auto ds = MakeDataset({{"T", ftTime, 0}}, {});
    Exp.Formats()->SetTimeFormat("hh:mm:ss ampm");
    Exp.Formats()->SetDateTimeFormat("yyyy-mm-dd h:mm AMPM 'ampm' \"AmPm\"");
    Exp.UserFormats()->Add("T=h AmPm");
    const auto formats = FormatTexts(Run(ds.get()));
    // 7 base formats plus the one user format.
    ASSERT_EQ(formats.size(), 8u);
    // The user format for T comes right after General.
    EXPECT_EQ(formats[1], "h AM/PM");
    EXPECT_EQ(formats[5], "hh:mm:ss AM/PM");
    EXPECT_EQ(formats[6], "yyyy-mm-dd h:mm AM/PM 'ampm' \"AmPm\"");
}

TEST_F(ExcelExportTest, BooleanTextsBlobsAndExportTextHandler) {
    auto ds = MakeDataset({{"Ok", ftBoolean, 0}, {"Memo", ftMemo, 0}, {"N", ftInteger, 0}},
                          {{I(1), S(" long memo text "), I(5)}, {I(0), V{}, I(6)}});
    Exp.Formats()->SetBooleanTrue("Yes");
    Exp.Formats()->SetBooleanFalse("No");
    Exp.ExportedFields()->Add("Ok");
    // "memo" matches the Memo field regardless of case.
    Exp.ExportedFields()->Add("memo");
    Exp.ExportedFields()->Add("N");
    Exp.SetColHeaders(false);
    std::vector<std::string> seen;
    // The handler sees the text after the boolean texts are applied and blanks are trimmed.
    Exp.OnGetExportText = [&seen](TObject*, TField* Field, std::string& Text) {
        seen.push_back(Field->FieldName() + ":" + Text);
        if (Field->FieldName() == "N" && Text == "6") Text = "70000";
    };
    const auto cells = CellsOf(Run(ds.get()));
    // The handler is called for every data cell, row by row, including the null memo with an empty
    // text.
    EXPECT_THAT(seen, ElementsAre("Ok:Yes", "Memo:long memo text", "N:5", "Ok:No", "Memo:", "N:6"));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0].Text, "Yes");
    EXPECT_EQ(cells[1].Text, "long memo text");
    EXPECT_EQ(cells[4].Text, "");
    // The handler's number text is written as the number it reads as.
    EXPECT_EQ(cells[5].Type, 3u);
    EXPECT_EQ(cells[5].Number, 70000.0);
}

// A handler text that does not read as a number in a numeric field raises an error naming the
// field and the text.
TEST_F(ExcelExportTest, TextThatIsNoNumberRaisesWithFieldAndTextAndWritesNoFile) {
    auto ds = MakeDataset({{"Name", ftString, 5}, {"Price", ftFloat, 0}}, {{S("a"), F(1.5)}, {S("b"), F(2.5)}});
    bool ended = false;
    Exp.OnEndExport = [&ended](TObject*) { ended = true; };
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Price" && Text == "2.5") Text = "two and a half";
    };
    Exp.SetDataset(ds.get());
    Exp.SetFileName(File);
    try {
        Exp.Execute();
        // Reaching this line means no EConvertError was thrown.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Price"));
        EXPECT_THAT(e.what(), HasSubstr("'two and a half'"));
    }
    // The end event does not fire on the error.
    EXPECT_FALSE(ended);
    // The directory is empty, so no partial file is left behind.
    EXPECT_TRUE(test::FolderFiles(Dir.Path()).empty());
}

// /dev/full fails every write, so the exporter must report a write error.
TEST_F(ExcelExportTest, AFullDiskIsAnErrorNotASuccess) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto ds = MakeDataset({{"A", ftString, 5}}, {{S("x")}});
    bool ended = false;
    Exp.OnEndExport = [&ended](TObject*) { ended = true; };
    Exp.SetDataset(ds.get());
    Exp.SetFileName("/dev/full");
    // The failed write surfaces as EWriteError, not as a false return or a silent success.
    EXPECT_THROW(Exp.Execute(), EWriteError);
    EXPECT_FALSE(ended);
}

// The cell-parameter handler is called once for each caption and each data cell, with the exporter
// as sender and empty borders.
TEST_F(ExcelExportTest, CellParamsAreAskedForEveryCaptionAndDataCell) {
    auto ds = MakeDataset({{"A", ftString, 5}, {"B", ftInteger, 0}}, {{S("x"), I(1)}, {S("y"), I(2)}});
    std::vector<std::string> calls;
    Exp.OnGetExcelCellParams = [&](TObject* Sender, TField* Field, bool ColHeader, TCellBorders Borders) {
        EXPECT_EQ(Sender, &Exp);
        EXPECT_TRUE(Borders.Empty());
        calls.push_back(Field->FieldName() + (ColHeader ? "+" : "-"));
    };
    Run(ds.get());
    // "+" marks a caption, "-" a data cell: captions first, then each row's fields in order.
    EXPECT_THAT(calls, ElementsAre("A+", "B+", "A-", "B-", "A-", "B-"));
}

// ---- stopping and the format's limits -----------------------------------------

TEST_F(ExcelExportTest, StopAfterTheThirdRecordEndsWithCaptionWidthsAndNoFooter) {
    // Five records; only the first three are written.
    auto ds = MakeDataset({{"Town", ftString, 30}, {"N", ftInteger, 0}},
                          {{S("a"), I(1)}, {S("b"), I(2)}, {S("c"), I(3)}, {S("d"), I(4)}, {S("e"), I(5)}});
    Exp.Footer()->Add("footer");
    Exp.ColumnsWidth()->Add("N=3");
    int stops = 0, ends = 0;
    // Stop is requested from the exported-record handler once record 3 is written.
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 3) Exp.Stop();
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string bytes = Run(ds.get());
    EXPECT_EQ(stops, 1);
    // A stopped run fires the stop event instead of the end event.
    EXPECT_EQ(ends, 0);
    // The stop request is cleared once the run is over.
    EXPECT_FALSE(Exp.StopRequested());
    const auto cells = CellsOf(bytes);
    // 2 captions plus 3 records of 2 fields.
    ASSERT_EQ(cells.size(), 8u);  // captions and three records
    // Rows count from the caption at row 0, so the third record sits in row 3.
    EXPECT_EQ(cells.back().Row, 3u);
    // Widths from the captions alone: Town 4 (no string size), N from ColumnsWidth.
    EXPECT_THAT(WidthsOf(bytes), ElementsAre(4 * 256, 3 * 256));
    // Even after a stop the file closes with the end record.
    EXPECT_EQ(ParseRecords(bytes).back().Type, 0x000Au);
}

// Fields is the column count; FormattedFields how many fields the FormatLines user-format lines
// cycle over; HeaderParts the tab-separated parts of the single header line.
struct TLimitCase {
    const char* Name;
    int Fields, FormattedFields, FormatLines, HeaderParts;
    TExcelColor Colour;
    const char* Message;  // empty: accepted
};

// Lets gtest print a case by its name.
void PrintTo(const TLimitCase& C, std::ostream* Out) { *Out << C.Name; }

class ExcelLimitTest : public testing::TestWithParam<TLimitCase> {};

// Each case either succeeds within the format's limits or is refused with an exact message.
TEST_P(ExcelLimitTest, RefusedBeforeTheFileIsCreated) {
    const TLimitCase& c = GetParam();
    std::vector<TMemDataset::TFieldDef> defs;
    // Fields are named F0, F1 and so on, all integers.
    for (int i = 0; i < c.Fields; ++i) defs.push_back({Format("F%d", i), ftInteger, 0});
    // One row with 1 in every field.
    auto ds = MakeDataset(defs, {std::vector<V>(static_cast<std::size_t>(c.Fields), I(1))});
    TempDir dir;
    TTbExcelExport exp;
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("limit.xls"));
    exp.ExcelOptions()->SetRowHeaderFontColor(c.Colour);
    // Line i names field F(i % FormattedFields), so with 2 formatted fields and 57 lines F0 and F1
    // alternate and every line names a field.
    for (int i = 0; i < c.FormatLines; ++i) exp.UserFormats()->Add(Format("F%d=0.%d", i % c.FormattedFields, i));
    // HeaderParts - 1 tabs give HeaderParts parts; with 1 the header is a single empty part.
    exp.Header()->Add(std::string(static_cast<std::size_t>(c.HeaderParts - 1), '\t'));
    bool began = false;
    exp.OnBeginExport = [&began](TObject*) { began = true; };
    // An empty Message marks a case that must be accepted.
    if (*c.Message == 0) {
        EXPECT_TRUE(exp.Execute());
        const std::string bytes = ReadFileBytes(dir.File("limit.xls"));
        // The highest XF and format position still fit their six bits.
        for (const auto& [font, format] : XFsOf(bytes)) EXPECT_LE(format, 63u);
        // At most 64 XFs and 64 format texts, since cells and XFs hold positions in six bits.
        EXPECT_LE(XFsOf(bytes).size(), 64u);
        EXPECT_LE(FormatTexts(bytes).size(), 64u);
        return;
    }
    try {
        exp.Execute();
        FAIL() << "accepted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), c.Message);
    }
    // The begin handler may still choose the fields, so the limits are
    // checked after it, but before the file exists.
    EXPECT_TRUE(began);
    EXPECT_FALSE(std::filesystem::exists(dir.File("limit.xls")));
}

// The limits follow from the 64 slots: 8 base XFs plus 56 field XFs make 64, and with a red
// caption 9 + 55; 7 base formats plus 57 user formats make 64, and with a red caption 8 + 56. 256
// columns and 256 header parts are the column limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, ExcelLimitTest,
    testing::Values(
        TLimitCase{"Columns256", 256, 1, 0, 1, eclDefault, ""},
        TLimitCase{"Columns257", 257, 1, 0, 1, eclDefault,
                   "An Excel 2.x worksheet holds at most 256 columns; 257 fields are exported"},
        TLimitCase{
            "HeaderParts257", 3, 1, 0, 257, eclDefault,
            "An Excel 2.x worksheet holds at most 256 columns; line 1 of the header has 257 parts separated by tabs"},
        TLimitCase{"Formatted56", 56, 56, 56, 1, eclDefault, ""},
        TLimitCase{"Formatted57", 57, 57, 57, 1, eclDefault,
                   "An Excel 2.x worksheet has cell formats for at most 56 fields with a user format; 57 exported "
                   "fields have one"},
        TLimitCase{"Formatted56Red", 56, 56, 56, 1, eclRed,
                   "An Excel 2.x worksheet has cell formats for at most 55 fields with a user format; 56 exported "
                   "fields have one"},
        TLimitCase{"Formats57", 2, 2, 57, 1, eclDefault, ""},
        TLimitCase{"Formats58", 2, 2, 58, 1, eclDefault,
                   "An Excel 2.x worksheet holds at most 57 user formats; UserFormats has 58 lines that name a field"},
        TLimitCase{"Formats57Red", 2, 2, 57, 1, eclRed,
                   "An Excel 2.x worksheet holds at most 56 user formats; UserFormats has 57 lines that name a field"}),
    [](const testing::TestParamInfo<TLimitCase>& Info) { return std::string(Info.param.Name); });

TEST_F(ExcelExportTest, TheLastRowEndsTheRunWithAnErrorAndAValidWorksheet) {
    auto ds = MakeDataset({{"N", ftInteger, 0}}, {});
    // Five more records than the sheet has rows, numbered from 0.
    for (int i = 0; i < kExcelMaxRows + 5; ++i) ds->AppendRow({I(i)});
    // Back to the first record after appending.
    ds->First();
    Exp.Header()->Add("title");
    Exp.Footer()->Add("footer");
    Exp.SetDataset(ds.get());
    Exp.SetFileName(File);
    int fetched = 0;
    // Counts the records read by the pass that runs before the file is written.
    Exp.OnRecordFetched = [&fetched](TObject*, int) { ++fetched; };
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "An Excel 2.x worksheet holds at most 16384 rows; \"" + File +
                                   "\" was closed with the rows that fit and the rest was not exported");
    }
    const std::string bytes = ReadFileBytes(File);
    const auto cells = CellsOf(bytes);
    // Title, caption and 16382 records fill rows 0 to 16383; the pass before
    // the file reads no record more.
    EXPECT_EQ(fetched, kExcelMaxRows - 2);
    // One cell per row from row 0 to 16383.
    EXPECT_EQ(cells.size(), 16384u);
    EXPECT_EQ(cells.back().Row, 16383u);
    // Values start at 0, so the 16382nd record holds 16381.
    EXPECT_EQ(cells.back().Number, 16381.0);
    EXPECT_THAT(WidthsOf(bytes), ElementsAre(12 * 256));
    // The file is still closed with the end record, so the rows that fit form a readable sheet.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x0A\x00\x00\x00", 4));
}

// One record fewer than the row limit, plus the caption, fills the sheet exactly without an error.
TEST_F(ExcelExportTest, RecordsThatJustFillTheSheetAreNoError) {
    auto ds = MakeDataset({{"N", ftInteger, 0}}, {});
    for (int i = 0; i < kExcelMaxRows - 1; ++i) ds->AppendRow({I(i)});
    ds->First();
    const auto cells = CellsOf(Run(ds.get()));
    EXPECT_EQ(cells.back().Row, static_cast<unsigned>(kExcelMaxRows - 1));
}

// ---- text beyond ASCII --------------------------------------------------------

TEST_F(ExcelExportTest, TextBeyondAsciiIsPrecededByItsCodePage) {
    // A mix of ASCII, Western, Cyrillic and Japanese texts, one per row.
    auto ds = MakeDataset({{"T", ftString, 40}}, {{S("plain")},
                                                  {S("Zoë")},
                                                  {S("more plain")},
                                                  {S("Ñandú")},
                                                  {S("Привет")},
                                                  {S("«ok»")},
                                                  {S("café")},
                                                  {S("東京")},
                                                  {S("Ünï Ж 漢")}});
    Exp.SetColHeaders(false);
    const std::string bytes = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xls/code_pages.xls", bytes, DumpRecords));
    // The sheet's code page, Western (it holds the most of these texts), then
    // one record per change: Cyrillic, Western again for the text that Cyrillic
    // also holds, Japanese; the mixed text keeps the Japanese one, which holds
    // all but two of its letters.
    EXPECT_THAT(CodePagesOf(bytes), ElementsAre(1252, 1251, 1252, 932));
    const auto cells = CellsOf(bytes);
    ASSERT_EQ(cells.size(), 9u);
    // The letters are stored one byte each in the sheet's code page, not as UTF-8.
    EXPECT_EQ(cells[1].Text, "Zo\xEB");
    EXPECT_EQ(cells[4].Text, "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(CodePageToUtf8(cells[4].Text, 1251), "Привет");
    EXPECT_EQ(cells[5].Text, "\xABok\xBB");
    EXPECT_EQ(CodePageToUtf8(cells[7].Text, 932), "東京");
    // The two letters code page 932 cannot hold come out as ?.
    EXPECT_EQ(CodePageToUtf8(cells[8].Text, 932), "?n? Ж 漢");
    // The sheet's code page follows the beginning of file, before any text.
    const auto records = ParseRecords(bytes);
    ASSERT_GE(records.size(), 2u);
    // Record 0 is the beginning of file, so the sheet's CODEPAGE comes directly after it.
    EXPECT_EQ(records[1].Type, 0x0042u);
}

// Lossy cells are cells whose text lost characters to the code page or to the 255-character cut.
TEST_F(ExcelExportTest, TextsNoCodePageHoldsAreCountedAsLossyCells) {
    auto ds = MakeDataset({{"ID", ftInteger, 0}, {"Body", ftMemo, 0}, {"Note", ftMemo, 0}},
                          {{I(1), S("Zoë"), S("Привет")},
                           {I(2), S("Smile 😀"), V{}},
                           // The emoji lies past the 255 characters kept: cut, not replaced.
                           {I(3), S(std::string(300, 'a') + "😀"), S("Ünï Ж 漢")},
                           {I(4), S("plain"), S("東京")}});
    for (const char* name : {"ID", "Body", "Note"}) Exp.ExportedFields()->Add(name);
    Exp.Captions()->Add("Note=Note 👍");
    const auto cells = CellsOf(Run(ds.get()));
    // 3 captions plus 4 rows of 3 fields.
    ASSERT_EQ(cells.size(), 15u);
    // The emoji in the caption is written as ?.
    EXPECT_EQ(cells[2].Text, "Note ?");
    EXPECT_EQ(cells[7].Text, "Smile ?");
    // The caption, the emoji, the text cut at 255 characters and the mixed
    // text with letters of three scripts.
    EXPECT_EQ(Exp.LossyCells(), 4);
    // The caption's field comes first, as captions are written before the records.
    EXPECT_EQ(Exp.FirstLossyField(), "Note");
    EXPECT_EQ(Exp.LossyCellsReason(), SExcelReplacedCharacters);
    // The reason text points to xlsx.
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("xlsx"));

    // The lossy count is reset on each run: exporting only ID gives 0.
    Exp.Captions()->Clear();
    Exp.ExportedFields()->Clear();
    Exp.ExportedFields()->Add("ID");
    Run(ds.get());
    EXPECT_EQ(Exp.LossyCells(), 0);
}

// Texts longer than 255 bytes in their code page are cut at a character boundary.
TEST_F(ExcelExportTest, TextsAreCutToTheirBytesBetweenCharacters) {
    // 300 ASCII letters, 300 é, 200 kanji and 150 Cyrillic letters.
    std::string latin, kanji, ascii(300, 'a'), caption;
    for (int i = 0; i < 300; ++i) latin += "é";
    for (int i = 0; i < 200; ++i) kanji += "日";
    for (int i = 0; i < 150; ++i) caption += "Ж";
    auto ds = MakeDataset({{"A", ftMemo, 0}, {"B", ftMemo, 0}, {"C", ftMemo, 0}}, {{S(ascii), S(latin), S(kanji)}});
    for (const char* name : {"A", "B", "C"}) Exp.ExportedFields()->Add(name);
    Exp.Captions()->Add("A=" + caption);
    // Page header and footer are cut the same way: 300 h and 300 é both come out as 255 bytes.
    Exp.ExcelOptions()->SetPageHeader(std::string(300, 'h'));
    Exp.ExcelOptions()->SetPageFooter(latin);
    const std::string bytes = Run(ds.get());
    const auto cells = CellsOf(bytes);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(CodePageToUtf8(cells[0].Text, 1251), caption);  // 300 bytes of UTF-8, 150 in the code page: whole
    EXPECT_EQ(cells[3].Text, std::string(255, 'a'));
    // 300 é in the Western page are 300 bytes, cut to 255.
    EXPECT_EQ(cells[4].Text, std::string(255, '\xE9'));
    EXPECT_EQ(cells[5].Text.size(), 254u);  // 127 two-byte characters, not half of the 128th
    EXPECT_EQ(CodePageToUtf8(cells[5].Text, 932), kanji.substr(0, 127 * 3));
    // One leading byte, then the 255 text bytes.
    EXPECT_EQ(RecordsOfType(bytes, 0x0014).at(0).Data, "\xFF" + std::string(255, 'h'));
    EXPECT_EQ(RecordsOfType(bytes, 0x0015).at(0).Data, "\xFF" + std::string(255, '\xE9'));
    // The three texts cut are counted; the caption, whole, is not.
    EXPECT_EQ(Exp.LossyCells(), 3);
    // A is the first field with a cut text.
    EXPECT_EQ(Exp.FirstLossyField(), "A");
    EXPECT_EQ(Exp.LossyCellsReason(), SExcelCutLabel);
}

// A text counts as lossy only when its own bytes in the code page exceed 255, not its UTF-8 bytes
// or blanks that trimming removes.
TEST_F(ExcelExportTest, ATextCutAt255BytesIsCountedUnlessAHandlerGaveTheText) {
    struct TCase {
        const char* Label;
        std::string Value;
        bool Replace;  // the handler gives a short text instead
        int Lossy;
    };
    const std::vector<TCase> cases = {
        {"255 characters fit", std::string(255, 'x'), false, 0},
        {"256 do not", std::string(256, 'x'), false, 1},
        {"blanks around the text are no part of it", "  " + std::string(255, 'x') + "  ", false, 0},
        // 128 letters of two bytes each in the sheet's code page, 932: 256 bytes.
        {"128 characters, 256 bytes",
         [] {
             std::string kanji;
             for (int i = 0; i < 128; ++i) kanji += "日";
             return kanji;
         }(),
         false, 1},
        {"a handler's text", std::string(300, 'x'), true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        auto ds = MakeDataset({{"Body", ftMemo, 0}}, {{S(c.Value)}});
        // SetText replaces the exported field list, so each pass exports Body alone.
        Exp.ExportedFields()->SetText("Body");
        Exp.SetColHeaders(false);
        // The handler captures the current case by reference and is replaced on each pass.
        Exp.OnGetExportText = [&c](TObject*, TField*, std::string& Text) {
            if (c.Replace) Text = "short";
        };
        Run(ds.get());
        // LossyCells reflects only the last run.
        EXPECT_EQ(Exp.LossyCells(), c.Lossy);
        if (c.Lossy > 0) {
            EXPECT_EQ(Exp.LossyCellsReason(), SExcelCutLabel);
        }
    }
}

// A non-Western sheet page is also shown in the face name of fonts 1 and 2 for some faces.
TEST_F(ExcelExportTest, TheSheetsCodePageFollowsTheBeginningOfFileAndNamesItsFonts) {
    struct TCase {
        const char* Label;
        std::vector<std::string> Texts;
        std::string Face;
        std::vector<unsigned> CodePages;  // the CODEPAGE records in file order
        std::string Written;              // the face name of fonts 1 and 2
    };
    const std::vector<TCase> cases = {
        {"ASCII needs no code page", {"Moscow", "Kyiv"}, "Arial", {}, "Arial"},
        // Gnumeric reads an Excel 2.x text in the code page of its font's name.
        {"Cyrillic", {"Москва", "Санкт-Петербург", "Tver"}, "Arial", {1251}, "Arial CYR"},
        {"Greek", {"Αθήνα"}, "Times New Roman", {1253}, "Times New Roman Greek"},
        {"Turkish", {"İzmir"}, "courier new", {1254}, "courier new Tur"},
        {"Baltic", {"Kaunas", "Šiauliai", "Klaipėda"}, "Arial", {1257}, "Arial Baltic"},
        // Windows names no Central European Arial that Gnumeric knows; other
        // faces keep their names.
        {"Central European", {"Łódź"}, "Arial", {1250}, "Arial"},
        {"another face", {"Москва"}, "Verdana", {1251}, "Verdana"},
        // Two Cyrillic texts to one Western: the sheet is Cyrillic, and the
        // Western text is preceded by its own code page and followed by the
        // sheet's again.
        {"mostly Cyrillic", {"Москва", "Zürich", "Тверь"}, "Arial", {1251, 1252, 1251}, "Arial CYR"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        std::vector<std::vector<V>> rows;
        for (const std::string& text : c.Texts) rows.push_back({S(text)});
        auto ds = MakeDataset({{"City", ftString, 30}}, rows);
        // Both fonts the cells and captions use get the case's face.
        Exp.ExcelOptions()->DefaultFont()->SetName(c.Face);
        Exp.ExcelOptions()->RowHeaderFont()->SetName(c.Face);
        const std::string bytes = Run(ds.get());
        EXPECT_EQ(CodePagesOf(bytes), c.CodePages);
        if (!c.CodePages.empty()) {
            EXPECT_EQ(ParseRecords(bytes).at(1).Type, 0x0042u);
        }
        const auto fonts = RecordsOfType(bytes, 0x0031);
        ASSERT_EQ(fonts.size(), 3u);
        // Font 0 is written as Arial in every case.
        EXPECT_EQ(fonts[0].Data.substr(5), "Arial");
        EXPECT_EQ(fonts[1].Data.substr(5), c.Written);
        EXPECT_EQ(fonts[2].Data.substr(5), c.Written);
        const auto cells = CellsOf(bytes);
        ASSERT_EQ(cells.size(), c.Texts.size() + 1);
        for (std::size_t i = 0; i < c.Texts.size(); ++i) {
            // Without CODEPAGE records the text is read as 1252; otherwise text i uses record i,
            // clamped to the last record, so three Cyrillic texts all use 1251.
            const unsigned page = c.CodePages.empty() ? 1252 : c.CodePages[std::min(i, c.CodePages.size() - 1)];
            EXPECT_EQ(CodePageToUtf8(cells[i + 1].Text, static_cast<int>(page)), c.Texts[i]);
        }
        // Every text here fits its code page, so none is lossy.
        EXPECT_EQ(Exp.LossyCells(), 0);
    }
}

// Every record is read once before the file is created, then read again to be written.
TEST_F(ExcelExportTest, APassOverTheRecordsComesBeforeTheFileAndAStopThereLeavesAnEmptySheet) {
    auto ds = MakeDataset({{"N", ftInteger, 0}}, {{I(1)}, {I(2)}, {I(3)}});
    std::vector<std::string> events;
    Exp.OnRecordFetched = [&](TObject*, int RecNo) {
        // A "(file)" tag would show that the file already existed while records were being
        // fetched.
        events.push_back("fetched " + std::to_string(RecNo) + (std::filesystem::exists(File) ? " (file)" : ""));
    };
    Exp.OnRecordExported = [&](TObject*, int RecNo) { events.push_back("exported " + std::to_string(RecNo)); };
    Run(ds.get());
    EXPECT_THAT(events, ElementsAre("fetched 1", "fetched 2", "fetched 3", "exported 1", "exported 2", "exported 3"));

    // Without GoToFirstRecord both passes begin at the current record.
    events.clear();
    // The file is removed so the tag check still means something on the next run.
    std::filesystem::remove(File);
    ds->First();
    ds->Next();
    // With GoToFirstRecord off, both passes start at record 2, where the dataset stands.
    Exp.SetGoToFirstRecord(false);
    const auto cells = CellsOf(Run(ds.get()));
    EXPECT_THAT(events, ElementsAre("fetched 2", "fetched 3", "exported 2", "exported 3"));
    // The caption plus the two remaining records.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].Number, 2.0);

    int stops = 0, ends = 0;
    Exp.SetGoToFirstRecord(true);
    // nullptr removes the exported-record handler.
    Exp.OnRecordExported = nullptr;
    Exp.OnRecordFetched = [this](TObject*, int RecNo) {
        // Stop during the pre-pass, before any record is written.
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string bytes = Run(ds.get());
    // The file is still written, but with no cells, not even captions.
    EXPECT_TRUE(CellsOf(bytes).empty());
    // Only the width from the one-letter caption N remains.
    EXPECT_THAT(WidthsOf(bytes), ElementsAre(1 * 256));
    EXPECT_EQ(ParseRecords(bytes).back().Type, 0x000Au);
    EXPECT_EQ(stops, 1);
    // A stop in the pre-pass also fires the stop event instead of the end event.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Exp.StopRequested());
}

// A non-ASCII font name or format text also needs a CODEPAGE record, though every cell is ASCII.
TEST_F(ExcelExportTest, NonAsciiFontNameAndFormatsAreMarkedToo) {
    auto ds = MakeDataset({{"A", ftFloat, 0}}, {});
    Exp.ExcelOptions()->DefaultFont()->SetName("Über Sans");
    Exp.Formats()->SetFloatFormat("0.00 €");
    const std::string bytes = Run(ds.get());
    EXPECT_THAT(CodePagesOf(bytes), ElementsAre(1252));
    EXPECT_EQ(RecordsOfType(bytes, 0x0031).at(1).Data.substr(5),
              "\xDC"
              "ber Sans");
    // The format text is stored in the code page too, the currency sign as a single byte.
    EXPECT_EQ(FormatTexts(bytes).at(2), "0.00 \x80");
}

// ---- options, colours, properties ---------------------------------------------

TEST(ExcelColorTest, ConvertsExactlyTheEightColours) {
    // The eight listed values convert to named colours; every other value, system colours
    // included, gives eclDefault.
    const std::pair<TColor, TExcelColor> cases[] = {
        {0, eclBlack},      {255, eclRed},        {32768, eclGreen},          {16711680, eclBlue},
        {65535, eclYellow}, {16776960, eclCyan},  {16711935, eclMagenta},     {16777215, eclWhite},
        {254, eclDefault},  {clNavy, eclDefault}, {clWindowText, eclDefault}, {clBtnFace, eclDefault}};
    for (const auto& [color, excel] : cases) {
        EXPECT_EQ(ColorToExcelColor(color), excel) << color;
        if (excel != eclDefault) {
            // The named colours convert back exactly.
            EXPECT_EQ(ExcelColorToColor(excel, clNavy), color);
        }
    }
    // eclDefault converts to the fallback passed in.
    EXPECT_EQ(ExcelColorToColor(eclDefault, clNavy), clNavy);
}

// Checks the option defaults and that the caption colour and the caption font's colour follow each
// other.
TEST(ExcelOptionsTest, DefaultsAndFontColourCoupling) {
    TExcelOptions options;
    EXPECT_EQ(options.PageHeader(), "");
    EXPECT_EQ(options.PageFooter(), "Page &P of &N");
    EXPECT_EQ(options.DefaultFont()->Name(), "Arial");
    EXPECT_EQ(options.DefaultFont()->Size(), 10);
    EXPECT_TRUE(options.DefaultFont()->Style().Empty());
    EXPECT_EQ(options.RowHeaderFont()->Name(), "Arial");
    EXPECT_EQ(options.RowHeaderFont()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(options.RowHeaderFontColor(), eclDefault);

    TFont blue;
    blue.SetColor(clBlue);
    // Setting the font takes over its colour when the colour is one of the eight.
    options.SetRowHeaderFont(&blue);
    EXPECT_EQ(options.RowHeaderFontColor(), eclBlue);
    TFont system;
    system.SetColor(clWindowText);
    // A system colour gives eclDefault.
    options.SetRowHeaderFont(&system);
    EXPECT_EQ(options.RowHeaderFontColor(), eclDefault);

    options.SetRowHeaderFontColor(eclGreen);
    EXPECT_EQ(options.RowHeaderFont()->Color(), clGreen);
    // Back to eclDefault the font keeps its last colour.
    options.SetRowHeaderFontColor(eclDefault);  // the font keeps its colour
    EXPECT_EQ(options.RowHeaderFont()->Color(), clGreen);
    // Null setters change nothing, so the colour stays.
    options.SetRowHeaderFont(nullptr);
    options.SetDefaultFont(nullptr);
    EXPECT_EQ(options.RowHeaderFont()->Color(), clGreen);
}

// Assign copies texts, fonts and the colour, and the colour follows the assigned font.
TEST(ExcelOptionsTest, AssignCopiesTextsAndFontsAndTheColourFollowsTheFont) {
    TExcelOptions source;
    source.SetPageHeader("&P");
    source.SetPageFooter("");
    source.DefaultFont()->SetName("Courier New");
    source.SetRowHeaderFontColor(eclMagenta);
    TExcelOptions target;
    target.Assign(&source);
    EXPECT_EQ(target.PageHeader(), "&P");
    EXPECT_EQ(target.PageFooter(), "");
    EXPECT_EQ(target.DefaultFont()->Name(), "Courier New");
    EXPECT_EQ(target.RowHeaderFontColor(), eclMagenta);
    // A colour the font does not carry does not come along.
    TExcelOptions plain;
    // The font carries a system colour, so the colour it gives is eclDefault.
    plain.RowHeaderFont()->SetColor(clWindowText);
    plain.SetRowHeaderFontColor(eclDefault);
    target.Assign(&plain);
    // The colour comes from the font copied, so eclDefault replaces eclMagenta.
    EXPECT_EQ(target.RowHeaderFontColor(), eclDefault);
    TFont notOptions;
    // Assigning from a font leaves the values the previous Assign gave.
    target.Assign(&notOptions);
    EXPECT_EQ(target.PageHeader(), "");
}

// Published properties come in a fixed order after the component's own, starting at About.
TEST(ExcelExportPropertiesTest, PublishedInOrderWithDefaults) {
    TTbExcelExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& p : exp.Properties().Props())
        if (!names.empty() || p.Name == "About") names.push_back(p.Name);  // after the component's own
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "ExcelOptions", "ColumnsWidth", "FileName", "Dataset", "UserFormats", "Formats",
                                   "Captions", "ShowFile", "ColHeaders", "Header", "Footer"));
    EXPECT_EQ(exp.Properties().Find("ShowFile")->Default, "false");
    EXPECT_EQ(exp.Properties().Find("ColHeaders")->Default, "true");

    const TPropertyTable& options = exp.ExcelOptions()->Properties();
    std::vector<std::pair<std::string, std::string>> defaults;
    // Properties without a default are listed as "(none)".
    for (const TPropInfo& p : options.Props()) defaults.emplace_back(p.Name, p.Default.value_or("(none)"));
    EXPECT_THAT(defaults,
                ElementsAre(std::make_pair("PageHeader", ""), std::make_pair("PageFooter", "Page &P of &N"),
                            std::make_pair("DefaultFont", "(none)"), std::make_pair("RowHeaderFont", "(none)"),
                            std::make_pair("RowHeaderFontColor", "eclDefault")));
    // Set through the table, as form files and the command line do.
    TPersistent* owner = nullptr;
    // Resolves the dotted path and sets owner to the options object that holds the property.
    const TPropInfo* colour = ResolvePropertyPath(exp, "ExcelOptions.RowHeaderFontColor", owner);
    ASSERT_NE(colour, nullptr);
    colour->SetText(*owner, "eclCyan");
    // Setting the colour through the table colours the caption font: eclCyan gives clAqua.
    EXPECT_EQ(exp.ExcelOptions()->RowHeaderFont()->Color(), clAqua);
}

// The xls format is registered and creates a TTbExcelExport, and the class can also be created by
// name.
TEST(ExcelExportPropertiesTest, RegisteredAsFormatAndClass) {
    const TExportFormat* format = FindExportFormat("xls");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "xls");
    EXPECT_EQ(format->Create()->ClassName(), "TTbExcelExport");
    // The unique_ptr owns the created component and frees it at the end of the test.
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbExcelExport", nullptr));
    EXPECT_NE(dynamic_cast<TTbExcelExport*>(created.get()), nullptr);
}

TEST(ExcelExportPropertiesTest, FormFilesKeepTheOptions) {
    TDataModule form;
    form.SetName("Form");
    // Owned by form, which frees it.
    auto* exp = new TTbExcelExport(&form);
    exp->SetName("Sheet");
    exp->ExcelOptions()->SetPageFooter("");
    exp->ExcelOptions()->RowHeaderFont()->SetSize(12);
    exp->ExcelOptions()->SetRowHeaderFontColor(eclRed);
    exp->ColumnsWidth()->Add("Name=30");
    exp->SetColHeaders(false);
    const std::string text = WriteFormText(form);
    // A property at its default is not written.
    EXPECT_THAT(text, Not(HasSubstr("PageHeader")));  // at its default
    auto read = ReadFormText(text);
    auto* copy = dynamic_cast<TTbExcelExport*>(read->FindComponent("Sheet"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ExcelOptions()->PageFooter(), "");
    EXPECT_EQ(copy->ExcelOptions()->RowHeaderFont()->Size(), 12);
    EXPECT_EQ(copy->ExcelOptions()->RowHeaderFontColor(), eclRed);
    EXPECT_EQ(copy->ExcelOptions()->RowHeaderFont()->Color(), clRed);
    // The width list comes back with CRLF line ends.
    EXPECT_EQ(copy->ColumnsWidth()->Text(), "Name=30\r\n");
    EXPECT_FALSE(copy->ColHeaders());
}

// Setters copy the object passed in, and a null argument leaves the current value unchanged.
TEST(ExcelExportPropertiesTest, SettersCopyAndIgnoreNull) {
    TTbExcelExport exp;
    TStringList widths{"A=3"};
    exp.SetColumnsWidth(&widths);
    widths.Add("B=4");
    // Lines added to widths after the call do not reach the exporter.
    EXPECT_EQ(exp.ColumnsWidth()->Count(), 1);
    exp.SetColumnsWidth(nullptr);
    EXPECT_EQ(exp.ColumnsWidth()->Count(), 1);
    TExcelOptions options;
    options.SetPageHeader("head");
    exp.SetExcelOptions(&options);
    exp.SetExcelOptions(nullptr);
    EXPECT_EQ(exp.ExcelOptions()->PageHeader(), "head");
    // The exporter keeps its own options object, not the one passed in.
    EXPECT_NE(exp.ExcelOptions(), &options);
}

}  // namespace
}  // namespace tabulon
