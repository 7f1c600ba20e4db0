/*
 * Shows a window that exports the "country" table of an SQLite database through the exporter the
 * user picks. The constructor opens nothing itself: it creates the dataset and every exporter,
 * builds the tab pages from their options, then runs FormCreate, ResizeToFitEveryPage and FormShow
 * in that order. rgExpTypeClick maps the checked radio button to FExport and shows only the option
 * pages that fit it. btStartClick copies the page values into FExport and runs it; the exporter
 * then calls back ExpBeginExport for the field list and formats, and ExpRecordExported for
 * progress. FWorkState is shared by Start, Cancel and closing, and keeps a second run from
 * starting while one is under way.
 */
#include "demos/FormatShowcase/ExportF.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/TbExpConsts.h"
#include "dialog/HTMLPreviewPage.h"
#include "dialog/TbTranslations.h"
#include "dialog/Widgets.h"
#include "exporters/documents/TbDBFExport.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbClipboardExport.h"
#include "exporters/text/TbJSONExport.h"
#include "exporters/text/TbLaTeXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"
#include "platform/StringUtils.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::ExportF {

using namespace tabulon::qt;

namespace {

// Marked with QT_TRANSLATE_NOOP only so translation tools collect it; it is translated where used,
// through tr(kCaption).
constexpr const char* kCaption = QT_TRANSLATE_NOOP("TfrmExport", "Tabulon Demo Application");
// Written into the exported files, so in no language but English.
constexpr const char* kGreeting = "Exported by FormatShowcase, the Tabulon demonstration program";

// The export types by item index: caption, file filter and extension (none
// for the clipboard, which keeps the file name as it is). A caption is the
// suite's own name of the type, or this program's (OwnCaption) where it
// spells the name its own way.
struct TTypeItem {
    // The suite's string constant, translated through TrConst; null when OwnCaption is set.
    const char* Caption;
    // This program's own caption, translated through tr; when set it wins over Caption.
    const char* OwnCaption;
    // The save dialog's filter, given to TrConst; null only for the clipboard.
    const char* Filter;
    // Replaces the file name's extension when this type is picked; null only for the clipboard,
    // which rgExpTypeClick never gives a name.
    const char* Extension;
};
// Row order must match the enum below, because both are indexed by the radio button's position; a
// new type goes in at the same place in both.
const TTypeItem kTypes[] = {
    {SMSExcel, nullptr, SMSExcelFilter, "xls"},
    {SMSWord, nullptr, SMSWordFilter, "doc"},
    {SRTF, nullptr, SRTFFilter, "rtf"},
    {SHTML, nullptr, SHTMLFilter, "html"},
    {nullptr, QT_TRANSLATE_NOOP("TfrmExport", "Text File"), STextFilter, "txt"},
    {nullptr, QT_TRANSLATE_NOOP("TfrmExport", "CSV File"), SCSVFilter, "csv"},
    {nullptr, QT_TRANSLATE_NOOP("TfrmExport", "DIF File"), SDIFFFilter, "dif"},
    {nullptr, QT_TRANSLATE_NOOP("TfrmExport", "SYLK File"), SSYLKFilter, "slk"},
    {SLaTeX, nullptr, SLaTeXFilter, "tex"},
    {SSQL, nullptr, SSQLFilter, "sql"},
    {SClipboard, nullptr, nullptr, nullptr},
    {SXML, nullptr, SXMLFilter, "xml"},
    {SDBF, nullptr, SDBFFilter, "dbf"},
    {SXLSX, nullptr, SXLSXFilter, "xlsx"},
    {SJSON, nullptr, SJSONFilter, "json"},
    {SJSONLines, nullptr, SJSONLinesFilter, "jsonl"},
};
// Each value is an index into kTypes and FExpTypeItems. For example, tiClipboard is 10 and
// tiJSONLines is 15.
enum {
    tiExcel,
    tiWord,
    tiRTF,
    tiHTML,
    tiText,
    tiCSV,
    tiDIF,
    tiSYLK,
    tiLaTeX,
    tiSQL,
    tiClipboard,
    tiXML,
    tiDBF,
    tiXLSX,
    tiJSON,
    tiJSONLines
};

// Joins the lines with '\n'. A list with no lines gives an empty text.
QString LinesText(const TStrings* Lines) {
    QStringList text;
    for (const std::string& line : Lines->Lines()) text << Q(line);
    return text.join('\n');
}

// The memo's empty check matters: splitting an empty text yields one empty string, which would
// otherwise add a single blank line.
void SetLines(TStrings* Lines, const QPlainTextEdit* Memo) {
    Lines->Clear();
    if (Memo->document()->isEmpty()) return;
    for (const QString& line : Memo->toPlainText().split('\n')) Lines->Add(S(line));
}

// The range is 0 to Max, so no spin edit here accepts a negative value.
QSpinBox* SpinEdit(const char* Name, int Max, int Step = 1) {
    auto* spin = Named<QSpinBox>(Name);
    spin->setRange(0, Max);
    spin->setSingleStep(Step);
    return spin;
}

// Tab moves focus to the next widget instead of typing a tab character into the memo.
QPlainTextEdit* Memo(const char* Name) {
    auto* memo = Named<QPlainTextEdit>(Name);
    memo->setTabChangesFocus(true);
    return memo;
}

// The grid of a worksheet's page: its first two rows the edits of the print
// header and footer.
QGridLayout* PageHeaderFooterRows(QWidget* Page, QLineEdit*& Header, const char* HeaderName, QLineEdit*& Footer,
                                  const char* FooterName) {
    // The caller adds its font rows from row 2 on; the edits span columns 1 and 2 so they line up
    // with sample and button below.
    auto* layout = new QGridLayout(Page);
    Header = Named<QLineEdit>(HeaderName);
    Footer = Named<QLineEdit>(FooterName);
    layout->addWidget(new QLabel(TfrmExport::tr("Page header")), 0, 0);
    layout->addWidget(Header, 0, 1, 1, 2);
    layout->addWidget(new QLabel(TfrmExport::tr("Page footer")), 1, 0);
    layout->addWidget(Footer, 1, 1, 1, 2);
    return layout;
}

// A font sample: "AaBbCc XxYyZz" in the font and its colour on white.
QWidget* FontSample(const char* Name, const TFont* Font) {
    // The paint routine keeps the font pointer, not a copy, so each repaint draws the font's
    // current state after SelectFont changes it.
    auto* box = new TPaintBox(Name, [Font](QWidget* Box, QPainter& Painter) {
        Painter.fillRect(Box->rect(), Qt::white);
        Painter.setPen(Qt::black);
        Painter.drawRect(Box->rect().adjusted(0, 0, -1, -1));
        Painter.setFont(ToQFont(*Font));
        Painter.setPen(ToQColor(Font->Color()));
        Painter.drawText(Box->rect(), Qt::AlignCenter, kSampleText);
    });
    // Only the height is fixed; the width follows the grid column.
    box->setFixedHeight(36);
    return box;
}

}  // namespace

