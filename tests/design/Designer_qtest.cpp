// tbdesigner's main paths: place components from the palette, inspect and
// edit them in the object inspector, use the component editors' verbs, save,
// open and run forms.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "design/TbFieldsEditDlg.h"
#include "exporters/documents/TbHTMLExport.h"
#include "platform/FormFile.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/design/DesignerDriver.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Object names of the buttons on one palette page, in the order findChildren returns them.
std::vector<std::string> PaletteButtons(TfrmDesigner& Window, const char* Page) {
    std::vector<std::string> names;
    for (QToolButton* b : Child<QWidget>(&Window, Page)->findChildren<QToolButton*>())
        names.push_back(b->objectName().toStdString());
    return names;
}

// Records the message of the next error box of that name.
std::shared_ptr<std::string> ExpectError(const char* Name) {
    // The message is read through the returned pointer after the call that opened the box has
    // returned, and it stays empty if the box never appears.
    auto text = std::make_shared<std::string>();
    OnModal(Name, [text](QWidget* Modal) {
        *text = static_cast<QMessageBox*>(Modal)->text().toStdString();
        static_cast<QMessageBox*>(Modal)->accept();
    });
    return text;
}

// Fixture that gives each test one designer window, shown and waited on until it is exposed, so
// that clicks and popups reach it.
class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    void TearDown() override {
        // The form is marked unmodified before the window closes, so closing raises no question
        // about unsaved changes.
        Window.Designer()->SetIsModified(false);
        Window.close();
    }
    TfrmDesigner Window;
};

// Two pages in a fixed order. The buttons are named by class name, while a button's text is
// shorter, for example HTMLExport for TTbHTMLExport.
TEST_F(Designer, PaletteHoldsTheTwelveComponentsAndTheDatasets) {
    auto* palette = Child<QTabWidget>(&Window, "Palette");
    ASSERT_EQ(palette->count(), 2);
    EXPECT_EQ(palette->tabText(0), "Tabulon");
    EXPECT_EQ(palette->tabText(1), "Data Access");
    EXPECT_THAT(PaletteButtons(Window, "Tabulon"),
                ElementsAre("TTbExportDialog", "TTbExcelExport", "TTbRTFExport", "TTbHTMLExport", "TTbXMLExport",
                            "TTbDBFExport", "TTbASCIIExport", "TTbSQLExport", "TTbLaTeXExport", "TTbClipboardExport",
                            "TTbXLSXExport", "TTbJSONExport"));
    EXPECT_THAT(PaletteButtons(Window, "Data Access"),
                ElementsAre("TSQLiteDataset", "TPostgreSQLDataset", "TODBCDataset"));
    EXPECT_EQ(Child<QToolButton>(&Window, "TTbHTMLExport")->text(), "HTMLExport");
}

// Every component has a picture of its own on the palette.
TEST_F(Designer, PaletteShowsAnIconPerComponent) {
    std::vector<QImage> pictures;
    for (const char* page : {"Tabulon", "Data Access"})
        for (QToolButton* b : Child<QWidget>(&Window, page)->findChildren<QToolButton*>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            ASSERT_FALSE(b->icon().isNull());
            const QImage picture = b->icon().pixmap(32, 32).toImage();
            EXPECT_THAT(pictures, ::testing::Not(::testing::Contains(picture)));
            pictures.push_back(picture);
        }
    EXPECT_EQ(pictures.size(), 15u);  // twelve components and three datasets
}

// A value list opens wide enough for its longest value, however narrow the
// inspector's column is.
TEST_F(Designer, ValueListsOpenWideEnoughForLongFormats) {
    // Placing an Excel exporter selects it, so the inspector shows that exporter's rows.
    ClickPalette(Window, "TTbExcelExport");
    auto* dateTime = Row(Window, "Formats.DateTimeFormat")->findChild<QComboBox*>();
    ASSERT_NE(dateTime, nullptr);
    // Narrowing the box to 60 pixels makes it narrower than its widest entry, which the test then
    // confirms before checking the width of the opened view.
    dateTime->resize(60, dateTime->height());
    dateTime->showPopup();
    int widest = 0;
    for (int i = 0; i < dateTime->count(); ++i)
        widest = std::max(widest, dateTime->fontMetrics().horizontalAdvance(dateTime->itemText(i)));
    EXPECT_GT(widest, 60);
    EXPECT_GE(dateTime->view()->width(), widest);
    dateTime->hidePopup();
}

