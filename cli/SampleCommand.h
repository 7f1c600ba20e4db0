#pragma once
// tabulon sample FILE: writes the sample database.
#include <string>

namespace tabulon::cli {

int RunSampleCommand(const std::string& FileName);

}  // namespace tabulon::cli
