/*
 * Implements the design-time layer. Property editors read a property's text from the first
 * selected object, and text or ordinal writes go to every selected object through SetText, which
 * then tells the designer. The colour, font and string list editors open a modal Qt dialog and
 * write only when it is accepted. Three process-wide registries hold palette pages and editor
 * registrations. GetPropertyEditor and GetComponentEditor pick the best matching registration, or
 * else fall back to the editor for the property's kind or to TDefaultEditor.
 */
#include "design/DesignIntf.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <QColorDialog>

#include "dialog/QtCompat.h"
#include "dialog/TbTranslations.h"
#include "platform/Graphics.h"
#include "platform/StringUtils.h"

namespace tabulon {

// The names follow TPropertyAttribute's declaration order, so a name's index is its enumerator's
// value: "paDialog" is at 2.
const TEnumInfo TPropertyAttributeInfo{
    "TPropertyAttribute",
    {"paValueList", "paSubProperties", "paDialog", "paMultiSelect", "paSortList", "paReadOnly", "paRevertable"}};

namespace {

// Walks depth-first, putting each component before the components it owns, so the root comes first
// in Tree.
void CollectTree(TComponent* C, std::vector<TComponent*>& Tree) {
    Tree.push_back(C);
    for (int i = 0; i < C->ComponentCount(); ++i) CollectTree(C->Components(i), Tree);
}

struct TRegistries {
    std::vector<TPaletteEntry> Components;
    std::vector<TPropertyEditorRegistration> PropertyEditors;
    std::vector<TComponentEditorRegistration> ComponentEditors;
};

// A function-local static is built on the first call, so registrations made during the static
// initialization of other files find it ready.
TRegistries& Registries() {
    static TRegistries registries;
    return registries;
}

// The standard editor of a property kind.
std::unique_ptr<TPropertyEditor> StandardEditor(TDesigner* Designer, std::vector<TPersistent*> Components,
                                                const TPropInfo& Info) {
    switch (Info.Kind) {
        case TPropKind::String: return std::make_unique<TStringProperty>(Designer, std::move(Components), Info);
        case TPropKind::Integer: return std::make_unique<TIntegerProperty>(Designer, std::move(Components), Info);
        case TPropKind::Char: return std::make_unique<TCharProperty>(Designer, std::move(Components), Info);
        // Booleans share the enumeration editor, which offers False and True as its value list.
        case TPropKind::Boolean:
        case TPropKind::Enum: return std::make_unique<TEnumProperty>(Designer, std::move(Components), Info);
        case TPropKind::Set: return std::make_unique<TSetProperty>(Designer, std::move(Components), Info);
        case TPropKind::Color: return std::make_unique<TColorProperty>(Designer, std::move(Components), Info);
        case TPropKind::Strings: return std::make_unique<TStringListProperty>(Designer, std::move(Components), Info);
        case TPropKind::Font: return std::make_unique<TFontProperty>(Designer, std::move(Components), Info);
        case TPropKind::Object: return std::make_unique<TClassProperty>(Designer, std::move(Components), Info);
        case TPropKind::Component: return std::make_unique<TComponentProperty>(Designer, std::move(Components), Info);
    }
    // Any kind the switch does not name gets the plain base editor.
    return std::make_unique<TPropertyEditor>(Designer, std::move(Components), Info);
}

}  // namespace

// ---------------------------------------------------------------- property editors

TPropertyEditor::TPropertyEditor(TDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo& Info)
    : FDesigner(Designer), FComponents(std::move(Components)), FInfo(Info) {
    if (FComponents.empty()) throw Exception("a property editor needs at least one object");
}

TPropertyAttributes TPropertyEditor::GetAttributes() const { return {paMultiSelect, paRevertable}; }

TPersistent* TPropertyEditor::GetComponent(int Index) const {
    // Both ends are checked so that a negative Index is reported rather than wrapped by the size_t
    // cast below.
    if (Index < 0 || Index >= PropCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

std::string TPropertyEditor::GetValue() const {
    if (FInfo.Kind == TPropKind::Color) {
        const TColor color = static_cast<TColor>(GetOrdValue());
        if (color < 0) return std::to_string(color);
        char text[8];
        // Red is the low byte: 0x123456 reads as R 0x56, G 0x34, B 0x12 and shows as "#563412".
        // The eight-byte buffer holds the seven characters and the terminator exactly.
        std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        return text;
    }
    return FInfo.GetText ? GetStrValue() : std::string();
}

void TPropertyEditor::SetValue(const std::string& Value) { SetText(Value); }

std::string TPropertyEditor::GetStrValue() const {
    if (!FInfo.GetText) throw EConvertError("property \"" + FInfo.Name + "\" has no text value");
    return FInfo.GetText(*FComponents.front());
}

void TPropertyEditor::SetStrValue(const std::string& Value) { SetText(Value); }

std::int64_t TPropertyEditor::GetOrdValue() const {
    // Every kind is read back from its text: a Char "Ab" gives 65, an empty one 0, and Integer and
    // Color fall to TextToInt.
    const std::string text = GetStrValue();
    switch (FInfo.Kind) {
        case TPropKind::Enum: return FInfo.Enum->Ordinal(text);
        case TPropKind::Boolean: return TextToBool(text) ? 1 : 0;
        case TPropKind::Char: return static_cast<unsigned char>(text.empty() ? '\0' : text[0]);
        case TPropKind::Set: return static_cast<std::int64_t>(TextToSet(text, *FInfo.Enum));
        default: return TextToInt(text);
    }
}

void TPropertyEditor::SetOrdValue(std::int64_t Value) {
    switch (FInfo.Kind) {
        case TPropKind::Enum:
            // With three value names, 0 to 2 are accepted and 3 raises before any object is
            // touched.
            if (Value < 0 || Value >= static_cast<std::int64_t>(FInfo.Enum->Names.size()))
                throw EConvertError(std::to_string(Value) + " is not a value of " + FInfo.Enum->TypeName);
            SetText(FInfo.Enum->Names[static_cast<std::size_t>(Value)]);
            break;
        case TPropKind::Boolean: SetText(BoolToText(Value != 0)); break;
        case TPropKind::Char: SetText(std::string(1, static_cast<char>(Value))); break;
        case TPropKind::Set: SetText(SetToText(static_cast<std::uint64_t>(Value), *FInfo.Enum)); break;
        default: SetText(std::to_string(Value)); break;
    }
}

void TPropertyEditor::SetText(const std::string& Text) {
    // Modified is reached only after every object took the text; a throw from any object skips it.
    for (TPersistent* object : FComponents) SetPropertyText(*object, FInfo, Text);
    if (FDesigner) FDesigner->Modified();
}

TPropertyAttributes TStringProperty::GetAttributes() const { return {paMultiSelect, paRevertable}; }
TPropertyAttributes TIntegerProperty::GetAttributes() const { return {paMultiSelect, paRevertable}; }
TPropertyAttributes TCharProperty::GetAttributes() const { return {paMultiSelect, paRevertable}; }

TPropertyAttributes TEnumProperty::GetAttributes() const {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TEnumProperty::GetValues(const TGetStrProc& Proc) {
    // Booleans list their two texts with false first, matching ordinals 0 and 1.
    if (GetPropInfo().Kind == TPropKind::Boolean) {
        Proc(BoolToText(false));
        Proc(BoolToText(true));
        return;
    }
    for (const std::string& name : GetPropInfo().Enum->Names) Proc(name);
}

void TEnumProperty::SetValue(const std::string& Value) {
    // Going through the ordinal makes SetOrdValue write the canonical text, either BoolToText or
    // the enumeration's own spelling of the name, not the text as typed.
    if (GetPropInfo().Kind == TPropKind::Boolean)
        SetOrdValue(TextToBool(Value) ? 1 : 0);
    else
        SetOrdValue(EnumOrdinal(Value, *GetPropInfo().Enum));
}

TPropertyAttributes TSetProperty::GetAttributes() const { return {paMultiSelect, paRevertable}; }

TPropertyAttributes TColorProperty::GetAttributes() const { return {paMultiSelect, paDialog, paRevertable}; }

void TColorProperty::Edit() {
    QColorDialog dialog;
    dialog.setObjectName("ColorDialog");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // The present colour is read as a number, so a property whose text is no number raises before
    // the dialog opens.
    dialog.setCurrentColor(qt::ToQColor(static_cast<TColor>(GetOrdValue())));
    if (dialog.exec() == QDialog::Accepted) SetOrdValue(qt::FromQColor(dialog.currentColor()));
}

TPropertyAttributes TClassProperty::GetAttributes() const { return {paMultiSelect, paSubProperties, paReadOnly}; }

std::string TClassProperty::GetValue() const { return "(" + GetPropInfo().TypeName + ")"; }

TPropertyAttributes TFontProperty::GetAttributes() const {
    return {paMultiSelect, paSubProperties, paDialog, paReadOnly};
}

void TFontProperty::Edit() {
    // Only the first object's font seeds the dialog; if its property holds no TFont, nothing
    // opens.
    auto* first = dynamic_cast<TFont*>(GetPropInfo().GetObject(*GetComponent(0)));
    if (!first) return;
    QFontDialog dialog;
    dialog.setObjectName("FontDialog");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(qt::ToQFont(*first));
    if (dialog.exec() != QDialog::Accepted) return;
    // Objects whose property holds no TFont are skipped. The font is assigned directly rather than
    // through SetText, hence the explicit Modified below.
    for (int i = 0; i < PropCount(); ++i)
        if (auto* font = dynamic_cast<TFont*>(GetPropInfo().GetObject(*GetComponent(i))))
            qt::AssignQFont(*font, dialog.selectedFont());
    if (Designer()) Designer()->Modified();
}

TPropertyAttributes TStringListProperty::GetAttributes() const { return {paMultiSelect, paDialog, paReadOnly}; }

void TStringListProperty::Edit() {
    qt::EnsureTranslations();
    QDialog dialog;
    dialog.setObjectName("StringListEditor");
    dialog.setWindowTitle(tr("String List Editor"));
    auto* memo = new QPlainTextEdit;
    memo->setObjectName("Memo");
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // CRLF is turned into LF, and below one trailing newline is dropped so that text ending in a
    // line break shows no empty last line.
    memo->setPlainText(qt::Q(GetStrValue()).replace("\r\n", "\n"));
    if (memo->toPlainText().endsWith('\n')) memo->setPlainText(memo->toPlainText().chopped(1));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The layout installs itself on the dialog and reparents memo and buttons to it, so the
    // stack-held dialog deletes them on return.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo);
    layout->addWidget(buttons);
    dialog.resize(420, 300);
    // The text is saved with LF breaks and without the trailing newline it may have had.
    if (dialog.exec() == QDialog::Accepted) SetText(qt::S(memo->toPlainText()));
}

TPropertyAttributes TComponentProperty::GetAttributes() const {
    return {paMultiSelect, paValueList, paSortList, paRevertable};
}

void TComponentProperty::GetValues(const TGetStrProc& Proc) {
    if (!Designer() || !Designer()->Root()) return;
    std::vector<TComponent*> tree;
    CollectTree(Designer()->Root(), tree);
    // A component fits when the property's setter takes it; the present
    // reference is put back afterwards.
    TPersistent& object = *GetComponent(0);
    // Candidates are tested by assigning them on the first object only; a setter that rejects one
    // raises EConvertError, which drops it silently.
    TComponent* present = GetPropInfo().GetComponent(object);
    for (TComponent* candidate : tree) {
        if (candidate == &object || candidate->Name().empty()) continue;
        try {
            GetPropInfo().SetComponent(object, candidate);
            Proc(candidate->Name());
        } catch (const EConvertError&) {
        }
    }
    // The reference held before the probe is assigned back, so offering values leaves the object
    // as it was.
    GetPropInfo().SetComponent(object, present);
}

std::string TComponentProperty::GetValue() const {
    const TComponent* target = GetPropInfo().GetComponent(*GetComponent(0));
    return target ? target->Name() : std::string();
}

void TComponentProperty::SetValue(const std::string& Value) {
    TComponent* target = nullptr;
    // Blank or whitespace-only text leaves target null, which clears the reference on every
    // object.
    const std::string name = TrimBlanks(Value);
    if (!name.empty()) {
        std::vector<TComponent*> tree;
        if (Designer() && Designer()->Root()) CollectTree(Designer()->Root(), tree);
        for (TComponent* c : tree)
            if (SameText(c->Name(), name)) target = c;
        // Without a designer or root the tree is empty, so any non-blank name raises here.
        if (!target) throw EConvertError(qt::S(tr("there is no component named \"%1\" on the form").arg(qt::Q(name))));
    }
    for (int i = 0; i < PropCount(); ++i) GetPropInfo().SetComponent(*GetComponent(i), target);
    if (Designer()) Designer()->Modified();
}

// ---------------------------------------------------------------- component editors

void TComponentEditor::Edit() {
    // The base Edit runs verb 0 when there is a verb, so a subclass that only adds verbs gets a
    // double-click action.
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TDefaultEditor::Edit() {
    for (const TPropInfo& info : Component()->Properties().Props()) {
        // A fresh editor for this single component is made for each property, through the
        // registries, so registered editors apply.
        std::unique_ptr<TPropertyEditor> editor = GetPropertyEditor(Designer(), {Component()}, info);
        bool goOn = true;
        EditProperty(*editor, goOn);
        if (!goOn) break;
    }
}

// ---------------------------------------------------------------- registries

void RegisterComponents(const std::string& Page, const std::vector<std::string>& ClassNames) {
    // Page names compare exactly, letter case included; class names are appended without checking
    // for repeats.
    auto& pages = Registries().Components;
    for (TPaletteEntry& entry : pages)
        if (entry.Page == Page) {
            entry.ClassNames.insert(entry.ClassNames.end(), ClassNames.begin(), ClassNames.end());
            return;
        }
    pages.push_back({Page, ClassNames});
}

void RegisterPropertyEditor(const std::string& PropertyType, const TClassRef& ComponentClass,
                            const std::string& PropertyName, const TPropertyEditorClass& EditorClass) {
    Registries().PropertyEditors.push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

void RegisterComponentEditor(const TClassRef& ComponentClass, const TComponentEditorClass& EditorClass) {
    Registries().ComponentEditors.push_back({ComponentClass, EditorClass});
}

const std::vector<TPaletteEntry>& RegisteredComponents() { return Registries().Components; }
const std::vector<TPropertyEditorRegistration>& RegisteredPropertyEditors() { return Registries().PropertyEditors; }
const std::vector<TComponentEditorRegistration>& RegisteredComponentEditors() { return Registries().ComponentEditors; }

// Assigning a fresh TRegistries empties all three vectors in place, so references handed out by
// the Registered functions now see empty lists.
void ClearRegistrations() { Registries() = TRegistries(); }

std::unique_ptr<TPropertyEditor> GetPropertyEditor(TDesigner* Designer, std::vector<TPersistent*> Components,
                                                   const TPropInfo& Info) {
    const TPropertyEditorRegistration* best = nullptr;
    for (const TPropertyEditorRegistration& r : Registries().PropertyEditors) {
        if (!SameText(r.PropertyType, Info.TypeName)) continue;
        if (!r.PropertyName.empty() && !SameText(r.PropertyName, Info.Name)) continue;
        bool all = true;
        // Every selected object must be of the registration's class, not only the first.
        for (const TPersistent* object : Components) all = all && r.ComponentClass.Is(object);
        if (!all) continue;
        if (best) {
            const bool named = !r.PropertyName.empty(), bestNamed = !best->PropertyName.empty();
            // A named registration beats an unnamed one whatever its class. Between two of the
            // same kind, r wins only when its class descends from best's or equals it, so a later
            // equal registration replaces an earlier one and an unrelated class never displaces
            // best. For example, for property Caption of a D derived from B, (B, "Caption") beats
            // (D, any name).
            if (named != bestNamed ? !named : !r.ComponentClass.InheritsFrom(best->ComponentClass)) continue;
        }
        best = &r;
    }
    if (best) return best->EditorClass.Create(Designer, std::move(Components), Info);
    return StandardEditor(Designer, std::move(Components), Info);
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, TDesigner* Designer) {
    const TComponentEditorRegistration* best = nullptr;
    for (const TComponentEditorRegistration& r : Registries().ComponentEditors) {
        // An unassigned class matches any component, null included; an assigned one rejects null.
        if (!r.ComponentClass.Is(Component)) continue;
        // The same rule as for property editors, without names: only a descendant or equal class
        // registered later replaces best.
        if (best && !r.ComponentClass.InheritsFrom(best->ComponentClass)) continue;
        best = &r;
    }
    if (best) return best->EditorClass.Create(Component, Designer);
    return std::make_unique<TDefaultEditor>(Component, Designer);
}

}  // namespace tabulon
