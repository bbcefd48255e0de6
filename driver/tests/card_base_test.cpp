// Tests of the card base exports against a simulated model 3: the stored
// record, the boundary moved by SetCardBaseSize, clearing, and the refusals.
#include "data_areas.h"
#include "library_state.h"
#include "packed_value.h"
#include "register_layout.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

namespace {

using namespace vemtar9;
using vemtar9::testing::Value;

// With the area ending at 0xFFF4 this leaves room for 16372 / 10 = 1637 whole card records.
constexpr std::uint16_t Boundary = 0xC000;

class CardBaseTest : public vemtar9::testing::SimulatorTest {
protected:
    // Pokes the settings straight into the simulated memory. The default goods base type 3 is the
    // one RequireCardBase demands, and the default scale 0 selects hundredths.
    sim::RegisterSimulator& StartCards(std::uint8_t tovarType = 3, std::uint8_t moneyScale = 0)
    {
        auto& sim = Start(3);
        sim.Poke(sim::TovarBaseTypeAddress(3), {tovarType});
        sim.Poke(sim::MoneyScaleAddress, {moneyScale});
        sim.Poke(sim::CardBoundaryAddress, {Boundary >> 8, Boundary & 0xFF});
        return sim;
    }
    std::vector<std::uint8_t> Word(std::uint16_t address) const { return simulator->Peek(address, 2); }
    bool FirstRegionChecked() const
    {
        // The first region is the one that RefreshBaseCheckRegion renews on model 3, so a save or
        // clear that changed a count word without the refresh would fail here.
        const sim::SettingsRegion first = sim::SettingsRegions(3)[0];
        return simulator->Peek(first.check, 1)[0] == sim::ExpectedCheckByte(*simulator, first);
    }
};

// Runs the same round trip for both money scales and checks the raw bytes as well as the values
// read back, so that matching mistakes in encoding and decoding cannot hide each other.
TEST_F(CardBaseTest, StoresRecordsAndReadsThemBack)
{
    for (std::uint8_t moneyScale : {0, 1}) {
        StartCards(3, moneyScale);
        // The first number has four different bytes to show the byte order, and 12.34 shows what
        // happens to the fraction. Four records make one full piece and a remainder.
        const TVemtar9CardRec base[4] = {{0x01020304, 7, 12.34}, {42, 0, 0}, {43, 1, 2}, {44, 2, 3}};
        ASSERT_TRUE(::SaveCardBase(Port, base, 4, 4)) << Utf8(GetErrorDesc());
        const std::vector<std::uint8_t> record = simulator->Peek(Boundary, 10);
        // 1234 hundredths are 0x04D2; in whole units the fraction is dropped and 12 is left.
        const std::vector<std::uint8_t> value =
            moneyScale == 0 ? std::vector<std::uint8_t>{0x00, 0x00, 0x04, 0xD2} : std::vector<std::uint8_t>{0, 0, 0, 12};
        // Number, high byte first, then the flag.
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 5),
                  std::vector<std::uint8_t>({0x01, 0x02, 0x03, 0x04, 0x07}));
        EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 5, record.begin() + 9), value);
        std::uint8_t sum = 0;
        for (int i = 0; i < 9; ++i)
            sum = static_cast<std::uint8_t>(sum + record[i]);
        // The ninth byte is the region check byte of the nine before it. In hundredths these add
        // up to 17 + 0x04 + 0xD2 = 0xE7, which is odd already and stays unchanged.
        EXPECT_EQ(record[9], sum | 1);
        // The base is not full, so the end marker follows directly after 4 * 10 bytes.
        EXPECT_EQ(simulator->Peek(Boundary + 40, 1)[0], 0xFF);
        EXPECT_EQ(Word(sim::CardCountAddress), std::vector<std::uint8_t>({0, 4}));
        EXPECT_TRUE(FirstRegionChecked());

        TVemtar9CardRec back[5] = {};
        std::uint16_t count = 0;
        // Forgets the frames of the save, so that the lengths collected below belong to the load
        // alone.
        simulator->ClearFrames();
        ASSERT_TRUE(::LoadCardBase(Port, back, 5, &count)) << Utf8(GetErrorDesc());
        ASSERT_EQ(count, 4);
        EXPECT_EQ(Value(back[0].Number), 0x01020304u);
        EXPECT_EQ(back[0].Flag, 7);
        EXPECT_DOUBLE_EQ(back[0].Value, moneyScale == 0 ? 12.34 : 12.0);
        EXPECT_EQ(Value(back[1].Number), 42u);
        EXPECT_EQ(GetCardBaseMaxRecCount(), (0xFFF4 - Boundary) / 10);
        EXPECT_EQ(back[3].Flag, 2);
        // Three cards per 32-byte block.
        std::vector<std::uint16_t> lengths;
        for (const sim::Frame& f : FramesIn(Boundary, 0xFFF4))
            lengths.push_back(f.Length());
        // Three records take 30 bytes and the fourth 10. The count word limits the reading to
        // four, so the end marker is not fetched.
        EXPECT_EQ(lengths, std::vector<std::uint16_t>({30, 10}));
    }
}

