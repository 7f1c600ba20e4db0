/*
 * Saves a component tree as JSON and rebuilds one from it. Writing goes through TFormWriter: each
 * component becomes an object with "class", "name", the properties that differ from their
 * defaults, and its children in order. References to other components are written by name and
 * checked against the collected tree. Reading runs TDocumentParser, whose SAX events build a json
 * value while refusing duplicate keys and deep nesting. TFormReader then creates components, sets
 * their properties and, once the whole tree exists, resolves references by name. Errors are first
 * located by a path such as "/components/0/name". Only when one is raised does TPlaceFinder parse
 * the text again to turn that path into a line and column.
 */
#include "platform/FormFile.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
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

    // Recurses into each owned component in ComponentCount order. ordered_json keeps the keys in
    // the order written here.
    ordered_json Component(const TComponent& C) const {
        ordered_json j = ordered_json::object();
        j["class"] = C.ClassName();
        j["name"] = C.Name();
        j["properties"] = Properties(C);
        ordered_json children = ordered_json::array();
        for (int i = 0; i < C.ComponentCount(); ++i) children.push_back(Component(*C.Components(i)));
        j["components"] = std::move(children);
        return j;
    }

    ordered_json Properties(const TPersistent& O) const {
        ordered_json j = ordered_json::object();
        for (const TPropInfo& p : O.Properties().Props()) {
            // A property is skipped only when it has both a text getter and a default and its text
            // equals that default. Properties lacking either are always written.
            if (p.GetText && p.Default && p.GetText(O) == *p.Default) continue;
            switch (p.Kind) {
                case TPropKind::String:
                case TPropKind::Char:
                case TPropKind::Enum: j[p.Name] = p.GetText(O); break;
                case TPropKind::Integer:
                // Integer and Color values are kept as JSON numbers made from their text, and
                // Boolean as true or false.
                case TPropKind::Color: j[p.Name] = TextToInt(p.GetText(O)); break;
                case TPropKind::Boolean: j[p.Name] = TextToBool(p.GetText(O)); break;
                // A set becomes an array of member names rather than a bit mask.
                case TPropKind::Set: j[p.Name] = SetNames(TextToSet(p.GetText(O), *p.Enum), *p.Enum); break;
                case TPropKind::Strings:
                    // When the object is no TStrings, the key is left out.
                    if (const auto* lines = dynamic_cast<const TStrings*>(p.GetObject(O))) j[p.Name] = lines->Lines();
                    break;
                case TPropKind::Font:
                case TPropKind::Object:
                    if (const TPersistent* sub = p.GetObject(O)) {
                        ordered_json nested = Properties(*sub);
                        // A sub-object whose properties are all at their defaults adds no key, so
                        // no empty objects are written.
                        if (!nested.empty()) j[p.Name] = std::move(nested);
                    }
                    break;
                case TPropKind::Component: j[p.Name] = Reference(O, p); break;
            }
        }
        return j;
    }

private:
    static ordered_json SetNames(std::uint64_t Bits, const TEnumInfo& Info) {
        ordered_json names = ordered_json::array();
        // Bit i stands for Names[i]: bits 0b101 over names {a, b, c} give ["a", "c"]. Bits beyond
        // the names or beyond 64 are ignored.
        for (std::size_t i = 0; i < Info.Names.size() && i < 64; ++i)
            if (Bits & (std::uint64_t{1} << i)) names.push_back(Info.Names[i]);
        return names;
    }

    ordered_json Reference(const TPersistent& O, const TPropInfo& P) const {
        const TComponent* target = P.GetComponent(O);
        // An empty reference is written as null, which reading turns back into nullptr.
        if (!target) return nullptr;
        const std::string which = "cannot save property \"" + P.Name + "\" of " + O.ClassName() + ": it refers to ";
        // Reading resolves references only by name, so a target without one could not be restored.
        if (target->Name().empty()) throw Exception(which + "a component without a name");
        if (FTree) {
            // The target must be in the form, and its name must be unique regardless of case. This
            // matches ResolveReferences, which compares upper-cased names and refuses names that
            // several components share.
            if (std::find(FTree->begin(), FTree->end(), target) == FTree->end())
                throw Exception(which + "\"" + target->Name() + "\", which is not part of the form");
            const auto sameName = [&](const TComponent* C) { return SameText(C->Name(), target->Name()); };
            if (std::count_if(FTree->begin(), FTree->end(), sameName) > 1)
                throw Exception(which + "\"" + target->Name() + "\", a name that several components of the form have");
        }
        return target->Name();
    }

    const std::vector<const TComponent*>* FTree;
};

