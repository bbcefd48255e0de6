// The row engine through a small controller: filtering, sorting (also while
// a record is edited and with an inconsistent comparison), grouping, rows,
// focus across rebuilds, remembered expansion, selection and the notice.
#include "ui/data/rows/row_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "test_controller.h"
#include "ui/data/rows/data_errors.h"

namespace data {
namespace {

using platform::Variant;
using testing::TestController;

struct Engine : ::testing::Test {
    TestController c;
    // A reference into the controller, which is declared first and so already exists when the
    // reference is bound.
    TcxCustomDataControllerInfo& engine = c.engine;
};

// Null sorts below every number. Descending turns the order of the keys but not of the ties:
// records 0, 2 and 5 keep that order both ways.
TEST_F(Engine, EqualKeysKeepRecordOrderInBothDirections) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{2}, {1}, {2}, {Variant::Null()}, {1}, {2}});
    EXPECT_EQ(c.Rows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const struct {
        TcxDataSortOrder order;
        std::vector<int> rows;
    } cases[] = {{TcxDataSortOrder::soAscending, {3, 1, 4, 0, 2, 5}},
                 {TcxDataSortOrder::soDescending, {0, 2, 5, 1, 4, 3}},
                 {TcxDataSortOrder::soNone, {0, 1, 2, 3, 4, 5}}};
    // The cases run one after another on the same list, so the later ones start from a sorted
    // order, and soNone must bring record order back.
    for (const auto& test : cases) {
        engine.SortByField(key, test.order);
        EXPECT_EQ(c.Rows(), test.rows) << static_cast<int>(test.order);
    }
}

// Records 1 and 3 tie on both keys and keep record order; 0 and 2 tie on the first key, and the
// descending text puts "b" before "a".
TEST_F(Engine, TwoKeysDecideInListOrder) {
    TcxCustomDataField* a = c.AddField(TcxIntegerValueType::Class());
    TcxCustomDataField* b = c.AddField(TcxStringValueType::Class());
    c.Load({{1, "b"}, {0, "z"}, {1, "a"}, {0, "z"}});
    // The lock gathers both sort requests into one pass at UnlockInfo.
    engine.LockInfo();
    engine.SortByField(a, TcxDataSortOrder::soAscending);
    engine.SortByField(b, TcxDataSortOrder::soDescending);
    engine.UnlockInfo();
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(Engine, GroupingGivesGroupsInValueOrderWithRecordsInRecordOrder) {
    TcxCustomDataField* key = c.AddField(TcxStringValueType::Class());
    c.Load({{"B"}, {"A"}, {"B"}, {"A"}});
    engine.GroupByField(key, 0);
    ASSERT_EQ(engine.RowCount(), 2);
    // A group row reports the first record of its group: 1 for "A" and 0 for "B".
    EXPECT_EQ(engine.RowInfo(0).RecordIndex, 1);
    EXPECT_EQ(engine.RowInfo(1).RecordIndex, 0);
    EXPECT_EQ(engine.RowInfo(1).Level, 0);
    engine.FullExpand();
    // The group rows are listed too, so records 1 and 0 each appear twice, first for the group and
    // then for themselves.
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 1, 3, 0, 0, 2}));
    EXPECT_EQ(engine.RowInfo(2).Level, 1);
    EXPECT_TRUE(engine.RowInfo(0).Expanded);
    EXPECT_EQ(engine.RowOfRecord(2, false), 5);
    engine.ChangeExpanding(0, false, false);
    // Group "A" is collapsed, so record 3 has no row. Asking again with true opens the group, and
    // the record stands at row 2, after the group row and record 1.
    EXPECT_EQ(engine.RowOfRecord(3, false), -1);
    EXPECT_EQ(engine.RowOfRecord(3, true), 2);
}

