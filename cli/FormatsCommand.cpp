/*
 * Resolves a format name and prints the format list. It tells apart names that are no format at
 * all from names ExportFormatNames knows but FindExportFormat does not find.
 */
#include "cli/FormatsCommand.h"

#include <cstdio>

#include "cli/Arguments.h"
#include "cli/Suggestions.h"
#include "platform/Classes.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

const TExportFormat& AvailableFormat(const std::string& Name) {
    // Lookup ignores case, but the unknown-format message quotes the name as typed.
    const std::string wanted = LowerCase(Name);
    if (const TExportFormat* format = FindExportFormat(wanted)) return *format;
    for (const std::string& known : ExportFormatNames())
        if (known == wanted) throw EUsageError("format " + wanted + " is not available yet");
    throw EUsageError("unknown format '" + Name + "'" + DidYouMean(Name, CommandLineFormatNames()) +
                      " (formats: " + JoinNames(CommandLineFormatNames()) + ")");
}

int RunFormatsCommand() {
    for (const std::string& name : CommandLineFormatNames()) {
        const TExportFormat* format = FindExportFormat(name);
        const std::string where = !format                     ? "not available yet"
                                  : format->Extension.empty() ? "(clipboard)"
                                                              : "." + format->Extension;
        // Names are left-aligned in ten columns so the second column lines up.
        std::printf("%-10s %s\n", name.c_str(), where.c_str());
    }
    return 0;
}

}  // namespace tabulon::cli
