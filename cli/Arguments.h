#pragma once
// The command line of tabulon: its subcommands and their options.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tabulon::cli {

// A command line that asks for something impossible; the program exits with 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the progress line is shown: when stderr is a terminal, always, never.
enum class TProgressMode { Auto, On, Off };

struct TExportArgs {
    std::string Db;  // SQLite file, PostgreSQL URI or "odbc:..."; empty: the built-in sample database
    std::string Table;
    std::string Query;
    std::string Format;
    std::optional<std::string> Output;
    std::optional<std::string> Fields;  // "A,B,...", in the order they are written
    std::optional<int> BusyTimeout;     // milliseconds an SQLite database locked by a writer is waited for
    std::vector<std::string> Sets;      // "PATH=VALUE", in the order given
    std::string Locale;
    std::vector<std::string> FormatSettings;  // "KEY=VALUE"
    bool Open = false;
    bool Print = false;
    TProgressMode Progress = TProgressMode::Auto;
    std::string HTMLTemplateIn;   // template file read before --set (html only)
    std::string HTMLTemplateOut;  // template file written after --set (html only)
    // Shortcuts for text dialects, applied before --set.
    std::optional<std::string> Delimiter;
    std::optional<std::string> Null;
    std::optional<std::string> Encoding;
    bool Bom = false;
    bool NoHeader = false;
    // "exact" or "display"; unset: exact for the formats programs read.
    std::optional<std::string> Values;
};

struct TRunArgs {
    std::string FormFile;
    std::vector<std::string> Components;
    TProgressMode Progress = TProgressMode::Auto;
};

struct TCommandLine {
    enum TCommand { cmExport, cmRun, cmProps, cmFormats, cmSample, cmTables } Command = cmFormats;
    TExportArgs Export;
    TRunArgs Run;
    std::string Format;    // props
    std::string FileName;  // sample
    bool Force = false;    // sample: replace an existing FILE
    std::string Db;        // tables
};

// "tabulon X.Y (TbCore library X.Y)".
std::string VersionText();

// Parses the arguments. When the program has nothing more to do (help was
// asked for, or the arguments are malformed and a message was printed),
// returns nothing and sets ExitCode.
std::optional<TCommandLine> ParseArguments(int argc, char** argv, int& ExitCode);

}  // namespace tabulon::cli
