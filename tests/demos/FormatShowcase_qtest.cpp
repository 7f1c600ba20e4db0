// FormatShowcase: the export types with their pages and extensions, the
// clipboard keeping the file name, custom drawing of the Population column in
// RTF and HTML, the HTML preview and template files, the SQL page's header and
// footer, and a long export that stays cancellable.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "core/TbExpConsts.h"
#include "demos/FormatShowcase/ExportF.h"
#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "platform/Services.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/demos/DemoTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using Window = ExportF::TfrmExport;

// Clicks the export type whose radio button reads Caption exactly, in English since this fixture
// installs no translator. The first match wins. An unknown caption adds a non-fatal failure and
// clicks nothing, so the window keeps its current type.
void ChooseType(Window& W, const char* Caption) {
    for (QRadioButton* item : Child<QGroupBox>(&W, "rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) return item->click();
    ADD_FAILURE() << "no export type " << Caption;
}

// Object names of the widgets currently held as tabs of Pages, in tab order; a page the window has
// taken out of the tab widget for the chosen type is not listed.
std::vector<std::string> VisiblePages(const Window& W) {
    auto* pages = Child<QTabWidget>(&W, "Pages");
    std::vector<std::string> result;
    for (int i = 0; i < pages->count(); ++i) result.push_back(pages->widget(i)->objectName().toStdString());
    return result;
}

// Lets the event loop run in 10 ms steps until Box has been answered or about 5 seconds (500
// steps) have passed. A box that never came is a non-fatal failure, so the test goes on.
void WaitFor(const TAnswer& Box) {
    for (int i = 0; i < 500 && !Box.Seen; ++i) QTest::qWait(10);
    EXPECT_TRUE(Box.Seen);
}

// Gives each test its own scratch directory named after the test and a fresh demo database. It
// swaps in memory shell and clipboard services, so that what the window opens or copies can be
// read back through Shell.Calls and Clipboard.AsText.
class FormatShowcase : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Database = DemoDatabase(Dir);
        SetShell(&Shell);
        // The application's own (Qt's) clipboard comes back afterwards.
        Previous = &tabulon::Clipboard();
        SetClipboard(&Clipboard);
    }
    void TearDown() override {
        SetShell(nullptr);
        SetClipboard(Previous);
    }
    // Exports with the window's current settings into Dir/Name; the message
    // that counts the records is answered.
    void Export(Window& W, const std::string& Name) {
        // A file name is what enables Start for a file type, as the first test shows, so it is set
        // before the click; "country.csv" becomes Dir/country.csv.
        Child<QLineEdit>(&W, "edFileName")->setText(QString::fromStdString(Dir + "/" + Name));
        // Registered before the click, because the export runs inside the click and its message
        // box is modal. The shared result is read once the click has returned.
        auto box = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QPushButton>(&W, "btStart")->click();
        EXPECT_TRUE(box->Seen);
        // Four is the number of rows in the demo database's country table.
        EXPECT_EQ(box->Text, "4 records are exported!");
    }
    std::string Dir, Database;
    TMemoryShell Shell;
    TMemoryClipboard Clipboard;
    TClipboardService* Previous = nullptr;
};

