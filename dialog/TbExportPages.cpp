// TfrmExport: the option pages of HTML, Excel, SQL, Word/RTF and XML, and the
// font samples.
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include <filesystem>

#include "core/TbExpConsts.h"
#include "dialog/HTMLPreviewPage.h"
#include "dialog/Widgets.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"

namespace tabulon {

using namespace qt;

namespace {

// The font sample and its "Select..." button, named after their label.
void NameSample(const QString& Label, QWidget* Sample, QAbstractButton* Select) {
    // The sample widget takes the label as its accessible name directly, and the Select button is
    // named from the same label through NameAfter, so both read as belonging to one font.
    Sample->setAccessibleName(Label);
    NameAfter(Label, Select);
}

// Creates a plain line edit capped at 60 pixels for number fields. The text is not checked here:
// the Prepare methods parse it with ToInt, and each decides what happens when parsing fails.
QLineEdit* NumberEdit(const char* Name) {
    QLineEdit* edit = Named<QLineEdit>(Name);
    edit->setMaximumWidth(60);
    return edit;
}

}  // namespace

// Builds the HTML option page as a tab widget with three tabs in order: Preview, Basic and
// Advanced. The Preview tab wraps the HTML exporter itself, and the other two tabs hold the
// controls that PrepareHTMLExport later reads.
QWidget* TfrmExport::BuildHTMLPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    C->pcHTML = Named<QTabWidget>("pcHTML");
    C->HTMLPreview = new THTMLPreviewPage(FHTMLExp);
    C->HTMLPreview->setObjectName("tsHTMLPreview");
    // The refresh callback copies the exporter's title back into edHTMLTitle. That edit is
    // assigned by BuildHTMLBasicPage below, so the callback must not fire before that call has
    // run.
    C->HTMLPreview->OnRefresh = [this] { C->edHTMLTitle->setText(Q(FHTMLExp->Title())); };
    C->pcHTML->addTab(C->HTMLPreview, tr("&Preview"));
    QWidget* basic = BuildHTMLBasicPage();
    basic->setObjectName("tsHTMLBasic");
    C->pcHTML->addTab(basic, tr("&Basic"));
    QWidget* advanced = BuildHTMLAdvancedPage();
    advanced->setObjectName("tsHTMLAdvanced");
    C->pcHTML->addTab(advanced, tr("&Advanced"));
    layout->addWidget(C->pcHTML);
    return page;
}

// Builds the Basic tab: the title edit, an Internal/External choice for the style sheet, and a CSS
// file name edit with a browse button. rgHTMLCSSClick enables or disables the file controls
// according to the choice.
QWidget* TfrmExport::BuildHTMLBasicPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    C->edHTMLTitle = Named<QLineEdit>("edHTMLTitle");
    layout->addWidget(LabelFor(tr("Title"), C->edHTMLTitle));
    layout->addWidget(C->edHTMLTitle);
    C->rgHTMLCSS = Named<QGroupBox>("rgHTMLCSS", tr("Cascade Style Sheets using"));
    auto* css = new QHBoxLayout(C->rgHTMLCSS);
    C->rbCSSInternal = new QRadioButton(tr("Internal"));
    C->rbCSSExternal = new QRadioButton(tr("External"));
    // Internal is the starting choice. PrepareHTMLExport reads the CSS file name only when
    // External is checked.
    C->rbCSSInternal->setChecked(true);
    css->addWidget(C->rbCSSInternal);
    css->addWidget(C->rbCSSExternal);
    layout->addWidget(C->rgHTMLCSS);
    auto* file = new QHBoxLayout;
    C->edHTMLCSS = Named<QLineEdit>("edHTMLCSS");
    C->btHTMLCSS = Named<QPushButton>("btHTMLCSS", "...");
    layout->addWidget(LabelFor(tr("CSS file name"), C->edHTMLCSS));
    NameAfter(tr("CSS file name"), C->btHTMLCSS);
    C->btHTMLCSS->setAutoDefault(false);
    C->btHTMLCSS->setFixedWidth(30);
    file->addWidget(C->edHTMLCSS);
    file->addWidget(C->btHTMLCSS);
    layout->addLayout(file);
    layout->addStretch();
    // Only External's toggled signal is connected. The two radio buttons share a group box and are
    // auto-exclusive, so every switch toggles External either on or off, and this one connection
    // sees each change.
    connect(C->rbCSSExternal, &QRadioButton::toggled, this, [this] { rgHTMLCSSClick(); });
    connect(C->btHTMLCSS, &QPushButton::clicked, this, [this] {
        // ChooseFile returns a std::string, and an empty result leaves the edit unchanged. The
        // filter string lists description and pattern pairs separated by '|'.
        const std::string name = ChooseFile(this, "odHTMLCSS", QFileDialog::AcceptOpen, QString(),
                                            tr("Style sheets files (*.css)|*.css|All files (*.*)|*.*"), nullptr);
        if (!name.empty()) C->edHTMLCSS->setText(Q(name));
    });
    return page;
}

