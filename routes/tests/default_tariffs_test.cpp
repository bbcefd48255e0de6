// Comparison of the default tariffs and rounding with the register's.
#include <gtest/gtest.h>

#include "route_fixtures.h"
#include "routes/default_tariffs.h"
#include "routes/short_text.h"

namespace {

using namespace routes;
using routes_test::Value;

// Checks the comparison of the program's default tariffs and rounding with the tables and settings
// a register holds. The fixture fills the global defaults with distinct values before a test runs.
// One test alters copies of them and compares the copies with the originals; the other carries
// rounding codes into a settings record and compares that record back. Both sides of the rounding
// comparison depend on the Rounds2 globals, so these are set before the record is filled.
class DefaultTariffsTest : public routes_test::RoutesTest {
protected:
    void SetUp() override
    {
        RoutesTest::SetUp();
        for (int i = 0; i < 16; ++i) {
            SetShortText(DefTarifs.Tarifs[i].Name, DefaultKKMTarifNames[i]);
            // Multiples of one half are exact in binary: entry 7 is 3.5, and the case that adds
            // 1e-9 differs by nothing but that.
            DefTarifs.Tarifs[i].Tarif = 0.5 * i;
        }
        for (int b = 0; b < 6; ++b)
            DefBagagTarifs.Bagag[b] = b;
    }
};

TEST_F(DefaultTariffsTest, SameTarifs)
{
    // A name counts up to its stated length: a changed character 9 in name 2 is ignored, while
    // cutting the length of name 0 to 6 is a difference.
    struct Case {
        const char* what;
        void (*change)(TVemtar9TarifTable&, TVemtar9BagagTable&);
        bool same;
    } cases[] = {
        {"equal", [](TVemtar9TarifTable&, TVemtar9BagagTable&) {}, true},
        {"bytes past the name differ", [](TVemtar9TarifTable& t, TVemtar9BagagTable&) { t.Tarifs[2].Name.Chars[9] = 'Z'; }, true},
        {"a value", [](TVemtar9TarifTable& t, TVemtar9BagagTable&) { t.Tarifs[7].Tarif += 1e-9; }, false},
        {"a name", [](TVemtar9TarifTable& t, TVemtar9BagagTable&) { SetShortText(t.Tarifs[0].Name, "ОБЫЧНЫЙ1"); }, false},
        {"a name's length", [](TVemtar9TarifTable& t, TVemtar9BagagTable&) { t.Tarifs[0].Name.Length = 6; }, false},
        {"a baggage value", [](TVemtar9TarifTable&, TVemtar9BagagTable& b) { b.Bagag[5] = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copies play the register's part; SameTarifs compares them with the untouched
        // globals.
        TVemtar9TarifTable tarifs = DefTarifs;
        TVemtar9BagagTable bagag = DefBagagTarifs;
        c.change(tarifs, bagag);
        EXPECT_EQ(SameTarifs(tarifs, bagag), c.same);
    }
}

TEST_F(DefaultTariffsTest, OkrugInTheRegisterSettings)
{
    Rounds2 = 1;
    Rounds2Vec = 0;
    Rounds2_2Sep = 500;
    Rounds2_2 = 2;
    Rounds2_2Vec = 1;

    TVemtar9Properties props{};
    props.Param0 = 0x5A;
    PutOkrugToProp(3, props, Rounds2, Rounds2Vec, Rounds2_2Sep, Rounds2_2, Rounds2_2Vec);
    EXPECT_EQ(Value(props.OkrugStep1), 0); // other models: no change
    EXPECT_FALSE(SameOkrug(4, props));
    EXPECT_TRUE(SameOkrug(2, props));
    EXPECT_FALSE(SameOkrug(1, props));

    PutOkrugToProp(4, props, Rounds2, Rounds2Vec, Rounds2_2Sep, Rounds2_2, Rounds2_2Vec);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&props);
    // Low byte first: step 10 for code 1, direction 0, boundary 500 as F4 01, step 100 for code 2,
    // direction 1.
    const unsigned char expected[8] = {10, 0, 0, 0xF4, 0x01, 100, 0, 1};
    EXPECT_TRUE(std::equal(expected, expected + 8, bytes + 12));
    EXPECT_EQ(props.Param0, 0x5A);
    EXPECT_TRUE(SameOkrug(4, props));
    EXPECT_TRUE(SameOkrug(5, props));

    props.OkrugStep1 = 50; // a step the program has no code for
    EXPECT_FALSE(SameOkrug(4, props));

    // Both roundings unset: the register holds step 0, which has no code either.
    Rounds2 = 255;
    Rounds2_2 = 255;
    PutOkrugToProp(5, props, Rounds2, Rounds2Vec, Rounds2_2Sep, Rounds2_2, Rounds2_2Vec);
    EXPECT_EQ(Value(props.OkrugStep1), 0);
    EXPECT_EQ(Value(props.OkrugStep2), 0);
    // Step 0 converts back to code 255, which equals the unset codes, so the comparison holds.
    EXPECT_TRUE(SameOkrug(5, props));
}

} // namespace
