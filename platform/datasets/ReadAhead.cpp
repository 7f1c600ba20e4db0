/*
 * Copies the rows of a dataset on a second thread into batches, each holding its rows' values plus
 * one byte buffer for their text and blobs. The constructor copies the current row into the first
 * batch and then starts Read. Read fills batches and queues them under FMutex, waiting on FChanged
 * while QueuedBatches are queued. Next steps through the current batch, then swaps in the next
 * queued one and hands the used batch to FSpare for reuse. Stop sets FStopping, wakes the thread
 * and joins it.
 */
#include "platform/datasets/ReadAhead.h"

namespace tabulon {

TReadAhead::TReadAhead(TDataSet& DataSet)
    : FDataSet(DataSet),
      FFieldCount(DataSet.FieldCount()),
      FDateFields(static_cast<std::size_t>(FFieldCount)),
      FCurrent(std::make_unique<TBatch>()) {
    // Values are copied by column; a field moved in the list still reads its own.
    for (int i = 0; i < FFieldCount; ++i) {
        const TField* field = DataSet.Fields(i);
        const TFieldType type = field->DataType();
        // FieldNo counts from 1, so field number 3 marks entry 2.
        FDateFields[static_cast<std::size_t>(field->FieldNo() - 1)] =
            type == ftDate || type == ftTime || type == ftDateTime;
    }
    // The first batch holds only the current row and is sealed at once, so Row() is valid with
    // FRow 0 before any batch arrives.
    CopyRow(*FCurrent);
    Seal(*FCurrent);
    // Started last: from here on only Read touches FDataSet.
    FThread = std::thread(&TReadAhead::Read, this);
}

TReadAhead::~TReadAhead() { Stop(); }

void TReadAhead::Stop() {
    {
        const std::lock_guard lock(FMutex);
        FStopping = true;
    }
    FChanged.notify_all();
    // Once joined the thread is no longer joinable, so Stop followed by the destructor joins only
    // once.
    if (FThread.joinable()) FThread.join();
}

void TReadAhead::CopyRow(TBatch& Batch) {
    for (int i = 0; i < FFieldCount; ++i) {
        TRawValue value = FDataSet.GetRawValue(i);
        if (value.Kind == TRawValue::rvText || value.Kind == TRawValue::rvBlob) {
            // The offset stands in for the view until the batch is complete:
            // appending may move the bytes.
            value.Integer = static_cast<std::int64_t>(Batch.Bytes.size());
            // Example: a 5-byte text appended to 100 bytes gets offset 100.
            Batch.Bytes.append(value.Bytes);
            // The ISO reading uses the view that still points at the source's value, which Seal
            // later replaces.
            if (FDateFields[static_cast<std::size_t>(i)])
                value.Iso = TryIsoToDateTime(value.Bytes, value.Float) ? TRawValue::isDate : TRawValue::isNotDate;
        }
        Batch.Values.push_back(value);
    }
    ++Batch.Rows;
}

void TReadAhead::Seal(TBatch& Batch) {
    for (TRawValue& value : Batch.Values) {
        // Views are taken only after the last append, since an append can reallocate Bytes;
        // Integer still holds the offset from CopyRow.
        if (value.Kind == TRawValue::rvText || value.Kind == TRawValue::rvBlob)
            value.Bytes = std::string_view(Batch.Bytes.data() + value.Integer, value.Bytes.size());
    }
}

std::unique_ptr<TReadAhead::TBatch> TReadAhead::TakeBatch() {
    std::unique_ptr<TBatch> batch;
    {
        const std::lock_guard lock(FMutex);
        if (!FSpare.empty()) {
            batch = std::move(FSpare.back());
            FSpare.pop_back();
        }
    }
    // A reused batch is emptied here; its buffers keep their capacity.
    if (!batch) return std::make_unique<TBatch>();
    batch->Values.clear();
    batch->Bytes.clear();
    batch->Rows = 0;
    batch->End = false;
    batch->Error = nullptr;
    return batch;
}

void TReadAhead::Read() {
    for (;;) {
        std::unique_ptr<TBatch> batch = TakeBatch();
        // A row is never split, so a batch can pass BatchBytes by the text of its last row.
        while (batch->Rows < BatchRows && batch->Bytes.size() < BatchBytes && !FStopping) {
            try {
                if (!FDataSet.InternalNext()) {
                    batch->End = true;
                    break;
                }
                CopyRow(*batch);
            } catch (...) {
                // The exception travels with the rows read before it, so Next raises it only after
                // they are used.
                batch->Error = std::current_exception();
                break;
            }
        }
        Seal(*batch);
        std::unique_lock lock(FMutex);
        // Rows read are always queued, also when stopping: the source already stands past them.
        FChanged.wait(lock, [this] { return FQueue.size() < QueuedBatches || FStopping; });
        // After a batch marked by End, Error or a stop, FFinished tells Next that nothing follows.
        const bool last = batch->End || batch->Error || FStopping;
        FQueue.push_back(std::move(batch));
        if (last) FFinished = true;
        lock.unlock();
        FChanged.notify_all();
        if (last) return;
    }
}

TReadAhead::TStep TReadAhead::Next() {
    // No lock is needed here: only the caller's thread touches FCurrent.
    if (FRow + 1 < FCurrent->Rows) {
        ++FRow;
        return rsRow;
    }
    // The current row stays current until a next one is there.
    for (;;) {
        if (FCurrent->Error) std::rethrow_exception(FCurrent->Error);
        if (FCurrent->End) return rsEnd;
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FQueue.empty() || FFinished; });
        // Finished and empty only after a stop, since an End or Error batch would have been caught
        // above.
        if (FQueue.empty()) return rsDrained;
        std::unique_ptr<TBatch> next = std::move(FQueue.front());
        FQueue.pop_front();
        const bool hasRows = next->Rows > 0;
        if (hasRows) {
            std::swap(FCurrent, next);
            FRow = 0;
        } else {
            FCurrent->End = next->End;
            FCurrent->Error = next->Error;
        }
        // After the swap, next holds the old current batch, so either way the batch no longer in
        // use goes back.
        FSpare.push_back(std::move(next));
        lock.unlock();
        FChanged.notify_all();
        if (hasRows) return rsRow;
    }
}

}  // namespace tabulon