TEST_F(Engine, TwoLevelRowsFollowTheExpansion) {
    TcxCustomDataField* outer = c.AddField(TcxStringValueType::Class());
    TcxCustomDataField* inner = c.AddField(TcxIntegerValueType::Class());
    c.Load({{"A", 1}, {"A", 2}, {"A", 1}, {"B", 1}});
    engine.LockInfo();
    engine.GroupByField(outer, 0);
    engine.GroupByField(inner, 1);
    engine.UnlockInfo();
    EXPECT_EQ(engine.RowCount(), 2);
    // The recursive form opens both inner groups of "A" as well; "B" was not touched and stays a
    // single row.
    engine.ChangeExpanding(0, true, true);
    // A, A1, 0, 2, A2, 1, B
    EXPECT_EQ(c.Rows(), (std::vector<int>{0, 0, 0, 2, 1, 1, 3}));
    const int levels[] = {0, 1, 2, 2, 1, 2, 0};
    for (int row = 0; row < 7; ++row) EXPECT_EQ(engine.RowInfo(row).Level, levels[row]) << row;
    // Seven rows are numbered 0 to 6, so 7 is the first number out of range.
    EXPECT_THROW(engine.RowInfo(7), EcxInvalidDataControllerOperation);
    // Row 6 is the last, so its neighbour can only be above it. Row 3 is followed by a shallower
    // group row and gets row 2; group row 4 gets the row below it.
    EXPECT_EQ(engine.NeighbourRow(6), 5);
    EXPECT_EQ(engine.NeighbourRow(3), 2);
    EXPECT_EQ(engine.NeighbourRow(4), 5);
}

// Sorted, the records run 1, 3, 4, 2, 0, so row 3 holds record 2. The filter keeps even values,
// yet record 0 with value 5 stays because it is being edited.
TEST_F(Engine, FilteringKeepsTheEditedRecordAndTheFocusFollowsItsRecord) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{5}, {1}, {4}, {2}, {3}});
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    engine.ChangeFocusedRow(3, false);  // the record of value 4
    ASSERT_EQ(engine.FocusedRecord(), 2);
    c.filter = [&](int record) { return c.storage.FetchValue(record, key->StorageDef()).ToInteger() % 2 == 0; };
    c.editing.EditingRecord = 0;
    // The check is requested before DataChanged, so that the pass run by that call settles the
    // focus.
    engine.RequestFocusCheckAfterFiltering();
    engine.DataChanged();
    EXPECT_EQ(c.Rows(), (std::vector<int>{3, 2, 0}));
    // The focused record now stands at row 1 instead of 3: the focus follows the record and not
    // the row number.
    EXPECT_EQ(engine.FocusedRow(), 1);
    EXPECT_EQ(engine.FocusedRecord(), 2);
    // The focused record goes: the focus moves to the first row.
    c.editing = {};
    c.filter = [&](int record) { return record != 2; };
    engine.RequestFocusCheckAfterFiltering();
    engine.DataChanged();
    EXPECT_EQ(engine.FocusedRow(), 0);
    EXPECT_EQ(engine.FocusedRecord(), 1);
    // Nothing left: no row is focused.
    c.filter = [](int) { return false; };
    engine.RequestFocusCheckAfterFiltering();
    engine.DataChanged();
    EXPECT_EQ(engine.RowCount(), 0);
    EXPECT_EQ(engine.FocusedRow(), -1);
}

// The rows are the "A" group with records 1 and 3, then the "B" group at row 3 with records 0 and
// 2 at rows 4 and 5.
TEST_F(Engine, CollapsingMovesTheFocusToTheGroupRow) {
    TcxCustomDataField* key = c.AddField(TcxStringValueType::Class());
    c.Load({{"B"}, {"A"}, {"B"}, {"A"}});
    engine.GroupByField(key, 0);
    engine.FullExpand();
    engine.ChangeFocusedRow(5, false);  // the second record of B
    ASSERT_EQ(engine.FocusedRecord(), 2);
    engine.ChangeExpanding(3, false, false);
    EXPECT_EQ(engine.FocusedRow(), 3);
    EXPECT_EQ(engine.FocusedLevel(), 0);
    engine.FullCollapse();
    // With both groups closed, "B" is the second of two rows, so the focus goes with its group
    // from row 3 to row 1.
    EXPECT_EQ(engine.FocusedRow(), 1);
}

