#pragma once
// The export window: the TTbExportDialog component, its modal form TfrmExport
// with one embedded exporter per kind, the export types and the dialog's events.
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "core/TbExportDialogBase.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "platform/Graphics.h"
#include "platform/TSet.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace tabulon {

class TTbASCIIExport;
class TTbClipboardExport;
class TTbDBFExport;
class TIniFile;
class TTbExcelExport;
class TTbLaTeXExport;
class TTbSQLExport;
class TTbXMLExport;

// The key under which the options file stores a field's choice: the display
// label itself when an ini key can hold it, else the label with "%", "=",
// control characters and a leading "[" or ";" written as %XX.
std::string OptionsFileKey(const std::string& DisplayLabel);

class TfrmExport;

// The export window as a component: Execute shows it modally.
class TTbExportDialog : public TTbCustomExportDialog {
public:
    explicit TTbExportDialog(TComponent* AOwner = nullptr);
    ~TTbExportDialog() override;
    std::string ClassName() const override { return "TTbExportDialog"; }

    // Shows the export window modally; true in every case.
    virtual bool Execute();
    // Through the form while Execute shows it; nothing for an empty name.
    void LoadExportOptions(const std::string& FileName);
    void SaveExportOptions(const std::string& FileName);
    // The form of the running Execute, or nullptr.
    TfrmExport* Form() const { return FForm; }

    // Called with the form after it is prepared, right before it is shown
    // modally; lets a program or a test reach the window.
    std::function<void(TfrmExport* Form)> OnFormReady;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TfrmExport* FForm = nullptr;
};

// The modal export window. Its controls carry their names as objectName.
class TfrmExport : public QDialog, public TComponent {
public:
    explicit TfrmExport(TComponent* AOwner);
    ~TfrmExport() override;
    std::string ClassName() const override { return "TfrmExport"; }

    void SetDataSet(TDataSet* DataSet);
    void SetFileName(const std::string& Name);
    void SetShowFile(bool Value);
    void SetAllowOpenFile(bool Value);
    void SetPrintFile(bool Value);
    void SetAllowPrintFile(bool Value);
    void SetSaveLoadButtons(bool Value);
    void SetDefaultFormats(const TTbFormats* Formats);
    void InitFormats();
    void InitColons();
    TAllowedExport GetExportType() const;
    bool IsVisibleField(const TField* Field) const;
    void SetWorkState(TWorkState State);
    void SetRecordsExported(int Count);
    // What the file cannot give (it is no ini text, a folder, a FIFO, far
    // too large) yields the defaults, as a missing file does.
    void LoadExportOptions(const std::string& FileName);
    // A file that cannot be written is reported to the user in a message box.
    void SaveExportOptions(const std::string& FileName);
    // Builds the export-type items and applies the selected type, as showing does.
    void PrepareShow();
    // Opens at a size that shows every tab of every offered type.
    void setVisible(bool Visible) override;

    void SetTitles(const std::string& Title, const std::string& ExportTitle);
    void SetButtonCaptions(const std::string& Start, const std::string& Close, const std::string& Cancel);
    void SetCommonOptions(TCommonOptions Value) { FCommonOptions = Value; }
    void SetAllowedExports(TAllowedExports Value) { FAllowedExports = Value; }
    void SetAutoChangeFileExt(bool Value) { FAutoChangeFileExt = Value; }
    void SetConfirmAbort(bool Value) { FConfirmAbort = Value; }
    void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
    void SetSaveFileName(const std::string& Value) { FSaveFileName = Value; }
    void SetSaveOptions(TSaveOptions Value) { FSaveOptions = Value; }
    void SetCurrentExport(TTbExport* Export) { FExport = Export; }

    TTbExport* CurrentExport() const { return FExport; }
    TWorkState WorkState() const { return FWorkState; }
    int RecordsExported() const { return FRecordsExported; }
    // The embedded exporters in creation order: DBF, XML, clipboard, SQL,
    // ASCII, RTF, HTML, LaTeX, Excel.
    std::vector<TTbExport*> Exporters() const;
    TTbHTMLExport* HTMLExp() const { return FHTMLExp; }
    TTbExcelExport* ExcelExp() const { return FExcelExp; }
    TTbSQLExport* SQLExp() const { return FSQLExp; }
    TTbRTFExport* RTFExp() const { return FRTFExp; }

