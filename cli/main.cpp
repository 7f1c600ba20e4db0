// tabulon: exports database tables and queries from the command line.
#include <cstdio>
#include <exception>

#include "cli/Arguments.h"
#include "cli/ExportCommand.h"
#include "cli/FormatsCommand.h"
#include "cli/PropsCommand.h"
#include "cli/RunCommand.h"
#include "cli/SampleCommand.h"
#include "cli/StopSignal.h"
#include "cli/TablesCommand.h"

namespace tabulon::cli {
namespace {

int Dispatch(const TCommandLine& Line) {
    switch (Line.Command) {
        case TCommandLine::cmExport: return RunExportCommand(Line.Export);
        case TCommandLine::cmRun: return RunFormCommand(Line.Run);
        case TCommandLine::cmProps: return RunPropsCommand(Line.Format);
        case TCommandLine::cmFormats: return RunFormatsCommand();
        case TCommandLine::cmSample: return RunSampleCommand(Line.FileName, Line.Force);
        case TCommandLine::cmTables: return RunTablesCommand(Line.Db);
    }
    return 2;
}

}  // namespace
}  // namespace tabulon::cli

int main(int argc, char** argv) {
    using namespace tabulon::cli;
    // First of all, so that a stop asked for while the program starts is honoured as one asked for later.
    InstallStopSignals();
    int exitCode = 0;
    const auto line = ParseArguments(argc, argv, exitCode);
    if (!line) return exitCode;
    try {
        return Dispatch(*line);
    } catch (const EUsageError& e) {
        std::fprintf(stderr, "tabulon: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tabulon: %s\n", e.what());
        return 1;
    }
}
