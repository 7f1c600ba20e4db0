/*
 * Tests the XLSX exporter by running it over small in-memory datasets, then reading parts back out
 * of the written zip and checking them. The worksheet and styles parts are pulled out with
 * ZipEntry, single cells are cut out with Cell, and a cell's number format is found with
 * FormatCodeOf. The fixture rebuilds the exporter, a temporary directory and the output path for
 * each test, and Run feeds a dataset through SetDataset, SetFileName and Execute in that order.
 * Some tests call Execute again on the same exporter to check errors and stops after a good run.
 */
#include "exporters/documents/TbXLSXExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>

#include "core/TbExportFormats.h"
#include "exporters/documents/XLSXNumberCells.h"
#include "platform/FormFile.h"
#include "platform/StreamFaults.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using test::ZipEntry;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using V = TMemDataset::TValue;

// Builds and opens a dataset: field definitions are added first, then rows, and Open comes last,
// so rows always match the defined fields.
std::unique_ptr<TMemDataset> MakeDataset(const std::vector<TMemDataset::TFieldDef>& Defs,
                                         const std::vector<std::vector<V>>& Rows) {
    auto dataset = std::make_unique<TMemDataset>();
    for (const auto& def : Defs) dataset->AddFieldDef(def.Name, def.Type, def.Size);
    for (const auto& row : Rows) dataset->AppendRow(row);
    dataset->Open();
    return dataset;
}

// Short constructors for cell values in the row lists; a default-built V{} stands for a null
// field.
V I(std::int64_t Value) { return V{Value}; }
V F(double Value) { return V{Value}; }
V S(const std::string& Value) { return V{Value}; }

// The <c> element of a cell ("B2") in the worksheet's XML, or "" when the cell is empty.
std::string Cell(const std::string& Sheet, const std::string& Ref) {
    // The search text ends with the closing quote, so looking for "A1" does not match "A10". The
    // result runs up to and including the first "</c>" after the start, so the +4 keeps the
    // closing tag.
    const std::size_t start = Sheet.find("<c r=\"" + Ref + "\"");
    if (start == std::string::npos) return std::string();
    return Sheet.substr(start, Sheet.find("</c>", start) + 4 - start);
}

// The number format code of a cell's style.
std::string FormatCodeOf(const std::string& Styles, const std::string& CellXml) {
    // With no s attribute the cell uses style 0. The loop finds the (style+1)th "<xf " inside
    // cellXfs; for s="2" it stops on the third xf. Id 0 is returned as General. A built-in id with
    // no numFmt entry comes back as "#" followed by the id. Stored codes have &quot; turned back
    // into plain quotes.
    std::smatch m;
    int style = 0;
    if (std::regex_search(CellXml, m, std::regex(" s=\"(\\d+)\""))) style = std::stoi(m[1]);
    const std::string xfs = Styles.substr(Styles.find("<cellXfs"));
    std::size_t pos = 0;
    for (int i = 0; i <= style; ++i) pos = xfs.find("<xf ", pos + 1);
    const std::string xf = xfs.substr(pos, xfs.find('>', pos) - pos);
    std::regex_search(xf, m, std::regex("numFmtId=\"(\\d+)\""));
    const std::string id = m[1];
    if (id == "0") return "General";
    if (!std::regex_search(Styles, m, std::regex("numFmtId=\"" + id + "\" formatCode=\"([^\"]*)\""))) return "#" + id;
    return std::regex_replace(m[1].str(), std::regex("&quot;"), "\"");
}

// Dir is declared before File, so the temporary directory exists when File is built from it;
// reordering these members would break the path.
class XLSXExportTest : public testing::Test {
protected:
    // Runs Exp over Dataset and returns the worksheet's XML.
    std::string Run(TDataSet* Dataset) {
        // Run checks only that Execute returns true; the cell content is left to each test.
        Exp.SetDataset(Dataset);
        Exp.SetFileName(File);
        EXPECT_TRUE(Exp.Execute());
        return Sheet();
    }
    std::string Sheet() const { return ZipEntry(File, "xl/worksheets/sheet1.xml"); }
    std::string Styles() const { return ZipEntry(File, "xl/styles.xml"); }

