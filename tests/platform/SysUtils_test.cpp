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
#include <tuple>

namespace tabulon {
namespace {

using ::testing::HasSubstr;

const TFormatSettings kPosix = TFormatSettings::Posix();

TFormatSettings German() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '.';
    fs.ShortDateFormat = "dd/MM/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.ShortTimeFormat = "hh:nn";
    return fs;
}

template <class F>
std::string ConvertErrorOf(F&& Call) {
    try {
        Call();
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "(no EConvertError)";
}

// 3 February 2001, 04:05:06.007, a Saturday.
const TDateTime kStamp = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 7);

struct TNumberCase {
    const char* Picture;
    double Value;
    const char* Expected;
};

class FormatFloatTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(FormatFloatTest, WritesThePicture) {
    const TNumberCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.Picture, c.Value, kPosix), c.Expected) << c.Picture << " with " << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Digits, FormatFloatTest,
    ::testing::Values(TNumberCase{"#,###,##0", 1234567, "1,234,567"}, TNumberCase{"#,###,##0.00", 1234.5, "1,234.50"},
                      TNumberCase{"#,###,###0.00", 1234567.891, "1,234,567.89"},
                      TNumberCase{"#,##0.00", -1234567.891, "-1,234,567.89"}, TNumberCase{"#,##0", 0, "0"},
                      TNumberCase{"#,##0", 999, "999"},
                      TNumberCase{"0,000", 5, "0,005"}, TNumberCase{"00000", 42, "00042"},
                      TNumberCase{"0", 12345, "12345"}, TNumberCase{"#-#", 123, "12-3"}, TNumberCase{"#", 0, ""},
                      TNumberCase{"#.##", 0.5, ".5"}, TNumberCase{"0.##", 1, "1"}, TNumberCase{"0.##", 1.5, "1.5"},
                      TNumberCase{"0.0#", 1.256, "1.26"}, TNumberCase{"0.0#", 1.2, "1.2"},
                      TNumberCase{".00", 12.5, "12.50"}, TNumberCase{".00", 0.5, ".50"},
                      TNumberCase{"0", 1e15 + 0.3, "1000000000000000"},
                      TNumberCase{"0.00", 1e-20, "0.00"},
                      TNumberCase{"0.000000000000000000000000000000", 0.1, "0.100000000000000000000000000000"}));

// Half away from zero on the 15-digit decimal form: 1.005 and 2.675 are stored just
// below the half, 0.125 exactly on it; all round up as their decimal text suggests.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatTest,
    ::testing::Values(TNumberCase{"0.00", 0.125, "0.13"}, TNumberCase{"0.00", 1.005, "1.01"},
                      TNumberCase{"0.00", 2.675, "2.68"}, TNumberCase{"0.00", -0.125, "-0.13"},
                      TNumberCase{"0", 0.5, "1"}, TNumberCase{"0", 1.5, "2"}, TNumberCase{"0", 2.5, "3"},
                      TNumberCase{"0", -0.5, "-1"}, TNumberCase{"0.00", 9.995, "10.00"},
                      TNumberCase{"#,##0", 999.5, "1,000"}, TNumberCase{"0.00", -0.001, "0.00"},
                      TNumberCase{"0", -0.4, "0"}, TNumberCase{"#.#", -0.04, ""}));

INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatFloatTest,
    ::testing::Values(TNumberCase{"0.00E+00", 12345, "1.23E+04"}, TNumberCase{"0.00E+00", 0.000123, "1.23E-04"},
                      TNumberCase{"0.00E-00", 12345, "1.23E04"}, TNumberCase{"0.00e-0", 0.000123, "1.23e-4"},
                      TNumberCase{"0.###E+0", 1500, "1.5E+3"}, TNumberCase{"0.00E+00", 0, "0.00E+00"},
                      TNumberCase{"0.00E+00", -12345, "-1.23E+04"}, TNumberCase{"0.00E+00", 9.996, "1.00E+01"},
                      TNumberCase{"00.0E+0", 12345, "12.3E+3"}, TNumberCase{"0.0E+000", 1e100, "1.0E+100"},
                      TNumberCase{"#.###E-0", 0, "0E0"}, TNumberCase{"#.###E-0", 1500, "1.5E3"},
                      TNumberCase{"##0.0E+0", 0, "0.0E+0"}));

INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFloatTest,
    ::testing::Values(TNumberCase{"'Total: '0.00", 5, "Total: 5.00"}, TNumberCase{"\"#\"0", 5, "#5"},
                      TNumberCase{"0.00 kg", 2, "2.00 kg"}, TNumberCase{"0 'E+'", 1, "1 E+"},
                      TNumberCase{"0 e", 1, "1 e"}, TNumberCase{"'a;b'0", 5, "a;b5"},
                      TNumberCase{"0 'unterminated", 5, "5 unterminated"}, TNumberCase{"abc", 5, "abc"},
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
INSTANTIATE_TEST_SUITE_P(
    LongIntegerParts, FormatFloatTest,
    ::testing::Values(TNumberCase{"0", 123456789012345678.0, "123456789012345680"},
                      TNumberCase{"#,##0", 999999999999999872.0, "999,999,999,999,999,872"},
                      TNumberCase{"0.00", 4503599627370495.5, "4503599627370496.00"},
                      TNumberCase{"0", 1e15 + 0.5, "1000000000000001"},
                      TNumberCase{"0.00;(0.00)", -9007199254740993.0, "(9007199254740992.00)"},
                      TNumberCase{"#,##0", 1e18, "1E18"}, TNumberCase{"#,##0", 1e20, "1E20"},
                      TNumberCase{"0.00", 1234567890123456789.0, "1.23456789012346E18"},
                      TNumberCase{"0.00;(0.00)", -1.5e19, "-1.5E19"}, TNumberCase{"0.00E+00", 1e20, "1.00E+20"}));

INSTANTIATE_TEST_SUITE_P(
    Special, FormatFloatTest,
    ::testing::Values(TNumberCase{"0.00", NAN, "NAN"}, TNumberCase{"0.00", INFINITY, "INF"},
                      TNumberCase{"0.00", -INFINITY, "-INF"}, TNumberCase{"", 1234.5, "1234.5"}));

struct TIntegerCase {
    const char* Picture;
    std::int64_t Value;
    const char* Expected;
};

class FormatFloatIntegerTest : public ::testing::TestWithParam<TIntegerCase> {};

// Every digit of every 64-bit integer, which no double holds, under the whole
// picture language.
TEST_P(FormatFloatIntegerTest, WritesEveryDigit) {
    const TIntegerCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.Picture, c.Value, kPosix), c.Expected) << c.Picture << " with " << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, FormatFloatIntegerTest,
    ::testing::Values(TIntegerCase{"#,###,##0", INT64_MAX, "9,223,372,036,854,775,807"},
                      TIntegerCase{"#,###,##0", INT64_MIN, "-9,223,372,036,854,775,808"},
                      TIntegerCase{"#,###,##0", 1234567890123456789, "1,234,567,890,123,456,789"},
                      TIntegerCase{"0", INT64_MAX, "9223372036854775807"},
                      TIntegerCase{"0", INT64_MIN, "-9223372036854775808"},
                      TIntegerCase{"0", 9007199254740993, "9007199254740993"},
                      TIntegerCase{"", INT64_MIN, "-9223372036854775808"}, TIntegerCase{"", 0, "0"},
                      TIntegerCase{"0.00", INT64_MAX, "9223372036854775807.00"},
                      TIntegerCase{"0.##", -1234567890123456789, "-1234567890123456789"}));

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

TEST(FormatFloatInteger, UsesTheSeparatorsOfTheSettings) {
    EXPECT_EQ(FormatFloat("#,##0.00", std::int64_t{1234567890123456789}, German()), "1.234.567.890.123.456.789,00");
    EXPECT_EQ(FormatFloat("#,###,##0", INT64_MIN, German()), "-9.223.372.036.854.775.808");
}

// The 15-digit form every number picture starts from must be the correctly rounded
// one that printf writes, for short decimals and full-precision doubles alike.
TEST(FormatFloat, StartsFromTheCorrectly15DigitRoundedValue) {
    std::uint64_t state = 7;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        const int scale = static_cast<int>(next() % 40) - 20;
        double value = static_cast<double>(next() % 10000000) * std::pow(10.0, scale);
        if (i % 2) value = std::ldexp(static_cast<double>(next() | 1), static_cast<int>(next() % 120) - 110);
        if (i % 3 == 0) value = -value;
        char expected[48];
        std::snprintf(expected, sizeof expected, "%.14E", value);
        ASSERT_EQ(FormatFloat("0.00000000000000E+00", value, kPosix), expected) << value;
    }
}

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
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = German();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FloatToStr(0.5), "0,5");
    FormatSettings() = saved;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
}

TEST(FormatFloat, StaysCorrectWhenManyPicturesCycleThroughTheCache) {
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(FormatFloat("'p" + std::to_string(i) + "'0.0", 1.25, kPosix), "p" + std::to_string(i) + "1.3");
}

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

TEST(FloatToStr, ReadsBackToTheSameValue) {
    for (const double value : {0.1, 1234.5678, 1e-7, -3.25e20, 2.0 / 3, 123456789.123456})
        EXPECT_EQ(StrToFloat(FloatToStr(value, kPosix), kPosix), std::stod(FloatToStr(value, kPosix))) << value;
    const TFormatSettings de = German();
    EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(-1234.5678, de), de), -1234.5678);
}

struct TCurrencyCase {
    const char* Picture;
    std::int64_t Amount;  // x 10000
    const char* Expected;
};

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

