// Converting values one by one to a code page, as the DBF, XLS and LaTeX
// writers do, against iconv called directly with one descriptor kept open.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "platform/Codecs.h"

namespace {

// Ten values, five with accented letters that take two bytes in UTF-8 and one in code page 1252;
// each iteration converts all ten.
const std::vector<std::string> Values = {"Canada",    "Ottawa", "North America", "Montréal", "Québec",
                                         "São Paulo", "Bogotá", "Asunción",      "Brasília", "Panamá"};

void BM_Utf8ToCodePage1252(benchmark::State& State) {
    for (auto _ : State)
        for (const std::string& value : Values) benchmark::DoNotOptimize(tabulon::Utf8ToCodePage(value, 1252));
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Values.size()));
}
BENCHMARK(BM_Utf8ToCodePage1252);

void BM_IconvDirect1252(benchmark::State& State) {
    // The descriptor is opened once, outside the timed loop, and reused for every value, so only
    // the conversions themselves are timed.
    iconv_t cd = iconv_open("CP1252", "UTF-8");
    for (auto _ : State) {
        for (const std::string& value : Values) {
            // Each character that code page 1252 holds takes one byte there and at least one in
            // UTF-8, so a buffer of the input's size is enough.
            std::string out(value.size(), '\0');
            char* in = const_cast<char*>(value.data());
            std::size_t inLeft = value.size();
            char* outPtr = out.data();
            std::size_t outLeft = out.size();
            iconv(cd, &in, &inLeft, &outPtr, &outLeft);
            // Cuts the string to the bytes written: "Montréal" is 9 bytes in and 8 out, leaving
            // outLeft at 1.
            out.resize(out.size() - outLeft);
            benchmark::DoNotOptimize(out);
        }
    }
    iconv_close(cd);
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Values.size()));
}
BENCHMARK(BM_IconvDirect1252);

}  // namespace
