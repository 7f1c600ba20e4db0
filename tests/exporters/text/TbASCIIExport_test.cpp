/*
 * Tests TTbASCIIExport in its four layouts: fixed-width text (etTxt), CSV, DIF and SYLK, checked
 * byte for byte. The AsciiExport fixture runs one shared export into a temporary folder and
 * returns the file. Each test sets options or event handlers first. The tests cover the text
 * dialect (NULL text, line break, byte-order mark, encoding, formula guard) and how a Stop from a
 * handler ends each layout. A failed run must leave no file, and the published property list is
 * checked with its defaults.
 */
#include "exporters/text/TbASCIIExport.h"

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// One string field Name of the given size, with a row per value, opened. The size matters for Txt
// without AutoCalc and for the long DIF value.
std::unique_ptr<TMemDataset> Names(std::initializer_list<const char*> Values, int Size = 10) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, Size);
    for (const char* v : Values) ds->AppendRow({std::string(v)});
    ds->Open();
    return ds;
}

class AsciiExport : public ::testing::Test {
protected:
    test::TempDir dir;
    TTbASCIIExport exp;
    // Settings made on exp before the call survive, since only dataset, file and type are set
    // here. Execute must return true, and the file is read back whole, line breaks included.
    std::string Run(TDataSet& Ds, TASCIIExportType Type) {
        exp.SetDataset(&Ds);
        exp.SetFileName(dir.File("out"));
        exp.SetExportType(Type);
        EXPECT_TRUE(exp.Execute());
        return ReadFileBytes(dir.File("out"));
    }
    // Stops the run after the given record has been handled.
    void StopAfterRecord(int RecNo) {
        exp.OnRecordExported = [this, RecNo](TObject*, int n) {
            if (n == RecNo) exp.Stop();
        };
    }
};

// A column is its longest text plus spacing 1. "Robert" has 6 characters, so every cell is
// right-aligned in 7. A blank line follows the column headers and another the table.
TEST_F(AsciiExport, TxtMeasuresColumnsAndRightAlignsThem) {
    auto ds = Names({"Al", "Robert"});
    EXPECT_EQ(Run(*ds, etTxt), "   Name\r\n\r\n     Al\r\n Robert\r\n\r\n");
}

// A class of its own that formats values otherwise: its text is what each
// layout measures and writes.
class TBracketingExport : public TTbASCIIExport {
public:
    // Txt measures this overridden text. "[Robert]" is 8 characters, so the column becomes 9 wide.
    std::string GetDataStr(TField* Field) override { return "[" + TTbASCIIExport::GetDataStr(Field) + "]"; }
};

TEST(AsciiExportSubclass, ADerivedClassFormatsTheValuesOfEveryLayout) {
    test::TempDir dir;
    auto ds = Names({"Al", "Robert"});
    TBracketingExport exp;
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("out"));
    exp.SetExportType(etTxt);
    ASSERT_TRUE(exp.Execute());
    EXPECT_EQ(ReadFileBytes(dir.File("out")), "     Name\r\n\r\n     [Al]\r\n [Robert]\r\n\r\n");
    exp.SetExportType(etCSV);
    ASSERT_TRUE(exp.Execute());
    // CSV quotes the bracketed value because the field is a string. The column header does not
    // pass through GetDataStr.
    EXPECT_EQ(ReadFileBytes(dir.File("out")), "Name\r\n\"[Al]\"\r\n\"[Robert]\"\r\n");
}

