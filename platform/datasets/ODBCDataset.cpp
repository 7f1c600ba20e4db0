/*
 * Reads the rows of an ODBC table or query into a dataset. InternalOpen connects and allocates a
 * statement, then Execute runs the SELECT. AddFields describes the columns and sizes unbounded
 * ones with an extra pass and a re-run. Bind then sets up column-wise buffers for block fetches.
 * InternalFirst and InternalNext walk a block that FetchBlock fetched and partly converted to
 * UTF-8, and GetRawValue reads the current row out of those buffers. The password is kept apart
 * from the connection string and is masked in every driver message.
 */
#include "platform/datasets/ODBCDataset.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

#include "platform/Properties.h"
#include "platform/StringUtils.h"

namespace tabulon {

// The header declares Indicators as long and FRowsFetched as unsigned long, and both are handed to
// the driver as SQLLEN and SQLULEN pointers, so their sizes must match.
static_assert(sizeof(SQLLEN) == sizeof(long) && sizeof(SQLULEN) == sizeof(unsigned long));
// AppendUtf8, Utf16Length and every text width computation read SQLWCHAR as a 16-bit UTF-16 code
// unit.
static_assert(sizeof(SQLWCHAR) == 2, "the driver manager's wide characters are UTF-16");

namespace {

// The comma expression registers the class during static initialization and still yields a bool to
// initialize the constant, so a component can be made from the name "TODBCDataset".
const bool kRegistered =
    (RegisterComponentClass("TODBCDataset", [](TComponent* Owner) -> TComponent* { return new TODBCDataset(Owner); }),
     true);

// SQL_SUCCESS_WITH_INFO counts as success. Measure relies on this, because SQLGetData returns it
// for each part of a value that has more parts to come.
bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The diagnostic records of a handle in one line, the password replaced; the
// first record's SQLSTATE in State.
std::string Diagnostics(SQLSMALLINT HandleType, SQLHANDLE Handle, const std::string& Password, std::string* State) {
    std::string message;
    // Records are numbered from 1. The loop ends at the first record SQLGetDiagRec cannot return,
    // which is one past the last.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {0};
        SQLCHAR text[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!Succeeded(SQLGetDiagRec(HandleType, Handle, record, state, &native, text, sizeof text, &length))) break;
        if (record == 1 && State) *State = reinterpret_cast<char*>(state);
        if (!message.empty()) message += "; ";
        message += reinterpret_cast<char*>(text);
    }
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    for (std::size_t at; (at = message.find('\n')) != std::string::npos;) message.replace(at, 1, " ");
    if (message.empty()) message = "the driver gave no reason";
    // An empty password is skipped, because find("") matches at every position and the replacing
    // loop would never end.
    if (!Password.empty())
        for (std::size_t at; (at = message.find(Password)) != std::string::npos;)
            message.replace(at, Password.size(), "***");
    return message;
}

// Connects an environment and a connection handle; raises EDatabaseError
// without the password, leaving no handle behind.
void OpenConnection(const std::string& ConnectionString, const std::string& Password, SQLHENV& Env, SQLHDBC& Dbc) {
    // Both handles are nulled first, so a throw before any allocation leaves the caller with no
    // stale handle.
    Env = SQL_NULL_HENV;
    Dbc = SQL_NULL_HDBC;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &Env)))
        throw EDatabaseError("Cannot start the ODBC driver manager");
    // The ODBC 3 version must be set on the environment before a connection handle is allocated
    // from it.
    SQLSetEnvAttr(Env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, Env, &Dbc);
    std::string full = ConnectionString;
    if (!Password.empty()) {
        std::string braced;
        // The password goes in braces with each '}' doubled, the form StripODBCPassword parses.
        // For example, a}b becomes PWD={a}}b}.
        for (char c : Password) braced += c == '}' ? std::string("}}") : std::string(1, c);
        // A separator is added only when needed: "DSN=x" becomes "DSN=x;PWD={...}", and "DSN=x;"
        // is not given a second ';'.
        if (!full.empty() && full.back() != ';') full += ';';
        full += "PWD={" + braced + "}";
    }
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // SQL_DRIVER_NOPROMPT keeps the driver from opening a dialog. The completed connection string
    // written to out is not used.
    const SQLRETURN rc =
        SQLDriverConnect(Dbc, nullptr, reinterpret_cast<SQLCHAR*>(full.data()), static_cast<SQLSMALLINT>(full.size()),
                         out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (!Succeeded(rc)) {
        // The diagnostics live on the connection handle, so they are read before the handles are
        // freed.
        const std::string message = Diagnostics(SQL_HANDLE_DBC, Dbc, Password, nullptr);
        SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, Env);
        Env = SQL_NULL_HENV;
        Dbc = SQL_NULL_HDBC;
        // The message names ConnectionString, which does not hold the password, and Diagnostics
        // has masked the driver's text.
        throw EDatabaseError(Format("Cannot connect to '%s': %s", ConnectionString.c_str(), message.c_str()));
    }
}

