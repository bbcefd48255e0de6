// Variant comparisons: a total order over every kind of value, the Boolean
// text rule of the same-value test, the kind tests and the array helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/bcd.h"
#include "ui/data/values/variants.h"

namespace data {
namespace {

using platform::Variant;

// Checks how variants are ordered, matched and classified, and how arrays of them are built. One
// list of mixed values feeds two order tests, the first over every pair and triple, the second by
// sorting several copies. Tables of named cases then fix exact results for cxVarCompare,
// cxVarEquals and cxVarSameValue. The last tests cover the kind checks and the array helpers,
// using the same comparison to judge contents.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Does not check the date, so that month 13 or 29 February 2023 can be passed in to make an
// unreadable stamp.
Variant Stamp(int year, int month, int day) {
    platform::TSQLTimeStamp t;
    t.Year = static_cast<std::int16_t>(year);
    t.Month = static_cast<std::uint16_t>(month);
    t.Day = static_cast<std::uint16_t>(day);
    return Variant::FromSQLTimeStamp(t);
}

// The high bound is low + size - 1, so two items from 5 fill indexes 5 and 6. Elements are set by
// the array's own indexes, which is why the counter starts at low.
Variant ArrayFrom(int low, std::initializer_list<Variant> items) {
    Variant a = Variant::Array(low, low + static_cast<int>(items.size()) - 1);
    int i = low;
    for (const Variant& v : items) a.SetElement(i++, v);
    return a;
}

// Every kind of value, some of them equal across kinds.
std::vector<Variant> Values() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 2.5 appears as a double, a float, a currency, a date and a decimal, so equality is tested
    // across kinds. 9007199254740993 is 2^53 + 1, which no double holds exactly. Of the three
    // stamps, only 29 February 2024 is a real date.
    return {
        Variant(),
        Variant::Null(),
        Variant(false),
        Variant(true),
        Variant(-5),
        Variant(0),
        Variant(7),
        Variant(static_cast<signed char>(7)),
        Variant(static_cast<unsigned short>(65535)),
        Variant(4294967295u),
        Variant(9007199254740993LL),
        Variant(2.5),
        Variant(2.5f),
        Variant(-inf),
        Variant(inf),
        Variant(nan),
        Variant(-0.0),
        Variant::FromCurrency(25000),
        Variant::FromDate(2.5),
        Variant::FromBcdText("2.5000"),
        Variant::FromBcdText("-12345678901234567890.5"),
        Stamp(2024, 2, 29),
        Stamp(2024, 13, 40),
        Stamp(2023, 2, 29),
        Variant(""),
        Variant("a"),
        Variant("B"),
        Variant(std::u16string(u"a")),
        Variant::ArrayOf({1, 2, 3}),
        Variant::ArrayOf({1, 2}),
        Variant::ArrayOf({1, 3}),
        ArrayFrom(1, {1, 2}),
        ArrayFrom(5, {1, 3}),
        Variant::ArrayOf({Variant(nan), Variant::Null()}),
        Variant::ArrayOf({Variant::ArrayOf({1}), Variant("x")}),
        Variant::Array(0, -1),
    };
}

TEST(VarCompare, IsATotalOrderOverEveryPair) {
    const std::vector<Variant> values = Values();
    const std::size_t n = values.size();
    std::vector<std::vector<int>> c(n, std::vector<int>(n));
    // Results are cut to their sign because comparing arrays can return a length difference such
    // as -2, whose size means nothing here.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) c[i][j] = Sign(cxVarCompare(values[i], values[j]));
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(c[i][i], 0) << "value " << i;
        for (std::size_t j = 0; j < n; ++j) {
            // Swapping the two values must flip the sign; for equal values both directions give 0.
            EXPECT_EQ(c[i][j], -c[j][i]) << "values " << i << " and " << j;
            for (std::size_t k = 0; k < n; ++k) {
                // If i is not after j and j is not after k, then i must not be after k. NaN and
                // values of mixed kinds are where such a chain most easily breaks.
                if (c[i][j] <= 0 && c[j][k] <= 0) {
                    EXPECT_LE(c[i][k], 0) << "values " << i << ", " << j << ", " << k;
                }
                if (c[i][j] == 0 && c[j][k] == 0) {
                    EXPECT_EQ(c[i][k], 0) << "values " << i << ", " << j << ", " << k;
                }
            }
        }
    }
}

