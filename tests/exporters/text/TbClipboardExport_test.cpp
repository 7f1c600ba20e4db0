/*
 * Checks the clipboard exporter by running it over small in-memory datasets and comparing the text
 * it leaves on the clipboard. The fixture installs a memory clipboard and a recording shell as the
 * global services before each test and removes them after, so every Execute writes into Board and
 * every viewer launch lands in ShellCalls. Tests cover the separated and fixed layouts, quoting
 * rules, record events, stops and errors, viewer launching, and the published properties and
 * registration.
 */
#include "exporters/text/TbClipboardExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/TbExportFormats.h"
#include "platform/Properties.h"
#include "platform/Services.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using V = TMemDataset::TValue;

// Builds an open dataset with one string field "Name" and one row per value, in the given order.
std::unique_ptr<TMemDataset> Names(std::vector<std::string> Values) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 20);
    for (std::string& v : Values) ds->AppendRow({V{std::move(v)}});
    ds->Open();
    return ds;
}

// A string and a number, three records.
std::unique_ptr<TMemDataset> People() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 20);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({V{std::string("Smith")}, V{std::int64_t{42}}});
    ds->AppendRow({V{std::string("O\"Neil")}, V{std::int64_t{1234}}});
    // The null Qty of this third row comes out as an empty field in both layouts.
    ds->AppendRow({V{std::string("Brown")}, V{}});
    ds->Open();
    return ds;
}

// Exp outlives single runs within a test, so settings made before one Run still hold for the next.
class ClipboardExportTest : public ::testing::Test {
protected:
    // The exporter reaches the clipboard and shell only through these global services, so they
    // must be set before any Execute.
    void SetUp() override {
        SetClipboard(&Board);
        SetShell(&ShellCalls);
    }
    // Resets the services so no later test reaches the members of a destroyed fixture.
    void TearDown() override {
        SetClipboard(nullptr);
        SetShell(nullptr);
    }
    std::string Run(TDataSet* Data) {
        Exp.SetDataset(Data);
        EXPECT_TRUE(Exp.Execute());
        return Board.AsText();
    }

    TMemoryClipboard Board;
    TMemoryShell ShellCalls;
    TTbClipboardExport Exp;
};

TEST_F(ClipboardExportTest, SeparatedValuesWithQuotedStrings) {
    auto data = People();
    // Defaults: an unquoted caption row, quoted strings with an inner quote doubled, 1234
    // formatted as "1,234" and quoted because it holds the comma separator, and a null as nothing.
    // SetCount shows the whole text is put in one call.
    EXPECT_EQ(Run(data.get()), "Name,Qty\r\n\"Smith\",42\r\n\"O\"\"Neil\",\"1,234\"\r\n\"Brown\",\r\n");
    EXPECT_EQ(Board.SetCount, 1);
}

// Output order is title, the header lines, a blank line, the caption row, the records, then the
// footer; the caption for Qty comes from the Name=Value entry in Captions.
TEST_F(ClipboardExportTest, TitleHeaderCaptionsAndFooterAroundTheRecords) {
    auto data = People();
    Exp.SetTitle("People");
    Exp.Header()->SetText("first header\r\nsecond header");
    Exp.Footer()->SetText("the end");
    Exp.Captions()->Add("Qty=Quantity");
    Exp.SetSeparator(';');
    // With ';' as separator "1,234" needs no quotes, and a '"' inside a '-quoted string is not
    // doubled.
    Exp.SetQuoteChar('\'');
    EXPECT_EQ(
        Run(data.get()),
        "People\r\nfirst header\r\nsecond header\r\n\r\nName;Quantity\r\n'Smith';42\r\n'O\"Neil';1,234\r\n'Brown';\r\n"
        "the end\r\n");
}

