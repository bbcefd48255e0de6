// Cells: calculation, text flags and placement, the press, release and
// leave rules, the capture, hints of cut text, custom draw, and a cell that
// goes while it holds the capture or the tracking.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/grid/view/grid_popup.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using foundation::cxAlignBottom;
using foundation::cxAlignHCenter;
using foundation::cxAlignLeft;
using foundation::cxAlignRight;
using foundation::cxAlignTop;
using foundation::cxAlignVCenter;
using foundation::cxShowEndEllipsis;
using foundation::cxSingleLine;
using foundation::cxWordBreak;
using platform::TPoint;
using platform::TRect;

using CellTest = ViewTest;

TEST_F(CellTest, CalculateTakesTheCalculatedSizeForMinusOne) {
    TTestView* view = NewCellsView();
    TTestCell cell(view->ViewInfo(), 0, 0);
    cell.calculatedWidth = 33;
    cell.calculatedHeight = 17;
    cell.Calculate(10, 20, -1, -1);
    EXPECT_EQ(cell.CellBounds, (TRect{10, 20, 43, 37}));
    EXPECT_TRUE(cell.IsCalculated);
    cell.Calculate(10, 20, 5, -1);
    EXPECT_EQ(cell.CellBounds, (TRect{10, 20, 15, 37}));
    // A rectangle turned inside out is a cell of no size, not a negative one.
    cell.CalculateRect({50, 60, 40, 55});
    EXPECT_EQ(cell.CellBounds, (TRect{50, 60, 50, 60}));
}

