#include "exporters/documents/ZipEntryRewrite.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <future>
#include <thread>
#include <vector>

#include "platform/Streams.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
// Sizes and offsets of an archive without zip64 records are below this; the
// value itself says "in the zip64 record".
constexpr std::uint64_t kZip32Limit = 0xFFFFFFFF;
constexpr unsigned kDeflated = 8;
constexpr unsigned kEncryptedFlag = 1;
constexpr unsigned kDataDescriptorFlag = 8;
constexpr std::size_t kChunk = 256 * 1024;

unsigned Get16(const std::string& S, std::size_t Pos) {
    return static_cast<unsigned char>(S[Pos]) | static_cast<unsigned>(static_cast<unsigned char>(S[Pos + 1])) << 8;
}
std::uint32_t Get32(const std::string& S, std::size_t Pos) {
    return Get16(S, Pos) | static_cast<std::uint32_t>(Get16(S, Pos + 2)) << 16;
}
void Put16(std::string& S, std::size_t Pos, unsigned Value) {
    S[Pos] = static_cast<char>(Value & 0xFF);
    S[Pos + 1] = static_cast<char>((Value >> 8) & 0xFF);
}
void Put32(std::string& S, std::size_t Pos, std::uint64_t Value) {
    Put16(S, Pos, static_cast<unsigned>(Value & 0xFFFF));
    Put16(S, Pos + 2, static_cast<unsigned>((Value >> 16) & 0xFFFF));
}

[[noreturn]] void Refuse(const std::string& Why) { throw Exception("the zip archive " + Why); }

std::string ReadAt(TFileStream& Stream, std::int64_t Offset, std::size_t Count) {
    std::string bytes(Count, '\0');
    Stream.Seek(Offset, soBeginning);
    Stream.ReadBuffer(bytes.data(), Count);
    return bytes;
}

// Copies the bytes from Begin to End of In to Out.
void CopyRange(TFileStream& In, std::int64_t Begin, std::int64_t End, TFileStream& Out) {
    std::vector<char> buffer(kChunk);
    In.Seek(Begin, soBeginning);
    for (std::int64_t left = End - Begin; left > 0;) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(left, kChunk));
        In.ReadBuffer(buffer.data(), count);
        Out.Write(buffer.data(), count);
        left -= static_cast<std::int64_t>(count);
    }
}

// The end of central directory record, at the end of the file after a comment.
struct TEnd {
    std::int64_t Position;
    std::string Bytes;  // the record and the comment
    unsigned Entries;
    std::uint32_t DirectorySize, DirectoryOffset;
};

TEnd FindEnd(TFileStream& In) {
    const std::int64_t size = In.Size();
    const auto tail = static_cast<std::size_t>(std::min<std::int64_t>(size, kEndSize + kLongestComment));
    const std::string bytes = ReadAt(In, size - static_cast<std::int64_t>(tail), tail);
    for (std::size_t pos = tail >= kEndSize ? tail - kEndSize + 1 : 0; pos-- > 0;) {
        if (Get32(bytes, pos) != kEndSignature || pos + kEndSize + Get16(bytes, pos + 20) != tail) continue;
        TEnd end{size - static_cast<std::int64_t>(tail - pos), bytes.substr(pos), Get16(bytes, pos + 10),
                 Get32(bytes, pos + 12), Get32(bytes, pos + 16)};
        if (Get16(bytes, pos + 4) != 0 || Get16(bytes, pos + 6) != 0 || Get16(bytes, pos + 8) != end.Entries)
            Refuse("spans several disks");
        // A zip64 archive keeps its records between the central directory and this one.
        if (end.Entries == 0xFFFF || end.DirectoryOffset == kZip32Limit ||
            std::int64_t{end.DirectoryOffset} + end.DirectorySize != end.Position)
            Refuse("has zip64 records or bytes after its central directory");
        return end;
    }
    throw Exception("the file is no zip archive");
}

// A record of the central directory.
struct TEntry {
    std::size_t Record;  // where it begins in the directory
    std::string Name;
    std::uint32_t LocalOffset;
};

std::vector<TEntry> ReadEntries(const std::string& Directory, unsigned Count) {
    std::vector<TEntry> entries;
    std::size_t pos = 0;
    for (unsigned i = 0; i < Count; ++i) {
        if (pos + kCentralHeaderSize > Directory.size() || Get32(Directory, pos) != kCentralHeaderSignature)
            Refuse("has a damaged central directory");
        const std::size_t length =
            kCentralHeaderSize + Get16(Directory, pos + 28) + Get16(Directory, pos + 30) + Get16(Directory, pos + 32);
        if (pos + length > Directory.size()) Refuse("has a damaged central directory");
        if (Get32(Directory, pos + 20) == kZip32Limit || Get32(Directory, pos + 24) == kZip32Limit ||
            Get32(Directory, pos + 42) == kZip32Limit || Get16(Directory, pos + 34) != 0)
            Refuse("has zip64 records");
        entries.push_back(
            {pos, Directory.substr(pos + kCentralHeaderSize, Get16(Directory, pos + 28)), Get32(Directory, pos + 42)});
        pos += length;
    }
    return entries;
}

