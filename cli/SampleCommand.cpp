/*
 * Writes the sample database to FILE, refusing an existing FILE unless Force is set; lstat counts
 * even a link whose target is missing as existing.
 */
#include "cli/SampleCommand.h"

#include <sys/stat.h>

#include "platform/SysUtils.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

int RunSampleCommand(const std::string& FileName, bool Force) {
    struct stat info {};
    if (!Force && ::lstat(FileName.c_str(), &info) == 0)
        throw Exception(FileName + " exists; add --force to replace it with the sample database");
    WriteSampleDatabase(FileName);
    return 0;
}

}  // namespace tabulon::cli