// Each handle is checked, so this can be called on handles that were never allocated. Both are
// nulled afterwards.
void CloseConnection(SQLHENV& Env, SQLHDBC& Dbc) {
    if (Dbc) {
        // The connection is disconnected before its handle is freed.
        SQLDisconnect(Dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, Dbc);
    }
    if (Env) SQLFreeHandle(SQL_HANDLE_ENV, Env);
    Env = SQL_NULL_HENV;
    Dbc = SQL_NULL_HDBC;
}

// Appends UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(std::string& Out, const SQLWCHAR* Text, std::size_t Units) {
    for (std::size_t i = 0; i < Units; ++i) {
        // A high surrogate followed by a low one is combined. For example, D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = U+1F600, and i skips the low unit. Any other surrogate becomes
        // U+FFFD.
        char32_t c = Text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Units && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (Text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // The code point is encoded in 1 to 4 bytes according to its range. For example, U+00E9
        // becomes C3 A9.
        if (c < 0x80) {
            Out += static_cast<char>(c);
        } else if (c < 0x800) {
            Out += static_cast<char>(0xC0 | (c >> 6));
            Out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            Out += static_cast<char>(0xE0 | (c >> 12));
            Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (c >> 18));
            Out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Characters of UTF-16 text: every unit that does not end a surrogate pair.
std::size_t Utf16Length(const SQLWCHAR* Text, std::size_t Units) {
    std::size_t count = 0;
    // Only low surrogates are skipped, so a pair counts once even when a chunk boundary in Measure
    // splits it.
    for (std::size_t i = 0; i < Units; ++i) count += !(Text[i] >= 0xDC00 && Text[i] <= 0xDFFF);
    return count;
}

bool IsTextType(SQLSMALLINT Type) {
    return Type == SQL_CHAR || Type == SQL_VARCHAR || Type == SQL_LONGVARCHAR || Type == SQL_WCHAR ||
           Type == SQL_WVARCHAR || Type == SQL_WLONGVARCHAR;
}

bool IsBinaryType(SQLSMALLINT Type) { return Type == SQL_BINARY || Type == SQL_VARBINARY || Type == SQL_LONGVARBINARY; }

// Longest declared size taken as a bound; beyond it a column is measured.
constexpr SQLULEN kBoundedSize = 65535;

}  // namespace

// Walks the string one key=value segment at a time, each ended by ';' or by a braced value.
// Segments other than the password are kept as written and joined by ';'. Segments with a blank
// key, such as those from ";;", are dropped. For example, "DSN=a; PWD={x;y};UID=b" gives
// "DSN=a;UID=b", with Password "x;y".
std::string StripODBCPassword(const std::string& ConnectionString, std::string& Password) {
    Password.clear();
    std::string kept;
    std::size_t pos = 0;
    while (pos < ConnectionString.size()) {
        const std::size_t start = pos;
        const std::size_t eq = ConnectionString.find('=', pos);
        std::size_t end;
        std::string value;
        // A segment with no '=' has no '=' left anywhere in the string, so it runs to the end as
        // one key.
        if (eq == std::string::npos) {
            end = ConnectionString.size();
        } else if (eq + 1 < ConnectionString.size() && ConnectionString[eq + 1] == '{') {
            // {value}: "}}" stands for "}", and ";" is part of the value.
            end = eq + 2;
            while (end < ConnectionString.size()) {
                if (ConnectionString[end] == '}') {
                    if (end + 1 < ConnectionString.size() && ConnectionString[end + 1] == '}') {
                        value += '}';
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                value += ConnectionString[end++];
            }
            // After the closing brace, anything up to the next ';' still belongs to this segment.
            end = std::min(ConnectionString.find(';', end), ConnectionString.size());
        } else {
            end = std::min(ConnectionString.find(';', eq), ConnectionString.size());
            value = ConnectionString.substr(eq + 1, end - eq - 1);
        }
        const std::string key =
            TrimBlanks(ConnectionString.substr(start, (eq == std::string::npos ? end : eq) - start));
        // When several password attributes appear, the last one is the one returned.
        if (SameText(key, "PWD") || SameText(key, "Password")) {
            Password = value;
        } else if (!key.empty()) {
            if (!kept.empty()) kept += ';';
            kept += ConnectionString.substr(start, end - start);
        }
        // Skips the ';'. When end is the string's size, this ends the loop.
        pos = end + 1;
    }
    return kept;
}

std::vector<std::string> ODBCTableNames(const std::string& ConnectionString, const std::string& Password) {
    std::string password = Password;
    std::string inlinePassword;
    const std::string conn = StripODBCPassword(ConnectionString, inlinePassword);
    // A password passed in wins over one written in the connection string.
    if (password.empty()) password = inlinePassword;
    SQLHENV env;
    SQLHDBC dbc;
    OpenConnection(conn, password, env, dbc);
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    std::vector<std::string> names;
    SQLCHAR types[] = "TABLE,VIEW";
    // Null catalog, schema and table arguments leave those unrestricted. Only the types
    // "TABLE,VIEW" are listed.
    if (!Succeeded(SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, types, SQL_NTS))) {
        const std::string message = Diagnostics(SQL_HANDLE_STMT, stmt, password, nullptr);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        CloseConnection(env, dbc);
        throw EDatabaseError(Format("Cannot list the tables of '%s': %s", conn.c_str(), message.c_str()));
    }
    // Columns 2 and 3 of the SQLTables result are the schema and the table name. A NULL schema
    // gives a negative length and so an empty prefix.
    while (Succeeded(SQLFetch(stmt))) {
        SQLCHAR schema[512] = {0}, table[512] = {0};
        SQLLEN schemaLength = 0, tableLength = 0;
        SQLGetData(stmt, 2, SQL_C_CHAR, schema, sizeof schema, &schemaLength);
        SQLGetData(stmt, 3, SQL_C_CHAR, table, sizeof table, &tableLength);
        const std::string schemaName = schemaLength > 0 ? reinterpret_cast<char*>(schema) : "";
        // For example, schema "dbo" and table "Orders" give "dbo.Orders", which SelectStatement
        // splits again at the first dot.
        names.push_back((schemaName.empty() ? "" : schemaName + ".") + reinterpret_cast<char*>(table));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    CloseConnection(env, dbc);
    // The names are sorted by byte value, so the order does not depend on the driver.
    std::sort(names.begin(), names.end());
    return names;
}

TODBCDataset::~TODBCDataset() { Close(); }

const TPropertyTable& TODBCDataset::Properties() const {
    // The table is built once and extends TComponent's properties. The password has no entry, so
    // it is never written out as a property.
    static const TPropertyTable table(
        TComponent::Properties(),
        {
            prop::String<TODBCDataset>("ConnectionString", &TODBCDataset::ConnectionString,
                                       &TODBCDataset::SetConnectionString, ""),
            prop::String<TODBCDataset>("TableName", &TODBCDataset::TableName, &TODBCDataset::SetTableName, ""),
            prop::String<TODBCDataset>("SQL", &TODBCDataset::SQL, &TODBCDataset::SetSQL, ""),
            prop::Boolean<TODBCDataset>("Active", &TODBCDataset::GetActive, &TODBCDataset::PutActive, false),
        });
    return table;
}

void TODBCDataset::SetConnectionString(const std::string& Value) {
    Close();
    std::string password;
    FConnectionString = StripODBCPassword(Value, password);
    // The stored password changes only when the new string carries one. A connection string
    // without PWD keeps the earlier password.
    if (!password.empty()) FPassword = password;
}

void TODBCDataset::SetPassword(const std::string& Value) {
    Close();
    FPassword = Value;
}

void TODBCDataset::SetTableName(const std::string& Value) {
    Close();
    FTableName = Value;
}

void TODBCDataset::SetSQL(const std::string& Value) {
    Close();
    FSQL = Value;
}

void TODBCDataset::RaiseError(const char* What, short HandleType, void* Handle) const {
    std::string state;
    const std::string message = Diagnostics(HandleType, Handle, FPassword, &state);
    // These SQLSTATEs mean the link failed, the connection was not open, or it failed in a
    // transaction.
    if (state == "08S01" || state == "08003" || state == "08007")
        throw EDatabaseError(
            Format("Lost the connection to '%s' while reading: %s", FConnectionString.c_str(), message.c_str()));
    // A missing table (42S02) is reported as such only when reading TableName. For a query, the
    // driver's message stands alone.
    if (state == "42S02" && TrimBlanks(FSQL).empty())
        throw EDatabaseError(Format("Table '%s' does not exist in database '%s': %s", FTableName.c_str(),
                                    FConnectionString.c_str(), message.c_str()));
    throw EDatabaseError(Format("%s '%s': %s", What, FConnectionString.c_str(), message.c_str()));
}

std::string TODBCDataset::SelectStatement() const {
    // A non-blank query is passed as given, untrimmed.
    if (!TrimBlanks(FSQL).empty()) return FSQL;
    SQLCHAR quote[8] = {0};
    SQLSMALLINT length = 0;
    SQLGetInfo(FDbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length);
    // A driver that cannot quote identifiers reports a space, so a blank or empty answer means no
    // quoting.
    const std::string q = quote[0] == ' ' || quote[0] == 0 ? "" : reinterpret_cast<char*>(quote);
    const auto quoted = [&q](const std::string& Name) {
        if (q.empty()) return Name;
        std::string s = q;
        // A quote character inside the name is doubled. With '"', my"t becomes "my""t".
        for (char c : Name) s += (std::string(1, c) == q) ? q + q : std::string(1, c);
        return s + q;
    };
    // The name splits at the first dot only. "sales.order.items" gives "sales"."order.items".
    const std::size_t dot = FTableName.find('.');
    if (dot == std::string::npos) return "SELECT * FROM " + quoted(FTableName);
    return "SELECT * FROM " + quoted(FTableName.substr(0, dot)) + "." + quoted(FTableName.substr(dot + 1));
}

void TODBCDataset::Execute(bool Fresh) {
    // Closing the open cursor lets the same statement run again, after Measure has read the rows
    // or when First starts over.
    if (!Fresh) SQLFreeStmt(FStmt, SQL_CLOSE);
    std::string sql = SelectStatement();
    const SQLRETURN rc =
        SQLExecDirect(FStmt, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    // SQL_NO_DATA is not an error here: the statement ran but produced no rows.
    if (!Succeeded(rc) && rc != SQL_NO_DATA)
        RaiseError(TrimBlanks(FSQL).empty() ? "Cannot read from" : "Cannot run the query on", SQL_HANDLE_STMT, FStmt);
    // This marks a cursor that sits before its first row, so the next InternalFirst uses it
    // instead of running the statement again.
    FExecuted = true;
}

void TODBCDataset::InternalOpen() {
    if (TrimBlanks(FSQL).empty() && FTableName.empty()) throw EDatabaseError("No table name or query given");
    SQLHENV env;
    SQLHDBC dbc;
    // The handles are stored only after OpenConnection returns, so a failed connect leaves FEnv
    // and FDbc null.
    OpenConnection(FConnectionString, FPassword, env, dbc);
    FEnv = env;
    FDbc = dbc;
    if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, FDbc, &FStmt))) RaiseError("Cannot read from", SQL_HANDLE_DBC, FDbc);
    // Columns can be described only once the statement has run. Bind comes last because it needs
    // the final widths from AddFields.
    Execute(true);
    AddFields();
    Bind();
}

void TODBCDataset::AddFields() {
    SQLSMALLINT count = 0;
    SQLNumResultCols(FStmt, &count);
    if (count <= 0) throw EDatabaseError("The query returns no rows");
    // FColumns runs parallel to the fields: the field added for column i has index i, which
    // GetRawValue uses.
    FColumns.assign(static_cast<std::size_t>(count), TColumn());
    // Fields are planned first and made only after measuring, since measuring can change a text
    // field's size.
    struct TPlan {
        std::string Name;
        TFieldType Type = ftString;
        int Size = 0;
        bool Large = false;
    };
    std::vector<TPlan> plans(static_cast<std::size_t>(count));
    std::vector<int> measured;
    for (SQLUSMALLINT i = 0; i < static_cast<SQLUSMALLINT>(count); ++i) {
        SQLCHAR name[512] = {0};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!Succeeded(SQLDescribeCol(FStmt, i + 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable)))
            RaiseError("Cannot read from", SQL_HANDLE_STMT, FStmt);
        TPlan& plan = plans[i];
        TColumn& column = FColumns[i];
        plan.Name = reinterpret_cast<char*>(name);
        // A column read as SQL_C_CHAR text (boolean, date or time) gets 64 bytes per row unless a
        // case below sets its own width.
        column.Width = 64;
        switch (type) {
            case SQL_BIT:
                plan.Type = ftBoolean;
                column.Reader = crBoolean;
                break;
            case SQL_TINYINT:
            case SQL_SMALLINT:
                plan.Type = ftSmallint;
                column.Reader = crInteger;
                break;
            case SQL_INTEGER:
                plan.Type = ftInteger;
                column.Reader = crInteger;
                break;
            case SQL_BIGINT:
                plan.Type = ftInteger;
                // BIGINT is marked Large, so a TLargeintField is made for it instead of the one
                // CreateField would give.
                plan.Large = true;
                column.Reader = crInteger;
                break;
            case SQL_REAL:
            case SQL_FLOAT:
            case SQL_DOUBLE:
                plan.Type = ftFloat;
                column.Reader = crFloat;
                break;
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                plan.Type = ftBCD;
                // The decimal digits become the BCD field's scale. The text width allows precision
                // plus 4 for the sign, the point and the terminator, with at least 64 bytes.
                plan.Size = digits;
                column.Reader = crDecimal;
                column.Width = std::max<std::size_t>(size + 4, 64);
                break;
            case SQL_TYPE_DATE:
            case SQL_DATE:
                plan.Type = ftDate;
                column.Reader = crDateTime;
                break;
            case SQL_TYPE_TIME:
            case SQL_TIME:
                plan.Type = ftTime;
                column.Reader = crDateTime;
                break;
            case SQL_TYPE_TIMESTAMP:
            case SQL_TIMESTAMP:
                plan.Type = ftDateTime;
                column.Reader = crDateTime;
                break;
            // Binary types become blobs. Every other type not handled above, including text, is
            // read as UTF-16 text.
            default:
                if (IsBinaryType(type)) {
                    plan.Type = ftBlob;
                    column.Reader = crBinary;
                } else {
                    column.Reader = crText;
                    plan.Size = static_cast<int>(size);
                }
                // Long text, a declared size of 0 or over kBoundedSize, and types that are neither
                // text nor binary are measured. Other columns trust their declared size:
                // VARCHAR(100) gets (100 * 2 + 1) * 2 = 402 bytes, which allows two units per
                // character plus a terminator.
                if (size == 0 || size > kBoundedSize || type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR ||
                    !(IsTextType(type) || IsBinaryType(type)))
                    measured.push_back(i);
                column.Width = column.Reader == crBinary ? std::max<SQLULEN>(size, 1)
                                                         : (std::max<SQLULEN>(size, 1) * 2 + 1) * sizeof(SQLWCHAR);
                break;
        }
        // Fixed-size values lie in arrays of their own size.
        if (column.Reader == crInteger || column.Reader == crFloat) column.Width = 8;
    }
    // Unbounded text and binary columns (and the text form of the types
    // mapped to no field) are sized by their longest value, which must be
    // known before the first row is written and gives the width of the
    // buffers that block fetches fill. ODBC has no length function that every
    // driver understands, so one pass over the rows measures them; the next
    // reads the rows.
    if (!measured.empty()) {
        std::vector<std::size_t> longest(measured.size(), 0);
        Measure(measured, longest);
        for (std::size_t k = 0; k < measured.size(); ++k) {
            const std::size_t i = static_cast<std::size_t>(measured[k]);
            // The size is at least 1, so no buffer is empty. A text column's size counts
            // characters, as Measure does, and the width formula turns that into UTF-16 bytes.
            const std::size_t size = std::max<std::size_t>(longest[k], 1);
            if (FColumns[i].Reader == crText) plans[i].Size = static_cast<int>(size);
            FColumns[i].Width = FColumns[i].Reader == crBinary ? size : (size * 2 + 1) * sizeof(SQLWCHAR);
        }
        // Measure consumed the rows, so the statement runs again. FExecuted stays true for
        // InternalFirst.
        Execute(false);
    }
    for (TPlan& plan : plans) {
        std::string name = plan.Name;
        // A repeated name gets a suffix: a second "id" becomes "id_1", and a third becomes "id_2".
        for (int n = 1; FindField(name); ++n) name = plan.Name + "_" + std::to_string(n);
        if (plan.Large)
            AddField(std::make_unique<TLargeintField>(this, name));
        else
            AddField(CreateField(this, name, plan.Type, plan.Type == ftString ? std::max(plan.Size, 1) : plan.Size));
    }
}

