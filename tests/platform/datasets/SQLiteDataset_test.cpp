/*
 * Tests TSQLiteDataset, a read-only dataset opened on an SQLite file through either a table name
 * or one SQL query. Each test either writes its own small database with WriteDatabase into the
 * suite's temporary directory or uses the sample database written once in SetUpTestSuite. It then
 * opens a dataset with OpenTable or OpenQuery and walks it with First, Next and Eof. AllStrings
 * turns a whole pass into strings, so passes can be compared as plain values, optionally with the
 * read-ahead thread running. The checks cover how declared and undeclared column types become
 * field types and sizes, that repeated passes see the same rows, locking and busy waits, error
 * messages, and saving an open dataset as a component in form text.
 */
#include "platform/datasets/SQLiteDataset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/FormFile.h"
#include "platform/Properties.h"
#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Returns an already active dataset over one table; any EDatabaseError from Open reaches the
// caller, which the replace test relies on with EXPECT_THROW(OpenTable(...)).
std::unique_ptr<TSQLiteDataset> OpenTable(const std::string& Db, const std::string& Table) {
    auto ds = std::make_unique<TSQLiteDataset>();
    ds->SetDatabaseName(Db);
    ds->SetTableName(Table);
    ds->Open();
    return ds;
}

// Same as OpenTable but with a query as the source, so the field types come from the statement's
// columns and values rather than from a table's declaration.
std::unique_ptr<TSQLiteDataset> OpenQuery(const std::string& Db, const std::string& Sql) {
    auto ds = std::make_unique<TSQLiteDataset>();
    ds->SetDatabaseName(Db);
    ds->SetSQL(Sql);
    ds->Open();
    return ds;
}

// Every value of every row, as AsString gives it; NULL shown as "<null>".
// With ReadAhead the rows are read on a second thread.
std::vector<std::vector<std::string>> AllStrings(TDataSet& Ds, bool ReadAhead = false) {
    std::vector<std::vector<std::string>> rows;
    // Rewinds first, so every call reads from row one no matter where an earlier pass or a partial
    // loop stopped.
    Ds.First();
    // The reading thread is started only after the rewind, so it runs ahead of this pass from the
    // first row.
    if (ReadAhead) Ds.StartReadAhead();
    for (; !Ds.Eof(); Ds.Next()) {
        rows.emplace_back();
        // FieldCount is read on each iteration; NULL is checked before AsString so that a NULL and
        // an empty string stay distinguishable in the result.
        for (int i = 0; i < Ds.FieldCount(); ++i)
            rows.back().push_back(Ds.Fields(i)->IsNull() ? "<null>" : Ds.Fields(i)->AsString());
    }
    return rows;
}

class SQLiteDatasetTest : public ::testing::Test {
protected:
    // Runs once for the whole suite: the sample database is written a single time and shared
    // read-only by every test, while tests that need their own database write files under the same
    // Dir with distinct names.
    static void SetUpTestSuite() {
        Dir = new test::TempDir;
        WriteSampleDatabase(Sample());
    }
    // Dir is deleted and reset to null once the suite has run, after every test has finished with
    // its files.
    static void TearDownTestSuite() {
        delete Dir;
        Dir = nullptr;
    }
    // Full path of the shared sample database inside the suite's temporary directory.
    static std::string Sample() { return Dir->File("sample.db"); }
    static test::TempDir* Dir;
};
// Definition of the static member; it stays null until SetUpTestSuite runs.
test::TempDir* SQLiteDatasetTest::Dir = nullptr;

// One expected mapping from a declared column to the field a dataset builds for it.
struct TMappingCase {
    const char* Column;
    TFieldType Type;
    // Zero where the field type carries no size; for BCD it is the scale and for strings the
    // length in characters.
    int Size;
    // Compared against ClassName(), so it also tells apart two classes that share a DataType, such
    // as TIntegerField and TLargeintField for ftInteger.
    const char* ClassName;
};

