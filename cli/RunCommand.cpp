/*
 * Runs the exporters found in a form file. Every exporter among the root's components, at any
 * depth, is collected; with no names on the command line each one whose dataset reads a database
 * runs, the others being skipped with a note on stderr, and with names given exactly those run, in
 * the order given. Each selected exporter has its dataset opened if needed and runs through
 * RunExporter; the first non-zero status ends the command with that status.
 */
#include "cli/RunCommand.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "cli/Databases.h"
#include "cli/ExportRunner.h"
#include "core/TbBaseExport.h"
#include "platform/FormFile.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

namespace {

void CollectExporters(const TComponent& Parent, std::vector<TTbExport*>& Exporters) {
    for (int i = 0; i < Parent.ComponentCount(); ++i) {
        TComponent* child = Parent.Components(i);
        if (auto* exporter = dynamic_cast<TTbExport*>(child)) Exporters.push_back(exporter);
        // Depth first: an exporter comes before the components nested inside it.
        CollectExporters(*child, Exporters);
    }
}

TTbExport* FindExporter(const std::vector<TTbExport*>& Exporters, const std::string& Name) {
    for (TTbExport* exporter : Exporters)
        if (SameText(exporter->Name(), Name)) return exporter;
    return nullptr;
}

// An exporter runs when it has no dataset (the run then reports it) or a
// dataset on a database; a memory dataset of a form file has no rows to give.
bool HasRunnableDataset(const TTbExport& Exporter) {
    return !Exporter.Dataset() || IsDatabaseDataset(Exporter.Dataset());
}

std::vector<TTbExport*> SelectExporters(const TComponent& Root, const TRunArgs& Args) {
    std::vector<TTbExport*> all;
    CollectExporters(Root, all);
    std::vector<TTbExport*> selected;
    if (Args.Components.empty()) {
        for (TTbExport* exporter : all) {
            if (HasRunnableDataset(*exporter))
                selected.push_back(exporter);
            else
                std::fprintf(stderr, "tabulon: skipping %s: its dataset %s reads no database\n",
                             exporter->Name().c_str(), exporter->Dataset()->Name().c_str());
        }
        // Skipped exporters alone are not enough: at least one must remain to run.
        if (selected.empty()) throw EUsageError(Args.FormFile + " holds no exporter with a database dataset");
        return selected;
    }
    // A name listed twice selects its exporter twice, so it runs twice.
    for (const std::string& name : Args.Components) {
        TTbExport* exporter = FindExporter(all, name);
        if (!exporter) throw EUsageError(Args.FormFile + " holds no exporter named " + name);
        if (!HasRunnableDataset(*exporter))
            throw EUsageError(name + ": its dataset " + exporter->Dataset()->Name() + " reads no database");
        selected.push_back(exporter);
    }
    return selected;
}

}  // namespace

int RunFormCommand(const TRunArgs& Args) {
    const std::unique_ptr<TComponent> root = ReadFormFile(Args.FormFile);
    for (TTbExport* exporter : SelectExporters(*root, Args)) {
        // A dataset already active is left as it is; an exporter with no dataset goes to
        // RunExporter unchanged.
        if (exporter->Dataset() && !exporter->Dataset()->Active()) exporter->Dataset()->Open();
        const int status = RunExporter(*exporter, Args.Progress, exporter->Name());
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace tabulon::cli
