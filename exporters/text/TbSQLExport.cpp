#include "exporters/text/TbSQLExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/TbExportFormats.h"

namespace tabulon {

namespace {

const bool kRegistered = [] {
    RegisterExportFormat({"sql", "sql", [] { return std::make_unique<TTbSQLExport>(); }});
    RegisterComponentClass("TTbSQLExport", [](TComponent* Owner) -> TComponent* { return new TTbSQLExport(Owner); });
    return true;
}();

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

// Letters, digits and underscores, not starting with a digit.
bool IsPlainIdentifier(const std::string& Name) {
    return !Name.empty() && IsIdentStart(Name[0]) && std::all_of(Name.begin(), Name.end(), IsIdentChar);
}

std::string ColumnType(const TField* Field) {
    switch (Field->DataType()) {
        case ftString: return Format("CHAR(%d)", Field->Size());
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftBoolean:
        case ftAutoInc: return "INTEGER";
        case ftFloat:
        case ftCurrency:
        case ftBCD: return "DOUBLE PRECISION";
        case ftDate:
        case ftTime:
        case ftDateTime: return "DATE";
        case ftBlob:
        case ftMemo:
        case ftGraphic:
        case ftFmtMemo: return "BLOB";
        default: return "UNKNOWN";
    }
}

// S in single quotes, every single quote inside it doubled.
void AppendQuoted(std::string& Buffer, const std::string& S) {
    Buffer += '\'';
    std::size_t Start = 0;
    for (std::size_t Quote; (Quote = S.find('\'', Start)) != std::string::npos; Start = Quote + 1)
        Buffer.append(S, Start, Quote + 1 - Start) += '\'';
    Buffer.append(S, Start, std::string::npos);
    Buffer += '\'';
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Turns the dataset's text of a number into an SQL number: the decimal
// separator becomes ".". False, and Text unchanged, when it is no number (a
// value the field could not read is shown as it is stored).
bool MakeSQLNumber(std::string& Text, char DecimalSeparator) {
    std::size_t i = 0, Separator = std::string::npos;
    const std::size_t n = Text.size();
    auto Digits = [&] {
        const std::size_t Start = i;
        while (i < n && IsDigit(Text[i])) ++i;
        return i > Start;
    };
    if (i < n && Text[i] == '-') ++i;
    if (!Digits()) return false;
    if (i + 1 < n && Text[i] == DecimalSeparator && IsDigit(Text[i + 1])) {
        Separator = i++;
        Digits();
    }
    if (i < n && (Text[i] == 'E' || Text[i] == 'e')) {
        ++i;
        if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
        if (!Digits()) return false;
    }
    if (i != n) return false;
    if (Separator != std::string::npos) Text[Separator] = '.';
    return true;
}

// The number a field stores, as an SQL number that reads back as the very same
// value: an integer digit for digit, a double in its shortest such form, with
// "." and, like FloatToStr, an exponent from 16 integer digits up and below
// 0.0001. False for a value stored as text and for NaN and the infinities,
// which SQL has no number for.
bool StoredNumberText(const TField* Field, std::string& Text) {
    const TRawValue Value = Field->Raw();
    char Buffer[40];
    std::to_chars_result Written;
    if (Value.Kind == TRawValue::rvInteger) {
        Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value.Integer);
    } else if (Value.Kind == TRawValue::rvFloat && std::isfinite(Value.Float)) {
        const double Magnitude = std::fabs(Value.Float);
        const bool Fixed = Magnitude == 0 || (Magnitude >= 1e-4 && Magnitude < 1e15);
        Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value.Float,
                                Fixed ? std::chars_format::fixed : std::chars_format::scientific);
    } else {
        return false;
    }
    Text.assign(Buffer, Written.ptr);
    return true;
}

}  // namespace

std::string SQLName(const std::string& Name) {
    if (Name.empty() || IsPlainIdentifier(Name)) return Name;
    std::string Quoted = "\"";
    for (char C : Name) {
        if (C == '"') Quoted += '"';
        Quoted += C;
    }
    Quoted += '"';
    return Quoted;
}

