#pragma once
/// \file
/// A table model over a TDataSet for a QTableView: one column per visible
/// field, captioned with its display label, one row per record. Rows are read
/// on demand, a window of them at a time, so a large table is neither walked
/// nor held in memory when it is shown.
#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace tabulon {

class TDataSet;
class TField;

/// The rows of a dataset for a Qt item view, read a window at a time and counted
/// as the view scrolls (canFetchMore, fetchMore). Values are shown as AsString
/// gives them, numbers aligned right, NULL as an empty cell. A dataset that
/// raises while it is read shows the rows read before; one that is closed or held
/// by a run (DisableControls) shows nothing new until Refresh.
class TDataSetTableModel : public QAbstractTableModel {
public:
    /// A model showing no dataset.
    explicit TDataSetTableModel(QObject* Parent = nullptr);

    /// The dataset shown (not owned); null for none.
    TDataSet* DataSet() const { return FDataSet; }
    /// Shows DataSet (nullptr shows nothing) from its first record.
    void SetDataSet(TDataSet* DataSet);
    /// Reads the dataset anew: call it after the dataset was closed, reopened
    /// or given another table. A closed dataset shows an empty grid.
    void Refresh();

    /// The rows counted so far; 0 under any valid Parent (the model is a flat table).
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The visible fields at the last SetDataSet or Refresh.
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    /// The value's text (DisplayRole) or its alignment (TextAlignmentRole); an
    /// empty QVariant for other roles, NULL, an index out of range or a field the
    /// dataset no longer has.
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    /// The field's display label above a column, the row number (from 1) beside a row.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    /// Whether rows remain to be counted.
    bool canFetchMore(const QModelIndex& Parent = QModelIndex()) const override;
    /// Counts up to kWindowRows more rows; does nothing when the dataset cannot be read now.
    void fetchMore(const QModelIndex& Parent = QModelIndex()) override;

    /// Rows read in one go and held at one time.
    static constexpr int kWindowRows = 256;

private:
    /// Reads up to kWindowRows rows from row First (0-based) into the window;
    /// false when the dataset cannot be moved now (closed, or an export holds
    /// its cursor with DisableControls).
    bool ReadWindow(int First) const;
    /// The field of a column; nullptr when the dataset no longer has it.
    const TField* ColumnField(int Column) const;

    TDataSet* FDataSet = nullptr;
    std::vector<int> FColumns;  // field index of each column
    int FKnownRows = 0;         // rows counted so far
    bool FAtEnd = true;         // every row has been counted
    mutable int FWindowFirst = 0;
    mutable std::vector<std::vector<QVariant>> FWindow;
};

}  // namespace tabulon
