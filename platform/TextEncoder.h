#pragma once
/// \file
/// Writes UTF-8 text in an encoding named as iconv names it ("ISO-8859-1",
/// "CP1252", "UTF-16LE", ...), and tells which character it lacks.
#include <string>

namespace tabulon {

/// A converter from UTF-8 to one encoding, for the writers whose files may be
/// in another (text, SQL). It holds an iconv handle: not copyable.
class TTextEncoder {
public:
    /// Raises EConvertError for a name iconv does not know. "UTF-16" and
    /// "UTF-32" without a byte order are written little-endian; such files are
    /// read right only with a byte-order mark (NeedsByteOrderMark).
    explicit TTextEncoder(const std::string& Encoding);
    ~TTextEncoder();
    TTextEncoder(const TTextEncoder&) = delete;
    TTextEncoder& operator=(const TTextEncoder&) = delete;

    /// True for the names of UTF-8 ("UTF-8", "utf8"): text is written as it is.
    static bool IsUtf8(const std::string& Encoding);

    /// The encoding's name as given.
    const std::string& Encoding() const { return FEncoding; }
    /// Text in the encoding. At the first character the encoding lacks,
    /// returns false with that character in Missing.
    bool Encode(const std::string& Utf8, std::string& Out, char32_t& Missing);
    /// Text in the encoding; raises EConvertError naming the first character
    /// the encoding lacks.
    std::string Encode(const std::string& Utf8);
    /// Text in the encoding; a character it lacks is written as "?" when
    /// Replace is set, else raises EConvertError quoting the start of the text.
    std::string Encode(const std::string& Utf8, bool Replace);
    /// Text in the encoding, with every character it lacks written as an
    /// HTML or XML character reference ("&#937;").
    std::string EncodeWithReferences(const std::string& Utf8);
    /// Replaces in Utf8 every character the encoding lacks by "?"; returns how many.
    int ReplaceMissing(std::string& Utf8);
    /// U+FEFF in the encoding; raises EConvertError when the encoding has none
    /// (single-byte code pages).
    std::string ByteOrderMark();
    /// Whether readers need a byte-order mark to read the text right: "UTF-16"
    /// and "UTF-32" named without a byte order.
    bool NeedsByteOrderMark() const { return FNeedsByteOrderMark; }

private:
    /// Appends Utf8 from byte From on, in the encoding, to Out, up to the first
    /// character the encoding lacks; gives that character's position, or npos.
    std::size_t EncodeUntilMissing(const std::string& Utf8, std::size_t From, std::string& Out);
    std::string FEncoding;
    void* FHandle;
    bool FNeedsByteOrderMark = false;
};

/// "U+00E9" for a character in messages.
std::string CharacterName(char32_t Character);

/// Fits the text of a cell to the encoding. True when the encoding holds it
/// whole. Otherwise, with Replace, the characters it lacks become "?" and the
/// result is false (a lossy cell); without, raises EConvertError
/// "record 3, field Name: the character U+03A9 has no place in ISO-8859-1".
bool FitCellText(TTextEncoder& Encoder, std::string& Text, bool Replace, int RecNo, const std::string& FieldName);
/// The reason given for the cells FitCellText replaced characters in.
std::string MissingCharactersReason(const std::string& Encoding);

}  // namespace tabulon
