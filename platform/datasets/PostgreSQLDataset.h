#pragma once
/// \file
/// A dataset on a PostgreSQL table or query, read through libpq. It also reads
/// the servers that speak PostgreSQL's protocol.
#include <memory>
#include <string>
#include <vector>

#include "platform/datasets/DB.h"

struct pg_conn;
struct pg_result;

namespace tabulon {

/// The rows of a table or a query of a PostgreSQL database, read through a cursor
/// in batches inside one repeatable-read transaction, so that every pass over the
/// rows sees the same snapshot. Open raises EDatabaseError with the reason: "No
/// table name or query given", "Cannot connect to 'connection': libpq's message",
/// "Table 'name' does not exist in database 'connection'", or the server's message
/// for a query it cannot run. Setting any of the connection, the password, the
/// table or the query closes the dataset.
class TPostgreSQLDataset : public TDataSet {
public:
    /// A closed dataset with nothing to read, owned by AOwner (none: the caller's).
    using TDataSet::TDataSet;
    /// Closes the dataset and the connection.
    ~TPostgreSQLDataset() override;
    std::string ClassName() const override { return "TPostgreSQLDataset"; }
    const TPropertyTable& Properties() const override;
    /// libpq's connection is used by one thread at a time: the reading thread
    /// while it reads ahead, the dataset's own thread otherwise.
    bool CanReadAhead() const override { return true; }

    /** @{ */
    /// A libpq connection string: a postgresql:// or postgres:// URI or
    /// "key=value" pairs; what it leaves out comes from the PG* environment
    /// variables. A password in it is taken out and kept apart (see Password):
    /// the property never holds one, so no message or form file shows it.
    std::string ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::string& Value);
    /** @} */
    /// The password of the connection; not published. Empty: libpq takes it
    /// from PGPASSWORD or the password file.
    void SetPassword(const std::string& Value);
    /** @{ */
    /// Either a table name ("name" or "schema.name") or an SQL query; the query
    /// wins when both are set.
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    /** @} */
    /** @{ */
    /// The query to read, one SQL statement returning rows, sent to the server as it
    /// is; blank: the table. A query that returns no columns raises "The query
    /// returns no rows".
    std::string SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);
    /** @} */
    /** @{ */
    /// Active as a property, so that a form file can open the dataset when it is
    /// read; an open that fails raises as Open does.
    bool GetActive() const { return Active(); }
    void PutActive(bool Value) { SetActive(Value); }
    /** @} */

    /// Rows fetched from the server at a time.
    static constexpr int kBatchRows = 2000;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    TRawValue GetRawValue(int FieldIndex) const override;

private:
    /// How a column's text is read into a value.
    enum TColumnReader { crText, crInteger, crFloat, crBoolean, crMoney, crDateTime, crZonedDateTime, crBytea };

    void Connect();
    std::string SelectStatement() const;
    void AddFields();
    void DeclareCursor();
    /// FETCH of the next batch: sent ahead, read when the rows are wanted,
    /// drained when the cursor starts again.
    void SendFetch();
    void DrainFetch();
    bool FetchBatch();
    void Execute(const std::string& Sql, int Expected, const char* What);
    [[noreturn]] void RaiseError(const char* What, const pg_result* Result) const;

    std::string FConnectionString;
    std::string FPassword;
    std::string FTableName;
    std::string FSQL;
    pg_conn* FConn = nullptr;
    std::string FNotice;  // the server's last notice
    std::unique_ptr<pg_result, void (*)(pg_result*)> FBatch{nullptr, nullptr};
    int FBatchRow = 0;
    bool FCursorDone = false;
    bool FFetchSent = false;
    std::vector<TColumnReader> FReaders;
    /// Decoded bytea values of the current row, by column.
    mutable std::vector<std::string> FDecoded;
    mutable std::vector<char> FDecodedValid;
};

/// Splits the password out of a libpq connection string (URI or key=value):
/// gives the string without it, and the password in Password (empty when
/// there is none).
std::string StripPostgreSQLPassword(const std::string& ConnectionString, std::string& Password);

/// The tables and views a PostgreSQL connection string reaches, as TableName
/// takes them ("schema.name" outside the public schema), sorted. Raises
/// EDatabaseError "Cannot connect to ..." or "Cannot list the tables of ..." with
/// the server's message.
std::vector<std::string> PostgreSQLTableNames(const std::string& ConnectionString, const std::string& Password = "");

}  // namespace tabulon
