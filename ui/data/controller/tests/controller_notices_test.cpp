// The notices a controller sends: the data-change kinds collected inside an
// update, their order, the selection lists and the events held back while
// the owner loads.
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/controller/update_notices.h"

#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using Lines = std::vector<std::string>;

// The six records are unsorted and ungrouped at first, so row and record indexes agree until a
// test sorts.
struct Notices : ::testing::Test {
    Notices() {
        c.AddColumn(TcxStringValueType::Class());
        c.AddColumn(TcxIntegerValueType::Class());
        c.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
    }
    TestController c;
};

// A receiver tells the notices apart by kind: each is its own kind only, as
// the run-time type search would answer.
TEST(NoticeKinds, EachNoticeIsItsOwnKindOnly) {
    std::vector<std::unique_ptr<TcxUpdateControlInfo>> notices;
    notices.push_back(std::make_unique<TcxDataChangedInfo>(0, 1, 2));
    notices.push_back(std::make_unique<TcxLayoutChangedInfo>());
    notices.push_back(std::make_unique<TcxUpdateRecordInfo>(3));
    notices.push_back(std::make_unique<TcxFocusedRowChangedInfo>(4, 5));
    notices.push_back(std::make_unique<TcxFocusedRecordChangedInfo>(6, 7, 8, 9, true));
    notices.push_back(std::make_unique<TcxSelectionChangedInfo>(std::vector<int>{1, 2}));
    notices.push_back(std::make_unique<TcxSearchChangedInfo>());
    notices.push_back(std::make_unique<TcxBookmarkChangedInfo>());
    notices.push_back(std::make_unique<TcxGroupingChangingInfo>());
    std::vector<std::string> kinds;
    // The pointer argument is never read. It only lets the compiler deduce Kind, which spares the
    // calls below an explicit template argument.
    const auto ask = [&]<class Kind>(const TcxUpdateControlInfo& notice, Kind*) {
        const Kind* asKind = NoticeAs<Kind>(notice);
        // NoticeAs has to return the very pointer that dynamic_cast returns, null included, for
        // every pairing of notice and kind.
        EXPECT_EQ(asKind, dynamic_cast<const Kind*>(&notice));
        if (asKind) kinds.push_back(typeid(Kind).name());
    };
    for (std::size_t i = 0; i < notices.size(); ++i) {
        SCOPED_TRACE(i);
        const TcxUpdateControlInfo& notice = *notices[i];
        // The names are collected per notice. Left uncleared, the list would also hold the kinds
        // of the earlier notices.
        kinds.clear();
        ask(notice, static_cast<TcxDataChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxLayoutChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxUpdateRecordInfo*>(nullptr));
        ask(notice, static_cast<TcxFocusedRowChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxFocusedRecordChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxSelectionChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxSearchChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxBookmarkChangedInfo*>(nullptr));
        ask(notice, static_cast<TcxGroupingChangingInfo*>(nullptr));
        // The typeid of the reference gives the type of the object itself. A list of exactly that
        // one name means that one kind answered and the other eight did not.
        EXPECT_EQ(kinds, std::vector<std::string>{typeid(notice).name()});
    }
    // Index 4 holds the notice built from 6, 7, 8, 9 and true. The previous row is its fourth
    // argument, so reading 9 shows that the converted pointer reaches the right fields.
    const TcxUpdateControlInfo& focus = *notices[4];
    ASSERT_NE(NoticeAs<TcxFocusedRecordChangedInfo>(focus), nullptr);
    EXPECT_EQ(NoticeAs<TcxFocusedRecordChangedInfo>(focus)->PrevFocusedRowIndex, 9);
}

