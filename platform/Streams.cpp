/*
 * Implements the buffered file stream over POSIX descriptors. Writes gather in FBuffer and reach
 * the file through FlushBuffer and WriteThrough, while reads, seeks, size queries, SetSize and
 * Close call the virtual Flush first so that the descriptor's offset matches FPosition. A
 * thread-local counter, shared by Write and Flush through CountCall, lets a test make one chosen
 * call and each later one fail as a full disk. The whole-file helpers build on the stream, except
 * ReadRegularFile, which reads a raw descriptor so it can check the file's kind and size before
 * reading.
 */
#include "platform/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/OutputFiles.h"
#include "platform/StreamFaults.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// A file is named as it was asked for, also while it is written under a temporary name.
std::string Quoted(const std::string& FileName) { return "\"" + OutputFileTarget(FileName) + "\""; }

// Only the two low bits choose the access mode, so share-mode bits above them are ignored; a value
// of 3 falls to read-only.
int OpenFlags(unsigned Mode) {
    switch (Mode & 3) {
        case fmOpenWrite: return O_WRONLY;
        case fmOpenReadWrite: return O_RDWR;
        default: return O_RDONLY;
    }
}

// Kept per thread, so tests running in parallel each count their own calls; tFailAt 0 means
// failures are off.
thread_local long long tFailAt = 0;
thread_local long long tCalls = 0;

}  // namespace

void FailFileStreamsAt(long long Count) {
    tFailAt = Count;
    tCalls = 0;
}

long long FileStreamCalls() { return tCalls; }

// Example: after FailFileStreamsAt(3), the first two calls pass and the third and every later one
// raise ENOSPC, because the test is >= rather than ==. A Write that overflows the buffer also
// calls Flush, so it counts twice.
void TFileStream::CountCall() {
    ++tCalls;
    if (tFailAt > 0 && tCalls >= tFailAt) RaiseWriteError(ENOSPC);
}

TFileStream::TFileStream(const std::string& FileName, unsigned Mode) : FFileName(FileName) {
    if (Mode == fmCreate) {
        // A device, a FIFO or a pipe (standard output) is written, never read:
        // a reader of our own would keep a pipe open after its reader left.
        struct stat info {};
        // When stat fails, for instance because the file does not exist yet, the file is created
        // as a regular file.
        const bool writeOnly = ::stat(FileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
        // A device or pipe is opened without O_CREAT and O_TRUNC, so it is neither created nor
        // emptied.
        const int flags = writeOnly ? O_WRONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
        FHandle = ::open(FileName.c_str(), flags, 0666);
        if (FHandle < 0) throw EFCreateError("Cannot create file " + Quoted(FileName) + ". " + std::strerror(errno));
    } else {
        FHandle = ::open(FileName.c_str(), OpenFlags(Mode) | O_CLOEXEC);
        if (FHandle < 0) throw EFOpenError("Cannot open file " + Quoted(FileName) + ". " + std::strerror(errno));
    }
    FBuffer.reserve(BufferSize);
}

TFileStream::~TFileStream() {
    if (FHandle < 0) return;
    try {
        // FlushBuffer rather than Flush, so the fault counter is neither advanced nor triggered
        // during destruction.
        FlushBuffer();
    } catch (...) {
        // Close() is where callers learn about failures; a destructor must not throw.
    }
    ::close(FHandle);
}

void TFileStream::CheckOpen() const {
    if (FHandle < 0) throw EStreamError("File " + Quoted(FFileName) + " is closed");
}

void TFileStream::RaiseWriteError(int Error) {
    throw EWriteError("Cannot write to file " + Quoted(FFileName) + ". " + std::strerror(Error));
}

// Loops because write may take fewer bytes than asked; EINTR retries, and a zero return counts as
// a full disk so the loop cannot spin forever.
void TFileStream::WriteThrough(const char* Data, std::size_t Count) {
    while (Count > 0) {
        const ssize_t n = ::write(FHandle, Data, Count);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseWriteError(errno);
        }
        if (n == 0) RaiseWriteError(ENOSPC);
        Data += n;
        Count -= static_cast<std::size_t>(n);
    }
}

void TFileStream::FlushBuffer() {
    if (FBuffer.empty()) return;
    try {
        WriteThrough(FBuffer.data(), FBuffer.size());
    } catch (...) {
        // The bytes cannot be written; keep the position in step with the file.
        FBuffer.clear();
        // After a partial write the descriptor's offset shows how far the file really got, so
        // FPosition is reset to it instead of keeping the dropped bytes.
        const off_t at = ::lseek(FHandle, 0, SEEK_CUR);
        if (at >= 0) FPosition = at;
        throw;
    }
    FBuffer.clear();
}

void TFileStream::Flush() {
    CheckOpen();
    CountCall();
    FlushBuffer();
}

void TFileStream::Write(const void* Buffer, std::size_t Count) {
    CheckOpen();
    if (Count == 0) return;
    CountCall();
    const char* data = static_cast<const char*>(Buffer);
    // Example: with 60 KiB pending, a 10 KiB write exceeds 64 KiB, so the pending bytes are
    // flushed and the 10 KiB is then buffered; a write of 64 KiB or more goes straight to the file
    // after the flush, without being copied.
    if (FBuffer.size() + Count > BufferSize) {
        Flush();
        if (Count >= BufferSize) {
            WriteThrough(data, Count);
            FPosition += static_cast<std::int64_t>(Count);
            return;
        }
    }
    FBuffer.insert(FBuffer.end(), data, data + Count);
    FPosition += static_cast<std::int64_t>(Count);
}

