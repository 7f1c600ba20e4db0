// Drives both demonstration programs as a user would: exports a table to
// every file type through TableShowcase's export dialog and through
// FormatShowcase's window, saves a picture of each window (every page of
// FormatShowcase's), and lists every visible label, button, check box and edit
// that is narrower than its text needs or reaches outside its parent.
// Exit status 1 when an export failed or a control is cut off. The windows
// speak English, a language they ship ("de"), or the pseudo-language whose
// texts are 40% longer ("pseudo"), so that the check runs in each.
// Usage: tabulon_demo_exports DATABASE OUTPUT_DIR [--language NAME]
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

#include "demos/FormatShowcase/ExportF.h"
#include "demos/TableShowcase/ExpDlgF.h"
#include "dialog/TbExportDlg.h"
#include "dialog/TbTranslations.h"
#include "tests/dialog/PseudoTranslator.h"

namespace {

int Problems = 0;

void CheckLayout(QWidget* Window, const QString& Shot) {
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Window) || !w->parentWidget()) continue;
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
        // The editors inside combo and spin boxes and a tab bar's scroll buttons are sized by their owner.
        QWidget* owner = w->parentWidget();
        if (!text || qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) ||
            qobject_cast<QTabBar*>(owner))
            continue;
        const QRect inside = owner->rect();
        // A push button is cut when its text does not fit (the style's minimum width is a wish).
        auto* push = qobject_cast<QPushButton*>(w);
        const int needed =
            push ? push->fontMetrics().horizontalAdvance(push->text().remove('&')) + 8 : w->minimumSizeHint().width();
        const bool cut = w->width() < needed || w->height() < w->minimumSizeHint().height();
        if (cut || !inside.contains(w->geometry())) {
            ++Problems;
            std::printf("%s: %s \"%s\" %dx%d at %d,%d (needs %dx%d, parent %dx%d)\n", qPrintable(Shot),
                        w->metaObject()->className(), qPrintable(w->objectName()), w->width(), w->height(), w->x(),
                        w->y(), w->minimumSizeHint().width(), w->minimumSizeHint().height(), inside.width(),
                        inside.height());
        }
    }
}

void Shot(QWidget* Window, const QString& Dir, const QString& Name) {
    // Controls added to a shown window appear with the next turns of the event loop.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) QApplication::processEvents();
    Window->grab().save(Dir + "/" + Name + ".png");
    CheckLayout(Window, Name);
}

// Caption is the English one, of the suite or of FormatShowcase; the item
// shows it in the installed language.
void Choose(QWidget* Window, const char* Caption) {
    const QString shown[] = {tabulon::qt::TrConst(Caption), tabulon::ExportF::TfrmExport::tr(Caption)};
    for (QRadioButton* item : Window->findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == shown[0] || item->text() == shown[1]) return item->click();
    std::printf("no export type %s\n", Caption);
    ++Problems;
}

// Answers the message boxes of export runs: the record count with OK; a
// failure is printed and counted.
void AnswerMessageBoxes() {
    QTimer::singleShot(10, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (box->objectName() != "RecordsExportedBox") {
                std::printf("%s: %s\n", qPrintable(box->objectName()), qPrintable(box->text()));
                ++Problems;
            }
            box->accept();
        }
        AnswerMessageBoxes();
    });
}

struct TType {
    const char* Dialog;  // the item in the export dialog
    const char* Demo;    // the item in FormatShowcase
    const char* Extension;
};
constexpr TType kTypes[] = {
    {"MS Excel", "MS Excel", "xls"},
    {"MS Word", "MS Word", "doc"},
    {"RTF", "RTF", "rtf"},
    {"HTML", "HTML", "html"},
    {"Text file", "Text File", "txt"},
    {"CSV file", "CSV File", "csv"},
    {"DIFF file", "DIF File", "dif"},
    {"SYLK file", "SYLK File", "slk"},
    {"LaTeX", "LaTeX", "tex"},
    {"SQL", "SQL", "sql"},
    {"XML", "XML", "xml"},
    {"DBF", "DBF", "dbf"},
    {"XLSX", "XLSX", "xlsx"},
    {"JSON", "JSON", "json"},
    {"JSON Lines", "JSON Lines", "jsonl"},
};

