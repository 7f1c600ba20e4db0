#include "cli/StopSignal.h"

#include <csignal>

namespace tabulon::cli {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int Signal) {
    if (gStopSignal != 0) {
        std::signal(Signal, SIG_DFL);
        std::raise(Signal);
        return;
    }
    gStopSignal = Signal;
}

}  // namespace

void InstallStopSignals() {
    struct sigaction Action = {};
    Action.sa_handler = OnStopSignal;
    sigemptyset(&Action.sa_mask);
    sigaction(SIGINT, &Action, nullptr);
    sigaction(SIGTERM, &Action, nullptr);
}

int StopSignal() { return gStopSignal; }

}  // namespace tabulon::cli