// Builds the Advanced tab in three group boxes. Body options hold the font, the background image
// and extra attributes. Table options hold padding, spacing, border and extra attributes. The
// multi-file box holds a record limit.
QWidget* TfrmExport::BuildHTMLAdvancedPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* body = new QGroupBox(tr("Body options"));
    auto* bodyForm = new QFormLayout(body);
    C->HTMLDefaultFont = Named<QComboBox>("HTMLDefaultFont");
    C->HTMLDefaultFont->setEditable(true);
    // The combo is editable but inserts nothing. A typed font name reaches the exporter through
    // currentText in PrepareHTMLExport without being added to the list.
    C->HTMLDefaultFont->setInsertPolicy(QComboBox::NoInsert);
    bodyForm->addRow(tr("Font name"), C->HTMLDefaultFont);
    auto* background = new QHBoxLayout;
    C->edHTMLBackGround = Named<QLineEdit>("edHTMLBackGround");
    C->btHTMLBackGround = Named<QPushButton>("btHTMLBackGround", "...");
    C->btHTMLBackGround->setAutoDefault(false);
    C->btHTMLBackGround->setFixedWidth(30);
    NameAfter(tr("Background"), C->btHTMLBackGround);
    background->addWidget(C->edHTMLBackGround);
    background->addWidget(C->btHTMLBackGround);
    bodyForm->addRow(tr("Background"), background);
    C->edHTMLBodyAdvanced = Named<QLineEdit>("edHTMLBodyAdvanced");
    bodyForm->addRow(tr("Advanced attributes"), C->edHTMLBodyAdvanced);
    layout->addWidget(body);

    auto* tableBox = new QGroupBox(tr("Table Options"));
    auto* tableGrid = new QGridLayout(tableBox);
    C->seHTMLTableCellPadding = NumberEdit("seHTMLTableCellPadding");
    C->seHTMLTableCellSpacing = NumberEdit("seHTMLTableCellSpacing");
    C->seHTMLTableBorder = NumberEdit("seHTMLTableBorder");
    tableGrid->addWidget(LabelFor(tr("Cell padding"), C->seHTMLTableCellPadding), 0, 0);
    tableGrid->addWidget(C->seHTMLTableCellPadding, 0, 1);
    tableGrid->addWidget(LabelFor(tr("Cell spacing"), C->seHTMLTableCellSpacing), 0, 2);
    tableGrid->addWidget(C->seHTMLTableCellSpacing, 0, 3);
    tableGrid->addWidget(LabelFor(tr("Border"), C->seHTMLTableBorder), 0, 4);
    tableGrid->addWidget(C->seHTMLTableBorder, 0, 5);
    C->edHTMLTableAdvanced = Named<QLineEdit>("edHTMLTableAdvanced");
    // The Advanced attributes label spans columns 0 and 1, and its edit spans columns 2 to 5.
    // Together they line up under the three number pairs in the row above.
    tableGrid->addWidget(LabelFor(tr("Advanced attributes"), C->edHTMLTableAdvanced), 1, 0, 1, 2);
    tableGrid->addWidget(C->edHTMLTableAdvanced, 1, 2, 1, 4);
    layout->addWidget(tableBox);

    auto* multi = new QGroupBox(tr("Multi-file export"));
    auto* multiRow = new QHBoxLayout(multi);
    C->cbHTMLMaxRecords = Named<QCheckBox>("cbHTMLMaxRecords", tr("Use multi-file export"));
    C->seHTMLMaxRecords = NumberEdit("seHTMLMaxRecords");
    // The limit starts disabled to match the unchecked box. The toggled connection further down
    // keeps the two in step afterwards.
    C->seHTMLMaxRecords->setEnabled(false);
    multiRow->addWidget(C->cbHTMLMaxRecords);
    // The field sits between two separate labels, so it gets the whole phrase as its accessible
    // name.
    C->seHTMLMaxRecords->setAccessibleName(tr("Maximum record(s) in single file"));
    multiRow->addWidget(new QLabel(tr("Maximum")));
    multiRow->addWidget(C->seHTMLMaxRecords);
    multiRow->addWidget(new QLabel(tr("record(s) in single file")));
    multiRow->addStretch();
    layout->addWidget(multi);
    layout->addStretch();
    connect(C->btHTMLBackGround, &QPushButton::clicked, this, [this] {
        const std::string name =
            ChooseFile(this, "opdHTMLBackground", QFileDialog::AcceptOpen, QString(),
                       tr("All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image "
                          "(*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
                          "Bitmaps (*.bmp)|*.bmp"),
                       nullptr);
        if (!name.empty()) C->edHTMLBackGround->setText(Q(name));
    });
    connect(C->cbHTMLMaxRecords, &QCheckBox::toggled, this,
            [this](bool Checked) { C->seHTMLMaxRecords->setEnabled(Checked); });
    return page;
}

