/*
 * Tests the byte-level text helpers: trimming and case folding touch only ASCII bytes, and a
 * key=value line splits at its first '=' with both halves trimmed.
 */
#include "platform/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(TextHelpers, TrimCaseAndKeyValue) {
    // Each end loses bytes up to and including space; the trailing \x7f stops the trim, so the
    // inner \x1f stays.
    EXPECT_EQ(TrimBlanks(" \t\r\n\x01 a b \x1f\x7f "), "a b \x1f\x7f");
    EXPECT_EQ(TrimBlanks("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_TRUE(SameText("Amount", "aMOUNT"));
    EXPECT_FALSE(SameText("Amount", "Amounts"));
    // Only ASCII letters fold: É and é are different bytes.
    EXPECT_FALSE(SameText("\xC3\x89", "\xC3\xA9"));
    EXPECT_EQ(UpperCase("ab\xC3\xA9z1"), "AB\xC3\xA9Z1");
    EXPECT_EQ(LowerCase("AB\xC3\x89Z1"), "ab\xC3\x89z1");

    std::string key = "k", value = "v";
    EXPECT_FALSE(SplitKeyValue("no separator", key, value));
    ASSERT_TRUE(SplitKeyValue(" AMOUNT \t= 0.0 = x\r", key, value));
    EXPECT_EQ(key, "AMOUNT");
    EXPECT_EQ(value, "0.0 = x");
}

}  // namespace
}  // namespace tabulon
