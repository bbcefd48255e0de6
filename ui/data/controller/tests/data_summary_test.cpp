// Summaries: what each kind yields over empty and Null-holding sets, the
// wide sums that never raise, the texts and the group row text (with the
// fixed default format settings: "," separates the decimals).
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

// Drives the footer and group summaries of a data controller and checks the values and texts that
// come back. The fixture gives a test one controller with a text, an integer and a currency
// column; a typical test then loads records, adds summary items and reads results by item
// position. Options, handlers, selection and grouping change between reads, so later expectations
// in a test rest on the state left by its earlier steps. The parameterized test builds a larger
// controller of its own and compares two calculations of the same items, one without a summary
// handler and one with it.
struct Summaries : ::testing::Test {
    Summaries() {
        // The order of these calls fixes the column indexes the tests write as literals: 0 is
        // text, 1 number, 2 money. The rows given to Load, SetValue(0, 1, 10) and GetItem(1) all
        // depend on it.
        text = c.AddColumn(TcxStringValueType::Class());
        number = c.AddColumn(TcxIntegerValueType::Class());
        money = c.AddColumn(TcxCurrencyValueType::Class());
    }
    // Items added here are read back by the order of adding: the first AddFor is index 0 in
    // FooterSummaryValue and FooterSummaryText.
    TcxDataSummaryItems& Footer() { return c.Summary().FooterSummaryItems(); }
    TestController c;
    TcxCustomDataField* text;
    TcxCustomDataField* number;
    TcxCustomDataField* money;
};

TEST_F(Summaries, EmptySetsGiveNullExceptTheCount) {
    // Nothing is loaded, so the four items at indexes 0 to 3 are calculated over no records at
    // all.
    Footer().AddFor(number, TcxSummaryKind::skSum);
    Footer().AddFor(number, TcxSummaryKind::skCount);
    Footer().AddFor(number, TcxSummaryKind::skAverage);
    Footer().AddFor(number, TcxSummaryKind::skMin);
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    EXPECT_EQ(c.Summary().FooterSummaryText(0), "");
    // A count over no records is a real value, 0, and so has a text, while the Null sum and the
    // average show as empty texts.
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
    // Without options the Null record still counts: three records, a sum of 0 + 5 + 3 = 8 and an
    // average of 8 / 3. Min passes over the Null and gives 3.
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToInteger(), 3);
    EXPECT_EQ(c.Summary().FooterSummaryValue(2).ToInteger(), 8);
    EXPECT_DOUBLE_EQ(c.Summary().FooterSummaryValue(3).ToDouble(), 8.0 / 3);
    // From here the Null record no longer counts, so the average is 8 / 2 = 4. The reads below
    // follow the new options without an explicit Calculate.
    c.Summary().SetOptions(soNullIgnore);
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToInteger(), 2);
    EXPECT_DOUBLE_EQ(c.Summary().FooterSummaryValue(3).ToDouble(), 4.0);
    // The default text puts the kind before the value and shows two decimals.
    EXPECT_EQ(c.Summary().FooterSummaryText(3), "AVG=4,00");
}

