// TableShowcase [DATABASE]: browse the tables of an SQLite database (the
// built-in sample database when none is named) and export them through the
// export dialog.
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <exception>

#include "demos/TableShowcase/ExpDlgF.h"
#include "dialog/TbTranslations.h"
#include "platform/datasets/SQLiteDataset.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Installed before the parser is set up, so the tr texts passed to it below are looked up in
    // the translations.
    tabulon::qt::InstallTranslations();
    QApplication::setApplicationName("TableShowcase");
    QCommandLineParser parser;
    using tabulon::ExpDlgF::TfmExpDlg;
    parser.setApplicationDescription(
        TfmExpDlg::tr("Shows a table of a database in a grid and exports it through Tabulon's export dialog."));
    parser.addHelpOption();
    parser.addPositionalArgument("database", TfmExpDlg::tr("SQLite database file (default: Tabulon's sample database)"),
                                 "[database]");
    // process answers --help itself, printing the usage and ending the program before any window
    // is made.
    parser.process(app);
    std::string database;
    try {
        // With no argument the sample database is used; of several arguments only the first is
        // taken.
        database = parser.positionalArguments().isEmpty() ? tabulon::SampleDatabasePath()
                                                          : parser.positionalArguments().first().toStdString();
    } catch (const std::exception& e) {
        // When the path cannot be found the error is shown, and the window still opens with
        // database left empty.
        QMessageBox::critical(nullptr, "TableShowcase", QString::fromStdString(e.what()));
    }
    TfmExpDlg window(database);
    window.show();
    return QApplication::exec();
}