// Builds the Excel page: header and footer edits, plus two font samples with Select buttons and a
// colour button for the row header font. The samples paint straight from the exporter's
// TExcelOptions, so any change made through the dialogs shows after a repaint.
QWidget* TfrmExport::BuildExcelPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    C->edExcelPageHeader = Named<QLineEdit>("edExcelPageHeader");
    // The footer starts with the text shown. PrepareExcelExport passes it to SetPageFooter
    // unchanged.
    C->edExcelPageFooter = Named<QLineEdit>("edExcelPageFooter", "Page &P of &N");
    layout->addWidget(LabelFor(tr("Page header"), C->edExcelPageHeader), 0, 0);
    layout->addWidget(C->edExcelPageHeader, 0, 1, 1, 3);
    layout->addWidget(LabelFor(tr("Page footer"), C->edExcelPageFooter), 1, 0);
    layout->addWidget(C->edExcelPageFooter, 1, 1, 1, 3);
    // The lambdas capture this raw options pointer. The Excel exporter's options must therefore
    // outlive the paint boxes and the connections made below.
    TExcelOptions* o = FExcelExp->ExcelOptions();
    C->pbxExcelDefaultFont = new TPaintBox(
        "pbxExcelDefaultFont", [o](QWidget* Box, QPainter& P) { PaintSample(*o->DefaultFont(), Box, P, false); });
    C->pbxExcelHeaderFont = new TPaintBox("pbxExcelHeaderFont", [o](QWidget* Box, QPainter& P) {
        // The last PaintSample argument is true only when the header font's colour maps to an
        // Excel colour other than eclDefault. A colour with no mapping is drawn as if it had no
        // colour.
        PaintSample(*o->RowHeaderFont(), Box, P, ColorToExcelColor(o->RowHeaderFont()->Color()) != eclDefault);
    });
    C->btExcelDFontSelect = Named<QPushButton>("btExcelDFontSelect", tr("Select..."));
    C->btExcelHFontSelect = Named<QPushButton>("btExcelHFontSelect", tr("Select..."));
    NameSample(tr("Default font"), C->pbxExcelDefaultFont, C->btExcelDFontSelect);
    NameSample(tr("Row header font"), C->pbxExcelHeaderFont, C->btExcelHFontSelect);
    layout->addWidget(new QLabel(tr("Default font")), 2, 0);
    layout->addWidget(C->pbxExcelDefaultFont, 2, 1);
    layout->addWidget(C->btExcelDFontSelect, 2, 2);
    // Excel 2.x colours a caption row through its number format: of the two
    // fonts only the row header's colour reaches the file.
    C->btExcelHColorSelect = Named<QPushButton>("btExcelHColorSelect", tr("Color..."));
    NameAfter(tr("Row header font"), C->btExcelHColorSelect);
    C->ColorDialog = Named<QColorDialog>("ColorDialog", this);
    C->ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    layout->addWidget(new QLabel(tr("Row header font")), 3, 0);
    layout->addWidget(C->pbxExcelHeaderFont, 3, 1);
    layout->addWidget(C->btExcelHFontSelect, 3, 2);
    layout->addWidget(C->btExcelHColorSelect, 3, 3);
    layout->setRowStretch(4, 1);
    for (QWidget* box : {C->pbxExcelDefaultFont, C->pbxExcelHeaderFont}) box->setFixedHeight(40);
    connect(C->btExcelDFontSelect, &QPushButton::clicked, this,
            [this, o] { CheckFont(o->DefaultFont(), C->pbxExcelDefaultFont); });
    // CheckFont may change the font. The Excel colour is then derived again from the font's colour
    // and stored, and the sample is repainted. These two steps run even if the dialog was
    // cancelled; in that case they reapply the unchanged colour.
    connect(C->btExcelHFontSelect, &QPushButton::clicked, this, [this, o] {
        CheckFont(o->RowHeaderFont(), C->pbxExcelHeaderFont);
        o->SetRowHeaderFontColor(ColorToExcelColor(o->RowHeaderFont()->Color()));
        C->pbxExcelHeaderFont->update();
    });
    connect(C->btExcelHColorSelect, &QPushButton::clicked, this, [this] { btExcelHColorSelectClick(); });
    // Double-clicking a sample opens the same font dialog as its Select button.
    OnEvent(C->pbxExcelDefaultFont, QEvent::MouseButtonDblClick, [this, o](QEvent*) {
        CheckFont(o->DefaultFont(), C->pbxExcelDefaultFont);
        return true;
    });
    OnEvent(C->pbxExcelHeaderFont, QEvent::MouseButtonDblClick, [this, o](QEvent*) {
        CheckFont(o->RowHeaderFont(), C->pbxExcelHeaderFont);
        return true;
    });
    return page;
}

