/*
 * Checks the text codecs: conversion between UTF-8 and numbered code pages in both directions,
 * what happens when a character can't be represented or a byte is invalid, how charset names map
 * to code pages and code pages to display names, and the UTF-8 helpers that step, encode, measure,
 * truncate and clean text. Each test compares fixed inputs, or a seeded random mix of pieces with
 * known outcomes, against expected bytes. One test changes the system code page, which outlives
 * the test, so it sets the page back to CP_UTF8 before it ends.
 */
#include "platform/Codecs.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>

#include "platform/SysUtils.h"

namespace tabulon {
namespace {

// Expected outputs are built by joining copies of this, one for each byte or sequence the decoder
// rejects.
const std::string Replacement = "\xEF\xBF\xBD";  // U+FFFD

// Each case must hold three ways: encoding gives exactly the listed bytes, decoding those bytes
// gives back the UTF-8, and the code page reports that it can hold the text. The 65001 row maps
// UTF-8 to itself, and the last row checks that an ASCII prefix passes through unchanged before a
// non-ASCII character.
TEST(CodecsTest, CodePagesRoundTripThroughTheirOwnBytes) {
    struct Case {
        int CodePage;
        std::string Utf8;
        std::string Encoded;
    };
    const Case cases[] = {
        {1252, "Größe€",
         "Gr\xF6\xDF"
         "e\x80"},
        {1251, "ПриветЁ", "\xCF\xF0\xE8\xE2\xE5\xF2\xA8"},
        {866, "ПриветЁ", "\x8F\xE0\xA8\xA2\xA5\xE2\xF0"},
        {932, "日本語テキスト", "\x93\xFA\x96\x7B\x8C\xEA\x83\x65\x83\x4C\x83\x58\x83\x67"},
        {936, "中文", "\xD6\xD0\xCE\xC4"},
        {949, "한국어", "\xC7\xD1\xB1\xB9\xBE\xEE"},
        {950, "中文", "\xA4\xA4\xA4\xE5"},
        {28591, "café", "caf\xE9"},
        {20127, "plain", "plain"},
        {65001, "Grüße 漢", "Grüße 漢"},
        {1252, "mixed ASCII, then é", "mixed ASCII, then \xE9"},
    };
    for (const Case& c : cases) {
        // The code page goes into the failure message because several rows share the same text.
        EXPECT_EQ(Utf8ToCodePage(c.Utf8, c.CodePage), c.Encoded) << c.CodePage;
        EXPECT_EQ(CodePageToUtf8(c.Encoded, c.CodePage), c.Utf8) << c.CodePage;
        EXPECT_TRUE(CodePageCanEncode(c.Utf8, c.CodePage)) << c.CodePage;
    }
}

// The default substitute is one question mark per unrepresentable character, not per byte, so each
// ideograph becomes a single '?'. An empty substitute drops the character, and a longer string is
// inserted as it stands.
TEST(CodecsTest, CharactersTheCodePageLacksAreReplaced) {
    EXPECT_EQ(Utf8ToCodePage("aЖb漢字c", 1252), "a?b??c");
    EXPECT_EQ(Utf8ToCodePage("aЖb", 1252, ""), "ab");
    EXPECT_EQ(Utf8ToCodePage("aЖb", 1252, "&#1046;"), "a&#1046;b");
    // Code page 866 has the Cyrillic letter but not the euro sign, so one character converts and
    // the other falls back.
    EXPECT_EQ(Utf8ToCodePage("Ж€", 866), "\x86?");
    EXPECT_EQ(Utf8ToCodePage("é", 20127), "?");
    // Invalid UTF-8 in the input is replaced byte by byte.
    EXPECT_EQ(Utf8ToCodePage("a\xFF\xC3", 1252), "a??");

    // CodePageCanEncode is false for texts into which the calls above had to substitute. UTF-8
    // reports true even for a four-byte character.
    EXPECT_FALSE(CodePageCanEncode("aЖb", 1252));
    EXPECT_TRUE(CodePageCanEncode("aЖb", 1251));
    EXPECT_FALSE(CodePageCanEncode("é", 20127));
    EXPECT_TRUE(CodePageCanEncode("anything 漢 😀", 65001));
}

// With a function as the substitute, each unrepresentable character's code point is passed to it
// and the result takes its place. 'Ж' is U+0416 = 1046, so it becomes '&#1046;', while 'é', which
// 1252 has, is written as its own byte. Text with nothing to replace, and CP_UTF8, come through
// unchanged.
TEST(CodecsTest, CharactersTheCodePageLacksAreSubstitutedOneByOne) {
    const auto reference = [](char32_t C) { return "&#" + std::to_string(static_cast<unsigned long>(C)) + ";"; };
    EXPECT_EQ(Utf8ToCodePage("aЖé😀b", 1252, reference), "a&#1046;\xE9&#128512;b");
    EXPECT_EQ(Utf8ToCodePage("Жé", 1251, reference), "\xC6&#233;");
    EXPECT_EQ(Utf8ToCodePage("plain", 1252, reference), "plain");
    EXPECT_EQ(Utf8ToCodePage("漢 😀", CP_UTF8, reference), "漢 😀");
    // An invalid byte reaches the substitute as U+FFFD.
    EXPECT_EQ(Utf8ToCodePage("a\xFF", 1252, reference), "a&#65533;");
}

// Lookup ignores letter case, so 'UTF-8' and 'utf-8' both give CP_UTF8, and it accepts aliases
// such as 'latin1' and 'ISO_8859-2'. A result of 0 marks a name with no code page.
TEST(CodecsTest, CharsetNamesGiveTheirCodePages) {
    const std::pair<const char*, int> cases[] = {
        {"UTF-8", CP_UTF8},    {"utf-8", CP_UTF8},     {"windows-1252", 1252}, {"Windows-1251", 1251},
        {"ISO-8859-1", 28591}, {"iso-8859-15", 28605}, {"ISO_8859-2", 28592},  {"latin1", 28591},
        {"US-ASCII", 20127},   {"KOI8-R", 20866},      {"Windows-31J", 932},   {"EUC-JP", 51932},
        {"GB18030", 54936},    {"Big5", 950},          {"cp866", 866},         {"IBM850", 850},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(CodePageOfCharset(name), codePage) << name;
    // Unknown names, and encodings in which ASCII text is not itself.
    for (const char* name :
         {"", "UTF-16", "utf-32", "ISO-8859-99", "windows-", "klingon", "CP12345", "UCS-2", "Shift_JIS"})
        EXPECT_EQ(CodePageOfCharset(name), 0) << name;
}

// Decoding a known code page doesn't throw on bad bytes. An unassigned byte, a lead byte with
// nothing after it and a stray UTF-8 byte each give one replacement character, and decoding goes
// on with the next byte.
TEST(CodecsTest, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(CodePageToUtf8("a\x81"
                             "b",
                             1252),
              "a" + Replacement + "b");                          // unassigned in 1252
    EXPECT_EQ(CodePageToUtf8("x\x93", 932), "x" + Replacement);  // lead byte cut off at the end
    EXPECT_EQ(CodePageToUtf8("a\xFF"
                             "b\xC3",
                             65001),
              "a" + Replacement + "b" + Replacement);
    // Each of the three bytes is rejected on its own, giving three replacements rather than one,
    // in line with Utf8Next advancing one byte on an invalid sequence.
    EXPECT_EQ(CodePageToUtf8("\xED\xA0\x80", 65001), Replacement + Replacement + Replacement);  // a surrogate
    EXPECT_EQ(CodePageToUtf8("ok ü", 65001), "ok ü");
}

// Most names are 'CP' plus the number, but 936, 950, the ISO pages, 20127 and 65001 have names of
// their own.
TEST(CodecsTest, CodePageNames) {
    const std::pair<int, const char*> cases[] = {
        {1250, "CP1250"}, {1252, "CP1252"},      {1258, "CP1258"},       {437, "CP437"},   {850, "CP850"},
        {866, "CP866"},   {874, "CP874"},        {932, "CP932"},         {936, "GBK"},     {949, "CP949"},
        {950, "BIG5"},    {28591, "ISO-8859-1"}, {28605, "ISO-8859-15"}, {20127, "ASCII"}, {65001, "UTF-8"},
    };
    for (const auto& [codePage, name] : cases) EXPECT_EQ(CodePageName(codePage), name) << codePage;
}

// An unknown code page is an error in both conversion directions and in SetSystemCodePage, and a
// rejected SetSystemCodePage leaves the previous value in place.
TEST(CodecsTest, UnknownCodePagesAreErrors) {
    EXPECT_THROW(Utf8ToCodePage("é", 12345), EConvertError);
    EXPECT_THROW(CodePageToUtf8("\xE9", 12345), EConvertError);
    EXPECT_EQ(SystemCodePage(), CP_UTF8);
    EXPECT_THROW(SetSystemCodePage(12345), EConvertError);
    EXPECT_EQ(SystemCodePage(), CP_UTF8);
    SetSystemCodePage(1251);
    EXPECT_EQ(SystemCodePage(), 1251);
    SetSystemCodePage(CP_UTF8);
}

// Utf8Next reads one character at pos and moves pos past it. Every malformed form gives U+FFFD and
// advances exactly one byte, so the next call starts again on the following byte.
TEST(Utf8Test, NextDecodesValidAndReplacesInvalidSequences) {
    struct Case {
        std::string Bytes;
        char32_t Expected;
        std::size_t Advance;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"é", U'é', 2},
        {"€", U'€', 3},
        {"😀", U'😀', 4},
        {"\x80", 0xFFFD, 1},              // a continuation byte alone
        {"\xC0\xAF", 0xFFFD, 1},          // overlong
        {"\xE0\x80\xAF", 0xFFFD, 1},      // overlong
        {"\xED\xA0\x80", 0xFFFD, 1},      // surrogate
        {"\xF4\x90\x80\x80", 0xFFFD, 1},  // beyond U+10FFFF
        {"\xE2\x82", 0xFFFD, 1},          // cut short
        {"\xE2\x28\xA1", 0xFFFD, 1},      // not followed by continuation bytes
        {"\xF8\x88\x80\x80\x80", 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        EXPECT_EQ(Utf8Next(c.Bytes, pos), c.Expected) << c.Bytes;
        EXPECT_EQ(pos, c.Advance) << c.Bytes;
    }
}

// The list holds the code points on each side of the one-, two-, three- and four-byte boundaries
// (0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000) and the top of the range. Decoding must use up exactly
// the bytes that were produced. A surrogate, or a value above U+10FFFF, can't be encoded and comes
// out as the replacement character.
TEST(Utf8Test, EncodeIsTheInverseOfNext) {
    for (const char32_t code : {U'\0', U'A', U'\x7F', U'\x80', U'é', U'\x7FF', U'\x800', U'€', U'\xFFFF', U'\U00010000',
                                U'😀', U'\U0010FFFF'}) {
        const std::string bytes = Utf8Encode(code);
        std::size_t pos = 0;
        EXPECT_EQ(Utf8Next(bytes, pos), code);
        EXPECT_EQ(pos, bytes.size());
    }
    EXPECT_EQ(Utf8Encode(0xD800), Replacement);
    EXPECT_EQ(Utf8Encode(0x110000), Replacement);
}

// Texts made of pieces whose fate is known, long printable runs among them:
// each piece that no document may hold becomes one U+FFFD, the rest stays.
TEST(Utf8Test, NonDocumentCharactersAreReplacedWhereverTheyStand) {
    // Each pair is an input piece and what it must turn into. Tab, CR, LF and DEL are kept, while
    // NUL, the other listed control bytes, a stray byte and the three-byte sequence at the end are
    // replaced.
    const std::pair<std::string, std::string> pieces[] = {
        {"plain text, ", "plain text, "},
        {"0123456789abcdefghij", "0123456789abcdefghij"},
        {"\t", "\t"},
        {"\r\n", "\r\n"},
        {"\x7F", "\x7F"},
        {"é", "é"},
        {"漢", "漢"},
        {std::string(1, '\0'), Replacement},
        {"\x01", Replacement},
        {"\x1F", Replacement},
        {"\xFF", Replacement},
        {"\xEF\xBF\xBE", Replacement},
    };
    // The fixed seed gives every run the same 2000 texts, so a failure can be reproduced from its
    // round number.
    std::mt19937 random(1217);
    for (int round = 0; round < 2000; ++round) {
        std::string text, expected;
        std::size_t replaced = 0;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            // Mostly printable runs, now and then another piece.
            const auto& [piece, becomes] = pieces[random() % 3 ? random() % 2 : random() % std::size(pieces)];
            text += piece;
            expected += becomes;
            // Pieces are counted, not bytes, because the function returns the number of
            // replacements it made.
            if (becomes != piece) ++replaced;
        }
        ASSERT_EQ(ReplaceNonDocumentCharacters(text), replaced) << round;
        ASSERT_EQ(text, expected) << round;
    }
}

// Utf8Length counts characters the way Utf8Next steps, so each invalid byte counts as one
// character.
TEST(Utf8Test, LengthsAndTruncationStayOnCharacterBoundaries) {
    const std::string text = "aé漢😀";  // 1 + 2 + 3 + 4 bytes
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_EQ(Utf8Length("a\xFF"
                         "b"),
              3u);
    EXPECT_EQ(Utf8Length(""), 0u);
    // Long ASCII runs around characters of every length and stray bytes: as
    // many characters as Utf8Next steps.
    const std::string pieces[] = {"plain text ", "é", "漢", "😀", "\xFF", "\xE6\xBC", "0123456789abcdef", "\x80"};
    std::string mixed;
    // The index (i*7 + i/3) % 8 walks the pieces in an irregular order: i = 0, 1, 2, 3 give 0, 7,
    // 6, 6. The length is checked again after every append, so the two-byte fragment and the stray
    // bytes are followed by every kind of piece.
    for (int i = 0; i < 400; ++i) {
        mixed += pieces[(i * 7 + i / 3) % 8];
        std::size_t steps = 0;
        for (std::size_t pos = 0; pos < mixed.size(); ++steps) Utf8Next(mixed, pos);
        ASSERT_EQ(Utf8Length(mixed), steps) << i;
    }

    // Only whole characters are kept. A budget of 2 keeps just 'a', because 'é' ends at byte 3. A
    // budget of 5 keeps 'aé', because '漢' needs bytes 4 to 6.
    const std::pair<std::size_t, std::string> byBytes[] = {
        {0, ""}, {1, "a"}, {2, "a"}, {3, "aé"}, {5, "aé"}, {6, "aé漢"}, {9, "aé漢"}, {10, text}, {99, text},
    };
    for (const auto& [max, expected] : byBytes) EXPECT_EQ(Utf8TruncateBytes(text, max), expected) << max;
    EXPECT_EQ(Utf8TruncateBytes("ab\xFF"
                                "cd",
                                3),
              "ab\xFF");  // an invalid byte counts as one character

    // The first max characters are kept, and a count beyond the length returns the whole text.
    const std::pair<std::size_t, std::string> byChars[] = {
        {0, ""}, {1, "a"}, {2, "aé"}, {3, "aé漢"}, {4, text}, {9, text},
    };
    for (const auto& [max, expected] : byChars) EXPECT_EQ(Utf8TruncateChars(text, max), expected) << max;
}

// The explicit length of 9 keeps the embedded NUL and the bytes after it, so the check covers
// every byte. DEL (0x7F) counts as ASCII, 0x80 doesn't, and an empty string is ASCII.
TEST(Utf8Test, IsAscii) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii(std::string("tab\t\0nul\x7F", 9)));
    EXPECT_FALSE(IsAscii("caf\xC3\xA9"));
    EXPECT_FALSE(IsAscii("\x80"));
}

}  // namespace
}  // namespace tabulon
