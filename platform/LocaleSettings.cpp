// The format settings of a locale, read through glibc.
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// ---------------------------------------------------------------------------
// Locales

bool IsCLocaleName(const std::string& Name) { return Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0; }

// The locale a category of the environment names: LC_ALL, then the category, then LANG.
std::string EnvironmentLocaleName(const char* Category) {
    // An empty variable counts as unset; with none set the C locale is used.
    for (const char* variable : {"LC_ALL", Category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

// Returns the text unchanged when it is empty, already UTF-8, or in a codeset iconv cannot open.
// The buffer is four times the input because each input character takes at least one byte and
// yields at most four UTF-8 bytes.
std::string ToUtf8(const char* Text, const char* Codeset) {
    if (!*Text || SameText(Codeset, "UTF-8") || SameText(Codeset, "utf8")) return Text;
    const iconv_t converter = iconv_open("UTF-8", Codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return Text;
    std::string input(Text);
    std::string result(input.size() * 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    // On a failure iconv stops at the offending byte; skipping it and calling again converts the
    // rest.
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        ++in;  // a byte the codeset does not define is left out
        --inLeft;
    }
    iconv_close(converter);
    // Cuts the buffer to the bytes actually written.
    result.resize(result.size() - outLeft);
    return result;
}

TLocaleInfo ReadLocaleInfo(locale_t Locale) {
    const char* codeset = nl_langinfo_l(CODESET, Locale);
    // Every text is read in the locale's own codeset and converted to UTF-8, so names of months
    // and days compare as UTF-8 elsewhere.
    const auto item = [&](nl_item Item) { return ToUtf8(nl_langinfo_l(Item, Locale), codeset); };
    TLocaleInfo info;
    info.DecimalPoint = item(RADIXCHAR);
    info.ThousandsSep = item(THOUSEP);
    info.CurrencySymbol = item(CRNCYSTR);
    info.DateFmt = item(D_FMT);
    info.TimeFmt = item(T_FMT);
    info.TimeFmtAmPm = item(T_FMT_AMPM);
    // glibc's full date-and-time format; ApplyTime takes the long date from its date part.
    info.DateTimeFmt = item(_DATE_FMT);
    info.AmStr = item(AM_STR);
    info.PmStr = item(PM_STR);
    // ABMON_1 and MON_1 are January; ABDAY_1 and DAY_1 are Sunday.
    for (int i = 0; i < 12; ++i) {
        info.AbMon[i] = item(ABMON_1 + i);
        info.Mon[i] = item(MON_1 + i);
    }
    for (int i = 0; i < 7; ++i) {
        info.AbDay[i] = item(ABDAY_1 + i);
        info.Day[i] = item(DAY_1 + i);
    }
    return info;
}

// A one-byte stand-in for a separator the locale writes with several bytes.
char SeparatorChar(const std::string& Text, char Fallback) {
    // A single ASCII byte is used as it stands.
    if (Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80) return Text[0];
    static const char* const kSpaces[] = {"\u00a0", "\u2007", "\u2008", "\u2009", "\u202f"};
    // Each multi-byte space in kSpaces maps to a plain space.
    for (const char* space : kSpaces)
        if (Text == space) return ' ';
    // These apostrophe-like characters map to '\''.
    if (Text == "\u2019" || Text == "\u02bc") return '\'';
    // Any other text, including an empty one, gives Fallback.
    return Fallback;
}

void ApplyNumeric(TFormatSettings& FS, const TLocaleInfo& Info) {
    FS.DecimalSeparator = SeparatorChar(Info.DecimalPoint, '.');
    // With no usable thousands separator the fallback is whichever of '.' and ',' the decimal
    // separator is not; a decimal ',' and an empty THOUSEP give '.'.
    FS.ThousandSeparator = SeparatorChar(Info.ThousandsSep, FS.DecimalSeparator == ',' ? '.' : ',');
    // A locale whose thousands separator equals its decimal separator gets the other of '.' and
    // ',' instead.
    if (FS.ThousandSeparator == FS.DecimalSeparator) FS.ThousandSeparator = FS.DecimalSeparator == ',' ? '.' : ',';
}

void ApplyMonetary(TFormatSettings& FS, const TLocaleInfo& Info) {
    std::string symbol = Info.CurrencySymbol;
    // CRNCYSTR starts with '-', '+' or '.' to say whether the symbol goes before, after or in
    // place of the radix; only the symbol itself is kept.
    if (!symbol.empty() && (symbol[0] == '-' || symbol[0] == '+' || symbol[0] == '.')) symbol.erase(0, 1);
    FS.CurrencyString = symbol;
}

// One piece of a strftime format: a conversion or literal text.
struct TStrftimeItem {
    explicit TStrftimeItem(char C = 0, bool N = false) : Conversion(C), NoPadding(N) {}
    char Conversion;  // 0 for literal text
    bool NoPadding;
    std::string Text;
};

// Splits a format into conversions and text; composite conversions (%T %R %r %D %F)
// are replaced by their parts, %r by AmPmFormat.
void SplitStrftime(std::string_view Format, std::string_view AmPmFormat, int Depth, std::vector<TStrftimeItem>& Items) {
    // Runs of text are merged into one item, so "%d. %m" gives d, ". ", m.
    const auto literal = [&Items](std::string_view Text) {
        if (Items.empty() || Items.back().Conversion) Items.emplace_back();
        Items.back().Text.append(Text);
    };
    for (std::size_t i = 0; i < Format.size(); ++i) {
        // A '%' at the very end of the format is taken as text.
        if (Format[i] != '%' || i + 1 == Format.size()) {
            literal(Format.substr(i, 1));
            continue;
        }
        std::size_t j = i + 1;
        // Flags, a width and an E or O modifier are skipped, and of the flags only '-' is kept:
        // "%-d" gives 'd' with NoPadding, "%Ey" gives 'y'.
        bool noPadding = false;
        while (j < Format.size() && Format[j] && std::strchr("_-0^#", Format[j])) noPadding |= Format[j++] == '-';
        while (j < Format.size() && IsDigit(Format[j])) ++j;
        if (j < Format.size() && (Format[j] == 'E' || Format[j] == 'O')) ++j;
        // A conversion cut off at the end of the format drops what is left of it.
        if (j == Format.size()) break;
        const char conversion = Format[j];
        i = j;
        if (!conversion) continue;
        const char* composite = nullptr;
        switch (conversion) {
            case '%': literal("%"); continue;
            case 'n':
            // %n and %t become a single space.
            case 't': literal(" "); continue;
            case 'T': composite = "%H:%M:%S"; break;
            case 'R': composite = "%H:%M"; break;
            case 'D': composite = "%m/%d/%y"; break;
            case 'F': composite = "%Y-%m-%d"; break;
            // %r expands to the locale's AM/PM time format, or to the fixed 12-hour form when that
            // format is empty or is itself being expanded, so a format holding %r cannot recurse
            // without end.
            case 'r': composite = AmPmFormat.empty() || Depth > 0 ? "%I:%M:%S %p" : nullptr; break;
        }
        if (conversion == 'r' && !composite)
            SplitStrftime(AmPmFormat, AmPmFormat, Depth + 1, Items);
        else if (composite)
            SplitStrftime(composite, AmPmFormat, Depth + 1, Items);
        else
            Items.emplace_back(conversion, noPadding);
    }
}

// The conversions that mark time, used by LongDateOf to cut the time out of a date-and-time
// format.
bool IsTimeConversion(char C) { return C && std::strchr("HIklMSpPZzs", C) != nullptr; }

// The first punctuation character of the literal text, or Fallback.
char FirstSeparator(const std::vector<TStrftimeItem>& Items, char Fallback) {
    // "%d.%m.%Y" gives '.'; bytes from 0x80 up, letters and digits are passed over, and with no
    // punctuation left Fallback is used.
    for (const TStrftimeItem& item : Items)
        if (!item.Conversion)
            for (const char c : item.Text)
                if (c > ' ' && c < 0x7f && !IsAsciiLetter(c) && !IsDigit(c)) return c;
    return Fallback;
}

// Date separators become '/', time separators ':'. Letters and literal '/', ':' and '\'' go into
// double quotes to keep them apart from the codes this function writes, and a double quote goes
// inside single quotes. Conversions map to d, M, y, h, n, s and AMPM codes, so "%d.%m.%Y" with
// DateSeparator '.' gives "dd/MM/yyyy".
std::string PictureOf(const std::vector<TStrftimeItem>& Items, char DateSeparator, char TimeSeparator) {
    std::string picture;
    for (const TStrftimeItem& item : Items) {
        if (!item.Conversion) {
            std::string quoted;
            const auto flush = [&] {
                if (!quoted.empty()) picture += '"' + quoted + '"';
                quoted.clear();
            };
            for (const char c : item.Text) {
                if (DateSeparator && c == DateSeparator) {
                    flush();
                    picture += '/';
                } else if (TimeSeparator && c == TimeSeparator) {
                    flush();
                    picture += ':';
                } else if (c == '"') {
                    flush();
                    picture += "'\"'";
                } else if (IsAsciiLetter(c) || c == '/' || c == ':' || c == '\'') {
                    quoted += c;
                } else {
                    flush();
                    picture += c;
                }
            }
            flush();
            continue;
        }
        // %e, %k and %l pad with blanks rather than zeros, so they map to the unpadded codes.
        const bool pad = !item.NoPadding;
        switch (item.Conversion) {
            case 'd': picture += pad ? "dd" : "d"; break;
            case 'e': picture += "d"; break;
            case 'm': picture += pad ? "MM" : "M"; break;
            case 'y': picture += "yy"; break;
            case 'Y':
            case 'G': picture += "yyyy"; break;
            case 'b':
            case 'h': picture += "MMM"; break;
            case 'B': picture += "MMMM"; break;
            case 'a': picture += "ddd"; break;
            case 'A': picture += "dddd"; break;
            case 'H':
            case 'I': picture += pad ? "hh" : "h"; break;
            case 'k':
            case 'l': picture += "h"; break;
            case 'M': picture += pad ? "nn" : "n"; break;
            case 'S': picture += pad ? "ss" : "s"; break;
            case 'p':
            case 'P': picture += "AMPM"; break;
        }
    }
    // Blanks that stood next to a dropped conversion at either end.
    const std::size_t first = picture.find_first_not_of(" \t");
    // A format whose conversions all mapped to nothing gives an empty picture.
    if (first == std::string::npos) return std::string();
    return picture.substr(first, picture.find_last_not_of(" \t") - first + 1);
}

// The time without its seconds: "%H:%M:%S" gives "%H:%M", "%H時%M分%S秒" gives "%H時%M分".
std::vector<TStrftimeItem> WithoutSeconds(std::vector<TStrftimeItem> Items) {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // Only the first %S is removed. A one-byte ASCII text item before it goes with it, so
        // "%M:%S %p" keeps M, " ", p; otherwise the text right after it goes.
        if (Items[i].Conversion != 'S') continue;
        const bool separatorBefore = i > 0 && !Items[i - 1].Conversion && Items[i - 1].Text.size() == 1 &&
                                     static_cast<unsigned char>(Items[i - 1].Text[0]) < 0x80;
        if (separatorBefore) {
            Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i) - 1,
                        Items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            const bool textAfter = i + 1 < Items.size() && !Items[i + 1].Conversion;
            Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i),
                        Items.begin() + static_cast<std::ptrdiff_t>(i) + (textAfter ? 2 : 1));
        }
        break;
    }
    return Items;
}

