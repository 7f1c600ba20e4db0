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
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A parent may start the program with the signals blocked; one already
    // sent then arrives here, as a stop.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

int StopSignal() { return gStopSignal; }

}  // namespace tabulon::cli
