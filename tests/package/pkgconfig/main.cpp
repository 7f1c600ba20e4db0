// Built with a plain compiler command line and pkg-config: exports two
// records, one with a NULL, to JSON Lines.
#include <cstdint>
#include <cstdio>

#include "exporters/text/TbJSONExport.h"
#include "platform/datasets/MemDataset.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    tabulon::TMemDataset Data;
    Data.AddFieldDef("City", tabulon::ftString, 20);
    Data.AddFieldDef("People", tabulon::ftInteger);
    Data.AppendRow({std::string("Zürich"), std::int64_t{421878}});
    Data.AppendRow({std::string("Genève"), std::monostate{}});
    Data.Open();
    tabulon::TTbJSONExport Export;
    Export.SetDataset(&Data);
    Export.SetJSONLines(true);
    Export.SetFileName(argv[1]);
    return Export.Execute() ? 0 : 1;
}
