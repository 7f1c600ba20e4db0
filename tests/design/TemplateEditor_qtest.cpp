// The HTML template editor: templates and their colours, colours picked by
// clicking the sample, template files, and the HTMLTemplate property editor
// that writes the dialog's values back to the exporter.
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <fstream>

#include "design/TbExpDsgn.h"
#include "design/TbExpReg.h"
#include "design/TbHTMLTemplateEditDlg.h"
#include "dialog/QtCompat.h"
#include "exporters/documents/Templates.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Both helpers read a child widget's palette, Window for backgrounds and WindowText for text. Each
// converts the colour to a TColor for comparison with template fields.
TColor Background(const QWidget* Root, const char* Name) {
    return qt::FromQColor(Child<QWidget>(Root, Name)->palette().color(QPalette::Window));
}
TColor TextColor(const QWidget* Root, const char* Name) {
    return qt::FromQColor(Child<QWidget>(Root, Name)->palette().color(QPalette::WindowText));
}

// The combo index is used as the THTMLTemplate value, so htCustom is index 0. activated is emitted
// by hand because setCurrentIndex does not emit it.
void ChooseTemplate(QWidget* Dialog, THTMLTemplate Template) {
    auto* box = Child<QComboBox>(Dialog, "cbxTemplate");
    box->setCurrentIndex(Template);
    emit box->activated(Template);
}

// Clicks a sample element and answers the colour dialog with Color.
void PickColor(QWidget* Dialog, const char* Element, TColor Color, TColor* Preset = nullptr) {
    // Registered before the click because the colour dialog runs modally. Preset, when given,
    // captures the colour the dialog opened with before it is replaced.
    auto ran = OnModal("ColorDialog", [Color, Preset](QWidget* Modal) {
        auto* colors = static_cast<QColorDialog*>(Modal);
        if (Preset) *Preset = qt::FromQColor(colors->currentColor());
        colors->setCurrentColor(qt::ToQColor(Color));
        colors->accept();
    });
    QWidget* target = Child<QWidget>(Dialog, Element);
    // A click two pixels in from the corner lands inside even a small element.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(*ran) << Element;
}

class TemplateDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    }
    void TearDown() override { Dialog.reject(); }
    TfmTbHTMLTemplateEditDlg Dialog;
};

// The sample table reaches down to the bottom of the sample page.
TEST_F(TemplateDialog, TheSampleFillsItsPage) {
    QWidget* back = Child<QWidget>(&Dialog, "BackPanel");
    QWidget* lastRow = Child<QWidget>(&Dialog, "OddRow6");
    // The bottom edge of the last odd row is mapped into BackPanel's coordinates, with up to 12
    // pixels of margin allowed. For example, with a 200-pixel panel, a bottom at 188 or more
    // passes.
    const int bottom = lastRow->mapTo(back, QPoint(0, lastRow->height())).y();
    EXPECT_GE(bottom, back->height() - 12) << "the sample ends at " << bottom << " of " << back->height();
}

// The combo order must follow THTMLTemplate because ChooseTemplate uses the enum value as the
// index.
TEST_F(TemplateDialog, OffersTheTenTemplatesAndShowsTheirColours) {
    EXPECT_THAT(ItemTexts(Child<QComboBox>(&Dialog, "cbxTemplate")),
                ElementsAre("Custom", "Black&White", "Classic", "ColorFul", "Gray", "MS_Money", "Murky", "Olive",
                            "Plain", "Simple"));
    EXPECT_EQ(Dialog.windowTitle().toStdString(), "Editing HTML Template");
    EXPECT_EQ(Dialog.size(), QSize(448, 253));
    ChooseTemplate(&Dialog, htMurky);
    EXPECT_EQ(Dialog.Template(), htMurky);
    // Each sample element is compared with the matching field of the Murky table. Two samples of
    // each repeated kind stand for the rest.
    const RHTMLTemplate& murky = RhtMurky;
    EXPECT_EQ(Background(&Dialog, "BackPanel"), murky.PageBg);
    EXPECT_EQ(TextColor(&Dialog, "lbHTMLLink"), murky.LinkFg);
    EXPECT_EQ(TextColor(&Dialog, "lbHTMLVLink"), murky.VLinkFg);
    EXPECT_EQ(TextColor(&Dialog, "lbHTMLALink"), murky.ALinkFg);
    EXPECT_EQ(TextColor(&Dialog, "lbHTMLDefaultText"), murky.TextFg);
    for (const char* head : {"Head1", "Head2", "Head3"}) EXPECT_EQ(TextColor(&Dialog, head), murky.HeadFg);
    for (const char* panel : {"ColHead1", "ColHead3"}) EXPECT_EQ(Background(&Dialog, panel), murky.HeadBg);
    for (const char* panel : {"Row1", "Row6"}) EXPECT_EQ(Background(&Dialog, panel), murky.EvenBg);
    for (const char* panel : {"OddRow1", "OddRow6"}) EXPECT_EQ(Background(&Dialog, panel), murky.OddBg);
    for (const char* data : {"Data1", "Data12"}) EXPECT_EQ(TextColor(&Dialog, data), murky.RowFg);
    EXPECT_EQ(Child<QLabel>(&Dialog, "Data5")->text(), " Marcella");
    EXPECT_EQ(Dialog.TextFontName(), "Arial") << "the template's font name is not applied";
}

