#include "cli/ExportCommand.h"

#include <memory>

#include "cli/DatabaseFile.h"
#include "cli/Databases.h"
#include "cli/DialectOptions.h"
#include "cli/ExportRunner.h"
#include "cli/FormatsCommand.h"
#include "cli/HTMLTemplateFiles.h"
#include "cli/ProgressLine.h"
#include "cli/PropertySetter.h"
#include "cli/StandardOutput.h"
#include "core/TbBaseExport.h"
#include "exporters/text/TbSQLExport.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

namespace {

// The process format settings every exporter of this run starts from.
void ApplyFormatSettings(const TExportArgs& Args) {
    if (!Args.Locale.empty()) {
        try {
            FormatSettings() = TFormatSettings::FromLocale(Args.Locale);
        } catch (const Exception& e) {
            throw EUsageError("--locale: " + std::string(e.what()));
        }
    }
    for (const std::string& setting : Args.FormatSettings) {
        const std::size_t eq = setting.find('=');
        if (eq == std::string::npos) throw EUsageError("--format-setting expects KEY=VALUE, got '" + setting + "'");
        try {
            FormatSettings().SetByName(setting.substr(0, eq), setting.substr(eq + 1));
        } catch (const Exception& e) {
            throw EUsageError("--format-setting " + setting + ": " + e.what());
        }
    }
}

std::string DefaultOutput(const TExportArgs& Args, const TExportFormat& Format) {
    std::string stem = Args.Table.empty() ? "query" : Args.Table;
    for (char& c : stem)
        if (c == '/') c = '_';
    return stem + "." + Format.Extension;
}

// An exporter that writes into a named table (the SQL script) writes into the
// exported table, or "query", unless --set says otherwise. The exported table's
// name is quoted when it is no plain identifier, so that the script names that
// very table whatever characters it holds.
void SetTargetTable(TTbExport& Exporter, const TExportArgs& Args) {
    const TPropInfo* info = Exporter.Properties().Find("TableName");
    if (info && info->Kind == TPropKind::String)
        info->SetText(Exporter, Args.Table.empty() ? "query" : SQLName(Args.Table));
}

void SetFields(TTbExport& Exporter, const std::string& Fields) {
    Exporter.ExportedFields()->Clear();
    std::size_t start = 0;
    while (start <= Fields.size()) {
        std::size_t end = Fields.find(',', start);
        if (end == std::string::npos) end = Fields.size();
        const std::string name = TrimBlanks(Fields.substr(start, end - start));
        if (!name.empty()) Exporter.ExportedFields()->Add(name);
        start = end + 1;
    }
}

// Formats that programs read as data take every value exactly as stored
// unless --values display asks for the Formats pictures.
void SetValueForm(TTbExport& Exporter, const TExportFormat& Format, const TExportArgs& Args) {
    bool exact = false;
    for (const char* name : {"csv", "dif", "slk", "sql", "xml"})
        if (Format.Name == name) exact = true;
    if (Args.Values) exact = *Args.Values == "exact";
    Exporter.SetExactValues(exact);
}

// The fields named by --fields go first, in the order given, so that every
// format writes them so. A name may be a field's name or its display label.
void OrderFields(TDataSet& Data, const TStrings& Fields) {
    int next = 0;
    for (const std::string& wanted : Fields.Lines()) {
        for (int i = next; i < Data.FieldCount(); ++i) {
            TField* field = Data.Fields(i);
            if (SameText(wanted, field->FieldName()) || SameText(wanted, field->DisplayLabel())) {
                field->SetIndex(next++);
                break;
            }
        }
    }
}

void SetBusyTimeout(TDataSet& Data, const TExportArgs& Args) {
    if (!Args.BusyTimeout) return;
    auto* lite = dynamic_cast<TSQLiteDataset*>(&Data);
    if (!lite) throw EUsageError("--busy-timeout applies to SQLite database files only");
    lite->SetBusyTimeout(*Args.BusyTimeout);
}

// With -o -, where the exporter writes so that its file reaches standard output.
std::unique_ptr<TStandardOutput> RedirectToStandardOutput(TTbExport& Exporter, const TExportFormat& Format,
                                                          const TExportArgs& Args) {
    if (!Args.Output || !IsStandardOutput(*Args.Output)) return nullptr;
    if (Args.Open || Args.Print) throw EUsageError("--open and --print need a file, and -o - names standard output");
    auto redirect = std::make_unique<TStandardOutput>(Exporter, Format);
    Exporter.SetFileName(redirect->FileName());
    return redirect;
}

}  // namespace

int RunExportCommand(const TExportArgs& Args) {
    const TExportFormat& format = AvailableFormat(Args.Format);
    ApplyFormatSettings(Args);

    const std::unique_ptr<TTbExport> exporter = format.Create();
    if (format.Extension.empty()) {
        if (Args.Output) throw EUsageError("-o has no meaning for the " + format.Name + " format");
    } else {
        exporter->SetFileName(Args.Output ? *Args.Output : DefaultOutput(Args, format));
    }
    SetTargetTable(*exporter, Args);
    if (Args.Fields) SetFields(*exporter, *Args.Fields);
    LoadHTMLTemplateFile(*exporter, Args);
    SetValueForm(*exporter, format, Args);
    ApplyDialectOptions(*exporter, format.Name, Args);
    for (const std::string& assignment : Args.Sets)
        SetPropertyByPath(*exporter, "the " + format.Name + " exporter", assignment);
    if (!Args.HTMLTemplateOut.empty() && !Args.Db.empty() && SameFile(Args.HTMLTemplateOut, Args.Db))
        throw EUsageError("--html-template-out names the database " + Args.Db + " itself");
    SaveHTMLTemplateFile(*exporter, Args);
    const std::unique_ptr<TStandardOutput> redirect = RedirectToStandardOutput(*exporter, format, Args);
    if (Args.Open) exporter->SetShowFile(true);
    if (Args.Print) exporter->SetPrintFile(true);

    const std::unique_ptr<TDataSet> data = CreateDataset(DatabaseFor(Args), Args.Table, Args.Query);
    SetBusyTimeout(*data, Args);
    OpenDataset(*data, Args);
    CheckFieldNames(*exporter->ExportedFields(), *data);
    if (Args.Fields) OrderFields(*data, *exporter->ExportedFields());
    exporter->SetDataset(data.get());
    const std::string label = format.Extension.empty() ? format.Name
                              : redirect               ? "standard output"
                                                       : exporter->FileName();
    // A table's row count is cheap to ask for, a query's is not.
    std::optional<long long> total;
    if (Args.Query.empty() && TProgressLine::Shown(Args.Progress)) total = TableRecordCount(*data, Args.Table);
    const int status = RunExporter(*exporter, Args.Progress, label, total);
    if (redirect) redirect->Finish();
    return status;
}

}  // namespace tabulon::cli