// "B" is expanded at position 1 and moves to position 0 once "A" is filtered out; a state kept by
// position would open "C" instead.
TEST_F(Engine, ExpandedGroupsAreRememberedByValue) {
    TcxCustomDataField* key = c.AddField(TcxStringValueType::Class());
    c.Load({{"A"}, {"B"}, {"C"}, {"B"}});
    engine.GroupByField(key, 0);
    engine.ChangeExpanding(1, true, false);  // B
    c.filter = [](int record) { return record != 0; };  // A goes; B moves up
    engine.DataChanged();
    ASSERT_EQ(engine.RowCount(), 4);  // B, 1, 3, C
    EXPECT_TRUE(engine.RowInfo(0).Expanded);
    EXPECT_EQ(engine.RowInfo(3).RecordIndex, 2);
    EXPECT_FALSE(engine.RowInfo(3).Expanded);
    // Without this option a rebuild forgets the open group, which leaves two collapsed group rows.
    c.options &= ~dcoSaveExpanding;
    engine.DataChanged();
    EXPECT_EQ(engine.RowCount(), 2);
}

TEST_F(Engine, TheEditedRecordKeepsItsPlaceBeforeItsFollowingRecord) {
    // F and X have equal keys, index(F) < index(X) < index(E).
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{1}, {5}, {5}, {9}, {3}});  // 0, F = 1, X = 2, 3, E = 4
    c.editing.EditingRecord = 4;
    c.editing.FollowingRecord = 1;
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    EXPECT_EQ(c.Rows(), (std::vector<int>{0, 4, 1, 2, 3}));
    engine.SortByField(key, TcxDataSortOrder::soDescending);
    // By its value 3 the edited record would stand between 5 and 1 here, so this case shows that
    // it is placed before record 1 and not by its key. Ascending, both rules give the same place.
    EXPECT_EQ(c.Rows(), (std::vector<int>{3, 4, 1, 2, 0}));
    // The last row being edited stays last.
    c.editing.FollowingRecord = NoEditingRecord;
    // Value 3 would put the record second; with no following record and record 3 before it, it
    // goes to the end.
    c.editing.PrecedingRecord = 3;
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    EXPECT_EQ(c.Rows().back(), 4);
}

// Answers that contradict each other must neither hang the sort nor lose or repeat a record; the
// order itself is not checked.
TEST_F(Engine, ARandomComparisonEndsWithAPermutation) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.storage.SetRecordCount(3000);
    std::mt19937 random(11);
    c.compare = [&](int, int) { return static_cast<int>(random() % 3) - 1; };
    // The records were added straight to the storage, so the engine has to be told before it can
    // list them.
    engine.DataChanged();
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    // This is a separate vector, so sorting it leaves the engine's own list alone.
    std::vector<int> rows = engine.VisibleRecords();
    std::sort(rows.begin(), rows.end());
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(rows[static_cast<std::size_t>(i)], i);
}

// The place of a record right after a rebuild (found by a scan) and later
// ones (from the index) agree with the rows, for records shown, filtered out
// and out of range, after filtering and sorting changes.
TEST_F(Engine, ARecordsPlaceIsTheSameFirstAndLaterAfterEveryRebuild) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    std::mt19937 random(7);
    c.storage.SetRecordCount(60);
    // Sixty records share at most 25 key values, so ties are certain.
    for (int r = 0; r < 60; ++r) c.storage.StoreValue(r, key->StorageDef(), Variant(static_cast<int>(random() % 25)));
    engine.DataChanged();
    for (int round = 0; round < 40; ++round) {
        const int divisor = 2 + static_cast<int>(random() % 4);
        // The divisor is captured by value because the filter stays in the controller after this
        // round's variable is gone.
        c.filter = [&, divisor](int record) { return record % divisor != 0; };
        engine.SortByField(key, round % 2 ? TcxDataSortOrder::soAscending : TcxDataSortOrder::soDescending);
        engine.DataChanged();
        const std::vector<int> rows = c.Rows();
        auto expected = [&](int record) {
            const auto found = std::find(rows.begin(), rows.end(), record);
            return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
        };
        // Yields -2 to 61, so the first lookup also meets records below and above the valid range
        // of 0 to 59.
        const int first = static_cast<int>(random() % 64) - 2;
        // Exactly one lookup comes before the loop, since a second one may already be answered
        // from the index.
        ASSERT_EQ(engine.PositionOfRecord(first), expected(first)) << round << " first " << first;
        for (int record = -2; record < 62; ++record)
            ASSERT_EQ(engine.PositionOfRecord(record), expected(record)) << round << " " << record;
    }
}

