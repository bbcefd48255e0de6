/*
 * Builds the form the menu tests work on, a main menu bar with four menus and a toolbar below it,
 * and drives it like a user. Setting up registers the painter and the sub-item's control class,
 * then fills the bars; tearing down destroys the form before it takes the registrations back.
 * Commands made here add their caption to one shared list when run, which is how tests see what
 * was executed. The mouse and key helpers pump messages before they return, so a test can check
 * the result at once.
 */
#include "ui/bars/menus/tests/menus_test_support.h"

#include "platform/user/keys.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/core/bar_windows.h"
#include "platform/user/window.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {

using platform::TPoint;
using platform::TRect;

void MenusTest::SetUp() {
    WindowsTest::SetUp();
    RegisterBarPainterClass(brsEnhanced, BarPainterClassOf<TdxBarEnhancedPainter>());
    BarItemList()->Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
    // The expanded state is static and shared by all menus, so it is reset before and after each
    // test.
    TdxBarSubMenuControl::SetMenusExpanded(false);
    manager->SetStyle(bmsXP);
    menuBar = AddBar("Menu", dsTop, 0);
    menuBar->SetIsMainMenu(true);
    // Tests address the menus by this order, 0 to 3.
    for (const char* caption : {"&Маршрут", "&Порт", "&Окно", "&Помощь"})
        menus.push_back(AddSubItem(menuBar->ItemLinks(), caption));
    TdxBarItemLinks* file = menus[0]->ItemLinks();
    AddCommand(file, "&Новый");
    AddCommand(file, "&Открыть...");
    AddCommand(file, "&Сохранить");
    AddCommand(file, "Сохранить &как...");
    AddCommand(file, "&Выход", true);
    TdxBarItemLinks* port = menus[1]->ItemLinks();
    // COM1 goes to ports[0], so a port's index is one less than its number.
    for (int i = 1; i <= 9; ++i) {
        TdxBarButton* button = AddCommand(port, "COM" + std::to_string(i), i == 1);
        button->SetButtonStyle(bsChecked);
        // Without this a click on a port would close the menu like any other command.
        button->SetCloseSubMenuOnClick(false);
        ports.push_back(button);
    }
    // The loop starts a group at the first port; this takes it back, so the nine ports form a
    // single group.
    port->LinkAt(0)->SetBeginGroup(false);
    TdxBarItemLinks* window = menus[2]->ItemLinks();
    AddCommand(window, "&Каскадом");
    AddCommand(window, "&Мозаикой горизонтально");
    AddCommand(window, "Мозаикой &вертикально");
    AddCommand(window, "&Упорядочить значки");
    AddCommand(menus[3]->ItemLinks(), "&О программе...");
    toolBar = AddBar("Bar", dsTop, 1);
    for (int i = 0; i < 10; ++i) AddButton(toolBar, "", i, i == 3 || i == 6);
    menuBar->SetVisible(true);
    toolBar->SetVisible(true);
    Pump();
}

void MenusTest::TearDown() {
    TdxBarSubMenuControl::SetMenusExpanded(false);
    TdxBarSubMenuControl::SetRandomSource(nullptr);
    // The form owns the items, so it goes while their classes are still registered. A derived
    // fixture may have deleted it already and set it to null, and then this does nothing.
    delete form;
    form = nullptr;
    UnregisterItemClass(TdxBarSubItem::StaticClass());
    UnregisterBarPainterClass(brsEnhanced);
    WindowsTest::TearDown();
}

TdxBarSubItem* MenusTest::AddSubItem(TdxBarItemLinks* links, const std::string& caption) {
    auto* subItem = new TdxBarSubItem(form);
    subItem->SetCaption(caption);
    links->AddItem(subItem);
    return subItem;
}

TdxBarButton* MenusTest::AddCommand(TdxBarItemLinks* links, const std::string& caption, bool beginGroup) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    // The caption is captured by value, so the list keeps the original text even if a test renames
    // the item later.
    button->OnClick = [this, caption](platform::TObject*) { clicks.push_back(caption); };
    links->AddItem(button)->SetBeginGroup(beginGroup);
    return button;
}

// Gives null while the sub-item has no menu control, which tests use to tell that a menu is
// closed.
TdxBarSubMenuControl* MenusTest::MenuOf(TdxBarSubItem* subItem) {
    return dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(subItem->ItemLinks()->BarControl()));
}

// The link must be shown in a window, as its control is used without a check. A rectangle from 10
// to 50 gives 30, then moved to screen coordinates.
TPoint MenusTest::CentreOf(TdxBarItemLink* link) {
    TCustomdxBarControl* window = RealBarControl(link->Owner()->BarControl());
    const TRect& rect = link->ItemRect();
    return window->ClientToScreen(TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
}

// The point is worked out before the click, because a handler may delete the link. The move is
// pumped first, so the bar has seen the mouse arrive when the button goes down.
void MenusTest::ClickOn(TdxBarItemLink* link) {
    const TPoint point = CentreOf(link);
    screen->MoveMouse(point.X, point.Y);
    Pump();
    screen->Click(point.X, point.Y);
    Pump();
}

void MenusTest::MoveTo(TdxBarItemLink* link) {
    const TPoint point = CentreOf(link);
    screen->MoveMouse(point.X, point.Y);
    Pump();
}

// The key goes straight to the active bar window. With none active the test is marked failed, but
// only this helper returns and the caller runs on.
void MenusTest::Key(unsigned vk) {
    TCustomdxBarControl* active = ActiveBarWindow();
    ASSERT_TRUE(active);
    active->Perform(platform::WM_KEYDOWN, vk, 0);
    Pump();
}

void MenusTest::UnregisterItemClass(const platform::TClassInfo& itemClass) {
    // Unregistering shifts the later entries down, so the walk goes from the end and skips none.
    if (TdxBarItemList* list = BarItemList())
        for (int i = list->Count() - 1; i >= 0; --i)
            if (list->ItemClass(i) == &itemClass) list->Unregister(i);
}

std::vector<std::string> MenusTest::OpenMenus() {
    std::vector<std::string> open;
    for (TdxBarSubItem* subItem : menus) {
        TdxBarSubMenuControl* menu = MenuOf(subItem);
        // The handle is checked first, so a menu without a window is passed over and not asked for
        // one.
        if (menu && menu->HandleAllocated() && platform::IsWindowVisible(menu->WindowHandle()))
            open.push_back(subItem->Caption());
    }
    return open;
}

}  // namespace bars::testing
