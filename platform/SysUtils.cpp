#include "platform/SysUtils.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabulon {

std::string Format(const char* Fmt, ...) {
    va_list args;
    va_start(args, Fmt);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, Fmt, args);
    va_end(args);
    std::string result;
    if (length >= 0 && length < static_cast<int>(sizeof small)) {
        result.assign(small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        result.resize(static_cast<std::size_t>(length));
        std::vsnprintf(result.data(), result.size() + 1, Fmt, again);
    }
    va_end(again);
    if (length < 0) throw EConvertError(std::string("Format '") + Fmt + "' cannot be applied to its arguments");
    return result;
}

namespace {

// ---------------------------------------------------------------------------
// Small text helpers

bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

bool SameText(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (AsciiUpper(A[i]) != AsciiUpper(B[i])) return false;
    return true;
}

// The text a formatting routine builds: on the stack while it is short.
class TWriter {
public:
    TWriter() = default;
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    void Put(char C) {
        if (FPos == FEnd) Grow(1);
        *FPos++ = C;
    }
    void Put(std::string_view S) {
        if (static_cast<std::size_t>(FEnd - FPos) < S.size()) Grow(S.size());
        std::memcpy(FPos, S.data(), S.size());
        FPos += S.size();
    }
    void Put(std::size_t Count, char C) {
        if (static_cast<std::size_t>(FEnd - FPos) < Count) Grow(Count);
        std::memset(FPos, C, Count);
        FPos += Count;
    }
    std::string Text() const { return std::string(FBegin, FPos); }

private:
    void Grow(std::size_t More) {
        const auto used = static_cast<std::size_t>(FPos - FBegin);
        const std::size_t size = std::max(2 * static_cast<std::size_t>(FEnd - FBegin), used + More);
        if (FBegin == FSmall) {
            FLarge.resize(size);
            std::memcpy(FLarge.data(), FSmall, used);
        } else {
            FLarge.resize(size);
        }
        FBegin = FLarge.data();
        FPos = FBegin + used;
        FEnd = FBegin + size;
    }
    char FSmall[256];
    std::string FLarge;
    char* FBegin = FSmall;
    char* FPos = FSmall;
    char* FEnd = FSmall + sizeof FSmall;
};

// Appends Value in decimal with at least Width digits.
void AppendPadded(TWriter& Out, std::uint64_t Value, int Width) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value).ptr;
    const int length = static_cast<int>(end - buffer);
    if (length < Width) Out.Put(static_cast<std::size_t>(Width - length), '0');
    Out.Put(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Parsed pictures by their text, per thread. The few pictures of the columns being
// exported are found among the recent ones without hashing. A nested lookup (a date
// picture naming the short date format) must not evict: the outer one is in use.
template <class TParsed>
class TPictureCache {
public:
    const TParsed& Get(const std::string& Picture, bool MayEvict = true) {
        for (const TEntry& entry : FRecent)
            if (entry.Key && *entry.Key == Picture) return *entry.Value;
        auto found = FEntries.find(Picture);
        if (found == FEntries.end()) {
            if (MayEvict && FEntries.size() >= kCapacity) {
                FRecent = {};
                FEntries.clear();
            }
            found = FEntries.emplace(Picture, TParsed(Picture)).first;
        }
        FRecent[FNext] = {&found->first, &found->second};
        FNext = (FNext + 1) % FRecent.size();
        return found->second;
    }

private:
    struct TEntry {
        const std::string* Key = nullptr;
        const TParsed* Value = nullptr;
    };
    static constexpr std::size_t kCapacity = 64;
    std::unordered_map<std::string, TParsed> FEntries;
    std::array<TEntry, 8> FRecent{};
    std::size_t FNext = 0;
};

// ---------------------------------------------------------------------------
// Decimal digit forms of numbers

// A number as 0.Digits x 10^Exponent, without leading or trailing zeros; zero has
// no digits. The sign is kept apart.
struct TDecimal {
    char Digits[24];
    int Len = 0;
    int Exponent = 0;

    void TrimZeros() {
        while (Len > 0 && Digits[Len - 1] == '0') --Len;
        if (Len == 0) Exponent = 0;
    }
    // Keeps the first Keep digits, rounding half away from zero.
    void RoundTo(int Keep) {
        if (Keep >= Len) return;
        if (Keep < 0) {
            Len = 0;
            Exponent = 0;
            return;
        }
        const bool up = Digits[Keep] >= '5';
        Len = Keep;
        if (up) {
            int i = Keep - 1;
            while (i >= 0 && Digits[i] == '9') --i;
            if (i < 0) {
                Digits[0] = '1';
                Len = 1;
                ++Exponent;
                return;
            }
            ++Digits[i];
            Len = i + 1;
        }
        TrimZeros();
    }
};

// Powers of ten that a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

void SetDigits(TDecimal& D, std::uint64_t Digits, int Exponent) {
    const auto end = std::to_chars(D.Digits, D.Digits + sizeof D.Digits, Digits).ptr;
    D.Len = static_cast<int>(end - D.Digits);
    D.Exponent = D.Len + Exponent;
    D.TrimZeros();
}

// The 15-significant-digit form of |Value| (finite).
TDecimal Decimal15(double Value) {
    const double magnitude = std::fabs(Value);
    TDecimal result;
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        SetDigits(result, static_cast<std::uint64_t>(magnitude), 0);
        return result;
    }
    // A decimal of at most 15 digits that reads back as this very double is its
    // 15-digit rounding, since a double tells apart any two 15-digit decimals.
    if (magnitude >= 1e-6 && magnitude < 1e15) {
        // Integer digits: from the binary exponent, then one comparison.
        const int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
        int digits = static_cast<int>(std::floor(binaryExponent * 0.30102999566398120)) + 1;
        if (digits < 15 && magnitude >= (digits >= 0 ? kPowersOfTen[digits] : 1 / kPowersOfTen[-digits])) ++digits;
        const int decimals = 15 - digits;
        if (decimals >= 0 && decimals <= 22) {
            const double scaled = std::round(magnitude * kPowersOfTen[decimals]);
            if (scaled < 1e15 && scaled / kPowersOfTen[decimals] == magnitude) {
                SetDigits(result, static_cast<std::uint64_t>(scaled), -decimals);
                return result;
            }
        }
    }
    char text[32];
    // "d.ddddddddddddde+x": one digit, the point, 14 digits, e, the exponent.
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 14).ptr;
    result.Digits[0] = text[0];
    std::memcpy(result.Digits + 1, text + 2, 14);
    result.Len = 15;
    int exponent = 0;
    std::from_chars(text + 18, end, exponent);
    result.Exponent = (text[17] == '-' ? -exponent : exponent) + 1;
    result.TrimZeros();
    return result;
}