TEST_F(Notices, DataChangeKindsCollectedInOneUpdate) {
    // The expected line reads as change kind, item, record, with -1 where no single item or record
    // can be named.
    struct Case {
        const char* what;
        std::function<void(TestController&)> change;
        std::string notice;
    };
    // Changes collected in one update are merged. One value gives kind 0 with its item and record;
    // two items of one record give kind 1 and lose the item; two records give kind 4 and lose
    // both. Once widened, the notice stays wide, even if a later change touches a record already
    // seen. An append gives kind 2 with the new record's index, 4 after records 0 to 3.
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
        // Each case gets a new controller, as the changes of an earlier one would shift the record
        // indexes that the expected lines name.
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        t.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
        // The log is attached after loading, so the notices of the load itself are not in it.
        NoticeLog log(t);
        t.BeginUpdate();
        test.change(t);
        EXPECT_TRUE(log.lines.empty()) << test.what;
        t.EndUpdate();
        const Lines lines = log.Take();
        ASSERT_FALSE(lines.empty()) << test.what;
        EXPECT_EQ(lines.front(), test.notice) << test.what;
        // Being first is not enough: a second line starting with "data" would mean that the
        // changes had not been merged.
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
    // The update before left item 1 sorted downwards as 10, 6, 5, 4, 3, 2, that is records 0, 5,
    // 4, 3, 2, 1. The new 20 takes record 1 from the last row to the first and pushes record 4
    // from row 2 to row 3.
    c.SetValue(1, 1, 20);
    // The row index is resolved against the order from before the new value, as the rows are not
    // rebuilt until the update ends.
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
    // Moving the focus deselects row 3 and selects row 5. The list names both, since a view has to
    // repaint the row that was left as well.
    EXPECT_EQ(lines.back(), "selection [3, 5]");
    c.SetMultiSelect(true);
    log.Take();
    c.BeginUpdate();
    c.ClearSelection();
    c.ChangeRowSelection(3, true);
    c.ChangeRowSelection(5, true);
    c.EndUpdate();
    lines = log.Take();
    // Row 3 has become selected here, yet the list is empty. A receiver must not take an empty
    // list to mean that nothing changed.
    EXPECT_EQ(lines.back(), "selection []");
}

TEST_F(Notices, EventsWaitForTheEndOfLoading) {
    int dataChanged = 0;
    std::vector<std::pair<int, int>> recordChanged;
    // Counts the events instead of noting their order: what matters is how many get through during
    // and after loading.
    c.OnDataChanged = [&](TcxCustomDataController*) { ++dataChanged; };
    c.OnRecordChanged = [&](TcxCustomDataController*, int record, int item) { recordChanged.push_back({record, item}); };
    c.SetValue(4, 1, 40);
    EXPECT_EQ(dataChanged, 1);
    EXPECT_EQ(recordChanged, (std::vector<std::pair<int, int>>{{4, 1}}));
    c.loading = true;
    c.SetValue(1, 1, 10);
    c.SetValue(2, 1, 20);
    // Both edits were made while loading, so the count has not moved.
    EXPECT_EQ(dataChanged, 1);
    c.loading = false;
    c.Loaded();
    // The two edits held back arrive as one event, not as two.
    EXPECT_EQ(dataChanged, 2);
    // Nothing is pending any more, so a second call sends nothing.
    c.Loaded();
    EXPECT_EQ(dataChanged, 2);
}

TEST_F(Notices, SortingChangedFiresOnceEvenWhenItsHandlerSortsAgain) {
    int calls = 0;
    c.OnSortingChanged = [&](TcxCustomDataController* controller) {
        // Sorting only on the first call keeps the handler from recursing without end, should the
        // event fire again. A repeated event would then show as a count of 2.
        if (++calls == 1) static_cast<TestController*>(controller)->ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
    };
    c.ChangeSortingOrder(1, TcxDataSortOrder::soDescending);
    EXPECT_EQ(calls, 1);
    // The sort made inside the handler did take effect, though it raised no event of its own.
    EXPECT_EQ(c.SortingItemCount(), 2);
}

TEST_F(Notices, FocusNoticeTellsWhenTheNewItemRowGainsOrLosesTheFocus) {
    // (record, previous record, row, previous row, new-item row focusing changed)
    using Focus = std::tuple<int, int, int, int, bool>;
    std::vector<Focus> notices;
    c.UpdateControl = [&](const TcxUpdateControlInfo& info) {
        // Focus moves bring other notices too, for rows and for the selection. Those are dropped
        // here.
        if (auto* f = dynamic_cast<const TcxFocusedRecordChangedInfo*>(&info))
            notices.emplace_back(f->FocusedRecordIndex, f->PrevFocusedRecordIndex, f->FocusedRowIndex,
                                 f->PrevFocusedRowIndex, f->NewItemRowFocusingChanged);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Focus> expected;
    };
    // The rows are unsorted, so record and row indexes are equal in every tuple. While the
    // new-item row has the focus, both count as -1; that is why leaving record 2 for it gives -1
    // after 2, and why the next data row reports -1 as its previous position. The flag is true
    // only for steps that enter or leave the new-item row.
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
    // The steps build on each other: each expected tuple takes its previous values from the step
    // before, so they cannot be reordered or run alone.
    for (const Step& step : steps) {
        step.act();
        // Taking the list out also empties it for the next step. An empty expectation means that
        // the step may send no focus notice at all.
        EXPECT_EQ(std::exchange(notices, {}), step.expected) << step.what;
    }
    EXPECT_FALSE(c.IsNewItemRowFocused());
}

