/*
 * Tests the JSON form files. WriteFormText and WriteFormFile turn a component tree into text, and
 * ReadFormText and ReadFormFile build a tree from it. A static initializer registers TProbe by
 * class name so the reader can construct it. MakeTree builds the fixed tree that is compared with
 * the golden file formfile/tree.json. Reading tests cover property order, forward and nested
 * references, depth and size limits, kinds of file, and malformed inputs whose messages carry
 * file, line and column. Writing tests cover references that could not be read back and text that
 * is not UTF-8.
 */
#include "platform/FormFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PropertyProbe.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TProbe;

// This runs during static initialisation, before any test, so the "class" key "TProbe" can be
// resolved. The bool only exists to make the lambda run.
const bool ProbeRegistered = [] {
    // The owner goes to the constructor, and the read test checks that Owner() of a read probe is
    // its parent.
    RegisterComponentClass("TProbe", [](TComponent* Owner) { return new TProbe(Owner); });
    return true;
}();

// A data module holding two probes: the first with a value other than its
// default in most properties and a reference to the second; the second as
// constructed.
std::unique_ptr<TComponent> MakeTree() {
    auto module = std::make_unique<TDataModule>();
    module->SetName("Form1");
    // Only the module is held by the unique_ptr; the probes are created with it as their owner.
    auto* first = new TProbe(module.get());
    first->SetName("Probe1");
    auto* second = new TProbe(module.get());
    second->SetName("Probe2");
    // The text holds multibyte UTF-8, quotes, a tab and a backslash, so each of these has to be
    // escaped on writing and restored on reading.
    first->SetText("Caf\xC3\xA9 \"quoted\"\tand \\ back");
    first->SetCount(-7);
    first->SetEnabled(false);
    first->SetQuote(';');
    first->SetMode(test::pmExact);
    first->SetModes({test::pmSafe, test::pmExact});
    // SystemColor(5) compares equal to clWindow once read back.
    first->SetColor(SystemColor(5));
    // The text ends with an empty line, so it reads back as three lines with the last one empty.
    first->Lines()->SetText("Amount = 0.00\r\n\xD0\x96\xD0\xB8\r\n\r\n");
    first->Font()->SetName("Arial");
    first->Font()->SetStyle({fsBold});
    first->Options()->SetLevel(2);
    first->SetPeer(second);
    first->SetTitle("Report");
    first->SetSmall(300);
    return module;
}

TEST(FormFileWrite, LeavesDefaultsOutAndWritesEveryKindAsItsJsonType) {
    // The golden file holds the exact bytes expected, so any change in order, spacing or the
    // properties written shows up here.
    const std::string text = WriteFormText(*MakeTree());
    EXPECT_TRUE(test::MatchesGolden("formfile/tree.json", text));
}

TEST(FormFileRead, ReadsBackWhatWasWritten) {
    const std::string golden = test::ReadGolden("formfile/tree.json");
    // The test reads the golden text rather than freshly written text, so reading is checked apart
    // from writing.
    const std::unique_ptr<TComponent> root = ReadFormText(golden);
    ASSERT_EQ(root->ClassName(), "TDataModule");
    EXPECT_EQ(root->Name(), "Form1");
    ASSERT_EQ(root->ComponentCount(), 2);
    auto* first = dynamic_cast<TProbe*>(root->Components(0));
    auto* second = dynamic_cast<TProbe*>(root->Components(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Owner(), root.get());
    EXPECT_EQ(first->Name(), "Probe1");
    EXPECT_EQ(first->Text(), "Caf\xC3\xA9 \"quoted\"\tand \\ back");
    EXPECT_EQ(first->Count(), -7);
    EXPECT_FALSE(first->Enabled());
    EXPECT_EQ(first->Quote(), ';');
    EXPECT_EQ(first->Mode(), test::pmExact);
    EXPECT_EQ(first->Modes(), (test::TProbeModes{test::pmSafe, test::pmExact}));
    // The colour was set as SystemColor(5) in MakeTree.
    EXPECT_EQ(first->Color(), clWindow);
    EXPECT_EQ(first->Lines()->Lines(), (std::vector<std::string>{"Amount = 0.00", "\xD0\x96\xD0\xB8", ""}));
    EXPECT_EQ(first->Font()->Name(), "Arial");
    EXPECT_EQ(first->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(first->Options()->Level(), 2);
    // Caption was never set in MakeTree, so it must come back as the options object has it after
    // construction.
    EXPECT_EQ(first->Options()->Caption(), "Opt");
    EXPECT_EQ(first->Peer(), second);
    EXPECT_EQ(first->Small(), 300);
    EXPECT_EQ(second->Peer(), nullptr);
    // Writing the read tree must reproduce the golden bytes, which closes the round trip.
    EXPECT_EQ(WriteFormText(*root), golden);
    // The reference was made through the setter, so it is dropped when its target goes.
    delete second;
    EXPECT_EQ(first->Peer(), nullptr);
}

TEST(FormFileRead, AppliesPropertiesInTableOrderWhateverTheJsonOrder) {
    // The JSON lists the properties in reverse order and spells one key ENABLED, which still
    // matches Enabled.
    const std::unique_ptr<TComponent> root = ReadFormText(R"({"class": "TProbe", "properties": {
        "Small": 1, "Title": "t", "Color": 0, "Modes": [], "Mode": "pmFast",
        "Quote": "x", "ENABLED": true, "Count": 1, "Text": "z"}})");
    auto* probe = dynamic_cast<TProbe*>(root.get());
    ASSERT_NE(probe, nullptr);
    // SetLog records each setter call, so it shows the order in which the reader applied them: the
    // property table's order, not the JSON's.
    EXPECT_EQ(probe->SetLog, (std::vector<std::string>{"Text", "Count", "Enabled", "Quote", "Mode", "Modes", "Color",
                                                       "Title", "Small"}));
}

