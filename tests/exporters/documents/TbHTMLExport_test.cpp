/*
 * Exercises the HTML exporter from its helpers up to whole runs: colour conversion, template
 * names, cell escaping, default and published options, single and split pages with an index, style
 * sheets, alignment, run events, errors and template files. Most tests build a small TMemDataset,
 * set options on a TTbHTMLExport, call Execute and then check the written bytes, either as
 * substrings or against golden files through test::MatchesGolden. Output goes into a TempDir;
 * tests whose page, style sheet or index names must appear bare inside the output first switch the
 * working directory with InTempDir. Several tests call Execute twice on one exporter to show that
 * a second run follows options changed in between.
 */
#include "exporters/documents/TbHTMLExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/TbExportFormats.h"
#include "platform/FormFile.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;
using V = TMemDataset::TValue;

// Runs the test in a fresh folder, so that page, style sheet and index names
// (and the links between them) are the bare names the golden files hold.
class InTempDir {
public:
    // FOld is captured in the initializer list, before the body moves the process into the scratch
    // folder, so the destructor can return to wherever the test started.
    InTempDir() : FOld(std::filesystem::current_path()) { std::filesystem::current_path(FDir.Path()); }
    // FDir is declared before FOld, so it is destroyed last; the destructor body restores the old
    // directory before TempDir is torn down, so the process never sits inside a folder that is
    // being removed.
    ~InTempDir() { std::filesystem::current_path(FOld); }
    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
    std::filesystem::path FOld;
};

// Names and prices, one row per entry; prices are given as text to keep NULLs possible.
std::unique_ptr<TMemDataset> MakeItems(int Count) {
    // Two columns, Item as text and Qty as an integer; with Count 0 the dataset is opened with no
    // rows, which the empty-page tests rely on.
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Item", ftString, 20);
    ds->AddFieldDef("Qty", ftInteger);
    // Row i holds "item i" and i*10, e.g. row 3 is ("item 3", 30), so tests can find a row's cells
    // by those strings.
    for (int i = 1; i <= Count; ++i) ds->AppendRow({V{"item " + std::to_string(i)}, V{std::int64_t{i * 10}}});
    ds->Open();
    return ds;
}

// Lets the tests call the protected NormalString directly.
class TOpenHTMLExport : public TTbHTMLExport {
public:
    using TTbHTMLExport::NormalString;
};

// ---------------------------------------------------------------------------
// Colours and names

// An exporter writing one page into a scratch directory.
class HTMLPage : public ::testing::Test {
protected:
    // Exports Data and returns the page.
    std::string Run(TDataSet& Data) {
        // Every Run writes the same page.html, so a second Run in one test overwrites the first
        // page rather than adding another file.
        exp.SetDataset(&Data);
        exp.SetFileName(dir.File("page.html"));
        // EXPECT rather than ASSERT, so a failed export still lets the helper return whatever page
        // was written, and the caller's checks show its content.
        EXPECT_TRUE(exp.Execute());
        return ReadFileBytes(dir.File("page.html"));
    }

    TempDir dir;
    TTbHTMLExport exp;
};

// D2HTMLColor and HTML2DColor swap the low and high bytes of the 24-bit value, e.g. 0x123456
// becomes 0x563412, while green and the symmetric black and white stay as they are.
TEST(HTMLColor, D2HTMLColorExchangesRedAndBlue) {
    struct Case {
        TColor In, Out;
    } cases[] = {
        {0x0000FF, 0xFF0000}, {0xFF0000, 0x0000FF}, {0x00FF00, 0x00FF00}, {10040115, 0x333399}, {0, 0},
        {0xFFFFFF, 0xFFFFFF}, {0x123456, 0x563412},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(D2HTMLColor(c.In), c.Out) << c.In;
        // Converting back must give the input again, so the two functions are checked as inverses
        // on every case.
        EXPECT_EQ(HTML2DColor(c.Out), c.In) << c.In;
    }
}

TEST(HTMLColor, TemplateNames) {
    const char* expected[] = {"Custom",   "Black&White", "Classic", "ColorFul", "Gray",
                              "MS_Money", "Murky",       "Olive",   "Plain",    "Simple"};
    // The loop uses the enum value itself as the index into expected, so it holds only while
    // htCustom is 0 and the values up to htSimple are consecutive.
    for (int t = htCustom; t <= htSimple; ++t) EXPECT_EQ(TemplateToStr(static_cast<THTMLTemplate>(t)), expected[t]);
}

// ---------------------------------------------------------------------------
// Value text

TEST(HTMLNormalString, EscapesMarkupAndTurnsLineBreaksIntoBr) {
    // TOpenHTMLExport only widens access; NormalString behaves exactly as in TTbHTMLExport.
    TOpenHTMLExport exp;
    struct Case {
        std::string In, Out;
    } cases[] = {
        {"plain", "plain"},
        {"a<b & c", "a&lt;b &amp; c"},
        {"say \"hi\" > 3", "say &quot;hi&quot; &gt; 3"},
        {"one\r\ntwo\nthree", "one<br>two<br>three"},
        {"a\n\rb", "a<br>b"},
        {"a\n\nb", "a<br>b"},
        {"a\r\n\rb", "a<br><br>b"},
        {"a\r\n\r\nb", "a<br><br>b"},
        {"\n", "<br>"},
        {"it's", "it's"},
        {"", ""},
    };
    // The cases show how line breaks are paired: \r\n, \n\r and \n\n each give one <br>, while
    // \r\n\r and \r\n\r\n give two; quotes and angle brackets are escaped, but an apostrophe is
    // not.
    for (const auto& c : cases) EXPECT_EQ(exp.NormalString(c.In), c.Out) << c.In;
}

// A class of its own that formats and escapes values otherwise.
class TShoutingHTMLExport : public TTbHTMLExport {
public:
    // The override runs the base formatting first and upper-cases its result, so any text the base
    // class produces is still used.
    std::string GetDataStr(TField* Field) override { return UpperCase(TTbHTMLExport::GetDataStr(Field)); }

protected:
    // This replaces escaping entirely: the cell text is wrapped in <b> and nothing in it is
    // escaped.
    std::string NormalString(const std::string& S) override { return "<b>" + S + "</b>"; }
};

TEST(HTMLNormalString, ADerivedClassFormatsAndEscapesTheCells) {
    TempDir dir;
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Item", ftString, 20);
    ds->AppendRow({V{std::string("a<b")}});
    ds->Open();
    TShoutingHTMLExport exp;
    exp.SetDataset(ds.get());
    exp.SetFileName(dir.File("page.html"));
    ASSERT_TRUE(exp.Execute());
    const std::string page = ReadFileBytes(dir.File("page.html"));
    // The expected text traces the chain: "a<b" is upper-cased by GetDataStr to "A<B", then
    // NormalString wraps it unescaped as "<b>A<B</b>", which shows the value text from GetDataStr
    // passes through NormalString on its way into the cell.
    EXPECT_NE(page.find("><b>A<B</b></td>"), std::string::npos) << page;
}

