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

std::vector<std::string> Items(const QListWidget* List) {
    std::vector<std::string> Result;
    for (int I = 0; I < List->count(); ++I) Result.push_back(List->item(I)->text().toStdString());
    return Result;
}

std::vector<std::string> TypeItems(const TfrmExport& Form) {
    std::vector<std::string> Result;
    for (QRadioButton* Item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        Result.push_back(Item->text().toStdString());
    return Result;
}

void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* Item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (Item->text() == Caption) {
            Item->click();
            return;
        }
    ADD_FAILURE() << "no export type " << Caption;
}

std::vector<std::string> VisiblePages(const TfrmExport& Form) {
    auto* Pages = Child<QTabWidget>(&Form, "Pages");
    std::vector<std::string> Result;
    for (int I = 0; I < Pages->count(); ++I) Result.push_back(Pages->widget(I)->objectName().toStdString());
    return Result;
}

class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dialog.SetAllowOpenFile(false);
        SetShell(&Shell);
    }
    void TearDown() override { SetShell(nullptr); }
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
    TMemoryShell Shell;
};

TEST(ExportDialogComponent, WithoutDatasetReturnsTrueAndShowsNothing) {
    TTbExportDialog Dialog;
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.Form(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ExportDialogComponent, InitialValuesAndFormFileDefaults) {
    TTbExportDialog Dialog;
    EXPECT_EQ(Dialog.Title(), "Export data");
    EXPECT_EQ(Dialog.ExportTitle(), "Exporting data...");
    EXPECT_EQ(Dialog.StartExportCaption(), "&Start Export");
    EXPECT_EQ(Dialog.AllowedExports().Bits(), 8191u);
    EXPECT_EQ(Dialog.CommonOptions().Bits(), 15u);
    EXPECT_EQ(Dialog.About(), "(About Tabulon)");
    EXPECT_EQ(Dialog.Version(), "1.99");
    // SaveOptions has no declared default: it is written even when empty;
    // a property at its default is left out.
    TDataModule Root;
    Root.SetName("Form1");
    auto* D = new TTbExportDialog(&Root);
    D->SetName("ExportDialog1");
    D->SetAllowedExports({aeHTML, aeSQL});
    const std::string Text = WriteFormText(Root);
    EXPECT_THAT(Text, ::testing::HasSubstr("\"SaveOptions\": []"));
    EXPECT_THAT(Text, ::testing::HasSubstr("\"AllowedExports\": [\n"));
    EXPECT_THAT(Text, ::testing::Not(::testing::HasSubstr("ConfirmAbort")));
    const std::unique_ptr<TComponent> Read = ReadFormText(Text);
    auto* Back = dynamic_cast<TTbExportDialog*>(Read->FindComponent("ExportDialog1"));
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->AllowedExports(), (TAllowedExports{aeHTML, aeSQL}));
}

TEST(ExportDialogComponent, RemovingTheDatasetUnassignsIt) {
    TDataModule Root;
    auto* Data = new TMemDataset(&Root);
    auto* Dialog = new TTbExportDialog(&Root);
    Dialog->SetDataset(Data);
    delete Data;
    EXPECT_EQ(Dialog->Dataset(), nullptr);
}

TEST(ExportTypes, SetValuesExtensionsAndFilters) {
    EXPECT_EQ(TAllowedExports({aeHTML, aeSQL}).Bits(), (1u << 3) | (1u << 11));
    EXPECT_STREQ(ExportTypeInfo(aeWord).Extension, "doc");
    EXPECT_STREQ(ExportTypeInfo(aeRTF).Extension, "rtf");
    EXPECT_STREQ(ExportTypeInfo(aeClipboard).Extension, "");
    EXPECT_STREQ(ExportTypeInfo(aeClipboard).Filter, "");
    EXPECT_STREQ(ExportTypeInfo(aeSylk).Caption, "SYLK file");
}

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
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isVisible());
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbPrintFile")->isChecked());
        EXPECT_FALSE(Child<QPushButton>(&Form, "btSaveOptions")->isVisible());
        EXPECT_FALSE(Child<QLabel>(&Form, "lbRecExported")->isVisible());
        EXPECT_EQ(Form.CurrentExport(), Form.Exporters().back());  // Excel
        EXPECT_EQ(VisiblePages(Form), (std::vector<std::string>{"tsExportType", "tsFields", "tsFormats",
                                                                "tsHeaderFooter", "tsCaptions", "tsExcelOptions"}));
    });
    EXPECT_EQ(Dialog.Form(), nullptr);
}

