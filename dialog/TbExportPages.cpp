// TfrmExport: the option pages of HTML, Excel, SQL, Word/RTF and XML, the HTML
// preview with its templates, and the font samples.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

#include <filesystem>

#include "core/TbExpConsts.h"
#include "dialog/Widgets.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"

namespace tabulon {

using namespace qt;

namespace {

// Draws "AaBbCc XxYyZz" centred in Font on a white box with a black frame;
// in black unless InColor.
void PaintSample(const TFont& Font, QWidget* Box, QPainter& Painter, bool InColor) {
    Painter.setPen(Qt::black);
    Painter.setBrush(Qt::white);
    Painter.drawRect(0, 0, Box->width() - 1, Box->height() - 1);
    const QFont F = ToQFont(Font);
    Painter.setFont(F);
    Painter.setPen(InColor ? ToQColor(Font.Color()) : QColor(Qt::black));
    const QFontMetrics Metrics(F);
    const int W = Metrics.horizontalAdvance(kSampleText);
    const int H = Metrics.height();
    Painter.drawText((Box->width() - W) / 2, (Box->height() - H) / 2 + Metrics.ascent(), kSampleText);
}

QLineEdit* NumberEdit(const char* Name) {
    QLineEdit* Edit = Named<QLineEdit>(Name);
    Edit->setMaximumWidth(60);
    return Edit;
}

}  // namespace

QWidget* TfrmExport::BuildHTMLPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    Layout->setContentsMargins(2, 2, 2, 2);
    C->pcHTML = Named<QTabWidget>("pcHTML");
    QWidget* Preview = BuildHTMLPreviewPage();
    Preview->setObjectName("tsHTMLPreview");
    C->pcHTML->addTab(Preview, "&Preview");
    QWidget* Basic = BuildHTMLBasicPage();
    Basic->setObjectName("tsHTMLBasic");
    C->pcHTML->addTab(Basic, "&Basic");
    QWidget* Advanced = BuildHTMLAdvancedPage();
    Advanced->setObjectName("tsHTMLAdvanced");
    C->pcHTML->addTab(Advanced, "&Advanced");
    Layout->addWidget(C->pcHTML);
    return Page;
}

