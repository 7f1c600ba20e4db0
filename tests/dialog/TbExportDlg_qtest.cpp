// The export dialog component and its window: what Execute hands over, the
// export types, pages, fields, formats, captions and the export run.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "core/TbExpConsts.h"
#include "exporters/documents/TbExcelExport.h"
#include "platform/FormFile.h"
#include "platform/Services.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Collects the texts of the list's rows from top to bottom, so a test can compare the whole
// contents and order of a list with one ElementsAre.
std::vector<std::string> Items(const QListWidget* List) {
    std::vector<std::string> result;
    for (int i = 0; i < List->count(); ++i) result.push_back(List->item(i)->text().toStdString());
    return result;
}

// Gathers the captions of the radio buttons in the rgExpType group in the order findChildren
// returns them; the tests take that order as the order in which the export types are offered.
std::vector<std::string> TypeItems(const TfrmExport& Form) {
    std::vector<std::string> result;
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        result.push_back(item->text().toStdString());
    return result;
}

// Clicks the first radio button whose caption matches exactly, so the form reacts as if the user
// had picked that type. If none matches, ADD_FAILURE marks the test failed but lets it run on.
void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) {
            item->click();
            return;
        }
    ADD_FAILURE() << "no export type " << Caption;
}

// Returns the object names of the pages the tab widget holds right now. The expected lists leave
// out pages that the chosen type does not use, so a page the form only hid but kept in the tabs
// would still count here.
std::vector<std::string> VisiblePages(const TfrmExport& Form) {
    auto* pages = Child<QTabWidget>(&Form, "Pages");
    std::vector<std::string> result;
    for (int i = 0; i < pages->count(); ++i) result.push_back(pages->widget(i)->objectName().toStdString());
    return result;
}

// Each test gets a fresh three-row dataset bound to the dialog, with "open file" disabled. The
// shell is swapped for a TMemoryShell whose Calls the tests read to see what would have been
// opened; TearDown clears it again.
class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dialog.SetAllowOpenFile(false);
        SetShell(&Shell);
    }
    void TearDown() override { SetShell(nullptr); }
    // Members are destroyed in reverse order, so Dialog goes before Data and never outlives the
    // dataset it points to.
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
    TMemoryShell Shell;
};

// With no dataset, Execute builds no form and opens no modal window, yet still returns true.
TEST(ExportDialogComponent, WithoutDatasetReturnsTrueAndShowsNothing) {
    TTbExportDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ExportDialogComponent, InitialValuesAndFormFileDefaults) {
    TTbExportDialog dialog;
    EXPECT_EQ(dialog.Title(), "Export data");
    EXPECT_EQ(dialog.ExportTitle(), "Exporting data...");
    EXPECT_EQ(dialog.StartExportCaption(), "&Start Export");
    // The thirteen types of the first versions (8191) and XLSX, JSON, JSON Lines.
    EXPECT_EQ(dialog.AllowedExports().Bits(), 65535u);
    // SaveOptions, AllowedExports and ConfirmAbort below are checked against the form text, so
    // each default here decides what WriteFormText leaves out.
    EXPECT_EQ(dialog.CommonOptions().Bits(), 15u);
    EXPECT_EQ(dialog.About(), "(About Tabulon)");
    EXPECT_EQ(dialog.Version(), "1.99");
    // SaveOptions has no declared default: it is written even when empty;
    // a property at its default is left out.
    TDataModule root;
    root.SetName("Form1");
    // The dialog is created with root as its owner so that WriteFormText writes it as part of root
    // and FindComponent can find it again after reading.
    auto* d = new TTbExportDialog(&root);
    d->SetName("ExportDialog1");
    d->SetAllowedExports({aeHTML, aeSQL});
    const std::string text = WriteFormText(root);
    // An empty set is still written, because SaveOptions has no declared default to compare
    // against.
    EXPECT_THAT(text, ::testing::HasSubstr("\"SaveOptions\": []"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"AllowedExports\": [\n"));
    // ConfirmAbort was never changed, so its value matches its default and the key does not appear
    // at all.
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("ConfirmAbort")));
    const std::unique_ptr<TComponent> read = ReadFormText(text);
    auto* back = dynamic_cast<TTbExportDialog*>(read->FindComponent("ExportDialog1"));
    ASSERT_NE(back, nullptr);
    // A round trip through the text must give back exactly the two chosen types.
    EXPECT_EQ(back->AllowedExports(), (TAllowedExports{aeHTML, aeSQL}));
}

