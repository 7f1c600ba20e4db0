/*
 * Builds a clickable colour preview of an HTML export: a back panel holding four text labels and a
 * four-row, three-column sample table under a header row, each widget wired so that a click opens
 * the page's one colour dialog preset with its current colour. A confirmed pick flows through
 * ChangeColor: a setter lambda writes it into the exporter's HTMLOptions or TableOptions, the
 * template box is switched to Custom, and RefreshHTMLPreview repaints every widget from the
 * exporter before calling OnRefresh. Choosing a template writes its index into the exporter and
 * repaints. The widgets keep no colour of their own beyond what the last refresh painted.
 */
#include "dialog/HTMLPreviewPage.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/Widgets.h"
#include "exporters/documents/TbHTMLExport.h"

namespace tabulon::qt {

namespace {

// Header texts of the three sample columns, indexed by column.
constexpr const char* kHeads[] = {"Num", "Name", "Age"};
// Twelve cell texts in row-major order for four rows of three, read as kCells[row * 3 + col] in
// BuildSample; the leading space is part of the shown text.
constexpr const char* kCells[] = {" 1", " John", " 34", " 2", " Marcella", " 27",
                                  " 3", " Alex", " 25", " 4", " Julia",    " 48"};

// One cell of the sample table: a panel holding one label.
QLabel* SampleCell(QGridLayout* Table, int Row, int Col, QWidget*& Panel, const QString& PanelName,
                   const QString& PanelHint, const QString& LabelName, const char* Text, const QString& LabelHint) {
    // Panel goes back through the reference so that the caller can give the panel (background
    // colour) and the label (font colour) separate click handlers.
    Panel = new QFrame;
    Panel->setObjectName(PanelName);
    Panel->setToolTip(PanelHint);
    auto* in = new QHBoxLayout(Panel);
    in->setContentsMargins(3, 1, 3, 1);
    auto* label = new QLabel(Text);
    label->setObjectName(LabelName);
    label->setToolTip(LabelHint);
    in->addWidget(label);
    in->addStretch();
    Table->addWidget(Panel, Row, Col);
    return label;
}

}  // namespace

THTMLPreviewPage::THTMLPreviewPage(TTbHTMLExport* Exporter, QWidget* Parent) : QWidget(Parent), FExporter(Exporter) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    FBackPanel = Named<QFrame>("BackPanel");
    FBackPanel->setToolTip(tr("Click here for select background color"));
    // A click on the back panel edits the page background colour.
    OnClick(FBackPanel, [this] {
        ChangeColor(FExporter->HTMLOptions()->BackgroundColor(),
                    [this](TColor C) { FExporter->HTMLOptions()->SetBackgroundColor(C); });
    });
    BuildSample(FBackPanel);
    layout->addWidget(FBackPanel, 3);

