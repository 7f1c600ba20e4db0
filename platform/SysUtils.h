#pragma once
/// \file
/// Exceptions, format settings, and the number and date formatting and
/// conversion routines of the platform's picture language.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tabulon {

/// The base of every error the libraries raise; its message says what was wrong
/// in words a user can act on.
class Exception : public std::runtime_error {
public:
    /// An error with that message.
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    /// The message (what()).
    std::string Message() const { return what(); }
};
/// A failure of the file system outside a stream: a folder that cannot be made,
/// a file that cannot be replaced.
class EInOutError : public Exception {
    using Exception::Exception;
};
/// A failure of a file stream: seeking, or use after Close.
class EStreamError : public Exception {
    using Exception::Exception;
};
/// A file that cannot be created ("Cannot create file "path". reason").
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
/// A file that cannot be opened, or is no regular file where one is needed.
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
/// A read that got fewer bytes than asked for.
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
/// A write, flush or close that failed ("Cannot write to file "path". reason"),
/// disk full among them.
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
/// Text or a value that does not convert to the type wanted, or a property value
/// out of its range; the message quotes the value.
class EConvertError : public Exception {
    using Exception::Exception;
};
/// An index outside a list ("List index out of bounds (N)").
class EListError : public Exception {
    using Exception::Exception;
};
/// A dataset that cannot be opened or read, or a field asked for what it cannot give.
class EDatabaseError : public Exception {
    using Exception::Exception;
};
/// A malformed ini or form file; the message names the file and the line.
class EParserError : public Exception {
    using Exception::Exception;
};

/// printf-style formatting into a std::string.
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

/// Days since 30 December 1899; the time of day is the fraction.
using TDateTime = double;

/// A fixed-point amount with four decimals: Value is the amount times 10000.
struct TCurrency {
    std::int64_t Value = 0;                 ///< The amount times 10000.
    static TCurrency FromDouble(double D);  ///< rounded half away from zero
    /// The amount as a double (the nearest one to it).
    double ToDouble() const { return static_cast<double>(Value) / 10000.0; }
    /// Whether both amounts are equal.
    bool operator==(const TCurrency&) const = default;
};

/// The items of a locale that format settings are made from, as nl_langinfo gives
/// them, converted to UTF-8.
struct TLocaleInfo {
    std::string DecimalPoint;    ///< RADIXCHAR
    std::string ThousandsSep;    ///< THOUSEP
    std::string CurrencySymbol;  ///< CRNCYSTR, with its leading position mark (-, + or .)
    std::string DateFmt;         ///< D_FMT
    std::string TimeFmt;         ///< T_FMT
    std::string TimeFmtAmPm;     ///< T_FMT_AMPM, what "%r" stands for
    std::string DateTimeFmt;     ///< _DATE_FMT, the long form date(1) writes
    /// AM_STR, the morning mark.
    std::string AmStr, PmStr;  ///< PM_STR, the afternoon mark.
    /** @{ */
    /// ABMON_1..12, MON_1..12, ABDAY_1..7 and DAY_1..7: month and day names (days from Sunday).
    std::string AbMon[12], Mon[12], AbDay[7], Day[7];
    /** @} */
};

/// The separators, formats and names numbers and dates are written and read with.
/// Nothing is checked when a member is set directly: SetByName checks its values.
struct TFormatSettings {
    char DecimalSeparator = '.';                        ///< Between the integer and the fraction.
    char ThousandSeparator = ',';                       ///< '\0': numbers are not grouped
    std::string CurrencyString = "$";                   ///< The currency symbol of currency pictures.
    std::string ShortDateFormat = "M/d/yyyy";           ///< The date picture of "ddddd", DateToStr and "c".
    std::string LongDateFormat = "dddd, MMMM d, yyyy";  ///< The date picture of "dddddd".
    std::string ShortTimeFormat = "h:mm AMPM";          ///< The time picture of "t".
    std::string LongTimeFormat = "h:mm:ss AMPM";        ///< The time picture of "tt", TimeToStr and "c".
    char DateSeparator = '/';                           ///< What "/" in a picture writes.
    char TimeSeparator = ':';                           ///< What ":" in a picture writes.
    std::string TimeAMString = "AM";                    ///< What "ampm" writes before noon.
    std::string TimePMString = "PM";                    ///< What "ampm" writes from noon on.
    /// The month names of "mmm", January first.
    std::string ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    /// The month names of "mmmm", January first.
    std::string LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    /// The day names of "ddd", Sunday first.
    std::string ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    /// The day names of "dddd", Sunday first.
    std::string LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