// Runs before Bind, so each SQLFetch only positions on the next row. Each measured column is then
// read in 64 KiB parts with SQLGetData. Text is counted in characters and binary in bytes, and the
// longest value of each column goes in Longest.
void TODBCDataset::Measure(const std::vector<int>& Columns, std::vector<std::size_t>& Longest) {
    std::vector<char> chunk(64 * 1024);
    SQLRETURN rc;
    while ((rc = SQLFetch(FStmt)) != SQL_NO_DATA) {
        if (!Succeeded(rc)) RaiseError("Cannot read from", SQL_HANDLE_STMT, FStmt);
        for (std::size_t k = 0; k < Columns.size(); ++k) {
            const bool binary = FColumns[static_cast<std::size_t>(Columns[k])].Reader == crBinary;
            std::size_t length = 0;
            for (;;) {
                SQLLEN indicator = 0;
                rc = SQLGetData(FStmt, static_cast<SQLUSMALLINT>(Columns[k] + 1), binary ? SQL_C_BINARY : SQL_C_WCHAR,
                                chunk.data(), static_cast<SQLLEN>(chunk.size()), &indicator);
                // A NULL adds nothing to the length, and SQL_NO_DATA means every part has been
                // read.
                if (rc == SQL_NO_DATA || indicator == SQL_NULL_DATA) break;
                if (!Succeeded(rc)) RaiseError("Cannot read from", SQL_HANDLE_STMT, FStmt);
                const std::size_t room = binary ? chunk.size() : chunk.size() - sizeof(SQLWCHAR);
                // While more parts follow, the indicator gives the remaining total or
                // SQL_NO_TOTAL, and the buffer is full. A 100000-byte value gives 65536 bytes,
                // then 34464 with SQL_SUCCESS.
                const std::size_t got = indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) > room
                                            ? room
                                            : static_cast<std::size_t>(indicator);
                length +=
                    binary ? got : Utf16Length(reinterpret_cast<const SQLWCHAR*>(chunk.data()), got / sizeof(SQLWCHAR));
                if (rc == SQL_SUCCESS) break;
            }
            Longest[k] = std::max(Longest[k], length);
        }
    }
}