// Rows 0 and 2 are selected while rows and records still agree; after sorting, those records stand
// at rows 2 and 1.
TEST_F(Engine, SelectionFollowsItsRecordsThroughAResort) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{3}, {1}, {2}});
    engine.SelectRow(0, true);  // record 0
    engine.SelectRow(2, true);  // record 2
    engine.SortByField(key, TcxDataSortOrder::soAscending);  // 1, 2, 0
    ASSERT_EQ(engine.SelectedCount(), 2);
    EXPECT_EQ(engine.SelectedRow(0), 1);
    EXPECT_EQ(engine.SelectedRow(1), 2);
    c.filter = [](int record) { return record != 2; };
    engine.DataChanged();
    ASSERT_EQ(engine.SelectedCount(), 1);
    // Record 2 is filtered out and leaves the selection; the rows are now 1 and 0, so selected
    // record 0 stands at row 1.
    EXPECT_EQ(engine.SelectedRow(0), 1);
}

// Grouping replaces the row order, so the focus goes to row 0 instead of following record 2, and
// the selection is emptied.
TEST_F(Engine, OptionsKeepGroupsExpandedAndFocusTheTopRowAfterSorting) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{2}, {1}, {2}});
    c.options |= dcoGroupsAlwaysExpanded | dcoFocusTopRowAfterSorting;
    engine.ChangeFocusedRow(2, false);
    engine.SelectRow(1, true);
    engine.GroupByField(key, 0);
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 1, 0, 0, 2}));
    EXPECT_EQ(engine.FocusedRow(), 0);
    EXPECT_EQ(engine.SelectedCount(), 0);
    engine.ChangeExpanding(0, false, false);  // refused
    EXPECT_EQ(engine.RowCount(), 5);
}

// A comparison that raises must not leave the engine in the middle of a pass: the error reaches
// the caller, the single notice is still sent and the field's conversion flag is back at zero.
TEST_F(Engine, AFailingComparisonStillEndsThePass) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{2}, {1}});
    c.compare = [](int, int) -> int { throw platform::EInvalidOperation("compare"); };
    c.notices.clear();
    EXPECT_THROW(engine.SortByField(key, TcxDataSortOrder::soAscending), platform::EInvalidOperation);
    EXPECT_FALSE(engine.InRecalculation());
    EXPECT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(key->ConversionFlag(), 0);
    c.compare = nullptr;
    engine.DataChanged();
    // The sort order requested by the failed call was kept, so the next pass applies it without a
    // new request.
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 0}));
}

// Both values name the same record and level but different rows. The rows are ignored while the
// list is settled and count once a sort waits behind the lock.
TEST_F(Engine, SameFocusComparesRowsOnlyWhileAResortIsPending) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{2}, {1}});
    TcxDataFocusingInfo a(&engine), b(&engine);
    a.FocusedRecord = b.FocusedRecord = 1;
    a.FocusedLevel = b.FocusedLevel = 0;
    a.FocusedRow = 0;
    b.FocusedRow = 1;
    EXPECT_TRUE(a.SameFocus(b));
    engine.LockInfo();
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    EXPECT_FALSE(a.SameFocus(b));
    engine.UnlockInfo();
}

