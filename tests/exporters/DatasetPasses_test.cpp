// An exporter that reads the records more than once (a pass that measures or
// counts before the one that writes) says so to the dataset before its first
// pass, so that a query keeps its rows for the next; one that reads them once
// says that too, so that no rows are kept for nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "exporters/text/TbClipboardExport.h"
#include "platform/Services.h"
#include "platform/datasets/MemDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

// Counts the passes that go back to the first record after others were read,
// and those of them the dataset was not told of.
class TPassCounter : public TMemDataset {
public:
    int Rereads = 0;
    int Untold = 0;

protected:
    bool InternalFirst() override {
        if (FAdvanced) {
            ++Rereads;
            if (!RowsReadAgain()) ++Untold;
        }
        FAdvanced = false;
        return TMemDataset::InternalFirst();
    }
    bool InternalNext() override {
        FAdvanced = true;
        return TMemDataset::InternalNext();
    }

private:
    bool FAdvanced = false;
};

class ExportPasses : public testing::Test {
protected:
    void SetUp() override {
        SetClipboard(&FClipboard);
        FData.AddFieldDef("N", ftInteger);
        FData.AddFieldDef("S", ftString, 10);
        for (std::int64_t i = 1; i <= 5; ++i)
            FData.AppendRow({TMemDataset::TValue{i}, TMemDataset::TValue{std::string("row ") + std::to_string(i)}});
        FData.Open();
    }
    void TearDown() override { SetClipboard(nullptr); }

    void Run(TTbExport& Exporter) {
        Exporter.SetFileName(FDir.File("out"));
        Exporter.SetDataset(&FData);
        ASSERT_NO_THROW(Exporter.Execute());
        EXPECT_EQ(FData.Untold, 0) << "a pass went back to the first record untold";
        EXPECT_EQ(FData.RowsReadAgain(), FData.Rereads > 0);
    }

    test::TempDir FDir;
    TMemoryClipboard FClipboard;
    TPassCounter FData;
};

class DatasetPasses : public ExportPasses, public testing::WithParamInterface<std::string> {};

TEST_P(DatasetPasses, AreToldToTheDatasetBeforeTheFirst) {
    std::unique_ptr<TTbExport> exporter = FindExportFormat(GetParam())->Create();
    Run(*exporter);
    const bool measures = GetParam() == "txt" || GetParam() == "dif" || GetParam() == "dbf" || GetParam() == "xls";
    EXPECT_EQ(FData.Rereads > 0, measures);
}

TEST_F(ExportPasses, OfTheFixedWidthClipboardAreToldToo) {
    TTbClipboardExport exporter;
    exporter.SetExportType(etFixed);
    Run(exporter);
    EXPECT_GT(FData.Rereads, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, DatasetPasses, testing::ValuesIn(CommandLineFormatNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tabulon
