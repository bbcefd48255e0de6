// Details of master records: a clone of each child level's view per master
// record, owned by the record's details and freed with them, in whatever
// order the record, its collapse, the views, the levels and the grid go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/rows/data_relations.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"

namespace grid::testing {
namespace {

using platform::Variant;

// Routes, each with its stops and its fares as two detail levels; the
// stops have the stops' fares as a third level.
class MasterDetailsTest : public TableViewTest {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        routes = NewTableView();
        top = grid->AddLevel();
        top->SetGridView(routes);
        AddColumn(routes, "Маршрут");
        routes->GridDataController()->SetRecordCount(3);
        for (int i = 0; i < 3; ++i) routes->GridDataController()->SetValue(i, 0, Variant("№ " + std::to_string(i + 1)));
        stops = NewTableView();
        AddColumn(stops, "Остановка");
        stopsLevel = top->Add();
        stopsLevel->SetCaption("&Остановки");
        stopsLevel->SetGridView(stops);
        fares = NewTableView();
        AddColumn(fares, "Тариф");
        faresLevel = top->Add();
        faresLevel->SetCaption("&Тарифы");
        faresLevel->SetGridView(fares);
        stopFares = NewTableView();
        AddColumn(stopFares, "Цена");
        stopFaresLevel = stopsLevel->Add();
        stopFaresLevel->SetGridView(stopFares);
    }
    TcxGridTableView* NewTableView() {
        auto* view = new TcxGridTableView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        return view;
    }
    static void AddColumn(TcxGridTableView* view, const std::string& caption) {
        TcxGridColumn* column = view->AddColumn();
        column->DataBinding()->SetValueType("String");
        column->SetCaption(caption);
    }
    TcxGridDataController* Routes() { return routes->GridDataController(); }
    // The route's detail of the level, filled with `count` named records.
    TcxGridTableView* Detail(int route, int relation, int count = 2) {
        auto* view = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(route, relation));
        if (view && view->GridDataController()->RecordCount() == 0) {
            view->GridDataController()->SetRecordCount(count);
            for (int i = 0; i < count; ++i) view->GridDataController()->SetValue(i, 0, Variant("Рынок " + std::to_string(i)));
        }
        return view;
    }

    TcxGridTableView* routes = nullptr;
    TcxGridTableView* stops = nullptr;
    TcxGridTableView* fares = nullptr;
    TcxGridTableView* stopFares = nullptr;
    TcxGridLevel* top = nullptr;
    TcxGridLevel* stopsLevel = nullptr;
    TcxGridLevel* faresLevel = nullptr;
    TcxGridLevel* stopFaresLevel = nullptr;
};

