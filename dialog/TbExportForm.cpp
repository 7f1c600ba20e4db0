// TfrmExport: the frame, the common pages, the export run and the options file.
#include <QApplication>
#include <QCheckBox>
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
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>

#include "core/TbExpConsts.h"
#include "dialog/HTMLPreviewPage.h"
#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"
#include "dialog/TbTranslations.h"
#include "dialog/Widgets.h"
#include "exporters/documents/TbDBFExport.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbClipboardExport.h"
#include "exporters/text/TbJSONExport.h"
#include "exporters/text/TbLaTeXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"
#include "platform/IniFiles.h"
#include "platform/Services.h"
#include "platform/StringUtils.h"

namespace tabulon {

using namespace qt;

namespace {
// The size the user last gave the window, kept per user for every program
// that shows it (~/.config/Tabulon/Tabulon.conf).
const char* const kSizeKey = "ExportWindow/Size";
// Builds a new settings object on each call, reading and writing the per-user native store under
// the organisation and application name given here, so callers never hold one open between uses.
QSettings UserSettings() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tabulon", "Tabulon"); }
}  // namespace

// The window opens over the window the user works in, centred on it.
TfrmExport::TfrmExport(TComponent* AOwner)
    : QDialog(QApplication::activeWindow()), TComponent(AOwner), C(std::make_unique<TControls>()) {
    // Runs before the first tr() call below, so the window title and every caption built
    // afterwards go through whatever translations it installs.
    EnsureTranslations();
    setObjectName("frmExport");
    setWindowTitle(tr("Export Data"));
    setSizeGripEnabled(true);
    // QDialog emits finished for accept and reject alike, so the size is checked however the
    // window closes. C->OpenedSize is set in ResizeToFitEveryType, so a window that was never
    // shown is compared with an empty size.
    connect(this, &QDialog::finished, this, [this] {
        // Written only when the user resized it: saving settings waits for the disk.
        if (size() != C->OpenedSize) UserSettings().setValue(kSizeKey, size());
    });
    // The exporters must exist before the pages are filled: the loop at the end of this
    // constructor and FormShow both read their options. CreateExporters also hooks their events to
    // this window.
    CreateExporters();

    // The three bands below add themselves to this layout through layout(), in order from top to
    // bottom, so it must be set on the window before they run.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    BuildFileBand();
    BuildPages();
    BuildButtonBand();

    // The non-native dialog is always used, so it looks and behaves the same on every platform.
    C->FontDialog = Named<QFontDialog>("FontDialog", this);
    C->FontDialog->setOption(QFontDialog::DontUseNativeDialog);

    // Form creation: first pages active, fonts listed, controls consistent.
    C->Pages->setCurrentWidget(C->tsExportType);
    C->pcHTML->setCurrentIndex(0);
    C->HTMLDefaultFont->addItems(qt::FontFamilies());
    C->HTMLDefaultFont->setCurrentIndex(-1);
    C->HTMLDefaultFont->setEditText(QString());
    // Both handlers run once here so that dependent controls start consistent. FExport is still
    // null at this point, so edFileNameChange enables Start only for a non-blank name.
    rgHTMLCSSClick();
    edFileNameChange();
    SetUserFormatsButtons();
    // Each numeric edit is checked when it loses focus. The handler returns false, so the edit
    // still gets its own focus-out handling after the warning.
    for (QLineEdit* edit : {C->seHTMLTableCellPadding, C->seHTMLTableCellSpacing, C->seHTMLTableBorder,
                            C->seHTMLMaxRecords, C->seSQLCommitRecCount})
        OnEvent(edit, QEvent::FocusOut, [this, edit](QEvent*) {
            // Only warns: the text stays in the edit whether or not it parses as an integer.
            CheckText(edit);
            return false;
        });
    // FFormats holds the default formats. SetDefaultFormats copies into it, and ApplyExportOptions
    // falls back on its values for empty entries, so it must exist before either can be called.
    FFormats = std::make_unique<TTbFormats>();
    C->sgCaptions->setHorizontalHeaderLabels({TrConst(SField), TrConst(SColCaption)});
    // Every exporter starts with empty header and footer lines, so the memos that InitColons fills
    // from them start empty too.
    for (TTbExport* Export : Exporters()) {
        Export->Header()->Clear();
        Export->Footer()->Clear();
    }
}

TfrmExport::~TfrmExport() = default;

// Creates all exporters with this window as their owner and gives each its default options.
// Several export types later share one exporter: for example, text, CSV, DIF and SYLK all use
// FASCIIExp.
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
    // Spacing here is a count, not a size in pixels; it stays the default unless an options page
    // changes it.
    FASCIIExp->TxtOptions()->SetSpacing(2);
    FRTFExp = new TTbRTFExport(this);
    FRTFExp->SetName("RTFExp");
    // The RTF default font and header font get the same face and size; only the header font is
    // then made bold.
    for (TFont* font : {FRTFExp->RTFOptions()->DefaultFont(), FRTFExp->RTFOptions()->HeaderFont()}) {
        font->SetName("Arial");
        font->SetSize(10);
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
    // Clears the preamble before adding lines, so it holds exactly these two lines whatever the
    // exporter set up itself.
    FLaTeXExp->Preambula()->Clear();
    FLaTeXExp->Preambula()->Add("\\topmargin -2cm");
    FLaTeXExp->Preambula()->Add("\\oddsidemargin -1cm");
    FExcelExp = new TTbExcelExport(this);
    FExcelExp->SetName("ExcelExp");
    FExcelExp->ExcelOptions()->SetPageFooter("Page &P of &N");
    // As for RTF, both Excel fonts share face and size, and only the row header font is bold.
    for (TFont* font : {FExcelExp->ExcelOptions()->DefaultFont(), FExcelExp->ExcelOptions()->RowHeaderFont()}) {
        font->SetName("Arial");
        font->SetSize(10);
    }
    FExcelExp->ExcelOptions()->RowHeaderFont()->SetStyle({fsBold});
    FXLSXExp = new TTbXLSXExport(this);
    FXLSXExp->SetName("XLSXExp");
    FJSONExp = new TTbJSONExport(this);
    FJSONExp->SetName("JSONExp");
    // Hooked last, once every exporter exists, so each of them gets the same forwarding handlers.
    for (TTbExport* Export : Exporters()) HookEvents(Export);
}

// Returns all eleven exporters in creation order. Callers only loop over the list, so the order
// matters only for the order in which they are visited.
std::vector<TTbExport*> TfrmExport::Exporters() const {
    return {FDBFExp,  FXMLExp,   FClipboardExp, FSQLExp,  FASCIIExp, FRTFExp,
            FHTMLExp, FLaTeXExp, FExcelExp,     FXLSXExp, FJSONExp};
}

// Connects each exporter's events to this window. Begin and record events go to the window's own
// handlers. End, stop and cell-parameter events are passed on to the window's callbacks, and only
// when the sender has the expected type and a callback is set.
void TfrmExport::HookEvents(TTbExport* Export) {
    Export->OnBeginExport = [this](TObject* Sender) { ExpBeginExport(Sender); };
    Export->OnRecordExported = [this](TObject* Sender, int RecNo) { ExpRecordExported(Sender, RecNo); };
    // Passes that only measure keep the window responsive too.
    Export->OnRecordFetched = [this](TObject*, int) {
        using Clock = std::chrono::steady_clock;
        // Milliseconds on a steady clock. FLastEventsPoll is shared with ExpRecordExported, so
        // fetch and export events together call processEvents at most once every 10 ms. Example:
        // with the last poll at 0, events at 3 and 8 ms do nothing, and one at 12 ms polls.
        const std::int64_t now = Clock::now().time_since_epoch() / std::chrono::milliseconds(1);
        if (now - FLastEventsPoll >= 10) {
            FLastEventsPoll = now;
            QCoreApplication::processEvents();
        }
    };
    // A sender that is not a TTbExport, or an unset callback, makes the event a no-op.
    Export->OnEndExport = [this](TObject* Sender) {
        if (auto* e = dynamic_cast<TTbExport*>(Sender); e && FOnEndExport) FOnEndExport(e);
    };
    Export->OnStopExport = [this](TObject* Sender) {
        if (auto* e = dynamic_cast<TTbExport*>(Sender); e && FOnStopExport) FOnStopExport(e);
    };
    // Only HTML and RTF exporters have cell-parameter events. The dynamic_cast skips this step for
    // the other exporters.
    if (auto* html = dynamic_cast<TTbHTMLExport*>(Export))
        html->OnGetHTMLCellParams = [this](TObject* Sender, TField* Field, THTMLAlign& Align, TFont* AFont,
                                           TColor& Background) {
            // Align and Background are passed by reference, so whatever the callback writes goes
            // straight back to the exporter.
            if (auto* e = dynamic_cast<TTbHTMLExport*>(Sender); e && FOnGetHTMLCellParams)
                FOnGetHTMLCellParams(e, Field, Align, AFont, Background);
        };
    if (auto* rtf = dynamic_cast<TTbRTFExport*>(Export))
        rtf->OnGetRTFCellParams = [this](TObject* Sender, TField* Field, TRTFAlign& Align, TFont* AFont,
                                         TColor& Background) {
            if (auto* e = dynamic_cast<TTbRTFExport*>(Sender); e && FOnGetRTFCellParams)
                FOnGetRTFCellParams(e, Field, Align, AFont, Background);
        };
}

// ---- Layout -------------------------------------------------------------

void TfrmExport::BuildFileBand() {
    // The grid has three rows: the label spans both columns in row 0, the edit and button share
    // row 1, and the two check boxes share row 2.
    auto* band = new QGridLayout;
    band->setVerticalSpacing(2);
    C->edFileName = Named<QLineEdit>("edFileName");
    band->addWidget(LabelFor(tr("Destination file"), C->edFileName), 0, 0, 1, 2);
    C->btSelectFile = Named<QPushButton>("btSelectFile", tr("Select..."));
    // The button is named after the same label as the edit, since its own caption does not say
    // what it selects.
    NameAfter(tr("Destination file"), C->btSelectFile);
    C->cbShowFile = Named<QCheckBox>("cbShowFile", tr("Open file after export"));
    C->cbPrintFile = Named<QCheckBox>("cbPrintFile", tr("Print file after export"));
    band->addWidget(C->edFileName, 1, 0);
    band->addWidget(C->btSelectFile, 1, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(C->cbShowFile);
    checks->addWidget(C->cbPrintFile);
    checks->addStretch();
    band->addLayout(checks, 2, 0, 1, 2);
    static_cast<QVBoxLayout*>(layout())->addLayout(band);
    // Any edit to the name, typed or set in code, re-runs edFileNameChange so that Start and the
    // check boxes follow it.
    connect(C->edFileName, &QLineEdit::textChanged, this, [this] { edFileNameChange(); });
    connect(C->btSelectFile, &QPushButton::clicked, this, [this] { btSelectFileClick(); });
}

void TfrmExport::BuildPages() {
    C->Pages = Named<QTabWidget>("Pages");
    // Every tab stays visible: the window is never narrower than its tabs.
    C->Pages->setUsesScrollButtons(false);
    C->Pages->setElideMode(Qt::ElideNone);
    // Records each page with its caption in C->PageOrder as well as adding it as a tab. ShowPage
    // uses that list to put a removed page back in its original position. The order of the calls
    // below is therefore the fixed tab order.
    const auto page = [&](QWidget*& Slot, const char* Name, const QString& Caption, QWidget* Content) {
        Slot = Content;
        Slot->setObjectName(Name);
        C->PageOrder.emplace_back(Slot, Caption);
        C->Pages->addTab(Slot, Caption);
    };
    page(C->tsExportType, "tsExportType", tr("Export &Type"), BuildExportTypePage());
    page(C->tsFields, "tsFields", tr("F&ields"), BuildFieldsPage());
    page(C->tsFormats, "tsFormats", tr("&Formats"), BuildFormatsPage());
    // Mnemonics differ from those of the buttons shown beside each tab
    // ("&Delete", "&Edit", "&Start Export").
    page(C->tsHeaderFooter, "tsHeaderFooter", tr("Header && F&ooter"), BuildHeaderFooterPage());
    page(C->tsCaptions, "tsCaptions", tr("&Captions"), BuildCaptionsPage());
    page(C->tsHTMLOptions, "tsHTMLOptions", tr("&HTML Options"), BuildHTMLPage());
    page(C->tsExcelOptions, "tsExcelOptions", tr("E&xcel Options"), BuildExcelPage());
    page(C->tsSQLOptions, "tsSQLOptions", tr("S&QL Options"), BuildSQLPage());
    page(C->tsRTFOptions, "tsRTFOptions", tr("Word/RTFOptions"), BuildRTFPage());
    page(C->tsXMLOptions, "tsXMLOptions", tr("XML Options"), BuildXMLPage());
    page(C->tsXLSXOptions, "tsXLSXOptions", tr("XLS&X Options"), BuildXLSXPage());
    page(C->tsJSONOptions, "tsJSONOptions", tr("&JSON Options"), BuildJSONPage());
    // Stretch factor 1: the pages take all spare height, and the file and button bands keep their
    // natural height.
    static_cast<QVBoxLayout*>(layout())->addWidget(C->Pages, 1);
    connect(C->Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(); });
}

void TfrmExport::BuildButtonBand() {
    auto* band = new QHBoxLayout;
    C->lbRecExpCaption = Named<QLabel>("lbRecExpCaption", tr("Records exported:"));
    C->lbRecExported = Named<QLabel>("lbRecExported", "0");
    // A fixed size spares the layout a pass for every record the label counts.
    C->lbRecExported->setFixedSize(C->lbRecExported->fontMetrics().horizontalAdvance("0000000000") + 4,
                                   C->lbRecExported->sizeHint().height());
    C->btStart = Named<QPushButton>("btStart", tr("&Start Export"));
    C->btCancel = Named<QPushButton>("btCancel", tr("Close"));
    C->btHelp = Named<QPushButton>("btHelp", tr("Help"));
    // Enter starts the export. The other buttons have auto-default turned off, so Enter does not
    // go to them when they have focus.
    C->btStart->setDefault(true);
    C->btCancel->setAutoDefault(false);
    C->btHelp->setAutoDefault(false);
    // The count is hidden until SetWorkState switches to wsRun.
    C->lbRecExpCaption->setVisible(false);
    C->lbRecExported->setVisible(false);
    band->addWidget(C->lbRecExpCaption);
    band->addWidget(C->lbRecExported);
    band->addStretch();
    band->addWidget(C->btStart);
    band->addWidget(C->btCancel);
    band->addWidget(C->btHelp);
    static_cast<QVBoxLayout*>(layout())->addLayout(band);
    connect(C->btStart, &QPushButton::clicked, this, [this] { btStartExportClick(); });
    connect(C->btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    connect(C->btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
}

// Builds the export-type page with an empty group box. The group's grid is kept in C because
// RebuildExportTypes fills and refills it with one radio button per allowed type.
QWidget* TfrmExport::BuildExportTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    C->rgExpType = Named<QGroupBox>("rgExpType", tr(" Export to  "));
    C->rgExpTypeLayout = new QGridLayout(C->rgExpType);
    layout->addWidget(C->rgExpType);
    auto* buttons = new QHBoxLayout;
    C->btSaveOptions = Named<QPushButton>("btSaveOptions", tr("Save Export Options..."));
    C->btLoadOptions = Named<QPushButton>("btLoadOptions", tr("Load Export Options..."));
    for (QPushButton* b : {C->btSaveOptions, C->btLoadOptions}) b->setAutoDefault(false);
    buttons->addWidget(C->btSaveOptions);
    buttons->addWidget(C->btLoadOptions);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    connect(C->btSaveOptions, &QPushButton::clicked, this, [this] { btSaveOptionsClick(); });
    connect(C->btLoadOptions, &QPushButton::clicked, this, [this] { btLoadOptionsClick(); });
    return page;
}

// Builds the two field lists with the move buttons between them. Items move by buttons, by
// double-click, or by dragging between the lists; every path ends in the same include and exclude
// handlers.
QWidget* TfrmExport::BuildFieldsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    C->SrcList = Named<QListWidget>("SrcList");
    C->DstList = Named<QListWidget>("DstList");
    auto* moves = new QVBoxLayout;
    // Each move button has a short arrow text. The accessible name and tooltip carry the spoken
    // action, and the fixed width keeps the button column narrow.
    const auto tool = [&](QToolButton*& B, const char* Name, const char* Text, const QString& Action) {
        B = Named<QToolButton>(Name);
        B->setText(Text);
        B->setAccessibleName(Action);
        B->setToolTip(Action);
        B->setFixedWidth(40);
        moves->addWidget(B);
    };
    moves->addStretch();
    tool(C->btInclude, "btInclude", ">", tr("Include the selected fields"));
    tool(C->btIncludeAll, "btIncludeAll", ">>", tr("Include all fields"));
    tool(C->btExclude, "btExclude", "<", tr("Exclude the selected fields"));
    tool(C->btExcludeAll, "btExcludeAll", "<<", tr("Exclude all fields"));
    moves->addStretch();
    // Nothing is exported yet, so the exclude buttons start disabled. SetButtons keeps all four in
    // line with the list counts afterwards.
    C->btExclude->setEnabled(false);
    C->btExcludeAll->setEnabled(false);
    layout->addWidget(SectionLabel(tr("Available fields:"), C->SrcList), 0, 0);
    layout->addWidget(SectionLabel(tr("Exported fields:"), C->DstList), 0, 2);
    layout->addWidget(C->SrcList, 1, 0);
    layout->addLayout(moves, 1, 1);
    layout->addWidget(C->DstList, 1, 2);
    // Drag-and-drop is set up on the viewport, because that is the widget that receives drop
    // events in a list view.
    for (QListWidget* list : {C->SrcList, C->DstList}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragEnabled(true);
        list->viewport()->setAcceptDrops(true);
        QListWidget* other = list == C->SrcList ? C->DstList : C->SrcList;
        // Accepts drags only when they come from the other list. It returns true in both cases, so
        // the list never handles the drag itself.
        const auto fromOther = [other](QEvent* E) {
            auto* drag = static_cast<QDropEvent*>(E);
            if (drag->source() != other) {
                drag->ignore();
                return true;
            }
            drag->acceptProposedAction();
            return true;
        };
        OnEvent(list->viewport(), QEvent::DragEnter, fromOther);
        OnEvent(list->viewport(), QEvent::DragMove, fromOther);
        OnEvent(list->viewport(), QEvent::Drop, [this, list, other](QEvent* E) {
            // A drop from the same list is consumed and ignored, so items cannot be reordered by
            // dragging within one list.
            if (static_cast<QDropEvent*>(E)->source() != other) return true;
            // IgnoreAction stops Qt from moving the dragged items itself. The selected items are
            // moved by btIncludeClick or btExcludeClick instead, exactly as with the buttons.
            static_cast<QDropEvent*>(E)->setDropAction(Qt::IgnoreAction);
            static_cast<QDropEvent*>(E)->accept();
            if (list == C->DstList)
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
    return page;
}

QWidget* TfrmExport::BuildFormatsPage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* common = new QGroupBox(tr("Common"));
    auto* grid = new QGridLayout(common);
    grid->setVerticalSpacing(1);
    // Each pair holds a reference to the slot in C and the object name. The slots are filled in
    // the loop below, row by row with the labels array.
    const std::pair<QLineEdit*&, const char*> edits[] = {
        {C->eIntFormat, "eIntFormat"},   {C->eFloatFormat, "eFloatFormat"},       {C->eDateFormat, "eDateFormat"},
        {C->eTimeFormat, "eTimeFormat"}, {C->eDateTimeFormat, "eDateTimeFormat"}, {C->eCurFormat, "eCurFormat"}};
    // Marked for translation extraction only. The actual translation happens in tr(labels[row])
    // below.
    const char* labels[] = {
        QT_TRANSLATE_NOOP("TfrmExport", "Integer Format"),  QT_TRANSLATE_NOOP("TfrmExport", "Float Format"),
        QT_TRANSLATE_NOOP("TfrmExport", "Date Format"),     QT_TRANSLATE_NOOP("TfrmExport", "Time Format"),
        QT_TRANSLATE_NOOP("TfrmExport", "DateTime Format"), QT_TRANSLATE_NOOP("TfrmExport", "Currency Format")};
    int row = 0;
    for (const auto& [Edit, Name] : edits) {
        Edit = Named<QLineEdit>(Name);
        // Each format takes two grid rows, the label above the edit. Example: Date Format is entry
        // 2, so its label goes in row 4 and its edit in row 5.
        grid->addWidget(LabelFor(tr(labels[row]), Edit), 2 * row, 0);
        grid->addWidget(Edit, 2 * row + 1, 0);
        ++row;
    }
    // The stretch row after the last edit (row 12 for six formats) pushes the edits to the top of
    // the box.
    grid->setRowStretch(2 * row, 1);
    // Stretch factors 4 and 6 split the page width between the two boxes in a 40 to 60 ratio.
    layout->addWidget(common, 4);

    C->gbUser = Named<QGroupBox>("gbUser", tr("User"));
    auto* user = new QGridLayout(C->gbUser);
    user->setVerticalSpacing(3);
    C->cbxFieldNames = Named<QComboBox>("cbxFieldNames");
    C->cbxUserFormats = Named<QComboBox>("cbxUserFormats");
    // The combo is editable, so the user can type a format that is not offered. NoInsert keeps
    // typed text out of the list of suggestions.
    C->cbxUserFormats->setEditable(true);
    C->cbxUserFormats->setInsertPolicy(QComboBox::NoInsert);
    auto* equals = new QLabel("=");
    QFont bold = equals->font();
    bold.setBold(true);
    equals->setFont(bold);
    C->lbUserFormats = Named<QListWidget>("lbUserFormats");
    C->lbUserFormats->setAccessibleName(tr("User formats"));
    C->btAddUserFormat = Named<QPushButton>("btAddUserFormat", tr("&Add"));
    C->btEditUserFormat = Named<QPushButton>("btEditUserFormat", tr("&Edit"));
    C->btDeleteUserFormat = Named<QPushButton>("btDeleteUserFormat", tr("&Delete"));
    C->btClearUserFormats = Named<QPushButton>("btClearUserFormats", tr("C&lear"));
    auto* pick = new QGridLayout;
    pick->setVerticalSpacing(0);
    pick->addWidget(LabelFor(tr("Field"), C->cbxFieldNames), 0, 0);
    pick->addWidget(LabelFor(tr("Format"), C->cbxUserFormats), 0, 2);
    pick->addWidget(C->cbxFieldNames, 1, 0);
    pick->addWidget(equals, 1, 1);
    pick->addWidget(C->cbxUserFormats, 1, 2);
    pick->setColumnStretch(0, 1);
    pick->setColumnStretch(2, 1);
    user->addLayout(pick, 0, 0, 1, 4);
    user->addWidget(C->lbUserFormats, 1, 0, 1, 4);
    int col = 0;
    // The four buttons share row 2, one column each, under the list that spans all four columns.
    for (QPushButton* b : {C->btAddUserFormat, C->btEditUserFormat, C->btDeleteUserFormat, C->btClearUserFormats}) {
        b->setAutoDefault(false);
        user->addWidget(b, 2, col++);
    }
    layout->addWidget(C->gbUser, 6);
    connect(C->cbxFieldNames, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbxFieldNamesChange(); });
    connect(C->btAddUserFormat, &QPushButton::clicked, this, [this] { btAddUserFormatClick(); });
    connect(C->btEditUserFormat, &QPushButton::clicked, this, [this] { btEditUserFormatClick(); });
    connect(C->btDeleteUserFormat, &QPushButton::clicked, this, [this] { btDeleteUserFormatClick(); });
    connect(C->btClearUserFormats, &QPushButton::clicked, this, [this] { btClearUserFormatsClick(); });
    connect(C->lbUserFormats, &QListWidget::itemDoubleClicked, this, [this] { btEditUserFormatClick(); });
    connect(C->lbUserFormats, &QListWidget::itemSelectionChanged, this, [this] { SetUserFormatsButtons(); });
    // Delete goes through click(), which does nothing while the button is disabled. Other keys
    // return false, so the list still handles arrows and selection.
    OnEvent(C->lbUserFormats, QEvent::KeyPress, [this](QEvent* E) {
        if (static_cast<QKeyEvent*>(E)->key() != Qt::Key_Delete) return false;
        C->btDeleteUserFormat->click();
        return true;
    });
    return page;
}

QWidget* TfrmExport::BuildHeaderFooterPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    C->mmHeader = Named<QPlainTextEdit>("mmHeader");
    C->mmFooter = Named<QPlainTextEdit>("mmFooter");
    // Tab moves the focus on instead of inserting a tab character into the header or footer text.
    C->mmHeader->setTabChangesFocus(true);
    C->mmFooter->setTabChangesFocus(true);
    layout->addWidget(SectionLabel(tr("Header text:"), C->mmHeader));
    layout->addWidget(C->mmHeader);
    layout->addWidget(SectionLabel(tr("Footer text:"), C->mmFooter));
    layout->addWidget(C->mmFooter);
    return page;
}

QWidget* TfrmExport::BuildCaptionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Starts with no rows and two columns. InitCaptions adds one row per visible field.
    C->sgCaptions = Named<QTableWidget>("sgCaptions", 0, 2);
    C->sgCaptions->setColumnWidth(0, 175);
    C->sgCaptions->setColumnWidth(1, 263);
    // The caption column takes the rest of the width, so the grid never
    // scrolls sideways.
    C->sgCaptions->horizontalHeader()->setStretchLastSection(true);
    C->sgCaptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    C->sgCaptions->verticalHeader()->setVisible(false);
    // A fixed row height of 18 pixels, so rows stay compact.
    C->sgCaptions->verticalHeader()->setDefaultSectionSize(18);
    C->sgCaptions->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of moving between its cells.
    C->sgCaptions->setTabKeyNavigation(false);
    C->sgCaptions->setAccessibleName(tr("Column captions"));
    layout->addWidget(C->sgCaptions);
    return page;
}

