#pragma once
/// \file
/// A dataset whose rows are built in code.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon {

class TMemDataset : public TDataSet {
public:
    /// A cell: NULL, an integer (also booleans), a float, or text/blob bytes.
    /// Dates and times are given as ISO 8601 text or as TDateTime (float).
    using TValue = std::variant<std::monostate, std::int64_t, double, std::string>;
    struct TFieldDef {
        std::string Name;
        TFieldType Type = ftString;
        int Size = 0;
    };

    using TDataSet::TDataSet;
    std::string ClassName() const override { return "TMemDataset"; }

    /// Fields are defined before Open; rows may be appended at any time.
    void AddFieldDef(const std::string& Name, TFieldType Type, int Size = 0);
    void AppendRow(std::vector<TValue> Row);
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
