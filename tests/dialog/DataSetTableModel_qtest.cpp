// The table model over a dataset: columns of the visible fields, rows read a
// window at a time as the view asks for them, NULLs empty, and the cursor left
// alone while an export holds it.
#include <gmock/gmock.h>

#include "dialog/DataSetTableModel.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

// More rows than one window of TDataSetTableModel::kWindowRows, so reaching them all takes several
// fetchMore calls.
constexpr int kRows = 1000;

std::unique_ptr<TMemDataset> Numbered() {
    auto data = std::make_unique<TMemDataset>();
    data->AddFieldDef("N", ftInteger);
    data->AddFieldDef("Hidden", ftString, 10);
    data->AddFieldDef("Text", ftString, 20);
    // Row i holds N = i; every hundredth row (100, 200, …, 1000) has a NULL Text.
    for (int i = 1; i <= kRows; ++i)
        data->AppendRow({std::int64_t{i}, std::string("h"),
                         i % 100 == 0 ? TMemDataset::TValue() : TMemDataset::TValue("Zürich " + std::to_string(i))});
    data->Open();
    // Hiding Hidden leaves two columns, N and Text, and Text is shown under its display label.
    data->FieldByName("Hidden")->SetVisible(false);
    data->FieldByName("Text")->SetDisplayLabel("Städte");
    return data;
}

QString Cell(const TDataSetTableModel& Model, int Row, int Column) {
    return Model.data(Model.index(Row, Column)).toString();
}

// Calls fetchMore repeatedly until the model reports that no rows are left to read.
void FetchAll(TDataSetTableModel& Model) {
    while (Model.canFetchMore()) Model.fetchMore();
}

TEST(DataSetTableModel, ShowsVisibleFieldsUnderTheirLabels) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    FetchAll(model);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "N");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Städte"));
    // The integer column is right-aligned; only the alignment bit is compared.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST(DataSetTableModel, CountsRowsAWindowAtATime) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    // No rows exist until the view calls fetchMore; each call adds one window of rows.
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(model.canFetchMore());
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), TDataSetTableModel::kWindowRows);
    FetchAll(model);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore());
}

TEST(DataSetTableModel, ReadsAnyRowForwardAndBack) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    FetchAll(model);
    // Rows far apart, in an order that moves the window back and forth.
    for (int row : {0, 998, 3, 600, 599, 255, 256, 999}) {
        // Model row r shows record r + 1, so row 998 shows 999.
        EXPECT_EQ(Cell(model, row, 0), QString::number(row + 1)) << row;
        const QVariant text = model.data(model.index(row, 1));
        // Row 99 is record 100, whose Text is NULL and must come back as an invalid QVariant.
        if ((row + 1) % 100 == 0)
            EXPECT_FALSE(text.isValid()) << "a NULL shows as an empty cell, row " << row;
        else
            EXPECT_EQ(text.toString(), QString::fromUtf8("Zürich %1").arg(row + 1)) << row;
    }
}

TEST(DataSetTableModel, LeavesTheCursorToARunningExport) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    FetchAll(model);
    EXPECT_EQ(Cell(model, 0, 0), "1");
    // Leaves the cursor on record 2 and disables controls, as an export does, before the model is
    // queried.
    data->First();
    data->Next();
    data->DisableControls();
    // Row 1 was read earlier and is still shown, while row 900 must not be read now; the invalid
    // variant it returns converts to "".
    EXPECT_EQ(Cell(model, 1, 0), "2") << "rows already read are still shown";
    EXPECT_EQ(Cell(model, 900, 0), "") << "nothing is read while the export holds the cursor";
    // The model must not move the cursor while controls are disabled.
    EXPECT_EQ(data->RecNo(), 2);
    data->EnableControls();
    // Once controls are enabled again, rows are read on demand as before.
    EXPECT_EQ(Cell(model, 900, 0), "901");
}

TEST(DataSetTableModel, ADatasetClosedBehindItsBackShowsNothing) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    FetchAll(model);
    // Closed without calling Refresh, so the model still believes it has 1000 rows and 2 columns.
    data->Close();
    // A view repaints before the model is told: no cell and no heading, no exception.
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    EXPECT_FALSE(model.data(model.index(900, 1)).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal).isValid());
}

TEST(DataSetTableModel, ClosedOrMissingDatasetShowsAnEmptyGrid) {
    auto data = Numbered();
    TDataSetTableModel model;
    model.SetDataSet(data.get());
    FetchAll(model);
    data->Close();
    // Refresh after Close drops every row and column, leaving nothing to fetch.
    model.Refresh();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
    // A null dataset gives the same empty grid.
    model.SetDataSet(nullptr);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
}

}  // namespace
}  // namespace tabulon::test
