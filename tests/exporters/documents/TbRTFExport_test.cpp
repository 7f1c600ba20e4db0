/*
 * Exercises the RTF exporter end to end. Each fixture test configures a TTbRTFExport over a
 * dataset and calls Execute into a temporary file. It then compares the bytes with a golden file
 * or checks single lines split on CRLF. The fixture installs a fixed text measurer and a memory
 * shell before each test and clears both afterwards, so column widths are predictable and show or
 * print requests are only recorded. The standalone tests cover registration under "rtf" and "doc",
 * published property order and defaults, copying of options, and widths measured from real font
 * files.
 */
#include "exporters/documents/TbRTFExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using ::testing::EndsWith;

// Splits on CRLF only, so a lone LF stays inside its line and a trailing CRLF leaves a final empty
// string: "a\r\nb\r\n" gives {"a", "b", ""}.
std::vector<std::string> Lines(const std::string& S) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = S.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(S.substr(start, end - start));
    lines.push_back(S.substr(start));
    return lines;
}

// Resumes the search one past the previous match start, so overlapping matches count: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& S, const std::string& Part) {
    std::size_t n = 0;
    for (std::size_t pos = S.find(Part); pos != std::string::npos; pos = S.find(Part, pos + 1)) ++n;
    return n;
}

// Measures text with Measurer for as long as it lives.
class TMeasuringWith {
public:
    // Clears the global measurer to null on destruction rather than restoring any measurer set
    // before it.
    explicit TMeasuringWith(TTextMeasurer& Measurer) { SetTextMeasurer(&Measurer); }
    ~TMeasuringWith() { SetTextMeasurer(nullptr); }
};

// Every test measures with the fixed double (8 pixels a character in bold
// Arial 10, 7 in regular) and keeps the shell to itself.
class RTFExport : public ::testing::Test {
protected:
    // Each test starts with a fresh sample dataset and the output name out.rtf in its own temp
    // folder; a test may swap in a local dataset afterwards.
    void SetUp() override {
        SetTextMeasurer(&FMeasurer);
        SetShell(&FShell);
        FData = test::MakeSampleDataset();
        FExport.SetDataset(FData.get());
        FExport.SetFileName(FDir.File("out.rtf"));
    }
    // FMeasurer and FShell die with the fixture, so the globals are reset to keep later tests from
    // reaching dangling pointers.
    void TearDown() override {
        SetTextMeasurer(nullptr);
        SetShell(nullptr);
    }
    // EXPECT rather than ASSERT, so a failed Execute still reads whatever file exists; repeated
    // calls overwrite the same file.
    std::string Run() {
        EXPECT_TRUE(FExport.Execute());
        return ReadFileBytes(FExport.FileName());
    }
    // The \cellx boundaries of the row definition.
    std::vector<std::string> Boundaries(const std::string& Document) {
        std::vector<std::string> found;
        // rfind with position 0 is a prefix test; "\cellx686" yields "686".
        for (const std::string& line : Lines(Document))
            if (line.rfind("\\cellx", 0) == 0) found.push_back(line.substr(6));
        return found;
    }

    TFixedMeasurer FMeasurer;
    TMemoryShell FShell;
    TempDir FDir;
    // Declared before FExport, so the exporter, which is handed a raw pointer to this dataset, is
    // destroyed first.
    std::unique_ptr<TMemDataset> FData;
    TTbRTFExport FExport;
};

TEST_F(RTFExport, SampleDocument) {
    const std::string bytes = Run();
    EXPECT_TRUE(test::MatchesGolden("rtf/sample.rtf", bytes));
}

