// The main of the fuzz targets in builds without libFuzzer: runs the target
// once on every file named or found in the folders named, as libFuzzer's
// "-runs=0" does (options starting with "-" are ignored), so the corpus is a
// regression test in every build. A folder without files is an error: a
// corpus that went missing must not pass.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

void RunFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("-")) continue;
        if (!std::filesystem::is_directory(arg)) {
            RunFile(arg);
            ++inputs;
            continue;
        }
        int found = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
            if (!entry.is_regular_file()) continue;
            RunFile(entry.path());
            ++found;
        }
        if (found == 0) {
            std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], arg.c_str());
            return 1;
        }
        inputs += found;
    }
    std::printf("%s: %d inputs ran\n", argv[0], inputs);
    return 0;
}
