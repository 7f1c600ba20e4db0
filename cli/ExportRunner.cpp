#include "cli/ExportRunner.h"

#include <chrono>
#include <iostream>

#include "cli/DatabaseFile.h"
#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"
#include "exporters/text/TbASCIIExport.h"
#include "platform/Services.h"

namespace tabulon::cli {

namespace {

// Values the format could not hold whole, or not in their column's type, are
// no failure, but the user hears of them.
void ReportLossyCells(const TTbExport& Exporter, const std::string& Label) {
    if (Exporter.LossyCells() > 0)
        std::cerr << "tabulon: warning: " << Exporter.LossyCells() << (Exporter.LossyCells() == 1 ? " cell" : " cells")
                  << " of " << Label << " could not be stored whole, first in column " << Exporter.FirstLossyField()
                  << ": " << Exporter.LossyCellsReason() << " (record " << Exporter.FirstLossyRecord() << ")\n";
    if (Exporter.MismatchedCells() > 0)
        std::cerr << "tabulon: warning: " << Exporter.MismatchedCells()
                  << (Exporter.MismatchedCells() == 1 ? " value" : " values") << " of " << Label
                  << " did not read as their column's type, first in column " << Exporter.FirstMismatchedField()
                  << " of record " << Exporter.FirstMismatchedRecord() << ": " << Exporter.MismatchedCellsReason()
                  << "\n";
}

// --open and --print: the programs that open or print the file are waited
// for a short while, so that their failure reaches the user, as a warning: the
// export itself succeeded.
class TShellWatch {
public:
    TShellWatch() { SetShell(&FShell); }
    ~TShellWatch() { SetShell(nullptr); }
    TShellWatch(const TShellWatch&) = delete;
    TShellWatch& operator=(const TShellWatch&) = delete;
    void Report() {
        for (const std::string& failure : FShell.Failures(std::chrono::seconds(3)))
            std::cerr << "tabulon: warning: " << failure << "\n";
    }

private:
    TWatchedShell FShell;
};

// What the pass before the writing one does: DIF counts its records, the
// others (TXT, DBF) measure their columns.
std::string FirstPassName(const TTbExport& Exporter) {
    const auto* ascii = dynamic_cast<const TTbASCIIExport*>(&Exporter);
    return ascii && ascii->ExportType() == etDIF ? "counting" : "measuring";
}

}  // namespace

int RunExporter(TTbExport& Exporter, TProgressMode Mode, const std::string& Label, std::optional<long long> Total) {
    if (StopSignal() != 0) return ExitStopped;
    RefuseWritingOverDatabase(Exporter);
    TProgressLine Progress(Mode, Label, Total);
    const std::string PassName = FirstPassName(Exporter);
    long long Count = 0;
    long long Fetched = 0;
    // A signal stops the run at the next record of any pass: the passes that
    // only measure or count report their records as fetched.
    const TRecordExportedEvent previousExported = Exporter.OnRecordExported;
    const TRecordExportedEvent PreviousFetched = Exporter.OnRecordFetched;
    Exporter.OnRecordExported = [&](TObject* Sender, int RecNo) {
        if (previousExported) previousExported(Sender, RecNo);
        Progress.Update(++Count);
        if (StopSignal() != 0) Exporter.Stop();
    };
    Exporter.OnRecordFetched = [&](TObject* Sender, int RecNo) {
        if (PreviousFetched) PreviousFetched(Sender, RecNo);
        Progress.UpdatePass(PassName, ++Fetched);
        if (StopSignal() != 0) Exporter.Stop();
    };
    const auto restoreEvents = [&] {
        Exporter.OnRecordExported = previousExported;
        Exporter.OnRecordFetched = PreviousFetched;
    };
    TShellWatch shell;
    try {
        Exporter.Execute();
    } catch (...) {
        restoreEvents();
        Progress.Finish(Count, "failed");
        throw;
    }
    restoreEvents();
    ReportLossyCells(Exporter, Label);
    const bool stopped = StopSignal() != 0;
    Progress.Finish(Count, stopped ? "stopped" : "");
    shell.Report();
    return stopped ? ExitStopped : 0;
}

}  // namespace tabulon::cli
