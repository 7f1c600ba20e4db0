#pragma once
/// \file
/// UTF-8 text helpers and conversion between UTF-8 and code pages (glibc iconv).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tabulon {

/// The number of UTF-8 among the code pages, as Windows numbers them.
constexpr int CP_UTF8 = 65001;

/// The code page the system's "ANSI" text is in: UTF-8 unless the program sets another.
int SystemCodePage();
/// Sets the code page SystemCodePage gives; one iconv does not know raises
/// EConvertError "Code page N is not supported" and keeps the old one.
void SetSystemCodePage(int CodePage);

/// iconv name of a Windows code page number ("CP1252", "UTF-8", ...).
std::string CodePageName(int CodePage);

/// Converts UTF-8 text to a code page. A character the code page lacks is
/// replaced by Replacement (when empty, the character is dropped).
/// Raises EConvertError for an unknown code page.
std::string Utf8ToCodePage(const std::string& Text, int CodePage, const std::string& Replacement = "?");
/// The same, replacing each character the code page lacks by what Substitute
/// gives for it (text the code page has, such as a character reference).
std::string Utf8ToCodePage(const std::string& Text, int CodePage,
                           const std::function<std::string(char32_t)>& Substitute);
/// True when every character of Text exists in the code page.
bool CodePageCanEncode(const std::string& Text, int CodePage);
/// The code page of a character-set name as XML declarations and MIME headers
/// give it ("UTF-8", "windows-1252", "ISO-8859-15", "KOI8-R", "Shift_JIS", ...),
/// without regard to case; 0 for a name it does not know and for encodings that
/// do not keep ASCII as it is (UTF-16, UTF-32).
int CodePageOfCharset(const std::string& Name);
/// Converts code-page text to UTF-8; invalid bytes become U+FFFD.
std::string CodePageToUtf8(const std::string& Text, int CodePage);

/// Decodes the character at Pos (advancing Pos); invalid bytes give U+FFFD and advance by one.
char32_t Utf8Next(const std::string& S, std::size_t& Pos);
/// The UTF-8 bytes of a character; a surrogate or a number beyond U+10FFFF gives U+FFFD.
std::string Utf8Encode(char32_t CodePoint);
/// Number of characters.
std::size_t Utf8Length(const std::string& S);
/// The longest prefix of at most MaxBytes bytes that ends on a character boundary.
std::string Utf8TruncateBytes(const std::string& S, std::size_t MaxBytes);
/// The first MaxChars characters.
std::string Utf8TruncateChars(const std::string& S, std::size_t MaxChars);
/// Whether every byte of S is below 128 (true for the empty string).
bool IsAscii(const std::string& S);
/// True when S is well-formed UTF-8: no stray or missing continuation bytes, no
/// overlong forms, no surrogates (ED A0 80..ED BF BF), nothing beyond U+10FFFF.
bool IsValidUtf8(const std::string& S);
/// Replaces by U+FFFD what no XML or HTML document may hold: control characters
/// other than tab, line feed and carriage return (NUL among them), bytes that
/// are no UTF-8 and the non-characters U+FFFE and U+FFFF. Returns how many.
std::size_t ReplaceNonDocumentCharacters(std::string& Text);

}  // namespace tabulon
