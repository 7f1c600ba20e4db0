/*
 * Registers the RTF exporter and writes a dataset as an RTF table. Execute writes, in order, the
 * document header, a font table (0 for the caption font, 1 for the data font), a colour table, the
 * header lines, a row definition, the caption row, one row per record, then the closing part and
 * the document end. Each row is built as one string from cells of the form kCellStart, shading,
 * alignment, a braced format group, the text and "\cell", and is written on a single line. Abort
 * and the normal end share WriteClosing.
 */
#include "exporters/documents/TbRTFExport.h"

#include <charconv>

#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

// Noted once per cell or caption whose text RTFLeavesOut reports as losing characters.
const char* const SRTFControlsLeftOut = "control characters, which RTF readers do not keep, left out";

namespace {

// ralNone, and any value not listed, adds no alignment word, so the paragraph keeps its default.
const char* AlignWord(TRTFAlign Align) {
    switch (Align) {
        case ralLeft: return "\\ql";
        case ralRight: return "\\qr";
        case ralCenter: return "\\qc";
        default: return "";
    }
}

// The four side borders of one cell; WriteRowDefinition writes them again before each \cellx
// boundary.
const char* const kCellBorders = "\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth";
// Starts a fresh paragraph inside the table with 30-twip left and right indents, so settings from
// the previous cell do not carry over.
const char* const kCellStart = "\\pard\\intbl\\li30\\ri30";
// The table's left indent, in twips.
constexpr std::int64_t kRowLeft = 36;

// Control words only, with no trailing space; for example {fsBold, fsItalic} gives "\b\i", and
// callers add the space before the text.
std::string StyleWords(TFontStyles Style) {
    std::string words;
    if (Style.Contains(fsBold)) words += "\\b";
    if (Style.Contains(fsItalic)) words += "\\i";
    if (Style.Contains(fsUnderline)) words += "\\ul";
    if (Style.Contains(fsStrikeOut)) words += "\\strike";
    return words;
}

// A width in characters: a decimal number of at least 0, else Fallback.
std::int64_t ReadWidth(const std::string& Text, std::int64_t Fallback) {
    const char* first = Text.data();
    const char* last = first + Text.size();
    // from_chars does not accept a leading '+', so it is skipped here; "+12" gives 12, while "+"
    // alone leaves first == last and gives Fallback.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Trailing text ("12px"), an empty string, a negative number or a value too large for int all
    // give Fallback.
    if (error != std::errc() || end != last || first == last || value < 0) return Fallback;
    return value;
}

// Runs at static initialisation, so the class and both extensions are registered before any code
// looks them up.
const bool kRegistered = [] {
    RegisterComponentClass("TTbRTFExport", [](TComponent* Owner) -> TComponent* { return new TTbRTFExport(Owner); });
    // A Word document is the same RTF text under another extension.
    for (const char* name : {"rtf", "doc"})
        RegisterExportFormat(
            {name, name, []() -> std::unique_ptr<TTbExport> { return std::make_unique<TTbRTFExport>(); }});
    return true;
}();

}  // namespace

TRTFOptions::TRTFOptions() : FDefaultFont(std::make_unique<TFont>()), FHeaderFont(std::make_unique<TFont>()) {
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetSize(10);
    FHeaderFont->Assign(FDefaultFont.get());
    // HeaderFont starts as a copy of DefaultFont plus bold; later changes to DefaultFont do not
    // reach it.
    FHeaderFont->SetStyle(FHeaderFont->Style() + TFontStyles{fsBold});
}

const TPropertyTable& TRTFOptions::Properties() const {
    static const TPropertyTable table({
        prop::Font("DefaultFont", &TRTFOptions::DefaultFont),
        prop::Font("HeaderFont", &TRTFOptions::HeaderFont),
    });
    return table;
}

void TRTFOptions::Assign(const TPersistent* Source) {
    // A source of any other type leaves both fonts unchanged.
    if (const auto* other = dynamic_cast<const TRTFOptions*>(Source)) {
        SetDefaultFont(other->DefaultFont());
        SetHeaderFont(other->HeaderFont());
    }
}

TTbRTFExport::TTbRTFExport(TComponent* AOwner)
    : TTbExport(AOwner), FColumnsWidth(std::make_unique<TStringList>()), FRTFOptions(std::make_unique<TRTFOptions>()) {}

