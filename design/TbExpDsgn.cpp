/*
 * Implements the suite's design-time editors. The fields editor opens the exporter's dataset for
 * the time of a dialog, fills the dialog from the dataset's fields and the exporter's
 * ExportedFields, and writes the chosen list back. Each file-name property gives a filter and
 * default extension to the shared file dialog of TTbFileNameProperty::Edit, some chosen by the
 * first selected component's settings. Format properties list pictures from FormatSettings, the
 * template property carries HTML and table colours through the template dialog and back, and the
 * component editors map verb indices to these actions.
 */
#include "design/TbExpDsgn.h"

#include <QFileDialog>
#include <QMessageBox>

#include "core/TbBaseExport.h"
#include "core/TbExpConsts.h"
#include "design/TbExpAbout.h"
#include "design/TbFieldsEditDlg.h"
#include "design/TbHTMLTemplateEditDlg.h"
#include "dialog/QtCompat.h"
#include "dialog/TbTranslations.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbJSONExport.h"
#include "platform/StringUtils.h"

namespace tabulon {

namespace {

void ShowMessage(const QString& Text) {
    QMessageBox box(QMessageBox::Information, "tbdesigner", Text, QMessageBox::Ok);
    box.setObjectName("ShowMessage");
    box.exec();
}

// Closes a dataset that the editor opened when the scope ends, however it ends.
class TDatasetStateScope {
public:
    // FWasClosed is taken before opening, so the destructor closes only a dataset this scope
    // opened; one that was already active stays active.
    explicit TDatasetStateScope(TDataSet* Dataset) : FDataset(Dataset), FWasClosed(!Dataset->Active()) {
        if (FWasClosed) FDataset->Open();
    }
    ~TDatasetStateScope() {
        if (FWasClosed) FDataset->Close();
    }
    TDatasetStateScope(const TDatasetStateScope&) = delete;
    TDatasetStateScope& operator=(const TDatasetStateScope&) = delete;

private:
    TDataSet* FDataset;
    bool FWasClosed;
};

// Does nothing for a component that is not a TTbExport, and only shows a message when no dataset
// is assigned. The left list gets each dataset field not yet exported, the right list the exported
// lines in their order; OK replaces ExportedFields with the right list's order, Cancel leaves them
// as they were. Example: fields A, B, C with B exported show A and C on the left and B on the
// right.
void EditFields(TComponent* Component, TDesigner* Designer) {
    auto* exporter = dynamic_cast<TTbExport*>(Component);
    if (!exporter) return;
    qt::EnsureTranslations();
    if (!exporter->Dataset()) {
        ShowMessage(TTbExportEditor::tr("Sorry, Dataset property not assigned :-("));
        return;
    }
    TDataSet* dataset = exporter->Dataset();
    // The dataset is opened here because its Fields are read below; the scope's destructor closes
    // it again on every return and on an exception.
    TDatasetStateScope state(dataset);
    TfmTbFieldsEditDlg dialog;
    dialog.setWindowTitle(qt::Q(EditorCaption(*exporter, qt::S(TTbExportEditor::tr("Fields Editor")))));
    TStrings* exported = exporter->ExportedFields();
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        const std::string& name = dataset->Fields(i)->FieldName();
        if (exported->IndexOf(name) < 0) dialog.AddSource(qt::Q(name));
    }
    for (const std::string& line : exported->Lines()) dialog.DstList->addItem(qt::Q(line));
    if (dialog.exec() != QDialog::Accepted) return;
    TStringList chosen;
    // The dialog's rows are copied into a local list first and given to ExportedFields by Assign;
    // the designer is told of a change only on this path.
    for (int i = 0; i < dialog.DstList->count(); ++i) chosen.Add(qt::S(dialog.DstList->item(i)->text()));
    exported->Assign(&chosen);
    if (Designer) Designer->Modified();
}

}  // namespace

// An unowned component gives an empty owner part, so a component named Exporter1 with no owner and
// What "Fields Editor" gives "->Exporter1 -- Fields Editor".
std::string EditorCaption(const TComponent& Component, const std::string& What) {
    return (Component.Owner() ? Component.Owner()->Name() : std::string()) + "->" + Component.Name() + " -- " + What;
}

