// Numbers, currency amounts, dates and times read from text.
#include "platform/SysUtils.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// ---------------------------------------------------------------------------
// Reading numbers, dates and times from text

// A number as its parts: the significant digits (leading zeros dropped), the power
// of ten of the last of them, and the sign.
struct TNumberText {
    // Empty when the number is zero. Leading zeros are dropped, trailing ones kept: "12.50" gives
    // Digits "1250", Exponent -2.
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};

// Reads blanks, an optional sign, digits with an optional decimal separator, an
// optional exponent and blanks; nothing else.
bool ScanNumberText(const std::string& S, char DecimalSeparator, TNumberText& Number) {
    std::size_t i = 0;
    const std::size_t n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    // At most one sign, before the digits only.
    if (i < n && (S[i] == '+' || S[i] == '-')) Number.Negative = S[i++] == '-';
    bool anyDigit = false;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; i < n; ++i) {
        if (IsDigit(S[i])) {
            anyDigit = true;
            if (!Number.Digits.empty() || S[i] != '0') Number.Digits += S[i];
            if (afterPoint) ++fractionDigits;
        } else if (S[i] == DecimalSeparator && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    // Rejects a sign, separator or blanks with no digit, such as "." or "-".
    if (!anyDigit) return false;
    long exponent = 0;
    if (i < n && (S[i] == 'e' || S[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (S[i] == '+' || S[i] == '-')) negativeExponent = S[i++] == '-';
        // An "e" must be followed by at least one digit, after an optional sign.
        if (i >= n || !IsDigit(S[i])) return false;
        // Capping at 100000 keeps the exponent from overflowing. The magnitude tests in
        // TryParseFloat still see it as far out of range.
        for (; i < n && IsDigit(S[i]); ++i) exponent = std::min(exponent * 10 + (S[i] - '0'), 100000L);
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && IsBlank(S[i])) ++i;
    if (i != n) return false;
    // The exponent of the last kept digit: "1.5e3" gives 3 - 1 = 2 with Digits "15".
    Number.Exponent = static_cast<int>(exponent) - fractionDigits;
    return true;
}

bool TryParseFloat(const std::string& S, char DecimalSeparator, double& Value) {
    TNumberText number;
    if (!ScanNumberText(S, DecimalSeparator, number)) return false;
    // Any spelling of zero, such as "-0.000e9", gives a zero that keeps its sign.
    if (number.Digits.empty()) {
        Value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    // Beyond these magnitudes a double holds infinity or zero.
    const long magnitude = static_cast<long>(number.Digits.size()) + number.Exponent;
    // The magnitude is the number of digits before the point: Digits "1250" with Exponent -2 gives
    // 4 - 2 = 2, for 12.5. Over 310 the value would be infinite, so the text is rejected.
    if (magnitude > 310) return false;
    // Below -330 the value underflows a double, so it reads as a signed zero instead.
    if (magnitude < -330) {
        Value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    // Rebuilt as "1250e-2" with no separator, so from_chars reads it whatever the locale's decimal
    // separator.
    std::string text = number.Digits;
    text += 'e';
    text += std::to_string(number.Exponent);
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // An underflow that passed the magnitude test still gives zero. Any other failure, such as
    // overflow, rejects the text.
    if (result.ec == std::errc::result_out_of_range && magnitude < 0)
        parsed = 0;
    else if (result.ec != std::errc())
        return false;
    Value = number.Negative ? -parsed : parsed;
    return true;
}

// Amount x 10000 of a decimal number, rounded half away from zero.
bool TryParseCurrency(const std::string& S, char DecimalSeparator, TCurrency& Value) {
    TNumberText number;
    if (!ScanNumberText(S, DecimalSeparator, number)) return false;
    // Scales to ten-thousandths. With shift < 0, the digits past the fourth decimal are cut off.
    const long shift = static_cast<long>(number.Exponent) + 4;
    std::string digits = number.Digits;
    bool roundUp = false;
    if (shift < 0) {
        const long keep = static_cast<long>(digits.size()) + shift;
        // Rounds on the first dropped digit: "1.23456" gives Digits "123456" and shift -1, so
        // "12345" is kept and the "6" rounds it up to 12346. When keep < 0, every digit is below
        // one ten-thousandth and the result is 0.
        roundUp = keep >= 0 && keep < static_cast<long>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0L)));
    } else if (!digits.empty()) {
        // Checked before appending, so "12" (shift 4) becomes "120000" only if 19 digits are
        // enough.
        if (shift + static_cast<long>(digits.size()) > 19) return false;
        digits.append(static_cast<std::size_t>(shift), '0');
    }
    // Up to 19 digits fit a uint64_t without overflow. The INT64_MAX test below then bounds the
    // magnitude.
    if (digits.size() > 19) return false;
    std::uint64_t amount = 0;
    for (const char c : digits) amount = amount * 10 + static_cast<std::uint64_t>(c - '0');
    amount += roundUp;
    // The same bound holds for negatives, so INT64_MIN itself is never produced.
    if (amount > static_cast<std::uint64_t>(INT64_MAX)) return false;
    const auto signedAmount = static_cast<std::int64_t>(amount);
    Value.Value = number.Negative ? -signedAmount : signedAmount;
    return true;
}

bool TryParseInt(const std::string& S, std::int64_t& Value) {
    std::size_t i = 0;
    std::size_t n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    while (n > i && IsBlank(S[n - 1])) --n;
    bool negative = false;
    if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    int base = 10;
    // Either "$" or "0x"/"0X" selects hexadecimal. The "> 2" test leaves "0x" alone to fail as
    // decimal, rather than become an empty hex number.
    if (i < n && S[i] == '$') {
        base = 16;
        ++i;
    } else if (n - i > 2 && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects an empty number and a second sign after the first or after the prefix.
    if (i == n || S[i] == '+' || S[i] == '-') return false;
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(S.data() + i, S.data() + n, magnitude, base);
    if (result.ec != std::errc() || result.ptr != S.data() + n) return false;
    // A negative magnitude may reach 2^63. Negating it as an unsigned wraps it to INT64_MIN, so
    // "-9223372036854775808" reads.
    const auto limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    Value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Walks a date or time text; blanks between the parts are skipped.
class TDateScanner {
public:
    // Keeps a reference to S, so S must outlive the scanner.
    explicit TDateScanner(const std::string& S) : FText(S) {}

    std::size_t Position() const { return FPos; }
    void SetPosition(std::size_t Pos) { FPos = Pos; }
    bool AtEnd() {
        SkipBlanks();
        return FPos == FText.size();
    }
    // At most nine digits, so Value cannot overflow an int. A tenth digit makes it fail rather
    // than split the number.
    bool Number(int& Value, int& Digits) {
        SkipBlanks();
        Value = 0;
        Digits = 0;
        while (FPos < FText.size() && IsDigit(FText[FPos]) && Digits < 9) {
            Value = Value * 10 + (FText[FPos++] - '0');
            ++Digits;
        }
        return Digits > 0 && (FPos == FText.size() || !IsDigit(FText[FPos]));
    }
    // Decimal places as milliseconds: ".5" is 500.
    bool Fraction(int& MSec) {
        MSec = 0;
        int digits = 0;
        for (; FPos < FText.size() && IsDigit(FText[FPos]); ++FPos, ++digits)
            if (digits < 3) MSec = MSec * 10 + (FText[FPos] - '0');
        for (int d = digits; d < 3; ++d) MSec *= 10;
        return digits > 0;
    }
    bool Separator(std::string_view Separators) {
        SkipBlanks();
        // The '\0' test keeps a NUL in the text from matching a separator set built from a zero
        // separator character.
        if (FPos < FText.size() && FText[FPos] != '\0' && Separators.find(FText[FPos]) != std::string_view::npos) {
            ++FPos;
            return true;
        }
        return false;
    }
    bool Word(const std::string& W) {
        SkipBlanks();
        // An empty word never matches, so unset AM/PM strings in the settings are passed over.
        if (W.empty() || !StartsWithText(FText, FPos, W)) return false;
        FPos += W.size();
        return true;
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
    }
    const std::string& FText;
    std::size_t FPos = 0;
};

// The separator of FS and the punctuation a picture writes between its fields.
std::string SeparatorsOf(char Separator, std::initializer_list<const std::string*> Pictures) {
    // For separator "." and picture "dd-mm-yyyy" the result is ".-". Quotes, "/" and ":" in a
    // picture are not added.
    std::string result(1, Separator);
    for (const std::string* picture : Pictures)
        for (const char c : *picture) {
            const bool punctuation = c > ' ' && c < 0x7f && !IsAsciiLetter(c) && !IsDigit(c);
            if (punctuation && c != '\'' && c != '"' && c != '/' && c != ':' && result.find(c) == std::string::npos)
                result += c;
        }
    return result;
}

enum TDateOrder { doMDY, doDMY, doYMD };

// The first Y, M or D outside quotes decides the order, case-insensitively: "dd/mm/yyyy" gives
// doDMY. With none of them the order is month first.
TDateOrder DateOrderOf(const std::string& Picture) {
    char quote = 0;
    for (const char c : Picture) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            switch (AsciiUpper(c)) {
                case 'Y': return doYMD;
                case 'M': return doMDY;
                case 'D': return doDMY;
            }
        }
    }
    return doMDY;
}

int CurrentYear() {
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(Date(), year, month, day);
    return year;
}

// A two-digit year lies within the 100 years that begin 50 years before this one.
int ExpandTwoDigitYear(int Year) {
    // For example, when the window starts at 1975, 30 becomes 1930 + 100 = 2030 and 80 becomes
    // 1980.
    const int first = CurrentYear() - 50;
    Year += first / 100 * 100;
    if (Year < first) Year += 100;
    return Year;
}

bool ScanDate(TDateScanner& Scanner, const TFormatSettings& FS, TDateTime& Value) {
    const std::string separators = SeparatorsOf(FS.DateSeparator, {&FS.ShortDateFormat});
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    // The first two numbers and the separator between them are required. The third part is
    // optional.
    if (!Scanner.Number(n1, l1) || !Scanner.Separator(separators) || !Scanner.Number(n2, l2)) return false;
    const std::size_t afterTwo = Scanner.Position();
    // Starting at 4 digits keeps the current year, used when there is no third number, from being
    // expanded.
    int year = 0, month = 0, day = 0, yearDigits = 4;
    const TDateOrder order = DateOrderOf(FS.ShortDateFormat);
    if (Scanner.Separator(separators) && Scanner.Number(n3, l3)) {
        switch (order) {
            case doMDY: month = n1, day = n2, year = n3, yearDigits = l3; break;
            case doDMY: day = n1, month = n2, year = n3, yearDigits = l3; break;
            case doYMD: year = n1, yearDigits = l1, month = n2, day = n3; break;
        }
    } else {
        // Gives back a separator or blanks taken while looking for a third number, so a time can
        // follow "12/25 ".
        Scanner.SetPosition(afterTwo);
        year = CurrentYear();
        if (order == doDMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    // Only a year written with one or two digits is expanded. "0005" keeps year 5.
    if (yearDigits <= 2 && year <= 99) year = ExpandTwoDigitYear(year);
    return TryEncodeDate(year, month, day, Value);
}

// -1 when neither the morning nor the afternoon text is there, else 0 or 12.
int ScanAmPm(TDateScanner& Scanner, const TFormatSettings& FS) {
    // The settings' strings are tried before the literal "AM" and "PM".
    if (Scanner.Word(FS.TimeAMString) || Scanner.Word("AM")) return 0;
    if (Scanner.Word(FS.TimePMString) || Scanner.Word("PM")) return 12;
    return -1;
}

bool ScanTime(TDateScanner& Scanner, const TFormatSettings& FS, TDateTime& Value) {
    const std::string separators = SeparatorsOf(FS.TimeSeparator, {&FS.LongTimeFormat, &FS.ShortTimeFormat});
    int baseHour = ScanAmPm(Scanner, FS);
    int hour = 0, min = 0, sec = 0, msec = 0, digits = 0;
    if (!Scanner.Number(hour, digits)) return false;
    if (Scanner.Separator(separators)) {
        if (!Scanner.Number(min, digits)) return false;
        if (Scanner.Separator(separators)) {
            if (!Scanner.Number(sec, digits)) return false;
            // Milliseconds follow only the seconds, after the settings' decimal separator.
            if (Scanner.Separator(std::string_view(&FS.DecimalSeparator, 1)) && !Scanner.Fraction(msec)) return false;
        }
    }
    if (baseHour < 0) baseHour = ScanAmPm(Scanner, FS);
    if (baseHour >= 0) {
        // With AM/PM, the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15.
        if (hour == 0 || hour > 12) return false;
        hour = hour % 12 + baseHour;
    }
    return TryEncodeTime(hour, min, sec, msec, Value);
}

}  // namespace

std::int64_t StrToInt(const std::string& S) {
    std::int64_t value = 0;
    // Also raised for values beyond the int64_t range.
    if (!TryParseInt(S, value)) throw EConvertError(Format("'%s' is not a valid integer value", S.c_str()));
    return value;
}

std::int64_t StrToIntDef(const std::string& S, std::int64_t Default) {
    std::int64_t value = 0;
    return TryParseInt(S, value) ? value : Default;
}

double StrToFloat(const std::string& S, const TFormatSettings& FS) {
    double value = 0;
    if (!TryParseFloat(S, FS.DecimalSeparator, value))
        throw EConvertError(Format("'%s' is not a valid floating point value", S.c_str()));
    return value;
}

bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& FS) {
    return TryParseFloat(S, FS.DecimalSeparator, Value);
}

TCurrency StrToCurr(const std::string& S, const TFormatSettings& FS) {
    TCurrency value;
    if (!TryParseCurrency(S, FS.DecimalSeparator, value))
        throw EConvertError(Format("'%s' is not a valid floating point value", S.c_str()));
    return value;
}

TDateTime StrToDate(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime value = 0;
    // Trailing text, even a time, makes the date invalid.
    if (!ScanDate(scanner, FS, value) || !scanner.AtEnd())
        throw EConvertError(Format("'%s' is not a valid date", S.c_str()));
    return value;
}

TDateTime StrToTime(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime value = 0;
    if (!ScanTime(scanner, FS, value) || !scanner.AtEnd())
        throw EConvertError(Format("'%s' is not a valid time", S.c_str()));
    return value;
}

TDateTime StrToDateTime(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime date = 0;
    TDateTime time = 0;
    // A date may be followed by a time. If the date reads but the time does not, the text is
    // rejected without trying it as a time alone.
    if (ScanDate(scanner, FS, date)) {
        if (scanner.AtEnd() || (ScanTime(scanner, FS, time) && scanner.AtEnd()))
            return date >= 0 ? date + time : date - time;
    } else {
        // A fresh scanner, because the failed date scan moved the first one.
        TDateScanner timeOnly(S);
        if (ScanTime(timeOnly, FS, time) && timeOnly.AtEnd()) return time;
    }
    throw EConvertError(Format("'%s' is not a valid date and time", S.c_str()));
}

}  // namespace tabulon
