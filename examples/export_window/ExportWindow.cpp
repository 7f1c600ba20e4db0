#include "ExportWindow.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>

TExportWindow::TExportWindow(const std::string& Database, const std::string& Table, const std::string& OptionsFile) {
    setWindowTitle(QString::fromStdString(Table));
    FTable.SetDatabaseName(Database);
    FTable.SetTableName(Table);
    FTable.Open();

    // The grid reads the rows it shows, a window of them at a time.
    FModel.SetDataSet(&FTable);
    auto* grid = new QTableView;
    grid->setModel(&FModel);
    setCentralWidget(grid);

    // The user picks the type, file, fields and formats; these choices are
    // read from OptionsFile when the window opens and written back when it
    // closes.
    FExportDialog.SetDataset(&FTable);
    FExportDialog.SetFileName(Table + ".xls");
    FExportDialog.SetShowFile(false);  // "Open after export" is the user's choice
    FExportDialog.SetSaveFileName(OptionsFile);
    FExportDialog.SetSaveOptions({tabulon::soExportType, tabulon::soFileName, tabulon::soOpenAfterExport,
                                  tabulon::soFormats, tabulon::soFields});
    FExportDialog.SetAutoLoadOptions(true);
    FExportDialog.SetAutoSaveOptions(true);
    FExportDialog.OnEndExport = [this](tabulon::TTbExport* Sender) {
        statusBar()->showMessage("Exported to " + QString::fromStdString(Sender->FileName()));
    };

    QMenu* file = menuBar()->addMenu("&File");
    FExportAction = file->addAction("&Export data...", this, [this] { FExportDialog.Execute(); });
    FExportAction->setObjectName("actExport");
    file->addAction("&Quit", this, &QWidget::close);
}
