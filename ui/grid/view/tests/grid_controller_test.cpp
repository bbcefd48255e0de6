// The controller base: hints of cut text and their watch, customization
// on and off, the default placement of the form, the site parked rather
// than removed while its view keeps the focus, and actions passed on to
// the focused view's data controller.
#include <gtest/gtest.h>

#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/hint_window.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Counts the times a hint is put on the screen.
class TCountingHintWindow : public platform::Derive<TCountingHintWindow, platform::THintWindow> {
public:
    using CreateArg = platform::TComponent*;
    explicit TCountingHintWindow(platform::TComponent* owner) : Derive(owner) {}
    void ActivateHint(TRect rect, const std::string& text) override {
        ++activations;
        THintWindow::ActivateHint(rect, text);
    }
    // Static because the tests hand over the window class and not an instance, so the count must
    // be readable without knowing which window was made. It carries over between tests, hence the
    // reset in SetUp.
    static inline int activations = 0;
};

// Makes the program use the counting hint window for the length of one test. The hint window class
// is a setting outside the fixture, so the old value is kept here and put back afterwards.
class ControllerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        savedHintClass = platform::HintWindowClass();
        // HintWindowClass() gives a reference to the setting itself, so assigning to it replaces
        // the class. This has to happen before a test brings up its first hint, or activations
        // would not be counted.
        platform::HintWindowClass() = platform::THintWindowClass::Of<TCountingHintWindow>();
        TCountingHintWindow::activations = 0;
        screen->ActivateApplication(form->Handle());
        Pump();
    }
    void TearDown() override {
        // Put back before the base class tears down, so that tests of other fixtures do not
        // inherit the counting window.
        platform::HintWindowClass() = savedHintClass;
        ViewTest::TearDown();
    }
    platform::THintWindowClass savedHintClass;
};

// A cell of the test view whose text is cut (single or multi-line) or fits.
void MakeHintCells(TTestCell* c) {
    // Cells below row 0 keep the text they already have. In row 0, column 0 is cut on a single
    // line, column 1 fits, and column 2 is cut although it may wrap.
    if (c->row != 0) return;
    if (c->column == 0) c->text = "Очень длинное название остановки";
    if (c->column == 1) c->text = "Км";
    if (c->column == 2) {
        c->multiLine = true;
        c->text = "Первая строка вторая строка третья строка четвёртая строка";
    }
}

TEST_F(ControllerTest, AHintShowsOnlyForCutText) {
    TTestView* view = NewCellsView(nullptr, MakeHintCells);
    TcxCustomGridController* controller = view->Controller();
    TTestViewInfo* info = view->TestViewInfo();
    struct Case {
        int column;
        bool hint;
        bool multiLine;
    };
    // The order matters: the mouse goes from a cut cell to one that fits, so the second case also
    // proves that the first cell's hint is dropped and HintCell goes back to null. The third case
    // then shows a hint can come up again.
    for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, true, true}}) {
        MoveTo(view->Site(), Middle(info->Cell(c.column, 0)));
        EXPECT_EQ(controller->HintCell() != nullptr, c.hint) << c.column;
        if (!c.hint) continue;
        EXPECT_EQ(controller->HintCell(), info->Cell(c.column, 0));
        ASSERT_NE(controller->ActiveHintWindow(), nullptr);
        EXPECT_TRUE(controller->ActiveHintWindow()->IsHintShowing());
        EXPECT_EQ(controller->ActiveHintWindow()->Caption(), info->Cell(c.column, 0)->text);
        // A multi-line hint wraps at the width of the cell's text.
        const TRect window = controller->ActiveHintWindow()->BoundsRect();
        // The wrapped window may exceed the text area by at most 16 pixels. A single-line hint
        // must be wider than the text area instead, since it shows on one line the text that did
        // not fit there.
        if (c.multiLine)
            EXPECT_LE(window.Width(), info->Cell(c.column, 0)->TextAreaBounds().Width() + 16);
        else
            EXPECT_GT(window.Width(), info->Cell(c.column, 0)->TextAreaBounds().Width());
    }
}

