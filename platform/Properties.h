#pragma once
/// \file
/// Published-property tables: one table per class, in declaration order, serving
/// form files, the command line's --set and the designer's object inspector.
///
/// Scalar values travel as text in a canonical form:
///   String  as is            Integer  decimal          Boolean  "true"/"false"
///   Char    one byte          Enum     the value name    Set      "[a,b]" (value names)
///   Color   decimal number (negative for system colours)
///   Strings the lines, each ending with CR LF (TStrings::Text)
/// Strings, Font and Object properties expose the owned object; Component
/// properties refer to another component by pointer.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/TSet.h"

namespace tabulon {

/// The kind of a published property, which decides its text form and its editor.
enum class TPropKind { String, Integer, Boolean, Char, Enum, Set, Color, Strings, Font, Object, Component };
/// "string", "integer", "Boolean", "char", "enumeration", "set", "colour",
/// "string list", "font", "sub-object", "component reference".
std::string PropKindName(TPropKind Kind);

/// Names of an enumeration's values, in ordinal order.
struct TEnumInfo {
    std::string TypeName;            ///< The enumeration's name ("TUsingCSS").
    std::vector<std::string> Names;  ///< The value names; Names[i] is ordinal i.
    /// Ordinal of Name (case-insensitive), or -1.
    int Ordinal(const std::string& Name) const;
};

class TComponent;

/// One published property: its name, kind and default, and how to read and set
/// it on an object of its class (the object must be of that class: the access
/// functions cast without checking). Made by the prop builders.
struct TPropInfo {
    std::string Name;                    ///< As form files and --set name it.
    TPropKind Kind = TPropKind::String;  ///< The kind of its value.
    const TEnumInfo* Enum = nullptr;     ///< Enum and Set kinds
    std::string TypeName;                ///< shown by `props`: "string", "TUsingCSS", ...
    std::optional<std::string> Default;  ///< canonical text; none = always stored
    /// Scalar kinds and Strings.
    std::function<std::string(const TPersistent&)> GetText;
    /// Scalar kinds and Strings: sets the value from its text; text not of the
    /// kind raises EConvertError and leaves the value as it was.
    std::function<void(TPersistent&, const std::string&)> SetText;
    /// Strings, Font and Object kinds: the owned object.
    std::function<TPersistent*(const TPersistent&)> GetObject;
    /// Component kind.
    std::function<TComponent*(const TPersistent&)> GetComponent;
    /// Component kind: sets the reference; a component of the wrong class raises EConvertError.
    std::function<void(TPersistent&, TComponent*)> SetComponent;
};

/// The published properties of one class, in declaration order.
class TPropertyTable {
public:
    /// A table without properties.
    TPropertyTable() = default;
    /// A table of these properties (a class without a published parent).
    TPropertyTable(std::vector<TPropInfo> Props) : FProps(std::move(Props)) {}
    /// The parent's properties followed by Own; an Own entry with the name of a
    /// parent property takes its place (a redeclared property).
    TPropertyTable(const TPropertyTable& Parent, std::vector<TPropInfo> Own);

