// TfrmExport: the frame, the common pages, the export run and the options file.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>

#include "core/TbExpConsts.h"
#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"
#include "dialog/Widgets.h"
#include "exporters/documents/TbDBFExport.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbClipboardExport.h"
#include "exporters/text/TbLaTeXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"
#include "platform/IniFiles.h"
#include "platform/Services.h"
#include "platform/StringUtils.h"

namespace tabulon {

using namespace qt;

TfrmExport::TfrmExport(TComponent* AOwner) : QDialog(nullptr), TComponent(AOwner), C(std::make_unique<TControls>()) {
    setObjectName("frmExport");
    setWindowTitle("Export Data");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(470, 404);
    CreateExporters();

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(6, 6, 6, 6);
    Layout->setSpacing(4);
    BuildFileBand();
    BuildPages();
    BuildButtonBand();

    C->sdExportFile = FileDialog(this, "sdExportFile", QFileDialog::AcceptSave, nullptr, "", nullptr);
    C->sdTemplate =
        FileDialog(this, "sdTemplate", QFileDialog::AcceptSave, "Save as HTML template", kTemplateFilter, "htf");
    C->odTemplate =
        FileDialog(this, "odTemplate", QFileDialog::AcceptOpen, "Load HTML template", kTemplateFilter, "htf");
    C->opdHTMLBackground = FileDialog(this, "opdHTMLBackground", QFileDialog::AcceptOpen, nullptr,
                                      "All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image "
                                      "(*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
                                      "Bitmaps (*.bmp)|*.bmp",
                                      nullptr);
    C->odHTMLCSS = FileDialog(this, "odHTMLCSS", QFileDialog::AcceptOpen, nullptr,
                              "Style sheets files (*.css)|*.css|All files (*.*)|*.*", nullptr);
    C->odOptions = FileDialog(this, "odOptions", QFileDialog::AcceptOpen, nullptr, kOptionsFilter, "cfg");
    C->sdOptions = FileDialog(this, "sdOptions", QFileDialog::AcceptSave, nullptr, kOptionsFilter, "cfg");
    C->ColorDialog = Named<QColorDialog>("ColorDialog", this);
    C->ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    C->FontDialog = Named<QFontDialog>("FontDialog", this);
    C->FontDialog->setOption(QFontDialog::DontUseNativeDialog);

    // Form creation: first pages active, fonts listed, controls consistent.
    C->Pages->setCurrentWidget(C->tsExportType);
    C->pcHTML->setCurrentIndex(0);
    C->HTMLDefaultFont->addItems(qt::FontFamilies());
    C->HTMLDefaultFont->setCurrentIndex(-1);
    C->HTMLDefaultFont->setEditText(QString());
    rgHTMLCSSClick();
    edFileNameChange();
    SetUserFormatsButtons();
    for (QLineEdit* Edit : {C->seHTMLTableCellPadding, C->seHTMLTableCellSpacing, C->seHTMLTableBorder,
                            C->seHTMLMaxRecords, C->seSQLCommitRecCount})
        OnEvent(Edit, QEvent::FocusOut, [this, Edit](QEvent*) {
            CheckText(Edit);
            return false;
        });
    FFormats = std::make_unique<TTbFormats>();
    C->sgCaptions->setHorizontalHeaderLabels({SField, SColCaption});
    for (TTbExport* Export : Exporters()) {
        Export->Header()->Clear();
        Export->Footer()->Clear();
    }
}

TfrmExport::~TfrmExport() = default;

void TfrmExport::CreateExporters() {
    FDBFExp = new TTbDBFExport(this);
    FDBFExp->SetName("DBFExp");
    FXMLExp = new TTbXMLExport(this);
    FXMLExp->SetName("XMLExp");
    FXMLExp->XMLOptions()->SetVersion("1.0");
    FClipboardExp = new TTbClipboardExport(this);
    FClipboardExp->SetName("ClipboardExp");
    FClipboardExp->SetExportType(etFixed);
    FClipboardExp->SetClipboardViewer("Clipbrd.exe");
    FSQLExp = new TTbSQLExport(this);
    FSQLExp->SetName("SQLExp");
    FSQLExp->SetCommitStatement("COMMIT WORK;");
    FSQLExp->SetNullString("NULL");
    FASCIIExp = new TTbASCIIExport(this);
    FASCIIExp->SetName("ASCIIExp");
    FASCIIExp->SetExportType(etTxt);
    FASCIIExp->TxtOptions()->SetSpacing(2);
    FRTFExp = new TTbRTFExport(this);
    FRTFExp->SetName("RTFExp");
    for (TFont* Font : {FRTFExp->RTFOptions()->DefaultFont(), FRTFExp->RTFOptions()->HeaderFont()}) {
        Font->SetName("Arial");
        Font->SetSize(10);
    }
    FRTFExp->RTFOptions()->HeaderFont()->SetStyle({fsBold});
    FHTMLExp = new TTbHTMLExport(this);
    FHTMLExp->SetName("HTMLExp");
    FHTMLExp->SetGenerateIndex(true);
    FHTMLExp->SetBoolAsCheckBox(true);
    FHTMLExp->HTMLOptions()->SetDefaultOptions({doFontSize});
    FHTMLExp->HTMLOptions()->TextFont()->SetName("Arial");
    FHTMLExp->HTMLOptions()->TextFont()->SetSize(8);
    FHTMLExp->SetHTMLTemplate(htCustom);
    FHTMLExp->SetHTMLTemplate(htClassic);
    FLaTeXExp = new TTbLaTeXExport(this);
    FLaTeXExp->SetName("LaTeXExp");
    FLaTeXExp->LaTeXOptions()->SetDocumentParams("a4paper");
    FLaTeXExp->LaTeXOptions()->SetCodePage(1251);
    FLaTeXExp->LaTeXOptions()->SetLanguages("english");
    FLaTeXExp->Preambula()->Clear();
    FLaTeXExp->Preambula()->Add("\\topmargin -2cm");
    FLaTeXExp->Preambula()->Add("\\oddsidemargin -1cm");
    FExcelExp = new TTbExcelExport(this);
    FExcelExp->SetName("ExcelExp");
    FExcelExp->ExcelOptions()->SetPageFooter("Page &P of &N");
    for (TFont* Font : {FExcelExp->ExcelOptions()->DefaultFont(), FExcelExp->ExcelOptions()->RowHeaderFont()}) {
        Font->SetName("Arial");
        Font->SetSize(10);
    }
    FExcelExp->ExcelOptions()->RowHeaderFont()->SetStyle({fsBold});
    for (TTbExport* Export : Exporters()) HookEvents(Export);
}

std::vector<TTbExport*> TfrmExport::Exporters() const {
    return {FDBFExp, FXMLExp, FClipboardExp, FSQLExp, FASCIIExp, FRTFExp, FHTMLExp, FLaTeXExp, FExcelExp};
}

void TfrmExport::HookEvents(TTbExport* Export) {
    Export->OnBeginExport = [this](TObject* Sender) { ExpBeginExport(Sender); };
    Export->OnRecordExported = [this](TObject* Sender, int RecNo) { ExpRecordExported(Sender, RecNo); };
    // Passes that only measure keep the window responsive too.
    Export->OnRecordFetched = [this](TObject*, int) {
        using Clock = std::chrono::steady_clock;
        const std::int64_t Now = Clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        if (Now - FLastEventsPoll >= 10) {
            FLastEventsPoll = Now;
            QCoreApplication::processEvents();
        }
    };
    Export->OnEndExport = [this](TObject* Sender) {
        if (auto* E = dynamic_cast<TTbExport*>(Sender); E && FOnEndExport) FOnEndExport(E);
    };
    Export->OnStopExport = [this](TObject* Sender) {
        if (auto* E = dynamic_cast<TTbExport*>(Sender); E && FOnStopExport) FOnStopExport(E);
    };
    if (auto* HTML = dynamic_cast<TTbHTMLExport*>(Export))
        HTML->OnGetHTMLCellParams = [this](TObject* Sender, TField* Field, THTMLAlign& Align, TFont* AFont,
                                           TColor& Background) {
            if (auto* E = dynamic_cast<TTbHTMLExport*>(Sender); E && FOnGetHTMLCellParams)
                FOnGetHTMLCellParams(E, Field, Align, AFont, Background);
        };
    if (auto* RTF = dynamic_cast<TTbRTFExport*>(Export))
        RTF->OnGetRTFCellParams = [this](TObject* Sender, TField* Field, TRTFAlign& Align, TFont* AFont,
                                         TColor& Background) {
            if (auto* E = dynamic_cast<TTbRTFExport*>(Sender); E && FOnGetRTFCellParams)
                FOnGetRTFCellParams(E, Field, Align, AFont, Background);
        };
}

// ---- Layout -------------------------------------------------------------

void TfrmExport::BuildFileBand() {
    auto* Band = new QGridLayout;
    Band->setVerticalSpacing(2);
    Band->addWidget(new QLabel("Destination file"), 0, 0, 1, 2);
    C->edFileName = Named<QLineEdit>("edFileName");
    C->btSelectFile = Named<QPushButton>("btSelectFile", "Select...");
    C->cbShowFile = Named<QCheckBox>("cbShowFile", "Open file after export");
    C->cbPrintFile = Named<QCheckBox>("cbPrintFile", "Print file after export");
    Band->addWidget(C->edFileName, 1, 0);
    Band->addWidget(C->btSelectFile, 1, 1);
    auto* Checks = new QHBoxLayout;
    Checks->addWidget(C->cbShowFile);
    Checks->addWidget(C->cbPrintFile);
    Checks->addStretch();
    Band->addLayout(Checks, 2, 0, 1, 2);
    static_cast<QVBoxLayout*>(layout())->addLayout(Band);
    connect(C->edFileName, &QLineEdit::textChanged, this, [this] { edFileNameChange(); });
    connect(C->btSelectFile, &QPushButton::clicked, this, [this] { btSelectFileClick(); });
}

void TfrmExport::BuildPages() {
    C->Pages = Named<QTabWidget>("Pages");
    C->Pages->setUsesScrollButtons(true);
    const auto Page = [&](QWidget*& Slot, const char* Name, const char* Caption, QWidget* Content) {
        Slot = Content;
        Slot->setObjectName(Name);
        C->PageOrder.emplace_back(Slot, Caption);
        C->Pages->addTab(Slot, Caption);
    };
    Page(C->tsExportType, "tsExportType", "Export &Type", BuildExportTypePage());
    Page(C->tsFields, "tsFields", "F&ields", BuildFieldsPage());
    Page(C->tsFormats, "tsFormats", "&Formats", BuildFormatsPage());
    Page(C->tsHeaderFooter, "tsHeaderFooter", "Hea&der && Footer", BuildHeaderFooterPage());
    Page(C->tsCaptions, "tsCaptions", "&Captions", BuildCaptionsPage());
    Page(C->tsHTMLOptions, "tsHTMLOptions", "&HTML Options", BuildHTMLPage());
    Page(C->tsExcelOptions, "tsExcelOptions", "&Excel Options", BuildExcelPage());
    Page(C->tsSQLOptions, "tsSQLOptions", "&SQL Options", BuildSQLPage());
    Page(C->tsRTFOptions, "tsRTFOptions", "Word/RTFOptions", BuildRTFPage());
    Page(C->tsXMLOptions, "tsXMLOptions", "XML Options", BuildXMLPage());
    static_cast<QVBoxLayout*>(layout())->addWidget(C->Pages, 1);
    connect(C->Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(); });
}