// The date part of a date-and-time format with full day and month names: each run of
// time conversions and the text between them goes, keeping one separator.
std::vector<TStrftimeItem> LongDateOf(const std::vector<TStrftimeItem>& Items) {
    // "%a %d %b %Y %T %Z" gives "%A %d %B %Y": the time run from %H to the end is dropped, the
    // blank before it trimmed, and the short names made long.
    std::vector<TStrftimeItem> result;
    std::size_t i = 0;
    while (i < Items.size()) {
        if (!Items[i].Conversion || !IsTimeConversion(Items[i].Conversion)) {
            result.push_back(Items[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < Items.size() && (!Items[end].Conversion || IsTimeConversion(Items[end].Conversion))) ++end;
        // When date conversions follow the time run and the result ends in a conversion, the run's
        // last text is kept to separate them.
        if (end < Items.size() && !result.empty() && result.back().Conversion && !Items[end - 1].Conversion)
            result.push_back(Items[end - 1]);
        i = end;
    }
    // Trims blanks and commas left at the end, dropping text items that become empty.
    while (!result.empty() && !result.back().Conversion) {
        std::string& text = result.back().Text;
        while (!text.empty() && (IsBlank(text.back()) || text.back() == ',')) text.pop_back();
        if (!text.empty()) break;
        result.pop_back();
    }
    for (TStrftimeItem& item : result) {
        if (item.Conversion == 'a') item.Conversion = 'A';
        if (item.Conversion == 'b' || item.Conversion == 'h') item.Conversion = 'B';
    }
    return result;
}

// The separators are found before the pictures are built because PictureOf turns them into '/' and
// ':'. The long date maps neither separator, so its text stays as the locale writes it.
void ApplyTime(TFormatSettings& FS, const TLocaleInfo& Info) {
    std::vector<TStrftimeItem> date;
    std::vector<TStrftimeItem> time;
    std::vector<TStrftimeItem> dateTime;
    SplitStrftime(Info.DateFmt, Info.TimeFmtAmPm, 0, date);
    SplitStrftime(Info.TimeFmt, Info.TimeFmtAmPm, 0, time);
    SplitStrftime(Info.DateTimeFmt, Info.TimeFmtAmPm, 0, dateTime);
    FS.DateSeparator = FirstSeparator(date, '/');
    FS.TimeSeparator = FirstSeparator(time, ':');
    FS.ShortDateFormat = PictureOf(date, FS.DateSeparator, '\0');
    FS.LongTimeFormat = PictureOf(time, '\0', FS.TimeSeparator);
    FS.ShortTimeFormat = PictureOf(WithoutSeconds(time), '\0', FS.TimeSeparator);
    std::vector<TStrftimeItem> longDate = LongDateOf(dateTime);
    const bool hasDate =
        std::any_of(longDate.begin(), longDate.end(), [](const TStrftimeItem& I) { return I.Conversion; });
    // When the date-and-time format holds no date conversion, the long date comes from the short
    // date format with full names instead.
    FS.LongDateFormat = PictureOf(hasDate ? longDate : LongDateOf(date), '\0', '\0');
    FS.TimeAMString = Info.AmStr;
    FS.TimePMString = Info.PmStr;
    for (int i = 0; i < 12; ++i) {
        FS.ShortMonthNames[i] = Info.AbMon[i];
        FS.LongMonthNames[i] = Info.Mon[i];
    }
    for (int i = 0; i < 7; ++i) {
        FS.ShortDayNames[i] = Info.AbDay[i];
        FS.LongDayNames[i] = Info.Day[i];
    }
}

}  // namespace

// The member defaults of TFormatSettings, with no locale read.
TFormatSettings TFormatSettings::Posix() { return TFormatSettings{}; }

TFormatSettings TFormatSettings::FromLocaleInfo(const TLocaleInfo& Info) {
    TFormatSettings fs;
    ApplyNumeric(fs, Info);
    ApplyMonetary(fs, Info);
    ApplyTime(fs, Info);
    return fs;
}

TFormatSettings TFormatSettings::FromLocale(const std::string& LocaleName) {
    // An empty name means the locale the environment names, category by category.
    if (LocaleName.empty()) return FromEnvironment();
    if (IsCLocaleName(LocaleName)) return Posix();
    const locale_t locale = newlocale(LC_ALL_MASK, LocaleName.c_str(), static_cast<locale_t>(nullptr));
    // A name newlocale cannot load raises, unlike in FromEnvironment, which keeps the defaults.
    if (!locale) throw EConvertError(Format("'%s' is not an installed locale", LocaleName.c_str()));
    const TLocaleInfo info = ReadLocaleInfo(locale);
    // info holds its own copies of the texts, so the locale can be freed before they are used.
    freelocale(locale);
    return FromLocaleInfo(info);
}

// Each category takes its locale from its own variables, so LC_NUMERIC and LC_TIME may name
// different locales. A category naming the C locale, or one newlocale cannot load, keeps the
// defaults.
TFormatSettings TFormatSettings::FromEnvironment() {
    struct TCategory {
        const char* Variable;
        int Mask;
        void (*Apply)(TFormatSettings&, const TLocaleInfo&);
    };
    static constexpr TCategory kCategories[] = {{"LC_NUMERIC", LC_NUMERIC_MASK, ApplyNumeric},
                                                {"LC_MONETARY", LC_MONETARY_MASK, ApplyMonetary},
                                                {"LC_TIME", LC_TIME_MASK, ApplyTime}};
    TFormatSettings fs;
    for (const TCategory& category : kCategories) {
        const std::string name = EnvironmentLocaleName(category.Variable);
        if (IsCLocaleName(name)) continue;
        // The character set of the same locale, to read its texts as UTF-8.
        const locale_t locale = newlocale(category.Mask | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        if (!locale) continue;
        category.Apply(fs, ReadLocaleInfo(locale));
        freelocale(locale);
    }
    return fs;
}

// Key matches a field name regardless of letter case. Text fields take any value. Character fields
// need exactly one character from ' ' to '~', so "-" sets DateSeparator and "--" raises;
// ThousandSeparator also takes "".
void TFormatSettings::SetByName(const std::string& Key, const std::string& Value) {
    struct TField {
        const char* Name;
        char TFormatSettings::*Char;
        std::string TFormatSettings::*Text;
    };
    static const TField kFields[] = {
        {"DecimalSeparator", &TFormatSettings::DecimalSeparator, nullptr},
        {"ThousandSeparator", &TFormatSettings::ThousandSeparator, nullptr},
        {"CurrencyString", nullptr, &TFormatSettings::CurrencyString},
        {"ShortDateFormat", nullptr, &TFormatSettings::ShortDateFormat},
        {"LongDateFormat", nullptr, &TFormatSettings::LongDateFormat},
        {"ShortTimeFormat", nullptr, &TFormatSettings::ShortTimeFormat},
        {"LongTimeFormat", nullptr, &TFormatSettings::LongTimeFormat},
        {"DateSeparator", &TFormatSettings::DateSeparator, nullptr},
        {"TimeSeparator", &TFormatSettings::TimeSeparator, nullptr},
    };
    for (const TField& field : kFields) {
        if (!SameText(Key, field.Name)) continue;
        if (field.Text) {
            this->*field.Text = Value;
            return;
        }
        // No thousands separator: numbers are not grouped.
        if (Value.empty() && field.Char == &TFormatSettings::ThousandSeparator) {
            ThousandSeparator = '\0';
            return;
        }
        if (Value.size() != 1 || static_cast<unsigned char>(Value[0]) < ' ' ||
            static_cast<unsigned char>(Value[0]) >= 0x7f)
            throw EConvertError(
                Format("'%s' is not a valid %s: one ASCII character expected", Value.c_str(), field.Name));
        this->*field.Char = Value[0];
        return;
    }
    // A key matching no field raises.
    throw EConvertError(Format("'%s' is not a format setting", Key.c_str()));
}

TFormatSettings& FormatSettings() {
    // Built from the environment on the first call only; callers share and may change this one
    // object.
    static TFormatSettings settings = TFormatSettings::FromEnvironment();
    return settings;
}

std::string StrftimeToPicture(const std::string& Format, char DateSeparator, char TimeSeparator) {
    std::vector<TStrftimeItem> items;
    // No AM/PM format is passed, so %r expands to the fixed 12-hour form.
    SplitStrftime(Format, {}, 0, items);
    return PictureOf(items, DateSeparator, TimeSeparator);
}

}  // namespace tabulon
