/*
 * Tests that the SQL exporter writes one INSERT statement per record, with an optional CREATE
 * TABLE first and header, periodic and final COMMIT lines and a footer around them, in CRLF lines.
 * The SQLExportTest fixture keeps one exporter and a temporary folder; Run points the exporter at
 * a dataset and out.sql, executes it and returns the bytes, so settings made before a run shape
 * the script it returns. Cases check how each field type's value becomes SQL text: string quoting,
 * NUL bytes, text that is not valid UTF-8, numbers in shortest round-trip form whatever the
 * decimal separator, dates, booleans and NULL. They also check quoting of names by SQLName, commit
 * placement, events, stopping, failures, encodings, published properties and registration under
 * "sql". A second fixture exports the table from the SQLite sample database against golden files.
 */
#include "exporters/text/TbSQLExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "core/TbExportFormats.h"
#include "platform/Streams.h"
#include "platform/datasets/SQLiteDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using test::TempDir;
using ::testing::HasSubstr;
using V = TMemDataset::TValue;

// Joins the given lines, each closed with CRLF, into the exact text a script must equal.
std::string Lines(std::initializer_list<std::string> L) {
    std::string s;
    for (const std::string& line : L) s += line + "\r\n";
    return s;
}

// One integer field N and one string field S with the given number of rows.
std::unique_ptr<TMemDataset> NumberedDataset(int Rows) {
    // Each row holds N = i and S = "r" followed by i, so a value line shows its record number.
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("N", ftInteger);
    ds->AddFieldDef("S", ftString, 10);
    for (int i = 1; i <= Rows; ++i) ds->AppendRow({V{std::int64_t{i}}, V{"r" + std::to_string(i)}});
    ds->Open();
    return ds;
}

class SQLExportTest : public ::testing::Test {
protected:
    // Every run writes to the same out.sql, overwriting the previous run, and Execute must report
    // success.
    std::string Run(TDataSet* Data) {
        Exp.SetDataset(Data);
        Exp.SetFileName(Dir.File("out.sql"));
        EXPECT_TRUE(Exp.Execute());
        return ReadFileBytes(Dir.File("out.sql"));
    }

    TempDir Dir;
    TTbSQLExport Exp;
};

// Only the table name is set; every other property keeps its default.
TEST_F(SQLExportTest, DefaultScriptOfTheSampleDataset) {
    auto data = MakeSampleDataset();
    Exp.SetTableName("people");
    EXPECT_TRUE(test::MatchesGolden("sql/default.sql", Run(data.get())));
}

TEST_F(SQLExportTest, FullScriptWithHeaderCreateTableCommitsAndFooter) {
    auto data = MakeSampleDataset();
    Exp.SetTableName("people");
    Exp.SetCreateTableStatement(true);
    Exp.SetCommitRecCount(2);
    Exp.SetCommitAfterScript(true);
    Exp.SetNullString("null");
    Exp.Header()->SetText("-- people\r\nBEGIN;");
    Exp.Footer()->SetText("-- end\r\n-- of script");
    // The list of exported fields picks the columns and their order.
    Exp.ExportedFields()->SetText("ID\nName\nNotes\nActive");
    EXPECT_TRUE(test::MatchesGolden("sql/full.sql", Run(data.get())));
}

TEST_F(SQLExportTest, CreateTableGivesEveryFieldTypeItsColumnType) {
    TMemDataset data;
    const std::vector<std::pair<TFieldType, std::string>> cases = {
        {ftString, "CHAR(12)"},
        {ftSmallint, "INTEGER"},
        {ftInteger, "INTEGER"},
        {ftWord, "INTEGER"},
        {ftBoolean, "INTEGER"},
        {ftFloat, "DOUBLE PRECISION"},
        {ftCurrency, "DOUBLE PRECISION"},
        {ftBCD, "DOUBLE PRECISION"},
        {ftDate, "DATE"},
        {ftTime, "DATE"},
        {ftDateTime, "DATE"},
        {ftBytes, "UNKNOWN"},
        {ftVarBytes, "UNKNOWN"},
        {ftAutoInc, "INTEGER"},
        {ftBlob, "BLOB"},
        {ftMemo, "BLOB"},
        {ftGraphic, "BLOB"},
    };
    std::string expected = "CREATE TABLE t(\r\n";
    // One field per type, so each line of the expected CREATE TABLE shows the column type written
    // for it.
    for (const auto& [Type, Column] : cases) {
        // "c" in front: the bare type names Integer, Date, Blob, ... are keywords, and quoted.
        const std::string name = "c" + FieldTypeToStr(Type).substr(2);
        // Only string fields show their size, as CHAR(12); the 8 given to other types does not
        // appear.
        data.AddFieldDef(name, Type, Type == ftString ? 12 : 8);
        Exp.ExportedFields()->Add(name);
        expected += "  " + name + "  " + Column + ",\r\n";
    }
    // Removes the ",\r\n" of the last column, so ");" closes the list on that line.
    expected.resize(expected.size() - 3);
    expected += ");\r\n\r\n";
    data.Open();
    Exp.SetTableName("t");
    Exp.SetCreateTableStatement(true);
    EXPECT_EQ(Run(&data), expected);
}

