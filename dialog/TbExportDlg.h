#pragma once
/// \file
/// The export window: the TTbExportDialog component, its modal form TfrmExport
/// with one embedded exporter per kind, the export types and the dialog's events.
#include <QCoreApplication>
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
class TTbJSONExport;
class TTbLaTeXExport;
class TTbSQLExport;
class TTbXLSXExport;
class TTbXMLExport;

/// The key under which the options file stores a field's choice: the display
/// label itself when an ini key can hold it, else the label with "%", "=",
/// control characters and a leading "[" or ";" written as %XX.
std::string OptionsFileKey(const std::string& DisplayLabel);

class TfrmExport;

/// The export window as a component. Set Dataset (open) and the settings
/// inherited from TTbCustomExportDialog, then call Execute inside a running
/// QApplication: it builds a fresh TfrmExport, copies the settings and event
/// handlers into it, shows it modally and deletes it when the user closes it.
/// In the window the user picks the export type, file, fields, formats,
/// captions, header and footer and the format's options, and runs the export
/// with a live record count and a Cancel button that stops it. An export that
/// fails is reported to the user in a message box; Execute itself raises
/// nothing for it. With AutoLoadOptions and AutoSaveOptions the choices are
/// kept in SaveFileName between runs.
class TTbExportDialog : public TTbCustomExportDialog {
public:
    /// A dialog component owned by AOwner, or by nobody (see TTbCustomExportDialog).
    explicit TTbExportDialog(TComponent* AOwner = nullptr);
    ~TTbExportDialog() override;
    std::string ClassName() const override { return "TTbExportDialog"; }

    /// Shows the export window modally and returns true when it is closed;
    /// without a Dataset it shows nothing and returns true at once.
    virtual bool Execute();
    /// Reads the choices of the SaveOptions groups from FileName into the window
    /// of the running Execute (from an event handler); outside Execute, or with
    /// an empty name, it does nothing.
    void LoadExportOptions(const std::string& FileName);
    /// Writes the window's choices of the SaveOptions groups to FileName while
    /// Execute runs; outside Execute, or with an empty name, it does nothing. A
    /// file that cannot be written is reported to the user in a message box.
    void SaveExportOptions(const std::string& FileName);
    /// The form of the running Execute, or nullptr.
    TfrmExport* Form() const { return FForm; }

    /// Called with the form after it is prepared, right before it is shown
    /// modally; lets a program or a test reach the window.
    std::function<void(TfrmExport* Form)> OnFormReady;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TfrmExport* FForm = nullptr;
};

/// The modal export window that TTbExportDialog::Execute builds, shows and
/// deletes: a page of export types, the common pages (fields, formats,
/// captions, header and footer), the option page of the chosen format, the
/// file band and the start and cancel buttons. It owns one exporter of each
/// kind; the chosen type makes one of them current, and starting the export
/// writes the pages into it and runs it. Its controls carry their names as
/// objectName, so that a program or a test can reach them.
class TfrmExport : public QDialog, public TComponent {
    Q_DECLARE_TR_FUNCTIONS(TfrmExport)

public:
    /// The window with its nine embedded exporters, owned by AOwner (the dialog component).
    explicit TfrmExport(TComponent* AOwner);
    ~TfrmExport() override;
    std::string ClassName() const override { return "TfrmExport"; }

    /// The dataset whose fields the field and caption pages list; the same one again changes nothing.
    void SetDataSet(TDataSet* DataSet);
    /// The file name in the file box; the extension follows the type when AutoChangeFileExt is set.
    void SetFileName(const std::string& Name);
    /// Checks or clears "Open file after export".
    void SetShowFile(bool Value);
    /// Shows or hides "Open file after export"; hidden, it is also cleared.
    void SetAllowOpenFile(bool Value);
    /// Checks or clears "Print file after export".
    void SetPrintFile(bool Value);
    /// Shows or hides "Print file after export"; hidden, it is also cleared.
    void SetAllowPrintFile(bool Value);
    /// Shows or hides the buttons that save and load the options file.
    void SetSaveLoadButtons(bool Value);
    /// Copies Formats into the window and into every embedded exporter's Formats.
    void SetDefaultFormats(const TTbFormats* Formats);
    /// Fills the format page from the current exporter's Formats; without one it does nothing.
    void InitFormats();
    /// Fills the header and footer boxes from the current exporter; without one it does nothing.
    void InitColons();
    /// The export type chosen on the export-type page; aeExcel when none is chosen.
    TAllowedExport GetExportType() const;
    /// Whether the field lists offer Field: every field, or with OnlyVisibleFields the visible ones.
    bool IsVisibleField(const TField* Field) const;
    /// Switches the window between idle and exporting: caption, the cancel button's
    /// text and, while exporting, the dataset's controls disabled.
    void SetWorkState(TWorkState State);
    /// Shows Count as the number of records exported; 0 leaves the label as it is.
    void SetRecordsExported(int Count);
    /// Reads the choices of the SaveOptions groups from FileName; a missing file or key leaves the choice as it
    /// is, and what the file cannot give (it is no ini text, a folder, a FIFO, larger than 1 MiB) yields the
    /// defaults, as a missing file does.
    void LoadExportOptions(const std::string& FileName);
    /// Writes the choices of the SaveOptions groups to FileName; a file that
    /// cannot be written is reported to the user in a message box.
    void SaveExportOptions(const std::string& FileName);
    /// Builds the export-type items and applies the selected type, as showing does.
    void PrepareShow();
    /// Opens at a size that shows every tab of every offered type.
    void setVisible(bool Visible) override;

