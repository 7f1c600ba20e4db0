#include "dialog/TbExportDlg.h"

#include "core/TbExpConsts.h"

namespace tabulon {

const TEnumInfo TAllowedExportInfo{"TAllowedExport",
                                   {"aeExcel", "aeWord", "aeRTF", "aeHTML", "aeText", "aeXML", "aeDBF", "aeCSV",
                                    "aeDIFF", "aeSylk", "aeLaTeX", "aeSQL", "aeClipboard"}};
const TEnumInfo TCommonOptionInfo{"TCommonOption", {"coFields", "coFormats", "coColons", "coCaptions"}};
const TEnumInfo TSaveOptionInfo{"TSaveOption",
                                {"soExportType", "soFileName", "soOpenAfterExport", "soFormats", "soFields"}};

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
    };
    return table[static_cast<int>(Type)];
}

std::string OptionsFileKey(const std::string& DisplayLabel) {
    const auto special = [](unsigned char C) { return C == '%' || C == '=' || C < 0x20 || C == 0x7F; };
    bool plain = DisplayLabel.empty() || (DisplayLabel[0] != '[' && DisplayLabel[0] != ';');
    for (unsigned char c : DisplayLabel) plain = plain && !special(c);
    if (plain) return DisplayLabel;
    std::string key;
    for (std::size_t i = 0; i < DisplayLabel.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(DisplayLabel[i]);
        if (special(c) || (i == 0 && (c == '[' || c == ';')))
            key += Format("%%%02X", c);
        else
            key += static_cast<char>(c);
    }
    return key;
}

TTbExportDialog::TTbExportDialog(TComponent* AOwner)
    : TComponent(AOwner),
      FTitle(SDefCaption),
      FExportTitle(SDefExportCaption),
      FStartExportCaption(SStartExportCaption),
      FCloseCaption(SCloseCaption),
      FCancelCaption(SCancelCaption),
      FDefaultFormats(std::make_unique<TTbFormats>()),
      FAbout(Format(SAboutFormat, SProductName)),
      FVersion(SVersion) {}

TTbExportDialog::~TTbExportDialog() { delete FForm; }

const TPropertyTable& TTbExportDialog::Properties() const {
    using D = TTbExportDialog;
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

namespace {
const bool kRegistered =
    (RegisterComponentClass("TTbExportDialog", [](TComponent* Owner) { return new TTbExportDialog(Owner); }), true);
}  // namespace

void TTbExportDialog::SetDataset(TDataSet* Value) {
    if (FDataset == Value) return;
    if (FDataset) RemoveFreeNotification(FDataset);
    FDataset = Value;
    if (FDataset) FreeNotification(FDataset);
}

void TTbExportDialog::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataset) FDataset = nullptr;
    if (Operation == opRemove && AComponent == FForm) FForm = nullptr;
}

void TTbExportDialog::LoadExportOptions(const std::string& FileName) {
    if (FForm && !FileName.empty()) FForm->LoadExportOptions(FileName);
}

void TTbExportDialog::SaveExportOptions(const std::string& FileName) {
    if (FForm && !FileName.empty()) FForm->SaveExportOptions(FileName);
}

bool TTbExportDialog::Execute() {
    if (!FDataset) return true;
    struct TFormScope {
        TfrmExport*& Form;
        ~TFormScope() {
            delete Form;
            Form = nullptr;
        }
    } scope{FForm};
    FForm = new TfrmExport(this);
    FForm->SetOnlyVisibleFields(FOnlyVisibleFields);
    FForm->SetDataSet(FDataset);
    FForm->SetTitles(FTitle, FExportTitle);
    FForm->SetButtonCaptions(FStartExportCaption, FCloseCaption, FCancelCaption);
    FForm->SetCommonOptions(FCommonOptions);
    FForm->SetAllowedExports(FAllowedExports);
    FForm->SetAutoChangeFileExt(FAutoChangeFileExt);
    FForm->SetFileName(FFileName);
    FForm->SetShowFile(FShowFile);
    FForm->SetAllowOpenFile(FAllowOpenFile);
    FForm->SetPrintFile(FPrintFile);
    FForm->SetAllowPrintFile(FAllowPrintFile);
    FForm->SetConfirmAbort(FConfirmAbort);
    FForm->FOnBeginExport = OnBeginExport;
    FForm->FOnEndExport = OnEndExport;
    FForm->FOnRecordExported = OnRecordExported;
    FForm->FOnStopExport = OnStopExport;
    FForm->FOnGetExportText = OnGetExportText;
    FForm->FOnGetHTMLCellParams = OnGetHTMLCellParams;
    FForm->FOnGetRTFCellParams = OnGetRTFCellParams;
    FForm->SetCurrentExport(FForm->Exporters().back());
    FForm->SetSaveFileName(FSaveFileName);
    FForm->SetSaveOptions(FSaveOptions);
    FForm->SetDefaultFormats(FDefaultFormats.get());
    FForm->SetSaveLoadButtons(FSaveLoadButtons);
    FForm->InitFormats();
    FForm->InitColons();
    FDefaultFormats->ResetFormats();
    if (FAutoLoadOptions) LoadExportOptions(FSaveFileName);
    for (TTbExport* Export : FForm->Exporters()) Export->SetFormats(FDefaultFormats.get());
    for (TTbExport* Export : FForm->Exporters()) {
        if (OnGetExportHeader) OnGetExportHeader(Export, Export->Header());
        if (OnGetExportFooter) OnGetExportFooter(Export, Export->Footer());
    }
    FForm->exec();
    if (FAutoSaveOptions) SaveExportOptions(FSaveFileName);
    return true;
}

}  // namespace tabulon