// Pre-order: the component itself, then each child's subtree.
void CollectTree(const TComponent& C, std::vector<const TComponent*>& Tree) {
    Tree.push_back(&C);
    for (int i = 0; i < C.ComponentCount(); ++i) CollectTree(*C.Components(i), Tree);
}

// ---------------------------------------------------------------- parsing

struct TPosition {
    // Both count from 1.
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

    // Each step writes the new read position through Cursor, so the event handlers can tell how
    // far the parser has read.
    TTrackingIterator(const char* P, const char** Cursor) : FP(P), FCursor(Cursor) {}
    reference operator*() const { return *FP; }
    TTrackingIterator& operator++() {
        *FCursor = ++FP;
        return *this;
    }
    TTrackingIterator operator++(int) {
        TTrackingIterator old = *this;
        ++*this;
        return old;
    }
    // Only the position is compared; the begin and end iterators share one cursor.
    bool operator==(const TTrackingIterator& Other) const { return FP == Other.FP; }

private:
    const char* FP;
    const char** FCursor;
};

// Escapes as in JSON Pointer: "~" becomes "~0" and "/" becomes "~1", so "a/b" becomes "a~1b" and
// stays one segment.
std::string EscapePathKey(const std::string& Key) {
    std::string r;
    for (char c : Key) {
        if (c == '~')
            r += "~0";
        else if (c == '/')
            r += "~1";
        else
            r += c;
    }
    return r;
}

// The segments of a path "/components/0/name", its escapes undone.
std::vector<std::string> PathSegments(const std::string& Path) {
    // The empty path, which is the root, gives no segments. Each segment starts after a '/' at
    // position at.
    std::vector<std::string> segments;
    for (std::size_t at = 0; at < Path.size();) {
        const std::size_t next = std::min(Path.find('/', at + 1), Path.size());
        std::string segment;
        for (std::size_t i = at + 1; i < next; ++i) {
            // "~1" becomes "/" and "~" with any other next byte becomes "~". A "~" that ends a
            // segment is kept as it is.
            if (Path[i] == '~' && i + 1 < next)
                segment += Path[++i] == '1' ? '/' : '~';
            else
                segment += Path[i];
        }
        segments.push_back(std::move(segment));
        at = next;
    }
    return segments;
}

// A form deeper than this is no form; the limit keeps reading it, and the
// component tree it makes, far from the limits of the stack.
constexpr std::size_t kMaxNesting = 128;
// Far more than the largest form; a larger file is refused unread.
constexpr std::uint64_t kMaxFormFileSize = 16 * 1024 * 1024;

// Follows the parser's events over the text and knows where the token of the
// event just read starts.
class TTextEvents : public nlohmann::json_sax<json> {
public:
    // Holds a reference to Text, which must outlive the parse.
    explicit TTextEvents(const std::string& Text) : FText(Text), FCursor(Text.data()) {}

    // False when the text is not well-formed JSON, or an event handler stopped the parse.
    bool Parse() {
        const char* begin = FText.data();
        return json::sax_parse(TTrackingIterator(begin, &FCursor), TTrackingIterator(begin + FText.size(), &FCursor),
                               this);
    }

    // JSON text has no binary values; returning false ends the parse.
    bool binary(binary_t&) override { return false; }

    bool parse_error(std::size_t Position, const std::string&, const nlohmann::json::exception& E) override {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        Error = E.what();
        // Keeps only what follows the first ": " after "parse error", such as "syntax error ...".
        // The position is given in the file's own terms by FailAt.
        const std::size_t colon = Error.find(": ", Error.find("parse error"));
        if (colon != std::string::npos) Error = Error.substr(colon + 2);
        // Steps back one from Position, guarding against 0, to point at the last byte read.
        ErrorOffset = Position > 0 ? Position - 1 : 0;
        return false;
    }

