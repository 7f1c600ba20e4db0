#include "cli/PropertySetter.h"

#include "cli/Arguments.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

namespace {

void SetLines(TPersistent& Owner, const TPropInfo& Info, bool Append, const std::string& Line) {
    auto* List = dynamic_cast<TStrings*>(Info.GetObject(Owner));
    if (!List) throw EUsageError("property " + Info.Name + " cannot be set from the command line");
    if (!Append) List->Clear();
    if (Append || !Line.empty()) List->Add(Line);
}

}  // namespace

void SetPropertyByPath(TPersistent& Root, const std::string& Assignment) {
    const std::size_t Eq = Assignment.find('=');
    if (Eq == std::string::npos || Eq == 0) throw EUsageError("--set expects PATH=VALUE, got '" + Assignment + "'");
    std::string Path = Assignment.substr(0, Eq);
    const std::string Value = Assignment.substr(Eq + 1);
    const bool Append = Path.back() == '+';
    if (Append) Path.pop_back();
    try {
        TPersistent* Owner = nullptr;
        const TPropInfo* Info = ResolvePropertyPath(Root, Path, Owner);
        if (Info->Kind == TPropKind::Strings) {
            SetLines(*Owner, *Info, Append, Value);
        } else if (Append) {
            throw EUsageError("property " + Path + " is a " + PropKindName(Info->Kind) +
                              "; += appends to string lists only");
        } else {
            SetPropertyText(*Owner, *Info, Value);
        }
    } catch (const EConvertError& E) {
        throw EUsageError("--set " + Assignment + ": " + E.what());
    }
}

}  // namespace tabulon::cli