// The form of |Value| (finite, at least 1e15 and below 1e18) that a fixed picture
// writes: every integer digit, rounded half away from zero to the ones.
TDecimal WholeDecimal(double Value) {
    TDecimal result;
    SetDigits(result, static_cast<std::uint64_t>(std::round(std::fabs(Value))), 0);
    return result;
}

std::uint64_t Magnitude(std::int64_t Value) {
    return Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
}

// The exact form of |Value| / 10^Decimals.
TDecimal DecimalOfInteger(std::int64_t Value, int Decimals) {
    TDecimal result;
    SetDigits(result, Magnitude(Value), -Decimals);
    return result;
}

// The general form: all digits, in exponent form when the value has more than
// Precision integer digits or is below 0.0001.
void AppendGeneral(const TDecimal& D, bool Negative, int Precision, char DecimalSeparator, TWriter& Out) {
    if (D.Len == 0) {
        Out.Put('0');
        return;
    }
    if (Negative) Out.Put('-');
    if (D.Exponent > Precision || D.Exponent < -3) {
        Out.Put(D.Digits[0]);
        if (D.Len > 1) {
            Out.Put(DecimalSeparator);
            Out.Put(std::string_view(D.Digits + 1, static_cast<std::size_t>(D.Len - 1)));
        }
        Out.Put('E');
        const int exponent = D.Exponent - 1;
        if (exponent < 0) Out.Put('-');
        AppendPadded(Out, static_cast<std::uint64_t>(std::abs(exponent)), 1);
    } else if (D.Exponent <= 0) {
        Out.Put('0');
        Out.Put(DecimalSeparator);
        Out.Put(static_cast<std::size_t>(-D.Exponent), '0');
        Out.Put(std::string_view(D.Digits, static_cast<std::size_t>(D.Len)));
    } else if (D.Len <= D.Exponent) {
        Out.Put(std::string_view(D.Digits, static_cast<std::size_t>(D.Len)));
        Out.Put(static_cast<std::size_t>(D.Exponent - D.Len), '0');
    } else {
        Out.Put(std::string_view(D.Digits, static_cast<std::size_t>(D.Exponent)));
        Out.Put(DecimalSeparator);
        Out.Put(std::string_view(D.Digits + D.Exponent, static_cast<std::size_t>(D.Len - D.Exponent)));
    }
}

// ---------------------------------------------------------------------------
// Number pictures

struct TNumberItem {
    enum TKind : unsigned char { nkLiteral, nkDigit, nkPoint, nkExponent };
    explicit TNumberItem(TKind K) : Kind(K) {}
    TKind Kind;
    char ExponentLetter = 'E';
    char ExponentSign = '+';
    int ExponentDigits = 0;
    std::string Text;
};

struct TNumberSection {
    std::vector<TNumberItem> Items;
    int DigitCount = 0;  // '0' and '#' placeholders outside the exponent
    int IntPlaces = 0;   // placeholders before the decimal point
    int ForcedInt = 0;   // integer places from the first '0' to the point
    int ForcedFrac = 0;  // decimal places up to the last '0'
    bool Grouping = false;
    bool Scientific = false;
    bool Empty = true;
    bool Plain = false;
    std::string Prefix, Suffix;  // the literals around the digits of a plain section

    explicit TNumberSection(std::string_view Text = {}) {
        Empty = Text.empty();
        bool afterPoint = false;
        int firstZero = -1;
        int lastZero = 0;
        for (std::size_t i = 0; i < Text.size(); ++i) {
            const char c = Text[i];
            switch (c) {
                case '0':
                case '#':
                    Items.emplace_back(TNumberItem::nkDigit);
                    if (!afterPoint) {
                        if (c == '0' && firstZero < 0) firstZero = IntPlaces;
                        ++IntPlaces;
                    }
                    ++DigitCount;
                    if (c == '0') lastZero = DigitCount;
                    break;
                case '.':
                    if (!afterPoint) Items.emplace_back(TNumberItem::nkPoint);
                    afterPoint = true;
                    break;
                case ',':
                    Grouping = true;
                    break;
                case '\'':
                case '"': {
                    std::size_t close = Text.find(c, i + 1);
                    if (close == std::string_view::npos) close = Text.size();
                    AddLiteral(Text.substr(i + 1, close - i - 1));
                    i = close;
                    break;
                }
                case 'E':
                case 'e':
                    if (!Scientific && i + 1 < Text.size() && (Text[i + 1] == '+' || Text[i + 1] == '-')) {
                        TNumberItem exponent(TNumberItem::nkExponent);
                        exponent.ExponentLetter = c;
                        exponent.ExponentSign = Text[i + 1];
                        ++i;
                        while (i + 1 < Text.size() && Text[i + 1] == '0') {
                            ++exponent.ExponentDigits;
                            ++i;
                        }
                        Items.push_back(exponent);
                        Scientific = true;
                        break;
                    }
                    AddLiteral(Text.substr(i, 1));
                    break;
                default:
                    AddLiteral(Text.substr(i, 1));
            }
        }
        ForcedInt = firstZero < 0 ? 0 : IntPlaces - firstZero;
        ForcedFrac = std::max(0, lastZero - IntPlaces);
        // The common shape - a literal, the digits with their point, a literal -
        // is written in one sweep.
        std::size_t first = 0;
        std::size_t last = Items.size();
        if (first < last && Items[first].Kind == TNumberItem::nkLiteral) Prefix = Items[first++].Text;
        if (first < last && Items[last - 1].Kind == TNumberItem::nkLiteral) Suffix = Items[--last].Text;
        Plain = !Scientific && first < last &&
                std::all_of(Items.begin() + static_cast<std::ptrdiff_t>(first), Items.begin() + static_cast<std::ptrdiff_t>(last),
                            [](const TNumberItem& I) { return I.Kind == TNumberItem::nkDigit || I.Kind == TNumberItem::nkPoint; });
    }

    void AddLiteral(std::string_view Text) {
        if (Items.empty() || Items.back().Kind != TNumberItem::nkLiteral) Items.emplace_back(TNumberItem::nkLiteral);
        Items.back().Text.append(Text);
    }