TEST(Currency, FromDoubleRoundsTheDecimalFormHalfAwayFromZero) {
    EXPECT_EQ(TCurrency::FromDouble(12.5).Value, 125000);
    EXPECT_EQ(TCurrency::FromDouble(1.00005).Value, 10001);
    EXPECT_EQ(TCurrency::FromDouble(-0.00005).Value, -1);
    EXPECT_EQ(TCurrency::FromDouble(0.00004).Value, 0);
    EXPECT_EQ(TCurrency::FromDouble(-922337203685477.0).Value, -9223372036854770000);
    EXPECT_EQ(ConvertErrorOf([] { TCurrency::FromDouble(1e20); }), "'1E20' is not a valid currency value");
    EXPECT_EQ(ConvertErrorOf([] { TCurrency::FromDouble(NAN); }), "'NAN' is not a valid currency value");
}

struct TDateCase {
    const char* Picture;
    const char* Expected;
};

TEST(FormatDateTime, WritesEveryElementOfThePicture) {
    const TDateCase cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2001-02-03 04:05:06.007"},
        {"yyyy-mm-dd hh:mm:ss", "2001-02-03 04:05:06"},
        {"h 'h' mm", "4 h 05"},
        {"mm/dd h", "02/03 4"},
        {"d/m/yy", "3/2/01"},
        {"dd.MM.yyyy", "03.02.2001"},
        {"yyyymmdd", "20010203"},
        {"y yyy", "01 2001"},
        {"ddd dddd mmm mmmm", "Sat Saturday Feb February"},
        {"ddddd", "2/3/2001"},
        {"dddddd", "Saturday, February 3, 2001"},
        {"c", "2/3/2001 4:05:06 AM"},
        {"", "2/3/2001 4:05:06 AM"},
        {"t", "4:05 AM"},
        {"tt", "4:05:06 AM"},
        {"h:nn am/pm", "4:05 am"},
        {"h:nn A/P", "4:05 A"},
        {"hh:nn ampm", "04:05 AM"},
        {"HH:NN:SS Z ZZZ", "04:05:06 7 007"},
        {"'Date:' d \"of\" mmmm", "Date: 3 of February"},
        {"x q", "x q"},
        {"'unterminated", "unterminated"},
        {"d\xC2\xB7m", "3\xC2\xB7" "2"},
    };
    for (const TDateCase& c : cases) EXPECT_EQ(FormatDateTime(c.Picture, kStamp, kPosix), c.Expected) << c.Picture;
}

TEST(FormatDateTime, UsesTwelveHoursOnlyWithAnAmPmSpecifier) {
    const std::tuple<TDateTime, const char*, const char*> cases[] = {
        {EncodeTime(0, 30, 0, 0), "12:30 AM", "00:30"},
        {EncodeTime(12, 0, 0, 0), "12:00 PM", "12:00"},
        {EncodeTime(16, 5, 0, 0), "4:05 PM", "16:05"},
        {EncodeTime(23, 59, 0, 0), "11:59 PM", "23:59"},
    };
    for (const auto& [time, twelve, twentyFour] : cases) {
        EXPECT_EQ(FormatDateTime("h:nn AMPM", time, kPosix), twelve);
        EXPECT_EQ(FormatDateTime("hh:nn", time, kPosix), twentyFour);
    }
    // The first unquoted "a" after the hour decides; an am/pm before the hour counts too.
    const TDateTime four = EncodeTime(16, 0, 0, 0);
    EXPECT_EQ(FormatDateTime("h 'am' ampm", four, kPosix), "4 am PM");
    EXPECT_EQ(FormatDateTime("h x ampm", four, kPosix), "4 x PM");
    EXPECT_EQ(FormatDateTime("h a a/p", four, kPosix), "16 a p");
    EXPECT_EQ(FormatDateTime("h hh a/p", four, kPosix), "16 04 p");
    EXPECT_EQ(FormatDateTime("am/pm h", four, kPosix), "pm 4");
}

TEST(FormatDateTime, UsesTheNamesSeparatorsAndFormatsOfTheSettings) {
    TFormatSettings fs = German();
    fs.LongMonthNames[1] = "Februar";
    fs.ShortDayNames[6] = "Sa";
    fs.TimeAMString = "vorm.";
    EXPECT_EQ(FormatDateTime("c", kStamp, fs), "03.02.2001 04:05:06");
    EXPECT_EQ(FormatDateTime("ddd d. mmmm yyyy", kStamp, fs), "Sa 3. Februar 2001");
    EXPECT_EQ(FormatDateTime("yy/mm/dd hh:nn ampm", kStamp, fs), "01.02.03 04:05 vorm.");
    fs.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("hh:nn", kStamp, fs), "04.05");
    fs.DateSeparator = '\0';
    EXPECT_EQ(FormatDateTime("dd/mm", kStamp, fs), "0302");
}