TEST_F(TemplateDialog, ClickingAColourSwitchesToCustomAndClassicRestoresItsColours) {
    ChooseTemplate(&Dialog, htClassic);
    // Classic is chosen first so the colour dialog's starting colour can be compared with a known
    // value.
    TColor preset = 0;
    PickColor(&Dialog, "Row2", 0x123456, &preset);
    EXPECT_EQ(preset, RhtClassic.EvenBg) << "the colour dialog starts from the element's colour";
    EXPECT_EQ(Dialog.TableBgColor(), 0x123456);
    // Row2 and Row4 share the table background, so picking one repaints both.
    EXPECT_EQ(Background(&Dialog, "Row4"), 0x123456);
    EXPECT_EQ(Dialog.Template(), htCustom);
    EXPECT_EQ(Child<QComboBox>(&Dialog, "cbxTemplate")->currentIndex(), 0);

    // Choosing Classic again replaces the picked colour with Classic's even-row colour.
    ChooseTemplate(&Dialog, htClassic);
    EXPECT_EQ(Dialog.TableBgColor(), RhtClassic.EvenBg);
    // Set in code while Classic is current. Choosing Classic once more must not reload the
    // template, so this value survives.
    Dialog.SetOddRowBgColor(0x0000AA);
    ChooseTemplate(&Dialog, htClassic);
    EXPECT_EQ(Dialog.OddRowBgColor(), 0x0000AA) << "picking the template already shown changes nothing";
}

struct TClickCase {
    const char* Element;
    // Points to the const getter that should return the colour picked for Element.
    TColor (TfmTbHTMLTemplateEditDlg::*Value)() const;
};

TEST_F(TemplateDialog, EveryElementSetsItsOwnValue) {
    const TClickCase cases[] = {
        {"BackPanel", &TfmTbHTMLTemplateEditDlg::BackGroundColor},
        {"lbHTMLDefaultText", &TfmTbHTMLTemplateEditDlg::DefaultTextColor},
        {"lbHTMLLink", &TfmTbHTMLTemplateEditDlg::LinkColor},
        {"lbHTMLVLink", &TfmTbHTMLTemplateEditDlg::VLinkColor},
        {"lbHTMLALink", &TfmTbHTMLTemplateEditDlg::ALinkColor},
        {"ColHead2", &TfmTbHTMLTemplateEditDlg::HeadersRowBgColor},
        {"Head3", &TfmTbHTMLTemplateEditDlg::HeadersRowFontColor},
        {"Row5", &TfmTbHTMLTemplateEditDlg::TableBgColor},
        {"OddRow3", &TfmTbHTMLTemplateEditDlg::OddRowBgColor},
        {"Data7", &TfmTbHTMLTemplateEditDlg::TableFontColor},
    };
    // color is pre-incremented, so the first pick uses 0x010204 and every element gets a different
    // value. A colour landing in the wrong getter would then show.
    TColor color = 0x010203;
    for (const TClickCase& c : cases) {
        // Plain is restored each round, so every pick starts from a named template and the switch
        // to Custom is seen anew.
        ChooseTemplate(&Dialog, htPlain);
        PickColor(&Dialog, c.Element, ++color);
        EXPECT_EQ((Dialog.*c.Value)(), color) << c.Element;
        EXPECT_EQ(Dialog.Template(), htCustom) << c.Element;
    }
}

TEST_F(TemplateDialog, EscapeOnCancelClosesTheDialog) {
    auto* cancel = Child<QPushButton>(&Dialog, "btCancel");
    // Escape goes to the focused Cancel button; the dialog must end hidden and rejected.
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
}