// Three changes made under the lock come out as one notice that joins their bits.
TEST_F(Engine, OneNoticePerPassWithTheMappedBits) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{2}, {1}});
    c.notices.clear();
    engine.LockInfo();
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    engine.ChangeFocusedRow(1, false);
    engine.SelectRow(0, true);
    EXPECT_TRUE(c.notices.empty());
    engine.UnlockInfo();
    ASSERT_EQ(c.notices.size(), 1u);
    // The whole value is compared, so an extra bit would fail too; the grouping check further down
    // masks three bits and leaves the others open.
    EXPECT_EQ(c.notices[0], rcRowsRecomputed | rcFocusChanged | rcSelectionChanged | rcSortingChanged);
    c.notices.clear();
    engine.GroupByField(key, 0);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(c.notices[0] & (rcDataChanged | rcGroupingChanged | rcSummaryChanged),
              rcDataChanged | rcGroupingChanged | rcSummaryChanged);
}

// While buffered, the sort request is taken in but the rows stay in record order.
TEST_F(Engine, InBufferedModeTheListIsNotSortedAndADataChangeAfterAStructureChangeLeavesTheSummaries) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{3}, {1}, {2}});
    c.buffered = true;
    engine.SortByField(key, TcxDataSortOrder::soAscending);
    EXPECT_EQ(c.Rows(), (std::vector<int>{0, 1, 2}));
    c.notices.clear();
    engine.DataChanged();
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_TRUE(c.notices[0] & rcSummaryChanged);
    c.structureChanged = true;
    engine.DataChanged();
    ASSERT_EQ(c.notices.size(), 2u);
    // The structure flag suppresses the summary bit alone; the notice itself still arrives.
    EXPECT_FALSE(c.notices[1] & rcSummaryChanged);
    c.buffered = false;
    engine.DataChanged();
    // With buffering off, the order requested earlier takes effect: values 1, 2, 3 belong to
    // records 1, 2, 0.
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 2, 0}));
}

// Nothing may take the focus through ChangeFocusedRow here, which leaves it at -1, while
// FocusRowAfresh goes ahead all the same.
TEST_F(Engine, FocusingARowAfreshSkipsTheCanFocusTestAndReportsOnlyAChange) {
    c.AddField(TcxIntegerValueType::Class());
    c.Load({{1}, {2}, {3}});
    c.canFocus = false;
    engine.ChangeFocusedRow(2, false);
    EXPECT_EQ(engine.FocusedRow(), -1);
    c.notices.clear();
    engine.FocusRowAfresh(2);
    EXPECT_EQ(engine.FocusedRow(), 2);
    EXPECT_EQ(engine.FocusedRecord(), 2);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_TRUE(c.notices[0] & rcFocusChanged);
    engine.FocusRowAfresh(2);
    // Focusing the row that already has the focus adds no second notice.
    EXPECT_EQ(c.notices.size(), 1u);
    // Past the end: no row.
    engine.FocusRowAfresh(7);
    // A row number past the end changes nothing, so the earlier focus stays.
    EXPECT_EQ(engine.FocusedRow(), 2);
}

