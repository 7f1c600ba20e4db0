/*
 * Tests TRowSpool, which keeps rows of TRawValue for a column count given to its constructor. Rows
 * are appended first. Rewind then starts reading, and each Next fills a caller array of that width
 * until it returns false. Past MemoryBytes the rows go to a file in the directory named by TMPDIR.
 * Appending after Rewind, or calling Next before any Rewind, raises EDatabaseError.
 */
#include "platform/datasets/RowSpool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;

TRawValue Int(std::int64_t I) {
    TRawValue v;
    v.Kind = TRawValue::rvInteger;
    v.Integer = I;
    return v;
}
TRawValue Flt(double D) {
    TRawValue v;
    v.Kind = TRawValue::rvFloat;
    v.Float = D;
    return v;
}
TRawValue Bytes(TRawValue::TKind Kind, std::string_view B) {
    TRawValue v;
    v.Kind = Kind;
    v.Bytes = B;
    return v;
}

// A value as text that tells every kind and byte apart.
std::string Shown(const TRawValue& V) {
    switch (V.Kind) {
        case TRawValue::rvNull: return "null";
        case TRawValue::rvInteger: return "i" + std::to_string(V.Integer);
        // The trailing "-" marks a set sign bit, so -0.0 stays apart from 0.0 whatever
        // ExactFloatText gives for it.
        case TRawValue::rvFloat: return "f" + ExactFloatText(V.Float) + (std::signbit(V.Float) ? "-" : "");
        case TRawValue::rvText: return "t" + std::string(V.Bytes);
        case TRawValue::rvBlob: return "b" + std::string(V.Bytes);
    }
    return "?";
}

std::vector<std::vector<std::string>> ReadAll(TRowSpool& Spool, int Columns) {
    std::vector<std::vector<std::string>> rows;
    std::vector<TRawValue> values(static_cast<std::size_t>(Columns));
    // Rewind restarts at the first row even in the middle of reading, so each call reads the whole
    // spool.
    Spool.Rewind();
    while (Spool.Next(values.data())) {
        rows.emplace_back();
        for (const TRawValue& v : values) rows.back().push_back(Shown(v));
    }
    return rows;
}

// Rows read back as they were written: every kind, in memory, across the
// limit into the temporary file, values longer than the limit, as often as wanted.
TEST(RowSpool, GivesBackEveryRowAsWrittenAsOftenAsAsked) {
    for (const int rowCount : {0, 1, 100, 40000}) {
        SCOPED_TRACE(rowCount);
        TRowSpool spool(4);
        std::vector<std::vector<std::string>> expected;
        // The blob in row rowCount / 2 is three times MemoryBytes, so every non-empty case passes
        // the memory limit; with one row that is row 0.
        const std::string huge(3 * TRowSpool::MemoryBytes, 'x');
        for (int i = 0; i < rowCount; ++i) {
            const std::string text = "Zoë " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 50), '.');
            const std::string blob = std::string("\0\xFF", 2) + std::to_string(i);
            // Edge values: row 1 holds the smallest int64, row 2 a negative zero, row 3 an empty
            // text view, and every seventh row a null float.
            const TRawValue row[] = {
                Int(i == 1 ? std::numeric_limits<std::int64_t>::min() : i),
                i % 7 == 0 ? TRawValue() : Flt(i == 2 ? -0.0 : i / 8.0),
                Bytes(TRawValue::rvText, i == 3 ? std::string_view() : text),
                Bytes(TRawValue::rvBlob, i == rowCount / 2 ? std::string_view(huge) : std::string_view(blob)),
            };
            spool.Append(row);
            expected.emplace_back();
            for (const TRawValue& v : row) expected.back().push_back(Shown(v));
        }
        EXPECT_EQ(spool.RowCount(), rowCount);
        EXPECT_EQ(ReadAll(spool, 4), expected);
        EXPECT_EQ(ReadAll(spool, 4), expected);
        // Rewound in the middle of reading.
        std::vector<TRawValue> values(4);
        spool.Rewind();
        // Half the rows are read first, so the ReadAll that follows checks Rewind from a partly
        // read position.
        for (int i = 0; i < rowCount / 2; ++i) ASSERT_TRUE(spool.Next(values.data()));
        EXPECT_EQ(ReadAll(spool, 4), expected);
    }
}

TEST(RowSpool, TakesNoRowAfterItIsRead) {
    TRowSpool spool(1);
    const TRawValue row[] = {Int(1)};
    spool.Append(row);
    // Rewind ends the writing stage, so the Append after it is refused.
    spool.Rewind();
    EXPECT_THROW(spool.Append(row), EDatabaseError);
    TRowSpool unread(1);
    std::vector<TRawValue> values(1);
    EXPECT_THROW(unread.Next(values.data()), EDatabaseError);
}

// Beyond the memory limit the rows go to a file in the temporary directory;
// one that cannot be made fails with the directory named.
TEST(RowSpool, SaysWhereItCannotKeepTheRows) {
    // setenv changes TMPDIR for the whole process, so its old value, or its absence, is put back
    // afterwards.
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    test::TempDir dir;
    // A path inside the fresh directory that does not exist, so making the spill file fails with
    // "No such file or directory".
    const std::string missing = dir.File("no/such/dir");
    setenv("TMPDIR", missing.c_str(), 1);
    TRowSpool spool(1);
    const std::string text(1000, 'x');
    const TRawValue row[] = {Bytes(TRawValue::rvText, text)};
    std::string message;
    try {
        // 2000 rows of 1000 characters make about 2 MB, which the test counts on passing
        // MemoryBytes; the throw ends the loop.
        for (int i = 0; i < 2000; ++i) spool.Append(row);
    } catch (const EDatabaseError& e) {
        message = e.what();
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(message,
              "Cannot create the temporary file of the query's rows in '" + missing + "': No such file or directory");
}

}  // namespace
}  // namespace tabulon
