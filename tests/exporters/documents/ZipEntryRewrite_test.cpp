/*
 * Tests RewriteZipEntry, which copies a zip archive to a new file and runs one entry's content
 * through a TZipEntryFilter. The test reads the archive bytes itself. RawEntries walks the central
 * directory from the end record and keeps each entry's record and its local header with stored
 * data. The fixture writes a 2000-row workbook as Source. One test grows, shrinks and empties the
 * worksheet and compares every other byte with Source. The other damages Source in chosen ways and
 * expects an error naming the cause.
 */
#include "exporters/documents/ZipEntryRewrite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

// Zip entry name of the worksheet being rewritten.
const char* const kSheet = "xl/worksheets/sheet1.xml";

// Little-endian 16-bit read, the byte order of zip header fields. at() throws std::out_of_range on
// a read past the end.
unsigned U16(const std::string& S, std::size_t Pos) {
    return static_cast<unsigned char>(S.at(Pos)) | static_cast<unsigned char>(S.at(Pos + 1)) << 8;
}
// Little-endian 32-bit read made of two 16-bit halves, low half first.
std::uint32_t U32(const std::string& S, std::size_t Pos) { return U16(S, Pos) | U16(S, Pos + 2) << 16; }
// Writes Value as four little-endian bytes; at() rejects a position past the end.
void SetU32(std::string& S, std::size_t Pos, std::uint32_t Value) {
    for (int i = 0; i < 4; ++i) S.at(Pos + i) = static_cast<char>(Value >> (8 * i));
}

// An entry of a zip archive as its central directory has it.
struct TRawEntry {
    std::string Name;
    std::size_t Record;       // where its record begins in the archive
    std::string RecordBytes;  // the record
    std::string Stored;       // its local header and data, as in the archive
};

// Searches from the back for the end-of-central-directory signature, so the last match is taken.
std::size_t EndOf(const std::string& Zip) { return Zip.rfind(std::string("PK\x05\x06", 4)); }

// Reads the entry count at end record +10 and the directory start at +16. Each central record is
// 46 fixed bytes plus its name, extra and comment lengths (at +28, +30, +32). Its local header
// offset is at +42.
std::vector<TRawEntry> RawEntries(const std::string& Zip) {
    std::vector<TRawEntry> entries;
    const std::size_t end = EndOf(Zip);
    std::size_t pos = U32(Zip, end + 16);
    for (unsigned i = 0; i < U16(Zip, end + 10); ++i) {
        const std::size_t length = 46 + U16(Zip, pos + 28) + U16(Zip, pos + 30) + U16(Zip, pos + 32);
        const std::uint32_t local = U32(Zip, pos + 42);
        // Stored is the 30-byte local header, its name and extra lengths (at +26 and +28), and the
        // compressed size taken from the central record at +20.
        const std::size_t stored = 30 + U16(Zip, local + 26) + U16(Zip, local + 28) + U32(Zip, pos + 20);
        entries.push_back(
            {Zip.substr(pos + 46, U16(Zip, pos + 28)), pos, Zip.substr(pos, length), Zip.substr(local, stored)});
        pos += length;
    }
    return entries;
}

// A filter that gives what a function makes of the whole content.
class TWholeFilter : public TZipEntryFilter {
public:
    // Put only collects pieces and writes nothing. Finish passes the whole content to the function
    // once and appends the result, so the function always sees the complete entry.
    explicit TWholeFilter(std::function<std::string(const std::string&)> Change) : FChange(std::move(Change)) {}
    void Put(const char* Data, std::size_t Size, std::string&) override { FContent.append(Data, Size); }
    void Finish(std::string& Out) override { Out += FChange(FContent); }

private:
    std::function<std::string(const std::string&)> FChange;
    std::string FContent;
};

class ZipEntryRewriteTest : public testing::Test {
protected:
    // 2000 text rows give a worksheet of some size. Each test then writes Target or overwrites
    // Source.
    void SetUp() override {
        TMemDataset ds;
        ds.AddFieldDef("S", ftString, 20);
        for (int i = 0; i < 2000; ++i) ds.AppendRow({"text " + std::to_string(i)});
        ds.Open();
        TTbXLSXExport exp;
        exp.SetDataset(&ds);
        exp.SetFileName(Source);
        exp.Execute();
    }

    TempDir Dir;
    std::string Source = Dir.File("source.xlsx");
    std::string Target = Dir.File("target.xlsx");
};