// The new-item row and an ordinary row exclude each other: while the first has the focus,
// FocusedRow is -1.
TEST_F(Engine, TheNewItemRowHoldsTheFocusUntilARowTakesIt) {
    TcxCustomDataField* key = c.AddField(TcxIntegerValueType::Class());
    c.Load({{1}, {2}, {3}});
    engine.ChangeFocusedRow(1, true);
    c.notices.clear();
    c.newItemRowChanges.clear();
    engine.SetNewItemRowFocused(true);
    EXPECT_TRUE(engine.NewItemRowFocused());
    EXPECT_EQ(engine.FocusedRow(), -1);
    // The focus held before is still available, so the record that was left can be identified.
    EXPECT_EQ(engine.PreviousFocus().FocusedRecord, 1);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_TRUE(c.notices[0] & rcFocusChanged);
    EXPECT_EQ(c.newItemRowChanges, (std::vector<bool>{true}));
    // The change flag is already down again once the notice has gone out.
    EXPECT_FALSE(engine.NewItemRowFocusingChanged());
    // A refilter that asks for a focus check leaves the new-item row alone.
    engine.RequestFocusCheckAfterFiltering();
    c.filter = [](int record) { return record != 1; };
    engine.DataChanged();
    // Although a focus check was requested, it must not move the focus to the first row, as it
    // does when a focused record is filtered out.
    EXPECT_EQ(engine.FocusedRow(), -1);
    EXPECT_TRUE(engine.NewItemRowFocused());
    // A re-sort does not end it either; focusing a row does.
    engine.SortByField(key, TcxDataSortOrder::soDescending);
    EXPECT_TRUE(engine.NewItemRowFocused());
    c.newItemRowChanges.clear();
    engine.ChangeFocusedRow(0, false);
    EXPECT_FALSE(engine.NewItemRowFocused());
    // Record 1 is filtered out and the sort is descending, so record 2 with value 3 is the top
    // row.
    EXPECT_EQ(engine.FocusedRecord(), 2);
    // Each entry tells whether the new-item row gained or lost the focus in that pass, so leaving
    // it also reads true; a move between two ordinary rows reads false.
    EXPECT_EQ(c.newItemRowChanges, (std::vector<bool>{true}));
    c.newItemRowChanges.clear();
    engine.ChangeFocusedRow(1, false);
    EXPECT_EQ(c.newItemRowChanges, (std::vector<bool>{false}));
    // Leaving it without a row taking the focus is reported too.
    engine.SetNewItemRowFocused(true);
    c.newItemRowChanges.clear();
    engine.SetNewItemRowFocused(false);
    EXPECT_FALSE(engine.NewItemRowFocused());
    EXPECT_EQ(c.newItemRowChanges, (std::vector<bool>{true}));
}

// One sort key of the reference order and of the engine's sort, so both are always driven by the
// same list.
struct SortKey {
    TcxCustomDataField* field;
    bool descending;
};

// The records ordered by the storage's comparison of each key in turn, then
// by record index.
std::vector<int> PlainOrder(TestController& c, const std::vector<SortKey>& keys) {
    std::vector<int> order(static_cast<std::size_t>(c.storage.RecordCount()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey& key : keys) {
            // Uses the storage's comparison of single values, which keeps the reference apart from
            // the engine's keyed sorting.
            const int r = c.storage.CompareRecordValues(a, b, key.field->StorageDef());
            if (r != 0) return key.descending ? r > 0 : r < 0;
        }
        // Equal records go by ascending index even when every key is descending.
        return a < b;
    });
    return order;
}

// Clearing and setting the keys under one lock gives a single pass. The list is not put back in
// record order first, so each sort starts from what the one before left.
void SortOn(TestController& c, const std::vector<SortKey>& keys) {
    c.engine.LockInfo();
    c.engine.ClearSorting(false);
    for (const SortKey& key : keys)
        c.engine.SortByField(key.field, key.descending ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending);
    c.engine.UnlockInfo();
}

