/*
 * Tests the text conversions behind published properties and the property tables built on them. A
 * table-driven test runs each converter over good and bad input and compares either the canonical
 * text it gives back or the start of its EConvertError message. The TProbe component then
 * exercises tables: inheritance and redeclaration, declared defaults, and setting through a
 * TPropInfo and reading back. It also covers error texts, dotted paths into fonts and sub-objects,
 * and component references checked by class. Last, AssignProperties copies every property through
 * the setters, in an order that SetLog records.
 */
#include "platform/Properties.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PropertyProbe.h"

namespace tabulon {
namespace {

using test::TProbe;
using test::TProbeModeInfo;
using ::testing::HasSubstr;

// Expected is the canonical text of the result, or the start of the error
// message when Error is set.
struct TConversionCase {
    const char* Routine;
    // Convert turns text into a value and back into text, so one case checks both the parsing and
    // the canonical output.
    std::function<std::string(const std::string&)> Convert;
    std::string Input;
    std::string Expected;
    bool Error = false;
};

TEST(PropertyText, ConversionsOfGoodAndBadInput) {
    // Each lambda parses and then prints the value again; Bool shows that any accepted spelling
    // comes back as lower-case true or false.
    const auto Bool = [](const std::string& S) { return BoolToText(TextToBool(S)); };
    const auto Int = [](const std::string& S) { return std::to_string(TextToInt(S)); };
    // The range form of TextToInt limits the value to -128..127, so 0x80, which is 128, gets the
    // out-of-range message.
    const auto byte = [](const std::string& S) { return std::to_string(TextToInt(S, -128, 127)); };
    const auto color = [](const std::string& S) { return std::to_string(TextToColor(S)); };
    // set parses against TProbeModeInfo and writes the canonical form: brackets, no spaces,
    // members in enum order and duplicates merged.
    const auto set = [](const std::string& S) { return SetToText(TextToSet(S, TProbeModeInfo), TProbeModeInfo); };
    // Enum yields the ordinal, but only names are accepted, so the digit 2 is refused.
    const auto Enum = [](const std::string& S) { return std::to_string(EnumOrdinal(S, TProbeModeInfo)); };
    // TextToChar returns a single char, so input longer than one byte is refused, the escaped pair
    // of bytes as well as ab.
    const auto Char = [](const std::string& S) { return std::string(1, TextToChar(S)); };
    // Integers are 64-bit, and the negative side reaches one further: -0x8000000000000000 is
    // accepted, 0x8000000000000000 is not. Hex colours take any 32-bit pattern, so 0x80000005 =
    // 2147483653 - 4294967296 = -2147483643, while decimal must fit a signed 32-bit value. #RRGGBB
    // puts red in the low byte: #0000ff becomes 0xFF0000 = 16711680.
    const TConversionCase cases[] = {
        {"bool", Bool, "true", "true"},
        {"bool", Bool, "False", "false"},
        {"bool", Bool, "TRUE", "true"},
        {"bool", Bool, "1", "true"},
        {"bool", Bool, "0", "false"},
        {"bool", Bool, "yes", "'yes' is not a valid Boolean value (true or false)", true},
        {"bool", Bool, "", "'' is not a valid Boolean value", true},
        {"int", Int, "42", "42"},
        {"int", Int, "-7", "-7"},
        {"int", Int, "+7", "7"},
        {"int", Int, " 12 ", "12"},
        {"int", Int, "0x1F", "31"},
        {"int", Int, "0XfF", "255"},
        {"int", Int, "-0x10", "-16"},
        {"int", Int, "0x7FFFFFFFFFFFFFFF", "9223372036854775807"},
        {"int", Int, "-0x8000000000000000", "-9223372036854775808"},
        {"int", Int, "-9223372036854775808", "-9223372036854775808"},
        {"int", Int, "0x8000000000000000", "'0x8000000000000000' is not a valid integer value (too large)", true},
        {"int", Int, "9223372036854775808", "'9223372036854775808' is not a valid integer value (too large)", true},
        {"int", Int, "12abc", "'12abc' is not a valid integer value", true},
        {"int", Int, "1.5", "'1.5' is not a valid integer value", true},
        {"int", Int, "0x", "'0x' is not a valid integer value", true},
        {"int", Int, "0xG1", "'0xG1' is not a valid integer value", true},
        {"int", Int, "", "'' is not a valid integer value", true},
        {"int", Int, "+-5", "'+-5' is not a valid integer value", true},
        {"int", Int, "--5", "'--5' is not a valid integer value", true},
        {"int range", byte, "127", "127"},
        {"int range", byte, "-128", "-128"},
        {"int range", byte, "128", "'128' is out of range (-128..127)", true},
        {"int range", byte, "0x80", "'0x80' is out of range (-128..127)", true},
        {"colour", color, "255", "255"},
        {"colour", color, "-2147483643", "-2147483643"},
        {"colour", color, "0x80000005", "-2147483643"},
        {"colour", color, "0xFFFFFF", "16777215"},
        {"colour", color, "#FF0000", "255"},
        {"colour", color, "#0000ff", "16711680"},
        {"colour", color, "#12345", "'#12345' is not a valid colour (#RRGGBB)", true},
        {"colour", color, "0x100000000", "'0x100000000' is not a valid colour", true},
        {"colour", color, "2147483648", "'2147483648' is not a valid colour", true},
        {"colour", color, "red", "'red' is not a valid colour (a number, 0x and hex digits, or #RRGGBB)", true},
        {"set", set, "[pmFast,pmExact]", "[pmFast,pmExact]"},
        {"set", set, "pmExact, pmFast", "[pmFast,pmExact]"},
        {"set", set, " [ pmsafe ] ", "[pmSafe]"},
        {"set", set, "[]", "[]"},
        {"set", set, "", "[]"},
        {"set", set, "[pmFast,pmFast]", "[pmFast]"},
        {"set", set, "[pmFast,pmSlow]",
         "'pmSlow' is not a valid TProbeMode value; valid values: pmFast, pmSafe, pmExact", true},
        {"set", set, "[pmFast", "'[pmFast' is not a valid set; write [a,b] or a,b", true},
        {"set", set, "pmFast,,pmSafe", "'pmFast,,pmSafe' is not a valid set", true},
        {"set", set, "pmFast,", "'pmFast,' is not a valid set", true},
        {"enum", Enum, "pmExact", "2"},
        {"enum", Enum, "PMSAFE", "1"},
        {"enum", Enum, "2", "'2' is not a valid TProbeMode value; valid values: pmFast, pmSafe, pmExact", true},
        {"char", Char, ";", ";"},
        {"char", Char, " ", " "},
        {"char", Char, "", "'' is not a single character", true},
        {"char", Char, "ab", "'ab' is not a single character", true},
        {"char", Char, "\xC3\xA9", "'\xC3\xA9' is not a single character", true},
    };
    for (const TConversionCase& c : cases) {
        // The trace names the routine and the input, since nothing else in the loop tells which
        // case failed.
        SCOPED_TRACE(std::string(c.Routine) + " '" + c.Input + "'");
        try {
            const std::string result = c.Convert(c.Input);
            // A case meant to fail that returns a value is a failure, reported with what it gave.
            if (c.Error) {
                ADD_FAILURE() << "gave " << result;
            } else {
                EXPECT_EQ(result, c.Expected);
            }
        } catch (const EConvertError& e) {
            EXPECT_TRUE(c.Error) << e.what();
            // substr cuts the message to the expected length, so only its start is compared; a
            // shorter message gives a shorter string and still fails.
            EXPECT_EQ(std::string(e.what()).substr(0, c.Expected.size()), c.Expected);
        }
    }
}

TEST(PropertyText, KindNames) {
    // These names are the words that appear in brackets in property error messages, such as
    // (string list) in the path errors.
    EXPECT_EQ(PropKindName(TPropKind::Enum), "enumeration");
    EXPECT_EQ(PropKindName(TPropKind::Color), "colour");
    EXPECT_EQ(PropKindName(TPropKind::Component), "component reference");
}

TEST(PropertyTable, ParentFirstAndRedeclaredInPlace) {
    TProbe probe;
    // base is built from a plain list; derived names base as its parent and redeclares Count as
    // COUNT with default 9.
    const TPropertyTable base({prop::String("Text", &TProbe::Text, &TProbe::SetText),
                               prop::Integer("Count", &TProbe::Count, &TProbe::SetCount)});
    const TPropertyTable derived(base, {prop::Boolean("Enabled", &TProbe::Enabled, &TProbe::SetEnabled),
                                        prop::Integer("COUNT", &TProbe::Count, &TProbe::SetCount, 9)});
    std::vector<std::string> names;
    for (const TPropInfo& p : derived.Props()) names.push_back(p.Name);
    // Parent properties come first, and a redeclared one keeps the parent's slot but takes the new
    // spelling; new properties follow.
    EXPECT_EQ(names, (std::vector<std::string>{"Text", "COUNT", "Enabled"}));
    // Find ignores case, and the redeclared entry carries the new default as text.
    ASSERT_NE(derived.Find("count"), nullptr);
    EXPECT_EQ(derived.Find("count")->Default, "9");
    // An unknown name gives nullptr, not an exception.
    EXPECT_EQ(derived.Find("Missing"), nullptr);
}

TEST(PropertyTable, DeclaredDefaultsAreCanonicalText) {
    // The table is a static inside Properties, so this reference outlives the temporary TProbe.
    const TPropertyTable& table = TProbe().Properties();
    const struct {
        const char* Name;
        // nullopt means no declared default, as for Title, Lines and Peer.
        std::optional<std::string> Default;
        const char* TypeName;
    } cases[] = {
        {"Text", "hello", "string"},
        {"Count", "5", "integer"},
        {"Enabled", "true", "Boolean"},
        {"Quote", "\"", "char"},
        {"Mode", "pmSafe", "TProbeMode"},
        {"Modes", "[pmFast]", "TProbeModes"},
        {"Color", std::to_string(clBtnFace), "TColor"},
        {"Title", std::nullopt, "string"},
        {"Lines", std::nullopt, "TStrings"},
        {"Peer", std::nullopt, "TProbe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* p = table.Find(c.Name);
        ASSERT_NE(p, nullptr);
        // Defaults are kept as canonical text: 5 as "5", the quote as a one-character string, the
        // set as [pmFast] and the colour as its decimal number.
        EXPECT_EQ(p->Default, c.Default);
        EXPECT_EQ(p->TypeName, c.TypeName);
    }
}

// Each case sets from loose text and reads back the canonical form: 0x10 reads 16, pmexact reads
// pmExact, a set is reordered, #102030 is 0x302010 = 3153936, and each line comes back ended by CR
// LF.
TEST(PropertyText, SetThroughTheTableAndReadBack) {
    TProbe probe;
    const TPropertyTable& table = probe.Properties();
    const struct {
        const char* Name;
        const char* Text;
        const char* ReadBack;
    } cases[] = {
        {"Text", "\xC3\x9C ber", "\xC3\x9C ber"},
        {"Count", "0x10", "16"},
        {"Enabled", "False", "false"},
        {"Quote", "'", "'"},
        {"Mode", "pmexact", "pmExact"},
        {"Modes", "pmSafe,pmFast", "[pmFast,pmSafe]"},
        {"Color", "#102030", "3153936"},
        {"Lines", "a\nb", "a\r\nb\r\n"},
        {"Small", "-32768", "-32768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPropInfo* p = table.Find(c.Name);
        ASSERT_NE(p, nullptr);
        // SetPropertyText converts the text and then calls the setter that the given TPropInfo
        // holds, on probe.
        SetPropertyText(probe, *p, c.Text);
        EXPECT_EQ(p->GetText(probe), c.ReadBack);
    }
    // a\nb stored two lines, and setting empty text clears the list instead of adding an empty
    // line.
    EXPECT_EQ(probe.Lines()->Count(), 2);
    SetPropertyText(probe, *table.Find("Lines"), "");
    EXPECT_EQ(probe.Lines()->Count(), 0);
}

// Each message starts with the property, its class and its type name in brackets; Count is an int,
// so 2147483648, a valid 64-bit integer, is out of range for it.
TEST(PropertyText, ErrorsNameThePropertyItsClassAndType) {
    TProbe probe;
    const TPropertyTable& table = probe.Properties();
    const struct {
        const char* Name;
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Count", "many", "property \"Count\" of TProbe (integer): 'many' is not a valid integer value"},
        {"Small", "40000", "property \"Small\" of TProbe (integer): '40000' is out of range (-32768..32767)"},
        {"Count", "2147483648", "property \"Count\" of TProbe (integer): '2147483648' is out of range"},
        {"Enabled", "yes", "property \"Enabled\" of TProbe (Boolean): 'yes' is not a valid Boolean value"},
        {"Mode", "pmSlow",
         "property \"Mode\" of TProbe (TProbeMode): 'pmSlow' is not a valid TProbeMode value; valid values: "
         "pmFast, pmSafe, pmExact"},
        {"Font", "Arial", "property \"Font\" of TProbe is a font; set its properties by path, as Font.Color"},
        {"Options", "x",
         "property \"Options\" of TProbe is a sub-object; set its properties by path, as Options.Caption"},
        {"Peer", "Other", "property \"Peer\" of TProbe is a component reference and cannot be set from text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            SetPropertyText(probe, *table.Find(c.Name), c.Text);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith(c.Message));
        }
    }
    // After all the failures the values are unchanged and SetLog is empty: no setter ran when a
    // conversion failed.
    EXPECT_EQ(probe.Count(), 5);
    EXPECT_EQ(probe.Small(), 0);
    EXPECT_TRUE(probe.SetLog.empty());
}

TEST(PropertyPath, ResolvesThroughFontsAndSubObjects) {
    TProbe probe;
    TPersistent* owner = nullptr;
    // Segments match regardless of case; owner is set to the object holding the last property,
    // whose TPropInfo is returned.
    const TPropInfo* p = ResolvePropertyPath(probe, "font.Name", owner);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(owner, probe.Font());
    EXPECT_EQ(p->Name, "Name");
    // Setting through the resolved pair changes the font that probe owns.
    SetPropertyText(*owner, *p, "Verdana");
    EXPECT_EQ(probe.Font()->Name(), "Verdana");

    p = ResolvePropertyPath(probe, "Options.Level", owner);
    EXPECT_EQ(owner, probe.Options());
    SetPropertyText(*owner, *p, "3");
    EXPECT_EQ(probe.Options()->Level(), 3);

    // A path without a dot resolves on probe itself.
    p = ResolvePropertyPath(probe, "Lines", owner);
    EXPECT_EQ(owner, &probe);
    EXPECT_EQ(p->Kind, TPropKind::Strings);
}

// Each error names the segment that cannot be followed and the class it was looked up in; an empty
// path, a doubled dot or a trailing dot makes the whole path invalid.
TEST(PropertyPath, ErrorsNameTheFailingPart) {
    TProbe probe;
    const struct {
        const char* Path;
        const char* Message;
    } cases[] = {
        {"Nme", "unknown property \"Nme\" of TProbe"},
        {"Font.Nme", "unknown property \"Nme\" of TFont"},
        {"Text.Length", "property \"Text\" of TProbe (string) has no properties of its own"},
        {"Lines.Count", "property \"Lines\" of TProbe (string list) has no properties of its own"},
        {"Peer.Text", "property \"Peer\" of TProbe (component reference) has no properties of its own"},
        {"Font..Name", "invalid property path \"Font..Name\""},
        {"", "invalid property path \"\""},
        {"Font.", "invalid property path \"Font.\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        TPersistent* owner = nullptr;
        try {
            ResolvePropertyPath(probe, c.Path, owner);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            // EXPECT_STREQ needs the whole message, unlike the prefix checks above.
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

TEST(PropertyComponent, ReferenceOfTheWrongClassIsRefused) {
    TProbe probe, other;
    TComponent plain;
    plain.SetName("Table1");
    const TPropInfo* p = probe.Properties().Find("Peer");
    // SetComponent accepts a TProbe, the class named in the Peer declaration.
    p->SetComponent(probe, &other);
    EXPECT_EQ(p->GetComponent(probe), &other);
    try {
        // plain is a bare TComponent, so the setter refuses it, and the message gives its Name and
        // class.
        p->SetComponent(probe, &plain);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "property \"Peer\" cannot refer to \"Table1\" of class TComponent; it needs a TProbe");
    }
    // The refused set kept the old reference, and nullptr clears it.
    EXPECT_EQ(probe.Peer(), &other);
    p->SetComponent(probe, nullptr);
    EXPECT_EQ(probe.Peer(), nullptr);
}

TEST(PropertyAssign, CopiesEveryPublishedPropertyThroughTheSetters) {
    // source differs from the defaults in most properties, and target starts with a line that must
    // be replaced, not kept.
    TProbe source, target, peer;
    source.SetText("t");
    source.SetCount(9);
    // An empty set differs from the default [pmFast], so a copy of Modes can be seen.
    source.SetModes({});
    source.SetColor(clRed);
    source.Lines()->Add("a=1");
    source.Font()->SetName("Courier New");
    source.Options()->SetCaption("c");
    source.SetPeer(&peer);
    source.SetTitle("title");
    target.Lines()->Add("old");
    AssignProperties(target, source);
    EXPECT_EQ(target.Text(), "t");
    EXPECT_EQ(target.Count(), 9);
    EXPECT_TRUE(target.Modes().Empty());
    EXPECT_EQ(target.Color(), clRed);
    // Lines, Font and Options have no setter in the table; they compare equal, so their contents
    // were copied into target's own objects.
    EXPECT_EQ(*target.Lines(), *source.Lines());
    EXPECT_EQ(*target.Font(), *source.Font());
    EXPECT_EQ(target.Options()->Caption(), "c");
    EXPECT_EQ(target.Peer(), &peer);
    EXPECT_EQ(target.Title(), "title");
    // SetLog holds every logging setter in table order, Enabled, Quote and Mode included though
    // their values already matched, so each property is set whether or not it changed; Peer's
    // setter logs nothing.
    EXPECT_EQ(target.SetLog, (std::vector<std::string>{"Text", "Count", "Enabled", "Quote", "Mode", "Modes", "Color",
                                                       "Title", "Small"}));
}

}  // namespace
}  // namespace tabulon
