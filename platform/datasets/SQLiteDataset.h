#pragma once
/// \file
/// A dataset on an SQLite table or query.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datasets/DB.h"
#include "platform/datasets/RowSpool.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tabulon {

/// How a column of an SQLite result becomes a field (SQLiteDataset.cpp).
struct TSQLiteColumnPlan;

/// The rows of a table or a query of an SQLite database file, opened read-only.
/// Open raises EDatabaseError with the reason: "No database file name given",
/// "No table name or query given", "Database file 'name' does not exist", "Table
/// 'name' does not exist in database 'file'", or SQLite's own message for a query
/// it cannot run; a query must be one statement that returns rows. Setting
/// DatabaseName, TableName or SQL closes the dataset.
class TSQLiteDataset : public TDataSet {
public:
    /// A closed dataset with nothing to read, owned by AOwner (none: the caller's).
    using TDataSet::TDataSet;
    /// Closes the dataset and the database file.
    ~TSQLiteDataset() override;
    std::string ClassName() const override { return "TSQLiteDataset"; }
    const TPropertyTable& Properties() const override;

    /** @{ */
    /// The database file; opened read-only. A missing or unreadable file raises
    /// EDatabaseError naming it.
    std::string DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& Value);
    /** @} */
    /** @{ */
    /// Either a table name or an SQL query; the query wins when both are set.
    /// Every pass over the rows (First) sees the same rows. A table's passes
    /// run in one read transaction, held from Open to Close. A query runs once:
    /// its rows are kept in a spool (a temporary file beyond 1 MiB) that the
    /// passes after the first read, as they are read when RowsReadAgain holds,
    /// or all of them on Open when a column's type or size must be learnt from
    /// its values first.
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    /** @} */
    /** @{ */
    /// The query to read, one SQL statement returning rows, run as it is (the
    /// database is opened read-only); blank: the table. A second statement in it
    /// raises "The query holds more than one statement".
    std::string SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);
    /** @} */
    /** @{ */
    /// Milliseconds to wait for a database another connection has locked
    /// before failing with "database is locked"; 0 (the default) fails at once, a
    /// negative number is taken as 0.
    int BusyTimeout() const { return FBusyTimeout; }
    void SetBusyTimeout(int Value);
    /** @} */
    /** @{ */
    /// Active as a property, so that a form file can open the dataset when it is
    /// read; an open that fails raises as Open does.
    bool GetActive() const { return Active(); }
    void PutActive(bool Value) { SetActive(Value); }
    /** @} */
    /// The connection is used by the reading thread alone while it reads ahead.
    bool CanReadAhead() const override { return true; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    TRawValue GetRawValue(int FieldIndex) const override;

private:
    using TColumnPlan = TSQLiteColumnPlan;

    /// Prepares the statement; gives the quoted table name when reading a table.
    std::string Prepare();
    void AddFields(const std::string& QuotedTable);
    /// Learns what the plans leave open from all values of the table, in one
    /// aggregate statement.
    void SurveyTable(const std::string& QuotedTable, std::vector<TColumnPlan>& Plans);
    /// Runs the query to its end, keeping its rows in the spool and learning
    /// what the plans leave open from them.
    void SpoolQuery(std::vector<TColumnPlan>& Plans);
    /// Steps the statement; a row read while the spool is being filled goes into it.
    bool StepStatement();
    /// Goes to the first row of a query.
    bool FirstOfQuery();
    [[noreturn]] void RaiseSQLiteError(const char* What) const;

    std::string FDatabaseName;
    std::string FTableName;
    std::string FSQL;
    int FBusyTimeout = 0;
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FStmt = nullptr;
    bool FIsQuery = false;
    /// A query's rows as far as they are kept, and the values of the current
    /// one when the rows come from the spool.
    std::unique_ptr<TRowSpool> FSpool;
    std::vector<TRawValue> FSpoolRow;
    bool FSpoolComplete = false;  // the spool holds every row of the query
    bool FFromSpool = false;      // the current row comes from the spool
    long long FStepped = 0;       // rows the statement gave since it started
    /// Per column: numbers are Julian days to be read as TDateTime.
    std::vector<char> FJulianDays;
};

/// The tables and views of an SQLite database file, sorted; raises EDatabaseError
/// as TSQLiteDataset::Open does when the file cannot be read.
std::vector<std::string> SQLiteTableNames(const std::string& FileName);

/// Writes a new SQLite database file from an SQL script run in one transaction,
/// replacing an existing file only when the whole script succeeded; otherwise
/// raises EDatabaseError "Cannot write database file 'name': reason" and leaves
/// the old file as it was.
void WriteDatabase(const std::string& FileName, std::string_view Script);

/// Writes the sample database (the script compiled into the library) to
/// FileName, replacing an existing file; raises as WriteDatabase does.
void WriteSampleDatabase(const std::string& FileName);
/// The SQL script of the sample database.
std::string_view SampleScript();
/// Path of a cached copy of the sample database, written on first use
/// ($XDG_CACHE_HOME/tabulon or ~/.cache/tabulon); raises EInOutError "Cannot create
/// directory 'dir': reason" when that directory cannot be made.
std::string SampleDatabasePath();

}  // namespace tabulon
