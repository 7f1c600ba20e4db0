/*
 * Lets an export write to standard output. The constructor refuses exporters that would produce
 * more than one file, then picks the file the exporter writes: /dev/stdout itself when the format
 * writes front to back and stdout is a pipe or a character device, a fresh temporary file
 * otherwise. Finish copies that temporary file to stdout, and the destructor removes it if Finish
 * never ran, so Finish must follow a successful export.
 */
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
    // Only these formats; any other always goes through a temporary file.
    for (const char* name : {"txt", "csv", "slk", "sql", "tex", "xml", "html"})
        if (Format == name) return true;
    return false;
}

// Why the exporter cannot send its output to one stream, or empty.
std::string WhyNotOneFile(const TTbExport& Exporter, const TExportFormat& Format) {
    // Checked against the exporter's properties as they stand when the constructor runs.
    if (Format.Name == "dbf") return "the dbf format writes a .cpg file beside the table";
    if (const auto* html = dynamic_cast<const TTbHTMLExport*>(&Exporter)) {
        if (html->MaxRecords() > 0) return "an html export with MaxRecords set is split into several pages";
        if (html->UsingCSS() == usExternal)
            return "an html export with UsingCSS=usExternal writes its style sheet to a file of its own";
    }
    return std::string();
}

// A pipe or a terminal, into which a file can be written only from start to end.
bool StandardOutputIsStream() {
    struct stat info {};
    // A terminal is a character device; a regular file, or a failed fstat, leads to a temporary
    // file instead.
    return ::fstat(STDOUT_FILENO, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode));
}

std::string MakeTemporaryFile(const std::string& Extension) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/tabulon-XXXXXX." + Extension;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // The suffix length counts the dot: for "csv" it is 4, so ".csv" stays at the end and only the
    // six X's of "tabulon-XXXXXX" are replaced.
    const int handle = ::mkstemps(name.data(), static_cast<int>(Extension.size() + 1));
    if (handle < 0)
        throw EInOutError("Cannot create a temporary file in " + std::string(dir && *dir ? dir : "/tmp") + ": " +
                          std::strerror(errno));
    ::close(handle);
    return name.data();
}

void WriteAll(int Handle, const char* Data, std::size_t Count) {
    while (Count > 0) {
        // write may take fewer bytes than asked; the loop resumes after them, and an interrupted
        // call is retried.
        const ssize_t written = ::write(Handle, Data, Count);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(std::string("Cannot write to standard output: ") + std::strerror(errno));
        }
        Data += written;
        Count -= static_cast<std::size_t>(written);
    }
}

}  // namespace

bool IsStandardOutput(const std::string& Output) { return Output == "-"; }

TStandardOutput::TStandardOutput(const TTbExport& Exporter, const TExportFormat& Format) {
    const std::string why = WhyNotOneFile(Exporter, Format);
    if (!why.empty()) throw EUsageError("-o - cannot be used: " + why + "; name a file instead");
    if (WritesFromStartToEnd(Format.Name) && StandardOutputIsStream()) {
        FFileName = "/dev/stdout";
    } else {
        FFileName = MakeTemporaryFile(Format.Extension);
        // Marks the file as one that Finish copies and the destructor removes.
        FTemporary = true;
    }
}

TStandardOutput::~TStandardOutput() {
    if (FTemporary) ::unlink(FFileName.c_str());
}

void TStandardOutput::Finish() {
    if (!FTemporary) return;
    const int handle = ::open(FFileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) throw EInOutError("Cannot read the temporary file " + FFileName + ": " + std::strerror(errno));
    // Gone from the folder before the copy begins: a reader that leaves ends
    // the program by SIGPIPE, and no destructor would remove the file then.
    ::unlink(FFileName.c_str());
    // Already unlinked above, so the destructor has nothing left to remove.
    FTemporary = false;
    std::vector<char> buffer(64 * 1024);
    try {
        while (true) {
            const ssize_t read = ::read(handle, buffer.data(), buffer.size());
            // A read interrupted by a signal is retried.
            if (read < 0 && errno == EINTR) continue;
            if (read < 0)
                throw EInOutError("Cannot read the temporary file " + FFileName + ": " + std::strerror(errno));
            if (read == 0) break;
            WriteAll(STDOUT_FILENO, buffer.data(), static_cast<std::size_t>(read));
        }
    } catch (...) {
        ::close(handle);
        throw;
    }
    ::close(handle);
}

}  // namespace tabulon::cli
