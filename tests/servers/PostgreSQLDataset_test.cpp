#include "platform/datasets/PostgreSQLDataset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "platform/FormFile.h"
#include "platform/Properties.h"
#include "tests/servers/ServerSupport.h"

namespace tabulon {
namespace {

using test::Env;
using test::RunSql;
using ::testing::HasSubstr;
using ::testing::Not;

std::unique_ptr<TPostgreSQLDataset> OpenQuery(const std::string& Sql, const std::string& Connection = "") {
    auto ds = std::make_unique<TPostgreSQLDataset>();
    ds->SetConnectionString(Connection);
    ds->SetSQL(Sql);
    ds->Open();
    return ds;
}

std::string OpenError(TPostgreSQLDataset& Ds) {
    try {
        Ds.Open();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return "(opened)";
}

// One server type: a value of it, the field it becomes and what the field reads.
struct TTypeCase {
    const char* Type;
    const char* Literal;
    const char* FieldClass;
    TFieldType DataType;
    int Size;
    std::function<void(const TField&)> Check;
};

TEST(PostgreSQLDatasetTest, EveryServerTypeMapsToItsFieldAndValue) {
    const std::vector<TTypeCase> cases = {
        {"int2", "-32768", "TSmallintField", ftSmallint, 0, [](const TField& f) { EXPECT_EQ(f.AsInteger(), -32768); }},
        {"int4", "2147483647", "TIntegerField", ftInteger, 0,
         [](const TField& f) { EXPECT_EQ(f.AsInteger(), 2147483647); }},
        {"int8", "-9223372036854775808", "TLargeintField", ftInteger, 0,
         [](const TField& f) {
             EXPECT_EQ(f.AsInteger(), INT64_MIN);
             EXPECT_EQ(f.AsString(), "-9223372036854775808");
             EXPECT_EQ(f.DataSize(), 8);
         }},
        {"numeric(12,3)", "-123456789.125", "TBCDField", ftBCD, 3,
         [](const TField& f) { EXPECT_EQ(f.AsCurrency(), TCurrency{-1234567891250}); }},
        {"numeric", "0.5", "TBCDField", ftBCD, 4, [](const TField& f) { EXPECT_EQ(f.AsFloat(), 0.5); }},
        {"float4", "1.5", "TFloatField", ftFloat, 0, [](const TField& f) { EXPECT_EQ(f.AsFloat(), 1.5); }},
        {"float8", "1.7976931348623157e308", "TFloatField", ftFloat, 0,
         [](const TField& f) { EXPECT_EQ(f.AsFloat(), 1.7976931348623157e308); }},
        {"float8", "'-Infinity'", "TFloatField", ftFloat, 0,
         [](const TField& f) { EXPECT_EQ(f.AsFloat(), -INFINITY); }},
        {"money", "-1234567.89", "TCurrencyField", ftCurrency, 0,
         [](const TField& f) { EXPECT_EQ(f.AsCurrency(), TCurrency{-12345678900}); }},
        {"bool", "true", "TBooleanField", ftBoolean, 0, [](const TField& f) { EXPECT_EQ(f.AsString(), "True"); }},
        {"bool", "false", "TBooleanField", ftBoolean, 0, [](const TField& f) { EXPECT_FALSE(f.AsBoolean()); }},
        {"date", "'2024-02-29'", "TDateField", ftDate, 0,
         [](const TField& f) { EXPECT_EQ(f.AsDateTime(), EncodeDate(2024, 2, 29)); }},
        {"date", "'0001-01-01'", "TDateField", ftDate, 0,
         [](const TField& f) { EXPECT_EQ(f.AsDateTime(), EncodeDate(1, 1, 1)); }},
        {"time", "'13:45:30.25'", "TTimeField", ftTime, 0,
         [](const TField& f) { EXPECT_NEAR(f.AsDateTime(), EncodeTime(13, 45, 30, 250), 1e-9); }},
        {"timestamp", "'1815-12-10 06:30:00'", "TDateTimeField", ftDateTime, 0,
         [](const TField& f) {
             EXPECT_NEAR(f.AsDateTime(), EncodeDate(1815, 12, 10) - EncodeTime(6, 30, 0, 0), 1e-9);
         }},
        // Shown in the session's time zone (Asia/Kolkata, UTC+05:30, in this test).
        {"timestamptz", "'2024-01-31 20:00:00+00'", "TDateTimeField", ftDateTime, 0,
         [](const TField& f) { EXPECT_NEAR(f.AsDateTime(), EncodeDate(2024, 2, 1) + EncodeTime(1, 30, 0, 0), 1e-9); }},
        {"varchar(12)", "'Ünïcødé Ж'", "TStringField", ftString, 12,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "Ünïcødé Ж"); }},
        {"char(4)", "'ab'", "TStringField", ftString, 4, [](const TField& f) { EXPECT_EQ(f.AsString(), "ab  "); }},
        // Unbounded text is as long as its longest value, in characters.
        {"text", "'漢字かな😀'", "TStringField", ftString, 5,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "漢字かな😀"); }},
        {"varchar", "'abc'", "TStringField", ftString, 3, [](const TField& f) { EXPECT_EQ(f.AsString(), "abc"); }},
        {"bytea", "'\\x00ff10'::bytea", "TBlobField", ftBlob, 0,
         [](const TField& f) { EXPECT_EQ(f.Raw().Bytes, std::string_view("\x00\xff\x10", 3)); }},
        // Anything else is its text form.
        {"interval", "'1 day 02:00:00'", "TStringField", ftString, 14,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "1 day 02:00:00"); }},
        {"uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "TStringField", ftString, 36,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"); }},
        {"int4[]", "'{1,2}'", "TStringField", ftString, 5, [](const TField& f) { EXPECT_EQ(f.AsString(), "{1,2}"); }},
    };
    setenv("PGTZ", "Asia/Kolkata", 1);
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Literal);
        RunSql(std::string("DROP TABLE IF EXISTS typed; CREATE TABLE typed (v ") + c.Type +
               "); INSERT INTO typed VALUES (" + c.Literal + "), (NULL)");
        TPostgreSQLDataset ds;
        ds.SetTableName("typed");
        ds.Open();
        const TField& f = *ds.Fields(0);
        EXPECT_EQ(f.ClassName(), c.FieldClass);
        EXPECT_EQ(f.DataType(), c.DataType);
        EXPECT_EQ(f.Size(), c.Size);
        ASSERT_FALSE(f.IsNull());
        c.Check(f);
        ds.Next();
        ASSERT_FALSE(ds.Eof());
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsString(), "");
        ds.Next();
        EXPECT_TRUE(ds.Eof());
    }
    unsetenv("PGTZ");
}

