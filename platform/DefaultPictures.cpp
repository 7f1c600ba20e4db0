#include "platform/DefaultPictures.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// Appends Value (below 100) in decimal, at least two digits when Two.
char* PutSmall(char* Out, int Value, bool Two) {
    if (Value >= 10 || Two) *Out++ = static_cast<char>('0' + Value / 10);
    *Out++ = static_cast<char>('0' + Value % 10);
    return Out;
}

// Appends Value in decimal with Separator between groups of three digits.
char* PutGrouped(char* Out, std::uint64_t Value, char Separator) {
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, Value).ptr - digits);
    for (int i = 0; i < count; ++i) {
        *Out++ = digits[i];
        const int placesLeft = count - 1 - i;
        if (placesLeft > 0 && placesLeft % 3 == 0 && Separator != '\0') *Out++ = Separator;
    }
    return Out;
}

// "M/d/yyyy" of T.
char* PutShortDate(char* Out, const TDateParts& T, const TFormatSettings& FS) {
    Out = PutSmall(Out, T.Month, false);
    if (FS.DateSeparator) *Out++ = FS.DateSeparator;
    Out = PutSmall(Out, T.Day, false);
    if (FS.DateSeparator) *Out++ = FS.DateSeparator;
    *Out++ = static_cast<char>('0' + T.Year / 1000);
    Out = PutSmall(Out, T.Year / 10 % 100, true);
    *Out++ = static_cast<char>('0' + T.Year % 10);
    return Out;
}

// " h:mm " (with seconds " h:mm:ss ") of T, which the day-half name follows.
char* PutTwelveHourTime(char* Out, const TDateParts& T, bool WithSeconds, const TFormatSettings& FS) {
    *Out++ = ' ';
    Out = PutSmall(Out, T.Hour == 0 ? 12 : T.Hour > 12 ? T.Hour - 12 : T.Hour, false);
    if (FS.TimeSeparator) *Out++ = FS.TimeSeparator;
    Out = PutSmall(Out, T.Min, true);
    if (WithSeconds) {
        if (FS.TimeSeparator) *Out++ = FS.TimeSeparator;
        Out = PutSmall(Out, T.Sec, true);
    }
    *Out++ = ' ';
    return Out;
}

// The short date of T and, when Time, its twelve-hour time with its day-half name.
void AppendDateTime(const TDateParts& T, bool Time, bool WithSeconds, const TFormatSettings& FS, std::string& Text) {
    char out[48];
    char* p = PutShortDate(out, T, FS);
    if (Time) p = PutTwelveHourTime(p, T, WithSeconds, FS);
    Text.append(out, static_cast<std::size_t>(p - out));
    if (Time) Text += T.Hour < 12 ? FS.TimeAMString : FS.TimePMString;
}

// Whether Picture is Shape; by length first, so that most pictures are told
// apart without comparing their bytes.
bool IsShape(const std::string& Picture, std::string_view Shape) {
    return Picture.size() == Shape.size() && std::memcmp(Picture.data(), Shape.data(), Shape.size()) == 0;
}

// Whether Sign holds none of the bytes a number picture reads: digit places,
// point, grouping, quotes, sections and exponent letters.
bool IsPlainSign(std::string_view Sign) { return Sign.find_first_of("0#.,;'\"Ee") == std::string_view::npos; }

}  // namespace

bool TryAppendGroupedInteger(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS,
                             std::string& Out) {
    if (!IsShape(Picture, "#,###,##0")) return false;
    const std::uint64_t magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    char out[40];
    char* p = out;
    if (Value < 0) *p++ = '-';
    p = PutGrouped(p, magnitude, FS.ThousandSeparator);
    Out.append(out, p);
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

bool TryAppendGroupedFixed(const std::string& Picture, double Value, const TFormatSettings& FS, std::string& Out) {
    if (!IsShape(Picture, "#,###,##0.00")) return false;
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
    p = PutSmall(p, static_cast<int>(cents % 100), true);
    Out.append(out, p);
    return true;
}

bool TryAppendPlainCurrency(const std::string& Picture, TCurrency Value, const TFormatSettings& FS,
                            std::string& Out) {
    constexpr std::string_view kDigits = "00.00";
    if (Picture.compare(0, kDigits.size(), kDigits) != 0) return false;
    const std::string_view sign = std::string_view(Picture).substr(kDigits.size());
    if (!IsPlainSign(sign)) return false;
    // Ten-thousandths rounded half away from zero to cents.
    const std::uint64_t magnitude =
        Value.Value < 0 ? 0 - static_cast<std::uint64_t>(Value.Value) : static_cast<std::uint64_t>(Value.Value);
    const std::uint64_t cents = (magnitude + 50) / 100;
    if (cents == 0 && Value.Value < 0) return false;
    char out[40];
    char* p = out;
    if (Value.Value < 0) *p++ = '-';
    if (cents < 1000) *p++ = '0';
    p = std::to_chars(p, out + sizeof out, cents / 100).ptr;
    *p++ = FS.DecimalSeparator;
    p = PutSmall(p, static_cast<int>(cents % 100), true);
    Out.append(out, p);
    Out += sign;
    return true;
}

bool TryAppendShortDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS,
                            std::string& Out) {
    const bool withTime = IsShape(Picture, "M/d/yyyy h:mm AMPM");
    const bool withSeconds = !withTime && IsShape(Picture, "M/d/yyyy h:mm:ss AMPM");
    if (!withTime && !withSeconds && !IsShape(Picture, "M/d/yyyy")) return false;
    AppendDateTime(Decode(Value), withTime || withSeconds, withSeconds, FS, Out);
    return true;
}

bool TryAppendDateAndTime(TDateTime Value, const TFormatSettings& FS, std::string& Out) {
    if (!IsShape(FS.ShortDateFormat, "M/d/yyyy") || !IsShape(FS.LongTimeFormat, "h:mm:ss AMPM")) return false;
    const TDateParts t = Decode(Value);
    // Milliseconds alone do not make a time of day worth showing.
    AppendDateTime(t, t.Hour != 0 || t.Min != 0 || t.Sec != 0, true, FS, Out);
    return true;
}

}  // namespace tabulon
