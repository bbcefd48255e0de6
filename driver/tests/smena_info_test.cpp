// Tests of GetSmenaInfo against simulated registers: the dates and time of
// every model, the totals of model 2, and the fiscal record count of model 3.
#include "data_areas.h"
#include "library_state.h"
#include "packed_value.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include "platform/base/datetime.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vemtar9;
using vemtar9::testing::Value;

// An impossible date fails the test through EXPECT_TRUE but does not stop it, so the caller still
// gets a value to compare.
double Date(int year, int month, int day)
{
    platform::TDateTime d = 0;
    EXPECT_TRUE(platform::TryEncodeDate(year, month, day, d));
    return d;
}

double Time(int hour, int minute)
{
    platform::TDateTime t = 0;
    EXPECT_TRUE(platform::TryEncodeTime(hour, minute, 0, 0, t));
    return t;
}

class SmenaInfoTest : public vemtar9::testing::SimulatorTest {
protected:
    // Needs a simulator from Start first. A date is stored as day, month and two-digit year, one
    // decimal pair per byte: 0x15, 0x03, 0x10 reads as 15 March 2010. The time is hour, then
    // minute.
    void PokeShift(int model)
    {
        simulator->Poke(sim::ShiftDateAAddress(model), {0x15, 0x03, 0x10});
        simulator->Poke(sim::ShiftDateBAddress(model), {0x16, 0x03, 0x10});
        simulator->Poke(sim::ShiftTimeAddress(model), {0x10, 0x30});
    }
    // Presets each byte to 0xAB, so that a field GetSmenaInfo leaves untouched cannot pass for a
    // zero it should have written.
    static TVemtar9SmenaInfo Filled()
    {
        TVemtar9SmenaInfo info;
        std::memset(&info, 0xAB, sizeof info);
        return info;
    }
};

TEST_F(SmenaInfoTest, DatesAndTimeOnEveryModelAndZerosForWhatItLacks)
{
    for (int model : {1, 2, 3, 4, 5}) {
        Start(model);
        PokeShift(model);
        TVemtar9SmenaInfo info = Filled();
        ASSERT_TRUE(::GetSmenaInfo(Port, &info)) << model << Utf8(GetErrorDesc());
        EXPECT_EQ(Value(info.DateA), Date(2010, 3, 15)) << model;
        EXPECT_EQ(Value(info.DateB), Date(2010, 3, 16)) << model;
        EXPECT_EQ(Value(info.Time), Time(10, 30)) << model;
        if (model == 4 || model == 5) {
            // These 18 bytes held 0xAB before the call, so zeros here show that the driver cleared
            // them.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&info);
            EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 18), std::vector<std::uint8_t>(18, 0)) << model;
        }
    }
}

TEST_F(SmenaInfoTest, Model2ReadsItsFourTotals)
{
    auto& sim = Start(2);
    // Four totals of three bytes, highest byte first: 00 01 00 is 256 and 01 00 00 is 65536. The
    // last is the largest that three bytes hold.
    sim.Poke(sim::ShiftTotalsAddress, {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
    TVemtar9SmenaInfo info = Filled();
    ASSERT_TRUE(::GetSmenaInfo(Port, &info)) << Utf8(GetErrorDesc());
    EXPECT_EQ(Value(info.Totals[0]), 1u);
    EXPECT_EQ(Value(info.Totals[1]), 256u);
    EXPECT_EQ(Value(info.Totals[2]), 65536u);
    EXPECT_EQ(Value(info.Totals[3]), 0xFFFFFFu);
    EXPECT_EQ(Value(info.FiscalRecords), 0);
}

TEST_F(SmenaInfoTest, Model3CountsItsWrittenFiscalRecordsByBinarySearch)
{
    // Start replaces the simulator on each pass, so the records of one count do not carry over
    // into the next.
    for (int written : {42, 0, 1, 3000}) {
        auto& sim = Start(3);
        // A record of nothing but zero bytes must still count as written.
        const std::vector<std::uint8_t> record(sim::FiscalRecordSize, 0x00);
        for (int i = 0; i < written; ++i)
            sim.PokeFiscal(static_cast<std::uint16_t>(sim::FiscalRecordsStart + sim::FiscalRecordSize * i),
                           record.data(), record.size());
        TVemtar9SmenaInfo info = Filled();
        ASSERT_TRUE(::GetSmenaInfo(Port, &info)) << Utf8(GetErrorDesc());
        EXPECT_EQ(Value(info.FiscalRecords), written);
        int fiscalReads = 0;
        for (const sim::Frame& f : simulator->Frames())
            fiscalReads += f.Command() == 0xA2;
        // Twelve halvings tell apart up to 4096 outcomes, enough for 3000 records; one read per
        // record would already break the limit at 42.
        EXPECT_LE(fiscalReads, 12) << written;
    }
}

TEST_F(SmenaInfoTest, LeavesTheProgressAlone)
{
    Start(4);
    std::uint8_t data[10] = {};
    // Leaves the progress at 10 of 10, which GetSmenaInfo must not disturb.
    ASSERT_TRUE(::Load(Port, VEMTAR9_MEMORY_REGISTER, data, 10, 0x1000, 10));
    TVemtar9SmenaInfo info{};
    ASSERT_TRUE(::GetSmenaInfo(Port, &info));
    EXPECT_EQ(GetProgressMax(), 10);
    EXPECT_EQ(GetProgressPosition(), 10);
    EXPECT_FALSE(::GetSmenaInfo(Port, nullptr));
}

}  // namespace
