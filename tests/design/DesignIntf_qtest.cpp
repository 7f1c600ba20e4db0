// The design-time framework: class references, property editors writing to
// every selected object, the registries' choice of editors, and the default
// component editor's walk over the properties.
#include <gmock/gmock.h>

#include "design/DesignIntf.h"
#include "exporters/documents/TbHTMLExport.h"
#include "exporters/text/TbASCIIExport.h"
#include "exporters/text/TbSQLExport.h"
#include "platform/datasets/MemDataset.h"
#include "tests/design/DesignTestSupport.h"

namespace tabulon::test {
namespace {

using ::testing::ElementsAre;

// Class references shared by the tests below: kHTML and kSQL are sibling descendants of kExport,
// which descends from kComponent, as the first test checks.
const TClassRef kComponent = TClassRef::Of<TComponent>("TComponent");
const TClassRef kExport = TClassRef::Of<TTbExport>("TTbExport");
const TClassRef kHTML = TClassRef::Of<TTbHTMLExport>("TTbHTMLExport");
const TClassRef kSQL = TClassRef::Of<TTbSQLExport>("TTbSQLExport");

// The rules of InheritsFrom and Is: a class counts as its own descendant, and descent runs one way
// only, so an ancestor never inherits from its descendant.
TEST(ClassRef, KnowsDescentAndInstances) {
    EXPECT_TRUE(kHTML.InheritsFrom(kExport));
    EXPECT_TRUE(kHTML.InheritsFrom(kHTML));
    EXPECT_TRUE(kHTML.InheritsFrom(kComponent));
    // A default-constructed reference on the right side matches every class.
    EXPECT_TRUE(kHTML.InheritsFrom(TClassRef()));
    EXPECT_FALSE(kExport.InheritsFrom(kHTML));
    EXPECT_FALSE(kSQL.InheritsFrom(kHTML));
    // On the left side the empty reference inherits from nothing, not even from a real class.
    EXPECT_FALSE(TClassRef().InheritsFrom(kExport));
    TTbHTMLExport html;
    TTbSQLExport sql;
    EXPECT_TRUE(kExport.Is(&html));
    EXPECT_FALSE(kHTML.Is(&sql));
    // Is with an empty reference accepts an object of any class.
    EXPECT_TRUE(TClassRef().Is(&sql));
}

// Registrations live in registries shared between tests, so each test starts and ends with them
// cleared and no test's editors reach another test's choices.
class Registries : public ::testing::Test {
protected:
    void SetUp() override { ClearRegistrations(); }
    void TearDown() override { ClearRegistrations(); }
};

// Editors that tell which registration made them.
class TFirstEditor : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    // Returns a fixed mark instead of the property's value, so Chosen reveals which registration
    // produced the editor.
    std::string GetValue() const override { return "first"; }
};
// Same as TFirstEditor but with its own mark, so the two can be told apart.
class TSecondEditor : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    std::string GetValue() const override { return "second"; }
};

// Builds the editor that the registries choose for one object's property, with no designer, and
// reads its value; the property must exist in the object's table because Find's result is
// dereferenced.
std::string Chosen(TPersistent& Object, const char* Property) {
    return GetPropertyEditor(nullptr, {&Object}, *Object.Properties().Find(Property))->GetValue();
}

// The ranking traced step by step: a registration for the property's name beats one for any name,
// a nearer class beats an ancestor whatever the order of registration, the later of two equal
// registrations wins, and the property type must match in every case.
TEST_F(Registries, PropertyEditorForTheNameWinsThenTheDerivedClassThenTheLaterRegistration) {
    TTbHTMLExport html;
    html.SetFileName("page.html");
    TTbSQLExport sql;
    sql.SetFileName("script.sql");
    // Without a registration: the standard editor of the kind shows the value.
    EXPECT_EQ(Chosen(html, "FileName"), "page.html");

    // An empty property name registers the editor for every string property of kHTML and its
    // descendants.
    RegisterPropertyEditor("string", kHTML, "", TPropertyEditorClass::Of<TFirstEditor>("TFirstEditor"));
    EXPECT_EQ(Chosen(html, "FileName"), "first");
    EXPECT_EQ(Chosen(sql, "FileName"), "script.sql") << "a registration for a class reaches only its descendants";
    // Although kExport is an ancestor of kHTML, this registration is for the property's own name,
    // so it beats the unnamed registration made for kHTML.
    RegisterPropertyEditor("string", kExport, "FileName", TPropertyEditorClass::Of<TSecondEditor>("TSecondEditor"));
    EXPECT_EQ(Chosen(html, "FileName"), "second") << "one for the property's name wins over one for any name";
    // Title has no registration under its own name, so the unnamed one for kHTML still applies.
    EXPECT_EQ(Chosen(html, "Title"), "first");
    // The lower-case "filename" matches FileName; with both registrations named, the one for kHTML
    // wins because it is nearer than kExport.
    RegisterPropertyEditor("string", kHTML, "filename", TPropertyEditorClass::Of<TFirstEditor>("TFirstEditor"));
    EXPECT_EQ(Chosen(html, "FileName"), "first") << "the derived class wins, names without regard to case";
    // Registering for the ancestor again afterwards changes nothing, because class nearness
    // outranks the order of registration.
    RegisterPropertyEditor("string", kExport, "FileName", TPropertyEditorClass::Of<TSecondEditor>("TSecondEditor"));
    EXPECT_EQ(Chosen(html, "FileName"), "first") << "a later registration for an ancestor does not win";
    // This has the same class and name as the lower-case registration above, so only order
    // separates the two, and the later one wins.
    RegisterPropertyEditor("string", kHTML, "FileName", TPropertyEditorClass::Of<TSecondEditor>("TSecondEditor"));
    EXPECT_EQ(Chosen(html, "FileName"), "second") << "the later of two equal registrations wins";
    // Registered under "integer" while Title is a string property, so this registration is
    // ignored.
    RegisterPropertyEditor("integer", kHTML, "Title", TPropertyEditorClass::Of<TSecondEditor>("TSecondEditor"));
    EXPECT_EQ(Chosen(html, "Title"), "first") << "the property type must match";
}

