// The fast forms of the default pictures give what the general picture
// routines give, value for value.
#include "platform/DefaultPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace tabulon {
namespace {

// The C locale's settings, and settings with other separators and day-half names.
std::vector<TFormatSettings> Settings() {
    // The third settings object sets both separators to 0, which FormatDateTime leaves out of the
    // text, so every fast path must leave them out too.
    TFormatSettings other = TFormatSettings::Posix();
    other.ThousandSeparator = '.';
    other.DateSeparator = '-';
    other.TimeSeparator = '.';
    other.TimeAMString = "vorm.";
    other.TimePMString = "nachm.";
    TFormatSettings bare = TFormatSettings::Posix();
    bare.DateSeparator = 0;
    bare.TimeSeparator = 0;
    return {TFormatSettings::Posix(), other, bare};
}

// TryAppendGroupedInteger must accept this picture for every int64 and append exactly
// FormatFloat's text. The 'row;' prefix checks that it appends rather than overwrites. The int64
// limits, including the minimum, whose negation overflows, are listed because random draws rarely
// reach them.
TEST(DefaultPicturesTest, GroupedIntegersAreWhatTheGeneralPictureGives) {
    std::vector<std::int64_t> values = {0,
                                        1,
                                        -1,
                                        9,
                                        10,
                                        99,
                                        100,
                                        999,
                                        1000,
                                        -1000,
                                        999999,
                                        1000000,
                                        -1234567,
                                        1000000000000000000,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::min() + 1};
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        // Every length of number, both signs.
        const int digits = static_cast<int>(random() % 19);
        // digits runs from 0 to 18, so values spread over every length up to 18 digits. With
        // digits 0 the modulus is 1 and the value is 0.
        auto value = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(std::pow(10.0, digits)));
        values.push_back(random() % 2 ? -value : value);
    }
    for (const TFormatSettings& fs : Settings()) {
        for (const std::int64_t value : values) {
            std::string fast = "row;";
            ASSERT_TRUE(TryAppendGroupedInteger("#,###,##0", value, fs, fast));
            ASSERT_EQ(fast, "row;" + FormatFloat("#,###,##0", value, fs)) << value;
        }
    }
}

// Unlike the integer path, TryAppendGroupedFixed may decline, so only accepted values are
// compared. Values such as 0.005, 1.005 and 2.675 have no exact binary form, which checks that
// rounding matches FormatFloat's.
TEST(DefaultPicturesTest, GroupedFixedNumbersAreWhatTheGeneralPictureGives) {
    std::vector<double> values = {0.0,  -0.0,    0.01,  -0.01,      0.1 + 0.2,        0.005, 1.005,           999.99,
                                  1000, -1000.5, 2.675, 1234567.89, 9999999999999.99, 1e13,  -123456789012.34};
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        // Every length of number, zero to ten decimals, both signs.
        const double whole = static_cast<double>(random() % static_cast<std::uint64_t>(std::pow(10.0, random() % 16)));
        const double value = whole / std::pow(10.0, random() % 11);
        values.push_back(random() % 2 ? -value : value);
    }
    std::vector<TFormatSettings> settings = Settings();
    TFormatSettings german = TFormatSettings::Posix();
    german.ThousandSeparator = '.';
    german.DecimalSeparator = ',';
    settings.push_back(german);
    int fastOnes = 0;
    for (const TFormatSettings& fs : settings) {
        for (const double value : values) {
            std::string fast;
            if (!TryAppendGroupedFixed("#,###,##0.00", value, fs, fast)) continue;
            ++fastOnes;
            ASSERT_EQ(fast, FormatFloat("#,###,##0.00", value, fs)) << value;
        }
    }
    EXPECT_GT(fastOnes, 40000) << "most values have at most eight decimals";
    // A declined call, whether for a value as small as 1e-9 or for a picture other than the
    // grouped one, must leave the text as it was.
    std::string text = "untouched";
    EXPECT_FALSE(TryAppendGroupedFixed("#,###,##0.00", 1e-9, TFormatSettings::Posix(), text));
    EXPECT_FALSE(TryAppendGroupedFixed("0.00", 1.5, TFormatSettings::Posix(), text));
    EXPECT_EQ(text, "untouched");
}

