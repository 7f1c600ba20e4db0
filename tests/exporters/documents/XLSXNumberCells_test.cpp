/*
 * Tests how the XLSX export repairs doubles that sixteen significant digits cannot carry.
 * NeedsShortestText picks those values and ShortestNumberText gives text that reads back bit for
 * bit. TNumberCellLog keeps the affected cells (row, column, value) in a file that never appears
 * in its folder. RewriteNumberCells replaces those cells' <v> text inside a finished workbook. The
 * rewrite tests first write a real workbook with TTbXLSXExport, then log cells and compare the
 * worksheet entry. A refused rewrite must leave the file bytes and the folder untouched.
 */
#include "exporters/documents/XLSXNumberCells.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "exporters/documents/TbXLSXExport.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using test::ZipEntry;
using testing::HasSubstr;

// Zip entry name of the single worksheet the export writes. The rewrite and the ZipEntry reads
// both use it.
const char* const kSheet = "xl/worksheets/sheet1.xml";

// What libxlsxwriter's "%.16G" text of Value reads back as, beside Value.
bool SixteenDigitsLose(double Value) {
    // A zero is judged by its sign alone, because == cannot tell -0.0 from 0.0: negative zero
    // counts as losing, positive zero does not. Any other value is printed and read back, and any
    // difference means a loss. For example, 0.30000000000000004 prints as "0.3", which reads back
    // as another double.
    if (Value == 0) return std::signbit(Value);
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", Value);
    return std::strtod(text, nullptr) != Value;
}

// Doubles of every kind: the powers of two and their neighbours, decimals of
// 15 to 17 digits, random bit patterns, the ends of the range.
std::vector<double> ManyDoubles() {
    // Hand-picked values include some that sixteen digits cannot hold, such as 0.30000000000000004
    // and 1/3. They also include the smallest subnormal, the two sides of the normal range's lower
    // edge and the largest double.
    std::vector<double> values = {0.30000000000000004,
                                  123456789.12345679,
                                  0.1,
                                  1.0 / 3,
                                  2.0 / 3,
                                  1e23,
                                  9007199254740993.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  2.225073858507201e-308,
                                  std::numeric_limits<double>::max(),
                                  36925.170219907406};
    // Every power of two a double has, from 2^-1074 to 2^1023, with the doubles just below and
    // just above each.
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)});
    }
    // A fixed seed, so every run checks the same 30000 random patterns and decimals.
    std::mt19937_64 random(20240527);
    for (int i = 0; i < 30000; ++i) {
        // Raw 64-bit patterns read as doubles. NaN and infinity are dropped because they have no
        // number text to compare.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) values.push_back(bits);
        char text[40];
        // Decimals in [-1e6, 1e6) rounded to 15, 16 or 17 significant digits (%e precision 14, 15
        // or 16 after the leading digit). This puts many values right at the sixteen-digit edge.
        std::snprintf(text, sizeof text, "%.*e", 14 + i % 3, std::uniform_real_distribution<double>(-1e6, 1e6)(random));
        values.push_back(std::strtod(text, nullptr));
    }
    const std::size_t count = values.size();
    // count is fixed first, so the loop negates only the original values and does not run over its
    // own additions.
    for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    return values;
}

// Checks the decision against the reference for every value. It also requires more than 5000
// positives, so an always-false answer cannot pass. hexfloat prints the exact bits of a failing
// value.
TEST(XLSXNumberCellsTest, NeedsShortestTextIsWhetherSixteenDigitsReadBackAsAnotherDoubleOrAPlainZero) {
    int needing = 0;
    for (const double value : ManyDoubles()) {
        ASSERT_EQ(NeedsShortestText(value), SixteenDigitsLose(value)) << std::hexfloat << value;
        needing += NeedsShortestText(value);
    }
    EXPECT_GT(needing, 5000);
    EXPECT_TRUE(NeedsShortestText(-0.0));
    EXPECT_FALSE(NeedsShortestText(0.0));
}

// Compares the bits through uint64_t, so a changed sign of zero or any last-bit difference fails.
// == on doubles would hide the zero case.
TEST(XLSXNumberCellsTest, ShortestNumberTextReadsBackBitForBit) {
    for (const double value : ManyDoubles()) {
        const std::string text = ShortestNumberText(value);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)), std::bit_cast<std::uint64_t>(value))
            << text;
    }
    EXPECT_EQ(ShortestNumberText(0.30000000000000004), "0.30000000000000004");
    // Negative zero keeps both its sign and a decimal point. The largest double is written with an
    // exponent.
    EXPECT_EQ(ShortestNumberText(-0.0), "-0.0");
    EXPECT_EQ(ShortestNumberText(1.7976931348623157e308), "1.7976931348623157e+308");
}

