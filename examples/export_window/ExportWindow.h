#pragma once
// The export window in an application: a main window shows a table of an
// SQLite database in a grid and exports it through the export window, which
// keeps the user's choices in an options file from one run to the next.
#include <QMainWindow>

#include <string>

#include "dialog/DataSetTableModel.h"
#include "dialog/TbExportDlg.h"
#include "platform/datasets/SQLiteDataset.h"

class QAction;

class TExportWindow : public QMainWindow {
public:
    TExportWindow(const std::string& Database, const std::string& Table, const std::string& OptionsFile);
    // File > Export data...: shows the export window modally.
    QAction* ExportAction() const { return FExportAction; }

private:
    // In this order: the grid's model and the export window let go of the
    // table before it closes.
    tabulon::TSQLiteDataset FTable;
    tabulon::TDataSetTableModel FModel;
    tabulon::TTbExportDialog FExportDialog;
    QAction* FExportAction;
};
