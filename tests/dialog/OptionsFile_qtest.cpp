// The export options file: what each group writes, what loading restores,
// unwritable places and display labels an ini key cannot hold as they are.
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbJSONExport.h"
#include "platform/IniFiles.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Returns the item texts in the order the list shows them.
std::vector<std::string> Items(const QListWidget* List) {
    std::vector<std::string> result;
    for (int i = 0; i < List->count(); ++i) result.push_back(List->item(i)->text().toStdString());
    return result;
}

// Clicks each radio button in rgExpType whose caption equals Caption. A caption that matches none
// leaves the type unchanged.
void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) item->click();
}

// Row is a position in SrcList as it stands now, and the list shrinks after each include, so
// consecutive calls count from the changed list. Clearing the selection first keeps earlier
// selections from moving as well.
void Include(TfrmExport& Form, int Row) {
    auto* src = Child<QListWidget>(&Form, "SrcList");
    src->clearSelection();
    src->item(Row)->setSelected(true);
    Child<QToolButton>(&Form, "btInclude")->click();
}

// kAll covers every group these tests save except soFormatOptions, so the XLSX and JSON pages are
// not written by it.
const TSaveOptions kAll{soExportType, soFileName, soOpenAfterExport, soFormats, soFields};

// Each test gets a fresh dataset, a fresh dialog and its own scratch folder. File is the options
// file inside that folder and is not created by SetUp.
class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        File = Dir + "/TbExport.cfg";
    }
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
    std::string Dir, File;
};

// Only [General] with the type and [Fields] are written. HTML is stored as its ordinal 3, sections
// are separated by an empty line and lines end in CRLF. Each field appears in dataset order, with
// 1 when included and 0 otherwise.
TEST_F(OptionsFile, OnlyTheChosenGroupsAreWritten) {
    Dialog.SetSaveOptions({soExportType, soFields});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        Include(Form, 1);
        Dialog.SaveExportOptions(File);
    });
    EXPECT_EQ(ReadFile(File), "[General]\r\nExportType=3\r\n\r\n[Fields]\r\nID=0\r\nName=1\r\nPrice=0\r\nBorn=0\r\n");
}

// Values saved in one run are loaded into a second run that starts at aeExcel, so each restored
// value must come from the file.
TEST_F(OptionsFile, EverythingRoundTripsWithTextBeyondAscii) {
    Dialog.SetSaveOptions(kAll);
    Dialog.SetFileName(Dir + "/Ausgabe – März.xls");
    // The display label, not the field name, is the key in [Fields], written as Größe=1.
    Data->Fields(1)->SetDisplayLabel("Größe");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "SYLK file");
        Child<QLineEdit>(&Form, "eDateFormat")->setText("d. mmmm yyyy «Tag»");
        Child<QCheckBox>(&Form, "cbShowFile")->setChecked(false);
        Include(Form, 1);
        Dialog.SaveExportOptions(File);
    });
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Form.GetExportType(), aeExcel);
        Dialog.LoadExportOptions(File);
        EXPECT_EQ(Form.GetExportType(), aeSylk);
        // Choosing SYLK changed the extension to .slk before the save, and the name comes back
        // with its dash and umlaut unchanged.
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), Dir + "/Ausgabe – März.slk");
        EXPECT_EQ(Child<QLineEdit>(&Form, "eDateFormat")->text().toStdString(), "d. mmmm yyyy «Tag»");
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isChecked());
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "DstList")), ElementsAre("Größe"));
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre("ID", "Price", "Born"));
    });
    EXPECT_THAT(ReadFile(File), ::testing::HasSubstr("Größe=1\r\n"));
}