    /// The C/POSIX profile (the member defaults above).
    static TFormatSettings Posix();
    /// Settings of a locale by name ("de_DE.UTF-8"); "C", "POSIX" and "C.<codeset>" give
    /// Posix(), "" the environment's. Raises EConvertError when the locale is not installed.
    static TFormatSettings FromLocale(const std::string& LocaleName);
    /// The environment's settings: LC_NUMERIC, LC_MONETARY and LC_TIME each resolved by
    /// the POSIX rules (LC_ALL, then the category, then LANG); a category naming C/POSIX
    /// or a locale the machine lacks keeps the Posix() values.
    static TFormatSettings FromEnvironment();
    /// Settings from a locale's items: the short date and long time formats from D_FMT and
    /// T_FMT, the short time format without seconds, the long date format from the date
    /// part of _DATE_FMT with full names. A separator that is not one byte is replaced
    /// (a space-like thousands separator by a blank, others by a fitting ASCII one).
    static TFormatSettings FromLocaleInfo(const TLocaleInfo& Info);
    /// Sets one field by its name (DecimalSeparator, ThousandSeparator, CurrencyString,
    /// ShortDateFormat, LongDateFormat, ShortTimeFormat, LongTimeFormat, DateSeparator,
    /// TimeSeparator); raises EConvertError for an unknown key or a bad value. An
    /// empty ThousandSeparator turns grouping off.
    void SetByName(const std::string& Key, const std::string& Value);

    /// Whether every member is equal.
    bool operator==(const TFormatSettings&) const = default;
};

/// The process default settings, read from the environment's locale (LC_NUMERIC,
/// LC_MONETARY, LC_TIME) on first use; the program may change them.
TFormatSettings& FormatSettings();

/// Translates a strftime(3) format into the picture language ("%d.%m.%Y" gives
/// "dd/MM/yyyy" when DateSeparator is '.'). Characters equal to DateSeparator become "/",
/// those equal to TimeSeparator ":" ('\0' keeps them literal); letters are quoted;
/// conversions without a picture counterpart (%Z, %j, ...) are dropped, and blanks at
/// either end of the result with them.
std::string StrftimeToPicture(const std::string& Format, char DateSeparator = '/', char TimeSeparator = ':');

/// Number pictures: up to three sections "positive;negative;zero" (an empty or missing
/// section falls back to the first, which then writes the minus sign), '...' and "..."
/// literals, 0 (digit always written), # (digit written when significant), . (decimal
/// separator of FS), , (anywhere: group the integer digits by three with the thousand
/// separator of FS), E+ E- e+ e- followed by 0s (scientific form, exponent digits).
/// A value is rounded half away from zero on its 15-significant-digit decimal form, so
/// 1.005 under "0.00" gives 1.01 and 0.125 gives 0.13; a negative value that rounds to
/// zero is written without its sign. Fixed decimals write an integer part of 16 to 18
/// digits whole (rounded to the ones) and one of more than 18 digits in the general
/// form, as FloatToStr does. Scientific pictures write zero as a 0 digit ("#.##E-0"
/// gives "0E0"). An empty picture gives FloatToStr. NaN and infinities give "NAN",
/// "INF" and "-INF". Parsed pictures are cached per thread.
std::string FormatFloat(const std::string& Picture, double Value, const TFormatSettings& FS = FormatSettings());
/// As FormatFloat, on the exact integer: every digit of any 64-bit value is written;
/// an empty picture gives IntToStr.
std::string FormatFloat(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS = FormatSettings());
/// Other integer types (an int literal among them) take the exact path as well.
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, std::int64_t>)&&(sizeof(T) < 8 || std::is_signed_v<T>)std::string
    FormatFloat(const std::string& Picture, T Value, const TFormatSettings& FS = FormatSettings()) {
    return FormatFloat(Picture, static_cast<std::int64_t>(Value), FS);
}
/// As FormatFloat, on the exact four-decimal value; an empty picture gives CurrToStr.
std::string FormatCurr(const std::string& Picture, TCurrency Value, const TFormatSettings& FS = FormatSettings());
/// Date pictures: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm
/// (minutes when m follows an h), yy yyyy, h hh, n nn, s ss, z zzz, t (short time),
/// tt (long time), am/pm a/p (the picture's own letters), ampm (TimeAMString or
/// TimePMString), c (short date, then the long time unless it is midnight), / and :
/// (the separators of FS), '...' and "..." literals; letters are case-insensitive and
/// an am/pm specifier makes h 12-hour. An empty picture means "c". Raises EConvertError
/// for a value outside 1 January 0001 to 31 December 9999.
std::string FormatDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS = FormatSettings());

