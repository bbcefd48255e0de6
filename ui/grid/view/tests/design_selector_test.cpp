// The design selector and design controllers, with a stand-in for the form
// designer: the corner triangle of a view in a grid being designed, its hit
// code and cursor, its press selecting the view, its four colours, and
// nothing made or asked while no designer is attached.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/grid/view/design_selector.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;

class TFakeDesigner : public IcxGridDesigner {
public:
    bool IsObjectSelected(platform::TObject* object) override {
        return std::find(selection.begin(), selection.end(), object) != selection.end();
    }
    // Without clearing, the object goes to the end, and one already selected would be listed
    // twice. The counter rises only here, so a test can assign the selection directly without
    // disturbing it.
    void SelectObject(platform::TObject* object, bool clearSelection) override {
        if (clearSelection) selection.clear();
        selection.push_back(object);
        ++selects;
    }
    void SelectObjects(const std::vector<platform::TObject*>& objects) override { selection = objects; }
    void UnselectObject(platform::TObject* object) override { std::erase(selection, object); }
    // In order of selection; the tests compare the whole vector, so the order counts.
    std::vector<platform::TObject*> selection;
    int selects = 0;
};

class DesignSelectorTest : public ViewTest {
protected:
    TTestView* NewDesignedView(TcxGrid* target = nullptr) {
        if (!target) target = grid;
        // The design state and the designer are set before the view is made, so the view is
        // created in a grid that is already being designed.
        target->SetDesigning(true, false);
        SetGridDesigner(target, &designer);
        return NewCellsView(target);
    }
    void TearDown() override {
        // The designer is a member of the fixture, so the grid lets go of it before the base tears
        // down. This covers only the fixture's own grid; a test that designs further grids
        // detaches them itself.
        SetGridDesigner(grid, nullptr);
        ViewTest::TearDown();
    }
    TFakeDesigner designer;
};

TEST_F(DesignSelectorTest, ARunningGridHasNoSelector) {
    TTestView* view = NewCellsView();
    EXPECT_EQ(view->ViewInfo()->DesignSelector(), nullptr);
    EXPECT_EQ(view->Controller()->DesignController(), nullptr);
    // This point would lie in the corner triangle of a designed view; here the ordinary test cell
    // answers with its 99.
    EXPECT_EQ(view->ViewInfo()->GetHitTest({2, 2})->HitTestCode(), 99);
}

TEST_F(DesignSelectorTest, TheTriangleAnswersCode3WithTheHandCursor) {
    TTestView* view = NewDesignedView();
    TcxGridDesignSelectorViewInfo* selector = view->ViewInfo()->DesignSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->CellBounds, (platform::TRect{0, 0, 20, 20}));
    // The cell is a 20 by 20 square, but only the half at the view's corner counts: 3 + 3 = 6
    // falls short of the diagonal at 20, while 17 + 17 = 34 lies past it.
    TcxCustomGridHitTest* hitTest = view->ViewInfo()->GetHitTest({3, 3});
    EXPECT_EQ(hitTest->HitTestCode(), 3);
    EXPECT_EQ(hitTest->Cursor(), -2099);
    EXPECT_TRUE(view->Controller()->IsDesignHitTest(hitTest));
    // Past the diagonal the cell beneath answers.
    EXPECT_EQ(view->ViewInfo()->GetHitTest({17, 17})->HitTestCode(), 99);
    EXPECT_FALSE(view->Controller()->IsDesignHitTest(view->ViewInfo()->GetHitTest({17, 17})));
}

TEST_F(DesignSelectorTest, ALeftPressSelectsTheViewShiftAddsIt) {
    TTestView* view = NewDesignedView();
    platform::TObject other;
    // Another object is selected beforehand, so the result shows whether the press replaced the
    // selection or added to it.
    designer.selection = {&other};
    view->Controller()->MouseDown(platform::mbLeft, 0, 3, 3);
    EXPECT_EQ(designer.selection, (std::vector<platform::TObject*>{view}));
    designer.selection = {&other};
    view->Controller()->MouseDown(platform::mbLeft, platform::ssShift, 3, 3);
    EXPECT_EQ(designer.selection, (std::vector<platform::TObject*>{&other, view}));
    // The right button takes the ordinary cell handling: no selection.
    view->Controller()->MouseDown(platform::mbRight, 0, 3, 3);
    // Two calls, one for each left press; the right press added none.
    EXPECT_EQ(designer.selects, 2);
}

TEST_F(DesignSelectorTest, FourColoursBySelectionAndHotState) {
    TTestView* view = NewDesignedView();
    TcxGridDesignSelectorViewInfo* selector = view->ViewInfo()->DesignSelector();
    struct Case {
        bool selected, hot;
        platform::TColor color, textColor;
    };
    // Hovering changes the fill in both pairs, but the text colour only when the view is selected.
    for (const Case& c : {Case{false, false, 0x8DD5FF, 0x3695F2}, Case{false, true, 0x68B7F9, 0x3695F2},
                          Case{true, false, 0xE4C19D, 0xAF8C68}, Case{true, true, 0xD69E67, 0x808080}}) {
        // The selection changes without the selector being told, so the colours come out right
        // only if GetViewParams asks the designer on each call.
        designer.selection.clear();
        if (c.selected) designer.selection.push_back(view);
        selector->SetState(c.hot ? gcsHot : gcsNormal);
        foundation::TcxStyleParams params;
        selector->GetViewParams(params);
        EXPECT_EQ(params.Color, c.color);
        EXPECT_EQ(params.TextColor, c.textColor);
    }
    selector->SetState(gcsNormal);
}

TEST_F(DesignSelectorTest, WithoutADesignerTheCallsDoNothing) {
    TTestView* view = NewDesignedView();
    // The view was made with a designer attached, so its design controller exists and has to cope
    // with the designer being gone.
    SetGridDesigner(grid, nullptr);
    TcxGridViewDesignController* design = view->Controller()->DesignController();
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(design->IsObjectSelected(view));
    design->SelectObject(view, true);
    std::vector<platform::TObject*> objects{view};
    design->SelectObjects(objects);
    design->UnselectObject(view);
    // Still empty: neither selecting call reached the designer that was detached.
    EXPECT_TRUE(designer.selection.empty());
    // A pattern's objects map to themselves.
    EXPECT_EQ(design->GetDesignObject(view), view);
    TcxGridDesignController gridDesign(grid);
    EXPECT_EQ(gridDesign.GetControl(), grid);
}

TEST_F(DesignSelectorTest, SheetOfTheFourColours) {
    form->SetClientSize(400, 120);
    grid->SetVisible(false);
    std::vector<TcxGrid*> grids;
    for (int i = 0; i < 4; ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(5 + i * 95, 5, 90, 100);
        TTestView* view = NewDesignedView(target);
        // The index covers the four combinations: 0 plain, 1 hot, 2 selected, 3 selected and hot.
        // All four grids share one designer, so its selection ends up holding the last two views.
        if (i >= 2) designer.selection.push_back(view);
        if (i % 2 == 1) view->ViewInfo()->DesignSelector()->SetState(gcsHot);
        grids.push_back(target);
    }
    // Refreshed once all states are set, so that the picture shows the final selection.
    for (TcxGrid* g : grids) g->RefreshViews(false);
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_design_selectors.png")));
    // TearDown detaches only the fixture's grid, so these four are detached here, before the
    // designer goes.
    for (TcxGrid* g : grids) SetGridDesigner(g, nullptr);
}

}  // namespace
}  // namespace grid::testing
