#include "platform/DefaultPictures.h"

#include <charconv>
#include <cmath>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// Appends Value in decimal, at least two digits when Two.
char* PutNumber(char* Out, int Value, bool Two) {
    if (Two && Value < 10) *Out++ = '0';
    return std::to_chars(Out, Out + 8, Value).ptr;
}

// Appends Value in decimal with Separator between groups of three digits.
char* PutGrouped(char* Out, std::uint64_t Value, char Separator) {
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, Value).ptr - digits);
    for (int i = 0; i < count; ++i) {
        *Out++ = digits[i];
        const int placesLeft = count - 1 - i;
        if (placesLeft > 0 && placesLeft % 3 == 0) *Out++ = Separator;
    }
    return Out;
}

}  // namespace

bool TryFormatGroupedInteger(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS,
                             std::string& Text) {
    if (Picture != "#,###,##0") return false;
    const std::uint64_t magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    char out[40];
    char* p = out;
    if (Value < 0) *p++ = '-';
    p = PutGrouped(p, magnitude, FS.ThousandSeparator);
    Text.assign(out, p);
    return true;
}

bool ShortDecimal(double Magnitude, int MaxDecimals, std::uint64_t& Digits, int& Decimals) {
    constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int decimals = 0; decimals <= MaxDecimals; ++decimals) {
        const double scaled = std::round(Magnitude * kPowers[decimals]);
        if (!(scaled < 1e15)) return false;
        if (scaled / kPowers[decimals] != Magnitude) continue;
        Digits = static_cast<std::uint64_t>(scaled);
        Decimals = decimals;
        return true;
    }
    return false;
}

bool TryFormatGroupedFixed(const std::string& Picture, double Value, const TFormatSettings& FS, std::string& Text) {
    if (Picture != "#,###,##0.00") return false;
    const double magnitude = std::fabs(Value);
    if (!(magnitude < 1e13)) return false;
    // The value's 15-digit form, which the general picture starts from, rounded
    // half away from zero to cents.
    constexpr std::uint64_t kWhole[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    std::uint64_t digits;
    int decimals;
    if (!ShortDecimal(magnitude, 8, digits, decimals)) return false;
    const std::uint64_t cents =
        decimals <= 2 ? digits * kWhole[2 - decimals] : (digits + kWhole[decimals - 2] / 2) / kWhole[decimals - 2];
    if (cents == 0 && Value < 0) return false;
    char out[48];
    char* p = out;
    if (Value < 0) *p++ = '-';
    p = PutGrouped(p, cents / 100, FS.ThousandSeparator);
    *p++ = FS.DecimalSeparator;
    p = PutNumber(p, static_cast<int>(cents % 100), true);
    Text.assign(out, p);
    return true;
}

bool TryFormatShortDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS, std::string& Text) {
    const bool withTime = Picture == "M/d/yyyy h:mm AMPM";
    if (!withTime && Picture != "M/d/yyyy") return false;
    const TDateParts t = Decode(Value);
    char out[64];
    char* p = PutNumber(out, t.Month, false);
    if (FS.DateSeparator) *p++ = FS.DateSeparator;
    p = PutNumber(p, t.Day, false);
    if (FS.DateSeparator) *p++ = FS.DateSeparator;
    if (t.Year < 1000) p = std::fill_n(p, t.Year < 10 ? 3 : t.Year < 100 ? 2 : 1, '0');
    p = PutNumber(p, t.Year, false);
    if (withTime) {
        *p++ = ' ';
        p = PutNumber(p, t.Hour == 0 ? 12 : t.Hour > 12 ? t.Hour - 12 : t.Hour, false);
        if (FS.TimeSeparator) *p++ = FS.TimeSeparator;
        p = PutNumber(p, t.Min, true);
        *p++ = ' ';
        Text.assign(out, p);
        Text += t.Hour < 12 ? FS.TimeAMString : FS.TimePMString;
        return true;
    }
    Text.assign(out, p);
    return true;
}

}  // namespace tabulon