QWidget* TfrmExport::BuildHTMLPreviewPage() {
    auto* Page = new QWidget;
    auto* Layout = new QHBoxLayout(Page);
    Layout->setContentsMargins(4, 4, 4, 4);
    C->BackPanel = Named<QFrame>("BackPanel");
    C->BackPanel->setToolTip("Click here for select background color");
    OnClick(C->BackPanel, [this] {
        TColor Color = FHTMLExp->HTMLOptions()->BackgroundColor();
        if (!PickColor(Color)) return;
        FHTMLExp->HTMLOptions()->SetBackgroundColor(Color);
        SetBackground(C->BackPanel, Color);
        SetCustomTemplate();
    });
    auto* Back = new QVBoxLayout(C->BackPanel);
    Back->setContentsMargins(6, 4, 6, 4);
    Back->setSpacing(2);
    const auto TextLabel = [&](QLabel*& Label, const char* Name, const char* Text, const char* Hint, int Tag) {
        Label = Named<QLabel>(Name, Text);
        QFont F("Arial");
        F.setPointSize(8);
        F.setBold(true);
        Label->setFont(F);
        Label->setToolTip(Hint);
        Label->setProperty("Tag", Tag);
        Back->addWidget(Label);
        OnClick(Label, [this, Label, Tag] {
            TColor Color = TextColorOf(Label);
            if (!PickColor(Color)) return;
            THTMLOptions* O = FHTMLExp->HTMLOptions();
            switch (Tag) {
                case 1: O->TextFont()->SetColor(Color); break;
                case 11: O->SetLinkColor(Color); break;
                case 12: O->SetVLinkColor(Color); break;
                case 13: O->SetALinkColor(Color); break;
            }
            SetCustomTemplate();
            RefreshHTMLPreview();
        });
    };
    TextLabel(C->lbHTMLDefaultText, "lbHTMLDefaultText", "Default text", "Click here for default font color select", 1);
    TextLabel(C->lbHTMLLink, "lbHTMLLink", "Non-visited link", "Click here for non-visited link color select", 11);
    TextLabel(C->lbHTMLVLink, "lbHTMLVLink", "Visited link", "Click here for visited link color select", 12);
    TextLabel(C->lbHTMLALink, "lbHTMLALink", "Active link", "Click here for active link color select", 13);

    auto* Table = new QGridLayout;
    Table->setSpacing(1);
    const char* Heads[] = {"Num", "Name", "Age"};
    const char* Cells[] = {" 1", " John", " 34", " 2", " Marcella", " 27", " 3", " Alex", " 25", " 4", " Julia", " 48"};
    const auto Cell = [&](const QString& PanelName, const char* PanelHint, int Row, int Col, const QString& LabelName,
                          const char* Text, const char* LabelHint) {
        auto* Panel = new QFrame;
        Panel->setObjectName(PanelName);
        Panel->setToolTip(PanelHint);
        Panel->setCursor(Qt::PointingHandCursor);
        auto* In = new QHBoxLayout(Panel);
        In->setContentsMargins(3, 1, 3, 1);
        auto* Label = new QLabel(Text);
        Label->setObjectName(LabelName);
        Label->setToolTip(LabelHint);
        In->addWidget(Label);
        In->addStretch();
        Table->addWidget(Panel, Row, Col);
        return std::pair<QWidget*, QLabel*>(Panel, Label);
    };
    for (int Col = 0; Col < 3; ++Col) {
        auto [Panel, Label] =
            Cell(QString("ColHead%1").arg(Col + 1),
                 Col == 0 ? "Click here for header row color select" : "Click for header row color select", 0, Col,
                 QString("Head%1").arg(Col + 1), Heads[Col], "Click here to header font change");
        C->ColHead.push_back(Panel);
        C->Head.push_back(Label);
        OnClick(Panel, [this] {
            TColor Color = FHTMLExp->TableOptions()->HeadersRowBgColor();
            if (!PickColor(Color)) return;
            FHTMLExp->TableOptions()->SetHeadersRowBgColor(Color);
            SetCustomTemplate();
            RefreshHTMLPreview();
        });
        OnClick(Label, [this, L = Label] {
            TColor Color = TextColorOf(L);
            if (!PickColor(Color)) return;
            FHTMLExp->TableOptions()->SetHeadersRowFontColor(Color);
            SetCustomTemplate();
            RefreshHTMLPreview();
        });
    }
    int Odd = 0, Even = 0;
    for (int Row = 0; Row < 4; ++Row) {
        const bool OddRow = Row % 2 == 0;
        for (int Col = 0; Col < 3; ++Col) {
            const int N = Row * 3 + Col;
            const QString PanelName = OddRow ? QString("Row%1").arg(++Odd) : QString("OddRow%1").arg(++Even);
            auto [Panel, Label] =
                Cell(PanelName, OddRow ? "Click for odd row color change" : "Click for even row color change", Row + 1,
                     Col, QString::asprintf("Data%d", N + 1), Cells[N], "Click here to table font change");
            (OddRow ? C->Row : C->OddRow).push_back(Panel);
            C->Data.push_back(Label);
            OnClick(Panel, [this, OddRow] {
                TTableOptions* T = FHTMLExp->TableOptions();
                TColor Color = OddRow ? T->OddRowBgColor() : T->TableBgColor();
                if (!PickColor(Color)) return;
                if (OddRow)
                    T->SetOddRowBgColor(Color);
                else
                    T->SetTableBgColor(Color);
                SetCustomTemplate();
                RefreshHTMLPreview();
            });
            OnClick(Label, [this, L = Label] {
                TColor Color = TextColorOf(L);
                if (!PickColor(Color)) return;
                FHTMLExp->TableOptions()->SetTableFontColor(Color);
                SetCustomTemplate();
                RefreshHTMLPreview();
            });
        }
    }
    Back->addLayout(Table);
    Back->addStretch();
    Layout->addWidget(C->BackPanel, 3);

    auto* Side = new QVBoxLayout;
    Side->addWidget(new QLabel("Template"));
    C->cbxTemplate = Named<QComboBox>("cbxTemplate");
    for (int T = htCustom; T <= htSimple; ++T) C->cbxTemplate->addItem(Q(TemplateToStr(static_cast<THTMLTemplate>(T))));
    Side->addWidget(C->cbxTemplate);
    C->btSaveTemplate = Named<QPushButton>("btSaveTemplate", "S&ave as template ... ");
    C->btLoadTemplate = Named<QPushButton>("btLoadTemplate", "&Load template...");
    for (QPushButton* B : {C->btSaveTemplate, C->btLoadTemplate}) {
        B->setAutoDefault(false);
        Side->addWidget(B);
    }
    Side->addStretch();
    Layout->addLayout(Side, 2);
    connect(C->cbxTemplate, qOverload<int>(&QComboBox::activated), this, [this] { cbxTemplateChange(); });
    connect(C->btSaveTemplate, &QPushButton::clicked, this, [this] { btSaveTemplateClick(); });
    connect(C->btLoadTemplate, &QPushButton::clicked, this, [this] { btLoadTemplateClick(); });
    return Page;
}

