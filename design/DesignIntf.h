#pragma once
/// \file
/// The design-time interface that editors are written against: the designer
/// of a form (with its Modified notice), property editors with their
/// attributes, component editors with their verbs, and the registries of
/// components, property editors and component editors.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "platform/Classes.h"
#include "platform/Properties.h"
#include "platform/SysUtils.h"
#include "platform/TSet.h"

namespace tabulon {

/// A virtual method that a class declares but leaves to its descendants.
class EAbstractError : public Exception {
public:
    /// The error with the message "Abstract Error".
    EAbstractError() : Exception("Abstract Error") {}
};

/// A class named at registration: its name, a test for its instances and a
/// test for descent from another registered class (a class descends from itself).
class TClassRef {
public:
    /// No class: every object is of it and every class descends from it.
    TClassRef() = default;
    /// The class T under Name.
    template <class T>
    static TClassRef Of(const char* Name) {
        TClassRef r;
        r.FName = Name;
        r.FIs = [](const TPersistent* Object) { return dynamic_cast<const T*>(Object) != nullptr; };
        r.FThrow = [] { throw static_cast<T*>(nullptr); };
        r.FCatches = [](const std::function<void()>& Thrower) {
            try {
                Thrower();
            } catch (T*) {
                return true;
            } catch (...) {
            }
            return false;
        };
        return r;
    }
    /// The name given to Of; empty for no class.
    const std::string& Name() const { return FName; }
    /// Whether a class was given (false for the default, which stands for any class).
    bool Assigned() const { return static_cast<bool>(FIs); }
    /// Whether Object is of the class or a descendant; always true for no class,
    /// false for a null Object of a class.
    bool Is(const TPersistent* Object) const { return !FIs || FIs(Object); }
    /// Whether this class is Ancestor or one of its descendants.
    bool InheritsFrom(const TClassRef& Ancestor) const {
        if (!Ancestor.Assigned()) return true;
        return Assigned() && Ancestor.FCatches(FThrow);
    }

private:
    std::string FName;
    std::function<bool(const TPersistent*)> FIs;
    std::function<void()> FThrow;
    std::function<bool(const std::function<void()>&)> FCatches;
};

/// The designer of one form: editors report through Modified that they changed it.
class TDesigner {
public:
    /// The designer of the form Root (not owned); none: a designer of no form.
    explicit TDesigner(TComponent* Root = nullptr) : FRoot(Root) {}
    virtual ~TDesigner() = default;
    /// Marks the form changed and raises OnModified.
    virtual void Modified() {
        FIsModified = true;
        if (OnModified) OnModified();
    }
    /** @{ */
    /// Whether an editor changed the form since it was last cleared (saved).
    bool IsModified() const { return FIsModified; }
    void SetIsModified(bool Value) { FIsModified = Value; }
    /** @} */
    /** @{ */
    /// The form: the component whose tree TComponentProperty offers references
    /// from; null offers none.
    TComponent* Root() const { return FRoot; }
    void SetRoot(TComponent* Value) { FRoot = Value; }
    /** @} */
    /// Raised by every Modified, after IsModified is set.
    std::function<void()> OnModified;

private:
    TComponent* FRoot;
    bool FIsModified = false;
};

/// How the object inspector shows and edits a property (TPropertyEditor::GetAttributes).
enum TPropertyAttribute {
    paValueList,      ///< a drop-down list filled by GetValues
    paSubProperties,  ///< the value has properties of its own, shown below it
    paDialog,         ///< a browse button that calls Edit
    paMultiSelect,    ///< shown when several components are selected
    paSortList,       ///< the value list is shown sorted
    paReadOnly,       ///< the value cannot be typed
    paRevertable      ///< the value can be put back to its inherited one
};
/// A set of TPropertyAttribute.
using TPropertyAttributes = TSet<TPropertyAttribute>;
/// The value names of TPropertyAttribute.
extern const TEnumInfo TPropertyAttributeInfo;

/// Called by GetValues once for each value of a drop-down list.
using TGetStrProc = std::function<void(const std::string& Value)>;

/// Edits one property of the selected objects (components or their option
/// objects). The value is read from the first of them and written to all.
class TPropertyEditor {
public:
    /// The editor of property Info of Components (not owned), telling Designer
    /// (may be null) of changes. No object raises Exception "a property editor
    /// needs at least one object".
    TPropertyEditor(TDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo& Info);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    /// How the inspector shows the property; the base gives paMultiSelect and paRevertable.
    virtual TPropertyAttributes GetAttributes() const;
    /// The browse button or a double-click on the value.
    virtual void Edit() {}
    /// Hands Proc the values of the drop-down list; the base has none.
    virtual void GetValues(const TGetStrProc& Proc) { static_cast<void>(Proc); }
    /// The text the object inspector shows: the property's text, a colour as
    /// \#RRGGBB (a system colour as its negative number); empty for a property
    /// without a text value.
    virtual std::string GetValue() const;
    /// Sets the typed text on every object; text the property does not take
    /// raises EConvertError naming the property, and the objects before it keep the new value.
    virtual void SetValue(const std::string& Value);

