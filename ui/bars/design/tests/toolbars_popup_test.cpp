// The toolbars popup: the bars a user may show or hide, checked while shown,
// a click showing or hiding one, the customize command, and nothing shown
// when nothing is listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/toolbars_popup.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/design/tests/design_test_support.h"

namespace bars::testing {
namespace {

// Sets up five bars of which only route and port belong in the popup. The others are kept out for
// a different reason each: one is the main menu, one is hidden and one may not be closed.
class ToolbarsPopupTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        menu = AddBar("Меню", dsTop, 0);
        menu->SetIsMainMenu(true);
        route = AddBar("Маршрут", dsTop, 1);
        port = AddBar("Порт", dsTop, 2);
        hidden = AddBar("Служебная", dsTop, 3);
        hidden->SetHidden(true);
        fixed = AddBar("Окна", dsTop, 4);
        fixed->SetAllowClose(false);
        // The hidden bar is left out here, so it gets neither a button nor a call to show it.
        for (TdxBar* bar : {menu, route, port, fixed}) {
            AddButton(bar, bar->Caption());
            bar->SetVisible(true);
        }
        // Shown above and then hidden again, so that the list has one checked and one unchecked
        // bar.
        port->SetVisible(false);
        Pump();
    }
    // Writes each link as one string: "+" in front when it begins a group, " *" behind when it is
    // a checked button that is down, " -" when it is disabled. A shown bar reads "Маршрут *", and
    // the customize command "+&Customize...".
    static std::vector<std::string> Entries(TdxBarItemLinks* links) {
        std::vector<std::string> entries;
        for (int i = 0; i < links->Count(); ++i) {
            TdxBarItem* item = links->LinkAt(i)->Item();
            auto* button = dynamic_cast<TdxBarButton*>(item);
            std::string text = (links->LinkAt(i)->BeginGroup() ? "+" : "") + item->Caption();
            if (button && button->ButtonStyle() == bsChecked && button->Down()) text += " *";
            if (!item->Enabled()) text += " -";
            entries.push_back(text);
        }
        return entries;
    }

    TdxBar *menu = nullptr, *route = nullptr, *port = nullptr, *hidden = nullptr, *fixed = nullptr;
};

// Both rounds fill the same links object, so entries left over from the first round would show up
// in the second.
TEST_F(ToolbarsPopupTest, ListsTheBarsTheUserMayShowOrHide) {
    TdxBarSubMenuControlItemLinks links(manager, nullptr);
    struct Case {
        bool canCustomize;
        std::vector<std::string> entries;
    };
    // Being allowed to customize adds one entry at the end, in a group of its own.
    for (const Case& c : {Case{false, {"Маршрут *", "Порт"}}, Case{true, {"Маршрут *", "Порт", "+&Customize..."}}}) {
        manager->SetCanCustomize(c.canCustomize);
        FillToolbarsPopup(&links, manager);
        EXPECT_EQ(Entries(&links), c.entries) << c.canCustomize;
    }
    // A second filling starts afresh; a click shows or hides the bar.
    FillToolbarsPopup(&links, manager);
    // Index 1 is port, hidden by the set-up, so the click shows it; index 0 is route, shown until
    // now, so its click hides it.
    links.LinkAt(1)->Item()->Click();
    EXPECT_TRUE(port->Visible());
    links.LinkAt(0)->Item()->Click();
    EXPECT_FALSE(route->Visible());
    // The customize command is at index 2 only because the last round above left customizing
    // allowed.
    links.LinkAt(2)->Item()->Click();
    EXPECT_TRUE(manager->IsCustomizing());
    manager->SetCustomizing(false);
}

TEST_F(ToolbarsPopupTest, ShowsAtTheCursorAndNotAtAllWhenEmpty) {
    // The popup's top left corner is expected at exactly this point.
    screen->MoveMouse(120, 80);
    Pump();
    manager->SetCanCustomize(true);
    TdxBarToolbarsPopup* popup = ShowToolbarsPopup(manager, nullptr);
    ASSERT_TRUE(popup);
    Pump();
    EXPECT_TRUE(platform::IsWindowVisible(popup->WindowHandle()));
    EXPECT_EQ(popup->WindowRect().Left, 120);
    EXPECT_EQ(popup->WindowRect().Top, 80);
    SaveScreen("design_toolbars_popup.png");
    popup->CloseByEscape();
    Pump();
    // With nothing to list the popup never shows; the manager's event may
    // still add links.
    manager->SetCanCustomize(false);
    // Route and port were the only bars listed. Once they may not be closed and customizing is not
    // allowed, nothing is left to list.
    for (TdxBar* bar : {route, port}) bar->SetAllowClose(false);
    EXPECT_FALSE(ShowToolbarsPopup(manager, nullptr));
    int asked = 0;
    // The handler only counts and adds no link, so the popup still isn't shown. The count of 1
    // proves that the event is raised even for an empty list.
    manager->OnShowToolbarsPopup = [&asked](platform::TObject*, TdxBarItemLinks*) { ++asked; };
    EXPECT_FALSE(ShowToolbarsPopup(manager, nullptr));
    EXPECT_EQ(asked, 1);
}

// A right click on a toolbar lists the toolbars; while customizing it
// shows the customizing popup of the clicked button's link instead.
TEST_F(ToolbarsPopupTest, ARightClickOnAToolbarShowsTheToolbarsOrTheLinksCommands) {
    struct Case {
        bool customizing;
        std::string first;
    };
    for (const Case& c : {Case{false, "Маршрут"}, Case{true, "&Reset"}}) {
        manager->SetCustomizing(c.customizing);
        Pump();
        // A point inside the window of route, where its first button is expected. That button has
        // the caption of its bar, "Маршрут".
        const platform::TPoint point = ScreenPoint(WindowOf(route), {20, 10});
        screen->MoveMouse(point.X, point.Y);
        Pump();
        screen->Click(point.X, point.Y, platform::MouseButton::Right);
        Pump();
        // The popup is found as the active bar window, so the same lookup serves both kinds of
        // popup; the first caption then tells which one opened.
        auto* popup = dynamic_cast<TdxBarInternalSubMenuControl*>(RealBarControl(ActiveBarWindow()));
        ASSERT_TRUE(popup) << c.customizing;
        EXPECT_TRUE(platform::IsWindowVisible(popup->WindowHandle()));
        EXPECT_EQ(popup->OwnLinks()->LinkAt(0)->Item()->Caption(), c.first) << c.customizing;
        if (c.customizing) SaveScreen("design_customizing_toolbar_button.png");
        // Closed before the next round, so that the lookup there can't find this popup again.
        popup->CloseByEscape();
        Pump();
    }
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace bars::testing