// The engine sorts on an integer first key read once per record, then the
// runs of equal first keys on the other keys (a text key through the
// prefixes of its byte keys), and on a text first key through its byte
// keys; the order must be the one of the plain comparison with the
// record-index tie break, also when the list is re-sorted from an order
// other than record order.
TEST(RowEngineSorting, KeyedSortGivesThePlainComparisonOrder) {
    TestController c;
    TcxCustomDataField* number = c.AddField(TcxIntegerValueType::Class());
    TcxCustomDataField* text = c.AddField(TcxStringValueType::Class());
    TcxCustomDataField* mixed = c.AddField(TcxVariantValueType::Class());
    std::mt19937 random(11);
    const std::vector<Variant> texts = {Variant::Null(), Variant(""),         Variant("a"),         Variant("b"),
                                        Variant("ab"),   Variant("B"),        Variant("abcdefgh"),  Variant("abcdefghi"),
                                        Variant("Ключ"), Variant("ключ"),     Variant("\xff"),      Variant(std::string("ab\0", 3))};
    // Mixes integers, a fraction, texts, a boolean and null in one column, so comparisons across
    // types decide part of the order.
    const std::vector<Variant> values = {Variant::Null(), Variant(1), Variant(1.5), Variant("1"), Variant("x"), Variant(-3), Variant(true)};
    for (int i = 0; i < 3000; ++i) {
        const int record = c.storage.AppendStoredRecord();
        const unsigned pick = random() % 40;
        // Picks 1 to 38 give -19 to 18, and 0 gives null. Pick 39 gives 19 - 2147483628 =
        // -2147483609, close to the smallest int, where a key formed by plain subtraction or
        // negation would overflow.
        const Variant n = pick == 0 ? Variant::Null() : Variant(static_cast<int>(pick) - 20 + (pick == 39 ? -2147483628 : 0));
        c.storage.StoreValue(record, number->StorageDef(), n);
        c.storage.StoreValue(record, text->StorageDef(), texts[random() % texts.size()]);
        c.storage.StoreValue(record, mixed->StorageDef(), values[random() % values.size()]);
    }
    // The values went directly into the storage, so the engine builds its list only now.
    c.engine.DataChanged();
    // The sets put the number, the text and the mixed column in different places and directions,
    // with one, two and three keys.
    for (const std::vector<SortKey>& keys : std::vector<std::vector<SortKey>>{{{number, true}},
                                                                       {{number, false}, {text, true}, {mixed, false}},
                                                                       {{number, true}, {mixed, true}},
                                                                       {{number, false}, {text, false}},
                                                                       {{number, false}},
                                                                       {{text, true}, {number, false}},
                                                                       {{text, false}, {mixed, true}}}) {
        SortOn(c, keys);
        EXPECT_EQ(c.Rows(), PlainOrder(c, keys)) << keys.size() << " keys";
    }
    // Guards the test itself: if the engine fell back to plain comparison the orders would still
    // match, but no byte key would have been read.
    EXPECT_GT(c.byteKeysRead, 0);
}

// Runs of equal integer first keys of every length, from one record to
// hundreds (a wide spread of keys makes most runs one or two records long),
// with text second keys whose prefixes are often equal.
TEST(RowEngineSorting, RunsOfEveryLengthSortAsThePlainComparison) {
    const std::vector<Variant> texts = {Variant::Null(), Variant(""),          Variant("a"),           Variant("ab"),
                                        Variant("abcdefg"), Variant("abcdefgh"), Variant("abcdefghi"), Variant("abcdefgz"),
                                        Variant("Ключ"),  Variant("Ключи"),     Variant("\xff")};
    // With 3000 records, a spread of 3 puts about 1000 in each run, 700 about four, and 1000000
    // leaves nearly every record alone.
    for (const unsigned spread : {3u, 40u, 700u, 2000u, 6000u, 1000000u}) {
        TestController c;
        TcxCustomDataField* number = c.AddField(TcxIntegerValueType::Class());
        TcxCustomDataField* text = c.AddField(TcxStringValueType::Class());
        // Seeding with the spread gives each round its own data and still repeats it on every run.
        std::mt19937 random(spread);
        for (int i = 0; i < 3000; ++i) {
            const int record = c.storage.AppendStoredRecord();
            const unsigned pick = random() % spread;
            // Null stands in for 0, so the null records form a run of their own in front of the
            // numbers when ascending.
            c.storage.StoreValue(record, number->StorageDef(), pick == 0 ? Variant::Null() : Variant(static_cast<int>(pick)));
            c.storage.StoreValue(record, text->StorageDef(), texts[random() % texts.size()]);
        }
        c.engine.DataChanged();
        // The text runs both with and against the direction of the number, so a direction taken
        // from the wrong key would show.
        for (const std::vector<SortKey>& keys : std::vector<std::vector<SortKey>>{
                 {{number, false}, {text, true}}, {{number, true}, {text, false}}, {{number, false}, {text, false}}}) {
            SortOn(c, keys);
            ASSERT_EQ(c.Rows(), PlainOrder(c, keys)) << "spread " << spread;
        }
    }
}

}  // namespace
}  // namespace data
