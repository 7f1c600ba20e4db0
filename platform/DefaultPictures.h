#pragma once
// The pictures the exporters use by default, written without the general
// picture routines: the very text FormatFloat and FormatDateTime give, in a
// fraction of the time.
#include <cstdint>
#include <string>

#include "platform/SysUtils.h"

namespace tabulon {

// FormatFloat("#,###,##0", Value, FS); false, and Text untouched, for another picture.
bool TryFormatGroupedInteger(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS,
                             std::string& Text);
// FormatFloat("#,###,##0.00", Value, FS) for a value below 10^13 that a decimal
// of at most eight decimals reads back as (any stored measure or price); false,
// and Text untouched, for another picture or value.
bool TryFormatGroupedFixed(const std::string& Picture, double Value, const TFormatSettings& FS, std::string& Text);
// FormatDateTime(Picture, Value, FS) for "M/d/yyyy" and "M/d/yyyy h:mm AMPM"
// (the short date and time of the C locale); false, and Text untouched, for
// another picture. A value outside the calendar raises as FormatDateTime does.
bool TryFormatShortDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS, std::string& Text);

}  // namespace tabulon