// ---- Show and export type --------------------------------------------------

void TfrmExport::SetTitles(const std::string& Title, const std::string& ExportTitle) {
    // Keeps the untranslated titles so SetWorkState can switch between the idle and the running
    // title. Each switch translates it again with TrConst.
    setWindowTitle(TrConst(Title));
    FTitle = Title;
    FExportTitle = ExportTitle;
}

void TfrmExport::SetButtonCaptions(const std::string& Start, const std::string& Close, const std::string& Cancel) {
    FStartExportCaption = Start;
    C->btStart->setText(TrConst(Start));
    FCloseCaption = Close;
    C->btCancel->setText(TrConst(Close));
    // The cancel caption is only stored here. SetWorkState puts it on the close button while an
    // export runs.
    FCancelCaption = Cancel;
}

void TfrmExport::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // FormShow runs once, on the first show only. Later shows keep whatever the user chose.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmExport::setVisible(bool Visible) {
    // Sized before it is placed, so that it opens centred.
    if (Visible && !FShown) ResizeToFitEveryType();
    QDialog::setVisible(Visible);
}

// Rebuilds the type buttons and then selects the exporter for the checked type. Everything that
// reads FExport must come after this.
void TfrmExport::PrepareShow() {
    RebuildExportTypes();
    rgExpTypeClick();
}

