#pragma once
// The database an export reads: what --db names (an SQLite file or a
// database server), or the built-in sample database, and what the user is
// told about either.
#include <optional>
#include <string>

#include "cli/Arguments.h"

namespace tabulon {
class TDataSet;
class TTbExport;
class TStrings;
}  // namespace tabulon

namespace tabulon::cli {

// Raises an Exception that says why the file cannot be read as a database:
// it is missing, a directory, not readable, or not an SQLite database.
void CheckDatabaseFile(const std::string& FileName);

// The database the dataset opens: --db (an SQLite file is checked first), or
// the cached copy of the sample database, of which the user is told on stderr
// unless --quiet was given.
std::string DatabaseFor(const TExportArgs& Args);

// Opens the dataset; an error about the sample database names it "the sample
// database" instead of by the path of its cached copy. A table the database
// lacks gets the closest name it has offered, a locked database the option
// that waits for it.
void OpenDataset(TDataSet& Data, const TExportArgs& Args);

// The number of rows of the dataset's table when it is an SQLite table, where
// that is cheap to ask for; otherwise nothing.
std::optional<long long> TableRecordCount(const TDataSet& Data, const std::string& Table);

// Whether the two paths name one file, however each is spelt (relative,
// through a symbolic or hard link): the same device and inode. A path that
// names no file is no file of the other.
bool SameFile(const std::string& A, const std::string& B);

// Raises EUsageError when a file the exporter would write (its FileName, a
// page, a style sheet or a ".cpg" file) is the SQLite database it reads.
void RefuseWritingOverDatabase(const TTbExport& Exporter);

// Raises EUsageError when a name of --fields is no field of Source, with the
// fields there are.
void CheckFieldNames(const TStrings& Fields, const TDataSet& Source);

}  // namespace tabulon::cli
