#include "platform/FormFile.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/Classes.h"
#include "platform/Properties.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// ---------------------------------------------------------------- writing

class TFormWriter {
public:
    // Tree: the components of the form being written, against which references
    // are checked; nullptr writes every reference by name unchecked.
    explicit TFormWriter(const std::vector<const TComponent*>* Tree) : FTree(Tree) {}

    ordered_json Component(const TComponent& C) const {
        ordered_json J = ordered_json::object();
        J["class"] = C.ClassName();
        J["name"] = C.Name();
        J["properties"] = Properties(C);
        ordered_json Children = ordered_json::array();
        for (int i = 0; i < C.ComponentCount(); ++i) Children.push_back(Component(*C.Components(i)));
        J["components"] = std::move(Children);
        return J;
    }

    ordered_json Properties(const TPersistent& O) const {
        ordered_json J = ordered_json::object();
        for (const TPropInfo& P : O.Properties().Props()) {
            if (P.GetText && P.Default && P.GetText(O) == *P.Default) continue;
            switch (P.Kind) {
                case TPropKind::String:
                case TPropKind::Char:
                case TPropKind::Enum: J[P.Name] = P.GetText(O); break;
                case TPropKind::Integer:
                case TPropKind::Color: J[P.Name] = TextToInt(P.GetText(O)); break;
                case TPropKind::Boolean: J[P.Name] = TextToBool(P.GetText(O)); break;
                case TPropKind::Set: J[P.Name] = SetNames(TextToSet(P.GetText(O), *P.Enum), *P.Enum); break;
                case TPropKind::Strings:
                    if (const auto* Lines = dynamic_cast<const TStrings*>(P.GetObject(O))) J[P.Name] = Lines->Lines();
                    break;
                case TPropKind::Font:
                case TPropKind::Object:
                    if (const TPersistent* Sub = P.GetObject(O)) {
                        ordered_json Nested = Properties(*Sub);
                        if (!Nested.empty()) J[P.Name] = std::move(Nested);
                    }
                    break;
                case TPropKind::Component: J[P.Name] = Reference(O, P); break;
            }
        }
        return J;
    }

private:
    static ordered_json SetNames(std::uint64_t Bits, const TEnumInfo& Info) {
        ordered_json Names = ordered_json::array();
        for (std::size_t i = 0; i < Info.Names.size() && i < 64; ++i)
            if (Bits & (std::uint64_t{1} << i)) Names.push_back(Info.Names[i]);
        return Names;
    }

    ordered_json Reference(const TPersistent& O, const TPropInfo& P) const {
        const TComponent* Target = P.GetComponent(O);
        if (!Target) return nullptr;
        const std::string Which = "cannot save property \"" + P.Name + "\" of " + O.ClassName() + ": it refers to ";
        if (Target->Name().empty()) throw Exception(Which + "a component without a name");
        if (FTree) {
            if (std::find(FTree->begin(), FTree->end(), Target) == FTree->end())
                throw Exception(Which + "\"" + Target->Name() + "\", which is not part of the form");
            const auto SameName = [&](const TComponent* C) { return SameText(C->Name(), Target->Name()); };
            if (std::count_if(FTree->begin(), FTree->end(), SameName) > 1)
                throw Exception(Which + "\"" + Target->Name() + "\", a name that several components of the form have");
        }
        return Target->Name();
    }

    const std::vector<const TComponent*>* FTree;
};

void CollectTree(const TComponent& C, std::vector<const TComponent*>& Tree) {
    Tree.push_back(&C);
    for (int i = 0; i < C.ComponentCount(); ++i) CollectTree(*C.Components(i), Tree);
}

// ---------------------------------------------------------------- parsing

struct TPosition {
    std::size_t Line = 1;
    std::size_t Column = 1;
};

// Feeds the parser byte by byte and publishes how far it has read, so that
// every parser event can be given the place of its token in the text.
class TTrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TTrackingIterator(const char* P, const char** Cursor) : FP(P), FCursor(Cursor) {}
    reference operator*() const { return *FP; }
    TTrackingIterator& operator++() {
        *FCursor = ++FP;
        return *this;
    }
    TTrackingIterator operator++(int) {
        TTrackingIterator Old = *this;
        ++*this;
        return Old;
    }
    bool operator==(const TTrackingIterator& Other) const { return FP == Other.FP; }

