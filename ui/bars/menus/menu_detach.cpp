// Tearing a menu off: dragging its detach caption away floats the sub-item's
// detaching bar under the cursor. The sub-item control runs the drag, since
// the menu window closes while the drag goes on.
#include <memory>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TPoint;
using platform::TRect;

namespace {

// Runs a tear-off as a nested message loop. DetachDrag lets the item prepare, asks CanDetach,
// gives the mouse capture to the parent bar's window and then reads messages itself until the
// button goes up, Escape is pressed, the capture is lost or the cursor comes back to the caption.
// The flags left and reopened record how far the drag got and decide the clean-up after the loop.
// Handlers run on the way may free the control, the item or the bar, so weak links watch these
// three.
int HalfCaptionHeight(TdxBarPainter* painter, TdxBar* bar) {
    return painter ? painter->FloatingCaptionBandHeight(bar) / 2 : 0;
}

// The floating bar's window stands centred under the cursor.
void FollowCursor(TdxBar* bar, TdxBarPainter* painter, TPoint cursor) {
    TCustomdxBarControl* window = bar->Control();
    if (!window) return;
    // With a window 200 wide, a caption band 20 high and the cursor at (500, 300), the window goes
    // to (400, 290).
    window->SetBounds(cursor.X - window->Width() / 2, cursor.Y - HalfCaptionHeight(painter, bar), window->Width(),
                      window->Height());
}

}  // namespace

bool TdxBarSubItemControl::CanDetach() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    TdxBar* bar = subItem ? subItem->DetachingBarObject() : nullptr;
    TCustomdxBarControl* parent = Parent();
    return bar && !(parent && parent->OwnerBar() == bar);
}

TdxBarDetachResult TdxBarSubItemControl::DetachDrag() {
    auto* subItem = dynamic_cast<TCustomdxBarSubItem*>(Item());
    TdxBarSubMenuControl* menu = ChildMenu();
    TCustomdxBarControl* parent = Parent();
    if (!subItem || !menu || !parent || !parent->HandleAllocated()) return drNone;
    TdxWeakLink self(this);
    TdxWeakLink itemAlive(subItem);
    subItem->Detaching();
    // Detaching() runs before CanDetach() is asked, so a bar set up during that call still counts.
    if (!self.Alive() || !itemAlive.Alive() || !CanDetach()) return drNone;
    TdxBar* bar = subItem->DetachingBarObject();
    TdxWeakLink barAlive(bar);
    TdxBarPainter* painter = GetPainter();
    const TRect window = menu->WindowRect();
    const TRect caption = menu->DetachCaptionRect();
    // The caption is relative to the menu window, so the window's corner is added: a window at 100
    // with its caption from 3 gives a left edge of 103, and the margin of 15 below widens it to
    // 88. The zone is worked out once, while the menu window still exists.
    TRect zone{window.Left + caption.Left, window.Top + caption.Top, window.Left + caption.Right,
               window.Top + caption.Bottom};
    platform::InflateRect(&zone, 15, 15);
    const platform::HWND capture = parent->WindowHandle();
    std::weak_ptr<void> parentAlive = parent->LifeToken();
    platform::SetCapture(capture);
    const auto alive = [&] { return self.Alive() && itemAlive.Alive() && barAlive.Alive(); };
    TdxBarDetachResult result = drNone;
    bool left = false;
    bool reopened = false;
    TPoint last{-1, -1};
    while (result == drNone) {
        platform::MSG msg{};
        const int got = platform::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            platform::PostQuitMessage(static_cast<int>(msg.wParam));
            result = drCancelled;
            break;
        }
        if (!alive() || platform::GetCapture() != capture) {
            result = drCancelled;
            break;
        }
        if (msg.message == platform::WM_MOUSEMOVE) {
            platform::POINT cursor{};
            platform::GetCursorPos(&cursor);
            // The system can send a move message without the cursor having moved; such repeats are
            // dropped.
            if (cursor == last) continue;
            last = cursor;
            const bool inside = platform::PtInRect(&zone, cursor);
            if (!left) {
                if (inside) continue;
                left = true;
                CloseUp(true);
                if (!alive()) return drCancelled;
                // A bar already on show is hidden first, so the floating style and the position
                // are in place when it appears again.
                if (bar->Visible()) bar->SetVisible(false);
                bar->SetDockingStyle(dsNone);
                // The first position is a fixed 100 to the left of the cursor; the next move
                // outside the zone centres the window through FollowCursor.
                bar->SetFloatLeft(cursor.X - 100);
                bar->SetFloatTop(cursor.Y - HalfCaptionHeight(painter, bar));
                bar->SetVisible(true);
            } else if (inside) {
                bar->SetVisible(false);
                DropDown(true);
                reopened = true;
                result = drReturned;
            } else {
                FollowCursor(bar, painter, cursor);
            }
        } else if (msg.message == platform::WM_LBUTTONUP) {
            // A button released before the cursor left the zone leaves the menu open as it was.
            result = left ? drFloated : drReturned;
        } else if (msg.message == platform::WM_KEYDOWN && msg.wParam == platform::VK_ESCAPE) {
            if (left) {
                bar->SetVisible(false);
                // Passing false opens the menu as if by keyboard, so ShowChild may select its
                // first row.
                DropDown(false);
                reopened = true;
            }
            result = drCancelled;
        } else {
            platform::TranslateMessage(&msg);
            platform::DispatchMessage(&msg);
        }
    }
    if (platform::GetCapture() == capture) platform::ReleaseCapture();
    // Reached when the drag broke off without Escape, for instance by a lost capture: the
    // half-torn bar must not stay on the screen.
    if (result == drCancelled && left && !reopened && barAlive.Alive() && bar->Visible()) bar->SetVisible(false);
    // With its menu gone the menu mode of the bar it came from ends.
    if (left && !reopened && !parentAlive.expired()) parent->Close();
    return result;
}

}  // namespace bars
