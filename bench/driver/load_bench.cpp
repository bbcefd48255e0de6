// Reads the whole route area of a model-4 register through Load, against the
// register simulator pacing its line at 9600 baud, with the protocol's real
// waits. Prints the measured time, the bound given by the line time plus the
// fixed waits and time-outs of the protocol, and their ratio.
//
// A real line holds the driver's write until its bytes are on the wire, and
// its reply time-outs start from there; a pseudo-terminal takes the bytes at
// once, so the simulator, pacing what it reads, answers later than the
// driver's time-outs allow. As in the tests, a line watch lets the driver
// wait on while the simulator may still answer; nothing else changes.
#include "library_state.h"
#include "platform/base/codepage.h"
#include "register_layout.h"
#include "register_simulator.h"
#include "vemtar9.h"

#include <chrono>
#include <cstdio>
#include <string>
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
    vemtar9::SetLineWatch({[&simulator] { simulator.LinePurged(); },
                           [&simulator](std::uint64_t written, std::uint64_t received) {
                               return simulator.MayStillAnswer(written, received);
                           }});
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
        // The library's texts are in code page 1251.
        const std::string why = ok ? "the data differs" : platform::CodePageToUtf8(GetErrorDesc(), 1251);
        std::fprintf(stderr, "Load failed: %s\n", why.c_str());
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
