// An edit row of a menu and how the menu was opened: a menu opened by a
// click leaves the focus where it is when the keyboard navigation comes
// to its edit row, a menu opened from the keyboard hands the edit the
// focus.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/user/keys.h"
#include "ui/bars/controls/edit_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class EditRowsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        BarItemList()->Register(TdxBarEdit::StaticClass(), TdxBarEditControl::StaticClass(), true);
    }
    void TearDown() override {
        BarNavigationController().StopKeyboardHandling();
        delete form;
        form = nullptr;
        UnregisterItemClass(TdxBarEdit::StaticClass());
        MenusTest::TearDown();
    }
    // A command row, then an edit row.
    TdxBarItemLink* FillWithEditRow(TdxBarItemLinks* links) {
        AddCommand(links, "&Найти остановку");
        auto* edit = new TdxBarEdit(form);
        edit->SetCaption("Остановка");
        return links->AddItem(edit);
    }
    // The keyboard navigation moves the menu's selection down, as it does
    // in key-tip mode for a key that is no tip.
    void NavigateDown() {
        BarNavigationController().HandleKey(platform::VK_DOWN, 0);
        Pump();
    }
};

TEST_F(EditRowsTest, AnEditRowTakesTheFocusOnlyInAMenuOpenedFromTheKeyboard) {
    TdxBarItemLink* searchRow = FillWithEditRow(menus[3]->ItemLinks());
    auto* drop = new TdxBarPopupMenu(form);
    TdxBarItemLink* dropRow = FillWithEditRow(drop->ItemLinks());
    TdxBarButton* split = AddButton(toolBar, "Поиск");
    split->SetButtonStyle(bsDropDown);
    split->SetDropDownMenu(drop);
    Pump();
    TdxBarItemLink* helpEntry = menuBar->ItemLinks()->ShownLink(3);
    TdxBarItemLink* splitLink = toolBar->ItemLinks()->LinkAt(toolBar->ItemLinks()->Count() - 1);
    const auto clickArrow = [&] {
        const TRect r = splitLink->ItemRect();
        const TPoint arrow = WindowOf(toolBar)->ClientToScreen(TPoint{r.Right - 3, (r.Top + r.Bottom) / 2});
        screen->MoveMouse(arrow.X, arrow.Y);
        Pump();
        // The arrow reads the button held down while the press is handled.
        screen->MouseDown(arrow.X, arrow.Y);
        Pump();
        screen->MouseUp(arrow.X, arrow.Y);
        Pump();
    };
    const auto keysOn = [&](TdxBar* bar, TdxBarItemLink* link, unsigned key) {
        return [=, this] {
            WindowOf(bar)->ActivateWithControl(link->Control());
            Pump();
            Key(key);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        TdxBarItemLink* editRow;
        bool byMouse;
    };
    const std::vector<Case> cases = {
        {"a sub-item's menu by a click", [&] { ClickOn(helpEntry); }, searchRow, true},
        {"a sub-item's menu by Down", keysOn(menuBar, helpEntry, platform::VK_DOWN), searchRow, false},
        {"a drop-down menu by Down", keysOn(toolBar, splitLink, platform::VK_DOWN), dropRow, false},
        {"a drop-down menu by a click on the arrow", clickArrow, dropRow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        auto* menu = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(c.editRow->Owner()->BarControl()));
        ASSERT_TRUE(menu);
        ASSERT_EQ(ActiveBarWindow(), menu);
        EXPECT_EQ(menu->MouseOpened(), c.byMouse);
        // Opened by a click nothing is selected; from the keyboard the
        // command row is.
        EXPECT_EQ(menu->SelectedLink() != nullptr, !c.byMouse);
        while (menu->SelectedLink() != c.editRow) {
            const TdxBarItemLink* before = menu->SelectedLink();
            NavigateDown();
            ASSERT_NE(menu->SelectedLink(), before) << "the navigation is stuck";
        }
        auto* edit = dynamic_cast<TdxBarEditControl*>(c.editRow->Control());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->Focused(), !c.byMouse);
        BarNavigationController().StopKeyboardHandling();
        menu->Close();
        Pump();
        ASSERT_FALSE(ActiveBarWindow());
    }
}

}  // namespace
}  // namespace bars::testing