TEST(VarCompare, SortsEveryKindWithoutFault) {
    std::vector<Variant> values = Values();
    // Four rounds on top of the first list give five copies of each value, so the sort meets many
    // equal neighbours.
    for (int round = 0; round < 4; ++round) {
        std::vector<Variant> more = Values();
        values.insert(values.end(), more.begin(), more.end());
    }
    std::reverse(values.begin(), values.end());
    // The sort requires a consistent strict ordering from its comparison; without one its
    // behaviour is undefined. That is why the comparison has to place NaN somewhere.
    std::stable_sort(values.begin(), values.end(),
                     [](const Variant& a, const Variant& b) { return cxVarCompare(a, b) < 0; });
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LE(cxVarCompare(values[i - 1], values[i]), 0) << i;
    // Empty comes before everything else and arrays come after every scalar, so these two kinds
    // must hold the ends.
    EXPECT_TRUE(values.front().IsEmpty());
    EXPECT_TRUE(values.back().IsArray());
}

TEST(VarCompare, ResultsOfTheDocumentedCases) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Variant a, b;
        int expected;
    };
    // The expected numbers are exact results, not just signs: three elements against five give 3 -
    // 5 = -2. The integer extremes would fail if the two were subtracted in 32 bits, since
    // 2147483647 + 2147483648 wraps to -1. Arrays are matched by position from their own low
    // bounds, so {4, 5} from 1 equals {4, 5} from 0.
    const Case cases[] = {
        {"empty before null", Variant(), Variant::Null(), -1},
        {"two nulls", Variant::Null(), Variant::Null(), 0},
        {"null before a number", Variant::Null(), Variant(5), -1},
        {"empty before null inside arrays", Variant::ArrayOf({Variant()}), Variant::ArrayOf({Variant::Null()}), -1},
        {"shorter array first by the length difference", Variant::ArrayOf({1, 2, 3}),
         Variant::ArrayOf({1, 2, 3, 4, 5}), -2},
        {"longer array after", Variant::ArrayOf({1, 2, 3, 4, 5}), Variant::ArrayOf({1, 2, 3}), 2},
        {"first differing element", Variant::ArrayOf({1, 2}), Variant::ArrayOf({1, 3}), -1},
        {"arrays from their own low bounds", ArrayFrom(1, {4, 5}), Variant::ArrayOf({4, 5}), 0},
        {"array after a scalar", Variant::ArrayOf({1}), Variant("zzz"), 1},
        {"scalar before an array", Variant(1), Variant::ArrayOf({}), -1},
        {"NaN after infinity", Variant(nan), Variant(std::numeric_limits<double>::infinity()), 1},
        {"NaN equals NaN", Variant(nan), Variant(nan), 0},
        {"integer equals currency", Variant(3), Variant::FromCurrency(30000), 0},
        {"date equals float", Variant::FromDate(2.5), Variant(2.5), 0},
        {"max integer after min integer", Variant(2147483647), Variant(-2147483647 - 1), 1},
        {"unreadable time stamp after NaN", Stamp(2024, 13, 40), Variant(nan), 1},
        {"two unreadable time stamps", Stamp(2024, 13, 40), Stamp(2023, 2, 29), 0},
        {"numbers before strings", Variant(100), Variant(""), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cxVarCompare(c.a, c.b), c.expected) << c.name;
        // Equality must agree with the order: true exactly where the comparison is expected to
        // give 0.
        EXPECT_EQ(cxVarEquals(c.a, c.b), c.expected == 0) << c.name;
    }
}

