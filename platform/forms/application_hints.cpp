// The application's hints: the status-line text of the control under the
// mouse, and tool tips shown after the mouse rests on a control, hidden
// after a while or when the mouse leaves, a key is pressed or a button goes
// down. The pauses run on the window system's timers.
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/forms/status_bar.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr std::uintptr_t kHintTimer = 0x4854;
// The tool tip starts below the standard arrow cursor.
constexpr int kCursorHeightMargin = 20;

// The hint a control shows: its own, else the nearest parent's.
std::string HintOf(TControl* control) {
    for (; control; control = control->Parent()) {
        if (!control->Hint().empty()) return control->Hint();
    }
    return {};
}

// The control whose tool tip the mouse over `control` asks for.
TControl* HintControlOf(TControl* control) {
    while (control && !control->ShowHint()) control = control->Parent();
    return control;
}

// The control under a screen point: a windowed control or the control
// without a window on it.
TControl* ControlAt(TPoint screen) {
    TWinControl* window = FindVCLWindow(screen);
    if (!window) return nullptr;
    if (TControl* child = window->ControlAtPos(window->ScreenToClient(screen), false)) return child;
    return window;
}

TRect ScreenRectOf(TControl* control, TRect r) {
    const TPoint origin = control->ClientToScreen({0, 0});
    OffsetRect(&r, origin.X, origin.Y);
    return r;
}

}  // namespace

THintWindowClass& HintWindowClass() {
    static THintWindowClass cls = THintWindowClass::Of<THintWindow>();
    return cls;
}

void TApplication::SetHint(const std::string& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    // Without a handler of its own the application's hint goes to the
    // status line of an auto-hint status bar.
    if (OnHint)
        FireEvent(OnHint, this);
    else
        ShowHintInStatusBars(hint);
}

void TApplication::SetShowHint(bool value) {
    if (value == showHint_) return;
    showHint_ = value;
    if (!value) {
        CancelHint();
        delete hintWindow_;
        hintWindow_ = nullptr;
    }
}

void TApplication::SetHintColor(TColor color) {
    hintColor_ = color;
    if (hintWindow_) hintWindow_->SetColor(color);
}

void TApplication::StartHintTimer(int ms, HintTimerMode mode) {
    StopHintTimer();
    hintTimerMode_ = mode;
    // A pause of 0 shows the tool tip as soon as the loop looks at its timers.
    SetTimer(Handle(), kHintTimer, static_cast<UINT>(std::max(ms, 0)));
    hintTimerRunning_ = true;
}

void TApplication::StopHintTimer() {
    if (!hintTimerRunning_) return;
    hintTimerRunning_ = false;
    if (handle_) KillTimer(handle_, kHintTimer);
}

void TApplication::HintTimerExpired() {
    const HintTimerMode mode = hintTimerMode_;
    StopHintTimer();
    if (mode == HintTimerMode::Hide) {
        HideHint();
        return;
    }
    POINT p;
    GetCursorPos(&p);
    ActivateHint(p);
}

void TApplication::HintMouseMessage(TControl* control, const TMessage& message) {
    if (message.Msg != WM_MOUSEMOVE) {
        // A button cancels the tool tip; the next move may start another.
        if (message.Msg != WM_MOUSEWHEEL) CancelHint();
        return;
    }
    const TPoint p = control->ClientToScreen({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
    SetHint(GetLongHint(HintOf(control)));
    TControl* hintControl = HintControlOf(control);
    if (!showHint_ || !hintControl) {
        CancelHint();
        return;
    }
    const bool same = hintControl == hintControl_ && !hintControlAlive_.expired();
    if (same && PtInRect(&hintCursorRect_, p)) return;
    if (!same) HideHint();
    hintControl_ = hintControl;
    hintControlAlive_ = hintControl->LifeToken();
    hintCursorRect_ = ScreenRectOf(hintControl, hintControl->ClientRect());
    StartHintTimer(hintActive_ ? hintShortPause_ : hintPause_, HintTimerMode::Show);
}

void TApplication::HintMouseLeft() {
    // While a menu is open the status line tells of its selected item.
    if (!PopupMenuOpen()) SetHint(std::string());
    CancelHint();
}

void TApplication::ActivateHint(TPoint cursorPos) {
    StopHintTimer();
    TControl* control = hintControlAlive_.expired() ? nullptr : hintControl_;
    if (!showHint_ || !control || HintControlOf(ControlAt(cursorPos)) != control) {
        CancelHint();
        return;
    }
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = HintWindowClass();
    info.HintPos = {cursorPos.X, cursorPos.Y + kCursorHeightMargin};
    info.HintMaxWidth = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
    info.HintColor = hintColor_;
    info.CursorRect = control->ClientRect();
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.HideTimeout = hintHidePause_;
    info.HintStr = GetShortHint(HintOf(control));
    const std::weak_ptr<void> alive = control->LifeToken();
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (alive.expired()) return;
    if (canShow && OnShowHint) {
        const TShowHintEvent handler = OnShowHint;
        handler(info.HintStr, canShow, info);
        if (alive.expired()) return;
    }
    hintActive_ = canShow;
    if (canShow && !info.HintStr.empty()) {
        if (hintWindow_ && !(info.HintWindowClass && &hintWindow_->ClassType() == info.HintWindowClass.Info())) {
            delete hintWindow_;
            hintWindow_ = nullptr;
        }
        if (!hintWindow_) {
            THintWindowClass cls = info.HintWindowClass ? info.HintWindowClass : THintWindowClass::Of<THintWindow>();
            hintWindow_ = cls.Create(this);
        }
        hintCursorRect_ = ScreenRectOf(control, info.CursorRect);
        TRect r = hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
        OffsetRect(&r, info.HintPos.X, info.HintPos.Y);
        hintWindow_->SetColor(info.HintColor);
        hintWindow_->ActivateHintData(r, info.HintStr, info.HintData);
        if (info.ReshowTimeout > 0)
            StartHintTimer(info.ReshowTimeout, HintTimerMode::Show);
        else if (info.HideTimeout > 0)
            StartHintTimer(info.HideTimeout, HintTimerMode::Hide);
        return;
    }
    HideHint();
    if (info.ReshowTimeout > 0) StartHintTimer(info.ReshowTimeout, HintTimerMode::Show);
}

void TApplication::HideHint() {
    if (hintWindow_ && hintWindow_->IsHintShowing()) ShowWindow(hintWindow_->WindowHandle(), SW_HIDE);
}

void TApplication::CancelHint() {
    StopHintTimer();
    HideHint();
    hintControl_ = nullptr;
    hintControlAlive_.reset();
    hintActive_ = false;
}

}  // namespace platform