    TempDir Dir;
    std::string File = Dir.File("out.xlsx");
    TTbXLSXExport Exp;
};

// ---- whole parts ----------------------------------------------------------------

TEST_F(XLSXExportTest, SampleTableGivesTheGoldenWorksheetAndStyles) {
    auto ds = test::MakeSampleDataset();
    // Fields are given one per line and header and footer cells are split by tabs, so
    // "Report\t1.5" fills two cells of one row.
    Exp.ExportedFields()->SetText("ID\nName\nPrice\nAmount\nBorn\nStamp\nActive\nNotes");
    Exp.Header()->Add("Report\t1.5");
    Exp.Footer()->Add("Total\t3");
    Exp.ColumnsWidth()->Add("Notes=40");
    Exp.ExcelOptions()->SetRowHeaderFontColor(eclBlue);
    // Worksheet and styles are compared whole against stored golden files, so any change in the
    // written XML shows up here.
    const std::string sheet = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("xlsx/sample/sheet1.xml", sheet));
    const std::string styles = Styles();
    EXPECT_TRUE(test::MatchesGolden("xlsx/sample/styles.xml", styles));
    // The parts every reader needs are there.
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "docProps/core.xml"})
        EXPECT_NO_THROW(ZipEntry(File, part)) << part;
}

// ---- cells ------------------------------------------------------------------------

TEST_F(XLSXExportTest, NumbersAndDatesAreNumbersInTheFormatsTranslated) {
    // One record, so every cell sits in row 2 under the caption row. Date and time values are
    // given as strings and turned into day counts by the dataset.
    auto ds = MakeDataset({{"N", ftInteger, 0},
                           {"F", ftFloat, 0},
                           {"C", ftCurrency, 0},
                           {"D", ftDate, 0},
                           {"T", ftTime, 0},
                           {"DT", ftDateTime, 0},
                           {"B", ftBoolean, 0}},
                          {{I(1234), F(0.1), F(12.5), S("2024-02-29"), S("13:45:30"), S("2001-02-03 04:05:06"), I(1)}});
    const std::string sheet = Run(ds.get());
    const std::string styles = Styles();
    // Expected values follow worksheet day counting: 2024-02-29 is day 45351, and 13:45:30 is
    // 49530 of the day's 86400 seconds, which is 0.5732638888888889.
    struct {
        const char* Ref;
        const char* Value;
        const char* Code;
    } const cases[] = {{"A2", "<v>1234</v>", "#,##0"},
                       {"B2", "<v>0.1</v>", "#,##0.00"},
                       {"C2", "<v>12.5</v>", "00.00$"},
                       {"D2", "<v>45351</v>", "m/d/yyyy"},
                       {"E2", "<v>0.5732638888888889</v>", "h:mm AM/PM"},
                       {"F2", "<v>36925.17020833334</v>", "m/d/yyyy h:mm AM/PM"},
                       {"G2", "t=\"b\"><v>1</v>", "General"}};
    for (const auto& c : cases) {
        const std::string cell = Cell(sheet, c.Ref);
        EXPECT_THAT(cell, HasSubstr(c.Value)) << c.Ref;
        EXPECT_EQ(FormatCodeOf(styles, cell), c.Code) << c.Ref;
    }
}

