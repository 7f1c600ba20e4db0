/*
 * Presents an open dataset as a Qt table model that grows in steps. fetchMore reads the next block
 * of kWindowRows records and adds it to the known row count until a short block marks the end. The
 * model keeps one window of rows as display strings, and data reads a fresh window around any row
 * outside it, moving the dataset cursor back to the first record when it must go back. Refresh,
 * which SetDataSet calls, empties the model and the window and rebuilds the column list from the
 * visible fields.
 */
#include "dialog/DataSetTableModel.h"

#include <algorithm>
#include <exception>

#include "platform/datasets/DB.h"

namespace tabulon {

namespace {

// Fields of these types are right-aligned in data.
bool IsNumeric(const TField* Field) {
    switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftAutoInc: return true;
        default: return false;
    }
}

}  // namespace

TDataSetTableModel::TDataSetTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

void TDataSetTableModel::SetDataSet(TDataSet* DataSet) {
    FDataSet = DataSet;
    Refresh();
}

void TDataSetTableModel::Refresh() {
    beginResetModel();
    FColumns.clear();
    FWindow.clear();
    FWindowFirst = 0;
    FKnownRows = 0;
    // Without an open dataset the model counts as already at its end, so views never ask fetchMore
    // for rows.
    FAtEnd = !FDataSet || !FDataSet->Active();
    if (!FAtEnd)
        for (int i = 0; i < FDataSet->FieldCount(); ++i)
            if (FDataSet->Fields(i)->Visible()) FColumns.push_back(i);
    endResetModel();
}

int TDataSetTableModel::rowCount(const QModelIndex& Parent) const { return Parent.isValid() ? 0 : FKnownRows; }

int TDataSetTableModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

bool TDataSetTableModel::canFetchMore(const QModelIndex& Parent) const { return !Parent.isValid() && !FAtEnd; }

void TDataSetTableModel::fetchMore(const QModelIndex& Parent) {
    if (!canFetchMore(Parent) || !ReadWindow(FKnownRows)) return;
    const int read = static_cast<int>(FWindow.size());
    // A block shorter than the window means the records ran out: if kWindowRows were 100, a read
    // at row 200 that returns 37 rows marks the end and adds rows 200 to 236.
    if (read < kWindowRows) FAtEnd = true;
    if (read == 0) return;
    beginInsertRows(QModelIndex(), FKnownRows, FKnownRows + read - 1);
    FKnownRows += read;
    endInsertRows();
}

bool TDataSetTableModel::ReadWindow(int First) const {
    // When controls are disabled the cursor is not moved and the old window stays as it was.
    if (!FDataSet || !FDataSet->Active() || FDataSet->ControlsDisabled()) return false;
    FWindow.clear();
    FWindowFirst = First;
    try {
        // The cursor only moves forward: start again from the first record
        // when it is past the wanted row.
        if (FDataSet->Eof() || FDataSet->RecNo() < 1 || FDataSet->RecNo() - 1 > First) FDataSet->First();
        while (!FDataSet->Eof() && FDataSet->RecNo() - 1 < First) FDataSet->Next();
        for (; !FDataSet->Eof() && static_cast<int>(FWindow.size()) < kWindowRows; FDataSet->Next()) {
            std::vector<QVariant> row;
            row.reserve(FColumns.size());
            for (int column : FColumns) {
                const TField* field = FDataSet->Fields(column);
                // A null field becomes an empty QVariant and any other field becomes its text.
                row.push_back(field->IsNull() ? QVariant() : QVariant(QString::fromStdString(field->AsString())));
            }
            FWindow.push_back(std::move(row));
        }
    } catch (const std::exception&) {
        // A table that fails while it is read shows the rows read before.
    }
    return true;
}

const TField* TDataSetTableModel::ColumnField(int Column) const {
    // A dataset closed or reopened since the last Refresh has no fields to show.
    if (!FDataSet || !FDataSet->Active() || Column < 0 || Column >= columnCount()) return nullptr;
    const int index = FColumns[static_cast<std::size_t>(Column)];
    // A reopened dataset may have fewer fields than when the column list was built.
    return index < FDataSet->FieldCount() ? FDataSet->Fields(index) : nullptr;
}

QVariant TDataSetTableModel::data(const QModelIndex& Index, int Role) const {
    const TField* field = Index.isValid() && Index.row() < FKnownRows ? ColumnField(Index.column()) : nullptr;
    if (!field) return QVariant();
    if (Role == Qt::TextAlignmentRole)
        return static_cast<int>(Qt::AlignVCenter | (IsNumeric(field) ? Qt::AlignRight : Qt::AlignLeft));
    if (Role != Qt::DisplayRole) return QVariant();
    const auto inWindow = [&] {
        return Index.row() >= FWindowFirst && Index.row() < FWindowFirst + static_cast<int>(FWindow.size());
    };
    // A row outside the window reads a new window centred on it: with a window of 100, row 250
    // reads rows 200 to 299, and rows near the top start at 0.
    if (!inWindow() && !ReadWindow(std::max(0, Index.row() - kWindowRows / 2))) return QVariant();
    // The new window can still miss the row when the dataset now has fewer records.
    if (!inWindow()) return QVariant();
    return FWindow[static_cast<std::size_t>(Index.row() - FWindowFirst)][static_cast<std::size_t>(Index.column())];
}

QVariant TDataSetTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) return QVariant();
    // Row headers number the rows from 1.
    if (Orientation == Qt::Vertical) return Section + 1;
    const TField* field = ColumnField(Section);
    return field ? QVariant(QString::fromStdString(field->DisplayLabel())) : QVariant();
}

}  // namespace tabulon