// QuoteStrings quotes every string; any other value, and a string without
// QuoteStrings, is quoted only when it holds the separator, the quote character
// or a line break, so that every row keeps the fields of the caption row.
TEST_F(ClipboardExportTest, QuotingAppliesToSeparatedStringFieldsAndToValuesThatNeedIt) {
    auto data = People();
    Exp.SetQuoteStrings(false);
    Exp.SetColHeaders(false);
    EXPECT_EQ(Run(data.get()), "Smith,42\r\n\"O\"\"Neil\",\"1,234\"\r\nBrown,\r\n");

    // Text from the handler is quoted after it: the handler sees the bare value.
    std::vector<std::string> seen;
    Exp.SetQuoteStrings(true);
    // The handler writes nothing back, so the texts are the field values unchanged.
    Exp.OnGetExportText = [&](TObject*, TField*, std::string& Text) { seen.push_back(Text); };
    // Restricting ExportedFields to Name leaves one column per row.
    Exp.ExportedFields()->Add("Name");
    EXPECT_EQ(Run(data.get()), "\"Smith\"\r\n\"O\"\"Neil\"\r\n\"Brown\"\r\n");
    EXPECT_THAT(seen, ElementsAre("Smith", "O\"Neil", "Brown"));
}

// A field name, a float and a memo each holding a separator, a quote or a line break, run with two
// separators to show that which values get quoted depends on the separator.
TEST_F(ClipboardExportTest, EverySeparatedRowKeepsTheFieldsOfTheCaptionRow) {
    auto data = std::make_unique<TMemDataset>();
    data->AddFieldDef("a;b", ftString, 20);
    data->AddFieldDef("Area", ftFloat);
    data->AddFieldDef("Note", ftMemo);
    data->AppendRow({V{std::string("x;y")}, V{2780400.0}, V{std::string("two\r\nlines; 'q'")}});
    data->Open();
    Exp.SetSeparator(';');
    Exp.SetQuoteChar('\'');
    Exp.ExportedFields()->SetText("a;b\r\nArea\r\nNote");
    Exp.Formats()->SetFloatFormat("#,##0.00");
    // The caption "a;b" is quoted like any value, the memo's embedded quotes are doubled, and its
    // line break stays inside the quotes.
    EXPECT_EQ(Run(data.get()), "'a;b';Area;Note\r\n'x;y';2,780,400.00;'two\r\nlines; ''q'''\r\n");
    Exp.SetSeparator(',');
    // With ',' the caption "a;b" needs no quotes, but the formatted float now holds the separator
    // and is quoted.
    EXPECT_EQ(Run(data.get()), "a;b,Area,Note\r\n'x;y','2,780,400.00','two\r\nlines; ''q'''\r\n");
}

TEST_F(ClipboardExportTest, FixedColumnsAreRightAlignedInTheirWidthPlusSpacing) {
    auto data = Names({"Al", "Robert"});
    Exp.SetExportType(etFixed);
    // The column width is the widest text, "Robert" with 6 characters, plus the default Spacing of
    // 2, giving 8; each value is right-aligned in it.
    EXPECT_EQ(Run(data.get()), "    Name\r\n      Al\r\n  Robert\r\n");
    EXPECT_EQ(Exp.ColumnWidths()->GetValue(0), 8);
    // A second run measures afresh and gives the same text.
    EXPECT_EQ(Run(data.get()), "    Name\r\n      Al\r\n  Robert\r\n");
}

TEST_F(ClipboardExportTest, FixedWidthsCountCharactersAndNeverQuote) {
    auto data = Names({"Ünï", "漢字", "\"q\""});
    Exp.SetExportType(etFixed);
    Exp.SetSpacing(1);
    Exp.SetColHeaders(false);
    // Widest is 3 characters ("Ünï" and "\"q\""), plus Spacing 1 gives width 4; "漢字" counts as 2
    // and gets two pad spaces, not a byte count; the quotes are written as they are.
    EXPECT_EQ(Run(data.get()), " Ünï\r\n  漢字\r\n \"q\"\r\n");
}

TEST_F(ClipboardExportTest, SampleDatasetInBothLayouts) {
    auto data = MakeSampleDataset();
    EXPECT_EQ(Run(data.get()),
              "ID,Name,Price,Amount,Born,Stamp,Active\r\n"
              "1,\"Alpha\",\"1,234.50\",12.50$,12/31/1999,2/3/2001 4:05 AM,True\r\n"
              "2,\"\xC3\x9Cn\xC3\xAF Ж 漢\",-0.25,,,1/1/2020 12:00 AM,False\r\n"
              ",\"\",,1000000.00$,2/29/2024,,\r\n");
    // In the fixed layout each column is its widest text plus 2, as "ID" gives width 4, and empty
    // values become all spaces.
    Exp.SetExportType(etFixed);
    EXPECT_EQ(Run(data.get()),
              "  ID     Name     Price       Amount        Born              Stamp  Active\r\n"
              "   1    Alpha  1,234.50       12.50$  12/31/1999   2/3/2001 4:05 AM    True\r\n"
              "   2  \xC3\x9Cn\xC3\xAF Ж 漢     -0.25                           1/1/2020 12:00 AM   False\r\n"
              "                         1000000.00$   2/29/2024                           \r\n");
}

