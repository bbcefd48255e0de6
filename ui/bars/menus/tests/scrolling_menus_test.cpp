// Menus taller than the screen scroll by timer while the mouse rests on a
// scroll button and bring the selected row into view; a nested menu opens
// beside its row after the submenu delay or at once by Right, and Left
// closes it again; a detachable menu's caption.
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class ScrollingMenusTest : public MenusTest {
protected:
    TdxBarSubMenuControl* OpenHelp() {
        ClickOn(menuBar->ItemLinks()->ShownLink(3));
        return MenuOf(menus[3]);
    }
    TPoint ScrollButtonCentre(TdxBarSubMenuControl* menu, bool bottom) {
        TRect rect;
        menu->ActivePainter()->SubMenuScrollButtonRect(menu, bottom, rect);
        return menu->ClientToScreen(TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }
};

// Only rows that can be in view are measured when the menu opens; a wider
// row scrolled into view widens the menu, which stays on the screen.
TEST_F(ScrollingMenusTest, AWideRowScrolledIntoViewWidensTheMenu) {
    for (int i = 1; i <= 60; ++i)
        AddCommand(menus[3]->ItemLinks(), i == 58 ? "Маршрут № 58 — Городская больница — Вокзал — Аэропорт"
                                                  : "Маршрут № " + std::to_string(i));
    TdxBarSubMenuControl* menu = OpenHelp();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->CanScrollDown());
    const int opened = menu->WindowRect().Width();
    TdxBarItemLink* wide = menus[3]->ItemLinks()->LinkAt(menus[3]->ItemLinks()->Count() - 3);
    menu->SetTopIndex(wide->ShownIndex() - 2);
    Pump();
    ASSERT_TRUE(wide->Control());
    EXPECT_GT(menu->WindowRect().Width(), opened);
    EXPECT_LE(wide->Control()->WidthWithMinimum(), menu->VisibleItemsRect().Width());
    EXPECT_LE(menu->WindowRect().Right, platform::GetSystemMetrics(platform::SM_CXSCREEN));
    SaveScreen("menus_widened.png");
}

TEST_F(ScrollingMenusTest, FiftyRowsOnTheScreenScrollWhileTheMouseRestsOnAScrollButton) {
    for (int i = 1; i <= 50; ++i) AddCommand(menus[3]->ItemLinks(), "Маршрут № " + std::to_string(i), i % 10 == 0);
    TdxBarSubMenuControl* menu = OpenHelp();
    ASSERT_TRUE(menu);
    const int screenHeight = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    EXPECT_LE(menu->WindowRect().Bottom, screenHeight);
    EXPECT_EQ(menu->TopIndex(), 0);
    EXPECT_FALSE(menu->CanScrollUp());
    ASSERT_TRUE(menu->CanScrollDown());
    SaveScreen("menus_long.png");
    const TPoint lower = ScrollButtonCentre(menu, true);
    screen->MoveMouse(lower.X, lower.Y);
    Pump();
    // Every 80 ms one row.
    Run(400, 10);
    const int scrolled = menu->TopIndex();
    EXPECT_GE(scrolled, 4);
    EXPECT_LE(scrolled, 6);
    EXPECT_TRUE(menu->CanScrollUp());
    SaveScreen("menus_scrolling.png");
    // Away from the button the scrolling stops.
    const TPoint middle = menu->ClientToScreen(TPoint{menu->ClientWidth() / 2, menu->ClientHeight() / 2});
    screen->MoveMouse(middle.X, middle.Y);
    Pump();
    Run(400, 10);
    EXPECT_EQ(menu->TopIndex(), scrolled);
    // The upper button scrolls back to the top and no further.
    const TPoint upper = ScrollButtonCentre(menu, false);
    screen->MoveMouse(upper.X, upper.Y);
    Pump();
    Run(2000, 10);
    EXPECT_EQ(menu->TopIndex(), 0);
    EXPECT_FALSE(menu->CanScrollUp());
}

