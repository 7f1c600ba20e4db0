// The format option pages: what each copies into its exporter, the HTML
// preview and templates, and the font samples.
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <fstream>

#include "dialog/QtCompat.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "platform/Services.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (item->text() == Caption) item->click();
}

// Starts the export and answers the count message.
void Export(TfrmExport& Form) {
    auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
    Child<QPushButton>(&Form, "btStart")->click();
    EXPECT_TRUE(done->Seen);
}

// Answers the next colour dialog with Color.
void ChooseColor(const QColor& Color) {
    HandleNextModal([Color](QWidget* Modal) {
        auto* dialog = qobject_cast<QColorDialog*>(Modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName().toStdString(), "ColorDialog");
        dialog->setCurrentColor(Color);
        dialog->accept();
    });
}

QColor Background(const QWidget* W) { return W->palette().color(QPalette::Window); }
QColor TextColor(const QWidget* W) { return W->palette().color(QPalette::WindowText); }

class OptionPages : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dialog.SetAllowOpenFile(false);
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
    std::string Dir;
};

// The table name is taken from the stem of the file name, orders.xls giving orders, until the user
// types one. After that, a new file name such as other.sql no longer overwrites the typed name.
TEST_F(OptionPages, SQLTableNameComesFromTheFileNameUntilTyped) {
    Dialog.SetFileName(Dir + "/orders.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        auto* table = Child<QLineEdit>(&Form, "edSQLTableName");
        ChooseType(Form, "SQL");
        EXPECT_EQ(table->text().toStdString(), "orders");
        table->setText("Bestellungen");
        Child<QLineEdit>(&Form, "edFileName")->setText(QString::fromStdString(Dir + "/other.sql"));
        EXPECT_EQ(table->text().toStdString(), "Bestellungen");
        // The record count field is disabled before cbSQLCommitAfter is clicked and stays disabled
        // after the click, while the commit statement field becomes enabled.
        EXPECT_FALSE(Child<QLineEdit>(&Form, "seSQLCommitRecCount")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(&Form, "edSQLCommitStatement")->text().toStdString(), "COMMIT WORK;");
        Child<QCheckBox>(&Form, "cbSQLCommitAfter")->click();
        EXPECT_FALSE(Child<QLineEdit>(&Form, "seSQLCommitRecCount")->isEnabled());
        EXPECT_TRUE(Child<QLineEdit>(&Form, "edSQLCommitStatement")->isEnabled());
        // The terminator field is left empty here, yet the exporter still ends statements with
        // ';', so an empty entry falls back to that character.
        Child<QLineEdit>(&Form, "edSQLStatementTerm")->clear();
        // The count field is disabled, but setText still changes its text and the exporter
        // receives 2, so a disabled field's text is still copied at start.
        Child<QLineEdit>(&Form, "seSQLCommitRecCount")->setText("2");
        Child<QLineEdit>(&Form, "edSQLNullStr")->setText("nichts");
        Export(Form);
        EXPECT_EQ(Form.SQLExp()->StatementTerm(), ';');
        EXPECT_EQ(Form.SQLExp()->CommitRecCount(), 2);
        EXPECT_TRUE(Form.SQLExp()->CommitAfterScript());
        EXPECT_EQ(Form.SQLExp()->TableName(), "Bestellungen");
    });
    // The script goes to other.sql, the last name typed into edFileName, and uses the typed table
    // name and the default commit statement.
    const std::string script = ReadFile(Dir + "/other.sql");
    EXPECT_THAT(script, ::testing::HasSubstr("INSERT INTO Bestellungen"));
    EXPECT_THAT(script, ::testing::HasSubstr("COMMIT WORK;"));
}

