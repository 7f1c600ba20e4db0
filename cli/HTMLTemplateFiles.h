#pragma once
// tabulon export --html-template-in / --html-template-out: the colours and the
// font of an HTML export read from and saved to a template file (.htf).
#include "cli/Arguments.h"

namespace tabulon {
class TTbExport;
}

namespace tabulon::cli {

// Reads the template file named by --html-template-in into the exporter; done
// before the --set assignments, so that they can change single values.
void LoadHTMLTemplateFile(TTbExport& Exporter, const TExportArgs& Args);
// Saves the exporter's colours and font to the file named by
// --html-template-out; done after the --set assignments.
void SaveHTMLTemplateFile(const TTbExport& Exporter, const TExportArgs& Args);

}  // namespace tabulon::cli