    std::string Error;
    std::size_t ErrorOffset = 0;

protected:
    std::size_t Consumed() const { return static_cast<std::size_t>(FCursor - FText.data()); }

    // The opening quote of the string whose closing quote was just read.
    std::size_t StringStart() const {
        // Starts just before the closing quote and walks back to the nearest quote that has an
        // even number of backslashes before it. In "x\"y" the escaped quote is passed over and 0
        // is returned.
        std::size_t i = Consumed() - 1;
        while (i-- > 0) {
            if (FText[i] != '"') continue;
            std::size_t backslashes = 0;
            while (backslashes < i && FText[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) return i;
        }
        return 0;
    }

    // The parser reads one character past a number (unless the text ends there).
    std::size_t NumberStart() const {
        const auto isNumberChar = [](char C) {
            return (C >= '0' && C <= '9') || C == '-' || C == '+' || C == '.' || C == 'e' || C == 'E';
        };
        std::size_t end = Consumed();
        // Skips the byte read after the number. In "[12]" the cursor stands after ']', so end
        // becomes 3 and start walks back to 1. At the end of the text the last byte is a digit and
        // stays.
        if (end > 0 && !isNumberChar(FText[end - 1])) --end;
        std::size_t start = end;
        while (start > 0 && isNumberChar(FText[start - 1])) --start;
        return start;
    }

    // The bracket just read.
    std::size_t OpeningStart() const { return Consumed() - 1; }
    // "null" is four bytes; "true" and "false" are four and five.
    std::size_t NullStart() const { return Consumed() - 4; }
    std::size_t BooleanStart(bool Value) const { return Consumed() - (Value ? 4 : 5); }

    const std::string& FText;

private:
    const char* FCursor;
};

// Builds the document; refuses duplicate keys and nesting beyond kMaxNesting.
class TDocumentParser : public TTextEvents {
public:
    using TTextEvents::TTextEvents;

    json Root;

    bool null() override { return Add(nullptr); }
    bool boolean(bool Value) override { return Add(Value); }
    bool number_integer(number_integer_t Value) override { return Add(Value); }
    bool number_unsigned(number_unsigned_t Value) override { return Add(Value); }
    bool number_float(number_float_t Value, const string_t&) override { return Add(Value); }
    bool string(string_t& Value) override { return Add(std::move(Value)); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& Key) override {
        TFrame& f = FStack.back();
        // Keys are remembered per object, so the same key in two different objects is allowed. The
        // error points at the repeated key's opening quote.
        if (!f.Keys.insert(Key).second) {
            Error = "duplicate key \"" + Key + "\"";
            ErrorOffset = StringStart();
            return false;
        }
        f.Key = Key;
        return true;
    }

private:
    struct TFrame {
        json* Node;
        std::string Key;
        std::set<std::string> Keys;
    };

    // The value becomes the root, the next array item, or the member under the key last given by
    // key(). A container's address is kept in its frame. It stays valid because values are only
    // ever added to the innermost open container, and its parents are not touched until it closes.
    json* Place(json&& Value) {
        if (FStack.empty()) {
            Root = std::move(Value);
            return &Root;
        }
        TFrame& f = FStack.back();
        if (f.Node->is_array()) {
            f.Node->push_back(std::move(Value));
            return &f.Node->back();
        }
        json& slot = (*f.Node)[f.Key];
        slot = std::move(Value);
        return &slot;
    }

    bool Add(json&& Value) {
        Place(std::move(Value));
        return true;
    }

    bool Open(json&& Empty) {
        // 128 containers may be open at once; the 129th is refused at its bracket.
        if (FStack.size() == kMaxNesting) {
            Error = "nesting deeper than " + std::to_string(kMaxNesting) + " levels";
            ErrorOffset = OpeningStart();
            return false;
        }
        FStack.push_back(TFrame{Place(std::move(Empty)), {}, {}});
        return true;
    }

