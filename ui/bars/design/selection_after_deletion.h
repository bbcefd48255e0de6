// Which object the design selection moves to when the selected objects are
// deleted.
#pragma once

#include <functional>
#include <vector>

namespace bars {

class IdxBarSelectableItem;

// From `start` (the selection's last object) along the selectable chain:
// the first object that is not being deleted and that `allowed` accepts;
// else the start's selectable parent when `allowed` accepts it; else none.
// The walk ends at an object without a next one, back at the start, or at
// any object met twice, so a chain that never comes round to the start (a
// link not shown, or a lone link) ends too.
IdxBarSelectableItem* NextSelectionAfterDeletion(IdxBarSelectableItem* start,
                                                 const std::vector<IdxBarSelectableItem*>& deleted,
                                                 const std::function<bool(IdxBarSelectableItem*)>& allowed);

}  // namespace bars
