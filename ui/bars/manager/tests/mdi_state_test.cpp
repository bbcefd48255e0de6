// The main form's manager following its MDI children: a maximised child's
// system-menu item first on the menu bar and its menu merged, the MDI
// buttons at the end; merging with AlwaysMerge and OnMenuMerge; the merge
// errors; a child closed from its own system menu while its items run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/icon.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/bars/manager/tests/manager_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/core/exception.h"

namespace bars::testing {
namespace {

using namespace platform;

// Checks how the frame's menu bar follows its MDI children as they are maximised, restored,
// replaced, closed or refuse to close. A test makes a child with AddChild, changes its state,
// pumps messages so that the manager hears of it, and then compares the menu bar's entries with
// the four that SetUp gave it. Captions supplies that list in link order and writes "[system]" for
// the system-menu item, which is known by its type and not by its text. Where the list is not
// enough, the painted pixels of the bar are searched for a colour.
std::vector<std::string> Captions(TdxBarItemLinks* links) {
    std::vector<std::string> captions;
    for (int i = 0; i < links->Count(); ++i) {
        TdxBarItem* item = links->LinkAt(i)->Item();
        captions.push_back(dynamic_cast<TSystemMenuSubItem*>(item) ? "[system]" : item->Caption());
    }
    return captions;
}

class MDIStateTest : public ManagerRoadTest {
protected:
    // Looks the window up at each call, so no test holds a pointer to it from before a rebuild or
    // a change of state.
    TdxBarControl* MenuWindow() { return WindowOf(menuBar); }
};

// The menu bar goes from four entries to six and back: the system item is added in front and the
// child's one button at the end. The child's own menu bar is hidden while it is merged and visible
// again afterwards.
TEST_F(MDIStateTest, AMaximisedChildPutsItsSystemMenuFirstMergesItsMenuAndRestoringUndoesBoth) {
    RouteChild first = AddChild("Маршруты 1", true);
    // A child in its normal state leaves the frame's menu alone, since AlwaysMerge has not been
    // turned on.
    EXPECT_EQ(Captions(menuBar->ItemLinks()), (std::vector<std::string>{"&Маршрут", "&Порт", "&Окно", "&Помощь"}));
    first.form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_TRUE(manager->MDIMaximized());
    EXPECT_EQ(Captions(menuBar->ItemLinks()),
              (std::vector<std::string>{"[system]", "&Маршрут", "&Порт", "&Окно", "&Помощь", "Маршруты 1 &Записи"}));
    EXPECT_FALSE(first.menuBar->Visible());
    EXPECT_EQ(first.menuBar->MergedInto(), menuBar);
    // Opening the item lists the child's window menu with its shortcuts.
    auto* system = dynamic_cast<TSystemMenuSubItem*>(menuBar->ItemLinks()->LinkAt(0)->Item());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->MDIChild(), first.form->Handle());
    system->Click();
    // The entries are read only after Click, which fills them from the child's window menu.
    TdxBarItemLinks* entries = system->ItemLinks();
    ASSERT_GT(entries->Count(), 0);
    bool closeFound = false;
    for (int i = 0; i < entries->Count(); ++i) {
        TdxBarItem* item = entries->LinkAt(i)->Item();
        // The tag holds the system command, so Close is found without relying on its caption.
        if (item->Tag() != SC_CLOSE) continue;
        closeFound = true;
        EXPECT_NE(item->ShortCut(), 0);
    }
    EXPECT_TRUE(closeFound);
    Pump();
    WindowOf(menuBar)->Rebuild();
    Pump();
    EXPECT_TRUE(MenuWindow()->ShowsMDIButtons());
    SaveScreen("bars_maximised_child_menu.png");
    // A second child takes over: the first's menu comes back to it.
    RouteChild second = AddChild("Маршруты 2", true);
    Pump();
    ASSERT_EQ(ActiveMDIChildHandle(), second.form->Handle());
    EXPECT_TRUE(first.menuBar->Visible());
    EXPECT_EQ(first.menuBar->MergedInto(), nullptr);
    // The test does not require the second child to come up maximised. If it does, the system item
    // and the merged button must be those of the second child, with nothing left of the first.
    if (manager->MDIMaximized()) {
        EXPECT_EQ(Captions(menuBar->ItemLinks()),
                  (std::vector<std::string>{"[system]", "&Маршрут", "&Порт", "&Окно", "&Помощь", "Маршруты 2 &Записи"}));
        auto* secondSystem = dynamic_cast<TSystemMenuSubItem*>(menuBar->ItemLinks()->LinkAt(0)->Item());
        ASSERT_NE(secondSystem, nullptr);
        EXPECT_EQ(secondSystem->MDIChild(), second.form->Handle());
    }
    // From either state this ends with no maximised child, so the checks below hold on both paths.
    second.form->SetWindowState(wsNormal);
    Pump();
    EXPECT_FALSE(manager->MDIMaximized());
    EXPECT_EQ(Captions(menuBar->ItemLinks()), (std::vector<std::string>{"&Маршрут", "&Порт", "&Окно", "&Помощь"}));
    EXPECT_TRUE(second.menuBar->Visible());
    delete second.form;
    delete first.form;
}

TEST_F(MDIStateTest, TheSystemMenuItemShowsTheChildsIconAndADrawnWindowForAChildWithout) {
    constexpr std::uint32_t kIconInk = 0x00A000;      // the icon's green
    constexpr std::uint32_t kDrawnTitle = 0x0A246A;  // the drawn window's title bar
    struct Case {
        const char* name;
        bool withIcon;
        std::uint32_t shown, absent;
    };
    // The two rows swap the shown and the absent colour, so each picture is also proved not to be
    // the other one.
    for (const Case& c : {Case{"icon", true, kIconInk, kDrawnTitle}, Case{"no icon", false, kDrawnTitle, kIconInk}}) {
        SCOPED_TRACE(c.name);
        RouteChild child = AddChild("Маршруты", true);
        if (c.withIcon) {
            // 32 by 32, as a form's icon usually is; the item shows it at 16.
            TIcon icon;
            // The pixels are one solid opaque colour, 0xFF00A000, so the extent of the green found
            // on screen is the size at which the icon was drawn.
            icon.SetPixels(32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF000000u | kIconInk));
            child.form->SetIcon(&icon);
        }
        child.form->SetWindowState(wsMaximized);
        Pump();
        WindowOf(menuBar)->Rebuild();
        Pump();
        TdxBarItemLink* link = menuBar->ItemLinks()->LinkAt(0);
        ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(link->Item()), nullptr);
        // A copy, not a reference: the rectangle is used for several searches of the screen.
        const platform::TRect item = link->ItemRect();
        if (c.withIcon) {
            SaveScreen("bars_system_menu_icon.png");
            const platform::TRect ink = InkIn(MenuWindow(), item, kIconInk);
            EXPECT_EQ(ink.Width(), 16);
            EXPECT_EQ(ink.Height(), 16);
        } else {
            // For the drawn window it is enough that its title colour appears; its exact size is
            // not checked.
            EXPECT_GT(InkIn(MenuWindow(), item, c.shown).Width(), 0);
        }
        EXPECT_EQ(InkIn(MenuWindow(), item, c.absent).Width(), 0);
        // Deleting the child takes its system item off the menu bar, so link 0 belongs to the new
        // child in the next round.
        delete child.form;
        Pump();
    }
}

