// The design controller's commands on the selection: deleting the selected
// objects (the Delete key and the customizing popup's delete entries) and
// cancelling the selection (Esc), for the manager being customized or
// designed.
#pragma once

namespace bars {

class IdxBarSelectableItem;
class TdxBarManager;

// The manager of the last selected link; else the first live manager whose
// designer selects a selectable object. With `focusRequired`, none unless
// the keyboard focus lies in that manager's form.
TdxBarManager* CustomizingManager(bool focusRequired);
// At run time frees the manager's selected link and leaves the key to the
// focused control (false). In design mode deletes the selected objects that
// may go (after asking when a link of an item with several links would
// go), selects the next object and answers true; false when nothing may go.
bool DeleteSelectedObjects(bool deleteItems, bool focusRequired);
// The last selected object's answer to Esc.
bool CancelSelection();
// The object applies the operation (0 replace, 1 add or toggle, 2 none);
// after replacing or none it is the last selected object, after a toggle
// the last selected object is checked again.
void ApplySelection(IdxBarSelectableItem* object, int operation);

}  // namespace bars