// ---------------------------------------------------------------------------
// Defaults and properties

TEST(HTMLExportDefaults, NewExporterCarriesTheClassicLook) {
    TTbHTMLExport exp;
    const THTMLOptions& h = *exp.HTMLOptions();
    const TTableOptions& t = *exp.TableOptions();
    EXPECT_EQ(exp.HTMLTemplate(), htClassic);
    // The default background 10040115 is the value the template file writes as
    // Background-color=0x993333 in the last test.
    EXPECT_EQ(h.BackgroundColor(), 10040115);
    EXPECT_EQ(h.LinkColor(), 8253289);
    EXPECT_EQ(h.VLinkColor(), 16711935);
    EXPECT_EQ(h.ALinkColor(), 65280);
    EXPECT_EQ(h.TextFont()->Name(), "Arial");
    EXPECT_EQ(h.TextFont()->Color(), 16777215);
    EXPECT_EQ(h.DefaultOptions(), TDefaultOptions{doFontSize});
    EXPECT_EQ(t.HeadersRowBgColor(), 255);
    EXPECT_EQ(t.HeadersRowFontColor(), 16777215);
    EXPECT_EQ(t.TableBgColor(), 15497728);
    EXPECT_EQ(t.TableFontColor(), 16777215);
    EXPECT_EQ(t.OddRowBgColor(), 13527808);
    EXPECT_EQ(t.BorderColor(), 16777215);
    EXPECT_EQ(t.Border(), 1);
    EXPECT_EQ(t.CellPadding(), 4);
    EXPECT_EQ(t.CellSpacing(), 1);
    // Header and Footer each start as one line "<br>", which the stop test finds again before
    // </BODY>.
    EXPECT_EQ(exp.Header()->Text(), "<br>\r\n");
    EXPECT_EQ(exp.Footer()->Text(), "<br>\r\n");
    EXPECT_EQ(exp.UsingCSS(), usInternal);
    EXPECT_EQ(exp.MaxRecords(), 0);
    // A negative record limit is stored as 0, the value the other tests use for a single, unsplit
    // page.
    exp.SetMaxRecords(-5);
    EXPECT_EQ(exp.MaxRecords(), 0);
}

TEST(HTMLExportDefaults, PublishedPropertiesInOrderWithDefaults) {
    TTbHTMLExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& p : exp.Properties().Props()) names.push_back(p.Name);
    const std::vector<std::string> own = {
        "UsingCSS",    "TableOptions",  "HTMLOptions",    "HTMLTemplate", "CSSFileName",   "ColumnsAllign",
        "MaxRecords",  "GenerateIndex", "BoolAsCheckBox", "Encoding",     "ByteOrderMark", "FileName",
        "Dataset",     "Title",         "Footer",         "Header",       "Formats",       "Captions",
        "UserFormats", "ShowFile",      "ColHeaders"};
    // Base classes may publish their own properties first, so only the tail of the list must equal
    // the exporter's own names in order.
    ASSERT_GE(names.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(own.size()), names.end()), own);
    EXPECT_EQ(exp.Properties().Find("HTMLTemplate")->Default, std::optional<std::string>("htClassic"));
    EXPECT_EQ(exp.Properties().Find("UsingCSS")->Default, std::optional<std::string>("usInternal"));
    // CSSFileName has no stored default, unlike the other checked properties whose defaults are
    // given as their text form.
    EXPECT_FALSE(exp.Properties().Find("CSSFileName")->Default.has_value());
    EXPECT_EQ(exp.Properties().Find("Encoding")->Default, std::optional<std::string>("UTF-8"));
    EXPECT_EQ(exp.Properties().Find("ByteOrderMark")->Default, std::optional<std::string>("false"));

    std::vector<std::string> tableNames;
    for (const TPropInfo& p : exp.TableOptions()->Properties().Props()) tableNames.push_back(p.Name);
    EXPECT_EQ(tableNames, (std::vector<std::string>{"Border", "CellPadding", "CellSpacing", "AdvancedAttributes",
                                                    "HeadersRowBgColor", "HeadersRowFontColor", "TableBgColor",
                                                    "TableFontColor", "OddRowBgColor", "BorderColor"}));
    EXPECT_EQ(exp.TableOptions()->Properties().Find("BorderColor")->Default, std::optional<std::string>("16777215"));
    std::vector<std::string> pageNames;
    for (const TPropInfo& p : exp.HTMLOptions()->Properties().Props()) {
        pageNames.push_back(p.Name);
        // None of the HTMLOptions properties carry a default.
        EXPECT_FALSE(p.Default.has_value()) << p.Name;
    }
    EXPECT_EQ(pageNames, (std::vector<std::string>{"BackgroundColor", "BackgroundFileName", "LinkColor", "VLinkColor",
                                                   "ALinkColor", "TextFont", "AdvancedAttributes", "DefaultOptions"}));
}

TEST(HTMLExportDefaults, PropertyPathsReachTheOptions) {
    TTbHTMLExport exp;
    TPersistent* owner = nullptr;
    // The dotted path is walked through the nested option objects; owner is set to the object that
    // holds the last property, and SetText must be applied to that owner rather than to the
    // exporter.
    const TPropInfo* p = ResolvePropertyPath(exp, "HTMLOptions.TextFont.Name", owner);
    ASSERT_NE(p, nullptr);
    p->SetText(*owner, "Verdana");
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Name(), "Verdana");
    p = ResolvePropertyPath(exp, "HTMLTemplate", owner);
    ASSERT_NE(p, nullptr);
    // Setting the template through its text name changes the template and resets the font name set
    // just before: the next check finds Arial again, not Verdana.
    p->SetText(*owner, "htBW");
    EXPECT_EQ(exp.HTMLTemplate(), htBW);
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Name(), "Arial");
    p = ResolvePropertyPath(exp, "HTMLOptions.DefaultOptions", owner);
    ASSERT_NE(p, nullptr);
    // A set property takes its text as a bracketed, comma-separated list of member names.
    p->SetText(*owner, "[doFontName,doFontSize]");
    EXPECT_EQ(exp.HTMLOptions()->DefaultOptions(), (TDefaultOptions{doFontName, doFontSize}));
}

TEST(HTMLExportDefaults, RegisteredAsFormatAndClass) {
    const TExportFormat* format = FindExportFormat("html");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "html");
    // The registered format's Create gives a new exporter whose ClassName identifies it, and the
    // class can also be built by name with no owner.
    EXPECT_EQ(format->Create()->ClassName(), "TTbHTMLExport");
    std::unique_ptr<TComponent> c(CreateComponentByClassName("TTbHTMLExport", nullptr));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<TTbHTMLExport*>(c.get()), nullptr);
}

