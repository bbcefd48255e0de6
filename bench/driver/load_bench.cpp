// Reads the whole route area of a model-4 register through Load, against the
// register simulator pacing its line at 9600 baud, with the protocol's real
// waits. Prints the measured time, the bound given by the line time plus the
// fixed waits and time-outs of the protocol, and their ratio.
#include "register_layout.h"
#include "register_simulator.h"
#include "vemtar9.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Model = 4;
constexpr double ByteSeconds = 10.0 / 9600.0;  // start bit, 8 data bits, stop bit
constexpr int FrameBytes = 11;
constexpr int BlockSize = 64;

struct Cost {
    long bytes = 0;
    long waitMs = 0;
    void Add(const Cost& other)
    {
        bytes += other.bytes;
        waitMs += other.waitMs;
    }
};

// A transport-family memory read of n bytes: frame, echo, n zeros and their
// check byte, reply frame, n data bytes and their check byte; waits of 20 ms
// before the frame and 5 ms before the echo, the zeros and the reply.
Cost ReadMemoryCost(int n) { return {FrameBytes + 1 + (n + 1) + FrameBytes + (n + 1), 20 + 5 + 5 + 5}; }

Cost IdentificationCost()
{
    Cost cost;
    // The trading probe goes out and its 13-byte reply times out.
    cost.Add({FrameBytes, 100 + 2 * 13});
    // The transport probe: frame, echo, data byte and check, 13-byte reply.
    cost.Add({FrameBytes + 1 + 2 + 13, 0});
    cost.Add(ReadMemoryCost(4));  // firmware tag
    cost.Add(ReadMemoryCost(4));  // serial number
    cost.Add(ReadMemoryCost(1));  // control tape state
    cost.Add(ReadMemoryCost(1));  // shift state
    return cost;
}

}  // namespace

int main()
{
    vemtar9::sim::RegisterSimulator simulator(Model);
    simulator.AttachTo(1);
    simulator.SetLinePacing(true);
    const std::uint16_t start = vemtar9::sim::MarchAreaStart(Model);
    const std::uint16_t size = static_cast<std::uint16_t>(vemtar9::sim::MarchAreaEnd(Model) - start);
    std::vector<std::uint8_t> pattern(size);
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i * 7 + 3);
    simulator.Poke(start, pattern.data(), pattern.size());

    std::vector<std::uint8_t> data(size);
    const auto begin = std::chrono::steady_clock::now();
    const bool ok = Load(1, VEMTAR9_MEMORY_REGISTER, data.data(), size, start, size);
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!ok || data != pattern) {
        std::fprintf(stderr, "Load failed: error %s\n", ok ? "(data differs)" : "code set");
        return 1;
    }

    Cost cost = IdentificationCost();
    for (int done = 0; done < size; done += BlockSize)
        cost.Add(ReadMemoryCost(size - done < BlockSize ? size - done : BlockSize));
    const double bound = static_cast<double>(cost.bytes) * ByteSeconds + cost.waitMs / 1000.0;

    std::printf("route area of model %d: %u bytes at 0x%04X\n", Model, static_cast<unsigned>(size),
                static_cast<unsigned>(start));
    std::printf("measured: %.3f s\n", measured);
    std::printf("bound (line time %.3f s + fixed waits %.3f s): %.3f s\n",
                static_cast<double>(cost.bytes) * ByteSeconds, cost.waitMs / 1000.0, bound);
    std::printf("ratio measured/bound: %.3f\n", measured / bound);
    return 0;
}
