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

class TQtClipboard : public TClipboardService {
public:
    void SetAsText(const std::string& Text) override;
    std::string AsText() override;
};

/// Makes the Qt services current (done when the application object starts).
void InstallQtServices();

}  // namespace tabulon