TEST(FormFileRead, ResolvesReferencesAcrossTheWholeTree) {
    // The first probe refers forward to a component nested deeper in the tree.
    const std::unique_ptr<TComponent> root = ReadFormText(R"({
      "class": "TDataModule", "name": "Form",
      "components": [
        {"class": "TProbe", "name": "A", "properties": {"Peer": "deep"}},
        {"class": "TProbe", "name": "B", "properties": {"Peer": null},
         "components": [{"class": "TProbe", "name": "Deep", "properties": {"Peer": "a"}}]}
      ]})");
    auto* a = dynamic_cast<TProbe*>(root->Components(0));
    auto* b = dynamic_cast<TProbe*>(root->Components(1));
    ASSERT_TRUE(a && b);
    auto* deep = dynamic_cast<TProbe*>(b->Components(0));
    ASSERT_NE(deep, nullptr);
    // A refers forward to Deep, which is read after it. References therefore have to be resolved
    // once the whole tree exists, and names match without regard to case.
    EXPECT_EQ(a->Peer(), deep);
    EXPECT_EQ(deep->Peer(), a);
    EXPECT_EQ(b->Peer(), nullptr);
}

TEST(FormFileRead, AFileOnDiskRoundTrips) {
    test::TempDir dir;
    const std::string path = dir.File("form.json");
    // The file on disk must match the golden bytes exactly.
    WriteFormFile(path, *MakeTree());
    EXPECT_EQ(ReadFileBytes(path), test::ReadGolden("formfile/tree.json"));
    EXPECT_EQ(ReadFormFile(path)->Components(1)->Name(), "Probe2");
    WriteFileBytes(path, "{\"class\": \"TDataModule\",\n \"name\": 5}");
    try {
        ReadFormFile(path);
        FAIL() << "no exception";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), path + ":2:2: \"name\" must be a string");
    }
    // A missing file is an open error, not a parse error.
    EXPECT_THROW(ReadFormFile(dir.File("missing.json")), EFOpenError);
    // /dev/full opens but fails every write for lack of space, and that failure must surface as
    // EWriteError.
    EXPECT_THROW(WriteFormFile("/dev/full", *MakeTree()), EWriteError);
}

// Text of Count nested components, each the only one of the one before.
std::string NestedComponents(int Count) {
    std::string text;
    // Count wrappers, one innermost module, then Count closings. For Count 1 this gives {"class":
    // "TDataModule", "components": [{"class": "TDataModule"}]}.
    for (int i = 0; i < Count; ++i) text += "{\"class\": \"TDataModule\", \"components\": [";
    text += "{\"class\": \"TDataModule\"}";
    for (int i = 0; i < Count; ++i) text += "]}";
    return text;
}

