// SQLite database files of any bytes: listing the tables and reading every
// field of every record of each, as text and as its own kind, either works or
// raises Exception.
#include "FuzzSupport.h"
#include "platform/datasets/SQLiteDataset.h"

using namespace tabulon;

namespace {

void ReadField(const TField& Field) {
    Field.AsString();
    try {
        switch (Field.DataType()) {
            case ftBoolean: Field.AsBoolean(); break;
            case ftDate:
            case ftTime:
            case ftDateTime: Field.AsDateTime(); break;
            case ftCurrency:
            case ftBCD: Field.AsCurrency(); break;
            case ftFloat: Field.AsFloat(); break;
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftAutoInc: Field.AsInteger(); break;
            default: break;
        }
    } catch (const EConvertError&) {
    }
}

void ReadTable(const std::string& Path, const std::string& Table) {
    TSQLiteDataset dataset;
    dataset.SetDatabaseName(Path);
    dataset.SetTableName(Table);
    dataset.Open();
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        for (int i = 0; i < dataset.FieldCount(); ++i) ReadField(*dataset.Fields(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string path = fuzz::ScratchFile("fuzz.db", std::string_view(reinterpret_cast<const char*>(Data), Size));
    std::vector<std::string> tables;
    try {
        tables = SQLiteTableNames(path);
    } catch (const Exception&) {
        return 0;
    }
    for (const std::string& table : tables) {
        try {
            ReadTable(path, table);
        } catch (const Exception&) {
        }
    }
    return 0;
}