TSQLFile::TSQLFile(const std::string& FileName, TTextEncoder* Encoder, bool ReplaceMissing,
                   const std::string& ByteOrderMark)
    : FFile(FileName), FEncoder(Encoder), FReplaceMissing(ReplaceMissing) {
    FFile.Write(ByteOrderMark);
}

// Values are fitted one by one; what is left here is the header, footer,
// statements and names.
std::string TSQLFile::Encoded(const std::string& S) { return FEncoder->Encode(S, FReplaceMissing); }

void TSQLFile::StrWrite(const std::string& S) {
    if (FEncoder)
        FFile.Write(Encoded(S));
    else
        FFile.Write(S);
    FFile.Stream().Flush();
}

void TSQLFile::StrWriteLn(const std::string& S) {
    if (FEncoder)
        FFile.Write(Encoded(S + "\r\n"));
    else
        FFile.Writeln(S);
}

void TSQLFile::SkipLine() { StrWriteLn(std::string()); }

void TSQLFile::Close() { FFile.Close(); }

TTbSQLExport::TTbSQLExport(TComponent* AOwner) : TTbExport(AOwner) {}

TTbSQLExport::~TTbSQLExport() = default;

TTbSQLExport::TValueKind TTbSQLExport::ValueKind(const TField* Field) {
    if (dynamic_cast<const TStringField*>(Field)) return vkString;
    if (dynamic_cast<const TBooleanField*>(Field)) return vkBoolean;
    switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftFloat:
        case ftCurrency:
        case ftBCD: return vkNumber;
        default: return vkQuoted;
    }
}

const TPropertyTable& TTbSQLExport::Properties() const {
    using E = TTbSQLExport;
    static const TPropertyTable Table(
        TTbExport::Properties(),
        {
            prop::String<E>("TableName", &E::TableName, &E::SetTableName),
            prop::Integer<E, int>("CommitRecCount", &E::CommitRecCount, &E::SetCommitRecCount, 0),
            prop::Boolean<E>("CommitAfterScript", &E::CommitAfterScript, &E::SetCommitAfterScript, false),
            prop::String<E>("CommitStatement", &E::CommitStatement, &E::SetCommitStatement),
            prop::Boolean<E>("CreateTableStatement", &E::CreateTableStatement, &E::SetCreateTableStatement, false),
            prop::String<E>("NullString", &E::NullString, &E::SetNullString),
            prop::Char<E>("StatementTerm", &E::StatementTerm, &E::SetStatementTerm, ';'),
            prop::String<E>("Encoding", &E::Encoding, &E::SetEncoding, "UTF-8"),
            prop::Boolean<E>("ByteOrderMark", &E::ByteOrderMark, &E::SetByteOrderMark, false),
            prop::Boolean<E>("ReplaceMissingChars", &E::ReplaceMissingChars, &E::SetReplaceMissingChars, false),
            TTbExport::PropFileName(),
            TTbExport::PropDataset(),
            TTbExport::PropShowFile(),
            TTbExport::PropHeader(),
            TTbExport::PropFooter(),
        });
    return Table;
}

