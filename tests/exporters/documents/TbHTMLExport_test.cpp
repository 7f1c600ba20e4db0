#include "exporters/documents/TbHTMLExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/TbExportFormats.h"
#include "platform/FormFile.h"
#include "platform/Services.h"
#include "platform/Streams.h"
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
    InTempDir() : FOld(std::filesystem::current_path()) { std::filesystem::current_path(FDir.Path()); }
    ~InTempDir() { std::filesystem::current_path(FOld); }
    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
    std::filesystem::path FOld;
};

// Names and prices, one row per entry; prices are given as text to keep NULLs possible.
std::unique_ptr<TMemDataset> MakeItems(int Count) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Item", ftString, 20);
    ds->AddFieldDef("Qty", ftInteger);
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

TEST(HTMLColor, D2HTMLColorExchangesRedAndBlue) {
    struct Case { TColor In, Out; } Cases[] = {
        {0x0000FF, 0xFF0000}, {0xFF0000, 0x0000FF}, {0x00FF00, 0x00FF00}, {10040115, 0x333399},
        {0, 0}, {0xFFFFFF, 0xFFFFFF}, {0x123456, 0x563412},
    };
    for (const auto& c : Cases) {
        EXPECT_EQ(D2HTMLColor(c.In), c.Out) << c.In;
        EXPECT_EQ(HTML2DColor(c.Out), c.In) << c.In;
    }
}

TEST(HTMLColor, TemplateNames) {
    const char* Expected[] = {"Custom", "Black&White", "Classic", "ColorFul", "Gray",
                              "MS_Money", "Murky", "Olive", "Plain", "Simple"};
    for (int t = htCustom; t <= htSimple; ++t) EXPECT_EQ(TemplateToStr(static_cast<THTMLTemplate>(t)), Expected[t]);
}

// ---------------------------------------------------------------------------
// Value text

TEST(HTMLNormalString, EscapesMarkupAndTurnsLineBreaksIntoBr) {
    TOpenHTMLExport Exp;
    struct Case { std::string In, Out; } Cases[] = {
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
    for (const auto& c : Cases) EXPECT_EQ(Exp.NormalString(c.In), c.Out) << c.In;
}

// ---------------------------------------------------------------------------
// Defaults and properties

TEST(HTMLExportDefaults, NewExporterCarriesTheClassicLook) {
    TTbHTMLExport Exp;
    const THTMLOptions& H = *Exp.HTMLOptions();
    const TTableOptions& T = *Exp.TableOptions();
    EXPECT_EQ(Exp.HTMLTemplate(), htClassic);
    EXPECT_EQ(H.BackgroundColor(), 10040115);
    EXPECT_EQ(H.LinkColor(), 8253289);
    EXPECT_EQ(H.VLinkColor(), 16711935);
    EXPECT_EQ(H.ALinkColor(), 65280);
    EXPECT_EQ(H.TextFont()->Name(), "Arial");
    EXPECT_EQ(H.TextFont()->Color(), 16777215);
    EXPECT_EQ(H.DefaultOptions(), TDefaultOptions{doFontSize});
    EXPECT_EQ(T.HeadersRowBgColor(), 255);
    EXPECT_EQ(T.HeadersRowFontColor(), 16777215);
    EXPECT_EQ(T.TableBgColor(), 15497728);
    EXPECT_EQ(T.TableFontColor(), 16777215);
    EXPECT_EQ(T.OddRowBgColor(), 13527808);
    EXPECT_EQ(T.BorderColor(), 16777215);
    EXPECT_EQ(T.Border(), 1);
    EXPECT_EQ(T.CellPadding(), 4);
    EXPECT_EQ(T.CellSpacing(), 1);
    EXPECT_EQ(Exp.Header()->Text(), "<br>\r\n");
    EXPECT_EQ(Exp.Footer()->Text(), "<br>\r\n");
    EXPECT_EQ(Exp.UsingCSS(), usInternal);
    EXPECT_EQ(Exp.MaxRecords(), 0);
    Exp.SetMaxRecords(-5);
    EXPECT_EQ(Exp.MaxRecords(), 0);
}

TEST(HTMLExportDefaults, PublishedPropertiesInOrderWithDefaults) {
    TTbHTMLExport Exp;
    std::vector<std::string> Names;
    for (const TPropInfo& p : Exp.Properties().Props()) Names.push_back(p.Name);
    const std::vector<std::string> Own = {"UsingCSS", "TableOptions", "HTMLOptions", "HTMLTemplate", "CSSFileName",
                                          "ColumnsAllign", "MaxRecords", "GenerateIndex", "BoolAsCheckBox",
                                          "Encoding", "ByteOrderMark", "FileName", "Dataset", "Title", "Footer", "Header", "Formats",
                                          "Captions", "UserFormats", "ShowFile", "ColHeaders"};
    ASSERT_GE(Names.size(), Own.size());
    EXPECT_EQ(std::vector<std::string>(Names.end() - static_cast<long>(Own.size()), Names.end()), Own);
    EXPECT_EQ(Exp.Properties().Find("HTMLTemplate")->Default, std::optional<std::string>("htClassic"));
    EXPECT_EQ(Exp.Properties().Find("UsingCSS")->Default, std::optional<std::string>("usInternal"));
    EXPECT_FALSE(Exp.Properties().Find("CSSFileName")->Default.has_value());
    EXPECT_EQ(Exp.Properties().Find("Encoding")->Default, std::optional<std::string>("UTF-8"));
    EXPECT_EQ(Exp.Properties().Find("ByteOrderMark")->Default, std::optional<std::string>("false"));

    std::vector<std::string> TableNames;
    for (const TPropInfo& p : Exp.TableOptions()->Properties().Props()) TableNames.push_back(p.Name);
    EXPECT_EQ(TableNames, (std::vector<std::string>{"Border", "CellPadding", "CellSpacing", "AdvancedAttributes",
                                                    "HeadersRowBgColor", "HeadersRowFontColor", "TableBgColor",
                                                    "TableFontColor", "OddRowBgColor", "BorderColor"}));
    EXPECT_EQ(Exp.TableOptions()->Properties().Find("BorderColor")->Default, std::optional<std::string>("16777215"));
    std::vector<std::string> PageNames;
    for (const TPropInfo& p : Exp.HTMLOptions()->Properties().Props()) {
        PageNames.push_back(p.Name);
        EXPECT_FALSE(p.Default.has_value()) << p.Name;
    }
    EXPECT_EQ(PageNames, (std::vector<std::string>{"BackgroundColor", "BackgroundFileName", "LinkColor", "VLinkColor",
                                                   "ALinkColor", "TextFont", "AdvancedAttributes", "DefaultOptions"}));
}

TEST(HTMLExportDefaults, PropertyPathsReachTheOptions) {
    TTbHTMLExport Exp;
    TPersistent* Owner = nullptr;
    const TPropInfo* p = ResolvePropertyPath(Exp, "HTMLOptions.TextFont.Name", Owner);
    ASSERT_NE(p, nullptr);
    p->SetText(*Owner, "Verdana");
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Name(), "Verdana");
    p = ResolvePropertyPath(Exp, "HTMLTemplate", Owner);
    ASSERT_NE(p, nullptr);
    p->SetText(*Owner, "htBW");
    EXPECT_EQ(Exp.HTMLTemplate(), htBW);
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Name(), "Arial");
    p = ResolvePropertyPath(Exp, "HTMLOptions.DefaultOptions", Owner);
    ASSERT_NE(p, nullptr);
    p->SetText(*Owner, "[doFontName,doFontSize]");
    EXPECT_EQ(Exp.HTMLOptions()->DefaultOptions(), (TDefaultOptions{doFontName, doFontSize}));
}

