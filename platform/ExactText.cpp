/*
 * Writes values as text that reads back as the same value. ShortestNumberText first tries
 * ShortFixedText, which asks ShortDecimal for the fewest decimals that read back as the double and
 * lays those digits out by hand. When that fails it falls back to std::to_chars, in fixed or
 * scientific notation by magnitude. The ISO helpers decode a TDateTime once into its parts, then
 * write each field zero-padded to a fixed width.
 */
#include "platform/ExactText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/DefaultPictures.h"
#include "platform/SysUtilsInternal.h"

namespace tabulon {

namespace {

// The shortest fixed-point text that reads back as Value, for a nonzero value
// from 0.0001 up that a decimal of at most eight decimals and fewer than 16
// digits reads back as; false for any other value.
bool ShortFixedText(double Value, char* Buffer, std::to_chars_result& Written) {
    const double magnitude = std::fabs(Value);
    std::uint64_t scaled;
    int decimals;
    // NaN fails the >= test, so it falls through to std::to_chars, as do zero and magnitudes below
    // 0.0001.
    if (!(magnitude >= 1e-4) || !ShortDecimal(magnitude, 8, scaled, decimals)) return false;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, scaled).ptr;
    const auto length = static_cast<int>(end - digits);
    char* out = Buffer;
    if (Value < 0) *out++ = '-';
    // Digits 5 with 3 decimals need leading zeros: "0." then "00" then "5" gives "0.005". Digits
    // 12345 with 2 decimals split into "123", "." and "45".
    if (length <= decimals) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, decimals - length, '0');
        out = std::copy(static_cast<const char*>(digits), end, out);
    } else {
        out = std::copy(static_cast<const char*>(digits), end - decimals, out);
        if (decimals > 0) {
            *out++ = '.';
            out = std::copy(end - decimals, end, out);
        }
    }
    Written.ptr = out;
    return true;
}

// Fills exactly Count places from the right, so 7 with Count 2 gives "07". Digits beyond Count are
// dropped.
char* PutDigits(char* Out, int Value, int Count) {
    for (int i = Count - 1; i >= 0; --i) {
        Out[i] = static_cast<char>('0' + Value % 10);
        Value /= 10;
    }
    return Out + Count;
}

void AppendDate(const sysutils::TDateParts& Parts, std::string& Out) {
    char text[10];
    char* p = PutDigits(text, Parts.Year, 4);
    *p++ = '-';
    p = PutDigits(p, Parts.Month, 2);
    *p++ = '-';
    p = PutDigits(p, Parts.Day, 2);
    Out.append(text, p);
}

void AppendTime(const sysutils::TDateParts& Parts, std::string& Out) {
    char text[12];
    char* p = PutDigits(text, Parts.Hour, 2);
    *p++ = ':';
    p = PutDigits(p, Parts.Min, 2);
    *p++ = ':';
    p = PutDigits(p, Parts.Sec, 2);
    // A time with no milliseconds ends at the seconds, so "12:00:00" rather than "12:00:00.000".
    if (Parts.MSec != 0) {
        *p++ = '.';
        p = PutDigits(p, Parts.MSec, 3);
    }
    Out.append(text, p);
}

}  // namespace

std::to_chars_result ShortestNumberText(double Value, char* Buffer, std::size_t Size) {
    std::to_chars_result written{Buffer, std::errc()};
    if (ShortFixedText(Value, Buffer, written)) return written;
    const double magnitude = std::fabs(Value);
    // Zero, including negative zero, takes fixed notation, which writes "0" or "-0".
    const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    return std::to_chars(Buffer, Buffer + Size, Value,
                         fixed ? std::chars_format::fixed : std::chars_format::scientific);
}

void AppendShortestNumber(double Value, std::string& Out) {
    char buffer[40];
    Out.append(buffer, ShortestNumberText(Value, buffer, sizeof buffer).ptr);
}

void AppendIsoDate(TDateTime Value, std::string& Out) { AppendDate(sysutils::Decode(Value), Out); }

void AppendIsoTime(TDateTime Value, std::string& Out) { AppendTime(sysutils::Decode(Value), Out); }

void AppendIsoDateTime(TDateTime Value, std::string& Out) {
    const sysutils::TDateParts parts = sysutils::Decode(Value);
    AppendDate(parts, Out);
    Out += ' ';
    AppendTime(parts, Out);
}

}  // namespace tabulon
