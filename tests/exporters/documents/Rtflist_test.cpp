/*
 * Tests the RTF writing pieces: the escaping of text (RTFText, RTFUnicode, RTFLeavesOut), the
 * header line, the font and colour tables with their lookups and numbering, and the TRTF writer
 * that joins them. Each writer test opens its document through OpenDocument, which writes the
 * header and both tables before any body text. Fonts and colours met afterwards must still land
 * inside their already written tables, and the file is read back and split at CRLF so that each
 * table line can be compared on its own.
 */
#include "exporters/documents/Rtflist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;

// A font with only a name and a size; the size in points is written as \fsN at twice the value, so
// 10 gives \fs20 and 9 gives \fs18 below.
TFont MakeFont(const std::string& Name, int Size) {
    TFont font;
    font.SetName(Name);
    font.SetSize(Size);
    return font;
}

// A writer past its colour table, with the tables the RTF export starts from:
// Arial twice and black.
std::unique_ptr<TRTF> OpenDocument(const std::string& FileName) {
    auto rtf = std::make_unique<TRTF>(FileName);
    rtf->WriteHeader();
    rtf->AddFont(std::make_unique<TRTFFontTableItem>(0, "nil", "Arial"));
    rtf->AddFont(std::make_unique<TRTFFontTableItem>(1, "nil", "Arial"));
    // Both Arial entries are in the table before it is written, so they keep numbers 0 and 1, and
    // the first new font met later gets number 2.
    rtf->WriteFontTable();
    rtf->AddColor(std::make_unique<TRTFColorTableItem>(clBlack));
    // Black is colour 0 from here on, so the first new colour asked for later gets index 1.
    rtf->WriteColorTable();
    return rtf;
}

// Splits only at CRLF; the text after the last CRLF is kept as the final element, so a file ending
// in "}" yields "}" as its last line.
std::vector<std::string> SplitLines(const std::string& S) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = S.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(S.substr(start, end - start));
    lines.push_back(S.substr(start));
    return lines;
}

TEST(RTFEscapes, TextAndUnicode) {
    struct Case {
        std::string In, Text, Unicode;
    } cases[] = {
        {"plain 1,250.00", "plain 1,250.00", "plain 1,250.00"},
        {"", "", ""},
        {"a\\b{c}", "a\\\\b\\{c\\}", "a\\b{c}"},
        {"\\par {\\b x}", "\\\\par \\{\\\\b x\\}", "\\par {\\b x}"},
        {"\xC3\x9C"
         "ber",
         "\\u220?ber", "\\u220?ber"},  // U+00DC
        {"\xE6\xBC\xA2"
         "1",
         "\\u28450?1", "\\u28450?1"},                                        // U+6F22, a digit after it
        {"\xEF\xBC\xA1", "\\u-223?", "\\u-223?"},                            // U+FF21, above 32767
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?", "\\u-10179?\\u-8704?"},  // U+1F600, a surrogate pair
        {"a\r\nb\nc\rd", "a\\line b\\line c\\line d", "a\r\nb\nc\rd"},
        {"a\tb", "a\\tab b", "a\tb"},
        {"\xFF", "\\u-3?", "\\u-3?"},  // an invalid byte reads as U+FFFD
        // Control characters other than tab and line ends are left out.
        {std::string("a\0b", 3), "ab", "ab"},
        {"\x01\x1B[0m\x1F\x7F", "[0m\x7F", "[0m\x7F"},
        {"\x0B\x0C", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RTFText(c.In), c.Text) << c.In;
        EXPECT_EQ(RTFUnicode(c.In), c.Unicode) << c.In;
        // What is left out is told; DEL is kept.
        const bool leftOut = std::any_of(c.In.begin(), c.In.end(), [](char C) {
            // The characters counted as left out: bytes below 0x20 other than tab, CR and LF.
            return static_cast<unsigned char>(C) < 0x20 && C != '\t' && C != '\r' && C != '\n';
        });
        EXPECT_EQ(RTFLeavesOut(c.In), leftOut) << c.In;
    }
}