// The dataset is deleted while the dialog still points to it; Dataset() must then return null
// rather than a dangling pointer.
TEST(ExportDialogComponent, RemovingTheDatasetUnassignsIt) {
    TDataModule root;
    auto* data = new TMemDataset(&root);
    auto* dialog = new TTbExportDialog(&root);
    dialog->SetDataset(data);
    delete data;
    EXPECT_EQ(dialog->Dataset(), nullptr);
}

TEST(ExportTypes, SetValuesExtensionsAndFilters) {
    // The bit of each type is 1 shifted by its ordinal: HTML is 3 and SQL is 11, matching their
    // positions in the offered list checked below.
    EXPECT_EQ(TAllowedExports({aeHTML, aeSQL}).Bits(), (1u << 3) | (1u << 11));
    EXPECT_STREQ(ExportTypeInfo(aeWord).Extension, "doc");
    EXPECT_STREQ(ExportTypeInfo(aeRTF).Extension, "rtf");
    // The clipboard has neither an extension nor a filter, since it writes no file.
    EXPECT_STREQ(ExportTypeInfo(aeClipboard).Extension, "");
    EXPECT_STREQ(ExportTypeInfo(aeClipboard).Filter, "");
    EXPECT_STREQ(ExportTypeInfo(aeSylk).Caption, "SYLK file");
    // The types after the thirteen keep the ordinals of options files.
    EXPECT_EQ(static_cast<int>(aeXLSX), 13);
    EXPECT_EQ(static_cast<int>(aeJSONLines), 15);
    EXPECT_STREQ(ExportTypeInfo(aeXLSX).Extension, "xlsx");
    EXPECT_STREQ(ExportTypeInfo(aeXLSX).Filter, "Excel workbooks (*.xlsx)|*.xlsx");
    EXPECT_STREQ(ExportTypeInfo(aeJSON).Extension, "json");
    EXPECT_STREQ(ExportTypeInfo(aeJSONLines).Extension, "jsonl");
    EXPECT_STREQ(ExportTypeInfo(aeJSONLines).Filter, "JSON Lines files (*.jsonl)|*.jsonl");
}

// The types appear in ordinal order, and with nothing chosen the first one, MS Excel, is selected.
TEST_F(ExportDialog, EveryTypeIsOfferedTheThirteenFirst) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_THAT(TypeItems(Form), ElementsAre("MS Excel", "MS Word", "RTF", "HTML", "Text file", "XML", "DBF",
                                                 "CSV file", "DIFF file", "SYLK file", "LaTeX", "SQL",
                                                 "Windows Clipboard", "XLSX", "JSON", "JSON Lines"));
        EXPECT_EQ(Form.GetExportType(), aeExcel);
    });
}

// Every setting here is passed to the form during Execute. The close caption turns up on btCancel,
// and the record counter stays hidden until an export runs.
TEST_F(ExportDialog, ExecuteHandsOverCaptionsAndCheckBoxes) {
    Dialog.SetTitle("Zeilen ausgeben – Ü");
    Dialog.SetCloseCaption("Schließen");
    Dialog.SetShowFile(true);  // hidden by AllowOpenFile = false: ends unchecked
    Dialog.SetPrintFile(true);
    Dialog.SetSaveLoadButtons(false);
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_EQ(Form.windowTitle().toStdString(), "Zeilen ausgeben – Ü");
        EXPECT_EQ(Child<QPushButton>(&Form, "btStart")->text().toStdString(), "&Start Export");
        EXPECT_EQ(Child<QPushButton>(&Form, "btCancel")->text().toStdString(), "Schließen");
        // SetShowFile(true) is overridden: with AllowOpenFile false, the checkbox is both hidden
        // and left unchecked.
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isVisible());
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbPrintFile")->isChecked());
        EXPECT_FALSE(Child<QPushButton>(&Form, "btSaveOptions")->isVisible());
        EXPECT_FALSE(Child<QLabel>(&Form, "lbRecExported")->isVisible());
        EXPECT_EQ(Form.CurrentExport(), Form.ExcelExp());
        EXPECT_EQ(VisiblePages(Form), (std::vector<std::string>{"tsExportType", "tsFields", "tsFormats",
                                                                "tsHeaderFooter", "tsCaptions", "tsExcelOptions"}));
    });
    // After Execute returns, the form no longer exists, so Form() is back to null.
    EXPECT_EQ(Dialog.Form(), nullptr);
}

