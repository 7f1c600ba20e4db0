#include "exporters/text/TbASCIIExport.h"

#include <typeinfo>

#include "core/TbExportFormats.h"
#include "platform/BulkEscape.h"
#include "platform/Codecs.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"
#include "platform/TextEncoder.h"

namespace tabulon {

const TEnumInfo TASCIIExportTypeInfo{"TASCIIExportType", {"etTxt", "etCSV", "etDIF", "etSYLK"}};
const TEnumInfo TLineBreakInfo{"TLineBreak", {"lbCRLF", "lbLF"}};

namespace {

bool IsStringField(const TField* Field) { return dynamic_cast<const TStringField*>(Field) != nullptr; }

// The reason given for the DIF texts whose line breaks were written as blanks.
const char* const SDifLineBreaks = "line breaks DIF cannot hold in a text, written as blanks";

// DIF readers take a string item from the first to the last double quote of
// one line (Gnumeric never reads on, LibreOffice guesses where a string of
// several lines ends and can be led to take the rest for new items), so a text
// goes on one line: every line break (CR LF, CR, LF) becomes a blank, and
// nothing a value holds can end its item or start another. Inner quotes stay
// as they are: doubling them would show them twice in Gnumeric. Flattened
// tells whether a line break was replaced.
std::string DifString(const std::string& S, bool* Flattened = nullptr) {
    std::string out;
    out.reserve(S.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        if (c == '\r' && i + 1 < S.size() && S[i + 1] == '\n') ++i;
        out += ' ';
        if (Flattened) *Flattened = true;
    }
    out += '"';
    return out;
}

// A DIF numeric item holds a plain decimal number only.
bool IsDifNumber(const std::string& S) {
    std::size_t i = 0;
    if (i < S.size() && (S[i] == '-' || S[i] == '+')) ++i;
    bool digits = false;
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < S.size() && S[i] == '.') {
        ++i;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < S.size() && (S[i] == 'E' || S[i] == 'e')) {
        ++i;
        if (i < S.size() && (S[i] == '-' || S[i] == '+')) ++i;
        bool exponent = false;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
            ++i;
            exponent = true;
        }
        if (!exponent) return false;
    }
    return i == S.size();
}

