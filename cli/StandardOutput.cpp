#include "cli/StandardOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cli/Arguments.h"
#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "exporters/documents/TbHTMLExport.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

namespace {

// Formats whose writers never seek back: they can write into a pipe.
bool WritesFromStartToEnd(const std::string& Format) {
    for (const char* Name : {"txt", "csv", "slk", "sql", "tex", "xml", "html"})
        if (Format == Name) return true;
    return false;
}

// Why the exporter cannot send its output to one stream, or empty.
std::string WhyNotOneFile(const TTbExport& Exporter, const TExportFormat& Format) {
    if (Format.Name == "dbf") return "the dbf format writes a .cpg file beside the table";
    if (const auto* HTML = dynamic_cast<const TTbHTMLExport*>(&Exporter)) {
        if (HTML->MaxRecords() > 0) return "an html export with MaxRecords set is split into several pages";
        if (HTML->UsingCSS() == usExternal) return "an html export with UsingCSS=usExternal writes its style sheet to a file of its own";
    }
    return std::string();
}

// A pipe or a terminal, into which a file can be written only from start to end.
bool StandardOutputIsStream() {
    struct stat Info {};
    return ::fstat(STDOUT_FILENO, &Info) == 0 && (S_ISFIFO(Info.st_mode) || S_ISCHR(Info.st_mode));
}

std::string MakeTemporaryFile(const std::string& Extension) {
    const char* Dir = std::getenv("TMPDIR");
    std::string Pattern = std::string(Dir && *Dir ? Dir : "/tmp") + "/tabulon-XXXXXX." + Extension;
    std::vector<char> Name(Pattern.begin(), Pattern.end());
    Name.push_back('\0');
    const int Handle = ::mkstemps(Name.data(), static_cast<int>(Extension.size() + 1));
    if (Handle < 0) throw EInOutError("Cannot create a temporary file in " + std::string(Dir && *Dir ? Dir : "/tmp") +
                                      ": " + std::strerror(errno));
    ::close(Handle);
    return Name.data();
}

void WriteAll(int Handle, const char* Data, std::size_t Count) {
    while (Count > 0) {
        const ssize_t Written = ::write(Handle, Data, Count);
        if (Written < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(std::string("Cannot write to standard output: ") + std::strerror(errno));
        }
        Data += Written;
        Count -= static_cast<std::size_t>(Written);
    }
}

}  // namespace

bool IsStandardOutput(const std::string& Output) { return Output == "-"; }

TStandardOutput::TStandardOutput(const TTbExport& Exporter, const TExportFormat& Format) {
    const std::string Why = WhyNotOneFile(Exporter, Format);
    if (!Why.empty()) throw EUsageError("-o - cannot be used: " + Why + "; name a file instead");
    if (WritesFromStartToEnd(Format.Name) && StandardOutputIsStream()) {
        FFileName = "/dev/stdout";
    } else {
        FFileName = MakeTemporaryFile(Format.Extension);
        FTemporary = true;
    }
}

TStandardOutput::~TStandardOutput() {
    if (FTemporary) ::unlink(FFileName.c_str());
}

void TStandardOutput::Finish() {
    if (!FTemporary) return;
    const int Handle = ::open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Handle < 0) throw EInOutError("Cannot read the temporary file " + FFileName + ": " + std::strerror(errno));
    std::vector<char> Buffer(64 * 1024);
    try {
        while (true) {
            const ssize_t Read = ::read(Handle, Buffer.data(), Buffer.size());
            if (Read < 0 && errno == EINTR) continue;
            if (Read < 0) throw EInOutError("Cannot read the temporary file " + FFileName + ": " + std::strerror(errno));
            if (Read == 0) break;
            WriteAll(STDOUT_FILENO, Buffer.data(), static_cast<std::size_t>(Read));
        }
    } catch (...) {
        ::close(Handle);
        throw;
    }
    ::close(Handle);
}

}  // namespace tabulon::cli
