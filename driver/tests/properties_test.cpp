// Tests of LoadProperties and SaveProperties against simulated registers: the
// fields of each model at their addresses and in their forms, the fields a
// model lacks left alone, the check regions refreshed, and the refusals.
#include "data_areas.h"
#include "library_state.h"
#include "packed_value.h"
#include "simulator_fixture.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vemtar9;
using vemtar9::testing::Value;

// Checks that the fields of the properties record and the bytes in the register agree in both
// directions. Load tests poke raw bytes and compare the decoded fields; save tests fill a record
// and peek at the bytes, and one also loads them back. Filled gives the whole record a known byte
// first, so a field that a call leaves alone can be recognised. The refusal tests use Writes to
// show that nothing was sent. Set copies without a length check, so its text must fit the field,
// and characters behind the text keep their old values.
template <typename ShortString>
void Set(ShortString& s, const std::string& text)
{
    s.Length = static_cast<std::uint8_t>(text.size());
    std::memcpy(s.Chars, text.data(), text.size());
}

// Takes exactly Length characters, as the field has no terminating zero.
template <typename ShortString>
std::string Text(const ShortString& s)
{
    return std::string(s.Chars, s.Length);
}

class PropertiesTest : public vemtar9::testing::SimulatorTest {
protected:
    // Sets each byte of the record. A fill of 0 gives empty strings and zero numbers, a record
    // that can be saved; 0xAB serves as the mark of untouched fields.
    static TVemtar9Properties Filled(std::uint8_t fill)
    {
        TVemtar9Properties props;
        std::memset(&props, fill, sizeof props);
        return props;
    }
};

// Pokes one raw form per kind of field, since a wrong decoder or address would show in the field
// concerned. Fields that model 4 lacks must still hold 0xAB.
TEST_F(PropertiesTest, Model4ReadsEveryFieldInItsForm)
{
    auto& sim = Start(4);
    sim.Poke(0x0005, {0x11});
    sim.Poke(0x0056, {0x22});
    sim.Poke(0x0051, {0x33});
    // Three bytes, highest first: 01 02 03 is read as 0x010203.
    sim.Poke(0x0057, {0x01, 0x02, 0x03});
    sim.Poke(0x005B, {0x44});
    sim.Poke(0x005A, {0x55});
    sim.Poke(0x005D, {0x66});
    // Highest byte first: 0x012C is 300.
    sim.Poke(0x0006, {0x01, 0x2C});  // OkrugStep1 300
    sim.Poke(0x0008, {0x01});
    sim.Poke(0x0009, {0x00, 0x64});  // OkrugSep 100
    sim.Poke(0x000B, {0x03, 0xE8});  // OkrugStep2 1000
    sim.Poke(0x000D, {0x02});
    sim.Poke(0xFF84, "HEADER ONE        ", 18);
    // A header line takes 18 bytes padded with spaces, so the line with index 4 starts at 0xFF84 +
    // 4 * 18 = 0xFFCC. The padding is cut off on reading.
    sim.Poke(0xFFCC, "FIVE              ", 18);
    // Two digits per byte, and 0xFF stands for no digits: 12 34 FF is read as "1234".
    sim.Poke(0x0018, {0x12, 0x34, 0xFF});
    // Codes are three bytes apart, so index 13 starts at 0x0018 + 13 * 3 = 0x003F.
    sim.Poke(0x003F, {0x98, 0x76, 0x54});
    TVemtar9Properties props = Filled(0xAB);
    ASSERT_TRUE(::LoadProperties(Port, &props)) << Utf8(GetErrorDesc());
    EXPECT_EQ(props.Param0, 0x11);
    EXPECT_EQ(props.Param1, 0x22);
    EXPECT_EQ(props.Param2, 0x33);
    EXPECT_EQ(props.Param3, 0xAB);      // model 4 lacks it
    EXPECT_EQ(Value(props.Param4), 0x010203u);
    EXPECT_EQ(props.Param8, 0x44);
    EXPECT_EQ(props.Param9, 0x55);
    EXPECT_EQ(props.Param10, 0x66);
    EXPECT_EQ(props.MoneyScale, 0xAB);  // model 3 only
    EXPECT_EQ(Value(props.OkrugStep1), 300);
    EXPECT_EQ(props.OkrugVec1, 1);
    EXPECT_EQ(Value(props.OkrugSep), 100);
    EXPECT_EQ(Value(props.OkrugStep2), 1000);
    EXPECT_EQ(props.OkrugVec2, 2);
    EXPECT_EQ(Text(props.HeaderLines[0]), "HEADER ONE");
    EXPECT_EQ(Text(props.HeaderLines[4]), "FIVE");
    EXPECT_EQ(Text(props.Codes[0]), "1234");
    EXPECT_EQ(Text(props.Codes[13]), "987654");
    // This code was not poked and holds zero bytes. They are digits, so it reads as six zeros and
    // not as an empty string.
    EXPECT_EQ(Text(props.Codes[1]), "000000");
    EXPECT_EQ(GetProgressMax(), 31);
    EXPECT_EQ(GetProgressPosition(), 31);
}