// ---------------------------------------------------------------- file names

namespace {

// The filters of the formats that have no filter among the suite's texts.
//: A file-dialog filter: translate the description, keep the patterns after "|".
const char* const kCSSFilter = QT_TRANSLATE_NOOP("TTbFileNameProperty", "Cascading style sheets files (*.css)|*.css");
//: A file-dialog filter: translate the description, keep the patterns after "|".
const char* const kAppFilter = QT_TRANSLATE_NOOP("TTbFileNameProperty", "Executable files (*.exe)|*.exe");
//: A file-dialog filter: translate the description, keep the patterns after "|".
const char* const kCFGFilter = QT_TRANSLATE_NOOP("TTbFileNameProperty", "Configurations files (*.cfg)|*.cfg");

// tr looks these texts up under the context "TTbFileNameProperty", the same one QT_TRANSLATE_NOOP
// marked them with; a different class here would find no translation.
std::string TranslatedFilter(const char* Filter) { return qt::S(TTbFileNameProperty::tr(Filter)); }

}  // namespace

TPropertyAttributes TTbFileNameProperty::GetAttributes() const {
    return TStringProperty::GetAttributes() + TPropertyAttributes{paDialog};
}

// The filter comes from the subclass; only the executable property gets the extra all-files pair,
// found by a dynamic_cast on this. The dialog opens on the present value; Cancel or an empty
// selection leaves the value as it is, and only the first selected file is stored.
void TTbFileNameProperty::Edit() {
    std::string filter = GetFilter();
    // Programs on Linux have no extension: the executable filter also shows every file.
    //: A file-dialog filter: translate the description, keep the patterns after "|".
    if (dynamic_cast<const TTbAppFileNameProperty*>(this)) filter += "|" + qt::S(tr("All files (*)|*"));
    QFileDialog dialog;
    dialog.setObjectName("OpenDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qt::FileFilter(filter));
    dialog.setDefaultSuffix(qt::Q(GetDefaultExt()));
    dialog.selectFile(qt::Q(GetStrValue()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetStrValue(qt::S(dialog.selectedFiles().first()));
}

std::string TTbExcelFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SMSExcelFilter)); }
std::string TTbExcelFileNameProperty::GetDefaultExt() const { return "xls"; }
std::string TTbRTFFileNameProperty::GetFilter() const {
    // The Word and RTF pairs are joined by "|" into one filter list, with doc as the default
    // extension.
    return qt::S(qt::TrConst(SMSWordFilter) + "|" + qt::TrConst(SRTFFilter));
}
std::string TTbRTFFileNameProperty::GetDefaultExt() const { return "doc"; }
std::string TTbHTMLFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SHTMLFilter)); }
std::string TTbHTMLFileNameProperty::GetDefaultExt() const { return "html"; }
std::string TTbCSSFileNameProperty::GetFilter() const { return TranslatedFilter(kCSSFilter); }
std::string TTbCSSFileNameProperty::GetDefaultExt() const { return "css"; }
std::string TTbLaTeXFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SLaTeXFilter)); }
std::string TTbLaTeXFileNameProperty::GetDefaultExt() const { return "tex"; }
std::string TTbSQLFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SSQLFilter)); }
std::string TTbSQLFileNameProperty::GetDefaultExt() const { return "sql"; }
std::string TTbAppFileNameProperty::GetFilter() const { return TranslatedFilter(kAppFilter); }
std::string TTbAppFileNameProperty::GetDefaultExt() const { return "exe"; }
std::string TTbXMLFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SXMLFilter)); }
std::string TTbXMLFileNameProperty::GetDefaultExt() const { return "xml"; }
std::string TTbDBFFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SDBFFilter)); }
std::string TTbDBFFileNameProperty::GetDefaultExt() const { return "dbf"; }
std::string TTbCFGFileNameProperty::GetFilter() const { return TranslatedFilter(kCFGFilter); }
std::string TTbCFGFileNameProperty::GetDefaultExt() const { return "cfg"; }
std::string TTbXLSXFileNameProperty::GetFilter() const { return qt::S(qt::TrConst(SXLSXFilter)); }
std::string TTbXLSXFileNameProperty::GetDefaultExt() const { return "xlsx"; }