// The window flags give it a fixed-size title bar with only a system menu and close button, as a
// dialog would have.
TfrmExport::TfrmExport(const std::string& DatabaseName, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FTable1(std::make_unique<TSQLiteDataset>()) {
    setObjectName("frmExport");
    setWindowTitle(tr(kCaption));
    FTable1->SetName("Table1");
    FTable1->SetDatabaseName(DatabaseName);
    FTable1->SetTableName("country");
    // The exporters must exist before the pages are built, because the HTML, Excel, RTF and XLSX
    // pages take pointers into their options.
    CreateExporters();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    Pages = Named<QTabWidget>("Pages");
    Pages->setUsesScrollButtons(true);
    // Records each page with its caption in FPageOrder in creation order; ShowPage uses that order
    // to put a hidden tab back in its place.
    const auto page = [&](QWidget*& Slot, const char* Name, const QString& Caption, QWidget* Content) {
        Slot = Content;
        Slot->setObjectName(Name);
        FPageOrder.emplace_back(Slot, Caption);
        Pages->addTab(Slot, Caption);
    };
    // Parented to the window and non-native; SelectFont reuses this one dialog for every font
    // button.
    FontDialog = Named<QFontDialog>("FontDialog", this);
    FontDialog->setOption(QFontDialog::DontUseNativeDialog);
    page(tsExportType, "tsExportType", tr("Export &Type"), BuildExportTypePage());
    page(tsFields, "tsFields", tr("F&ields"), BuildFieldsPage());
    page(tsFormats, "tsFormats", tr("&Formats"), BuildFormatsPage());
    page(tsHTMLOptions, "tsHTMLOptions", tr("&HTML Options"), BuildHTMLPage());
    page(tsExcelOptions, "tsExcelOptions", tr("&Excel Options"), BuildExcelPage());
    page(tsSQLOptions, "tsSQLOptions", tr("&SQL Options"), BuildSQLPage());
    page(tsRTFOptions, "tsRTFOptions", tr("Word/RTFOptions"), BuildRTFPage());
    page(tsXLSXOptions, "tsXLSXOptions", tr("XLS&X Options"), BuildXLSXPage());
    layout->addWidget(Pages, 1);
    // Called after the tab widget is in the layout, so the button band sits below it.
    BuildButtonBand();
    // Connected only once the pages exist, so adding the first tab does not run PagesChange during
    // construction.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { PagesChange(); });
    // FormCreate must run before the resize: it checks the Excel item, which sets FExport, and
    // every later step reads FExport.
    FormCreate();
    // Measures with every page shown, then hides those the current type does not use.
    ResizeToFitEveryPage();
    // Copies the exporters' settings into the edits last, after FormCreate has reset their
    // formats.
    FormShow();
}

TfrmExport::~TfrmExport() {
    // Closes the table only if FormCreate managed to open it.
    if (FTable1->Active()) FTable1->Close();
}

// All eleven exporters, in no particular order; FormCreate resets the formats of each one.
std::vector<TTbExport*> TfrmExport::Exporters() const {
    return {FDBFExp,  FXMLExp,   FClipboardExp, FSQLExp,  FASCIIExp, FRTFExp,
            FHTMLExp, FLaTeXExp, FExcelExp,     FXLSXExp, FJSONExp};
}

void TfrmExport::CreateExporters() {
    // The generic lambda returns the concrete pointer type, so each caller can use that exporter's
    // own setters right after.
    const auto named = [this](auto* Export, const char* Name) {
        Export->SetName(Name);
        // ExpBeginExport fills the field list and formats when a run starts; ExpRecordExported
        // shows progress for each record.
        Export->OnBeginExport = [this](TObject* Sender) { ExpBeginExport(Sender); };
        Export->OnRecordExported = [this](TObject*, int RecNo) { ExpRecordExported(RecNo); };
        // Header and footer are the program's own, not the exporter's defaults.
        Export->Header()->Clear();
        Export->Footer()->Clear();
        return Export;
    };
    FDBFExp = named(new TTbDBFExport(this), "DBFExp");
    FXMLExp = named(new TTbXMLExport(this), "XMLExp");
    FXMLExp->XMLOptions()->SetVersion("1.0");
    FClipboardExp = named(new TTbClipboardExport(this), "ClipboardExp");
    // The clipboard gets fixed-width text.
    FClipboardExp->SetExportType(etFixed);
    FClipboardExp->SetClipboardViewer("Clipbrd.exe");
    FClipboardExp->Header()->Add(kGreeting);
    FSQLExp = named(new TTbSQLExport(this), "SQLExp");
    FSQLExp->SetCommitStatement("COMMIT WORK;");
    FSQLExp->SetNullString("NULL");
    FSQLExp->Header()->Add(std::string("-- ") + kGreeting);
    FASCIIExp = named(new TTbASCIIExport(this), "ASCIIExp");
    // etTxt is only the starting value: the one ASCII exporter serves the Text, CSV, DIF and SYLK
    // items, and btStartClick sets the type on each run.
    FASCIIExp->SetExportType(etTxt);
    FASCIIExp->SetCSVQuoteStrings(false);
    FASCIIExp->Header()->Add(kGreeting);
    FRTFExp = named(new TTbRTFExport(this), "RTFExp");
    FRTFExp->Header()->Add(kGreeting);
    // Each width is given as a "field = width" string.
    for (const char* width : {"Name = 6", "Capital = 6", "Area = 5", "Population = 6"})
        FRTFExp->ColumnsWidth()->Add(width);
    FHTMLExp = named(new TTbHTMLExport(this), "HTMLExp");
    FHTMLExp->SetGenerateIndex(true);
    FHTMLExp->HTMLOptions()->SetDefaultOptions({doFontSize});
    FHTMLExp->HTMLOptions()->TextFont()->SetName("Arial");
    FHTMLExp->HTMLOptions()->TextFont()->SetSize(8);
    FHTMLExp->SetHTMLTemplate(htClassic);
    FHTMLExp->Header()->Add(std::string("<h3>") + kGreeting + "</h3><p>");
    FHTMLExp->Footer()->Add("<br>");
    FLaTeXExp = named(new TTbLaTeXExport(this), "LaTeXExp");
    FLaTeXExp->LaTeXOptions()->SetDocumentParams("a4paper");
    FLaTeXExp->LaTeXOptions()->SetCodePage(1251);
    FLaTeXExp->LaTeXOptions()->SetLanguages("english");
    FExcelExp = named(new TTbExcelExport(this), "ExcelExp");
    FExcelExp->ExcelOptions()->SetPageFooter("Page &P of &N");
    FExcelExp->ExcelOptions()->RowHeaderFont()->SetColor(clBlue);
    // Both the font colour and the exporter's own colour value are set to blue, so the two agree
    // before the user picks another font.
    FExcelExp->ExcelOptions()->SetRowHeaderFontColor(eclBlue);
    FExcelExp->ColumnsWidth()->Add("Population = 15");
    FExcelExp->Header()->Add(kGreeting);
    // The workbook as the worksheet, its header font in any colour.
    FXLSXExp = named(new TTbXLSXExport(this), "XLSXExp");
    FXLSXExp->ExcelOptions()->RowHeaderFont()->SetColor(clBlue);
    FXLSXExp->ColumnsWidth()->Add("Population = 15");
    FXLSXExp->Header()->Add(kGreeting);
    // Whether it writes JSON or JSON Lines is set by btStartClick on each run.
    FJSONExp = named(new TTbJSONExport(this), "JSONExp");

    // Custom cell drawing: large populations stand out.
    FRTFExp->OnGetRTFCellParams = [this](TObject*, TField* Field, TRTFAlign&, TFont* AFont, TColor&) {
        if (!cbUseCustomDrawing->isChecked() || Field->FieldName() != "Population") return;
        AFont->SetName("Tahoma");
        AFont->SetStyle({fsBold});
        AFont->SetColor(Field->AsInteger() > 10000000 ? clRed : clBlue);
    };
    // Only cells above 10,000,000 change (red background, bold yellow text). cbUseCustomDrawing is
    // created later, with the pages, but these hooks run only during an export, when it exists.
    FHTMLExp->OnGetHTMLCellParams = [this](TObject*, TField* Field, THTMLAlign&, TFont* AFont, TColor& Background) {
        if (!cbUseCustomDrawing->isChecked() || Field->FieldName() != "Population" || Field->AsInteger() <= 10000000)
            return;
        Background = clRed;
        AFont->SetStyle({fsBold});
        AFont->SetColor(clYellow);
    };
}

// ---- Pages ------------------------------------------------------------------

QWidget* TfrmExport::BuildExportTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(3);
    rgExpType = Named<QGroupBox>("rgExpType", tr(" Export to  "));
    auto* grid = new QGridLayout(rgExpType);
    grid->setVerticalSpacing(0);
    // Five items per column: item i goes to row i % 5, column i / 5. For example, the clipboard
    // (10) lands at row 0, column 2, and JSON Lines (15) at row 0, column 3.
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
        // OwnCaption wins when set; otherwise the suite's caption is used.
        auto* item = new QRadioButton(kTypes[i].OwnCaption ? tr(kTypes[i].OwnCaption) : TrConst(kTypes[i].Caption));
        grid->addWidget(item, i % 5, i / 5);
        FExpTypeItems.push_back(item);
        // toggled fires for the button being unchecked as well, so only the newly checked one runs
        // rgExpTypeClick.
        connect(item, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked) rgExpTypeClick();
        });
    }
    layout->addWidget(rgExpType);
    layout->addWidget(new QLabel(tr("Destination file")));
    auto* file = new QHBoxLayout;
    edFileName = Named<QLineEdit>("edFileName");
    btFile = Named<QPushButton>("btFile", tr("Select..."));
    btFile->setAutoDefault(false);
    file->addWidget(edFileName);
    file->addWidget(btFile);
    layout->addLayout(file);
    cbView = Named<QCheckBox>("cbView", tr("Open file after export"));
    cbPrint = Named<QCheckBox>("cbPrint", tr("Print file after export"));
    cbUseCustomDrawing = Named<QCheckBox>("cbUseCustomDrawing", tr("Use custom drawing"));
    // Custom drawing starts on; only the RTF and HTML cell hooks read it.
    cbUseCustomDrawing->setChecked(true);
    for (QCheckBox* box : {cbView, cbPrint, cbUseCustomDrawing}) layout->addWidget(box);
    layout->addStretch();
    // Each edit of the name re-checks whether Start and the view and print boxes may be used.
    connect(edFileName, &QLineEdit::textChanged, this, [this] { edFileNameChange(); });
    connect(btFile, &QPushButton::clicked, this, [this] { btFileClick(); });
    return page;
}

