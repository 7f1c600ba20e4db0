#pragma once
// Escaping text in bulk: the runs between the bytes a format replaces are
// copied in one go, and only those bytes are looked at one by one.
#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

namespace tabulon {

// A set of bytes, looked up by table.
class TByteSet {
public:
    constexpr TByteSet() = default;
    constexpr explicit TByteSet(std::string_view Bytes) {
        for (char c : Bytes) FHas[static_cast<unsigned char>(c)] = true;
    }
    explicit TByteSet(const std::bitset<256>& Bytes) {
        for (std::size_t c = 0; c < 256; ++c) FHas[c] = Bytes[c];
    }
    constexpr void Add(unsigned char Byte) { FHas[Byte] = true; }
    constexpr bool Has(char Byte) const { return FHas[static_cast<unsigned char>(Byte)]; }

    // The position of the first byte of S from Pos on that the set holds, or S.size().
    std::size_t FindIn(std::string_view S, std::size_t Pos = 0) const {
        while (Pos < S.size() && !Has(S[Pos])) ++Pos;
        return Pos;
    }

private:
    std::array<bool, 256> FHas{};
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