TEST(FormFileRead, NestingBeyondTheLimitIsRefusedWhereItStarts) {
    // There are 100000 open brackets after "properties", and the reader must stop long before the
    // end. Column 143 is the 128th bracket, which with the enclosing object would be level 129.
    const std::string brackets = "{\"class\": \"TProbe\",\n \"properties\": " + std::string(100000, '[');
    // Each wrapper is 40 characters and two levels, so column 2561 = 64 * 40 + 1 is the opening
    // brace of the 65th wrapper, at level 129.
    const std::pair<std::string, std::string> cases[] = {
        {brackets, "form.json:2:143: nesting deeper than 128 levels"},
        {NestedComponents(20000), "form.json:1:2561: nesting deeper than 128 levels"},
    };
    for (const auto& [Text, Message] : cases) {
        try {
            ReadFormText(Text, "form.json");
            ADD_FAILURE() << "no exception";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), Message);
        }
    }
    // 63 nested components stay within the limit.
    const std::unique_ptr<TComponent> read = ReadFormText(NestedComponents(62));
    const TComponent* deepest = read.get();
    int depth = 0;
    while (deepest->ComponentCount() > 0) {
        deepest = deepest->Components(0);
        ++depth;
    }
    // Depth counts the 62 parent-to-child steps below the root, that is 63 components nested in
    // 125 JSON levels.
    EXPECT_EQ(depth, 62);
}

TEST(FormFileRead, ManySiblingsAreReadWithTheirNamesAndReferences) {
    // Every probe refers to the next; the names differ from each other only in case.
    const int count = 3000;
    std::string text = "{\"class\": \"TDataModule\", \"components\": [\n";
    for (int i = 0; i < count; ++i) {
        // The last probe wraps around to p0, and each lowercase "p" reference has to find an
        // uppercase "P" name.
        const std::string next = "p" + std::to_string((i + 1) % count);
        text += std::string(i == 0 ? "" : ",\n") + "{\"class\": \"TProbe\", \"name\": \"P" + std::to_string(i) +
                "\", \"properties\": {\"Peer\": \"" + next + "\"}}";
    }
    const std::unique_ptr<TComponent> read = ReadFormText(text + "]}");
    ASSERT_EQ(read->ComponentCount(), count);
    EXPECT_EQ(dynamic_cast<TProbe*>(read->Components(5))->Peer(), read->Components(6));
    EXPECT_EQ(dynamic_cast<TProbe*>(read->Components(count - 1))->Peer(), read->Components(0));
    // FindComponent also ignores case.
    EXPECT_EQ(read->FindComponent("p2999"), read->Components(count - 1));

    // A name given twice is reported where the second is, however far down.
    try {
        // p17 clashes with P17 without regard to case. It lies on line count + 2, after the header
        // line and the 3000 probe lines, at column 21 where its "name" key begins.
        ReadFormText(text + ",\n{\"class\": \"TProbe\", \"name\": \"p17\"}]}", "form.json");
        ADD_FAILURE() << "no exception";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), "form.json:" + std::to_string(count + 2) + ":21: A component named p17 already exists");
    }
}

TEST(FormFileRead, OnlyARegularFileOfModestSizeIsRead) {
    test::TempDir dir;
    const std::string fifo = dir.File("form.fifo");
    // A FIFO opened for reading would wait for a writer, so it has to be refused by its kind
    // before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir.File("large.json");
    WriteFileBytes(large, "");
    // One byte over 16 MiB. resize_file extends the file without the test writing its contents.
    std::filesystem::resize_file(large, 16 * 1024 * 1024 + 1);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "It is not a regular file"},
        {fifo, "It is not a regular file"},
        {dir.Path(), "It is a directory"},
        {large, "It is larger than 16777216 bytes"},
    };
    for (const auto& [Path, Reason] : cases) {
        try {
            ReadFormFile(Path);
            ADD_FAILURE() << Path << ": no exception";
        } catch (const EFOpenError& e) {
            // Each message is the fixed prefix with the quoted path, followed by the reason.
            EXPECT_EQ(e.Message(), "Cannot read file \"" + Path + "\". " + Reason);
        }
    }
}

// Message is only the expected start; StartsWith ignores whatever the parser appends after it.
struct TMalformedCase {
    const char* What;
    const char* Text;
    const char* Message;  // after "form.json:"
};