TEST_F(XLSXExportTest, ValuesAWorksheetCannotHoldAsNumbersAreTextsWithEveryDigit) {
    // 2^53 is the last integer from which every smaller one fits exactly in a double, so 2^53
    // itself is written as a number and 2^53+1 must become text to keep its digits.
    const std::int64_t big = (std::int64_t{1} << 53) + 1;
    auto ds = MakeDataset({{"N", ftInteger, 0}, {"F", ftFloat, 0}, {"D", ftDate, 0}},
                          {{I(std::int64_t{1} << 53), F(-INFINITY), S("1899-12-30")},
                           {I(big), F(NAN), S("1900-01-01")},
                           {I(INT64_MIN), F(-2.5e-300), S("1900-03-01")}});
    // With no caption row, record n lands in worksheet row n.
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A1"), HasSubstr("<v>9007199254740992</v>"));
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<t>9007199254740993</t>"));
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr("<t>-9223372036854775808</t>"));
    EXPECT_THAT(Cell(sheet, "B1"), HasSubstr("<t>-INF</t>"));
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>NAN</t>"));
    EXPECT_THAT(Cell(sheet, "B3"), HasSubstr("<v>-2.5E-300</v>"));
    // Days before 1900 are no worksheet dates; before March 1900 a worksheet counts one day more.
    EXPECT_THAT(Cell(sheet, "C1"), HasSubstr("<t>12/30/1899</t>"));
    EXPECT_THAT(Cell(sheet, "C2"), HasSubstr("<v>1</v>"));
    EXPECT_THAT(Cell(sheet, "C3"), HasSubstr("<v>61</v>"));
    // Row 1 is read first. A1 holds the exact 2^53, so the first lossy cell is the -INF in field
    // F.
    EXPECT_EQ(Exp.LossyCells(), 3);
    EXPECT_EQ(Exp.FirstLossyField(), "F");
}

TEST_F(XLSXExportTest, NullsAreEmptyCellsAndTextsKeepEveryCharacter) {
    // Markup characters must come out as entities, while multi-byte UTF-8 text must pass through
    // byte for byte.
    auto ds = MakeDataset({{"S", ftString, 40}, {"N", ftInteger, 0}}, {{S("\xC3\x9Cn\xC3\xAF Ж 漢 😀 <&> \"q\""), V{}},
                                                                       {V{}, I(1)},
                                                                       {S("_x0041_ and a\x01"
                                                                          "b and tab\t"),
                                                                        I(2)},
                                                                       {S(std::string("nul\0end", 7)), I(3)}});
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A1"), HasSubstr("<t>\xC3\x9Cn\xC3\xAF Ж 漢 😀 &lt;&amp;&gt; \"q\"</t>"));
    EXPECT_EQ(Cell(sheet, "B1"), "");
    EXPECT_EQ(Cell(sheet, "A2"), "");
    // Text that reads as an escape is escaped itself; characters XML cannot carry are escapes.
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr(">_x005F_x0041_ and a_x0001_b and tab\t</t>"));
    // A std::string with an explicit length of 7 keeps the embedded NUL; a plain literal would end
    // the string at it.
    EXPECT_THAT(Cell(sheet, "A4"), HasSubstr(">nul_x0000_end</t>"));
    // Escaped characters are not counted as lossy, because they read back to the same text.
    EXPECT_EQ(Exp.LossyCells(), 0);
}

TEST_F(XLSXExportTest, InvalidUtf8AndOverlongTextsAreNoted) {
    // Row 1 holds bytes that are not valid UTF-8. Row 2 is five characters longer than the
    // worksheet's text limit.
    auto ds = MakeDataset({{"S", ftMemo, 0}}, {{S("ok \xFF\xFE end")}, {S(std::string(kXLSXMaxText + 5, 'x'))}});
    Exp.ExportedFields()->Add("S");
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    // Each invalid byte is expected to come out as one replacement character, and the long text is
    // cut to exactly kXLSXMaxText characters. Both cells count as lossy.
    EXPECT_THAT(Cell(sheet, "A1"), HasSubstr("<t>ok \xEF\xBF\xBD\xEF\xBF\xBD end</t>"));
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<t>" + std::string(kXLSXMaxText, 'x') + "</t>"));
    EXPECT_EQ(Exp.LossyCells(), 2);
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("U+FFFD"));
}

TEST_F(XLSXExportTest, UserFormatsDecideAndAPictureWithoutCounterpartWritesTheDisplayText) {
    auto ds = MakeDataset({{"Price", ftFloat, 0}, {"Qty", ftInteger, 0}, {"Day", ftDate, 0}, {"Ok", ftBoolean, 0}},
                          {{F(2.5), I(3), S("2024-05-06"), I(1)}});
    // The leading space and lowercase name still select Price, and the single quotes of the
    // picture come back as double quotes in the format code.
    Exp.UserFormats()->Add(" price = 0.000 'EUR'");
    Exp.UserFormats()->Add("Price=0.0");  // only the first line counts
    Exp.UserFormats()->Add("Qty=#.##");   // a worksheet would write "3."
    Exp.UserFormats()->Add("Day=c");      // leaves out a midnight time
    Exp.Formats()->SetBooleanTrue("Yes");
    const std::string sheet = Run(ds.get());
    const std::string styles = Styles();
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<v>2.5</v>"));
    // The user format changes only the style; the cell stays a number.
    EXPECT_EQ(FormatCodeOf(styles, Cell(sheet, "A2")), "0.000 \"EUR\"");
    // The picture has no worksheet counterpart here, so the display text "3" is written as text.
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>3</t>"));
    EXPECT_THAT(Cell(sheet, "C2"), HasSubstr("<t>5/6/2024</t>"));
    EXPECT_THAT(Cell(sheet, "D2"), HasSubstr("<t>Yes</t>"));
}

