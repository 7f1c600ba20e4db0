#include "platform/datasets/ODBCDataset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/FormFile.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/servers/ServerSupport.h"

namespace tabulon {
namespace {

using test::Env;
using test::RunSql;
using ::testing::HasSubstr;
using ::testing::Not;

// The PostgreSQL test cluster through psqlODBC.
std::string PgConnection() { return "DSN=tabulon_pg;UID=tabulon;PWD={" + Env("TABULON_PG_PASSWORD") + "}"; }

std::string OpenError(TODBCDataset& Ds) {
    try {
        Ds.Open();
    } catch (const EDatabaseError& e) {
        return e.what();
    }
    return "(opened)";
}

std::vector<std::vector<std::string>> AllStrings(TDataSet& Ds) {
    std::vector<std::vector<std::string>> rows;
    for (Ds.First(); !Ds.Eof(); Ds.Next()) {
        rows.emplace_back();
        for (int i = 0; i < Ds.FieldCount(); ++i)
            rows.back().push_back(Ds.Fields(i)->IsNull() ? "<null>" : Ds.Fields(i)->AsString());
    }
    return rows;
}

struct TTypeCase {
    const char* Type;
    const char* Literal;
    const char* FieldClass;
    TFieldType DataType;
    int Size;
    std::function<void(const TField&)> Check;
};

TEST(ODBCDatasetTest, TheDriversTypeCodesMapToFieldsAndValues) {
    const std::vector<TTypeCase> cases = {
        {"int2", "-32768", "TSmallintField", ftSmallint, 0, [](const TField& f) { EXPECT_EQ(f.AsInteger(), -32768); }},
        {"int4", "2147483647", "TIntegerField", ftInteger, 0,
         [](const TField& f) { EXPECT_EQ(f.AsInteger(), 2147483647); }},
        {"int8", "-9223372036854775807", "TLargeintField", ftInteger, 0,
         [](const TField& f) { EXPECT_EQ(f.AsInteger(), -9223372036854775807LL); }},
        {"numeric(12,3)", "-123456789.125", "TBCDField", ftBCD, 3,
         [](const TField& f) { EXPECT_EQ(f.AsCurrency(), TCurrency{-1234567891250}); }},
        {"float8", "0.1", "TFloatField", ftFloat, 0, [](const TField& f) { EXPECT_EQ(f.AsFloat(), 0.1); }},
        {"bool", "true", "TBooleanField", ftBoolean, 0, [](const TField& f) { EXPECT_TRUE(f.AsBoolean()); }},
        {"date", "'2024-02-29'", "TDateField", ftDate, 0,
         [](const TField& f) { EXPECT_EQ(f.AsDateTime(), EncodeDate(2024, 2, 29)); }},
        {"time", "'13:45:30'", "TTimeField", ftTime, 0,
         [](const TField& f) { EXPECT_NEAR(f.AsDateTime(), EncodeTime(13, 45, 30, 0), 1e-9); }},
        {"timestamp", "'2001-02-03 04:05:06'", "TDateTimeField", ftDateTime, 0,
         [](const TField& f) { EXPECT_NEAR(f.AsDateTime(), EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0), 1e-9); }},
        {"varchar(12)", "'Ünïcødé Ж'", "TStringField", ftString, 12,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "Ünïcødé Ж"); }},
        {"text", "'漢字かな😀'", "TStringField", ftString, 5,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "漢字かな😀"); }},
        {"bytea", "'\\x00ff10'::bytea", "TBlobField", ftBlob, 0,
         [](const TField& f) { EXPECT_EQ(f.Raw().Bytes, std::string_view("\x00\xff\x10", 3)); }},
        // SQL_GUID, in the text form the driver gives.
        {"uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "TStringField", ftString, 36,
         [](const TField& f) { EXPECT_EQ(f.AsString(), "A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11"); }},
    };
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " " + c.Literal);
        RunSql(std::string("DROP TABLE IF EXISTS otyped; CREATE TABLE otyped (v ") + c.Type +
               "); INSERT INTO otyped VALUES (" + c.Literal + "), (NULL)");
        TODBCDataset ds;
        ds.SetConnectionString(PgConnection());
        ds.SetTableName("otyped");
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
        ds.Next();
        EXPECT_TRUE(ds.Eof());
    }
}

TEST(ODBCDatasetTest, TheSQLiteDriverReadsTheSampleAsTheSQLiteDatasetDoes) {
    const std::string file = (std::filesystem::temp_directory_path() / "tabulon-odbc-sample.db").string();
    WriteSampleDatabase(file);
    for (const char* sql : {"SELECT * FROM country", "SELECT ID, Label, Body FROM texts"}) {
        SCOPED_TRACE(sql);
        TSQLiteDataset direct;
        direct.SetDatabaseName(file);
        direct.SetSQL(sql);
        direct.Open();
        TODBCDataset odbc;
        odbc.SetConnectionString("Driver=SQLite3;Database=" + file);
        odbc.SetSQL(sql);
        odbc.Open();
        ASSERT_EQ(odbc.FieldCount(), direct.FieldCount());
        for (int i = 0; i < direct.FieldCount(); ++i) {
            EXPECT_EQ(odbc.Fields(i)->FieldName(), direct.Fields(i)->FieldName());
            EXPECT_EQ(odbc.Fields(i)->DataType(), direct.Fields(i)->DataType()) << direct.Fields(i)->FieldName();
        }
        EXPECT_EQ(AllStrings(odbc), AllStrings(direct));
    }
    std::filesystem::remove(file);
}

