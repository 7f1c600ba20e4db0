#pragma once
// SIGINT and SIGTERM ask a running export to stop; a second one ends the
// program at once.

namespace tabulon::cli {

// Installs the handlers and unblocks the two signals.
void InstallStopSignals();
// The signal received since the program started, or 0.
int StopSignal();

}  // namespace tabulon::cli