// Builds the SQL page: the table name, the CreateTable option, the commit options and the null and
// terminator settings. The enabled state of the commit controls follows the two commit check
// boxes.
QWidget* TfrmExport::BuildSQLPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(3);
    auto* top = new QFormLayout;
    C->edSQLTableName = Named<QLineEdit>("edSQLTableName");
    top->addRow(tr("Table name"), C->edSQLTableName);
    layout->addLayout(top);
    C->cbSQLCreateTable = Named<QCheckBox>("cbSQLCreateTable", tr("Add \"CreateTable\" statement"));
    layout->addWidget(C->cbSQLCreateTable);
    auto* commit = new QGroupBox(tr("Commit options"));
    auto* commitGrid = new QGridLayout(commit);
    commitGrid->setVerticalSpacing(2);
    C->cbSQLUseCommit = Named<QCheckBox>("cbSQLUseCommit", tr("Commit after"));
    C->seSQLCommitRecCount = NumberEdit("seSQLCommitRecCount");
    C->seSQLCommitRecCount->setAccessibleName(tr("Commit after record(s)"));
    C->cbSQLCommitAfter = Named<QCheckBox>("cbSQLCommitAfter", tr("Commit after script"));
    C->edSQLCommitStatement = Named<QLineEdit>("edSQLCommitStatement");
    commitGrid->addWidget(C->cbSQLUseCommit, 0, 0);
    commitGrid->addWidget(C->seSQLCommitRecCount, 0, 1);
    commitGrid->addWidget(new QLabel(tr("record(s)")), 0, 2);
    commitGrid->addWidget(C->cbSQLCommitAfter, 1, 0, 1, 3);
    commitGrid->addWidget(LabelFor(tr("Commit statement"), C->edSQLCommitStatement), 2, 0);
    commitGrid->addWidget(C->edSQLCommitStatement, 2, 1, 1, 3);
    commitGrid->setColumnStretch(3, 1);
    layout->addWidget(commit);
    auto* other = new QGroupBox(tr("Other options"));
    auto* otherForm = new QFormLayout(other);
    otherForm->setVerticalSpacing(2);
    C->edSQLNullStr = Named<QLineEdit>("edSQLNullStr");
    C->edSQLStatementTerm = Named<QLineEdit>("edSQLStatementTerm", ";");
    // Only one character is accepted, because PrepareSQLExport passes just the first character as
    // the statement terminator.
    C->edSQLStatementTerm->setMaxLength(1);
    C->edSQLStatementTerm->setMaximumWidth(30);
    otherForm->addRow(tr("Export null values as"), C->edSQLNullStr);
    otherForm->addRow(tr("Statement Term"), C->edSQLStatementTerm);
    layout->addWidget(other);
    layout->addStretch();
    // The commit statement edit stays enabled while either commit option is checked, for example
    // when only "Commit after script" is ticked.
    const auto commitRules = [this] {
        C->edSQLCommitStatement->setEnabled(C->cbSQLUseCommit->isChecked() || C->cbSQLCommitAfter->isChecked());
    };
    // The handlers use clicked, which fires only for user clicks. A setChecked call from code does
    // not emit it, so the enabled states are not updated automatically in that case.
    connect(C->cbSQLUseCommit, &QCheckBox::clicked, this, [this, commitRules] {
        C->seSQLCommitRecCount->setEnabled(C->cbSQLUseCommit->isChecked());
        commitRules();
    });
    connect(C->cbSQLCommitAfter, &QCheckBox::clicked, this, commitRules);
    return page;
}

