/*
 * Checks TTbXMLExport end to end: each test builds a small in-memory dataset, runs the exporter
 * into a temporary file through the fixture's Run helper, and compares the bytes read back with
 * inline text or golden files. The packet is a DATAPACKET with an optional METADATA block
 * describing the fields and one self-closing ROW per record, every line ending in CR LF. Tests
 * cover the declaration options, attribute escaping and character replacement, how field names
 * become distinct XML names, target encodings, events and stopping, failures that must leave no
 * file, published property defaults, option copying, and registration of the class.
 */
#include "exporters/text/TbXMLExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TbExportFormats.h"
#include "platform/Properties.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using V = TMemDataset::TValue;

// A string field and a number, three records: data that needs no escaping.
std::unique_ptr<TMemDataset> Plain() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Name", ftString, 10);
    ds->AddFieldDef("Qty", ftInteger);
    ds->AppendRow({V{std::string("Smith")}, V{std::int64_t{42}}});
    // The packet shows this value as 1,234, so cells carry the field's display text with a
    // thousands separator, not the raw integer.
    ds->AppendRow({V{std::string("Jones")}, V{std::int64_t{1234}}});
    ds->AppendRow({V{std::string("Brown")}, V{std::int64_t{-7}}});
    ds->Open();
    return ds;
}

// Builds a one-field, one-record dataset holding Value in field S; the size of 200 is larger than
// any value the escaping cases pass in.
std::unique_ptr<TMemDataset> OneString(const std::string& Value) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("S", ftString, 200);
    ds->AppendRow({V{Value}});
    ds->Open();
    return ds;
}

// Each test gets a fresh temporary directory, output path and exporter; within one test the same
// exporter is reused, so loops set every option they depend on in each case.
class XMLExportTest : public ::testing::Test {
protected:
    // Execute must report success here; failure paths call Execute directly instead. The returned
    // string is the raw file bytes, so line endings and encoded bytes are compared exactly.
    std::string Run(TDataSet* Data) {
        Exp.SetDataset(Data);
        Exp.SetFileName(File);
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(File);
    }
    // The ROW lines of a packet.
    static std::vector<std::string> Rows(const std::string& Packet) {
        std::vector<std::string> rows;
        // The search restarts at at + 1 so the same ROW is not found again; substr stops at the
        // next CR LF, or runs to the end of the packet if none follows.
        for (std::size_t at = Packet.find("<ROW "); at != std::string::npos; at = Packet.find("<ROW ", at + 1))
            rows.push_back(Packet.substr(at, Packet.find("\r\n", at) - at));
        return rows;
    }

    // Dir is declared before File on purpose: members are built in declaration order, and File's
    // initializer needs Dir to exist.
    TempDir Dir;
    std::string File = Dir.File("out.xml");
    TTbXMLExport Exp;
};

TEST_F(XMLExportTest, PlainDataGivesThePacketLineByLine) {
    auto data = Plain();
    const std::string packet = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("xml/plain.xml", packet));
    // DisplayLabel equals the field name when no caption is set, and each field reports both a
    // FieldType and a FieldClass.
    EXPECT_EQ(packet,
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
              "<DATAPACKET Version=\"2.0\">\r\n"
              "<METADATA>\r\n"
              "<FIELDS>\r\n"
              "<FIELD FieldName=\"Name\" DisplayLabel=\"Name\" FieldType=\"ftString\" FieldClass=\"TStringField\"/>\r\n"
              "<FIELD FieldName=\"Qty\" DisplayLabel=\"Qty\" FieldType=\"ftInteger\" FieldClass=\"TIntegerField\"/>\r\n"
              "</FIELDS>\r\n"
              "</METADATA>\r\n"
              "<ROWDATA>\r\n"
              "<ROW Name=\"Smith\" Qty=\"42\"/>\r\n"
              "<ROW Name=\"Jones\" Qty=\"1,234\"/>\r\n"
              "<ROW Name=\"Brown\" Qty=\"-7\"/>\r\n"
              "</ROWDATA>\r\n"
              "</DATAPACKET>\r\n");
}

TEST_F(XMLExportTest, SampleDatasetWithNullsAndTextBeyondAscii) {
    auto data = MakeSampleDataset();
    const std::string packet = Run(data.get());
    EXPECT_TRUE(test::MatchesGolden("xml/sample.xml", packet));
    const auto rows = Rows(packet);
    ASSERT_EQ(rows.size(), 3u);
    // A NULL gives an empty value whatever the type; the memo is not exported by default.
    EXPECT_EQ(rows[2],
              "<ROW ID=\"\" Name=\"\" Price=\"\" Amount=\"1000000.00$\" Born=\"2/29/2024\" Stamp=\"\" Active=\"\"/>");
    // With no encoding set, multi-byte UTF-8 in a value is written through unchanged.
    EXPECT_THAT(rows[1], HasSubstr("Name=\"\xC3\x9Cn\xC3\xAF Ж 漢\""));
}