TEST_F(MDIStateTest, AlwaysMergeMergesANormalChildAndOnMenuMergeOnlyRecordsAndHides) {
    // Set before the child exists, so the merge happens when the child is announced, without
    // maximising.
    manager->SetAlwaysMerge(true);
    RouteChild child = AddChild("Маршруты", true);
    EXPECT_EQ(child.menuBar->MergedInto(), menuBar);
    EXPECT_EQ(Captions(menuBar->ItemLinks()).back(), "Маршруты &Записи");
    // Maximising with AlwaysMerge changes nothing of the merge.
    child.form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(child.menuBar->MergedInto(), menuBar);
    child.form->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(child.menuBar->MergedInto(), menuBar);
    delete child.form;
    Pump();
    EXPECT_EQ(Captions(menuBar->ItemLinks()), (std::vector<std::string>{"&Маршрут", "&Порт", "&Окно", "&Помощь"}));

    // Turned off again so that in the second half only maximising can start a merge.
    manager->SetAlwaysMerge(false);
    std::vector<std::string> events;
    // With a handler assigned, the manager still records the merge and hides the child's menu bar,
    // but moves no links: the last entry stays "&Помощь" below.
    manager->OnMenuMerge = [&events](TdxBarManager*, TdxBarManager*, bool add) {
        events.push_back(add ? "merge" : "unmerge");
    };
    RouteChild handled = AddChild("Записи", true);
    handled.form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(handled.menuBar->MergedInto(), menuBar);
    EXPECT_FALSE(handled.menuBar->Visible());
    EXPECT_EQ(Captions(menuBar->ItemLinks()).back(), "&Помощь");
    handled.form->SetWindowState(wsNormal);
    Pump();
    EXPECT_TRUE(handled.menuBar->Visible());
    // Exactly one call for each change: the other messages pumped on the way must not repeat the
    // event.
    EXPECT_EQ(events, (std::vector<std::string>{"merge", "unmerge"}));
    delete handled.form;
}