TEST(HTMLExportDefaults, RegisteredAsFormatAndClass) {
    const TExportFormat* Format = FindExportFormat("html");
    ASSERT_NE(Format, nullptr);
    EXPECT_EQ(Format->Extension, "html");
    EXPECT_EQ(Format->Create()->ClassName(), "TTbHTMLExport");
    std::unique_ptr<TComponent> c(CreateComponentByClassName("TTbHTMLExport", nullptr));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<TTbHTMLExport*>(c.get()), nullptr);
}

TEST(HTMLExportDefaults, AssignCopiesEveryOption) {
    THTMLOptions A, B;
    A.SetBackgroundColor(1);
    A.SetBackgroundFileName("bg.png");
    A.SetLinkColor(2);
    A.SetVLinkColor(3);
    A.SetALinkColor(4);
    A.TextFont()->SetName("Verdana");
    A.AdvancedAttributes()->Add("bgproperties=fixed");
    A.SetDefaultOptions({doFontName, doFontSize});
    B.Assign(&A);
    EXPECT_EQ(B.BackgroundColor(), 1);
    EXPECT_EQ(B.BackgroundFileName(), "bg.png");
    EXPECT_EQ(B.LinkColor(), 2);
    EXPECT_EQ(B.VLinkColor(), 3);
    EXPECT_EQ(B.ALinkColor(), 4);
    EXPECT_EQ(B.TextFont()->Name(), "Verdana");
    EXPECT_EQ(B.AdvancedAttributes()->Text(), "bgproperties=fixed\r\n");
    EXPECT_EQ(B.DefaultOptions(), (TDefaultOptions{doFontName, doFontSize}));
    B.Assign(nullptr);
    TStringList other;
    B.Assign(&other);
    EXPECT_EQ(B.BackgroundColor(), 1);

    TTableOptions C, D;
    C.SetBorder(0);
    C.SetCellPadding(7);
    C.SetCellSpacing(9);
    C.SetHeadersRowBgColor(11);
    C.SetHeadersRowFontColor(12);
    C.SetTableBgColor(13);
    C.SetTableFontColor(14);
    C.SetOddRowBgColor(15);
    C.SetBorderColor(16);
    C.AdvancedAttributes()->Add("width=100%");
    D.Assign(&C);
    EXPECT_EQ(D.Border(), 0);
    EXPECT_EQ(D.CellPadding(), 7);
    EXPECT_EQ(D.CellSpacing(), 9);
    EXPECT_EQ(D.HeadersRowBgColor(), 11);
    EXPECT_EQ(D.HeadersRowFontColor(), 12);
    EXPECT_EQ(D.TableBgColor(), 13);
    EXPECT_EQ(D.TableFontColor(), 14);
    EXPECT_EQ(D.OddRowBgColor(), 15);
    EXPECT_EQ(D.BorderColor(), 16);
    EXPECT_EQ(D.AdvancedAttributes()->Text(), "width=100%\r\n");
}