TEST_F(PropertiesTest, Model1LeavesTheFieldsItLacksAsPassed)
{
    Start(1);
    TVemtar9Properties props = Filled(0xAB);
    ASSERT_TRUE(::LoadProperties(Port, &props)) << Utf8(GetErrorDesc());
    EXPECT_EQ(GetProgressMax(), 11);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&props);
    // Byte offsets into the record, both ends included. They depend on its packed layout, so a
    // change of the record's fields means new numbers here.
    const std::pair<int, int> untouched[] = {{4, 19}, {77, 114}, {129, 156}, {164, 198}, {206, 276}};
    for (const auto& [from, to] : untouched) {
        for (int i = from; i <= to; ++i)
            EXPECT_EQ(bytes[i], 0xAB) << "offset " << i;
    }
    EXPECT_EQ(props.Param3, 0);  // read from the register
}

// Saves the same few values on all five models and compares the stored bytes, the check bytes and
// the values loaded back.
TEST_F(PropertiesTest, SaveWritesEachModelsFieldsAndRefreshesItsRegions)
{
    struct Case { int model; int progress; std::uint16_t code1; std::uint16_t header1; };
    const Case cases[] = {{1, 12, 0x003C, 0x0006}, {2, 14, 0x003C, 0x0006}, {3, 29, 0x0006, 0x798A},
                          {4, 33, 0x0018, 0xFF84}, {5, 33, 0x0018, 0xFF84}};
    for (const Case& c : cases) {
        Start(c.model);
        TVemtar9Properties props = Filled(0);
        props.Param0 = 7;
        Set(props.Codes[0], "1234");
        Set(props.Codes[1], "");
        // The record holds text in code page 1251, whatever the register uses.
        Set(props.HeaderLines[0], "\xC0\xC1\xA8");  // АБЁ in 1251
        ASSERT_TRUE(::SaveProperties(Port, &props)) << c.model << Utf8(GetErrorDesc());
        EXPECT_EQ(simulator->Peek(0x0005, 1)[0], 7);
        // Six bytes cover two codes: "1234" is stored as 12 34 FF and the empty one as FF FF FF.
        EXPECT_EQ(simulator->Peek(c.code1, 6), std::vector<std::uint8_t>({0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF}))
            << c.model;
        // Models 1 and 2 keep header lines in code page 866, where Ё becomes Е.
        const bool in866 = c.model <= 2;
        const std::vector<std::uint8_t> header = simulator->Peek(c.header1, 4);
        EXPECT_EQ(header, in866 ? std::vector<std::uint8_t>({0x80, 0x81, 0x85, ' '})
                                : std::vector<std::uint8_t>({0xC0, 0xC1, 0xA8, ' '}))
            << c.model;
        // A save must leave the check byte of each settings region matching the region's new
        // contents.
        for (const sim::SettingsRegion& region : sim::SettingsRegions(c.model))
            EXPECT_EQ(simulator->Peek(region.check, 1)[0], sim::ExpectedCheckByte(*simulator, region))
                << c.model << " region " << region.start;
        EXPECT_EQ(GetProgressMax(), c.progress);
        EXPECT_EQ(GetProgressPosition(), c.progress);

        TVemtar9Properties back = Filled(0);
        ASSERT_TRUE(::LoadProperties(Port, &back));
        EXPECT_EQ(Text(back.Codes[0]), "1234");
        EXPECT_EQ(Text(back.Codes[1]), "");
        // The conversion to code page 866 loses a letter for good: the third character is saved as
        // 0xA8 and comes back as 0xC5 on models 1 and 2.
        EXPECT_EQ(Text(back.HeaderLines[0]), in866 ? "\xC0\xC1\xC5" : "\xC0\xC1\xA8") << c.model;
    }
}

