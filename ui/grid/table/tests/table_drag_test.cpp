// The table controller under drags: a header held near a side of the area
// that scrolls moves the view sideways every 35 ms; something dragged over
// the rows scrolls at the first and last rows shown, highlights and
// focuses the row under the mouse and opens a collapsed group it rests on.
#include <gtest/gtest.h>

#include "platform/forms/panel.h"
#include "platform/user/input.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class TableDragTest : public GridLayoutTest {
protected:
    TcxGridTableController* Ctl(TcxGridTableView* view) {
        return static_cast<TcxGridTableController*>(view->Controller());
    }
    // Stops of a long route: more rows than fit.
    TcxGridTableView* LongRoute() {
        std::vector<std::string> names;
        for (int i = 0; i < 60; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        TcxGridTableView* view = StopsTable(names);
        Settle(view);
        return view;
    }
    TPoint RowPoint(TcxGridTableView* view, int visibleRow, int dy = 0) {
        const TRect r = Row(view, visibleRow)->CellBounds;
        return view->Site()->ClientToScreen({r.Left + 60, (r.Top + r.Bottom) / 2 + dy});
    }
    // A panel beside the grid that starts a drag of its own when pressed.
    platform::TPanel* DragSource() {
        auto* panel = new platform::TPanel(form);
        panel->SetBounds(375, 10, 20, 20);
        panel->SetParent(form);
        panel->SetDragMode(platform::dmAutomatic);
        return panel;
    }
    void Press(platform::TControl* control) {
        const TPoint p = control->ClientToScreen({5, 5});
        screen->MoveMouse(p.X, p.Y);
        Pump();
        screen->MouseDown(p.X, p.Y);
        Pump();
    }
    void MoveTo(TPoint p) {
        screen->MoveMouse(p.X, p.Y);
        Pump();
    }
};

// Every 35 ms while the header rests within 15 pixels of the right side
// the view moves 10 pixels; away from the side, and after the drop, it
// stops.
TEST_F(TableDragTest, AHeaderHeldNearASideScrollsTheViewSideways) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа"});
    view->ColumnAt(1)->SetWidth(400);
    Settle(view);
    const TRect area = Info(view)->HorizontalScrollArea();
    const TRect header = Info(view)->HeaderViewInfo()->Items(1)->CellBounds;
    const TPoint from = view->Site()->ClientToScreen({header.Left + 30, header.Top + 5});
    const TPoint nearSide = view->Site()->ClientToScreen({area.Right - 5, header.Top + 5});
    Run(platform::GetDoubleClickTime() + 50);
    MoveTo(from);
    screen->MouseDown(from.X, from.Y);
    Pump();
    for (int step = 1; step <= 6; ++step) MoveTo({from.X + (nearSide.X - from.X) * step / 6, from.Y});
    ASSERT_EQ(Ctl(view)->ScrollDirection(), dirRight);
    EXPECT_EQ(Ctl(view)->LeftPos(), 0);
    Run(3 * 35, 35);
    EXPECT_EQ(Ctl(view)->LeftPos(), 30);
    MoveTo({(area.Left + area.Right) / 2 + view->Site()->ClientOrigin().X, nearSide.Y});
    EXPECT_EQ(Ctl(view)->ScrollDirection(), dirNone);
    Run(3 * 35, 35);
    EXPECT_EQ(Ctl(view)->LeftPos(), 30);
    MoveTo(nearSide);
    screen->MouseUp(nearSide.X, nearSide.Y);
    Pump();
    EXPECT_EQ(Ctl(view)->ScrollDirection(), dirNone);
    EXPECT_EQ(Ctl(view)->ScrollTimer(), nullptr);
}

// Dragged over the rows: the row under the mouse is highlighted and, with
// focusing on drag-over, focused; near the bottom the rows scroll every
// 20 ms; the highlight and the scrolling end with the drag.
TEST_F(TableDragTest, SomethingDraggedOverTheRowsScrollsHighlightsAndFocuses) {
    TcxGridTableView* view = LongRoute();
    TcxCustomGridTableOptionsBehavior* options = view->TableOptionsBehavior();
    options->SetDragHighlighting(true);
    options->SetDragScrolling(true);
    options->SetDragFocusing(dfDragOver);
    view->Site()->OnDragOver = [](platform::TObject*, platform::TObject*, int, int, platform::TDragState,
                                  bool& accept) { accept = true; };
    platform::TPanel* source = DragSource();
    Press(source);
    MoveTo(RowPoint(view, 3));
    EXPECT_EQ(Ctl(view)->DragHighlightedRow(), 3);
    EXPECT_TRUE(Row(view, 3)->Selected());
    EXPECT_EQ(view->GridDataController()->FocusedRowIndex(), 3);
    EXPECT_EQ(Ctl(view)->DragScrollDirection(), dirNone);
    Run(100);
    EXPECT_EQ(Ctl(view)->TopRecordIndex(), 0);

    const TRect rows = Rows(view)->ContentBounds;
    MoveTo(view->Site()->ClientToScreen({rows.Left + 60, rows.Bottom - 5}));
    EXPECT_EQ(Ctl(view)->DragScrollDirection(), dirDown);
    Run(4 * 20, 20);
    EXPECT_EQ(Ctl(view)->TopRecordIndex(), 4);

    const TPoint p = RowPoint(view, 5);
    MoveTo(p);
    screen->MouseUp(p.X, p.Y);
    Pump();
    EXPECT_EQ(Ctl(view)->DragHighlightedRow(), -1);
    EXPECT_EQ(Ctl(view)->DragScrollTimer(), nullptr);
    const int top = Ctl(view)->TopRecordIndex();
    Run(100);
    EXPECT_EQ(Ctl(view)->TopRecordIndex(), top);
}

