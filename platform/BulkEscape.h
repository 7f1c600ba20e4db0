#pragma once
// Escaping text in bulk: the runs between the bytes a format replaces are
// copied in one go, and only those bytes are looked at one by one; and text
// tested eight bytes at a time.
#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabulon {

// Eight bytes of text as one word, so that they are tested together.
inline std::uint64_t Word8(const char* At) {
    std::uint64_t word;
    std::memcpy(&word, At, 8);
    return word;
}
inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
// Whether a byte of Word is at or above 0x80.
constexpr bool HasHighByte(std::uint64_t Word) { return (Word & kHighBits) != 0; }
// Whether a byte of Word is below N (N at most 0x80).
constexpr bool HasByteBelow(std::uint64_t Word, unsigned N) {
    return ((Word - kEachByte * N) & ~Word & kHighBits) != 0;
}
// How many bytes at the start of Word (in text order) are below 0x80.
inline std::size_t LeadingAsciiBytes(std::uint64_t Word) {
    const std::uint64_t high = Word & kHighBits;
    if (high == 0) return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(high)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(high)) / 8;
}
// The Count (below eight) bytes at At as one word, filled up with blanks.
inline std::uint64_t Word8Blanked(const char* At, std::size_t Count) {
    char bytes[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(bytes, At, Count);
    return Word8(bytes);
}
// Whether Word holds printable ASCII bytes only (0x20 to 0x7F): no control
// character, no byte of a multi-byte character.
constexpr bool IsPrintableWord(std::uint64_t Word) { return !HasHighByte(Word) && !HasByteBelow(Word, 0x20); }
// Whether S holds printable ASCII bytes only: one character per byte, on one line.
inline bool IsPrintableAscii(std::string_view S) {
    std::size_t pos = 0;
    for (; pos + 8 <= S.size(); pos += 8)
        if (!IsPrintableWord(Word8(S.data() + pos))) return false;
    return pos == S.size() || IsPrintableWord(Word8Blanked(S.data() + pos, S.size() - pos));
}

// A set of bytes, looked up by table; a set of a few bytes is also searched
// for sixteen bytes at a time where the processor has SSE2.
class TByteSet {
public:
    constexpr TByteSet() = default;
    constexpr explicit TByteSet(std::string_view Bytes) {
        for (char c : Bytes) Add(static_cast<unsigned char>(c));
    }
    explicit TByteSet(const std::bitset<256>& Bytes) {
        for (std::size_t c = 0; c < 256; ++c)
            if (Bytes[c]) Add(static_cast<unsigned char>(c));
    }
    constexpr void Add(unsigned char Byte) {
        if (FHas[Byte]) return;
        FHas[Byte] = true;
        if (FCount < kListed)
            for (unsigned char& b : FSplat[FCount]) b = Byte;
        ++FCount;
    }
    constexpr bool Has(char Byte) const { return FHas[static_cast<unsigned char>(Byte)]; }

    // The position of the first byte of S from Pos on that the set holds, or S.size().
    std::size_t FindIn(std::string_view S, std::size_t Pos = 0) const {
#if defined(__SSE2__)
        if (FCount <= kListed && Pos + 16 <= S.size()) Pos = SkipBlocks(S, Pos);
#endif
        while (Pos < S.size() && !Has(S[Pos])) ++Pos;
        return Pos;
    }

private:
    static constexpr std::size_t kListed = 6;

#if defined(__SSE2__)
    // Pos moved over the whole sixteen-byte blocks that hold none of the bytes.
    std::size_t SkipBlocks(std::string_view S, std::size_t Pos) const {
        for (; Pos + 16 <= S.size(); Pos += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S.data() + Pos));
            __m128i hits = _mm_setzero_si128();
            for (std::size_t i = 0; i < FCount; ++i)
                hits = _mm_or_si128(
                    hits, _mm_cmpeq_epi8(block, _mm_load_si128(reinterpret_cast<const __m128i*>(FSplat[i].data()))));
            if (const int mask = _mm_movemask_epi8(hits)) return Pos + static_cast<std::size_t>(__builtin_ctz(mask));
        }
        return Pos;
    }
#endif

    std::array<bool, 256> FHas{};
    // Each listed byte sixteen times over, as the blocks are compared with it.
    alignas(16) std::array<std::array<unsigned char, 16>, kListed> FSplat{};
    std::size_t FCount = 0;
};

// Appends S to Out. At each byte of S that Special holds, Escape(Out, S, Pos)
// appends what the format writes there and gives the position after the
// bytes it used; what lies between is copied as it is.
template <class TEscape>
void AppendEscaped(std::string& Out, std::string_view S, const TByteSet& Special, TEscape&& Escape) {
    std::size_t pos = 0;
    while (pos < S.size()) {
        const std::size_t special = Special.FindIn(S, pos);
        Out.append(S.data() + pos, special - pos);
        if (special == S.size()) break;
        pos = Escape(Out, S, special);
    }
}

// S in Quote characters, each Quote inside it doubled (CSV, SQL).
inline void AppendQuoted(std::string& Out, std::string_view S, char Quote) {
    Out += Quote;
    std::size_t start = 0;
    for (std::size_t quote; (quote = S.find(Quote, start)) != std::string_view::npos; start = quote + 1) {
        Out.append(S.data() + start, quote + 1 - start);
        Out += Quote;
    }
    Out.append(S.data() + start, S.size() - start);
    Out += Quote;
}

}  // namespace tabulon
