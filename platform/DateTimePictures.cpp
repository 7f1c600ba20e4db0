// Dates and times as text: the picture language of FormatDateTime.
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "platform/DefaultPictures.h"
#include "platform/SysUtilsInternal.h"

namespace tabulon {

using namespace sysutils;

namespace {

// ---------------------------------------------------------------------------
// Date pictures

struct TDateToken {
    // The token kinds TDatePicture produces and AppendDate turns into text. Number kinds use
    // Width. Literals and am/pm tokens use Text and PmText. The rest expand from the format
    // settings.
    enum TKind : unsigned char {
        dkLiteral,
        dkYear,
        dkMonth,
        dkMonthShort,
        dkMonthLong,
        dkDay,
        dkDayShort,
        dkDayLong,
        dkShortDate,
        dkLongDate,
        dkHour,
        dkMinute,
        dkSecond,
        dkMSec,
        dkShortTime,
        dkLongTime,
        dkAmPm,
        dkAmPmSettings,
        dkDateTime,
        dkDateSeparator,
        dkTimeSeparator
    };
    // Width stays 0 for the kinds that are not numbers.
    explicit TDateToken(TKind K, int W = 0) : Kind(K), Width(W) {}
    TKind Kind;
    int Width;  // least digits of a number
    // Set only on dkHour tokens, when an am/pm specifier comes before the h or follows it before
    // the next h.
    bool TwelveHour = false;
    std::string Text;    // a literal; the morning text of am/pm
    std::string PmText;  // the afternoon text of am/pm
};

// A picture split once into tokens, so that formatting a value only walks this vector. Pictures
// are kept per thread by DatePictures.
struct TDatePicture {
    std::vector<TDateToken> Tokens;