// Fills the controls from the exporters' current values on the first show. PrepareShow comes first
// so that FExport, the visible pages and the file extension match the checked type before the
// option pages are filled.
void TfrmExport::FormShow() {
    PrepareShow();
    // A zero count only resets the stored number. SetRecordsExported does not change the label
    // text for zero.
    SetRecordsExported(0);
    cbxFieldNamesChange();
    C->HTMLPreview->ShowTemplate();
    SetWorkState(wsNone);
    C->seHTMLTableCellPadding->setText(QString::number(FHTMLExp->TableOptions()->CellPadding()));
    C->seHTMLTableCellSpacing->setText(QString::number(FHTMLExp->TableOptions()->CellSpacing()));
    C->seHTMLTableBorder->setText(QString::number(FHTMLExp->TableOptions()->Border()));
    C->seHTMLMaxRecords->setText(QString::number(FHTMLExp->MaxRecords()));
    C->edSQLNullStr->setText(Q(FSQLExp->NullString()));
    C->cbSQLCreateTable->setChecked(false);
    C->seSQLCommitRecCount->setText(QString::number(FSQLExp->CommitRecCount()));
    // The commit options start off, with both commit edits disabled, whatever the SQL exporter
    // holds.
    C->cbSQLUseCommit->setChecked(false);
    C->seSQLCommitRecCount->setEnabled(false);
    C->edSQLCommitStatement->setEnabled(false);
    C->edSQLCommitStatement->setText(Q(FSQLExp->CommitStatement()));
    C->cbXMLStandAlone->setChecked(FXMLExp->XMLOptions()->StandAlone());
    C->edXMLEncoding->setText(Q(FXMLExp->XMLOptions()->Encoding()));
    InitFormatOptionPages();
    C->edFileName->setFocus();
}