// A stored exporter applies its template after the stored options: the
// template's colours win over stored ones.
TEST(HTMLExportDefaults, FormFileAppliesTheTemplateAfterTheOptions) {
    TDataModule Root;
    Root.SetName("Form");
    auto* Exp = new TTbHTMLExport(&Root);
    Exp->SetName("HTMLExp");
    Exp->SetHTMLTemplate(htOlive);
    Exp->TableOptions()->SetBorderColor(clRed);
    Exp->HTMLOptions()->SetBackgroundColor(clGreen);
    const std::string Text = WriteFormText(Root);
    auto Read = ReadFormText(Text);
    auto* Back = dynamic_cast<TTbHTMLExport*>(Read->FindComponent("HTMLExp"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->HTMLTemplate(), htOlive);
    EXPECT_EQ(Back->HTMLOptions()->BackgroundColor(), clWhite);
    EXPECT_EQ(Back->TableOptions()->BorderColor(), clRed);
    EXPECT_EQ(Back->TableOptions()->OddRowBgColor(), Exp->TableOptions()->OddRowBgColor());
}

// ---------------------------------------------------------------------------
// Whole pages

TEST(HTMLExportPage, SampleDatasetInternalStyleSheet) {
    TempDir Dir;
    auto Data = test::MakeSampleDataset();
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("sample.html"));
    Exp.SetTitle("Sample");
    ASSERT_TRUE(Exp.Execute());
    EXPECT_TRUE(test::MatchesGolden("html/sample_internal.html", ReadFileBytes(Dir.File("sample.html"))));
}

// Another encoding: the declaration follows it, and what it lacks becomes a
// character reference; a byte-order mark begins every page written.
TEST(HTMLExportPage, EncodingAndByteOrderMark) {
    TempDir Dir;
    auto Data = std::make_unique<TMemDataset>();
    Data->AddFieldDef("Name", ftString, 20);
    Data->AppendRow({std::string("Zoë Ω")});
    Data->Open();
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("latin.html"));
    Exp.SetTitle("Café");
    Exp.SetEncoding("ISO-8859-1");
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("latin.html"));
    EXPECT_THAT(Page, HasSubstr("content=\"text/html; charset=iso-8859-1\">\r\n"));
    EXPECT_THAT(Page, HasSubstr("<Title>Caf\xE9</Title>"));
    EXPECT_THAT(Page, HasSubstr(">Zo\xEB &#937;</td>"));
    EXPECT_EQ(Exp.LossyCells(), 0);

    Exp.SetEncoding("utf-8");
    Exp.SetByteOrderMark(true);
    Exp.SetMaxRecords(1);
    Exp.SetGenerateIndex(true);
    Exp.SetFileName(Dir.File("paged.html"));
    ASSERT_TRUE(Exp.Execute());
    for (const char* Name : {"paged.html", "paged01.html"}) {
        const std::string Bytes = ReadFileBytes(Dir.File(Name));
        EXPECT_EQ(Bytes.substr(0, 11), "\xEF\xBB\xBF<HTML>\r\n") << Name;
        EXPECT_THAT(Bytes, HasSubstr("charset=utf-8")) << Name;
    }
}

TEST(HTMLExportPage, ExternalStyleSheetDerivedFromFileName) {
    InTempDir Here;
    auto Data = MakeItems(2);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("report.html");
    Exp.SetTitle("Report");
    Exp.SetUsingCSS(usExternal);
    Exp.HTMLOptions()->SetDefaultOptions({});
    Exp.HTMLOptions()->TextFont()->SetSize(10);
    Exp.HTMLOptions()->SetBackgroundFileName("paper.gif");
    ASSERT_TRUE(Exp.Execute());
    EXPECT_EQ(Exp.CSSFileName(), "report.css");
    EXPECT_TRUE(test::MatchesGolden("html/external_report.html", ReadFileBytes("report.html")));
    EXPECT_TRUE(test::MatchesGolden("html/external_report.css", ReadFileBytes("report.css")));
}

TEST(HTMLExportPage, StyleSheetLinkIsRelativeToThePage) {
    InTempDir Here;
    std::filesystem::create_directory("out");
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("out/report.html");
    Exp.SetUsingCSS(usExternal);
    ASSERT_TRUE(Exp.Execute());
    EXPECT_EQ(Exp.CSSFileName(), "out/report.css");
    EXPECT_TRUE(std::filesystem::exists("out/report.css"));
    EXPECT_THAT(ReadFileBytes("out/report.html"), HasSubstr("href=\"report.css\">\r\n"));
    Exp.SetCSSFileName("site style.css");
    ASSERT_TRUE(Exp.Execute());
    EXPECT_THAT(ReadFileBytes("out/report.html"), HasSubstr("href=\"../site%20style.css\">\r\n"));
}

