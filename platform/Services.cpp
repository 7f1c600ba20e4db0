/*
 * Starts external programs for shell verbs and desktop clipboard tools, and measures text with
 * fontconfig and FreeType. Shell, Clipboard and TextMeasurer each return the service installed by
 * their setter when there is one, and otherwise a function-local static object built on first use.
 * Every child process is started by Spawn without a shell, with standard error sent to /dev/null,
 * and is reaped by WaitFor or, for TWatchedShell, by Failures. The FreeType measurer caches one
 * loaded face for each font name, pixel size, boldness and slant, and caches each glyph's advance
 * within that face, so repeated measurements load nothing new.
 */
#include "platform/Services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/Classes.h"
#include "platform/Codecs.h"
#include "platform/Graphics.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

// The current environment, passed unchanged to every child.
extern char** environ;

namespace tabulon {

namespace {

// Starts Argv[0] (looked up in PATH) with Argv as its arguments, never through
// a shell, in a session of its own when NewSession is set. Standard input and
// output come from the given descriptors, -1 meaning /dev/null; standard error
// goes to /dev/null. Returns the process id, or -1 with errno set when the
// program cannot be started.
pid_t Spawn(const std::vector<std::string>& Argv, int StdIn, int StdOut, bool NewSession = false) {
    // The pointers refer into Argv's strings, which must outlive the spawn call; posix_spawnp
    // takes char* and needs the terminating null entry.
    std::vector<char*> argv;
    for (const std::string& arg : Argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on descriptor 0 or 1 does not carry FD_CLOEXEC, so the child keeps it across
    // exec even when the caller's descriptor was opened close-on-exec.
    if (StdIn >= 0)
        posix_spawn_file_actions_adddup2(&actions, StdIn, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (StdOut >= 0)
        posix_spawn_file_actions_adddup2(&actions, StdOut, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Standard error always goes to /dev/null.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The child starts with no blocked signals and the usual reaction to a broken pipe.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Ignored and blocked signals survive exec. Emptying the mask and resetting SIGPIPE to its
    // default undo whatever this process has set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                             (NewSession ? POSIX_SPAWN_SETSID : 0)));

    pid_t pid = -1;
    // posix_spawnp returns its error number rather than setting errno; it is copied into errno
    // below so that callers can read it as with other calls.
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

// The exit status of the process, or -1 when it did not exit normally.
int WaitFor(pid_t Pid) {
    int status = 0;
    // A wait interrupted by a signal is retried; any other error, such as a process that is not
    // our child, gives -1.
    while (::waitpid(Pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The command that performs Verb on FileName, or none for a verb the shell does not know.
std::vector<std::string> ShellCommand(const std::string& Verb, const std::string& FileName) {
    // A name starting with "-" must not be taken for an option of the program we start.
    const std::string file = FileName[0] == '-' ? "./" + FileName : FileName;
    if (SameText(Verb, "open")) return {"xdg-open", file};
    if (SameText(Verb, "print")) return {"lp", file};
    // With no verb, the file itself is run as a program.
    if (Verb.empty()) return {file};
    return {};
}

// Where the programs of the shell come from on Debian.
std::string PackageOf(const std::string& Program) {
    // The suffix is appended to a "not installed" message, e.g. "lp is not installed (package
    // cups-client)".
    if (Program == "xdg-open") return " (package xdg-utils)";
    if (Program == "lp") return " (package cups-client)";
    return std::string();
}

TPosixShell& RealShell() {
    static TPosixShell shell;
    return shell;
}
TShellService* GShell = nullptr;

TSystemClipboard& RealClipboard() {
    static TSystemClipboard clipboard;
    return clipboard;
}
TClipboardService* GClipboard = nullptr;

TTextMeasurer* GMeasurer = nullptr;

// A desktop clipboard reached through a command-line tool.
struct TClipboardTool {
    const char* DisplayVariable;
    const char* Package;
    std::vector<std::string> Copy;
    std::vector<std::string> Paste;
};

// The Wayland tool is tried before the X11 one, so a session that sets both variables uses wl-copy
// and wl-paste first.
const std::vector<TClipboardTool>& ClipboardTools() {
    static const std::vector<TClipboardTool> tools = {
        {"WAYLAND_DISPLAY",
         "wl-clipboard",
         {"wl-copy", "--type", "text/plain;charset=utf-8"},
         {"wl-paste", "--no-newline", "--type", "text"}},
        {"DISPLAY", "xclip", {"xclip", "-selection", "clipboard", "-in"}, {"xclip", "-selection", "clipboard", "-out"}},
    };
    return tools;
}

bool HasDisplay(const TClipboardTool& Tool) {
    const char* value = std::getenv(Tool.DisplayVariable);
    // The variable must be set and not empty.
    return value && *value;
}

// Reached after every tool was skipped or missing. If any display variable is set, the tools are
// missing; otherwise there is no display at all.
[[noreturn]] void RaiseNoClipboard() {
    for (const auto& tool : ClipboardTools())
        if (HasDisplay(tool)) throw Exception("No clipboard tool found: install wl-clipboard (Wayland) or xclip (X11)");
    throw Exception("No clipboard available: neither WAYLAND_DISPLAY nor DISPLAY is set");
}

}  // namespace

TShellService& Shell() { return GShell ? *GShell : RealShell(); }
void SetShell(TShellService* Service) { GShell = Service; }

// Errors are silent here. A missing program or a failing start produces no message, and the exit
// status of setsid is not read.
void TPosixShell::ShellExecute(const std::string& Verb, const std::string& FileName) {
    if (FileName.empty()) return;
    std::vector<std::string> argv = ShellCommand(Verb, FileName);
    if (argv.empty()) return;
    // setsid -f starts the program in a session of its own and returns at once;
    // the program outlives us and is reaped by the system, never left a zombie.
    argv.insert(argv.begin(), {"setsid", "-f"});
    // With -1 for both, the child reads from and writes to /dev/null.
    const pid_t pid = Spawn(argv, -1, -1);
    if (pid > 0) WaitFor(pid);
}

void TWatchedShell::ShellExecute(const std::string& Verb, const std::string& FileName) {
    if (FileName.empty()) return;
    const std::vector<std::string> argv = ShellCommand(Verb, FileName);
    if (argv.empty()) return;
    // The description reads e.g. open "a.pdf", or start "a.pdf" when no verb is given; the program
    // name, -1 as pid and an empty failure follow.
    TStarted started{(Verb.empty() ? "start" : LowerCase(Verb)) + " \"" + FileName + "\"", argv[0], -1, {}};
    // The child is not waited for here; Failures reaps it later.
    started.Pid = Spawn(argv, -1, -1, true);
    if (started.Pid < 0)
        started.Failure = errno == ENOENT ? started.Program + " is not installed" + PackageOf(started.Program)
                                          : "cannot start " + started.Program + ": " + std::strerror(errno);
    FStarted.push_back(std::move(started));
}

// All processes share one deadline, so later ones get only the time earlier ones left. Each is
// polled with WNOHANG every 20 ms. A process still running at the deadline counts as a success and
// is not reaped here. Exit status 0 is no failure. FStarted is cleared, so each call reports only
// the starts since the previous call.
std::vector<std::string> TWatchedShell::Failures(std::chrono::milliseconds Timeout) {
    const auto deadline = std::chrono::steady_clock::now() + Timeout;
    std::vector<std::string> failures;
    for (TStarted& started : FStarted) {
        int status = 0;
        pid_t ended = 0;
        while (started.Pid > 0 && (ended = ::waitpid(started.Pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            ::usleep(20000);
        // A waitpid error returns -1, not the pid, and is passed over.
        if (started.Pid > 0 && ended == started.Pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                started.Failure = started.Program + " exited with status " + std::to_string(WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                started.Failure = started.Program + " was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                                  strsignal(WTERMSIG(status)) + ")";
        }
        // Gives e.g. could not open "a.pdf": xdg-open exited with status 4.
        if (!started.Failure.empty()) failures.push_back("could not " + started.What + ": " + started.Failure);
    }
    FStarted.clear();
    return failures;
}

std::string WindowsFolder() { return "/usr/bin"; }

TClipboardService& Clipboard() { return GClipboard ? *GClipboard : RealClipboard(); }
void SetClipboard(TClipboardService* Service) { GClipboard = Service; }

// Tools are tried in order. A tool that is not installed (ENOENT) passes the turn to the next one;
// any other start failure, and any failure after a start, raises without trying further.
void TSystemClipboard::SetAsText(const std::string& Text) {
    for (const auto& tool : ClipboardTools()) {
        if (!HasDisplay(tool)) continue;
        // A socket rather than a pipe, so that a tool that quits early gives an
        // error instead of SIGPIPE.
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw Exception(std::string("Cannot put the text on the clipboard: ") + std::strerror(errno));
        const pid_t pid = Spawn(tool.Copy, ends[1], -1);
        // errno is saved before close can change it.
        const int spawnError = errno;
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            if (spawnError == ENOENT) continue;
            throw Exception("Cannot start " + tool.Copy[0] + ": " + std::strerror(spawnError));
        }
        bool written = true;
        for (std::size_t done = 0; done < Text.size();) {
            // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a signal.
            const ssize_t n = ::send(ends[0], Text.data() + done, Text.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // A send that returns 0 is also treated as a failure, which keeps the loop from
            // spinning.
            if (n <= 0) {
                written = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(ends[0]);
        // The tool exits once it has read the text and handed it to a background
        // copy of itself that serves the clipboard after we are gone.
        const int status = WaitFor(pid);
        // Text that was only partly sent, or a tool that exits with a nonzero status or from a
        // signal, raises.
        if (!written || status != 0)
            throw Exception("Cannot put the text on the clipboard: " + tool.Copy[0] + " failed");
        return;
    }
    RaiseNoClipboard();
}

std::string TSystemClipboard::AsText() {
    for (const auto& tool : ClipboardTools()) {
        if (!HasDisplay(tool)) continue;
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw Exception(std::string("Cannot read the clipboard: ") + std::strerror(errno));
        // Its standard output is the write end of the pipe; the text is read until end of file,
        // which comes when the tool exits or closes it.
        const pid_t pid = Spawn(tool.Paste, -1, ends[1]);
        const int spawnError = errno;
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            if (spawnError == ENOENT) continue;
            throw Exception("Cannot start " + tool.Paste[0] + ": " + std::strerror(spawnError));
        }
        std::string text;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(ends[0], chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            text.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(ends[0]);
        // The tools fail when the clipboard holds no text.
        return WaitFor(pid) == 0 ? text : std::string();
    }
    RaiseNoClipboard();
}

// The FreeType measurer is built on the first call that finds no installed service; its
// constructor raises if FreeType cannot be initialised.
TTextMeasurer& TextMeasurer() {
    if (GMeasurer) return *GMeasurer;
    static TFreeTypeMeasurer measurer;
    return measurer;
}
void SetTextMeasurer(TTextMeasurer* Service) { GMeasurer = Service; }

namespace {

// A width of a very long text stops at the largest int rather than wrapping.
int ClampToInt(std::int64_t Value) { return static_cast<int>(std::min<std::int64_t>(Value, INT32_MAX)); }

// Windows rounds a point size to whole pixels at 96 dpi (MulDiv).
int PixelSize(int PointSize) {
    // A negative size counts by its magnitude. 10 points gives (960 + 36) / 72 = 13 pixels, and 0
    // gives 0.
    const int size = PointSize < 0 ? -PointSize : PointSize;
    return (size * 96 + 36) / 72;
}

}  // namespace

// Owns the FreeType library and every face it loads; the faces and their glyph caches live until
// the measurer is destroyed.
struct TFreeTypeMeasurer::Impl {
    struct TGlyph {
        FT_UInt Index;
        // FreeType's 26.6 fixed point: 64 units per pixel.
        FT_Pos Advance;  // 26.6 pixels
    };
    struct TFace {
        FT_Face Face = nullptr;
        bool Embolden = false;
        int Height = 0;
        std::unordered_map<char32_t, TGlyph> Glyphs;
    };
    using TKey = std::tuple<std::string, int, bool, bool>;

    FT_Library Library = nullptr;
    std::map<TKey, TFace> Faces;

    Impl() {
        if (FT_Init_FreeType(&Library) != 0) throw Exception("Cannot initialise FreeType");
    }
    // Faces are released before the library that made them.
    ~Impl() {
        for (auto& [key, face] : Faces) FT_Done_Face(face.Face);
        FT_Done_FreeType(Library);
    }

    // The returned reference stays valid because std::map never moves its elements on insertion.
    TFace& FaceFor(const TFont& Font, int Pixels) {
        const bool bold = Font.Style().Contains(fsBold);
        const bool italic = Font.Style().Contains(fsItalic);
        const TKey key{Font.Name(), Pixels, bold, italic};
        const auto found = Faces.find(key);
        if (found != Faces.end()) return found->second;

        // fontconfig applies its substitutions (Arial -> Liberation Sans) and
        // falls back to its best match for a name it does not know.
        FcPattern* pattern = FcPatternCreate();
        if (!Font.Name().empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Font.Name().c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // The pixel size also guides the choice of a bitmap strike.
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, Pixels);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* file = nullptr;
        int index = 0;
        FcBool embolden = FcFalse;
        // No match, or a match without a file, raises an exception naming the font asked for.
        if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
            if (match) FcPatternDestroy(match);
            throw Exception("No font is installed to measure text in \"" + Font.Name() + "\"");
        }
        // FC_INDEX selects the face within a font collection; FC_EMBOLDEN asks for synthetic bold
        // when the matched face has no bold of its own.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        TFace face;
        const FT_Error error = FT_New_Face(Library, reinterpret_cast<const char*>(file), index, &face.Face);
        // The file name points into match, so it is copied before match is destroyed.
        const std::string path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
        if (error != 0) throw Exception("Cannot load the font file \"" + path + "\"");
        // Fails for bitmap-only fonts without a strike of that size; the first strike is then
        // used.
        if (FT_Set_Pixel_Sizes(face.Face, 0, static_cast<FT_UInt>(Pixels)) != 0 && face.Face->num_fixed_sizes > 0)
            FT_Select_Size(face.Face, 0);
        face.Embolden = embolden == FcTrue;
        const FT_Size_Metrics& metrics = face.Face->size->metrics;
        // Ascender minus descender, rounded to whole pixels: 832 and -192 give (1024 + 32) >> 6 =
        // 16.
        face.Height = static_cast<int>((metrics.ascender - metrics.descender + 32) >> 6);
        return Faces.emplace(key, std::move(face)).first->second;
    }

    const TGlyph& GlyphFor(TFace& Face, char32_t Char) {
        const auto found = Face.Glyphs.find(Char);
        if (found != Face.Glyphs.end()) return found->second;
        // A character the face lacks gets index 0. If the glyph fails to load, its advance stays
        // 0. The result is cached either way.
        TGlyph glyph{FT_Get_Char_Index(Face.Face, Char), 0};
        if (FT_Load_Glyph(Face.Face, glyph.Index, FT_LOAD_DEFAULT) == 0) {
            // Emboldening widens the glyph and so its advance.
            if (Face.Embolden) FT_GlyphSlot_Embolden(Face.Face->glyph);
            glyph.Advance = Face.Face->glyph->advance.x;
        }
        return Face.Glyphs.emplace(Char, glyph).first->second;
    }
};

TFreeTypeMeasurer::TFreeTypeMeasurer() : FImpl(new Impl) {}

TFreeTypeMeasurer::~TFreeTypeMeasurer() { delete FImpl; }

TSize TFreeTypeMeasurer::TextExtent(const TFont& Font, const std::string& Text) {
    const int pixels = PixelSize(Font.Size());
    // A size of 0 points measures as 0 by 0.
    if (pixels == 0) return {};
    Impl::TFace& face = FImpl->FaceFor(Font, pixels);
    const bool kerning = FT_HAS_KERNING(face.Face);
    FT_Pos width = 0;
    FT_UInt previous = 0;
    for (std::size_t pos = 0; pos < Text.size();) {
        const Impl::TGlyph& glyph = FImpl->GlyphFor(face, Utf8Next(Text, pos));
        // Kerning applies only between two consecutive glyphs the face has, and each delta is
        // added in 26.6 units.
        if (kerning && previous != 0 && glyph.Index != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face.Face, previous, glyph.Index, FT_KERNING_DEFAULT, &delta) == 0) width += delta.x;
        }
        width += glyph.Advance;
        previous = glyph.Index;
    }
    // The 26.6 sum is rounded to pixels: two advances of 480 give (960 + 32) >> 6 = 15.
    return {ClampToInt((static_cast<std::int64_t>(width) + 32) >> 6), face.Height};
}

TSize TFixedMeasurer::TextExtent(const TFont& Font, const std::string& Text) {
    const int size = Font.Size();
    // 10 points gives 10 * 96 / 72 = 13, then (13 + 1) / 2 = 7 pixels per character, plus 1 when
    // bold.
    const int charWidth = (size * 96 / 72 + 1) / 2 + (Font.Style().Contains(fsBold) ? 1 : 0);
    // Each character counted by Utf8Length takes the same width: "abc" at 10 points is 21 wide and
    // PixelSize(10) + 3 = 16 high.
    return {ClampToInt(static_cast<std::int64_t>(Utf8Length(Text)) * charWidth), PixelSize(size) + 3};
}

}  // namespace tabulon
