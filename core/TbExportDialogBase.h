#pragma once
/// \file
/// The export window's component without its window: the export types, the
/// dialog's options and events, and the published properties that form files,
/// the designer and "tabulon props dialog" read. The window itself (Execute)
/// comes with TTbExportDialog in the Qt runtime.
#include <functional>
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "platform/Graphics.h"
#include "platform/TSet.h"

namespace tabulon {

/// The export types the export window offers, each with its exporter and extension
/// (ExportTypeInfo): Excel (xls), Word and RTF (the RTF exporter), HTML, text, XML,
/// DBF, CSV, DIF, SYLK (the ASCII exporter), LaTeX, SQL and the clipboard (no file).
enum TAllowedExport {
    aeExcel,
    aeWord,
    aeRTF,
    aeHTML,
    aeText,
    aeXML,
    aeDBF,
    aeCSV,
    aeDIFF,
    aeSylk,
    aeLaTeX,
    aeSQL,
    aeClipboard,
    // Appended after the thirteen types, so that the ordinals stored in
    // options files keep their meaning.
    aeXLSX,
    aeJSON,
    aeJSONLines
};
/// A set of TAllowedExport.
using TAllowedExports = TSet<TAllowedExport>;
/// The common pages of the export window that may be shown: the fields, the formats, the header and footer ("colons"),
/// the captions.
enum TCommonOption { coFields, coFormats, coColons, coCaptions };
/// A set of TCommonOption.
using TCommonOptions = TSet<TCommonOption>;
/// The groups of choices the options file keeps: the export type, the file name, "open after export", the formats, the
/// fields, and the settings of the XLSX and JSON option pages (soFormatOptions).
enum TSaveOption { soExportType, soFileName, soOpenAfterExport, soFormats, soFields, soFormatOptions };
/// A set of TSaveOption.
using TSaveOptions = TSet<TSaveOption>;
/// Whether the export window is idle (wsNone) or exporting (wsRun).
enum TWorkState { wsNone, wsRun };

/// The value names of TAllowedExport, for property tables and form files.
extern const TEnumInfo TAllowedExportInfo;
/// The value names of TCommonOption, for property tables and form files.
extern const TEnumInfo TCommonOptionInfo;
/// The value names of TSaveOption, for property tables and form files.
extern const TEnumInfo TSaveOptionInfo;

/// Every export type, AllowedExports' default: the thirteen of the first versions (8191) and
/// XLSX, JSON and JSON Lines.
constexpr TAllowedExports AllExportTypes = TAllowedExports::FromBits(65535);
/// The last export type, for loops over every type.
constexpr TAllowedExport LastExportType = aeJSONLines;

/// What choosing an export type does: its item text, file extension and the
/// save dialog's filter ("" for the clipboard, which writes no file).
struct TExportTypeInfo {
    /// The item text of the export-type page ("MS Excel", "HTML", ...).
    const char* Caption;
    /// The default file extension without the dot ("xls"); empty for the clipboard.
    const char* Extension;
    /// The save dialog's filter ("HTML files (*.html, *.htm)|*.html;*.htm").
    const char* Filter;
};
/// The caption, extension and filter of an export type; a value outside the enumeration is undefined behaviour.
const TExportTypeInfo& ExportTypeInfo(TAllowedExport Type);

/// A handler of the export window's events, given the exporter that runs.
using TTbExportEvent = std::function<void(TTbExport* Sender)>;
/// A handler told the exporter and the number of the record just written.
using TTbRecordExportedEvent = std::function<void(TTbExport* Sender, int RecNo)>;
/// A handler that may change Text, the text about to be written for Field.
using TTbGetExportTextEvent = std::function<void(TTbExport* Sender, TField* Field, std::string& Text)>;
/// A handler that may change an HTML cell's alignment, font and background.
using TTbGetHTMLCellParamsEvent =
    std::function<void(TTbHTMLExport* Sender, TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background)>;
/// A handler that may change an RTF cell's alignment, font and background.
using TTbGetRTFCellParamsEvent =
    std::function<void(TTbRTFExport* Sender, TField* Field, TRTFAlign& Align, TFont* AFont, TColor& Background)>;
/// A handler that may change an exporter's Header or Footer lines (Colon) before the window opens.
using TTbGetExportColonEvent = std::function<void(TTbExport* Sender, TStrings* Colon)>;

/// The export window's component without its window: the published settings
/// copied into the window on each Execute, and the events it forwards from the
/// exporter that runs. TTbExportDialog (TbRuntime) adds Execute.
class TTbCustomExportDialog : public TComponent {
public:
    /// A dialog component owned by AOwner, or by nobody, with the default captions and every export type allowed.
    explicit TTbCustomExportDialog(TComponent* AOwner = nullptr);
    ~TTbCustomExportDialog() override;
    std::string ClassName() const override { return "TTbCustomExportDialog"; }
    const TPropertyTable& Properties() const override;

