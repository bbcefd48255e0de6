// Master rows on the screen: the expand button opens the record's details
// under its cells, with tabs for the child levels; sizes kept in the cache
// item; hit tests reaching into the detail; keys; and the sheets of open
// master rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/view_handler.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/master_rows.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/level_tab_control.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

// Calculations of the counted views' view infos, and those that began while
// the same view info was calculating; a third-level view asks for a layout
// of the whole grid while it is laid out (as a detail whose records a
// handler changes would), as many times as asked.
struct LayoutCounts {
    int calculations = 0;
    int reentered = 0;
    int gridLayoutsToAsk = 0;
};
LayoutCounts layoutCounts;

class CountedLayoutViewInfo : public platform::Derive<CountedLayoutViewInfo, TcxGridTableViewInfo> {
public:
    using Derive::Derive;

protected:
    void DoCalculate() override {
        ++layoutCounts.calculations;
        if (running_++ > 0) ++layoutCounts.reentered;
        TcxCustomGridView* master = OwnerView()->MasterGridView();
        if (master && master->MasterGridView() && layoutCounts.gridLayoutsToAsk > 0) {
            --layoutCounts.gridLayoutsToAsk;
            Control()->LayoutChanged();
        }
        Derive::DoCalculate();
        --running_;
    }

private:
    int running_ = 0;
};

class CountedLayoutView : public platform::Derive<CountedLayoutView, TcxGridTableView> {
public:
    using Derive::Derive;

protected:
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, CountedLayoutViewInfo>;
    }
};

class MasterRowsTest : public GridLayoutTest {
protected:
    void SetUp() override {
        GridLayoutTest::SetUp();
        grid->SetBounds(4, 4, 392, 292);
        grid->LookAndFeel()->SetNativeStyle(false);
        BuildRoutes(grid);
    }
    // Four routes with two child levels, stops and fares, in `target`; the
    // fixture's views are then those of `target`.
    void BuildRoutes(TcxGrid* target, bool counted = false) {
        if (counted) {
            routes = new CountedLayoutView(form);
            routes->AfterConstruction();
            routes->SetControl(target);
            target->AddLevel()->SetGridView(routes);
        } else {
            routes = NewTableView(target);
        }
        routes->OptionsView()->SetGroupByBox(false);
        AddTextColumn(routes, "Integer", "№", 40);
        AddTextColumn(routes, "String", "Маршрут", 200);
        top = routes->Level();
        top->Options()->SetDetailTabsPosition(dtpTop);
        stops = Pattern(top, "&Остановки", {{"String", "Остановка", 150}, {"Float", "Км", 60}},
                        counted ? new CountedLayoutView(form) : nullptr);
        fares = Pattern(top, "&Тарифы", {{"String", "Зона", 120}, {"Currency", "Тариф", 80}});
        routes->LockUpdates();
        routes->GridDataController()->SetRecordCount(4);
        const char* names[] = {"Вокзал — Рынок", "Школа — Завод", "Аэропорт", "Больница — Парк"};
        for (int i = 0; i < 4; ++i) {
            routes->GridDataController()->SetValue(i, 0, Variant(100 + i));
            routes->GridDataController()->SetValue(i, 1, Variant(std::string(names[i])));
        }
        routes->UnlockUpdates();
        Settle(routes);
    }
    struct ColumnSpec {
        const char* type;
        const char* caption;
        int width;
    };
    TcxGridTableView* Pattern(TcxGridLevel* parent, const char* caption, std::initializer_list<ColumnSpec> columns,
                              TcxGridTableView* view = nullptr) {
        if (!view) view = new TcxGridTableView(form);
        view->AfterConstruction();
        view->SetControl(routes->GridControl());
        view->OptionsView()->SetGroupByBox(false);
        for (const ColumnSpec& c : columns) AddTextColumn(view, c.type, c.caption, c.width);
        TcxGridLevel* level = parent->Add();
        level->SetCaption(caption);
        level->SetGridView(view);
        return view;
    }
    TcxGridDataController* Routes() { return routes->GridDataController(); }
    // Numbered routes after the four named ones, up to `count`.
    void AddRoutes(int count) {
        routes->LockUpdates();
        const int first = Routes()->RecordCount();
        Routes()->SetRecordCount(count);
        for (int i = first; i < count; ++i) {
            Routes()->SetValue(i, 0, Variant(100 + i));
            Routes()->SetValue(i, 1, Variant("Маршрут " + std::to_string(i)));
        }
        routes->UnlockUpdates();
    }
    // The route's clones get their records as the program would give them
    // when the route opens.
    void FillDetails(int route) {
        for (int relation = 0; relation < 2; ++relation) {
            auto* view = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(route, relation));
            if (!view || view->GridDataController()->RecordCount() > 0) continue;
            data::TcxCustomDataController* data = view->DataController();
            view->LockUpdates();
            data->SetRecordCount(3);
            for (int i = 0; i < 3; ++i) {
                data->SetValue(i, 0, Variant(std::string(relation == 0 ? "Остановка " : "Зона ") + std::to_string(i + 1)));
                if (relation == 0)
                    data->SetValue(i, 1, Variant(2.5 * (i + 1)));
                else
                    data->SetValue(i, 1, Variant::FromCurrency(120000 + 50000 * i));
            }
            view->UnlockUpdates();
        }
    }
    TcxGridMasterDataRowViewInfo* MasterRow(int index) {
        return dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows(routes)->ExistingItem(index));
    }
    TPoint OnScreen(const TRect& r) {
        return routes->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    void Click(const TPoint& p) {
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(p.X, p.Y);
        screen->MouseDown(p.X, p.Y);
        screen->MouseUp(p.X, p.Y);
        Pump();
    }
    // Opens the route by its expand button, fills its details and lays the
    // view out again.
    TcxGridMasterDataRowViewInfo* Open(int route) {
        TcxGridMasterDataRowViewInfo* row = MasterRow(route);
        if (!row) return nullptr;
        Click(OnScreen(row->ExpandButtonBounds));
        FillDetails(route);
        Settle(routes);
        return MasterRow(route);
    }

    // Opens the route with its stops shown, then the stop's prices (a third
    // level under the stops, two prices); the prices' view.
    TcxGridTableView* OpenToPrices(int route, int stop) {
        if (!Open(route)) return nullptr;
        auto* stopsOfRoute = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(route, 0));
        if (!stopsOfRoute || !stopsOfRoute->GridDataController()->SetDetailExpanded(stop, true)) return nullptr;
        auto* prices = dynamic_cast<TcxGridTableView*>(stopsOfRoute->GridDataController()->DetailGridView(stop, 0));
        if (!prices) return nullptr;
        prices->DataController()->SetRecordCount(2);
        prices->DataController()->SetValue(0, 0, Variant::FromCurrency(150000));
        prices->DataController()->SetValue(1, 0, Variant::FromCurrency(210000));
        Settle(routes);
        Pump();
        return prices;
    }

    TcxGridTableView* routes = nullptr;
    TcxGridTableView* stops = nullptr;
    TcxGridTableView* fares = nullptr;
    TcxGridLevel* top = nullptr;
};

