#include "cli/PropertySetter.h"

#include <vector>

#include "cli/Arguments.h"
#include "cli/Suggestions.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

namespace {

void SetLines(TPersistent& Owner, const TPropInfo& Info, bool Append, const std::string& Line) {
    auto* List = dynamic_cast<TStrings*>(Info.GetObject(Owner));
    if (!List) throw EUsageError("property " + Info.Name + " cannot be set from the command line");
    if (!Append) List->Clear();
    if (Append || !Line.empty()) List->Add(Line);
}

// Walks the path as the property tables will, so that an unknown name is
// reported with the names the object has and the one closest to it.
void CheckPathNames(const TPersistent& Root, const std::string& RootName, const std::string& Path) {
    const TPersistent* Current = &Root;
    std::string Where = RootName;
    std::size_t Start = 0;
    while (Current) {
        const std::size_t Dot = Path.find('.', Start);
        const std::string Part = Path.substr(Start, Dot == std::string::npos ? Dot : Dot - Start);
        const TPropInfo* Info = Current->Properties().Find(Part);
        if (!Info) {
            std::vector<std::string> Names;
            for (const TPropInfo& P : Current->Properties().Props()) Names.push_back(P.Name);
            throw EUsageError("unknown property \"" + Part + "\" of " + Where + DidYouMean(Part, Names) +
                              " (see: tabulon props)");
        }
        if (Dot == std::string::npos) return;
        Current = Info->Kind == TPropKind::Font || Info->Kind == TPropKind::Object ? Info->GetObject(*Current) : nullptr;
        Where = Path.substr(0, Dot);
        Start = Dot + 1;
    }
}

// The platform names the object by its class; the user knows it by its format or path.
std::string WithObjectName(std::string Message, const TPersistent& Owner, const std::string& Name) {
    const std::string ClassText = "\" of " + Owner.ClassName();
    const std::size_t At = Message.find(ClassText);
    if (At != std::string::npos) Message.replace(At, ClassText.size(), "\" of " + Name);
    return Message;
}

}  // namespace

void SetPropertyByPath(TPersistent& Root, const std::string& RootName, const std::string& Assignment) {
    const std::size_t Eq = Assignment.find('=');
    if (Eq == std::string::npos || Eq == 0) throw EUsageError("--set expects PATH=VALUE, got '" + Assignment + "'");
    std::string Path = Assignment.substr(0, Eq);
    const std::string Value = Assignment.substr(Eq + 1);
    const bool Append = Path.back() == '+';
    if (Append) Path.pop_back();
    CheckPathNames(Root, RootName, Path);
    TPersistent* Owner = &Root;
    try {
        const TPropInfo* Info = ResolvePropertyPath(Root, Path, Owner);
        const std::size_t LastDot = Path.rfind('.');
        const std::string OwnerName = LastDot == std::string::npos ? RootName : Path.substr(0, LastDot);
        if (Info->Kind == TPropKind::Strings) {
            SetLines(*Owner, *Info, Append, Value);
        } else if (Append) {
            throw EUsageError("property " + Path + " is a " + PropKindName(Info->Kind) +
                              "; += appends to string lists only");
        } else {
            try {
                SetPropertyText(*Owner, *Info, Value);
            } catch (const EConvertError& E) {
                throw EConvertError(WithObjectName(E.what(), *Owner, OwnerName));
            }
        }
    } catch (const EConvertError& E) {
        throw EUsageError("--set " + Assignment + ": " + WithObjectName(E.what(), *Owner, RootName));
    }
}

}  // namespace tabulon::cli
