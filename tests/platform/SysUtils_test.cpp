/*
 * Tests the calendar and formatting routines. Dates count days from 30 December 1899, and the time
 * of day is the fraction. Encoding rejects impossible dates and times with fixed messages, and
 * decoding must undo encoding across years 1 to 9999. The day of the week, the clock readings and
 * printf-style formatting are checked as well.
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

TEST(Calendar, EncodesDaysFrom30December1899) {
    // 1900-01-01 is 2 because 31 December 1899 is day 1; earlier dates go negative, down to
    // -693593 for 1 January of year 1.
    const std::tuple<int, int, int, TDateTime> cases[] = {
        {1899, 12, 30, 0},  {1900, 1, 1, 2},         {2000, 2, 29, 36585},  {1970, 1, 1, 25569},
        {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1600, 3, 1, -109511}, {1899, 12, 29, -1},
    };
    for (const auto& [y, m, d, expected] : cases) {
        EXPECT_EQ(EncodeDate(y, m, d), expected) << y << "-" << m << "-" << d;
        int year, month, day;
        DecodeDate(expected, year, month, day);
        EXPECT_EQ(std::tie(year, month, day), std::tie(y, m, d));
    }
    // 1900 is no leap year, being a century not divisible by 400; years 0 and 10000 fall outside 1
    // to 9999.
    for (const auto& [y, m, d] :
         {std::tuple{2001, 2, 29}, std::tuple{1900, 2, 29}, std::tuple{0, 1, 1}, std::tuple{10000, 1, 1},
          std::tuple{2000, 13, 1}, std::tuple{2000, 0, 1}, std::tuple{2000, 4, 31}, std::tuple{2000, 1, 0}})
        EXPECT_EQ(ConvertErrorOf([&] { EncodeDate(y, m, d); }), "Invalid argument to date encode");
}

TEST(Calendar, DecodesEveryDayItEncodes) {
    // Steps of 97 days hit month ends and leap days at varied points across the whole range.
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
    // The time comes from the size of the fraction: -1.25 has 0.25 of a day, so it decodes as
    // 6:00.
    DecodeTime(-1.25, hour, min, sec, msec);
    EXPECT_EQ(std::tie(hour, min, sec, msec), std::make_tuple(6, 0, 0, 0));
    EXPECT_THROW(DecodeTime(NAN, hour, min, sec, msec), EConvertError);
}

TEST(Calendar, NamesTheDayOfTheWeekFromSunday) {
    // Days run from 1 for Sunday to 7 for Saturday, and day 0 was a Saturday.
    EXPECT_EQ(DayOfWeek(0), 7);                         // Saturday
    EXPECT_EQ(DayOfWeek(-1), 6);                        // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 12, 15)), 1);  // Sunday
    // The time part does not change the day.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 12, 16) + 0.75), 2);
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);  // Monday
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
    // tm_sec can reach 60 during a leap second, which EncodeTime refuses, so it is held at 59.
    const TDateTime expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                               EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0);
    EXPECT_NEAR(now, expected, 5.0 / 86400);
}

TEST(Format, FormatsLikePrintfIntoAStringOfAnyLength) {
    EXPECT_EQ(Format("%s-%03d", "a", 5), "a-005");
    const std::string big(1000, 'x');
    EXPECT_EQ(Format("<%s>", big.c_str()), "<" + big + ">");
    // INT64_MIN is the one value whose negation overflows.
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(42), "42");
}

}  // namespace
}  // namespace tabulon
