/*
 * Tests reading integers, floats, fixed-point currency, dates, times and date-times from text
 * under given format settings. Every rejected text must raise EConvertError with a message that
 * quotes it. The date and time readers must read back what the matching writers produce under
 * three settings profiles.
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
#include <tuple>

#include "platform/SysUtilsTestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;
using namespace test;

TEST(StrToInt, ReadsDecimalAndHexadecimalIntegers) {
    // Blanks around the number, a sign, and both $ and 0x hexadecimal forms are read; the int64
    // limits are the outer edges.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"123", 123},
        {" -42", -42},
        {"+7", 7},
        {"$FF", 255},
        {"0x1f", 31},
        {"-0x10", -16},
        {"12 ", 12},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToInt(text), expected) << text;
    // One past either int64 limit is rejected rather than wrapped, and so is 0xFFFFFFFFFFFFFFFF,
    // whose 64 bits would otherwise read as -1.
    for (const char* bad : {"abc", "", " ", "12a", "1 2", "--1", "+-1", "0x", "$", "1.5", "9223372036854775808",
                            "-9223372036854775809", "0xFFFFFFFFFFFFFFFF"}) {
        EXPECT_EQ(ConvertErrorOf([bad] { StrToInt(bad); }), std::string("'") + bad + "' is not a valid integer value");
        EXPECT_EQ(StrToIntDef(bad, -5), -5) << bad;
    }
    // StrToIntDef returns the default only for text StrToInt rejects.
    EXPECT_EQ(StrToIntDef("0x10", -5), 16);
}

TEST(StrToFloat, ReadsNumbersWithTheDecimalSeparatorOfTheSettings) {
    // 1e-400 underflows to 0 and is accepted, while overflow such as 1e999 is rejected below.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},   {" -2.5e3 ", -2500},
        {".5", 0.5},    {"5.", 5},
        {"+1E+2", 100}, {"0.000123", 0.000123},
        {"1e-400", 0},  {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(StrToFloat(text, kPosix), expected) << text;
    for (const char* bad : {"1,5", "", "-", ".", "e5", "1e", "1e+", "1.2.3", "1e999", "inf", "nan", "0x10", "1 000"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToFloat(bad, kPosix); }),
                  std::string("'") + bad + "' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(StrToFloat("1,5", German()), 1.5);
    // Under the German settings '.' is not the decimal separator, so "1.5" fails.
    EXPECT_THROW(StrToFloat("1.5", German()), EConvertError);
    double value = 7;
    EXPECT_FALSE(TryStrToFloat("x", value, kPosix));
    // On failure TryStrToFloat leaves its output untouched.
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(TryStrToFloat("-0.25", value, kPosix));
    EXPECT_EQ(value, -0.25);
}

TEST(StrToCurr, ReadsTheExactAmountRoundedToFourDecimals) {
    // Amounts are in ten-thousandths, rounded half away from zero: 0.00005 is half a unit and
    // gives 1, -0.00005 gives -1, 0.00004 gives 0; 922337203685477.5807 is INT64_MAX units, and
    // one unit more is rejected.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12.5", 125000},
        {"0.00005", 1},
        {"-0.00005", -1},
        {"1.23456", 12346},
        {"0.00004", 0},
        {"1e3", 10000000},
        {"922337203685477.5807", INT64_MAX},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToCurr(text, kPosix).Value, expected) << text;
    EXPECT_EQ(StrToCurr("-1,5", German()).Value, -15000);
    // Currency failures report the floating point message.
    for (const char* bad : {"abc", "922337203685477.5808", "1e20", "1,5"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToCurr(bad, kPosix); }),
                  std::string("'") + bad + "' is not a valid floating point value");
}

TEST(StrToDate, ReadsTheOrderOfTheShortDateFormat) {
    // The Posix short date puts the month first, so 2/3/2001 is 3 February.
    EXPECT_EQ(StrToDate("2/3/2001", kPosix), EncodeDate(2001, 2, 3));
    EXPECT_EQ(StrToDate(" 12 / 31 / 1999 ", kPosix), EncodeDate(1999, 12, 31));
    EXPECT_EQ(StrToDate("03.02.2001", German()), EncodeDate(2001, 2, 3));
    TFormatSettings iso;
    iso.ShortDateFormat = "yyyy-MM-dd";
    EXPECT_EQ(StrToDate("2001-02-03", iso), EncodeDate(2001, 2, 3));
    // With these settings both '-' and '/' separate the parts.
    EXPECT_EQ(StrToDate("2001/02/03", iso), EncodeDate(2001, 2, 3));
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    // Without a year, the current year is used.
    EXPECT_EQ(StrToDate("2/3", kPosix), EncodeDate(year, 2, 3));
    // Two-digit years are windowed, so 30 gives 2030 and 99 gives 1999; four digits such as 0099
    // are taken as written.
    EXPECT_EQ(StrToDate("2/3/30", kPosix), EncodeDate(2030, 2, 3));
    EXPECT_EQ(StrToDate("2/3/99", kPosix), EncodeDate(1999, 2, 3));
    EXPECT_EQ(StrToDate("2/3/0099", kPosix), EncodeDate(99, 2, 3));
    // A time after the date is rejected here; StrToDateTime reads both.
    for (const char* bad : {"2/30/2001", "13/1/2001", "abc", "2/3/2001x", "", "2-3-2001", "2/3/2001 4:05", "2//3"})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToDate(bad, kPosix); }), std::string("'") + bad + "' is not a valid date");
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndTheDayHalf) {
    // Fractions of a second are cut to milliseconds, not rounded, so .1239 gives 123; a bare
    // number is an hour.
    const std::pair<const char*, TDateTime> cases[] = {
        {"4:05:06 AM", EncodeTime(4, 5, 6, 0)},
        {"16:05", EncodeTime(16, 5, 0, 0)},
        {"4:05 pm", EncodeTime(16, 5, 0, 0)},
        {"PM 4:05", EncodeTime(16, 5, 0, 0)},
        {"12:00 AM", 0},
        {"12:00 PM", 0.5},
        {"4:05:06.5", EncodeTime(4, 5, 6, 500)},
        {"4:05:06.1239", EncodeTime(4, 5, 6, 123)},
        {"5", EncodeTime(5, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToTime(text, kPosix), expected) << text;
    TFormatSettings fs = German();
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
    // The German comma marks the fraction, and the settings' own day-half strings are matched.
    EXPECT_EQ(StrToTime("4:05:06,5 nachm.", fs), EncodeTime(16, 5, 6, 500));
    // With AM or PM the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" fail; 12 AM is midnight
    // and 12 PM is noon.
    for (const char* bad : {"25:00", "13:00 PM", "0:30 AM", "4:60", "abc", "4:05 xm", "4:", "", "4:05:06."})
        EXPECT_EQ(ConvertErrorOf([bad] { StrToTime(bad, kPosix); }), std::string("'") + bad + "' is not a valid time");
}

TEST(StrToDateTime, ReadsADateATimeOrBoth) {
    EXPECT_EQ(StrToDateTime("2/3/2001 4:05:06 AM", kPosix), EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    EXPECT_EQ(StrToDateTime("2/3/2001", kPosix), EncodeDate(2001, 2, 3));
    EXPECT_EQ(StrToDateTime("4:05", kPosix), EncodeTime(4, 5, 0, 0));
    // Before day 0 the time runs further from zero: 29 December 1899 is -1, and 6:00 adds 0.25 in
    // the same direction, giving -1.25.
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
            // The time is read as the size of the fraction, so the expected value is the
            // fraction's absolute value.
            EXPECT_NEAR(StrToTime(TimeToStr(value, fs), fs), std::fabs(value - std::trunc(value)), 1e-9) << text;
        }
}

}  // namespace
}  // namespace tabulon
