// The design controller's view of the selection.
#include "ui/bars/design/design_selection.h"

#include <algorithm>

#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/items/item_links.h"

namespace bars {

// Keeps the designer's order. Without a manager or a designer the result is empty, so the tests
// built on it answer false.
std::vector<IdxBarSelectableItem*> SelectableDesignerSelection(TdxBarManager* manager) {
    std::vector<IdxBarSelectableItem*> result;
    IdxBarDesigner* designer = manager ? BarDesigner(manager) : nullptr;
    if (!designer) return result;
    TdxComponentVector components;
    designer->FillSelection(components);
    for (platform::TComponent* component : components)
        if (auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component)) result.push_back(selectable);
    return result;
}

bool HasSingleSelection(TdxBarManager* manager) { return SelectableDesignerSelection(manager).size() == 1; }

bool HasComplexSelection(TdxBarManager* manager) {
    const std::vector<IdxBarSelectableItem*> selection = SelectableDesignerSelection(manager);
    return std::any_of(selection.begin(), selection.end(),
                       [](IdxBarSelectableItem* object) { return object->IsComplexSelectable(); });
}

bool HasCustomizedLink() { return OpenCustomizingPopup() && CustomizingLink(); }

bool IsObjectBeingCustomized(IdxBarSelectableItem* object) {
    // With the popup closed the link counts as null, so a link remembered from an earlier popup
    // does not match.
    TdxBarItemLink* link = OpenCustomizingPopup() ? CustomizingLink() : nullptr;
    return object && link && object->GetSelectableInstance() == link;
}

bool WantsDefaultSelectionLook(IdxBarSelectableItem* object) {
    if (!object) return false;
    TdxBarManager* manager = object->GetBarManager();
    TdxBarDesignController* controller = BarDesignController();
    // At run time the last selected object qualifies before the designer's selection is looked at,
    // so the number of selected objects does not matter to it.
    if (manager && !manager->IsDesigning() && controller && controller->IsLastSelectedObject(object)) return true;
    if (!HasSingleSelection(manager)) return false;
    // The selection holds one object here, so a complex selection means that this one is complex,
    // and then the open popup decides. A plain one is not compared with the object, so the answer
    // holds for an object known to be selected.
    return !HasComplexSelection(manager) || IsObjectBeingCustomized(object);
}

}  // namespace bars