// Repeated placements number the name upward, HTMLExport1 and then HTMLExport2. Each new component
// is owned by the root and marks the form modified, which shows as an asterisk in the window
// title.
TEST_F(Designer, PlacedComponentsGetNumberedNamesAndTheInspectorShowsThem) {
    TComponent* first = ClickPalette(Window, "TTbHTMLExport");
    TComponent* second = ClickPalette(Window, "TTbHTMLExport");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "HTMLExport1");
    EXPECT_EQ(second->Name(), "HTMLExport2");
    EXPECT_EQ(first->Owner(), Window.Root());
    EXPECT_NE(SurfaceItem(Window, "HTMLExport1"), nullptr);
    EXPECT_TRUE(Window.Designer()->IsModified());
    EXPECT_TRUE(Window.windowTitle().contains('*'));

    // The second click selected the second component, so that component is the one inspected.
    EXPECT_EQ(Window.Inspector()->Inspected(), second);
    // A file name: typed, with a browse button.
    EXPECT_NE(Row(Window, "FileName")->findChild<QToolButton*>("Browse"), nullptr);
    EXPECT_FALSE(Row(Window, "FileName")->findChild<QLineEdit*>()->isReadOnly());
    // About: a browse button and no typing.
    EXPECT_TRUE(Row(Window, "About")->findChild<QLineEdit*>()->isReadOnly());
    EXPECT_NE(Row(Window, "About")->findChild<QToolButton*>("Browse"), nullptr);
    // HTMLTemplate: the enumeration's values and the template editor.
    auto* templates = Row(Window, "HTMLTemplate")->findChild<QComboBox*>();
    ASSERT_NE(templates, nullptr);
    EXPECT_FALSE(templates->isEditable());
    EXPECT_EQ(templates->currentText(), "htClassic");
    EXPECT_EQ(Row(Window, "HTMLTemplate")->findChild<QToolButton*>("Browse"), nullptr);
    auto* inspector = static_cast<QTreeWidget*>(Window.Inspector());
    const QList<QTreeWidgetItem*> rows = inspector->findItems("HTMLTemplate", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // The handler is armed before the double-click because the dialog opens modally during the
    // emit, and the emit returns only once the dialog has closed.
    auto templateEditor =
        OnModal("fmTbHTMLTemplateEditDlg", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->reject(); });
    emit inspector->itemDoubleClicked(rows.first(), 0);
    EXPECT_TRUE(*templateEditor) << "a double-click on the row opens the template editor";
    // Formats unfold; their date-time format is a list that still takes typing.
    auto* dateTime = Row(Window, "Formats.DateTimeFormat")->findChild<QComboBox*>();
    ASSERT_NE(dateTime, nullptr);
    EXPECT_TRUE(dateTime->isEditable());
    // The list's fifth entry is taken from the global short date format when the list opens; the
    // setting is saved and restored around the check so that other tests see it unchanged.
    const std::string saved = FormatSettings().ShortDateFormat;
    FormatSettings().ShortDateFormat = "yyyy-MM-dd";
    dateTime->showPopup();
    dateTime->hidePopup();
    EXPECT_EQ(dateTime->itemText(4).toStdString(), "yyyy-MM-dd") << "the list is filled when it opens";
    FormatSettings().ShortDateFormat = saved;
    EXPECT_NE(Row(Window, "HTMLOptions.TextFont.Name"), nullptr);
}