void TfrmExport::BuildButtonBand() {
    auto* Band = new QHBoxLayout;
    C->lbRecExpCaption = Named<QLabel>("lbRecExpCaption", "Records exported:");
    C->lbRecExported = Named<QLabel>("lbRecExported", "0");
    // A fixed size spares the layout a pass for every record the label counts.
    C->lbRecExported->setFixedSize(C->lbRecExported->fontMetrics().horizontalAdvance("0000000000") + 4,
                                   C->lbRecExported->sizeHint().height());
    C->btStart = Named<QPushButton>("btStart", "&Start Export");
    C->btCancel = Named<QPushButton>("btCancel", "Close");
    C->btHelp = Named<QPushButton>("btHelp", "Help");
    C->btStart->setDefault(true);
    C->btCancel->setAutoDefault(false);
    C->btHelp->setAutoDefault(false);
    C->lbRecExpCaption->setVisible(false);
    C->lbRecExported->setVisible(false);
    Band->addWidget(C->lbRecExpCaption);
    Band->addWidget(C->lbRecExported);
    Band->addStretch();
    Band->addWidget(C->btStart);
    Band->addWidget(C->btCancel);
    Band->addWidget(C->btHelp);
    static_cast<QVBoxLayout*>(layout())->addLayout(Band);
    connect(C->btStart, &QPushButton::clicked, this, [this] { btStartExportClick(); });
    connect(C->btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(C->btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
}

QWidget* TfrmExport::BuildExportTypePage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    C->rgExpType = Named<QGroupBox>("rgExpType", " Export to  ");
    C->rgExpTypeLayout = new QGridLayout(C->rgExpType);
    Layout->addWidget(C->rgExpType);
    auto* Buttons = new QHBoxLayout;
    C->btSaveOptions = Named<QPushButton>("btSaveOptions", "Save Export Options...");
    C->btLoadOptions = Named<QPushButton>("btLoadOptions", "Load Export Options...");
    for (QPushButton* B : {C->btSaveOptions, C->btLoadOptions}) B->setAutoDefault(false);
    Buttons->addWidget(C->btSaveOptions);
    Buttons->addWidget(C->btLoadOptions);
    Buttons->addStretch();
    Layout->addLayout(Buttons);
    Layout->addStretch();
    connect(C->btSaveOptions, &QPushButton::clicked, this, [this] { btSaveOptionsClick(); });
    connect(C->btLoadOptions, &QPushButton::clicked, this, [this] { btLoadOptionsClick(); });
    return Page;
}

QWidget* TfrmExport::BuildFieldsPage() {
    auto* Page = new QWidget;
    auto* Layout = new QGridLayout(Page);
    C->SrcList = Named<QListWidget>("SrcList");
    C->DstList = Named<QListWidget>("DstList");
    auto* Moves = new QVBoxLayout;
    const auto Tool = [&](QToolButton*& B, const char* Name, const char* Text) {
        B = Named<QToolButton>(Name);
        B->setText(Text);
        B->setFixedWidth(40);
        Moves->addWidget(B);
    };
    Moves->addStretch();
    Tool(C->btInclude, "btInclude", ">");
    Tool(C->btIncludeAll, "btIncludeAll", ">>");
    Tool(C->btExclude, "btExclude", "<");
    Tool(C->btExcludeAll, "btExcludeAll", "<<");
    Moves->addStretch();
    C->btExclude->setEnabled(false);
    C->btExcludeAll->setEnabled(false);
    Layout->addWidget(SectionLabel("Available fields:"), 0, 0);
    Layout->addWidget(SectionLabel("Exported fields:"), 0, 2);
    Layout->addWidget(C->SrcList, 1, 0);
    Layout->addLayout(Moves, 1, 1);
    Layout->addWidget(C->DstList, 1, 2);
    for (QListWidget* List : {C->SrcList, C->DstList}) {
        List->setSelectionMode(QAbstractItemView::ExtendedSelection);
        List->setDragEnabled(true);
        List->viewport()->setAcceptDrops(true);
        QListWidget* Other = List == C->SrcList ? C->DstList : C->SrcList;
        const auto FromOther = [Other](QEvent* E) {
            auto* Drag = static_cast<QDropEvent*>(E);
            if (Drag->source() != Other) {
                Drag->ignore();
                return true;
            }
            Drag->acceptProposedAction();
            return true;
        };
        OnEvent(List->viewport(), QEvent::DragEnter, FromOther);
        OnEvent(List->viewport(), QEvent::DragMove, FromOther);
        OnEvent(List->viewport(), QEvent::Drop, [this, List, Other](QEvent* E) {
            if (static_cast<QDropEvent*>(E)->source() != Other) return true;
            static_cast<QDropEvent*>(E)->setDropAction(Qt::IgnoreAction);
            static_cast<QDropEvent*>(E)->accept();
            if (List == C->DstList)
                btIncludeClick();
            else
                btExcludeClick();
            return true;
        });
    }
    connect(C->btInclude, &QToolButton::clicked, this, [this] { btIncludeClick(); });
    connect(C->btExclude, &QToolButton::clicked, this, [this] { btExcludeClick(); });
    connect(C->btIncludeAll, &QToolButton::clicked, this, [this] { btIncludeAllClick(); });
    connect(C->btExcludeAll, &QToolButton::clicked, this, [this] { btExcludeAllClick(); });
    connect(C->SrcList, &QListWidget::itemDoubleClicked, this, [this] { btIncludeClick(); });
    connect(C->DstList, &QListWidget::itemDoubleClicked, this, [this] { btExcludeClick(); });
    return Page;
}

QWidget* TfrmExport::BuildFormatsPage() {
    auto* Page = new QWidget;
    auto* Layout = new QHBoxLayout(Page);
    auto* Common = new QGroupBox("Common");
    auto* Grid = new QGridLayout(Common);
    Grid->setVerticalSpacing(1);
    const std::pair<QLineEdit*&, const char*> Edits[] = {
        {C->eIntFormat, "eIntFormat"},   {C->eFloatFormat, "eFloatFormat"},       {C->eDateFormat, "eDateFormat"},
        {C->eTimeFormat, "eTimeFormat"}, {C->eDateTimeFormat, "eDateTimeFormat"}, {C->eCurFormat, "eCurFormat"}};
    const char* Labels[] = {"Integer Format", "Float Format",    "Date Format",
                            "Time Format",    "DateTime Format", "Currency Format"};
    int Row = 0;
    for (const auto& [Edit, Name] : Edits) {
        Edit = Named<QLineEdit>(Name);
        Grid->addWidget(new QLabel(Labels[Row]), 2 * Row, 0);
        Grid->addWidget(Edit, 2 * Row + 1, 0);
        ++Row;
    }
    Grid->setRowStretch(2 * Row, 1);
    Layout->addWidget(Common, 4);

    C->gbUser = Named<QGroupBox>("gbUser", "User");
    auto* User = new QGridLayout(C->gbUser);
    User->setVerticalSpacing(3);
    C->cbxFieldNames = Named<QComboBox>("cbxFieldNames");
    C->cbxUserFormats = Named<QComboBox>("cbxUserFormats");
    C->cbxUserFormats->setEditable(true);
    C->cbxUserFormats->setInsertPolicy(QComboBox::NoInsert);
    auto* Equals = new QLabel("=");
    QFont Bold = Equals->font();
    Bold.setBold(true);
    Equals->setFont(Bold);
    C->lbUserFormats = Named<QListWidget>("lbUserFormats");
    C->btAddUserFormat = Named<QPushButton>("btAddUserFormat", "&Add");
    C->btEditUserFormat = Named<QPushButton>("btEditUserFormat", "&Edit");
    C->btDeleteUserFormat = Named<QPushButton>("btDeleteUserFormat", "&Delete");
    C->btClearUserFormats = Named<QPushButton>("btClearUserFormats", "C&lear");
    auto* Pick = new QHBoxLayout;
    Pick->addWidget(C->cbxFieldNames, 1);
    Pick->addWidget(Equals);
    Pick->addWidget(C->cbxUserFormats, 1);
    User->addLayout(Pick, 0, 0, 1, 4);
    User->addWidget(C->lbUserFormats, 1, 0, 1, 4);
    int Col = 0;
    for (QPushButton* B : {C->btAddUserFormat, C->btEditUserFormat, C->btDeleteUserFormat, C->btClearUserFormats}) {
        B->setAutoDefault(false);
        B->setMinimumWidth(10);
        User->addWidget(B, 2, Col++);
    }
    Layout->addWidget(C->gbUser, 6);
    connect(C->cbxFieldNames, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbxFieldNamesChange(); });
    connect(C->btAddUserFormat, &QPushButton::clicked, this, [this] { btAddUserFormatClick(); });
    connect(C->btEditUserFormat, &QPushButton::clicked, this, [this] { btEditUserFormatClick(); });
    connect(C->btDeleteUserFormat, &QPushButton::clicked, this, [this] { btDeleteUserFormatClick(); });
    connect(C->btClearUserFormats, &QPushButton::clicked, this, [this] { btClearUserFormatsClick(); });
    connect(C->lbUserFormats, &QListWidget::itemDoubleClicked, this, [this] { btEditUserFormatClick(); });
    connect(C->lbUserFormats, &QListWidget::itemSelectionChanged, this, [this] { SetUserFormatsButtons(); });
    OnEvent(C->lbUserFormats, QEvent::KeyPress, [this](QEvent* E) {
        if (static_cast<QKeyEvent*>(E)->key() != Qt::Key_Delete) return false;
        C->btDeleteUserFormat->click();
        return true;
    });
    return Page;
}