TEST(RTFHeader, SizeIsTheHeaderLine) {
    // The arguments are the version, the character set, the default font and the default tab, in
    // that order, as the text below shows.
    TRTFHeader header(1, "ansi", 0, 720);
    EXPECT_EQ(header.GetAsText(), "\\rtf1\\ansi\\deff0\\deftab720\r\n");
    // The size counts the CRLF: \rtf1 (5) + \ansi (5) + \deff0 (6) + \deftab720 (10) + 2 = 28, and
    // 29 after the changes below.
    EXPECT_EQ(header.GetSize(), 28);
    header.SetVersion(12);
    header.SetCode("mac");
    header.SetDefaultFont(3);
    header.SetDefaultTab(1440);
    EXPECT_EQ(header.GetAsText(), "\\rtf12\\mac\\deff3\\deftab1440\r\n");
    EXPECT_EQ(header.GetSize(), 29);
}

TEST(RTFFontTable, EntriesLookupAndNumbers) {
    TRTFFontTableItem arial(0, "nil", "Arial");
    EXPECT_EQ(arial.GetAsText(), "{\\f0\\fnil Arial;}");
    // 17 is the length of the entry text: "{", "\f0", "\fnil", the space, "Arial", ";" and "}".
    EXPECT_EQ(arial.GetSize(), 17);
    EXPECT_EQ(TRTFFontTableItem(2, "nil", "\xC3\x84rial").GetAsText(), "{\\f2\\fnil \\u196?rial;}");

    TRTFFontTable table;
    EXPECT_EQ(table.GetSize(), 11);
    EXPECT_EQ(table.GetNextNumber(), 0);
    EXPECT_EQ(table.GetFontIndexByName("Arial"), -1);
    table.Add(std::make_unique<TRTFFontTableItem>(5, "nil", "Arial"));
    table.Add(std::make_unique<TRTFFontTableItem>(2, "nil", "Courier New"));
    table.Add(std::make_unique<TRTFFontTableItem>(3, "nil", "arial"));
    EXPECT_EQ(table.GetSize(), 11 + 17 + 23 + 17);
    // The next number is one past the highest \f number in the table (5), not the entry count; it
    // stays 0 while the table is empty.
    EXPECT_EQ(table.GetNextNumber(), 6);
    // The lookup returns the position in the table, not the \f number: Arial numbered 5 sits at
    // position 0.
    EXPECT_EQ(table.GetFontIndexByName("ARIAL"), 0);  // the first of two, letter case ignored
    EXPECT_EQ(table.GetFontIndexByName("courier new"), 1);
    // Only a whole name matches; a prefix of a face name is not found.
    EXPECT_EQ(table.GetFontIndexByName("Courier"), -1);

    // Replaces the entry at position 1. The next number rises to 8 because 7 is now the highest
    // number (the numbers are 5, 7 and 3).
    table.SetFontItems(1, TRTFFontTableItem(7, "swiss", "Verdana"));
    EXPECT_EQ(table.GetFontItems(1)->GetAsText(), "{\\f7\\fswiss Verdana;}");
    EXPECT_EQ(table.GetNextNumber(), 8);
    // Valid positions are 0 to 2 here; anything outside them throws EListError.
    EXPECT_THROW(table.GetFontItems(3), EListError);
    EXPECT_THROW(table.GetFontItems(-1), EListError);
}

// A face name may not close or end its entry: braces and the backslash get a backslash, and ";",
// which ends an entry, is written as the hex escape \'3b; GetSize follows the escaped length.
TEST(RTFFontTable, FaceNamesCannotEndTheirEntry) {
    const std::pair<const char*, const char*> cases[] = {
        {"Odd} Font", "{\\f2\\fnil Odd\\} Font;}"},
        {"Semi;colon;", "{\\f2\\fnil Semi\\'3bcolon\\'3b;}"},
        {"Back\\slash {x}", "{\\f2\\fnil Back\\\\slash \\{x\\};}"},
    };
    for (const auto& [name, entry] : cases) {
        const TRTFFontTableItem item(2, "nil", name);
        EXPECT_EQ(item.GetAsText(), entry) << name;
        EXPECT_EQ(item.GetSize(), static_cast<std::int64_t>(std::string(entry).size())) << name;
    }
}