TEST(DefaultPicturesTest, PlainCurrencyIsWhatTheGeneralPictureGives) {
    // Values are TCurrency raw amounts in ten-thousandths, as 'whole * 10000 + fraction' below
    // builds them. 49, 50 and 51 lie around half a cent, and the last two lie near the int64
    // limits with whole units just below them.
    std::vector<std::int64_t> values = {0,     1,      49,     50,     51,      -49,     -50,     -51,
                                        99949, 99950,  -99950, 100000, -100000, 1234567, -987654, 9999995000,
                                        922337203685477 * 10000 - 1, -922337203685477 * 10000 + 1};
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 200000; ++i) {
        // Every length of amount, both signs, with ten-thousandths around the halves of a cent.
        const auto whole = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(std::pow(10.0, random() % 15)));
        // Half the time the fraction is random. Otherwise it is a whole cent plus 49, 50 or 51,
        // for example 37 * 100 + 50 = 3750, right on a half-cent where the rounding direction
        // matters.
        const std::int64_t fraction = random() % 2 ? static_cast<std::int64_t>(random() % 10000)
                                                   : static_cast<std::int64_t>(random() % 100) * 100 + 49 + random() % 3;
        const std::int64_t value = whole * 10000 + fraction;
        values.push_back(random() % 2 ? -value : value);
    }
    TFormatSettings comma = TFormatSettings::Posix();
    comma.DecimalSeparator = ',';
    int fastOnes = 0;
    // The suffixes include a multi-byte UTF-8 one, and each picture runs with both '.' and ',' as
    // the decimal separator.
    for (const char* picture : {"00.00$", "00.00", "00.00 \xe2\x82\xac", "00.00 kr"}) {
        for (const TFormatSettings& fs : {TFormatSettings::Posix(), comma}) {
            for (const std::int64_t value : values) {
                std::string fast = "row;";
                if (!TryAppendPlainCurrency(picture, TCurrency{value}, fs, fast)) continue;
                ++fastOnes;
                ASSERT_EQ(fast, "row;" + FormatCurr(picture, TCurrency{value}, fs)) << picture << " " << value;
            }
        }
    }
    // The calls number 4 × 2 × 200,018 = 1,600,144, so the fast path must accept all but about a
    // hundred thousand of them.
    EXPECT_GT(fastOnes, 1500000) << "only amounts that round to a negative zero are left out";
    // Signs that a picture reads are left to the general routine.
    std::string text = "kept";
    for (const char* picture : {"00.00 E+", "00.000$", "#0.00$", "00.00'x'", "00.00;-0", "00.00,"})
        EXPECT_FALSE(TryAppendPlainCurrency(picture, TCurrency{10000}, TFormatSettings::Posix(), text)) << picture;
    EXPECT_EQ(text, "kept");
}