    /** @{ */
    /// The dataset to export (not owned; default none). Execute does nothing
    /// without it; when the dataset is deleted the component forgets it.
    TDataSet* Dataset() const { return FDataset; }
    void SetDataset(TDataSet* Value);
    /** @} */
    /** @{ */
    /// The window's caption while idle; default "Export data".
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    /** @} */
    /** @{ */
    /// The window's caption while an export runs; default "Exporting data...".
    std::string ExportTitle() const { return FExportTitle; }
    void SetExportTitle(const std::string& Value) { FExportTitle = Value; }
    /** @} */
    /** @{ */
    /// The caption of the start button; default "&Start Export" ("&" marks the mnemonic).
    std::string StartExportCaption() const { return FStartExportCaption; }
    void SetStartExportCaption(const std::string& Value) { FStartExportCaption = Value; }
    /** @} */
    /** @{ */
    /// The caption of the button that closes the idle window; default "Close".
    std::string CloseCaption() const { return FCloseCaption; }
    void SetCloseCaption(const std::string& Value) { FCloseCaption = Value; }
    /** @} */
    /** @{ */
    /// The caption of that button while an export runs (it stops the export); default "Cancel".
    std::string CancelCaption() const { return FCancelCaption; }
    void SetCancelCaption(const std::string& Value) { FCancelCaption = Value; }
    /** @} */
    /** @{ */
    /// The export types offered; default all thirteen. An empty set leaves the type list empty and the start button
    /// without a type to run.
    TAllowedExports AllowedExports() const { return FAllowedExports; }
    void SetAllowedExports(TAllowedExports Value) { FAllowedExports = Value; }
    /** @} */
    /** @{ */
    /// The common pages that may be shown; default all four. A page also depends on the type (no captions for XML, DBF
    /// and SQL).
    TCommonOptions CommonOptions() const { return FCommonOptions; }
    void SetCommonOptions(TCommonOptions Value) { FCommonOptions = Value; }
    /** @} */
    /** @{ */
    /// Whether choosing another type replaces the file name's extension; default true.
    bool AutoChangeFileExt() const { return FAutoChangeFileExt; }
    void SetAutoChangeFileExt(bool Value) { FAutoChangeFileExt = Value; }
    /** @} */
    /** @{ */
    /// The file name the window starts with; default empty (the user must give one).
    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    /** @} */
    /** @{ */
    /// The initial state of "Open file after export"; default true.
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool Value) { FShowFile = Value; }
    /** @} */
    /** @{ */
    /// The initial state of "Print file after export"; default false.
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool Value) { FPrintFile = Value; }
    /** @} */
    /** @{ */
    /// Whether Cancel asks before stopping a running export; default true.
    bool ConfirmAbort() const { return FConfirmAbort; }
    void SetConfirmAbort(bool Value) { FConfirmAbort = Value; }
    /** @} */
    /** @{ */
    /// Whether the "Open file after export" check box is shown; default true.
    bool AllowOpenFile() const { return FAllowOpenFile; }
    void SetAllowOpenFile(bool Value) { FAllowOpenFile = Value; }
    /** @} */
    /** @{ */
    /// Whether the "Print file after export" check box is shown; default true.
    bool AllowPrintFile() const { return FAllowPrintFile; }
    void SetAllowPrintFile(bool Value) { FAllowPrintFile = Value; }
    /** @} */
    /** @{ */
    /// The formats the window's format page starts with; default the built-in
    /// pictures. Setting copies the values; a null pointer is ignored.
    TTbFormats* DefaultFormats() const { return FDefaultFormats.get(); }
    void SetDefaultFormats(const TTbFormats* Value) {
        if (Value) FDefaultFormats->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Whether the user's choices are saved to SaveFileName when the window closes; default false.
    bool AutoSaveOptions() const { return FAutoSaveOptions; }
    void SetAutoSaveOptions(bool Value) { FAutoSaveOptions = Value; }
    /** @} */
    /** @{ */
    /// Whether the choices are loaded from SaveFileName before the window is shown;
    /// default false. A missing file is no error: the window opens with the settings.
    bool AutoLoadOptions() const { return FAutoLoadOptions; }
    void SetAutoLoadOptions(bool Value) { FAutoLoadOptions = Value; }
    /** @} */
    /** @{ */
    /// The options file (an ini file, extension "cfg"), relative to the current folder;
    /// default empty. Also preset in the save and load dialogs.
    std::string SaveFileName() const { return FSaveFileName; }
    void SetSaveFileName(const std::string& Value) { FSaveFileName = Value; }
    /** @} */
    /** @{ */
    /// The groups of choices written to and read from the options file; default none (always stored in form files).
    TSaveOptions SaveOptions() const { return FSaveOptions; }
    void SetSaveOptions(TSaveOptions Value) { FSaveOptions = Value; }
    /** @} */
    /** @{ */
    /// Whether the "Save Export Options..." and "Load Export Options..." buttons are shown; default true.
    bool SaveLoadButtons() const { return FSaveLoadButtons; }
    void SetSaveLoadButtons(bool Value) { FSaveLoadButtons = Value; }
    /** @} */
    /** @{ */
    /// Whether the field list offers only visible fields; default false.
    bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
    void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
    /** @} */
    /** @{ */
    /// A text about the component for the designer, whose property editor opens the about box; not used by the window.
    std::string About() const { return FAbout; }
    void SetAbout(const std::string& Value) { FAbout = Value; }
    /** @} */
    /** @{ */
    /// The published property "_Version", the suite's version kept in form files; not used by the window.
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string& Value) { FVersion = Value; }
    /** @} */

    /// Raised when the chosen exporter begins its run.
    TTbExportEvent OnBeginExport;
    /// Raised when the chosen exporter has written and closed its files.
    TTbExportEvent OnEndExport;
    /// Raised after each record the chosen exporter writes; the window counts records itself either way.
    TTbRecordExportedEvent OnRecordExported;
    /// Raised when the user stopped the export and the exporter completed its file.
    TTbExportEvent OnStopExport;
    /// Raised for each value the chosen exporter writes (not by the DBF exporter); the handler may change the text.
    TTbGetExportTextEvent OnGetExportText;
    /// Raised for each data cell of an HTML export (TTbHTMLExport::OnGetHTMLCellParams).
    TTbGetHTMLCellParamsEvent OnGetHTMLCellParams;
    /// Raised for each data cell of an RTF or Word export (TTbRTFExport::OnGetRTFCellParams).
    TTbGetRTFCellParamsEvent OnGetRTFCellParams;
    /// Raised on each Execute before the window is shown, once for each embedded
    /// exporter, with its Header lines; the lines left there are that exporter's
    /// header text in the window.
    TTbGetExportColonEvent OnGetExportHeader;
    /// Raised right after OnGetExportHeader for the same exporter, with its Footer lines.
    TTbGetExportColonEvent OnGetExportFooter;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TDataSet* FDataset = nullptr;
    std::string FTitle, FExportTitle, FStartExportCaption, FCloseCaption, FCancelCaption;
    TAllowedExports FAllowedExports = AllExportTypes;
    TCommonOptions FCommonOptions{coFields, coFormats, coColons, coCaptions};
    bool FAutoChangeFileExt = true;
    std::string FFileName;
    bool FShowFile = true;
    bool FPrintFile = false;
    bool FConfirmAbort = true;
    bool FAllowOpenFile = true;
    bool FAllowPrintFile = true;
    std::unique_ptr<TTbFormats> FDefaultFormats;
    bool FAutoSaveOptions = false;
    bool FAutoLoadOptions = false;
    std::string FSaveFileName;
    TSaveOptions FSaveOptions;
    bool FSaveLoadButtons = true;
    bool FOnlyVisibleFields = false;
    std::string FAbout, FVersion;
};

}  // namespace tabulon
