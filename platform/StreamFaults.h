#pragma once
// Output failures on demand, for tests that check how a run ends when its
// file cannot be written at any one step: a full disk, a lost device.
namespace tabulon {

// From now on, the Count-th Write or Flush of a file stream of this thread,
// and every one after it, raises EWriteError as a full disk does; 0 turns the
// failures off. The count starts again at every call.
void FailFileStreamsAt(long long Count);
// The Write and Flush calls of this thread's file streams since the last
// FailFileStreamsAt.
long long FileStreamCalls();

}  // namespace tabulon
