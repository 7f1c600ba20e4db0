/*
 * Reads an SQLite table, or a single query, read-only as a dataset. InternalOpen opens the file,
 * registers the survey aggregate and calls Prepare, which compiles SELECT * of the quoted table
 * inside a read transaction, or the query. AddFields plans each column from its declared type;
 * where that leaves the size or kind open it surveys the values, by the aggregate over a table or
 * by running a query once into a TRowSpool. A query's rows are also spooled when RowsReadAgain
 * returns true, and later First calls replay the spool instead of running it again. GetRawValue
 * reads from the spool or the statement and turns Julian days of date fields into TDateTime.
 */
#include "platform/datasets/SQLiteDataset.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Properties.h"
#include "platform/StringUtils.h"
#include "platform/datasets/RowSpool.h"

namespace tabulon {

namespace {

// The comma operator runs the registration during static initialization and yields true.
const bool kRegistered =
    (RegisterComponentClass("TSQLiteDataset",
                            [](TComponent* Owner) -> TComponent* { return new TSQLiteDataset(Owner); }),
     true);

// Julian day 2415018.5 is 30 December 1899, 00:00. Before that day the platform
// counts the time of day away from zero (-1.25 is 29 December 1899, 06:00).
TDateTime JulianDayToDateTime(double JulianDay) {
    // Example: Julian day 2415017.75 gives days -0.75, day -1, and -1 - 0.25 = -1.25.
    const double days = JulianDay - 2415018.5;
    if (days >= 0) return days;
    const double day = std::floor(days);
    return day - (days - day);
}

std::string QuoteIdentifier(const std::string& Name) {
    std::string quoted = "\"";
    for (char c : Name) {
        quoted += c;
        // Example: a"b becomes "a""b".
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

bool Contains(const std::string& Upper, const char* Part) { return Upper.find(Part) != std::string::npos; }

// The numbers of a declared type's "(n)" or "(p, s)"; Count is how many were read.
int TypeArguments(const std::string& Upper, int Args[2]) {
    // Example: "DECIMAL(10, 2)" gives 10 and 2 with count 2; "VARCHAR" or "CHAR(N)" gives count 0.
    const std::size_t open = Upper.find('(');
    if (open == std::string::npos) return 0;
    int count = 0;
    const char* p = Upper.c_str() + open + 1;
    const char* end = Upper.c_str() + Upper.size();
    while (count < 2) {
        while (p < end && *p == ' ') ++p;
        auto [next, ec] = std::from_chars(p, end, Args[count]);
        // A non-number stops reading and keeps the count reached so far.
        if (ec != std::errc()) break;
        ++count;
        p = next;
        while (p < end && *p == ' ') ++p;
        if (p >= end || *p != ',') break;
        ++p;
    }
    return count;
}

}  // namespace

// How a column's field is made: a field type and size, or a size still to be
// measured (plain text), or a type still to be taken from the stored values.
struct TSQLiteColumnPlan {
    TFieldType Type = ftString;
    int Size = 0;
    bool MeasureText = false;
    bool FromStorage = false;
    bool Large = false;  // an integer field read as 64 bits
    // Columns whose plan is complete only after their values are seen.
    bool Surveyed() const { return MeasureText || FromStorage; }
};

namespace {

using TColumnPlan = TSQLiteColumnPlan;

// The declared type decides, first rule that matches, case-insensitive.
TColumnPlan PlanColumn(const char* DeclaredType, bool IntegerPrimaryKey) {
    TColumnPlan plan;
    // A null declared type, as for an expression column, is treated like an empty one and taken
    // from storage.
    const std::string t = UpperCase(TrimBlanks(DeclaredType ? DeclaredType : ""));
    int args[2] = {0, 0};
    const int argc = TypeArguments(t, args);
    if (t.empty()) {
        plan.FromStorage = true;
    } else if (Contains(t, "BOOL")) {
        plan.Type = ftBoolean;
    } else if (Contains(t, "SMALLINT")) {
        plan.Type = ftSmallint;
    } else if (IntegerPrimaryKey) {
        plan.Type = ftAutoInc;
    } else if (Contains(t, "INT")) {
        plan.Type = ftInteger;
    } else if (Contains(t, "DATETIME") || Contains(t, "TIMESTAMP")) {
        plan.Type = ftDateTime;
    } else if (Contains(t, "DATE")) {
        plan.Type = ftDate;
    } else if (Contains(t, "TIME")) {
        plan.Type = ftTime;
    } else if (Contains(t, "MONEY") || Contains(t, "CURRENCY")) {
        plan.Type = ftCurrency;
    } else if (Contains(t, "DECIMAL") || Contains(t, "NUMERIC")) {
        plan.Type = ftBCD;
        // The size is the scale: (10, 2) gives 2, (10) gives 0, and no arguments give 4.
        plan.Size = argc == 2 ? args[1] : argc == 1 ? 0 : 4;
    } else if (Contains(t, "REAL") || Contains(t, "FLOA") || Contains(t, "DOUB")) {
        plan.Type = ftFloat;
    } else if ((Contains(t, "CHAR") || Contains(t, "TEXT")) && argc >= 1) {
        // VARCHAR(0) still gets size 1.
        plan.Size = std::max(args[0], 1);
    } else if (Contains(t, "MEMO") || Contains(t, "CLOB")) {
        plan.Type = ftMemo;
    } else if (Contains(t, "CHAR") || Contains(t, "TEXT")) {
        plan.MeasureText = true;
    } else if (Contains(t, "BLOB")) {
        plan.Type = ftBlob;
    } else if (Contains(t, "GRAPHIC") || Contains(t, "IMAGE")) {
        plan.Type = ftGraphic;
    } else {
        plan.FromStorage = true;
    }
    return plan;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
int Utf8Length(const char* Text, std::size_t Bytes) {
    int count = 0;
    // Example: the two bytes C3 A9 count as one character.
    for (std::size_t i = 0; i < Bytes; ++i) count += (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80;
    return count;
}

// A value as SQLite stores it; text and blobs point into the statement's row.
TRawValue StoredValue(sqlite3_value* Value) {
    TRawValue v;
    switch (sqlite3_value_type(Value)) {
        case SQLITE_INTEGER:
            v.Kind = TRawValue::rvInteger;
            v.Integer = sqlite3_value_int64(Value);
            break;
        case SQLITE_FLOAT:
            v.Kind = TRawValue::rvFloat;
            v.Float = sqlite3_value_double(Value);
            break;
        case SQLITE_TEXT: {
            v.Kind = TRawValue::rvText;
            // The text is fetched before its length, so the length is that of the UTF-8 form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(Value));
            v.Bytes = std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(Value)));
            break;
        }
        case SQLITE_BLOB: {
            v.Kind = TRawValue::rvBlob;
            const auto* blob = static_cast<const char*>(sqlite3_value_blob(Value));
            v.Bytes = std::string_view(blob, static_cast<std::size_t>(sqlite3_value_bytes(Value)));
            break;
        }
        // NULL and any other type leave v as default-constructed.
        default: break;
    }
    return v;
}

// The largest integers a double holds exactly.
constexpr sqlite3_int64 kExactDoubleInteger = sqlite3_int64{1} << 53;

// The storage classes among a column's values, and the characters of the
// longest one as a text field shows it: text as stored, an integer in its
// digits, a real as ExactFloatText writes it, a blob by its bytes.
struct TValueSurvey {
    // scWideInteger: an integer beyond 2^53, which a double would round.
    enum : int { scInteger = 1, scReal = 2, scText = 4, scBlob = 8, scWideInteger = 16, kClassCount = 32 };
    // Bits of the class enum, OR-ed together; all five sum to 31, below kClassCount.
    int Classes = 0;
    int Longest = 0;

    void Add(const TRawValue& V) {
        char digits[32];
        int length = 0;
        switch (V.Kind) {
            case TRawValue::rvNull: return;
            case TRawValue::rvInteger:
                Classes |= scInteger;
                // Exactly ±2^53 still fits a double and is not wide.
                if (V.Integer > kExactDoubleInteger || V.Integer < -kExactDoubleInteger) Classes |= scWideInteger;
                // The sign counts: -42 is 3 characters.
                length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, V.Integer).ptr - digits);
                break;
            case TRawValue::rvFloat:
                Classes |= scReal;
                length = static_cast<int>(ExactFloatText(V.Float).size());
                break;
            case TRawValue::rvText:
                Classes |= scText;
                length = Utf8Length(V.Bytes.data(), V.Bytes.size());
                break;
            case TRawValue::rvBlob:
                Classes |= scBlob;
                // Capped so a huge blob cannot overflow the int.
                length = static_cast<int>(std::min<std::size_t>(V.Bytes.size(), INT_MAX));
                break;
        }
        Longest = std::max(Longest, length);
    }

    // Fills in the plan: the size of plain text; for a column of no type the
    // kind that holds every value, integers and reals as numbers, text and
    // mixes as text. Reals beside an integer that a double cannot hold make
    // text too, so that the integer keeps every digit.
    void Decide(TColumnPlan& Plan) const {
        if (Plan.FromStorage) {
            Plan.FromStorage = false;
            const bool numbers = Classes & (scInteger | scReal);
            // NULLs add no class, so blobs among NULLs still make a blob; a column of only NULLs
            // has no classes and becomes text of size 1.
            if (Classes == scBlob) {
                Plan.Type = ftBlob;
            } else if (numbers && !(Classes & (scText | scBlob)) &&
                       (Classes & (scReal | scWideInteger)) != (scReal | scWideInteger)) {
                // Example: integers and reals give ftFloat, integers alone a 64-bit integer field,
                // reals with an integer beyond 2^53 text.
                Plan.Type = Classes & scReal ? ftFloat : ftInteger;
                Plan.Large = Plan.Type == ftInteger;
            } else {
                Plan.Type = ftString;
                Plan.MeasureText = true;
            }
        }
        // At least 1, so a column of empty text still has a size.
        if (Plan.MeasureText) Plan.Size = std::max(Longest, 1);
    }
};

// An aggregate of one column's values: its storage classes and longest text,
// in one integer (the length times kClassCount, plus the classes).
void SurveyStep(sqlite3_context* Context, int, sqlite3_value** Values) {
    // SQLite hands back zeroed memory on the first call, which matches a fresh TValueSurvey; on a
    // null result the row is skipped.
    auto* survey = static_cast<TValueSurvey*>(sqlite3_aggregate_context(Context, sizeof(TValueSurvey)));
    if (survey) survey->Add(StoredValue(Values[0]));
}

void SurveyFinal(sqlite3_context* Context) {
    // Size 0 allocates nothing: with no rows the result is 0, that is, no classes and length 0.
    auto* survey = static_cast<TValueSurvey*>(sqlite3_aggregate_context(Context, 0));
    // Example: Longest 12 with integer and text (5) gives 12 × 32 + 5 = 389.
    sqlite3_result_int64(Context, survey ? static_cast<sqlite3_int64>(survey->Longest) * TValueSurvey::kClassCount + survey->Classes : 0);
}

TValueSurvey SurveyResult(sqlite3_int64 Result) {
    TValueSurvey survey;
    // 389 decodes back to classes 5 and length 12.
    survey.Classes = static_cast<int>(Result % TValueSurvey::kClassCount);
    survey.Longest = static_cast<int>(Result / TValueSurvey::kClassCount);
    return survey;
}

const char kSurveyFunction[] = "tabulon_survey";

class TStatement {
public:
    TStatement(sqlite3* Db, const std::string& Sql) {
        Ok = sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Stmt, nullptr) == SQLITE_OK;
    }
    // Also reached when preparing failed, with Stmt null, which sqlite3_finalize accepts.
    ~TStatement() { sqlite3_finalize(Stmt); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    sqlite3_stmt* Stmt = nullptr;
    bool Ok = false;
};

}  // namespace

TSQLiteDataset::~TSQLiteDataset() { Close(); }

const TPropertyTable& TSQLiteDataset::Properties() const {
    // Built once, holding TComponent's properties followed by these.
    static const TPropertyTable table(
        TComponent::Properties(),
        {
            prop::Path<TSQLiteDataset>("DatabaseName", &TSQLiteDataset::DatabaseName, &TSQLiteDataset::SetDatabaseName,
                                       ""),
            prop::String<TSQLiteDataset>("TableName", &TSQLiteDataset::TableName, &TSQLiteDataset::SetTableName, ""),
            prop::String<TSQLiteDataset>("SQL", &TSQLiteDataset::SQL, &TSQLiteDataset::SetSQL, ""),
            prop::Integer<TSQLiteDataset>("BusyTimeout", &TSQLiteDataset::BusyTimeout, &TSQLiteDataset::SetBusyTimeout,
                                          0, TIntRange{0, INT_MAX}),
            prop::Boolean<TSQLiteDataset>("Active", &TSQLiteDataset::GetActive, &TSQLiteDataset::PutActive, false),
        });
    return table;
}

void TSQLiteDataset::SetDatabaseName(const std::string& Value) {
    // The open statement was built from the old value, so each of these setters closes first.
    Close();
    FDatabaseName = Value;
}

void TSQLiteDataset::SetTableName(const std::string& Value) {
    Close();
    FTableName = Value;
}

void TSQLiteDataset::SetSQL(const std::string& Value) {
    Close();
    FSQL = Value;
}

void TSQLiteDataset::SetBusyTimeout(int Value) {
    // An open connection takes the new timeout at once; otherwise InternalOpen applies it.
    FBusyTimeout = std::max(Value, 0);
    if (FDb) sqlite3_busy_timeout(FDb, FBusyTimeout);
}

void TSQLiteDataset::RaiseSQLiteError(const char* What) const {
    // Reports the connection's latest error.
    throw EDatabaseError(Format("%s '%s': %s", What, FDatabaseName.c_str(), sqlite3_errmsg(FDb)));
}

void TSQLiteDataset::InternalOpen() {
    if (FDatabaseName.empty()) throw EDatabaseError("No database file name given");
    if (TrimBlanks(FSQL).empty() && FTableName.empty()) throw EDatabaseError("No table name or query given");
    // A name is a path, never a URI ("file:..." would be read as one).
    std::string path = FDatabaseName;
    // Example: "file:x.db" is opened as "./file:x.db".
    if (path.rfind("file:", 0) == 0) path = "./" + path;
    // A dataset is used by one thread at a time: its connection needs no mutex.
    if (sqlite3_open_v2(path.c_str(), &FDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::error_code ec;
        // These checks only follow a failed open, to give a clearer message.
        if (!std::filesystem::exists(FDatabaseName, ec))
            throw EDatabaseError(Format("Database file '%s' does not exist", FDatabaseName.c_str()));
        if (std::filesystem::is_directory(FDatabaseName, ec))
            throw EDatabaseError(Format("'%s' is a directory, not a database file", FDatabaseName.c_str()));
        RaiseSQLiteError("Cannot open database file");
    }
    sqlite3_busy_timeout(FDb, FBusyTimeout);
    // Registered per connection, so the survey query in SurveyTable can call it.
    if (sqlite3_create_function_v2(FDb, kSurveyFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   SurveyStep, SurveyFinal, nullptr) != SQLITE_OK)
        RaiseSQLiteError("Cannot open database file");
    AddFields(Prepare());
}

std::string TSQLiteDataset::Prepare() {
    // FIsQuery decides how InternalFirst and InternalNext step later.
    const bool isQuery = FIsQuery = !TrimBlanks(FSQL).empty();
    // A table name is quoted as an identifier: whatever it holds, it names a table.
    const std::string quotedTable = isQuery ? "" : QuoteIdentifier(FTableName);
    // The passes over a table (the survey of its values, each First) read it in
    // one transaction, so that a writer cannot change it between them; it ends
    // when the connection closes.
    if (!isQuery && sqlite3_exec(FDb, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        RaiseSQLiteError("Cannot read database file");
    const std::string sql = isQuery ? FSQL : "SELECT * FROM " + quotedTable;
    const char* tail = nullptr;
    // tail is left pointing past the first statement, for the check below.
    if (sqlite3_prepare_v2(FDb, sql.c_str(), static_cast<int>(sql.size()), &FStmt, &tail) != SQLITE_OK) {
        if (!isQuery && std::string_view(sqlite3_errmsg(FDb)).rfind("no such table", 0) == 0)
            throw EDatabaseError(
                Format("Table '%s' does not exist in database '%s'", FTableName.c_str(), FDatabaseName.c_str()));
        RaiseSQLiteError(isQuery ? "Cannot run the query on database" : "Cannot read database file");
    }
    // Text holding only blanks or comments prepares without error but yields no statement.
    if (!FStmt) throw EDatabaseError("The query is empty");
    sqlite3_stmt* next = nullptr;
    // A trailing semicolon or comment prepares to no statement; anything else, including a failing
    // rest, is refused.
    const int rc = sqlite3_prepare_v2(FDb, tail, -1, &next, nullptr);
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next) throw EDatabaseError("The query holds more than one statement");
    if (sqlite3_column_count(FStmt) == 0) throw EDatabaseError("The query returns no rows");
    return quotedTable;
}

void TSQLiteDataset::AddFields(const std::string& QuotedTable) {
    const int count = sqlite3_column_count(FStmt);
    std::vector<TColumnPlan> plans(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bool integerKey = false;
        const char* declared = sqlite3_column_decltype(FStmt, i);
        const char* table = sqlite3_column_table_name(FStmt, i);
        // Only a table column declared exactly INTEGER, in any case and blanks trimmed, can be the
        // row id; expression columns have no table name.
        if (declared && table && SameText(TrimBlanks(declared), "INTEGER")) {
            int primaryKey = 0;
            sqlite3_table_column_metadata(FDb, sqlite3_column_database_name(FStmt, i), table,
                                          sqlite3_column_origin_name(FStmt, i), nullptr, nullptr, nullptr, &primaryKey,
                                          nullptr);
            if (primaryKey) {
                // Only a key of one column is the row id.
                TStatement keys(FDb, "SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0");
                if (keys.Ok) {
                    sqlite3_bind_text(keys.Stmt, 1, table, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(keys.Stmt, 2, sqlite3_column_database_name(FStmt, i), -1, SQLITE_TRANSIENT);
                    integerKey = sqlite3_step(keys.Stmt) == SQLITE_ROW && sqlite3_column_int(keys.Stmt, 0) == 1;
                }
            }
        }
        plans[static_cast<std::size_t>(i)] = PlanColumn(declared, integerKey);
    }
    const bool survey = std::any_of(plans.begin(), plans.end(), [](const TColumnPlan& P) { return P.Surveyed(); });
    // A table always goes to SurveyTable, which returns when nothing needs a survey; a query is
    // run ahead only when some column does.
    if (!QuotedTable.empty())
        SurveyTable(QuotedTable, plans);
    else if (survey)
        SpoolQuery(plans);
    // Sized per column even when nothing is spooled.
    FSpoolRow.assign(plans.size(), TRawValue());
    FJulianDays.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const TColumnPlan& plan = plans[static_cast<std::size_t>(i)];
        std::string name = sqlite3_column_name(FStmt, i);
        // Each try starts from the original name: a second "id" becomes "id_1", or "id_2" when
        // "id_1" is taken.
        for (int n = 1; FindField(name); ++n) name = sqlite3_column_name(FStmt, i) + ("_" + std::to_string(n));
        if (plan.Large)
            AddField(std::make_unique<TLargeintField>(this, name));
        else
            AddField(CreateField(this, name, plan.Type, plan.Size));
        FJulianDays[static_cast<std::size_t>(i)] =
            plan.Type == ftDate || plan.Type == ftTime || plan.Type == ftDateTime;
    }
}

void TSQLiteDataset::SurveyTable(const std::string& QuotedTable, std::vector<TColumnPlan>& Plans) {
    std::string sql;
    for (std::size_t i = 0; i < Plans.size(); ++i) {
        if (!Plans[i].Surveyed()) continue;
        // Example: SELECT tabulon_survey("a"), tabulon_survey("c") for the two columns needing a
        // survey.
        sql += sql.empty() ? "SELECT " : ", ";
        sql +=
            std::string(kSurveyFunction) + "(" + QuoteIdentifier(sqlite3_column_name(FStmt, static_cast<int>(i))) + ")";
    }
    if (sql.empty()) return;
    TStatement survey(FDb, sql + " FROM " + QuotedTable);
    // An aggregate returns one row even for an empty table.
    if (!survey.Ok || sqlite3_step(survey.Stmt) != SQLITE_ROW) RaiseSQLiteError("Cannot read database file");
    int column = 0;
    for (TColumnPlan& plan : Plans)
        if (plan.Surveyed()) SurveyResult(sqlite3_column_int64(survey.Stmt, column++)).Decide(plan);
}

void TSQLiteDataset::SpoolQuery(std::vector<TColumnPlan>& Plans) {
    const int count = static_cast<int>(Plans.size());
    std::vector<TValueSurvey> surveys(Plans.size());
    std::vector<TRawValue> row(Plans.size());
    FSpool = std::make_unique<TRowSpool>(count);
    int rc;
    // Each value is both surveyed and spooled, so this one run serves the survey and every later
    // pass.
    while ((rc = sqlite3_step(FStmt)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            const auto column = static_cast<std::size_t>(i);
            row[column] = StoredValue(sqlite3_column_value(FStmt, i));
            if (Plans[column].Surveyed()) surveys[column].Add(row[column]);
        }
        FSpool->Append(row.data());
    }
    if (rc != SQLITE_DONE) RaiseSQLiteError("Cannot read from database");
    // FStepped stays 0 and the spool is complete, so the first First replays it.
    sqlite3_reset(FStmt);
    FSpoolComplete = true;
    for (std::size_t i = 0; i < Plans.size(); ++i)
        if (Plans[i].Surveyed()) surveys[i].Decide(Plans[i]);
}

void TSQLiteDataset::InternalClose() {
    FSpool.reset();
    FSpoolRow.clear();
    FSpoolComplete = false;
    FFromSpool = false;
    FStepped = 0;
    // The statement is finalized before its connection is closed.
    sqlite3_finalize(FStmt);
    FStmt = nullptr;
    // Closing the connection ends a table's read transaction.
    sqlite3_close_v2(FDb);
    FDb = nullptr;
    FJulianDays.clear();
}

bool TSQLiteDataset::InternalFirst() {
    if (FIsQuery) return FirstOfQuery();
    // A table is simply read again; its read transaction keeps the rows unchanged.
    sqlite3_reset(FStmt);
    return InternalNext();
}

bool TSQLiteDataset::FirstOfQuery() {
    // Still on the first row of the query: nothing to go back to.
    if (!FFromSpool && FStepped == 1) {
        if (!FSpoolComplete && !RowsReadAgain()) FSpool.reset();
        return true;
    }
    // The rows read were kept: the rest go after them, then all are read again.
    if (FSpool && !FSpoolComplete && FStepped > 0)
        while (StepStatement()) {
        }
    if (FSpool && FSpoolComplete) {
        FFromSpool = true;
        FSpool->Rewind();
        return FSpool->Next(FSpoolRow.data());
    }
    // The query runs (again), its rows kept when they will be read again.
    sqlite3_reset(FStmt);
    FStepped = 0;
    FFromSpool = false;
    // With RowsReadAgain true, a new spool records this run for later passes.
    if (RowsReadAgain())
        FSpool = std::make_unique<TRowSpool>(static_cast<int>(FSpoolRow.size()));
    else
        FSpool.reset();
    return StepStatement();
}

bool TSQLiteDataset::StepStatement() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) {
        ++FStepped;
        if (FSpool) {
            for (std::size_t i = 0; i < FSpoolRow.size(); ++i)
                FSpoolRow[i] = StoredValue(sqlite3_column_value(FStmt, static_cast<int>(i)));
            FSpool->Append(FSpoolRow.data());
        }
        return true;
    }
    if (rc == SQLITE_DONE) {
        // DONE marks the spool complete only if one was recording.
        FSpoolComplete = FSpool != nullptr;
        return false;
    }
    // Rows kept up to a failure are no whole result: a later First runs the query anew.
    FSpool.reset();
    FStepped = 0;
    RaiseSQLiteError("Cannot read from database");
}

bool TSQLiteDataset::InternalNext() {
    // From the spool, FSpoolRow is overwritten by each row, which GetRawValue then reads.
    if (FFromSpool) return FSpool->Next(FSpoolRow.data());
    if (FIsQuery) return StepStatement();
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) RaiseSQLiteError("Cannot read from database");
    return false;
}

TRawValue TSQLiteDataset::GetRawValue(int FieldIndex) const {
    const auto column = static_cast<std::size_t>(FieldIndex);
    // One look-up of the column, then its value read directly: each
    // sqlite3_column_* call looks the column up and checks the statement anew.
    TRawValue v = FFromSpool ? FSpoolRow[column] : StoredValue(sqlite3_column_value(FStmt, FieldIndex));
    // Example: integer Julian day 2415019 becomes 0.5, noon on 30 December 1899; text passes
    // unchanged.
    if (FJulianDays[column]) {
        if (v.Kind == TRawValue::rvInteger) {
            v.Kind = TRawValue::rvFloat;
            v.Float = JulianDayToDateTime(static_cast<double>(v.Integer));
        } else if (v.Kind == TRawValue::rvFloat) {
            v.Float = JulianDayToDateTime(v.Float);
        }
    }
    return v;
}

std::vector<std::string> SQLiteTableNames(const std::string& FileName) {
    TSQLiteDataset tables;
    tables.SetDatabaseName(FileName);
    // ESCAPE makes the underscore literal, so only names starting with "sqlite_" are left out.
    tables.SetSQL(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    tables.Open();
    std::vector<std::string> names;
    // Field 0 is the single name column of the query.
    for (; !tables.Eof(); tables.Next()) names.push_back(tables.Fields(0)->AsString());
    return names;
}

void WriteDatabase(const std::string& FileName, std::string_view Script) {
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep temporary names apart, as in "db.sqlite.1234-0.tmp".
    const std::string temp = FileName + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    std::error_code ec;
    // Removes a leftover of the same name before SQLite creates the file.
    std::filesystem::remove(temp, ec);
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        // One transaction around the whole script; "\n;" also ends a last statement that lacks its
        // semicolon.
        const std::string script = "BEGIN;\n" + std::string(Script) + "\n;COMMIT;";
        char* message = nullptr;
        if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
        }
    } else {
        error = sqlite3_errmsg(db);
    }
    // Closed on every path; a close error counts only when nothing failed before.
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = sqlite3_errmsg(db);
    if (error.empty()) {
        // The temporary file lies beside FileName, so a reader sees either the old file or the
        // complete new one.
        std::filesystem::rename(temp, FileName, ec);
        if (ec) error = ec.message();
    }
    if (!error.empty()) {
        // On any failure the temporary file is removed before raising.
        std::filesystem::remove(temp, ec);
        throw EDatabaseError(Format("Cannot write database file '%s': %s", FileName.c_str(), error.c_str()));
    }
}

void WriteSampleDatabase(const std::string& FileName) { WriteDatabase(FileName, SampleScript()); }

std::string SampleDatabasePath() {
    // A 64-bit hash of the script's bytes names the file, so a changed script gets a new file.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : SampleScript()) hash = (hash ^ c) * 1099511628211ull;
    std::filesystem::path dir;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Only absolute paths are used; otherwise the next choice applies.
    if (cache && cache[0] == '/')
        dir = std::filesystem::path(cache) / "tabulon";
    else if (home && home[0] == '/')
        dir = std::filesystem::path(home) / ".cache" / "tabulon";
    else
        dir = std::filesystem::temp_directory_path() / ("tabulon-" + std::to_string(getuid()));
    // Example: a hash of 0xab gives "sample-00000000000000ab.db".
    const std::string path = (dir / Format("sample-%016llx.db", static_cast<unsigned long long>(hash))).string();
    std::error_code ec;
    // An existing file of that name is reused as it is.
    if (std::filesystem::exists(path, ec)) return path;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw EInOutError(Format("Cannot create directory '%s': %s", dir.c_str(), ec.message().c_str()));
    WriteSampleDatabase(path);
    return path;
}

}  // namespace tabulon
