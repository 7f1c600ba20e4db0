/*
 * Tests FormatDateTime and the DateTimeToStr, DateToStr and TimeToStr wrappers. The pictures are
 * built from year, month, day, hour, minute, second and millisecond elements, quoted literals and
 * am/pm specifiers. The outputs show that kStamp formats as 2001-02-03 04:05:06.007 and that
 * kPosix gives month-first dates with a 12-hour clock. Other tests change a TFormatSettings to
 * show that names, separators and the stored short-date and long-time formats come from it, that
 * the stored formats are expanded one level only, and that changing them is seen despite caching.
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

// A picture and the exact text it must produce for kStamp.
struct TDateCase {
    const char* Picture;
    const char* Expected;
};

// Element letters ignore case. 'mm' right after an hour means minutes and elsewhere means months.
// Letters that aren't elements, such as 'x' and 'q', are copied as they are. An empty picture acts
// like 'c', an unterminated quote runs to the end, and a multi-byte UTF-8 character in the picture
// is copied whole.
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
        {"d\xC2\xB7m",
         "3\xC2\xB7"
         "2"},
    };
    for (const TDateCase& c : cases) EXPECT_EQ(FormatDateTime(c.Picture, kStamp, kPosix), c.Expected) << c.Picture;
}

// Hours run 0 to 23 unless an am/pm specifier applies; then midnight and noon both show as 12, so
// 0:30 gives '12:30 AM' and 16:05 gives '4:05 PM'.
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
    // The lone 'a' is the first one after the hour and isn't a specifier, so the hour stays 16,
    // yet 'a/p' still prints 'p'.
    EXPECT_EQ(FormatDateTime("h a a/p", four, kPosix), "16 a p");
    // Only the second hour switches to 04, so the choice is made for each hour element separately.
    EXPECT_EQ(FormatDateTime("h hh a/p", four, kPosix), "16 04 p");
    EXPECT_EQ(FormatDateTime("am/pm h", four, kPosix), "pm 4");
}

// Day and month names are taken from the settings' arrays by zero-based index: 1 is February, and
// 6 is the Saturday shown. 'c' uses the settings' own formats. '/' and ':' print the settings'
// separators, and a NUL separator prints nothing.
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

// 'c' leaves out the time when hours, minutes and seconds are all zero, even with 500 ms
// remaining. A bare time has day 0, which shows as 12/30/1899.
TEST(FormatDateTime, LeavesTheTimeOutOfCAtMidnight) {
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2001, 2, 3), kPosix), "2/3/2001");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2001, 2, 3) + EncodeTime(0, 0, 0, 500), kPosix), "2/3/2001");
    EXPECT_EQ(DateTimeToStr(EncodeTime(13, 0, 0, 0), kPosix), "12/30/1899 1:00:00 PM");
    EXPECT_EQ(DateToStr(kStamp, kPosix), "2/3/2001");
    EXPECT_EQ(TimeToStr(kStamp, kPosix), "4:05:06 AM");
}

// A value a tenth of a nanosecond before midnight rounds up to the next day's 00:00:00.000. For
// negative values the day is the integer part and the time comes from the absolute fraction. So
// -1.25 is day -1, 1899-12-29, at 0.25 of a day, 06:00, and -0.25 is day 0 at 06:00.
TEST(FormatDateTime, RoundsToTheMillisecondAndTakesTheFractionOfEarlyDatesByAbsoluteValue) {
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", EncodeDate(2001, 2, 3) - 1e-10, kPosix),
              "2001-02-03 00:00:00.000");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25, kPosix), "1899-12-29 06:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -0.25, kPosix), "1899-12-30 06:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(1, 1, 1), kPosix), "0001-01-01");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(9999, 12, 31) + 0.5, kPosix), "9999-12-31");
}

TEST(FormatDateTime, RejectsValuesOutsideTheCalendar) {
    // 2958466.0 fails while 9999-12-31 plus half a day formats, so the upper limit falls just
    // after the last day. NaN and infinity fail too, and the message quotes the value written out
    // in full.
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
    // The second round goes back through pictures that were already seen, after 200 others have
    // passed through the cache.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i) {
            const std::string n = std::to_string(i);
            if (i % 5 == 0) {
                ASSERT_EQ(FormatDateTime("yy'" + n + "'", kStamp, fs), "01" + n);
            }
            // A new ShortDateFormat on each step means 'ddddd' must expand to this step's format.
            // A stale expansion would show an older n; at i = 7 the text must be '2001-7|7'.
            fs.ShortDateFormat = "yyyy'-" + n + "'";
            ASSERT_EQ(FormatDateTime("ddddd'|" + n + "'", kStamp, fs), "2001-" + n + "|" + n);
        }
}

// A stored format that itself names 'ddddd' gives empty text instead of expanding again. Inside
// 'c', the nested 'c' and 'tt' likewise give nothing, so only the literal 'x' and spaces remain.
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

}  // namespace
}  // namespace tabulon
