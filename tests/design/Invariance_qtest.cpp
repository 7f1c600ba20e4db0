// A form built in tbdesigner and run with `tabulon run` gives exactly the page
// that the same settings give through `tabulon export --set`.
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

#include "design/TbFieldsEditDlg.h"
#include "dialog/QtCompat.h"
#include "exporters/documents/TbHTMLExport.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/design/DesignerDriver.h"

namespace tabulon::test {
namespace {

// Runs tabulon with Args in Dir; the exit status, with its messages in Errors.
int RunTabulon(const std::string& Dir, const QStringList& Args, std::string& Errors) {
    // Waits up to 120000 ms (two minutes) for the process. The exit code counts only on a normal
    // exit, so a crash returns -1 and fails the caller's check against 0.
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(Dir));
    process.start(TABULON_PROGRAM, Args);
    process.waitForFinished(120000);
    Errors = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void IncludeField(TfmTbFieldsEditDlg& Dialog, const char* Name) {
    // Exactly one source entry must match Name. The selection is cleared first so the Include
    // button moves only that field, one field per call.
    const QList<QListWidgetItem*> found = Dialog.SrcList->findItems(Name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Name;
    Dialog.SrcList->clearSelection();
    found.first()->setSelected(true);
    Dialog.IncludeBtn->click();
}

TEST(DesignerToRun, TheSavedFormExportsTheSamePageAsTheCommandLine) {
    // Separate form and command-line directories let both runs write the same relative name
    // country.html without overwriting each other.
    const std::string dir = ScratchDir("invariance");
    const std::string formDir = ScratchDir("invariance/form");
    const std::string cliDir = ScratchDir("invariance/cli");
    const std::string db = dir + "/sample.db";
    WriteSampleDatabase(db);
    const TColor oddRows = 0x5A3C1E;

    TfrmDesigner window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drops a SQLite dataset and an HTML exporter on the form and links them through the palette
    // and property rows, as a user would.
    ClickPalette(window, "TSQLiteDataset");
    TypeIntoRow(window, "DatabaseName", db);
    TypeIntoRow(window, "TableName", "country");
    ClickPalette(window, "TTbHTMLExport");
    PickInRow(window, "Dataset", "SQLiteDataset1");
    TypeIntoRow(window, "FileName", "country.html");

    // Fields from the fields editor, reached through the context menu.
    auto fields = OnModal("fmTbFieldsEditDlg", [](QWidget* Modal) {
        // Runs while the fields editor is open modally. The fields are included as Name,
        // Population, Capital, which differs from the --fields order below.
        auto& dialog = *static_cast<TfmTbFieldsEditDlg*>(Modal);
        IncludeField(dialog, "Name");
        IncludeField(dialog, "Population");
        IncludeField(dialog, "Capital");
        dialog.OKBtn->click();
    });
    auto* surface = window.findChild<QListWidget*>("FormSurface");
    // The context menu's exec blocks, so a 50 ms timer acts from inside it. It takes the first
    // verb and closes the menu before triggering the verb.
    QTimer::singleShot(50, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* verb = menu->findChild<QAction*>("Verb0");
        menu->close();
        ASSERT_NE(verb, nullptr);
        verb->trigger();
    });
    // Emitting the signal at the centre of HTMLExport1's item opens the menu with that component
    // as its target.
    emit surface->customContextMenuRequested(surface->visualItemRect(SurfaceItem(window, "HTMLExport1")).center());
    ASSERT_TRUE(*fields);

    // A template and one colour from the template editor, reached by a double-click.
    auto editor = OnModal("fmTbHTMLTemplateEditDlg", [oddRows](QWidget* Modal) {
        auto* box = Modal->findChild<QComboBox*>("cbxTemplate");
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach
        // the dialog's handler.
        box->setCurrentIndex(htOlive);
        emit box->activated(htOlive);
        // Registered before the click on OddRow2 that opens the colour dialog, which then runs
        // modally. It answers with the odd-row colour.
        OnModal("ColorDialog", [oddRows](QWidget* Colors) {
            static_cast<QColorDialog*>(Colors)->setCurrentColor(qt::ToQColor(oddRows));
            static_cast<QColorDialog*>(Colors)->accept();
        });
        QTest::mouseClick(Modal->findChild<QWidget*>("OddRow2"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        Modal->findChild<QPushButton*>("btStart")->click();
    });
    DoubleClickOnSurface(window, "HTMLExport1");
    ASSERT_TRUE(*editor);

    const std::string form = formDir + "/form.json";
    // The save dialog's handler must be in place before Save As is triggered, because that dialog
    // blocks.
    OnModal("sdForm", [&](QWidget* Modal) { ChooseFile(Modal, form); });
    window.findChild<QAction*>("actSaveAs")->trigger();
    window.close();

    std::string errors;
    // The form names country.html relatively, so the run from formDir writes the page there.
    ASSERT_EQ(RunTabulon(formDir, {"run", "form.json"}, errors), 0) << errors;
    // A form writes the exported fields in the dataset's order, --fields in the order given.
    char odd[8];
    // The low byte is written first: 0x5A3C1E gives 1E, 3C, 5A and so the string #1E3C5A. The
    // form's page is checked for the same string below.
    std::snprintf(odd, sizeof odd, "#%02X%02X%02X", oddRows & 0xFF, (oddRows >> 8) & 0xFF, (oddRows >> 16) & 0xFF);
    // HTMLTemplate is set twice, htOlive then htCustom. This matches the designer steps: pick
    // Olive, then change one colour, which leaves the template Custom.
    ASSERT_EQ(RunTabulon(cliDir,
                         {"export", "--db", QString::fromStdString(db), "--table", "country", "--format", "html", "-o",
                          "country.html", "--fields", "Name,Capital,Population", "--set", "HTMLTemplate=htOlive",
                          "--set", "HTMLTemplate=htCustom", "--set", QString("TableOptions.OddRowBgColor=") + odd},
                         errors),
              0)
        << errors;
    const std::string fromForm = ReadFile(formDir + "/country.html");
    const std::string fromCommandLine = ReadFile(cliDir + "/country.html");
    // The accented name checks that non-ASCII data reaches the page. The final comparison of the
    // two strings is byte for byte.
    EXPECT_THAT(fromForm, ::testing::HasSubstr("Brasília"));
    EXPECT_THAT(fromForm, ::testing::HasSubstr(std::string("#") + "1E3C5A"));
    EXPECT_EQ(fromForm, fromCommandLine);
}

}  // namespace
}  // namespace tabulon::test