// After 100000 cells the folder must still be empty, so the backing file never shows under a name.
// Two passes show that Rewind restarts reading. Next returns cells in the order added and false
// after the last one.
TEST(XLSXNumberCellsTest, TheLogKeepsItsCellsInAFileThatNoFolderShows) {
    TempDir dir;
    TNumberCellLog log(dir.Path());
    EXPECT_TRUE(log.Empty());
    for (std::uint32_t i = 0; i < 100000; ++i) log.Add({i, i % 7, i + 0.5});
    EXPECT_FALSE(log.Empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    for (int pass = 0; pass < 2; ++pass) {
        log.Rewind();
        TNumberCell cell{};
        std::uint32_t count = 0;
        while (log.Next(cell)) {
            ASSERT_EQ(cell.Row, count);
            ASSERT_EQ(cell.Col, count % 7);
            ASSERT_EQ(cell.Value, count + 0.5);
            ++count;
        }
        EXPECT_EQ(count, 100000u);
    }
    // A log pointed at a folder that does not exist fails only at the first Add. It throws
    // EFCreateError naming that path.
    TNumberCellLog nowhere(dir.File("missing"));
    try {
        nowhere.Add({0, 0, 1.0});
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr(dir.File("missing")));
    }
}

// A workbook of Rows rows: a number (i / 4) and a text in each.
class RewriteNumberCellsTest : public testing::Test {
protected:
    // Row i of the dataset holds N = i / 4 and a text. Without column headers, dataset row i is
    // worksheet row i, with numbers in column A and text in column B.
    void Write(int Rows) {
        TMemDataset ds;
        ds.AddFieldDef("N", ftFloat);
        ds.AddFieldDef("S", ftString, 30);
        for (int i = 1; i <= Rows; ++i) ds.AppendRow({i / 4.0, "row " + std::to_string(i) + " with some text"});
        ds.Open();
        TTbXLSXExport exp;
        exp.SetDataset(&ds);
        exp.SetFileName(File);
        exp.SetColHeaders(false);
        exp.Execute();
    }

    // Expects the rewrite to fail with Why and to leave the file and its folder as they were.
    void ExpectRefused(TNumberCellLog& Log, const std::string& Why) {
        // The bytes are read first so the refusal can be shown to change nothing. The folder must
        // still hold only the workbook, so no temporary file is left behind.
        const std::string before = ReadFileBytes(File);
        try {
            RewriteNumberCells(File, kSheet, Log);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(Why));
        }
        EXPECT_EQ(ReadFileBytes(File), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1);
    }

    TempDir Dir;
    std::string File = Dir.File("book.xlsx");
};

TEST_F(RewriteNumberCellsTest, TheCellsOfTheLogGetTheirNewTextAndNothingElseChanges) {
    // The assertion makes sure the worksheet is larger than 1 MiB (4 * 256 KiB), the size this
    // test counts on to span several pieces.
    const int rows = 20000;  // a worksheet of several pieces
    Write(rows);
    std::string expected = ZipEntry(File, kSheet);
    ASSERT_GT(expected.size(), 4u * 256 * 1024);
    TNumberCellLog log(Dir.Path());
    // Every 397th row gets a log entry for column A. The expected XML is built by replacing only
    // the text between that cell's <v> and </v>, so any other change to the worksheet fails the
    // comparison.
    for (int row = 0; row < rows; row += 397) {
        const double value = row + 0.30000000000000004;
        log.Add({static_cast<std::uint32_t>(row), 0, value});
        // Worksheet rows count from 1, so row index 0 is cell A1.
        const std::size_t cell = expected.find("<c r=\"A" + std::to_string(row + 1) + "\"");
        const std::size_t text = expected.find("<v>", cell) + 3;
        expected.replace(text, expected.find("</v>", text) - text, ShortestNumberText(value));
    }
    RewriteNumberCells(File, kSheet, log);
    EXPECT_EQ(ZipEntry(File, kSheet), expected);
    // Row index 397 is cell A398. 397 + 0.30000000000000004 rounds to the double whose shortest
    // text is 397.3, and the cell's style attribute is kept.
    EXPECT_THAT(ZipEntry(File, kSheet), HasSubstr("<c r=\"A398\" s=\"1\"><v>397.3</v>"));
}

// Entries must name existing number cells in worksheet order. A8 lies beyond the three rows and B3
// holds text. An entry for row 1 after one for row 2 is reported as a missing A2, so the search
// does not go back.
TEST_F(RewriteNumberCellsTest, ACellTheWorksheetLacksOrThatHoldsNoNumberIsAnError) {
    Write(3);
    TNumberCellLog missing(Dir.Path());
    missing.Add({1, 0, 0.1});
    missing.Add({7, 0, 0.1});
    ExpectRefused(missing, "the worksheet has no number cell A8");
    TNumberCellLog text(Dir.Path());
    text.Add({2, 1, 0.1});
    ExpectRefused(text, "the cell B3 of the worksheet is no number cell");
    TNumberCellLog early(Dir.Path());
    early.Add({2, 0, 0.1});
    early.Add({1, 0, 0.1});  // out of order
    ExpectRefused(early, "the worksheet has no number cell A2");
}

// The second half of the file, holding the zip's end record, is cut away, so the workbook is
// refused as no archive. /dev/null is not a regular file and fails with EFCreateError.
TEST_F(RewriteNumberCellsTest, ADamagedWorkbookOrOneThatIsNoRegularFileIsRefused) {
    Write(3);
    TNumberCellLog log(Dir.Path());
    log.Add({0, 0, 0.1});
    std::string bytes = ReadFileBytes(File);
    WriteFileBytes(File, bytes.substr(0, bytes.size() / 2));
    ExpectRefused(log, "the file is no zip archive");
    EXPECT_THROW(RewriteNumberCells("/dev/null", kSheet, log), EFCreateError);
}

}  // namespace
}  // namespace tabulon
