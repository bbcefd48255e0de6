// Drag image lists: an image list whose chosen image follows the mouse in a
// see-through popup while something is dragged; and TImageList, the image
// list component.
#pragma once

#include "platform/forms/control_types.h"
#include "platform/forms/image_list.h"
#include "platform/user/types.h"

namespace platform {

class TDragImageList : public Derive<TDragImageList, TCustomImageList> {
public:
    using Derive::Derive;
    ~TDragImageList() override;

    // The image that follows the mouse and the point of it under the mouse.
    // False for a bad index.
    bool SetDragImage(int index, int hotSpotX, int hotSpotY);
    int DragIndex() const { return dragIndex_; }
    TPoint DragHotspot() const { return hotSpot_; }
    void SetDragHotspot(TPoint p) { hotSpot_ = p; }
    TPoint GetHotSpot() const { return hotSpot_; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    bool Dragging() const { return dragging_; }

    // Starts showing the drag image with its hot spot at (x, y) of `window`'s
    // client area (null: of the screen). False without a drag image.
    bool BeginDrag(HWND window, int x, int y);
    // Shows the image at (x, y) of `window` (null: the screen) and takes that
    // window's coordinates for DragMove; DragUnlock hides it again.
    bool DragLock(HWND window, int x, int y);
    void DragUnlock();
    bool DragMove(int x, int y);
    void HideDragImage();
    void ShowDragImage();
    bool EndDrag();
    // The popup showing the image (null while not dragging).
    HWND DragWindow() const { return window_; }

private:
    void Place(int x, int y);
    void Picture();

    int dragIndex_ = 0;
    TPoint hotSpot_;
    TCursor dragCursor_ = crNone;
    bool dragging_ = false;
    HWND window_ = nullptr;
    HWND lockWindow_ = nullptr;
};

class TImageList : public Derive<TImageList, TDragImageList> {
public:
    using Derive::Derive;
};

}  // namespace platform