TEST_F(SQLiteDatasetTest, DeclaredTypesMapToFieldTypesInTablesAndQueries) {
    const std::string db = Dir->File("types.db");
    // Covers declared types (with case, spacing and length variations), untyped columns U1 to U5,
    // a type no rule knows (JSON), an INT primary key, a composite primary key, an empty table and
    // a view over expressions.
    WriteDatabase(db, R"(
        CREATE TABLE t (
          K INTEGER PRIMARY KEY, B1 BOOLEAN, B2 bool, S SMALLINT, I1 INTEGER, I2 BIGINT, I3 unsigned big int,
          DT1 DATETIME, DT2 TIMESTAMP, D DATE, T TIME, M1 MONEY, M2 Currency, N1 DECIMAL(10,2), N2 NUMERIC,
          N3 NUMERIC(8), F1 REAL, F2 FLOAT, F3 DOUBLE PRECISION, C1 VARCHAR(24), C2 CHAR(3), C3 TEXT(100),
          C4 NVARCHAR( 12 ), C5 CHARACTER VARYING(7), Memo1 MEMO, Memo2 CLOB, PlainText TEXT, PlainVarchar VARCHAR,
          Bl BLOB, G1 GRAPHIC, G2 IMAGE, U1, U2, U3, U4, U5, Other JSON);
        INSERT INTO t (PlainText, PlainVarchar, U1, U2, U3, U4, Other)
          VALUES ('Ünïcødé', 'abc', 5, 'text of 11', 1.5, X'00', 'four');
        INSERT INTO t (PlainText, U2) VALUES ('xy', 'longer text 14');
        CREATE TABLE k2 (ID INT PRIMARY KEY);
        CREATE TABLE k3 (A INTEGER, B INTEGER, PRIMARY KEY (A, B));
        CREATE TABLE empty (Body TEXT);
        CREATE VIEW v AS SELECT upper(PlainText) AS Up, K, U1, U2 FROM t;
    )");
    // PlainText has size 7 because 'Ünïcødé' is 7 characters, though more bytes in UTF-8; U2 has
    // 14 from 'longer text 14', the longer of its two values; U5 holds only NULLs and gets size 1;
    // N1 takes its scale 2, N2 a size of 4 with no precision given, N3 with precision only a size
    // of 0.
    const TMappingCase cases[] = {
        {"K", ftAutoInc, 0, "TAutoIncField"},
        {"B1", ftBoolean, 0, "TBooleanField"},
        {"B2", ftBoolean, 0, "TBooleanField"},
        {"S", ftSmallint, 0, "TSmallintField"},
        {"I1", ftInteger, 0, "TIntegerField"},
        {"I2", ftInteger, 0, "TIntegerField"},
        {"I3", ftInteger, 0, "TIntegerField"},
        {"DT1", ftDateTime, 0, "TDateTimeField"},
        {"DT2", ftDateTime, 0, "TDateTimeField"},
        {"D", ftDate, 0, "TDateField"},
        {"T", ftTime, 0, "TTimeField"},
        {"M1", ftCurrency, 0, "TCurrencyField"},
        {"M2", ftCurrency, 0, "TCurrencyField"},
        {"N1", ftBCD, 2, "TBCDField"},
        {"N2", ftBCD, 4, "TBCDField"},
        {"N3", ftBCD, 0, "TBCDField"},
        {"F1", ftFloat, 0, "TFloatField"},
        {"F2", ftFloat, 0, "TFloatField"},
        {"F3", ftFloat, 0, "TFloatField"},
        {"C1", ftString, 24, "TStringField"},
        {"C2", ftString, 3, "TStringField"},
        {"C3", ftString, 100, "TStringField"},
        {"C4", ftString, 12, "TStringField"},
        {"C5", ftString, 7, "TStringField"},
        {"Memo1", ftMemo, 0, "TMemoField"},
        {"Memo2", ftMemo, 0, "TMemoField"},
        {"PlainText", ftString, 7, "TStringField"},
        {"PlainVarchar", ftString, 3, "TStringField"},
        {"Bl", ftBlob, 0, "TBlobField"},
        {"G1", ftGraphic, 0, "TGraphicField"},
        {"G2", ftGraphic, 0, "TGraphicField"},
        {"U1", ftInteger, 0, "TLargeintField"},
        {"U2", ftString, 14, "TStringField"},
        {"U3", ftFloat, 0, "TFloatField"},
        {"U4", ftBlob, 0, "TBlobField"},
        {"U5", ftString, 1, "TStringField"},
        {"Other", ftString, 4, "TStringField"},
    };
    // Both sources must give the same fields: the table is typed from its declaration and SELECT *
    // from the statement's columns.
    for (bool asQuery : {false, true}) {
        SCOPED_TRACE(asQuery ? "query" : "table");
        auto ds = asQuery ? OpenQuery(db, "SELECT * FROM t") : OpenTable(db, "t");
        // An ASSERT, so a wrong column count stops the pass before FieldByName is looked up for
        // columns that may be missing.
        ASSERT_EQ(ds->FieldCount(), static_cast<int>(std::size(cases)));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Column);
            TField* f = ds->FieldByName(c.Column);
            EXPECT_EQ(f->DataType(), c.Type);
            EXPECT_EQ(f->Size(), c.Size);
            EXPECT_EQ(f->ClassName(), c.ClassName);
        }
    }
    // INT PRIMARY KEY is not spelled INTEGER PRIMARY KEY, so it does not alias the rowid and stays
    // a plain integer instead of ftAutoInc.
    EXPECT_EQ(OpenTable(db, "k2")->Fields(0)->DataType(), ftInteger);
    // A primary key over two columns makes neither an autoincrement field.
    EXPECT_EQ(OpenTable(db, "k3")->Fields(0)->DataType(), ftInteger);
    // Renaming the column in a query keeps it ftAutoInc, so the mapping follows the column's
    // origin in t, not the name in the result.
    EXPECT_EQ(OpenQuery(db, "SELECT K AS Key FROM t")->Fields(0)->DataType(), ftAutoInc);
    auto view = OpenTable(db, "v");
    // The view's expression column has no declared type; its size 7 is measured from
    // upper('Ünïcødé'), 7 characters, while 'xy' gives only 2.
    EXPECT_EQ(view->FieldByName("Up")->DataType(), ftString);
    EXPECT_EQ(view->FieldByName("Up")->Size(), 7);
    EXPECT_EQ(view->FieldByName("U2")->Size(), 14);
    EXPECT_EQ(view->FieldByName("K")->DataType(), ftAutoInc);
    // Through the view, U1 still maps to ftInteger, as it does in t.
    EXPECT_EQ(view->FieldByName("U1")->DataType(), ftInteger);
    // An empty table leaves its TEXT column nothing to measure, and the size falls back to 1, as
    // with the all-NULL U5 above.
    EXPECT_EQ(OpenTable(db, "empty")->Fields(0)->Size(), 1);
    EXPECT_EQ(OpenQuery(db, "SELECT Body FROM empty")->Fields(0)->Size(), 1);
}

TEST_F(SQLiteDatasetTest, QueryExpressionsTakeTheirTypeFromTheValues) {
    // Aggregates and literals have no declared type, so each field is typed from the values the
    // query returns.
    auto ds = OpenQuery(Sample(), "SELECT count(*) AS N, max(upper(Name)) AS U, 1.5 AS F, NULL AS Z FROM country");
    EXPECT_EQ(ds->FieldByName("N")->DataType(), ftInteger);
    EXPECT_EQ(ds->FieldByName("U")->DataType(), ftString);
    EXPECT_EQ(ds->FieldByName("U")->Size(), 9);
    EXPECT_EQ(ds->FieldByName("F")->DataType(), ftFloat);
    // A column that is always NULL becomes a string field.
    EXPECT_EQ(ds->FieldByName("Z")->DataType(), ftString);
    EXPECT_EQ(ds->FieldByName("U")->AsString(), "VENEZUELA");
    // 26 matches the row count of country that other tests in this file check.
    EXPECT_EQ(ds->FieldByName("N")->AsInteger(), 26);
}