TEST(HTMLExportPage, SplitPagesWithIndex) {
    InTempDir Here;
    auto Data = MakeItems(5);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("list.htm");
    Exp.SetTitle("List");
    Exp.SetMaxRecords(2);
    Exp.SetGenerateIndex(true);
    Exp.TableOptions()->SetBorderColor(clNavy);
    Exp.Footer()->Add("<p>end</p>");
    ASSERT_TRUE(Exp.Execute());
    EXPECT_EQ(Exp.PageFileName(), "list03.htm");
    EXPECT_TRUE(test::MatchesGolden("html/split_list01.htm", ReadFileBytes("list01.htm")));
    EXPECT_TRUE(test::MatchesGolden("html/split_list03.htm", ReadFileBytes("list03.htm")));
    EXPECT_TRUE(test::MatchesGolden("html/split_index.htm", ReadFileBytes("list.htm")));
    const std::string Page2 = ReadFileBytes("list02.htm");
    EXPECT_THAT(Page2, HasSubstr("item 3"));
    EXPECT_THAT(Page2, HasSubstr("item 4"));
    EXPECT_THAT(Page2, Not(HasSubstr("item 5")));
    EXPECT_FALSE(std::filesystem::exists("list04.htm"));
}

TEST(HTMLExportPage, PageNamesCountPastNineAndKeepNamesWithoutExtension) {
    InTempDir Here;
    auto Data = MakeItems(11);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("pages");
    Exp.SetMaxRecords(1);
    Exp.SetGenerateIndex(true);
    ASSERT_TRUE(Exp.Execute());
    for (const char* Name : {"pages01", "pages09", "pages10", "pages11"}) EXPECT_TRUE(std::filesystem::exists(Name)) << Name;
    EXPECT_FALSE(std::filesystem::exists("pages12"));
    EXPECT_THAT(ReadFileBytes("pages"), HasSubstr("<LI>\r\n<a href=\"pages10\">pages10</a>\r\n"));
}

// The link text is the page's name as formed from FileName; the link leads to
// the page from the index, which stands in the same folder.
TEST(HTMLExportPage, IndexLinksLeadToThePages) {
    InTempDir Here;
    std::filesystem::create_directory("out");
    auto Data = MakeItems(2);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetMaxRecords(1);
    Exp.SetGenerateIndex(true);
    struct Case { std::string FileName, Index, Link; } Cases[] = {
        {"out/list.htm", "out/list.htm", "<a href=\"list02.htm\">out/list02.htm</a>"},
        {Here.Dir().File("abs.htm"), Here.Dir().File("abs.htm"),
         "<a href=\"" + Here.Dir().File("abs02.htm") + "\">" + Here.Dir().File("abs02.htm") + "</a>"},
        {"my list #1.htm", "my list #1.htm", "<a href=\"my%20list%20%23102.htm\">my list #102.htm</a>"},
        {"a&b.htm", "a&b.htm", "<a href=\"a%26b02.htm\">a&amp;b02.htm</a>"},
    };
    for (const auto& c : Cases) {
        Exp.SetFileName(c.FileName);
        ASSERT_TRUE(Exp.Execute());
        EXPECT_THAT(ReadFileBytes(c.Index), HasSubstr("<LI>\r\n" + c.Link + "\r\n</UL>")) << c.FileName;
    }
}

TEST(HTMLExportPage, EachSplitPageIsClosedExactlyOnce) {
    InTempDir Here;
    auto Data = MakeItems(6);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("six.html");
    Exp.SetMaxRecords(3);
    ASSERT_TRUE(Exp.Execute());
    for (const char* Name : {"six01.html", "six02.html"}) {
        const std::string Page = ReadFileBytes(Name);
        EXPECT_EQ(Page.find("</HTML>"), Page.rfind("</HTML>")) << Name;
        EXPECT_TRUE(Page.ends_with("</BODY>\r\n</HTML>\r\n")) << Name;
    }
    EXPECT_FALSE(std::filesystem::exists("six03.html"));
    // Without GenerateIndex the file named FileName is not written.
    EXPECT_FALSE(std::filesystem::exists("six.html"));
}

TEST(HTMLExportPage, EmptyDatasetGivesACompletePage) {
    TempDir Dir;
    auto Data = MakeItems(0);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("empty.html"));
    Exp.SetTitle("Nothing");
    bool Ended = false;
    Exp.OnEndExport = [&](TObject*) { Ended = true; };
    ASSERT_TRUE(Exp.Execute());
    EXPECT_TRUE(Ended);
    EXPECT_TRUE(test::MatchesGolden("html/empty.html", ReadFileBytes(Dir.File("empty.html"))));
}

TEST(HTMLExportPage, EmptyDatasetWritesItsPageToFileNameWhateverMaxRecords) {
    InTempDir Here;
    auto Data = MakeItems(0);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetTitle("Nothing");
    Exp.SetMaxRecords(2);
    for (const bool Index : {false, true}) {
        SCOPED_TRACE(Index);
        const std::string Name = Index ? "indexed.html" : "plain.html";
        Exp.SetFileName(Name);
        Exp.SetGenerateIndex(Index);
        ASSERT_TRUE(Exp.Execute());
        const std::string Page = ReadFileBytes(Name);
        EXPECT_THAT(Page, HasSubstr(" <Title>Nothing</Title>"));
        EXPECT_THAT(Page, HasSubstr("</Table>\r\n"));
        EXPECT_TRUE(Page.ends_with("</BODY>\r\n</HTML>\r\n"));
        EXPECT_THAT(Page, Not(HasSubstr("<UL>")));
        EXPECT_FALSE(std::filesystem::exists(Name.substr(0, Name.size() - 5) + "01.html"));
    }
}