TEST_F(XMLExportTest, DeclarationFollowsTheOptions) {
    struct TCase {
        std::string Version, Encoding;
        bool StandAlone;
        std::string Line;
    };
    const std::vector<TCase> cases = {
        {"1.0", "", true, "<?xml version=\"1.0\" standalone=\"yes\"?>"},
        {"1.0", "windows-1252", true, "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>"},
        {"1.0", "", false, "<?xml version=\"1.0\" standalone=\"no\"?>"},
        {"1.1", "UTF-8", false, "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"no\"?>"},
    };
    auto data = Plain();
    // Every case sets all three options, so no case inherits a value from the one before.
    for (const TCase& c : cases) {
        Exp.XMLOptions()->SetVersion(c.Version);
        Exp.XMLOptions()->SetEncoding(c.Encoding);
        Exp.XMLOptions()->SetStandAlone(c.StandAlone);
        const std::string packet = Run(data.get());
        // Only the declaration is compared, the text before the first CR LF; an empty Encoding
        // leaves the encoding attribute out, and StandAlone maps to yes or no.
        EXPECT_EQ(packet.substr(0, packet.find("\r\n")), c.Line);
    }
}

TEST_F(XMLExportTest, ValuesAreEscapedForAnAttribute) {
    struct TCase {
        std::string Value, Written;
    };
    // Only &, <, > and the double quote become entity references; the apostrophe is left alone
    // because attribute values are delimited by double quotes.
    const std::vector<TCase> cases = {
        {"Tom & Jerry <tm>", "Tom &amp; Jerry &lt;tm&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"it's", "it's"},
        // Line breaks and tabs as references: a reader would read them back as blanks.
        {"CR LF\r\nLF\nend", "CR LF&#13;&#10;LF&#10;end"},
        {"a\tb", "a&#9;b"},
        // Characters XML 1.0 does not allow, and bytes that are no UTF-8, become U+FFFD.
        {std::string("a\x01"
                     "b\x1F"
                     "c",
                     5),
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"
         "c"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD"},
        {std::string("nul\0", 4), "nul\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"漢字 😀 \x7F \xE2\x80\xA8", "漢字 😀 \x7F \xE2\x80\xA8"},
    };
    for (const TCase& c : cases) {
        auto data = OneString(c.Value);
        // ElementsAre with a single element also proves exactly one ROW line was written; the
        // streamed value names the failing case.
        EXPECT_THAT(Rows(Run(data.get())), ElementsAre("<ROW S=\"" + c.Written + "\"/>")) << c.Value;
        // A replaced character is a lossy cell, reported like the others.
        const bool replaced = c.Written.find("\xEF\xBF\xBD") != std::string::npos;
        // LossyCells counts cells, not characters: the case whose expected text holds three
        // replacement characters still counts 1, and the count restarts with each run, as the zero
        // expected after a lossy case shows.
        EXPECT_EQ(Exp.LossyCells(), replaced ? 1 : 0) << c.Value;
    }
}

TEST_F(XMLExportTest, FieldNamesBecomeValidDistinctXMLNames) {
    struct TCase {
        std::vector<std::string> FieldNames;
        std::string Encoding;
        std::vector<std::string> Names;
    };
    // Traced: a leading digit or the reserved xmlns gets an underscore prefix, other invalid
    // characters become underscores. Duplicates take _2, _3: in A, A, A_2, A the second A becomes
    // A_2, so the real A_2 clashes and becomes A_2_2, and the last A becomes A_3. Two empty names
    // give _ and then _ plus _2, which is __2.
    const std::vector<TCase> cases = {
        {{"First Name", "1st", "a:b", "x-y.z", "xmlns", "a&b\"c"},
         "",
         {"First_Name", "_1st", "a_b", "x-y.z", "_xmlns", "a_b_c"}},
        {{"A", "A", "A_2", "A"}, "", {"A", "A_2", "A_2_2", "A_3"}},
        {{"a b", "a_b", "", ""}, "", {"a_b", "a_b_2", "_", "__2"}},
        {{"Straße", "Имя", "漢字"}, "", {"Straße", "Имя", "漢字"}},
        // Characters the encoding lacks cannot be written as references in a name.
        {{"Straße", "Имя"}, "windows-1252", {"Straße", "___"}},
        {{"Straße", "Имя"}, "KOI8-R", {"Stra_e", "Имя"}},
    };
    for (const TCase& c : cases) {
        // A fresh dataset per case; the exporter is shared, which is why the encoding is set again
        // every time.
        TMemDataset ds;
        for (const std::string& name : c.FieldNames) ds.AddFieldDef(name, ftString, 5);
        ds.Open();
        Exp.SetDataset(&ds);
        Exp.XMLOptions()->SetEncoding(c.Encoding);
        std::vector<TField*> fields;
        for (int i = 0; i < ds.FieldCount(); ++i) fields.push_back(ds.Fields(i));
        // AttributeNames is called directly with the code page of the current encoding, so no file
        // is written. A character the code page lacks becomes one underscore each, as the
        // windows-1252 case turning three letters into ___ shows.
        EXPECT_EQ(Exp.AttributeNames(fields, Exp.EncodingCodePage()), c.Names) << c.FieldNames[0];
    }
}

TEST_F(XMLExportTest, MetadataAndRowsShareTheNamesAndCaptionsAreEscaped) {
    TMemDataset ds;
    ds.AddFieldDef("First Name", ftString, 10);
    ds.AddFieldDef("First_Name", ftInteger);
    ds.AppendRow({V{std::string("Al")}, V{std::int64_t{1}}});
    ds.Open();
    // Captions are keyed by the original field name in Name=Caption form; the caption is escaped
    // for the attribute like any value.
    Exp.Captions()->Add("First Name=Tom & \"Jerry\" <tm>");
    const std::string packet = Run(&ds);
    EXPECT_THAT(packet,
                HasSubstr("<FIELD FieldName=\"First_Name\" DisplayLabel=\"Tom &amp; &quot;Jerry&quot; &lt;tm&gt;\" "
                          "FieldType=\"ftString\" FieldClass=\"TStringField\"/>\r\n"
                          "<FIELD FieldName=\"First_Name_2\" DisplayLabel=\"First_Name\" "));
    // Rows use the same distinct names as the metadata, while DisplayLabel of the second field
    // keeps its original, undeduplicated name.
    EXPECT_THAT(Rows(packet), ElementsAre("<ROW First_Name=\"Al\" First_Name_2=\"1\"/>"));
}

TEST_F(XMLExportTest, AnEncodingIsHonouredWithReferencesForWhatItLacks) {
    TMemDataset ds;
    ds.AddFieldDef("Name", ftString, 40);
    ds.AddFieldDef("Straße", ftString, 40);
    ds.AppendRow({V{std::string("Crème brûlée")}, V{std::string("Кириллица 漢 😀 €")}});
    ds.Open();
    Exp.XMLOptions()->SetEncoding("windows-1252");
    const std::string packet = Run(&ds);
    EXPECT_TRUE(test::MatchesGolden("xml/windows-1252.xml", packet));
    // Characters the encoding has are written as its single bytes; the rest become decimal
    // character references, one per character, including the one beyond the sixteen-bit range,
    // which gets a single reference rather than a pair.
    EXPECT_THAT(Rows(packet), ElementsAre("<ROW Name=\"Cr\xE8me br\xFBl\xE9"
                                          "e\" Stra\xDF"
                                          "e=\"&#1050;&#1080;&#1088;&#1080;&#1083;&#1083;"
                                          "&#1080;&#1094;&#1072; &#28450; &#128512; \x80\"/>"));
}

// A declaration xmllint would refuse is an EConvertError naming the property,
// raised before OnBeginExport and before the file is created.
TEST_F(XMLExportTest, ADeclarationReadersWouldRefuseFailsBeforeTheRunBegins) {
    struct TCase {
        std::string Version, Encoding, Message;
    };
    std::vector<TCase> cases;
    // Names no declaration can carry, and code pages iconv (and so xmllint) does not know by that name.
    for (const char* encoding : {"UTF-16", "no-such-charset", "CP28591", "WINDOWS-28591", "windows 1252",
                                 "UTF-8\" standalone=\"no", "-latin1"})
        cases.push_back({"1.0", encoding,
                         std::string("Cannot write XML in the encoding \"") + encoding + "\" (XMLOptions.Encoding)"});
    // Cases include an empty version, a value with quotes and markup that would end the
    // declaration early, and values with a stray space or letter.
    for (const char* version : {"", "2.0", "1", "1.", "1.0\"?><x/><?y", " 1.0", "1.0a"})
        cases.push_back({version, "", std::string("\"") + version + "\" is no XML version (XMLOptions.Version)"});
    auto data = Plain();
    // Set once and checked after all cases, so a single case raising OnBeginExport fails the test.
    bool began = false;
    Exp.OnBeginExport = [&](TObject*) { began = true; };
    for (const TCase& c : cases) {
        Exp.XMLOptions()->SetVersion(c.Version);
        Exp.XMLOptions()->SetEncoding(c.Encoding);
        Exp.SetDataset(data.get());
        Exp.SetFileName(File);
        try {
            Exp.Execute();
            // Reaching this line means Execute returned instead of throwing, which is itself the
            // failure.
            ADD_FAILURE() << c.Version << " " << c.Encoding;
        } catch (const EConvertError& e) {
            EXPECT_THAT(e.Message(), HasSubstr(c.Message));
        }
    }
    EXPECT_FALSE(began);
    // No case may have created the output file, since validation happens before the file is
    // opened.
    EXPECT_FALSE(std::filesystem::exists(File));
    // 1.10 is accepted while 1. and 1.0a are refused, so the version rule is not a fixed list of
    // 1.0 and 1.1; the encoding is reset to keep the final run valid.
    Exp.XMLOptions()->SetVersion("1.10");
    Exp.XMLOptions()->SetEncoding("");
    EXPECT_THAT(Run(data.get()), ::testing::StartsWith("<?xml version=\"1.10\" "));
}

TEST_F(XMLExportTest, ColHeadersOffLeavesOutTheMetadata) {
    auto data = Plain();
    // Without column headers the whole METADATA block is dropped, while the declaration,
    // DATAPACKET and ROWDATA stay.
    Exp.SetColHeaders(false);
    EXPECT_EQ(Run(data.get()),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n<ROWDATA>\r\n"
              "<ROW Name=\"Smith\" Qty=\"42\"/>\r\n<ROW Name=\"Jones\" Qty=\"1,234\"/>\r\n<ROW Name=\"Brown\" "
              "Qty=\"-7\"/>\r\n"
              "</ROWDATA>\r\n</DATAPACKET>\r\n");
}

TEST_F(XMLExportTest, NoExportedFieldGivesEmptyRows) {
    auto data = Plain();
    // A name matching no field leaves nothing exported: FIELDS is empty and each record still
    // yields a ROW with no attributes, written as <ROW /> with its space.
    Exp.ExportedFields()->Add("NoSuchField");
    const std::string packet = Run(data.get());
    EXPECT_THAT(Rows(packet), ElementsAre("<ROW />", "<ROW />", "<ROW />"));
    EXPECT_THAT(packet, HasSubstr("<METADATA>\r\n<FIELDS>\r\n</FIELDS>\r\n</METADATA>\r\n"));
}

TEST_F(XMLExportTest, ExportTextHandlerSeesTheRawTextAndItsAnswerIsEscaped) {
    auto data = Plain();
    std::vector<std::string> seen;
    // The handler sees each cell's display text before escaping, record by record and field by
    // field; whatever it leaves in Text is escaped afterwards.
    Exp.OnGetExportText = [&](TObject*, TField* Field, std::string& Text) {
        seen.push_back(Text);
        if (Field->FieldName() == "Name") Text = "<" + Text + ">";
    };
    EXPECT_THAT(Rows(Run(data.get()))[0], "<ROW Name=\"&lt;Smith&gt;\" Qty=\"42\"/>");
    EXPECT_THAT(seen, ElementsAre("Smith", "42", "Jones", "1,234", "Brown", "-7"));
}

TEST_F(XMLExportTest, EventsOfACompleteRun) {
    auto data = Plain();
    std::vector<std::string> events;
    Exp.OnBeginExport = [&](TObject*) { events.push_back("begin"); };
    // RecNo is 1-based and counts exported records; OnStopExport is not raised when the run
    // completes.
    Exp.OnRecordExported = [&](TObject*, int RecNo) { events.push_back(std::to_string(RecNo)); };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    Run(data.get());
    EXPECT_THAT(events, ElementsAre("begin", "1", "2", "3", "end"));
}

TEST_F(XMLExportTest, StopAfterTheSecondRecordClosesThePacket) {
    auto data = Plain();
    std::vector<std::string> events;
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        // Stop inside the handler ends the run after the current record; OnStopExport is raised in
        // place of OnEndExport, and the closing tags are still written.
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    const std::string packet = Run(data.get());
    EXPECT_THAT(events, ElementsAre("stop"));
    // The stop flag is cleared by the time Execute returns.
    EXPECT_FALSE(Exp.StopRequested());
    EXPECT_THAT(packet, HasSubstr("<ROW Name=\"Jones\" Qty=\"1,234\"/>\r\n</ROWDATA>\r\n</DATAPACKET>\r\n"));
    EXPECT_EQ(Rows(packet).size(), 2u);
}

TEST_F(XMLExportTest, WithoutGoToFirstRecordTheRunStartsAtTheCurrentRecord) {
    auto data = Plain();
    data->First();
    // First then Next leaves the cursor on the second record, so the packet starts at Jones.
    data->Next();
    Exp.SetGoToFirstRecord(false);
    EXPECT_THAT(Rows(Run(data.get())),
                ElementsAre("<ROW Name=\"Jones\" Qty=\"1,234\"/>", "<ROW Name=\"Brown\" Qty=\"-7\"/>"));
}

TEST_F(XMLExportTest, AnErrorInAHandlerWritesNoPacket) {
    auto data = Plain();
    bool ended = false;
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        // The exception propagates out of Execute, so OnEndExport is never raised.
        if (RecNo == 2) throw Exception("handler failed");
    };
    Exp.SetDataset(data.get());
    Exp.SetFileName(File);
    EXPECT_THROW(Exp.Execute(), Exception);
    EXPECT_FALSE(ended);
    // The whole folder is checked, so neither out.xml nor any other file the run might have made
    // may remain.
    EXPECT_TRUE(test::FolderFiles(Dir.Path()).empty());
}

TEST_F(XMLExportTest, AFullDiskIsAnError) {
    // Writes to /dev/full fail for lack of space; systems without that device skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto data = Plain();
    bool ended = false;
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.SetDataset(data.get());
    Exp.SetFileName("/dev/full");
    // A failed write surfaces as EWriteError rather than a false result from Execute.
    EXPECT_THROW(Exp.Execute(), EWriteError);
    EXPECT_FALSE(ended);
}

TEST_F(XMLExportTest, PublishedPropertiesInOrderWithTheirDefaults) {
    std::vector<std::string> names;
    for (const TPropInfo& p : Exp.Properties().Props()) names.push_back(p.Name);
    // The order is checked as well as the set of names.
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "XMLOptions", "Dataset", "FileName", "Formats", "UserFormats", "Captions",
                                   "ColHeaders", "ShowFile"));
    EXPECT_EQ(Exp.Properties().Find("ColHeaders")->Default, "true");
    EXPECT_EQ(Exp.Properties().Find("ShowFile")->Default, "false");

    std::vector<std::string> options;
    for (const TPropInfo& p : Exp.XMLOptions()->Properties().Props())
        options.push_back(p.Name + "=" + p.GetText(*Exp.XMLOptions()));
    EXPECT_THAT(options, ElementsAre("Version=1.0", "Encoding=", "StandAlone=true"));
    EXPECT_EQ(Exp.XMLOptions()->Properties().Find("StandAlone")->Default, "true");
    // Version has no stored default even though its value reads 1.0, while StandAlone declares
    // true.
    EXPECT_FALSE(Exp.XMLOptions()->Properties().Find("Version")->Default.has_value());
}