TEST_F(MasterRowsTest, TheExpandButtonOpensTheDetailsUnderTheRowsCells) {
    TcxGridMasterDataRowViewInfo* closed = MasterRow(1);
    ASSERT_NE(closed, nullptr);
    const int closedHeight = closed->CellBounds.Height();
    EXPECT_FALSE(closed->HasDetails());
    ASSERT_FALSE(platform::IsRectEmpty(&closed->ExpandButtonBounds));
    // The button sits in its own column before the cells.
    EXPECT_LE(closed->ExpandButtonBounds.Right, closed->GetDataLeft());

    TcxGridMasterDataRowViewInfo* row = Open(1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Routes()->IsDetailExpanded(1));
    ASSERT_TRUE(row->HasDetails());
    TcxGridDetailsSiteViewInfo* site = row->DetailsSiteViewInfo();
    auto* stopsOf1 = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(1, 0));
    ASSERT_NE(stopsOf1, nullptr);
    EXPECT_EQ(site->GetActiveGridView(), stopsOf1);
    EXPECT_EQ(site->GetDesignController(), routes->Controller()->DesignController());
    // The site lies under the data part, right of the button column, and the
    // row grows by it; the detail's own window fills the site's client area
    // inside the master's.
    EXPECT_EQ(site->Bounds().Top, row->CellBounds.Top + row->GetDataHeight());
    EXPECT_EQ(site->Bounds().Left, row->ExpandButtonCellViewInfo()->CellBounds.Right);
    EXPECT_GT(site->Bounds().Height(), 0);
    EXPECT_EQ(row->CellBounds.Height(), closedHeight + site->Bounds().Height());
    EXPECT_EQ(stopsOf1->Site()->Parent(), routes->Site());
    EXPECT_TRUE(stopsOf1->Site()->Visible());
    EXPECT_EQ(stopsOf1->Site()->BoundsRect(), site->ClientBounds());
    EXPECT_TRUE(routes->IsDetailVisible(stopsOf1));
    // The next row starts below the details.
    ASSERT_NE(MasterRow(2), nullptr);
    EXPECT_EQ(MasterRow(2)->CellBounds.Top, row->CellBounds.Bottom);

    // A point in the details is the detail's.
    const TRect client = site->ClientBounds();
    TcxCustomGridHitTest* hit = row->GetHitTest({client.Left + 20, client.Bottom - 4});
    ASSERT_NE(hit, nullptr);
    auto* viewHit = dynamic_cast<TcxCustomGridViewHitTest*>(hit);
    ASSERT_NE(viewHit, nullptr);
    EXPECT_EQ(viewHit->HitView(), stopsOf1);

    // The button closes it again; the clone goes.
    Click(OnScreen(row->ExpandButtonBounds));
    Settle(routes);
    EXPECT_FALSE(Routes()->IsDetailExpanded(1));
    EXPECT_EQ(stops->ClonesCount(), 0);
    ASSERT_NE(MasterRow(1), nullptr);
    EXPECT_EQ(MasterRow(1)->CellBounds.Height(), closedHeight);
}

