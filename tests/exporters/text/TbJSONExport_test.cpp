/*
 * Checks the JSON exporter by writing to a file in a temporary directory and reading the bytes
 * back. Run writes the whole file; Records parses it either as one JSON array or, with JSONLines,
 * as one object per line. Tests cover exact number output, values that cannot be kept and are
 * counted as lossy, booleans, dates, binary data, string escaping and UTF-8 repair, key naming,
 * handler text, empty and stopped runs, and the published properties, format registration and form
 * streaming.
 */
#include "exporters/text/TbJSONExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/TbExportFormats.h"
#include "platform/FormFile.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using V = TMemDataset::TValue;
using json = nlohmann::json;

// Adds each field definition, then each row in order, and opens the dataset so it is ready to
// export.
std::unique_ptr<TMemDataset> MakeDataset(const std::vector<TMemDataset::TFieldDef>& Defs,
                                         const std::vector<std::vector<V>>& Rows) {
    auto dataset = std::make_unique<TMemDataset>();
    for (const auto& def : Defs) dataset->AddFieldDef(def.Name, def.Type, def.Size);
    for (const auto& row : Rows) dataset->AppendRow(row);
    dataset->Open();
    return dataset;
}

// Short builders for integer, float and string cell values.
V I(std::int64_t Value) { return V{Value}; }
V F(double Value) { return V{Value}; }
V S(const std::string& Value) { return V{Value}; }

class JSONExportTest : public testing::Test {
protected:
    // Every run rewrites the same file, so each returned text holds only the latest run.
    std::string Run(TDataSet* Dataset) {
        Exp.SetDataset(Dataset);
        Exp.SetFileName(File);
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(File);
    }
    // The records of the file, one JSON value per record.
    std::vector<json> Records(TDataSet* Dataset) {
        const std::string text = Run(Dataset);
        if (!Exp.JSONLines()) return json::parse(text).get<std::vector<json>>();
        std::vector<json> records;
        // Splits on '\n' and parses each piece as one record; text after the last newline would
        // not be read, so each line must end with one.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            records.push_back(json::parse(text.substr(start, end - start)));
        return records;
    }

    TempDir Dir;
    std::string File = Dir.File("out.json");
    TTbJSONExport Exp;
};

TEST_F(JSONExportTest, SampleTableGivesTheGoldenArrayAndLines) {
    auto ds = test::MakeSampleDataset();
    Exp.ExportedFields()->SetText("ID\nName\nPrice\nAmount\nBorn\nStamp\nActive\nNotes");
    const std::string array = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("json/sample.json", array));
    Exp.SetJSONLines(true);
    const std::string lines = Run(ds.get());
    EXPECT_TRUE(test::MatchesGolden("json/sample.jsonl", lines));
}

// Integers keep all 64 bits, floats use the shortest digits that read back to the same double, and
// currency values drop trailing zero decimals, as 100000000000.
TEST_F(JSONExportTest, NumbersAreExactAndShortest) {
    auto ds = MakeDataset({{"I", ftInteger, 0}, {"F", ftFloat, 0}, {"C", ftCurrency, 0}},
                          {{I(INT64_MAX), F(DBL_MAX), F(-92233720368.5477)},
                           {I(INT64_MIN), F(5e-324), F(0.0001)},
                           {I(0), F(0.1 + 0.2), F(-12.5)},
                           {I(-1), F(-0.0), F(100000000000.0)}});
    const std::string text = Run(ds.get());
    EXPECT_THAT(text, HasSubstr("{\"I\":9223372036854775807,\"F\":1.7976931348623157e+308,\"C\":-92233720368.5477}"));
    EXPECT_THAT(text, HasSubstr("{\"I\":-9223372036854775808,\"F\":5e-324,\"C\":0.0001}"));
    EXPECT_THAT(text, HasSubstr("{\"I\":0,\"F\":0.30000000000000004,\"C\":-12.5}"));
    // Negative zero keeps its sign in a reader ("-0" would read as the integer 0).
    EXPECT_THAT(text, HasSubstr("{\"I\":-1,\"F\":-0.0,\"C\":100000000000}"));
    const json records = json::parse(text);
    EXPECT_EQ(records[0]["I"].get<std::int64_t>(), INT64_MAX);
    EXPECT_EQ(records[1]["I"].get<std::int64_t>(), INT64_MIN);
    EXPECT_EQ(records[0]["F"].get<double>(), DBL_MAX);
    EXPECT_EQ(records[1]["F"].get<double>(), 5e-324);
    EXPECT_EQ(records[2]["F"].get<double>(), 0.1 + 0.2);
    // Parsing back must give the very same values, including the sign of zero.
    EXPECT_TRUE(std::signbit(records[3]["F"].get<double>()));
    EXPECT_EQ(Exp.LossyCells(), 0);
}

