// The same export through the window and through `tabulon export` writes the
// same bytes, for every export type, on the sample database.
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

struct TRouteCase {
    const char* Caption;  // the item of the export-type page
    const char* Format;   // tabulon export --format
    // The window's exporters start from these settings; the command line is told them.
    std::vector<std::string> Sets;
};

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
    };
}

// Every file of a folder by name.
std::map<std::string, std::string> Files(const std::string& Dir) {
    std::map<std::string, std::string> Result;
    for (const auto& Entry : fs::directory_iterator(Dir)) Result[Entry.path().filename()] = ReadFile(Entry.path());
    return Result;
}

std::string Quote(const std::string& S) {
    std::string Result = "'";
    for (char C : S) Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
    return Result + "'";
}

// tabulon export with a stand-in xclip that keeps the clipboard text in a file.
void RunCommandLine(const TRouteCase& Case, const std::string& Table, const std::string& Dir) {
    const std::string Bin = Dir + "/../bin";
    fs::create_directories(Bin);
    { std::ofstream(Bin + "/xclip") << "#!/bin/sh\ncat > \"$TABULON_CLIP\"\n"; }
    fs::permissions(Bin + "/xclip", fs::perms::owner_all);
    std::string Command = "cd " + Quote(Dir) + " && env -u WAYLAND_DISPLAY DISPLAY=:0 PATH=" + Quote(Bin) +
                          ":\"$PATH\" TABULON_CLIP=" + Quote(Dir + "/clipboard.txt") + " " TABULON_PROGRAM +
                          " export --table " + Table + " --format " + Case.Format;
    if (std::string(Case.Format) != "clipboard") Command += " -o " + Table + "." + Case.Format;
    for (const std::string& Set : Case.Sets) Command += " --set " + Quote(Set);
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
}

void RunWindow(const TRouteCase& Case, TDataSet& Data, const std::string& Table, const std::string& Dir) {
    TMemoryClipboard Clipboard;
    SetClipboard(&Clipboard);
    TTbExportDialog Dialog;
    Dialog.SetDataset(&Data);
    Dialog.SetAllowOpenFile(false);
    Dialog.SetFileName(Dir + "/" + Table + ".xls");
    RunDialog(Dialog, [&](TfrmExport& Form) {
        for (QRadioButton* Item : Form.findChild<QGroupBox*>("rgExpType")->findChildren<QRadioButton*>())
            if (Item->text() == Case.Caption) Item->click();
        ASSERT_EQ(Form.GetExportType(), [&] {
            for (int T = aeExcel; T <= aeClipboard; ++T)
                if (std::string(ExportTypeInfo(static_cast<TAllowedExport>(T)).Caption) == Case.Caption)
                    return static_cast<TAllowedExport>(T);
            return aeExcel;
        }());
        auto Done = AnswerNextMessageBox("RecordsExportedBox", QMessageBox::Ok);
        Child<QPushButton>(&Form, "btStart")->click();
        EXPECT_THAT(Done->Text, ::testing::EndsWith("record(s) are exported!"));
    });
    SetClipboard(nullptr);
    if (std::string(Case.Format) == "clipboard")
        std::ofstream(Dir + "/clipboard.txt", std::ios::binary) << Clipboard.AsText();
}

class ExportRoutes : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportRoutes, WindowAndCommandLineWriteTheSameBytes) {
    const std::string Table = GetParam();
    TSQLiteDataset Data;
    Data.SetDatabaseName(SampleDatabasePath());
    Data.SetTableName(Table);
    Data.Open();
    for (const TRouteCase& Case : Cases()) {
        SCOPED_TRACE(Case.Format);
        const std::string Root = ScratchDir(std::string("routes_") + Table + "_" + Case.Format);
        const std::string Window = Root + "/window", Cli = Root + "/cli";
        fs::create_directories(Window);
        fs::create_directories(Cli);
        RunWindow(Case, Data, Table, Window);
        RunCommandLine(Case, Table, Cli);
        const auto WindowFiles = Files(Window), CliFiles = Files(Cli);
        ASSERT_FALSE(WindowFiles.empty());
        ASSERT_EQ(WindowFiles.size(), CliFiles.size());
        for (const auto& [Name, Bytes] : WindowFiles) {
            ASSERT_TRUE(CliFiles.count(Name)) << Name;
            EXPECT_FALSE(Bytes.empty()) << Name;
            EXPECT_TRUE(Bytes == CliFiles.at(Name)) << Name << " differs";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SampleTables, ExportRoutes, ::testing::Values("alltypes", "texts"));

}  // namespace
}  // namespace tabulon::test