TEST_F(XLSXExportTest, AHandlersTextIsReadBackInTheFieldsKind) {
    auto ds = MakeDataset({{"N", ftInteger, 0}, {"S", ftString, 5}}, {{I(1), S("a")}, {I(2), S("b")}});
    // Text changed by the handler is parsed again as the field's kind: "20" becomes a number cell
    // for the integer N, and "b!" stays text.
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "N" && Text == "2") Text = "20";
        if (Field->FieldName() == "S") Text += "!";
    };
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<v>20</v>"));
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>b!</t>"));

    // "many" cannot be read as an integer, so the first N cell raises EConvertError naming the
    // field.
    Exp.OnGetExportText = [](TObject*, TField*, std::string& Text) { Text = "many"; };
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("Field 'N'"));
    }
    // The rows before the error are in a workbook every reader opens.
    EXPECT_NO_THROW(Sheet());
}

TEST_F(XLSXExportTest, OptionsGoToFontsColumnsAndPrintHeaderAndFooter) {
    auto ds = MakeDataset({{"Name", ftString, 30}, {"Born", ftDate, 0}, {"LongCaptionOfAField", ftInteger, 0}},
                          {{S("x"), S("2024-01-02"), I(1)}});
    Exp.ExcelOptions()->DefaultFont()->SetName("Liberation Serif");
    Exp.ExcelOptions()->SetPageHeader("&LLeft&RRight");
    // Width names are trimmed and matched case-insensitively, so " born = 20 " sets column B.
    Exp.ColumnsWidth()->Add(" born = 20 ");
    Exp.ColumnsWidth()->Add("Name=x");  // not a number: the size stays
    std::vector<std::string> calls;
    // The caption row calls the handler once per field with ColHeader true, then the one record
    // calls it again with ColHeader false, giving the order checked below.
    Exp.OnGetExcelCellParams = [&](TObject*, TField* Field, bool ColHeader, TCellBorders Borders) {
        EXPECT_TRUE(Borders.Empty());
        calls.push_back(Field->FieldName() + (ColHeader ? "+" : "-"));
    };
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(sheet, HasSubstr("<oddHeader>&amp;LLeft&amp;RRight</oddHeader>"));
    // No page footer was set, so this one comes from the options' default.
    EXPECT_THAT(sheet, HasSubstr("<oddFooter>&amp;CPage &amp;P of &amp;N</oddFooter>"));
    // Widths add 0.7109375 to a character count. Name uses its size 30 because "x" is not a
    // number, Born uses 20, and the integer with size 0 uses its 19-letter caption.
    EXPECT_THAT(sheet, HasSubstr("<col min=\"1\" max=\"1\" width=\"30.7109375\""));
    EXPECT_THAT(sheet, HasSubstr("<col min=\"2\" max=\"2\" width=\"20.7109375\""));
    EXPECT_THAT(sheet, HasSubstr("<col min=\"3\" max=\"3\" width=\"19.7109375\""));
    EXPECT_THAT(Styles(), HasSubstr("<name val=\"Liberation Serif\"/>"));
    EXPECT_THAT(calls, ElementsAre("Name+", "Born+", "LongCaptionOfAField+", "Name-", "Born-", "LongCaptionOfAField-"));
}

// ---- every digit ---------------------------------------------------------------

