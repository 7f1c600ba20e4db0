#pragma once
// tabulon export -o -: the file goes to standard output. Formats written from
// start to end go there directly when it is a pipe or a terminal; the others,
// and every format when standard output is a file (which may be open for
// appending), are written to a temporary file that is copied out at the end.
#include <string>

namespace tabulon {
class TTbExport;
struct TExportFormat;
}  // namespace tabulon

namespace tabulon::cli {

class TStandardOutput {
public:
    // Raises EUsageError for an exporter, as its properties are set, that
    // writes more than one file.
    TStandardOutput(const TTbExport& Exporter, const TExportFormat& Format);
    // Removes the temporary file, if any.
    ~TStandardOutput();
    TStandardOutput(const TStandardOutput&) = delete;
    TStandardOutput& operator=(const TStandardOutput&) = delete;

    // The file the exporter writes.
    const std::string& FileName() const { return FFileName; }
    // Copies the temporary file, if any, to standard output; raises
    // EInOutError when that fails.
    void Finish();

private:
    std::string FFileName;
    bool FTemporary = false;
};

// Whether the output option names standard output.
bool IsStandardOutput(const std::string& Output);

}  // namespace tabulon::cli