TEST_F(FormatShowcase, StartsOnExcelWithTheExportTypePageAndNoFileName) {
    Window w(Database);
    EXPECT_EQ(w.windowTitle(), "Tabulon Demo Application");
    // The classic fixed size, grown only where the fonts and language at hand
    // need more (Qt 5's offscreen fonts do).
    EXPECT_EQ(w.size(), QSize(467, 366).expandedTo(w.minimumSizeHint()));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(Child<QTabWidget>(&w, "Pages")->currentWidget()->objectName(), "tsExportType");
    EXPECT_THAT(VisiblePages(w), ElementsAre("tsExportType", "tsFields", "tsFormats", "tsExcelOptions"));
    EXPECT_EQ(w.CurrentExport()->ClassName(), "TTbExcelExport");
    // With no file name in the edit, Start is disabled.
    EXPECT_FALSE(Child<QPushButton>(&w, "btStart")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&w, "cbView")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(&w, "cbUseCustomDrawing")->isChecked());
    // Custom drawing starts checked yet disabled for Excel; the type cases below enable it only
    // for MS Word, RTF and HTML.
    EXPECT_FALSE(Child<QCheckBox>(&w, "cbUseCustomDrawing")->isEnabled());
    EXPECT_THAT(Child<QPlainTextEdit>(&w, "mmSQLHeader")->toPlainText().toStdString(), HasSubstr("FormatShowcase"));
    EXPECT_THAT(Child<QPlainTextEdit>(&w, "mmHTMLFooter")->toPlainText().toStdString(), "<br>");
    EXPECT_EQ(Child<QLineEdit>(&w, "edExcelPageFooter")->text(), "Page &P of &N");
    auto* available = Child<QListWidget>(&w, "SrcList");
    std::vector<std::string> fields;
    for (int i = 0; i < available->count(); ++i) fields.push_back(available->item(i)->text().toStdString());
    // The table declares Name, Capital, Continent, Area, Population, so the list has reordered
    // them alphabetically.
    EXPECT_THAT(fields, ElementsAre("Area", "Capital", "Continent", "Name", "Population")) << "sorted by name";
}

// One row of the type table: the caption to click, the exporter class that must become current,
// the expected file name, the expected tabs in order, and whether custom drawing is enabled. CSV
// File turns out.xls into out.csv, while Windows Clipboard leaves out.xls untouched.
struct TTypeCase {
    const char* Caption;
    const char* Exporter;
    const char* FileName;  // after choosing the type with "out.xls" in the edit
    std::vector<std::string> Pages;
    bool CustomDrawing;
};

TEST_F(FormatShowcase, EachExportTypeSelectsItsExporterPagesAndExtension) {
    // Most types show the three common pages, and with adds one type page after them. For example,
    // with("tsRTFOptions") gives tsExportType, tsFields, tsFormats, tsRTFOptions. SQL drops
    // tsFormats and XML keeps only the first two, so those lists are written out in full.
    const std::vector<std::string> common = {"tsExportType", "tsFields", "tsFormats"};
    const auto with = [&](const char* Page) {
        std::vector<std::string> pages = common;
        pages.push_back(Page);
        return pages;
    };
    // Several captions share an exporter class: MS Word and RTF share TTbRTFExport, the four
    // plain-text types share TTbASCIIExport, and both JSON types share TTbJSONExport. The
    // extension therefore follows the caption, not the class.
    const TTypeCase cases[] = {
        {"MS Excel", "TTbExcelExport", "out.xls", with("tsExcelOptions"), false},
        {"MS Word", "TTbRTFExport", "out.doc", with("tsRTFOptions"), true},
        {"RTF", "TTbRTFExport", "out.rtf", with("tsRTFOptions"), true},
        {"HTML", "TTbHTMLExport", "out.html", with("tsHTMLOptions"), true},
        {"Text File", "TTbASCIIExport", "out.txt", common, false},
        {"CSV File", "TTbASCIIExport", "out.csv", common, false},
        {"DIF File", "TTbASCIIExport", "out.dif", common, false},
        {"SYLK File", "TTbASCIIExport", "out.slk", common, false},
        {"LaTeX", "TTbLaTeXExport", "out.tex", common, false},
        {"SQL", "TTbSQLExport", "out.sql", {"tsExportType", "tsFields", "tsSQLOptions"}, false},
        {"Windows Clipboard", "TTbClipboardExport", "out.xls", common, false},
        {"XML", "TTbXMLExport", "out.xml", {"tsExportType", "tsFields"}, false},
        {"DBF", "TTbDBFExport", "out.dbf", common, false},
        {"XLSX", "TTbXLSXExport", "out.xlsx", with("tsXLSXOptions"), false},
        {"JSON", "TTbJSONExport", "out.json", common, false},
        {"JSON Lines", "TTbJSONExport", "out.jsonl", common, false},
    };
    for (const TTypeCase& c : cases) {
        // A fresh window per case, with out.xls typed before the type is chosen. Each expected
        // name thus comes from the same starting name, and no earlier choice carries over.
        Window w(Database);
        Child<QLineEdit>(&w, "edFileName")->setText("out.xls");
        ChooseType(w, c.Caption);
        EXPECT_EQ(w.CurrentExport()->ClassName(), c.Exporter) << c.Caption;
        EXPECT_EQ(Child<QLineEdit>(&w, "edFileName")->text().toStdString(), c.FileName) << c.Caption;
        EXPECT_THAT(VisiblePages(w), ElementsAreArray(c.Pages)) << c.Caption;
        EXPECT_EQ(Child<QCheckBox>(&w, "cbUseCustomDrawing")->isEnabled(), c.CustomDrawing) << c.Caption;
    }
}

