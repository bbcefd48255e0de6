// Drag image lists: the image that follows the mouse is a layered popup the
// mouse passes through, so the windows under it still find the drop target.
#include "platform/forms/drag_image_list.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/drag_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr const char* kDragImageClass = "DragImage";
// The image shows what is dragged without hiding what lies under it.
constexpr BYTE kDragImageAlpha = 192;

LRESULT DragImageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // With this answer the hit test goes on to the window below, as if the popup were not there.
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeDragWindow(int width, int height) {
    WNDCLASS existing;
    // The class is registered by the first drag, and later drags find it already present.
    if (!GetClassInfo(nullptr, kDragImageClass, &existing)) {
        WNDCLASS wc;
        wc.lpfnWndProc = &DragImageProc;
        wc.lpszClassName = kDragImageClass;
        RegisterClass(wc);
    }
    // The popup is created without WS_VISIBLE, so it stays hidden at (0, 0) until it has a picture
    // and a place.
    return CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kDragImageClass,
                          "", WS_POPUP, 0, 0, width, height, nullptr);
}

}  // namespace

TDragImageList::~TDragImageList() {
    // The running drag hears of the loss first, while this object and its popup are still whole.
    DragImagesGone(this);
    EndDrag();
}

bool TDragImageList::SetDragImage(int index, int hotSpotX, int hotSpotY) {
    if (index < 0 || index >= Count()) return false;
    dragIndex_ = index;
    hotSpot_ = {hotSpotX, hotSpotY};
    // During a drag the popup is repainted at once, but a new hot spot shows only at the next
    // Place.
    if (dragging_) Picture();
    return true;
}

bool TDragImageList::BeginDrag(HWND window, int x, int y) {
    // The index is checked again because the list may have changed since SetDragImage, and the
    // initial index 0 is valid only when the list has an image.
    if (dragIndex_ < 0 || dragIndex_ >= Count()) return false;
    EndDrag();
    window_ = MakeDragWindow(Width(), Height());
    if (!window_) return false;
    // DragLock refuses to work unless this is set, and the picture is put in before DragLock shows
    // the popup.
    dragging_ = true;
    Picture();
    return DragLock(window, x, y);
}

bool TDragImageList::DragLock(HWND window, int x, int y) {
    if (!dragging_) return false;
    // Place converts from this window's coordinates, so it is set first. Showing comes last so the
    // image does not flash at its old position.
    lockWindow_ = window;
    Place(x, y);
    ShowDragImage();
    return true;
}

// The drag itself goes on: the popup is kept, and another DragLock shows it again. Until then
// DragMove takes screen coordinates.
void TDragImageList::DragUnlock() {
    HideDragImage();
    lockWindow_ = nullptr;
}

bool TDragImageList::DragMove(int x, int y) {
    if (!dragging_) return false;
    Place(x, y);
    return true;
}

void TDragImageList::HideDragImage() {
    if (window_) ShowWindow(window_, SW_HIDE);
}

void TDragImageList::ShowDragImage() {
    if (window_) ShowWindow(window_, SW_SHOWNA);
}

bool TDragImageList::EndDrag() {
    if (!dragging_) return false;
    dragging_ = false;
    lockWindow_ = nullptr;
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    return true;
}

void TDragImageList::Place(int x, int y) {
    POINT p{x, y};
    // With the client origin at (300, 200) and a hot spot of (8, 8), the point (100, 50) becomes
    // (400, 250) on the screen and the popup's corner goes to (392, 242).
    if (lockWindow_) ClientToScreen(lockWindow_, &p);
    SetWindowPos(window_, HWND_TOPMOST, p.X - hotSpot_.X, p.Y - hotSpot_.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void TDragImageList::Picture() {
    TBitmap picture;
    MaskedPicture(dragIndex_, picture);
    const SIZE size{Width(), Height()};
    const POINT origin{0, 0};
    // The constant alpha multiplies each pixel's own: an opaque pixel shows at 192 of 255, about
    // 75 percent, and a fully transparent one stays invisible.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, kDragImageAlpha, AC_SRC_ALPHA};
    UpdateLayeredWindow(window_, nullptr, nullptr, &size, picture.Canvas()->Handle(), &origin, 0, &blend,
                        ULW_ALPHA);
}

}  // namespace platform
