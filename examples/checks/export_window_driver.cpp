// Drives the export_window example as a user would, on Qt's offscreen
// platform: File > Export data..., the type "MS Excel", a file name, Start,
// Close; then the export window once more, where the kept choices come back
// and Start alone exports again. Prints what the second window showed.
//
//   export_window_driver DATABASE OPTIONSFILE OUTFILE
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "ExportWindow.h"

namespace {

// Runs Steps on the export window once it is up, answering the "records
// exported" message whenever it shows, and closes it.
void OnExportWindow(const std::function<void(QWidget* Form)>& Steps) {
    QTimer::singleShot(0, [Steps] {
        QWidget* form = QApplication::activeModalWidget();
        auto* answer = new QTimer(form);
        QObject::connect(answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        answer->start(50);
        Steps(form);
        form->close();
    });
}

QRadioButton* ExportType(QWidget* Form, const QString& Caption) {
    for (QRadioButton* button : Form->findChildren<QRadioButton*>())
        if (button->text() == Caption) return button;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const QString output = argv[3];
    TExportWindow window(argv[1], "country", argv[2]);
    window.show();

    OnExportWindow([&](QWidget* Form) {
        ExportType(Form, "MS Excel")->click();
        Form->findChild<QLineEdit*>("edFileName")->setText(output);
        Form->findChild<QPushButton*>("btStart")->click();
    });
    window.ExportAction()->trigger();
    if (!QFile::remove(output)) return 1;

    OnExportWindow([&](QWidget* Form) {
        std::printf("type MS Excel: %s\nfile: %s\n",
                    ExportType(Form, "MS Excel")->isChecked() ? "checked" : "unchecked",
                    qPrintable(Form->findChild<QLineEdit*>("edFileName")->text()));
        Form->findChild<QPushButton*>("btStart")->click();
    });
    window.ExportAction()->trigger();
    return 0;
}
