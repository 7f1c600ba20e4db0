/*
 * Tests TIniFile against real files in temporary folders. Reading looks up sections and keys
 * without regard to case. Each write or delete saves the whole file at once and leaves every other
 * line byte for byte. Further tests pin down integer and Boolean parsing, missing and non-regular
 * files, and malformed input reported with its line number. They also cover refused values that
 * would add lines, a failed save that keeps the former state, and a save that keeps mode, byte
 * order mark and symbolic link.
 */
#include "platform/IniFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Classes.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;
using namespace std::string_literals;

// Comments, blank lines, a line that is no entry, LF-only lines, blanks
// around "=" and a last line without a line end: all must survive edits.
const std::string ExistingFile =
    "; Tabulon export options\r\n"
    "\r\n"
    "[General]\r\n"
    "ExportType=3\r\n"
    "FileName = old.xls \r\n"
    "; keep this comment\r\n"
    "\r\n"
    "[Formats]\n"
    "Integer=#,##0\n"
    "\n"
    "[Other]\r\n"
    "a line without equals sign\r\n"
    "last=1";

TEST(IniFileTest, EditsKeepEveryOtherLineByteForByte) {
    TempDir dir;
    const std::string path = dir.File("options.cfg");
    WriteFileBytes(path, ExistingFile);
    TIniFile ini(path);
    ini.WriteInteger("general", "EXPORTTYPE", 5);           // in place, found without regard to case
    ini.WriteString("General", "FileName", "new.xls");      // in place, blanks around "=" dropped
    ini.WriteBool("General", "OpenFileAfterExport", true);  // after the last key, before the comment
    ini.WriteString("Formats", "Float", "0.00");            // before the section's trailing blank line
    ini.WriteString("Other", "added", "x");                 // after a last line that had no line end
    ini.WriteString("Fields", "Name", "1");                 // a new section at the end
    const std::string actual = ReadFileBytes(path);
    // The golden file ini/edited.cfg holds the expected bytes after all six edits.
    EXPECT_TRUE(test::MatchesGolden("ini/edited.cfg", actual));
    // Every write was saved at once: a fresh reader sees them all.
    TIniFile again(path);
    EXPECT_EQ(again.ReadInteger("General", "ExportType", 0), 5);
    EXPECT_EQ(again.ReadString("Other", "last", ""), "1");
    EXPECT_TRUE(again.ReadBool("General", "OpenFileAfterExport", false));
}

TEST(IniFileTest, NewFileIsWrittenWithCrLfAndNoBlanksAroundEquals) {
    TempDir dir;
    const std::string path = dir.File("new.cfg");
    // The file does not exist yet, and the first write creates it.
    TIniFile ini(path);
    ini.WriteInteger("General", "ExportType", 12);
    ini.WriteBool("General", "OpenFileAfterExport", false);
    ini.WriteString("Formats", "Float", " #,##0.00 ");
    // A new section follows a blank line, and the value is written with its surrounding blanks as
    // given.
    EXPECT_EQ(ReadFileBytes(path),
              "[General]\r\nExportType=12\r\nOpenFileAfterExport=0\r\n"
              "\r\n[Formats]\r\nFloat= #,##0.00 \r\n");
    // Reading trims the blanks the write kept, so " #,##0.00 " reads back as "#,##0.00".
    EXPECT_EQ(ini.ReadString("Formats", "Float", ""), "#,##0.00");
}

