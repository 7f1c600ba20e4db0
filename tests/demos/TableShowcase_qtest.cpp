// TableShowcase: the tables of the database in the combo box, the chosen one
// in the grid, and the export dialog proposing the table's name, writing the
// Area column in red and saving its options when it closes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "demos/TableShowcase/ExpDlgF.h"
#include "dialog/TbExportDlg.h"
#include "platform/IniFiles.h"
#include "platform/Services.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/demos/DemoTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ExpDlgF::TfmExpDlg;
using ::testing::ElementsAre;

// Collects the combo box's item texts in display order, so ElementsAre checks both the names and
// their order; an empty combo box gives an empty vector.
std::vector<std::string> Items(const QComboBox* Combo) {
    std::vector<std::string> result;
    for (int i = 0; i < Combo->count(); ++i) result.push_back(Combo->itemText(i).toStdString());
    return result;
}

// Same as the combo box overload, for a list widget: item texts top to bottom, or an empty vector
// when the list has no items.
std::vector<std::string> Items(const QListWidget* List) {
    std::vector<std::string> result;
    for (int i = 0; i < List->count(); ++i) result.push_back(List->item(i)->text().toStdString());
    return result;
}

// Clicks "Export data..." and runs Body on the export window it shows; the
// window is closed afterwards.
void ExportThroughDialog(TfmExpDlg& Window, const std::function<void(TfrmExport& Form)>& Body) {
    // Stays false unless the timer callback finds a modal TfrmExport, so a click that opens no
    // export window fails the check after the click returns.
    bool ran = false;
    // The timer is queued before the click because click() does not return while the modal window
    // is open. The zero-delay callback therefore runs from inside that window's own event loop,
    // once the window is active.
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TfrmExport*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the export window is not shown";
            return;
        }
        ran = true;
        Body(*form);
        // Body may already have closed the form, for example through Start. Only a form that is
        // still visible is rejected, which lets the blocked click on btExport return.
        if (form->isVisible()) form->done(QDialog::Rejected);
    });
    Child<QPushButton>(&Window, "btExport")->click();
    EXPECT_TRUE(ran);
}

// Clicks the first radio button in rgExpType whose text equals Caption exactly. If no caption
// matches, the test fails instead of going on with the old type.
void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) return item->click();
    ADD_FAILURE() << "no export type " << Caption;
}

void WaitFor(const TAnswer& Box) {
    // Polls at most 500 times with 10 ms waits, roughly five seconds, processing events each time
    // so that a message box raised after show() can appear and be answered.
    for (int i = 0; i < 500 && !Box.Seen; ++i) QTest::qWait(10);
    EXPECT_TRUE(Box.Seen);
}

class TableShowcase : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a scratch folder named after itself, so the database and the exported
        // files of one test never meet another's.
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Database = DemoDatabase(Dir);
        // The export dialog writes its options file into the working folder.
        Previous = std::filesystem::current_path();
        // The working folder changes before any window exists, so the TbExport.cfg read later is
        // found in Dir; TearDown puts the old folder back after removing the shell.
        std::filesystem::current_path(Dir);
        SetShell(&Shell);
    }
    void TearDown() override {
        SetShell(nullptr);
        std::filesystem::current_path(Previous);
    }
    std::string Dir, Database;
    std::filesystem::path Previous;
    TMemoryShell Shell;
};

TEST_F(TableShowcase, ListsTheTablesAndShowsTheFirstInTheGrid) {
    TfmExpDlg window(Database);
    EXPECT_EQ(window.windowTitle(), "Tabulon -- TTbExportDialog Demo");
    EXPECT_EQ(window.size(), QSize(552, 354));
    auto* tables = Child<QComboBox>(&window, "cbTables");
    EXPECT_THAT(Items(tables), ElementsAre("country", "orders")) << "sqlite_sequence is SQLite's own";
    EXPECT_EQ(tables->currentText(), "country");
    QAbstractItemModel* grid = Child<QTableView>(&window, "DBGrid")->model();
    while (grid->canFetchMore(QModelIndex())) grid->fetchMore(QModelIndex());
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), "Capital");
    EXPECT_EQ(grid->data(grid->index(0, 1)).toString(), QString::fromUtf8("Brasília"));
    EXPECT_FALSE(grid->data(grid->index(1, 1)).isValid()) << "a NULL is an empty cell";

    tables->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, the signal sent on a user's choice, so it is
    // emitted by hand to make the window switch tables.
    QMetaObject::invokeMethod(tables, "activated", Q_ARG(int, 1));
    EXPECT_EQ(window.Table1()->TableName(), "orders");
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), "OrderNo");
}

