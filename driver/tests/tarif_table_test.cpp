// Tests of LoadMarchTarif and SaveMarchTarif against simulated registers: the
// stored bytes per model (scale, names, baggage order, check bytes), the
// round trip, the models and states refused, and values a model cannot hold.
#include "data_areas.h"
#include "library_state.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vemtar9;
using sim::TarifAreaStart;

class TarifTableTest : public vemtar9::testing::SimulatorTest {
protected:
    // Runs the base set-up first for the instant waits and the line watch, then gives each entry
    // its own value (tariffs 0.25 to 4.00, baggage 10 to 60), so that a swapped or shifted entry
    // shows up. Names carry a length and are copied without a terminator.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        for (int i = 0; i < 16; ++i) {
            const std::string name = "TARIF" + std::to_string(i);
            tarifs.Tarifs[i].Name.Length = static_cast<std::uint8_t>(name.size());
            std::memcpy(tarifs.Tarifs[i].Name.Chars, name.data(), name.size());
            tarifs.Tarifs[i].Tarif = 0.25 * (i + 1);
        }
        for (int i = 0; i < 6; ++i)
            bagag.Bagag[i] = 10.0 * (i + 1);
    }

    // Reads the simulator's memory directly, not through the driver, so it adds no frames to those
    // a test inspects.
    std::vector<std::uint8_t> Area() const { return simulator->Peek(TarifAreaStart, sim::TarifAreaSize); }

    TVemtar9TarifTable tarifs{};
    TVemtar9BagagTable bagag{};
};

TEST_F(TarifTableTest, StoresScaledValuesNamesAndBaggageInTheModelsOrder)
{
    struct Case {
        int model;
        std::vector<std::uint8_t> onePointFive;  // tariff 0 of 1.5 roubles
        std::vector<std::uint8_t> bagag;         // the 18 baggage bytes
    };
    // Values are three bytes, highest first. Model 4 scales by 100, so 1.5 becomes 150 (0x96);
    // model 5 scales by 10000, giving 15000 (0x3A98). Model 4 stores the baggage entries in the
    // order 1, 2, 0, 4, 5, 3 (20.0 comes first, as 0x07D0), while model 5 keeps the table's order.
    const Case cases[] = {
        {4, {0x00, 0x00, 0x96},
         {0x00, 0x07, 0xD0, 0x00, 0x0B, 0xB8, 0x00, 0x03, 0xE8, 0x00, 0x13, 0x88, 0x00, 0x17, 0x70, 0x00, 0x0F, 0xA0}},
        {5, {0x00, 0x3A, 0x98},
         {0x01, 0x86, 0xA0, 0x03, 0x0D, 0x40, 0x04, 0x93, 0xE0, 0x06, 0x1A, 0x80, 0x07, 0xA1, 0x20, 0x09, 0x27, 0xC0}},
    };
    for (const Case& c : cases) {
        Start(c.model);
        tarifs.Tarifs[0].Tarif = 1.5;
        ASSERT_TRUE(::SaveMarchTarif(Port, &tarifs, &bagag)) << c.model << Utf8(GetErrorDesc());
        const auto area = Area();
        // An entry takes 13 bytes: the name padded with spaces to 10, then the tariff. Sixteen
        // entries fill 208 bytes, which is where the baggage starts.
        EXPECT_EQ(std::vector<std::uint8_t>(area.begin(), area.begin() + 10),
                  std::vector<std::uint8_t>({'T', 'A', 'R', 'I', 'F', '0', ' ', ' ', ' ', ' '}));
        EXPECT_EQ(std::vector<std::uint8_t>(area.begin() + 10, area.begin() + 13), c.onePointFive) << c.model;
        EXPECT_EQ(std::vector<std::uint8_t>(area.begin() + 208, area.begin() + 226), c.bagag) << c.model;
        std::uint8_t sum = 0;
        for (int i = 0; i < 226; ++i)
            sum = static_cast<std::uint8_t>(sum + area[i]);
        // The check byte is the sum of the 226 data bytes modulo 256 with its lowest bit set, so a
        // sum of 0x40 is stored as 0x41 and the byte is never zero.
        EXPECT_EQ(area[226], sum | 1);
        // Saving must also leave the check byte of the second settings region correct.
        const sim::SettingsRegion second = sim::SettingsRegions(c.model)[1];
        EXPECT_EQ(simulator->Peek(second.check, 1)[0], sim::ExpectedCheckByte(*simulator, second));
        EXPECT_EQ(GetProgressMax(), 228);
        EXPECT_EQ(GetProgressPosition(), 228);
    }
}