// The file holds only a type and an empty Integer entry; every other entry is missing.
TEST_F(OptionsFile, MissingEntriesGiveTheDefaults) {
    { std::ofstream(File, std::ios::binary) << "[General]\r\nExportType=7\r\n[Formats]\r\nInteger=\r\n"; }
    Dialog.SetSaveOptions(kAll);
    Dialog.SetShowFile(true);
    Dialog.SetFileName("keep.xls");
    Dialog.DefaultFormats()->SetFloatFormat("0.000");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QLineEdit>(&Form, "eFloatFormat")->setText("typed");
        Include(Form, 0);
        Dialog.LoadExportOptions(File);
        // ExportType=7 selects aeCSV. With no FileName entry the current name is kept and only its
        // extension follows the type, so keep.xls becomes keep.csv.
        EXPECT_EQ(Form.GetExportType(), aeCSV);
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), "keep.csv");
        // A missing open-after-export entry leaves the box unchecked even though SetShowFile(true)
        // was set.
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isChecked());
        // Missing formats come from the dialog's DefaultFormats, replacing the typed value. The
        // empty Integer entry counts as missing and gives TTbFormats' own default.
        EXPECT_EQ(Child<QLineEdit>(&Form, "eFloatFormat")->text().toStdString(), "0.000");
        EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), TTbFormats().IntegerFormat());
        // With no [Fields] section, the field included earlier moves back and the destination list
        // ends up empty.
        EXPECT_EQ(Child<QListWidget>(&Form, "DstList")->count(), 0);
    });
}

// Only three types are offered, yet HTML is still stored as 3, its ordinal, and not as its
// position among the offered buttons.
TEST_F(OptionsFile, StoredTypeIsFoundAmongTheOfferedOnes) {
    Dialog.SetAllowedExports({aeExcel, aeHTML, aeText});
    Dialog.SetSaveOptions({soExportType});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        Dialog.SaveExportOptions(File);
        EXPECT_EQ(ReadFile(File), "[General]\r\nExportType=3\r\n");
        ChooseType(Form, "Text file");
        Dialog.LoadExportOptions(File);
        EXPECT_EQ(Form.GetExportType(), aeHTML);
        // A type that is not offered keeps the current choice.
        TIniFile(File).WriteInteger("General", "ExportType", 11);
        Dialog.LoadExportOptions(File);
        EXPECT_EQ(Form.GetExportType(), aeHTML);
    });
}

// Auto-loading runs before the callback sees the form, so ExportType=12 has already selected
// aeClipboard, and that type disables the file name field.
TEST_F(OptionsFile, AutomaticLoadingSelectsTheClipboardBeforeTheFormShows) {
    { std::ofstream(File, std::ios::binary) << "[General]\r\nExportType=12\r\n"; }
    Dialog.SetSaveOptions({soExportType});
    Dialog.SetAutoLoadOptions(true);
    Dialog.SetSaveFileName(File);
    RunDialog(Dialog, [](TfrmExport& Form) {
        EXPECT_EQ(Form.GetExportType(), aeClipboard);
        EXPECT_FALSE(Child<QLineEdit>(&Form, "edFileName")->isEnabled());
    });
}