// Typed text goes through the property editors, and nested rows are reached by dotted paths.
TEST_F(Designer, InspectorWritesValuesAndRefusesWrongOnes) {
    auto* html = dynamic_cast<TTbHTMLExport*>(ClickPalette(Window, "TTbHTMLExport"));
    ASSERT_NE(html, nullptr);
    TypeIntoRow(Window, "FileName", "out.html");
    EXPECT_EQ(html->FileName(), "out.html");
    TypeIntoRow(Window, "HTMLOptions.TextFont.Name", "Verdana");
    EXPECT_EQ(html->HTMLOptions()->TextFont()->Name(), "Verdana");
    TypeIntoRow(Window, "TableOptions.OddRowBgColor", "#336699");
    // "#336699" is stored as 0x996633, with red in the low byte.
    EXPECT_EQ(html->TableOptions()->OddRowBgColor(), 0x996633);
    PickInRow(Window, "HTMLTemplate", "htOlive");
    EXPECT_EQ(html->HTMLTemplate(), htOlive);
    // The expected text is rebuilt from the stored color, low byte first as in the #RRGGBB form,
    // so the row must show whatever the HTMLTemplate pick left in that property.
    EXPECT_EQ(Row(Window, "TableOptions.OddRowBgColor")->findChild<QLineEdit*>()->text().toStdString(), [&] {
        char text[8];
        const TColor c = html->TableOptions()->OddRowBgColor();
        std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        return std::string(text);
    }()) << "rows show values that another row changed";

    // The error handler is armed before typing because the error box opens modally during the
    // edit.
    auto error = ExpectError("InspectorError");
    TypeIntoRow(Window, "MaxRecords", "many");
    EXPECT_THAT(*error, HasSubstr("MaxRecords"));
    EXPECT_EQ(html->MaxRecords(), 0);
    // After the refusal, the row shows the stored value again and not the refused text.
    EXPECT_EQ(Row(Window, "MaxRecords")->findChild<QLineEdit*>()->text(), "0") << "the row shows the value again";

    // Renaming the component also renames its item on the form surface.
    TypeIntoRow(Window, "Name", "Page");
    EXPECT_EQ(html->Name(), "Page");
    EXPECT_NE(SurfaceItem(Window, "Page"), nullptr);
    ClickPalette(Window, "TTbSQLExport");
    // A second component cannot take a name that differs from an existing one only in case.
    auto taken = ExpectError("InspectorError");
    TypeIntoRow(Window, "Name", "page");
    EXPECT_THAT(*taken, HasSubstr("already exists"));
}

// Only the form's datasets are offered; neither SQL exporter appears in the list.
TEST_F(Designer, DatasetRowOffersTheDatasetsOfTheForm) {
    ClickPalette(Window, "TSQLiteDataset");
    ClickPalette(Window, "TTbSQLExport");
    auto* sql = dynamic_cast<TTbExport*>(ClickPalette(Window, "TTbSQLExport"));
    auto* box = Row(Window, "Dataset")->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // Opening the popup fills the list, so it is shown and hidden before its items are read.
    box->showPopup();
    box->hidePopup();
    EXPECT_THAT(ItemTexts(box), ElementsAre("SQLiteDataset1"));
    PickInRow(Window, "Dataset", "SQLiteDataset1");
    EXPECT_EQ(sql->Dataset()->Name(), "SQLiteDataset1");
}

// The menu runs its own loop, so a timer reads it from inside: it records the texts, closes the
// menu and triggers Verb1, the About item, whose dialog the OnModal handler accepts.
TEST_F(Designer, ContextMenuShowsTheVerbsAndRunsThem) {
    ClickPalette(Window, "TTbHTMLExport");
    auto* surface = Child<QListWidget>(&Window, "FormSurface");
    QStringList texts;
    auto about = OnModal("AboutF", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->accept(); });
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        QAction* verb = menu->findChild<QAction*>("Verb1");
        menu->close();
        ASSERT_NE(verb, nullptr);
        verb->trigger();
    });
    emit surface->customContextMenuRequested(surface->visualItemRect(SurfaceItem(Window, "HTMLExport1")).center());
    // The verbs come first and Delete last; separators were skipped while the texts were recorded.
    EXPECT_EQ(texts, QStringList({"F&ields editor...", "&About Tabulon...", "Edit HTML template...", "&Delete"}));
    EXPECT_TRUE(*about);
}

// A double-click runs the editor's first verb, which for the HTML exporter opens the template
// editor. For an SQL exporter without a dataset, the fields editor only shows a message.
TEST_F(Designer, DoubleClickOpensTheComponentsEditor) {
    ClickPalette(Window, "TTbHTMLExport");
    auto ran = OnModal("fmTbHTMLTemplateEditDlg", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->reject(); });
    DoubleClickOnSurface(Window, "HTMLExport1");
    EXPECT_TRUE(*ran);

    ClickPalette(Window, "TTbSQLExport");
    auto message = OnModal("ShowMessage", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->accept(); });
    // ExecuteVerb acts on the selection, which is the SQL exporter just placed.
    Window.ExecuteVerb(0);
    EXPECT_TRUE(*message) << "the fields editor of an exporter without dataset says so";
}