TEST_F(SQLExportTest, CreateTableNeedsATableName) {
    auto data = NumberedDataset(1);
    Exp.SetCreateTableStatement(true);
    // Without a table name no CREATE TABLE is written even when asked, and INSERT INTO is followed
    // by a bare blank.
    EXPECT_EQ(Run(data.get()), Lines({"INSERT INTO ", "  (N,S)", "VALUES", "  (1,'r1');", ""}));
}

TEST_F(SQLExportTest, NoExportedFieldGivesEmptyListsAndParentheses) {
    auto data = NumberedDataset(1);
    Exp.SetTableName("t");
    Exp.SetCreateTableStatement(true);
    Exp.ExportedFields()->Add("Missing");
    // A listed field the dataset lacks is dropped, leaving both the column list and the value list
    // empty.
    EXPECT_EQ(Run(data.get()), Lines({"CREATE TABLE t(", ");", "", "INSERT INTO t", "  ()", "VALUES", "  ();", ""}));
}

TEST_F(SQLExportTest, ValueTexts) {
    TMemDataset data;
    data.AddFieldDef("S", ftString, 20);
    data.AddFieldDef("I", ftInteger);
    data.AddFieldDef("F", ftFloat);
    data.AddFieldDef("C", ftCurrency);
    data.AddFieldDef("B", ftBoolean);
    data.AddFieldDef("D", ftDate);
    data.AddFieldDef("T", ftTime);
    data.AddFieldDef("DT", ftDateTime);
    // Quotes in strings are doubled, the boolean 1 is written True, dates are written
    // month/day/year, times in 12-hour form, and a date-time at midnight loses its time.
    data.AppendRow({V{std::string("O'Neil")}, V{std::int64_t{-42}}, V{0.125}, V{1234.5678}, V{std::int64_t{1}},
                    V{std::string("2024-02-29")}, V{std::string("13:05:09")}, V{std::string("2001-02-03 00:00:00")}});
    // A record of all-null values gives NULL in every column.
    data.AppendRow({V{}, V{}, V{}, V{}, V{}, V{}, V{}, V{}});
    // Two quotes become four inside the outer pair; 1e20 comes out as 1e+20, and 1899-12-30 and
    // midnight keep their own texts.
    data.AppendRow({V{std::string("''")}, V{std::int64_t{0}}, V{1e20}, V{0.0}, V{std::int64_t{0}},
                    V{std::string("1899-12-30")}, V{std::string("00:00:00")}, V{std::string("2001-02-03 23:59:58")}});
    data.Open();
    Exp.SetTableName("v");
    const std::string script = Run(&data);
    EXPECT_THAT(script, HasSubstr("  ('O''Neil',-42,0.125,1234.5678,True,'2/29/2024','1:05:09 PM','2/3/2001');\r\n"));
    EXPECT_THAT(script, HasSubstr("  (NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL);\r\n"));
    EXPECT_THAT(script, HasSubstr("  ('''''',0,1e+20,0,False,'12/30/1899','12:00:00 AM','2/3/2001 11:59:58 PM');\r\n"));
}

// A script loads back the values the dataset holds: integers digit for digit,
// doubles in the shortest text that reads back as the same double, whatever the
// process's decimal separator.
TEST_F(SQLExportTest, NumbersReadBackAsTheStoredValues) {
    struct Case {
        TFieldType Type;
        V Value;
        std::string Text;
    };
    // 2^53+1 cannot be held in a double, yet it is written exactly from the integer; NaN and
    // infinity are written as quoted strings.
    const std::vector<Case> cases = {
        {ftInteger, V{std::int64_t{INT64_MAX}}, "9223372036854775807"},
        {ftInteger, V{std::int64_t{INT64_MIN}}, "-9223372036854775808"},
        {ftAutoInc, V{std::int64_t{1234567890123456789}}, "1234567890123456789"},
        {ftSmallint, V{std::int64_t{-7}}, "-7"},
        {ftFloat, V{DBL_MAX}, "1.7976931348623157e+308"},
        {ftFloat, V{-DBL_MAX}, "-1.7976931348623157e+308"},
        {ftFloat, V{0.1 + 0.2}, "0.30000000000000004"},
        {ftFloat, V{5e-324}, "5e-324"},
        {ftFloat, V{-0.0}, "-0"},
        {ftFloat, V{1234.5}, "1234.5"},
        {ftFloat, V{123456789012345680.0}, "1.2345678901234568e+17"},
        {ftFloat, V{999999999999999.9}, "999999999999999.9"},
        {ftFloat, V{1e15}, "1e+15"},
        {ftFloat, V{1e6}, "1000000"},
        {ftFloat, V{0.0001}, "0.0001"},
        {ftFloat, V{1e-7}, "1e-07"},
        {ftCurrency, V{1234.5678}, "1234.5678"},
        {ftBCD, V{0.12345}, "0.12345"},
        {ftFloat, V{std::int64_t{9007199254740993}}, "9007199254740993"},
        {ftInteger, V{std::string("12")}, "12"},
        {ftFloat, V{NAN}, "'NAN'"},
        {ftFloat, V{-INFINITY}, "'-INF'"},
    };
    // A comma decimal separator is set to show that the script still uses a point.
    FormatSettings().DecimalSeparator = ',';
    for (const Case& c : cases) {
        TMemDataset data;
        data.AddFieldDef("N", c.Type);
        data.AppendRow({c.Value});
        data.Open();
        Exp.SetTableName("t");
        EXPECT_THAT(Run(&data), HasSubstr("\r\n  (" + c.Text + ");\r\n")) << FieldTypeToStr(c.Type) << " " << c.Text;
    }
    // Puts the process format settings back for the tests that follow.
    FormatSettings() = TFormatSettings::Posix();
}

