// Summaries: what each kind yields over empty and Null-holding sets, the
// wide sums that never raise, the texts and the group row text (with the
// fixed default format settings: "," separates the decimals).
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

struct Summaries : ::testing::Test {
    Summaries() {
        text = c.AddColumn(TcxStringValueType::Class());
        number = c.AddColumn(TcxIntegerValueType::Class());
        money = c.AddColumn(TcxCurrencyValueType::Class());
    }
    TcxDataSummaryItems& Footer() { return c.Summary().FooterSummaryItems(); }
    TestController c;
    TcxCustomDataField* text;
    TcxCustomDataField* number;
    TcxCustomDataField* money;
};

TEST_F(Summaries, EmptySetsGiveNullExceptTheCount) {
    Footer().AddFor(number, TcxSummaryKind::skSum);
    Footer().AddFor(number, TcxSummaryKind::skCount);
    Footer().AddFor(number, TcxSummaryKind::skAverage);
    Footer().AddFor(number, TcxSummaryKind::skMin);
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    EXPECT_EQ(c.Summary().FooterSummaryText(0), "");
    EXPECT_EQ(c.Summary().FooterSummaryText(1), "0");
    EXPECT_EQ(c.Summary().FooterSummaryText(2), "");
    EXPECT_TRUE(c.Summary().FooterSummaryValue(3).IsNull());
}

TEST_F(Summaries, KindsOverNullsWithAndWithoutNullIgnore) {
    c.Load({{"a", Variant::Null()}, {"b", 5}, {"c", 3}});
    Footer().AddFor(number, TcxSummaryKind::skMin);
    Footer().AddFor(number, TcxSummaryKind::skCount);
    Footer().AddFor(number, TcxSummaryKind::skSum);
    Footer().AddFor(number, TcxSummaryKind::skAverage);
    EXPECT_EQ(c.Summary().FooterSummaryValue(0).ToInteger(), 3);
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToInteger(), 3);
    EXPECT_EQ(c.Summary().FooterSummaryValue(2).ToInteger(), 8);
    EXPECT_DOUBLE_EQ(c.Summary().FooterSummaryValue(3).ToDouble(), 8.0 / 3);
    c.Summary().SetOptions(soNullIgnore);
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToInteger(), 2);
    EXPECT_DOUBLE_EQ(c.Summary().FooterSummaryValue(3).ToDouble(), 4.0);
    EXPECT_EQ(c.Summary().FooterSummaryText(3), "AVG=4,00");
}

TEST_F(Summaries, CurrencySumsBeyondTheRangeStayExact) {
    const platform::Currency big = INT64_MAX - 5;
    c.Load({{"a", 0, Variant::FromCurrency(big)}, {"b", 0, Variant::FromCurrency(big)}, {"c", 0, Variant::FromCurrency(10)}});
    Footer().AddFor(money, TcxSummaryKind::skSum);
    Footer().AddFor(money, TcxSummaryKind::skAverage);
    const Variant sum = c.Summary().FooterSummaryValue(0);
    EXPECT_EQ(sum.VarType(), platform::varFMTBcd);
    EXPECT_EQ(sum.ToString().substr(0, 8), "18446744");
    EXPECT_NEAR(c.Summary().FooterSummaryValue(1).ToDouble(), 2.0 * static_cast<double>(big) / 10000 / 3, 1e6);
}

TEST_F(Summaries, TextsAreNotNumbersAndDoNotConcatenate) {
    c.Load({{"12", 1}, {"5", 2}});
    Footer().AddFor(text, TcxSummaryKind::skSum);
    Footer().AddFor(text, TcxSummaryKind::skMax);
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToString(), "5");
}

TEST_F(Summaries, AHandlerLeavingTheCountAtZeroGivesNoAverage) {
    c.Load({{"a", 4}, {"b", 6}});
    TcxDataSummaryItem* average = Footer().AddFor(number, TcxSummaryKind::skAverage);
    Footer().OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments& out) {
        out.SummaryValue = out.SummaryValue.IsEmpty() ? out.Value : Variant(out.SummaryValue.ToInteger() + out.Value.ToInteger());
        out.Count = 0;
        out.Done = true;
    };
    c.Refresh();
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    EXPECT_EQ(average->Kind(), TcxSummaryKind::skAverage);
}

TEST_F(Summaries, GroupRowTextJoinsTheItems) {
    c.Load({{"x", 4}, {"y", 1}, {"x", 6}, {"x", 0}});
    TcxDataGroupSummaryItems& items = c.Summary().DefaultGroupSummaryItems();
    items.AddFor(number, TcxSummaryKind::skSum);
    items.AddFor(number, TcxSummaryKind::skCount);
    c.Groups().SetItemGroupIndex(0, 0);
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=10,00, COUNT=3)");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(1), "(SUM=1,00, COUNT=1)");
    items.BeginText.clear();
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "SUM=10,00, COUNT=3)");
}

TEST_F(Summaries, BothSelectionOptionsKeepOne) {
    c.Summary().SetOptions(soSelectedRecords);
    c.Summary().SetOptions(soSelectedRecords | soMultipleSelectedRecords);
    EXPECT_EQ(c.Summary().Options(), static_cast<TcxSummaryOptions>(soMultipleSelectedRecords));
}

}  // namespace
}  // namespace data::testing
