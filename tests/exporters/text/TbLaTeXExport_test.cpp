/*
 * Tests that the LaTeX exporter turns a dataset into a whole document, from the class line and
 * preamble through one or more bordered tabulars to the footer, with CRLF line ends, values
 * escaped for TeX, and text in the chosen code page. A fixture keeps one exporter and one
 * temporary output file, so each Run call points the exporter at a dataset and the file, executes
 * it and reads the bytes back. Small datasets, Worked with two fields and Three with one, feed the
 * line-by-line checks. Other tests cover the option objects, events, stopping, errors and
 * registration under the "tex" format.
 */
#include "exporters/text/TbLaTeXExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/Properties.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using V = TMemDataset::TValue;

// A text field and a number, one record: the worked document.
std::unique_ptr<TMemDataset> Worked() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({V{std::string("Smith")}, V{std::int64_t{42}}});
    ds->Open();
    return ds;
}

// Three records with one text field, Al, Bo and Cy, used where records must be counted or stopped.
std::unique_ptr<TMemDataset> Three() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    for (const char* name : {"Al", "Bo", "Cy"}) ds->AppendRow({V{std::string(name)}});
    ds->Open();
    return ds;
}

// Splits at CRLF only, so a lone LF or CR stays inside a line; the check after the loop fails the
// test if text follows the last line end, so every written line must be closed.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = Text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(Text.substr(start, end - start));
    EXPECT_EQ(start, Text.size()) << "text after the last line end";
    return lines;
}

class LaTeXExportTest : public ::testing::Test {
protected:
    // Dataset and file name are set again on every call, so a test may run several times and each
    // run overwrites out.tex; Execute must report success before the bytes are read.
    std::string Run(TDataSet* Data) {
        Exp.SetDataset(Data);
        Exp.SetFileName(File);
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(File);
    }

    // The temporary folder owns out.tex; File is built from it, so Dir must be declared before
    // File.
    TempDir Dir;
    std::string File = Dir.File("out.tex");
    TTbLaTeXExport Exp;
};

TEST_F(LaTeXExportTest, WorkedDocumentLineByLine) {
    auto data = Worked();
    // Code page 1252 must show up as cp1252 in the inputenc line, the second line below.
    Exp.LaTeXOptions()->SetCodePage(1252);
    const std::string document = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("tex/worked.tex", document));
    EXPECT_THAT(Lines(document),
                ElementsAre("\\documentclass[a4paper]{article}", "\\usepackage[cp1252]{inputenc}",
                            "\\usepackage[english]{babel}", "\\begin{document}", "", "\\par\\bigskip",
                            "\\begin{tabular}{|l|r|}", "\\hline", "{\\bf Name} & {\\bf Qty}", "\\\\", "\\hline",
                            "Smith & 42", "\\\\", "\\hline", "\\end{tabular}", "", "\\end{document}"));
}

TEST_F(LaTeXExportTest, TheUtf8CodePageDeclaresUtf8) {
    auto data = Worked();
    EXPECT_EQ(Exp.LaTeXOptions()->CodePage(), CP_UTF8);
    EXPECT_EQ(Lines(Run(data.get()))[1], "\\usepackage[utf8]{inputenc}");
}

TEST_F(LaTeXExportTest, SampleDatasetInUtf8) {
    auto data = MakeSampleDataset();
    // Header, footer and preamble texts are written as given, not escaped; the golden file fixes
    // where each goes.
    Exp.Header()->SetText("\\section*{Sample}\r\nAll rows:");
    Exp.Footer()->SetText("\\vfill\r\nThe end.");
    Exp.Preambula()->SetText("\\usepackage{lmodern}");
    const std::string document = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("tex/sample.tex", document));
    // One column letter per field of the sample dataset, chosen by the field's kind, each bordered
    // by bars.
    EXPECT_THAT(document, HasSubstr("\\begin{tabular}{|r|l|r|r|l|l|l|}\r\n"));
}

