/*
 * Holds field definitions and rows in memory and serves them to the TDataSet machinery.
 * AddFieldDef and AppendRow fill FDefs and FRows from code. InternalOpen turns each definition
 * into a field, in order. InternalFirst and InternalNext move the FCurrent index over FRows.
 * GetRawValue turns the cell at FCurrent into the raw value the fields read.
 */
#include "platform/datasets/MemDataset.h"

namespace tabulon {

void TMemDataset::AddFieldDef(const std::string& Name, TFieldType Type, int Size) {
    if (Active()) throw EDatabaseError(Format("Cannot add field '%s' to an open dataset", Name.c_str()));
    // Rows are checked against the number of definitions when they are appended, so a field added
    // later would leave every stored row one value short.
    if (!FRows.empty())
        throw EDatabaseError(Format("Cannot add field '%s' to a dataset that holds rows", Name.c_str()));
    FDefs.push_back({Name, Type, Size});
}

void TMemDataset::AppendRow(std::vector<TValue> Row) {
    if (Row.size() != FDefs.size())
        throw EDatabaseError(
            Format("A row of %zu values does not fit a dataset of %zu fields", Row.size(), FDefs.size()));
    FRows.push_back(std::move(Row));
}

void TMemDataset::InternalOpen() {
    // Fields are added in definition order, so FieldIndex in GetRawValue is also the index into
    // each row.
    for (const TFieldDef& def : FDefs) AddField(CreateField(this, def.Name, def.Type, def.Size));
}

void TMemDataset::InternalClose() { FCurrent = 0; }

bool TMemDataset::InternalFirst() {
    FCurrent = 0;
    return !FRows.empty();
}

// FCurrent moves past the last row. With two rows, First gives 0, Next gives 1 (true), and the
// next Next gives 2 (false).
bool TMemDataset::InternalNext() { return ++FCurrent < FRows.size(); }

TRawValue TMemDataset::GetRawValue(int FieldIndex) const {
    const TValue& cell = FRows[FCurrent][static_cast<std::size_t>(FieldIndex)];
    TRawValue raw;
    if (const auto* i = std::get_if<std::int64_t>(&cell)) {
        raw.Kind = TRawValue::rvInteger;
        raw.Integer = *i;
    } else if (const auto* d = std::get_if<double>(&cell)) {
        raw.Kind = TRawValue::rvFloat;
        raw.Float = *d;
    } else if (const auto* s = std::get_if<std::string>(&cell)) {
        raw.Kind = TRawValue::rvText;
        raw.Bytes = *s;
    }
    return raw;
}

}  // namespace tabulon