TEST(HTMLExportDefaults, AssignCopiesEveryOption) {
    THTMLOptions a, b;
    a.SetBackgroundColor(1);
    a.SetBackgroundFileName("bg.png");
    a.SetLinkColor(2);
    a.SetVLinkColor(3);
    a.SetALinkColor(4);
    a.TextFont()->SetName("Verdana");
    a.AdvancedAttributes()->Add("bgproperties=fixed");
    a.SetDefaultOptions({doFontName, doFontSize});
    b.Assign(&a);
    EXPECT_EQ(b.BackgroundColor(), 1);
    EXPECT_EQ(b.BackgroundFileName(), "bg.png");
    EXPECT_EQ(b.LinkColor(), 2);
    EXPECT_EQ(b.VLinkColor(), 3);
    EXPECT_EQ(b.ALinkColor(), 4);
    EXPECT_EQ(b.TextFont()->Name(), "Verdana");
    EXPECT_EQ(b.AdvancedAttributes()->Text(), "bgproperties=fixed\r\n");
    EXPECT_EQ(b.DefaultOptions(), (TDefaultOptions{doFontName, doFontSize}));
    // Assigning from null or from an unrelated TStringList must leave every value in place,
    // checked here through the background colour.
    b.Assign(nullptr);
    TStringList other;
    b.Assign(&other);
    EXPECT_EQ(b.BackgroundColor(), 1);

    TTableOptions c, d;
    c.SetBorder(0);
    c.SetCellPadding(7);
    c.SetCellSpacing(9);
    c.SetHeadersRowBgColor(11);
    c.SetHeadersRowFontColor(12);
    c.SetTableBgColor(13);
    c.SetTableFontColor(14);
    c.SetOddRowBgColor(15);
    c.SetBorderColor(16);
    c.AdvancedAttributes()->Add("width=100%");
    d.Assign(&c);
    EXPECT_EQ(d.Border(), 0);
    EXPECT_EQ(d.CellPadding(), 7);
    EXPECT_EQ(d.CellSpacing(), 9);
    EXPECT_EQ(d.HeadersRowBgColor(), 11);
    EXPECT_EQ(d.HeadersRowFontColor(), 12);
    EXPECT_EQ(d.TableBgColor(), 13);
    EXPECT_EQ(d.TableFontColor(), 14);
    EXPECT_EQ(d.OddRowBgColor(), 15);
    EXPECT_EQ(d.BorderColor(), 16);
    EXPECT_EQ(d.AdvancedAttributes()->Text(), "width=100%\r\n");
}

// A stored exporter applies its template after the stored options: the
// template's colours win over stored ones.
TEST(HTMLExportDefaults, FormFileAppliesTheTemplateAfterTheOptions) {
    TDataModule root;
    root.SetName("Form");
    auto* exp = new TTbHTMLExport(&root);
    exp->SetName("HTMLExp");
    exp->SetHTMLTemplate(htOlive);
    // Border colour and background are set after the template is chosen, so they differ from what
    // htOlive would give.
    exp->TableOptions()->SetBorderColor(clRed);
    exp->HTMLOptions()->SetBackgroundColor(clGreen);
    const std::string text = WriteFormText(root);
    auto read = ReadFormText(text);
    auto* back = dynamic_cast<TTbHTMLExport*>(read->FindComponent("HTMLExp"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->HTMLTemplate(), htOlive);
    // The stored background is lost on reading: applying htOlive after the stored options
    // overwrites it with that template's own background.
    EXPECT_EQ(back->HTMLOptions()->BackgroundColor(), clWhite);
    // The border colour survives the round trip, so applying the template leaves BorderColor as
    // read from the stream.
    EXPECT_EQ(back->TableOptions()->BorderColor(), clRed);
    // Compared with the original exporter, which already had htOlive applied, rather than with a
    // fixed number.
    EXPECT_EQ(back->TableOptions()->OddRowBgColor(), exp->TableOptions()->OddRowBgColor());
}

// ---------------------------------------------------------------------------
// Whole pages

TEST(HTMLExportPage, SampleDatasetInternalStyleSheet) {
    TempDir dir;
    auto data = test::MakeSampleDataset();
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("sample.html"));
    exp.SetTitle("Sample");
    ASSERT_TRUE(exp.Execute());
    // Default options with the shared sample dataset, written with an internal style sheet, must
    // match the golden page byte for byte.
    EXPECT_TRUE(test::MatchesGolden("html/sample_internal.html", ReadFileBytes(dir.File("sample.html"))));
}

// Another encoding: the declaration follows it, and what it lacks becomes a
// character reference; a byte-order mark begins every page written.
TEST(HTMLExportPage, EncodingAndByteOrderMark) {
    TempDir dir;
    auto data = std::make_unique<TMemDataset>();
    data->AddFieldDef("Name", ftString, 20);
    data->AppendRow({std::string("Zoë Ω")});
    data->Open();
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("latin.html"));
    exp.SetTitle("Café");
    // The declaration is written in lower case (iso-8859-1), as the next check shows.
    exp.SetEncoding("ISO-8859-1");
    ASSERT_TRUE(exp.Execute());
    const std::string page = ReadFileBytes(dir.File("latin.html"));
    EXPECT_THAT(page, HasSubstr("content=\"text/html; charset=iso-8859-1\">\r\n"));
    EXPECT_THAT(page, HasSubstr("<Title>Caf\xE9</Title>"));
    // Ω has no place in ISO-8859-1, so it is written as the character reference &#937;, while é
    // and ë become single bytes; such a reference does not count as a lossy cell.
    EXPECT_THAT(page, HasSubstr(">Zo\xEB &#937;</td>"));
    EXPECT_EQ(exp.LossyCells(), 0);

    exp.SetEncoding("utf-8");
    exp.SetByteOrderMark(true);
    // One record per page splits the single row into one numbered page, and the index makes the
    // file named FileName a page too, so both checked files exist.
    exp.SetMaxRecords(1);
    exp.SetGenerateIndex(true);
    exp.SetFileName(dir.File("paged.html"));
    ASSERT_TRUE(exp.Execute());
    for (const char* name : {"paged.html", "paged01.html"}) {
        const std::string bytes = ReadFileBytes(dir.File(name));
        // 11 bytes are the three byte-order-mark bytes and "<HTML>\r\n"; the mark is written on
        // the index and on the numbered page alike.
        EXPECT_EQ(bytes.substr(0, 11), "\xEF\xBB\xBF<HTML>\r\n") << name;
        EXPECT_THAT(bytes, HasSubstr("charset=utf-8")) << name;
    }
}