    void AppendFixed(const TDecimal& D, bool Minus, const TFormatSettings& FS, TWriter& Out) const {
        const int intDigits = D.Len > 0 ? std::max(D.Exponent, 0) : 0;
        const int fracPresent = D.Len > 0 ? std::max(D.Len - D.Exponent, 0) : 0;
        const bool writePoint = std::max(fracPresent, ForcedFrac) > 0;
        const auto digitAt = [&D](int Index) { return Index >= 0 && Index < D.Len ? D.Digits[Index] : '0'; };
        // Integer place P counts from the ones (1) leftwards.
        const auto putInt = [&](int P) {
            if (P <= intDigits)
                Out.Put(digitAt(D.Exponent - P));
            else if (P <= ForcedInt)
                Out.Put('0');
            else
                return;
            if (Grouping && P > 1 && (P - 1) % 3 == 0) Out.Put(FS.ThousandSeparator);
        };
        if (Minus) Out.Put('-');
        if (Plain) {
            if (!Prefix.empty()) Out.Put(Prefix);
            for (int p = std::max(intDigits, ForcedInt); p >= 1; --p) putInt(p);
            if (writePoint) {
                Out.Put(FS.DecimalSeparator);
                for (int j = 0, n = std::max(fracPresent, ForcedFrac); j < n; ++j) Out.Put(digitAt(D.Exponent + j));
            }
            if (!Suffix.empty()) Out.Put(Suffix);
            return;
        }
        int intSeen = 0;
        int fracSeen = 0;
        bool afterPoint = false;
        for (const TNumberItem& item : Items) {
            switch (item.Kind) {
                case TNumberItem::nkLiteral:
                    Out.Put(item.Text);
                    break;
                case TNumberItem::nkDigit:
                    if (!afterPoint) {
                        const int place = IntPlaces - intSeen++;
                        // The first placeholder takes the digits the picture has no room for.
                        if (place == IntPlaces)
                            for (int p = intDigits; p > place; --p) putInt(p);
                        putInt(place);
                    } else {
                        const int j = fracSeen++;
                        if (j < fracPresent)
                            Out.Put(digitAt(D.Exponent + j));
                        else if (j < ForcedFrac)
                            Out.Put('0');
                    }
                    break;
                case TNumberItem::nkPoint:
                    afterPoint = true;
                    if (IntPlaces == 0)
                        for (int p = intDigits; p >= 1; --p) putInt(p);
                    if (writePoint) Out.Put(FS.DecimalSeparator);
                    break;
                case TNumberItem::nkExponent:
                    break;
            }
        }
    }

    void AppendScientific(const TDecimal& D, bool Minus, const TFormatSettings& FS, TWriter& Out) const {
        const int exponent = D.Len > 0 ? D.Exponent - IntPlaces : 0;
        const int fracPresent = std::max(D.Len - IntPlaces, 0);
        const bool writePoint = std::max(fracPresent, ForcedFrac) > 0;
        if (Minus) Out.Put('-');
        int intSeen = 0;
        int fracSeen = 0;
        bool afterPoint = false;
        for (const TNumberItem& item : Items) {
            switch (item.Kind) {
                case TNumberItem::nkLiteral:
                    Out.Put(item.Text);
                    break;
                case TNumberItem::nkDigit:
                    if (!afterPoint) {
                        const int j = intSeen++;
                        if (j < D.Len)
                            Out.Put(D.Digits[j]);
                        else if (D.Len > 0 || IntPlaces - j <= std::max(ForcedInt, 1))
                            Out.Put('0');  // zero shows at least its ones digit
                    } else {
                        const int j = fracSeen++;
                        if (IntPlaces + j < D.Len)
                            Out.Put(D.Digits[IntPlaces + j]);
                        else if (j < ForcedFrac)
                            Out.Put('0');
                    }
                    break;
                case TNumberItem::nkPoint:
                    afterPoint = true;
                    if (writePoint) Out.Put(FS.DecimalSeparator);
                    break;
                case TNumberItem::nkExponent:
                    Out.Put(item.ExponentLetter);
                    if (exponent < 0)
                        Out.Put('-');
                    else if (item.ExponentSign == '+')
                        Out.Put('+');
                    AppendPadded(Out, static_cast<std::uint64_t>(std::abs(exponent)), std::max(item.ExponentDigits, 1));
                    break;
            }
        }
    }
};

struct TNumberPicture {
    TNumberSection Sections[3];
    int Count = 0;

    explicit TNumberPicture(std::string_view Picture) {
        std::size_t start = 0;
        char quote = 0;
        for (std::size_t i = 0; i <= Picture.size() && Count < 3; ++i) {
            const char c = i < Picture.size() ? Picture[i] : ';';
            if (quote) {
                if (c == quote) quote = 0;
                if (i < Picture.size()) continue;
            } else if (c == '\'' || c == '"') {
                quote = c;
                continue;
            }
            if (c == ';' || i == Picture.size()) {
                Sections[Count++] = TNumberSection(Picture.substr(start, i - start));
                start = i + 1;
            }
        }
    }

    // The section of a value: zero, negative, positive; an empty or missing one falls
    // back to the first, which then writes the minus sign (Signed).
    const TNumberSection& SectionOf(bool Zero, bool Negative, bool& Signed) const {
        int index = Zero ? 2 : Negative ? 1 : 0;
        if (index >= Count || Sections[index].Empty) index = 0;
        Signed = Negative && index == 0;
        return Sections[index];
    }

    // Whether a nonzero value of this sign is written with fixed decimals.
    bool IsFixed(bool Negative) const {
        bool signedSection;
        const TNumberSection& section = SectionOf(false, Negative, signedSection);
        return !section.Empty && !section.Scientific;
    }

    // Rounds and writes D in its section. GeneralPrecision is that of an empty picture.
    void Append(TDecimal D, bool Negative, int GeneralPrecision, const TFormatSettings& FS, TWriter& Out) const {
        bool signedSection;
        const TNumberSection& section = SectionOf(D.Len == 0, Negative, signedSection);
        if (section.Empty) {
            AppendGeneral(D, signedSection, GeneralPrecision, FS.DecimalSeparator, Out);
        } else if (section.Scientific) {
            D.RoundTo(std::max(section.DigitCount, 1));
            section.AppendScientific(D, signedSection && D.Len > 0, FS, Out);
        } else {
            D.RoundTo(D.Exponent + section.DigitCount - section.IntPlaces);
            section.AppendFixed(D, signedSection && D.Len > 0, FS, Out);
        }
    }
};

// A double from 1e15 up has 16 or more integer digits; from 1e18 up, more than 18.
constexpr double kWholeDigitsFrom = 1e15;
constexpr double kGeneralFrom = 1e18;

TPictureCache<TNumberPicture>& NumberPictures() {
    thread_local TPictureCache<TNumberPicture> cache;
    return cache;
}

// ---------------------------------------------------------------------------
// Calendar

constexpr std::int64_t kMSecsPerDay = 86400000;
constexpr std::int64_t kDaysBefore1970 = 25569;  // 30 December 1899 to 1 January 1970
constexpr std::int64_t kFirstDay = -693593;      // 1 January 0001
constexpr std::int64_t kLastDay = 2958465;       // 31 December 9999

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t Year, unsigned Month, unsigned Day) {
    Year -= Month <= 2;
    const std::int64_t era = (Year >= 0 ? Year : Year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(Year - era * 400);
    const unsigned dayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void CivilFromDays(std::int64_t Days, int& Year, int& Month, int& Day) {
    Days += 719468;
    const std::int64_t era = (Days >= 0 ? Days : Days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(Days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    Day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    Year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (Month <= 2));
}

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month)) return false;
    Value = static_cast<double>(DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) +
                                kDaysBefore1970);
    return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
    Value = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / static_cast<double>(kMSecsPerDay);
    return true;
}

