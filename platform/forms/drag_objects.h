// Drag and drop between controls: the drag modes and states, the CM_DRAG
// message's record, the events of the source and the target, and the drag
// objects that stand for what is dragged while the mouse carries it.
#pragma once

#include <memory>

#include "platform/forms/control_types.h"
#include "platform/rtl/object.h"
#include "platform/user/types.h"

namespace platform {

class TControl;
class TDragImageList;

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// CM_DRAG's WParam; its LParam points to a TDragRec.
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel, dmFindTarget };

class TDragDockObject;
class TDragObject;

struct TDragRec {
    TPoint Pos;  // screen
    TDragObject* Source = nullptr;
    TControl* Target = nullptr;
    bool Docking = false;
};

// `source` is the dragged control when the drag started with the control's
// own drag object, else the drag object.
using TDragOverEvent =
    TEvent<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = TEvent<void(TObject* sender, TObject* source, int x, int y)>;
using TStartDragEvent = TEvent<void(TObject* sender, TDragObject*& dragObject)>;
// `target` is null when nothing took the drop.
using TEndDragEvent = TEvent<void(TObject* sender, TObject* target, int x, int y)>;
using TStartDockEvent = TEvent<void(TObject* sender, TDragDockObject*& dragObject)>;

class TDragObject : public Derive<TDragObject, TObject> {
public:
    TDragObject() = default;

    // The control under the mouse that the drag is over (null: none).
    TControl* DragTarget() const { return dragTarget_; }
    HWND DragHandle() const { return dragHandle_; }
    // The mouse in screen coordinates and in the target's client coordinates.
    TPoint DragPos() const { return dragPos_; }
    TPoint DragTargetPos() const { return dragTargetPos_; }
    bool Cancelling() const { return cancelling_; }
    // Whether the drag ended with the button released (not cancelled).
    bool Dropped() const { return dropped_; }
    // Shows the drag image over targets that do not ask for it too.
    bool AlwaysShowDragImages() const { return alwaysShowDragImages_; }
    void SetAlwaysShowDragImages(bool value) { alwaysShowDragImages_ = value; }

    // crDrag when the target accepts, crNoDrop when not.
    virtual TCursor GetDragCursor(bool accepted, int x, int y);
    virtual TDragImageList* GetDragImages() { return nullptr; }
    virtual void HideDragImage();
    virtual void ShowDragImage();
    // The drag is over: `target` took the drop when `accepted`. An object
    // may free itself here (unless the library frees it: see TDragObjectEx).
    virtual void Finished(TObject* target, int x, int y, bool accepted);

private:
    friend class DragLoop;
    TControl* dragTarget_ = nullptr;
    HWND dragHandle_ = nullptr;
    TPoint dragPos_;
    TPoint dragTargetPos_;
    bool cancelling_ = false;
    bool dropped_ = false;
    bool alwaysShowDragImages_ = false;
    bool madeByLibrary_ = false;
};

// A drag object the library frees when the drag is over.
class TDragObjectEx : public Derive<TDragObjectEx, TDragObject> {
public:
    using Derive::Derive;
};

// A drag object for a control: the control hears how the drag ended.
class TBaseDragControlObject : public Derive<TBaseDragControlObject, TDragObject> {
public:
    explicit TBaseDragControlObject(TControl* control);
    // Null once the control is freed.
    TControl* Control() const;
    // Tells the control DragCanceled when nothing took the drop, then EndDrag.
    void Finished(TObject* target, int x, int y, bool accepted) override;

protected:
    // Calls the control's DoEndDrag.
    virtual void EndDrag(TObject* target, int x, int y);

private:
    TControl* control_;
    std::weak_ptr<void> alive_;
};

// Drags a control: its DragCursor and drag images.
class TDragControlObject : public Derive<TDragControlObject, TBaseDragControlObject> {
public:
    using Derive::Derive;
    TCursor GetDragCursor(bool accepted, int x, int y) override;
    TDragImageList* GetDragImages() override;
};

// TDragControlObject that the library frees when the drag is over.
class TDragControlObjectEx : public Derive<TDragControlObjectEx, TDragControlObject> {
public:
    using Derive::Derive;
};

// The control under a screen point that may take a drop (null when none):
// a control without a window inside the windowed control there, else that
// control. Disabled controls only when `allowDisabled`.
TControl* FindDragTarget(TPoint pos, bool allowDisabled);
// The drag now running (null when none).
TDragObject* CurrentDragObject();
// Ends the drag now running as not dropped; called while the source is
// asked for its drag object, the drag does not start (and OnEndDrag is not
// called).
void CancelDrag();
// A freed control's drag ends (when it was the source) without telling it,
// and a drag over it forgets it; called by the control's destructor.
void DragControlGone(TControl* control);
// The same for a drag image list being freed.
void DragImagesGone(TDragImageList* images);

}  // namespace platform