// A currency field holding more than four decimals, or an integer beyond what a
// double holds, keeps every digit.
TEST_F(JSONExportTest, NumbersOfCurrencyAndFloatFieldsAreNotRounded) {
    // 9007199254740993 is 2^53+1, which no double holds, and 0.12345 has a fifth decimal; both
    // must come out digit for digit.
    auto ds =
        MakeDataset({{"F", ftFloat, 0}, {"C", ftCurrency, 0}}, {{I(9007199254740993), F(0.12345)}, {F(1.5), I(12)}});
    const std::string text = Run(ds.get());
    EXPECT_THAT(text, HasSubstr("{\"F\":9007199254740993,\"C\":0.12345}"));
    EXPECT_THAT(text, HasSubstr("{\"F\":1.5,\"C\":12}"));
}

// JSON has no NaN or infinity, so each such cell becomes null and is counted in LossyCells, with
// the first such field named.
TEST_F(JSONExportTest, NotANumberIsNullAndNoted) {
    auto ds = MakeDataset({{"F", ftFloat, 0}}, {{F(NAN)}, {F(INFINITY)}, {F(1)}});
    const std::vector<json> records = Records(ds.get());
    EXPECT_TRUE(records[0]["F"].is_null());
    EXPECT_TRUE(records[1]["F"].is_null());
    EXPECT_EQ(records[2]["F"], 1);
    EXPECT_EQ(Exp.LossyCells(), 2);
    EXPECT_EQ(Exp.FirstLossyField(), "F");
}

// Booleans become true/false, dates and times ISO text with a 'T' between date and time, blobs
// base64 ("foo" gives "Zm9v"), and nulls null, while an empty string stays "".
TEST_F(JSONExportTest, BooleansNullsDatesAndBinaryData) {
    auto ds = MakeDataset({{"B", ftBoolean, 0},
                           {"D", ftDate, 0},
                           {"T", ftTime, 0},
                           {"DT", ftDateTime, 0},
                           {"Bin", ftBlob, 0},
                           {"S", ftString, 10}},
                          {{I(1), S("2024-02-29"), S("13:45:30.250"), S("0001-01-01 00:00:00"), S("foo"), S("")},
                           {I(0), S("9999-12-31"), S("00:00:00"), S("1899-12-30 23:59:59"), S("fo"), S("x")},
                           {V{}, V{}, V{}, V{}, S(std::string("\x00\xFF\x10\x80", 4)), V{}}});
    Exp.ExportedFields()->SetText("B\nD\nT\nDT\nBin\nS");
    Exp.SetJSONLines(true);
    const std::vector<json> records = Records(ds.get());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], json::parse(R"({"B":true,"D":"2024-02-29","T":"13:45:30.250","DT":"0001-01-01T00:00:00",
                                          "Bin":"Zm9v","S":""})"));
    EXPECT_EQ(records[1], json::parse(R"({"B":false,"D":"9999-12-31","T":"00:00:00","DT":"1899-12-30T23:59:59",
                                          "Bin":"Zm8=","S":"x"})"));
    EXPECT_EQ(records[2], json::parse(R"({"B":null,"D":null,"T":null,"DT":null,"Bin":"AP8QgA==","S":null})"));
}

// With FormatDates the date uses the Formats date format and DT its UserFormats entry, while the
// integer stays a JSON number.
TEST_F(JSONExportTest, DatesThroughTheFormatsWhenAsked) {
    auto ds = MakeDataset({{"D", ftDate, 0}, {"DT", ftDateTime, 0}, {"N", ftInteger, 0}},
                          {{S("2024-02-29"), S("2001-02-03 04:05:06"), I(1234)}});
    Exp.SetFormatDates(true);
    Exp.Formats()->SetDateFormat("dd.mm.yyyy");
    Exp.UserFormats()->Add("DT=yyyy hh:nn");
    EXPECT_EQ(Records(ds.get())[0], json::parse(R"({"D":"29.02.2024","DT":"2001 04:05","N":1234})"));
}

