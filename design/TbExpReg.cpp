/*
 * Registers the suite with the designer: the twelve component classes on the "Tabulon" palette
 * page, an editor class for each property that gets one, and the component editors of the
 * exporters. Each property registration pairs a property type name, the owning class, the property
 * name and an editor class. The class references of the HTML exporter, TTbFormats, the export
 * dialog and the base exporter are built once and reused across several registrations.
 */
#include "design/TbExpReg.h"

#include "design/DesignIntf.h"
#include "design/TbExpDsgn.h"
#include "dialog/TbExportDlg.h"
#include "exporters/documents/TbDBFExport.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "exporters/documents/TbXLSXExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbClipboardExport.h"
#include "exporters/text/TbJSONExport.h"
#include "exporters/text/TbLaTeXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"

namespace tabulon {

namespace {

// Keeps each registration below to one short call that gives the editor type and its class name
// together.
template <class E>
TPropertyEditorClass Editor(const char* Name) {
    return TPropertyEditorClass::Of<E>(Name);
}

}  // namespace

void Register() {
    RegisterComponents("Tabulon", {"TTbExportDialog", "TTbExcelExport", "TTbRTFExport", "TTbHTMLExport", "TTbXMLExport",
                                   "TTbDBFExport", "TTbASCIIExport", "TTbSQLExport", "TTbLaTeXExport",
                                   "TTbClipboardExport", "TTbXLSXExport", "TTbJSONExport"});

    // html is used for three properties: HTMLTemplate, FileName and CSSFileName.
    const TClassRef html = TClassRef::Of<TTbHTMLExport>("TTbHTMLExport");
    const TClassRef formats = TClassRef::Of<TTbFormats>("TTbFormats");
    const TClassRef dialog = TClassRef::Of<TTbExportDialog>("TTbExportDialog");
    const TClassRef exporter = TClassRef::Of<TTbExport>("TTbExport");
    // This one is registered for the type THTMLTemplate, not string, since the property is an
    // enumeration edited through TEnumProperty.
    RegisterPropertyEditor("THTMLTemplate", html, "HTMLTemplate",
                           Editor<TTbHTMLTemplateProperty>("TTbHTMLTemplateProperty"));
    // The three format properties are registered on TTbFormats, and each of DateTimeFormat,
    // DateFormat and TimeFormat gets its own value list.
    RegisterPropertyEditor("string", formats, "DateTimeFormat",
                           Editor<TTbDateTimeFormatProperty>("TTbDateTimeFormatProperty"));
    RegisterPropertyEditor("string", formats, "DateFormat", Editor<TTbDateFormatProperty>("TTbDateFormatProperty"));
    RegisterPropertyEditor("string", formats, "TimeFormat", Editor<TTbTimeFormatProperty>("TTbTimeFormatProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbExcelExport>("TTbExcelExport"), "FileName",
                           Editor<TTbExcelFileNameProperty>("TTbExcelFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbRTFExport>("TTbRTFExport"), "FileName",
                           Editor<TTbRTFFileNameProperty>("TTbRTFFileNameProperty"));
    RegisterPropertyEditor("string", html, "FileName", Editor<TTbHTMLFileNameProperty>("TTbHTMLFileNameProperty"));
    RegisterPropertyEditor("string", html, "CSSFileName", Editor<TTbCSSFileNameProperty>("TTbCSSFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbLaTeXExport>("TTbLaTeXExport"), "FileName",
                           Editor<TTbLaTeXFileNameProperty>("TTbLaTeXFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbASCIIExport>("TTbASCIIExport"), "FileName",
                           Editor<TTbASCIIFileNameProperty>("TTbASCIIFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbSQLExport>("TTbSQLExport"), "FileName",
                           Editor<TTbSQLFileNameProperty>("TTbSQLFileNameProperty"));
    // The clipboard exporter's ClipboardViewer names a program, so it takes the executable editor,
    // whose dialog also offers all files.
    RegisterPropertyEditor("string", TClassRef::Of<TTbClipboardExport>("TTbClipboardExport"), "ClipboardViewer",
                           Editor<TTbAppFileNameProperty>("TTbAppFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbXMLExport>("TTbXMLExport"), "FileName",
                           Editor<TTbXMLFileNameProperty>("TTbXMLFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbDBFExport>("TTbDBFExport"), "FileName",
                           Editor<TTbDBFFileNameProperty>("TTbDBFFileNameProperty"));
    // The export dialog's SaveFileName uses the configuration-file editor.
    RegisterPropertyEditor("string", dialog, "SaveFileName", Editor<TTbCFGFileNameProperty>("TTbCFGFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbXLSXExport>("TTbXLSXExport"), "FileName",
                           Editor<TTbXLSXFileNameProperty>("TTbXLSXFileNameProperty"));
    RegisterPropertyEditor("string", TClassRef::Of<TTbJSONExport>("TTbJSONExport"), "FileName",
                           Editor<TTbJSONFileNameProperty>("TTbJSONFileNameProperty"));
    // About and _Version share one editor on both the base exporter and the export dialog: no
    // typing, and a button that shows the about box.
    RegisterPropertyEditor("string", exporter, "About", Editor<TTbExportAboutProperty>("TTbExportAboutProperty"));
    RegisterPropertyEditor("string", exporter, "_Version", Editor<TTbExportAboutProperty>("TTbExportAboutProperty"));
    RegisterPropertyEditor("string", dialog, "About", Editor<TTbExportAboutProperty>("TTbExportAboutProperty"));
    RegisterPropertyEditor("string", dialog, "_Version", Editor<TTbExportAboutProperty>("TTbExportAboutProperty"));

    // The base exporter gets the fields and about verbs; the HTML exporter's own editor is
    // registered after it and adds the template verb.
    RegisterComponentEditor(exporter, TComponentEditorClass::Of<TTbExportEditor>("TTbExportEditor"));
    RegisterComponentEditor(html, TComponentEditorClass::Of<TTbHTMLExportEditor>("TTbHTMLExportEditor"));
}

}  // namespace tabulon
