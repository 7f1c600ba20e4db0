#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask a running export to
// stop; a second one ends the program at once. A broken pipe ends the program
// as it ends other tools, by SIGPIPE.

namespace tabulon::cli {

// Installs the handlers and unblocks the signals. SIGHUP stays ignored when
// the program was started so (nohup); SIGPIPE takes its default action.
void InstallStopSignals();
// The signal received since the program started, or 0.
int StopSignal();

}  // namespace tabulon::cli