// Each model keeps its numeric fields at its own addresses.
TEST_F(PropertiesTest, SaveWritesNumericFieldsAtEachModelsAddresses)
{
    struct Case { int model; std::uint16_t address; std::vector<std::uint8_t> bytes; };
    // Rows of one model stand together because the loop starts and saves only when the model
    // changes. A value of several bytes is expected highest byte first, such as 03 04 for 0x0304.
    const Case cases[] = {
        {1, 0x0057, {0x31}}, {1, 0x0052, {0x32}}, {1, 0x0056, {0x33}},
        {2, 0x0056, {0x31}}, {2, 0x0058, {0x0A, 0x0B, 0x0C}}, {2, 0x005B, {0x38}}, {2, 0x0055, {0x39}},
        {3, 0x0021, {0x31}}, {3, 0x001C, {0x32}}, {3, 0x0024, {0x01, 0x02}}, {3, 0x0029, {0x05, 0x06}},
        {3, 0x0028, {0x07}},
        {4, 0x005A, {0x39}}, {4, 0x005D, {0x3A}}, {4, 0x0006, {0x01, 0x02}}, {4, 0x0009, {0x03, 0x04}},
        {5, 0x0057, {0x0A, 0x0B, 0x0C}}, {5, 0x000B, {0x05, 0x06}}, {5, 0x000D, {0x07}},
    };
    TVemtar9Properties props = Filled(0);
    // The values checked differ from field to field, so a field written to its neighbour's address
    // is caught.
    props.Param1 = 0x31;
    props.Param2 = 0x32;
    props.Param3 = 0x33;
    props.Param4 = 0x0A0B0C;
    props.Param8 = 0x38;
    props.Param9 = 0x39;
    props.Param10 = 0x3A;
    props.OkrugStep1 = 0x0102;
    props.OkrugVec1 = 0x11;
    props.OkrugSep = 0x0304;
    props.OkrugStep2 = 0x0506;
    props.OkrugVec2 = 0x07;
    int started = 0;
    for (const Case& c : cases) {
        // One save serves all rows of a model; no model is numbered 0, so the first row always
        // starts one.
        if (c.model != started) {
            Start(c.model);
            started = c.model;
            ASSERT_TRUE(::SaveProperties(Port, &props)) << c.model << Utf8(GetErrorDesc());
        }
        EXPECT_EQ(simulator->Peek(c.address, c.bytes.size()), c.bytes) << c.model << " at " << c.address;
    }
}

TEST_F(PropertiesTest, Model3AmountsInHundredthsAndItsReadOnlyScale)
{
    auto& sim = Start(3);
    sim.Poke(0x0022, {0x5A});
    TVemtar9Properties props = Filled(0);
    // Stored as whole hundredths in two bytes: 12.34 becomes 1234 = 0x04D2, and 655.35 becomes
    // 65535 = 0xFFFF, the largest that fits.
    props.Amounts[0] = 12.34;
    props.Amounts[7] = 655.35;
    // Differs from the 0x5A in the register, so a save that wrote the scale would be seen; the
    // load then brings 0x5A into the record.
    props.MoneyScale = 0x01;
    ASSERT_TRUE(::SaveProperties(Port, &props)) << Utf8(GetErrorDesc());
    EXPECT_EQ(sim.Peek(0x79E5, 2), std::vector<std::uint8_t>({0x04, 0xD2}));
    EXPECT_EQ(sim.Peek(0x7A16, 2), std::vector<std::uint8_t>({0xFF, 0xFF}));
    EXPECT_EQ(sim.Peek(0x0022, 1)[0], 0x5A);  // never written
    TVemtar9Properties back = Filled(0);
    ASSERT_TRUE(::LoadProperties(Port, &back));
    EXPECT_DOUBLE_EQ(back.Amounts[0], 12.34);
    EXPECT_EQ(back.MoneyScale, 0x5A);
    EXPECT_EQ(GetProgressMax(), 27);
}

TEST_F(PropertiesTest, OpenShiftRefusesTheSaveBeforeWriting)
{
    Start(4).SetShiftOpen(true);
    // The same all-zero record is accepted while the shift is closed, which leaves the open shift
    // as the only reason to refuse.
    const TVemtar9Properties props = Filled(0);
    EXPECT_FALSE(::SaveProperties(Port, &props));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_SHIFT_OPEN);
    EXPECT_EQ(Writes(), 0u);
}

// A value its register field cannot hold would be stored cut or wrapped: it is
// refused and nothing is written.
TEST_F(PropertiesTest, ValuesTheFieldsCannotHoldAreRefusedBeforeWriting)
{
    struct Case { int model; void (*spoil)(TVemtar9Properties&); };
    // Values just past a limit: 0x01000000 needs a fourth byte, 655.36 gives 65536 hundredths, one
    // more than two bytes hold, and -0.01 lies below zero. The code "12A4" has a character that is
    // no digit.
    const Case cases[] = {
        {4, [](TVemtar9Properties& p) { p.Param4 = 0x01000000; }},
        {2, [](TVemtar9Properties& p) { Set(p.Codes[6], "12A4"); }},
        {3, [](TVemtar9Properties& p) { p.Amounts[3] = 655.36; }},
        {3, [](TVemtar9Properties& p) { p.Amounts[0] = -0.01; }},
    };
    for (const Case& c : cases) {
        Start(c.model);
        TVemtar9Properties props = Filled(0);
        // Spoils a single field of an otherwise valid record, so the refusal can be put down to
        // that field.
        c.spoil(props);
        EXPECT_FALSE(::SaveProperties(Port, &props)) << c.model;
        EXPECT_EQ(LastError(), VEMTAR9_ERR_VALUE_RANGE);
        EXPECT_EQ(Writes(), 0u) << c.model;
    }
}

}  // namespace