QWidget* TfrmExport::BuildHeaderFooterPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    C->mmHeader = Named<QPlainTextEdit>("mmHeader");
    C->mmFooter = Named<QPlainTextEdit>("mmFooter");
    Layout->addWidget(SectionLabel("Header text:"));
    Layout->addWidget(C->mmHeader);
    Layout->addWidget(SectionLabel("Footer text:"));
    Layout->addWidget(C->mmFooter);
    return Page;
}

QWidget* TfrmExport::BuildCaptionsPage() {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    C->sgCaptions = Named<QTableWidget>("sgCaptions", 0, 2);
    C->sgCaptions->setColumnWidth(0, 175);
    C->sgCaptions->setColumnWidth(1, 263);
    C->sgCaptions->verticalHeader()->setVisible(false);
    C->sgCaptions->verticalHeader()->setDefaultSectionSize(18);
    C->sgCaptions->setSelectionMode(QAbstractItemView::SingleSelection);
    Layout->addWidget(C->sgCaptions);
    return Page;
}

// ---- Show and export type --------------------------------------------------

void TfrmExport::SetTitles(const std::string& Title, const std::string& ExportTitle) {
    setWindowTitle(Q(Title));
    FTitle = Title;
    FExportTitle = ExportTitle;
}

void TfrmExport::SetButtonCaptions(const std::string& Start, const std::string& Close, const std::string& Cancel) {
    FStartExportCaption = Start;
    C->btStart->setText(Q(Start));
    FCloseCaption = Close;
    C->btCancel->setText(Q(Close));
    FCancelCaption = Cancel;
}

