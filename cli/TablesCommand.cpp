/*
 * Prints each name TableNames gives for the database on its own line.
 */
#include "cli/TablesCommand.h"

#include <cstdio>

#include "cli/Databases.h"

namespace tabulon::cli {

int RunTablesCommand(const std::string& Db) {
    for (const std::string& name : TableNames(Db)) std::printf("%s\n", name.c_str());
    return 0;
}

}  // namespace tabulon::cli
