/*
 * Converts UTF-8 text to a named encoding through an iconv handle opened once per encoder.
 * EncodeUntilMissing is the core step: it converts from an offset until the first character the
 * target cannot take and returns that character's offset. Encode, EncodeWithReferences and
 * ReplaceMissing loop over it to raise, write numeric references, or substitute '?'. Unmarked
 * UTF-16/32 names are opened as little-endian, so iconv adds no mark of its own. ByteOrderMark
 * writes the mark explicitly.
 */
#include "platform/TextEncoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "platform/Classes.h"
#include "platform/Codecs.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

iconv_t Handle(void* H) { return static_cast<iconv_t>(H); }

// glibc writes "UTF-16" and "UTF-32" with a mark of its own at the start of
// every conversion; the byte order is named here so that the mark is the
// writer's choice.
std::string WithByteOrder(const std::string& Encoding, bool& NeedsMark) {
    const std::string upper = UpperCase(Encoding);
    for (const char* name : {"UTF-16", "UTF16", "UCS-2", "UTF-32", "UTF32", "UCS-4"}) {
        if (upper == name) {
            NeedsMark = true;
            // "UTF-16", "UTF16" and "UCS-2" become UTF-16LE, and the three 32-bit names become
            // UTF-32LE.
            return upper.find("16") != std::string::npos || upper == "UCS-2" ? "UTF-16LE" : "UTF-32LE";
        }
    }
    return Encoding;
}

}  // namespace

TTextEncoder::TTextEncoder(const std::string& Encoding) : FEncoding(Encoding) {
    const std::string name = WithByteOrder(Encoding, FNeedsByteOrderMark);
    const iconv_t cd = iconv_open(name.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError("unknown encoding \"" + Encoding + "\"");
    FHandle = cd;
}

TTextEncoder::~TTextEncoder() { iconv_close(Handle(FHandle)); }

bool TTextEncoder::IsUtf8(const std::string& Encoding) {
    return SameText(Encoding, "UTF-8") || SameText(Encoding, "UTF8");
}

std::size_t TTextEncoder::EncodeUntilMissing(const std::string& Utf8, std::size_t From, std::string& Out) {
    const iconv_t cd = Handle(FHandle);
    // Resets the shift state so a previous conversion on this handle does not affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv takes char** for its input but does not write through it.
    char* in = const_cast<char*>(Utf8.data()) + From;
    std::size_t inLeft = Utf8.size() - From;
    char buffer[4096];
    while (true) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // Once all is converted, a stateful encoding is brought back to its initial state.
        const bool flushing = inLeft == 0;
        const std::size_t rc =
            flushing ? iconv(cd, nullptr, nullptr, &out, &outLeft) : iconv(cd, &in, &inLeft, &out, &outLeft);
        Out.append(buffer, static_cast<std::size_t>(out - buffer));
        // E2BIG only means the 4 KiB buffer filled. Its output is already appended, so the loop
        // continues. Any other error, such as an unrepresentable or invalid sequence, stops at
        // `in`.
        if (rc != static_cast<std::size_t>(-1)) {
            // A successful non-flushing pass leaves inLeft at 0, so the next iteration flushes.
            if (flushing) return std::string::npos;
        } else if (errno != E2BIG) {
            return static_cast<std::size_t>(in - Utf8.data());
        }
    }
}

bool TTextEncoder::Encode(const std::string& Utf8, std::string& Out, char32_t& Missing) {
    Out.clear();
    std::size_t at = EncodeUntilMissing(Utf8, 0, Out);
    if (at == std::string::npos) return true;
    // Missing is set only on failure, and Out then holds the text converted before it.
    Missing = Utf8Next(Utf8, at);
    return false;
}

std::string TTextEncoder::Encode(const std::string& Utf8) {
    std::string out;
    char32_t missing = 0;
    if (!Encode(Utf8, out, missing))
        throw EConvertError("the character " + CharacterName(missing) + " has no place in " + FEncoding);
    return out;
}

std::string TTextEncoder::Encode(const std::string& Utf8, bool Replace) {
    std::string encoded;
    char32_t missing = 0;
    if (Encode(Utf8, encoded, missing)) return encoded;
    if (!Replace)
        throw EConvertError("cannot write \"" + Utf8TruncateChars(Utf8, 40) + "\" in " + FEncoding +
                            ": the character " + CharacterName(missing) + " has no place in it");
    std::string fitted = Utf8;
    ReplaceMissing(fitted);
    // This Encode raises if the target lacks '?' itself.
    return Encode(fitted);
}

std::string TTextEncoder::EncodeWithReferences(const std::string& Utf8) {
    std::string out;
    for (std::size_t at = EncodeUntilMissing(Utf8, 0, out); at != std::string::npos;
         at = EncodeUntilMissing(Utf8, at, out)) {
        const char32_t missing = Utf8Next(Utf8, at);
        // Each missing character becomes a decimal reference, such as U+20AC giving "&#8364;",
        // converted like the rest. Utf8Next has moved `at` past the character, so conversion
        // resumes after it.
        out += Encode("&#" + std::to_string(static_cast<unsigned long>(missing)) + ";");
    }
    return out;
}

int TTextEncoder::ReplaceMissing(std::string& Utf8) {
    std::string fitted, ignored;
    int replaced = 0;
    std::size_t from = 0;
    for (std::size_t at = EncodeUntilMissing(Utf8, 0, ignored); at != std::string::npos;
         at = EncodeUntilMissing(Utf8, from, ignored)) {
        fitted.append(Utf8, from, at - from);
        fitted += '?';
        ++replaced;
        // Called for its effect of moving `at` past the missing character.
        Utf8Next(Utf8, at);
        from = at;
    }
    // With nothing missing, Utf8 stays exactly as it was.
    if (replaced == 0) return 0;
    fitted.append(Utf8, from, std::string::npos);
    Utf8 = std::move(fitted);
    return replaced;
}

std::string TTextEncoder::ByteOrderMark() {
    std::string mark;
    char32_t missing = 0;
    // These bytes are U+FEFF in UTF-8. In UTF-16LE they encode as FF FE.
    if (!Encode("\xEF\xBB\xBF", mark, missing)) throw EConvertError(FEncoding + " has no byte-order mark");
    return mark;
}

std::string CharacterName(char32_t Character) {
    char text[16];
    // At least four hex digits: U+E9 gives "U+00E9" and U+1F600 gives "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(Character));
    return text;
}

// Returns true when Text fits unchanged and false after its missing characters became '?'. When
// Replace is false, it raises with the record and field instead.
bool FitCellText(TTextEncoder& Encoder, std::string& Text, bool Replace, int RecNo, const std::string& FieldName) {
    std::string encoded;
    char32_t missing = 0;
    if (Encoder.Encode(Text, encoded, missing)) return true;
    if (!Replace)
        throw EConvertError(Format("record %d, field %s: the character %s has no place in %s", RecNo, FieldName.c_str(),
                                   CharacterName(missing).c_str(), Encoder.Encoding().c_str()));
    Encoder.ReplaceMissing(Text);
    return false;
}

std::string MissingCharactersReason(const std::string& Encoding) {
    return "characters that " + Encoding + " lacks were written as \"?\"";
}

}  // namespace tabulon
