/*
 * Tests the number picture language of FormatFloat and FormatCurr, and the plain conversions
 * FloatToStr and CurrToStr. Table cases run through two parameterised fixtures, one for doubles
 * and one for 64-bit integers, grouped by feature: digit placeholders and grouping, rounding,
 * exponents, quoted literals, sign sections, long integer parts and special values. Randomised
 * tests check that the 15-digit decimal form every picture starts from matches printf's correctly
 * rounded output, and that TCurrency::FromDouble agrees with parsing the FloatToStr text. Other
 * tests cover separators taken from settings, the process-wide default settings and many distinct
 * pictures formatted twice over.
 */
#include "platform/SysUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "platform/SysUtilsTestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;
using namespace test;

// One picture, the value it formats and the exact text expected.
struct TNumberCase {
    const char* Picture;
    double Value;
    const char* Expected;
};

// Google Test calls this to name a failing parameter; %.17g prints the double actually tested, so
// a case like 1.005 shows its stored binary value.
void PrintTo(const TNumberCase& C, std::ostream* Out) {
    *Out << '"' << C.Picture << "\" of " << Format("%.17g", C.Value) << " -> \"" << C.Expected << '"';
}

class FormatFloatTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(FormatFloatTest, WritesThePicture) {
    const TNumberCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.Picture, c.Value, kPosix), c.Expected) << c.Picture << " with " << c.Value;
}

// '0' forces a digit and '#' writes one only if needed, so "#" of 0 is empty; any ',' in the
// integer part turns on grouping by threes wherever it stands, so "0,000" of 5 gives "0,005". A
// literal between placeholders keeps its place from the right, with surplus digits going to the
// leftmost placeholder ("#-#" of 123 gives "12-3"). Digits past the 15 significant ones come out
// as zeros, as 1e15 + 0.3 and the thirty-decimal case show.
INSTANTIATE_TEST_SUITE_P(
    Digits, FormatFloatTest,
    ::testing::Values(TNumberCase{"#,###,##0", 1234567, "1,234,567"}, TNumberCase{"#,###,##0.00", 1234.5, "1,234.50"},
                      TNumberCase{"#,###,###0.00", 1234567.891, "1,234,567.89"},
                      TNumberCase{"#,##0.00", -1234567.891, "-1,234,567.89"}, TNumberCase{"#,##0", 0, "0"},
                      TNumberCase{"#,##0", 999, "999"}, TNumberCase{"0,000", 5, "0,005"},
                      TNumberCase{"00000", 42, "00042"}, TNumberCase{"0", 12345, "12345"},
                      TNumberCase{"#-#", 123, "12-3"}, TNumberCase{"#", 0, ""}, TNumberCase{"#.##", 0.5, ".5"},
                      TNumberCase{"0.##", 1, "1"}, TNumberCase{"0.##", 1.5, "1.5"}, TNumberCase{"0.0#", 1.256, "1.26"},
                      TNumberCase{"0.0#", 1.2, "1.2"}, TNumberCase{".00", 12.5, "12.50"},
                      TNumberCase{".00", 0.5, ".50"}, TNumberCase{"0", 1e15 + 0.3, "1000000000000000"},
                      TNumberCase{"0.00", 1e-20, "0.00"},
                      TNumberCase{"0.000000000000000000000000000000", 0.1, "0.100000000000000000000000000000"}));

// Half away from zero on the 15-digit decimal form: 1.005 and 2.675 are stored just
// below the half, 0.125 exactly on it; all round up as their decimal text suggests.
INSTANTIATE_TEST_SUITE_P(Rounding, FormatFloatTest,
                         ::testing::Values(TNumberCase{"0.00", 0.125, "0.13"}, TNumberCase{"0.00", 1.005, "1.01"},
                                           TNumberCase{"0.00", 2.675, "2.68"}, TNumberCase{"0.00", -0.125, "-0.13"},
                                           TNumberCase{"0", 0.5, "1"}, TNumberCase{"0", 1.5, "2"},
                                           TNumberCase{"0", 2.5, "3"}, TNumberCase{"0", -0.5, "-1"},
                                           TNumberCase{"0.00", 9.995, "10.00"}, TNumberCase{"#,##0", 999.5, "1,000"},
                                           TNumberCase{"0.00", -0.001, "0.00"}, TNumberCase{"0", -0.4, "0"},
                                           TNumberCase{"#.#", -0.04, ""}));