TEST(PostgreSQLDatasetTest, QueriesMeasureTheirTextAndNumberRepeatedNames) {
    auto ds = OpenQuery("SELECT 1 AS id, 2 AS id, 'Съешь ещё'::text AS body UNION ALL SELECT 3, 4, NULL;");
    ASSERT_EQ(ds->FieldCount(), 3);
    EXPECT_EQ(ds->Fields(1)->FieldName(), "id_1");
    EXPECT_EQ(ds->Fields(2)->Size(), 9);
    auto empty = OpenQuery("SELECT 'x'::text AS t WHERE false");
    EXPECT_EQ(empty->Fields(0)->Size(), 1);
    EXPECT_TRUE(empty->Eof());
}

TEST(PostgreSQLDatasetTest, LargeByteaAndTextBeyondAsciiReadBackUnchanged) {
    RunSql(
        "DROP TABLE IF EXISTS big; CREATE TABLE big (b bytea, t text);"
        "INSERT INTO big SELECT decode(string_agg(lpad(to_hex(i % 256), 2, '0'), ''), 'hex'), "
        "repeat('Ж😀', 100000) FROM generate_series(0, 3 * 1024 * 1024 - 1) i");
    TPostgreSQLDataset ds;
    ds.SetTableName("big");
    ds.Open();
    const std::string_view bytes = ds.Fields(0)->Raw().Bytes;
    ASSERT_EQ(bytes.size(), 3u * 1024 * 1024);
    bool ascending = true;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ascending = ascending && static_cast<unsigned char>(bytes[i]) == i % 256;
    EXPECT_TRUE(ascending);
    EXPECT_EQ(ds.Fields(1)->Size(), 200000);
    std::string expected;
    for (int i = 0; i < 100000; ++i) expected += "Ж😀";
    EXPECT_EQ(ds.Fields(1)->AsString(), expected);
}