    bool Close() {
        FStack.pop_back();
        return true;
    }

    std::vector<TFrame> FStack;
};

// Finds where the value at a path starts: a member of an object at its key,
// an array item or the root at its first character. Only a form that fails
// needs a place, so the text is read again then rather than every place
// being kept while it is read the first time.
class TPlaceFinder : public TTextEvents {
public:
    // FTarget holds the path's unescaped segments; the empty path stands for the root value.
    TPlaceFinder(const std::string& Text, const std::string& Path) : TTextEvents(Text), FTarget(PathSegments(Path)) {}

    std::size_t Find() {
        // Found stops the parse by returning false, so the result of Parse says nothing here. When
        // the path is never reached, FFound stays 0, the start of the text.
        Parse();
        return FFound;
    }

    bool null() override { return AtValue(NullStart()); }
    bool boolean(bool Value) override { return AtValue(BooleanStart(Value)); }
    bool number_integer(number_integer_t) override { return AtValue(NumberStart()); }
    bool number_unsigned(number_unsigned_t) override { return AtValue(NumberStart()); }
    bool number_float(number_float_t, const string_t&) override { return AtValue(NumberStart()); }
    bool string(string_t&) override { return AtValue(StringStart()); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& Key) override {
        const std::size_t depth = FStack.size();
        // A key matches only when every open container matched its segment and this key equals the
        // next one. For the last segment, the place is the key's opening quote, so
        // "/properties/Caption" points at "Caption".
        FStack.back().KeyMatches = FMatched == depth && depth <= FTarget.size() && FTarget[depth - 1] == Key;
        if (FStack.back().KeyMatches && depth == FTarget.size()) return Found(StringStart());
        return true;
    }

private:
    struct TFrame {
        bool IsArray;
        std::size_t Index = 0;
        bool KeyMatches = false;
    };

    // Whether the value starting now is the next segment of the path.
    bool Matches() {
        // The root value matches the empty path.
        if (FStack.empty()) return true;
        TFrame& f = FStack.back();
        if (!f.IsArray) return f.KeyMatches;
        // Every array item advances Index, matched or not, so item i of the file is segment "i".
        const std::size_t index = f.Index++;
        const std::size_t depth = FStack.size();
        return FMatched == depth && depth <= FTarget.size() && FTarget[depth - 1] == std::to_string(index);
    }

    bool AtValue(std::size_t Start) {
        const bool matches = Matches();
        if (matches && FStack.size() == FTarget.size()) return Found(Start);
        return true;
    }

    bool Open(bool IsArray) {
        const std::size_t start = OpeningStart();
        const bool matches = Matches();
        if (matches && FStack.size() == FTarget.size()) return Found(start);
        // Entering a matching container extends the matched depth by one level.
        if (matches) FMatched = FStack.size() + 1;
        FStack.push_back(TFrame{IsArray});
        return true;
    }

    bool Close() {
        FStack.pop_back();
        // Leaving a container cuts the match back to the containers still open.
        FMatched = std::min(FMatched, FStack.size());
        return true;
    }

    bool Found(std::size_t Start) {
        FFound = Start;
        return false;
    }

    const std::vector<std::string> FTarget;
    std::vector<TFrame> FStack;
    std::size_t FMatched = 0;  // how many segments of the target the open containers match
    std::size_t FFound = 0;
};

// ---------------------------------------------------------------- reading

class TFormReader {
public:
    // Holds Text by reference; it must outlive the reader.
    TFormReader(const std::string& Text, const std::string& SourceName) : FText(Text), FSource(SourceName) {}

    std::unique_ptr<TComponent> Read() {
        TDocumentParser parser(FText);
        // FailAt throws, so ReadComponent only ever sees a complete document.
        if (!parser.Parse()) FailAt(parser.ErrorOffset, parser.Error);
        // The root has no owner and the empty path.
        std::unique_ptr<TComponent> root(ReadComponent(parser.Root, "", nullptr));
        // References are set after every component exists, so a property may name a component that
        // appears later in the file.
        ResolveReferences();
        return root;
    }

private:
    struct TReference {
        TPersistent* Object;
        const TPropInfo* Info;
        std::string Name;  // empty for null
        std::string Path;
    };

