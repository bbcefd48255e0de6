// Tests of LoadKLTransp and the record kinds of the control tape against a
// simulated model 2: dates and times, amounts, repeats, the bounds of the read,
// times the clock cannot show, a stop request, and the refusals.
#include "data_areas.h"
#include "kl_transp.h"
#include "library_state.h"
#include "packed_value.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include "platform/base/datetime.h"

#include <gtest/gtest.h>

namespace {

using namespace vemtar9;
using vemtar9::testing::Value;
using sim::TapeRecordSize;
using sim::TapeStart;

double DateTime(int year, int month, int day, int hour, int minute)
{
    platform::TDateTime d = 0;
    platform::TDateTime t = 0;
    EXPECT_TRUE(platform::TryEncodeDate(year, month, day, d));
    EXPECT_TRUE(platform::TryEncodeTime(hour, minute, 0, 0, t));
    return d + t;
}

using Record = std::vector<std::uint8_t>;  // the 9 stored bytes

// A sale of kind 0: amount in roubles, hour and minute.
Record Sale(std::uint32_t roubles, std::uint8_t hour, std::uint8_t minute)
{
    return {0x21, static_cast<std::uint8_t>(roubles >> 16), static_cast<std::uint8_t>(roubles >> 8),
            static_cast<std::uint8_t>(roubles), 0x85, 0x47, hour, minute, 0};
}

class KLTranspTest : public vemtar9::testing::SimulatorTest {
protected:
    sim::RegisterSimulator& StartTape(const std::vector<Record>& records, std::uint16_t countWord, bool endMarker = true)
    {
        auto& sim = Start(2);
        sim.Poke(0x00C4, {0x15, 0x03, 0x10});  // date A: 15 March 2010
        sim.Poke(0x00C7, {0x16, 0x03, 0x10});  // date B: 16 March 2010
        sim.Poke(sim::TapeCountAddress, {static_cast<std::uint8_t>(countWord >> 8),
                                         static_cast<std::uint8_t>(countWord)});
        for (std::size_t i = 0; i < records.size(); ++i)
            sim.Poke(static_cast<std::uint16_t>(TapeStart + TapeRecordSize * i), records[i].data(), TapeRecordSize);
        if (endMarker)
            sim.Poke(static_cast<std::uint16_t>(TapeStart + TapeRecordSize * records.size()), {0xFF});
        return sim;
    }
    std::vector<TVemtar9KLTranspRec> kl = std::vector<TVemtar9KLTranspRec>(1000);
    std::uint16_t count = 77;
};

TEST_F(KLTranspTest, ExpandsRecordsWithDateTimeAmountAndFields)
{
    Record repeat = Sale(0, 0x80 | 11, 5);  // bit 7 of byte 6: a repeat of the record before
    Record onDateB = Sale(7, 9, 0x40 | 15);  // bit 6 of byte 7: date B from here on
    StartTape({Sale(500, 0x0A, 0x1E), repeat, onDateB, Sale(8, 12, 0)}, 4);
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count)) << Utf8(GetErrorDesc());
    ASSERT_EQ(count, 4);
    EXPECT_EQ(Value(kl[0].DateTime), DateTime(2010, 3, 15, 10, 30));
    EXPECT_EQ(Value(kl[0].Summa), 500 * 10000);
    EXPECT_EQ(kl[0].PayType, 2);  // bit 0x40 of byte 5
    EXPECT_EQ(kl[0].Byte0, 0x21);
    EXPECT_EQ(kl[0].Byte4, 0x05);
    EXPECT_EQ(kl[0].Byte5, 0x07);
    EXPECT_EQ(kl[0].SubKind, 1);  // bit 7 of byte 4
    EXPECT_EQ(kl[0].Kind, 0);
    EXPECT_EQ(kl[0].Reserved, 0);

    EXPECT_EQ(Value(kl[1].DateTime), DateTime(2010, 3, 15, 11, 5));
    EXPECT_EQ(kl[1].Kind, 5);
    EXPECT_EQ(Value(kl[1].Summa), 500 * 10000);
    EXPECT_EQ(kl[1].SubKind, 1);

    EXPECT_EQ(Value(kl[2].DateTime), DateTime(2010, 3, 16, 9, 15));
    EXPECT_EQ(Value(kl[3].DateTime), DateTime(2010, 3, 16, 12, 0));
    EXPECT_EQ(Value(kl[3].Summa), 8 * 10000);
    EXPECT_EQ(GetProgressMax(), 4);
    EXPECT_EQ(GetProgressPosition(), 4);
}

