// Tests of the command frames, checksums, block transfers, page split, region
// checksum and route-list commands against the register simulator.
#include "com_port.h"
#include "identify.h"
#include "protocol.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace vemtar9;
using vemtar9::sim::Fault;

// Checks the driver from both ends: what its calls return, and which frames and memory bytes the
// simulated register recorded. This first test needs no register and pins frame layout and
// checksums to literal bytes. The others start a register through the fixture below, and most of
// them also identify the port and drop the frames that took. A fault, a forced route address or a
// recording sleeper has to be set up before the call it is meant to affect.
TEST(Checksums, FrameDataAndRegion)
{
    std::uint8_t frame[11];
    BuildFrame(frame, CmdTradingMemory, DirRead, 1, 0, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(frame, frame + 10),
              (std::vector<std::uint8_t>{0xA1, 0, 0, 1, 0, 0, 0xF0, 0, 0, 0}));
    // The check byte is the complement of the 8-bit sum of the ten bytes before it: 0xA1 + 0x01 +
    // 0xF0 = 0x192, low byte 0x92, complement 0x6D.
    EXPECT_EQ(frame[10], static_cast<std::uint8_t>(~(0xA1 + 1 + 0xF0)));
    // Length and address travel high byte first. Byte 6 is 0x00 here but 0xF0 in the frame above,
    // and the simulator drops a frame whose byte 6 does not fit its family.
    BuildFrame(frame, CmdTransportMemory, DirWrite, 0x0102, 0xABCD, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(frame, frame + 10),
              (std::vector<std::uint8_t>{0x01, 1, 0x01, 0x02, 0xAB, 0xCD, 0x00, 0, 0, 0}));

    const std::uint8_t data[3] = {0xFF, 0x02, 0x01};
    // 0xFF + 0x02 + 0x01 = 0x102: the data checksum keeps the low byte 0x02, the region sum all 16
    // bits.
    EXPECT_EQ(DataChecksum(data, 3), 0x02);
    EXPECT_EQ(RegionSum16(data, 3), 0x0102);
    for (unsigned sum : {0x0000u, 0x0102u, 0xFFFEu, 0x00FFu})
        EXPECT_EQ(RegionCheckByte(static_cast<std::uint16_t>(sum)) & 1, 1) << sum;
    // Low byte 0x02 with the lowest bit set gives 0x03; the high byte of the sum plays no part.
    EXPECT_EQ(RegionCheckByte(0x0102), 0x03);
}

class ProtocolTest : public vemtar9::testing::SimulatorTest {
protected:
    // An open, identified port on a register of `model`.
    void Open(int model)
    {
        Start(model);
        ASSERT_TRUE(port.OpenPort(Port));
        ASSERT_TRUE(IdentifyKKM(port));
        // Identification sends commands of its own, so without this the frame counts in the tests
        // would include them.
        simulator->ClearFrames();
    }
    TCOMPort port;
};

TEST_F(ProtocolTest, BlockLimitRefusesLongTransfersWithoutTouchingTheLine)
{
    // The port is opened but not identified. In this state 33 bytes are too many, while the region
    // test below reads 64 at a time on the same model after identification.
    Start(4);
    ASSERT_TRUE(port.OpenPort(Port));
    std::uint8_t buffer[33] = {};
    EXPECT_FALSE(port.WriteBlock(buffer, 33));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_WRITE);
    EXPECT_FALSE(port.ReadBlock(buffer, 33));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ);
    EXPECT_TRUE(simulator->Frames().empty());
}

TEST_F(ProtocolTest, WaitsBeforeAndBetweenTheSteps)
{
    Open(4);
    std::vector<int> waits;
    // The sleeper notes each wait instead of sleeping, so the test compares the sequence of waits
    // and does not depend on elapsed time.
    SetSleeper([&](int ms) { waits.push_back(ms); });
    std::uint8_t data[4];
    ASSERT_TRUE(ReadMemory(port, data, 0x1000, 4));
    EXPECT_EQ(waits, (std::vector<int>{20, 5, 5, 5}));
    waits.clear();
    ASSERT_TRUE(WriteMemory(port, data, 0x1000, 4));
    EXPECT_EQ(waits, (std::vector<int>{20, 5, 5, 5}));
}

TEST_F(ProtocolTest, WriteSplitsAtThePageBoundary)
{
    Open(4);
    std::uint8_t data[10];
    // Ten different values, so that a wrong offset or swapped parts would show in the final memory
    // comparison.
    std::iota(data, data + 10, 1);
    ASSERT_TRUE(WriteMemory(port, data, 0x0FFC, 10));
    auto frames = simulator->Frames();
    ASSERT_EQ(frames.size(), 2u);
    // 0x0FFC to 0x0FFF takes four bytes, and the remaining six start at 0x1000.
    EXPECT_EQ(frames[0].Address(), 0x0FFC);
    EXPECT_EQ(frames[0].Length(), 4);
    EXPECT_EQ(frames[1].Address(), 0x1000);
    EXPECT_EQ(frames[1].Length(), 6);
    EXPECT_EQ(simulator->Peek(0x0FFC, 10), std::vector<std::uint8_t>(data, data + 10));

    simulator->ClearFrames();
    // 0x1FF6 + 10 = 0x2000, so the last byte lies at 0x1FFF and no second, empty part may be sent.
    ASSERT_TRUE(WriteMemory(port, data, 0x1FF6, 10));  // ends exactly at the boundary
    EXPECT_EQ(simulator->Frames().size(), 1u);
}