// "E+" always writes the exponent sign and "E-" only a minus; the zeros after it set the minimum
// exponent digits, and the placeholders before the point set how many integer digits the mantissa
// keeps ("00.0E+0" of 12345 gives 12.3E+3). 9.996 rounds to 10.00 and is renormalised to 1.00E+01.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatFloatTest,
    ::testing::Values(TNumberCase{"0.00E+00", 12345, "1.23E+04"}, TNumberCase{"0.00E+00", 0.000123, "1.23E-04"},
                      TNumberCase{"0.00E-00", 12345, "1.23E04"}, TNumberCase{"0.00e-0", 0.000123, "1.23e-4"},
                      TNumberCase{"0.###E+0", 1500, "1.5E+3"}, TNumberCase{"0.00E+00", 0, "0.00E+00"},
                      TNumberCase{"0.00E+00", -12345, "-1.23E+04"}, TNumberCase{"0.00E+00", 9.996, "1.00E+01"},
                      TNumberCase{"00.0E+0", 12345, "12.3E+3"}, TNumberCase{"0.0E+000", 1e100, "1.0E+100"},
                      TNumberCase{"#.###E-0", 0, "0E0"}, TNumberCase{"#.###E-0", 1500, "1.5E3"},
                      TNumberCase{"##0.0E+0", 0, "0.0E+0"}));

// Single or double quotes write their text and hide placeholders and ';' inside them; an
// unterminated quote runs to the end, an 'E' or 'e' with no sign or digit after it stays literal,
// and multi-byte text passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Literals, FormatFloatTest,
                         ::testing::Values(TNumberCase{"'Total: '0.00", 5, "Total: 5.00"},
                                           TNumberCase{"\"#\"0", 5, "#5"}, TNumberCase{"0.00 kg", 2, "2.00 kg"},
                                           TNumberCase{"0 'E+'", 1, "1 E+"}, TNumberCase{"0 e", 1, "1 e"},
                                           TNumberCase{"'a;b'0", 5, "a;b5"},
                                           TNumberCase{"0 'unterminated", 5, "5 unterminated"},
                                           TNumberCase{"abc", 5, "abc"},
                                           TNumberCase{"0.00\xE2\x82\xAC", 5, "5.00\xE2\x82\xAC"}));

// positive;negative;zero - an empty or missing section falls back to the first,
// which then writes the minus sign itself.
INSTANTIATE_TEST_SUITE_P(
    Sections, FormatFloatTest,
    ::testing::Values(TNumberCase{"0.00;(0.00);'zero'", 5, "5.00"}, TNumberCase{"0.00;(0.00);'zero'", -5, "(5.00)"},
                      TNumberCase{"0.00;(0.00);'zero'", 0, "zero"}, TNumberCase{"0.00;(0.00)", 0, "0.00"},
                      TNumberCase{"0.00;;'zero'", -5, "-5.00"}, TNumberCase{"0.00;(0.00);", 0, "0.00"},
                      TNumberCase{"0.00;(0.00)", -0.001, "(0.00)"}, TNumberCase{"0;0;0;'fourth'", -3, "3"},
                      TNumberCase{";(0)", 2.5, "2.5"}, TNumberCase{";(0)", -2.5, "(3)"}));

// Fixed decimals keep every digit of an integer part of up to 18 digits (a double
// from 2^53 up is an integer); beyond 18 digits they give the general form.
INSTANTIATE_TEST_SUITE_P(LongIntegerParts, FormatFloatTest,
                         ::testing::Values(TNumberCase{"0", 123456789012345678.0, "123456789012345680"},
                                           TNumberCase{"#,##0", 999999999999999872.0, "999,999,999,999,999,872"},
                                           TNumberCase{"0.00", 4503599627370495.5, "4503599627370496.00"},
                                           TNumberCase{"0", 1e15 + 0.5, "1000000000000001"},
                                           TNumberCase{"0.00;(0.00)", -9007199254740993.0, "(9007199254740992.00)"},
                                           TNumberCase{"#,##0", 1e18, "1E18"}, TNumberCase{"#,##0", 1e20, "1E20"},
                                           TNumberCase{"0.00", 1234567890123456789.0, "1.23456789012346E18"},
                                           TNumberCase{"0.00;(0.00)", -1.5e19, "-1.5E19"},
                                           TNumberCase{"0.00E+00", 1e20, "1.00E+20"}));

