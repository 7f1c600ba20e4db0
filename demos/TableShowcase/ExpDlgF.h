#pragma once
// TableShowcase's window: pick a table of the sample database, see it in a
// grid and export it through the export dialog component.
#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tabulon {
class TDataSetTableModel;
class TSQLiteDataset;
class TTbExportDialog;
}  // namespace tabulon

// Named after the program's unit so that this window's names never meet the
// export dialog's (tabulon::TfrmExport) in one program.
namespace tabulon::ExpDlgF {

class TfmExpDlg : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(TfmExpDlg)

public:
    // DatabaseName: the SQLite database whose tables are offered. One that
    // cannot be read is reported in a message box and leaves the grid empty.
    explicit TfmExpDlg(const std::string& DatabaseName, QWidget* Parent = nullptr);
    ~TfmExpDlg() override;

    TSQLiteDataset* Table1() const { return FTable1.get(); }
    TTbExportDialog* TbExportDialog1() const { return FTbExportDialog1.get(); }

private:
    void FormCreate();
    void cbTablesChange();
    void btExportClick();
    void ShowError(const std::string& Message);

    std::string FDatabaseName;
    QPushButton* btExport;
    QLabel* lbSelectTable;
    QComboBox* cbTables;
    QTableView* DBGrid;
    TDataSetTableModel* DataSource1;
    std::unique_ptr<TSQLiteDataset> FTable1;
    std::unique_ptr<TTbExportDialog> FTbExportDialog1;
};

}  // namespace tabulon::ExpDlgF
