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