    /// The property's name.
    std::string GetName() const { return FInfo.Name; }
    /// The property's entry in its object's property table.
    const TPropInfo& GetPropInfo() const { return FInfo; }
    /// The designer told of changes; may be null.
    TDesigner* Designer() const { return FDesigner; }
    /// The number of objects edited, 1 or more.
    int PropCount() const { return static_cast<int>(FComponents.size()); }
    /// The object at Index; raises EListError "List index out of bounds (N)" outside 0 to PropCount - 1.
    TPersistent* GetComponent(int Index) const;

    /// The property's text on the first object; raises EConvertError "property
    /// "Name" has no text value" for fonts, objects and components.
    std::string GetStrValue() const;
    /// The same as SetValue of the base: the text on every object, then Modified.
    void SetStrValue(const std::string& Value);
    /// The value of the first object as a number: an enumeration's ordinal, a
    /// Boolean as 1 or 0, a character's code, a set's bits, an integer or colour;
    /// raises EConvertError when the text reads as none.
    std::int64_t GetOrdValue() const;
    /// Sets the value from a number as GetOrdValue reads it on every object; an
    /// ordinal outside the enumeration raises EConvertError "N is not a value of Type".
    void SetOrdValue(std::int64_t Value);

protected:
    /// Writes through the property's text setter to every object, then tells the designer.
    void SetText(const std::string& Text);

private:
    TDesigner* FDesigner;
    std::vector<TPersistent*> FComponents;
    const TPropInfo& FInfo;
};

/// Text properties: typed as they are.
class TStringProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// Integer properties: typed as a number; text that is no integer or is out of the
/// property's range raises EConvertError.
class TIntegerProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// Character properties: one character typed; other text raises EConvertError
/// "'text' is not a single character".
class TCharProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// Enumerations and Booleans: the value names in a drop-down list.
class TEnumProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    /// The value names in their order ("False", "True" for a Boolean).
    void GetValues(const TGetStrProc& Proc) override;
    /// Takes a value name (a Boolean "True", "False", "1" or "0", letter case
    /// ignored); another text raises EConvertError and changes nothing.
    void SetValue(const std::string& Value) override;
};

/// Set properties: typed as "[name,name]" of the enumeration's value names.
class TSetProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// A colour: typed as a number, 0x hex or \#RRGGBB, or picked in the colour dialog.
class TColorProperty : public TIntegerProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() const override;
    /// Opens the colour dialog on the present colour; OK sets the colour picked.
    void Edit() override;
};

/// Fonts, option objects and string lists: shown as "(TFont)"; the rows below
/// (fonts, option objects) or a dialog (string lists, fonts) edit them.
class TClassProperty : public TPropertyEditor {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    /// The type name in parentheses, "(TFont)".
    std::string GetValue() const override;
    /// Typed text is ignored: the value is edited below it or in a dialog.
    void SetValue(const std::string&) override {}
};

/// Fonts: their properties below them, or the font dialog.
class TFontProperty : public TClassProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() const override;
    /// Opens the font dialog on the first object's font; OK sets the font picked on every object.
    void Edit() override;
};

/// String lists: edited as lines of text in the String List Editor dialog.
class TStringListProperty : public TClassProperty {
    Q_DECLARE_TR_FUNCTIONS(TStringListProperty)
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() const override;
    /// Opens the String List Editor on the first object's lines; OK sets them on every object.
    void Edit() override;
};

/// A reference to another component of the form, chosen by name.
class TComponentProperty : public TPropertyEditor {
    Q_DECLARE_TR_FUNCTIONS(TComponentProperty)
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    /// The names of the form's components the property takes (its setter accepts
    /// them), the edited object itself and unnamed ones left out.
    void GetValues(const TGetStrProc& Proc) override;
    /// The referenced component's name; empty for none.
    std::string GetValue() const override;
    /// Refers to the form's component of that name (letter case ignored), blank
    /// text to none. A name no component has raises EConvertError "there is no
    /// component named "Name" on the form".
    void SetValue(const std::string& Value) override;
};

/// The editor of a component as a whole: a double-click (Edit) and the verbs of
/// its context menu.
class TComponentEditor {
public:
    /// The editor of Component (not owned), telling Designer (may be null) of changes.
    TComponentEditor(TComponent* Component, TDesigner* Designer) : FComponent(Component), FDesigner(Designer) {}
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    /// A double-click on the component: the first verb, when there is one.
    virtual void Edit();
    /// Runs verb Index (from 0); the base has none, and an index without a verb does nothing.
    virtual void ExecuteVerb(int Index) { static_cast<void>(Index); }
    /// The menu text of verb Index; empty for an index without a verb.
    virtual std::string GetVerb(int Index) {
        static_cast<void>(Index);
        return std::string();
    }
    /// The number of verbs; 0 for the base.
    virtual int GetVerbCount() { return 0; }

