/*
 * Converts text between UTF-8 and Windows code pages through iconv, and supplies UTF-8 decoding,
 * encoding, counting, truncation and validation. Conversions go through Convert, which loops over
 * iconv with a growing output buffer and hands each unconvertible spot to a callback that appends
 * a substitute and says how many input bytes to skip. Descriptors are opened once per thread, per
 * code page and per direction, and reused after a state reset. Pages in KnownCodePages keep ASCII
 * unchanged, so pure ASCII text skips iconv entirely. Utf8Next marks a malformed byte by returning
 * U+FFFD after advancing one byte; callers tell it apart from a real U+FFFD, which is three bytes
 * long.
 */
#include "platform/Codecs.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>

#include "platform/BulkEscape.h"
#include "platform/Classes.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// Starts as UTF-8; only SetSystemCodePage changes it.
int GSystemCodePage = CP_UTF8;

struct TCodePageName {
    int CodePage;
    const char* Name;
};

// Windows code pages and their glibc iconv names. Every page here keeps
// ASCII as it is, which the fast paths rely on.
constexpr TCodePageName KnownCodePages[] = {
    {437, "CP437"},        {737, "CP737"},        {775, "CP775"},         {850, "CP850"},         {852, "CP852"},
    {855, "CP855"},        {857, "CP857"},        {860, "CP860"},         {861, "CP861"},         {862, "CP862"},
    {863, "CP863"},        {865, "CP865"},        {866, "CP866"},         {869, "CP869"},         {874, "CP874"},
    {932, "CP932"},        {936, "GBK"},          {949, "CP949"},         {950, "BIG5"},          {1250, "CP1250"},
    {1251, "CP1251"},      {1252, "CP1252"},      {1253, "CP1253"},       {1254, "CP1254"},       {1255, "CP1255"},
    {1256, "CP1256"},      {1257, "CP1257"},      {1258, "CP1258"},       {1361, "JOHAB"},        {10000, "MACINTOSH"},
    {20127, "ASCII"},      {20866, "KOI8-R"},     {21866, "KOI8-U"},      {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {51932, "EUC-JP"},
    {51949, "EUC-KR"},     {54936, "GB18030"},    {CP_UTF8, "UTF-8"},
};

const TCodePageName* FindKnown(int CodePage) {
    // A linear search: the table is small.
    for (const auto& known : KnownCodePages)
        if (known.CodePage == CodePage) return &known;
    return nullptr;
}

// Open conversion descriptors, one per direction and code page, kept for the
// life of the thread: exporters convert value by value.
class TConverterCache {
public:
    // Runs at thread exit, closing each descriptor this thread opened.
    ~TConverterCache() {
        for (auto& [key, cd] : FOpen) iconv_close(cd);
    }
    iconv_t Get(int CodePage, bool ToCodePage) {
        const auto key = std::make_pair(CodePage, ToCodePage);
        const auto found = FOpen.find(key);
        if (found != FOpen.end()) {
            // A reused descriptor may hold shift state from its last conversion; the null call
            // puts it back to the initial state.
            iconv(found->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
            return found->second;
        }
        const std::string name = CodePageName(CodePage);
        const iconv_t cd = ToCodePage ? iconv_open(name.c_str(), "UTF-8") : iconv_open("UTF-8", name.c_str());
        // A failed open caches nothing, so the next request for that page tries again.
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw EConvertError("Code page " + std::to_string(CodePage) + " is not supported");
        FOpen.emplace(key, cd);
        return cd;
    }

private:
    std::map<std::pair<int, bool>, iconv_t> FOpen;
};

iconv_t Converter(int CodePage, bool ToCodePage) {
    // iconv descriptors carry conversion state, so each thread gets its own cache.
    thread_local TConverterCache cache;
    return cache.Get(CodePage, ToCodePage);
}

// Runs iconv over Text; at a byte sequence it cannot convert, OnFailure is
// given the offset and returns how many input bytes to skip (it may append
// to the output). Returns false when OnFailure asked to stop (returned 0).
template <class F>
bool Convert(iconv_t cd, const std::string& Text, std::string& Out, F OnFailure) {
    Out.clear();
    // The 16 spare bytes leave room for the ending sequence of short inputs; E2BIG doubles the
    // buffer as needed.
    Out.resize(Text.size() + 16);
    char* in = const_cast<char*>(Text.data());
    std::size_t inLeft = Text.size();
    std::size_t used = 0;
    for (;;) {
        char* out = Out.data() + used;
        std::size_t outLeft = Out.size() - used;
        // With the input used up, one more call writes what a stateful encoding needs to end.
        const bool ending = inLeft == 0;
        const std::size_t rc =
            ending ? iconv(cd, nullptr, nullptr, &out, &outLeft) : iconv(cd, &in, &inLeft, &out, &outLeft);
        // errno is read at once, before anything else can overwrite it.
        const int error = errno;
        used = Out.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) {
            if (ending) break;
            // Success with input left over goes on; success with none left leads to the ending
            // call next.
            continue;
        }
        if (error == E2BIG) {
            Out.resize(Out.size() * 2);
            continue;
        }
        // A failure of the ending call other than lack of room keeps what was converted so far.
        if (ending) break;
        // EILSEQ or EINVAL: a character that cannot be converted, or one cut short at the end.
        Out.resize(used);
        // The offset is the input position where iconv stopped, which the callback uses to decode
        // the failing character.
        const std::size_t skip = OnFailure(static_cast<std::size_t>(in - Text.data()), Out);
        // Out then holds the text converted before the failure.
        if (skip == 0) return false;
        used = Out.size();
        // The callback may have appended, so the output is re-measured before room is made for the
        // rest of the input.
        Out.resize(used + inLeft + 16);
        in += skip;
        inLeft -= skip;
    }
    Out.resize(used);
    return true;
}

bool IsUtf8CodePage(int CodePage) { return CodePage == CP_UTF8; }

// True when the code page is one of ours (all keep ASCII unchanged).
bool KeepsAscii(int CodePage) { return FindKnown(CodePage) != nullptr; }

bool IsContinuation(unsigned char C) { return (C & 0xC0) == 0x80; }

}  // namespace