void ExportThroughTableShowcase(const std::string& Database, const QString& Dir) {
    tabulon::ExpDlgF::TfmExpDlg window(Database);
    window.show();
    auto* tables = window.findChild<QComboBox*>("cbTables");
    tables->setCurrentIndex(tables->findText("country"));
    emit tables->activated(tables->currentIndex());
    Shot(&window, Dir, "TableShowcase");
    QDir().mkpath(Dir + "/TableShowcase");
    for (const TType& type : kTypes) {
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<tabulon::TfrmExport*>(QApplication::activeModalWidget());
            Choose(form, type.Dialog);
            form->findChild<QLineEdit*>("edFileName")->setText(Dir + "/TableShowcase/country." + type.Extension);
            form->findChild<QCheckBox*>("cbShowFile")->setChecked(false);
            if (type.Extension == std::string("html")) Shot(form, Dir, "TableShowcase-export");
            form->findChild<QPushButton*>("btStart")->click();
            form->done(QDialog::Rejected);
        });
        window.findChild<QPushButton*>("btExport")->click();
    }
}

void ExportThroughFormatShowcase(const std::string& Database, const QString& Dir) {
    tabulon::ExportF::TfrmExport window(Database);
    window.show();
    auto* pages = window.findChild<QTabWidget*>("Pages");
    const auto page = [&](const char* Type, const char* Page, const char* Sub = nullptr) {
        Choose(&window, Type);
        pages->setCurrentWidget(window.findChild<QWidget*>(Page));
        if (Sub) window.findChild<QTabWidget*>("pcHTML")->setCurrentWidget(window.findChild<QWidget*>(Sub));
        Shot(&window, Dir, QString("FormatShowcase-") + Page + (Sub ? QString("-") + Sub : QString()));
    };
    page("MS Excel", "tsExportType");
    page("MS Excel", "tsFields");
    page("MS Excel", "tsFormats");
    page("MS Excel", "tsExcelOptions");
    page("HTML", "tsHTMLOptions", "tsHTMLPreview");
    page("HTML", "tsHTMLOptions", "tsHTMLBasic");
    page("HTML", "tsHTMLOptions", "tsHTMLAdvanced");
    page("SQL", "tsSQLOptions");
    page("RTF", "tsRTFOptions");
    page("XLSX", "tsXLSXOptions");
    QDir().mkpath(Dir + "/FormatShowcase");
    for (const TType& type : kTypes) {
        Choose(&window, type.Demo);
        window.findChild<QLineEdit*>("edFileName")->setText(Dir + "/FormatShowcase/country." + type.Extension);
        window.findChild<QPushButton*>("btStart")->click();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Every run starts from the default size, not one remembered from another.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    const bool language = argc == 5 && std::string(argv[3]) == "--language";
    if (argc != 3 && !language) {
        std::fprintf(stderr, "usage: %s DATABASE OUTPUT_DIR [--language NAME]\n", argv[0]);
        return 2;
    }
    const QString languageName = language ? argv[4] : "en";
    tabulon::test::TPseudoTranslator pseudo;
    if (languageName == "pseudo") {
        tabulon::qt::InstallTranslations(QLocale(QLocale::English));
        QCoreApplication::installTranslator(&pseudo);
    } else if (!tabulon::qt::InstallTranslations(QLocale(languageName)) && languageName != "en") {
        std::fprintf(stderr, "no translation for %s\n", qPrintable(languageName));
        return 2;
    }
    const QString dir = argv[2];
    QDir().mkpath(dir);
    AnswerMessageBoxes();
    ExportThroughTableShowcase(argv[1], dir);
    ExportThroughFormatShowcase(argv[1], dir);
    std::printf("%d problem(s)\n", Problems);
    return Problems == 0 ? 0 : 1;
}