QWidget* TfrmExport::BuildHTMLBasicPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    Layout->addWidget(new QLabel("Title"));
    C->edHTMLTitle = Named<QLineEdit>("edHTMLTitle");
    Layout->addWidget(C->edHTMLTitle);
    C->rgHTMLCSS = Named<QGroupBox>("rgHTMLCSS", "Cascade Style Sheets using");
    auto* CSS = new QHBoxLayout(C->rgHTMLCSS);
    C->rbCSSInternal = new QRadioButton("Internal");
    C->rbCSSExternal = new QRadioButton("External");
    C->rbCSSInternal->setChecked(true);
    CSS->addWidget(C->rbCSSInternal);
    CSS->addWidget(C->rbCSSExternal);
    Layout->addWidget(C->rgHTMLCSS);
    Layout->addWidget(new QLabel("CSS file name"));
    auto* File = new QHBoxLayout;
    C->edHTMLCSS = Named<QLineEdit>("edHTMLCSS");
    C->btHTMLCSS = Named<QPushButton>("btHTMLCSS", "...");
    C->btHTMLCSS->setAutoDefault(false);
    C->btHTMLCSS->setFixedWidth(30);
    File->addWidget(C->edHTMLCSS);
    File->addWidget(C->btHTMLCSS);
    Layout->addLayout(File);
    Layout->addStretch();
    connect(C->rbCSSExternal, &QRadioButton::toggled, this, [this] { rgHTMLCSSClick(); });
    connect(C->btHTMLCSS, &QPushButton::clicked, this, [this] {
        const std::string Name = ChosenFile(C->odHTMLCSS);
        if (!Name.empty()) C->edHTMLCSS->setText(Q(Name));
    });
    return Page;
}

