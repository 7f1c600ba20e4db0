/*
 * Checks TMemDataset. Field definitions and rows are added to a closed dataset, and Open turns the
 * definitions into fields. The First/Eof/Next cursor then gives the rows in the order they were
 * appended. A row whose width differs from the field count, or a field defined once rows exist,
 * raises EDatabaseError.
 */
#include "platform/datasets/MemDataset.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

using V = TMemDataset::TValue;

TEST(MemDataset, GivesTheRowsInTheOrderAppended) {
    TMemDataset ds;
    ds.AddFieldDef("N", ftInteger);
    ds.AddFieldDef("S", ftString, 8);
    ds.AppendRow({V{std::int64_t{1}}, V{std::string("one")}});
    // A default V holds no value and reads as an empty string, hence "2:" in the expected text.
    ds.AppendRow({V{std::int64_t{2}}, V{}});
    ds.Open();
    EXPECT_EQ(ds.RowCount(), 2);
    EXPECT_EQ(ds.Fields(1)->ClassName(), "TStringField");
    EXPECT_EQ(ds.Fields(1)->Size(), 8);
    std::string seen;
    for (ds.First(); !ds.Eof(); ds.Next()) seen += ds.Fields(0)->AsString() + ":" + ds.Fields(1)->AsString() + ";";
    EXPECT_EQ(seen, "1:one;2:;");
}

TEST(MemDataset, RowsAppendedWhileOpenAreWalked) {
    TMemDataset ds;
    ds.AddFieldDef("N", ftInteger);
    ds.Open();
    EXPECT_TRUE(ds.Eof());
    ds.AppendRow({V{std::int64_t{7}}});
    // Eof was already true when this row was appended, so First is needed to move the cursor onto
    // it.
    ds.First();
    ASSERT_FALSE(ds.Eof());
    EXPECT_EQ(ds.Fields(0)->AsInteger(), 7);
}

TEST(MemDataset, RefusesRowsAndFieldsThatDoNotFit) {
    TMemDataset ds;
    ds.AddFieldDef("A", ftInteger);
    ds.AddFieldDef("B", ftInteger);
    try {
        ds.AppendRow({V{std::int64_t{1}}});
        ADD_FAILURE() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "A row of 1 values does not fit a dataset of 2 fields");
    }
    ds.AppendRow({V{}, V{}});
    // The field count is fixed once a row exists, even while the dataset is still closed.
    EXPECT_THROW(ds.AddFieldDef("C", ftInteger), EDatabaseError);
    ds.Open();
    EXPECT_THROW(ds.AddFieldDef("D", ftInteger), EDatabaseError);
    EXPECT_EQ(ds.FieldCount(), 2);
}

}  // namespace
}  // namespace tabulon
