// An output that fails at any step of a run ends the run with the error, in
// every format that writes a file: never a success, a crash or a hang.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/StreamFaults.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> FileFormats() {
    std::vector<std::string> formats;
    for (const std::string& name : CommandLineFormatNames())
        if (!FindExportFormat(name)->Extension.empty()) formats.push_back(name);
    return formats;
}

class OutputFaults : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { FDataset = test::MakeSampleDataset(); }
    void TearDown() override { FailFileStreamsAt(0); }

    // A run of the format into File; what it raised, or "" when it ended well.
    std::string Run(const std::string& File) {
        std::unique_ptr<TTbExport> exporter = FindExportFormat(GetParam())->Create();
        exporter->SetFileName(File);
        exporter->SetDataset(FDataset.get());
        try {
            exporter->Execute();
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }

    test::TempDir FDir;
    std::unique_ptr<TMemDataset> FDataset;
};

// The file streams fail from their N-th write or flush on, for every N of the run.
TEST_P(OutputFaults, AFailedWriteOrFlushAtAnyStepEndsTheRunWithTheError) {
    const std::string file = FDir.File("out." + GetParam());
    FailFileStreamsAt(0);
    ASSERT_EQ(Run(file), "");
    const long long calls = FileStreamCalls();
    ASSERT_GT(calls, 0);
    for (long long n = 1; n <= calls; ++n) {
        SCOPED_TRACE("failing from call " + std::to_string(n) + " of " + std::to_string(calls));
        FailFileStreamsAt(n);
        const std::string error = Run(file);
        EXPECT_THAT(error, HasSubstr("No space left on device"));
        EXPECT_THAT(error, HasSubstr(FDir.Path())) << "the message names the file";
    }
}

// The system refuses to let files grow past a size (RLIMIT_FSIZE): real
// failing writes, also of the files libxlsxwriter writes itself. A run either
// fails naming its file or writes what a run without the limit writes.
TEST_P(OutputFaults, AFileThatCannotGrowEndsTheRunWithTheErrorOrIsWhole) {
    auto records = std::make_unique<TMemDataset>();
    records->AddFieldDef("ID", ftInteger);
    records->AddFieldDef("Name", ftString, 20);
    for (std::int64_t i = 1; i <= 500; ++i) records->AppendRow({i, "record " + std::to_string(i)});
    records->Open();
    FDataset = std::move(records);
    const std::string file = FDir.File("out." + GetParam());
    // The cells: a workbook's zip carries its creation time.
    const auto content = [&] {
        return GetParam() == "xlsx" ? test::ZipEntry(file, "xl/worksheets/sheet1.xml") : ReadFileBytes(file);
    };
    ASSERT_EQ(Run(file), "");
    const std::string whole = content();
    const auto size = static_cast<rlim_t>(ReadFileBytes(file).size());
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, size / 4, size / 2, size}) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes of " + std::to_string(size));
        rlimit cut = previous;
        cut.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
        const std::string error = Run(file);
        setrlimit(RLIMIT_FSIZE, &previous);
        if (error.empty())
            EXPECT_EQ(content(), whole) << "the run reported success";
        else
            EXPECT_THAT(error, HasSubstr(FDir.Path())) << "the message names the file";
    }
    std::signal(SIGXFSZ, oldHandler);
}

INSTANTIATE_TEST_SUITE_P(EveryFileFormat, OutputFaults, testing::ValuesIn(FileFormats()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tabulon
