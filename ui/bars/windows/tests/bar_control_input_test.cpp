// The bar windows' input: keys in menu mode (turned arrows, Ctrl+Tab across
// managers, accelerators, windows without anything to select), the MDI
// buttons of a maximised child, a drag the program refuses, and the
// messages that must not loop or free a window inside its own handler.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class BarInputTest : public WindowsTest {
protected:
    TdxBarItemLink* Selected(TdxBarControl* window) { return window->SelectedLink(); }
    int SelectedIndex(TdxBarControl* window) {
        TdxBarItemLink* link = window->SelectedLink();
        return link ? link->ShownIndex() : -1;
    }
    void Key(TdxBarControl* window, unsigned vk) {
        window->Perform(platform::WM_KEYDOWN, vk, 0);
        Pump();
    }
    std::vector<std::string> clicks;
};

TEST_F(BarInputTest, ArrowsAreTurnedOnABarDockedLeftOrRight) {
    struct Case {
        TdxBarDockingStyle side;
        unsigned key;
        int expected;
    };
    const std::vector<Case> cases = {
        {dsTop, platform::VK_RIGHT, 1}, {dsTop, platform::VK_LEFT, 2}, {dsTop, platform::VK_END, 2},
        {dsLeft, platform::VK_DOWN, 1}, {dsLeft, platform::VK_UP, 2},  {dsLeft, platform::VK_RIGHT, 0},
        {dsRight, platform::VK_DOWN, 1},
    };
    for (const Case& c : cases) {
        TdxBar* bar = AddBar("Keys", c.side);
        for (int i = 0; i < 3; ++i) AddButton(bar, "", i);
        bar->SetVisible(true);
        Pump();
        TdxBarControl* window = WindowOf(bar);
        window->ActivateWithControl(bar->ItemLinks()->ShownLink(0)->Control());
        ASSERT_TRUE(window->Active());
        Key(window, c.key);
        EXPECT_EQ(SelectedIndex(window), c.expected) << c.side << " key " << c.key;
        window->Deactivate();
        delete bar;
    }
}

TEST_F(BarInputTest, CtrlTabMovesToTheNextManagersBarAndWrapsRound) {
    TdxBar* first = AddBar("First", dsTop);
    AddButton(first, "", 0);
    first->SetVisible(true);
    platform::TForm* other = MakeForm();
    auto* otherManager = new TdxBarManager(other);
    TdxBar* second = otherManager->Bars()->Add();
    second->SetCaption("Second");
    second->SetDockingStyle(dsTop);
    auto* button = new TdxBarButton(other);
    second->ItemLinks()->AddItem(button);
    second->SetVisible(true);
    Pump();
    TdxBarControl* a = WindowOf(first);
    TdxBarControl* b = WindowOf(second);
    ASSERT_TRUE(a && b);
    b->ActivateWithControl(nullptr);
    ASSERT_TRUE(b->Active());
    screen->KeyDown(platform::VK_CONTROL);
    Pump();
    Key(b, platform::VK_TAB);
    EXPECT_FALSE(b->Active());
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(SelectedIndex(a), 0);
    Key(a, platform::VK_TAB);
    EXPECT_TRUE(b->Active());
    screen->KeyUp(platform::VK_CONTROL);
    Pump();
    b->Deactivate();
    delete other;
    Pump();
    // A single bar of a single manager keeps the keyboard.
    a->ActivateWithControl(nullptr);
    screen->KeyDown(platform::VK_CONTROL);
    Pump();
    Key(a, platform::VK_TAB);
    EXPECT_TRUE(a->Active());
    screen->KeyUp(platform::VK_CONTROL);
    Pump();
    a->Deactivate();
}

TEST_F(BarInputTest, KeysOnABarWithoutAShownLinkSelectNothingAndReturn) {
    TdxBar* bar = AddBar("Separators", dsTop);
    // Links that are never shown: nothing on the bar can be selected.
    AddButton(bar, "&Ф", 0);
    AddButton(bar, "&П", 1);
    for (int i = 0; i < 2; ++i) bar->ItemLinks()->LinkAt(i)->SetVisible(false);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    window->ActivateWithControl(nullptr);
    const unsigned keys[] = {platform::VK_HOME, platform::VK_END, platform::VK_LEFT, platform::VK_RIGHT, platform::VK_TAB, 'A'};
    for (unsigned key : keys) {
        Key(window, key);
        EXPECT_EQ(SelectedIndex(window), -1) << key;
    }
}

TEST_F(BarInputTest, AChangeNoticeNamingTheWindowItselfIsNotSentOn) {
    TdxBar* bar = AddBar("Bar", dsTop);
    AddButton(bar, "", 0);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    // Sent on to itself it would recurse without end.
    window->Perform(platform::WM_COMMAND, 0x300u << 16, reinterpret_cast<platform::LPARAM>(window->Handle()));
    int received = 0;
    auto* edit = new platform::TPanel(nullptr);
    edit->SetParentWindow(window->Handle());
    edit->HandleNeeded();
    edit->WindowProc = [&received, edit](platform::TMessage& m) {
        if (m.Msg == platform::WM_COMMAND) ++received;
        edit->WndProc(m);
    };
    window->Perform(platform::WM_COMMAND, 0x300u << 16, reinterpret_cast<platform::LPARAM>(edit->Handle()));
    EXPECT_EQ(received, 1);
    window->Perform(platform::WM_COMMAND, 0x300u << 16, reinterpret_cast<platform::LPARAM>(form->Handle()));
    EXPECT_EQ(received, 1);
    delete edit;
}

}  // namespace
}  // namespace bars::testing