// OnFormReady is called with the form once its title has been applied. visibleWhenReady starts as
// true, so the last check passes only if the callback really ran and found the form still hidden.
TEST_F(ExportDialog, FormReadyGetsThePreparedFormBeforeItShows) {
    Dialog.SetTitle("Bereit");
    std::string titleSeen;
    bool visibleWhenReady = true;
    Dialog.OnFormReady = [&](TfrmExport* Form) {
        titleSeen = Form->windowTitle().toStdString();
        visibleWhenReady = Form->isVisible();
    };
    RunDialog(Dialog, [](TfrmExport&) {});
    EXPECT_EQ(titleSeen, "Bereit");
    EXPECT_FALSE(visibleWhenReady);
}

// The types are listed in ordinal order, not the order passed in, so HTML comes first and becomes
// the initial type, showing its options page.
TEST_F(ExportDialog, AllowedExportsListsOnlyThoseInOrder) {
    Dialog.SetAllowedExports({aeSQL, aeHTML});
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_THAT(TypeItems(Form), ElementsAre("HTML", "SQL"));
        EXPECT_EQ(Form.GetExportType(), aeHTML);
        EXPECT_THAT(VisiblePages(Form), ::testing::Contains("tsHTMLOptions"));
    });
}

// Header and footer events are asked of each exporter before the body of RunDialog runs. The line
// the handler adds for the Excel exporter shows up in mmHeader because Excel is the initial type.
TEST_F(ExportDialog, HeaderEventsReachEveryExporterBeforeTheFormShows) {
    std::vector<std::string> seen;
    Dialog.OnGetExportHeader = [&](TTbExport* Sender, TStrings* Colon) {
        seen.push_back(Sender->ClassName());
        if (dynamic_cast<TTbExcelExport*>(Sender)) Colon->Add("Überschrift");
    };
    int footers = 0;
    Dialog.OnGetExportFooter = [&](TTbExport*, TStrings*) { ++footers; };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        // Eleven exporters answer, each once, in the order checked after the run.
        EXPECT_EQ(seen.size(), 11u);
        EXPECT_EQ(Form.findChild<QPlainTextEdit*>("mmHeader")->toPlainText().toStdString(), "Überschrift");
    });
    EXPECT_THAT(seen, ElementsAre("TTbDBFExport", "TTbXMLExport", "TTbClipboardExport", "TTbSQLExport",
                                  "TTbASCIIExport", "TTbRTFExport", "TTbHTMLExport", "TTbLaTeXExport", "TTbExcelExport",
                                  "TTbXLSXExport", "TTbJSONExport"));
    EXPECT_EQ(footers, 11);
}

// DefaultFormats fill the form on the first Execute only. The second run expects the built-in
// value, which is read from a fresh TTbFormats so the test does not need to spell it out.
TEST_F(ExportDialog, DefaultFormatsCountForTheFirstExecuteOnly) {
    Dialog.DefaultFormats()->SetIntegerFormat("#,##0");
    const std::string builtIn = TTbFormats().IntegerFormat();
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), "#,##0");
    });
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), builtIn);
    });
}

// One export type caption and the exact list of pages it should leave in the tab widget.
struct TPagesCase {
    const char* Type;
    std::vector<std::string> Pages;
};

