// The scroll bars a table view's layout needs: shown before the layout when
// the data are sure to overflow the grid, hidden before it when the data
// are sure to fit a grid grown from a smaller size, so that the records are
// laid out once, and always ending where a fresh layout of the view puts
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TRect;
using platform::Variant;

// What a layout leaves: the bars and their ranges, the client, the rows and
// the cells of the last row shown.
struct Layout {
    bool h = false, v = false;
    int hMax = 0, hPage = 0, vMax = 0, vPage = 0;
    TRect client;
    int rows = 0;
    TRect lastRow, lastCell;
    friend bool operator==(const Layout&, const Layout&) = default;
};

class GridScrollBarsTest : public GridLayoutTest {
protected:
    // A view shown empty in a grid of its own, as a route window shows its
    // grids before the route is read.
    TcxGridTableView* EmptyView(int width, int height) {
        TcxGridTableView* view = NewTableView(NewGrid(10, 10, width, height, foundation::lfFlat));
        view->OptionsView()->SetGroupByBox(false);
        Settle(view);
        return view;
    }

    // The route read in one update of the grid, its columns with it; how
    // many layouts it took.
    int Fill(TcxGridTableView* view, int records, int columns, int columnWidth) {
        TcxGrid* target = static_cast<TcxGrid*>(view->GridControl());
        int layouts = 0;
        target->OnLayoutChanged = [&layouts](TcxCustomGrid*, TcxCustomGridView*) { ++layouts; };
        target->BeginUpdate();
        for (int c = 0; c < columns; ++c) AddTextColumn(view, "String", "Колонка " + std::to_string(c + 1), columnWidth);
        data::TcxCustomDataController* data = view->DataController();
        data->SetRecordCount(records);
        for (int r = 0; r < records; ++r) data->SetValue(r, 0, Variant("Остановка " + std::to_string(r + 1)));
        target->EndUpdate();
        Pump();
        target->OnLayoutChanged = nullptr;
        return layouts;
    }

    Layout Taken(TcxGridTableView* view) {
        Layout layout;
        TcxGridSite* site = view->Site();
        layout.h = site->HScrollBarVisible();
        layout.v = site->VScrollBarVisible();
        if (layout.h) layout.hMax = site->HScrollBar()->Data.max, layout.hPage = site->HScrollBar()->Data.pageSize;
        if (layout.v) layout.vMax = site->VScrollBar()->Data.max, layout.vPage = site->VScrollBar()->Data.pageSize;
        layout.client = Info(view)->ClientBounds();
        layout.rows = Rows(view)->VisibleCount;
        if (TcxGridDataRowViewInfo* row = Row(view, layout.rows - 1)) {
            layout.lastRow = row->CellBounds;
            if (TcxGridDataCellViewInfo* cell = row->ExistingCell(0)) layout.lastCell = cell->CellBounds;
        }
        return layout;
    }
};

// Data that clearly overflow the grid are laid out once, with their bars;
// near the edge the layout finds the bars as before. Either way the view
// ends as a fresh layout lays it out.
TEST_F(GridScrollBarsTest, AFilledViewEndsWithTheBarsAFreshLayoutFinds) {
    struct Case {
        const char* what;
        int records, columns, columnWidth;
        bool h, v, once;
    };
    for (const Case& c : {Case{"long", 60, 3, 60, false, true, true}, Case{"wide", 3, 9, 60, true, false, true},
                          Case{"long and wide", 60, 9, 60, true, true, true},
                          Case{"a few rows over", 14, 3, 60, false, true, false},
                          Case{"a few pixels wider", 3, 5, 62, true, false, false},
                          Case{"fits", 4, 3, 60, false, false, true}, Case{"empty", 0, 9, 60, true, false, true}}) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* view = EmptyView(300, 200);
        ASSERT_FALSE(view->Site()->HScrollBarVisible() || view->Site()->VScrollBarVisible());
        const int layouts = Fill(view, c.records, c.columns, c.columnWidth);
        if (c.once) {
            EXPECT_EQ(layouts, 1);
        }
        const Layout filled = Taken(view);
        EXPECT_EQ(filled.h, c.h);
        EXPECT_EQ(filled.v, c.v);
        Settle(view);
        EXPECT_EQ(Taken(view), filled);
    }
}

