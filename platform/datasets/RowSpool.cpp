/*
 * Keeps appended rows in FBuffer in the length-prefixed form below; when FBuffer reaches
 * MemoryBytes, Flush writes it to a nameless temporary file created on first need. Rewind switches
 * from writing to reading for good: without a file the rows stay in FBuffer, otherwise the
 * remainder is flushed so the file holds them all. Next decodes the row at FPos, calling ReadMore
 * to pull further bytes of the file with pread from FFileRead on, and its text views point into
 * FBuffer.
 */
#include "platform/datasets/RowSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// A row is its length in bytes, then per value a kind byte and for an integer
// or a double its eight bytes, for text or a blob its length (four bytes) and
// its bytes.
using TRowLength = std::uint64_t;
using TValueLength = std::uint32_t;

template <class T>
void Put(std::string& Out, T Value) {
    // Native byte order, the same that Take reads back.
    Out.append(reinterpret_cast<const char*>(&Value), sizeof Value);
}

template <class T>
T Take(const char*& In) {
    T value;
    // memcpy because In may sit at any alignment.
    std::memcpy(&value, In, sizeof value);
    In += sizeof value;
    return value;
}

// $TMPDIR, or /tmp when it is not set.
std::string TemporaryDirectory() {
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return dir && *dir ? dir : "/tmp";
}

// A file without a name in the temporary directory, or -1 with errno set.
int OpenNamelessFile(const std::string& Dir) {
    const int handle = ::open(Dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only errors meaning O_TMPFILE itself is unsupported fall back; others, such as a missing
    // directory, return -1 with errno.
    if (handle >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return handle;
    // A file system without O_TMPFILE: a named file, unlinked at once.
    std::string name = Dir + "/tabulon-rows-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    // Unlinked at once, the file lives only as long as its handle.
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

}  // namespace

TRowSpool::TRowSpool(int Columns) : FColumns(Columns) {}

TRowSpool::~TRowSpool() {
    if (FFile >= 0) ::close(FFile);
}

void TRowSpool::RaiseFileError(const char* What) const {
    // errno is read here, so callers set it before calling, as ReadMore does with EIO.
    throw EDatabaseError(Format("Cannot %s the temporary file of the query's rows in '%s': %s", What,
                                TemporaryDirectory().c_str(), std::strerror(errno)));
}

void TRowSpool::Append(const TRawValue* Values) {
    if (FReading) throw EDatabaseError("The rows of the query are complete; no row can be added");
    const std::size_t start = FBuffer.size();
    // A placeholder, filled in once the row's size is known.
    Put<TRowLength>(FBuffer, 0);
    for (int i = 0; i < FColumns; ++i) {
        const TRawValue& value = Values[i];
        // The kind byte comes first, so Next can tell which payload, if any, follows.
        FBuffer += static_cast<char>(value.Kind);
        switch (value.Kind) {
            case TRawValue::rvInteger: Put(FBuffer, value.Integer); break;
            case TRawValue::rvFloat: Put(FBuffer, value.Float); break;
            case TRawValue::rvText:
            case TRawValue::rvBlob:
                if (value.Bytes.size() > std::numeric_limits<TValueLength>::max())
                    throw EDatabaseError("A value of the query is too long to be kept (4 GiB or more)");
                Put(FBuffer, static_cast<TValueLength>(value.Bytes.size()));
                FBuffer.append(value.Bytes);
                break;
            case TRawValue::rvNull: break;
        }
    }
    // Example: a row holding one integer is 1 kind byte plus 8 bytes, so its length is 9.
    const TRowLength length = FBuffer.size() - start - sizeof(TRowLength);
    std::memcpy(FBuffer.data() + start, &length, sizeof length);
    ++FRowCount;
    // Checked after the whole row, so the file always receives whole rows and FBuffer may pass
    // MemoryBytes by one row.
    if (FBuffer.size() >= MemoryBytes) Flush();
}

void TRowSpool::Flush() {
    if (FFile < 0) {
        FFile = OpenNamelessFile(TemporaryDirectory());
        if (FFile < 0) RaiseFileError("create");
    }
    const char* data = FBuffer.data();
    std::size_t left = FBuffer.size();
    while (left > 0) {
        // A short write loops for the rest, and EINTR retries.
        const ssize_t written = ::write(FFile, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) RaiseFileError("write");
        data += written;
        left -= static_cast<std::size_t>(written);
        FFileSize += static_cast<std::uint64_t>(written);
    }
    FBuffer.clear();
}

void TRowSpool::Rewind() {
    // Only on the first Rewind are buffered rows flushed; with no file FBuffer itself is read from
    // FPos 0, and later Rewinds keep it.
    if (!FReading && FFile >= 0) Flush();
    FReading = true;
    FPos = 0;
    if (FFile >= 0) {
        FBuffer.clear();
        FFileRead = 0;
    }
}

void TRowSpool::ReadMore(std::size_t Wanted) {
    // Read bytes are dropped, keeping any partial row at the front.
    FBuffer.erase(0, FPos);
    FPos = 0;
    const std::uint64_t inFile = FFileSize - FFileRead;
    const std::size_t have = FBuffer.size();
    // Example: Wanted 40, 10 bytes held, 500 left in the file: the target of 1 MiB is cut to 510.
    std::size_t target = std::max(Wanted, MemoryBytes);
    if (target - have > inFile) target = have + static_cast<std::size_t>(inFile);
    FBuffer.resize(target);
    std::size_t at = have;
    while (at < target) {
        const ssize_t got = ::pread(FFile, FBuffer.data() + at, target - at, static_cast<off_t>(FFileRead));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // pread returns 0 when the file ends before FFileSize; EIO gives the message a cause.
            if (got == 0) errno = EIO;
            RaiseFileError("read");
        }
        at += static_cast<std::size_t>(got);
        FFileRead += static_cast<std::uint64_t>(got);
    }
    // Fewer than Wanted after cutting to the file means the file ends inside a row.
    if (FBuffer.size() < Wanted) {
        errno = EIO;
        RaiseFileError("read");
    }
}

bool TRowSpool::Next(TRawValue* Values) {
    if (!FReading) throw EDatabaseError("The rows of the query are read before they are complete");
    if (FBuffer.size() - FPos < sizeof(TRowLength)) {
        // With no file both counters are 0, so the end of FBuffer is the end of the rows.
        if (FFileRead == FFileSize) return false;
        ReadMore(sizeof(TRowLength));
    }
    TRowLength length;
    std::memcpy(&length, FBuffer.data() + FPos, sizeof length);
    const std::size_t row = sizeof length + static_cast<std::size_t>(length);
    // Taken after ReadMore, which may move FBuffer's bytes.
    if (FBuffer.size() - FPos < row) ReadMore(row);
    const char* in = FBuffer.data() + FPos + sizeof length;
    for (int i = 0; i < FColumns; ++i) {
        TRawValue& value = Values[i];
        // Reset so nothing, such as an ISO reading, lingers from the previous row.
        value = TRawValue();
        value.Kind = static_cast<TRawValue::TKind>(*in++);
        switch (value.Kind) {
            case TRawValue::rvInteger: value.Integer = Take<std::int64_t>(in); break;
            case TRawValue::rvFloat: value.Float = Take<double>(in); break;
            case TRawValue::rvText:
            case TRawValue::rvBlob: {
                const auto size = Take<TValueLength>(in);
                // Points into FBuffer; the next ReadMore erases or moves it.
                value.Bytes = std::string_view(in, size);
                in += size;
                break;
            }
            case TRawValue::rvNull: break;
        }
    }
    FPos += row;
    return true;
}

}  // namespace tabulon