// All cases run in the same window one after another, so each check also proves that pages from
// the previous type were taken away.
TEST_F(ExportDialog, EachTypeShowsItsPages) {
    const std::vector<TPagesCase> cases = {
        {"HTML", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions", "tsHTMLOptions"}},
        {"SQL", {"tsExportType", "tsFields", "tsHeaderFooter", "tsSQLOptions"}},
        {"DBF", {"tsExportType", "tsFields"}},
        {"XML", {"tsExportType", "tsFields", "tsFormats", "tsXMLOptions"}},
        {"MS Word", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions", "tsRTFOptions"}},
        {"CSV file", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions"}},
        {"XLSX", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions", "tsXLSXOptions"}},
        // JSON has no header or footer lines; its keys are the captions.
        {"JSON", {"tsExportType", "tsFields", "tsFormats", "tsCaptions", "tsJSONOptions"}},
        {"JSON Lines", {"tsExportType", "tsFields", "tsFormats", "tsCaptions", "tsJSONOptions"}},
    };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        for (const TPagesCase& Case : cases) {
            ChooseType(Form, Case.Type);
            EXPECT_EQ(VisiblePages(Form), Case.Pages) << Case.Type;
        }
    });
}

// The window reopens at the size the user gave it, never smaller than the
// size at which every page fits.
TEST_F(ExportDialog, ReopensAtTheSizeTheUserGaveIt) {
    // fit is the size the window first opens at; larger adds 120 by 90 pixels to it.
    QSize fit, larger;
    RunDialog(Dialog, [&](TfrmExport& Form) {
        fit = Form.size();
        larger = fit + QSize(120, 90);
        Form.resize(larger);
    });
    // The second opening must keep the user's larger size; the resize to 100 pixels below fit in
    // each direction then tests the lower bound.
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Form.size(), larger);
        Form.resize(fit - QSize(100, 100));
    });
    // Reopened after being shrunk below fit, the window comes back at fit itself, not at the
    // smaller size.
    RunDialog(Dialog, [&](TfrmExport& Form) { EXPECT_EQ(Form.size(), fit); });
}

// Without coCaptions the captions page is never offered. A caption set in code must come through
// the export unchanged, so the export neither clears nor rebuilds the list.
TEST_F(ExportDialog, WithoutCaptionsOptionThePageNeverShowsAndCaptionsStay) {
    Dialog.SetCommonOptions({coFields, coFormats, coColons});
    Dialog.SetFileName(ScratchDir("nocaptions") + "/out.csv");
    RunDialog(Dialog, [](TfrmExport& Form) {
        ChooseType(Form, "CSV file");
        EXPECT_THAT(VisiblePages(Form), ::testing::Not(::testing::Contains("tsCaptions")));
        Form.CurrentExport()->Captions()->Add("ID=Kennung");
        // The answer must be armed before the click, because the count message box is modal and
        // opens during the click itself.
        auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_THAT(Form.CurrentExport()->Captions()->Lines(), ElementsAre("ID=Kennung"));
    });
}

// The extension follows the type. Only the last path part counts, so "/tmp/out.d/Result" gains
// ".sql" and the dot in the folder is left alone, while an empty name stays empty.
TEST_F(ExportDialog, ChangingTypeChangesTheExtension) {
    struct TCase {
        std::string Before, Type, After;
    };
    const std::vector<TCase> cases = {{"/tmp/out/Result.xls", "HTML", "/tmp/out/Result.html"},
                                      {"/tmp/out.d/Result", "SQL", "/tmp/out.d/Result.sql"},
                                      {"", "RTF", ""},
                                      {"/tmp/Result.csv", "Windows Clipboard", "/tmp/Result.xls"}};
    RunDialog(Dialog, [&](TfrmExport& Form) {
        auto* edit = Child<QLineEdit>(&Form, "edFileName");
        for (const TCase& Case : cases) {
            // Resetting to MS Excel before each case makes every switch below a real change of
            // type, starting from a known extension.
            ChooseType(Form, "MS Excel");
            edit->setText(QString::fromStdString(Case.Before));
            ChooseType(Form, Case.Type.c_str());
            EXPECT_EQ(edit->text().toStdString(), Case.After) << Case.Type;
        }
    });
}

