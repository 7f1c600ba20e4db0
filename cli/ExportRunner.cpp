#include "cli/ExportRunner.h"

#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"

namespace tabulon::cli {

int RunExporter(TTbExport& Exporter, TProgressMode Mode, const std::string& Label) {
    if (StopSignal() != 0) return ExitStopped;
    TProgressLine Progress(Mode, Label);
    long long Count = 0;
    const TRecordExportedEvent Previous = Exporter.OnRecordExported;
    Exporter.OnRecordExported = [&](TObject* Sender, int RecNo) {
        if (Previous) Previous(Sender, RecNo);
        Progress.Update(++Count);
        if (StopSignal() != 0) Exporter.Stop();
    };
    try {
        Exporter.Execute();
    } catch (...) {
        Exporter.OnRecordExported = Previous;
        Progress.Finish(Count, "failed");
        throw;
    }
    Exporter.OnRecordExported = Previous;
    const bool Stopped = StopSignal() != 0;
    Progress.Finish(Count, Stopped ? "stopped" : "");
    return Stopped ? ExitStopped : 0;
}

}  // namespace tabulon::cli
