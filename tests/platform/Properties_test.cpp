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
    std::function<std::string(const std::string&)> Convert;
    std::string Input;
    std::string Expected;
    bool Error = false;
};

TEST(PropertyText, ConversionsOfGoodAndBadInput) {
    const auto Bool = [](const std::string& S) { return BoolToText(TextToBool(S)); };
    const auto Int = [](const std::string& S) { return std::to_string(TextToInt(S)); };
    const auto Byte = [](const std::string& S) { return std::to_string(TextToInt(S, -128, 127)); };
    const auto Color = [](const std::string& S) { return std::to_string(TextToColor(S)); };
    const auto Set = [](const std::string& S) { return SetToText(TextToSet(S, TProbeModeInfo), TProbeModeInfo); };
    const auto Enum = [](const std::string& S) { return std::to_string(EnumOrdinal(S, TProbeModeInfo)); };
    const auto Char = [](const std::string& S) { return std::string(1, TextToChar(S)); };
    const TConversionCase Cases[] = {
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
        {"int range", Byte, "127", "127"},
        {"int range", Byte, "-128", "-128"},
        {"int range", Byte, "128", "'128' is out of range (-128..127)", true},
        {"int range", Byte, "0x80", "'0x80' is out of range (-128..127)", true},
        {"colour", Color, "255", "255"},
        {"colour", Color, "-2147483643", "-2147483643"},
        {"colour", Color, "0x80000005", "-2147483643"},
        {"colour", Color, "0xFFFFFF", "16777215"},
        {"colour", Color, "#FF0000", "255"},
        {"colour", Color, "#0000ff", "16711680"},
        {"colour", Color, "#12345", "'#12345' is not a valid colour (#RRGGBB)", true},
        {"colour", Color, "0x100000000", "'0x100000000' is not a valid colour", true},
        {"colour", Color, "2147483648", "'2147483648' is not a valid colour", true},
        {"colour", Color, "red", "'red' is not a valid colour (a number, 0x and hex digits, or #RRGGBB)", true},
        {"set", Set, "[pmFast,pmExact]", "[pmFast,pmExact]"},
        {"set", Set, "pmExact, pmFast", "[pmFast,pmExact]"},
        {"set", Set, " [ pmsafe ] ", "[pmSafe]"},
        {"set", Set, "[]", "[]"},
        {"set", Set, "", "[]"},
        {"set", Set, "[pmFast,pmFast]", "[pmFast]"},
        {"set", Set, "[pmFast,pmSlow]",
         "'pmSlow' is not a valid TProbeMode value; valid values: pmFast, pmSafe, pmExact", true},
        {"set", Set, "[pmFast", "'[pmFast' is not a valid set; write [a,b] or a,b", true},
        {"set", Set, "pmFast,,pmSafe", "'pmFast,,pmSafe' is not a valid set", true},
        {"set", Set, "pmFast,", "'pmFast,' is not a valid set", true},
        {"enum", Enum, "pmExact", "2"},
        {"enum", Enum, "PMSAFE", "1"},
        {"enum", Enum, "2", "'2' is not a valid TProbeMode value; valid values: pmFast, pmSafe, pmExact", true},
        {"char", Char, ";", ";"},
        {"char", Char, " ", " "},
        {"char", Char, "", "'' is not a single character", true},
        {"char", Char, "ab", "'ab' is not a single character", true},
        {"char", Char, "\xC3\xA9", "'\xC3\xA9' is not a single character", true},
    };
    for (const TConversionCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Routine) + " '" + C.Input + "'");
        try {
            const std::string Result = C.Convert(C.Input);
            if (C.Error) {
                ADD_FAILURE() << "gave " << Result;
            } else {
                EXPECT_EQ(Result, C.Expected);
            }
        } catch (const EConvertError& E) {
            EXPECT_TRUE(C.Error) << E.what();
            EXPECT_EQ(std::string(E.what()).substr(0, C.Expected.size()), C.Expected);
        }
    }
}

TEST(PropertyText, KindNames) {
    EXPECT_EQ(PropKindName(TPropKind::Enum), "enumeration");
    EXPECT_EQ(PropKindName(TPropKind::Color), "colour");
    EXPECT_EQ(PropKindName(TPropKind::Component), "component reference");
}

