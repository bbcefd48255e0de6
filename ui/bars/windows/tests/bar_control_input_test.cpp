// The bar windows' input: keys in menu mode (turned arrows, Ctrl+Tab across
// managers, accelerators, windows without anything to select), the MDI
// buttons of a maximised child, a drag the program refuses, and the
// messages that must not loop or free a window inside its own handler, and
// the bar window the hooks find behind a window.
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
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/hooks/bar_hook_seams.h"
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

TEST_F(BarInputTest, TheHooksFindABarWindowBehindItsWindowOnly) {
    TdxBar* bar = AddBar("Found", dsTop);
    AddButton(bar, "", 0);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    ASSERT_TRUE(window && window->HandleAllocated());
    TdxBarHookSeams answers;
    EXPECT_EQ(answers.BarControlOfWindow(window->Handle()), window);
    EXPECT_EQ(answers.BarControlOfWindow(form->Handle()), nullptr);
    EXPECT_EQ(answers.BarControlOfWindow(nullptr), nullptr);
}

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

// The form designer's side of a press at design time: what it was asked to
// select and how.
class PressDesigner : public IdxBarDesigner {
public:
    bool CanDeleteComponent(platform::TComponent*) override { return true; }
    void FillSelection(TdxComponentVector& list) override { list = selection; }
    bool SelectedState(platform::TComponent*) override { return false; }
    bool HasInSelection(platform::TComponent*) override { return false; }
    void ChangeSelection(platform::TComponent* component, int operation) override {
        calls.push_back({component, operation});
        if (operation == 0) selection.clear();
        selection.push_back(component);
    }
    void ReplaceSelection(const TdxComponentVector&) override {}
    void DesignerRequest(platform::TComponent*) override {}
    std::string UniqueComponentName(const std::string& base) override { return base; }
    std::vector<std::pair<platform::TComponent*, int>> calls;
    TdxComponentVector selection;
};

// At design time a press on a link selects it in the window, the design
// controller and the designer (added with Shift or Ctrl, else replacing);
// a press beside the links selects the bar itself.
TEST_F(BarInputTest, AtDesignTimeAPressSelectsTheLinkOrTheBarInTheDesigner) {
    TdxBar* bar = AddBar("Design", dsTop);
    TdxBarButton* first = AddButton(bar, "Первая");
    TdxBarButton* second = AddButton(bar, "Вторая");
    bar->SetVisible(true);
    Pump();
    PressDesigner designer;
    SetBarDesigner(manager, &designer);
    manager->SetDesigning(true, false);
    TdxBarControl* window = WindowOf(bar);
    TdxBarItemLinks* links = bar->ItemLinks();
    struct Case {
        TdxBarItemLink* link;  // none: beside the links
        platform::TShiftState shift;
        platform::TComponent* expected;
        int operation;
    };
    const std::vector<Case> cases = {
        {links->LinkAt(0), 0, first, 0},
        {links->LinkAt(1), platform::ssShift, second, 1},
        {links->LinkAt(0), platform::ssCtrl, first, 1},
        {nullptr, 0, bar, 0},
    };
    for (const Case& c : cases) {
        designer.calls.clear();
        const TRect r = c.link ? c.link->ItemRect() : TRect{};
        const TPoint at = c.link ? TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}
                                 : TPoint{window->ClientWidth() - 3, window->ClientHeight() / 2};
        window->DesignSelect(window->ControlAtPoint(at), 0, c.shift);
        ASSERT_EQ(designer.calls.size(), 1u) << c.operation;
        EXPECT_EQ(designer.calls[0].first, c.expected);
        EXPECT_EQ(designer.calls[0].second, c.operation);
        if (c.link) {
            EXPECT_EQ(manager->SelectedItem(), c.link->Control());
            EXPECT_EQ(BarDesignController()->SelectedLinkOf(manager), c.link);
            EXPECT_EQ(window->DesignSelectedControl(), c.link->Control());
        } else {
            EXPECT_EQ(window->DesignSelectedControl(), nullptr) << "no link left to drag";
        }
    }
    // A right press selects the link and gives it the window's selection.
    window->DesignSelect(links->LinkAt(1)->Control(), 1, 0);
    EXPECT_EQ(window->SelectedLink(), links->LinkAt(1));
    manager->SetDesigning(false, false);
    SetBarDesigner(manager, nullptr);
}

// The selected link of a customizing user, and the one object a designer
// selects, wear a frame in the text colour; among several objects a
// designer selects, the last selected link wears a dotted focus frame.
// Nothing else on the bar is framed, and nothing once customizing ends.
TEST_F(BarInputTest, TheSelectedLinkWearsTheFrameTheDesignControllerAsksFor) {
    TdxBar* bar = AddBar("Выбор", dsTop);
    for (const char* caption : {"Первая", "Вторая", "Третья"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    TdxBarControl* window = WindowOf(bar);
    TdxBarItemLinks* links = bar->ItemLinks();
    enum Frame { none, dotted, solid };
    // The top two rows of each link's rectangle in the text colour: every
    // pixel, about every other one, or hardly any.
    const auto frames = [&] {
        Pump();
        std::vector<Frame> result;
        for (int i = 0; i < links->Count(); ++i) {
            const TRect r = links->LinkAt(i)->ItemRect();
            int inked = 0;
            for (int y = r.Top; y < r.Top + 2; ++y)
                for (int x = r.Left; x < r.Right; ++x)
                    inked += ScreenPixelAt(window, {x, y}) == ScreenColor(platform::COLOR_WINDOWTEXT);
            const int all = 2 * r.Width();
            result.push_back(inked == all ? solid : inked >= all / 3 && inked <= 2 * all / 3 ? dotted : none);
        }
        return result;
    };
    const auto clickOn = [&](int index) {
        const TRect r = links->LinkAt(index)->ItemRect();
        const TPoint at = ScreenPoint(window, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        screen->MoveMouse(at.X, at.Y);
        Pump();
        screen->Click(at.X, at.Y);
        Pump();
    };
    ASSERT_EQ(frames(), (std::vector<Frame>{none, none, none}));

    manager->SetCustomizing(true);
    Pump();
    clickOn(1);
    EXPECT_EQ(frames(), (std::vector<Frame>{none, solid, none}));
    SaveScreen("bars_customizing_selection.png");
    clickOn(2);
    EXPECT_EQ(frames(), (std::vector<Frame>{none, none, solid})) << "the frame moves with the selection";
    manager->SetCustomizing(false);
    window->Invalidate();
    EXPECT_EQ(frames(), (std::vector<Frame>{none, none, none}));

    PressDesigner designer;
    SetBarDesigner(manager, &designer);
    manager->SetDesigning(true, false);
    window->DesignSelect(links->LinkAt(0)->Control(), 0, 0);
    EXPECT_EQ(frames(), (std::vector<Frame>{solid, none, none})) << "one object selected";
    window->DesignSelect(links->LinkAt(2)->Control(), 0, platform::ssShift);
    EXPECT_EQ(frames(), (std::vector<Frame>{none, none, dotted})) << "two objects selected";
    SaveScreen("bars_design_selection.png");
    manager->SetDesigning(false, false);
    SetBarDesigner(manager, nullptr);
}

}  // namespace
}  // namespace bars::testing