// Component editors that tell themselves apart by their verb count: 1 for the exporter base class
// and 2 for the HTML exporter.
class TExportEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() override { return 1; }
};
class THTMLEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    int GetVerbCount() override { return 2; }
};

// kHTML is registered before kExport, yet the HTML exporter gets THTMLEditor, so the choice goes
// by class nearness and not by order. A dataset, which is no exporter, falls back to
// TDefaultEditor.
TEST_F(Registries, ComponentEditorOfTheMostDerivedClass) {
    TTbHTMLExport html;
    TTbSQLExport sql;
    TMemDataset data;
    RegisterComponentEditor(kHTML, TComponentEditorClass::Of<THTMLEditor>("THTMLEditor"));
    RegisterComponentEditor(kExport, TComponentEditorClass::Of<TExportEditor>("TExportEditor"));
    EXPECT_EQ(GetComponentEditor(&html, nullptr)->GetVerbCount(), 2);
    EXPECT_EQ(GetComponentEditor(&sql, nullptr)->GetVerbCount(), 1);
    // Only the type of the editor matters here, so the raw pointer is taken and cast to test for
    // TDefaultEditor.
    EXPECT_NE(dynamic_cast<TDefaultEditor*>(GetComponentEditor(&data, nullptr).get()), nullptr);
}

// Registering again for an existing page adds the new classes to that page instead of adding a
// page, and pages keep the order of their first registration.
TEST_F(Registries, PalettePagesKeepTheirOrderAndGrow) {
    RegisterComponents("Tabulon", {"TTbHTMLExport"});
    RegisterComponents("Data Access", {"TSQLiteDataset"});
    RegisterComponents("Tabulon", {"TTbSQLExport"});
    ASSERT_EQ(RegisteredComponents().size(), 2u);
    EXPECT_EQ(RegisteredComponents()[0].Page, "Tabulon");
    EXPECT_THAT(RegisteredComponents()[0].ClassNames, ElementsAre("TTbHTMLExport", "TTbSQLExport"));
}

// One editor serves two objects: each setter writes to both of them, and each call to a setter
// marks the designer modified and fires OnModified once.
TEST(PropertyEditor, SettersWriteToEverySelectedObjectAndMarkTheFormModified) {
    TDesigner designer;
    int notices = 0;
    designer.OnModified = [&] { ++notices; };
    TTbASCIIExport a, b;
    const TPropertyTable& table = a.Properties();
    // Both objects are TTbASCIIExport, so the one property info taken from a's table fits b as
    // well.
    auto type = GetPropertyEditor(&designer, {&a, &b}, *table.Find("ExportType"));
    type->SetOrdValue(etSYLK);
    EXPECT_EQ(a.ExportType(), etSYLK);
    EXPECT_EQ(b.ExportType(), etSYLK);
    EXPECT_TRUE(designer.IsModified());
    EXPECT_EQ(notices, 1);
    // Changing b directly makes the selection disagree; the getters then report a's value.
    b.SetExportType(etCSV);
    EXPECT_EQ(type->GetOrdValue(), etSYLK) << "values are read from the first object";
    EXPECT_EQ(type->GetValue(), "etSYLK");
    // Enumeration names match without regard to case, so "etcsv" sets etCSV.
    type->SetValue("etcsv");
    EXPECT_EQ(a.ExportType(), etCSV);

    auto name = GetPropertyEditor(&designer, {&a, &b}, *table.Find("FileName"));
    name->SetStrValue("both.txt");
    EXPECT_EQ(a.FileName(), "both.txt");
    EXPECT_EQ(b.FileName(), "both.txt");
    // Three notices in all, because SetOrdValue, SetValue and SetStrValue each made one.
    EXPECT_EQ(notices, 3);
}

