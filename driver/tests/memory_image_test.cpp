// Tests of Load and Save, and through them of the device-function frame:
// pieces and frames, page split, faults of the line and the register, stop
// at a known block, progress and argument checks.
#include "library_state.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <thread>

namespace {

using namespace vemtar9;
using vemtar9::sim::Fault;

// Moves blocks between a caller's array and the memory of a simulated register, and checks the
// bytes, the frames that carried them and the progress counters. Start chooses the model and comes
// before memory is filled with Pattern or Poke and before a fault is set. FramesIn is limited to
// the address range of the test, which keeps the identification exchange that comes before a
// transfer out of the counts. Faults and callbacks are tied to an address too, so they strike a
// chosen block and not the identification.
class MemoryImageTest : public vemtar9::testing::SimulatorTest {
protected:
    // Fills register memory from `address` with a recognisable pattern.
    std::vector<std::uint8_t> Pattern(std::uint16_t address, std::size_t n)
    {
        std::vector<std::uint8_t> bytes(n);
        // Counts up from 0x21 in a single byte, so 100 bytes run from 0x21 to 0x84. The value 0
        // first appears at index 223; before that a zero in the caller's array means a byte that
        // was not read.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0x21});
        simulator->Poke(address, bytes.data(), n);
        return bytes;
    }
    // Reduces frames to their lengths, so that a whole split can be compared in one expression.
    std::vector<std::uint16_t> Lengths(const std::vector<sim::Frame>& frames)
    {
        std::vector<std::uint16_t> out;
        for (const sim::Frame& f : frames)
            out.push_back(f.Length());
        return out;
    }
};

// Model 4 reads up to 64 bytes at a time and model 1 up to 32, so 100 bytes become 64 + 36 or 3 *
// 32 + 4. The progress counts bytes, not pieces, and is the same for both.
TEST_F(MemoryImageTest, LoadReadsInPiecesOfTheBlockSize)
{
    struct Case { int model; std::vector<std::uint16_t> pieces; };
    for (const Case& c : {Case{4, {64, 36}}, Case{1, {32, 32, 32, 4}}}) {
        Start(c.model);
        const auto expected = Pattern(0x1000, 100);
        std::vector<std::uint8_t> data(100, 0xEE);
        ASSERT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 100, 0x1000, 100)) << c.model;
        EXPECT_EQ(data, expected);
        EXPECT_EQ(Lengths(FramesIn(0x1000, 0x1FFF)), c.pieces) << c.model;
        EXPECT_EQ(GetProgressMax(), 100);
        EXPECT_EQ(GetProgressPosition(), 100);
    }
}

// The first piece covers 0xFFC0 to 0xFFFF, and the second goes on at 0x0000. The last byte of the
// array, index 64 + 0x3F = 127, therefore comes from 0x003F.
TEST_F(MemoryImageTest, LoadWrapsAroundTheAddressSpace)
{
    Start(4);
    simulator->Poke(0xFFC0, {0xAB});
    simulator->Poke(0x0000 + 0x3F, {0xCD});
    std::vector<std::uint8_t> data(128);
    ASSERT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 128, 0xFFC0, 128));
    EXPECT_EQ(data[0], 0xAB);
    EXPECT_EQ(data[64 + 0x3F], 0xCD);
}

// Fiscal memory is a space of its own, filled through PokeFiscal and read with the command 0xA2
// instead of the one for register memory.
TEST_F(MemoryImageTest, FiscalMemoryOfModel3)
{
    Start(3);
    const std::uint8_t record[3] = {1, 2, 3};
    simulator->PokeFiscal(0x0101, record, 3);
    std::uint8_t data[3] = {};
    ASSERT_TRUE(::Load(Port, VEMTAR9_MEMORY_FISCAL, data, 3, 0x0101, 3));
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + 3), std::vector<std::uint8_t>(record, record + 3));
    EXPECT_EQ(simulator->Frames().back().Command(), 0xA2);
}