// A notice handler that destroys its controller: nothing is touched
// afterwards, neither by the controller nor by its row engine (the sanitizer
// build finds any use of freed memory).
template <typename Notice>
std::function<void(TestController&, std::function<void()>)> DestroyOn() {
    // The result arms a controller: it puts a handler in place that calls kill on the first notice
    // of the chosen kind. Nothing may follow the kill() call, since the handler is held by the
    // controller that it destroys.
    return [](TestController& t, std::function<void()> kill) {
        t.UpdateControl = [kill](const TcxUpdateControlInfo& info) {
            // Every notice is an update notice: no cast to test.
            if constexpr (std::is_same_v<Notice, TcxUpdateControlInfo>)
                kill();
            else if (dynamic_cast<const Notice*>(&info))
                kill();
        };
    };
}

TEST(NoticeHandlers, MayDestroyTheController) {
    using Owner = std::unique_ptr<TestController>;
    using Kill = std::function<void()>;
    // The stages run in the order prepare, arm, act. Notices sent while preparing find no handler,
    // so the controller can die only in act.
    struct Case {
        const char* what;
        std::function<void(TestController&)> prepare;
        std::function<void(TestController&, Kill)> arm;
        std::function<void(TestController&)> act;
    };
    auto none = [](TestController&) {};
    auto onDataChanged = [](TestController& t, Kill kill) { t.OnDataChanged = [kill](auto*) { kill(); }; };
    // Row 0 gets the focus here, so a later move to row 2 is a real change and sends its notices.
    auto multiSelect = [](TestController& t) {
        t.SetMultiSelect(true);
        t.ChangeFocusedRowIndex(0);
    };
    // Item 1 holds only the values 2 and 1, which makes two groups. They start collapsed, so
    // records have no visible rows until something expands them.
    auto grouped = [](TestController& t) { t.Groups().SetItemGroupIndex(1, 0); };
    // Adds the condition without switching the filter on, so a case can choose whether switching
    // it on is part of the preparation or the act itself.
    auto filtered = [](TestController& t) { t.Filter().AddCondition(nullptr, t.GetItem(1), "2", 2, foEqual); };
    auto footerSum = [](TestController& t) {
        t.Summary().FooterSummaryItems().AddFor(t.FieldOfItem(1), TcxSummaryKind::skSum, "");
    };
    // The item is looked up on each call, because every case has its own controller and a stored
    // pointer would belong to only one of them.
    auto footerItem = [](TestController& t) { return t.Summary().FooterSummaryItems().SummaryItemAt(0); };
    // Each entry takes another path through the controller to a notice or event, because the code
    // that runs after the handler returns differs from path to path. When adding a case, pick an
    // act that really sends the armed notice: a value, focus or option that is already set may
    // send none, and the case then fails with its owner still alive.
    const Case cases[] = {
        {"data notice", none, DestroyOn<TcxDataChangedInfo>(), [](TestController& t) { t.SetValue(1, 0, "z"); }},
        {"data notice of an append", none, DestroyOn<TcxDataChangedInfo>(), [](TestController& t) { t.AppendRecord(); }},
        {"data notice of an insert", none, DestroyOn<TcxDataChangedInfo>(), [](TestController& t) { t.InsertRecordAt(1); }},
        {"notice of a new item", none, DestroyOn<TcxUpdateControlInfo>(),
         [](TestController& t) {
             // Static storage keeps the item alive beyond this lambda, as the controller is handed
             // its address and not a copy.
             static Item extra("extra");
             t.AddItem(&extra);
         }},
        {"layout notice of sorting", none, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) { t.ChangeSortingOrder(0, TcxDataSortOrder::soDescending); }},
        {"data notice of an expansion", grouped, DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.Groups().ChangeExpansion(0, true, false); }},
        {"data notice of expanding all", grouped, DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.Groups().ExpandAllGroups(); }},
        {"editing notice", [](TestController& t) { t.ChangeFocusedRowIndex(1); }, DestroyOn<TcxUpdateRecordInfo>(),
         [](TestController& t) { t.Edit(); }},
        {"focused row notice", none, DestroyOn<TcxFocusedRowChangedInfo>(),
         [](TestController& t) { t.ChangeFocusedRowIndex(2); }},
        {"focused record notice", none, DestroyOn<TcxFocusedRecordChangedInfo>(),
         [](TestController& t) { t.ChangeFocusedRowIndex(2); }},
        {"focus of a record in a collapsed group", grouped, DestroyOn<TcxFocusedRecordChangedInfo>(),
         [](TestController& t) { t.FocusRecordAt(2); }},
        {"focus on the first row", none, DestroyOn<TcxFocusedRowChangedInfo>(),
         [](TestController& t) { t.FocusFirstRowIfNone(); }},
        {"focus by the selection", multiSelect, DestroyOn<TcxFocusedRowChangedInfo>(),
         [](TestController& t) {
             // Selecting row 2 must not send the armed focus notice. If it did, the next line
             // would already run on a destroyed controller.
             t.ChangeRowSelection(2, true);
             // Takes the last entry of the selected rows, and moving the focus there from row 0
             // sends the notice.
             t.FocusSelectedRow(t.SelectedRowCount() - 1);
         }},
        {"focus going back to the bookmark", [](TestController& t) { t.ChangeFocusedRowIndex(1); t.SaveBookmark(); t.GotoLast(); },
         DestroyOn<TcxFocusedRowChangedInfo>(), [](TestController& t) { t.GotoBookmark(); }},
        {"focus posting an edit", [](TestController& t) { t.ChangeFocusedRowIndex(1); t.SetEditValue(0, "z"); },
         DestroyOn<TcxFocusedRowChangedInfo>(), [](TestController& t) { t.ChangeFocusedRowIndex(3); }},
        {"focus leaving the new-item row", [](TestController& t) { t.SetNewItemRowFocused(true); },
         DestroyOn<TcxFocusedRecordChangedInfo>(), [](TestController& t) { t.SetNewItemRowFocused(false); }},
        {"selection notice", multiSelect, DestroyOn<TcxSelectionChangedInfo>(),
         [](TestController& t) { t.ChangeRowSelection(2, true); }},
        {"selection of a range", multiSelect, DestroyOn<TcxSelectionChangedInfo>(),
         [](TestController& t) { t.SelectAll(); }},
        {"search notice", none, DestroyOn<TcxSearchChangedInfo>(), [](TestController& t) { t.Locate(0, "c"); }},
        {"search notice stepping on", [](TestController& t) { t.Locate(0, "a"); }, DestroyOn<TcxSearchChangedInfo>(),
         [](TestController& t) { t.LocateNext(true); }},
        {"search ended by a focus move", [](TestController& t) { t.Locate(0, "a"); }, DestroyOn<TcxSearchChangedInfo>(),
         [](TestController& t) { t.ChangeFocusedRowIndex(3); }},
        {"incremental filter", none, DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.SetIncrementalFilter(0, "a"); }},
        {"bookmark notice", [](TestController& t) { t.ChangeFocusedRowIndex(1); }, DestroyOn<TcxBookmarkChangedInfo>(),
         [](TestController& t) { t.SaveBookmark(); }},
        {"layout notice of a summary kind", footerSum, DestroyOn<TcxLayoutChangedInfo>(),
         [footerItem](TestController& t) { footerItem(t)->SetKind(TcxSummaryKind::skCount); }},
        {"layout notice of a summary format", footerSum, DestroyOn<TcxLayoutChangedInfo>(),
         [footerItem](TestController& t) { footerItem(t)->SetFormat("0"); }},
        {"layout notice of a summary's field", footerSum, DestroyOn<TcxLayoutChangedInfo>(),
         [footerItem](TestController& t) { footerItem(t)->LinkTo(t.GetItem(0)); }},
        {"layout notice of a new summary item", none, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) { t.Summary().FooterSummaryItems().Add(); }},
        {"layout notice of a new summary group", none, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) { t.Summary().SummaryGroups().Add(); }},
        {"layout notice of a summary group's link", [](TestController& t) { t.Summary().SummaryGroups().Add(); },
         DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) { t.Summary().SummaryGroups().SummaryGroupAt(0)->Links().Add()->LinkTo(t.GetItem(1)); }},
        {"layout notice of summary options", none, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) { t.Summary().SetOptions(soNullIgnore); }},
        {"layout notice of a summary set per view item", none, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) {
             // No footer item exists beforehand, so setting the kind for view item 1 has to create
             // one on the way to the notice.
             t.Summary().FooterSummaryItems().SetItemKind(1, TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
         }},
        {"layout notice of a sorted group summary", grouped, DestroyOn<TcxLayoutChangedInfo>(),
         [](TestController& t) {
             // Grouping is prepared first, so there are groups whose order the sorted summary can
             // affect.
             t.Summary().DefaultGroupSummaryItems().SetItemSorted(1, TcxSummaryPosition::spGroup, true);
         }},
        {"data notice of a filter switched on", filtered, DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.Filter().SetActive(true); }},
        {"data notice of a filter condition", [](TestController& t) { t.Filter().SetActive(true); },
         DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.Filter().AddCondition(nullptr, t.GetItem(1), "2", 2, foEqual); }},
        {"data notice of a filter value", [filtered](TestController& t) { filtered(t); t.Filter().SetActive(true); },
         DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) {
             // Item 0 of the top group is the condition added while preparing. Its value goes from
             // 2 to 1 under an active filter, so the rows really change.
             static_cast<TcxFilterCriteriaItem*>(t.Filter().TopGroup()->ItemAt(0))->SetConditionValue(1);
         }},
        {"data notice of a filter option", filtered, DestroyOn<TcxDataChangedInfo>(),
         [](TestController& t) { t.Filter().SetOptions(fcoCaseInsensitive); }},
        {"data notice of a filter cleared", [filtered](TestController& t) { filtered(t); t.Filter().SetActive(true); },
         DestroyOn<TcxDataChangedInfo>(), [](TestController& t) { t.Filter().TopGroup()->DeleteAll(); }},
        {"focus notice of a filter posting an edit",
         [filtered](TestController& t) { filtered(t); t.ChangeFocusedRowIndex(1); t.SetEditValue(0, "z"); },
         DestroyOn<TcxFocusedRowChangedInfo>(), [](TestController& t) { t.Filter().SetActive(true); }},
        {"filter changed event", filtered,
         [](TestController& t, Kill kill) { t.Filter().OnChanged = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.Filter().SetActive(true); }},
        {"after-summary event", footerSum,
         [](TestController& t, Kill kill) { t.Summary().OnAfterSummary = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.SetValue(1, 1, 7); }},
        {"after-summary event of a summary change", footerSum,
         [](TestController& t, Kill kill) { t.Summary().OnAfterSummary = [kill](auto*) { kill(); }; },
         [footerItem](TestController& t) { footerItem(t)->SetKind(TcxSummaryKind::skMax); }},
        {"after-summary event after loading", footerSum,
         [](TestController& t, Kill kill) { t.Summary().OnAfterSummary = [kill](auto*) { kill(); }; },
         [](TestController& t) {
             // While loading, the event is held back, so the controller must survive SetValue and
             // the reset of the flag. It may die only inside Loaded, which is the last use of t.
             t.loading = true;
             t.SetValue(1, 1, 7);
             t.loading = false;
             t.Loaded();
         }},
        {"data changed event", none, onDataChanged, [](TestController& t) { t.SetValue(1, 0, "z"); }},
        {"data changed event, immediate post",
         [](TestController& t) { t.SetOptions(t.GetOptions() | dcoImmediatePost); t.ChangeFocusedRowIndex(1); },
         onDataChanged, [](TestController& t) { t.SetEditValue(0, "z"); }},
        {"data changed event after loading", none, onDataChanged,
         [](TestController& t) {
             // As with the summary event above, the destruction has to wait for Loaded; an event
             // sent by SetValue would leave the following lines without a controller.
             t.loading = true;
             t.SetValue(1, 0, "z");
             t.loading = false;
             t.Loaded();
         }},
        {"record changed event", none,
         [](TestController& t, Kill kill) { t.OnRecordChanged = [kill](auto*, int, int) { kill(); }; },
         [](TestController& t) { t.SetValue(1, 0, "z"); }},
        {"grouping changed event", none,
         [](TestController& t, Kill kill) { t.OnGroupingChanged = [kill](auto*) { kill(); }; }, grouped},
        {"sorting changed event", none,
         [](TestController& t, Kill kill) { t.OnSortingChanged = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.ChangeSortingOrder(1, TcxDataSortOrder::soAscending); }},
    };
    for (const Case& test : cases) {
        Owner owner = std::make_unique<TestController>();
        TestController& t = *owner;
        t.AddColumn(TcxStringValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        // The repeated values serve the cases: "a" in records 0 and 3 gives LocateNext a second
        // match, and the 2s and 1s of item 1 give two groups and a filter that keeps some records
        // and drops others.
        t.Load({{"a", 2}, {"b", 1}, {"c", 2}, {"a", 1}, {"e", 2}});
        test.prepare(t);
        Owner* holder = &owner;
        // The kill function holds a plain pointer to the local owner, which outlives the
        // controller. The reset therefore works even though the handler disappears while it runs.
        test.arm(t, [holder] { holder->reset(); });
        test.act(t);
        // The owner is null only if the armed notice came, so a case whose act sends nothing fails
        // here. From act onwards t may refer to a destroyed object, so only the owner is looked
        // at.
        EXPECT_EQ(owner, nullptr) << test.what;
    }
}

}  // namespace
}  // namespace data::testing