// What cannot be read from a file loaded automatically yields the defaults of
// a missing file, and the window opens.
TEST_F(OptionsFile, AutomaticLoadingOfABadFileGivesTheDefaults) {
    namespace fs = std::filesystem;
    // write truncates File and writes the bytes; the stream closes at the end of the statement.
    const auto write = [&](const std::string& Bytes) { std::ofstream(File, std::ios::binary) << Bytes; };
    // Both arrays hold embedded NUL bytes, so each string is built from sizeof minus the
    // terminator. A std::string built from the pointer alone would stop at the first NUL.
    static const char binary[] =
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\xff\xfe[General]\nExportType=3\n";
    static const char nulInText[] = "[General]\r\nExportType=3\r\nFileName=x\0y\r\n";
    struct TCase {
        const char* Name;
        std::function<void()> Make;
    };
    // Each case makes File unusable as options in a different way, and every case must give the
    // state a missing file would.
    const std::vector<TCase> cases = {
        {"binary", [&] { write(std::string(binary, sizeof binary - 1)); }},
        {"NUL bytes in text", [&] { write(std::string(nulInText, sizeof nulInText - 1)); }},
        {"a folder", [&] { fs::create_directory(File); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0); }},
        {"100 MB",
         [&] {
             // The valid leading lines are padded with zero bytes up to 100 << 20 = 104857600
             // bytes, and even those leading lines must not be applied.
             write("[General]\r\nExportType=3\r\nOpenFileAfterExport=1\r\n");
             fs::resize_file(File, 100u << 20);
         }},
        {"unknown export type", [&] { write("[General]\r\nExportType=16\r\n"); }},
        {"negative export type", [&] { write("[General]\r\nExportType=-1\r\n"); }},
        {"huge numbers",
         [&] {
             write("[General]\r\nExportType=99999999999999999999999\r\nOpenFileAfterExport=99999999999999999999\r\n");
         }},
        // 2^32 + 3 must not be taken for 3 (HTML).
        {"ordinal past 32 bits", [&] { write("[General]\r\nExportType=4294967299\r\n"); }},
    };
    Dialog.SetSaveOptions(kAll);
    Dialog.SetAutoLoadOptions(true);
    Dialog.SetSaveFileName(File);
    Dialog.SetFileName("keep.xls");
    for (const TCase& Case : cases) {
        // SCOPED_TRACE adds the case name to any failure raised within this iteration.
        SCOPED_TRACE(Case.Name);
        // remove_all clears whatever the previous case left, a folder or a FIFO included, before
        // the next case is made.
        fs::remove_all(File);
        Case.Make();
        // SetShowFile(true) is set again each time, and the box must still come up unchecked, as
        // it does for a file lacking that entry.
        Dialog.SetShowFile(true);
        RunDialog(Dialog, [&](TfrmExport& Form) {
            EXPECT_EQ(Form.GetExportType(), aeExcel);
            EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), "keep.xls");
            EXPECT_FALSE(Child<QCheckBox>(&Form, "cbShowFile")->isChecked());
            EXPECT_EQ(Child<QLineEdit>(&Form, "eIntFormat")->text().toStdString(), TTbFormats().IntegerFormat());
            // All four fields stay in the source list, so no [Fields] data was applied.
            EXPECT_EQ(Child<QListWidget>(&Form, "SrcList")->count(), 4);
        });
    }
    // The last case's file is removed so no FIFO stays behind in the scratch folder.
    fs::remove_all(File);
}

// The button reports what it cannot read and changes nothing; a FIFO is
// refused without waiting for a writer.
TEST_F(OptionsFile, TheLoadButtonReportsAFileItCannotRead) {
    // mkfifo is POSIX, and the FIFO takes the place of the options file.
    ASSERT_EQ(::mkfifo(File.c_str(), 0600), 0);
    Dialog.SetSaveOptions(kAll);
    Dialog.SetSaveFileName(File);
    Dialog.SetFileName("keep.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        std::shared_ptr<TAnswer> box;
        HandleNextModal([&](QWidget* Modal) {
            // The message box answer is armed inside the file dialog's handler, so it is in place
            // before accept opens the error box.
            box = AnswerNextMessageBox("OptionsErrorBox", QMessageBox::Ok);
            auto* open = qobject_cast<QFileDialog*>(Modal);
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->objectName(), "odOptions");
            open->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(File));
            QMetaObject::invokeMethod(open, "accept");
        });
        Child<QPushButton>(&Form, "btLoadOptions")->click();
        // box stays null if the file dialog handler never ran.
        ASSERT_NE(box, nullptr);
        EXPECT_THAT(box->Text, ::testing::HasSubstr("not a regular file"));
        // The type and file name keep what ChooseType set, with keep.xls having become keep.html.
        EXPECT_EQ(Form.GetExportType(), aeHTML);
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), "keep.html");
    });
}

