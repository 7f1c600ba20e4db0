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
        case TCommandLine::cmSample: return RunSampleCommand(Line.FileName);
        case TCommandLine::cmTables: return RunTablesCommand(Line.Db);
    }
    return 2;
}

}  // namespace
}  // namespace tabulon::cli

int main(int argc, char** argv) {
    using namespace tabulon::cli;
    int ExitCode = 0;
    const auto Line = ParseArguments(argc, argv, ExitCode);
    if (!Line) return ExitCode;
    InstallStopSignals();
    try {
        return Dispatch(*Line);
    } catch (const EUsageError& E) {
        std::fprintf(stderr, "tabulon: %s\n", E.what());
        return 2;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "tabulon: %s\n", E.what());
        return 1;
    }
}
