// Every text the designer and its editors show goes through Qt's translation
// system: under a translator that marks each text it is asked for, every text
// a user reads comes out marked, but for those shown as they are (component
// class names, the template sample's data, arrows).
#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <set>

#include "design/DesignerWindow.h"
#include "design/TbExpAbout.h"
#include "design/TbExpDsgn.h"
#include "design/TbExpReg.h"
#include "design/TbFieldsEditDlg.h"
#include "design/TbHTMLTemplateEditDlg.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/text/TbSQLExport.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::IsEmpty;
using ::testing::StartsWith;

// Marker that TMarkingTranslator puts before each source text; the tests look for it anywhere in a
// text, or require it at the start where the text is used whole.
const char* const kMark = "\u00bb";

// Puts kMark before every text it is asked to translate, in every context.
class TMarkingTranslator : public QTranslator {
public:
    // No translation file is ever loaded into this translator, so without this override it would
    // report itself as empty.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so every lookup is marked the same
    // way; a null Source yields a null QString.
    QString translate(const char*, const char* Source, const char*, int) const override {
        return Source ? QString::fromUtf8(kMark) + QString::fromUtf8(Source) : QString();
    }
};

// Tests for containment rather than a prefix, so a translated pattern filled in with arguments (a
// message with a name or count) still counts as marked.
bool Marked(const QString& Text) { return Text.contains(QString::fromUtf8(kMark)); }

// The texts a user reads in Window (its title, labels, buttons, tooltips,
// group and tab captions, list headings, menus) that are not marked, but
// those in AsTheyAre. Windows of their own inside it (file and colour
// dialogs) are left out.
std::vector<std::string> Unmarked(QWidget* Window, const std::set<QString>& AsTheyAre = {}) {
    // findChildren does not return Window itself, so its own title and tooltip are collected here.
    QStringList texts{Window->windowTitle(), Window->toolTip()};
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        // Skips widgets that live in a separate top-level window parented here, such as the HTML
        // editor's file dialogs; those are checked by title in the tests instead.
        if (w->window() != Window) continue;
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        // Only the header row of a tree is read; its items are data, not captions.
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (int i = 0; i < tree->columnCount(); ++i) texts << tree->headerItem()->text(i);
        // Menus are read one level deep: each menu title, then the text and tooltip of each entry
        // in that menu, with separators skipped because they carry no text.
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* menu : bar->actions()) {
                texts << menu->text();
                if (menu->menu())
                    for (QAction* entry : menu->menu()->actions())
                        if (!entry->isSeparator()) texts << entry->text() << entry->toolTip();
            }
    }
    std::vector<std::string> unmarked;
    for (const QString& text : texts)
        if (!text.isEmpty() && !Marked(text) && !AsTheyAre.count(text)) unmarked.push_back(text.toStdString());
    return unmarked;
}

// The text of the next modal window of that name (a message box's message,
// another window's title), which is then closed.
std::shared_ptr<QString> Capture(const char* Name) {
    // Shared so the handler, which runs later inside the modal window's event loop, can still
    // write the text after Capture has returned.
    auto text = std::make_shared<QString>();
    OnModal(Name, [text](QWidget* Modal) {
        auto* box = qobject_cast<QMessageBox*>(Modal);
        *text = box ? box->text() : Modal->windowTitle();
        // Rejecting the window ends its modal loop, so the call that opened it returns to the
        // test.
        static_cast<QDialog*>(Modal)->reject();
    });
    return text;
}

class Translations : public ::testing::Test {
protected:
    // Installed before each test builds its windows, so every text they fetch passes through the
    // marking translator.
    void SetUp() override { QCoreApplication::installTranslator(&Marking); }
    void TearDown() override {
        // Removed before the fixture member is destroyed, and ClearRegistrations undoes any
        // Register call a test made, so later tests start untranslated and unregistered.
        QCoreApplication::removeTranslator(&Marking);
        ClearRegistrations();
    }
    TMarkingTranslator Marking;
};

TEST_F(Translations, DesignerWindowShowsEveryTextTranslated) {
    TfrmDesigner window;
    // An HTML export is placed on the form so the window also shows the texts that belong to a
    // placed component.
    window.PlaceComponent("TTbHTMLExport");
    // Component class names, reduced by ComponentBaseName for each registered class, are shown as
    // they are, and so is "...".
    std::set<QString> classNames{"..."};
    for (const TPaletteEntry& page : RegisteredComponents())
        for (const std::string& name : page.ClassNames)
            classNames.insert(QString::fromStdString(ComponentBaseName(name)));
    EXPECT_THAT(Unmarked(&window, classNames), IsEmpty());

    // Set up before RunForm, because the error window it opens is modal and blocks until closed.
    auto error = Capture("RunError");
    // The form is marked unmodified before NewForm and again at the end, so neither NewForm nor
    // the window's destruction meets a modified form.
    window.Designer()->SetIsModified(false);
    window.NewForm();
    // Running a new, empty form fails and shows the RunError window whose message is captured.
    EXPECT_FALSE(window.RunForm());
    EXPECT_TRUE(Marked(*error)) << error->toStdString();
    window.Designer()->SetIsModified(false);
}

