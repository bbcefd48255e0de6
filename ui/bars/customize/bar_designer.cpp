// The designers of the managers and the run-time selection controller.
#include "ui/bars/customize/bar_designer.h"

#include <algorithm>
#include <map>

#include "platform/rtl/component.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/foundation/core/components.h"

namespace bars {

namespace {

// Keeps the designer of each manager and carries the bars' questions to it, with a fixed answer
// where a manager has none. It also holds the run-time selection: Select drops what the new
// component displaces through Remove, then calls Add, and both tell the component and report
// through Modified. ReplaceSelection holds these reports back and sends one at the end. The
// registry is a local static, so it exists at its first use whatever the start-up order. It stores
// plain pointers, so a designer must be removed with null before it is freed.
std::map<const TdxBarManager*, IdxBarDesigner*>& Designers() {
    static std::map<const TdxBarManager*, IdxBarDesigner*> designers;
    return designers;
}

void TellSelectionChanged(platform::TComponent* component) {
    // Null and components without this interface are passed over.
    if (auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component)) selectable->SelectionChanged();
}

}  // namespace

IdxBarDesigner* BarDesigner(const TdxBarManager* manager) {
    const auto it = Designers().find(manager);
    return it == Designers().end() ? nullptr : it->second;
}

void SetBarDesigner(const TdxBarManager* manager, IdxBarDesigner* designer) {
    if (designer)
        Designers()[manager] = designer;
    else
        Designers().erase(manager);
}

std::string TdxBarSeams::DesignerUniqueName(TdxBarManager* manager, const std::string& base) {
    IdxBarDesigner* designer = BarDesigner(manager);
    // An empty name means that no designer offered one.
    return designer ? designer->UniqueComponentName(base) : std::string();
}

bool TdxBarSeams::DesignerAllowsDelete(TdxBarManager* manager, platform::TComponent* component) {
    IdxBarDesigner* designer = BarDesigner(manager);
    // Without a designer nothing objects, so the delete is allowed.
    return !designer || designer->CanDeleteComponent(component);
}

int TdxBarSeams::DesignerSelectionState(TdxBarManager* manager, platform::TPersistent* object) {
    IdxBarDesigner* designer = BarDesigner(manager);
    auto* component = dynamic_cast<platform::TComponent*>(object);
    // An object that is no component counts as not selected.
    return designer && component && designer->SelectedState(component) ? 1 : 0;
}

void TdxBarSeams::DesignerSelect(TdxBarManager* manager, platform::TPersistent* object, int operation) {
    IdxBarDesigner* designer = BarDesigner(manager);
    auto* component = dynamic_cast<platform::TComponent*>(object);
    if (designer && component) designer->ChangeSelection(component, operation);
}

TdxBarRunTimeSelectionController::TdxBarRunTimeSelectionController()
    : notificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    notificator_->OnFreeNotification = [this](platform::TComponent* component) { ComponentFreed(component); };
}

TdxBarRunTimeSelectionController::~TdxBarRunTimeSelectionController() {
    // The watches end here, but the components are not told that they left the selection.
    for (platform::TComponent* component : selection_) notificator_->Unwatch(component);
}

void TdxBarRunTimeSelectionController::FillSelection(TdxComponentVector& list) {
    list.insert(list.end(), selection_.begin(), selection_.end());
}

bool TdxBarRunTimeSelectionController::HasInSelection(platform::TComponent* component) {
    return std::find(selection_.begin(), selection_.end(), component) != selection_.end();
}

void TdxBarRunTimeSelectionController::ChangeSelection(platform::TComponent* component, int operation) {
    if (operation == 0 || operation == 2) Select(component);
}

void TdxBarRunTimeSelectionController::ReplaceSelection(const TdxComponentVector& list) {
    ++updateCount_;
    try {
        // Each entry goes through the rule of Select, so of two items in the list the later one
        // stays.
        for (platform::TComponent* component : list) Select(component);
    } catch (...) {
        // The count has to come down on a throw too, or later changes would never be reported.
        --updateCount_;
        throw;
    }
    // A toolbar and an item newly selected here cause two Modified calls but one event.
    if (--updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (OnSelectionModified) OnSelectionModified(this);
    }
}

bool TdxBarRunTimeSelectionController::Select(platform::TComponent* component) {
    if (component && HasInSelection(component)) return false;
    // Null is no toolbar, so it takes the other branch: the items are dropped and the toolbars
    // stay.
    const bool isBar = dynamic_cast<TdxBar*>(component) != nullptr;
    // Collected first, because Remove erases from selection_ and would upset a loop over it. With
    // bar 1 and item 1 selected, selecting bar 2 drops bar 1 and leaves item 1, bar 2.
    TdxComponentVector dropped;
    for (platform::TComponent* selected : selection_) {
        const bool sameKind = isBar ? dynamic_cast<TdxBar*>(selected) != nullptr
                                    : dynamic_cast<TdxBarItem*>(selected) != nullptr;
        if (sameKind) dropped.push_back(selected);
    }
    bool changed = false;
    // Remove stands before the or, so it runs even when changed is already true.
    for (platform::TComponent* selected : dropped) changed = Remove(selected) || changed;
    if (component) {
        Add(component);
        changed = true;
    }
    return changed;
}

bool TdxBarRunTimeSelectionController::Remove(platform::TComponent* component) {
    const auto it = std::find(selection_.begin(), selection_.end(), component);
    if (it == selection_.end()) return false;
    // Erased before the component is told, so one that asks for its state in SelectionChanged gets
    // the new answer.
    selection_.erase(it);
    notificator_->Unwatch(component);
    TellSelectionChanged(component);
    Modified();
    return true;
}

void TdxBarRunTimeSelectionController::Add(platform::TComponent* component) {
    selection_.push_back(component);
    notificator_->Watch(component);
    TellSelectionChanged(component);
    Modified();
}

void TdxBarRunTimeSelectionController::Modified() {
    if (updateCount_ > 0)
        changedInUpdate_ = true;
    else if (OnSelectionModified)
        OnSelectionModified(this);
}

void TdxBarRunTimeSelectionController::ComponentFreed(platform::TComponent* component) {
    const auto it = std::find(selection_.begin(), selection_.end(), component);
    if (it == selection_.end()) return;
    // The component is already going away, so it is neither unwatched nor told; only the listeners
    // of the selection hear of it.
    selection_.erase(it);
    Modified();
}

}  // namespace bars
