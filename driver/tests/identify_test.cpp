// Tests of register identification and of the exports that report it, run
// through Load of one byte against simulated registers of every model.
#include "identify.h"
#include "library_state.h"
#include "register_layout.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

namespace {

using namespace vemtar9;

// Exercises identification through the exported functions. A test starts a simulated register of
// some model, plants bytes in its memory, and calls Touch, whose Load makes the driver identify
// the register. The findings are then read from the Get exports and from Identified(). Those
// report what the latest identification found, so a change to the simulator needs another Touch
// before it can be checked.
class IdentifyTest : public vemtar9::testing::SimulatorTest {
protected:
    // The byte read from 0x1000 is thrown away; only the result of Load matters, together with the
    // identification that happens on the way.
    bool Touch()
    {
        std::uint8_t byte = 0;
        return ::Load(Port, VEMTAR9_MEMORY_REGISTER, &byte, 1, 0x1000, 1);
    }
};

// No register is started here, so this pins the answers before identification: type 0 with its own
// description, an empty serial number and zero limits.
TEST_F(IdentifyTest, NothingIdentifiedYet)
{
    EXPECT_EQ(GetTypeKKM(), 0);
    EXPECT_EQ(Utf8(GetTypeKKMDesc()), "Не определен");
    EXPECT_STREQ(GetNumKKM(), "");
    EXPECT_EQ(GetMarchMaxSize(), 0);
    EXPECT_EQ(GetMarchMaxRecCount(), 0);
    EXPECT_STREQ(GetErrorDesc(), "");
}

struct ModelCase {
    int model;
    const char* description;
    // Both route limits are 0 for the trading models 1 and 3.
    std::uint16_t marchMaxSize;
    std::uint8_t marchMaxRecCount;
    std::uint8_t blockSize;
};

// GoogleTest finds this function by argument-dependent lookup and prints "Model4" instead of the
// raw bytes of the structure.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << "Model" << c.model; }

// The fixture base is already set, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class IdentifyModelTest : public IdentifyTest, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(IdentifyModelTest, FindsModelSerialAndLimits)
{
    const ModelCase& c = GetParam();
    Start(c.model, 987654321);
    ASSERT_TRUE(Touch()) << Utf8(GetErrorDesc());
    EXPECT_EQ(GetTypeKKM(), c.model);
    EXPECT_EQ(Utf8(GetTypeKKMDesc()), c.description);
    EXPECT_STREQ(GetNumKKM(), "987654321");
    EXPECT_EQ(GetMarchMaxSize(), c.marchMaxSize);
    EXPECT_EQ(GetMarchMaxRecCount(), c.marchMaxRecCount);
    EXPECT_EQ(BlockLimit(), c.blockSize);
    EXPECT_TRUE(Identified().shiftClosed);
}

INSTANTIATE_TEST_SUITE_P(Models, IdentifyModelTest,
                         ::testing::Values(ModelCase{1, "Вемтар-9 торговый v1.3b", 0, 0, 32},
                                           ModelCase{2, "Вемтар-9 транспортный v2.2b", 23526, 32, 64},
                                           ModelCase{3, "Вемтар-9 торговый v1.4b", 0, 0, 32},
                                           ModelCase{4, "Вемтар-9 транспортный v2.6b", 54886, 127, 64},
                                           ModelCase{5, "Вемтар-12 транспортный v8.0", 54886, 127, 64}));

// The tag is compared as four raw bytes, not as text: "8.0" ends in a zero byte, and the same text
// ending in a space gives 0. The tag 1.3b also gives 0, which means no match here.
TEST(FirmwareTags, MatchByAllFourBytes)
{
    const std::uint8_t v14[4] = {'1', '.', '4', 'b'};
    const std::uint8_t v26[4] = {'2', '.', '6', 'b'};
    const std::uint8_t v80[4] = {'8', '.', '0', 0};
    const std::uint8_t v80space[4] = {'8', '.', '0', ' '};
    const std::uint8_t v13[4] = {'1', '.', '3', 'b'};
    EXPECT_EQ(MatchFirmwareTag(v14), 3);
    EXPECT_EQ(MatchFirmwareTag(v26), 4);
    EXPECT_EQ(MatchFirmwareTag(v80), 5);
    EXPECT_EQ(MatchFirmwareTag(v80space), 0);
    EXPECT_EQ(MatchFirmwareTag(v13), 0);
}

TEST_F(IdentifyTest, UnknownTagFallsBackToTheFamilysFirstModel)
{
    // The simulator stays a model 5, but with an unmatched tag the driver reports 2, the first
    // transport model.
    Start(5).Poke(sim::FirmwareTagAddress, {'8', '.', '0', ' '});
    ASSERT_TRUE(Touch());
    EXPECT_EQ(GetTypeKKM(), 2);
}

TEST_F(IdentifyTest, SerialBytesAreBigEndianButReversedOnModel5)
{
    struct Case { int model; const char* text; };
    // The same four bytes are 0x0001E240 = 123456 read from the first byte, and 0x40E20100 =
    // 1088553216 read from the last, as model 5 does.
    for (const Case& c : {Case{2, "123456"}, Case{4, "123456"}, Case{5, "1088553216"}}) {
        Start(c.model).Poke(sim::SerialAddress, {0x00, 0x01, 0xE2, 0x40});
        ASSERT_TRUE(Touch());
        EXPECT_STREQ(GetNumKKM(), c.text) << c.model;
    }
}

TEST_F(IdentifyTest, TransportRegisterIsFoundAfterTheTradingProbeTimesOut)
{
    Start(4);
    ASSERT_TRUE(Touch());
    // A successful call can leave an earlier error code behind, so success has to be judged by the
    // return value and not by LastError.
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ);  // left by the unanswered trading probe
}

