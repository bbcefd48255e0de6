// The item kinds of the bars with their controls, in registration order.
#include "ui/bars/menus/menu_item_kinds.h"

#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/controls/static_controls.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/manager/system_menu_item.h"
#include "ui/bars/manager/system_menu_item_control.h"
#include "ui/bars/menus/container_item_control.h"
#include "ui/bars/menus/sub_item_control.h"

namespace bars {

// Pairs each item class with the control class that shows it, by handing the class references of
// both to the caller's list. An item class appears once here, while a control class may serve
// several items. A new kind of item needs its own row, with a control that can work with that
// item's class.
void RegisterMenuItemKinds(TdxBarItemList& list) {
    list.Register(TdxBarButton::StaticClass(), TdxBarButtonControl::StaticClass(), true);
    list.Register(TdxBarLargeButton::StaticClass(), TdxBarLargeButtonControl::StaticClass(), true);
    list.Register(TdxBarEdit::StaticClass(), TdxBarEditControl::StaticClass(), true);
    list.Register(TCustomdxBarCombo::StaticClass(), TCustomdxBarComboControl::StaticClass(), true);
    list.Register(TdxBarCombo::StaticClass(), TdxBarComboControl::StaticClass(), true);
    // The sub-item control casts its item to TCustomdxBarSubItem before it opens anything, so an
    // item of another class paired with it would show but open no menu.
    list.Register(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
    list.Register(TdxBarListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
    list.Register(TdxBarContainerItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
    // Shares its control with the two container kinds above but passes false where they pass true.
    list.Register(TdxBarExtraPaneListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), false);
    list.Register(TdxBarLabel::StaticClass(), TdxBarCustomStaticControl::StaticClass(), false);
    list.Register(TdxBarSeparator::StaticClass(), TdxBarSeparatorControl::StaticClass(), true);
    list.Register(TdxBarApplicationMenuButtonItem::StaticClass(), TdxBarApplicationMenuButtonControl::StaticClass(), false);
    list.Register(TdxBarQuickCustExtButton::StaticClass(), TdxBarQuickCustExtButtonControl::StaticClass(), false);
    list.Register(TdxBarQuickCustItem::StaticClass(), TdxBarQuickCustItemControl::StaticClass(), false);
    // Uses the plain sub-item control, so its menu opens through the same DropDown path as that of
    // TdxBarSubItem.
    list.Register(TdxBarQuickAccessItem::StaticClass(), TdxBarSubItemControl::StaticClass(), false);
    list.Register(TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
}

}  // namespace bars
