#include "cli/PropertySetter.h"

#include "cli/Arguments.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

namespace {

std::string JoinNames(const TEnumInfo& Info) {
    std::string S;
    for (const std::string& Name : Info.Names) S += (S.empty() ? "" : ", ") + Name;
    return S;
}

// "#RRGGBB" as a colour number (red in the lowest byte); other text unchanged.
std::string ColorText(const std::string& Value) {
    if (Value.size() != 7 || Value[0] != '#') return Value;
    std::size_t Used = 0;
    unsigned long RGB = 0;
    try {
        RGB = std::stoul(Value.substr(1), &Used, 16);
    } catch (const std::exception&) {
        return Value;
    }
    if (Used != 6) return Value;
    const unsigned long R = (RGB >> 16) & 0xFF, G = (RGB >> 8) & 0xFF, B = RGB & 0xFF;
    return std::to_string(R | (G << 8) | (B << 16));
}

void SetStrings(TPersistent* Owner, const TPropInfo& Info, bool Append, const std::string& Value) {
    auto* List = dynamic_cast<TStrings*>(Info.GetObject(*Owner));
    if (!List) throw EUsageError("property " + Info.Name + " cannot be set from the command line");
    if (!Append) List->Clear();
    if (Append || !Value.empty()) List->Add(Value);
}

}  // namespace

std::string DescribePropertyType(const TPropInfo& Info) {
    switch (Info.Kind) {
        case TPropKind::Boolean: return Info.TypeName + " (true or false)";
        case TPropKind::Char: return Info.TypeName + " (one character)";
        case TPropKind::Integer: return Info.TypeName + " (decimal or 0x hex)";
        case TPropKind::Enum: return Info.TypeName + " (one of " + JoinNames(*Info.Enum) + ")";
        case TPropKind::Set: return Info.TypeName + " (a set such as [" + JoinNames(*Info.Enum) + "])";
        case TPropKind::Color: return Info.TypeName + " (a number or #RRGGBB)";
        case TPropKind::Strings: return Info.TypeName + " (lines: NAME=LINE, NAME+=LINE, NAME=)";
        default: return Info.TypeName;
    }
}

void SetPropertyByPath(TPersistent& Root, const std::string& Assignment) {
    const std::size_t Eq = Assignment.find('=');
    if (Eq == std::string::npos || Eq == 0)
        throw EUsageError("--set expects PATH=VALUE, got '" + Assignment + "'");
    std::string Path = Assignment.substr(0, Eq);
    const std::string Value = Assignment.substr(Eq + 1);
    const bool Append = Path.back() == '+';
    if (Append) Path.pop_back();

    TPersistent* Owner = nullptr;
    const TPropInfo* Info = nullptr;
    try {
        Info = ResolvePropertyPath(Root, Path, Owner);
    } catch (const Exception&) {
        Info = nullptr;
    }
    if (!Info || !Owner)
        throw EUsageError("unknown property " + Path + " of " + Root.ClassName() + " (see: tabulon props)");

    if (Info->Kind == TPropKind::Strings) {
        SetStrings(Owner, *Info, Append, Value);
        return;
    }
    if (Append) throw EUsageError("property " + Path + " is a " + Info->TypeName + "; += appends to string lists only");
    switch (Info->Kind) {
        case TPropKind::Font:
        case TPropKind::Object:
            throw EUsageError("property " + Path + " is a " + Info->TypeName + "; set one of its properties, as in " +
                              Path + ".NAME=VALUE");
        case TPropKind::Component:
            throw EUsageError("property " + Path + " refers to a component and cannot be set from the command line");
        default: break;
    }
    try {
        Info->SetText(*Owner, Info->Kind == TPropKind::Color ? ColorText(Value) : Value);
    } catch (const std::exception&) {
        throw EUsageError("property " + Path + " expects " + DescribePropertyType(*Info) + ", got '" + Value + "'");
    }
}

}  // namespace tabulon::cli
