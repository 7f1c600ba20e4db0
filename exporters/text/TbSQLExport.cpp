#include "exporters/text/TbSQLExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/TbExportFormats.h"
#include "platform/BulkEscape.h"
#include "platform/Codecs.h"
#include "platform/ExactText.h"
#include "platform/StringUtils.h"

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

// The reserved words of standard SQL (SQL:2016), every keyword of SQLite and
// the words PostgreSQL reserves (also those it keeps for types and functions),
// in upper case and sorted. A name among them is no identifier to some server.
// clang-format off
constexpr std::string_view kReservedWords[] = {
    "ABORT", "ABS", "ABSENT", "ACOS", "ACTION", "ADD", "AFTER", "ALL", "ALLOCATE", "ALTER", "ALWAYS", "ANALYSE",
    "ANALYZE", "AND", "ANY", "ARE", "ARRAY", "ARRAY_AGG", "ARRAY_MAX_CARDINALITY", "AS", "ASC", "ASENSITIVE", "ASIN",
    "ASYMMETRIC", "AT", "ATAN", "ATOMIC", "ATTACH", "AUTHORIZATION", "AUTOINCREMENT", "AVG", "BEFORE", "BEGIN",
    "BEGIN_FRAME", "BEGIN_PARTITION", "BETWEEN", "BIGINT", "BINARY", "BLOB", "BOOLEAN", "BOTH", "BY", "CALL",
    "CALLED", "CARDINALITY", "CASCADE", "CASCADED", "CASE", "CAST", "CEIL", "CEILING", "CHAR", "CHARACTER",
    "CHARACTER_LENGTH", "CHAR_LENGTH", "CHECK", "CLASSIFIER", "CLOB", "CLOSE", "COALESCE", "COLLATE", "COLLATION",
    "COLLECT", "COLUMN", "COMMIT", "CONCURRENTLY", "CONDITION", "CONFLICT", "CONNECT", "CONSTRAINT", "CONTAINS",
    "CONVERT", "COPY", "CORR", "CORRESPONDING", "COS", "COSH", "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS",
    "CUBE", "CUME_DIST", "CURRENT", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_DEFAULT_TRANSFORM_GROUP",
    "CURRENT_PATH", "CURRENT_ROLE", "CURRENT_ROW", "CURRENT_SCHEMA", "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "CURRENT_TRANSFORM_GROUP_FOR_TYPE", "CURRENT_USER", "CURSOR", "CYCLE", "DATABASE", "DATE", "DAY", "DEALLOCATE",
    "DEC", "DECFLOAT", "DECIMAL", "DECLARE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DEFINE", "DELETE", "DENSE_RANK",
    "DEREF", "DESC", "DESCRIBE", "DETACH", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DO", "DOUBLE", "DROP",
    "DYNAMIC", "EACH", "ELEMENT", "ELSE", "EMPTY", "END", "END_FRAME", "END_PARTITION", "EQUALS", "ESCAPE", "EVERY",
    "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXEC", "EXECUTE", "EXISTS", "EXP", "EXPLAIN", "EXTERNAL", "EXTRACT", "FAIL",
    "FALSE", "FETCH", "FILTER", "FIRST", "FIRST_VALUE", "FLOAT", "FLOOR", "FOLLOWING", "FOR", "FOREIGN", "FRAME_ROW",
    "FREE", "FREEZE", "FROM", "FULL", "FUNCTION", "FUSION", "GENERATED", "GET", "GLOB", "GLOBAL", "GRANT", "GROUP",
    "GROUPING", "GROUPS", "HAVING", "HOLD", "HOUR", "IDENTITY", "IF", "IGNORE", "ILIKE", "IMMEDIATE", "IN", "INDEX",
    "INDEXED", "INDICATOR", "INITIAL", "INITIALLY", "INNER", "INOUT", "INSENSITIVE", "INSERT", "INSTEAD", "INT",
    "INTEGER", "INTERSECT", "INTERSECTION", "INTERVAL", "INTO", "IS", "ISNULL", "JOIN", "JSON_ARRAY", "JSON_ARRAYAGG",
    "JSON_EXISTS", "JSON_OBJECT", "JSON_OBJECTAGG", "JSON_QUERY", "JSON_TABLE", "JSON_TABLE_PRIMITIVE", "JSON_VALUE",
    "KEY", "LAG", "LANGUAGE", "LARGE", "LAST", "LAST_VALUE", "LATERAL", "LEAD", "LEADING", "LEFT", "LIKE",
    "LIKE_REGEX", "LIMIT", "LISTAGG", "LN", "LOCAL", "LOCALTIME", "LOCALTIMESTAMP", "LOG", "LOG10", "LOWER", "MATCH",
    "MATCHES", "MATCH_NUMBER", "MATCH_RECOGNIZE", "MATERIALIZED", "MAX", "MEASURES", "MEMBER", "MERGE", "METHOD",
    "MIN", "MINUTE", "MOD", "MODIFIES", "MODULE", "MONTH", "MULTISET", "NATIONAL", "NATURAL", "NCHAR", "NCLOB", "NEW",
    "NO", "NONE", "NORMALIZE", "NOT", "NOTHING", "NOTNULL", "NTH_VALUE", "NTILE", "NULL", "NULLIF", "NULLS",
    "NUMERIC", "OCCURRENCES_REGEX", "OCTET_LENGTH", "OF", "OFFSET", "OLD", "OMIT", "ON", "ONE", "ONLY", "OPEN", "OR",
    "ORDER", "OTHERS", "OUT", "OUTER", "OVER", "OVERLAPS", "OVERLAY", "PARAMETER", "PARTITION", "PATTERN", "PER",
    "PERCENT", "PERCENTILE_CONT", "PERCENTILE_DISC", "PERCENT_RANK", "PERIOD", "PERMUTE", "PLACING", "PLAN",
    "PORTION", "POSITION", "POSITION_REGEX", "POWER", "PRAGMA", "PRECEDES", "PRECEDING", "PRECISION", "PREPARE",
    "PRIMARY", "PROCEDURE", "PTF", "QUERY", "RAISE", "RANGE", "RANK", "READS", "REAL", "RECURSIVE", "REF",
    "REFERENCES", "REFERENCING", "REGEXP", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT", "REGR_R2",
    "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "REINDEX", "RELEASE", "RENAME", "REPLACE", "RESTRICT", "RESULT",
    "RETURN", "RETURNING", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROLLUP", "ROW", "ROWS", "ROW_NUMBER", "RUNNING",
    "SAVEPOINT", "SCOPE", "SCROLL", "SEARCH", "SECOND", "SEEK", "SELECT", "SENSITIVE", "SESSION_USER", "SET", "SHOW",
    "SIMILAR", "SIN", "SINH", "SKIP", "SMALLINT", "SOME", "SPECIFIC", "SPECIFICTYPE", "SQL", "SQLEXCEPTION",
    "SQLSTATE", "SQLWARNING", "SQRT", "START", "STATIC", "STDDEV_POP", "STDDEV_SAMP", "SUBMULTISET", "SUBSET",
    "SUBSTRING", "SUBSTRING_REGEX", "SUCCEEDS", "SUM", "SYMMETRIC", "SYSTEM", "SYSTEM_TIME", "SYSTEM_USER", "TABLE",
    "TABLESAMPLE", "TAN", "TANH", "TEMP", "TEMPORARY", "THEN", "TIES", "TIME", "TIMESTAMP", "TIMEZONE_HOUR",
    "TIMEZONE_MINUTE", "TO", "TRAILING", "TRANSACTION", "TRANSLATE", "TRANSLATE_REGEX", "TRANSLATION", "TREAT",
    "TRIGGER", "TRIM", "TRIM_ARRAY", "TRUE", "TRUNCATE", "UESCAPE", "UNBOUNDED", "UNION", "UNIQUE", "UNKNOWN",
    "UNMATCHED", "UNNEST", "UPDATE", "UPPER", "USER", "USING", "VACUUM", "VALUE", "VALUES", "VALUE_OF", "VARBINARY",
    "VARCHAR", "VARIADIC", "VARYING", "VAR_POP", "VAR_SAMP", "VERBOSE", "VERSIONING", "VIEW", "VIRTUAL", "WHEN",
    "WHENEVER", "WHERE", "WIDTH_BUCKET", "WINDOW", "WITH", "WITHIN", "WITHOUT", "YEAR",
};
// clang-format on

