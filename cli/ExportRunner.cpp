#include "cli/ExportRunner.h"

#include <sys/stat.h>

#include <cstdio>
#include <iostream>

#include "cli/DatabaseFile.h"
#include "cli/ProgressLine.h"
#include "cli/StopSignal.h"
#include "exporters/text/TbASCIIExport.h"
#include "platform/SysUtils.h"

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

// What a file was before a run: whether it existed, and its identity and age.
struct TFileState {
    bool Exists = false;
    struct stat Info {};
    explicit TFileState(const std::string& FileName)
        : Exists(!FileName.empty() && stat(FileName.c_str(), &Info) == 0) {}
    bool operator!=(const TFileState& Other) const {
        return Exists != Other.Exists || Info.st_ino != Other.Info.st_ino || Info.st_size != Other.Info.st_size ||
               Info.st_mtim.tv_sec != Other.Info.st_mtim.tv_sec || Info.st_mtim.tv_nsec != Other.Info.st_mtim.tv_nsec;
    }
};

// A run whose database failed under it (a lost connection, a read error)
// leaves a file that may look complete: it goes, unless the run never
// touched it.
void RemoveIncompleteFile(const std::string& FileName, const TFileState& Before, const EDatabaseError& Error) {
    const TFileState after(FileName);
    if (!after.Exists || !(after != Before)) throw Error;
    if (std::remove(FileName.c_str()) != 0) throw Error;
    throw EDatabaseError(std::string(Error.what()) + "; the incomplete file " + FileName + " was removed");
}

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
    const TFileState before(Exporter.FileName());
    try {
        Exporter.Execute();
    } catch (const EDatabaseError& error) {
        restoreEvents();
        Progress.Finish(Count, "failed");
        RemoveIncompleteFile(Exporter.FileName(), before, error);
    } catch (...) {
        restoreEvents();
        Progress.Finish(Count, "failed");
        throw;
    }
    restoreEvents();
    ReportLossyCells(Exporter, Label);
    const bool stopped = StopSignal() != 0;
    Progress.Finish(Count, stopped ? "stopped" : "");
    return stopped ? ExitStopped : 0;
}

}  // namespace tabulon::cli
