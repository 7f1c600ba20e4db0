#pragma once
// tabulon formats: the export formats with their extensions.
#include <string>

#include "core/TbExportFormats.h"

namespace tabulon::cli {

// The registered format of that name; raises EUsageError for a name that is
// no format, or a format whose exporter is not available yet.
const TExportFormat& AvailableFormat(const std::string& Name);

int RunFormatsCommand();

}  // namespace tabulon::cli