void TODBCDataset::Bind() {
    std::size_t rowBytes = 0;
    for (const TColumn& column : FColumns) rowBytes += column.Width + sizeof(SQLLEN);
    // Rows per block come from the byte budget, clamped between 1 and kBlockRows. Four columns of
    // 410 bytes with indicators give 4194304 / 1640 = 2557, clamped to 1000. One column 1048576
    // bytes wide gives 3 rows.
    SQLULEN rows = std::clamp<SQLULEN>(kBlockBytes / std::max<std::size_t>(rowBytes, 1), 1, kBlockRows);
    SQLSetStmtAttr(FStmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    // A driver without block cursors answers with a rowset of its own size.
    SQLSetStmtAttr(FStmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0);
    // The rowset size the driver accepted is read back, so the buffers hold exactly as many rows
    // as a fetch fills.
    SQLGetStmtAttr(FStmt, SQL_ATTR_ROW_ARRAY_SIZE, &rows, 0, nullptr);
    // Each SQLFetch writes the number of rows in the block to FRowsFetched.
    SQLSetStmtAttr(FStmt, SQL_ATTR_ROWS_FETCHED_PTR, &FRowsFetched, 0);
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        TColumn& column = FColumns[i];
        // Row r of a column lies at r * Width in Buffer, and its length or NULL is in
        // Indicators[r].
        column.Buffer.assign(column.Width * rows, 0);
        column.Indicators.assign(rows, 0);
        // Numbers come as the driver converts them (psqlODBC reads its money
        // text, "$1,234.50", as a number), the rest as text or bytes.
        const SQLSMALLINT type = column.Reader == crBinary    ? SQL_C_BINARY
                                 : column.Reader == crText    ? SQL_C_WCHAR
                                 : column.Reader == crInteger ? SQL_C_SBIGINT
                                 : column.Reader == crFloat   ? SQL_C_DOUBLE
                                                              : SQL_C_CHAR;
        if (!Succeeded(SQLBindCol(FStmt, static_cast<SQLUSMALLINT>(i + 1), type, column.Buffer.data(),
                                  static_cast<SQLLEN>(column.Width), column.Indicators.data())))
            RaiseError("Cannot read from", SQL_HANDLE_STMT, FStmt);
    }
}

// Fetches the next block and checks that each non-NULL value fit its width less its terminator,
// raising instead of passing on a cut value. It then converts each text column's block to UTF-8 in
// one string, with Offsets holding FRowsFetched + 1 entries, so that row r spans Offsets[r] to
// Offsets[r + 1].
bool TODBCDataset::FetchBlock() {
    FBlockRow = 0;
    FRowsFetched = 0;
    const SQLRETURN rc = SQLFetch(FStmt);
    if (rc == SQL_NO_DATA) return false;
    if (!Succeeded(rc)) RaiseError("Cannot read from", SQL_HANDLE_STMT, FStmt);
    for (std::size_t i = 0; i < FColumns.size(); ++i) {
        TColumn& column = FColumns[i];
        const std::size_t room =
            column.Width - (column.Reader == crBinary || column.Reader == crInteger || column.Reader == crFloat ? 0
                            : column.Reader == crText ? sizeof(SQLWCHAR)
                                                      : 1);
        for (std::size_t row = 0; row < FRowsFetched; ++row)
            if (column.Indicators[row] != SQL_NULL_DATA &&
                (column.Indicators[row] == SQL_NO_TOTAL || static_cast<std::size_t>(column.Indicators[row]) > room))
                throw EDatabaseError(Format("A value of field '%s' is longer than the driver of '%s' declared",
                                            Fields(static_cast<int>(i))->FieldName().c_str(),
                                            FConnectionString.c_str()));
        if (column.Reader != crText) continue;
        column.Text.clear();
        column.Offsets.assign(FRowsFetched + 1, 0);
        for (std::size_t row = 0; row < FRowsFetched; ++row) {
            column.Offsets[row] = column.Text.size();
            // A NULL or empty value adds nothing, so its span has zero length.
            if (column.Indicators[row] > 0)
                AppendUtf8(column.Text, reinterpret_cast<const SQLWCHAR*>(column.Buffer.data() + row * column.Width),
                           static_cast<std::size_t>(column.Indicators[row]) / sizeof(SQLWCHAR));
        }
        column.Offsets[FRowsFetched] = column.Text.size();
    }
    // A block of zero rows also ends the data.
    return FRowsFetched > 0;
}