// Doubles of every size and number of decimals, prices among them: each is
// written as the shortest text that reads back as it (std::to_chars).
TEST_F(SQLExportTest, EveryDoubleIsWrittenInItsShortestForm) {
    // A fixed seed, so the 20000 values are the same on every run.
    std::mt19937_64 random(20261217);
    TMemDataset data;
    data.AddFieldDef("F", ftFloat);
    std::vector<double> values = {
        0.1, 0.7, 2.675, 1e-4, 9.999e-5, 123456.789, 999999999999999.9, 0.3, 4503599627370495.5};
    for (int i = 0; i < 20000; ++i) {
        // The top 53 of 64 random bits, scaled by 2^-53, give a mantissa in [0, 1).
        const double mantissa = std::ldexp(static_cast<double>(random() >> 11), -53);
        // Odd steps give price-like values rounded to up to 8 decimals; even steps spread the
        // mantissa over 1e-8 to 1e15.
        const double value = i % 2 ? std::round(mantissa * std::pow(10.0, random() % 12)) / std::pow(10.0, random() % 9)
                                   : mantissa * std::pow(10.0, static_cast<int>(random() % 24) - 8);
        values.push_back(random() % 2 ? -value : value);
    }
    std::string expected;
    for (const double value : values) {
        data.AppendRow({V{value}});
        char buffer[40];
        const double magnitude = std::fabs(value);
        // Fixed notation for zero and magnitudes from 1e-4 up to, but not including, 1e15,
        // scientific outside; e.g. 0.0001 stays fixed while 1e15 becomes 1e+15.
        const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
        // to_chars with a format and no precision gives the shortest text that reads back as the
        // same double.
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                        fixed ? std::chars_format::fixed : std::chars_format::scientific)
                              .ptr;
        expected += "  (" + std::string(static_cast<const char*>(buffer), end) + ");\r\n";
    }
    data.Open();
    Exp.SetTableName("t");
    const std::string script = Run(&data);
    std::string written;
    // Each record has its own INSERT, so the value line after each VALUES line is collected, 8
    // being the length of "VALUES\r\n".
    for (std::size_t at = 0; (at = script.find("VALUES\r\n", at)) != std::string::npos;) {
        at += 8;
        const std::size_t end = script.find("\r\n", at) + 2;
        written += script.substr(at, end - at);
    }
    EXPECT_EQ(written, expected);
}

TEST_F(SQLExportTest, NullStringTerminatorAndBooleanTexts) {
    struct Case {
        std::string NullString;
        char Term;
        std::string True, False;
        std::string Values;
    };
    // An empty NullString leaves nothing between the commas, the terminator replaces the
    // semicolon, and the boolean texts come from Formats, empty ones included.
    const std::vector<Case> cases = {
        {"NULL", ';', "True", "False", "  (1,NULL,True);\r\n  (2,'x',False);\r\n"},
        {"", ';', "True", "False", "  (1,,True);\r\n  (2,'x',False);\r\n"},
        {"null", '!', "1", "0", "  (1,null,1)!\r\n  (2,'x',0)!\r\n"},
        {"NULL", ';', "", "", "  (1,NULL,);\r\n  (2,'x',);\r\n"},
    };
    for (const Case& c : cases) {
        TMemDataset data;
        data.AddFieldDef("I", ftInteger);
        data.AddFieldDef("S", ftString, 5);
        data.AddFieldDef("B", ftBoolean);
        data.AppendRow({V{std::int64_t{1}}, V{}, V{std::int64_t{1}}});
        data.AppendRow({V{std::int64_t{2}}, V{std::string("x")}, V{std::int64_t{0}}});
        data.Open();
        Exp.SetNullString(c.NullString);
        Exp.SetStatementTerm(c.Term);
        Exp.Formats()->SetBooleanTrue(c.True);
        Exp.Formats()->SetBooleanFalse(c.False);
        std::string values;
        TStringList script;
        script.SetText(Run(&data));
        for (const std::string& line : script.Lines())
            if (line.rfind("  (", 0) == 0 && line != "  (I,S,B)") values += line + "\r\n";
        EXPECT_EQ(values, c.Values) << "NullString '" << c.NullString << "' term " << c.Term;
    }
}