// The limit is 0..32767. 2147483647 fails with EConvertError before the file is created.
TEST_F(AsciiExport, TxtColumnWidthBeyondItsRangeStopsTheRunBeforeTheFile) {
    auto ds = Names({"Al"});
    exp.TxtOptions()->SetAutoCalc(false);
    exp.TxtOptions()->SetSpacing(255);
    exp.TxtOptions()->ColumnsWidth()->SetText("Name=2147483647\r\n");
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("out"));
    exp.SetExportType(etTxt);
    try {
        exp.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "TxtOptions.ColumnsWidth: the width of Name, '2147483647', is out of range (0..32767)");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
    // The widest a column may be, with the widest spacing, is written whole.
    exp.TxtOptions()->ColumnsWidth()->SetText("Name=32767\r\n");
    const std::string text = Run(*ds, etTxt);
    EXPECT_EQ(text.find("\r\n"), std::size_t{32767 + 255});
}

// The title line, a rule of 80 dashes and a blank line come first. Then the header, split at the
// CR LF in its text, then the rows, a blank line and the footer. Spacing 3 makes "Al" take 2 + 3 =
// 5 characters.
TEST_F(AsciiExport, TxtTitleHeaderAndFooterFrameTheTable) {
    auto ds = Names({"Al"});
    exp.SetTitle("Staff");
    exp.Header()->SetText("first\r\nsecond");
    exp.Footer()->Add("end");
    exp.SetColHeaders(false);
    exp.TxtOptions()->SetSpacing(3);
    EXPECT_EQ(Run(*ds, etTxt), "Staff\r\n" + std::string(80, '-') + "\r\n\r\nfirst\r\nsecond\r\n   Al\r\n\r\nend\r\n");
}

// ColumnsWidth entries match names without regard to case or spaces around '='. A line with no '='
// gives no width, so Name takes its size 10 + 1. ABCDEFGH is written whole although Code is only 2
// wide.
TEST_F(AsciiExport, TxtWithoutAutoCalcUsesDeclaredSizesAndColumnsWidth) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("City", ftString, 4);
    ds->AddFieldDef("Code", ftString, 4);
    ds->AppendRow({std::string("Al"), std::string("Rome"), std::string("ABCDEFGH")});
    ds->Open();
    exp.TxtOptions()->SetAutoCalc(false);
    exp.TxtOptions()->ColumnsWidth()->SetText("CITY=6\r\ncity=x\r\nCode = 2\r\nName");
    // Name keeps its size + 1; City takes 6 (the bad number keeps it); Code's
    // 2 is too narrow, but no width is 0, so nothing is measured.
    EXPECT_EQ(Run(*ds, etTxt),
              "        Name   City Code\r\n\r\n"
              "          Al   RomeABCDEFGH\r\n\r\n");
}

// The measured value wins over the declared size: "Robert" gets 6 + 1 although Name is declared 2
// wide.
TEST_F(AsciiExport, TxtWithoutAutoCalcMeasuresWhenAnyWidthIsZero) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 2);
    ds->AddFieldDef("Hidden", ftInteger);  // not exported, width 0: measuring runs
    ds->AppendRow({std::string("Robert"), std::int64_t{1}});
    ds->Open();
    exp.ExportedFields()->Add("Name");
    exp.TxtOptions()->SetAutoCalc(false);
    EXPECT_EQ(Run(*ds, etTxt), "   Name\r\n\r\n Robert\r\n\r\n");
}

// A CR LF or a tab in a value becomes one space, so "a\r\nb\tc" turns into "a b c" and each record
// stays on one line. Widths count characters, not UTF-8 bytes: the column is 5 + 1, and "Ж漢" gets
// four spaces in front.
TEST_F(AsciiExport, TxtKeepsEveryRowOnOneLineCountingCharacters) {
    auto ds = Names({"a\r\nb\tc", "Ж漢"});
    EXPECT_EQ(Run(*ds, etTxt), "  Name\r\n\r\n a b c\r\n    Ж漢\r\n\r\n");
}