// The first lines depend on version, class and parameters: empty parameters drop the brackets, and
// LaTeX 2.09 uses documentstyle and writes no package or preamble lines.
TEST_F(LaTeXExportTest, FirstLinesFollowVersionClassAndParameters) {
    struct TCase {
        TLaTeXVersion Version;
        TDocumentStyle Style;
        std::string Params;
        std::vector<std::string> Lines;  // up to the begin of the document
    };
    const std::vector<TCase> cases = {
        {LaTeX2e,
         dsArticle,
         "",
         {"\\documentclass{article}", "\\usepackage[utf8]{inputenc}", "\\usepackage[english]{babel}", "\\usepackage{x}",
          "", "\\begin{document}"}},
        {LaTeX2e,
         dsBook,
         "a5paper,twoside",
         {"\\documentclass[a5paper,twoside]{book}", "\\usepackage[utf8]{inputenc}", "\\usepackage[english]{babel}",
          "\\usepackage{x}", "", "\\begin{document}"}},
        // The old format has no packages and no preamble lines.
        {LaTeX209, dsArticle, "a4paper", {"\\documentstyle[a4paper]{article}", "\\begin{document}"}},
        {LaTeX209, dsBook, "", {"\\documentstyle{book}", "\\begin{document}"}},
    };
    // One dataset and one preamble serve all cases, and each case sets all three options, so
    // nothing carries over between cases.
    auto data = Worked();
    Exp.Preambula()->SetText("\\usepackage{x}");
    for (const TCase& c : cases) {
        Exp.LaTeXOptions()->SetLaTeXVersion(c.Version);
        Exp.LaTeXOptions()->SetDocumentStyle(c.Style);
        Exp.LaTeXOptions()->SetDocumentParams(c.Params);
        const auto lines = Lines(Run(data.get()));
        // Only the leading lines are compared, as many as the case lists; the table after them is
        // the same in every case.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(c.Lines.size())), c.Lines)
            << c.Params;
    }
}

// The preamble is one block: an entry spread over lines stays whole, and one
// empty line follows the block.
TEST_F(LaTeXExportTest, PreambleLinesFormOneBlockFollowedByOneEmptyLine) {
    struct TCase {
        std::string Preambula;
        std::vector<std::string> Lines;  // after babel, up to the begin of the document
    };
    // An empty preamble writes neither its lines nor the empty line, so begin document follows
    // babel at once.
    const std::vector<TCase> cases = {
        {"", {"\\begin{document}"}},
        {"\\usepackage{x}", {"\\usepackage{x}", "", "\\begin{document}"}},
        {"\\newcommand{\\pair}[2]{%\r\n  #1 and #2}\r\n\\usepackage{y}",
         {"\\newcommand{\\pair}[2]{%", "  #1 and #2}", "\\usepackage{y}", "", "\\begin{document}"}},
    };
    auto data = Worked();
    for (const TCase& c : cases) {
        Exp.Preambula()->SetText(c.Preambula);
        const auto lines = Lines(Run(data.get()));
        // Three lines come first (document class, inputenc, babel), and the comparison reads three
        // plus the case's count, so the document must be longer than that.
        ASSERT_GT(lines.size(), 3 + c.Lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + static_cast<long>(c.Lines.size())),
                  c.Lines)
            << c.Preambula;
    }
}

TEST_F(LaTeXExportTest, RussianSwitchesLanguageInTheBody) {
    auto data = Worked();
    // A language list naming Russian adds a providecommand after babel, and the body starts with
    // \Rus; no empty line comes before begin document, as the preamble is empty.
    Exp.LaTeXOptions()->SetLanguages("Russian,english");
    auto lines = Lines(Run(data.get()));
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 7),
                ElementsAre("\\documentclass[a4paper]{article}", "\\usepackage[utf8]{inputenc}",
                            "\\usepackage[Russian,english]{babel}",
                            "\\providecommand{\\Rus}{\\selectlanguage{russian}}", "\\begin{document}", "\\Rus", ""));
    // The old version drops the packages and the command definition but keeps \Rus in the body.
    Exp.LaTeXOptions()->SetLaTeXVersion(LaTeX209);
    lines = Lines(Run(data.get()));
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 4),
                ElementsAre("\\documentstyle[a4paper]{article}", "\\begin{document}", "\\Rus", ""));
}

