/*
 * Translates FormatFloat number pictures and date-time pictures into worksheet number format
 * codes, giving nullopt wherever no code would show values the same way. ExcelNumberFormat splits
 * a picture into at most three sections, reads each into a TNumberSection and joins their codes
 * with semicolons. ExcelDateTimeFormat feeds the picture to a TDateTranslator, which turns runs of
 * letters into tokens and expands the settings' short and long formats in place. Its Code then
 * rejects any token a worksheet would read differently. Both paths use QuoteLiteral for literal
 * text.
 */
#include "exporters/documents/XLSXNumberFormat.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tabulon {

namespace {

char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }
bool IsLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// Characters a worksheet shows as they are without quotes.
bool ShownAsIs(char C) { return std::string_view("$+(:^{<=-/)!&~}> ").find(C) != std::string_view::npos; }

// Text shown as it is: the characters that need it in double quotes, a double
// quote escaped by a backslash.
std::string QuoteLiteral(std::string_view Text) {
    std::string code;
    bool open = false;
    for (const char c : Text) {
        // A double quote or an unquoted character closes any open quoted run. "kg/m" becomes
        // "kg"/"m", with the slash left outside the quotes.
        if (c == '"' || ShownAsIs(c)) {
            if (open) code += '"';
            open = false;
            code += c == '"' ? std::string("\\\"") : std::string(1, c);
            continue;
        }
        if (!open) code += '"';
        open = true;
        code += c;
    }
    if (open) code += '"';
    return code;
}

// The sections of a picture, split at the semicolons outside quotes; at most three.
std::vector<std::string_view> SplitSections(std::string_view Picture) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    // i runs one past the end, where a virtual ';' closes the last section, so even an empty
    // picture yields one empty section. A fourth section and anything after it are ignored. An
    // unclosed quote runs to the end, and the virtual semicolon still closes that section.
    for (std::size_t i = 0; i <= Picture.size() && sections.size() < 3; ++i) {
        const char c = i < Picture.size() ? Picture[i] : ';';
        if (quote) {
            if (c == quote) quote = 0;
            if (i < Picture.size()) continue;
        } else if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == ';' || i == Picture.size()) {
            sections.push_back(Picture.substr(start, i - start));
            start = i + 1;
        }
    }
    return sections;
}

// One section of a number picture, read as FormatFloat reads it.
struct TNumberSection {
    enum TKind { nkLiteral, nkDigit, nkPoint, nkExponent };
    struct TItem {
        explicit TItem(TKind K, bool Fraction = false) : Kind(K), AfterPoint(Fraction) {}
        TKind Kind;
        std::string Text;  // a literal's text
        bool AfterPoint = false;
        char Sign = '+';  // of an exponent
        int ExponentDigits = 0;
        char Letter = 'E';
    };
    std::vector<TItem> Items;
    // IntPlaces and FracPlaces count the digit placeholders before and after the point. ForcedInt
    // counts the places from the leftmost integer 0 to the point, and ForcedFrac the places from
    // the point to the rightmost fraction 0.
    int IntPlaces = 0, FracPlaces = 0, ForcedInt = 0, ForcedFrac = 0;
    bool Grouping = false, Scientific = false;

