#include "cli/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace tabulon::cli {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration D) { return std::chrono::duration<double>(D).count(); }

std::string RecordsText(long long Count, double Seconds) {
    const long long Rate = Seconds > 0 ? static_cast<long long>(Count / Seconds) : 0;
    char Text[128];
    std::snprintf(Text, sizeof Text, "%lld records, %lld records/s", Count, Rate);
    return Text;
}

}  // namespace

TProgressLine::TProgressLine(TProgressMode Mode, std::string Label)
    : FTerminal(isatty(STDERR_FILENO) == 1),
      FLabel(std::move(Label)),
      FStart(Clock::now()),
      FShown(FStart) {
    FEnabled = Mode == TProgressMode::On || (Mode == TProgressMode::Auto && FTerminal);
}

void TProgressLine::Update(long long Count) {
    if (!FEnabled) return;
    const Clock::time_point Now = Clock::now();
    // A terminal line is redrawn in place; elsewhere each update is a line of its own.
    if (Now - FShown < (FTerminal ? std::chrono::milliseconds(200) : std::chrono::seconds(1))) return;
    FShown = Now;
    Show(RecordsText(Count, Seconds(Now - FStart)), false);
}

void TProgressLine::Finish(long long Count, const std::string& Outcome) {
    if (!FEnabled) return;
    const double Elapsed = Seconds(Clock::now() - FStart);
    char Time[64];
    std::snprintf(Time, sizeof Time, " in %.1f s", Elapsed);
    Show(RecordsText(Count, Elapsed) + Time + (Outcome.empty() ? "" : ", " + Outcome), true);
}

void TProgressLine::Show(const std::string& Text, bool Final) {
    const std::string Line = FLabel + ": " + Text;
    if (FTerminal)
        std::fprintf(stderr, "\r%s\033[K%s", Line.c_str(), Final ? "\n" : "");
    else
        std::fprintf(stderr, "%s\n", Line.c_str());
    std::fflush(stderr);
}

}  // namespace tabulon::cli