// Tabs on top or on the left name the child levels; a tab's accelerator
// shows that level's detail.
TEST_F(MasterRowsTest, TabsNameTheLevelsAndAnAcceleratorSwitchesTheDetail) {
    for (TcxGridDetailTabsPosition position : {dtpTop, dtpLeft}) {
        SCOPED_TRACE(position == dtpTop ? "top" : "left");
        top->Options()->SetDetailTabsPosition(position);
        if (!Routes()->IsDetailExpanded(0)) Open(0);
        Settle(routes);
        TcxGridMasterDataRowViewInfo* row = MasterRow(0);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->HasDetails());
        TcxCustomGridDetailsSiteTabsViewInfo* tabs = row->DetailsSiteViewInfo()->TabsViewInfo();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->IsVertical(), position == dtpLeft);
        if (position == dtpLeft) {
            EXPECT_NE(dynamic_cast<TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo*>(tabs), nullptr);
        }
        ASSERT_EQ(tabs->TabCount(), 2);
        EXPECT_EQ(tabs->TabLevel(0), stops->Level());
        EXPECT_EQ(tabs->TabLevel(1), fares->Level());
        EXPECT_EQ(tabs->TabCaption(1), "&Тарифы");
        // The client area is beside or below the tabs.
        const TRect client = row->DetailsSiteViewInfo()->ClientBounds();
        if (position == dtpLeft)
            EXPECT_GE(client.Left, tabs->Bounds().Right);
        else
            EXPECT_GE(client.Top, tabs->Bounds().Bottom);

        Routes()->SetActiveRelation(0, 0);
        Settle(routes);
        ASSERT_TRUE(MasterRow(0)->ProcessAccelerator(u'Т'));
        Settle(routes);
        EXPECT_EQ(Routes()->ActiveRelationIndex(0), 1);
        ASSERT_NE(MasterRow(0), nullptr);
        EXPECT_EQ(MasterRow(0)->DetailsSiteViewInfo()->GetActiveGridView(), Routes()->DetailGridView(0, 1));
        EXPECT_FALSE(MasterRow(0)->ProcessAccelerator(u'ж'));
    }
}

// Something dragged that rests on a master row's detail tab shows that
// detail once the grid's waiting time is over.
TEST_F(MasterRowsTest, ADragRestingOnADetailTabShowsThatDetail) {
    top->Options()->SetDetailTabsPosition(dtpTop);
    routes->TableOptionsBehavior()->SetDragOpening(true);
    Open(0);
    Routes()->SetActiveRelation(0, 0);
    Settle(routes);
    TcxCustomGridDetailsSiteTabsViewInfo* tabs = MasterRow(0)->DetailsSiteViewInfo()->TabsViewInfo();
    ASSERT_NE(tabs, nullptr);
    const TRect tab = tabs->TabBounds(1);
    const TPoint p{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2};
    ASSERT_NE(dynamic_cast<TcxGridDetailsSiteTabHitTest*>(routes->ViewInfo()->GetHitTest(p.X, p.Y)), nullptr);
    bool accept = false;
    routes->Controller()->DragOver(nullptr, p.X, p.Y, platform::dsDragMove, accept);
    Run(grid->DragOpeningWaitTime() / 2);
    EXPECT_EQ(Routes()->ActiveRelationIndex(0), 0);
    Run(grid->DragOpeningWaitTime());
    Settle(routes);
    EXPECT_EQ(Routes()->ActiveRelationIndex(0), 1);
    routes->Controller()->EndDrag(nullptr, p.X, p.Y);
}

// Right opens the focused master row, Left closes it.
TEST_F(MasterRowsTest, RightAndLeftOpenAndCloseTheFocusedRow) {
    routes->OptionsSelection()->SetCellSelect(false);
    routes->MakeFocused(true);
    Routes()->ChangeFocusedRowIndex(2);
    for (const std::uint16_t key : {platform::VK_RIGHT, platform::VK_LEFT}) {
        std::uint16_t pressed = key;
        routes->Controller()->KeyDown(pressed, {});
        Settle(routes);
        EXPECT_EQ(pressed, 0);
        EXPECT_EQ(Routes()->IsDetailExpanded(2), key == platform::VK_RIGHT);
        ASSERT_NE(MasterRow(2), nullptr);
        EXPECT_EQ(MasterRow(2)->HasDetails(), key == platform::VK_RIGHT);
    }
}