bool TTbSQLExport::Execute() {
    const bool Result = TTbExport::Execute();
    BeginRun();

    const TWriterScope Scope(FSQLFile);
    FEncoder.reset();
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    const std::string byteOrderMark =
        !FByteOrderMark ? std::string() : FEncoder ? FEncoder->ByteOrderMark() : std::string("\xEF\xBB\xBF");
    FSQLFile = std::make_unique<TSQLFile>(FileName(), FEncoder.get(), FReplaceMissingChars, byteOrderMark);

    for (const std::string& Line : Header()->Lines()) FSQLFile->StrWriteLn(Line);

    TDataSet* DS = Dataset();
    std::vector<TColumn> Columns;
    for (TField* Field : RunFields()) Columns.push_back({Field, ValueKind(Field)});

    if (CreateTableStatement() && !TableName().empty()) WriteCreateTable(Columns);

    std::string ColumnList;
    for (const TColumn& Column : Columns) ColumnList += SQLName(Column.Field->FieldName()) + ",";
    if (!ColumnList.empty()) ColumnList.pop_back();
    const std::string Head = "INSERT INTO " + TableName() + "\r\n  (" + ColumnList + ")\r\nVALUES\r\n  (";

    FDecimalSeparator = FormatSettings().DecimalSeparator;

    std::string Statement;
    while (!DS->Eof()) {
        Statement.clear();
        AppendInsert(Statement, Head, Columns);
        FSQLFile->StrWriteLn(Statement);
        FSQLFile->StrWriteLn(std::string());
        RecordExported(DS->RecNo());
        if (CommitRecCount() > 0 && DS->RecNo() % CommitRecCount() == 0 && !CommitStatement().empty()) {
            FSQLFile->StrWriteLn(CommitStatement());
            FSQLFile->SkipLine();
        }
        if (StopHonoured()) {
            FSQLFile->Close();
            return Result;
        }
        DS->Next();
    }

    WriteScriptEnd();
    FSQLFile->Close();
    EndExport();
    TryShowFile();
    return Result;
}

void TTbSQLExport::Abort() {
    if (FSQLFile) WriteScriptEnd();
    TTbExport::Abort();
}

void TTbSQLExport::WriteScriptEnd() {
    if (CommitAfterScript() && !CommitStatement().empty()) FSQLFile->StrWriteLn(CommitStatement());
    for (const std::string& Line : Footer()->Lines()) FSQLFile->StrWriteLn(Line);
}

void TTbSQLExport::WriteCreateTable(const std::vector<TColumn>& Columns) {
    FSQLFile->StrWriteLn("CREATE TABLE " + TableName() + "(");
    std::string Buffer;
    for (const TColumn& Column : Columns)
        Buffer += "  " + SQLName(Column.Field->FieldName()) + "  " + ColumnType(Column.Field) + ",\r\n";
    if (!Buffer.empty()) Buffer.resize(Buffer.size() - 3);
    Buffer += ");\r\n";
    FSQLFile->StrWriteLn(Buffer);
}

void TTbSQLExport::AppendInsert(std::string& Buffer, const std::string& Head, const std::vector<TColumn>& Columns) {
    Buffer += Head;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (i > 0) Buffer += ',';
        AppendValue(Buffer, Columns[i]);
    }
    Buffer += ')';
    Buffer += StatementTerm();
}

void TTbSQLExport::AppendValue(std::string& Buffer, const TColumn& Column) {
    TField* Field = Column.Field;
    if (Field->IsNull()) {
        Buffer += NullString();
        return;
    }
    std::string& Text = FValueText;
    switch (Column.Kind) {
        case vkString:
            if (!FEncoder) {
                AppendQuoted(Buffer, Field->AsString());
                return;
            }
            Text = Field->AsString();
            FitValue(Field, Text);
            AppendQuoted(Buffer, Text);
            return;
        case vkNumber:
            if (!StoredNumberText(Field, Text)) {
                Text = Field->AsString();
                if (!MakeSQLNumber(Text, FDecimalSeparator)) {
                    const std::string Stored = std::move(Text);
                    Text.clear();
                    AppendQuoted(Text, Stored);
                }
            }
            break;
        case vkBoolean: Text = Field->AsBoolean() ? Formats()->BooleanTrue() : Formats()->BooleanFalse(); break;
        case vkQuoted: Text.clear(); AppendQuoted(Text, Field->AsString()); break;
    }
    GetExportText(Field, Text);
    FitValue(Field, Text);
    Buffer += Text;
}

void TTbSQLExport::FitValue(TField* Field, std::string& Text) {
    if (FEncoder && !FitCellText(*FEncoder, Text, FReplaceMissingChars, Dataset()->RecNo(), Field->FieldName()))
        NoteLossyCell(Field, MissingCharactersReason(FEncoding));
}

}  // namespace tabulon