QWidget* TfrmExport::BuildFieldsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    SrcList = Named<QListWidget>("SrcList");
    // Only the source list sorts, so a field moved back returns to its alphabetical place. The
    // destination keeps insertion order, which is the order ExpBeginExport exports in.
    SrcList->setSortingEnabled(true);
    DstList = Named<QListWidget>("DstList");
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    const auto tool = [&](QToolButton*& Button, const char* Name, const char* Text) {
        Button = Named<QToolButton>(Name);
        Button->setText(Text);
        Button->setFixedWidth(40);
        moves->addWidget(Button);
    };
    tool(btInclude, "btInclude", ">");
    tool(btIncludeAll, "btIncludeAll", ">>");
    tool(btExclude, "btExclude", "<");
    tool(btExcludeAll, "btExcludeAll", "<<");
    moves->addStretch();
    // Extended selection lets ">" and "<" move several fields at once.
    for (QListWidget* list : {SrcList, DstList}) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(new QLabel(tr("Available fields:")), 0, 0);
    layout->addWidget(new QLabel(tr("Exported fields:")), 0, 2);
    layout->addWidget(SrcList, 1, 0);
    layout->addLayout(moves, 1, 1);
    layout->addWidget(DstList, 1, 2);
    connect(btInclude, &QToolButton::clicked, this, [this] { MoveItems(SrcList, DstList, false); });
    connect(btIncludeAll, &QToolButton::clicked, this, [this] { MoveItems(SrcList, DstList, true); });
    connect(btExclude, &QToolButton::clicked, this, [this] { MoveItems(DstList, SrcList, false); });
    connect(btExcludeAll, &QToolButton::clicked, this, [this] { MoveItems(DstList, SrcList, true); });
    // The double-click selects the item first, so MoveItems moves it with any other selected
    // items.
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { MoveItems(SrcList, DstList, false); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { MoveItems(DstList, SrcList, false); });
    return page;
}

QWidget* TfrmExport::BuildFormatsPage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* common = new QGroupBox(tr("Common"));
    auto* form = new QVBoxLayout(common);
    form->setSpacing(1);
    // Pairs each member pointer, by reference, with its object name; the loop assigns through the
    // reference. labels runs parallel by index.
    const std::pair<QLineEdit*&, const char*> edits[] = {
        {eIntFormat, "eIntFormat"},   {eFloatFormat, "eFloatFormat"},       {eDateFormat, "eDateFormat"},
        {eTimeFormat, "eTimeFormat"}, {eDateTimeFormat, "eDateTimeFormat"}, {eCurFormat, "eCurFormat"}};
    // Marked only for extraction; tr translates each label in the loop.
    const char* labels[] = {
        QT_TRANSLATE_NOOP("TfrmExport", "Integer Format"),  QT_TRANSLATE_NOOP("TfrmExport", "Float Format"),
        QT_TRANSLATE_NOOP("TfrmExport", "Date Format"),     QT_TRANSLATE_NOOP("TfrmExport", "Time Format"),
        QT_TRANSLATE_NOOP("TfrmExport", "DateTime Format"), QT_TRANSLATE_NOOP("TfrmExport", "Currency Format")};
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        edits[i].first = Named<QLineEdit>(edits[i].second);
        form->addWidget(new QLabel(tr(labels[i])));
        form->addWidget(edits[i].first);
    }
    form->addStretch();
    layout->addWidget(common, 4);

    auto* user = Named<QGroupBox>("gbUser", tr("User"));
    auto* grid = new QGridLayout(user);
    grid->setVerticalSpacing(3);
    cbxFieldNames = Named<QComboBox>("cbxFieldNames");
    cbxUserFormats = Named<QComboBox>("cbxUserFormats");
    // Editable with NoInsert: the user can type a format that is not offered, without adding it to
    // the list.
    cbxUserFormats->setEditable(true);
    cbxUserFormats->setInsertPolicy(QComboBox::NoInsert);
    auto* pick = new QHBoxLayout;
    pick->addWidget(cbxFieldNames, 1);
    pick->addWidget(new QLabel("="));
    pick->addWidget(cbxUserFormats, 1);
    grid->addLayout(pick, 0, 0, 1, 4);
    lbUserFormats = Named<QListWidget>("lbUserFormats");
    grid->addWidget(lbUserFormats, 1, 0, 1, 4);
    btAddUserFormat = Named<QPushButton>("btAddUserFormat", tr("&Add"));
    btEditUserFormat = Named<QPushButton>("btEditUserFormat", tr("&Edit"));
    btDeleteUserFormat = Named<QPushButton>("btDeleteUserFormat", tr("&Delete"));
    btClearUserFormats = Named<QPushButton>("btClearUserFormats", tr("C&lear"));
    int column = 0;
    for (QPushButton* button : {btAddUserFormat, btEditUserFormat, btDeleteUserFormat, btClearUserFormats}) {
        button->setAutoDefault(false);
        // As narrow as the text allows, not the style's wider habit, so that the
        // four fit the classic width in English.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) + 12);
        grid->addWidget(button, 2, column++);
    }
    layout->addWidget(user, 6);
    // Refills the suggested formats for the newly picked field.
    connect(cbxFieldNames, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cbxFieldNamesChange(); });
    connect(btAddUserFormat, &QPushButton::clicked, this, [this] {
        // Entries read "Field=format", for example "Population=#,###,##0". An empty format is not
        // added, but the field name may be empty when no numeric field exists.
        if (!cbxUserFormats->currentText().isEmpty())
            lbUserFormats->addItem(cbxFieldNames->currentText() + "=" + cbxUserFormats->currentText());
    });
    connect(btEditUserFormat, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = lbUserFormats->currentItem();
        if (!item) return;
        // The name is the text before the first '=', and the value is everything after it, so a
        // format that itself contains '=' is kept whole. For example, "Area=0.00" gives "Area" and
        // "0.00".
        const QString name = item->text().section('=', 0, 0);
        QInputDialog input(this);
        input.setObjectName("InputBox");
        input.setWindowTitle(TrConst(SNewFormatValue));
        input.setLabelText(TrConst(SEnterValue));
        input.setTextValue(item->text().section('=', 1));
        // Only the value is edited; the field name stays as it was.
        if (input.exec() == QDialog::Accepted) item->setText(name + "=" + input.textValue());
    });
    // Deleting the item removes it from the list; with no current item this deletes a null
    // pointer, which does nothing.
    connect(btDeleteUserFormat, &QPushButton::clicked, this, [this] { delete lbUserFormats->currentItem(); });
    connect(btClearUserFormats, &QPushButton::clicked, lbUserFormats, &QListWidget::clear);
    return page;
}

