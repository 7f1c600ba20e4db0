#include "cli/HTMLTemplateFiles.h"

#include <filesystem>

#include "exporters/documents/TbHTMLExport.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

void LoadHTMLTemplateFile(TTbExport& Exporter, const TExportArgs& Args) {
    if (Args.HTMLTemplateIn.empty()) return;
    auto* html = dynamic_cast<TTbHTMLExport*>(&Exporter);
    if (!html) throw EUsageError("--html-template-in applies to the html format only");
    // A template file lacking a value keeps the current one; a missing file
    // would keep them all, so it is an error here rather than a silent no-op.
    // One that is no regular file is refused as it is read.
    std::error_code error;
    if (!std::filesystem::exists(Args.HTMLTemplateIn, error))
        throw Exception("cannot read the template file \"" + Args.HTMLTemplateIn + "\": no such file");
    html->LoadTemplateFromFile(Args.HTMLTemplateIn);
}

void SaveHTMLTemplateFile(const TTbExport& Exporter, const TExportArgs& Args) {
    if (Args.HTMLTemplateOut.empty()) return;
    const auto* html = dynamic_cast<const TTbHTMLExport*>(&Exporter);
    if (!html) throw EUsageError("--html-template-out applies to the html format only");
    html->SaveTemplateToFile(Args.HTMLTemplateOut);
}

}  // namespace tabulon::cli
