// Registration and the property editors: the palette page, the editors in
// their registration order, what each file-name editor offers, the format
// value lists, the about editors and the file dialog behind the browse button.
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gmock/gmock.h>

#include "design/TbExpDsgn.h"
#include "design/TbExpReg.h"
#include "dialog/TbExportDlg.h"
#include "exporters/documents/TbDBFExport.h"
#include "exporters/documents/TbExcelExport.h"
#include "exporters/documents/TbRTFExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbClipboardExport.h"
#include "exporters/text/TbJSONExport.h"
#include "exporters/text/TbLaTeXExport.h"
#include "exporters/text/TbSQLExport.h"
#include "exporters/text/TbXMLExport.h"
#include "tests/design/DesignTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Each test starts from an empty registry and registers once, so the lists below hold exactly one
// pass of Register. TearDown clears again so no later test sees them.
class Registration : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistrations();
        Register();
    }
    void TearDown() override { ClearRegistrations(); }

    // Builds the registered editor for one property of Object with Designer attached. Find's
    // result is dereferenced, so Property must name an existing property.
    std::unique_ptr<TPropertyEditor> EditorOf(TPersistent& Object, const char* Property) {
        return GetPropertyEditor(&Designer, {&Object}, *Object.Properties().Find(Property));
    }
    // Shared by every editor a test builds; the browse and cancel checks read its IsModified flag
    // after Edit.
    TDesigner Designer;
};

// The ten components of the first versions, then the XLSX and JSON exporters.
TEST_F(Registration, TwelveComponentsOnThePageTabulon) {
    // All components form a single group, so exactly one entry exists.
    ASSERT_EQ(RegisteredComponents().size(), 1u);
    EXPECT_EQ(RegisteredComponents()[0].Page, "Tabulon");
    EXPECT_THAT(RegisteredComponents()[0].ClassNames,
                ElementsAre("TTbExportDialog", "TTbExcelExport", "TTbRTFExport", "TTbHTMLExport", "TTbXMLExport",
                            "TTbDBFExport", "TTbASCIIExport", "TTbSQLExport", "TTbLaTeXExport", "TTbClipboardExport",
                            "TTbXLSXExport", "TTbJSONExport"));
    // Each registered name must be creatable by name and must report that same name back.
    for (const std::string& name : RegisteredComponents()[0].ClassNames) {
        std::unique_ptr<TComponent> made(CreateComponentByClassName(name, nullptr));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
    }
}

// Each row joins property type, component class, property name and editor class. Order matters
// because ElementsAre compares position by position.
TEST_F(Registration, PropertyEditorsInRegistrationOrder) {
    std::vector<std::string> rows;
    for (const TPropertyEditorRegistration& r : RegisteredPropertyEditors())
        rows.push_back(r.PropertyType + " " + r.ComponentClass.Name() + " " + r.PropertyName + " " +
                       r.EditorClass.Name);
    // The About and _Version rows appear once for TTbExport and once for TTbExportDialog, all four
    // with the same editor class.
    EXPECT_THAT(rows, ElementsAre("THTMLTemplate TTbHTMLExport HTMLTemplate TTbHTMLTemplateProperty",
                                  "string TTbFormats DateTimeFormat TTbDateTimeFormatProperty",
                                  "string TTbFormats DateFormat TTbDateFormatProperty",
                                  "string TTbFormats TimeFormat TTbTimeFormatProperty",
                                  "string TTbExcelExport FileName TTbExcelFileNameProperty",
                                  "string TTbRTFExport FileName TTbRTFFileNameProperty",
                                  "string TTbHTMLExport FileName TTbHTMLFileNameProperty",
                                  "string TTbHTMLExport CSSFileName TTbCSSFileNameProperty",
                                  "string TTbLaTeXExport FileName TTbLaTeXFileNameProperty",
                                  "string TTbASCIIExport FileName TTbASCIIFileNameProperty",
                                  "string TTbSQLExport FileName TTbSQLFileNameProperty",
                                  "string TTbClipboardExport ClipboardViewer TTbAppFileNameProperty",
                                  "string TTbXMLExport FileName TTbXMLFileNameProperty",
                                  "string TTbDBFExport FileName TTbDBFFileNameProperty",
                                  "string TTbExportDialog SaveFileName TTbCFGFileNameProperty",
                                  "string TTbXLSXExport FileName TTbXLSXFileNameProperty",
                                  "string TTbJSONExport FileName TTbJSONFileNameProperty",
                                  "string TTbExport About TTbExportAboutProperty",
                                  "string TTbExport _Version TTbExportAboutProperty",
                                  "string TTbExportDialog About TTbExportAboutProperty",
                                  "string TTbExportDialog _Version TTbExportAboutProperty"));
    // Component editors are checked the same way: one is registered for TTbExport and one for
    // TTbHTMLExport.
    std::vector<std::string> editors;
    for (const TComponentEditorRegistration& r : RegisteredComponentEditors())
        editors.push_back(r.ComponentClass.Name() + " " + r.EditorClass.Name);
    EXPECT_THAT(editors, ElementsAre("TTbExport TTbExportEditor", "TTbHTMLExport TTbHTMLExportEditor"));
}