TEST_F(JSONExportTest, TextIsEscapedAndAlwaysValidUtf8) {
    auto ds = MakeDataset({{"S", ftString, 40}}, {{S("He said \"hi\" \\ / \b\f\n\r\t\x01\x1F\x7F")},
                                                  {S("\xC3\x9Cn\xC3\xAF Ж 漢 😀")},
                                                  {S("bad \xFF\xC3 end \xED\xA0\x80")}});
    const std::string text = Run(ds.get());
    EXPECT_THAT(text, HasSubstr(R"("He said \"hi\" \\ / \b\f\n\r\t\u0001\u001f)"
                                "\x7F\""));
    const json records = json::parse(text);  // raises on invalid UTF-8
    EXPECT_EQ(records[1]["S"], "\xC3\x9Cn\xC3\xAF Ж 漢 😀");
    EXPECT_EQ(records[2]["S"], "bad \xEF\xBF\xBD\xEF\xBF\xBD end \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Exp.LossyCells(), 1);
    EXPECT_THAT(Exp.LossyCellsReason(), HasSubstr("U+FFFD"));
}

// Duplicate captions get a suffix, B becoming "A_2" after A, and quotes in a key are escaped; the
// array form puts each record on its own line between "[" and "]".
TEST_F(JSONExportTest, KeysAreTheCaptionsMadeDistinct) {
    auto ds = MakeDataset({{"A", ftInteger, 0}, {"B", ftInteger, 0}, {"C", ftInteger, 0}}, {{I(1), I(2), I(3)}});
    Exp.Captions()->Add("B=A");
    Exp.Captions()->Add("C=Say \"x\"");
    EXPECT_EQ(Run(ds.get()), "[\n{\"A\":1,\"A_2\":2,\"Say \\\"x\\\"\":3}\n]\n");
}

// The handler sees the plain value text, "1", "true" or empty for null, and its result is written
// as a bare literal only when it is valid for the field's kind; otherwise it is written as a JSON
// string.
TEST_F(JSONExportTest, AHandlersTextStaysALiteralOnlyWhenItIsOneOfTheKind) {
    auto ds = MakeDataset({{"N", ftInteger, 0}, {"B", ftBoolean, 0}, {"S", ftString, 5}},
                          {{I(1), I(1), S("a")}, {I(2), I(0), V{}}});
    Exp.OnGetExportText = [](TObject*, TField* Field, std::string& Text) {
        if (Field->FieldName() == "N") Text = Text == "1" ? "1.5e3" : "two";
        if (Field->FieldName() == "B") Text = Text == "true" ? "false" : "maybe";
        if (Field->FieldName() == "S" && Text.empty()) Text = "was null";
    };
    const std::vector<json> records = Records(ds.get());
    EXPECT_EQ(records[0], json::parse(R"({"N":1.5e3,"B":false,"S":"a"})"));
    EXPECT_EQ(records[1], json::parse(R"({"N":"two","B":"maybe","S":"was null"})"));
}

// An empty dataset gives an empty array, or no bytes as JSON Lines.
TEST_F(JSONExportTest, EmptyDatasetAndStopLeaveValidFiles) {
    auto empty = MakeDataset({{"N", ftInteger, 0}}, {});
    EXPECT_EQ(Run(empty.get()), "[\n]\n");
    Exp.SetJSONLines(true);
    EXPECT_EQ(Run(empty.get()), "");

    auto ds = MakeDataset({{"N", ftInteger, 0}}, {{I(1)}, {I(2)}, {I(3)}});
    int stops = 0, ends = 0;
    // The handlers stay set for both runs below, so both stop after record 2; stops counts 2 and
    // OnEndExport never fires.
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&stops](TObject*) { ++stops; };
    Exp.OnEndExport = [&ends](TObject*) { ++ends; };
    EXPECT_EQ(Run(ds.get()), "{\"N\":1}\n{\"N\":2}\n");
    Exp.SetJSONLines(false);
    // A stopped array run still closes the array, leaving a file that parses.
    EXPECT_EQ(Run(ds.get()), "[\n{\"N\":1},\n{\"N\":2}\n]\n");
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(ends, 0);
}

TEST(JSONExportPropertiesTest, PublishedAndRegisteredAsTwoFormats) {
    TTbJSONExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& info : exp.Properties().Props())
        if (!names.empty() || info.Name == "About") names.push_back(info.Name);
    EXPECT_THAT(names, ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues",
                                   "JSONLines", "FormatDates", "FileName", "Dataset", "Formats", "UserFormats",
                                   "Captions", "ShowFile"));
    // "json" and "jsonl" both create this exporter, with JSONLines set only for "jsonl", and each
    // uses its name as the extension.
    for (const auto& [name, lines] : {std::pair{"json", false}, std::pair{"jsonl", true}}) {
        const TExportFormat* format = FindExportFormat(name);
        ASSERT_NE(format, nullptr) << name;
        EXPECT_EQ(format->Extension, name);
        auto created = format->Create();
        ASSERT_EQ(created->ClassName(), "TTbJSONExport");
        EXPECT_EQ(static_cast<TTbJSONExport*>(created.get())->JSONLines(), lines) << name;
    }
    TDataModule form;
    form.SetName("Form");
    // The form owns this exporter; writing and reading the form back must keep the JSONLines
    // setting.
    auto* lines = new TTbJSONExport(&form);
    lines->SetName("Lines");
    lines->SetJSONLines(true);
    auto read = ReadFormText(WriteFormText(form));
    auto* copy = dynamic_cast<TTbJSONExport*>(read->FindComponent("Lines"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->JSONLines());
}

}  // namespace
}  // namespace tabulon