int SystemCodePage() { return GSystemCodePage; }

void SetSystemCodePage(int CodePage) {
    // The converter is opened first, so an unknown page throws and the current setting stays.
    Converter(CodePage, true);  // raises for a code page iconv does not know
    GSystemCodePage = CodePage;
}

std::string CodePageName(int CodePage) {
    if (const auto* known = FindKnown(CodePage)) return known->Name;
    // Pages outside the table are passed to iconv as "CP" plus the number, 1250 giving "CP1250"
    // style names.
    return "CP" + std::to_string(CodePage);
}

std::string Utf8ToCodePage(const std::string& Text, int CodePage, const std::string& Replacement) {
    // ASCII text is already valid in every page of the table, so it is returned unchanged.
    if (IsUtf8CodePage(CodePage) || (KeepsAscii(CodePage) && IsAscii(Text))) return Text;
    std::string out;
    // Each unconvertible character becomes Replacement; Utf8Next measures its UTF-8 length, so for
    // a three-byte character at offset 2 pos moves from 2 to 5 and 3 bytes are skipped. A
    // malformed byte is skipped alone.
    Convert(Converter(CodePage, true), Text, out, [&](std::size_t At, std::string& Out) {
        Out += Replacement;
        std::size_t pos = At;
        Utf8Next(Text, pos);
        return pos - At;
    });
    return out;
}

std::string Utf8ToCodePage(const std::string& Text, int CodePage,
                           const std::function<std::string(char32_t)>& Substitute) {
    if (IsUtf8CodePage(CodePage) || (KeepsAscii(CodePage) && IsAscii(Text))) return Text;
    std::string out;
    Convert(Converter(CodePage, true), Text, out, [&](std::size_t At, std::string& Out) {
        std::size_t pos = At;
        // The substitute is chosen per code point; a malformed byte reaches Substitute as U+FFFD.
        Out += Substitute(Utf8Next(Text, pos));
        return pos - At;
    });
    return out;
}

