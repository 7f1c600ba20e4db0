// A run that reads the dataset ahead on a second thread writes the very bytes
// of a run on one thread, events and stops included.
#include <gtest/gtest.h>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Streams.h"
#include "platform/datasets/SQLiteDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

// Every kind of column the streaming formats write, NULLs, non-ASCII text,
// characters each format escapes, and more rows than a few read-ahead batches.
const char* const kScript = R"(
CREATE TABLE t (ID INTEGER, Code VARCHAR(12), Descr TEXT, Weight FLOAT, Price MONEY,
                Day DATE, Stamp DATETIME, Flag BOOLEAN);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO t SELECT i,
  CASE WHEN i % 10 = 1 THEN NULL ELSE printf('K-%05d', i * 7919 % 100000) END,
  CASE WHEN i % 10 = 2 THEN NULL ELSE printf('Item %d: "%s" & <sons>; 50%%, a\\b {c} $d_e', i,
       CASE i % 3 WHEN 0 THEN 'Crème brûlée' WHEN 1 THEN 'Съешь ещё' ELSE 'it''s' END) END,
  CASE WHEN i % 10 = 3 THEN NULL ELSE (i * 104729 % 1000003) / 1000.0 - 500 END,
  CASE WHEN i % 10 = 4 THEN NULL ELSE (i * 15485863 % 10000000) / 100.0 END,
  CASE WHEN i % 10 = 5 THEN NULL ELSE date('1899-12-20', '+' || (i * 7) || ' days') END,
  CASE WHEN i % 10 = 6 THEN NULL ELSE datetime('2000-02-28', '+' || i || ' hours', '+' || (i * 13) || ' seconds') END,
  CASE WHEN i % 10 = 7 THEN NULL ELSE i % 3 = 0 END
FROM n;
)";

class RecordReadAheadTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        WriteDatabase(Db, kScript);
        Data.SetDatabaseName(Db);
        Data.SetTableName("t");
        Data.Open();
    }

    // Runs the format over the table, reading ahead or not, with Prepare
    // setting up handlers; gives the bytes written.
    std::string Run(bool ReadAhead, const std::function<void(TTbExport&)>& Prepare = {}) {
        const TExportFormat* format = FindExportFormat(GetParam());
        EXPECT_NE(format, nullptr);
        std::unique_ptr<TTbExport> exp = format->Create();
        const std::string file = Dir.File("out." + format->Extension);
        exp->SetFileName(file);
        exp->SetDataset(&Data);
        exp->SetReadAhead(ReadAhead);
        if (Prepare) Prepare(*exp);
        exp->Execute();
        return ReadFileBytes(file);
    }

    test::TempDir Dir;
    std::string Db = Dir.File("rows.db");
    TSQLiteDataset Data;
};

TEST_P(RecordReadAheadTest, WritesTheBytesOfARunOnOneThread) {
    const std::string single = Run(false);
    EXPECT_GT(single.size(), 100000u);
    EXPECT_EQ(Run(true), single);
}

// Handlers run on the writing thread in record order and see the record being
// written: the dataset's record number and its other fields' values.
TEST_P(RecordReadAheadTest, HandlersSeeTheRecordBeingWritten) {
    std::vector<std::string> seen[2];
    const auto prepare = [&](std::vector<std::string>& Seen) {
        return [&](TTbExport& Exp) {
            Exp.OnGetExportText = [&](TObject*, TField* Field, std::string& Text) {
                if (Field->Index() != 1) return;
                TDataSet* ds = Field->DataSet();
                Text = std::to_string(ds->RecNo()) + "/" + ds->Fields(0)->AsString() + "/" + Text;
            };
            Exp.OnRecordExported = [&](TObject*, int RecNo) {
                Seen.push_back(std::to_string(RecNo) + ":" + Exp.Dataset()->FieldByName("Stamp")->AsString());
            };
        };
    };
    const std::string single = Run(false, prepare(seen[0]));
    EXPECT_EQ(Run(true, prepare(seen[1])), single);
    EXPECT_EQ(seen[1], seen[0]);
    ASSERT_EQ(seen[0].size(), 2500u);
}

// A stop asked for in a handler ends the run at the same record, and leaves
// the dataset there, with the values of that record.
TEST_P(RecordReadAheadTest, AStopEndsTheRunAtTheSameRecord) {
    std::string after[2];
    for (const bool readAhead : {false, true}) {
        const std::string bytes = Run(readAhead, [](TTbExport& Exp) {
            Exp.OnRecordExported = [&Exp](TObject*, int RecNo) {
                if (RecNo == 1234) Exp.Stop();
            };
        });
        after[readAhead] = bytes + "|" + std::to_string(Data.RecNo()) + "|" + Data.Fields(0)->AsString();
        Data.Next();
        after[readAhead] += "|" + std::to_string(Data.RecNo()) + "|" + Data.Fields(0)->AsString();
    }
    EXPECT_EQ(after[1], after[0]);
}

INSTANTIATE_TEST_SUITE_P(StreamingFormats, RecordReadAheadTest,
                         ::testing::Values("csv", "txt", "dif", "slk", "sql", "html", "xml", "tex", "json", "jsonl"),
                         [](const ::testing::TestParamInfo<std::string>& Info) { return Info.param; });

}  // namespace
}  // namespace tabulon
