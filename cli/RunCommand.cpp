#include "cli/RunCommand.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "cli/ExportRunner.h"
#include "core/TbBaseExport.h"
#include "platform/FormFile.h"
#include "cli/Databases.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

namespace {

void CollectExporters(const TComponent& Parent, std::vector<TTbExport*>& Exporters) {
    for (int i = 0; i < Parent.ComponentCount(); ++i) {
        TComponent* Child = Parent.Components(i);
        if (auto* Exporter = dynamic_cast<TTbExport*>(Child)) Exporters.push_back(Exporter);
        CollectExporters(*Child, Exporters);
    }
}

TTbExport* FindExporter(const std::vector<TTbExport*>& Exporters, const std::string& Name) {
    for (TTbExport* Exporter : Exporters)
        if (SameText(Exporter->Name(), Name)) return Exporter;
    return nullptr;
}

// An exporter runs when it has no dataset (the run then reports it) or a
// dataset on a database; a memory dataset of a form file has no rows to give.
bool HasRunnableDataset(const TTbExport& Exporter) {
    return !Exporter.Dataset() || IsDatabaseDataset(Exporter.Dataset());
}

std::vector<TTbExport*> SelectExporters(const TComponent& Root, const TRunArgs& Args) {
    std::vector<TTbExport*> All;
    CollectExporters(Root, All);
    std::vector<TTbExport*> Selected;
    if (Args.Components.empty()) {
        for (TTbExport* Exporter : All) {
            if (HasRunnableDataset(*Exporter))
                Selected.push_back(Exporter);
            else
                std::fprintf(stderr, "tabulon: skipping %s: its dataset %s reads no database\n",
                             Exporter->Name().c_str(), Exporter->Dataset()->Name().c_str());
        }
        if (Selected.empty()) throw EUsageError(Args.FormFile + " holds no exporter with a database dataset");
        return Selected;
    }
    for (const std::string& Name : Args.Components) {
        TTbExport* Exporter = FindExporter(All, Name);
        if (!Exporter) throw EUsageError(Args.FormFile + " holds no exporter named " + Name);
        if (!HasRunnableDataset(*Exporter))
            throw EUsageError(Name + ": its dataset " + Exporter->Dataset()->Name() + " reads no database");
        Selected.push_back(Exporter);
    }
    return Selected;
}

}  // namespace

int RunFormCommand(const TRunArgs& Args) {
    const std::unique_ptr<TComponent> Root = ReadFormFile(Args.FormFile);
    for (TTbExport* Exporter : SelectExporters(*Root, Args)) {
        if (Exporter->Dataset() && !Exporter->Dataset()->Active()) Exporter->Dataset()->Open();
        const int Status = RunExporter(*Exporter, Args.Progress, Exporter->Name());
        if (Status != 0) return Status;
    }
    return 0;
}

}  // namespace tabulon::cli
