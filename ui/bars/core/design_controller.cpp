// The bars' design controller.
#include "ui/bars/core/design_controller.h"

#include <algorithm>

#include "platform/rtl/lists.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/components.h"

namespace bars {

namespace {

// The controller as every link, item and manager asks for it when it goes:
// read without the guarded static below, whose controller it follows, also
// when that goes at exit.
constinit TdxBarDesignController* current = nullptr;

// Owns the controller until exit. The plain pointer is cleared after the controller is destroyed,
// so it does not go on naming a dead object.
struct InstanceHolder {
    std::unique_ptr<TdxBarDesignController> controller;
    ~InstanceHolder() {
        controller.reset();
        current = nullptr;
    }
};

std::unique_ptr<TdxBarDesignController>& Instance() {
    static InstanceHolder holder;
    return holder.controller;
}

// Set by the shut-down and reset by the start-up; while it is set, a late caller gets null instead
// of a new controller.
bool& Finalized() {
    static bool finalized = false;
    return finalized;
}

}  // namespace

TdxBarDesignController::TdxBarDesignController()
    : internalItems_(std::make_unique<platform::TComponentList>(true)),
      freeNotificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    freeNotificator_->OnFreeNotification = [this](platform::TComponent* component) { WatchedComponentFreed(component); };
}

// Stops the watching while the notificator still exists; the members go only after this body.
TdxBarDesignController::~TdxBarDesignController() { Unwatch(); }

void TdxBarDesignController::AddInternalItem(platform::TComponent* item, platform::TComponentList* list) {
    if (!item) return;
    (list ? list : internalItems_.get())->Add(item);
    // Each manager in the list is asked to let the item go, whichever one holds it.
    for (int i = 0; i < TdxBarManagerList::Count(); ++i) TdxBarManagerList::Items(i)->ExtractItem(item);
}

void TdxBarDesignController::ClearInternalItems() { internalItems_->Clear(); }

// A freed item leaves the list by its free notification.
void TdxBarDesignController::FreeInternalItemsOf(const TdxBarManager* manager) {
    for (int i = internalItems_->Count() - 1; i >= 0; --i) {
        // Freeing one item may take others out of the list as well. If freeing index 4 of 5 leaves
        // 2, indexes 3 and 2 are skipped and the loop goes on at 1.
        if (i >= internalItems_->Count()) continue;
        auto* item = dynamic_cast<TdxBarComponent*>(internalItems_->Items(i));
        if (item && item->BarManager() == manager) platform::TObject::Free(item);
    }
}

int TdxBarDesignController::InternalItemCount() const { return internalItems_->Count(); }

// Forgets the selection without calling SelectionChanged; callers that want the objects told do it
// themselves.
void TdxBarDesignController::Unwatch() {
    for (platform::TComponent* component : watched_) freeNotificator_->Unwatch(component);
    watched_.clear();
    lastSelected_ = nullptr;
    lastSelectedManager_ = nullptr;
}

// A link goes with its item; any object goes with its manager.
void TdxBarDesignController::Watch(IdxBarSelectableItem* object, TdxBarManager* manager) {
    Unwatch();
    lastSelected_ = object;
    lastSelectedManager_ = object ? manager : nullptr;
    if (!object) return;
    platform::TComponent* own = dynamic_cast<platform::TComponent*>(object->GetSelectableInstance());
    auto* link = dynamic_cast<TdxBarItemLink*>(object);
    // The object's own component, the link's item and the manager may be absent or coincide, so
    // nulls are skipped and each component is watched once.
    for (platform::TComponent* component : {own, static_cast<platform::TComponent*>(link ? link->Item() : nullptr),
                                            static_cast<platform::TComponent*>(manager)})
        if (component && std::find(watched_.begin(), watched_.end(), component) == watched_.end()) {
            freeNotificator_->Watch(component);
            watched_.push_back(component);
        }
}

void TdxBarDesignController::ChangeLastSelectedObject(IdxBarSelectableItem* object) {
    if (object == lastSelected_) return;
    IdxBarSelectableItem* old = lastSelected_;
    // The new selection is in place before either object is told, so the old one already finds
    // itself unselected when it asks.
    Watch(object, object ? object->GetBarManager() : nullptr);
    if (old) old->SelectionChanged();
    // The old object's SelectionChanged may have changed the selection again, so the new one is
    // told only if it is still selected.
    if (object && object == lastSelected_) object->SelectionChanged();
}

void TdxBarDesignController::ForgetSelectedObject(const IdxBarSelectableItem* object) {
    if (object && object == lastSelected_) Unwatch();
}

void TdxBarDesignController::RecheckLastSelectedObject(bool applicationActive) {
    // Dropping the object through ChangeLastSelectedObject lets it hear of the change, unlike
    // ForgetSelectedObject.
    if (lastSelected_ && (!applicationActive || lastSelected_->GetSelectionState() == 0))
        ChangeLastSelectedObject(nullptr);
}

// The links whose frame comes or goes repaint.
void TdxBarDesignController::SetLastSelectedLink(TdxBarItemLink* link, TdxBarManager* manager) {
    IdxBarSelectableItem* old = lastSelected_;
    // Runs even for the link already selected, which renews what is watched if its item or manager
    // has changed. A null link clears the selection, also when the selected object was not a link.
    Watch(link, manager);
    if (old == lastSelected_) return;
    if (old) old->SelectionChanged();
    if (link && link == lastSelected_) link->SelectionChanged();
}

void TdxBarDesignController::WatchedComponentFreed(platform::TComponent* component) {
    if (std::find(watched_.begin(), watched_.end(), component) == watched_.end()) return;
    // Taken out first, so that Unwatch does not call the notificator for the component being
    // freed.
    std::erase(watched_, component);
    Unwatch();
}

TdxBarItemLink* TdxBarDesignController::SelectedLinkOf(const TdxBarManager* manager) const {
    // Null too when the manager's selected object is an item and not a link.
    return manager && lastSelectedManager_ == manager ? dynamic_cast<TdxBarItemLink*>(lastSelected_) : nullptr;
}

void TdxBarDesignController::NotifyFormModified(platform::TComponent* form) {
    if (form) NotifyDesignerModified(form);
}

TdxBarDesignController* BarDesignController() {
    // This path comes before the flag and the static holder, so an existing controller is returned
    // without touching either.
    if (current) return current;
    if (Finalized()) return nullptr;
    if (!Instance()) Instance() = std::make_unique<TdxBarDesignController>();
    current = Instance().get();
    return current;
}

void FreeBarDesignController() {
    // The flag and the pointer change before the controller is freed, so anything that asks for it
    // during the freeing gets null and does not make another.
    Finalized() = true;
    current = nullptr;
    Instance().reset();
}

void AllowBarDesignController() { Finalized() = false; }

}  // namespace bars
