// Showing a link's customizing popup.
#include "ui/bars/design/customizing_popup.h"

#include <memory>
#include <vector>

#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/customizing_commands.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/design/selection_commands.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/internal_sub_menu.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

namespace {

// The open popup and its link, as the design controller remembers them.
struct OpenPopup {
    TdxBarCustomizingPopup* popup = nullptr;
    std::weak_ptr<void> alive;
    TdxBarItemLink* link = nullptr;
    std::shared_ptr<foundation::TcxObjectLink> linkAlive;
    TCustomdxBarControl* window = nullptr;
    std::weak_ptr<void> windowAlive;
};

// Never destroyed: at exit the weak links may already be gone. The link is
// let go as soon as the popup is found gone.
OpenPopup& Open() {
    static OpenPopup& open = *new OpenPopup;
    return open;
}

std::shared_ptr<foundation::TcxObjectLink> WeakLinkTo(platform::TObject* object) {
    return {foundation::AcquireObjectLink(object), &foundation::ReleaseObjectLink};
}

void Restack(platform::HWND window, platform::HWND after) {
    platform::SetWindowPos(window, after, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
}

TdxComponentVector DesignerSelectionOf(TdxBarManager* manager) {
    TdxComponentVector selection;
    if (IdxBarDesigner* designer = BarDesigner(manager)) designer->FillSelection(selection);
    return selection;
}

bool SomeSelectedObjectMayGo(TdxBarManager* manager) {
    for (platform::TComponent* component : DesignerSelectionOf(manager))
        if (auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component);
            selectable && selectable->CanDeleteSelection(false))
            return true;
    return false;
}

}  // namespace

TdxBarCustomizingPopup* OpenCustomizingPopup() {
    if (!Open().alive.expired()) return Open().popup;
    Open() = {};
    return nullptr;
}

TdxBarItemLink* CustomizingLink() {
    return OpenCustomizingPopup() && Open().linkAlive && Open().linkAlive->Ref ? Open().link : nullptr;
}

TCustomdxBarControl* CustomizingBarControl() {
    return OpenCustomizingPopup() && !Open().windowAlive.expired() ? Open().window : nullptr;
}

void BringCustomizingPopupToFront(bool topmost) {
    TdxBarCustomizingPopup* popup = OpenCustomizingPopup();
    if (!popup || !popup->TWinControl::HandleAllocated()) return;
    // The link's window first, then each menu it opened from.
    std::vector<platform::HWND> chain;
    TdxBarItemLink* link = CustomizingLink();
    if (link && link->Control())
        for (TCustomdxBarControl* window = link->BarControl(); window; window = window->ParentBarControl())
            if (window->TWinControl::HandleAllocated()) chain.push_back(window->WindowHandle());
    // A window placed below a topmost one becomes topmost itself: from the
    // root upward, each goes on top of the one before.
    const platform::HWND place = topmost ? platform::HWND_TOPMOST : platform::HWND_NOTOPMOST;
    for (auto window = chain.rbegin(); window != chain.rend(); ++window) Restack(*window, place);
    Restack(popup->WindowHandle(), place);
}

TdxBarCustomizingPopup* ShowCustomizingPopupFor(TCustomdxBarControl* window, TdxBarItemLink* link) {
    TdxBarManager* manager = window ? window->BarManager() : nullptr;
    if (!manager || !link) return nullptr;
    // A link of an internal item (the entries of the menus the bars make
    // themselves) goes with those items: nothing is left to customize.
    const TdxWeakLink alive(link);
    if (TdxBarDesignController* controller = BarDesignController()) controller->ClearInternalItems();
    if (!alive.Alive()) return nullptr;
    TdxBarCustomizingContext context;
    context.Manager = manager;
    context.Link = link;
    context.Helper = DesignHelperOf(window);
    context.Designing = manager->IsDesigning();
    context.SingleSelection = context.Designing && DesignerSelectionOf(manager).size() <= 1;
    context.Operations = CustomizingOperationsOf(link);
    // At run time the link goes; in design mode the selected objects that
    // may, their links or the items with their links.
    if (context.Designing) {
        context.SelectionDeletable = SomeSelectedObjectMayGo(manager);
        context.ItemDeletable = link->Item() && link->Item()->CanDeleteSelection(true);
        context.DeleteSelection = [](bool deleteItems) { DeleteSelectedObjects(deleteItems, false); };
    } else {
        context.DeleteSelection = [link](bool deleteItems) {
            if (TdxBarItem* item = link->Item(); deleteItems && item) platform::TObject::Free(item);
            else delete link;
        };
    }
    Open() = {};
    TdxBarCustomizingPopup* popup = ShowBarCustomizingPopup(
        manager, window, [&context](TdxBarItemLinks* links) { AddCustomizingCommands(links, context); });
    if (popup) Open() = {popup, popup->LifeToken(), link, WeakLinkTo(link), window, window->LifeToken()};
    return popup;
}

}  // namespace bars