// Recreates one radio button per export type in FAllowedExports, laid out in three columns that
// fill top to bottom. It keeps C->ExpTypeIndex in range and reconnects the buttons so that
// checking one selects its type.
void TfrmExport::RebuildExportTypes() {
    // The old buttons are deleted before new ones are made, which also removes them from the
    // group's layout.
    for (QRadioButton* item : C->ExpTypeItems) delete item;
    C->ExpTypeItems.clear();
    std::vector<TAllowedExport> types;
    // Walks the whole range of the enum from aeExcel to LastExportType and keeps only the allowed
    // types, in enum order.
    for (int t = aeExcel; t <= LastExportType; ++t)
        if (FAllowedExports.Contains(static_cast<TAllowedExport>(t))) types.push_back(static_cast<TAllowedExport>(t));
    // Rows is the count divided by 3, rounded up. Example: 7 types give 3 rows, so item 4 goes to
    // row 1, column 1, and item 6 goes to row 0, column 2.
    const int rows = (static_cast<int>(types.size()) + 2) / 3;
    for (std::size_t i = 0; i < types.size(); ++i) {
        auto* item = new QRadioButton(TrConst(ExportTypeInfo(types[i]).Caption), C->rgExpType);
        // The type is stored on the button, so GetExportType and ApplyExportOptions can map a
        // button back to its type without depending on the order.
        item->setProperty("ExportType", static_cast<int>(types[i]));
        C->rgExpTypeLayout->addWidget(item, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
        C->ExpTypeItems.push_back(item);
    }
    // Clamps the remembered index when fewer types are now allowed. With no buttons at all, the
    // index becomes -1 and nothing is checked.
    if (C->ExpTypeIndex >= static_cast<int>(C->ExpTypeItems.size()))
        C->ExpTypeIndex = static_cast<int>(C->ExpTypeItems.size()) - 1;
    if (C->ExpTypeIndex >= 0) C->ExpTypeItems[static_cast<std::size_t>(C->ExpTypeIndex)]->setChecked(true);
    // Connected after the initial setChecked, so building the buttons never triggers
    // rgExpTypeClick. Callers run it themselves once the buttons are built.
    for (std::size_t i = 0; i < C->ExpTypeItems.size(); ++i)
        connect(C->ExpTypeItems[i], &QRadioButton::toggled, this, [this, i](bool Checked) {
            // Unchecking the previous button also emits toggled, with false, and is ignored. Only
            // the newly checked button switches the type.
            if (!Checked) return;
            C->ExpTypeIndex = static_cast<int>(i);
            rgExpTypeClick();
        });
    // The items come after the tab bar in the Tab order, as they do on screen.
    QWidget* previous = C->Pages->findChild<QTabBar*>();
    for (QRadioButton* item : C->ExpTypeItems) {
        QWidget::setTabOrder(previous, item);
        previous = item;
    }
    // Lets ApplyExportOptions know whether the buttons exist, so it can build them before the
    // window is first shown.
    C->ExpTypesBuilt = true;
}

// Returns the type stored on the checked button. An index out of range, including -1 when no types
// are allowed, falls back to aeExcel.
TAllowedExport TfrmExport::GetExportType() const {
    if (C->ExpTypeIndex < 0 || C->ExpTypeIndex >= static_cast<int>(C->ExpTypeItems.size())) return aeExcel;
    return static_cast<TAllowedExport>(
        C->ExpTypeItems[static_cast<std::size_t>(C->ExpTypeIndex)]->property("ExportType").toInt());
}

// Adds or removes one tab, doing nothing when the tab is already in the state asked for.
void TfrmExport::ShowPage(QWidget* Page, bool Visible) {
    // Pages keep their order: a page shown again goes back to its place.
    const int index = C->Pages->indexOf(Page);
    if (Visible == (index >= 0)) return;
    if (!Visible) {
        C->Pages->removeTab(index);
        return;
    }
    // Counts the pages listed before this one that are shown now. Example: with order A, B, C, D
    // and only A and D shown, showing C stops at C after counting A, so C is inserted at position
    // 1, before D.
    int position = 0;
    for (const auto& [Other, Caption] : C->PageOrder) {
        if (Other == Page) {
            C->Pages->insertTab(position, Page, Caption);
            return;
        }
        if (C->Pages->indexOf(Other) >= 0) ++position;
    }
}

// Selects the exporter for the checked type and brings the rest of the window in line with it:
// file extension, visible pages, file name, Start and the header and footer memos. Word and RTF
// share one exporter, as do the four text formats and both JSON types.
void TfrmExport::rgExpTypeClick() {
    const TAllowedExport type = GetExportType();
    switch (type) {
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
        case aeXLSX: FExport = FXLSXExp; break;
        case aeJSON:
        case aeJSONLines: FExport = FJSONExp; break;
    }
    // The clipboard writes no file: the name keeps the last file type's extension.
    if (type != aeClipboard) C->FileExtension = ExportTypeInfo(type).Extension;
    // Only the SQL type checks the table name on a type change. edFileNameChange also runs this
    // check on every name change.
    if (type == aeSQL) CheckSQLTableName();
    ShowPagesFor(type);
    const QString name = C->edFileName->text();
    // Replaces the extension after the last dot of the last path part. Example: "/tmp/out.xls"
    // becomes "/tmp/out.csv". In "/tmp/v1.2/report" the dot comes before the last slash, so the
    // result is "/tmp/v1.2/report.csv". An empty name is left empty.
    if (FAutoChangeFileExt && !name.isEmpty()) {
        const int slash = name.lastIndexOf('/');
        const int dot = name.lastIndexOf('.');
        const QString stem = dot > slash ? name.left(dot) : name;
        C->edFileName->setText(stem + "." + C->FileExtension);
    }
    C->btSelectFile->setEnabled(type != aeClipboard);
    C->edFileName->setEnabled(type != aeClipboard);
    // Start needs a non-blank name, except for the clipboard, which needs no file.
    C->btStart->setEnabled(!C->edFileName->text().trimmed().isEmpty() || type == aeClipboard);
    // Loads the newly selected exporter's header and footer into the memos. Text typed for the
    // previous exporter is not carried over; ExpBeginExport copied it to that exporter only if an
    // export ran.
    InitColons();
}

// The fields, formats, header/footer and captions pages each need both their flag in
// FCommonOptions and a type that uses them. Each type-specific page is shown only for its own
// types.
void TfrmExport::ShowPagesFor(TAllowedExport Type) {
    QWidget* current = C->Pages->currentWidget();
    ShowPage(C->tsFields, FCommonOptions.Contains(coFields));
    ShowPage(C->tsFormats, FCommonOptions.Contains(coFormats) && Type != aeDBF && Type != aeSQL);
    // JSON has no place for header and footer lines.
    ShowPage(C->tsHeaderFooter, FCommonOptions.Contains(coColons) && Type != aeXML && Type != aeDBF && Type != aeJSON &&
                                    Type != aeJSONLines);
    ShowPage(C->tsCaptions, FCommonOptions.Contains(coCaptions) && Type != aeXML && Type != aeDBF && Type != aeSQL);
    ShowPage(C->tsHTMLOptions, Type == aeHTML);
    ShowPage(C->tsExcelOptions, Type == aeExcel);
    ShowPage(C->tsSQLOptions, Type == aeSQL);
    ShowPage(C->tsRTFOptions, Type == aeWord || Type == aeRTF);
    ShowPage(C->tsXMLOptions, Type == aeXML);
    ShowPage(C->tsXLSXOptions, Type == aeXLSX);
    ShowPage(C->tsJSONOptions, Type == aeJSON || Type == aeJSONLines);
    ShowJSONLayout(Type);
    // Returns to the page the user was on when it is still shown. Otherwise the tab widget's own
    // choice of current page stands.
    if (C->Pages->indexOf(current) >= 0) C->Pages->setCurrentWidget(current);
}

void TfrmExport::ResizeToFitEveryType() {
    // The window opens at least at its classic size and large enough for the
    // pages of every offered type, so that no type needs it resized, or at the
    // size the user last gave it where that is larger.
    QSize fit(470, 404);
    for (int t = aeExcel; t <= LastExportType; ++t) {
        if (!FAllowedExports.Contains(static_cast<TAllowedExport>(t))) continue;
        // Showing each allowed type's pages in turn makes the tab bar as wide as that type needs,
        // so sizeHint can measure it.
        ShowPagesFor(static_cast<TAllowedExport>(t));
        // Without this the layout would report a cached size hint from before the tabs changed.
        layout()->invalidate();
        fit = fit.expandedTo(sizeHint());
    }
    // Puts back the pages of the type actually checked after trying all the others.
    ShowPagesFor(GetExportType());
    // A size the user chose before, where it is larger.
    resize(fit.expandedTo(UserSettings().value(kSizeKey).toSize()));
    // The finished handler compares the closing size with this one and writes the size only when
    // they differ.
    C->OpenedSize = size();
}

// ---- Operations used by the dialog component -------------------------------

void TfrmExport::SetDataSet(TDataSet* DataSet) {
    // Setting the same data set again does nothing, so the user's field lists and captions survive
    // repeated calls with the same pointer.
    if (DataSet == FDataSet) return;
    FDataSet = DataSet;
    InitFieldsNames();
    InitCaptions();
}

void TfrmExport::SetFileName(const std::string& Name) {
    FFileName = Name;
    C->edFileName->setText(Q(Name));
    // Called directly as well as through the textChanged connection, so the buttons and the SQL
    // check are refreshed at once.
    edFileNameChange();
}

void TfrmExport::SetShowFile(bool Value) {
    FShowFile = Value;
    C->cbShowFile->setChecked(Value);
}

void TfrmExport::SetAllowOpenFile(bool Value) {
    FAllowOpenFile = Value;
    C->cbShowFile->setVisible(Value);
    // A hidden box is also unchecked, because btStartExportClick reads isChecked whether or not
    // the box is shown.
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

// Copies Formats into FFormats, then copies the eight format values into every exporter. The
// format edits are not touched here; InitFormats and ApplyExportOptions fill them.
void TfrmExport::SetDefaultFormats(const TTbFormats* Formats) {
    FFormats->Assign(Formats);
    for (TTbExport* Export : Exporters()) {
        TTbFormats* f = Export->Formats();
        f->SetBooleanTrue(FFormats->BooleanTrue());
        f->SetBooleanFalse(FFormats->BooleanFalse());
        f->SetCurrencyFormat(FFormats->CurrencyFormat());
        f->SetDateFormat(FFormats->DateFormat());
        f->SetDateTimeFormat(FFormats->DateTimeFormat());
        f->SetFloatFormat(FFormats->FloatFormat());
        f->SetIntegerFormat(FFormats->IntegerFormat());
        f->SetTimeFormat(FFormats->TimeFormat());
    }
}

// Shows the selected exporter's formats in the edits. It does nothing before an exporter is
// selected.
void TfrmExport::InitFormats() {
    if (!FExport) return;
    const TTbFormats* f = FExport->Formats();
    C->eIntFormat->setText(Q(f->IntegerFormat()));
    C->eFloatFormat->setText(Q(f->FloatFormat()));
    C->eDateFormat->setText(Q(f->DateFormat()));
    C->eTimeFormat->setText(Q(f->TimeFormat()));
    C->eDateTimeFormat->setText(Q(f->DateTimeFormat()));
    C->eCurFormat->setText(Q(f->CurrencyFormat()));
}

namespace {
// Joins the lines with '\n'. An empty list gives an empty string.
QString LinesText(const TStrings* Lines) {
    QStringList text;
    for (const std::string& line : Lines->Lines()) text << Q(line);
    return text.join('\n');
}

// An empty memo gives no lines rather than one empty line. Otherwise every line is kept, empty
// ones included: "a\n\nb" gives three lines.
void SetLines(TStrings* Lines, const QPlainTextEdit* Memo) {
    Lines->Clear();
    if (Memo->document()->isEmpty()) return;
    for (const QString& line : Memo->toPlainText().split('\n')) Lines->Add(S(line));
}
}  // namespace

void TfrmExport::InitColons() {
    if (!FExport) return;
    C->mmHeader->setPlainText(LinesText(FExport->Header()));
    C->mmFooter->setPlainText(LinesText(FExport->Footer()));
}

// With FOnlyVisibleFields off, every field counts as visible.
bool TfrmExport::IsVisibleField(const TField* Field) const { return !FOnlyVisibleFields || Field->Visible(); }

// Switches the window between idle (wsNone) and a running export. It toggles the data set's
// control updates, the title and close caption, the count's visibility and the enabled state of
// Start, the type group and the pages.
void TfrmExport::SetWorkState(TWorkState State) {
    FWorkState = State;
    if (State == wsNone) {
        // Controls are disabled for any state other than wsNone and enabled again on return to it,
        // so the calls come in pairs as long as every run ends in wsNone.
        if (FDataSet) FDataSet->EnableControls();
        setWindowTitle(TrConst(FTitle));
        C->btCancel->setText(TrConst(FCloseCaption));
    } else {
        if (FDataSet) FDataSet->DisableControls();
        setWindowTitle(TrConst(FExportTitle));
        C->btCancel->setText(TrConst(FCancelCaption));
    }
    SetRecordsExported(0);
    C->lbRecExported->setVisible(State == wsRun);
    C->lbRecExpCaption->setVisible(State == wsRun);
    // Same rule as in edFileNameChange, and also requires the idle state.
    C->btStart->setEnabled(State == wsNone && (!C->edFileName->text().trimmed().isEmpty() || FExport == FClipboardExp));
    C->rgExpType->setEnabled(State == wsNone);
    C->Pages->setEnabled(State == wsNone);
}

// Zero resets only the stored count. The label keeps its last text, which is hidden outside wsRun
// in any case.
void TfrmExport::SetRecordsExported(int Count) {
    FRecordsExported = Count;
    if (Count > 0) C->lbRecExported->setText(QString::number(Count));
}

// ---- File band, start, cancel, help ------------------------------------------

void TfrmExport::edFileNameChange() {
    // The name counts as usable when it is non-blank, or when the clipboard exporter is selected.
    // The check boxes follow the name even while an export runs; only Start also needs the idle
    // state.
    const bool usable = !C->edFileName->text().trimmed().isEmpty() || (FExport && FExport == FClipboardExp);
    C->btStart->setEnabled(usable && FWorkState == wsNone);
    C->cbShowFile->setEnabled(usable);
    C->cbPrintFile->setEnabled(usable);
    CheckSQLTableName();
}

void TfrmExport::btSelectFileClick() {
    const auto& type = ExportTypeInfo(static_cast<TAllowedExport>(GetExportType()));
    const std::string name =
        ChooseFile(this, "sdExportFile", QFileDialog::AcceptSave, QString(), TrConst(type.Filter), type.Extension);
    // An empty result, which is what a cancelled dialog gives, leaves the current name unchanged.
    if (!name.empty()) SetFileName(name);
}

// Copies the choices that belong to this run into FExport, prepares it for the checked type, runs
// it and reports the count or the error. The field list, formats, user formats and header/footer
// are copied later, in ExpBeginExport.
void TfrmExport::btStartExportClick() {
    // processEvents during a run can deliver clicks to this window, so a second start while one is
    // running returns at once.
    if (FWorkState != wsNone) return;
    FExport->SetShowFile(C->cbShowFile->isChecked());
    FExport->SetPrintFile(C->cbPrintFile->isChecked());
    if (FCommonOptions.Contains(coCaptions)) {
        FExport->Captions()->Clear();
        // One "Field=Caption" line per grid row, for example "CustNo=Customer number". Column 0
        // holds the field's display label and column 1 the caption typed by the user.
        for (int r = 0; r < C->sgCaptions->rowCount(); ++r)
            FExport->Captions()->Add(S(C->sgCaptions->item(r, 0)->text()) + "=" + S(C->sgCaptions->item(r, 1)->text()));
    }
    // The state switches before preparation, so an exception thrown while preparing also reaches
    // the handler below that returns to wsNone.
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
            case aeXLSX: PrepareXLSXExport(); break;
            case aeJSON: PrepareJSONExport(false); break;
            case aeJSONLines: PrepareJSONExport(true); break;
            // Word/RTF, DBF, LaTeX and the clipboard need no preparation here; they run with the
            // options set on their own pages and in CreateExporters.
            default: break;
        }
        FExport->SetDataset(FDataSet);
        FExport->SetFileName(S(C->edFileName->text()));
        // Texts pass through the dialog only when it has a handler for them.
        FExport->OnGetExportText = nullptr;
        if (FOnGetExportText)
            FExport->OnGetExportText = [this](TObject* Sender, TField* Field, std::string& Text) {
                if (auto* e = dynamic_cast<TTbExport*>(Sender)) FOnGetExportText(e, Field, Text);
            };
        FExport->Execute();
        // The count shown during the run is throttled to ten updates a second, so the final value
        // is set here once the run ends.
        SetRecordsExported(FRecordsExported);
        // The clipboard has no file to open: the count is what tells the user
        // that the export is done.
        if (!FExport->ShowFile() || FExport == FClipboardExp) {
            QMessageBox box(QMessageBox::Information, windowTitle(),
                            Q(Format(S(TrConst(SRecordsExported)).c_str(), FRecordsExported)), QMessageBox::Ok, this);
            box.setObjectName("RecordsExportedBox");
            box.exec();
        }
    } catch (const std::exception& e) {
        // Returns to idle before the message box, so the window is usable again while the error is
        // shown.
        SetWorkState(wsNone);
        QMessageBox box(QMessageBox::Critical, windowTitle(), TrConst(e.what()), QMessageBox::Ok, this);
        box.setObjectName("ExceptionBox");
        box.exec();
        return;
    }
    SetWorkState(wsNone);
}