TEST(HTMLExportPage, CellParamsFromTheHandler) {
    TempDir Dir;
    auto Data = MakeItems(2);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("cells.html"));
    Exp.OnGetHTMLCellParams = [](TObject*, TField* Field, THTMLAlign& Align, TFont* Font, TColor& Background) {
        const std::string Value = Field->AsString();
        if (Value == "item 1") Background = clYellow;
        if (Value == "10") Font->SetStyle({fsBold});
        if (Value == "item 2") {
            Align = halCenter;
            Font->SetName("Courier New");
            Font->SetSize(12);
            Font->SetColor(clRed);
            Font->SetStyle({fsItalic, fsUnderline, fsStrikeOut});
        }
    };
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("cells.html"));
    EXPECT_TRUE(test::MatchesGolden("html/cell_params.html", Page));
    EXPECT_THAT(Page, HasSubstr("    <td class=\"TrOdd\" style=\"background-color: #FFFF00\">item 1</td>\r\n"));
    EXPECT_THAT(Page, HasSubstr("    <td class=\"TrOdd\" align=Right style=\"font-weight: bold\">10</td>\r\n"));
    EXPECT_THAT(Page, HasSubstr("    <td class=\"TrRows\" align=Right>20</td>\r\n"));
}

TEST(HTMLExportPage, HandlerSeesTheRowBackgroundAndTheTextFont) {
    TempDir Dir;
    auto Data = MakeItems(2);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("seen.html"));
    Exp.HTMLOptions()->TextFont()->SetStyle({fsBold});
    std::vector<TColor> Seen;
    Exp.OnGetHTMLCellParams = [&](TObject* Sender, TField*, THTMLAlign&, TFont* Font, TColor& Background) {
        EXPECT_EQ(Sender, &Exp);
        EXPECT_TRUE(*Font == *Exp.HTMLOptions()->TextFont());
        Seen.push_back(Background);
        Font->SetStyle({});
    };
    ASSERT_TRUE(Exp.Execute());
    EXPECT_EQ(Seen, (std::vector<TColor>{13527808, 13527808, 15497728, 15497728}));
    EXPECT_THAT(ReadFileBytes(Dir.File("seen.html")),
                HasSubstr("<td class=\"TrRows\" align=Right style=\"font-weight: normal\">20</td>"));
}

TEST(HTMLExportPage, DataAndCaptionsNeverBecomeMarkup) {
    TempDir Dir;
    TMemDataset Data;
    Data.AddFieldDef("Price <USD>", ftString, 30);
    Data.AddFieldDef("<script>", ftString, 30);
    Data.AddFieldDef("Notes", ftMemo);
    Data.AppendRow({V{std::string("a<b & c")}, V{std::string("\"quoted\"")}, V{std::string("one\r\ntwo\nthree")}});
    Data.AppendRow({V{std::string("")}, V{}, V{std::string("Ünï Ж 漢")}});
    Data.Open();
    TTbHTMLExport Exp;
    Exp.SetDataset(&Data);
    Exp.SetFileName(Dir.File("escape.html"));
    Exp.ExportedFields()->Add("Price <USD>");
    Exp.ExportedFields()->Add("<script>");
    Exp.ExportedFields()->Add("Notes");
    Exp.SetTitle("<b>Verbatim</b>");
    Exp.Header()->Add("<h1>Header & markup</h1>");
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("escape.html"));
    EXPECT_TRUE(test::MatchesGolden("html/escaping.html", Page));
    EXPECT_THAT(Page, HasSubstr("<td class=\"ThRows\">Price &lt;USD&gt;</td>"));
    EXPECT_THAT(Page, HasSubstr("<td class=\"ThRows\">&lt;script&gt;</td>"));
    EXPECT_THAT(Page, HasSubstr(">a&lt;b &amp; c</td>"));
    EXPECT_THAT(Page, HasSubstr(">&quot;quoted&quot;</td>"));
    EXPECT_THAT(Page, HasSubstr(">one<br>two<br>three</td>"));
    EXPECT_THAT(Page, HasSubstr("<td class=\"TrRows\">&nbsp;</td>\r\n    <td class=\"TrRows\">&nbsp;</td>"));
    EXPECT_THAT(Page, HasSubstr(" <Title><b>Verbatim</b></Title>"));
    EXPECT_THAT(Page, HasSubstr("<h1>Header & markup</h1>\r\n"));
    EXPECT_THAT(Page, HasSubstr("charset=utf-8"));
}

TEST(HTMLExportPage, GetExportTextRunsBeforeEscaping) {
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("text.html"));
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Item") Text = "<" + Text + ">";
        else Text.clear();
    };
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("text.html"));
    EXPECT_THAT(Page, HasSubstr(">&lt;item 1&gt;</td>"));
    EXPECT_THAT(Page, HasSubstr("align=Right>&nbsp;</td>"));
}

TEST(HTMLExportPage, BackgroundAndFontNamesCannotLeaveTheirRule) {
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("bg.html"));
    Exp.HTMLOptions()->SetBackgroundFileName("x.png); } BODY { color: red } </Style><script>alert(1)</script>(");
    Exp.HTMLOptions()->TextFont()->SetName("Arial; } </Style><script>");
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("bg.html"));
    EXPECT_THAT(Page, Not(HasSubstr("<script>")));
    EXPECT_EQ(Page.find("</Style>"), Page.rfind("</Style>"));
    EXPECT_THAT(Page, HasSubstr("background-image: url(x.png\\29 ;\\20 \\7D \\20 BODY"));
    EXPECT_THAT(Page, HasSubstr("font-family: Arial\\3B  \\7D  \\3C \\2F Style\\3E \\3C script\\3E ;"));
    // Ordinary names stay as they are.
    Exp.HTMLOptions()->SetBackgroundFileName("images/paper.gif");
    Exp.HTMLOptions()->TextFont()->SetName("Times New Roman, serif");
    ASSERT_TRUE(Exp.Execute());
    const std::string Plain = ReadFileBytes(Dir.File("bg.html"));
    EXPECT_THAT(Plain, HasSubstr("\r\nbackground-image: url(images/paper.gif)\r\n"));
    EXPECT_THAT(Plain, HasSubstr("         font-family: Times New Roman, serif;\r\n"));
}

