// What a view changes in its data controller: its own display texts, which
// locating, searching, the incremental filter and the rows' texts read;
// which rows may be selected; value type and editor changes; and groups
// put in the order of their summaries, with focus and selection kept.
#include <algorithm>

#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/sorting_by_summary.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

// Shows the prices of item 1 as a currency editor would: "2,68р".
class PricedController : public TestController {
public:
    std::string GetDisplayText(int record, int item) override {
        // Only item 1 gets past this line, so the counter below stays at 0 for as long as other
        // items are read.
        if (!DisplayTextOverridden(item)) return TestController::GetDisplayText(record, item);
        ++overriddenReads;
        const Variant value = GetValue(record, item);
        // A null price shows as empty text rather than as a lone "р".
        if (value.IsNull()) return {};
        std::string text = value.ToString();
        std::replace(text.begin(), text.end(), '.', ',');
        return text + "р";
    }
    // GetDisplayText asks this same question, so the answer given to the controller and the text
    // it then receives cannot disagree.
    bool DisplayTextOverridden(int item) override { return item == 1; }

    int overriddenReads = 0;
};

struct DisplayTexts : ::testing::Test {
    DisplayTexts() {
        c.AddColumn(TcxStringValueType::Class());
        c.AddColumn(TcxFloatValueType::Class());
        // The shown prices are "2,68р", "12,5р", "2,6р" and "26,8р". Records 0 and 2 start with
        // "2,6"; record 3 has the same digits with the comma elsewhere, so it must not match.
        c.Load({{"Ольгино", 2.68}, {"Лахта", 12.5}, {"Ольгино", 2.6}, {"Горская", 26.8}});
    }
    PricedController c;
};

TEST_F(DisplayTexts, LocatingAndSearchingReadTheShownText) {
    // The stored values 2.68 and 2.6 would match this text. The search fails because it compares
    // the shown text, which has a comma.
    EXPECT_FALSE(c.Locate(1, "2.6"));
    ASSERT_TRUE(c.Locate(1, "2,6"));
    EXPECT_EQ(c.FocusedRecordIndex(), 0);
    // Going forward from record 0 passes "12,5р" and stops at "2,6р" in record 2. The next step
    // finds only "26,8р" ahead, so it fails.
    ASSERT_TRUE(c.LocateNext(true));
    EXPECT_EQ(c.FocusedRecordIndex(), 2);
    EXPECT_FALSE(c.LocateNext(true));
    // The full shown text, currency letter included, finds record 1, while the stored form of the
    // same value finds nothing.
    EXPECT_EQ(c.FindRecordByText(0, 1, true, false, false, "12,5р"), 1);
    EXPECT_EQ(c.FindRecordByText(0, 1, true, false, false, "12.5"), -1);
}

TEST_F(DisplayTexts, TheIncrementalFilterReadsTheShownText) {
    // The result is the record index of the first match, and -1 when nothing matches. In the
    // second case the filter still applies and leaves no rows.
    EXPECT_EQ(c.SetIncrementalFilter(1, "2,6"), 0);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 2}));
    EXPECT_EQ(c.SetIncrementalFilter(1, "2.6"), -1);
    EXPECT_TRUE(RowRecords(c).empty());
}

TEST_F(DisplayTexts, GroupRowsShowTheGroupingItemsShownText) {
    // Four different prices make four collapsed groups, so rows 0 to 3 are all group rows. They
    // stand in the order of the stored numbers: as texts, "12,5р" would come before "2,6р" and
    // take row 0.
    c.Groups().SetItemGroupIndex(1, 0);
    EXPECT_EQ(c.ResolveRowItem(0, 0), "2,6р");
    EXPECT_EQ(c.ResolveRowItem(3, 0), "26,8р");
}

TEST_F(DisplayTexts, ItemsNotOverriddenReadStoredTexts) {
    // Capitals find "Лахта", so the search ignores case for Cyrillic text too.
    ASSERT_TRUE(c.Locate(0, "ЛАХ"));
    EXPECT_EQ(c.FocusedRecordIndex(), 1);
    EXPECT_EQ(c.SetIncrementalFilter(0, "Оль"), 0);
    // Neither the search nor the filter on item 0 asked for an overridden text.
    EXPECT_EQ(c.overriddenReads, 0);
}