void TfrmExport::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmExport::PrepareShow() {
    RebuildExportTypes();
    rgExpTypeClick();
}

void TfrmExport::FormShow() {
    PrepareShow();
    SetRecordsExported(0);
    cbxFieldNamesChange();
    ShowHTMLOptions();
    SetWorkState(wsNone);
    C->seHTMLTableCellPadding->setText(QString::number(FHTMLExp->TableOptions()->CellPadding()));
    C->seHTMLTableCellSpacing->setText(QString::number(FHTMLExp->TableOptions()->CellSpacing()));
    C->seHTMLTableBorder->setText(QString::number(FHTMLExp->TableOptions()->Border()));
    C->seHTMLMaxRecords->setText(QString::number(FHTMLExp->MaxRecords()));
    C->edSQLNullStr->setText(Q(FSQLExp->NullString()));
    C->cbSQLCreateTable->setChecked(false);
    C->seSQLCommitRecCount->setText(QString::number(FSQLExp->CommitRecCount()));
    C->cbSQLUseCommit->setChecked(false);
    C->seSQLCommitRecCount->setEnabled(false);
    C->edSQLCommitStatement->setEnabled(false);
    C->edSQLCommitStatement->setText(Q(FSQLExp->CommitStatement()));
    C->cbXMLStandAlone->setChecked(FXMLExp->XMLOptions()->StandAlone());
    C->edXMLEncoding->setText(Q(FXMLExp->XMLOptions()->Encoding()));
    C->edFileName->setFocus();
}

void TfrmExport::RebuildExportTypes() {
    for (QRadioButton* Item : C->ExpTypeItems) delete Item;
    C->ExpTypeItems.clear();
    std::vector<TAllowedExport> Types;
    for (int T = aeExcel; T <= aeClipboard; ++T)
        if (FAllowedExports.Contains(static_cast<TAllowedExport>(T))) Types.push_back(static_cast<TAllowedExport>(T));
    const int Rows = (static_cast<int>(Types.size()) + 2) / 3;
    for (std::size_t I = 0; I < Types.size(); ++I) {
        auto* Item = new QRadioButton(ExportTypeInfo(Types[I]).Caption, C->rgExpType);
        Item->setProperty("ExportType", static_cast<int>(Types[I]));
        C->rgExpTypeLayout->addWidget(Item, static_cast<int>(I) % Rows, static_cast<int>(I) / Rows);
        C->ExpTypeItems.push_back(Item);
    }
    if (C->ExpTypeIndex >= static_cast<int>(C->ExpTypeItems.size()))
        C->ExpTypeIndex = static_cast<int>(C->ExpTypeItems.size()) - 1;
    if (C->ExpTypeIndex >= 0) C->ExpTypeItems[static_cast<std::size_t>(C->ExpTypeIndex)]->setChecked(true);
    for (std::size_t I = 0; I < C->ExpTypeItems.size(); ++I)
        connect(C->ExpTypeItems[I], &QRadioButton::toggled, this, [this, I](bool Checked) {
            if (!Checked) return;
            C->ExpTypeIndex = static_cast<int>(I);
            rgExpTypeClick();
        });
    C->ExpTypesBuilt = true;
}

TAllowedExport TfrmExport::GetExportType() const {
    if (C->ExpTypeIndex < 0 || C->ExpTypeIndex >= static_cast<int>(C->ExpTypeItems.size())) return aeExcel;
    return static_cast<TAllowedExport>(
        C->ExpTypeItems[static_cast<std::size_t>(C->ExpTypeIndex)]->property("ExportType").toInt());
}

void TfrmExport::ShowPage(QWidget* Page, bool Visible) {
    // Pages keep their order: a page shown again goes back to its place.
    const int Index = C->Pages->indexOf(Page);
    if (Visible == (Index >= 0)) return;
    if (!Visible) {
        C->Pages->removeTab(Index);
        return;
    }
    int Position = 0;
    for (const auto& [Other, Caption] : C->PageOrder) {
        if (Other == Page) {
            C->Pages->insertTab(Position, Page, Caption);
            return;
        }
        if (C->Pages->indexOf(Other) >= 0) ++Position;
    }
}