// Equal route names merge down to an open route and no further: its details
// stand between it and the rows below, which merge on their own; an open
// route merges nothing into itself.
TEST_F(MasterRowsTest, AnOpenRouteEndsTheMergeThatReachesIt) {
    routes->LockUpdates();
    for (int i = 0; i < 4; ++i) Routes()->SetValue(i, 1, Variant(std::string("Вокзал — Рынок")));
    routes->UnlockUpdates();
    routes->ColumnAt(1)->Options()->SetCellMerging(true);
    const auto merged = [&](int row) {
        std::vector<int> below;
        TcxGridDataCellViewInfo* cell = MasterRow(row)->ExistingCell(1);
        for (TcxGridDataCellViewInfo* covered : cell->MergedCells()) below.push_back(covered->DataRow()->Index());
        return below;
    };
    const struct {
        int open;
        std::vector<std::vector<int>> merges;
    } cases[] = {
        {-1, {{1, 2, 3}, {}, {}, {}}},
        {1, {{1}, {}, {3}, {}}},
        {0, {{}, {2, 3}, {}, {}}},
        {3, {{1, 2, 3}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        for (int i = 0; i < 4; ++i) Routes()->SetDetailExpanded(i, i == c.open);
        if (c.open >= 0) FillDetails(c.open);
        Settle(routes);
        ASSERT_GE(Rows(routes)->PartVisibleCount, 4);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            ASSERT_NE(MasterRow(row), nullptr);
            EXPECT_EQ(merged(row), c.merges[static_cast<std::size_t>(row)]);
        }
        if (c.open == 1) {
            EXPECT_EQ(MasterRow(0)->ExistingCell(1)->CellBounds.Bottom,
                      MasterRow(1)->ExistingCell(1)->OriginalBounds.Bottom);
            EXPECT_LE(MasterRow(0)->ExistingCell(1)->CellBounds.Bottom,
                      MasterRow(1)->DetailsSiteViewInfo()->Bounds().Top);
        }
    }
}

// The details' sizes are measured once and read back from the record's
// cache item by a row made anew; a row cut at the bottom leaves its details
// no room below 0; with no grid lines the details area has no bottom line.
TEST_F(MasterRowsTest, DetailSizesComeFromTheCacheItemAndNeverGoBelowZero) {
    TcxGridMasterDataRowViewInfo* row = Open(0);
    ASSERT_NE(row, nullptr);
    TcxGridMasterTableViewInfoCacheItem* cache = row->MasterCacheItem();
    ASSERT_NE(cache, nullptr);
    ASSERT_TRUE(cache->IsDetailsSiteHeightAssigned);
    ASSERT_TRUE(cache->IsDetailsSiteWidthAssigned);
    EXPECT_EQ(cache->DetailsSiteHeight, row->DetailsSiteViewInfo()->Bounds().Height());
    // A value planted in the cache is what the next row made for the record
    // shows: nothing was measured again.
    cache->DetailsSiteHeight = 77;
    Settle(routes);
    ASSERT_NE(MasterRow(0), nullptr);
    EXPECT_EQ(MasterRow(0)->DetailsSiteViewInfo()->Bounds().Height(), 77);

    // The last row shown, opened where the view ends.
    grid->SetBounds(4, 4, 392, 120);
    Routes()->SetDetailExpanded(0, false);
    Settle(routes);
    const int last = Rows(routes)->PartVisibleCount - 1;
    ASSERT_GE(last, 1);
    Routes()->SetDetailExpanded(last, true);
    FillDetails(last);
    Settle(routes);
    TcxGridMasterDataRowViewInfo* cut = MasterRow(last);
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(cut->HasDetails());
    EXPECT_GE(cut->RestHeight, 0);
    EXPECT_GE(cut->DetailsSiteViewInfo()->Bounds().Height(), 0);

    routes->OptionsView()->SetGridLines(glNone);
    Settle(routes);
    ASSERT_NE(MasterRow(last), nullptr);
    EXPECT_EQ(MasterRow(last)->DetailsAreaViewInfo()->GetBorders(), 0u);
}

// On a view narrower than the indents the details get no width below 0; a
// row whose cells end where the records end opens with details of height
// 0, which draw nothing: the records show what they showed with the row
// closed but for the row's expand button (the scroll bar counts the
// details).
TEST_F(MasterRowsTest, DetailsWithoutRoomTakeNoneAndDrawNothing) {
    AddRoutes(20);
    routes->OptionsView()->SetFooter(true);
    Settle(routes);
    const int rowHeight = MasterRow(0)->CellBounds.Height();
    const int records = Rows(routes)->Bounds.Height();
    grid->SetBounds(4, 4, 392, 292 - records % rowHeight - rowHeight);
    Settle(routes);
    const int last = Rows(routes)->PartVisibleCount - 1;
    ASSERT_GE(last, 1);
    ASSERT_EQ(MasterRow(last)->CellBounds.Bottom, Rows(routes)->Bounds.Bottom);
    const auto shown = [&] {
        routes->Site()->Repaint();
        Pump();
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        std::vector<std::uint32_t> pixels;
        const TRect button = MasterRow(last)->ExpandButtonBounds;
        const TRect client = Info(routes)->ClientBounds();
        for (int y = client.Top; y < client.Bottom; ++y)
            for (int x = client.Left; x < client.Right; ++x) {
                if (x >= button.Left && x < button.Right && y >= button.Top && y < button.Bottom) continue;
                const TPoint p = routes->Site()->ClientToScreen({x, y});
                pixels.push_back(shot.at(static_cast<std::size_t>(p.Y * screen->width() + p.X)));
            }
        return pixels;
    };
    const std::vector<std::uint32_t> closed = shown();
    Routes()->SetDetailExpanded(last, true);
    FillDetails(last);
    Settle(routes);
    TcxGridMasterDataRowViewInfo* open = MasterRow(last);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->HasDetails());
    EXPECT_EQ(open->RestHeight, 0);
    EXPECT_EQ(open->DetailsSiteViewInfo()->Bounds().Height(), 0);
    EXPECT_TRUE(shown() == closed);

    grid->SetBounds(4, 4, 12, 292);
    Settle(routes);
    ASSERT_NE(MasterRow(last), nullptr);
    TcxGridDetailsSiteViewInfo* site = MasterRow(last)->DetailsSiteViewInfo();
    ASSERT_NE(site, nullptr);
    EXPECT_LT(Info(routes)->ClientBounds().Width(), Info(routes)->LevelIndent + MasterRow(last)->DataIndent());
    EXPECT_EQ(site->GetMaxWidth(), 0);
    EXPECT_GE(site->Bounds().Width(), 0);
}

