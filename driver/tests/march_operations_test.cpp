// Tests of the six route exports against simulated registers: round trips
// of every kind on every model that takes it, and the refusals of the route
// operations.
#include "library_state.h"
#include "march_list_fixture.h"
#include "model_tables.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vemtar9;
using vemtar9::testing::MarchBuffer;
using vemtar9::testing::TestMarch;

// Runs the route exports against a simulated register and checks the outcome from three sides: the
// return value with LastError, the route list as ExpectRoutes or IntactList finds it, and the raw
// memory or frames of the simulator. A test first calls Start for a model, then stores routes
// built by TestMarch or MakeRoutes, then makes the call in question. Several refusal tests store a
// good route beforehand, so that they can show the list survived the refused call. Where traffic
// is examined, ClearFrames comes just before the call, because frames of earlier saves would
// otherwise be counted too.
class MarchOperationsTest : public vemtar9::testing::MarchListTest {};

// One parameter set: a model and the kinds of its routes in storing order. Outside the branch for
// model 4 the round trip deletes index 0, then index 2, then the last, so such a list needs at
// least four kinds; with three, index 2 would lie beyond the two routes left.
struct ModelKinds {
    int model;
    std::vector<std::uint8_t> kinds;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of ModelKinds; otherwise the parameter is printed as raw bytes.
void PrintTo(const ModelKinds& c, std::ostream* os) { *os << "Model" << c.model; }

class MarchRoundTrip : public MarchOperationsTest, public ::testing::WithParamInterface<ModelKinds> {};

// Builds one route per kind, numbered upwards from firstNumber, with one stop more each time. Six
// kinds from 10 give the numbers 10 to 15 with 2 to 7 stops. The numbers differ because a register
// refuses a number it already holds, and the unequal lengths make a route moved to a wrong place
// show up.
std::vector<TestMarch> MakeRoutes(const std::vector<std::uint8_t>& kinds, int firstNumber)
{
    std::vector<TestMarch> routes;
    // With the room reserved, emplace_back does not reallocate, so no finished route is moved
    // while later ones are added.
    routes.reserve(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        routes.emplace_back(kinds[i], std::to_string(firstNumber + i), 2 + static_cast<int>(i),
                            static_cast<int>(firstNumber + i));
    return routes;
}

// Takes one list through the whole life of a register: single saves, three deletions, a
// replacement in one call, and a clearing. The steps build on each other, hence the ASSERT on the
// calls that change the list.
TEST_P(MarchRoundTrip, WriteReadDeleteReplaceErase)
{
    const ModelKinds& c = GetParam();
    Start(c.model);
    std::vector<TestMarch> routes = MakeRoutes(c.kinds, 10);
    for (const TestMarch& m : routes)
        ASSERT_TRUE(SaveMarch(Port, &m.rec)) << int(m.rec.Header.TypMarch) << " " << Utf8(GetErrorDesc());
    ExpectRoutes(Pointers(routes));

    // Model 4 takes new routes but refuses to delete, replace or clear them. The refusals must
    // leave the list as it was, and the rest of the test does not apply.
    if (c.model == 4) {
        const auto recs = Records(routes);
        EXPECT_FALSE(DeleteMarch(Port, Serial, 0));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        // Both counts are 2 and the array holds more, so the refusal comes from the model and not
        // from the sizes.
        EXPECT_FALSE(SaveMarchs(Port, recs.data(), 2, 2));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        EXPECT_FALSE(ClearAllMarch(Port));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        ExpectRoutes(Pointers(routes));
        return;
    }

    // The first, a middle and the last route; the routes that move keep
    // their bytes.
    const auto images = StoredImages();
    // The expected list, kept as pointers into routes; routes must therefore not be resized while
    // left is in use.
    std::vector<const TestMarch*> left = Pointers(routes);
    for (int step = 0; step < 3; ++step) {
        // Traced for the numbers 10 to 15: index 0 removes 10, index 2 of the remaining five
        // removes 13, and index 3 of the remaining four removes 15. What stays is 11, 12, 14.
        const std::uint8_t index = step == 0 ? 0 : step == 1 ? 2 : static_cast<std::uint8_t>(left.size() - 1);
        ASSERT_TRUE(DeleteMarch(Port, Serial, index)) << int(index) << " " << Utf8(GetErrorDesc());
        left.erase(left.begin() + index);
        ExpectRoutes(left, false);
        // Images are matched by route number and not by position, since positions shift with each
        // deletion. A number that was not stored at the start makes at() throw, which fails the
        // test.
        for (const auto& [number, image] : StoredImages())
            EXPECT_EQ(image, images.at(number)) << step;
    }
    ExpectRoutes(left);

    // The same kinds in reverse order under the numbers 40 and up. As no number is shared with the
    // old list, a leftover old route cannot pass for a new one.
    std::vector<std::uint8_t> replacing(c.kinds.rbegin(), c.kinds.rend());
    const std::vector<TestMarch> next = MakeRoutes(replacing, 40);
    const auto recs = Records(next);
    // The first count is the size of the array, the second the number of routes to take from it.
    ASSERT_TRUE(SaveMarchs(Port, recs.data(), static_cast<std::uint32_t>(recs.size()),
                           static_cast<std::uint8_t>(recs.size())))
        << Utf8(GetErrorDesc());
    ExpectRoutes(Pointers(next));

    ASSERT_TRUE(ClearAllMarch(Port));
    ExpectRoutes({});
}

// Kinds 0 to 2 belong to model 2, kinds 3 to 5 to models 4 and 5. Each kind occurs twice, in mixed
// order, so that routes of different kinds become neighbours when deletions close the gaps.
INSTANTIATE_TEST_SUITE_P(Models, MarchRoundTrip,
                         ::testing::Values(ModelKinds{2, {0, 1, 2, 1, 0, 2}}, ModelKinds{4, {3, 4, 5, 4, 3, 5}},
                                           ModelKinds{5, {3, 4, 5, 4, 3, 5}}));

// Tells two refusals apart: models 1 and 3 refuse routes as such, whatever the kind, while models
// 2, 4 and 5 take routes but answer a kind outside their own set with a different error.
TEST_F(MarchOperationsTest, TradingRegistersAndForeignKindsAreRefused)
{
    struct Case { int model; std::uint8_t kind; std::uint8_t error; };
    for (const Case c : {Case{1, 0, VEMTAR9_ERR_NOT_SUPPORTED}, Case{3, 4, VEMTAR9_ERR_NOT_SUPPORTED},
                         Case{2, 4, VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED},
                         Case{4, 1, VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED},
                         Case{5, 6, VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED}}) {
        Start(c.model);
        TestMarch m(c.kind, "1");
        EXPECT_FALSE(SaveMarch(Port, &m.rec)) << c.model;
        EXPECT_EQ(LastError(), c.error) << c.model;
    }
    for (int model : {1, 3}) {
        Start(model);
        MarchBuffer buffer;
        // Starts at a value other than 0, so that the 0 expected at the end proves LoadMarchInfo
        // sets the count even when it fails.
        std::uint8_t count = 7;
        TVemtar9MarchInfoRec info[1];
        const auto rec = TestMarch(0, "1").rec;
        for (bool ok : {LoadMarch(Port, Serial, 0, &buffer.rec), LoadMarchInfo(Port, info, 1, &count),
                        DeleteMarch(Port, Serial, 0), ClearAllMarch(Port), SaveMarchs(Port, &rec, 1, 1)}) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED) << model;
        }
        EXPECT_EQ(count, 0);
    }
}

