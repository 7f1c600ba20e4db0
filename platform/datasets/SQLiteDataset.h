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

class TSQLiteDataset : public TDataSet {
public:
    using TDataSet::TDataSet;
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
    std::string SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);
    /** @} */
    /** @{ */
    /// Milliseconds to wait for a database another connection has locked
    /// before failing with "database is locked"; 0 fails at once.
    int BusyTimeout() const { return FBusyTimeout; }
    void SetBusyTimeout(int Value);
    /** @} */
    /// Published so a form file can open the dataset when it is read.
    bool GetActive() const { return Active(); }
    void PutActive(bool Value) { SetActive(Value); }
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

/// The tables and views of an SQLite database file, sorted.
std::vector<std::string> SQLiteTableNames(const std::string& FileName);

/// Writes a new SQLite database file from an SQL script run in one transaction,
/// replacing an existing file only when the whole script succeeded.
void WriteDatabase(const std::string& FileName, std::string_view Script);

/// Writes the sample database (the script compiled into the library) to
/// FileName, replacing an existing file.
void WriteSampleDatabase(const std::string& FileName);
/// The SQL script of the sample database.
std::string_view SampleScript();
/// Path of a cached copy of the sample database, written on first use
/// ($XDG_CACHE_HOME/tabulon or ~/.cache/tabulon).
std::string SampleDatabasePath();

}  // namespace tabulon