// Round trip: the saved file must equal WriteFormText of the live form, a hand-written file
// resolves a reference to a component listed after it, and reopening the saved file writes the
// same text again.
TEST_F(Designer, SavedFormsOpenAgainAndHandWrittenOnesReadTheSameWay) {
    const std::string dir = ScratchDir("designer_files");
    auto* data = dynamic_cast<TSQLiteDataset*>(ClickPalette(Window, "TSQLiteDataset"));
    TypeIntoRow(Window, "TableName", "country");
    auto* html = dynamic_cast<TTbHTMLExport*>(ClickPalette(Window, "TTbHTMLExport"));
    PickInRow(Window, "Dataset", "SQLiteDataset1");
    TypeIntoRow(Window, "FileName", "country.html");
    ASSERT_TRUE(data && html);
    EXPECT_EQ(html->Dataset(), data);

    const std::string saved = dir + "/saved.json";
    // Saving an untitled form asks for a file name, and the dialog's default suffix is json.
    auto chosen = OnModal("sdForm", [&](QWidget* Modal) {
        auto* files = static_cast<QFileDialog*>(Modal);
        EXPECT_EQ(files->defaultSuffix(), "json");
        ChooseFile(files, saved);
    });
    Window.findChild<QAction*>("actSave")->trigger();
    EXPECT_TRUE(*chosen) << "saving an untitled form asks for a name";
    EXPECT_FALSE(Window.Designer()->IsModified());
    EXPECT_EQ(Window.FileName(), saved);
    const std::string text = ReadFile(saved);
    // The saved text is kept so that it can be compared again after the saved file is reopened.
    EXPECT_EQ(text, WriteFormText(*Window.Root()));

    const std::string hand = dir + "/hand.json";
    // The exporter names SQLiteDataset1 before that component appears in the file, so references
    // must be resolved only after all components have been read.
    std::ofstream(hand) << R"({"class": "TDataModule", "name": "Form1", "components": [
  {"class": "TTbHTMLExport", "name": "HTMLExport1",
   "properties": {"Dataset": "SQLiteDataset1", "FileName": "country.html"}},
  {"class": "TSQLiteDataset", "name": "SQLiteDataset1", "properties": {"TableName": "country"}}
]})";
    ASSERT_TRUE(Window.OpenFile(hand));
    EXPECT_EQ(Window.Root()->ComponentCount(), 2);
    auto* read = dynamic_cast<TTbHTMLExport*>(Window.Root()->FindComponent("HTMLExport1"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Dataset(), Window.Root()->FindComponent("SQLiteDataset1"));
    // The hand-written form reads to the same property values as the saved text does.
    EXPECT_EQ(PersistentPropertiesToJson(*read),
              PersistentPropertiesToJson(*ReadFormText(text)->FindComponent("HTMLExport1")));
    EXPECT_NE(SurfaceItem(Window, "HTMLExport1"), nullptr);

    ASSERT_TRUE(Window.OpenFile(saved));
    EXPECT_EQ(WriteFormText(*Window.Root()), text);
}

// One broken form file: Place is the line:column expected right after the file path in the
// message, and Message is a part of the text; an empty Message matches any text.
struct TBadForm {
    const char* Name;
    const char* Text;
    const char* Place;
    const char* Message;
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const TBadForm& Case, std::ostream* Out) { *Out << Case.Name; }

class BadForms : public Designer, public ::testing::WithParamInterface<TBadForm> {};

