#pragma once
// FormatShowcase's window: every exporter of the suite driven from one
// options window on the sample table "country", with custom cell drawing in
// HTML and RTF and the HTML and SQL headers and footers editable.
#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Graphics.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QFontDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace tabulon {
class TSQLiteDataset;
class TTbASCIIExport;
class TTbClipboardExport;
class TTbDBFExport;
class TTbExcelExport;
class TTbHTMLExport;
class TTbJSONExport;
class TTbLaTeXExport;
class TTbRTFExport;
class TTbSQLExport;
class TTbXLSXExport;
class TTbXMLExport;
namespace qt {
class THTMLPreviewPage;
}
}  // namespace tabulon

// Named after the program's unit: this TfrmExport is not the export dialog's
// form (tabulon::TfrmExport in TbRuntime), and the two never clash.
namespace tabulon::ExportF {

enum TWorkState { wsNone, wsRun };

class TfrmExport : public QWidget, public TComponent {
    Q_DECLARE_TR_FUNCTIONS(TfrmExport)

public:
    // DatabaseName: the SQLite database holding the table "country". One that
    // cannot be read is reported in a message box; exports then fail with a
    // message.
    explicit TfrmExport(const std::string& DatabaseName, QWidget* Parent = nullptr);
    ~TfrmExport() override;
    std::string ClassName() const override { return "TfrmExport"; }

    TSQLiteDataset* Table1() const { return FTable1.get(); }
    TTbExport* CurrentExport() const { return FExport; }
    TWorkState WorkState() const { return FWorkState; }
    std::vector<TTbExport*> Exporters() const;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateExporters();
    QWidget* BuildExportTypePage();
    QWidget* BuildFieldsPage();
    QWidget* BuildFormatsPage();
    QWidget* BuildHTMLPage();
    QWidget* BuildExcelPage();
    QWidget* BuildSQLPage();
    QWidget* BuildRTFPage();
    QWidget* BuildXLSXPage();
    void BuildButtonBand();
    // A caption, a font sample and its "Select..." button in one row; Chosen
    // runs after a font was chosen.
    QWidget* AddFontRow(QGridLayout* Layout, int Row, const QString& Caption, const char* SampleName,
                        const char* ButtonName, TFont* Font, std::function<void()> Chosen = nullptr);

    void FormCreate();
    void ResizeToFitEveryPage();
    void FormShow();
    void rgExpTypeClick();
    void ShowPage(QWidget* Page, bool Visible);
    void edFileNameChange();
    void btFileClick();
    void btStartClick();
    void btCancelClick();
    void SetWorkState(TWorkState State);
    void InitFormats();
    void FillFields();
    void MoveItems(QListWidget* From, QListWidget* To, bool All);
    void PagesChange();
    void cbxFieldNamesChange();
    void cbSQLCreateTableClick();
    void SelectFont(TFont* Font, QWidget* Sample);
    void ExpBeginExport(TObject* Sender);
    void ExpRecordExported(int RecNo);
    void Message(int Icon, const QString& Text, const char* Name);

    std::unique_ptr<TSQLiteDataset> FTable1;
    TTbDBFExport* FDBFExp = nullptr;
    TTbXMLExport* FXMLExp = nullptr;
    TTbClipboardExport* FClipboardExp = nullptr;
    TTbSQLExport* FSQLExp = nullptr;
    TTbASCIIExport* FASCIIExp = nullptr;
    TTbRTFExport* FRTFExp = nullptr;
    TTbHTMLExport* FHTMLExp = nullptr;
    TTbLaTeXExport* FLaTeXExp = nullptr;
    TTbExcelExport* FExcelExp = nullptr;
    TTbXLSXExport* FXLSXExp = nullptr;
    TTbJSONExport* FJSONExp = nullptr;
    TTbExport* FExport = nullptr;
    TWorkState FWorkState = wsNone;
    int FRecordsExported = 0;
    std::chrono::steady_clock::time_point FLastEventsPoll;

    QTabWidget* Pages;
    std::vector<std::pair<QWidget*, QString>> FPageOrder;
    QWidget *tsExportType, *tsFields, *tsFormats, *tsHTMLOptions, *tsExcelOptions, *tsSQLOptions, *tsRTFOptions,
        *tsXLSXOptions;
    QGroupBox* rgExpType;
    std::vector<QRadioButton*> FExpTypeItems;
    QLineEdit* edFileName;
    QPushButton* btFile;
    QCheckBox *cbView, *cbPrint, *cbUseCustomDrawing;
    QListWidget *SrcList, *DstList;
    QToolButton *btInclude, *btIncludeAll, *btExclude, *btExcludeAll;
    QLineEdit *eIntFormat, *eFloatFormat, *eDateFormat, *eTimeFormat, *eDateTimeFormat, *eCurFormat;
    QComboBox *cbxFieldNames, *cbxUserFormats;
    QListWidget* lbUserFormats;
    QPushButton *btAddUserFormat, *btEditUserFormat, *btDeleteUserFormat, *btClearUserFormats;
    qt::THTMLPreviewPage* HTMLPreview;
    QLineEdit *edHTMLTitle, *edHTMLCSS, *edHTMLBackGround, *edHTMLBodyAdvanced, *edHTMLTableAdvanced;
    QPlainTextEdit *mmHTMLHeader, *mmHTMLFooter;
    QRadioButton *rbCSSInternal, *rbCSSExternal;
    QPushButton *btHTMLCSS, *btHTMLBackGround;
    QComboBox* HTMLDefaultFont;
    QSpinBox *seHTMLTableCellPadding, *seHTMLTableCellSpacing, *seHTMLTableBorder, *seHTMLMaxRecords;
    QCheckBox* cbHTMLMaxRecords;
    QLineEdit *edExcelPageHeader, *edExcelPageFooter, *edXLSXPageHeader, *edXLSXPageFooter;
    QWidget *pbxExcelDefaultFont, *pbxExcelHeaderFont, *pbxRTFDefaultFont, *pbxRTFHeaderFont, *pbxXLSXDefaultFont,
        *pbxXLSXHeaderFont;
    QLineEdit *edSQLNullStr, *edSQLCommitStatement, *edSQLTableName;
    QPlainTextEdit *mmSQLHeader, *mmSQLFooter;
    QCheckBox *cbSQLUseCommit, *cbSQLCommitAfter, *cbSQLCreateTable;
    QSpinBox* seSQLCommitRecCount;
    QLabel *lbRecExpCaption, *lbRecExported;
    QPushButton *btStart, *btCancel;
    int FFileTypeIndex = 0;
    QFontDialog* FontDialog;
};

}  // namespace tabulon::ExportF
