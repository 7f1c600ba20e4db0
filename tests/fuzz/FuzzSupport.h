#pragma once
// What the fuzz targets share: the input read piece by piece, and a scratch
// file for the readers and writers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon::fuzz {

// Takes the fuzzer's bytes from the front; once they run out every piece is zero or empty.
class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FRest(reinterpret_cast<const char*>(Data), Size) {}
    std::uint8_t Byte();
    bool Flag() { return Byte() & 1; }
    // One of Count choices (Count > 0).
    std::size_t Pick(std::size_t Count) { return Byte() % Count; }
    // The next eight bytes, little-endian.
    std::uint64_t Bits64();
    double Double();
    // Bytes up to the next NUL (taken, not returned), or all that is left.
    std::string Text();
    // The next Count bytes (fewer when the input ends first).
    std::string Bytes(std::size_t Count);
    std::string Rest();
    bool Empty() const { return FRest.empty(); }

private:
    std::string_view FRest;
};

// A file in a folder of this process (on tmpfs when /dev/shm is there),
// removed at exit; written anew with Bytes. Returns its path.
std::string ScratchFile(const std::string& Name, std::string_view Bytes = {});

}  // namespace tabulon::fuzz