// Describes one file-name property. Filter uses description|pattern pairs joined by further bars,
// and DefaultExt has no leading dot.
struct TFileNameCase {
    const char* ClassName;
    const char* Property;
    const char* Filter;
    const char* DefaultExt;
};

// googletest prints parameters through this, so a failing case shows as a name like
// TTbHTMLExport.CSSFileName.
void PrintTo(const TFileNameCase& Case, std::ostream* Out) { *Out << Case.ClassName << "." << Case.Property; }

// Mixes the Registration fixture into a parameterised suite, so each case starts with a fresh
// registry.
class FileNameEditors : public Registration, public ::testing::WithParamInterface<TFileNameCase> {};

TEST_P(FileNameEditors, OfferTheFormatsFilterAndExtension) {
    const TFileNameCase& c = GetParam();
    std::unique_ptr<TComponent> component(CreateComponentByClassName(c.ClassName, nullptr));
    auto editor = EditorOf(*component, c.Property);
    // The editor must derive from TTbFileNameProperty, whose filter and extension getters the test
    // reads.
    auto* fileName = dynamic_cast<TTbFileNameProperty*>(editor.get());
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->GetFilter(), c.Filter);
    EXPECT_EQ(fileName->GetDefaultExt(), c.DefaultExt);
    // The attribute set must match exactly, so an extra or missing attribute fails.
    EXPECT_EQ(fileName->GetAttributes(), (TPropertyAttributes{paMultiSelect, paRevertable, paDialog}));
}

// Thirteen cases cover every file-name row registered above. TTbHTMLExport appears twice, for
// FileName and CSSFileName, and the RTF filter carries two pairs.
INSTANTIATE_TEST_SUITE_P(
    EveryFileNameProperty, FileNameEditors,
    ::testing::Values(
        TFileNameCase{"TTbExcelExport", "FileName", "Microsoft Excel files (*.xls)|*.xls", "xls"},
        TFileNameCase{"TTbRTFExport", "FileName", "Microsoft Word files (*.doc)|*.doc|RTF files (*.rtf)|*.rtf", "doc"},
        TFileNameCase{"TTbHTMLExport", "FileName", "HTML files (*.html, *.htm)|*.html;*.htm", "html"},
        TFileNameCase{"TTbHTMLExport", "CSSFileName", "Cascading style sheets files (*.css)|*.css", "css"},
        TFileNameCase{"TTbLaTeXExport", "FileName", "LaTeX files (*.tex)|*.tex", "tex"},
        TFileNameCase{"TTbASCIIExport", "FileName", "Text files (*.txt)|*.txt", "txt"},
        TFileNameCase{"TTbSQLExport", "FileName", "SQL files (*.sql)|*.sql", "sql"},
        TFileNameCase{"TTbClipboardExport", "ClipboardViewer", "Executable files (*.exe)|*.exe", "exe"},
        TFileNameCase{"TTbXMLExport", "FileName", "XML files (*.xml)|*.xml", "xml"},
        TFileNameCase{"TTbDBFExport", "FileName", "DBF files (*.dbf)|*.dbf", "dbf"},
        TFileNameCase{"TTbExportDialog", "SaveFileName", "Configurations files (*.cfg)|*.cfg", "cfg"},
        TFileNameCase{"TTbXLSXExport", "FileName", "Excel workbooks (*.xlsx)|*.xlsx", "xlsx"},
        TFileNameCase{"TTbJSONExport", "FileName", "JSON files (*.json)|*.json", "json"}));

