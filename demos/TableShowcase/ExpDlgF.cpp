/*
 * A window that lists the tables of an SQLite database in a combo box, shows the chosen one in a
 * grid through a dataset model, and runs a TTbExportDialog on it. The constructor builds the
 * widgets and configures the dialog's captions, default formats, saved options and cell-drawing
 * callbacks, then FormCreate fills the table list. Each table choice reopens the shared dataset
 * FTable1, and the export button names the output after the current table. Database errors are
 * turned into deferred message boxes rather than stopping the window.
 */
#include "demos/TableShowcase/ExpDlgF.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/TbExpConsts.h"
#include "dialog/DataSetTableModel.h"
#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"
#include "dialog/TbTranslations.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::ExpDlgF {

namespace {

// The Area column is drawn in red in HTML, RTF and Word exports.
void PaintAreaRed(TField* Field, TFont* AFont) {
    // Only the font colour changes; the alignment and background the callers pass are left
    // untouched, so every other column keeps the export's defaults.
    if (Field->FieldName() == "Area") AFont->SetColor(clRed);
}

}  // namespace

// FTable1 and the dialog are owned through unique_ptr, while the widgets placed in the layouts are
// owned by Qt through this window.
TfmExpDlg::TfmExpDlg(const std::string& DatabaseName, QWidget* Parent)
    : QWidget(Parent),
      FDatabaseName(DatabaseName),
      FTable1(std::make_unique<TSQLiteDataset>()),
      FTbExportDialog1(std::make_unique<TTbExportDialog>()) {
    setObjectName("fmExpDlg");
    setWindowTitle(tr("Tabulon -- TTbExportDialog Demo"));
    resize(552, 354);

    auto* panel = new QFrame;
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* top = new QHBoxLayout(panel);
    btExport = new QPushButton(tr("Export data..."));
    btExport->setObjectName("btExport");
    lbSelectTable = new QLabel(tr("Select a table:"));
    cbTables = new QComboBox;
    cbTables->setObjectName("cbTables");
    cbTables->setMinimumContentsLength(20);
    top->addWidget(btExport);
    top->addSpacing(12);
    top->addWidget(lbSelectTable);
    top->addWidget(cbTables);
    top->addStretch();

    DataSource1 = new TDataSetTableModel(this);
    DataSource1->setObjectName("DataSource1");
    DBGrid = new QTableView;
    DBGrid->setObjectName("DBGrid");
    DBGrid->setModel(DataSource1);
    // Row height follows the font: line height plus 6 pixels, so a 16-pixel line gives 22-pixel
    // rows.
    DBGrid->verticalHeader()->setDefaultSectionSize(DBGrid->fontMetrics().height() + 6);
    // The last column takes the width the others leave.
    DBGrid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(DBGrid, 1);

    // "country" is only a starting value; cbTablesChange replaces it whenever a table is selected
    // in cbTables.
    FTable1->SetName("Table1");
    FTable1->SetDatabaseName(FDatabaseName);
    FTable1->SetTableName("country");

    TTbExportDialog* d = FTbExportDialog1.get();
    d->SetName("TbExportDialog1");
    // The dialog exports from FTable1, so it always sees whichever table cbTables last opened.
    d->SetDataset(FTable1.get());
    // The suite's own captions, in the language of the program.
    // The defaults, which the window shows in the user's language.
    d->SetTitle(SDefCaption);
    d->SetExportTitle(SDefExportCaption);
    d->SetStartExportCaption(SStartExportCaption);
    d->SetCloseCaption(SCloseCaption);
    d->SetCancelCaption(SCancelCaption);
    d->SetFileName("Result");
    TTbFormats* f = d->DefaultFormats();
    f->SetDateTimeFormat("dd.MM.yyyy");
    f->SetIntegerFormat("#,###,##0");
    // The Russian rouble as the original code page wrote it: "р." after the number.
    f->SetCurrencyFormat("00,00\xD1\x80.");
    f->SetFloatFormat("#,###,##0.000");
    f->SetDateFormat("dd.MM.yyyy");
    f->SetTimeFormat("h:mm");
    f->SetBooleanTrue("True");
    f->SetBooleanFalse("False");
    d->SetAutoSaveOptions(true);
    d->SetSaveFileName("TbExport.cfg");
    d->SetSaveOptions({soExportType, soFileName, soOpenAfterExport, soFormats, soFields});
    d->SetOnlyVisibleFields(true);
    // The callbacks ignore the exporter, alignment and colour arguments and pass only the field
    // and font on to PaintAreaRed.
    d->OnGetHTMLCellParams = [](TTbHTMLExport*, TField* Field, THTMLAlign&, TFont* AFont, TColor&) {
        PaintAreaRed(Field, AFont);
    };
    d->OnGetRTFCellParams = [](TTbRTFExport*, TField* Field, TRTFAlign&, TFont* AFont, TColor&) {
        PaintAreaRed(Field, AFont);
    };

    // activated fires only on a user choice, not on setCurrentIndex, so programmatic selections
    // must call cbTablesChange themselves.
    connect(cbTables, qOverload<int>(&QComboBox::activated), this, [this] { cbTablesChange(); });
    connect(btExport, &QPushButton::clicked, this, [this] { btExportClick(); });
    FormCreate();
}

TfmExpDlg::~TfmExpDlg() {
    // The dialog, which uses FTable1, goes first; the model is then detached before the dataset
    // closes, so nothing still refers to the table while it shuts.
    FTbExportDialog1.reset();
    DataSource1->SetDataSet(nullptr);
    if (FTable1->Active()) FTable1->Close();
}

void TfmExpDlg::FormCreate() {
    try {
        // If the table list cannot be read, cbTables stays empty and the grid is attached to the
        // unopened dataset.
        for (const std::string& name : SQLiteTableNames(FDatabaseName)) cbTables->addItem(QString::fromStdString(name));
    } catch (const std::exception& e) {
        ShowError(e.what());
        DataSource1->SetDataSet(FTable1.get());
        return;
    }
    // Selecting index 0 emits no activated signal, hence the explicit call. With no tables,
    // currentIndex stays -1 and the default "country" is tried.
    if (cbTables->count() > 0) cbTables->setCurrentIndex(0);
    cbTablesChange();
}

void TfmExpDlg::cbTablesChange() {
    // With no selection the previous table name is kept and Open is retried on it.
    if (cbTables->currentIndex() >= 0) {
        FTable1->Close();
        // An SQLite table name has no file extension to strip.
        FTable1->SetTableName(cbTables->currentText().toStdString());
    }
    try {
        FTable1->Open();
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
    // The model is attached even after a failed Open, so the grid always follows FTable1.
    DataSource1->SetDataSet(FTable1.get());
}

void TfmExpDlg::btExportClick() {
    // The export file takes the table's name, e.g. table "cities" gives "cities"; with nothing
    // selected it falls back to "ExportResult", replacing the constructor's "Result".
    FTbExportDialog1->SetFileName(cbTables->currentIndex() >= 0 ? cbTables->currentText().toStdString()
                                                                : std::string("ExportResult"));
    FTbExportDialog1->Execute();
}

void TfmExpDlg::ShowError(const std::string& Message) {
    // Shown once the window is up, so that the window is never left unpainted
    // behind the message.
    QTimer::singleShot(0, this, [this, Message] {
        QMessageBox box(QMessageBox::Critical, windowTitle(), QString::fromStdString(Message), QMessageBox::Ok, this);
        box.setObjectName("DatabaseErrorBox");
        box.exec();
    });
}

}  // namespace tabulon::ExpDlgF
