#pragma once
// Output files that replace their targets only when whole: each file of a run
// is created under a temporary name in its target's folder and renamed over
// the target when the run ends well, so that a run that fails leaves the old
// file as it was.
#include <string>
#include <vector>

namespace tabulon {

class TOutputFiles {
public:
    TOutputFiles() = default;
    // Removes the temporary files not yet put in place.
    ~TOutputFiles();
    TOutputFiles(const TOutputFiles&) = delete;
    TOutputFiles& operator=(const TOutputFiles&) = delete;

    // The name under which to create the file Target: a new empty file in the
    // folder of the file Target names (after its symbolic links), with that
    // file's permission bits (and owner, where the system allows) when it exists. Target itself when it names no
    // regular file (a device, a FIFO, a directory, standard output through
    // /dev/stdout) or, when it exists and can be written, its folder takes no
    // new file; such a target is written in place. A target asked for again
    // gets the same name. Raises EFCreateError naming Target when the file
    // cannot be created or an existing one cannot be written.
    std::string Create(const std::string& Target);
    // Renames each file created since the last Commit or Discard over its
    // target. A file that cannot be renamed stays under its temporary name,
    // which the EInOutError raised after the others are in place gives.
    void Commit();
    // Removes the files created since the last Commit or Discard.
    void Discard() noexcept;

private:
    struct TEntry {
        std::string Temporary;  // the file written
        std::string Path;       // the file it replaces, after symbolic links
        std::string Target;     // the name it was asked for by
    };
    std::vector<TEntry> FFiles;
};

// The name a temporary file of a run was asked for by; any other name as it is.
// Messages about a file name it so.
std::string OutputFileTarget(const std::string& FileName);
// The name under which to create Target as a file of the same run as
// FileName, when FileName is a temporary file of a run; otherwise Target.
std::string OutputFileBeside(const std::string& FileName, const std::string& Target);

}  // namespace tabulon