TEST_F(Translations, EditorDialogsShowEveryTextTranslated) {
    TAboutF about;
    EXPECT_THAT(Unmarked(&about), IsEmpty());
    TfmTbFieldsEditDlg fields;
    // The field-moving arrow buttons are exempt.
    EXPECT_THAT(Unmarked(&fields, {">", ">>", "<", "<<"}), IsEmpty());
    TfmTbHTMLTemplateEditDlg html;
    // The template sample's column names and cells are exempt, each cell with the leading space it
    // shows.
    EXPECT_THAT(Unmarked(&html, {"Num", "Name", "Age", " 1", " John", " 34", " 2", " Marcella", " 27", " 3", " Alex",
                                 " 25", " 4", " Julia", " 48"}),
                IsEmpty());
    // Unmarked leaves these file dialogs out because they are separate windows, so their titles
    // are checked here.
    for (const char* name : {"sdTemplate", "odTemplate"})
        EXPECT_TRUE(Marked(Child<QFileDialog>(&html, name)->windowTitle())) << name;
}

TEST_F(Translations, EditorsCaptionsMessagesVerbsAndFiltersAreTranslated) {
    Register();
    const std::unique_ptr<TMemDataset> data = SmallDataset();
    TDataModule form;
    form.SetName("Form1");
    TDesigner designer(&form);
    auto* html = new TTbHTMLExport(&form);
    html->SetName("HTMLExport1");

    std::unique_ptr<TComponentEditor> editor = GetComponentEditor(html, &designer);
    // The HTML export's editor offers three verbs, and each verb's text must itself begin with the
    // marker.
    ASSERT_EQ(editor->GetVerbCount(), 3);
    for (int i = 0; i < editor->GetVerbCount(); ++i) EXPECT_THAT(editor->GetVerb(i), StartsWith(kMark)) << i;

    auto noDataset = Capture("ShowMessage");
    // With no dataset set, verb 0 only shows a message; once a dataset is set, the same verb opens
    // the fields editor.
    editor->ExecuteVerb(0);
    EXPECT_TRUE(Marked(*noDataset)) << noDataset->toStdString();
    html->SetDataset(data.get());
    auto fieldsCaption = Capture("fmTbFieldsEditDlg");
    editor->ExecuteVerb(0);
    EXPECT_TRUE(Marked(*fieldsCaption)) << fieldsCaption->toStdString();
    auto templateCaption = Capture("fmTbHTMLTemplateEditDlg");
    // Edit, the default action, opens the HTML template editor, whose caption is captured.
    editor->Edit();
    EXPECT_TRUE(Marked(*templateCaption)) << templateCaption->toStdString();

    // Finds the editor for Object's property called Name among its published properties; when
    // there is none, the test records a failure.
    const auto property = [&](TPersistent& Object, const char* Name) {
        for (const TPropInfo& info : Object.Properties().Props())
            if (info.Name == Name) return GetPropertyEditor(&designer, {&Object}, info);
        ADD_FAILURE() << "no property " << Name;
        return std::unique_ptr<TPropertyEditor>();
    };
    auto lines = Capture("StringListEditor");
    property(*html, "ExportedFields")->Edit();
    EXPECT_TRUE(Marked(*lines)) << lines->toStdString();
    try {
        // Naming a component the form does not have must raise EConvertError, and its message must
        // be translated.
        property(*html, "Dataset")->SetValue("Gone");
        ADD_FAILURE() << "a component the form lacks was taken";
    } catch (const EConvertError& e) {
        EXPECT_THAT(e.what(), StartsWith(kMark));
    }

    // Every file-name editor's filter, of the suite's texts or of its own.
    int filters = 0;
    // Builds one instance of every registered class and asks the designer for an editor for each
    // property; only file-name editors have a filter to check.
    for (const TPaletteEntry& page : RegisteredComponents())
        for (const std::string& className : page.ClassNames) {
            std::unique_ptr<TComponent> component(CreateComponentByClassName(className, nullptr));
            for (const TPropInfo& info : component->Properties().Props()) {
                std::unique_ptr<TPropertyEditor> edit = GetPropertyEditor(&designer, {component.get()}, info);
                if (auto* fileName = dynamic_cast<TTbFileNameProperty*>(edit.get())) {
                    EXPECT_THAT(fileName->GetFilter(), StartsWith(kMark)) << className << "." << info.Name;
                    ++filters;
                }
            }
        }
    // The count checks that the loop really reached the file-name properties; adding or removing
    // one changes this number.
    EXPECT_EQ(filters, 13);
}

}  // namespace
}  // namespace tabulon::test
