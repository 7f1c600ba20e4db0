// Measuring cell texts for column widths, as the RTF and Excel writers do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Services.h"

namespace {

void BM_FreeTypeTextExtent(benchmark::State& State) {
    tabulon::TFreeTypeMeasurer measurer;
    tabulon::TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    const std::vector<std::string> texts = {"Canada", "Ottawa", "North America", "9,976,147", "Montréal"};
    for (auto _ : State)
        for (const std::string& text : texts) benchmark::DoNotOptimize(measurer.TextExtent(font, text));
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_FreeTypeTextExtent);

}  // namespace