    [[noreturn]] void FailAt(std::size_t Offset, const std::string& Message) const {
        TPosition pos;
        for (std::size_t i = 0; i < Offset && i < FText.size(); ++i) {
            if (FText[i] == '\n') {
                ++pos.Line;
                pos.Column = 1;
            } else if ((static_cast<unsigned char>(FText[i]) & 0xC0) != 0x80) {
                ++pos.Column;
            }
        }
        throw EParserError(FSource + ":" + std::to_string(pos.Line) + ":" + std::to_string(pos.Column) + ": " +
                           Message);
    }

    [[noreturn]] void Fail(const std::string& Path, const std::string& Message) const {
        // Parses the text a second time to find where Path starts.
        FailAt(TPlaceFinder(FText, Path).Find(), Message);
    }

    static std::string Which(const TPersistent& O, const TPropInfo& P) {
        return "property \"" + P.Name + "\" of " + O.ClassName() + " (" + PropKindName(P.Kind) + ")";
    }

    static std::string JsonTypeName(const json& V) {
        // Checked before is_number, so 1.5 is named a fractional number rather than just a number.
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
        std::string wanted;
        switch (P.Kind) {
            case TPropKind::String: wanted = "a string"; break;
            case TPropKind::Integer:
            case TPropKind::Color: wanted = "a whole number"; break;
            case TPropKind::Boolean: wanted = "true or false"; break;
            case TPropKind::Char: wanted = "a one-character string"; break;
            case TPropKind::Enum: wanted = "a string naming a " + P.Enum->TypeName + " value"; break;
            case TPropKind::Set: wanted = "an array of " + P.Enum->TypeName + " value names"; break;
            case TPropKind::Strings: wanted = "an array of strings"; break;
            case TPropKind::Font:
            case TPropKind::Object: wanted = "an object"; break;
            case TPropKind::Component: wanted = "a component name or null"; break;
        }
        Fail(Path, Which(O, P) + " needs " + wanted + ", not " + JsonTypeName(V));
    }

    // nullptr when Key is absent. When the value is present but not of the wanted kind, reading
    // fails at its place.
    const json* Member(const json& Object, const char* Key, const std::string& Path, bool (json::*IsKind)() const,
                       const char* Kind) const {
        auto it = Object.find(Key);
        if (it == Object.end()) return nullptr;
        if (!((*it).*IsKind)()) Fail(Path + "/" + Key, std::string("\"") + Key + "\" must be " + Kind);
        return &*it;
    }

    TComponent* ReadComponent(const json& J, const std::string& Path, TComponent* Owner) {
        // Every key is checked before any component is created, so an unknown key fails before the
        // class is even read.
        if (!J.is_object()) Fail(Path, "a component must be a JSON object, not " + JsonTypeName(J));
        for (const auto& [Key, Value] : J.items())
            if (Key != "class" && Key != "name" && Key != "properties" && Key != "components")
                Fail(Path + "/" + EscapePathKey(Key),
                     "unknown key \"" + Key +
                         "\"; a component has \"class\", \"name\", \"properties\" and \"components\"");
        const json* Class = Member(J, "class", Path, &json::is_string, "a string");
        if (!Class) Fail(Path, "the component has no \"class\"");
        const json* name = Member(J, "name", Path, &json::is_string, "a string");
        const json* props = Member(J, "properties", Path, &json::is_object, "an object");
        const json* children = Member(J, "components", Path, &json::is_array, "an array");

        const std::string className = Class->get<std::string>();
        // Gives nullptr for a class it does not know.
        TComponent* c = CreateComponentByClassName(className, Owner);
        if (!c) Fail(Path + "/class", "unknown class \"" + className + "\"");
        // Only the root, which has no owner, is held here. A failure anywhere below it then
        // deletes the root as the exception leaves. It is released once the whole subtree is read.
        std::unique_ptr<TComponent> unowned(Owner ? nullptr : c);
        // Every component read, in creation order; ResolveReferences finds reference targets among
        // them.
        FComponents.push_back(c);
        if (name) {
            try {
                c->SetName(name->get<std::string>());
            } catch (const EComponentError& e) {
                // A name SetName refuses is reported at the "name" member.
                Fail(Path + "/name", e.what());
            }
        }
        // Properties are set before children are read.
        if (props) ApplyProperties(*c, *props, Path + "/properties");
        if (children)
            for (std::size_t i = 0; i < children->size(); ++i)
                ReadComponent((*children)[i], Path + "/components/" + std::to_string(i), c);
        unowned.release();
        return c;
    }