// Refuses every odd row.
class EvenRowsController : public TestController {
public:
    bool CanSelectRow(int row) override { return row % 2 == 0; }
    void ItemValueTypeClassChanged(int item) override { typeChanges.push_back(item); }
    std::vector<int> typeChanges;
};

TEST(ControllerHooks, RefusedRowsStayUnselected) {
    EvenRowsController c;
    c.AddColumn(TcxIntegerValueType::Class());
    c.Load({{1}, {2}, {3}, {4}, {5}});
    c.SetMultiSelect(true);
    c.SelectAll();
    // Of rows 0 to 4 the hook accepts 0, 2 and 4. SelectAll skips the refused rows instead of
    // failing.
    EXPECT_EQ(c.SelectedRowCount(), 3);
    c.ChangeRowSelection(1, true);
    EXPECT_FALSE(c.IsRowSelected(1));
    c.ClearSelection();
    // Row 3 is odd, so making the focused row the only selected one leaves nothing selected.
    c.ChangeFocusedRowIndex(3);
    c.SelectOnlyFocusedRow();
    EXPECT_EQ(c.SelectedRowCount(), 0);
}

TEST(ControllerHooks, AValueTypeChangeIsReportedOnce) {
    EvenRowsController c;
    c.AddColumn(TcxIntegerValueType::Class());
    c.AddColumn(TcxIntegerValueType::Class());
    // Drops whatever adding the columns may have reported, so that the list holds only the two
    // calls below.
    c.typeChanges.clear();
    // Item 1 already has this class, so the call reports nothing. Only the change to the string
    // type adds an entry.
    c.SetItemValueTypeClass(1, TcxIntegerValueType::Class());
    c.SetItemValueTypeClass(1, TcxStringValueType::Class());
    EXPECT_EQ(c.typeChanges, (std::vector<int>{1}));
}

TEST(ControllerHooks, AnEditorChangeResortsOnlyASortedItem) {
    TestController c;
    c.AddColumn(TcxIntegerValueType::Class());
    c.AddColumn(TcxIntegerValueType::Class());
    c.Load({{3, 1}, {1, 2}, {2, 3}});
    bool reversed = false;
    // The handler reads the flag by reference. Flipping it changes the result of every comparison
    // without the controller being told, so the row order shows whether a sort really ran.
    c.OnCompare = [&](TcxCustomDataController*, int, int, int, const Variant& a, const Variant& b, int& result) {
        result = a.ToInteger() - b.ToInteger();
        if (reversed) result = -result;
    };
    c.ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{1, 2, 0}));
    reversed = true;
    // Item 1 takes no part in the sort, so the call returns false and the rows keep the order made
    // before the flag was flipped.
    EXPECT_FALSE(c.ItemPropertiesChanged(1));
    EXPECT_EQ(RowRecords(c), (std::vector<int>{1, 2, 0}));
    // Item 0 is the sorted one. Its values 3, 1, 2 are now compared in reverse, which gives
    // records 0, 2, 1.
    EXPECT_TRUE(c.ItemPropertiesChanged(0));
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 2, 1}));
    reversed = false;
    // An index of -1 names no single item, and the rows are sorted again all the same.
    EXPECT_TRUE(c.ItemPropertiesChanged(-1));
    EXPECT_EQ(RowRecords(c), (std::vector<int>{1, 2, 0}));
}

// Orders the siblings of every level by their first summary value,
// largest first; ties keep their order.
class LargestFirstEngine : public TcxSortingBySummaryEngine {
public:
    using TcxSortingBySummaryEngine::TcxSortingBySummaryEngine;
    // Collects the old group indexes in their new order, starting from the root, and hands the
    // complete list to WriteGroups.
    void Sort() override {
        std::vector<int> order;
        Emit(-1, order);
        WriteGroups(order);
    }
    // Walks the tree depth first, adding each group before its descendants. A subtree therefore
    // stays in one piece behind its parent, which ReorderGroups insists on in the last test.
    void Emit(int parent, std::vector<int>& order) {
        const TcxDataGroups& groups = DataControllerInfo().Groups();
        // The deepest groups have no child groups to sort. The root, -1, is not a group, so it
        // must not be passed to IsDeepest.
        if (parent >= 0 && groups.IsDeepest(parent)) return;
        std::vector<int> children;
        for (int n = 0; n < groups.ChildCount(parent); ++n) children.push_back(groups.ChildGroup(parent, n));
        // A strict comparison is needed here, as equal sums must count as equivalent. Sums of 1,
        // 10 and 5 for groups 0, 1 and 2 give the order 1, 2, 0.
        std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
            return GroupSummaryValue(a, 0).ToInteger() > GroupSummaryValue(b, 0).ToInteger();
        });
        for (const int child : children) {
            order.push_back(child);
            Emit(child, order);
        }
    }
};

