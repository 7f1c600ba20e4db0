#include "exporters/documents/TbXLSXExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "core/TbExportFormats.h"
#include "platform/FormFile.h"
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

std::unique_ptr<TMemDataset> MakeDataset(const std::vector<TMemDataset::TFieldDef>& Defs,
                                         const std::vector<std::vector<V>>& Rows) {
    auto dataset = std::make_unique<TMemDataset>();
    for (const auto& def : Defs) dataset->AddFieldDef(def.Name, def.Type, def.Size);
    for (const auto& row : Rows) dataset->AppendRow(row);
    dataset->Open();
    return dataset;
}

V I(std::int64_t Value) { return V{Value}; }
V F(double Value) { return V{Value}; }
V S(const std::string& Value) { return V{Value}; }

// The <c> element of a cell ("B2") in the worksheet's XML, or "" when the cell is empty.
std::string Cell(const std::string& Sheet, const std::string& Ref) {
    const std::size_t start = Sheet.find("<c r=\"" + Ref + "\"");
    if (start == std::string::npos) return std::string();
    return Sheet.substr(start, Sheet.find("</c>", start) + 4 - start);
}

// The number format code of a cell's style.
std::string FormatCodeOf(const std::string& Styles, const std::string& CellXml) {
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

class XLSXExportTest : public testing::Test {
protected:
    // Runs Exp over Dataset and returns the worksheet's XML.
    std::string Run(TDataSet* Dataset) {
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
    Exp.ExportedFields()->SetText("ID\nName\nPrice\nAmount\nBorn\nStamp\nActive\nNotes");
    Exp.Header()->Add("Report\t1.5");
    Exp.Footer()->Add("Total\t3");
    Exp.ColumnsWidth()->Add("Notes=40");
    Exp.ExcelOptions()->SetRowHeaderFontColor(eclBlue);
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
    const std::int64_t big = (std::int64_t{1} << 53) + 1;
    auto ds = MakeDataset({{"N", ftInteger, 0}, {"F", ftFloat, 0}, {"D", ftDate, 0}},
                          {{I(std::int64_t{1} << 53), F(1.7976931348623157e308), S("1899-12-30")},
                           {I(big), F(NAN), S("1900-01-01")},
                           {I(INT64_MIN), F(-2.5e-300), S("1900-03-01")}});
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A1"), HasSubstr("<v>9007199254740992</v>"));
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<t>9007199254740993</t>"));
    EXPECT_THAT(Cell(sheet, "A3"), HasSubstr("<t>-9223372036854775808</t>"));
    EXPECT_THAT(Cell(sheet, "B1"), HasSubstr("<t>1.7976931348623157e+308</t>"));
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>NAN</t>"));
    EXPECT_THAT(Cell(sheet, "B3"), HasSubstr("<v>-2.5E-300</v>"));
    // Days before 1900 are no worksheet dates; before March 1900 a worksheet counts one day more.
    EXPECT_THAT(Cell(sheet, "C1"), HasSubstr("<t>12/30/1899</t>"));
    EXPECT_THAT(Cell(sheet, "C2"), HasSubstr("<v>1</v>"));
    EXPECT_THAT(Cell(sheet, "C3"), HasSubstr("<v>61</v>"));
    EXPECT_EQ(Exp.LossyCells(), 3);
    EXPECT_EQ(Exp.FirstLossyField(), "F");
}

TEST_F(XLSXExportTest, NullsAreEmptyCellsAndTextsKeepEveryCharacter) {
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
    EXPECT_THAT(Cell(sheet, "A4"), HasSubstr(">nul_x0000_end</t>"));
    EXPECT_EQ(Exp.LossyCells(), 0);
}

TEST_F(XLSXExportTest, InvalidUtf8AndOverlongTextsAreNoted) {
    auto ds = MakeDataset({{"S", ftMemo, 0}}, {{S("ok \xFF\xFE end")}, {S(std::string(kXLSXMaxText + 5, 'x'))}});
    Exp.ExportedFields()->Add("S");
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A1"), HasSubstr("<t>ok \xEF\xBF\xBD\xEF\xBF\xBD end</t>"));
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<t>" + std::string(kXLSXMaxText, 'x') + "</t>"));
    EXPECT_EQ(Exp.LossyCells(), 2);
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("U+FFFD"));
}

TEST_F(XLSXExportTest, UserFormatsDecideAndAPictureWithoutCounterpartWritesTheDisplayText) {
    auto ds = MakeDataset({{"Price", ftFloat, 0}, {"Qty", ftInteger, 0}, {"Day", ftDate, 0}, {"Ok", ftBoolean, 0}},
                          {{F(2.5), I(3), S("2024-05-06"), I(1)}});
    Exp.UserFormats()->Add(" price = 0.000 'EUR'");
    Exp.UserFormats()->Add("Price=0.0");  // only the first line counts
    Exp.UserFormats()->Add("Qty=#.##");   // a worksheet would write "3."
    Exp.UserFormats()->Add("Day=c");      // leaves out a midnight time
    Exp.Formats()->SetBooleanTrue("Yes");
    const std::string sheet = Run(ds.get());
    const std::string styles = Styles();
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<v>2.5</v>"));
    EXPECT_EQ(FormatCodeOf(styles, Cell(sheet, "A2")), "0.000 \"EUR\"");
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>3</t>"));
    EXPECT_THAT(Cell(sheet, "C2"), HasSubstr("<t>5/6/2024</t>"));
    EXPECT_THAT(Cell(sheet, "D2"), HasSubstr("<t>Yes</t>"));
}

TEST_F(XLSXExportTest, AHandlersTextIsReadBackInTheFieldsKind) {
    auto ds = MakeDataset({{"N", ftInteger, 0}, {"S", ftString, 5}}, {{I(1), S("a")}, {I(2), S("b")}});
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "N" && Text == "2") Text = "20";
        if (Field->FieldName() == "S") Text += "!";
    };
    Exp.SetColHeaders(false);
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(Cell(sheet, "A2"), HasSubstr("<v>20</v>"));
    EXPECT_THAT(Cell(sheet, "B2"), HasSubstr("<t>b!</t>"));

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
    Exp.ColumnsWidth()->Add(" born = 20 ");
    Exp.ColumnsWidth()->Add("Name=x");  // not a number: the size stays
    std::vector<std::string> calls;
    Exp.OnGetExcelCellParams = [&](TObject*, TField* Field, bool ColHeader, TCellBorders Borders) {
        EXPECT_TRUE(Borders.Empty());
        calls.push_back(Field->FieldName() + (ColHeader ? "+" : "-"));
    };
    const std::string sheet = Run(ds.get());
    EXPECT_THAT(sheet, HasSubstr("<oddHeader>&amp;LLeft&amp;RRight</oddHeader>"));
    EXPECT_THAT(sheet, HasSubstr("<oddFooter>&amp;CPage &amp;P of &amp;N</oddFooter>"));
    EXPECT_THAT(sheet, HasSubstr("<col min=\"1\" max=\"1\" width=\"30.7109375\""));
    EXPECT_THAT(sheet, HasSubstr("<col min=\"2\" max=\"2\" width=\"20.7109375\""));
    EXPECT_THAT(sheet, HasSubstr("<col min=\"3\" max=\"3\" width=\"19.7109375\""));
    EXPECT_THAT(Styles(), HasSubstr("<name val=\"Liberation Serif\"/>"));
    EXPECT_THAT(calls, ElementsAre("Name+", "Born+", "LongCaptionOfAField+", "Name-", "Born-", "LongCaptionOfAField-"));
}

