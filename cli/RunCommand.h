#pragma once
// tabulon run FORMFILE [COMPONENT...]: runs the exporters of a form file whose
// datasets are database dataset components (SQLite, PostgreSQL, ODBC) of the same file.
#include "cli/Arguments.h"

namespace tabulon::cli {

int RunFormCommand(const TRunArgs& Args);

}  // namespace tabulon::cli
