/*
 * Copies a dataset's records to the clipboard as text, either delimiter-separated or in
 * right-aligned fixed-width columns, and can then start a viewer program. Execute runs the base
 * export, then BuildText collects the title, header, optional caption row, records and footer in
 * FText, and Deliver hands the text to the clipboard, also when building throws. Separated text
 * takes one pass over the records. Fixed text first measures every column from its caption and
 * values, then rewinds the dataset and writes padded rows. FPutLength marks how much of FText may
 * be delivered.
 */
#include "exporters/text/TbClipboardExport.h"

#include <algorithm>

#include "core/TbExportFormats.h"
#include "exporters/text/TbASCIIExport.h"
#include "platform/Codecs.h"
#include "platform/Services.h"
#include "platform/StringUtils.h"

namespace tabulon {

// Value names in the order of TExportType, so etSeparated is 0 and etFixed is 1.
const TEnumInfo TExportTypeInfo{"TExportType", {"etSeparated", "etFixed"}};

namespace {

// Runs once during static initialization, so the format and the form-file class are known before
// any code asks for them.
const bool kRegistered = [] {
    RegisterExportFormat({"clipboard", "", [] { return std::make_unique<TTbClipboardExport>(); }});
    RegisterComponentClass("TTbClipboardExport",
                           [](TComponent* Owner) -> TComponent* { return new TTbClipboardExport(Owner); });
    return true;
}();

// Every line of clipboard text ends with CR LF, in both modes.
const char* const CRLF = "\r\n";

// Counts UTF-8 characters rather than bytes, so "é" counts as 1 and columns stay aligned.
int Length(const std::string& S) { return static_cast<int>(Utf8Length(S)); }

}  // namespace

TTbClipboardExport::TTbClipboardExport(TComponent* AOwner)
    : TTbExport(AOwner), FColumnWidths(std::make_unique<TIntegerList>()) {
    SetFileName("Clipboard");
}

TTbClipboardExport::~TTbClipboardExport() = default;

const TPropertyTable& TTbClipboardExport::Properties() const {
    using C = TTbClipboardExport;
    static const TPropertyTable table(
        TTbExport::Properties(),
        {
            prop::Enum<C, TExportType>("ExportType", TExportTypeInfo, &C::ExportType, &C::SetExportType, etSeparated),
            prop::Char<C>("Separator", &C::Separator, &C::SetSeparator, ','),
            prop::Integer<C, int>("Spacing", &C::Spacing, &C::SetSpacing, 2, C::SpacingRange),
            prop::String<C>("ClipboardViewer", &C::ClipboardViewer, &C::SetClipboardViewer),
            prop::Boolean<C>("QuoteStrings", &C::QuoteStrings, &C::SetQuoteStrings, true),
            prop::Char<C>("QuoteChar", &C::QuoteChar, &C::SetQuoteChar, '"'),
            PropDataset(),
            PropTitle(),
            PropFormats(),
            PropUserFormats(),
            PropHeader(),
            PropFooter(),
            PropCaptions(),
            PropColHeaders(),
            PropShowFile(),
        });
    return table;
}

// With quote '"', ab"c becomes "ab""c". Fixed mode, or QuoteStrings off, leaves the text
// unchanged.
std::string TTbClipboardExport::NormalString(const std::string& S) {
    if (FExportType != etSeparated || !FQuoteStrings) return S;
    return QuotedText(S, FQuoteChar);
}

std::string TTbClipboardExport::ViewerProgram() const {
    // Compares without regard to case. A name equal to DefaultViewer gives an empty program, so
    // StartViewer starts nothing.
    return SameText(FClipboardViewer, DefaultViewer) ? std::string() : FClipboardViewer;
}

void TTbClipboardExport::Deliver() {
    // While FPutLength is still npos, nothing is put and the clipboard keeps its old content.
    if (FPutLength == std::string::npos) return;
    // Drops text appended after the last Put, so a row cut short by an error is not delivered.
    if (FPutLength < FText.size()) FText.resize(FPutLength);
    Clipboard().SetAsText(FText);
}

void TTbClipboardExport::AppendFixed(const std::string& Text, int Width) {
    // Blanks go before the text, which right-aligns it. A text longer than Width is not cut, so it
    // pushes the next column along.
    FText.append(static_cast<std::size_t>(std::max(Width - Length(Text), 0)), ' ');
    FText += Text;
}

bool TTbClipboardExport::Execute() {
    SetFileName("Dummy");
    const bool result = TTbExport::Execute();
    BeginRun();

    FText.clear();
    // Reset so that a run failing before its first Put leaves the clipboard untouched.
    FPutLength = std::string::npos;
    bool finished;
    try {
        finished = BuildText(RunFields());
    } catch (...) {
        // The clipboard keeps what was put before the error; the error is what the caller hears of.
        try {
            Deliver();
        } catch (...) {
        }
        throw;
    }
    Deliver();
    // A stopped run still delivers what it built, but skips EndExport and the viewer.
    if (!finished) {
        StopHonoured();
        return result;
    }
    EndExport();
    StartViewer();
    return result;
}

bool TTbClipboardExport::BuildText(const std::vector<TField*>& Fields) {
    TDataSet* ds = Dataset();
    const TStrings& captions = *FieldCaptions();
    // Captions are indexed by the field's dataset index, not by its position in Fields.
    const auto caption = [&](const TField* Field) -> const std::string& { return captions[Field->Index()]; };

    if (!Title().empty()) FText += Title() + CRLF;
    const std::string header = Header()->Text();
    if (!header.empty()) FText += header + CRLF;

    if (FExportType == etFixed) {
        // One width per dataset field, starting at -1. Fields that are not exported keep it and
        // are never written.
        FColumnWidths->Clear();
        for (int i = 0; i < ds->FieldCount(); ++i) FColumnWidths->AddValue(-1);
    }
    if (ColHeaders()) {
        // Separated mode writes the caption row at once. Fixed mode only seeds the widths and
        // writes the captions after measuring.
        for (const TField* field : Fields) {
            if (FExportType == etSeparated)
                FText += SeparatedField(caption(field), FSeparator, FQuoteChar) + FSeparator;
            else
                FColumnWidths->SetValue(field->Index(), Length(caption(field)));
        }
        if (FExportType == etSeparated) {
            // Removes the trailing separator. With no fields there is nothing to remove.
            if (!Fields.empty()) FText.pop_back();
            FText += CRLF;
        }
    }

    // First pass: the records of etSeparated, the column widths of etFixed.
    std::string line, text;
    while (!ds->Eof()) {
        line.clear();
        for (TField* field : Fields) {
            text = GetDataStr(field);
            GetExportText(field, text);
            // String fields are always quoted when QuoteStrings is on. Other values are quoted
            // only when they hold the separator, the quote character or a line break.
            const bool quoted = FQuoteStrings && FExportType == etSeparated && dynamic_cast<const TStringField*>(field);
            if (quoted) text = NormalString(text);
            if (FExportType == etSeparated) {
                line += quoted ? text : SeparatedField(text, FSeparator, FQuoteChar);
                line += FSeparator;
            } else {
                FColumnWidths->SetValue(field->Index(),
                                        std::max(FColumnWidths->GetValue(field->Index()), Length(text)));
            }
        }
        if (FExportType == etSeparated) {
            if (!line.empty()) line.pop_back();
            FText += line;
            FText += CRLF;
            Put();
            RecordExported(ds->RecNo());
        } else {
            // In fixed mode the first pass only measures. Records count as exported in the second
            // pass.
            RecordFetched(ds->RecNo());
        }
        ds->Next();
        // The stop is checked after Next, so the record just handled has already been counted.
        if (StopRequested()) return false;
    }

    if (FExportType == etFixed) {
        for (int i = 0; i < FColumnWidths->Count(); ++i)
            FColumnWidths->SetValue(i, FColumnWidths->GetValue(i) + FSpacing);
        if (ColHeaders()) {
            for (const TField* field : Fields) AppendFixed(caption(field), FColumnWidths->GetValue(field->Index()));
            FText += CRLF;
            Put();
        }
        // Rewinds for the writing pass, so the dataset is read twice.
        ds->First();
        while (!ds->Eof()) {
            for (TField* field : Fields) {
                text = GetDataStr(field);
                GetExportText(field, text);
                AppendFixed(text, FColumnWidths->GetValue(field->Index()));
            }
            FText += CRLF;
            Put();
            RecordExported(ds->RecNo());
            ds->Next();
            if (StopRequested()) return false;
        }
    }

    // The footer gets no line end of its own.
    FText += Footer()->Text();
    Put();
    return true;
}

void TTbClipboardExport::StartViewer() {
    // The viewer is a program: printing it, as the shell's "print" would, is
    // never what is meant, so PrintFile starts nothing here.
    const std::string program = ViewerProgram();
    // Nothing is started when ShowFile is off or there is no viewer program.
    if (!ShowFile() || program.empty()) return;
    try {
        Shell().ShellExecute("", program);
    } catch (...) {
        // A viewer that cannot be started is no failure of the export.
    }
}

}  // namespace tabulon