QWidget* TfrmExport::BuildHTMLAdvancedPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    Layout->setSpacing(0);
    Layout->setContentsMargins(4, 0, 4, 0);
    auto* Body = new QGroupBox("Body options");
    auto* BodyForm = new QFormLayout(Body);
    BodyForm->setVerticalSpacing(1);
    BodyForm->setContentsMargins(6, 0, 6, 2);
    C->HTMLDefaultFont = Named<QComboBox>("HTMLDefaultFont");
    C->HTMLDefaultFont->setEditable(true);
    C->HTMLDefaultFont->setInsertPolicy(QComboBox::NoInsert);
    BodyForm->addRow("Font name", C->HTMLDefaultFont);
    auto* Background = new QHBoxLayout;
    C->edHTMLBackGround = Named<QLineEdit>("edHTMLBackGround");
    C->btHTMLBackGround = Named<QPushButton>("btHTMLBackGround", "...");
    C->btHTMLBackGround->setAutoDefault(false);
    C->btHTMLBackGround->setFixedWidth(30);
    Background->addWidget(C->edHTMLBackGround);
    Background->addWidget(C->btHTMLBackGround);
    BodyForm->addRow("Background", Background);
    C->edHTMLBodyAdvanced = Named<QLineEdit>("edHTMLBodyAdvanced");
    BodyForm->addRow("Advanced attributes", C->edHTMLBodyAdvanced);
    Layout->addWidget(Body);

    auto* TableBox = new QGroupBox("Table Options");
    auto* TableGrid = new QGridLayout(TableBox);
    TableGrid->setVerticalSpacing(1);
    TableGrid->setContentsMargins(6, 0, 6, 2);
    C->seHTMLTableCellPadding = NumberEdit("seHTMLTableCellPadding");
    C->seHTMLTableCellSpacing = NumberEdit("seHTMLTableCellSpacing");
    C->seHTMLTableBorder = NumberEdit("seHTMLTableBorder");
    TableGrid->addWidget(new QLabel("Cell padding"), 0, 0);
    TableGrid->addWidget(C->seHTMLTableCellPadding, 0, 1);
    TableGrid->addWidget(new QLabel("Cell spacing"), 0, 2);
    TableGrid->addWidget(C->seHTMLTableCellSpacing, 0, 3);
    TableGrid->addWidget(new QLabel("Border"), 0, 4);
    TableGrid->addWidget(C->seHTMLTableBorder, 0, 5);
    C->edHTMLTableAdvanced = Named<QLineEdit>("edHTMLTableAdvanced");
    TableGrid->addWidget(new QLabel("Advanced attributes"), 1, 0, 1, 2);
    TableGrid->addWidget(C->edHTMLTableAdvanced, 1, 2, 1, 4);
    Layout->addWidget(TableBox);

    auto* Multi = new QGroupBox("Multi-file export");
    auto* MultiRow = new QHBoxLayout(Multi);
    MultiRow->setContentsMargins(6, 0, 6, 2);
    C->cbHTMLMaxRecords = Named<QCheckBox>("cbHTMLMaxRecords", "Use multi-file export");
    C->seHTMLMaxRecords = NumberEdit("seHTMLMaxRecords");
    C->seHTMLMaxRecords->setEnabled(false);
    MultiRow->addWidget(C->cbHTMLMaxRecords);
    MultiRow->addWidget(new QLabel("Maximum"));
    MultiRow->addWidget(C->seHTMLMaxRecords);
    MultiRow->addWidget(new QLabel("record(s) in single file"));
    MultiRow->addStretch();
    Layout->addWidget(Multi);
    connect(C->btHTMLBackGround, &QPushButton::clicked, this, [this] {
        const std::string Name = ChosenFile(C->opdHTMLBackground);
        if (!Name.empty()) C->edHTMLBackGround->setText(Q(Name));
    });
    connect(C->cbHTMLMaxRecords, &QCheckBox::toggled, this,
            [this](bool Checked) { C->seHTMLMaxRecords->setEnabled(Checked); });
    return Page;
}

QWidget* TfrmExport::BuildExcelPage() {
    auto* Page = new QWidget;
    auto* Layout = new QGridLayout(Page);
    C->edExcelPageHeader = Named<QLineEdit>("edExcelPageHeader");
    C->edExcelPageFooter = Named<QLineEdit>("edExcelPageFooter", "Page &P of &N");
    Layout->addWidget(new QLabel("Page header"), 0, 0);
    Layout->addWidget(C->edExcelPageHeader, 0, 1, 1, 2);
    Layout->addWidget(new QLabel("Page footer"), 1, 0);
    Layout->addWidget(C->edExcelPageFooter, 1, 1, 1, 2);
    TExcelOptions* O = FExcelExp->ExcelOptions();
    C->pbxExcelDefaultFont = new TPaintBox(
        "pbxExcelDefaultFont", [O](QWidget* Box, QPainter& P) { PaintSample(*O->DefaultFont(), Box, P, false); });
    C->pbxExcelHeaderFont = new TPaintBox("pbxExcelHeaderFont", [O](QWidget* Box, QPainter& P) {
        PaintSample(*O->RowHeaderFont(), Box, P, ColorToExcelColor(O->RowHeaderFont()->Color()) != eclDefault);
    });
    C->btExcelDFontSelect = Named<QPushButton>("btExcelDFontSelect", "Select...");
    C->btExcelHFontSelect = Named<QPushButton>("btExcelHFontSelect", "Select...");
    Layout->addWidget(new QLabel("Default font"), 2, 0);
    Layout->addWidget(C->pbxExcelDefaultFont, 2, 1);
    Layout->addWidget(C->btExcelDFontSelect, 2, 2);
    Layout->addWidget(new QLabel("Row header font"), 3, 0);
    Layout->addWidget(C->pbxExcelHeaderFont, 3, 1);
    Layout->addWidget(C->btExcelHFontSelect, 3, 2);
    Layout->setRowStretch(4, 1);
    for (QWidget* Box : {C->pbxExcelDefaultFont, C->pbxExcelHeaderFont}) Box->setFixedHeight(40);
    connect(C->btExcelDFontSelect, &QPushButton::clicked, this,
            [this, O] { CheckFont(O->DefaultFont(), C->pbxExcelDefaultFont); });
    connect(C->btExcelHFontSelect, &QPushButton::clicked, this, [this, O] {
        CheckFont(O->RowHeaderFont(), C->pbxExcelHeaderFont);
        O->SetRowHeaderFontColor(ColorToExcelColor(O->RowHeaderFont()->Color()));
        C->pbxExcelHeaderFont->update();
    });
    OnEvent(C->pbxExcelDefaultFont, QEvent::MouseButtonDblClick, [this, O](QEvent*) {
        CheckFont(O->DefaultFont(), C->pbxExcelDefaultFont);
        return true;
    });
    OnEvent(C->pbxExcelHeaderFont, QEvent::MouseButtonDblClick, [this, O](QEvent*) {
        CheckFont(O->RowHeaderFont(), C->pbxExcelHeaderFont);
        return true;
    });
    return Page;
}

