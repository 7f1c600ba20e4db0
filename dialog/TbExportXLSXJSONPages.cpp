// TfrmExport: the option pages of XLSX and JSON, and their settings in the
// options file.
#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

#include "dialog/Widgets.h"
#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbJSONExport.h"
#include "platform/IniFiles.h"
#include "platform/Properties.h"

namespace tabulon {

using namespace qt;

namespace {

// The options file keeps each page's settings under the exporter's own
// property paths, as `tabulon export --set` names them.
const char* const kXLSXSection = "XLSX";
const char* const kJSONSection = "JSON";
// Each entry is a dotted property path handed to ResolvePropertyPath with the exporter as root.
// The same list drives both saving and loading, so a path added here is written and read back
// under the XLSX section.
const char* const kXLSXPaths[] = {
    "ExcelOptions.PageHeader",
    "ExcelOptions.PageFooter",
    "ExcelOptions.DefaultFont.Name",
    "ExcelOptions.DefaultFont.Size",
    "ExcelOptions.DefaultFont.Style",
    "ExcelOptions.DefaultFont.Color",
    "ExcelOptions.RowHeaderFont.Name",
    "ExcelOptions.RowHeaderFont.Size",
    "ExcelOptions.RowHeaderFont.Style",
    "ExcelOptions.RowHeaderFont.Color",
    "ColHeaders",
    "FreezeCaptionRow",
    "AutoFilter",
};
const char* const kJSONPaths[] = {"FormatDates"};

// Booleans as the options file writes them, "1" and "0".
std::string PropertyText(TPersistent& Root, const std::string& Path) {
    // Looks up the property's info and the object that owns it, then reads its text form. Only
    // Boolean properties are rewritten, through TextToBool, so a true value is stored as "1".
    // Every other kind is stored exactly as GetText returns it.
    TPersistent* owner = nullptr;
    const TPropInfo* info = ResolvePropertyPath(Root, Path, owner);
    const std::string text = info->GetText(*owner);
    if (info->Kind == TPropKind::Boolean) return TextToBool(text) ? "1" : "0";
    return text;
}

// A value the property does not take (a file edited by hand) keeps the current one.
void SetPropertyFromFile(TPersistent& Root, const std::string& Path, const std::string& Text) {
    TPersistent* owner = nullptr;
    const TPropInfo* info = ResolvePropertyPath(Root, Path, owner);
    // Only EConvertError is caught, so one unreadable value skips just that path and loading goes
    // on with the rest. Any other exception still propagates to the caller.
    try {
        SetPropertyText(*owner, *info, Text);
    } catch (const EConvertError&) {
        return;
    }
}

}  // namespace

// Builds a four-column grid: labels in column 0, the stretching control in column 1, and the
// Select and Color buttons in columns 2 and 3. The header and footer edits span columns 1 to 3 on
// rows 0 and 1.
QWidget* TfrmExport::BuildXLSXPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    C->edXLSXPageHeader = Named<QLineEdit>("edXLSXPageHeader");
    C->edXLSXPageFooter = Named<QLineEdit>("edXLSXPageFooter");
    layout->addWidget(LabelFor(tr("Page header"), C->edXLSXPageHeader), 0, 0);
    layout->addWidget(C->edXLSXPageHeader, 0, 1, 1, 3);
    layout->addWidget(LabelFor(tr("Page footer"), C->edXLSXPageFooter), 1, 0);
    layout->addWidget(C->edXLSXPageFooter, 1, 1, 1, 3);
    // The paint lambdas keep this pointer, not a copy, so each repaint draws the exporter's
    // current fonts. A font or colour change therefore only needs update() on the sample.
    TExcelOptions* o = FXLSXExp->ExcelOptions();
    // The workbook keeps every font colour, so the samples show it.
    C->pbxXLSXDefaultFont = new TPaintBox(
        "pbxXLSXDefaultFont", [o](QWidget* Box, QPainter& P) { PaintSample(*o->DefaultFont(), Box, P, true); });
    C->pbxXLSXHeaderFont = new TPaintBox(
        "pbxXLSXHeaderFont", [o](QWidget* Box, QPainter& P) { PaintSample(*o->RowHeaderFont(), Box, P, true); });
    C->btXLSXDFontSelect = Named<QPushButton>("btXLSXDFontSelect", tr("Select..."));
    C->btXLSXDFontColor = Named<QPushButton>("btXLSXDFontColor", tr("Color..."));
    C->btXLSXHFontSelect = Named<QPushButton>("btXLSXHFontSelect", tr("Select..."));
    C->btXLSXHFontColor = Named<QPushButton>("btXLSXHFontColor", tr("Color..."));
    // QT_TRANSLATE_NOOP marks the captions for collection under the TfrmExport context without
    // translating them here. The tr(Caption) calls in the loop translate them when the page is
    // built.
    const struct {
        const char* Caption;
        QWidget* Sample;
        QPushButton* Select;
        QPushButton* Color;
        TFont* Font;
    } rows[] = {
        {QT_TRANSLATE_NOOP("TfrmExport", "Default font"), C->pbxXLSXDefaultFont, C->btXLSXDFontSelect,
         C->btXLSXDFontColor, o->DefaultFont()},
        {QT_TRANSLATE_NOOP("TfrmExport", "Row header font"), C->pbxXLSXHeaderFont, C->btXLSXHFontSelect,
         C->btXLSXHFontColor, o->RowHeaderFont()},
    };
    int row = 2;
    // The font rows take grid rows 2 and 3, after the header and footer, so row is 4 when the loop
    // ends.
    for (const auto& [Caption, Sample, Select, Color, Font] : rows) {
        layout->addWidget(new QLabel(tr(Caption)), row, 0);
        // The sample and its buttons are named after the label.
        Sample->setAccessibleName(tr(Caption));
        NameAfter(tr(Caption), Select);
        NameAfter(tr(Caption), Color);
        layout->addWidget(Sample, row, 1);
        layout->addWidget(Select, row, 2);
        layout->addWidget(Color, row, 3);
        Sample->setFixedHeight(40);
        // With autoDefault off, neither button can become the dialog's default, so Enter in a line
        // edit does not open a font or colour dialog.
        Select->setAutoDefault(false);
        Color->setAutoDefault(false);
        // Structured bindings cannot be captured directly before C++20, hence the init-captures.
        // Each lambda holds its own row's Font and Sample pointers.
        connect(Select, &QPushButton::clicked, this, [this, Font = Font, Sample = Sample] { CheckFont(Font, Sample); });
        connect(Color, &QPushButton::clicked, this,
                [this, Font = Font, Sample = Sample] { CheckFontColor(Font, Sample); });
        // A double-click on a sample opens the same font dialog as Select. Returning true stops
        // the event from reaching the sample.
        OnEvent(Sample, QEvent::MouseButtonDblClick, [this, Font = Font, Sample = Sample](QEvent*) {
            CheckFont(Font, Sample);
            return true;
        });
        ++row;
    }
    C->cbXLSXColHeaders = Named<QCheckBox>("cbXLSXColHeaders", tr("Caption row above the records"));
    C->cbXLSXFreezeCaptionRow =
        Named<QCheckBox>("cbXLSXFreezeCaptionRow", tr("Caption row stays in view while the records scroll"));
    C->cbXLSXAutoFilter = Named<QCheckBox>("cbXLSXAutoFilter", tr("Filter buttons in the caption row"));
    // Row 4 holds the caption-row box, row 5 the indented dependent boxes, and row 6 the stretch
    // row.
    layout->addWidget(C->cbXLSXColHeaders, row++, 0, 1, 4);
    // Both act on the caption row, under which they stand: without it there
    // is nothing to freeze or filter.
    auto* captionRow = new QVBoxLayout;
    captionRow->setContentsMargins(20, 0, 0, 0);
    for (QCheckBox* box : {C->cbXLSXFreezeCaptionRow, C->cbXLSXAutoFilter}) {
        captionRow->addWidget(box);
        // Each change of the caption-row box enables or disables both dependent boxes to match it.
        connect(C->cbXLSXColHeaders, &QCheckBox::toggled, box, &QCheckBox::setEnabled);
    }
    layout->addLayout(captionRow, row++, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    // The last row takes all spare height, so the controls stay packed at the top.
    layout->setRowStretch(row, 1);
    return page;
}

// Builds a group with two radio buttons for array or line-per-object output, plus the date-format
// box. The layout itself is chosen by export type, not stored as a page setting.
QWidget* TfrmExport::BuildJSONPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    C->rgJSONLayout = Named<QGroupBox>("rgJSONLayout", tr("Records written as"));
    auto* choices = new QVBoxLayout(C->rgJSONLayout);
    C->rbJSONArray = Named<QRadioButton>("rbJSONArray", tr("One &array of objects (JSON)"));
    C->rbJSONLines = Named<QRadioButton>("rbJSONLines", tr("One object a &line (JSON Lines)"));
    choices->addWidget(C->rbJSONArray);
    choices->addWidget(C->rbJSONLines);
    layout->addWidget(C->rgJSONLayout);
    C->cbJSONFormatDates =
        Named<QCheckBox>("cbJSONFormatDates", tr("&Dates and times in the formats of the Formats page"));
    C->cbJSONFormatDates->setToolTip(tr("Unchecked: ISO 8601 (2024-02-29, 18:30:05, 2024-02-29 18:30:05)"));
    layout->addWidget(C->cbJSONFormatDates);
    layout->addStretch();
    // The clicked signal fires for user clicks but not for setChecked. So ShowJSONLayout can set
    // these buttons without feeding back into rgJSONLayoutClick.
    connect(C->rbJSONArray, &QRadioButton::clicked, this, [this] { rgJSONLayoutClick(aeJSON); });
    connect(C->rbJSONLines, &QRadioButton::clicked, this, [this] { rgJSONLayoutClick(aeJSONLines); });
    return page;
}