// The after-summary event comes once per calculation with the new values;
// the calculations its own changes cause do not call it again, and while
// the owner loads it waits for Loaded.
TEST_F(Summaries, TheAfterSummaryEventSeesTheNewValues) {
    c.Load({{"a", 1}, {"b", 2}});
    Footer().AddFor(number, TcxSummaryKind::skSum);
    std::vector<std::string> seen;
    // Reads the value from inside the event, so the log shows what a handler sees at that moment
    // and how often it is called.
    auto note = [&](TcxDataSummary* s) { seen.push_back(s->FooterSummaryValue(0).ToString()); };
    c.Summary().OnAfterSummary = note;
    c.SetValue(0, 1, 10);
    // One entry with 10 + 2 = 12 proves that the edit caused a single call, made after the new sum
    // was in place.
    EXPECT_EQ(seen, (std::vector<std::string>{"12"}));
    c.Summary().OnAfterSummary = [&](TcxDataSummary* s) {
        note(s);
        // Writing from inside the event causes another calculation. A nested call would add a
        // further entry to the log, and the comparison below would fail.
        c.SetValue(1, 1, 5);
    };
    c.SetValue(0, 1, 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "22"}));
    // The handler logged 20 + 2 = 22 before it wrote 5 into the second record; the final sum, 20 +
    // 5 = 25, includes that write although no event reported it.
    EXPECT_EQ(c.Summary().FooterSummaryValue(0).ToInteger(), 25);
    // Puts back the handler that only logs, so that the events below no longer write to the data.
    c.Summary().OnAfterSummary = note;
    c.loading = true;
    // The edit is made while loading is set, so the log must stay at two entries until Loaded
    // delivers the sum 1 + 5 = 6.
    c.SetValue(0, 1, 1);
    EXPECT_EQ(seen.size(), 2u);
    c.loading = false;
    c.Loaded();
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "22", "6"}));
    // An explicit calculation raises the event even though no value has changed since the last
    // one.
    c.Summary().Calculate();
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Summaries, CurrencySumsBeyondTheRangeStayExact) {
    // Currency counts ten-thousandths in 64 bits. Two of these values and the 10 below add up to 2
    // * INT64_MAX = 18446744073709551614 units, twice what the type can hold.
    const platform::Currency big = INT64_MAX - 5;
    c.Load({{"a", 0, Variant::FromCurrency(big)}, {"b", 0, Variant::FromCurrency(big)}, {"c", 0, Variant::FromCurrency(10)}});
    Footer().AddFor(money, TcxSummaryKind::skSum);
    Footer().AddFor(money, TcxSummaryKind::skAverage);
    const Variant sum = c.Summary().FooterSummaryValue(0);
    // The result changes to the wide decimal type, because a currency variant could not carry the
    // sum.
    EXPECT_EQ(sum.VarType(), platform::varFMTBcd);
    EXPECT_EQ(sum.ToString().substr(0, 8), "18446744");
    // The average is about 6.1e14, so a tolerance of 1e6 allows an error of roughly two parts in a
    // billion; the third value, 10 units, is too small to matter here.
    EXPECT_NEAR(c.Summary().FooterSummaryValue(1).ToDouble(), 2.0 * static_cast<double>(big) / 10000 / 3, 1e6);
}

TEST_F(Summaries, TextsAreNotNumbersAndDoNotConcatenate) {
    c.Load({{"12", 1}, {"5", 2}});
    Footer().AddFor(text, TcxSummaryKind::skSum);
    Footer().AddFor(text, TcxSummaryKind::skMax);
    // Texts that look like numbers are not added: the sum is neither 17 nor "125".
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    // Max compares the values as texts, where "5" comes after "12" because its first character is
    // greater.
    EXPECT_EQ(c.Summary().FooterSummaryValue(1).ToString(), "5");
}

TEST_F(Summaries, AHandlerLeavingTheCountAtZeroGivesNoAverage) {
    c.Load({{"a", 4}, {"b", 6}});
    TcxDataSummaryItem* average = Footer().AddFor(number, TcxSummaryKind::skAverage);
    Footer().OnSummary = [&](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments& out) {
        // The handler does the adding itself. On the first record the running value is still Empty
        // and takes 4; on the second it becomes 4 + 6 = 10.
        out.SummaryValue = out.SummaryValue.IsEmpty() ? out.Value : Variant(out.SummaryValue.ToInteger() + out.Value.ToInteger());
        out.Count = 0;
        out.Done = true;
    };
    // Recalculates with the handler in place, so the value read below comes from its results.
    c.Refresh();
    // The handler left a total of 10 but a count of 0, and the average becomes Null instead of
    // being divided by zero.
    EXPECT_TRUE(c.Summary().FooterSummaryValue(0).IsNull());
    EXPECT_EQ(average->Kind(), TcxSummaryKind::skAverage);
}