TEST_F(FormatShowcase, ClipboardKeepsTheFileNameAndStartsWithoutOne) {
    Window w(Database);
    auto* fileName = Child<QLineEdit>(&w, "edFileName");
    auto* start = Child<QPushButton>(&w, "btStart");
    ChooseType(w, "CSV File");
    fileName->setText("people.csv");
    ChooseType(w, "Windows Clipboard");
    EXPECT_EQ(fileName->text(), "people.csv");
    EXPECT_FALSE(fileName->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&w, "btFile")->isEnabled());
    // Emptying the name shows that Start no longer depends on it for the clipboard. cbView is
    // enabled here too, though the loop below shows it opens nothing.
    fileName->setText("");
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(&w, "cbView")->isEnabled());
    // Nothing opens for the clipboard: the count shows either way.
    for (const bool open : {true, false}) {
        Child<QCheckBox>(&w, "cbView")->setChecked(open);
        auto box = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        start->click();
        EXPECT_TRUE(box->Seen) << open;
        EXPECT_EQ(box->Text, "4 records are exported!");
    }
    // No call reached the shell in either pass, and the rows went to the memory clipboard instead
    // of a file.
    EXPECT_TRUE(Shell.Calls.empty());
    EXPECT_THAT(Clipboard.AsText(), HasSubstr("Tenland"));
    ChooseType(w, "HTML");
    EXPECT_FALSE(start->isEnabled()) << "a file type needs a name again";
}

// "Select..." opens the save dialog with an empty name, in the window as in
// the export dialog.
TEST_F(FormatShowcase, SelectOpensTheSaveDialogWithAnEmptyNameAsTheExportWindowDoes) {
    // Clicks Button in Window and returns the text Qt's file dialog showed in its name edit. The
    // handler is registered before the click because the dialog runs modally inside it. The preset
    // starts as "not shown" so that a dialog which never opened cannot pass for an empty name. It
    // sits in a shared pointer that the handler copies.
    const auto presetName = [](QWidget* Window, const char* Button) {
        auto preset = std::make_shared<QString>("not shown");
        HandleNextModal([preset](QWidget* Modal) {
            auto* dialog = qobject_cast<QFileDialog*>(Modal);
            ASSERT_NE(dialog, nullptr);
            // Both windows must use the same dialog, named sdExportFile.
            EXPECT_EQ(dialog->objectName(), "sdExportFile");
            *preset = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            dialog->reject();
        });
        Child<QPushButton>(Window, Button)->click();
        return preset->toStdString();
    };
    Window w(Database);
    Child<QLineEdit>(&w, "edFileName")->setText(QString::fromStdString(Dir + "/people.xls"));
    const std::string showcase = presetName(&w, "btFile");
    // An export dialog over the same country table with the same file name, so that the two
    // presets can be compared.
    TSQLiteDataset data;
    data.SetDatabaseName(Database);
    data.SetTableName("country");
    data.Open();
    TTbExportDialog dialog;
    dialog.SetDataset(&data);
    dialog.SetFileName(Dir + "/people.xls");
    std::string exportWindow;
    RunDialog(dialog, [&](TfrmExport& Form) { exportWindow = presetName(&Form, "btSelectFile"); });
    // Neither dialog is preset with Dir/people.xls, and cancelling leaves the window's own edit as
    // it was.
    EXPECT_EQ(showcase, "");
    EXPECT_EQ(exportWindow, showcase);
    EXPECT_EQ(Child<QLineEdit>(&w, "edFileName")->text().toStdString(), Dir + "/people.xls");
}