void TfrmExport::rgExpTypeClick() {
    const TAllowedExport Type = GetExportType();
    switch (Type) {
        case aeExcel: FExport = FExcelExp; break;
        case aeWord:
        case aeRTF: FExport = FRTFExp; break;
        case aeHTML: FExport = FHTMLExp; break;
        case aeText:
        case aeCSV:
        case aeDIFF:
        case aeSylk: FExport = FASCIIExp; break;
        case aeXML: FExport = FXMLExp; break;
        case aeDBF: FExport = FDBFExp; break;
        case aeLaTeX: FExport = FLaTeXExp; break;
        case aeSQL: FExport = FSQLExp; break;
        case aeClipboard: FExport = FClipboardExp; break;
    }
    if (Type != aeClipboard) {
        C->sdExportFile->setNameFilter(qt::FileFilter(ExportTypeInfo(Type).Filter));
        C->sdExportFile->setDefaultSuffix(ExportTypeInfo(Type).Extension);
    }
    if (Type == aeSQL) CheckSQLTableName();
    QWidget* Current = C->Pages->currentWidget();
    ShowPage(C->tsFields, FCommonOptions.Contains(coFields));
    ShowPage(C->tsFormats, FCommonOptions.Contains(coFormats) && Type != aeDBF && Type != aeSQL);
    ShowPage(C->tsHeaderFooter, FCommonOptions.Contains(coColons) && Type != aeXML && Type != aeDBF);
    ShowPage(C->tsCaptions, FCommonOptions.Contains(coCaptions) && Type != aeXML && Type != aeDBF && Type != aeSQL);
    ShowPage(C->tsHTMLOptions, Type == aeHTML);
    ShowPage(C->tsExcelOptions, Type == aeExcel);
    ShowPage(C->tsSQLOptions, Type == aeSQL);
    ShowPage(C->tsRTFOptions, Type == aeWord || Type == aeRTF);
    ShowPage(C->tsXMLOptions, Type == aeXML);
    if (C->Pages->indexOf(Current) >= 0) C->Pages->setCurrentWidget(Current);
    const QString Name = C->edFileName->text();
    if (FAutoChangeFileExt && !Name.isEmpty()) {
        const int Slash = Name.lastIndexOf('/');
        const int Dot = Name.lastIndexOf('.');
        const QString Stem = Dot > Slash ? Name.left(Dot) : Name;
        C->edFileName->setText(Stem + "." + C->sdExportFile->defaultSuffix());
    }
    C->btSelectFile->setEnabled(Type != aeClipboard);
    C->edFileName->setEnabled(Type != aeClipboard);
    C->btStart->setEnabled(!C->edFileName->text().trimmed().isEmpty() || Type == aeClipboard);
    InitColons();
}

// ---- Operations used by the dialog component -------------------------------

void TfrmExport::SetDataSet(TDataSet* DataSet) {
    if (DataSet == FDataSet) return;
    FDataSet = DataSet;
    InitFieldsNames();
    InitCaptions();
}

void TfrmExport::SetFileName(const std::string& Name) {
    FFileName = Name;
    C->edFileName->setText(Q(Name));
    edFileNameChange();
}

void TfrmExport::SetShowFile(bool Value) {
    FShowFile = Value;
    C->cbShowFile->setChecked(Value);
}

void TfrmExport::SetAllowOpenFile(bool Value) {
    FAllowOpenFile = Value;
    C->cbShowFile->setVisible(Value);
    if (!Value) C->cbShowFile->setChecked(false);
}

void TfrmExport::SetPrintFile(bool Value) {
    FPrintFile = Value;
    C->cbPrintFile->setChecked(Value);
}

void TfrmExport::SetAllowPrintFile(bool Value) {
    FAllowPrintFile = Value;
    C->cbPrintFile->setVisible(Value);
    if (!Value) C->cbPrintFile->setChecked(false);
}

void TfrmExport::SetSaveLoadButtons(bool Value) {
    FSaveLoadButtons = Value;
    C->btSaveOptions->setVisible(Value);
    C->btLoadOptions->setVisible(Value);
}

void TfrmExport::SetDefaultFormats(const TTbFormats* Formats) {
    FFormats->Assign(Formats);
    for (TTbExport* Export : Exporters()) {
        TTbFormats* F = Export->Formats();
        F->SetBooleanTrue(FFormats->BooleanTrue());
        F->SetBooleanFalse(FFormats->BooleanFalse());
        F->SetCurrencyFormat(FFormats->CurrencyFormat());
        F->SetDateFormat(FFormats->DateFormat());
        F->SetDateTimeFormat(FFormats->DateTimeFormat());
        F->SetFloatFormat(FFormats->FloatFormat());
        F->SetIntegerFormat(FFormats->IntegerFormat());
        F->SetTimeFormat(FFormats->TimeFormat());
    }
}

void TfrmExport::InitFormats() {
    if (!FExport) return;
    const TTbFormats* F = FExport->Formats();
    C->eIntFormat->setText(Q(F->IntegerFormat()));
    C->eFloatFormat->setText(Q(F->FloatFormat()));
    C->eDateFormat->setText(Q(F->DateFormat()));
    C->eTimeFormat->setText(Q(F->TimeFormat()));
    C->eDateTimeFormat->setText(Q(F->DateTimeFormat()));
    C->eCurFormat->setText(Q(F->CurrencyFormat()));
}

namespace {
QString LinesText(const TStrings* Lines) {
    QStringList Text;
    for (const std::string& Line : Lines->Lines()) Text << Q(Line);
    return Text.join('\n');
}

void SetLines(TStrings* Lines, const QPlainTextEdit* Memo) {
    Lines->Clear();
    if (Memo->document()->isEmpty()) return;
    for (const QString& Line : Memo->toPlainText().split('\n')) Lines->Add(S(Line));
}
}  // namespace

void TfrmExport::InitColons() {
    if (!FExport) return;
    C->mmHeader->setPlainText(LinesText(FExport->Header()));
    C->mmFooter->setPlainText(LinesText(FExport->Footer()));
}

bool TfrmExport::IsVisibleField(const TField* Field) const { return !FOnlyVisibleFields || Field->Visible(); }