// Builds the RTF page with the same layout as the Excel font rows: default and header font samples
// that paint from TRTFOptions. It has no colour button and no footer fields.
QWidget* TfrmExport::BuildRTFPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    TRTFOptions* o = FRTFExp->RTFOptions();
    C->pbxRTFDefaultFont = new TPaintBox(
        "pbxRTFDefaultFont", [o](QWidget* Box, QPainter& P) { PaintSample(*o->DefaultFont(), Box, P, false); });
    C->pbxRTFHeaderFont = new TPaintBox(
        "pbxRTFHeaderFont", [o](QWidget* Box, QPainter& P) { PaintSample(*o->HeaderFont(), Box, P, false); });
    C->btRTFDFontSelect = Named<QPushButton>("btRTFDFontSelect", tr("Select..."));
    C->btRTFHFontSelect = Named<QPushButton>("btRTFHFontSelect", tr("Select..."));
    NameSample(tr("Default font"), C->pbxRTFDefaultFont, C->btRTFDFontSelect);
    NameSample(tr("Row header font"), C->pbxRTFHeaderFont, C->btRTFHFontSelect);
    layout->addWidget(new QLabel(tr("Default font")), 0, 0);
    layout->addWidget(C->pbxRTFDefaultFont, 0, 1);
    layout->addWidget(C->btRTFDFontSelect, 0, 2);
    layout->addWidget(new QLabel(tr("Row header font")), 1, 0);
    layout->addWidget(C->pbxRTFHeaderFont, 1, 1);
    layout->addWidget(C->btRTFHFontSelect, 1, 2);
    layout->setRowStretch(2, 1);
    for (QWidget* box : {C->pbxRTFDefaultFont, C->pbxRTFHeaderFont}) box->setFixedHeight(40);
    connect(C->btRTFDFontSelect, &QPushButton::clicked, this,
            [this, o] { CheckFont(o->DefaultFont(), C->pbxRTFDefaultFont); });
    connect(C->btRTFHFontSelect, &QPushButton::clicked, this,
            [this, o] { CheckFont(o->HeaderFont(), C->pbxRTFHeaderFont); });
    OnEvent(C->pbxRTFDefaultFont, QEvent::MouseButtonDblClick, [this, o](QEvent*) {
        CheckFont(o->DefaultFont(), C->pbxRTFDefaultFont);
        return true;
    });
    OnEvent(C->pbxRTFHeaderFont, QEvent::MouseButtonDblClick, [this, o](QEvent*) {
        CheckFont(o->HeaderFont(), C->pbxRTFHeaderFont);
        return true;
    });
    return page;
}

