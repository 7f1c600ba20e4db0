#pragma once
// Setting published properties by path from the command line: --set PATH=VALUE.
#include <string>

#include "platform/Properties.h"

namespace tabulon::cli {

// Applies "PATH=VALUE" through Root's property tables. String lists take
// "PATH=LINE" (the list becomes that one line), "PATH+=LINE" (appends a line)
// and "PATH=" (empties it). Property names are matched without regard to case.
// An unknown property (with the closest name there is) or a value of the
// wrong type raises EUsageError naming the property and the type it expects;
// RootName names Root in messages ("the csv exporter").
void SetPropertyByPath(TPersistent& Root, const std::string& RootName, const std::string& Assignment);

}  // namespace tabulon::cli