struct TDateParts {
    int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

// Splits a date-time, rounded to the millisecond, into its parts. Before 1899 the
// day is the integral part and the time the fraction taken by absolute value.
bool TryDecode(TDateTime Value, TDateParts& Parts) {
    if (!(Value > static_cast<double>(kFirstDay - 1) && Value < static_cast<double>(kLastDay + 1))) return false;
    const std::int64_t msecs = std::llround(Value * static_cast<double>(kMSecsPerDay));
    const std::int64_t day = msecs / kMSecsPerDay;
    const std::int64_t time = std::abs(msecs % kMSecsPerDay);
    if (day < kFirstDay || day > kLastDay) return false;
    CivilFromDays(day - kDaysBefore1970, Parts.Year, Parts.Month, Parts.Day);
    Parts.DayOfWeek = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;  // day 0 was a Saturday
    Parts.Hour = static_cast<int>(time / 3600000);
    Parts.Min = static_cast<int>(time / 60000 % 60);
    Parts.Sec = static_cast<int>(time / 1000 % 60);
    Parts.MSec = static_cast<int>(time % 1000);
    return true;
}

TDateParts Decode(TDateTime Value) {
    TDateParts parts;
    if (!TryDecode(Value, parts)) {
        const std::string text = FloatToStr(Value, TFormatSettings::Posix());
        throw EConvertError(Format("'%s' is not a valid date and time", text.c_str()));
    }
    return parts;
}

// ---------------------------------------------------------------------------
// Date pictures

struct TDateToken {
    enum TKind : unsigned char {
        dkLiteral, dkYear, dkMonth, dkMonthShort, dkMonthLong, dkDay, dkDayShort, dkDayLong, dkShortDate,
        dkLongDate, dkHour, dkMinute, dkSecond, dkMSec, dkShortTime, dkLongTime, dkAmPm, dkAmPmSettings,
        dkDateTime, dkDateSeparator, dkTimeSeparator
    };
    explicit TDateToken(TKind K, int W = 0) : Kind(K), Width(W) {}
    TKind Kind;
    int Width;  // least digits of a number
    bool TwelveHour = false;
    std::string Text;    // a literal; the morning text of am/pm
    std::string PmText;  // the afternoon text of am/pm
};

bool StartsWithText(std::string_view S, std::size_t Pos, std::string_view Prefix) {
    return S.size() - Pos >= Prefix.size() && SameText(S.substr(Pos, Prefix.size()), Prefix);
}

struct TDatePicture {
    std::vector<TDateToken> Tokens;

    explicit TDatePicture(std::string_view P) {
        char lastLetter = ' ';
        bool twelveHour = false;
        std::size_t i = 0;
        while (i < P.size()) {
            const char starter = P[i];
            char token = AsciiUpper(starter);
            if (IsAsciiLetter(token)) {
                if (token == 'M' && lastLetter == 'H') token = 'N';
                lastLetter = token;
            }
            std::size_t count = 1;
            while (i + count < P.size() && P[i + count] == starter) ++count;
            const auto width = static_cast<int>(std::min<std::size_t>(count, 4));
            switch (token) {
                case 'Y':
                    Add(TDateToken::dkYear, count <= 2 ? 2 : 4);
                    break;
                case 'M':
                    Add(count <= 2 ? TDateToken::dkMonth : count == 3 ? TDateToken::dkMonthShort : TDateToken::dkMonthLong,
                        width);
                    break;
                case 'D': {
                    static constexpr TDateToken::TKind kDayKinds[] = {TDateToken::dkDay, TDateToken::dkDay,
                                                                      TDateToken::dkDayShort, TDateToken::dkDayLong,
                                                                      TDateToken::dkShortDate, TDateToken::dkLongDate};
                    Add(kDayKinds[std::min<std::size_t>(count, 6) - 1], width);
                    break;
                }
                case 'H':
                    Add(TDateToken::dkHour, std::min(width, 2));
                    Tokens.back().TwelveHour = twelveHour || AmPmFollows(P, i + count);
                    break;
                case 'N':
                    Add(TDateToken::dkMinute, std::min(width, 2));
                    break;
                case 'S':
                    Add(TDateToken::dkSecond, std::min(width, 2));
                    break;
                case 'Z':
                    Add(TDateToken::dkMSec, std::min(width, 3));
                    break;
                case 'T':
                    Add(count == 1 ? TDateToken::dkShortTime : TDateToken::dkLongTime, 0);
                    break;
                case 'C':
                    Add(TDateToken::dkDateTime, 0);
                    break;
                case 'A':
                    count = 1;
                    if (StartsWithText(P, i, "am/pm")) {
                        AddAmPm(P.substr(i, 2), P.substr(i + 3, 2));
                        count = 5;
                    } else if (StartsWithText(P, i, "a/p")) {
                        AddAmPm(P.substr(i, 1), P.substr(i + 2, 1));
                        count = 3;
                    } else if (StartsWithText(P, i, "ampm")) {
                        Add(TDateToken::dkAmPmSettings, 0);
                        count = 4;
                    } else {
                        AddLiteral(P.substr(i, 1));
                        break;
                    }
                    twelveHour = true;
                    break;
                case '/':
                    Add(TDateToken::dkDateSeparator, 0);
                    count = 1;
                    break;
                case ':':
                    Add(TDateToken::dkTimeSeparator, 0);
                    count = 1;
                    break;
                case '\'':
                case '"': {
                    std::size_t close = P.find(starter, i + 1);
                    if (close == std::string_view::npos) close = P.size();
                    AddLiteral(P.substr(i + 1, close - i - 1));
                    count = std::min(close + 1, P.size()) - i;
                    break;
                }
                default:
                    AddLiteral(P.substr(i, count));
            }
            i += count;
        }
    }

    // After an h: whether an am/pm specifier comes before the next h (the first
    // unquoted a decides).
    static bool AmPmFollows(std::string_view P, std::size_t Pos) {
        bool quoted = false;
        for (; Pos < P.size(); ++Pos) {
            const char c = AsciiUpper(P[Pos]);
            if (c == '\'' || c == '"') {
                quoted = !quoted;
            } else if (!quoted && c == 'A') {
                return StartsWithText(P, Pos, "am/pm") || StartsWithText(P, Pos, "a/p") ||
                       StartsWithText(P, Pos, "ampm");
            } else if (!quoted && c == 'H') {
                return false;
            }
        }
        return false;
    }