// Escape and the window's close button come here too. While an export runs they stop it instead of
// closing the window.
void TfrmExport::reject() { btCancelClick(); }

void TfrmExport::btCancelClick() {
    // Only an idle window closes.
    if (FWorkState == wsNone) {
        QDialog::reject();
        return;
    }
    if (FConfirmAbort) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), TrConst(SAbortExport), QMessageBox::Yes | QMessageBox::No,
                        this);
        box.setObjectName("AbortBox");
        // The export goes on unless the user answers Yes.
        if (box.exec() != QMessageBox::Yes) return;
    }
    // Only a running export is stopped. In another non-idle state the click has no further effect.
    if (FWorkState == wsRun) FExport->Stop();
}

void TfrmExport::btHelpClick() {
    const std::string helpFile = S(QCoreApplication::applicationDirPath()) + "/TbExportDlg.hlp";
    std::error_code error;
    // The error_code overload cannot throw: a missing help file, or one that cannot be checked,
    // simply opens nothing.
    if (std::filesystem::is_regular_file(helpFile, error)) Shell().ShellExecute("open", helpFile);
}

// ---- Export events -------------------------------------------------------------

void TfrmExport::ExpBeginExport(TObject* Sender) {
    // Runs when an exporter starts. It first calls FOnBeginExport, then overwrites the exported
    // field list, formats, user formats, header and footer from the pages. Values that the
    // callback put into those lists are therefore replaced.
    auto* Export = dynamic_cast<TTbExport*>(Sender);
    if (!Export) return;
    if (FOnBeginExport) FOnBeginExport(Export);
    Export->ExportedFields()->Clear();
    for (int i = 0; i < C->DstList->count(); ++i)
        Export->ExportedFields()->Add(FieldOf(C->DstList->item(i))->FieldName());
    // The SQL exporter keeps its own formats and user formats; only its fields and header/footer
    // come from the pages.
    if (Export != FSQLExp) {
        TTbFormats* f = Export->Formats();
        f->SetIntegerFormat(S(C->eIntFormat->text()));
        f->SetFloatFormat(S(C->eFloatFormat->text()));
        f->SetDateFormat(S(C->eDateFormat->text()));
        f->SetTimeFormat(S(C->eTimeFormat->text()));
        f->SetDateTimeFormat(S(C->eDateTimeFormat->text()));
        f->SetCurrencyFormat(S(C->eCurFormat->text()));
        Export->UserFormats()->Clear();
        for (int i = 0; i < C->lbUserFormats->count(); ++i)
            Export->UserFormats()->Add(S(C->lbUserFormats->item(i)->text()));
    }
    SetLines(Export->Header(), C->mmHeader);
    SetLines(Export->Footer(), C->mmFooter);
}

