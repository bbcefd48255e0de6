// The design controller's view of the selection while designing or
// customizing: the designer's selection cleaned to selectable objects,
// whether it is single or holds a complex object, the object the open
// customizing popup was shown for, and which selected object the bar
// windows draw with the plain selection look.
#pragma once

#include <vector>

namespace bars {

class IdxBarSelectableItem;
class TdxBarManager;

// The manager designer's selection, without what is not selectable.
std::vector<IdxBarSelectableItem*> SelectableDesignerSelection(TdxBarManager* manager);
// That selection has exactly one object.
bool HasSingleSelection(TdxBarManager* manager);
// Some object of that selection is complex.
bool HasComplexSelection(TdxBarManager* manager);
// The customizing popup is open and was shown for a link.
bool HasCustomizedLink();
// The customizing popup is open for the object's link.
bool IsObjectBeingCustomized(IdxBarSelectableItem* object);
// At run time the last selected object; while designing the one object of
// a single selection, or, when that object is complex, the one the
// customizing popup was shown for.
bool WantsDefaultSelectionLook(IdxBarSelectableItem* object);

}  // namespace bars