// The CSS field is disabled, so the name typed into it is ignored and UsingCSS stays usInternal.
// The record limit is typed as 100 with its box unchecked, so MaxRecords reads 0. The unparsable
// border text x ends as a border of 1.
TEST_F(OptionPages, HTMLPageIsCopiedAtEveryStart) {
    Dialog.SetFileName(Dir + "/page.html");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        EXPECT_FALSE(Child<QLineEdit>(&Form, "edHTMLCSS")->isEnabled());
        Child<QLineEdit>(&Form, "edHTMLCSS")->setText("ignored.css");
        Child<QLineEdit>(&Form, "edHTMLTitle")->setText("Übersicht");
        Child<QLineEdit>(&Form, "edHTMLBodyAdvanced")->setText("bgproperties=fixed");
        Child<QLineEdit>(&Form, "seHTMLMaxRecords")->setText("100");
        Child<QLineEdit>(&Form, "seHTMLTableBorder")->setText("x");
        // Starting twice shows that each start appends the body attribute line to
        // AdvancedAttributes rather than replacing it, which is why the line appears two times.
        Export(Form);
        Export(Form);
        TTbHTMLExport* html = Form.HTMLExp();
        EXPECT_EQ(html->MaxRecords(), 0);
        EXPECT_EQ(html->UsingCSS(), usInternal);
        EXPECT_EQ(html->TableOptions()->Border(), 1);
        EXPECT_THAT(html->HTMLOptions()->AdvancedAttributes()->Lines(),
                    ::testing::ElementsAre("bgproperties=fixed", "bgproperties=fixed"));
        // Checking cbHTMLMaxRecords enables the limit field, and the next start copies 2 into
        // MaxRecords.
        Child<QCheckBox>(&Form, "cbHTMLMaxRecords")->setChecked(true);
        EXPECT_TRUE(Child<QLineEdit>(&Form, "seHTMLMaxRecords")->isEnabled());
        Child<QLineEdit>(&Form, "seHTMLMaxRecords")->setText("2");
        Export(Form);
        EXPECT_EQ(html->MaxRecords(), 2);
    });
    // With a limit of 2 the page written is page01.html rather than page.html, and the typed title
    // reaches the file with its non-ASCII letter unchanged.
    EXPECT_THAT(ReadFile(Dir + "/page01.html"), ::testing::HasSubstr(" <Title>Übersicht</Title>"));
}

// Classic is the template selected on entry, and its TableBgColor is the colour the OddRow4 swatch
// shows.
TEST_F(OptionPages, PreviewColoursChangeTheExporterAndTheTemplate) {
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        auto* Template = Child<QComboBox>(&Form, "cbxTemplate");
        EXPECT_EQ(Template->currentText().toStdString(), "Classic");
        TTbHTMLExport* html = Form.HTMLExp();
        const TColor classicEven = html->TableOptions()->TableBgColor();
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), qt::ToQColor(classicEven));
        // The options tab is made current before the preview swatches are clicked, as a user would
        // see them.
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsHTMLOptions"));
        // Clicking OddRow2 near its corner sets TableBgColor to clLime, the TColor expected for
        // Qt::green. OddRow4 changes with it, so the odd-row swatches share that one colour. Row1
        // follows OddRowBgColor instead, and a change made from the preview marks the template
        // Custom.
        ChooseColor(Qt::green);
        QTest::mouseClick(Child<QWidget>(&Form, "OddRow2"), Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(html->TableOptions()->TableBgColor(), clLime);
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), QColor(Qt::green));
        EXPECT_EQ(Background(Child<QWidget>(&Form, "Row1")), qt::ToQColor(html->TableOptions()->OddRowBgColor()));
        EXPECT_EQ(Template->currentText().toStdString(), "Custom");
        EXPECT_EQ(html->HTMLTemplate(), htCustom);
        ChooseColor(Qt::red);
        // Clicking a data cell sets TableFontColor, and Data12, a different cell, then draws its
        // text red.
        QTest::mouseClick(Child<QWidget>(&Form, "Data5"), Qt::LeftButton);
        EXPECT_EQ(html->TableOptions()->TableFontColor(), clRed);
        EXPECT_EQ(TextColor(Child<QWidget>(&Form, "Data12")), QColor(Qt::red));
        // setCurrentIndex does not emit activated, so the signal is sent by hand. Reselecting
        // Classic restores the template's colours to both the exporter and the preview.
        Template->setCurrentIndex(htClassic);
        emit Template->activated(htClassic);
        EXPECT_EQ(html->TableOptions()->TableBgColor(), classicEven);
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), qt::ToQColor(classicEven));
    });
}

