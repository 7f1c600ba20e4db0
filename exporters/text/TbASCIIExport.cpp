#include "exporters/text/TbASCIIExport.h"

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/SysUtils.h"

namespace tabulon {

const TEnumInfo TASCIIExportTypeInfo{"TASCIIExportType", {"etTxt", "etCSV", "etDIF", "etSYLK"}};

namespace {

bool IsStringField(const TField* Field) { return dynamic_cast<const TStringField*>(Field) != nullptr; }

std::string Quoted(const std::string& S, char Quote) {
    std::string out;
    out.reserve(S.size() + 2);
    out += Quote;
    for (char c : S) {
        out += c;
        if (c == Quote) out += Quote;
    }
    out += Quote;
    return out;
}

// DIF readers take a string up to the last double quote of its line, and
// across line breaks inside the quotes, so the text goes in as it is: doubling
// inner quotes would show them twice in some readers.
std::string DifString(const std::string& S) { return '"' + S + '"'; }

// A DIF numeric item holds a plain decimal number only.
bool IsDifNumber(const std::string& S) {
    std::size_t i = 0;
    if (i < S.size() && (S[i] == '-' || S[i] == '+')) ++i;
    bool digits = false;
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') { ++i; digits = true; }
    if (i < S.size() && S[i] == '.') {
        ++i;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < S.size() && (S[i] == 'E' || S[i] == 'e')) {
        ++i;
        if (i < S.size() && (S[i] == '-' || S[i] == '+')) ++i;
        bool exponent = false;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') { ++i; exponent = true; }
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

// A fixed-width row holds one line: line breaks and tabs become blanks.
std::string OneLine(std::string S) {
    std::string out;
    out.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        if (c == '\r' && i + 1 < S.size() && S[i + 1] == '\n') continue;
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return out;
}

std::string RightAligned(const std::string& S, int Width) {
    const auto length = static_cast<int>(Utf8Length(S));
    if (length >= Width) return S;
    return std::string(static_cast<std::size_t>(Width - length), ' ') + S;
}

}  // namespace

// --------------------------------------------------------------- TTxtOptions

TTxtOptions::TTxtOptions() : FColumnsWidth(new TStringList) {}
TTxtOptions::~TTxtOptions() { delete FColumnsWidth; }

const TPropertyTable& TTxtOptions::Properties() const {
    using C = TTxtOptions;
    static const TPropertyTable table({
        prop::Strings<C, TStrings>("ColumnsWidth", &C::ColumnsWidth),
        prop::Boolean<C>("AutoCalc", &C::AutoCalc, &C::SetAutoCalc, true),
        prop::Integer<C, int>("Spacing", &C::Spacing, &C::SetSpacing, 1),
    });
    return table;
}

void TTxtOptions::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TTxtOptions*>(Source);
    if (!source) return;
    FColumnsWidth->Assign(source->FColumnsWidth);
    FAutoCalc = source->FAutoCalc;
    FSpacing = source->FSpacing;
}

// ------------------------------------------------------------ TTbASCIIExport

TTbASCIIExport::TTbASCIIExport(TComponent* AOwner) : TTbExport(AOwner), FTxtOptions(new TTxtOptions) {}
TTbASCIIExport::~TTbASCIIExport() = default;

const TPropertyTable& TTbASCIIExport::Properties() const {
    using C = TTbASCIIExport;
    static const TPropertyTable table(TTbExport::Properties(), {
        prop::Enum<C, TASCIIExportType>("ExportType", TASCIIExportTypeInfo, &C::ExportType, &C::SetExportType),
        prop::Char<C>("CSVComma", &C::CSVComma, &C::SetCSVComma, ';'),
        prop::Boolean<C>("CSVQuoteStrings", &C::CSVQuoteStrings, &C::SetCSVQuoteStrings, true),
        prop::Object<C, TTxtOptions>("TxtOptions", "TTxtOptions", &C::TxtOptions),
        PropFileName(), PropDataset(), PropTitle(), PropFormats(), PropUserFormats(),
        PropHeader(), PropFooter(), PropCaptions(), PropShowFile(), PropColHeaders(),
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
    if (FExportType == etCSV && FCSVQuoteStrings) return Quoted(S, '"');
    return S;
}

void TTbASCIIExport::StrWrite(const std::string& S) { FFile->Write(S); }
void TTbASCIIExport::StrWriteln(const std::string& S) { FFile->Writeln(S); }

void TTbASCIIExport::Abort() {
    if (FExportType == etTxt && FExportState == stWritting) {
        FColumnWidths.reset();
        StrWriteln("");
        for (const std::string& line : Footer()->Lines()) StrWriteln(line);
    } else if (FExportType == etDIF) {
        CompleteDifHeader();
        StrWriteln("-1,0");
        StrWriteln("EOD");
    } else if (FExportType == etSYLK && FExportState == stWritting) {
        StrWriteln("E");
    }
    TTbExport::Abort();
}

bool TTbASCIIExport::Execute() {
    TTbExport::Execute();
    BeginRun();
    FColumns.clear();
    for (TField* field : RunFields()) FColumns.push_back({field, field->Index(), IsStringField(field)});
    FFile = std::make_unique<TTextFile>(FileName());
    struct RunEnd {
        TTbASCIIExport& Self;
        ~RunEnd() {
            Self.FColumnWidths.reset();
            Self.FFile.reset();
        }
    } runEnd{*this};

    bool completed = false;
    if (WritePreamble()) {
        WriteCaptions();
        Dataset()->First();
        const int row = ColHeaders() ? 2 : 1;
        completed = (FExportType != etTxt || GetCalcNeeded()) ? RecordLoop(row) : true;
        if (completed && FExportType == etTxt) completed = TxtWritingPass();
        if (completed) WriteClosing();
    }
    FFile->Close();
    if (!completed) return true;
    EndExport();
    TryShowFile();
    return true;
}

void TTbASCIIExport::CompleteDifHeader() {
    if (FDifCountPosition >= 0) {
        CorrectDifCount();
        return;
    }
    StrWrite("0,");
    FDifCountPosition = FFile->Stream().Position();
    StrWriteln(IntToStr(FDifTuples));
    StrWriteln("\"\"");
    StrWriteln("DATA");
    StrWriteln("0,0");
    StrWriteln("\"\"");
}

void TTbASCIIExport::CorrectDifCount() {
    // A stopped run holds fewer tuples than were counted: the count is written
    // again in its place, padded with leading zeros to the same width.
    const std::string counted = IntToStr(FDifTuples);
    std::string written = IntToStr(FDifTuplesWritten);
    if (written == counted) return;
    written.insert(0, counted.size() - written.size(), '0');
    TFileStream& stream = FFile->Stream();
    const std::int64_t end = stream.Position();
    stream.Seek(FDifCountPosition, soBeginning);
    stream.Write(written);
    stream.Seek(end, soBeginning);
}

int TTbASCIIExport::CountRecords() {
    // The count covers the records the loop writes, which always starts at the first.
    FExportState = stFetching;
    TDataSet* ds = Dataset();
    ds->First();
    int n = 0;
    while (!ds->Eof()) {
        ++n;
        RecordFetched(ds->RecNo());
        if (StopHonoured()) return -1;
        ds->Next();
    }
    return n;
}

bool TTbASCIIExport::WritePreamble() {
    switch (FExportType) {
        case etTxt:
            if (!Title().empty()) {
                StrWriteln(Title());
                StrWriteln(std::string(80, '-'));
                StrWriteln("");
            }
            for (const std::string& line : Header()->Lines()) StrWriteln(line);
            break;
        case etCSV:
            break;
        case etDIF: {
            StrWriteln("TABLE");
            StrWriteln("0,1");
            StrWriteln(DifString(Title()));
            StrWriteln("VECTORS");
            StrWriteln("0," + IntToStr(static_cast<std::int64_t>(FColumns.size())));
            StrWriteln("\"\"");
            StrWriteln("TUPLES");
            FDifTuples = 0;
            FDifTuplesWritten = 0;
            FDifCountPosition = -1;
            const int n = CountRecords();
            if (n < 0) return false;
            FDifTuples = n;
            CompleteDifHeader();
            break;
        }
        case etSYLK:
            StrWriteln("ID;PTBASCIIEXPORT");
            break;
    }
    return true;
}

void TTbASCIIExport::PrepareTxtWidths() {
    TDataSet* ds = Dataset();
    FColumnWidths = std::make_unique<TIntegerList>();
    for (int i = 0; i < ds->FieldCount(); ++i) FColumnWidths->AddValue(0);
    if (!FTxtOptions->AutoCalc()) {
        std::string key, value;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField* field = ds->Fields(i);
            if (field->DataType() == ftString) FColumnWidths->SetValue(i, field->DataSize());
            if (!IsExported(field)) continue;
            for (const std::string& line : FTxtOptions->ColumnsWidth()->Lines()) {
                if (!SplitKeyValue(line, key, value)) continue;
                if (!SameText(key, FieldCaptions()->Strings(i)) && !SameText(key, field->FieldName())) continue;
                FColumnWidths->SetValue(i, static_cast<int>(StrToIntDef(value, FColumnWidths->GetValue(i))));
            }
        }
    }
    FExportState = stFetching;
}

void TTbASCIIExport::WriteCaptions() {
    switch (FExportType) {
        case etCSV:
            if (ColHeaders()) {
                std::string line;
                for (const TColumn& column : FColumns) {
                    line += CsvField(FieldCaptions()->Strings(column.Index), false);
                    line += FCSVComma;
                }
                if (!line.empty()) line.pop_back();
                StrWriteln(line);
            }
            break;
        case etTxt:
            PrepareTxtWidths();
            break;
        case etDIF:
            FExportState = stWritting;
            if (ColHeaders()) {
                if (!FColumns.empty()) {
                    StrWriteln("-1,0");
                    StrWriteln("BOT");
                }
                for (const TColumn& column : FColumns) {
                    StrWriteln("1,0");
                    StrWriteln(DifString(FieldCaptions()->Strings(column.Index)));
                }
            }
            break;
        case etSYLK:
            FExportState = stWritting;
            if (ColHeaders()) {
                int c = 0;
                for (const TColumn& column : FColumns) {
                    ++c;
                    StrWriteln("C;X" + IntToStr(c) + ";Y1;K" + SylkString(FieldCaptions()->Strings(column.Index)));
                }
            }
            break;
    }
}

std::string TTbASCIIExport::CsvField(const std::string& Text, bool AlreadyQuoted) const {
    if (AlreadyQuoted) return Text;
    for (char c : Text) {
        if (c == FCSVComma || c == '"' || c == '\r' || c == '\n') return Quoted(Text, '"');
    }
    return Text;
}

std::string TTbASCIIExport::CellText(TField* Field, bool IsString) {
    std::string text = GetDataStr(Field);
    if (IsString) text = NormalString(text);
    GetExportText(Field, text);
    return text;
}

std::string TTbASCIIExport::TxtCellText(TField* Field) {
    std::string text = GetDataStr(Field);
    GetExportText(Field, text);
    return OneLine(std::move(text));
}

bool TTbASCIIExport::RecordLoop(int Row) {
    TDataSet* ds = Dataset();
    std::string line;
    while (!ds->Eof()) {
        line.clear();
        int c = 0;
        bool began = false;
        for (const TColumn& column : FColumns) {
            TField* field = column.Field;
            const int i = column.Index;
            ++c;
            switch (FExportType) {
                case etTxt: {
                    const auto length = static_cast<int>(Utf8Length(TxtCellText(field)));
                    if (FColumnWidths->GetValue(i) < length) FColumnWidths->SetValue(i, length);
                    break;
                }
                case etCSV: {
                    line += CsvField(CellText(field, column.IsString), column.IsString && FCSVQuoteStrings);
                    line += FCSVComma;
                    break;
                }
                case etDIF: {
                    if (!began) {
                        StrWriteln("-1,0");
                        StrWriteln("BOT");
                        began = true;
                    }
                    const std::string text = CellText(field, column.IsString);
                    if (field->DataType() != ftString && IsDifNumber(text)) {
                        StrWriteln("0," + text);
                        StrWriteln("V");
                    } else {
                        StrWriteln("1,0");
                        StrWriteln(DifString(text));
                    }
                    break;
                }
                case etSYLK:
                    StrWriteln("C;X" + IntToStr(c) + ";Y" + IntToStr(Row) + ";K" + SylkString(CellText(field, column.IsString)));
                    break;
            }
        }
        if (FExportType == etCSV) {
            if (!line.empty()) line.pop_back();
            StrWriteln(line);
        }
        if (FExportType == etDIF) ++FDifTuplesWritten;
        if (FExportType == etTxt) {
            RecordFetched(ds->RecNo());
        } else {
            RecordExported(ds->RecNo());
        }
        if (StopHonoured()) return false;
        ds->Next();
        ++Row;
    }
    return true;
}

bool TTbASCIIExport::TxtWritingPass() {
    TDataSet* ds = Dataset();
    FExportState = stWritting;
    ds->First();
    const int spacing = FTxtOptions->Spacing();
    std::string line;
    if (ColHeaders()) {
        for (const TColumn& column : FColumns) {
            const int i = column.Index;
            const std::string& caption = FieldCaptions()->Strings(i);
            const auto length = static_cast<int>(Utf8Length(caption));
            if (FColumnWidths->GetValue(i) < length) FColumnWidths->SetValue(i, length);
            line += RightAligned(caption, FColumnWidths->GetValue(i) + spacing);
        }
        StrWriteln(line);
        StrWriteln("");
    }
    while (!ds->Eof()) {
        line.clear();
        for (const TColumn& column : FColumns) {
            line += RightAligned(TxtCellText(column.Field), FColumnWidths->GetValue(column.Index) + spacing);
        }
        StrWriteln(line);
        RecordExported(ds->RecNo());
        if (StopHonoured()) return false;
        ds->Next();
    }
    return true;
}

void TTbASCIIExport::WriteClosing() {
    switch (FExportType) {
        case etTxt:
            FColumnWidths.reset();
            StrWriteln("");
            for (const std::string& line : Footer()->Lines()) StrWriteln(line);
            break;
        case etDIF:
            StrWriteln("-1,0");
            StrWriteln("EOD");
            break;
        case etSYLK:
            StrWriteln("E");
            break;
        case etCSV:
            break;
    }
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
