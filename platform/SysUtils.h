#pragma once
// Exceptions, format settings, and the number and date formatting and
// conversion routines of the platform's picture language.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tabulon {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};
class EInOutError : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EConvertError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EDatabaseError : public Exception { using Exception::Exception; };
// A malformed ini or form file; the message names the file and the line.
class EParserError : public Exception { using Exception::Exception; };

// printf-style formatting into a std::string.
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

// Days since 30 December 1899; the time of day is the fraction.
using TDateTime = double;

// A fixed-point amount with four decimals: Value is the amount times 10000.
struct TCurrency {
    std::int64_t Value = 0;
    static TCurrency FromDouble(double D);  // rounded half away from zero
    double ToDouble() const { return static_cast<double>(Value) / 10000.0; }
    bool operator==(const TCurrency&) const = default;
};

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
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

    // The C/POSIX profile (the member defaults above).
    static TFormatSettings Posix();
    // Settings of a locale by name ("de_DE.UTF-8"); raises EConvertError when unknown.
    static TFormatSettings FromLocale(const std::string& LocaleName);
    // Sets one field by its name (DecimalSeparator, ThousandSeparator, CurrencyString,
    // ShortDateFormat, LongDateFormat, ShortTimeFormat, LongTimeFormat, DateSeparator,
    // TimeSeparator); raises EConvertError for an unknown key or a bad value.
    void SetByName(const std::string& Key, const std::string& Value);
};

// The process default settings, read from the environment's locale (LC_NUMERIC,
// LC_MONETARY, LC_TIME) on first use; the program may change them.
TFormatSettings& FormatSettings();

std::string FormatFloat(const std::string& Picture, double Value, const TFormatSettings& FS = FormatSettings());
std::string FormatCurr(const std::string& Picture, TCurrency Value, const TFormatSettings& FS = FormatSettings());
std::string FormatDateTime(const std::string& Picture, TDateTime Value,
                           const TFormatSettings& FS = FormatSettings());

// Up to 15 significant digits, the decimal separator of FS, exponent form for
// very large or small values (as the platform's FloatToStr).
std::string FloatToStr(double Value, const TFormatSettings& FS = FormatSettings());
std::string CurrToStr(TCurrency Value, const TFormatSettings& FS = FormatSettings());
std::string IntToStr(std::int64_t Value);
std::string DateToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
std::string TimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());
std::string DateTimeToStr(TDateTime Value, const TFormatSettings& FS = FormatSettings());

// Conversions raise EConvertError with the platform's messages
// ("'abc' is not a valid integer value", "'x' is not a valid floating point value",
// "'x' is not a valid date", "'x' is not a valid time", "'x' is not a valid date and time").
std::int64_t StrToInt(const std::string& S);
std::int64_t StrToIntDef(const std::string& S, std::int64_t Default);
double StrToFloat(const std::string& S, const TFormatSettings& FS = FormatSettings());
bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& FS = FormatSettings());
TCurrency StrToCurr(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToDate(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToTime(const std::string& S, const TFormatSettings& FS = FormatSettings());
TDateTime StrToDateTime(const std::string& S, const TFormatSettings& FS = FormatSettings());

// Calendar helpers (proleptic Gregorian calendar).
TDateTime EncodeDate(int Year, int Month, int Day);               // raises EConvertError when invalid
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);       // raises EConvertError when invalid
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
int DayOfWeek(TDateTime Value);                                   // 1 = Sunday ... 7 = Saturday
TDateTime Date();                                                 // today, local time
TDateTime Now();

}  // namespace tabulon
