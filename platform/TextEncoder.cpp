#include "platform/TextEncoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

#include "platform/Classes.h"
#include "platform/Codecs.h"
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

bool TTextEncoder::Encode(const std::string& Utf8, std::string& Out, char32_t& Missing) {
    Out.clear();
    const iconv_t cd = Handle(FHandle);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(Utf8.data());
    std::size_t inLeft = Utf8.size();
    char buffer[4096];
    while (true) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = inLeft ? iconv(cd, &in, &inLeft, &out, &outLeft) : iconv(cd, nullptr, nullptr, &out, &outLeft);
        Out.append(buffer, static_cast<std::size_t>(out - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) return true;
            continue;
        }
        if (errno == E2BIG) continue;
        std::size_t at = static_cast<std::size_t>(in - Utf8.data());
        Missing = Utf8Next(Utf8, at);
        return false;
    }
}

std::string TTextEncoder::Encode(const std::string& Utf8) {
    std::string out;
    char32_t missing = 0;
    if (!Encode(Utf8, out, missing))
        throw EConvertError("the character " + CharacterName(missing) + " has no place in " + FEncoding);
    return out;
}

int TTextEncoder::ReplaceMissing(std::string& Utf8) {
    std::string fitted, encoded;
    int replaced = 0;
    for (std::size_t pos = 0; pos < Utf8.size();) {
        const std::size_t start = pos;
        Utf8Next(Utf8, pos);
        const std::string character = Utf8.substr(start, pos - start);
        char32_t missing = 0;
        if (Encode(character, encoded, missing)) {
            fitted += character;
        } else {
            fitted += '?';
            ++replaced;
        }
    }
    Utf8 = std::move(fitted);
    return replaced;
}

std::string TTextEncoder::ByteOrderMark() {
    std::string mark;
    char32_t missing = 0;
    if (!Encode("\xEF\xBB\xBF", mark, missing)) throw EConvertError(FEncoding + " has no byte-order mark");
    return mark;
}

std::string CharacterName(char32_t Character) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(Character));
    return text;
}

}  // namespace tabulon