namespace {
// Reads only the first selected component; when it is not a TTbASCIIExport, etTxt is assumed, so
// the filter and extension fall back to the text ones.
TASCIIExportType FirstExportType(const TPropertyEditor& Editor) {
    const auto* exporter = dynamic_cast<const TTbASCIIExport*>(Editor.GetComponent(0));
    return exporter ? exporter->ExportType() : etTxt;
}
}  // namespace

std::string TTbASCIIFileNameProperty::GetFilter() const {
    // The ExportType value indexes this array and the extensions below, so both must keep the
    // order of TASCIIExportType's values; the second value, for instance, picks SCSVFilter here
    // and csv there.
    const char* const filters[] = {STextFilter, SCSVFilter, SDIFFFilter, SSYLKFilter};
    return qt::S(qt::TrConst(filters[FirstExportType(*this)]));
}

std::string TTbASCIIFileNameProperty::GetDefaultExt() const {
    static const char* const extensions[] = {"txt", "csv", "dif", "slk"};
    return extensions[FirstExportType(*this)];
}

namespace {
// False when the first selected component is not a TTbJSONExport, so such a selection gets the
// plain JSON filter and json.
bool FirstWritesLines(const TPropertyEditor& Editor) {
    const auto* exporter = dynamic_cast<const TTbJSONExport*>(Editor.GetComponent(0));
    return exporter && exporter->JSONLines();
}
}  // namespace

// By the first selected exporter's JSONLines, as the text file's by its ExportType.
std::string TTbJSONFileNameProperty::GetFilter() const {
    return qt::S(qt::TrConst(FirstWritesLines(*this) ? SJSONLinesFilter : SJSONFilter));
}

std::string TTbJSONFileNameProperty::GetDefaultExt() const { return FirstWritesLines(*this) ? "jsonl" : "json"; }

// ---------------------------------------------------------------- formats

TPropertyAttributes TTbDateTimeFormatProperty::GetAttributes() const {
    return TStringProperty::GetAttributes() + TPropertyAttributes{paValueList};
}

// Built from FormatSettings each time the list is asked for, so changed settings show at the next
// opening. Each date format is paired with each time format first, giving eight entries in all,
// starting with short date, a space and short time.
void TTbDateTimeFormatProperty::GetValues(const TGetStrProc& Proc) {
    const TFormatSettings& fs = FormatSettings();
    Proc(fs.ShortDateFormat + " " + fs.ShortTimeFormat);
    Proc(fs.ShortDateFormat + " " + fs.LongTimeFormat);
    Proc(fs.LongDateFormat + " " + fs.ShortTimeFormat);
    Proc(fs.LongDateFormat + " " + fs.LongTimeFormat);
    Proc(fs.ShortDateFormat);
    Proc(fs.LongDateFormat);
    Proc(fs.ShortTimeFormat);
    Proc(fs.LongTimeFormat);
}

// Replaces the parent's eight entries with the two date pictures; the time property below does the
// same with the two time pictures.
void TTbDateFormatProperty::GetValues(const TGetStrProc& Proc) {
    Proc(FormatSettings().ShortDateFormat);
    Proc(FormatSettings().LongDateFormat);
}

void TTbTimeFormatProperty::GetValues(const TGetStrProc& Proc) {
    Proc(FormatSettings().ShortTimeFormat);
    Proc(FormatSettings().LongTimeFormat);
}

// ---------------------------------------------------------------- HTML template