// Columns stacked in the rows of a band are wider added up than the band
// they fill: the horizontal bar such a sum suggests is not needed, and the
// layout that finds so does not guess it again.
TEST_F(GridScrollBarsTest, AGuessedBarThatIsNotNeededGoesAfterOneMoreLayout) {
    TcxGrid* target = NewGrid(10, 10, 300, 200, foundation::lfFlat);
    auto* view = new TcxGridBandedTableView(form);
    view->AfterConstruction();
    view->SetControl(target);
    target->AddLevel()->SetGridView(view);
    view->OptionsView()->SetGroupByBox(false);
    view->Bands()->Add();
    Settle(view);
    int layouts = 0;
    target->OnLayoutChanged = [&layouts](TcxCustomGrid*, TcxCustomGridView*) { ++layouts; };
    target->BeginUpdate();
    for (int c = 0; c < 6; ++c) {
        TcxGridBandedColumn* column = view->AddBandedColumn();
        column->SetWidth(80);
        column->Position()->SetBandIndex(0);
        column->Position()->SetRowIndex(c % 3);
    }
    view->DataController()->SetRecordCount(3);
    target->EndUpdate();
    Pump();
    target->OnLayoutChanged = nullptr;
    EXPECT_LE(layouts, 2);
    const Layout filled = Taken(view);
    EXPECT_FALSE(filled.h);
    Settle(view);
    EXPECT_EQ(Taken(view), filled);
}

// A window is built, filled and then sized: a view filled while small needs
// both bars there, and grown to hold all its rows and columns it drops them
// before it lays the rows out, laying out once. Grown too little for its rows
// or columns, it finds that in a second layout. Either way it ends as a view
// sized before it was filled, and shows what a fresh layout shows.
TEST_F(GridScrollBarsTest, AViewFilledSmallAndGrownEndsAsAViewSizedFirst) {
    struct Case {
        const char* what;
        int records, columns;
        bool h, v;
        int layouts;
    };
    for (const Case& c : {Case{"all of it fits", 12, 5, false, false, 1}, Case{"still long", 60, 5, false, true, 2},
                          Case{"still wide", 11, 12, true, false, 2}}) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* sizedFirst = EmptyView(500, 400);
        Fill(sizedFirst, c.records, c.columns, 60);
        const Layout expected = Taken(sizedFirst);
        EXPECT_EQ(expected.h, c.h);
        EXPECT_EQ(expected.v, c.v);
        sizedFirst->GridControl()->SetVisible(false);

        TcxGridTableView* view = EmptyView(250, 200);
        Fill(view, c.records, c.columns, 60);
        ASSERT_TRUE(view->Site()->HScrollBarVisible() && view->Site()->VScrollBarVisible());
        TcxCustomGrid* target = view->GridControl();
        int layouts = 0;
        target->OnLayoutChanged = [&layouts](TcxCustomGrid*, TcxCustomGridView*) { ++layouts; };
        target->SetBounds(10, 10, 500, 400);
        Pump();
        target->OnLayoutChanged = nullptr;
        EXPECT_EQ(layouts, c.layouts);
        EXPECT_EQ(Taken(view), expected);
        const std::vector<std::uint32_t> shown = screen->ComposeScreen();
        view->Changed(vcLayout);
        Pump();
        EXPECT_TRUE(shown == screen->ComposeScreen());
        target->SetVisible(false);
    }
}

// A view scrolled down while small and then grown to hold every row shows
// them all from the first, without a bar, as a view grown first does: a top
// left where the small view had it would hide the first rows behind a bar
// with nothing else to show.
TEST_F(GridScrollBarsTest, AViewScrolledWhileSmallShowsEveryRowOnceGrownToHoldThem) {
    struct Case {
        const char* what;
        int records, top;
        bool v;
    };
    for (const Case& c : {Case{"scrolled by two", 12, 2, false}, Case{"scrolled to the end", 12, 11, false}}) {
        SCOPED_TRACE(c.what);
        TcxGridTableView* sizedFirst = EmptyView(500, 400);
        Fill(sizedFirst, c.records, 5, 60);
        auto* freshController = static_cast<TcxCustomGridTableController*>(sizedFirst->Controller());
        freshController->SetTopRecordIndex(c.top);
        Pump();
        const Layout expected = Taken(sizedFirst);
        const int expectedTop = freshController->TopRecordIndex();
        EXPECT_EQ(expected.v, c.v);
        sizedFirst->GridControl()->SetVisible(false);

        TcxGridTableView* view = EmptyView(250, 200);
        Fill(view, c.records, 5, 60);
        auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
        controller->SetTopRecordIndex(c.top);
        Pump();
        ASSERT_GT(controller->TopRecordIndex(), expectedTop);
        view->GridControl()->SetBounds(10, 10, 500, 400);
        Pump();
        EXPECT_EQ(controller->TopRecordIndex(), expectedTop);
        EXPECT_EQ(Taken(view), expected);
        const std::vector<std::uint32_t> shown = screen->ComposeScreen();
        view->Changed(vcLayout);
        Pump();
        EXPECT_TRUE(shown == screen->ComposeScreen());
        view->GridControl()->SetVisible(false);
    }
}

}  // namespace
}  // namespace grid::testing
