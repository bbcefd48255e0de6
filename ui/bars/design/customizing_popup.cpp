// Showing a link's customizing popup.
#include "ui/bars/design/customizing_popup.h"

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/customizing_commands.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/internal_sub_menu.h"

namespace bars {

TdxBarCustomizingPopup* ShowCustomizingPopupFor(TCustomdxBarControl* window, TdxBarItemLink* link) {
    TdxBarManager* manager = window ? window->BarManager() : nullptr;
    if (!manager || !link) return nullptr;
    if (TdxBarDesignController* controller = BarDesignController()) controller->ClearInternalItems();
    TdxBarCustomizingContext context;
    context.Manager = manager;
    context.Link = link;
    context.Helper = DesignHelperOf(window);
    context.Designing = manager->IsDesigning();
    context.SingleSelection = context.Designing;
    // At run time the link goes; in design mode the link, or its item with
    // every link of it.
    context.DeleteSelection = [link](bool deleteItems) {
        if (TdxBarItem* item = link->Item(); deleteItems && item) platform::TObject::Free(item);
        else delete link;
    };
    return ShowBarCustomizingPopup(manager, window,
                                   [&context](TdxBarItemLinks* links) { AddCustomizingCommands(links, context); });
}

}  // namespace bars