TEST(HTMLExportPage, SystemColoursAreWrittenAsTheirRGBValue) {
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("sys.html"));
    const TColor Saved = ColorToRGB(clBtnFace);
    SetSystemColor(15, 0x123456);
    Exp.HTMLOptions()->SetBackgroundColor(clBtnFace);
    Exp.Execute();
    SetSystemColor(15, Saved);
    EXPECT_THAT(ReadFileBytes(Dir.File("sys.html")), HasSubstr("  BODY { background: #563412; color: #FFFFFF;\r\n"));
}

TEST(HTMLExportPage, AdvancedAttributesGoIntoBodyAndTableTags) {
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("adv.html"));
    for (const char* Line : {"bgproperties=fixed", "", "bgproperties=fixed"}) Exp.HTMLOptions()->AdvancedAttributes()->Add(Line);
    Exp.TableOptions()->AdvancedAttributes()->Add(" width=\"100%\" ");
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("adv.html"));
    EXPECT_THAT(Page, HasSubstr("\r\n<BODY bgproperties=fixed>\r\n"));
    EXPECT_THAT(Page, HasSubstr("<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\" width=\"100%\">\r\n"));
}

// ---------------------------------------------------------------------------
// Style sheet variants

struct StyleCase {
    const char* Name;
    TDefaultOptions Defaults;
    bool ColHeaders;
    TColor BorderColor;
    int FontFamilyLines, FontSizeLines;
    bool ThRows, TrBC;
};

void PrintTo(const StyleCase& C, std::ostream* Out) { *Out << C.Name; }

class HTMLStyleSheet : public ::testing::TestWithParam<StyleCase> {};

