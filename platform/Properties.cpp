/*
 * Converts property values between their canonical text and the values the prop builders' setters
 * take, resolves dotted property paths, and copies or sets properties through the access functions
 * in TPropInfo. Every conversion error is raised as EConvertError. SetPropertyText catches those
 * raised by a setter and raises them again with the property, its class and its type in front.
 * ResolvePropertyPath names the part of the path that fails. Tables and enumeration names are
 * searched linearly and case-insensitively with SameText, so the first entry of a name is the one
 * found.
 */
#include "platform/Properties.h"

#include <charconv>

#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// Quotes the text as the caller received it, before any trimming, so the message shows exactly
// what was written.
[[noreturn]] void ThrowNotValid(const std::string& Text, const std::string& What) {
    throw EConvertError("'" + Text + "' is not a valid " + What);
}

std::string JoinNames(const std::vector<std::string>& Names) {
    std::string r;
    for (const std::string& n : Names) {
        if (!r.empty()) r += ", ";
        r += n;
    }
    return r;
}

// Lists every valid name in ordinal order, e.g. "'x' is not a valid T value; valid values: a, b".
[[noreturn]] void ThrowUnknownName(const std::string& Text, const TEnumInfo& Info) {
    ThrowNotValid(Text, Info.TypeName + " value; valid values: " + JoinNames(Info.Names));
}

bool IsHexDigit(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

// Hex digits only, at most MaxDigits of them; false when there are none or other characters.
bool ParseHex(const std::string& Digits, std::size_t MaxDigits, std::uint64_t& Value) {
    // The length limit keeps the value within 64 bits: sixteen digits fill a uint64_t, so
    // from_chars cannot overflow and its result needs no check once every character is known to be
    // a hex digit.
    if (Digits.empty() || Digits.size() > MaxDigits) return false;
    for (char c : Digits)
        if (!IsHexDigit(c)) return false;
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value, 16);
    return true;
}

// Also true for "0x" alone (size 2 is greater than At + 1 when At is 0); the caller then finds no
// digits and rejects the text.
bool StartsWithHexPrefix(const std::string& S, std::size_t At) {
    return S.size() > At + 1 && S[At] == '0' && (S[At + 1] == 'x' || S[At + 1] == 'X');
}

}  // namespace

// A value outside the listed enumerators falls through to "unknown".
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

// When two names differ only in case, the lower ordinal is returned.
int TEnumInfo::Ordinal(const std::string& Name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], Name)) return static_cast<int>(i);
    return -1;
}

// Starts from a copy of the parent's entries. A redeclared property is overwritten in place, so it
// keeps the parent's position, and only new names are appended. If Own holds one name twice, the
// later entry replaces the earlier.
TPropertyTable::TPropertyTable(const TPropertyTable& Parent, std::vector<TPropInfo> Own) : FProps(Parent.FProps) {
    for (TPropInfo& p : Own) {
        bool redeclared = false;
        for (TPropInfo& inherited : FProps)
            if (SameText(inherited.Name, p.Name)) {
                inherited = std::move(p);
                redeclared = true;
                break;
            }
        if (!redeclared) FProps.push_back(std::move(p));
    }
}

// The pointer refers into the table's own vector and stays valid for as long as the table lives.
const TPropInfo* TPropertyTable::Find(const std::string& Name) const {
    for (const TPropInfo& p : FProps)
        if (SameText(p.Name, Name)) return &p;
    return nullptr;
}

std::string BoolToText(bool Value) { return Value ? "true" : "false"; }

// After trimming blanks, only the two words (in any case) and the digits 1 and 0 are accepted;
// "yes" or "2" raise.
bool TextToBool(const std::string& Text) {
    const std::string t = TrimBlanks(Text);
    if (SameText(t, "true") || t == "1") return true;
    if (SameText(t, "false") || t == "0") return false;
    ThrowNotValid(Text, "Boolean value (true or false)");
}

