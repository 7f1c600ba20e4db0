/*
 * Shows a sample page and table painted in ten colours held in fields. The user changes a colour
 * by clicking the sample element that shows it, picks a named template from the box, or saves and
 * loads the colours and font name as an ini file. Each colour goes through its Set method, which
 * stores the value and repaints the widgets that show it; BuildSample gathers those widgets into
 * the label pointers and panel vectors that the setters walk. A colour picked by hand or a loaded
 * file switches the box to Custom, while choosing a named template applies its record's colours
 * through the same setters.
 */
#include "design/TbHTMLTemplateEditDlg.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TbBaseExport.h"
#include "dialog/TbTranslations.h"
#include "dialog/Widgets.h"
#include "exporters/documents/Templates.h"

namespace tabulon {

namespace {

// Section names shared by SaveTemplate and LoadTemplate; a file written by one is read back by the
// other only while these names and the key names match.
const char* const kHTMLSection = "HTML options";
const char* const kTableSection = "Table options";

QLabel* SampleLabel(const char* Name, const QString& Text, const QString& Hint, QWidget* Parent) {
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(Name);
    label->setToolTip(Hint);
    return label;
}

// A raised, framed panel is used for the page background and for each sample table cell; its
// tooltip tells what a click on it picks.
QWidget* Panel(const QString& Name, const QString& Hint) {
    auto* panel = new QFrame;
    panel->setObjectName(Name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setToolTip(Hint);
    panel->setMinimumHeight(18);
    return panel;
}

}  // namespace

TfmTbHTMLTemplateEditDlg::TfmTbHTMLTemplateEditDlg(QWidget* Parent) : QDialog(Parent) {
    setObjectName("fmTbHTMLTemplateEditDlg");
    qt::EnsureTranslations();
    setWindowTitle(tr("Editing HTML Template"));
    // A fixed-size dialog with a title, system menu and close button, and no minimise or maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(448, 253);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);

    FBackPanel = Panel("BackPanel", tr("Click here for select background color"));
    // The panel starts white to match the default of FBackGroundColor, because SetBackGroundColor
    // repaints only when the value changes.
    qt::SetBackground(FBackPanel, clWhite);
    BuildSample(FBackPanel);

    FTemplateBox = new QComboBox;
    FTemplateBox->setObjectName("cbxTemplate");
    // One entry per template from htCustom to htSimple, so row 0 is Custom, which
    // SetCustomTemplate relies on.
    for (int t = htCustom; t <= htSimple; ++t)
        FTemplateBox->addItem(qt::Q(TemplateToStr(static_cast<THTMLTemplate>(t))));
    auto* templateLabel = new QLabel(tr("&Template"));
    templateLabel->setBuddy(FTemplateBox);
    auto* save = qt::Named<QPushButton>("btSaveTemplate", tr("S&ave as template ... "));
    auto* load = qt::Named<QPushButton>("btLoadTemplate", tr("&Load template..."));
    auto* start = qt::Named<QPushButton>("btStart", tr("OK"));
    auto* cancel = qt::Named<QPushButton>("btCancel", tr("Cancel"));
    start->setDefault(true);

    auto* side = new QVBoxLayout;
    side->addWidget(templateLabel);
    side->addWidget(FTemplateBox);
    side->addSpacing(12);
    side->addWidget(save);
    side->addWidget(load);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(FBackPanel, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(start);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    FColorDialog = new QColorDialog(this);
    FColorDialog->setObjectName("ColorDialog");
    FColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    FSaveDialog = qt::FileDialog(this, "sdTemplate", QFileDialog::AcceptSave, tr("Save as HTML template"),
                                 qt::TemplateFilter(), "htf");
    FOpenDialog = qt::FileDialog(this, "odTemplate", QFileDialog::AcceptOpen, tr("Load HTML template"),
                                 qt::TemplateFilter(), "htf");

    // activated fires only when the user makes a choice, not on setCurrentIndex from code, so
    // SetCustomTemplate can move the box without applying a template again.
    connect(FTemplateBox, QOverload<int>::of(&QComboBox::activated), this, [this] { cbxTemplateChange(); });
    connect(save, &QPushButton::clicked, this, [this] { btSaveTemplateClick(); });
    connect(load, &QPushButton::clicked, this, [this] { btLoadTemplateClick(); });
    connect(start, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // For a key press delivered to Cancel, the handler clicks Cancel on Escape and returns true;
    // any other key returns false.
    qt::OnEvent(cancel, QEvent::KeyPress, [cancel](QEvent* Event) {
        if (static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape) return false;
        cancel->click();
        return true;
    });
}

void TfmTbHTMLTemplateEditDlg::BuildSample(QWidget* BackPanel) {
    // A click on the open page area picks the background colour; the labels and cells below are
    // bound to handlers of their own.
    qt::OnClick(BackPanel, [this] { ColorClicked(FBackGroundColor, &TfmTbHTMLTemplateEditDlg::SetBackGroundColor); });
    QFont bold("Arial");
    bold.setPixelSize(13);
    bold.setBold(true);
    auto* layout = new QVBoxLayout(BackPanel);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    FDefaultText =
        SampleLabel("lbHTMLDefaultText", tr("Default text"), tr("Click here for default font color select"), BackPanel);
    FLink = SampleLabel("lbHTMLLink", tr("Non-visited link"), tr("Click here for non-visited link color select"),
                        BackPanel);
    FVLink = SampleLabel("lbHTMLVLink", tr("Visited link"), tr("Click here for visited link color select"), BackPanel);
    FALink = SampleLabel("lbHTMLALink", tr("Active link"), tr("Click here for active link color select"), BackPanel);
    // Each link label carries a tag that lbHTMLDefaultTextClick maps to its setter: 1 is default
    // text, 11 link, 12 visited link and 13 active link.
    const int tags[] = {1, 11, 12, 13};
    int i = 0;
    auto* links = new QGridLayout;
    for (QLabel* label : {FDefaultText, FLink, FVLink, FALink}) {
        label->setFont(bold);
        label->setProperty("tag", tags[i]);
        qt::OnClick(label, [this, label] { lbHTMLDefaultTextClick(label); });
        // Two columns, so labels 0 to 3 land at (0,0), (0,1), (1,0) and (1,1).
        links->addWidget(label, i / 2, i % 2);
        ++i;
    }
    layout->addLayout(links);

    auto* table = new QGridLayout;
    table->setSpacing(1);
    // The sample table's headings and rows are sample data, shown as they are.
    const char* const heads[] = {"Num", "Name", "Age"};
    for (int c = 0; c < 3; ++c) {
        QWidget* panel = Panel(QString("ColHead%1").arg(c + 1), c == 0 ? tr("Click here for header row color select")
                                                                       : tr("Click for header row color select"));
        // All three header cells pick the same header background colour.
        qt::OnClick(panel,
                    [this] { ColorClicked(FHeadersRowBgColor, &TfmTbHTMLTemplateEditDlg::SetHeadersRowBgColor); });
        auto* head = SampleLabel(qPrintable(QString("Head%1").arg(c + 1)), heads[c],
                                 tr("Click here to header font change"), panel);
        qt::OnClick(head, [this] {
            // All header labels share one colour, so the text colour of the first label stands for
            // all of them as the colour the picker starts from.
            ColorClicked(qt::FromQColor(FHead[0]->palette().color(QPalette::WindowText)),
                         &TfmTbHTMLTemplateEditDlg::SetHeadersRowFontColor);
        });
        (new QHBoxLayout(panel))->addWidget(head);
        panel->layout()->setContentsMargins(3, 0, 3, 0);
        FColHead.push_back(panel);
        FHead.push_back(head);
        table->addWidget(panel, 0, c);
    }
    const char* const data[] = {" 1", " John", " 34", " 2", " Marcella", " 27",
                                " 3", " Alex", " 25", " 4", " Julia",    " 48"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Rows 1 and 3 count as odd and go to FOddRow, rows 0 and 2 go to FRow, and each panel
            // is numbered within its own vector, so names run Row1 to Row6 and OddRow1 to OddRow6.
            const bool odd = r % 2 == 1;
            std::vector<QWidget*>& panels = odd ? FOddRow : FRow;
            const QString name = QString(odd ? "OddRow%1" : "Row%1").arg(panels.size() + 1);
            QWidget* panel =
                Panel(name, odd ? tr("Click for even row color change") : tr("Click for odd row color change"));
            if (odd)
                qt::OnClick(panel,
                            [this] { ColorClicked(FOddRowBgColor, &TfmTbHTMLTemplateEditDlg::SetOddRowBgColor); });
            else
                qt::OnClick(panel, [this] { ColorClicked(FTableBgColor, &TfmTbHTMLTemplateEditDlg::SetTableBgColor); });
            // Index into the flat data array, row by row: r = 1 and c = 2 give 5, the age in the
            // second row.
            const int n = r * 3 + c;
            auto* label = SampleLabel(qPrintable(QString("Data%1").arg(n + 1)), data[n],
                                      tr("Click here to table font change"), panel);
            qt::OnClick(label, [this] {
                ColorClicked(qt::FromQColor(FData[0]->palette().color(QPalette::WindowText)),
                             &TfmTbHTMLTemplateEditDlg::SetTableFontColor);
            });
            (new QHBoxLayout(panel))->addWidget(label);
            panel->layout()->setContentsMargins(3, 0, 3, 0);
            panels.push_back(panel);
            FData.push_back(label);
            table->addWidget(panel, r + 1, c);
        }
    // The sample table takes the height the page leaves.
    for (int r = 0; r < 5; ++r) table->setRowStretch(r, 1);
    layout->addLayout(table, 1);

    // Paints every sample part once in the present field values; the setters repaint only on a
    // change, so without this the sample would keep the panels' initial look.
    for (QWidget* w : FColHead) qt::SetBackground(w, FHeadersRowBgColor);
    for (QWidget* w : FRow) qt::SetBackground(w, FTableBgColor);
    for (QWidget* w : FOddRow) qt::SetBackground(w, FOddRowBgColor);
    for (QLabel* l : FHead) qt::SetTextColor(l, FHeadersRowFontColor);
    for (QLabel* l : FData) qt::SetTextColor(l, FTableFontColor);
    qt::SetTextColor(FDefaultText, FDefaultTextColor);
    qt::SetTextColor(FLink, FLinkColor);
    qt::SetTextColor(FVLink, FVLinkColor);
    qt::SetTextColor(FALink, FALinkColor);
}

void TfmTbHTMLTemplateEditDlg::SetTemplate(THTMLTemplate Value) {
    // Reselecting the template already set does nothing.
    if (Value == FTemplate) return;
    FTemplate = Value;
    const RHTMLTemplate* t = HTMLTemplateRecord(Value);
    // When there is no record for Value, only FTemplate changes and the colours stay as they are.
    if (!t) return;
    SetBackGroundColor(t->PageBg);
    SetLinkColor(t->LinkFg);
    SetVLinkColor(t->VLinkFg);
    SetALinkColor(t->ALinkFg);
    SetDefaultTextColor(t->TextFg);
    SetHeadersRowFontColor(t->HeadFg);
    SetHeadersRowBgColor(t->HeadBg);
    SetTableBgColor(t->EvenBg);
    SetOddRowBgColor(t->OddBg);
    SetTableFontColor(t->RowFg);
}

// The name is only stored; no sample widget changes here.
void TfmTbHTMLTemplateEditDlg::SetTextFontName(const std::string& Value) { FTextFontName = Value; }

void TfmTbHTMLTemplateEditDlg::SetHeadersRowBgColor(TColor Value) {
    // Each setter returns early on an unchanged value, then stores the value and repaints only the
    // widgets that show it; here those are the three header cells.
    if (Value == FHeadersRowBgColor) return;
    FHeadersRowBgColor = Value;
    for (QWidget* w : FColHead) qt::SetBackground(w, Value);
}

void TfmTbHTMLTemplateEditDlg::SetALinkColor(TColor Value) {
    if (Value == FALinkColor) return;
    FALinkColor = Value;
    qt::SetTextColor(FALink, Value);
}

void TfmTbHTMLTemplateEditDlg::SetHeadersRowFontColor(TColor Value) {
    if (Value == FHeadersRowFontColor) return;
    FHeadersRowFontColor = Value;
    for (QLabel* l : FHead) qt::SetTextColor(l, Value);
}

void TfmTbHTMLTemplateEditDlg::SetOddRowBgColor(TColor Value) {
    if (Value == FOddRowBgColor) return;
    FOddRowBgColor = Value;
    for (QWidget* w : FOddRow) qt::SetBackground(w, Value);
}

void TfmTbHTMLTemplateEditDlg::SetLinkColor(TColor Value) {
    if (Value == FLinkColor) return;
    FLinkColor = Value;
    qt::SetTextColor(FLink, Value);
}

void TfmTbHTMLTemplateEditDlg::SetBackGroundColor(TColor Value) {
    if (Value == FBackGroundColor) return;
    FBackGroundColor = Value;
    qt::SetBackground(FBackPanel, Value);
}

void TfmTbHTMLTemplateEditDlg::SetTableFontColor(TColor Value) {
    if (Value == FTableFontColor) return;
    FTableFontColor = Value;
    for (QLabel* l : FData) qt::SetTextColor(l, Value);
}

void TfmTbHTMLTemplateEditDlg::SetTableBgColor(TColor Value) {
    if (Value == FTableBgColor) return;
    FTableBgColor = Value;
    for (QWidget* w : FRow) qt::SetBackground(w, Value);
}

void TfmTbHTMLTemplateEditDlg::SetDefaultTextColor(TColor Value) {
    if (Value == FDefaultTextColor) return;
    FDefaultTextColor = Value;
    qt::SetTextColor(FDefaultText, Value);
}

void TfmTbHTMLTemplateEditDlg::SetVLinkColor(TColor Value) {
    if (Value == FVLinkColor) return;
    FVLinkColor = Value;
    qt::SetTextColor(FVLink, Value);
}

void TfmTbHTMLTemplateEditDlg::SetCustomTemplate() {
    // Row 0 holds htCustom, and setCurrentIndex does not emit activated, so cbxTemplateChange is
    // not run again.
    FTemplateBox->setCurrentIndex(0);
    SetTemplate(htCustom);
}

void TfmTbHTMLTemplateEditDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The box index and the THTMLTemplate value are used interchangeably, here and in
    // cbxTemplateChange, which passes the box's choice on to SetTemplate.
    FTemplateBox->setCurrentIndex(FTemplate);
    cbxTemplateChange();
}

void TfmTbHTMLTemplateEditDlg::cbxTemplateChange() {
    SetTemplate(static_cast<THTMLTemplate>(FTemplateBox->currentIndex()));
}

bool TfmTbHTMLTemplateEditDlg::PickColor(TColor Present, TColor& Chosen) {
    // Chosen is written only when the dialog is accepted, so the caller's value survives a cancel.
    FColorDialog->setCurrentColor(qt::ToQColor(Present));
    if (FColorDialog->exec() != QDialog::Accepted) return false;
    Chosen = qt::FromQColor(FColorDialog->currentColor());
    return true;
}

void TfmTbHTMLTemplateEditDlg::ColorClicked(TColor Present, void (TfmTbHTMLTemplateEditDlg::*Setter)(TColor)) {
    // Setter is a member pointer, so one routine serves all ten colours: a confirmed pick goes
    // through the setter and then marks the template Custom, and a cancelled pick changes nothing.
    TColor chosen = Present;
    if (!PickColor(Present, chosen)) return;
    (this->*Setter)(chosen);
    SetCustomTemplate();
}

void TfmTbHTMLTemplateEditDlg::lbHTMLDefaultTextClick(QLabel* Label) {
    // The tag set in BuildSample chooses which colour the click edits, and the label's present
    // text colour presets the picker; any other tag does nothing.
    switch (Label->property("tag").toInt()) {
        case 1: ColorClicked(qt::TextColorOf(Label), &TfmTbHTMLTemplateEditDlg::SetDefaultTextColor); break;
        case 11: ColorClicked(qt::TextColorOf(Label), &TfmTbHTMLTemplateEditDlg::SetLinkColor); break;
        case 12: ColorClicked(qt::TextColorOf(Label), &TfmTbHTMLTemplateEditDlg::SetVLinkColor); break;
        case 13: ColorClicked(qt::TextColorOf(Label), &TfmTbHTMLTemplateEditDlg::SetALinkColor); break;
    }
}

void TfmTbHTMLTemplateEditDlg::SaveTemplate(const std::string& FileName) const {
    // Colours are written with WriteHex and the font name as a string, under the same keys that
    // LoadTemplate reads.
    THexIniFile ini(FileName);
    ini.WriteHex(kHTMLSection, "Background-color", FBackGroundColor);
    ini.WriteHex(kHTMLSection, "Font-color", FDefaultTextColor);
    ini.WriteString(kHTMLSection, "Font-family", FTextFontName);
    ini.WriteHex(kHTMLSection, "LinkColor", FLinkColor);
    ini.WriteHex(kHTMLSection, "VLinkColor", FVLinkColor);
    ini.WriteHex(kHTMLSection, "ALinkColor", FALinkColor);
    ini.WriteHex(kTableSection, "Header-bgcolor", FHeadersRowBgColor);
    ini.WriteHex(kTableSection, "Header-color", FHeadersRowFontColor);
    ini.WriteHex(kTableSection, "Table-color", FTableFontColor);
    ini.WriteHex(kTableSection, "Even_row-bgcolor", FTableBgColor);
    ini.WriteHex(kTableSection, "Odd_row-bgcolor", FOddRowBgColor);
}

void TfmTbHTMLTemplateEditDlg::LoadTemplate(const std::string& FileName) {
    const THexIniFile ini(FileName);
    // Each key defaults to the present value, so a key missing from the file leaves that colour as
    // it is, and the setter then skips the repaint.
    const auto color = [&](const char* Section, const char* Key, TColor Present) {
        return static_cast<TColor>(ini.ReadInteger(Section, Key, Present));
    };
    SetBackGroundColor(color(kHTMLSection, "Background-color", FBackGroundColor));
    SetDefaultTextColor(color(kHTMLSection, "Font-color", FDefaultTextColor));
    SetTextFontName(ini.ReadString(kHTMLSection, "Font-family", FTextFontName));
    SetLinkColor(color(kHTMLSection, "LinkColor", FLinkColor));
    SetVLinkColor(color(kHTMLSection, "VLinkColor", FVLinkColor));
    SetALinkColor(color(kHTMLSection, "ALinkColor", FALinkColor));
    SetHeadersRowBgColor(color(kTableSection, "Header-bgcolor", FHeadersRowBgColor));
    SetHeadersRowFontColor(color(kTableSection, "Header-color", FHeadersRowFontColor));
    SetTableFontColor(color(kTableSection, "Table-color", FTableFontColor));
    SetTableBgColor(color(kTableSection, "Even_row-bgcolor", FTableBgColor));
    SetOddRowBgColor(color(kTableSection, "Odd_row-bgcolor", FOddRowBgColor));
    // A loaded file counts as colours of the user's own, so the box shows Custom.
    SetCustomTemplate();
}

void TfmTbHTMLTemplateEditDlg::btSaveTemplateClick() {
    const std::string name = qt::ChosenFile(FSaveDialog);
    // Nothing is written when no file name comes back.
    if (name.empty()) return;
    try {
        SaveTemplate(name);
    } catch (const Exception& e) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), qt::Q(e.what()), QMessageBox::Ok, this);
        box.exec();
    }
}

void TfmTbHTMLTemplateEditDlg::btLoadTemplateClick() {
    const std::string name = qt::ChosenFile(FOpenDialog);
    if (name.empty()) return;
    try {
        LoadTemplate(name);
    } catch (const Exception& e) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), qt::Q(e.what()), QMessageBox::Ok, this);
        box.exec();
    }
}

}  // namespace tabulon