// A cell answers a point with a hit test of its class naming it, or with
// none: outside its bounds, when hidden, or outside a limited visible area.
TEST_F(CellTest, HitTestAnswersOnlyPointsInsideAVisibleCell) {
    TTestView* view = NewCellsView();
    struct TVisibleAreaCell : TTestCell {
        using TTestCell::TTestCell;
        TRect visibleArea{};
        void GetVisibleAreaBounds(TRect& r) override { r = visibleArea; }
    };
    struct Case {
        const char* name;
        TPoint p;
        bool shown;
        TRect visibleArea;
        bool hit;
    };
    const Case cases[] = {
        {"inside", {15, 25}, true, {}, true},
        {"top left corner", {10, 20}, true, {}, true},
        {"right edge", {40, 25}, true, {}, false},
        {"bottom edge", {15, 30}, true, {}, false},
        {"left of it", {9, 25}, true, {}, false},
        {"above it", {15, 19}, true, {}, false},
        {"hidden", {15, 25}, false, {}, false},
        {"inside the visible area", {15, 25}, true, {10, 20, 20, 30}, true},
        {"outside the visible area", {25, 25}, true, {10, 20, 20, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVisibleAreaCell cell(view->ViewInfo(), 0, 0);
        cell.Calculate(10, 20, 30, 10);
        cell.Shown = c.shown;
        cell.visibleArea = c.visibleArea;
        TcxCustomGridHitTest* hit = cell.GetHitTest(c.p);
        ASSERT_EQ(hit != nullptr, c.hit);
        if (!hit) continue;
        EXPECT_EQ(hit->HitTestCode(), 99);
        EXPECT_EQ(hit->HitCell(), &cell);
        EXPECT_EQ(hit->HitPoint, c.p);
    }
}

TEST_F(CellTest, TextFlagsFollowAlignmentLineModeAndEllipsis) {
    TTestView* view = NewCellsView();
    struct Case {
        platform::TAlignment horz;
        foundation::TcxAlignmentVert vert;
        bool multiLine, ellipsis;
        unsigned expected;
    };
    const Case cases[] = {
        {platform::taLeftJustify, foundation::vaTop, false, false, cxAlignLeft | cxAlignTop | cxSingleLine},
        {platform::taRightJustify, foundation::vaBottom, false, true,
         cxAlignRight | cxAlignBottom | cxSingleLine | cxShowEndEllipsis},
        {platform::taCenter, foundation::vaCenter, true, false, cxAlignHCenter | cxAlignVCenter | cxWordBreak},
        {platform::taCenter, foundation::vaTop, true, true, cxAlignHCenter | cxAlignTop | cxWordBreak | cxShowEndEllipsis},
    };
    for (const Case& c : cases) {
        TTestCell cell(view->ViewInfo(), 0, 0);
        cell.horz = c.horz;
        cell.vert = c.vert;
        cell.multiLine = c.multiLine;
        cell.ellipsis = c.ellipsis;
        cell.Calculate(0, 0, 100, 40);
        EXPECT_EQ(cell.GetTextAttributes(true), c.expected) << c.horz << " " << c.vert << " " << c.multiLine;
        // The flags are left 1, right 2, centred 4, top 8, bottom 16,
        // vertically centred 32, single line 64, word break 1024, ellipsis 2048.
        EXPECT_EQ(cell.GetTextAttributes(true) & ~0xC7Fu, 0u);
    }
    // Measuring follows the line mode of the data, painting that of painting.
    TTestCell cell(view->ViewInfo(), 0, 0);
    cell.Calculate(0, 0, 100, 40);
    cell.IsMultiLinePainting = true;
    EXPECT_TRUE(cell.GetTextAttributes(false) & cxSingleLine);
    EXPECT_TRUE(cell.GetTextAttributes(true) & cxWordBreak);
}

TEST_F(CellTest, TheTextRectangleSitsWhereTheAlignmentsPutIt) {
    TTestView* view = NewCellsView();
    struct Case {
        platform::TAlignment horz;
        foundation::TcxAlignmentVert vert;
    };
    for (const Case& c : {Case{platform::taLeftJustify, foundation::vaTop}, Case{platform::taCenter, foundation::vaCenter},
                          Case{platform::taRightJustify, foundation::vaBottom}}) {
        TTestCell cell(view->ViewInfo(), 0, 0);
        cell.horz = c.horz;
        cell.vert = c.vert;
        cell.text = "Км";
        cell.Calculate(0, 0, 121, 41);
        const TRect area = cell.TextAreaBounds();
        const TRect r = cell.AlignedTextRect();
        const int w = cell.TextWidth(), h = cell.TextHeight();
        ASSERT_GT(w, 0);
        EXPECT_EQ(r.Width(), w);
        EXPECT_EQ(r.Height(), h);
        const int left = c.horz == platform::taLeftJustify ? area.Left
                         : c.horz == platform::taCenter    ? area.Left + (area.Width() - w) / 2
                                                           : area.Right - w;
        const int top = c.vert == foundation::vaTop      ? area.Top
                        : c.vert == foundation::vaCenter ? area.Top + (area.Height() - h) / 2
                                                         : area.Bottom - h;
        EXPECT_EQ(r.Left, left);
        EXPECT_EQ(r.Top, top);
    }
}

// --- Press, release, leave ---------------------------------------------------------------

TEST_F(CellTest, APressedCellClicksOnlyWhenReleasedOverIt) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    TTestCell* cell = view->TestViewInfo()->Cell(1, 1);
    Press(site, Middle(cell));
    cell = view->TestViewInfo()->Cell(1, 1);
    EXPECT_EQ(cell->CellState(), gcsPressed);
    EXPECT_EQ(site->MouseCaptureObject(), cell);
    Release(site, Middle(cell));
    EXPECT_EQ(cell->CellState(), gcsNormal);
    EXPECT_EQ(cell->clicks, 1);
    EXPECT_EQ(site->MouseCaptureObject(), nullptr);

    // Pressed, dragged away (the capture keeps it: hot), released elsewhere.
    Press(site, Middle(cell));
    MoveTo(site, Middle(view->TestViewInfo()->Cell(3, 2)));
    EXPECT_EQ(cell->CellState(), gcsHot);
    MoveTo(site, Middle(cell));
    EXPECT_EQ(cell->CellState(), gcsPressed);
    MoveTo(site, Middle(view->TestViewInfo()->Cell(3, 2)));
    Release(site, Middle(view->TestViewInfo()->Cell(3, 2)));
    EXPECT_EQ(cell->CellState(), gcsNormal);
    EXPECT_EQ(cell->clicks, 1);
}

TEST_F(CellTest, AHotCellTurnsNormalWhenTheMouseLeavesIt) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    TTestCell* cell = view->TestViewInfo()->Cell(0, 0);
    MoveTo(site, Middle(cell));
    EXPECT_EQ(cell->CellState(), gcsHot);
    EXPECT_TRUE(foundation::IsCallerTracked(cell));
    screen->MoveMouse(790, 590);
    Run(50);
    EXPECT_EQ(cell->CellState(), gcsNormal);
    EXPECT_FALSE(foundation::IsCallerTracked(cell));
}