TEST(FormatDateTime, LeavesTheTimeOutOfCAtMidnight) {
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2001, 2, 3), kPosix), "2/3/2001");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2001, 2, 3) + EncodeTime(0, 0, 0, 500), kPosix), "2/3/2001");
    EXPECT_EQ(DateTimeToStr(EncodeTime(13, 0, 0, 0), kPosix), "12/30/1899 1:00:00 PM");
    EXPECT_EQ(DateToStr(kStamp, kPosix), "2/3/2001");
    EXPECT_EQ(TimeToStr(kStamp, kPosix), "4:05:06 AM");
}

TEST(FormatDateTime, RoundsToTheMillisecondAndTakesTheFractionOfEarlyDatesByAbsoluteValue) {
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", EncodeDate(2001, 2, 3) - 1e-10, kPosix),
              "2001-02-03 00:00:00.000");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25, kPosix), "1899-12-29 06:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -0.25, kPosix), "1899-12-30 06:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(1, 1, 1), kPosix), "0001-01-01");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(9999, 12, 31) + 0.5, kPosix), "9999-12-31");
}

TEST(FormatDateTime, RejectsValuesOutsideTheCalendar) {
    for (const double value : {1e10, -1e10, -693594.5, 2958466.0, double(NAN), double(INFINITY)})
        EXPECT_THAT(ConvertErrorOf([value] { FormatDateTime("c", value, kPosix); }),
                    HasSubstr("is not a valid date and time"))
            << value;
    EXPECT_EQ(ConvertErrorOf([] { FormatDateTime("c", 1e10, kPosix); }), "'10000000000' is not a valid date and time");
}

// Each picture names a short date format not seen before, and now and then a plain
// picture shifts the count, so that some nested lookups meet a full cache.
TEST(FormatDateTime, StaysCorrectWhenManyPicturesCycleThroughTheCache) {
    TFormatSettings fs;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i) {
            const std::string n = std::to_string(i);
            if (i % 5 == 0) {
                ASSERT_EQ(FormatDateTime("yy'" + n + "'", kStamp, fs), "01" + n);
            }
            fs.ShortDateFormat = "yyyy'-" + n + "'";
            ASSERT_EQ(FormatDateTime("ddddd'|" + n + "'", kStamp, fs), "2001-" + n + "|" + n);
        }
}

TEST(FormatDateTime, ExpandsTheSettingsFormatsOnlyOnce) {
    TFormatSettings fs;
    fs.ShortDateFormat = "ddddd";
    EXPECT_EQ(FormatDateTime("ddddd", kStamp, fs), "");
    fs.ShortDateFormat = "'x'c";
    fs.LongTimeFormat = "tt";
    EXPECT_EQ(FormatDateTime("c", kStamp, fs), "x  ");
    fs.ShortDateFormat = "";
    EXPECT_EQ(DateToStr(kStamp, fs), "");
}

// A strftime format in the C locale and its translation must write the same text.
TEST(StrftimeToPicture, WritesWhatStrftimeWrites) {
    const char* const formats[] = {"%d.%m.%Y", "%m/%d/%y", "%Y-%m-%d", "%H:%M:%S", "%I:%M %p", "%r", "%T",
                                   "%R", "%D", "%F", "%a %A %b %B %h", "%-d.%-m. %-H:%-M:%-S",
                                   "%d de %B de %Y", "%H h %M", "it's \"%Y\"", "%Y/%m:%d", "100%%"};
    const TDateTime values[] = {kStamp, EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0),
                                EncodeDate(2024, 7, 9) + EncodeTime(12, 0, 1, 0)};
    for (const TDateTime value : values) {
        int year, month, day, hour, min, sec, msec;
        DecodeDate(value, year, month, day);
        DecodeTime(value, hour, min, sec, msec);
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = min;
        t.tm_sec = sec;
        t.tm_wday = DayOfWeek(value) - 1;
        for (const char* format : formats) {
            char expected[128];
            std::strftime(expected, sizeof expected, format, &t);
            const std::string picture = StrftimeToPicture(format, '\0', '\0');
            EXPECT_EQ(FormatDateTime(picture, value, kPosix), expected) << format << " -> " << picture;
        }
    }
}

TEST(StrftimeToPicture, MapsSeparatorsAndDropsWhatPicturesCannotSay) {
    EXPECT_EQ(StrftimeToPicture("%d.%m.%Y", '.', ':'), "dd/MM/yyyy");
    EXPECT_EQ(StrftimeToPicture("%Y-%m-%d"), "yyyy-MM-dd");
    EXPECT_EQ(StrftimeToPicture("%H.%M.%S", '/', '.'), "hh:nn:ss");
    EXPECT_EQ(StrftimeToPicture("%Y\xE5\xB9\xB4%m\xE6\x9C\x88"), "yyyy\xE5\xB9\xB4MM\xE6\x9C\x88");
    EXPECT_EQ(StrftimeToPicture("%Ey %Od %j%Z%z"), "yy dd");
    EXPECT_EQ(StrftimeToPicture("%Y%"), "yyyy%");
}