// What the Population cells of a run were drawn with, by population.
struct TDrawn {
    TColor Color = clBlack;
    std::string FontName;
    bool Bold = false;
    // Background as left by the cell handler in its TColor& argument.
    TColor Background = clBlack;
};

TEST_F(FormatShowcase, CustomDrawingMarksLargePopulationsInRTFAndHTML) {
    // Runs once with custom drawing on and once off, each in a new window, so its hooks and maps
    // start empty.
    for (const bool custom : {true, false}) {
        Window w(Database);
        Child<QCheckBox>(&w, "cbUseCustomDrawing")->setChecked(custom);
        std::map<std::int64_t, TDrawn> rtf, html;
        // Each RTF and HTML exporter's cell handler is wrapped: the window's own handler runs
        // first, then the wrapper records the font and background it left for the Population cell,
        // keyed by population. The maps are captured by reference and outlive the exports, which
        // end within this iteration.
        for (TTbExport* e : w.Exporters()) {
            if (auto* r = dynamic_cast<TTbRTFExport*>(e)) {
                auto inner = r->OnGetRTFCellParams;
                r->OnGetRTFCellParams = [&rtf, inner](TObject* S, TField* F, TRTFAlign& A, TFont* Font, TColor& B) {
                    inner(S, F, A, Font, B);
                    if (F->FieldName() == "Population")
                        rtf[F->AsInteger()] = {Font->Color(), Font->Name(), Font->Style().Contains(fsBold), B};
                };
            }
            if (auto* h = dynamic_cast<TTbHTMLExport*>(e)) {
                auto inner = h->OnGetHTMLCellParams;
                h->OnGetHTMLCellParams = [&html, inner](TObject* S, TField* F, THTMLAlign& A, TFont* Font, TColor& B) {
                    inner(S, F, A, Font, B);
                    if (F->FieldName() == "Population")
                        html[F->AsInteger()] = {Font->Color(), Font->Name(), Font->Style().Contains(fsBold), B};
                };
            }
        }
        ChooseType(w, "RTF");
        Export(w, "country.rtf");
        ChooseType(w, "HTML");
        Export(w, "country.html");
        // Four entries prove that every row's Population cell passed through both handlers, since
        // the four populations differ.
        ASSERT_EQ(rtf.size(), 4u);
        ASSERT_EQ(html.size(), 4u);
        const std::string rtfText = ReadFile(Dir + "/country.rtf");
        const std::string htmlText = ReadFile(Dir + "/country.html");
        // In RTF, 214326223 is red while exactly 10000000 and 9999999 are blue, and every cell is
        // bold Tahoma. In HTML only 214326223 gets a red background with yellow text. 11256372 is
        // bold as well, and 10000000 is neither highlighted nor bold.
        if (custom) {
            EXPECT_EQ(rtf[214326223].Color, clRed);
            EXPECT_EQ(rtf[10000000].Color, clBlue) << "exactly ten million is not above it";
            EXPECT_EQ(rtf[9999999].Color, clBlue);
            for (const auto& [population, drawn] : rtf) {
                EXPECT_EQ(drawn.FontName, "Tahoma") << population;
                EXPECT_TRUE(drawn.Bold) << population;
            }
            EXPECT_THAT(rtfText, HasSubstr("Tahoma"));
            EXPECT_EQ(html[214326223].Background, clRed);
            EXPECT_EQ(html[214326223].Color, clYellow);
            EXPECT_TRUE(html[214326223].Bold);
            EXPECT_TRUE(html[11256372].Bold);
            EXPECT_NE(html[10000000].Background, clRed) << "exactly ten million is not highlighted";
            EXPECT_FALSE(html[10000000].Bold);
            // #FFFF00 is how the yellow text reaches the HTML file.
            EXPECT_THAT(htmlText, HasSubstr("color: #FFFF00"));
        } else {
            // Without custom drawing, no Population cell is in Tahoma or on red, and neither file
            // names Tahoma or the yellow colour.
            for (const auto& [population, drawn] : rtf) EXPECT_NE(drawn.FontName, "Tahoma") << population;
            for (const auto& [population, drawn] : html) EXPECT_NE(drawn.Background, clRed) << population;
            EXPECT_THAT(rtfText, Not(HasSubstr("Tahoma")));
            EXPECT_THAT(htmlText, Not(HasSubstr("#FFFF00")));
        }
    }
}

