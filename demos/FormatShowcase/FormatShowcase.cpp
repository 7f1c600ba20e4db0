// FormatShowcase [DATABASE]: every exporter of Tabulon on the table "country"
// of an SQLite database (the built-in sample database when none is named).
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <exception>

#include "demos/FormatShowcase/ExportF.h"
#include "dialog/TbTranslations.h"
#include "platform/datasets/SQLiteDataset.h"

// Starts the Qt application, installs the translations and reads one optional positional argument,
// the database path, falling back to SampleDatabasePath() when none is given. If resolving the
// path throws, the error is shown in a critical message box and the window is still built, with
// the database string left unset. TfrmExport then reports a database it cannot read by itself, and
// the program runs until the event loop ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tabulon::qt::InstallTranslations();
    QApplication::setApplicationName("FormatShowcase");
    QCommandLineParser parser;
    using tabulon::ExportF::TfrmExport;
    parser.setApplicationDescription(
        TfrmExport::tr("Exports the table \"country\" to every format of Tabulon from one window."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        "database",
        TfrmExport::tr("SQLite database file with a table \"country\" (default: Tabulon's sample database)"),
        "[database]");
    parser.process(app);
    std::string database;
    try {
        database = parser.positionalArguments().isEmpty() ? tabulon::SampleDatabasePath()
                                                          : parser.positionalArguments().first().toStdString();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "FormatShowcase", QString::fromStdString(e.what()));
    }
    TfrmExport window(database);
    window.show();
    return QApplication::exec();
}