void TfrmExport::SetWorkState(TWorkState State) {
    FWorkState = State;
    if (State == wsNone) {
        if (FDataSet) FDataSet->EnableControls();
        setWindowTitle(Q(FTitle));
        C->btCancel->setText(Q(FCloseCaption));
    } else {
        if (FDataSet) FDataSet->DisableControls();
        setWindowTitle(Q(FExportTitle));
        C->btCancel->setText(Q(FCancelCaption));
    }
    SetRecordsExported(0);
    C->lbRecExported->setVisible(State == wsRun);
    C->lbRecExpCaption->setVisible(State == wsRun);
    C->btStart->setEnabled(State == wsNone && (!C->edFileName->text().trimmed().isEmpty() || FExport == FClipboardExp));
    C->rgExpType->setEnabled(State == wsNone);
    C->Pages->setEnabled(State == wsNone);
}

void TfrmExport::SetRecordsExported(int Count) {
    FRecordsExported = Count;
    if (Count > 0) C->lbRecExported->setText(QString::number(Count));
}

// ---- File band, start, cancel, help ------------------------------------------

void TfrmExport::edFileNameChange() {
    const bool Usable = !C->edFileName->text().trimmed().isEmpty() || (FExport && FExport == FClipboardExp);
    C->btStart->setEnabled(Usable && FWorkState == wsNone);
    C->cbShowFile->setEnabled(Usable);
    C->cbPrintFile->setEnabled(Usable);
    CheckSQLTableName();
}

void TfrmExport::btSelectFileClick() {
    C->sdExportFile->selectFile(QString());
    const std::string Name = ChosenFile(C->sdExportFile);
    if (!Name.empty()) SetFileName(Name);
}

void TfrmExport::btStartExportClick() {
    if (FWorkState != wsNone) return;
    FExport->SetShowFile(C->cbShowFile->isChecked());
    FExport->SetPrintFile(C->cbPrintFile->isChecked());
    if (FCommonOptions.Contains(coCaptions)) {
        FExport->Captions()->Clear();
        for (int R = 0; R < C->sgCaptions->rowCount(); ++R)
            FExport->Captions()->Add(S(C->sgCaptions->item(R, 0)->text()) + "=" + S(C->sgCaptions->item(R, 1)->text()));
    }
    SetWorkState(wsRun);
    try {
        switch (GetExportType()) {
            case aeExcel: PrepareExcelExport(); break;
            case aeHTML: PrepareHTMLExport(); break;
            case aeText: PrepareASCIIExport(etTxt); break;
            case aeCSV: PrepareASCIIExport(etCSV); break;
            case aeDIFF: PrepareASCIIExport(etDIF); break;
            case aeSylk: PrepareASCIIExport(etSYLK); break;
            case aeXML: PrepareXMLExport(); break;
            case aeSQL: PrepareSQLExport(); break;
            default: break;
        }
        FExport->SetDataset(FDataSet);
        FExport->SetFileName(S(C->edFileName->text()));
        // Texts pass through the dialog only when it has a handler for them.
        FExport->OnGetExportText = nullptr;
        if (FOnGetExportText)
            FExport->OnGetExportText = [this](TObject* Sender, TField* Field, std::string& Text) {
                if (auto* E = dynamic_cast<TTbExport*>(Sender)) FOnGetExportText(E, Field, Text);
            };
        FExport->Execute();
        if (!FExport->ShowFile()) {
            QMessageBox Box(QMessageBox::Information, windowTitle(), Q(Format(SRecordsExported, FRecordsExported)),
                            QMessageBox::Ok, this);
            Box.setObjectName("RecordsExportedBox");
            Box.exec();
        }
    } catch (const std::exception& E) {
        SetWorkState(wsNone);
        QMessageBox Box(QMessageBox::Critical, windowTitle(), QString::fromStdString(E.what()), QMessageBox::Ok, this);
        Box.setObjectName("ExceptionBox");
        Box.exec();
        return;
    }
    SetWorkState(wsNone);
}

void TfrmExport::reject() { btCancelClick(); }

void TfrmExport::btCancelClick() {
    if (FWorkState == wsNone) {
        QDialog::reject();
        return;
    }
    if (FConfirmAbort) {
        QMessageBox Box(QMessageBox::Warning, windowTitle(), SAbortExport, QMessageBox::Yes | QMessageBox::No, this);
        Box.setObjectName("AbortBox");
        if (Box.exec() != QMessageBox::Yes) return;
    }
    if (FWorkState == wsRun) FExport->Stop();
}

void TfrmExport::btHelpClick() {
    const std::string HelpFile = S(QCoreApplication::applicationDirPath()) + "/TbExportDlg.hlp";
    std::error_code Error;
    if (std::filesystem::is_regular_file(HelpFile, Error)) Shell().ShellExecute("open", HelpFile);
}

// ---- Export events -------------------------------------------------------------

void TfrmExport::ExpBeginExport(TObject* Sender) {
    auto* Export = dynamic_cast<TTbExport*>(Sender);
    if (!Export) return;
    if (FOnBeginExport) FOnBeginExport(Export);
    Export->ExportedFields()->Clear();
    for (int I = 0; I < C->DstList->count(); ++I)
        Export->ExportedFields()->Add(FieldOf(C->DstList->item(I))->FieldName());
    if (Export != FSQLExp) {
        TTbFormats* F = Export->Formats();
        F->SetIntegerFormat(S(C->eIntFormat->text()));
        F->SetFloatFormat(S(C->eFloatFormat->text()));
        F->SetDateFormat(S(C->eDateFormat->text()));
        F->SetTimeFormat(S(C->eTimeFormat->text()));
        F->SetDateTimeFormat(S(C->eDateTimeFormat->text()));
        F->SetCurrencyFormat(S(C->eCurFormat->text()));
        Export->UserFormats()->Clear();
        for (int I = 0; I < C->lbUserFormats->count(); ++I)
            Export->UserFormats()->Add(S(C->lbUserFormats->item(I)->text()));
    }
    SetLines(Export->Header(), C->mmHeader);
    SetLines(Export->Footer(), C->mmFooter);
}

void TfrmExport::ExpRecordExported(TObject* Sender, int RecNo) {
    if (auto* Export = dynamic_cast<TTbExport*>(Sender); Export && FOnRecordExported) FOnRecordExported(Export, RecNo);
    SetRecordsExported(RecNo);
    // The label follows every record; input and repaints are handled at most
    // every 10 ms, which Qt would coalesce anyway.
    using Clock = std::chrono::steady_clock;
    const std::int64_t Now = Clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    if (Now - FLastEventsPoll >= 10) {
        FLastEventsPoll = Now;
        QCoreApplication::processEvents();
    }
}

// ---- Fields page -------------------------------------------------------------------

