#pragma once
// Values as text that programs read back as the very value: numbers in the
// shortest form that reads back as the same double, dates and times in ISO 8601.
#include <charconv>
#include <cstddef>
#include <string>

#include "platform/SysUtils.h"

namespace tabulon {

// The shortest text that reads back as Value: fixed notation from 0.0001 up
// to 10^15, exponent form beyond ("1e+15", "5e-324"); "-0" for negative zero,
// "inf", "-inf" and "nan" for the values that are no number. Buffer holds 40
// bytes at least.
std::to_chars_result ShortestNumberText(double Value, char* Buffer, std::size_t Size);
void AppendShortestNumber(double Value, std::string& Out);

// "YYYY-MM-DD", "HH:MM:SS" and "YYYY-MM-DD HH:MM:SS", each time with ".zzz"
// when it has milliseconds. A date outside years 1 to 9999 raises as
// DecodeDate does.
void AppendIsoDate(TDateTime Value, std::string& Out);
void AppendIsoTime(TDateTime Value, std::string& Out);
void AppendIsoDateTime(TDateTime Value, std::string& Out);

}  // namespace tabulon
