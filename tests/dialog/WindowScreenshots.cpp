// The layout check of the export window: shows it on the sample database at
// its default size, chooses every export type in turn and saves a picture of
// every page it shows (with the three pages of the HTML options), for a look
// with real fonts under Xvfb. Lists every visible label, button, check box and
// edit that is narrower or lower than its text needs or reaches outside its
// parent, every tab bar that shows scroll arrows and every view that scrolls
// sideways; exit status 1 when there is one. The scale comes from the
// environment (QT_SCALE_FACTOR), the style and the language from the
// command line, so that each language and style is checked the same way: a
// language the windows ship ("de"), or "pseudo", every text 40% longer.
// Usage: tabulon_window_screenshots OUTPUT_DIR [--style NAME] [--language NAME]
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "dialog/TbExportDlg.h"
#include "dialog/TbTranslations.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/dialog/PseudoTranslator.h"

namespace {

int Problems = 0;

// The width a control needs to show its text whole. A push button needs its
// text and margins; the style's wider minimum for buttons is a habit, not a
// need, so a narrow "..." button is not cut off.
int NeededWidth(QWidget* W) {
    auto* button = qobject_cast<QPushButton*>(W);
    if (!button) return W->minimumSizeHint().width();
    const QStyle* style = button->style();
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

void Report(const QString& Shot, QWidget* W, const char* What) {
    ++Problems;
    const QRect inside = W->parentWidget()->rect();
    std::printf("%s: %s %s \"%s\" %dx%d at %d,%d (needs %dx%d, parent %dx%d)\n", qPrintable(Shot), What,
                W->metaObject()->className(), qPrintable(W->objectName()), W->width(), W->height(), W->x(), W->y(),
                NeededWidth(W), W->minimumSizeHint().height(), inside.width(), inside.height());
}

void CheckLayout(QWidget* Form, const QString& Shot) {
    for (QWidget* w : Form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Form) || !w->parentWidget()) continue;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // The scroll arrows of a tab bar are tool buttons inside it.
            for (QToolButton* arrow : bar->findChildren<QToolButton*>())
                if (arrow->isVisibleTo(Form)) Report(Shot, bar, "scroll arrows on");
            continue;
        }
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            if (area->horizontalScrollBar()->isVisibleTo(Form)) Report(Shot, area, "scrolls sideways:");
            continue;
        }
        const bool text = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                          qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        // The parts of a compound control are the control's own business.
        if (!text || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QToolButton*>(w->parentWidget()))
            continue;
        const bool cut = w->width() < NeededWidth(w) || w->height() < w->minimumSizeHint().height();
        if (cut) Report(Shot, w, "cut off:");
        if (!w->parentWidget()->rect().contains(w->geometry())) Report(Shot, w, "outside its parent:");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Every run starts from the default size, not one remembered from another.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    const QString Dir = args[1];
    QDir().mkpath(Dir);
    const int style = args.indexOf("--style");
    if (style > 0 && style + 1 < args.size()) {
        QStyle* chosen = QStyleFactory::create(args[style + 1]);
        if (!chosen) {
            std::printf("no style %s among %s\n", qPrintable(args[style + 1]),
                        qPrintable(QStyleFactory::keys().join(", ")));
            return 2;
        }
        QApplication::setStyle(chosen);
    }
    tabulon::test::TPseudoTranslator pseudo;
    const int language = args.indexOf("--language");
    const QString languageName = language > 0 && language + 1 < args.size() ? args[language + 1] : "en";
    if (languageName == "pseudo") {
        tabulon::qt::InstallTranslations(QLocale(QLocale::English));
        QCoreApplication::installTranslator(&pseudo);
    } else if (!tabulon::qt::InstallTranslations(QLocale(languageName)) && languageName != "en") {
        std::printf("no translation for %s\n", qPrintable(languageName));
        return 2;
    }
    tabulon::TSQLiteDataset data;
    data.SetDatabaseName(tabulon::SampleDatabasePath());
    data.SetTableName("alltypes");
    data.Open();
    tabulon::TTbExportDialog dialog;
    dialog.SetDataset(&data);
    dialog.SetFileName("/home/user/Documents/alltypes.xls");
    int shots = 0;
    dialog.OnFormReady = [&](tabulon::TfrmExport* Form) {
        QTimer::singleShot(200, [&, Form] {
            auto* pages = Form->findChild<QTabWidget*>("Pages");
            auto* html = Form->findChild<QTabWidget*>("pcHTML");
            const auto shot = [&](const QString& Name) {
                QApplication::processEvents();
                Form->grab().save(Dir + "/" + Name + ".png");
                CheckLayout(Form, Name);
                ++shots;
            };
            const auto items = Form->findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>();
            for (QRadioButton* item : items) {
                item->click();
                const QString type = QString::fromStdString(
                    tabulon::TAllowedExportInfo.Names[static_cast<std::size_t>(item->property("ExportType").toInt())]);
                for (int p = 0; p < pages->count(); ++p) {
                    pages->setCurrentIndex(p);
                    const QString page = type + "-" + pages->widget(p)->objectName();
                    if (pages->widget(p)->objectName() != "tsHTMLOptions") {
                        shot(page);
                        continue;
                    }
                    for (int h = 0; h < html->count(); ++h) {
                        html->setCurrentIndex(h);
                        shot(page + "-" + html->widget(h)->objectName());
                    }
                }
            }
            std::printf("%d pages checked in the style %s at %dx%d (logical pixels, scale %g)\n", shots,
                        qPrintable(QApplication::style()->objectName()), Form->width(), Form->height(),
                        Form->devicePixelRatioF());
            Form->done(0);
        });
    };
    dialog.Execute();
    return Problems == 0 && shots > 0 ? 0 : 1;
}
