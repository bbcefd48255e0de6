// Personalised menus: rows used rarely hide behind the expand button, which
// expands the menu after a pause, by Ctrl+Down, by Tab or Down on the last
// row and by a click, animated as the menu's opening is; expanded menus show
// the rarely used rows on a lighter band. Also the window menu rebuilt while
// it is open.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/user/keys.h"
#include "platform/forms/bitmap.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/menus/menu_animation.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class RecentRowsTest : public MenusTest {
protected:
    // "Сохранить" used 30 times: the other rows of "Маршрут" collapse.
    void UseSaveOften() {
        TdxBarItemLink* save = menus[0]->ItemLinks()->LinkAt(2);
        for (int i = 0; i < 30; ++i) save->MarkUsed(true);
    }
    TdxBarSubMenuControl* OpenFileByKeyboard() {
        WindowOf(menuBar)->ActivateWithControl(menuBar->ItemLinks()->ShownLink(0)->Control());
        Key(platform::VK_DOWN);
        return MenuOf(menus[0]);
    }
    std::vector<std::string> ShownRows(TdxBarSubMenuControl* menu) {
        std::vector<std::string> rows;
        for (int i = 0; i < menu->ItemLinks()->ShownCount(); ++i)
            rows.push_back(menu->ItemLinks()->ShownLink(i)->Item()->Caption());
        return rows;
    }
    const std::vector<std::string> all{"&Новый", "&Открыть...", "&Сохранить", "Сохранить &как...", "&Выход"};
};

TEST_F(RecentRowsTest, WithoutUsageEveryRowShowsAndThereIsNoExpandButton) {
    TdxBarSubMenuControl* menu = OpenFileByKeyboard();
    ASSERT_TRUE(menu);
    EXPECT_EQ(ShownRows(menu), all);
    EXPECT_FALSE(menu->MarkVisible());
}

TEST_F(RecentRowsTest, ARowUsedOftenLeavesTheOthersBehindTheExpandButtonUntilTheMenuExpands) {
    UseSaveOften();
    enum How { Pause, CtrlDown, TabOnLast, DownOnLast, ClickOnMark };
    struct Case {
        const char* name;
        How how;
        const char* selectedAfter;
    };
    const std::vector<Case> cases = {
        {"a pause of four seconds after a click", Pause, nullptr},
        {"Ctrl+Down", CtrlDown, "&Сохранить"},
        {"Tab on the last row", TabOnLast, "Сохранить &как..."},
        {"Down on the last row", DownOnLast, "Сохранить &как..."},
        {"a click on the expand button", ClickOnMark, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each opening starts collapsed again: the last expansion ended with
        // its menus.
        if (c.how == Pause) ClickOn(menuBar->ItemLinks()->ShownLink(0));
        TdxBarSubMenuControl* menu = c.how == Pause ? MenuOf(menus[0]) : OpenFileByKeyboard();
        ASSERT_TRUE(menu);
        EXPECT_EQ(ShownRows(menu), std::vector<std::string>{"&Сохранить"});
        EXPECT_TRUE(menu->MarkVisible());
        if (c.how != Pause) {
            ASSERT_TRUE(menu->SelectedLink());
            EXPECT_EQ(menu->SelectedLink()->Item()->Caption(), "&Сохранить");
        }
        const int collapsedHeight = menu->Height();
        if (std::string(c.name) == "a pause of four seconds after a click") SaveScreen("menus_personalised.png");
        switch (c.how) {
        case Pause: Run(4000, 100); break;
        case CtrlDown:
            screen->KeyDown(platform::VK_CONTROL);
            Pump();
            Key(platform::VK_DOWN);
            screen->KeyUp(platform::VK_CONTROL);
            break;
        case TabOnLast: Key(platform::VK_TAB); break;
        case DownOnLast: Key(platform::VK_DOWN); break;
        case ClickOnMark: {
            // The first click makes the button hot, the second expands.
            const TRect mark = menu->MarkRect();
            const TPoint point = menu->ClientToScreen(TPoint{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2});
            screen->MoveMouse(point.X, point.Y);
            Pump();
            screen->Click(point.X, point.Y);
            Pump();
            screen->Click(point.X, point.Y);
            Pump();
            break;
        }
        }
        ASSERT_EQ(MenuOf(menus[0]), menu) << "the same window shows the whole menu";
        EXPECT_EQ(ShownRows(menu), all);
        EXPECT_FALSE(menu->MarkVisible());
        EXPECT_GT(menu->Height(), collapsedHeight);
        if (c.selectedAfter) {
            ASSERT_TRUE(menu->SelectedLink());
            EXPECT_EQ(menu->SelectedLink()->Item()->Caption(), c.selectedAfter);
        }
        // Rarely used rows lie on the lighter band; the first of them starts
        // another recent group.
        TdxBarItemLinks* links = menu->ItemLinks();
        EXPECT_TRUE(links->ShownLink(0)->Control()->IsNonRecent());
        EXPECT_TRUE(links->ShownLink(0)->Control()->StartsRecentGroup() == false);
        EXPECT_FALSE(links->ShownLink(2)->Control()->IsNonRecent());
        EXPECT_TRUE(links->ShownLink(2)->Control()->StartsRecentGroup());
        EXPECT_TRUE(links->ShownLink(3)->Control()->StartsRecentGroup());
        if (std::string(c.name) == "a pause of four seconds after a click") SaveScreen("menus_expanded.png");
        Key(platform::VK_ESCAPE);
        Key(platform::VK_ESCAPE);
        EXPECT_TRUE(OpenMenus().empty());
    }
}

// Records, for each fill of the menu's background, whether the window said
// it was filling a row not recently used.
class RowFillRecordingPainter : public TdxBarPainter {
public:
    std::vector<std::pair<TRect, bool>> fills;
    void FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, const TRect& rect,
                               platform::HBRUSH brush, platform::TColor color) override {
        fills.emplace_back(rect, subMenu->FillsNonRecentRow());
        TdxBarPainter::FillSubMenuBackground(subMenu, canvas, rect, brush, color);
    }
};