// Header and footer are written as they stand (they may carry control words);
// captions and values are text, their backslashes and braces escaped; text
// beyond ASCII is \uN? everywhere.
TEST_F(RTFExport, HeaderFooterCaptionsAndValues) {
    TMemDataset data;
    data.AddFieldDef("Code", ftString, 10);
    data.AddFieldDef("Path", ftString, 30);
    data.AddFieldDef("Qty", ftInteger);
    using V = TMemDataset::TValue;
    // Braces and backslashes in values must come out escaped; the integer is formatted before
    // escaping.
    data.AppendRow({V{std::string("A{1}")}, V{std::string("C:\\temp\\x")}, V{std::int64_t{1250}}});
    // A UTF-8 value beyond ASCII and a value carrying a CRLF; the second row's Qty is null.
    data.AppendRow({V{std::string("\xC3\xA9t\xC3\xA9")}, V{std::string("two\r\nlines")}, V{}});
    data.Open();
    FExport.SetDataset(&data);
    // Header lines keep their control words verbatim; only the non-ASCII letter is converted.
    FExport.Header()->Add("{\\b Stock} for M\xC3\xBCnchen");
    FExport.Header()->Add("second header line");
    FExport.Footer()->Add("\\i Page end");
    // The literal is split because a hex escape would swallow the following "e", which is a hex
    // digit.
    FExport.Footer()->Add(
        "Gr\xC3\xBC\xC3\x9F"
        "e");
    // Captions entries pair a field with its caption; this caption holds a backslash and braces
    // that must be escaped.
    FExport.Captions()->Add("Path = Folder \\ {dir}");
    // Split for the same reason: "c" after "\xBC" would extend the hex escape.
    FExport.Captions()->Add(
        "Qty=Menge \xE2\x80\x94 St\xC3\xBC"
        "ck");
    std::vector<std::string> seen;
    FExport.OnGetExportText = [&seen](TObject*, TField*, std::string& Text) { seen.push_back(Text); };

    const std::string bytes = Run();
    EXPECT_TRUE(test::MatchesGolden("rtf/header_footer_captions.rtf", bytes));
    // The text handler sees the value before it is escaped.
    ASSERT_EQ(seen.size(), 6u);
    // Six calls are two rows times three fields in row order, so captions never reach the handler;
    // index 2 is the first row's Qty with its thousands separator and index 5 the second row's
    // null Qty as an empty string.
    EXPECT_EQ(seen[0], "A{1}");
    EXPECT_EQ(seen[1], "C:\\temp\\x");
    EXPECT_EQ(seen[2], "1,250");
    EXPECT_EQ(seen[5], "");
}