TEST_F(ExportDialog, AllowedExportsListsOnlyThoseInOrder) {
    Dialog.SetAllowedExports({aeSQL, aeHTML});
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_THAT(TypeItems(Form), ElementsAre("HTML", "SQL"));
        EXPECT_EQ(Form.GetExportType(), aeHTML);
        EXPECT_THAT(VisiblePages(Form), ::testing::Contains("tsHTMLOptions"));
    });
}

TEST_F(ExportDialog, HeaderEventsReachEveryExporterBeforeTheFormShows) {
    std::vector<std::string> Seen;
    Dialog.OnGetExportHeader = [&](TTbExport* Sender, TStrings* Colon) {
        Seen.push_back(Sender->ClassName());
        if (dynamic_cast<TTbExcelExport*>(Sender)) Colon->Add("Überschrift");
    };
    int Footers = 0;
    Dialog.OnGetExportFooter = [&](TTbExport*, TStrings*) { ++Footers; };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Seen.size(), 9u);
        EXPECT_EQ(Form.findChild<QPlainTextEdit*>("mmHeader")->toPlainText().toStdString(), "Überschrift");
    });
    EXPECT_THAT(Seen,
                ElementsAre("TTbDBFExport", "TTbXMLExport", "TTbClipboardExport", "TTbSQLExport", "TTbASCIIExport",
                            "TTbRTFExport", "TTbHTMLExport", "TTbLaTeXExport", "TTbExcelExport"));
    EXPECT_EQ(Footers, 9);
}

TEST_F(ExportDialog, DefaultFormatsCountForTheFirstExecuteOnly) {
    Dialog.DefaultFormats()->SetIntegerFormat("#,##0");
    const std::string BuiltIn = TTbFormats().IntegerFormat();
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), "#,##0");
    });
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), BuiltIn);
    });
}

struct TPagesCase {
    const char* Type;
    std::vector<std::string> Pages;
};

TEST_F(ExportDialog, EachTypeShowsItsPages) {
    const std::vector<TPagesCase> Cases = {
        {"HTML", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions", "tsHTMLOptions"}},
        {"SQL", {"tsExportType", "tsFields", "tsHeaderFooter", "tsSQLOptions"}},
        {"DBF", {"tsExportType", "tsFields"}},
        {"XML", {"tsExportType", "tsFields", "tsFormats", "tsXMLOptions"}},
        {"MS Word", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions", "tsRTFOptions"}},
        {"CSV file", {"tsExportType", "tsFields", "tsFormats", "tsHeaderFooter", "tsCaptions"}},
    };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        for (const TPagesCase& Case : Cases) {
            ChooseType(Form, Case.Type);
            EXPECT_EQ(VisiblePages(Form), Case.Pages) << Case.Type;
        }
    });
}

TEST_F(ExportDialog, WithoutCaptionsOptionThePageNeverShowsAndCaptionsStay) {
    Dialog.SetCommonOptions({coFields, coFormats, coColons});
    Dialog.SetFileName(ScratchDir("nocaptions") + "/out.csv");
    RunDialog(Dialog, [](TfrmExport& Form) {
        ChooseType(Form, "CSV file");
        EXPECT_THAT(VisiblePages(Form), ::testing::Not(::testing::Contains("tsCaptions")));
        Form.CurrentExport()->Captions()->Add("ID=Kennung");
        auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_THAT(Form.CurrentExport()->Captions()->Lines(), ElementsAre("ID=Kennung"));
    });
}

TEST_F(ExportDialog, ChangingTypeChangesTheExtension) {
    struct TCase {
        std::string Before, Type, After;
    };
    const std::vector<TCase> Cases = {{"/tmp/out/Result.xls", "HTML", "/tmp/out/Result.html"},
                                      {"/tmp/out.d/Result", "SQL", "/tmp/out.d/Result.sql"},
                                      {"", "RTF", ""},
                                      {"/tmp/Result.csv", "Windows Clipboard", "/tmp/Result.xls"}};
    RunDialog(Dialog, [&](TfrmExport& Form) {
        auto* Edit = Child<QLineEdit>(&Form, "edFileName");
        for (const TCase& Case : Cases) {
            ChooseType(Form, "MS Excel");
            Edit->setText(QString::fromStdString(Case.Before));
            ChooseType(Form, Case.Type.c_str());
            EXPECT_EQ(Edit->text().toStdString(), Case.After) << Case.Type;
        }
    });
}