// NAN and the infinities ignore the picture, and an empty picture gives the FloatToStr form.
INSTANTIATE_TEST_SUITE_P(Special, FormatFloatTest,
                         ::testing::Values(TNumberCase{"0.00", NAN, "NAN"}, TNumberCase{"0.00", INFINITY, "INF"},
                                           TNumberCase{"0.00", -INFINITY, "-INF"}, TNumberCase{"", 1234.5, "1234.5"}));

// Same as TNumberCase but with an int64 value, taking FormatFloat's integer overload.
struct TIntegerCase {
    const char* Picture;
    std::int64_t Value;
    const char* Expected;
};

void PrintTo(const TIntegerCase& C, std::ostream* Out) {
    *Out << '"' << C.Picture << "\" of " << C.Value << " -> \"" << C.Expected << '"';
}

class FormatFloatIntegerTest : public ::testing::TestWithParam<TIntegerCase> {};

// Every digit of every 64-bit integer, which no double holds, under the whole
// picture language.
TEST_P(FormatFloatIntegerTest, WritesEveryDigit) {
    const TIntegerCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.Picture, c.Value, kPosix), c.Expected) << c.Picture << " with " << c.Value;
}

// The magnitude of INT64_MIN does not fit in int64 yet must print in full, and 9007199254740993 is
// 2^53 + 1, which rounds to a neighbour as a double.
INSTANTIATE_TEST_SUITE_P(Extremes, FormatFloatIntegerTest,
                         ::testing::Values(TIntegerCase{"#,###,##0", INT64_MAX, "9,223,372,036,854,775,807"},
                                           TIntegerCase{"#,###,##0", INT64_MIN, "-9,223,372,036,854,775,808"},
                                           TIntegerCase{"#,###,##0", 1234567890123456789, "1,234,567,890,123,456,789"},
                                           TIntegerCase{"0", INT64_MAX, "9223372036854775807"},
                                           TIntegerCase{"0", INT64_MIN, "-9223372036854775808"},
                                           TIntegerCase{"0", 9007199254740993, "9007199254740993"},
                                           TIntegerCase{"", INT64_MIN, "-9223372036854775808"},
                                           TIntegerCase{"", 0, "0"},
                                           TIntegerCase{"0.00", INT64_MAX, "9223372036854775807.00"},
                                           TIntegerCase{"0.##", -1234567890123456789, "-1234567890123456789"}));

// Exponent pictures round half away from zero here too: "0E+0" of 25 gives 2.5E+1, rounded to
// 3E+1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatIntegerTest,
    ::testing::Values(TIntegerCase{"#,##0", 0, "0"}, TIntegerCase{"#", 0, ""}, TIntegerCase{"00000", 42, "00042"},
                      TIntegerCase{"0,000", 5, "0,005"}, TIntegerCase{"#-#", 123, "12-3"},
                      TIntegerCase{"'#'0' pcs'", 1234567890123456789, "#1234567890123456789 pcs"},
                      TIntegerCase{"0;(0);'zero'", -5, "(5)"}, TIntegerCase{"0;(0);'zero'", 0, "zero"},
                      TIntegerCase{"#,##0;(#,##0)", INT64_MIN, "(9,223,372,036,854,775,808)"},
                      TIntegerCase{"0.00;;'zero'", -7, "-7.00"}, TIntegerCase{";(0)", -3, "(3)"},
                      TIntegerCase{";(0)", INT64_MAX, "9223372036854775807"},
                      TIntegerCase{"0.00E+00", INT64_MAX, "9.22E+18"}, TIntegerCase{"0.00E+00", 0, "0.00E+00"},
                      TIntegerCase{"#.###E-0", 0, "0E0"}, TIntegerCase{"0E+0", 25, "3E+1"}));

// German settings swap the two separators, giving dots between groups and a comma before the
// decimals.
TEST(FormatFloatInteger, UsesTheSeparatorsOfTheSettings) {
    EXPECT_EQ(FormatFloat("#,##0.00", std::int64_t{1234567890123456789}, German()), "1.234.567.890.123.456.789,00");
    EXPECT_EQ(FormatFloat("#,###,##0", INT64_MIN, German()), "-9.223.372.036.854.775.808");
}