// Stores a route first, so that index 0 exists and only the serial number can be the reason for
// the refusals. An empty and a null serial give the same error as a different one.
TEST_F(MarchOperationsTest, WrongSerialIsRefusedBeforeAnyRouteIsRead)
{
    Start(5);
    TestMarch m(4, "1");
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    // Drops the traffic of the save, so that the check of the route area below sees the frames of
    // LoadMarch alone.
    simulator->ClearFrames();
    MarchBuffer buffer;
    EXPECT_FALSE(LoadMarch(Port, "123457", 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_SERIAL);
    EXPECT_TRUE(FramesIn(0x280A, 0xFE70).empty());
    EXPECT_FALSE(DeleteMarch(Port, "", 0));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_SERIAL);
    EXPECT_FALSE(LoadMarch(Port, nullptr, 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_SERIAL);
    // The refused DeleteMarch above named an existing index; the route must still be there.
    IntactList(1);
}

// Valid indexes run from 0 to the number of routes less one: an empty list refuses 0, a list of
// one refuses 1, for reading and deleting alike.
TEST_F(MarchOperationsTest, IndexBeyondTheListIsRefused)
{
    Start(2);
    MarchBuffer buffer;
    EXPECT_FALSE(LoadMarch(Port, Serial, 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_MARCH_INDEX);
    TestMarch m(1, "1");
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    EXPECT_FALSE(LoadMarch(Port, Serial, 1, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_MARCH_INDEX);
    EXPECT_FALSE(DeleteMarch(Port, Serial, 1));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_WRONG_MARCH_INDEX);
    IntactList(1);
}

TEST_F(MarchOperationsTest, DuplicateNumberAndFullRegister)
{
    Start(4);
    TestMarch first(4, "77");
    ASSERT_TRUE(SaveMarch(Port, &first.rec));
    // Same number, other kind: a number is unique in the whole register, not within its kind.
    TestMarch again(3, "77");
    EXPECT_FALSE(SaveMarch(Port, &again.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_EXISTS);
    ExpectRoutes({&first});

    // Sets the stored count directly instead of saving 127 routes. The number 78 is new, so the
    // refusal below can only come from the full register.
    simulator->SetMarchCount(127);
    TestMarch more(3, "78");
    EXPECT_FALSE(SaveMarch(Port, &more.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_TOO_MANY_MARCHS);
}

// Uses model 5, which takes all of these operations while the shift is closed, so the open shift
// is the only obstacle.
TEST_F(MarchOperationsTest, OpenShiftRefusesEveryChange)
{
    Start(5);
    simulator->SetShiftOpen(true);
    TestMarch m(5, "1");
    EXPECT_FALSE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    EXPECT_FALSE(SaveMarchs(Port, &m.rec, 1, 1));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    // The list is empty, so index 0 is invalid as well; the shift error shows that the shift is
    // checked before the index.
    EXPECT_FALSE(DeleteMarch(Port, Serial, 0));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    EXPECT_FALSE(ClearAllMarch(Port));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    IntactList(0);
}

// A replacement by nothing succeeds without writing and does not clear the list; emptying a
// register is left to ClearAllMarch.
TEST_F(MarchOperationsTest, EmptyReplacementLeavesTheRegisterAlone)
{
    Start(2);
    TestMarch m(1, "3");
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    const auto before = simulator->Peek(0x241A, 0x200);
    simulator->ClearFrames();
    EXPECT_TRUE(SaveMarchs(Port, nullptr, 0, 0));
    EXPECT_TRUE(FramesIn(0x241A, 0x8000).empty());
    EXPECT_EQ(simulator->Peek(0x241A, 0x200), before);
}

// Three limits are tried in turn: the number of routes, their total size and the length of the
// array. The route stored at the start must outlive all three, so the checks have to come before
// the old list is touched.
TEST_F(MarchOperationsTest, ReplacementBeyondItsLimitsIsRefusedUntouched)
{
    Start(2);
    TestMarch kept(1, "1");
    ASSERT_TRUE(SaveMarch(Port, &kept.rec));
    // 33 routes on a register of 32.
    const std::vector<TestMarch> many = MakeRoutes(std::vector<std::uint8_t>(33, 0), 100);
    const auto recs = Records(many);
    EXPECT_FALSE(SaveMarchs(Port, recs.data(), 33, 33));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_TOO_MANY_MARCHS);
    // Three routes of 60 stops do not fit the 23526 bytes of model 2.
    std::vector<TestMarch> big;
    big.reserve(3);
    for (int i = 0; i < 3; ++i)
        big.emplace_back(1, std::to_string(200 + i), 60, i);
    const auto bigRecs = Records(big);
    EXPECT_FALSE(SaveMarchs(Port, bigRecs.data(), 3, 3));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_NO_ROOM);
    // More routes named than the array holds.
    EXPECT_FALSE(SaveMarchs(Port, bigRecs.data(), 2, 3));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_ARRAYS);
    ExpectRoutes({&kept});
}

// No route stands behind the last one, so nothing has to move: its deletion is a single byte 0xFF
// over the start of its header.
TEST_F(MarchOperationsTest, DeletingTheLastRouteWritesOneEndMarker)
{
    Start(5);
    const std::vector<TestMarch> routes = MakeRoutes({4, 5}, 1);
    for (const TestMarch& m : routes)
        ASSERT_TRUE(SaveMarch(Port, &m.rec));
    // The header addresses must be taken before the deletion, since the second header is gone
    // afterwards.
    const auto headers = IntactList(2);
    simulator->ClearFrames();
    ASSERT_TRUE(DeleteMarch(Port, Serial, 1));
    std::vector<sim::Frame> writes;
    for (const sim::Frame& f : FramesIn(0x280A, 0xFE70)) {
        // Keeps the writes only; the deletion also reads in this area, and those frames do not
        // count here.
        if (f.Command() == 0x01 && f.Direction() == 1)
            writes.push_back(f);
    }
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Address(), headers[1]);
    EXPECT_EQ(writes[0].Length(), 1);
    EXPECT_EQ(simulator->Peek(headers[1], 1)[0], 0xFF);
    EXPECT_EQ(GetProgressMax(), 1);
    ExpectRoutes({&routes[0]});
}