TEST_F(ControllerTest, TheSameHintIsNotShownAgainAndLeavingForAnotherWindowHidesIt) {
    TTestView* view = NewCellsView(nullptr, MakeHintCells);
    TcxCustomGridController* controller = view->Controller();
    TTestCell* cell = view->TestViewInfo()->Cell(0, 0);
    MoveTo(view->Site(), Middle(cell));
    ASSERT_EQ(TCountingHintWindow::activations, 1);
    // Three pixels right and one down is still the same cell, so the hint must stay up without a
    // second ActivateHint. The count staying at 1 proves this, as a repeated activation would
    // leave the window looking the same.
    MoveTo(view->Site(), {Middle(cell).X + 3, Middle(cell).Y + 1});
    EXPECT_EQ(TCountingHintWindow::activations, 1);
    EXPECT_TRUE(controller->ActiveHintWindow()->IsHintShowing());
    // The timer exists while the hint shows and must be gone once it is hidden, as checked below.
    ASSERT_NE(controller->HintCheckTimer(), nullptr);

    auto* other = new platform::TForm(platform::Application);
    other->SetBounds(450, 380, 200, 150);
    other->Show();
    Pump();
    // The point (500, 450) is inside the other form, which spans 450 to 650 across and 380 to 530
    // down. The mouse is then over a window that is not the site, and Run gives the controller
    // time to notice.
    screen->MoveMouse(500, 450);
    Run(100);
    EXPECT_EQ(controller->HintCell(), nullptr);
    EXPECT_FALSE(controller->ActiveHintWindow()->IsHintShowing());
    EXPECT_EQ(controller->HintCheckTimer(), nullptr);
    // Hiding the window is not enough: the controller must also leave the mouse tracking, which
    // would otherwise go on holding it.
    EXPECT_FALSE(foundation::IsCallerTracked(controller));
    platform::TObject::Free(other);
}

TEST_F(ControllerTest, TheCustomizationFormOpensAtTheSitesCornerAndRemembersWhereItWas) {
    TTestView* view = NewCellsView();
    TcxCustomGridController* controller = view->Controller();
    TcxGridSite* site = view->Site();
    int notices = 0;
    // Called on both switches, so the count is 1 after customization goes on and 2 after it goes
    // off.
    view->OnCustomization = [&](platform::TObject*) { ++notices; };
    controller->SetCustomization(true);
    TcxCustomGridCustomizationForm* form = controller->CustomizationForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(notices, 1);
    const TPoint corner = site->ClientToScreen({site->ClientWidth(), site->ClientHeight()});
    // By default the form is 180 wide and 300 high, with its bottom right corner on that of the
    // site's client area. A corner at (600, 400) gives the rectangle 420, 100, 600, 400.
    EXPECT_EQ(form->BoundsRect(), (TRect{corner.X - 180, corner.Y - 300, corner.X, corner.Y}));
    EXPECT_EQ(form->Caption(), "Customization");
    form->SetBounds(20, 30, 200, 250);
    // Switching off leaves the controller without a form, yet the next one must open where this
    // one was: left 20, top 30, width 200 and height 250 come back as the rectangle 20, 30, 220,
    // 280. The form is asked for anew below because the earlier pointer no longer counts.
    controller->SetCustomization(false);
    EXPECT_EQ(controller->CustomizationForm(), nullptr);
    EXPECT_EQ(notices, 2);
    controller->SetCustomization(true);
    EXPECT_EQ(controller->CustomizationForm()->BoundsRect(), (TRect{20, 30, 220, 280}));
    // Closing the form by itself switches the mode off.
    controller->CustomizationForm()->Close();
    Pump();
    EXPECT_FALSE(controller->Customization());
    EXPECT_EQ(controller->CustomizationForm(), nullptr);
}

TEST_F(ControllerTest, NoCustomizationForAPatternViewOrBeforeTheSiteHasAWindow) {
    auto* windowless = new TTestView(form);
    windowless->AfterConstruction();
    // This view is given the grid but no level, unlike the views of the actions test, and so its
    // site has no window.
    windowless->SetControl(grid);
    TTestView* pattern = NewCellsView();
    // This view is complete in other respects, so the pattern flag alone must be what refuses the
    // mode.
    pattern->Rows()->SetIsPattern(true);
    for (TTestView* view : {windowless, pattern}) {
        // The request is refused quietly: nothing is thrown, the mode stays off and no form is
        // made.
        view->Controller()->SetCustomization(true);
        EXPECT_FALSE(view->Controller()->Customization());
        EXPECT_EQ(view->Controller()->CustomizationForm(), nullptr);
    }
}

// Records the actions that reach it.
class TActionsDataController : public platform::Derive<TActionsDataController, TStubDataController> {
public:
    using Derive::Derive;
    // Returning true reports the action as handled. The site's own result therefore tells whether
    // the action got this far, and the list tells how often.
    bool ExecuteAction(platform::TBasicAction* action) override {
        executed.push_back(action);
        return true;
    }
    bool UpdateAction(platform::TBasicAction* action) override {
        updated.push_back(action);
        return true;
    }
    std::vector<platform::TBasicAction*> executed, updated;
};

class TActionsView : public platform::Derive<TActionsView, TTestView> {
public:
    using Derive::Derive;
    // The cast holds because GetDataControllerClass below makes no other type of controller for
    // this view.
    TActionsDataController* Actions() { return static_cast<TActionsDataController*>(DataController()); }

protected:
    // The class is given as a factory that takes the view and returns a new recording controller.
    // A base constructor could not reach this override, since virtual calls made there stop at the
    // base class.
    TcxGridDataControllerClass GetDataControllerClass() override {
        return [](TcxCustomGridView* view) -> data::TcxCustomDataController* {
            return new TActionsDataController(view);
        };
    }
};