// Record numbers after which a commit line stands, for five records.
std::vector<int> CommitPoints(TTbSQLExport& Exp, TDataSet& Data, const std::string& FileName) {
    std::vector<int> points;
    Exp.SetDataset(&Data);
    Exp.SetFileName(FileName);
    Exp.Execute();
    TStringList script;
    script.SetText(ReadFileBytes(FileName));
    int last = 0;
    for (const std::string& line : script.Lines()) {
        // A value line is one with a quote, since S holds quoted text; stoi reads N, the first
        // value after "  (".
        if (line.rfind("  (", 0) == 0 && line.find('\'') != std::string::npos)
            last = std::stoi(line.substr(3));
        else if (line == Exp.CommitStatement() && !line.empty())
            points.push_back(last);
    }
    return points;
}

TEST_F(SQLExportTest, CommitsFollowRecordNumbersThatAreMultiplesOfCommitRecCount) {
    struct Case {
        int CommitRecCount;
        bool AfterScript;
        std::string Statement;
        bool FromFirst;
        std::vector<int> Points;
    };
    // Zero writes no periodic commit; with a count of 5 and CommitAfterScript both the periodic
    // and the final commit follow record 5; a negative count acts as zero.
    const std::vector<Case> cases = {
        {0, false, "COMMIT WORK;", true, {}},
        {2, false, "COMMIT WORK;", true, {2, 4}},
        {2, true, "COMMIT WORK;", true, {2, 4, 5}},
        {1, false, "COMMIT;", true, {1, 2, 3, 4, 5}},
        {5, true, "COMMIT;", true, {5, 5}},
        {2, true, "", true, {}},
        {-5, true, "COMMIT WORK;", true, {5}},
        // Starting at record 3, the commit still falls on record 4.
        {2, false, "COMMIT WORK;", false, {4}},
    };
    for (const Case& c : cases) {
        auto data = NumberedDataset(5);
        // Two Next calls leave the dataset on record 3, where the run starts when GoToFirstRecord
        // is off.
        if (!c.FromFirst) {
            data->Next();
            data->Next();
        }
        Exp.SetCommitRecCount(c.CommitRecCount);
        Exp.SetCommitAfterScript(c.AfterScript);
        Exp.SetCommitStatement(c.Statement);
        Exp.SetGoToFirstRecord(c.FromFirst);
        EXPECT_EQ(CommitPoints(Exp, *data, Dir.File("c.sql")), c.Points)
            << "CommitRecCount " << c.CommitRecCount << " after script " << c.AfterScript << " statement '"
            << c.Statement << "' from first " << c.FromFirst;
    }
}

TEST_F(SQLExportTest, PeriodicCommitIsFollowedByAnEmptyLineFinalCommitIsNot) {
    auto data = NumberedDataset(2);
    Exp.SetTableName("t");
    Exp.SetCommitRecCount(2);
    Exp.SetCommitAfterScript(true);
    Exp.Footer()->Add("-- done");
    // The periodic commit after record 2 is followed by an empty line; the final commit is
    // followed directly by the footer.
    EXPECT_THAT(Run(data.get()), HasSubstr("  (2,'r2');\r\n\r\nCOMMIT WORK;\r\n\r\nCOMMIT WORK;\r\n-- done\r\n"));
}

TEST_F(SQLExportTest, NegativeCommitRecCountReadsBackAsZero) {
    // Negative counts are stored as zero, as the getter shows.
    Exp.SetCommitRecCount(-5);
    EXPECT_EQ(Exp.CommitRecCount(), 0);
}

TEST_F(SQLExportTest, EmptyDatasetGivesHeaderCreateTableFinalCommitAndFooter) {
    auto data = NumberedDataset(0);
    Exp.SetTableName("t");
    Exp.SetCreateTableStatement(true);
    Exp.SetCommitAfterScript(true);
    Exp.Header()->Add("-- head");
    Exp.Footer()->Add("-- foot");
    // With no records only the header, CREATE TABLE, final commit and footer are written.
    EXPECT_EQ(Run(data.get()),
              Lines({"-- head", "CREATE TABLE t(", "  N  INTEGER,", "  S  CHAR(10));", "", "COMMIT WORK;", "-- foot"}));
}

TEST_F(SQLExportTest, FieldNamesThatAreNoPlainIdentifiersAreQuoted) {
    TMemDataset data;
    // A plain identifier, one starting with a digit, one with a blank, one with a quote, one with
    // non-ASCII letters and one holding SQL text; the golden file shows each one's quoting.
    for (const char* name : {"plain_1", "1st", "two words", "a\"b",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e",
                             "x);DROP TABLE t;--"})
        data.AddFieldDef(name, ftInteger);
    data.AppendRow({V{std::int64_t{1}}, V{std::int64_t{2}}, V{std::int64_t{3}}, V{std::int64_t{4}}, V{std::int64_t{5}},
                    V{std::int64_t{6}}});
    data.Open();
    Exp.SetCreateTableStatement(true);
    // The table name is set already quoted, as it is written exactly as set.
    Exp.SetTableName("\"Order Details\"");
    EXPECT_TRUE(test::MatchesGolden("sql/quoted_names.sql", Run(&data)));
}