// Strings are quoted with inner quotes doubled. Integers take the grouped format (1,234,567). A
// NULL string is "" and a NULL number is empty. ';' is the default delimiter.
TEST_F(AsciiExport, CsvQuotesStringFieldsAndFormatsNumbers) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({std::string("Smith"), std::int64_t{42}});
    ds->AppendRow({std::string("say \"hi\""), std::int64_t{1234567}});
    ds->AppendRow({TMemDataset::TValue{}, TMemDataset::TValue{}});
    ds->Open();
    EXPECT_EQ(Run(*ds, etCSV), "Name;Qty\r\n\"Smith\";42\r\n\"say \"\"hi\"\"\";1,234,567\r\n\"\";\r\n");
}

// With CSVQuoteStrings off, a value is still quoted when it holds the delimiter, a quote or a line
// break. So is a float whose decimal separator equals the ',' delimiter ("2,50").
TEST_F(AsciiExport, CsvQuotesWhateverWouldBreakTheRow) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Na,me", ftString, 10);
    ds->AddFieldDef("Price", ftFloat);
    ds->AddFieldDef("Notes", ftMemo);
    ds->AppendRow({std::string("plain"), 2.5, std::string("two\r\nlines")});
    ds->AppendRow({std::string("a,b"), 3.0, std::string("say \"x\"")});
    ds->Open();
    exp.SetCSVComma(',');
    exp.SetCSVQuoteStrings(false);
    exp.ExportedFields()->SetText("Na,me\r\nPrice\r\nNotes");
    exp.Formats()->SetFloatFormat("0.00");
    // FormatSettings is process-wide, so the copy is restored right after the run and before the
    // check.
    TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    const std::string csv = Run(*ds, etCSV);
    FormatSettings() = saved;
    EXPECT_EQ(csv,
              "\"Na,me\",Price,Notes\r\n"
              "plain,\"2,50\",\"two\r\nlines\"\r\n"
              "\"a,b\",\"3,00\",\"say \"\"x\"\"\"\r\n");
}

// A field list that names no field of the dataset gives a header and two rows without cells: three
// bare line breaks.
TEST_F(AsciiExport, CsvWithoutExportedFieldsWritesEmptyLines) {
    auto ds = Names({"a", "b"});
    exp.ExportedFields()->Add("Nothing");
    EXPECT_EQ(Run(*ds, etCSV), "\r\n\r\n\r\n");
}

// The handler gets the text after quoting, and what it leaves is written as it is, with no further
// quoting.
TEST_F(AsciiExport, CsvHandlerSeesTheQuotedText) {
    auto ds = Names({"x"});
    std::string seen;
    exp.OnGetExportText = [&](TObject*, TField*, std::string& Text) {
        seen = Text;
        Text = "[" + Text + "]";
    };
    EXPECT_EQ(Run(*ds, etCSV), "Name\r\n[\"x\"]\r\n");
    EXPECT_EQ(seen, "\"x\"");
}

// TABLE carries the title, VECTORS the column count 1, TUPLES the row count 0, then DATA. Each
// item is a "type,number" line and a string line. The header row is written as a BOT tuple without
// raising the count, and -1,0 EOD ends the file.
TEST_F(AsciiExport, DifOfAnEmptyDatasetCountsNoTuples) {
    auto ds = Names({});
    EXPECT_EQ(Run(*ds, etDIF),
              "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,0\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"Name\"\r\n"
              "-1,0\r\nEOD\r\n");
    // Without column headers, no tuple at all follows DATA.
    exp.SetColHeaders(false);
    EXPECT_THAT(Run(*ds, etDIF), EndsWith("DATA\r\n0,0\r\n\"\"\r\n-1,0\r\nEOD\r\n"));
}