TEST_F(TemplateDialog, TemplateFilesKeepTheValuesTheyLack) {
    const std::string dir = ScratchDir("template_files");
    ChooseTemplate(&Dialog, htGray);
    Dialog.SetTextFontName("Verdana");
    // The saved text uses CRLF line ends and puts HTML options first, with colours written after
    // 0x. It includes the font name and has no Border-color key. Every table key must follow the
    // [Table options] header.
    Dialog.SaveTemplate(dir + "/gray.htf");
    const std::string text = ReadFile(dir + "/gray.htf");
    EXPECT_NE(text.find("[HTML options]\r\nBackground-color=0x"), std::string::npos) << text;
    EXPECT_NE(text.find("Font-family=Verdana"), std::string::npos) << text;
    EXPECT_EQ(text.find("Border-color"), std::string::npos) << text;
    const std::size_t table = text.find("[Table options]");
    ASSERT_NE(table, std::string::npos);
    for (const char* key : {"Header-bgcolor", "Header-color", "Table-color", "Even_row-bgcolor", "Odd_row-bgcolor"})
        EXPECT_GT(text.find(key), table) << key;

    // This partial file sets only a link colour and the odd-row colour; 0x00ABCDEF reads back as
    // 0xABCDEF.
    std::ofstream(dir + "/partial.htf") << "[HTML options]\r\nLinkColor=0x00ABCDEF\r\n[Table options]\r\n"
                                           "Odd_row-bgcolor=0x00000011\r\n";
    // Olive is chosen first, so each key the file lacks must keep Olive's value, and the font name
    // set earlier stays Verdana.
    ChooseTemplate(&Dialog, htOlive);
    Dialog.LoadTemplate(dir + "/partial.htf");
    EXPECT_EQ(Dialog.LinkColor(), 0xABCDEF);
    EXPECT_EQ(Dialog.OddRowBgColor(), 0x11);
    EXPECT_EQ(Dialog.BackGroundColor(), RhtOlive.PageBg);
    EXPECT_EQ(Dialog.TableFontColor(), RhtOlive.RowFg);
    EXPECT_EQ(Dialog.TextFontName(), "Verdana");
    EXPECT_EQ(Dialog.Template(), htCustom);

    // A second dialog, never shown, loads the saved Gray file and gets Gray's values back, so
    // saving and loading round-trip.
    TfmTbHTMLTemplateEditDlg other;
    other.LoadTemplate(dir + "/gray.htf");
    EXPECT_EQ(other.BackGroundColor(), RhtGray.PageBg);
    EXPECT_EQ(other.HeadersRowFontColor(), RhtGray.HeadFg);
    EXPECT_EQ(other.OddRowBgColor(), RhtGray.OddBg);
    EXPECT_EQ(other.TextFontName(), "Verdana");
}

TEST_F(TemplateDialog, TemplateFileDialogsAreNonNativeWithTheTemplateFilter) {
    const struct {
        const char* Name;
        const char* Title;
        QFileDialog::AcceptMode Mode;
    } dialogs[] = {{"sdTemplate", "Save as HTML template", QFileDialog::AcceptSave},
                   {"odTemplate", "Load HTML template", QFileDialog::AcceptOpen}};
    // Both file dialogs exist as named children, so their setup can be checked without opening
    // them.
    for (const auto& d : dialogs) {
        auto* files = Child<QFileDialog>(&Dialog, d.Name);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle().toStdString(), d.Title);
        EXPECT_EQ(files->acceptMode(), d.Mode);
        EXPECT_EQ(files->nameFilters(), QStringList("HTML template file (*.htf)"));
        EXPECT_EQ(files->defaultSuffix(), "htf");
        EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    }
}

// Form is declared before Designer, so it is already constructed when Designer{&Form} runs. Html
// is created with Form as its owner and named before the HTMLTemplate editor is made for it.
class TemplateProperty : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistrations();
        Register();
        Form.SetName("Form1");
        Html = new TTbHTMLExport(&Form);
        Html->SetName("HTMLExport1");
        Editor = GetPropertyEditor(&Designer, {Html}, *Html->Properties().Find("HTMLTemplate"));
    }
    void TearDown() override { ClearRegistrations(); }
    TDataModule Form;
    TTbHTMLExport* Html = nullptr;
    TDesigner Designer{&Form};
    std::unique_ptr<TPropertyEditor> Editor;
};

