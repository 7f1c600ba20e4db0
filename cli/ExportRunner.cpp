#include "cli/ExportRunner.h"

#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"

#include <iostream>

#include "exporters/text/TbASCIIExport.h"

namespace tabulon::cli {

namespace {

// Values the format could not hold whole are no failure, but the user hears of them.
void ReportLossyCells(const TTbExport& Exporter, const std::string& Label) {
    if (Exporter.LossyCells() == 0) return;
    std::cerr << "tabulon: warning: " << Exporter.LossyCells() << (Exporter.LossyCells() == 1 ? " cell" : " cells")
              << " of " << Label << " could not be stored whole, first in column " << Exporter.FirstLossyField()
              << ": " << Exporter.LossyCellsReason() << "\n";
}

// What the pass before the writing one does: DIF counts its records, the
// others (TXT, DBF) measure their columns.
std::string FirstPassName(const TTbExport& Exporter) {
    const auto* ASCII = dynamic_cast<const TTbASCIIExport*>(&Exporter);
    return ASCII && ASCII->ExportType() == etDIF ? "counting" : "measuring";
}

}  // namespace

int RunExporter(TTbExport& Exporter, TProgressMode Mode, const std::string& Label, std::optional<long long> Total) {
    if (StopSignal() != 0) return ExitStopped;
    TProgressLine Progress(Mode, Label, Total);
    const std::string PassName = FirstPassName(Exporter);
    long long Count = 0;
    long long Fetched = 0;
    // A signal stops the run at the next record of any pass: the passes that
    // only measure or count report their records as fetched.
    const TRecordExportedEvent PreviousExported = Exporter.OnRecordExported;
    const TRecordExportedEvent PreviousFetched = Exporter.OnRecordFetched;
    Exporter.OnRecordExported = [&](TObject* Sender, int RecNo) {
        if (PreviousExported) PreviousExported(Sender, RecNo);
        Progress.Update(++Count);
        if (StopSignal() != 0) Exporter.Stop();
    };
    Exporter.OnRecordFetched = [&](TObject* Sender, int RecNo) {
        if (PreviousFetched) PreviousFetched(Sender, RecNo);
        Progress.UpdatePass(PassName, ++Fetched);
        if (StopSignal() != 0) Exporter.Stop();
    };
    const auto RestoreEvents = [&] {
        Exporter.OnRecordExported = PreviousExported;
        Exporter.OnRecordFetched = PreviousFetched;
    };
    try {
        Exporter.Execute();
    } catch (...) {
        RestoreEvents();
        Progress.Finish(Count, "failed");
        throw;
    }
    RestoreEvents();
    ReportLossyCells(Exporter, Label);
    const bool Stopped = StopSignal() != 0;
    Progress.Finish(Count, Stopped ? "stopped" : "");
    return Stopped ? ExitStopped : 0;
}

}  // namespace tabulon::cli