// Skip is left out by ExportedFields. A string is type 1 with its text quoted and inner quotes
// kept as they are. An integer is type 0 with its value and V. A NULL is an empty string item, and
// the ungrouped 0.50 passes as a number.
TEST_F(AsciiExport, DifWritesStringsQuotedAndNumbersAsValues) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Skip", ftInteger);
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AddFieldDef("Price", ftFloat);
    ds->AppendRow({std::int64_t{9}, std::string("say \"hi\""), std::int64_t{-42}, 1234.5});
    ds->AppendRow({std::int64_t{9}, TMemDataset::TValue{}, TMemDataset::TValue{}, 0.5});
    ds->Open();
    exp.SetTitle("T");
    exp.ExportedFields()->SetText("Name\r\nQty\r\nPrice");
    exp.SetColHeaders(false);
    // The grouped 1,234.50 is no DIF number: it goes as the text it shows.
    EXPECT_EQ(Run(*ds, etDIF),
              "TABLE\r\n0,1\r\n\"T\"\r\nVECTORS\r\n0,3\r\n\"\"\r\nTUPLES\r\n0,2\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"say \"hi\"\"\r\n0,-42\r\nV\r\n1,0\r\n\"1,234.50\"\r\n"
              "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n1,0\r\n\"\"\r\n0,0.50\r\nV\r\n"
              "-1,0\r\nEOD\r\n");
}

