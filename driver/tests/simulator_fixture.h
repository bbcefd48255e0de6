// A test fixture with a simulated register on COM1, instant protocol waits and
// a line watch that waits out a register held up by a loaded machine.
#pragma once

#include "library_state.h"
#include "register_simulator.h"

#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemtar9::testing {

class SimulatorTest : public ::testing::Test {
protected:
    static constexpr std::uint8_t Port = 1;

    void SetUp() override
    {
        SetSleeper([](int) {});
        WatchLine();
    }
    void TearDown() override
    {
        SetLineWatch({});
        SetSleeper({});
    }

    // Reads that time out wait on while the simulator may still answer.
    void WatchLine()
    {
        SetLineWatch({[this] {
                           if (simulator)
                               simulator->LinePurged();
                       },
                       [this](std::uint64_t written, std::uint64_t received) {
                           return simulator && simulator->MayStillAnswer(written, received);
                       }});
    }

    sim::RegisterSimulator& Start(int model, std::uint32_t serial = 123456)
    {
        simulator = std::make_unique<sim::RegisterSimulator>(model, serial);
        simulator->AttachTo(Port);
        return *simulator;
    }

    // Frames the driver sent to addresses lo..hi, leaving out identification.
    std::vector<sim::Frame> FramesIn(std::uint16_t lo, std::uint16_t hi) const
    {
        std::vector<sim::Frame> out;
        for (const sim::Frame& f : simulator->Frames()) {
            if (f.Address() >= lo && f.Address() <= hi)
                out.push_back(f);
        }
        return out;
    }

    // Memory writes the driver sent; identification only reads.
    std::size_t Writes() const
    {
        std::size_t n = 0;
        for (const sim::Frame& f : simulator->Frames())
            n += f.Direction() == 1;
        return n;
    }

    static std::string Utf8(const char* cp1251) { return platform::CodePageToUtf8(cp1251, 1251); }

    std::unique_ptr<sim::RegisterSimulator> simulator;
};

}  // namespace vemtar9::testing
