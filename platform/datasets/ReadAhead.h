#pragma once
// Rows of a dataset read on a second thread, ahead of the thread that uses them.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/datasets/DB.h"

namespace tabulon {

// Copies of the rows after a dataset's current one, read by a thread of its
// own into a bounded queue of row batches, so that stepping through the
// source and using the values overlap. The dataset's own First, Next and
// fields read from here while it exists; only the reading thread touches the
// dataset's source, and only this class's caller touches the copies. Text in
// date and time fields is read as a date on the reading thread too.
class TReadAhead {
public:
    // Rows per batch, bytes of text per batch (a batch ends at whichever comes
    // first) and batches queued: what the copies hold at most, whatever the
    // number of rows.
    static constexpr int BatchRows = 256;
    static constexpr std::size_t BatchBytes = 256 * 1024;
    static constexpr std::size_t QueuedBatches = 4;

    enum TStep {
        rsRow,     // the next row is current
        rsEnd,     // the dataset has no more rows
        rsDrained  // stopped, and every row read is used: the source stands on the current row
    };

    // Copies the current row of DataSet and starts reading the rows after it.
    explicit TReadAhead(TDataSet& DataSet);
    // Stops the reading thread.
    ~TReadAhead();
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    // The values of the current row, by field index.
    const TRawValue* Row() const { return FCurrent->Values.data() + static_cast<std::size_t>(FRow) * FFieldCount; }
    // Moves to the next row read; waits for the reading thread when it is
    // behind, and raises what stepping the source raised, in its place.
    TStep Next();
    // Asks the reading thread to stop and waits for it; the rows it read are
    // still handed out by Next.
    void Stop();

private:
    struct TBatch {
        std::vector<TRawValue> Values;  // Rows x field count
        std::string Bytes;              // the text and blob values, one after the other
        int Rows = 0;
        bool End = false;          // the source has no rows after these
        std::exception_ptr Error;  // stepping the source after these rows raised this
    };

    void Read();
    // Copies the source's current row into Batch.
    void CopyRow(TBatch& Batch);
    // Points the text and blob values of a complete batch at its bytes.
    static void Seal(TBatch& Batch);
    std::unique_ptr<TBatch> TakeBatch();

    // Read by the reading thread for every value.
    TDataSet& FDataSet;
    const int FFieldCount;
    std::vector<bool> FDateFields;  // text in these is read as ISO dates on the reading thread

    // Changed by the caller for every row. On a cache line of their own: were
    // they to share one with the members above, the line would go from core to
    // core on every row, and whether they do depends on where the object lands.
    static constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) std::unique_ptr<TBatch> FCurrent;
    int FRow = 0;

    alignas(kCacheLine) std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::unique_ptr<TBatch>> FQueue;
    std::vector<std::unique_ptr<TBatch>> FSpare;  // used batches, handed back for reuse
    std::atomic<bool> FStopping{false};           // set under FMutex, also read between rows without it
    bool FFinished = false;
    std::thread FThread;
};

}  // namespace tabulon