TLocaleInfo GermanInfo() {
    TLocaleInfo info;
    info.DecimalPoint = ",";
    info.ThousandsSep = ".";
    info.CurrencySymbol = "+\xE2\x82\xAC";
    info.DateFmt = "%d.%m.%Y";
    info.TimeFmt = "%T";
    info.DateTimeFmt = "%a %-d. %b %H:%M:%S %Z %Y";
    const char* const abMon[] = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const char* const mon[] = {"Januar", "Februar", "M\xC3\xA4rz",  "April",    "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const char* const abDay[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    const char* const day[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int i = 0; i < 12; ++i) info.AbMon[i] = abMon[i], info.Mon[i] = mon[i];
    for (int i = 0; i < 7; ++i) info.AbDay[i] = abDay[i], info.Day[i] = day[i];
    return info;
}

TEST(FormatSettingsFromLocale, TranslatesGermanLocaleData) {
    const TFormatSettings fs = TFormatSettings::FromLocaleInfo(GermanInfo());
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.TimeSeparator, ':');
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fs.LongDateFormat, "dddd d. MMMM yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(FormatDateTime("c", kStamp, fs), "03.02.2001 04:05:06");
    EXPECT_EQ(FormatDateTime("dddddd", EncodeDate(2024, 3, 4), fs), "Montag 4. M\xC3\xA4rz 2024");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, fs), "1.234,50");
}

TEST(FormatSettingsFromLocale, TranslatesTwelveHourAndNonLatinLocaleData) {
    TLocaleInfo us;
    us.DecimalPoint = ".";
    us.ThousandsSep = ",";
    us.CurrencySymbol = "-$";
    us.DateFmt = "%m/%d/%Y";
    us.TimeFmt = "%r";
    us.TimeFmtAmPm = "%I:%M:%S %p";
    us.DateTimeFmt = "%a %b %e %r %Z %Y";
    us.AmStr = "AM";
    us.PmStr = "PM";
    TFormatSettings fs = TFormatSettings::FromLocaleInfo(us);
    EXPECT_EQ(fs.ShortDateFormat, "MM/dd/yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss AMPM");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn AMPM");
    EXPECT_EQ(fs.LongDateFormat, "dddd MMMM d yyyy");
    EXPECT_EQ(fs.CurrencyString, "$");
    EXPECT_EQ(FormatDateTime("t", EncodeTime(16, 5, 0, 0), fs), "04:05 PM");

    TLocaleInfo ja;
    ja.DecimalPoint = ".";
    ja.ThousandsSep = ",";
    ja.DateFmt = "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5";
    ja.TimeFmt = "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92";
    ja.DateTimeFmt = "%Y\xE5\xB9\xB4 %b %e\xE6\x97\xA5 %A %H:%M:%S %Z";
    fs = TFormatSettings::FromLocaleInfo(ja);
    EXPECT_EQ(fs.DateSeparator, '/');
    EXPECT_EQ(fs.ShortDateFormat, "yyyy\xE5\xB9\xB4MM\xE6\x9C\x88" "dd\xE6\x97\xA5");
    EXPECT_EQ(fs.ShortTimeFormat, "hh\xE6\x99\x82nn\xE5\x88\x86");
    EXPECT_EQ(fs.LongDateFormat, "yyyy\xE5\xB9\xB4 MMMM d\xE6\x97\xA5 dddd");

    TLocaleInfo hu;
    hu.DecimalPoint = ",";
    hu.ThousandsSep = ".";
    hu.DateFmt = "%Y-%m-%d";
    hu.TimeFmt = "%H:%M:%S";
    hu.DateTimeFmt = "%Y. %b. %-e., %A, %H:%M:%S %Z";
    fs = TFormatSettings::FromLocaleInfo(hu);
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.ShortDateFormat, "yyyy/MM/dd");
    EXPECT_EQ(fs.LongDateFormat, "yyyy. MMMM. d., dddd");
}

TEST(FormatSettingsFromLocale, ReplacesSeparatorsOfSeveralBytes) {
    const std::tuple<const char*, const char*, char, char> cases[] = {
        {",", "\xE2\x80\xAF", ',', ' '},    // narrow no-break space (fr_FR)
        {".", "\xE2\x80\x99", '.', '\''},   // right single quotation mark (de_CH)
        {"\xD9\xAB", "\xD9\xAC", '.', ','},  // Arabic separators
        {",", "", ',', '.'},
        {".", "", '.', ','},
        {",", ",", ',', '.'},
    };
    for (const auto& [decimal, thousands, expectedDecimal, expectedThousands] : cases) {
        TLocaleInfo info;
        info.DecimalPoint = decimal;
        info.ThousandsSep = thousands;
        const TFormatSettings fs = TFormatSettings::FromLocaleInfo(info);
        EXPECT_EQ(fs.DecimalSeparator, expectedDecimal) << decimal;
        EXPECT_EQ(fs.ThousandSeparator, expectedThousands) << thousands;
    }
}