// The double the text of a number cell reads back as.
double CellNumber(const std::string& CellXml) {
    // The text between <v> and </v> must parse completely as a double, or the check fails and NAN
    // is returned.
    const std::size_t start = CellXml.find("<v>") + 3;
    const std::string text = CellXml.substr(start, CellXml.find("</v>") - start);
    double value = NAN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << CellXml;
    return value;
}

// Bits are compared rather than values, so -0.0 differs from 0.0 and an off-by-one last digit is
// caught.
bool SameBits(double A, double B) { return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B); }

// The day counts of a date-time column, in record order.
std::vector<double> DayCounts(TDataSet* Dataset, const std::string& Field) {
    // The cursor is moved back to the first record afterwards, so the export that follows starts
    // from the top.
    std::vector<double> days;
    for (Dataset->First(); !Dataset->Eof(); Dataset->Next()) days.push_back(Dataset->FieldByName(Field)->AsDateTime());
    Dataset->First();
    return days;
}

TEST_F(XLSXExportTest, NumberAndDateCellsKeepEveryDigitBesideTextsAndBlanks) {
    // Doubles whose 16 significant digits read back as others (or as an
    // integer zero), and some that 16 digits keep.
    const double values[] = {0.30000000000000004,
                             123456789.12345679,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             -0.0,
                             2.2250738585072014e-308,
                             123456789012345680.0,  // integers past 2^53 as doubles
                             18014398509481988.0,
                             5e-324,
                             0.0,
                             0.1,
                             1e22,
                             9007199254740992.0};
    std::vector<std::vector<V>> rows;
    int second = 0;
    // Braced lists are evaluated left to right, so row 0 gets DT 04:05:00 and T 04:05:01, and each
    // row's time is one second past its date-time.
    for (const double value : values)
        rows.push_back({F(value), S("text " + std::to_string(rows.size())), V{},
                        S(Format("2001-02-03 04:05:%02d", second++)), S(Format("04:05:%02d", second))});
    auto ds = MakeDataset(
        {{"N", ftFloat, 0}, {"S", ftString, 20}, {"Blank", ftFloat, 0}, {"DT", ftDateTime, 0}, {"T", ftTime, 0}}, rows);
    const std::vector<double> stamps = DayCounts(ds.get(), "DT");
    const std::vector<double> times = DayCounts(ds.get(), "T");
    // These asserts make sure the date and time columns include values that a 16-digit text would
    // not read back exactly; otherwise the loop would test nothing.
    ASSERT_TRUE(std::any_of(stamps.begin(), stamps.end(), NeedsShortestText)) << "no date-time needs 17 digits";
    ASSERT_TRUE(std::any_of(times.begin(), times.end(), NeedsShortestText)) << "no time needs 17 digits";
    // The header fills row 1 and the captions fill row 2, so values[i] lands in row i+3.
    Exp.Header()->Add("Total\t0.30000000000000004\t-0");
    const std::string sheet = Run(ds.get());
    EXPECT_TRUE(SameBits(CellNumber(Cell(sheet, "B1")), 0.30000000000000004));
    EXPECT_TRUE(SameBits(CellNumber(Cell(sheet, "C1")), -0.0));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string row = std::to_string(i + 3);
        SCOPED_TRACE("row " + row);
        EXPECT_TRUE(SameBits(CellNumber(Cell(sheet, "A" + row)), values[i])) << Cell(sheet, "A" + row);
        EXPECT_THAT(Cell(sheet, "B" + row), HasSubstr("<t>text " + std::to_string(i) + "</t>"));
        EXPECT_EQ(Cell(sheet, "C" + row), "");
        EXPECT_TRUE(SameBits(CellNumber(Cell(sheet, "D" + row)), stamps[i])) << Cell(sheet, "D" + row);
        EXPECT_TRUE(SameBits(CellNumber(Cell(sheet, "E" + row)), times[i])) << Cell(sheet, "E" + row);
    }
    // A negative zero keeps its point, so that no reader takes it for the integer 0.
    EXPECT_THAT(Cell(sheet, "A7"), HasSubstr("<v>-0.0</v>"));
    // Cells 16 digits keep stay as libxlsxwriter wrote them.
    EXPECT_THAT(Cell(sheet, "A13"), HasSubstr("<v>0.1</v>"));
    // values[8], the smallest subnormal double, is written in its full 16-digit form.
    EXPECT_THAT(Cell(sheet, "A11"), HasSubstr("<v>4.940656458412465E-324</v>"));
    EXPECT_EQ(Exp.LossyCells(), 0);
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/styles.xml", "docProps/app.xml"})
        EXPECT_NO_THROW(ZipEntry(File, part)) << part;
}

