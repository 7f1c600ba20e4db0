// Reading a table through TSQLiteDataset against the same scan through the
// sqlite3 C API alone (sqlite3_step + sqlite3_column_text on every column).
// The dataset layer should add at most 30% to the raw scan.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/datasets/SQLiteDataset.h"

namespace {

using namespace tabulon;

// Built once, on the first call, by the static initializer: it creates the data directory, writes
// the sample database and keeps the path for later calls.
const std::string& SampleFile() {
    static const std::string file = [] {
        std::filesystem::create_directories(TABULON_BENCH_DATA);
        const std::string path = std::string(TABULON_BENCH_DATA) + "/sample.db";
        WriteSampleDatabase(path);
        return path;
    }();
    return file;
}

const std::string& MillionFile() {
    static const std::string file = [] {
        const std::string path = std::string(TABULON_BENCH_DATA) + "/bench-1000000.db";
        if (!std::filesystem::exists(path)) {
            std::filesystem::create_directories(TABULON_BENCH_DATA);
            const std::string command = "'" TABULON_SOURCE_DIR "/bench/make_bench_db.sh' 1000000 '" + path + "'";
            if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot generate " + path);
        }
        return path;
    }();
    return file;
}

// The baseline: opens the file read-only, steps SELECT * and fetches each column's text and byte
// length, returning the number of rows read.
std::int64_t RawScan(const std::string& File, const char* Table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + Table).c_str(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    std::int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, i));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The same scan through TSQLiteDataset: it opens by table name, walks Eof/Next and hands every
// field to TouchField, which decides which conversion is measured.
template <class Touch>
std::int64_t DatasetScan(const std::string& File, const char* Table, Touch TouchField) {
    TSQLiteDataset ds;
    ds.SetDatabaseName(File);
    ds.SetTableName(Table);
    ds.Open();
    std::int64_t rows = 0;
    for (; !ds.Eof(); ds.Next()) {
        // FieldCount is read again for each column, and every field of every row is touched.
        for (int i = 0; i < ds.FieldCount(); ++i) TouchField(ds.Fields(i));
        ++rows;
    }
    return rows;
}

// Reads the field's raw value without converting it to text.
void TouchRaw(TField* F) {
    const TRawValue v = F->Raw();
    benchmark::DoNotOptimize(v.Bytes.data());
    benchmark::DoNotOptimize(v.Integer);
}

// Forces the string conversion for every cell.
void TouchString(TField* F) {
    std::string s = F->AsString();
    benchmark::DoNotOptimize(s.data());
}

void BM_SampleOrders_RawSQLite(benchmark::State& State) {
    std::int64_t rows = 0;
    // Rows add up over all iterations, so items processed is the total number of rows scanned and
    // the reported rate is rows per second.
    for (auto _ : State) rows += RawScan(SampleFile(), "orders");
    State.SetItemsProcessed(rows);
}
void BM_SampleOrders_DatasetRaw(benchmark::State& State) {
    std::int64_t rows = 0;
    for (auto _ : State) rows += DatasetScan(SampleFile(), "orders", TouchRaw);
    State.SetItemsProcessed(rows);
}
void BM_SampleOrders_DatasetAsString(benchmark::State& State) {
    std::int64_t rows = 0;
    for (auto _ : State) rows += DatasetScan(SampleFile(), "orders", TouchString);
    State.SetItemsProcessed(rows);
}
BENCHMARK(BM_SampleOrders_RawSQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleOrders_DatasetRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleOrders_DatasetAsString)->Unit(benchmark::kMicrosecond);

void BM_Million_RawSQLite(benchmark::State& State) {
    std::int64_t rows = 0;
    for (auto _ : State) rows += RawScan(MillionFile(), "bench");
    State.SetItemsProcessed(rows);
}
void BM_Million_DatasetRaw(benchmark::State& State) {
    std::int64_t rows = 0;
    for (auto _ : State) rows += DatasetScan(MillionFile(), "bench", TouchRaw);
    State.SetItemsProcessed(rows);
}
void BM_Million_DatasetAsString(benchmark::State& State) {
    std::int64_t rows = 0;
    for (auto _ : State) rows += DatasetScan(MillionFile(), "bench", TouchString);
    State.SetItemsProcessed(rows);
}
// Three fixed iterations, since each one scans a million rows.
BENCHMARK(BM_Million_RawSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Million_DatasetRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Million_DatasetAsString)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