TEST(HTMLExportPage, ExternalStyleSheetDerivedFromFileName) {
    InTempDir here;
    auto data = MakeItems(2);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("report.html");
    exp.SetTitle("Report");
    // With an external style sheet and no CSSFileName set, the sheet's name is taken from FileName
    // by swapping the extension for .css, and the property is filled with it after the run.
    exp.SetUsingCSS(usExternal);
    // An empty DefaultOptions set makes the sheet spell out both the font name and the size set on
    // the next line.
    exp.HTMLOptions()->SetDefaultOptions({});
    exp.HTMLOptions()->TextFont()->SetSize(10);
    exp.HTMLOptions()->SetBackgroundFileName("paper.gif");
    ASSERT_TRUE(exp.Execute());
    EXPECT_EQ(exp.CSSFileName(), "report.css");
    EXPECT_TRUE(test::MatchesGolden("html/external_report.html", ReadFileBytes("report.html")));
    EXPECT_TRUE(test::MatchesGolden("html/external_report.css", ReadFileBytes("report.css")));
}

TEST(HTMLExportPage, StyleSheetLinkIsRelativeToThePage) {
    InTempDir here;
    std::filesystem::create_directory("out");
    auto data = MakeItems(1);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("out/report.html");
    exp.SetUsingCSS(usExternal);
    ASSERT_TRUE(exp.Execute());
    // The derived sheet name keeps the page's folder, so the sheet is written beside the page.
    EXPECT_EQ(exp.CSSFileName(), "out/report.css");
    EXPECT_TRUE(std::filesystem::exists("out/report.css"));
    // The link inside the page is relative to the page's folder, not to the working directory.
    EXPECT_THAT(ReadFileBytes("out/report.html"), HasSubstr("href=\"report.css\">\r\n"));
    exp.SetCSSFileName("site style.css");
    ASSERT_TRUE(exp.Execute());
    // A CSSFileName set by hand is taken relative to the working directory, so from out/ the link
    // climbs one level; the space is percent-encoded in the href.
    EXPECT_THAT(ReadFileBytes("out/report.html"), HasSubstr("href=\"../site%20style.css\">\r\n"));
}

TEST(HTMLExportPage, SplitPagesWithIndex) {
    InTempDir here;
    auto data = MakeItems(5);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("list.htm");
    exp.SetTitle("List");
    exp.SetMaxRecords(2);
    exp.SetGenerateIndex(true);
    exp.TableOptions()->SetBorderColor(clNavy);
    exp.Footer()->Add("<p>end</p>");
    ASSERT_TRUE(exp.Execute());
    // Five records at two per page give pages 01 to 03 holding 2, 2 and 1 records; PageFileName
    // holds the last page written.
    EXPECT_EQ(exp.PageFileName(), "list03.htm");
    EXPECT_TRUE(test::MatchesGolden("html/split_list01.htm", ReadFileBytes("list01.htm")));
    EXPECT_TRUE(test::MatchesGolden("html/split_list03.htm", ReadFileBytes("list03.htm")));
    EXPECT_TRUE(test::MatchesGolden("html/split_index.htm", ReadFileBytes("list.htm")));
    const std::string page2 = ReadFileBytes("list02.htm");
    EXPECT_THAT(page2, HasSubstr("item 3"));
    EXPECT_THAT(page2, HasSubstr("item 4"));
    EXPECT_THAT(page2, Not(HasSubstr("item 5")));
    // No empty fourth page is made when the records run out exactly at a page's end.
    EXPECT_FALSE(std::filesystem::exists("list04.htm"));
}

