// An output that fails at any step of a run ends the run with the error, in
// every format that writes a file: never a success, a crash or a hang; and the
// files of the run before stay as they were, with no temporary file left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Properties.h"
#include "platform/StreamFaults.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> FileFormats() {
    std::vector<std::string> formats;
    for (const std::string& name : CommandLineFormatNames())
        if (!FindExportFormat(name)->Extension.empty()) formats.push_back(name);
    return formats;
}

// The formats whose exporter publishes an Encoding.
std::vector<std::string> EncodedFormats() {
    std::vector<std::string> formats;
    for (const std::string& name : FileFormats())
        if (FindExportFormat(name)->Create()->Properties().Find("Encoding")) formats.push_back(name);
    return formats;
}

// Five records whose reading fails, once Failing is set, at the next record.
class TFailingDataset : public TMemDataset {
public:
    TFailingDataset() {
        AddFieldDef("ID", ftInteger);
        AddFieldDef("Name", ftString, 20);
        for (std::int64_t i = 1; i <= 5; ++i) AppendRow({i, "Ж 漢 " + std::to_string(i)});
        Open();
    }
    bool Failing = false;

protected:
    bool InternalNext() override {
        if (Failing) throw EDatabaseError("the connection was lost");
        return TMemDataset::InternalNext();
    }
};

class OutputFaults : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { FDataset = test::MakeSampleDataset(); }
    void TearDown() override { FailFileStreamsAt(0); }

    // A run of the format into File; what it raised, or "" when it ended well.
    std::string Run(const std::string& File, const std::function<void(TTbExport&)>& Prepare = nullptr) {
        std::unique_ptr<TTbExport> exporter = FindExportFormat(GetParam())->Create();
        exporter->SetFileName(File);
        exporter->SetDataset(FDataset.get());
        if (Prepare) Prepare(*exporter);
        try {
            exporter->Execute();
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }

    std::map<std::string, std::string> Files() const { return test::FolderFiles(FDir.Path()); }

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
    const auto before = Files();
    for (long long n = 1; n <= calls; ++n) {
        SCOPED_TRACE("failing from call " + std::to_string(n) + " of " + std::to_string(calls));
        FailFileStreamsAt(n);
        const std::string error = Run(file);
        FailFileStreamsAt(0);
        EXPECT_THAT(error, HasSubstr("No space left on device"));
        EXPECT_THAT(error, HasSubstr(FDir.Path())) << "the message names the file";
        EXPECT_THAT(error, Not(HasSubstr("/."))) << "the message names a temporary file";
        EXPECT_EQ(Files(), before) << "the files of the run before changed";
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
    auto before = Files();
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
        if (error.empty()) {
            EXPECT_EQ(content(), whole) << "the run reported success";
            before = Files();
        } else {
            EXPECT_THAT(error, HasSubstr(FDir.Path())) << "the message names the file";
            EXPECT_EQ(Files(), before) << "the files of the run before changed";
        }
    }
    std::signal(SIGXFSZ, oldHandler);
}

TEST_P(OutputFaults, ADatabaseThatFailsDuringTheRunLeavesTheOldFiles) {
    auto records = std::make_unique<TFailingDataset>();
    TFailingDataset& failing = *records;
    FDataset = std::move(records);
    const std::string file = FDir.File("out." + GetParam());
    ASSERT_EQ(Run(file), "");
    const auto before = Files();
    const std::string error = Run(file, [&failing](TTbExport& Exporter) {
        Exporter.OnRecordExported = [&failing](TObject*, int RecNo) { failing.Failing = RecNo >= 2; };
    });
    failing.Failing = false;
    EXPECT_EQ(error, "the connection was lost");
    EXPECT_EQ(Files(), before);
}

// A text the encoding cannot hold ends the run with an error, unless the
// format writes it otherwise (HTML as character references).
using EncodingFaults = OutputFaults;

TEST_P(EncodingFaults, AnEncodingThatLacksACharacterLeavesTheOldFiles) {
    const std::string file = FDir.File("out." + GetParam());
    ASSERT_EQ(Run(file), "");
    const auto before = Files();
    const std::string error = Run(
        file, [](TTbExport& Exporter) { Exporter.Properties().Find("Encoding")->SetText(Exporter, "windows-1252"); });
    if (GetParam() == "html") {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_THAT(error, HasSubstr("has no place in windows-1252"));
        EXPECT_EQ(Files(), before);
    }
}

TEST_P(OutputFaults, AStoppedRunReplacesTheOldFileWithWhatItWrote) {
    const std::string file = FDir.File("out." + GetParam());
    WriteFileBytes(file, "old");
    const std::string error = Run(file, [](TTbExport& Exporter) {
        Exporter.OnRecordExported = [&Exporter](TObject*, int RecNo) {
            if (RecNo >= 2) Exporter.Stop();
        };
    });
    EXPECT_EQ(error, "");
    EXPECT_NE(ReadFileBytes(file), "old");
    for (const auto& [name, bytes] : Files()) EXPECT_NE(name[0], '.') << name << " is left";
}

INSTANTIATE_TEST_SUITE_P(EveryFileFormat, OutputFaults, testing::ValuesIn(FileFormats()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(EveryEncodedFormat, EncodingFaults, testing::ValuesIn(EncodedFormats()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tabulon