void TfrmExport::InitFieldsNames() {
    const QSignalBlocker Block(C->cbxFieldNames);
    C->cbxFieldNames->clear();
    C->SrcList->clear();
    C->DstList->clear();
    for (int I = 0; FDataSet && I < FDataSet->FieldCount(); ++I) {
        TField* Field = FDataSet->Fields(I);
        if (!IsVisibleField(Field)) continue;
        C->SrcList->addItem(FieldItem(Field));
        switch (Field->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftFloat:
            case ftCurrency:
            case ftDate:
            case ftTime:
            case ftDateTime:
            case ftAutoInc: C->cbxFieldNames->addItem(Q(Field->FieldName())); break;
            default: break;
        }
    }
    if (C->cbxFieldNames->count() > 0) C->cbxFieldNames->setCurrentIndex(0);
    C->gbUser->setEnabled(C->cbxFieldNames->count() > 0);
    SetButtons();
}

void TfrmExport::InitCaptions() {
    C->sgCaptions->setRowCount(0);
    for (int I = 0; FDataSet && I < FDataSet->FieldCount(); ++I) {
        TField* Field = FDataSet->Fields(I);
        if (!IsVisibleField(Field)) continue;
        const int Row = C->sgCaptions->rowCount();
        C->sgCaptions->insertRow(Row);
        auto* Label = new QTableWidgetItem(Q(Field->DisplayLabel()));
        Label->setFlags(Qt::ItemIsEnabled);
        C->sgCaptions->setItem(Row, 0, Label);
        C->sgCaptions->setItem(Row, 1, new QTableWidgetItem(Q(Field->DisplayLabel())));
    }
}

void TfrmExport::SetButtons() {
    C->btInclude->setEnabled(C->SrcList->count() > 0);
    C->btIncludeAll->setEnabled(C->SrcList->count() > 0);
    C->btExclude->setEnabled(C->DstList->count() > 0);
    C->btExcludeAll->setEnabled(C->DstList->count() > 0);
}

namespace {
int GetFirstSelection(const QListWidget* List) {
    for (int I = 0; I < List->count(); ++I)
        if (List->item(I)->isSelected()) return I;
    return -1;
}
}  // namespace

void TfrmExport::MoveSelected(QListWidget* List, QListWidget* Target) {
    for (int I = List->count() - 1; I >= 0; --I) {
        if (!List->item(I)->isSelected()) continue;
        QListWidgetItem* Item = List->takeItem(I);
        Item->setSelected(false);
        Target->addItem(Item);
    }
}

void TfrmExport::SetItem(QListWidget* List, int Index) {
    List->setFocus();
    if (Index < 0) Index = 0;
    if (Index > List->count() - 1) Index = List->count() - 1;
    List->clearSelection();
    List->setCurrentRow(Index);
    if (Index >= 0) List->item(Index)->setSelected(true);
    SetButtons();
}

void TfrmExport::btIncludeClick() {
    const int Index = GetFirstSelection(C->SrcList);
    MoveSelected(C->SrcList, C->DstList);
    SetItem(C->SrcList, Index);
}

void TfrmExport::btExcludeClick() {
    const int Index = GetFirstSelection(C->DstList);
    MoveSelected(C->DstList, C->SrcList);
    SetItem(C->DstList, Index);
}

void TfrmExport::btIncludeAllClick() {
    while (C->SrcList->count() > 0) {
        QListWidgetItem* Item = C->SrcList->takeItem(0);
        Item->setSelected(false);
        C->DstList->addItem(Item);
    }
    SetItem(C->SrcList, 0);
}

void TfrmExport::btExcludeAllClick() {
    while (C->DstList->count() > 0) {
        QListWidgetItem* Item = C->DstList->takeItem(0);
        Item->setSelected(false);
        C->SrcList->addItem(Item);
    }
    SetItem(C->DstList, 0);
}

void TfrmExport::PagesChange() {
    if (C->Pages->currentWidget() != C->tsFields) return;
    if (C->SrcList->count() > 0 && C->SrcList->currentRow() <= 0)
        SetItem(C->SrcList, 0);
    else if (C->DstList->count() > 0 && C->DstList->currentRow() <= 0)
        SetItem(C->DstList, 0);
}

// ---- Formats page -------------------------------------------------------------------

void TfrmExport::cbxFieldNamesChange() {
    const QSignalBlocker Block(C->cbxUserFormats);
    C->cbxUserFormats->clear();
    TField* Field = FDataSet && C->cbxFieldNames->currentIndex() >= 0
                        ? FDataSet->FindField(S(C->cbxFieldNames->currentText()))
                        : nullptr;
    if (!Field) return;
    const TFormatSettings& FS = FormatSettings();
    QStringList Items;
    switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            Items << "#,###,##0"
                  << "0";
            break;
        case ftFloat:
            Items << "#,###,##0.00"
                  << "#,###,##0.000"
                  << "#,###,##0.0000"
                  << "0.00";
            break;
        case ftCurrency: Items << Q("00" + std::string(1, FS.DecimalSeparator) + "00" + FS.CurrencyString); break;
        case ftDate: Items << Q(FS.ShortDateFormat) << Q(FS.LongDateFormat); break;
        case ftTime: Items << Q(FS.ShortTimeFormat) << Q(FS.LongTimeFormat); break;
        case ftDateTime:
            Items << Q(FS.ShortDateFormat) << Q(FS.LongDateFormat) << Q(FS.ShortDateFormat + " " + FS.ShortTimeFormat)
                  << Q(FS.ShortDateFormat + " " + FS.LongTimeFormat) << Q(FS.LongDateFormat + " " + FS.ShortTimeFormat)
                  << Q(FS.LongDateFormat + " " + FS.LongTimeFormat) << Q(FS.ShortTimeFormat) << Q(FS.LongTimeFormat);
            break;
        default: break;
    }
    C->cbxUserFormats->addItems(Items);
    if (!Items.isEmpty()) C->cbxUserFormats->setCurrentIndex(0);
}

void TfrmExport::btAddUserFormatClick() {
    if (!C->cbxUserFormats->currentText().isEmpty())
        C->lbUserFormats->addItem(C->cbxFieldNames->currentText() + "=" + C->cbxUserFormats->currentText());
    SetUserFormatsButtons();
}

void TfrmExport::btEditUserFormatClick() {
    QListWidgetItem* Selected = C->lbUserFormats->currentItem();
    if (Selected && Selected->isSelected()) {
        TStringList Lines;
        for (int I = 0; I < C->lbUserFormats->count(); ++I) Lines.Add(S(C->lbUserFormats->item(I)->text()));
        const std::string Text = S(Selected->text());
        const std::size_t Eq = Text.find('=');
        const std::string Name = Eq == std::string::npos ? std::string() : TrimBlanks(Text.substr(0, Eq));
        const std::string Old = Lines.Values(Name);
        QInputDialog Input(this);
        Input.setObjectName("InputBox");
        Input.setWindowTitle(SNewFormatValue);
        Input.setLabelText(SEnterValue);
        Input.setTextValue(Q(Old));
        if (Input.exec() == QDialog::Accepted && S(Input.textValue()) != Old) {
            Lines.SetValues(Name, S(Input.textValue()));
            C->lbUserFormats->clear();
            for (const std::string& Line : Lines.Lines()) C->lbUserFormats->addItem(Q(Line));
        }
    }
    SetUserFormatsButtons();
}