// Covers one property of each kind: a boolean with a value list, a color with a dialog, a
// sub-object that unfolds but takes no typing, and an integer that refuses text.
TEST(PropertyEditor, ValuesOfEachKind) {
    TTbHTMLExport html;
    const auto editor = [&](TPersistent& Object, const char* Name) {
        return GetPropertyEditor(nullptr, {&Object}, *Object.Properties().Find(Name));
    };
    auto show = editor(html, "ShowFile");
    std::vector<std::string> values;
    show->GetValues([&](const std::string& V) { values.push_back(V); });
    // The boolean offers its two values with false first; "true" is ordinal 1.
    EXPECT_THAT(values, ElementsAre("false", "true"));
    show->SetValue("true");
    EXPECT_EQ(show->GetOrdValue(), 1);
    EXPECT_TRUE(show->GetAttributes().Contains(paValueList));

    // The color lives on the HTMLOptions sub-object, so the editor is built for that object and
    // not for html.
    auto background = editor(*html.HTMLOptions(), "BackgroundColor");
    background->SetValue("#102030");
    // "#102030" is written as red, green, blue, while the stored TColor keeps red in its low byte,
    // so it reads 0x302010; GetValue turns it back into the same text.
    EXPECT_EQ(html.HTMLOptions()->BackgroundColor(), 0x302010);
    EXPECT_EQ(background->GetValue(), "#102030");
    EXPECT_TRUE(background->GetAttributes().Contains(paDialog));

    auto options = editor(html, "HTMLOptions");
    // A sub-object shows its class name in parentheses as its value.
    EXPECT_EQ(options->GetValue(), "(THTMLOptions)");
    EXPECT_TRUE(options->GetAttributes().Contains(paSubProperties));
    EXPECT_TRUE(options->GetAttributes().Contains(paReadOnly));

    auto records = editor(html, "MaxRecords");
    // The failed conversion throws EConvertError and MaxRecords keeps its value of 0.
    EXPECT_THROW(records->SetValue("many"), EConvertError);
    EXPECT_EQ(html.MaxRecords(), 0);
}

// The editor offers only those components of the designer's form that fit the property's class:
// the SQL exporter and the HTML exporter itself are left out.
TEST(PropertyEditor, ComponentReferenceOffersTheFormsComponentsOfAFittingClass) {
    TDataModule form;
    form.SetName("Form1");
    auto* data = new TMemDataset(&form);
    data->SetName("Orders");
    auto* other = new TTbSQLExport(&form);
    other->SetName("Script");
    auto* html = new TTbHTMLExport(&form);
    html->SetName("Page");
    // The designer is given the form, and the reference editor takes its choices from that form.
    TDesigner designer(&form);
    auto dataset = GetPropertyEditor(&designer, {html}, *html->Properties().Find("Dataset"));
    std::vector<std::string> values;
    dataset->GetValues([&](const std::string& V) { values.push_back(V); });
    EXPECT_THAT(values, ElementsAre("Orders"));
    EXPECT_EQ(html->Dataset(), nullptr) << "offering the values leaves the reference as it was";
    // The name matches without regard to case, and GetValue then gives the component's own
    // spelling.
    dataset->SetValue("orders");
    EXPECT_EQ(html->Dataset(), data);
    EXPECT_EQ(dataset->GetValue(), "Orders");
    // A component of the wrong class and an unknown name both throw, and in both cases the
    // reference stays as it was.
    EXPECT_THROW(dataset->SetValue("Script"), EConvertError);
    EXPECT_THROW(dataset->SetValue("Nobody"), EConvertError);
    EXPECT_EQ(html->Dataset(), data);
    // An empty text clears the reference to null.
    dataset->SetValue("");
    EXPECT_EQ(html->Dataset(), nullptr);
}

// A default editor that records the properties it is offered and stops at one.
class TRecordingEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    // Names of the properties offered to EditProperty, in the order they were offered.
    std::vector<std::string> Offered;
    // Name of the property at which EditProperty stops the walk.
    std::string StopAt;

protected:
    // Edit calls this once for each property; setting Continue to false ends the walk after the
    // current property.
    void EditProperty(TPropertyEditor& Prop, bool& Continue) override {
        Offered.push_back(Prop.GetName());
        if (Prop.GetName() == StopAt) Continue = false;
    }
};

// Edit offers every property in Props() order. With StopAt set to the third name, the walk stops
// after three offers, and the count includes the property that stopped it.
TEST(DefaultEditor, WalksThePropertiesInTableOrderUntilOneStopsIt) {
    TTbSQLExport sql;
    TRecordingEditor all(&sql, nullptr);
    all.Edit();
    std::vector<std::string> names;
    for (const TPropInfo& p : sql.Properties().Props()) names.push_back(p.Name);
    EXPECT_EQ(all.Offered, names);
    TRecordingEditor stopped(&sql, nullptr);
    // Requires TTbSQLExport to have at least three properties.
    stopped.StopAt = names[2];
    stopped.Edit();
    EXPECT_EQ(stopped.Offered.size(), 3u);
}

}  // namespace
}  // namespace tabulon::test