// Builds the XML page: a Standalone check box and an encoding edit, both read by PrepareXMLExport.
QWidget* TfrmExport::BuildXMLPage() {
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    C->cbXMLStandAlone = Named<QCheckBox>("cbXMLStandAlone", tr("Standalone"));
    C->edXMLEncoding = Named<QLineEdit>("edXMLEncoding");
    layout->addRow(C->cbXMLStandAlone);
    layout->addRow(tr("Encoding"), C->edXMLEncoding);
    return page;
}

// ---- HTML, fonts and SQL -------------------------------------------------------

void TfrmExport::rgHTMLCSSClick() {
    // Both the CSS file edit and its browse button follow the External choice. Choosing Internal
    // greys them out, but their text is kept.
    const bool external = C->rbCSSExternal->isChecked();
    C->edHTMLCSS->setEnabled(external);
    C->btHTMLCSS->setEnabled(external);
}

// Seeds the shared font dialog with the current font. If the dialog is cancelled, the method
// returns before touching anything. If it is accepted, the choice is written into the TFont in
// place and that font's sample is repainted.
void TfrmExport::CheckFont(TFont* Font, QWidget* PaintBox) {
    C->FontDialog->setCurrentFont(ToQFont(*Font));
    if (C->FontDialog->exec() != QDialog::Accepted) return;
    AssignQFont(*Font, C->FontDialog->currentFont());
    PaintBox->update();
}

// The font's colour is set first, because ColorToExcelColor reads it back from the font to work
// out the Excel colour.
void TfrmExport::btExcelHColorSelectClick() {
    TExcelOptions* o = FExcelExp->ExcelOptions();
    C->ColorDialog->setCurrentColor(ToQColor(o->RowHeaderFont()->Color()));
    if (C->ColorDialog->exec() != QDialog::Accepted) return;
    o->RowHeaderFont()->SetColor(FromQColor(C->ColorDialog->currentColor()));
    o->SetRowHeaderFontColor(ColorToExcelColor(o->RowHeaderFont()->Color()));
    C->pbxExcelHeaderFont->update();
}

// Fills the table name only when an export exists, the chosen type is SQL, and the name is still
// empty, so a name the user typed is never overwritten. For example, "/tmp/orders.sql" gives
// "orders", and "/tmp/archive.tar.sql" gives "archive.tar".
void TfrmExport::CheckSQLTableName() {
    if (!FExport || GetExportType() != aeSQL || !C->edSQLTableName->text().isEmpty()) return;
    C->edSQLTableName->setText(Q(std::filesystem::path(S(C->edFileName->text())).stem().string()));
}

// ---- Prepare: the page into its exporter ---------------------------------------

