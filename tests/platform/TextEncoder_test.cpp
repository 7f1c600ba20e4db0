/*
 * Tests the conversion of UTF-8 text into a named character set. The cases cover reporting or
 * replacing the characters the target lacks, writing numeric references for them, and UTF-16 byte
 * order marks. They also cover unknown names and text longer than one conversion buffer.
 */
#include "platform/TextEncoder.h"

#include <gtest/gtest.h>

#include "platform/SysUtils.h"

namespace tabulon {
namespace {

TEST(TextEncoder, EncodesAndNamesTheFirstCharacterItLacks) {
    TTextEncoder latin1("ISO-8859-1");
    std::string out;
    char32_t missing = 0;
    EXPECT_TRUE(latin1.Encode("Zoë", out, missing));
    EXPECT_EQ(out, "Zo\xEB");
    // Ω is the first character Latin-1 lacks, so it is reported, not Ж.
    EXPECT_FALSE(latin1.Encode("aΩbЖ", out, missing));
    EXPECT_EQ(missing, U'Ω');
    EXPECT_THROW(latin1.Encode("Ω"), EConvertError);
}

TEST(TextEncoder, ReplacesOrReferencesWhatItLacks) {
    TTextEncoder latin1("latin1");
    std::string text = "ΩΩ é 😀";
    // Each missing character becomes one '?', however many bytes it takes: the two Ω and the emoji
    // make 3, and é stays as UTF-8.
    EXPECT_EQ(latin1.ReplaceMissing(text), 3);
    EXPECT_EQ(text, "?? é ?");
    std::string whole = "é";
    EXPECT_EQ(latin1.ReplaceMissing(whole), 0);
    EXPECT_EQ(whole, "é");
    // Missing characters become decimal references, e.g. Ω, U+03A9, becomes 937.
    EXPECT_EQ(latin1.EncodeWithReferences("<p>Ω é 😀</p>"), "<p>&#937; \xE9 &#128512;</p>");
}

TEST(TextEncoder, ByteOrderMarks) {
    EXPECT_EQ(TTextEncoder("UTF-16").ByteOrderMark(), "\xFF\xFE");
    EXPECT_TRUE(TTextEncoder("utf-16").NeedsByteOrderMark());
    EXPECT_EQ(TTextEncoder("UTF-16BE").ByteOrderMark(), "\xFE\xFF");
    EXPECT_FALSE(TTextEncoder("UTF-16BE").NeedsByteOrderMark());
    TTextEncoder utf16("UTF-16");
    // Plain UTF-16 output is little-endian: "A" then a zero byte.
    EXPECT_EQ(utf16.Encode("A"), std::string("A\0", 2));  // no mark of iconv's own in the text
    EXPECT_THROW(TTextEncoder("CP1252").ByteOrderMark(), EConvertError);
}

TEST(TextEncoder, NamesAndLongText) {
    EXPECT_THROW(TTextEncoder("NO-SUCH-ENCODING"), EConvertError);
    EXPECT_TRUE(TTextEncoder::IsUtf8("utf8"));
    EXPECT_TRUE(TTextEncoder::IsUtf8("UTF-8"));
    EXPECT_FALSE(TTextEncoder::IsUtf8("UTF-16"));
    // Longer than the converter's buffer, with what it lacks at the end.
    TTextEncoder latin1("ISO-8859-1");
    const std::string longText = std::string(10000, 'x') + "é";
    EXPECT_EQ(latin1.Encode(longText), std::string(10000, 'x') + "\xE9");
    std::string withMissing = std::string(10000, 'x') + "Ω";
    EXPECT_EQ(latin1.ReplaceMissing(withMissing), 1);
    EXPECT_EQ(withMissing.substr(9998), "xx?");
    EXPECT_EQ(CharacterName(U'Ω'), "U+03A9");
}

}  // namespace
}  // namespace tabulon
