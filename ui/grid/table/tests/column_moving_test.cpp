// Dragging column headers on a stops table: within the header, into the
// group-by box and back, off the view with and without hiding allowed; the
// drag image and arrows while dragging.
#include <gtest/gtest.h>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/table/column_moving.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/group_by_box.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class ColumnMovingTest : public GridLayoutTest {
protected:
    // On a grid of its own when given one.
    TcxGridTableView* Stops(TcxGrid* target = nullptr) {
        TcxGridTableView* view = StopsTable({"Рынок", "Школа", "Больница"}, target);
        view->OptionsView()->SetGroupByBox(true);
        view->OnColumnPosChanged = [this](TcxCustomGridView*, TcxGridColumn*) { ++posEvents; };
        Settle(view);
        return view;
    }
    TRect HeaderRect(TcxGridTableView* view, int visibleIndex) {
        return Info(view)->HeaderViewInfo()->Items(visibleIndex)->CellBounds;
    }
    TPoint Screen(TcxGridTableView* view, TPoint p) { return view->Site()->ClientToScreen(p); }
    // Presses at `from`, moves there in steps and, unless asked to hold,
    // releases; site coordinates.
    void Drag(TcxGridTableView* view, TPoint from, TPoint to, bool hold = false) {
        const TPoint a = Screen(view, from), b = Screen(view, to);
        Run(platform::GetDoubleClickTime() + 50);
        screen->MoveMouse(a.X, a.Y);
        Pump();
        screen->MouseDown(a.X, a.Y);
        Pump();
        for (int step = 1; step <= 6; ++step) {
            screen->MoveMouse(a.X + (b.X - a.X) * step / 6, a.Y + (b.Y - a.Y) * step / 6);
            Pump();
        }
        if (hold) return;
        screen->MouseUp(b.X, b.Y);
        Pump();
        Settle(view);
    }
    std::vector<std::string> Order(TcxGridTableView* view) {
        std::vector<std::string> captions;
        for (int i = 0; i < view->VisibleColumnTotal(); ++i) captions.push_back(view->VisibleColumnAt(i)->Caption());
        return captions;
    }
    int posEvents = 0;
};

TPoint LeftHalf(const TRect& r) { return {r.Left + r.Width() / 4, (r.Top + r.Bottom) / 2}; }
TPoint RightHalf(const TRect& r) { return {r.Right - r.Width() / 4, (r.Top + r.Bottom) / 2}; }