// The fixture sets no file name, so Start is disabled at first. Picking the clipboard disables the
// name field and the browse button and enables Start.
TEST_F(ExportDialog, ClipboardNeedsNoFileName) {
    TMemoryClipboard clipboard;
    SetClipboard(&clipboard);
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* start = Child<QPushButton>(&Form, "btStart");
        EXPECT_FALSE(start->isEnabled());
        ChooseType(Form, "Windows Clipboard");
        EXPECT_FALSE(Child<QLineEdit>(&Form, "edFileName")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&Form, "btSelectFile")->isEnabled());
        EXPECT_TRUE(start->isEnabled());
        auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        start->click();
        // SmallDataset has three rows, so three records are reported, and Start is enabled again
        // once the export ends.
        EXPECT_EQ(done->Text, "3 record(s) are exported!");
        EXPECT_TRUE(start->isEnabled());
    });
    // The local clipboard is unhooked before the end of the test but still holds the exported
    // text, which is checked afterwards.
    SetClipboard(nullptr);
    EXPECT_THAT(clipboard.AsText(), ::testing::HasSubstr("Name 3"));
}

// Nothing opens for the clipboard, so the count shows whether "Open file
// after export" is checked or not.
TEST_F(ExportDialog, AClipboardExportEndsWithTheCount) {
    TMemoryClipboard clipboard;
    SetClipboard(&clipboard);
    Dialog.SetAllowOpenFile(true);
    // Both states of the checkbox run in turn. Shell.Calls stays empty after both, so nothing is
    // opened in either case and the count box appears each time.
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open file checked" : "open file unchecked");
        Dialog.SetShowFile(open);
        RunDialog(Dialog, [&](TfrmExport& Form) {
            ChooseType(Form, "Windows Clipboard");
            EXPECT_EQ(Child<QCheckBox>(&Form, "cbShowFile")->isChecked(), open);
            auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
            Child<QPushButton>(&Form, "btStart")->click();
            EXPECT_TRUE(done->Seen);
            EXPECT_EQ(done->Text, "3 record(s) are exported!");
        });
    }
    SetClipboard(nullptr);
    EXPECT_TRUE(Shell.Calls.empty());
}

// Including several selected fields adds them in reverse order: ID, Name and Price come out as
// Price, Name, ID. Include All then appends what is left in source order.
TEST_F(ExportDialog, IncludingSeveralFieldsReversesThem) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* src = Child<QListWidget>(&Form, "SrcList");
        auto* dst = Child<QListWidget>(&Form, "DstList");
        EXPECT_THAT(Items(src), ElementsAre("ID", "Name", "Price", "Born"));
        EXPECT_FALSE(Child<QToolButton>(&Form, "btExclude")->isEnabled());
        for (int i = 0; i < 3; ++i) src->item(i)->setSelected(true);
        Child<QToolButton>(&Form, "btInclude")->click();
        EXPECT_THAT(Items(dst), ElementsAre("Price", "Name", "ID"));
        EXPECT_THAT(Items(src), ElementsAre("Born"));
        // After the move, the source list's current row returns to its first remaining item.
        EXPECT_EQ(src->currentRow(), 0);
        EXPECT_TRUE(Child<QToolButton>(&Form, "btExcludeAll")->isEnabled());
        Child<QToolButton>(&Form, "btIncludeAll")->click();
        EXPECT_THAT(Items(dst), ElementsAre("Price", "Name", "ID", "Born"));
        // A second Include All with an empty source must change nothing and leave both include
        // buttons disabled.
        Child<QToolButton>(&Form, "btIncludeAll")->click();  // nothing left to include
        EXPECT_EQ(dst->count(), 4);
        EXPECT_FALSE(Child<QToolButton>(&Form, "btInclude")->isEnabled());
        EXPECT_FALSE(Child<QToolButton>(&Form, "btIncludeAll")->isEnabled());
        dst->clearSelection();
        dst->item(1)->setSelected(true);
        // Double-clicking Name in the destination list excludes it back to the source list.
        emit dst->itemDoubleClicked(dst->item(1));
        EXPECT_THAT(Items(src), ElementsAre("Name"));
    });
}

