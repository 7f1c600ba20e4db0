/*
 * Tests how locale data becomes format settings: StrftimeToPicture turns strftime patterns into
 * date and time pictures, TFormatSettings::FromLocaleInfo maps a hand-filled TLocaleInfo to
 * separators, currency, pictures and names, and FromLocale and FromEnvironment read named locales
 * or the LC_* variables. Tests that need a real locale first probe for one with newlocale and skip
 * when none is installed. EnvironmentTest records each variable's old value the first time Set
 * touches it and restores them all in TearDown, so environment changes stay within one test. The
 * SetByName tests cover key matching and the one-character rule for separators.
 */
#include "platform/SysUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <tuple>

#include "platform/SysUtilsTestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;
using namespace test;

// Round-trips each pattern: strftime on a tm built from the same TDateTime is the reference, and
// the converted picture must give the same text from FormatDateTime under kPosix for all three
// stamps.
TEST(StrftimeToPicture, WritesWhatStrftimeWrites) {
    // Covers the composite conversions (%r, %T, %R, %D, %F), day and month names, the '-'
    // no-padding flag, literal words, quotes, a separator that is not the field's own, and an
    // escaped %%.
    const char* const formats[] = {"%d.%m.%Y",
                                   "%m/%d/%y",
                                   "%Y-%m-%d",
                                   "%H:%M:%S",
                                   "%I:%M %p",
                                   "%r",
                                   "%T",
                                   "%R",
                                   "%D",
                                   "%F",
                                   "%a %A %b %B %h",
                                   "%-d.%-m. %-H:%-M:%-S",
                                   "%d de %B de %Y",
                                   "%H h %M",
                                   "it's \"%Y\"",
                                   "%Y/%m:%d",
                                   "100%%"};
    const TDateTime values[] = {kStamp, EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0),
                                EncodeDate(2024, 7, 9) + EncodeTime(12, 0, 1, 0)};
    for (const TDateTime value : values) {
        int year, month, day, hour, min, sec, msec;
        DecodeDate(value, year, month, day);
        DecodeTime(value, hour, min, sec, msec);
        // Zero-initialised, so fields not set below (yday, isdst) are zero rather than garbage.
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = min;
        t.tm_sec = sec;
        // tm_wday counts Sunday as 0, so the subtraction relies on DayOfWeek giving 1 for Sunday;
        // otherwise every %a and %A case would be off by one day.
        t.tm_wday = DayOfWeek(value) - 1;
        for (const char* format : formats) {
            char expected[128];
            // strftime uses the process's LC_TIME, which stays the C locale unless the program
            // calls setlocale, so its names match the kPosix ones.
            std::strftime(expected, sizeof expected, format, &t);
            // With '\0' for both separators no character is turned into a separator placeholder,
            // so the picture must reproduce strftime's text byte for byte.
            const std::string picture = StrftimeToPicture(format, '\0', '\0');
            EXPECT_EQ(FormatDateTime(picture, value, kPosix), expected) << format << " -> " << picture;
        }
    }
}

// The given date separator becomes the '/' placeholder and the given time separator the ':' one,
// e.g. '.' in %d.%m.%Y gives dd/MM/yyyy. The E and O modifiers are dropped while their conversion
// is kept, %j, %Z and %z vanish, and a trailing lone % stays literal.
TEST(StrftimeToPicture, MapsSeparatorsAndDropsWhatPicturesCannotSay) {
    EXPECT_EQ(StrftimeToPicture("%d.%m.%Y", '.', ':'), "dd/MM/yyyy");
    EXPECT_EQ(StrftimeToPicture("%Y-%m-%d"), "yyyy-MM-dd");
    EXPECT_EQ(StrftimeToPicture("%H.%M.%S", '/', '.'), "hh:nn:ss");
    EXPECT_EQ(StrftimeToPicture("%Y\xE5\xB9\xB4%m\xE6\x9C\x88"), "yyyy\xE5\xB9\xB4MM\xE6\x9C\x88");
    EXPECT_EQ(StrftimeToPicture("%Ey %Od %j%Z%z"), "yy dd");
    EXPECT_EQ(StrftimeToPicture("%Y%"), "yyyy%");
}