TEST_F(LaTeXExportTest, CodePageZeroOrLessIsTheSystemCodePage) {
    TLaTeXOptions options;
    // A value above zero is kept; zero or below means the system code page, read at the time
    // CodePage is called.
    for (const int value : {1251, 0, -1}) {
        options.SetCodePage(value);
        EXPECT_EQ(options.CodePage(), value > 0 ? value : SystemCodePage()) << value;
    }
    // After the system code page changes to 1252, both an existing options object set to zero and
    // a new one report 1252.
    SetSystemCodePage(1252);
    options.SetCodePage(0);
    EXPECT_EQ(options.CodePage(), 1252);
    EXPECT_EQ(TLaTeXOptions().CodePage(), 1252);
    // Restores the UTF-8 system code page that the other tests expect as the default.
    SetSystemCodePage(CP_UTF8);
}

TEST_F(LaTeXExportTest, ValuesBecomeLaTeXText) {
    struct TCase {
        std::string Value;
        int CodePage;
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {"50% of A_B {x}", CP_UTF8, "50\\% of A\\_B \\{x\\}"},
        {"#1 $5 & more", CP_UTF8, "\\#1 \\$5 \\& more"},
        {"C:\\path ~tilde ^caret", CP_UTF8, "C:\\textbackslash{}path \\textasciitilde{}tilde \\textasciicircum{}caret"},
        {"a < b | c > d", CP_UTF8, "a \\textless{} b \\textbar{} c \\textgreater{} d"},
        {"it's `x' -- -5 ---", CP_UTF8,
         "it\\textquotesingle{}s \\textasciigrave{}x\\textquotesingle{} -{}- -5 -{}-{}-"},
        {"say \"hi\"", CP_UTF8, "say \"hi\""},
        // Line breaks keep the row: the value becomes a column of lines.
        {"CR LF\r\nLF\nCR\rend", CP_UTF8, "\\begin{tabular}[t]{@{}l@{}}CR LF\\\\{}LF\\\\{}CR\\\\{}end\\end{tabular}"},
        {std::string("a\tb\x01"
                     "c\x7F",
                     6),
         CP_UTF8, "a\tb\\texttt{[U+0001]}c\\texttt{[U+007F]}"},
        {"Crème brûlée Łódź €", CP_UTF8, "Crème brûlée Łódź €"},
        {"ðą", CP_UTF8, "{\\fontencoding{T1}\\selectfont ð}{\\fontencoding{T1}\\selectfont ą}"},
        {"Ж 😀", CP_UTF8,
         "\\ifcsname u8:\\detokenize{Ж}\\endcsname Ж\\else\\texttt{[U+0416]}\\fi{} "
         "\\ifcsname u8:\\detokenize{😀}\\endcsname 😀\\else\\texttt{[U+1F600]}\\fi{}"},
        {"bad\xFF", CP_UTF8,
         "bad\\ifcsname u8:\\detokenize{\xEF\xBF\xBD}\\endcsname \xEF\xBF\xBD\\else\\texttt{[U+FFFD]}\\fi{}"},
        // In a code page the writer deals with what the code page lacks.
        {"Ж é", 1251, "Ж é"},
    };
    // LaTeXText is called directly, without a run, so each case tests escaping on its own for the
    // given code page.
    for (const TCase& c : cases) EXPECT_EQ(Exp.LaTeXText(c.Value, c.CodePage), c.Text) << c.Value;
}

