// Tests that a route operation which fails or is stopped half-way leaves the
// register's route list intact: closed after the routes written completely,
// committed, and the failure reported, also when the failed exchange leaves
// the register listening for the rest of a block or a reply byte on its way.
#include "library_state.h"
#include "march_list.h"
#include "march_list_fixture.h"
#include "protocol.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <tuple>

namespace {

using namespace vemtar9;
using vemtar9::sim::Fault;
using vemtar9::testing::MarchBuffer;
using vemtar9::testing::TestMarch;

// Drives the route operations of the driver against a simulated register, breaks each one at a
// chosen register address and then checks which routes are left. A test saves a starting list,
// computes the address of a header or body block from the stored sizes of the routes before it,
// and arms a fault or a stop request there. It then expects the failed call, its error code and,
// through ExpectRoutes, the surviving list. The addresses hold only while the starting list is
// exactly as saved, so the setup must come before the fault.
constexpr std::uint16_t AreaStart = 0x280A;  // models 4 and 5
// Distance from a route's header to its body on models 4 and 5; model 2 uses 13 instead, as the
// tests for that model show.
constexpr std::uint16_t Block = 48;

class MarchFaultTest : public vemtar9::testing::MarchListTest {
protected:
    // Runs `call`, asking it to stop just before the register serves the
    // command at `address`.
    bool StopAt(std::uint16_t address, const std::function<bool()>& call)
    {
        // Checked after the call, so a test cannot pass merely because its computed address was
        // never served.
        std::atomic<bool> reached{false};
        simulator->RunAt(address, [&] {
            reached = true;
            StopProgress();
        });
        const bool ok = call();
        EXPECT_TRUE(reached);
        return ok;
    }

    // Builds kind 4 routes numbered upwards from `firstNumber`, using the number as the seed too,
    // so that neighbours differ in fees and distances. Routes({3, 4, 5}, 10) gives routes "10",
    // "11" and "12" with 3, 4 and 5 stops.
    std::vector<TestMarch> Routes(std::initializer_list<int> stops, int firstNumber)
    {
        std::vector<TestMarch> routes;
        routes.reserve(stops.size());
        int number = firstNumber;
        for (int n : stops) {
            routes.emplace_back(4, std::to_string(number), n, number);
            ++number;
        }
        return routes;
    }

    // An ASSERT here ends only this helper, not the test that called it; the failure is still
    // recorded.
    void SaveEach(const std::vector<TestMarch>& routes)
    {
        for (const TestMarch& m : routes)
            ASSERT_TRUE(SaveMarch(Port, &m.rec)) << Utf8(GetErrorDesc());
    }