TEST_F(Summaries, GroupRowTextJoinsTheItems) {
    // The records of "x" are not adjacent: 0, 2 and 3 hold 4, 6 and 0, which gives the sum 10 and
    // the count 3.
    c.Load({{"x", 4}, {"y", 1}, {"x", 6}, {"x", 0}});
    TcxDataGroupSummaryItems& items = c.Summary().DefaultGroupSummaryItems();
    items.AddFor(number, TcxSummaryKind::skSum);
    items.AddFor(number, TcxSummaryKind::skCount);
    c.Groups().SetItemGroupIndex(0, 0);
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=10,00, COUNT=3)");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(1), "(SUM=1,00, COUNT=1)");
    // An empty opening text removes only the opening bracket; the separator and the closing
    // bracket keep their defaults.
    items.SetBeginText("");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "SUM=10,00, COUNT=3)");
}

// A new opening, closing or separating text is a change of the collection:
// the view hears of it once, and a value equal to the current one is none.
TEST_F(Summaries, ChangingTheGroupRowFramingTellsTheView) {
    c.Load({{"x", 4}, {"y", 1}});
    TcxDataGroupSummaryItems& items = c.Summary().DefaultGroupSummaryItems();
    items.AddFor(number, TcxSummaryKind::skSum);
    items.AddFor(number, TcxSummaryKind::skCount);
    c.Groups().SetItemGroupIndex(0, 0);
    // The log is made after the grouping and the items are set up, so notices from those steps do
    // not enter the counts below.
    NoticeLog log(c);
    // One step of the loop: the setter to call, the value to pass and the full row text expected
    // afterwards. The steps build on each other, so each text still shows the changes made before
    // it.
    struct Case {
        void (TcxDataGroupSummaryItems::*set)(const std::string&);
        std::string value;
        std::string text;
    };
    for (const Case& step : {Case{&TcxDataGroupSummaryItems::SetBeginText, "[", "[SUM=4,00, COUNT=1)"},
                             Case{&TcxDataGroupSummaryItems::SetSeparator, ";", "[SUM=4,00; COUNT=1)"},
                             Case{&TcxDataGroupSummaryItems::SetEndText, "]", "[SUM=4,00; COUNT=1]"}}) {
        SCOPED_TRACE(step.value);
        (items.*step.set)(step.value);
        // Taking the log here also leaves it empty for the repeated call below, which must add
        // nothing.
        EXPECT_EQ(log.Take().size(), 1u);
        EXPECT_EQ(c.Summary().GroupRowSummaryText(0), step.text);
        (items.*step.set)(step.value);
        EXPECT_TRUE(log.Take().empty());
    }
}