    TTbExportEvent FOnBeginExport;
    TTbExportEvent FOnEndExport;
    TTbRecordExportedEvent FOnRecordExported;
    TTbExportEvent FOnStopExport;
    TTbGetExportTextEvent FOnGetExportText;
    TTbGetHTMLCellParamsEvent FOnGetHTMLCellParams;
    TTbGetRTFCellParamsEvent FOnGetRTFCellParams;

protected:
    void showEvent(QShowEvent* Event) override;
    void reject() override;

private:
    struct TControls;
    void CreateExporters();
    void BuildFileBand();
    void BuildPages();
    void BuildButtonBand();
    QWidget* BuildExportTypePage();
    QWidget* BuildFieldsPage();
    QWidget* BuildFormatsPage();
    QWidget* BuildHeaderFooterPage();
    QWidget* BuildCaptionsPage();
    QWidget* BuildHTMLPage();
    QWidget* BuildHTMLBasicPage();
    QWidget* BuildHTMLAdvancedPage();
    QWidget* BuildExcelPage();
    QWidget* BuildSQLPage();
    QWidget* BuildRTFPage();
    QWidget* BuildXMLPage();
    void HookEvents(TTbExport* Export);

    void FormShow();
    void RebuildExportTypes();
    void rgExpTypeClick();
    void ShowPage(QWidget* Page, bool Visible);
    // Shows exactly the pages of Type.
    void ShowPagesFor(TAllowedExport Type);
    // Sizes the window for the pages of every offered type.
    void ResizeToFitEveryType();
    void edFileNameChange();
    void btSelectFileClick();
    void btStartExportClick();
    void btCancelClick();
    void btHelpClick();
    void btSaveOptionsClick();
    void btLoadOptionsClick();
    void ApplyExportOptions(const TIniFile& Ini);

    void InitFieldsNames();
    void InitCaptions();
    void SetButtons();
    void MoveSelected(QListWidget* List, QListWidget* Target);
    void SetItem(QListWidget* List, int Index);
    void btIncludeClick();
    void btExcludeClick();
    void btIncludeAllClick();
    void btExcludeAllClick();
    void PagesChange();

    void cbxFieldNamesChange();
    void btAddUserFormatClick();
    void btEditUserFormatClick();
    void btDeleteUserFormatClick();
    void btClearUserFormatsClick();
    void SetUserFormatsButtons();
    void CheckText(QLineEdit* Edit);

    void rgHTMLCSSClick();
    void CheckFont(TFont* Font, QWidget* PaintBox);
    void btExcelHColorSelectClick();
    void CheckSQLTableName();

    void PrepareHTMLExport();
    void PrepareExcelExport();
    void PrepareSQLExport();
    void PrepareXMLExport();
    void PrepareASCIIExport(int Kind);

    void ExpBeginExport(TObject* Sender);
    void ExpRecordExported(TObject* Sender, int RecNo);

    std::unique_ptr<TControls> C;
    TTbDBFExport* FDBFExp = nullptr;
    TTbXMLExport* FXMLExp = nullptr;
    TTbClipboardExport* FClipboardExp = nullptr;
    TTbSQLExport* FSQLExp = nullptr;
    TTbASCIIExport* FASCIIExp = nullptr;
    TTbRTFExport* FRTFExp = nullptr;
    TTbHTMLExport* FHTMLExp = nullptr;
    TTbLaTeXExport* FLaTeXExp = nullptr;
    TTbExcelExport* FExcelExp = nullptr;

    TTbExport* FExport = nullptr;
    TDataSet* FDataSet = nullptr;
    TCommonOptions FCommonOptions;
    TAllowedExports FAllowedExports = AllExportTypes;
    bool FAutoChangeFileExt = true;
    std::string FFileName;
    bool FShowFile = false, FPrintFile = false;
    bool FAllowOpenFile = true, FAllowPrintFile = true;
    bool FConfirmAbort = true;
    bool FOnlyVisibleFields = false;
    bool FSaveLoadButtons = true;
    std::string FTitle, FExportTitle, FStartExportCaption, FCloseCaption, FCancelCaption;
    std::string FSaveFileName;
    TSaveOptions FSaveOptions;
    std::unique_ptr<TTbFormats> FFormats;
    int FRecordsExported = 0;
    TWorkState FWorkState = wsNone;
    bool FShown = false;
    std::int64_t FLastEventsPoll = 0;
    std::int64_t FLastCountShown = 0;
};

}  // namespace tabulon
