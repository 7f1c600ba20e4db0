#pragma once
// tabulon sample FILE: writes the sample database.
#include <string>

namespace tabulon::cli {

// Refuses a FILE that exists, unless Force is set; then FILE is replaced.
int RunSampleCommand(const std::string& FileName, bool Force);

}  // namespace tabulon::cli
