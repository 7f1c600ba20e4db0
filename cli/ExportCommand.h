#pragma once
// tabulon export: one table or query of an SQLite database to one file.
#include "cli/Arguments.h"

namespace tabulon::cli {

int RunExportCommand(const TExportArgs& Args);

}  // namespace tabulon::cli