// A cache item that still holds a tab state when the row goes takes the
// newer one instead of raising from the row's destructor.
TEST_F(MasterRowsTest, ARowGoingOverAnOlderTabStateReplacesIt) {
    ASSERT_NE(Open(2), nullptr);
    TcxGridMasterTableViewInfoCacheItem* cache = MasterRow(2)->MasterCacheItem();
    cache->DetailsSiteCachedInfo = std::make_unique<TcxCustomGridDetailsSiteViewInfoCachedInfo>();
    cache->DetailsSiteCachedInfo->FirstTabIndex = 5;
    EXPECT_NO_THROW(Settle(routes));
    ASSERT_NE(MasterRow(2), nullptr);
    ASSERT_NE(MasterRow(2)->DetailsSiteViewInfo()->TabsViewInfo(), nullptr);
    EXPECT_EQ(MasterRow(2)->DetailsSiteViewInfo()->TabsViewInfo()->GetFirstTabIndex(), 0);
}

// Laid out backwards from the last route, a route above whose details are
// cut (and not capped by the level) does not fit: the count stops before it.
TEST_F(MasterRowsTest, MeasuringBackwardsStopsBeforeARowWhoseDetailsDoNotFit) {
    Routes()->SetDetailExpanded(1, true);
    auto* stopsOf1 = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(1, 0));
    ASSERT_NE(stopsOf1, nullptr);
    stopsOf1->DataController()->SetRecordCount(40);
    Settle(routes);
    ASSERT_NE(MasterRow(1), nullptr);
    ASSERT_FALSE(MasterRow(1)->DetailsSiteViewInfo()->IsFullyVisible());
    TcxGridTableViewInfo* viewInfo = Info(routes);
    viewInfo->CalculateDown = false;
    viewInfo->ForcedFirstRecordIndex = 3;
    Rows(routes)->Calculate();
    EXPECT_EQ(Rows(routes)->VisibleCount, 2);
    // A level that caps its details lets the row count with its height.
    top->SetMaxDetailHeight(60);
    Rows(routes)->Calculate();
    EXPECT_EQ(Rows(routes)->VisibleCount, 4);
    viewInfo->CalculateDown = true;
    viewInfo->ForcedFirstRecordIndex = -1;
    top->SetMaxDetailHeight(0);
    Settle(routes);
    // The controller counts the same way: upwards from the route under the
    // cut one, only that route fits, though the cut row's height on the
    // screen would leave room.
    ASSERT_NE(MasterRow(1), nullptr);
    ASSERT_FALSE(MasterRow(1)->IsFullyVisible());
    auto* controller = static_cast<TcxCustomGridTableController*>(routes->Controller());
    EXPECT_LE(MasterRow(1)->GetHeight() + MasterRow(0)->GetHeight(), Rows(routes)->Bounds.Height());
    EXPECT_EQ(controller->GetVisibleRecordCount(2, false), 1);
    EXPECT_EQ(controller->GetVisibleRecordCount(1, true), 1);
}

// What the routes show: the top record, each row's bounds, the details
// site's bounds and the pixels of the view.
struct Shown {
    int top = 0;
    std::vector<TRect> rows;
    TRect site{};
    std::vector<std::uint32_t> pixels;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Twenty routes; `OpenLast` opens a route (the last unless told) with
// `stops` stops while the routes are scrolled so that it shows at the
// bottom with little room for its details.
class OpenLastRouteTest : public MasterRowsTest {
protected:
    void SetUp() override {
        MasterRowsTest::SetUp();
        AddRoutes(20);
        Settle(routes);
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(routes->Controller()); }
    void OpenLast(int stops, int route = 19) {
        Controller()->SetTopRecordIndex(2);
        Pump();
        Routes()->SetDetailExpanded(route, true);
        auto* stopsOfRoute = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(route, 0));
        ASSERT_NE(stopsOfRoute, nullptr);
        stopsOfRoute->DataController()->SetRecordCount(stops);
        Pump();
    }
    // The route's row, null when it is not laid out.
    TcxGridMasterDataRowViewInfo* RouteRow(int route) {
        TcxGridRowsViewInfo* rows = Rows(routes);
        for (int i = 0; i < rows->PartVisibleCount; ++i)
            if (TcxGridMasterDataRowViewInfo* row = MasterRow(i); row && row->GridRecord()->Index() == route)
                return row;
        return nullptr;
    }
    TcxGridMasterDataRowViewInfo* LastRoute() { return RouteRow(19); }
    // Details measured for another room than their row has now, as the
    // record's cache item may hold them: the height is planted there.
    void PlantDetailsHeight(int route, int height) {
        TcxGridMasterDataRowViewInfo* row = RouteRow(route);
        ASSERT_NE(row, nullptr);
        row->MasterCacheItem()->DetailsSiteHeight = height;
        Settle(routes);
    }
    Shown Now() {
        Shown shown;
        shown.top = Controller()->TopRecordIndex();
        TcxGridRowsViewInfo* rows = Rows(routes);
        for (int i = 0; i < rows->PartVisibleCount; ++i) shown.rows.push_back(rows->ExistingItem(i)->CellBounds);
        if (TcxGridMasterDataRowViewInfo* row = LastRoute(); row && row->HasDetails())
            shown.site = row->DetailsSiteViewInfo()->Bounds();
        routes->Site()->Repaint();
        Pump();
        const std::vector<std::uint32_t> shot = screen->ComposeScreen();
        const TRect client = Info(routes)->ClientBounds();
        for (int y = client.Top; y < client.Bottom; ++y)
            for (int x = client.Left; x < client.Right; ++x) {
                const TPoint p = routes->Site()->ClientToScreen({x, y});
                shown.pixels.push_back(shot.at(static_cast<std::size_t>(p.Y * screen->width() + p.X)));
            }
        return shown;
    }
    // The routes laid out afresh, nothing kept of what was measured before.
    Shown Fresh() {
        routes->SizeChanged();
        Pump();
        return Now();
    }
    void CtrlEnd() {
        routes->Site()->SetFocus();
        screen->KeyDown(platform::VK_CONTROL);
        screen->PressKey(platform::VK_END);
        screen->KeyUp(platform::VK_CONTROL);
        Pump();
    }
    void LineDown() {
        int position = 0;
        Controller()->Scroll(foundation::sbVertical, foundation::scLineDown, position);
        Pump();
    }
};