TEST(FormatSettingsFromLocale, GivesThePosixProfileForTheCLocale) {
    const TFormatSettings posix = TFormatSettings::Posix();
    EXPECT_EQ(posix, TFormatSettings{});
    EXPECT_EQ(posix.ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(posix.LongTimeFormat, "h:mm:ss AMPM");
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) EXPECT_EQ(TFormatSettings::FromLocale(name), posix) << name;
    EXPECT_EQ(ConvertErrorOf([] { TFormatSettings::FromLocale("xx_YY.UTF-8"); }),
              "'xx_YY.UTF-8' is not an installed locale");
}

std::optional<std::string> InstalledLocale(std::initializer_list<const char*> Names) {
    for (const char* name : Names) {
        if (locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(locale);
            return name;
        }
    }
    return std::nullopt;
}

TEST(FormatSettingsFromLocale, ReadsAnInstalledGermanLocale) {
    const auto name = InstalledLocale({"de_DE.UTF-8", "de_DE.utf8", "de_DE"});
    if (!name) GTEST_SKIP() << "no de_DE locale on this machine";
    const TFormatSettings fs = TFormatSettings::FromLocale(*name);
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.LongMonthNames[2], "M\xC3\xA4rz");
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
    void Set(const char* Name, const char* Value) {
        if (!FSaved.count(Name)) {
            const char* old = std::getenv(Name);
            FSaved[Name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    void TearDown() override {
        for (const auto& [name, value] : FSaved) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> FSaved;
};

TEST_F(EnvironmentTest, KeepsThePosixProfileForCAndForMissingLocales) {
    Set("LC_ALL", nullptr);
    Set("LC_NUMERIC", "C.UTF-8");
    Set("LC_MONETARY", "POSIX");
    Set("LC_TIME", "xx_YY.UTF-8");
    Set("LANG", "xx_YY.UTF-8");
    EXPECT_EQ(TFormatSettings::FromEnvironment(), TFormatSettings::Posix());
    EXPECT_EQ(TFormatSettings::FromLocale(""), TFormatSettings::Posix());
}

TEST_F(EnvironmentTest, ReadsEachCategoryFromItsOwnLocale) {
    const auto name = InstalledLocale({"de_DE.UTF-8", "de_DE.utf8", "de_DE"});
    if (!name) GTEST_SKIP() << "no de_DE locale on this machine";
    Set("LC_ALL", nullptr);
    Set("LANG", "C");
    Set("LC_NUMERIC", name->c_str());
    Set("LC_MONETARY", nullptr);
    Set("LC_TIME", nullptr);
    TFormatSettings fs = TFormatSettings::FromEnvironment();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.CurrencyString, "$");
    EXPECT_EQ(fs.ShortDateFormat, "M/d/yyyy");
    Set("LC_ALL", name->c_str());
    fs = TFormatSettings::FromEnvironment();
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
}

TEST(FormatSettingsSetByName, SetsEachNamedField) {
    TFormatSettings fs;
    const std::pair<const char*, const char*> settings[] = {
        {"DecimalSeparator", ","},      {"thousandseparator", "."},     {"CurrencyString", "EUR"},
        {"ShortDateFormat", "dd-mm-yy"}, {"LongDateFormat", "d mmmm"},   {"ShortTimeFormat", "hh:nn"},
        {"LongTimeFormat", "hh:nn:ss"},  {"DATESEPARATOR", "-"},         {"TimeSeparator", "."},
    };
    for (const auto& [key, value] : settings) fs.SetByName(key, value);
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "EUR");
    EXPECT_EQ(fs.ShortDateFormat, "dd-mm-yy");
    EXPECT_EQ(fs.LongDateFormat, "d mmmm");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.TimeSeparator, '.');
}

TEST(FormatSettingsSetByName, RejectsUnknownKeysAndSeparatorsThatAreNotOneCharacter) {
    TFormatSettings fs;
    EXPECT_EQ(ConvertErrorOf([&] { fs.SetByName("Decimal", ","); }), "'Decimal' is not a format setting");
    EXPECT_EQ(ConvertErrorOf([&] { fs.SetByName("DecimalSeparator", ",,"); }),
              "',,' is not a valid DecimalSeparator: one ASCII character expected");
    for (const char* bad : {"", "\xC2\xB7", "\t"})
        EXPECT_THAT(ConvertErrorOf([&] { fs.SetByName("DateSeparator", bad); }), HasSubstr("one ASCII character"));
    EXPECT_EQ(fs, TFormatSettings::Posix());
}

TEST(StrToInt, ReadsDecimalAndHexadecimalIntegers) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"123", 123},       {" -42", -42}, {"+7", 7},     {"$FF", 255},        {"0x1f", 31},
        {"-0x10", -16},     {"12 ", 12},   {"0", 0},      {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToInt(text), expected) << text;
    for (const char* bad : {"abc", "", " ", "12a", "1 2", "--1", "+-1", "0x", "$", "1.5", "9223372036854775808",
                            "-9223372036854775809", "0xFFFFFFFFFFFFFFFF"}) {
        EXPECT_EQ(ConvertErrorOf([bad] { StrToInt(bad); }), std::string("'") + bad + "' is not a valid integer value");
        EXPECT_EQ(StrToIntDef(bad, -5), -5) << bad;
    }
    EXPECT_EQ(StrToIntDef("0x10", -5), 16);
}

