// A query of an SQLite database exported from code, twice: to an Excel
// workbook (XLSX) and to JSON Lines, one object a line.
//
//   query_export DATABASE OUTDIR
//
// DATABASE is Tabulon's sample database (`tabulon sample sample.db` writes it).
#include <cstdio>
#include <exception>
#include <string>

#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbJSONExport.h"
#include "platform/datasets/SQLiteDataset.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: query_export DATABASE OUTDIR\n");
        return 2;
    }
    const std::string outDir = argv[2];
    try {
        // The query runs once; both exports read the rows it gave.
        tabulon::TSQLiteDataset query;
        query.SetDatabaseName(argv[1]);
        query.SetSQL(
            "SELECT Name, Capital, Area, Population, Population / Area AS Density "
            "FROM country WHERE Continent = 'South America' ORDER BY Population DESC");
        query.Open();

        // Numbers stay numbers in the workbook, with every digit; the Formats
        // pictures only say how a spreadsheet shows them.
        tabulon::TTbXLSXExport workbook;
        workbook.SetDataset(&query);
        workbook.SetFileName(outDir + "/south_america.xlsx");
        workbook.Formats()->SetFloatFormat("#,##0.00");
        workbook.Execute();

        // JSON values are typed: numbers, strings and null.
        tabulon::TTbJSONExport lines;
        lines.SetDataset(&query);
        lines.SetFileName(outDir + "/south_america.jsonl");
        lines.SetJSONLines(true);
        lines.Execute();

        std::printf("%s\n%s\n", workbook.FileName().c_str(), lines.FileName().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "query_export: %s\n", e.what());
        return 1;
    }
    return 0;
}
