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
    for (QWidget* W : Page->findChildren<QWidget*>()) {
        if (!W->isVisibleTo(Page) || !W->parentWidget()) continue;
        const bool Text = qobject_cast<QLabel*>(W) || qobject_cast<QAbstractButton*>(W) || qobject_cast<QLineEdit*>(W);
        if (!Text) continue;
        const QRect Inside = W->parentWidget()->rect();
        const bool Cut = W->width() < W->minimumSizeHint().width() || W->height() < W->minimumSizeHint().height();
        if (Cut || !Inside.contains(W->geometry())) {
            ++Problems;
            std::printf("%s: %s \"%s\" %dx%d at %d,%d (needs %dx%d, parent %dx%d)\n", qPrintable(Shot),
                        W->metaObject()->className(), qPrintable(W->objectName()), W->width(), W->height(), W->x(),
                        W->y(), W->minimumSizeHint().width(), W->minimumSizeHint().height(), Inside.width(),
                        Inside.height());
        }
    }
}

void Choose(QWidget* Form, const char* Caption) {
    for (QRadioButton* Item : Form->findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>())
        if (Item->text() == Caption) Item->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc != 2) return 2;
    const QString Dir = argv[1];
    tabulon::TSQLiteDataset Data;
    Data.SetDatabaseName(tabulon::SampleDatabasePath());
    Data.SetTableName("alltypes");
    Data.Open();
    tabulon::TTbExportDialog Dialog;
    Dialog.SetDataset(&Data);
    Dialog.SetFileName("/home/user/Documents/alltypes.xls");
    QTimer::singleShot(200, [&] {
        QWidget* Form = QApplication::activeModalWidget();
        auto* Pages = Form->findChild<QTabWidget*>("Pages");
        const auto Shot = [&](const char* Type, const char* Page, const char* Sub = nullptr) {
            Choose(Form, Type);
            Pages->setCurrentWidget(Form->findChild<QWidget*>(Page));
            if (Sub) Form->findChild<QTabWidget*>("pcHTML")->setCurrentWidget(Form->findChild<QWidget*>(Sub));
            QApplication::processEvents();
            const QString Name = QString(Page) + (Sub ? QString("-") + Sub : QString());
            Form->grab().save(Dir + "/" + Name + ".png");
            CheckLayout(Form, Name);
        };
        Shot("MS Excel", "tsExportType");
        Shot("MS Excel", "tsFields");
        Shot("MS Excel", "tsFormats");
        Shot("MS Excel", "tsHeaderFooter");
        Shot("MS Excel", "tsCaptions");
        Shot("MS Excel", "tsExcelOptions");
        Shot("HTML", "tsHTMLOptions", "tsHTMLPreview");
        Shot("HTML", "tsHTMLOptions", "tsHTMLBasic");
        Shot("HTML", "tsHTMLOptions", "tsHTMLAdvanced");
        Shot("SQL", "tsSQLOptions");
        Shot("RTF", "tsRTFOptions");
        Shot("XML", "tsXMLOptions");
        std::printf("client size %dx%d\n", Form->width(), Form->height());
        Form->close();
    });
    Dialog.Execute();
    return Problems == 0 ? 0 : 1;
}
