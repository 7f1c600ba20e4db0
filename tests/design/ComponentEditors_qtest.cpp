// The component editors: verbs, the fields editor with its dialog and the
// double-click on an HTML exporter.
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include "design/TbExpDsgn.h"
#include "design/TbExpReg.h"
#include "design/TbFieldsEditDlg.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/text/TbSQLExport.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Returns every item text of the list, top to bottom, so a whole list can be compared with
// ElementsAre.
std::vector<std::string> Texts(const QListWidget* List) {
    std::vector<std::string> texts;
    for (int i = 0; i < List->count(); ++i) texts.push_back(List->item(i)->text().toStdString());
    return texts;
}

// Returns only the selected items' texts, in list order, so a check covers both which items are
// selected and their order.
std::vector<std::string> Selected(const QListWidget* List) {
    std::vector<std::string> texts;
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected()) texts.push_back(List->item(i)->text().toStdString());
    return texts;
}

// A form with a closed dataset of the fields ID, Name, Price, Born and an SQL
// and an HTML exporter on it.
class ComponentEditors : public ::testing::Test {
protected:
    void SetUp() override {
        // The editor registry is emptied and filled again, so each test finds the same editors;
        // TearDown empties it again so nothing carries over to later tests.
        ClearRegistrations();
        Register();
        Form.SetName("Form1");
        DataOwner = SmallDataset();
        Data = DataOwner.get();
        // The dataset starts closed so tests can show that the fields editor opens it for the
        // dialog and closes it again.
        Data->Close();
        Data->SetName("Data");
    }
    void TearDown() override { ClearRegistrations(); }

    template <class T>
    T* Place(const char* Name) {
        // Each exporter is created with Form passed to its constructor and given the fixture's
        // dataset. Editor captions name it as Form1->Name.
        auto* c = new T(&Form);
        c->SetName(Name);
        c->SetDataset(Data);
        return c;
    }

    // Runs the fields editor verb with Handle on its dialog.
    std::shared_ptr<bool> EditFields(TTbExport* Export, std::function<void(TfmTbFieldsEditDlg&)> Handle) {
        // The handler is registered before the verb runs, because ExecuteVerb does not return
        // while the dialog is modal. The shared flag reports whether the dialog was actually
        // shown.
        auto ran = OnModal("fmTbFieldsEditDlg",
                           [Handle](QWidget* Modal) { Handle(*static_cast<TfmTbFieldsEditDlg*>(Modal)); });
        // Verb 0 is the fields editor, the first verb that every exporter lists.
        GetComponentEditor(Export, &Designer)->ExecuteVerb(0);
        return ran;
    }

    std::unique_ptr<TMemDataset> DataOwner;
    TDataModule Form;
    TMemDataset* Data = nullptr;
    TDesigner Designer{&Form};
};

TEST_F(ComponentEditors, VerbsOfEveryExporterAndOfTheHTMLExporter) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    auto* html = Place<TTbHTMLExport>("HTMLExport1");
    const auto verbs = [&](TComponent* C) {
        auto editor = GetComponentEditor(C, &Designer);
        std::vector<std::string> result;
        // Verb captions are collected in index order, so ExecuteVerb(i) runs the i-th caption
        // checked below.
        for (int i = 0; i < editor->GetVerbCount(); ++i) result.push_back(editor->GetVerb(i));
        return result;
    };
    EXPECT_THAT(verbs(sql), ElementsAre("F&ields editor...", "&About Tabulon..."));
    EXPECT_THAT(verbs(html), ElementsAre("F&ields editor...", "&About Tabulon...", "Edit HTML template..."));
    // Only the HTML exporter gets the specialised editor, which adds the third verb.
    EXPECT_NE(dynamic_cast<TTbHTMLExportEditor*>(GetComponentEditor(html, &Designer).get()), nullptr);

    auto about = OnModal("AboutF", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->accept(); });
    GetComponentEditor(sql, &Designer)->ExecuteVerb(1);
    EXPECT_TRUE(*about);
}