    explicit TNumberSection(std::string_view Text) {
        bool afterPoint = false;
        // firstZero is the integer place of the first 0. lastZero is the count of placeholders up
        // to and including the last 0.
        int firstZero = -1, lastZero = 0, digits = 0;
        for (std::size_t i = 0; i < Text.size(); ++i) {
            const char c = Text[i];
            switch (c) {
                case '0':
                case '#':
                    Items.emplace_back(nkDigit, afterPoint);
                    if (!afterPoint) {
                        if (c == '0' && firstZero < 0) firstZero = IntPlaces;
                        ++IntPlaces;
                    }
                    ++digits;
                    if (c == '0') lastZero = digits;
                    break;
                case '.':
                    // Only the first point counts; later points are dropped, and every placeholder
                    // after the first point is a fraction place.
                    if (!afterPoint) Items.emplace_back(nkPoint);
                    afterPoint = true;
                    break;
                // A comma anywhere turns grouping on and is otherwise dropped.
                case ',': Grouping = true; break;
                case '\'':
                case '"': {
                    std::size_t close = Text.find(c, i + 1);
                    if (close == std::string_view::npos) close = Text.size();
                    AddLiteral(Text.substr(i + 1, close - i - 1));
                    // An unclosed quote takes the rest of the section as literal text.
                    i = close;
                    break;
                }
                case 'E':
                case 'e':
                    // E starts an exponent only when a sign follows, and the zeros after the sign
                    // give its digit count: "E+00" gives 2. A second exponent and a bare E are
                    // literal text.
                    if (!Scientific && i + 1 < Text.size() && (Text[i + 1] == '+' || Text[i + 1] == '-')) {
                        TItem exponent(nkExponent);
                        exponent.Letter = c;
                        exponent.Sign = Text[++i];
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
        // For "#,##0.00#": IntPlaces 4, firstZero 3, digits 7 and lastZero 6, so FracPlaces 3,
        // ForcedInt 1 and ForcedFrac 2.
        FracPlaces = digits - IntPlaces;
        ForcedInt = firstZero < 0 ? 0 : IntPlaces - firstZero;
        ForcedFrac = std::max(0, lastZero - IntPlaces);
    }

    void AddLiteral(std::string_view Text) {
        // Adjacent literal characters merge into one literal item.
        if (Items.empty() || Items.back().Kind != nkLiteral) Items.emplace_back(nkLiteral);
        Items.back().Text.append(Text);
    }

    // The literals around the digits alone, with no exponent.
    bool Plain() const {
        // Only one literal at each end may stand outside the digits; a literal anywhere else sends
        // the section down the general path in Code.
        std::size_t first = 0, last = Items.size();
        if (first < last && Items[first].Kind == nkLiteral) ++first;
        if (first < last && Items[last - 1].Kind == nkLiteral) --last;
        return !Scientific && std::all_of(Items.begin() + static_cast<std::ptrdiff_t>(first),
                                          Items.begin() + static_cast<std::ptrdiff_t>(last),
                                          [](const TItem& I) { return I.Kind != nkLiteral; });
    }

    // The integer placeholders, grouped when asked: "#,##0", "00,000", "#".
    std::string IntegerDigits() const {
        // Takes at least the forced places. With grouping it takes four, so the comma has a place;
        // without grouping it takes one '#', or none when the picture has no integer placeholder.
        // "#,##0" gives "#,##0", and grouping with ForcedInt 5 gives "00,000".
        const int places = std::max(ForcedInt, Grouping ? 4 : std::min(IntPlaces, 1));
        std::string code;
        for (int place = places; place >= 1; --place) {
            code += place <= ForcedInt ? '0' : '#';
            if (Grouping && place == 4) code += ',';
        }
        return code;
    }

    std::string FractionDigits() const {
        std::string code;
        // Places up to ForcedFrac become '0', the rest '#'.
        for (int j = 0; j < FracPlaces; ++j) code += j < ForcedFrac ? '0' : '#';
        return FracPlaces > 0 ? "." + code : code;
    }

    std::optional<std::string> Code() const {
        // A worksheet writes the point whenever the code has one; the picture
        // only when a decimal is written.
        if (FracPlaces > 0 && ForcedFrac == 0) return std::nullopt;
        if (Plain()) {
            std::size_t first = 0, last = Items.size();
            std::string prefix, suffix;
            if (first < last && Items[first].Kind == nkLiteral) prefix = QuoteLiteral(Items[first++].Text);
            if (first < last && Items[last - 1].Kind == nkLiteral) suffix = QuoteLiteral(Items[--last].Text);
            return prefix + IntegerDigits() + FractionDigits() + suffix;
        }
        // Literals among the digits: each placeholder where the picture has it.
        // Worksheets read "##0.0E+0" as engineering notation and know no
        // grouped exponent form.
        if (Scientific && (Grouping || IntPlaces == 0 || (IntPlaces > 1 && ForcedInt < IntPlaces))) return std::nullopt;
        // Grouping with no integer placeholder leaves the comma nowhere to go.
        if (Grouping && IntPlaces == 0) return std::nullopt;
        std::string code;
        int intSeen = 0, fracSeen = 0;
        for (const TItem& item : Items) {
            switch (item.Kind) {
                case nkLiteral: code += QuoteLiteral(item.Text); break;
                case nkDigit:
                    if (!item.AfterPoint) {
                        // place counts down from IntPlaces to 1 across the integer placeholders,
                        // from left to right.
                        const int place = IntPlaces - intSeen++;
                        // Grouping is a comma between the placeholders of the thousands and the hundreds.
                        if (Grouping && place == IntPlaces && IntPlaces < 4)
                            code += "#," + std::string(static_cast<std::size_t>(3 - IntPlaces), '#');
                        // With fewer than four integer places, the missing placeholders were put
                        // in front: for "#0" with a comma, IntPlaces is 2 and the output is
                        // "#,##0".
                        code += place <= ForcedInt ? '0' : '#';
                        if (Grouping && place == 4) code += ',';
                    } else {
                        code += fracSeen++ < ForcedFrac ? '0' : '#';
                    }
                    break;
                case nkPoint:
                    // A point with no fraction place after it, as in "0.", is left out of the
                    // code.
                    if (FracPlaces > 0) code += '.';
                    break;
                case nkExponent:
                    // A lowercase exponent letter gets no code. The exponent always has at least
                    // one digit, so "E+" alone becomes "E+0".
                    if (item.Letter != 'E') return std::nullopt;
                    code += 'E';
                    code += item.Sign;
                    code.append(static_cast<std::size_t>(std::max(item.ExponentDigits, 1)), '0');
                    break;
            }
        }
        return code;
    }
};

// ------------------------------------------------------------------ dates

struct TSheetToken {
    enum TKind { skLiteral, skYear, skMonth, skDay, skHour, skMinute, skSecond, skFraction, skAmPm };
    TKind Kind;
    std::string Code;
    bool TwelveHour = false;
};

bool StartsWithText(std::string_view S, std::size_t Pos, std::string_view Prefix) {
    // Compares case-insensitively.
    if (S.size() - Pos < Prefix.size()) return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i)
        if (Upper(S[Pos + i]) != Upper(Prefix[i])) return false;
    return true;
}

// After an h: whether an am/pm specifier comes before the next h.
bool AmPmFollows(std::string_view P, std::size_t Pos) {
    // A quote of either kind toggles quoted, so ' and " are not told apart here.
    bool quoted = false;
    for (; Pos < P.size(); ++Pos) {
        const char c = Upper(P[Pos]);
        if (c == '\'' || c == '"')
            quoted = !quoted;
        else if (!quoted && c == 'A')
            return StartsWithText(P, Pos, "am/pm") || StartsWithText(P, Pos, "a/p") || StartsWithText(P, Pos, "ampm");
        else if (!quoted && c == 'H')
            return false;
    }
    return false;
}

class TDateTranslator {
public:
    explicit TDateTranslator(const TFormatSettings& FS) : FFS(FS) {}

    // False when a part of the picture has no format code.
    bool Add(std::string_view P, int Level) {
        // lastLetter holds the last letter seen, in uppercase, so an M after an H is read as
        // minutes even across a literal: "hh:mm" gives an hour and a minute.
        char lastLetter = ' ';
        bool twelveHour = false;
        for (std::size_t i = 0; i < P.size();) {
            const char starter = P[i];
            char token = Upper(starter);
            if (IsLetter(token)) {
                if (token == 'M' && lastLetter == 'H') token = 'N';
                lastLetter = token;
            }
            std::size_t count = 1;
            while (i + count < P.size() && P[i + count] == starter) ++count;
            switch (token) {
                // One or two y give "yy" and more give "yyyy"; months are capped at four m.
                case 'Y': Push(TSheetToken::skYear, count <= 2 ? "yy" : "yyyy"); break;
                case 'M': Push(TSheetToken::skMonth, std::string(std::min<std::size_t>(count, 4), 'm')); break;
                case 'D':
                    // d to dddd copy over, while ddddd and dddddd expand the short or long date
                    // format. Expansion nests at most two levels deep, and deeper ones are dropped
                    // without a word.
                    if (count <= 4) {
                        Push(TSheetToken::skDay, std::string(count, 'd'));
                    } else if (Level < 2) {
                        if (!Add(count == 5 ? FFS.ShortDateFormat : FFS.LongDateFormat, Level + 1)) return false;
                    }
                    break;
                case 'H':
                    Push(TSheetToken::skHour, count == 1 ? "h" : "hh");
                    // twelveHour is local to this call, so an am/pm in an expanded format counts
                    // only within that format.
                    FTokens.back().TwelveHour = twelveHour || AmPmFollows(P, i + count);
                    break;
                case 'N': Push(TSheetToken::skMinute, count == 1 ? "m" : "mm"); break;
                case 'S': Push(TSheetToken::skSecond, count == 1 ? "s" : "ss"); break;
                case 'Z':
                    // Only milliseconds written in full after seconds and a point.
                    if (count != 3 || FTokens.size() < 2 || FTokens.back().Kind != TSheetToken::skLiteral ||
                        FTokens.back().Code != "." || FTokens[FTokens.size() - 2].Kind != TSheetToken::skSecond)
                        return false;
                    // "ss.zzz" works this way: the "." literal is removed, and ".000" follows the
                    // seconds as one token.
                    FTokens.pop_back();
                    Push(TSheetToken::skFraction, ".000");
                    break;
                case 'T':
                    if (Level < 2 && !Add(count == 1 ? FFS.ShortTimeFormat : FFS.LongTimeFormat, Level + 1))
                        return false;
                    break;
                // A C anywhere leaves the picture without a code.
                case 'C': return false;
                case 'A':
                    // An A is read one letter at a time unless it starts a specifier. am/pm and
                    // a/p pass only when spelled in uppercase, and ampm only when the settings'
                    // strings are AM and PM.
                    count = 1;
                    if (StartsWithText(P, i, "am/pm")) {
                        if (P.substr(i, 5) != "AM/PM") return false;
                        Push(TSheetToken::skAmPm, "AM/PM");
                        count = 5;
                    } else if (StartsWithText(P, i, "a/p")) {
                        if (P.substr(i, 3) != "A/P") return false;
                        Push(TSheetToken::skAmPm, "A/P");
                        count = 3;
                    } else if (StartsWithText(P, i, "ampm")) {
                        if (FFS.TimeAMString != "AM" || FFS.TimePMString != "PM") return false;
                        Push(TSheetToken::skAmPm, "AM/PM");
                        count = 4;
                    } else {
                        Literal(P.substr(i, 1));
                        break;
                    }
                    twelveHour = true;
                    break;
                case '/':
                    count = 1;
                    // / and : become the settings' separators as literals, and a zero separator
                    // writes nothing.
                    if (FFS.DateSeparator) Literal(std::string(1, FFS.DateSeparator));
                    break;
                case ':':
                    count = 1;
                    if (FFS.TimeSeparator) Literal(std::string(1, FFS.TimeSeparator));
                    break;
                case '\'':
                case '"': {
                    std::size_t close = P.find(starter, i + 1);
                    if (close == std::string_view::npos) close = P.size();
                    Literal(P.substr(i + 1, close - i - 1));
                    // count covers the closing quote, or stops at the end when there is none.
                    count = std::min(close + 1, P.size()) - i;
                    break;
                }
                // Any other character is literal text, taken as a whole run.
                default: Literal(P.substr(i, count));
            }
            i += count;
        }
        return true;
    }

    // The code, when a worksheet reads every token as the picture means it.
    std::optional<std::string> Code() const {
        const bool hasAmPm = std::any_of(FTokens.begin(), FTokens.end(),
                                         [](const TSheetToken& T) { return T.Kind == TSheetToken::skAmPm; });
        std::string code;
        for (std::size_t i = 0; i < FTokens.size(); ++i) {
            const TSheetToken& token = FTokens[i];
            switch (token.Kind) {
                case TSheetToken::skLiteral: code += QuoteLiteral(token.Code); continue;
                case TSheetToken::skHour:
                    // A worksheet shows every hour in twelve-hour form once the code has an AM/PM,
                    // so a 24-hour hour beside one, or a 12-hour hour without one, has no code.
                    if (token.TwelveHour != hasAmPm) return std::nullopt;
                    break;
                // Three or more m are months either way, so only m and mm are checked. From
                // "yyyy-nn" the minute sits after a year, where a worksheet would read a month, so
                // there is no code.
                case TSheetToken::skMonth:
                case TSheetToken::skMinute:
                    // A worksheet takes m and mm for minutes right after an hour or
                    // before a second, for months elsewhere.
                    if (token.Code.size() <= 2 &&
                        (Neighbour(i, -1) == TSheetToken::skHour || Neighbour(i, +1) == TSheetToken::skSecond) !=
                            (token.Kind == TSheetToken::skMinute))
                        return std::nullopt;
                    break;
                default: break;
            }
            code += token.Code;
        }
        return code;
    }

private:
    void Push(TSheetToken::TKind Kind, const std::string& Code) { FTokens.push_back({Kind, Code}); }
    void Literal(std::string_view Text) {
        if (FTokens.empty() || FTokens.back().Kind != TSheetToken::skLiteral) Push(TSheetToken::skLiteral, "");
        FTokens.back().Code.append(Text);
    }
    // The kind of the nearest token that is no literal, before (-1) or after (+1) token I.
    TSheetToken::TKind Neighbour(std::size_t I, int Step) const {
        // Walks outward from I, skipping literals. Reaching either end gives skLiteral, meaning no
        // neighbour.
        for (auto j = static_cast<std::ptrdiff_t>(I) + Step; j >= 0 && j < static_cast<std::ptrdiff_t>(FTokens.size());
             j += Step)
            if (FTokens[static_cast<std::size_t>(j)].Kind != TSheetToken::skLiteral)
                return FTokens[static_cast<std::size_t>(j)].Kind;
        return TSheetToken::skLiteral;
    }

    const TFormatSettings& FFS;
    std::vector<TSheetToken> FTokens;
};

}  // namespace

std::optional<std::string> ExcelNumberFormat(const std::string& Picture) {
    const std::vector<std::string_view> sections = SplitSections(Picture);
    // An empty first section gives General only when it is the only section.
    if (sections[0].empty()) {
        if (sections.size() == 1) return "General";
        return std::nullopt;
    }
    const std::optional<std::string> positive = TNumberSection(sections[0]).Code();
    if (!positive) return std::nullopt;
    if (sections.size() == 1) return positive;
    // An empty section falls back to the first, which then writes the sign.
    std::string negative = "-" + *positive;
    // "0.00;;0" gives "0.00;-0.00;0".
    if (!sections[1].empty()) {
        const std::optional<std::string> code = TNumberSection(sections[1]).Code();
        if (!code) return std::nullopt;
        negative = *code;
    }
    if (sections.size() == 2) return *positive + ";" + negative;
    // An empty third section takes the positive code.
    std::string zero = *positive;
    if (!sections[2].empty()) {
        const std::optional<std::string> code = TNumberSection(sections[2]).Code();
        if (!code) return std::nullopt;
        zero = *code;
    }
    return *positive + ";" + negative + ";" + zero;
}

std::optional<std::string> ExcelDateTimeFormat(const std::string& Picture, const TFormatSettings& FS) {
    TDateTranslator translator(FS);
    // An empty picture has no code.
    if (Picture.empty() || !translator.Add(Picture, 0)) return std::nullopt;
    return translator.Code();
}

}  // namespace tabulon