// Scrolled up line by line, the last route's details take the room its
// row's place leaves, as a layout made afresh there would; at the end they
// show whole. Ctrl+End gets there at once.
TEST_F(OpenLastRouteTest, ScrolledUpItsDetailsTakeTheRoomAFreshLayoutGives) {
    OpenLast(8);
    ASSERT_NE(LastRoute(), nullptr);
    ASSERT_TRUE(LastRoute()->DetailsSiteViewInfo()->IsFullyVisible());
    const int whole = LastRoute()->DetailsSiteViewInfo()->GetNormalHeight();
    ASSERT_LT(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), whole / 4);
    int steps = 0;
    for (int previous = -1; Controller()->TopRecordIndex() != previous && steps < 20; ++steps) {
        SCOPED_TRACE(steps);
        previous = Controller()->TopRecordIndex();
        const int height = LastRoute()->DetailsSiteViewInfo()->Bounds().Height();
        LineDown();
        ASSERT_NE(LastRoute(), nullptr);
        if (Controller()->TopRecordIndex() != previous) {
            EXPECT_GT(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), std::min(height, whole - 1));
        }
        const Shown stepped = Now();
        EXPECT_TRUE(stepped == Fresh());
    }
    EXPECT_GT(steps, 5);
    ASSERT_NE(LastRoute(), nullptr);
    EXPECT_EQ(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), whole);
    const int end = Controller()->TopRecordIndex();

    Controller()->SetTopRecordIndex(2);
    Pump();
    CtrlEnd();
    EXPECT_EQ(Controller()->TopRecordIndex(), end);
    ASSERT_NE(LastRoute(), nullptr);
    EXPECT_EQ(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), whole);
    const Shown ended = Now();
    EXPECT_TRUE(ended == Fresh());
}