TEST(StrToFloat, ReadsNumbersWithTheDecimalSeparatorOfTheSettings) {
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {" -2.5e3 ", -2500}, {".5", 0.5}, {"5.", 5}, {"+1E+2", 100},
        {"0.000123", 0.000123}, {"1e-400", 0}, {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(StrToFloat(text, kPosix), expected) << text;
    for (const char* bad : {"1,5", "", "-", ".", "e5", "1e", "1e+", "1.2.3", "1e999", "inf", "nan", "0x10", "1 000"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToFloat(bad, kPosix); }),
                  std::string("'") + bad + "' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", German()), 1.5);
    EXPECT_THROW(StrToFloat("1.5", German()), EConvertError);
    double value = 7;
    EXPECT_FALSE(TryStrToFloat("x", value, kPosix));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(TryStrToFloat("-0.25", value, kPosix));
    EXPECT_EQ(value, -0.25);
}

TEST(StrToCurr, ReadsTheExactAmountRoundedToFourDecimals) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12.5", 125000},  {"0.00005", 1}, {"-0.00005", -1}, {"1.23456", 12346}, {"0.00004", 0},
        {"1e3", 10000000}, {"922337203685477.5807", INT64_MAX},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToCurr(text, kPosix).Value, expected) << text;
    EXPECT_EQ(StrToCurr("-1,5", German()).Value, -15000);
    for (const char* bad : {"abc", "922337203685477.5808", "1e20", "1,5"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToCurr(bad, kPosix); }),
                  std::string("'") + bad + "' is not a valid floating point value");
}

TEST(StrToDate, ReadsTheOrderOfTheShortDateFormat) {
    EXPECT_EQ(StrToDate("2/3/2001", kPosix), EncodeDate(2001, 2, 3));
    EXPECT_EQ(StrToDate(" 12 / 31 / 1999 ", kPosix), EncodeDate(1999, 12, 31));
    EXPECT_EQ(StrToDate("03.02.2001", German()), EncodeDate(2001, 2, 3));
    TFormatSettings iso;
    iso.ShortDateFormat = "yyyy-MM-dd";
    EXPECT_EQ(StrToDate("2001-02-03", iso), EncodeDate(2001, 2, 3));
    EXPECT_EQ(StrToDate("2001/02/03", iso), EncodeDate(2001, 2, 3));
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    EXPECT_EQ(StrToDate("2/3", kPosix), EncodeDate(year, 2, 3));
    EXPECT_EQ(StrToDate("2/3/30", kPosix), EncodeDate(2030, 2, 3));
    EXPECT_EQ(StrToDate("2/3/99", kPosix), EncodeDate(1999, 2, 3));
    EXPECT_EQ(StrToDate("2/3/0099", kPosix), EncodeDate(99, 2, 3));
    for (const char* bad : {"2/30/2001", "13/1/2001", "abc", "2/3/2001x", "", "2-3-2001", "2/3/2001 4:05", "2//3"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToDate(bad, kPosix); }), std::string("'") + bad + "' is not a valid date");
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndTheDayHalf) {
    const std::pair<const char*, TDateTime> cases[] = {
        {"4:05:06 AM", EncodeTime(4, 5, 6, 0)}, {"16:05", EncodeTime(16, 5, 0, 0)},
        {"4:05 pm", EncodeTime(16, 5, 0, 0)},   {"PM 4:05", EncodeTime(16, 5, 0, 0)},
        {"12:00 AM", 0},                        {"12:00 PM", 0.5},
        {"4:05:06.5", EncodeTime(4, 5, 6, 500)}, {"4:05:06.1239", EncodeTime(4, 5, 6, 123)},
        {"5", EncodeTime(5, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToTime(text, kPosix), expected) << text;
    TFormatSettings fs = German();
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
    EXPECT_EQ(StrToTime("4:05:06,5 nachm.", fs), EncodeTime(16, 5, 6, 500));
    for (const char* bad : {"25:00", "13:00 PM", "0:30 AM", "4:60", "abc", "4:05 xm", "4:", "", "4:05:06."})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToTime(bad, kPosix); }), std::string("'") + bad + "' is not a valid time");
}

TEST(StrToDateTime, ReadsADateATimeOrBoth) {
    EXPECT_EQ(StrToDateTime("2/3/2001 4:05:06 AM", kPosix), EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    EXPECT_EQ(StrToDateTime("2/3/2001", kPosix), EncodeDate(2001, 2, 3));
    EXPECT_EQ(StrToDateTime("4:05", kPosix), EncodeTime(4, 5, 0, 0));
    EXPECT_EQ(StrToDateTime("12/29/1899 6:00", kPosix), -1.25);
    for (const char* bad : {"2/3/2001 25:00", "2/3/2001 x", "x", ""})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToDateTime(bad, kPosix); }),
                  std::string("'") + bad + "' is not a valid date and time");
}

