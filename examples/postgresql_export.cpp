// A PostgreSQL query exported to JSON Lines. The connection is a libpq URI
// or "key=value" string; what it leaves out (host, port, user, password)
// comes from the PG* environment variables or ~/.pgpass, as for psql.
//
//   postgresql_export CONNECTION OUTFILE.jsonl
//   postgresql_export postgresql://ann@db.example.com/shop shipments.jsonl
#include <cstdio>
#include <exception>

#include "exporters/text/TbJSONExport.h"
#include "platform/datasets/PostgreSQLDataset.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: postgresql_export CONNECTION OUTFILE.jsonl\n");
        return 2;
    }
    try {
        // The rows come through a cursor, a batch at a time, so a table of
        // any size takes little memory.
        tabulon::TPostgreSQLDataset shipments;
        shipments.SetConnectionString(argv[1]);
        shipments.SetSQL(
            "SELECT id, customer, city, weight, price, shipped, delivered, paid FROM shipment ORDER BY id");
        shipments.Open();

        // Numbers, Booleans and NULL stay typed; dates and times are ISO 8601.
        tabulon::TTbJSONExport lines;
        lines.SetDataset(&shipments);
        lines.SetJSONLines(true);
        lines.SetFileName(argv[2]);
        int records = 0;
        lines.OnRecordExported = [&records](tabulon::TObject*, int) { ++records; };
        lines.Execute();
        std::printf("%d shipments\n", records);
    } catch (const std::exception& e) {
        // A connection error names the server but never the password.
        std::fprintf(stderr, "postgresql_export: %s\n", e.what());
        return 1;
    }
    return 0;
}