// A late entry with such a name still lands inside the table, and a colour after it in its own.
TEST(RTFWriter, LateFaceNameWithBracesAndSemicolonKeepsBothTables) {
    TempDir dir;
    const std::string file = dir.File("odd.rtf");
    {
        auto rtf = OpenDocument(file);
        std::string text;
        // The new face name is entered as font 2 after the two Arials, and size 9 gives \fs18.
        rtf->SetFont(MakeFont("Odd} Font;Name\\x", 9), false, text);
        EXPECT_EQ(text, "\\f2\\fs18");
        // The lookup ignores letter case, so this name finds the entry just made instead of adding
        // a fourth font.
        rtf->SetFont(MakeFont("odd} font;name\\X", 9), false, text);  // found, not added again
        EXPECT_EQ(text, "\\f2\\fs18");
        // Red is the second colour, so the body group uses \cf1; the body is written only after
        // both late entries.
        rtf->GetColorText(clRed, false, text);
        rtf->StrWriteln("{" + text + " body}");
        rtf->EndDocument();
    }
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(file));
    ASSERT_GE(lines.size(), 4u);
    // The late font entry appears inside {\fonttbl ...}: } is escaped, ; is written as \'3b and
    // the backslash is doubled, and the colour table line below is left whole.
    EXPECT_EQ(lines[1], "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Odd\\} Font\\'3bName\\\\x;}}");
    EXPECT_EQ(lines[2], "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}");
    EXPECT_EQ(lines[3], "{\\cf1 body}");
}

