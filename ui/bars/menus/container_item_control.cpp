// Container item controls and their menus filled per opening.
#include "ui/bars/menus/container_item_control.h"

#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

// ---- The menu -------------------------------------------------------------------------------

TContainerItemSubMenuControl::TContainerItemSubMenuControl(TdxBarManager* manager, TCustomdxBarContainerItem* item,
                                                           TdxBarItemLink* link)
    : Derive(nullptr, manager),
      links_(std::make_unique<TdxBarSubMenuControlItemLinks>(manager, nullptr)),
      linkData_(std::make_unique<TdxBarContainerLinkData>(item, link, 0)) {
    // The list was created with no bar control, unlike the one in TdxBarInternalSubMenuControl.
    // The item writes its entries straight into it, and linkData_ records what must later be
    // handed back. With a null item the menu simply stays empty.
    SetItemLinks(links_.get());
    if (item) item->FillLinks(links_.get(), linkData_.get(), 0);
}

// The generated links go back to the item before anyone hears of the close.
void TContainerItemSubMenuControl::ClosingUp() { ReleaseGenerated(); }

// The window goes first, while the links its controls refer to still exist. The release is
// repeated here because a menu can be destroyed without ClosingUp having run.
TContainerItemSubMenuControl::~TContainerItemSubMenuControl() {
    if (TWinControl::HandleAllocated()) DestroyHandle();
    ReleaseGenerated();
    SetItemLinks(nullptr);
    links_->SetBarControl(nullptr);
    // The item has to be fetched before linkData_ is reset, because ContainerItem() reads it from
    // there and would return null afterwards, so the clearing mark would be skipped.
    TCustomdxBarContainerItem* item = ContainerItem();
    linkData_.reset();
    links_.reset();
    // A click on an entry closes this menu before the entry runs: the
    // entries are cleared at the next opening, not under the click.
    if (item) item->MarkForClearing();
}

TCustomdxBarContainerItem* TContainerItemSubMenuControl::ContainerItem() const {
    return linkData_ ? linkData_->Item() : nullptr;
}

// Called from both ClosingUp and the destructor; an expanded count of zero means there is nothing
// to give back, and the call ends without touching the item.
void TContainerItemSubMenuControl::ReleaseGenerated() {
    TCustomdxBarContainerItem* item = ContainerItem();
    if (!item || !linkData_ || linkData_->ExpandedCount() == 0) return;
    item->ReleaseLinks(linkData_.get());
}

// ---- The control ----------------------------------------------------------------------------

bool TdxBarContainerItemControl::IsSelected() {
    return TdxBarSubItemControl::IsSelected() && !Host()->IsCustomizing();
}

std::string TdxBarContainerItemControl::GetCaption() {
    std::string caption = TdxBarSubItemControl::GetCaption();
    auto* item = dynamic_cast<TCustomdxBarContainerItem*>(Item());
    // In a menu, an item that replaces its own link shows its caption in parentheses, so "Windows"
    // becomes "(Windows)"; on a toolbar the caption stays as it is.
    if (!OnToolbar() && item && item->ReplacesOwnLink()) caption = "(" + caption + ")";
    return caption;
}

bool TdxBarContainerItemControl::OpensSubMenu() {
    TdxBarManager* manager = BarManager();
    return !(manager && manager->IsCustomizingOrDesigning());
}

void TdxBarContainerItemControl::CreateChildBar() {
    TdxBarManager* manager = BarManager();
    auto* item = dynamic_cast<TCustomdxBarContainerItem*>(Item());
    if (!item || !manager || manager->IsCustomizingOrDesigning()) return;
    // Each opening gets a fresh menu, since the entries are generated in its constructor. child_
    // is cleared before the delete so that GetChildBar() returns null if it is asked while the old
    // window is going.
    if (TCustomdxBarControl* old = GetChildBar()) {
        child_ = nullptr;
        delete old;
    }
    child_ = new TContainerItemSubMenuControl(manager, item, ItemLink());
    childAlive_ = child_->LifeToken();
}

// The menu may be deleted without this control being told. The weak token then expires, and the
// stale pointer in child_ is not handed out.
TCustomdxBarControl* TdxBarContainerItemControl::GetChildBar() { return childAlive_.expired() ? nullptr : child_; }

void TdxBarContainerItemControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    TdxBarPainter* painter = GetPainter();
    if (kind != ptMenu || !painter) {
        TdxBarSubItemControl::DrawContent(rect, kind);
        return;
    }
    // A plain menu row: no arrow.
    auto* params = ButtonParams();
    params->HideArrow = true;
    painter->PaintButton(params, rect);
}

}  // namespace bars