TTbRTFExport::~TTbRTFExport() = default;

const TPropertyTable& TTbRTFExport::Properties() const {
    static const TPropertyTable table(TTbExport::Properties(),
                                      {
                                          prop::Object("RTFOptions", "TRTFOptions", &TTbRTFExport::RTFOptions),
                                          prop::Strings("ColumnsWidth", &TTbRTFExport::ColumnsWidth),
                                          PropFileName(),
                                          PropDataset(),
                                          PropFormats(),
                                          PropUserFormats(),
                                          PropHeader(),
                                          PropFooter(),
                                          PropCaptions(),
                                          PropShowFile(),
                                          PropColHeaders(),
                                      });
    return table;
}

std::string TTbRTFExport::NormalString(const std::string& S) { return RTFText(S); }

void TTbRTFExport::GetRTFCellParams(TField* Field, TRTFAlign& Align, TFont* AFont, TColor& Background) {
    if (OnGetRTFCellParams) OnGetRTFCellParams(this, Field, Align, AFont, Background);
}

bool TTbRTFExport::Execute() {
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    BeginRun();
    TFont cellFont;
    // The writer goes however the run ends; a document left by an exception
    // still gets its closing brace.
    const TWriterScope scope(FRTF);
    FRTF = std::make_unique<TRTF>(OutputFile(FileName()));
    const TFont& defaultFont = *FRTFOptions->DefaultFont();
    const TFont& headerFont = *FRTFOptions->HeaderFont();

    FRTF->WriteHeader();
    // Font 0 is the caption font and font 1 the data font.
    FRTF->AddFont(std::make_unique<TRTFFontTableItem>(0, "nil", headerFont.Name()));
    FRTF->AddFont(std::make_unique<TRTFFontTableItem>(1, "nil", defaultFont.Name()));
    FRTF->WriteFontTable();
    FRTF->AddColor(std::make_unique<TRTFColorTableItem>(clBlack));
    FRTF->WriteColorTable();
    std::string fontText;
    FRTF->SetFont(defaultFont, true, fontText);
    // Header lines go through RTFUnicode rather than NormalString, and no lossy check is made on
    // them.
    for (const std::string& line : Header()->Lines()) {
        FRTF->StrWriteln(RTFUnicode(line));
        FRTF->NewPara();
    }
    FRTF->NewPara();
    const std::vector<TField*>& fields = RunFields();
    // For example, with ColHeaders off and an empty dataset, no definition is written and the
    // footer stays outside any table.
    if (ColHeaders() || !Dataset()->Eof()) WriteRowDefinition(fields);
    if (ColHeaders()) WriteCaptionRow(fields);
    // Switches back to the data font after the caption row's font.
    FRTF->SetFont(defaultFont, true, fontText);

    // Numbers are right-aligned unless a cell handler says otherwise.
    std::vector<TRTFAlign> aligns;
    // Computed once per run. AppendCell gets a copy, so a handler's change affects only that one
    // cell.
    for (const TField* field : fields) aligns.push_back(dynamic_cast<const TNumericField*>(field) ? ralRight : ralNone);
    std::string row;
    while (!Dataset()->Eof()) {
        row.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) AppendCell(row, fields[i], aligns[i], cellFont);
        row += "\\row";
        FRTF->StrWriteln(row);
        // Each record is written before the stop check, so the record being exported when the stop
        // is honoured is kept in the file.
        RecordExported(Dataset()->RecNo());
        if (StopHonoured()) {
            // A stopped run ends the document here and returns the base Execute result, skipping
            // EndExport and TryShowFile.
            FRTF->EndDocument();
            return result;
        }
        Dataset()->Next();
    }
    WriteClosing();
    FRTF->EndDocument();
    // The writer is released before EndExport and TryShowFile run.
    FRTF.reset();
    EndExport();
    TryShowFile();
    return true;
}

void TTbRTFExport::WriteRowDefinition(const std::vector<TField*>& Fields) {
    // Starts a left-aligned row with no gap between cells, indented kRowLeft twips.
    FRTF->StrWriteln("\\trowd\\trql\\trgaph0\\trleft" + std::to_string(kRowLeft));
    std::int64_t x = kRowLeft;
    for (const TField* field : Fields) {
        // A pixel of the display counts as a point: 20 twips, and 10 more per cell.
        x += ColumnWidth(field, FieldCaptions()->Strings(field->Index())) * 20 + 10;
        FRTF->StrWriteln(kCellBorders);
        FRTF->StrWriteln("\\cellx" + std::to_string(x));
    }
}

