#include "cli/SampleCommand.h"

#include "platform/datasets/SQLiteDataset.h"

namespace tabulon::cli {

int RunSampleCommand(const std::string& FileName) {
    WriteSampleDatabase(FileName);
    return 0;
}

}  // namespace tabulon::cli