TEST_F(IdentifyTest, ShiftAndTapeStates)
{
    Start(2);
    // Shift and tape are opened one at a time, to show that neither flag follows the other.
    simulator->SetShiftOpen(true);
    ASSERT_TRUE(Touch());
    EXPECT_FALSE(Identified().shiftClosed);
    EXPECT_TRUE(Identified().tapeClosed);
    simulator->SetShiftOpen(false);
    simulator->SetTapeOpen(true);
    ASSERT_TRUE(Touch());
    EXPECT_TRUE(Identified().shiftClosed);
    EXPECT_FALSE(Identified().tapeClosed);
}

TEST_F(IdentifyTest, GoodsAndCardBasesOfModel3)
{
    // With type 3 the boundary divides the memory between goods and cards. Moving it from 0x7000
    // to 0xC000 takes 20480 bytes from the cards and lowers their count from 3685 to 1637, which
    // is 2048 cards of 10 bytes.
    struct Case { std::uint8_t type; std::uint16_t boundary; std::uint16_t goods; std::uint8_t cardType; std::uint16_t cards; };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 0, 2440, 0, 0},
        {2, 0, 1220, 0, 0},
        {3, 0xC000, 635, 1, 1637},
        {3, 0x7000, 0, 1, 3685},   // boundary below the goods base: no goods room
        {3, 0xFFFF, 1220, 1, 0},   // boundary past the base area: no card room
    };
    for (const Case& c : cases) {
        Start(3);
        simulator->Poke(sim::TovarBaseTypeAddress(3), {c.type});
        // The boundary is stored high byte first, so 0xC000 becomes C0 00.
        simulator->Poke(sim::CardBoundaryAddress, {static_cast<std::uint8_t>(c.boundary >> 8),
                                                   static_cast<std::uint8_t>(c.boundary)});
        ASSERT_TRUE(Touch());
        EXPECT_EQ(GetTovarBaseType(), c.type);
        EXPECT_EQ(GetTovarBaseMaxRecCount(), c.goods) << int(c.type) << " " << c.boundary;
        EXPECT_EQ(GetCardBaseType(), c.cardType);
        EXPECT_EQ(GetCardBaseMaxRecCount(), c.cards) << int(c.type) << " " << c.boundary;
    }
}

TEST_F(IdentifyTest, GoodsBaseOfModel1)
{
    Start(1).Poke(sim::TovarBaseTypeAddress(1), {1});
    ASSERT_TRUE(Touch());
    EXPECT_EQ(GetTovarBaseType(), 1);
    // Type 1 means 100 goods on model 1 but 2440 on model 3, so the type alone does not give the
    // capacity.
    EXPECT_EQ(GetTovarBaseMaxRecCount(), 100);
    EXPECT_EQ(GetCardBaseType(), 0);
}

TEST_F(IdentifyTest, TransportRegisterDoesNotReportAnEarlierTradingRegistersBases)
{
    Start(3).Poke(sim::TovarBaseTypeAddress(3), {2});
    ASSERT_TRUE(Touch());
    // Makes sure there is an earlier value to lose; without it the zeros expected below would
    // prove nothing.
    ASSERT_EQ(GetTovarBaseMaxRecCount(), 1220);
    Start(4);
    ASSERT_TRUE(Touch());
    EXPECT_EQ(GetTovarBaseType(), 0);
    EXPECT_EQ(GetTovarBaseMaxRecCount(), 0);
    EXPECT_EQ(GetCardBaseType(), 0);
    EXPECT_EQ(GetCardBaseMaxRecCount(), 0);
}

TEST_F(IdentifyTest, SilentRegisterIsNotIdentified)
{
    Start(4).InjectFault(sim::Fault::NoEcho);  // the transport probe
    EXPECT_FALSE(Touch());
    // Silence and a wrong answer are told apart: no echo gives the port read error, a wrong echo
    // gives the unknown model error.
    EXPECT_EQ(LastError(), VEMTAR9_ERR_PORT_READ);
    simulator->InjectFault(sim::Fault::WrongEcho);
    EXPECT_FALSE(Touch());
    EXPECT_EQ(LastError(), VEMTAR9_ERR_UNKNOWN_MODEL);
}

}  // namespace
