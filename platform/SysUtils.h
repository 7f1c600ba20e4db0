#pragma once
/// \file
/// Exceptions, format settings, and the number and date formatting and
/// conversion routines of the platform's picture language.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tabulon {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};
class EInOutError : public Exception {
    using Exception::Exception;
};
class EStreamError : public Exception {
    using Exception::Exception;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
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
    std::int64_t Value = 0;
    static TCurrency FromDouble(double D);  // rounded half away from zero
    double ToDouble() const { return static_cast<double>(Value) / 10000.0; }
    bool operator==(const TCurrency&) const = default;
};

/// The items of a locale that format settings are made from, as nl_langinfo gives
/// them, converted to UTF-8.
struct TLocaleInfo {
    std::string DecimalPoint;    // RADIXCHAR
    std::string ThousandsSep;    // THOUSEP
    std::string CurrencySymbol;  // CRNCYSTR, with its leading position mark (-, + or .)
    std::string DateFmt;         // D_FMT
    std::string TimeFmt;         // T_FMT
    std::string TimeFmtAmPm;     // T_FMT_AMPM, what "%r" stands for
    std::string DateTimeFmt;     // _DATE_FMT, the long form date(1) writes
    std::string AmStr, PmStr;
    std::string AbMon[12], Mon[12], AbDay[7], Day[7];  // days from Sunday
};

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';  // '\0': numbers are not grouped
    std::string CurrencyString = "$";
    std::string ShortDateFormat = "M/d/yyyy";
    std::string LongDateFormat = "dddd, MMMM d, yyyy";
    std::string ShortTimeFormat = "h:mm AMPM";
    std::string LongTimeFormat = "h:mm:ss AMPM";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    std::string ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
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
std::string CurrToStr(TCurrency Value, const TFormatSettings& FS = FormatSettings());
std::string IntToStr(std::int64_t Value);
std::string DateToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
std::string TimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
std::string DateTimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());

/// Conversions raise EConvertError with the platform's messages
/// ("'abc' is not a valid integer value", "'x' is not a valid floating point value",
/// "'x' is not a valid date", "'x' is not a valid time", "'x' is not a valid date and time").
std::int64_t StrToInt(const std::string& S);
std::int64_t StrToIntDef(const std::string& S, std::int64_t Default);
double StrToFloat(const std::string& S, const TFormatSettings& FS = FormatSettings());
bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& FS = FormatSettings());
TCurrency StrToCurr(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToDate(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToTime(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToDateTime(const std::string& S, const TFormatSettings& FS = FormatSettings());

/// Calendar helpers (proleptic Gregorian calendar).
TDateTime EncodeDate(int Year, int Month, int Day);          // raises EConvertError when invalid
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);  // raises EConvertError when invalid
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
int DayOfWeek(TDateTime Value);  // 1 = Sunday ... 7 = Saturday
TDateTime Date();                // today, local time
TDateTime Now();

}  // namespace tabulon