// The options are saved when the dialog closes, with the type the form was left in: LaTeX, ordinal
// 10.
TEST_F(OptionsFile, AutomaticSavingRecordsTheStateTheFormWasLeftIn) {
    Dialog.SetSaveOptions({soExportType});
    Dialog.SetAutoSaveOptions(true);
    Dialog.SetSaveFileName(File);
    RunDialog(Dialog, [](TfrmExport& Form) { ChooseType(Form, "LaTeX"); });
    EXPECT_EQ(ReadFile(File), "[General]\r\nExportType=10\r\n");
}

// The file marks Name as included, but that field is hidden and only visible fields are offered,
// so Name appears in neither list. Born, absent from the file, stays in the source list.
TEST_F(OptionsFile, OnlyVisibleFieldsAreListedWhateverTheFileSays) {
    { std::ofstream(File, std::ios::binary) << "[Fields]\r\nID=1\r\nName=1\r\nPrice=0\r\n"; }
    Data->Fields(1)->SetVisible(false);
    Dialog.SetOnlyVisibleFields(true);
    Dialog.SetSaveOptions({soFields});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Dialog.LoadExportOptions(File);
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "DstList")), ElementsAre("ID"));
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre("Price", "Born"));
    });
}

// Saving rewrites only the FileName entry in place. The comment line, the foreign section and the
// section order stay as they were, and no empty line is added.
TEST_F(OptionsFile, OtherSectionsOfAnExistingFileAreKept) {
    { std::ofstream(File, std::ios::binary) << "; kept\r\n[Mine]\r\nA=1\r\n[General]\r\nFileName=old\r\n"; }
    Dialog.SetSaveOptions({soFileName});
    Dialog.SetFileName("new.xls");
    RunDialog(Dialog, [&](TfrmExport&) { Dialog.SaveExportOptions(File); });
    EXPECT_EQ(ReadFile(File), "; kept\r\n[Mine]\r\nA=1\r\n[General]\r\nFileName=new.xls\r\n");
}

// Saving to a path beneath a regular file fails. The error box names the full path, and the form
// stays open with its file name and fields.
TEST_F(OptionsFile, AnUnwritablePlaceIsReportedAndTheFormKeepsItsState) {
    // A folder that is a file cannot be written into, whatever the rights.
    const std::string locked = Dir + "/plain-file";
    { std::ofstream(locked) << "not a folder"; }
    Dialog.SetSaveOptions(kAll);
    Dialog.SetFileName("state.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Include(Form, 0);
        auto box = AnswerNextMessageBox("OptionsErrorBox", QMessageBox::Ok);
        Dialog.SaveExportOptions(locked + "/TbExport.cfg");
        EXPECT_THAT(box->Text, ::testing::HasSubstr(locked + "/TbExport.cfg"));
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), "state.xls");
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "DstList")), ElementsAre("ID"));
        EXPECT_TRUE(Form.isVisible());
    });
}

// '=' anywhere becomes %3D, while '[' and ';' are escaped only as the first character, so x[;y
// stays as it is and [x] keeps its closing bracket. '%' always becomes %25, so the label a%3Db
// gives a%253Db and cannot be read back as a=b. Non-ASCII letters and the empty label pass through
// unchanged.
TEST(OptionsFileKey, PlainLabelsStayAndOthersAreEscapedReversibly) {
    struct TCase {
        std::string Label, Key;
    };
    const std::vector<TCase> cases = {{"Name", "Name"}, {"Größe in €", "Größe in €"},
                                      {"a=b", "a%3Db"}, {"[x]", "%5Bx]"},
                                      {";c", "%3Bc"},   {"x[;y", "x[;y"},
                                      {"50%", "50%25"}, {"a%3Db", "a%253Db"},
                                      {"", ""}};
    for (const TCase& Case : cases) EXPECT_EQ(OptionsFileKey(Case.Label), Case.Key) << Case.Label;
}

