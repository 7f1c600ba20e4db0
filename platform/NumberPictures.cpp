// Numbers as text: the number picture language of FormatFloat and FormatCurr.
#include "platform/SysUtils.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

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
    if (Digits == 0) {
        D.Len = 0;
        D.Exponent = 0;
        return;
    }
    // Trailing zeros come off the number before it becomes text: a value with
    // a few decimals arrives scaled to fifteen digits.
    int zeros = 0;
    while (Digits % 100000000 == 0) {
        Digits /= 100000000;
        zeros += 8;
    }
    for (const auto& [power, count] : {std::pair<std::uint64_t, int>{10000, 4}, {100, 2}, {10, 1}}) {
        if (Digits % power == 0) {
            Digits /= power;
            zeros += count;
        }
    }
    const auto end = std::to_chars(D.Digits, D.Digits + sizeof D.Digits, Digits).ptr;
    D.Len = static_cast<int>(end - D.Digits);
    D.Exponent = D.Len + zeros + Exponent;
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
                case ',': Grouping = true; break;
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
                default: AddLiteral(Text.substr(i, 1));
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
                std::all_of(Items.begin() + static_cast<std::ptrdiff_t>(first),
                            Items.begin() + static_cast<std::ptrdiff_t>(last), [](const TNumberItem& I) {
                                return I.Kind == TNumberItem::nkDigit || I.Kind == TNumberItem::nkPoint;
                            });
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
            if (Grouping && P > 1 && (P - 1) % 3 == 0 && FS.ThousandSeparator != '\0') Out.Put(FS.ThousandSeparator);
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
                case TNumberItem::nkLiteral: Out.Put(item.Text); break;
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
                case TNumberItem::nkExponent: break;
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
                case TNumberItem::nkLiteral: Out.Put(item.Text); break;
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

}  // namespace

TCurrency TCurrency::FromDouble(double D) {
    // An amount of at most four decimals (any stored price): an integer R below
    // 10^15 with R / 10000 reading back as D is D's 15-digit decimal form
    // already, so rounding it to four decimals changes nothing.
    if (std::fabs(D) < 1e11) {
        const double scaled = std::round(D * 10000);
        if (scaled / 10000 == D) return TCurrency{static_cast<std::int64_t>(scaled)};
    }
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

std::string FloatToStr(double Value, const TFormatSettings& FS) { return FormatFloat(std::string(), Value, FS); }

std::string CurrToStr(TCurrency Value, const TFormatSettings& FS) { return FormatCurr(std::string(), Value, FS); }

std::string IntToStr(std::int64_t Value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, Value).ptr);
}

}  // namespace tabulon
