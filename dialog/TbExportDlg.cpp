/*
 * Implements the dialog component: the escaping of options-file keys, the registration of the
 * class by name, and Execute, which builds a TfrmExport, copies every setting and handler into it,
 * runs it modally and destroys it. FForm is non-null only while Execute runs, so the load and save
 * calls act only from inside it.
 */
#include "dialog/TbExportDlg.h"

#include "core/TbExpConsts.h"
#include "exporters/documents/TbExcelExport.h"

namespace tabulon {

std::string OptionsFileKey(const std::string& DisplayLabel) {
    const auto special = [](unsigned char C) { return C == '%' || C == '=' || C < 0x20 || C == 0x7F; };
    // An empty label is returned as it is.
    bool plain = DisplayLabel.empty() || (DisplayLabel[0] != '[' && DisplayLabel[0] != ';');
    for (unsigned char c : DisplayLabel) plain = plain && !special(c);
    if (plain) return DisplayLabel;
    std::string key;
    for (std::size_t i = 0; i < DisplayLabel.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(DisplayLabel[i]);
        // Each special byte and a leading "[" or ";" becomes "%" and two upper-case hex digits, so
        // "[a=b" gives "%5Ba%3Db". Since "%" is escaped too, two different labels never share a
        // key.
        if (special(c) || (i == 0 && (c == '[' || c == ';')))
            key += Format("%%%02X", c);
        else
            key += static_cast<char>(c);
    }
    return key;
}

TTbExportDialog::TTbExportDialog(TComponent* AOwner) : TTbCustomExportDialog(AOwner) {}

TTbExportDialog::~TTbExportDialog() { delete FForm; }

namespace {
const bool kRegistered =
    (RegisterComponentClass("TTbExportDialog", [](TComponent* Owner) { return new TTbExportDialog(Owner); }), true);
}  // namespace

void TTbExportDialog::Notification(TComponent* AComponent, TOperation Operation) {
    TTbCustomExportDialog::Notification(AComponent, Operation);
    // Keeps FForm from pointing at a form that has been removed.
    if (Operation == opRemove && AComponent == FForm) FForm = nullptr;
}

void TTbExportDialog::LoadExportOptions(const std::string& FileName) {
    if (FForm && !FileName.empty()) FForm->LoadExportOptions(FileName);
}

void TTbExportDialog::SaveExportOptions(const std::string& FileName) {
    if (FForm && !FileName.empty()) FForm->SaveExportOptions(FileName);
}

bool TTbExportDialog::Execute() {
    if (!Dataset()) return true;
    // Deletes the form and clears FForm on every way out of Execute, exceptions included.
    struct TFormScope {
        TfrmExport*& Form;
        ~TFormScope() {
            delete Form;
            Form = nullptr;
        }
    } scope{FForm};
    FForm = new TfrmExport(this);
    FForm->SetOnlyVisibleFields(OnlyVisibleFields());
    FForm->SetDataSet(Dataset());
    FForm->SetTitles(Title(), ExportTitle());
    FForm->SetButtonCaptions(StartExportCaption(), CloseCaption(), CancelCaption());
    FForm->SetCommonOptions(CommonOptions());
    FForm->SetAllowedExports(AllowedExports());
    FForm->SetAutoChangeFileExt(AutoChangeFileExt());
    FForm->SetFileName(FileName());
    FForm->SetShowFile(ShowFile());
    FForm->SetAllowOpenFile(AllowOpenFile());
    FForm->SetPrintFile(PrintFile());
    FForm->SetAllowPrintFile(AllowPrintFile());
    FForm->SetConfirmAbort(ConfirmAbort());
    FForm->FOnBeginExport = OnBeginExport;
    FForm->FOnEndExport = OnEndExport;
    FForm->FOnRecordExported = OnRecordExported;
    FForm->FOnStopExport = OnStopExport;
    FForm->FOnGetExportText = OnGetExportText;
    FForm->FOnGetHTMLCellParams = OnGetHTMLCellParams;
    FForm->FOnGetRTFCellParams = OnGetRTFCellParams;
    // The Excel exporter is made current first, because InitFormats and InitColons read the
    // current exporter.
    FForm->SetCurrentExport(FForm->ExcelExp());
    FForm->SetSaveFileName(SaveFileName());
    FForm->SetSaveOptions(SaveOptions());
    FForm->SetDefaultFormats(DefaultFormats());
    FForm->SetSaveLoadButtons(SaveLoadButtons());
    FForm->InitFormats();
    FForm->InitColons();
    // The window has already copied DefaultFormats above; the component's own formats are reset,
    // the options file is read, and only then are they handed to every exporter.
    DefaultFormats()->ResetFormats();
    if (AutoLoadOptions()) LoadExportOptions(SaveFileName());
    for (TTbExport* Export : FForm->Exporters()) Export->SetFormats(DefaultFormats());
    for (TTbExport* Export : FForm->Exporters()) {
        if (OnGetExportHeader) OnGetExportHeader(Export, Export->Header());
        if (OnGetExportFooter) OnGetExportFooter(Export, Export->Footer());
    }
    if (OnFormReady) OnFormReady(FForm);
    FForm->exec();
    // The form still exists here, because the scope guard deletes it only when Execute returns.
    if (AutoSaveOptions()) SaveExportOptions(SaveFileName());
    return true;
}

}  // namespace tabulon