std::int64_t TextToInt(const std::string& Text) {
    const std::string t = TrimBlanks(Text);
    const bool negative = !t.empty() && t[0] == '-';
    // A sign is skipped here for the hex path only; the decimal path handles it at the from_chars
    // call.
    const std::size_t start = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    if (StartsWithHexPrefix(t, start)) {
        std::uint64_t magnitude = 0;
        // For "-0x10", start is 1, the digits are "10" and the magnitude is 16.
        if (!ParseHex(t.substr(start + 2), 16, magnitude)) ThrowNotValid(Text, "integer value");
        const std::uint64_t limit = std::uint64_t{1} << 63;
        // A negative value may reach 2^63, so "-0x8000000000000000" gives the smallest int64; a
        // positive value stops at 2^63 - 1.
        if (magnitude > (negative ? limit : limit - 1)) ThrowNotValid(Text, "integer value (too large)");
        // Negates in unsigned arithmetic: a magnitude of 16 becomes 2^64 - 16, which converts to
        // -16.
        return negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
    }
    std::int64_t value = 0;
    // A leading '+' is skipped unless it stands alone or is followed by '-'. from_chars accepts
    // '-' but not '+', so "+-5" keeps its '+' and is rejected.
    const char* first = t.data() + (t.size() > 1 && t[0] == '+' && t[1] != '-' ? 1 : 0);
    const char* last = t.data() + t.size();
    const auto [End, Error] = std::from_chars(first, last, value);
    if (Error == std::errc::result_out_of_range) ThrowNotValid(Text, "integer value (too large)");
    // Trailing characters ("12a") and empty text raise.
    if (Error != std::errc() || End != last || first == last) ThrowNotValid(Text, "integer value");
    return value;
}

// Unlike the ranged TextToInt below, the message quotes the number itself rather than the text it
// came from.
std::int64_t CheckRange(std::int64_t Value, TIntRange Range) {
    if (Value < Range.Min || Value > Range.Max)
        throw EConvertError("'" + std::to_string(Value) + "' is out of range (" + std::to_string(Range.Min) + ".." +
                            std::to_string(Range.Max) + ")");
    return Value;
}

// The message quotes the text as given, so "0x10" reads '0x10' is out of range.
std::int64_t TextToInt(const std::string& Text, std::int64_t Min, std::int64_t Max) {
    const std::int64_t value = TextToInt(Text);
    if (value < Min || value > Max)
        throw EConvertError("'" + Text + "' is out of range (" + std::to_string(Min) + ".." + std::to_string(Max) +
                            ")");
    return value;
}

std::int32_t TextToColor(const std::string& Text) {
    const std::string t = TrimBlanks(Text);
    std::uint64_t bits = 0;
    if (!t.empty() && t[0] == '#') {
        if (t.size() != 7 || !ParseHex(t.substr(1), 6, bits)) ThrowNotValid(Text, "colour (#RRGGBB)");
        // "#FF8000" gives r 0xFF, g 0x80 and b 0x00, stored as 0x0080FF: red goes in the low byte
        // and blue in the third.
        const std::uint32_t r = (bits >> 16) & 0xFF, g = (bits >> 8) & 0xFF, b = bits & 0xFF;
        return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
    }
    if (StartsWithHexPrefix(t, 0)) {
        if (!ParseHex(t.substr(2), 8, bits)) ThrowNotValid(Text, "colour (0x and up to eight hex digits)");
        // Up to eight digits are taken as the raw 32 bits, so "0xFF000000" becomes a negative
        // value.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
    // Decimal text must fit int32. Any error from TextToInt is replaced by a message that lists
    // all three forms.
    try {
        return static_cast<std::int32_t>(TextToInt(t, INT32_MIN, INT32_MAX));
    } catch (const EConvertError&) {
        ThrowNotValid(Text, "colour (a number, 0x and hex digits, or #RRGGBB)");
    }
}

// Bits 0b101 with the names a, b and c give "[a,c]". Bits at or past the name count, or past 63,
// are skipped, and 0 gives "[]".
std::string SetToText(std::uint64_t Bits, const TEnumInfo& Info) {
    std::string r = "[";
    for (std::size_t i = 0; i < Info.Names.size() && i < 64; ++i)
        if (Bits & (std::uint64_t{1} << i)) {
            if (r.size() > 1) r += ",";
            r += Info.Names[i];
        }
    return r + "]";
}

std::uint64_t TextToSet(const std::string& Text, const TEnumInfo& Info) {
    std::string body = TrimBlanks(Text);
    const bool open = !body.empty() && body.front() == '[';
    const bool close = !body.empty() && body.back() == ']';
    // "[a" and "a]" have unmatched brackets. A lone "[" counts as both opening and closing, but it
    // is too short.
    if (open != close || (open && body.size() < 2)) ThrowNotValid(Text, "set; write [a,b] or a,b");
    if (open) body = TrimBlanks(body.substr(1, body.size() - 2));
    std::uint64_t bits = 0;
    // Once the brackets are removed, "[ ]" and "" both yield the empty set.
    if (body.empty()) return bits;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = body.find(',', start);
        // Each part between commas is trimmed, and an empty part ("a,,b", "a,") raises. "[a, c]"
        // gives 1 | 4 = 5, and a name given twice sets its bit only once.
        const std::string name = TrimBlanks(body.substr(start, comma == std::string::npos ? comma : comma - start));
        if (name.empty()) ThrowNotValid(Text, "set; write [a,b] or a,b");
        bits |= std::uint64_t{1} << EnumOrdinal(name, Info);
        if (comma == std::string::npos) return bits;
        start = comma + 1;
    }
}