void TODBCDataset::InternalClose() {
    if (FStmt) SQLFreeHandle(SQL_HANDLE_STMT, FStmt);
    FStmt = nullptr;
    // CloseConnection takes ODBC handle types by reference, while the members are void*, so local
    // copies are passed and the members are nulled afterwards.
    SQLHENV env = FEnv;
    SQLHDBC dbc = FDbc;
    CloseConnection(env, dbc);
    FEnv = nullptr;
    FDbc = nullptr;
    FExecuted = false;
    FColumns.clear();
    FRowsFetched = 0;
    FBlockRow = 0;
}

bool TODBCDataset::InternalFirst() {
    // The first First after Open reuses the cursor that Open ran. A later First runs the statement
    // again to start over.
    if (!FExecuted) Execute(false);
    FExecuted = false;
    return FetchBlock();
}

bool TODBCDataset::InternalNext() {
    // Moves within the current block, and fetches the next one once the last row is passed.
    if (++FBlockRow < FRowsFetched) return true;
    return FetchBlock();
}

TRawValue TODBCDataset::GetRawValue(int FieldIndex) const {
    TRawValue v;
    const TColumn& column = FColumns[static_cast<std::size_t>(FieldIndex)];
    // Past the last row, every field reads the default value.
    if (FBlockRow >= FRowsFetched) return v;
    const SQLLEN indicator = column.Indicators[FBlockRow];
    if (indicator == SQL_NULL_DATA) return v;
    const char* data = column.Buffer.data() + FBlockRow * column.Width;
    // A negative indicator other than NULL gives an empty byte range.
    const std::string_view bytes(data, static_cast<std::size_t>(std::max<SQLLEN>(indicator, 0)));
    v.Kind = TRawValue::rvText;
    v.Bytes = bytes;
    switch (column.Reader) {
        case crText:
            v.Bytes = std::string_view(column.Text)
                          .substr(column.Offsets[FBlockRow], column.Offsets[FBlockRow + 1] - column.Offsets[FBlockRow]);
            break;
        case crInteger:
            v.Kind = TRawValue::rvInteger;
            std::memcpy(&v.Integer, data, sizeof v.Integer);
            break;
        case crFloat:
            v.Kind = TRawValue::rvFloat;
            std::memcpy(&v.Float, data, sizeof v.Float);
            break;
        case crBoolean:
            v.Kind = TRawValue::rvInteger;
            // A bit bound as text is true only when it reads "1".
            v.Integer = bytes == "1";
            break;
        case crDateTime:
            // ISO text that parses becomes a float. Otherwise the value stays text.
            if (TryIsoToDateTime(bytes, v.Float)) v.Kind = TRawValue::rvFloat;
            break;
        case crBinary: v.Kind = TRawValue::rvBlob; break;
        // A decimal stays as the driver's text, so no digits are lost to a double.
        case crDecimal: break;
    }
    return v;
}

}  // namespace tabulon