// Copies the exporters' settings into the controls. The font samples only need repainting, because
// they draw straight from the exporter's fonts.
void TfrmExport::InitFormatOptionPages() {
    const TExcelOptions* o = FXLSXExp->ExcelOptions();
    C->edXLSXPageHeader->setText(Q(o->PageHeader()));
    C->edXLSXPageFooter->setText(Q(o->PageFooter()));
    C->cbXLSXColHeaders->setChecked(FXLSXExp->ColHeaders());
    C->cbXLSXFreezeCaptionRow->setChecked(FXLSXExp->FreezeCaptionRow());
    C->cbXLSXAutoFilter->setChecked(FXLSXExp->AutoFilter());
    C->pbxXLSXDefaultFont->update();
    C->pbxXLSXHeaderFont->update();
    C->cbJSONFormatDates->setChecked(FJSONExp->FormatDates());
}

// The colour dialog opens on the font's current colour. Cancelling changes nothing; accepting
// writes the colour into the exporter's TFont and repaints the sample.
void TfrmExport::CheckFontColor(TFont* Font, QWidget* PaintBox) {
    QColorDialog dialog(ToQColor(Font->Color()), this);
    dialog.setObjectName("ColorDialog");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return;
    Font->SetColor(FromQColor(dialog.currentColor()));
    PaintBox->update();
}

