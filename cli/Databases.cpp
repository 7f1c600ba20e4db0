#include "cli/Databases.h"

#include "platform/datasets/ODBCDataset.h"
#include "platform/datasets/PostgreSQLDataset.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

namespace {

bool IsPostgreSQL(const std::string& Db) {
    return Db.rfind("postgresql://", 0) == 0 || Db.rfind("postgres://", 0) == 0;
}

const char kODBCPrefix[] = "odbc:";
bool IsODBC(const std::string& Db) { return Db.rfind(kODBCPrefix, 0) == 0; }
// sizeof counts the terminating NUL, so 5 characters are dropped: "odbc:DSN=x" gives "DSN=x".
std::string ODBCConnectionString(const std::string& Db) { return Db.substr(sizeof kODBCPrefix - 1); }

template <class D>
void SetSource(D& Dataset, const std::string& Table, const std::string& Query) {
    // A query, when given, takes precedence over the table name.
    if (Query.empty())
        Dataset.SetTableName(Table);
    else
        Dataset.SetSQL(Query);
}

}  // namespace

std::unique_ptr<TDataSet> CreateDataset(const std::string& Db, const std::string& Table, const std::string& Query) {
    if (IsPostgreSQL(Db)) {
        auto data = std::make_unique<TPostgreSQLDataset>();
        data->SetConnectionString(Db);
        SetSource(*data, Table, Query);
        return data;
    }
    if (IsODBC(Db)) {
        auto data = std::make_unique<TODBCDataset>();
        data->SetConnectionString(ODBCConnectionString(Db));
        SetSource(*data, Table, Query);
        return data;
    }
    auto data = std::make_unique<TSQLiteDataset>();
    data->SetDatabaseName(Db.empty() ? SampleDatabasePath() : Db);
    SetSource(*data, Table, Query);
    return data;
}

bool IsServerDatabase(const std::string& Db) { return IsPostgreSQL(Db) || IsODBC(Db); }

std::vector<std::string> TableNames(const std::string& Db) {
    if (IsPostgreSQL(Db)) return PostgreSQLTableNames(Db);
    if (IsODBC(Db)) return ODBCTableNames(ODBCConnectionString(Db));
    return SQLiteTableNames(Db.empty() ? SampleDatabasePath() : Db);
}

// A dataset of any other class, such as one held in memory, answers false.
bool IsDatabaseDataset(const TDataSet* Dataset) {
    return dynamic_cast<const TSQLiteDataset*>(Dataset) || dynamic_cast<const TPostgreSQLDataset*>(Dataset) ||
           dynamic_cast<const TODBCDataset*>(Dataset);
}

}  // namespace tabulon::cli