TEST_F(MDIStateTest, MergeRequestsThatCannotBeMetRaiseTheirErrorsAndChangeNothing) {
    TdxBar* a = AddBar("Правка", dsTop, 2);
    TdxBar* b = AddBar("Вид", dsTop, 3);
    TdxBar* c = AddBar("Сервис", dsTop, 4);
    // Runs an action and returns the text of its error, or "none" if it went through, so a request
    // that wrongly succeeds shows up as a mismatch.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const foundation::EdxException& e) {
            return std::string(e.what());
        }
        return std::string("none");
    };
    // The starting point for the table: b is merged into a, and c is free.
    a->Merge(b);
    struct Case {
        std::string error;
        std::string expected;
    };
    // The requests run while the table is being built, in the order written. Each one fails and
    // changes nothing, so they all meet the same state.
    const std::vector<Case> cases = {
        {message([&] { a->Merge(nullptr); }), "You cannot merge with the specified toolbar"},
        {message([&] { a->Merge(a); }), "You cannot merge with the specified toolbar"},
        {message([&] { a->Merge(b); }), "The 'Вид' toolbar is already merged with the 'Правка' toolbar"},
        {message([&] { b->Merge(c); }), "You cannot merge a toolbar with a toolbar that is already merged"},
        {message([&] { c->Merge(a); }), "The 'Правка' toolbar has merged toolbars"},
        {message([&] { a->Unmerge(a); }), "You cannot unmerge the specified toolbar"},
        {message([&] { c->Unmerge(b); }), "The 'Вид' toolbar is not merged with the 'Сервис' toolbar"},
    };
    for (const Case& c2 : cases) EXPECT_EQ(c2.error, c2.expected);
    // The failed requests have left the first merge as it was.
    EXPECT_EQ(b->MergedInto(), a);
    // Merged into another bar, it moves: the first target loses its links.
    c->Merge(b);
    EXPECT_EQ(b->MergedInto(), c);
    EXPECT_TRUE(a->MergedBars().empty());
    // Null names no particular bar, and the one merged into c is released.
    c->Unmerge(nullptr);
    EXPECT_EQ(b->MergedInto(), nullptr);
}

