// What the bars ask of the menu windows through their seams.
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"

namespace bars {

TCustomdxBarControl* TdxBarSeams::CreateSubMenuControl(TdxBarItemLinks* links) {
    if (!links) return nullptr;
    auto* menu = new TdxBarSubMenuControl(nullptr, links->BarManager());
    menu->SetItemLinks(links);
    return menu;
}

}  // namespace bars
