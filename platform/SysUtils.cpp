/*
 * Formats printf-style text into strings and converts between TDateTime and calendar parts. A
 * TDateTime is first turned into a count of days since 1970 by adding or subtracting
 * kDaysBefore1970, and Hinnant's civil algorithms then turn that count into years, months and
 * days. The Try functions check ranges and report failure. The public Encode and Decode wrappers
 * raise EConvertError on that failure. Now reads the real-time clock and passes it through the
 * same encoders.
 */
#include "platform/SysUtils.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

std::string Format(const char* Fmt, ...) {
    va_list args;
    va_start(args, Fmt);
    va_list again;
    // The first vsnprintf uses up args, so the copy is kept for a second pass when the text does
    // not fit the stack buffer.
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, Fmt, args);
    va_end(args);
    std::string result;
    if (length >= 0 && length < static_cast<int>(sizeof small)) {
        result.assign(small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        result.resize(static_cast<std::size_t>(length));
        // The size is length + 1 because vsnprintf also writes the terminating NUL, which
        // std::string has room for at data()[size()].
        std::vsnprintf(result.data(), result.size() + 1, Fmt, again);
    }
    va_end(again);
    // The throw comes after both va_end calls, so neither argument list is left open.
    if (length < 0) throw EConvertError(std::string("Format '") + Fmt + "' cannot be applied to its arguments");
    return result;
}

namespace sysutils {

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t Year, unsigned Month, unsigned Day) {
    // The year is counted from March, so January and February belong to the previous year and the
    // leap day falls at its end. For 1970-01-01, Year becomes 1969, era is 4, yearOfEra is 369,
    // dayOfYear is 306 and dayOfEra is 135080. Then 4 * 146097 + 135080 - 719468 gives 0.
    Year -= Month <= 2;
    // Subtracting 399 makes the division round down for negative years.
    const std::int64_t era = (Year >= 0 ? Year : Year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(Year - era * 400);
    const unsigned dayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t Days, int& Year, int& Month, int& Day) {
    Days += 719468;
    // The era is floored in the same way for days before 0000-03-01.
    const std::int64_t era = (Days >= 0 ? Days : Days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(Days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    Day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    Year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (Month <= 2));
}

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month)) return false;
    // A worked example: EncodeDate(1970,1,1) gives 0 + 25569 = 25569.0.
    Value = static_cast<double>(DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) +
                                kDaysBefore1970);
    return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
    // A worked example: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    Value = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / static_cast<double>(kMSecsPerDay);
    return true;
}

// Splits a date-time, rounded to the millisecond, into its parts. Before 1899 the
// day is the integral part and the time the fraction taken by absolute value.
bool TryDecode(TDateTime Value, TDateParts& Parts) {
    // Written as a negated range test, so NaN fails as well.
    if (!(Value > static_cast<double>(kFirstDay - 1) && Value < static_cast<double>(kLastDay + 1))) return false;
    const std::int64_t msecs = std::llround(Value * static_cast<double>(kMSecsPerDay));
    const std::int64_t day = msecs / kMSecsPerDay;
    // For -1.25, msecs is -108000000, day is -1 (truncated) and the remainder is -21600000. Its
    // absolute value gives 06:00.
    const std::int64_t time = std::abs(msecs % kMSecsPerDay);
    // Rounding to the millisecond can carry a value just under kLastDay+1 onto the next day, so
    // the day is checked again.
    if (day < kFirstDay || day > kLastDay) return false;
    CivilFromDays(day - kDaysBefore1970, Parts.Year, Parts.Month, Parts.Day);
    // Day 0 gives (0+6)%7+1 = 7, which is Saturday. The second modulo keeps negative days in
    // range.
    Parts.DayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;  // day 0 was a Saturday
    Parts.Hour = static_cast<int>(time / 3600000);
    Parts.Min = static_cast<int>(time / 60000 % 60);
    Parts.Sec = static_cast<int>(time / 1000 % 60);
    Parts.MSec = static_cast<int>(time % 1000);
    return true;
}

TDateParts Decode(TDateTime Value) {
    TDateParts parts;
    if (!TryDecode(Value, parts)) {
        // Posix settings make the message write '.' whatever the process settings are.
        const std::string text = FloatToStr(Value, TFormatSettings::Posix());
        throw EConvertError(Format("'%s' is not a valid date and time", text.c_str()));
    }
    return parts;
}

}  // namespace sysutils

using namespace sysutils;

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value)) throw EConvertError("Invalid argument to date encode");
    return value;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime value = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, value)) throw EConvertError("Invalid argument to time encode");
    return value;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
    const TDateParts parts = Decode(Value);
    Year = parts.Year;
    Month = parts.Month;
    Day = parts.Day;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
    const TDateParts parts = Decode(Value);
    Hour = parts.Hour;
    Min = parts.Min;
    Sec = parts.Sec;
    MSec = parts.MSec;
}

int DayOfWeek(TDateTime Value) { return Decode(Value).DayOfWeek; }

TDateTime Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1000000));
}

TDateTime Date() { return std::floor(Now()); }

}  // namespace tabulon
