// Every format on a dataset made from the input: field types, sizes and
// names, values of any kind in any field (NULLs, text in number fields, bytes
// that are no UTF-8), and a few settings. The export either succeeds or raises
// Exception; it never crashes, hangs or trips a sanitizer. A JSON file written
// is parsed back, so what it holds must be valid JSON whatever the values.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/datasets/MemDataset.h"

using namespace tabulon;

namespace {

constexpr TFieldType kFieldTypes[] = {ftString,   ftSmallint, ftInteger, ftWord, ftBoolean,  ftFloat,
                                      ftCurrency, ftBCD,      ftDate,    ftTime, ftDateTime, ftBytes,
                                      ftVarBytes, ftAutoInc,  ftBlob,    ftMemo, ftGraphic};

TMemDataset::TValue ValueFrom(fuzz::TFuzzInput& Input) {
    switch (Input.Byte() % 5) {
        case 0: return {};
        case 1: return static_cast<std::int64_t>(Input.Bits64());
        case 2: return Input.Double();
        case 3: return Input.Text();
        default: return Input.Bytes(Input.Byte());  // NUL bytes included
    }
}

std::unique_ptr<TMemDataset> DatasetFrom(fuzz::TFuzzInput& Input) {
    auto dataset = std::make_unique<TMemDataset>();
    const int fields = 1 + Input.Byte() % 6;
    for (int i = 0; i < fields; ++i) {
        const TFieldType type = kFieldTypes[Input.Pick(std::size(kFieldTypes))];
        // Mostly small, now and then any int: a database's CHAR(n) or DECIMAL(p,s) gives any.
        const std::uint8_t small = Input.Byte();
        const int size = small < 0xF0 ? small : static_cast<std::int32_t>(Input.Bits64());
        dataset->AddFieldDef(Input.Text(), type, size);
    }
    for (int rows = Input.Byte() % 8; rows > 0 && !Input.Empty(); --rows) {
        std::vector<TMemDataset::TValue> row;
        for (int i = 0; i < fields; ++i) row.push_back(ValueFrom(Input));
        dataset->AppendRow(std::move(row));
    }
    return dataset;
}

void SettingsFrom(fuzz::TFuzzInput& Input, TTbExport& Exporter) {
    Exporter.SetColHeaders(Input.Flag());
    Exporter.SetTitle(Input.Text());
    const std::uint8_t pictures = Input.Byte();
    try {
        if (pictures & 1) Exporter.Formats()->SetFloatFormat(Input.Text());
        if (pictures & 2) Exporter.Formats()->SetIntegerFormat(Input.Text());
        if (pictures & 4) Exporter.Formats()->SetDateTimeFormat(Input.Text());
        if (pictures & 8) Exporter.Formats()->SetCurrencyFormat(Input.Text());
        if (pictures & 16) Exporter.Formats()->SetBooleanTrue(Input.Text());
    } catch (const EConvertError&) {
    }
}

// JSON Lines: one document a line; JSON: one document.
void CheckJSON(const std::string& Path, bool Lines) {
    const std::string text = ReadFileBytes(Path);
    std::vector<std::string> documents;
    if (Lines) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) documents.push_back(line);
    } else {
        documents.push_back(text);
    }
    for (const std::string& document : documents) {
        if (nlohmann::json::accept(document)) continue;
        std::fprintf(stderr, "the export wrote invalid JSON:\n%s\n", text.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TMemoryShell shell;
    static TMemoryClipboard clipboard;
    SetShell(&shell);
    SetClipboard(&clipboard);
    fuzz::TFuzzInput input(Data, Size);
    static const std::vector<std::string> formats = CommandLineFormatNames();
    const TExportFormat& format = *FindExportFormat(formats[input.Pick(formats.size())]);
    const std::unique_ptr<TMemDataset> dataset = DatasetFrom(input);
    const std::unique_ptr<TTbExport> exporter = format.Create();
    SettingsFrom(input, *exporter);
    try {
        dataset->Open();
        exporter->SetDataset(dataset.get());
        exporter->SetFileName(fuzz::ScratchFile("out." + (format.Extension.empty() ? "txt" : format.Extension)));
        if (exporter->Execute() && format.Name.starts_with("json"))
            CheckJSON(exporter->FileName(), format.Name == "jsonl");
    } catch (const Exception&) {
    }
    shell.Calls.clear();
    return 0;
}