// Whether a kind is accepted depends on the model: kind 1 is refused by models 1 and 4 here, while
// model 3 reads its fiscal memory by it.
TEST_F(MemoryImageTest, UnsupportedMemoryKindsFailWithoutReading)
{
    struct Case { int model; std::uint8_t kind; };
    for (const Case& c : {Case{4, 1}, Case{1, 1}, Case{3, 2}, Case{4, 7}}) {
        Start(c.model);
        std::uint8_t data[4] = {};
        EXPECT_FALSE(::Load(Port, c.kind, data, 4, 0x1000, 4));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        EXPECT_TRUE(FramesIn(0x1000, 0x1FFF).empty());
    }
}

// The arguments are checked before the line is used at all: not even an identification frame goes
// out. A null array with a count above 0 is refused in the same way.
TEST_F(MemoryImageTest, CountBeyondTheArrayIsRefusedBeforeAnyExchange)
{
    Start(4);
    std::uint8_t data[10] = {};
    EXPECT_FALSE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 10, 0x1000, 11));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_ARRAY_SIZE);
    EXPECT_FALSE(::Save(Port, data, 10, 0x1000, 11));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_ARRAY_SIZE);
    EXPECT_FALSE(::Save(Port, nullptr, 10, 0x1000, 1));
    EXPECT_TRUE(simulator->Frames().empty());
}

// With a count of 0 a null array is allowed. The call still identifies the register, so GetTypeKKM
// is valid afterwards although no memory was touched.
TEST_F(MemoryImageTest, ZeroCountSucceedsAfterIdentification)
{
    Start(4);
    EXPECT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, nullptr, 0, 0x1000, 0));
    EXPECT_TRUE(::Save(Port, nullptr, 0, 0x1000, 0));
    EXPECT_EQ(GetTypeKKM(), 4);
    EXPECT_TRUE(FramesIn(0x1000, 0x1FFF).empty());
}

// A write frame must not cross a page boundary. The 40 bytes would fit in one piece, but only 16
// lie below 0x1000, so the frames carry 16 and 24.
TEST_F(MemoryImageTest, SaveWritesAndSplitsAtThePage)
{
    Start(4);
    std::vector<std::uint8_t> data(40);
    std::iota(data.begin(), data.end(), std::uint8_t{1});
    ASSERT_TRUE(::Save(Port, data.data(), 40, 0x0FF0, 40));
    const auto frames = FramesIn(0x0FF0, 0x1FFF);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Address(), 0x0FF0);
    EXPECT_EQ(frames[0].Length(), 16);
    EXPECT_EQ(frames[1].Address(), 0x1000);
    EXPECT_EQ(frames[1].Length(), 24);
    EXPECT_EQ(simulator->Peek(0x0FF0, 40), data);
    EXPECT_EQ(GetProgressPosition(), 40);
}

TEST_F(MemoryImageTest, SaveOnATradingModel)
{
    Start(3);
    std::vector<std::uint8_t> data(70, 0x5A);
    ASSERT_TRUE(::Save(Port, data.data(), 70, 0x3000, 70));
    EXPECT_EQ(Lengths(FramesIn(0x3000, 0x3FFF)), (std::vector<std::uint16_t>{32, 32, 6}));
    EXPECT_EQ(simulator->Peek(0x3000, 70), data);
}

// One row of the fault table: the model, what goes wrong, which way the data flows and the error
// expected. The memory kind matters for loads only, since Save takes none.
struct FaultCase {
    int model;
    Fault fault;
    bool save;
    std::uint8_t kind;
    std::uint8_t error;  // 0: the call succeeds
};

// The case's name in test names, such as "Model4SaveKind0WrongEcho".
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << "Model" << c.model << (c.save ? "Save" : "Load") << "Kind" << int(c.kind) << sim::FaultName(c.fault);
}

class MemoryFaultTest : public MemoryImageTest, public ::testing::WithParamInterface<FaultCase> {};