// Checks the new boundary, the markers at the start of both bases, both count words and the check
// region.
TEST_F(CardBaseTest, SetCardBaseSizeMovesTheBoundaryAndEmptiesBothBases)
{
    struct Case { std::uint16_t size; std::uint16_t boundary; };
    // A nonzero size gives 0xFFF4 - 10 * size + 1, so 3415 cards give 65524 - 34150 + 1 = 31375,
    // or 0x7A8F. Size 0 puts the boundary at 0xFFF4 itself, without the added 1.
    for (const Case& c : {Case{3415, 0x7A8F}, Case{0, 0xFFF4}, Case{100, 0xFFF4 - 1000 + 1}}) {
        auto& sim = StartCards();
        // Nonzero counts beforehand, so that the zeros expected below prove a write.
        sim.Poke(sim::TovarCountAddress(3), {0, 5});
        sim.Poke(sim::CardCountAddress, {0, 6});
        ASSERT_TRUE(::SetCardBaseSize(Port, c.size)) << Utf8(GetErrorDesc());
        EXPECT_EQ(Word(sim::CardBoundaryAddress),
                  std::vector<std::uint8_t>({static_cast<std::uint8_t>(c.boundary >> 8),
                                             static_cast<std::uint8_t>(c.boundary)}));
        EXPECT_EQ(sim.Peek(sim::TovarBaseStart, 1)[0], 0xFF);
        // The card marker has to stand at the new boundary, not at the one StartCards set.
        EXPECT_EQ(sim.Peek(c.boundary, 1)[0], 0xFF);
        EXPECT_EQ(Word(sim::TovarCountAddress(3)), std::vector<std::uint8_t>({0, 0}));
        EXPECT_EQ(Word(sim::CardCountAddress), std::vector<std::uint8_t>({0, 0}));
        EXPECT_TRUE(FirstRegionChecked());
    }
}

TEST_F(CardBaseTest, ClearEmptiesTheCardBaseOnly)
{
    auto& sim = StartCards();
    sim.Poke(sim::TovarCountAddress(3), {0, 5});
    sim.Poke(sim::CardCountAddress, {0, 6});
    ASSERT_TRUE(::ClearCardBase(Port)) << Utf8(GetErrorDesc());
    EXPECT_EQ(sim.Peek(Boundary, 1)[0], 0xFF);
    EXPECT_EQ(Word(sim::CardCountAddress), std::vector<std::uint8_t>({0, 0}));
    // The goods count has to survive, although it lies in the same simulated register and the same
    // kind of call could clear it.
    EXPECT_EQ(Word(sim::TovarCountAddress(3)), std::vector<std::uint8_t>({0, 5}));
    EXPECT_TRUE(FirstRegionChecked());
}

// Each refused call must give its own error code and send no write, so the register stays as it
// was.
TEST_F(CardBaseTest, RefusalsComeBeforeAnyWrite)
{
    struct Case {
        const char* what;
        int model;
        std::uint8_t tovarType;
        bool shiftOpen;
        std::uint16_t size;  // for SetCardBaseSize
        std::uint8_t error;
    };
    // The size 3416 is one more than the largest size accepted in the test above.
    const Case cases[] = {
        {"trading model 1", 1, 1, false, 10, VEMTAR9_ERR_NOT_SUPPORTED},
        {"transport model", 4, 0, false, 10, VEMTAR9_ERR_NOT_SUPPORTED},
        {"goods base type 1", 3, 1, false, 10, VEMTAR9_ERR_CARD_BASE_DISABLED},
        {"open shift", 3, 3, true, 10, VEMTAR9_ERR_SHIFT_OPEN},
        {"too large", 3, 3, false, 3416, VEMTAR9_ERR_CARD_BASE_TOO_LARGE},
    };
    const TVemtar9CardRec card[1] = {{1, 0, 1}};
    for (const Case& c : cases) {
        auto& sim = Start(c.model);
        // An address of 0 means that the model has no goods base type to set.
        if (sim::TovarBaseTypeAddress(c.model) != 0)
            sim.Poke(sim::TovarBaseTypeAddress(c.model), {c.tovarType});
        sim.Poke(sim::CardBoundaryAddress, {Boundary >> 8, Boundary & 0xFF});
        sim.SetShiftOpen(c.shiftOpen);
        EXPECT_FALSE(::SetCardBaseSize(Port, c.size)) << c.what;
        EXPECT_EQ(LastError(), c.error) << c.what;
        // The size matters to SetCardBaseSize alone; in that case saving and clearing have no
        // reason to be refused.
        if (c.error != VEMTAR9_ERR_CARD_BASE_TOO_LARGE) {
            EXPECT_FALSE(::SaveCardBase(Port, card, 1, 1)) << c.what;
            EXPECT_EQ(LastError(), c.error) << c.what;
            EXPECT_FALSE(::ClearCardBase(Port)) << c.what;
            EXPECT_EQ(LastError(), c.error) << c.what;
        }
        EXPECT_EQ(Writes(), 0u) << c.what;
    }
}

// Covers both refusals of SaveBase that come before its first write: a value that cannot be
// encoded and a count above the capacity.
TEST_F(CardBaseTest, ValuesARecordCannotHoldAreRefusedBeforeWriting)
{
    // In hundredths the last value is 4294967296, one more than the largest 32-bit number.
    const TVemtar9CardRec cases[] = {
        {0xFF000000, 0, 1},       // would read back as the end of the base
        {1, 0, -0.01},
        {1, 0, 42949672.96},      // above 32 bits in hundredths
    };
    for (const TVemtar9CardRec& card : cases) {
        StartCards();
        EXPECT_FALSE(::SaveCardBase(Port, &card, 1, 1));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_VALUE_RANGE);
        EXPECT_EQ(Writes(), 0u);
    }
    StartCards();
    // One record more than fits: 1637 + 1 = 1638. Each record is valid by itself, so only the
    // count can cause the refusal.
    const std::vector<TVemtar9CardRec> many((0xFFF4 - Boundary) / 10 + 1, TVemtar9CardRec{1, 0, 1});
    EXPECT_FALSE(::SaveCardBase(Port, many.data(), static_cast<std::uint32_t>(many.size()),
                                static_cast<std::uint16_t>(many.size())));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_TOO_MANY_CARDS);
    EXPECT_EQ(Writes(), 0u);
}

}  // namespace
