#pragma once
// Number cells with every digit. libxlsxwriter writes a number cell's value
// with 16 significant digits ("%.16G"), one short of what some doubles need
// to read back the same (0.30000000000000004 would read back as 0.3). The
// cells whose text does not read back are noted while the worksheet is
// written; once the workbook is closed, its worksheet part is rewritten with
// the shortest text that reads back as each of them. A run without such a
// cell leaves the workbook as libxlsxwriter wrote it.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tabulon {

// Whether the text libxlsxwriter writes for Value reads back as another double,
// or, for a negative zero, as a zero that readers such as openpyxl take for
// the integer 0.
bool NeedsShortestText(double Value);

// The shortest text that reads back as Value; "-0.0" for a negative zero.
std::string ShortestNumberText(double Value);

// A number cell of a worksheet, by its zero-based row and column.
struct TNumberCell {
    std::uint32_t Row;
    std::uint32_t Col;
    double Value;
};

// The number cells that need their text rewritten, in the order they were
// written, kept in a temporary file (created at the first cell) so that
// memory stays flat however many there are.
class TNumberCellLog {
public:
    // The temporary file goes to TempDir, or to /tmp when it is empty.
    explicit TNumberCellLog(const std::string& TempDir);
    ~TNumberCellLog();
    TNumberCellLog(const TNumberCellLog&) = delete;
    TNumberCellLog& operator=(const TNumberCellLog&) = delete;

    void Add(const TNumberCell& Cell);
    bool Empty() const { return FCount == 0; }
    // Reading from the first cell on: raises when the cells could not all be written.
    void Rewind();
    // The next cell into Cell, or false after the last one.
    bool Next(TNumberCell& Cell);

private:
    std::string FTempDir;
    std::FILE* FFile = nullptr;
    std::uint64_t FCount = 0;
    std::uint64_t FRead = 0;
};

// Rewrites the worksheet part SheetPart of the workbook FileName, writing the
// value of each cell of Log with ShortestNumberText. The new workbook is
// written beside the file (or the file a symbolic link names) and renamed
// over it, with its permissions, only when it is whole. Raises with the
// reason when the file is no regular file or cannot be replaced.
void RewriteNumberCells(const std::string& FileName, const std::string& SheetPart, TNumberCellLog& Log);

}  // namespace tabulon