TEST(PropertyTable, ParentFirstAndRedeclaredInPlace) {
    TProbe Probe;
    const TPropertyTable Base({prop::String("Text", &TProbe::Text, &TProbe::SetText),
                               prop::Integer("Count", &TProbe::Count, &TProbe::SetCount)});
    const TPropertyTable Derived(Base, {prop::Boolean("Enabled", &TProbe::Enabled, &TProbe::SetEnabled),
                                        prop::Integer("COUNT", &TProbe::Count, &TProbe::SetCount, 9)});
    std::vector<std::string> Names;
    for (const TPropInfo& P : Derived.Props()) Names.push_back(P.Name);
    EXPECT_EQ(Names, (std::vector<std::string>{"Text", "COUNT", "Enabled"}));
    ASSERT_NE(Derived.Find("count"), nullptr);
    EXPECT_EQ(Derived.Find("count")->Default, "9");
    EXPECT_EQ(Derived.Find("Missing"), nullptr);
}

TEST(PropertyTable, DeclaredDefaultsAreCanonicalText) {
    const TPropertyTable& Table = TProbe().Properties();
    const struct {
        const char* Name;
        std::optional<std::string> Default;
        const char* TypeName;
    } Cases[] = {
        {"Text", "hello", "string"},     {"Count", "5", "integer"},
        {"Enabled", "true", "Boolean"},  {"Quote", "\"", "char"},
        {"Mode", "pmSafe", "TProbeMode"}, {"Modes", "[pmFast]", "TProbeModes"},
        {"Color", std::to_string(clBtnFace), "TColor"}, {"Title", std::nullopt, "string"},
        {"Lines", std::nullopt, "TStrings"}, {"Peer", std::nullopt, "TProbe"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPropInfo* P = Table.Find(C.Name);
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->Default, C.Default);
        EXPECT_EQ(P->TypeName, C.TypeName);
    }
}

TEST(PropertyText, SetThroughTheTableAndReadBack) {
    TProbe Probe;
    const TPropertyTable& Table = Probe.Properties();
    const struct {
        const char* Name;
        const char* Text;
        const char* ReadBack;
    } Cases[] = {
        {"Text", "\xC3\x9C ber", "\xC3\x9C ber"}, {"Count", "0x10", "16"},      {"Enabled", "False", "false"},
        {"Quote", "'", "'"},                      {"Mode", "pmexact", "pmExact"}, {"Modes", "pmSafe,pmFast", "[pmFast,pmSafe]"},
        {"Color", "#102030", "3153936"},          {"Lines", "a\nb", "a\r\nb\r\n"}, {"Small", "-32768", "-32768"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TPropInfo* P = Table.Find(C.Name);
        ASSERT_NE(P, nullptr);
        SetPropertyText(Probe, *P, C.Text);
        EXPECT_EQ(P->GetText(Probe), C.ReadBack);
    }
    EXPECT_EQ(Probe.Lines()->Count(), 2);
    SetPropertyText(Probe, *Table.Find("Lines"), "");
    EXPECT_EQ(Probe.Lines()->Count(), 0);
}

TEST(PropertyText, ErrorsNameThePropertyItsClassAndType) {
    TProbe Probe;
    const TPropertyTable& Table = Probe.Properties();
    const struct {
        const char* Name;
        const char* Text;
        const char* Message;
    } Cases[] = {
        {"Count", "many", "property \"Count\" of TProbe (integer): 'many' is not a valid integer value"},
        {"Small", "40000", "property \"Small\" of TProbe (integer): '40000' is out of range (-32768..32767)"},
        {"Count", "2147483648", "property \"Count\" of TProbe (integer): '2147483648' is out of range"},
        {"Enabled", "yes", "property \"Enabled\" of TProbe (Boolean): 'yes' is not a valid Boolean value"},
        {"Mode", "pmSlow",
         "property \"Mode\" of TProbe (TProbeMode): 'pmSlow' is not a valid TProbeMode value; valid values: "
         "pmFast, pmSafe, pmExact"},
        {"Font", "Arial", "property \"Font\" of TProbe is a font; set its properties by path, as Font.Color"},
        {"Options", "x", "property \"Options\" of TProbe is a sub-object; set its properties by path, as Options.Caption"},
        {"Peer", "Other", "property \"Peer\" of TProbe is a component reference and cannot be set from text"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            SetPropertyText(Probe, *Table.Find(C.Name), C.Text);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& E) {
            EXPECT_THAT(E.what(), testing::StartsWith(C.Message));
        }
    }
    EXPECT_EQ(Probe.Count(), 5);
    EXPECT_EQ(Probe.Small(), 0);
    EXPECT_TRUE(Probe.SetLog.empty());
}

TEST(PropertyPath, ResolvesThroughFontsAndSubObjects) {
    TProbe Probe;
    TPersistent* Owner = nullptr;
    const TPropInfo* P = ResolvePropertyPath(Probe, "font.Name", Owner);
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Owner, Probe.Font());
    EXPECT_EQ(P->Name, "Name");
    SetPropertyText(*Owner, *P, "Verdana");
    EXPECT_EQ(Probe.Font()->Name(), "Verdana");

    P = ResolvePropertyPath(Probe, "Options.Level", Owner);
    EXPECT_EQ(Owner, Probe.Options());
    SetPropertyText(*Owner, *P, "3");
    EXPECT_EQ(Probe.Options()->Level(), 3);

    P = ResolvePropertyPath(Probe, "Lines", Owner);
    EXPECT_EQ(Owner, &Probe);
    EXPECT_EQ(P->Kind, TPropKind::Strings);
}