TEST(ODBCDatasetTest, RowsComeInBlocksAndFirstRestartsTheQuery) {
    const int rows = TODBCDataset::kBlockRows * 2 + 17;
    TODBCDataset ds;
    ds.SetConnectionString(PgConnection());
    ds.SetSQL("SELECT g, 'Ж' || g AS label FROM generate_series(1, " + std::to_string(rows) + ") g ORDER BY g");
    ds.Open();
    for (int pass = 0; pass < 2; ++pass) {
        long long sum = 0;
        int count = 0;
        bool labels = true;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            ++count;
            sum += ds.Fields(0)->AsInteger();
            labels = labels && ds.Fields(1)->AsString() == "Ж" + std::to_string(count);
        }
        EXPECT_EQ(count, rows);
        EXPECT_EQ(sum, static_cast<long long>(rows) * (rows + 1) / 2);
        EXPECT_TRUE(labels);
    }
}

TEST(ODBCDatasetTest, LargeBinaryValuesReadBackUnchanged) {
    RunSql(
        "DROP TABLE IF EXISTS obig; CREATE TABLE obig (b bytea);"
        "INSERT INTO obig SELECT decode(string_agg(lpad(to_hex(i % 256), 2, '0'), ''), 'hex') "
        "FROM generate_series(0, 2 * 1024 * 1024 - 1) i; INSERT INTO obig VALUES ('\\x01')");
    TODBCDataset ds;
    ds.SetConnectionString(PgConnection());
    ds.SetTableName("obig");
    ds.Open();
    const std::string_view bytes = ds.Fields(0)->Raw().Bytes;
    ASSERT_EQ(bytes.size(), 2u * 1024 * 1024);
    bool ascending = true;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ascending = ascending && static_cast<unsigned char>(bytes[i]) == i % 256;
    EXPECT_TRUE(ascending);
    ds.Next();
    EXPECT_EQ(ds.Fields(0)->Raw().Bytes, "\x01");
}

TEST(ODBCDatasetTest, ErrorsCarryTheDriversMessageAndNeverThePassword) {
    const std::string password = Env("TABULON_PG_PASSWORD");
    struct TErrorCase {
        std::string Connection, Table, Sql, Message;
    };
    const std::vector<TErrorCase> cases = {
        {"DSN=no_such_source;PWD=top-secret", "t", "", "Cannot connect to 'DSN=no_such_source'"},
        {"DSN=tabulon_pg;UID=tabulon;PWD={wrong;secret}", "t", "", "password authentication failed"},
        {PgConnection(), "nope", "", "relation \"nope\" does not exist"},
        {PgConnection(), "", "SELECT 1/0", "division by zero"},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Connection + " " + c.Table + c.Sql);
        TODBCDataset ds;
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

TEST(ODBCDatasetTest, ThePasswordIsKeptOutOfTheConnectionString) {
    struct TCase {
        const char* Given;
        const char* Kept;
        const char* Password;
    };
    const TCase cases[] = {
        {"DSN=shop;UID=ann;PWD=s3cret", "DSN=shop;UID=ann", "s3cret"},
        {"Driver={PostgreSQL Unicode};Password={a;b}}c};Server=h;", "Driver={PostgreSQL Unicode};Server=h", "a;b}c"},
        {"pwd=x;DSN=shop", "DSN=shop", "x"},
        {"DSN=shop", "DSN=shop", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given);
        std::string password;
        EXPECT_EQ(StripODBCPassword(c.Given, password), c.Kept);
        EXPECT_EQ(password, c.Password);
    }
}

TEST(ODBCDatasetTest, FormFilesHoldTheConnectionWithoutItsPassword) {
    RunSql("DROP TABLE IF EXISTS oform; CREATE TABLE oform (v int); INSERT INTO oform VALUES (42)");
    TDataModule root;
    root.SetName("Data");
    auto* ds = new TODBCDataset(&root);
    ds->SetName("Typed");
    ds->SetConnectionString(PgConnection());
    ds->SetTableName("oform");
    ds->Open();
    EXPECT_EQ(ds->Fields(0)->AsInteger(), 42);
    const std::string text = WriteFormText(root);
    EXPECT_THAT(text, HasSubstr("\"ConnectionString\": \"DSN=tabulon_pg;UID=tabulon\""));
    EXPECT_THAT(text, Not(HasSubstr(Env("TABULON_PG_PASSWORD"))));
}

TEST(ODBCDatasetTest, ALostConnectionFailsTheReadWithAClearMessage) {
    TODBCDataset ds;
    ds.SetConnectionString(PgConnection());
    ds.SetSQL("SELECT g, repeat('x', 100)::varchar(100) FROM generate_series(1, 1000000) g");
    ds.Open();
    RunSql(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE usename = 'tabulon' AND pid <> pg_backend_pid()");
    std::string message;
    try {
        for (int i = 0; i < 100000 && !ds.Eof(); ++i) ds.Next();
    } catch (const EDatabaseError& e) {
        message = e.what();
    }
    EXPECT_THAT(message, HasSubstr("DSN=tabulon_pg;UID=tabulon"));
    EXPECT_THAT(message, HasSubstr("terminating connection due to administrator command"));
}

}  // namespace
}  // namespace tabulon
