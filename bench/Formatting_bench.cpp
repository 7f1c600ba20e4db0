// Throughput of the per-cell formatting routines with the exporters' default
// pictures, beside what a C programmer would call instead on the same values:
// snprintf for numbers, gmtime_r + strftime for dates.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/SysUtils.h"

namespace {

using namespace tabulon;

// Each benchmark cycles through this many prepared values with i++ % kValues, so a value repeats
// only after 4096 calls.
constexpr std::size_t kValues = 4096;

// A fixed pseudo-random sequence, so every run formats the same values.
std::uint64_t Next(std::uint64_t& State) {
    // Unsigned multiplication and addition wrap modulo 2^64, so the state can run on indefinitely.
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    // Returns the upper 53 bits of the new state.
    return State >> 11;
}

const std::vector<double>& Floats() {
    static const std::vector<double> values = [] {
        std::vector<double> v;
        // Each list starts from its own seed (1, 2 or 3), so the floats, integers and times draw
        // different sequences.
        std::uint64_t state = 1;
        for (std::size_t i = 0; i < kValues; ++i)
            v.push_back(static_cast<double>(static_cast<std::int64_t>(Next(state) % 200000000) - 100000000) / 1000.0);
        return v;
    }();
    return values;
}

const std::vector<std::int64_t>& Integers() {
    static const std::vector<std::int64_t> values = [] {
        std::vector<std::int64_t> v;
        std::uint64_t state = 2;
        // Integers from 0 to 99999999, at most eight digits, so the #,###,##0 picture gets up to
        // two group separators.
        for (std::size_t i = 0; i < kValues; ++i) v.push_back(static_cast<std::int64_t>(Next(state) % 100000000));
        return v;
    }();
    return values;
}

// Whole seconds between 1990 and 2030, as Unix times and as day counts.
const std::vector<std::time_t>& UnixTimes() {
    static const std::vector<std::time_t> values = [] {
        std::vector<std::time_t> v;
        std::uint64_t state = 3;
        for (std::size_t i = 0; i < kValues; ++i)
            v.push_back(631152000 + static_cast<std::time_t>(Next(state) % 1262304000));
        return v;
    }();
    return values;
}

const std::vector<TDateTime>& DateTimes() {
    static const std::vector<TDateTime> values = [] {
        std::vector<TDateTime> v;
        // Day count = 25569 + seconds / 86400, with the time of day as the fraction: t = 86400
        // gives 25570.0 and t = 129600 gives 25570.5. Built from UnixTimes, so the FormatDateTime
        // and strftime benchmarks format the same instants.
        for (const std::time_t t : UnixTimes()) v.push_back(25569.0 + static_cast<double>(t) / 86400.0);
        return v;
    }();
    return values;
}

// One settings object, built before main and shared by every library benchmark in this file.
const TFormatSettings kPosix = TFormatSettings::Posix();

void BM_FormatFloat(benchmark::State& State) {
    const auto& values = Floats();
    std::size_t i = 0;
    for (auto _ : State) {
        // A grouped picture with two decimals; the snprintf counterpart below gives only the two
        // decimals, with no grouping.
        std::string text = FormatFloat("#,###,##0.00", values[i++ % kValues], kPosix);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloat);

void BM_SnprintfFloat(benchmark::State& State) {
    const auto& values = Floats();
    std::size_t i = 0;
    for (auto _ : State) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.2f", values[i++ % kValues]);
        std::string text(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SnprintfFloat);

void BM_FormatFloatInteger(benchmark::State& State) {
    const auto& values = Integers();
    std::size_t i = 0;
    for (auto _ : State) {
        std::string text = FormatFloat("#,###,##0", values[i++ % kValues], kPosix);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatFloatInteger);

void BM_SnprintfInteger(benchmark::State& State) {
    const auto& values = Integers();
    std::size_t i = 0;
    for (auto _ : State) {
        char buffer[32];
        // The ' flag is the POSIX thousands grouping, which follows the LC_NUMERIC locale in
        // force.
        const int length = std::snprintf(buffer, sizeof buffer, "%'lld", static_cast<long long>(values[i++ % kValues]));
        std::string text(buffer, static_cast<std::size_t>(length));
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SnprintfInteger);

void BM_FormatCurr(benchmark::State& State) {
    const auto& values = Floats();
    std::size_t i = 0;
    for (auto _ : State) {
        std::string text =
            FormatCurr("00.00$", TCurrency{static_cast<std::int64_t>(values[i++ % kValues] * 10000)}, kPosix);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatCurr);

// The default date-and-time picture: the short date, a blank, the short time.
void BM_FormatDateTime(benchmark::State& State) {
    const auto& values = DateTimes();
    // Concatenated once, outside the timed loop.
    const std::string picture = kPosix.ShortDateFormat + " " + kPosix.ShortTimeFormat;
    std::size_t i = 0;
    for (auto _ : State) {
        std::string text = FormatDateTime(picture, values[i++ % kValues], kPosix);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatDateTime);

void BM_Strftime(benchmark::State& State) {
    const auto& values = UnixTimes();
    std::size_t i = 0;
    for (auto _ : State) {
        tm parts{};
        // Splits the Unix time as UTC into calendar fields; this split is timed too, as part of
        // what the C route costs.
        gmtime_r(&values[i++ % kValues], &parts);
        char buffer[64];
        // Month/day/year and a 12-hour clock with AM or PM, the fixed picture set against the
        // settings' short date and time.
        const std::size_t length = std::strftime(buffer, sizeof buffer, "%m/%d/%Y %I:%M %p", &parts);
        std::string text(buffer, length);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_Strftime);

void BM_FormatDate(benchmark::State& State) {
    const auto& values = DateTimes();
    std::size_t i = 0;
    for (auto _ : State) {
        std::string text = FormatDateTime(kPosix.ShortDateFormat, values[i++ % kValues], kPosix);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FormatDate);

void BM_StrftimeDate(benchmark::State& State) {
    const auto& values = UnixTimes();
    std::size_t i = 0;
    for (auto _ : State) {
        tm parts{};
        gmtime_r(&values[i++ % kValues], &parts);
        char buffer[64];
        const std::size_t length = std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &parts);
        std::string text(buffer, length);
        benchmark::DoNotOptimize(text);
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_StrftimeDate);

}  // namespace