TEST_F(ExportDialog, ClipboardNeedsNoFileName) {
    TMemoryClipboard Clipboard;
    SetClipboard(&Clipboard);
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* Start = Child<QPushButton>(&Form, "btStart");
        EXPECT_FALSE(Start->isEnabled());
        ChooseType(Form, "Windows Clipboard");
        EXPECT_FALSE(Child<QLineEdit>(&Form, "edFileName")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&Form, "btSelectFile")->isEnabled());
        EXPECT_TRUE(Start->isEnabled());
        auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Start->click();
        EXPECT_EQ(Done->Text, "3 record(s) are exported!");
        EXPECT_TRUE(Start->isEnabled());
    });
    SetClipboard(nullptr);
    EXPECT_THAT(Clipboard.AsText(), ::testing::HasSubstr("Name 3"));
}

TEST_F(ExportDialog, IncludingSeveralFieldsReversesThem) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* Src = Child<QListWidget>(&Form, "SrcList");
        auto* Dst = Child<QListWidget>(&Form, "DstList");
        EXPECT_THAT(Items(Src), ElementsAre("ID", "Name", "Price", "Born"));
        EXPECT_FALSE(Child<QToolButton>(&Form, "btExclude")->isEnabled());
        for (int I = 0; I < 3; ++I) Src->item(I)->setSelected(true);
        Child<QToolButton>(&Form, "btInclude")->click();
        EXPECT_THAT(Items(Dst), ElementsAre("Price", "Name", "ID"));
        EXPECT_THAT(Items(Src), ElementsAre("Born"));
        EXPECT_EQ(Src->currentRow(), 0);
        EXPECT_TRUE(Child<QToolButton>(&Form, "btExcludeAll")->isEnabled());
        Child<QToolButton>(&Form, "btIncludeAll")->click();
        EXPECT_THAT(Items(Dst), ElementsAre("Price", "Name", "ID", "Born"));
        Child<QToolButton>(&Form, "btIncludeAll")->click();  // nothing left to include
        EXPECT_EQ(Dst->count(), 4);
        EXPECT_FALSE(Child<QToolButton>(&Form, "btInclude")->isEnabled());
        EXPECT_FALSE(Child<QToolButton>(&Form, "btIncludeAll")->isEnabled());
        Dst->clearSelection();
        Dst->item(1)->setSelected(true);
        emit Dst->itemDoubleClicked(Dst->item(1));
        EXPECT_THAT(Items(Src), ElementsAre("Name"));
    });
}

TEST_F(ExportDialog, OnlyVisibleFieldsLeavesNoGaps) {
    Data->Fields(1)->SetVisible(false);
    Data->Fields(2)->SetDisplayLabel("Preis");
    Dialog.SetOnlyVisibleFields(true);
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre("ID", "Preis", "Born"));
        auto* Grid = Child<QTableWidget>(&Form, "sgCaptions");
        ASSERT_EQ(Grid->rowCount(), 3);
        EXPECT_EQ(Grid->item(1, 0)->text().toStdString(), "Preis");
        EXPECT_EQ(Grid->item(1, 1)->text().toStdString(), "Preis");
        EXPECT_EQ(Grid->horizontalHeaderItem(1)->text().toStdString(), "Column's caption");
        EXPECT_FALSE(Grid->item(1, 0)->flags() & Qt::ItemIsEditable);
    });
}

TEST_F(ExportDialog, UserFormatFieldsAndSuggestions) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* Names = Child<QComboBox>(&Form, "cbxFieldNames");
        ASSERT_EQ(Names->count(), 3);  // ID, Price, Born: no strings
        EXPECT_EQ(Names->itemText(2).toStdString(), "Born");
        auto* Formats = Child<QComboBox>(&Form, "cbxUserFormats");
        EXPECT_EQ(Formats->itemText(0).toStdString(), "#,###,##0");
        Names->setCurrentIndex(1);
        EXPECT_EQ(Formats->count(), 4);
        EXPECT_EQ(Formats->currentText().toStdString(), "#,###,##0.00");
    });
    TMemDataset Texts;
    Texts.AddFieldDef("Only", ftString, 5);
    Texts.Open();
    Dialog.SetDataset(&Texts);
    RunDialog(Dialog, [](TfrmExport& Form) { EXPECT_FALSE(Child<QGroupBox>(&Form, "gbUser")->isEnabled()); });
}