TEST(PostgreSQLDatasetTest, RowsComeInBatchesAndFirstRestartsTheQuery) {
    const int rows = TPostgreSQLDataset::kBatchRows * 2 + 17;
    auto ds = OpenQuery("SELECT g FROM generate_series(1, " + std::to_string(rows) + ") g ORDER BY g");
    for (int pass = 0; pass < 2; ++pass) {
        long long sum = 0;
        int count = 0;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ++count;
            EXPECT_EQ(ds->RecNo(), count);
            sum += ds->Fields(0)->AsInteger();
        }
        EXPECT_EQ(count, rows);
        EXPECT_EQ(sum, static_cast<long long>(rows) * (rows + 1) / 2);
    }
    // Restarted in the middle of a batch, too.
    ds->First();
    ds->Next();
    ds->First();
    EXPECT_EQ(ds->Fields(0)->AsInteger(), 1);
}

TEST(PostgreSQLDatasetTest, EveryPassSeesTheSameSnapshot) {
    RunSql("DROP TABLE IF EXISTS moving; CREATE TABLE moving (n int); INSERT INTO moving VALUES (1), (2)");
    TPostgreSQLDataset ds;
    ds.SetTableName("moving");
    ds.Open();
    RunSql("INSERT INTO moving VALUES (3)");
    int count = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) ++count;
    EXPECT_EQ(count, 2);
}

// A table larger than a quarter of the shared buffers is scanned in step with
// other scans: one would start where an earlier scan left off (the measuring
// statement, another session's cursor). The dataset's rows start at the first.
TEST(PostgreSQLDatasetTest, ATablesRowsComeFromItsFirstRowInStoredOrder) {
    RunSql(
        "DROP TABLE IF EXISTS long_table;"
        "CREATE TABLE long_table AS SELECT g AS id, repeat('x', 500) AS pad FROM generate_series(1, 100000) g;"
        "ANALYZE long_table");
    // Another session's scan stops half-way and leaves its place behind.
    RunSql("BEGIN; DECLARE half CURSOR FOR SELECT id FROM long_table; FETCH 50000 FROM half; COMMIT");
    TPostgreSQLDataset ds;
    ds.SetTableName("long_table");
    ds.Open();
    EXPECT_EQ(ds.FieldByName("pad")->Size(), 500);  // measured by a scan of its own first
    EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 1);
    int count = 0;
    std::int64_t previous = 0;
    bool ordered = true;
    for (ds.First(); !ds.Eof(); ds.Next(), ++count) {
        ordered = ordered && ds.Fields(0)->AsInteger() == previous + 1;
        previous = ds.Fields(0)->AsInteger();
    }
    EXPECT_TRUE(ordered);
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(OpenQuery("SELECT current_setting('synchronize_seqscans')")->Fields(0)->AsString(), "off");
    ds.Close();
    RunSql("DROP TABLE long_table");
}

TEST(PostgreSQLDatasetTest, TableNamesAreQuotedAndMayNameASchema) {
    RunSql(
        "DROP SCHEMA IF EXISTS sales CASCADE; CREATE SCHEMA sales;"
        "CREATE TABLE sales.\"Order Lines\" (n int); INSERT INTO sales.\"Order Lines\" VALUES (7);"
        "DROP TABLE IF EXISTS \"x; DROP TABLE moving\"");
    TPostgreSQLDataset ds;
    ds.SetTableName("sales.Order Lines");
    ds.Open();
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 7);
    EXPECT_THAT(PostgreSQLTableNames(""), ::testing::Contains("sales.Order Lines"));

    TPostgreSQLDataset injected;
    injected.SetTableName("x; DROP TABLE moving");
    EXPECT_THAT(OpenError(injected), HasSubstr("Table 'x; DROP TABLE moving' does not exist"));
}

TEST(PostgreSQLDatasetTest, ErrorsCarryTheServersMessageAndNeverThePassword) {
    const std::string password = Env("TABULON_PG_PASSWORD");
    struct TErrorCase {
        std::string Connection, Table, Sql, Message;
    };
    const std::vector<TErrorCase> cases = {
        {"", "nope", "", "Table 'nope' does not exist in database ''"},
        {"", "", "SELECT * FROM nope", "relation \"nope\" does not exist"},
        {"", "", "SELECT 1/0", "division by zero"},
        {"", "", "SELECT 1; SELECT 2", "cannot insert multiple commands into a prepared statement"},
        {"", "", "CREATE TABLE made (n int)", "The query returns no rows"},
        {"postgresql:///tabulon?host=/nonexistent", "typed", "",
         "Cannot connect to 'postgresql:///tabulon?host=/nonexistent'"},
        {"postgresql://tabulon:wrong-secret@/tabulon?host=" + Env("PGHOST"), "typed", "",
         "password authentication failed for user \"tabulon\""},
        {"user=nobody_here password='wrong secret'", "typed", "", "Cannot connect to 'user=nobody_here'"},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Connection + " " + c.Table + c.Sql);
        TPostgreSQLDataset ds;
        ds.SetConnectionString(c.Connection);
        ds.SetTableName(c.Table);
        ds.SetSQL(c.Sql);
        const std::string message = OpenError(ds);
        EXPECT_THAT(message, HasSubstr(c.Message));
        EXPECT_THAT(message, Not(HasSubstr("secret")));
        EXPECT_THAT(message, Not(HasSubstr(password)));
        EXPECT_FALSE(ds.Active());
    }
}