private:
    const char* FP;
    const char** FCursor;
};

std::string EscapePathKey(const std::string& Key) {
    std::string R;
    for (char C : Key) {
        if (C == '~') R += "~0";
        else if (C == '/') R += "~1";
        else R += C;
    }
    return R;
}

// Builds the document and records where each value starts: a member of an
// object at its key, an array item or the root at its first character.
class TPositionedParser : public nlohmann::json_sax<json> {
public:
    explicit TPositionedParser(const std::string& Text) : FText(Text), FCursor(Text.data()) {}

    // False with Error and ErrorOffset set when the text is not well-formed JSON.
    bool Parse() {
        const char* Begin = FText.data();
        return json::sax_parse(TTrackingIterator(Begin, &FCursor), TTrackingIterator(Begin + FText.size(), &FCursor),
                               this);
    }

    json Root;
    std::map<std::string, std::size_t> Offsets;
    std::string Error;
    std::size_t ErrorOffset = 0;

    bool null() override { return Add(nullptr, Consumed() - 4); }
    bool boolean(bool Value) override { return Add(Value, Consumed() - (Value ? 4 : 5)); }
    bool number_integer(number_integer_t Value) override { return Add(Value, NumberStart()); }
    bool number_unsigned(number_unsigned_t Value) override { return Add(Value, NumberStart()); }
    bool number_float(number_float_t Value, const string_t&) override { return Add(Value, NumberStart()); }
    bool string(string_t& Value) override { return Add(std::move(Value), StringStart()); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& Key) override {
        TFrame& F = FStack.back();
        const std::size_t Start = StringStart();
        if (!F.Keys.insert(Key).second) {
            Error = "duplicate key \"" + Key + "\"";
            ErrorOffset = Start;
            return false;
        }
        F.Key = Key;
        Offsets[F.Path + "/" + EscapePathKey(Key)] = Start;
        return true;
    }

    bool parse_error(std::size_t Position, const std::string&, const nlohmann::json::exception& E) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        Error = E.what();
        const std::size_t Colon = Error.find(": ", Error.find("parse error"));
        if (Colon != std::string::npos) Error = Error.substr(Colon + 2);
        ErrorOffset = Position > 0 ? Position - 1 : 0;
        return false;
    }

private:
    struct TFrame {
        json* Node;
        std::string Path;
        std::size_t Index = 0;
        std::string Key;
        std::set<std::string> Keys;
    };

    std::size_t Consumed() const { return static_cast<std::size_t>(FCursor - FText.data()); }

    // The opening quote of the string whose closing quote was just read.
    std::size_t StringStart() const {
        std::size_t i = Consumed() - 1;
        while (i-- > 0) {
            if (FText[i] != '"') continue;
            std::size_t Backslashes = 0;
            while (Backslashes < i && FText[i - 1 - Backslashes] == '\\') ++Backslashes;
            if (Backslashes % 2 == 0) return i;
        }
        return 0;
    }

    // The parser reads one character past a number (unless the text ends there).
    std::size_t NumberStart() const {
        const auto IsNumberChar = [](char C) {
            return (C >= '0' && C <= '9') || C == '-' || C == '+' || C == '.' || C == 'e' || C == 'E';
        };
        std::size_t End = Consumed();
        if (End > 0 && !IsNumberChar(FText[End - 1])) --End;
        std::size_t Start = End;
        while (Start > 0 && IsNumberChar(FText[Start - 1])) --Start;
        return Start;
    }

    // Places Value in its parent; returns where it went and its path.
    std::pair<json*, std::string> Place(json&& Value, std::size_t Start) {
        if (FStack.empty()) {
            Root = std::move(Value);
            Offsets[""] = Start;
            return {&Root, ""};
        }
        TFrame& F = FStack.back();
        if (F.Node->is_array()) {
            const std::string Path = F.Path + "/" + std::to_string(F.Index++);
            F.Node->push_back(std::move(Value));
            Offsets[Path] = Start;
            return {&F.Node->back(), Path};
        }
        json& Slot = (*F.Node)[F.Key];
        Slot = std::move(Value);
        return {&Slot, F.Path + "/" + EscapePathKey(F.Key)};
    }

    bool Add(json&& Value, std::size_t Start) {
        Place(std::move(Value), Start);
        return true;
    }

    bool Open(json&& Empty) {
        auto [Node, Path] = Place(std::move(Empty), Consumed() - 1);
        FStack.push_back(TFrame{Node, Path, 0, {}, {}});
        return true;
    }

    bool Close() {
        FStack.pop_back();
        return true;
    }

    const std::string& FText;
    const char* FCursor;
    std::vector<TFrame> FStack;
};