TEST(FormFileRead, MalformedFilesRaiseParserErrorsWithFileAndLine) {
    // Positions point at the key of the offending entry, or at the object when the component as a
    // whole is wrong. For "property given twice" that is the first spelling, "count", since both
    // spellings name the same property.
    const TMalformedCase cases[] = {
        {"missing comma", "{\n  \"class\": \"TProbe\",\n  \"name\": \"P\"\n  \"properties\": {}\n}",
         "4:14: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"unclosed object", "{\"class\": \"TProbe\",\n \"properties\": {\n",
         "3:1: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {"empty text", "", "1:1: syntax error while parsing value - unexpected end of input"},
        {"trailing text", "{\"class\": \"TProbe\"}\nx", "2:1: syntax error while parsing value - invalid literal"},
        {"invalid UTF-8", "{\"class\": \"TProbe\",\n\"name\": \"\xE9t\xE9\"}",
         "2:11: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"duplicate key", "{\"class\": \"TProbe\",\n  \"class\": \"TProbe\"}", "2:3: duplicate key \"class\""},
        {"not an object", "[1, 2]", "1:1: a component must be a JSON object, not an array"},
        {"no class", "{\n\"name\": \"X\"}", "1:1: the component has no \"class\""},
        {"unknown key", "{\"class\": \"TProbe\",\n \"events\": {}}",
         "2:2: unknown key \"events\"; a component has \"class\", \"name\", \"properties\" and \"components\""},
        {"unknown class",
         "{\n  \"class\": \"TDataModule\",\n  \"components\": [\n    {\"class\": \"TDataModule\"},\n"
         "    {\"class\": \"TNoSuchExport\"}\n  ]\n}",
         "5:6: unknown class \"TNoSuchExport\""},
        {"unknown property", "{\"class\": \"TProbe\", \"properties\": {\n  \"Count\": 1,\n  \"Cuont\": 2}}",
         "3:3: unknown property \"Cuont\" of TProbe"},
        {"unknown nested property",
         "{\"class\": \"TProbe\", \"properties\": {\n  \"Font\": {\"Name\": \"A\",\n   \"Sise\": 9}}}",
         "3:4: unknown property \"Sise\" of TFont"},
        {"property given twice", "{\"class\": \"TProbe\", \"properties\": {\"count\": 1,\n \"Count\": 2}}",
         "1:36: property \"Count\" of TProbe is given twice"},
        {"string for integer", "{\"class\": \"TProbe\", \"properties\": {\n\"Count\": \"5\"}}",
         "2:1: property \"Count\" of TProbe (integer) needs a whole number, not a string"},
        {"fraction for integer", "{\"class\": \"TProbe\", \"properties\": {\"Count\": 1.5}}",
         "1:36: property \"Count\" of TProbe (integer) needs a whole number, not a fractional number"},
        {"integer out of range", "{\"class\": \"TProbe\", \"properties\": {\"Small\": 70000}}",
         "1:36: property \"Small\" of TProbe (integer): '70000' is out of range (-32768..32767)"},
        {"number for string", "{\"class\": \"TProbe\", \"properties\": {\"Text\": 5}}",
         "1:36: property \"Text\" of TProbe (string) needs a string, not a number"},
        {"string for Boolean", "{\"class\": \"TProbe\", \"properties\": {\"Enabled\": \"true\"}}",
         "1:36: property \"Enabled\" of TProbe (Boolean) needs true or false, not a string"},
        {"long char", "{\"class\": \"TProbe\", \"properties\": {\"Quote\": \"ab\"}}",
         "1:36: property \"Quote\" of TProbe (char): 'ab' is not a single character"},
        {"unknown enum value", "{\"class\": \"TProbe\", \"properties\": {\"Mode\": \"pmSlow\"}}",
         "1:36: property \"Mode\" of TProbe (TProbeMode): 'pmSlow' is not a valid TProbeMode value; valid values: "
         "pmFast, pmSafe, pmExact"},
        {"set as string", "{\"class\": \"TProbe\", \"properties\": {\"Modes\": \"[pmFast]\"}}",
         "1:36: property \"Modes\" of TProbe (set) needs an array of TProbeMode value names, not a string"},
        {"number in a list", "{\"class\": \"TProbe\", \"properties\": {\"Lines\": [\"a\",\n 7]}}",
         "2:2: property \"Lines\" of TProbe (string list): item 2 must be a string, not a number"},
        {"font as string", "{\"class\": \"TProbe\", \"properties\": {\"Font\": \"Arial\"}}",
         "1:36: property \"Font\" of TProbe (font) needs an object, not a string"},
        {"reference as number", "{\"class\": \"TProbe\", \"properties\": {\"Peer\": 1}}",
         "1:36: property \"Peer\" of TProbe (component reference) needs a component name or null, not a number"},
        {"reference to nothing", "{\"class\": \"TProbe\", \"name\": \"P\",\n \"properties\": {\"Peer\": \"Q\"}}",
         "2:17: property \"Peer\" of TProbe (component reference): no component named \"Q\" in the form"},
        {"reference of the wrong class",
         "{\"class\": \"TDataModule\", \"name\": \"M\", \"components\": [\n"
         " {\"class\": \"TProbe\", \"properties\": {\"Peer\": \"M\"}}]}",
         "2:37: property \"Peer\" cannot refer to \"M\" of class TDataModule; it needs a TProbe"},
        {"ambiguous reference",
         "{\"class\": \"TProbe\", \"name\": \"P\", \"properties\": {\"Peer\": \"P\"},\n"
         "\"components\": [{\"class\": \"TProbe\", \"name\": \"p\"}]}",
         "1:49: property \"Peer\" of TProbe (component reference): more than one component is named \"P\""},
        {"duplicate name",
         "{\"class\": \"TDataModule\", \"components\": [\n {\"class\": \"TProbe\", \"name\": \"A\"},\n"
         " {\"class\": \"TProbe\", \"name\": \"a\"}]}",
         "3:22: A component named a already exists"},
        {"properties as array", "{\"class\": \"TProbe\", \"properties\": []}",
         "1:21: \"properties\" must be an object"},
        {"key with a slash and a tilde", "{\"class\": \"TProbe\", \"properties\": {\"Count\": 1,\n \"a/b~1\": 2}}",
         "2:2: unknown property \"a/b~1\" of TProbe"},
        {"NUL in a file name", "{\"class\": \"TTbASCIIExport\", \"properties\": {\"FileName\": \"out\\u0000.txt\"}}",
         "1:44: property \"FileName\" of TTbASCIIExport (string): a file name cannot hold a NUL byte (at byte 4)"},
    };
    // SCOPED_TRACE labels any failure with the case's What.
    for (const TMalformedCase& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            ReadFormText(c.Text, "form.json");
            ADD_FAILURE() << "no exception";
        } catch (const EParserError& e) {
            EXPECT_THAT(e.Message(), testing::StartsWith(std::string("form.json:") + c.Message));
        }
    }
}

TEST(FormFileWrite, RefusesReferencesThatCouldNotBeReadBack) {
    // This probe lives on the stack outside the tree, so the module does not own it.
    TProbe outside;
    outside.SetName("Elsewhere");
    auto tree = MakeTree();
    auto* first = dynamic_cast<TProbe*>(tree->Components(0));
    // The target's name could not be found when reading the form back, so writing has to refuse
    // it.
    first->SetPeer(&outside);
    EXPECT_THROW(
        {
            try {
                WriteFormText(*tree);
            } catch (const Exception& E) {
                EXPECT_STREQ(E.what(),
                             "cannot save property \"Peer\" of TProbe: it refers to \"Elsewhere\", which is not part "
                             "of the form");
                // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees
                // the exception.
                throw;
            }
        },
        Exception);
    auto* second = dynamic_cast<TProbe*>(tree->Components(1));
    first->SetPeer(second);
    // A target without a name cannot be written as a reference.
    second->SetName("");
    EXPECT_THROW(WriteFormText(*tree), Exception);
    second->SetName("Probe2");
    // The child named probe2 makes Probe2 ambiguous without regard to case, so writing refuses
    // again.
    new TProbe(second);
    second->Components(0)->SetName("probe2");
    EXPECT_THROW(WriteFormText(*tree), Exception);
}

TEST(FormFileWrite, TextThatIsNotUtf8IsAnErrorNotAGarbledFile) {
    TProbe probe;
    // The title ends with a byte that is not valid UTF-8 on its own.
    probe.SetTitle("caf\xE9");
    try {
        WriteFormText(probe);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("not valid UTF-8"));
    }
}

TEST(FormFileWrite, PropertiesOfAnObjectAlone) {
    TFont font;
    font.SetSize(10);
    // All four font properties appear even though only Size was set, since TFont publishes no
    // defaults. dump gives the keys in sorted order.
    EXPECT_EQ(PersistentPropertiesToJson(font).dump(),
              R"({"Color":-2147483640,"Name":"MS Sans Serif","Size":10,"Style":[]})");
    test::TProbeOptions options;
    // Options left as constructed give an empty object, so properties at their defaults are
    // omitted.
    EXPECT_EQ(PersistentPropertiesToJson(options).dump(), "{}");
}

}  // namespace
}  // namespace tabulon
