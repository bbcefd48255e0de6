// Deleting and cancelling the selection of the manager being customized.
#include "ui/bars/design/selection_commands.h"

#include <algorithm>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/design_selection.h"
#include "ui/bars/design/selection_after_deletion.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars {

namespace {

using Selectables = std::vector<IdxBarSelectableItem*>;

// The focus counts when it is on the form, on a window above it in the parent chain, or on a child
// inside it. A form without a handle is not asked for one, as that could create its window.
bool HasFocus(TdxBarManager* manager) {
    platform::TCustomForm* form = manager->AnyForm();
    if (!form || !form->HandleAllocated()) return false;
    const platform::HWND focus = platform::GetFocus();
    if (!focus) return false;
    for (platform::HWND window = form->WindowHandle(); window; window = platform::GetParent(window))
        if (window == focus) return true;
    return focus == form->WindowHandle() || platform::IsChild(form->WindowHandle(), focus);
}

bool Contains(const Selectables& list, IdxBarSelectableItem* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// The object may go, and so may the selectable objects it depends on that
// are not selected themselves.
bool MayDelete(IdxBarSelectableItem* object, bool deleteItems, const Selectables& selection, Selectables& seen) {
    // Objects may depend on each other in a circle; one already met is not asked again. This hides
    // no refusal, because the first refusal ends the whole search.
    if (Contains(seen, object)) return true;
    seen.push_back(object);
    if (!object->CanDeleteSelection(deleteItems)) return false;
    // When items are kept, only the object itself is asked and its masters do not matter.
    if (!deleteItems) return true;
    TdxObjectList masters;
    object->AddMasterObjects(masters);
    for (int i = 0; i < masters.Count(); ++i) {
        auto* master = dynamic_cast<IdxBarSelectableItem*>(masters.Items(i));
        // Selected masters are skipped because DeleteSelectedObjects judges them in their own
        // turn.
        if (master && !Contains(selection, master) && !MayDelete(master, deleteItems, selection, seen)) return false;
    }
    return true;
}

bool HasSeveralLinks(const Selectables& objects) {
    for (IdxBarSelectableItem* object : objects)
        if (auto* item = dynamic_cast<TdxBarItem*>(object); item && item->LinkCount() > 1) return true;
    return false;
}

}  // namespace

// A selected link in any manager wins over a designer selection: if the first manager has only a
// designer selection and the second a selected link, the second is returned. The focus is tested
// on that one manager alone, and no other is tried if it fails.
TdxBarManager* CustomizingManager(bool focusRequired) {
    TdxBarManager* found = nullptr;
    TdxBarDesignController* controller = BarDesignController();
    for (int i = 0; i < TdxBarManagerList::Count() && !found; ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        if (controller && controller->SelectedLinkOf(manager)) found = manager;
    }
    for (int i = 0; i < TdxBarManagerList::Count() && !found; ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        if (!manager->IsDestroying() && !SelectableDesignerSelection(manager).empty()) found = manager;
    }
    if (found && focusRequired && !HasFocus(found)) return nullptr;
    return found;
}

bool DeleteSelectedObjects(bool deleteItems, bool focusRequired) {
    TdxBarManager* manager = CustomizingManager(focusRequired);
    if (!manager || !manager->IsCustomizingOrDesigning()) return false;
    if (!manager->IsDesigning()) {
        // Outside design mode only the selected link goes, and deleting null does nothing. The
        // result is false whether or not there was a link.
        delete manager->SelectedLinkOfThisManager();
        return false;
    }
    const Selectables selection = SelectableDesignerSelection(manager);
    Selectables kept;
    // Walks backwards, so the objects selected last are deleted first. Each object starts with an
    // empty `seen`, since one object's refusal must not affect the next.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        Selectables seen;
        if (MayDelete(*it, deleteItems, selection, seen)) kept.push_back(*it);
    }
    if (kept.empty()) return false;
    // Asked only when items are to be kept but an item with two or more links is selected.
    // Answering anything but Yes deletes nothing, yet returns true. Without an Application there
    // is no question and the deletion goes on.
    if (!deleteItems && HasSeveralLinks(kept) && platform::Application &&
        platform::Application->MessageBox(dxSBAR_WANTTODELETECOMPLEXITEM.Text, platform::Application->Title(),
                                          platform::MB_YESNO) != platform::IDYES)
        return true;
    manager->BeginUpdate();
    // Found before anything is freed, because the walk starts at the last selected object and
    // follows its chain.
    IdxBarSelectableItem* next = NextSelectionAfterDeletion(
        selection.back(), kept, [deleteItems](IdxBarSelectableItem* object) {
            return object->CanDeleteSelection(deleteItems);
        });
    for (IdxBarSelectableItem* object : kept) {
        IdxBarSelectableItem* reference = object;
        object->FreeAsSelection(reference, deleteItems);
    }
    // Selected within the same update as the deletion, before EndUpdate.
    if (next) ApplySelection(next, 2);
    manager->EndUpdate();
    manager->DesignerModified();
    return true;
}

bool CancelSelection() {
    TdxBarManager* manager = CustomizingManager(true);
    if (!manager || !manager->IsCustomizingOrDesigning()) return false;
    const Selectables selection = SelectableDesignerSelection(manager);
    // Only the object selected last gets the Esc, and its answer is the result; an empty selection
    // gives false.
    return !selection.empty() && selection.back()->HandleEscape();
}

// The object applies the operation first, then the controller's last selected object follows: 0
// and 2 make it this object, 1 has the controller recheck it, and any other value leaves it alone.
void ApplySelection(IdxBarSelectableItem* object, int operation) {
    if (!object) return;
    object->ApplySelectionOperation(operation);
    TdxBarDesignController* controller = BarDesignController();
    if (!controller) return;
    if (operation == 1)
        controller->RecheckLastSelectedObject(BarHookFlags().ApplicationActive);
    else if (operation == 0 || operation == 2)
        controller->ChangeLastSelectedObject(object);
}

}  // namespace bars