// Hiding field 1 (Name) leaves three rows with no empty slot. Price shows its display label both
// in the field list and as the starting caption.
TEST_F(ExportDialog, OnlyVisibleFieldsLeavesNoGaps) {
    Data->Fields(1)->SetVisible(false);
    Data->Fields(2)->SetDisplayLabel("Preis");
    Dialog.SetOnlyVisibleFields(true);
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre("ID", "Preis", "Born"));
        auto* grid = Child<QTableWidget>(&Form, "sgCaptions");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "Preis");
        EXPECT_EQ(grid->item(1, 1)->text().toStdString(), "Preis");
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text().toStdString(), "Column's caption");
        // Column 0 names the field and cannot be edited; only the caption column is meant to be
        // changed.
        EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsEditable);
    });
}

TEST_F(ExportDialog, UserFormatFieldsAndSuggestions) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* names = Child<QComboBox>(&Form, "cbxFieldNames");
        // Only non-string fields get user formats, so Name is left out and Born ends up at index
        // 2.
        ASSERT_EQ(names->count(), 3);  // ID, Price, Born: no strings
        EXPECT_EQ(names->itemText(2).toStdString(), "Born");
        auto* formats = Child<QComboBox>(&Form, "cbxUserFormats");
        EXPECT_EQ(formats->itemText(0).toStdString(), "#,###,##0");
        // Index 1 is Price; picking it loads four suggestions and selects the one with two
        // decimals.
        names->setCurrentIndex(1);
        EXPECT_EQ(formats->count(), 4);
        EXPECT_EQ(formats->currentText().toStdString(), "#,###,##0.00");
    });
    // A dataset with nothing but a string field offers no field a user format could apply to, so
    // the whole group is disabled.
    TMemDataset texts;
    texts.AddFieldDef("Only", ftString, 5);
    texts.Open();
    Dialog.SetDataset(&texts);
    RunDialog(Dialog, [](TfrmExport& Form) { EXPECT_FALSE(Child<QGroupBox>(&Form, "gbUser")->isEnabled()); });
}

TEST_F(ExportDialog, UserFormatLinesAreAddedEditedAndRemoved) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* list = Child<QListWidget>(&Form, "lbUserFormats");
        Child<QPushButton>(&Form, "btAddUserFormat")->click();
        Child<QPushButton>(&Form, "btAddUserFormat")->click();
        // Adding twice with the same field and format gives two identical lines; duplicates are
        // kept.
        EXPECT_THAT(Items(list), ElementsAre("ID=#,###,##0", "ID=#,###,##0"));
        // Edit stays disabled until a line is current.
        EXPECT_FALSE(Child<QPushButton>(&Form, "btEditUserFormat")->isEnabled());
        list->setCurrentRow(0);
        EXPECT_TRUE(Child<QPushButton>(&Form, "btEditUserFormat")->isEnabled());
        HandleNextModal([](QWidget* Modal) {
            auto* input = qobject_cast<QInputDialog*>(Modal);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle().toStdString(), "New format value");
            EXPECT_EQ(input->labelText().toStdString(), "Enter Value:");
            EXPECT_EQ(input->textValue().toStdString(), "#,###,##0");
            // Confirming an empty value removes the line rather than keeping "ID=".
            input->setTextValue("");
            input->accept();
        });
        Child<QPushButton>(&Form, "btEditUserFormat")->click();
        EXPECT_THAT(Items(list), ElementsAre("ID=#,###,##0"));
        list->setCurrentRow(0);
        // The Delete key removes the current line.
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(list->count(), 0);
    });
}

// The check happens when focus leaves the field. The message names the bad text, and the text is
// left as typed rather than reset.
TEST_F(ExportDialog, NumberEditComplainsWhenLeftWithText) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        auto* edit = Child<QLineEdit>(&Form, "seHTMLTableBorder");
        edit->setText("12a");
        auto box = AnswerNextMessageBox("ConvertErrorBox", QMessageBox::Ok);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
        EXPECT_EQ(box->Text, "12a is not a valid integer value");
        EXPECT_EQ(edit->text().toStdString(), "12a");
    });
}