// Scrolled to its end, a master view whose last row shows its details cut
// takes one more scroll step, only then. As a detail, a view of that one
// row does not show all its data.
TEST_F(OpenLastRouteTest, AnExtraScrollStepOnlyForCutDetailsOfTheLastRowAtTheEnd) {
    const struct Case {
        const char* what;
        std::function<void()> arrange;
        bool forView, forDetails;
    } cases[] = {
        {"details measured short, at the end",
         [this] {
             OpenLast(8);
             CtrlEnd();
             PlantDetailsHeight(19, 47);
         },
         true, true},
        {"the last row alone, its details taller than the view",
         [this] {
             OpenLast(40);
             CtrlEnd();
         },
         false, true},
        {"not at the end",
         [this] {
             OpenLast(8);
             Controller()->SetTopRecordIndex(12);
             Pump();
         },
         false, false},
        {"the last row closed",
         [this] {
             OpenLast(8, 18);
             CtrlEnd();
             PlantDetailsHeight(18, 47);
         },
         false, false},
        {"details showing all their stops",
         [this] {
             OpenLast(8);
             CtrlEnd();
             PlantDetailsHeight(19, 200);
         },
         false, false},
        {"details with no room",
         [this] {
             OpenLast(8);
             CtrlEnd();
             PlantDetailsHeight(19, 0);
         },
         false, false},
        {"details shown whole at the level's cap",
         [this] {
             top->SetMaxDetailHeight(100);
             OpenLast(8);
             CtrlEnd();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        routes->GridControl()->SetVisible(false);
        BuildRoutes(NewGrid(4, 4, 392, 292, foundation::lfFlat));
        AddRoutes(20);
        Settle(routes);
        c.arrange();
        ASSERT_EQ(Rows(routes)->ExistingItem(Rows(routes)->PartVisibleCount - 1)->GridRecord()->Index(), 19);
        EXPECT_EQ(Controller()->NeedsExtraScrollStep(false), c.forView);
        EXPECT_EQ(Controller()->NeedsExtraScrollStep(true), c.forDetails);
        EXPECT_EQ(Controller()->GetScrollBarRecordCount(), c.forView ? 21 : 20);
        EXPECT_EQ(Controller()->IsDataFullyVisible(), !c.forDetails);
        const int top = Controller()->TopRecordIndex();
        if (c.forView) {
            EXPECT_EQ(Controller()->GetMaxTopRecordIndex(), top + 1);
            EXPECT_EQ(routes->Site()->VScrollBar()->Data.max, 20);
            EXPECT_TRUE(Controller()->CanScrollData(dirDown));
        } else if (Controller()->TopRecordIndex() + Rows(routes)->VisibleCount == 20) {
            EXPECT_EQ(Controller()->GetMaxTopRecordIndex(), top);
        }
    }
}

// The user's road: at the end, the last route shows details measured
// short; the scroll bar reaches one step further, and that step gives the
// details the room a fresh layout gives them there. The step is then the
// end.
TEST_F(OpenLastRouteTest, TheExtraStepShowsMoreOfTheDetails) {
    OpenLast(8);
    CtrlEnd();
    const int end = Controller()->TopRecordIndex();
    const int whole = LastRoute()->DetailsSiteViewInfo()->GetNormalHeight();
    PlantDetailsHeight(19, 47);
    ASSERT_EQ(Controller()->TopRecordIndex(), end);
    ASSERT_EQ(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), 47);
    EXPECT_EQ(routes->Site()->VScrollBar()->Data.max, 20);
    LineDown();
    EXPECT_EQ(Controller()->TopRecordIndex(), end + 1);
    ASSERT_NE(LastRoute(), nullptr);
    EXPECT_EQ(LastRoute()->DetailsSiteViewInfo()->Bounds().Height(), whole);
    EXPECT_FALSE(Controller()->NeedsExtraScrollStep(false));
    EXPECT_EQ(routes->Site()->VScrollBar()->Data.max, 19);
    EXPECT_EQ(routes->Site()->VScrollBar()->Data.position + routes->Site()->VScrollBar()->Data.pageSize, 20);
    const Shown stepped = Now();
    EXPECT_TRUE(stepped == Fresh());
    LineDown();
    EXPECT_EQ(Controller()->TopRecordIndex(), end + 1);
}

// The expand button column reaches from the row's content, which scrolls
// with the columns, to the details, which stay where they are.
TEST_F(MasterRowsTest, TheDetailsStayPutWhileTheMastersColumnsScroll) {
    routes->ColumnAt(1)->SetWidth(700);
    TcxGridMasterDataRowViewInfo* row = Open(0);
    ASSERT_NE(row, nullptr);
    const int indent = Info(routes)->LevelIndent;
    const int siteLeft = row->DetailsSiteViewInfo()->Bounds().Left;
    const int buttonLeft = row->ExpandButtonBounds.Left;
    EXPECT_EQ(row->ExpandButtonCellViewInfo()->CellBounds.Width(), indent);
    auto* controller = static_cast<TcxGridTableController*>(routes->Controller());
    controller->SetLeftPos(80);
    Settle(routes);
    ASSERT_EQ(controller->LeftPos(), 80);
    row = MasterRow(0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->HasDetails());
    EXPECT_EQ(row->ExpandButtonBounds.Left, buttonLeft - 80);
    EXPECT_EQ(row->DetailsSiteViewInfo()->Bounds().Left, siteLeft);
    EXPECT_EQ(row->ExpandButtonCellViewInfo()->CellBounds.Right, siteLeft);
    EXPECT_EQ(row->ExpandButtonCellViewInfo()->CellBounds.Width(), indent + 80);
}

// Left tabs end with the grid's horizontal line: they grow by its width and
// their tab control stops above it; without horizontal lines, nothing.
TEST_F(MasterRowsTest, LeftTabsCloseWithTheGridsHorizontalLine) {
    top->Options()->SetDetailTabsPosition(dtpLeft);
    ASSERT_NE(Open(0), nullptr);
    const struct {
        TcxGridLines lines;
        int lineWidth;
    } cases[] = {{glBoth, 1}, {glHorizontal, 1}, {glVertical, 0}, {glNone, 0}};
    int plainHeight = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lines));
        routes->OptionsView()->SetGridLines(c.lines);
        Settle(routes);
        Pump();
        TcxGridMasterDataRowViewInfo* row = MasterRow(0);
        ASSERT_NE(row, nullptr);
        auto* tabs = dynamic_cast<TcxGridMasterDataRowDetailsSiteLeftTabsViewInfo*>(
            row->DetailsSiteViewInfo()->TabsViewInfo());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->BottomLineWidth(), c.lineWidth);
        if (c.lineWidth == 0) plainHeight = tabs->Height();
        const TRect control = tabs->TabControl()->BoundsRect();
        EXPECT_EQ(control.Bottom, tabs->Bounds().Bottom - c.lineWidth);
        if (c.lineWidth == 0) continue;
        const TPoint line = routes->Site()->ClientToScreen({tabs->Bounds().Left + 2, tabs->Bounds().Bottom - 1});
        const platform::TColor color = platform::ColorToRGB(Info(routes)->GetGridLineColor());
        EXPECT_EQ(screen->ScreenPixel(line.X, line.Y) & 0xFFFFFFu,
                  ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu));
    }
    ASSERT_GT(plainHeight, 0);
    routes->OptionsView()->SetGridLines(glBoth);
    Settle(routes);
    EXPECT_EQ(MasterRow(0)->DetailsSiteViewInfo()->TabsViewInfo()->Height(), plainHeight + 1);
}

// Alt with a tab's accelerator pressed in a detail view switches its
// master row's tabs: the master's controller takes the character and the
// detail's site never sees it; other characters pass.
TEST_F(MasterRowsTest, AnAcceleratorPressedInADetailReachesItsMasterRowsTabs) {
    ASSERT_NE(Open(0), nullptr);
    Routes()->SetActiveRelation(0, 0);
    Settle(routes);
    TcxCustomGridView* detail = Routes()->DetailGridView(0, 0);
    ASSERT_NE(detail, nullptr);
    detail->MakeFocused(true);
    platform::TMessage other{CN_SYSCHAR, u'ж', 0, 0};
    detail->Controller()->MessageHook(other);
    EXPECT_EQ(other.Msg, CN_SYSCHAR);
    EXPECT_EQ(Routes()->ActiveRelationIndex(0), 0);
    platform::TMessage accelerator{CN_SYSCHAR, u'Т', 0, 0};
    detail->Controller()->MessageHook(accelerator);
    EXPECT_EQ(accelerator.Msg, 0u);
    Settle(routes);
    EXPECT_EQ(Routes()->ActiveRelationIndex(0), 1);
    // The fares took the focus from the stops.
    EXPECT_EQ(grid->FocusedView(), Routes()->DetailGridView(0, 1));
}