// No control character stands in the document: readers keep none of them, a
// NUL cuts a text short in unrtf. The cells that lose them are counted; tab and
// line ends keep their own forms.
TEST_F(RTFExport, ControlCharactersAreLeftOutOfValuesCaptionsHeaderAndFooterAndCounted) {
    TMemDataset data;
    data.AddFieldDef("Raw", ftString, 10);
    using V = TMemDataset::TValue;
    // The explicit length keeps the embedded NUL and the BEL; without it the string would end at
    // "a".
    data.AppendRow({V{std::string("a\0b\x07", 4)}});
    data.AppendRow({V{std::string("tab\tline\x1B")}});
    data.Open();
    FExport.SetDataset(&data);
    FExport.Captions()->Add("Raw=E\x1Bsc");
    FExport.Header()->Add("head\x01line");
    // Length 5 keeps the trailing NUL in the footer line.
    FExport.Footer()->Add(std::string("foot\0", 5));

    const std::string bytes = Run();
    // Only CR and LF may appear below 0x20 anywhere in the output, including font and color
    // tables.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        EXPECT_FALSE(c < 0x20 && c != '\r' && c != '\n') << "byte " << int{c} << " at " << i;
    }
    // NUL and BEL are dropped from the first value, and the tab becomes the \tab control word
    // followed by a space.
    EXPECT_NE(bytes.find("{ab}\\cell"), std::string::npos);
    EXPECT_NE(bytes.find("{tab\\tab line}\\cell"), std::string::npos);
    EXPECT_NE(bytes.find(" Esc}\\cell"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nheadline\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nfoot\r\n"), std::string::npos);
    // The caption and the two values; header and footer are no cells.
    EXPECT_EQ(FExport.LossyCells(), 3);
    EXPECT_EQ(FExport.FirstLossyField(), "Raw");
    EXPECT_EQ(FExport.LossyCellsReason(), SRTFControlsLeftOut);
}

TEST_F(RTFExport, ColumnWidthsFromCaptionsAndEntries) {
    // "Name" in bold Arial 10 measures 32 pixels, "W" 8.
    struct Case {
        // Each Entries list replaces ColumnsWidth before a run; field names match
        // case-insensitively and the number counts widths of "W", 8 pixels each, unless it equals
        // the caption's measured width.
        std::vector<std::string> Entries;
        std::string Boundary;
    } cases[] = {
        {{}, "686"},                     // 36 + 32 * 20 + 10
        {{"Name=abc"}, "686"},           // not a number: the caption's width
        {{"name = 12"}, "1966"},         // twelve widths of W: 36 + 96 * 20 + 10
        {{"NAME=32"}, "686"},            // equal to the measured width: taken as pixels
        {{"Name=12", "Name=3"}, "526"},  // the last entry decides
        {{"Name=12", "Name=x"}, "686"},
        {{"Name 12", "Other=12"}, "686"},  // no "=", another field
        {{"Name=-5"}, "686"},              // a negative width is no width
        {{" Name\t=\t0 "}, "46"},
    };
    // A single exported field, so exactly one \cellx boundary is expected per run.
    FExport.ExportedFields()->Add("Name");
    for (const Case& c : cases) {
        FExport.ColumnsWidth()->Clear();
        for (const std::string& entry : c.Entries) FExport.ColumnsWidth()->Add(entry);
        EXPECT_EQ(Boundaries(Run()), std::vector<std::string>{c.Boundary}) << ::testing::PrintToString(c.Entries);
    }
}

TEST_F(RTFExport, BoundariesAddUpOverTheExportedColumns) {
    // Boundaries accumulate: ID 16 px gives 36 + 320 + 10 = 366, "Unit price" 80 px adds 1600 + 10
    // for 1976, Notes 4 W is 32 px and adds 640 + 10 for 2626.
    FExport.ExportedFields()->SetText("ID\r\nPrice\r\nNotes");
    FExport.Captions()->Add("Price=Unit price");
    FExport.ColumnsWidth()->Add("Notes=4");
    // ID 2 chars, "Unit price" 10, Notes 4 Ws, each 8 pixels wide.
    EXPECT_EQ(Boundaries(Run()), (std::vector<std::string>{"366", "1976", "2626"}));
}

TEST_F(RTFExport, CellParameters) {
    FExport.ExportedFields()->SetText("ID\r\nName\r\nPrice\r\nActive");
    // Called once per cell with the alignment, font and background to adjust before that cell is
    // written.
    FExport.OnGetRTFCellParams = [](TObject* Sender, TField* Field, TRTFAlign& Align, TFont* AFont,
                                    TColor& Background) {
        EXPECT_NE(dynamic_cast<TTbRTFExport*>(Sender), nullptr);
        const std::string name = Field->FieldName();
        if (name == "ID") {
            Align = ralCenter;
            AFont->SetSize(14);  // a size alone is not written
        } else if (name == "Name") {
            AFont->SetName("Courier New");
            AFont->SetSize(9);
            AFont->SetStyle({fsItalic});
            Align = ralLeft;
        } else if (name == "Price") {
            if (!Field->IsNull() && Field->AsFloat() < 0) AFont->SetColor(clRed);
            Background = Field->IsNull() ? clWhite : clYellow;
        } else {
            AFont->SetColor(clBlue);
            AFont->SetStyle({fsUnderline, fsStrikeOut});
            Background = clWhite;
        }
    };
    const std::string bytes = Run();
    EXPECT_TRUE(test::MatchesGolden("rtf/cell_params.rtf", bytes));
    // Every Name cell uses Courier New, yet it occurs once, so cells refer to a single font table
    // entry.
    EXPECT_EQ(Occurrences(bytes, "Courier New"), 1u);
    // The third line is the color table: black first, then one entry per used color; the clWhite
    // backgrounds add no entry.
    EXPECT_EQ(Lines(bytes)[2],
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red0\\green0\\blue255;"
              "\\red255\\green0\\blue0;}");
}

// The two names differ only in case yet get separate font table entries, and both captions and
// cells select \f0.
TEST_F(RTFExport, HeaderAndDefaultFontOfOneFaceBothSelectTheFirstEntry) {
    FExport.RTFOptions()->HeaderFont()->SetName("Verdana");
    FExport.RTFOptions()->DefaultFont()->SetName("verdana");
    FExport.ExportedFields()->Add("ID");
    const std::vector<std::string> lines = Lines(Run());
    EXPECT_EQ(lines[1], "{\\fonttbl{\\f0\\fnil Verdana;}{\\f1\\fnil verdana;}}");
    // \fs counts half-points, so 20 is the 10-point size of both fonts.
    EXPECT_EQ(lines[3], "\\f0\\fs20");
    EXPECT_EQ(lines[8], "\\f0\\fs20");
    EXPECT_EQ(lines[9], "\\pard\\intbl\\li30\\ri30{\\b ID}\\cell\\row");
    EXPECT_EQ(lines[10], "\\f0\\fs20");
}

TEST_F(RTFExport, WithoutCaptionRowAndWithoutFields) {
    FExport.SetColHeaders(false);
    FExport.ExportedFields()->Add("ID");
    std::vector<std::string> lines = Lines(Run());
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[8], "\\f0\\fs20");  // the first entry named Arial
    // With captions off, the first line after the setup is the first record; its numeric ID is
    // right aligned with \qr.
    EXPECT_EQ(lines[9], "\\pard\\intbl\\li30\\ri30\\qr{1}\\cell\\row");

    FExport.SetColHeaders(true);
    // A name matching no field leaves a row definition without cells; each of the four \row lines
    // is the caption row or one of three records, all empty.
    FExport.ExportedFields()->SetText("NoSuchField");
    lines = Lines(Run());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "{\\rtf1\\ansi\\deff0\\deftab720", "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}}",
                  "{\\colortbl\\red0\\green0\\blue0;}", "\\f0\\fs20", "\\par", "\\trowd\\trql\\trgaph0\\trleft36",
                  "\\f0\\fs20", "\\row", "\\f0\\fs20", "\\row", "\\row", "\\row", "\\pard", "\\par", "}"}));
}