// Fault: a command of the system menu that closes or restores the child
// makes the manager drop the system-menu item while the item's own click
// runs; closing also frees the child's manager with its merged bar, and the
// menu bar loses the child's buttons from the screen too.
TEST_F(MDIStateTest, ClosingOrRestoringAMaximisedChildFromItsSystemMenuLeavesNothingOfItBehind) {
    struct Case {
        const char* name;
        WPARAM command;  // 0: Ctrl+F4
        bool closes;
    };
    for (const Case& c : std::vector<Case>{{"system menu Close", SC_CLOSE, true},
                                           {"Ctrl+F4", 0, true},
                                           {"system menu Restore", SC_RESTORE, false}}) {
        SCOPED_TRACE(c.name);
        RouteChild child = AddChild("Маршруты", true);
        // A close frees the form, so at the end of the round only the restored child is left for
        // the test to delete.
        child.form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        child.form->SetWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(Captions(menuBar->ItemLinks()).front(), "[system]");
        ASSERT_TRUE(MenuWindow()->ShowsMDIButtons());
        // Measured while the buttons are shown, from the left of Minimize to the right of Close,
        // because the same area is searched again once they are gone.
        const platform::TRect buttons{MenuWindow()->MDIButtonRect(mdibMinimize).Left, 0,
                                      MenuWindow()->MDIButtonRect(mdibClose).Right, MenuWindow()->ClientHeight()};
        const std::uint32_t ink = ScreenColor(COLOR_BTNTEXT);
        // Proves that the buttons are painted in this colour. Without it, the empty result
        // expected later would prove nothing.
        EXPECT_GT(InkIn(MenuWindow(), buttons, ink).Width(), 0);
        if (c.command) {
            auto* system = dynamic_cast<TSystemMenuSubItem*>(menuBar->ItemLinks()->LinkAt(0)->Item());
            system->Click();
            TdxBarItemLinks* entries = system->ItemLinks();
            for (int i = 0; i < entries->Count(); ++i)
                if (entries->LinkAt(i)->Item()->Tag() == static_cast<std::intptr_t>(c.command)) {
                    entries->LinkAt(i)->Item()->Click();
                    // The click can drop the system item together with this list, so the loop has
                    // to end here without asking for the count again.
                    break;
                }
        } else {
            // The keys go to the focused window, so the child takes the focus before Ctrl+F4.
            SetFocus(child.form->Handle());
            Pump();
            Chord(VK_CONTROL, VK_F4);
        }
        Pump();
        Run(30);
        // Checks both ways: after a close no child is active, after Restore the child still is.
        EXPECT_EQ(ActiveMDIChildHandle() == nullptr, c.closes);
        EXPECT_FALSE(manager->MDIMaximized());
        EXPECT_EQ(Captions(menuBar->ItemLinks()), (std::vector<std::string>{"&Маршрут", "&Порт", "&Окно", "&Помощь"}));
        // The system item is gone from the manager's own items too, not just unlinked from the
        // menu bar.
        EXPECT_EQ(manager->InternalItems()->Count(), 0);
        // The menu bar is painted again without the child's buttons.
        EXPECT_EQ(InkIn(MenuWindow(), buttons, ink), platform::TRect{});
        if (!c.closes) delete child.form;
        Pump();
    }
}

// Double-clicking the maximised child's icon on the menu bar runs the
// default command of its window menu: the child is asked and closes, or
// stays when it refuses (a modified route whose question is cancelled).
TEST_F(MDIStateTest, DoubleClickingAMaximisedChildsIconClosesItWhenItAgrees) {
    for (const bool agrees : {true, false}) {
        SCOPED_TRACE(agrees ? "agrees" : "refuses");
        RouteChild child = AddChild("Маршруты", true);
        int asked = 0;
        // Counts the questions as well as answering them, so a double click that asked twice would
        // be noticed.
        child.form->OnCloseQuery = [&asked, agrees](TObject*, bool& canClose) {
            ++asked;
            canClose = agrees;
        };
        child.form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
        child.form->SetWindowState(wsMaximized);
        Pump();
        ASSERT_EQ(Captions(menuBar->ItemLinks()).front(), "[system]");
        // Taken before the click, since the link goes away with a child that closes.
        const TPoint icon = Centre(MenuWindow(), menuBar->ItemLinks()->LinkAt(0));
        screen->MoveMouse(icon.X, icon.Y);
        Pump();
        screen->DoubleClick(icon.X, icon.Y);
        Pump();
        Run(30);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(ActiveMDIChildHandle() == nullptr, agrees);
        // A child that refuses stays maximised, with its system item in place.
        EXPECT_EQ(manager->MDIMaximized(), !agrees);
        // No window menu stays open over the frame.
        EXPECT_EQ(ActiveBarWindow(), nullptr);
        if (!agrees) {
            // The refusing handler is taken off first, so it has no part in the deletion, and then
            // the child goes directly.
            child.form->OnCloseQuery = nullptr;
            delete child.form;
        }
        Pump();
        // Both rounds end the same way, whether the child closed itself or was deleted by the
        // test.
        EXPECT_EQ(Captions(menuBar->ItemLinks()), (std::vector<std::string>{"&Маршрут", "&Порт", "&Окно", "&Помощь"}));
        EXPECT_EQ(manager->InternalItems()->Count(), 0);
    }
}

}  // namespace
}  // namespace bars::testing
