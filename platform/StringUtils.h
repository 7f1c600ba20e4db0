#pragma once
/// \file
/// Text helpers on UTF-8 strings that look at ASCII only.
#include <string>
#include <string_view>

namespace tabulon {

/// Blanks and control characters (bytes up to 32) removed at both ends.
std::string TrimBlanks(const std::string& S);
/// Equal without regard to ASCII letter case.
bool SameText(std::string_view A, std::string_view B);
/// S with the ASCII letters a-z upper-cased; other bytes, UTF-8 included, unchanged.
std::string UpperCase(const std::string& S);
/// S with the ASCII letters A-Z lower-cased; other bytes, UTF-8 included, unchanged.
std::string LowerCase(const std::string& S);
/// Splits "key=value" at the first "=", both sides trimmed; false when there is no "=".
bool SplitKeyValue(const std::string& Line, std::string& Key, std::string& Value);

}  // namespace tabulon
