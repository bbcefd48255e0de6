// Groups ordered by their summaries: a sorted summary on the second level
// only, on both levels, the descending order with ties in grouping order,
// switching the sorting item, a blank sum, a group without summary values,
// no groups; focus stays on its record.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/object.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/value_types.h"
#include "ui/grid/data/sorting_by_summary_engine.h"

namespace grid::testing {
namespace {

using data::TcxDataSortOrder;
using data::TcxRowDescription;
using data::TcxSummaryKind;
using platform::Variant;

struct Item : platform::Derive<Item, platform::TObject> {};

class Controller : public data::TcxDataController {
public:
    Controller() {
        for (int i = 0; i < 3; ++i) {
            items.push_back(std::make_unique<Item>());
            AddItem(items.back().get());
        }
        SetItemValueTypeClass(0, data::TcxStringValueType::Class());
        SetItemValueTypeClass(1, data::TcxStringValueType::Class());
        SetItemValueTypeClass(2, data::TcxIntegerValueType::Class());
    }
    ~Controller() override { ClearFields(); }
    // While held, a pass of the rows leaves the summaries as they were: a
    // group made since has no summary values.
    void CalculateSummaries() override {
        if (!holdSummaries) TcxDataController::CalculateSummaries();
    }
    std::unique_ptr<data::TcxSortingBySummaryEngine> CreateSortingBySummaryEngine() override {
        return std::make_unique<TcxGridSortingBySummaryEngine>(*this);
    }
    void Load(const std::vector<std::vector<Variant>>& rows) {
        BeginUpdate();
        for (const auto& row : rows) {
            const int record = AppendRecord();
            for (std::size_t i = 0; i < row.size(); ++i) SetValue(record, static_cast<int>(i), row[i]);
        }
        EndUpdate();
    }
    // Every row as "level:text" for group rows, "#record" for data rows.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        ForEachRow(false, [&](int row, const TcxRowDescription& info) {
            rows.push_back(info.Level < Groups().GroupingItemTotal()
                               ? std::to_string(info.Level) + ":" + ResolveRowItem(row, 0)
                               : "#" + std::to_string(info.RecordIndex));
            return true;
        });
        return rows;
    }
    std::vector<std::unique_ptr<Item>> items;
    bool holdSummaries = false;
};

using Rows = std::vector<std::string>;

// Route, stop, fare: sums per route A 6, B 9; per stop A/x 5, A/y 1, B/x 4,
// B/z 5.
struct SortingBySummary : ::testing::Test {
    SortingBySummary() {
        c.Load({{"A", "x", 2}, {"B", "x", 4}, {"A", "y", 1}, {"B", "z", 5}, {"A", "x", 3}});
        c.Groups().SetItemGroupIndex(0, 0);
        c.Groups().SetItemGroupIndex(1, 1);
        c.Groups().ExpandAllGroups();
    }
    data::TcxDataSummaryItem* SortedSum(data::TcxDataGroupSummaryItems& items) {
        data::TcxDataSummaryItem* sum = items.AddFor(c.FieldOfItem(2), TcxSummaryKind::skSum);
        sum->SetSorted(true);
        c.Groups().ExpandAllGroups();
        return sum;
    }
    Controller c;
};

TEST_F(SortingBySummary, ASortedSummaryOnTheSecondLevelOnlyOrdersTheSubgroups) {
    data::TcxDataSummaryGroup* stops = c.Summary().SummaryGroups().Add();
    stops->Links().Add()->LinkTo(c.GetItem(1));
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    SortedSum(stops->SummaryItems());
    // The routes keep their descending order; within each, the stops go by
    // their sums.
    EXPECT_EQ(c.Rows(), (Rows{"0:B", "1:x", "#1", "1:z", "#3", "0:A", "1:y", "#2", "1:x", "#0", "#4"}));
}

TEST_F(SortingBySummary, DefaultSummariesOrderEveryLevel) {
    data::TcxDataGroupSummaryItems& defaults = c.Summary().DefaultGroupSummaryItems();
    SortedSum(defaults);
    EXPECT_EQ(c.Rows(), (Rows{"0:A", "1:y", "#2", "1:x", "#0", "#4", "0:B", "1:x", "#1", "1:z", "#3"}));
}