// pdflatex reads a line into a buffer of 200,000 bytes: a row of a megabyte
// goes on lines of a few kilobytes that TeX reads as the very same text.
TEST_F(LaTeXExportTest, AValueOfAMegabyteGoesOnLinesPdflatexCanRead) {
    // About a megabyte of words, then runs with no blank in them (20000 x, 3000 backslashes, 3000
    // two-byte letters), so the writer must also break lines inside a run.
    std::string value;
    while (value.size() < 1000000) value += "words and more words ";
    value += std::string(20000, 'x') + std::string(3000, '\\');
    for (int i = 0; i < 3000; ++i) value += "\xC3\xA9";
    value += "50% end";
    TMemDataset data;
    data.AddFieldDef("Long", ftMemo);
    data.AppendRow({V{value}});
    data.Open();
    // Only the one field and no caption row, so the first \hline is followed directly by the row.
    Exp.ExportedFields()->Add("Long");
    Exp.SetColHeaders(false);
    const std::string document = Run(&data);
    const std::string before = "\\hline\r\n", after = "\r\n\\\\\r\n";
    // The row runs from after the first \hline line end to the end-of-row line; each piece of it
    // must fit in 4100 bytes.
    const std::size_t start = document.find(before) + before.size();
    std::string row = document.substr(start, document.find(after, start) - start);
    // A line end is appended because Lines fails on text after the last CRLF.
    for (const std::string& line : Lines(row + "\r\n")) EXPECT_LE(line.size(), 4100u);
    // TeX skips a comment sign with its line end, and reads a line end as a blank.
    for (std::size_t at; (at = row.find("%\r\n")) != std::string::npos;) row.erase(at, 3);
    // Breaks left over after the comment-sign breaks are removed read as blanks, so the rebuilt
    // row must equal the escaped value, byte for byte.
    for (std::size_t at; (at = row.find("\r\n")) != std::string::npos;) row.replace(at, 2, " ");
    EXPECT_EQ(row, Exp.LaTeXText(value, CP_UTF8));
}

TEST_F(LaTeXExportTest, ACodePageDocumentIsWrittenInItWithCodesForWhatItLacks) {
    TMemDataset ds;
    ds.AddFieldDef("Имя", ftString, 20);
    ds.AppendRow({V{std::string("Жук é_1")}});
    ds.Open();
    // In code page 1251 the inputenc line names cp1251, and letters the page has are written as
    // its own bytes.
    Exp.LaTeXOptions()->SetCodePage(1251);
    Exp.Header()->SetText("Заголовок ü");
    const auto lines = Lines(Run(&ds));
    EXPECT_EQ(lines[1], "\\usepackage[cp1251]{inputenc}");
    // The header, written raw, comes out in the code page, and the letter it lacks is written as a
    // U+ code in typewriter type.
    EXPECT_EQ(lines[5], "\xC7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA \\texttt{[U+00FC]}");
    EXPECT_EQ(lines[9], "{\\bf \xC8\xEC\xFF}");
    // The escaped underscore and the code for the missing letter sit in the same data row.
    EXPECT_EQ(lines[12], "\xC6\xF3\xEA \\texttt{[U+00E9]}\\_1");
}

TEST_F(LaTeXExportTest, AnUnknownCodePageFailsBeforeTheRunBegins) {
    auto data = Worked();
    bool began = false;
    Exp.OnBeginExport = [&](TObject*) { began = true; };
    // 12345 names no code page the converter knows: Execute throws EConvertError before
    // OnBeginExport and before any file exists.
    Exp.LaTeXOptions()->SetCodePage(12345);
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    EXPECT_THROW(Exp.Execute(), EConvertError);
    EXPECT_FALSE(began);
    EXPECT_FALSE(std::filesystem::exists(File));
}

TEST_F(LaTeXExportTest, CaptionsAreEscapedAndColumnsAlignedByKind) {
    auto data = MakeSampleDataset();
    // A Captions entry name=text replaces the field's header, and the caption is escaped like a
    // value.
    Exp.Captions()->Add("Name=Full_Name & 100%");
    Exp.ExportedFields()->SetText("Name\r\nPrice\r\nAmount\r\nActive");
    const auto lines = Lines(Run(data.get()));
    // Columns follow the order of ExportedFields, each aligned by its field's kind.
    EXPECT_EQ(lines[6], "\\begin{tabular}{|l|r|r|l|}");
    EXPECT_EQ(lines[8], "{\\bf Full\\_Name \\& 100\\%} & {\\bf Price} & {\\bf Amount} & {\\bf Active}");
}

