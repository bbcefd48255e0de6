// The canvas of a control.
#include "platform/forms/control_canvas.h"

#include <algorithm>
#include <vector>

#include "platform/forms/wincontrol.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"

namespace platform {

namespace {

// Gives canvases a device context when drawing first needs one and releases it on request.
// CreateHandle enters a control canvas in this shared list and FreeHandle takes it out, which lets
// FreeDeviceContexts find the control canvases that hold a DC.
std::vector<TControlCanvas*>& CanvasesWithDC() {
    static std::vector<TControlCanvas*> list;
    return list;
}

}  // namespace

TControlCanvas::TControlCanvas() = default;

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
    if (control == control_) return;
    FreeHandle();
    control_ = control;
}

void TControlCanvas::CreateHandle() {
    if (!control_) return;
    TWinControl* windowed = dynamic_cast<TWinControl*>(control_);
    if (!windowed) {
        if (!control_->Parent()) return;
        windowed = control_->Parent();
    }
    window_ = windowed->Handle();
    ownDC_ = GetDCEx(window_, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (windowed != control_) {
        // The parent's DC is shifted so that the control draws from its own corner: with Left 10
        // and Top 20, (0, 0) lands on the parent's (10, 20). The clip comes second because its 0,
        // 0 is meant in shifted coordinates.
        SetViewportOrgEx(ownDC_, control_->Left(), control_->Top(), nullptr);
        IntersectClipRect(ownDC_, 0, 0, control_->Width(), control_->Height());
    }
    CanvasesWithDC().push_back(this);
    SetHandle(ownDC_);
}

void TControlCanvas::FreeHandle() {
    if (!ownDC_) return;
    // Never Handle(): that would make a DC (and maybe a window) to free one.
    if (RawHandle() == ownDC_) SetHandle(nullptr);
    ReleaseDC(window_, ownDC_);
    ownDC_ = nullptr;
    window_ = nullptr;
    std::erase(CanvasesWithDC(), this);
}

void TControlCanvas::FreeDeviceContexts() {
    // A copy, since FreeHandle erases from the live list during the loop.
    const std::vector<TControlCanvas*> list = CanvasesWithDC();
    for (TControlCanvas* c : list)
        if (c->TryLock()) {
            c->FreeHandle();
            c->Unlock();
        }
}

TScreenCanvas::~TScreenCanvas() { FreeHandle(); }

void TScreenCanvas::CreateHandle() {
    screenDC_ = GetDC(nullptr);
    SetHandle(screenDC_);
}

void TScreenCanvas::FreeHandle() {
    if (!screenDC_) return;
    SetHandle(nullptr);
    ReleaseDC(nullptr, screenDC_);
    screenDC_ = nullptr;
}

}  // namespace platform
