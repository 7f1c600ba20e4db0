#include "platform/datasets/PostgreSQLDataset.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>

#include "platform/Properties.h"
#include "platform/StringUtils.h"

namespace tabulon {

namespace {

const bool kRegistered =
    (RegisterComponentClass("TPostgreSQLDataset",
                            [](TComponent* Owner) -> TComponent* { return new TPostgreSQLDataset(Owner); }),
     true);

const char* const kCursor = "tabulon_rows";

// Type numbers of the built-in types (pg_type.oid); they are the same on every
// server. A domain column is reported with the number of its base type.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kMoney = 790,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kNumeric = 1700
};

using TResult = std::unique_ptr<PGresult, void (*)(PGresult*)>;
TResult Wrap(PGresult* Result) { return TResult(Result, PQclear); }

std::string QuoteIdentifier(const std::string& Name) {
    std::string quoted = "\"";
    for (char c : Name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// A message of libpq in one line, the password (should a server or a driver
// ever echo it) replaced.
std::string CleanMessage(std::string Message, const std::string& Password) {
    while (!Message.empty() && (Message.back() == '\n' || Message.back() == ' ')) Message.pop_back();
    for (std::size_t at; (at = Message.find('\n')) != std::string::npos;) {
        std::size_t end = at + 1;
        while (end < Message.size() && (Message[end] == '\t' || Message[end] == ' ')) ++end;
        Message.replace(at, end - at, "; ");
    }
    if (!Password.empty())
        for (std::size_t at; (at = Message.find(Password)) != std::string::npos;)
            Message.replace(at, Password.size(), "***");
    return Message;
}

// Opens a connection in UTF-8; raises EDatabaseError without the password.
PGconn* OpenConnection(const std::string& ConnectionString, const std::string& Password) {
    const char* keys[] = {"dbname", "password", "client_encoding", "fallback_application_name", nullptr};
    const char* values[] = {ConnectionString.c_str(), Password.c_str(), "UTF8", "tabulon", nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (!conn) throw EDatabaseError("Cannot connect to PostgreSQL: out of memory");
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = CleanMessage(PQerrorMessage(conn), Password);
        PQfinish(conn);
        throw EDatabaseError(Format("Cannot connect to '%s': %s", ConnectionString.c_str(), message.c_str()));
    }
    return conn;
}

// Two hexadecimal digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A money value as written under lc_monetary C: "$1,234.56", "-$0.50".
bool ParseMoney(std::string_view Text, double& Value) {
    char digits[64];
    std::size_t n = 0;
    bool negative = false;
    for (char c : Text) {
        if (c == '-' || c == '(')
            negative = true;
        else if ((c >= '0' && c <= '9') || c == '.') {
            if (n + 1 >= sizeof digits) return false;
            digits[n++] = c;
        }
    }
    auto [end, ec] = std::from_chars(digits, digits + n, Value);
    if (ec != std::errc() || end != digits + n || n == 0) return false;
    if (negative) Value = -Value;
    return true;
}

// A timestamptz in ISO style ends with the session zone's offset from UTC
// ("+01", "-03:30"): the value is shown as it reads in that zone.
std::string_view WithoutZone(std::string_view Text) {
    const std::size_t time = Text.find(' ');
    if (time == std::string_view::npos) return Text;
    const std::size_t zone = Text.find_first_of("+-", time);
    return zone == std::string_view::npos ? Text : Text.substr(0, zone);
}

// Skips the "key = value" pair at Pos of a key=value connection string, a
// quoted value with its backslash escapes; gives the key.
std::string SkipPair(const std::string& S, std::size_t& Pos) {
    std::size_t start = Pos;
    while (Pos < S.size() && S[Pos] != '=' && S[Pos] != ' ' && S[Pos] != '\t') ++Pos;
    const std::string key = S.substr(start, Pos - start);
    while (Pos < S.size() && (S[Pos] == ' ' || S[Pos] == '\t')) ++Pos;
    if (Pos < S.size() && S[Pos] == '=') ++Pos;
    while (Pos < S.size() && (S[Pos] == ' ' || S[Pos] == '\t')) ++Pos;
    if (Pos < S.size() && S[Pos] == '\'') {
        for (++Pos; Pos < S.size() && S[Pos] != '\''; ++Pos)
            if (S[Pos] == '\\') ++Pos;
        ++Pos;
    } else {
        while (Pos < S.size() && S[Pos] != ' ' && S[Pos] != '\t') ++Pos;
    }
    Pos = std::min(Pos, S.size());
    return key;
}

std::string StripFromKeyValues(const std::string& S) {
    std::string kept;
    std::size_t pos = 0;
    while (pos < S.size()) {
        while (pos < S.size() && (S[pos] == ' ' || S[pos] == '\t')) ++pos;
        if (pos >= S.size()) break;
        const std::size_t start = pos;
        if (SkipPair(S, pos) == "password") continue;
        if (!kept.empty()) kept += ' ';
        kept += S.substr(start, pos - start);
    }
    return kept;
}

// postgresql://user:password@host/db?password=...: the password of the user
// part and the password parameter go.
std::string StripFromUri(const std::string& S) {
    const std::size_t scheme = S.find("://");
    const std::size_t authority = scheme + 3;
    std::size_t end = S.find_first_of("/?", authority);
    if (end == std::string::npos) end = S.size();
    std::string result = S.substr(0, authority);
    const std::size_t at = S.rfind('@', end == 0 ? 0 : end - 1);
    if (at != std::string::npos && at >= authority) {
        const std::size_t colon = S.find(':', authority);
        result += S.substr(authority, (colon < at ? colon : at) - authority) + S.substr(at, end - at);
    } else {
        result += S.substr(authority, end - authority);
    }
    std::size_t query = S.find('?', end);
    result += S.substr(end, (query == std::string::npos ? S.size() : query) - end);
    if (query == std::string::npos) return result;
    std::string kept;
    for (std::size_t pos = query + 1; pos <= S.size();) {
        std::size_t amp = S.find('&', pos);
        if (amp == std::string::npos) amp = S.size();
        const std::string param = S.substr(pos, amp - pos);
        if (!param.empty() && param.rfind("password=", 0) != 0 && param != "password")
            kept += (kept.empty() ? "?" : "&") + param;
        pos = amp + 1;
    }
    return result + kept;
}

bool IsUri(const std::string& S) { return S.rfind("postgresql://", 0) == 0 || S.rfind("postgres://", 0) == 0; }

}  // namespace

std::string StripPostgreSQLPassword(const std::string& ConnectionString, std::string& Password) {
    Password.clear();
    if (PQconninfoOption* options = PQconninfoParse(ConnectionString.c_str(), nullptr)) {
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (std::string_view(o->keyword) == "password" && o->val) Password = o->val;
        PQconninfoFree(options);
    }
    return IsUri(ConnectionString) ? StripFromUri(ConnectionString) : StripFromKeyValues(ConnectionString);
}

std::vector<std::string> PostgreSQLTableNames(const std::string& ConnectionString, const std::string& Password) {
    std::string password = Password;
    std::string inlinePassword;
    const std::string conninfo = StripPostgreSQLPassword(ConnectionString, inlinePassword);
    if (password.empty()) password = inlinePassword;
    PGconn* conn = OpenConnection(conninfo, password);
    const TResult result = Wrap(
        PQexec(conn,
               "SELECT CASE WHEN table_schema = 'public' THEN table_name ELSE table_schema || '.' || table_name END "
               "FROM information_schema.tables "
               "WHERE table_schema NOT IN ('pg_catalog', 'information_schema') ORDER BY 1"));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        const std::string message = CleanMessage(PQerrorMessage(conn), password);
        PQfinish(conn);
        throw EDatabaseError(Format("Cannot list the tables of '%s': %s", conninfo.c_str(), message.c_str()));
    }
    std::vector<std::string> names;
    for (int i = 0; i < PQntuples(result.get()); ++i) names.emplace_back(PQgetvalue(result.get(), i, 0));
    PQfinish(conn);
    return names;
}

TPostgreSQLDataset::~TPostgreSQLDataset() { Close(); }

const TPropertyTable& TPostgreSQLDataset::Properties() const {
    static const TPropertyTable table(
        TComponent::Properties(),
        {
            prop::String<TPostgreSQLDataset>("ConnectionString", &TPostgreSQLDataset::ConnectionString,
                                             &TPostgreSQLDataset::SetConnectionString, ""),
            prop::String<TPostgreSQLDataset>("TableName", &TPostgreSQLDataset::TableName,
                                             &TPostgreSQLDataset::SetTableName, ""),
            prop::String<TPostgreSQLDataset>("SQL", &TPostgreSQLDataset::SQL, &TPostgreSQLDataset::SetSQL, ""),
            prop::Boolean<TPostgreSQLDataset>("Active", &TPostgreSQLDataset::GetActive, &TPostgreSQLDataset::PutActive,
                                              false),
        });
    return table;
}

void TPostgreSQLDataset::SetConnectionString(const std::string& Value) {
    Close();
    std::string password;
    FConnectionString = StripPostgreSQLPassword(Value, password);
    if (!password.empty()) FPassword = password;
}

void TPostgreSQLDataset::SetPassword(const std::string& Value) {
    Close();
    FPassword = Value;
}

void TPostgreSQLDataset::SetTableName(const std::string& Value) {
    Close();
    FTableName = Value;
}

void TPostgreSQLDataset::SetSQL(const std::string& Value) {
    Close();
    FSQL = Value;
}

void TPostgreSQLDataset::RaiseError(const char* What, const PGresult* Result) const {
    const char* primary = Result ? PQresultErrorField(Result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = CleanMessage(primary ? primary : PQerrorMessage(FConn), FPassword);
    if (PQstatus(FConn) == CONNECTION_BAD) {
        // The server's reason may have come as a notice while the connection
        // was idle, or into the connection's message while a fetch was sent.
        std::string reason;
        for (const std::string& part :
             {CleanMessage(FNotice, FPassword), CleanMessage(PQerrorMessage(FConn), FPassword), message})
            if (!part.empty() && reason.find(part) == std::string::npos) reason += (reason.empty() ? "" : "; ") + part;
        throw EDatabaseError(
            Format("Lost the connection to '%s' while reading: %s", FConnectionString.c_str(), reason.c_str()));
    }
    throw EDatabaseError(Format("%s '%s': %s", What, FConnectionString.c_str(), message.c_str()));
}

void TPostgreSQLDataset::Execute(const std::string& Sql, int Expected, const char* What) {
    // The extended protocol runs one statement only, whatever the text holds.
    const TResult result = Wrap(PQexecParams(FConn, Sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != Expected) RaiseError(What, result.get());
}

std::string TPostgreSQLDataset::SelectStatement() const {
    std::string sql = FSQL;
    while (!sql.empty() && (sql.back() == ';' || static_cast<unsigned char>(sql.back()) <= ' ')) sql.pop_back();
    if (!TrimBlanks(sql).empty()) return sql;
    const std::size_t dot = FTableName.find('.');
    if (dot == std::string::npos) return "SELECT * FROM " + QuoteIdentifier(FTableName);
    return "SELECT * FROM " + QuoteIdentifier(FTableName.substr(0, dot)) + "." +
           QuoteIdentifier(FTableName.substr(dot + 1));
}

void TPostgreSQLDataset::Connect() {
    FConn = OpenConnection(FConnectionString, FPassword);
    // Notices (and a fatal message that arrives between two fetches) are
    // kept for the error they may explain, not printed.
    FNotice.clear();
    PQsetNoticeProcessor(
        FConn, [](void* Self, const char* Message) { static_cast<TPostgreSQLDataset*>(Self)->FNotice = Message; },
        this);
    // Values come back in the forms read below; a server that lacks a setting
    // keeps its own (only money then stays text). A table's rows come from its
    // first in stored order: a synchronized scan would start where an earlier
    // one (the measuring statement, another session's) left off.
    for (const char* setting : {"SET DateStyle = 'ISO, YMD'", "SET lc_monetary = 'C'", "SET bytea_output = 'hex'",
                                "SET extra_float_digits = 3", "SET synchronize_seqscans = off"})
        PQclear(PQexec(FConn, setting));
    // Every pass over the rows (the exporters that measure or count read them
    // more than once) sees the same snapshot.
    Execute("BEGIN ISOLATION LEVEL REPEATABLE READ", PGRES_COMMAND_OK, "Cannot read from");
}

void TPostgreSQLDataset::InternalOpen() {
    if (TrimBlanks(FSQL).empty() && FTableName.empty()) throw EDatabaseError("No table name or query given");
    Connect();
    AddFields();
}

void TPostgreSQLDataset::AddFields() {
    const std::string select = SelectStatement();
    const bool isQuery = !TrimBlanks(FSQL).empty();
    {
        const TResult prepared = Wrap(PQprepare(FConn, "", select.c_str(), 0, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(prepared.get(), PG_DIAG_SQLSTATE);
            if (!isQuery && state && std::string_view(state) == "42P01")
                throw EDatabaseError(Format("Table '%s' does not exist in database '%s'", FTableName.c_str(),
                                            FConnectionString.c_str()));
            RaiseError(isQuery ? "Cannot run the query on" : "Cannot read from", prepared.get());
        }
    }
    const TResult described = Wrap(PQdescribePrepared(FConn, ""));
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK) RaiseError("Cannot read from", described.get());
    const int count = PQnfields(described.get());
    if (count == 0) throw EDatabaseError("The query returns no rows");

    struct TPlan {
        TFieldType Type = ftString;
        int Size = 0;
        bool Measure = false;
        bool Large = false;
    };
    std::vector<TPlan> plans(static_cast<std::size_t>(count));
    FReaders.assign(static_cast<std::size_t>(count), crText);
    for (int i = 0; i < count; ++i) {
        TPlan& plan = plans[static_cast<std::size_t>(i)];
        TColumnReader& reader = FReaders[static_cast<std::size_t>(i)];
        const int modifier = PQfmod(described.get(), i);
        switch (PQftype(described.get(), i)) {
            case kBool:
                plan.Type = ftBoolean;
                reader = crBoolean;
                break;
            case kBytea:
                plan.Type = ftBlob;
                reader = crBytea;
                break;
            case kInt2:
                plan.Type = ftSmallint;
                reader = crInteger;
                break;
            case kInt4:
                plan.Type = ftInteger;
                reader = crInteger;
                break;
            case kInt8:
                plan.Type = ftInteger;
                plan.Large = true;
                reader = crInteger;
                break;
            case kFloat4:
            case kFloat8:
                plan.Type = ftFloat;
                reader = crFloat;
                break;
            case kMoney:
                plan.Type = ftCurrency;
                reader = crMoney;
                break;
            // numeric(p, s) has (p << 16 | s) + 4 as its modifier.
            case kNumeric:
                plan.Type = ftBCD;
                plan.Size = modifier >= 4 ? (modifier - 4) & 0xFFFF : 4;
                break;
            case kDate:
                plan.Type = ftDate;
                reader = crDateTime;
                break;
            case kTime:
                plan.Type = ftTime;
                reader = crDateTime;
                break;
            case kTimestamp:
                plan.Type = ftDateTime;
                reader = crDateTime;
                break;
            case kTimestamptz:
                plan.Type = ftDateTime;
                reader = crZonedDateTime;
                break;
            case kName: plan.Size = 63; break;
            // varchar(n) and char(n) have n + 4 as their modifier.
            case kBpchar:
            case kVarchar:
                if (modifier >= 4)
                    plan.Size = std::max(modifier - 4, 1);
                else
                    plan.Measure = true;
                break;
            default: plan.Measure = true; break;
        }
    }
    // Unbounded text (text, varchar, and the text form of every other type)
    // becomes a string as long as its longest value, which must be known
    // before the first row is written. The server measures it in one
    // aggregate statement of the same snapshot: one row crosses the network,
    // and the client reads the rows only once.
    std::string measure;
    std::string aliases;
    for (int i = 0; i < count; ++i) {
        aliases += (i ? ", c" : "c") + std::to_string(i);
        if (!plans[static_cast<std::size_t>(i)].Measure) continue;
        measure += (measure.empty() ? "SELECT " : ", ");
        measure += "max(char_length(q.c" + std::to_string(i) + "::text))";
    }
    if (!measure.empty()) {
        measure += " FROM (" + select + ") AS q(" + aliases + ")";
        const TResult sizes = Wrap(PQexecParams(FConn, measure.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
        if (PQresultStatus(sizes.get()) != PGRES_TUPLES_OK) RaiseError("Cannot read from", sizes.get());
        int column = 0;
        for (TPlan& plan : plans) {
            if (!plan.Measure) continue;
            const char* longest = PQgetvalue(sizes.get(), 0, column++);
            plan.Size = std::max(std::atoi(longest), 1);
        }
    }
    for (int i = 0; i < count; ++i) {
        const TPlan& plan = plans[static_cast<std::size_t>(i)];
        const std::string base = PQfname(described.get(), i);
        std::string name = base;
        for (int n = 1; FindField(name); ++n) name = base + "_" + std::to_string(n);
        if (plan.Large)
            AddField(std::make_unique<TLargeintField>(this, name));
        else
            AddField(CreateField(this, name, plan.Type, plan.Size));
    }
    FDecoded.assign(static_cast<std::size_t>(count), std::string());
    FDecodedValid.assign(static_cast<std::size_t>(count), 0);
}

void TPostgreSQLDataset::DeclareCursor() {
    DrainFetch();
    if (FBatch || FCursorDone) Execute(std::string("CLOSE ") + kCursor, PGRES_COMMAND_OK, "Cannot read from");
    FBatch.reset();
    FCursorDone = false;
    Execute(std::string("DECLARE ") + kCursor + " NO SCROLL CURSOR FOR " + SelectStatement(), PGRES_COMMAND_OK,
            TrimBlanks(FSQL).empty() ? "Cannot read from" : "Cannot run the query on");
}

void TPostgreSQLDataset::SendFetch() {
    const std::string fetch = "FETCH FORWARD " + std::to_string(kBatchRows) + " FROM " + kCursor;
    if (!PQsendQuery(FConn, fetch.c_str())) RaiseError("Cannot read from", nullptr);
    FFetchSent = true;
}

void TPostgreSQLDataset::DrainFetch() {
    if (!FFetchSent) return;
    FFetchSent = false;
    while (PGresult* result = PQgetResult(FConn)) PQclear(result);
}

bool TPostgreSQLDataset::FetchBatch() {
    std::fill(FDecodedValid.begin(), FDecodedValid.end(), 0);
    FBatchRow = 0;
    if (FCursorDone) return false;
    if (!FFetchSent) SendFetch();
    FFetchSent = false;
    FBatch = TResult(PQgetResult(FConn), PQclear);
    // One result per FETCH: whatever follows it is read up to the end.
    while (PGresult* extra = PQgetResult(FConn)) PQclear(extra);
    if (PQresultStatus(FBatch.get()) != PGRES_TUPLES_OK) {
        const TResult failed = std::move(FBatch);
        FBatch = TResult(nullptr, PQclear);
        FCursorDone = true;
        RaiseError("Cannot read from", failed.get());
    }
    const int rows = PQntuples(FBatch.get());
    FCursorDone = rows < kBatchRows;
    // The server makes the next batch while this one is read.
    if (!FCursorDone) SendFetch();
    return rows > 0;
}

void TPostgreSQLDataset::InternalClose() {
    FBatch.reset();
    if (FConn) PQfinish(FConn);
    FConn = nullptr;
    FCursorDone = false;
    FFetchSent = false;
    FReaders.clear();
    FDecoded.clear();
    FDecodedValid.clear();
}

bool TPostgreSQLDataset::InternalFirst() {
    DeclareCursor();
    return FetchBatch();
}

bool TPostgreSQLDataset::InternalNext() {
    if (!FBatch) return false;
    if (++FBatchRow < PQntuples(FBatch.get())) {
        std::fill(FDecodedValid.begin(), FDecodedValid.end(), 0);
        return true;
    }
    return FetchBatch();
}

TRawValue TPostgreSQLDataset::GetRawValue(int FieldIndex) const {
    TRawValue v;
    if (!FBatch || PQgetisnull(FBatch.get(), FBatchRow, FieldIndex)) return v;
    const char* text = PQgetvalue(FBatch.get(), FBatchRow, FieldIndex);
    const std::string_view bytes(text, static_cast<std::size_t>(PQgetlength(FBatch.get(), FBatchRow, FieldIndex)));
    v.Kind = TRawValue::rvText;
    v.Bytes = bytes;
    const std::size_t column = static_cast<std::size_t>(FieldIndex);
    switch (FReaders[column]) {
        case crInteger: {
            auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v.Integer);
            if (ec == std::errc() && end == bytes.data() + bytes.size()) v.Kind = TRawValue::rvInteger;
            break;
        }
        case crFloat: {
            auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v.Float);
            if (ec == std::errc() && end == bytes.data() + bytes.size()) v.Kind = TRawValue::rvFloat;
            break;
        }
        case crBoolean:
            v.Kind = TRawValue::rvInteger;
            v.Integer = bytes == "t";
            break;
        case crMoney:
            if (ParseMoney(bytes, v.Float)) v.Kind = TRawValue::rvFloat;
            break;
        case crDateTime:
        case crZonedDateTime:
            // Dates outside what the calendar shows (BC, infinity) stay text.
            if (TryIsoToDateTime(FReaders[column] == crZonedDateTime ? WithoutZone(bytes) : bytes, v.Float))
                v.Kind = TRawValue::rvFloat;
            break;
        case crBytea:
            v.Kind = TRawValue::rvBlob;
            if (bytes.size() >= 2 && bytes[0] == '\\' && bytes[1] == 'x') {
                std::string& decoded = FDecoded[column];
                if (!FDecodedValid[column]) {
                    decoded.clear();
                    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
                        decoded += static_cast<char>(HexValue(bytes[i]) << 4 | HexValue(bytes[i + 1]));
                    FDecodedValid[column] = 1;
                }
                v.Bytes = decoded;
            }
            break;
        case crText: break;
    }
    return v;
}

}  // namespace tabulon