QWidget* TfrmExport::BuildHTMLPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* pcHTML = Named<QTabWidget>("pcHTML");
    layout->addWidget(pcHTML);

    // The preview works on FHTMLExp itself, so CreateExporters must have run before this page is
    // built.
    HTMLPreview = new THTMLPreviewPage(FHTMLExp);
    HTMLPreview->setObjectName("tsHTMLPreview");
    // After the preview refreshes, the title edit shows the exporter's title, which may have
    // changed.
    HTMLPreview->OnRefresh = [this] { edHTMLTitle->setText(Q(FHTMLExp->Title())); };
    pcHTML->addTab(HTMLPreview, tr("&Preview"));

    auto* basic = Named<QWidget>("tsHTMLBasic");
    auto* basicLayout = new QVBoxLayout(basic);
    basicLayout->setSpacing(2);
    edHTMLTitle = Named<QLineEdit>("edHTMLTitle");
    mmHTMLHeader = Memo("mmHTMLHeader");
    mmHTMLFooter = Memo("mmHTMLFooter");
    basicLayout->addWidget(new QLabel(tr("Title")));
    basicLayout->addWidget(edHTMLTitle);
    basicLayout->addWidget(new QLabel(tr("Header text")));
    basicLayout->addWidget(mmHTMLHeader);
    basicLayout->addWidget(new QLabel(tr("Footer text")));
    basicLayout->addWidget(mmHTMLFooter);
    pcHTML->addTab(basic, tr("&Basic"));

    auto* advanced = Named<QWidget>("tsHTMLAdvanced");
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->setSpacing(0);
    advancedLayout->setContentsMargins(4, 0, 4, 0);
    auto* css = Named<QGroupBox>("rgHTMLCSS", tr("Cascade Style Sheets using"));
    auto* cssRow = new QHBoxLayout(css);
    cssRow->setContentsMargins(6, 0, 6, 2);
    rbCSSInternal = new QRadioButton(tr("Internal"));
    rbCSSExternal = new QRadioButton(tr("External"));
    // Internal is the starting choice; the cssRules call below then disables the CSS file edit and
    // button to match.
    rbCSSInternal->setChecked(true);
    edHTMLCSS = Named<QLineEdit>("edHTMLCSS");
    btHTMLCSS = Named<QPushButton>("btHTMLCSS", "...");
    btHTMLCSS->setFixedWidth(30);
    for (QWidget* w : std::initializer_list<QWidget*>{rbCSSInternal, rbCSSExternal, edHTMLCSS, btHTMLCSS})
        cssRow->addWidget(w);
    advancedLayout->addWidget(css);
    auto* body = new QGroupBox(tr("Body options"));
    auto* bodyForm = new QFormLayout(body);
    bodyForm->setVerticalSpacing(1);
    bodyForm->setContentsMargins(6, 0, 6, 2);
    HTMLDefaultFont = Named<QComboBox>("HTMLDefaultFont");
    HTMLDefaultFont->setEditable(true);
    HTMLDefaultFont->setInsertPolicy(QComboBox::NoInsert);
    bodyForm->addRow(tr("Font name"), HTMLDefaultFont);
    auto* background = new QHBoxLayout;
    edHTMLBackGround = Named<QLineEdit>("edHTMLBackGround");
    btHTMLBackGround = Named<QPushButton>("btHTMLBackGround", "...");
    btHTMLBackGround->setFixedWidth(30);
    background->addWidget(edHTMLBackGround);
    background->addWidget(btHTMLBackGround);
    bodyForm->addRow(tr("Background"), background);
    edHTMLBodyAdvanced = Named<QLineEdit>("edHTMLBodyAdvanced");
    bodyForm->addRow(tr("Advanced attributes"), edHTMLBodyAdvanced);
    advancedLayout->addWidget(body);
    auto* table = new QGroupBox(tr("Table Options"));
    auto* tableGrid = new QGridLayout(table);
    tableGrid->setVerticalSpacing(1);
    tableGrid->setContentsMargins(6, 0, 6, 2);
    seHTMLTableCellPadding = SpinEdit("seHTMLTableCellPadding", 100);
    seHTMLTableCellSpacing = SpinEdit("seHTMLTableCellSpacing", 100);
    seHTMLTableBorder = SpinEdit("seHTMLTableBorder", 100);
    tableGrid->addWidget(new QLabel(tr("Cell padding")), 0, 0);
    tableGrid->addWidget(seHTMLTableCellPadding, 0, 1);
    tableGrid->addWidget(new QLabel(tr("Cell spacing")), 0, 2);
    tableGrid->addWidget(seHTMLTableCellSpacing, 0, 3);
    tableGrid->addWidget(new QLabel(tr("Border")), 0, 4);
    tableGrid->addWidget(seHTMLTableBorder, 0, 5);
    edHTMLTableAdvanced = Named<QLineEdit>("edHTMLTableAdvanced");
    tableGrid->addWidget(new QLabel(tr("Advanced attributes")), 1, 0, 1, 2);
    tableGrid->addWidget(edHTMLTableAdvanced, 1, 2, 1, 4);
    advancedLayout->addWidget(table);
    auto* multi = new QGroupBox(tr("Multi-file export"));
    auto* multiRow = new QHBoxLayout(multi);
    multiRow->setContentsMargins(6, 0, 6, 2);
    cbHTMLMaxRecords = Named<QCheckBox>("cbHTMLMaxRecords", tr("Use multi-file export"));
    seHTMLMaxRecords = SpinEdit("seHTMLMaxRecords", 1000);
    seHTMLMaxRecords->setEnabled(false);
    multiRow->addWidget(cbHTMLMaxRecords);
    multiRow->addWidget(new QLabel(tr("Maximum")));
    multiRow->addWidget(seHTMLMaxRecords);
    multiRow->addWidget(new QLabel(tr("record(s) in a file")));
    multiRow->addStretch();
    advancedLayout->addWidget(multi);
    pcHTML->addTab(advanced, tr("&Advanced"));

    const auto cssRules = [this] {
        edHTMLCSS->setEnabled(rbCSSExternal->isChecked());
        btHTMLCSS->setEnabled(rbCSSExternal->isChecked());
    };
    cssRules();
    // toggled fires on both check and uncheck, so this one connection also covers switching back
    // to Internal.
    connect(rbCSSExternal, &QRadioButton::toggled, this, cssRules);
    connect(btHTMLCSS, &QPushButton::clicked, this, [this] {
        const std::string name = ChooseFile(this, "odHTMLCSS", QFileDialog::AcceptOpen, QString(),
                                            tr("Style sheets files (*.css)|*.css|All files (*.*)|*.*"), nullptr);
        // A cancelled dialog returns an empty name and leaves the edit as it was.
        if (!name.empty()) edHTMLCSS->setText(Q(name));
    });
    connect(btHTMLBackGround, &QPushButton::clicked, this, [this] {
        const std::string name =
            ChooseFile(this, "opdHTMLBackground", QFileDialog::AcceptOpen, QString(),
                       tr("Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp"), nullptr);
        if (!name.empty()) edHTMLBackGround->setText(Q(name));
    });
    // The spin box follows the checkbox; it starts disabled to match the unchecked box.
    connect(cbHTMLMaxRecords, &QCheckBox::toggled, seHTMLMaxRecords, &QSpinBox::setEnabled);
    return page;
}