TEST_F(ExportDialog, UserFormatLinesAreAddedEditedAndRemoved) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto* List = Child<QListWidget>(&Form, "lbUserFormats");
        Child<QPushButton>(&Form, "btAddUserFormat")->click();
        Child<QPushButton>(&Form, "btAddUserFormat")->click();
        EXPECT_THAT(Items(List), ElementsAre("ID=#,###,##0", "ID=#,###,##0"));
        EXPECT_FALSE(Child<QPushButton>(&Form, "btEditUserFormat")->isEnabled());
        List->setCurrentRow(0);
        EXPECT_TRUE(Child<QPushButton>(&Form, "btEditUserFormat")->isEnabled());
        HandleNextModal([](QWidget* Modal) {
            auto* Input = qobject_cast<QInputDialog*>(Modal);
            ASSERT_NE(Input, nullptr);
            EXPECT_EQ(Input->windowTitle().toStdString(), "New format value");
            EXPECT_EQ(Input->labelText().toStdString(), "Enter Value:");
            EXPECT_EQ(Input->textValue().toStdString(), "#,###,##0");
            Input->setTextValue("");
            Input->accept();
        });
        Child<QPushButton>(&Form, "btEditUserFormat")->click();
        EXPECT_THAT(Items(List), ElementsAre("ID=#,###,##0"));
        List->setCurrentRow(0);
        QTest::keyClick(List, Qt::Key_Delete);
        EXPECT_EQ(List->count(), 0);
    });
}

TEST_F(ExportDialog, NumberEditComplainsWhenLeftWithText) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        auto* Edit = Child<QLineEdit>(&Form, "seHTMLTableBorder");
        Edit->setText("12a");
        auto Box = AnswerNextMessageBox("ConvertErrorBox", QMessageBox::Ok);
        QFocusEvent Out(QEvent::FocusOut);
        QApplication::sendEvent(Edit, &Out);
        EXPECT_EQ(Box->Text, "12a is not a valid integer value");
        EXPECT_EQ(Edit->text().toStdString(), "12a");
    });
}

TEST_F(ExportDialog, ExportForwardsEventsAndReportsTheCount) {
    const std::string File = ScratchDir("events") + "/out.txt";
    Dialog.SetFileName(File);
    std::vector<std::string> Events;
    Dialog.OnBeginExport = [&](TTbExport* Sender) { Events.push_back("begin " + Sender->ClassName()); };
    Dialog.OnRecordExported = [&](TTbExport*, int RecNo) { Events.push_back("record " + std::to_string(RecNo)); };
    Dialog.OnEndExport = [&](TTbExport*) { Events.push_back("end"); };
    Dialog.OnGetExportText = [&](TTbExport*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "Name") Text = "«" + Text + "»";
    };
    int RTFCells = 0;
    Dialog.OnGetRTFCellParams = [&](TTbRTFExport*, TField*, TRTFAlign&, TFont*, TColor&) { ++RTFCells; };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "Text file");
        Child<QPlainTextEdit>(&Form, "mmHeader")->setPlainText("Kopf – 1\nKopf 2");
        Child<QListWidget>(&Form, "SrcList")->item(1)->setSelected(true);
        Child<QToolButton>(&Form, "btInclude")->click();
        auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        QTest::mouseClick(Child<QPushButton>(&Form, "btStart"), Qt::LeftButton);
        EXPECT_EQ(Done->Text, "3 record(s) are exported!");
        EXPECT_EQ(Child<QLabel>(&Form, "lbRecExported")->text().toStdString(), "3");
        EXPECT_EQ(Form.WorkState(), wsNone);
        EXPECT_EQ(Form.windowTitle().toStdString(), "Export data");
    });
    EXPECT_THAT(Events, ElementsAre("begin TTbASCIIExport", "record 1", "record 2", "record 3", "end"));
    EXPECT_EQ(RTFCells, 0);
    const std::string Text = ReadFile(File);
    EXPECT_THAT(Text, ::testing::StartsWith("Kopf – 1\r\nKopf 2\r\n"));
    EXPECT_THAT(Text, ::testing::HasSubstr("«Name 2»"));
    EXPECT_THAT(Text, ::testing::Not(::testing::HasSubstr("Price")));
}

