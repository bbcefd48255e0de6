// The button-like control base: the drop-down arrow, drop-downs that open
// and close after a delay in submenus (one open and one close timer for the
// whole program), and the two looks a fade blends between.
#include "platform/user/message_loop.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/png_image.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"

namespace bars {

namespace {

// A delay waiting for one control: the open timer or the close timer.
struct DelayTimer {
    // An id of 0 means that no timer is running.
    std::uintptr_t id = 0;
    // Not owned: the control's destructor clears it through CancelTimers.
    TdxBarButtonLikeControl* control = nullptr;
};

DelayTimer openTimer;
DelayTimer closeTimer;

void StopDelay(DelayTimer& timer) {
    if (timer.id) platform::KillTimer(nullptr, timer.id);
    // Clearing both fields also forgets the control, so callers that still need it copy the
    // pointer first.
    timer = {};
}

void OnOpenTimer(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    // The pointer is copied before StopDelay clears it. Stopping comes before the call because a
    // system timer repeats until killed, and because the control may start new delays from within.
    TdxBarButtonLikeControl* control = openTimer.control;
    StopDelay(openTimer);
    // Activating immediately skips the delay branch of ControlActivate and opens the drop-down
    // now.
    if (control) control->ControlActivate(true, true);
}

void OnCloseTimer(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    TdxBarButtonLikeControl* control = closeTimer.control;
    StopDelay(closeTimer);
    // Inactivating immediately leads to CloseUp instead of starting another close delay.
    if (control) control->ControlInactivate(true);
}

void StartDelay(DelayTimer& timer, TdxBarButtonLikeControl* control, platform::TIMERPROC proc) {
    // The earlier timer must be killed before its id is overwritten. With one timer for all
    // controls, a new start also replaces another control's wait: if A starts at 0 ms and B at 300
    // ms, A never opens from its delay and B is due at 700 ms.
    StopDelay(timer);
    timer.control = control;
    // Without a window the system chooses the id, and the callback comes through the thread's
    // message loop.
    timer.id = platform::SetTimer(nullptr, 0, DropDownDelayMs, proc);
}

}  // namespace

// The timers hold plain pointers, so a control freed during a delay would otherwise be called
// after its end.
TdxBarButtonLikeControl::~TdxBarButtonLikeControl() { CancelTimers(); }

void TdxBarButtonLikeControl::CancelTimers() {
    // The timers are shared, so only a delay that belongs to this control may be stopped.
    if (openTimer.control == this) StopDelay(openTimer);
    if (closeTimer.control == this) StopDelay(closeTimer);
}

TdxBarButtonLikeControlDrawParams* TdxBarButtonLikeControl::ButtonParams() {
    // Outside painting the parameters are brought up to date first, which also creates them on
    // first use, so measuring code can call this before any paint.
    if (!PaintsWithDrawParams()) CalcDrawParams(false);
    return static_cast<TdxBarButtonLikeControlDrawParams*>(DrawParams());
}

int TdxBarButtonLikeControl::DropDownArrowWidth() {
    // In a submenu the window gives the arrow width; elsewhere the painter does. With neither at
    // hand the arrow takes no room.
    if (InSubMenu()) {
        IdxBarPaintWindow* window = PaintWindow();
        return window ? window->MenuArrowWidth() : 0;
    }
    TdxBarPainter* painter = GetPainter();
    TdxBarManager* manager = BarManager();
    return painter && manager ? painter->ButtonArrowWidth(manager) : 0;
}

bool TdxBarButtonLikeControl::CanDropDown() {
    TdxBarManager* manager = BarManager();
    // While designing, a disabled item passes this test, though a class's DropDown may still
    // refuse.
    return GetEnabled() || (manager && manager->IsDesigning());
}

void TdxBarButtonLikeControl::PressDropDown(bool byMouse) {
    (void)byMouse;
    Host()->SetDowned(true);
}

bool TdxBarButtonLikeControl::UsesNormalTextColor() {
    TdxBarPainter* painter = GetPainter();
    return painter && painter->ArrowsUseTextColor();
}

bool TdxBarButtonLikeControl::UsesSelectedLook() {
    TdxBarPainter* painter = GetPainter();
    return painter && PaintWindow() && painter->ButtonTextSelected(this);
}

bool TdxBarButtonLikeControl::CanFade() {
    TdxBarPainter* painter = GetPainter();
    // An item with an open drop-down does not fade, so its look stays steady while the menu is
    // shown.
    return Host()->CanFade() && GetFader() && painter && painter->SupportsFading() && !IsDroppedDown();
}

TdxBarItemControlDrawParams* TdxBarButtonLikeControl::CreateDrawParams() {
    return new TdxBarButtonLikeControlDrawParams(this);
}

void TdxBarButtonLikeControl::CalcDrawParams(bool full) {
    // Read before the base call, after which the parameters exist.
    const bool first = DrawParams() == nullptr;
    TdxBarItemControl::CalcDrawParams(full);
    auto* params = static_cast<TdxBarButtonLikeControlDrawParams*>(DrawParams());
    if (full || first) {
        const int position = ViewInfo()->RealButtonGroupPosition();
        params->ButtonGroupPosition = static_cast<TdxBarButtonGroupPlace>(position);
        // These are virtual calls: for a button they run its overrides before its own
        // CalcDrawParams has filled in the remaining values.
        params->SelectedText = UsesSelectedLook();
        params->ArrowsUseTextColor = UsesNormalTextColor();
    }
    // The arrow's sizes are refreshed on light calculations too, unlike the values above.
    params->DropDownArrowWidth = DropDownArrowWidth();
    IdxBarPaintWindow* window = PaintWindow();
    params->MenuArrowHeight = window ? window->MenuArrowHeight() : 0;
}

void TdxBarButtonLikeControl::DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) {
    (void)kind;
    if (TdxBarPainter* painter = GetPainter()) painter->PaintButton(ButtonParams(), rect);
}