/// Up to 15 significant digits, the decimal separator of FS, exponent form ("1E20",
/// "1.5E-7") when the value has more than 15 integer digits or is below 0.0001.
std::string FloatToStr(double Value, const TFormatSettings& FS = FormatSettings());
/// Every digit of the amount up to its last nonzero decimal, with the decimal separator of FS.
std::string CurrToStr(TCurrency Value, const TFormatSettings& FS = FormatSettings());
/// The decimal digits, with "-" for a negative value.
std::string IntToStr(std::int64_t Value);
/// The date in the short date format of FS; raises as FormatDateTime does.
std::string DateToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
/// The time of day in the long time format of FS; raises as FormatDateTime does.
std::string TimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
/// FormatDateTime "c": the date, and the time unless it is midnight.
std::string DateTimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());

/// Conversions raise EConvertError with the platform's messages
/// ("'abc' is not a valid integer value", "'x' is not a valid floating point value",
/// "'x' is not a valid date", "'x' is not a valid time", "'x' is not a valid date and time").
std::int64_t StrToInt(const std::string& S);
/// StrToInt, or Default for text that is no integer.
std::int64_t StrToIntDef(const std::string& S, std::int64_t Default);
/// A number with the decimal separator of FS; raises for other text.
double StrToFloat(const std::string& S, const TFormatSettings& FS = FormatSettings());
/// StrToFloat without raising: false, Value untouched, for text that is no number.
bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& FS = FormatSettings());
/// A number as an amount, rounded half up to four decimals; raises "... is not a
/// valid floating point value" for other text and for amounts beyond the range.
TCurrency StrToCurr(const std::string& S, const TFormatSettings& FS = FormatSettings());
/// A date in the day, month and year order of the short date format of FS (two
/// numbers: this year); raises for other text.
TDateTime StrToDate(const std::string& S, const TFormatSettings& FS = FormatSettings());
/// A time of day (hours, minutes, seconds, AM/PM marks of FS); raises for other text.
TDateTime StrToTime(const std::string& S, const TFormatSettings& FS = FormatSettings());
/// A date, optionally followed by a time; raises for other text.
TDateTime StrToDateTime(const std::string& S, const TFormatSettings& FS = FormatSettings());

/// Calendar helpers (proleptic Gregorian calendar).
TDateTime EncodeDate(int Year, int Month, int Day);          ///< raises EConvertError when invalid
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);  ///< raises EConvertError when invalid
/// The year, month and day of Value; a value outside the years 1 to 9999 raises
/// EConvertError "'N' is not a valid date and time".
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
/// The hour, minute, second and millisecond of Value; raises as DecodeDate does.
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
int DayOfWeek(TDateTime Value);  ///< 1 = Sunday ... 7 = Saturday
TDateTime Date();                ///< today, local time
/// The present moment, local time, to the millisecond (a leap second reads as 59).
TDateTime Now();

}  // namespace tabulon