// Group values as each record added one by one would give them, for the
// items read in place (Sum, Count, Average) beside one that is not (Min).
TEST_F(Summaries, GroupValuesOverNullsAndSelectedRecords) {
    // Group a holds 1, Null and 3, group b only a Null, and group c only 5, so one load covers a
    // mixed group, a group without values and a full one.
    c.Load({{"a", 1}, {"b", Variant::Null()}, {"a", Variant::Null()}, {"c", 5}, {"a", 3}});
    TcxDataGroupSummaryItems& items = c.Summary().DefaultGroupSummaryItems();
    for (TcxSummaryKind kind : {TcxSummaryKind::skSum, TcxSummaryKind::skCount, TcxSummaryKind::skAverage,
                                TcxSummaryKind::skMin})
        items.AddFor(number, kind);
    Footer().AddFor(number, TcxSummaryKind::skSum);
    Footer().AddFor(number, TcxSummaryKind::skCount);
    c.Groups().SetItemGroupIndex(0, 0);
    // Record rows are needed further down, where single records are selected by row index.
    c.Groups().ExpandAllGroups();
    // Gives Null a text of its own, so the comparisons can tell it from 0 and from an empty text.
    auto text = [](const Variant& v) { return v.IsNull() ? std::string("null") : v.ToString(); };
    auto group = [&](int g) {
        std::string result;
        // Each value is followed by a blank, hence the trailing blank in the expected strings.
        for (const Variant& v : *c.Summary().GroupSummaryValues(g)) result += text(v) + " ";
        return result;
    };
    auto footer = [&] { return text(c.Summary().FooterSummaryValue(0)) + " " + text(c.Summary().FooterSummaryValue(1)); };
    // Groups a (records 0, 2, 4), b (1), c (3).
    EXPECT_EQ(group(0), "4 3 " + Variant(4.0 / 3).ToString() + " 1 ");
    // The Null of b is counted here, so its sum is 0 and its average 0 / 1 = 0. Min has no value
    // to compare and stays Null.
    EXPECT_EQ(group(1), "0 1 0 null ");
    EXPECT_EQ(group(2), "5 1 5 5 ");
    EXPECT_EQ(footer(), "9 5");
    c.Summary().SetOptions(soNullIgnore);
    EXPECT_EQ(group(0), "4 2 2 1 ");
    // With Nulls ignored nothing is left to add in b: the count is 0, and the sum and average turn
    // from 0 to Null.
    EXPECT_EQ(group(1), "null 0 null null ");
    EXPECT_EQ(footer(), "9 3");
    // Rows: 0 a, 1-3 its records, 4 b, 5, 6 c, 7.
    c.SetMultiSelect(true);
    // Row 1 is record 0 with the value 1, and row 7 is record 3 with the value 5. Only these two
    // enter the results below: 1 in group a, 5 in group c and 6 in the footer.
    c.ChangeRowSelection(1, true);
    c.ChangeRowSelection(7, true);
    c.Summary().SetOptions(soNullIgnore | soSelectedRecords);
    EXPECT_EQ(group(0), "1 1 1 1 ");
    EXPECT_EQ(group(1), "null 0 null null ");
    EXPECT_EQ(group(2), "5 1 5 5 ");
    EXPECT_EQ(footer(), "6 2");
}

TEST_F(Summaries, BothSelectionOptionsKeepOne) {
    c.Summary().SetOptions(soSelectedRecords);
    // The two selection options exclude each other. With soSelectedRecords already set, asking for
    // both leaves soMultipleSelectedRecords alone.
    c.Summary().SetOptions(soSelectedRecords | soMultipleSelectedRecords);
    EXPECT_EQ(c.Summary().Options(), static_cast<TcxSummaryOptions>(soMultipleSelectedRecords));
}

TEST_F(Summaries, PerItemSettersAddAndRemoveItems) {
    TcxDataGroupSummaryItems& group = c.Summary().DefaultGroupSummaryItems();
    // No item exists yet for column 1 at this position, so setting a kind creates one for the
    // number field.
    group.SetItemKind(1, TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    ASSERT_EQ(group.Count(), 1);
    EXPECT_EQ(group.SummaryItemAt(0)->Field(), number);
    group.SetItemFormat(1, TcxSummaryPosition::spGroup, "0");
    EXPECT_EQ(group.GetItemFormat(1, TcxSummaryPosition::spGroup), "0");
    // The position is part of the key: the item made for spGroup is not found under spFooter.
    EXPECT_EQ(group.GetItemKind(1, TcxSummaryPosition::spFooter), TcxSummaryKind::skNone);
    group.SetItemKind(1, TcxSummaryPosition::spGroup, TcxSummaryKind::skNone);
    // The item survives without a kind because it still has the format "0"; clearing the format as
    // well removes it.
    EXPECT_EQ(group.Count(), 1);
    group.SetItemFormat(1, TcxSummaryPosition::spGroup, "");
    EXPECT_EQ(group.Count(), 0);
    // Setting an empty format for a column that has no item must not create one.
    group.SetItemFormat(2, TcxSummaryPosition::spGroup, "");
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.FindSummaryItem(1, TcxSummaryPosition::spGroup), nullptr);
    // Columns run from 0 to 2. A valid column without an item gives nullptr, while an index
    // outside the range raises.
    EXPECT_THROW(group.FindSummaryItem(3, TcxSummaryPosition::spGroup), EcxInvalidDataControllerOperation);
}

