#include "cli/FormatsCommand.h"

#include <cstdio>

#include "cli/Arguments.h"

namespace tabulon::cli {

const TExportFormat& AvailableFormat(const std::string& Name) {
    if (const TExportFormat* Format = FindExportFormat(Name)) return *Format;
    for (const std::string& Known : ExportFormatNames())
        if (Known == Name) throw EUsageError("format " + Name + " is not available yet");
    std::string Names;
    for (const std::string& Known : CommandLineFormatNames()) Names += (Names.empty() ? "" : ", ") + Known;
    throw EUsageError("unknown format '" + Name + "' (formats: " + Names + ")");
}

int RunFormatsCommand() {
    for (const std::string& Name : CommandLineFormatNames()) {
        const TExportFormat* Format = FindExportFormat(Name);
        const std::string Where = !Format ? "not available yet" : Format->Extension.empty() ? "(clipboard)" : "." + Format->Extension;
        std::printf("%-10s %s\n", Name.c_str(), Where.c_str());
    }
    return 0;
}

}  // namespace tabulon::cli
