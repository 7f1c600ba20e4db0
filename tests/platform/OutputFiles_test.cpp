/*
 * Tests TOutputFiles, which hands out a temporary path for each target and puts it in the target's
 * place only at Commit. Discard or destruction leaves the old files untouched. Each test builds
 * files in a TempDir, asks Create for a path to write, then checks the folder with Listing and the
 * bytes with ReadFileBytes. The cases cover copied permissions, chains of symbolic links, targets
 * that are not regular files and are written directly, repeated targets, and replacements that are
 * refused or fail. They also cover the free functions that map a temporary back to its target or
 * give it a sibling.
 */
#include "platform/OutputFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/StreamFaults.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The names in a folder, hidden ones too, sorted.
std::vector<std::string> Listing(const std::string& Folder) {
    // directory_iterator lists every entry except . and .., hidden ones included, so a leftover
    // temporary shows up; it does not descend into subfolders.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.push_back(entry.path().filename());
    // Sorting makes the result independent of the order the file system returns entries, so
    // ElementsAre can compare it directly.
    std::sort(names.begin(), names.end());
    return names;
}

unsigned Mode(const std::string& FileName) {
    struct stat info {};
    // stat follows symbolic links, so this is the mode of the file a link leads to; a failed call
    // is reported, and the zeroed info then yields 0.
    EXPECT_EQ(::stat(FileName.c_str(), &info), 0);
    // The mask keeps the permission bits with setuid, setgid and sticky and drops the file type,
    // so a 0604 file compares as 0604u.
    return info.st_mode & 07777;
}

TEST(OutputFilesTest, ANewFileTakesTheOldOnesPlaceAtCommitWithItsPermissions) {
    TempDir dir;
    const std::string target = dir.File("out.csv");
    WriteFileBytes(target, "old");
    // A mode other than the usual default shows whether Create copies permissions: the temporary
    // must carry 0604 before a byte is written to it.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    TOutputFiles files;
    const std::string temporary = files.Create(target);
    EXPECT_NE(temporary, target);
    EXPECT_EQ(std::filesystem::path(temporary).parent_path(), dir.Path());
    EXPECT_EQ(Mode(temporary), 0604u);
    WriteFileBytes(temporary, "new");
    // Until Commit the target keeps its old bytes, so a run that stops before Commit leaves the
    // old file as it was.
    EXPECT_EQ(ReadFileBytes(target), "old");
    files.Commit();
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(Mode(target), 0604u);
    // Only the target remains; the temporary no longer exists under its own name.
    EXPECT_THAT(Listing(dir.Path()), ElementsAre("out.csv"));
}

TEST(OutputFilesTest, DiscardAndDestructionLeaveTheOldFilesAsTheyWere) {
    TempDir dir;
    WriteFileBytes(dir.File("table.dbf"), "old table");
    // The loop runs twice on the same folder, first ending with Discard and then with the object
    // just going out of scope; the second run also shows that the first left nothing behind.
    for (const bool discard : {true, false}) {
        {
            TOutputFiles files;
            // table.cpg had no old file, and after undoing it must not appear either.
            WriteFileBytes(files.Create(dir.File("table.dbf")), "new table");
            WriteFileBytes(files.Create(dir.File("table.cpg")), "UTF-8");
            if (discard) files.Discard();
        }
        // The inner block has ended, so the destructor has run before the folder is checked.
        EXPECT_THAT(Listing(dir.Path()), ElementsAre("table.dbf"));
        EXPECT_EQ(ReadFileBytes(dir.File("table.dbf")), "old table");
    }
}

TEST(OutputFilesTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    WriteFileBytes(dir.File("real/data.csv"), "old");
    std::filesystem::create_symlink("real/data.csv", dir.File("link.csv"));
    // chain.csv reaches real/data.csv through two relative links; dangling.csv names a file that
    // does not exist yet.
    std::filesystem::create_symlink("link.csv", dir.File("chain.csv"));
    std::filesystem::create_symlink("real/missing.csv", dir.File("dangling.csv"));
    TOutputFiles files;
    const std::string viaChain = files.Create(dir.File("chain.csv"));
    const std::string viaDangling = files.Create(dir.File("dangling.csv"));
    // The temporary lies beside the file at the end of the chain, in real/, not beside the link
    // that was named.
    EXPECT_EQ(std::filesystem::path(viaChain).parent_path(), dir.File("real"));
    WriteFileBytes(viaChain, "new");
    WriteFileBytes(viaDangling, "created");
    files.Commit();
    // Both links are still links after Commit; only the file they lead to changed, and the
    // dangling link's target now exists with the new bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("chain.csv")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv")));
    EXPECT_EQ(ReadFileBytes(dir.File("real/data.csv")), "new");
    EXPECT_EQ(ReadFileBytes(dir.File("real/missing.csv")), "created");
    // No temporary is left in real/.
    EXPECT_THAT(Listing(dir.File("real")), ElementsAre("data.csv", "missing.csv"));
}