TEST(IniFileTest, ReadingFindsKeysWithoutRegardToCase) {
    TempDir dir;
    const std::string path = dir.File("read.ini");
    WriteFileBytes(path,
                   "top=before any section\n"
                   "[Colors]\n"
                   "  Font-Color =\t0xFFFFFF \n"
                   ";Comment=not a key\n"
                   "Path=a=b\n"
                   "Empty=\n"
                   "path=second\n"
                   "[colors]\n"
                   "Extra=in the second heading\n"
                   "[Grüße]\n"
                   "Key=ü\n");
    TIniFile ini(path);
    struct Case {
        const char* Section;
        const char* Ident;
        const char* Expected;
    };
    const Case cases[] = {
        {"COLORS", "font-color", "0xFFFFFF"},  // blanks and tabs trimmed at both ends
        {"Colors", "Path", "a=b"},             // the value runs from the first "="
        {"Colors", "Empty", ""},
        {"Colors", ";Comment", "default"},  // comment lines are no entries
        {"Colors", "Extra", "default"},     // the first of equal headings is the section
        {"Colors", "top", "default"},       // lines above the first heading belong to none
        {"Grüße", "Key", "ü"},
        {"Missing", "Key", "default"},
        {"Colors", "Missing", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "default"), c.Expected) << c.Section << "/" << c.Ident;
    // ValueExists finds a key whose value is empty. "Extra" sits under the second [colors]
    // heading, which lookups ignore.
    EXPECT_TRUE(ini.SectionExists("colors"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
    EXPECT_TRUE(ini.ValueExists("colors", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("colors", "Extra"));

    TStringList names;
    names.Add("stale");
    // ReadSection replaces the list's contents, so "stale" is gone afterwards.
    ini.ReadSection("colors", &names);
    // Both Path and path are listed in file order and as spelled, although ReadString answers from
    // the first one.
    EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Font-Color", "Path", "Empty", "path"}));
    ini.ReadSections(&names);
    // Each section is listed once, under the spelling of its first heading.
    EXPECT_EQ(names.Lines(), (std::vector<std::string>{"Colors", "Grüße"}));
}

TEST(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreatedByReading) {
    TempDir dir;
    const std::string path = dir.File("absent.cfg");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("General", "FileName", "keep.xls"), "keep.xls");
    EXPECT_EQ(ini.ReadInteger("General", "ExportType", 7), 7);
    EXPECT_TRUE(ini.ReadBool("General", "OpenFileAfterExport", true));
    // Reading a missing file must not create it.
    EXPECT_FALSE(std::filesystem::exists(path));
    // A missing parent folder is no error for reading either.
    TIniFile inMissingFolder(dir.File("no-folder/absent.cfg"));
    EXPECT_EQ(inMissingFolder.ReadString("A", "B", "d"), "d");
}

TEST(IniFileTest, OnlyARegularFileIsReadOrReplaced) {
    test::TempDir dir;
    const std::string fifo = dir.File("options.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Reading neither waits for a writer of the FIFO nor reads a device without end.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null"), dir.Path()}) {
        SCOPED_TRACE(path);
        // Each path is refused when the TIniFile is constructed, before any read call.
        EXPECT_THROW(TIniFile ini(path), EFOpenError);
    }
    // A path that turns into something else between reading and saving keeps what it is.
    const std::string later = dir.File("later.ini");
    // The reader is built while nothing is at the path. The FIFO appears only afterwards, so the
    // save meets it.
    TIniFile ini(later);
    ASSERT_EQ(::mkfifo(later.c_str(), 0600), 0);
    try {
        ini.WriteString("Colors", "Text", "#000000");
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + later + "\". It is not a regular file");
    }
    struct stat info {};
    ASSERT_EQ(::stat(later.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The folder holds only the two FIFOs: no temporary file is left and later.ini was not
    // replaced.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(IniFileTest, IntegersReadDecimalOrHex) {
    struct Case {
        const char* Text;
        std::int64_t Expected;
    };
    // Hex is taken as an unsigned 64-bit pattern, so 0xFFFFFFFFFFFFFFFF reads as -1. Decimal has
    // to fit int64: 9223372036854775808 is one past INT64_MAX and gives the default.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {" 12 ", 12},
        {"0x0000FF", 255},
        {"0XFFFFFF", 16777215},
        {"0xffffff", 16777215},
        {"0x8000000F", 2147483663},
        {"0xFFFFFFFFFFFFFFFF", -1},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        // No number: the default.
        {"", -99},
        {"abc", -99},
        {"12abc", -99},
        {"1 2", -99},
        {"0x", -99},
        {"0xFG", -99},
        {"0x10000000000000000", -99},
        {"9223372036854775808", -99},
        {"1.5", -99},
        {"-", -99},
        {"true", -99},
    };
    TempDir dir;
    const std::string path = dir.File("numbers.ini");
    std::string file = "[N]\r\n";
    // Each case becomes key k0, k1 and so on in one section, so the whole table is read from a
    // single file.
    for (std::size_t i = 0; i < std::size(cases); ++i) file += "k" + std::to_string(i) + "=" + cases[i].Text + "\r\n";
    WriteFileBytes(path, file);
    TIniFile ini(path);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ini.ReadInteger("N", "k" + std::to_string(i), -99), cases[i].Expected) << '"' << cases[i].Text << '"';
}

TEST(IniFileTest, EightDigitHexReadsBackAsTheNegative32BitColour) {
    TempDir dir;
    TIniFile ini(dir.File("colours.htf"));
    ini.WriteString("Table options", "Border-color", "0x8000000F");
    // 0x8000000F is 2147483663 as int64, which is too large for int32. The cast keeps the low 32
    // bits, giving a negative colour.
    const std::int32_t colour = static_cast<std::int32_t>(ini.ReadInteger("Table options", "Border-color", 0));
    EXPECT_EQ(colour, static_cast<std::int32_t>(0x8000000F));
    EXPECT_LT(colour, 0);
}

