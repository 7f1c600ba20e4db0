#pragma once
// tabulon tables [--db DB]: lists the tables and views of a database.
#include <string>

namespace tabulon::cli {

int RunTablesCommand(const std::string& Db);

}  // namespace tabulon::cli