// A failed open shows an OpenError box that starts with file:line:column, and it keeps the current
// root, its component, its item on the surface and its modified flag.
TEST_P(BadForms, AreReportedWithFileLineAndColumnAndLeaveTheFormAsItWas) {
    ClickPalette(Window, "TTbSQLExport");
    TComponent* root = Window.Root();
    const std::string file = ScratchDir(std::string("bad_") + GetParam().Name) + "/form.json";
    std::ofstream(file) << GetParam().Text;
    auto error = ExpectError("OpenError");
    EXPECT_FALSE(Window.OpenFile(file));
    EXPECT_THAT(*error, HasSubstr(file + ":" + GetParam().Place + ": "));
    EXPECT_THAT(*error, HasSubstr(GetParam().Message));
    EXPECT_EQ(Window.Root(), root);
    EXPECT_NE(root->FindComponent("SQLExport1"), nullptr);
    EXPECT_TRUE(Window.Designer()->IsModified());
    EXPECT_NE(SurfaceItem(Window, "SQLExport1"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadForms,
    ::testing::Values(
        TBadForm{"malformed", "{\"class\": \"TDataModule\",\n  \"name\": }", "2:11", ""},
        TBadForm{"unknown_class",
                 "{\"class\": \"TDataModule\", \"name\": \"F\", \"components\": [\n  {\"class\": \"TNoSuch\"}]}", "2:4",
                 "unknown class \"TNoSuch\""},
        TBadForm{"missing_reference",
                 "{\"class\": \"TDataModule\", \"name\": \"F\", \"components\": [\n"
                 "  {\"class\": \"TTbSQLExport\", \"name\": \"S\", \"properties\": {\"Dataset\": \"Gone\"}}]}",
                 "2:57", "no component named \"Gone\""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An empty form fails to run with a message that names no exporter. A filled form writes the CSV,
// and a write into a missing directory is reported with the exporter's name as prefix.
TEST_F(Designer, RunExportsWithTheFormsDatabaseDatasets) {
    const std::string dir = ScratchDir("designer_run");
    WriteSampleDatabase(dir + "/sample.db");
    auto error = ExpectError("RunError");
    EXPECT_FALSE(Window.RunForm());
    EXPECT_THAT(*error, HasSubstr("no exporter"));

    ClickPalette(Window, "TSQLiteDataset");
    // Rows belong to the selected component, which here is the dataset just placed.
    TypeIntoRow(Window, "DatabaseName", dir + "/sample.db");
    TypeIntoRow(Window, "TableName", "country");
    ClickPalette(Window, "TTbASCIIExport");
    PickInRow(Window, "ExportType", "etCSV");
    PickInRow(Window, "Dataset", "SQLiteDataset1");
    TypeIntoRow(Window, "FileName", dir + "/country.csv");
    EXPECT_TRUE(Window.RunForm());
    EXPECT_THAT(ReadFile(dir + "/country.csv"), HasSubstr("Brasília"));
    auto* dataset = dynamic_cast<TDataSet*>(Window.Root()->FindComponent("SQLiteDataset1"));
    // The run opened the dataset itself, so it is expected to close it again afterwards.
    EXPECT_FALSE(dataset->Active()) << "a dataset that the run opened is closed again";

    // The exporter is still selected, so this FileName row belongs to the exporter.
    TypeIntoRow(Window, "FileName", dir + "/no/such/dir/country.csv");
    auto failed = ExpectError("RunError");
    EXPECT_FALSE(Window.RunForm());
    EXPECT_THAT(*failed, HasSubstr("ASCIIExport1: "));
}

// Deleting a dataset clears the exporter's reference to it. New on a modified form asks
// SaveChanges: Cancel keeps the one remaining component, while Discard leaves an empty, unmodified
// form named Form1.
TEST_F(Designer, NewAsksBeforeDroppingChangesAndDeleteRemovesAComponent) {
    ClickPalette(Window, "TSQLiteDataset");
    auto* sql = dynamic_cast<TTbExport*>(ClickPalette(Window, "TTbSQLExport"));
    PickInRow(Window, "Dataset", "SQLiteDataset1");
    // Select changes the selection without the palette, so actDelete acts on the dataset.
    Window.Select(Window.Root()->FindComponent("SQLiteDataset1"));
    Window.findChild<QAction*>("actDelete")->trigger();
    EXPECT_EQ(Window.Root()->FindComponent("SQLiteDataset1"), nullptr);
    EXPECT_EQ(sql->Dataset(), nullptr) << "the exporter lets go of a deleted dataset";

    auto cancel = OnModal(
        "SaveChanges", [](QWidget* Modal) { static_cast<QMessageBox*>(Modal)->button(QMessageBox::Cancel)->click(); });
    Window.findChild<QAction*>("actNew")->trigger();
    EXPECT_TRUE(*cancel);
    EXPECT_EQ(Window.Root()->ComponentCount(), 1) << "cancel keeps the form";
    // This handler's flag is not kept; the component count after New shows that the answer took
    // effect.
    OnModal("SaveChanges",
            [](QWidget* Modal) { static_cast<QMessageBox*>(Modal)->button(QMessageBox::Discard)->click(); });
    Window.findChild<QAction*>("actNew")->trigger();
    EXPECT_EQ(Window.Root()->ComponentCount(), 0);
    EXPECT_EQ(Window.Root()->Name(), "Form1");
    EXPECT_FALSE(Window.Designer()->IsModified());
}

}  // namespace
}  // namespace tabulon::test