// TableName is the programmer's SQL text: it may carry its own quoting.
TEST_F(SQLExportTest, TableNameIsWrittenExactlyAsSet) {
    auto data = NumberedDataset(1);
    Exp.SetCreateTableStatement(true);
    // Schema prefixes and quoting of every common style are kept unchanged in both CREATE TABLE
    // and INSERT INTO.
    for (const std::string table : {"people", "main.people", "\"Order Details\"", "dbo.[Order Details]",
                                    "`order details`", "\"sales\".\"Q1 2024\""}) {
        Exp.SetTableName(table);
        const std::string script = Run(data.get());
        // rfind with position 0 checks that the script starts with the CREATE TABLE line.
        EXPECT_EQ(script.rfind("CREATE TABLE " + table + "(\r\n", 0), 0u) << table;
        EXPECT_THAT(script, HasSubstr("\r\nINSERT INTO " + table + "\r\n")) << table;
    }
}

TEST(SQLName, QuotesWhatIsNoPlainIdentifier) {
    // A name is left bare only if it is a plain identifier and no reserved word; otherwise it is
    // put in double quotes, with inner quotes doubled; an empty name becomes "".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"people", "people"},
        {"_p2", "_p2"},
        {"", "\"\""},
        {"main.people", "\"main.people\""},
        // Reserved words of SQL, SQLite or PostgreSQL, in any letter case.
        {"group", "\"group\""},
        {"Order", "\"Order\""},
        {"SELECT", "\"SELECT\""},
        {"limit", "\"limit\""},
        {"Date", "\"Date\""},
        {"analyse", "\"analyse\""},
        {"vacuum", "\"vacuum\""},
        {"orders", "orders"},
        {"Groupe", "Groupe"},
        {"my table", "\"my table\""},
        {"2nd", "\"2nd\""},
        {"q\"t", "\"q\"\"t\""},
        {"t;DROP", "\"t;DROP\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
    };
    for (const auto& [Name, Written] : cases) EXPECT_EQ(SQLName(Name), Written) << Name;
}

// The memo's quote is doubled and its line break kept inside the literal, so the text stays one
// string value.
TEST_F(SQLExportTest, MemoTextIsQuotedSoItCannotEndTheStatement) {
    TMemDataset data;
    data.AddFieldDef("M", ftMemo);
    data.AppendRow({V{std::string("x'); DROP TABLE t; --\r\nline 2")}});
    data.Open();
    Exp.ExportedFields()->Add("M");
    EXPECT_THAT(Run(&data), HasSubstr("  ('x''); DROP TABLE t; --\r\nline 2');\r\n"));
}

// A client reads the script line by line and ends a line at a NUL byte: such
// bytes stand outside the quotes, and text that is no UTF-8 goes as its bytes.
TEST_F(SQLExportTest, NoByteOfATextCanEndItsLiteral) {
    struct TCase {
        std::string Value, Written;
    };
    // NUL and the 0x1A byte are written as char(n) joined by ||, and empty literals stand between
    // neighbours; other control bytes and line separators stay inside the quotes.
    const std::vector<TCase> cases = {
        {"plain 'quoted'", "'plain ''quoted'''"},
        {std::string("x\0", 2) + "'); DROP TABLE victim; --", "'x'||char(0)||'''); DROP TABLE victim; --'"},
        {std::string("\0", 1), "''||char(0)||''"},
        {std::string("a\0\0b", 4), "'a'||char(0)||''||char(0)||'b'"},
        {"eof\x1Ahere", "'eof'||char(26)||'here'"},
        {"ctl\x01\x1F\x7F", "'ctl\x01\x1F\x7F'"},
        {"\xE2\x80\xA8 \xE2\x80\xA9", "'\xE2\x80\xA8 \xE2\x80\xA9'"},
        {"caf\xE9'", "CAST(CAST(X'636166E927' AS BLOB) AS TEXT)"},
        {"\xED\xA0\x80", "CAST(CAST(X'EDA080' AS BLOB) AS TEXT)"},
        {std::string("\xC0\x80\0", 3), "CAST(CAST(X'C08000' AS BLOB) AS TEXT)"},
    };
    // String and memo fields must give the same literals.
    for (const TFieldType type : {ftString, ftMemo}) {
        TMemDataset data;
        data.AddFieldDef("T", type, 40);
        for (const TCase& c : cases) data.AppendRow({V{c.Value}});
        data.Open();
        Exp.ExportedFields()->Add("T");
        const std::string script = Run(&data);
        for (const TCase& c : cases)
            EXPECT_THAT(script, HasSubstr("VALUES\r\n  (" + c.Written + ");\r\n")) << FieldTypeToStr(type);
    }
}