TEST(DateConversions, ReadBackWhatTheyWrite) {
    TFormatSettings iso;
    iso.ShortDateFormat = "yyyy-mm-dd";
    iso.LongTimeFormat = "hh.nn.ss";
    const TFormatSettings profiles[] = {kPosix, German(), iso};
    const TDateTime values[] = {EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0), EncodeDate(1999, 12, 31),
                                EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 0),
                                EncodeDate(1850, 6, 1) - EncodeTime(12, 30, 0, 0)};
    for (const TFormatSettings& fs : profiles)
        for (const TDateTime value : values) {
            const std::string text = DateTimeToStr(value, fs);
            EXPECT_DOUBLE_EQ(StrToDateTime(text, fs), value) << text;
            EXPECT_EQ(StrToDate(DateToStr(value, fs), fs), std::trunc(value)) << text;
            EXPECT_NEAR(StrToTime(TimeToStr(value, fs), fs), std::fabs(value - std::trunc(value)), 1e-9) << text;
        }
}

TEST(Calendar, EncodesDaysFrom30December1899) {
    const std::tuple<int, int, int, TDateTime> cases[] = {
        {1899, 12, 30, 0},     {1900, 1, 1, 2},        {2000, 2, 29, 36585}, {1970, 1, 1, 25569},
        {1, 1, 1, -693593},    {9999, 12, 31, 2958465}, {1600, 3, 1, -109511}, {1899, 12, 29, -1},
    };
    for (const auto& [y, m, d, expected] : cases) {
        EXPECT_EQ(EncodeDate(y, m, d), expected) << y << "-" << m << "-" << d;
        int year, month, day;
        DecodeDate(expected, year, month, day);
        EXPECT_EQ(std::tie(year, month, day), std::tie(y, m, d));
    }
    for (const auto& [y, m, d] : {std::tuple{2001, 2, 29}, std::tuple{1900, 2, 29}, std::tuple{0, 1, 1},
                                  std::tuple{10000, 1, 1}, std::tuple{2000, 13, 1}, std::tuple{2000, 0, 1},
                                  std::tuple{2000, 4, 31}, std::tuple{2000, 1, 0}})
        EXPECT_EQ(ConvertErrorOf([&] { EncodeDate(y, m, d); }), "Invalid argument to date encode");
}

TEST(Calendar, DecodesEveryDayItEncodes) {
    for (std::int64_t day = -693593; day <= 2958465; day += 97) {
        int year, month, day2;
        DecodeDate(static_cast<double>(day), year, month, day2);
        ASSERT_EQ(EncodeDate(year, month, day2), static_cast<double>(day));
    }
}

TEST(Calendar, EncodesAndDecodesTimes) {
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(0, 0, 0, 1), 1.0 / 86400000);
    for (const auto& [h, m, s, ms] : {std::tuple{24, 0, 0, 0}, std::tuple{0, 60, 0, 0}, std::tuple{0, 0, 60, 0},
                                      std::tuple{0, 0, 0, 1000}, std::tuple{-1, 0, 0, 0}})
        EXPECT_EQ(ConvertErrorOf([&] { EncodeTime(h, m, s, ms); }), "Invalid argument to time encode");
    int hour, min, sec, msec;
    DecodeTime(kStamp, hour, min, sec, msec);
    EXPECT_EQ(std::tie(hour, min, sec, msec), std::make_tuple(4, 5, 6, 7));
    DecodeTime(-1.25, hour, min, sec, msec);
    EXPECT_EQ(std::tie(hour, min, sec, msec), std::make_tuple(6, 0, 0, 0));
    EXPECT_THROW(DecodeTime(NAN, hour, min, sec, msec), EConvertError);
}

TEST(Calendar, NamesTheDayOfTheWeekFromSunday) {
    EXPECT_EQ(DayOfWeek(0), 7);                         // Saturday
    EXPECT_EQ(DayOfWeek(-1), 6);                        // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 12, 15)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 12, 16) + 0.75), 2);
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);       // Monday
}

TEST(Calendar, TellsTheLocalDateAndTime) {
    const TDateTime now = Now();
    const TDateTime today = Date();
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GE(now - today, -1.0);
    EXPECT_LT(now - today, 1.0);
    const std::time_t t = std::time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    const TDateTime expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                               EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
    EXPECT_NEAR(now, expected, 5.0 / 86400);
}

TEST(Format, FormatsLikePrintfIntoAStringOfAnyLength) {
    EXPECT_EQ(Format("%s-%03d", "a", 5), "a-005");
    const std::string big(1000, 'x');
    EXPECT_EQ(Format("<%s>", big.c_str()), "<" + big + ">");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(42), "42");
}

}  // namespace
}  // namespace tabulon
