// The clipboard export of the first state.range(0) records of the table
// "bench" in the database TABULON_BENCH_DB (written by make_bench_db.sh;
// text_peers.sh runs this), in both layouts, onto an in-memory clipboard:
// ten times the records should take about ten times as long.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "exporters/text/TbClipboardExport.h"
#include "platform/Services.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon {
namespace {

void BM_ClipboardExport(benchmark::State& state) {
    const char* database = std::getenv("TABULON_BENCH_DB");
    if (!database) {
        state.SkipWithError("TABULON_BENCH_DB names no database");
        return;
    }
    TSQLiteDataset data;
    data.SetDatabaseName(database);
    data.SetSQL("SELECT * FROM bench LIMIT " + std::to_string(state.range(0)));
    data.Open();
    TMemoryClipboard clipboard;
    SetClipboard(&clipboard);
    TTbClipboardExport exporter;
    exporter.SetDataset(&data);
    exporter.SetExportType(state.range(1) == 0 ? etSeparated : etFixed);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        exporter.Execute();
        bytes += static_cast<std::int64_t>(clipboard.AsText().size());
    }
    state.SetBytesProcessed(bytes);
    SetClipboard(nullptr);
}
BENCHMARK(BM_ClipboardExport)
    ->ArgNames({"records", "fixed"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabulon
