// F1 on the main frame: the help topic of the selected menu entry, of the
// row that opened a submenu when the selected row has none, else of the
// control with the focus; the menus close first, and no topic shows
// nothing.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/tests/manager_test_support.h"

namespace bars::testing {
namespace {

using namespace platform;

class HelpTest : public ManagerRoadTest {
protected:
    void SetUp() override {
        ManagerRoadTest::SetUp();
        Application->OnHelp = [this](UINT command, std::intptr_t data, bool&) {
            if (command == HELP_CONTEXT) shown.push_back(static_cast<int>(data));
            commands.push_back({command, data});
            return true;
        };
    }
    void TearDown() override {
        Application->OnHelp = nullptr;
        ManagerRoadTest::TearDown();
    }
    TdxBarItem* MenuEntry(int index) { return menuBar->ItemLinks()->LinkAt(index)->Item(); }

    std::vector<int> shown;
    std::vector<std::pair<UINT, std::intptr_t>> commands;
};

TEST_F(HelpTest, F1ShowsTheTopicOfTheSelectedEntryOrOfWhatOpenedItOrOfTheFocusedControl) {
    struct Case {
        const char* name;
        std::vector<UINT> keys;  // before F1
        int routeTopic, portTopic, formTopic;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"the selected entry", {VK_F10, VK_RIGHT}, 10, 20, 5, {20}},
        {"a submenu row without a topic: the entry that opened it", {VK_F10, VK_RETURN}, 10, 20, 5, {10}},
        {"no menu: the focused control", {}, 10, 20, 5, {5}},
        {"a selected entry without a topic: the focused control", {VK_F10}, 0, 20, 5, {5}},
        {"no topic anywhere", {VK_F10}, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        MenuEntry(0)->SetHelpContext(c.routeTopic);
        MenuEntry(1)->SetHelpContext(c.portTopic);
        form->SetHelpContext(c.formTopic);
        for (UINT key : c.keys) Press(key);
        if (!c.keys.empty()) { ASSERT_NE(ActiveBarWindow(), nullptr); }
        Press(VK_F1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ActiveBarWindow(), nullptr);
        SetActiveBarWindow(nullptr, nullptr);
        platform::SetFocus(form->Handle());
        Pump();
    }
}

// With the caption's help button a topic shows as a popup; an entry's
// topic pops up under the middle of the entry, also for a submenu row whose
// menu closes first.
TEST_F(HelpTest, WithTheCaptionHelpButtonTheTopicShowsAsAPopupUnderItsEntry) {
    // The frame's window is made again with the button; its bars with it.
    form->SetBorderIcons(biSystemMenu | biHelp);
    for (TdxBar* bar : {menuBar, toolBar}) {
        bar->SetVisible(false);
        bar->SetVisible(true);
    }
    Pump();
    platform::SetFocus(form->Handle());
    Pump();
    MenuEntry(0)->SetHelpContext(10);
    MenuEntry(1)->SetHelpContext(20);
    form->SetHelpContext(5);
    TdxBarItemLinks* routeMenu = static_cast<TdxBarSubItem*>(MenuEntry(0))->ItemLinks();
    routeMenu->LinkAt(1)->Item()->SetHelpContext(30);  // "Сохранить"
    struct Case {
        const char* name;
        std::vector<UINT> keys;  // before F1
        int topic;
        bool placed;
    };
    const std::vector<Case> cases = {
        {"a menu bar entry", {VK_F10, VK_RIGHT}, 20, true},
        {"a row of an open menu", {VK_F10, VK_RETURN, VK_DOWN}, 30, true},
        {"the focused control", {}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commands.clear();
        for (UINT key : c.keys) Press(key);
        std::optional<TPoint> expected;
        if (c.placed) {
            TCustomdxBarControl* window = RealBarControl(ActiveBarWindow());
            ASSERT_NE(window, nullptr);
            const TRect& r = window->SelectedControl()->ItemBounds();
            expected = window->ClientToScreen({(r.Left + r.Right) / 2, r.Bottom});
        }
        Press(VK_F1);
        std::vector<std::pair<UINT, std::intptr_t>> wanted;
        if (expected)
            wanted.push_back({HELP_SETPOPUP_POS, (expected->X & 0xFFFF) | ((expected->Y & 0xFFFF) << 16)});
        wanted.push_back({HELP_CONTEXTPOPUP, c.topic});
        EXPECT_EQ(commands, wanted);
        EXPECT_EQ(ActiveBarWindow(), nullptr);
        SetActiveBarWindow(nullptr, nullptr);
        platform::SetFocus(form->Handle());
        Pump();
    }
}

}  // namespace
}  // namespace bars::testing