TEST_F(XLSXExportTest, TheWorkbookIsRewrittenOnlyForNumbersThatNeedIt) {
    namespace fs = std::filesystem;
    // Numbers 16 digits keep, dates, a date-time that needs no more: libxlsxwriter's texts.
    auto plain = MakeDataset({{"N", ftFloat, 0}, {"I", ftInteger, 0}, {"DT", ftDateTime, 0}},
                             {{F(0.1), I(7), S("2001-02-03 04:05:06")}, {F(1e22), I(-3), S("2024-02-29")}});
    // The path already holds bytes, so this run must replace an existing file.
    WriteFileBytes(File, "an older file");
    const std::string plainSheet = Run(plain.get());
    EXPECT_THAT(Cell(plainSheet, "A2"), HasSubstr("<v>0.1</v>"));
    EXPECT_THAT(Cell(plainSheet, "A3"), HasSubstr("<v>1E+22</v>"));

    // A number that needs 17 digits: a new file, renamed over the old one
    // through a symbolic link, with the old one's permissions.
    const std::string real = Dir.File("real.xlsx");
    WriteFileBytes(real, "an older file");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, Dir.File("link.xlsx"));
    File = Dir.File("link.xlsx");
    auto digits = MakeDataset({{"N", ftFloat, 0}}, {{F(0.1)}, {F(0.30000000000000004)}});
    const std::string sheet = Run(digits.get());
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr("<v>0.30000000000000004</v>"));
    // The link must still be a link, the real file must keep its mode, and no temporary file may
    // be left beside them.
    EXPECT_TRUE(fs::is_symlink(File));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("link.xlsx", "out.xlsx", "real.xlsx"));
}

TEST_F(XLSXExportTest, AStoppedOrFailedRunKeepsEveryDigitOfItsRows) {
    auto ds = MakeDataset({{"N", ftFloat, 0}}, {{F(0.30000000000000004)}, {F(123456789.12345679)}, {F(0.7)}});
    // The run is stopped after the second record, so rows 2 and 3 are written and row 4 is not.
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<v>0.30000000000000004</v>"));
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr("<v>123456789.12345679</v>"));
    EXPECT_EQ(Cell(sheet, "A4"), "");

    Exp.OnRecordExported = nullptr;
    // Only the third record's text is made unreadable, so the error comes after two rows were
    // written.
    Exp.OnGetExportText = [](TObject*, TField*, std::string& Text) {
        if (Text == "0.7") Text = "many";
    };
    EXPECT_THROW(Exp.Execute(), EConvertError);
    sheet = Sheet();
    // The workbook left by the failed run still keeps full digits in the rows written before the
    // error.
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr("<v>123456789.12345679</v>"));
    EXPECT_EQ(Cell(sheet, "A4"), "");
}

TEST_F(XLSXExportTest, ARewriteThatCannotBeWrittenEndsTheRunWithTheErrorAndLeavesNoTemporaryFile) {
    auto ds = MakeDataset({{"N", ftFloat, 0}}, {{F(0.30000000000000004)}});
    Exp.SetDataset(ds.get());
    Exp.SetFileName(File);
    // Fault injection is switched off for a clean run, and FileStreamCalls then gives the number
    // of stream calls to fail one by one.
    FailFileStreamsAt(0);
    ASSERT_TRUE(Exp.Execute());
    const long long calls = FileStreamCalls();
    for (long long n = 2; n <= calls; ++n) {  // the first call creates the file
        SCOPED_TRACE("failing from call " + std::to_string(n) + " of " + std::to_string(calls));
        // Every stream call from n on fails, covering each step of writing and replacing the
        // workbook.
        FailFileStreamsAt(n);
        try {
            Exp.Execute();
            ADD_FAILURE() << "no error";
        } catch (const EWriteError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr("Cannot write the workbook \"" + File + "\""));
            // The injected failure is expected to show up as the no-space error text inside the
            // exporter's message.
            EXPECT_THAT(std::string(e.what()), HasSubstr("No space left on device"));
        }
        FailFileStreamsAt(0);
        // The workbook of the run before stays, and nothing beside it.
        EXPECT_THAT(Cell(Sheet(), "A2"), HasSubstr("<v>0.30000000000000004</v>"));
        // One entry means only the earlier workbook is there, with no temporary file left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1);
    }
}

