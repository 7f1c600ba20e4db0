#pragma once
/// \file
/// Buffered file streams and text files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {

/// What a Seek offset counts from: the start, the present position or the end.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/// File modes of the platform.
/// Create anew (empty an existing file), read and write; an existing device,
/// FIFO or pipe is opened for writing only.
constexpr unsigned fmCreate = 0xFFFF;
constexpr unsigned fmOpenRead = 0x0000;       ///< Open an existing file for reading.
constexpr unsigned fmOpenWrite = 0x0001;      ///< Open an existing file for writing, kept as it is.
constexpr unsigned fmOpenReadWrite = 0x0002;  ///< Open an existing file for reading and writing.

/// A file stream with a 64 KiB write buffer. Every read, seek, size query,
/// SetSize and close flushes first, so it behaves as if unbuffered; a failed
/// write, flush or close raises EWriteError naming the file and the system's
/// reason (disk full is never reported as success).
/// Creation failures raise EFCreateError ("Cannot create file \"path\". reason"),
/// open failures EFOpenError ("Cannot open file \"path\". reason").
/// Mode is fmCreate or one of fmOpenRead, fmOpenWrite, fmOpenReadWrite (higher
/// share-mode bits are accepted and ignored).
class TFileStream {
public:
    /// Bytes written are gathered up to this many before they go to the file.
    static constexpr std::size_t BufferSize = 64 * 1024;

    /// Opens or creates FileName in Mode, at position 0.
    TFileStream(const std::string& FileName, unsigned Mode);
    /// Flushes and closes; errors are swallowed here, use Close() to see them.
    /// Being a destructor it runs only this class's Flush: a derived class whose
    /// Flush does more calls Close() in its own destructor.
    virtual ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    /// The file's name as given.
    const std::string& FileName() const { return FFileName; }
    /// Writes Count bytes at the position, which moves past them; a closed
    /// stream raises EStreamError "File "path" is closed".
    void Write(const void* Buffer, std::size_t Count);
    /// Writes the bytes of S.
    void Write(const std::string& S) { Write(S.data(), S.size()); }
    /// Reads up to Count bytes; returns how many were read.
    std::size_t Read(void* Buffer, std::size_t Count);
    void ReadBuffer(void* Buffer, std::size_t Count);  ///< raises EReadError when short
    /// Moves the position; returns it. A position the system refuses (before the
    /// start) raises EStreamError "Cannot seek in file ...".
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin);
    /** @{ */
    /// The byte the next read or write starts at, from 0; setting it seeks.
    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t Value) { Seek(Value, soBeginning); }
    /** @} */
    /// The file's length in bytes, buffered bytes included.
    std::int64_t Size();
    /// Cuts or extends the file to NewSize bytes; the position moves to NewSize.
    void SetSize(std::int64_t NewSize);
    /// Writes the buffer out. The stream calls this virtual Flush itself whenever
    /// the buffer is full and before every read, seek, size query, SetSize and
    /// Close, so an override sees every moment the file on disk is brought up to
    /// date. An override calls TFileStream::Flush() first and then may patch the
    /// file with WriteAt; it must not call Write, Read, Seek, Size or SetSize.
    virtual void Flush();
    /// Flushes and closes the file; raises on failure, and the file is closed
    /// either way. Further use is an error.
    void Close();
    /// Whether the file is open (until Close).
    bool IsOpen() const { return FHandle >= 0; }

protected:
    /// Writes Count bytes at byte Offset straight to the file, leaving the
    /// position and the buffer alone (pending bytes are written out first).
    void WriteAt(std::int64_t Offset, const void* Buffer, std::size_t Count);

private:
    void FlushBuffer();
    void WriteThrough(const char* Data, std::size_t Count);
    void CheckOpen() const;
    /// Counts a Write or Flush; raises when a test asked for a failure there.
    void CountCall();
    [[noreturn]] void RaiseWriteError(int Error);
    std::string FFileName;
    int FHandle = -1;
    std::int64_t FPosition = 0;  // logical position, buffer included
    std::vector<char> FBuffer;   // pending bytes to be written at FPosition - size
};

/// A text file written line by line (the platform's text file with Write/Writeln).
class TTextFile {
public:
    explicit TTextFile(const std::string& FileName);  ///< creates the file anew
    /// Writes the bytes of S; fails as TFileStream::Write does.
    void Write(const std::string& S) { FStream.Write(S); }
    void Writeln(const std::string& S = std::string());  ///< S then CR LF
    /// Flushes and closes; raises EWriteError when the data cannot be written.
    void Close() { FStream.Close(); }
    /// The stream underneath.
    TFileStream& Stream() { return FStream; }

private:
    TFileStream FStream;
};

/// Whole-file helpers for tests and small files.
std::string ReadFileBytes(const std::string& FileName);  ///< raises EFOpenError
/// Creates FileName anew with Bytes; raises EFCreateError or EWriteError.
void WriteFileBytes(const std::string& FileName, const std::string& Bytes);
/// The bytes of FileName when it is a regular file of at most MaxSize bytes.
/// Anything else raises EFOpenError: a directory, a device such as /dev/zero
/// that never ends, a FIFO (opened without waiting for a writer), or a file
/// larger than MaxSize (also one that grows past it while it is read).
std::string ReadRegularFile(const std::string& FileName, std::uint64_t MaxSize = UINT64_MAX);

}  // namespace tabulon
