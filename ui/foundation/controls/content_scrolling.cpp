// The middle button's content scrolling mode: an anchor picture where the
// button was pressed, and the content moving towards the mouse, faster the
// farther the mouse is from the anchor, until a click, Escape or the loss
// of the capture.
#include <algorithm>
#include <cstdlib>

#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/base/colors.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/control_utils.h"

// Runs a modal message loop that turns the mouse's distance from a fixed screen point into
// repeated scrolling of a control. ScrollContentByMiddleButton keeps the whole mode in a local
// ModeState; mouse moves go through Recompute, which sets direction and speed, and timer ticks
// turn these into ScrollContent calls. The loop depends on the capture staying with the control's
// window, and on a life token, because a dispatched message may destroy the control.
void RegisterControlResources();

namespace foundation {

using namespace platform;

namespace {

constexpr UINT kTickMs = 20;
// Both the upper clamp of the speed and the base of the tick divisor, so for speeds 1 to 12 the
// divisor runs from 12 down to 1 and cannot reach zero.
constexpr int kMaxSpeed = 12;

struct ModeState {
    bool horizontal, vertical;
    TPoint anchor;
    int half;  // half the anchor picture's width
    TcxDirection direction = dirNone;
    int speed = 1;
    // Stays true once the mouse has left the neutral zone, even if it returns there.
    bool moved = false;
};

void Recompute(ModeState& s, TPoint p) {
    TRect zone = Rect(s.anchor.X - s.half, s.anchor.Y - s.half, s.anchor.X + s.half, s.anchor.Y + s.half);
    // An axis that cannot scroll gets a zone as long as the primary screen, so movement along it
    // alone picks no direction.
    if (!s.horizontal) {
        zone.Left = 0;
        zone.Right = GetSystemMetrics(SM_CXSCREEN);
    }
    if (!s.vertical) {
        zone.Top = 0;
        zone.Bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    if (PtInRect(&zone, p)) {
        s.direction = dirNone;
        s.speed = 0;
        return;
    }
    s.moved = true;
    const int dx = std::abs(p.X - s.anchor.X), dy = std::abs(p.Y - s.anchor.Y);
    int distance;
    // With both axes the larger offset decides, and a tie goes to the vertical.
    if (!s.horizontal || (s.vertical && dy >= dx)) {
        s.direction = p.Y < s.anchor.Y ? dirUp : dirDown;
        distance = dy;
    } else {
        s.direction = p.X < s.anchor.X ? dirLeft : dirRight;
        distance = dx;
    }
    // With half = 16, a distance of 16 gives 0 / 5 + 1 = 1, 41 gives 25 / 5 + 1 = 6, and 71 or
    // more gives 12.
    s.speed = std::clamp((distance - s.half) / 5 + 1, 1, kMaxSpeed);
}

TCursor ModeCursor(const ModeState& s) {
    switch (s.direction) {
        case dirUp: return crcxUpScroll;
        case dirRight: return crcxRightScroll;
        case dirDown: return crcxDownScroll;
        case dirLeft: return crcxLeftScroll;
        default: return s.horizontal && s.vertical ? crcxFullScroll : s.horizontal ? crcxHorScroll : crcxVerScroll;
    }
}

void ShowModeCursor(const ModeState& s) {
    if (Screen) ::platform::SetCursor(Screen->Cursors(ModeCursor(s)));
}

// The anchor: a round top-most window with the picture of the bars shown.
HWND ShowAnchor(HWND owner, const ModeState& s, TBitmap& picture) {
    const char* name = s.horizontal && s.vertical ? "CX_FULLSCROLLBITMAP"
                       : s.horizontal             ? "CX_HORSCROLLBITMAP"
                                                  : "CX_VERSCROLLBITMAP";
    ::RegisterControlResources();
    TResourceStream stream(name, "BITMAP");
    picture.LoadFromStream(stream);
    const int w = picture.Width(), h = picture.Height();
    HWND anchor = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, s.anchor.X - w / 2,
                                 s.anchor.Y - h / 2, w, h, owner);
    if (!anchor) return nullptr;
    // The system owns this region after the call, so it is not deleted here. FrameRgn takes no
    // ownership, hence the second region, which is.
    SetWindowRgn(anchor, CreateEllipticRgn(0, 0, w + 1, h + 1), false);
    ShowWindow(anchor, SW_SHOWNA);
    HDC dc = GetDC(anchor);
    // The picture is drawn only once, straight to the window; the loop validates the anchor's
    // later paint messages instead of letting the static control draw over it.
    BitBlt(dc, 0, 0, w, h, picture.Canvas()->Handle(), 0, 0, SRCCOPY);
    HRGN frame = CreateEllipticRgn(0, 0, w + 1, h + 1);
    FrameRgn(dc, frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
    DeleteObject(frame);
    ReleaseDC(anchor, dc);
    return anchor;
}

bool IsMouseButtonMessage(UINT msg) {
    return (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSEWHEEL;
}

}  // namespace

void TcxControl::ScrollContentByMiddleButton() {
    if (!HandleAllocated()) return;
    ModeState s{HScrollBarVisible(), VScrollBarVisible(), CursorScreenPos(), 0};
    if (!s.horizontal && !s.vertical) return;
    HWND self = WindowHandle();
    std::weak_ptr<void> alive = LifeToken();
    scrollingContent_ = true;
    TBitmap picture;
    HWND anchor = ShowAnchor(self, s, picture);
    s.half = picture.Width() / 2;
    // Without a window the timer gets a new id, and its WM_TIMER arrives with a null window, which
    // the loop checks for.
    const std::uintptr_t timer = SetTimer(nullptr, 0, kTickMs);
    int ticks = 0;
    SetCapture(self);
    ShowModeCursor(s);
    TPoint last = s.anchor;
    bool done = false;
    while (!done && !alive.expired() && GetCapture() == self) {
        MSG msg;
        // WM_QUIT was taken from the queue here, so it is posted again with its exit code for the
        // outer loop.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (anchor && msg.hwnd == anchor && msg.message == WM_PAINT) {
            ValidateRect(anchor, nullptr);
            continue;
        }
        if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE) {
            DispatchMessage(&msg);
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) {
            ++ticks;
            // Speed 12 scrolls on each tick, speed 9 on every 4th, about 80 ms, and speed 1 on
            // every 12th. Zero means the neutral zone.
            if (s.speed > 0 && ticks % (kMaxSpeed + 1 - s.speed) == 0) ScrollContent(s.direction);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // The coordinates are relative to the message's window, while the anchor is in screen
            // coordinates.
            POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ::platform::ClientToScreen(msg.hwnd, &p);
            if (!(p == last)) {
                last = p;
                Recompute(s, p);
                ShowModeCursor(s);
            }
            continue;
        }
        if (msg.message == WM_MBUTTONUP) {
            // A plain middle click leaves the mode running.
            if (s.moved) {
                // Press, drag and release ends the mode with the release.
                DispatchMessage(&msg);
                done = true;
            }
            continue;
        }
        // The click that ends the mode is consumed: it is not dispatched.
        if (IsMouseButtonMessage(msg.message)) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Another window may hold the capture by now, and it must keep it.
    if (GetCapture() == self) ReleaseCapture();
    KillTimer(nullptr, timer);
    if (anchor) DestroyWindow(anchor);
    if (!alive.expired()) scrollingContent_ = false;
}

}  // namespace foundation
