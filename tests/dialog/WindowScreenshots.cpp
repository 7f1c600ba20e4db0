// Shows the export window on the sample database and saves a picture of every
// page (with the three pages of the HTML options), for a look at the layout
// with real fonts under Xvfb (scripts/window_screenshots.sh). Lists every
// visible label, button, check box and edit that is narrower than its text
// needs or reaches outside its parent; exit status 1 when there is one.
// Usage: tabulon_window_screenshots OUTPUT_DIR
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

#include "dialog/TbExportDlg.h"
#include "platform/datasets/SQLiteDataset.h"

namespace {

int Problems = 0;

void CheckLayout(QWidget* Page, const QString& Shot) {
    for (QWidget* w : Page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Page) || !w->parentWidget()) continue;
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
        if (!text) continue;
        const QRect inside = w->parentWidget()->rect();
        const bool cut = w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height();
        if (cut || !inside.contains(w->geometry())) {
            ++Problems;
            std::printf("%s: %s \"%s\" %dx%d at %d,%d (needs %dx%d, parent %dx%d)\n", qPrintable(Shot),
                        w->metaObject()->className(), qPrintable(w->objectName()), w->width(), w->height(), w->x(),
                        w->y(), w->minimumSizeHint().width(), w->minimumSizeHint().height(), inside.width(),
                        inside.height());
        }
    }
}

void Choose(QWidget* Form, const char* Caption) {
    for (QRadioButton* item : Form->findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) item->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString Dir = argv[1];
    tabulon::TSQLiteDataset data;
    data.SetDatabaseName(tabulon::SampleDatabasePath());
    data.SetTableName("alltypes");
    data.Open();
    tabulon::TTbExportDialog dialog;
    dialog.SetDataset(&data);
    dialog.SetFileName("/home/user/Documents/alltypes.xls");
    QTimer::singleShot(200, [&] {
        QWidget* form = QApplication::activeModalWidget();
        auto* Pages = form->findChild<QTabWidget*>("Pages");
        const auto shot = [&](const char* Type, const char* Page, const char* Sub = nullptr) {
            Choose(form, Type);
            Pages->setCurrentWidget(form->findChild<QWidget*>(Page));
            if (Sub) form->findChild<QTabWidget*>("pcHTML")->setCurrentWidget(form->findChild<QWidget*>(Sub));
            QApplication::processEvents();
            const QString name = QString(Page) + (Sub ? QString("-") + Sub : QString());
            form->grab().save(Dir + "/" + name + ".png");
            CheckLayout(form, name);
        };
        shot("MS Excel", "tsExportType");
        shot("MS Excel", "tsFields");
        shot("MS Excel", "tsFormats");
        shot("MS Excel", "tsHeaderFooter");
        shot("MS Excel", "tsCaptions");
        shot("MS Excel", "tsExcelOptions");
        shot("HTML", "tsHTMLOptions", "tsHTMLPreview");
        shot("HTML", "tsHTMLOptions", "tsHTMLBasic");
        shot("HTML", "tsHTMLOptions", "tsHTMLAdvanced");
        shot("SQL", "tsSQLOptions");
        shot("RTF", "tsRTFOptions");
        shot("XML", "tsXMLOptions");
        shot("XLSX", "tsXLSXOptions");
        shot("JSON Lines", "tsJSONOptions");
        std::printf("client size %dx%d\n", form->width(), form->height());
        form->close();
    });
    dialog.Execute();
    return Problems == 0 ? 0 : 1;
}
