/*
 * Maps the export shortcuts onto exporter properties through the same path setter --set uses. They
 * are applied in a fixed order: delimiter, null, encoding, byte order mark, header; the first one
 * that fails stops the run.
 */
#include "cli/DialectOptions.h"

#include "cli/PropertySetter.h"
#include "core/TbBaseExport.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"
#include "platform/TextEncoder.h"

namespace tabulon::cli {

namespace {

void Apply(TTbExport& Exporter, const std::string& FormatName, const std::string& Option, const std::string& Property,
           const std::string& Value) {
    // Checking for the property first gives a message naming the option rather than a property the
    // user never typed.
    if (!Exporter.Properties().Find(Property))
        throw EUsageError(Option + " does not apply to the " + FormatName + " format");
    try {
        SetPropertyByPath(Exporter, "the " + FormatName + " exporter", Property + "=" + Value);
    } catch (const EUsageError& e) {
        // The setter's message is prefixed with the option and its value, as in "--null X: ...".
        throw EUsageError(Option + " " + Value + ": " + e.what());
    }
}

// A tab is hard to type: "\t" and "tab" stand for it.
std::string DelimiterText(const std::string& Value) {
    if (Value == "\\t" || SameText(Value, "tab")) return "\t";
    return Value;
}

}  // namespace

void ApplyDialectOptions(TTbExport& Exporter, const std::string& FormatName, const TExportArgs& Args) {
    if (Args.Delimiter) {
        // The text layouts share the property; only CSV has a delimiter.
        if (FormatName != "csv") throw EUsageError("--delimiter does not apply to the " + FormatName + " format");
        Apply(Exporter, FormatName, "--delimiter", "CSVComma", DelimiterText(*Args.Delimiter));
    }
    if (Args.Null) Apply(Exporter, FormatName, "--null", "NullString", *Args.Null);
    if (Args.Encoding) {
        try {
            // Building an encoder only to discard it tests the name up front, so an unknown name
            // gets the iconv hint.
            TTextEncoder check(*Args.Encoding);
        } catch (const EConvertError& e) {
            throw EUsageError("--encoding: " + std::string(e.what()) + " (iconv -l lists the names)");
        }
        Apply(Exporter, FormatName, "--encoding", "Encoding", *Args.Encoding);
    }
    if (Args.Bom) Apply(Exporter, FormatName, "--bom", "ByteOrderMark", "true");
    if (Args.NoHeader) Apply(Exporter, FormatName, "--no-header", "ColHeaders", "false");
}

}  // namespace tabulon::cli