// A column of no type (or of one no rule knows) takes the kind that holds all
// its values, not the kind of its first one: no value is rounded or re-typed.
TEST_F(SQLiteDatasetTest, ColumnsWithoutTypeTakeTheKindOfAllTheirValues) {
    const std::string db = Dir->File("untyped.db");
    // Four rows per column mix integers at the 64-bit limits, reals near the double limits, text,
    // blobs and NULLs, so each column's kind must be chosen over all of its values.
    WriteDatabase(db, R"(
        CREATE TABLE t (Ints, Nums, Reals, Mixed ANY, Texts JSON, Blobs, Nulls, BlobAndNumber, WideAndReal);
        INSERT INTO t VALUES (10, 10, 0.5, 3.25, 'a', X'00FF', NULL, 1, 1.5);
        INSERT INTO t VALUES (-9223372036854775808, 12.5, 1e300, 'abc', 'Ünï', NULL, NULL, X'01', 9007199254740993);
        INSERT INTO t VALUES (NULL, 9.99, NULL, 7, NULL, X'', NULL, NULL, NULL);
        INSERT INTO t VALUES (9223372036854775807, NULL, 5e-324, 0.30000000000000004, 'x', X'02', NULL, 2.5, -9007199254740992);
        CREATE TABLE copy AS SELECT Nums, Mixed FROM t;
    )");
    // Values holds the AllStrings output for the four rows in insert order, with "<null>" for
    // NULL.
    struct TUntypedCase {
        const char* Column;
        TFieldType Type;
        int Size;
        const char* ClassName;
        std::vector<std::string> Values;
    };
    // Sizes are measured in characters over every row: Mixed 19 from "0.30000000000000004", Texts
    // 3 from 'Ünï', BlobAndNumber 3 from "2.5", WideAndReal 17 from "-9007199254740992".
    const TUntypedCase cases[] = {
        {"Ints", ftInteger, 0, "TLargeintField", {"10", "-9223372036854775808", "<null>", "9223372036854775807"}},
        {"Nums", ftFloat, 0, "TFloatField", {"10", "12.5", "9.99", "<null>"}},
        {"Reals", ftFloat, 0, "TFloatField", {"0.5", "1E300", "<null>", "4.94065645841247E-324"}},
        {"Mixed", ftString, 19, "TStringField", {"3.25", "abc", "7", "0.30000000000000004"}},
        {"Texts", ftString, 3, "TStringField", {"a", "Ünï", "<null>", "x"}},
        {"Blobs", ftBlob, 0, "TBlobField", {std::string("\0\xFF", 2), "<null>", "", "\x02"}},
        {"Nulls", ftString, 1, "TStringField", {"<null>", "<null>", "<null>", "<null>"}},
        {"BlobAndNumber", ftString, 3, "TStringField", {"1", "\x01", "<null>", "2.5"}},
        // A double would round 2^53 + 1: beside reals it keeps its digits as text.
        {"WideAndReal", ftString, 17, "TStringField", {"1.5", "9007199254740993", "<null>", "-9007199254740992"}},
    };
    for (bool asQuery : {false, true}) {
        SCOPED_TRACE(asQuery ? "query" : "table");
        auto ds = asQuery ? OpenQuery(db, "SELECT * FROM t") : OpenTable(db, "t");
        // Read before the per-column checks, so the field values come from a full pass and are
        // indexed by each field's Index().
        const auto rows = AllStrings(*ds);
        ASSERT_EQ(rows.size(), 4u);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Column);
            const TField* f = ds->FieldByName(c.Column);
            EXPECT_EQ(f->DataType(), c.Type);
            EXPECT_EQ(f->Size(), c.Size);
            EXPECT_EQ(f->ClassName(), c.ClassName);
            // f->Index() finds the field's position in the row, so cases need not be listed in
            // column order.
            for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r][f->Index()], c.Values[r]) << "row " << r;
        }
        // Every value reads as its field's kind: none is counted as a stranger.
        for (ds->First(); !ds->Eof(); ds->Next())
            for (int i = 0; i < ds->FieldCount(); ++i) EXPECT_TRUE(ds->Fields(i)->FitsType()) << i;
    }
    // CREATE TABLE ... AS SELECT declares NUM and ANY-like types no rule matches.
    for (bool asQuery : {false, true}) {
        // Only the kinds are checked here; the declared types come from CREATE TABLE ... AS
        // SELECT, not from the script.
        auto ds = asQuery ? OpenQuery(db, "SELECT * FROM copy") : OpenTable(db, "copy");
        EXPECT_EQ(ds->FieldByName("Nums")->DataType(), ftFloat);
        EXPECT_EQ(ds->FieldByName("Mixed")->DataType(), ftString);
    }
    // Expressions of a query: the first row's integer does not decide.
    auto ds = OpenQuery(db,
                        "SELECT json_extract('[10, 12.5]', '$[' || ((rowid - 1) % 2) || ']') AS J, "
                        "CASE WHEN rowid = 1 THEN 1 ELSE 1.75 END AS C FROM t ORDER BY rowid");
    // Row 1 yields the integer 10 for J and 1 for C, later rows 12.5 and 1.75, yet both fields
    // come out ftFloat.
    EXPECT_EQ(ds->FieldByName("J")->DataType(), ftFloat);
    EXPECT_EQ(ds->FieldByName("C")->DataType(), ftFloat);
    // From row 1 to rowid 2, where J picks '$[1]', which is 12.5, and C takes its ELSE branch,
    // 1.75.
    ds->Next();
    EXPECT_EQ(ds->FieldByName("J")->AsFloat(), 12.5);
    EXPECT_EQ(ds->FieldByName("C")->AsFloat(), 1.75);
}