TEST(HTMLExportPage, PageNamesCountPastNineAndKeepNamesWithoutExtension) {
    InTempDir here;
    auto data = MakeItems(11);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    // A name without extension gets the two-digit page number appended at its end, e.g. pages01.
    exp.SetFileName("pages");
    exp.SetMaxRecords(1);
    exp.SetGenerateIndex(true);
    ASSERT_TRUE(exp.Execute());
    for (const char* name : {"pages01", "pages09", "pages10", "pages11"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    EXPECT_FALSE(std::filesystem::exists("pages12"));
    // Page numbers keep two digits, so 10 and 11 follow 09, and the index links the page by its
    // bare name.
    EXPECT_THAT(ReadFileBytes("pages"), HasSubstr("<LI>\r\n<a href=\"pages10\">pages10</a>\r\n"));
}

// The link text is the page's name as formed from FileName; the link leads to
// the page from the index, which stands in the same folder.
TEST(HTMLExportPage, IndexLinksLeadToThePages) {
    InTempDir here;
    std::filesystem::create_directory("out");
    auto data = MakeItems(2);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetMaxRecords(1);
    exp.SetGenerateIndex(true);
    struct Case {
        std::string FileName, Index, Link;
    } cases[] = {
        {"out/list.htm", "out/list.htm", "<a href=\"list02.htm\">out/list02.htm</a>"},
        {here.Dir().File("abs.htm"), here.Dir().File("abs.htm"),
         "<a href=\"" + here.Dir().File("abs02.htm") + "\">" + here.Dir().File("abs02.htm") + "</a>"},
        {"my list #1.htm", "my list #1.htm", "<a href=\"my%20list%20%23102.htm\">my list #102.htm</a>"},
        {"a&b.htm", "a&b.htm", "<a href=\"a%26b02.htm\">a&amp;b02.htm</a>"},
    };
    for (const auto& c : cases) {
        exp.SetFileName(c.FileName);
        ASSERT_TRUE(exp.Execute());
        // Each case checks the last list entry, page 02, closing the index list.
        EXPECT_THAT(ReadFileBytes(c.Index), HasSubstr("<LI>\r\n" + c.Link + "\r\n</UL>")) << c.FileName;
    }
}

TEST(HTMLExportPage, EachSplitPageIsClosedExactlyOnce) {
    InTempDir here;
    auto data = MakeItems(6);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("six.html");
    // Six records at three per page fill exactly two pages.
    exp.SetMaxRecords(3);
    ASSERT_TRUE(exp.Execute());
    for (const char* name : {"six01.html", "six02.html"}) {
        const std::string page = ReadFileBytes(name);
        // The first and last </HTML> are at the same place only when the tag occurs once.
        EXPECT_EQ(page.find("</HTML>"), page.rfind("</HTML>")) << name;
        EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("six03.html"));
    // Without GenerateIndex the file named FileName is not written.
    EXPECT_FALSE(std::filesystem::exists("six.html"));
}

TEST(HTMLExportPage, EmptyDatasetGivesACompletePage) {
    TempDir dir;
    auto data = MakeItems(0);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("empty.html"));
    exp.SetTitle("Nothing");
    bool ended = false;
    // The end event still fires when there are no records to write.
    exp.OnEndExport = [&](TObject*) { ended = true; };
    ASSERT_TRUE(exp.Execute());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(test::MatchesGolden("html/empty.html", ReadFileBytes(dir.File("empty.html"))));
}

TEST(HTMLExportPage, EmptyDatasetWritesItsPageToFileNameWhateverMaxRecords) {
    InTempDir here;
    auto data = MakeItems(0);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetTitle("Nothing");
    exp.SetMaxRecords(2);
    // The same exporter runs twice, without and with GenerateIndex; SCOPED_TRACE labels any
    // failure with the case.
    for (const bool index : {false, true}) {
        SCOPED_TRACE(index);
        const std::string name = index ? "indexed.html" : "plain.html";
        exp.SetFileName(name);
        exp.SetGenerateIndex(index);
        ASSERT_TRUE(exp.Execute());
        const std::string page = ReadFileBytes(name);
        EXPECT_THAT(page, HasSubstr(" <Title>Nothing</Title>"));
        EXPECT_THAT(page, HasSubstr("</Table>\r\n"));
        EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n"));
        EXPECT_THAT(page, Not(HasSubstr("<UL>")));
        // Removing the 5-character ".html" gives the base name, e.g. "plain", whose first numbered
        // page "plain01.html" must not exist: an empty dataset never splits.
        EXPECT_FALSE(std::filesystem::exists(name.substr(0, name.size() - 5) + "01.html"));
    }
}

TEST_F(HTMLPage, CellParamsFromTheHandler) {
    auto data = MakeItems(2);
    // The handler is called once per cell with the cell's alignment, a font and a background
    // colour it may change; changes become inline styles or an align attribute on that cell only.
    exp.OnGetHTMLCellParams = [](TObject*, TField* Field, THTMLAlign& Align, TFont* Font, TColor& Background) {
        const std::string value = Field->AsString();
        if (value == "item 1") Background = clYellow;
        if (value == "10") Font->SetStyle({fsBold});
        if (value == "item 2") {
            Align = halCenter;
            Font->SetName("Courier New");
            Font->SetSize(12);
            Font->SetColor(clRed);
            Font->SetStyle({fsItalic, fsUnderline, fsStrikeOut});
        }
    };
    const std::string page = Run(*data);
    EXPECT_TRUE(test::MatchesGolden("html/cell_params.html", page));
    // clYellow is written as #FFFF00; the first row uses class TrOdd and the second TrRows.
    EXPECT_THAT(page, HasSubstr("    <td class=\"TrOdd\" style=\"background-color: #FFFF00\">item 1</td>\r\n"));
    EXPECT_THAT(page, HasSubstr("    <td class=\"TrOdd\" align=Right style=\"font-weight: bold\">10</td>\r\n"));
    // The "20" cell is left alone by the handler, so it carries only the right alignment the
    // integer column gets by default.
    EXPECT_THAT(page, HasSubstr("    <td class=\"TrRows\" align=Right>20</td>\r\n"));
}

TEST_F(HTMLPage, HandlerSeesTheRowBackgroundAndTheTextFont) {
    auto data = MakeItems(2);
    exp.HTMLOptions()->TextFont()->SetStyle({fsBold});
    std::vector<TColor> Seen;
    exp.OnGetHTMLCellParams = [&](TObject* Sender, TField*, THTMLAlign&, TFont* Font, TColor& Background) {
        EXPECT_EQ(Sender, &exp);
        // The font handed to the handler starts equal to the page's text font, here bold.
        EXPECT_TRUE(*Font == *exp.HTMLOptions()->TextFont());
        Seen.push_back(Background);
        // Clearing the style makes the cell's font differ from the bold text font, which the page
        // spells out as "font-weight: normal".
        Font->SetStyle({});
    };
    const std::string page = Run(*data);
    // Two cells per row: the first row gets OddRowBgColor 13527808 and the second TableBgColor
    // 15497728, so row colours alternate starting with the odd colour.
    EXPECT_EQ(Seen, (std::vector<TColor>{13527808, 13527808, 15497728, 15497728}));
    EXPECT_THAT(page, HasSubstr("<td class=\"TrRows\" align=Right style=\"font-weight: normal\">20</td>"));
}

TEST_F(HTMLPage, DataAndCaptionsNeverBecomeMarkup) {
    TMemDataset data;
    data.AddFieldDef("Price <USD>", ftString, 30);
    data.AddFieldDef("<script>", ftString, 30);
    data.AddFieldDef("Notes", ftMemo);
    data.AppendRow({V{std::string("a<b & c")}, V{std::string("\"quoted\"")}, V{std::string("one\r\ntwo\nthree")}});
    data.AppendRow({V{std::string("")}, V{}, V{std::string("Ünï Ж 漢")}});
    data.Open();
    // Only the listed fields are exported, in this order.
    exp.ExportedFields()->Add("Price <USD>");
    exp.ExportedFields()->Add("<script>");
    exp.ExportedFields()->Add("Notes");
    exp.SetTitle("<b>Verbatim</b>");
    exp.Header()->Add("<h1>Header & markup</h1>");
    const std::string page = Run(data);
    EXPECT_TRUE(test::MatchesGolden("html/escaping.html", page));
    EXPECT_THAT(page, HasSubstr("<td class=\"ThRows\">Price &lt;USD&gt;</td>"));
    EXPECT_THAT(page, HasSubstr("<td class=\"ThRows\">&lt;script&gt;</td>"));
    EXPECT_THAT(page, HasSubstr(">a&lt;b &amp; c</td>"));
    EXPECT_THAT(page, HasSubstr(">&quot;quoted&quot;</td>"));
    EXPECT_THAT(page, HasSubstr(">one<br>two<br>three</td>"));
    // An empty string and a NULL both become &nbsp; in the second row's first two cells.
    EXPECT_THAT(page, HasSubstr("<td class=\"TrRows\">&nbsp;</td>\r\n    <td class=\"TrRows\">&nbsp;</td>"));
    // The title and the header lines are written as given, without escaping, unlike captions and
    // cell values.
    EXPECT_THAT(page, HasSubstr(" <Title><b>Verbatim</b></Title>"));
    EXPECT_THAT(page, HasSubstr("<h1>Header & markup</h1>\r\n"));
    EXPECT_THAT(page, HasSubstr("charset=utf-8"));
}

// A page declared UTF-8 holds no NUL, no other control character but tab and
// the line breaks, and nothing that is no UTF-8: each becomes U+FFFD, and the
// cell counts as lossy.
TEST_F(HTMLPage, TextAPageCannotHoldIsReplacedAndCounted) {
    const std::string fffd = "\xEF\xBF\xBD";
    TMemDataset data;
    // The explicit length keeps the control byte; the same form on the next row keeps the NUL,
    // which would otherwise end the literal.
    data.AddFieldDef(std::string("Cap\x01tion", 8), ftString, 30);
    data.AddFieldDef("Plain", ftString, 30);
    data.AppendRow({V{std::string("nul\0<b>", 7)}, V{std::string("tab\tand \xE2\x80\xA8 stay")}});
    data.AppendRow({V{std::string("caf\xE9 \xED\xA0\x80 \x1B")}, V{std::string("ok")}});
    data.Open();
    const std::string page = Run(data);
    EXPECT_THAT(page, HasSubstr("<td class=\"ThRows\">Cap" + fffd + "tion</td>"));
    EXPECT_THAT(page, HasSubstr(">nul" + fffd + "&lt;b&gt;</td>"));
    // "\xE9" alone is not UTF-8 and gives one U+FFFD; each byte of the three-byte sequence that
    // follows gives one, hence three in a row; ESC gives a fourth.
    EXPECT_THAT(page, HasSubstr(">caf" + fffd + " " + fffd + fffd + fffd + " " + fffd + "</td>"));
    // Tab and U+2028 pass through unchanged.
    EXPECT_THAT(page, HasSubstr(">tab\tand \xE2\x80\xA8 stay</td>"));
    EXPECT_EQ(page.find('\0'), std::string::npos);
    EXPECT_EQ(exp.LossyCells(), 2);
    // The field reported first is the one whose caption held the control byte.
    EXPECT_EQ(exp.FirstLossyField(), std::string("Cap\x01tion", 8));
}

TEST_F(HTMLPage, GetExportTextRunsBeforeEscaping) {
    auto data = MakeItems(1);
    // The handler edits the formatted text before escaping, so the angle brackets it adds come out
    // escaped, and clearing the text gives &nbsp; like an empty value.
    exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Item")
            Text = "<" + Text + ">";
        else
            Text.clear();
    };
    const std::string page = Run(*data);
    EXPECT_THAT(page, HasSubstr(">&lt;item 1&gt;</td>"));
    EXPECT_THAT(page, HasSubstr("align=Right>&nbsp;</td>"));
}