std::int64_t TTbRTFExport::ColumnWidth(const TField* Field, const std::string& Caption) {
    const TFont& font = *FRTFOptions->HeaderFont();
    const std::int64_t measured = TextMeasurer().TextExtent(font, Caption).cx;
    const std::string name = UpperCase(Field->FieldName());
    std::int64_t width = measured;
    // Lines match the field name with blanks trimmed and case ignored. When several lines match,
    // the last one wins.
    for (const std::string& line : FColumnsWidth->Lines()) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || UpperCase(TrimBlanks(line.substr(0, equals))) != name) continue;
        // A number equal to the measured width is taken as that width in pixels.
        const std::int64_t chars = ReadWidth(TrimBlanks(line.substr(equals + 1)), measured);
        // For example, "NAME=10" with a "W" 8 pixels wide gives 80. A line that does not parse
        // keeps the measured width.
        width = chars != measured ? chars * TextMeasurer().TextExtent(font, "W").cx : measured;
    }
    return width;
}

void TTbRTFExport::WriteCaptionRow(const std::vector<TField*>& Fields) {
    const TFont& headerFont = *FRTFOptions->HeaderFont();
    std::string fontText;
    FRTF->SetFont(headerFont, true, fontText);
    const std::string styles = StyleWords(headerFont.Style());
    std::string row;
    for (const TField* field : Fields) {
        const std::string& caption = FieldCaptions()->Strings(field->Index());
        // The check runs on the raw caption, before RTFText escapes it.
        if (RTFLeavesOut(caption)) NoteLossyCell(field, SRTFControlsLeftOut);
        row += kCellStart;
        row += '{';
        row += styles;
        row += ' ';
        row += RTFText(caption);
        row += "}\\cell";
    }
    FRTF->StrWriteln(row + "\\row");
}

void TTbRTFExport::AppendCell(std::string& Row, TField* Field, TRTFAlign Align, TFont& CellFont) {
    // Order matters here: the field's text, then the OnGetExportText change, then the lossy check
    // on that result, then escaping.
    std::string text = GetDataStr(Field);
    GetExportText(Field, text);
    if (RTFLeavesOut(text)) NoteLossyCell(Field, SRTFControlsLeftOut);
    text = NormalString(text);

    const TFont& defaultFont = *FRTFOptions->DefaultFont();
    // CellFont is reset for every cell, so one handler call cannot affect the next cell.
    CellFont.Assign(&defaultFont);
    TColor background = clWhite;
    GetRTFCellParams(Field, Align, &CellFont, background);

    std::string format;
    // The exact comparison comes first; a font control word is added only when the names differ
    // even without regard to case.
    if (CellFont.Name() != defaultFont.Name() && !SameText(CellFont.Name(), defaultFont.Name()))
        FRTF->SetFont(CellFont, false, format);
    if (CellFont.Color() != defaultFont.Color()) {
        std::string colorText;
        FRTF->GetColorText(CellFont.Color(), false, colorText);
        format += colorText;
    }
    // The styles written are the union of the cell font's and DefaultFont's.
    format += StyleWords(CellFont.Style() + defaultFont.Style());
    // The space ends the last control word; without it "\b" followed by "Abc" would read as the
    // word "\bAbc".
    if (!format.empty()) format += ' ';
    std::string shade;
    // White means no shading word.
    if (background != clWhite) FRTF->GetColorText(background, true, shade);

    // For example, "\pard\intbl\li30\ri30\qr{\b 12}\cell".
    Row += kCellStart;
    Row += shade;
    Row += AlignWord(Align);
    Row += '{';
    Row += format;
    Row += text;
    Row += "}\\cell";
}

void TTbRTFExport::Abort() {
    // The closing part is written before the base Abort runs.
    WriteClosing();
    TTbExport::Abort();
}

void TTbRTFExport::WriteClosing() {
    // "\pard" resets the table paragraph, so the footer lines that follow are written outside the
    // table.
    FRTF->StrWriteln("\\pard");
    FRTF->NewPara();
    for (const std::string& line : Footer()->Lines()) {
        FRTF->NewPara();
        FRTF->StrWriteln(RTFUnicode(line));
    }
}

}  // namespace tabulon