    void ApplyProperties(TPersistent& O, const json& J, const std::string& Path) {
        const TPropertyTable& table = O.Properties();
        // Keyed by the property found rather than by the key text. Two keys that Find maps to the
        // same property are refused as given twice.
        std::map<const TPropInfo*, const json*> given;
        std::map<const TPropInfo*, std::string> paths;
        for (const auto& [Key, Value] : J.items()) {
            const std::string keyPath = Path + "/" + EscapePathKey(Key);
            const TPropInfo* p = table.Find(Key);
            if (!p) Fail(keyPath, "unknown property \"" + Key + "\" of " + O.ClassName());
            if (given.count(p)) Fail(keyPath, "property \"" + p->Name + "\" of " + O.ClassName() + " is given twice");
            given[p] = &Value;
            paths[p] = keyPath;
        }
        // Properties are set in the order of the property table, not in the order the file lists
        // them.
        for (const TPropInfo& p : table.Props()) {
            auto it = given.find(&p);
            if (it != given.end()) ApplyProperty(O, p, *it->second, paths[&p]);
        }
    }

    // A conversion error's own message is kept; any other Exception is prefixed with the
    // property's description.
    void SetText(TPersistent& O, const TPropInfo& P, const std::string& Text, const std::string& Path) const {
        try {
            SetPropertyText(O, P, Text);
        } catch (const EConvertError& e) {
            Fail(Path, e.what());
        } catch (const Exception& e) {
            Fail(Path, Which(O, P) + ": " + e.what());
        }
    }

    std::vector<std::string> StringItems(const TPersistent& O, const TPropInfo& P, const json& V,
                                         const std::string& Path) const {
        if (!V.is_array()) WrongType(Path, O, P, V);
        std::vector<std::string> items;
        for (std::size_t i = 0; i < V.size(); ++i) {
            if (!V[i].is_string())
                Fail(Path + "/" + std::to_string(i),
                     Which(O, P) + ": item " + std::to_string(i + 1) + " must be a string, not " + JsonTypeName(V[i]));
            items.push_back(V[i].get<std::string>());
        }
        return items;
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
                // The integer is handed over as decimal text. Unsigned values are read as uint64
                // so that those above the int64 range keep their value. A JSON 1.0 is refused as
                // fractional.
                SetText(O, P,
                        V.is_number_unsigned() ? std::to_string(V.get<std::uint64_t>())
                                               : std::to_string(V.get<std::int64_t>()),
                        Path);
                break;
            case TPropKind::Boolean:
                if (!V.is_boolean()) WrongType(Path, O, P, V);
                SetText(O, P, BoolToText(V.get<bool>()), Path);
                break;
            case TPropKind::Set: {
                std::string text;
                // Set names are joined as "[a,b]"; an empty array gives "[]".
                for (const std::string& name : StringItems(O, P, V, Path)) text += (text.empty() ? "" : ",") + name;
                SetText(O, P, "[" + text + "]", Path);
                break;
            }
            case TPropKind::Strings: {
                const std::vector<std::string> items = StringItems(O, P, V, Path);
                auto* lines = dynamic_cast<TStrings*>(P.GetObject(O));
                if (!lines) Fail(Path, Which(O, P) + " has no list to read into");
                // The items are gathered in a fresh list and assigned, replacing what the
                // property's list held.
                TStringList read;
                for (const std::string& line : items) read.Add(line);
                lines->Assign(&read);
                break;
            }
            case TPropKind::Font:
            case TPropKind::Object: {
                if (!V.is_object()) WrongType(Path, O, P, V);
                TPersistent* sub = P.GetObject(O);
                if (!sub) Fail(Path, Which(O, P) + " has no object to read into");
                // Properties go into the sub-object the getter returns, with the same checks as a
                // component's properties.
                ApplyProperties(*sub, V, Path);
                break;
            }
            case TPropKind::Component:
                if (!V.is_string() && !V.is_null()) WrongType(Path, O, P, V);
                // Only recorded now; the name is looked up after the whole tree is read.
                FReferences.push_back({&O, &P, V.is_null() ? std::string() : V.get<std::string>(), Path});
                break;
        }
    }

