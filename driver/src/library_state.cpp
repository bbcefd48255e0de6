// The library-wide state: last error code, progress counters and stop flag,
// the results of the last identification, the block limit, the sleeper and
// the line watch.
#include "library_state.h"

#include "vemtar9.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vemtar9 {

namespace {

std::atomic<std::uint8_t> g_error{0};
std::atomic<bool> g_marchIncomplete{false};
std::atomic<std::int32_t> g_position{0};
std::atomic<std::int32_t> g_max{0};
std::atomic<bool> g_stop{false};
std::atomic<std::uint8_t> g_blockLimit{32};
RegisterInfo g_info;

Sleeper& CurrentSleeper()
{
    static Sleeper sleeper;
    return sleeper;
}

LineWatch& Watch()
{
    static LineWatch watch;
    return watch;
}

// The watch of a host program that exports one: the test programs that drive
// this library, built, against a simulated register.
LineWatch HostWatch()
{
    using Purged = void (*)();
    using MayStillAnswer = bool (*)(std::uint64_t, std::uint64_t);
    const auto purged = reinterpret_cast<Purged>(dlsym(RTLD_DEFAULT, "vemtar9_line_purged"));
    const auto mayStillAnswer = reinterpret_cast<MayStillAnswer>(dlsym(RTLD_DEFAULT, "vemtar9_line_may_still_answer"));
    if (!purged || !mayStillAnswer)
        return {};
    return {purged, mayStillAnswer};
}

}  // namespace

void SetError(std::uint8_t code) { g_error.store(code); }
std::uint8_t LastError() { return g_error.load(); }

void SetMarchIncomplete(bool incomplete) { g_marchIncomplete.store(incomplete); }
bool MarchIncomplete() { return g_marchIncomplete.load(); }

void ResetProgress()
{
    g_max.store(0);
    ResetProgressPositionAndStop();
}

void ResetProgressPositionAndStop()
{
    g_position.store(0);
    g_stop.store(false);
}

void SetProgressMax(std::int32_t max) { g_max.store(max); }
std::int32_t ProgressPosition() { return g_position.load(); }
std::int32_t ProgressMax() { return g_max.load(); }

bool AdvanceProgress(std::int32_t n)
{
    // A step of the exchange may have set its own code since the stop was
    // asked for (a trading probe that times out sets 22): a stop is a stop.
    if (g_stop.load()) {
        SetError(VEMTAR9_ERR_STOPPED);
        return true;
    }
    g_position.fetch_add(n);
    return false;
}

void AdvanceProgressUnstoppable(std::int32_t n) { g_position.fetch_add(n); }

void RequestStop()
{
    SetError(VEMTAR9_ERR_STOPPED);
    g_stop.store(true);
}

RegisterInfo& Identified() { return g_info; }

bool IsTradingFamily(std::uint8_t model) { return model == 1 || model == 3; }

std::uint8_t BlockLimit() { return g_blockLimit.load(); }
void SetBlockLimit(std::uint8_t bytes) { g_blockLimit.store(bytes); }

void SetSleeper(Sleeper sleeper) { CurrentSleeper() = std::move(sleeper); }

void Wait(int milliseconds)
{
    if (const Sleeper& sleeper = CurrentSleeper())
        sleeper(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetLineWatch(LineWatch watch) { Watch() = std::move(watch); }

const LineWatch& CurrentLineWatch()
{
    static const LineWatch host = HostWatch();
    const LineWatch& own = Watch();
    return own ? own : host;
}

}  // namespace vemtar9