TEST_F(HTMLPage, BackgroundAndFontNamesCannotLeaveTheirRule) {
    auto data = MakeItems(1);
    // Characters that could close the url(), the rule or the style block are written as CSS hex
    // escapes, each ending in a space, e.g. ")" becomes \29 followed by a space.
    exp.HTMLOptions()->SetBackgroundFileName("x.png); } BODY { color: red } </Style><script>alert(1)</script>(");
    // In the font name the escape's own space and the original space stand side by side, which is
    // why the expected text has two spaces.
    exp.HTMLOptions()->TextFont()->SetName("Arial; } </Style><script>");
    const std::string page = Run(*data);
    EXPECT_THAT(page, Not(HasSubstr("<script>")));
    // A single </Style> shows that neither value closed the style block early.
    EXPECT_EQ(page.find("</Style>"), page.rfind("</Style>"));
    EXPECT_THAT(page, HasSubstr("background-image: url(x.png\\29 ;\\20 \\7D \\20 BODY"));
    EXPECT_THAT(page, HasSubstr("font-family: Arial\\3B  \\7D  \\3C \\2F Style\\3E \\3C script\\3E ;"));
    // Ordinary names stay as they are.
    exp.HTMLOptions()->SetBackgroundFileName("images/paper.gif");
    exp.HTMLOptions()->TextFont()->SetName("Times New Roman, serif");
    const std::string plain = Run(*data);
    EXPECT_THAT(plain, HasSubstr("\r\nbackground-image: url(images/paper.gif)\r\n"));
    EXPECT_THAT(plain, HasSubstr("         font-family: Times New Roman, serif;\r\n"));
}

TEST_F(HTMLPage, SystemColoursAreWrittenAsTheirRGBValue) {
    auto data = MakeItems(1);
    const TColor saved = ColorToRGB(clBtnFace);
    // The system colour entry is overwritten and restored after Run, so later tests see the old
    // value; clBtnFace must resolve to entry 15 for the check to hold.
    SetSystemColor(15, 0x123456);
    exp.HTMLOptions()->SetBackgroundColor(clBtnFace);
    const std::string page = Run(*data);
    SetSystemColor(15, saved);
    // The background is written from the colour's current RGB value 0x123456, with red and blue
    // exchanged, as #563412.
    EXPECT_THAT(page, HasSubstr("  BODY { background: #563412; color: #FFFFFF;\r\n"));
}

TEST_F(HTMLPage, AdvancedAttributesGoIntoBodyAndTableTags) {
    auto data = MakeItems(1);
    // The empty line adds nothing to the tag, and the page holds bgproperties=fixed only once
    // though it was added twice.
    for (const char* line : {"bgproperties=fixed", "", "bgproperties=fixed"})
        exp.HTMLOptions()->AdvancedAttributes()->Add(line);
    // The surrounding spaces are trimmed before the attribute is appended after the standard table
    // attributes.
    exp.TableOptions()->AdvancedAttributes()->Add(" width=\"100%\" ");
    const std::string page = Run(*data);
    EXPECT_THAT(page, HasSubstr("\r\n<BODY bgproperties=fixed>\r\n"));
    EXPECT_THAT(page, HasSubstr("<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\" width=\"100%\">\r\n"));
}

// ---------------------------------------------------------------------------
// Style sheet variants

struct StyleCase {
    const char* Name;
    TDefaultOptions Defaults;
    bool ColHeaders;
    TColor BorderColor;
    // FontFamilyLines and FontSizeLines count the rules naming Arial and 8pt; ThRows and TrBC say
    // whether the header-cell class and the framing outer table appear.
    int FontFamilyLines, FontSizeLines;
    bool ThRows, TrBC;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const StyleCase& C, std::ostream* Out) { *Out << C.Name; }

class HTMLStyleSheet : public ::testing::TestWithParam<StyleCase> {};