// Deflates a stream in blocks on other threads, several at a time. Each block
// is compressed on its own, primed with the 32 KiB before it and ended on a
// byte boundary, so that the blocks make one raw deflate stream that
// compresses about as well as one compressor's, in a fraction of the time
// on several cores. Memory stays within a few blocks.
class TBlockDeflater {
public:
    explicit TBlockDeflater(TFileStream& Out)
        : FOut(Out), FMaxPending(std::max(2u, std::min(8u, std::thread::hardware_concurrency()))) {}
    TBlockDeflater(const TBlockDeflater&) = delete;
    TBlockDeflater& operator=(const TBlockDeflater&) = delete;

    void Write(const char* Data, std::size_t Count) {
        Crc = static_cast<std::uint32_t>(crc32_z(Crc, reinterpret_cast<const Bytef*>(Data), Count));
        Size += Count;
        while (Count > 0) {
            const std::size_t count = std::min(Count, kBlock - FBlock.size());
            FBlock.append(Data, count);
            Data += count;
            Count -= count;
            if (FBlock.size() == kBlock) Dispatch(false);
        }
    }
    // Ends the stream and writes what is under way.
    void Finish() {
        Dispatch(true);
        while (!FPending.empty()) WriteOldest();
    }

    std::uint32_t Crc = 0;
    std::uint64_t Size = 0, Packed = 0;

private:
    // zlib's level 5 compresses a worksheet within 2% of its default level 6, in two thirds of the time.
    static constexpr int kLevel = 5;
    static constexpr std::size_t kBlock = 256 * 1024;
    static constexpr std::size_t kWindow = 32 * 1024;

    // Every block but the last is whole, and longer than the window.
    void Dispatch(bool Last) {
        if (FPending.size() == FMaxPending) WriteOldest();
        std::string dictionary = std::move(FDictionary);
        FDictionary = FBlock.substr(FBlock.size() - std::min(FBlock.size(), kWindow));
        // On its own thread where one can be started, else when its turn to be written comes.
        FPending.push_back(std::async(std::launch::async | std::launch::deferred, Compress, std::move(FBlock),
                                      std::move(dictionary), Last));
        FBlock.clear();
    }

    void WriteOldest() {
        const std::string packed = FPending.front().get();
        FPending.pop_front();
        FOut.Write(packed);
        Packed += packed.size();
    }

    static std::string Compress(const std::string& Block, const std::string& Dictionary, bool Last) {
        z_stream stream{};
        if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw Exception("zlib cannot deflate");
        std::string packed(deflateBound(&stream, Block.size()) + 16, '\0');
        if (!Dictionary.empty())
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(Dictionary.data()),
                                 static_cast<uInt>(Dictionary.size()));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Block.data()));
        stream.avail_in = static_cast<uInt>(Block.size());
        stream.next_out = reinterpret_cast<Bytef*>(packed.data());
        stream.avail_out = static_cast<uInt>(packed.size());
        // A sync flush ends the block on a byte boundary without ending the stream.
        const int status = deflate(&stream, Last ? Z_FINISH : Z_SYNC_FLUSH);
        packed.resize(packed.size() - stream.avail_out);
        deflateEnd(&stream);
        // Output space left over says that nothing is pending.
        if (status != (Last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0 || stream.avail_out == 0)
            throw Exception("zlib cannot deflate");
        return packed;
    }

    TFileStream& FOut;
    const std::size_t FMaxPending;  // blocks under way at most
    std::string FBlock;             // the block being filled
    std::string FDictionary;        // the last 32 KiB before it
    std::deque<std::future<std::string>> FPending;
};

// Inflates the raw deflate stream of an entry from In, hands its content to
// Filter and deflates what Filter gives into Out; the CRC-32 and size of the
// old content.
class TEntryStream {
public:
    TEntryStream() {
        if (inflateInit2(&FInflate, -MAX_WBITS) != Z_OK) throw Exception("zlib cannot inflate");
    }
    ~TEntryStream() { inflateEnd(&FInflate); }
    TEntryStream(const TEntryStream&) = delete;
    TEntryStream& operator=(const TEntryStream&) = delete;

