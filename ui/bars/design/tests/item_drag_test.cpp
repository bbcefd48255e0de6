// Dragging links while customizing: moves, copies, removal, regrouping,
// cancelling, a refused drop, the cursor and mark on the way, and the end
// of the loop when the capture goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/design/item_drag.h"
#include "ui/bars/design/tests/design_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;

// Shared by the whole file because the message box procedure is a plain function and cannot reach
// the fixture; SetUp empties it for each test.
std::vector<std::string> refusals;

// Stands in for the message box, so that a refusal is recorded and the test goes on instead of
// waiting for an answer. The 1 is what pressing OK returns.
int RecordRefusal(platform::HWND, const std::string& text, const std::string&, platform::UINT) {
    refusals.push_back(text);
    return 1;
}

// Tests drive a drag by queuing the mouse and key input first and then running the drag loop,
// which works through that input until something ends it. The manager is in customizing mode from
// SetUp to TearDown.
class ItemDragTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        platform::TApplication::SetMessageBoxProc(&RecordRefusal);
        refusals.clear();
        route = AddBar("Маршрут", dsTop, 0);
        port = AddBar("Порт", dsTop, 1);
        ResetLinks();
        for (TdxBar* bar : {route, port}) bar->SetVisible(true);
        manager->SetCustomizing(true);
        Pump();
    }
    // Puts both bars back to the starting links, so that each case of a table begins alike
    // whatever the last one moved: four links on the first bar with a group at "Печать", two on
    // the second.
    void ResetLinks() {
        for (TdxBar* bar : {route, port})
            if (bar) bar->ItemLinks()->Clear();
        for (const char* caption : {"Открыть", "Сохранить", "Печать", "Выход"}) AddButton(route, caption);
        route->ItemLinks()->LinkAt(2)->SetBeginGroup(true);
        for (const char* caption : {"COM1", "COM2"}) AddButton(port, caption);
        Pump();
    }
    void TearDown() override {
        // Customizing ends and the real message box returns before the base fixture takes the bars
        // and the manager down.
        manager->SetCustomizing(false);
        platform::TApplication::SetMessageBoxProc(nullptr);
        DesignTest::TearDown();
    }
    // One string per link in bar order, with "+" in front where a group starts. The starting links
    // of the first bar read "Открыть", "Сохранить", "+Печать", "Выход", so one comparison checks
    // both order and grouping.
    std::vector<std::string> Links(TdxBar* bar) {
        std::vector<std::string> result;
        TdxBarItemLinks* links = bar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i)
            result.push_back((links->LinkAt(i)->BeginGroup() ? "+" : "") + links->LinkAt(i)->Item()->Caption());
        return result;
    }
    // A point of the link's rectangle on the screen, `fraction` of the way
    // along it.
    TPoint At(TdxBar* bar, int index, double fraction = 0.5) {
        const platform::TRect rect = bar->ItemLinks()->LinkAt(index)->ItemRect();
        // The fraction picks the half of the link: 0.25 lands in the first and 0.75 in the second.
        // The offset is cut to whole pixels, so a link 50 wide gives 12 for 0.25.
        const int x = rect.Left + static_cast<int>((rect.Right - rect.Left) * fraction);
        return ScreenPoint(WindowOf(bar), {x, (rect.Top + rect.Bottom) / 2});
    }
    // Drags the link from its middle along the points; the last one drops
    // (or Esc, or nothing when the drag is to end otherwise).
    enum Ending { Release, Escape };
    // Begins the drag but does not run its loop, so a test can still queue input, start a timer or
    // take the capture. The info is owned by the fixture, and a new drag replaces the one before
    // it.
    TdxBarDragInfo* StartDrag(TdxBar* bar, int index) {
        const TPoint from = At(bar, index);
        screen->MoveMouse(from.X, from.Y);
        Pump();
        drag = std::make_unique<TdxBarDragInfo>(manager);
        TdxBarItemLink* link = bar->ItemLinks()->LinkAt(index);
        drag->BeginDrag(link->Item(), link);
        return drag.get();
    }
    // The path must hold at least one point, since its last one is where the button is released.
    // With Ctrl the key stays down until EndDrag has returned, so the drop still sees it.
    void Run(const std::vector<TPoint>& path, Ending ending = Release, bool control = false) {
        if (control) screen->KeyDown(platform::VK_CONTROL);
        for (const TPoint& p : path) screen->MoveMouse(p.X, p.Y);
        const TPoint last = path.back();
        if (ending == Release) screen->MouseUp(last.X, last.Y);
        if (ending == Escape) screen->KeyDown(platform::VK_ESCAPE);
        // The loop returns only when something ends it, so the release or Esc has to be in the
        // queue already. EndDrag then carries out or drops the result.
        drag->RunDragLoop();
        drag->EndDrag();
        if (control) screen->KeyUp(platform::VK_CONTROL);
        Pump();
    }
    void DragLink(TdxBar* bar, int index, const std::vector<TPoint>& path, Ending ending = Release,
                  bool control = false) {
        StartDrag(bar, index);
        Run(path, ending, control);
    }