// Include(Form, 1) moves [Total], after which a=b sits at row 0. The file still lists the fields
// in dataset order, escaped, and loading matches each escaped key back to its label.
TEST_F(OptionsFile, LabelsAnIniKeyCannotHoldKeepTheirChoice) {
    Data->Fields(0)->SetDisplayLabel("a=b");
    Data->Fields(1)->SetDisplayLabel("[Total]");
    Data->Fields(2)->SetDisplayLabel(";Note");
    Data->Fields(3)->SetDisplayLabel("a");
    Dialog.SetSaveOptions({soFields});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Include(Form, 1);
        Include(Form, 0);
        Dialog.SaveExportOptions(File);
    });
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Dialog.LoadExportOptions(File);
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "DstList")), ElementsAre("a=b", "[Total]"));
        EXPECT_THAT(Items(Child<QListWidget>(&Form, "SrcList")), ElementsAre(";Note", "a"));
    });
    EXPECT_EQ(ReadFile(File), "[Fields]\r\na%3Db=1\r\n%5BTotal]=1\r\n%3BNote=0\r\na=0\r\n");
}

// Before each load the type is set to one the ordinal does not select, SQL for 0 and MS Excel
// otherwise, so a load that changed nothing would fail.
TEST_F(OptionsFile, EveryStoredOrdinalSelectsItsType) {
    // Files of the first versions hold 0 to 12; XLSX, JSON and JSON Lines follow.
    const char* const captions[] = {
        "MS Excel",  "MS Word",   "RTF",   "HTML", "Text file",         "XML",  "DBF",  "CSV file",
        "DIFF file", "SYLK file", "LaTeX", "SQL",  "Windows Clipboard", "XLSX", "JSON", "JSON Lines"};
    Dialog.SetSaveOptions({soExportType});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        for (int ordinal = 0; ordinal < static_cast<int>(std::size(captions)); ++ordinal) {
            ChooseType(Form, ordinal == 0 ? "SQL" : "MS Excel");
            { std::ofstream(File, std::ios::binary) << "[General]\r\nExportType=" << ordinal << "\r\n"; }
            Dialog.LoadExportOptions(File);
            // Saving straight back must give the same number, so each of the 16 ordinals is stored
            // and read unchanged.
            EXPECT_EQ(Form.GetExportType(), ordinal) << captions[ordinal];
            EXPECT_STREQ(ExportTypeInfo(Form.GetExportType()).Caption, captions[ordinal]);
            Dialog.SaveExportOptions(File);
            EXPECT_EQ(ReadFile(File), "[General]\r\nExportType=" + std::to_string(ordinal) + "\r\n");
        }
    });
}

