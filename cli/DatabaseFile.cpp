/*
 * Checks and opens the database an export reads, and improves what the user is told when that
 * fails. DatabaseFor picks --db or the sample database, checking an SQLite file's header first.
 * OpenDataset then opens the dataset and extends any database error with a table hint, a
 * busy-timeout hint and the sample database's plain name. RefuseWritingOverDatabase and
 * CheckFieldNames stop an export before it writes over the database or names a missing field.
 */
#include "cli/DatabaseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/Databases.h"
#include "cli/Suggestions.h"
#include "core/TbBaseExport.h"
#include "platform/Classes.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"
#include "platform/datasets/DB.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

namespace {

// The message with the path of the sample database's cached copy, quoted or not,
// replaced by "the sample database".
std::string NamingSampleDatabase(std::string Message, const std::string& CachePath) {
    // The longer forms go first: replacing the bare path first would leave "database 'the sample
    // database'" instead of "the sample database".
    for (const std::string& form : {"database '" + CachePath + "'", "'" + CachePath + "'", CachePath}) {
        // Each search resumes where the last replacement began, so every occurrence of a form is
        // replaced.
        for (std::size_t at = Message.find(form); at != std::string::npos; at = Message.find(form, at))
            Message.replace(at, form.size(), "the sample database");
    }
    return Message;
}

}  // namespace

void CheckDatabaseFile(const std::string& FileName) {
    const std::string which = "cannot open the database '" + FileName + "': ";
    struct stat info {};
    if (::stat(FileName.c_str(), &info) != 0) throw Exception(which + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw Exception(which + "it is a directory");
    const int handle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) throw Exception(which + std::strerror(errno));
    // Every SQLite database begins with these 16 bytes; an empty file is an
    // empty database.
    static constexpr char magic[] = "SQLite format 3";
    // sizeof magic is 16: the 15 letters plus the terminating NUL, which the header also holds.
    char header[sizeof magic] = {};
    const ssize_t read = ::read(handle, header, sizeof header);
    ::close(handle);
    if (read == 0) return;
    // A non-empty file shorter than 16 bytes, or one whose first 16 bytes differ, is refused.
    if (read != static_cast<ssize_t>(sizeof header) || std::memcmp(header, magic, sizeof magic) != 0)
        throw Exception(which + "it is not an SQLite database");
}

std::string DatabaseFor(const TExportArgs& Args) {
    if (!Args.Db.empty()) {
        // A PostgreSQL or ODBC target is no file, so only an SQLite path is checked.
        if (!IsServerDatabase(Args.Db)) CheckDatabaseFile(Args.Db);
        return Args.Db;
    }
    // The notice is silenced by the same setting that turns off the progress line.
    if (Args.Progress != TProgressMode::Off)
        std::fprintf(stderr, "tabulon: no --db given, reading the built-in sample database\n");
    return SampleDatabasePath();
}

// When the database has no table of that name: the closest name it has, or
// where to find its tables; empty when it has one or cannot be listed.
std::string TableSuggestion(const TExportArgs& Args) {
    std::vector<std::string> names;
    try {
        // A database that cannot be listed yields no suggestion rather than a second error.
        names = TableNames(Args.Db);
    } catch (const Exception&) {
        return std::string();
    }
    // A case-insensitive match means the table exists, so the failure has another cause and gets
    // no suggestion.
    for (const std::string& name : names)
        if (SameText(name, Args.Table)) return std::string();
    const std::string closest = DidYouMean(Args.Table, names);
    return closest.empty() ? " (see: tabulon tables)" : closest;
}

void OpenDataset(TDataSet& Data, const TExportArgs& Args) {
    try {
        Data.Open();
    } catch (const EDatabaseError& e) {
        std::string message = e.what();
        if (!Args.Table.empty()) message += TableSuggestion(Args);
        if (!Args.BusyTimeout && message.find("database is locked") != std::string::npos)
            message += " (--busy-timeout MS waits for it)";
        // Renaming comes last so that it covers the whole message, hints included.
        if (Args.Db.empty()) message = NamingSampleDatabase(message, SampleDatabasePath());
        throw EDatabaseError(message);
    }
}

std::optional<long long> TableRecordCount(const TDataSet& Data, const std::string& Table) {
    const auto* lite = dynamic_cast<const TSQLiteDataset*>(&Data);
    if (!lite) return std::nullopt;
    const std::string& databaseName = lite->DatabaseName();
    std::string quoted = "\"";
    // Double quotes inside the name are doubled, so a"b becomes "a""b" and names exactly that
    // table.
    for (char c : Table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    try {
        // A separate dataset counts the rows, so Data's own cursor is untouched; any error just
        // means no total.
        TSQLiteDataset count;
        count.SetDatabaseName(databaseName);
        count.SetSQL("SELECT count(*) FROM " + quoted);
        count.Open();
        return count.Fields(0)->AsInteger();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool SameFile(const std::string& A, const std::string& B) {
    struct stat a {
    }, b{};
    return ::stat(A.c_str(), &a) == 0 && ::stat(B.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void RefuseWritingOverDatabase(const TTbExport& Exporter) {
    const auto* lite = dynamic_cast<const TSQLiteDataset*>(Exporter.Dataset());
    // Only an SQLite dataset reads a local file that an output could overwrite.
    if (!lite || lite->DatabaseName().empty()) return;
    for (const std::string& file : Exporter.OutputFiles())
        if (!file.empty() && SameFile(file, lite->DatabaseName()))
            throw EUsageError("the output file " + file + " is the database " + lite->DatabaseName() +
                              " itself; writing it would destroy the data");
}

void CheckFieldNames(const TStrings& Fields, const TDataSet& Source) {
    std::vector<std::string> names;
    // The suggestion and the list in the message use field names only, though a display label also
    // matches.
    for (int i = 0; i < Source.FieldCount(); ++i) names.push_back(Source.Fields(i)->FieldName());
    for (const std::string& wanted : Fields.Lines()) {
        bool found = false;
        for (int i = 0; i < Source.FieldCount() && !found; ++i)
            found =
                SameText(wanted, Source.Fields(i)->FieldName()) || SameText(wanted, Source.Fields(i)->DisplayLabel());
        if (!found)
            throw EUsageError("--fields: there is no field \"" + wanted + "\"" + DidYouMean(wanted, names) +
                              " (fields: " + JoinNames(names) + ")");
    }
}

}  // namespace tabulon::cli
