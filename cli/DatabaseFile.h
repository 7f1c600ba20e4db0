#pragma once
// The SQLite database an export reads: the file named by --db, or the
// built-in sample database, and what the user is told about either.
#include <optional>
#include <string>

#include "cli/Arguments.h"

namespace tabulon {
class TDataSet;
class TSQLiteDataset;
class TStrings;
}  // namespace tabulon

namespace tabulon::cli {

// Raises an Exception that says why the file cannot be read as a database:
// it is missing, a directory, not readable, or not an SQLite database.
void CheckDatabaseFile(const std::string& FileName);

// The file the dataset opens: --db, or the cached copy of the sample database,
// of which the user is told on stderr unless --quiet was given.
std::string DatabaseFileFor(const TExportArgs& Args);

// Opens the dataset; an error about the sample database names it "the sample
// database" instead of by the path of its cached copy.
void OpenDataset(TSQLiteDataset& Data, const TExportArgs& Args);

// The number of rows of a table of the database, or nothing when it cannot be had.
std::optional<long long> TableRecordCount(const std::string& DatabaseName, const std::string& Table);

// Raises EUsageError when a name of --fields is no field of Source, with the
// fields there are.
void CheckFieldNames(const TStrings& Fields, const TDataSet& Source);

}  // namespace tabulon::cli