// A query runs once: its rows are kept, and every pass reads the same rows
// in the same order, in memory and beyond it in the temporary file. A query
// whose columns must be measured or typed keeps them on Open, one of declared
// types as the first pass reads them (with the reading thread too).
TEST_F(SQLiteDatasetTest, AQueryRunsOnceAndEveryPassSeesItsRows) {
    const std::string db = Dir->File("random.db");
    WriteDatabase(db, R"(
        CREATE TABLE t (N INTEGER, S TEXT, V VARCHAR(80));
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)
        INSERT INTO t SELECT i, printf('%.*c Zoë %d', 60, 'x', i), printf('%.*c Zoë %d', 60, 'x', i) FROM n;
    )");
    // The first set measures an undeclared TEXT column and types expressions; the second types an
    // expression beside a declared VARCHAR; the third needs no measuring or typing.
    for (const char* columns : {"N, S, random() AS R, 1.5 * N AS F", "N, V, random() + 0 AS R", "N, V"}) {
        for (const char* limit : {"LIMIT 15", ""}) {
            SCOPED_TRACE(std::string(columns) + " " + limit);
            // ORDER BY random() gives a new order on every run of the statement, so equal passes
            // can only come from rows kept from one run.
            auto ds = OpenQuery(db, std::string("SELECT ") + columns + " FROM t ORDER BY random() " + limit);
            // A first pass left after a few rows, with the reading thread ahead of it.
            ds->StartReadAhead();
            std::vector<std::string> begun;
            // The comma expression calls Next after each read, so exactly 5 rows are taken before
            // the full passes rewind.
            for (int i = 0; i < 5; ++i, ds->Next()) begun.push_back(ds->Fields(0)->AsString());
            std::vector<std::vector<std::string>> passes[3];
            // Only the middle pass starts the reading thread, so passes with and without it are
            // compared against each other.
            for (int pass = 0; pass < 3; ++pass) passes[pass] = AllStrings(*ds, pass == 1);
            // LIMIT 15 yields 15 rows; without a limit every one of the 30000 rows must come back.
            ASSERT_EQ(passes[0].size(), *limit ? 15u : 30000u);
            // The rows read before the first full pass reappear at its start, so leaving early
            // with the thread ahead neither lost nor reordered them.
            for (std::size_t i = 0; i < begun.size(); ++i) EXPECT_EQ(passes[0][i][0], begun[i]);
            EXPECT_EQ(passes[1], passes[0]);
            EXPECT_EQ(passes[2], passes[0]);
            // Only the first column set selects S, the one column here whose size must be measured
            // from its values.
            if (ds->FindField("S")) {
                // Measured on the rows that are read: the longest text of these rows.
                std::size_t longest = 0;
                // Subtracting 1 turns the byte count into characters, since each value holds
                // exactly one two-byte "ë".
                for (const auto& row : passes[0]) longest = std::max(longest, row[1].size() - 1);  // "ë": 2 bytes
                EXPECT_EQ(ds->FieldByName("S")->Size(), static_cast<int>(longest));
            }
        }
    }
}