    /// The component edited.
    TComponent* Component() const { return FComponent; }
    /// The designer told of changes; may be null.
    TDesigner* Designer() const { return FDesigner; }

private:
    TComponent* FComponent;
    TDesigner* FDesigner;
};

/// Edit walks over the component's properties with their registered editors
/// and hands each to EditProperty until one sets Continue to false. The
/// component model publishes no events, so the base EditProperty takes none.
class TDefaultEditor : public TComponentEditor {
public:
    /// See TComponentEditor::TComponentEditor.
    using TComponentEditor::TComponentEditor;
    /// Hands each published property, with its editor, to EditProperty in table order.
    void Edit() override;

protected:
    /// Called by Edit for each property; clearing Continue ends the walk. The base does nothing.
    virtual void EditProperty(TPropertyEditor& Prop, bool& Continue) {
        static_cast<void>(Prop);
        static_cast<void>(Continue);
    }
};

// ---------------------------------------------------------------- registries

/// Makes a property editor for the objects and property given.
using TPropertyEditorFactory = std::function<std::unique_ptr<TPropertyEditor>(
    TDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo& Info)>;
/// A property editor class as registered: its name and how to make one.
struct TPropertyEditorClass {
    std::string Name;               ///< The editor's class name.
    TPropertyEditorFactory Create;  ///< Makes an editor of the class.
    /// The class E (a TPropertyEditor with its constructor) under Name.
    template <class E>
    static TPropertyEditorClass Of(const char* Name) {
        return {Name,
                [](TDesigner* D, std::vector<TPersistent*> C, const TPropInfo& I) -> std::unique_ptr<TPropertyEditor> {
                    return std::make_unique<E>(D, std::move(C), I);
                }};
    }
};

/// Makes a component editor for the component given.
using TComponentEditorFactory =
    std::function<std::unique_ptr<TComponentEditor>(TComponent* Component, TDesigner* Designer)>;
/// A component editor class as registered: its name and how to make one.
struct TComponentEditorClass {
    std::string Name;                ///< The editor's class name.
    TComponentEditorFactory Create;  ///< Makes an editor of the class.
    /// The class E (a TComponentEditor with its constructor) under Name.
    template <class E>
    static TComponentEditorClass Of(const char* Name) {
        return {Name, [](TComponent* C, TDesigner* D) -> std::unique_ptr<TComponentEditor> {
                    return std::make_unique<E>(C, D);
                }};
    }
};

/// A page of the component palette and the classes on it.
struct TPaletteEntry {
    std::string Page;                     ///< The page's name.
    std::vector<std::string> ClassNames;  ///< created through CreateComponentByClassName
};

/// A property editor registered by RegisterPropertyEditor.
struct TPropertyEditorRegistration {
    std::string PropertyType;          ///< the property's type name ("string", "THTMLTemplate")
    TClassRef ComponentClass;          ///< unassigned: any class
    std::string PropertyName;          ///< empty: any property of the type
    TPropertyEditorClass EditorClass;  ///< the editor made for a match
};

/// A component editor registered by RegisterComponentEditor.
struct TComponentEditorRegistration {
    TClassRef ComponentClass;           ///< the class edited, descendants included
    TComponentEditorClass EditorClass;  ///< the editor made for a match
};

/// Adds the classes to a palette page (a page named again gets them appended).
void RegisterComponents(const std::string& Page, const std::vector<std::string>& ClassNames);
/// Registers an editor for the properties of type PropertyType (letter case
/// ignored) of ComponentClass, of the name PropertyName or of any name when it is
/// empty; see GetPropertyEditor for which registration wins. Nothing is checked.
void RegisterPropertyEditor(const std::string& PropertyType, const TClassRef& ComponentClass,
                            const std::string& PropertyName, const TPropertyEditorClass& EditorClass);
/// Registers an editor for ComponentClass and its descendants; see GetComponentEditor.
void RegisterComponentEditor(const TClassRef& ComponentClass, const TComponentEditorClass& EditorClass);

/// The palette pages in the order first registered.
const std::vector<TPaletteEntry>& RegisteredComponents();
/// The property editors in the order registered.
const std::vector<TPropertyEditorRegistration>& RegisteredPropertyEditors();
/// The component editors in the order registered.
const std::vector<TComponentEditorRegistration>& RegisteredComponentEditors();
/// Empties the three registries (a designer that loads the package again).
void ClearRegistrations();

/// The editor for a property of these objects: of the registrations that match
/// its type, the first object's class (or a descendant) and its name (or any
/// name), one for the property's name wins over one for any name, then the one
/// for the most derived class, then the later registration. Without a match,
/// the standard editor of the property's kind.
std::unique_ptr<TPropertyEditor> GetPropertyEditor(TDesigner* Designer, std::vector<TPersistent*> Components,
                                                   const TPropInfo& Info);
/// The editor registered for the component's class (the most derived class
/// wins, then the later registration); TDefaultEditor when there is none.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, TDesigner* Designer);

}  // namespace tabulon