void TfrmExport::PrepareHTMLExport() {
    FHTMLExp->SetTitle(S(C->edHTMLTitle->text()));
    if (C->rbCSSExternal->isChecked()) {
        FHTMLExp->SetUsingCSS(usExternal);
        FHTMLExp->SetCSSFileName(S(C->edHTMLCSS->text()));
    } else {
        FHTMLExp->SetUsingCSS(usInternal);
    }
    // An empty font name leaves the exporter's existing text font name in place.
    if (!C->HTMLDefaultFont->currentText().isEmpty())
        FHTMLExp->HTMLOptions()->TextFont()->SetName(S(C->HTMLDefaultFont->currentText()));
    // Appends the body text to the attribute list with Add, and does so even when the text is
    // empty.
    FHTMLExp->HTMLOptions()->AdvancedAttributes()->Add(S(C->edHTMLBodyAdvanced->text()));
    FHTMLExp->HTMLOptions()->SetBackgroundFileName(S(C->edHTMLBackGround->text()));
    TTableOptions* t = FHTMLExp->TableOptions();
    int value = 0;
    // Each value is applied only when ToInt succeeds. For example, an empty or non-numeric padding
    // field leaves the exporter's padding as it was. Reusing value is harmless, because each
    // setter runs only after a successful parse.
    if (ToInt(C->seHTMLTableCellPadding->text(), value)) t->SetCellPadding(value);
    if (ToInt(C->seHTMLTableCellSpacing->text(), value)) t->SetCellSpacing(value);
    if (ToInt(C->seHTMLTableBorder->text(), value)) t->SetBorder(value);
    t->AdvancedAttributes()->Add(S(C->edHTMLTableAdvanced->text()));
    int maxRecords = 0;
    ToInt(C->seHTMLMaxRecords->text(), maxRecords);
    // The limit is set only when the box is checked and the parsed number is above zero. Entering
    // "0" or "-5" leaves the exporter's limit unchanged.
    if (C->cbHTMLMaxRecords->isChecked() && maxRecords > 0) FHTMLExp->SetMaxRecords(maxRecords);
}

void TfrmExport::PrepareExcelExport() {
    FExcelExp->ExcelOptions()->SetPageHeader(S(C->edExcelPageHeader->text()));
    FExcelExp->ExcelOptions()->SetPageFooter(S(C->edExcelPageFooter->text()));
}

void TfrmExport::PrepareSQLExport() {
    FSQLExp->SetCreateTableStatement(C->cbSQLCreateTable->isChecked());
    FSQLExp->SetTableName(S(C->edSQLTableName->text()));
    // The count is seeded with the exporter's current value before parsing. It is then written
    // back with whatever value ToInt leaves in it, and the parse result is not checked.
    int count = FSQLExp->CommitRecCount();
    ToInt(C->seSQLCommitRecCount->text(), count);
    FSQLExp->SetCommitRecCount(count);
    FSQLExp->SetCommitAfterScript(C->cbSQLCommitAfter->isChecked());
    FSQLExp->SetCommitStatement(S(C->edSQLCommitStatement->text()));
    FSQLExp->SetNullString(S(C->edSQLNullStr->text()));
    // Only the first byte of the terminator text is used. An empty field keeps the exporter's
    // current terminator.
    if (!C->edSQLStatementTerm->text().isEmpty()) FSQLExp->SetStatementTerm(S(C->edSQLStatementTerm->text())[0]);
}

void TfrmExport::PrepareXMLExport() {
    FXMLExp->XMLOptions()->SetStandAlone(C->cbXMLStandAlone->isChecked());
    FXMLExp->XMLOptions()->SetEncoding(S(C->edXMLEncoding->text()));
}

// The int is cast directly to TASCIIExportType, so callers must pass a value within that enum's
// range.
void TfrmExport::PrepareASCIIExport(int Kind) { FASCIIExp->SetExportType(static_cast<TASCIIExportType>(Kind)); }

}  // namespace tabulon
