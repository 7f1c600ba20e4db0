#include "platform/Properties.h"

#include <charconv>

#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

[[noreturn]] void ThrowNotValid(const std::string& Text, const std::string& What) {
    throw EConvertError("'" + Text + "' is not a valid " + What);
}

std::string JoinNames(const std::vector<std::string>& Names) {
    std::string R;
    for (const std::string& N : Names) {
        if (!R.empty()) R += ", ";
        R += N;
    }
    return R;
}

[[noreturn]] void ThrowUnknownName(const std::string& Text, const TEnumInfo& Info) {
    ThrowNotValid(Text, Info.TypeName + " value; valid values: " + JoinNames(Info.Names));
}

bool IsHexDigit(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// Hex digits only, at most MaxDigits of them; false when there are none or other characters.
bool ParseHex(const std::string& Digits, std::size_t MaxDigits, std::uint64_t& Value) {
    if (Digits.empty() || Digits.size() > MaxDigits) return false;
    for (char C : Digits)
        if (!IsHexDigit(C)) return false;
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value, 16);
    return true;
}

bool StartsWithHexPrefix(const std::string& S, std::size_t At) {
    return S.size() > At + 1 && S[At] == '0' && (S[At + 1] == 'x' || S[At + 1] == 'X');
}

}  // namespace

std::string PropKindName(TPropKind Kind) {
    switch (Kind) {
        case TPropKind::String: return "string";
        case TPropKind::Integer: return "integer";
        case TPropKind::Boolean: return "Boolean";
        case TPropKind::Char: return "char";
        case TPropKind::Enum: return "enumeration";
        case TPropKind::Set: return "set";
        case TPropKind::Color: return "colour";
        case TPropKind::Strings: return "string list";
        case TPropKind::Font: return "font";
        case TPropKind::Object: return "sub-object";
        case TPropKind::Component: return "component reference";
    }
    return "unknown";
}

int TEnumInfo::Ordinal(const std::string& Name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], Name)) return static_cast<int>(i);
    return -1;
}

TPropertyTable::TPropertyTable(const TPropertyTable& Parent, std::vector<TPropInfo> Own) : FProps(Parent.FProps) {
    for (TPropInfo& P : Own) {
        bool Redeclared = false;
        for (TPropInfo& Inherited : FProps)
            if (SameText(Inherited.Name, P.Name)) {
                Inherited = std::move(P);
                Redeclared = true;
                break;
            }
        if (!Redeclared) FProps.push_back(std::move(P));
    }
}

const TPropInfo* TPropertyTable::Find(const std::string& Name) const {
    for (const TPropInfo& P : FProps)
        if (SameText(P.Name, Name)) return &P;
    return nullptr;
}

std::string BoolToText(bool Value) { return Value ? "true" : "false"; }

bool TextToBool(const std::string& Text) {
    const std::string T = TrimBlanks(Text);
    if (SameText(T, "true") || T == "1") return true;
    if (SameText(T, "false") || T == "0") return false;
    ThrowNotValid(Text, "Boolean value (true or false)");
}

std::int64_t TextToInt(const std::string& Text) {
    const std::string T = TrimBlanks(Text);
    const bool Negative = !T.empty() && T[0] == '-';
    const std::size_t Start = (!T.empty() && (T[0] == '-' || T[0] == '+')) ? 1 : 0;
    if (StartsWithHexPrefix(T, Start)) {
        std::uint64_t Magnitude = 0;
        if (!ParseHex(T.substr(Start + 2), 16, Magnitude)) ThrowNotValid(Text, "integer value");
        const std::uint64_t Limit = std::uint64_t{1} << 63;
        if (Magnitude > (Negative ? Limit : Limit - 1)) ThrowNotValid(Text, "integer value (too large)");
        return Negative ? static_cast<std::int64_t>(~Magnitude + 1) : static_cast<std::int64_t>(Magnitude);
    }
    std::int64_t Value = 0;
    const char* First = T.data() + (T.size() > 1 && T[0] == '+' && T[1] != '-' ? 1 : 0);
    const char* Last = T.data() + T.size();
    const auto [End, Error] = std::from_chars(First, Last, Value);
    if (Error == std::errc::result_out_of_range) ThrowNotValid(Text, "integer value (too large)");
    if (Error != std::errc() || End != Last || First == Last) ThrowNotValid(Text, "integer value");
    return Value;
}

std::int64_t TextToInt(const std::string& Text, std::int64_t Min, std::int64_t Max) {
    const std::int64_t Value = TextToInt(Text);
    if (Value < Min || Value > Max)
        throw EConvertError("'" + Text + "' is out of range (" + std::to_string(Min) + ".." + std::to_string(Max) + ")");
    return Value;
}

std::int32_t TextToColor(const std::string& Text) {
    const std::string T = TrimBlanks(Text);
    std::uint64_t Bits = 0;
    if (!T.empty() && T[0] == '#') {
        if (T.size() != 7 || !ParseHex(T.substr(1), 6, Bits)) ThrowNotValid(Text, "colour (#RRGGBB)");
        const std::uint32_t R = (Bits >> 16) & 0xFF, G = (Bits >> 8) & 0xFF, B = Bits & 0xFF;
        return static_cast<std::int32_t>(R | (G << 8) | (B << 16));
    }
    if (StartsWithHexPrefix(T, 0)) {
        if (!ParseHex(T.substr(2), 8, Bits)) ThrowNotValid(Text, "colour (0x and up to eight hex digits)");
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits));
    }
    try {
        return static_cast<std::int32_t>(TextToInt(T, INT32_MIN, INT32_MAX));
    } catch (const EConvertError&) {
        ThrowNotValid(Text, "colour (a number, 0x and hex digits, or #RRGGBB)");
    }
}