TEST_F(Summaries, OneSortedItemPerCollection) {
    TcxDataGroupSummaryItems& group = c.Summary().DefaultGroupSummaryItems();
    TcxDataSummaryItem* sum = group.AddFor(number, TcxSummaryKind::skSum);
    TcxDataSummaryItem* count = group.AddFor(money, TcxSummaryKind::skCount);
    int sortings = 0;
    c.OnSortingChanged = [&](TcxCustomDataController*) { ++sortings; };
    sum->SetSorted(true);
    count->SetSorted(true);
    EXPECT_FALSE(sum->Sorted());
    EXPECT_EQ(group.SortingSummaryItem(), count);
    // Moving the sorting from sum to count is one change, so the two calls give two notices and
    // not three.
    EXPECT_EQ(sortings, 2);
    // The item of column 1 is sum, although it stands at position 0 in the collection.
    c.SetSortingBySummaryItem(1);
    EXPECT_EQ(group.SortingSummaryItem(), sum);
    count->SetSorted(false);
    EXPECT_TRUE(count->Sorted());
    c.SetSortingBySummaryItem(-1);
    group.SetItemSorted(2, TcxSummaryPosition::spGroup, false);
    // The item of column 2 has neither a kind nor a format left and goes away; sum remains.
    group.SetItemKind(2, TcxSummaryPosition::spGroup, TcxSummaryKind::skNone);
    EXPECT_EQ(group.Count(), 1);
}