    void Add(TDateToken::TKind Kind, int Width) {
        Tokens.emplace_back(Kind, Width);
    }
    void AddAmPm(std::string_view Am, std::string_view Pm) {
        TDateToken& token = Tokens.emplace_back(TDateToken::dkAmPm);
        token.Text = Am;
        token.PmText = Pm;
    }
    void AddLiteral(std::string_view Text) {
        if (Tokens.empty() || Tokens.back().Kind != TDateToken::dkLiteral) Tokens.emplace_back(TDateToken::dkLiteral);
        Tokens.back().Text.append(Text);
    }
};

TPictureCache<TDatePicture>& DatePictures() {
    thread_local TPictureCache<TDatePicture> cache;
    return cache;
}

// The short and long formats of FS expand once; a format naming another is not
// expanded further, so no picture can loop.
void AppendDate(const TDatePicture& Picture, const TDateParts& T, const TFormatSettings& FS, int Level,
                TWriter& Out);

void AppendNested(const std::string& Picture, const TDateParts& T, const TFormatSettings& FS, int Level,
                  TWriter& Out) {
    if (Level < 2) AppendDate(DatePictures().Get(Picture, false), T, FS, Level + 1, Out);
}

void AppendDate(const TDatePicture& Picture, const TDateParts& T, const TFormatSettings& FS, int Level,
                TWriter& Out) {
    for (const TDateToken& token : Picture.Tokens) {
        switch (token.Kind) {
            case TDateToken::dkLiteral:
                Out.Put(token.Text);
                break;
            case TDateToken::dkYear:
                AppendPadded(Out, static_cast<std::uint64_t>(token.Width == 2 ? T.Year % 100 : T.Year), token.Width);
                break;
            case TDateToken::dkMonth:
                AppendPadded(Out, static_cast<std::uint64_t>(T.Month), token.Width);
                break;
            case TDateToken::dkMonthShort:
                Out.Put(FS.ShortMonthNames[T.Month - 1]);
                break;
            case TDateToken::dkMonthLong:
                Out.Put(FS.LongMonthNames[T.Month - 1]);
                break;
            case TDateToken::dkDay:
                AppendPadded(Out, static_cast<std::uint64_t>(T.Day), token.Width);
                break;
            case TDateToken::dkDayShort:
                Out.Put(FS.ShortDayNames[T.DayOfWeek - 1]);
                break;
            case TDateToken::dkDayLong:
                Out.Put(FS.LongDayNames[T.DayOfWeek - 1]);
                break;
            case TDateToken::dkShortDate:
                AppendNested(FS.ShortDateFormat, T, FS, Level, Out);
                break;
            case TDateToken::dkLongDate:
                AppendNested(FS.LongDateFormat, T, FS, Level, Out);
                break;
            case TDateToken::dkHour: {
                int hour = T.Hour;
                if (token.TwelveHour) hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
                AppendPadded(Out, static_cast<std::uint64_t>(hour), token.Width);
                break;
            }
            case TDateToken::dkMinute:
                AppendPadded(Out, static_cast<std::uint64_t>(T.Min), token.Width);
                break;
            case TDateToken::dkSecond:
                AppendPadded(Out, static_cast<std::uint64_t>(T.Sec), token.Width);
                break;
            case TDateToken::dkMSec:
                AppendPadded(Out, static_cast<std::uint64_t>(T.MSec), token.Width);
                break;
            case TDateToken::dkShortTime:
                AppendNested(FS.ShortTimeFormat, T, FS, Level, Out);
                break;
            case TDateToken::dkLongTime:
                AppendNested(FS.LongTimeFormat, T, FS, Level, Out);
                break;
            case TDateToken::dkAmPm:
                Out.Put(T.Hour < 12 ? token.Text : token.PmText);
                break;
            case TDateToken::dkAmPmSettings:
                Out.Put(T.Hour < 12 ? FS.TimeAMString : FS.TimePMString);
                break;
            case TDateToken::dkDateTime:
                AppendNested(FS.ShortDateFormat, T, FS, Level, Out);
                if (T.Hour != 0 || T.Min != 0 || T.Sec != 0) {
                    Out.Put(' ');
                    AppendNested(FS.LongTimeFormat, T, FS, Level, Out);
                }
                break;
            case TDateToken::dkDateSeparator:
                if (FS.DateSeparator) Out.Put(FS.DateSeparator);
                break;
            case TDateToken::dkTimeSeparator:
                if (FS.TimeSeparator) Out.Put(FS.TimeSeparator);
                break;
        }
    }
}

// ---------------------------------------------------------------------------
// Reading numbers, dates and times from text

// A number as its parts: the significant digits (leading zeros dropped), the power
// of ten of the last of them, and the sign.
struct TNumberText {
    std::string Digits;
    int Exponent = 0;
    bool Negative = false;
};

// Reads blanks, an optional sign, digits with an optional decimal separator, an
// optional exponent and blanks; nothing else.
bool ScanNumberText(const std::string& S, char DecimalSeparator, TNumberText& Number) {
    std::size_t i = 0;
    const std::size_t n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    if (i < n && (S[i] == '+' || S[i] == '-')) Number.Negative = S[i++] == '-';
    bool anyDigit = false;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; i < n; ++i) {
        if (IsDigit(S[i])) {
            anyDigit = true;
            if (!Number.Digits.empty() || S[i] != '0') Number.Digits += S[i];
            if (afterPoint) ++fractionDigits;
        } else if (S[i] == DecimalSeparator && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    long exponent = 0;
    if (i < n && (S[i] == 'e' || S[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (S[i] == '+' || S[i] == '-')) negativeExponent = S[i++] == '-';
        if (i >= n || !IsDigit(S[i])) return false;
        for (; i < n && IsDigit(S[i]); ++i) exponent = std::min(exponent * 10 + (S[i] - '0'), 100000L);
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && IsBlank(S[i])) ++i;
    if (i != n) return false;
    Number.Exponent = static_cast<int>(exponent) - fractionDigits;
    return true;
}

bool TryParseFloat(const std::string& S, char DecimalSeparator, double& Value) {
    TNumberText number;
    if (!ScanNumberText(S, DecimalSeparator, number)) return false;
    if (number.Digits.empty()) {
        Value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    // Beyond these magnitudes a double holds infinity or zero.
    const long magnitude = static_cast<long>(number.Digits.size()) + number.Exponent;
    if (magnitude > 310) return false;
    if (magnitude < -330) {
        Value = number.Negative ? -0.0 : 0.0;
        return true;
    }
    std::string text = number.Digits;
    text += 'e';
    text += std::to_string(number.Exponent);
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range && magnitude < 0)
        parsed = 0;
    else if (result.ec != std::errc())
        return false;
    Value = number.Negative ? -parsed : parsed;
    return true;
}

// Amount x 10000 of a decimal number, rounded half away from zero.
bool TryParseCurrency(const std::string& S, char DecimalSeparator, TCurrency& Value) {
    TNumberText number;
    if (!ScanNumberText(S, DecimalSeparator, number)) return false;
    const long shift = static_cast<long>(number.Exponent) + 4;
    std::string digits = number.Digits;
    bool roundUp = false;
    if (shift < 0) {
        const long keep = static_cast<long>(digits.size()) + shift;
        roundUp = keep >= 0 && keep < static_cast<long>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0L)));
    } else if (!digits.empty()) {
        if (shift + static_cast<long>(digits.size()) > 19) return false;
        digits.append(static_cast<std::size_t>(shift), '0');
    }
    if (digits.size() > 19) return false;
    std::uint64_t amount = 0;
    for (const char c : digits) amount = amount * 10 + static_cast<std::uint64_t>(c - '0');
    amount += roundUp;
    if (amount > static_cast<std::uint64_t>(INT64_MAX)) return false;
    const auto signedAmount = static_cast<std::int64_t>(amount);
    Value.Value = number.Negative ? -signedAmount : signedAmount;
    return true;
}

