#pragma once
/// \file
/// The export formats the command line offers, registered by each exporter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabulon {

class TTbExport;

/// A format the command line can export to, by name.
struct TExportFormat {
    std::string Name;       ///< "sql", "csv", ...
    std::string Extension;  ///< without dot; empty for the clipboard
    /// Creates the exporter set up for this format (the ASCII exporter's ExportType, ...).
    std::function<std::unique_ptr<TTbExport>()> Create;
};

/// Every format name in the order of the export types: xls, doc, rtf, html,
/// txt, xml, dbf, csv, dif, slk, tex, sql, clipboard.
const std::vector<std::string>& ExportFormatNames();
/// The formats of the command line: those of the export types, then the other
/// registered ones (xlsx, json, ...) by name.
std::vector<std::string> CommandLineFormatNames();
/// Makes a format available by its name; a format registered again under the
/// same name replaces the earlier one.
void RegisterExportFormat(TExportFormat Format);
/// The format of that name (compared exactly); nullptr when that format is not available.
const TExportFormat* FindExportFormat(const std::string& Name);

}  // namespace tabulon
