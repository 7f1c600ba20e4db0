// Writing cell-sized pieces, as the writers do, through TFileStream and
// through stdio, the buffered writer a C++ programmer would pick instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/Streams.h"

namespace {

constexpr int Pieces = 100000;
const std::string Piece = "1,234.50\t";  // a typical value and its separator

std::string BenchFile() { return "/tmp/tabulon-bench-stream.bin"; }

void BM_FileStreamSmallWrites(benchmark::State& State) {
    for (auto _ : State) {
        tabulon::TFileStream stream(BenchFile(), tabulon::fmCreate);
        for (int i = 0; i < Pieces; ++i) stream.Write(Piece);
        stream.Close();
    }
    State.SetBytesProcessed(State.iterations() * Pieces * static_cast<std::int64_t>(Piece.size()));
}
BENCHMARK(BM_FileStreamSmallWrites)->Unit(benchmark::kMillisecond);

void BM_StdioSmallWrites(benchmark::State& State) {
    for (auto _ : State) {
        std::FILE* file = std::fopen(BenchFile().c_str(), "wb");
        for (int i = 0; i < Pieces; ++i) std::fwrite(Piece.data(), 1, Piece.size(), file);
        std::fclose(file);
    }
    State.SetBytesProcessed(State.iterations() * Pieces * static_cast<std::int64_t>(Piece.size()));
}
BENCHMARK(BM_StdioSmallWrites)->Unit(benchmark::kMillisecond);

}  // namespace
