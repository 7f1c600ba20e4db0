// export_window DATABASE [TABLE]: the table (default: country) of an SQLite
// database in a grid, exported through File > Export data...; the choices
// made there are kept in TbExport.cfg in the current folder.
#include <QApplication>
#include <QMessageBox>

#include <exception>

#include "ExportWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        QMessageBox::critical(nullptr, "export_window", "usage: export_window DATABASE [TABLE]");
        return 2;
    }
    try {
        TExportWindow window(argv[1], argc == 3 ? argv[2] : "country", "TbExport.cfg");
        window.resize(720, 480);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "export_window", e.what());
        return 1;
    }
}