// A Type other than the two JSON kinds leaves both radio buttons as they were. Only their enabled
// state is updated.
void TfrmExport::ShowJSONLayout(TAllowedExport Type) {
    if (Type == aeJSON) C->rbJSONArray->setChecked(true);
    if (Type == aeJSONLines) C->rbJSONLines->setChecked(true);
    // The other layout is one click away when it is an offered export type.
    C->rbJSONArray->setEnabled(FAllowedExports.Contains(aeJSON));
    C->rbJSONLines->setEnabled(FAllowedExports.Contains(aeJSONLines));
}

void TfrmExport::rgJSONLayoutClick(TAllowedExport Type) {
    // Checks every export-type button whose ExportType property equals Type. If none matches,
    // nothing changes.
    for (QRadioButton* item : C->ExpTypeItems)
        if (item->property("ExportType").toInt() == Type) item->setChecked(true);
}

// Fonts are not copied here, since the font and colour buttons already edit the exporter's TFont
// objects directly.
void TfrmExport::PrepareXLSXExport() {
    FXLSXExp->ExcelOptions()->SetPageHeader(S(C->edXLSXPageHeader->text()));
    FXLSXExp->ExcelOptions()->SetPageFooter(S(C->edXLSXPageFooter->text()));
    FXLSXExp->SetColHeaders(C->cbXLSXColHeaders->isChecked());
    FXLSXExp->SetFreezeCaptionRow(C->cbXLSXFreezeCaptionRow->isChecked());
    FXLSXExp->SetAutoFilter(C->cbXLSXAutoFilter->isChecked());
}

void TfrmExport::PrepareJSONExport(bool Lines) {
    FJSONExp->SetJSONLines(Lines);
    FJSONExp->SetFormatDates(C->cbJSONFormatDates->isChecked());
}

void TfrmExport::TakeFormatOptionPages() {
    PrepareXLSXExport();
    // JSONLines is left alone here; only PrepareJSONExport sets it, from the chosen export type.
    FJSONExp->SetFormatDates(C->cbJSONFormatDates->isChecked());
}

void TfrmExport::SaveFormatOptions(TIniFile& Ini) {
    // Taking the pages first makes the file hold what the controls show, not older exporter
    // values.
    TakeFormatOptionPages();
    for (const char* path : kXLSXPaths) Ini.WriteString(kXLSXSection, path, PropertyText(*FXLSXExp, path));
    for (const char* path : kJSONPaths) Ini.WriteString(kJSONSection, path, PropertyText(*FJSONExp, path));
}

// What the file lacks keeps what the pages show.
void TfrmExport::LoadFormatOptions(const TIniFile& Ini) {
    // Edits not yet taken would otherwise be lost. InitFormatOptionPages below resets the controls
    // from the exporters, so unedited values must reach the exporters first.
    TakeFormatOptionPages();
    // Paths is deduced by the generic lambda, so the same code accepts both path arrays despite
    // their different lengths.
    const auto load = [&Ini](TPersistent& Export, const char* Section, const auto& Paths) {
        for (const char* path : Paths)
            if (Ini.ValueExists(Section, path))
                SetPropertyFromFile(Export, path, Ini.ReadString(Section, path, std::string()));
    };
    load(*FXLSXExp, kXLSXSection, kXLSXPaths);
    load(*FJSONExp, kJSONSection, kJSONPaths);
    InitFormatOptionPages();
}

}  // namespace tabulon