TEST(IniFileTest, BooleansAreWrittenAsDigitsAndReadAsIntegers) {
    TempDir dir;
    const std::string path = dir.File("b.ini");
    WriteFileBytes(path, "[B]\nzero=0\none=1\ntwo=2\nminus=-1\nword=true\n");
    TIniFile ini(path);
    // ReadBool reads an integer and treats any non-zero value as true. Text that is no number
    // gives the default, as the two calls on "word" show.
    EXPECT_FALSE(ini.ReadBool("B", "zero", true));
    EXPECT_TRUE(ini.ReadBool("B", "one", false));
    EXPECT_TRUE(ini.ReadBool("B", "two", false));
    EXPECT_TRUE(ini.ReadBool("B", "minus", false));
    EXPECT_FALSE(ini.ReadBool("B", "word", false));  // no number: the default
    EXPECT_TRUE(ini.ReadBool("B", "word", true));
    ini.WriteBool("B", "zero", true);
    ini.WriteBool("B", "one", false);
    // The file keeps its LF line ends, and only the two edited values change, written as 1 and 0.
    EXPECT_EQ(ReadFileBytes(path), "[B]\nzero=1\none=0\ntwo=2\nminus=-1\nword=true\n");
}

TEST(IniFileTest, DeletingKeysAndSections) {
    TempDir dir;
    const std::string path = dir.File("d.ini");
    WriteFileBytes(path, "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
    TIniFile ini(path);
    // Names match without regard to case, so "a"/"X" removes x from [A]. Deleting a missing key
    // changes nothing.
    ini.DeleteKey("a", "X");
    ini.DeleteKey("A", "missing");
    EXPECT_EQ(ReadFileBytes(path), "[A]\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
    // Erasing A removes both matching headings with their entries, and the blank line that ended
    // the first section.
    ini.EraseSection("A");
    EXPECT_EQ(ReadFileBytes(path), "[B]\r\nz=3\r\n");
    // The section is gone in its lowercase spelling too.
    EXPECT_FALSE(ini.SectionExists("a"));
}

TEST(IniFileTest, MalformedFilesNameFileAndLine) {
    struct Case {
        std::string Content;
        std::string Reason;
    };
    const Case cases[] = {
        {"[General]\r\nExportType=3\r\nFile\0Name=x\r\n"s, " at line 3: NUL byte (this is not a text file)"},
        {"[General]\nExportType=3\n\n  [Formats\nInteger=0\n", " at line 4: section heading without closing \"]\""},
    };
    TempDir dir;
    const std::string path = dir.File("bad.cfg");
    for (const Case& c : cases) {
        WriteFileBytes(path, c.Content);
        try {
            TIniFile ini(path);
            ADD_FAILURE() << "read a malformed file: " << c.Reason;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), "Malformed ini file \"" + path + "\"" + c.Reason);
        }
    }
}

TEST(IniFileTest, LinesThatWouldBreakTheFileAreRefusedAndNothingChanges) {
    TempDir dir;
    const std::string path = dir.File("safe.cfg");
    WriteFileBytes(path, "[General]\r\nFileName=a.xls\r\n");
    TIniFile ini(path);
    // CR, LF or NUL in a value, key or section name would split or cut a line when saved, so each
    // write throws.
    EXPECT_THROW(ini.WriteString("General", "FileName", "b.xls\r\n[Injected]"), Exception);
    EXPECT_THROW(ini.WriteString("General", "Key\nOther", "1"), Exception);
    EXPECT_THROW(ini.WriteString("Sec\r", "Key", "1"), Exception);
    EXPECT_THROW(ini.WriteString("General", "FileName", "a\0b"s), Exception);
    // Neither the file nor the state held in memory changed after the refused writes.
    EXPECT_EQ(ReadFileBytes(path), "[General]\r\nFileName=a.xls\r\n");
    EXPECT_EQ(ini.ReadString("General", "FileName", ""), "a.xls");
}

TEST(IniFileTest, FailedSaveKeepsTheFormerState) {
    TempDir dir;
    const std::string folder = dir.File("gone");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/x.cfg";
    WriteFileBytes(path, "[S]\r\nk=old\r\n");
    TIniFile ini(path);
    // The folder vanishes after reading, so the save cannot create its file.
    std::filesystem::remove_all(folder);
    try {
        ini.WriteString("S", "k", "new");
        FAIL() << "saving into a removed folder reported success";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + path + "\". No such file or directory");
    }
    // The failed write is not kept in memory, so the old value is still read.
    EXPECT_EQ(ini.ReadString("S", "k", ""), "old");
}

TEST(IniFileTest, SavingKeepsModeMarkAndLinkAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string target = dir.File("real.cfg");
    const std::string link = dir.File("link.cfg");
    // The file starts with a UTF-8 byte order mark, which has to survive the save and must not
    // hide the [S] heading.
    WriteFileBytes(target, "\xEF\xBB\xBF[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // The link target is relative and resolves from the link's own folder.
    std::filesystem::create_symlink("real.cfg", link);
    TIniFile ini(link);
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 1);
    ini.WriteInteger("S", "k", 2);
    // Saving writes through to the target instead of replacing the link with a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "\xEF\xBB\xBF[S]\r\nk=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The 0640 permission bits survive the save.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    // Only the target and the link remain, so no temporary file was left behind.
    EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace tabulon