std::string SetToText(std::uint64_t Bits, const TEnumInfo& Info) {
    std::string R = "[";
    for (std::size_t i = 0; i < Info.Names.size() && i < 64; ++i)
        if (Bits & (std::uint64_t{1} << i)) {
            if (R.size() > 1) R += ",";
            R += Info.Names[i];
        }
    return R + "]";
}

std::uint64_t TextToSet(const std::string& Text, const TEnumInfo& Info) {
    std::string Body = TrimBlanks(Text);
    const bool Open = !Body.empty() && Body.front() == '[';
    const bool Close = !Body.empty() && Body.back() == ']';
    if (Open != Close || (Open && Body.size() < 2)) ThrowNotValid(Text, "set; write [a,b] or a,b");
    if (Open) Body = TrimBlanks(Body.substr(1, Body.size() - 2));
    std::uint64_t Bits = 0;
    if (Body.empty()) return Bits;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Comma = Body.find(',', Start);
        const std::string Name = TrimBlanks(Body.substr(Start, Comma == std::string::npos ? Comma : Comma - Start));
        if (Name.empty()) ThrowNotValid(Text, "set; write [a,b] or a,b");
        Bits |= std::uint64_t{1} << EnumOrdinal(Name, Info);
        if (Comma == std::string::npos) return Bits;
        Start = Comma + 1;
    }
}

int EnumOrdinal(const std::string& Text, const TEnumInfo& Info) {
    const int Ordinal = Info.Ordinal(TrimBlanks(Text));
    if (Ordinal < 0) ThrowUnknownName(Text, Info);
    return Ordinal;
}

char TextToChar(const std::string& Text) {
    if (Text.size() != 1) throw EConvertError("'" + Text + "' is not a single character");
    return Text[0];
}

void ThrowWrongComponentClass(const std::string& Property, TComponent* Value, const std::string& Expected) {
    std::string Message = "property \"" + Property + "\" cannot refer to " +
                          (Value->Name().empty() ? std::string("a component") : "\"" + Value->Name() + "\"") +
                          " of class " + Value->ClassName();
    if (!Expected.empty()) Message += "; it needs a " + Expected;
    throw EConvertError(Message);
}

const TPropInfo* ResolvePropertyPath(TPersistent& Root, const std::string& Path, TPersistent*& Owner) {
    TPersistent* Current = &Root;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Dot = Path.find('.', Start);
        const std::string Part = Path.substr(Start, Dot == std::string::npos ? Dot : Dot - Start);
        if (Part.empty()) throw EConvertError("invalid property path \"" + Path + "\"");
        const TPropInfo* Info = Current->Properties().Find(Part);
        if (!Info) throw EConvertError("unknown property \"" + Part + "\" of " + Current->ClassName());
        if (Dot == std::string::npos) {
            Owner = Current;
            return Info;
        }
        TPersistent* Next = nullptr;
        if (Info->Kind == TPropKind::Font || Info->Kind == TPropKind::Object) Next = Info->GetObject(*Current);
        if (!Next)
            throw EConvertError("property \"" + Part + "\" of " + Current->ClassName() + " (" +
                                PropKindName(Info->Kind) + ") has no properties of its own");
        Current = Next;
        Start = Dot + 1;
    }
}

void AssignProperties(TPersistent& Target, const TPersistent& Source) {
    for (const TPropInfo& P : Target.Properties().Props()) {
        switch (P.Kind) {
            case TPropKind::Strings:
            case TPropKind::Font:
            case TPropKind::Object:
                if (TPersistent* Sub = P.GetObject(Target)) Sub->Assign(P.GetObject(Source));
                break;
            case TPropKind::Component: P.SetComponent(Target, P.GetComponent(Source)); break;
            default: P.SetText(Target, P.GetText(Source)); break;
        }
    }
}

void SetPropertyText(TPersistent& Object, const TPropInfo& Info, const std::string& Text) {
    const std::string Which = "property \"" + Info.Name + "\" of " + Object.ClassName();
    if (Info.Kind == TPropKind::Font || Info.Kind == TPropKind::Object) {
        const TPersistent* Sub = Info.GetObject ? Info.GetObject(Object) : nullptr;
        std::string Example;
        if (Sub && !Sub->Properties().Props().empty()) Example = ", as " + Info.Name + "." + Sub->Properties().Props()[0].Name;
        throw EConvertError(Which + " is a " + PropKindName(Info.Kind) + "; set its properties by path" + Example);
    }
    if (!Info.SetText) throw EConvertError(Which + " is a " + PropKindName(Info.Kind) + " and cannot be set from text");
    try {
        Info.SetText(Object, Text);
    } catch (const EConvertError& E) {
        throw EConvertError(Which + " (" + (Info.TypeName.empty() ? PropKindName(Info.Kind) : Info.TypeName) +
                            "): " + E.what());
    }
}

}  // namespace tabulon