TEST_P(HTMLStyleSheet, RulesFollowTheOptions) {
    const StyleCase& c = GetParam();
    TempDir dir;
    auto data = MakeItems(1);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("style.html"));
    exp.HTMLOptions()->SetDefaultOptions(c.Defaults);
    exp.SetColHeaders(c.ColHeaders);
    exp.TableOptions()->SetBorderColor(c.BorderColor);
    ASSERT_TRUE(exp.Execute());
    const std::string page = ReadFileBytes(dir.File("style.html"));
    auto count = [&page](const std::string& What) {
        int n = 0;
        for (std::size_t p = page.find(What); p != std::string::npos; p = page.find(What, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("font-family: Arial;"), c.FontFamilyLines);
    EXPECT_EQ(count("font-size: 8pt;"), c.FontSizeLines);
    EXPECT_EQ(count(".ThRows {"), c.ThRows ? 1 : 0);
    // Two header cells carry the class, one for each of MakeItems' two columns.
    EXPECT_EQ(count("class=\"ThRows\""), c.ThRows ? 2 : 0);
    EXPECT_EQ(count(".TrBC {"), c.TrBC ? 1 : 0);
    // The TrBC frame wraps the data table in an outer one-cell table, opened here and closed by
    // the text checked next.
    EXPECT_EQ(count("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">\r\n<tr><td>\r\n"), c.TrBC ? 1 : 0);
    EXPECT_EQ(count("</Table>\r\n</td></tr>\r\n</Table>\r\n"), c.TrBC ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Options, HTMLStyleSheet,
                         ::testing::Values(StyleCase{"initial", {doFontSize}, true, clWhite, 4, 0, true, false},
                                           StyleCase{"none", {}, true, clWhite, 4, 4, true, false},
                                           StyleCase{
                                               "both", {doFontName, doFontSize}, true, clWhite, 0, 0, true, false},
                                           StyleCase{"sizeonly", {doFontName}, false, clWhite, 0, 3, false, false},
                                           StyleCase{"frame", {doFontSize}, false, clBlack, 3, 0, false, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// Alignment

TEST(HTMLExportAlign, DefaultsAndColumnsAllignLines) {
    TempDir dir;
    TMemDataset data;
    data.AddFieldDef("Name", ftString, 10);
    data.AddFieldDef("PRICE", ftFloat);
    data.AddFieldDef("Paid", ftBoolean);
    data.AddFieldDef("Qty", ftInteger);
    data.AddFieldDef("Code", ftString, 10);
    data.AppendRow({V{std::string("n")}, V{1.5}, V{std::int64_t{1}}, V{std::int64_t{2}}, V{std::string("c")}});
    data.Open();
    TTbHTMLExport exp;
    exp.SetDataset(&data);
    exp.SetFileName(dir.File("align.html"));
    exp.SetBoolAsCheckBox(true);
    exp.Formats()->SetBooleanTrue("<input type=checkbox checked>");
    // Each line is "field=alignment", the field matched without regard to case and with spaces
    // trimmed; c, L, alright and alLeft are recognised, "Middle" is not, a line without "=" is
    // ignored, and a later line for a field replaces an earlier one.
    for (const char* line : {" price = c ", "Qty=Middle", "Name", "code=L", "CODE=alright", "Name=alLeft"})
        exp.ColumnsAllign()->Add(line);
    ASSERT_TRUE(exp.Execute());
    std::vector<int> aligns;
    for (int i = 0; i < exp.ColumnAligns().Count(); ++i) aligns.push_back(exp.ColumnAligns().GetValue(i));
    // Fields in order Name, PRICE, Paid, Qty, Code: Name left and PRICE center from the lines,
    // Paid center as a checkbox column, Qty right by default for an integer since Middle was not
    // taken, and Code right because CODE=alright came after code=L.
    EXPECT_EQ(aligns, (std::vector<int>{halLeft, halCenter, halCenter, halRight, halRight}));
    const std::string page = ReadFileBytes(dir.File("align.html"));
    EXPECT_THAT(page, HasSubstr("<td class=\"TrOdd\" align=Left>n</td>"));
    // Floats are formatted with two decimals, 1.5 becoming 1.50.
    EXPECT_THAT(page, HasSubstr("<td class=\"TrOdd\" align=Center>1.50</td>"));
    // A boolean column while BoolAsCheckBox is set keeps the Formats text as it is.
    EXPECT_THAT(page, HasSubstr("<td class=\"TrOdd\" align=Center><input type=checkbox checked></td>"));

    // A second run sees the lines as they are then.
    exp.ColumnsAllign()->Clear();
    exp.SetBoolAsCheckBox(false);
    exp.Formats()->SetBooleanTrue("<yes>");
    // With the lines cleared and checkboxes off, only the numeric columns keep a default
    // alignment, right; text and boolean columns have none.
    ASSERT_TRUE(exp.Execute());
    aligns.clear();
    for (int i = 0; i < exp.ColumnAligns().Count(); ++i) aligns.push_back(exp.ColumnAligns().GetValue(i));
    EXPECT_EQ(aligns, (std::vector<int>{halNone, halRight, halNone, halRight, halNone}));
    // Without BoolAsCheckBox the Formats text is escaped like any other value.
    EXPECT_THAT(ReadFileBytes(dir.File("align.html")), HasSubstr("<td class=\"TrOdd\">&lt;yes&gt;</td>"));
}

// ---------------------------------------------------------------------------
// Run frame

TEST(HTMLExportRun, StopAfterTheThirdRecordClosesThePage) {
    TempDir dir;
    auto data = MakeItems(5);
    TTbHTMLExport Exp;
    Exp.SetDataset(data.get());
    Exp.SetFileName(dir.File("stop.html"));
    std::vector<std::string> events;
    Exp.OnBeginExport = [&](TObject*) { events.push_back("begin"); };
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        events.push_back("record " + std::to_string(RecNo));
        // Stopping from the record handler writes no more records but still closes the page.
        if (RecNo == 3) Exp.Stop();
    };
    Exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    EXPECT_TRUE(Exp.Execute());
    // A stopped run fires the stop event instead of the end event.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "record 1", "record 2", "record 3", "stop"}));
    // The stop request is cleared once the run is over, so the next Execute starts normally.
    EXPECT_FALSE(Exp.StopRequested());
    const std::string page = ReadFileBytes(dir.File("stop.html"));
    EXPECT_THAT(page, HasSubstr("item 3"));
    EXPECT_THAT(page, Not(HasSubstr("item 4")));
    EXPECT_TRUE(page.ends_with("  </tr>\r\n</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n"));
}

TEST(HTMLExportRun, StopAtAPageBoundaryClosesThatPageOnceAndWritesNoIndex) {
    InTempDir here;
    auto data = MakeItems(5);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("stop.html");
    exp.SetMaxRecords(2);
    exp.SetGenerateIndex(true);
    exp.OnRecordExported = [&](TObject*, int RecNo) {
        // The stop comes right after the second record fills the first page, so no next page is
        // opened.
        if (RecNo == 2) exp.Stop();
    };
    EXPECT_TRUE(exp.Execute());
    const std::string page = ReadFileBytes("stop01.html");
    EXPECT_EQ(page.find("</HTML>"), page.rfind("</HTML>"));
    EXPECT_FALSE(std::filesystem::exists("stop02.html"));
    // A stopped split run writes no index, even with GenerateIndex set.
    EXPECT_FALSE(std::filesystem::exists("stop.html"));
}

TEST(HTMLExportRun, ShowAndPrintAskTheShellForFileName) {
    InTempDir here;
    TMemoryShell shell;
    SetShell(&shell);
    auto data = MakeItems(3);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName("shown.html");
    exp.SetMaxRecords(2);
    exp.SetShowFile(true);
    exp.SetPrintFile(true);
    EXPECT_TRUE(exp.Execute());
    // The shell is removed before the ASSERT, so a failing assertion cannot leave the test shell
    // installed for later tests.
    SetShell(nullptr);
    ASSERT_EQ(shell.Calls.size(), 2u);
    // Print is asked for before open, and open receives FileName as set, though with no index that
    // file is not one of the written pages.
    EXPECT_EQ(shell.Calls[0].Verb, "print");
    EXPECT_EQ(shell.Calls[1].Verb, "open");
    EXPECT_EQ(shell.Calls[1].FileName, "shown.html");
}

TEST(HTMLExportRun, UncreatableFileRaisesAndSkipsTheEnd) {
    TempDir dir;
    auto data = MakeItems(1);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("missing/folder/x.html"));
    bool ended = false;
    exp.OnEndExport = [&](TObject*) { ended = true; };
    // A file that cannot be created throws EFCreateError out of Execute and the end event is not
    // fired.
    EXPECT_THROW(exp.Execute(), EFCreateError);
    EXPECT_FALSE(ended);
}

TEST(HTMLExportRun, HandlerExceptionEndsTheRunWithoutAFile) {
    TempDir dir;
    auto data = MakeItems(3);
    TTbHTMLExport exp;
    exp.SetDataset(data.get());
    exp.SetFileName(dir.File("thrown.html"));
    exp.OnRecordExported = [](TObject*, int RecNo) {
        // The exception comes after the first record has been written.
        if (RecNo == 2) throw Exception("handler failed");
    };
    EXPECT_THROW(exp.Execute(), Exception);
    // The partly written page is not left in the folder.
    EXPECT_TRUE(test::FolderFiles(dir.Path()).empty());
    // The exporter is usable again afterwards.
    exp.OnRecordExported = nullptr;
    EXPECT_TRUE(exp.Execute());
    EXPECT_THAT(ReadFileBytes(dir.File("thrown.html")), HasSubstr("item 3"));
}

TEST(HTMLExportRun, ValidationComesFirst) {
    TTbHTMLExport exp;
    // With no FileName, Execute throws before anything else is checked.
    EXPECT_THROW(exp.Execute(), Exception);
    exp.SetFileName("never.html");
    try {
        exp.Execute();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // With a FileName set but no dataset, the message names the missing dataset, and no file
        // is created.
        EXPECT_STREQ(e.what(), "Dataset not assigned!");
    }
    EXPECT_FALSE(std::filesystem::exists("never.html"));
}

// ---------------------------------------------------------------------------
// Template files

TEST(HTMLTemplateFile, SavesTheTwelveEntriesInOrder) {
    TempDir dir;
    TTbHTMLExport exp;
    // A system colour is saved as its own value, 0x8000000F, not as its current RGB value.
    exp.HTMLOptions()->SetALinkColor(clBtnFace);
    exp.SaveTemplateToFile(dir.File("classic.htf"));
    const std::string bytes = ReadFileBytes(dir.File("classic.htf"));
    EXPECT_TRUE(test::MatchesGolden("html/classic.htf", bytes));
    // Colours are written as 0x followed by six hex digits, which the golden file holds for each
    // of the twelve entries.
    EXPECT_THAT(bytes, HasSubstr("Font-color=0xFFFFFF\r\n"));
    EXPECT_THAT(bytes, HasSubstr("ALinkColor=0x8000000F\r\n"));
}

TEST(HTMLTemplateFile, SaveThenLoadRestoresEveryValue) {
    TempDir dir;
    TTbHTMLExport source;
    source.SetHTMLTemplate(htMurky);
    source.HTMLOptions()->TextFont()->SetName("Verdana");
    source.TableOptions()->SetBorderColor(clBtnFace);
    source.SaveTemplateToFile(dir.File("murky.htf"));

    TTbHTMLExport target;
    target.LoadTemplateFromFile(dir.File("murky.htf"));
    // Loading a template file sets the colours and font name but leaves the HTMLTemplate property
    // at its default.
    EXPECT_EQ(target.HTMLTemplate(), htClassic);
    const THTMLOptions &a = *source.HTMLOptions(), &b = *target.HTMLOptions();
    EXPECT_EQ(b.BackgroundColor(), a.BackgroundColor());
    EXPECT_EQ(b.LinkColor(), a.LinkColor());
    EXPECT_EQ(b.VLinkColor(), a.VLinkColor());
    EXPECT_EQ(b.ALinkColor(), a.ALinkColor());
    EXPECT_EQ(b.TextFont()->Color(), a.TextFont()->Color());
    EXPECT_EQ(b.TextFont()->Name(), "Verdana");
    const TTableOptions &c = *source.TableOptions(), &d = *target.TableOptions();
    EXPECT_EQ(d.HeadersRowBgColor(), c.HeadersRowBgColor());
    EXPECT_EQ(d.HeadersRowFontColor(), c.HeadersRowFontColor());
    EXPECT_EQ(d.TableFontColor(), c.TableFontColor());
    EXPECT_EQ(d.TableBgColor(), c.TableBgColor());
    EXPECT_EQ(d.OddRowBgColor(), c.OddRowBgColor());
    // The saved system colour is read back as the same system colour.
    EXPECT_EQ(d.BorderColor(), clBtnFace);
}

TEST(HTMLTemplateFile, LoadKeepsWhatTheFileLacksOrCannotGive) {
    TempDir dir;
    WriteFileBytes(dir.File("partial.htf"),
                   "[HTML options]\r\nFont-color=255\r\nLinkColor=blue\r\nFont-family=\r\n"
                   "[Table options]\r\nOdd_row-bgcolor= 0x00FF00 \r\nEven_row-bgcolor=0X0000ff\r\n");
    TTbHTMLExport exp;
    exp.TableOptions()->SetBorderColor(clNavy);
    exp.LoadTemplateFromFile(dir.File("partial.htf"));
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Color(), clRed);
    EXPECT_EQ(exp.HTMLOptions()->LinkColor(), 8253289);
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Name(), "Arial");
    EXPECT_EQ(exp.HTMLOptions()->BackgroundColor(), 10040115);
    EXPECT_EQ(exp.TableOptions()->OddRowBgColor(), clLime);
    // Even_row-bgcolor is the key read into TableBgColor.
    EXPECT_EQ(exp.TableOptions()->TableBgColor(), clRed);
    // The file holds no border colour, so the one set before loading stays.
    EXPECT_EQ(exp.TableOptions()->BorderColor(), clNavy);
    EXPECT_EQ(exp.TableOptions()->HeadersRowBgColor(), 255);

    // A missing file changes nothing.
    exp.LoadTemplateFromFile(dir.File("none.htf"));
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Color(), clRed);
}

TEST(HTMLTemplateFile, SavingIntoAnExistingFileKeepsItsOtherLines) {
    TempDir dir;
    WriteFileBytes(dir.File("mixed.htf"), "[Mine]\r\nKeep=1\r\n[Table options]\r\nBorder-color=0x000000\r\n");
    TTbHTMLExport exp;
    exp.SaveTemplateToFile(dir.File("mixed.htf"));
    const std::string bytes = ReadFileBytes(dir.File("mixed.htf"));
    // Other sections and keys stay in place and the existing Border-color line is rewritten where
    // it stands.
    EXPECT_TRUE(bytes.starts_with("[Mine]\r\nKeep=1\r\n[Table options]\r\nBorder-color=0xFFFFFF\r\n")) << bytes;
    // A section the file lacked is added with the exporter's values, here the default background.
    EXPECT_THAT(bytes, HasSubstr("[HTML options]\r\nBackground-color=0x993333\r\n"));
}

}  // namespace
}  // namespace tabulon
