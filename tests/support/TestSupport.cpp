#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
    ds->AppendRow({V{}, V{}, V{}, V{1000000.0}, V{std::string("2024-02-29")}, V{}, V{},
                   V{std::string("multi\r\nline")}});
    ds->Open();
    return ds;
}

}  // namespace tabulon::test