// ---- stopping, limits and errors -------------------------------------------------

TEST_F(XLSXExportTest, StopAfterTheSecondRecordLeavesAValidWorkbookWithoutFooter) {
    // The footer is set so its absence after the stop can be checked.
    auto ds = MakeDataset({{"N", ftInteger, 0}}, {{I(1)}, {I(2)}, {I(3)}, {I(4)}});
    Exp.Footer()->Add("footer");
    int stops = 0, ends = 0;
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string sheet = Run(ds.get());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, 0);
    // The stop flag is cleared by the end of the run, so a later Execute is not stopped at once.
    EXPECT_FALSE(Exp.StopRequested());
    // A1:A3 is the caption row plus the two records written before the stop.
    EXPECT_THAT(sheet, HasSubstr("<dimension ref=\"A1:A3\"/>"));
    EXPECT_THAT(sheet, Not(HasSubstr("<t>footer</t>")));
}

// ---- frozen caption row and autofilter --------------------------------------------

struct TViewCase {
    const char* Name;
    bool Freeze, Filter, Captions;
    // 0 never matches a record number, so the run goes to the end.
    int StopAt;              // the record after which the run is stopped, 0 for none
    const char* Pane;        // the pane element, "" for none
    const char* AutoFilter;  // the autoFilter element, "" for none
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TViewCase& Case, std::ostream* Out) { *Out << Case.Name; }

class XLSXViewTest : public XLSXExportTest, public testing::WithParamInterface<TViewCase> {};

// One header line, the caption row, three records and a footer line.
TEST_P(XLSXViewTest, CaptionRowFrozenAndFilteredOverTheRecordsWritten) {
    // Layout: title in row 1, captions in row 2, records in rows 3 to 5, footer in row 6.
    const TViewCase& c = GetParam();
    auto ds = MakeDataset({{"Name", ftString, 10}, {"N", ftInteger, 0}, {"X", ftFloat, 0}},
                          {{S("a"), I(1), F(1.5)}, {S("b"), I(2), F(2.5)}, {S("c"), I(3), F(3.5)}});
    Exp.Header()->Add("title");
    Exp.Footer()->Add("footer");
    Exp.SetFreezeCaptionRow(c.Freeze);
    Exp.SetAutoFilter(c.Filter);
    Exp.SetColHeaders(c.Captions);
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        if (RecNo == c.StopAt) Exp.Stop();
    };
    const std::string sheet = Run(ds.get());
    const std::string workbook = ZipEntry(File, "xl/workbook.xml");
    if (*c.Pane)
        EXPECT_THAT(sheet, HasSubstr(c.Pane));
    else
        EXPECT_THAT(sheet, Not(HasSubstr("<pane")));
    if (*c.AutoFilter) {
        EXPECT_THAT(sheet, HasSubstr(c.AutoFilter));
        // The defined name in the workbook part is checked along with the sheet's autoFilter
        // element.
        EXPECT_THAT(workbook, HasSubstr("_xlnm._FilterDatabase"));
    } else {
        EXPECT_THAT(sheet, Not(HasSubstr("<autoFilter")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, XLSXViewTest,
    testing::Values(TViewCase{"Neither", false, false, true, 0, "", ""},
                    TViewCase{"Frozen", true, false, true, 0,
                              "<pane ySplit=\"2\" topLeftCell=\"A3\" activePane=\"bottomLeft\" state=\"frozen\"/>", ""},
                    TViewCase{"Filtered", false, true, true, 0, "", "<autoFilter ref=\"A2:C5\"/>"},
                    TViewCase{"Both", true, true, true, 0, "ySplit=\"2\"", "<autoFilter ref=\"A2:C5\"/>"},
                    TViewCase{"StoppedAfterTheSecondRecord", true, true, true, 2, "ySplit=\"2\"",
                              "<autoFilter ref=\"A2:C4\"/>"},
                    // Without a caption row there is nothing to freeze or filter.
                    TViewCase{"NoCaptionRow", true, true, false, 0, "", ""}),
    [](const testing::TestParamInfo<TViewCase>& Info) { return std::string(Info.param.Name); });

TEST_F(XLSXExportTest, MoreColumnsThanAWorksheetHasAreRefusedBeforeTheFileIsCreated) {
    std::vector<TMemDataset::TFieldDef> defs;
    // The bound is inclusive, so this makes one field more than kXLSXMaxColumns, which the message
    // shows is 16384.
    for (int i = 0; i <= kXLSXMaxColumns; ++i) defs.push_back({Format("F%d", i), ftInteger, 0});
    auto ds = MakeDataset(defs, {});
    Exp.SetDataset(ds.get());
    Exp.SetFileName(File);
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("at most 16384 columns; 16385 fields"));
    }
    // The column check must come before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(XLSXExportTest, AFileThatCannotBeCreatedOrWrittenIsAnError) {
    auto ds = MakeDataset({{"A", ftString, 5}}, {{S("x")}});
    bool ended = false;
    Exp.OnEndExport = [&ended](TObject*) { ended = true; };
    Exp.SetDataset(ds.get());
    // A missing directory makes creating the file fail.
    Exp.SetFileName(Dir.File("missing/out.xlsx"));
    EXPECT_THROW(Exp.Execute(), EFCreateError);
    // Writes to /dev/full fail with no space left, so the error comes while writing and not while
    // creating.
    if (std::filesystem::exists("/dev/full")) {
        Exp.SetFileName("/dev/full");
        EXPECT_THROW(Exp.Execute(), EWriteError);
    }
    // Neither failing run may report a normal end.
    EXPECT_FALSE(ended);
}

