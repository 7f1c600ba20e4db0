/*
 * Tests the platform services that can be swapped: the shell that opens, prints or runs files, the
 * clipboard, and the text measurer. Each has a memory or fixed version that SetShell, SetClipboard
 * or SetTextMeasurer installs, and nullptr restores the system default. The system tests run
 * scripts made by MakeScript and found through a changed PATH; WaitForFile polls for their output
 * because the started programs run on their own. The clipboard tests use a fixture whose scripts
 * record arguments and input. The measurer tests check relations and ranges for FreeType and exact
 * sums for the fixed formula.
 */
#include "platform/Services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/Graphics.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;

// Sets an environment variable for one test and puts it back afterwards.
class TScopedEnv {
public:
    TScopedEnv(const char* Name, const char* Value) : FName(Name) {
        // The old value is saved before any change, and a nullptr Value unsets the variable.
        if (const char* old = std::getenv(Name)) FOld = old;
        if (Value)
            ::setenv(Name, Value, 1);
        else
            ::unsetenv(Name);
    }
    // An empty old value is restored as empty and an unset one stays unset, since FOld tells the
    // two apart.
    ~TScopedEnv() {
        if (FOld)
            ::setenv(FName.c_str(), FOld->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }

private:
    std::string FName;
    std::optional<std::string> FOld;
};

void MakeScript(const std::string& Path, const std::string& Body) {
    WriteFileBytes(Path, "#!/bin/sh\n" + Body);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_EQ(::chmod(Path.c_str(), 0755), 0);
}

// The started program runs on its own; wait for what it writes.
std::string WaitForFile(const std::string& Path) {
    // Polls for up to ten seconds, in steps of 10 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(Path)) {
            const std::string content = ReadFileBytes(Path);
            // A file counts only once it ends in a newline, so a half-written file is not
            // returned.
            if (!content.empty() && content.back() == '\n') return content;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This text matches no expected value, so a timeout shows up as a plain mismatch.
    return "(nothing written)";
}

TEST(ShellTest, CurrentServiceCanBeReplacedAndRestored) {
    TMemoryShell memory;
    SetShell(&memory);
    Shell().ShellExecute("open", "a.html");
    Shell().ShellExecute("print", "b.rtf");
    // After SetShell(nullptr), memory still holds both calls with their verb and file name, in
    // order.
    SetShell(nullptr);
    ASSERT_EQ(memory.Calls.size(), 2u);
    EXPECT_EQ(memory.Calls[0].Verb, "open");
    EXPECT_EQ(memory.Calls[0].FileName, "a.html");
    EXPECT_EQ(memory.Calls[1].Verb, "print");
    EXPECT_NE(dynamic_cast<TPosixShell*>(&Shell()), nullptr);
}

TEST(PosixShellTest, StartsAProgramWithoutAShell) {
    TempDir dir;
    // Through a shell this name would run a second command.
    const std::string program = dir.File("run me; touch injected");
    // The script writes its argument count to marker in its own folder; 0 shows that an empty verb
    // runs the file itself with no arguments.
    MakeScript(program, "echo \"$#\" > \"$(dirname \"$0\")/marker\"\n");
    TPosixShell shell;
    shell.ShellExecute("", program);
    EXPECT_EQ(WaitForFile(dir.File("marker")), "0\n");
    // Neither the temp folder nor the current one got injected, so the semicolon stayed part of a
    // file name.
    EXPECT_FALSE(std::filesystem::exists(dir.File("injected")));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    // The program was not our child to wait for: nothing is left to reap.
    int status = 0;
    // waitpid(-1, WNOHANG) fails with ECHILD only when this process has no children at all,
    // running or finished.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(PosixShellTest, OpenAndPrintPassTheFileAsOneArgument) {
    TempDir dir;
    // Stand-ins for xdg-open and lp that write down the arguments they got, one a line.
    for (const char* tool : {"xdg-open", "lp"}) {
        const std::string log = dir.File(std::string(tool) + ".log");
        // Each script prints its arguments one per line in brackets to a .tmp file and then moves
        // it, so WaitForFile only sees a complete log.
        MakeScript(dir.File(tool),
                   "printf '[%s]\\n' \"$@\" > \"" + log + ".tmp\" && mv \"" + log + ".tmp\" \"" + log + "\"\n");
    }
    // The script folder comes first in PATH, so these scripts are found before any installed
    // tools.
    TScopedEnv path("PATH", (dir.Path() + ":" + std::getenv("PATH")).c_str());
    TPosixShell shell;

    // The name reaches xdg-open as one argument with $(date) and the quotes untouched, so no shell
    // expanded it.
    shell.ShellExecute("open", "my report $(date) 'q'.html");
    EXPECT_EQ(WaitForFile(dir.File("xdg-open.log")), "[my report $(date) 'q'.html]\n");

    // The verb is matched regardless of case: PRINT runs lp.
    shell.ShellExecute("PRINT", "-n 99 file.rtf");
    // A name that starts like an option is passed as a path.
    EXPECT_EQ(WaitForFile(dir.File("lp.log")), "[./-n 99 file.rtf]\n");
}

TEST(PosixShellTest, FailuresAreIgnored) {
    TPosixShell shell;
    // A missing program, an unknown verb and an empty name each return without an exception.
    EXPECT_NO_THROW(shell.ShellExecute("", "/no/such/program"));
    EXPECT_NO_THROW(shell.ShellExecute("explore", "/tmp"));
    EXPECT_NO_THROW(shell.ShellExecute("open", ""));
}

TEST(ClipboardTest, CurrentServiceCanBeReplacedAndRestored) {
    TMemoryClipboard memory;
    SetClipboard(&memory);
    Clipboard().SetAsText("first");
    Clipboard().SetAsText("second");
    EXPECT_EQ(Clipboard().AsText(), "second");
    // SetCount counts the SetAsText calls, and AsText gives the last text set.
    EXPECT_EQ(memory.SetCount, 2);
    SetClipboard(nullptr);
    EXPECT_NE(dynamic_cast<TSystemClipboard*>(&Clipboard()), nullptr);
}

TEST(SystemClipboardTest, WithoutADisplayRaisesAClearError) {
    TScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // Both variables are unset for this test only; TScopedEnv restores them afterwards.
    TScopedEnv x11("DISPLAY", nullptr);
    TSystemClipboard clipboard;
    try {
        clipboard.SetAsText("text");
        FAIL() << "put text on a clipboard that does not exist";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No clipboard available: neither WAYLAND_DISPLAY nor DISPLAY is set");
    }
    // Reading without a display fails as well.
    EXPECT_THROW(clipboard.AsText(), Exception);
}

// Stand-ins for the clipboard tools in a folder of their own: the copy tool
// keeps its input and arguments in files, the paste tool gives the input back.
class FakeClipboardToolsTest : public ::testing::Test {
protected:
    // Without CopyBody, the copy script writes its arguments to args and its input to clip; the
    // paste script exits 1 when clip is missing and otherwise prints it. /bin/cat is given by full
    // path because PATH holds only the test folder.
    void MakeTools(const char* Copy, const char* Paste, const std::string& CopyBody = {}) {
        const std::string clip = dir.File("clip");
        MakeScript(dir.File(Copy), CopyBody.empty() ? "printf '[%s]\\n' \"$@\" > \"" + dir.File("args") +
                                                          "\"\n/bin/cat > \"" + clip + "\"\n"
                                                    : CopyBody);
        if (Paste) MakeScript(dir.File(Paste), "[ -f \"" + clip + "\" ] || exit 1\n/bin/cat \"" + clip + "\"\n");
    }
    // Members are built in order: dir first, because path needs its path, and PATH is restored
    // before dir is removed.
    TempDir dir;
    TScopedEnv path{"PATH", dir.Path().c_str()};
    TSystemClipboard clipboard;
};

TEST_F(FakeClipboardToolsTest, WaylandTextGoesThroughWlCopysInput) {
    TScopedEnv wayland("WAYLAND_DISPLAY", "wayland-test");
    TScopedEnv x11("DISPLAY", nullptr);
    MakeTools("wl-copy", "wl-paste");
    // The paste tool fails while clip is missing, and AsText turns that into empty text.
    EXPECT_EQ(clipboard.AsText(), "");  // nothing copied yet
    std::string text = "Name\tCapital\r\nCanadá\tОттава 漢\r\n";
    while (text.size() < 1000000) text += text;  // far more than a pipe holds
    clipboard.SetAsText(text);
    // wl-copy receives the MIME type as two separate arguments.
    EXPECT_EQ(ReadFileBytes(dir.File("args")), "[--type]\n[text/plain;charset=utf-8]\n");
    // The whole text, over a million bytes, reads back unchanged.
    EXPECT_EQ(clipboard.AsText(), text);
    // Empty text goes through and reads back as empty.
    clipboard.SetAsText("");
    EXPECT_EQ(clipboard.AsText(), "");
}

TEST_F(FakeClipboardToolsTest, X11UsesXclipAndIsTheFallbackForWayland) {
    TScopedEnv wayland("WAYLAND_DISPLAY", "wayland-test");  // but no wl-copy installed
    TScopedEnv x11("DISPLAY", ":0");
    MakeTools("xclip", nullptr);
    clipboard.SetAsText("x11 text");
    // With only xclip on PATH, the clipboard falls back to it although WAYLAND_DISPLAY is set,
    // passing -selection clipboard -in.
    EXPECT_EQ(ReadFileBytes(dir.File("args")), "[-selection]\n[clipboard]\n[-in]\n");
}

TEST_F(FakeClipboardToolsTest, ToolFailuresAreErrors) {
    TScopedEnv wayland("WAYLAND_DISPLAY", "wayland-test");
    TScopedEnv x11("DISPLAY", nullptr);
    try {
        // No tool has been written yet, so PATH holds none.
        clipboard.SetAsText("text");
        FAIL() << "no tool, yet the text was put on the clipboard";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No clipboard tool found: install wl-clipboard (Wayland) or xclip (X11)");
    }
    // Now the copy tool exits with status 3 without reading, and SetAsText reports that as an
    // Exception; the 4 << 20 = 4194304 bytes below exceed what a pipe takes without a reader.
    MakeTools("wl-copy", "wl-paste", "exit 3\n");
    EXPECT_THROW(clipboard.SetAsText("text"), Exception);
    // A tool that quits without reading a large text fails without killing us by SIGPIPE.
    EXPECT_THROW(clipboard.SetAsText(std::string(4 << 20, 'x')), Exception);
}

TEST(SystemClipboardTest, TextSurvivesTheToolAndReadsBack) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // The test is usable only with a non-empty display variable and the matching tool executable
    // at /usr/bin; otherwise it is skipped.
    const bool usable = (wayland && *wayland && ::access("/usr/bin/wl-copy", X_OK) == 0) ||
                        (x11 && *x11 && ::access("/usr/bin/xclip", X_OK) == 0);
    if (!usable) GTEST_SKIP() << "no display with wl-copy or xclip";
    TSystemClipboard clipboard;
    const std::string text = "Name\tCapital\r\nCanadá\tОттава 漢\r\n";
    clipboard.SetAsText(text);
    EXPECT_EQ(clipboard.AsText(), text);
}