int CodePageOfCharset(const std::string& Name) {
    const std::string name = UpperCase(Name);
    const auto numberAfter = [&name](const std::string& Prefix) {
        // Returns -1 unless the name is the prefix followed by digits only; the limit before each
        // digit keeps the value inside int.
        if (name.size() <= Prefix.size() || name.compare(0, Prefix.size(), Prefix) != 0) return -1;
        int number = 0;
        for (std::size_t i = Prefix.size(); i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9' || number > 100000) return -1;
            number = number * 10 + (name[i] - '0');
        }
        return number;
    };
    // Shift_JIS is not among them: it reads 0x5C as a yen sign and 0x7E as an overline.
    static const std::map<std::string, int> kNamed = {
        {"UTF-8", CP_UTF8}, {"UTF8", CP_UTF8},  {"US-ASCII", 20127},  {"ASCII", 20127},     {"LATIN1", 28591},
        {"KOI8-R", 20866},  {"KOI8-U", 21866},  {"WINDOWS-31J", 932}, {"EUC-JP", 51932},    {"EUC-KR", 51949},
        {"GBK", 936},       {"GB18030", 54936}, {"BIG5", 950},        {"MACINTOSH", 10000},
    };
    if (const auto named = kNamed.find(name); named != kNamed.end()) return named->second;
    // ISO-8859-n is Windows code page 28590 + n (n = 1..9, 13, 15).
    for (const char* prefix : {"ISO-8859-", "ISO8859-", "ISO_8859-"}) {
        const int part = numberAfter(prefix);
        // "iso-8859-15" upper-cases to "ISO-8859-15", gives 15 and so 28605.
        if ((part >= 1 && part <= 9) || part == 13 || part == 15) return 28590 + part;
    }
    for (const char* prefix : {"WINDOWS-", "CP", "IBM"}) {
        const int number = numberAfter(prefix);
        // "windows-1252", "CP850" and "IBM850" give 1252 and 850; numbers outside the table are
        // refused.
        if (number > 0 && KeepsAscii(number)) return number;
    }
    // 0 means no known code page for the name.
    return 0;
}

bool CodePageCanEncode(const std::string& Text, int CodePage) {
    if (IsUtf8CodePage(CodePage) || (KeepsAscii(CodePage) && IsAscii(Text))) return true;
    std::string out;
    // Stopping at the first failure makes Convert return false.
    return Convert(Converter(CodePage, true), Text, out, [](std::size_t, std::string&) { return std::size_t{0}; });
}

std::string CodePageToUtf8(const std::string& Text, int CodePage) {
    if (KeepsAscii(CodePage) && IsAscii(Text)) return Text;
    const std::string replacement = Utf8Encode(0xFFFD);
    // A UTF-8 source is only cleaned: valid sequences, a real U+FFFD among them, are copied, and
    // each malformed byte becomes U+FFFD.
    if (IsUtf8CodePage(CodePage)) {
        std::string out;
        out.reserve(Text.size());
        std::size_t pos = 0;
        while (pos < Text.size()) {
            const std::size_t start = pos;
            const char32_t c = Utf8Next(Text, pos);
            if (c == 0xFFFD && pos - start == 1)
                out += replacement;
            else
                out.append(Text, start, pos - start);
        }
        return out;
    }
    std::string out;
    // Each byte that does not convert becomes U+FFFD and is skipped alone.
    Convert(Converter(CodePage, false), Text, out, [&](std::size_t, std::string& Out) {
        Out += replacement;
        return std::size_t{1};
    });
    return out;
}

char32_t Utf8Next(const std::string& S, std::size_t& Pos) {
    // At or past the end it returns 0 and leaves Pos alone.
    if (Pos >= S.size()) return 0;
    const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(S[I]); };
    const unsigned char lead = byte(Pos);
    if (lead < 0x80) {
        ++Pos;
        return lead;
    }
    std::size_t length;
    char32_t code;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++Pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the string takes only its lead byte.
    if (Pos + length > S.size()) {
        ++Pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(Pos + i);
        if (!IsContinuation(next)) {
            ++Pos;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, values above U+10FFFF and surrogates are refused: C0 80 decodes to 0, below
    // its minimum of 0x80, and yields U+FFFD for the C0 byte alone.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++Pos;
        return 0xFFFD;
    }
    Pos += length;
    return code;
}

std::string Utf8Encode(char32_t CodePoint) {
    // Values UTF-8 cannot hold are written as U+FFFD.
    if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) CodePoint = 0xFFFD;
    std::string s;
    if (CodePoint < 0x80) {
        s += static_cast<char>(CodePoint);
    } else if (CodePoint < 0x800) {
        // U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
        s += static_cast<char>(0xC0 | (CodePoint >> 6));
        s += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else if (CodePoint < 0x10000) {
        s += static_cast<char>(0xE0 | (CodePoint >> 12));
        s += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (CodePoint >> 18));
        s += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
    return s;
}

std::size_t Utf8Length(const std::string& S) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < S.size();) {
        // ASCII eight bytes at a time, each byte one character: the whole word,
        // or the bytes before its first one at or above 0x80.
        if (pos + 8 <= S.size()) {
            const std::size_t ascii = LeadingAsciiBytes(Word8(S.data() + pos));
            pos += ascii;
            count += ascii;
            if (ascii == 8) continue;
        } else if (static_cast<unsigned char>(S[pos]) < 0x80) {
            ++pos;
            ++count;
            continue;
        }
        // Each malformed byte counts as one character, since Utf8Next moves past it alone.
        Utf8Next(S, pos);
        ++count;
    }
    return count;
}

