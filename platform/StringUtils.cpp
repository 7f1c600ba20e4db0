/*
 * Gives ASCII-only helpers for trimming, case-insensitive comparison, case conversion and
 * splitting a "key=value" line. Bytes above 127, UTF-8 sequences among them, are never changed or
 * matched across case.
 */
#include "platform/StringUtils.h"

#include <algorithm>

namespace tabulon {

namespace {

// The cast to unsigned char keeps UTF-8 bytes, which are negative as signed char, from counting as
// blanks.
bool IsBlankOrControl(char C) { return static_cast<unsigned char>(C) <= ' '; }
char UpperChar(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }
char LowerChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

}  // namespace

std::string TrimBlanks(const std::string& S) {
    std::size_t first = 0, last = S.size();
    while (first < last && IsBlankOrControl(S[first])) ++first;
    while (last > first && IsBlankOrControl(S[last - 1])) --last;
    return S.substr(first, last - first);
}

bool SameText(std::string_view A, std::string_view B) {
    return A.size() == B.size() &&
           std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return UpperChar(X) == UpperChar(Y); });
}

std::string UpperCase(const std::string& S) {
    std::string result = S;
    std::transform(result.begin(), result.end(), result.begin(), UpperChar);
    return result;
}

std::string LowerCase(const std::string& S) {
    std::string result = S;
    std::transform(result.begin(), result.end(), result.begin(), LowerChar);
    return result;
}

// The split is at the first '=', so "a = b=c" gives Key "a" and Value "b=c". Without an '=', both
// outputs stay untouched.
bool SplitKeyValue(const std::string& Line, std::string& Key, std::string& Value) {
    const std::size_t eq = Line.find('=');
    if (eq == std::string::npos) return false;
    Key = TrimBlanks(Line.substr(0, eq));
    Value = TrimBlanks(Line.substr(eq + 1));
    return true;
}

}  // namespace tabulon
