// Sub-items.
#include "ui/bars/items/bar_sub_items.h"

#include "platform/rtl/inifiles.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/design/design_helpers.h"

namespace bars {

// Gives an item its own list of links and passes on to that list what happens to the item: a
// change of manager, the internal flag, the reading and writing of layouts. The list is made with
// the item and freed in its destructor, so the methods use links_ without testing it. The bar to
// detach as is held by pointer under a free notification and turned into an index only on request.
// Nested layouts are keyed by the item's name, so an unnamed item neither writes nor reads its own
// links.
TCustomdxBarSubItem::TCustomdxBarSubItem(platform::TComponent* owner)
    : Derive(owner), links_(std::make_unique<TdxBarSubMenuControlItemLinks>(BarManager(), this)) {}

TCustomdxBarSubItem::~TCustomdxBarSubItem() {
    // Withdraws the free notification, so that the bar does not keep a pointer to an item that is
    // going away.
    SetDetachingBarObject(nullptr);
    // The links go before the item: they leave it while it is still whole.
    FreeAllLinks();
    links_.reset();
}

void TCustomdxBarSubItem::SetItemLinks(TdxBarItemLinks* value) { links_->Assign(value); }

TdxBarItemOptions* TCustomdxBarSubItem::ItemOptions() const { return links_->ItemOptions(); }

void TCustomdxBarSubItem::SetItemOptions(TdxBarItemOptions* value) { links_->AssignItemOptions(value); }

// The index is looked up on each call, so it follows the bar: a bar at index 2 is reported as 1
// once the bar at index 0 is removed.
int TCustomdxBarSubItem::DetachingBar() const {
    TdxBarManager* manager = BarManager();
    return detachingBar_ && manager && manager->Bars() ? manager->Bars()->IndexOf(detachingBar_) : -1;
}

void TCustomdxBarSubItem::SetDetachingBar(int value) {
    TdxBarManager* manager = BarManager();
    // Without a manager or its bars the count is 0, so any value fails the range test and clears
    // the bar. With 3 bars, 0 to 2 are taken and 3 clears it.
    const int bars = manager && manager->Bars() ? manager->Bars()->Count() : 0;
    SetDetachingBarObject(value >= 0 && value < bars ? manager->Bars()->Items(value) : nullptr);
}

void TCustomdxBarSubItem::SetDetachingBarObject(TdxBar* bar) {
    if (bar == detachingBar_) return;
    // The old bar's notification is withdrawn before the new one is requested, so a bar no longer
    // chosen does not report to this item.
    if (detachingBar_) detachingBar_->RemoveFreeNotification(this);
    detachingBar_ = bar;
    if (detachingBar_) detachingBar_->AddFreeNotification(this);
}

void TCustomdxBarSubItem::BarRemoved(int operation, TdxBar* bar) {
    (void)operation;
    if (bar && bar == detachingBar_) SetDetachingBarObject(nullptr);
}

void TCustomdxBarSubItem::Notification(platform::TComponent* component, platform::TOperation operation) {
    Derive::Notification(component, operation);
    // The bar has already let go of its list of those to tell.
    if (operation == platform::TOperation::opRemove && component && component == detachingBar_)
        detachingBar_ = nullptr;
}

void TCustomdxBarSubItem::SetInternal(bool value) {
    if (internal_ == value) return;
    internal_ = value;
    links_->SetInternal(value);
}

std::string TCustomdxBarSubItem::SubItemSection(const std::string& parentSection) const {
    // The parts are joined without a divider: the parent section "Main" and the name "File" give
    // "MainSubItem_File".
    return parentSection + "SubItem_" + Name();
}

void TCustomdxBarSubItem::PaintBar(platform::TCanvas* canvas, const platform::RECT& rect) {
    if (OnPaintBar) OnPaintBar(this, canvas, rect);
}

TCustomdxBarControl* TCustomdxBarSubItem::MakeBarControl() { return BarSeams().CreateSubMenuControl(links_.get()); }

void TCustomdxBarSubItem::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomdxBarSubItem::Detaching() {
    if (OnDetaching) OnDetaching(this);
}

void TCustomdxBarSubItem::Popup() {
    if (OnPopup) OnPopup(this);
}

// The item's own placement rule is asked first and supplies its own refusal. Then loops are ruled
// out: if menu A already leads to menu B, adding A to B is refused, as B would open a menu that
// leads back to itself.
bool TCustomdxBarSubItem::AllowsItem(TdxBarItem* item, std::string& refusal) {
    if (!item->CanPlaceOn(bipSubMenu, nullptr, refusal)) return false;
    TdxBarItemLinks* links = item->GetItemLinks();
    if (item == this || (links && links->ReachesOwner(this))) {
        refusal = foundation::ResolveResString(dxSBAR_RECURSIVEMENUS);
        return false;
    }
    return true;
}

unsigned TCustomdxBarSubItem::GetSupportedOperations() {
    const bool designing = BarManager() && BarManager()->IsDesigning();
    return Derive::GetSupportedOperations() | (designing ? CommandBit(ccButtonGroup) : 0u);
}

void TCustomdxBarSubItem::BarManagerChanged() { links_->SetBarManager(BarManager()); }

void TCustomdxBarSubItem::WriteNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    if (!Name().empty()) links_->WriteLayout(file, SubItemSection(section), registry);
}

void TCustomdxBarSubItem::ReadNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    if (Name().empty()) return;
    const std::string own = SubItemSection(section);
    // Without a stored count the present links stay as they are.
    if (file.ValueExists(own, "ItemLinkCount")) links_->ReadLayout(file, own, registry);
}

void TCustomdxBarSubItem::ReadNestedRecentUse(platform::TCustomIniFile& file, const std::string& section) {
    if (!Name().empty()) links_->ReadRecentUseFlags(file, SubItemSection(section));
}

void TCustomdxBarSubItem::RestoreNestedLayout(platform::TCustomIniFile& file, const std::string& section) {
    // The order matters: the recent-use flags and the sub-items' layouts are applied to the links
    // that this first step leaves in the list.
    ReadNestedLinks(file, section, false);
    ReadNestedRecentUse(file, section);
    links_->RestoreSubItemLayouts(file, section);
}

std::string TdxBarSubItem::GetNewItemCaption() { return foundation::ResolveResString(dxSBAR_NEWSUBITEMCAPTION); }

// The cast also accepts classes derived from TdxBarSubItem, but no other kind of
// TCustomdxBarSubItem; null gives false.
bool TdxBarSubItem::CanMergeWith(TdxBarItem* item) { return dynamic_cast<TdxBarSubItem*>(item) != nullptr; }

}  // namespace bars
