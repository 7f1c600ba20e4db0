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

namespace tabulon::cli {

namespace {

// The process format settings every exporter of this run starts from.
void ApplyFormatSettings(const TExportArgs& Args) {
    if (!Args.Locale.empty()) {
        try {
            FormatSettings() = TFormatSettings::FromLocale(Args.Locale);
        } catch (const Exception& E) {
            throw EUsageError("--locale: " + std::string(E.what()));
        }
    }
    for (const std::string& Setting : Args.FormatSettings) {
        const std::size_t Eq = Setting.find('=');
        if (Eq == std::string::npos) throw EUsageError("--format-setting expects KEY=VALUE, got '" + Setting + "'");
        try {
            FormatSettings().SetByName(Setting.substr(0, Eq), Setting.substr(Eq + 1));
        } catch (const Exception& E) {
            throw EUsageError("--format-setting " + Setting + ": " + E.what());
        }
    }
}

std::string DefaultOutput(const TExportArgs& Args, const TExportFormat& Format) {
    std::string Stem = Args.Table.empty() ? "query" : Args.Table;
    for (char& C : Stem)
        if (C == '/') C = '_';
    return Stem + "." + Format.Extension;
}

// An exporter that writes into a named table (the SQL script) writes into the
// exported table, or "query", unless --set says otherwise. The exported table's
// name is quoted when it is no plain identifier, so that the script names that
// very table whatever characters it holds.
void SetTargetTable(TTbExport& Exporter, const TExportArgs& Args) {
    const TPropInfo* Info = Exporter.Properties().Find("TableName");
    if (Info && Info->Kind == TPropKind::String)
        Info->SetText(Exporter, Args.Table.empty() ? "query" : SQLName(Args.Table));
}

void SetFields(TTbExport& Exporter, const std::string& Fields) {
    Exporter.ExportedFields()->Clear();
    std::size_t Start = 0;
    while (Start <= Fields.size()) {
        std::size_t End = Fields.find(',', Start);
        if (End == std::string::npos) End = Fields.size();
        const std::string Name = TrimBlanks(Fields.substr(Start, End - Start));
        if (!Name.empty()) Exporter.ExportedFields()->Add(Name);
        Start = End + 1;
    }
}

// With -o -, where the exporter writes so that its file reaches standard output.
std::unique_ptr<TStandardOutput> RedirectToStandardOutput(TTbExport& Exporter, const TExportFormat& Format,
                                                          const TExportArgs& Args) {
    if (!Args.Output || !IsStandardOutput(*Args.Output)) return nullptr;
    if (Args.Open || Args.Print) throw EUsageError("--open and --print need a file, and -o - names standard output");
    auto Redirect = std::make_unique<TStandardOutput>(Exporter, Format);
    Exporter.SetFileName(Redirect->FileName());
    return Redirect;
}

}  // namespace

int RunExportCommand(const TExportArgs& Args) {
    const TExportFormat& Format = AvailableFormat(Args.Format);
    ApplyFormatSettings(Args);

    const std::unique_ptr<TTbExport> Exporter = Format.Create();
    if (Format.Extension.empty()) {
        if (Args.Output) throw EUsageError("-o has no meaning for the " + Format.Name + " format");
    } else {
        Exporter->SetFileName(Args.Output ? *Args.Output : DefaultOutput(Args, Format));
    }
    SetTargetTable(*Exporter, Args);
    if (Args.Fields) SetFields(*Exporter, *Args.Fields);
    LoadHTMLTemplateFile(*Exporter, Args);
    ApplyDialectOptions(*Exporter, Format.Name, Args);
    for (const std::string& Assignment : Args.Sets)
        SetPropertyByPath(*Exporter, "the " + Format.Name + " exporter", Assignment);
    SaveHTMLTemplateFile(*Exporter, Args);
    const std::unique_ptr<TStandardOutput> Redirect = RedirectToStandardOutput(*Exporter, Format, Args);
    if (Args.Open) Exporter->SetShowFile(true);
    if (Args.Print) Exporter->SetPrintFile(true);

    const std::unique_ptr<TDataSet> Data = CreateDataset(DatabaseFor(Args), Args.Table, Args.Query);
    OpenDataset(*Data, Args);
    CheckFieldNames(*Exporter->ExportedFields(), *Data);
    Exporter->SetDataset(Data.get());
    const std::string Label = Format.Extension.empty() ? Format.Name : Redirect ? "standard output" : Exporter->FileName();
    // A table's row count is cheap to ask for, a query's is not.
    std::optional<long long> Total;
    if (Args.Query.empty() && TProgressLine::Shown(Args.Progress)) Total = TableRecordCount(*Data, Args.Table);
    const int Status = RunExporter(*Exporter, Args.Progress, Label, Total);
    if (Redirect) Redirect->Finish();
    return Status;
}

}  // namespace tabulon::cli