void TfrmExport::ExpRecordExported(TObject* Sender, int RecNo) {
    if (auto* Export = dynamic_cast<TTbExport*>(Sender); Export && FOnRecordExported) FOnRecordExported(Export, RecNo);
    // The stored count always tracks the latest record, even when the label is not updated, so the
    // final SetRecordsExported in btStartExportClick shows the exact total.
    FRecordsExported = RecNo;
    // Input is served every 10 ms and the count shown ten times a second:
    // setting a label's text and repainting it costs more than writing many
    // records, and nobody reads a count that changes faster.
    using Clock = std::chrono::steady_clock;
    const std::int64_t now = Clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    // Example: with the last poll at 0 and the count last shown at 0, a record at 12 ms polls
    // without showing the count. The first poll at or after 100 ms also updates the label.
    if (now - FLastEventsPoll >= 10) {
        FLastEventsPoll = now;
        if (now - FLastCountShown >= 100) {
            FLastCountShown = now;
            SetRecordsExported(RecNo);
        }
        QCoreApplication::processEvents();
    }
}

// ---- Fields page -------------------------------------------------------------------

void TfrmExport::InitFieldsNames() {
    // The blocker keeps the rebuild from calling cbxFieldNamesChange for each change, so the
    // suggestions are refreshed only when a caller runs it.
    const QSignalBlocker block(C->cbxFieldNames);
    C->cbxFieldNames->clear();
    C->SrcList->clear();
    C->DstList->clear();
    // A null data set leaves all three lists empty.
    for (int i = 0; FDataSet && i < FDataSet->FieldCount(); ++i) {
        TField* field = FDataSet->Fields(i);
        if (!IsVisibleField(field)) continue;
        C->SrcList->addItem(FieldItem(field));
        // Only numeric, currency, date and time fields can take a user format, so only they are
        // offered in the field combo.
        switch (field->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftFloat:
            case ftCurrency:
            case ftDate:
            case ftTime:
            case ftDateTime:
            case ftAutoInc: C->cbxFieldNames->addItem(Q(field->FieldName())); break;
            default: break;
        }
    }
    if (C->cbxFieldNames->count() > 0) C->cbxFieldNames->setCurrentIndex(0);
    // With no field that can take a format, the whole user-format box is disabled.
    C->gbUser->setEnabled(C->cbxFieldNames->count() > 0);
    SetButtons();
}