    auto* side = new QVBoxLayout;
    FTemplate = Named<QComboBox>("cbxTemplate");
    side->addWidget(LabelFor(tr("Template"), FTemplate));
    // Items go in enum order from htCustom up to htSimple; ShowTemplate, cbxTemplateChange and
    // SetCustomTemplate treat the box index and the template value as the same number.
    for (int t = htCustom; t <= htSimple; ++t) FTemplate->addItem(Q(TemplateToStr(static_cast<THTMLTemplate>(t))));
    side->addWidget(FTemplate);
    FSaveTemplate = Named<QPushButton>("btSaveTemplate", tr("Sa&ve as template ... "));
    FLoadTemplate = Named<QPushButton>("btLoadTemplate", tr("&Load template..."));
    for (QPushButton* b : {FSaveTemplate, FLoadTemplate}) {
        // Without this, either button could become the default button of the surrounding dialog
        // and fire on Enter.
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    layout->addLayout(side, 2);

    // Created once as the page's child and reused by every PickColor call.
    FColorDialog = Named<QColorDialog>("ColorDialog", this);
    FColorDialog->setOption(QColorDialog::DontUseNativeDialog);

    // activated fires only on a user's choice, not on setCurrentIndex, so ShowTemplate and
    // SetCustomTemplate can set the box without triggering this handler.
    connect(FTemplate, qOverload<int>(&QComboBox::activated), this, [this] { cbxTemplateChange(); });
    connect(FSaveTemplate, &QPushButton::clicked, this, [this] { btSaveTemplateClick(); });
    connect(FLoadTemplate, &QPushButton::clicked, this, [this] { btLoadTemplateClick(); });
}

void THTMLPreviewPage::BuildSample(QWidget* Back) {
    auto* back = new QVBoxLayout(Back);
    back->setContentsMargins(6, 4, 6, 4);
    back->setSpacing(2);
    // The four text labels; the tag tells which colour each stands for.
    const auto textLabel = [&](const char* Name, const QString& Text, const QString& Hint, int Tag) {
        QLabel* label = Named<QLabel>(Name, Text);
        QFont f("Arial");
        f.setPointSize(8);
        f.setBold(true);
        label->setFont(f);
        label->setToolTip(Hint);
        // Tag values 1, 11, 12 and 13 pick the setter in the switch below; the lambda uses its
        // captured copy of Tag.
        label->setProperty("Tag", Tag);
        back->addWidget(label);
        OnClick(label, [this, label, Tag] {
            THTMLOptions* o = FExporter->HTMLOptions();
            // The starting colour is read from the label as last painted, which matches the
            // exporter after a refresh.
            ChangeColor(TextColorOf(label), [o, Tag](TColor C) {
                switch (Tag) {
                    case 1: o->TextFont()->SetColor(C); break;
                    case 11: o->SetLinkColor(C); break;
                    case 12: o->SetVLinkColor(C); break;
                    case 13: o->SetALinkColor(C); break;
                }
            });
        });
        return label;
    };
    FDefaultText =
        textLabel("lbHTMLDefaultText", tr("Default text"), tr("Click here for default font color select"), 1);
    FLink = textLabel("lbHTMLLink", tr("Non-visited link"), tr("Click here for non-visited link color select"), 11);
    FVLink = textLabel("lbHTMLVLink", tr("Visited link"), tr("Click here for visited link color select"), 12);
    FALink = textLabel("lbHTMLALink", tr("Active link"), tr("Click here for active link color select"), 13);

    auto* table = new QGridLayout;
    table->setSpacing(1);
    TTableOptions* t = FExporter->TableOptions();
    for (int col = 0; col < 3; ++col) {
        QWidget* panel;
        QLabel* label = SampleCell(
            table, 0, col, panel, QString("ColHead%1").arg(col + 1),
            col == 0 ? tr("Click here for header row color select") : tr("Click for header row color select"),
            QString("Head%1").arg(col + 1), kHeads[col], tr("Click here to header font change"));
        FColHead.push_back(panel);
        FHead.push_back(label);
        // In the header row the panel edits the headers-row background and the label the
        // headers-row font colour.
        OnClick(panel,
                [this, t] { ChangeColor(t->HeadersRowBgColor(), [t](TColor C) { t->SetHeadersRowBgColor(C); }); });
        OnClick(label,
                [this, t, label] { ChangeColor(TextColorOf(label), [t](TColor C) { t->SetHeadersRowFontColor(C); }); });
    }
    // Data rows 1 and 3 are the odd rows (Row1 to Row6), rows 2 and 4 the
    // even ones (OddRow1 to OddRow6), in the table's own naming.
    for (int row = 0; row < 4; ++row) {
        // Rows 0 and 2 go to FRow and rows 1 and 3 to FOddRow. For example, row 2, col 1 gives n =
        // 7, label "Data8" with kCells[7], and, since FRow already holds four panels, panel
        // "Row5".
        const bool oddRow = row % 2 == 0;
        std::vector<QWidget*>& panels = oddRow ? FRow : FOddRow;
        for (int col = 0; col < 3; ++col) {
            const int n = row * 3 + col;
            QWidget* panel;
            QLabel* label =
                SampleCell(table, row + 1, col, panel, QString(oddRow ? "Row%1" : "OddRow%1").arg(panels.size() + 1),
                           oddRow ? tr("Click for odd row color change") : tr("Click for even row color change"),
                           QString::asprintf("Data%d", n + 1), kCells[n], tr("Click here to table font change"));
            panels.push_back(panel);
            FData.push_back(label);
            // FRow panels edit OddRowBgColor and FOddRow panels edit TableBgColor;
            // RefreshHTMLPreview paints them with the same crossed pairing.
            if (oddRow)
                OnClick(panel,
                        [this, t] { ChangeColor(t->OddRowBgColor(), [t](TColor C) { t->SetOddRowBgColor(C); }); });
            else
                OnClick(panel, [this, t] { ChangeColor(t->TableBgColor(), [t](TColor C) { t->SetTableBgColor(C); }); });
            OnClick(label,
                    [this, t, label] { ChangeColor(TextColorOf(label), [t](TColor C) { t->SetTableFontColor(C); }); });
        }
    }
    back->addLayout(table);
    back->addStretch();
}

void THTMLPreviewPage::ShowTemplate() {
    // setCurrentIndex emits no activated, so cbxTemplateChange is called directly to write the
    // template back and repaint.
    FTemplate->setCurrentIndex(FExporter->HTMLTemplate());
    cbxTemplateChange();
}

void THTMLPreviewPage::RefreshHTMLPreview() {
    const THTMLOptions* o = FExporter->HTMLOptions();
    const TTableOptions* t = FExporter->TableOptions();
    SetBackground(FBackPanel, o->BackgroundColor());
    SetTextColor(FDefaultText, o->TextFont()->Color());
    SetTextColor(FLink, o->LinkColor());
    SetTextColor(FVLink, o->VLinkColor());
    SetTextColor(FALink, o->ALinkColor());
    for (QWidget* w : FColHead) SetBackground(w, t->HeadersRowBgColor());
    for (QWidget* w : FHead) SetTextColor(w, t->HeadersRowFontColor());
    // FOddRow takes TableBgColor and FRow takes OddRowBgColor, matching the click handlers in
    // BuildSample.
    for (QWidget* w : FOddRow) SetBackground(w, t->TableBgColor());
    for (QWidget* w : FRow) SetBackground(w, t->OddRowBgColor());
    for (QWidget* w : FData) SetTextColor(w, t->TableFontColor());
    // Runs last, so the surrounding window sees the exporter after every change.
    if (OnRefresh) OnRefresh();
}

void THTMLPreviewPage::cbxTemplateChange() {
    const int index = FTemplate->currentIndex();
    // currentIndex is -1 when nothing is selected; index < 1 turns that into 0 before the cast.
    FExporter->SetHTMLTemplate(static_cast<THTMLTemplate>(index < 1 ? 0 : index));
    RefreshHTMLPreview();
}

void THTMLPreviewPage::SetCustomTemplate() {
    // Only the box and the template value change; nothing is repainted and the exporter's colours
    // are left as they are.
    FTemplate->setCurrentIndex(htCustom);
    FExporter->SetHTMLTemplate(htCustom);
}

bool THTMLPreviewPage::PickColor(TColor& Color) {
    FColorDialog->setCurrentColor(ToQColor(Color));
    // On cancel Color keeps the value it came in with.
    if (FColorDialog->exec() != QDialog::Accepted) return false;
    Color = FromQColor(FColorDialog->currentColor());
    return true;
}

void THTMLPreviewPage::ChangeColor(TColor Present, const std::function<void(TColor)>& Apply) {
    // Present is a copy, so PickColor can overwrite it; cancelling leaves the exporter, the
    // template and the preview untouched.
    if (!PickColor(Present)) return;
    Apply(Present);
    SetCustomTemplate();
    RefreshHTMLPreview();
}

void THTMLPreviewPage::btSaveTemplateClick() {
    // An empty name (no file chosen) does nothing; saving changes neither the template nor the
    // preview.
    WithTemplateFile(
        ChooseFile(this, "sdTemplate", QFileDialog::AcceptSave, tr("Save as HTML template"), TemplateFilter(), "htf"),
        [this](const std::string& Name) { FExporter->SaveTemplateToFile(Name); });
}

void THTMLPreviewPage::btLoadTemplateClick() {
    if (!WithTemplateFile(
            ChooseFile(this, "odTemplate", QFileDialog::AcceptOpen, tr("Load HTML template"), TemplateFilter(), "htf"),
            [this](const std::string& Name) { FExporter->LoadTemplateFromFile(Name); }))
        return;
    // Also reached after a load error was shown, since WithTemplateFile returns true whenever a
    // name was chosen.
    SetCustomTemplate();
    RefreshHTMLPreview();
}

bool THTMLPreviewPage::WithTemplateFile(const std::string& Name,
                                        const std::function<void(const std::string&)>& Action) {
    if (Name.empty()) return false;
    try {
        Action(Name);
    } catch (const Exception& e) {
        QMessageBox box(QMessageBox::Critical, window()->windowTitle(), Q(e.what()), QMessageBox::Ok, this);
        box.exec();
    }
    return true;
}

}  // namespace tabulon::qt
