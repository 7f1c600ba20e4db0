#include "exporters/documents/XLSXNumberFormat.h"

#include <gtest/gtest.h>

#include <optional>

namespace tabulon {
namespace {

struct TCase {
    const char* Picture;
    std::optional<std::string> Code;  // nothing: no format code shows the same text
};

void PrintTo(const TCase& C, std::ostream* Out) { *Out << '"' << C.Picture << '"'; }

class NumberPictures : public testing::TestWithParam<TCase> {};

TEST_P(NumberPictures, BecomeTheCodeThatShowsTheSameText) {
    EXPECT_EQ(ExcelNumberFormat(GetParam().Picture), GetParam().Code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPictures,
    testing::Values(
        // The defaults: grouping wherever the commas stand, required digits kept.
        TCase{"#,###,##0", "#,##0"}, TCase{"#,###,##0.00", "#,##0.00"}, TCase{"#,###,###0.00", "#,##0.00"},
        TCase{",0", "#,##0"}, TCase{"0,000,000", "0000,000"}, TCase{"00.00$", "00.00$"}, TCase{"0", "0"},
        TCase{"#", "#"}, TCase{"", "General"},
        // Decimals: a worksheet writes the point even for a whole number, the picture only with a decimal.
        TCase{"0.0#", "0.0#"}, TCase{"0.#0", "0.00"}, TCase{"0.", "0"}, TCase{"#.##", std::nullopt},
        TCase{"0.##", std::nullopt}, TCase{".00", ".00"},
        // Literals are quoted, so that %, letters and the like stay text.
        TCase{"0%", "0\"%\""}, TCase{"'Total: '0", "\"Total\": 0"}, TCase{"#,##0 'kg'", "#,##0 \"kg\""},
        TCase{"0\"x\"", "0\"x\""}, TCase{"0 'say \"hi\"'", "0 \"say\" \\\"\"hi\"\\\""}, TCase{"000-0000", "000-0000"},
        // Sections; an empty or missing one falls back to the first, with the sign.
        TCase{"#,##0;(#,##0)", "#,##0;(#,##0)"}, TCase{"0.00;", "0.00;-0.00"}, TCase{"0;;'zero'", "0;-0;\"zero\""},
        TCase{"0;'neg';", "0;\"neg\";0"}, TCase{";0", std::nullopt},
        // Exponents: upper case only, no engineering shapes.
        TCase{"0.00E+00", "0.00E+00"}, TCase{"0.0E-0", "0.0E-0"}, TCase{"0E+", "0E+0"}, TCase{"0.00e+00", std::nullopt},
        TCase{"##0.0E+0", std::nullopt}, TCase{"00.0E+0", "00.0E+0"}, TCase{"0.##############E+0", std::nullopt}));

class DatePictures : public testing::TestWithParam<TCase> {};

TEST_P(DatePictures, BecomeTheCodeThatShowsTheSameText) {
    EXPECT_EQ(ExcelDateTimeFormat(GetParam().Picture, TFormatSettings::Posix()), GetParam().Code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatePictures,
    testing::Values(
        // The C/POSIX defaults.
        TCase{"M/d/yyyy", "m/d/yyyy"}, TCase{"h:mm AMPM", "h:mm AM/PM"},
        TCase{"M/d/yyyy h:mm AMPM", "m/d/yyyy h:mm AM/PM"}, TCase{"yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd hh:mm:ss"},
        TCase{"dd.mm.yy", "dd\".\"mm\".\"yy"}, TCase{"ddd d mmm yyyy", "ddd d mmm yyyy"},
        TCase{"dddd, mmmm d", "dddd\",\" mmmm d"}, TCase{"'Day' d", "\"Day\" d"},
        // The short and long formats of the settings.
        TCase{"ddddd", "m/d/yyyy"}, TCase{"dddddd", "dddd\",\" mmmm d\",\" yyyy"}, TCase{"t", "h:mm AM/PM"},
        TCase{"tt", "h:mm:ss AM/PM"}, TCase{"ddddd tt", "m/d/yyyy h:mm:ss AM/PM"},
        // Milliseconds only in full after seconds and a point.
        TCase{"hh:nn:ss.zzz", "hh:mm:ss.000"}, TCase{"hh:nn:ss.z", std::nullopt}, TCase{"zzz", std::nullopt},
        // A worksheet reads m as minutes right after an hour or before a second, as months elsewhere.
        TCase{"nn", std::nullopt}, TCase{"mm:ss", std::nullopt}, TCase{"hh:mm", "hh:mm"}, TCase{"nn:ss", "mm:ss"},
        TCase{"h 'h' mm", "h \"h\" mm"},
        // AM/PM only as a worksheet writes it; c leaves out a midnight time.
        TCase{"h:nn am/pm", std::nullopt}, TCase{"h:nn A/P", "h:mm A/P"}, TCase{"c", std::nullopt},
        TCase{"", std::nullopt},
        // A 12-hour h before the specifier of another h: the clocks differ.
        TCase{"h hh AM/PM", std::nullopt}));

TEST(DatePictures, TakeSeparatorsAndFormatsFromTheSettings) {
    TFormatSettings german = TFormatSettings::Posix();
    german.DateSeparator = '.';
    german.ShortDateFormat = "dd/MM/yyyy";
    german.TimeAMString = "vorm.";
    EXPECT_EQ(ExcelDateTimeFormat("ddddd", german), "dd\".\"mm\".\"yyyy");
    EXPECT_EQ(ExcelDateTimeFormat("h:nn ampm", german), std::nullopt) << "a worksheet has no AM text of its own";
}

}  // namespace
}  // namespace tabulon