// Rebuilds the caption grid with one row per visible field. Column 0 shows the display label
// read-only. Column 1 starts with the same label and can be edited; btStartExportClick reads both
// columns.
void TfrmExport::InitCaptions() {
    C->sgCaptions->setRowCount(0);
    for (int i = 0; FDataSet && i < FDataSet->FieldCount(); ++i) {
        TField* field = FDataSet->Fields(i);
        if (!IsVisibleField(field)) continue;
        const int row = C->sgCaptions->rowCount();
        C->sgCaptions->insertRow(row);
        auto* label = new QTableWidgetItem(Q(field->DisplayLabel()));
        // Enabled only: the label cell can be neither selected nor edited.
        label->setFlags(Qt::ItemIsEnabled);
        C->sgCaptions->setItem(row, 0, label);
        C->sgCaptions->setItem(row, 1, new QTableWidgetItem(Q(field->DisplayLabel())));
    }
}

void TfrmExport::SetButtons() {
    C->btInclude->setEnabled(C->SrcList->count() > 0);
    C->btIncludeAll->setEnabled(C->SrcList->count() > 0);
    C->btExclude->setEnabled(C->DstList->count() > 0);
    C->btExcludeAll->setEnabled(C->DstList->count() > 0);
}

namespace {
// Returns the index of the first selected item, or -1 when nothing is selected.
int GetFirstSelection(const QListWidget* List) {
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected()) return i;
    return -1;
}
}  // namespace

// Walks backwards so that takeItem never shifts an index not yet visited. The moved items
// therefore reach Target in reverse order: selecting B and D appends D, then B.
void TfrmExport::MoveSelected(QListWidget* List, QListWidget* Target) {
    for (int i = List->count() - 1; i >= 0; --i) {
        if (!List->item(i)->isSelected()) continue;
        QListWidgetItem* item = List->takeItem(i);
        item->setSelected(false);
        Target->addItem(item);
    }
}

// Clamps Index to the list: a list of 2 turns 5 into 1, and -1 into 0. In an empty list the index
// ends at -1, so nothing is selected. Focus moves to the list, and the move buttons are refreshed.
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
    const int index = GetFirstSelection(C->SrcList);
    MoveSelected(C->SrcList, C->DstList);
    // The selection goes to the item that now sits where the first moved one was, so repeated
    // clicks walk down the list.
    SetItem(C->SrcList, index);
}

void TfrmExport::btExcludeClick() {
    const int index = GetFirstSelection(C->DstList);
    MoveSelected(C->DstList, C->SrcList);
    SetItem(C->DstList, index);
}

// Takes from the front, so the source order is kept at the end of the destination list.
void TfrmExport::btIncludeAllClick() {
    while (C->SrcList->count() > 0) {
        QListWidgetItem* item = C->SrcList->takeItem(0);
        item->setSelected(false);
        C->DstList->addItem(item);
    }
    SetItem(C->SrcList, 0);
}

void TfrmExport::btExcludeAllClick() {
    while (C->DstList->count() > 0) {
        QListWidgetItem* item = C->DstList->takeItem(0);
        item->setSelected(false);
        C->SrcList->addItem(item);
    }
    SetItem(C->DstList, 0);
}

// Only entering the fields page does anything. It then focuses the available list if that has
// items and no row past the first is current, or failing that the exported list.
void TfrmExport::PagesChange() {
    if (C->Pages->currentWidget() != C->tsFields) return;
    if (C->SrcList->count() > 0 && C->SrcList->currentRow() <= 0)
        SetItem(C->SrcList, 0);
    else if (C->DstList->count() > 0 && C->DstList->currentRow() <= 0)
        SetItem(C->DstList, 0);
}

// ---- Formats page -------------------------------------------------------------------

void TfrmExport::cbxFieldNamesChange() {
    // Refills the format suggestions for the chosen field from its type and the locale's
    // FormatSettings. Signals are blocked while the combo is rebuilt.
    const QSignalBlocker block(C->cbxUserFormats);
    C->cbxUserFormats->clear();
    TField* field = FDataSet && C->cbxFieldNames->currentIndex() >= 0
                        ? FDataSet->FindField(S(C->cbxFieldNames->currentText()))
                        : nullptr;
    // No data set, no chosen field, or a name the data set cannot find leaves the suggestions
    // empty.
    if (!field) return;
    const TFormatSettings& fs = FormatSettings();
    QStringList items;
    switch (field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            items << "#,###,##0"
                  << "0";
            break;
        case ftFloat:
            items << "#,###,##0.00"
                  << "#,###,##0.000"
                  << "#,###,##0.0000"
                  << "0.00";
            break;
        // Example: with a '.' decimal separator and a "$" currency string, the suggestion is
        // "00.00$".
        case ftCurrency: items << Q("00" + std::string(1, fs.DecimalSeparator) + "00" + fs.CurrencyString); break;
        case ftDate: items << Q(fs.ShortDateFormat) << Q(fs.LongDateFormat); break;
        case ftTime: items << Q(fs.ShortTimeFormat) << Q(fs.LongTimeFormat); break;
        case ftDateTime:
            // Date-time fields are offered date-only, date-and-time and time-only formats, each in
            // short and long form.
            items << Q(fs.ShortDateFormat) << Q(fs.LongDateFormat) << Q(fs.ShortDateFormat + " " + fs.ShortTimeFormat)
                  << Q(fs.ShortDateFormat + " " + fs.LongTimeFormat) << Q(fs.LongDateFormat + " " + fs.ShortTimeFormat)
                  << Q(fs.LongDateFormat + " " + fs.LongTimeFormat) << Q(fs.ShortTimeFormat) << Q(fs.LongTimeFormat);
            break;
        default: break;
    }
    C->cbxUserFormats->addItems(items);
    if (!items.isEmpty()) C->cbxUserFormats->setCurrentIndex(0);
}

// Adds a "Field=Format" line such as "Price=#,###,##0.00". An empty format adds nothing, and no
// check is made for a line with the same field name.
void TfrmExport::btAddUserFormatClick() {
    if (!C->cbxUserFormats->currentText().isEmpty())
        C->lbUserFormats->addItem(C->cbxFieldNames->currentText() + "=" + C->cbxUserFormats->currentText());
    SetUserFormatsButtons();
}

void TfrmExport::btEditUserFormatClick() {
    QListWidgetItem* selected = C->lbUserFormats->currentItem();
    // The current item counts only while it is also selected, which is the same condition that
    // enables the Edit button.
    if (selected && selected->isSelected()) {
        TStringList lines;
        for (int i = 0; i < C->lbUserFormats->count(); ++i) lines.Add(S(C->lbUserFormats->item(i)->text()));
        const std::string text = S(selected->text());
        const std::size_t eq = text.find('=');
        // The name is the trimmed text before the first '='. Without an '=' the name is empty.
        const std::string name = eq == std::string::npos ? std::string() : TrimBlanks(text.substr(0, eq));
        const std::string old = lines.Values(name);
        QInputDialog input(this);
        input.setObjectName("InputBox");
        input.setWindowTitle(TrConst(SNewFormatValue));
        input.setLabelText(TrConst(SEnterValue));
        input.setTextValue(Q(old));
        // Cancelling, or confirming the old value unchanged, leaves the list as it was.
        if (input.exec() == QDialog::Accepted && S(input.textValue()) != old) {
            // The list is rebuilt from the string list after SetValues, so the new value lands on
            // the entry that Values and SetValues find for the name.
            lines.SetValues(name, S(input.textValue()));
            C->lbUserFormats->clear();
            for (const std::string& line : lines.Lines()) C->lbUserFormats->addItem(Q(line));
        }
    }
    SetUserFormatsButtons();
}

void TfrmExport::btDeleteUserFormatClick() {
    QListWidgetItem* selected = C->lbUserFormats->currentItem();
    // Deleting a QListWidgetItem also removes it from its list widget.
    if (selected && selected->isSelected()) delete selected;
    SetUserFormatsButtons();
}

void TfrmExport::btClearUserFormatsClick() {
    C->lbUserFormats->clear();
    SetUserFormatsButtons();
}

