// Dragging in a control: the library's drag and drop inside the control
// (none → starting → in progress → none) with its operation object, and the
// drag object the control gives the platform's drag between controls.
#include "platform/forms/bitmap.h"
#include "platform/forms/drag_objects.h"
#include "platform/forms/screen.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation {

using namespace platform;

// Runs two kinds of dragging for a control. For a drag inside the control, BeginDragAndDrop,
// DragAndDrop and EndDragAndDrop forward to an operation object that is made on first use and
// dropped by FinishDragAndDrop; dragAndDropState_ and finishingDragAndDrop_ track how far it has
// got. For the platform's drag between controls, DoStartDrag supplies a drag object when no
// handler did, GetDragImages builds the picture on demand, and DoEndDrag clears both.
TcxDragAndDropObject::TcxDragAndDropObject(TcxControl* control) : control_(control), canvas_(control->Canvas()) {}

void TcxDragAndDropObject::SetDirty(bool value) {
    if (value == dirty_) return;
    dirty_ = value;
    DirtyChanged();
}

TPoint TcxDragAndDropObject::GetClientCursorPos() { return control_->ScreenToClient(CursorScreenPos()); }

TCursor TcxDragAndDropObject::GetDragAndDropCursor(bool accepted) { return accepted ? crDrag : crNoDrop; }

void TcxDragAndDropObject::DragAndDrop(const TPoint&, bool& accepted) {
    SetDirty(false);
    if (Screen) Screen->SetCursor(GetDragAndDropCursor(accepted));
}

void TcxDragAndDropObject::DoBeginDragAndDrop() {
    curMousePos_ = prevMousePos_ = GetClientCursorPos();
    BeginDragAndDrop();
}

// Shifts the positions before the step runs, so that the step can compare them: after moves to X
// 10 and then 15, prevMousePos_ holds 10 and curMousePos_ holds 15.
void TcxDragAndDropObject::DoDragAndDrop(const TPoint& p, bool& accepted) {
    prevMousePos_ = curMousePos_;
    curMousePos_ = p;
    DragAndDrop(p, accepted);
}

void TcxDragAndDropObject::DoEndDragAndDrop(bool accepted) {
    BeforeEndDragAndDrop();
    EndDragAndDrop(accepted);
}

std::unique_ptr<TcxDragAndDropObject> TcxControl::CreateDragAndDropObject() {
    if (dragAndDropObjectClass_) return dragAndDropObjectClass_(this);
    return std::make_unique<TcxDragAndDropObject>(this);
}

TcxDragAndDropObject* TcxControl::DragAndDropObject() {
    if (!dragAndDropObject_) dragAndDropObject_ = CreateDragAndDropObject();
    return dragAndDropObject_.get();
}

void TcxControl::SetDragAndDropState(TcxDragAndDropState state) {
    if (state == dragAndDropState_) return;
    dragAndDropState_ = state;
    // Going back to ddsNone cancels the mouse operation, except while a drag is being finished,
    // when EndDragAndDrop does the cleaning up itself.
    if (state == ddsNone && !finishingDragAndDrop_) CancelMouseOperation();
}

void TcxControl::BeginDragAndDrop() {
    DragAndDropObject()->DoBeginDragAndDrop();
    SetMouseCapture(true);
    // Kept because the drag steps replace the screen cursor; EndDragAndDrop puts this one back.
    dragAndDropPrevCursor_ = Screen ? Screen->Cursor() : crDefault;
    SetDragAndDropState(ddsInProcess);
}

void TcxControl::DragAndDrop(const TPoint& p, bool& accepted) {
    // Every step starts out refused, so the operation object has to accept each position anew.
    accepted = false;
    DragAndDropObject()->DoDragAndDrop(p, accepted);
}

void TcxControl::EndDragAndDrop(bool accepted) {
    finishingDragAndDrop_ = true;
    SetDragAndDropState(ddsNone);
    finishingDragAndDrop_ = false;
    if (Screen) Screen->SetCursor(dragAndDropPrevCursor_);
    SetMouseCapture(false);
    SetMouseCaptureObject(nullptr);
    // The object hears of the end last, when state, cursor and capture are already restored.
    DragAndDropObject()->DoEndDragAndDrop(accepted);
}

