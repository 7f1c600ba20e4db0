#pragma once
// What the number and date pictures, the parsing of text and the locale
// settings share: small text helpers, the buffer a formatting routine writes
// into, the caches of parsed pictures, and the calendar.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon::sysutils {

inline bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
inline bool IsDigit(char C) { return C >= '0' && C <= '9'; }
inline char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }
inline bool IsBlank(char C) { return C == ' ' || C == '\t'; }
// Whether S holds Prefix at Pos, without regard to ASCII letter case.
inline bool StartsWithText(std::string_view S, std::size_t Pos, std::string_view Prefix) {
    return S.size() - Pos >= Prefix.size() && SameText(S.substr(Pos, Prefix.size()), Prefix);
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
inline void AppendPadded(TWriter& Out, std::uint64_t Value, int Width) {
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
// Calendar

constexpr std::int64_t kMSecsPerDay = 86400000;
constexpr std::int64_t kDaysBefore1970 = 25569;  // 30 December 1899 to 1 January 1970
constexpr std::int64_t kFirstDay = -693593;      // 1 January 0001
constexpr std::int64_t kLastDay = 2958465;       // 31 December 9999

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t Year, unsigned Month, unsigned Day);
void CivilFromDays(std::int64_t Days, int& Year, int& Month, int& Day);
bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value);

struct TDateParts {
    int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;
    int Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

// Splits a date-time, rounded to the millisecond, into its parts; false out of range.
bool TryDecode(TDateTime Value, TDateParts& Parts);
// As TryDecode; raises EConvertError out of range.
TDateParts Decode(TDateTime Value);

}  // namespace tabulon::sysutils
