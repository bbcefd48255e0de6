// The drag objects: what they tell the drag loop and their control.
#include "platform/forms/drag_objects.h"

#include "platform/forms/control.h"
#include "platform/forms/drag_image_list.h"

namespace platform {

TCursor TDragObject::GetDragCursor(bool accepted, int, int) { return accepted ? crDrag : crNoDrop; }

// GetDragImages is virtual, so a derived object that returns a list gets hiding and showing
// without overriding these methods.
void TDragObject::HideDragImage() {
    if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}

void TDragObject::ShowDragImage() {
    if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

void TDragObject::Finished(TObject*, int, int, bool) {}

// The life token is kept beside the raw pointer, since a drag can outlast its control; Control()
// checks it before giving the pointer out.
TBaseDragControlObject::TBaseDragControlObject(TControl* control)
    : control_(control), alive_(control ? control->LifeToken() : std::weak_ptr<void>()) {}

TControl* TBaseDragControlObject::Control() const { return alive_.expired() ? nullptr : control_; }

void TBaseDragControlObject::Finished(TObject* target, int x, int y, bool accepted) {
    if (!accepted) {
        // DragCanceled comes before EndDrag and may free the control. EndDrag therefore asks
        // Control() again instead of reusing this pointer.
        if (TControl* control = Control()) control->DragCanceled();
        target = nullptr;
    }
    EndDrag(target, x, y);
}

// Finished calls this virtual step last, so a derived object can report a different ending, as
// TDragDockObject does.
void TBaseDragControlObject::EndDrag(TObject* target, int x, int y) {
    if (TControl* control = Control()) control->DoEndDrag(target, x, y);
}

TCursor TDragControlObject::GetDragCursor(bool accepted, int, int) {
    TControl* control = Control();
    // A control that has been freed gives crNoDrop even over a target that accepts.
    return accepted && control ? control->DragCursor() : crNoDrop;
}

TDragImageList* TDragControlObject::GetDragImages() {
    TControl* control = Control();
    return control ? control->GetDragImages() : nullptr;
}

}  // namespace platform
