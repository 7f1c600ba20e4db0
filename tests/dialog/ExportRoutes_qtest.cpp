// The same export through the window and through `tabulon export` writes the
// same bytes, for every export type, on the sample database; an XLSX workbook
// the same parts but for the time it was written.
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "dialog/TbExportDlg.h"
#include "platform/Services.h"
#include "platform/datasets/SQLiteDataset.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

namespace fs = std::filesystem;

// One export type as both routes name it: Caption matches both the radio-button text and
// ExportTypeInfo's caption.
struct TRouteCase {
    const char* Caption;  // the item of the export-type page
    const char* Format;   // tabulon export --format
    // The window's exporters start from these settings; the command line is told them.
    std::vector<std::string> Sets;
};

// Shared by the four plain-text formats.
const std::vector<std::string> kAsciiSets = {"TxtOptions.Spacing=2"};

std::vector<TRouteCase> Cases() {
    return {
        {"MS Excel", "xls", {}},
        {"MS Word", "doc", {}},
        {"RTF", "rtf", {}},
        {"HTML",
         "html",
         {"Header=", "Footer=", "GenerateIndex=true", "BoolAsCheckBox=true", "HTMLOptions.DefaultOptions=[doFontSize]",
          "HTMLOptions.TextFont.Name=Arial", "HTMLOptions.TextFont.Size=8", "HTMLTemplate=htCustom",
          "HTMLTemplate=htClassic", "HTMLOptions.AdvancedAttributes+=", "TableOptions.AdvancedAttributes+="}},
        {"Text file", "txt", kAsciiSets},
        {"XML", "xml", {"XMLOptions.Version=1.0"}},
        {"DBF", "dbf", {}},
        {"CSV file", "csv", kAsciiSets},
        {"DIFF file", "dif", kAsciiSets},
        {"SYLK file", "slk", kAsciiSets},
        {"LaTeX",
         "tex",
         {"LaTeXOptions.DocumentParams=a4paper", "LaTeXOptions.CodePage=1251", "LaTeXOptions.Languages=english",
          "Preambula=\\topmargin -2cm", "Preambula+=\\oddsidemargin -1cm"}},
        {"SQL", "sql", {"CommitStatement=COMMIT WORK;", "NullString=NULL"}},
        {"Windows Clipboard", "clipboard", {"ExportType=etFixed", "ClipboardViewer=Clipbrd.exe"}},
        {"XLSX", "xlsx", {}},
        {"JSON", "json", {}},
        {"JSON Lines", "jsonl", {}},
    };
}

