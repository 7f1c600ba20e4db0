/*
 * Tests the buffered file stream and the text file. Bytes still held in the buffer must stay in
 * order and be counted by reads, sizes and seeks. Each open mode must keep or truncate the file as
 * expected. Failures when creating, opening or writing to a full device or a broken pipe must
 * raise typed exceptions that carry the system's message. A subclass checks that every flush goes
 * through an overridden Flush: those forced by a full buffer, by a size query and by closing.
 */
#include "platform/Streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::TempDir;

// Builds Count bytes cycling through the lowercase letters, so a block written out of place or out
// of order changes the content; Pattern(28) ends in "ab".
std::string Pattern(std::size_t Count) {
    std::string s(Count, '\0');
    for (std::size_t i = 0; i < Count; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// Seeks to the start and asks ReadBuffer for exactly Size() bytes, so any pending byte that was
// not counted makes it throw; the stream is left positioned at its end.
std::string ReadAll(TFileStream& Stream) {
    Stream.Seek(0, soBeginning);
    std::string s(static_cast<std::size_t>(Stream.Size()), '\0');
    Stream.ReadBuffer(s.data(), s.size());
    return s;
}

TEST(FileStreamTest, WritesAcrossTheBufferSizeKeepTheirOrder) {
    TempDir dir;
    const std::string path = dir.File("big.bin");
    const std::string small = Pattern(100);
    // Larger than the whole buffer, so it cannot be held there alongside earlier bytes.
    const std::string large = Pattern(TFileStream::BufferSize + 4464);
    const std::string tail = "tail";
    std::string expected;
    {
        TFileStream stream(path, fmCreate);
        // Many small writes fill the buffer several times over.
        for (int i = 0; i < 2000; ++i) {
            stream.Write(small);
            expected += small;
        }
        stream.Write(large);
        stream.Write(tail);
        expected += large + tail;
        // Position and Size must count the bytes still waiting in the buffer as well as those
        // already written out.
        EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(expected.size()));
        EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(expected.size()));
        // Reading back before Close must see flushed and pending bytes as one sequence.
        EXPECT_EQ(ReadAll(stream), expected);
        stream.Close();
    }
    // After Close the file on disk must hold the same bytes.
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(FileStreamTest, ReadSizeAndSeekSeePendingBytes) {
    TempDir dir;
    TFileStream stream(dir.File("a.bin"), fmCreate);
    stream.Write("0123456789");
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(stream.Size(), 10);
    // The end counts the 10 bytes still pending, so -4 from the end lands at 6.
    EXPECT_EQ(stream.Seek(-4, soEnd), 6);
    char four[4];
    stream.ReadBuffer(four, 4);
    EXPECT_EQ(std::string(four, 4), "6789");

    // Overwriting in the middle, then reading back without an explicit flush.
    stream.Seek(3, soBeginning);
    stream.Write("abc");
    // Seek(0, soCurrent) only reports the position: 3 plus the 3 bytes just written gives 6.
    EXPECT_EQ(stream.Seek(0, soCurrent), 6);
    // The overwrite replaces 345 in place rather than inserting.
    EXPECT_EQ(ReadAll(stream), "012abc6789");
}

TEST(FileStreamTest, SetSizeCutsAndExtendsAndMovesThePosition) {
    TempDir dir;
    const std::string path = dir.File("s.bin");
    TFileStream stream(path, fmCreate);
    stream.Write("0123456789");
    // The position was 10, past the new end, so it moves back to 4.
    stream.SetSize(4);
    EXPECT_EQ(stream.Size(), 4);
    EXPECT_EQ(stream.Position(), 4);
    stream.Write("xy");
    // "xy" lands at offsets 4 and 5, and growing to 8 fills offsets 6 and 7 with zero bytes.
    stream.SetSize(8);
    EXPECT_EQ(ReadAll(stream), std::string("0123xy\0\0", 8));
    stream.Close();
    EXPECT_EQ(ReadFileBytes(path).size(), 8u);
}

TEST(FileStreamTest, ReadingPastTheEnd) {
    TempDir dir;
    const std::string path = dir.File("r.bin");
    WriteFileBytes(path, "abc");
    TFileStream stream(path, fmOpenRead);
    char buffer[8];
    // Read returns how many bytes it got, 3 of 8 and then 0 at the end, without throwing.
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
    stream.Seek(1, soBeginning);
    // From position 1 only 2 bytes remain, and ReadBuffer needs all 3, so it raises EReadError.
    EXPECT_THROW(stream.ReadBuffer(buffer, 3), EReadError);
}

TEST(FileStreamTest, OpenModesKeepTheFile) {
    TempDir dir;
    const std::string path = dir.File("m.bin");
    WriteFileBytes(path, "hello world");
    {
        TFileStream stream(path, fmOpenReadWrite);
        EXPECT_EQ(stream.Size(), 11);
        // fmOpenReadWrite neither truncates nor moves to the end, so the write at 0 replaces the
        // first letter.
        stream.Write("J");
    }
    EXPECT_EQ(ReadFileBytes(path), "Jello world");
    {
        TFileStream stream(path, fmOpenWrite);
        stream.Seek(0, soEnd);
        // fmOpenWrite also keeps the contents; seeking to the end first makes the write an append.
        stream.Write("!");
    }
    EXPECT_EQ(ReadFileBytes(path), "Jello world!");
    { TFileStream stream(path, fmCreate); }
    // The bare fmCreate above truncated the existing file even though nothing was written.
    EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(FileStreamTest, CreateAndOpenFailuresCarryThePlatformMessage) {
    TempDir dir;
    const std::string missing = dir.File("no-such-folder/out.txt");
    try {
        TFileStream stream(missing, fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFCreateError& e) {
        // The message is the fixed text, the quoted path and then the system's text for the error.
        EXPECT_EQ(e.Message(), "Cannot create file \"" + missing + "\". No such file or directory");
    }
    try {
        TFileStream stream(dir.File("absent.txt"), fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + dir.File("absent.txt") + "\". No such file or directory");
    }
    // ReadFileBytes reports a missing file with the same exception type as the stream.
    EXPECT_THROW(ReadFileBytes(dir.File("absent.txt")), EFOpenError);
}

TEST(FileStreamTest, FullDiskRaisesWriteError) {
    const std::string expected = "Cannot write to file \"/dev/full\". No space left on device";
    // A small write waits in the buffer and fails when it is written out.
    {
        // Opening /dev/full succeeds, but every write to it fails with no space left.
        TFileStream stream("/dev/full", fmOpenWrite);
        stream.Write("x");
        try {
            stream.Close();
            FAIL() << "closing reported success on a full disk";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), expected);
        }
        // Close has thrown, yet the stream is closed all the same.
        EXPECT_FALSE(stream.IsOpen());
    }
    // A write larger than the buffer fails at once.
    {
        TFileStream stream("/dev/full", fmOpenWrite);
        const std::string large = Pattern(TFileStream::BufferSize * 2);
        // Twice the buffer size, so the bytes go to the device inside Write itself.
        EXPECT_THROW(stream.Write(large), EWriteError);
    }
    // Text files go the same way.
    {
        TTextFile file("/dev/full");
        file.Writeln("line");
        EXPECT_THROW(file.Close(), EWriteError);
    }
}

TEST(FileStreamTest, APipeIsWrittenWithoutAReaderOfItsOwn) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened non-blocking before the stream: on a FIFO, an open for writing waits until a reader
    // exists, so this open lets the stream's constructor return.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    TFileStream stream(fifo, fmCreate);
    stream.Write("text");
    stream.Flush();
    char got[8] = {};
    // Flush must hand the bytes to the pipe, where read finds exactly 4.
    EXPECT_EQ(::read(reader, got, sizeof got), 4);
    EXPECT_STREQ(got, "text");
    ::close(reader);
    // The reader has gone: the next write fails at once (here, where SIGPIPE
    // is ignored) rather than fill a pipe that nobody reads.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // "more" waits in the buffer, so Flush is the call that writes into the pipe with no reader.
    stream.Write("more");
    try {
        stream.Flush();
        ADD_FAILURE() << "the write into a pipe without a reader worked";
    } catch (const EWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write to file \"" + fifo + "\". Broken pipe");
    }
    // Puts back the previous SIGPIPE handling so later tests run as before.
    std::signal(SIGPIPE, previous);
}