    // Reads runs of one exact byte. The run is case-sensitive, so "Mm" is two runs of one, while
    // the switch works on the upper-case letter. lastLetter records only letters outside quotes,
    // because a quote byte starts its own run.
    explicit TDatePicture(std::string_view P) {
        char lastLetter = ' ';
        bool twelveHour = false;
        std::size_t i = 0;
        while (i < P.size()) {
            const char starter = P[i];
            char token = AsciiUpper(starter);
            if (IsAsciiLetter(token)) {
                // An m right after an h is minutes, not month. "hh:mm" gives minutes because ':'
                // is no letter and leaves lastLetter at H, while "hh x mm" gives a month.
                if (token == 'M' && lastLetter == 'H') token = 'N';
                lastLetter = token;
            }
            std::size_t count = 1;
            while (i + count < P.size() && P[i + count] == starter) ++count;
            // Runs longer than four still count as four for Width. Year and day kinds use count
            // itself where its length matters.
            const auto width = static_cast<int>(std::min<std::size_t>(count, 4));
            switch (token) {
                // One or two y's give the year modulo 100 in two digits. Three or more give the
                // full year padded to four.
                case 'Y': Add(TDateToken::dkYear, count <= 2 ? 2 : 4); break;
                case 'M':
                    Add(count <= 2   ? TDateToken::dkMonth
                        : count == 3 ? TDateToken::dkMonthShort
                                     : TDateToken::dkMonthLong,
                        width);
                    break;
                case 'D': {
                    // Indexed by run length: d and dd are numbers, ddd and dddd are day names,
                    // ddddd is the short date, and dddddd and longer are the long date.
                    static constexpr TDateToken::TKind kDayKinds[] = {TDateToken::dkDay,       TDateToken::dkDay,
                                                                      TDateToken::dkDayShort,  TDateToken::dkDayLong,
                                                                      TDateToken::dkShortDate, TDateToken::dkLongDate};
                    Add(kDayKinds[std::min<std::size_t>(count, 6) - 1], width);
                    break;
                }
                case 'H':
                    Add(TDateToken::dkHour, std::min(width, 2));
                    // twelveHour covers an h after an am/pm specifier. AmPmFollows covers an h
                    // before one, as in "h:mm am/pm".
                    Tokens.back().TwelveHour = twelveHour || AmPmFollows(P, i + count);
                    break;
                case 'N': Add(TDateToken::dkMinute, std::min(width, 2)); break;
                case 'S': Add(TDateToken::dkSecond, std::min(width, 2)); break;
                case 'Z': Add(TDateToken::dkMSec, std::min(width, 3)); break;
                case 'T': Add(count == 1 ? TDateToken::dkShortTime : TDateToken::dkLongTime, 0); break;
                case 'C': Add(TDateToken::dkDateTime, 0); break;
                case 'A':
                    // The run length of 'a' means nothing here, so count is reset and set again to
                    // the length of the specifier that matched.
                    count = 1;
                    if (StartsWithText(P, i, "am/pm")) {
                        // The texts come from the picture itself, so "AM/PM" writes "AM" or "PM"
                        // and "am/pm" writes "am" or "pm".
                        AddAmPm(P.substr(i, 2), P.substr(i + 3, 2));
                        count = 5;
                    } else if (StartsWithText(P, i, "a/p")) {
                        AddAmPm(P.substr(i, 1), P.substr(i + 2, 1));
                        count = 3;
                    } else if (StartsWithText(P, i, "ampm")) {
                        Add(TDateToken::dkAmPmSettings, 0);
                        count = 4;
                    } else {
                        // An a that starts no specifier is a one-byte literal and leaves
                        // twelveHour as it was.
                        AddLiteral(P.substr(i, 1));
                        break;
                    }
                    twelveHour = true;
                    break;
                case '/':
                    Add(TDateToken::dkDateSeparator, 0);
                    // Each separator byte is its own token, so "//" writes the separator twice.
                    count = 1;
                    break;
                case ':':
                    Add(TDateToken::dkTimeSeparator, 0);
                    count = 1;
                    break;
                case '\'':
                case '"': {
                    // A quoted text runs to the next quote of the same kind, or to the end when
                    // unclosed. For "'at' h", close is 3, the literal is "at" and count is 4,
                    // taking in both quotes.
                    std::size_t close = P.find(starter, i + 1);
                    if (close == std::string_view::npos) close = P.size();
                    AddLiteral(P.substr(i + 1, close - i - 1));
                    count = std::min(close + 1, P.size()) - i;
                    break;
                }
                // Digits, spaces, punctuation and unknown letters are copied as they stand;
                // AddLiteral joins them with a literal before them.
                default: AddLiteral(P.substr(i, count));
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

    // Width 0 for the kinds whose text does not depend on it.
    void Add(TDateToken::TKind Kind, int Width) { Tokens.emplace_back(Kind, Width); }
    void AddAmPm(std::string_view Am, std::string_view Pm) {
        TDateToken& token = Tokens.emplace_back(TDateToken::dkAmPm);
        token.Text = Am;
        token.PmText = Pm;
    }
    void AddLiteral(std::string_view Text) {
        // Runs of literals are merged into one token, so AppendDate puts them out with a single
        // call.
        if (Tokens.empty() || Tokens.back().Kind != TDateToken::dkLiteral) Tokens.emplace_back(TDateToken::dkLiteral);
        Tokens.back().Text.append(Text);
    }
};

TPictureCache<TDatePicture>& DatePictures() {
    // One cache per thread, so no lock is needed. Pictures returned by Get are referenced, not
    // copied, by the callers here.
    thread_local TPictureCache<TDatePicture> cache;
    return cache;
}

// The short and long formats of FS expand once; a format naming another is not
// expanded further, so no picture can loop.
void AppendDate(const TDatePicture& Picture, const TDateParts& T, const TFormatSettings& FS, int Level, TWriter& Out);

// FormatDateTime starts at level 1, so "c" expands ShortDateFormat at level 2. A "ddddd" or "c"
// inside that format writes nothing, since level 2 is not below 2.
void AppendNested(const std::string& Picture, const TDateParts& T, const TFormatSettings& FS, int Level, TWriter& Out) {
    if (Level < 2) AppendDate(DatePictures().Get(Picture, false), T, FS, Level + 1, Out);
}

void AppendDate(const TDatePicture& Picture, const TDateParts& T, const TFormatSettings& FS, int Level, TWriter& Out) {
    for (const TDateToken& token : Picture.Tokens) {
        switch (token.Kind) {
            case TDateToken::dkLiteral: Out.Put(token.Text); break;
            case TDateToken::dkYear:
                // For "yy", 2024 gives 24 and 2005 gives 5, padded to "05". For "yyyy", year 987
                // becomes "0987".
                AppendPadded(Out, static_cast<std::uint64_t>(token.Width == 2 ? T.Year % 100 : T.Year), token.Width);
                break;
            case TDateToken::dkMonth: AppendPadded(Out, static_cast<std::uint64_t>(T.Month), token.Width); break;
            // Months run 1 to 12 and index the name arrays from 0.
            case TDateToken::dkMonthShort: Out.Put(FS.ShortMonthNames[T.Month - 1]); break;
            case TDateToken::dkMonthLong: Out.Put(FS.LongMonthNames[T.Month - 1]); break;
            case TDateToken::dkDay: AppendPadded(Out, static_cast<std::uint64_t>(T.Day), token.Width); break;
            case TDateToken::dkDayShort: Out.Put(FS.ShortDayNames[T.DayOfWeek - 1]); break;
            case TDateToken::dkDayLong: Out.Put(FS.LongDayNames[T.DayOfWeek - 1]); break;
            case TDateToken::dkShortDate: AppendNested(FS.ShortDateFormat, T, FS, Level, Out); break;
            case TDateToken::dkLongDate: AppendNested(FS.LongDateFormat, T, FS, Level, Out); break;
            case TDateToken::dkHour: {
                int hour = T.Hour;
                // Twelve-hour form maps hour 0 to 12 and 13 to 23 to 1 to 11. So 0:30 writes "12"
                // and 15:00 writes "3".
                if (token.TwelveHour) hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
                AppendPadded(Out, static_cast<std::uint64_t>(hour), token.Width);
                break;
            }
            case TDateToken::dkMinute: AppendPadded(Out, static_cast<std::uint64_t>(T.Min), token.Width); break;
            case TDateToken::dkSecond: AppendPadded(Out, static_cast<std::uint64_t>(T.Sec), token.Width); break;
            case TDateToken::dkMSec: AppendPadded(Out, static_cast<std::uint64_t>(T.MSec), token.Width); break;
            case TDateToken::dkShortTime: AppendNested(FS.ShortTimeFormat, T, FS, Level, Out); break;
            case TDateToken::dkLongTime: AppendNested(FS.LongTimeFormat, T, FS, Level, Out); break;
            // Hours 0 to 11 take the morning text.
            case TDateToken::dkAmPm: Out.Put(T.Hour < 12 ? token.Text : token.PmText); break;
            case TDateToken::dkAmPmSettings: Out.Put(T.Hour < 12 ? FS.TimeAMString : FS.TimePMString); break;
            case TDateToken::dkDateTime:
                AppendNested(FS.ShortDateFormat, T, FS, Level, Out);
                // Milliseconds alone do not bring in the time: 0:00:00.500 writes only the short
                // date.
                if (T.Hour != 0 || T.Min != 0 || T.Sec != 0) {
                    Out.Put(' ');
                    AppendNested(FS.LongTimeFormat, T, FS, Level, Out);
                }
                break;
            case TDateToken::dkDateSeparator:
                // A separator of '\0' writes nothing at all.
                if (FS.DateSeparator) Out.Put(FS.DateSeparator);
                break;
            case TDateToken::dkTimeSeparator:
                if (FS.TimeSeparator) Out.Put(FS.TimeSeparator);
                break;
        }
    }
}

}  // namespace

// Decode splits the value once, and every token reads those parts. An empty picture formats as
// "c".
std::string FormatDateTime(const std::string& Picture, TDateTime Value, const TFormatSettings& FS) {
    static const std::string kDefault = "c";
    const TDateParts parts = Decode(Value);
    TWriter out;
    AppendDate(DatePictures().Get(Picture.empty() ? kDefault : Picture), parts, FS, 1, out);
    return out.Text();
}

std::string DateToStr(TDateTime Value, const TFormatSettings& FS) {
    // "ddddd" is the short date format; the common one has a shortcut.
    if (std::string text; TryAppendShortDateTime(FS.ShortDateFormat, Value, FS, text)) return text;
    return FormatDateTime("ddddd", Value, FS);
}

// "tt" expands LongTimeFormat.
std::string TimeToStr(TDateTime Value, const TFormatSettings& FS) { return FormatDateTime("tt", Value, FS); }

std::string DateTimeToStr(TDateTime Value, const TFormatSettings& FS) {
    // Taken only when the short date and long time formats are "M/d/yyyy" and "h:mm:ss AMPM".
    // Otherwise "c" gives the same text by the general route.
    if (std::string text; TryAppendDateAndTime(Value, FS, text)) return text;
    return FormatDateTime("c", Value, FS);
}

}  // namespace tabulon
