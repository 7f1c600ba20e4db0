#pragma once
// Helpers of the server tests: statements run on the throwaway cluster that
// lib/with_servers.sh started (reached through the PG* environment).
#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tabulon::test {

// Runs SQL (one or more statements) on a connection of its own; raises on failure.
inline void RunSql(const std::string& Sql) {
    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect to the test cluster: " + message);
    }
    PGresult* result = PQexec(conn, Sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    const std::string message = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (!ok) throw std::runtime_error(Sql + ": " + message);
}

inline std::string Env(const char* Name) {
    const char* value = std::getenv(Name);
    if (!value)
        throw std::runtime_error(std::string(Name) + " is not set: run under tests/servers/lib/with_servers.sh");
    return value;
}

}  // namespace tabulon::test