// Exporter events reach the dialog's handlers, and OnGetExportText can change a value before it is
// written. The RTF cell handler must not fire for a text export.
TEST_F(ExportDialog, ExportForwardsEventsAndReportsTheCount) {
    const std::string file = ScratchDir("events") + "/out.txt";
    Dialog.SetFileName(file);
    std::vector<std::string> events;
    Dialog.OnBeginExport = [&](TTbExport* Sender) { events.push_back("begin " + Sender->ClassName()); };
    Dialog.OnRecordExported = [&](TTbExport*, int RecNo) { events.push_back("record " + std::to_string(RecNo)); };
    Dialog.OnEndExport = [&](TTbExport*) { events.push_back("end"); };
    Dialog.OnGetExportText = [&](TTbExport*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Name") Text = "«" + Text + "»";
    };
    int rtfCells = 0;
    Dialog.OnGetRTFCellParams = [&](TTbRTFExport*, TField*, TRTFAlign&, TFont*, TColor&) { ++rtfCells; };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "Text file");
        Child<QPlainTextEdit>(&Form, "mmHeader")->setPlainText("Kopf – 1\nKopf 2");
        // Item 1 is Name, so Name becomes the only exported field; that is why Price must be
        // missing from the file.
        Child<QListWidget>(&Form, "SrcList")->item(1)->setSelected(true);
        Child<QToolButton>(&Form, "btInclude")->click();
        auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        QTest::mouseClick(Child<QPushButton>(&Form, "btStart"), Qt::LeftButton);
        EXPECT_EQ(done->Text, "3 record(s) are exported!");
        EXPECT_EQ(Child<QLabel>(&Form, "lbRecExported")->text().toStdString(), "3");
        // After the run the form is back to wsNone, and its title returns from the export title to
        // the dialog title.
        EXPECT_EQ(Form.WorkState(), wsNone);
        EXPECT_EQ(Form.windowTitle().toStdString(), "Export data");
    });
    EXPECT_THAT(events, ElementsAre("begin TTbASCIIExport", "record 1", "record 2", "record 3", "end"));
    EXPECT_EQ(rtfCells, 0);
    const std::string text = ReadFile(file);
    // The two header lines are written first, each ending in CR LF.
    EXPECT_THAT(text, ::testing::StartsWith("Kopf – 1\r\nKopf 2\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("«Name 2»"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Price")));
}

// A closed dataset makes the export fail. The failure is reported in a message box, and the window
// stays open with its controls usable again.
TEST_F(ExportDialog, AnExporterFailureIsShownAndTheWindowStays) {
    Data->Close();
    Dialog.SetFileName(ScratchDir("closed") + "/out.csv");
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto box = AnswerNextMessageBox("ExceptionBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_EQ(box->Text, "Dataset not active!");
        EXPECT_EQ(Form.WorkState(), wsNone);
        EXPECT_TRUE(Form.isVisible());
        EXPECT_TRUE(Child<QGroupBox>(&Form, "rgExpType")->isEnabled());
    });
}