class SummarySortingController : public TestController {
public:
    // The count lets a test check that no engine is made while no summary is sorted.
    std::unique_ptr<TcxSortingBySummaryEngine> CreateSortingBySummaryEngine() override {
        ++enginesMade;
        return std::make_unique<LargestFirstEngine>(*this);
    }
    int enginesMade = 0;
};

struct GroupsBySummary : ::testing::Test {
    GroupsBySummary() {
        c.AddColumn(TcxStringValueType::Class());
        c.AddColumn(TcxIntegerValueType::Class());
        // Sums: "a" 1, "b" 10, "c" 5.
        c.Load({{"a", 1}, {"b", 4}, {"c", 5}, {"b", 6}});
        // The pointer is kept so that tests can switch sorting by this sum on and off.
        sum = c.Summary().DefaultGroupSummaryItems().AddFor(c.FieldOfItem(1), TcxSummaryKind::skSum);
        c.Groups().SetItemGroupIndex(0, 0);
        c.Groups().ExpandAllGroups();
    }
    // Each row as its group's value or its record.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        c.ForEachRow(false, [&](int row, const TcxRowDescription& info) {
            // Level 0 rows are the groups of item 0. With a second grouping level, the level 1
            // group rows also take the record branch, so read the result with care there.
            rows.push_back(info.Level == 0 ? c.ResolveRowItem(row, 0) : std::to_string(info.RecordIndex));
            return true;
        });
        return rows;
    }
    SummarySortingController c;
    TcxDataSummaryItem* sum = nullptr;
};

TEST_F(GroupsBySummary, GroupsFollowTheirSummariesAndBackAgain) {
    using Rows_ = std::vector<std::string>;
    // Without summary sorting the groups follow their own values: "a" is row 0, "b" row 2 and "c"
    // row 5.
    EXPECT_EQ(Rows(), (Rows_{"a", "0", "b", "1", "3", "c", "2"}));
    EXPECT_EQ(c.enginesMade, 0);
    sum->SetSorted(true);
    EXPECT_EQ(Rows(), (Rows_{"b", "1", "3", "c", "2", "a", "0"}));
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=10,00)");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(5), "(SUM=1,00)");
    // An edit that changes the sums moves the groups.
    c.SetValue(0, 1, 20);
    // Group "a" now sums to 20, ahead of "b" with 10 and "c" with 5. This happens to equal the
    // order by value.
    EXPECT_EQ(Rows(), (Rows_{"a", "0", "b", "1", "3", "c", "2"}));
    // Going back to 1 would put "a" last again while sorting is on. The order expected below can
    // then come only from switching it off.
    c.SetValue(0, 1, 1);
    sum->SetSorted(false);
    EXPECT_EQ(Rows(), (Rows_{"a", "0", "b", "1", "3", "c", "2"}));
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=1,00)");
    // Row 5 is "c" again, so the summaries have moved back along with their groups.
    EXPECT_EQ(c.Summary().GroupRowSummaryText(5), "(SUM=5,00)");
}

TEST_F(GroupsBySummary, FocusAndSelectionStayOnTheirRecordsAndGroups) {
    c.SetMultiSelect(true);
    // Record 2 lies under "c" at row 6. Sorting moves "c" ahead of "a", which brings the record to
    // row 4.
    c.FocusRecordAt(2);
    c.ClearSelection();
    c.ChangeRowSelection(0, true);  // group "a"
    c.ChangeRowSelection(4, true);  // record 3
    c.SetSelectionAnchor(4);
    sum->SetSorted(true);
    EXPECT_EQ(c.FocusedRecordIndex(), 2);
    EXPECT_EQ(c.FocusedRowIndex(), 4);
    std::vector<int> selected;
    for (int i = 0; i < c.SelectedRowCount(); ++i) selected.push_back(c.SelectedRowIndex(i));
    // Record 3 moves from row 4 to row 2 and group "a" from row 0 to row 5. The anchor follows
    // record 3.
    EXPECT_EQ(selected, (std::vector<int>{2, 5}));
    EXPECT_EQ(c.SelectionAnchor(), 2);
}

