// Tests of the goods base exports against simulated trading registers: the
// stored record of each base type and money scale, the bounds of a load, the
// end marker of a full base, and the refusals.
#include "data_areas.h"
#include "library_state.h"
#include "register_layout.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vemtar9;
using sim::TovarBaseStart;

// Builds a record from plain strings. The lengths and the copies both go by the string's own size,
// so a code or name passed here must fit its Chars array.
TVemtar9TovarRec Tovar(double price, const std::string& code, std::uint8_t section, double quantity,
                       const std::string& name)
{
    // Zeroing first leaves the characters past each Length at 0 rather than at stack garbage.
    TVemtar9TovarRec t{};
    t.Price = price;
    t.Code.Length = static_cast<std::uint8_t>(code.size());
    std::memcpy(t.Code.Chars, code.data(), code.size());
    t.Section = section;
    t.Quantity = quantity;
    t.Name.Length = static_cast<std::uint8_t>(name.size());
    std::memcpy(t.Name.Chars, name.data(), name.size());
    return t;
}

// The helpers work on the simulator's memory directly, not through the exports, so they can set up
// and check a base independently of the code under test. Each test calls StartBase before using
// them.
class TovarBaseTest : public vemtar9::testing::SimulatorTest {
protected:
    // A trading register with a goods base of `type`; on model 3 a money-scale
    // byte of 0 keeps money in hundredths. A type 3 base ends at `boundary`.
    sim::RegisterSimulator& StartBase(int model, std::uint8_t type, std::uint8_t moneyScale = 0,
                                      std::uint16_t boundary = 0xC000)
    {
        auto& sim = Start(model);
        // An address of 0 means the model has no base type byte to set; `type` is then ignored.
        if (sim::TovarBaseTypeAddress(model) != 0)
            sim.Poke(sim::TovarBaseTypeAddress(model), {type});
        if (model == 3) {
            sim.Poke(sim::MoneyScaleAddress, {moneyScale});
            // The boundary is stored high byte first: 0xC000 becomes 0xC0, 0x00.
            sim.Poke(sim::CardBoundaryAddress, {static_cast<std::uint8_t>(boundary >> 8),
                                                static_cast<std::uint8_t>(boundary)});
        }
        return sim;
    }
    std::uint16_t CountWord(int model) const
    {
        // The count word is also high byte first, so bytes 0x01, 0x2C read as 300.
        const auto w = simulator->Peek(sim::TovarCountAddress(model), 2);
        return static_cast<std::uint16_t>(w[0] << 8 | w[1]);
    }
    void SetCountWord(int model, std::uint16_t count)
    {
        simulator->Poke(sim::TovarCountAddress(model), {static_cast<std::uint8_t>(count >> 8),
                                                       static_cast<std::uint8_t>(count)});
    }
    // Goes by Length and not by a terminating zero, since a full 13-digit code takes up the whole
    // text.
    static std::string Text(const TVemtar9String13& s) { return std::string(s.Chars, s.Length); }
};