bool TryParseInt(const std::string& S, std::int64_t& Value) {
    std::size_t i = 0;
    std::size_t n = S.size();
    while (i < n && IsBlank(S[i])) ++i;
    while (n > i && IsBlank(S[n - 1])) --n;
    bool negative = false;
    if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    int base = 10;
    if (i < n && S[i] == '$') {
        base = 16;
        ++i;
    } else if (n - i > 2 && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == n || S[i] == '+' || S[i] == '-') return false;
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(S.data() + i, S.data() + n, magnitude, base);
    if (result.ec != std::errc() || result.ptr != S.data() + n) return false;
    const auto limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    Value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Walks a date or time text; blanks between the parts are skipped.
class TDateScanner {
public:
    explicit TDateScanner(const std::string& S) : FText(S) {}

    std::size_t Position() const { return FPos; }
    void SetPosition(std::size_t Pos) { FPos = Pos; }
    bool AtEnd() {
        SkipBlanks();
        return FPos == FText.size();
    }
    bool Number(int& Value, int& Digits) {
        SkipBlanks();
        Value = 0;
        Digits = 0;
        while (FPos < FText.size() && IsDigit(FText[FPos]) && Digits < 9) {
            Value = Value * 10 + (FText[FPos++] - '0');
            ++Digits;
        }
        return Digits > 0 && (FPos == FText.size() || !IsDigit(FText[FPos]));
    }
    // Decimal places as milliseconds: ".5" is 500.
    bool Fraction(int& MSec) {
        MSec = 0;
        int digits = 0;
        for (; FPos < FText.size() && IsDigit(FText[FPos]); ++FPos, ++digits)
            if (digits < 3) MSec = MSec * 10 + (FText[FPos] - '0');
        for (int d = digits; d < 3; ++d) MSec *= 10;
        return digits > 0;
    }
    bool Separator(std::string_view Separators) {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] != '\0' && Separators.find(FText[FPos]) != std::string_view::npos) {
            ++FPos;
            return true;
        }
        return false;
    }
    bool Word(const std::string& W) {
        SkipBlanks();
        if (W.empty() || !StartsWithText(FText, FPos, W)) return false;
        FPos += W.size();
        return true;
    }

private:
    void SkipBlanks() {
        while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
    }
    const std::string& FText;
    std::size_t FPos = 0;
};

// The separator of FS and the punctuation a picture writes between its fields.
std::string SeparatorsOf(char Separator, std::initializer_list<const std::string*> Pictures) {
    std::string result(1, Separator);
    for (const std::string* picture : Pictures)
        for (const char c : *picture) {
            const bool punctuation = c > ' ' && c < 0x7f && !IsAsciiLetter(c) && !IsDigit(c);
            if (punctuation && c != '\'' && c != '"' && c != '/' && c != ':' && result.find(c) == std::string::npos)
                result += c;
        }
    return result;
}

enum TDateOrder { doMDY, doDMY, doYMD };

TDateOrder DateOrderOf(const std::string& Picture) {
    char quote = 0;
    for (const char c : Picture) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            switch (AsciiUpper(c)) {
                case 'Y': return doYMD;
                case 'M': return doMDY;
                case 'D': return doDMY;
            }
        }
    }
    return doMDY;
}

int CurrentYear() {
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(Date(), year, month, day);
    return year;
}

// A two-digit year lies within the 100 years that begin 50 years before this one.
int ExpandTwoDigitYear(int Year) {
    const int first = CurrentYear() - 50;
    Year += first / 100 * 100;
    if (Year < first) Year += 100;
    return Year;
}

bool ScanDate(TDateScanner& Scanner, const TFormatSettings& FS, TDateTime& Value) {
    const std::string separators = SeparatorsOf(FS.DateSeparator, {&FS.ShortDateFormat});
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!Scanner.Number(n1, l1) || !Scanner.Separator(separators) || !Scanner.Number(n2, l2)) return false;
    const std::size_t afterTwo = Scanner.Position();
    int year = 0, month = 0, day = 0, yearDigits = 4;
    const TDateOrder order = DateOrderOf(FS.ShortDateFormat);
    if (Scanner.Separator(separators) && Scanner.Number(n3, l3)) {
        switch (order) {
            case doMDY: month = n1, day = n2, year = n3, yearDigits = l3; break;
            case doDMY: day = n1, month = n2, year = n3, yearDigits = l3; break;
            case doYMD: year = n1, yearDigits = l1, month = n2, day = n3; break;
        }
    } else {
        Scanner.SetPosition(afterTwo);
        year = CurrentYear();
        if (order == doDMY)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    if (yearDigits <= 2 && year <= 99) year = ExpandTwoDigitYear(year);
    return TryEncodeDate(year, month, day, Value);
}

// -1 when neither the morning nor the afternoon text is there, else 0 or 12.
int ScanAmPm(TDateScanner& Scanner, const TFormatSettings& FS) {
    if (Scanner.Word(FS.TimeAMString) || Scanner.Word("AM")) return 0;
    if (Scanner.Word(FS.TimePMString) || Scanner.Word("PM")) return 12;
    return -1;
}

bool ScanTime(TDateScanner& Scanner, const TFormatSettings& FS, TDateTime& Value) {
    const std::string separators = SeparatorsOf(FS.TimeSeparator, {&FS.LongTimeFormat, &FS.ShortTimeFormat});
    int baseHour = ScanAmPm(Scanner, FS);
    int hour = 0, min = 0, sec = 0, msec = 0, digits = 0;
    if (!Scanner.Number(hour, digits)) return false;
    if (Scanner.Separator(separators)) {
        if (!Scanner.Number(min, digits)) return false;
        if (Scanner.Separator(separators)) {
            if (!Scanner.Number(sec, digits)) return false;
            if (Scanner.Separator(std::string_view(&FS.DecimalSeparator, 1)) && !Scanner.Fraction(msec)) return false;
        }
    }
    if (baseHour < 0) baseHour = ScanAmPm(Scanner, FS);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12) return false;
        hour = hour % 12 + baseHour;
    }
    return TryEncodeTime(hour, min, sec, msec, Value);
}

// ---------------------------------------------------------------------------
// Locales

bool IsCLocaleName(const std::string& Name) { return Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0; }