// The fault sits at 0x1000, so identification passes and the first block of the transfer is hit. A
// failed save must leave the old pattern in the register, and a failed load must leave the array
// zeroed.
TEST_P(MemoryFaultTest, FaultEndsTheTransferWithItsError)
{
    const FaultCase& c = GetParam();
    Start(c.model);
    const auto pattern = Pattern(0x1000, 48);
    // The fill 0x77 differs from both the pattern and zero, so neither an untouched array nor an
    // unwanted write goes unnoticed.
    std::vector<std::uint8_t> data(48, 0x77);
    simulator->InjectFault(c.fault, 0x1000);
    const bool ok = c.save ? ::Save(Port, data.data(), 48, 0x1000, 48)
                           : ::Load(Port, c.kind, data.data(), 48, 0x1000, 48);
    if (c.error == 0) {
        EXPECT_TRUE(ok) << Utf8(GetErrorDesc());
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastError(), c.error) << Utf8(GetErrorDesc());
    if (c.save)
        EXPECT_EQ(simulator->Peek(0x1000, 48), pattern);  // nothing written
    else
        EXPECT_EQ(data, std::vector<std::uint8_t>(48, 0));
}

// The error depends on the memory as well as the fault: a bad data check is a memory read error in
// register memory but a fiscal read error in kind 1. The rows with error 0 record that models 1
// and 3 carry on after a bad check of the reply itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, MemoryFaultTest,
    ::testing::Values(FaultCase{4, Fault::NoEcho, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{4, Fault::WrongEcho, false, 0, VEMTAR9_ERR_COMMAND},
                      FaultCase{4, Fault::WrongEcho, true, 0, VEMTAR9_ERR_COMMAND},
                      FaultCase{4, Fault::BadDataCheck, false, 0, VEMTAR9_ERR_MEMORY_READ},
                      FaultCase{4, Fault::Silence, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{4, Fault::ShortReply, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{4, Fault::Gap, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{4, Fault::ShiftOpenReply, true, 0, VEMTAR9_ERR_SHIFT_OPEN},
                      FaultCase{4, Fault::WriteRefused, true, 0, VEMTAR9_ERR_MEMORY_WRITE},
                      FaultCase{2, Fault::Silence, true, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{1, Fault::WrongReply, false, 0, VEMTAR9_ERR_COMMAND},
                      FaultCase{1, Fault::BadReplyCheck, false, 0, 0},
                      FaultCase{1, Fault::BadDataCheck, false, 0, VEMTAR9_ERR_MEMORY_READ},
                      FaultCase{1, Fault::Silence, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{1, Fault::Gap, false, 0, VEMTAR9_ERR_PORT_READ},
                      FaultCase{1, Fault::WriteRefused, true, 0, VEMTAR9_ERR_MEMORY_WRITE},
                      FaultCase{3, Fault::BadReplyCheck, true, 0, 0},
                      FaultCase{3, Fault::BadDataCheck, false, 1, VEMTAR9_ERR_FISCAL_READ},
                      FaultCase{3, Fault::WrongReply, false, 1, VEMTAR9_ERR_COMMAND}));

// The fault at 0x1040 hits the second piece. The first 64 bytes stay in the array, and the other
// 36 become 0 instead of keeping the 0x77 they were passed with.
TEST_F(MemoryImageTest, FailedLoadKeepsTheBytesReadSoFarAndZeros)
{
    Start(4);
    const auto pattern = Pattern(0x1000, 100);
    simulator->InjectFault(Fault::BadDataCheck, 0x1040);
    std::vector<std::uint8_t> data(100, 0x77);
    EXPECT_FALSE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 100, 0x1000, 100));
    std::vector<std::uint8_t> expected(pattern.begin(), pattern.begin() + 64);
    expected.resize(100, 0);
    EXPECT_EQ(data, expected);
}

// A stop is obeyed between blocks, not within one. The block under way is completed and stored, so
// three blocks of 64 arrive, bytes 0 to 191, and a fourth is not asked for.
TEST_F(MemoryImageTest, StopEndsTheTransferBeforeTheNextBlock)
{
    Start(4);
    Pattern(0x1000, 256);
    // Start values the counters do not take, so a callback that never ran is noticed.
    std::int32_t maxAtStop = -1, positionAtStop = -1;
    simulator->RunAt(0x1080, [&] {  // the third of four blocks
        maxAtStop = GetProgressMax();
        positionAtStop = GetProgressPosition();
        StopProgress();
    });
    std::vector<std::uint8_t> data(256);
    const bool ok = ::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 256, 0x1000, 256);
    EXPECT_EQ(maxAtStop, 256);
    // The position already includes the third block, 3 * 64 = 192, while its exchange is still
    // going on.
    EXPECT_EQ(positionAtStop, 192);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    EXPECT_EQ(GetProgressPosition(), 192);
    EXPECT_EQ(FramesIn(0x1000, 0x1FFF).size(), 3u);
    EXPECT_NE(data[191], 0);
    EXPECT_EQ(data[192], 0);
}

// A transport register lets the trading probe time out, which sets error 22;
// a stop asked for meanwhile must still be reported as a stop.
TEST_F(MemoryImageTest, StopDuringIdentificationIsReportedAsAStop)
{
    Start(4);
    // Clears any error left from before; otherwise the thread could see an old value and stop
    // ahead of the call.
    SetError(0);
    // Waits until the probe inside Load has set its error, which places the stop in the middle of
    // the identification.
    std::thread stopper([] {
        while (LastError() != VEMTAR9_ERR_UNKNOWN_MODEL)
            std::this_thread::yield();
        StopProgress();
    });
    std::uint8_t data[4];
    const bool ok = ::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 4, 0x1000, 4);
    // The thread must be finished before the error is examined, as both use the same library
    // state.
    stopper.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    EXPECT_EQ(GetProgressPosition(), 0);
}

// StopProgress sets the error text at once, even with no transfer running. It does not carry over:
// the next call starts afresh and succeeds.
TEST_F(MemoryImageTest, StopBeforeACallIsClearedByIt)
{
    Start(4);
    StopProgress();
    EXPECT_EQ(Utf8(GetErrorDesc()), "Операция прервана пользователем");
    std::uint8_t data[4];
    EXPECT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 4, 0x1000, 4));
}