QWidget* TfrmExport::BuildSQLPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    Layout->setSpacing(3);
    auto* Top = new QFormLayout;
    C->edSQLTableName = Named<QLineEdit>("edSQLTableName");
    Top->addRow("Table name", C->edSQLTableName);
    Layout->addLayout(Top);
    C->cbSQLCreateTable = Named<QCheckBox>("cbSQLCreateTable", "Add \"CreateTable\" statement");
    Layout->addWidget(C->cbSQLCreateTable);
    auto* Commit = new QGroupBox("Commit options");
    auto* CommitGrid = new QGridLayout(Commit);
    CommitGrid->setVerticalSpacing(2);
    C->cbSQLUseCommit = Named<QCheckBox>("cbSQLUseCommit", "Commit after");
    C->seSQLCommitRecCount = NumberEdit("seSQLCommitRecCount");
    C->cbSQLCommitAfter = Named<QCheckBox>("cbSQLCommitAfter", "Commit after script");
    C->edSQLCommitStatement = Named<QLineEdit>("edSQLCommitStatement");
    CommitGrid->addWidget(C->cbSQLUseCommit, 0, 0);
    CommitGrid->addWidget(C->seSQLCommitRecCount, 0, 1);
    CommitGrid->addWidget(new QLabel("record(s)"), 0, 2);
    CommitGrid->addWidget(C->cbSQLCommitAfter, 1, 0, 1, 3);
    CommitGrid->addWidget(new QLabel("Commit statement"), 2, 0);
    CommitGrid->addWidget(C->edSQLCommitStatement, 2, 1, 1, 3);
    CommitGrid->setColumnStretch(3, 1);
    Layout->addWidget(Commit);
    auto* Other = new QGroupBox("Other options");
    auto* OtherForm = new QFormLayout(Other);
    OtherForm->setVerticalSpacing(2);
    C->edSQLNullStr = Named<QLineEdit>("edSQLNullStr");
    C->edSQLStatementTerm = Named<QLineEdit>("edSQLStatementTerm", ";");
    C->edSQLStatementTerm->setMaxLength(1);
    C->edSQLStatementTerm->setMaximumWidth(30);
    OtherForm->addRow("Export null values as", C->edSQLNullStr);
    OtherForm->addRow("Statement Term", C->edSQLStatementTerm);
    Layout->addWidget(Other);
    Layout->addStretch();
    const auto CommitRules = [this] {
        C->edSQLCommitStatement->setEnabled(C->cbSQLUseCommit->isChecked() || C->cbSQLCommitAfter->isChecked());
    };
    connect(C->cbSQLUseCommit, &QCheckBox::clicked, this, [this, CommitRules] {
        C->seSQLCommitRecCount->setEnabled(C->cbSQLUseCommit->isChecked());
        CommitRules();
    });
    connect(C->cbSQLCommitAfter, &QCheckBox::clicked, this, CommitRules);
    return Page;
}

