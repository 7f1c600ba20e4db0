/*
 * Draws a throttled progress line on stderr for the passes of an export. Update reports the
 * writing pass and UpdatePass any pass before it. Switching between them restarts the pass clock,
 * so each rate counts only its own pass, while the elapsed time runs from construction. Finish
 * prints an unthrottled closing line.
 */
#include "cli/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace tabulon::cli {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration D) { return std::chrono::duration<double>(D).count(); }

// Rates truncate to whole records per second; no elapsed time gives 0 instead of dividing by zero.
long long Rate(long long Count, double Seconds) { return Seconds > 0 ? static_cast<long long>(Count / Seconds) : 0; }

// "0:07", "12:30", "1:02:03".
std::string Duration(double Seconds) {
    // Rounds to the nearest second: 59.6 s becomes 60 and prints "1:00", and 3723 s prints
    // "1:02:03".
    const auto total = static_cast<long long>(Seconds + 0.5);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

}  // namespace

TProgressLine::TProgressLine(TProgressMode Mode, std::string Label, std::optional<long long> Total)
    : FTerminal(isatty(STDERR_FILENO) == 1),
      FLabel(std::move(Label)),
      FTotal(Total),
      FStart(Clock::now()),
      FPassStart(FStart),
      FShown(FStart) {
    FEnabled = Mode == TProgressMode::On || (Mode == TProgressMode::Auto && FTerminal);
}

bool TProgressLine::Shown(TProgressMode Mode) {
    // Uses the constructor's rule, so a caller can decide without an instance whether a total is
    // worth counting.
    return Mode == TProgressMode::On || (Mode == TProgressMode::Auto && isatty(STDERR_FILENO) == 1);
}

bool TProgressLine::Due() {
    const Clock::time_point now = Clock::now();
    // A terminal line is redrawn in place; elsewhere each update is a line of its own.
    if (now - FShown < (FTerminal ? std::chrono::milliseconds(200) : std::chrono::seconds(1))) return false;
    // Because FShown starts at construction, nothing is drawn during the first interval.
    FShown = now;
    return true;
}

void TProgressLine::Update(long long Count) {
    if (!FEnabled) return;
    if (FInPass) {
        // The writing pass begins: its rate is its own.
        FInPass = false;
        FPassStart = Clock::now();
    }
    if (!Due()) return;
    const double elapsed = Seconds(FShown - FStart);
    const long long rate = Rate(Count, Seconds(FShown - FPassStart));
    char text[256];
    // A total of zero would divide by zero, so it falls back to the plain form.
    if (FTotal && *FTotal > 0) {
        const double done = static_cast<double>(Count) / static_cast<double>(*FTotal);
        const std::string left =
            rate > 0 ? Duration(static_cast<double>(*FTotal - Count) / static_cast<double>(rate)) : "?";
        std::snprintf(text, sizeof text, "%lld of %lld records (%d%%), %lld records/s, %s elapsed, %s left", Count,
                      *FTotal, static_cast<int>(done * 100), rate, Duration(elapsed).c_str(), left.c_str());
    } else {
        std::snprintf(text, sizeof text, "%lld records, %lld records/s, %s elapsed", Count, rate,
                      Duration(elapsed).c_str());
    }
    Show(text, false);
}

void TProgressLine::UpdatePass(const std::string& Pass, long long Count) {
    if (!FEnabled) return;
    if (!FInPass) {
        FInPass = true;
        FPassStart = Clock::now();
    }
    if (!Due()) return;
    char text[256];
    std::snprintf(text, sizeof text, "%s, %lld records, %lld records/s, %s elapsed", Pass.c_str(), Count,
                  Rate(Count, Seconds(FShown - FPassStart)), Duration(Seconds(FShown - FStart)).c_str());
    Show(text, false);
}

void TProgressLine::Finish(long long Count, const std::string& Outcome) {
    if (!FEnabled) return;
    const double elapsed = Seconds(Clock::now() - FStart);
    char text[160];
    std::snprintf(text, sizeof text, "%lld records, %lld records/s in %.1f s", Count, Rate(Count, elapsed), elapsed);
    // The final line ignores Due, and its rate spans all passes since construction.
    Show(text + (Outcome.empty() ? "" : ", " + Outcome), true);
}

void TProgressLine::Show(const std::string& Text, bool Final) {
    const std::string line = FLabel + ": " + Text;
    if (FTerminal)
        std::fprintf(stderr, "\r%s\033[K%s", line.c_str(), Final ? "\n" : "");
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace tabulon::cli
