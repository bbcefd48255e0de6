// The grid control: the active level, the focused view and where the focus
// goes when it is freed, a raising focus loss, the tab stop of the focused
// view's site, leaving the grid for the next or previous control, the wait
// before a dragged-over tab opens, the navigator's forwarding, and when a
// size change lays the grid out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/panel.h"
#include "platform/forms/std_edit.h"
#include "platform/user/messages.h"
#include "platform/rtl/exceptions.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/core/tests/grid_test_support.h"

namespace grid::testing {
namespace {

using platform::TObject;

using GridControlTest = GridTest;

TEST_F(GridControlTest, TheActiveLevelIsAVisibleTopLevel) {
    TcxGridLevel *first = nullptr, *second = nullptr;
    TStubView* one = NewTopView(&first);
    TStubView* two = NewTopView(&second);
    std::vector<TcxGridLevel*> tabs;
    grid->OnActiveTabChanged = [&](TcxCustomGrid*, TcxGridLevel* level) { tabs.push_back(level); };
    EXPECT_EQ(grid->ActiveLevel(), first);
    EXPECT_EQ(grid->FocusedView(), one);
    grid->SetActiveLevel(second);
    EXPECT_EQ(grid->ActiveView(), two);
    EXPECT_EQ(grid->FocusedView(), two);
    // An invisible level is not made active; nil means the first visible one.
    first->SetVisible(false);
    grid->SetActiveLevel(first);
    EXPECT_EQ(grid->ActiveLevel(), second);
    first->SetVisible(true);
    grid->SetActiveLevel(nullptr);
    EXPECT_EQ(grid->ActiveLevel(), first);
    second->SetVisible(false);
    EXPECT_EQ(grid->ActiveLevel(), first);
    EXPECT_EQ(tabs, (std::vector<TcxGridLevel*>{second, first}));
    EXPECT_THROW(grid->Views(2), platform::EListError);
    EXPECT_THROW(grid->Views(-1), platform::EListError);
}

TEST_F(GridControlTest, AFreedFocusedViewHandsTheFocusToItsNearestLivingMasterElseTheFirstTopView) {
    TcxGridLevel* top = nullptr;
    TStubView* master = NewTopView(&top);
    master->SetName("Master");
    TStubView* pattern = NewView();
    top->Add()->SetGridView(pattern);
    master->detailsVisible = true;
    TcxCustomGridView* clone = pattern->Level()->CreateLinkedView(pattern->Level()->DetailRelation(), 0);
    TStubView* second = NewTopView();
    second->SetName("Second");
    grid->SetFocusedView(clone);
    ASSERT_EQ(grid->FocusedView(), clone);
    TObject::Free(clone);
    EXPECT_EQ(grid->FocusedView(), master);
    TObject::Free(master);
    EXPECT_EQ(grid->FocusedView(), second);
    EXPECT_EQ(grid->ActiveView(), second);
}

TEST_F(GridControlTest, AFocusLossThatRaisesKeepsTheFocus) {
    TStubView* one = NewTopView();
    TStubView* two = NewTopView();
    ASSERT_EQ(grid->FocusedView(), one);
    one->StubController()->onFocusLost = [] { throw std::runtime_error("refused"); };
    EXPECT_THROW(grid->SetFocusedView(two), std::runtime_error);
    EXPECT_EQ(grid->FocusedView(), one);
    one->StubController()->onFocusLost = nullptr;
    grid->SetFocusedView(two);
    EXPECT_EQ(grid->FocusedView(), two);
}

TEST_F(GridControlTest, TheTabStopReachesTheFocusedViewsSite) {
    TStubView* view = NewTopView();
    EXPECT_TRUE(view->Site()->TabStop());
    grid->SetTabStop(false);
    EXPECT_FALSE(view->Site()->TabStop());
    grid->SetTabStop(true);
    EXPECT_TRUE(view->Site()->TabStop());
}

// A grid whose tabs lie side by side, 100 px each.
class TTabController : public platform::Derive<TTabController, TcxGridController> {
public:
    using Derive::Derive;
    std::unique_ptr<TcxCustomGridDragOpenInfo> GetDragOpenInfo(int x, int y) override {
        (void)y;
        TcxGridLevel* root = GridControl()->RootLevel();
        const int index = x / 100;
        if (index < 0 || index >= root->Count()) return nullptr;
        return std::make_unique<TcxGridDragOpenInfoTab>(root->Items(index));
    }
};

class TTabGrid : public platform::Derive<TTabGrid, TcxGrid> {
public:
    using Derive::Derive;

protected:
    TcxGridControllerClassOfGrid GetControllerClass() override {
        return [](TcxCustomGrid* grid) -> TcxGridController* { return new TTabController(grid); };
    }
};

TEST_F(GridControlTest, ADragRestingOverATabOpensIt) {
    TObject::Free(grid);
    grid = new TTabGrid(form);
    grid->SetParent(form);
    TcxGridLevel *first = nullptr, *second = nullptr;
    NewTopView(&first);
    NewTopView(&second);
    grid->SetDragOpeningWaitTime(-5);
    EXPECT_EQ(grid->DragOpeningWaitTime(), 0);
    grid->SetDragOpeningWaitTime(800);
    TcxGridController* controller = grid->GridController();
    bool accept = false;
    controller->DragOver(nullptr, 150, 5, platform::dsDragMove, accept);
    Run(500);
    // Over the same tab again: the wait goes on, not restarted.
    controller->DragOver(nullptr, 160, 5, platform::dsDragMove, accept);
    Run(300);
    EXPECT_EQ(grid->ActiveLevel(), second);
    EXPECT_EQ(controller->DragOpenTimer(), nullptr);  // freed in its own tick
    // Leaving the tabs cancels the wait.
    controller->DragOver(nullptr, 50, 5, platform::dsDragMove, accept);
    controller->DragOver(nullptr, 50, 5, platform::dsDragLeave, accept);
    EXPECT_EQ(controller->DragOpenInfo(), nullptr);
    Run(1000);
    EXPECT_EQ(grid->ActiveLevel(), second);
    EXPECT_EQ(foundation::RunningTimerCount(), 0);
}

class TNavigatorView : public platform::Derive<TNavigatorView, TStubView>, public controls::IcxNavigator {
public:
    using Derive::Derive;
    bool AppendAllowed() override { return true; }
    bool DeleteAllowed() override { return false; }
    bool EditAllowed() override { return true; }
    bool InsertAllowed() override { return true; }
    bool DataActive() override { return true; }
    bool AtFirstRecord() override { return true; }
    bool BookmarkSaved() override { return false; }
    bool InEditState() override { return false; }
    bool AtLastRecord() override { return true; }
    void DropBookmark() override { ++drops; }
    void PerformButtonAction(int buttonIndex) override { buttons.push_back(buttonIndex); }
    int drops = 0;
    std::vector<int> buttons;
};

TEST_F(GridControlTest, TheNavigatorIsTheFocusedViews) {
    EXPECT_FALSE(grid->AtLastRecord());
    grid->PerformButtonAction(3);
    auto* view = new TNavigatorView(form);
    view->SetControl(grid);
    grid->AddLevel()->SetGridView(view);
    ASSERT_EQ(grid->FocusedView(), view);
    EXPECT_TRUE(grid->AtLastRecord());
    EXPECT_FALSE(grid->DeleteAllowed());
    grid->PerformButtonAction(3);
    grid->DropBookmark();
    EXPECT_EQ(view->buttons, std::vector<int>{3});
    EXPECT_EQ(view->drops, 1);
    EXPECT_TRUE(grid->IsNavigatorActive());
}

// Layouts of the one view since the last look.
struct LayoutCounter {
    TStubView* view;
    int seen = view->StubViewInfo()->calculations;
    int Since() {
        const int now = view->StubViewInfo()->calculations;
        return now - std::exchange(seen, now);
    }
};

TEST_F(GridControlTest, ASizeNoticeLaysTheGridOutOnlyWhenItsClientAreaChanged) {
    TStubView* view = NewTopView();
    Pump();
    LayoutCounter layouts{view};
    struct Case {
        const char* what;
        std::function<void()> act;
        int layouts;
    };
    const Case cases[] = {
        {"the same size told again",
         [&] { grid->Perform(platform::WM_SIZE, 0, platform::MAKELPARAM(grid->Width(), grid->Height())); }, 0},
        {"a move", [&] { grid->SetBounds(20, 30, grid->Width(), grid->Height()); }, 0},
        {"a wider grid", [&] { grid->SetBounds(20, 30, 340, 200); }, 1},
        {"a shorter grid", [&] { grid->SetBounds(20, 30, 340, 150); }, 1},
        {"no border", [&] { grid->SetBorderStyle(foundation::cxcbsNone); }, 1},
        {"the border back, told twice",
         [&] {
             grid->SetBorderStyle(foundation::cxcbsDefault);
             grid->Perform(platform::WM_SIZE, 0, platform::MAKELPARAM(grid->Width(), grid->Height()));
         },
         1},
    };
    for (const Case& c : cases) {
        c.act();
        Pump();
        EXPECT_EQ(layouts.Since(), c.layouts) << c.what;
        EXPECT_EQ(view->Site()->BoundsRect(), grid->GetClientBounds()) << c.what;
    }
}

TEST_F(GridControlTest, ASizeChangeOfTheTopViewAndALayoutOfTheGridHeldTogetherLayTheGridOutOnce) {
    TStubView* view = NewTopView();
    Pump();
    LayoutCounter layouts{view};
    struct Case {
        const char* what;
        std::function<void()> queue;
    };
    const Case cases[] = {
        {"the view's size, then the grid's layout",
         [&] {
             view->SizeChanged();
             grid->LayoutChanged();
         }},
        {"the grid's layout, then the view's size",
         [&] {
             grid->LayoutChanged();
             view->SizeChanged();
         }},
        {"the grid's size, the view's size and the grid's layout",
         [&] {
             grid->SizeChanged();
             view->SizeChanged();
             grid->LayoutChanged();
         }},
    };
    for (const Case& c : cases) {
        grid->BeginUpdate();
        c.queue();
        grid->EndUpdate();
        EXPECT_EQ(layouts.Since(), 1) << c.what;
    }
}

// The grid sits in a box under a panel of the same size that hides it.
class CoveredGridTest : public GridControlTest {
protected:
    void SetUp() override {
        GridControlTest::SetUp();
        box = new platform::TPanel(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 360, 260);
        grid->SetParent(box);
        grid->SetBounds(0, 0, 300, 200);
        cover = new platform::TPanel(form);
        cover->SetParent(form);
        cover->SetBounds(0, 0, 400, 300);
        cover->BringToFront();
        view = NewTopView();
        Pump();
    }
    // The grid painted into a picture of its size.
    std::unique_ptr<platform::TBitmap> Picture() {
        auto picture = std::make_unique<platform::TBitmap>();
        picture->SetSize(grid->Width(), grid->Height());
        grid->PaintTo(picture->Canvas()->Handle(), 0, 0);
        return picture;
    }
    platform::TPanel* box = nullptr;
    platform::TPanel* cover = nullptr;
    TStubView* view = nullptr;
};

TEST_F(CoveredGridTest, ACoveredGridIsLaidOutWhenItShowsAgain) {
    LayoutCounter layouts{view};
    const platform::TRect laidOut = view->Site()->BoundsRect();
    grid->SetBounds(0, 0, 340, 240);
    Pump();
    EXPECT_EQ(layouts.Since(), 0) << "hidden by the panel";
    EXPECT_EQ(view->Site()->BoundsRect(), laidOut);
    cover->SetVisible(false);
    Pump();
    EXPECT_EQ(layouts.Since(), 1) << "the paint that shows it lays it out first";
    EXPECT_EQ(view->Site()->BoundsRect(), grid->GetClientBounds());
    // Covered again and sized back and forth: nothing to lay out.
    cover->SetVisible(true);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetBounds(0, 0, 340, 240);
    cover->SetVisible(false);
    Pump();
    EXPECT_EQ(layouts.Since(), 0);
}

TEST_F(CoveredGridTest, ACoveredGridDrawsNothingOnTheScreenUntilItShows) {
    TStubPainter* painter = view->StubPainter();
    const int before = painter->paints;
    grid->Invalidate();
    view->Site()->Invalidate();
    Pump();
    EXPECT_EQ(painter->paints, before) << "hidden by the panel";
    Picture();
    EXPECT_EQ(painter->paints, before + 1) << "painted into a picture all the same";
    cover->SetVisible(false);
    Pump();
    EXPECT_EQ(painter->paints, before + 2) << "the paint that shows it";
}

TEST_F(CoveredGridTest, ACoveredGridPaintedIntoAPictureIsLaidOutFirst) {
    LayoutCounter layouts{view};
    grid->SetBounds(0, 0, 340, 240);
    Pump();
    EXPECT_EQ(layouts.Since(), 0);
    Picture();
    EXPECT_EQ(layouts.Since(), 1);
    EXPECT_EQ(view->Site()->BoundsRect(), grid->GetClientBounds());
}

}  // namespace
}  // namespace grid::testing
