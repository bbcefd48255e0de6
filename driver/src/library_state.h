// The library-wide state: last error code, progress counters and stop flag,
// the results of the last identification, the block limit, the sleeper
// through which the protocol's fixed waits go and the line watch of tests.
#pragma once

#include <cstdint>
#include <functional>

namespace vemtar9 {

// ---- Error code: set by the failing step, never cleared on success ----
void SetError(std::uint8_t code);
std::uint8_t LastError();

// ---- Whether a failed route write may have left its route incomplete ----
void SetMarchIncomplete(bool incomplete);
bool MarchIncomplete();

// ---- Progress; read and stopped from other threads ----
// Position and maximum 0, stop flag cleared.
void ResetProgress();
// Position 0 and stop flag cleared; the maximum is left alone.
void ResetProgressPositionAndStop();
void SetProgressMax(std::int32_t max);
std::int32_t ProgressPosition();
std::int32_t ProgressMax();
// Adds n to the position unless a stop was asked for; true (with error 32)
// when it was.
bool AdvanceProgress(std::int32_t n);
// Adds n to the position even while a stop is asked for: for the steps that
// must finish once begun.
void AdvanceProgressUnstoppable(std::int32_t n);
// Sets the stop flag and error 32.
void RequestStop();

// ---- Results of the last identification ----
struct RegisterInfo {
    std::uint8_t model = 0;
    char serial[12] = {};  // decimal text, NUL-terminated
    bool shiftClosed = false;
    bool tapeClosed = false;
    std::uint8_t tovarBaseType = 0;
    std::uint16_t tovarCapacity = 0;
    std::uint8_t cardBaseType = 0;
    std::uint16_t cardCapacity = 0;
    std::uint16_t cardBaseStart = 0;
};
// Written only by identification, on the thread of the running device function.
RegisterInfo& Identified();

bool IsTradingFamily(std::uint8_t model);

// ---- Block limit of reads and writes: 32 or 64 bytes ----
std::uint8_t BlockLimit();
void SetBlockLimit(std::uint8_t bytes);

// ---- Fixed waits of the protocol ----
using Sleeper = std::function<void(int milliseconds)>;
// Real sleeps unless a test installs another sleeper; an empty one restores them.
void SetSleeper(Sleeper sleeper);
void Wait(int milliseconds);

// ---- Line watch: how a test follows a register simulated in-process ----
// A simulated register answers from another thread, which a loaded machine
// can hold up for longer than the line's time-outs. With a watch installed, a
// read that times out goes on waiting while the watch says the register may
// still answer; without one (always outside tests) the time-outs are final.
// A test linking the library's objects installs its watch; one that loads the
// built library exports the two C functions
//   void vemtar9_line_purged(void);
//   bool vemtar9_line_may_still_answer(uint64_t written, uint64_t received);
// which stand for the watch while none is installed. Programs other than
// those tests export neither.
struct LineWatch {
    // The driver discarded what the line held: counting starts again.
    std::function<void()> purged;
    // Whether the register may still send, given the bytes the driver has
    // written since the last purge and received since its last write.
    std::function<bool(std::uint64_t written, std::uint64_t received)> mayStillAnswer;

    explicit operator bool() const { return purged && mayStillAnswer; }
};
// An empty watch makes the time-outs final again, or leaves them to the
// host's watch.
void SetLineWatch(LineWatch watch);
const LineWatch& CurrentLineWatch();

}  // namespace vemtar9