// Bytes a client cuts at are kept out of the quotes in another encoding too.
TEST_F(SQLExportTest, ANulStaysOutsideTheQuotesInAnotherEncoding) {
    TMemDataset data;
    data.AddFieldDef("T", ftString, 10);
    data.AppendRow({V{std::string("\xC3\xA9\0z", 4)}});
    data.Open();
    // In ISO-8859-1 the two-byte letter becomes a single byte, and the NUL still goes out of the
    // quotes as char(0).
    Exp.SetEncoding("ISO-8859-1");
    EXPECT_THAT(Run(&data), HasSubstr("  ('\xE9'||char(0)||'z');\r\n"));
}

TEST_F(SQLExportTest, NamesThatAreKeywordsOrEmptyAreQuoted) {
    TMemDataset data;
    data.AddFieldDef("order", ftInteger);
    data.AddFieldDef("", ftString, 1);
    data.AppendRow({V{std::int64_t{1}}, V{std::string("x")}});
    data.Open();
    Exp.SetCreateTableStatement(true);
    // TableName is written as set, so SQLName quotes the keyword first; the field names are quoted
    // by the exporter itself.
    Exp.SetTableName(SQLName("group"));
    const std::string script = Run(&data);
    EXPECT_THAT(script, HasSubstr("CREATE TABLE \"group\"(\r\n  \"order\"  INTEGER,\r\n  \"\"  CHAR(1));\r\n"));
    EXPECT_THAT(script, HasSubstr("INSERT INTO \"group\"\r\n  (\"order\",\"\")\r\n"));
}

TEST_F(SQLExportTest, NumbersTheFieldCannotReadAreQuotedAsStored) {
    TMemDataset data;
    data.AddFieldDef("I", ftInteger);
    data.AddFieldDef("F", ftFloat);
    // Stored strings that the numeric fields cannot read are written as quoted text, quotes
    // included.
    data.AppendRow({V{std::string("1);DROP TABLE t;--")}, V{std::string("n/a")}});
    data.AppendRow({V{std::string("12")}, V{std::string("-2.5e3")}});
    data.Open();
    // A comma separator is set, yet "-2.5e3" is still read as a number, -2500, so the process
    // settings do not decide how stored text is read.
    FormatSettings().DecimalSeparator = ',';
    const std::string script = Run(&data);
    // Settings are restored before the checks, so a failing check cannot leave them changed.
    FormatSettings() = TFormatSettings::Posix();
    EXPECT_THAT(script, HasSubstr("  ('1);DROP TABLE t;--','n/a');\r\n"));
    EXPECT_THAT(script, HasSubstr("  (12,-2500);\r\n"));
}

TEST_F(SQLExportTest, DecimalSeparatorIsAPointWhateverTheProcessSettings) {
    auto data = MakeSampleDataset();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    const std::string script = Run(data.get());
    // The run leaves the process separator as it found it.
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    FormatSettings() = TFormatSettings::Posix();
    EXPECT_THAT(script, HasSubstr("  (1,'Alpha',1234.5,12.5,"));
    EXPECT_THAT(script, HasSubstr("  (2,'\xC3\x9Cn\xC3\xAF \xD0\x96 \xE6\xBC\xA2',-0.25,NULL,"));
}

TEST_F(SQLExportTest, GetExportTextSeesEveryNonNullValueButStrings) {
    auto data = MakeSampleDataset();
    std::vector<std::string> seen;
    // The handler sees each non-null value other than strings, already in its SQL form with
    // quotes, and what it leaves in Text is written as is.
    Exp.OnGetExportText = [&](TObject* Sender, TField* Field, std::string& Text) {
        EXPECT_EQ(Sender, &Exp);
        seen.push_back(Field->FieldName() + "=" + Text);
        if (Field->FieldName() == "ID") Text = "<" + Text + ">";
    };
    Exp.ExportedFields()->SetText("ID\nName\nBorn\nActive\nNotes");
    const std::string script = Run(data.get());
    // Name is a string field, so it never reaches the handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"ID=1", "Born='12/31/1999'", "Active=True", "Notes='first note'", "ID=2",
                                              "Active=False", "Born='2/29/2024'", "Notes='multi\r\nline'"}));
    EXPECT_THAT(script, HasSubstr("  (<1>,'Alpha','12/31/1999',True,'first note');"));
}

