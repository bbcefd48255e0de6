// Hit tests: one shared instance per class, the codes and cursors of the
// view layer, the customization form over the cells, and the select-row
// cursor the grid draws and installs.
#include <gtest/gtest.h>

#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;

using HitTestTest = ViewTest;

TEST_F(HitTestTest, EachClassHasOneInstanceThatEveryRequestOverwrites) {
    // The registry is shared with other tests, which may already have created these instances. The
    // count can thus grow by two at most, one for each class requested here, and may not grow at
    // all.
    const int before = GridHitTests()->Count();
    auto* first = GetHitTest<TcxGridViewNoneHitTest>({1, 2});
    auto* second = GetHitTest<TcxGridViewNoneHitTest>({30, 40});
    EXPECT_EQ(first, second);
    // The first pointer now shows the second point, 30, 40, because both requests returned the
    // same object. A caller must read what it needs from a hit test before asking for another of
    // that class.
    EXPECT_EQ(first->HitPoint, (TPoint{30, 40}));
    EXPECT_EQ(&first->ClassType(), &TcxGridViewNoneHitTest::StaticClass());
    // A descendant class is an instance of its own.
    auto* form = GetHitTest<TcxGridCustomizationFormHitTest>({1, 1});
    // The pointers have different types, so both are cast to the common base to compare the
    // objects' addresses.
    EXPECT_NE(static_cast<TcxCustomGridHitTest*>(form), static_cast<TcxCustomGridHitTest*>(first));
    EXPECT_LE(GridHitTests()->Count(), before + 2);
}

TEST_F(HitTestTest, CodesAndCursorsOfTheViewLayer) {
    struct Case {
        TcxCustomGridHitTestClass cls;
        int code;
        platform::TCursor cursor;
    };
    // The two "none" classes share code 0, so a code alone does not tell which class answered. In
    // this table the design selector is the one entry with a cursor of its own.
    const Case cases[] = {
        {&TcxGridNoneHitTest::StaticClass(), 0, 0},
        {&TcxGridViewNoneHitTest::StaticClass(), 0, 0},
        {&TcxGridCustomizationFormHitTest::StaticClass(), 2, 0},
        {&TcxGridDesignSelectorHitTest::StaticClass(), 3, -2099},
        {&TcxGridDetailsSiteTabHitTest::StaticClass(), 50, 0},
    };
    for (const Case& c : cases) {
        // Here the class is passed as a value and not as a template argument, which lets one loop
        // go through the table.
        TcxCustomGridHitTest* hitTest = GetHitTest(c.cls, {0, 0});
        EXPECT_EQ(hitTest->HitTestCode(), c.code) << c.cls->name;
        EXPECT_EQ(hitTest->Cursor(), c.cursor) << c.cls->name;
        EXPECT_EQ(hitTest->DragAndDropObjectClass(), nullptr);
    }
    // These fix the cursor numbers themselves: a run from 2108 to 2113, with the select-row cursor
    // apart at 4007. Renumbering a constant fails here even if the code using it still agrees with
    // itself.
    EXPECT_EQ(GridRemoveCursor, 2108);
    EXPECT_EQ(GridVertSizeCursor, 2109);
    EXPECT_EQ(GridHorzSizeCursor, 2110);
    EXPECT_EQ(GridMultiDragCursor, 2111);
    EXPECT_EQ(GridNoDropCursor, 2112);
    EXPECT_EQ(GridDragCursor, 2113);
    EXPECT_EQ(GridSelectRowCursor, 4007);
}

TEST_F(HitTestTest, TheSelectRowCursorIsDrawnAndInstalledUnder4007) {
    platform::HCURSOR cursor = platform::Screen->Cursors(4007);
    ASSERT_NE(cursor, nullptr);
    // The number and the resource name must lead to the same handle, not to two cursors that look
    // alike.
    EXPECT_EQ(cursor, platform::LoadCursor(nullptr, "CX_GRIDSELECTROWCURSOR"));
    platform::CursorImage image;
    ASSERT_TRUE(platform::GetCursorImage(cursor, image));
    EXPECT_EQ(image.standardId, 0);
    EXPECT_EQ(image.hotSpot.X, 14);
    // The arrow's shaft is black, its rim white, the rest clear.
    auto pixel = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y * image.width + x)]; };
    // Pixels are stored row by row with alpha in the top byte. In an image 32 wide, the point (5,
    // 6) would be entry 6 * 32 + 5 = 197.
    EXPECT_EQ(pixel(5, 6), 0xFF000000u);
    EXPECT_EQ(pixel(0, 4), 0xFFFFFFFFu);
    // Alpha alone is compared, since the colour of a fully clear pixel does not matter.
    EXPECT_EQ(pixel(20, 20) >> 24, 0u);
}

TEST_F(HitTestTest, TheCursorOverAPointIsItsHitTests) {
    TTestView* view = NewCellsView();
    TTestCell* cell = view->TestViewInfo()->Cell(1, 1);
    // The registry holds the very object that the cells' hit tests return, so a cursor set on it
    // here shows up when the site looks for the cursor at a point.
    auto* shared = static_cast<TTestCellHitTest*>(GridHitTests()->Get(&TTestCellHitTest::StaticClass()));
    shared->cursor = GridHorzSizeCursor;
    EXPECT_EQ(view->Site()->CursorAtPoint(Middle(cell).X, Middle(cell).Y), GridHorzSizeCursor);
    // Nothing there: the control's own cursor.
    EXPECT_EQ(view->Site()->CursorAtPoint(5, 190), platform::crDefault);
    // The shared instance outlives this test, so its cursor is cleared for the tests that follow.
    shared->cursor = 0;
}

TEST_F(HitTestTest, TheCustomizationFormWinsOverTheCellsItCovers) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    // A cell towards the bottom right is chosen because the form opens at that corner of the site.
    TTestCell* cell = view->TestViewInfo()->Cell(3, 2);
    const TPoint p{cell->CellBounds.Left + 5, cell->CellBounds.Top + 5};
    // Code 99 belongs to the test's own cells. Checking it before the form opens proves that there
    // is a cell at the point to be covered.
    EXPECT_EQ(view->ViewInfo()->GetHitTest(p)->HitTestCode(), 99);
    view->Controller()->SetCustomization(true);
    TcxCustomGridCustomizationForm* form = view->Controller()->CustomizationForm();
    ASSERT_NE(form, nullptr);
    const platform::TRect formBounds = form->BoundsRect();
    const TPoint screenPoint = site->ClientToScreen(p);
    // The form's bounds are in screen coordinates while p is relative to the site, hence the
    // conversion. If the default placement ever missed this point the test stops here, as the
    // checks below would mean nothing.
    ASSERT_TRUE(platform::PtInRect(&formBounds, screenPoint));
    TcxCustomGridHitTest* hitTest = view->ViewInfo()->GetHitTest(p);
    EXPECT_EQ(hitTest->HitTestCode(), 2);
    // No cell is reported although one lies under the form, while the view is still filled in.
    EXPECT_EQ(hitTest->HitCell(), nullptr);
    EXPECT_EQ(static_cast<TcxCustomGridViewHitTest*>(hitTest)->HitView(), view);
    // Where the form does not reach, the cells answer.
    EXPECT_EQ(view->ViewInfo()->GetHitTest({5, 5})->HitTestCode(), 99);
    // The same point must go back to the cell as soon as the mode is off, with no trace of the
    // form left in the hit testing.
    view->Controller()->SetCustomization(false);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(p)->HitTestCode(), 99);
}

}  // namespace
}  // namespace grid::testing
