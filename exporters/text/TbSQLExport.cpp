#include "exporters/text/TbSQLExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/TbExportFormats.h"
#include "platform/BulkEscape.h"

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

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Turns the dataset's text of a number into an SQL number: the decimal
// separator becomes ".". False, and Text unchanged, when it is no number (a
// value the field could not read is shown as it is stored).
bool MakeSQLNumber(std::string& Text, char DecimalSeparator) {
    std::size_t i = 0, separator = std::string::npos;
    const std::size_t n = Text.size();
    auto digits = [&] {
        const std::size_t start = i;
        while (i < n && IsDigit(Text[i])) ++i;
        return i > start;
    };
    if (i < n && Text[i] == '-') ++i;
    if (!digits()) return false;
    if (i + 1 < n && Text[i] == DecimalSeparator && IsDigit(Text[i + 1])) {
        separator = i++;
        digits();
    }
    if (i < n && (Text[i] == 'E' || Text[i] == 'e')) {
        ++i;
        if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    if (i != n) return false;
    if (separator != std::string::npos) Text[separator] = '.';
    return true;
}

// The number a field stores, as an SQL number that reads back as the very same
// value: an integer digit for digit, a double in its shortest such form, with
// "." and, like FloatToStr, an exponent from 16 integer digits up and below
// 0.0001. False for a value stored as text and for NaN and the infinities,
// which SQL has no number for.
bool StoredNumberText(const TField* Field, std::string& Text) {
    const TRawValue value = Field->Raw();
    char buffer[40];
    std::to_chars_result written;
    if (value.Kind == TRawValue::rvInteger) {
        written = std::to_chars(buffer, buffer + sizeof buffer, value.Integer);
    } else if (value.Kind == TRawValue::rvFloat && std::isfinite(value.Float)) {
        const double magnitude = std::fabs(value.Float);
        const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
        written = std::to_chars(buffer, buffer + sizeof buffer, value.Float,
                                fixed ? std::chars_format::fixed : std::chars_format::scientific);
    } else {
        return false;
    }
    Text.assign(buffer, written.ptr);
    return true;
}

}  // namespace

std::string SQLName(const std::string& Name) {
    if (Name.empty() || IsPlainIdentifier(Name)) return Name;
    std::string quoted = "\"";
    for (char c : Name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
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
    static const TPropertyTable table(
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
    return table;
}

bool TTbSQLExport::Execute() {
    const bool result = TTbExport::Execute();
    BeginRun();

    const TWriterScope scope(FSQLFile);
    FEncoder.reset();
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    const std::string byteOrderMark = !FByteOrderMark ? std::string()
                                      : FEncoder      ? FEncoder->ByteOrderMark()
                                                      : std::string("\xEF\xBB\xBF");
    FSQLFile = std::make_unique<TSQLFile>(FileName(), FEncoder.get(), FReplaceMissingChars, byteOrderMark);

    for (const std::string& line : Header()->Lines()) FSQLFile->StrWriteLn(line);

    TDataSet* ds = Dataset();
    std::vector<TColumn> columns;
    for (TField* field : RunFields()) columns.push_back({field, ValueKind(field)});

    if (CreateTableStatement() && !TableName().empty()) WriteCreateTable(columns);

    std::string columnList;
    for (const TColumn& column : columns) columnList += SQLName(column.Field->FieldName()) + ",";
    if (!columnList.empty()) columnList.pop_back();
    const std::string head = "INSERT INTO " + TableName() + "\r\n  (" + columnList + ")\r\nVALUES\r\n  (";

    FDecimalSeparator = FormatSettings().DecimalSeparator;

    std::string statement;
    const TRecordReadAhead readAhead(*this);
    while (!ds->Eof()) {
        statement.clear();
        AppendInsert(statement, head, columns);
        FSQLFile->StrWriteLn(statement);
        FSQLFile->StrWriteLn(std::string());
        RecordExported(ds->RecNo());
        if (CommitRecCount() > 0 && ds->RecNo() % CommitRecCount() == 0 && !CommitStatement().empty()) {
            FSQLFile->StrWriteLn(CommitStatement());
            FSQLFile->SkipLine();
        }
        if (StopHonoured()) {
            FSQLFile->Close();
            return result;
        }
        ds->Next();
    }

    WriteScriptEnd();
    FSQLFile->Close();
    EndExport();
    TryShowFile();
    return result;
}

void TTbSQLExport::Abort() {
    if (FSQLFile) WriteScriptEnd();
    TTbExport::Abort();
}

void TTbSQLExport::WriteScriptEnd() {
    if (CommitAfterScript() && !CommitStatement().empty()) FSQLFile->StrWriteLn(CommitStatement());
    for (const std::string& line : Footer()->Lines()) FSQLFile->StrWriteLn(line);
}

void TTbSQLExport::WriteCreateTable(const std::vector<TColumn>& Columns) {
    FSQLFile->StrWriteLn("CREATE TABLE " + TableName() + "(");
    std::string buffer;
    for (const TColumn& column : Columns)
        buffer += "  " + SQLName(column.Field->FieldName()) + "  " + ColumnType(column.Field) + ",\r\n";
    if (!buffer.empty()) buffer.resize(buffer.size() - 3);
    buffer += ");\r\n";
    FSQLFile->StrWriteLn(buffer);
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
    TField* field = Column.Field;
    if (field->IsNull()) {
        Buffer += NullString();
        return;
    }
    std::string& text = FValueText;
    switch (Column.Kind) {
        case vkString:
            if (!FEncoder) {
                AppendQuoted(Buffer, field->AsString(), '\'');
                return;
            }
            text = field->AsString();
            FitValue(field, text);
            AppendQuoted(Buffer, text, '\'');
            return;
        case vkNumber:
            if (!StoredNumberText(field, text)) {
                text = field->AsString();
                if (!MakeSQLNumber(text, FDecimalSeparator)) {
                    const std::string stored = std::move(text);
                    text.clear();
                    AppendQuoted(text, stored, '\'');
                }
            }
            break;
        case vkBoolean: text = field->AsBoolean() ? Formats()->BooleanTrue() : Formats()->BooleanFalse(); break;
        case vkQuoted:
            text.clear();
            AppendQuoted(text, field->AsString(), '\'');
            break;
    }
    GetExportText(field, text);
    FitValue(field, text);
    Buffer += text;
}

void TTbSQLExport::FitValue(TField* Field, std::string& Text) {
    if (FEncoder && !FitCellText(*FEncoder, Text, FReplaceMissingChars, Dataset()->RecNo(), Field->FieldName()))
        NoteLossyCell(Field, MissingCharactersReason(FEncoding));
}

}  // namespace tabulon