TEST(PropertyPath, ErrorsNameTheFailingPart) {
    TProbe Probe;
    const struct {
        const char* Path;
        const char* Message;
    } Cases[] = {
        {"Nme", "unknown property \"Nme\" of TProbe"},
        {"Font.Nme", "unknown property \"Nme\" of TFont"},
        {"Text.Length", "property \"Text\" of TProbe (string) has no properties of its own"},
        {"Lines.Count", "property \"Lines\" of TProbe (string list) has no properties of its own"},
        {"Peer.Text", "property \"Peer\" of TProbe (component reference) has no properties of its own"},
        {"Font..Name", "invalid property path \"Font..Name\""},
        {"", "invalid property path \"\""},
        {"Font.", "invalid property path \"Font.\""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Path);
        TPersistent* Owner = nullptr;
        try {
            ResolvePropertyPath(Probe, C.Path, Owner);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
    }
}

TEST(PropertyComponent, ReferenceOfTheWrongClassIsRefused) {
    TProbe Probe, Other;
    TComponent Plain;
    Plain.SetName("Table1");
    const TPropInfo* P = Probe.Properties().Find("Peer");
    P->SetComponent(Probe, &Other);
    EXPECT_EQ(P->GetComponent(Probe), &Other);
    try {
        P->SetComponent(Probe, &Plain);
        FAIL() << "no exception";
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "property \"Peer\" cannot refer to \"Table1\" of class TComponent; it needs a TProbe");
    }
    EXPECT_EQ(Probe.Peer(), &Other);
    P->SetComponent(Probe, nullptr);
    EXPECT_EQ(Probe.Peer(), nullptr);
}

TEST(PropertyAssign, CopiesEveryPublishedPropertyThroughTheSetters) {
    TProbe Source, Target, Peer;
    Source.SetText("t");
    Source.SetCount(9);
    Source.SetModes({});
    Source.SetColor(clRed);
    Source.Lines()->Add("a=1");
    Source.Font()->SetName("Courier New");
    Source.Options()->SetCaption("c");
    Source.SetPeer(&Peer);
    Source.SetTitle("title");
    Target.Lines()->Add("old");
    AssignProperties(Target, Source);
    EXPECT_EQ(Target.Text(), "t");
    EXPECT_EQ(Target.Count(), 9);
    EXPECT_TRUE(Target.Modes().Empty());
    EXPECT_EQ(Target.Color(), clRed);
    EXPECT_EQ(*Target.Lines(), *Source.Lines());
    EXPECT_EQ(*Target.Font(), *Source.Font());
    EXPECT_EQ(Target.Options()->Caption(), "c");
    EXPECT_EQ(Target.Peer(), &Peer);
    EXPECT_EQ(Target.Title(), "title");
    EXPECT_EQ(Target.SetLog, (std::vector<std::string>{"Text", "Count", "Enabled", "Quote", "Mode", "Modes", "Color",
                                                       "Title", "Small"}));
}

}  // namespace
}  // namespace tabulon