TEST(PostgreSQLDatasetTest, ThePasswordIsKeptOutOfTheConnectionString) {
    struct TCase {
        const char* Given;
        const char* Kept;
        const char* Password;
    };
    const TCase cases[] = {
        {"postgresql://ann:s3cr%40t@db.example:5433/shop?sslmode=require",
         "postgresql://ann@db.example:5433/shop?sslmode=require", "s3cr@t"},
        {"postgres://ann:pw@h1,h2/db?password=other&connect_timeout=5", "postgres://ann@h1,h2/db?connect_timeout=5",
         "other"},
        {"postgresql://ann@host/db", "postgresql://ann@host/db", ""},
        {"postgresql:///db?password=x", "postgresql:///db", "x"},
        {"host=h password = 'it\\'s me' user=ann", "host=h user=ann", "it's me"},
        {"host=h password=plain dbname=shop", "host=h dbname=shop", "plain"},
        {"dbname=shop", "dbname=shop", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given);
        std::string password;
        EXPECT_EQ(StripPostgreSQLPassword(c.Given, password), c.Kept);
        EXPECT_EQ(password, c.Password);
    }
}

TEST(PostgreSQLDatasetTest, FormFilesHoldTheConnectionWithoutItsPassword) {
    const std::string password = Env("TABULON_PG_PASSWORD");
    RunSql("DROP TABLE IF EXISTS typed; CREATE TABLE typed (v int); INSERT INTO typed VALUES (42)");
    TDataModule root;
    root.SetName("Data");
    auto* ds = new TPostgreSQLDataset(&root);
    ds->SetName("Typed");
    ds->SetConnectionString("postgresql://tabulon:" + password + "@/tabulon?host=" + Env("PGHOST"));
    ds->SetTableName("typed");
    unsetenv("PGPASSWORD");
    ds->Open();
    setenv("PGPASSWORD", password.c_str(), 1);
    EXPECT_EQ(ds->Fields(0)->AsInteger(), 42);
    const std::string text = WriteFormText(root);
    EXPECT_THAT(text, HasSubstr("\"TPostgreSQLDataset\""));
    EXPECT_THAT(text, HasSubstr("\"ConnectionString\": \"postgresql://tabulon@/tabulon?host="));
    EXPECT_THAT(text, Not(HasSubstr(password)));

    // Read back, the password comes from the environment.
    std::unique_ptr<TComponent> read = ReadFormText(text);
    auto* copy = dynamic_cast<TPostgreSQLDataset*>(read->FindComponent("Typed"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->FieldByName("v")->AsInteger(), 42);
    const TPropertyTable& props = copy->Properties();
    for (const char* name : {"ConnectionString", "TableName", "SQL", "Active"})
        EXPECT_NE(props.Find(name), nullptr) << name;
}

// The backend of the dataset's connection is ended from another connection
// while rows are still to come.
TEST(PostgreSQLDatasetTest, ALostConnectionFailsTheReadWithAClearMessage) {
    auto ds = OpenQuery("SELECT g, repeat('x', 100)::varchar(100) FROM generate_series(1, 1000000) g");
    RunSql(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE application_name = 'tabulon' AND pid <> pg_backend_pid()");
    std::string message;
    try {
        for (int i = 0; i < 100000 && !ds->Eof(); ++i) ds->Next();
    } catch (const EDatabaseError& e) {
        message = e.what();
    }
    // The server's own reason comes along when libpq has read it by then.
    EXPECT_THAT(message, HasSubstr("Lost the connection to '' while reading: "));
}

}  // namespace
}  // namespace tabulon