// A cancel during the export: the question, the answers and the partial file.
class ExportCancel : public ExportDialog {
protected:
    void SetUp() override {
        ExportDialog::SetUp();
        // The fixture's three-row dataset is replaced and handed to the dialog again.
        Data = SmallDataset(50);
        Dialog.SetDataset(Data.get());
        File = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/out.csv";
        Dialog.SetFileName(File);
    }
    // Presses Key (Escape) or the cancel button at record AtRecord, answering Answer.
    void CancelAt(int AtRecord, QMessageBox::StandardButton Answer, bool UseEscape, std::string& Question,
                  std::string& Final, int& Stops) {
        // AtRecord, Answer and UseEscape are copied into the handler, while the three results are
        // written back through references during the run.
        Dialog.OnRecordExported = [&, AtRecord, Answer, UseEscape](TTbExport*, int RecNo) {
            if (RecNo != AtRecord) return;
            auto* form = Dialog.Form();
            // While the export runs, the window shows the export title, btCancel reads "Cancel",
            // and the pages are locked.
            EXPECT_EQ(form->windowTitle().toStdString(), "Exporting data...");
            EXPECT_EQ(Child<QPushButton>(form, "btCancel")->text().toStdString(), "Cancel");
            EXPECT_FALSE(Child<QTabWidget>(form, "Pages")->isEnabled());
            // The answer is armed before the cancel, since the question box is modal and opens
            // inside the key press or click.
            auto box = AnswerNextMessageBox("AbortBox", Answer);
            if (UseEscape)
                QTest::keyClick(form, Qt::Key_Escape);
            else
                Child<QPushButton>(form, "btCancel")->click();
            Question = box->Text;
        };
        Dialog.OnStopExport = [&](TTbExport*) { ++Stops; };
        RunDialog(Dialog, [&](TfrmExport& Form) {
            ChooseType(Form, "CSV file");
            auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
            Child<QPushButton>(&Form, "btStart")->click();
            Final = done->Text;
        });
    }
    std::string File;
};

// Answering No lets all 50 records through, and OnStopExport never fires.
TEST_F(ExportCancel, AnsweringNoLetsTheExportRunOn) {
    std::string question, final;
    int stops = 0;
    CancelAt(10, QMessageBox::No, false, question, final, stops);
    EXPECT_EQ(question, "Abort export?");
    EXPECT_EQ(final, "50 record(s) are exported!");
    EXPECT_EQ(stops, 0);
}

// Answering Yes, here reached through Escape, stops right after record 10. The file still ends
// with a full CR LF line.
TEST_F(ExportCancel, AnsweringYesStopsWithAWellFormedPartialFile) {
    std::string question, final;
    int stops = 0;
    CancelAt(10, QMessageBox::Yes, true, question, final, stops);
    EXPECT_EQ(question, "Abort export?");
    EXPECT_EQ(final, "10 record(s) are exported!");
    EXPECT_EQ(stops, 1);
    const std::string text = ReadFile(File);
    EXPECT_THAT(text, ::testing::HasSubstr("Name 10"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("Name 11")));
    EXPECT_THAT(text, ::testing::EndsWith("\r\n"));
}

// With ConfirmAbort off, the cancel stops at once without a question. The label keeps the 5
// already written, while RecordsExported reads 0, and the file is not opened even though ShowFile
// is set.
TEST_F(ExportCancel, WithoutConfirmationTheStopIsImmediateAndTheFileNotOpened) {
    Dialog.SetConfirmAbort(false);
    Dialog.SetAllowOpenFile(true);
    Dialog.SetShowFile(true);
    int stops = 0;
    Dialog.OnStopExport = [&](TTbExport*) { ++stops; };
    Dialog.OnRecordExported = [&](TTbExport*, int RecNo) {
        if (RecNo == 5) Child<QPushButton>(Dialog.Form(), "btCancel")->click();
    };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "CSV file");
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_EQ(Form.RecordsExported(), 0);
        EXPECT_EQ(Child<QLabel>(&Form, "lbRecExported")->text().toStdString(), "5");
    });
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Shell.Calls.empty());
}

// Help opens TbExportDlg.hlp from the program's folder only when that file exists. It is removed
// before and after, so a leftover file can neither fake the first check nor affect later runs.
TEST_F(ExportDialog, HelpOpensTheHelpFileBesideTheProgramOnly) {
    const std::string helpFile = QCoreApplication::applicationDirPath().toStdString() + "/TbExportDlg.hlp";
    std::remove(helpFile.c_str());
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QPushButton>(&Form, "btHelp")->click();
        EXPECT_TRUE(Shell.Calls.empty());
        { std::ofstream(helpFile) << "help"; }
        Child<QPushButton>(&Form, "btHelp")->click();
        ASSERT_EQ(Shell.Calls.size(), 1u);
        EXPECT_EQ(Shell.Calls[0].Verb, "open");
        EXPECT_EQ(Shell.Calls[0].FileName, helpFile);
    });
    std::remove(helpFile.c_str());
}

}  // namespace
}  // namespace tabulon::test
