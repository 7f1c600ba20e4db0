#pragma once
// Shell, clipboard and text-measuring services. Each has a process-wide current
// instance that a program or a test replaces with SetXxx (pass nullptr to go back
// to the real service). The caller keeps ownership of what it sets.
#include <string>
#include <vector>

namespace tabulon {

class TFont;

class TShellService {
public:
    virtual ~TShellService() = default;
    // Verb "open" or "print" a document with its associated program, or ""
    // to start a program by path. Never waits, never reports failure.
    virtual void ShellExecute(const std::string& Verb, const std::string& FileName) = 0;
};
TShellService& Shell();
void SetShell(TShellService* Service);

// The real one: posix_spawn of xdg-open (open), lp (print) or the program
// itself (empty verb), never through a shell.
class TPosixShell : public TShellService {
public:
    void ShellExecute(const std::string& Verb, const std::string& FileName) override;
};

// Records every request; for tests.
class TMemoryShell : public TShellService {
public:
    struct Call { std::string Verb, FileName; };
    void ShellExecute(const std::string& Verb, const std::string& FileName) override {
        Calls.push_back({Verb, FileName});
    }
    std::vector<Call> Calls;
};

// The folder standing in for the operating system's folder (no trailing separator).
std::string WindowsFolder();

class TClipboardService {
public:
    virtual ~TClipboardService() = default;
    virtual void SetAsText(const std::string& Text) = 0;
    virtual std::string AsText() = 0;
};
TClipboardService& Clipboard();
void SetClipboard(TClipboardService* Service);

// The desktop clipboard through wl-copy (Wayland) or xclip (X11); the text
// stays on the clipboard after the process ends. Raises Exception when neither
// is usable.
class TSystemClipboard : public TClipboardService {
public:
    void SetAsText(const std::string& Text) override;
    std::string AsText() override;
};

class TMemoryClipboard : public TClipboardService {
public:
    void SetAsText(const std::string& Text) override { FText = Text; ++SetCount; }
    std::string AsText() override { return FText; }
    int SetCount = 0;

private:
    std::string FText;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    // Width and height in pixels of Text (UTF-8) drawn in Font on the display.
    virtual TSize TextExtent(const TFont& Font, const std::string& Text) = 0;
};
TTextMeasurer& TextMeasurer();
void SetTextMeasurer(TTextMeasurer* Service);

// FreeType at 96 dpi with fontconfig's matching and substitution.
class TFreeTypeMeasurer : public TTextMeasurer {
public:
    TFreeTypeMeasurer();
    ~TFreeTypeMeasurer() override;
    TSize TextExtent(const TFont& Font, const std::string& Text) override;

private:
    struct Impl;
    Impl* FImpl;
};

// Deterministic: every character is (Size * 96 / 72 + 1) / 2 pixels wide, bold
// adds one pixel per character, the height is Size * 96 / 72 rounded, plus 3.
class TFixedMeasurer : public TTextMeasurer {
public:
    TSize TextExtent(const TFont& Font, const std::string& Text) override;
};

}  // namespace tabulon
