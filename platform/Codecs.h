#pragma once
// UTF-8 text helpers and conversion between UTF-8 and code pages (glibc iconv).
#include <cstddef>
#include <cstdint>
#include <string>

namespace tabulon {

constexpr int CP_UTF8 = 65001;

// The code page the system's "ANSI" text is in: UTF-8 unless the program sets another.
int SystemCodePage();
void SetSystemCodePage(int CodePage);

// iconv name of a Windows code page number ("CP1252", "UTF-8", ...).
std::string CodePageName(int CodePage);

// Converts UTF-8 text to a code page. A character the code page lacks is
// replaced by Replacement (when empty, the character is dropped).
// Raises EConvertError for an unknown code page.
std::string Utf8ToCodePage(const std::string& Text, int CodePage, const std::string& Replacement = "?");
// True when every character of Text exists in the code page.
bool CodePageCanEncode(const std::string& Text, int CodePage);
// Converts code-page text to UTF-8; invalid bytes become U+FFFD.
std::string CodePageToUtf8(const std::string& Text, int CodePage);

// Decodes the character at Pos (advancing Pos); invalid bytes give U+FFFD and advance by one.
char32_t Utf8Next(const std::string& S, std::size_t& Pos);
std::string Utf8Encode(char32_t CodePoint);
// Number of characters.
std::size_t Utf8Length(const std::string& S);
// The longest prefix of at most MaxBytes bytes that ends on a character boundary.
std::string Utf8TruncateBytes(const std::string& S, std::size_t MaxBytes);
// The first MaxChars characters.
std::string Utf8TruncateChars(const std::string& S, std::size_t MaxChars);
bool IsAscii(const std::string& S);

}  // namespace tabulon
