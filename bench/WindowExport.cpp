// One CSV export of a table, through the export window (offscreen, driven as a
// user would: type, file name, start) or straight through the library.
// Usage: tabulon_window_bench window|library DATABASE TABLE OUTPUT
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include "dialog/TbExportDlg.h"
#include "exporters/text/TbASCIIExport.h"
#include "platform/datasets/SQLiteDataset.h"

namespace {

// Drives the export window without a display: the platform is set before QApplication exists, and
// a zero-delay timer queues the scripted clicks to run once Execute's modal loop has shown the
// form.
int RunWindow(int argc, char** argv, tabulon::TDataSet& Data, const std::string& Output) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    tabulon::TTbExportDialog Dialog;
    Dialog.SetDataset(&Data);
    Dialog.SetShowFile(false);
    Dialog.SetFileName(Output);
    int Records = 0;
    QTimer::singleShot(0, [&] {
        QWidget* Form = QApplication::activeModalWidget();
        for (QRadioButton* Item : Form->findChildren<QRadioButton*>())
            if (Item->property("ExportType").toInt() == tabulon::aeCSV) Item->click();
        // Answers the "records exported" message when it shows.
        QTimer Answer;
        // Every 50 ms, accepts whichever message box is the active modal widget; it must be
        // running before Start is clicked, because the message shows inside that click.
        QObject::connect(&Answer, &QTimer::timeout, [] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) Box->accept();
        });
        Answer.start(50);
        Form->findChild<QPushButton*>("btStart")->click();
        // The record number the export's dataset stopped at; zero counts as nothing exported and
        // gives exit status 1.
        Records = static_cast<tabulon::TfrmExport*>(Form)->CurrentExport()->Dataset()->RecNo();
        Form->close();
    });
    Dialog.Execute();
    return Records > 0 ? 0 : 1;
}

// The same CSV export without the window; it returns 0 once Execute returns.
int RunLibrary(tabulon::TDataSet& Data, const std::string& Output) {
    tabulon::TTbASCIIExport Export;
    Export.SetExportType(tabulon::etCSV);
    Export.SetDataset(&Data);
    Export.SetFileName(Output);
    Export.Execute();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Requires exactly four arguments after the program name and a known mode; otherwise it prints
    // the usage and returns status 2.
    if (argc != 5 || (std::strcmp(argv[1], "window") != 0 && std::strcmp(argv[1], "library") != 0)) {
        std::fprintf(stderr, "usage: %s window|library DATABASE TABLE OUTPUT\n", argv[0]);
        return 2;
    }
    tabulon::TSQLiteDataset Data;
    Data.SetDatabaseName(argv[2]);
    Data.SetTableName(argv[3]);
    Data.Open();
    return std::strcmp(argv[1], "window") == 0 ? RunWindow(argc, argv, Data, argv[4]) : RunLibrary(Data, argv[4]);
}
