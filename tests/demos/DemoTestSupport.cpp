/*
 * Creates demo.db in Dir with a country table and an orders table. The four country rows hold a
 * NULL capital, non-ASCII text, and populations of exactly 10000000 and 9999999. The AUTOINCREMENT
 * key of orders makes SQLite add its internal sqlite_sequence table.
 */
#include "tests/demos/DemoTestSupport.h"

#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::test {

std::string DemoDatabase(const std::string& Dir) {
    const std::string name = Dir + "/demo.db";
    WriteDatabase(name,
                  "CREATE TABLE country (Name VARCHAR(24) PRIMARY KEY, Capital VARCHAR(24), Continent VARCHAR(24),"
                  " Area FLOAT, Population FLOAT);\n"
                  "INSERT INTO country VALUES ('Brazil', 'Brasília', 'South America', 8515767, 214326223),"
                  " ('Tenland', NULL, 'Europe', 1000, 10000000),"
                  " ('Cuba', 'Havana', 'North America', 109884, 11256372),"
                  " ('Smallia', 'Sméll', 'Europe', 12.5, 9999999);\n"
                  "CREATE TABLE orders (OrderNo INTEGER PRIMARY KEY AUTOINCREMENT, Amount MONEY);\n"
                  "INSERT INTO orders (Amount) VALUES (12.5), (7);\n");
    return name;
}

}  // namespace tabulon::test
