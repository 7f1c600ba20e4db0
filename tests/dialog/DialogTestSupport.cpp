/*
 * Drives modal windows from inside their own event loops: QTimer::singleShot queues a callback
 * that runs once exec() is spinning, and WaitForModal re-queues itself every 10 ms until a
 * matching modal widget is active. RunDialog opens the export window this way, and
 * AnswerNextMessageBox and HandleNextModal reach what opens on top of it. Each helper must be
 * called before the call that shows the modal window, since that call blocks. Also here: dataset,
 * file and scratch-folder helpers, and a main that sets up the platform, settings folder and
 * locale before running the tests.
 */
#include "tests/dialog/DialogTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tabulon::test {

namespace {

// Polls for a modal widget other than the export window (of that name, when
// one is given) and hands it over.
void WaitForModal(const std::function<void(QWidget*)>& Handle, const QString& Name = QString(), int Tries = 1000) {
    // Retries at 10 ms intervals up to Tries more times (about 10 s by default); if no match
    // appears by then, Handle is never called.
    QTimer::singleShot(10, [Handle, Name, Tries] {
        QWidget* modal = QApplication::activeModalWidget();
        // The export window itself is skipped, so only a window opened above it can match.
        if (modal && !dynamic_cast<TfrmExport*>(modal) && (Name.isEmpty() || modal->objectName() == Name)) {
            Handle(modal);
            return;
        }
        if (Tries > 0) WaitForModal(Handle, Name, Tries - 1);
    });
}

}  // namespace

void RunDialog(TTbExportDialog& Dialog, const std::function<void(TfrmExport& Form)>& Body) {
    bool ran = false;
    // A zero delay runs the lambda once Execute has entered its modal loop; capturing by reference
    // is valid because Execute returns only after this lambda closes the form.
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TfrmExport*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the export window is not shown";
            return;
        }
        ran = true;
        Body(*form);
        // The form is closed only if Body has not closed it already.
        if (form->isVisible()) form->done(QDialog::Rejected);
    });
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_TRUE(ran);
}

std::shared_ptr<TAnswer> AnswerNextMessageBox(const char* Name, QMessageBox::StandardButton Button) {
    auto answer = std::make_shared<TAnswer>();
    WaitForModal(
        [answer, Button](QWidget* Modal) {
            // Seen is set even for the wrong kind of window, so a test can tell "nothing appeared"
            // from "wrong window".
            answer->Seen = true;
            auto* box = qobject_cast<QMessageBox*>(Modal);
            if (!box || !box->button(Button)) {
                ADD_FAILURE() << "not a message box with that button: " << Modal->objectName().toStdString();
                // A window without the requested button is rejected anyway, so the test is not
                // left blocked behind it.
                static_cast<QDialog*>(Modal)->reject();
                return;
            }
            answer->Text = box->text().toStdString();
            box->button(Button)->click();
        },
        Name);
    return answer;
}

void HandleNextModal(const std::function<void(QWidget*)>& Handle) { WaitForModal(Handle); }

std::unique_ptr<TMemDataset> SmallDataset(int Rows) {
    auto data = std::make_unique<TMemDataset>();
    data->AddFieldDef("ID", ftInteger);
    data->AddFieldDef("Name", ftString, 20);
    data->AddFieldDef("Price", ftFloat);
    data->AddFieldDef("Born", ftDate);
    // Row 2, for example, is ID 2, "Name 2", price 3.0; every row shares the same date.
    for (int i = 1; i <= Rows; ++i)
        data->AppendRow({std::int64_t{i}, "Name " + std::to_string(i), i * 1.5, std::string("2001-02-03")});
    data->Open();
    return data;
}

std::string ReadFile(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    std::ostringstream text;
    // A missing file leaves the stream empty, so the result is "".
    text << in.rdbuf();
    return text.str();
}

std::string ScratchDir(const std::string& Name) {
    const std::filesystem::path dir = std::filesystem::path(TABULON_QT_SCRATCH) / Name;
    // Removing the folder first means leftovers from an earlier run cannot pass for output of this
    // one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void ForEveryPage(TfrmExport& Form, const std::function<void(const std::string& Page)>& Check) {
    auto* pages = Child<QTabWidget>(&Form, "Pages");
    auto* html = Child<QTabWidget>(&Form, "pcHTML");
    // Clicks each export type in turn, because the set of pages shown depends on the chosen type.
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>()) {
        item->click();
        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            const std::string page = item->text().toStdString() + " / " + pages->widget(p)->objectName().toStdString();
            // The HTML options page holds its own tab widget, so each of its subpages is visited
            // and named, for example "HTML / tsHTMLOptions / <subpage name>".
            if (pages->widget(p)->objectName() != "tsHTMLOptions") {
                Check(page);
                continue;
            }
            for (int h = 0; h < html->count(); ++h) {
                html->setCurrentIndex(h);
                Check(page + " / " + html->widget(h)->objectName().toStdString());
            }
        }
    }
}

}  // namespace tabulon::test

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller has chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings a test leaves (the window's remembered size) stay in this process.
    QTemporaryDir settings;
    // Must be set before QApplication exists; the temporary folder is deleted when main returns.
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The tests read the window's English texts whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