// ---------------------------------------------------------------- reading

class TFormReader {
public:
    TFormReader(const std::string& Text, const std::string& SourceName) : FText(Text), FSource(SourceName) {}

    std::unique_ptr<TComponent> Read() {
        TPositionedParser Parser(FText);
        if (!Parser.Parse()) FailAt(Parser.ErrorOffset, Parser.Error);
        FOffsets = std::move(Parser.Offsets);
        std::unique_ptr<TComponent> Root(ReadComponent(Parser.Root, "", nullptr));
        ResolveReferences();
        return Root;
    }

private:
    struct TReference {
        TPersistent* Object;
        const TPropInfo* Info;
        std::string Name;  // empty for null
        std::string Path;
    };

    [[noreturn]] void FailAt(std::size_t Offset, const std::string& Message) const {
        TPosition Pos;
        for (std::size_t i = 0; i < Offset && i < FText.size(); ++i) {
            if (FText[i] == '\n') {
                ++Pos.Line;
                Pos.Column = 1;
            } else if ((static_cast<unsigned char>(FText[i]) & 0xC0) != 0x80) {
                ++Pos.Column;
            }
        }
        throw EParserError(FSource + ":" + std::to_string(Pos.Line) + ":" + std::to_string(Pos.Column) + ": " +
                           Message);
    }

    [[noreturn]] void Fail(const std::string& Path, const std::string& Message) const {
        auto it = FOffsets.find(Path);
        FailAt(it == FOffsets.end() ? 0 : it->second, Message);
    }

    static std::string Which(const TPersistent& O, const TPropInfo& P) {
        return "property \"" + P.Name + "\" of " + O.ClassName() + " (" + PropKindName(P.Kind) + ")";
    }

    static std::string JsonTypeName(const json& V) {
        if (V.is_number_float()) return "a fractional number";
        if (V.is_number()) return "a number";
        if (V.is_string()) return "a string";
        if (V.is_boolean()) return "a Boolean";
        if (V.is_null()) return "null";
        if (V.is_array()) return "an array";
        return "an object";
    }

    [[noreturn]] void WrongType(const std::string& Path, const TPersistent& O, const TPropInfo& P,
                                const json& V) const {
        std::string Wanted;
        switch (P.Kind) {
            case TPropKind::String: Wanted = "a string"; break;
            case TPropKind::Integer:
            case TPropKind::Color: Wanted = "a whole number"; break;
            case TPropKind::Boolean: Wanted = "true or false"; break;
            case TPropKind::Char: Wanted = "a one-character string"; break;
            case TPropKind::Enum: Wanted = "a string naming a " + P.Enum->TypeName + " value"; break;
            case TPropKind::Set: Wanted = "an array of " + P.Enum->TypeName + " value names"; break;
            case TPropKind::Strings: Wanted = "an array of strings"; break;
            case TPropKind::Font:
            case TPropKind::Object: Wanted = "an object"; break;
            case TPropKind::Component: Wanted = "a component name or null"; break;
        }
        Fail(Path, Which(O, P) + " needs " + Wanted + ", not " + JsonTypeName(V));
    }

    const json* Member(const json& Object, const char* Key, const std::string& Path, bool (json::*IsKind)() const,
                       const char* Kind) const {
        auto it = Object.find(Key);
        if (it == Object.end()) return nullptr;
        if (!((*it).*IsKind)()) Fail(Path + "/" + Key, std::string("\"") + Key + "\" must be " + Kind);
        return &*it;
    }

