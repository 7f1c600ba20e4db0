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
#include "exporters/text/TbSQLExport.h"
#include "platform/Services.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

void ChooseType(TfrmExport& Form, const char* Caption) {
    for (QRadioButton* Item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
        if (Item->text() == Caption) Item->click();
}

// Starts the export and answers the count message.
void Export(TfrmExport& Form) {
    auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
    Child<QPushButton>(&Form, "btStart")->click();
    EXPECT_TRUE(Done->Seen);
}

// Answers the next colour dialog with Color.
void ChooseColor(const QColor& Color) {
    HandleNextModal([Color](QWidget* Modal) {
        auto* Dialog = qobject_cast<QColorDialog*>(Modal);
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->objectName().toStdString(), "ColorDialog");
        Dialog->setCurrentColor(Color);
        Dialog->accept();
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

TEST_F(OptionPages, SQLTableNameComesFromTheFileNameUntilTyped) {
    Dialog.SetFileName(Dir + "/orders.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        auto* Table = Child<QLineEdit>(&Form, "edSQLTableName");
        ChooseType(Form, "SQL");
        EXPECT_EQ(Table->text().toStdString(), "orders");
        Table->setText("Bestellungen");
        Child<QLineEdit>(&Form, "edFileName")->setText(QString::fromStdString(Dir + "/other.sql"));
        EXPECT_EQ(Table->text().toStdString(), "Bestellungen");
        EXPECT_FALSE(Child<QLineEdit>(&Form, "seSQLCommitRecCount")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(&Form, "edSQLCommitStatement")->text().toStdString(), "COMMIT WORK;");
        Child<QCheckBox>(&Form, "cbSQLCommitAfter")->click();
        EXPECT_FALSE(Child<QLineEdit>(&Form, "seSQLCommitRecCount")->isEnabled());
        EXPECT_TRUE(Child<QLineEdit>(&Form, "edSQLCommitStatement")->isEnabled());
        Child<QLineEdit>(&Form, "edSQLStatementTerm")->clear();
        Child<QLineEdit>(&Form, "seSQLCommitRecCount")->setText("2");
        Child<QLineEdit>(&Form, "edSQLNullStr")->setText("nichts");
        Export(Form);
        EXPECT_EQ(Form.SQLExp()->StatementTerm(), ';');
        EXPECT_EQ(Form.SQLExp()->CommitRecCount(), 2);
        EXPECT_TRUE(Form.SQLExp()->CommitAfterScript());
        EXPECT_EQ(Form.SQLExp()->TableName(), "Bestellungen");
    });
    const std::string Script = ReadFile(Dir + "/other.sql");
    EXPECT_THAT(Script, ::testing::HasSubstr("INSERT INTO Bestellungen"));
    EXPECT_THAT(Script, ::testing::HasSubstr("COMMIT WORK;"));
}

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
        Export(Form);
        Export(Form);
        TTbHTMLExport* HTML = Form.HTMLExp();
        EXPECT_EQ(HTML->MaxRecords(), 0);
        EXPECT_EQ(HTML->UsingCSS(), usInternal);
        EXPECT_EQ(HTML->TableOptions()->Border(), 1);
        EXPECT_THAT(HTML->HTMLOptions()->AdvancedAttributes()->Lines(),
                    ::testing::ElementsAre("bgproperties=fixed", "bgproperties=fixed"));
        Child<QCheckBox>(&Form, "cbHTMLMaxRecords")->setChecked(true);
        EXPECT_TRUE(Child<QLineEdit>(&Form, "seHTMLMaxRecords")->isEnabled());
        Child<QLineEdit>(&Form, "seHTMLMaxRecords")->setText("2");
        Export(Form);
        EXPECT_EQ(HTML->MaxRecords(), 2);
    });
    EXPECT_THAT(ReadFile(Dir + "/page01.html"), ::testing::HasSubstr(" <Title>Übersicht</Title>"));
}

TEST_F(OptionPages, PreviewColoursChangeTheExporterAndTheTemplate) {
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        auto* Template = Child<QComboBox>(&Form, "cbxTemplate");
        EXPECT_EQ(Template->currentText().toStdString(), "Classic");
        TTbHTMLExport* HTML = Form.HTMLExp();
        const TColor ClassicEven = HTML->TableOptions()->TableBgColor();
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), qt::ToQColor(ClassicEven));
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsHTMLOptions"));
        ChooseColor(Qt::green);
        QTest::mouseClick(Child<QWidget>(&Form, "OddRow2"), Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(HTML->TableOptions()->TableBgColor(), clLime);
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), QColor(Qt::green));
        EXPECT_EQ(Background(Child<QWidget>(&Form, "Row1")), qt::ToQColor(HTML->TableOptions()->OddRowBgColor()));
        EXPECT_EQ(Template->currentText().toStdString(), "Custom");
        EXPECT_EQ(HTML->HTMLTemplate(), htCustom);
        ChooseColor(Qt::red);
        QTest::mouseClick(Child<QWidget>(&Form, "Data5"), Qt::LeftButton);
        EXPECT_EQ(HTML->TableOptions()->TableFontColor(), clRed);
        EXPECT_EQ(TextColor(Child<QWidget>(&Form, "Data12")), QColor(Qt::red));
        Template->setCurrentIndex(htClassic);
        emit Template->activated(htClassic);
        EXPECT_EQ(HTML->TableOptions()->TableBgColor(), ClassicEven);
        EXPECT_EQ(Background(Child<QWidget>(&Form, "OddRow4")), qt::ToQColor(ClassicEven));
    });
}

