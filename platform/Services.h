#pragma once
/// \file
/// Shell, clipboard and text-measuring services. Each has a process-wide current
/// instance that a program or a test replaces with SetXxx (pass nullptr to go back
/// to the real service). The caller keeps ownership of what it sets.
#include <chrono>
#include <string>
#include <vector>

namespace tabulon {

class TFont;

/// Opens, prints or starts files for the exporters' ShowFile and the window.
class TShellService {
public:
    virtual ~TShellService() = default;
    /// Verb "open" or "print" a document with its associated program, or ""
    /// to start a program by path. Never waits, never reports failure.
    virtual void ShellExecute(const std::string& Verb, const std::string& FileName) = 0;
};
/// The current shell service: the one set, or a TPosixShell.
TShellService& Shell();
/// Makes Service (not owned) the current shell service; nullptr goes back to the real one.
void SetShell(TShellService* Service);

/// The real one: posix_spawn of xdg-open (open), lp (print) or the program
/// itself (empty verb, looked up in PATH when the name has no "/"), never
/// through a shell, each argument passed as it is. The program is started
/// through "setsid -f", so it runs in a session of its own, outlives the
/// caller and leaves no zombie behind; its standard streams go to /dev/null.
/// Other verbs are ignored.
class TPosixShell : public TShellService {
public:
    void ShellExecute(const std::string& Verb, const std::string& FileName) override;
};

/// Starts the programs as TPosixShell does, each in a session of its own, but
/// keeps them, so that a caller that can wait (the command line; a window
/// cannot) learns how they ended.
class TWatchedShell : public TShellService {
public:
    void ShellExecute(const std::string& Verb, const std::string& FileName) override;
    /// Waits until every program started has ended or Timeout has passed and
    /// says, one sentence each, which failed: could not be started, exited
    /// with a status other than 0 or was ended by a signal. A program still
    /// running then is left to run, and forgotten.
    std::vector<std::string> Failures(std::chrono::milliseconds Timeout);

private:
    struct TStarted {
        std::string What;     // "open \"file\"", "print \"file\"", "start \"program\""
        std::string Program;  // xdg-open, lp, or the program
        int Pid;
        std::string Failure;  // when it could not be started
    };
    std::vector<TStarted> FStarted;
};

/// Records every request; for tests.
class TMemoryShell : public TShellService {
public:
    /// One request as it was made.
    struct Call {
        /// The verb given.
        std::string Verb, FileName;  ///< The file given.
    };
    /// Appends the request to Calls; starts nothing.
    void ShellExecute(const std::string& Verb, const std::string& FileName) override {
        Calls.push_back({Verb, FileName});
    }
    /// Every request so far, in order.
    std::vector<Call> Calls;
};

/// The folder standing in for the operating system's folder (no trailing
/// separator): "/usr/bin", where the system's own programs are.
std::string WindowsFolder();

/// Puts text on the clipboard and reads it back, for the clipboard exporter.
class TClipboardService {
public:
    virtual ~TClipboardService() = default;
    /// Replaces the clipboard's contents by Text (UTF-8).
    virtual void SetAsText(const std::string& Text) = 0;
    /// The clipboard's text in UTF-8; empty when it holds none.
    virtual std::string AsText() = 0;
};
/// The current clipboard service: the one set, or a TSystemClipboard.
TClipboardService& Clipboard();
/// Makes Service (not owned) the current clipboard; nullptr goes back to the real one.
void SetClipboard(TClipboardService* Service);

/// The desktop clipboard through wl-copy (when WAYLAND_DISPLAY is set) or xclip
/// (when DISPLAY is set); the text is handed to the tool on its standard input
/// and stays on the clipboard after the process ends. Raises Exception when
/// neither is usable or the tool fails. AsText gives "" when the clipboard
/// holds no text.
class TSystemClipboard : public TClipboardService {
public:
    /// Hands Text to the tool; raises Exception "No clipboard available: ..." or
    /// "Cannot put the text on the clipboard: ..." when that fails.
    void SetAsText(const std::string& Text) override;
    /// What the tool gives; raises as SetAsText does when no tool can be started.
    std::string AsText() override;
};

/// A clipboard in memory that counts how often it was set; for tests.
class TMemoryClipboard : public TClipboardService {
public:
    /// Keeps Text and counts the call.
    void SetAsText(const std::string& Text) override {
        FText = Text;
        ++SetCount;
    }
    /// The text set last; empty before any.
    std::string AsText() override { return FText; }
    /// The number of SetAsText calls.
    int SetCount = 0;

private:
    std::string FText;
};

/// A size in pixels.
struct TSize {
    int cx = 0;  ///< The width.
    int cy = 0;  ///< The height.
    /// Whether both width and height are equal.
    bool operator==(const TSize&) const = default;
};

/// Measures text the way the exporters size their columns (RTF, HTML captions).
class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    /// Width and height in pixels of Text (UTF-8) drawn in Font on the display.
    virtual TSize TextExtent(const TFont& Font, const std::string& Text) = 0;
};
/// The current measurer: the one set, or a TFreeTypeMeasurer.
TTextMeasurer& TextMeasurer();
/// Makes Service (not owned) the current measurer; nullptr goes back to the real one.
void SetTextMeasurer(TTextMeasurer* Service);

/// FreeType at 96 dpi with fontconfig's matching and substitution: "Arial"
/// measures as its metric-compatible stand-in, an unknown name as fontconfig's
/// best match. The pixel size is Size * 96 / 72 rounded; the width is the sum
/// of the hinted advances (with kerning where the font has it), the height the
/// font's ascender minus descender. Faces are kept per name, size and style.
class TFreeTypeMeasurer : public TTextMeasurer {
public:
    TFreeTypeMeasurer();
    ~TFreeTypeMeasurer() override;
    TSize TextExtent(const TFont& Font, const std::string& Text) override;

private:
    struct Impl;
    Impl* FImpl;
};

/// Deterministic: every character is (Size * 96 / 72 + 1) / 2 pixels wide in
/// integer arithmetic (7 at 10 points, 5 at 8 points), bold adds one pixel per
/// character, the height is Size * 96 / 72 rounded, plus 3 (16 at 10 points, 14
/// at 8 points). Characters are counted in UTF-8 characters.
class TFixedMeasurer : public TTextMeasurer {
public:
    TSize TextExtent(const TFont& Font, const std::string& Text) override;
};

}  // namespace tabulon
