#pragma once
// The rows of a result written once and read back as often as wanted, in the
// order they came: a query that is run once serves every pass over its rows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon {

// Rows of raw values kept in memory up to a limit and beyond it in a
// temporary file of their own in $TMPDIR (or /tmp), which goes when the spool
// goes (it has no name in the file system). Only the storage forms are kept:
// NULL, a 64-bit integer, a double, and text or blob bytes; the ISO reading of
// a TRawValue is not.
class TRowSpool {
public:
    // Bytes kept in memory before the rows go to the temporary file, and the
    // least read from it at a time.
    static constexpr std::size_t MemoryBytes = 1 << 20;

    explicit TRowSpool(int Columns);
    ~TRowSpool();
    TRowSpool(const TRowSpool&) = delete;
    TRowSpool& operator=(const TRowSpool&) = delete;

    // Appends a row of as many values as there are columns. Raises
    // EDatabaseError when the temporary file cannot be made or written.
    void Append(const TRawValue* Values);
    // Goes to the first row; the values of the current row are then read with
    // Next. After the first Rewind no row can be appended.
    void Rewind();
    // Reads the next row into Values (one per column); text and blob values
    // point into the spool and stay valid until the next call. False after the
    // last row.
    bool Next(TRawValue* Values);
    std::int64_t RowCount() const { return FRowCount; }

private:
    void Flush();
    void ReadMore(std::size_t Wanted);
    [[noreturn]] void RaiseFileError(const char* What) const;

    const int FColumns;
    std::string FBuffer;  // rows being written, or read back
    std::int64_t FRowCount = 0;
    int FFile = -1;
    bool FReading = false;
    std::size_t FPos = 0;  // the next row in FBuffer when reading
    std::uint64_t FFileSize = 0;
    std::uint64_t FFileRead = 0;  // bytes of the file read into FBuffer so far
};

}  // namespace tabulon
