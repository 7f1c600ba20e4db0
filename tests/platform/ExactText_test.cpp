/*
 * Checks the text that AppendShortestNumber and the ISO date and time formatters append to a
 * string. Numbers are compared with fixed texts, and random bit patterns are parsed back with
 * std::from_chars and matched bit for bit and digit for digit against std::to_chars scientific
 * output. Dates cover a leap day, the zero date, times before it, rounding at midnight and both
 * ends of the calendar. A value outside the calendar must throw EConvertError and leave the output
 * empty.
 */
#include "platform/ExactText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace tabulon {
namespace {

// Each case gets a fresh string, so no earlier text can mix into the comparison.
std::string Shortest(double Value) {
    std::string out;
    AppendShortestNumber(Value, out);
    return out;
}

// The table shows where the form switches: 0.0001 stays fixed but 0.00001 becomes 1e-05, and
// 999999999999999.9 stays fixed while 1e15 becomes 1e+15. Negative zero keeps its sign.
TEST(ExactTextNumbers, ShortestTextOfEachKindOfDouble) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {12.5, "12.5"},
        {9.99, "9.99"},
        {0.30000000000000004, "0.30000000000000004"},
        {123456789.12345679, "123456789.12345679"},
        {652230.0, "652230"},
        {-69.97, "-69.97"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {5e-324, "5e-324"},
        {1e15, "1e+15"},
        {999999999999999.9, "999999999999999.9"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    // The expected text goes into the failure message so the failing case is named.
    for (const auto& c : cases) EXPECT_EQ(Shortest(c.Value), c.Text) << c.Text;
}

// The digits of a number's mantissa without the zeros that only place it.
std::string SignificantDigits(const std::string& Text) {
    std::string digits;
    // Only the part before any exponent is scanned, so "1.25e-05" yields the digits "125".
    for (const char c : Text.substr(0, Text.find('e')))
        if (c >= '0' && c <= '9') digits += c;
    // Leading and trailing zeros are stripped, so "0.0500" gives "5". A text of only zeros gives
    // "0".
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    return digits.substr(first, digits.find_last_not_of('0') - first + 1);
}

// Every finite double, drawn from its bit patterns, reads back as itself.
TEST(ExactTextNumbers, RandomDoublesReadBackAsThemselves) {
    // A fixed seed makes every run draw the same values, so a failure can be repeated.
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) {
        // Random 64-bit patterns can land anywhere in the exponent range, subnormals and both
        // signs included.
        const double value = std::bit_cast<double>(random());
        // NaN and infinity patterns have no finite round trip and are skipped.
        if (!std::isfinite(value)) continue;
        const std::string text = Shortest(value);
        double back = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        // The whole text must parse, not just a prefix of it.
        ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
        // Bits are compared rather than values so that -0.0 and 0.0 count as different.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
        // A scientific double needs about two dozen characters at most, for example
        // "-2.2250738585072014e-308" is 24, so 40 leaves room.
        char scientific[40];
        char* end2 =
            std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
        // As few significant digits as the shortest scientific form has.
        ASSERT_EQ(SignificantDigits(text), SignificantDigits(std::string(scientific, end2))) << text;
    }
}

TEST(ExactTextDates, IsoFormsWithSecondsAndMillisecondsWhenPresent) {
    // The date and the time of day are added as parts of a day, as the half-millisecond case below
    // also does with 86399999.6 / 86400000.0.
    const TDateTime noon = EncodeDate(2024, 2, 29) + EncodeTime(12, 0, 0, 0);
    const struct {
        TDateTime Value;
        const char* Date;
        const char* Time;
        const char* DateTime;
    } cases[] = {
        {noon, "2024-02-29", "12:00:00", "2024-02-29 12:00:00"},
        {EncodeDate(1899, 12, 30), "1899-12-30", "00:00:00", "1899-12-30 00:00:00"},
        {EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 7), "2001-02-03", "04:05:06.007", "2001-02-03 04:05:06.007"},
        // Before 30 December 1899 the time of day counts away from zero.
        {EncodeDate(1850, 7, 1) - EncodeTime(18, 30, 0, 250), "1850-07-01", "18:30:00.250", "1850-07-01 18:30:00.250"},
        // Half a millisecond before midnight rounds into the next day, date and time together.
        {EncodeDate(2020, 12, 31) + (86399999.6 / 86400000.0), "2021-01-01", "00:00:00", "2021-01-01 00:00:00"},
        {EncodeDate(1, 1, 1), "0001-01-01", "00:00:00", "0001-01-01 00:00:00"},
        {EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999), "9999-12-31", "23:59:59.999",
         "9999-12-31 23:59:59.999"},
    };
    // All three formatters see the same value, so the date and the time must agree on rounding
    // across midnight.
    for (const auto& c : cases) {
        std::string date, time, dateTime;
        AppendIsoDate(c.Value, date);
        AppendIsoTime(c.Value, time);
        AppendIsoDateTime(c.Value, dateTime);
        EXPECT_EQ(date, c.Date);
        EXPECT_EQ(time, c.Time);
        EXPECT_EQ(dateTime, c.DateTime);
    }
}

// 3e6 days is about 8200 years after 30 December 1899, past the year 9999.
TEST(ExactTextDates, OutsideTheCalendarRaises) {
    std::string out;
    EXPECT_THROW(AppendIsoDate(3e6, out), EConvertError);
    // Nothing may be partly appended when the conversion fails.
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace tabulon