// The template file sets only a text colour and a header background, with CRLF line ends. The
// border colour, absent from the file, keeps the value it had before loading.
TEST_F(OptionPages, LoadedTemplateShowsAsCustom) {
    const std::string file = Dir + "/red.htf";
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the dialog reads it.
        std::ofstream(file, std::ios::binary)
            << "[HTML options]\r\nFont-color=255\r\n[Table options]\r\nHeader-bgcolor=0x00FF00\r\n";
    }
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        TTbHTMLExport* html = Form.HTMLExp();
        const TColor border = html->TableOptions()->BorderColor();
        HandleNextModal([&](QWidget* Modal) {
            auto* open = qobject_cast<QFileDialog*>(Modal);
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->objectName().toStdString(), "odTemplate");
            // Typed into the dialog's name field, as a user would.
            auto* name = open->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(file));
            // accept is a slot, so invokeMethod can call it by name on the file dialog once the
            // name is typed.
            QMetaObject::invokeMethod(open, "accept");
        });
        Child<QPushButton>(&Form, "btLoadTemplate")->click();
        // A loaded template shows as Custom. The file's Font-color value reads back as clRed for
        // the default text, and its header background lands on the ColHead3 swatch.
        EXPECT_EQ(Child<QComboBox>(&Form, "cbxTemplate")->currentText().toStdString(), "Custom");
        EXPECT_EQ(html->HTMLOptions()->TextFont()->Color(), clRed);
        EXPECT_EQ(html->TableOptions()->BorderColor(), border);
        EXPECT_EQ(TextColor(Child<QWidget>(&Form, "lbHTMLDefaultText")), QColor(Qt::red));
        EXPECT_EQ(Background(Child<QWidget>(&Form, "ColHead3")), QColor(0, 255, 0));
    });
}

// No type is chosen first, so the footer default and the page header are checked on the type the
// form starts with, which still uses the .xls name.
TEST_F(OptionPages, ExcelAndXMLPagesReachTheirExporters) {
    Dialog.SetFileName(Dir + "/book.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "edExcelPageFooter")->text().toStdString(), "Page &P of &N");
        Child<QLineEdit>(&Form, "edExcelPageHeader")->setText("Kopfzeile – ä");
        Export(Form);
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->PageHeader(), "Kopfzeile – ä");
        // Choosing XML changes the file name's extension, so the second start writes book.xml
        // beside book.xls.
        ChooseType(Form, "XML");
        Child<QCheckBox>(&Form, "cbXMLStandAlone")->setChecked(true);
        Child<QLineEdit>(&Form, "edXMLEncoding")->setText("ISO-8859-1");
        Export(Form);
    });
    const std::string xml = ReadFile(Dir + "/book.xml");
    // Both the typed encoding and the stand-alone box appear in the XML declaration.
    EXPECT_THAT(xml, ::testing::HasSubstr("encoding=\"ISO-8859-1\""));
    EXPECT_THAT(xml, ::testing::HasSubstr("standalone=\"yes\""));
}

// Whether the sample box shows any pixel of that colour.
bool Shows(QWidget* Box, const QColor& Color) {
    // The widget is grabbed as an image and every pixel is compared exactly, so a shade blended at
    // a glyph's edge does not count. An empty image gives false.
    const QImage image = Box->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == Color) return true;
    return false;
}

// pick sets the colour on the row header font directly, then opens the font dialog and accepts it
// unchanged. That click is what makes the form map the font colour to an ecl value and repaint the
// sample.
TEST_F(OptionPages, ExcelRowHeaderSampleIsDrawnInItsExcelColour) {
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsExcelOptions"));
        TFont* font = Form.ExcelExp()->ExcelOptions()->RowHeaderFont();
        auto* box = Child<QWidget>(&Form, "pbxExcelHeaderFont");
        const auto pick = [&](TColor Color) {
            font->SetColor(Color);
            HandleNextModal([](QWidget* Modal) {
                auto* fonts = qobject_cast<QFontDialog*>(Modal);
                ASSERT_NE(fonts, nullptr);
                fonts->accept();
            });
            Child<QPushButton>(&Form, "btExcelHFontSelect")->click();
        };
        pick(clRed);
        // clRed has a matching entry, eclRed. A colour with no matching entry, such as 0x123456,
        // falls back to eclDefault, and the sample is then drawn in black.
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclRed);
        EXPECT_TRUE(Shows(box, QColor(Qt::red)));
        pick(static_cast<TColor>(0x123456));
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclDefault);
        EXPECT_FALSE(Shows(box, QColor(Qt::red)));
        EXPECT_TRUE(Shows(box, QColor(Qt::black)));
    });
}

