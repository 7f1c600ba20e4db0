#include "cli/Databases.h"

#include "platform/datasets/ODBCDataset.h"
#include "platform/datasets/PostgreSQLDataset.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

namespace {

bool IsPostgreSQL(const std::string& Db) { return Db.rfind("postgresql://", 0) == 0 || Db.rfind("postgres://", 0) == 0; }

const char kODBCPrefix[] = "odbc:";
bool IsODBC(const std::string& Db) { return Db.rfind(kODBCPrefix, 0) == 0; }
std::string ODBCConnectionString(const std::string& Db) { return Db.substr(sizeof kODBCPrefix - 1); }

template <class D>
void SetSource(D& Dataset, const std::string& Table, const std::string& Query) {
    if (Query.empty())
        Dataset.SetTableName(Table);
    else
        Dataset.SetSQL(Query);
}

}  // namespace

std::unique_ptr<TDataSet> CreateDataset(const std::string& Db, const std::string& Table, const std::string& Query) {
    if (IsPostgreSQL(Db)) {
        auto Data = std::make_unique<TPostgreSQLDataset>();
        Data->SetConnectionString(Db);
        SetSource(*Data, Table, Query);
        return Data;
    }
    if (IsODBC(Db)) {
        auto Data = std::make_unique<TODBCDataset>();
        Data->SetConnectionString(ODBCConnectionString(Db));
        SetSource(*Data, Table, Query);
        return Data;
    }
    auto Data = std::make_unique<TSQLiteDataset>();
    Data->SetDatabaseName(Db.empty() ? SampleDatabasePath() : Db);
    SetSource(*Data, Table, Query);
    return Data;
}

bool IsServerDatabase(const std::string& Db) { return IsPostgreSQL(Db) || IsODBC(Db); }

std::vector<std::string> TableNames(const std::string& Db) {
    if (IsPostgreSQL(Db)) return PostgreSQLTableNames(Db);
    if (IsODBC(Db)) return ODBCTableNames(ODBCConnectionString(Db));
    return SQLiteTableNames(Db.empty() ? SampleDatabasePath() : Db);
}

bool IsDatabaseDataset(const TDataSet* Dataset) {
    return dynamic_cast<const TSQLiteDataset*>(Dataset) || dynamic_cast<const TPostgreSQLDataset*>(Dataset) ||
           dynamic_cast<const TODBCDataset*>(Dataset);
}

}  // namespace tabulon::cli