void TdxBarButtonLikeControl::GetFadingImages(std::unique_ptr<foundation::TdxGPImage>& cold,
                                              std::unique_ptr<foundation::TdxGPImage>& hot, int& fadeInFrames,
                                              int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) {
    (void)fadeInFrames;
    (void)fadeInDelay;
    (void)fadeOutFrames;
    (void)fadeOutDelay;
    TdxBarPainter* painter = GetPainter();
    IdxBarFadingPainter* fading = painter ? painter->FadingPainter() : nullptr;
    // On an early return both images stay as the caller passed them.
    if (GetPaintType() == ptMenu || !fading) return;
    const platform::TRect bounds = ItemBounds();
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
    // The two looks of the item's frame alone, without selection and hot
    // part, then selected: the glyph and text are drawn over the fade.
    const auto paint = [&](bool selected) {
        foundation::TcxBitmap32 bitmap(bounds.Width(), bounds.Height(), true);
        platform::HDC dc = bitmap.Canvas()->Handle();
        platform::TPoint origin{};
        // The origin is moved so that item coordinates land in the bitmap: an item at (100, 4) is
        // painted from (0, 0).
        platform::SetWindowOrgEx(dc, bounds.Left, bounds.Top, &origin);
        // The canvas is set before the full calculation, so the parameters are worked out for the
        // bitmap and not the window.
        SetActiveCanvas(bitmap.Canvas());
        CalcDrawParams(true);
        auto* params = ButtonParams();
        // Selection and hot part are forced after the calculation, which would otherwise put the
        // item's present state in their place.
        params->DrawSelected = selected;
        if (!selected) params->HotPartIndex = -1;
        fading->DrawItemImage(params);
        // The bitmap lives only in this call, so the canvas is withdrawn and the parameters
        // recalculated before it goes.
        SetActiveCanvas(nullptr);
        CalcDrawParams(false);
        platform::SetWindowOrgEx(dc, origin.X, origin.Y, nullptr);
        if (fading->ImagesNeedOpaqueAlpha()) bitmap.MakeOpaque();
        return foundation::TdxGPImage::CreateFromBitmap(&bitmap);
    };
    cold = paint(false);
    hot = paint(true);
}