// Builds locale data by hand so FromLocaleInfo can be tested on machines without that locale
// installed.
TLocaleInfo GermanInfo() {
    TLocaleInfo info;
    info.DecimalPoint = ",";
    info.ThousandsSep = ".";
    // The first character before the symbol is dropped by FromLocaleInfo; the test below expects
    // only the bytes after it, as the "-$" case does for "$".
    info.CurrencySymbol = "+\xE2\x82\xAC";
    info.DateFmt = "%d.%m.%Y";
    info.TimeFmt = "%T";
    // Source of LongDateFormat: its date conversions are kept and its time and zone parts dropped,
    // with %a widened to dddd and %b to MMMM, giving "dddd d. MMMM yyyy".
    info.DateTimeFmt = "%a %-d. %b %H:%M:%S %Z %Y";
    const char* const abMon[] = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                                 "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    const char* const mon[] = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    const char* const abDay[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    const char* const day[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    // Both name tables start at index 0, January and Sunday, as tm does.
    for (int i = 0; i < 12; ++i) info.AbMon[i] = abMon[i], info.Mon[i] = mon[i];
    for (int i = 0; i < 7; ++i) info.AbDay[i] = abDay[i], info.Day[i] = day[i];
    return info;
}

TEST(FormatSettingsFromLocale, TranslatesGermanLocaleData) {
    const TFormatSettings fs = TFormatSettings::FromLocaleInfo(GermanInfo());
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.TimeSeparator, ':');
    // The picture keeps the '/' placeholder while DateSeparator holds '.', which is why "c" below
    // writes dots.
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fs.LongDateFormat, "dddd d. MMMM yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    // Derived from TimeFmt by dropping the seconds: %T gives hh:nn:ss, then hh:nn.
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(FormatDateTime("c", kStamp, fs), "03.02.2001 04:05:06");
    EXPECT_EQ(FormatDateTime("dddddd", EncodeDate(2024, 3, 4), fs), "Montag 4. M\xC3\xA4rz 2024");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, fs), "1.234,50");
}

// When TimeFmtAmPm is given, %p becomes AMPM in both time pictures, and %e and %r in DateTimeFmt
// become d and nothing.
TEST(FormatSettingsFromLocale, TranslatesTwelveHourAndNonLatinLocaleData) {
    TLocaleInfo us;
    us.DecimalPoint = ".";
    us.ThousandsSep = ",";
    us.CurrencySymbol = "-$";
    us.DateFmt = "%m/%d/%Y";
    us.TimeFmt = "%r";
    us.TimeFmtAmPm = "%I:%M:%S %p";
    us.DateTimeFmt = "%a %b %e %r %Z %Y";
    us.AmStr = "AM";
    us.PmStr = "PM";
    TFormatSettings fs = TFormatSettings::FromLocaleInfo(us);
    EXPECT_EQ(fs.ShortDateFormat, "MM/dd/yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss AMPM");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn AMPM");
    EXPECT_EQ(fs.LongDateFormat, "dddd MMMM d yyyy");
    EXPECT_EQ(fs.CurrencyString, "$");
    // 16:05 through the short time picture gives 04:05 PM: twelve-hour hours keep the hh zero
    // padding.
    EXPECT_EQ(FormatDateTime("t", EncodeTime(16, 5, 0, 0), fs), "04:05 PM");

    // Fields here are parted by multi-byte literals, not by an ASCII separator, so DateSeparator
    // keeps the '/' default and the literals pass through unchanged.
    TLocaleInfo ja;
    ja.DecimalPoint = ".";
    ja.ThousandsSep = ",";
    ja.DateFmt = "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5";
    ja.TimeFmt = "%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92";
    ja.DateTimeFmt = "%Y\xE5\xB9\xB4 %b %e\xE6\x97\xA5 %A %H:%M:%S %Z";
    fs = TFormatSettings::FromLocaleInfo(ja);
    EXPECT_EQ(fs.DateSeparator, '/');
    EXPECT_EQ(fs.ShortDateFormat,
              "yyyy\xE5\xB9\xB4MM\xE6\x9C\x88"
              "dd\xE6\x97\xA5");
    // Dropping the seconds also drops the literal that follows them.
    EXPECT_EQ(fs.ShortTimeFormat, "hh\xE6\x99\x82nn\xE5\x88\x86");
    EXPECT_EQ(fs.LongDateFormat, "yyyy\xE5\xB9\xB4 MMMM d\xE6\x97\xA5 dddd");

    // With '-' between the fields the date separator becomes '-', while the periods and commas of
    // the long format stay literal and %-e becomes d.
    TLocaleInfo hu;
    hu.DecimalPoint = ",";
    hu.ThousandsSep = ".";
    hu.DateFmt = "%Y-%m-%d";
    hu.TimeFmt = "%H:%M:%S";
    hu.DateTimeFmt = "%Y. %b. %-e., %A, %H:%M:%S %Z";
    fs = TFormatSettings::FromLocaleInfo(hu);
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.ShortDateFormat, "yyyy/MM/dd");
    EXPECT_EQ(fs.LongDateFormat, "yyyy. MMMM. d., dddd");
}