TEST_F(TovarBaseTest, StoresTheRecordOfEachTypeAndMoneyScaleAndReadsItBack)
{
    struct Case {
        int model;
        std::uint8_t type;
        std::uint8_t moneyScale;
        std::vector<std::uint8_t> price;  // of 12.5
        double priceBack;
        std::uint16_t recordSize;
    };
    // The price takes three bytes, high byte first. In hundredths 12.5 is 1250, or 0x0004E2; in
    // whole units the fraction is dropped and 12 is stored, so 12.0 is what comes back.
    const Case cases[] = {
        {3, 2, 0, {0x00, 0x04, 0xE2}, 12.5, 28},
        {3, 1, 1, {0x00, 0x00, 0x0C}, 12.0, 14},
        {1, 1, 0, {0x00, 0x00, 0x0C}, 12.0, 14},
    };
    for (const Case& c : cases) {
        StartBase(c.model, c.type, c.moneyScale);
        // The second record has a full-length code and the highest section. The third has empty
        // texts and the largest quantity that fits 24 bits: 16777.215 is 0xFFFFFF thousandths.
        const TVemtar9TovarRec base[3] = {Tovar(12.5, "123", 5, 1.5, "MILK"), Tovar(1, "4607001234567", 16, 0, "BREAD"),
                                          Tovar(0, "", 1, 16777.215, "")};
        ASSERT_TRUE(::SaveTovarBase(Port, base, 3, 3)) << c.model << Utf8(GetErrorDesc());
        const auto record = simulator->Peek(TovarBaseStart, c.recordSize);
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 3), c.price) << c.model;
        // Thirteen code digits are packed two to a byte and filled up with zeros on the right. The
        // spare low half of the seventh byte holds the section less one, so section 5 gives 0x04
        // and section 16 still fits as 0xF. The quantity follows in thousandths: 1.5 is 1500, or
        // 0x0005DC.
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 3, record.begin() + 13),
                  std::vector<std::uint8_t>({0x12, 0x30, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x05, 0xDC}));
        if (c.recordSize == 28) {
            // Only the 28-byte record has a name: 14 characters, padded with spaces.
            EXPECT_EQ(std::string(record.begin() + 13, record.begin() + 27), "MILK          ");
        }
        std::uint8_t sum = 0;
        for (int i = 0; i < c.recordSize - 1; ++i)
            sum = static_cast<std::uint8_t>(sum + record[i]);
        // The last byte is the low byte of the sum of the others with its lowest bit set. For the
        // 28-byte record the sum is 1146, or 0x47A, so 0x7A is stored as 0x7B.
        EXPECT_EQ(record[c.recordSize - 1], sum | 1);
        // The end marker stands where the first price byte of a fourth record would be.
        EXPECT_EQ(simulator->Peek(TovarBaseStart + 3 * c.recordSize, 1)[0], 0xFF);
        EXPECT_EQ(CountWord(c.model), 3);
        if (c.model == 3) {
            // On model 3 a save must also leave the check byte of the first settings region in
            // step with that region's contents.
            const sim::SettingsRegion first = sim::SettingsRegions(3)[0];
            EXPECT_EQ(simulator->Peek(first.check, 1)[0], sim::ExpectedCheckByte(*simulator, first));
        }
        EXPECT_EQ(GetProgressMax(), 3);
        EXPECT_EQ(GetProgressPosition(), 3);

        TVemtar9TovarRec back[5] = {};
        // A start value other than the expected one shows that the load really sets the count.
        std::uint16_t count = 99;
        ASSERT_TRUE(::LoadTovarBase(Port, back, 5, &count)) << Utf8(GetErrorDesc());
        ASSERT_EQ(count, 3);
        EXPECT_DOUBLE_EQ(back[0].Price, c.priceBack);
        // The filling zeros cannot be told from digits of the code, so "123" comes back with all
        // 13 digits.
        EXPECT_EQ(Text(back[0].Code), "1230000000000");
        EXPECT_EQ(back[0].Section, 5);
        EXPECT_DOUBLE_EQ(back[0].Quantity, 1.5);
        EXPECT_EQ(std::string(back[0].Name.Chars, back[0].Name.Length), c.recordSize == 28 ? "MILK" : "");
        EXPECT_EQ(Text(back[1].Code), "4607001234567");
        EXPECT_EQ(back[1].Section, 16);
        EXPECT_DOUBLE_EQ(back[2].Quantity, 16777.215);
    }
}

TEST_F(TovarBaseTest, SavingNoRecordsLeavesAnEmptyBase)
{
    StartBase(1, 1);
    // A stale count, so that the 0 checked below can only come from the save. With a count of 0 a
    // null array is accepted.
    SetCountWord(1, 7);
    ASSERT_TRUE(::SaveTovarBase(Port, nullptr, 0, 0)) << Utf8(GetErrorDesc());
    EXPECT_EQ(simulator->Peek(TovarBaseStart, 1)[0], 0xFF);
    EXPECT_EQ(CountWord(1), 0);
    TVemtar9TovarRec back[1] = {};
    std::uint16_t count = 5;
    ASSERT_TRUE(::LoadTovarBase(Port, back, 1, &count));
    EXPECT_EQ(count, 0);
}