// A press on a cell with a popup toggles it between hot and pressed; the
// popup shows while it is pressed and its closing returns the cell to hot
// while the mouse rests on it, else to normal.
TEST_F(CellTest, ACellWithAPopupTogglesOnEachPress) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    auto* popup = new TcxCustomGridPopup(view);
    view->TestViewInfo()->setUp = [popup](TTestCell* c) {
        if (c->column == 2 && c->row == 0) c->popup = popup;
    };
    view->ViewInfo()->Recalculate();
    TTestCell* cell = view->TestViewInfo()->Cell(2, 0);
    MoveTo(site, Middle(cell));
    ASSERT_EQ(cell->CellState(), gcsHot);
    cell->MouseDown(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
    EXPECT_EQ(cell->CellState(), gcsPressed);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->Owner(), static_cast<IcxCustomGridPopupOwner*>(cell));
    // Releasing does not click a cell with a popup.
    EXPECT_FALSE(cell->MouseUp(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0));
    EXPECT_EQ(cell->CellState(), gcsPressed);
    popup->ClosePopup();
    EXPECT_EQ(cell->CellState(), gcsHot);
    cell->MouseDown(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
    EXPECT_TRUE(popup->IsShown());
    MoveTo(site, Middle(view->TestViewInfo()->Cell(3, 2)));
    popup->ClosePopup();
    EXPECT_EQ(cell->CellState(), gcsNormal);
    // A normal cell with a popup stays as it is on a press; a hot one opens.
    cell->MouseDown(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
    EXPECT_EQ(cell->CellState(), gcsNormal);
    cell->SetState(gcsHot);
    cell->MouseDown(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
    EXPECT_EQ(cell->CellState(), gcsPressed);
    cell->MouseDown(view->ViewInfo()->GetHitTest(Middle(cell)), platform::mbLeft, 0);
    EXPECT_EQ(cell->CellState(), gcsHot);
    // A cell freed while its popup shows closes it.
    cell->SetState(gcsPressed);
    ASSERT_TRUE(popup->IsShown());
    view->ViewInfo()->Recalculate();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->Owner(), nullptr);
    platform::TObject::Free(popup);
}

// Cells are freed and remade on every recalculation. One that held the
// capture or the mouse tracking gives them up as it goes, so the next move,
// release or leave reaches no freed cell.
TEST_F(CellTest, ACellFreedWhilePressedOrHotLeavesNoCaptureOrTrackingBehind) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    TTestCell* pressed = view->TestViewInfo()->Cell(1, 0);
    Press(site, Middle(pressed));
    ASSERT_EQ(site->MouseCaptureObject(), pressed);
    view->ViewInfo()->Recalculate();
    EXPECT_EQ(site->MouseCaptureObject(), nullptr);
    MoveTo(site, Middle(view->TestViewInfo()->Cell(2, 2)));
    Release(site, Middle(view->TestViewInfo()->Cell(2, 2)));

    TTestCell* hot = view->TestViewInfo()->Cell(0, 2);
    MoveTo(site, Middle(hot));
    ASSERT_TRUE(foundation::IsCallerTracked(hot));
    const int trackers = foundation::MouseTrackingCount();
    view->ViewInfo()->Recalculate();
    EXPECT_EQ(foundation::MouseTrackingCount(), trackers - 1);
    screen->MoveMouse(790, 590);
    Run(50);
    // A data change while a cell is held: the layout is remade under the
    // lock and the held cell goes with it.
    Press(site, Middle(view->TestViewInfo()->Cell(3, 1)));
    view->LockUpdates();
    view->LayoutChanged();
    view->UnlockUpdates();
    EXPECT_EQ(site->MouseCaptureObject(), nullptr);
    Release(site, {5, 5});
}

TEST_F(CellTest, AFreedCellLeavesItsHitTestWithoutACell) {
    TTestView* view = NewCellsView();
    TTestCell* cell = view->TestViewInfo()->Cell(2, 1);
    TcxCustomGridHitTest* hitTest = view->ViewInfo()->GetHitTest(Middle(cell));
    ASSERT_EQ(hitTest->HitCell(), cell);
    EXPECT_EQ(cell->LinkedHitTest(), hitTest);
    view->ViewInfo()->Recalculate();
    EXPECT_EQ(hitTest->HitCell(), nullptr);
    // The same hit test at another point links the new cell and unlinks the
    // old one.
    TTestCell* first = view->TestViewInfo()->Cell(0, 0);
    TTestCell* second = view->TestViewInfo()->Cell(1, 0);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(Middle(first)), hitTest);
    EXPECT_EQ(view->ViewInfo()->GetHitTest(Middle(second)), hitTest);
    EXPECT_EQ(hitTest->HitPoint, Middle(second));
    EXPECT_EQ(first->LinkedHitTest(), nullptr);
    EXPECT_EQ(second->LinkedHitTest(), hitTest);
}