TEST_F(MarchOperationsTest, RoutesWithoutBodyMoveDownWhole)
{
    struct Case { int model; std::vector<std::uint8_t> kinds; };
    for (const Case& c : {Case{2, {1, 0, 0}}, Case{5, {5, 3, 3}}}) {
        Start(c.model);
        const std::vector<TestMarch> routes = MakeRoutes(c.kinds, 1);
        for (const TestMarch& m : routes)
            ASSERT_TRUE(SaveMarch(Port, &m.rec));
        ASSERT_TRUE(DeleteMarch(Port, Serial, 0)) << Utf8(GetErrorDesc());
        // Two header blocks move; the last one has no body to count.
        const int block = c.model == 2 ? 13 : 48;
        // Each byte moved counts twice in the progress: 2 * (2 * 13) = 52 on model 2 and 2 * (2 *
        // 48) = 192 on model 5.
        EXPECT_EQ(GetProgressMax(), 2 * (2 * block));
        EXPECT_EQ(GetProgressPosition(), GetProgressMax());
        ExpectRoutes({&routes[1], &routes[2]});
    }
}

TEST_F(MarchOperationsTest, EmptyCatalogueAndSmallArrays)
{
    Start(4);
    std::uint8_t count = 9;
    // An empty catalogue needs no array, so null with room for 0 is accepted and the count changes
    // from 9 to 0.
    EXPECT_TRUE(LoadMarchInfo(Port, nullptr, 0, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetProgressMax(), 0);

    const std::vector<TestMarch> routes = MakeRoutes({4, 3}, 1);
    for (const TestMarch& m : routes)
        ASSERT_TRUE(SaveMarch(Port, &m.rec));
    TVemtar9MarchInfoRec info[1];
    // Two routes do not fit an array of one. The count becomes 0 and not 1: the caller gets no
    // partial list.
    EXPECT_FALSE(LoadMarchInfo(Port, info, 1, &count));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_TOO_MANY_MARCHS);
    EXPECT_EQ(count, 0);

    // Route 0 has 2 stops: one stop of room is too little, and the record
    // stays as it was.
    MarchBuffer small(1);
    // A marker that is no route kind; if it is still there after the failed load, the header was
    // not filled in.
    small.rec.Header.TypMarch = 77;
    EXPECT_FALSE(LoadMarch(Port, Serial, 0, &small.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_ARRAYS);
    EXPECT_EQ(small.rec.Header.TypMarch, 77);
    EXPECT_EQ(small.rec.OstsCount, 1u);
}

TEST_F(MarchOperationsTest, LoadMarchRefusesStoredHeadersItCannotRead)
{
    Start(5);
    TestMarch m(4, "1", 3);
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    MarchBuffer buffer;
    simulator->Poke(0x280A + 40, {0x03});  // kind 6
    EXPECT_FALSE(LoadMarch(Port, Serial, 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_KIND_UNREADABLE);
    // Puts kind 4 back, which model 5 stores as 1, so that the stop count is the only thing wrong
    // in the next step.
    simulator->Poke(0x280A + 40, {0x01});
    simulator->Poke(0x280A + 39, {200});  // more stops than a route record holds
    EXPECT_FALSE(LoadMarch(Port, Serial, 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_STOP_COUNT);

    Start(2);
    TestMarch old(0, "1");
    ASSERT_TRUE(SaveMarch(Port, &old.rec));
    simulator->Poke(0x241A + 5, {0x01});  // no kind at all
    EXPECT_FALSE(LoadMarch(Port, Serial, 0, &buffer.rec));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_KIND_UNKNOWN);
}

// The maximum is known in bytes, and a finished call ends with the position equal to it: 197 for
// this save, 199 for the load.
TEST_F(MarchOperationsTest, ProgressOfAReadRoute)
{
    Start(5);
    TestMarch m(5, "1", 10);
    ASSERT_TRUE(SaveMarch(Port, &m.rec));
    EXPECT_EQ(GetProgressMax(), 46 + 151);
    EXPECT_EQ(GetProgressPosition(), 46 + 151);
    MarchBuffer buffer;
    ASSERT_TRUE(LoadMarch(Port, Serial, 0, &buffer.rec));
    EXPECT_EQ(GetProgressMax(), 48 + 151);
    EXPECT_EQ(GetProgressPosition(), 48 + 151);
    // The fares array is no business of kind 5 and stays as passed.
    EXPECT_EQ(buffer.rec.TarifsCount, 127u * 126u);
    // On input this is the room in the array, on output the entries filled: 9 for the 10 stops of
    // the route.
    EXPECT_EQ(buffer.rec.RastsCount, 9u);
    // ClearAllMarch leaves the counters alone.
    ASSERT_TRUE(ClearAllMarch(Port));
    EXPECT_EQ(GetProgressPosition(), 48 + 151);
}

}  // namespace