TEST_P(HTMLStyleSheet, RulesFollowTheOptions) {
    const StyleCase& c = GetParam();
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("style.html"));
    Exp.HTMLOptions()->SetDefaultOptions(c.Defaults);
    Exp.SetColHeaders(c.ColHeaders);
    Exp.TableOptions()->SetBorderColor(c.BorderColor);
    ASSERT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes(Dir.File("style.html"));
    auto Count = [&Page](const std::string& What) {
        int n = 0;
        for (std::size_t p = Page.find(What); p != std::string::npos; p = Page.find(What, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(Count("font-family: Arial;"), c.FontFamilyLines);
    EXPECT_EQ(Count("font-size: 8pt;"), c.FontSizeLines);
    EXPECT_EQ(Count(".ThRows {"), c.ThRows ? 1 : 0);
    EXPECT_EQ(Count("class=\"ThRows\""), c.ThRows ? 2 : 0);
    EXPECT_EQ(Count(".TrBC {"), c.TrBC ? 1 : 0);
    EXPECT_EQ(Count("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">\r\n<tr><td>\r\n"), c.TrBC ? 1 : 0);
    EXPECT_EQ(Count("</Table>\r\n</td></tr>\r\n</Table>\r\n"), c.TrBC ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, HTMLStyleSheet,
    ::testing::Values(StyleCase{"initial", {doFontSize}, true, clWhite, 4, 0, true, false},
                      StyleCase{"none", {}, true, clWhite, 4, 4, true, false},
                      StyleCase{"both", {doFontName, doFontSize}, true, clWhite, 0, 0, true, false},
                      StyleCase{"sizeonly", {doFontName}, false, clWhite, 0, 3, false, false},
                      StyleCase{"frame", {doFontSize}, false, clBlack, 3, 0, false, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// Alignment

TEST(HTMLExportAlign, DefaultsAndColumnsAllignLines) {
    TempDir Dir;
    TMemDataset Data;
    Data.AddFieldDef("Name", ftString, 10);
    Data.AddFieldDef("PRICE", ftFloat);
    Data.AddFieldDef("Paid", ftBoolean);
    Data.AddFieldDef("Qty", ftInteger);
    Data.AddFieldDef("Code", ftString, 10);
    Data.AppendRow({V{std::string("n")}, V{1.5}, V{std::int64_t{1}}, V{std::int64_t{2}}, V{std::string("c")}});
    Data.Open();
    TTbHTMLExport Exp;
    Exp.SetDataset(&Data);
    Exp.SetFileName(Dir.File("align.html"));
    Exp.SetBoolAsCheckBox(true);
    Exp.Formats()->SetBooleanTrue("<input type=checkbox checked>");
    for (const char* Line : {" price = c ", "Qty=Middle", "Name", "code=L", "CODE=alright", "Name=alLeft"})
        Exp.ColumnsAllign()->Add(Line);
    ASSERT_TRUE(Exp.Execute());
    std::vector<int> Aligns;
    for (int i = 0; i < Exp.ColumnAligns().Count(); ++i) Aligns.push_back(Exp.ColumnAligns().GetValue(i));
    EXPECT_EQ(Aligns, (std::vector<int>{halLeft, halCenter, halCenter, halRight, halRight}));
    const std::string Page = ReadFileBytes(Dir.File("align.html"));
    EXPECT_THAT(Page, HasSubstr("<td class=\"TrOdd\" align=Left>n</td>"));
    EXPECT_THAT(Page, HasSubstr("<td class=\"TrOdd\" align=Center>1.50</td>"));
    // A boolean column while BoolAsCheckBox is set keeps the Formats text as it is.
    EXPECT_THAT(Page, HasSubstr("<td class=\"TrOdd\" align=Center><input type=checkbox checked></td>"));

    // A second run sees the lines as they are then.
    Exp.ColumnsAllign()->Clear();
    Exp.SetBoolAsCheckBox(false);
    Exp.Formats()->SetBooleanTrue("<yes>");
    ASSERT_TRUE(Exp.Execute());
    Aligns.clear();
    for (int i = 0; i < Exp.ColumnAligns().Count(); ++i) Aligns.push_back(Exp.ColumnAligns().GetValue(i));
    EXPECT_EQ(Aligns, (std::vector<int>{halNone, halRight, halNone, halRight, halNone}));
    EXPECT_THAT(ReadFileBytes(Dir.File("align.html")), HasSubstr("<td class=\"TrOdd\">&lt;yes&gt;</td>"));
}

// ---------------------------------------------------------------------------
// Run frame

TEST(HTMLExportRun, StopAfterTheThirdRecordClosesThePage) {
    TempDir Dir;
    auto Data = MakeItems(5);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("stop.html"));
    std::vector<std::string> Events;
    Exp.OnBeginExport = [&](TObject*) { Events.push_back("begin"); };
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        Events.push_back("record " + std::to_string(RecNo));
        if (RecNo == 3) Exp.Stop();
    };
    Exp.OnStopExport = [&](TObject*) { Events.push_back("stop"); };
    Exp.OnEndExport = [&](TObject*) { Events.push_back("end"); };
    EXPECT_TRUE(Exp.Execute());
    EXPECT_EQ(Events, (std::vector<std::string>{"begin", "record 1", "record 2", "record 3", "stop"}));
    EXPECT_FALSE(Exp.StopRequested());
    const std::string Page = ReadFileBytes(Dir.File("stop.html"));
    EXPECT_THAT(Page, HasSubstr("item 3"));
    EXPECT_THAT(Page, Not(HasSubstr("item 4")));
    EXPECT_TRUE(Page.ends_with("  </tr>\r\n</Table>\r\n<br>\r\n</BODY>\r\n</HTML>\r\n"));
}

TEST(HTMLExportRun, StopAtAPageBoundaryClosesThatPageOnceAndWritesNoIndex) {
    InTempDir Here;
    auto Data = MakeItems(5);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("stop.html");
    Exp.SetMaxRecords(2);
    Exp.SetGenerateIndex(true);
    Exp.OnRecordExported = [&](TObject*, int RecNo) { if (RecNo == 2) Exp.Stop(); };
    EXPECT_TRUE(Exp.Execute());
    const std::string Page = ReadFileBytes("stop01.html");
    EXPECT_EQ(Page.find("</HTML>"), Page.rfind("</HTML>"));
    EXPECT_FALSE(std::filesystem::exists("stop02.html"));
    EXPECT_FALSE(std::filesystem::exists("stop.html"));
}

TEST(HTMLExportRun, ShowAndPrintAskTheShellForFileName) {
    InTempDir Here;
    TMemoryShell Shell;
    SetShell(&Shell);
    auto Data = MakeItems(3);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName("shown.html");
    Exp.SetMaxRecords(2);
    Exp.SetShowFile(true);
    Exp.SetPrintFile(true);
    EXPECT_TRUE(Exp.Execute());
    SetShell(nullptr);
    ASSERT_EQ(Shell.Calls.size(), 2u);
    EXPECT_EQ(Shell.Calls[0].Verb, "print");
    EXPECT_EQ(Shell.Calls[1].Verb, "open");
    EXPECT_EQ(Shell.Calls[1].FileName, "shown.html");
}

TEST(HTMLExportRun, UncreatableFileRaisesAndSkipsTheEnd) {
    TempDir Dir;
    auto Data = MakeItems(1);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("missing/folder/x.html"));
    bool Ended = false;
    Exp.OnEndExport = [&](TObject*) { Ended = true; };
    EXPECT_THROW(Exp.Execute(), EFCreateError);
    EXPECT_FALSE(Ended);
}

TEST(HTMLExportRun, HandlerExceptionEndsTheRunWithTheFileClosed) {
    TempDir Dir;
    auto Data = MakeItems(3);
    TTbHTMLExport Exp;
    Exp.SetDataset(Data.get());
    Exp.SetFileName(Dir.File("thrown.html"));
    Exp.OnRecordExported = [](TObject*, int RecNo) {
        if (RecNo == 2) throw Exception("handler failed");
    };
    EXPECT_THROW(Exp.Execute(), Exception);
    const std::string Page = ReadFileBytes(Dir.File("thrown.html"));
    EXPECT_THAT(Page, HasSubstr("item 2"));
    EXPECT_THAT(Page, Not(HasSubstr("item 3")));
    // The exporter is usable again afterwards.
    Exp.OnRecordExported = nullptr;
    EXPECT_TRUE(Exp.Execute());
    EXPECT_THAT(ReadFileBytes(Dir.File("thrown.html")), HasSubstr("item 3"));
}

TEST(HTMLExportRun, ValidationComesFirst) {
    TTbHTMLExport Exp;
    EXPECT_THROW(Exp.Execute(), Exception);
    Exp.SetFileName("never.html");
    try {
        Exp.Execute();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Dataset not assigned!");
    }
    EXPECT_FALSE(std::filesystem::exists("never.html"));
}


// ---------------------------------------------------------------------------
// Template files

TEST(HTMLTemplateFile, SavesTheTwelveEntriesInOrder) {
    TempDir Dir;
    TTbHTMLExport Exp;
    Exp.HTMLOptions()->SetALinkColor(clBtnFace);
    Exp.SaveTemplateToFile(Dir.File("classic.htf"));
    const std::string Bytes = ReadFileBytes(Dir.File("classic.htf"));
    EXPECT_TRUE(test::MatchesGolden("html/classic.htf", Bytes));
    EXPECT_THAT(Bytes, HasSubstr("Font-color=0xFFFFFF\r\n"));
    EXPECT_THAT(Bytes, HasSubstr("ALinkColor=0x8000000F\r\n"));
}

TEST(HTMLTemplateFile, SaveThenLoadRestoresEveryValue) {
    TempDir Dir;
    TTbHTMLExport Source;
    Source.SetHTMLTemplate(htMurky);
    Source.HTMLOptions()->TextFont()->SetName("Verdana");
    Source.TableOptions()->SetBorderColor(clBtnFace);
    Source.SaveTemplateToFile(Dir.File("murky.htf"));

    TTbHTMLExport Target;
    Target.LoadTemplateFromFile(Dir.File("murky.htf"));
    EXPECT_EQ(Target.HTMLTemplate(), htClassic);
    const THTMLOptions &A = *Source.HTMLOptions(), &B = *Target.HTMLOptions();
    EXPECT_EQ(B.BackgroundColor(), A.BackgroundColor());
    EXPECT_EQ(B.LinkColor(), A.LinkColor());
    EXPECT_EQ(B.VLinkColor(), A.VLinkColor());
    EXPECT_EQ(B.ALinkColor(), A.ALinkColor());
    EXPECT_EQ(B.TextFont()->Color(), A.TextFont()->Color());
    EXPECT_EQ(B.TextFont()->Name(), "Verdana");
    const TTableOptions &C = *Source.TableOptions(), &D = *Target.TableOptions();
    EXPECT_EQ(D.HeadersRowBgColor(), C.HeadersRowBgColor());
    EXPECT_EQ(D.HeadersRowFontColor(), C.HeadersRowFontColor());
    EXPECT_EQ(D.TableFontColor(), C.TableFontColor());
    EXPECT_EQ(D.TableBgColor(), C.TableBgColor());
    EXPECT_EQ(D.OddRowBgColor(), C.OddRowBgColor());
    EXPECT_EQ(D.BorderColor(), clBtnFace);
}

TEST(HTMLTemplateFile, LoadKeepsWhatTheFileLacksOrCannotGive) {
    TempDir Dir;
    WriteFileBytes(Dir.File("partial.htf"),
                   "[HTML options]\r\nFont-color=255\r\nLinkColor=blue\r\nFont-family=\r\n"
                   "[Table options]\r\nOdd_row-bgcolor= 0x00FF00 \r\nEven_row-bgcolor=0X0000ff\r\n");
    TTbHTMLExport Exp;
    Exp.TableOptions()->SetBorderColor(clNavy);
    Exp.LoadTemplateFromFile(Dir.File("partial.htf"));
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Color(), clRed);
    EXPECT_EQ(Exp.HTMLOptions()->LinkColor(), 8253289);
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Name(), "Arial");
    EXPECT_EQ(Exp.HTMLOptions()->BackgroundColor(), 10040115);
    EXPECT_EQ(Exp.TableOptions()->OddRowBgColor(), clLime);
    EXPECT_EQ(Exp.TableOptions()->TableBgColor(), clRed);
    EXPECT_EQ(Exp.TableOptions()->BorderColor(), clNavy);
    EXPECT_EQ(Exp.TableOptions()->HeadersRowBgColor(), 255);

    // A missing file changes nothing.
    Exp.LoadTemplateFromFile(Dir.File("none.htf"));
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Color(), clRed);
}

TEST(HTMLTemplateFile, SavingIntoAnExistingFileKeepsItsOtherLines) {
    TempDir Dir;
    WriteFileBytes(Dir.File("mixed.htf"), "[Mine]\r\nKeep=1\r\n[Table options]\r\nBorder-color=0x000000\r\n");
    TTbHTMLExport Exp;
    Exp.SaveTemplateToFile(Dir.File("mixed.htf"));
    const std::string Bytes = ReadFileBytes(Dir.File("mixed.htf"));
    EXPECT_TRUE(Bytes.starts_with("[Mine]\r\nKeep=1\r\n[Table options]\r\nBorder-color=0xFFFFFF\r\n")) << Bytes;
    EXPECT_THAT(Bytes, HasSubstr("[HTML options]\r\nBackground-color=0x993333\r\n"));
}

}  // namespace
}  // namespace tabulon
