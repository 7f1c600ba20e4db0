// The picture language on any picture, value and separators: FormatFloat on
// doubles and on 64-bit integers, FormatCurr and FormatDateTime write text or
// raise EConvertError, and so do the conversions back from text.
#include <cstring>
#include <iterator>

#include "FuzzSupport.h"
#include "platform/SysUtils.h"

using namespace tabulon;

namespace {

// Separators as --format-setting gives them: one of a few, or any byte.
TFormatSettings SettingsFrom(fuzz::TFuzzInput& Input) {
    static const char* const keys[] = {"DecimalSeparator", "ThousandSeparator", "DateSeparator", "TimeSeparator",
                                       "CurrencyString",   "ShortDateFormat",   "LongTimeFormat"};
    TFormatSettings fs;
    for (int i = Input.Byte() % 3; i > 0; --i) {
        const char* key = keys[Input.Pick(std::size(keys))];
        try {
            fs.SetByName(key, Input.Text());
        } catch (const EConvertError&) {
        }
    }
    return fs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::TFuzzInput input(Data, Size);
    const std::uint8_t routine = input.Byte();
    const TFormatSettings fs = SettingsFrom(input);
    const std::uint64_t bits = input.Bits64();
    double value;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = input.Rest();
    try {
        switch (routine % 9) {
            case 0: FormatFloat(text, value, fs); break;
            case 1: FormatFloat(text, static_cast<std::int64_t>(bits), fs); break;
            case 2: FormatCurr(text, TCurrency{static_cast<std::int64_t>(bits)}, fs); break;
            case 3: FormatDateTime(text, value, fs); break;
            // Dates of the years 0001 to 9999 and times of day, where most pictures land.
            case 4:
                FormatDateTime(text, static_cast<double>(bits % 3652059) - 693593 + (bits >> 40) / 16777216.0, fs);
                break;
            case 5: StrToFloat(text, fs); break;
            case 6: StrToCurr(text, fs); break;
            case 7: StrToDateTime(text, fs); break;
            case 8: StrToTime(text, fs); break;
        }
    } catch (const EConvertError&) {
    }
    return 0;
}