// Adding 300000 spaces, cutting to 100 bytes and emptying each change the worksheet's size, which
// moves every later entry. Those entries must arrive unaltered.
TEST_F(ZipEntryRewriteTest, TheEntryHoldsItsNewContentAndEveryOtherStaysByteForByte) {
    const std::string source = ReadFileBytes(Source);
    const std::vector<TRawEntry> before = RawEntries(source);
    ASSERT_GT(before.size(), 5u);
    // With the worksheet as the last entry, no entry would need to move and the offset checks
    // would prove nothing.
    ASSERT_NE(before.back().Name, kSheet) << "no entry after the worksheet moves";
    const std::string content = ZipEntry(Source, kSheet);
    const std::function<std::string(const std::string&)> changes[] = {
        [](const std::string& S) { return S + std::string(300000, ' '); },  // grows
        [](const std::string& S) { return S.substr(0, 100); },              // shrinks
        [](const std::string&) { return std::string(); }};
    for (const auto& change : changes) {
        TWholeFilter filter(change);
        RewriteZipEntry(Source, Target, kSheet, filter);
        const std::string target = ReadFileBytes(Target);
        const std::vector<TRawEntry> after = RawEntries(target);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(before[i].Name);
            ASSERT_EQ(after[i].Name, before[i].Name);
            if (before[i].Name == kSheet) {
                EXPECT_EQ(ZipEntry(Target, kSheet), change(content));
                continue;
            }
            // Local headers and data of the other entries must be identical bytes. Their central
            // record may differ only in the local header offset at +42, which is copied back from
            // the source before comparing.
            EXPECT_EQ(after[i].Stored, before[i].Stored);
            // The record differs only in its local header's offset.
            std::string record = after[i].RecordBytes;
            SetU32(record, 42, U32(before[i].RecordBytes, 42));
            EXPECT_EQ(record, before[i].RecordBytes);
        }
        // The end record, but for where the central directory begins.
        std::string end = target.substr(EndOf(target));
        // Only the directory start at +16 may change in the end record. The counts and the
        // directory size must match, because every record keeps its length.
        SetU32(end, 16, U32(source, EndOf(source) + 16));
        EXPECT_EQ(end, source.substr(EndOf(source)));
    }
}

// Each case damages a fresh copy of the source and writes it over Source. An identity filter means
// any failure comes from the damage. RewriteZipEntry must throw an Exception whose text holds the
// case's reason.
TEST_F(ZipEntryRewriteTest, ArchivesItCannotRewriteSoundlyAreRefused) {
    const std::string source = ReadFileBytes(Source);
    const std::size_t end = EndOf(source);
    // The last central record named kSheet decides where the worksheet's record and local header
    // lie.
    std::size_t sheetRecord = 0, sheetLocal = 0;
    for (const TRawEntry& entry : RawEntries(source))
        if (entry.Name == kSheet) {
            sheetRecord = entry.Record;
            sheetLocal = U32(source, entry.Record + 42);
        }
    // Start of the worksheet's data: 30 header bytes and the name, taking the local header to have
    // no extra field.
    const std::size_t sheetData = sheetLocal + 30 + std::string(kSheet).size();
    // The expected error text, the damage, and the entry to rewrite. Setting the end record's
    // entry counts (+8, +10) to 0xFFFF marks zip64. So do the central uncompressed size (+24) and
    // the local one (+22) set to 0xFFFFFFFF. A nonzero disk number at +4 means a split archive. A
    // wrong CRC-32 at central +16, or flipped bits 40 bytes into the data, is a damaged entry.
    const struct {
        const char* Why;
        std::function<void(std::string&)> Damage;
        const char* Name;
    } cases[] = {
        {"is no zip archive", [](std::string& Z) { Z = "not a zip archive at all"; }, kSheet},
        {"has zip64 records",
         [end](std::string& Z) { Z[end + 10] = Z[end + 8] = '\xFF', Z[end + 11] = Z[end + 9] = '\xFF'; }, kSheet},
        {"has zip64 records", [sheetRecord](std::string& Z) { SetU32(Z, sheetRecord + 24, 0xFFFFFFFF); }, kSheet},
        {"has zip64 records", [sheetLocal](std::string& Z) { SetU32(Z, sheetLocal + 22, 0xFFFFFFFF); }, kSheet},
        {"spans several disks", [end](std::string& Z) { Z[end + 4] = 1; }, kSheet},
        {"has a damaged entry", [sheetRecord](std::string& Z) { SetU32(Z, sheetRecord + 16, 0x12345678); }, kSheet},
        {"has a damaged entry", [sheetData](std::string& Z) { Z[sheetData + 40] ^= 0x55; }, kSheet},
        {"does not hold one entry xl/missing.xml", [](std::string&) {}, "xl/missing.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        std::string damaged = source;
        c.Damage(damaged);
        WriteFileBytes(Source, damaged);
        // The identity filter would copy the entry unchanged, so any refusal must come from the
        // damaged archive.
        TWholeFilter filter([](const std::string& S) { return S; });
        try {
            RewriteZipEntry(Source, Target, c.Name, filter);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.Why));
        }
    }
}

}  // namespace
}  // namespace tabulon