// The export window opens centred over the program's window, not the screen,
// and the grid's columns fill its width.
TEST_F(TableShowcase, TheExportWindowOpensCentredOverTheProgramsWindow) {
    TfmExpDlg window(Database);
    // Off the screen's centre by enough to tell the two apart.
    const QRect screen = window.screen()->availableGeometry();
    // The x position centres the window on the screen and then shifts it 40 pixels right; y sits
    // near the top. The window's centre is then off the screen's centre on both axes.
    window.move(screen.center().x() - window.width() / 2 + 40, screen.top() + 10);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* grid = Child<QTableView>(&window, "DBGrid");
    QHeaderView* header = grid->horizontalHeader();
    const int last = header->logicalIndex(header->count() - 1);
    // The right edge of the last visual column equals the viewport width, so the columns stretch
    // to fill the grid without a gap.
    EXPECT_EQ(header->sectionViewportPosition(last) + header->sectionSize(last), grid->viewport()->width());
    ExportThroughDialog(window, [&](TfrmExport& Form) {
        EXPECT_EQ(Form.parentWidget(), &window);
        // Across it is centred on the window, 40 pixels off the screen's
        // centre; down, the screen decides as much as the window.
        EXPECT_NEAR(Form.frameGeometry().center().x(), window.frameGeometry().center().x(), 4);
    });
}

TEST_F(TableShowcase, ExportsCountryToHTMLWithTheAreaInRedAndSavesEveryOptionGroup) {
    TfmExpDlg window(Database);
    ExportThroughDialog(window, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        auto* fileName = Child<QLineEdit>(&Form, "edFileName");
        EXPECT_EQ(fileName->text(), "country.html");
        auto box = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QCheckBox>(&Form, "cbShowFile")->setChecked(false);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_TRUE(box->Seen);
    });
    const std::string html = ReadFile(Dir + "/country.html");
    // The Area cells, and only they, carry the red font.
    std::vector<std::string> red;
    // Captures the text of each td whose inline style holds color #FF0000; the capture ends at the
    // cell's first tag.
    const std::regex redCell(R"(<td[^>]*style="[^"]*\bcolor: #FF0000;?[^"]*"[^>]*>([^<]*)<)");
    for (std::sregex_iterator it(html.begin(), html.end(), redCell), end; it != end; ++it) red.push_back((*it)[1]);
    // The values follow the Float format saved below, with thousands separators and three
    // decimals, so an area of 12.5 is written as "12.500".
    EXPECT_THAT(red, ElementsAre("8,515,767.000", "1,000.000", "109,884.000", "12.500")) << html;

    const std::string cfg = Dir + "/TbExport.cfg";
    ASSERT_TRUE(std::filesystem::exists(cfg));
    TIniFile ini(cfg);
    // The default -1 tells a missing key apart from any real export type.
    EXPECT_EQ(ini.ReadInteger("General", "ExportType", -1), aeHTML);
    EXPECT_EQ(ini.ReadString("General", "FileName", ""), "country.html");
    EXPECT_TRUE(ini.ValueExists("General", "OpenFileAfterExport"));
    EXPECT_EQ(ini.ReadString("Formats", "Float", ""), "#,###,##0.000");
    EXPECT_EQ(ini.ReadString("Formats", "Currency", ""), "00,00\xD1\x80.");
    EXPECT_EQ(ini.ReadString("Formats", "DateTime", ""), "dd.MM.yyyy");
    // Each of the five country columns gets its own entry in the Fields group.
    for (const char* field : {"Name", "Capital", "Continent", "Area", "Population"})
        EXPECT_TRUE(ini.ValueExists("Fields", field)) << field;
}

TEST_F(TableShowcase, InvisibleFieldsAreNotOffered) {
    TfmExpDlg window(Database);
    // The field is hidden before the export window opens. The remaining fields are offered in the
    // table's column order, with Continent left out.
    window.Table1()->FieldByName("Continent")->SetVisible(false);
    ExportThroughDialog(window, [&](TfrmExport& Form) {
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre("Name", "Capital", "Area", "Population"));
    });
}

TEST_F(TableShowcase, AnUnreadableDatabaseGivesAMessageAndAnEmptyGrid) {
    // The answer is registered before the window is built, because the error box may be raised
    // while the window loads or shows.
    auto box = AnswerNextMessageBox("DatabaseErrorBox", QMessageBox::Ok);
    TfmExpDlg window(Dir + "/missing.db");
    window.show();
    WaitFor(*box);
    EXPECT_THAT(box->Text, ::testing::HasSubstr("missing.db"));
    EXPECT_EQ(Child<QComboBox>(&window, "cbTables")->count(), 0);
    EXPECT_EQ(Child<QTableView>(&window, "DBGrid")->model()->columnCount(), 0);
}

TEST_F(TableShowcase, WithoutTablesTheExportProposesExportResult) {
    const std::string empty = Dir + "/empty.db";
    WriteDatabase(empty, "");
    auto box = AnswerNextMessageBox("DatabaseErrorBox", QMessageBox::Ok);
    TfmExpDlg window(empty);
    window.show();
    WaitFor(*box);
    EXPECT_EQ(Child<QComboBox>(&window, "cbTables")->count(), 0);
    // TableName still reads country although no table was listed. The export still proposes
    // ExportResult.xls rather than a name taken from the table.
    EXPECT_EQ(window.Table1()->TableName(), "country");
    ExportThroughDialog(window, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text(), "ExportResult.xls");
    });
}

}  // namespace
}  // namespace tabulon::test