// The 15-digit form every number picture starts from must be the correctly rounded
// one that printf writes, for short decimals and full-precision doubles alike.
TEST(FormatFloat, StartsFromTheCorrectly15DigitRoundedValue) {
    // A fixed seed keeps the run repeatable; next advances a 64-bit linear congruential state and
    // returns its top 53 bits.
    std::uint64_t state = 7;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // Even rounds use up to 7 digits scaled by a power of ten from 1e-20 to 1e19, that is
        // short decimals; odd rounds replace them with an odd 53-bit mantissa times a power of
        // two, a full-precision double; every third value is negated.
        const int scale = static_cast<int>(next() % 40) - 20;
        double value = static_cast<double>(next() % 10000000) * std::pow(10.0, scale);
        if (i % 2) value = std::ldexp(static_cast<double>(next() | 1), static_cast<int>(next() % 120) - 110);
        if (i % 3 == 0) value = -value;
        char expected[48];
        // %.14E gives one integer digit, 14 decimals and an exponent of at least two digits, the
        // same shape as the picture; ASSERT stops at the first mismatch instead of reporting
        // thousands.
        std::snprintf(expected, sizeof expected, "%.14E", value);
        ASSERT_EQ(FormatFloat("0.00000000000000E+00", value, kPosix), expected) << value;
    }
}

// Any character can group, as the space in the last case shows, and the empty picture also uses
// the settings' decimal separator.
TEST(FormatFloat, UsesTheSeparatorsOfTheSettings) {
    const TFormatSettings de = German();
    EXPECT_EQ(FormatFloat("#,###,##0.00", 1234567.5, de), "1.234.567,50");
    EXPECT_EQ(FormatFloat("0.0E+00", 1234, de), "1,2E+03");
    EXPECT_EQ(FormatFloat("", -0.25, de), "-0,25");
    TFormatSettings spaced;
    spaced.ThousandSeparator = ' ';
    EXPECT_EQ(FormatFloat("#,##0", 1234567, spaced), "1 234 567");
}

TEST(FormatFloat, TakesTheProcessSettingsByDefault) {
    // FormatSettings() is written through as the process-wide default, so it is saved and put
    // back; EXPECT rather than ASSERT keeps the restore running even when a check fails.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = German();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    FormatSettings() = saved;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
}

// 200 distinct pictures, formatted in two rounds, so the second round formats pictures that were
// already used once; 1.25 to one decimal rounds half away to 1.3.
TEST(FormatFloat, StaysCorrectWhenManyPicturesCycleThroughTheCache) {
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(FormatFloat("'p" + std::to_string(i) + "'0.0", 1.25, kPosix), "p" + std::to_string(i) + "1.3");
}

// Up to 15 significant digits, switching to E form from 1e15 up or below 1e-4: 0.0001 stays plain
// while 0.00001 gives 1E-5; -0.0 loses its sign, and 0.1 + 0.2 gives 0.3 because its error lies
// past the 15th digit.
TEST(FloatToStr, WritesUpTo15SignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {1e300, "1E300"},
        {NAN, "NAN"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToStr(value, kPosix), expected) << value;
}

// The reference is std::stod of the same text, not the original value, since 15 digits do not
// always recover the double, as 2.0 / 3 shows; the German case uses EXPECT_DOUBLE_EQ, which allows
// a few units in the last place.
TEST(FloatToStr, ReadsBackToTheSameValue) {
    for (const double value : {0.1, 1234.5678, 1e-7, -3.25e20, 2.0 / 3, 123456789.123456})
        EXPECT_EQ(StrToFloat(FloatToStr(value, kPosix), kPosix), std::stod(FloatToStr(value, kPosix))) << value;
    const TFormatSettings de = German();
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(-1234.5678, de), de), -1234.5678);
}

// Amount is in units of 1/10000.
struct TCurrencyCase {
    const char* Picture;
    std::int64_t Amount;  // x 10000
    const char* Expected;
};