// A DIF string item is one line: a value that tries to close it and open
// items of its own stays one text, its line breaks written as blanks.
TEST_F(AsciiExport, DifValueCannotEndItsStringItem) {
    // Width 40 fits the long value. Its CR LF pairs become spaces, so the planted -1,0 and BOT
    // lines stay inside one quoted string. A lone CR or LF also becomes a space.
    auto ds = Names({"x\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"evil", "a\rb\nc", "plain"}, 40);
    exp.SetColHeaders(false);
    const std::string dif = Run(*ds, etDIF);
    EXPECT_THAT(dif, ::testing::HasSubstr("-1,0\r\nBOT\r\n1,0\r\n\"x\" -1,0 BOT 1,0 \"evil\"\r\n"
                                          "-1,0\r\nBOT\r\n1,0\r\n\"a b c\"\r\n"
                                          "-1,0\r\nBOT\r\n1,0\r\n\"plain\"\r\n-1,0\r\nEOD\r\n"));
    // Two values had breaks replaced. LossyCells counts them, and FirstLossyField names the field
    // of the first.
    EXPECT_EQ(exp.LossyCells(), 2);
    EXPECT_EQ(exp.FirstLossyField(), "Name");
}

// Two Next calls move the cursor and GoToFirstRecord is off. The TUPLES count is still expected to
// be 3.
TEST_F(AsciiExport, DifCountsTheTuplesWrittenWithoutGoToFirstRecord) {
    auto ds = Names({"a", "b", "c"});
    ds->Next();
    ds->Next();
    exp.SetGoToFirstRecord(false);
    EXPECT_THAT(Run(*ds, etDIF), ::testing::HasSubstr("TUPLES\r\n0,3\r\n"));
}

// The ID record comes first, then one C record per cell: X is the column and Y the row, both from
// 1, and K the quoted text. Semicolons in text are doubled and quotes are not. The CR LF in
// "x\r\ny" comes out as the sequence shown. A NULL is "", and E ends the file.
TEST_F(AsciiExport, SylkWritesEveryCellAsQuotedText) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({std::string("a;b \"q\""), std::int64_t{42}});
    ds->AppendRow({std::string("x\r\ny"), TMemDataset::TValue{}});
    ds->Open();
    EXPECT_EQ(Run(*ds, etSYLK),
              "ID;PTBASCIIEXPORT\r\nC;X1;Y1;K\"Name\"\r\nC;X2;Y1;K\"Qty\"\r\n"
              "C;X1;Y2;K\"a;;b \"q\"\"\r\nC;X2;Y2;K\"42\"\r\n"
              "C;X1;Y3;K\"x\x1B :y\"\r\nC;X2;Y3;K\"\"\r\nE\r\n");
    exp.SetColHeaders(false);
    EXPECT_THAT(Run(*ds, etSYLK), ::testing::StartsWith("ID;PTBASCIIEXPORT\r\nC;X1;Y1;K\"a;;b"));
}

// The run ends with three rows written and fires OnStopExport but not OnEndExport.
TEST_F(AsciiExport, StopAfterTheThirdRecordLeavesThreeRecords) {
    auto ds = Names({"a", "b", "c", "d", "e"});
    std::vector<std::string> events;
    exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    StopAfterRecord(3);
    EXPECT_EQ(Run(*ds, etCSV), "Name\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n");
    EXPECT_THAT(events, ElementsAre("stop"));
    // The stop request is cleared at the end of the run. The next run on the same export, here
    // SYLK with the handler still set, starts anew and again stops after three: header Y1, then a,
    // b and c in Y2 to Y4.
    EXPECT_FALSE(exp.StopRequested());
    EXPECT_THAT(Run(*ds, etSYLK), EndsWith("C;X1;Y3;K\"b\"\r\nC;X1;Y4;K\"c\"\r\nE\r\n"));
}

// Txt fetches every record in a measuring pass before writing. Stopping there leaves the title,
// rule, blank line and header, but no column headers, rows or footer.
TEST_F(AsciiExport, StopWhileMeasuringTxtLeavesTitleAndHeaderOnly) {
    auto ds = Names({"a", "b"});
    exp.SetTitle("T");
    exp.Header()->Add("H");
    exp.Footer()->Add("F");
    exp.OnRecordFetched = [this](TObject*, int) { exp.Stop(); };
    EXPECT_EQ(Run(*ds, etTxt), "T\r\n" + std::string(80, '-') + "\r\n\r\nH\r\n");
}

// A stop during writing keeps the rows written, the blank line after the table, and the footer.
// Name is 4 + 1 wide.
TEST_F(AsciiExport, StopWhileWritingTxtAddsTheFooter) {
    auto ds = Names({"a", "b"});
    exp.Footer()->Add("F");
    StopAfterRecord(1);
    EXPECT_EQ(Run(*ds, etTxt), " Name\r\n\r\n    a\r\n\r\nF\r\n");
}

// A stopped DIF file is complete and never claims more tuples than it holds.
TEST_F(AsciiExport, StopWhileCountingDifLeavesATableOfNoTuples) {
    // OnRecordFetched fires during DIF's counting pass. A stop there writes a header of 0 tuples
    // and EOD, with no header tuple.
    auto ds = Names({"a", "b"});
    exp.OnRecordFetched = [this](TObject*, int) { exp.Stop(); };
    EXPECT_EQ(Run(*ds, etDIF),
              "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,1\r\n\"\"\r\nTUPLES\r\n0,0\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nEOD\r\n");
}

TEST_F(AsciiExport, StopWhileWritingDifCountsTheTuplesWritten) {
    // Twelve rows give a full count of two digits.
    auto ds = Names({"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10", "n11"});
    exp.SetColHeaders(false);
    StopAfterRecord(3);
    const std::string dif = Run(*ds, etDIF);
    // After a stop at 3 the count is written in two digits as "03".
    EXPECT_NE(dif.find("TUPLES\r\n0,03\r\n"), std::string::npos) << dif;
    // 11 is the length of "-1,0\r\nEOD\r\n", so the file still ends properly. No row from n3 on is
    // present.
    EXPECT_EQ(dif.substr(dif.size() - 11), "-1,0\r\nEOD\r\n");
    EXPECT_EQ(dif.find("n3"), std::string::npos) << dif;
}

// Txt's measuring pass fetches every record before any is exported, so both fetched events come
// first. Record numbers start at 1.
TEST_F(AsciiExport, EventsOfACompleteRun) {
    auto ds = Names({"a", "b"});
    std::vector<std::string> events;
    exp.OnBeginExport = [&](TObject*) { events.push_back("begin"); };
    exp.OnRecordFetched = [&](TObject*, int n) { events.push_back("fetched " + std::to_string(n)); };
    exp.OnRecordExported = [&](TObject*, int n) { events.push_back("exported " + std::to_string(n)); };
    exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Run(*ds, etTxt);
    EXPECT_THAT(events, ElementsAre("begin", "fetched 1", "fetched 2", "exported 1", "exported 2", "end"));
}

// The handler's exception leaves Execute. Neither the output nor any temporary file remains in the
// folder, and ColumnWidths is back to nullptr.
TEST_F(AsciiExport, AHandlerThatFailsLeavesNoFileAndNoRunState) {
    auto ds = Names({"a", "b"});
    exp.OnRecordExported = [](TObject*, int) { throw Exception("handler failed"); };
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("out"));
    exp.SetExportType(etCSV);
    EXPECT_THROW(exp.Execute(), Exception);
    EXPECT_TRUE(test::FolderFiles(dir.Path()).empty());
    EXPECT_EQ(exp.ColumnWidths(), nullptr);
}