// The passes over a table run in one read transaction: a writer cannot
// change the rows between them. With a write-ahead log the writer goes on
// and the dataset keeps its snapshot; with a rollback journal the writer
// finds the database locked.
TEST_F(SQLiteDatasetTest, ATablesPassesSeeOneSnapshot) {
    // The same sequence runs once in write-ahead-log mode and once in rollback-journal mode, each
    // on a database file of its own.
    for (const char* journal : {"WAL", "DELETE"}) {
        SCOPED_TRACE(journal);
        const std::string db = Dir->File(std::string("snapshot-") + journal + ".db");
        WriteDatabase(db, "CREATE TABLE t (N INTEGER, S TEXT); INSERT INTO t VALUES (1, 'one'), (2, 'two');");
        sqlite3* writer = nullptr;
        // A second, independent connection plays the writer while the dataset stays open.
        ASSERT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(writer, (std::string("PRAGMA journal_mode = ") + journal).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
        auto ds = OpenTable(db, "t");
        // This pass starts the dataset's read transaction, which then spans every later pass until
        // Close.
        const auto first = AllStrings(*ds);
        // sqlite3_exec stops at the first failing statement, so under a rollback journal the
        // INSERT fails busy and the UPDATE never runs.
        const int rc = sqlite3_exec(writer, "INSERT INTO t VALUES (3, 'three'); UPDATE t SET S = 'changed'", nullptr,
                                    nullptr, nullptr);
        EXPECT_EQ(rc, std::string(journal) == "WAL" ? SQLITE_OK : SQLITE_BUSY) << sqlite3_errmsg(writer);
        // In both modes the second pass equals the first: 2 rows, 'one' and 'two' unchanged.
        EXPECT_EQ(AllStrings(*ds), first);
        EXPECT_EQ(first.size(), 2u);
        ds->Close();
        // Closed, the dataset holds nothing: the writer goes on.
        EXPECT_EQ(sqlite3_exec(writer, "INSERT INTO t VALUES (4, 'four')", nullptr, nullptr, nullptr), SQLITE_OK);
        ds->Open();
        // Under WAL rows 1 to 4 are now there; under DELETE row 3 was never written, leaving 1, 2
        // and 4.
        EXPECT_EQ(AllStrings(*ds).size(), std::string(journal) == "WAL" ? 4u : 3u);
        ds->Close();
        // The writer is closed only after the dataset, which the next loop pass reopens on a fresh
        // file.
        sqlite3_close(writer);
    }
}

// A database another connection holds locked: the dataset fails at once,
// or waits up to BusyTimeout for it.
TEST_F(SQLiteDatasetTest, BusyTimeoutWaitsForALockedDatabase) {
    const std::string db = Dir->File("locked.db");
    WriteDatabase(db, "CREATE TABLE t (N INTEGER); INSERT INTO t VALUES (1);");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &writer), SQLITE_OK);
    // The exclusive transaction stays open with its insert uncommitted, so every other connection
    // is kept out until COMMIT.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
    // With the default BusyTimeout of 0 (see the property test), both a table and a query fail at
    // once instead of waiting.
    for (const bool isQuery : {false, true}) {
        TSQLiteDataset ds;
        ds.SetDatabaseName(db);
        if (isQuery)
            ds.SetSQL("SELECT count(*) FROM t");
        else
            ds.SetTableName("t");
        try {
            ds.Open();
            ADD_FAILURE() << "opened a locked database";
        } catch (const EDatabaseError& e) {
            EXPECT_THAT(e.what(), HasSubstr("database is locked"));
        }
    }
    // Commits after 300 ms on a second thread, while the main thread is already waiting inside
    // Open.
    std::thread release([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    TSQLiteDataset ds;
    ds.SetDatabaseName(db);
    ds.SetTableName("t");
    // 20000 ms is far longer than the 300 ms hold, so Open waits for the commit instead of
    // failing.
    ds.SetBusyTimeout(20000);
    EXPECT_NO_THROW(ds.Open());
    release.join();
    // The committed insert is visible: the original row plus the writer's one.
    EXPECT_EQ(AllStrings(ds).size(), 2u);
    ds.Close();
    // Closed after join, so the thread has finished with the writer by then.
    sqlite3_close(writer);
}

TEST_F(SQLiteDatasetTest, ReadsEveryTypeWithExtremesOtherStorageFormsAndNulls) {
    // The sample's alltypes table has six rows: an ordinary one, maximum values, minimum values,
    // zero and empty values, non-ASCII and other storage forms, and an all-NULL row.
    auto ds = OpenTable(Sample(), "alltypes");
    const auto rows = AllStrings(*ds);
    ASSERT_EQ(rows.size(), 6u);
    using R = std::vector<std::string>;
    // Dates, times and currency come back in the formatted form of AsString; blob and graphic
    // values come back as their raw bytes.
    EXPECT_EQ(rows[0], (R{"1", "12", "123456", "True", "3.14159", "1234.56", "99.95", "2/29/2024", "1:45:30 PM",
                          "2/3/2001 4:05:06 AM", "Ordinary", "Plain text value", "A memo\r\non two lines",
                          std::string("\0\xFF\x10", 3), "\x89PNG\r\n\x1A\n"}));
    // Zero values: a date of 0 prints as 12/30/1899, a time of 0 as 12:00:00 AM, and empty strings
    // and blobs stay "" rather than NULL.
    EXPECT_EQ(rows[3],
              (R{"4", "0", "0", "False", "0", "0", "0", "12/30/1899", "12:00:00 AM", "1/1/2000", "", "", "", "", ""}));
    EXPECT_EQ(rows[4], (R{"5", "7", "42", "True", "0.1", "0.5", "0.01", "2/25/2023", "6:30:00 AM",
                          "1/1/2000 6:00:00 PM", "Ünïcødé Ж 漢字", "naïve café", "Straße", "é", "GIF8"}));
    EXPECT_EQ(rows[5][0], "6");
    // Index 0 is the ID, the one column of row 6 that holds a value.
    for (std::size_t i = 1; i < rows[5].size(); ++i) EXPECT_EQ(rows[5][i], "<null>") << ds->Fields(int(i))->FieldName();

    // First then Next lands on the second row, the one holding maximum values.
    ds->First();
    ds->Next();
    EXPECT_EQ(ds->FieldByName("SmallVal")->AsInteger(), 32767);
    EXPECT_EQ(ds->FieldByName("IntVal")->AsInteger(), INT64_MAX);
    EXPECT_EQ(ds->FieldByName("FloatVal")->AsFloat(), 1.7976931348623157e308);
    EXPECT_EQ(ds->FieldByName("MoneyVal")->AsCurrency().Value, 999999999900);
    EXPECT_EQ(ds->FieldByName("DecimalVal")->AsString(), "99999999.99");
    EXPECT_EQ(ds->FieldByName("DateVal")->AsString(), "12/31/9999");
    EXPECT_EQ(ds->FieldByName("DateTimeVal")->AsString(), "12/31/9999 11:59:59 PM");
    // Size in bytes of the string that AsString returns.
    EXPECT_EQ(ds->FieldByName("StrVal")->AsString().size(), 20u);
    // The third row holds the minimum values.
    ds->Next();
    EXPECT_EQ(ds->FieldByName("SmallVal")->AsInteger(), -32768);
    EXPECT_EQ(ds->FieldByName("IntVal")->AsInteger(), INT64_MIN);
    EXPECT_EQ(ds->FieldByName("FloatVal")->AsFloat(), -2.5e-300);
    EXPECT_EQ(ds->FieldByName("MoneyVal")->AsCurrency().Value, -999999999900);
    EXPECT_EQ(ds->FieldByName("DateVal")->AsString(), "1/1/0001");
    EXPECT_EQ(ds->FieldByName("DateTimeVal")->AsString(), "12/10/1815 6:30:00 AM");
    // 6:30 AM is 6.5/24 = 0.2708333 of a day; for this date the time fraction is subtracted from
    // EncodeDate instead of added.
    EXPECT_DOUBLE_EQ(ds->FieldByName("DateTimeVal")->AsDateTime(), EncodeDate(1815, 12, 10) - 0.2708333333333333);
    // Two steps more reach the fifth row, whose values rows[4] showed as strings.
    ds->Next();
    ds->Next();
    EXPECT_DOUBLE_EQ(ds->FieldByName("DateVal")->AsDateTime(), EncodeDate(2023, 2, 25));
    // 0.75 of a day is 18 hours, the 6:00:00 PM shown for this row in rows[4].
    EXPECT_DOUBLE_EQ(ds->FieldByName("DateTimeVal")->AsDateTime(), EncodeDate(2000, 1, 1) + 0.75);
    EXPECT_TRUE(ds->FieldByName("BoolVal")->AsBoolean());
}

TEST_F(SQLiteDatasetTest, FirstRestartsTheStatement) {
    auto ds = OpenTable(Sample(), "country");
    // RecNo counts from 1: an opened dataset is already on its first record.
    EXPECT_EQ(ds->RecNo(), 1);
    TField* name = ds->FieldByName("Name");
    const std::string first = name->AsString();
    ds->Next();
    ds->Next();
    EXPECT_EQ(ds->RecNo(), 3);
    // Field pointers stay valid across Next and read the current row's value.
    EXPECT_NE(name->AsString(), first);
    ds->First();
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(name->AsString(), first);
    int count = 0;
    // The loop's own First rewinds after the earlier First, and 26 rows follow.
    for (ds->First(); !ds->Eof(); ds->Next()) ++count;
    EXPECT_EQ(count, 26);
    // Past the last row the fields read as NULL.
    EXPECT_TRUE(name->IsNull());
    ds->First();
    EXPECT_FALSE(ds->Eof());
    // First after Eof restarts, and the same field object shows the first row again.
    EXPECT_EQ(name->AsString(), first);
}

TEST_F(SQLiteDatasetTest, EmptyResultIsAtEofAtOnce) {
    auto ds = OpenQuery(Sample(), "SELECT * FROM country WHERE Area < 0");
    // Eof is true straight after Open when the query finds no row.
    EXPECT_TRUE(ds->Eof());
    // The fields are still built from the statement's columns, all 5 of country, though no row was
    // read.
    EXPECT_EQ(ds->FieldCount(), 5);
    EXPECT_TRUE(ds->Fields(0)->IsNull());
    // Next at Eof stays at Eof.
    ds->Next();
    EXPECT_TRUE(ds->Eof());
}

TEST_F(SQLiteDatasetTest, FieldsAreFoundByNameAndRepeatedNamesAreNumbered) {
    // Joining country to itself on Name pairs each row with itself; the three result columns share
    // the name Name.
    auto ds = OpenQuery(Sample(), "SELECT a.Name, b.Name, a.Name FROM country a JOIN country b ON a.Name = b.Name");
    ASSERT_EQ(ds->FieldCount(), 3);
    EXPECT_EQ(ds->Fields(0)->FieldName(), "Name");
    // The second and third repeats get _1 and _2, so FieldByName can still reach each one.
    EXPECT_EQ(ds->Fields(1)->FieldName(), "Name_1");
    EXPECT_EQ(ds->Fields(2)->FieldName(), "Name_2");
    // Lookup ignores case: "NAME" finds the first field.
    EXPECT_EQ(ds->FindField("NAME"), ds->Fields(0));
    EXPECT_EQ(ds->FindField("Capital"), nullptr);
    // FindField returns null for an unknown name, whereas FieldByName throws.
    EXPECT_THROW(ds->FieldByName("Capital"), EDatabaseError);
}

TEST_F(SQLiteDatasetTest, TableNamesAreNamesNotSql) {
    const std::string db = Dir->File("names.db");
    WriteDatabase(db, R"(CREATE TABLE "odd ""name""; x" (A INTEGER); INSERT INTO "odd ""name""; x" VALUES (7);
                         CREATE TABLE victim (A INTEGER); INSERT INTO victim VALUES (1);)");
    // Quotes, spaces and a semicolon inside the table name are all read as part of the name.
    EXPECT_EQ(OpenTable(db, "odd \"name\"; x")->Fields(0)->AsInteger(), 7);
    // The table name is matched without regard to case, as SQLite does.
    EXPECT_EQ(OpenTable(db, "VICTIM")->Fields(0)->AsInteger(), 1);
    // Each of these names would form a second statement or a comment if it were pasted into SQL;
    // here each is just a table that does not exist.
    for (const char* name : {"victim; DROP TABLE victim", "victim\" ; DROP TABLE victim; --", "victim --"}) {
        SCOPED_TRACE(name);
        TSQLiteDataset ds;
        ds.SetDatabaseName(db);
        ds.SetTableName(name);
        EXPECT_THROW(ds.Open(), EDatabaseError);
    }
    // The victim table and its row are still there after those attempts.
    EXPECT_EQ(OpenTable(db, "victim")->Fields(0)->AsInteger(), 1);
}

TEST_F(SQLiteDatasetTest, TheDatabaseIsOpenedReadOnly) {
    TSQLiteDataset ds;
    ds.SetDatabaseName(Sample());
    // RETURNING makes the INSERT yield a row, so it passes the row check and fails only when
    // SQLite executes it on the read-only connection.
    ds.SetSQL("INSERT INTO country (Name) VALUES ('Atlantis') RETURNING Name");
    try {
        ds.Open();
        ADD_FAILURE() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr("readonly database"));
    }
    // A failed Open leaves the dataset inactive with no fields.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.FieldCount(), 0);
    // The count is still 26, so the insert did not happen.
    EXPECT_EQ(OpenQuery(Sample(), "SELECT count(*) FROM country")->Fields(0)->AsInteger(), 26);
}