void TfrmExport::btDeleteUserFormatClick() {
    QListWidgetItem* Selected = C->lbUserFormats->currentItem();
    if (Selected && Selected->isSelected()) delete Selected;
    SetUserFormatsButtons();
}

void TfrmExport::btClearUserFormatsClick() {
    C->lbUserFormats->clear();
    SetUserFormatsButtons();
}

void TfrmExport::SetUserFormatsButtons() {
    const bool Selected = C->lbUserFormats->count() > 0 && !C->lbUserFormats->selectedItems().isEmpty();
    C->btEditUserFormat->setEnabled(Selected);
    C->btDeleteUserFormat->setEnabled(Selected);
    C->btClearUserFormats->setEnabled(Selected);
}

void TfrmExport::CheckText(QLineEdit* Edit) {
    int Value = 0;
    if (ToInt(Edit->text(), Value)) return;
    QMessageBox Box(QMessageBox::Critical, windowTitle(), Q(Format(SInvalidValue, S(Edit->text()).c_str())),
                    QMessageBox::Ok, this);
    Box.setObjectName("ConvertErrorBox");
    Box.exec();
}

// ---- Options file -----------------------------------------------------------------

void TfrmExport::SaveExportOptions(const std::string& FileName) {
    try {
        TIniFile Ini(FileName);
        if (FSaveOptions.Contains(soExportType)) Ini.WriteInteger("General", "ExportType", GetExportType());
        if (FSaveOptions.Contains(soFileName)) Ini.WriteString("General", "FileName", S(C->edFileName->text()));
        if (FSaveOptions.Contains(soOpenAfterExport))
            Ini.WriteBool("General", "OpenFileAfterExport", C->cbShowFile->isChecked());
        if (FSaveOptions.Contains(soFormats)) {
            Ini.WriteString("Formats", "Integer", S(C->eIntFormat->text()));
            Ini.WriteString("Formats", "Float", S(C->eFloatFormat->text()));
            Ini.WriteString("Formats", "Date", S(C->eDateFormat->text()));
            Ini.WriteString("Formats", "Time", S(C->eTimeFormat->text()));
            Ini.WriteString("Formats", "DateTime", S(C->eDateTimeFormat->text()));
            Ini.WriteString("Formats", "Currency", S(C->eCurFormat->text()));
        }
        if (FSaveOptions.Contains(soFields)) {
            for (int I = 0; FDataSet && I < FDataSet->FieldCount(); ++I) {
                const std::string Label = FDataSet->Fields(I)->DisplayLabel();
                bool Exported = false;
                for (int J = 0; J < C->DstList->count() && !Exported; ++J)
                    Exported = SameText(S(C->DstList->item(J)->text()), Label);
                Ini.WriteBool("Fields", OptionsFileKey(Label), Exported);
            }
        }
    } catch (const Exception& E) {
        QMessageBox Box(QMessageBox::Critical, windowTitle(), Q(E.what()), QMessageBox::Ok, this);
        Box.setObjectName("OptionsErrorBox");
        Box.exec();
    }
}

void TfrmExport::LoadExportOptions(const std::string& FileName) {
    TIniFile Ini(FileName);
    if (FSaveOptions.Contains(soExportType)) {
        const std::int64_t Type = Ini.ReadInteger("General", "ExportType", 0);
        if (!C->ExpTypesBuilt) RebuildExportTypes();
        for (std::size_t I = 0; I < C->ExpTypeItems.size(); ++I)
            if (C->ExpTypeItems[I]->property("ExportType").toInt() == Type) {
                const QSignalBlocker Block(C->ExpTypeItems[I]);
                C->ExpTypeItems[I]->setChecked(true);
                C->ExpTypeIndex = static_cast<int>(I);
            }
    }
    if (FSaveOptions.Contains(soFileName))
        C->edFileName->setText(Q(Ini.ReadString("General", "FileName", S(C->edFileName->text()))));
    if (FSaveOptions.Contains(soOpenAfterExport))
        C->cbShowFile->setChecked(Ini.ReadBool("General", "OpenFileAfterExport", false));
    if (FSaveOptions.Contains(soFormats)) {
        const auto Read = [&](QLineEdit* Edit, const char* Key, const std::string& Default) {
            const std::string Value = Ini.ReadString("Formats", Key, Default);
            Edit->setText(Q(Value.empty() ? Default : Value));
        };
        Read(C->eIntFormat, "Integer", FFormats->IntegerFormat());
        Read(C->eFloatFormat, "Float", FFormats->FloatFormat());
        Read(C->eDateFormat, "Date", FFormats->DateFormat());
        Read(C->eTimeFormat, "Time", FFormats->TimeFormat());
        Read(C->eDateTimeFormat, "DateTime", FFormats->DateTimeFormat());
        Read(C->eCurFormat, "Currency", FFormats->CurrencyFormat());
    }
    if (FSaveOptions.Contains(soFields)) {
        C->SrcList->clear();
        C->DstList->clear();
        for (int I = 0; FDataSet && I < FDataSet->FieldCount(); ++I) {
            TField* Field = FDataSet->Fields(I);
            if (!IsVisibleField(Field)) continue;
            const bool Exported = Ini.ReadBool("Fields", OptionsFileKey(Field->DisplayLabel()), false);
            (Exported ? C->DstList : C->SrcList)->addItem(FieldItem(Field));
        }
        SetButtons();
    }
    rgExpTypeClick();
}

void TfrmExport::btSaveOptionsClick() {
    C->sdOptions->selectFile(Q(FSaveFileName));
    const std::string Name = ChosenFile(C->sdOptions);
    if (!Name.empty()) SaveExportOptions(Name);
}

void TfrmExport::btLoadOptionsClick() {
    C->odOptions->selectFile(Q(FSaveFileName));
    const std::string Name = ChosenFile(C->odOptions);
    if (Name.empty()) return;
    try {
        LoadExportOptions(Name);
    } catch (const Exception& E) {
        QMessageBox Box(QMessageBox::Critical, windowTitle(), Q(E.what()), QMessageBox::Ok, this);
        Box.setObjectName("OptionsErrorBox");
        Box.exec();
    }
}

}  // namespace tabulon