TEST_F(ClipboardExportTest, RecordEventsOfEachPass) {
    auto data = People();
    std::vector<std::string> events;
    Exp.OnRecordFetched = [&](TObject*, int RecNo) { events.push_back("fetched " + std::to_string(RecNo)); };
    Exp.OnRecordExported = [&](TObject*, int RecNo) { events.push_back("exported " + std::to_string(RecNo)); };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Run(data.get());
    EXPECT_THAT(events, ElementsAre("exported 1", "exported 2", "exported 3", "end"));
    events.clear();
    // The fixed layout runs a measuring pass that raises OnRecordFetched for every record before
    // the writing pass raises OnRecordExported.
    Exp.SetExportType(etFixed);
    Run(data.get());
    EXPECT_THAT(events,
                ElementsAre("fetched 1", "fetched 2", "fetched 3", "exported 1", "exported 2", "exported 3", "end"));
}

// Execute still returns true after Stop, OnEndExport does not fire, the stop flag is cleared
// afterwards, and no viewer is started even though ShowFile and a viewer are set.
TEST_F(ClipboardExportTest, AStopLeavesWhatWasPutLast) {
    struct TCase {
        TExportType Type;
        const char* Event;  // where Stop is called, at record 2
        std::string Clipboard;
    };
    const std::vector<TCase> cases = {
        {etSeparated, "exported", "Name,Qty\r\n\"Smith\",42\r\n\"O\"\"Neil\",\"1,234\"\r\n"},
        // Nothing is put in the measuring pass: the clipboard stays as it was.
        {etFixed, "fetched", "before"},
        {etFixed, "exported", "    Name    Qty\r\n   Smith     42\r\n  O\"Neil  1,234\r\n"},
    };
    auto data = People();
    for (const TCase& c : cases) {
        Board.SetAsText("before");
        std::vector<std::string> events;
        TTbClipboardExport exp;
        exp.SetExportType(c.Type);
        // Captures the local exp by reference, so Stop reaches the exporter that raised the event.
        const auto stopAt2 = [&](TObject*, int RecNo) {
            if (RecNo == 2) exp.Stop();
        };
        if (std::string(c.Event) == "fetched")
            exp.OnRecordFetched = stopAt2;
        else
            exp.OnRecordExported = stopAt2;
        exp.OnStopExport = [&](TObject*) { events.push_back("stop: " + Board.AsText()); };
        exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
        exp.SetShowFile(true);
        exp.SetClipboardViewer("viewer");
        exp.SetDataset(data.get());
        EXPECT_TRUE(exp.Execute());
        // The clipboard holds its text by the time OnStopExport fires.
        EXPECT_THAT(events, ElementsAre("stop: " + c.Clipboard)) << c.Event;
        EXPECT_EQ(Board.AsText(), c.Clipboard);
        EXPECT_FALSE(exp.StopRequested());
    }
    EXPECT_THAT(ShellCalls.Calls, IsEmpty());
}

// An exception from a handler leaves Execute and is not swallowed; the clipboard keeps what was
// last put there.
TEST_F(ClipboardExportTest, AnErrorLeavesWhatWasPutLastAndReachesTheCaller) {
    auto data = People();
    Board.SetAsText("before");
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        if (RecNo == 2) throw Exception("handler failed");
    };
    Exp.SetDataset(data.get());
    EXPECT_THROW(Exp.Execute(), Exception);
    // Record 2 was put before its event fired.
    EXPECT_EQ(Board.AsText(), "Name,Qty\r\n\"Smith\",42\r\n\"O\"\"Neil\",\"1,234\"\r\n");

    // An error before anything was put leaves the clipboard alone.
    Board.SetAsText("before");
    Exp.OnRecordExported = nullptr;
    // This handler fails on the first value, before any text is put, so the earlier "before" text
    // survives.
    Exp.OnGetExportText = [](TObject*, TField*, std::string&) { throw Exception("handler failed"); };
    EXPECT_THROW(Exp.Execute(), Exception);
    EXPECT_EQ(Board.AsText(), "before");
}