// POSIX shell single-quoting: each ' becomes '\'', so it's becomes 'it'\''s'.
std::string Quote(const std::string& S) {
    std::string result = "'";
    for (char c : S) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// What two runs of the same export share: the bytes of a file; of a workbook
// every part in the zip but docProps/core.xml, which holds the time it was
// created, each part named before its bytes.
std::string Comparable(const fs::path& File) {
    // Every format except XLSX is compared as raw bytes.
    if (File.extension() != ".xlsx") return ReadFile(File);
    // For root/window/alltypes.xlsx this is root/window_alltypes.xlsx.parts, outside the folder
    // being listed, so it never shows up as an output file.
    const fs::path parts = File.parent_path().parent_path() /
                           (File.parent_path().filename().string() + "_" + File.filename().string() + ".parts");
    // Sorting the part names makes the result independent of zip entry order; each part is written
    // as its name, a newline, then its bytes.
    const std::string command =
        "/usr/bin/python3 -c 'import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for n in sorted(z.namelist()):\n"
        "    if n != \"docProps/core.xml\": sys.stdout.buffer.write(n.encode() + b\"\\n\" + z.read(n))' " +
        Quote(File.string()) + " > " + Quote(parts.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadFile(parts);
}

// Every file of a folder by name.
std::map<std::string, std::string> Files(const std::string& Dir) {
    std::map<std::string, std::string> result;
    // Keyed by file name, so the two folders are compared name by name.
    for (const auto& entry : fs::directory_iterator(Dir)) result[entry.path().filename()] = Comparable(entry.path());
    return result;
}

// tabulon export with a stand-in xclip that keeps the clipboard text in a file,
// with the display formats the window writes.
void RunCommandLine(const TRouteCase& Case, const std::string& Table, const std::string& Dir) {
    // The bin folder sits beside the route folders, so it is not compared; the script copies its
    // standard input into the file named by TABULON_CLIP.
    const std::string bin = Dir + "/../bin";
    fs::create_directories(bin);
    { std::ofstream(bin + "/xclip") << "#!/bin/sh\ncat > \"$TABULON_CLIP\"\n"; }
    fs::permissions(bin + "/xclip", fs::perms::owner_all);
    // Unsetting WAYLAND_DISPLAY, setting an X display and putting bin first on PATH sends any
    // xclip call to the script above.
    std::string command = "cd " + Quote(Dir) + " && env -u WAYLAND_DISPLAY DISPLAY=:0 PATH=" + Quote(bin) +
                          ":\"$PATH\" TABULON_CLIP=" + Quote(Dir + "/clipboard.txt") + " " TABULON_PROGRAM +
                          " export --table " + Table + " --format " + Case.Format + " --values display";
    // The clipboard format writes no file; its text reaches clipboard.txt through the script.
    if (std::string(Case.Format) != "clipboard") command += " -o " + Table + "." + Case.Format;
    for (const std::string& set : Case.Sets) command += " --set " + Quote(set);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void RunWindow(const TRouteCase& Case, TDataSet& Data, const std::string& Table, const std::string& Dir) {
    // Collects the window's clipboard output in memory; it is written to clipboard.txt afterwards
    // so both folders hold a file of the same name.
    TMemoryClipboard clipboard;
    SetClipboard(&clipboard);
    TTbExportDialog dialog;
    dialog.SetDataset(&Data);
    dialog.SetAllowOpenFile(false);
    // The files are compared by name, so the window's output must end up named Table.<format> like
    // the command line's.
    dialog.SetFileName(Dir + "/" + Table + ".xls");
    RunDialog(dialog, [&](TfrmExport& Form) {
        for (QRadioButton* item : Form.findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>())
            if (item->text() == Case.Caption) item->click();
        // Finds the export type whose caption is Case.Caption, falling back to aeExcel, and checks
        // that clicking the radio button selected it.
        ASSERT_EQ(Form.GetExportType(), [&] {
            for (int T = aeExcel; T <= LastExportType; ++T)
                if (std::string(ExportTypeInfo(static_cast<TAllowedExport>(T)).Caption) == Case.Caption)
                    return static_cast<TAllowedExport>(T);
            return aeExcel;
        }());
        // Set up before Start is clicked, because the message box that reports the record count is
        // modal.
        auto done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_THAT(done->Text, ::testing::EndsWith("record(s) are exported!"));
    });
    SetClipboard(nullptr);
    if (std::string(Case.Format) == "clipboard")
        std::ofstream(Dir + "/clipboard.txt", std::ios::binary) << clipboard.AsText();
}

class ExportRoutes : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportRoutes, WindowAndCommandLineWriteTheSameBytes) {
    const std::string table = GetParam();
    TSQLiteDataset data;
    data.SetDatabaseName(SampleDatabasePath());
    data.SetTableName(table);
    data.Open();
    for (const TRouteCase& Case : Cases()) {
        SCOPED_TRACE(Case.Format);
        // A fresh folder for each table and format, with window and cli subfolders for the two
        // routes.
        const std::string root = ScratchDir(std::string("routes_") + table + "_" + Case.Format);
        const std::string window = root + "/window", cli = root + "/cli";
        fs::create_directories(window);
        fs::create_directories(cli);
        RunWindow(Case, data, table, window);
        RunCommandLine(Case, table, cli);
        const auto windowFiles = Files(window), cliFiles = Files(cli);
        ASSERT_FALSE(windowFiles.empty());
        // Both routes must write the same set of files, none of them empty, with equal contents.
        ASSERT_EQ(windowFiles.size(), cliFiles.size());
        for (const auto& [Name, Bytes] : windowFiles) {
            ASSERT_TRUE(cliFiles.count(Name)) << Name;
            EXPECT_FALSE(Bytes.empty()) << Name;
            EXPECT_TRUE(Bytes == cliFiles.at(Name)) << Name << " differs";
        }
    }
}

// Each sample table runs every case in Cases().
INSTANTIATE_TEST_SUITE_P(SampleTables, ExportRoutes, ::testing::Values("alltypes", "texts"));

}  // namespace
}  // namespace tabulon::test
