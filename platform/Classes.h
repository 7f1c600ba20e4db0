#pragma once
/// \file
/// The component model: objects, persistent objects, components with owners,
/// names and removal notices, and string lists.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SysUtils.h"

namespace tabulon {

/// A component name that is already taken among the owner's components.
class EComponentError : public Exception {
    using Exception::Exception;
};

class TPropertyTable;

/// The root of the class tree: every component, option object and list has a class name.
class TObject {
public:
    virtual ~TObject() = default;
    /// The name of the object's class, as form files and the designer write it;
    /// every class returns its own.
    virtual std::string ClassName() const { return "TObject"; }
};

/// An object with published properties (a property table) that can copy another of its class.
class TPersistent : public TObject {
public:
    std::string ClassName() const override { return "TPersistent"; }
    /// Copies from a source of a suitable class; the base ignores every source.
    virtual void Assign(const TPersistent* Source);
    /// The published properties of this class, in declaration order.
    virtual const TPropertyTable& Properties() const;
};

/// What a component's Notification is told: a component inserted into it, or one removed (being destroyed).
enum TOperation { opInsert, opRemove };

/// A component may have an owner, which deletes it (so a component with an
/// owner is created with new); owned components go in the reverse order of their
/// creation. Destroying a component tells its owner and every component that
/// asked for it with FreeNotification (Notification with opRemove); the base
/// Notification passes the notice on to the owned components. An owner
/// destroying its components tells none of their siblings: a component that
/// refers to another asks for FreeNotification.
class TComponent : public TPersistent {
public:
    /// A component owned by AOwner, which deletes it with itself, or by nobody.
    /// An unnamed component is added to the owner without a name check.
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string ClassName() const override { return "TComponent"; }
    const TPropertyTable& Properties() const override;

    /// The component that deletes this one, or nullptr.
    TComponent* Owner() const { return FOwner; }
    /// The component's name within its owner (form files and the designer use it); empty by default.
    const std::string& Name() const { return FName; }
    /// Raises EComponentError "A component named X already exists" when another
    /// component of the owner has that name (without regard to case).
    void SetName(const std::string& Value);

    /// The number of components this one owns.
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    /// Raises EListError for an index outside the list.
    TComponent* Components(int Index) const;
    /// The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& AName) const;

    /// Asks AComponent to tell this one (through Notification) when it is destroyed.
    /// Registering twice has no further effect; the registration ends when either
    /// of the two is destroyed or with RemoveFreeNotification.
    void FreeNotification(TComponent* AComponent);
    /// Ends a FreeNotification registration with AComponent; without one it does nothing.
    void RemoveFreeNotification(TComponent* AComponent);

protected:
    /// Told about components inserted into this one (opInsert), owned components
    /// and components registered with FreeNotification being destroyed (opRemove).
    /// Overrides drop their references to AComponent and call the base, which
    /// passes a removal on to the owned components (an insertion concerns the
    /// owner alone: passing it on would make building a form of n components
    /// take n² notices).
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<TComponent*> FComponents;
    /// The owned components with a name, by the name in upper case.
    std::unordered_map<std::string, TComponent*> FNameIndex;
    /// Components to tell when this one is destroyed.
    std::vector<TComponent*> FFreeNotifies;
    /// Components this one registered with.
    std::vector<TComponent*> FObserved;
};

/// Lines of text. Index errors raise EListError "List index out of bounds (n)".
class TStrings : public TPersistent {
public:
    std::string ClassName() const override { return "TStrings"; }
    void Assign(const TPersistent* Source) override;

    /// The number of lines.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// The line at Index (from 0); an index outside the list raises EListError.
    const std::string& Strings(int Index) const;
    /// The line at Index, as Strings.
    const std::string& operator[](int Index) const { return Strings(Index); }
    /// Replaces the line at Index; an index outside the list raises EListError.
    void SetStrings(int Index, const std::string& S);
    /// Appends S as a line (line breaks in S are kept inside it) and returns its index.
    int Add(const std::string& S);
    /// Inserts S before the line at Index (Count appends); another index raises EListError.
    void Insert(int Index, const std::string& S);
    /// Removes the line at Index; an index outside the list raises EListError.
    void Delete(int Index);
    /// Removes every line.
    void Clear();
    /// Index of the line equal to S without regard to case, or -1.
    int IndexOf(const std::string& S) const;
    /** @{ */
    /// Lines joined, each ending with CR LF; SetText splits at CR LF, LF or CR
    /// (a line break at the very end starts no further line).
    std::string Text() const;
    /// Replaces the lines with those of Value.
    void SetText(const std::string& Value);
    /** @} */

    /// key = value lines: the key is the text before the first "=", both sides
    /// trimmed of blanks and control characters, keys compared without case.
    std::string Names(int Index) const;
    /// The value of the line at Index: the text after the first "=", trimmed; empty without "=". An index outside the
    /// list raises EListError.
    std::string ValueFromIndex(int Index) const;
    /// The index of the first line whose key is Name, or -1.
    int IndexOfName(const std::string& Name) const;
    /// The value of the first line whose key is Name; empty when there is none.
    std::string Values(const std::string& Name) const;
    /// Replaces the first line of that key by "Name=Value", or appends it; an
    /// empty Value deletes the line.
    void SetValues(const std::string& Name, const std::string& Value);

    /// The lines themselves, for reading in a loop.
    const std::vector<std::string>& Lines() const { return FItems; }
    /// Grows with every change of the lines; lets callers cache what they derive.
    std::uint64_t ChangeCount() const { return FChangeCount; }
    /// Whether both lists hold the same lines in the same order (case counts).
    bool operator==(const TStrings& Other) const { return FItems == Other.FItems; }

private:
    void CheckIndex(int Index) const;
    std::vector<std::string> FItems;
    std::uint64_t FChangeCount = 0;
};

/// A list of lines (TStrings) to create and own; the string list properties hold one.
class TStringList : public TStrings {
public:
    TStringList() = default;
    /// A list of the given lines.
    TStringList(std::initializer_list<std::string> Lines);
    std::string ClassName() const override { return "TStringList"; }
};

/// Registry of component classes by name (matched without regard to case), used
/// to create components read from form files. Registering a name again replaces
/// its factory.
using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
/// Makes ClassName creatable by CreateComponentByClassName with Factory.
void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory);
/// nullptr when no class of that name is registered.
TComponent* CreateComponentByClassName(const std::string& ClassName, TComponent* Owner);

/// A plain container of components, the root of a form file.
class TDataModule : public TComponent {
public:
    /// A data module owned by AOwner, or by nobody.
    using TComponent::TComponent;
    std::string ClassName() const override { return "TDataModule"; }
};

}  // namespace tabulon