// A header dropped on its own halves changes nothing and fires nothing;
// dropped on the left half of another it goes before that one.
TEST_F(ColumnMovingTest, AHeaderMovesWithinTheHeader) {
    TcxGridTableView* view = Stops();
    const std::vector<std::string> start{"№", "Название", "Км", "Тариф"};
    ASSERT_EQ(Order(view), start);
    struct Case {
        const char* name;
        int target;
        bool rightHalf;
        std::vector<std::string> order;
        int events;
    };
    const Case cases[] = {
        {"own left half", 1, false, start, 0},
        {"own right half", 1, true, start, 0},
        {"next one's left half", 2, false, start, 0},
        {"before the last", 3, false, {"№", "Км", "Название", "Тариф"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posEvents = 0;
        const TRect source = HeaderRect(view, 1);
        const TRect target = HeaderRect(view, c.target);
        Drag(view, {(source.Left + source.Right) / 2, (source.Top + source.Bottom) / 2},
             c.rightHalf ? RightHalf(target) : LeftHalf(target));
        EXPECT_EQ(Order(view), c.order);
        EXPECT_EQ(posEvents, c.events);
    }
}

// Into the group-by box the column groups (and leaves the header); back
// onto the header it is ungrouped and shown where it is dropped.
TEST_F(ColumnMovingTest, AHeaderGoesIntoTheGroupByBoxAndBack) {
    TcxGridTableView* view = Stops();
    TcxGridColumn* name = view->ColumnAt(1);
    const TRect source = HeaderRect(view, 1);
    const TRect box = Info(view)->GroupByBoxViewInfo()->CellBounds;
    Drag(view, LeftHalf(source), {box.Left + 40, (box.Top + box.Bottom) / 2});
    EXPECT_EQ(name->GroupIndex(), 0);
    EXPECT_EQ(posEvents, 1);
    ASSERT_EQ(Info(view)->GroupByBoxViewInfo()->Count(), 1);
    const TRect grouped = Info(view)->GroupByBoxViewInfo()->Items(0)->CellBounds;
    const int before = Info(view)->HeaderViewInfo()->Count();
    const TRect last = HeaderRect(view, before - 1);
    Drag(view, LeftHalf(grouped), RightHalf(last));
    EXPECT_EQ(name->GroupIndex(), -1);
    EXPECT_TRUE(name->Visible());
    EXPECT_EQ(Order(view).back(), "Название");
    EXPECT_EQ(posEvents, 2);
}

// Dragged off the view a column is hidden only where hiding is allowed.
TEST_F(ColumnMovingTest, AHeaderDraggedOffTheViewHidesOnlyWhenAllowed) {
    for (const bool hiding : {false, true}) {
        SCOPED_TRACE(hiding);
        TcxGrid* target = hiding ? NewGrid(10, 10, 360, 260, grid->LookAndFeel()->Kind()) : grid;
        TcxGridTableView* view = Stops(target);
        view->OptionsCustomize()->SetColumnHiding(hiding);
        const TRect source = HeaderRect(view, 2);
        posEvents = 0;
        Drag(view, LeftHalf(source), {source.Left, Info(view)->ClientBounds().Bottom - 20});
        EXPECT_EQ(view->ColumnAt(2)->Visible(), !hiding);
        EXPECT_EQ(posEvents, hiding ? 1 : 0);
        target->SetVisible(false);
        Pump();
    }
}

// A handler that frees the column while its header is dragged: the drop
// touches nothing.
TEST_F(ColumnMovingTest, AColumnFreedWhileDraggedEndsTheDragQuietly) {
    TcxGridTableView* view = Stops();
    const TRect source = HeaderRect(view, 1);
    const TRect target = HeaderRect(view, 3);
    Drag(view, LeftHalf(source), LeftHalf(target), true);
    platform::TObject::Free(view->ColumnAt(1));
    Pump();
    const TPoint b = Screen(view, LeftHalf(target));
    screen->MouseUp(b.X, b.Y);
    Pump();
    EXPECT_EQ(Order(view), (std::vector<std::string>{"№", "Км", "Тариф"}));
    EXPECT_EQ(posEvents, 0);
}

// The drag image and the arrows while a header is dragged over the header
// and over the group-by box.
TEST_F(ColumnMovingTest, SheetsOfAColumnDrag) {
    TcxGridTableView* view = Stops();
    const TRect source = HeaderRect(view, 1);
    Drag(view, LeftHalf(source), LeftHalf(HeaderRect(view, 3)), true);
    auto* moving = dynamic_cast<TcxGridColumnHeaderMovingObject*>(view->Site()->DragAndDropObject());
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->DestinationKind(), ickHeader);
    // The image keeps the grabbed point under the mouse.
    const TPoint mouse = Screen(view, LeftHalf(HeaderRect(view, 3)));
    const TPoint grab{LeftHalf(source).X - source.Left, LeftHalf(source).Y - source.Top};
    EXPECT_EQ(moving->ItemDragImage()->Left(), mouse.X - grab.X);
    EXPECT_EQ(moving->ItemDragImage()->Top(), mouse.Y - grab.Y);
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_column_drag_header.png")));
    const TRect box = Info(view)->GroupByBoxViewInfo()->CellBounds;
    const TPoint over = Screen(view, {box.Left + 60, (box.Top + box.Bottom) / 2});
    screen->MoveMouse(over.X, over.Y);
    Pump();
    EXPECT_EQ(moving->DestinationKind(), ickGroupByBox);
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_column_drag_group_box.png")));
    screen->KeyDown(platform::VK_ESCAPE);
    screen->KeyUp(platform::VK_ESCAPE);
    Pump();
    screen->MouseUp(over.X, over.Y);
    Pump();
}

}  // namespace
}  // namespace grid::testing