TEST_F(XMLExportTest, OptionsAreCopiedFromOptionsOnly) {
    TXMLOptions source;
    source.SetVersion("1.1");
    source.SetEncoding("ISO-8859-1");
    source.SetStandAlone(false);
    // SetXMLOptions copies the values; the exporter keeps its own options object, read back
    // through XMLOptions.
    Exp.SetXMLOptions(&source);
    EXPECT_EQ(Exp.XMLOptions()->Version(), "1.1");
    EXPECT_EQ(Exp.XMLOptions()->Encoding(), "ISO-8859-1");
    EXPECT_FALSE(Exp.XMLOptions()->StandAlone());
    TTbFormats other;
    // Assigning from a TTbFormats, which is not XML options, does not throw and leaves the values
    // as they were.
    Exp.XMLOptions()->Assign(&other);
    EXPECT_EQ(Exp.XMLOptions()->Version(), "1.1");
}

TEST(XMLExportRegistration, KnownAsFormatAndClass) {
    // The format registry is searched by the name xml; the registered extension is checked
    // separately.
    const TExportFormat* format = FindExportFormat("xml");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "xml");
    EXPECT_EQ(format->Create()->ClassName(), "TTbXMLExport");
    // The class is also reachable by name with no owner; unique_ptr frees it at the end of the
    // test.
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbXMLExport", nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->ClassName(), "TTbXMLExport");
}

}  // namespace
}  // namespace tabulon