TEST_F(SQLiteDatasetTest, ErrorsNameTheFileTheTableOrSQLitesMessage) {
    const std::string notDb = Dir->File("notes.txt");
    // Text long enough to cover a database header, so SQLite itself rejects the file instead of
    // finding it short.
    std::ofstream(notDb) << "this is not a database, just some text long enough to have a header\n";
    const std::string missing = Dir->File("missing.db");
    struct TErrorCase {
        std::string Db, Table, Sql, Message;
    };
    // Each row gives database, table, SQL and the exact message; the first cases are caught before
    // SQLite is called, the later ones carry SQLite's own message after the file or query.
    const TErrorCase cases[] = {
        {"", "country", "", "No database file name given"},
        {Sample(), "", " ", "No table name or query given"},
        {missing, "country", "", "Database file '" + missing + "' does not exist"},
        {notDb, "country", "", "Cannot read database file '" + notDb + "': file is not a database"},
        {Dir->Path(), "country", "", "'" + Dir->Path() + "' is a directory, not a database file"},
        {Sample(), "nope", "", "Table 'nope' does not exist in database '" + Sample() + "'"},
        {Sample(), "", "SELECT * FROM nope",
         "Cannot run the query on database '" + Sample() + "': no such table: nope"},
        {Sample(), "", "SELEC 1", "Cannot run the query on database '" + Sample() + "': near \"SELEC\": syntax error"},
        {Sample(), "", "SELECT 1; SELECT 2", "The query holds more than one statement"},
        {Sample(), "", "-- nothing", "The query is empty"},
        {Sample(), "", "DELETE FROM country", "The query returns no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        TSQLiteDataset ds;
        ds.SetDatabaseName(c.Db);
        ds.SetTableName(c.Table);
        ds.SetSQL(c.Sql);
        try {
            ds.Open();
            ADD_FAILURE() << "no exception";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        // Every failure, whether in the checks before SQLite or in SQLite itself, leaves the
        // dataset inactive.
        EXPECT_FALSE(ds.Active());
    }
}

TEST_F(SQLiteDatasetTest, TrailingSemicolonsAndCommentsAreOneStatement) {
    // The semicolon, blanks and the comment after the statement do not count as a second
    // statement; "Argentina" sorts first by name.
    auto ds = OpenQuery(Sample(), "SELECT Name FROM country ORDER BY Name;  -- the first\n");
    EXPECT_EQ(ds->Fields(0)->AsString(), "Argentina");
}

TEST_F(SQLiteDatasetTest, ChangingTheSourceClosesTheDataset) {
    auto ds = OpenTable(Sample(), "country");
    // Setting a new table name on an active dataset closes it; it must be opened again to read the
    // new source.
    ds->SetTableName("orders");
    EXPECT_FALSE(ds->Active());
    ds->Open();
    EXPECT_EQ(ds->Fields(0)->FieldName(), "OrderNo");
    // Setting SQL closes it as well, and the next Open reads the query, whose only column is One.
    ds->SetSQL("SELECT 1 AS One");
    EXPECT_FALSE(ds->Active());
    ds->Open();
    EXPECT_EQ(ds->Fields(0)->FieldName(), "One");
}

TEST_F(SQLiteDatasetTest, SampleHasTheDocumentedTablesAndColumns) {
    struct TColumns {
        const char* Table;
        int Rows;
        std::vector<std::pair<std::string, TFieldType>> Fields;
    };
    // Field names and types are listed in column order, and each table's row count is checked by a
    // full pass.
    const TColumns tables[] = {
        {"country",
         26,
         {{"Name", ftString},
          {"Capital", ftString},
          {"Continent", ftString},
          {"Area", ftFloat},
          {"Population", ftFloat}}},
        {"alltypes",
         6,
         {{"ID", ftAutoInc},
          {"SmallVal", ftSmallint},
          {"IntVal", ftInteger},
          {"BoolVal", ftBoolean},
          {"FloatVal", ftFloat},
          {"MoneyVal", ftCurrency},
          {"DecimalVal", ftBCD},
          {"DateVal", ftDate},
          {"TimeVal", ftTime},
          {"DateTimeVal", ftDateTime},
          {"StrVal", ftString},
          {"TextVal", ftString},
          {"MemoVal", ftMemo},
          {"BlobVal", ftBlob},
          {"GraphicVal", ftGraphic}}},
        {"texts", 12, {{"ID", ftInteger}, {"Label", ftString}, {"Body", ftString}, {"Note", ftMemo}}},
        {"orders",
         60,
         {{"OrderNo", ftInteger},
          {"CustNo", ftInteger},
          {"SaleDate", ftDateTime},
          {"ShipDate", ftDate},
          {"ItemsTotal", ftCurrency},
          {"TaxRate", ftFloat},
          {"Paid", ftBoolean},
          {"ShipVia", ftString}}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.Table);
        auto ds = OpenTable(Sample(), t.Table);
        ASSERT_EQ(ds->FieldCount(), static_cast<int>(t.Fields.size()));
        for (int i = 0; i < ds->FieldCount(); ++i) {
            EXPECT_EQ(ds->Fields(i)->FieldName(), t.Fields[i].first);
            EXPECT_EQ(ds->Fields(i)->DataType(), t.Fields[i].second) << t.Fields[i].first;
        }
        EXPECT_EQ(AllStrings(*ds).size(), static_cast<std::size_t>(t.Rows));
    }
    auto country = OpenTable(Sample(), "country");
    // The declared length of Name, as read through the dataset.
    EXPECT_EQ(country->FieldByName("Name")->Size(), 24);
    for (country->First(); !country->Eof(); country->Next()) {
        const std::string continent = country->FieldByName("Continent")->AsString();
        // Every sample country lies in the Americas and has positive area and population.
        EXPECT_TRUE(continent == "North America" || continent == "South America") << continent;
        EXPECT_GT(country->FieldByName("Area")->AsFloat(), 0);
        EXPECT_GT(country->FieldByName("Population")->AsFloat(), 0);
    }
    EXPECT_EQ(OpenTable(Sample(), "orders")->FieldByName("ShipVia")->Size(), 7);
    EXPECT_EQ(OpenTable(Sample(), "texts")->FieldByName("Body")->Size(), 67);
}

TEST_F(SQLiteDatasetTest, SampleTextBeyondAsciiReadsBackUnchanged) {
    // ORDER BY ID makes row positions fixed, so each label lines up with the text it names.
    auto ds = OpenQuery(Sample(), "SELECT Label, Body FROM texts ORDER BY ID");
    const auto rows = AllStrings(*ds);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_THAT(rows[0], ElementsAre("Accents", "Ça va? Crème brûlée, Ñandú, Äpfel, Øresund, naïve"));
    EXPECT_THAT(rows[1], ElementsAre("Кириллица", "Съешь же ещё этих мягких французских булок"));
    EXPECT_THAT(rows[2], ElementsAre("CJK", "漢字かな交じり文、한국어"));
    // The escaped bytes, UTF-8 outside the basic plane, come back byte for byte.
    EXPECT_THAT(rows[3], ElementsAre("Emoji", "Smile \xF0\x9F\x98\x80 and thumbs up \xF0\x9F\x91\x8D"));
    EXPECT_THAT(rows[4], ElementsAre("Quotes", "He said \"hi\" and she said 'bye'"));
    EXPECT_THAT(rows[5], ElementsAre("Markup", "a < b && c > d; <tag attr=\"v\">&amp;</tag>"));
    EXPECT_THAT(rows[6],
                ElementsAre("Escapes", "C:\\path\\to\\file {braces} [brackets] $5 100% #1 ~tilde ^caret _under"));
    EXPECT_THAT(rows[7], ElementsAre("Separators", "semi;colon, comma,\ttab"));
    EXPECT_THAT(rows[8], ElementsAre("Line breaks", "CR LF\r\nLF\nend"));
    EXPECT_THAT(rows[9], ElementsAre("Blanks", "  leading and trailing  "));
    // The NULL row reads as NULL in both columns, unlike row 11, whose Body is an empty string.
    EXPECT_THAT(rows[10], ElementsAre("<null>", "<null>"));
    EXPECT_THAT(rows[11], ElementsAre("Empty", ""));
}

TEST_F(SQLiteDatasetTest, PublishedPropertiesOpenTheDatasetInOrder) {
    // The class is created by its registered name, as form reading does.
    std::unique_ptr<TComponent> c(CreateComponentByClassName("TSQLiteDataset", nullptr));
    auto* ds = dynamic_cast<TSQLiteDataset*>(c.get());
    ASSERT_NE(ds, nullptr);
    std::vector<std::string> names;
    for (const TPropInfo& p : ds->Properties().Props()) names.push_back(p.Name);
    ASSERT_GE(names.size(), 5u);
    // The last five published properties come in this order, so Active is set after the source and
    // timeout it needs.
    EXPECT_THAT(std::vector<std::string>(names.end() - 5, names.end()),
                ElementsAre("DatabaseName", "TableName", "SQL", "BusyTimeout", "Active"));
    const TPropertyTable& props = ds->Properties();
    EXPECT_EQ(props.Find("Active")->Default, std::optional<std::string>("false"));
    EXPECT_EQ(props.Find("SQL")->Default, std::optional<std::string>(""));
    EXPECT_EQ(props.Find("BusyTimeout")->Default, std::optional<std::string>("0"));
    // Setting through the property table reaches the same value that the BusyTimeout getter
    // returns.
    props.Find("BusyTimeout")->SetText(*ds, "1500");
    EXPECT_EQ(ds->BusyTimeout(), 1500);
    // A negative timeout is rejected with an exception.
    EXPECT_THROW(props.Find("BusyTimeout")->SetText(*ds, "-1"), Exception);
    props.Find("DatabaseName")->SetText(*ds, Sample());
    props.Find("TableName")->SetText(*ds, "orders");
    // Setting Active to "true" opens the dataset with the source set just before.
    props.Find("Active")->SetText(*ds, "true");
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(props.Find("Active")->GetText(*ds), "true");
    EXPECT_EQ(props.Find("TableName")->GetText(*ds), "orders");
    // 1001 is the first OrderNo in the sample's orders table.
    EXPECT_EQ(ds->FieldByName("OrderNo")->AsInteger(), 1001);
}

TEST_F(SQLiteDatasetTest, FormFilesHoldAnOpenDataset) {
    TDataModule root;
    root.SetName("Data");
    // ds is made with root as its owner and is not deleted in this test.
    auto* ds = new TSQLiteDataset(&root);
    ds->SetName("Orders");
    ds->SetDatabaseName(Sample());
    ds->SetTableName("orders");
    ds->Open();
    const std::string text = WriteFormText(root);
    EXPECT_THAT(text, HasSubstr("\"TSQLiteDataset\""));
    // SQL, still at its default "", does not appear in the written text.
    EXPECT_THAT(text, Not(HasSubstr("\"SQL\"")));

    // Reading recreates the component tree; the copy is active again, opened on the same file and
    // table.
    std::unique_ptr<TComponent> read = ReadFormText(text);
    auto* copy = dynamic_cast<TSQLiteDataset*>(read->FindComponent("Orders"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->TableName(), "orders");
    // The copy's first row matches the first row of the original dataset.
    EXPECT_EQ(copy->FieldByName("ShipVia")->AsString(), ds->FieldByName("ShipVia")->AsString());
}

TEST_F(SQLiteDatasetTest, WritingADatabaseReplacesTheFileOnlyWhenTheScriptSucceeds) {
    const std::string db = Dir->File("replace.db");
    WriteDatabase(db, "CREATE TABLE a (X INTEGER); INSERT INTO a VALUES (1);");
    try {
        // The script creates b, then fails on a missing table, so the whole write must be dropped.
        WriteDatabase(db, "CREATE TABLE b (X INTEGER); INSERT INTO nowhere VALUES (1);");
        ADD_FAILURE() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write database file '" + db + "': no such table: nowhere");
    }
    // The old file is untouched: table a still holds its row.
    EXPECT_EQ(OpenTable(db, "a")->Fields(0)->AsInteger(), 1);
    // No .tmp file is left behind in the directory after the failed write.
    for (const auto& entry : std::filesystem::directory_iterator(Dir->Path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    WriteDatabase(db, "CREATE TABLE c (X INTEGER); INSERT INTO c VALUES (3);");
    EXPECT_EQ(OpenTable(db, "c")->Fields(0)->AsInteger(), 3);
    // A successful write replaces the whole file, so table a is gone.
    EXPECT_THROW(OpenTable(db, "a"), EDatabaseError);
    // A path in a missing directory cannot be written and throws EDatabaseError.
    EXPECT_THROW(WriteDatabase(Dir->File("no/such/dir/x.db"), "SELECT 1;"), EDatabaseError);
}

TEST_F(SQLiteDatasetTest, SampleDatabaseIsCachedUnderTheCacheDirectory) {
    test::TempDir cache;
    // The current value is saved so the test leaves the environment as it found it.
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    const std::string path = SampleDatabasePath();
    const std::string again = SampleDatabasePath();
    // Restored before any expectation, so a failing check cannot leave the variable changed for
    // later tests.
    if (saved)
        setenv("XDG_CACHE_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    // rfind with position 0 only matches at the start, so this checks that the path begins with
    // the cache directory followed by tabulon/.
    EXPECT_EQ(path.rfind(cache.Path() + "/tabulon/", 0), 0u) << path;
    // A second call returns the same path.
    EXPECT_EQ(path, again);
    // The cached file is a working sample: orders has its 60 rows.
    EXPECT_EQ(OpenQuery(path, "SELECT count(*) FROM orders")->Fields(0)->AsInteger(), 60);
}

}  // namespace
}  // namespace tabulon