// Choosing XLSX rewrites book.xls as book.xlsx, and the column headers box starts checked.
TEST_F(OptionPages, XLSXPageReachesItsExporterAndShowsFontColours) {
    Dialog.SetFileName(Dir + "/book.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "XLSX");
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), Dir + "/book.xlsx");
        EXPECT_EQ(Child<QLineEdit>(&Form, "edXLSXPageFooter")->text().toStdString(), "Page &P of &N");
        EXPECT_TRUE(Child<QCheckBox>(&Form, "cbXLSXColHeaders")->isChecked());
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsXLSXOptions"));
        auto* sample = Child<QWidget>(&Form, "pbxXLSXHeaderFont");
        EXPECT_FALSE(Shows(sample, QColor(0x00, 0x80, 0x40)));
        // QColor(0x00,0x80,0x40) is stored as TColor 0x408000: red goes in the low byte, green in
        // the next and blue above, so 0x40<<16 | 0x80<<8 | 0x00.
        ChooseColor(QColor(0x00, 0x80, 0x40));
        Child<QPushButton>(&Form, "btXLSXHFontColor")->click();
        EXPECT_EQ(Form.XLSXExp()->ExcelOptions()->RowHeaderFont()->Color(), 0x408000);
        EXPECT_TRUE(Shows(sample, QColor(0x00, 0x80, 0x40)));
        // Cancelling the colour dialog keeps the colour.
        const TColor text = Form.XLSXExp()->ExcelOptions()->DefaultFont()->Color();
        // reject closes the dialog as cancelled. The cast assumes the next modal is a QDialog.
        HandleNextModal([](QWidget* Modal) { qobject_cast<QDialog*>(Modal)->reject(); });
        Child<QPushButton>(&Form, "btXLSXDFontColor")->click();
        EXPECT_EQ(Form.XLSXExp()->ExcelOptions()->DefaultFont()->Color(), text);
        Child<QLineEdit>(&Form, "edXLSXPageHeader")->setText("&CKopfzeile – ä");
        auto* freeze = Child<QCheckBox>(&Form, "cbXLSXFreezeCaptionRow");
        auto* filter = Child<QCheckBox>(&Form, "cbXLSXAutoFilter");
        // Freeze and filter are enabled only while cbXLSXColHeaders is checked.
        EXPECT_TRUE(freeze->isEnabled());
        freeze->setChecked(true);
        filter->setChecked(true);
        Export(Form);
        EXPECT_EQ(Form.XLSXExp()->ExcelOptions()->PageHeader(), "&CKopfzeile – ä");
        EXPECT_TRUE(Form.XLSXExp()->FreezeCaptionRow());
        EXPECT_TRUE(Form.XLSXExp()->AutoFilter());
        // Without a caption row there is nothing to freeze or filter.
        Child<QCheckBox>(&Form, "cbXLSXColHeaders")->setChecked(false);
        EXPECT_FALSE(freeze->isEnabled());
        EXPECT_FALSE(filter->isEnabled());
        Export(Form);
        EXPECT_FALSE(Form.XLSXExp()->ColHeaders());
    });
    // Only the first two bytes are compared: PK, which every zip container starts with.
    EXPECT_EQ(ReadFile(Dir + "/book.xlsx").substr(0, 2), "PK");
}

