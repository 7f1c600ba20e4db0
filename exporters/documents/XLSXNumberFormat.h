#pragma once
// The platform's number and date pictures as the number format codes of an
// Open XML worksheet, so that a cell keeps its number and shows the text the
// picture gives.
#include <optional>
#include <string>

#include "platform/SysUtils.h"

namespace tabulon {

// The format code that shows a number as FormatFloat (or FormatCurr) shows it
// under Picture: sections, literals, digits, grouping, decimals and exponents.
// The spreadsheet writes its own decimal and thousand separators. An empty
// picture gives "General". Nothing when no format code shows the same text
// (optional decimals without a required one: a worksheet would write the
// point of a whole number; a lower-case exponent; engineering shapes).
std::optional<std::string> ExcelNumberFormat(const std::string& Picture);

// The format code that shows a date, time or date-time as FormatDateTime shows
// it under Picture and FS: the short and long formats of FS expanded, the
// separators of FS as literals. Nothing when no format code shows the same
// text ("c", which leaves out a midnight time; "z"; a minute a worksheet would
// take for a month, or a month it would take for a minute; a 12-hour clock
// without AM/PM letters a worksheet has).
std::optional<std::string> ExcelDateTimeFormat(const std::string& Picture, const TFormatSettings& FS);

}  // namespace tabulon
