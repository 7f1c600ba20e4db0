/*
 * Implements an ownership tree of components with case-insensitive name lookup and two-way removal
 * notices, plus a list of text lines with key=value access and a registry of component factories.
 * An owner keeps its children in FComponents and their upper-cased names in FNameIndex, and the
 * two are updated together on insert, rename and removal. A FreeNotification link is stored on
 * both sides (FObserved on the asker, FFreeNotifies on the watched component), so either side's
 * destructor can unhook the other. TStrings keeps its lines in a vector and bumps FChangeCount on
 * every mutation.
 */
#include "platform/Classes.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/Properties.h"
#include "platform/StringUtils.h"

namespace tabulon {

namespace {

[[noreturn]] void ThrowListIndex(int Index) {
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// Searched from the back, where the item removed is most often.
void EraseOne(std::vector<TComponent*>& List, TComponent* Item) {
    // Erasing through the base of the next reverse iterator removes the element found; only the
    // last occurrence goes, and an item not in the list is ignored.
    auto it = std::find(List.rbegin(), List.rend(), Item);
    if (it != List.rend()) List.erase(std::next(it).base());
}

}  // namespace

// The base accepts any source and changes nothing; subclasses that can copy override it.
void TPersistent::Assign(const TPersistent*) {}

const TPropertyTable& TPersistent::Properties() const {
    // One shared table, built on the first call and returned by reference every time after.
    static const TPropertyTable table;
    return table;
}

TComponent::TComponent(TComponent* AOwner) {
    // The owner records this component before any constructor body of a subclass runs, so the name
    // is still empty and the index is not touched.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Each owned component leaves the list before it goes: no search of the
    // list and no notice to the siblings going with it, so that a form of
    // many components closes in time proportional to their number. A
    // component referring to another asked for FreeNotification and is told.
    while (!FComponents.empty()) {
        // Children go from the back, the reverse of their insertion order.
        TComponent* child = FComponents.back();
        FComponents.pop_back();
        // With no owner, the child's destructor skips RemoveComponent on this one, which would
        // search FComponents and send removal notices to its siblings.
        child->FOwner = nullptr;
        delete child;
    }
    FNameIndex.clear();
    // Unregister both directions first, so that no notice reaches a component
    // that is itself on its way out.
    for (TComponent* observed : FObserved) EraseOne(observed->FFreeNotifies, this);
    FObserved.clear();
    std::vector<TComponent*> toTell;
    // Swapping moves the listeners out, so a handler that registers or unregisters with this
    // component cannot change the vector being walked.
    toTell.swap(FFreeNotifies);
    for (TComponent* listener : toTell) EraseOne(listener->FObserved, this);
    // Each listener is already unlinked from this one, so a RemoveFreeNotification call from
    // inside its handler finds nothing to do.
    for (TComponent* listener : toTell) listener->Notification(this, opRemove);
    // The owner's Notification then passes the removal on to the remaining siblings.
    if (FOwner) FOwner->RemoveComponent(this);
}

const TPropertyTable& TComponent::Properties() const {
    static const TPropertyTable table;
    return table;
}

void TComponent::SetName(const std::string& Value) {
    // The duplicate check runs before the index changes, so a throw leaves the name and the index
    // as they were. A component matching itself is allowed: renaming "Grid1" to "GRID1" finds this
    // component, removes the old key and stores the same key again.
    if (FOwner && !Value.empty()) {
        TComponent* other = FOwner->FindComponent(Value);
        if (other && other != this) throw EComponentError("A component named " + Value + " already exists");
    }
    // Without an owner only FName changes; InsertComponent indexes the name when the component is
    // later added to one.
    if (FOwner && !FName.empty()) FOwner->FNameIndex.erase(UpperCase(FName));
    if (FOwner && !Value.empty()) FOwner->FNameIndex[UpperCase(Value)] = this;
    FName = Value;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount()) ThrowListIndex(Index);
    return FComponents[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
    // An empty name is never indexed, so it matches no component.
    if (AName.empty()) return nullptr;
    const auto found = FNameIndex.find(UpperCase(AName));
    return found == FNameIndex.end() ? nullptr : found->second;
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Only FObserved is checked; FFreeNotifies on the other side is always added to in step with
    // it, so it cannot hold the pair twice either.
    if (std::find(FObserved.begin(), FObserved.end(), AComponent) != FObserved.end()) return;
    FObserved.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    EraseOne(FObserved, AComponent);
    EraseOne(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove) return;
    // Backwards over the live list: a handler may free components of this one.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // A handler that frees components shrinks the list; indices left past the new end are
        // skipped. With 5 children, if the handler at i=4 frees three, i=3 and i=2 are skipped and
        // i=1 goes on.
        if (i >= FComponents.size()) continue;
        TComponent* c = FComponents[i];
        if (c != AComponent) c->Notification(AComponent, Operation);
    }
}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
    if (!AComponent->FName.empty()) FNameIndex.emplace(UpperCase(AComponent->FName), AComponent);
    // Only the owner hears about an insertion; the base passes nothing on for opInsert.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    EraseOne(FComponents, AComponent);
    if (!AComponent->FName.empty()) FNameIndex.erase(UpperCase(AComponent->FName));
    AComponent->FOwner = nullptr;
    // The owner's own Notification tells every other owned component of the removal.
    Notification(AComponent, opRemove);
}