TEST_F(SQLExportTest, StopAfterARecordLeavesItsStatementsThenTheScriptEnd) {
    auto data = NumberedDataset(5);
    int stops = 0, ends = 0;
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    Exp.OnStopExport = [&](TObject*) { ++stops; };
    Exp.OnEndExport = [&](TObject*) { ++ends; };
    Exp.SetTableName("t");
    Exp.SetCommitAfterScript(true);
    Exp.Footer()->Add("-- end");
    // Stopping after record 2 keeps its INSERT, then still writes the final commit and the footer.
    EXPECT_EQ(Run(data.get()), Lines({"INSERT INTO t", "  (N,S)", "VALUES", "  (1,'r1');", "", "INSERT INTO t",
                                      "  (N,S)", "VALUES", "  (2,'r2');", "", "COMMIT WORK;", "-- end"}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Exp.StopRequested());
    // The dataset is left on the record where the run stopped.
    EXPECT_EQ(data->RecNo(), 2);
}

TEST_F(SQLExportTest, StopBetweenRunsStopsTheNextRunAfterItsFirstRecord) {
    auto data = NumberedDataset(3);
    // A Stop before Execute is kept, so the next run stops after its first record.
    Exp.Stop();
    Exp.SetTableName("t");
    EXPECT_EQ(Run(data.get()), Lines({"INSERT INTO t", "  (N,S)", "VALUES", "  (1,'r1');", ""}));
}

TEST_F(SQLExportTest, EventsOfACompletedRun) {
    auto data = NumberedDataset(3);
    std::vector<std::string> events;
    Exp.OnBeginExport = [&](TObject*) { events.push_back("begin"); };
    Exp.OnRecordExported = [&](TObject*, int RecNo) { events.push_back(std::to_string(RecNo)); };
    Exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    Exp.OnStopExport = [&](TObject*) { events.push_back("stop"); };
    Run(data.get());
    // A completed run fires begin, then one event per record with its number, then end; no stop.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "1", "2", "3", "end"}));
}

// Checks come in order: file name, then dataset assigned, then dataset active; each throws before
// OnBeginExport and before any file is made.
TEST_F(SQLExportTest, ValidationErrorsComeBeforeAnythingHappens) {
    auto data = NumberedDataset(1);
    bool began = false;
    Exp.OnBeginExport = [&](TObject*) { began = true; };
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid file name!");
    }
    Exp.SetFileName(Dir.File("never.sql"));
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Dataset not assigned!");
    }
    data->Close();
    Exp.SetDataset(data.get());
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Dataset not active!");
    }
    EXPECT_FALSE(began);
    EXPECT_FALSE(std::filesystem::exists(Dir.File("never.sql")));
}

TEST_F(SQLExportTest, FileThatCannotBeCreatedRaisesWithItsPathAfterBeginExport) {
    auto data = NumberedDataset(1);
    bool began = false, ended = false;
    Exp.OnBeginExport = [&](TObject*) { began = true; };
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.SetDataset(data.get());
    // The folders in the path do not exist, so the file cannot be created.
    const std::string path = Dir.File("missing/dir/out.sql");
    Exp.SetFileName(path);
    try {
        Exp.Execute();
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_THAT(e.what(), HasSubstr(path));
    }
    // Creating the file comes after OnBeginExport, so begin has fired while end has not.
    EXPECT_TRUE(began);
    EXPECT_FALSE(ended);
}

TEST_F(SQLExportTest, HandlerErrorEndsTheRunWithoutAFile) {
    auto data = NumberedDataset(3);
    bool ended = false;
    Exp.OnRecordExported = [&](TObject*, int RecNo) {
        if (RecNo == 2) throw Exception("handler failed");
    };
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.SetDataset(data.get());
    Exp.SetTableName("t");
    Exp.SetFileName(Dir.File("partial.sql"));
    EXPECT_THROW(Exp.Execute(), Exception);
    EXPECT_FALSE(ended);
    // A failed run leaves no file, not even the records written before the error.
    EXPECT_TRUE(test::FolderFiles(Dir.Path()).empty());
}

TEST_F(SQLExportTest, FullDiskIsAnErrorNotSuccess) {
    auto data = NumberedDataset(10);
    bool ended = false;
    Exp.OnEndExport = [&](TObject*) { ended = true; };
    Exp.SetDataset(data.get());
    Exp.SetFileName("/dev/full");
    // Writing to /dev/full fails, and the failure is raised as EStreamError instead of a
    // successful run.
    EXPECT_THROW(Exp.Execute(), EStreamError);
    EXPECT_FALSE(ended);
}

// The command-line tests compare `tabulon export` with these same golden files.
class SQLExportOfTheSampleCountries : public ::testing::Test {
protected:
    // The dataset, output file and table name are set once here; each test adds its own options
    // before Run.
    void SetUp() override {
        Data.SetDatabaseName(SampleDatabasePath());
        Data.SetTableName("country");
        Data.Open();
        Exp.SetDataset(&Data);
        Exp.SetFileName(Dir.File("country.sql"));
        Exp.SetTableName("country");
    }
    // Execute's result is not checked here; the golden comparison decides.
    std::string Run() {
        Exp.Execute();
        return ReadFileBytes(Dir.File("country.sql"));
    }

    TempDir Dir;
    TSQLiteDataset Data;
    TTbSQLExport Exp;
};

TEST_F(SQLExportOfTheSampleCountries, Defaults) {
    const std::string script = Run();
    EXPECT_TRUE(test::MatchesGolden("sql/country.sql", script));
}