// A read never runs past the smaller of the count word and the capacity, nor
// past the caller's array.
TEST_F(TovarBaseTest, LoadIsBoundedByTheCountWordTheCapacityAndTheArray)
{
    StartBase(1, 1);  // 100 records of 14 bytes, up to the base area end
    // Zero bytes hold no 0xFF at the start of a record, so no end marker stops the read and only
    // the bounds under test do. The check bytes are 0 as well, where the sum rule would give 1,
    // and the load is still expected to take the records.
    std::vector<std::uint8_t> records(100 * 14, 0x00);
    simulator->Poke(TovarBaseStart, records.data(), records.size());
    std::vector<TVemtar9TovarRec> back(120);
    std::uint16_t count = 0;

    // The count word claims 65535 records and the array has room for 120, so the capacity of 100
    // decides. No exchange may touch the addresses after the last record.
    SetCountWord(1, 0xFFFF);
    ASSERT_TRUE(::LoadTovarBase(Port, back.data(), 120, &count)) << Utf8(GetErrorDesc());
    EXPECT_EQ(count, 100);
    EXPECT_TRUE(FramesIn(TovarBaseStart + 100 * 14, 0xFFFB).empty());

    SetCountWord(1, 3);
    ASSERT_TRUE(::LoadTovarBase(Port, back.data(), 120, &count));
    EXPECT_EQ(count, 3);

    // Fifty records do not fit an array of 49: the load fails instead of cutting the list short,
    // and reports a count of 0.
    SetCountWord(1, 50);
    EXPECT_FALSE(::LoadTovarBase(Port, back.data(), 49, &count));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_ARRAY_SIZE);
    EXPECT_EQ(count, 0);
}

TEST_F(TovarBaseTest, AFailedReadLeavesNoRecords)
{
    StartBase(1, 1);
    std::vector<std::uint8_t> records(10 * 14, 0x00);
    simulator->Poke(TovarBaseStart, records.data(), records.size());
    SetCountWord(1, 10);
    // The fault lies at the start of the third record, so two good records come before it; the
    // count must still be 0, not 2.
    simulator->InjectFault(sim::Fault::BadDataCheck, TovarBaseStart + 2 * 14);
    TVemtar9TovarRec back[10] = {};
    std::uint16_t count = 5;
    EXPECT_FALSE(::LoadTovarBase(Port, back, 10, &count));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_READ);
    EXPECT_EQ(count, 0);
}

// With a type 3 base that fills the room up to the card base exactly, the end
// marker of a full save would land on the first card record.
TEST_F(TovarBaseTest, AFullBaseGetsNoEndMarkerBeyondIt)
{
    // Three 28-byte records take 84 bytes, which puts the boundary at the very address where the
    // marker would go.
    const std::uint16_t boundary = TovarBaseStart + 3 * 28;
    StartBase(3, 3, 0, boundary);
    // Stands in for a card record; a marker written here would turn the 0x12 into 0xFF.
    simulator->Poke(boundary, {0x12, 0x34});
    const TVemtar9TovarRec base[3] = {Tovar(1, "1", 1, 1, "A"), Tovar(2, "2", 2, 2, "B"), Tovar(3, "3", 3, 3, "C")};
    ASSERT_TRUE(::SaveTovarBase(Port, base, 3, 3)) << Utf8(GetErrorDesc());
    EXPECT_EQ(GetTovarBaseMaxRecCount(), 3);
    EXPECT_EQ(simulator->Peek(boundary, 2), std::vector<std::uint8_t>({0x12, 0x34}));
    TVemtar9TovarRec back[3] = {};
    std::uint16_t count = 0;
    // With no marker to find, the load has to stop by the count and the capacity.
    ASSERT_TRUE(::LoadTovarBase(Port, back, 3, &count));
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(back[2].Price, 3);
}

TEST_F(TovarBaseTest, ClearWritesTheEndMarkerAndAZeroCount)
{
    StartBase(3, 2);
    // The old count and the 0x01 below make the base look used, so the values checked afterwards
    // must come from the clear.
    SetCountWord(3, 9);
    simulator->Poke(TovarBaseStart, {0x01});
    ASSERT_TRUE(::ClearTovarBase(Port)) << Utf8(GetErrorDesc());
    EXPECT_EQ(simulator->Peek(TovarBaseStart, 1)[0], 0xFF);
    EXPECT_EQ(CountWord(3), 0);
    const sim::SettingsRegion first = sim::SettingsRegions(3)[0];
    EXPECT_EQ(simulator->Peek(first.check, 1)[0], sim::ExpectedCheckByte(*simulator, first));
}

