#pragma once
/// \file
/// A dataset on a table or query of any database with an ODBC driver, read
/// through the unixODBC driver manager.
#include <string>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon {

/// The rows of a table or a query of an ODBC data source, fetched in blocks of
/// bound rows with the text converted to UTF-8. Open raises EDatabaseError with the
/// reason: "No table name or query given", "Cannot connect to 'connection': the
/// driver's message", "Table 'name' does not exist in database 'connection'", or
/// the driver's message for a query it cannot run; a value longer than the driver
/// declared raises while the rows are read rather than being cut. Setting any of
/// the connection, the password, the table or the query closes the dataset.
class TODBCDataset : public TDataSet {
public:
    /// A closed dataset with nothing to read, owned by AOwner (none: the caller's).
    using TDataSet::TDataSet;
    /// Closes the dataset and the connection.
    ~TODBCDataset() override;
    std::string ClassName() const override { return "TODBCDataset"; }
    const TPropertyTable& Properties() const override;

    /** @{ */
    /// An ODBC connection string ("DSN=name;UID=user" or "Driver=...;..."). A
    /// PWD or Password attribute is taken out and kept apart (see Password): the
    /// property never holds one, so no message or form file shows it.
    std::string ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::string& Value);
    /** @} */
    /// The password of the connection; not published. Empty: the data source's
    /// own settings apply.
    void SetPassword(const std::string& Value);
    /** @{ */
    /// Either a table name ("name" or "schema.name") or an SQL query; the query
    /// wins when both are set.
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& Value);
    /** @} */
    /** @{ */
    /// The query to read, one SQL statement returning rows, passed to the driver as
    /// it is; blank: the table. A statement that returns no columns raises "The
    /// query returns no rows".
    std::string SQL() const { return FSQL; }
    void SetSQL(const std::string& Value);
    /** @} */
    /** @{ */
    /// Active as a property, so that a form file can open the dataset when it is
    /// read; an open that fails raises as Open does.
    bool GetActive() const { return Active(); }
    void PutActive(bool Value) { SetActive(Value); }
    /** @} */

    /// Most rows fetched from the driver at a time.
    static constexpr int kBlockRows = 1000;
    /// Most bytes of bound buffers fetched at a time; wide columns make a block
    /// of fewer rows.
    static constexpr std::size_t kBlockBytes = 4 << 20;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    TRawValue GetRawValue(int FieldIndex) const override;

private:
    /// How a column is fetched and read into a value.
    enum TColumnReader { crText, crInteger, crFloat, crBoolean, crDecimal, crDateTime, crBinary };
    struct TColumn {
        TColumnReader Reader = crText;
        std::size_t Width = 0;             // bytes per row of the bound buffer
        std::vector<char> Buffer;          // Width bytes for each row of a block
        std::vector<long> Indicators;      // SQLLEN per row: length or NULL
        std::string Text;                  // a block's text converted to UTF-8
        std::vector<std::size_t> Offsets;  // where each row's text starts in Text, and its end
    };

    std::string SelectStatement() const;
    void Execute(bool Fresh);
    void AddFields();
    void Measure(const std::vector<int>& Columns, std::vector<std::size_t>& Longest);
    void Bind();
    bool FetchBlock();
    [[noreturn]] void RaiseError(const char* What, short HandleType, void* Handle) const;

    std::string FConnectionString;
    std::string FPassword;
    std::string FTableName;
    std::string FSQL;
    void* FEnv = nullptr;
    void* FDbc = nullptr;
    void* FStmt = nullptr;
    bool FExecuted = false;  // the statement has run and no row was fetched yet
    std::vector<TColumn> FColumns;
    unsigned long FRowsFetched = 0;
    unsigned long FBlockRow = 0;
};

/// Splits the password (a PWD or Password attribute) out of an ODBC connection
/// string: gives the string without it, and the password in Password (empty when
/// there is none).
std::string StripODBCPassword(const std::string& ConnectionString, std::string& Password);

/// The tables and views an ODBC connection string reaches, as TableName takes
/// them ("schema.name" where the driver has schemas). Raises EDatabaseError
/// "Cannot connect to ..." or "Cannot list the tables of ..." with the driver's
/// message.
std::vector<std::string> ODBCTableNames(const std::string& ConnectionString, const std::string& Password = "");

}  // namespace tabulon
