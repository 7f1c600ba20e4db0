#pragma once
// The databases --db names: an SQLite file, a PostgreSQL URI
// (postgresql://... or postgres://...) or an ODBC connection string
// ("odbc:DSN=..."); without --db, the built-in sample database.
#include <memory>
#include <string>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon::cli {

// A closed dataset on a table (Query empty) or a query of the database.
std::unique_ptr<TDataSet> CreateDataset(const std::string& Db, const std::string& Table, const std::string& Query);

// Whether --db names a database server (PostgreSQL or ODBC) rather than an SQLite file.
bool IsServerDatabase(const std::string& Db);

// The tables and views of the database, one name as --table takes it each.
std::vector<std::string> TableNames(const std::string& Db);

// Whether a dataset reads a database that tabulon can open (a memory dataset
// of a form file holds no rows to export).
bool IsDatabaseDataset(const TDataSet* Dataset);

}  // namespace tabulon::cli