QWidget* TfrmExport::BuildRTFPage() {
    auto* Page = new QWidget;
    auto* Layout = new QGridLayout(Page);
    TRTFOptions* O = FRTFExp->RTFOptions();
    C->pbxRTFDefaultFont = new TPaintBox(
        "pbxRTFDefaultFont", [O](QWidget* Box, QPainter& P) { PaintSample(*O->DefaultFont(), Box, P, false); });
    C->pbxRTFHeaderFont = new TPaintBox(
        "pbxRTFHeaderFont", [O](QWidget* Box, QPainter& P) { PaintSample(*O->HeaderFont(), Box, P, false); });
    C->btRTFDFontSelect = Named<QPushButton>("btRTFDFontSelect", "Select...");
    C->btRTFHFontSelect = Named<QPushButton>("btRTFHFontSelect", "Select...");
    Layout->addWidget(new QLabel("Default font"), 0, 0);
    Layout->addWidget(C->pbxRTFDefaultFont, 0, 1);
    Layout->addWidget(C->btRTFDFontSelect, 0, 2);
    Layout->addWidget(new QLabel("Row header font"), 1, 0);
    Layout->addWidget(C->pbxRTFHeaderFont, 1, 1);
    Layout->addWidget(C->btRTFHFontSelect, 1, 2);
    Layout->setRowStretch(2, 1);
    for (QWidget* Box : {C->pbxRTFDefaultFont, C->pbxRTFHeaderFont}) Box->setFixedHeight(40);
    connect(C->btRTFDFontSelect, &QPushButton::clicked, this,
            [this, O] { CheckFont(O->DefaultFont(), C->pbxRTFDefaultFont); });
    connect(C->btRTFHFontSelect, &QPushButton::clicked, this,
            [this, O] { CheckFont(O->HeaderFont(), C->pbxRTFHeaderFont); });
    OnEvent(C->pbxRTFDefaultFont, QEvent::MouseButtonDblClick, [this, O](QEvent*) {
        CheckFont(O->DefaultFont(), C->pbxRTFDefaultFont);
        return true;
    });
    OnEvent(C->pbxRTFHeaderFont, QEvent::MouseButtonDblClick, [this, O](QEvent*) {
        CheckFont(O->HeaderFont(), C->pbxRTFHeaderFont);
        return true;
    });
    return Page;
}

QWidget* TfrmExport::BuildXMLPage() {
    auto* Page = new QWidget;
    auto* Layout = new QFormLayout(Page);
    C->cbXMLStandAlone = Named<QCheckBox>("cbXMLStandAlone", "Standalone");
    C->edXMLEncoding = Named<QLineEdit>("edXMLEncoding");
    Layout->addRow(C->cbXMLStandAlone);
    Layout->addRow("Encoding", C->edXMLEncoding);
    return Page;
}

// ---- HTML preview and templates ----------------------------------------------

void TfrmExport::RefreshHTMLPreview() {
    C->edHTMLTitle->setText(Q(FHTMLExp->Title()));
    const THTMLOptions* O = FHTMLExp->HTMLOptions();
    const TTableOptions* T = FHTMLExp->TableOptions();
    SetBackground(C->BackPanel, O->BackgroundColor());
    SetTextColor(C->lbHTMLDefaultText, O->TextFont()->Color());
    SetTextColor(C->lbHTMLLink, O->LinkColor());
    SetTextColor(C->lbHTMLVLink, O->VLinkColor());
    SetTextColor(C->lbHTMLALink, O->ALinkColor());
    for (int N = 1; N <= 3; ++N) {
        SetBackground(findChild<QWidget*>(QString("ColHead%1").arg(N)), T->HeadersRowBgColor());
        SetTextColor(findChild<QWidget*>(QString("Head%1").arg(N)), T->HeadersRowFontColor());
    }
    for (int N = 1; N <= 6; ++N) {
        SetBackground(findChild<QWidget*>(QString("OddRow%1").arg(N)), T->TableBgColor());
        SetBackground(findChild<QWidget*>(QString("Row%1").arg(N)), T->OddRowBgColor());
    }
    for (int N = 1; N <= 12; ++N)
        SetTextColor(findChild<QWidget*>(QString::asprintf("Data%d", N)), T->TableFontColor());
}

void TfrmExport::ShowHTMLOptions() {
    C->cbxTemplate->setCurrentIndex(FHTMLExp->HTMLTemplate());
    cbxTemplateChange();
}

void TfrmExport::cbxTemplateChange() {
    const int Index = C->cbxTemplate->currentIndex();
    FHTMLExp->SetHTMLTemplate(static_cast<THTMLTemplate>(Index < 1 ? 0 : Index));
    RefreshHTMLPreview();
}

void TfrmExport::SetCustomTemplate() {
    C->cbxTemplate->setCurrentIndex(htCustom);
    FHTMLExp->SetHTMLTemplate(htCustom);
}