TEST_F(OptionPages, LoadedTemplateShowsAsCustom) {
    const std::string File = Dir + "/red.htf";
    {
        std::ofstream(File, std::ios::binary)
            << "[HTML options]\r\nFont-color=255\r\n[Table options]\r\nHeader-bgcolor=0x00FF00\r\n";
    }
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ChooseType(Form, "HTML");
        TTbHTMLExport* HTML = Form.HTMLExp();
        const TColor Border = HTML->TableOptions()->BorderColor();
        HandleNextModal([&](QWidget* Modal) {
            auto* Open = qobject_cast<QFileDialog*>(Modal);
            ASSERT_NE(Open, nullptr);
            EXPECT_EQ(Open->objectName().toStdString(), "odTemplate");
            // Typed into the dialog's name field, as a user would.
            auto* Name = Open->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(Name, nullptr);
            Name->setText(QString::fromStdString(File));
            QMetaObject::invokeMethod(Open, "accept");
        });
        Child<QPushButton>(&Form, "btLoadTemplate")->click();
        EXPECT_EQ(Child<QComboBox>(&Form, "cbxTemplate")->currentText().toStdString(), "Custom");
        EXPECT_EQ(HTML->HTMLOptions()->TextFont()->Color(), clRed);
        EXPECT_EQ(HTML->TableOptions()->BorderColor(), Border);
        EXPECT_EQ(TextColor(Child<QWidget>(&Form, "lbHTMLDefaultText")), QColor(Qt::red));
        EXPECT_EQ(Background(Child<QWidget>(&Form, "ColHead3")), QColor(0, 255, 0));
    });
}

TEST_F(OptionPages, ExcelAndXMLPagesReachTheirExporters) {
    Dialog.SetFileName(Dir + "/book.xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QLineEdit>(&Form, "edExcelPageFooter")->text().toStdString(), "Page &P of &N");
        Child<QLineEdit>(&Form, "edExcelPageHeader")->setText("Kopfzeile – ä");
        Export(Form);
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->PageHeader(), "Kopfzeile – ä");
        ChooseType(Form, "XML");
        Child<QCheckBox>(&Form, "cbXMLStandAlone")->setChecked(true);
        Child<QLineEdit>(&Form, "edXMLEncoding")->setText("ISO-8859-1");
        Export(Form);
    });
    const std::string Xml = ReadFile(Dir + "/book.xml");
    EXPECT_THAT(Xml, ::testing::HasSubstr("encoding=\"ISO-8859-1\""));
    EXPECT_THAT(Xml, ::testing::HasSubstr("standalone=\"yes\""));
}

// Whether the sample box shows any pixel of that colour.
bool Shows(QWidget* Box, const QColor& Color) {
    const QImage Image = Box->grab().toImage();
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixelColor(X, Y) == Color) return true;
    return false;
}

TEST_F(OptionPages, ExcelRowHeaderSampleIsDrawnInItsExcelColour) {
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Child<QTabWidget>(&Form, "Pages")->setCurrentWidget(Child<QWidget>(&Form, "tsExcelOptions"));
        TFont* Font = Form.ExcelExp()->ExcelOptions()->RowHeaderFont();
        auto* Box = Child<QWidget>(&Form, "pbxExcelHeaderFont");
        const auto Pick = [&](TColor Color) {
            Font->SetColor(Color);
            HandleNextModal([](QWidget* Modal) {
                auto* Fonts = qobject_cast<QFontDialog*>(Modal);
                ASSERT_NE(Fonts, nullptr);
                Fonts->accept();
            });
            Child<QPushButton>(&Form, "btExcelHFontSelect")->click();
        };
        Pick(clRed);
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclRed);
        EXPECT_TRUE(Shows(Box, QColor(Qt::red)));
        Pick(static_cast<TColor>(0x123456));
        EXPECT_EQ(Form.ExcelExp()->ExcelOptions()->RowHeaderFontColor(), eclDefault);
        EXPECT_FALSE(Shows(Box, QColor(Qt::red)));
        EXPECT_TRUE(Shows(Box, QColor(Qt::black)));
    });
}

TEST(QtServices, TheClipboardIsQtsInsideAnApplication) {
    Clipboard().SetAsText("Grüße");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Grüße");
    EXPECT_EQ(Clipboard().AsText(), "Grüße");
}

}  // namespace
}  // namespace tabulon::test