// Builds a TFont by value; the default style is empty.
TFont MakeFont(const std::string& Name, int Size, TFontStyles Style = {}) {
    TFont font;
    font.SetName(Name);
    font.SetSize(Size);
    font.SetStyle(Style);
    return font;
}

TEST(FreeTypeMeasurerTest, ArialMeasuresAsItsMetricCompatibleStandIn) {
    TFreeTypeMeasurer measurer;
    const TSize arial = measurer.TextExtent(MakeFont("Arial", 10), "Hello");
    const TSize liberation = measurer.TextExtent(MakeFont("Liberation Sans", 10), "Hello");
    // The two names give identical extents.
    EXPECT_EQ(arial, liberation);
    // 10 points are 13 pixels at 96 dpi: "Hello" is some 30 pixels wide and a line some 15 high.
    EXPECT_GE(arial.cx, 20);
    EXPECT_LE(arial.cx, 40);
    EXPECT_GE(arial.cy, 13);
    EXPECT_LE(arial.cy, 18);
}

TEST(FreeTypeMeasurerTest, WidthFollowsTextSizeAndStyle) {
    TFreeTypeMeasurer measurer;
    const TFont regular = MakeFont("Arial", 10);
    const TSize hello = measurer.TextExtent(regular, "Hello");
    // Bold, a larger size and longer text each widen the result; a larger size also raises the
    // line height.
    EXPECT_GT(measurer.TextExtent(MakeFont("Arial", 10, {fsBold}), "Hello").cx, hello.cx);
    EXPECT_GT(measurer.TextExtent(MakeFont("Arial", 20), "Hello").cx, hello.cx);
    EXPECT_GT(measurer.TextExtent(MakeFont("Arial", 20), "Hello").cy, hello.cy);
    EXPECT_GT(measurer.TextExtent(regular, "Hello, world").cx, hello.cx);
    // Widths are proportional: five narrow letters take less room than five wide ones.
    EXPECT_LT(measurer.TextExtent(regular, "iiiii").cx, measurer.TextExtent(regular, "WWWWW").cx);
    EXPECT_GT(measurer.TextExtent(regular, "Ж").cx, 0);
    const TSize empty = measurer.TextExtent(regular, "");
    EXPECT_EQ(empty.cx, 0);
    // Empty text has no width but still has a line's height.
    EXPECT_EQ(empty.cy, hello.cy);
    // Measuring again gives the same (cached) result.
    EXPECT_EQ(measurer.TextExtent(regular, "Hello"), hello);
}