bool TfrmExport::PickColor(TColor& Color) {
    C->ColorDialog->setCurrentColor(ToQColor(Color));
    if (C->ColorDialog->exec() != QDialog::Accepted) return false;
    Color = FromQColor(C->ColorDialog->currentColor());
    return true;
}

void TfrmExport::btSaveTemplateClick() {
    const std::string Name = ChosenFile(C->sdTemplate);
    if (Name.empty()) return;
    try {
        FHTMLExp->SaveTemplateToFile(Name);
    } catch (const Exception& E) {
        QMessageBox Box(QMessageBox::Critical, windowTitle(), Q(E.what()), QMessageBox::Ok, this);
        Box.exec();
    }
}

void TfrmExport::btLoadTemplateClick() {
    const std::string Name = ChosenFile(C->odTemplate);
    if (Name.empty()) return;
    try {
        FHTMLExp->LoadTemplateFromFile(Name);
    } catch (const Exception& E) {
        QMessageBox Box(QMessageBox::Critical, windowTitle(), Q(E.what()), QMessageBox::Ok, this);
        Box.exec();
    }
    SetCustomTemplate();
    RefreshHTMLPreview();
}

void TfrmExport::rgHTMLCSSClick() {
    const bool External = C->rbCSSExternal->isChecked();
    C->edHTMLCSS->setEnabled(External);
    C->btHTMLCSS->setEnabled(External);
}

void TfrmExport::CheckFont(TFont* Font, QWidget* PaintBox) {
    C->FontDialog->setCurrentFont(ToQFont(*Font));
    if (C->FontDialog->exec() != QDialog::Accepted) return;
    AssignQFont(*Font, C->FontDialog->currentFont());
    PaintBox->update();
}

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
    if (!C->HTMLDefaultFont->currentText().isEmpty())
        FHTMLExp->HTMLOptions()->TextFont()->SetName(S(C->HTMLDefaultFont->currentText()));
    FHTMLExp->HTMLOptions()->AdvancedAttributes()->Add(S(C->edHTMLBodyAdvanced->text()));
    FHTMLExp->HTMLOptions()->SetBackgroundFileName(S(C->edHTMLBackGround->text()));
    TTableOptions* T = FHTMLExp->TableOptions();
    int Value = 0;
    if (ToInt(C->seHTMLTableCellPadding->text(), Value)) T->SetCellPadding(Value);
    if (ToInt(C->seHTMLTableCellSpacing->text(), Value)) T->SetCellSpacing(Value);
    if (ToInt(C->seHTMLTableBorder->text(), Value)) T->SetBorder(Value);
    T->AdvancedAttributes()->Add(S(C->edHTMLTableAdvanced->text()));
    int MaxRecords = 0;
    ToInt(C->seHTMLMaxRecords->text(), MaxRecords);
    if (C->cbHTMLMaxRecords->isChecked() && MaxRecords > 0) FHTMLExp->SetMaxRecords(MaxRecords);
}

void TfrmExport::PrepareExcelExport() {
    FExcelExp->ExcelOptions()->SetPageHeader(S(C->edExcelPageHeader->text()));
    FExcelExp->ExcelOptions()->SetPageFooter(S(C->edExcelPageFooter->text()));
}

void TfrmExport::PrepareSQLExport() {
    FSQLExp->SetCreateTableStatement(C->cbSQLCreateTable->isChecked());
    FSQLExp->SetTableName(S(C->edSQLTableName->text()));
    int Count = FSQLExp->CommitRecCount();
    ToInt(C->seSQLCommitRecCount->text(), Count);
    FSQLExp->SetCommitRecCount(Count);
    FSQLExp->SetCommitAfterScript(C->cbSQLCommitAfter->isChecked());
    FSQLExp->SetCommitStatement(S(C->edSQLCommitStatement->text()));
    FSQLExp->SetNullString(S(C->edSQLNullStr->text()));
    if (!C->edSQLStatementTerm->text().isEmpty()) FSQLExp->SetStatementTerm(S(C->edSQLStatementTerm->text())[0]);
}

void TfrmExport::PrepareXMLExport() {
    FXMLExp->XMLOptions()->SetStandAlone(C->cbXMLStandAlone->isChecked());
    FXMLExp->XMLOptions()->SetEncoding(S(C->edXMLEncoding->text()));
}

void TfrmExport::PrepareASCIIExport(int Kind) { FASCIIExp->SetExportType(static_cast<TASCIIExportType>(Kind)); }

}  // namespace tabulon