TEST_F(ScrollingMenusTest, TheSelectedRowIsScrolledIntoView) {
    for (int i = 1; i <= 50; ++i) AddCommand(menus[3]->ItemLinks(), "Маршрут № " + std::to_string(i));
    WindowOf(menuBar)->ActivateWithControl(menuBar->ItemLinks()->ShownLink(3)->Control());
    Key(platform::VK_DOWN);
    TdxBarSubMenuControl* menu = MenuOf(menus[3]);
    ASSERT_TRUE(menu);
    for (unsigned key : {platform::VK_END, platform::VK_UP, platform::VK_HOME}) {
        SCOPED_TRACE(key);
        Key(key);
        TdxBarItemLink* selected = menu->SelectedLink();
        ASSERT_TRUE(selected);
        const int index = selected->ShownIndex();
        EXPECT_GE(index, menu->FirstVisibleIndex());
        EXPECT_LE(index, menu->LastVisibleIndex());
        const TRect rect = selected->ItemRect();
        EXPECT_GE(rect.Top, menu->VisibleItemsRect().Top);
        EXPECT_LE(rect.Bottom, menu->VisibleItemsRect().Bottom);
    }
    EXPECT_EQ(menu->TopIndex(), 0);
}

TEST_F(ScrollingMenusTest, ANestedMenuOpensBesideItsRowAndLeftClosesIt) {
    auto* more = AddSubItem(menus[3]->ItemLinks(), "&Ещё");
    AddCommand(more->ItemLinks(), "&Журнал");
    AddCommand(more->ItemLinks(), "&Настройки");
    TdxBarSubMenuControl* help = OpenHelp();
    ASSERT_TRUE(help);
    // Resting on the row opens the nested menu after the submenu delay.
    MoveTo(help->ItemLinks()->ShownLink(1));
    EXPECT_FALSE(MenuOf(more));
    Run(500, 10);
    TdxBarSubMenuControl* nested = MenuOf(more);
    ASSERT_TRUE(nested);
    const TRect row = help->ItemLinks()->ShownLink(1)->ItemRect();
    const TPoint rowRight = help->ClientToScreen(TPoint{row.Right, row.Top});
    EXPECT_EQ(nested->WindowRect().Left, rowRight.X);
    EXPECT_EQ(nested->WindowRect().Top, rowRight.Y - help->PainterIndent()) << "raised by the menu's frame";
    EXPECT_GT(help->PainterIndent(), 0);
    EXPECT_EQ(nested->OwnerWidth(), row.Right - row.Left);
    EXPECT_EQ(nested->SelectedLink(), nullptr);
    SaveScreen("menus_nested.png");
    // Left closes it and keeps its row selected; Right opens it again with
    // its first row selected.
    Key(platform::VK_LEFT);
    EXPECT_FALSE(MenuOf(more));
    EXPECT_EQ(help->SelectedLink(), help->ItemLinks()->ShownLink(1));
    Key(platform::VK_RIGHT);
    nested = MenuOf(more);
    ASSERT_TRUE(nested);
    ASSERT_TRUE(nested->SelectedLink());
    EXPECT_EQ(nested->SelectedLink()->Item()->Caption(), "&Журнал");
    // Escape steps back one level at a time.
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(MenuOf(more));
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Помощь"});
    Key(platform::VK_ESCAPE);
    EXPECT_TRUE(OpenMenus().empty());
}

TEST_F(ScrollingMenusTest, ADetachableMenuShowsItsCaptionWhichOffersAHint) {
    menus[3]->SetDetachable(true);
    TdxBarSubMenuControl* help = OpenHelp();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->HasDetachCaption());
    // The caption takes room above the rows.
    EXPECT_GT(help->GetBorderWidths(true).Top, help->GetBorderWidths(false).Top);
    const TRect caption = help->DetachCaptionRect();
    const TRect window = help->WindowRect();
    EXPECT_FALSE(help->DetachCaptionHot());
    screen->MoveMouse(window.Left + (caption.Left + caption.Right) / 2, window.Top + (caption.Top + caption.Bottom) / 2);
    Pump();
    EXPECT_TRUE(help->DetachCaptionHot());
    EXPECT_EQ(services->calls.back(), "ShowHint Drag to make this menu float");
    SaveScreen("menus_detach_caption.png");
    MoveTo(help->ItemLinks()->ShownLink(0));
    EXPECT_FALSE(help->DetachCaptionHot());
}

}  // namespace
}  // namespace bars::testing