TEST(VarSameValue, BooleansCompareByText) {
    struct Case {
        const char* name;
        Variant a, b;
        bool expected;
    };
    // With a Boolean on one side the texts decide, so true matches "True" but neither 1 nor -1.
    // Without one, values decide, and 1 matches 1.0. Null and empty do not pass for false.
    const Case cases[] = {
        {"true and its word", Variant(true), Variant("True"), true},
        {"false and its word", Variant("False"), Variant(false), true},
        {"true and 1 by their texts", Variant(true), Variant(1), false},
        {"true and -1 by their texts", Variant(true), Variant(-1), false},
        {"a Boolean and an array", Variant(true), Variant::ArrayOf({1}), false},
        {"null and a Boolean", Variant::Null(), Variant(false), false},
        {"two nulls", Variant::Null(), Variant::Null(), true},
        {"numbers by value", Variant(1), Variant(1.0), true},
        {"strings by value", Variant("x"), Variant(std::u16string(u"x")), true},
        {"empty and a Boolean", Variant(), Variant(false), false},
    };
    for (const Case& c : cases) EXPECT_EQ(cxVarSameValue(c.a, c.b), c.expected) << c.name;
}

TEST(VariantTests, KindsAnswerTheirTests) {
    EXPECT_TRUE(cxVarIsBlank(Variant::Null()));
    EXPECT_TRUE(cxVarIsBlank(Variant("")));
    EXPECT_TRUE(cxVarIsBlank(Variant(std::u16string(u""))));
    // An empty variant is not blank, although null and the empty string are.
    EXPECT_FALSE(cxVarIsBlank(Variant()));
    EXPECT_FALSE(cxVarIsBlank(Variant(" ")));
    EXPECT_FALSE(cxVarIsBlank(Variant(0)));

    EXPECT_TRUE(cxVarIsNumeric(Variant::FromBcdText("1.5")));
    EXPECT_TRUE(cxVarIsNumeric(Variant::FromCurrency(1)));
    EXPECT_TRUE(cxVarIsNumeric(Variant(1.5)));
    // The kind decides, not the content: text that reads as a number is still text.
    EXPECT_FALSE(cxVarIsNumeric(Variant("1")));
    EXPECT_FALSE(cxVarIsNumeric(Variant::Null()));

    EXPECT_TRUE(cxVarIsDateType(Variant::FromDate(1)));
    EXPECT_TRUE(cxVarIsDateType(Stamp(2000, 1, 1)));
    // Holds the same number as FromDate(1), yet it is not a date, because its kind is a plain
    // float.
    EXPECT_FALSE(cxVarIsDateType(Variant(1.0)));
    // This test takes a type code, not a variant. Decimals count as currency, but doubles do not.
    EXPECT_TRUE(cxVarIsCurrency(platform::varFMTBcd));
    EXPECT_TRUE(cxVarIsCurrency(platform::varCurrency));
    EXPECT_FALSE(cxVarIsCurrency(platform::varDouble));
}

TEST(VariantArrays, PairsSinglesAndAppending) {
    const Variant pair = cxVarPair(Variant(1), Variant("b"));
    EXPECT_EQ(pair.ArrayLowBound(), 0);
    EXPECT_EQ(pair.ArrayHighBound(), 1);
    EXPECT_EQ(pair.Element(1).ToString(), "b");
    const Variant single = cxVarSingleArray(Variant::Null());
    EXPECT_EQ(single.ArrayHighBound(), 0);
    EXPECT_TRUE(single.Element(0).IsNull());

    // The bounds are 3 and 4 before the append; afterwards the three elements are numbered from 0.
    Variant shifted = ArrayFrom(3, {10, 20});
    cxVarArrayAppend(shifted, Variant(30));
    EXPECT_EQ(cxVarCompare(shifted, Variant::ArrayOf({10, 20, 30})), 0);
    // Checked separately because the comparison above ignores bounds.
    EXPECT_EQ(shifted.ArrayLowBound(), 0);

    // A high bound of -1 means no elements, so the first append must bring it to 0.
    Variant empty = Variant::Array(0, -1);
    cxVarArrayAppend(empty, Variant(1));
    EXPECT_EQ(empty.ArrayHighBound(), 0);

    Variant scalar(5);
    // Appending to a scalar is an error and must leave the value as it was, which the next check
    // confirms.
    EXPECT_THROW(cxVarArrayAppend(scalar, Variant(1)), platform::EVariantError);
    EXPECT_EQ(scalar.ToInteger(), 5);
}

}  // namespace
}  // namespace data