    void ResolveReferences() {
        // Names match without regard to ASCII letter case; a name several
        // components have maps to nullptr.
        std::unordered_map<std::string, TComponent*> byName;
        // Components without a name cannot be reference targets.
        for (TComponent* c : FComponents)
            if (!c->Name().empty()) {
                const auto [It, Added] = byName.emplace(UpperCase(c->Name()), c);
                if (!Added) It->second = nullptr;
            }
        for (const TReference& r : FReferences) {
            TComponent* target = nullptr;
            // A null or an empty string leaves target as nullptr, clearing the property.
            if (!r.Name.empty()) {
                const auto found = byName.find(UpperCase(r.Name));
                if (found == byName.end())
                    Fail(r.Path, Which(*r.Object, *r.Info) + ": no component named \"" + r.Name + "\" in the form");
                if (!found->second)
                    Fail(r.Path, Which(*r.Object, *r.Info) + ": more than one component is named \"" + r.Name + "\"");
                target = found->second;
            }
            try {
                // A target the property's setter does not accept raises EConvertError, which is
                // reported at the reference.
                r.Info->SetComponent(*r.Object, target);
            } catch (const EConvertError& e) {
                Fail(r.Path, e.what());
            }
        }
    }

    const std::string& FText;
    const std::string FSource;
    std::vector<TComponent*> FComponents;
    std::vector<TReference> FReferences;
};

std::string Dump(const ordered_json& J) {
    try {
        // Indented by two spaces, with a final newline. A string that is not valid UTF-8 makes
        // dump raise type_error.
        return J.dump(2) + "\n";
    } catch (const ordered_json::type_error& e) {
        // "[json.exception.type_error.316] invalid UTF-8 byte at index 1: 0xE9"
        const std::string what = e.what();
        const std::size_t close = what.find("] ");
        // Strips the exception's bracketed prefix and keeps the rest of its text inside the
        // message.
        throw EConvertError("cannot save the form: a text is not valid UTF-8 (" +
                            (close == std::string::npos ? what : what.substr(close + 2)) + ")");
    }
}

}  // namespace

ordered_json ComponentToJson(const TComponent& Component) {
    // The whole tree is collected first so that each reference can be checked against it.
    std::vector<const TComponent*> tree;
    CollectTree(Component, tree);
    return TFormWriter(&tree).Component(Component);
}

// Without a tree, references are written by name unchecked.
ordered_json PersistentPropertiesToJson(const TPersistent& Object) { return TFormWriter(nullptr).Properties(Object); }

std::unique_ptr<TComponent> ReadFormText(const std::string& Text, const std::string& SourceName) {
    return TFormReader(Text, SourceName).Read();
}

std::unique_ptr<TComponent> ReadFormFile(const std::string& FileName) {
    // A file beyond kMaxFormFileSize is refused by ReadRegularFile. The file name becomes the
    // source in error positions.
    return ReadFormText(ReadRegularFile(FileName, kMaxFormFileSize), FileName);
}

std::string WriteFormText(const TComponent& Root) { return Dump(ComponentToJson(Root)); }

void WriteFormFile(const std::string& FileName, const TComponent& Root) {
    // The whole text is built first, so a form that cannot be saved raises before the file is
    // written.
    WriteFileBytes(FileName, WriteFormText(Root));
}

}  // namespace tabulon