// The locale a category of the environment names: LC_ALL, then the category, then LANG.
std::string EnvironmentLocaleName(const char* Category) {
    for (const char* variable : {"LC_ALL", Category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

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
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        ++in;  // a byte the codeset does not define is left out
        --inLeft;
    }
    iconv_close(converter);
    result.resize(result.size() - outLeft);
    return result;
}

TLocaleInfo ReadLocaleInfo(locale_t Locale) {
    const char* codeset = nl_langinfo_l(CODESET, Locale);
    const auto item = [&](nl_item Item) { return ToUtf8(nl_langinfo_l(Item, Locale), codeset); };
    TLocaleInfo info;
    info.DecimalPoint = item(RADIXCHAR);
    info.ThousandsSep = item(THOUSEP);
    info.CurrencySymbol = item(CRNCYSTR);
    info.DateFmt = item(D_FMT);
    info.TimeFmt = item(T_FMT);
    info.TimeFmtAmPm = item(T_FMT_AMPM);
    info.DateTimeFmt = item(_DATE_FMT);
    info.AmStr = item(AM_STR);
    info.PmStr = item(PM_STR);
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
    if (Text.size() == 1 && static_cast<unsigned char>(Text[0]) < 0x80) return Text[0];
    static const char* const kSpaces[] = {"\u00a0", "\u2007", "\u2008", "\u2009", "\u202f"};
    for (const char* space : kSpaces)
        if (Text == space) return ' ';
    if (Text == "\u2019" || Text == "\u02bc") return '\'';
    return Fallback;
}

void ApplyNumeric(TFormatSettings& FS, const TLocaleInfo& Info) {
    FS.DecimalSeparator = SeparatorChar(Info.DecimalPoint, '.');
    FS.ThousandSeparator = SeparatorChar(Info.ThousandsSep, FS.DecimalSeparator == ',' ? '.' : ',');
    if (FS.ThousandSeparator == FS.DecimalSeparator) FS.ThousandSeparator = FS.DecimalSeparator == ',' ? '.' : ',';
}

void ApplyMonetary(TFormatSettings& FS, const TLocaleInfo& Info) {
    std::string symbol = Info.CurrencySymbol;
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
    const auto literal = [&Items](std::string_view Text) {
        if (Items.empty() || Items.back().Conversion) Items.emplace_back();
        Items.back().Text.append(Text);
    };
    for (std::size_t i = 0; i < Format.size(); ++i) {
        if (Format[i] != '%' || i + 1 == Format.size()) {
            literal(Format.substr(i, 1));
            continue;
        }
        std::size_t j = i + 1;
        bool noPadding = false;
        while (j < Format.size() && Format[j] && std::strchr("_-0^#", Format[j])) noPadding |= Format[j++] == '-';
        while (j < Format.size() && IsDigit(Format[j])) ++j;
        if (j < Format.size() && (Format[j] == 'E' || Format[j] == 'O')) ++j;
        if (j == Format.size()) break;
        const char conversion = Format[j];
        i = j;
        if (!conversion) continue;
        const char* composite = nullptr;
        switch (conversion) {
            case '%': literal("%"); continue;
            case 'n':
            case 't': literal(" "); continue;
            case 'T': composite = "%H:%M:%S"; break;
            case 'R': composite = "%H:%M"; break;
            case 'D': composite = "%m/%d/%y"; break;
            case 'F': composite = "%Y-%m-%d"; break;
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

bool IsTimeConversion(char C) { return C && std::strchr("HIklMSpPZzs", C) != nullptr; }

// The first punctuation character of the literal text, or Fallback.
char FirstSeparator(const std::vector<TStrftimeItem>& Items, char Fallback) {
    for (const TStrftimeItem& item : Items)
        if (!item.Conversion)
            for (const char c : item.Text)
                if (c > ' ' && c < 0x7f && !IsAsciiLetter(c) && !IsDigit(c)) return c;
    return Fallback;
}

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
    if (first == std::string::npos) return std::string();
    return picture.substr(first, picture.find_last_not_of(" \t") - first + 1);
}

// The time without its seconds: "%H:%M:%S" gives "%H:%M", "%H時%M分%S秒" gives "%H時%M分".
std::vector<TStrftimeItem> WithoutSeconds(std::vector<TStrftimeItem> Items) {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].Conversion != 'S') continue;
        const bool separatorBefore = i > 0 && !Items[i - 1].Conversion && Items[i - 1].Text.size() == 1 &&
                                     static_cast<unsigned char>(Items[i - 1].Text[0]) < 0x80;
        if (separatorBefore) {
            Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(i) - 1, Items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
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
    std::vector<TStrftimeItem> result;
    std::size_t i = 0;
    while (i < Items.size()) {
        if (!Items[i].Conversion || !IsTimeConversion(Items[i].Conversion)) {
            result.push_back(Items[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < Items.size() && (!Items[end].Conversion || IsTimeConversion(Items[end].Conversion))) ++end;
        if (end < Items.size() && !result.empty() && result.back().Conversion && !Items[end - 1].Conversion)
            result.push_back(Items[end - 1]);
        i = end;
    }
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
    const bool hasDate = std::any_of(longDate.begin(), longDate.end(), [](const TStrftimeItem& I) { return I.Conversion; });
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

// ---------------------------------------------------------------------------
// Public routines

TCurrency TCurrency::FromDouble(double D) {
    TDecimal decimal = std::isfinite(D) ? Decimal15(D) : TDecimal{};
    decimal.RoundTo(decimal.Exponent + 4);
    const int places = decimal.Exponent + 4;  // digits of the amount x 10000
    if (!std::isfinite(D) || places > 19) {
        const std::string text = FloatToStr(D, TFormatSettings::Posix());
        throw EConvertError(Format("'%s' is not a valid currency value", text.c_str()));
    }
    std::uint64_t amount = 0;
    for (int i = 0; i < places && decimal.Len > 0; ++i)
        amount = amount * 10 + static_cast<std::uint64_t>(i < decimal.Len ? decimal.Digits[i] - '0' : 0);
    if (amount > static_cast<std::uint64_t>(INT64_MAX)) {
        const std::string text = FloatToStr(D, TFormatSettings::Posix());
        throw EConvertError(Format("'%s' is not a valid currency value", text.c_str()));
    }
    const auto value = static_cast<std::int64_t>(amount);
    return TCurrency{D < 0 ? -value : value};
}

TFormatSettings TFormatSettings::Posix() { return TFormatSettings{}; }

TFormatSettings TFormatSettings::FromLocaleInfo(const TLocaleInfo& Info) {
    TFormatSettings fs;
    ApplyNumeric(fs, Info);
    ApplyMonetary(fs, Info);
    ApplyTime(fs, Info);
    return fs;
}

TFormatSettings TFormatSettings::FromLocale(const std::string& LocaleName) {
    if (LocaleName.empty()) return FromEnvironment();
    if (IsCLocaleName(LocaleName)) return Posix();
    const locale_t locale = newlocale(LC_ALL_MASK, LocaleName.c_str(), static_cast<locale_t>(nullptr));
    if (!locale) throw EConvertError(Format("'%s' is not an installed locale", LocaleName.c_str()));
    const TLocaleInfo info = ReadLocaleInfo(locale);
    freelocale(locale);
    return FromLocaleInfo(info);
}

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
        if (Value.size() != 1 || static_cast<unsigned char>(Value[0]) < ' ' || static_cast<unsigned char>(Value[0]) >= 0x7f)
            throw EConvertError(Format("'%s' is not a valid %s: one ASCII character expected", Value.c_str(), field.Name));
        this->*field.Char = Value[0];
        return;
    }
    throw EConvertError(Format("'%s' is not a format setting", Key.c_str()));
}

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = TFormatSettings::FromEnvironment();
    return settings;
}

std::string StrftimeToPicture(const std::string& Format, char DateSeparator, char TimeSeparator) {
    std::vector<TStrftimeItem> items;
    SplitStrftime(Format, {}, 0, items);
    return PictureOf(items, DateSeparator, TimeSeparator);
}

std::string FormatFloat(const std::string& Picture, double Value, const TFormatSettings& FS) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    TWriter out;
    const double magnitude = std::fabs(Value);
    if (Picture.empty()) {
        AppendGeneral(Decimal15(Value), Value < 0, 15, FS.DecimalSeparator, out);
        return out.Text();
    }
    const TNumberPicture& picture = NumberPictures().Get(Picture);
    // Fixed decimals keep every digit of an integer part of up to 18 digits; a
    // longer one is written in the general form.
    if (magnitude >= kWholeDigitsFrom && picture.IsFixed(Value < 0)) {
        if (magnitude >= kGeneralFrom)
            AppendGeneral(Decimal15(Value), Value < 0, 15, FS.DecimalSeparator, out);
        else
            picture.Append(WholeDecimal(Value), Value < 0, 15, FS, out);
    } else {
        picture.Append(Decimal15(Value), Value < 0, 15, FS, out);
    }
    return out.Text();
}

std::string FormatFloat(const std::string& Picture, std::int64_t Value, const TFormatSettings& FS) {
    TWriter out;
    if (Picture.empty())
        AppendGeneral(DecimalOfInteger(Value, 0), Value < 0, 19, FS.DecimalSeparator, out);
    else
        NumberPictures().Get(Picture).Append(DecimalOfInteger(Value, 0), Value < 0, 19, FS, out);
    return out.Text();
}

std::string FormatCurr(const std::string& Picture, TCurrency Value, const TFormatSettings& FS) {
    TWriter out;
    if (Picture.empty())
        AppendGeneral(DecimalOfInteger(Value.Value, 4), Value.Value < 0, 19, FS.DecimalSeparator, out);
    else
        NumberPictures().Get(Picture).Append(DecimalOfInteger(Value.Value, 4), Value.Value < 0, 19, FS, out);
    return out.Text();
}

std::string FormatDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS) {
    static const std::string kDefault = "c";
    const TDateParts parts = Decode(Value);
    TWriter out;
    AppendDate(DatePictures().Get(Picture.empty() ? kDefault : Picture), parts, FS, 1, out);
    return out.Text();
}

