// The library's hint window base and the hint helpers.
#include "ui/foundation/controls/hint_window.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/screen.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/message.h"
#include "platform/user/animate_window.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"

namespace foundation {

using namespace platform;

namespace {

// Shows hint windows near a point and lets the application's handler change a hint first.
// PrepareHintWindow fills the hint record, calls the handler and may replace the window.
// ActivateHint then adjusts the rectangle, keeps it on its monitor, animates and shows the window.
// The animation helpers turn a kind into flags according to the system's tooltip settings. A
// window marked as a standard hint leaves nearly all of this to the inherited class.
bool SystemFlag(UINT action) {
    int value = 0;
    return SystemParametersInfo(action, 0, &value, 0) && value != 0;
}

}  // namespace

// The system switch wins over an explicitly chosen kind too: with tooltip animation off, even
// cxhaSlideUpward becomes cxhaNone.
TcxHintAnimate EffectiveHintAnimation(TcxHintAnimate kind) {
    if (kind == cxhaNone || !SystemFlag(SPI_GETTOOLTIPANIMATION)) return cxhaNone;
    if (kind == cxhaAuto) return SystemFlag(SPI_GETTOOLTIPFADE) ? cxhaFadeIn : cxhaSlideDownward;
    return kind;
}

unsigned HintAnimationFlags(TcxHintAnimate kind) {
    static const unsigned flags[] = {AW_HOR_POSITIVE, AW_HOR_NEGATIVE, AW_VER_POSITIVE, AW_VER_NEGATIVE,
                                     AW_CENTER,       AW_HIDE,         AW_ACTIVATE,     AW_BLEND};
    // Resolved here as well, so a caller may pass cxhaAuto directly. With tooltip fade on it
    // becomes cxhaFadeIn, index 7, which gives AW_BLEND with AW_SLIDE.
    if (kind == cxhaAuto) kind = SystemFlag(SPI_GETTOOLTIPFADE) ? cxhaFadeIn : cxhaSlideDownward;
    // The table has eight entries, for kinds 0 to 7. This check keeps cxhaNone (9) from reading
    // past its end and answers 0 for it.
    if (kind < cxhaSlideFromLeft || kind > cxhaFadeIn) return 0;
    return flags[kind] | AW_SLIDE;
}

TcxBaseHintWindow::TcxBaseHintWindow(TComponent* owner) : Derive(owner) {}

void TcxBaseHintWindow::DeclareMessages(TMessageMap<TcxBaseHintWindow>& map) {
    map.On<&TcxBaseHintWindow::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxBaseHintWindow::CMTextChanged>(CM_TEXTCHANGED);
}

// The border and standard-hint settings are read here, while the window is being created; their
// setters only store a flag and do not restyle an existing window.
void TcxBaseHintWindow::CreateParams(TCreateParams& params) {
    THintWindow::CreateParams(params);
    if (standardHint_) return;
    if (!hasBorder_) params.Style &= ~static_cast<DWORD>(WS_BORDER);
    params.ExStyle |= WS_EX_TOPMOST;
}

void TcxBaseHintWindow::ActivateHint(TRect rect, const std::string& text) {
    if (!HasMonitorAt(rect.TopLeft())) return;
    if (standardHint_) {
        THintWindow::ActivateHint(rect, text);
        return;
    }
    SetCaption(text);
    // The rectangle is a copy, so an override may move or resize it freely. This comes before the
    // monitor lookup, so the work area is that of the adjusted position.
    AdjustHintRect(rect);
    const int width = rect.Width(), height = rect.Height();
    const TRect area = MonitorAreaAtPoint(rect.TopLeft());
    // The far edge is limited first and the near edge last, so a hint larger than the area keeps
    // its left and top visible. In an area from 0 to 1920, a hint 200 wide at 1800 moves to 1720;
    // one 2000 wide gets min = -80 and then 0.
    const int left = std::max(std::min(rect.Left, area.Right - width), area.Left);
    const int top = std::max(std::min(rect.Top, area.Bottom - height), area.Top);
    SetBounds(left, top, width, height);
    // Puts the window on top without moving it, sizing it or taking the activation from the window
    // in use.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Runs when the bounds are final but before this call shows anything, so an override can still
    // prepare the window for its size.
    BeforeShowHint();
    // Characters, not bytes: a Cyrillic hint is animated as a Latin one of
    // the same length is.
    if (Utf8ToUtf32(text).size() < 100 && IsOptionalFunctionPresent("AnimateWindow")) Animate();
    ShowHint();
    Invalidate();
    // A hot area set before or during the activation is dropped here; it has to be set after
    // ActivateHint returns.
    hotArea_ = TRect{};
}

// An effect the window system does not provide leaves the window hidden:
// ShowHint shows it at once.
void TcxBaseHintWindow::Animate() {
    const TcxHintAnimate kind = EffectiveHintAnimation(animationStyle_);
    if (kind == cxhaNone) return;
    AnimateWindow(Handle(), static_cast<DWORD>(std::max(animationDelay_, 0)), HintAnimationFlags(kind));
}

void TcxBaseHintWindow::RemoveWindowRegion() {
    // A null region makes the window a full rectangle again. Without a window handle there is no
    // region to remove.
    if (HandleAllocated()) SetWindowRgn(WindowHandle(), nullptr, true);
}

void TcxBaseHintWindow::ShowHint() { ShowWindow(Handle(), SW_SHOWNOACTIVATE); }

void TcxBaseHintWindow::WMEraseBkgnd(TMessage& m) {
    // Result 1 tells the window system that the background is already erased, so it is not filled
    // before painting.
    if (eraseBackground_ || standardHint_)
        InheritedMessage(m);
    else
        m.Result = 1;
}

void TcxBaseHintWindow::CMTextChanged(TMessage& m) {
    // Otherwise the inherited reaction to a new caption is skipped, since ActivateHint sets the
    // bounds itself after SetCaption.
    if (standardHint_) InheritedMessage(m);
}

void ShowHintAtPoint(THintWindow* window, const TRect& rect, const std::string& text) {
    if (window && HasMonitorAt(rect.TopLeft())) window->ActivateHint(rect, text);
}

// The control must not be null. Window, rectangle and text are both input and output, and without
// a handler they come back unchanged, so the window may still be null then.
bool PrepareHintWindow(THintInfo& info, THintWindow*& window, TControl* control, void* hintData, TRect& rect,
                       std::string& text) {
    info = THintInfo{};
    info.HintControl = control;
    if (window) info.HintWindowClass = THintWindowClass::FromInfo(&window->ClassType());
    info.HintPos = rect.TopLeft();
    info.HintMaxWidth = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
    info.HintColor = Application ? Application->HintColor() : clInfoBk;
    info.CursorPos = control->ScreenToClient(CursorScreenPos());
    info.ReshowTimeout = 0;
    info.HideTimeout = Application ? Application->HintHidePause() : 0;
    info.HintStr = text;
    info.HintData = hintData;
    info.CursorRect = Rect(0, 0, control->Width(), control->Height());
    if (!Application || !Application->OnShowHint) return true;
    bool canShow = true;
    const TShowHintEvent handler = Application->OnShowHint;
    handler(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) return false;
    text = info.HintStr;
    // A handler that clears the class gets the application-wide hint class instead.
    const THintWindowClass cls = info.HintWindowClass ? info.HintWindowClass : HintWindowClass();
    // The classes must match exactly, so a window of a derived class is replaced too. The old
    // window is deleted here, and other copies of its pointer become invalid.
    if (!window || &window->ClassType() != cls.Info()) {
        delete window;
        window = cls.Create(Application);
    }
    window->SetColor(info.HintColor);
    window->SetBiDiMode(control->BiDiMode());
    rect = window->CalcHintRect(info.HintMaxWidth, text, info.HintData);
    // The calculated rectangle is moved to the position left by the handler, which may differ from
    // the one passed in.
    OffsetRect(&rect, info.HintPos.X, info.HintPos.Y);
    // A right-to-left hint ends where a left-to-right one would start.
    if (window->UseRightToLeftAlignment()) OffsetRect(&rect, -(MaxLineWidth(window, text) + 5), 0);
    return true;
}

int MaxLineWidth(THintWindow* window, const std::string& text) {
    int widest = 0;
    std::size_t start = 0;
    // The comparison includes the text's size, so an empty text or the empty line after a final
    // break is still measured once.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        widest = std::max(widest, window->Canvas()->TextWidth(text.substr(start, end - start)));
        if (end == text.size()) break;
        // CR LF counts as one break. In "ab\r\ncd" the break is at 2, so the next line starts at 4
        // and not at an empty line between the two characters.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return widest;
}

}  // namespace foundation
