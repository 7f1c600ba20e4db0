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
    for (const std::string& Form : {"database '" + CachePath + "'", "'" + CachePath + "'", CachePath}) {
        for (std::size_t At = Message.find(Form); At != std::string::npos; At = Message.find(Form, At))
            Message.replace(At, Form.size(), "the sample database");
    }
    return Message;
}

}  // namespace

void CheckDatabaseFile(const std::string& FileName) {
    const std::string Which = "cannot open the database '" + FileName + "': ";
    struct stat Info {};
    if (::stat(FileName.c_str(), &Info) != 0) throw Exception(Which + std::strerror(errno));
    if (S_ISDIR(Info.st_mode)) throw Exception(Which + "it is a directory");
    const int Handle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Handle < 0) throw Exception(Which + std::strerror(errno));
    // Every SQLite database begins with these 16 bytes; an empty file is an
    // empty database.
    static constexpr char Magic[] = "SQLite format 3";
    char Header[sizeof Magic] = {};
    const ssize_t Read = ::read(Handle, Header, sizeof Header);
    ::close(Handle);
    if (Read == 0) return;
    if (Read != static_cast<ssize_t>(sizeof Header) || std::memcmp(Header, Magic, sizeof Magic) != 0)
        throw Exception(Which + "it is not an SQLite database");
}

std::string DatabaseFor(const TExportArgs& Args) {
    if (!Args.Db.empty()) {
        if (!IsServerDatabase(Args.Db)) CheckDatabaseFile(Args.Db);
        return Args.Db;
    }
    if (Args.Progress != TProgressMode::Off)
        std::fprintf(stderr, "tabulon: no --db given, reading the built-in sample database\n");
    return SampleDatabasePath();
}

void OpenDataset(TDataSet& Data, const TExportArgs& Args) {
    try {
        Data.Open();
    } catch (const EDatabaseError& E) {
        if (!Args.Db.empty()) throw;
        throw EDatabaseError(NamingSampleDatabase(E.what(), SampleDatabasePath()));
    }
}

std::optional<long long> TableRecordCount(const TDataSet& Data, const std::string& Table) {
    const auto* Lite = dynamic_cast<const TSQLiteDataset*>(&Data);
    if (!Lite) return std::nullopt;
    const std::string& DatabaseName = Lite->DatabaseName();
    std::string Quoted = "\"";
    for (char C : Table) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
    Quoted += '"';
    try {
        TSQLiteDataset Count;
        Count.SetDatabaseName(DatabaseName);
        Count.SetSQL("SELECT count(*) FROM " + Quoted);
        Count.Open();
        return Count.Fields(0)->AsInteger();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

void CheckFieldNames(const TStrings& Fields, const TDataSet& Source) {
    std::vector<std::string> Names;
    for (int i = 0; i < Source.FieldCount(); ++i) Names.push_back(Source.Fields(i)->FieldName());
    for (const std::string& Wanted : Fields.Lines()) {
        bool Found = false;
        for (int i = 0; i < Source.FieldCount() && !Found; ++i)
            Found = SameText(Wanted, Source.Fields(i)->FieldName()) || SameText(Wanted, Source.Fields(i)->DisplayLabel());
        if (!Found)
            throw EUsageError("--fields: there is no field \"" + Wanted + "\"" + DidYouMean(Wanted, Names) +
                              " (fields: " + JoinNames(Names) + ")");
    }
}

}  // namespace tabulon::cli
