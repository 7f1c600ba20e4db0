#pragma once
// tabulon props FMT: the published properties of a format's exporter, in table
// order, with their types and declared defaults.
#include <string>

namespace tabulon::cli {

int RunPropsCommand(const std::string& Format);

}  // namespace tabulon::cli