// On Linux, /dev/full accepts the open but fails every write for lack of space. That failure must
// reach the caller as an Exception.
TEST_F(AsciiExport, AFullDiskIsAnError) {
    auto ds = Names({"a"});
    exp.SetDataset(ds.get());
    exp.SetFileName("/dev/full");
    exp.SetExportType(etCSV);
    EXPECT_THROW(exp.Execute(), Exception);
}

// One export serves all four layouts, so title, header, footer and field list are the same in each
// golden comparison.
TEST_F(AsciiExport, SampleDatasetInEveryLayout) {
    auto ds = test::MakeSampleDataset();
    exp.SetTitle("Sample");
    exp.Header()->Add("Header line");
    exp.Footer()->Add("Footer line");
    exp.ExportedFields()->SetText("ID\r\nName\r\nPrice\r\nAmount\r\nBorn\r\nStamp\r\nActive\r\nNotes");
    const std::pair<TASCIIExportType, const char*> layouts[] = {{etTxt, "ascii/sample.txt"},
                                                                {etCSV, "ascii/sample.csv"},
                                                                {etDIF, "ascii/sample.dif"},
                                                                {etSYLK, "ascii/sample.slk"}};
    for (const auto& [type, golden] : layouts) {
        const std::string actual = Run(*ds, type);
        EXPECT_TRUE(test::MatchesGolden(golden, actual));
    }
}

// A name, a number and a NULL of each: the cells a dialect choice changes.
std::unique_ptr<TMemDataset> DialectRows() {
    // Holds a non-ASCII name, a row of NULLs, a text starting with '=' and a negative number: the
    // cells that NULL text, encoding and formula guard change.
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({std::string("Zoë"), std::int64_t{-4}});
    ds->AppendRow({TMemDataset::TValue{}, TMemDataset::TValue{}});
    ds->AppendRow({std::string("=1+2"), std::int64_t{7}});
    ds->Open();
    return ds;
}