// Level 0 groups by text, level 1 by number; a summary group linking the
// number item gives level 1 its own items.
// Group totals read in place against the same items fed record by record
// through a summary handler that changes nothing, over enough records and
// groups that the totals are gathered in several passes: groups whose
// records do not ascend, filtered and unselected records, Nulls, more
// deepest groups than a byte counts, collapsed groups.
struct GroupTotalsCase {
    const char* name;
    // Number of distinct keys in the inner column. With five outer keys, 37 gives up to 185
    // deepest groups and 300 up to 1500.
    int innerKeys;
    // Sorts the records inside the groups by column 2, so their record numbers no longer ascend.
    bool sortDescending;
    bool filtered;
    bool selectedOnly;
    bool collapsed;
    TcxSummaryOptions options;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// bytes, so it must stay in the namespace of the struct.
void PrintTo(const GroupTotalsCase& param, std::ostream* os) { *os << param.name; }

struct GroupTotals : ::testing::TestWithParam<GroupTotalsCase> {};

TEST_P(GroupTotals, MatchTheRecordByRecordSums) {
    const GroupTotalsCase& param = GetParam();
    TestController c;
    c.AddColumn(TcxIntegerValueType::Class());
    c.AddColumn(TcxIntegerValueType::Class());
    TcxCustomDataField* number = c.AddColumn(TcxIntegerValueType::Class());
    TcxCustomDataField* money = c.AddColumn(TcxCurrencyValueType::Class());
    TcxCustomDataField* large = c.AddColumn(TcxLargeIntValueType::Class());
    constexpr int Records = 40000;
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps in a defined way, so each run draws the same sequence. The shift
    // leaves 24 bits, so the result lies between 0 and 16777215 and the remainders below are never
    // negative.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, static_cast<int>(seed >> 8); };
    c.BeginUpdate();
    c.SetRecordCount(Records);
    for (int r = 0; r < Records; ++r) {
        c.SetValue(r, 0, next() % 5);
        c.SetValue(r, 1, next() % param.innerKeys);
        if (next() % 10 != 0) c.SetValue(r, 2, next() % 20001 - 10000);
        // The values run from -4194304 to 12582911 units. About a quarter are negative, which
        // gives the filter on this column records to remove beside the Nulls.
        if (next() % 7 != 0) c.SetValue(r, 3, Variant::FromCurrency(static_cast<platform::Currency>(next()) - (1 << 22)));
        // The shifted values stay below 2^44. Even 40000 of them add up to less than 2^60, so
        // these sums remain inside 64 bits.
        if (next() % 9 != 0) c.SetValue(r, 4, Variant(static_cast<long long>(next()) << 20));
    }
    c.EndUpdate();
    TcxDataGroupSummaryItems& items = c.Summary().DefaultGroupSummaryItems();
    for (TcxCustomDataField* field : {number, money, large})
        for (TcxSummaryKind kind : {TcxSummaryKind::skSum, TcxSummaryKind::skCount, TcxSummaryKind::skAverage})
            items.AddFor(field, kind);
    items.AddFor(number, TcxSummaryKind::skMin);
    TcxDataSummaryItems& footer = c.Summary().FooterSummaryItems();
    for (TcxCustomDataField* field : {number, money})
        for (TcxSummaryKind kind : {TcxSummaryKind::skSum, TcxSummaryKind::skCount, TcxSummaryKind::skAverage})
            footer.AddFor(field, kind);
    c.BeginUpdate();
    c.Groups().SetItemGroupIndex(0, 0);
    c.Groups().SetItemGroupIndex(1, 1);
    if (param.sortDescending) c.ChangeSortingOrder(2, TcxDataSortOrder::soDescending);
    if (param.filtered) {
        c.Filter().AddCondition(nullptr, c.GetItem(3), "0", 0, foGreaterEqual);
        c.Filter().SetActive(true);
    }
    c.EndUpdate();
    if (param.collapsed) {
        c.Groups().CollapseAllGroups();
    } else {
        c.Groups().ExpandAllGroups();
    }
    if (param.selectedOnly) {
        c.SetMultiSelect(true);
        c.BeginUpdate();
        // The groups are expanded in the case that selects, so every third row takes in group rows
        // as well as record rows.
        for (int row = 0; row < c.Rows().RowCount(); row += 3) c.ChangeRowSelection(row, true);
        c.EndUpdate();
    }
    c.Summary().SetOptions(param.selectedOnly ? param.options | soMultipleSelectedRecords : param.options);
    // Guards against an empty comparison: one level alone could not give more groups than there
    // are inner keys, so both levels must be present.
    ASSERT_GT(c.Rows().Groups().Count(), param.innerKeys);
    auto values = [&] {
        c.Summary().Calculate();
        std::vector<std::string> result;
        auto add = [&](const Variant& v) {
            // The variant type is part of the compared text, so totals that print alike but have
            // different types count as a mismatch.
            result.push_back(std::to_string(v.VarType()) + ":" + (v.IsNull() ? std::string("null") : v.ToString()));
        };
        // Walks the groups and not the rows, so groups hidden under a collapsed parent are
        // compared too.
        for (int g = 0; g < c.Rows().Groups().Count(); ++g)
            for (const Variant& v : *c.Summary().GroupSummaryValues(g)) add(v);
        for (int i = 0; i < footer.Count(); ++i) add(c.Summary().FooterSummaryValue(i));
        return result;
    };
    // Must be taken before the handlers are set, since with a handler the items are fed record by
    // record.
    const std::vector<std::string> inPlace = values();
    auto passThrough = [](TcxDataSummaryItems*, const TcxSummaryEventArguments&, TcxSummaryEventOutArguments&) {};
    items.OnSummary = passThrough;
    footer.OnSummary = passThrough;
    EXPECT_EQ(inPlace, values());
}

// GoogleTest builds the test names from the lambda's result, so case names must be unique and hold
// no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Summaries, GroupTotals,
    ::testing::Values(GroupTotalsCase{"Plain", 37, false, false, false, false, 0},
                      GroupTotalsCase{"SortedWithinGroups", 37, true, false, false, false, 0},
                      GroupTotalsCase{"ManyGroupsNullsIgnored", 300, true, false, false, false, soNullIgnore},
                      GroupTotalsCase{"Filtered", 37, false, true, false, false, 0},
                      GroupTotalsCase{"SelectedRecords", 37, true, false, true, false, soNullIgnore},
                      GroupTotalsCase{"Collapsed", 300, false, true, false, true, 0}),
    [](const ::testing::TestParamInfo<GroupTotalsCase>& info) { return std::string(info.param.name); });