// The level's OnGetGridView hears which master record the detail is for.
TEST_F(MasterRowsTest, AChildLevelIsAskedForItsViewWithTheMasterRecord) {
    std::vector<int> asked;
    stops->Level()->OnGetGridView = [&](TcxGridLevel*, TcxCustomGridRecord* master, TcxCustomGridView*&) {
        asked.push_back(master ? master->DataRecordIndex() : -1);
    };
    Routes()->SetActiveRelation(2, 0);
    ASSERT_NE(Open(2), nullptr);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 2);
    stops->Level()->OnGetGridView = nullptr;
}

// Routes, their stops and each stop's fares open three levels deep; the
// whole grid goes with every level open.
TEST_F(MasterRowsTest, ThreeLevelsOpenAndGo) {
    Pattern(stops->Level(), "Цены", {{"Currency", "Цена", 80}});
    top->Options()->SetDetailTabsPosition(dtpLeft);
    TcxGridTableView* faresOfStop = OpenToPrices(0, 1);
    ASSERT_NE(faresOfStop, nullptr);
    auto* stopsOf0 = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(0, 0));
    ASSERT_NE(stopsOf0, nullptr);
    EXPECT_TRUE(stopsOf0->IsDetailVisible(faresOfStop));
    EXPECT_EQ(faresOfStop->Site()->Parent(), stopsOf0->Site());
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_master_rows_three_levels.png")));
    platform::TObject::Free(grid);
    grid = nullptr;
}

// With three levels open, a grid layout asked for from inside the third
// level's layout: no view's layout is entered again while it runs, and
// during the grid's own layout the one asked for waits until it ends (run
// inside, it would free the details site being laid out), then lays the
// grid out whole.
TEST_F(MasterRowsTest, ALayoutAskedForInsideAnotherWaitsForItsEnd) {
    grid->SetVisible(false);
    BuildRoutes(NewGrid(4, 4, 392, 292, foundation::lfStandard), true);
    Pattern(stops->Level(), "Цены", {{"Currency", "Цена", 80}}, new CountedLayoutView(form));
    TcxCustomGrid* target = routes->GridControl();
    int layouts = 0, layoutsInsideOthers = 0;
    target->OnLayoutChanged = [&](TcxCustomGrid* sender, TcxCustomGridView* view) {
        if (view) return;
        ++layouts;
        if (sender->GridLayout()->IsCalculating()) ++layoutsInsideOthers;
    };
    layoutCounts = {};
    TcxGridTableView* prices = OpenToPrices(0, 1);
    ASSERT_NE(prices, nullptr);
    const struct {
        const char* name;
        std::function<void()> layOut;
        int calculations;
    } cases[] = {
        {"the routes' own layout", [&] { Settle(routes); }, 3},
        {"the grid's layout", [&] {
             target->LayoutChanged();
             Pump();
         }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layoutCounts = {};
        layoutCounts.gridLayoutsToAsk = 1;
        layouts = layoutsInsideOthers = 0;
        c.layOut();
        EXPECT_EQ(layoutCounts.gridLayoutsToAsk, 0);
        EXPECT_GE(layoutCounts.calculations, c.calculations);
        EXPECT_EQ(layoutCounts.reentered, 0);
        EXPECT_GE(layouts, 1);
        EXPECT_EQ(layoutsInsideOthers, 0);
        ASSERT_NE(MasterRow(0), nullptr);
        auto* stopsOf0 = dynamic_cast<TcxGridTableView*>(Routes()->DetailGridView(0, 0));
        ASSERT_NE(stopsOf0, nullptr);
        EXPECT_TRUE(routes->IsDetailVisible(stopsOf0));
        EXPECT_TRUE(stopsOf0->IsDetailVisible(prices));
    }
}

// Routes open three levels deep in every look, the tabs on top in the
// first two and on the left in the others.
TEST_F(MasterRowsTest, SheetOfThreeLevelsInEveryLook) {
    constexpr foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                        foundation::lfUltraFlat, foundation::lfOffice11};
    form->SetClientSize(800, 600);
    grid->SetVisible(false);
    for (int i = 0; i < 4; ++i) {
        BuildRoutes(NewGrid(5 + (i % 2) * 398, 5 + (i / 2) * 298, 392, 292, looks[i]));
        top->Options()->SetDetailTabsPosition(i < 2 ? dtpTop : dtpLeft);
        Pattern(stops->Level(), "Цены", {{"Currency", "Цена", 80}});
        ASSERT_NE(OpenToPrices(1, 1), nullptr);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_master_rows_looks.png")));
}

TEST_F(MasterRowsTest, SheetOfAnOpenMasterRowWithTwoLevels) {
    grid->SetBounds(4, 4, 392, 292);
    Open(1);
    Settle(routes);
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_master_rows.png")));
}

}  // namespace
}  // namespace grid::testing