void TFileStream::WriteAt(std::int64_t Offset, const void* Buffer, std::size_t Count) {
    CheckOpen();
    // pwrite leaves the descriptor's offset alone, so FPosition stays correct without a seek.
    FlushBuffer();
    const char* data = static_cast<const char*>(Buffer);
    while (Count > 0) {
        const ssize_t n = ::pwrite(FHandle, data, Count, Offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseWriteError(errno);
        }
        if (n == 0) RaiseWriteError(ENOSPC);
        data += n;
        Offset += n;
        Count -= static_cast<std::size_t>(n);
    }
}

std::size_t TFileStream::Read(void* Buffer, std::size_t Count) {
    // Flushing first puts the descriptor at FPosition; the loop runs until Count bytes or end of
    // file, so a short result means end of file.
    Flush();
    char* data = static_cast<char*>(Buffer);
    std::size_t done = 0;
    while (done < Count) {
        const ssize_t n = ::read(FHandle, data + done, Count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Cannot read file " + Quoted(FFileName) + ". " + std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    FPosition += static_cast<std::int64_t>(done);
    return done;
}

void TFileStream::ReadBuffer(void* Buffer, std::size_t Count) {
    if (Read(Buffer, Count) != Count)
        throw EReadError("Cannot read file " + Quoted(FFileName) + ". Unexpected end of file");
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
    Flush();
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(FHandle, Offset, whence);
    if (at < 0) throw EStreamError("Cannot seek in file " + Quoted(FFileName) + ". " + std::strerror(errno));
    FPosition = at;
    return FPosition;
}

std::int64_t TFileStream::Size() {
    Flush();
    struct stat st {};
    if (::fstat(FHandle, &st) != 0)
        throw EStreamError("Cannot read the size of file " + Quoted(FFileName) + ". " + std::strerror(errno));
    return st.st_size;
}

void TFileStream::SetSize(std::int64_t NewSize) {
    Flush();
    if (::ftruncate(FHandle, NewSize) != 0) RaiseWriteError(errno);
    // ftruncate does not move the offset, so Seek brings both the descriptor and FPosition to
    // NewSize.
    Seek(NewSize, soBeginning);
}

void TFileStream::Close() {
    if (FHandle < 0) return;
    const int handle = FHandle;
    try {
        Flush();
    } catch (...) {
        // The stream is marked closed and the descriptor released before rethrowing, so a later
        // Close or the destructor does not touch it again.
        FHandle = -1;
        ::close(handle);
        throw;
    }
    FHandle = -1;
    // FHandle is already -1 when this raises; an EINTR from close is not treated as a failure.
    if (::close(handle) != 0 && errno != EINTR) RaiseWriteError(errno);
}

TTextFile::TTextFile(const std::string& FileName) : FStream(FileName, fmCreate) {}

void TTextFile::Writeln(const std::string& S) {
    FStream.Write(S);
    // Lines always end in CR LF.
    FStream.Write("\r\n", 2);
}

std::string ReadFileBytes(const std::string& FileName) {
    TFileStream stream(FileName, fmOpenRead);
    std::string bytes;
    char chunk[TFileStream::BufferSize];
    std::size_t n;
    while ((n = stream.Read(chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    return bytes;
}

std::string ReadRegularFile(const std::string& FileName, std::uint64_t MaxSize) {
    const std::string which = "Cannot read file " + Quoted(FileName) + ". ";
    // O_NONBLOCK lets a FIFO with no writer open at once, so fstat can refuse it.
    const int handle = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) throw EFOpenError(which + std::strerror(errno));
    std::string bytes;
    struct stat info {};
    std::string refusal;
    if (::fstat(handle, &info) != 0)
        refusal = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        refusal = "It is a directory";
    else if (!S_ISREG(info.st_mode))
        refusal = "It is not a regular file";
    else if (static_cast<std::uint64_t>(info.st_size) > MaxSize)
        refusal = "It is larger than " + std::to_string(MaxSize) + " bytes";
    char chunk[TFileStream::BufferSize];
    // Every failure is kept in refusal instead of thrown, so the descriptor is closed once before
    // the single throw; the size test inside the loop catches a file that grows past MaxSize after
    // fstat.
    while (refusal.empty()) {
        const ssize_t n = ::read(handle, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) refusal = std::strerror(errno);
        if (n <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > MaxSize) refusal = "It is larger than " + std::to_string(MaxSize) + " bytes";
    }
    ::close(handle);
    if (!refusal.empty()) throw EFOpenError(which + refusal);
    return bytes;
}

void WriteFileBytes(const std::string& FileName, const std::string& Bytes) {
    TFileStream stream(FileName, fmCreate);
    stream.Write(Bytes);
    // Close is called explicitly so that write and close errors raise instead of being swallowed
    // by the destructor.
    stream.Close();
}

}  // namespace tabulon