    TComponent* ReadComponent(const json& J, const std::string& Path, TComponent* Owner) {
        if (!J.is_object()) Fail(Path, "a component must be a JSON object, not " + JsonTypeName(J));
        for (const auto& [Key, Value] : J.items())
            if (Key != "class" && Key != "name" && Key != "properties" && Key != "components")
                Fail(Path + "/" + EscapePathKey(Key),
                     "unknown key \"" + Key + "\"; a component has \"class\", \"name\", \"properties\" and \"components\"");
        const json* Class = Member(J, "class", Path, &json::is_string, "a string");
        if (!Class) Fail(Path, "the component has no \"class\"");
        const json* Name = Member(J, "name", Path, &json::is_string, "a string");
        const json* Props = Member(J, "properties", Path, &json::is_object, "an object");
        const json* Children = Member(J, "components", Path, &json::is_array, "an array");

        const std::string ClassName = Class->get<std::string>();
        TComponent* C = CreateComponentByClassName(ClassName, Owner);
        if (!C) Fail(Path + "/class", "unknown class \"" + ClassName + "\"");
        std::unique_ptr<TComponent> Unowned(Owner ? nullptr : C);
        FComponents.push_back(C);
        if (Name) {
            try {
                C->SetName(Name->get<std::string>());
            } catch (const EComponentError& E) {
                Fail(Path + "/name", E.what());
            }
        }
        if (Props) ApplyProperties(*C, *Props, Path + "/properties");
        if (Children)
            for (std::size_t i = 0; i < Children->size(); ++i)
                ReadComponent((*Children)[i], Path + "/components/" + std::to_string(i), C);
        Unowned.release();
        return C;
    }

    void ApplyProperties(TPersistent& O, const json& J, const std::string& Path) {
        const TPropertyTable& Table = O.Properties();
        std::map<const TPropInfo*, const json*> Given;
        std::map<const TPropInfo*, std::string> Paths;
        for (const auto& [Key, Value] : J.items()) {
            const std::string KeyPath = Path + "/" + EscapePathKey(Key);
            const TPropInfo* P = Table.Find(Key);
            if (!P) Fail(KeyPath, "unknown property \"" + Key + "\" of " + O.ClassName());
            if (Given.count(P)) Fail(KeyPath, "property \"" + P->Name + "\" of " + O.ClassName() + " is given twice");
            Given[P] = &Value;
            Paths[P] = KeyPath;
        }
        for (const TPropInfo& P : Table.Props()) {
            auto it = Given.find(&P);
            if (it != Given.end()) ApplyProperty(O, P, *it->second, Paths[&P]);
        }
    }

    void SetText(TPersistent& O, const TPropInfo& P, const std::string& Text, const std::string& Path) const {
        try {
            SetPropertyText(O, P, Text);
        } catch (const EConvertError& E) {
            Fail(Path, E.what());
        } catch (const Exception& E) {
            Fail(Path, Which(O, P) + ": " + E.what());
        }
    }

    std::vector<std::string> StringItems(const TPersistent& O, const TPropInfo& P, const json& V,
                                         const std::string& Path) const {
        if (!V.is_array()) WrongType(Path, O, P, V);
        std::vector<std::string> Items;
        for (std::size_t i = 0; i < V.size(); ++i) {
            if (!V[i].is_string())
                Fail(Path + "/" + std::to_string(i), Which(O, P) + ": item " + std::to_string(i + 1) +
                                                         " must be a string, not " + JsonTypeName(V[i]));
            Items.push_back(V[i].get<std::string>());
        }
        return Items;
    }

