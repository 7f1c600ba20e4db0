// --set assignments of any text on the exporter of any format: each one sets
// the property or raises EUsageError, and the exporter still saves as a form
// afterwards (or raises EConvertError for text that is no UTF-8).
#include "FuzzSupport.h"
#include "cli/Arguments.h"
#include "cli/PropertySetter.h"
#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/FormFile.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::TFuzzInput input(Data, Size);
    static const std::vector<std::string> formats = CommandLineFormatNames();
    const std::string& format = formats[input.Pick(formats.size())];
    const std::unique_ptr<TTbExport> exporter = FindExportFormat(format)->Create();
    while (!input.Empty()) {
        try {
            cli::SetPropertyByPath(*exporter, "the " + format + " exporter", input.Text());
        } catch (const cli::EUsageError&) {
        }
    }
    try {
        WriteFormText(*exporter);
    } catch (const EConvertError&) {
        // a text that is no UTF-8 cannot be saved in a form
    }
    return 0;
}
