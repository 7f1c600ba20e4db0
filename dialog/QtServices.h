#pragma once
/// \file
/// The platform services of a Qt program: the clipboard through QClipboard. It
/// becomes the current clipboard when a Qt application object starts in a
/// program that links TbRuntime; without a QGuiApplication it hands the work to
/// the system clipboard. Text is still measured by FreeType, so that a file
/// exported from the window holds the same column widths as one exported by
/// the library or the command line.
#include "platform/Services.h"

namespace tabulon {

/// The clipboard of the Qt application (QGuiApplication::clipboard), or the
/// system clipboard when no QGuiApplication runs.
class TQtClipboard : public TClipboardService {
public:
    /// Puts the text (UTF-8) on the clipboard; the system clipboard raises as
    /// TSystemClipboard does when none can be reached.
    void SetAsText(const std::string& Text) override;
    /// The clipboard's text in UTF-8; empty when it holds none.
    std::string AsText() override;
};

/// Makes the Qt services current (done when the application object starts).
void InstallQtServices();

}  // namespace tabulon