TEST_F(ComponentEditors, FieldsEditorWithoutDatasetOnlySaysSo) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    // Place always assigns the dataset, so it is removed again here to reach the message branch.
    sql->SetDataset(nullptr);
    std::string text;
    auto ran = OnModal("ShowMessage", [&](QWidget* Modal) {
        text = static_cast<QMessageBox*>(Modal)->text().toStdString();
        static_cast<QMessageBox*>(Modal)->accept();
    });
    GetComponentEditor(sql, &Designer)->ExecuteVerb(0);
    EXPECT_TRUE(*ran);
    EXPECT_EQ(text, "Sorry, Dataset property not assigned :-(");
    // Showing the message alone leaves the designer unmodified.
    EXPECT_FALSE(Designer.IsModified());
}

TEST_F(ComponentEditors, FieldsEditorOffersTheOtherFieldsSortedAndKeepsUnknownNames) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    // "price" differs from the field Price only in case, yet Price is not offered below, so names
    // match without regard to case. The unknown "Gone" is kept as it stands.
    sql->ExportedFields()->SetText("price\r\nGone\r\n");
    std::string caption;
    bool openWhileShown = false;
    auto ran = EditFields(sql, [&](TfmTbFieldsEditDlg& Dialog) {
        caption = Dialog.windowTitle().toStdString();
        // Read inside the handler: the editor opened the closed dataset before showing the dialog.
        openWhileShown = Data->Active();
        EXPECT_THAT(Texts(Dialog.SrcList), ElementsAre("Born", "ID", "Name"));
        EXPECT_THAT(Texts(Dialog.DstList), ElementsAre("price", "Gone"));
        EXPECT_THAT(Selected(Dialog.SrcList), ElementsAre("Born"));
        EXPECT_TRUE(Dialog.ExcludeBtn->isEnabled());
        Dialog.CancelBtn->click();
    });
    EXPECT_TRUE(*ran);
    EXPECT_EQ(caption, "Form1->SQLExport1 -- Fields Editor");
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(Data->Active()) << "the dataset is closed again after a cancelled dialog";
    EXPECT_EQ(sql->ExportedFields()->Text(), "price\r\nGone\r\n");
    EXPECT_FALSE(Designer.IsModified());
}

TEST_F(ComponentEditors, MovingSeveralSelectedFieldsAppendsThemInReverseOrder) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    auto ran = EditFields(sql, [&](TfmTbFieldsEditDlg& Dialog) {
        EXPECT_THAT(Texts(Dialog.SrcList), ElementsAre("Born", "ID", "Name", "Price"));
        EXPECT_THAT(Selected(Dialog.SrcList), ElementsAre("Born")) << "the first available field is selected";
        EXPECT_FALSE(Dialog.ExcludeBtn->isEnabled());
        EXPECT_FALSE(Dialog.ExAllBtn->isEnabled());
        // Born, ID and Name are selected together. Include appends them last first, giving Name,
        // ID, Born, and the selection moves to the remaining Price.
        for (int i : {0, 1, 2}) Dialog.SrcList->item(i)->setSelected(true);
        Dialog.IncludeBtn->click();
        EXPECT_THAT(Texts(Dialog.DstList), ElementsAre("Name", "ID", "Born"));
        EXPECT_THAT(Selected(Dialog.SrcList), ElementsAre("Price"));
        EXPECT_TRUE(Dialog.ExAllBtn->isEnabled());
        Dialog.DstList->clearSelection();
        // Item 1 is ID. Excluding it returns it to the sorted source list, between nothing and
        // Price, and moves the exported list's selection to Born.
        Dialog.DstList->item(1)->setSelected(true);
        Dialog.ExcludeBtn->click();
        EXPECT_THAT(Texts(Dialog.SrcList), ElementsAre("ID", "Price")) << "the available list stays sorted";
        EXPECT_THAT(Selected(Dialog.DstList), ElementsAre("Born"));
        Dialog.OKBtn->click();
    });
    EXPECT_TRUE(*ran);
    // Each exported name ends with "\r\n", the last one included.
    EXPECT_EQ(sql->ExportedFields()->Text(), "Name\r\nBorn\r\n");
    EXPECT_TRUE(Designer.IsModified());
    EXPECT_FALSE(Data->Active());
}

