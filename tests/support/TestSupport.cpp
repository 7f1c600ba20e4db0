#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/Streams.h"
#include "platform/SysUtils.h"

namespace tabulon::test {

namespace {
// Every test starts from the C/POSIX format settings, whatever the machine's locale.
class PosixSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FormatSettings() = TFormatSettings::Posix(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PosixSettingsEnvironment);
}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tabulon-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

std::map<std::string, std::string> FolderFiles(const std::string& Folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        files[entry.path().filename()] = ReadFileBytes(entry.path());
    return files;
}

std::string TemporaryOf(const std::string& FileName) {
    const std::filesystem::path path(FileName);
    const std::string prefix = "." + path.filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().starts_with(prefix)) return entry.path();
    return FileName;
}

std::string ReadGolden(const std::string& Relative) {
    return ReadFileBytes(std::string(TABULON_GOLDEN_DIR) + "/" + Relative);
}

std::string Golden(const std::string& Relative, const std::string& Actual) {
    const std::string path = std::string(TABULON_GOLDEN_DIR) + "/" + Relative;
    if (std::getenv("TABULON_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFileBytes(path, Actual);
    }
    return ReadFileBytes(path);
}

std::vector<std::string> GoldenLines(const std::string& Bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : Bytes) {
        if (c == '\r') {
            line += "\\r";
        } else if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

::testing::AssertionResult MatchesGolden(const std::string& Relative, const std::string& Actual,
                                         const TGoldenDumper& Dumper) {
    const std::string golden = Golden(Relative, Actual);
    if (golden == Actual) return ::testing::AssertionSuccess();
    const std::vector<std::string> expected = Dumper(golden);
    const std::vector<std::string> actual = Dumper(Actual);
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t i = 0;
    while (i < common && expected[i] == actual[i]) ++i;
    auto failure = ::testing::AssertionFailure() << Relative << ": ";
    if (i == common && expected.size() == actual.size())
        return failure << "every unit alike, yet the bytes differ (" << golden.size() << " expected, " << Actual.size()
                       << " written)";
    failure << "first difference at unit " << i + 1 << " of " << expected.size() << " expected, " << actual.size()
            << " written";
    failure << "\n  expected: " << (i < expected.size() ? expected[i] : std::string("(nothing more)"));
    failure << "\n  actual:   " << (i < actual.size() ? actual[i] : std::string("(nothing more)"));
    return failure << "\n(refresh with TABULON_UPDATE_GOLDEN=1 once the new bytes are checked by hand)";
}

std::unique_ptr<TMemDataset> MakeSampleDataset() {
    auto ds = std::make_unique<TMemDataset>();
    ds->SetName("Sample");
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("Name", ftString, 20);
    ds->AddFieldDef("Price", ftFloat);
    ds->AddFieldDef("Amount", ftCurrency);
    ds->AddFieldDef("Born", ftDate);
    ds->AddFieldDef("Stamp", ftDateTime);
    ds->AddFieldDef("Active", ftBoolean);
    ds->AddFieldDef("Notes", ftMemo);
    using V = TMemDataset::TValue;
    ds->AppendRow({V{std::int64_t{1}}, V{std::string("Alpha")}, V{1234.5}, V{12.5}, V{std::string("1999-12-31")},
                   V{std::string("2001-02-03 04:05:06")}, V{std::int64_t{1}}, V{std::string("first note")}});
    ds->AppendRow({V{std::int64_t{2}}, V{std::string("\xC3\x9Cn\xC3\xAF Ж 漢")}, V{-0.25}, V{}, V{},
                   V{std::string("2020-01-01 00:00:00")}, V{std::int64_t{0}}, V{}});
    ds->AppendRow(
        {V{}, V{}, V{}, V{1000000.0}, V{std::string("2024-02-29")}, V{}, V{}, V{std::string("multi\r\nline")}});
    ds->Open();
    return ds;
}

}  // namespace tabulon::test

namespace tabulon::test {

namespace {
unsigned ZipU16(const std::string& S, std::size_t Pos) {
    return static_cast<unsigned char>(S.at(Pos)) | (static_cast<unsigned char>(S.at(Pos + 1)) << 8);
}
std::uint32_t ZipU32(const std::string& S, std::size_t Pos) { return ZipU16(S, Pos) | (ZipU16(S, Pos + 2) << 16); }
}  // namespace

std::string ZipEntry(const std::string& ZipFile, const std::string& Name) {
    const std::string zip = ReadFileBytes(ZipFile);
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) throw std::runtime_error(ZipFile + " is no zip file");
    std::size_t entry = ZipU32(zip, end + 16);
    for (unsigned i = 0, count = ZipU16(zip, end + 10); i < count; ++i) {
        const unsigned method = ZipU16(zip, entry + 10);
        const std::uint32_t packed = ZipU32(zip, entry + 20), size = ZipU32(zip, entry + 24);
        const unsigned nameLength = ZipU16(zip, entry + 28);
        const std::uint32_t local = ZipU32(zip, entry + 42);
        const std::string entryName = zip.substr(entry + 46, nameLength);
        entry += 46 + nameLength + ZipU16(zip, entry + 30) + ZipU16(zip, entry + 32);
        if (entryName != Name) continue;
        const std::size_t data = local + 30 + ZipU16(zip, local + 26) + ZipU16(zip, local + 28);
        if (method == 0) return zip.substr(data, size);
        std::string out(size, '\0');
        z_stream stream{};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
        stream.avail_in = packed;
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = size;
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2 failed");
        const int status = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        if (status != Z_STREAM_END) throw std::runtime_error(Name + " in " + ZipFile + " does not inflate");
        return out;
    }
    throw std::runtime_error(Name + " is not in " + ZipFile);
}

}  // namespace tabulon::test
