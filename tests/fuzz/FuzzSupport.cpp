/*
 * Reads the fuzzer's bytes through a cursor that only shrinks from the front, and writes named
 * files into one temporary folder per process. Each TFuzzInput method takes its bytes off FRest,
 * so the order of the calls decides which bytes each piece gets, and a target that reads pieces in
 * the same order always sees the same pieces for the same input.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tabulon::fuzz {

std::uint8_t TFuzzInput::Byte() {
    if (FRest.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(FRest.front());
    FRest.remove_prefix(1);
    return b;
}

std::uint64_t TFuzzInput::Bits64() {
    std::uint64_t bits = 0;
    // Byte i fills bits 8*i to 8*i+7, so the bytes 01 02 followed by six zeros give 0x0201; past
    // the end, Byte() supplies zeros.
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{Byte()} << (8 * i);
    return bits;
}

double TFuzzInput::Double() {
    const std::uint64_t bits = Bits64();
    double d;
    // The bits are copied as they are, so NaN, the infinities and denormals all come out.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string TFuzzInput::Text() {
    const std::size_t end = FRest.find('\0');
    std::string text(FRest.substr(0, end));
    // With no NUL the whole rest is taken; otherwise the NUL is dropped as well, so "ab\0cd" gives
    // "ab" and leaves "cd".
    FRest.remove_prefix(end == std::string_view::npos ? FRest.size() : end + 1);
    return text;
}

std::string TFuzzInput::Bytes(std::size_t Count) {
    std::string bytes(FRest.substr(0, Count));
    FRest.remove_prefix(bytes.size());
    return bytes;
}

std::string TFuzzInput::Rest() {
    std::string rest(FRest);
    FRest = {};
    return rest;
}

namespace {

// Created on first use, removed with everything in it at exit.
class TScratchDir {
public:
    TScratchDir() {
        // /dev/shm is preferred, then TMPDIR, and "/tmp" when TMPDIR is unset.
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::getenv("TMPDIR");
        FPath = std::string(base ? base : "/tmp") + "/tabulon-fuzz-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, which is why it gets the string's own buffer.
        if (!mkdtemp(FPath.data())) throw std::runtime_error("cannot create a scratch folder " + FPath);
    }
    ~TScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

}  // namespace

std::string ScratchFile(const std::string& Name, std::string_view Bytes) {
    // A function-local static: the folder is made on the first call and removed when static
    // objects are destroyed at exit.
    static const TScratchDir dir;
    const std::string path = dir.Path() + "/" + Name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write the scratch file " + path);
    return path;
}

}  // namespace tabulon::fuzz
