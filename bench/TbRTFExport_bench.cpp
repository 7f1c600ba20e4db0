// The RTF export of the table "bench" in the database TABULON_BENCH_DB (written
// by make_bench_db.sh; rtf_export.sh runs this), without and with a colour
// first met at the last record, and one late colour-table insertion into a
// document of a given size on its own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exporters/documents/Rtflist.h"
#include "exporters/documents/TbRTFExport.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon {
namespace {

std::string ScratchFile(const char* Name) { return (std::filesystem::temp_directory_path() / Name).string(); }

void BM_RTFExport(benchmark::State& state) {
    const char* database = std::getenv("TABULON_BENCH_DB");
    if (!database) {
        state.SkipWithError("TABULON_BENCH_DB names no database");
        return;
    }
    TSQLiteDataset data;
    data.SetDatabaseName(database);
    data.SetTableName("bench");
    data.Open();
    int last = 0;
    for (data.First(); !data.Eof(); data.Next()) last = data.RecNo();

    TTbRTFExport exporter;
    exporter.SetDataset(&data);
    exporter.SetFileName(ScratchFile("tabulon-bench.rtf"));
    if (state.range(0) != 0)
        exporter.OnGetRTFCellParams = [&data, last](TObject*, TField*, TRTFAlign&, TFont*, TColor& Background) {
            if (data.RecNo() == last) Background = clYellow;
        };
    std::int64_t bytes = 0;
    for (auto _ : state) {
        exporter.Execute();
        bytes += static_cast<std::int64_t>(std::filesystem::file_size(exporter.FileName()));
    }
    state.SetBytesProcessed(bytes);
    std::remove(exporter.FileName().c_str());
}
BENCHMARK(BM_RTFExport)->ArgName("late_colour")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// One colour entered into the table of a document of state.range(0) MB.
void BM_RTFLateColourInsertion(benchmark::State& state) {
    const std::string file = ScratchFile("tabulon-bench-insert.rtf");
    const std::string line(98, 'x');
    const std::int64_t lines = state.range(0) * 10000;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TRTF rtf(file);
            rtf.WriteHeader();
            rtf.AddFont(std::make_unique<TRTFFontTableItem>(0, "nil", "Arial"));
            rtf.WriteFontTable();
            rtf.AddColor(std::make_unique<TRTFColorTableItem>(clBlack));
            rtf.WriteColorTable();
            for (std::int64_t i = 0; i < lines; ++i) rtf.StrWriteln(line);
            rtf.Flush();
            std::string text;
            state.ResumeTiming();
            rtf.GetColorText(clYellow, true, text);
            state.PauseTiming();
            rtf.EndDocument();
        }
        state.ResumeTiming();
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_RTFLateColourInsertion)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabulon
