// The container's own scroll bars laid over its inner window's native ones:
// placing them, copying the native range and position, and the square
// between two bars that the inner window paints.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/controls/control_scroll_bar.h"

namespace foundation {

using namespace platform;

// Keeps the container's own scroll bars in step with the native ones of its inner window.
// SyncScrollBars makes the whole pass: it places, enables and shows each bar from the native bar's
// state, copies range, page and position into the visible ones, and then sees to the square
// between them. It needs an inner control with a window handle, and syncingScrollBars_ stops a
// pass from starting inside another.
void TcxContainer::UpdateScrollBars() {
    Derive::UpdateScrollBars();
    SyncScrollBars(false);
}

void TcxContainer::CMContainerScrollBars(TMessage&) { SyncScrollBars(false); }

// With skipPlacing set, the bars stay where they are and the square is left alone; only the
// visible bars get fresh parameters.
void TcxContainer::SyncScrollBars(bool skipPlacing) {
    if (!innerControl_ || !HasScrollBars() || HasState(csDestroying) || !IsScrollBarInfoAvailable() ||
        !HScrollBar() || syncingScrollBars_ || !innerControl_->HandleAllocated())
        return;
    // No path between here and the reset below may return early, or later passes would stop at the
    // test above.
    syncingScrollBars_ = true;
    for (TcxScrollBar* bar : {static_cast<TcxScrollBar*>(HScrollBar()), static_cast<TcxScrollBar*>(VScrollBar())}) {
        if (!skipPlacing) PlaceScrollBar(bar);
        if (!bar->Visible()) continue;
        SCROLLINFO si;
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        // A range such as 0 to -1 holds nothing to mirror, so the bar keeps its earlier
        // parameters.
        if (!GetScrollInfo(innerControl_->Handle(), bar->Kind() == sbHorizontal ? SB_HORZ : SB_VERT, &si) ||
            si.nMax < si.nMin)
            continue;
        // The page is capped at the maximum: a page of 50 on a range of 0 to 30 is passed as 30.
        SetMirroredScrollParameters(bar, si.nMin, si.nMax, si.nPos, std::min(static_cast<int>(si.nPage), si.nMax));
    }
    // Runs after the loop because the square depends on the new visibility of both bars.
    if (!skipPlacing) UpdateSizeGrip();
    syncingScrollBars_ = false;
}

void TcxContainer::PlaceScrollBar(TcxScrollBar* bar) {
    SCROLLBARINFO info;
    if (GetInnerScrollBarInfo(info, bar->Kind()) && IsScrollBarInfoVisible(info)) {
        bar->SetEnabled(IsScrollBarEnabled(bar, info));
        TRect r;
        ScrollBarInfoToClient(info, r);
        bar->SetBoundsRect(r);
        SetScrollBarVisible(bar, !IsRectEmpty(&r));
    } else {
        SetScrollBarVisible(bar, false);
    }
}

bool TcxContainer::IsScrollBarInfoVisible(const SCROLLBARINFO& info) {
    return !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
}

bool TcxContainer::IsScrollBarEnabled(TcxScrollBar* bar, const SCROLLBARINFO& info) {
    return bar->Parent() && bar->Parent()->Enabled() && !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

// Empty when the native bar reaches outside the control.
void TcxContainer::ScrollBarInfoToClient(const SCROLLBARINFO& info, TRect& rect) {
    // The native rectangle is in screen coordinates, while bounds are set in the container's own.
    TPoint topLeft = ScreenToClient({info.rcScrollBar.Left, info.rcScrollBar.Top});
    rect = {topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Width(), topLeft.Y + info.rcScrollBar.Height()};
    if (rect.Left < 0 || rect.Top < 0 || rect.Right > Width() || rect.Bottom > Height()) rect = {};
}

bool TcxContainer::GetInnerScrollBarInfo(SCROLLBARINFO& info, TScrollBarKind kind) {
    info.cbSize = sizeof info;
    return innerControl_ && innerControl_->HandleAllocated() &&
           CallGetScrollBarInfo(innerControl_->Handle(), kind == sbHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL, info);
}

void TcxContainer::SetScrollBarVisible(TcxScrollBar* bar, bool visible) {
    if (visible) bar->BringToFront();
    bar->SetVisible(visible);
}

// The square between the bars belongs to the inner window's frame: it is
// told to repaint it whenever it appears or moves.
void TcxContainer::UpdateSizeGrip() {
    if (SizeGrip()) SizeGrip()->SetVisible(false);
    SCROLLBARINFO h, v;
    bool visible = HScrollBar()->Visible() && VScrollBar()->Visible() &&
                   dynamic_cast<IcxContainerInnerControl*>(innerControl_) && GetInnerScrollBarInfo(h, sbHorizontal) &&
                   GetInnerScrollBarInfo(v, sbVertical);
    TRect r{};
    if (visible) {
        RECT window;
        GetWindowRect(innerControl_->Handle(), &window);
        // Columns come from the vertical bar and rows from the horizontal one, relative to the
        // inner window. With the window at 100 and the bar at 283 to 300, the square spans 183 to
        // 200, so moving the whole window is no change.
        r = {v.rcScrollBar.Left - window.Left, h.rcScrollBar.Top - window.Top, v.rcScrollBar.Right - window.Left,
             h.rcScrollBar.Bottom - window.Top};
    }
    bool changed = visible && (!sizeGripVisible_ || r != sizeGripRect_);
    sizeGripVisible_ = visible;
    sizeGripRect_ = r;
    if (!changed) return;
    RECT window;
    GetWindowRect(innerControl_->Handle(), &window);
    // WM_NCPAINT takes its region in screen coordinates, so the window's origin is added back.
    HRGN region = CreateRectRgn(window.Left + r.Left, window.Top + r.Top, window.Left + r.Right, window.Top + r.Bottom);
    SendMessage(innerControl_->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    // SendMessage returns only once the message is handled, so the region can go now.
    DeleteObject(region);
}

}  // namespace foundation