// Format options go into per-type sections: [XLSX], with keys prefixed by ExcelOptions., and
// [JSON], written even though JSON Lines was the type selected.
TEST_F(OptionsFile, XLSXAndJSONPagesRoundTrip) {
    Dialog.SetSaveOptions({soExportType, soFormatOptions});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "JSON Lines");
        Child<QCheckBox>(&Form, "cbJSONFormatDates")->setChecked(true);
        ChooseType(Form, "XLSX");
        Child<QLineEdit>(&Form, "edXLSXPageHeader")->setText("&LKopf – März");
        // An empty footer is saved as an empty value and loads back empty rather than as the
        // default footer.
        Child<QLineEdit>(&Form, "edXLSXPageFooter")->setText("");
        Child<QCheckBox>(&Form, "cbXLSXColHeaders")->setChecked(false);
        Child<QCheckBox>(&Form, "cbXLSXAutoFilter")->setChecked(true);
        TFont* header = Form.XLSXExp()->ExcelOptions()->RowHeaderFont();
        header->SetName("Liberation Serif");
        header->SetSize(14);
        header->SetStyle({fsItalic, fsUnderline});
        HandleNextModal([](QWidget* Modal) {
            auto* colors = qobject_cast<QColorDialog*>(Modal);
            ASSERT_NE(colors, nullptr);
            // QColor(0x12,0x34,0x56) is saved as TColor 0x563412, with blue 0x56 in the high byte
            // and red 0x12 in the low byte, written in decimal.
            colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
            colors->accept();
        });
        Child<QPushButton>(&Form, "btXLSXHFontColor")->click();
        Dialog.SaveExportOptions(File);
    });
    const std::string text = ReadFile(File);
    EXPECT_THAT(text, ::testing::HasSubstr("[XLSX]\r\nExcelOptions.PageHeader=&LKopf – März\r\n"
                                           "ExcelOptions.PageFooter=\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("ExcelOptions.RowHeaderFont.Name=Liberation Serif\r\n"
                                           "ExcelOptions.RowHeaderFont.Size=14\r\n"
                                           "ExcelOptions.RowHeaderFont.Style=[fsItalic,fsUnderline]\r\n"
                                           "ExcelOptions.RowHeaderFont.Color=" +
                                           std::to_string(0x563412) +
                                           "\r\nColHeaders=0\r\nFreezeCaptionRow=0\r\nAutoFilter=1\r\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("[JSON]\r\nFormatDates=1\r\n"));
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Dialog.LoadExportOptions(File);
        EXPECT_EQ(Form.GetExportType(), aeXLSX);
        EXPECT_EQ(Child<QLineEdit>(&Form, "edXLSXPageHeader")->text().toStdString(), "&LKopf – März");
        EXPECT_EQ(Child<QLineEdit>(&Form, "edXLSXPageFooter")->text().toStdString(), "");
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbXLSXColHeaders")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbXLSXFreezeCaptionRow")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbXLSXAutoFilter")->isChecked());
        // AutoFilter comes back checked but disabled, because the column headers box loaded
        // unchecked.
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbXLSXAutoFilter")->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbJSONFormatDates")->isChecked());
        const TFont* header = Form.XLSXExp()->ExcelOptions()->RowHeaderFont();
        EXPECT_EQ(header->Name(), "Liberation Serif");
        EXPECT_EQ(header->Size(), 14);
        EXPECT_EQ(header->Style(), (TFontStyles{fsItalic, fsUnderline}));
        EXPECT_EQ(header->Color(), 0x563412);
        // DefaultFont was never changed in the first run, so it keeps Arial.
        EXPECT_EQ(Form.XLSXExp()->ExcelOptions()->DefaultFont()->Name(), "Arial");
    });
}

// Only the font name in this file is usable; the size and style cannot be parsed, and ColHeaders
// is neither 0 nor 1.
TEST_F(OptionsFile, FormatOptionsAFileLacksOrGarblesKeepTheirValues) {
    {
        std::ofstream(File, std::ios::binary)
            << "[XLSX]\r\nExcelOptions.DefaultFont.Size=big\r\n"
               "ExcelOptions.DefaultFont.Style=[fsBlinking]\r\n"
               "ExcelOptions.DefaultFont.Name=Liberation Mono\r\nColHeaders=maybe\r\n";
    }
    Dialog.SetSaveOptions({soFormatOptions});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QLineEdit>(&Form, "edXLSXPageHeader")->setText("typed");
        Dialog.LoadExportOptions(File);
        const TFont* font = Form.XLSXExp()->ExcelOptions()->DefaultFont();
        EXPECT_EQ(font->Name(), "Liberation Mono");
        // Garbled values keep what the font had before, size 10 and an empty style, and
        // ColHeaders=maybe leaves the box checked.
        EXPECT_EQ(font->Size(), 10);
        EXPECT_TRUE(font->Style().Empty());
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbXLSXColHeaders")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(&Form, "cbJSONFormatDates")->isChecked());
        // Unlike missing [Formats] entries, which fall back to defaults, format options the file
        // lacks keep what was typed.
        EXPECT_EQ(Child<QLineEdit>(&Form, "edXLSXPageHeader")->text().toStdString(), "typed");
    });
}

}  // namespace
}  // namespace tabulon::test
