// The exporters' events at work on an HTML page of the sample database's
// countries: OnGetExportText hides the capitals, OnGetHTMLCellParams paints
// the populations above 30 million, and OnRecordExported stops the export
// after the first ten records (the page is still closed properly).
//
//   events DATABASE OUTFILE.html
#include <cstdio>
#include <exception>
#include <string>

#include "exporters/documents/TbHTMLExport.h"
#include "platform/datasets/SQLiteDataset.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: events DATABASE OUTFILE.html\n");
        return 2;
    }
    try {
        tabulon::TSQLiteDataset countries;
        countries.SetDatabaseName(argv[1]);
        countries.SetTableName("country");
        countries.Open();

        tabulon::TTbHTMLExport page;
        page.SetDataset(&countries);
        page.SetFileName(argv[2]);
        page.SetTitle("The first ten countries");

        // The text of every value passes here before it is written.
        page.OnGetExportText = [](tabulon::TObject*, tabulon::TField* Field, std::string& Text) {
            if (Field->FieldName() == "Capital") Text = "(withheld)";
        };
        // Alignment, font and background of each cell; colours are 0xBBGGRR.
        page.OnGetHTMLCellParams = [](tabulon::TObject*, tabulon::TField* Field, tabulon::THTMLAlign&, tabulon::TFont*,
                                      tabulon::TColor& Background) {
            if (Field->FieldName() == "Population" && Field->AsFloat() > 30e6) Background = 0x0000FF;  // red
        };
        // RecNo counts the records written; Stop ends the run after this one.
        page.OnRecordExported = [&page](tabulon::TObject*, int RecNo) {
            if (RecNo == 10) page.Stop();
        };
        page.OnStopExport = [](tabulon::TObject*) { std::printf("stopped after ten records\n"); };

        page.Execute();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "events: %s\n", e.what());
        return 1;
    }
    return 0;
}
