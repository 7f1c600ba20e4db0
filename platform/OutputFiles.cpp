#include "platform/OutputFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>

#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// Symbolic links followed before a target is taken as it is (the kernel's own limit).
constexpr int kMaxLinks = 40;
// A temporary name adds a dot, a dot, six characters and ".tmp" to the target's name.
constexpr std::size_t kMaxNameLength = NAME_MAX - 12;

// The temporary files of the runs in progress, with the name each stands for.
struct TRegistered {
    std::string Target;
    TOutputFiles* Run;
};
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, TRegistered>& Registry() {
    static std::map<std::string, TRegistered> registry;
    return registry;
}

void Register(const std::string& Temporary, const std::string& Target, TOutputFiles* Run) {
    const std::lock_guard lock(RegistryMutex());
    Registry()[Temporary] = {Target, Run};
}

void Unregister(const std::string& Temporary) {
    const std::lock_guard lock(RegistryMutex());
    Registry().erase(Temporary);
}

// The folder part of a path with its final "/" ("" for a bare name), and the name after it.
std::string FolderOf(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}
std::string NameOf(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The regular file Target names, existing or to be created, reached through
// its symbolic links; nothing when it names anything else. A link into /proc
// (/dev/stdout, /dev/fd/N) names an open file, whatever it is: written in place.
std::optional<std::string> ReplaceablePath(const std::string& Target) {
    std::string path = Target;
    for (int links = 0; links <= kMaxLinks; ++links) {
        const std::string folder = FolderOf(path);
        char real[PATH_MAX];
        if (NameOf(path).empty() || !::realpath(folder.empty() ? "." : folder.c_str(), real)) return std::nullopt;
        const std::string_view realFolder(real);
        if (realFolder == "/proc" || realFolder.starts_with("/proc/")) return std::nullopt;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (S_ISREG(info.st_mode)) return path;
        if (!S_ISLNK(info.st_mode)) return std::nullopt;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0) return std::nullopt;
        link.resize(static_cast<std::size_t>(length));
        path = link[0] == '/' ? link : folder + link;
    }
    return std::nullopt;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

[[noreturn]] void RaiseCreateError(const std::string& Target, int Error) {
    throw EFCreateError("Cannot create file \"" + Target + "\". " + std::strerror(Error));
}

}  // namespace

TOutputFiles::~TOutputFiles() { Discard(); }

std::string TOutputFiles::Create(const std::string& Target) {
    const std::optional<std::string> path = ReplaceablePath(Target);
    if (!path) return Target;
    for (const TEntry& entry : FFiles)
        if (entry.Path == *path) return entry.Temporary;
    struct stat existing {};
    const bool exists = ::stat(path->c_str(), &existing) == 0;
    // A file that may not be written is not replaced either.
    if (exists && ::faccessat(AT_FDCWD, path->c_str(), W_OK, AT_EACCESS) != 0) RaiseCreateError(Target, errno);
    const std::string stem = FolderOf(*path) + "." + NameOf(*path).substr(0, kMaxNameLength) + ".";
    std::string temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temporary = stem + RandomSuffix() + ".tmp";
        handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle < 0 && errno != EEXIST) break;
    }
    if (handle < 0) {
        const int error = errno;
        // A folder that takes no new file still lets a file that can be written be written.
        if (exists && (error == EACCES || error == EPERM)) return Target;
        RaiseCreateError(Target, error);
    }
    if (exists) {
        if (::fchown(handle, existing.st_uid, existing.st_gid) != 0) {
            // Only root gives a file to another owner; the new file is then ours.
        }
        ::fchmod(handle, existing.st_mode & 07777);
    }
    ::close(handle);
    Register(temporary, Target, this);
    FFiles.push_back({temporary, *path, Target});
    return temporary;
}

void TOutputFiles::Commit() {
    std::string failures;
    for (const TEntry& entry : FFiles) {
        Unregister(entry.Temporary);
        if (::rename(entry.Temporary.c_str(), entry.Path.c_str()) == 0) continue;
        if (!failures.empty()) failures += "; ";
        failures += "Cannot put the new file \"" + entry.Target + "\" in place. " + std::strerror(errno) +
                    "; it is kept as \"" + entry.Temporary + "\"";
    }
    FFiles.clear();
    if (!failures.empty()) throw EInOutError(failures);
}

void TOutputFiles::Discard() noexcept {
    for (const TEntry& entry : FFiles) {
        Unregister(entry.Temporary);
        ::unlink(entry.Temporary.c_str());
    }
    FFiles.clear();
}

std::string OutputFileTarget(const std::string& FileName) {
    const std::lock_guard lock(RegistryMutex());
    const auto found = Registry().find(FileName);
    return found == Registry().end() ? FileName : found->second.Target;
}

std::string OutputFileBeside(const std::string& FileName, const std::string& Target) {
    TOutputFiles* run = nullptr;
    {
        const std::lock_guard lock(RegistryMutex());
        const auto found = Registry().find(FileName);
        if (found != Registry().end()) run = found->second.Run;
    }
    return run ? run->Create(Target) : Target;
}

}  // namespace tabulon
