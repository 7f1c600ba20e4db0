#include "platform/datasets/ReadAhead.h"

#include <gtest/gtest.h>

#include "platform/datasets/SQLiteDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

// 3000 rows: more batches than the queue holds, some rows with more text than
// a batch takes, NULLs, non-ASCII text, blobs and text in the DATE column that
// is no date.
const char* const kRowsScript = R"(
CREATE TABLE t (N INTEGER, S VARCHAR(20), F FLOAT, D DATE, B BLOB, L TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO t SELECT i,
  CASE WHEN i % 7 = 0 THEN NULL ELSE printf('Zoë %d', i) END,
  CASE WHEN i % 5 = 0 THEN NULL ELSE i / 8.0 END,
  CASE i % 11 WHEN 0 THEN '0000-00-00' WHEN 1 THEN 'soon' WHEN 2 THEN '2024-02-29 13:14:15.5'
    ELSE date('1899-12-25', '+' || i || ' days') END,
  CASE WHEN i % 3 = 0 THEN randomblob(i % 50) ELSE NULL END,
  CASE WHEN i % 997 = 0 THEN printf('%.*c', 300000, 'x') ELSE printf('Съешь %d', i) END
FROM n;
CREATE VIEW failing AS SELECT N, S FROM t WHERE N < 700 OR abs(-9223372036854775807 - 1 + N - N) > 0;
)";

class ReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override { WriteDatabase(Db, kRowsScript); }

    // A query's rows are read from its spool, a table's (or view's) from SQLite.
    std::unique_ptr<TSQLiteDataset> Open(const std::string& Sql = "SELECT * FROM t") {
        auto ds = std::make_unique<TSQLiteDataset>();
        ds->SetDatabaseName(Db);
        ds->SetSQL(Sql);
        ds->Open();
        return ds;
    }
    std::unique_ptr<TSQLiteDataset> OpenTable(const std::string& Table) {
        auto ds = std::make_unique<TSQLiteDataset>();
        ds->SetDatabaseName(Db);
        ds->SetTableName(Table);
        ds->Open();
        return ds;
    }

    // The record number and every value of the current row; NULL as "<null>",
    // a value that does not read as its field's type marked "!".
    static std::string Row(const TDataSet& Ds) {
        std::string row = std::to_string(Ds.RecNo());
        for (int i = 0; i < Ds.FieldCount(); ++i) {
            const TField* field = Ds.Fields(i);
            row += '|';
            row += field->IsNull() ? "<null>" : field->AsString();
            if (!field->FitsType()) row += '!';
        }
        return row;
    }

    // The rows from the current one to the end, each with what ReadAt does
    // before moving on (-1: nothing).
    static std::vector<std::string> Walk(TDataSet& Ds, const std::function<void(int)>& ReadAt = {}) {
        std::vector<std::string> rows;
        while (!Ds.Eof()) {
            rows.push_back(Row(Ds));
            if (ReadAt) ReadAt(Ds.RecNo());
            Ds.Next();
        }
        return rows;
    }

    test::TempDir Dir;
    std::string Db = Dir.File("rows.db");
};

TEST_F(ReadAheadTest, GivesTheRowsThatReadingOnOneThreadGives) {
    auto plain = Open();
    const std::vector<std::string> expected = Walk(*plain);
    ASSERT_EQ(expected.size(), 3000u);
    EXPECT_NE(expected.front().find("|soon!|"), std::string::npos) << expected.front();

    for (const bool table : {false, true}) {
        auto ahead = table ? OpenTable("t") : Open();
        EXPECT_EQ(Walk(*ahead), expected) << table;
        ahead->First();
        ahead->StartReadAhead();
        EXPECT_EQ(Walk(*ahead), expected) << table;
        EXPECT_TRUE(ahead->Eof());
        EXPECT_EQ(ahead->RecNo(), plain->RecNo());
        ahead->First();
        EXPECT_EQ(Row(*ahead), expected.front());
    }
}

TEST_F(ReadAheadTest, AFieldMovedInTheListReadsItsOwnColumnAhead) {
    auto plain = Open();
    const std::vector<std::string> expected = Walk(*plain);
    for (const bool table : {false, true}) {
        auto ahead = table ? OpenTable("t") : Open();
        // The date column (text read as dates ahead) moves to the front, N to the end.
        ahead->FieldByName("D")->SetIndex(0);
        ahead->FieldByName("N")->SetIndex(5);
        ahead->StartReadAhead();
        std::vector<std::string> rows;
        for (; !ahead->Eof(); ahead->Next()) {
            std::string row = std::to_string(ahead->RecNo());
            for (const char* name : {"N", "S", "F", "D", "B", "L"}) {
                const TField* field = ahead->FieldByName(name);
                row += '|';
                row += field->IsNull() ? "<null>" : field->AsString();
                if (!field->FitsType()) row += '!';
            }
            rows.push_back(row);
        }
        EXPECT_EQ(rows, expected) << table;
    }
}

TEST_F(ReadAheadTest, AfterAStopTheRowsReadAlreadyComeFirstThenTheSourceGoesOn) {
    auto plain = Open();
    const std::vector<std::string> expected = Walk(*plain);

    for (const int stopAt : {1, 2, 255, 256, 257, 1500, 2999, 3000}) {
        auto ahead = Open();
        ahead->StartReadAhead();
        const std::vector<std::string> rows = Walk(*ahead, [&](int RecNo) {
            if (RecNo == stopAt) ahead->StopReadAhead();
        });
        EXPECT_EQ(rows, expected) << "stopped at " << stopAt;
    }
}

TEST_F(ReadAheadTest, StartsAgainAfterFirstAndStopsWhenTheDatasetCloses) {
    auto plain = Open();
    const std::vector<std::string> expected = Walk(*plain);

    auto ahead = Open();
    ahead->StartReadAhead();
    for (int i = 0; i < 600; ++i) ahead->Next();
    EXPECT_EQ(Row(*ahead), expected[600]);
    ahead->First();
    ahead->StartReadAhead();
    EXPECT_EQ(Walk(*ahead), expected);

    ahead->First();
    ahead->StartReadAhead();
    ahead->Next();
    ahead->Close();
    EXPECT_FALSE(ahead->Active());
}

TEST_F(ReadAheadTest, AnErrorOfTheSourceIsRaisedAtTheRowWhereItHappens) {
    // A view of typed columns, read as a table: rows come straight from SQLite.
    for (const bool readAhead : {false, true}) {
        auto ds = OpenTable("failing");
        if (readAhead) ds->StartReadAhead();
        std::vector<std::string> rows;
        std::string error;
        try {
            rows = Walk(*ds);
        } catch (const EDatabaseError& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, "Cannot read from database '" + Db + "': integer overflow") << readAhead;
        EXPECT_EQ(rows.size(), 0u) << readAhead;  // Walk gave nothing back: it raised
        EXPECT_EQ(ds->RecNo(), 699) << readAhead;
    }
}

TEST_F(ReadAheadTest, AnEmptyOrFinishedDatasetDoesNotReadAhead) {
    auto empty = Open("SELECT * FROM t WHERE N < 0");
    empty->StartReadAhead();
    EXPECT_TRUE(empty->Eof());
    empty->Next();
    EXPECT_TRUE(empty->Eof());

    auto one = Open("SELECT * FROM t WHERE N = 3");
    one->StartReadAhead();
    EXPECT_EQ(Walk(*one).size(), 1u);
    one->StartReadAhead();
    EXPECT_TRUE(one->Eof());
}

}  // namespace
}  // namespace tabulon