// A row fills its background through the menu with the menu told whether
// the row is rarely used, so painters can give the band its own look.
TEST_F(RecentRowsTest, ARowsBackgroundIsFilledWithTheMenuToldWhetherItIsRarelyUsed) {
    UseSaveOften();
    TdxBarSubMenuControl* menu = OpenFileByKeyboard();
    ASSERT_TRUE(menu);
    screen->KeyDown(platform::VK_CONTROL);
    Pump();
    Key(platform::VK_DOWN);
    screen->KeyUp(platform::VK_CONTROL);
    ASSERT_EQ(ShownRows(menu), all);
    RowFillRecordingPainter painter;
    menu->SetOwnPainter(&painter);
    TdxBarItemLinks* links = menu->ItemLinks();
    platform::TBitmap sheet;
    sheet.SetSize(menu->Width(), menu->Height());
    // Each row's background as the painters fill it: through the window.
    const auto toldFor = [&](int row) {
        painter.fills.clear();
        TdxBarItemControl* control = links->ShownLink(row)->Control();
        painter.FillItemBackground(control, sheet.Canvas()->Handle(), control->ItemBounds(), nullptr, false);
        EXPECT_EQ(painter.fills.size(), 1u) << row;
        return !painter.fills.empty() && painter.fills.front().second;
    };
    EXPECT_TRUE(toldFor(0)) << "a rarely used row";
    EXPECT_FALSE(toldFor(2)) << "the row used often";
    EXPECT_TRUE(toldFor(3)) << "a rarely used row after it";
    menu->SetOwnPainter(nullptr);
    EXPECT_FALSE(menu->FillsNonRecentRow()) << "cleared after the fill";
    Key(platform::VK_ESCAPE);
    Key(platform::VK_ESCAPE);
}

// The grown menu opens again as the manager's animation asks; a menu that
// may not animate simply grows.
TEST_F(RecentRowsTest, AnExpandingMenuAnimatesAsItsOpeningDoes) {
    UseSaveOften();
    for (TdxBarMenuAnimations kind : {maSlide, maUnfold, maNone, maFade}) {
        manager->SetMenuAnimations(kind);
        TdxBarSubMenuControl* menu = OpenFileByKeyboard();
        ASSERT_TRUE(menu) << kind;
        menu->FinishAnimation();
        const int collapsedHeight = menu->Height();
        screen->KeyDown(platform::VK_CONTROL);
        Pump();
        // The key is handled without pumping after it: the frames and the
        // end of the opening reach the menu only through the main thread's
        // queue, so the opening is seen under way however soon its worker
        // has paced all of them.
        TCustomdxBarControl* active = ActiveBarWindow();
        ASSERT_TRUE(active) << kind;
        active->Perform(platform::WM_KEYDOWN, platform::VK_DOWN, 0);
        screen->KeyUp(platform::VK_CONTROL);
        ASSERT_EQ(MenuOf(menus[0]), menu) << kind;
        const bool animates = kind == maSlide || kind == maUnfold;
        EXPECT_EQ(menu->IsAnimating(), animates) << kind;
        if (animates) {
            const TdxBarAnimationParams& params = menu->Animation()->Params();
            EXPECT_EQ(params.Kind, kind);
            EXPECT_GT(params.ClientHeight + params.BorderHeight, collapsedHeight) << kind;
            EXPECT_FALSE(menu->Shadow()->Visible());
            menu->FinishAnimation();
            Pump();
            EXPECT_EQ(menu->Height(), params.ClientHeight + params.BorderHeight) << kind;
        }
        Pump();
        EXPECT_FALSE(menu->IsAnimating()) << kind;
        EXPECT_EQ(ShownRows(menu), all) << kind;
        EXPECT_GT(menu->Height(), collapsedHeight) << kind;
        Key(platform::VK_ESCAPE);
        Key(platform::VK_ESCAPE);
        EXPECT_TRUE(OpenMenus().empty()) << kind;
    }
}

TEST_F(RecentRowsTest, TheWindowMenuFollowsItsChildrenWhileItIsOpen) {
    ClickOn(menuBar->ItemLinks()->ShownLink(2));
    TdxBarSubMenuControl* menu = MenuOf(menus[2]);
    ASSERT_TRUE(menu);
    const int height = menu->Height();
    TdxBarItemLinks* links = menus[2]->ItemLinks();
    TdxBarButton* first = AddCommand(links, "&1 Маршрут 1", true);
    AddCommand(links, "&2 Тарифы");
    Pump();
    ASSERT_EQ(MenuOf(menus[2]), menu);
    EXPECT_EQ(links->ShownCount(), 6);
    EXPECT_GT(menu->Height(), height);
    EXPECT_FALSE(links->ShownLink(4)->ItemRect().Top == links->ShownLink(3)->ItemRect().Bottom)
        << "the first child starts a group";
    SaveScreen("menus_window_children.png");
    // A child closes: its entry goes, the menu stays open and shrinks.
    const int grown = menu->Height();
    delete first;
    Pump();
    ASSERT_EQ(MenuOf(menus[2]), menu);
    EXPECT_EQ(links->ShownCount(), 5);
    EXPECT_LT(menu->Height(), grown);
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Окно"});
}

}  // namespace
}  // namespace bars::testing
