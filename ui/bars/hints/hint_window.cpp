// The bars' hint window.
#include "ui/bars/hints/hint_window.h"

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_hint_owner.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TMessage;
using platform::TRect;

TdxBarHintWindow::TdxBarHintWindow(platform::TComponent* owner) : Derive(owner) {
    // A starting colour: TdxBarHintViewInfo sets its own when it is applied to the window.
    SetColor(platform::clInfoBk);
    SetNeedEraseBackground(true);
    SetAnimationStyle(foundation::cxhaNone);
}

TdxBarHintWindow::~TdxBarHintWindow() = default;

void TdxBarHintWindow::DeclareMessages(platform::TMessageMap<TdxBarHintWindow>& map) {
    map.On<&TdxBarHintWindow::WMShowWindow>(platform::WM_SHOWWINDOW);
    map.On<&TdxBarHintWindow::WMSize>(platform::WM_SIZE);
}

// Leaves the owner null when there is no manager, no hint object or no such interface;
// ActivateForItem then falls back to the plain hint.
void TdxBarHintWindow::GetHintOwner(TdxBarManager* manager, IdxBarHintOwner*& owner) {
    owner = manager ? dynamic_cast<IdxBarHintOwner*>(manager->HintObject()) : nullptr;
    if (owner) return;
    // An object with several interface bases is no unambiguous IInterface:
    // it answered above; others are asked for the interface.
    auto* object = manager ? dynamic_cast<foundation::IInterface*>(manager->HintObject()) : nullptr;
    void* found = nullptr;
    if (object && object->QueryInterface(IID_IdxBarHintOwner, &found) == foundation::S_OK)
        owner = static_cast<IdxBarHintOwner*>(found);
}

int TdxBarHintWindow::ShowDelay() { return screenTipShape_ ? 900 : 1000; }
int TdxBarHintWindow::HidePause() { return screenTipShape_ ? 200000 : 10000; }

void TdxBarHintWindow::RecreateForShape() {
    platform::OSVERSIONINFO version;
    platform::GetVersionEx(&version);
    // True for 5.1 and 5.2, but not for 5.0 or 6.0, where remaking the window is enough.
    const bool classKeepsStyle = version.dwMajorVersion == 5 && version.dwMinorVersion >= 1;
    if (!classKeepsStyle) {
        RecreateWnd();
        return;
    }
    // These systems keep a registered class's style: the class is
    // registered again when the window is made anew.
    const std::string className = HandleAllocated() ? platform::GetClassName(WindowHandle()) : std::string();
    // The class name has to be read before this, while the handle exists, and the class can be
    // unregistered only after its window is gone.
    DestroyHandle();
    platform::WNDCLASS info;
    if (!className.empty() && platform::GetClassInfo(nullptr, className, &info)) platform::UnregisterClass(className);
    HandleNeeded();
}

// An unchanged shape returns early, so the window is not remade for each hint. The flag is stored
// before the window is remade because WMSize reads it.
void TdxBarHintWindow::SetScreenTipShape(bool value) {
    if (value == screenTipShape_) return;
    if (HandleAllocated()) platform::ShowWindow(WindowHandle(), platform::SW_HIDE);
    screenTipShape_ = value;
    SetDoubleBuffered(value);
    RecreateForShape();
}

// Builds the layout, applies it, measures it and shows the window at the pointer, or where the
// owner puts it. The layout stays in a local until then: applying it can hide the window, and
// WMShowWindow drops the stored one on hiding. Returns false when the layout is empty.
bool TdxBarHintWindow::ActivateForItem(TdxBarManager* manager, const std::string& hint, const std::string& shortCut) {
    viewInfo_.reset();
    IdxBarHintOwner* owner = nullptr;
    GetHintOwner(manager, owner);
    std::unique_ptr<TdxBarCustomHintViewInfo> layout;
    if (owner) layout.reset(owner->CreateHintViewInfo(hint, shortCut));
    if (!layout) layout = std::make_unique<TdxBarHintViewInfo>(manager, hint, shortCut);
    layout->ApplyToWindow(this);
    // Measuring must use the font that the layout has just given the window.
    Canvas()->Font()->Assign(Font());
    layout->CalcBounds(Canvas());
    const TRect bounds = layout->Bounds();
    if (platform::IsRectEmpty(&bounds)) return false;
    platform::POINT cursor{0, 0};
    platform::GetCursorPos(&cursor);
    platform::TPoint at = cursor;
    if (owner) at = owner->CalcHintPosition(at, bounds.Height());
    // Stored before activation, since Paint draws nothing without it. With the pointer at 400, 300
    // and no owner, a layout of 106 by 19 is shown at 400, 300, 506, 319.
    viewInfo_ = std::move(layout);
    ActivateHint(TRect{at.X, at.Y, at.X + bounds.Width(), at.Y + bounds.Height()}, Caption());
    return true;
}

void TdxBarHintWindow::Paint() {
    if (!viewInfo_) return;
    // The layout's bounds count client pixels, so the client area is fitted to them before
    // painting if it differs.
    const TRect bounds = viewInfo_->Bounds();
    if (ClientWidth() != bounds.Width() || ClientHeight() != bounds.Height())
        SetClientSize(bounds.Width(), bounds.Height());
    Canvas()->Font()->Assign(Font());
    viewInfo_->Paint(Canvas());
}

void TdxBarHintWindow::WMShowWindow(TMessage& m) {
    InheritedMessage(m);
    // A zero WParam means the window is being hidden; its layout is then no longer needed.
    if (m.WParam == 0) viewInfo_.reset();
}

void TdxBarHintWindow::WMSize(TMessage& m) {
    InheritedMessage(m);
    // The region follows every size change. Its right and bottom edges are exclusive, so a width
    // of 111 is passed as 112. The system owns the region once it is set, so it must not be
    // deleted here.
    if (screenTipShape_ && HandleAllocated())
        platform::SetWindowRgn(WindowHandle(), platform::CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2),
                               true);
}

}  // namespace bars