// The base editor is built directly rather than through the registry. Asking it for a filter or an
// extension throws EAbstractError.
TEST_F(Registration, TheBaseFileNameEditorLeavesFilterAndExtensionToItsDescendants) {
    TTbSQLExport sql;
    TTbFileNameProperty base(&Designer, {&sql}, *sql.Properties().Find("FileName"));
    EXPECT_THROW(base.GetFilter(), EAbstractError);
    EXPECT_THROW(base.GetDefaultExt(), EAbstractError);
}

// The same editor object is asked again after each SetExportType. The filter therefore reflects
// the export type at each call, not at construction.
TEST_F(Registration, ASCIIFileNameFollowsTheExportTypeAtTheTimeOfAsking) {
    TTbASCIIExport ascii;
    ascii.SetExportType(etCSV);
    auto editor = EditorOf(ascii, "FileName");
    auto* fileName = dynamic_cast<TTbFileNameProperty*>(editor.get());
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->GetFilter(), "CSV files (*.csv)|*.csv");
    EXPECT_EQ(fileName->GetDefaultExt(), "csv");
    ascii.SetExportType(etSYLK);
    EXPECT_EQ(fileName->GetFilter(), "SYLK files (*.slk)|*.slk");
    EXPECT_EQ(fileName->GetDefaultExt(), "slk");
    ascii.SetExportType(etDIF);
    EXPECT_EQ(fileName->GetFilter(), "DIF files (*.dif)|*.dif");
}

// Likewise for JSON: SetJSONLines flips one editor between .jsonl and .json.
TEST_F(Registration, JSONFileNameFollowsTheLayoutAtTheTimeOfAsking) {
    TTbJSONExport json;
    auto editor = EditorOf(json, "FileName");
    auto* fileName = dynamic_cast<TTbFileNameProperty*>(editor.get());
    ASSERT_NE(fileName, nullptr);
    json.SetJSONLines(true);
    EXPECT_EQ(fileName->GetFilter(), "JSON Lines files (*.jsonl)|*.jsonl");
    EXPECT_EQ(fileName->GetDefaultExt(), "jsonl");
    json.SetJSONLines(false);
    EXPECT_EQ(fileName->GetFilter(), "JSON files (*.json)|*.json");
    EXPECT_EQ(fileName->GetDefaultExt(), "json");
}

TEST_F(Registration, BrowseButtonOpensANonNativeFileDialogAndSetsTheChosenName) {
    TTbRTFExport rtf;
    // A current file name lets the test see that the dialog opens with it preselected.
    rtf.SetFileName("/tmp/present.doc");
    auto editor = EditorOf(rtf, "FileName");
    std::string filters, suffix, selected;
    // The handler records what the dialog offers before choosing a file, and the checks run after
    // Edit returns.
    auto ran = OnModal("OpenDialog", [&](QWidget* Modal) {
        auto* dialog = static_cast<QFileDialog*>(Modal);
        filters = dialog->nameFilters().join("|").toStdString();
        suffix = dialog->defaultSuffix().toStdString();
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        selected = dialog->selectedFiles().value(0).toStdString();
        ChooseFile(dialog, "/tmp/chosen.rtf");
    });
    editor->Edit();
    EXPECT_TRUE(*ran);
    // The two-pair filter becomes two name filters, each description keeping its pattern in
    // parentheses. Joining them with | gives exactly this text.
    EXPECT_EQ(filters, "Microsoft Word files (*.doc)|RTF files (*.rtf)");
    EXPECT_EQ(suffix, "doc");
    EXPECT_EQ(selected, "/tmp/present.doc");
    EXPECT_EQ(rtf.FileName(), "/tmp/chosen.rtf");
    EXPECT_TRUE(Designer.IsModified());

    // Clearing the flag isolates the second Edit: a rejected dialog must leave the flag false.
    Designer.SetIsModified(false);
    OnModal("OpenDialog", [](QWidget* Modal) { static_cast<QFileDialog*>(Modal)->reject(); });
    editor->Edit();
    EXPECT_EQ(rtf.FileName(), "/tmp/chosen.rtf") << "a cancelled dialog leaves the property";
    EXPECT_FALSE(Designer.IsModified());
}