// Focusing on drop focuses the row the drag ends on and none before.
TEST_F(TableDragTest, FocusingOnDropWaitsForTheDrop) {
    TcxGridTableView* view = LongRoute();
    view->TableOptionsBehavior()->SetDragFocusing(dfDragDrop);
    view->Site()->OnDragOver = [](platform::TObject*, platform::TObject*, int, int, platform::TDragState,
                                  bool& accept) { accept = true; };
    Ctl(view)->FocusRecordIndex(0);
    Press(DragSource());
    MoveTo(RowPoint(view, 2));
    MoveTo(RowPoint(view, 4));
    EXPECT_EQ(view->GridDataController()->FocusedRowIndex(), 0);
    const TPoint p = RowPoint(view, 4);
    screen->MouseUp(p.X, p.Y);
    Pump();
    EXPECT_EQ(view->GridDataController()->FocusedRowIndex(), 4);
}

// A drag resting on a collapsed group's expand button opens the group once
// the grid's waiting time is over; moving on before that opens nothing.
TEST_F(TableDragTest, ADragRestingOnAnExpandButtonOpensTheGroup) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Рынок", "Школа"});
    view->ColumnAt(1)->SetGroupIndex(0);
    view->TableViewData()->CollapseAll(true);
    view->TableOptionsBehavior()->SetDragOpening(true);
    Settle(view);
    ASSERT_EQ(view->TableViewData()->RecordCount(), 2);
    const TRect button = Rows(view)->ExistingItem(1)->ExpandButtonBounds;
    const TPoint onButton = view->Site()->ClientToScreen({(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    Press(DragSource());
    MoveTo(onButton);
    Run(grid->DragOpeningWaitTime() / 2);
    const TRect first = Rows(view)->ExistingItem(0)->CellBounds;
    MoveTo(view->Site()->ClientToScreen({first.Left + 60, (first.Top + first.Bottom) / 2}));
    Run(grid->DragOpeningWaitTime());
    EXPECT_EQ(view->TableViewData()->RecordCount(), 2);
    MoveTo(onButton);
    Run(grid->DragOpeningWaitTime() + 20);
    EXPECT_EQ(view->TableViewData()->RecordCount(), 4);
    EXPECT_TRUE(view->TableViewData()->Records(1)->ExpandedState());
    screen->MouseUp(onButton.X, onButton.Y);
    Pump();
}

// The view dragged away carries the focused cell's text, passed through
// the view's handler, in a framed image; without the option it carries no
// image, and the cursor still tells one record from several.
TEST_F(TableDragTest, TheDraggedViewCarriesTheFocusedCellsText) {
    TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница"});
    view->SetDragMode(platform::dmAutomatic);
    view->TableOptionsData()->SetEditing(false);
    view->OptionsSelection()->SetMultiSelect(true);
    view->OnGetDragDropText = [](TcxCustomGridView*, TcxCustomGridRecord*, TcxCustomGridTableItem*,
                                 std::string& text) { text += " →"; };
    TcxGridSite* site = view->Site();
    site->SetControlStyle(site->ControlStyle() | platform::csDisplayDragImage);
    Settle(view);
    struct Case {
        bool dragDropText;
        bool twoSelected;
        std::string text;
        platform::TCursor cursor;
    };
    const Case cases[] = {
        {true, false, "Школа →", GridDragCursor},
        {false, false, "", GridDragCursor},
        {false, true, "", GridMultiDragCursor},
    };
    for (const Case& c : cases) {
        view->TableOptionsBehavior()->SetDragDropText(c.dragDropText);
        const TRect cell = Row(view, 1)->CellBounds;
        const TPoint from = site->ClientToScreen({cell.Left + 60, (cell.Top + cell.Bottom) / 2});
        Ctl(view)->FocusRecordIndex(1);
        view->ColumnAt(1)->Focus();
        if (c.twoSelected) Ctl(view)->SelectAll();
        Run(platform::GetDoubleClickTime() + 50);
        MoveTo(from);
        // The press waits for the mouse to leave the drag threshold: the
        // move comes while it waits, as the user's would.
        bool moved = false;
        screen->SetIdleHandler([&] {
            if (moved) return false;
            moved = true;
            screen->MoveMouse(from.X + 30, from.Y + 20);
            return true;
        });
        screen->MouseDown(from.X, from.Y);
        Pump();
        screen->SetIdleHandler(nullptr);
        MoveTo({from.X + 40, from.Y + 30});
        EXPECT_EQ(Ctl(view)->DragDropText(), c.text);
        EXPECT_EQ(site->DragCursor(), c.cursor);
        platform::TDragImageList* images = site->GetDragImages();
        ASSERT_EQ(images != nullptr, !c.text.empty());
        if (images) {
            const platform::TSize text = site->Canvas()->MeasureText(c.text);
            EXPECT_EQ(images->Width(), text.cx + 35);
            EXPECT_EQ(images->Height(), text.cy + 10);
            ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_drag_drop_text.png")));
        }
        screen->MouseUp(from.X + 40, from.Y + 30);
        Pump();
        EXPECT_EQ(Ctl(view)->DragDropText(), "");
    }
}

}  // namespace
}  // namespace grid::testing
