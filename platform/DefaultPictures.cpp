#include "platform/DefaultPictures.h"

#include <charconv>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// Appends Value in decimal, at least two digits when Two.
char* PutNumber(char* Out, int Value, bool Two) {
    if (Two && Value < 10) *Out++ = '0';
    return std::to_chars(Out, Out + 8, Value).ptr;
}

}  // namespace

bool TryFormatGroupedInteger(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS,
                             std::string& Text) {
    if (Picture != "#,###,##0") return false;
    const std::uint64_t magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    char out[40];
    char* p = out;
    if (Value < 0) *p++ = '-';
    for (int i = 0; i < count; ++i) {
        *p++ = digits[i];
        const int placesLeft = count - 1 - i;
        if (placesLeft > 0 && placesLeft % 3 == 0) *p++ = FS.ThousandSeparator;
    }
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