TEST_F(SQLExportOfTheSampleCountries, WithOptions) {
    Exp.SetCreateTableStatement(true);
    Exp.SetCommitRecCount(10);
    Exp.SetCommitAfterScript(true);
    Exp.SetCommitStatement("COMMIT;");
    Exp.Header()->SetText("BEGIN;\n-- the Americas");
    Exp.Footer()->SetText("-- end");
    Exp.SetNullString("null");
    // A terminator of '!' in place of the semicolon must also appear in the golden file.
    Exp.SetStatementTerm('!');
    Exp.ExportedFields()->SetText("Name\nCapital\nPopulation\nArea");
    const std::string script = Run();
    EXPECT_TRUE(test::MatchesGolden("sql/country_options.sql", script));
}

// Another encoding: values it lacks fail naming the record and field, or are
// written with "?" and counted; the byte-order mark is the encoding's.
TEST_F(SQLExportTest, EncodingAndByteOrderMark) {
    auto data = std::make_unique<TMemDataset>();
    data->AddFieldDef("N", ftInteger);
    data->AddFieldDef("S", ftString, 10);
    data->AppendRow({V{std::int64_t{1}}, V{std::string("Zoë")}});
    data->AppendRow({V{std::int64_t{2}}, V{std::string("Ωmega")}});
    data->Open();
    Exp.SetTableName("t");
    Exp.SetEncoding("ISO-8859-1");
    try {
        Run(data.get());
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // Without replacement the first character the encoding lacks fails the run, naming the
        // record, field and code point.
        EXPECT_STREQ(e.what(), "record 2, field S: the character U+03A9 has no place in ISO-8859-1");
    }
    // With replacement the character becomes "?" and each affected cell is counted: one here.
    Exp.SetReplaceMissingChars(true);
    EXPECT_EQ(Run(data.get()), Lines({"INSERT INTO t", "  (N,S)", "VALUES", "  (1,'Zo\xEB');", "", "INSERT INTO t",
                                      "  (N,S)", "VALUES", "  (2,'?mega');", ""}));
    EXPECT_EQ(Exp.LossyCells(), 1);
    Exp.SetEncoding("UTF-8");
    Exp.SetByteOrderMark(true);
    // 16 bytes: the three-byte UTF-8 mark and "INSERT INTO t".
    EXPECT_EQ(Run(data.get()).substr(0, 16), "\xEF\xBB\xBFINSERT INTO t");
    Exp.SetEncoding("UTF-16LE");
    // In UTF-16LE the mark is FF FE and each ASCII letter is followed by a zero byte.
    EXPECT_EQ(Run(data.get()).substr(0, 6), std::string("\xFF\xFEI\0N\0", 6));
}

TEST(SQLExport, PublishedPropertiesInOrderWithTheirDefaults) {
    TTbSQLExport exp;
    std::vector<std::string> names, defaults;
    for (const TPropInfo& p : exp.Properties().Props()) {
        names.push_back(p.Name);
        defaults.push_back(p.Default.value_or("(none)"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"About",
                                               "ExportedFields",
                                               "GoToFirstRecord",
                                               "PrintFile",
                                               "_Version",
                                               "ExactValues",
                                               "TableName",
                                               "CommitRecCount",
                                               "CommitAfterScript",
                                               "CommitStatement",
                                               "CreateTableStatement",
                                               "NullString",
                                               "StatementTerm",
                                               "Encoding",
                                               "ByteOrderMark",
                                               "ReplaceMissingChars",
                                               "FileName",
                                               "Dataset",
                                               "ShowFile",
                                               "Header",
                                               "Footer"}));
    // The slice covers TableName through ReplaceMissingChars; CommitStatement and NullString have
    // no published default.
    EXPECT_EQ(std::vector<std::string>(defaults.begin() + 6, defaults.begin() + 16),
              (std::vector<std::string>{"(none)", "0", "false", "(none)", "false", "(none)", ";", "UTF-8", "false",
                                        "false"}));
    // Yet their starting values are set: COMMIT WORK; and NULL.
    EXPECT_EQ(exp.CommitStatement(), "COMMIT WORK;");
    EXPECT_EQ(exp.NullString(), "NULL");
    EXPECT_EQ(exp.StatementTerm(), ';');
}

TEST(SQLExport, RegisteredAsFormatAndComponentClass) {
    const TExportFormat* format = FindExportFormat("sql");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Extension, "sql");
    EXPECT_EQ(format->Create()->ClassName(), "TTbSQLExport");
    std::unique_ptr<TComponent> created(CreateComponentByClassName("TTbSQLExport", nullptr));
    ASSERT_NE(created, nullptr);
    // dynamic_cast checks that the created object really is a TTbSQLExport, not only that it has
    // that class name.
    EXPECT_NE(dynamic_cast<TTbSQLExport*>(created.get()), nullptr);
}

}  // namespace
}  // namespace tabulon