// The program editor adds an All files entry after its own filter, unlike the document editors
// above.
TEST_F(Registration, ProgramFileDialogAlsoShowsAllFiles) {
    TTbClipboardExport clipboard;
    auto editor = EditorOf(clipboard, "ClipboardViewer");
    QStringList filters;
    OnModal("OpenDialog", [&](QWidget* Modal) {
        filters = static_cast<QFileDialog*>(Modal)->nameFilters();
        static_cast<QFileDialog*>(Modal)->reject();
    });
    editor->Edit();
    EXPECT_EQ(filters, QStringList({"Executable files (*.exe)", "All files (*)"}));
}

TEST_F(Registration, FormatListsFollowTheLocaleWhenTheyOpen) {
    TTbHTMLExport html;
    // FormatSettings is global, so it is saved here and restored below. EXPECT failures do not
    // abort the test, so the restore still runs.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = "dd.MM.yyyy";
    FormatSettings().LongDateFormat = "dddd, d. MMMM yyyy";
    FormatSettings().ShortTimeFormat = "hh:nn";
    FormatSettings().LongTimeFormat = "hh:nn:ss";
    // Builds a fresh editor per call and collects the list it offers, so each call sees
    // FormatSettings as it is at that moment.
    const auto values = [&](const char* Property) {
        auto editor = EditorOf(*html.Formats(), Property);
        EXPECT_TRUE(editor->GetAttributes().Contains(paValueList)) << Property;
        std::vector<std::string> result;
        editor->GetValues([&](const std::string& V) { result.push_back(V); });
        return result;
    };
    // Each date format is paired with the short and then the long time, short date first. The two
    // dates and the two times follow alone: 2 × 2 + 2 + 2 = 8 entries.
    EXPECT_THAT(values("DateTimeFormat"),
                ElementsAre("dd.MM.yyyy hh:nn", "dd.MM.yyyy hh:nn:ss", "dddd, d. MMMM yyyy hh:nn",
                            "dddd, d. MMMM yyyy hh:nn:ss", "dd.MM.yyyy", "dddd, d. MMMM yyyy", "hh:nn", "hh:nn:ss"));
    EXPECT_THAT(values("DateFormat"), ElementsAre("dd.MM.yyyy", "dddd, d. MMMM yyyy"));
    EXPECT_THAT(values("TimeFormat"), ElementsAre("hh:nn", "hh:nn:ss"));
    // Changed after the earlier lists were read; the next editor shows the new short time first.
    FormatSettings().ShortTimeFormat = "h:mm AMPM";
    EXPECT_EQ(values("TimeFormat")[0], "h:mm AMPM");
    FormatSettings() = saved;

    // The value list only suggests values: SetValue stores free text unchanged.
    auto typed = EditorOf(*html.Formats(), "DateFormat");
    typed->SetValue("yyyy-mm-dd (own)");
    EXPECT_EQ(html.Formats()->DateFormat(), "yyyy-mm-dd (own)") << "a typed format stays as typed";
}

// Two owners times two properties gives four editors, each checked for the same attributes and the
// same about box.
TEST_F(Registration, AboutAndVersionAreReadOnlyAndShowTheAboutBox) {
    TTbSQLExport sql;
    TTbExportDialog dialog;
    for (TPersistent* component : std::vector<TPersistent*>{&sql, &dialog})
        for (const char* property : {"About", "_Version"}) {
            auto editor = EditorOf(*component, property);
            EXPECT_EQ(editor->GetAttributes(), (TPropertyAttributes{paDialog, paReadOnly})) << property;
            std::string title, text;
            // The handler closes the about box with its OK button so Edit can return.
            auto ran = OnModal("AboutF", [&](QWidget* Modal) {
                title = Modal->windowTitle().toStdString();
                text = Modal->findChild<QLabel*>("lbAbout")->text().toStdString();
                Modal->findChild<QPushButton*>("OKBtn")->click();
            });
            editor->Edit();
            EXPECT_TRUE(*ran);
            EXPECT_EQ(title, "About Tabulon");
            EXPECT_EQ(text, "Tabulon Component Suite\nversion 1.99 -- May, 2002.");
        }
}

}  // namespace
}  // namespace tabulon::test