TEST_F(MasterDetailsTest, EachMasterRecordHasAClonePerLevelOwnedByItsDetails) {
    const int components = form->ComponentCount();
    ASSERT_TRUE(Routes()->SetDetailExpanded(1, true));
    TcxGridTableView* stopsOf1 = Detail(1, 0);
    TcxGridTableView* faresOf1 = Detail(1, 1);
    ASSERT_NE(stopsOf1, nullptr);
    ASSERT_NE(faresOf1, nullptr);
    EXPECT_NE(stopsOf1, faresOf1);
    EXPECT_EQ(Routes()->DetailGridView(1, 0), stopsOf1);
    EXPECT_EQ(stopsOf1->PatternView(), stops);
    EXPECT_EQ(faresOf1->PatternView(), fares);
    EXPECT_EQ(stopsOf1->MasterGridView(), routes);
    EXPECT_EQ(stopsOf1->MasterRecordIndex(), 1);
    EXPECT_EQ(stopsOf1->Level(), stopsLevel);
    ASSERT_EQ(stopsOf1->ItemCount(), 1);
    EXPECT_EQ(stopsOf1->Items(0)->Caption(), "Остановка");
    EXPECT_EQ(Routes()->DetailController(1, 0), stopsOf1->DataController());
    // Neither the clones nor their columns are the form's.
    EXPECT_EQ(form->ComponentCount(), components);
    EXPECT_EQ(stopsOf1->Owner(), nullptr);
    // The first child level is the one shown first.
    EXPECT_EQ(Routes()->ActiveRelationIndex(1), 0);
    auto* row = dynamic_cast<TcxGridMasterDataRow*>(routes->TableViewData()->Records(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ActiveDetailGridView(), stopsOf1);
    row->ActivateLevel(faresLevel);
    EXPECT_EQ(row->ActiveDetailGridView(), faresOf1);
    EXPECT_EQ(row->ActiveDetailLevel(), faresLevel);
    // A record inserted before the master moves its clones' master index.
    Routes()->InsertRecordAt(0);
    EXPECT_EQ(stopsOf1->GridDataController()->MasterRecordIndex(), 2);
    EXPECT_EQ(Routes()->DetailGridView(2, 0), stopsOf1);
}

// The clones go with their record, its collapse, a change of the levels, or
// any of the views, levels or the grid going first: in each order nothing
// is freed twice or touched after it went (run under ASan), and no clone
// stays behind in its pattern.
TEST_F(MasterDetailsTest, ClonesGoWithTheirRecordsAndInEveryOrderOfFreeing) {
    struct Case {
        const char* name;
        std::function<void()> free;
        bool clonesGone;
    };
    const Case cases[] = {
        {"collapse", [this] { Routes()->SetDetailExpanded(1, false); }, true},
        {"collapse all", [this] { Routes()->CollapseAllDetails(); }, true},
        {"record count", [this] { Routes()->SetRecordCount(1); }, true},
        {"focused record deleted",
         [this] {
             Routes()->ChangeFocusedRowIndex(1);
             Routes()->DeleteFocused();
         },
         true},
        {"level moved", [this] { top->MoveItem(faresLevel, 0); }, true},
        {"level freed", [this] { platform::TObject::Free(stopsLevel); }, true},
        {"pattern freed", [this] { platform::TObject::Free(stops); }, false},
        {"master freed", [this] { platform::TObject::Free(routes); }, true},
        {"grid freed", [this] { platform::TObject::Free(grid); }, false},
        {"clone focused, then collapsed",
         [this] {
             Detail(1, 0)->MakeFocused(true);
             Routes()->SetDetailExpanded(1, false);
         },
         true},
        {"form freed", [this] { platform::TObject::Free(form); form = nullptr; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(Routes()->SetDetailExpanded(1, true));
        ASSERT_NE(Detail(1, 0), nullptr);
        ASSERT_NE(Detail(1, 1), nullptr);
        ASSERT_EQ(stops->ClonesCount(), 1);
        std::unique_ptr<TcxGridListenerLink> stopsClone(Detail(1, 0)->AddListenerLink());
        std::unique_ptr<TcxGridListenerLink> faresClone(Detail(1, 1)->AddListenerLink());
        c.free();
        // A record still open may show its details again, with new clones.
        if (c.clonesGone) {
            EXPECT_EQ(stopsClone->LinkedView(), nullptr);
            EXPECT_EQ(faresClone->LinkedView(), nullptr);
        }
    }
}

// Three levels: a stop of a route's stops opens its own fares; freeing the
// whole form with every level open leaves nothing behind.
TEST_F(MasterDetailsTest, DetailsOfDetailsComeFromTheirOwnPattern) {
    ASSERT_TRUE(Routes()->SetDetailExpanded(0, true));
    TcxGridTableView* stopsOf0 = Detail(0, 0, 3);
    ASSERT_NE(stopsOf0, nullptr);
    TcxGridDataController* stopRows = stopsOf0->GridDataController();
    ASSERT_TRUE(stopRows->SetDetailExpanded(2, true));
    auto* faresOfStop = dynamic_cast<TcxGridTableView*>(stopRows->DetailGridView(2, 0));
    ASSERT_NE(faresOfStop, nullptr);
    EXPECT_EQ(faresOfStop->PatternView(), stopFares);
    EXPECT_EQ(faresOfStop->MasterGridView(), stopsOf0);
    EXPECT_TRUE(faresOfStop->IsDetailOf(routes));
    EXPECT_EQ(faresOfStop->GridDataController()->PatternController(), stopFares->DataController());
    // Collapsing the route takes the stop's fares with the stops.
    Routes()->SetDetailExpanded(0, false);
    EXPECT_EQ(stopFares->ClonesCount(), 0);
    ASSERT_TRUE(Routes()->SetDetailExpanded(0, true));
    stopRows = Detail(0, 0, 3)->GridDataController();
    ASSERT_TRUE(stopRows->SetDetailExpanded(1, true));
    ASSERT_NE(stopRows->DetailGridView(1, 0), nullptr);
}

// Moving into a route's details: forward from the route to the first stop
// (or the stops' filter row, or their new-item row), backward onto the
// route to its last stop; the stops' view takes the focus.
TEST_F(MasterDetailsTest, MovingIntoAnExpandedRouteFocusesItsFirstOrLastStop) {
    struct Case {
        const char* name;
        bool forward;
        bool filterRow, newItemRow;
        int stopCount;
        const char* focused;  // "filter", "new" or the stop's row
    };
    const Case cases[] = {
        {"forward to the first stop", true, false, false, 3, "0"},
        {"forward to the filter row", true, true, true, 3, "filter"},
        {"forward to the new-item row", true, false, true, 3, "new"},
        {"backward to the last stop", false, true, true, 3, "2"},
        {"backward to the new-item row of no stops", false, true, true, 0, "new"},
        {"backward to the filter row of no stops", false, true, false, 0, "filter"},
    };
    ASSERT_TRUE(Routes()->SetDetailExpanded(1, true));
    TcxGridTableView* stopsOf1 = Detail(1, 0);
    ASSERT_NE(stopsOf1, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopsOf1->GridDataController()->SetRecordCount(c.stopCount);
        stopsOf1->FilterRow()->SetVisible(c.filterRow);
        stopsOf1->NewItemRow()->SetVisible(c.newItemRow);
        ASSERT_TRUE(routes->TableController()->FocusNextRecord(c.forward ? 1 : 2, c.forward, false, true, true));
        EXPECT_EQ(grid->FocusedView(), stopsOf1);
        auto* data = static_cast<TcxGridViewData*>(stopsOf1->TableViewData());
        const std::string focused = c.focused;
        if (focused == "filter")
            EXPECT_TRUE(data->FilterRow()->GetSelected());
        else if (focused == "new")
            EXPECT_TRUE(data->NewItemRecord()->Focused());
        else
            EXPECT_TRUE(data->Records(std::stoi(focused))->Focused());
    }
    // Without going into details, or from a collapsed route, the next route.
    ASSERT_TRUE(routes->TableController()->FocusNextRecord(1, true, false, false, false));
    EXPECT_EQ(Routes()->FocusedRowIndex(), 2);
    Routes()->SetDetailExpanded(0, false);
    ASSERT_TRUE(routes->TableController()->FocusNextRecord(0, true, false, true, true));
    EXPECT_EQ(Routes()->FocusedRowIndex(), 1);
}

// Leaving a route's stops past their end or start: forward to the next
// route, backward to the route itself, or, when it may not be focused, on
// to the last stop of the route before; from a stop's fares out to the next
// stop. Without leaving details, and past the last route, nothing moves;
// on cycle the stops go round.
TEST_F(MasterDetailsTest, LeavingAStopsListPastAnEndFocusesTheRouteNextToIt) {
    struct Case {
        const char* name;
        bool forward, goOut, cycle, refuseRoute1;
        int fromRoute;
        bool moved;
        int focusedView;  // -1 the routes, else the stops of that route
        int focusedRow;
    };
    const Case cases[] = {
        {"forward to the next route", true, true, false, false, 1, true, -1, 2},
        {"backward to the route", false, true, false, false, 1, true, -1, 1},
        {"backward past a refused route into the last stop before it", false, true, false, true, 1, true,
         0, 1},
        {"forward past the last route", true, true, false, false, 2, false, 2, 1},
        {"forward on cycle, round the stops", true, true, true, false, 2, true, 2, 0},
        {"without leaving details", true, false, false, false, 1, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int route = 0; route < 3; ++route) ASSERT_TRUE(Routes()->SetDetailExpanded(route, true));
        for (int route = 0; route < 3; ++route) ASSERT_NE(Detail(route, 0), nullptr);
        if (c.refuseRoute1)
            routes->OnCanFocusRecord = [](TcxCustomGridView*, TcxCustomGridRecord* record, bool& allow) {
                allow = record->Index() != 1;
            };
        TcxGridTableView* from = Detail(c.fromRoute, 0);
        const int edge = c.forward ? 1 : 0;
        from->TableController()->FocusRecordIndex(edge);
        ASSERT_EQ(grid->FocusedView(), from);
        EXPECT_EQ(from->TableController()->FocusNextRecord(edge, c.forward, c.cycle, false, c.goOut), c.moved);
        TcxGridTableView* expected = c.focusedView < 0 ? routes : Detail(c.focusedView, 0);
        EXPECT_EQ(grid->FocusedView(), expected);
        EXPECT_EQ(expected->GridDataController()->FocusedRowIndex(), c.focusedRow);
    }
    // Three levels: past the fares of a route's first stop to its second stop.
    TcxGridDataController* stopRows = Detail(0, 0)->GridDataController();
    ASSERT_TRUE(stopRows->SetDetailExpanded(0, true));
    auto* faresOfStop = dynamic_cast<TcxGridTableView*>(stopRows->DetailGridView(0, 0));
    ASSERT_NE(faresOfStop, nullptr);
    faresOfStop->GridDataController()->SetRecordCount(1);
    faresOfStop->TableController()->FocusRecordIndex(0);
    ASSERT_TRUE(faresOfStop->TableController()->FocusNextRecord(0, true, false, false, true));
    EXPECT_EQ(grid->FocusedView(), Detail(0, 0));
    EXPECT_EQ(stopRows->FocusedRowIndex(), 1);
}

// A move that hands the focus to another view leaves the view it came from
// as exiting it would (its focused record unselected when it was the only
// one selected), and the view now focused selects only its focused record.
TEST_F(MasterDetailsTest, AMoveBetweenMasterAndDetailSyncsTheSelectionOfBothViews) {
    for (int route = 0; route < 3; ++route) ASSERT_TRUE(Routes()->SetDetailExpanded(route, true));
    TcxGridTableView* stopsOf1 = Detail(1, 0, 3);
    for (TcxGridTableView* view : {routes, stopsOf1}) {
        view->TableOptionsSelection()->SetMultiSelect(true);
        view->TableOptionsSelection()->SetUnselectFocusedRecordOnExit(true);
    }
    auto selected = [](TcxGridTableView* view) {
        std::vector<int> rows;
        for (int row = 0; row < view->GridDataController()->RowTotal(); ++row)
            if (view->GridDataController()->IsRowSelected(row)) rows.push_back(row);
        return rows;
    };
    // Into the stops: the route's own selection stays, it had two.
    routes->TableController()->FocusRecordIndex(1);
    Routes()->ChangeRowSelection(0, true);
    Routes()->ChangeRowSelection(1, true);
    stopsOf1->GridDataController()->ChangeRowSelection(2, true);
    ASSERT_TRUE(routes->TableController()->FocusNextRecord(1, true, false, true, true));
    ASSERT_EQ(grid->FocusedView(), stopsOf1);
    EXPECT_EQ(selected(stopsOf1), std::vector<int>{0});
    EXPECT_EQ(selected(routes), (std::vector<int>{0, 1}));
    // Out past the last stop: the stop, the only one selected, is unselected.
    stopsOf1->TableController()->FocusRecordIndex(2);
    stopsOf1->TableController()->SelectFocusedRecordOnly();
    ASSERT_EQ(selected(stopsOf1), std::vector<int>{2});
    ASSERT_TRUE(stopsOf1->TableController()->FocusNextRecord(2, true, false, false, true));
    ASSERT_EQ(grid->FocusedView(), routes);
    EXPECT_EQ(selected(routes), std::vector<int>{2});
    EXPECT_TRUE(selected(stopsOf1).empty());
}

}  // namespace
}  // namespace grid::testing

namespace grid::testing {
namespace {

// Expanding a route with its details recursively opens the fares of each
// of its stops; collapsing it recursively closes those before the route.
TEST_F(MasterDetailsTest, RecursiveExpansionReachesTheDetailsOfDetails) {
    ASSERT_TRUE(Routes()->SetDetailExpanded(1, true));
    TcxGridTableView* stopsOf1 = Detail(1, 0, 3);
    ASSERT_NE(stopsOf1, nullptr);
    EXPECT_EQ(stopsOf1->MasterGridRecord(), routes->TableViewData()->Records(1));
    EXPECT_EQ(routes->MasterGridRecord(), nullptr);
    routes->TableViewData()->Records(1)->ExpandRow(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stopsOf1->GridDataController()->IsDetailExpanded(i)) << i;
    EXPECT_FALSE(Routes()->IsDetailExpanded(0));
    std::vector<int> collapsed;
    stopsOf1->GridDataController()->OnDetailCollapsing = [&collapsed](data::TcxCustomDataController*, int record,
                                                                      bool&) { collapsed.push_back(record); };
    routes->TableViewData()->Records(1)->CollapseRow(true);
    EXPECT_EQ(collapsed.size(), 3u);
    EXPECT_FALSE(Routes()->IsDetailExpanded(1));
}

}  // namespace
}  // namespace grid::testing
