// The notices a controller sends: the data-change kinds collected inside an
// update, their order, the selection lists and the events held back while
// the owner loads.
#include <tuple>

#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using Lines = std::vector<std::string>;

struct Notices : ::testing::Test {
    Notices() {
        c.AddColumn(TcxStringValueType::Class());
        c.AddColumn(TcxIntegerValueType::Class());
        c.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
    }
    TestController c;
};

TEST_F(Notices, DataChangeKindsCollectedInOneUpdate) {
    struct Case {
        const char* what;
        std::function<void(TestController&)> change;
        std::string notice;
    };
    const Case cases[] = {
        {"one value", [](TestController& t) { t.SetValue(2, 1, 9); }, "data 0 1 2"},
        {"two items of one record", [](TestController& t) { t.SetValue(2, 0, "x"); t.SetValue(2, 1, 9); }, "data 1 -1 2"},
        {"two records", [](TestController& t) { t.SetValue(2, 0, "x"); t.SetValue(3, 0, "y"); }, "data 4 -1 -1"},
        {"back to the first record",
         [](TestController& t) { t.SetValue(2, 0, "x"); t.SetValue(3, 0, "y"); t.SetValue(3, 1, 7); }, "data 4 -1 -1"},
        {"delete then another record", [](TestController& t) { t.RemoveRecord(1); t.SetValue(2, 0, "y"); }, "data 4 -1 -1"},
        {"append", [](TestController& t) { t.AppendRecord(); }, "data 2 -1 4"},
    };
    for (const Case& test : cases) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        t.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
        NoticeLog log(t);
        t.BeginUpdate();
        test.change(t);
        EXPECT_TRUE(log.lines.empty()) << test.what;
        t.EndUpdate();
        const Lines lines = log.Take();
        ASSERT_FALSE(lines.empty()) << test.what;
        EXPECT_EQ(lines.front(), test.notice) << test.what;
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("data", 0) == 0; }), 1)
            << test.what;
    }
}

TEST_F(Notices, DataBeforeFocusBeforeSelection) {
    NoticeLog log(c);
    c.BeginUpdate();
    c.SetValue(0, 1, 10);
    c.ChangeSortingOrder(1, TcxDataSortOrder::soDescending);
    c.EndUpdate();
    // The rows were rebuilt too, but the data notice covers them.
    EXPECT_EQ(log.Take(), (Lines{"data 0 1 0"}));
    c.BeginUpdate();
    c.SetValue(1, 1, 20);
    c.ChangeFocusedRowIndex(2);
    c.EndUpdate();
    // Row 2 held record 4 when it was focused; the new value moved it.
    EXPECT_EQ(log.Take(), (Lines{"data 0 1 1", "row -1->3", "focus -1->4", "selection [3]"}));
    EXPECT_EQ(c.FocusedRecordIndex(), 4);
}

TEST_F(Notices, SelectionListsNameTheRowsThatChanged) {
    NoticeLog log(c);
    c.ChangeFocusedRowIndex(3);
    log.Take();
    c.ChangeFocusedRowIndex(5);
    Lines lines = log.Take();
    EXPECT_EQ(lines.back(), "selection [3, 5]");
    c.SetMultiSelect(true);
    log.Take();
    c.BeginUpdate();
    c.ClearSelection();
    c.ChangeRowSelection(3, true);
    c.ChangeRowSelection(5, true);
    c.EndUpdate();
    lines = log.Take();
    EXPECT_EQ(lines.back(), "selection []");
}

TEST_F(Notices, EventsWaitForTheEndOfLoading) {
    int dataChanged = 0;
    std::vector<std::pair<int, int>> recordChanged;
    c.OnDataChanged = [&](TcxCustomDataController*) { ++dataChanged; };
    c.OnRecordChanged = [&](TcxCustomDataController*, int record, int item) { recordChanged.push_back({record, item}); };
    c.SetValue(4, 1, 40);
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(recordChanged, (std::vector<std::pair<int, int>>{{4, 1}}));
    c.loading = true;
    c.SetValue(1, 1, 10);
    c.SetValue(2, 1, 20);
    EXPECT_EQ(dataChanged, 1);
    c.loading = false;
    c.Loaded();
    EXPECT_EQ(dataChanged, 2);
    c.Loaded();
    EXPECT_EQ(dataChanged, 2);
}

TEST_F(Notices, SortingChangedFiresOnceEvenWhenItsHandlerSortsAgain) {
    int calls = 0;
    c.OnSortingChanged = [&](TcxCustomDataController* controller) {
        if (++calls == 1) static_cast<TestController*>(controller)->ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
    };
    c.ChangeSortingOrder(1, TcxDataSortOrder::soDescending);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(c.SortingItemCount(), 2);
}

TEST_F(Notices, FocusNoticeTellsWhenTheNewItemRowGainsOrLosesTheFocus) {
    // (record, previous record, row, previous row, new-item row focusing changed)
    using Focus = std::tuple<int, int, int, int, bool>;
    std::vector<Focus> notices;
    c.UpdateControl = [&](const TcxUpdateControlInfo& info) {
        if (auto* f = dynamic_cast<const TcxFocusedRecordChangedInfo*>(&info))
            notices.emplace_back(f->FocusedRecordIndex, f->PrevFocusedRecordIndex, f->FocusedRowIndex,
                                 f->PrevFocusedRowIndex, f->NewItemRowFocusingChanged);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Focus> expected;
    };
    const Step steps[] = {
        // Nothing was or is focused: only the new-item row's change is news.
        {"new-item row focused", [&] { c.SetNewItemRowFocused(true); }, {{-1, -1, -1, -1, true}}},
        {"focused again", [&] { c.SetNewItemRowFocused(true); }, {}},
        {"new-item row left", [&] { c.SetNewItemRowFocused(false); }, {{-1, -1, -1, -1, true}}},
        {"a data row", [&] { c.ChangeFocusedRowIndex(2); }, {{2, -1, 2, -1, false}}},
        {"new-item row takes it", [&] { c.SetNewItemRowFocused(true); }, {{-1, 2, -1, 2, true}}},
        {"a data row takes it back", [&] { c.ChangeFocusedRowIndex(4); }, {{4, -1, 4, -1, true}}},
        {"another data row", [&] { c.ChangeFocusedRowIndex(5); }, {{5, 4, 5, 4, false}}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(std::exchange(notices, {}), step.expected) << step.what;
    }
    EXPECT_FALSE(c.IsNewItemRowFocused());
}

}  // namespace
}  // namespace data::testing
