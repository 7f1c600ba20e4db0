#pragma once
// The shortcuts of tabulon export for common text dialects: --delimiter,
// --null, --bom, --encoding and --no-header, each setting a published
// property of the exporter before the --set assignments.
#include <string>

#include "cli/Arguments.h"

namespace tabulon {
class TTbExport;
}

namespace tabulon::cli {

// Raises EUsageError for a shortcut the format has no property for, or a
// value the property does not take.
void ApplyDialectOptions(TTbExport& Exporter, const std::string& FormatName, const TExportArgs& Args);

}  // namespace tabulon::cli
