#pragma once
// tabulon run FORMFILE [COMPONENT...]: runs the exporters of a form file whose
// datasets are SQLite dataset components of the same file.
#include "cli/Arguments.h"

namespace tabulon::cli {

int RunFormCommand(const TRunArgs& Args);

}  // namespace tabulon::cli
