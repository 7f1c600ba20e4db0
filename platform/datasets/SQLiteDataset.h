#pragma once
// A dataset on an SQLite table or query.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datasets/DB.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tabulon {

class TSQLiteDataset : public TDataSet {
public:
    using TDataSet::TDataSet;
    ~TSQLiteDataset() override;
    std::string ClassName() const override { return "TSQLiteDataset"; }
    const TPropertyTable& Properties() const override;

    // The database file; opened read-only. A missing or unreadable file raises
    // EDatabaseError naming it.
    std::string DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& Value);
    // Either a table name or an SQL query; the query wins when both are set.
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    std::string SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);
    // Published so a form file can open the dataset when it is read.
    bool GetActive() const { return Active(); }
    void PutActive(bool Value) { SetActive(Value); }
    // The connection is used by the reading thread alone while it reads ahead.
    bool CanReadAhead() const override { return true; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    TRawValue GetRawValue(int FieldIndex) const override;

private:
    // Prepares the statement; gives the quoted table name when reading a table.
    std::string Prepare();
    void AddFields(const std::string& QuotedTable);
    [[noreturn]] void RaiseSQLiteError(const char* What) const;

    std::string FDatabaseName;
    std::string FTableName;
    std::string FSQL;
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FStmt = nullptr;
    // Per column: numbers are Julian days to be read as TDateTime.
    std::vector<char> FJulianDays;
};

// The tables and views of an SQLite database file, sorted.
std::vector<std::string> SQLiteTableNames(const std::string& FileName);

// Writes a new SQLite database file from an SQL script run in one transaction,
// replacing an existing file only when the whole script succeeded.
void WriteDatabase(const std::string& FileName, std::string_view Script);

// Writes the sample database (the script compiled into the library) to
// FileName, replacing an existing file.
void WriteSampleDatabase(const std::string& FileName);
// The SQL script of the sample database.
std::string_view SampleScript();
// Path of a cached copy of the sample database, written on first use
// ($XDG_CACHE_HOME/tabulon or ~/.cache/tabulon).
std::string SampleDatabasePath();

}  // namespace tabulon