// ---- properties ----------------------------------------------------------------------

TEST(XLSXExportPropertiesTest, PublishedInOrderAndRegisteredAsFormatAndClass) {
    TTbXLSXExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& info : exp.Properties().Props())
        if (!names.empty() || info.Name == "About") names.push_back(info.Name);  // after the component's own
    EXPECT_THAT(names,
                ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                            "ExcelOptions", "ColumnsWidth", "FreezeCaptionRow", "AutoFilter", "FileName", "Dataset",
                            "UserFormats", "Formats", "Captions", "ShowFile", "ColHeaders", "Header", "Footer"));
    // The format registry and the class-name registry must both produce this exporter.
    const TExportFormat* format = FindExportFormat("xlsx");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "xlsx");
    EXPECT_EQ(format->Create()->ClassName(), "TTbXLSXExport");
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbXLSXExport", nullptr));
    EXPECT_NE(dynamic_cast<TTbXLSXExport*>(created.get()), nullptr);
}

TEST(XLSXExportPropertiesTest, FormFilesKeepTheOptions) {
    TDataModule form;
    form.SetName("Form");
    auto* exp = new TTbXLSXExport(&form);
    exp->SetName("Book");
    // An empty footer must come back empty, not as the default footer seen in the options test.
    exp->ExcelOptions()->SetPageFooter("");
    exp->ExcelOptions()->SetRowHeaderFontColor(eclRed);
    exp->ColumnsWidth()->Add("Name=30");
    exp->SetFreezeCaptionRow(true);
    exp->SetAutoFilter(true);
    auto read = ReadFormText(WriteFormText(form));
    auto* copy = dynamic_cast<TTbXLSXExport*>(read->FindComponent("Book"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ExcelOptions()->PageFooter(), "");
    EXPECT_EQ(copy->ExcelOptions()->RowHeaderFontColor(), eclRed);
    // The list comes back with a CRLF after each line.
    EXPECT_EQ(copy->ColumnsWidth()->Text(), "Name=30\r\n");
    EXPECT_TRUE(copy->FreezeCaptionRow());
    EXPECT_TRUE(copy->AutoFilter());
}

}  // namespace
}  // namespace tabulon