// Rounding works on the exact four-decimal amount: 10050 is 1.0050 and gives 1.01 with no binary
// error, -40 is -0.004 and rounds to an unsigned 0.00, and 9999999999 is 999999.9999, rounding to
// 1,000,000. The empty picture writes only the needed decimals, so 125000 gives 12.5.
TEST(FormatCurr, FormatsTheExactFourDecimalValue) {
    const TCurrencyCase cases[] = {
        {"00.00$", 125000, "12.50$"},
        {"0.00", 12345, "1.23"},
        {"0.00", 12350, "1.24"},
        {"0.00", -12350, "-1.24"},
        {"0.00", 10050, "1.01"},
        {"0.00", -40, "0.00"},
        {"#,##0.0000", INT64_MAX, "922,337,203,685,477.5807"},
        {"#,##0.0000", INT64_MIN, "-922,337,203,685,477.5808"},
        {"#,##0", 9999999999, "1,000,000"},
        {"0.00;(0.00);'none'", 0, "none"},
        {"0.00;(0.00);'none'", -5000, "(0.50)"},
        {"", 125000, "12.5"},
        {"", -1, "-0.0001"},
        {"", INT64_MAX, "922337203685477.5807"},
    };
    for (const TCurrencyCase& c : cases)
        EXPECT_EQ(FormatCurr(c.Picture, TCurrency{c.Amount}, kPosix), c.Expected) << c.Picture << " " << c.Amount;
    EXPECT_EQ(FormatCurr("#,##0.00 \xE2\x82\xAC", TCurrency{12345678}, German()), "1.234,57 \xE2\x82\xAC");
    EXPECT_EQ(CurrToStr(TCurrency{0}, kPosix), "0");
    EXPECT_EQ(CurrToStr(TCurrency{-125000}, German()), "-12,5");
}

// The decimal form is rounded to four places, half away from zero: 1.00005 gives 10001 and
// -0.00005 gives -1; values outside the range and NAN raise an error quoting their FloatToStr
// text.
TEST(Currency, FromDoubleRoundsTheDecimalFormHalfAwayFromZero) {
    EXPECT_EQ(TCurrency::FromDouble(12.5).Value, 125000);
    EXPECT_EQ(TCurrency::FromDouble(1.00005).Value, 10001);
    EXPECT_EQ(TCurrency::FromDouble(-0.00005).Value, -1);
    EXPECT_EQ(TCurrency::FromDouble(0.00004).Value, 0);
    EXPECT_EQ(TCurrency::FromDouble(-922337203685477.0).Value, -9223372036854770000);
    EXPECT_EQ(ConvertErrorOf([] { TCurrency::FromDouble(1e20); }), "'1E20' is not a valid currency value");
    EXPECT_EQ(ConvertErrorOf([] { TCurrency::FromDouble(NAN); }), "'NAN' is not a valid currency value");
}

// Stored amounts (a few decimals) take a shortcut; it must give what rounding
// the 15-digit text of the value gives, here read back by StrToCurr.
TEST(Currency, FromDoubleAgreesWithItsDecimalTextAtEveryScale) {
    // A fixed seed keeps the 200000 cases repeatable.
    std::mt19937_64 random(20261217);
    // Hand-picked values: half units at the fourth decimal, the largest amounts with four
    // decimals, and doubles whose binary value lies off their decimal text.
    std::vector<double> values = {
        0.0,       -0.0, 0.00005, -0.00005, 0.00015, 1.00005, 99999999999.9999, -99999999999.9999, 100000000000.0001,
        0.1 + 0.2, 1e-5, 4.99995, 2.675};
    for (int i = 0; i < 200000; ++i) {
        // Up to 15 significant digits with 0 to 6 decimals, so many values carry more decimals
        // than a currency keeps and must be rounded.
        const int decimals = static_cast<int>(random() % 7);
        const int digits = 1 + static_cast<int>(random() % 15);
        // The top 53 bits scaled by 2^-53 give a uniform fraction below 1; times 10^digits and
        // floored, this is an integer of at most digits digits.
        const double whole = std::floor(std::ldexp(static_cast<double>(random() >> 11), -53) * std::pow(10.0, digits));
        const double value = whole / std::pow(10.0, decimals);
        if (value >= 9e14) continue;  // beyond the currency range
        values.push_back(random() % 2 ? -value : value);
    }
    for (const double value : values) {
        // FloatToStr gives the 15-digit text that StrToCurr then rounds, the reference FromDouble
        // must match.
        const std::string text = FloatToStr(value, kPosix);
        ASSERT_EQ(TCurrency::FromDouble(value).Value, StrToCurr(text, kPosix).Value) << text;
    }
}
}  // namespace
}  // namespace tabulon
