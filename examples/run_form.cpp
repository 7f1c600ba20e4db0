// A form file made in tbdesigner, loaded and run from code: every exporter
// on the form runs with the settings saved there, on its dataset.
//
//   run_form FORMFILE
//
// countries.json beside this file is such a form: an SQLite table (sample.db
// in the current folder) exported to a dBase table and to an SQL script.
#include <cstdio>
#include <exception>
#include <memory>

#include "core/TbBaseExport.h"
#include "platform/FormFile.h"
#include "platform/datasets/DB.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_form FORMFILE\n");
        return 2;
    }
    try {
        // The classes of the components are known to the library; references
        // between them (an exporter's Dataset) are resolved by name.
        const std::unique_ptr<tabulon::TComponent> form = tabulon::ReadFormFile(argv[1]);
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto* exporter = dynamic_cast<tabulon::TTbExport*>(form->Components(i));
            if (!exporter) continue;
            tabulon::TDataSet* data = exporter->Dataset();
            if (!data) throw tabulon::Exception(exporter->Name() + " has no dataset");
            if (!data->Active()) data->Open();
            exporter->Execute();
            std::printf("%s: %s\n", exporter->Name().c_str(), exporter->FileName().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "run_form: %s\n", e.what());
        return 1;
    }
    return 0;
}
