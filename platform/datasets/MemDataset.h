#pragma once
/// \file
/// A dataset whose rows are built in code.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon {

/// Rows held in memory, built in code: define the fields with AddFieldDef, append
/// rows with AppendRow, then Open. Values are kept as given and read through the
/// fields like those of a database (a value that does not fit its field's type is
/// written as stored).
class TMemDataset : public TDataSet {
public:
    /// A cell: NULL, an integer (also booleans), a float, or text/blob bytes.
    /// Dates and times are given as ISO 8601 text or as TDateTime (float).
    using TValue = std::variant<std::monostate, std::int64_t, double, std::string>;
    /// A field to be made when the dataset opens (see CreateField).
    struct TFieldDef {
        std::string Name;            ///< The field's name.
        TFieldType Type = ftString;  ///< The type of its values.
        int Size = 0;                ///< Its declared width (text, bytes) or scale (BCD).
    };

    /// An empty dataset with no fields, owned by AOwner (none: the caller's).
    using TDataSet::TDataSet;
    std::string ClassName() const override { return "TMemDataset"; }

    /// Defines the next field. Fields are defined before Open and before the first
    /// row; otherwise raises EDatabaseError "Cannot add field 'Name' to an open
    /// dataset" or "... to a dataset that holds rows". A type without a field class
    /// (ftUnknown, ftCursor) raises when the dataset opens.
    void AddFieldDef(const std::string& Name, TFieldType Type, int Size = 0);
    /// Appends a row, one value per field in the order defined; allowed at any
    /// time, also while open. A row of another length raises EDatabaseError "A row
    /// of N values does not fit a dataset of M fields" and is not kept.
    void AppendRow(std::vector<TValue> Row);
    /// The number of rows appended.
    int RowCount() const { return static_cast<int>(FRows.size()); }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    TRawValue GetRawValue(int FieldIndex) const override;

private:
    std::vector<TFieldDef> FDefs;
    std::vector<std::vector<TValue>> FRows;
    std::size_t FCurrent = 0;
};

}  // namespace tabulon