// Sums of one group past the 64-bit range, upwards and downwards.
TEST_F(Summaries, GroupSumsBeyondTheRangeStayExact) {
    const platform::Currency big = INT64_MAX - 5;
    // The groups alternate record by record. In units, a holds 2 * big + 10 = 18446744073709551614
    // and b holds -3 * big = -27670116110564327406, both outside 64 bits.
    c.Load({{"a", 0, Variant::FromCurrency(big)}, {"b", 0, Variant::FromCurrency(-big)}, {"a", 0, Variant::FromCurrency(big)},
            {"b", 0, Variant::FromCurrency(-big)}, {"a", 0, Variant::FromCurrency(10)}, {"b", 0, Variant::FromCurrency(-big)}});
    c.Summary().DefaultGroupSummaryItems().AddFor(money, TcxSummaryKind::skSum);
    Footer().AddFor(money, TcxSummaryKind::skSum);
    c.Groups().SetItemGroupIndex(0, 0);
    EXPECT_EQ(c.Summary().GroupSummaryValues(0)->at(0).ToString(), "1844674407370955,1614");
    EXPECT_EQ(c.Summary().GroupSummaryValues(1)->at(0).ToString(), "-2767011611056432,7406");
    // The two group sums cancel to 10 - big, which fits into 64 bits again although neither group
    // sum does.
    EXPECT_EQ(c.Summary().FooterSummaryValue(0).ToString(), "-922337203685477,5792");
}

TEST_F(Summaries, SummaryGroupsServeTheLevelsOfTheirLinkedItems) {
    c.Load({{"a", 1, 10}, {"a", 1, 20}, {"a", 2, 5}, {"b", 1, 7}});
    c.Summary().DefaultGroupSummaryItems().AddFor(money, TcxSummaryKind::skSum);
    TcxDataSummaryGroup* second = c.Summary().SummaryGroups().Add();
    // The link to column 1 is what ties this summary group to the level grouped by that column;
    // level 0 has no link and falls back to the default items.
    second->Links().Add()->LinkTo(c.GetItem(1));
    second->SummaryItems().AddFor(money, TcxSummaryKind::skMax);
    c.Groups().SetItemGroupIndex(0, 0);
    c.Groups().SetItemGroupIndex(1, 1);
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.Summary().GroupSummaryItemsAt(0), &c.Summary().DefaultGroupSummaryItems());
    EXPECT_EQ(c.Summary().GroupSummaryItemsAt(1), &second->SummaryItems());
    // Only two levels are grouped, so asking for a third gives nullptr and not the default items.
    EXPECT_EQ(c.Summary().GroupSummaryItemsAt(2), nullptr);
    EXPECT_EQ(c.Summary().SummaryGroups().FindByItemLink(c.GetItem(1)), second);
    // Rows: 0 a, 1 a/1, 2-3 records, 4 a/2, 5 record, 6 b, ...
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=35,00р.)");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(1), "(MAX=20,00р.)");
    // Row 2 is a record under a/1; level 1 selects that inner group, whose values 10 and 20 give
    // the maximum 20.
    EXPECT_EQ(c.Summary().GroupFooterSummaryText(2, 1, 0), "MAX=20,00р.");
    // For level 0 the same record's outer group a is totalled: 10 + 20 + 5 = 35. A sum in a group
    // footer shows no kind name, while Max keeps its own.
    EXPECT_EQ(c.Summary().GroupFooterSummaryText(5, 0, 0), "35,00р.");
    // A view item is linked in one summary group only.
    TcxDataSummaryGroup* other = c.Summary().SummaryGroups().Add();
    other->Links().Add()->LinkTo(c.GetItem(1));
    EXPECT_EQ(second->Links().IndexOfItem(c.GetItem(1)), -1);
    EXPECT_EQ(c.Summary().SummaryGroups().FindByItemLink(c.GetItem(1)), other);
    // The linked summary group has no items. The row text is then empty, without brackets, and the
    // default items do not step in.
    EXPECT_EQ(c.Summary().GroupRowSummaryText(1), "");
}

}  // namespace
}  // namespace data::testing
