#pragma once
/// \file
/// A small set of enumeration values, the counterpart of a Pascal set.
#include <cstdint>
#include <initializer_list>

namespace tabulon {

/// A set of values of the enumeration E, one bit per value. E's values must lie
/// from 0 to 63: a value outside that range is not checked and gives no defined set.
template <class E>
class TSet {
public:
    /// The empty set.
    constexpr TSet() = default;
    /// The set of the values listed ({fsBold, fsItalic}); a value listed twice counts once.
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) FBits |= Bit(v);
    }
    /// The set whose bit i stands for the value of ordinal i, as Bits gives it.
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    /// The set as bits, the value of ordinal i in bit i (what form files and property texts store).
    constexpr std::uint64_t Bits() const { return FBits; }

    /// Whether v is in the set.
    constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
    /// Whether the set holds no value.
    constexpr bool Empty() const { return FBits == 0; }
    /// Adds v (nothing changes when it is in already); returns the set.
    constexpr TSet& Include(E v) {
        FBits |= Bit(v);
        return *this;
    }
    /// Removes v (nothing changes when it is not in); returns the set.
    constexpr TSet& Exclude(E v) {
        FBits &= ~Bit(v);
        return *this;
    }

    /// The union.
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    /// The values of this set that are not in o.
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    /// The intersection.
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    /// Whether both sets hold the same values.
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E v) { return std::uint64_t{1} << static_cast<unsigned>(v); }
    std::uint64_t FBits = 0;
};

}  // namespace tabulon
