#include "cli/FormatsCommand.h"

#include <cstdio>

#include "cli/Arguments.h"
#include "cli/Suggestions.h"
#include "platform/Classes.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

const TExportFormat& AvailableFormat(const std::string& Name) {
    const std::string Wanted = LowerCase(Name);
    if (const TExportFormat* Format = FindExportFormat(Wanted)) return *Format;
    for (const std::string& Known : ExportFormatNames())
        if (Known == Wanted) throw EUsageError("format " + Wanted + " is not available yet");
    throw EUsageError("unknown format '" + Name + "'" + DidYouMean(Name, CommandLineFormatNames()) +
                      " (formats: " + JoinNames(CommandLineFormatNames()) + ")");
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