// NULL text is written bare unless it holds the delimiter. A byte-order mark is the three UTF-8
// bytes. Latin-1 writes ë as one byte. The guard puts an apostrophe before a leading '=' or '-',
// inside the quotes for strings.
TEST_F(AsciiExport, CsvDialectChoices) {
    struct TCase {
        const char* Name;
        std::function<void(TTbASCIIExport&)> Set;
        std::string Expected;
    };
    const std::vector<TCase> cases = {
        {"defaults", [](TTbASCIIExport&) {}, "Name;Qty\r\n\"Zoë\";-4\r\n\"\";\r\n\"=1+2\";7\r\n"},
        {"NULL text, written as it is", [](TTbASCIIExport& e) { e.SetNullString("\\N"); },
         "Name;Qty\r\n\"Zoë\";-4\r\n\\N;\\N\r\n\"=1+2\";7\r\n"},
        {"NULL text holding the delimiter is quoted", [](TTbASCIIExport& e) { e.SetNullString("n;a"); },
         "Name;Qty\r\n\"Zoë\";-4\r\n\"n;a\";\"n;a\"\r\n\"=1+2\";7\r\n"},
        {"line feed", [](TTbASCIIExport& e) { e.SetLineBreak(lbLF); }, "Name;Qty\n\"Zoë\";-4\n\"\";\n\"=1+2\";7\n"},
        {"byte-order mark", [](TTbASCIIExport& e) { e.SetByteOrderMark(true); },
         "\xEF\xBB\xBFName;Qty\r\n\"Zoë\";-4\r\n\"\";\r\n\"=1+2\";7\r\n"},
        {"Latin-1", [](TTbASCIIExport& e) { e.SetEncoding("ISO-8859-1"); },
         "Name;Qty\r\n\"Zo\xEB\";-4\r\n\"\";\r\n\"=1+2\";7\r\n"},
        {"UTF-16 begins with its mark", [](TTbASCIIExport& e) { e.SetEncoding("utf-16"); },
         std::string("\xFF\xFEN\0a\0m\0e\0;\0Q\0t\0y\0\r\0\n\0", 22)},
        {"formula guard: formulas and negative numbers", [](TTbASCIIExport& e) { e.SetFormulaGuard(true); },
         "Name;Qty\r\n\"Zoë\";'-4\r\n\"\";\r\n\"'=1+2\";7\r\n"},
    };
    // A fresh export per case, so no choice carries over into the next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTbASCIIExport fresh;
        auto ds = DialectRows();
        c.Set(fresh);
        fresh.SetDataset(ds.get());
        fresh.SetFileName(dir.File("dialect.csv"));
        fresh.SetExportType(etCSV);
        ASSERT_TRUE(fresh.Execute());
        const std::string bytes = ReadFileBytes(dir.File("dialect.csv"));
        // The UTF-16 case is found by its name prefix. Only its first 22 bytes are compared: the
        // FF FE mark and the header line in little-endian code units.
        if (std::string(c.Name).rfind("UTF-16", 0) == 0)
            EXPECT_EQ(bytes.substr(0, c.Expected.size()), c.Expected);
        else
            EXPECT_EQ(bytes, c.Expected);
    }
}

// Txt writes the NULL text like a value ('-' right-aligned), ends lines with LF and encodes in
// Latin-1. Width counts ë as one character.
TEST_F(AsciiExport, TxtTakesTheNullTextLineBreakAndEncoding) {
    auto ds = DialectRows();
    exp.SetNullString("-");
    exp.SetLineBreak(lbLF);
    exp.SetEncoding("ISO-8859-1");
    EXPECT_EQ(Run(*ds, etTxt), " Name Qty\n\n  Zo\xEB  -4\n    -   -\n =1+2   7\n\n");
}

// With Latin-1 and no replacement, Ω in record 3 stops the run with an error naming record, field
// and code point. "Jürgen" before it encodes without trouble.
TEST_F(AsciiExport, ACharacterTheEncodingLacksNamesTheRecordAndField) {
    auto ds = Names({"Al", "Jürgen", "Ω"});
    exp.SetEncoding("ISO-8859-1");
    try {
        Run(*ds, etCSV);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "record 3, field Name: the character U+03A9 has no place in ISO-8859-1");
    }
    // Nothing was replaced, so no lossy cell is counted.
    EXPECT_EQ(exp.LossyCells(), 0);
}

// Each missing character becomes '?'. LossyCells counts cells, not characters: "Ωmega" and "ΩΩ"
// give 2 although three characters were replaced.
TEST_F(AsciiExport, ReplacedCharactersAreCountedAsLossyCells) {
    auto ds = Names({"Ωmega", "Jürgen", "ΩΩ"});
    exp.SetEncoding("ISO-8859-1");
    exp.SetReplaceMissingChars(true);
    exp.SetCSVQuoteStrings(false);
    EXPECT_EQ(Run(*ds, etCSV), "Name\r\n?mega\r\nJ\xFCrgen\r\n??\r\n");
    EXPECT_EQ(exp.LossyCells(), 2);
    EXPECT_EQ(exp.FirstLossyField(), "Name");
    EXPECT_EQ(exp.LossyCellsReason(), "characters that ISO-8859-1 lacks were written as \"?\"");
}

