// Controls that paint themselves on a canvas.
#include "platform/forms/custom_control.h"

#include "platform/user/messages.h"

namespace platform {

namespace {

// Paints through `canvas` on a DC given by the window system.
template <class Paint>
void PaintOn(TControlCanvas& canvas, HDC dc, Paint paint) {
    canvas.Lock();
    canvas.FreeHandle();
    canvas.SetHandle(dc);
    try {
        paint();
    } catch (...) {
        canvas.SetHandle(nullptr);
        canvas.Unlock();
        throw;
    }
    canvas.SetHandle(nullptr);
    canvas.Unlock();
}

}  // namespace

TCustomControl::TCustomControl(TComponent* owner)
    : Derive(owner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->SetControl(this);
}

TCustomControl::~TCustomControl() { canvas_->FreeHandle(); }

void TCustomControl::DeclareMessages(TMessageMap<TCustomControl>& map) {
    map.On<&TCustomControl::WMPaint>(WM_PAINT);
    map.On<&TCustomControl::WMPrintClient>(WM_PRINTCLIENT);
}

// Paint runs even without child controls to draw.
void TCustomControl::WMPaint(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    SetControlState(ControlState() | csCustomPaint);
    InheritedMessage(m);
    if (!alive.expired()) SetControlState(ControlState() & ~csCustomPaint);
}

// Printed (into a picture of the window, say), the control paints into the
// DC it is given as it paints on the screen.
void TCustomControl::WMPrintClient(TMessage& m) {
    if ((m.LParam & PRF_CHECKVISIBLE) && !IsWindowVisible(Handle())) return;
    Perform(WM_PAINT, m.WParam, 0);
}

void TCustomControl::PaintWindow(HDC dc) {
    PaintOn(*canvas_, dc, [this] { Paint(); });
}

void TCustomControl::DestroyWnd() {
    canvas_->FreeHandle();
    TWinControl::DestroyWnd();
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : Derive(owner), canvas_(std::make_unique<TControlCanvas>()) {
    canvas_->SetControl(this);
}

TGraphicControl::~TGraphicControl() { canvas_->FreeHandle(); }

void TGraphicControl::DeclareMessages(TMessageMap<TGraphicControl>& map) {
    map.On<&TGraphicControl::WMPaint>(WM_PAINT);
}

void TGraphicControl::WMPaint(TMessage& m) {
    if (m.WParam == 0) return;
    PaintOn(*canvas_, reinterpret_cast<HDC>(m.WParam), [this] { Paint(); });
}

}  // namespace platform
