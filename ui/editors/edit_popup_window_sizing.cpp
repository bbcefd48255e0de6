// Resizing an editor popup by the mouse (its grip and the edges away from
// the editor), the size checks of a size the user asks for, and the close
// button of the system panel.
#include "ui/editors/edit_popup_window.h"

#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/popup_size_frame.h"
#include "ui/foundation/controls/control_utils.h"

namespace editors {

using namespace platform;

namespace {

// Turns mouse presses on the popup into resizing or a click on its close button. MouseDown tries
// the close button first, then SizingDirectionAt, and a hit there captures the mouse and records
// the direction, bounds and pointer offset that DragTo needs. Each move passes the wanted size
// through CanResizePopup. With LiveResize the window follows at once; otherwise only the size
// frame moves, and EndDrag applies the last bounds on release.
TCursor CursorFor(const TcxSizingDirection& d) {
    if (d.Horz != 0 && d.Vert != 0) return d.Horz == d.Vert ? crSizeNWSE : crSizeNESW;
    if (d.Horz != 0) return crSizeWE;
    if (d.Vert != 0) return crSizeNS;
    return crDefault;
}

}  // namespace

TcxSizingDirection TcxCustomEditPopupWindow::SizingDirectionAt(TPoint p) {
    if (!Sizeable) return {};
    const TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    // The grip is tested before the client and panel areas, so it wins where they overlap.
    if (PtInRect(&vi.GripHitRect, p)) return {vi.GripAtLeft() ? -1 : 1, vi.GripAtTop() ? -1 : 1};
    if (PtInRect(&vi.ClientRect, p) || PtInRect(&vi.SysPanelRect, p)) return {};
    const int band = vi.SizingBandWidth;
    TcxSizingDirection d;
    // Only the edges on the grip's side can be dragged. With the grip at the bottom right, a width
    // of 200 and a band of 4, x = 196 gives Horz 1 and x = 195 gives 0.
    if (vi.GripAtLeft() && p.X < band) d.Horz = -1;
    if (!vi.GripAtLeft() && p.X >= Width() - band) d.Horz = 1;
    if (vi.GripAtTop() && p.Y < band) d.Vert = -1;
    if (!vi.GripAtTop() && p.Y >= Height() - band) d.Vert = 1;
    return d;
}

bool TcxCustomEditPopupWindow::CanResizePopup(int& width, int& height) {
    if (!Sizeable || InternalSizing || (width == Width() && height == Height())) return true;
    TSize minimal;
    GetMinSize(minimal);
    // The lower limits come first, then the editor judges the content size without the frame. At a
    // width of 200 with a frame of 4 it is asked about 196; if it changes that to 190, the popup
    // becomes 194 wide, but not less than the minimum.
    width = std::max({width, minimal.cx, MinWidth});
    height = std::max({height, minimal.cy, MinHeight});
    if (width == Width() && height == Height()) return true;
    const TRect insets = FrameInsets();
    const int frameWidth = insets.Left + insets.Right, frameHeight = insets.Top + insets.Bottom;
    TSize content{width - frameWidth, height - frameHeight};
    if (!edit_->CanResizePopupContent(content)) return false;
    width = std::max(content.cx + frameWidth, minimal.cx);
    height = std::max(content.cy + frameHeight, minimal.cy);
    return true;
}

void TcxCustomEditPopupWindow::UpdateCursor(TPoint p) { SetCursor(CursorFor(SizingDirectionAt(p))); }

void TcxCustomEditPopupWindow::SetCloseButtonState(foundation::TcxButtonState state) {
    TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    if (vi.CloseButtonState == state) return;
    vi.CloseButtonState = state;
    if (HandleAllocated()) InvalidateRect(Handle(), &vi.CloseButtonRect, false);
}

void TcxCustomEditPopupWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const TPoint p{x, y};
    TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    if (PtInRect(&vi.CloseButtonRect, p)) {
        SetCloseButtonState(foundation::cxbsPressed);
        // Captured so that a release outside the window still arrives here.
        SetCapture(Handle());
        return;
    }
    const TcxSizingDirection d = SizingDirectionAt(p);
    if (d == TcxSizingDirection{}) return;
    SetCapture(Handle());
    sizing_ = true;
    dragFromGrip_ = PtInRect(&vi.GripHitRect, p);
    dragDirection_ = d;
    SetCursor(CursorFor(d));
    dragBounds_ = BoundsRect();
    const TPoint s = ClientToScreen(p);
    // Keeps the grabbed point under the pointer: with the right edge at 300 and the press at 297
    // the offset is 3, so moving to 320 puts the edge at 323 and nothing jumps at the first move.
    dragOffset_ = {d.Horz > 0 ? dragBounds_.Right - s.X : s.X - dragBounds_.Left,
                   d.Vert > 0 ? dragBounds_.Bottom - s.Y : s.Y - dragBounds_.Top};
    if (!LiveResize) {
        if (!sizeFrame_) sizeFrame_ = std::make_unique<TcxPopupSizeFrame>(std::max(2, editViewInfo_->BorderWidth()));
        sizeFrame_->ShowAt(dragBounds_);
    }
}

void TcxCustomEditPopupWindow::MouseMove(TShiftState shift, int x, int y) {
    Derive::MouseMove(shift, x, y);
    const TPoint p{x, y};
    if (sizing_) {
        DragTo(ClientToScreen(p));
        return;
    }
    TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    if (PtInRect(&vi.CloseButtonRect, p)) {
        // A pressed button stays pressed, and moving over it with a mouse button held does not
        // light it up.
        if (vi.CloseButtonState != foundation::cxbsPressed && (shift & (ssLeft | ssRight | ssMiddle)) == 0)
            SetCloseButtonState(foundation::cxbsHot);
    } else if (vi.CloseButtonState != foundation::cxbsNormal) {
        SetCloseButtonState(foundation::cxbsNormal);
    }
    UpdateCursor(p);
}

void TcxCustomEditPopupWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    const TPoint p{x, y};
    TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    if (vi.CloseButtonState == foundation::cxbsPressed) {
        ReleaseCapture();
        vi.CloseButtonState = foundation::cxbsNormal;
        // Only a release over the button closes, and PopupCloseQuery can still refuse.
        if (PtInRect(&vi.CloseButtonRect, p) && edit_->PopupCloseQuery()) edit_->CloseUp(crOther);
        if (IsOpen()) SetCloseButtonState(PtInRect(&vi.CloseButtonRect, p) ? foundation::cxbsHot : foundation::cxbsNormal);
        return;
    }
    if (sizing_) {
        EndDrag();
        UpdateCursor(p);
    }
}

// The dragged edges follow the pointer; the edges on the editor's side stay.
void TcxCustomEditPopupWindow::DragTo(TPoint s) {
    const TRect current = dragBounds_;
    TRect r = current;
    const TcxSizingDirection d = dragDirection_;
    if (d.Horz > 0) r.Right = s.X + dragOffset_.X;
    if (d.Horz < 0) r.Left = s.X - dragOffset_.X;
    if (d.Vert > 0) r.Bottom = s.Y + dragOffset_.Y;
    if (d.Vert < 0) r.Top = s.Y - dragOffset_.Y;
    const TRect shown = BoundsRect();
    // While the pointer is inside the window as it stands on screen, a right or bottom edge may
    // shrink but not grow, unless the drag began on the grip and the pointer is within the grip's
    // columns or rows. An edge at 200 that would go to 201 stays at 200. The window's origin is
    // subtracted because the grip rectangle is in the popup's own coordinates.
    if (PtInRect(&shown, s)) {
        const TRect grip = editViewInfo_->GripHitRect;
        const bool inGripColumns = dragFromGrip_ && s.X - shown.Left >= grip.Left && s.X - shown.Left < grip.Right;
        const bool inGripRows = dragFromGrip_ && s.Y - shown.Top >= grip.Top && s.Y - shown.Top < grip.Bottom;
        if (d.Horz > 0 && r.Right > current.Right && !inGripColumns) r.Right = current.Right;
        if (d.Vert > 0 && r.Bottom > current.Bottom && !inGripRows) r.Bottom = current.Bottom;
    }
    int width = r.Right - r.Left, height = r.Bottom - r.Top;
    // A refused size leaves the last accepted bounds in place.
    if (!CanResizePopup(width, height)) return;
    if (width == current.Right - current.Left && height == current.Bottom - current.Top) return;
    const TRect owner = GetOwnerScreenBounds();
    // CanResizePopup may have changed the size, so the dragged edge is rebuilt from the fixed one:
    // right edge 300 and width 120 give left 180. The limit against the owner keeps the dragged
    // side from passing the editor's far edge.
    if (d.Horz < 0) {
        r.Left = r.Right - width;
        r.Left = std::min(r.Left, owner.Right - 1);
    } else {
        r.Right = r.Left + width;
        r.Right = std::max(r.Right, owner.Left + 1);
    }
    if (d.Vert < 0)
        r.Top = r.Bottom - height;
    else
        r.Bottom = r.Top + height;
    const TRect area = foundation::MonitorAreaAtPoint(s);
    r = {std::max(r.Left, area.Left), std::max(r.Top, area.Top), std::min(r.Right, area.Right),
         std::min(r.Bottom, area.Bottom)};
    // The next move starts from these bounds, and EndDrag applies them when only the frame was
    // moved.
    dragBounds_ = r;
    if (LiveResize)
        ResizeByUser(r);
    else if (sizeFrame_)
        sizeFrame_->ShowAt(r);
}

void TcxCustomEditPopupWindow::EndDrag() {
    // Cleared before the capture is released, since ReleaseCapture sends its notification at once.
    sizing_ = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    if (sizeFrame_) sizeFrame_->Hide();
    if (!LiveResize && dragBounds_ != BoundsRect()) ResizeByUser(dragBounds_);
}

void TcxCustomEditPopupWindow::ResizeByUser(const TRect& bounds) {
    // The order matters: the view info is calculated from the new width and height, and the
    // content is then placed in the client rectangle that results. The size is saved last, once
    // all is in place.
    edit_->SetPopupWasSized(true);
    SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    SetOwnerBounds(EditorOwnerBounds());
    CalculateViewInfo();
    edit_->PositionPopupContent(ContentRect());
    Invalidate();
    Update();
    edit_->SavePopupSize();
}

void TcxCustomEditPopupWindow::DoEnter() {
    Derive::DoEnter();
    // The hot button and the sizing cursor otherwise change only with mouse events over the popup,
    // so a focus change resets both.
    SetCloseButtonState(foundation::cxbsNormal);
    SetCursor(crDefault);
}

void TcxCustomEditPopupWindow::DoExit() {
    Derive::DoExit();
    SetCloseButtonState(foundation::cxbsNormal);
    SetCursor(crDefault);
}

}  // namespace editors