    /// The window's captions while idle and while exporting.
    void SetTitles(const std::string& Title, const std::string& ExportTitle);
    /// The captions of the start button and of the cancel button while idle and while exporting.
    void SetButtonCaptions(const std::string& Start, const std::string& Close, const std::string& Cancel);
    /// The common pages that may be shown (TTbCustomExportDialog::CommonOptions).
    void SetCommonOptions(TCommonOptions Value) { FCommonOptions = Value; }
    /// The export types offered (TTbCustomExportDialog::AllowedExports).
    void SetAllowedExports(TAllowedExports Value) { FAllowedExports = Value; }
    /// Whether choosing a type replaces the file name's extension.
    void SetAutoChangeFileExt(bool Value) { FAutoChangeFileExt = Value; }
    /// Whether Cancel asks before stopping a running export.
    void SetConfirmAbort(bool Value) { FConfirmAbort = Value; }
    /// Whether the field lists offer only visible fields.
    void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
    /// The options file the save and load dialogs start with.
    void SetSaveFileName(const std::string& Value) { FSaveFileName = Value; }
    /// The groups of choices the options file keeps.
    void SetSaveOptions(TSaveOptions Value) { FSaveOptions = Value; }
    /// Makes Export the exporter the pages edit and the start button runs.
    void SetCurrentExport(TTbExport* Export) { FExport = Export; }

    /// The exporter of the chosen type, or nullptr before one is chosen.
    TTbExport* CurrentExport() const { return FExport; }
    /// Whether the window is idle or exporting.
    TWorkState WorkState() const { return FWorkState; }
    /// The records the current or last export has written.
    int RecordsExported() const { return FRecordsExported; }
    /// The embedded exporters in creation order: DBF, XML, clipboard, SQL,
    /// ASCII, RTF, HTML, LaTeX, Excel, then XLSX and JSON.
    std::vector<TTbExport*> Exporters() const;
    /// The embedded HTML exporter.
    TTbHTMLExport* HTMLExp() const { return FHTMLExp; }
    /// The embedded Excel exporter.
    TTbExcelExport* ExcelExp() const { return FExcelExp; }
    /// The embedded SQL exporter.
    TTbSQLExport* SQLExp() const { return FSQLExp; }
    /// The embedded RTF exporter (also used for Word).
    TTbRTFExport* RTFExp() const { return FRTFExp; }
    /// The embedded XLSX exporter.
    TTbXLSXExport* XLSXExp() const { return FXLSXExp; }
    /// The embedded JSON exporter (JSON and JSON Lines: its JSONLines follows the type).
    TTbJSONExport* JSONExp() const { return FJSONExp; }

    /** @{ */
    /// The dialog component's handlers, which the window calls with the exporter as sender.
    TTbExportEvent FOnBeginExport;
    TTbExportEvent FOnEndExport;
    TTbRecordExportedEvent FOnRecordExported;
    TTbExportEvent FOnStopExport;
    TTbGetExportTextEvent FOnGetExportText;
    TTbGetHTMLCellParamsEvent FOnGetHTMLCellParams;
    TTbGetRTFCellParamsEvent FOnGetRTFCellParams;
    /** @} */

protected:
    /// Prepares the pages the first time the window is shown.
    void showEvent(QShowEvent* Event) override;
    /// Escape and the window's close button act as Cancel: they close the idle window, or stop a running export (after
    /// asking when ConfirmAbort is set).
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
    QWidget* BuildXLSXPage();
    QWidget* BuildJSONPage();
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
    void PrepareXLSXExport();
    void PrepareJSONExport(bool Lines);

    // The XLSX and JSON pages: filled from their exporters, their font
    // colours chosen, the JSON layout following the export type, and their
    // settings in the options file.
    void InitFormatOptionPages();
    // The pages' settings into their exporters, as a start would hand them over.
    void TakeFormatOptionPages();
    void CheckFontColor(TFont* Font, QWidget* PaintBox);
    void ShowJSONLayout(TAllowedExport Type);
    void rgJSONLayoutClick(TAllowedExport Type);
    void SaveFormatOptions(TIniFile& Ini);
    void LoadFormatOptions(const TIniFile& Ini);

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
    TTbXLSXExport* FXLSXExp = nullptr;
    TTbJSONExport* FJSONExp = nullptr;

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