TEST_F(TovarBaseTest, RefusalsComeBeforeAnyWrite)
{
    struct Case {
        const char* what;
        int model;
        std::uint8_t type;
        bool shiftOpen;
        std::uint16_t count;
        TVemtar9TovarRec record;
        std::uint8_t error;
    };
    const TVemtar9TovarRec good = Tovar(1, "1", 1, 1, "");
    // The range cases sit just past their limits: 16777216 is one more than three bytes hold, and
    // 16777.216 is the same number in thousandths. 167116.80 does fit, but in hundredths it is
    // 0xFF0000, whose first byte would read as the end marker. The count of 101 is one above the
    // capacity of model 1.
    const Case cases[] = {
        {"transport model", 2, 0, false, 1, good, VEMTAR9_ERR_NOT_SUPPORTED},
        {"no goods base", 3, 0, false, 1, good, VEMTAR9_ERR_BASE_DISABLED},
        {"open shift", 1, 1, true, 1, good, VEMTAR9_ERR_SHIFT_OPEN},
        {"above the capacity", 1, 1, false, 101, good, VEMTAR9_ERR_TOO_MANY_TOVARS},
        {"price above 24 bits", 1, 1, false, 1, Tovar(16777216, "1", 1, 1, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"price read as end", 3, 2, false, 1, Tovar(167116.80, "1", 1, 1, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"negative quantity", 1, 1, false, 1, Tovar(1, "1", 1, -1, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"quantity above 24 bits", 1, 1, false, 1, Tovar(1, "1", 1, 16777.216, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"section 0", 1, 1, false, 1, Tovar(1, "1", 0, 1, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"section 17", 1, 1, false, 1, Tovar(1, "1", 17, 1, ""), VEMTAR9_ERR_VALUE_RANGE},
        {"code with a letter", 1, 1, false, 1, Tovar(1, "12A", 1, 1, ""), VEMTAR9_ERR_VALUE_RANGE},
    };
    for (const Case& c : cases) {
        StartBase(c.model, c.type);
        simulator->SetShiftOpen(c.shiftOpen);
        const std::vector<TVemtar9TovarRec> base(c.count, c.record);
        EXPECT_FALSE(::SaveTovarBase(Port, base.data(), c.count, c.count)) << c.what;
        EXPECT_EQ(LastError(), c.error) << c.what;
        EXPECT_EQ(Writes(), 0u) << c.what;
        // Clearing and loading take no record to store, so only refusals that come from the
        // register's model, base type or shift can be expected of them; the capacity and range
        // cases are left out.
        if (c.count == 1 && c.record.Section == 1 && c.error != VEMTAR9_ERR_VALUE_RANGE) {
            EXPECT_FALSE(::ClearTovarBase(Port)) << c.what;
            EXPECT_EQ(LastError(), c.error) << c.what;
            TVemtar9TovarRec back[1];
            std::uint16_t count = 0;
            // The open shift is checked for saving and clearing only.
            if (!c.shiftOpen) {
                EXPECT_FALSE(::LoadTovarBase(Port, back, 1, &count)) << c.what;
                EXPECT_EQ(LastError(), c.error) << c.what;
            }
            EXPECT_EQ(Writes(), 0u) << c.what;
        }
    }
}

TEST_F(TovarBaseTest, CountsBeyondTheArrayAreRefusedBeforeAnyExchange)
{
    StartBase(1, 1);
    const TVemtar9TovarRec base[2] = {};
    // The third argument is the size of the array and the fourth the count to save, so this asks
    // for three records out of two.
    EXPECT_FALSE(::SaveTovarBase(Port, base, 2, 3));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_ARRAY_SIZE);
    EXPECT_FALSE(::SaveTovarBase(Port, nullptr, 2, 1));
    EXPECT_FALSE(::LoadTovarBase(Port, nullptr, 0, nullptr));
    // An empty frame list shows that the arguments are checked before anything is sent to the
    // register.
    EXPECT_TRUE(simulator->Frames().empty());
}

}  // namespace