bool IsReservedWord(const std::string& Name) {
    return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), UpperCase(Name));
}

// With exact values the types are those that keep each value as it is on
// reloading, into SQLite and PostgreSQL alike: CHAR(n) would pad texts, DATE
// drop the time of a date-time, INTEGER refuse TRUE and, on a server, hold
// 32 bits only.
std::string ExactColumnType(const TField* Field) {
    switch (Field->DataType()) {
        case ftString: return Format("VARCHAR(%d)", Field->Size());
        case ftInteger:
        case ftAutoInc: return "BIGINT";
        case ftBoolean: return "BOOLEAN";
        case ftBCD: return "NUMERIC";
        case ftTime: return "TIME";
        case ftDateTime: return "TIMESTAMP";
        case ftMemo:
        case ftFmtMemo: return "TEXT";
        default: return {};
    }
}

std::string ColumnType(const TField* Field, bool ExactValues) {
    if (ExactValues) {
        std::string type = ExactColumnType(Field);
        if (!type.empty()) return type;
    }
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

// Bytes at which a client stops reading a line of the script, and with it the
// literal: sqlite3 and psql end a line at NUL, and a program reading in the
// text mode of Windows takes SUB (Ctrl-Z) for the end of its input.
constexpr std::string_view kCutBytes("\0\x1A", 2);  // IsPlainText looks for them too

// S as an SQL string: in single quotes, every single quote doubled, and each
// byte a client cuts at outside the quotes as char(N), joined to the pieces
// around it ('a'||char(0)||'b'), which SQLite reads back as the very bytes.
void AppendQuotedAroundCuts(std::string& Buffer, const std::string& S) {
    const std::string_view text(S);
    if (!std::memchr(S.data(), kCutBytes[0], S.size()) && !std::memchr(S.data(), kCutBytes[1], S.size())) {
        AppendQuoted(Buffer, text, '\'');
        return;
    }
    std::size_t start = 0;
    for (std::size_t cut; (cut = text.find_first_of(kCutBytes, start)) != std::string_view::npos; start = cut + 1) {
        AppendQuoted(Buffer, text.substr(start, cut - start), '\'');
        Buffer.append("||char(").append(std::to_string(static_cast<unsigned char>(text[cut]))).append(")||");
    }
    AppendQuoted(Buffer, text.substr(start), '\'');
}

// Text that is not valid UTF-8, for a script that is: its bytes as a blob
// literal cast to text, CAST(CAST(X'E0' AS BLOB) AS TEXT). SQLite stores the
// very bytes, the script stays UTF-8 for every client, and a server that keeps
// text in UTF-8 only refuses the statement (PostgreSQL knows no type BLOB)
// rather than storing other text.
void AppendTextBytes(std::string& Buffer, const std::string& S) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Buffer += "CAST(CAST(X'";
    for (const char c : S) {
        const auto byte = static_cast<unsigned char>(c);
        Buffer += kHex[byte >> 4];
        Buffer += kHex[byte & 0xF];
    }
    Buffer += "' AS BLOB) AS TEXT)";
}