public:
    // Public because a timer callback outside the class calls it while the loop runs. The pointer
    // is cleared along with the bar, and the queued release lets the loop finish.
    void FreePortAndDropOutside() {
        delete port;
        port = nullptr;
        const TPoint outside = ScreenPoint(WindowOf(route), {300, 200});
        screen->MoveMouse(outside.X, outside.Y);
        screen->MouseUp(outside.X, outside.Y);
    }

protected:
    TdxBar* route = nullptr;
    TdxBar* port = nullptr;
    std::unique_ptr<TdxBarDragInfo> drag;
};

TEST_F(ItemDragTest, DropsMoveCopyOrRemoveTheLink) {
    // A target index of -1 stands for a point outside the bars. The last two fields are the full
    // contents expected on both bars, so a link that is lost or doubled shows up on either.
    struct Case {
        const char* what;
        int from;
        bool toPort;  // else onto the route bar itself
        int to;
        double fraction;
        bool control;
        std::vector<std::string> route, port;
    };
    const std::vector<Case> cases = {
        {"onto the first half of a link of the other bar", 0, true, 1, 0.25, false,
         {"Сохранить", "+Печать", "Выход"}, {"COM1", "Открыть", "COM2"}},
        {"onto the second half of the last link", 0, true, 1, 0.75, false,
         {"Сохранить", "+Печать", "Выход"}, {"COM1", "COM2", "Открыть"}},
        {"with Ctrl: a copy, the link stays", 0, true, 0, 0.25, true,
         {"Открыть", "Сохранить", "+Печать", "Выход"}, {"Открыть", "COM1", "COM2"}},
        {"before a link that starts a group: the link takes the group start", 3, false, 2, 0.25, false,
         {"Открыть", "Сохранить", "+Выход", "Печать"}, {"COM1", "COM2"}},
        {"released outside every bar: removed", 1, false, -1, 0, false,
         {"Открыть", "+Печать", "Выход"}, {"COM1", "COM2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetLinks();
        // Worked out after ResetLinks, because the links just made have new rectangles. For the
        // first case this is a quarter of the way along "COM2", so "Открыть" goes in ahead of it.
        const TPoint to = c.to < 0 ? ScreenPoint(WindowOf(route), {300, 200}) : At(c.toPort ? port : route, c.to, c.fraction);
        DragLink(route, c.from, {to}, Release, c.control);
        EXPECT_EQ(Links(route), c.route);
        EXPECT_EQ(Links(port), c.port);
        // A finished drag has to leave the manager idle and unlocked, or the next case would start
        // from a stuck state.
        EXPECT_FALSE(manager->IsDragging());
        EXPECT_FALSE(manager->IsUpdateLocked());
        EXPECT_TRUE(refusals.empty());
    }
}

// A few pixels sideways inside the link itself: more than 3 starts a group
// when moving right and ends one when moving left; 3 or fewer change nothing.
TEST_F(ItemDragTest, ASmallSidewaysDragStartsOrEndsAGroup) {
    struct Case {
        int link;
        int dx;
        bool group;
    };
    // Two pairs around the limit: link 1 has no group and gains one at 4 but not at 3, and link 2
    // has one and loses it at -4 but not at -3.
    for (const Case& c : {Case{1, 3, false}, Case{1, 4, true}, Case{2, -3, true}, Case{2, -4, false}}) {
        SCOPED_TRACE(std::to_string(c.link) + " by " + std::to_string(c.dx));
        ResetLinks();
        const TPoint from = At(route, c.link);
        // The way is split in two, so 4 is reached by steps of 2. No single step passes the limit,
        // which shows that the distance counts from where the drag began.
        DragLink(route, c.link, {{from.X + c.dx / 2, from.Y}, {from.X + c.dx, from.Y}});
        // Stops here if the drag moved or removed a link, as the indexes below would then mean
        // other links.
        ASSERT_EQ(route->ItemLinks()->Count(), 4);
        EXPECT_EQ(route->ItemLinks()->LinkAt(c.link)->BeginGroup(), c.group);
        EXPECT_EQ(route->ItemLinks()->LinkAt(c.link)->Item()->Caption(), c.link == 1 ? "Сохранить" : "Печать");
    }
}

// What the cursor and mark say on the way; Esc then leaves every link where
// it was and the bars as they were drawn.
TEST_F(ItemDragTest, TheCursorAndMarkFollowThePhaseAndEscLeavesEverything) {
    struct Case {
        const char* what;
        TPoint to;
        bool control;
        TdxBarDragPhase phase;
        int cursor;
        bool mark;
    };
    // The points are worked out once for all cases; they hold because Esc leaves the layout as it
    // was.
    const TPoint own = At(route, 1);
    const std::vector<Case> cases = {
        {"over another bar's link", At(port, 1, 0.75), false, dpMove, crdxBarDrag, true},
        {"with Ctrl", At(port, 1, 0.75), true, dpCopy, crdxBarDragCopy, true},
        {"over its own link", {own.X + 2, own.Y}, false, dpRegroup, crdxBarDrag, false},
        {"outside the bars", ScreenPoint(WindowOf(route), {300, 200}), false, dpNoDrop, crdxBarDragNoDrop, false},
    };
    // Close to the far end of the last link, where the mark stands when the pointer is over that
    // link's second half.
    const TPoint probe = At(port, 1, 0.99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the drag begins, to be compared once the mark should have been wiped.
        const std::uint32_t before = screen->ScreenPixel(probe.X, probe.Y);
        StartDrag(route, 1);
        if (c.control) screen->KeyDown(platform::VK_CONTROL);
        screen->MoveMouse(c.to.X, c.to.Y);
        // Esc is queued right behind the move, so the loop handles the move and then returns.
        // Phase, mark and cursor are read before EndDrag, while the drag still shows what it last
        // decided.
        screen->KeyDown(platform::VK_ESCAPE);
        drag->RunDragLoop();
        EXPECT_EQ(drag->Phase(), c.phase);
        EXPECT_EQ(drag->MarkVisible(), c.mark);
        EXPECT_EQ(platform::GetCursor(), platform::Screen->Cursors(c.cursor));
        if (c.mark) SaveScreen("design_drag_mark.png");
        drag->EndDrag();
        if (c.control) screen->KeyUp(platform::VK_CONTROL);
        Pump();
        EXPECT_EQ(screen->ScreenPixel(probe.X, probe.Y), before) << "the mark is gone";
        EXPECT_EQ(Links(route), (std::vector<std::string>{"Открыть", "Сохранить", "+Печать", "Выход"}));
        EXPECT_EQ(Links(port), (std::vector<std::string>{"COM1", "COM2"}));
        EXPECT_FALSE(manager->IsDragging());
    }
}

TEST_F(ItemDragTest, ALinkDroppedOnAnEmptyBarBecomesItsFirstLink) {
    TdxBar* empty = AddBar("Пустая", dsTop, 2);
    empty->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(empty);
    ASSERT_TRUE(window);
    // A bar without links offers none to drop beside, so a point just inside its client area has
    // to do.
    DragLink(route, 0, {ScreenPoint(window, {2, 2})});
    EXPECT_EQ(Links(empty), std::vector<std::string>{"Открыть"});
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Сохранить", "+Печать", "Выход"}));
}

// A drop that the links refuse changes nothing, tells why and leaves no
// lock behind: the bars still repaint.
TEST_F(ItemDragTest, ARefusedDropChangesNothingAndLeavesNoLock) {
    auto* separator = new TdxBarSeparator(form);
    manager->SetSelectedItem(nullptr);
    const TPoint to = At(port, 0, 0.25);
    // The first move is pumped so that the pointer already rests on the target. The second, one
    // pixel on, and the release stay in the queue for the drag that DragBarItem runs.
    screen->MoveMouse(to.X, to.Y);
    Pump();
    screen->MoveMouse(to.X + 1, to.Y);
    screen->MouseUp(to.X + 1, to.Y);
    // Runs the whole drag before it returns, which is why its input is queued beforehand. The item
    // comes without a source link, so nothing is taken off any bar.
    DragBarItem(manager, separator, nullptr);
    Pump();
    // Exactly one message, and a fatal check because the next line reads the first entry.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "A separator item cannot be placed on the specified toolbar");
    EXPECT_EQ(Links(port), (std::vector<std::string>{"COM1", "COM2"}));
    EXPECT_FALSE(manager->IsUpdateLocked());
    EXPECT_FALSE(manager->IsDragging());
    // A command of a kind the bar takes goes in after the refusal.
    auto* button = new TdxBarButton(form);
    button->SetCaption("COM3");
    screen->MoveMouse(to.X, to.Y);
    screen->MouseUp(to.X, to.Y);
    // The pointer is a quarter of the way along the first link, so the new button lands at index
    // 0.
    DragBarItem(manager, button, nullptr);
    Pump();
    EXPECT_EQ(Links(port), (std::vector<std::string>{"COM3", "COM1", "COM2"}));
}

// The loop ends without a drop when the application quits (the quit stays
// for the outer loop) or when another window takes the capture.
TEST_F(ItemDragTest, QuittingOrLosingTheCaptureEndsTheLoopWithoutADrop) {
    StartDrag(route, 0);
    const TPoint to = At(port, 0, 0.25);
    screen->MoveMouse(to.X, to.Y);
    // No release is queued: the quit message alone has to end the loop.
    platform::PostQuitMessage(7);
    drag->RunDragLoop();
    drag->EndDrag();
    platform::MSG msg{};
    // Taking the quit out of the queue proves that the loop put it back with its exit code, and
    // also keeps it from ending the second drag below at once.
    ASSERT_TRUE(platform::PeekMessage(&msg, nullptr, 0, 0, platform::PM_REMOVE));
    EXPECT_EQ(msg.message, platform::WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);

    StartDrag(route, 0);
    screen->MoveMouse(to.X, to.Y);
    // Stands for another window grabbing the mouse in mid-drag. Again no release or Esc is queued,
    // so the loss of the capture is all that can end the loop.
    platform::SetCapture(WindowOf(port)->WindowHandle());
    drag->RunDragLoop();
    drag->EndDrag();
    platform::ReleaseCapture();
    Pump();
    // Checked once for both endings, since a drop from either would have changed the lists.
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Открыть", "Сохранить", "+Печать", "Выход"}));
    EXPECT_EQ(Links(port), (std::vector<std::string>{"COM1", "COM2"}));
}

// A timer callback gets no pointer of its own, so the test leaves its fixture here for as long as
// the drag lasts.
ItemDragTest* running = nullptr;

// The bar under the mark goes while the drag runs; the drop then lands
// outside every bar.
void FreeThePortBarAndDropOutside(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    // The timer belongs to no window and would fire again every 50 ms; it is stopped by the id the
    // callback receives.
    platform::KillTimer(nullptr, id);
    running->FreePortAndDropOutside();
}

TEST_F(ItemDragTest, TheTargetBarFreedDuringTheDragIsLetGo) {
    running = this;
    StartDrag(route, 0);
    const TPoint over = At(port, 1, 0.75);
    screen->MoveMouse(over.X, over.Y);
    // Set after the move is queued, so the drag comes to rest over the bar before that bar is
    // deleted. The callback runs from inside the drag loop, which is what dispatches its message.
    platform::SetTimer(nullptr, 0, 50, &FreeThePortBarAndDropOutside);
    drag->RunDragLoop();
    drag->EndDrag();
    Pump();
    running = nullptr;
    // The release came outside the bars, so the link is removed rather than put back. The second
    // bar no longer exists and is not looked at.
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Сохранить", "+Печать", "Выход"}));
    EXPECT_FALSE(manager->IsDragging());
}

// Over a sub-item the menu opens, and the link goes on into it.
TEST_F(ItemDragTest, OverASubItemItsMenuOpensAndTakesTheLink) {
    // The sub-item needs a control class before it is put on the bar, as its menu is reached
    // through that control. The registration is taken back at the end of the test.
    BarItemList()->Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
    auto* subItem = new TdxBarSubItem(form);
    subItem->SetCaption("Окно");
    port->ItemLinks()->AddItem(subItem);
    auto* arrange = new TdxBarButton(form);
    arrange->SetCaption("Упорядочить");
    subItem->ItemLinks()->AddItem(arrange);
    Pump();
    StartDrag(route, 0);
    const TPoint over = At(port, 2);
    screen->MoveMouse(over.X, over.Y);
    // Esc only makes the first loop return so that the open menu can be examined. EndDrag is not
    // called yet, and the same drag goes on with the second loop.
    screen->KeyDown(platform::VK_ESCAPE);
    drag->RunDragLoop();
    auto* control = dynamic_cast<TdxBarSubItemControl*>(port->ItemLinks()->LinkAt(2)->Control());
    ASSERT_TRUE(control);
    TCustomdxBarControl* menu = RealBarControl(control->GetChildBar());
    ASSERT_TRUE(menu) << "the menu opened under the drag";
    SaveScreen("design_drag_into_menu.png");
    const platform::TRect row = subItem->ItemLinks()->LinkAt(0)->ItemRect();
    // Two pixels below the row's top is in its first half, so the link goes in before
    // "Упорядочить" and becomes the menu's first.
    const TPoint into = menu->ClientToScreen(TPoint{row.Left + 10, row.Top + 2});
    screen->MoveMouse(into.X, into.Y);
    screen->MouseUp(into.X, into.Y);
    drag->RunDragLoop();
    drag->EndDrag();
    Pump();
    ASSERT_EQ(subItem->ItemLinks()->Count(), 2);
    EXPECT_EQ(subItem->ItemLinks()->LinkAt(0)->Item()->Caption(), "Открыть");
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Сохранить", "+Печать", "Выход"}));
    for (int i = BarItemList()->Count() - 1; i >= 0; --i)
        if (BarItemList()->ItemClass(i) == &TdxBarSubItem::StaticClass()) BarItemList()->Unregister(i);
}

// Pressing a link while customizing and moving away drags it; a press and
// release in place does not.
TEST_F(ItemDragTest, PressingALinkAndMovingAwayDragsIt) {
    const TPoint from = At(route, 0);
    const TPoint to = At(port, 1, 0.75);
    screen->MoveMouse(from.X, from.Y);
    Pump();
    // The press and release in place: the lists must be unchanged afterwards.
    screen->Click(from.X, from.Y);
    Pump();
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Открыть", "Сохранить", "+Печать", "Выход"}));
    // Lets enough time pass that the next press is not taken as the second half of a double click.
    screen->Advance(1000);
    // No drag object is made here; the bar's own mouse handling has to start the drag. Its first
    // move goes 10 pixels off, and the rest of the input is queued before Pump, ready for the loop
    // that the press leads to.
    screen->MouseDown(from.X, from.Y);
    screen->MoveMouse(from.X + 10, from.Y);
    screen->MoveMouse(to.X, to.Y);
    screen->MouseUp(to.X, to.Y);
    Pump();
    EXPECT_EQ(Links(route), (std::vector<std::string>{"Сохранить", "+Печать", "Выход"}));
    EXPECT_EQ(Links(port), (std::vector<std::string>{"COM1", "COM2", "Открыть"}));
    EXPECT_FALSE(manager->IsDragging());
}

}  // namespace
}  // namespace bars::testing