    // Looks through the recorded frames for one in the write direction. Earlier saves count as
    // well, so call ClearFrames before the operation under test.
    bool WritesSent() const
    {
        for (const sim::Frame& f : simulator->Frames()) {
            if (f.Direction() == 1)
                return true;
        }
        return false;
    }
};

TEST_F(MarchFaultTest, SaveMarchHonoursAStopOnlyBeforeTheRouteIsPlaced)
{
    Start(5);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    // Ten stops make the body long enough to have a second 64-byte block, which the later stop
    // request is aimed at.
    TestMarch m(4, "2", 10, 2);
    // Identification reads the serial number at address 0.
    EXPECT_FALSE(StopAt(0x0000, [&] { return SaveMarch(Port, &m.rec); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    ExpectRoutes({&kept[0]}, false);

    // Once placed, the route is written to its end.
    const std::uint16_t body = AreaStart + StoredSize(kept[0], 5) + Block;
    EXPECT_TRUE(StopAt(body + 64, [&] { return SaveMarch(Port, &m.rec); }));
    ExpectRoutes({&kept[0], &m});
}

TEST_F(MarchFaultTest, SaveMarchWithdrawsTheRouteWhenItsBodyFails)
{
    Start(5);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    TestMarch m(4, "2", 10, 2);
    const std::uint16_t body = AreaStart + StoredSize(kept[0], 5) + Block;
    // The fault hits the second 64-byte block of the body, when the route is already placed and
    // partly written. Withdrawing it must therefore undo a placement, and GetMarchIncomplete stays
    // false because nothing half-written remains.
    simulator->InjectFault(Fault::WriteRefused, body + 64);
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_WRITE);
    EXPECT_FALSE(GetMarchIncomplete());
    ExpectRoutes({&kept[0]}, false);
    // The number is free again.
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    ExpectRoutes({&kept[0], &m});
}

TEST_F(MarchFaultTest, SaveMarchReportsAndWithdrawsOnAFailedCommit)
{
    Start(4);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    TestMarch m(4, "2", 4, 2);
    // The commit is the command at 0xFFFF. Refusing it fails the save after the route's own data
    // has been written, and the new route still has to disappear.
    simulator->InjectFault(Fault::WriteRefused, 0xFFFF);
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
    ExpectRoutes({&kept[0]}, false);
}

TEST_F(MarchFaultTest, SaveMarchWithdrawsARouteWhoseBodyHasNoRoom)
{
    // With 60 stops, a kind 1 route carries 60 * 59 = 3540 fares. Two such routes fit into the
    // model 2 area, while the body of a third does not.
    Start(2);
    std::vector<TestMarch> big;
    big.reserve(3);
    for (int i = 0; i < 3; ++i)
        big.emplace_back(1, std::to_string(i + 1), 60, i);
    const auto recs = Records(big);
    ASSERT_TRUE(SaveMarchs(Port, recs.data(), 2, 2)) << Utf8(GetErrorDesc());
    EXPECT_FALSE(SaveMarch(Port, &big[2].rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_NO_ROOM);
    ExpectRoutes({&big[0], &big[1]}, false);
}

TEST_F(MarchFaultTest, SaveMarchFindsItsRouteWhenTheAnswerIsOutsideTheArea)
{
    Start(5);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    TestMarch m(3, "2");
    // One answer lies below the area start 0x280A, the other far above it. Neither tells where the
    // route went, so the driver has to locate the new route itself in order to withdraw it.
    for (std::uint16_t answer : {std::uint16_t{0x2000}, std::uint16_t{0xFF00}}) {
        simulator->SetNextMarchAddress(answer);
        EXPECT_FALSE(SaveMarch(Port, &m.rec)) << answer;
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NO_ROOM);
        ExpectRoutes({&kept[0]}, false);
    }
}

TEST_F(MarchFaultTest, RoutesThatDoNotFitAreRefusedBeforeAnyWrite)
{
    Start(5);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    // Drops the frames of the save above, which would otherwise make WritesSent true.
    simulator->ClearFrames();
    TestMarch wrong(4, "2", 5);
    // Leaves 3 distances for 5 stops, where 4 are needed. Bind must follow, because the record
    // keeps its own count and would still say 4.
    wrong.rasts.pop_back();
    wrong.Bind();
    EXPECT_FALSE(SaveMarch(Port, &wrong.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_ARRAYS);
    auto list = Routes({3, 4, 5}, 10);
    // The bad value sits in the last route, so the refusal proves that the whole batch is checked
    // before the first route is written. Set it before Records, which copies the headers.
    list[2].rec.Header.StrahSbor = 70000 * vemtar9::testing::Rouble;
    const auto recs = Records(list);
    EXPECT_FALSE(SaveMarchs(Port, recs.data(), 3, 3));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_VALUE_RANGE);
    EXPECT_FALSE(WritesSent());
    ExpectRoutes({&kept[0]});
}

TEST_F(MarchFaultTest, SaveMarchsStopsAtARouteBoundary)
{
    Start(5);
    SaveEach(Routes({2}, 1));
    const auto list = Routes({10, 10, 10}, 10);
    const auto recs = Records(list);
    // SaveMarchs replaces the old list from the start of the area, so the second new route begins
    // right after the first one, whatever was stored before.
    const std::uint16_t second = AreaStart + StoredSize(list[0], 5);
    // The request arrives in the second body block of the second route. That route is finished,
    // the third is not begun, and the list ends with two routes.
    EXPECT_FALSE(StopAt(second + Block + 64, [&] { return SaveMarchs(Port, recs.data(), 3, 3); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    ExpectRoutes({&list[0], &list[1]});
}

TEST_F(MarchFaultTest, SaveMarchsStoppedBeforeItsFirstWriteLeavesTheOldList)
{
    Start(5);
    const auto kept = Routes({2, 3}, 1);
    SaveEach(kept);
    const auto list = Routes({10}, 10);
    const auto recs = Records(list);
    // The request comes during identification, before the old list has been touched, so both old
    // routes must survive.
    EXPECT_FALSE(StopAt(0x0000, [&] { return SaveMarchs(Port, recs.data(), 1, 1); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    ExpectRoutes({&kept[0], &kept[1]}, false);
}

TEST_F(MarchFaultTest, SaveMarchsKeepsTheRoutesWrittenBeforeAFailure)
{
    Start(2);
    std::vector<TestMarch> list;
    list.reserve(3);
    for (int i = 0; i < 3; ++i)
        list.emplace_back(1, std::to_string(i + 1), 8, i);
    const auto recs = Records(list);
    const std::uint16_t second = 0x241A + StoredSize(list[0], 2);
    // Offset 13 skips the model 2 header block and 64 more bytes reach the second body block.
    // Unlike a stop request, a refused write cannot finish its route, so only the first one
    // remains.
    simulator->InjectFault(Fault::WriteRefused, second + 13 + 64);
    EXPECT_FALSE(SaveMarchs(Port, recs.data(), 3, 3));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_WRITE);
    ExpectRoutes({&list[0]});
}

TEST_F(MarchFaultTest, SaveMarchsClosesTheListAfterAWrongEcho)
{
    // The register takes the spoilt echo's frame for good and waits for the
    // block's data; the closing is tried again while its own echoes fail.
    const struct {
        int failures;
        // The first failure is used up by the write of the second route, the rest by attempts to
        // close the list. MaxCloseAttempts failures thus leave the last attempt to succeed, and
        // one more defeats them all.
        bool closed;
    } cases[] = {{1, true}, {MaxCloseAttempts, true}, {MaxCloseAttempts + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        Start(5);
        SaveEach(Routes({2, 3}, 1));
        const auto list = Routes({10, 10, 10}, 10);
        const auto recs = Records(list);
        const std::uint16_t second = AreaStart + StoredSize(list[0], 5);
        simulator->InjectFault(Fault::WrongEcho, second, c.failures);
        EXPECT_FALSE(SaveMarchs(Port, recs.data(), 3, 3));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
        if (c.closed) {
            ExpectRoutes({&list[0]});
        } else {
            // The list cannot be checked as intact here, so the frames are counted: one for the
            // route's write and MaxCloseAttempts for the closing, which goes to the same address.
            EXPECT_EQ(FramesIn(second, second).size(), 1u + MaxCloseAttempts);
        }
    }
}

TEST_F(MarchFaultTest, SaveMarchWithdrawsItsRouteWhenTheAddressComesLate)
{
    Start(5);
    const auto kept = Routes({3}, 1);
    SaveEach(kept);
    TestMarch m(4, "2", 10, 2);
    // Armed on the command instead of an address, since the reply that fails is the one bringing
    // the new route's address. The register has placed the route although the driver sees a read
    // error.
    simulator->InjectFaultOn(Fault::Gap, CmdMarchList, DirWrite);
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ);
    ExpectRoutes({&kept[0]}, false);
    ASSERT_TRUE(SaveMarch(Port, &m.rec)) << Utf8(GetErrorDesc());
    ExpectRoutes({&kept[0], &m});
}

TEST_F(MarchFaultTest, FailedCommitsAreReported)
{
    Start(5);
    const auto list = Routes({2, 3}, 1);
    const auto recs = Records(list);
    simulator->InjectFault(Fault::WriteRefused, 0xFFFF);
    EXPECT_FALSE(SaveMarchs(Port, recs.data(), 2, 2));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
    // The injected refusal was used up by the first commit, so this save succeeds without clearing
    // the fault and gives DeleteMarch a list to work on.
    ASSERT_TRUE(SaveMarchs(Port, recs.data(), 2, 2));
    simulator->InjectFault(Fault::WriteRefused, 0xFFFF);
    EXPECT_FALSE(DeleteMarch(Port, Serial, 1));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
    simulator->InjectFault(Fault::WriteRefused, 0xFFFF);
    EXPECT_FALSE(ClearAllMarch(Port));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
}

// The line goes for good at one block of a route's body, after the register
// placed the route: nothing can cut the route off again, the register keeps
// it incomplete. The failure says so; reading the route says it is damaged;
// writing it again, once the line is back, makes it whole.
class CutOffWriteTest : public MarchFaultTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CutOffWriteTest, TheRouteLeftIncompleteIsToldReadAsDamagedAndWrittenWholeAgain)
{
    const auto [model, block] = GetParam();
    Start(model);
    const std::uint8_t kind = model == 2 ? 1 : 4;
    const TestMarch kept(kind, "1", 3, 1);
    SaveEach({kept});
    // Bodies of five or six blocks of 64 bytes.
    const TestMarch m(kind, "63", model == 2 ? 8 : 20, 63);
    const std::uint16_t areaStart = model == 2 ? 0x241A : AreaStart;
    const std::uint16_t blockSize = model == 2 ? 13 : Block;
    const std::uint16_t body = areaStart + StoredSize(kept, model) + blockSize;
    // Makes sure the chosen block begins inside the body; block 4 starts at offset 256. Otherwise
    // the line would not be cut during this write.
    ASSERT_LT(block * 64u, MarchBodySize(m.rec.Header));
    // Silence is armed only when the chosen block is reached, so that placing the route and the
    // earlier blocks succeed. The count of 1000 outlasts the driver's attempts to withdraw the
    // route.
    simulator->RunAt(static_cast<std::uint16_t>(body + 64 * block),
                     [&] { simulator->InjectFault(Fault::Silence, {}, 1000); });
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ) << Utf8(GetErrorDesc());
    EXPECT_TRUE(GetMarchIncomplete());

    simulator->InjectFault(Fault::None);
    EXPECT_EQ(simulator->MarchCount(), 2);
    MarchBuffer got;
    EXPECT_FALSE(LoadMarch(Port, Serial, 1, &got.rec));
    EXPECT_EQ(GetErrorCode(), VEMTAR9_ERR_MARCH_DAMAGED);
    EXPECT_EQ(FromShortString(got.rec.Header.NumMarch), "63");
    // The count still holds the buffer's capacity of 127: a damaged route hands over its header
    // but no stop count.
    EXPECT_EQ(got.rec.OstsCount, 127u);
    EXPECT_EQ(Utf8(GetErrorDesc()), "Ошибка ККМ: Маршрут в ККМ поврежден: контрольная сумма не совпадает");

    // The number is already in the list, yet the save is accepted because the stored copy is
    // damaged.
    ASSERT_TRUE(SaveMarch(Port, &m.rec)) << Utf8(GetErrorDesc());
    EXPECT_FALSE(GetMarchIncomplete());
    ExpectRoutes({&kept, &m});
    // A whole route keeps its number to itself.
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(GetErrorCode(), VEMTAR9_ERR_MARCH_EXISTS);
}

// Three models with blocks 0 to 4 give 15 tests, named like Model2Block0.
INSTANTIATE_TEST_SUITE_P(EveryBlockOfTheBody, CutOffWriteTest,
                         ::testing::Combine(::testing::Values(2, 4, 5), ::testing::Range(0, 5)),
                         [](const auto& info) {
                             return "Model" + std::to_string(std::get<0>(info.param)) + "Block" +
                                    std::to_string(std::get<1>(info.param));
                         });

class DeleteFaultTest : public MarchFaultTest {
protected:
    // Four routes of different sizes; route 0 is deleted, so routes 1..3 move
    // down to new addresses that no read of the operation touches.
    void SetUp() override
    {
        MarchFaultTest::SetUp();
        Start(5);
        routes = Routes({12, 10, 11, 9}, 1);
        SaveEach(routes);
        // Taken before any deletion, as the reference for the bytes of the routes that move.
        images = StoredImages();
        for (int i = 0; i < 4; ++i)
            sizes[i] = StoredSize(routes[i], 5);
    }

    // Checks the order and content through the driver, then compares the raw bytes by route
    // number, which must not change when a route moves.
    void ExpectMovedRoutes(std::vector<const TestMarch*> left)
    {
        ExpectRoutes(left);
        for (const auto& [number, image] : StoredImages())
            EXPECT_EQ(image, images.at(number));
    }

    std::vector<TestMarch> routes;
    std::map<std::string, std::vector<std::uint8_t>> images;
    std::uint16_t sizes[4] = {};
};

TEST_F(DeleteFaultTest, StopWhileReadingLeavesTheListUnchanged)
{
    // Old address of route 2. Routes are read before anything is written, so a stop request here
    // costs nothing.
    const std::uint16_t third = AreaStart + sizes[0] + sizes[1];
    EXPECT_FALSE(StopAt(third, [&] { return DeleteMarch(Port, Serial, 0); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    ExpectMovedRoutes({&routes[0], &routes[1], &routes[2], &routes[3]});
}

TEST_F(DeleteFaultTest, StopWhileWritingEndsTheListAtARouteBoundary)
{
    // Route 1 moves to the area start, so route 2 lands sizes[1] further on. Its write is
    // completed despite the request; route 3 is not written any more and is lost from the list.
    const std::uint16_t secondMoved = AreaStart + sizes[1];
    EXPECT_FALSE(StopAt(secondMoved, [&] { return DeleteMarch(Port, Serial, 0); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    ExpectMovedRoutes({&routes[1], &routes[2]});
}

TEST_F(DeleteFaultTest, WriteFailureEndsTheListAfterTheRoutesMoved)
{
    // New address of route 3, after routes 1 and 2 have moved. Refusing this write leaves those
    // two.
    const std::uint16_t thirdMoved = AreaStart + sizes[1] + sizes[2];
    simulator->InjectFault(Fault::WriteRefused, thirdMoved);
    EXPECT_FALSE(DeleteMarch(Port, Serial, 0));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_WRITE);
    ExpectMovedRoutes({&routes[1], &routes[2]});
}

TEST_F(DeleteFaultTest, WrongEchoEndsTheListAfterTheRoutesMoved)
{
    const std::uint16_t thirdMoved = AreaStart + sizes[1] + sizes[2];
    simulator->InjectFault(Fault::WrongEcho, thirdMoved);
    EXPECT_FALSE(DeleteMarch(Port, Serial, 0));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_COMMAND);
    ExpectMovedRoutes({&routes[1], &routes[2]});
}

TEST_F(DeleteFaultTest, CatalogueStoppedReportsNoRoutes)
{
    std::vector<TVemtar9MarchInfoRec> info(127);
    std::uint8_t count = 0;
    // The request comes at the second route's header. The count must be 0, not 1 for the route
    // already passed.
    EXPECT_FALSE(StopAt(AreaStart + sizes[0], [&] { return LoadMarchInfo(Port, info.data(), 127, &count); }));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    EXPECT_EQ(count, 0);
}

}  // namespace