TEST_F(TarifTableTest, LoadReadsBackWhatWasSaved)
{
    for (int model : {4, 5}) {
        Start(model);
        // Model 5 keeps the names in code page 866.
        const std::string name = "\xCE\xC1\xDB\xD7\xCD\xDB\xC9";  // ОБЫЧНЫЙ in 1251
        tarifs.Tarifs[3].Name.Length = static_cast<std::uint8_t>(name.size());
        std::memcpy(tarifs.Tarifs[3].Name.Chars, name.data(), name.size());
        // The largest value each model can hold: 0xFFFFFF is 16777215, divided by 10000 or by 100.
        tarifs.Tarifs[5].Tarif = model == 5 ? 1677.7215 : 167772.15;
        ASSERT_TRUE(::SaveMarchTarif(Port, &tarifs, &bagag)) << Utf8(GetErrorDesc());
        // Offset 39 is the first name byte of entry 3, the one given the Cyrillic name.
        const std::uint8_t stored = simulator->Peek(TarifAreaStart + 13 * 3, 1)[0];
        EXPECT_EQ(stored, model == 5 ? 0x8E : 0xCE);  // О in 866 or in 1251

        TVemtar9TarifTable readTarifs{};
        TVemtar9BagagTable readBagag{};
        // Drops the frames of the save, so that the lengths checked below come from the load
        // alone.
        simulator->ClearFrames();
        ASSERT_TRUE(::LoadMarchTarif(Port, &readTarifs, &readBagag)) << Utf8(GetErrorDesc());
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(readTarifs.Tarifs[i].Name.Length, tarifs.Tarifs[i].Name.Length) << i;
            EXPECT_EQ(std::memcmp(readTarifs.Tarifs[i].Name.Chars, tarifs.Tarifs[i].Name.Chars,
                                  tarifs.Tarifs[i].Name.Length), 0) << i;
            EXPECT_DOUBLE_EQ(readTarifs.Tarifs[i].Tarif, tarifs.Tarifs[i].Tarif) << i;
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(readBagag.Bagag[i], bagag.Bagag[i]) << i;
        EXPECT_EQ(GetProgressMax(), 226);
        EXPECT_EQ(GetProgressPosition(), 226);
        // Four tariffs per 64-byte block, then the baggage tariffs.
        std::vector<std::uint16_t> lengths;
        for (const sim::Frame& f : FramesIn(TarifAreaStart, 0xFFFB))
            lengths.push_back(f.Length());
        // Four entries of 13 bytes make 52; a fifth would end at 65, past the block. With the 18
        // baggage bytes the five reads add up to 226, the progress maximum.
        EXPECT_EQ(lengths, std::vector<std::uint16_t>({52, 52, 52, 52, 18}));
    }
}

TEST_F(TarifTableTest, OtherModelsAreRefusedBeforeAnyTransfer)
{
    for (int model : {1, 2, 3}) {
        Start(model);
        EXPECT_FALSE(::LoadMarchTarif(Port, &tarifs, &bagag));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        EXPECT_FALSE(::SaveMarchTarif(Port, &tarifs, &bagag));
        EXPECT_EQ(LastError(), VEMTAR9_ERR_NOT_SUPPORTED);
        // Looks only at the tariff area, since the driver may exchange identification frames
        // before it refuses.
        EXPECT_TRUE(FramesIn(TarifAreaStart, 0xFFFB).empty()) << model;
    }
}

TEST_F(TarifTableTest, OpenShiftRefusesTheSave)
{
    Start(4).SetShiftOpen(true);
    EXPECT_FALSE(::SaveMarchTarif(Port, &tarifs, &bagag));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    EXPECT_TRUE(FramesIn(TarifAreaStart, 0xFFFB).empty());
}

// Model 5 keeps tariffs x 10000 in 24 bits: what does not fit is refused
// before the first byte is written, never stored wrapped.
TEST_F(TarifTableTest, ValuesTheModelCannotHoldAreRefusedBeforeWriting)
{
    struct Case { int model; int index; double value; bool baggage; };
    // Scaled, 1677.7216 and 167772.16 both give 16777216, one more than 24 bits hold. The other
    // cases cover the last tariff, the baggage table and negative values.
    const Case cases[] = {
        {5, 0, 1677.7216, false}, {5, 15, 2000.0, false}, {5, 2, 1677.73, true},
        {4, 7, 167772.16, false}, {4, 5, 200000.0, true}, {4, 0, -0.01, false}, {5, 0, -1.0, true},
    };
    for (const Case& c : cases) {
        Start(c.model);
        // Each case spoils one entry of fresh copies, so the refusal can only come from that
        // value.
        TVemtar9TarifTable t = tarifs;
        TVemtar9BagagTable b = bagag;
        if (c.baggage)
            b.Bagag[c.index] = c.value;
        else
            t.Tarifs[c.index].Tarif = c.value;
        EXPECT_FALSE(::SaveMarchTarif(Port, &t, &b)) << c.model << " " << c.value;
        EXPECT_EQ(LastError(), VEMTAR9_ERR_VALUE_RANGE);
        EXPECT_TRUE(FramesIn(TarifAreaStart, 0xFFFB).empty()) << c.model << " " << c.value;
        // Each case starts a new simulator whose tariff area is zero, so a single stored non-zero
        // byte would show.
        EXPECT_EQ(Area(), std::vector<std::uint8_t>(sim::TarifAreaSize, 0));
    }
}

TEST_F(TarifTableTest, MissingTablesAreRefusedBeforeAnyExchange)
{
    Start(4);
    EXPECT_FALSE(::LoadMarchTarif(Port, nullptr, &bagag));
    EXPECT_FALSE(::SaveMarchTarif(Port, &tarifs, nullptr));
    // Not even identification may be sent: the pointers are checked before the driver talks to the
    // register.
    EXPECT_TRUE(simulator->Frames().empty());
}

}  // namespace