void TcxControl::FinishDragAndDrop(bool accepted) {
    if (finishingDragAndDrop_) return;
    finishingDragAndDrop_ = true;
    if (dragAndDropState_ == ddsInProcess) {
        // EndDragAndDrop raises and lowers this flag itself. It goes up again afterwards, so that
        // a call arriving while the object is being destroyed returns at once.
        finishingDragAndDrop_ = false;
        EndDragAndDrop(accepted);
        finishingDragAndDrop_ = true;
    } else {
        dragAndDropState_ = ddsNone;
    }
    dragAndDropObject_.reset();
    finishingDragAndDrop_ = false;
}

TcxDragControlObject::TcxDragControlObject(TControl* control) : Derive(control) {}

TCursor TcxDragControlObject::GetDragCursor(bool accepted, int x, int y) {
    auto* control = dynamic_cast<TcxControl*>(Control());
    if (accepted && control && control->IsCopyDragDrop()) return crcxDragCopy;
    return TDragControlObjectEx::GetDragCursor(accepted, x, y);
}

TcxDragObjectClass TcxControl::GetDragObjectClass() { return ClassOf<TcxDragControlObject>(); }

TcxDragImageListClass TcxControl::GetDragImagesClass() { return ClassOf<TcxDragImageList>(); }

// An object the OnStartDrag handler made stays the handler's to free.
void TcxControl::DoStartDrag(TDragObject*& dragObject) {
    Update();
    TCustomControl::DoStartDrag(dragObject);
    bool own = false;
    if (!dragObject) {
        if (const TcxDragObjectClass cls = GetDragObjectClass()) {
            dragObject = cls.Create(static_cast<TControl*>(this));
            own = true;
        }
    }
    // A refusal frees only an object made here, then hands back null and cancels the drag.
    if (AllowsDragStart(dragObject)) return;
    if (own) delete dragObject;
    dragObject = nullptr;
    CancelDrag();
}

void TcxControl::DoEndDrag(TObject* target, int x, int y) {
    TCustomControl::DoEndDrag(target, x, y);
    dragImages_.reset();
    SetCurrentDragObject(nullptr);
}

void TcxControl::DragDrop(TObject* source, int x, int y) {
    // The drag object goes away with the drop.
    SetCurrentDragObject(nullptr);
    TCustomControl::DragDrop(source, x, y);
}

void TcxControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TCustomControl::DragOver(source, x, y, state, accept);
    // The cast gives null for a source that is not a drag object, which clears the current one
    // just as leaving does.
    SetCurrentDragObject(state == dsDragLeave ? nullptr : dynamic_cast<TDragObject*>(source));
}

void TcxControl::InitDragImages(TcxDragImageList* list) {
    const TPoint size = GetDragImagesSize();
    list->SetSize(size.X, size.Y);
    // An empty size leaves the list without images, which GetDragImages reports as null.
    if (size.X == 0 || size.Y == 0) return;
    TBitmap bitmap;
    bitmap.SetSize(size.X, size.Y);
    TcxCanvas canvas(bitmap.Canvas());
    DrawDragImage(&canvas, Rect(0, 0, size.X, size.Y));
    // Pixels in the bitmap's transparent colour are masked out, so only what is drawn in other
    // colours shows.
    list->AddMasked(&bitmap, bitmap.TransparentColor());
}

TDragImageList* TcxControl::GetDragImages() {
    if (!HasDragImages()) return nullptr;
    // The list is built once and reused until DoEndDrag drops it, so the next drag draws its
    // picture afresh.
    if (!dragImages_) {
        dragImages_.reset(GetDragImagesClass().Create(nullptr));
        InitDragImages(dragImages_.get());
    }
    return dragImages_->Count() > 0 ? dragImages_.get() : nullptr;
}

}  // namespace foundation