TEST(FreeTypeMeasurerTest, UnknownFontFallsBackToTheBestMatch) {
    TFreeTypeMeasurer measurer;
    // An unknown or empty font name still yields a positive size instead of failing.
    const TSize size = measurer.TextExtent(MakeFont("No Such Font Anywhere", 10), "Hello");
    EXPECT_GT(size.cx, 0);
    EXPECT_GT(size.cy, 0);
    EXPECT_GT(measurer.TextExtent(MakeFont("", 8), "Hello").cx, 0);
}

TEST(FixedMeasurerTest, FollowsItsFormula) {
    struct Case {
        int Size;
        TFontStyles Style;
        std::string Text;
        TSize Expected;
    };
    // Size 12 is 1152 / 72 = 16 pixels exactly, so an empty string gives 0 wide and 16 + 3 = 19
    // high.
    const Case cases[] = {
        {10, {}, "abc", {21, 16}},          // 7 pixels a character, 13 + 3 high
        {10, {fsBold}, "abc", {24, 16}},    // bold: one more per character
        {8, {}, "ab", {10, 14}},            // 768 / 72 = 10, (10 + 1) / 2 = 5; 10.67 rounds to 11
        {8, {fsItalic}, "漢字", {10, 14}},  // characters, not bytes
        {12, {}, "", {0, 19}},
    };
    TFixedMeasurer measurer;
    // The failure output adds the size and the text to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(measurer.TextExtent(MakeFont("Arial", c.Size, c.Style), c.Text), c.Expected) << c.Size << c.Text;
}

TEST(TextMeasurerTest, CurrentServiceCanBeReplacedAndRestored) {
    TFixedMeasurer fixed;
    SetTextMeasurer(&fixed);
    // The installed fixed measurer gives 7 × 3 = 21 wide by 16 high for size 10.
    EXPECT_EQ(TextMeasurer().TextExtent(MakeFont("Arial", 10), "abc"), (TSize{21, 16}));
    SetTextMeasurer(nullptr);
    // nullptr restores the FreeType default.
    EXPECT_NE(dynamic_cast<TFreeTypeMeasurer*>(&TextMeasurer()), nullptr);
}

}  // namespace
}  // namespace tabulon