TEST_F(RTFExport, EmptyDataset) {
    // The dataset has a field but no records.
    TMemDataset empty;
    empty.AddFieldDef("Name", ftString, 10);
    empty.Open();
    FExport.SetDataset(&empty);
    FExport.Header()->Add("Title");
    FExport.Footer()->Add("End");
    int ended = 0;
    FExport.OnEndExport = [&ended](TObject*) { ++ended; };
    const std::string bytes = Run();
    // Cutting at the first "\f0\fs20" skips the font and color tables; the caption row is still
    // defined and written.
    EXPECT_EQ(bytes.substr(bytes.find("\\f0\\fs20")),
              "\\f0\\fs20\r\nTitle\r\n\\par\r\n\\par\r\n\\trowd\\trql\\trgaph0\\trleft36\r\n"
              "\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth\r\n\\cellx686\r\n"
              "\\f0\\fs20\r\n\\pard\\intbl\\li30\\ri30{\\b Name}\\cell\\row\r\n\\f0\\fs20\r\n"
              "\\pard\r\n\\par\r\n\\par\r\nEnd\r\n}");
    // OnEndExport still fires once though no record was exported.
    EXPECT_EQ(ended, 1);
}

// No row follows the definition: none is written, so no reader takes the footer into the table.
TEST_F(RTFExport, EmptyDatasetWithoutCaptionRowDefinesNoRow) {
    TMemDataset empty;
    empty.AddFieldDef("Name", ftString, 10);
    empty.Open();
    FExport.SetDataset(&empty);
    FExport.SetColHeaders(false);
    FExport.Header()->Add("Title");
    FExport.Footer()->Add("End");
    const std::string bytes = Run();
    EXPECT_EQ(bytes.substr(bytes.find("\\f0\\fs20")),
              "\\f0\\fs20\r\nTitle\r\n\\par\r\n\\par\r\n\\f0\\fs20\r\n\\pard\r\n\\par\r\n\\par\r\nEnd\r\n}");
}

TEST_F(RTFExport, StopClosesTheDocument) {
    FExport.Footer()->Add("stopped here");
    FExport.SetShowFile(true);
    int stops = 0, ends = 0;
    // Stop is requested from inside the record callback after the second record is written.
    FExport.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 2) FExport.Stop();
    };
    FExport.OnStopExport = [&stops](TObject*) { ++stops; };
    FExport.OnEndExport = [&ends](TObject*) { ++ends; };
    const std::string bytes = Run();
    EXPECT_TRUE(test::MatchesGolden("rtf/stopped.rtf", bytes));
    // A stopped run fires OnStopExport instead of OnEndExport and skips showing the file, though
    // ShowFile is set.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(FShell.Calls.empty());
    // The stop request is cleared after the run, so the next Execute runs normally.
    EXPECT_FALSE(FExport.StopRequested());
    // The dataset is left on the record where the stop happened.
    EXPECT_EQ(FData->RecNo(), 2);

    // A stop during the last record still goes the stop path.
    FExport.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 3) FExport.Stop();
    };
    const std::string last = Run();
    // A stop after the last record still counts as stopped rather than ended.
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(FShell.Calls.empty());
    EXPECT_EQ(Occurrences(last, "\\row\r\n"), 4u);  // the caption row and three records
    // The document is still closed after the last record: the table ends, the footer follows and
    // the final brace is written.
    EXPECT_THAT(last, EndsWith("{}\\cell\\row\r\n\\pard\r\n\\par\r\n\\par\r\nstopped here\r\n}"));
}