int EnumOrdinal(const std::string& Text, const TEnumInfo& Info) {
    // Trims before the lookup but reports the untrimmed text.
    const int ordinal = Info.Ordinal(TrimBlanks(Text));
    if (ordinal < 0) ThrowUnknownName(Text, Info);
    return ordinal;
}

char TextToChar(const std::string& Text) {
    // Nothing is trimmed: " x" is two bytes and raises.
    if (Text.size() != 1) throw EConvertError("'" + Text + "' is not a single character");
    return Text[0];
}

const std::string& CheckPathText(const std::string& Text) {
    if (Text.find('\0') != std::string::npos)
        throw EConvertError("a file name cannot hold a NUL byte (at byte " + std::to_string(Text.find('\0') + 1) + ")");
    return Text;
}

void ThrowWrongComponentClass(const std::string& Property, TComponent* Value, const std::string& Expected) {
    // A component without a name is called "a component"; an empty Expected leaves out the "; it
    // needs" part.
    std::string message = "property \"" + Property + "\" cannot refer to " +
                          (Value->Name().empty() ? std::string("a component") : "\"" + Value->Name() + "\"") +
                          " of class " + Value->ClassName();
    if (!Expected.empty()) message += "; it needs a " + Expected;
    throw EConvertError(message);
}

// For "HTMLOptions.TextFont.Name", each part is looked up in the current object's table. Every
// part except the last must be a Font or Object property whose object is not null. Owner is set
// only on success. Empty parts, as in "a..b", ".a" or "a.", raise, and Strings properties are not
// walked into.
const TPropInfo* ResolvePropertyPath(TPersistent& Root, const std::string& Path, TPersistent*& Owner) {
    TPersistent* current = &Root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = Path.find('.', start);
        const std::string part = Path.substr(start, dot == std::string::npos ? dot : dot - start);
        if (part.empty()) throw EConvertError("invalid property path \"" + Path + "\"");
        const TPropInfo* info = current->Properties().Find(part);
        if (!info) throw EConvertError("unknown property \"" + part + "\" of " + current->ClassName());
        if (dot == std::string::npos) {
            Owner = current;
            return info;
        }
        TPersistent* next = nullptr;
        if (info->Kind == TPropKind::Font || info->Kind == TPropKind::Object) next = info->GetObject(*current);
        if (!next)
            throw EConvertError("property \"" + part + "\" of " + current->ClassName() + " (" +
                                PropKindName(info->Kind) + ") has no properties of its own");
        current = next;
        start = dot + 1;
    }
}

void AssignProperties(TPersistent& Target, const TPersistent& Source) {
    // Walks Target's table, so a property declared only by Source's class is not copied. Scalars
    // pass through SetText, so the setters' validation and range checks apply. A null sub-object
    // on Target is skipped.
    for (const TPropInfo& p : Target.Properties().Props()) {
        switch (p.Kind) {
            case TPropKind::Strings:
            case TPropKind::Font:
            case TPropKind::Object:
                if (TPersistent* sub = p.GetObject(Target)) sub->Assign(p.GetObject(Source));
                break;
            case TPropKind::Component: p.SetComponent(Target, p.GetComponent(Source)); break;
            default: p.SetText(Target, p.GetText(Source)); break;
        }
    }
}

void SetPropertyText(TPersistent& Object, const TPropInfo& Info, const std::string& Text) {
    const std::string which = "property \"" + Info.Name + "\" of " + Object.ClassName();
    if (Info.Kind == TPropKind::Font || Info.Kind == TPropKind::Object) {
        // The hint names the first property of the owned object, e.g. ", as TextFont.Name". It is
        // left out when the object is null or has no properties.
        const TPersistent* sub = Info.GetObject ? Info.GetObject(Object) : nullptr;
        std::string example;
        if (sub && !sub->Properties().Props().empty())
            example = ", as " + Info.Name + "." + sub->Properties().Props()[0].Name;
        throw EConvertError(which + " is a " + PropKindName(Info.Kind) + "; set its properties by path" + example);
    }
    // Component properties, and any entry built without a text setter, end here.
    if (!Info.SetText) throw EConvertError(which + " is a " + PropKindName(Info.Kind) + " and cannot be set from text");
    try {
        Info.SetText(Object, Text);
    } catch (const EConvertError& e) {
        // Gives e.g. property "X" of TFoo (integer): 'abc' is not a valid integer value, using the
        // declared type name when there is one.
        throw EConvertError(which + " (" + (Info.TypeName.empty() ? PropKindName(Info.Kind) : Info.TypeName) +
                            "): " + e.what());
    }
}

}  // namespace tabulon