// The preview page is the export window's: a click picks a colour that the
// export writes, and a saved template comes back as "Custom" after another
// template was chosen.
TEST_F(FormatShowcase, HTMLPreviewColoursAndTemplateFilesReachTheExport) {
    Window w(Database);
    w.show();
    ChooseType(w, "HTML");
    auto* html = dynamic_cast<TTbHTMLExport*>(w.CurrentExport());
    ASSERT_NE(html, nullptr);
    auto* templates = Child<QComboBox>(&w, "cbxTemplate");
    // The HTML page starts on the Classic template, whose table background colour the OddRow5
    // preview widget shows.
    EXPECT_EQ(templates->currentText(), "Classic");
    const QColor classicEven = qt::ToQColor(html->TableOptions()->TableBgColor());
    EXPECT_EQ(Child<QWidget>(&w, "OddRow5")->palette().color(QPalette::Window), classicEven);

    // The click on OddRow1 opens a colour dialog, which is answered with #123456. The template
    // then turns to Custom and OddRow5 takes the same colour, so the pick reaches OddRow5 as well.
    HandleNextModal([](QWidget* Modal) {
        auto* dialog = qobject_cast<QColorDialog*>(Modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(Child<QWidget>(&w, "OddRow1"), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(templates->currentText(), "Custom");
    EXPECT_EQ(Child<QWidget>(&w, "OddRow5")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    Export(w, "country.html");
    // The picked colour is written into the exported style sheet's .TrRows rule.
    EXPECT_THAT(ReadFile(Dir + "/country.html"), HasSubstr(".TrRows { background-color: #123456;"));

    const std::string saved = Dir + "/mine.htf";
    // Answers the next file dialog, which must carry DialogName, by typing Name into Qt's name
    // edit and accepting. Here sdTemplate is the save dialog and odTemplate the load one.
    const auto chooseFile = [](const std::string& Name, const char* DialogName) {
        HandleNextModal([Name, DialogName](QWidget* Modal) {
            auto* dialog = qobject_cast<QFileDialog*>(Modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName().toStdString(), DialogName);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(Name));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    chooseFile(saved, "sdTemplate");
    Child<QPushButton>(&w, "btSaveTemplate")->click();
    // The saved template stores the row colours under keys such as Even_row-bgcolor.
    EXPECT_THAT(ReadFile(saved), HasSubstr("Even_row-bgcolor="));

    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted by hand so that the window applies Classic and resets the preview.
    templates->setCurrentIndex(htClassic);
    emit templates->activated(htClassic);
    EXPECT_EQ(Child<QWidget>(&w, "OddRow5")->palette().color(QPalette::Window), classicEven);
    chooseFile(saved, "odTemplate");
    // Loading the file brings back #123456 and shows it as Custom rather than as one of the named
    // templates.
    Child<QPushButton>(&w, "btLoadTemplate")->click();
    EXPECT_EQ(templates->currentText(), "Custom");
    EXPECT_EQ(Child<QWidget>(&w, "OddRow5")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
}

TEST_F(FormatShowcase, SQLPageMemosBecomeTheScriptsHeaderAndFooter) {
    Window w(Database);
    ChooseType(w, "SQL");
    // The header holds two lines joined by \n, one of them with non-ASCII text; the script writes
    // them with \r\n line ends.
    Child<QPlainTextEdit>(&w, "mmSQLHeader")->setPlainText("-- first line\n-- Grüße");
    Child<QPlainTextEdit>(&w, "mmSQLFooter")->setPlainText("-- the end");
    Export(w, "country.sql");
    const std::string script = ReadFile(Dir + "/country.sql");
    // rfind at position 0 checks that the script starts with the header. The footer must come
    // after Tenland's row, and Tenland's NULL capital appears as NULL.
    EXPECT_EQ(script.rfind("-- first line\r\n-- Grüße\r\n", 0), 0u) << script;
    EXPECT_THAT(script, HasSubstr("-- the end\r\n"));
    EXPECT_GT(script.find("-- the end"), script.find("Tenland"));
    EXPECT_THAT(script, HasSubstr("NULL"));
    EXPECT_THAT(script, HasSubstr("INSERT INTO country\r\n")) << "a script without a table name cannot run";
}

TEST_F(FormatShowcase, ExportsOnlyTheChosenFieldsWithAUserFormat) {
    Window w(Database);
    ChooseType(w, "CSV File");
    auto* available = Child<QListWidget>(&w, "SrcList");
    // Each field is included on its own, with the selection cleared first so that only that item
    // moves; five fields minus three leaves two available.
    for (const char* name : {"Population", "Name", "Area"}) {
        available->clearSelection();
        available->findItems(name, Qt::MatchExactly).first()->setSelected(true);
        Child<QToolButton>(&w, "btInclude")->click();
    }
    EXPECT_EQ(available->count(), 2);
    auto* exported = Child<QListWidget>(&w, "DstList");
    exported->clearSelection();
    // Area goes back and sorts ahead of Capital and Continent.
    exported->findItems("Area", Qt::MatchExactly).first()->setSelected(true);
    Child<QToolButton>(&w, "btExclude")->click();
    EXPECT_EQ(available->item(0)->text(), "Area") << "the available list keeps itself sorted";
    // Gives Population the user format 0.0, so 214326223 is written as 214326223.0.
    auto* fieldNames = Child<QComboBox>(&w, "cbxFieldNames");
    fieldNames->setCurrentIndex(fieldNames->findText("Population"));
    Child<QComboBox>(&w, "cbxUserFormats")->setEditText("0.0");
    Child<QPushButton>(&w, "btAddUserFormat")->click();
    Export(w, "country.csv");
    const std::string text = ReadFile(Dir + "/country.csv");
    // The exported fields keep the table's order.
    EXPECT_EQ(text.rfind("Name;Population\r\n", 0), 0u) << text;
    EXPECT_THAT(text, HasSubstr("Brazil;214326223.0\r\n"));
    EXPECT_THAT(text, HasSubstr("Tenland;10000000.0\r\n"));
}

TEST_F(FormatShowcase, WorkbookAndJSONExportsTheTable) {
    Window w(Database);
    ChooseType(w, "XLSX");
    // The XLSX page starts with the same footer text as the Excel page.
    EXPECT_EQ(Child<QLineEdit>(&w, "edXLSXPageFooter")->text(), "Page &P of &N");
    Child<QLineEdit>(&w, "edXLSXPageHeader")->setText("&CLänder");
    Export(w, "country.xlsx");
    EXPECT_EQ(w.CurrentExport()->ClassName(), "TTbXLSXExport");
    // An .xlsx file is a zip archive, whose first two bytes are PK.
    EXPECT_EQ(ReadFile(Dir + "/country.xlsx").substr(0, 2), "PK");
    ChooseType(w, "JSON");
    Export(w, "country.json");
    ChooseType(w, "JSON Lines");
    Export(w, "country.jsonl");
    const std::string array = ReadFile(Dir + "/country.json"), lines = ReadFile(Dir + "/country.jsonl");
    // The array form starts with "[", a newline and the first object, while the Lines form starts
    // straight with an object.
    EXPECT_EQ(array.substr(0, 10), "[\n{\"Name\":");
    EXPECT_EQ(lines.substr(0, 8), "{\"Name\":");
    // Four records: four lines of JSON Lines, each one object.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4);
}

TEST_F(FormatShowcase, ALongExportCanBeCancelled) {
    // 200000 generated rows make the export long enough to be interrupted; Population runs from 1
    // to 200000.
    const std::string big = Dir + "/big.db";
    WriteDatabase(big,
                  "CREATE TABLE country AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 200000) SELECT 'Land ' || i AS Name, 'Town' AS Capital, i * 1.5 AS Area, i AS Population "
                  "FROM n;");
    Window w(big);
    ChooseType(w, "CSV File");
    Child<QLineEdit>(&w, "edFileName")->setText(QString::fromStdString(Dir + "/big.csv"));
    std::string runningTitle;
    // Start's click runs the whole export, so this zero-delay timer fires from event processing
    // during the run. It reads the title while the export runs and presses Cancel, which asks
    // through AbortBox.
    QTimer::singleShot(0, [&] {
        runningTitle = w.windowTitle().toStdString();
        Child<QPushButton>(&w, "btCancel")->click();
    });
    // Both answers are queued before Start, in the order the boxes come: Yes to abort, then OK to
    // the count of what got out.
    auto abort = AnswerNextMessageBox("AbortBox", QMessageBox::Yes);
    auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
    Child<QPushButton>(&w, "btStart")->click();
    EXPECT_EQ(runningTitle, "Exporting Data...");
    EXPECT_TRUE(abort->Seen);
    EXPECT_EQ(abort->Text, "Abort export?");
    EXPECT_TRUE(done->Seen);
    // The count box's text starts with the number, e.g. "1234 records are exported!", so stoi
    // reads it. Anything strictly between 0 and 200000 means a partial run.
    const int exported = std::stoi(done->Text);
    EXPECT_GT(exported, 0);
    EXPECT_LT(exported, 200000);
    // After a cancel the window is idle again, with its usual title and the Cancel button reading
    // Close.
    EXPECT_EQ(w.WorkState(), ExportF::wsNone);
    EXPECT_EQ(w.windowTitle(), "Tabulon Demo Application");
    EXPECT_EQ(Child<QPushButton>(&w, "btCancel")->text(), "Close");
}

TEST_F(FormatShowcase, AnUnreadableDatabaseGivesMessagesNotACrash) {
    // Registered before the window exists, because opening the missing database is what raises
    // DatabaseErrorBox.
    auto opened = AnswerNextMessageBox("DatabaseErrorBox", QMessageBox::Ok);
    Window w(Dir + "/missing.db");
    w.show();
    // The box is waited for, up to about 5 seconds, rather than checked at once.
    WaitFor(*opened);
    // With no readable dataset the field list stays empty. Start then fails with ExceptionBox
    // instead of exporting, leaving the state at wsNone.
    EXPECT_EQ(Child<QListWidget>(&w, "SrcList")->count(), 0);
    Child<QLineEdit>(&w, "edFileName")->setText(QString::fromStdString(Dir + "/out.xls"));
    auto failed = AnswerNextMessageBox("ExceptionBox", QMessageBox::Ok);
    Child<QPushButton>(&w, "btStart")->click();
    EXPECT_TRUE(failed->Seen);
    EXPECT_EQ(failed->Text, "Dataset not active!");
    EXPECT_EQ(w.WorkState(), ExportF::wsNone);
}

}  // namespace
}  // namespace tabulon::test