TEST_F(ExportDialog, AnExporterFailureIsShownAndTheWindowStays) {
    Data->Close();
    Dialog.SetFileName(ScratchDir("closed") + "/out.csv");
    RunDialog(Dialog, [](TfrmExport& Form) {
        auto Box = AnswerNextMessageBox("ExceptionBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_EQ(Box->Text, "Dataset not active!");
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
        Data = SmallDataset(50);
        Dialog.SetDataset(Data.get());
        File = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/out.csv";
        Dialog.SetFileName(File);
    }
    // Presses Key (Escape) or the cancel button at record AtRecord, answering Answer.
    void CancelAt(int AtRecord, QMessageBox::StandardButton Answer, bool UseEscape, std::string& Question,
                  std::string& Final, int& Stops) {
        Dialog.OnRecordExported = [&, AtRecord, Answer, UseEscape](TTbExport*, int RecNo) {
            if (RecNo != AtRecord) return;
            auto* Form = Dialog.Form();
            EXPECT_EQ(Form->windowTitle().toStdString(), "Exporting data...");
            EXPECT_EQ(Child<QPushButton>(Form, "btCancel")->text().toStdString(), "Cancel");
            EXPECT_FALSE(Child<QTabWidget>(Form, "Pages")->isEnabled());
            auto Box = AnswerNextMessageBox("AbortBox", Answer);
            if (UseEscape)
                QTest::keyClick(Form, Qt::Key_Escape);
            else
                Child<QPushButton>(Form, "btCancel")->click();
            Question = Box->Text;
        };
        Dialog.OnStopExport = [&](TTbExport*) { ++Stops; };
        RunDialog(Dialog, [&](TfrmExport& Form) {
            ChooseType(Form, "CSV file");
            auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
            Child<QPushButton>(&Form, "btStart")->click();
            Final = Done->Text;
        });
    }
    std::string File;
};

TEST_F(ExportCancel, AnsweringNoLetsTheExportRunOn) {
    std::string Question, Final;
    int Stops = 0;
    CancelAt(10, QMessageBox::No, false, Question, Final, Stops);
    EXPECT_EQ(Question, "Abort export?");
    EXPECT_EQ(Final, "50 record(s) are exported!");
    EXPECT_EQ(Stops, 0);
}

TEST_F(ExportCancel, AnsweringYesStopsWithAWellFormedPartialFile) {
    std::string Question, Final;
    int Stops = 0;
    CancelAt(10, QMessageBox::Yes, true, Question, Final, Stops);
    EXPECT_EQ(Question, "Abort export?");
    EXPECT_EQ(Final, "10 record(s) are exported!");
    EXPECT_EQ(Stops, 1);
    const std::string Text = ReadFile(File);
    EXPECT_THAT(Text, ::testing::HasSubstr("Name 10"));
    EXPECT_THAT(Text, ::testing::Not(::testing::HasSubstr("Name 11")));
    EXPECT_THAT(Text, ::testing::EndsWith("\r\n"));
}

TEST_F(ExportCancel, WithoutConfirmationTheStopIsImmediateAndTheFileNotOpened) {
    Dialog.SetConfirmAbort(false);
    Dialog.SetAllowOpenFile(true);
    Dialog.SetShowFile(true);
    int Stops = 0;
    Dialog.OnStopExport = [&](TTbExport*) { ++Stops; };
    Dialog.OnRecordExported = [&](TTbExport*, int RecNo) {
        if (RecNo == 5) Child<QPushButton>(Dialog.Form(), "btCancel")->click();
    };
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "CSV file");
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_EQ(Form.RecordsExported(), 0);
        EXPECT_EQ(Child<QLabel>(&Form, "lbRecExported")->text().toStdString(), "5");
    });
    EXPECT_EQ(Stops, 1);
    EXPECT_TRUE(Shell.Calls.empty());
}

TEST_F(ExportDialog, HelpOpensTheHelpFileBesideTheProgramOnly) {
    const std::string HelpFile = QCoreApplication::applicationDirPath().toStdString() + "/TbExportDlg.hlp";
    std::remove(HelpFile.c_str());
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QPushButton>(&Form, "btHelp")->click();
        EXPECT_TRUE(Shell.Calls.empty());
        { std::ofstream(HelpFile) << "help"; }
        Child<QPushButton>(&Form, "btHelp")->click();
        ASSERT_EQ(Shell.Calls.size(), 1u);
        EXPECT_EQ(Shell.Calls[0].Verb, "open");
        EXPECT_EQ(Shell.Calls[0].FileName, HelpFile);
    });
    std::remove(HelpFile.c_str());
}

}  // namespace
}  // namespace tabulon::test