// ---- stopping, limits and errors -------------------------------------------------

TEST_F(XLSXExportTest, StopAfterTheSecondRecordLeavesAValidWorkbookWithoutFooter) {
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
    EXPECT_FALSE(Exp.StopRequested());
    EXPECT_THAT(sheet, HasSubstr("<dimension ref=\"A1:A3\"/>"));
    EXPECT_THAT(sheet, Not(HasSubstr("<t>footer</t>")));
}

TEST_F(XLSXExportTest, MoreColumnsThanAWorksheetHasAreRefusedBeforeTheFileIsCreated) {
    std::vector<TMemDataset::TFieldDef> defs;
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
    EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(XLSXExportTest, AFileThatCannotBeCreatedOrWrittenIsAnError) {
    auto ds = MakeDataset({{"A", ftString, 5}}, {{S("x")}});
    bool ended = false;
    Exp.OnEndExport = [&ended](TObject*) { ended = true; };
    Exp.SetDataset(ds.get());
    Exp.SetFileName(Dir.File("missing/out.xlsx"));
    EXPECT_THROW(Exp.Execute(), EFCreateError);
    if (std::filesystem::exists("/dev/full")) {
        Exp.SetFileName("/dev/full");
        EXPECT_THROW(Exp.Execute(), EWriteError);
    }
    EXPECT_FALSE(ended);
}

// ---- properties ----------------------------------------------------------------------

TEST(XLSXExportPropertiesTest, PublishedInOrderAndRegisteredAsFormatAndClass) {
    TTbXLSXExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& info : exp.Properties().Props())
        if (!names.empty() || info.Name == "About") names.push_back(info.Name);  // after the component's own
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "ExcelOptions", "ColumnsWidth", "FileName", "Dataset", "UserFormats", "Formats",
                                   "Captions", "ShowFile", "ColHeaders", "Header", "Footer"));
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
    exp->ExcelOptions()->SetPageFooter("");
    exp->ExcelOptions()->SetRowHeaderFontColor(eclRed);
    exp->ColumnsWidth()->Add("Name=30");
    auto read = ReadFormText(WriteFormText(form));
    auto* copy = dynamic_cast<TTbXLSXExport*>(read->FindComponent("Book"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ExcelOptions()->PageFooter(), "");
    EXPECT_EQ(copy->ExcelOptions()->RowHeaderFontColor(), eclRed);
    EXPECT_EQ(copy->ColumnsWidth()->Text(), "Name=30\r\n");
}

}  // namespace
}  // namespace tabulon
