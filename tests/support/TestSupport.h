#pragma once
// Shared fixtures of the unit tests.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datasets/MemDataset.h"

namespace tabulon::test {

// A fresh empty directory for one test, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& Name) const { return FPath + "/" + Name; }

private:
    std::string FPath;
};

// The bytes of a golden file tests/golden/<Relative>.
std::string ReadGolden(const std::string& Relative);
// Writes Actual over the golden file when TABULON_UPDATE_GOLDEN is set (to
// create or refresh it after checking the bytes by hand); returns the golden bytes.
std::string Golden(const std::string& Relative, const std::string& Actual);

// Splits a file into the units a failure names: lines (the default), records, ...
using TGoldenDumper = std::function<std::vector<std::string>(const std::string& Bytes)>;
// Its lines, each with its line end shown ("\r" for a carriage return).
std::vector<std::string> GoldenLines(const std::string& Bytes);
// Whether Actual equals the golden file tests/golden/<Relative> (refreshed under
// TABULON_UPDATE_GOLDEN, as Golden does); a failure names the first unit that
// differs, with the expected and the actual text. Use as
// EXPECT_TRUE(MatchesGolden("sql/default.sql", script)).
::testing::AssertionResult MatchesGolden(const std::string& Relative, const std::string& Actual,
                                         const TGoldenDumper& Dumper = GoldenLines);

// The uncompressed bytes of the entry Name of a zip file (stored or deflated);
// raises when the file or the entry is missing.
std::string ZipEntry(const std::string& ZipFile, const std::string& Name);

// The files of a folder by name (hidden ones too) with their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& Folder);
// The temporary file under which a running export writes FileName (beside
// it, a dot, its name and a suffix), or FileName when there is none.
std::string TemporaryOf(const std::string& FileName);

// A small dataset of every common field type, with NULLs and non-ASCII text:
// ID (ftInteger), Name (ftString 20), Price (ftFloat), Amount (ftCurrency),
// Born (ftDate), Stamp (ftDateTime), Active (ftBoolean), Notes (ftMemo), 3 rows.
std::unique_ptr<TMemDataset> MakeSampleDataset();

}  // namespace tabulon::test