std::string Utf8TruncateBytes(const std::string& S, std::size_t MaxBytes) {
    if (S.size() <= MaxBytes) return S;
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < S.size();) {
        Utf8Next(S, pos);
        // Cuts only at character boundaries: "aé" with MaxBytes 2 stops after "a", because the
        // two-byte "é" would end at byte 3.
        if (pos > MaxBytes) break;
        end = pos;
    }
    return S.substr(0, end);
}

std::string Utf8TruncateChars(const std::string& S, std::size_t MaxChars) {
    // A string of at most MaxChars bytes cannot hold more characters than that.
    if (S.size() <= MaxChars) return S;
    std::size_t pos = 0;
    for (std::size_t count = 0; count < MaxChars && pos < S.size(); ++count) Utf8Next(S, pos);
    return S.substr(0, pos);
}

bool IsAscii(const std::string& S) {
    // Eight bytes at a time, then the rest.
    std::uint64_t any = 0;
    std::size_t pos = 0;
    for (; pos + 8 <= S.size(); pos += 8) any |= Word8(S.data() + pos);
    for (; pos < S.size(); ++pos) any |= static_cast<unsigned char>(S[pos]);
    // Every byte is ORed into one word, so a single high bit anywhere makes the text non-ASCII.
    return !HasHighByte(any);
}

bool IsValidUtf8(const std::string& S) {
    if (IsAscii(S)) return true;
    for (std::size_t pos = 0; pos < S.size();) {
        if (static_cast<unsigned char>(S[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // Only a single-byte U+FFFD marks malformed input; a real U+FFFD is three bytes and
        // passes.
        if (Utf8Next(S, pos) == 0xFFFD && pos - start == 1) return false;
    }
    return true;
}

namespace {

// True for every byte from 0x20 up, and for tab, LF and CR; these are the bytes a document may
// hold.
bool IsDocumentControl(unsigned char C) { return C >= 0x20 || C == '\t' || C == '\n' || C == '\r'; }

// Whether the character decoded from Length bytes has no place in a document.
bool IsNonDocumentCharacter(char32_t C, std::size_t Length) {
    // Malformed bytes, C0 controls other than tab, LF and CR, and the noncharacters U+FFFE and
    // U+FFFF.
    return (C < 0x80 && !IsDocumentControl(static_cast<unsigned char>(C))) || (C == 0xFFFD && Length == 1) ||
           C == 0xFFFE || C == 0xFFFF;
}

// The position of the first character of Text with no place in a document, or npos.
std::size_t FirstNonDocumentCharacter(const std::string& Text) {
    for (std::size_t pos = 0; pos < Text.size();) {
        // Eight printable ASCII bytes at a time; a shorter end is filled up with blanks.
        const std::size_t left = Text.size() - pos;
        if (IsPrintableWord(left >= 8 ? Word8(Text.data() + pos) : Word8Blanked(Text.data() + pos, left))) {
            // A blanked short tail also advances 8, past the end, and the loop condition then
            // stops.
            pos += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(Text[pos]);
        if (byte < 0x80) {
            if (!IsDocumentControl(byte)) return pos;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = Utf8Next(Text, pos);
        if (IsNonDocumentCharacter(c, pos - start)) return start;
    }
    return std::string::npos;
}

}  // namespace

std::size_t ReplaceNonDocumentCharacters(std::string& Text) {
    const std::size_t first = FirstNonDocumentCharacter(Text);
    if (first == std::string::npos) return 0;
    static const std::string replacement = Utf8Encode(0xFFFD);
    // The text before the first offender is copied unchanged, and scanning starts there.
    std::string out(Text, 0, first);
    out.reserve(Text.size() + 2);
    std::size_t replaced = 0;
    for (std::size_t pos = first; pos < Text.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(Text, pos);
        if (IsNonDocumentCharacter(c, pos - start)) {
            out += replacement;
            // Each offender becomes U+FFFD: "a\x01b" becomes "a", U+FFFD, "b" and the call returns
            // 1.
            ++replaced;
        } else {
            out.append(Text, start, pos - start);
        }
    }
    Text = std::move(out);
    return replaced;
}

}  // namespace tabulon
