// The main form's bars on an MDI frame: the MDI buttons of a maximised
// child, a grip drag the program refuses, and the frame's window going
// while its bars are shown.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/messages.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// A menu bar and a toolbar are shown at the top of an MDI frame, and the tests drive them with
// mouse input on the headless screen or by taking the frame's window away. Input and window
// changes take effect through messages, so Pump comes between an action and the checks on it. The
// tests that need MDI buttons first get a maximised child, which they delete themselves.
class MainRoadTest : public WindowsTest {
protected:
    // Set in the constructor because the test framework calls SetUp only after construction, and
    // the base SetUp has to find the flag in place.
    MainRoadTest() { mdiFrame = true; }
    void SetUp() override {
        WindowsTest::SetUp();
        menuBar = AddBar("Menu", dsTop, 0);
        menuBar->SetIsMainMenu(true);
        for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"}) AddButton(menuBar, caption);
        toolBar = AddBar("Bar", dsTop, 1);
        // Groups begin at buttons 3 and 6, which gives groups of three, three and four; the grip
        // test uses the gap before button 3.
        for (int i = 0; i < 10; ++i) AddButton(toolBar, "", i, i == 3 || i == 6);
        menuBar->SetVisible(true);
        toolBar->SetVisible(true);
        Pump();
    }
    // Maximises a new child, then rebuilds the menu bar and lays out the top site again, so the
    // button rectangles a test reads afterwards belong to the maximised state. The caller deletes
    // the child.
    platform::TForm* MaximisedChild() {
        auto* child = new platform::TForm(platform::Application);
        child->SetBounds(10, 10, 300, 200);
        child->SetFormStyle(platform::fsMDIChild);
        child->SetCaption("Маршрут 1");
        Pump();
        child->SetWindowState(platform::wsMaximized);
        Pump();
        WindowOf(menuBar)->Rebuild();
        seams.UpdateDockSiteLayout(manager->Bars()->AutomaticDockSite(dsTop));
        Pump();
        return child;
    }
    // The rectangle is in client coordinates, while the mouse calls on the screen take screen
    // coordinates.
    TPoint Centre(TdxBarControl* window, const TRect& rect) {
        return ScreenPoint(window, {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }

    TdxBar* menuBar = nullptr;
    TdxBar* toolBar = nullptr;
};

TEST_F(MainRoadTest, AMaximisedChildShowsTheMDIButtonsFlushRightOnTheMenuBar) {
    TdxBarControl* menu = WindowOf(menuBar);
    EXPECT_FALSE(menu->ShowsMDIButtons());
    platform::TForm* child = MaximisedChild();
    ASSERT_TRUE(menu->ShowsMDIButtons());
    const TRect minimise = menu->MDIButtonRect(mdibMinimize);
    const TRect restore = menu->MDIButtonRect(mdibRestore);
    const TRect close = menu->MDIButtonRect(mdibClose);
    // The row is checked from the right: close ends where the bar's mark begins, a gap of two
    // pixels separates it from restore, and restore touches minimise.
    EXPECT_EQ(close.Right, menu->ClientWidth() - menu->MarkExtent());
    EXPECT_EQ(restore.Left, minimise.Right);
    EXPECT_EQ(close.Left, restore.Right + 2);
    // The menu's links keep clear of the buttons.
    TdxBarItemLinks* links = menuBar->ItemLinks();
    EXPECT_LE(links->ShownLink(links->ShownCount() - 1)->ItemRect().Right, minimise.Left);
    // Each button shows its glyph.
    for (const TRect& button : {minimise, restore, close}) {
        const TRect ink = InkIn(menu, button, ScreenColor(platform::COLOR_BTNTEXT));
        EXPECT_GT(ink.Width(), 3) << button.Left;
    }
    SaveScreen("bars_mdi_buttons.png");
    delete child;
}

TEST_F(MainRoadTest, TheMDIButtonsSendTheirCommandsToTheChildOnlyWhenReleasedOverThem) {
    platform::TForm* child = MaximisedChild();
    TdxBarControl* menu = WindowOf(menuBar);
    // Released away from the pressed button: nothing happens.
    const TPoint restore = Centre(menu, menu->MDIButtonRect(mdibRestore));
    screen->MouseDown(restore.X, restore.Y);
    Pump();
    EXPECT_TRUE(MDIButtonsState().Pressed);
    // Moving 60 pixels down leaves the button while it is still held, so the release must drop the
    // pressed state without sending a command.
    screen->MoveMouse(restore.X, restore.Y + 60);
    screen->MouseUp(restore.X, restore.Y + 60);
    Pump();
    EXPECT_FALSE(MDIButtonsState().Pressed);
    EXPECT_EQ(child->WindowState(), platform::wsMaximized);
    // Released over it: SC_RESTORE reaches the child.
    screen->MouseDown(restore.X, restore.Y);
    screen->MouseUp(restore.X, restore.Y);
    Pump();
    EXPECT_EQ(child->WindowState(), platform::wsNormal);
    EXPECT_FALSE(menu->ShowsMDIButtons());
    // The restored child took the buttons away, so it is maximised again and the minimise
    // rectangle is read only after that.
    child->SetWindowState(platform::wsMaximized);
    Pump();
    const TPoint minimise = Centre(menu, menu->MDIButtonRect(mdibMinimize));
    screen->Click(minimise.X, minimise.Y);
    Pump();
    EXPECT_EQ(child->WindowState(), platform::wsMinimized);
    delete child;
}

TEST_F(MainRoadTest, DraggingAGripWhileTheProgramRefusesDockingLeavesBothBarsInPlace) {
    // Refuses every docking place the manager asks about, whatever the bar or side.
    manager->OnDocking = [](TdxBar*, TdxBarDockingStyle, TdxDockControl*, bool& canDock) { canDock = false; };
    TdxBarControl* menu = WindowOf(menuBar);
    TdxBarControl* tools = WindowOf(toolBar);
    const TRect menuBounds = menu->BoundsRect();
    const TRect toolBounds = tools->BoundsRect();
    // The gap between two groups of the toolbar is its caption area.
    const TRect& groupStart = toolBar->ItemLinks()->ShownLink(3)->ItemRect();
    const TPoint grip = ScreenPoint(tools, {groupStart.Left - 2, groupStart.Top + 4});
    // Drops the calls logged while the bars were set up, so that the count below covers the drag
    // alone.
    seams.calls.clear();
    screen->Drag(grip, {grip.X + 40, grip.Y + 150}, 6);
    Pump();
    // Shows that the press really landed on the caption area; without this the checks below would
    // also pass for a drag that never began.
    EXPECT_EQ(tools->LastHitTest(), platform::HTCAPTION);
    // The same window object must remain: a bar that was undocked and docked again could end at
    // the same bounds with a new one.
    EXPECT_EQ(WindowOf(toolBar), tools);
    EXPECT_EQ(tools->DockingStyle(), dsTop);
    EXPECT_EQ(tools->BoundsRect(), toolBounds);
    EXPECT_EQ(menu->BoundsRect(), menuBounds);
    EXPECT_EQ(std::count(seams.calls.begin(), seams.calls.end(), "UndockBar"), 0);
    EXPECT_FALSE(tools->Moving());
    EXPECT_TRUE(toolBar->Visible());
}

TEST_F(MainRoadTest, TheFramesWindowGoingHidesItsShownBarsAfterTheirWindowsHandledIt) {
    TdxBarControl* menu = WindowOf(menuBar);
    ASSERT_NE(menu, nullptr);
    // The bar windows are told first; a bar hidden inside its window's own
    // handler would free that window under it.
    form->RecreateWnd();
    // Still visible straight after the call: the hiding is put off until messages run, which the
    // Pump and Run below allow.
    EXPECT_TRUE(menuBar->Visible());
    Pump();
    Run(20);
    EXPECT_FALSE(menuBar->Visible());
    EXPECT_FALSE(toolBar->Visible());
}

// There is no expectation to fail here; a window freed twice or used after its end would show as a
// crash. Messages are run both after closing and after the delete, so late ones arrive with the
// form already gone.
TEST_F(MainRoadTest, ClosingTheFrameWithBothBarsShownFreesEverything) {
    form->Close();
    Pump();
    Run(20);
    delete form;
    // The fixture's pointer is cleared so that nothing later reaches the deleted form through it.
    form = nullptr;
    Pump();
    Run(20);
}

}  // namespace
}  // namespace bars::testing