// Choosing JSON selects the array layout. Clicking the lines button changes the export type itself
// to aeJSONLines and the extension to .jsonl; clicking array goes back to aeJSON and .json.
TEST_F(OptionPages, JSONLayoutFollowsTheTypeAndChoosesIt) {
    Dialog.SetFileName(Dir + "/rows.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        auto* array = Child<QRadioButton>(&Form, "rbJSONArray");
        auto* lines = Child<QRadioButton>(&Form, "rbJSONLines");
        ChooseType(Form, "JSON");
        EXPECT_TRUE(array->isChecked());
        EXPECT_FALSE(lines->isChecked());
        lines->click();
        EXPECT_EQ(Form.GetExportType(), aeJSONLines);
        EXPECT_EQ(Child<QLineEdit>(&Form, "edFileName")->text().toStdString(), Dir + "/rows.jsonl");
        Export(Form);
        array->click();
        EXPECT_EQ(Form.GetExportType(), aeJSON);
        Export(Form);
    });
    // The lines file starts straight with the first record, while the array file opens with a
    // bracket and a newline before it.
    EXPECT_EQ(ReadFile(Dir + "/rows.jsonl").substr(0, 7), "{\"ID\":1");
    EXPECT_EQ(ReadFile(Dir + "/rows.json").substr(0, 9), "[\n{\"ID\":1");
}

// With aeJSONLines missing from the allowed exports, its layout button is disabled while the array
// layout stays chosen.
TEST_F(OptionPages, JSONLayoutNotOfferedCannotBeChosen) {
    Dialog.SetAllowedExports({aeCSV, aeJSON});
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "JSON");
        EXPECT_TRUE(Child<QRadioButton>(&Form, "rbJSONArray")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(&Form, "rbJSONLines")->isEnabled());
    });
}

// The typed date format is ignored until cbJSONFormatDates is checked. The first file holds
// 2001-02-03; the second holds the same date run through dd.mm.yyyy, giving 03.02.2001.
TEST_F(OptionPages, JSONDatesAreISOUnlessTheFormatsAreAsked) {
    Dialog.SetFileName(Dir + "/iso.json");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "JSON");
        Child<QLineEdit>(&Form, "eDateFormat")->setText("dd.mm.yyyy");
        Export(Form);
        Child<QCheckBox>(&Form, "cbJSONFormatDates")->setChecked(true);
        // The new name keeps the second start from overwriting iso.json.
        Child<QLineEdit>(&Form, "edFileName")->setText(QString::fromStdString(Dir + "/shown.json"));
        Export(Form);
    });
    EXPECT_THAT(ReadFile(Dir + "/iso.json"), ::testing::HasSubstr("\"Born\":\"2001-02-03\"}"));
    EXPECT_THAT(ReadFile(Dir + "/shown.json"), ::testing::HasSubstr("\"Born\":\"03.02.2001\"}"));
}

// The colour button beside the row header sample: a red caption row drawn
// red in the sample and written into the worksheet; a colour Excel 2.x lacks
// leaves the default colour.
TEST_F(OptionPages, ExcelRowHeaderColourIsChosenBesideItsSample) {
    // pick arms the colour dialog and clicks the colour button beside the sample, not the font
    // button used by the earlier row header test.
    Dialog.SetFileName(Dir + "/red.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsExcelOptions"));
        auto* box = Child<QWidget>(&Form, "pbxExcelHeaderFont");
        const auto pick = [&](const QColor& Color) {
            ChooseColor(Color);
            Child<QPushButton>(&Form, "btExcelHColorSelect")->click();
        };
        EXPECT_FALSE(Shows(box, QColor(Qt::red)));
        // QColor(0x12,0x34,0x56) has no matching entry, so RowHeaderFontColor stays eclDefault and
        // the sample never shows that colour.
        pick(QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclDefault);
        EXPECT_FALSE(Shows(box, QColor(0x12, 0x34, 0x56)));
        // Red maps to eclRed and also sets the font's own colour to clRed, which the sample then
        // draws.
        pick(QColor(Qt::red));
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclRed);
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFont()->Color(), clRed);
        EXPECT_TRUE(Shows(box, QColor(Qt::red)));
        Export(Form);
    });
    // The written worksheet carries the chosen colour inside its number format string.
    EXPECT_THAT(ReadFile(Dir + "/red.xls"), ::testing::HasSubstr("[Red]General"));
}

// With a QGuiApplication running, the Clipboard service writes to and reads from the Qt clipboard,
// and non-ASCII text survives both directions.
TEST(QtServices, TheClipboardIsQtsInsideAnApplication) {
    Clipboard().SetAsText("Grüße");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Grüße");
    EXPECT_EQ(Clipboard().AsText(), "Grüße");
}

}  // namespace
}  // namespace tabulon::test
