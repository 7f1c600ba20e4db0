/*
 * Supplies the enumeration name tables that the property table uses, the lookup from an export
 * type to its caption, extension and filter, and the part of the export dialog component that has
 * no window. The constructor fills the captions from the named texts and creates the owned formats
 * object. Properties publishes every setting with its default. SetDataset and Notification
 * together clear FDataset when the dataset it points to is destroyed.
 */
#include "core/TbExportDialogBase.h"

#include "core/TbExpConsts.h"

namespace tabulon {

// Names are matched by position, so each must sit at its enumerator's ordinal: "aeClipboard" is
// index 12 and "aeXLSX" index 13. A new type goes at the end, both here and in the enumeration.
const TEnumInfo TAllowedExportInfo{
    "TAllowedExport",
    {"aeExcel", "aeWord", "aeRTF", "aeHTML", "aeText", "aeXML", "aeDBF", "aeCSV", "aeDIFF", "aeSylk", "aeLaTeX",
     "aeSQL", "aeClipboard", "aeXLSX", "aeJSON", "aeJSONLines"}};
const TEnumInfo TCommonOptionInfo{"TCommonOption", {"coFields", "coFormats", "coColons", "coCaptions"}};
const TEnumInfo TSaveOptionInfo{
    "TSaveOption", {"soExportType", "soFileName", "soOpenAfterExport", "soFormats", "soFields", "soFormatOptions"}};

// Indexes the static table by the type's ordinal, so its rows must follow TAllowedExport's order:
// aeCSV (7) selects row 7, {SCSV, "csv", SCSVFilter}. The table is built once, and the returned
// reference stays valid for the rest of the program.
const TExportTypeInfo& ExportTypeInfo(TAllowedExport Type) {
    static const TExportTypeInfo table[] = {
        {SMSExcel, "xls", SMSExcelFilter},
        {SMSWord, "doc", SMSWordFilter},
        {SRTF, "rtf", SRTFFilter},
        {SHTML, "html", SHTMLFilter},
        {SText, "txt", STextFilter},
        {SXML, "xml", SXMLFilter},
        {SDBF, "dbf", SDBFFilter},
        {SCSV, "csv", SCSVFilter},
        {SDIFF, "dif", SDIFFFilter},
        {SSYLK, "slk", SSYLKFilter},
        {SLaTeX, "tex", SLaTeXFilter},
        {SSQL, "sql", SSQLFilter},
        {SClipboard, "", ""},
        {SXLSX, "xlsx", SXLSXFilter},
        {SJSON, "json", SJSONFilter},
        {SJSONLines, "jsonl", SJSONLinesFilter},
    };
    return table[static_cast<int>(Type)];
}

// The captions start as the English named texts and FAbout becomes "(About Tabulon)".
// FDefaultFormats is created here, so DefaultFormats and SetDefaultFormats can use it without a
// null check. The other settings take their member initializers.
TTbCustomExportDialog::TTbCustomExportDialog(TComponent* AOwner)
    : TComponent(AOwner),
      FTitle(SDefCaption),
      FExportTitle(SDefExportCaption),
      FStartExportCaption(SStartExportCaption),
      FCloseCaption(SCloseCaption),
      FCancelCaption(SCancelCaption),
      FDefaultFormats(std::make_unique<TTbFormats>()),
      FAbout(Format(SAboutFormat, SProductName)),
      FVersion(SVersion) {}

TTbCustomExportDialog::~TTbCustomExportDialog() = default;

// Built once, on the first call, on top of the TComponent table. The defaults given for the
// Boolean and set entries repeat the member initializers, so both must be kept in agreement when
// one changes. DefaultFormats gets only a getter, so its object is edited in place.
const TPropertyTable& TTbCustomExportDialog::Properties() const {
    using D = TTbCustomExportDialog;
    static const TPropertyTable table(
        TComponent::Properties(),
        {
            prop::Component<D, TDataSet>("Dataset", "TDataSet", &D::Dataset, &D::SetDataset),
            prop::String<D>("Title", &D::Title, &D::SetTitle),
            prop::String<D>("ExportTitle", &D::ExportTitle, &D::SetExportTitle),
            prop::String<D>("StartExportCaption", &D::StartExportCaption, &D::SetStartExportCaption),
            prop::String<D>("CloseCaption", &D::CloseCaption, &D::SetCloseCaption),
            prop::String<D>("CancelCaption", &D::CancelCaption, &D::SetCancelCaption),
            prop::Set<D, TAllowedExport>("AllowedExports", TAllowedExportInfo, "TAllowedExports", &D::AllowedExports,
                                         &D::SetAllowedExports, AllExportTypes),
            prop::Set<D, TCommonOption>("CommonOptions", TCommonOptionInfo, "TCommonOptions", &D::CommonOptions,
                                        &D::SetCommonOptions,
                                        TCommonOptions{coFields, coFormats, coColons, coCaptions}),
            prop::Boolean<D>("AutoChangeFileExt", &D::AutoChangeFileExt, &D::SetAutoChangeFileExt, true),
            prop::Path<D>("FileName", &D::FileName, &D::SetFileName),
            prop::Boolean<D>("ShowFile", &D::ShowFile, &D::SetShowFile, true),
            prop::Boolean<D>("PrintFile", &D::PrintFile, &D::SetPrintFile, false),
            prop::Boolean<D>("ConfirmAbort", &D::ConfirmAbort, &D::SetConfirmAbort, true),
            prop::Boolean<D>("AllowOpenFile", &D::AllowOpenFile, &D::SetAllowOpenFile, true),
            prop::Boolean<D>("AllowPrintFile", &D::AllowPrintFile, &D::SetAllowPrintFile, true),
            prop::Object<D>("DefaultFormats", "TTbFormats", &D::DefaultFormats),
            prop::Boolean<D>("AutoSaveOptions", &D::AutoSaveOptions, &D::SetAutoSaveOptions, false),
            prop::Boolean<D>("AutoLoadOptions", &D::AutoLoadOptions, &D::SetAutoLoadOptions, false),
            prop::Path<D>("SaveFileName", &D::SaveFileName, &D::SetSaveFileName),
            prop::Set<D, TSaveOption>("SaveOptions", TSaveOptionInfo, "TSaveOptions", &D::SaveOptions,
                                      &D::SetSaveOptions),
            prop::Boolean<D>("SaveLoadButtons", &D::SaveLoadButtons, &D::SetSaveLoadButtons, true),
            prop::Boolean<D>("OnlyVisibleFields", &D::OnlyVisibleFields, &D::SetOnlyVisibleFields, false),
            prop::String<D>("About", &D::About, &D::SetAbout),
            prop::String<D>("_Version", &D::Version, &D::SetVersion),
        });
    return table;
}

// Returning on an unchanged value keeps the notification from being registered twice. The old
// dataset is released before the new one is watched, so only the current one can report its
// removal.
void TTbCustomExportDialog::SetDataset(TDataSet* Value) {
    if (FDataset == Value) return;
    if (FDataset) RemoveFreeNotification(FDataset);
    FDataset = Value;
    if (FDataset) FreeNotification(FDataset);
}

// Calls the base class first, then clears FDataset only when the removed component is that
// dataset, so the component never keeps a pointer to a destroyed dataset.
void TTbCustomExportDialog::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataset) FDataset = nullptr;
}

}  // namespace tabulon
