// The main form's menu keys through the thread hooks: Alt alone and F10
// select the first menu entry, arrows walk, Enter runs, Escape leaves;
// accelerators by whole character on both layouts; shortcuts run their
// action once from the frame and from a route-list child with its own
// manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/manager/tests/manager_test_support.h"

namespace bars::testing {
namespace {

using namespace platform;

std::string SelectedCaption(TdxBarItemControl* control) {
    return control && control->Item() ? control->Item()->Caption() : std::string("none");
}

TEST_F(ManagerRoadTest, MenuKeysSelectWalkRunAndLeaveTheMainMenu) {
    struct Step {
        UINT vk;
        const char* selected;  // the menu bar's selected entry afterwards, "none" outside menu mode
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int portClicks;
    };
    const std::vector<Case> cases = {
        {"Alt alone, then Escape", {{VK_MENU, "&Маршрут"}, {VK_ESCAPE, "none"}}, 0},
        {"F10 and the arrows", {{VK_F10, "&Маршрут"}, {VK_RIGHT, "&Порт"}, {VK_RIGHT, "&Окно"}, {VK_LEFT, "&Порт"},
                                {VK_F10, "none"}}, 0},
        {"Left wraps to the last entry", {{VK_MENU, "&Маршрут"}, {VK_LEFT, "&Помощь"}, {VK_MENU, "none"}}, 0},
        {"Enter runs the entry once", {{VK_F10, "&Маршрут"}, {VK_RIGHT, "&Порт"}, {VK_RETURN, "none"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        for (const Step& step : c.steps) {
            Press(step.vk);
            EXPECT_EQ(SelectedCaption(Selected(menuBar)), step.selected) << step.vk;
        }
        EXPECT_EQ(ActiveBarWindow(), nullptr);
        EXPECT_EQ(clicks["&Порт"], c.portClicks);
    }
}

TEST_F(ManagerRoadTest, AcceleratorsMatchWholeCharactersOnTheRussianLayout) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    // The key of "О" (J) runs the one entry with that accelerator at once.
    Chord(VK_MENU, 'J');
    EXPECT_EQ(clicks["&Окно"], 1);
    EXPECT_EQ(ActiveBarWindow(), nullptr);
    // "П" (G) is shared by "&Порт" and "&Помощь": it selects, and again
    // moves on; Enter runs the selected one.
    Chord(VK_MENU, 'G');
    EXPECT_EQ(SelectedCaption(Selected(menuBar)), "&Порт");
    Press('G');
    EXPECT_EQ(SelectedCaption(Selected(menuBar)), "&Помощь");
    Press(VK_RETURN);
    EXPECT_EQ(clicks["&Помощь"], 1);
    EXPECT_EQ(clicks["&Порт"], 0);
}

TEST_F(ManagerRoadTest, EnterOpensTheRouteMenuEscapeStepsBackAndItsAcceleratorRunsByWholeCharacter) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    TCustomdxBarControl* menu = RealBarControl(menuBar->Control());
    Press(VK_F10);
    Press(VK_RETURN);
    TCustomdxBarControl* open = RealBarControl(ActiveBarWindow());
    ASSERT_NE(open, nullptr);
    EXPECT_NE(open, menu);
    EXPECT_EQ(open->ParentBarControl(), menu);
    SaveScreen("bars_route_menu_by_keys.png");
    Press(VK_ESCAPE);
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), menu);
    EXPECT_EQ(SelectedCaption(Selected(menuBar)), "&Маршрут");
    // Down opens it again; the key of "С" (C) runs "&Сохранить".
    Press(VK_DOWN);
    ASSERT_NE(RealBarControl(ActiveBarWindow()), menu);
    Press('C');
    EXPECT_EQ(clicks["menu &Сохранить"], 1);
    EXPECT_EQ(ActiveBarWindow(), nullptr);
}

TEST_F(ManagerRoadTest, ShortCutsRunOnceFromTheFrameAndFromARouteListChild) {
    RouteChild routes = AddChild("Маршруты");
    struct Case {
        const char* name;
        bool fromChild;
        UINT key;
        const char* runs;
    };
    const std::vector<Case> cases = {
        {"Ctrl+N from the frame", false, 'N', "Новый"},
        {"Ctrl+O from the frame", false, 'O', "Открыть"},
        {"Ctrl+S from the frame", false, 'S', "Сохранить"},
        {"Ctrl+N from the child", true, 'N', "Новый"},
        {"Ctrl+S from the child", true, 'S', "Сохранить"},
        {"the child's own Ctrl+R", true, 'R', "Маршруты Обновить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        SetFocus(c.fromChild ? routes.form->Handle() : form->Handle());
        Pump();
        Chord(VK_CONTROL, c.key);
        EXPECT_EQ(clicks[c.runs], 1);
        EXPECT_EQ(clicks.size(), 1u);
    }
    // The child's toolbar button answers its own manager's click.
    clicks.clear();
    TCustomdxBarControl* childBar = RealBarControl(routes.toolBar->Control());
    ASSERT_NE(childBar, nullptr);
    const TPoint at = Centre(childBar, routes.toolBar->ItemLinks()->ShownLink(0));
    screen->Click(at.X, at.Y);
    Pump();
    EXPECT_EQ(clicks["Маршруты Обновить"], 1);
    delete routes.form;
}

TEST_F(ManagerRoadTest, AltAndALetterInARouteListChildReachTheFramesMenu) {
    RouteChild routes = AddChild("Маршруты");
    SetKeyboardLayout(KeyboardLayout::Russian);
    SetFocus(routes.form->Handle());
    Pump();
    // The child's manager has no "О": the frame's "&Окно" runs, once.
    Chord(VK_MENU, 'J');
    EXPECT_EQ(clicks["&Окно"], 1);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(routes.manager->FindShortCutLink('J', 0), menuBar->ItemLinks()->ShownLink(2));
    EXPECT_EQ(routes.manager->FindShortCutLink('Q', 0), nullptr);
    delete routes.form;
}

TEST_F(ManagerRoadTest, AShortCutGivenMovedOrAddedWhileRunningAnswersAtOnce) {
    auto* open = static_cast<TdxBarButton*>(toolBar->ItemLinks()->ShownLink(1)->Item());
    auto* route = static_cast<TdxBarSubItem*>(menuBar->ItemLinks()->ShownLink(0)->Item());
    auto* create = static_cast<TdxBarButton*>(route->ItemLinks()->LinkAt(0)->Item());
    struct Case {
        const char* name;
        std::function<void()> change;
        UINT key;
        const char* runs;  // null: nothing
    };
    const std::vector<Case> cases = {
        {"Ctrl+O before the move", [] {}, 'O', "Открыть"},
        {"the old key after the move", [&] { open->SetShortCut(ShortCut('P', scCtrl)); }, 'O', nullptr},
        {"the new key", [] {}, 'P', "Открыть"},
        {"a menu entry given a key", [&] { create->SetShortCut(ShortCut('E', scCtrl)); }, 'E', "menu &Новый"},
        {"a button added with a key", [&] { CountingButton(toolBar, "Печать", ShortCut('Q', scCtrl)); }, 'Q', "Печать"},
        {"a button's link gone", [&] { toolBar->ItemLinks()->Delete(toolBar->ItemLinks()->Count() - 1); }, 'Q',
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Pump();
        clicks.clear();
        Chord(VK_CONTROL, c.key);
        EXPECT_EQ(clicks.size(), c.runs ? 1u : 0u);
        if (c.runs) { EXPECT_EQ(clicks[c.runs], 1); }
    }
}

// Fault: the walk over the managers "cycles forward until back at the
// start", but an inactive child's manager is never met again.
TEST_F(ManagerRoadTest, TheShortCutWalkVisitsEveryManagerOnceFromAnInactiveChild) {
    RouteChild first = AddChild("Первый");
    RouteChild second = AddChild("Второй");
    ASSERT_EQ(ActiveMDIChildHandle(), second.form->Handle());
    const std::vector<TdxBarManager*> order = ManagersForKeys(first.manager);
    EXPECT_EQ(order, (std::vector<TdxBarManager*>{first.manager, manager, second.manager}));
    SetFocus(first.form->Handle());
    Pump();
    ASSERT_EQ(ActiveMDIChildHandle(), first.form->Handle());
    SetFocus(first.form->Handle());
    // A shortcut nobody has ends the walk; one of the frame runs once.
    EXPECT_FALSE(first.manager->HandleShortCut(ShortCut('Q', scCtrl)));
    EXPECT_TRUE(first.manager->HandleShortCut(ShortCut('O', scCtrl)));
    EXPECT_EQ(clicks["Открыть"], 1);
    delete second.form;
    delete first.form;
}

// Fault: a shortcut whose handler closes the child frees the manager the
// walk started from; the walk ends without touching it.
TEST_F(ManagerRoadTest, AShortCutThatClosesItsOwnChildIsHandledOnce) {
    RouteChild routes = AddChild("Маршруты");
    auto* button = static_cast<TdxBarButton*>(routes.toolBar->ItemLinks()->ShownLink(0)->Item());
    platform::TForm* child = routes.form;
    button->OnClick = [this, &child](TObject*) {
        ++clicks["closed"];
        delete child;
        child = nullptr;
    };
    SetFocus(routes.form->Handle());
    Pump();
    Chord(VK_CONTROL, 'R');
    EXPECT_EQ(clicks["closed"], 1);
    EXPECT_EQ(child, nullptr);
    Chord(VK_CONTROL, 'R');
    EXPECT_EQ(clicks["closed"], 1);
}

}  // namespace
}  // namespace bars::testing
