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

#include "platform/Classes.h"
#include "platform/Properties.h"
#include "platform/SysUtils.h"
#include "platform/TSet.h"

namespace tabulon {

/// A virtual method that a class declares but leaves to its descendants.
class EAbstractError : public Exception {
public:
    EAbstractError() : Exception("Abstract Error") {}
};

/// A class named at registration: its name, a test for its instances and a
/// test for descent from another registered class (a class descends from itself).
class TClassRef {
public:
    TClassRef() = default;  // no class: every object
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
    const std::string& Name() const { return FName; }
    bool Assigned() const { return static_cast<bool>(FIs); }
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
    explicit TDesigner(TComponent* Root = nullptr) : FRoot(Root) {}
    virtual ~TDesigner() = default;
    virtual void Modified() {
        FIsModified = true;
        if (OnModified) OnModified();
    }
    /** @{ */
    bool IsModified() const { return FIsModified; }
    void SetIsModified(bool Value) { FIsModified = Value; }
    /** @} */
    /** @{ */
    TComponent* Root() const { return FRoot; }
    void SetRoot(TComponent* Value) { FRoot = Value; }
    /** @} */
    std::function<void()> OnModified;

private:
    TComponent* FRoot;
    bool FIsModified = false;
};

enum TPropertyAttribute {
    paValueList,      // a drop-down list filled by GetValues
    paSubProperties,  // the value has properties of its own, shown below it
    paDialog,         // a browse button that calls Edit
    paMultiSelect,    // shown when several components are selected
    paSortList,       // the value list is shown sorted
    paReadOnly,       // the value cannot be typed
    paRevertable      // the value can be put back to its inherited one
};
using TPropertyAttributes = TSet<TPropertyAttribute>;
extern const TEnumInfo TPropertyAttributeInfo;

using TGetStrProc = std::function<void(const std::string& Value)>;

/// Edits one property of the selected objects (components or their option
/// objects). The value is read from the first of them and written to all.
class TPropertyEditor {
public:
    TPropertyEditor(TDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo& Info);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    virtual TPropertyAttributes GetAttributes() const;
    /// The browse button or a double-click on the value.
    virtual void Edit() {}
    virtual void GetValues(const TGetStrProc& Proc) { static_cast<void>(Proc); }
    /// The text the object inspector shows, and what it does with a typed text.
    virtual std::string GetValue() const;
    virtual void SetValue(const std::string& Value);

    std::string GetName() const { return FInfo.Name; }
    const TPropInfo& GetPropInfo() const { return FInfo; }
    TDesigner* Designer() const { return FDesigner; }
    int PropCount() const { return static_cast<int>(FComponents.size()); }
    TPersistent* GetComponent(int Index) const;

    std::string GetStrValue() const;
    void SetStrValue(const std::string& Value);
    std::int64_t GetOrdValue() const;
    void SetOrdValue(std::int64_t Value);

protected:
    /// Writes through the property's text setter to every object, then tells the designer.
    void SetText(const std::string& Text);

private:
    TDesigner* FDesigner;
    std::vector<TPersistent*> FComponents;
    const TPropInfo& FInfo;
};

class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

class TIntegerProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

class TCharProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// Enumerations and Booleans: the value names in a drop-down list.
class TEnumProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    void GetValues(const TGetStrProc& Proc) override;
    void SetValue(const std::string& Value) override;
};

class TSetProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
};

/// A colour: typed as a number, 0x hex or #RRGGBB, or picked in the colour dialog.
class TColorProperty : public TIntegerProperty {
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

/// Fonts, option objects and string lists: shown as "(TFont)"; the rows below
/// (fonts, option objects) or a dialog (string lists, fonts) edit them.
class TClassProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string&) override {}
};

class TFontProperty : public TClassProperty {
public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

class TStringListProperty : public TClassProperty {
public:
    using TClassProperty::TClassProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

/// A reference to another component of the form, chosen by name.
class TComponentProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    void GetValues(const TGetStrProc& Proc) override;
    std::string GetValue() const override;
    void SetValue(const std::string& Value) override;
};

/// The editor of a component as a whole: a double-click (Edit) and the verbs of
/// its context menu.
class TComponentEditor {
public:
    TComponentEditor(TComponent* Component, TDesigner* Designer) : FComponent(Component), FDesigner(Designer) {}
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    virtual void Edit();
    virtual void ExecuteVerb(int Index) { static_cast<void>(Index); }
    virtual std::string GetVerb(int Index) {
        static_cast<void>(Index);
        return std::string();
    }
    virtual int GetVerbCount() { return 0; }

    TComponent* Component() const { return FComponent; }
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
    using TComponentEditor::TComponentEditor;
    void Edit() override;

protected:
    virtual void EditProperty(TPropertyEditor& Prop, bool& Continue) {
        static_cast<void>(Prop);
        static_cast<void>(Continue);
    }
};

// ---------------------------------------------------------------- registries

using TPropertyEditorFactory = std::function<std::unique_ptr<TPropertyEditor>(
    TDesigner* Designer, std::vector<TPersistent*> Components, const TPropInfo& Info)>;
struct TPropertyEditorClass {
    std::string Name;
    TPropertyEditorFactory Create;
    template <class E>
    static TPropertyEditorClass Of(const char* Name) {
        return {Name,
                [](TDesigner* D, std::vector<TPersistent*> C, const TPropInfo& I) -> std::unique_ptr<TPropertyEditor> {
                    return std::make_unique<E>(D, std::move(C), I);
                }};
    }
};

using TComponentEditorFactory =
    std::function<std::unique_ptr<TComponentEditor>(TComponent* Component, TDesigner* Designer)>;
struct TComponentEditorClass {
    std::string Name;
    TComponentEditorFactory Create;
    template <class E>
    static TComponentEditorClass Of(const char* Name) {
        return {Name, [](TComponent* C, TDesigner* D) -> std::unique_ptr<TComponentEditor> {
                    return std::make_unique<E>(C, D);
                }};
    }
};

struct TPaletteEntry {
    std::string Page;
    std::vector<std::string> ClassNames;  // created through CreateComponentByClassName
};

struct TPropertyEditorRegistration {
    std::string PropertyType;  // the property's type name ("string", "THTMLTemplate")
    TClassRef ComponentClass;  // unassigned: any class
    std::string PropertyName;  // empty: any property of the type
    TPropertyEditorClass EditorClass;
};

struct TComponentEditorRegistration {
    TClassRef ComponentClass;
    TComponentEditorClass EditorClass;
};

/// Adds the classes to a palette page (a page named again gets them appended).
void RegisterComponents(const std::string& Page, const std::vector<std::string>& ClassNames);
void RegisterPropertyEditor(const std::string& PropertyType, const TClassRef& ComponentClass,
                            const std::string& PropertyName, const TPropertyEditorClass& EditorClass);
void RegisterComponentEditor(const TClassRef& ComponentClass, const TComponentEditorClass& EditorClass);

const std::vector<TPaletteEntry>& RegisteredComponents();
const std::vector<TPropertyEditorRegistration>& RegisteredPropertyEditors();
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