    // Reads Packed bytes of In; returns whether they inflate to one whole stream.
    bool Run(TFileStream& In, std::uint64_t Packed, TZipEntryFilter& Filter, TBlockDeflater& Out) {
        std::vector<char> packed(kChunk), content(kChunk);
        std::string filtered;
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (FInflate.avail_in == 0) {
                if (Packed == 0) return false;
                const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(Packed, kChunk));
                In.ReadBuffer(packed.data(), count);
                Packed -= count;
                FInflate.next_in = reinterpret_cast<Bytef*>(packed.data());
                FInflate.avail_in = static_cast<uInt>(count);
            }
            FInflate.next_out = reinterpret_cast<Bytef*>(content.data());
            FInflate.avail_out = static_cast<uInt>(content.size());
            status = inflate(&FInflate, Z_NO_FLUSH);
            // Z_BUF_ERROR: no progress, which more input may bring.
            if (status != Z_OK && status != Z_STREAM_END && (status != Z_BUF_ERROR || FInflate.avail_in != 0))
                return false;
            const std::size_t count = content.size() - FInflate.avail_out;
            OldCrc = static_cast<std::uint32_t>(crc32_z(OldCrc, reinterpret_cast<const Bytef*>(content.data()), count));
            OldSize += count;
            Filter.Put(content.data(), count, filtered);
            Out.Write(filtered.data(), filtered.size());
            filtered.clear();
        }
        if (Packed != 0 || FInflate.avail_in != 0) return false;
        Filter.Finish(filtered);
        Out.Write(filtered.data(), filtered.size());
        Out.Finish();
        return true;
    }

    std::uint32_t OldCrc = 0;
    std::uint64_t OldSize = 0;

private:
    z_stream FInflate{};
};

}  // namespace

void RewriteZipEntry(const std::string& Source, const std::string& Target, const std::string& Name,
                     TZipEntryFilter& Filter) {
    TFileStream in(Source, fmOpenRead);
    TEnd end = FindEnd(in);
    std::string directory = ReadAt(in, end.DirectoryOffset, end.DirectorySize);
    const std::vector<TEntry> entries = ReadEntries(directory, end.Entries);
    const auto named = [&Name](const TEntry& E) { return E.Name == Name; };
    if (std::count_if(entries.begin(), entries.end(), named) != 1) Refuse("does not hold one entry " + Name);
    const TEntry& entry = *std::find_if(entries.begin(), entries.end(), named);
    const std::size_t record = entry.Record;
    const unsigned flags = Get16(directory, record + 8);
    if (Get16(directory, record + 10) != kDeflated || (flags & kEncryptedFlag))
        Refuse("holds " + Name + " otherwise than deflated");

    // The entry runs from its local header to the next entry's, or to the central directory.
    std::int64_t next = end.DirectoryOffset;
    for (const TEntry& other : entries)
        if (other.LocalOffset > entry.LocalOffset) next = std::min<std::int64_t>(next, other.LocalOffset);
    std::string local = ReadAt(in, entry.LocalOffset, kLocalHeaderSize);
    if (Get32(local, 0) != kLocalHeaderSignature) Refuse("has a damaged local header for " + Name);
    if (Get32(local, 18) == kZip32Limit || Get32(local, 22) == kZip32Limit) Refuse("has zip64 records");
    local += ReadAt(in, entry.LocalOffset + static_cast<std::int64_t>(kLocalHeaderSize),
                    Get16(local, 26) + Get16(local, 28));
    const std::uint32_t packed = Get32(directory, record + 20);
    if (std::int64_t{entry.LocalOffset} + static_cast<std::int64_t>(local.size()) + packed > next)
        Refuse("has a damaged entry " + Name);

    TFileStream out(Target, fmCreate);
    CopyRange(in, 0, entry.LocalOffset, out);
    // The new entry has its CRC-32 and sizes in its local header, and no data descriptor.
    Put16(local, 6, Get16(local, 6) & ~kDataDescriptorFlag);
    out.Write(local);
    TEntryStream stream;
    TBlockDeflater deflater(out);
    in.Seek(entry.LocalOffset + static_cast<std::int64_t>(local.size()), soBeginning);
    if (!stream.Run(in, packed, Filter, deflater) || stream.OldCrc != Get32(directory, record + 16) ||
        stream.OldSize != Get32(directory, record + 24))
        Refuse("has a damaged entry " + Name);
    if (deflater.Size >= kZip32Limit || deflater.Packed >= kZip32Limit)
        Refuse("would need zip64 records for " + Name + ", which grows past 4 GiB");
    const std::int64_t moved = out.Position() - next;
    const std::int64_t after = out.Position();
    Put32(local, 14, deflater.Crc);
    Put32(local, 18, deflater.Packed);
    Put32(local, 22, deflater.Size);
    out.Seek(entry.LocalOffset, soBeginning);
    out.Write(local.data(), kLocalHeaderSize);
    out.Seek(after, soBeginning);
    CopyRange(in, next, end.DirectoryOffset, out);

    for (const TEntry& other : entries)
        if (other.LocalOffset > entry.LocalOffset) Put32(directory, other.Record + 42, other.LocalOffset + moved);
    Put16(directory, record + 8, flags & ~kDataDescriptorFlag);
    Put32(directory, record + 16, deflater.Crc);
    Put32(directory, record + 20, deflater.Packed);
    Put32(directory, record + 24, deflater.Size);
    const std::int64_t directoryOffset = out.Position();
    if (directoryOffset + static_cast<std::int64_t>(directory.size()) >= static_cast<std::int64_t>(kZip32Limit))
        Refuse("would need zip64 records, as it grows past 4 GiB");
    out.Write(directory);
    Put32(end.Bytes, 16, static_cast<std::uint64_t>(directoryOffset));
    out.Write(end.Bytes);
    out.Close();
}

}  // namespace tabulon