QWidget* TfrmExport::BuildExcelPage() {
    auto* page = new QWidget;
    QGridLayout* layout =
        PageHeaderFooterRows(page, edExcelPageHeader, "edExcelPageHeader", edExcelPageFooter, "edExcelPageFooter");
    // The font samples keep pointers into these options, which belong to FExcelExp.
    TExcelOptions* o = FExcelExp->ExcelOptions();
    pbxExcelDefaultFont =
        AddFontRow(layout, 2, tr("Default font"), "pbxExcelDefaultFont", "btExcelDFontSelect", o->DefaultFont());
    // The row header's colour is one of the few Excel 2.x has.
    pbxExcelHeaderFont =
        AddFontRow(layout, 3, tr("Row header font"), "pbxExcelHeaderFont", "btExcelHFontSelect", o->RowHeaderFont(),
                   [o] { o->SetRowHeaderFontColor(ColorToExcelColor(o->RowHeaderFont()->Color())); });
    // The stretch row pushes the header, footer and font rows to the top of the page.
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TfrmExport::BuildSQLPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setVerticalSpacing(2);
    edSQLNullStr = Named<QLineEdit>("edSQLNullStr");
    auto* nulls = new QHBoxLayout;
    nulls->addWidget(new QLabel(tr("Export null values as")));
    nulls->addWidget(edSQLNullStr);
    layout->addLayout(nulls, 0, 0, 1, 2);
    mmSQLHeader = Memo("mmSQLHeader");
    mmSQLFooter = Memo("mmSQLFooter");
    layout->addWidget(new QLabel(tr("Header lines")), 1, 0);
    layout->addWidget(new QLabel(tr("Footer lines")), 1, 1);
    layout->addWidget(mmSQLHeader, 2, 0);
    layout->addWidget(mmSQLFooter, 2, 1);
    auto* commit = new QGroupBox(tr("Commit options"));
    auto* commitGrid = new QGridLayout(commit);
    commitGrid->setVerticalSpacing(1);
    commitGrid->setContentsMargins(6, 0, 6, 2);
    cbSQLUseCommit = Named<QCheckBox>("cbSQLUseCommit", tr("Commit after"));
    // From 0 to 100,000, in steps of 20.
    seSQLCommitRecCount = SpinEdit("seSQLCommitRecCount", 100000, 20);
    cbSQLCommitAfter = Named<QCheckBox>("cbSQLCommitAfter", tr("Commit after script"));
    edSQLCommitStatement = Named<QLineEdit>("edSQLCommitStatement");
    commitGrid->addWidget(cbSQLUseCommit, 0, 0);
    commitGrid->addWidget(seSQLCommitRecCount, 0, 1);
    commitGrid->addWidget(new QLabel(tr("record(s)")), 0, 2);
    commitGrid->addWidget(cbSQLCommitAfter, 0, 3);
    commitGrid->addWidget(new QLabel(tr("Statement")), 1, 0);
    commitGrid->addWidget(edSQLCommitStatement, 1, 1, 1, 3);
    commitGrid->setColumnStretch(3, 1);
    layout->addWidget(commit, 3, 0, 1, 2);
    auto* create = new QGroupBox(tr("Create table"));
    auto* createRow = new QHBoxLayout(create);
    createRow->setContentsMargins(6, 0, 6, 2);
    cbSQLCreateTable = Named<QCheckBox>("cbSQLCreateTable", tr("Add \"CreateTable\" statement"));
    edSQLTableName = Named<QLineEdit>("edSQLTableName");
    createRow->addWidget(cbSQLCreateTable);
    createRow->addWidget(new QLabel(tr("Table name")));
    createRow->addWidget(edSQLTableName, 1);
    layout->addWidget(create, 4, 0, 1, 2);
    // The count is enabled only with "Commit after"; the statement is enabled when either kind of
    // commit is checked. FormShow disables both, to match the unchecked boxes.
    const auto commitRules = [this] {
        seSQLCommitRecCount->setEnabled(cbSQLUseCommit->isChecked());
        edSQLCommitStatement->setEnabled(cbSQLUseCommit->isChecked() || cbSQLCommitAfter->isChecked());
    };
    // clicked, unlike toggled, fires only for user clicks, so programmatic setChecked calls do not
    // apply these rules.
    connect(cbSQLUseCommit, &QCheckBox::clicked, this, commitRules);
    connect(cbSQLCommitAfter, &QCheckBox::clicked, this, commitRules);
    connect(cbSQLCreateTable, &QCheckBox::clicked, this, [this] { cbSQLCreateTableClick(); });
    return page;
}

