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
    aeClipboard
};
using TAllowedExports = TSet<TAllowedExport>;
enum TCommonOption { coFields, coFormats, coColons, coCaptions };
using TCommonOptions = TSet<TCommonOption>;
enum TSaveOption { soExportType, soFileName, soOpenAfterExport, soFormats, soFields };
using TSaveOptions = TSet<TSaveOption>;
enum TWorkState { wsNone, wsRun };

extern const TEnumInfo TAllowedExportInfo;
extern const TEnumInfo TCommonOptionInfo;
extern const TEnumInfo TSaveOptionInfo;

constexpr TAllowedExports AllExportTypes = TAllowedExports::FromBits(8191);

/// What choosing an export type does: its item text, file extension and the
/// save dialog's filter ("" for the clipboard, which writes no file).
struct TExportTypeInfo {
    const char* Caption;
    const char* Extension;
    const char* Filter;
};
const TExportTypeInfo& ExportTypeInfo(TAllowedExport Type);

using TTbExportEvent = std::function<void(TTbExport* Sender)>;
using TTbRecordExportedEvent = std::function<void(TTbExport* Sender, int RecNo)>;
using TTbGetExportTextEvent = std::function<void(TTbExport* Sender, TField* Field, std::string& Text)>;
using TTbGetHTMLCellParamsEvent =
    std::function<void(TTbHTMLExport* Sender, TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background)>;
using TTbGetRTFCellParamsEvent =
    std::function<void(TTbRTFExport* Sender, TField* Field, TRTFAlign& Align, TFont* AFont, TColor& Background)>;
using TTbGetExportColonEvent = std::function<void(TTbExport* Sender, TStrings* Colon)>;

class TTbCustomExportDialog : public TComponent {
public:
    explicit TTbCustomExportDialog(TComponent* AOwner = nullptr);
    ~TTbCustomExportDialog() override;
    std::string ClassName() const override { return "TTbCustomExportDialog"; }
    const TPropertyTable& Properties() const override;

    /** @{ */
    TDataSet* Dataset() const { return FDataset; }
    void SetDataset(TDataSet* Value);
    /** @} */
    /** @{ */
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    /** @} */
    /** @{ */
    std::string ExportTitle() const { return FExportTitle; }
    void SetExportTitle(const std::string& Value) { FExportTitle = Value; }
    /** @} */
    /** @{ */
    std::string StartExportCaption() const { return FStartExportCaption; }
    void SetStartExportCaption(const std::string& Value) { FStartExportCaption = Value; }
    /** @} */
    /** @{ */
    std::string CloseCaption() const { return FCloseCaption; }
    void SetCloseCaption(const std::string& Value) { FCloseCaption = Value; }
    /** @} */
    /** @{ */
    std::string CancelCaption() const { return FCancelCaption; }
    void SetCancelCaption(const std::string& Value) { FCancelCaption = Value; }
    /** @} */
    /** @{ */
    TAllowedExports AllowedExports() const { return FAllowedExports; }
    void SetAllowedExports(TAllowedExports Value) { FAllowedExports = Value; }
    /** @} */
    /** @{ */
    TCommonOptions CommonOptions() const { return FCommonOptions; }
    void SetCommonOptions(TCommonOptions Value) { FCommonOptions = Value; }
    /** @} */
    /** @{ */
    bool AutoChangeFileExt() const { return FAutoChangeFileExt; }
    void SetAutoChangeFileExt(bool Value) { FAutoChangeFileExt = Value; }
    /** @} */
    /** @{ */
    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    /** @} */
    /** @{ */
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool Value) { FShowFile = Value; }
    /** @} */
    /** @{ */
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool Value) { FPrintFile = Value; }
    /** @} */
    /** @{ */
    bool ConfirmAbort() const { return FConfirmAbort; }
    void SetConfirmAbort(bool Value) { FConfirmAbort = Value; }
    /** @} */
    /** @{ */
    bool AllowOpenFile() const { return FAllowOpenFile; }
    void SetAllowOpenFile(bool Value) { FAllowOpenFile = Value; }
    /** @} */
    /** @{ */
    bool AllowPrintFile() const { return FAllowPrintFile; }
    void SetAllowPrintFile(bool Value) { FAllowPrintFile = Value; }
    /** @} */
    /** @{ */
    TTbFormats* DefaultFormats() const { return FDefaultFormats.get(); }
    void SetDefaultFormats(const TTbFormats* Value) {
        if (Value) FDefaultFormats->Assign(Value);
    }
    /** @} */
    /** @{ */
    bool AutoSaveOptions() const { return FAutoSaveOptions; }
    void SetAutoSaveOptions(bool Value) { FAutoSaveOptions = Value; }
    /** @} */
    /** @{ */
    bool AutoLoadOptions() const { return FAutoLoadOptions; }
    void SetAutoLoadOptions(bool Value) { FAutoLoadOptions = Value; }
    /** @} */
    /** @{ */
    std::string SaveFileName() const { return FSaveFileName; }
    void SetSaveFileName(const std::string& Value) { FSaveFileName = Value; }
    /** @} */
    /** @{ */
    TSaveOptions SaveOptions() const { return FSaveOptions; }
    void SetSaveOptions(TSaveOptions Value) { FSaveOptions = Value; }
    /** @} */
    /** @{ */
    bool SaveLoadButtons() const { return FSaveLoadButtons; }
    void SetSaveLoadButtons(bool Value) { FSaveLoadButtons = Value; }
    /** @} */
    /** @{ */
    bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
    void SetOnlyVisibleFields(bool Value) { FOnlyVisibleFields = Value; }
    /** @} */
    /** @{ */
    std::string About() const { return FAbout; }
    void SetAbout(const std::string& Value) { FAbout = Value; }
    /** @} */
    /** @{ */
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string& Value) { FVersion = Value; }
    /** @} */

    TTbExportEvent OnBeginExport;
    TTbExportEvent OnEndExport;
    TTbRecordExportedEvent OnRecordExported;
    TTbExportEvent OnStopExport;
    TTbGetExportTextEvent OnGetExportText;
    TTbGetHTMLCellParamsEvent OnGetHTMLCellParams;
    TTbGetRTFCellParamsEvent OnGetRTFCellParams;
    TTbGetExportColonEvent OnGetExportHeader;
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
