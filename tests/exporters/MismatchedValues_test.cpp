// SQLite keeps any value in any column: '' in an INTEGER column, '0000-00-00'
// in a DATE one. Every format goes on past such a value, writes its stored
// text where the format holds text (a blank where it cannot) and counts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/datasets/SQLiteDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Record 2 holds a value of the wrong kind in every typed column, records 3
// and 4 one more each: a real with a fraction in an INTEGER column, which no
// format may round.
constexpr const char* kScript =
    "CREATE TABLE t(id INTEGER, n INTEGER, d DATE, b BOOLEAN, f REAL, c MONEY, ts DATETIME, name TEXT);"
    "INSERT INTO t VALUES (1, 5, '2020-01-02', 1, 1.5, 2.25, '2020-01-02 03:04:05', 'ok');"
    "INSERT INTO t VALUES (2, '', '0000-00-00', 'yes', 'n/a', 'lots', 'never', 'bad');"
    "INSERT INTO t VALUES (3, 'x7', NULL, NULL, NULL, NULL, NULL, NULL);"
    "INSERT INTO t VALUES (4, 12.5, NULL, NULL, NULL, NULL, NULL, NULL);";
// The stored texts of the mismatched values that are not empty.
const char* const kStoredTexts[] = {"0000-00-00", "yes", "n/a", "lots", "never", "x7", "12.5"};

class MismatchedValues : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        SetClipboard(&FClipboard);
        WriteDatabase(FDir.File("m.db"), kScript);
        FDataset.SetDatabaseName(FDir.File("m.db"));
        FDataset.SetTableName("t");
        FDataset.Open();
    }
    void TearDown() override { SetClipboard(nullptr); }

    // The text of what a run wrote, where the values are.
    std::string Output(const std::string& File) {
        if (GetParam() == "clipboard") return FClipboard.AsText();
        if (GetParam() == "xlsx") return test::ZipEntry(File, "xl/worksheets/sheet1.xml");
        return ReadFileBytes(File);
    }

    test::TempDir FDir;
    TMemoryClipboard FClipboard;
    TSQLiteDataset FDataset;
};

TEST_P(MismatchedValues, AreWrittenAsStoredTextOrBlankAndCountedOnce) {
    const std::string& format = GetParam();
    std::unique_ptr<TTbExport> exporter = FindExportFormat(format)->Create();
    const std::string file = FDir.File("out." + format);
    exporter->SetFileName(file);
    exporter->SetDataset(&FDataset);
    ASSERT_NO_THROW(exporter->Execute());

    // Passes that measure or count read every value too: each is counted once.
    EXPECT_EQ(exporter->MismatchedCells(), 8);
    EXPECT_EQ(exporter->FirstMismatchedField(), "n");
    EXPECT_EQ(exporter->FirstMismatchedRecord(), 2);
    const std::string out = Output(file);
    EXPECT_THAT(out, HasSubstr("bad")) << "the record after the first mismatch is written";
    if (format == "dbf") {
        // N, D and L fields hold no text.
        EXPECT_EQ(exporter->MismatchedCellsReason(), SMismatchedBlank);
        for (const char* text : kStoredTexts) EXPECT_THAT(out, Not(HasSubstr(text)));
    } else {
        EXPECT_EQ(exporter->MismatchedCellsReason(), SMismatchedAsText);
        for (const char* text : kStoredTexts) EXPECT_THAT(out, HasSubstr(text));
        EXPECT_THAT(out, Not(HasSubstr("13")));
    }
}

TEST_P(MismatchedValues, LeaveARunOfFittingValuesUncounted) {
    std::unique_ptr<TTbExport> exporter = FindExportFormat(GetParam())->Create();
    exporter->SetFileName(FDir.File("out." + GetParam()));
    exporter->SetDataset(&FDataset);
    exporter->OnBeginExport = [](TObject* Sender) {
        auto* e = static_cast<TTbExport*>(Sender);
        e->ExportedFields()->Add("id");
        e->ExportedFields()->Add("name");
    };
    exporter->Execute();
    EXPECT_EQ(exporter->MismatchedCells(), 0);
    EXPECT_EQ(exporter->FirstMismatchedField(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, MismatchedValues, testing::ValuesIn(CommandLineFormatNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tabulon
