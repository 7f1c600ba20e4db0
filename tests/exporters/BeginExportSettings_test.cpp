// What an OnBeginExport handler sets counts for the run, in every format:
// the export window chooses the fields, formats and header lines there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/datasets/MemDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

// One setting a run can take: Name labels it in test names, and Apply makes the change on a
// created exporter.
struct TSettingCase {
    std::string Name;
    std::function<void(TTbExport&)> Apply;
    // Formats whose output does not depend on the setting at all.
    std::vector<std::string> IgnoredBy;
};

// The vector is static, so the pointers that each TRunCase keeps into it stay valid for the whole
// test program.
const std::vector<TSettingCase>& SettingCases() {
    static const std::vector<TSettingCase> cases = {
        {"ExportedFields",
         [](TTbExport& e) {
             // Secret is left out, so its "HIDDEN" values vanish from the output; that is why no
             // format ignores this setting.
             e.ExportedFields()->Add("ID");
             e.ExportedFields()->Add("Qty");
             e.ExportedFields()->Add("Name");
         },
         {}},
        {"IntegerFormat", [](TTbExport& e) { e.Formats()->SetIntegerFormat("0"); }, {"dbf", "sql", "json", "jsonl"}},
        {"UserFormats", [](TTbExport& e) { e.UserFormats()->Add("Qty=0.00"); }, {"dbf", "sql", "json", "jsonl"}},
        {"Header",
         [](TTbExport& e) { e.Header()->Add("HEADERLINE"); },
         {"dbf", "xml", "csv", "dif", "slk", "json", "jsonl"}},
    };
    return cases;
}

// One test run: a format name from the command line paired with a setting. Setting points into the
// static vector of SettingCases.
struct TRunCase {
    std::string Format;
    const TSettingCase* Setting;
};

// GoogleTest prints a parameter with this, for example "csv with Header", instead of its raw
// bytes.
void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.Format << " with " << c.Setting->Name; }

// Two rows with a column of each kind the settings touch. The two Qty values let the format
// settings show in the output.
std::unique_ptr<TMemDataset> Records() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Secret", ftString, 10);
    using V = TMemDataset::TValue;
    ds->AppendRow({V{std::int64_t{1234567}}, V{std::int64_t{42}}, V{std::string("Alpha")}, V{std::string("HIDDEN")}});
    ds->AppendRow({V{std::int64_t{7654321}}, V{std::int64_t{7}}, V{std::string("Beta")}, V{std::string("HIDDEN")}});
    ds->Open();
    return ds;
}

class BeginExportSettings : public testing::TestWithParam<TRunCase> {
protected:
    void SetUp() override { SetClipboard(&FClipboard); }
    void TearDown() override { SetClipboard(nullptr); }

    // wNever gives the baseline. wBeforeRun applies the setting before Execute. wInBeginHandler
    // applies it from OnBeginExport during Execute.
    enum TWhen { wNever, wBeforeRun, wInBeginHandler };

    // The bytes a run writes with the setting applied at the given moment.
    std::string Output(TWhen When) {
        const TRunCase& c = GetParam();
        auto ds = Records();
        std::unique_ptr<TTbExport> exporter = FindExportFormat(c.Format)->Create();
        const std::string file = FDir.File("out." + c.Format);
        exporter->SetFileName(file);
        exporter->SetDataset(ds.get());
        if (When == wBeforeRun) c.Setting->Apply(*exporter);
        // The handler captures exporter by reference; this holds because it only runs inside
        // Execute below, while exporter is alive.
        if (When == wInBeginHandler) exporter->OnBeginExport = [&](TObject*) { c.Setting->Apply(*exporter); };
        exporter->Execute();
        // The clipboard format writes to FClipboard, installed in SetUp, and not to the file.
        if (c.Format == "clipboard") return FClipboard.AsText();
        // A workbook's zip carries its creation time: compare the parts that hold the cells.
        if (c.Format == "xlsx")
            return test::ZipEntry(file, "xl/worksheets/sheet1.xml") + test::ZipEntry(file, "xl/styles.xml");
        return ReadFileBytes(file);
    }

    test::TempDir FDir;
    TMemoryClipboard FClipboard;
};

// The handler run must match the run set beforehand. It must also differ from the untouched run,
// unless the format is listed as ignoring the setting. In that case both must match, so a stale
// entry on the list fails too.
TEST_P(BeginExportSettings, TakeEffectAsIfMadeBeforeTheRun) {
    const TRunCase& c = GetParam();
    const std::string untouched = Output(wNever);
    const std::string before = Output(wBeforeRun);
    const std::string inHandler = Output(wInBeginHandler);
    EXPECT_EQ(inHandler, before);
    const auto& ignored = c.Setting->IgnoredBy;
    if (std::find(ignored.begin(), ignored.end(), c.Format) == ignored.end())
        EXPECT_NE(inHandler, untouched) << "the setting changes nothing in this format";
    else
        EXPECT_EQ(inHandler, untouched) << "the format now uses the setting: take it off the ignored list";
}

// Every command-line format crossed with each of the four settings, so each pair runs as its own
// test.
std::vector<TRunCase> AllRuns() {
    std::vector<TRunCase> runs;
    for (const std::string& format : CommandLineFormatNames())
        for (const TSettingCase& setting : SettingCases()) runs.push_back({format, &setting});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, BeginExportSettings, testing::ValuesIn(AllRuns()),
                         [](const testing::TestParamInfo<TRunCase>& info) {
                             return info.param.Format + "_" + info.param.Setting->Name;
                         });

}  // namespace
}  // namespace tabulon