TEST(OutputFilesTest, WhatIsNoRegularFileIsWrittenInPlace) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.File("folder"));
    std::filesystem::create_symlink("/dev/null", dir.File("null.csv"));
    TOutputFiles files;
    // The list holds devices, descriptor paths, a FIFO, a folder, a link to a device and a path
    // under a missing folder; Create returns each unchanged, so writes go straight to it.
    for (const std::string& target :
         {std::string("/dev/null"), std::string("/dev/stdout"), std::string("/dev/fd/1"), dir.File("pipe"),
          dir.File("folder"), dir.File("null.csv"), dir.File("missing/out.csv")})
        EXPECT_EQ(files.Create(target), target);
    files.Commit();
    // Commit made nothing new: the folder holds only what the test created.
    EXPECT_THAT(Listing(dir.Path()), ElementsAre("folder", "null.csv", "pipe"));
}

TEST(OutputFilesTest, ATargetAskedForAgainIsTheSameFile) {
    TempDir dir;
    TOutputFiles files;
    const std::string first = files.Create(dir.File("page.html"));
    // A repeated target maps to the same temporary, so two writers of one target share one file; a
    // different target gets its own.
    EXPECT_EQ(files.Create(dir.File("page.html")), first);
    EXPECT_NE(files.Create(dir.File("page01.html")), first);
}

TEST(OutputFilesTest, AFileThatMayNotBeWrittenIsNotReplaced) {
    // Root can write a 0444 file anyway, so the refusal this test expects would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not hold for root";
    TempDir dir;
    const std::string target = dir.File("locked.csv");
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    TOutputFiles files;
    try {
        // Create throws at once, before any path is handed out.
        files.Create(target);
        FAIL() << "a read-only file would be replaced";
    } catch (const EFCreateError& e) {
        // The message names the target, not a temporary.
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + target + "\". Permission denied");
    }
    // The refused Create left no temporary behind.
    EXPECT_THAT(Listing(dir.Path()), ElementsAre("locked.csv"));
}

TEST(OutputFilesTest, AFileThatCannotBePutInPlaceIsKeptAndNamed) {
    TempDir dir;
    TOutputFiles files;
    const std::string blocked = files.Create(dir.File("blocked.csv"));
    const std::string free = files.Create(dir.File("free.csv"));
    WriteFileBytes(blocked, "complete");
    WriteFileBytes(free, "also complete");
    // A folder has taken the name meanwhile.
    std::filesystem::create_directory(dir.File("blocked.csv"));
    try {
        // Commit throws for blocked.csv, whose name is now taken by a folder.
        files.Commit();
        FAIL() << "the rename cannot have worked";
    } catch (const EInOutError& e) {
        // The message names both the target and the kept temporary, so the finished bytes can
        // still be found.
        EXPECT_EQ(std::string(e.what()), "Cannot put the new file \"" + dir.File("blocked.csv") +
                                             "\" in place. Is a directory; it is kept as \"" + blocked + "\"");
    }
    // The blocked output survives at its temporary path, and free.csv, created after it, was still
    // put in place: one failure does not stop the rest of Commit.
    EXPECT_EQ(ReadFileBytes(blocked), "complete");
    EXPECT_EQ(ReadFileBytes(dir.File("free.csv")), "also complete");
}

TEST(OutputFilesTest, AFileOfTheRunIsNamedAsAskedForAndBringsItsNeighbours) {
    TempDir dir;
    const std::string target = dir.File("table.dbf");
    TOutputFiles files;
    const std::string temporary = files.Create(target);
    // While the run is open, OutputFileTarget maps a temporary back to its target, and any other
    // path maps to itself.
    EXPECT_EQ(OutputFileTarget(temporary), target);
    EXPECT_EQ(OutputFileTarget(target), target);
    // OutputFileBeside gives the second path unchanged when the first is no temporary, and a new
    // temporary when it is one, so a companion file joins the same commit.
    EXPECT_EQ(OutputFileBeside(target, dir.File("other.cpg")), dir.File("other.cpg"));
    const std::string neighbour = OutputFileBeside(temporary, dir.File("table.cpg"));
    EXPECT_NE(neighbour, dir.File("table.cpg"));
    {
        TFileStream stream(temporary, fmCreate);
        // With the fault set at 1 the write below throws; it is set back to 0 inside the block,
        // before the stream is destroyed.
        FailFileStreamsAt(1);
        try {
            stream.Write("x");
            FAIL() << "the write did not fail";
        } catch (const EWriteError& e) {
            // The error names the target rather than the temporary path the stream really opened.
            EXPECT_THAT(e.what(), HasSubstr("Cannot write to file \"" + target + "\""));
        }
        FailFileStreamsAt(0);
    }
    WriteFileBytes(neighbour, "UTF-8");
    files.Commit();
    // After Commit the mapping is gone, so the old temporary path maps to itself.
    EXPECT_EQ(OutputFileTarget(temporary), temporary);
    // The neighbour was committed as table.cpg beside table.dbf.
    EXPECT_THAT(Listing(dir.Path()), ElementsAre("table.cpg", "table.dbf"));
    EXPECT_EQ(ReadFileBytes(dir.File("table.cpg")), "UTF-8");
}

}  // namespace
}  // namespace tabulon