// A repeat as the very first record has nothing to repeat.
TEST_F(KLTranspTest, ARepeatWithoutPredecessorHasNoAmount)
{
    StartTape({Sale(300, 0x80 | 8, 0)}, 1);
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count)) << Utf8(GetErrorDesc());
    ASSERT_EQ(count, 1);
    EXPECT_EQ(Value(kl[0].Summa), 0);
    EXPECT_EQ(kl[0].Kind, 5);
    EXPECT_EQ(kl[0].SubKind, 255);
    EXPECT_EQ(Value(kl[0].DateTime), DateTime(2010, 3, 15, 8, 0));
}

// An hour above 23 or a minute above 59 keeps the record's date without a time.
TEST_F(KLTranspTest, ATimeTheClockCannotShowLeavesTheDateAlone)
{
    StartTape({Sale(1, 25, 10), Sale(2, 10, 60), Sale(3, 23, 59)}, 3);
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count)) << Utf8(GetErrorDesc());
    ASSERT_EQ(count, 3);
    EXPECT_EQ(Value(kl[0].DateTime), DateTime(2010, 3, 15, 0, 0));
    EXPECT_EQ(Value(kl[1].DateTime), DateTime(2010, 3, 15, 0, 0));
    EXPECT_EQ(Value(kl[2].DateTime), DateTime(2010, 3, 15, 23, 59));
}

// The read ends at the smaller of the count word and the tape's 1000 records,
// and never runs past the caller's array.
TEST_F(KLTranspTest, TheReadIsBoundedByTheCountWordTheTapeAndTheArray)
{
    const std::vector<Record> full(1001, Sale(1, 1, 1));
    auto& sim = StartTape(full, 0xFFFF, false);
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count)) << Utf8(GetErrorDesc());
    EXPECT_EQ(count, 1000);
    EXPECT_TRUE(FramesIn(TapeStart + TapeRecordSize * 1000, 0xFFFB).empty());

    sim.Poke(sim::TapeCountAddress, {0, 3});
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count));
    EXPECT_EQ(count, 3);

    sim.Poke(sim::TapeCountAddress, {0, 10});
    EXPECT_FALSE(::LoadKLTransp(Port, kl.data(), 9, &count));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_ARRAY_SIZE);
    EXPECT_EQ(count, 0);
}

TEST_F(KLTranspTest, AnEmptyTapeReadsNoRecords)
{
    StartTape({Sale(1, 1, 1)}, 0);
    ASSERT_TRUE(::LoadKLTransp(Port, kl.data(), 1000, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetProgressMax(), 0);
}

TEST_F(KLTranspTest, OnlyModel2WithAClosedTape)
{
    for (int model : {1, 3, 4, 5}) {
        Start(model);
        EXPECT_FALSE(::LoadKLTransp(Port, kl.data(), 1000, &count)) << model;
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        EXPECT_EQ(count, 0);
    }
    StartTape({Sale(1, 1, 1)}, 1).SetTapeOpen(true);
    EXPECT_FALSE(::LoadKLTransp(Port, kl.data(), 1000, &count));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_TAPE_OPEN);
    EXPECT_FALSE(::LoadKLTransp(Port, kl.data(), 1000, nullptr));
}

TEST_F(KLTranspTest, AStopRequestEndsTheReadWithNoRecords)
{
    const std::vector<Record> records(20, Sale(1, 1, 1));
    StartTape(records, 20);
    std::int32_t positionAtStop = -1;
    simulator->RunAt(TapeStart + TapeRecordSize * 7, [&] {  // the second piece of 7 records
        positionAtStop = GetProgressPosition();
        StopProgress();
    });
    const bool ok = ::LoadKLTransp(Port, kl.data(), 1000, &count);
    EXPECT_EQ(positionAtStop, 14);
    EXPECT_FALSE(ok);
    EXPECT_EQ(LastError(), VEMTAR9_ERR_STOPPED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetProgressPosition(), 14);
}

TEST(KLRecordKinds, KindAndSubKindFollowTheirBits)
{
    struct Case { std::uint8_t b4, b6, b7, kind; };
    for (const Case& c : {Case{0, 0x80 | 0x20 | 0x40, 0x80, 5}, Case{0, 0x20 | 0x40, 0x80, 3},
                          Case{0, 0x40, 0x80, 1}, Case{0, 0, 0x80, 2}, Case{191, 0, 0, 0}, Case{192, 0, 0, 4}})
        EXPECT_EQ(KLRecordKind(c.b4, c.b6, c.b7), c.kind) << int(c.b4) << " " << int(c.b6) << " " << int(c.b7);
    struct Sub { std::uint8_t b4, b5, sub; };
    for (const Sub& c : {Sub{0xC0, 0x80, 3}, Sub{0xC0, 0, 1}, Sub{0x40, 0x7F, 2}, Sub{0x3F, 0x7F, 0}})
        EXPECT_EQ(KLRecordSubKind(c.b4, c.b5), c.sub) << int(c.b4) << " " << int(c.b5);
}

}  // namespace