void TTbHTMLTemplateProperty::Edit() {
    auto* exporter = dynamic_cast<TTbHTMLExport*>(GetComponent(0));
    if (!exporter) return;
    TfmTbHTMLTemplateEditDlg dialog;
    dialog.setWindowTitle(qt::Q(EditorCaption(*exporter, qt::S(tr("HTML Template Editor")))));
    // The present template is shown; the colours are loaded only for htCustom, so any other
    // template opens with the dialog's own colours.
    const auto present = static_cast<THTMLTemplate>(GetOrdValue());
    dialog.SetTemplate(present);
    THTMLOptions* html = exporter->HTMLOptions();
    TTableOptions* table = exporter->TableOptions();
    // The font name goes to the dialog for every template: a confirmed custom
    // template writes it back, and it must not become the dialog's own default.
    dialog.SetTextFontName(html->TextFont()->Name());
    if (present == htCustom) {
        dialog.SetBackGroundColor(html->BackgroundColor());
        dialog.SetDefaultTextColor(html->TextFont()->Color());
        dialog.SetLinkColor(html->LinkColor());
        dialog.SetVLinkColor(html->VLinkColor());
        dialog.SetALinkColor(html->ALinkColor());
        dialog.SetHeadersRowBgColor(table->HeadersRowBgColor());
        dialog.SetHeadersRowFontColor(table->HeadersRowFontColor());
        dialog.SetTableBgColor(table->TableBgColor());
        dialog.SetTableFontColor(table->TableFontColor());
        dialog.SetOddRowBgColor(table->OddRowBgColor());
    }
    // On OK the template is set first; a template other than htCustom stops there and leaves the
    // stored colours and font name as they were. htCustom copies every colour and the font name
    // back and tells the designer.
    if (dialog.exec() != QDialog::Accepted) return;
    SetOrdValue(dialog.Template());
    if (dialog.Template() != htCustom) return;
    html->SetBackgroundColor(dialog.BackGroundColor());
    html->TextFont()->SetColor(dialog.DefaultTextColor());
    html->SetLinkColor(dialog.LinkColor());
    html->SetVLinkColor(dialog.VLinkColor());
    html->SetALinkColor(dialog.ALinkColor());
    html->TextFont()->SetName(dialog.TextFontName());
    table->SetHeadersRowBgColor(dialog.HeadersRowBgColor());
    table->SetHeadersRowFontColor(dialog.HeadersRowFontColor());
    table->SetTableBgColor(dialog.TableBgColor());
    table->SetTableFontColor(dialog.TableFontColor());
    table->SetOddRowBgColor(dialog.OddRowBgColor());
    if (Designer()) Designer()->Modified();
}

// ---------------------------------------------------------------- about

TPropertyAttributes TTbExportAboutProperty::GetAttributes() const { return {paDialog, paReadOnly}; }

void TTbExportAboutProperty::Edit() { ShowAboutForm(); }

// ---------------------------------------------------------------- component editors

void TTbExportEditor::Edit() { TDefaultEditor::Edit(); }

// Indices follow GetVerb's order; TTbHTMLExportEditor adds index 2 to both.
void TTbExportEditor::ExecuteVerb(int Index) {
    switch (Index) {
        case 0: EditFields(Component(), Designer()); break;
        case 1: ShowAboutForm(); break;
    }
}

std::string TTbExportEditor::GetVerb(int Index) {
    switch (Index) {
        case 0: return qt::S(tr("F&ields editor..."));
        case 1: return qt::S(tr("&About Tabulon..."));
    }
    return std::string();
}

int TTbExportEditor::GetVerbCount() { return 2; }

void TTbHTMLExportEditor::Edit() { TDefaultEditor::Edit(); }

// Index 2 is the HTML-only verb; every other index goes to the exporter's verbs, so 0 and 1 keep
// their meaning.
void TTbHTMLExportEditor::ExecuteVerb(int Index) {
    if (Index == 2)
        Edit();
    else
        TTbExportEditor::ExecuteVerb(Index);
}

std::string TTbHTMLExportEditor::GetVerb(int Index) {
    return Index == 2 ? qt::S(tr("Edit HTML template...")) : TTbExportEditor::GetVerb(Index);
}

int TTbHTMLExportEditor::GetVerbCount() { return 3; }

// Properties other than HTMLTemplate return at once with Continue untouched; that one opens its
// editor and sets Continue to false, which stops the walk over the remaining properties.
void TTbHTMLExportEditor::EditProperty(TPropertyEditor& Prop, bool& Continue) {
    if (!SameText(Prop.GetName(), "HTMLTemplate")) return;
    Prop.Edit();
    Continue = false;
}

}  // namespace tabulon