// An action the site itself does not take reaches the data controller of
// the grid's focused view, and only that one.
TEST_F(ControllerTest, ActionsReachTheFocusedViewsDataController) {
    std::vector<TActionsView*> views;
    for (int i = 0; i < 2; ++i) {
        auto* view = new TActionsView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        // Each view gets a level of its own, so both belong to the grid at once and the focus can
        // move between them.
        grid->AddLevel()->SetGridView(view);
        views.push_back(view);
    }
    Pump();
    platform::TAction action(form);
    // Both views take the focus in turn and both sites are tried each time, which gives four
    // combinations. This rules out a result that merely depends on which view was added first.
    for (TActionsView* focused : views) {
        grid->SetFocusedView(focused);
        for (TActionsView* view : views) {
            SCOPED_TRACE(view == focused ? "focused view" : "other view");
            // The controllers live through the whole test, so their lists are emptied before each
            // try; otherwise the expected sizes of 1 and 0 would include earlier calls.
            view->Actions()->executed.clear();
            view->Actions()->updated.clear();
            TcxGridSite* site = view->Site();
            // The site of the view without focus must return false and leave its own controller
            // untouched, even though that controller would accept the action.
            EXPECT_EQ(site->ExecuteAction(&action), view == focused);
            EXPECT_EQ(site->UpdateAction(&action), view == focused);
            EXPECT_EQ(view->Actions()->executed.size(), view == focused ? 1u : 0u);
            EXPECT_EQ(view->Actions()->updated.size(), view == focused ? 1u : 0u);
        }
    }
}

// The form's watch closes it once the view's site is hidden, and the
// customization mode with it.
TEST_F(ControllerTest, HidingTheSiteClosesTheCustomizationForm) {
    TcxGridLevel* level = nullptr;
    TTestView* view = NewCellsView();
    level = view->Level();
    // A second view leaves the grid with another level to show once the first is hidden.
    NewCellsView();
    view->Controller()->SetCustomization(true);
    ASSERT_NE(view->Controller()->CustomizationForm(), nullptr);
    // Time passes first with nothing changed, which proves that the watch leaves the form alone
    // while the site is visible. The closing after the second wait can then be put down to the
    // hidden level.
    Run(150);
    EXPECT_TRUE(view->Controller()->Customization());
    level->SetVisible(false);
    Run(150);
    EXPECT_FALSE(view->Controller()->Customization());
    EXPECT_EQ(view->Controller()->CustomizationForm(), nullptr);
}

TEST_F(ControllerTest, ASiteThatHoldsTheFocusIsParkedInsteadOfRemoved) {
    TTestView* view = NewCellsView();
    TTestView* other = NewCellsView();
    grid->SetFocusedView(view);
    view->Site()->SetFocus();
    Pump();
    // The rest depends on the site really holding the keyboard focus. Making its view the grid's
    // focused view is a separate step, so the test stops here if the focus did not arrive.
    ASSERT_TRUE(view->Site()->Focused());
    view->ViewInfo()->UpdateVisibility(false);
    // The site moves to kParkedSiteLeft but keeps the grid as its parent, so it is out of the way
    // without being taken from under the focus.
    EXPECT_EQ(view->Site()->Left(), kParkedSiteLeft);
    EXPECT_EQ(view->Site()->Parent(), grid);
    // Without the focus the site leaves the grid.
    other->ViewInfo()->UpdateVisibility(false);
    // The same call on a site that does not hold the focus clears its parent, so the focus decides
    // between the two outcomes.
    EXPECT_EQ(other->Site()->Parent(), nullptr);
}

}  // namespace
}  // namespace grid::testing

namespace grid::testing {
namespace {

// A size change while the view is locked waits for a one-shot 1 ms timer,
// which frees itself as it fires and lays the view out again.
TEST_F(ControllerTest, ASizeChangeWhileLockedWaitsForTheOneShotTimer) {
    TTestView* view = NewCellsView();
    TcxGridSite* site = view->Site();
    // The view has been laid out before this point, so the test compares with a starting count and
    // not with a fixed number.
    const int before = view->TestViewInfo()->calculations;
    view->LockUpdates();
    site->SetBounds(site->Left(), site->Top(), site->Width() - 20, site->Height() - 10);
    // With the view locked, the new size leaves a pending timer behind.
    ASSERT_NE(site->SizeTimer(), nullptr);
    // Unlocked before time runs on, so that the timer fires when the view is free to lay itself
    // out.
    view->UnlockUpdates();
    Run(10, 1);
    EXPECT_EQ(site->SizeTimer(), nullptr);
    EXPECT_GT(view->TestViewInfo()->calculations, before);
}

}  // namespace
}  // namespace grid::testing