// A text value: quoted, or as its bytes when a UTF-8 script cannot hold it.
// Text that is plain ASCII without a byte a client cuts at, which most is,
// found in one pass, eight bytes at a time.
bool IsPlainText(const std::string& S) {
    std::size_t pos = 0;
    for (; pos + 8 <= S.size(); pos += 8) {
        const std::uint64_t word = Word8(S.data() + pos);
        if (HasHighByte(word) || HasByteBelow(word, 1) || HasByteBelow(word ^ (kEachByte * 0x1A), 1)) return false;
    }
    for (; pos < S.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(S[pos]);
        if (byte >= 0x80 || byte == 0 || byte == 0x1A) return false;
    }
    return true;
}

void AppendText(std::string& Buffer, const std::string& S, bool Utf8Script) {
    if (IsPlainText(S))
        AppendQuoted(Buffer, S, '\'');
    else if (Utf8Script && !IsValidUtf8(S))
        AppendTextBytes(Buffer, S);
    else
        AppendQuotedAroundCuts(Buffer, S);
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
        written = ShortestNumberText(value.Float, buffer, sizeof buffer);
    } else {
        return false;
    }
    Text.assign(buffer, written.ptr);
    return true;
}

}  // namespace

std::string SQLName(const std::string& Name) {
    if (IsPlainIdentifier(Name) && !IsReservedWord(Name)) return Name;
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
    return IsNumberType(Field->DataType()) ? vkNumber : vkQuoted;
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
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    BeginRun();

    const TWriterScope scope(FSQLFile);
    FEncoder.reset();
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    const std::string byteOrderMark = !FByteOrderMark ? std::string()
                                      : FEncoder      ? FEncoder->ByteOrderMark()
                                                      : std::string("\xEF\xBB\xBF");
    FSQLFile = std::make_unique<TSQLFile>(OutputFile(FileName()), FEncoder.get(), FReplaceMissingChars, byteOrderMark);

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
        buffer += "  " + SQLName(column.Field->FieldName()) + "  " + ColumnType(column.Field, ExactValues()) + ",\r\n";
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
    // A value not of its column's type goes in as the text stored.
    switch (ValueFitsType(field) ? Column.Kind : vkQuoted) {
        case vkString:
            if (!FEncoder) {
                AppendText(Buffer, field->AsString(), true);
                return;
            }
            text = field->AsString();
            FitValue(field, text);
            AppendQuotedAroundCuts(Buffer, text);
            return;
        case vkNumber:
            if (!StoredNumberText(field, text)) {
                text = field->AsString();
                if (!MakeSQLNumber(text, FDecimalSeparator)) {
                    const std::string stored = std::move(text);
                    text.clear();
                    AppendText(text, stored, !FEncoder);
                }
            }
            break;
        case vkBoolean: text = field->AsBoolean() ? Formats()->BooleanTrue() : Formats()->BooleanFalse(); break;
        case vkQuoted: {
            std::string& value = FExactText;
            value.clear();
            if (ExactValues())
                AppendExactStr(field, value);
            else
                value = field->AsString();
            text.clear();
            AppendText(text, value, !FEncoder);
            break;
        }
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