    void ApplyProperty(TPersistent& O, const TPropInfo& P, const json& V, const std::string& Path) {
        switch (P.Kind) {
            case TPropKind::String:
            case TPropKind::Char:
            case TPropKind::Enum:
                if (!V.is_string()) WrongType(Path, O, P, V);
                SetText(O, P, V.get<std::string>(), Path);
                break;
            case TPropKind::Integer:
            case TPropKind::Color:
                if (!V.is_number_integer()) WrongType(Path, O, P, V);
                SetText(O, P, V.is_number_unsigned() ? std::to_string(V.get<std::uint64_t>())
                                                     : std::to_string(V.get<std::int64_t>()), Path);
                break;
            case TPropKind::Boolean:
                if (!V.is_boolean()) WrongType(Path, O, P, V);
                SetText(O, P, BoolToText(V.get<bool>()), Path);
                break;
            case TPropKind::Set: {
                std::string Text;
                for (const std::string& Name : StringItems(O, P, V, Path)) Text += (Text.empty() ? "" : ",") + Name;
                SetText(O, P, "[" + Text + "]", Path);
                break;
            }
            case TPropKind::Strings: {
                const std::vector<std::string> Items = StringItems(O, P, V, Path);
                auto* Lines = dynamic_cast<TStrings*>(P.GetObject(O));
                if (!Lines) Fail(Path, Which(O, P) + " has no list to read into");
                TStringList Read;
                for (const std::string& Line : Items) Read.Add(Line);
                Lines->Assign(&Read);
                break;
            }
            case TPropKind::Font:
            case TPropKind::Object: {
                if (!V.is_object()) WrongType(Path, O, P, V);
                TPersistent* Sub = P.GetObject(O);
                if (!Sub) Fail(Path, Which(O, P) + " has no object to read into");
                ApplyProperties(*Sub, V, Path);
                break;
            }
            case TPropKind::Component:
                if (!V.is_string() && !V.is_null()) WrongType(Path, O, P, V);
                FReferences.push_back({&O, &P, V.is_null() ? std::string() : V.get<std::string>(), Path});
                break;
        }
    }

    void ResolveReferences() {
        for (const TReference& R : FReferences) {
            TComponent* Target = nullptr;
            if (!R.Name.empty()) {
                for (TComponent* C : FComponents)
                    if (SameText(C->Name(), R.Name)) {
                        if (Target)
                            Fail(R.Path, Which(*R.Object, *R.Info) + ": more than one component is named \"" + R.Name + "\"");
                        Target = C;
                    }
                if (!Target) Fail(R.Path, Which(*R.Object, *R.Info) + ": no component named \"" + R.Name + "\" in the form");
            }
            try {
                R.Info->SetComponent(*R.Object, Target);
            } catch (const EConvertError& E) {
                Fail(R.Path, E.what());
            }
        }
    }

    const std::string& FText;
    const std::string FSource;
    std::map<std::string, std::size_t> FOffsets;
    std::vector<TComponent*> FComponents;
    std::vector<TReference> FReferences;
};

std::string Dump(const ordered_json& J) {
    try {
        return J.dump(2) + "\n";
    } catch (const ordered_json::type_error& E) {
        // "[json.exception.type_error.316] invalid UTF-8 byte at index 1: 0xE9"
        const std::string What = E.what();
        const std::size_t Close = What.find("] ");
        throw EConvertError("cannot save the form: a text is not valid UTF-8 (" +
                            (Close == std::string::npos ? What : What.substr(Close + 2)) + ")");
    }
}

}  // namespace

ordered_json ComponentToJson(const TComponent& Component) {
    std::vector<const TComponent*> Tree;
    CollectTree(Component, Tree);
    return TFormWriter(&Tree).Component(Component);
}

ordered_json PersistentPropertiesToJson(const TPersistent& Object) { return TFormWriter(nullptr).Properties(Object); }

std::unique_ptr<TComponent> ReadFormText(const std::string& Text, const std::string& SourceName) {
    return TFormReader(Text, SourceName).Read();
}

std::unique_ptr<TComponent> ReadFormFile(const std::string& FileName) {
    return ReadFormText(ReadFileBytes(FileName), FileName);
}

std::string WriteFormText(const TComponent& Root) { return Dump(ComponentToJson(Root)); }

void WriteFormFile(const std::string& FileName, const TComponent& Root) {
    WriteFileBytes(FileName, WriteFormText(Root));
}

}  // namespace tabulon