TEST_F(SortingBySummary, DescendingReversesOnlyUnequalSums) {
    c.Load({{"C", "x", 6}});
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    c.Groups().SetItemGroupIndex(1, -1);
    SortedSum(c.Summary().DefaultGroupSummaryItems());
    // Sums: A 6, B 9, C 6: B first, then the tied A and C in the
    // descending grouping order.
    EXPECT_EQ(c.Rows(), (Rows{"0:B", "#1", "#3", "0:C", "#5", "0:A", "#0", "#2", "#4"}));
}

// Route C's only fare is blank. Sums: C blank, A 6, B 9; counts: C 1, B 2,
// A 3. The order follows whichever item sorts, as it is switched, whether
// every sum is a number or one is blank.
TEST_F(SortingBySummary, TheGroupsFollowTheItemThatSortsNow) {
    c.Load({{"C", "x", Variant::Null()}});
    c.Groups().SetItemGroupIndex(1, -1);
    data::TcxDataGroupSummaryItems& defaults = c.Summary().DefaultGroupSummaryItems();
    data::TcxDataSummaryItem* count = defaults.AddFor(c.FieldOfItem(0), TcxSummaryKind::skCount);
    data::TcxDataSummaryItem* sum = SortedSum(defaults);
    const Rows bySum{"0:C", "#5", "0:A", "#0", "#2", "#4", "0:B", "#1", "#3"};
    const Rows byCount{"0:C", "#5", "0:B", "#1", "#3", "0:A", "#0", "#2", "#4"};
    EXPECT_EQ(c.Rows(), bySum);
    sum->SetSorted(false);
    count->SetSorted(true);
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.Rows(), byCount);
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.Rows(), (Rows{"0:A", "#0", "#2", "#4", "0:B", "#1", "#3", "0:C", "#5"}));
    count->SetSorted(false);
    sum->SetSorted(true);
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.Rows(), (Rows{"0:B", "#1", "#3", "0:A", "#0", "#2", "#4", "0:C", "#5"}));
}

// Sums A -4, B 9; route D (100) comes while the summaries are held, so it
// has no values: it sorts as a blank sum, first, not last as its own sum
// nor between the others as zero would.
TEST_F(SortingBySummary, AGroupWithoutSummaryValuesSortsAsNull) {
    c.Load({{"A", "x", -10}});
    c.Groups().SetItemGroupIndex(1, -1);
    SortedSum(c.Summary().DefaultGroupSummaryItems());
    ASSERT_EQ(c.Rows(), (Rows{"0:A", "#0", "#2", "#4", "#5", "0:B", "#1", "#3"}));
    c.holdSummaries = true;
    c.Load({{"D", "x", 100}});
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.Rows(), (Rows{"0:D", "#6", "0:A", "#0", "#2", "#4", "#5", "0:B", "#1", "#3"}));
}

TEST_F(SortingBySummary, AViewWithoutGroupsIsLeftAlone) {
    c.Groups().SetItemGroupIndex(0, -1);
    c.Groups().SetItemGroupIndex(1, -1);
    c.Summary().DefaultGroupSummaryItems().AddFor(c.FieldOfItem(2), TcxSummaryKind::skSum)->SetSorted(true);
    EXPECT_EQ(c.Rows(), (Rows{"#0", "#1", "#2", "#3", "#4"}));
    TcxGridSortingBySummaryEngine engine(c);
    engine.Sort();
    EXPECT_TRUE(engine.SortInfos().empty());
}

TEST_F(SortingBySummary, FocusStaysOnItsRecord) {
    c.Groups().SetItemGroupIndex(1, -1);
    c.FocusRecordAt(2);
    ASSERT_EQ(c.FocusedRowIndex(), 2);
    data::TcxDataSummaryItem* sum = c.Summary().DefaultGroupSummaryItems().AddFor(c.FieldOfItem(2), TcxSummaryKind::skSum);
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    sum->SetSorted(true);
    EXPECT_EQ(c.FocusedRecordIndex(), 2);
    EXPECT_EQ(c.RowDescription(c.FocusedRowIndex()).RecordIndex, 2);
}

}  // namespace
}  // namespace grid::testing
