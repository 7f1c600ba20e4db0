/*
 * Builds the CLI11 parser for the tabulon commands and turns argv into a TCommandLine. Each
 * subcommand binds its options straight to fields of one TCommandLine and sets Command in a
 * callback that runs only when that subcommand is chosen, so the line must outlive parsing.
 * ParseArguments then handles the cases that end without running anything (parse errors, --help,
 * --version, the help command, an export with neither table nor query) by setting ExitCode and
 * returning no value.
 */
#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/Suggestions.h"
#include "core/TbExpConsts.h"

namespace tabulon::cli {

namespace {

// Shared by the --db options of export and tables.
const char kDbHelp[] =
    "Database: an SQLite file, a PostgreSQL URI (postgresql://user@host:port/dbname; what it leaves out "
    "comes from the PG* environment variables, the password from PGPASSWORD or ~/.pgpass) or an ODBC "
    "connection string after \"odbc:\" (odbc:DSN=name;UID=user). Default: the built-in sample database";

// --progress and --quiet write the same mode and exclude each other, so giving both is a parse
// error; giving neither leaves Mode as it was.
void AddProgressFlags(CLI::App& Command, TProgressMode& Mode) {
    auto* progress = Command.add_flag_callback(
        "--progress", [&Mode] { Mode = TProgressMode::On; }, "Show the progress line even when stderr is no terminal");
    auto* quiet = Command.add_flag_callback(
        "--quiet", [&Mode] { Mode = TProgressMode::Off; }, "Show no progress line");
    progress->excludes(quiet);
}

void AddExport(CLI::App& App, TCommandLine& Line) {
    TExportArgs& a = Line.Export;
    CLI::App* command = App.add_subcommand("export", "Export a table or a query of a database");
    // The options below fill Line.Export by reference; this callback runs only when the export
    // command was chosen.
    command->callback([&Line] { Line.Command = TCommandLine::cmExport; });
    command->add_option("--db", a.Db, kDbHelp);
    auto* table = command->add_option("--table", a.Table, "Table to export");
    auto* query = command->add_option("--query", a.Query, "SQL query to export");
    // Giving both is a parse error; requiring one of them is checked after parsing, in
    // ParseArguments.
    table->excludes(query);
    command->add_option("--format", a.Format, "Export format (see: tabulon formats)")->required();
    command->add_option("-o,--output", a.Output,
                        "Output file (default: the table name, or \"query\", with the format's extension)");
    command->add_option("--fields", a.Fields,
                        "Fields to export, separated by commas, in the order they are to be written (default: the "
                        "visible non-blob fields)");
    command
        ->add_option("--busy-timeout", a.BusyTimeout,
                     "SQLite: wait up to MS milliseconds for a database another program has locked (default: fail "
                     "at once)")
        ->option_text("MS")
        ->check(CLI::NonNegativeNumber);
    // Each --set takes exactly one PATH=VALUE; repeat the option for more assignments.
    command->add_option("--set", a.Sets, "Set a published property of the exporter: PATH=VALUE, or LIST+=LINE")
        ->allow_extra_args(false);
    command->add_option("--locale", a.Locale, "Locale whose number and date formats are used (e.g. de_DE.UTF-8)");
    command
        ->add_option("--format-setting", a.FormatSettings,
                     "Override one format setting: KEY=VALUE (DecimalSeparator, ShortDateFormat, ...)")
        ->allow_extra_args(false);
    command->add_flag("--open", a.Open, "Open the file with its associated program when done");
    command->add_flag("--print", a.Print, "Print the file when done");
    command
        ->add_option("--html-template-in", a.HTMLTemplateIn,
                     "html: read the colours and font from a template file (.htf) before the --set assignments")
        ->option_text("FILE");
    command
        ->add_option("--html-template-out", a.HTMLTemplateOut,
                     "html: save the colours and font to a template file (.htf) after the --set assignments")
        ->option_text("FILE");
    command->add_option("--delimiter", a.Delimiter, "csv: the delimiter (CSVComma); \\t or tab for a tab")
        ->option_text("CHAR");
    command->add_option("--null", a.Null, "Text written for NULL values (NullString)")->option_text("TEXT");
    command->add_option("--encoding", a.Encoding, "Encoding of a text file, any name iconv knows (Encoding)")
        ->option_text("NAME");
    command->add_flag("--bom", a.Bom, "Begin a text file with a byte-order mark (ByteOrderMark)");
    command->add_flag("--no-header", a.NoHeader, "Leave out the caption row (ColHeaders=false)");
    // Any value other than exact or display is rejected by the parser, which gives status 2.
    command
        ->add_option("--values", a.Values,
                     "exact: values as stored (plain digits, shortest round-trip numbers, ISO 8601 dates), the "
                     "default for csv, dif, slk, sql and xml; display: the Formats pictures, the default for the "
                     "others (ExactValues)")
        ->check(CLI::IsMember({"exact", "display"}))
        ->option_text("exact|display");
    AddProgressFlags(*command, a.Progress);
}

void AddRun(CLI::App& App, TCommandLine& Line) {
    CLI::App* command = App.add_subcommand("run", "Run the exporters of a form file");
    command->callback([&Line] { Line.Command = TCommandLine::cmRun; });
    command->add_option("FORMFILE", Line.Run.FormFile, "Form file (JSON)")->required();
    command->add_option("COMPONENT", Line.Run.Components, "Names of the exporters to run (default: all)");
    AddProgressFlags(*command, Line.Run.Progress);
}

// tabulon help [COMMAND]: the help of the program or of one command.
void ShowHelp(const CLI::App& App, const std::string& Command) {
    // With no topic, shows the program's own help.
    if (Command.empty()) {
        // App.help() would show the help of the selected command, "help" itself.
        std::cout << App.get_formatter()->make_help(&App, App.get_name(), CLI::AppFormatMode::Normal);
        return;
    }
    std::vector<std::string> names;
    // An empty filter returns every subcommand; names are collected only up to a match, so on a
    // miss they list all commands.
    for (const CLI::App* sub : App.get_subcommands({})) {
        if (sub->get_name() == Command) {
            std::cout << sub->help(App.get_name());
            return;
        }
        names.push_back(sub->get_name());
    }
    // Caught in ParseArguments, which prints the message and sets status 2.
    throw EUsageError("unknown command '" + Command + "'" + DidYouMean(Command, names) +
                      " (commands: " + JoinNames(names) + ")");
}

}  // namespace

std::string VersionText() { return std::string("tabulon ") + TABULON_VERSION + " (TbCore library " + SVersion + ")"; }

// Returns the parsed line when a command is to run; otherwise returns nothing and sets ExitCode, 0
// after help or version and 2 after a usage error.
std::optional<TCommandLine> ParseArguments(int argc, char** argv, int& ExitCode) {
    TCommandLine line;
    CLI::App app(
        "Exports the records of a database table or query (SQLite, PostgreSQL, ODBC) to office and "
        "interchange formats.",
        "tabulon");
    // Exactly one subcommand is required, so plain tabulon is a parse error.
    app.require_subcommand(1);
    app.set_version_flag("--version", VersionText(), "Show the version of the program and of its library");
    app.footer(
        "Run 'tabulon help COMMAND' or 'tabulon COMMAND --help' for the options of a command.\n"
        "Exit status: 0 done, 1 the export failed, 2 usage error, 130 stopped by a signal.");
    AddExport(app, line);
    AddRun(app, line);
    app.add_subcommand("props",
                       "List the published properties of a format's exporter, or of the export window "
                       "(dialog), with their defaults")
        ->callback([&line] { line.Command = TCommandLine::cmProps; })
        ->add_option("FMT", line.Format, "Export format, or dialog")
        ->required();
    app.add_subcommand("formats", "List the export formats with their extensions")->callback([&line] {
        line.Command = TCommandLine::cmFormats;
    });
    CLI::App* sample = app.add_subcommand("sample", "Write the sample database");
    sample->callback([&line] { line.Command = TCommandLine::cmSample; });
    sample->add_option("FILE", line.FileName, "Database file to write")->required();
    sample->add_flag("--force", line.Force, "Replace FILE when it exists");
    app.add_subcommand("tables", "List the tables and views of a database")
        ->callback([&line] { line.Command = TCommandLine::cmTables; })
        ->add_option("--db", line.Db, kDbHelp);
    std::optional<std::string> helpTopic;
    // The callback runs only when help is chosen and after its COMMAND has been read, so value_or
    // keeps a given topic and turns none into an empty one: tabulon help gives "", and tabulon
    // help export gives "export". A set helpTopic is what marks the help command.
    app.add_subcommand("help", "Show the help of the program, or of one command")
        ->callback([&helpTopic] { helpTopic = helpTopic.value_or(""); })
        ->add_option("COMMAND", helpTopic, "Command to explain");
    // Names the last subcommand reached in the hint, so a bad option to export points to tabulon
    // export --help.
    app.failure_message([](const CLI::App* Parser, const CLI::Error& Error) {
        const std::vector<CLI::App*> commands = Parser->get_subcommands();
        return "tabulon: " + std::string(Error.what()) + " (see: tabulon " +
               (commands.empty() ? std::string() : commands.back()->get_name() + " ") + "--help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the error or the requested help or version text and returns CLI11's code; 0
        // (help, version) stays 0, and any other code becomes 2.
        const int code = app.exit(e);
        ExitCode = code == 0 ? 0 : 2;
        return std::nullopt;
    }
    if (helpTopic) {
        try {
            ShowHelp(app, *helpTopic);
            ExitCode = 0;
        } catch (const EUsageError& e) {
            std::cerr << "tabulon: " << e.what() << "\n";
            ExitCode = 2;
        }
        return std::nullopt;
    }
    // Completes the --table/--query rule: excludes forbids giving both, and this check rejects
    // giving neither.
    if (line.Command == TCommandLine::cmExport && line.Export.Table.empty() && line.Export.Query.empty()) {
        std::cerr << "tabulon: one of --table or --query is required (see: tabulon export --help)\n";
        ExitCode = 2;
        return std::nullopt;
    }
    return line;
}

}  // namespace tabulon::cli