// Separators of several bytes are replaced by one ASCII character, and an empty thousands
// separator, or one equal to the decimal point, becomes whichever of '.' and ',' the decimal point
// is not.
TEST(FormatSettingsFromLocale, ReplacesSeparatorsOfSeveralBytes) {
    const std::tuple<const char*, const char*, char, char> cases[] = {
        {",", "\xE2\x80\xAF", ',', ' '},     // narrow no-break space (fr_FR)
        {".", "\xE2\x80\x99", '.', '\''},    // right single quotation mark (de_CH)
        {"\xD9\xAB", "\xD9\xAC", '.', ','},  // Arabic separators
        {",", "", ',', '.'},
        {".", "", '.', ','},
        {",", ",", ',', '.'},
    };
    for (const auto& [decimal, thousands, expectedDecimal, expectedThousands] : cases) {
        TLocaleInfo info;
        info.DecimalPoint = decimal;
        info.ThousandsSep = thousands;
        const TFormatSettings fs = TFormatSettings::FromLocaleInfo(info);
        EXPECT_EQ(fs.DecimalSeparator, expectedDecimal) << decimal;
        EXPECT_EQ(fs.ThousandSeparator, expectedThousands) << thousands;
    }
}

// The POSIX profile equals default-constructed settings, and every C locale spelling maps to it
// whether or not that name is installed.
TEST(FormatSettingsFromLocale, GivesThePosixProfileForTheCLocale) {
    const TFormatSettings posix = TFormatSettings::Posix();
    EXPECT_EQ(posix, TFormatSettings{});
    EXPECT_EQ(posix.ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(posix.LongTimeFormat, "h:mm:ss AMPM");
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"})
        EXPECT_EQ(TFormatSettings::FromLocale(name), posix) << name;
    // A name the system cannot load raises a conversion error that quotes the name.
    EXPECT_EQ(ConvertErrorOf([] { TFormatSettings::FromLocale("xx_YY.UTF-8"); }),
              "'xx_YY.UTF-8' is not an installed locale");
}

// Returns the first name newlocale accepts, freeing the handle at once since only its existence
// matters; newlocale gives null for a name it cannot load, and nullopt comes back when none load.
std::optional<std::string> InstalledLocale(std::initializer_list<const char*> Names) {
    for (const char* name : Names) {
        if (locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {
            freelocale(locale);
            return name;
        }
    }
    return std::nullopt;
}

// Reads real installed locale data, so the values depend on the system's de_DE files; month names
// are indexed from 0, so [2] is the third month.
TEST(FormatSettingsFromLocale, ReadsAnInstalledGermanLocale) {
    const auto name = InstalledLocale({"de_DE.UTF-8", "de_DE.utf8", "de_DE"});
    if (!name) GTEST_SKIP() << "no de_DE locale on this machine";
    const TFormatSettings fs = TFormatSettings::FromLocale(*name);
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "\xE2\x82\xAC");
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.LongMonthNames[2], "M\xC3\xA4rz");
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
    // Saves the old value only on the first Set of a name, so several Sets in one test still
    // restore what was there before the test; a null Value unsets the variable.
    void Set(const char* Name, const char* Value) {
        if (!FSaved.count(Name)) {
            const char* old = std::getenv(Name);
            FSaved[Name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    // Restores every touched variable, unsetting the ones that were absent before.
    void TearDown() override {
        for (const auto& [name, value] : FSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    // Old value per variable name; nullopt means the variable was unset.
    std::map<std::string, std::optional<std::string>> FSaved;
};

// LC_ALL is unset so each category follows its own variable: C.UTF-8 and POSIX give the POSIX
// profile, and a locale that cannot be loaded falls back to it instead of throwing as FromLocale
// with that name does. The empty name follows the same variables.
TEST_F(EnvironmentTest, KeepsThePosixProfileForCAndForMissingLocales) {
    Set("LC_ALL", nullptr);
    Set("LC_NUMERIC", "C.UTF-8");
    Set("LC_MONETARY", "POSIX");
    Set("LC_TIME", "xx_YY.UTF-8");
    Set("LANG", "xx_YY.UTF-8");
    EXPECT_EQ(TFormatSettings::FromEnvironment(), TFormatSettings::Posix());
    EXPECT_EQ(TFormatSettings::FromLocale(""), TFormatSettings::Posix());
}

// LANG=C is the base; only LC_NUMERIC names the German locale, so currency and dates fall back to
// LANG and stay POSIX, until LC_ALL overrides every category.
TEST_F(EnvironmentTest, ReadsEachCategoryFromItsOwnLocale) {
    const auto name = InstalledLocale({"de_DE.UTF-8", "de_DE.utf8", "de_DE"});
    if (!name) GTEST_SKIP() << "no de_DE locale on this machine";
    Set("LC_ALL", nullptr);
    Set("LANG", "C");
    Set("LC_NUMERIC", name->c_str());
    Set("LC_MONETARY", nullptr);
    Set("LC_TIME", nullptr);
    TFormatSettings fs = TFormatSettings::FromEnvironment();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.CurrencyString, "$");
    EXPECT_EQ(fs.ShortDateFormat, "M/d/yyyy");
    Set("LC_ALL", name->c_str());
    fs = TFormatSettings::FromEnvironment();
    EXPECT_EQ(fs.ShortDateFormat, "dd/MM/yyyy");
}

// Keys match in any letter case, and picture values are stored as given without checks.
TEST(FormatSettingsSetByName, SetsEachNamedField) {
    TFormatSettings fs;
    const std::pair<const char*, const char*> settings[] = {
        {"DecimalSeparator", ","},       {"thousandseparator", "."},   {"CurrencyString", "EUR"},
        {"ShortDateFormat", "dd-mm-yy"}, {"LongDateFormat", "d mmmm"}, {"ShortTimeFormat", "hh:nn"},
        {"LongTimeFormat", "hh:nn:ss"},  {"DATESEPARATOR", "-"},       {"TimeSeparator", "."},
    };
    for (const auto& [key, value] : settings) fs.SetByName(key, value);
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.CurrencyString, "EUR");
    EXPECT_EQ(fs.ShortDateFormat, "dd-mm-yy");
    EXPECT_EQ(fs.LongDateFormat, "d mmmm");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.TimeSeparator, '.');
}

// An empty thousands separator turns grouping off, in the general pictures
// and in the default ones written without them.
TEST(FormatSettingsSetByName, EmptyThousandSeparatorTurnsGroupingOff) {
    TFormatSettings fs;
    fs.SetByName("ThousandSeparator", "");
    // The empty value is stored as '\0', which the number pictures read as no grouping.
    EXPECT_EQ(fs.ThousandSeparator, '\0');
    EXPECT_EQ(FormatFloat("#,###,##0.00", 1234567.5, fs), "1234567.50");
    EXPECT_EQ(FormatFloat("#,##0", -1234567.0, fs), "-1234567");
    // TCurrency holds units of 1/10000, so 12345670000 is 1234567.0000.
    EXPECT_EQ(FormatCurr("#,##0.00", TCurrency{12345670000}, fs), "1234567.00");
    // Unlike the thousands separator, the decimal separator may not be empty.
    EXPECT_THROW(fs.SetByName("DecimalSeparator", ""), EConvertError);
}

// The error names the unknown key, or the rejected value and the setting; multi-byte and control
// characters fail like the empty string.
TEST(FormatSettingsSetByName, RejectsUnknownKeysAndSeparatorsThatAreNotOneCharacter) {
    TFormatSettings fs;
    EXPECT_EQ(ConvertErrorOf([&] { fs.SetByName("Decimal", ","); }), "'Decimal' is not a format setting");
    EXPECT_EQ(ConvertErrorOf([&] { fs.SetByName("DecimalSeparator", ",,"); }),
              "',,' is not a valid DecimalSeparator: one ASCII character expected");
    for (const char* bad : {"", "\xC2\xB7", "\t"})
        EXPECT_THAT(ConvertErrorOf([&] { fs.SetByName("DateSeparator", bad); }), HasSubstr("one ASCII character"));
    // Every failed SetByName leaves the settings untouched, still equal to the POSIX profile.
    EXPECT_EQ(fs, TFormatSettings::Posix());
}

}  // namespace
}  // namespace tabulon