void TStrings::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TStrings*>(Source);
    // Assigning a list to itself, or from a non-list, changes nothing and leaves the change count
    // alone.
    if (!other || other == this) return;
    FItems = other->FItems;
    ++FChangeCount;
}

void TStrings::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count()) ThrowListIndex(Index);
}

const std::string& TStrings::Strings(int Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& S) {
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)] = S;
    ++FChangeCount;
}

int TStrings::Add(const std::string& S) {
    FItems.push_back(S);
    ++FChangeCount;
    return Count() - 1;
}

void TStrings::Insert(int Index, const std::string& S) {
    // Unlike CheckIndex, Count itself is accepted here and appends.
    if (Index < 0 || Index > Count()) ThrowListIndex(Index);
    FItems.insert(FItems.begin() + Index, S);
    ++FChangeCount;
}

void TStrings::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    ++FChangeCount;
}

void TStrings::Clear() {
    FItems.clear();
    ++FChangeCount;
}

int TStrings::IndexOf(const std::string& S) const {
    // The first match wins; SameText compares without case.
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<std::size_t>(i)], S)) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string r;
    for (const std::string& line : FItems) {
        // Every line, the last included, ends with CR LF, so two lines "a","b" give "a\r\nb\r\n".
        r += line;
        r += "\r\n";
    }
    return r;
}

void TStrings::SetText(const std::string& Value) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Value.size()) {
        std::size_t end = Value.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(Value.substr(start));
            break;
        }
        lines.push_back(Value.substr(start, end - start));
        // CR LF counts as one break, a lone CR or LF as one each. "a\r\nb\rc\n" gives "a","b","c",
        // with no empty line after the last break; "\n\n" gives two empty lines.
        start = end + ((Value[end] == '\r' && end + 1 < Value.size() && Value[end + 1] == '\n') ? 2 : 1);
    }
    FItems = std::move(lines);
    ++FChangeCount;
}

std::string TStrings::Names(int Index) const {
    std::string key, value;
    // A line without a key=value split yields an empty name.
    return SplitKeyValue(Strings(Index), key, value) ? key : std::string();
}

std::string TStrings::ValueFromIndex(int Index) const {
    std::string key, value;
    return SplitKeyValue(Strings(Index), key, value) ? value : std::string();
}

int TStrings::IndexOfName(const std::string& Name) const {
    // Name is trimmed here, while each line's key comes out of SplitKeyValue.
    const std::string wanted = TrimBlanks(Name);
    std::string key, value;
    for (int i = 0; i < Count(); ++i)
        if (SplitKeyValue(FItems[static_cast<std::size_t>(i)], key, value) && SameText(key, wanted)) return i;
    return -1;
}

std::string TStrings::Values(const std::string& Name) const {
    const int i = IndexOfName(Name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(const std::string& Name, const std::string& Value) {
    const int i = IndexOfName(Name);
    // An empty value removes the key, and does nothing when it is absent.
    if (Value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        // The new line is written as Name=Value with Name as given, replacing whatever spacing or
        // case the old line had.
        SetStrings(i, Name + "=" + Value);
    } else {
        Add(Name + "=" + Value);
    }
}

TStringList::TStringList(std::initializer_list<std::string> Lines) : TStrings() {
    for (const std::string& line : Lines) Add(line);
}

namespace {

std::map<std::string, TComponentFactory>& ClassRegistry() {
    // A function-local static is built on first use, so registrations running from other files'
    // static initializers find it ready whatever their order.
    static std::map<std::string, TComponentFactory> registry;
    return registry;
}

// Runs during static initialization, making "TDataModule" creatable from form files with no
// explicit setup.
const bool DataModuleRegistered = [] {
    RegisterComponentClass("TDataModule", [](TComponent* Owner) { return new TDataModule(Owner); });
    return true;
}();

}  // namespace

void RegisterComponentClass(const std::string& ClassName, TComponentFactory Factory) {
    // Keys are upper-cased, so "tdatamodule" and "TDataModule" share one entry, and operator[]
    // replaces an earlier factory.
    ClassRegistry()[UpperCase(ClassName)] = std::move(Factory);
}

TComponent* CreateComponentByClassName(const std::string& ClassName, TComponent* Owner) {
    const auto& registry = ClassRegistry();
    auto it = registry.find(UpperCase(ClassName));
    // The factory receives the owner, so the new component joins the owner's list as it is built.
    return it == registry.end() ? nullptr : it->second(Owner);
}

}  // namespace tabulon
