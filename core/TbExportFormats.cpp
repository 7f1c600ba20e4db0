/*
 * Keeps one shared list of export formats. RegisterExportFormat fills it, FindExportFormat
 * searches it, and CommandLineFormatNames lists the fixed export-type names followed by the other
 * registered names.
 */
#include "core/TbExportFormats.h"

#include <algorithm>

#include "core/TbBaseExport.h"

namespace tabulon {

namespace {
// The function-local static is built on first use, so registrations from other files work whatever
// their initialisation order.
std::vector<TExportFormat>& Registry() {
    static std::vector<TExportFormat> formats;
    return formats;
}
}  // namespace

const std::vector<std::string>& ExportFormatNames() {
    static const std::vector<std::string> names = {"xls", "doc", "rtf", "html", "txt", "xml",      "dbf",
                                                   "csv", "dif", "slk", "tex",  "sql", "clipboard"};
    return names;
}

std::vector<std::string> CommandLineFormatNames() {
    std::vector<std::string> names = ExportFormatNames();
    std::vector<std::string> others;
    for (const TExportFormat& f : Registry())
        if (std::find(names.begin(), names.end(), f.Name) == names.end()) others.push_back(f.Name);
    std::sort(others.begin(), others.end());
    names.insert(names.end(), others.begin(), others.end());
    return names;
}

void RegisterExportFormat(TExportFormat Format) {
    auto& formats = Registry();
    const auto same = [&](const TExportFormat& f) { return f.Name == Format.Name; };
    // A name registered again replaces the earlier entry in place, so the format keeps its first
    // position.
    if (auto it = std::find_if(formats.begin(), formats.end(), same); it != formats.end()) {
        *it = std::move(Format);
    } else {
        formats.push_back(std::move(Format));
    }
}

const TExportFormat* FindExportFormat(const std::string& Name) {
    for (const TExportFormat& f : Registry()) {
        // The pointer refers into the vector, so a later push_back that reallocates invalidates
        // it.
        if (f.Name == Name) return &f;
    }
    return nullptr;
}

}  // namespace tabulon