    /// The properties in order, the parent's first.
    const std::vector<TPropInfo>& Props() const { return FProps; }
    /// nullptr when there is no property of that name (case-insensitive).
    const TPropInfo* Find(const std::string& Name) const;

private:
    std::vector<TPropInfo> FProps;
};

/// The values an integer property can take: what the formats that use it can
/// hold. Its setter raises EConvertError for any other value, and so does
/// setting it from text.
struct TIntRange {
    std::int64_t Min;  ///< The smallest value taken.
    std::int64_t Max;  ///< The largest value taken.
};
/// Value when Range holds it; else EConvertError "'Value' is out of range (Min..Max)".
std::int64_t CheckRange(std::int64_t Value, TIntRange Range);

/// Canonical text of a value; raise EConvertError for text that is not of the kind.
std::string BoolToText(bool Value);
bool TextToBool(const std::string& Text);         ///< true/false in any case, 1/0
std::int64_t TextToInt(const std::string& Text);  ///< decimal or 0x hex
/// The same, also raising when the value lies outside Min..Max.
std::int64_t TextToInt(const std::string& Text, std::int64_t Min, std::int64_t Max);
/// A decimal number (negative for system colours), 0x and up to eight hex digits
/// (the 32 bits of the colour), or \#RRGGBB.
std::int32_t TextToColor(const std::string& Text);
/// "[a,b]": the names of the bits set, in ordinal order; bits without a name are left out.
std::string SetToText(std::uint64_t Bits, const TEnumInfo& Info);
/// "[a,b]" or "a,b", blanks allowed; "[]" and "" are the empty set.
std::uint64_t TextToSet(const std::string& Text, const TEnumInfo& Info);
int EnumOrdinal(const std::string& Text, const TEnumInfo& Info);  ///< raises for an unknown name
char TextToChar(const std::string& Text);                         ///< exactly one byte, else raises
const std::string& CheckPathText(const std::string& Text);        ///< raises for a NUL byte
/// Raises EConvertError "property "Property" cannot refer to "Name" of class C;
/// it needs a Expected" (Value must not be null).
[[noreturn]] void ThrowWrongComponentClass(const std::string& Property, TComponent* Value,
                                           const std::string& Expected = std::string());

/// Resolves a dotted path ("HTMLOptions.TextFont.Name") from Root, through Font
/// and Object properties; Owner is then the object holding the last property.
/// Raises EConvertError naming the part of the path that is not a property
/// (unknown property "Nme" of TFont) or not an object.
const TPropInfo* ResolvePropertyPath(TPersistent& Root, const std::string& Path, TPersistent*& Owner);
/// Sets a property of Object from its text. Conversion errors are raised again
/// as EConvertError naming the property, its class and the expected type; a
/// property without a text form (font, sub-object, component reference) raises
/// an EConvertError that says how to set it.
void SetPropertyText(TPersistent& Object, const TPropInfo& Info, const std::string& Text);

/// Copies every published property of Source to Target, in table order through
/// the setters: scalars by their text, string lists, fonts and sub-objects with
/// their Assign, component references as they are. Source must be of Target's
/// class or of a class derived from it. For the Assign of option objects, which
/// copy from an object of their own class and ignore any other:
///   if (const auto* S = dynamic_cast<const THTMLOptions*>(Source)) AssignProperties(*this, *S);
void AssignProperties(TPersistent& Target, const TPersistent& Source);

/// Builders used in the static property tables of the classes.
namespace prop {

/// A text property, taken as it is.
template <class C>
TPropInfo String(const char* Name, std::string (C::*Get)() const, void (C::*Set)(const std::string&),
                 std::optional<std::string> Default = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::String;
    p.TypeName = "string";
    p.Default = std::move(Default);
    p.GetText = [Get](const TPersistent& o) { return (static_cast<const C&>(o).*Get)(); };
    p.SetText = [Set](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Set)(v); };
    return p;
}

/// A string that names a file. A NUL byte would cut the name short where the
/// system reads it, so the setter never sees one: EConvertError instead.
template <class C>
TPropInfo Path(const char* Name, std::string (C::*Get)() const, void (C::*Set)(const std::string&),
               std::optional<std::string> Default = std::nullopt) {
    TPropInfo p = String<C>(Name, Get, Set, std::move(Default));
    p.SetText = [Set](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Set)(CheckPathText(v)); };
    return p;
}

/// Range: the values the setter takes, when fewer than those of I.
template <class C, class I>
TPropInfo Integer(const char* Name, I (C::*Get)() const, void (C::*Set)(I),
                  std::optional<std::int64_t> Default = std::nullopt, std::optional<TIntRange> Range = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Integer;
    p.TypeName = "integer";
    if (Default) p.Default = std::to_string(*Default);
    p.GetText = [Get](const TPersistent& o) { return std::to_string((static_cast<const C&>(o).*Get)()); };
    p.SetText = [Set, Range](TPersistent& o, const std::string& v) {
        constexpr auto Lo = std::numeric_limits<I>::min();
        constexpr auto Hi = std::numeric_limits<I>::max();
        constexpr std::int64_t Max = std::cmp_greater(Hi, std::numeric_limits<std::int64_t>::max())
                                         ? std::numeric_limits<std::int64_t>::max()
                                         : static_cast<std::int64_t>(Hi);
        const TIntRange range = Range.value_or(TIntRange{static_cast<std::int64_t>(Lo), Max});
        (static_cast<C&>(o).*Set)(static_cast<I>(TextToInt(v, range.Min, range.Max)));
    };
    return p;
}

/// A Boolean property, as "true"/"false".
template <class C>
TPropInfo Boolean(const char* Name, bool (C::*Get)() const, void (C::*Set)(bool),
                  std::optional<bool> Default = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Boolean;
    p.TypeName = "Boolean";
    if (Default) p.Default = BoolToText(*Default);
    p.GetText = [Get](const TPersistent& o) { return BoolToText((static_cast<const C&>(o).*Get)()); };
    p.SetText = [Set](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Set)(TextToBool(v)); };
    return p;
}

/// A property of one byte ("char"); Default is the character itself.
template <class C>
TPropInfo Char(const char* Name, char (C::*Get)() const, void (C::*Set)(char),
               std::optional<char> Default = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Char;
    p.TypeName = "char";
    if (Default) p.Default = std::string(1, *Default);
    p.GetText = [Get](const TPersistent& o) { return std::string(1, (static_cast<const C&>(o).*Get)()); };
    p.SetText = [Set](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Set)(TextToChar(v)); };
    return p;
}

