#include "cli/ExportRunner.h"

#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"

#include <iostream>

namespace tabulon::cli {

namespace {

// Values the format could not hold whole are no failure, but the user hears of them.
void ReportLossyCells(const TTbExport& Exporter, const std::string& Label) {
    if (Exporter.LossyCells() == 0) return;
    std::cerr << "tabulon: warning: " << Exporter.LossyCells() << (Exporter.LossyCells() == 1 ? " cell" : " cells")
              << " of " << Label << " could not be stored whole, first in column " << Exporter.FirstLossyField()
              << ": " << Exporter.LossyCellsReason() << "\n";
}

}  // namespace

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
    ReportLossyCells(Exporter, Label);
    const bool Stopped = StopSignal() != 0;
    Progress.Finish(Count, Stopped ? "stopped" : "");
    return Stopped ? ExitStopped : 0;
}

}  // namespace tabulon::cli