TEST(RTFColorTable, EntriesLookupAndNumbers) {
    TRTFColorTableItem red(clRed);
    EXPECT_EQ(red.GetAsText(), "\\red255\\green0\\blue0;");
    EXPECT_EQ(red.GetColor(), clRed);
    // A TColor holds red in its low byte, then green, then blue: 0x123456 gives red 0x56, green
    // 0x34 and blue 0x12.
    TRTFColorTableItem mixed(0x123456);
    EXPECT_EQ(mixed.Red(), 0x56);
    EXPECT_EQ(mixed.Green(), 0x34);
    EXPECT_EQ(mixed.Blue(), 0x12);
    // Built from its parts: 1 + 2 * 256 + 3 * 65536 = 197121.
    EXPECT_EQ(TRTFColorTableItem(1, 2, 3).GetColor(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(TRTFColorTableItem(clBlack).GetAsText(), "\\red0\\green0\\blue0;");

    // The item resolves the system colour when it is made, so it keeps 0x00AABBCC after the system
    // colour is set back; restoring it before the assertion leaves the colour unchanged even when
    // the test fails.
    const TColor savedFace = ColorToRGB(clBtnFace);
    SetSystemColor(15, 0x00AABBCC);
    TRTFColorTableItem face(clBtnFace);
    SetSystemColor(15, savedFace);
    EXPECT_EQ(face.GetColor(), 0x00AABBCC);

    TRTFColorTable table;
    // The empty table counts 12 bytes; entries add 19 for "\red0\green0\blue0;" and 25 for
    // "\red204\green187\blue170;".
    EXPECT_EQ(table.GetSize(), 12);
    table.Add(std::make_unique<TRTFColorTableItem>(clBlack));
    table.Add(std::make_unique<TRTFColorTableItem>(face));
    EXPECT_EQ(table.GetSize(), 12 + 19 + 25);
    EXPECT_EQ(table.GetNextNumber(), 1);
    EXPECT_EQ(table.GetColorIndex(clBlack), 0);
    EXPECT_EQ(table.GetColorIndex(0x00AABBCC), 1);
    EXPECT_EQ(table.GetColorIndex(clBtnFace), -1);  // the system colour itself is never in the table
    // Replaces position 0, so a lookup of white now finds index 0.
    table.SetColors(0, TRTFColorTableItem(clWhite));
    EXPECT_EQ(table.GetColorIndex(clWhite), 0);
    // Only positions 0 and 1 exist.
    EXPECT_THROW(table.GetColors(2), EListError);
}

TEST(RTFWriter, WorkedExample) {
    TempDir dir;
    const std::string file = dir.File("example.rtf");
    {
        auto rtf = OpenDocument(file);
        std::string text;
        // Arial is found at position 0; passing true also writes the command into the body as a
        // line of its own.
        rtf->SetFont(MakeFont("Arial", 10), true, text);
        EXPECT_EQ(text, "\\f0\\fs20");
        rtf->StrWriteln("Body text");
        rtf->NewPara();
        // Courier New is new and becomes font 2; with false, only its text is returned.
        rtf->SetFont(MakeFont("Courier New", 9), false, text);
        EXPECT_EQ(text, "\\f2\\fs18");
        rtf->StrWriteln("{" + text + " typed}");
        // Passing true asks for a background command, \cbpat, instead of \cf; red is new and gets
        // index 1.
        rtf->GetColorText(clRed, true, text);
        EXPECT_EQ(text, "\\cbpat1");
        rtf->StrWriteln("{" + text + " shaded}");
        rtf->EndDocument();
    }
    const std::string bytes = ReadFileBytes(file);
    const std::vector<std::string> lines = SplitLines(bytes);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\\rtf1\\ansi\\deff0\\deftab720");
    EXPECT_EQ(lines[1], "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Courier New;}}");
    EXPECT_EQ(lines[2], "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}");
    // The whole file, body included, must match the stored golden file byte for byte.
    EXPECT_TRUE(test::MatchesGolden("rtf/worked_example.rtf", bytes));
}

// Fonts and colours first met in the body, in every order: each entry lands
// before its own table's closing brace, and the body moves back intact.
TEST(RTFWriter, LateEntriesInAnyInterleaving) {
    const std::string courier = "Courier New", cyrillic = "\xD0\x96\xD0\xB8\xD1\x80";  // "Жир"
    struct Step {
        char Kind;  // 'f' font, 'c' colour (text), 'b' colour (background)
        std::string Font;
        TColor Color;
        std::string Expected;
    };
    // Each sequence mixes new fonts, text colours and background colours. Fonts are numbered from
    // 2 and colours from 1 in order of first appearance, and a repeat (clBlue again, "COURIER
    // NEW") reuses its earlier number.
    const std::vector<std::vector<Step>> sequences = {
        {{'f', courier, 0, "\\f2\\fs20"}, {'c', "", clRed, "\\cf1"}},
        {{'b', "", clRed, "\\cbpat1"}, {'f', courier, 0, "\\f2\\fs20"}},
        {{'f', cyrillic, 0, "\\f2\\fs20"},
         {'c', "", clBlue, "\\cf1"},
         {'f', courier, 0, "\\f3\\fs20"},
         {'b', "", clLime, "\\cbpat2"}},
        {{'c', "", clBlue, "\\cf1"},
         {'b', "", clLime, "\\cbpat2"},
         {'f', courier, 0, "\\f2\\fs20"},
         {'f', cyrillic, 0, "\\f3\\fs20"},
         {'c', "", clBlue, "\\cf1"},
         {'f', "COURIER NEW", 0, "\\f2\\fs20"}},
    };
    for (const auto& steps : sequences) {
        TempDir dir;
        const std::string file = dir.File("late.rtf");
        // The tables as OpenDocument writes them; each entry found to be new is appended to these
        // expected strings.
        std::string fonts = "{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}", colors = "\\red0\\green0\\blue0;";
        std::string body;
        {
            auto rtf = OpenDocument(file);
            int next = 2;
            for (const Step& step : steps) {
                std::string text;
                if (step.Kind == 'f') {
                    // Whether the font is known has to be checked before the call, because the
                    // call adds it.
                    const bool known = rtf->FontTable()->GetFontIndexByName(step.Font) >= 0;
                    rtf->SetFont(MakeFont(step.Font, 10), false, text);
                    if (!known) fonts += "{\\f" + std::to_string(next++) + "\\fnil " + RTFUnicode(step.Font) + ";}";
                } else {
                    const bool known = rtf->ColorTable()->GetColorIndex(step.Color) >= 0;
                    rtf->GetColorText(step.Color, step.Kind == 'b', text);
                    if (!known) colors += TRTFColorTableItem(step.Color).GetAsText();
                }
                EXPECT_EQ(text, step.Expected);
                rtf->StrWriteln("{" + text + " cell}");
                body += "{" + text + " cell}\r\n";
            }
            rtf->EndDocument();
        }
        // The whole file: the header, both tables with their late entries spliced in, each body
        // line with its CRLF, and then EndDocument's closing brace. A late entry that shifted or
        // broke the body would fail here.
        EXPECT_EQ(ReadFileBytes(file), "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl" + fonts + "}\r\n{\\colortbl" +
                                           colors + "}\r\n" + body + "}");
    }
}

TEST(RTFWriter, SetFontWritesOneLineOnlyWhenAsked) {
    TempDir dir;
    const std::string file = dir.File("font.rtf");
    auto rtf = OpenDocument(file);
    // The size after the header and both tables, before any body text.
    const std::int64_t head = rtf->Size();
    std::string text;
    rtf->SetFont(MakeFont("arial", 12), false, text);
    EXPECT_EQ(text, "\\f0\\fs24");
    // With false, only the text is returned and the file does not grow.
    EXPECT_EQ(rtf->Size(), head);
    rtf->SetFont(MakeFont("Arial", 12), true, text);
    // 10 bytes: "\f0\fs24" (8) and its CRLF.
    EXPECT_EQ(rtf->Size(), head + 10);
    // GetFontText returns only the font number, with no size, and enters Tahoma as font 2.
    EXPECT_EQ(rtf->GetFontText(MakeFont("Tahoma", 8)), "\\f2");
    EXPECT_EQ(rtf->Size(), head + 10 + 18);  // only the table entry {\f2\fnil Tahoma;}
    EXPECT_EQ(rtf->FontTable()->Count(), 3);
}

TEST(RTFWriter, ColoursAreEnteredOnce) {
    TempDir dir;
    auto rtf = OpenDocument(dir.File("colours.rtf"));
    std::string first, second;
    rtf->GetColorText(clYellow, false, first);
    rtf->GetColorText(clYellow, true, second);
    EXPECT_EQ(first, "\\cf1");
    EXPECT_EQ(second, "\\cbpat1");
    // Black is already entry 0, so the table stays at two entries.
    rtf->GetColorText(clBlack, false, first);
    EXPECT_EQ(first, "\\cf0");
    EXPECT_EQ(rtf->ColorTable()->Count(), 2);

    // A system colour is looked up unresolved, so every request enters it anew.
    rtf->GetColorText(clBtnFace, true, first);
    rtf->GetColorText(clBtnFace, true, second);
    // Each request adds one more entry, taking the next index: 2, then 3.
    EXPECT_EQ(first, "\\cbpat2");
    EXPECT_EQ(second, "\\cbpat3");
}

// Without entries written by hand, Arial becomes \f0, and the empty colour table is written as
// "{\colortbl}".
TEST(RTFWriter, AFontInAnEmptyTableIsNumberedZero) {
    TempDir dir;
    const std::string file = dir.File("empty.rtf");
    {
        TRTF rtf(file);
        rtf.WriteHeader();
        rtf.WriteFontTable();
        rtf.WriteColorTable();
        std::string text;
        rtf.SetFont(MakeFont("Arial", 10), true, text);
        EXPECT_EQ(text, "\\f0\\fs20");
        rtf.EndDocument();
    }
    EXPECT_EQ(ReadFileBytes(file),
              "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\colortbl}\r\n\\f0\\fs20\r\n}");
}

TEST(RTFWriter, HeaderValuesAndClosingBrace) {
    TempDir dir;
    const std::string ended = dir.File("ended.rtf"), abandoned = dir.File("abandoned.rtf");
    {
        TRTF rtf(ended);
        rtf.SetHeader(TRTFHeader(1, "mac", 1, 360));
        rtf.WriteHeader();
        rtf.EndDocument();
    }
    // EndDocument adds the "}" that closes the group the header opened.
    EXPECT_EQ(ReadFileBytes(ended), "{\\rtf1\\mac\\deff1\\deftab360\r\n}");
    {
        // Destroyed without EndDocument: the expected text shows the closing brace is written
        // anyway.
        TRTF rtf(abandoned);
        rtf.WriteHeader();
        rtf.NewPara();
    }
    // NewPara writes "\par" and a CRLF.
    EXPECT_EQ(ReadFileBytes(abandoned), "{\\rtf1\\ansi\\deff0\\deftab720\r\n\\par\r\n}");
}

TEST(RTFWriter, ReplacesAnExistingFileAndReportsOneItCannotCreate) {
    TempDir dir;
    const std::string file = dir.File("old.rtf");
    WriteFileBytes(file, std::string(100, 'x'));
    // The old file is replaced, not added to: its 100 bytes become "{}", a document with neither
    // header nor body.
    TRTF(file).EndDocument();
    EXPECT_EQ(ReadFileBytes(file), "{}");
    // A path inside a missing folder makes the constructor throw EFCreateError.
    EXPECT_THROW(TRTF(dir.File("missing/dir/x.rtf")), EFCreateError);
}

}  // namespace
}  // namespace tabulon