TEST_F(MemoryImageTest, PortFailures)
{
    Start(4);
    std::uint8_t data[4];
    for (std::uint8_t port : {0, 10}) {
        EXPECT_FALSE(::Load(port, VEMTAR9_MEMORY_REGISTER, data, 4, 0x1000, 4));
        EXPECT_EQ(Utf8(GetErrorDesc()), "Ошибка работы порта: Не могу открыть порт");
    }
    // Makes a valid port impossible to open. After the release the same call succeeds, so the
    // failed attempts left nothing behind that blocks the port.
    simulator->HoldPort(true);
    EXPECT_FALSE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 4, 0x1000, 4));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_OPEN);
    EXPECT_TRUE(simulator->Frames().empty());
    simulator->HoldPort(false);
    EXPECT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 4, 0x1000, 4));
}

// The tests' line watch waits for a register that is merely late; without it
// (as for every user of the library) the reply time-out is final.
TEST_F(MemoryImageTest, OnlyTheLineWatchWaitsForALateReply)
{
    for (int model : {1, 4}) {
        Start(model);
        const auto pattern = Pattern(0x1000, 16);
        std::vector<std::uint8_t> data(16);
        simulator->InjectFault(Fault::Late, 0x1000);
        EXPECT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 16, 0x1000, 16)) << Utf8(GetErrorDesc());
        EXPECT_EQ(data, pattern);

        // Removes the watch for the second half. WatchLine at the end of the round puts it back,
        // which the next model needs for its first load.
        SetLineWatch({});
        simulator->InjectFault(Fault::Late, 0x1000);
        EXPECT_FALSE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 16, 0x1000, 16));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ);
        WatchLine();
    }
}

// With the protocol's real waits and the line paced at 9600 baud.
TEST_F(MemoryImageTest, RealTiming)
{
    SetSleeper({});
    Start(4).SetLinePacing(true);
    const auto pattern = Pattern(0x1000, 100);
    std::vector<std::uint8_t> data(100);
    ASSERT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data.data(), 100, 0x1000, 100));
    EXPECT_EQ(data, pattern);
    // Writes to another address than the one loaded from, so the pattern already in memory cannot
    // make the check pass.
    ASSERT_TRUE(::Save(Port, pattern.data(), 100, 0x2000, 100));
    EXPECT_EQ(simulator->Peek(0x2000, 100), pattern);
}

}  // namespace