void TfrmExport::SetUserFormatsButtons() {
    // All three buttons depend on a selection existing; an empty list has none.
    const bool selected = C->lbUserFormats->count() > 0 && !C->lbUserFormats->selectedItems().isEmpty();
    C->btEditUserFormat->setEnabled(selected);
    C->btDeleteUserFormat->setEnabled(selected);
    C->btClearUserFormats->setEnabled(selected);
}

void TfrmExport::CheckText(QLineEdit* Edit) {
    int value = 0;
    // Only the integer parse is checked; the value itself is not range-checked here.
    if (ToInt(Edit->text(), value)) return;
    QMessageBox box(QMessageBox::Critical, windowTitle(),
                    Q(Format(S(TrConst(SInvalidValue)).c_str(), S(Edit->text()).c_str())), QMessageBox::Ok, this);
    box.setObjectName("ConvertErrorBox");
    box.exec();
}

// ---- Options file -----------------------------------------------------------------

void TfrmExport::SaveExportOptions(const std::string& FileName) {
    try {
        TIniFile ini(FileName);
        if (FSaveOptions.Contains(soExportType)) ini.WriteInteger("General", "ExportType", GetExportType());
        if (FSaveOptions.Contains(soFileName)) ini.WriteString("General", "FileName", S(C->edFileName->text()));
        if (FSaveOptions.Contains(soOpenAfterExport))
            ini.WriteBool("General", "OpenFileAfterExport", C->cbShowFile->isChecked());
        if (FSaveOptions.Contains(soFormats)) {
            ini.WriteString("Formats", "Integer", S(C->eIntFormat->text()));
            ini.WriteString("Formats", "Float", S(C->eFloatFormat->text()));
            ini.WriteString("Formats", "Date", S(C->eDateFormat->text()));
            ini.WriteString("Formats", "Time", S(C->eTimeFormat->text()));
            ini.WriteString("Formats", "DateTime", S(C->eDateTimeFormat->text()));
            ini.WriteString("Formats", "Currency", S(C->eCurFormat->text()));
        }
        if (FSaveOptions.Contains(soFields)) {
            // Writes one key per data set field, invisible ones included, set to true when a
            // destination item's text matches the field's display label, ignoring case.
            for (int i = 0; FDataSet && i < FDataSet->FieldCount(); ++i) {
                const std::string label = FDataSet->Fields(i)->DisplayLabel();
                bool exported = false;
                for (int j = 0; j < C->DstList->count() && !exported; ++j)
                    exported = SameText(S(C->DstList->item(j)->text()), label);
                ini.WriteBool("Fields", OptionsFileKey(label), exported);
            }
        }
        if (FSaveOptions.Contains(soFormatOptions)) SaveFormatOptions(ini);
    } catch (const Exception& e) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), Q(e.what()), QMessageBox::Ok, this);
        box.setObjectName("OptionsErrorBox");
        box.exec();
    }
}

namespace {
// An options file holds a few short lines per field; a larger file is none.
constexpr std::uintmax_t kMaxOptionsFileSize = 1024 * 1024;

// The options file FileName read as an ini file. Raises EFOpenError for a
// folder, a FIFO, a device or a file larger than an options file can be (none
// of them is opened for reading), EParserError for a file that is no text.
auto ReadOptionsFile(const std::string& FileName) -> std::unique_ptr<TIniFile> {
    // The size check applies only to regular files, and both error_code overloads report failure
    // without throwing. If file_size fails it returns the largest uintmax_t value, which counts as
    // too large.
    std::error_code error;
    if (std::filesystem::is_regular_file(FileName, error) &&
        std::filesystem::file_size(FileName, error) > kMaxOptionsFileSize)
        throw EFOpenError(S(TfrmExport::tr("Cannot read file \"%1\". It is larger than %2 bytes")
                                .arg(Q(FileName))
                                .arg(static_cast<qulonglong>(kMaxOptionsFileSize))));
    // Anything that passes the check is handed to TIniFile, which raises its own errors for what
    // it cannot read.
    return std::make_unique<TIniFile>(FileName);
}
}  // namespace

void TfrmExport::LoadExportOptions(const std::string& FileName) {
    std::unique_ptr<TIniFile> ini;
    try {
        ini = ReadOptionsFile(FileName);
    } catch (const Exception&) {
        // What cannot be read yields the defaults, as a missing file does.
        ini = std::make_unique<TIniFile>(std::string());
    }
    // ApplyExportOptions always runs, so every section turned on in FSaveOptions is reset to its
    // defaults when the file yields no values.
    ApplyExportOptions(*ini);
}

// Applies each section whose flag is in FSaveOptions from the ini file to the controls, then runs
// rgExpTypeClick once so that the exporter, pages and file name match the result.
void TfrmExport::ApplyExportOptions(const TIniFile& Ini) {
    if (FSaveOptions.Contains(soExportType)) {
        // A missing key gives 0. If no allowed type has the stored value, the checked type stays
        // as it was.
        const std::int64_t type = Ini.ReadInteger("General", "ExportType", 0);
        // Builds the buttons if needed, so options can be applied before the window is first
        // shown.
        if (!C->ExpTypesBuilt) RebuildExportTypes();
        for (std::size_t i = 0; i < C->ExpTypeItems.size(); ++i)
            if (C->ExpTypeItems[i]->property("ExportType").toInt() == type) {
                // Blocks only this button's signals, so checking it does not run rgExpTypeClick.
                // The previous button's toggled(false) still arrives but is ignored by its
                // handler.
                const QSignalBlocker block(C->ExpTypeItems[i]);
                C->ExpTypeItems[i]->setChecked(true);
                C->ExpTypeIndex = static_cast<int>(i);
            }
    }
    if (FSaveOptions.Contains(soFileName))
        C->edFileName->setText(Q(Ini.ReadString("General", "FileName", S(C->edFileName->text()))));
    if (FSaveOptions.Contains(soOpenAfterExport))
        C->cbShowFile->setChecked(Ini.ReadBool("General", "OpenFileAfterExport", false));
    if (FSaveOptions.Contains(soFormats)) {
        const auto read = [&](QLineEdit* Edit, const char* Key, const std::string& Default) {
            const std::string value = Ini.ReadString("Formats", Key, Default);
            // A missing or empty value falls back to the default format from FFormats, never to
            // the text in the edit.
            Edit->setText(Q(value.empty() ? Default : value));
        };
        read(C->eIntFormat, "Integer", FFormats->IntegerFormat());
        read(C->eFloatFormat, "Float", FFormats->FloatFormat());
        read(C->eDateFormat, "Date", FFormats->DateFormat());
        read(C->eTimeFormat, "Time", FFormats->TimeFormat());
        read(C->eDateTimeFormat, "DateTime", FFormats->DateTimeFormat());
        read(C->eCurFormat, "Currency", FFormats->CurrencyFormat());
    }
    if (FSaveOptions.Contains(soFields)) {
        // Both lists are rebuilt from the data set's visible fields. A field whose key is missing
        // or false goes to the available list.
        C->SrcList->clear();
        C->DstList->clear();
        for (int i = 0; FDataSet && i < FDataSet->FieldCount(); ++i) {
            TField* field = FDataSet->Fields(i);
            if (!IsVisibleField(field)) continue;
            // Keys are built from the display label, matching what SaveExportOptions wrote for
            // each field.
            const bool exported = Ini.ReadBool("Fields", OptionsFileKey(field->DisplayLabel()), false);
            (exported ? C->DstList : C->SrcList)->addItem(FieldItem(field));
        }
        SetButtons();
    }
    if (FSaveOptions.Contains(soFormatOptions)) LoadFormatOptions(Ini);
    rgExpTypeClick();
}

void TfrmExport::btSaveOptionsClick() {
    const std::string name =
        ChooseFile(this, "sdOptions", QFileDialog::AcceptSave, QString(), OptionsFilter(), "cfg", Q(FSaveFileName));
    if (!name.empty()) SaveExportOptions(name);
}

void TfrmExport::btLoadOptionsClick() {
    const std::string name =
        ChooseFile(this, "odOptions", QFileDialog::AcceptOpen, QString(), OptionsFilter(), "cfg", Q(FSaveFileName));
    // A cancelled dialog returns an empty name and leaves the controls unchanged.
    if (name.empty()) return;
    std::unique_ptr<TIniFile> ini;
    try {
        ini = ReadOptionsFile(name);
    } catch (const Exception& e) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), Q(e.what()), QMessageBox::Ok, this);
        box.setObjectName("OptionsErrorBox");
        box.exec();
        return;
    }
    ApplyExportOptions(*ini);
}

}  // namespace tabulon