QWidget* TfrmExport::BuildRTFPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    // The two samples keep pointers to the RTF exporter's own fonts.
    TRTFOptions* o = FRTFExp->RTFOptions();
    pbxRTFDefaultFont =
        AddFontRow(layout, 0, tr("Default font"), "pbxRTFDefaultFont", "btRTFDFontSelect", o->DefaultFont());
    pbxRTFHeaderFont =
        AddFontRow(layout, 1, tr("Row header font"), "pbxRTFHeaderFont", "btRTFHFontSelect", o->HeaderFont());
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TfrmExport::BuildXLSXPage() {
    auto* page = new QWidget;
    QGridLayout* layout =
        PageHeaderFooterRows(page, edXLSXPageHeader, "edXLSXPageHeader", edXLSXPageFooter, "edXLSXPageFooter");
    TExcelOptions* o = FXLSXExp->ExcelOptions();
    // The XLSX page's fonts change only through the dialog; unlike the Excel page, no colour value
    // is derived from them.
    pbxXLSXDefaultFont =
        AddFontRow(layout, 2, tr("Default font"), "pbxXLSXDefaultFont", "btXLSXDFontSelect", o->DefaultFont());
    pbxXLSXHeaderFont =
        AddFontRow(layout, 3, tr("Row header font"), "pbxXLSXHeaderFont", "btXLSXHFontSelect", o->RowHeaderFont());
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TfrmExport::AddFontRow(QGridLayout* Layout, int Row, const QString& Caption, const char* SampleName,
                                const char* ButtonName, TFont* Font, std::function<void()> Chosen) {
    QWidget* sample = FontSample(SampleName, Font);
    auto* select = Named<QPushButton>(ButtonName, tr("Select..."));
    Layout->addWidget(new QLabel(Caption), Row, 0);
    Layout->addWidget(sample, Row, 1);
    Layout->addWidget(select, Row, 2);
    // Chosen runs even when the dialog was cancelled; the font is then unchanged.
    connect(select, &QPushButton::clicked, this, [this, Font, sample, Chosen] {
        SelectFont(Font, sample);
        if (Chosen) Chosen();
    });
    // The sample is returned so the caller can keep it as a member.
    return sample;
}

void TfrmExport::BuildButtonBand() {
    auto* band = new QHBoxLayout;
    lbRecExpCaption = Named<QLabel>("lbRecExpCaption", tr("Records exported:"));
    // Both count labels stay hidden while idle; SetWorkState shows them during a run.
    lbRecExported = Named<QLabel>("lbRecExported", "0");
    btStart = Named<QPushButton>("btStart", TrConst(SStartExportCaption));
    btCancel = Named<QPushButton>("btCancel", TrConst(SCloseCaption));
    // As the default button, Start is pressed by Enter.
    btStart->setDefault(true);
    btCancel->setAutoDefault(false);
    band->addWidget(lbRecExpCaption);
    band->addWidget(lbRecExported);
    band->addStretch();
    band->addWidget(btStart);
    band->addWidget(btCancel);
    // layout() is the vertical layout from the constructor, which is why the cast holds.
    static_cast<QVBoxLayout*>(layout())->addLayout(band);
    connect(btStart, &QPushButton::clicked, this, [this] { btStartClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
    // Escape pressed while Cancel has focus clicks it and is consumed; any other key is passed on
    // by returning false.
    OnEvent(btCancel, QEvent::KeyPress, [this](QEvent* Event) {
        if (static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape) return false;
        btCancel->click();
        return true;
    });
}

// ---- Creation and showing --------------------------------------------------

void TfrmExport::FormCreate() {
    Pages->setCurrentWidget(tsExportType);
    try {
        // If opening throws, the table stays inactive. FillFields then lists no fields, and
        // cbxFieldNamesChange finds none.
        FTable1->Open();
    } catch (const std::exception& e) {
        // Told once the window is up, so that it is never left unpainted behind the message.
        QTimer::singleShot(0, this,
                           [this, Text = Q(e.what())] { Message(QMessageBox::Critical, Text, "DatabaseErrorBox"); });
    }
    HTMLDefaultFont->addItems(FontFamilies());
    // With no font chosen, the combo box's text is empty, and btStartClick keeps the exporter's
    // Arial.
    HTMLDefaultFont->setCurrentIndex(-1);
    // Checking this item fires toggled, which runs rgExpTypeClick; that sets FExport, which
    // InitFormats and the following steps need.
    FExpTypeItems[tiExcel]->setChecked(true);
    FillFields();
    // Resets every exporter's formats; FormShow's InitFormats then puts the reset values into the
    // edits.
    for (TTbExport* Export : Exporters()) Export->Formats()->ResetFormats();
}

void TfrmExport::FormShow() {
    // Sets the idle title, hides the count and works out whether Start may be used.
    SetWorkState(wsNone);
    HTMLPreview->ShowTemplate();
    // Shows the current exporter's formats after FormCreate's reset.
    InitFormats();
    const TTableOptions* t = FHTMLExp->TableOptions();
    seHTMLTableCellPadding->setValue(t->CellPadding());
    seHTMLTableCellSpacing->setValue(t->CellSpacing());
    seHTMLTableBorder->setValue(t->Border());
    seHTMLMaxRecords->setValue(FHTMLExp->MaxRecords());
    edHTMLTitle->setText(Q(FHTMLExp->Title()));
    edExcelPageHeader->setText(Q(FExcelExp->ExcelOptions()->PageHeader()));
    edExcelPageFooter->setText(Q(FExcelExp->ExcelOptions()->PageFooter()));
    edXLSXPageHeader->setText(Q(FXLSXExp->ExcelOptions()->PageHeader()));
    edXLSXPageFooter->setText(Q(FXLSXExp->ExcelOptions()->PageFooter()));
    mmHTMLHeader->setPlainText(LinesText(FHTMLExp->Header()));
    mmHTMLFooter->setPlainText(LinesText(FHTMLExp->Footer()));
    mmSQLHeader->setPlainText(LinesText(FSQLExp->Header()));
    mmSQLFooter->setPlainText(LinesText(FSQLExp->Footer()));
    edSQLNullStr->setText(Q(FSQLExp->NullString()));
    seSQLCommitRecCount->setValue(FSQLExp->CommitRecCount());
    edSQLCommitStatement->setText(Q(FSQLExp->CommitStatement()));
    // Disabled to match the unchecked commit and create-table boxes; their click handlers enable
    // them again.
    seSQLCommitRecCount->setEnabled(false);
    edSQLCommitStatement->setEnabled(false);
    edSQLTableName->setEnabled(false);
    edFileName->setFocus();
    // Centring: the screen's available centre minus the window's own centre gives the top-left
    // corner.
    move(screen()->availableGeometry().center() - rect().center());
}

void TfrmExport::FillFields() {
    SrcList->clear();
    DstList->clear();
    cbxFieldNames->clear();
    // Active is tested before each field, so an unopened table leaves every list empty.
    for (int i = 0; FTable1->Active() && i < FTable1->FieldCount(); ++i) {
        const TField* field = FTable1->Fields(i);
        SrcList->addItem(Q(field->FieldName()));
        // Only numeric and date/time fields can get user formats; string and other fields appear
        // only among the exported fields.
        switch (field->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftFloat:
            case ftCurrency:
            case ftDate:
            case ftTime:
            case ftDateTime:
            case ftAutoInc: cbxFieldNames->addItem(Q(field->FieldName())); break;
            default: break;
        }
    }
}

// ---- Export type and file name -----------------------------------------------

void TfrmExport::rgExpTypeClick() {
    int index = 0;
    while (index < static_cast<int>(FExpTypeItems.size()) && !FExpTypeItems[index]->isChecked()) ++index;
    switch (index) {
        case tiExcel: FExport = FExcelExp; break;
        // Several items share one exporter: Word and RTF use the RTF exporter, and the four text
        // items use the ASCII exporter.
        case tiWord:
        case tiRTF: FExport = FRTFExp; break;
        case tiHTML: FExport = FHTMLExp; break;
        case tiText:
        case tiCSV:
        case tiDIF:
        case tiSYLK: FExport = FASCIIExp; break;
        case tiLaTeX: FExport = FLaTeXExp; break;
        case tiSQL: FExport = FSQLExp; break;
        case tiClipboard: FExport = FClipboardExp; break;
        case tiXML: FExport = FXMLExp; break;
        case tiXLSX: FExport = FXLSXExp; break;
        case tiJSON:
        case tiJSONLines: FExport = FJSONExp; break;
        default: FExport = FDBFExp; break;
    }
    const bool clipboard = index == tiClipboard;
    // Remembers the last item that writes a file, so the save dialog never gets the clipboard's
    // null filter and extension.
    if (!clipboard) FFileTypeIndex = index;
    // Adding and removing tabs can move the current tab, so the page on show is restored if it is
    // still there.
    QWidget* current = Pages->currentWidget();
    // Every type except SQL and XML has the common formats page.
    ShowPage(tsFormats, index != tiSQL && index != tiXML);
    ShowPage(tsHTMLOptions, index == tiHTML);
    ShowPage(tsExcelOptions, index == tiExcel);
    ShowPage(tsRTFOptions, index == tiWord || index == tiRTF);
    ShowPage(tsSQLOptions, index == tiSQL);
    ShowPage(tsXLSXOptions, index == tiXLSX);
    if (Pages->indexOf(current) >= 0) Pages->setCurrentWidget(current);
    // tiWord to tiHTML (Word, RTF, HTML) are the only items whose exporters have cell hooks.
    cbUseCustomDrawing->setEnabled(index >= tiWord && index <= tiHTML);
    edFileName->setEnabled(!clipboard);
    btFile->setEnabled(!clipboard);
    const QString name = edFileName->text();
    if (!clipboard && !name.trimmed().isEmpty()) {
        // A dot counts as the extension only when it comes after the last '/'. For example,
        // picking CSV turns "/tmp/out.xls" into "/tmp/out.csv", but "/tmp/a.b/report" becomes
        // "/tmp/a.b/report.csv".
        const int slash = name.lastIndexOf('/');
        const int dot = name.lastIndexOf('.');
        edFileName->setText((dot > slash ? name.left(dot) : name) + "." + kTypes[index].Extension);
    }
    // Re-checks Start, because the clipboard needs no file name.
    edFileNameChange();
    // Shows the new exporter's formats, replacing whatever the edits held for the previous type.
    InitFormats();
}

// The window keeps its classic fixed size, grown only where the texts of the
// user's language need more room on some page.
void TfrmExport::ResizeToFitEveryPage() {
    // Every page is shown first, so minimumSizeHint covers the contents of each tab.
    for (const auto& [Page, Caption] : FPageOrder) ShowPage(Page, true);
    layout()->activate();
    // The classic 467 by 366 size is grown only in the directions the hint needs.
    const QSize fit = QSize(467, 366).expandedTo(minimumSizeHint());
    // Hides again the pages the current type does not use.
    rgExpTypeClick();
    // A fixed size keeps the window from resizing as tabs come and go.
    setFixedSize(fit);
}

void TfrmExport::ShowPage(QWidget* Page, bool Visible) {
    const int index = Pages->indexOf(Page);
    // The page is already in the wanted state, so nothing changes.
    if (Visible == (index >= 0)) return;
    if (!Visible) {
        Pages->removeTab(index);
        return;
    }
    // The insert position is the number of pages before this one in FPageOrder that are now shown.
    // For example, showing the SQL page with the type, fields and formats pages shown and the HTML
    // and Excel pages hidden gives position 3.
    int position = 0;
    for (const auto& [Other, Caption] : FPageOrder) {
        if (Other == Page) {
            Pages->insertTab(position, Page, Caption);
            return;
        }
        if (Pages->indexOf(Other) >= 0) ++position;
    }
}

void TfrmExport::edFileNameChange() {
    // Start needs a non-blank file name, or the clipboard, and an idle window; the view and print
    // boxes ignore the work state.
    const bool usable = !edFileName->text().trimmed().isEmpty() || FExport == FClipboardExp;
    btStart->setEnabled(usable && FWorkState == wsNone);
    cbView->setEnabled(usable);
    cbPrint->setEnabled(usable);
}

void TfrmExport::btFileClick() {
    // The save dialog offers the last file type chosen (the clipboard writes none).
    const std::string name = ChooseFile(this, "sdExportFile", QFileDialog::AcceptSave, QString(),
                                        TrConst(kTypes[FFileTypeIndex].Filter), kTypes[FFileTypeIndex].Extension);
    if (!name.empty()) edFileName->setText(Q(name));
}

void TfrmExport::InitFormats() {
    // Reads from FExport, so it must run only after rgExpTypeClick has set it.
    const TTbFormats* f = FExport->Formats();
    eIntFormat->setText(Q(f->IntegerFormat()));
    eFloatFormat->setText(Q(f->FloatFormat()));
    eDateFormat->setText(Q(f->DateFormat()));
    eTimeFormat->setText(Q(f->TimeFormat()));
    eDateTimeFormat->setText(Q(f->DateTimeFormat()));
    eCurFormat->setText(Q(f->CurrencyFormat()));
}

// ---- Fields and formats --------------------------------------------------------

void TfrmExport::MoveItems(QListWidget* From, QListWidget* To, bool All) {
    int first = -1;
    // Walks backwards so that takeItem does not shift rows still to visit; items are therefore
    // appended in reverse. For example, moving A, B, C gives C, B, A.
    for (int i = From->count() - 1; i >= 0; --i) {
        if (!All && !From->item(i)->isSelected()) continue;
        // Ends as the lowest index moved, or stays -1 when nothing was moved.
        first = i;
        To->addItem(From->takeItem(i)->text());
    }
    // The item now in the place of the first moved one becomes current. For example, moving rows 2
    // and 3 of five leaves row 2 current; with nothing moved, row 0 is current.
    if (From->count() > 0) From->setCurrentRow(std::min(std::max(first, 0), From->count() - 1));
}

void TfrmExport::PagesChange() {
    // Only arriving on the fields page selects a row.
    if (Pages->currentWidget() != tsFields) return;
    // Selects the first available field, or the first exported one when none is left, so ">" or
    // "<" work at once.
    QListWidget* list = SrcList->count() > 0 ? SrcList : DstList;
    if (list->count() > 0) list->setCurrentRow(0);
}

void TfrmExport::cbxFieldNamesChange() {
    cbxUserFormats->clear();
    // An inactive table or an unknown name leaves the suggestions empty.
    const TField* field = FTable1->Active() ? FTable1->FindField(S(cbxFieldNames->currentText())) : nullptr;
    if (!field) return;
    const TFormatSettings& fs = FormatSettings();
    switch (field->DataType()) {
        case ftFloat: cbxUserFormats->addItems({"#,###,##0.00", "#,###,##0.000", "#,###,##0.0000", "0.00"}); break;
        case ftCurrency:
            // Built from the locale's decimal separator and currency string. For example, '.' and
            // "$" give "00.00$".
            cbxUserFormats->addItem(Q("00" + std::string(1, fs.DecimalSeparator) + "00" + fs.CurrencyString));
            break;
        case ftDate: cbxUserFormats->addItems({Q(fs.ShortDateFormat), Q(fs.LongDateFormat)}); break;
        case ftTime: cbxUserFormats->addItems({Q(fs.ShortTimeFormat), Q(fs.LongTimeFormat)}); break;
        case ftDateTime:
            cbxUserFormats->addItems(
                {Q(fs.ShortDateFormat), Q(fs.LongDateFormat), Q(fs.ShortDateFormat + " " + fs.LongTimeFormat)});
            break;
        // The remaining listed types (smallint, integer, word, autoinc) get integer patterns.
        default: cbxUserFormats->addItems({"#,###,##0", "0"}); break;
    }
}

// ---- HTML, SQL and fonts --------------------------------------------------------

void TfrmExport::cbSQLCreateTableClick() {
    const bool create = cbSQLCreateTable->isChecked();
    edSQLTableName->setEnabled(create);
    // The table name is filled in only when ticking the box and the exporter's dataset is an
    // SQLite dataset with no SQL text; otherwise the edit keeps its text.
    if (auto* table = dynamic_cast<TSQLiteDataset*>(FSQLExp->Dataset()); create && table && table->SQL().empty())
        edSQLTableName->setText(Q(table->TableName()));
}

void TfrmExport::SelectFont(TFont* Font, QWidget* Sample) {
    FontDialog->setCurrentFont(ToQFont(*Font));
    // A cancelled dialog leaves the font as it was.
    if (FontDialog->exec() != QDialog::Accepted) return;
    AssignQFont(*Font, FontDialog->currentFont());
    // Repaints the sample, which reads the font through its pointer.
    Sample->update();
}

// ---- Export run ------------------------------------------------------------------

void TfrmExport::SetWorkState(TWorkState State) {
    FWorkState = State;
    const bool idle = State == wsNone;
    setWindowTitle(idle ? tr(kCaption) : tr("Exporting Data..."));
    btCancel->setText(TrConst(idle ? SCloseCaption : SCancelCaption));
    lbRecExpCaption->setVisible(!idle);
    lbRecExported->setVisible(!idle);
    // Disabling the pages keeps the settings from changing during a run.
    Pages->setEnabled(idle);
    // Start follows the work state, so it is disabled while running.
    edFileNameChange();
}

void TfrmExport::btStartClick() {
    // Events processed during a run can deliver another click; the work state keeps the export
    // from starting again inside itself.
    if (FWorkState != wsNone) return;
    FExport->SetShowFile(cbView->isChecked());
    FExport->SetPrintFile(cbPrint->isChecked());
    FRecordsExported = 0;
    lbRecExported->setText("0");
    // Set before anything else runs, so Close becomes Cancel and the pages lock for the whole run.
    SetWorkState(wsRun);
    int index = 0;
    while (!FExpTypeItems[index]->isChecked()) ++index;
    try {
        // Only the chosen type's page values are copied into its exporter.
        switch (index) {
            case tiExcel:
                FExcelExp->ExcelOptions()->SetPageHeader(S(edExcelPageHeader->text()));
                FExcelExp->ExcelOptions()->SetPageFooter(S(edExcelPageFooter->text()));
                break;
            case tiHTML: {
                FHTMLExp->SetTitle(S(edHTMLTitle->text()));
                FHTMLExp->SetUsingCSS(rbCSSExternal->isChecked() ? usExternal : usInternal);
                FHTMLExp->SetCSSFileName(S(edHTMLCSS->text()));
                // An empty font name keeps the exporter's current font.
                if (!HTMLDefaultFont->currentText().isEmpty())
                    FHTMLExp->HTMLOptions()->TextFont()->SetName(S(HTMLDefaultFont->currentText()));
                FHTMLExp->HTMLOptions()->SetBackgroundFileName(S(edHTMLBackGround->text()));
                FHTMLExp->HTMLOptions()->AdvancedAttributes()->Clear();
                FHTMLExp->HTMLOptions()->AdvancedAttributes()->Add(S(edHTMLBodyAdvanced->text()));
                TTableOptions* t = FHTMLExp->TableOptions();
                t->SetCellPadding(seHTMLTableCellPadding->value());
                t->SetCellSpacing(seHTMLTableCellSpacing->value());
                t->SetBorder(seHTMLTableBorder->value());
                t->AdvancedAttributes()->Clear();
                t->AdvancedAttributes()->Add(S(edHTMLTableAdvanced->text()));
                // 0 when multi-file export is off.
                FHTMLExp->SetMaxRecords(cbHTMLMaxRecords->isChecked() ? seHTMLMaxRecords->value() : 0);
                SetLines(FHTMLExp->Header(), mmHTMLHeader);
                SetLines(FHTMLExp->Footer(), mmHTMLFooter);
                break;
            }
            // The one ASCII exporter is set to the checked text type here.
            case tiText: FASCIIExp->SetExportType(etTxt); break;
            case tiCSV: FASCIIExp->SetExportType(etCSV); break;
            case tiDIF: FASCIIExp->SetExportType(etDIF); break;
            case tiSYLK: FASCIIExp->SetExportType(etSYLK); break;
            case tiXLSX:
                FXLSXExp->ExcelOptions()->SetPageHeader(S(edXLSXPageHeader->text()));
                FXLSXExp->ExcelOptions()->SetPageFooter(S(edXLSXPageFooter->text()));
                break;
            case tiJSON: FJSONExp->SetJSONLines(false); break;
            case tiJSONLines: FJSONExp->SetJSONLines(true); break;
            case tiSQL:
                SetLines(FSQLExp->Header(), mmSQLHeader);
                SetLines(FSQLExp->Footer(), mmSQLFooter);
                FSQLExp->SetCreateTableStatement(cbSQLCreateTable->isChecked());
                // INSERT statements need a table: the exported table's own name
                // when the page names none.
                FSQLExp->SetTableName(edSQLTableName->text().trimmed().isEmpty() ? FTable1->TableName()
                                                                                 : S(edSQLTableName->text()));
                // 0 when committing after a number of records is off.
                FSQLExp->SetCommitRecCount(cbSQLUseCommit->isChecked() ? seSQLCommitRecCount->value() : 0);
                FSQLExp->SetCommitAfterScript(cbSQLCommitAfter->isChecked());
                FSQLExp->SetCommitStatement(S(edSQLCommitStatement->text()));
                FSQLExp->SetNullString(S(edSQLNullStr->text()));
                break;
            default: break;
        }
        // The dataset is set on each run, because each exporter is used only here.
        FExport->SetDataset(FTable1.get());
        // The clipboard exporter is given no file name.
        if (FExport != FClipboardExp) FExport->SetFileName(S(edFileName->text()));
        // Runs to the end before returning. During it, the exporter calls ExpBeginExport and
        // ExpRecordExported, and Cancel can reach Stop through processed events.
        FExport->Execute();
        // The clipboard has no file to open: the count tells the user it is done.
        if (!FExport->ShowFile() || FExport == FClipboardExp)
            Message(QMessageBox::Information, tr("%1 records are exported!").arg(FRecordsExported),
                    "RecordsExportedBox");
    } catch (const std::exception& e) {
        Message(QMessageBox::Critical, Q(e.what()), "ExceptionBox");
    }
    // Reached both after success and after an error.
    SetWorkState(wsNone);
}

void TfrmExport::btCancelClick() {
    // While idle, the button acts as Close.
    if (FWorkState == wsNone) {
        close();
        return;
    }
    QMessageBox box(QMessageBox::Warning, windowTitle(), TrConst(SAbortExport), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setObjectName("AbortBox");
    // The box runs its own event loop, so the export may have ended while it was open; Stop is
    // called only if the run is still going.
    if (box.exec() == QMessageBox::Yes && FWorkState == wsRun) FExport->Stop();
}

void TfrmExport::closeEvent(QCloseEvent* Event) {
    // A running export is cancelled through the Cancel button first.
    if (FWorkState == wsRun) {
        // Ignoring the event keeps the window open while the user is asked about cancelling.
        Event->ignore();
        btCancelClick();
        return;
    }
    QWidget::closeEvent(Event);
}

void TfrmExport::ExpBeginExport(TObject* Sender) {
    // Any other sender is ignored.
    auto* Export = dynamic_cast<TTbExport*>(Sender);
    if (!Export) return;
    Export->ExportedFields()->Clear();
    // Exports the fields in the destination list's order.
    for (int i = 0; i < DstList->count(); ++i) Export->ExportedFields()->Add(S(DstList->item(i)->text()));
    // The SQL exporter gets only the field list, not the formats.
    if (Export == FSQLExp) return;
    TTbFormats* f = Export->Formats();
    f->SetIntegerFormat(S(eIntFormat->text()));
    f->SetFloatFormat(S(eFloatFormat->text()));
    f->SetDateFormat(S(eDateFormat->text()));
    f->SetTimeFormat(S(eTimeFormat->text()));
    f->SetDateTimeFormat(S(eDateTimeFormat->text()));
    f->SetCurrencyFormat(S(eCurFormat->text()));
    Export->UserFormats()->Clear();
    // Each entry keeps its "Field=format" text.
    for (int i = 0; i < lbUserFormats->count(); ++i) Export->UserFormats()->Add(S(lbUserFormats->item(i)->text()));
}

void TfrmExport::ExpRecordExported(int RecNo) {
    // The last record number is kept for the message btStartClick shows afterwards.
    FRecordsExported = RecNo;
    lbRecExported->setText(QString::number(RecNo));
    // Input and repaints every 10 ms keep the window responsive and let
    // Cancel reach the exporter.
    const auto now = std::chrono::steady_clock::now();
    // Events are processed at most once in each 10 ms, not for every record, so processing them
    // does not slow the export much.
    if (now - FLastEventsPoll >= std::chrono::milliseconds(10)) {
        FLastEventsPoll = now;
        QCoreApplication::processEvents();
    }
}

void TfrmExport::Message(int Icon, const QString& Text, const char* Name) {
    // The window-modal box takes the current title, which reads "Exporting Data..." during a run.
    QMessageBox box(static_cast<QMessageBox::Icon>(Icon), windowTitle(), Text, QMessageBox::Ok, this);
    // The object name tells the boxes apart.
    box.setObjectName(Name);
    box.exec();
}

}  // namespace tabulon::ExportF