TEST_F(ComponentEditors, IncludeAllThenOKAppendsTheAvailableFieldsAlphabetically) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    sql->ExportedFields()->SetText("Price\r\n");
    EditFields(sql, [&](TfmTbFieldsEditDlg& Dialog) {
        Dialog.IncAllBtn->click();
        EXPECT_EQ(Dialog.SrcList->count(), 0);
        EXPECT_FALSE(Dialog.IncludeBtn->isEnabled());
        EXPECT_FALSE(Dialog.IncAllBtn->isEnabled());
        Dialog.OKBtn->click();
    });
    // Price stays first, and the three available fields follow in the source list's alphabetical
    // order.
    EXPECT_EQ(sql->ExportedFields()->Text(), "Price\r\nBorn\r\nID\r\nName\r\n");

    EditFields(sql, [&](TfmTbFieldsEditDlg& Dialog) {
        // On the second run every field is already exported, so nothing can be selected in the
        // source list and the first exported name, Price, is selected instead.
        EXPECT_THAT(Selected(Dialog.DstList), ElementsAre("Price"))
            << "with nothing available the exported list gets the selection";
        Dialog.ExAllBtn->click();
        EXPECT_THAT(Texts(Dialog.SrcList), ElementsAre("Born", "ID", "Name", "Price"));
        Dialog.OKBtn->click();
    });
    // Exclude All followed by OK leaves the exported list empty.
    EXPECT_EQ(sql->ExportedFields()->Count(), 0);
}

TEST_F(ComponentEditors, DoubleClicksMoveAndDropsComeOnlyFromThePartnerList) {
    TfmTbFieldsEditDlg dialog;
    for (const char* name : {"b", "C", "a"}) dialog.AddSource(name);
    // The names are added as b, C, a and sorted without regard to case into a, b, C.
    EXPECT_THAT(Texts(dialog.SrcList), ElementsAre("a", "b", "C"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect second = dialog.SrcList->visualItemRect(dialog.SrcList->item(1));
    QTest::mouseClick(dialog.SrcList->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    // The first click selects b, the second item, and the double-click on it moves b to the
    // exported list.
    QTest::mouseDClick(dialog.SrcList->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_THAT(Texts(dialog.DstList), ElementsAre("b"));
    dialog.SrcList->item(0)->setSelected(true);
    dialog.SrcList->item(1)->setSelected(true);
    // After b has moved, the source holds a and C. Dropping both appends them in reverse, C then
    // a, like Include does.
    dialog.DstListDragDrop();
    EXPECT_THAT(Texts(dialog.DstList), ElementsAre("b", "C", "a"));
    EXPECT_EQ(dialog.SrcList->count(), 0);
    EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
    dialog.reject();
}

TEST_F(ComponentEditors, AnExceptionAfterTheDialogStillClosesTheDataset) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    // OnModified throws once OK is pressed. The exception reaches the test, yet the dataset must
    // still be closed afterwards.
    Designer.OnModified = [] { throw Exception("designer refused"); };
    EXPECT_THROW({ EditFields(sql, [](TfmTbFieldsEditDlg& Dialog) { Dialog.OKBtn->click(); }); }, Exception);
    EXPECT_FALSE(Data->Active());
}

TEST_F(ComponentEditors, AnOpenDatasetStaysOpen) {
    auto* sql = Place<TTbSQLExport>("SQLExport1");
    // The dataset is opened before the editor runs; the editor leaves a dataset it did not open as
    // it was.
    Data->Open();
    EditFields(sql, [](TfmTbFieldsEditDlg& Dialog) { Dialog.CancelBtn->click(); });
    EXPECT_TRUE(Data->Active());
}

TEST_F(ComponentEditors, DoubleClickOnAnHTMLExporterOpensTheTemplateEditor) {
    auto* html = Place<TTbHTMLExport>("HTMLExport1");
    std::string caption;
    auto ran = OnModal("fmTbHTMLTemplateEditDlg", [&](QWidget* Modal) {
        caption = Modal->windowTitle().toStdString();
        static_cast<QDialog*>(Modal)->reject();
    });
    // Edit() is the double-click action. Verb 2, "Edit HTML template...", opens the same dialog
    // below.
    GetComponentEditor(html, &Designer)->Edit();
    EXPECT_TRUE(*ran);
    EXPECT_EQ(caption, "Form1->HTMLExport1 -- HTML Template Editor");

    auto verb = OnModal("fmTbHTMLTemplateEditDlg", [](QWidget* Modal) { static_cast<QDialog*>(Modal)->reject(); });
    GetComponentEditor(html, &Designer)->ExecuteVerb(2);
    EXPECT_TRUE(*verb);
}

}  // namespace
}  // namespace tabulon::test