/// An enumeration property, as its value name; Info must outlive the table.
template <class C, class E>
TPropInfo Enum(const char* Name, const TEnumInfo& Info, E (C::*Get)() const, void (C::*Set)(E),
               std::optional<std::type_identity_t<E>> Default = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Enum;
    p.Enum = &Info;
    p.TypeName = Info.TypeName;
    if (Default) p.Default = Info.Names.at(static_cast<std::size_t>(*Default));
    p.GetText = [Get, &Info](const TPersistent& o) {
        return Info.Names.at(static_cast<std::size_t>((static_cast<const C&>(o).*Get)()));
    };
    p.SetText = [Set, &Info](TPersistent& o, const std::string& v) {
        (static_cast<C&>(o).*Set)(static_cast<E>(EnumOrdinal(v, Info)));
    };
    return p;
}

/// A set property, as "[a,b]"; SetTypeName is the set type's name ("TDefaultOptions").
template <class C, class E>
TPropInfo Set(const char* Name, const TEnumInfo& Info, const std::string& SetTypeName, TSet<E> (C::*Get)() const,
              void (C::*Put)(TSet<E>), std::optional<std::type_identity_t<TSet<E>>> Default = std::nullopt) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Set;
    p.Enum = &Info;
    p.TypeName = SetTypeName;
    if (Default) p.Default = SetToText(Default->Bits(), Info);
    p.GetText = [Get, &Info](const TPersistent& o) {
        return SetToText((static_cast<const C&>(o).*Get)().Bits(), Info);
    };
    p.SetText = [Put, &Info](TPersistent& o, const std::string& v) {
        (static_cast<C&>(o).*Put)(TSet<E>::FromBits(TextToSet(v, Info)));
    };
    return p;
}

/// A colour property, set from any form TextToColor reads.
template <class C, class Col>
TPropInfo Color(const char* Name, Col (C::*Get)() const, void (C::*Set)(Col),
                std::optional<std::int64_t> Default = std::nullopt) {
    TPropInfo p = Integer<C, Col>(Name, Get, Set, Default);
    p.Kind = TPropKind::Color;
    p.TypeName = "TColor";
    p.SetText = [Set](TPersistent& o, const std::string& v) {
        (static_cast<C&>(o).*Set)(static_cast<Col>(TextToColor(v)));
    };
    return p;
}

/// An owned string list (TStrings), font (TFont) or option object.
template <class C, class O>
TPropInfo Owned(TPropKind Kind, const char* Name, const char* TypeName, O* (C::*Get)() const) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = Kind;
    p.TypeName = TypeName;
    p.GetObject = [Get](const TPersistent& o) -> TPersistent* { return (static_cast<const C&>(o).*Get)(); };
    return p;
}
/// An owned string list, also readable and settable as its lines.
template <class C, class O>
TPropInfo Strings(const char* Name, O* (C::*Get)() const) {
    TPropInfo p = Owned(TPropKind::Strings, Name, "TStrings", Get);
    p.GetText = [Get](const TPersistent& o) { return (static_cast<const C&>(o).*Get)()->Text(); };
    p.SetText = [Get](TPersistent& o, const std::string& v) { (static_cast<C&>(o).*Get)()->SetText(v); };
    return p;
}
/// An owned font, set through its own properties.
template <class C, class O>
TPropInfo Font(const char* Name, O* (C::*Get)() const) {
    return Owned(TPropKind::Font, Name, "TFont", Get);
}
/// An owned option object of class TypeName, set through its own properties.
template <class C, class O>
TPropInfo Object(const char* Name, const char* TypeName, O* (C::*Get)() const) {
    return Owned(TPropKind::Object, Name, TypeName, Get);
}

/// A reference to another component; Set receives nullptr or a component that
/// the setter checks with dynamic_cast (a wrong class raises EConvertError).
template <class C, class R>
TPropInfo Component(const char* Name, const char* TypeName, R* (C::*Get)() const, void (C::*Set)(R*)) {
    TPropInfo p;
    p.Name = Name;
    p.Kind = TPropKind::Component;
    p.TypeName = TypeName;
    p.GetComponent = [Get](const TPersistent& o) -> TComponent* { return (static_cast<const C&>(o).*Get)(); };
    p.SetComponent = [Set, Name, TypeName](TPersistent& o, TComponent* v) {
        R* r = dynamic_cast<R*>(v);
        if (v && !r) ThrowWrongComponentClass(Name, v, TypeName);
        (static_cast<C&>(o).*Set)(r);
    };
    return p;
}
}  // namespace prop
}  // namespace tabulon
