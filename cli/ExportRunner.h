#pragma once
// Runs one exporter from the command line, with the progress line and the
// stop signals wired into its record event.
#include <optional>
#include <string>

#include "cli/Arguments.h"
#include "core/TbBaseExport.h"

namespace tabulon::cli {

// Exit status of a stopped run (128 + SIGINT).
constexpr int ExitStopped = 130;

// Returns 0 when the run completed and ExitStopped when a signal stopped it
// (the exporter's own stop path has then closed its output). Errors of the
// run propagate. Total, when known, is the number of records to be written.
int RunExporter(TTbExport& Exporter, TProgressMode Mode, const std::string& Label,
                std::optional<long long> Total = std::nullopt);

}  // namespace tabulon::cli