TEST(FileStreamTest, DestructorSwallowsWriteErrors) {
    // The destructor's flush to /dev/full fails, and that exception must not leave the destructor,
    // where throwing would end the program.
    EXPECT_NO_THROW({
        TFileStream stream("/dev/full", fmOpenWrite);
        stream.Write("lost");
    });
}

TEST(FileStreamTest, UseAfterCloseIsAnError) {
    TempDir dir;
    TFileStream stream(dir.File("c.bin"), fmCreate);
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    // A second Close does nothing, but writing or asking the size after Close raises EStreamError.
    EXPECT_NO_THROW(stream.Close());
    EXPECT_THROW(stream.Write("x"), EStreamError);
    EXPECT_THROW(stream.Size(), EStreamError);
}

// A stream that keeps a count of the bytes on disk in its first four bytes,
// brought up to date at every flush, as a table writer keeps its record count.
class TCountingStream : public TFileStream {
public:
    // Writes a zero placeholder first, so the data proper starts at offset 4.
    explicit TCountingStream(const std::string& FileName) : TFileStream(FileName, fmCreate) {
        const std::uint32_t zero = 0;
        Write(&zero, sizeof zero);
    }
    // Closes while the object is still a TCountingStream, so a flush made by Close dispatches to
    // the override below, which a base class destructor could not reach; close errors are dropped
    // so the destructor never throws.
    ~TCountingStream() override {
        try {
            Close();
        } catch (const EStreamError&) {
        }
    }
    // Writes the buffer out first; with the position at the end, as in these tests, Position() - 4
    // is the count of data bytes on disk, e.g. 5004 bytes in the file gives 5000, and WriteAt
    // stores it at offset 0.
    void Flush() override {
        TFileStream::Flush();
        ++Flushes;
        const std::uint32_t count = static_cast<std::uint32_t>(Position() - 4);
        WriteAt(0, &count, sizeof count);
    }
    // How many flushes have gone through the override.
    int Flushes = 0;
};

