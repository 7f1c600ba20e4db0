#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/Suggestions.h"
#include "core/TbExpConsts.h"

namespace tabulon::cli {

namespace {

const char kDbHelp[] =
    "Database: an SQLite file, a PostgreSQL URI (postgresql://user@host:port/dbname; what it leaves out "
    "comes from the PG* environment variables, the password from PGPASSWORD or ~/.pgpass) or an ODBC "
    "connection string after \"odbc:\" (odbc:DSN=name;UID=user). Default: the built-in sample database";

void AddProgressFlags(CLI::App& Command, TProgressMode& Mode) {
    auto* Progress = Command.add_flag_callback(
        "--progress", [&Mode] { Mode = TProgressMode::On; }, "Show the progress line even when stderr is no terminal");
    auto* Quiet = Command.add_flag_callback(
        "--quiet", [&Mode] { Mode = TProgressMode::Off; }, "Show no progress line");
    Progress->excludes(Quiet);
}

void AddExport(CLI::App& App, TCommandLine& Line) {
    TExportArgs& A = Line.Export;
    CLI::App* Command = App.add_subcommand("export", "Export a table or a query of a database");
    Command->callback([&Line] { Line.Command = TCommandLine::cmExport; });
    Command->add_option("--db", A.Db, kDbHelp);
    auto* Table = Command->add_option("--table", A.Table, "Table to export");
    auto* Query = Command->add_option("--query", A.Query, "SQL query to export");
    Table->excludes(Query);
    Command->add_option("--format", A.Format, "Export format (see: tabulon formats)")->required();
    Command->add_option("-o,--output", A.Output,
                        "Output file (default: the table name, or \"query\", with the format's extension)");
    Command->add_option("--fields", A.Fields, "Fields to export, separated by commas (default: the visible non-blob fields)");
    Command->add_option("--set", A.Sets, "Set a published property of the exporter: PATH=VALUE, or LIST+=LINE")
        ->allow_extra_args(false);
    Command->add_option("--locale", A.Locale, "Locale whose number and date formats are used (e.g. de_DE.UTF-8)");
    Command->add_option("--format-setting", A.FormatSettings,
                        "Override one format setting: KEY=VALUE (DecimalSeparator, ShortDateFormat, ...)")
        ->allow_extra_args(false);
    Command->add_flag("--open", A.Open, "Open the file with its associated program when done");
    Command->add_flag("--print", A.Print, "Print the file when done");
    Command->add_option("--html-template-in", A.HTMLTemplateIn,
                        "html: read the colours and font from a template file (.htf) before the --set assignments")
        ->option_text("FILE");
    Command->add_option("--html-template-out", A.HTMLTemplateOut,
                        "html: save the colours and font to a template file (.htf) after the --set assignments")
        ->option_text("FILE");
    Command->add_option("--delimiter", A.Delimiter, "csv: the delimiter (CSVComma); \\t or tab for a tab")
        ->option_text("CHAR");
    Command->add_option("--null", A.Null, "Text written for NULL values (NullString)")->option_text("TEXT");
    Command->add_option("--encoding", A.Encoding, "Encoding of a text file, any name iconv knows (Encoding)")
        ->option_text("NAME");
    Command->add_flag("--bom", A.Bom, "Begin a text file with a byte-order mark (ByteOrderMark)");
    Command->add_flag("--no-header", A.NoHeader, "Leave out the caption row (ColHeaders=false)");
    AddProgressFlags(*Command, A.Progress);
}

void AddRun(CLI::App& App, TCommandLine& Line) {
    CLI::App* Command = App.add_subcommand("run", "Run the exporters of a form file");
    Command->callback([&Line] { Line.Command = TCommandLine::cmRun; });
    Command->add_option("FORMFILE", Line.Run.FormFile, "Form file (JSON)")->required();
    Command->add_option("COMPONENT", Line.Run.Components, "Names of the exporters to run (default: all)");
    AddProgressFlags(*Command, Line.Run.Progress);
}

// tabulon help [COMMAND]: the help of the program or of one command.
void ShowHelp(const CLI::App& App, const std::string& Command) {
    if (Command.empty()) {
        // App.help() would show the help of the selected command, "help" itself.
        std::cout << App.get_formatter()->make_help(&App, App.get_name(), CLI::AppFormatMode::Normal);
        return;
    }
    std::vector<std::string> Names;
    for (const CLI::App* Sub : App.get_subcommands({})) {
        if (Sub->get_name() == Command) {
            std::cout << Sub->help(App.get_name());
            return;
        }
        Names.push_back(Sub->get_name());
    }
    throw EUsageError("unknown command '" + Command + "'" + DidYouMean(Command, Names) + " (commands: " +
                      JoinNames(Names) + ")");
}

}  // namespace

std::string VersionText() {
    return std::string("tabulon ") + TABULON_VERSION + " (TbCore library " + SVersion + ")";
}

std::optional<TCommandLine> ParseArguments(int argc, char** argv, int& ExitCode) {
    TCommandLine Line;
    CLI::App App("Exports the records of a database table or query (SQLite, PostgreSQL, ODBC) to office and "
                 "interchange formats.",
                 "tabulon");
    App.require_subcommand(1);
    App.set_version_flag("--version", VersionText(), "Show the version of the program and of its library");
    App.footer("Run 'tabulon help COMMAND' or 'tabulon COMMAND --help' for the options of a command.\n"
               "Exit status: 0 done, 1 the export failed, 2 usage error, 130 stopped by a signal.");
    AddExport(App, Line);
    AddRun(App, Line);
    App.add_subcommand("props", "List the published properties of a format's exporter, with their defaults")
        ->callback([&Line] { Line.Command = TCommandLine::cmProps; })
        ->add_option("FMT", Line.Format, "Export format")
        ->required();
    App.add_subcommand("formats", "List the export formats with their extensions")
        ->callback([&Line] { Line.Command = TCommandLine::cmFormats; });
    App.add_subcommand("sample", "Write the sample database")
        ->callback([&Line] { Line.Command = TCommandLine::cmSample; })
        ->add_option("FILE", Line.FileName, "Database file to write")
        ->required();
    App.add_subcommand("tables", "List the tables and views of a database")
        ->callback([&Line] { Line.Command = TCommandLine::cmTables; })
        ->add_option("--db", Line.Db, kDbHelp);
    std::optional<std::string> HelpTopic;
    App.add_subcommand("help", "Show the help of the program, or of one command")
        ->callback([&HelpTopic] { HelpTopic = HelpTopic.value_or(""); })
        ->add_option("COMMAND", HelpTopic, "Command to explain");
    try {
        App.parse(argc, argv);
    } catch (const CLI::ParseError& E) {
        const int Code = App.exit(E);
        ExitCode = Code == 0 ? 0 : 2;
        return std::nullopt;
    }
    if (HelpTopic) {
        try {
            ShowHelp(App, *HelpTopic);
            ExitCode = 0;
        } catch (const EUsageError& E) {
            std::cerr << "tabulon: " << E.what() << "\n";
            ExitCode = 2;
        }
        return std::nullopt;
    }
    if (Line.Command == TCommandLine::cmExport && Line.Export.Table.empty() && Line.Export.Query.empty()) {
        std::cerr << "tabulon export: one of --table or --query is required\n"
                  << "Run with --help for more information.\n";
        ExitCode = 2;
        return std::nullopt;
    }
    return Line;
}

}  // namespace tabulon::cli
