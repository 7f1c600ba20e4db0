#pragma once
// SIGINT and SIGTERM ask a running export to stop; a second one ends the
// program at once. A broken pipe ends the program as it ends other tools, by
// SIGPIPE.

namespace tabulon::cli {

// Installs the handlers and unblocks the signals; SIGPIPE takes its default
// action.
void InstallStopSignals();
// The signal received since the program started, or 0.
int StopSignal();

}  // namespace tabulon::cli
