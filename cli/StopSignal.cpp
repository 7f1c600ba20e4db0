#include "cli/StopSignal.h"

#include <csignal>
#include <initializer_list>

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
    struct sigaction hangUp = {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
    // Output into a pipe whose reader has gone ends the program without a
    // word, whatever the parent set.
    std::signal(SIGPIPE, SIG_DFL);
    // A parent may start the program with the signals blocked; they are
    // unblocked, and a stop already sent arrives here.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&blocked, number);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
}

int StopSignal() { return gStopSignal; }

}  // namespace tabulon::cli
