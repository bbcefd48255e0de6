// The walk to the object selected after a deletion.
#include "ui/bars/design/selection_after_deletion.h"

#include <algorithm>
#include <set>

#include "platform/rtl/persistent.h"
#include "ui/bars/core/bar_component.h"

namespace bars {

IdxBarSelectableItem* NextSelectionAfterDeletion(IdxBarSelectableItem* start,
                                                 const std::vector<IdxBarSelectableItem*>& deleted,
                                                 const std::function<bool(IdxBarSelectableItem*)>& allowed) {
    if (!start) return nullptr;
    // An empty `allowed` accepts every object that is not being deleted.
    const auto acceptable = [&](IdxBarSelectableItem* object) {
        return object && std::find(deleted.begin(), deleted.end(), object) == deleted.end() &&
               (!allowed || allowed(object));
    };
    // The start counts as met, so coming back to it ends the walk. In a chain A, B, C, A with A as
    // the start and A and B deleted, B is passed over and C is returned.
    std::set<IdxBarSelectableItem*> seen{start};
    for (IdxBarSelectableItem* object = start->GetNextSelectableItem(); object && seen.insert(object).second;
         object = object->GetNextSelectableItem())
        if (acceptable(object)) return object;
    // The parent is refused too when it is being deleted itself.
    auto* parent = dynamic_cast<IdxBarSelectableItem*>(start->GetSelectableParent());
    return acceptable(parent) ? parent : nullptr;
}

}  // namespace bars