TEST_F(LaTeXExportTest, ExportTextHandlerGetsEscapedTextAndIsWrittenAsItAnswers) {
    auto data = Worked();
    std::vector<std::string> seen;
    // The handler gets each value already escaped, and whatever it leaves in Text is written
    // unescaped, so the added % stays bare.
    Exp.OnGetExportText = [&](TObject*, TField* Field, std::string& Text) {
        seen.push_back(Text);
        if (Field->FieldName() == "Qty") Text = Text + "%";
    };
    data->First();
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    Exp.Execute();
    EXPECT_THAT(seen, ElementsAre("Smith", "42"));
    EXPECT_EQ(Lines(ReadFileBytes(File))[11], "Smith & 42%");

    TMemDataset special;
    special.AddFieldDef("S", ftString, 5);
    special.AppendRow({V{std::string("a_b")}});
    special.Open();
    seen.clear();
    Run(&special);
    // The underscore reaches the handler already escaped.
    EXPECT_THAT(seen, ElementsAre("a\\_b"));
}

TEST_F(LaTeXExportTest, ColHeadersOffAndHeaderFooterLinesVerbatim) {
    auto data = Three();
    Exp.SetColHeaders(false);
    Exp.Header()->SetText("Header with 50% raw");
    Exp.Footer()->SetText("Footer 1\r\nFooter 2");
    const auto lines = Lines(Run(data.get()));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 5, lines.end()),
                ElementsAre("Header with 50% raw", "\\par\\bigskip", "\\begin{tabular}{|l|}", "\\hline", "Al", "\\\\",
                            "\\hline", "Bo", "\\\\", "\\hline", "Cy", "\\\\", "\\hline", "\\end{tabular}", "",
                            "Footer 1", "Footer 2", "\\end{document}"));
}

TEST_F(LaTeXExportTest, StopAfterTheSecondRecordClosesTableAndDocument) {
    auto data = Three();
    std::vector<std::string> events;
    // RecNo counts from 1, and Stop during record 2 ends the run after that record.
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        events.push_back(std::to_string(RecNo));
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Exp.Footer()->SetText("not written");
    const std::string document = Run(data.get());
    // A stopped run fires OnStopExport instead of OnEndExport, clears the stop request, closes the
    // table and the document, and writes no footer.
    EXPECT_THAT(events, ElementsAre("1", "2", "stop"));
    EXPECT_FALSE(Exp.StopRequested());
    EXPECT_THAT(document, EndsWith("Al\r\n\\\\\r\n\\hline\r\nBo\r\n\\\\\r\n\\hline\r\n\\hline\r\n\\end{tabular}\r\n\r\n"
                                   "\\end{document}\r\n"));
}

// At most 30 records go in one tabular; each new one repeats the column caption row.
TEST_F(LaTeXExportTest, ALongTableGoesOnInANewTabularUnderItsCaptions) {
    const auto count = [](const std::string& Text, const std::string& Part) {
        int n = 0;
        for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
        return n;
    };
    for (const int records : {30, 31, 61}) {
        TMemDataset ds;
        ds.AddFieldDef("N", ftInteger);
        for (int i = 1; i <= records; ++i) ds.AppendRow({V{std::int64_t{i}}});
        ds.Open();
        const std::string document = Run(&ds);
        // Tables needed, rounded up: 30 gives 1, 31 gives 2, 61 gives 3.
        const int tables = (records + 29) / 30;
        EXPECT_EQ(count(document, "\\begin{tabular}{|r|}\r\n\\hline\r\n{\\bf N}\r\n\\\\\r\n\\hline\r\n"), tables)
            << records;
        EXPECT_EQ(count(document, "\\end{tabular}\r\n\r\n"), tables) << records;
        if (records == 31) {
            // With 31 records, record 30 closes the first tabular and record 31 opens the second,
            // under its own captions.
            EXPECT_THAT(document,
                        HasSubstr("\r\n30\r\n\\\\\r\n\\hline\r\n\\end{tabular}\r\n\r\n\\begin{tabular}{|r|}\r\n"
                                  "\\hline\r\n{\\bf N}\r\n\\\\\r\n\\hline\r\n31\r\n"));
        }
    }
}

TEST_F(LaTeXExportTest, WithoutGoToFirstRecordTheRunStartsAtTheCurrentRecord) {
    auto data = Three();
    data->First();
    data->Next();
    // With GoToFirstRecord false the run starts at the current record, here Bo after First and
    // Next.
    Exp.SetGoToFirstRecord(false);
    Exp.SetColHeaders(false);
    const std::string document = Run(data.get());
    EXPECT_THAT(document, Not(HasSubstr("Al\r\n")));
    EXPECT_THAT(document, HasSubstr("\\hline\r\nBo\r\n\\\\\r\n\\hline\r\nCy\r\n"));
}