// A clipboard service whose every put throws, used to make the final put of a run fail.
class TFailingClipboard : public TClipboardService {
public:
    void SetAsText(const std::string&) override {
        throw Exception("Cannot put the text on the clipboard: xclip failed");
    }
    std::string AsText() override { return std::string(); }
};

TEST_F(ClipboardExportTest, AClipboardFailureIsTheRunsError) {
    TFailingClipboard failing;
    // Replaces the fixture's Board for this test only; TearDown clears it again.
    SetClipboard(&failing);
    auto data = People();
    bool ended = false;
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.SetDataset(data.get());
    EXPECT_THROW(Exp.Execute(), Exception);
    // The failure ends the run before OnEndExport is raised.
    EXPECT_FALSE(ended);
}

// Each case sets viewer name, ShowFile and PrintFile on the same exporter and lists the programs
// expected to start.
TEST_F(ClipboardExportTest, ViewerIsStartedOnlyWhenAskedAndNeverPrinted) {
    struct TCase {
        std::string Viewer;
        bool Show, Print;
        std::vector<std::string> Started;
    };
    const std::vector<TCase> cases = {
        {"gedit", false, false, {}},
        {"gedit", true, false, {"gedit"}},
        {"/opt/viewer", true, true, {"/opt/viewer"}},
        {"gedit", false, true, {}},
        // The system's own viewer has no counterpart here.
        {"Clipbrd.exe", true, true, {}},
        {"CLIPBRD.EXE", true, false, {}},
    };
    auto data = People();
    for (const TCase& c : cases) {
        ShellCalls.Calls.clear();
        Exp.SetClipboardViewer(c.Viewer);
        Exp.SetShowFile(c.Show);
        Exp.SetPrintFile(c.Print);
        Run(data.get());
        std::vector<std::string> started;
        for (const auto& call : ShellCalls.Calls) {
            // A viewer is started as a program with no verb, never as a print request.
            EXPECT_EQ(call.Verb, "");
            started.push_back(call.FileName);
        }
        EXPECT_EQ(started, c.Started) << c.Viewer;
    }
}

TEST_F(ClipboardExportTest, EveryRunNeedsAnActiveDatasetButNoFileName) {
    auto data = People();
    // FileName defaults to "Clipboard"; a run replaces an empty name with "Dummy", and a closed
    // dataset makes Execute throw.
    EXPECT_EQ(Exp.FileName(), "Clipboard");
    Exp.SetFileName("");
    Run(data.get());
    EXPECT_EQ(Exp.FileName(), "Dummy");
    data->Close();
    EXPECT_THROW(Exp.Execute(), Exception);
}

TEST_F(ClipboardExportTest, PublishedPropertiesInOrderWithTheirDefaults) {
    std::vector<std::string> props;
    for (const TPropInfo& p : Exp.Properties().Props())
        props.push_back(p.Name + (p.Default ? "=" + *p.Default : std::string()));
    EXPECT_THAT(
        props, ElementsAre("About", "ExportedFields", "GoToFirstRecord=true", "PrintFile=false", "_Version",
                           "ExactValues=false", "ExportType=etSeparated", "Separator=,", "Spacing=2", "ClipboardViewer",
                           "QuoteStrings=true", "QuoteChar=\"", "Dataset", "Title", "Formats", "UserFormats", "Header",
                           "Footer", "Captions", "ColHeaders=true", "ShowFile=false"));
    EXPECT_EQ(Exp.Properties().Find("ClipboardViewer")->GetText(Exp), "Clipbrd.exe");
    // FileName is not published even though the exporter has one.
    EXPECT_EQ(Exp.Properties().Find("FileName"), nullptr);
}

// The exporter is reachable both through the export format table under "clipboard", with no
// extension, and by class name.
TEST(ClipboardExportRegistration, KnownAsFormatWithoutExtensionAndAsClass) {
    const TExportFormat* format = FindExportFormat("clipboard");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "");
    EXPECT_EQ(format->Create()->ClassName(), "TTbClipboardExport");
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbClipboardExport", nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ClassName(), "TTbClipboardExport");
}

}  // namespace
}  // namespace tabulon