// ---- Drop-downs opened and closed with a delay ---------------------------------------

void TdxBarButtonLikeControl::DropDownNow(bool byMouse) {
    // A drop-down still waiting to close is closed now, so that it does not stay open beside the
    // new one. The pointer is copied because StopDelay clears it.
    if (TdxBarButtonLikeControl* closing = closeTimer.control) {
        StopDelay(closeTimer);
        closing->ControlInactivate(true);
    }
    DropDown(byMouse);
}

void TdxBarButtonLikeControl::ControlActivate(bool immediately, bool byMouse) {
    // Coming back to an item whose drop-down is open cancels its waiting close, so the menu stays.
    if (IsDroppedDown()) {
        CancelTimers();
        return;
    }
    TdxBarItemControl::ControlActivate(immediately, byMouse);
    if (!HasDropDown() || !CanDropDown()) return;
    TdxBarControlHost* host = Host();
    TdxBarManager* manager = BarManager();
    if (OnToolbar()) {
        // On a toolbar mere activation opens nothing: the host must be downed, as PressDropDown
        // makes it, or customizing.
        if (host->IsCustomizing() || host->IsDowned()) DropDownNow(byMouse);
        return;
    }
    if (immediately || (manager && manager->IsCustomizingOrDesigning())) {
        DropDownNow(byMouse);
        return;
    }
    // In a submenu the opening waits, and a close waiting for this same control is dropped so that
    // the two cannot both fire.
    if (closeTimer.control == this) StopDelay(closeTimer);
    StartDelay(openTimer, this, OnOpenTimer);
}

void TdxBarButtonLikeControl::ControlInactivate(bool immediately) {
    TCustomdxBarControl* parent = Parent();
    TdxBarManager* manager = BarManager();
    // These cases close at once. A parent being destroyed must not leave a timer behind for one of
    // its controls.
    if (OnToolbar() || immediately || !parent || BarSeams().IsControlDestroying(parent) ||
        (manager && manager->IsCustomizingOrDesigning())) {
        TdxBarItemControl::ControlInactivate(immediately);
        CloseUp(GetChildWindow() != nullptr);
        return;
    }
    // A pending open is dropped even when nothing is open yet, so passing quickly over an item
    // never opens it. The base is not told until the close delay fires and calls again with
    // immediately set.
    if (openTimer.control == this) StopDelay(openTimer);
    if (IsDroppedDown()) StartDelay(closeTimer, this, OnCloseTimer);
}

void TdxBarButtonLikeControl::CloseUp(bool hideChild) {
    (void)hideChild;
    // Whatever the reason for closing, no delay of this control may fire afterwards.
    CancelTimers();
    Repaint();
}

void TdxBarButtonLikeControl::ParentMouseDown(bool isSelected, bool& handled) {
    if (!isSelected) {
        TdxBarItemControl::ParentMouseDown(isSelected, handled);
        return;
    }
    handled = false;
    // A second press on an item whose drop-down is open closes the menus.
    if (Host()->IsDowned() && IsDroppedDown()) Host()->CloseMenus();
}

bool TdxBarButtonLikeControl::WantsKey(unsigned key) {
    if (!HasDropDown()) return false;
    constexpr unsigned Right = 0x27, Up = 0x26, Down = 0x28;
    // In a submenu the drop-down opens sideways, so Right opens it; on a bar Up and Down do.
    return InSubMenu() ? key == Right : key == Up || key == Down;
}

void TdxBarButtonLikeControl::KeyDown(unsigned& key, unsigned shift) {
    (void)shift;
    // PressDropDown is virtual: a button's override also activates the control at once, so the key
    // opens the menu without a delay.
    if (WantsKey(key)) PressDropDown(false);
}

TdxBarAccessibilityHelper* TdxBarButtonLikeControl::CreateAccessibilityHelper() {
    return new TdxBarButtonLikeControlAccessibilityHelper(this);
}

}  // namespace bars