// For these three pictures TryAppendShortDateTime must accept every value in the calendar and
// match FormatDateTime. The listed values cover the first and last days, fractions a hair below
// the next millisecond, minute, noon or day, and negative values whose time comes from the
// absolute fraction.
TEST(DefaultPicturesTest, ShortDatesAndTimesAreWhatTheGeneralPictureGives) {
    std::vector<TDateTime> values = {0,
                                     -0.5,
                                     -1,
                                     -1.25,
                                     0.5,
                                     0.999999,
                                     1.0 / 86400000 / 3,
                                     -693593,
                                     2958465.99999,
                                     2958465.9999999,
                                     36585,  // 29 February 2000
                                     36585.5,
                                     60.5,
                                     61,
                                     45351,
                                     45351.9999999,
                                     1.0 / 24,
                                     0.5 - 1e-9,
                                     0.5 + 1e-9,
                                     2.0 / 3,
                                     -2.0 / 3,
                                     -693593.5,
                                     12.999999999};
    std::mt19937_64 random(1899);
    std::uniform_real_distribution<double> anyDay(-693593.0, 2958465.999);
    std::uniform_int_distribution<int> day(-693593, 2958465);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(anyDay(random));
        // Whole days, and times a millisecond either side of a minute and of noon.
        values.push_back(day(random));
        // This adds a random whole minute of a random day, moved by -1, 0 or +1 millisecond:
        // (random() % 3) - 1 gives -1 to 1, and a day has 86400000 ms.
        values.push_back(day(random) + (random() % 1440) / 1440.0 + ((random() % 3) - 1.0) / 86400000);
    }
    for (const char* picture : {"M/d/yyyy", "M/d/yyyy h:mm AMPM", "M/d/yyyy h:mm:ss AMPM"}) {
        for (const TFormatSettings& fs : Settings()) {
            for (const TDateTime value : values) {
                std::string fast = "row;";
                ASSERT_TRUE(TryAppendShortDateTime(picture, value, fs, fast));
                ASSERT_EQ(fast, "row;" + FormatDateTime(picture, value, fs)) << picture << " " << value;
            }
        }
    }
    // "c" leaves out a time of day of 0:00:00, however many milliseconds.
    values.insert(values.end(), {36526 + 0.4 / 86400, -36526 - 0.4 / 86400, 36526 + 1.0 / 86400});
    // TryAppendDateAndTime is compared with 'c'. Of the added values, 0.4/86400 of a day is 400 ms
    // and must still show no time, while 1/86400 is one second and must show it.
    for (const TFormatSettings& fs : Settings()) {
        for (const TDateTime value : values) {
            std::string fast = "row;";
            ASSERT_TRUE(TryAppendDateAndTime(value, fs, fast));
            ASSERT_EQ(fast, "row;" + FormatDateTime("c", value, fs)) << value;
        }
    }
    // The fast 'c' declines a day-first short-date format and a 24-hour long-time format and
    // leaves both to FormatDateTime.
    TFormatSettings dayFirst = TFormatSettings::Posix();
    dayFirst.ShortDateFormat = "d/M/yyyy";
    TFormatSettings fullDay = TFormatSettings::Posix();
    fullDay.LongTimeFormat = "HH:mm:ss";
    std::string text = "kept";
    EXPECT_FALSE(TryAppendDateAndTime(1.5, dayFirst, text));
    EXPECT_FALSE(TryAppendDateAndTime(1.5, fullDay, text));
    EXPECT_EQ(text, "kept");
}

// Pictures that differ from the fast ones only in grouping width, letter case or order are
// declined. An out-of-range value, however, isn't declined: the fast routine throws the same
// EConvertError as FormatDateTime, so the error doesn't depend on which path runs.
TEST(DefaultPicturesTest, OtherPicturesAndValuesOutsideTheCalendarAreLeftToTheGeneralRoutines) {
    std::string text = "kept";
    EXPECT_FALSE(TryAppendGroupedInteger("#,##0", 5, TFormatSettings::Posix(), text));
    EXPECT_FALSE(TryAppendGroupedInteger("0", 5, TFormatSettings::Posix(), text));
    EXPECT_FALSE(TryAppendShortDateTime("d/M/yyyy", 5, TFormatSettings::Posix(), text));
    EXPECT_FALSE(TryAppendShortDateTime("m/d/yyyy h:mm ampm", 5, TFormatSettings::Posix(), text));
    EXPECT_EQ(text, "kept");
    for (const double outside : {-693594.0, 2958466.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(TryAppendShortDateTime("M/d/yyyy", outside, TFormatSettings::Posix(), text), EConvertError);
        EXPECT_THROW(FormatDateTime("M/d/yyyy", outside, TFormatSettings::Posix()), EConvertError);
    }
}

}  // namespace
}  // namespace tabulon