// The title is checked too: "Größe" has no ASCII form and fails the run. With replacement, ö and ß
// each become one '?'.
TEST_F(AsciiExport, TextOutsideTheCellsIsCheckedToo) {
    auto ds = Names({"a"});
    exp.SetEncoding("ASCII");
    exp.SetTitle("Größe");
    EXPECT_THROW(Run(*ds, etTxt), Exception);
    exp.SetReplaceMissingChars(true);
    EXPECT_EQ(Run(*ds, etTxt).substr(0, 7), "Gr??e\r\n");
}

// An unknown encoding, or Latin-1 with a byte-order mark, fails with EConvertError before any file
// exists.
TEST_F(AsciiExport, AnUnknownEncodingOrAMarkItLacksLeavesNoFile) {
    auto ds = Names({"a"});
    exp.SetEncoding("NO-SUCH-ENCODING");
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("never"));
    EXPECT_THROW(exp.Execute(), EConvertError);
    exp.SetEncoding("ISO-8859-1");
    exp.SetByteOrderMark(true);
    EXPECT_THROW(exp.Execute(), EConvertError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("never")));
}

// Properties() lists the published properties in order, with each default as a string. ExportType
// has no stored default, while CSVComma defaults to ";".
TEST(AsciiExportProperties, PublishedInOrderWithDefaults) {
    TTbASCIIExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& p : exp.Properties().Props()) names.push_back(p.Name);
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "ExportType", "CSVComma", "CSVQuoteStrings", "TxtOptions", "NullString", "LineBreak",
                                   "ByteOrderMark", "Encoding", "ReplaceMissingChars", "FormulaGuard", "FileName",
                                   "Dataset", "Title", "Formats", "UserFormats", "Header", "Footer", "Captions",
                                   "ShowFile", "ColHeaders"));
    EXPECT_FALSE(exp.Properties().Find("ExportType")->Default.has_value());
    EXPECT_EQ(exp.Properties().Find("CSVComma")->Default, ";");
    EXPECT_EQ(exp.CSVComma(), ';');
    EXPECT_TRUE(exp.CSVQuoteStrings());
    EXPECT_TRUE(exp.TxtOptions()->AutoCalc());
    EXPECT_EQ(exp.TxtOptions()->Spacing(), 1);
    // The dialect's defaults are the bytes written before it could be chosen.
    EXPECT_EQ(exp.Properties().Find("NullString")->Default, "");
    EXPECT_EQ(exp.Properties().Find("LineBreak")->Default, "lbCRLF");
    EXPECT_EQ(exp.Properties().Find("ByteOrderMark")->Default, "false");
    EXPECT_EQ(exp.Properties().Find("Encoding")->Default, "UTF-8");
    EXPECT_EQ(exp.Properties().Find("ReplaceMissingChars")->Default, "false");
    EXPECT_EQ(exp.Properties().Find("FormulaGuard")->Default, "false");
}

// Assign copies the width list, AutoCalc and spacing from another TTxtOptions.
TEST(AsciiExportProperties, TxtOptionsAssignCopiesFromItsOwnClassOnly) {
    TTxtOptions a, b;
    a.ColumnsWidth()->Add("Name=5");
    a.SetAutoCalc(false);
    a.SetSpacing(4);
    b.Assign(&a);
    EXPECT_EQ(b.ColumnsWidth()->Text(), "Name=5\r\n");
    EXPECT_FALSE(b.AutoCalc());
    EXPECT_EQ(b.Spacing(), 4);
    TStringList other;
    // Given an object of another class, Assign leaves the options as they were.
    b.Assign(&other);
    EXPECT_EQ(b.Spacing(), 4);
}

}  // namespace
}  // namespace tabulon
