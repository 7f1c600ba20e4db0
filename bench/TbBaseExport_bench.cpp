// Values per second through GetDataStr, the text every exporter writes, beside
// the field's own AsString on the same rows: what the common formats cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "platform/datasets/MemDataset.h"

namespace {

using namespace tabulon;

// 1,000 rows of an integer, a float, a currency amount, a date, a date-time,
// a Boolean and a short text, one value in ten NULL.
std::unique_ptr<TMemDataset> MakeRows() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("Weight", ftFloat);
    ds->AddFieldDef("Price", ftCurrency);
    ds->AddFieldDef("Day", ftDate);
    ds->AddFieldDef("Stamp", ftDateTime);
    ds->AddFieldDef("Flag", ftBoolean);
    ds->AddFieldDef("Code", ftString, 10);
    using V = TMemDataset::TValue;
    for (std::int64_t i = 0; i < 1000; ++i) {
        const auto cell = [i](int column, V value) { return (i + column) % 10 == 0 ? V{} : value; };
        ds->AppendRow({cell(0, V{i * 7919}), cell(1, V{static_cast<double>(i) * 1.125}),
                       cell(2, V{static_cast<double>(i) / 8}), cell(3, V{36526.0 + static_cast<double>(i)}),
                       cell(4, V{40000.0 + static_cast<double>(i) / 7}), cell(5, V{i % 2}),
                       cell(6, V{std::string("K-") + std::to_string(i)})});
    }
    ds->Open();
    return ds;
}

class TBenchExport : public TTbExport {
public:
    using TTbExport::TTbExport;
};

template <class Text>
void Scan(benchmark::State& State, Text TextOf) {
    auto ds = MakeRows();
    std::size_t values = 0;
    for (auto _ : State) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            for (int i = 0; i < ds->FieldCount(); ++i) benchmark::DoNotOptimize(TextOf(ds->Fields(i)));
            values += static_cast<std::size_t>(ds->FieldCount());
        }
    }
    State.counters["values/s"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
}

void GetDataStrDefaults(benchmark::State& State) {
    TBenchExport exp;
    Scan(State, [&exp](TField* f) { return exp.GetDataStr(f); });
}

void GetDataStrUserFormats(benchmark::State& State) {
    TBenchExport exp;
    exp.UserFormats()->SetText("Weight=0.000\r\nDay=yyyy-mm-dd\r\nStamp=dd.mm.yyyy hh:nn\r\nCode=x");
    Scan(State, [&exp](TField* f) { return exp.GetDataStr(f); });
}

void FieldAsString(benchmark::State& State) {
    Scan(State, [](TField* f) { return f->AsString(); });
}

BENCHMARK(GetDataStrDefaults);
BENCHMARK(GetDataStrUserFormats);
BENCHMARK(FieldAsString);

}  // namespace
