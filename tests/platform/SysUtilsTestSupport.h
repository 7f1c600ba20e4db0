#pragma once
// Settings and helpers shared by the tests of the formatting routines.
#include <string>

#include "platform/SysUtils.h"

namespace tabulon::test {

inline const TFormatSettings kPosix = TFormatSettings::Posix();

inline TFormatSettings German() {
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '.';
    fs.ShortDateFormat = "dd/MM/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.ShortTimeFormat = "hh:nn";
    return fs;
}

// The message of the EConvertError that Call raises.
template <class F>
std::string ConvertErrorOf(F&& Call) {
    try {
        Call();
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "(no EConvertError)";
}

// 3 February 2001, 04:05:06.007, a Saturday.
inline const TDateTime kStamp = EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 7);

}  // namespace tabulon::test