TEST_F(ProtocolTest, SecondPartIsNotSentAfterTheFirstFails)
{
    Open(4);
    std::uint8_t data[10] = {};
    simulator->InjectFault(Fault::WriteRefused, 0x0FFC);
    EXPECT_FALSE(WriteMemory(port, data, 0x0FFC, 10));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_WRITE);
    // The simulator records a frame before it handles it, so the refused first part is the one
    // frame counted.
    EXPECT_EQ(simulator->Frames().size(), 1u);
}

TEST_F(ProtocolTest, TradingRepliesAreAcceptedByTheirMarkerAlone)
{
    Open(1);
    simulator->Poke(0x2000, {7, 8});
    std::uint8_t data[2] = {};
    // This fault spoils the check byte of the reply frame but leaves the marker in its first byte
    // intact, and the data behind it must still arrive.
    simulator->InjectFault(Fault::BadReplyCheck);
    ASSERT_TRUE(ReadMemory(port, data, 0x2000, 2));
    EXPECT_EQ(data[1], 8);
    simulator->InjectFault(Fault::BadReplyCheck);
    EXPECT_TRUE(WriteMemory(port, data, 0x2000, 2));
    // Here the marker itself is replaced by 0x00, which the driver has to reject.
    simulator->InjectFault(Fault::WrongReply);
    EXPECT_FALSE(ReadMemory(port, data, 0x2000, 2));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
}

TEST_F(ProtocolTest, RegionChecksumCoversTheRegionAndIsOdd)
{
    Open(4);
    std::vector<std::uint8_t> region(0x5D - 0x05 + 1);
    std::iota(region.begin(), region.end(), 0x40);
    simulator->Poke(0x0005, region.data(), region.size());
    ASSERT_TRUE(WriteRegionChecksum(port, 0x0005, 0x005D, 0x005E));
    unsigned sum = std::accumulate(region.begin(), region.end(), 0u);
    // The 89 bytes run from 0x40 to 0x98 and add up to 0x258C, so the check byte is 0x8C | 1 =
    // 0x8D.
    EXPECT_EQ(simulator->Peek(0x005E, 1)[0], static_cast<std::uint8_t>((sum & 0xFF) | 1));
    // 89 bytes at block size 64: two reads, then the check byte.
    EXPECT_EQ(simulator->Frames().size(), 3u);
}

TEST_F(ProtocolTest, RouteListCommands)
{
    Open(4);
    simulator->SetMarchCount(3);
    std::uint8_t count = 0;
    ASSERT_TRUE(GetMarchCount(port, count));
    EXPECT_EQ(count, 3);

    std::uint8_t header[48] = {};
    std::uint16_t address = 0;
    simulator->SetNextMarchAddress(0x3000);
    std::vector<int> waits;
    SetSleeper([&](int ms) { waits.push_back(ms); });
    ASSERT_TRUE(AddMarchEntry(port, header, 48, 100, address));
    EXPECT_EQ(address, 0x3000);
    // The forced address replaces just the answer: the simulator still places the route and raises
    // the count from 3 to 4.
    EXPECT_EQ(simulator->MarchCount(), 4);
    // 300 ms for the count, then 25 ms per stored route plus 50 ms, then 50 ms.
    EXPECT_NE(std::find(waits.begin(), waits.end(), 300), waits.end());
    EXPECT_NE(std::find(waits.begin(), waits.end(), 3 * 25 + 50), waits.end());
    const auto frames = simulator->Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().Command(), CmdMarchList);
    // The 48 header bytes count their last one as check byte, and the simulator reads length + 1
    // bytes.
    EXPECT_EQ(frames.back().Length(), 47);
    // The stored header has a stop count of zero, so its link leads straight to the end mark and
    // the commit finds an intact list.
    EXPECT_TRUE(CommitMarchs(port));
    // A refused commit is a failure of its own.
    simulator->InjectFault(sim::Fault::WriteRefused, 0xFFFF);
    // Clears the error left by earlier calls, so that the code checked below can come from this
    // commit alone.
    SetError(0);
    EXPECT_FALSE(CommitMarchs(port));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
}

TEST_F(ProtocolTest, RouteListAppendFailures)
{
    Open(4);
    std::uint8_t header[48] = {};
    std::uint16_t address = 0;
    struct Case { std::uint8_t count; std::uint16_t reply; std::uint16_t body; std::uint8_t error; };
    // The third reply lies one byte below the area start 0x280A. In the fourth, 0xFE60 + 0x11 =
    // 0xFE71 passes the area end 0xFE70 by one.
    const Case cases[] = {
        {127, 0x3000, 10, VEMTAR9_ERR_TOO_MANY_MARCHS},
        {5, 0xFFFF, 10, VEMTAR9_ERR_MARCH_EXISTS},
        {5, 0x2809, 10, VEMTAR9_ERR_NO_ROOM},
        {5, 0xFE60, 0x11, VEMTAR9_ERR_NO_ROOM},
    };
    for (const Case& c : cases) {
        // Set anew in each round, because a route the simulator places raises the count.
        simulator->SetMarchCount(c.count);
        // The same header is sent each time, which PlaceMarch would refuse as a duplicate once
        // stored; the forced address overrides that answer.
        simulator->SetNextMarchAddress(c.reply);
        SetError(0);
        EXPECT_FALSE(AddMarchEntry(port, header, 48, c.body, address)) << std::hex << c.reply;
        EXPECT_EQ(LastError(), c.error) << std::hex << c.reply;
    }
    simulator->SetMarchCount(5);
    simulator->SetNextMarchAddress(0xFE60);
    EXPECT_TRUE(AddMarchEntry(port, header, 48, 0x10, address));  // ends exactly at the area end
}

}  // namespace
