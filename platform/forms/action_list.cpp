// Action lists: membership and order of the actions, the list's handlers,
// and running an action by its shortcut.
#include "platform/forms/action_list.h"

#include <algorithm>

#include "platform/forms/control_types.h"
#include "platform/forms/image_list.h"

namespace platform {

// Keeps an ordered set of actions and the back pointer in each of them in step, so an action is in
// at most one list. Adding, removing and changing images go through free notifications, which let
// the list drop pointers to components that are destroyed first. An action that runs or updates
// asks the list's handlers before its own, and key presses are turned into a shortcut value and
// matched against the actions in list order.
TCustomActionList::TCustomActionList(TComponent* owner) : Derive(owner) {}

// Each freed action takes itself out of actions_ through RemoveAction in its destructor, which is
// what ends the loop.
TCustomActionList::~TCustomActionList() {
    while (!actions_.empty()) TObject::Free(actions_.back());
}

int TCustomActionList::IndexOf(const TContainedAction* action) const {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    return it == actions_.end() ? -1 : static_cast<int>(it - actions_.begin());
}

void TCustomActionList::AddAction(TContainedAction* action) {
    if (!action || action->actionList_ == this) return;
    // Leaving the old list first keeps the action from standing in two lists; RemoveAction also
    // clears the back pointer that is set again below.
    if (action->actionList_) action->actionList_->RemoveAction(action);
    actions_.push_back(action);
    action->actionList_ = this;
    action->FreeNotification(this);
    Change();
}

void TCustomActionList::RemoveAction(TContainedAction* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    action->actionList_ = nullptr;
    action->RemoveFreeNotification(this);
    Change();
}

void TCustomActionList::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    Change();
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == images_) images_ = nullptr;
    // The search compares pointers only, and a hit proves that the component is a
    // TContainedAction, so the static_cast holds. Change is not called on this path.
    if (auto it = std::find(actions_.begin(), actions_.end(), component); it != actions_.end()) {
        actions_.erase(it);
        static_cast<TContainedAction*>(component)->actionList_ = nullptr;
    }
}

void TCustomActionList::Change() {
    if (OnChange) {
        // The handler runs from a copy, so it may replace or clear OnChange while it is running.
        const TNotifyEvent handler = OnChange;
        handler(this);
    }
}

bool TCustomActionList::ExecuteAction(TBasicAction* action) {
    // Without a handler, or with one that leaves the flag alone, the answer is false and the
    // action goes on to its own handler.
    bool handled = false;
    if (OnExecute) {
        const TActionEvent handler = OnExecute;
        handler(action, handled);
    }
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* action) {
    bool handled = false;
    if (OnUpdate) {
        const TActionEvent handler = OnUpdate;
        handler(action, handled);
    }
    return handled;
}

bool TCustomActionList::IsShortCut(const TMessage& key) {
    const TShiftState shift = KeyDataToShiftState(key.LParam);
    TShortCut modifiers = 0;
    if (shift & ssShift) modifiers |= scShift;
    if (shift & ssCtrl) modifiers |= scCtrl;
    if (shift & ssAlt) modifiers |= scAlt;
    // The low byte of WParam is the key and the modifiers come from the key data and shift state;
    // Ctrl+S gives key 0x53 combined with scCtrl.
    const TShortCut shortCut = ShortCut(static_cast<std::uint16_t>(key.WParam & 0xFF), modifiers);
    if (shortCut == scNone) return false;
    // The first match decides: its result is returned even when it is false, for instance because
    // the action is disabled, and later actions with the same shortcut are not tried.
    for (TContainedAction* action : actions_)
        if (auto* custom = dynamic_cast<TCustomAction*>(action); custom && custom->ShortCut() == shortCut)
            return custom->HandleShortCut();
    return false;
}

void TCustomActionList::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Walks a copy, so proc may add or remove actions without upsetting the loop.
    for (TContainedAction* action : std::vector<TContainedAction*>(actions_))
        if (action->Owner() == root) proc(action);
}

void TCustomActionList::SetChildOrder(TComponent* child, int order) {
    if (auto* action = dynamic_cast<TContainedAction*>(child); action && action->actionList_ == this)
        action->SetIndex(order);
}

}  // namespace platform
