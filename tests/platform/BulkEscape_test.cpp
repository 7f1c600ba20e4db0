#include "platform/BulkEscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>
#include <string>

namespace tabulon {
namespace {

// Sets of one to ten bytes (searched by blocks up to six, by table beyond),
// over texts of every length up to 100 with the wanted bytes anywhere, bytes
// above 0x7F and NUL included: the first hit is the one find_first_of gives.
TEST(ByteSet, FindsTheFirstByteOfTheSetFromAnyPosition) {
    std::mt19937 random(1216);
    for (int round = 0; round < 20000; ++round) {
        std::string members;
        const int size = 1 + static_cast<int>(random() % 10);
        for (int i = 0; i < size; ++i) members += static_cast<char>(random() % 256);
        const TByteSet set(members);

        std::string text;
        const int length = static_cast<int>(random() % 101);
        for (int i = 0; i < length; ++i)
            text += random() % 40 == 0 ? members[random() % members.size()] : static_cast<char>(random() % 256);
        const std::string_view view(text);
        const std::size_t from = random() % (text.size() + 1);
        const std::size_t expected = std::min(view.find_first_of(std::string_view(members), from), view.size());
        ASSERT_EQ(set.FindIn(view, from), expected) << "round " << round;
    }
}

// Texts of every length up to 40, mostly printable, now and then one of the
// bytes at the edges of the range: the answer is the one of a byte-by-byte look.
TEST(PrintableAscii, EveryByteFromBlankToDelAndNoOther) {
    const char edges[] = {' ', '~', '\x7F', '\x1F', '\t', '\n', '\r', '\0', '\x80', '\xC3', '\xFF'};
    std::mt19937 random(2012);
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 41);
        for (int i = 0; i < length; ++i)
            text += random() % 12 == 0 ? edges[random() % sizeof edges] : static_cast<char>(0x20 + random() % 0x5F);
        const bool expected = std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7F;
        });
        ASSERT_EQ(IsPrintableAscii(text), expected) << "round " << round;
    }
}

TEST(PrintableAscii, LeadingAsciiBytesStopAtTheFirstHighByteInTextOrder) {
    for (std::size_t first = 0; first <= 8; ++first) {
        std::string word = "abcdefgh";
        if (first < 8) word[first] = '\xC3';
        if (first < 7) word[7] = '\xFF';  // a later high byte changes nothing
        EXPECT_EQ(LeadingAsciiBytes(Word8(word.data())), first) << first;
    }
}

TEST(ByteSet, SetsBuiltAtCompileTimeOrFromBitsAgree) {
    static constexpr TByteSet kBreaks("\r\n\t");
    std::bitset<256> bits;
    bits['\r'] = bits['\n'] = bits['\t'] = true;
    const TByteSet fromBits(bits);
    const std::string text = std::string(37, 'x') + "\t" + std::string(20, 'y') + "\n";
    EXPECT_EQ(kBreaks.FindIn(text), 37u);
    EXPECT_EQ(fromBits.FindIn(text), 37u);
    EXPECT_EQ(kBreaks.FindIn(text, 38), 58u);
    EXPECT_EQ(kBreaks.FindIn(std::string(64, 'z')), 64u);
}

}  // namespace
}  // namespace tabulon