std::string FloatToStr(double Value, const TFormatSettings& FS) { return FormatFloat(std::string(), Value, FS); }

std::string CurrToStr(TCurrency Value, const TFormatSettings& FS) { return FormatCurr(std::string(), Value, FS); }

std::string IntToStr(std::int64_t Value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, Value).ptr);
}

std::string DateToStr(TDateTime Value, const TFormatSettings& FS) { return FormatDateTime("ddddd", Value, FS); }

std::string TimeToStr(TDateTime Value, const TFormatSettings& FS) { return FormatDateTime("tt", Value, FS); }

std::string DateTimeToStr(TDateTime Value, const TFormatSettings& FS) { return FormatDateTime("c", Value, FS); }

std::int64_t StrToInt(const std::string& S) {
    std::int64_t value = 0;
    if (!TryParseInt(S, value)) throw EConvertError(Format("'%s' is not a valid integer value", S.c_str()));
    return value;
}

std::int64_t StrToIntDef(const std::string& S, std::int64_t Default) {
    std::int64_t value = 0;
    return TryParseInt(S, value) ? value : Default;
}

double StrToFloat(const std::string& S, const TFormatSettings& FS) {
    double value = 0;
    if (!TryParseFloat(S, FS.DecimalSeparator, value))
        throw EConvertError(Format("'%s' is not a valid floating point value", S.c_str()));
    return value;
}

bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& FS) {
    return TryParseFloat(S, FS.DecimalSeparator, Value);
}

TCurrency StrToCurr(const std::string& S, const TFormatSettings& FS) {
    TCurrency value;
    if (!TryParseCurrency(S, FS.DecimalSeparator, value))
        throw EConvertError(Format("'%s' is not a valid floating point value", S.c_str()));
    return value;
}

TDateTime StrToDate(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime value = 0;
    if (!ScanDate(scanner, FS, value) || !scanner.AtEnd())
        throw EConvertError(Format("'%s' is not a valid date", S.c_str()));
    return value;
}

TDateTime StrToTime(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime value = 0;
    if (!ScanTime(scanner, FS, value) || !scanner.AtEnd())
        throw EConvertError(Format("'%s' is not a valid time", S.c_str()));
    return value;
}

TDateTime StrToDateTime(const std::string& S, const TFormatSettings& FS) {
    TDateScanner scanner(S);
    TDateTime date = 0;
    TDateTime time = 0;
    if (ScanDate(scanner, FS, date)) {
        if (scanner.AtEnd() || (ScanTime(scanner, FS, time) && scanner.AtEnd())) return date >= 0 ? date + time : date - time;
    } else {
        TDateScanner timeOnly(S);
        if (ScanTime(timeOnly, FS, time) && timeOnly.AtEnd()) return time;
    }
    throw EConvertError(Format("'%s' is not a valid date and time", S.c_str()));
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime value = 0;
    if (!TryEncodeDate(Year, Month, Day, value)) throw EConvertError("Invalid argument to date encode");
    return value;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime value = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, value)) throw EConvertError("Invalid argument to time encode");
    return value;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day) {
    const TDateParts parts = Decode(Value);
    Year = parts.Year;
    Month = parts.Month;
    Day = parts.Day;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec) {
    const TDateParts parts = Decode(Value);
    Hour = parts.Hour;
    Min = parts.Min;
    Sec = parts.Sec;
    MSec = parts.MSec;
}

int DayOfWeek(TDateTime Value) { return Decode(Value).DayOfWeek; }

TDateTime Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(now.tv_nsec / 1000000));
}

TDateTime Date() { return std::floor(Now()); }

}  // namespace tabulon