TEST_F(RTFExport, CompletedRunShowsTheFile) {
    FExport.SetShowFile(true);
    FExport.SetPrintFile(true);
    Run();
    ASSERT_EQ(FShell.Calls.size(), 2u);
    // Printing is requested before the file is opened.
    EXPECT_EQ(FShell.Calls[0].Verb, "print");
    EXPECT_EQ(FShell.Calls[1].Verb, "open");
    EXPECT_EQ(FShell.Calls[1].FileName, FExport.FileName());
}

TEST_F(RTFExport, FailuresLeaveNoHalfOpenDocument) {
    FExport.SetFileName("");
    EXPECT_THROW(
        try { FExport.Execute(); } catch (const Exception& e) {
            // An empty file name is rejected with this message before any file is created.
            EXPECT_STREQ(e.what(), "Invalid file name!");
            throw;
        },
        Exception);

    FExport.SetFileName(FDir.File("no/such/dir/out.rtf"));
    // A folder that does not exist raises the file-create error.
    EXPECT_THROW(FExport.Execute(), EFCreateError);

    // An error in the second record: no document.
    FExport.SetFileName(FDir.File("failed.rtf"));
    FExport.OnGetExportText = [](TObject*, TField* Field, std::string&) {
        // The second record's first field fails, after the first record has been written.
        if (Field->DataSet()->RecNo() == 2) throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(FExport.Execute(), std::runtime_error);
    // The partly written failed.rtf is removed, and the earlier failures left no file either.
    EXPECT_TRUE(test::FolderFiles(FDir.Path()).empty());

    // The exporter runs again after a failed run.
    FExport.OnGetExportText = nullptr;
    // After the failures the same exporter still writes the sample document byte for byte.
    EXPECT_EQ(Run(), test::ReadGolden("rtf/sample.rtf"));
}

// Both extensions must create the RTF exporter and produce identical bytes that match the sample
// golden file.
TEST(RTFExportRegistration, RtfAndDocWriteTheSameBytes) {
    TFixedMeasurer measurer;
    TMeasuringWith measuring(measurer);
    TempDir dir;
    auto data = test::MakeSampleDataset();
    std::string bytes[2];
    const char* names[] = {"rtf", "doc"};
    for (int i = 0; i < 2; ++i) {
        const TExportFormat* format = FindExportFormat(names[i]);
        ASSERT_NE(format, nullptr) << names[i];
        EXPECT_EQ(format->Extension, names[i]);
        std::unique_ptr<TTbExport> exporter = format->Create();
        EXPECT_EQ(exporter->ClassName(), "TTbRTFExport");
        exporter->SetDataset(data.get());
        exporter->SetFileName(dir.File(std::string("out.") + names[i]));
        exporter->Execute();
        bytes[i] = ReadFileBytes(exporter->FileName());
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    EXPECT_EQ(bytes[0], test::ReadGolden("rtf/sample.rtf"));

    TDataModule form;
    // Creation by class name must also set the given owner.
    TComponent* created = CreateComponentByClassName("TTbRTFExport", &form);
    ASSERT_NE(dynamic_cast<TTbRTFExport*>(created), nullptr);
    EXPECT_EQ(created->Owner(), &form);
}

TEST(RTFExportProperties, PublishedInOrderWithDefaults) {
    TTbRTFExport exporter;
    std::vector<std::string> names;
    for (const TPropInfo& info : exporter.Properties().Props()) names.push_back(info.Name);
    // The published order of properties is checked exactly, and Title is not among them.
    EXPECT_EQ(names,
              (std::vector<std::string>{"About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version",
                                        "ExactValues", "RTFOptions", "ColumnsWidth", "FileName", "Dataset", "Formats",
                                        "UserFormats", "Header", "Footer", "Captions", "ShowFile", "ColHeaders"}));
    EXPECT_EQ(exporter.Properties().Find("ShowFile")->Default, "false");
    EXPECT_EQ(exporter.Properties().Find("ColHeaders")->Default, "true");
    EXPECT_EQ(exporter.Properties().Find("Title"), nullptr);

    TPersistent* owner = nullptr;
    // Resolves the dotted path and sets owner to the object holding the final property, which
    // SetText then writes to.
    const TPropInfo* name = ResolvePropertyPath(exporter, "RTFOptions.HeaderFont.Name", owner);
    ASSERT_NE(name, nullptr);
    name->SetText(*owner, "Verdana");
    EXPECT_EQ(exporter.RTFOptions()->HeaderFont()->Name(), "Verdana");
}

TEST(RTFExportOptions, DefaultsAndCopies) {
    TRTFOptions options;
    const TFont& cells = *options.DefaultFont();
    const TFont& captions = *options.HeaderFont();
    EXPECT_EQ(cells.Name(), "Arial");
    EXPECT_EQ(cells.Size(), 10);
    EXPECT_TRUE(cells.Style().Empty());
    EXPECT_EQ(cells.Color(), TFont().Color());
    EXPECT_EQ(captions.Name(), "Arial");
    EXPECT_EQ(captions.Size(), 10);
    EXPECT_EQ(captions.Style(), TFontStyles{fsBold});

    TRTFOptions other;
    other.DefaultFont()->SetName("Tahoma");
    other.HeaderFont()->SetSize(14);
    TTbRTFExport exporter;
    // SetRTFOptions copies the values into the exporter's own options object rather than keeping
    // the pointer.
    exporter.SetRTFOptions(&other);
    EXPECT_EQ(exporter.RTFOptions()->DefaultFont()->Name(), "Tahoma");
    EXPECT_EQ(exporter.RTFOptions()->HeaderFont()->Size(), 14);
    EXPECT_NE(exporter.RTFOptions(), &other);
    // Passing null leaves the current options unchanged.
    exporter.SetRTFOptions(nullptr);
    TFont font;
    exporter.RTFOptions()->Assign(&font);  // not an options object: ignored
    EXPECT_EQ(exporter.RTFOptions()->DefaultFont()->Name(), "Tahoma");

    TStringList widths{"Name=12"};
    // SetColumnsWidth copies the list too, and null again leaves it as it was.
    exporter.SetColumnsWidth(&widths);
    exporter.SetColumnsWidth(nullptr);
    EXPECT_EQ(*exporter.ColumnsWidth(), widths);
}

// Widths from the real font files: Arial is matched to its metric-compatible
// substitute, a font nobody has falls back to another one.
TEST(RTFExportMeasuring, RealFonts) {
    TFreeTypeMeasurer measurer;
    TMeasuringWith measuring(measurer);
    TempDir dir;
    auto data = test::MakeSampleDataset();
    TTbRTFExport exporter;
    exporter.SetDataset(data.get());
    exporter.ExportedFields()->SetText("ID\r\nName");
    exporter.SetFileName(dir.File("arial.rtf"));
    exporter.Execute();
    const std::string arial = ReadFileBytes(exporter.FileName());
    exporter.RTFOptions()->HeaderFont()->SetName("No Such Font Anywhere");
    exporter.SetFileName(dir.File("missing.rtf"));
    exporter.Execute();
    const std::string missing = ReadFileBytes(exporter.FileName());

    // Bold Arial 10 at 96 dpi: "ID" is about 16 pixels, "Name" about 36.
    const std::size_t first = arial.find("\\cellx") + 6;
    const int id = std::stoi(arial.substr(first));
    const int name = std::stoi(arial.substr(arial.find("\\cellx", first) + 6));
    // Bounds follow the boundary formula: an ID between 10 and 25 pixels lies between 246 and 536.
    EXPECT_GT(id, 36 + 10 * 20 + 10);
    EXPECT_LT(id, 36 + 25 * 20 + 10);
    // The second column's width is the difference between the two boundaries, here between 28 and
    // 45 pixels of "Name".
    EXPECT_GT(name - id, 28 * 20 + 10);
    EXPECT_LT(name - id, 45 * 20 + 10);
    // An unknown face is still written by name into the font table while its widths come from a
    // fallback font.
    EXPECT_NE(missing.find("{\\f0\\fnil No Such Font Anywhere;}"), std::string::npos);
    EXPECT_NE(missing.find("\\cellx"), std::string::npos);
}

}  // namespace
}  // namespace tabulon