TEST_F(GroupsBySummary, SelectedRecordsAndTheirAnchorStayWithoutSelectedGroups) {
    c.SetMultiSelect(true);
    c.ClearSelection();
    c.ChangeRowSelection(1, true);  // record 0
    c.ChangeRowSelection(6, true);  // record 2
    c.SetSelectionAnchor(6);
    sum->SetSorted(true);
    std::vector<int> selected;
    for (int i = 0; i < c.SelectedRowCount(); ++i) selected.push_back(c.SelectedRowIndex(i));
    // Records 0 and 2 swap sides: row 1 becomes 6 and row 6 becomes 4. The anchor was on record 2,
    // so it ends at 4.
    EXPECT_EQ(selected, (std::vector<int>{4, 6}));
    EXPECT_EQ(c.SelectionAnchor(), 4);
}

// A change of a sum that leaves every group in its place reorders nothing:
// rows, focus, selection and summaries stay.
TEST_F(GroupsBySummary, SortingAgainInTheSameOrderKeepsRowsFocusAndSelection) {
    sum->SetSorted(true);
    c.SetMultiSelect(true);
    c.FocusRecordAt(2);
    c.ClearSelection();
    c.ChangeRowSelection(2, true);  // record 3
    c.ChangeRowSelection(5, true);  // group "a"
    // Group "b" holds 4 and 7 after this edit. Its sum grows from 10 to 11 and it was first
    // already.
    c.SetValue(3, 1, 7);  // "b" 11, "c" 5, "a" 1
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "1", "3", "c", "2", "a", "0"}));
    EXPECT_EQ(c.FocusedRecordIndex(), 2);
    EXPECT_EQ(c.FocusedRowIndex(), 4);
    std::vector<int> selected;
    for (int i = 0; i < c.SelectedRowCount(); ++i) selected.push_back(c.SelectedRowIndex(i));
    EXPECT_EQ(selected, (std::vector<int>{2, 5}));
    EXPECT_EQ(c.Summary().GroupRowSummaryText(0), "(SUM=11,00)");
    EXPECT_EQ(c.Summary().GroupRowSummaryText(5), "(SUM=1,00)");
}

TEST_F(GroupsBySummary, TwoLevelsKeepEveryGroupUnderItsParent) {
    c.Groups().SetItemGroupIndex(1, 1);
    c.Groups().ExpandAllGroups();
    sum->SetSorted(true);
    const TcxDataGroups& groups = c.Rows().Groups();
    // Parent is an index into the same list, so it has to be renumbered when groups move. A stale
    // index could point to another level 1 group.
    for (int g = 0; g < groups.Count(); ++g) {
        const TcxDataGroupInfo& info = groups.Group(g);
        if (info.GroupLevel == 1) { EXPECT_EQ(groups.Group(info.Parent).GroupLevel, 0); }
    }
    // "b" holds 6 before 4 now.
    std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows.front(), "b");
    // Row 0 is "b" and row 1 its subgroup 6, so row 2 is record 3, which holds the 6.
    EXPECT_EQ(c.RowDescription(2).RecordIndex, 3);
}

TEST_F(GroupsBySummary, AnOrderThatMovesAGroupToAnotherParentIsRefused) {
    c.Groups().SetItemGroupIndex(1, 1);
    // Groups: a, a/1, b, b/4, b/6, c, c/5.
    std::vector<int> order{0, 3, 2, 1, 4, 5, 6};
    // The order puts b/4 right behind "a" and a/1 behind "b", so both would change parents.
    EXPECT_THROW(c.Rows().ReorderGroups(order), EcxInvalidDataControllerOperation);
    // Two entries cannot order seven groups.
    EXPECT_THROW(c.Rows().ReorderGroups({0, 1}), EcxInvalidDataControllerOperation);
}

}  // namespace
}  // namespace data::testing