TEST_F(LaTeXExportTest, AnErrorWritesNoFileAndReachesTheCaller) {
    auto data = Three();
    bool ended = false;
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    // Throwing in an event handler aborts the run: the exception reaches the caller, OnEndExport
    // is not called and no file is left in the folder.
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        if (RecNo == 2) throw Exception("handler failed");
    };
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    EXPECT_THROW(Exp.Execute(), Exception);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(test::FolderFiles(Dir.Path()).empty());

    // /dev/full takes no writes, so a full device is an EWriteError; systems without it skip this
    // part.
    if (!std::filesystem::exists("/dev/full")) return;
    Exp.OnRecordExported = nullptr;
    Exp.SetFileName("/dev/full");
    EXPECT_THROW(Exp.Execute(), EWriteError);
    EXPECT_FALSE(ended);
}

// The published properties must come in this order, each with its default when it has one.
TEST_F(LaTeXExportTest, PublishedPropertiesInOrderWithTheirDefaults) {
    std::vector<std::string> props;
    for (const TPropInfo& p : Exp.Properties().Props())
        props.push_back(p.Name + (p.Default ? "=" + *p.Default : std::string()));
    EXPECT_THAT(props,
                ElementsAre("About", "ExportedFields", "GoToFirstRecord=true", "PrintFile=false", "_Version",
                            "ExactValues=false", "LaTeXOptions", "Preambula", "FileName", "Dataset", "UserFormats",
                            "Formats", "Captions", "Header", "Footer", "ShowFile=false", "ColHeaders=true"));
    std::vector<std::string> options;
    for (const TPropInfo& p : Exp.LaTeXOptions()->Properties().Props())
        options.push_back(p.Name + "=" + p.GetText(*Exp.LaTeXOptions()) + (p.Default ? " (" + *p.Default + ")" : ""));
    EXPECT_THAT(options, ElementsAre("LaTeXVersion=LaTeX2e (LaTeX2e)", "DocumentStyle=dsArticle (dsArticle)",
                                     "DocumentParams=a4paper", "CodePage=65001", "Languages=english"));
}

TEST_F(LaTeXExportTest, OptionsAndPreambleAreCopied) {
    TLaTeXOptions source;
    source.SetLaTeXVersion(LaTeX209);
    source.SetDocumentStyle(dsBook);
    source.SetDocumentParams("");
    source.SetCodePage(1250);
    source.SetLanguages("polish");
    // SetLaTeXOptions takes over every field of the source, an empty DocumentParams included.
    Exp.SetLaTeXOptions(&source);
    const TLaTeXOptions& o = *Exp.LaTeXOptions();
    EXPECT_EQ(o.LaTeXVersion(), LaTeX209);
    EXPECT_EQ(o.DocumentStyle(), dsBook);
    EXPECT_EQ(o.DocumentParams(), "");
    EXPECT_EQ(o.CodePage(), 1250);
    EXPECT_EQ(o.Languages(), "polish");
    TTbFormats other;
    // Assigning from a formats object of another type leaves Languages as it was.
    Exp.LaTeXOptions()->Assign(&other);
    EXPECT_EQ(o.Languages(), "polish");

    TStringList lines{"\\usepackage{a}", "\\usepackage{b}"};
    // SetPreambula takes the list's lines; passing nullptr afterwards leaves the preamble
    // unchanged.
    Exp.SetPreambula(&lines);
    Exp.SetPreambula(nullptr);
    EXPECT_EQ(*Exp.Preambula(), lines);
}

// The "tex" format creates this class, and the class can also be created by its name.
TEST(LaTeXExportRegistration, KnownAsFormatAndClass) {
    const TExportFormat* format = FindExportFormat("tex");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "tex");
    EXPECT_EQ(format->Create()->ClassName(), "TTbLaTeXExport");
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbLaTeXExport", nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ClassName(), "TTbLaTeXExport");
}

}  // namespace
}  // namespace tabulon