// Reads the four header bytes in host byte order, as WriteAt wrote them from a native uint32_t;
// the file must hold at least 4 bytes.
std::uint32_t CountOnDisk(const std::string& Path) {
    const std::string bytes = ReadFileBytes(Path);
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    return count;
}

TEST(FileStreamTest, EveryFlushGoesThroughTheOverride) {
    TempDir dir;
    const std::string path = dir.File("counted.bin");
    {
        TCountingStream stream(path);
        const std::string piece = Pattern(1000);
        while (stream.Flushes == 0) stream.Write(piece);  // until the buffer ran full
        const std::int64_t atFirstFlush = stream.Position();
        const std::uint32_t onDisk = CountOnDisk(path);
        EXPECT_GT(onDisk, 0u);
        // At the first flush the header already matches the file length minus its 4 header bytes.
        EXPECT_EQ(ReadFileBytes(path).size(), onDisk + 4);
        EXPECT_LT(onDisk + 4, static_cast<std::uint32_t>(atFirstFlush));  // the last piece still waits

        stream.Size();  // a size query flushes, so the count catches up
        // Once everything is flushed, the count covers every byte written so far.
        EXPECT_EQ(CountOnDisk(path), static_cast<std::uint32_t>(atFirstFlush - 4));
        stream.Write("end");
        // Writing after a flush goes on from the logical position.
        EXPECT_EQ(stream.Position(), atFirstFlush + 3);
    }
    // The destructor's Close flushes once more, so the count also covers "end".
    EXPECT_EQ(CountOnDisk(path), ReadFileBytes(path).size() - 4);
}

TEST(TextFileTest, LinesEndWithCrLf) {
    TempDir dir;
    const std::string path = dir.File("t.txt");
    TTextFile file(path);
    // With no text, Writeln writes only CR LF.
    file.Writeln();
    file.Write("a");
    // Write adds no line end, so "a" and "b" share one line.
    file.Writeln("b");
    // Non-ASCII text is written byte for byte, with no conversion.
    file.Writeln("Grüße");
    file.Close();
    EXPECT_EQ(ReadFileBytes(path),
              "\r\nab\r\nGr\xC3\xBC\xC3\x9F"
              "e\r\n");
}

}  // namespace
}  // namespace tabulon
