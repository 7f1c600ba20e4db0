#pragma once
// The pictures the exporters use by default, written without the general
// picture routines: the very text FormatFloat, FormatCurr and FormatDateTime
// give, in a fraction of the time. Each appends to Out, so that a row can be
// built without a string per value, and leaves Out untouched when it returns
// false.
#include <cstdint>
#include <string>

#include "platform/SysUtils.h"

namespace tabulon {

// FormatFloat("#,###,##0", Value, FS); false for another picture.
bool TryAppendGroupedInteger(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS,
                             std::string& Out);
// The decimal Digits x 10^-Decimals of the fewest decimals, at most
// MaxDecimals (8 at the most), that reads back as Magnitude (finite, not
// negative) with fewer than 16 digits; false when there is none. Such a decimal
// is Magnitude's 15-digit form, and its shortest text in fixed notation.
bool ShortDecimal(double Magnitude, int MaxDecimals, std::uint64_t& Digits, int& Decimals);
// FormatFloat("#,###,##0.00", Value, FS) for a value below 10^13 that a decimal
// of at most eight decimals reads back as (any stored measure or price); false
// for another picture or value.
bool TryAppendGroupedFixed(const std::string& Picture, double Value, const TFormatSettings& FS, std::string& Out);
// FormatCurr(Picture, Value, FS) for "00.00" followed by a currency sign made of
// bytes no picture reads (the default currency picture); false for another.
bool TryAppendPlainCurrency(const std::string& Picture, TCurrency Value, const TFormatSettings& FS,
                            std::string& Out);
// FormatDateTime(Picture, Value, FS) for "M/d/yyyy", "M/d/yyyy h:mm AMPM" and
// "M/d/yyyy h:mm:ss AMPM" (the short date, short time and long time of the C
// locale); false for another picture. A value outside the calendar raises as
// FormatDateTime does.
bool TryAppendShortDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS,
                            std::string& Out);
// FormatDateTime("c", Value, FS) - the short date, then the long time unless
// it is 0:00:00 - when those are "M/d/yyyy" and "h:mm:ss AMPM"; false for
// other formats. A value outside the calendar raises as FormatDateTime does.
bool TryAppendDateAndTime(TDateTime Value, const TFormatSettings& FS, std::string& Out);

}  // namespace tabulon