TEST_F(TemplateProperty, ANamedTemplateConfirmedIsAppliedThroughTheExporter) {
    EXPECT_NE(dynamic_cast<TTbHTMLTemplateProperty*>(Editor.get()), nullptr);
    std::vector<std::string> values;
    Editor->GetValues([&](const std::string& V) { values.push_back(V); });
    // Besides opening the dialog, the editor still lists the enumeration names, starting with
    // htCustom.
    EXPECT_EQ(values.front(), "htCustom") << "the enumeration's value list stays";
    auto ran = OnModal("fmTbHTMLTemplateEditDlg", [](QWidget* Modal) {
        // A new exporter hands Classic to the dialog as its starting template.
        EXPECT_EQ(Child<QComboBox>(Modal, "cbxTemplate")->currentIndex(), htClassic);
        ChooseTemplate(Modal, htOlive);
        Child<QPushButton>(Modal, "btStart")->click();
    });
    Editor->Edit();
    EXPECT_TRUE(*ran);
    // Confirming writes the named template's colours into the exporter's HTML and table options
    // and marks the designer modified.
    EXPECT_EQ(Html->HTMLTemplate(), htOlive);
    EXPECT_EQ(Html->HTMLOptions()->BackgroundColor(), RhtOlive.PageBg);
    EXPECT_EQ(Html->TableOptions()->OddRowBgColor(), RhtOlive.OddBg);
    EXPECT_TRUE(Designer.IsModified());
}

TEST_F(TemplateProperty, OneColourChangedStoresCustomWithAllElevenValues) {
    // Set before the dialog so the font name can be seen to survive the template change.
    Html->HTMLOptions()->TextFont()->SetName("Verdana");
    OnModal("fmTbHTMLTemplateEditDlg", [](QWidget* Modal) {
        ChooseTemplate(Modal, htColorFul);
        // After ColorFul, one picked colour joins ColorFul's other colours and the earlier font
        // name, and the result is stored as Custom.
        PickColor(Modal, "OddRow2", 0x00C0FF);
        Child<QPushButton>(Modal, "btStart")->click();
    });
    Editor->Edit();
    EXPECT_EQ(Html->HTMLTemplate(), htCustom);
    const RHTMLTemplate& t = RhtColorFul;
    const THTMLOptions& h = *Html->HTMLOptions();
    const TTableOptions& o = *Html->TableOptions();
    EXPECT_EQ(h.BackgroundColor(), t.PageBg);
    EXPECT_EQ(h.TextFont()->Color(), t.TextFg);
    EXPECT_EQ(h.LinkColor(), t.LinkFg);
    EXPECT_EQ(h.VLinkColor(), t.VLinkFg);
    EXPECT_EQ(h.ALinkColor(), t.ALinkFg);
    EXPECT_EQ(h.TextFont()->Name(), "Verdana") << "the font name the exporter had before";
    EXPECT_EQ(o.HeadersRowBgColor(), t.HeadBg);
    EXPECT_EQ(o.HeadersRowFontColor(), t.HeadFg);
    EXPECT_EQ(o.TableBgColor(), t.EvenBg);
    EXPECT_EQ(o.TableFontColor(), t.RowFg);
    EXPECT_EQ(o.OddRowBgColor(), 0x00C0FF);
}

TEST_F(TemplateProperty, ACustomExporterHandsItsValuesToTheDialogAndCancelChangesNothing) {
    // Switched to Custom first and then given its own values, which the dialog must start from
    // instead of a named template's.
    Editor->SetValue("htCustom");
    Html->HTMLOptions()->SetBackgroundColor(0x111111);
    Html->HTMLOptions()->TextFont()->SetName("Courier New");
    Html->TableOptions()->SetTableFontColor(0x222222);
    // Cleared so the test can show that a cancelled dialog leaves the flag false.
    Designer.SetIsModified(false);
    TColor background = 0, tableFont = 0;
    std::string font;
    OnModal("fmTbHTMLTemplateEditDlg", [&](QWidget* Modal) {
        auto* dialog = static_cast<TfmTbHTMLTemplateEditDlg*>(Modal);
        background = dialog->BackGroundColor();
        tableFont = dialog->TableFontColor();
        font = dialog->TextFontName();
        // Choosing Black&White and then cancelling must not reach the exporter.
        ChooseTemplate(Modal, htBW);
        Child<QPushButton>(Modal, "btCancel")->click();
    });
    Editor->Edit();
    EXPECT_EQ(background, 0x111111);
    EXPECT_EQ(tableFont, 0x222222);
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(Html->HTMLTemplate(), htCustom);
    EXPECT_EQ(Html->HTMLOptions()->BackgroundColor(), 0x111111);
    EXPECT_FALSE(Designer.IsModified());
}

}  // namespace
}  // namespace tabulon::test
