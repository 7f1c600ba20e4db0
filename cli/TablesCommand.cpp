#include "cli/TablesCommand.h"

#include <cstdio>

#include "cli/Databases.h"

namespace tabulon::cli {

int RunTablesCommand(const std::string& Db) {
    for (const std::string& Name : TableNames(Db)) std::printf("%s\n", Name.c_str());
    return 0;
}

}  // namespace tabulon::cli