// SYLK ends a field at a semicolon (";;" stands for one) and a record at a
// line break (ESC " :" stands for one, as spreadsheet programs write it).
// Readers take a string up to its last double quote: inner quotes stay as they are.
std::string SylkString(const std::string& S) {
    std::string out;
    out.reserve(S.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (c == ';') {
            out += ";;";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < S.size() && S[i + 1] == '\n') ++i;
            out += "\x1B :";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

// A fixed-width row holds one line: in S a line break (CR LF counts as one)
// or a tab becomes a blank.
void MakeOneLine(std::string& S) {
    static constexpr TByteSet kBreaks("\r\n\t");
    std::size_t from = kBreaks.FindIn(S);
    if (from == S.size()) return;
    std::size_t to = from;
    for (; from < S.size(); ++from) {
        const char c = S[from];
        if (c == '\r' && from + 1 < S.size() && S[from + 1] == '\n') continue;
        S[to++] = (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    S.resize(to);
}

// Spreadsheets take a cell that begins with one of these for a formula.
bool LooksLikeFormula(const std::string& S) {
    return !S.empty() && (S[0] == '=' || S[0] == '+' || S[0] == '-' || S[0] == '@' || S[0] == '\t' || S[0] == '\r');
}

// Appends S, of Length characters, right-aligned in Width characters.
void AppendRightAligned(std::string& Line, const std::string& S, int Length, int Width) {
    if (Length < Width) Line.append(static_cast<std::size_t>(Width - Length), ' ');
    Line += S;
}

}  // namespace

std::string QuotedText(const std::string& S, char Quote) {
    std::string out;
    out.reserve(S.size() + 2);
    AppendQuoted(out, S, Quote);
    return out;
}

std::string SeparatedField(const std::string& Text, char Separator, char Quote) {
    for (char c : Text) {
        if (c == Separator || c == Quote || c == '\r' || c == '\n') return QuotedText(Text, Quote);
    }
    return Text;
}

// --------------------------------------------------------------- TTxtOptions

TTxtOptions::TTxtOptions() : FColumnsWidth(std::make_unique<TStringList>()) {}
TTxtOptions::~TTxtOptions() = default;

const TPropertyTable& TTxtOptions::Properties() const {
    using C = TTxtOptions;
    static const TPropertyTable table({
        prop::Strings<C, TStrings>("ColumnsWidth", &C::ColumnsWidth),
        prop::Boolean<C>("AutoCalc", &C::AutoCalc, &C::SetAutoCalc, true),
        prop::Integer<C, int>("Spacing", &C::Spacing, &C::SetSpacing, 1, SpacingRange),
    });
    return table;
}

void TTxtOptions::CheckColumnsWidth() const {
    std::string key, value;
    for (const std::string& line : FColumnsWidth->Lines()) {
        if (!SplitKeyValue(line, key, value)) continue;
        const std::int64_t width = StrToIntDef(value, 0);
        if (width < ColumnWidthRange.Min || width > ColumnWidthRange.Max)
            throw EConvertError("TxtOptions.ColumnsWidth: the width of " + key + ", '" + value +
                                "', is out of range (" + std::to_string(ColumnWidthRange.Min) + ".." +
                                std::to_string(ColumnWidthRange.Max) + ")");
    }
}

void TTxtOptions::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TTxtOptions*>(Source);
    if (!source) return;
    FColumnsWidth->Assign(source->FColumnsWidth.get());
    FAutoCalc = source->FAutoCalc;
    FSpacing = source->FSpacing;
}

// ------------------------------------------------------------ TTbASCIIExport

TTbASCIIExport::TTbASCIIExport(TComponent* AOwner) : TTbExport(AOwner), FTxtOptions(new TTxtOptions) {}
TTbASCIIExport::~TTbASCIIExport() = default;

const TPropertyTable& TTbASCIIExport::Properties() const {
    using C = TTbASCIIExport;
    static const TPropertyTable table(
        TTbExport::Properties(),
        {
            prop::Enum<C, TASCIIExportType>("ExportType", TASCIIExportTypeInfo, &C::ExportType, &C::SetExportType),
            prop::Char<C>("CSVComma", &C::CSVComma, &C::SetCSVComma, ';'),
            prop::Boolean<C>("CSVQuoteStrings", &C::CSVQuoteStrings, &C::SetCSVQuoteStrings, true),
            prop::Object<C, TTxtOptions>("TxtOptions", "TTxtOptions", &C::TxtOptions),
            prop::String<C>("NullString", &C::NullString, &C::SetNullString, ""),
            prop::Enum<C, TLineBreak>("LineBreak", TLineBreakInfo, &C::LineBreak, &C::SetLineBreak, lbCRLF),
            prop::Boolean<C>("ByteOrderMark", &C::ByteOrderMark, &C::SetByteOrderMark, false),
            prop::String<C>("Encoding", &C::Encoding, &C::SetEncoding, "UTF-8"),
            prop::Boolean<C>("ReplaceMissingChars", &C::ReplaceMissingChars, &C::SetReplaceMissingChars, false),
            prop::Boolean<C>("FormulaGuard", &C::FormulaGuard, &C::SetFormulaGuard, false),
            PropFileName(),
            PropDataset(),
            PropTitle(),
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

bool TTbASCIIExport::GetCalcNeeded() const {
    if (!FColumnWidths) return false;
    for (int i = 0; i < FColumnWidths->Count(); ++i) {
        if (FColumnWidths->GetValue(i) == 0) return true;
    }
    return false;
}

std::string TTbASCIIExport::NormalString(const std::string& S) {
    if (FExportType == etCSV && FCSVQuoteStrings) return QuotedText(S, '"');
    return S;
}

void TTbASCIIExport::StrWrite(const std::string& S) {
    // Cells are fitted to the encoding one by one; what is left here is the
    // title, header, footer and caption text.
    if (FEncoder)
        FFile->Write(FEncoder->Encode(S, FReplaceMissingChars));
    else
        FFile->Write(S);
}

void TTbASCIIExport::StrWriteln(const std::string& S) {
    StrWrite(S);
    FFile->Write(FLineEnd);
}

void TTbASCIIExport::RowWriteln(std::string& Row) {
    if (FEncoder) {
        StrWriteln(Row);
        return;
    }
    Row += FLineEnd;
    FFile->Write(Row);
}

std::string TTbASCIIExport::CellText(TField* Field, bool IsString) {
    if (FDialectCells) return DialectCellText(Field, IsString);
    std::string text = GetDataStr(Field);
    if (IsString) text = NormalString(text);
    GetExportText(Field, text);
    return text;
}

std::string TTbASCIIExport::DialectCellText(TField* Field, bool IsString) {
    std::string text;
    if (!FNullString.empty() && Field->IsNull()) {
        text = FNullString;
    } else {
        text = GetDataStr(Field);
        if (FFormulaGuard && FExportType == etCSV && LooksLikeFormula(text)) text.insert(0, 1, '\'');
        if (IsString) text = NormalString(text);
    }
    GetExportText(Field, text);
    FitCell(Field, text);
    return text;
}

std::string TTbASCIIExport::BeginEncoding() {
    FEncoder.reset();
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    FLineEnd = FLineBreak == lbLF ? "\n" : "\r\n";
    if (FEncoder) FLineEnd = FEncoder->Encode(FLineEnd);
    FDialectCells = !FNullString.empty() || (FFormulaGuard && FExportType == etCSV) || FEncoder;
    if (!FByteOrderMark && !(FEncoder && FEncoder->NeedsByteOrderMark())) return std::string();
    return FEncoder ? FEncoder->ByteOrderMark() : std::string("\xEF\xBB\xBF");
}

void TTbASCIIExport::FitCell(TField* Field, std::string& Text) {
    if (FEncoder && !FitCellText(*FEncoder, Text, FReplaceMissingChars, Dataset()->RecNo(), Field->FieldName()))
        NoteLossyCell(Field, MissingCharactersReason(FEncoding));
}

// ------------------------------------------------------------------ layouts

// What one text layout writes at each step of a run. The run itself (passes,
// record events, stops) is the exporter's.
class TTbASCIIExport::TLayout {
public:
    explicit TLayout(TTbASCIIExport& Exporter) : E(Exporter) {}
    virtual ~TLayout() = default;
    TLayout(const TLayout&) = delete;
    TLayout& operator=(const TLayout&) = delete;

    // Title, header lines or header items; false when a stop ended the run there.
    virtual bool Preamble() { return true; }
    // The caption row, or what prepares the records.
    virtual void Captions() {}
    // Whether the record loop runs at all.
    virtual bool LoopNeeded() const { return true; }
    // One record of the record loop, in row Row of the file.
    virtual void Record(int Row) = 0;
    // The event that follows each record of the loop.
    virtual void RecordDone(int RecNo) { E.RecordExported(RecNo); }
    // What runs between the record loop and the closing part; false when a stop ended the run.
    virtual bool AfterLoop() { return true; }
    virtual void Closing() {}
    // What a stop leaves after the last record: the closing part, once records are being written.
    virtual void StopTail() {
        if (E.FExportState == stWritting) Closing();
    }

protected:
    TTbASCIIExport& E;
};

// Fixed-width columns: a measuring pass (when a width is still unknown), then
// the writing pass.
class TTbASCIIExport::TTxtLayout : public TLayout {
public:
    using TLayout::TLayout;

    bool Preamble() override {
        if (!E.Title().empty()) {
            E.StrWriteln(E.Title());
            E.StrWriteln(std::string(80, '-'));
            E.StrWriteln("");
        }
        for (const std::string& line : E.Header()->Lines()) E.StrWriteln(line);
        return true;
    }

    void Captions() override {
        TDataSet* ds = E.Dataset();
        E.FColumnWidths = std::make_unique<TIntegerList>();
        for (int i = 0; i < ds->FieldCount(); ++i) E.FColumnWidths->AddValue(0);
        if (!E.FTxtOptions->AutoCalc()) {
            std::string key, value;
            for (int i = 0; i < ds->FieldCount(); ++i) {
                TField* field = ds->Fields(i);
                if (field->DataType() == ftString) E.FColumnWidths->SetValue(i, field->DataSize());
                if (!E.IsExported(field)) continue;
                for (const std::string& line : E.FTxtOptions->ColumnsWidth()->Lines()) {
                    if (!SplitKeyValue(line, key, value)) continue;
                    if (!SameText(key, E.FieldCaptions()->Strings(i)) && !SameText(key, field->FieldName())) continue;
                    E.FColumnWidths->SetValue(i, static_cast<int>(StrToIntDef(value, E.FColumnWidths->GetValue(i))));
                }
            }
        }
        E.FExportState = stFetching;
    }

    bool LoopNeeded() const override { return E.GetCalcNeeded(); }

    void Record(int) override {
        for (const TColumn& column : E.FColumns) {
            int length;
            CellText(column.Field, length);
            if (E.FColumnWidths->GetValue(column.Index) < length) E.FColumnWidths->SetValue(column.Index, length);
        }
    }

    void RecordDone(int RecNo) override { E.RecordFetched(RecNo); }

    bool AfterLoop() override {
        TDataSet* ds = E.Dataset();
        E.FExportState = stWritting;
        ds->First();
        const int spacing = E.FTxtOptions->Spacing();
        std::string line;
        if (E.ColHeaders()) {
            for (const TColumn& column : E.FColumns) {
                const int i = column.Index;
                const std::string& caption = E.FieldCaptions()->Strings(i);
                const auto length = static_cast<int>(Utf8Length(caption));
                if (E.FColumnWidths->GetValue(i) < length) E.FColumnWidths->SetValue(i, length);
                AppendRightAligned(line, caption, length, E.FColumnWidths->GetValue(i) + spacing);
            }
            E.StrWriteln(line);
            E.StrWriteln("");
        }
        const TRecordReadAhead readAhead(E);
        while (!ds->Eof()) {
            line.clear();
            for (const TColumn& column : E.FColumns) {
                int length;
                std::string& text = CellText(column.Field, length);
                if (E.FEncoder) {
                    E.FitCell(column.Field, text);
                    length = static_cast<int>(Utf8Length(text));
                }
                AppendRightAligned(line, text, length, E.FColumnWidths->GetValue(column.Index) + spacing);
            }
            E.RowWriteln(line);
            E.RecordExported(ds->RecNo());
            if (E.StopHonoured()) return false;
            ds->Next();
        }
        return true;
    }

    void Closing() override {
        E.FColumnWidths.reset();
        E.StrWriteln("");
        for (const std::string& line : E.Footer()->Lines()) E.StrWriteln(line);
    }

private:
    // A cell's text on one line: formatted and offered to OnGetExportText,
    // never quoted; Length is its length in characters. It stays in a buffer
    // of the layout until the next cell.
    std::string& CellText(TField* Field, int& Length) {
        if (!E.FNullString.empty() && Field->IsNull()) {
            FCell = E.FNullString;
        } else if (FPlainCells) {
            FCell.clear();
            E.AppendDataStr(Field, FCell);
        } else {
            FCell = E.GetDataStr(Field);
        }
        E.GetExportText(Field, FCell);
        if (IsPrintableAscii(FCell)) {
            Length = static_cast<int>(FCell.size());
        } else {
            MakeOneLine(FCell);
            Length = static_cast<int>(Utf8Length(FCell));
        }
        return FCell;
    }

    // Whether values are formatted as this class formats them (no subclass
    // formats otherwise), so that they can be built in the buffer.
    const bool FPlainCells = typeid(E) == typeid(TTbASCIIExport);
    std::string FCell;
};

class TTbASCIIExport::TCsvLayout : public TLayout {
public:
    explicit TCsvLayout(TTbASCIIExport& Exporter) : TLayout(Exporter), FQuoteNeeded("\"\r\n") {
        FQuoteNeeded.Add(static_cast<unsigned char>(Exporter.FCSVComma));
        // The cells of the defaults, in a class that adapts no text, are built
        // in the row itself.
        FPlainCells = !Exporter.FDialectCells && typeid(Exporter) == typeid(TTbASCIIExport);
    }

    void Captions() override {
        if (!E.ColHeaders()) return;
        FLine.clear();
        for (const TColumn& column : E.FColumns) {
            AppendField(E.FieldCaptions()->Strings(column.Index), false);
            FLine += E.FCSVComma;
        }
        if (!FLine.empty()) FLine.pop_back();
        E.StrWriteln(FLine);
    }

    void Record(int) override {
        FLine.clear();
        const bool plain = FPlainCells && !E.OnGetExportText;
        for (const TColumn& column : E.FColumns) {
            if (plain) {
                FCell.clear();
                E.AppendDataStr(column.Field, FCell);
                if (column.IsString && E.FCSVQuoteStrings)
                    AppendQuoted(FLine, FCell, '"');
                else
                    AppendField(FCell, false);
            } else {
                // The NULL text is written as it is, quoted only where the row needs it.
                const bool quoted =
                    column.IsString && E.FCSVQuoteStrings && !(!E.FNullString.empty() && column.Field->IsNull());
                AppendField(E.CellText(column.Field, column.IsString), quoted);
            }
            FLine += E.FCSVComma;
        }
        if (!FLine.empty()) FLine.pop_back();
        E.RowWriteln(FLine);
    }

private:
    // A value or caption that holds the delimiter, a quote or a line break is
    // quoted whatever CSVQuoteStrings says, so the row keeps its columns.
    void AppendField(const std::string& Text, bool AlreadyQuoted) {
        if (!AlreadyQuoted && FQuoteNeeded.FindIn(Text) < Text.size())
            AppendQuoted(FLine, Text, '"');
        else
            FLine += Text;
    }

    TByteSet FQuoteNeeded;
    bool FPlainCells;
    std::string FLine;
    std::string FCell;
};

// The Data Interchange Format: header items with the tuple count from a
// counting pass, one tuple per record.
class TTbASCIIExport::TDifLayout : public TLayout {
public:
    using TLayout::TLayout;

    bool Preamble() override {
        E.StrWriteln("TABLE");
        E.StrWriteln("0,1");
        E.StrWriteln(DifString(E.Title()));
        E.StrWriteln("VECTORS");
        E.StrWriteln("0," + IntToStr(static_cast<std::int64_t>(E.FColumns.size())));
        E.StrWriteln("\"\"");
        E.StrWriteln("TUPLES");
        const int n = CountRecords();
        if (n < 0) return false;
        FCounted = n;
        CompleteHeader();
        return true;
    }

    void Captions() override {
        E.FExportState = stWritting;
        if (!E.ColHeaders()) return;
        if (!E.FColumns.empty()) {
            E.StrWriteln("-1,0");
            E.StrWriteln("BOT");
        }
        for (const TColumn& column : E.FColumns) {
            E.StrWriteln("1,0");
            E.StrWriteln(DifString(E.FieldCaptions()->Strings(column.Index)));
        }
    }

    void Record(int) override {
        bool began = false;
        for (const TColumn& column : E.FColumns) {
            if (!began) {
                E.StrWriteln("-1,0");
                E.StrWriteln("BOT");
                began = true;
            }
            const std::string text = E.CellText(column.Field, column.IsString);
            if (column.Field->DataType() != ftString && IsDifNumber(text)) {
                E.StrWriteln("0," + text);
                E.StrWriteln("V");
            } else {
                bool flattened = false;
                E.StrWriteln("1,0");
                E.StrWriteln(DifString(text, &flattened));
                if (flattened) E.NoteLossyCell(column.Field, SDifLineBreaks);
            }
        }
        ++FWritten;
    }

    void Closing() override {
        E.StrWriteln("-1,0");
        E.StrWriteln("EOD");
    }

    // A stop in any pass leaves a complete table that claims the tuples it holds.
    void StopTail() override {
        CompleteHeader();
        Closing();
    }

private:
    // The count covers the records the loop writes, which always starts at the first.
    int CountRecords() {
        E.FExportState = stFetching;
        TDataSet* ds = E.Dataset();
        ds->First();
        int n = 0;
        while (!ds->Eof()) {
            ++n;
            E.RecordFetched(ds->RecNo());
            if (E.StopHonoured()) return -1;
            ds->Next();
        }
        return n;
    }

    // The items after "TUPLES": the count, "DATA" and the first data item.
    // Once they are written, the count is corrected to the tuples written.
    void CompleteHeader() {
        if (FCountPosition >= 0) {
            CorrectCount();
            return;
        }
        E.StrWrite("0,");
        FCountPosition = E.FFile->Stream().Position();
        E.StrWriteln(IntToStr(FCounted));
        E.StrWriteln("\"\"");
        E.StrWriteln("DATA");
        E.StrWriteln("0,0");
        E.StrWriteln("\"\"");
    }

    // A stopped run holds fewer tuples than were counted: the count is written
    // again in its place, padded with leading zeros to the same width.
    void CorrectCount() {
        const std::string counted = IntToStr(FCounted);
        std::string written = IntToStr(FWritten);
        if (written == counted) return;
        written.insert(0, counted.size() - written.size(), '0');
        TFileStream& stream = E.FFile->Stream();
        const std::int64_t end = stream.Position();
        stream.Seek(FCountPosition, soBeginning);
        stream.Write(E.FEncoder ? E.FEncoder->Encode(written) : written);
        stream.Seek(end, soBeginning);
    }

    int FCounted = 0;
    int FWritten = 0;
    std::int64_t FCountPosition = -1;
};

// The Symbolic Link format: one C record per cell, every value a quoted text
// but the numbers of exact values.
class TTbASCIIExport::TSylkLayout : public TLayout {
public:
    using TLayout::TLayout;

    bool Preamble() override {
        E.StrWriteln("ID;PTBASCIIEXPORT");
        return true;
    }

    void Captions() override {
        E.FExportState = stWritting;
        if (!E.ColHeaders()) return;
        int c = 0;
        for (const TColumn& column : E.FColumns)
            E.StrWriteln("C;X" + IntToStr(++c) + ";Y1;K" + SylkString(E.FieldCaptions()->Strings(column.Index)));
    }

    // With exact values a number of a number field is a number cell (K12.5),
    // which spreadsheet programs compute with.
    void Record(int Row) override {
        int c = 0;
        for (const TColumn& column : E.FColumns) {
            const std::string text = E.CellText(column.Field, column.IsString);
            const bool number = E.ExactValues() && IsNumberType(column.Field->DataType()) && IsDifNumber(text);
            E.StrWriteln("C;X" + IntToStr(++c) + ";Y" + IntToStr(Row) + ";K" + (number ? text : SylkString(text)));
        }
    }

    void Closing() override { E.StrWriteln("E"); }
};

// ---------------------------------------------------------------------- run

std::unique_ptr<TTbASCIIExport::TLayout> TTbASCIIExport::MakeLayout() {
    switch (FExportType) {
        case etCSV: return std::make_unique<TCsvLayout>(*this);
        case etDIF: return std::make_unique<TDifLayout>(*this);
        case etSYLK: return std::make_unique<TSylkLayout>(*this);
        case etTxt: break;
    }
    return std::make_unique<TTxtLayout>(*this);
}

void TTbASCIIExport::Abort() {
    if (FLayout) FLayout->StopTail();
    TTbExport::Abort();
}

bool TTbASCIIExport::Execute() {
    const TRunOutput output(*this);
    TTbExport::Execute();
    BeginRun();
    FColumns.clear();
    for (TField* field : RunFields()) FColumns.push_back({field, field->Index(), IsStringField(field)});
    FTxtOptions->CheckColumnsWidth();
    const std::string byteOrderMark = BeginEncoding();
    FFile = std::make_unique<TTextFile>(OutputFile(FileName()));
    FLayout = MakeLayout();
    struct RunEnd {
        TTbASCIIExport& Self;
        ~RunEnd() {
            Self.FLayout.reset();
            Self.FColumnWidths.reset();
            Self.FFile.reset();
            Self.FEncoder.reset();
        }
    } runEnd{*this};
    FFile->Write(byteOrderMark);

    bool completed = false;
    if (FLayout->Preamble()) {
        FLayout->Captions();
        Dataset()->First();
        completed = (!FLayout->LoopNeeded() || RecordLoop(ColHeaders() ? 2 : 1)) && FLayout->AfterLoop();
        if (completed) FLayout->Closing();
    }
    FFile->Close();
    if (!completed) return true;
    EndExport();
    TryShowFile();
    return true;
}

bool TTbASCIIExport::RecordLoop(int Row) {
    TDataSet* ds = Dataset();
    const TRecordReadAhead readAhead(*this);
    while (!ds->Eof()) {
        FLayout->Record(Row);
        FLayout->RecordDone(ds->RecNo());
        if (StopHonoured()) return false;
        ds->Next();
        ++Row;
    }
    return true;
}

namespace {
void RegisterAscii(const char* Name, TASCIIExportType Type) {
    RegisterExportFormat({Name, Name, [Type] {
                              auto exp = std::make_unique<TTbASCIIExport>();
                              exp->SetExportType(Type);
                              return std::unique_ptr<TTbExport>(std::move(exp));
                          }});
}

const bool kRegistered = [] {
    RegisterComponentClass("TTbASCIIExport", [](TComponent* Owner) { return new TTbASCIIExport(Owner); });
    RegisterAscii("txt", etTxt);
    RegisterAscii("csv", etCSV);
    RegisterAscii("dif", etDIF);
    RegisterAscii("slk", etSYLK);
    return true;
}();
}  // namespace

}  // namespace tabulon