// --- Custom draw -------------------------------------------------------------------------

TEST_F(CellTest, CustomDrawThatLeavesTheDrawingChangesTheColoursForThisPaintOnly) {
    TTestView* view = NewCellsView(nullptr, [](TTestCell* c) {
        if (c->column != 0 || c->row != 0) return;
        c->customDraw = [](foundation::TcxCanvas* canvas) {
            canvas->SetBrushColor(platform::clRed);
            return false;
        };
    });
    TTestCell* cell = view->TestViewInfo()->Cell(0, 0);
    const platform::TColor before = cell->ViewParams.Color;
    view->Site()->Repaint();
    Pump();
    const TPoint p = view->Site()->ClientToScreen({cell->CellBounds.Left + 3, cell->CellBounds.Bottom - 3});
    EXPECT_EQ(screen->ScreenPixel(p.X, p.Y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(cell->ViewParams.Color, before);
    // A handler that draws itself leaves the default drawing out.
    cell->customDraw = [](foundation::TcxCanvas* canvas) {
        canvas->FillWithColor({0, 0, 90, 24}, platform::clLime);
        return true;
    };
    view->Site()->Repaint();
    Pump();
    EXPECT_EQ(screen->ScreenPixel(p.X, p.Y) & 0xFFFFFF, 0x00FF00u);
}

// The fills after a cell's text take the brush as solid and without a
// bitmap, whatever the brush was when the cell began.
TEST_F(CellTest, APaintedTextLeavesTheBrushSolidWithoutABitmap) {
    TTestView* view = NewCellsView();
    TTestCell cell(view->ViewInfo(), 0, 0);
    cell.Calculate(0, 0, 90, 24);
    cell.DisplayText = "Остановка";
    platform::TBitmap surface;
    surface.SetSize(100, 30);
    platform::TBitmap pattern;
    pattern.SetSize(8, 8);
    foundation::TcxCanvas canvas(surface.Canvas());
    platform::TBrush* brush = canvas.CurrentBrush();
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    for (const Case& c : {Case{"clear", [&] { brush->SetStyle(platform::bsClear); }},
                          Case{"bitmap", [&] { brush->SetBitmap(&pattern); }},
                          Case{"solid", [&] { brush->SetStyle(platform::bsSolid); }}}) {
        SCOPED_TRACE(c.name);
        c.set();
        cell.Paint(&canvas);
        EXPECT_EQ(brush->Style(), platform::bsSolid);
        EXPECT_EQ(brush->Bitmap(), nullptr);
    }
}

// Cells freed in any order leave the view's list with the others in the
// order they came, and the topmost of those still answers a hit test.
TEST_F(CellTest, FreedCellsLeaveTheOthersInOrder) {
    TTestView* view = NewCellsView();
    TcxCustomGridViewInfo* viewInfo = view->ViewInfo();
    struct Case {
        const char* name;
        std::vector<int> freed;
    };
    for (const Case& c : {Case{"none", {}}, Case{"every other", {0, 2, 4, 6, 8, 10}},
                          Case{"from the end", {11, 10, 9, 8, 7, 6, 5}}, Case{"all but one", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}},
                          Case{"scattered", {7, 1, 11, 3, 0, 9, 4, 8}}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TTestCell>> cells;
        for (int i = 0; i < 12; ++i) {
            cells.push_back(std::make_unique<TTestCell>(viewInfo, 100 + i, 0));
            cells.back()->Calculate(500, 500, 10, 10);
        }
        for (int i : c.freed) cells[static_cast<std::size_t>(i)].reset();
        std::vector<int> kept, listed;
        for (int i = 0; i < 12; ++i)
            if (cells[static_cast<std::size_t>(i)]) kept.push_back(100 + i);
        for (TcxCustomGridCellViewInfo* cell : viewInfo->Cells())
            if (auto* test = dynamic_cast<TTestCell*>(cell); test && test->column >= 100) listed.push_back(test->column);
        EXPECT_EQ(listed, kept);
        TcxCustomGridHitTest* hit = viewInfo->GetHitTest({505, 505});
        ASSERT_NE(hit, nullptr);
        auto* top = dynamic_cast<TTestCell*>(hit->HitCell());
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->column, kept.back());
    }
}

}  // namespace
}  // namespace grid::testing
