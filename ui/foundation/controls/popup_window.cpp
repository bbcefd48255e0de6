// The popup window base.
#include "ui/foundation/controls/popup_window.h"

#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/rtl/message.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation {

using namespace platform;

// Builds a window with no system border that stays on top; the frame is drawn by DrawFrame within
// the window's own area, which is why children have to be moved inward by the border widths.
TcxPopupWindow::TcxPopupWindow(TComponent* owner) : Derive(owner), frameColor_(clWindowText) {
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    cxCanvas_ = std::make_unique<TcxCanvas>(Canvas());
}

// Defined here because the header only forward-declares TcxCanvas, and unique_ptr needs the
// complete type to delete it.
TcxPopupWindow::~TcxPopupWindow() = default;

void TcxPopupWindow::DeclareMessages(TMessageMap<TcxPopupWindow>& map) {
    map.On<&TcxPopupWindow::WMActivate>(WM_ACTIVATE);
    map.On<&TcxPopupWindow::WMActivateApp>(WM_ACTIVATEAPP);
    map.On<&TcxPopupWindow::CMVisibleChanged>(CM_VISIBLECHANGED);
}

// The widths must match what DrawFrame paints: one pixel for a single line or BDR_RAISEDINNER, two
// for EDGE_RAISED. The side is ignored here, but an override may answer differently for each side.
int TcxPopupWindow::GetFrameWidth(unsigned) {
    switch (frameStyle_) {
        case pfsSingle:
        case pfsRaised: return 1;
        case pfsRaisedWindowEdge: return 2;
        default: return 0;
    }
}

// Frame plus free space: pfsRaisedWindowEdge with a border space of 3 gives 2 + 3 = 5 a side, so
// HorzBorderWidth is 10.
int TcxPopupWindow::GetBorderWidth(unsigned side) { return GetFrameWidth(side) + borderSpace_; }

int TcxPopupWindow::HorzBorderWidth() { return GetBorderWidth(bLeft) + GetBorderWidth(bRight); }

int TcxPopupWindow::VertBorderWidth() { return GetBorderWidth(bTop) + GetBorderWidth(bBottom); }

void TcxPopupWindow::AdjustClientRect(TRect& rect) {
    TForm::AdjustClientRect(rect);
    rect.Left += GetBorderWidth(bLeft);
    rect.Top += GetBorderWidth(bTop);
    rect.Right -= GetBorderWidth(bRight);
    rect.Bottom -= GetBorderWidth(bBottom);
}

void TcxPopupWindow::ShiftChildrenByBorder(int sign) {
    const int dx = sign * GetBorderWidth(bLeft), dy = sign * GetBorderWidth(bTop);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
}

// The shift must come before the assignment, because it undoes the border of the old style;
// afterwards GetBorderWidth would already answer for the new one.
void TcxPopupWindow::SetFrameStyle(TcxPopupFrameStyle value) {
    ShiftChildrenByBorder(-1);
    frameStyle_ = value;
}

void TcxPopupWindow::CalculateSize() {
    // A window that is not adjustable keeps both its size and its children's places.
    if (!adjustable_) return;
    ShiftChildrenByBorder(1);
    FitToChildren();
}

void TcxPopupWindow::FitToChildren() {
    // Without children there is nothing to measure, so the current size stays.
    if (ControlCount() == 0) return;
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TRect r = Controls(i)->BoundsRect();
        right = std::max(right, r.Right);
        bottom = std::max(bottom, r.Bottom);
    }
    // The left and top borders are already part of the children's coordinates, so only the other
    // two are added: with borders of 2, a child spanning 2 to 102 gives a width of 104.
    SetBounds(Left(), Top(), right + GetBorderWidth(bRight), bottom + GetBorderWidth(bBottom));
}

TRect TcxPopupWindow::GetOwnerScreenBounds() {
    // Without an owner parent the bounds are taken as screen coordinates already.
    if (!ownerParent_) return ownerBounds_;
    const TPoint origin = ownerParent_->ClientOrigin();
    TRect r = ownerBounds_;
    OffsetRect(&r, origin.X, origin.Y);
    return r;
}

void TcxPopupWindow::InitFont() {
    if (ownerParent_) Font()->Assign(ownerParent_->Font());
}

// Places the window by the wanted alignment, flips it to the opposite side of the owner if it does
// not fit and that side has more room, then pushes it back into the work area. The alignment is
// copied to locals, so a flip lasts for this call only.
TPoint TcxPopupWindow::CalculatePosition() {
    const TRect owner = GetOwnerScreenBounds();
    TcxPopupAlignHorz alignHorz = alignHorz_;
    TcxPopupAlignVert alignVert = alignVert_;
    int x = 0, y = 0;
    TPoint reference;
    // Run again after a flip, since it reads the local alignments. It also sets the reference
    // point on the owner that selects the monitor.
    auto place = [&] {
        if (alignHorz == pahCenter) x = (owner.Left + owner.Right - Width()) / 2;
        if (alignVert == pavCenter) y = (owner.Top + owner.Bottom - Height()) / 2;
        if (direction_ == pdVertical) {
            if (alignHorz == pahLeft) x = owner.Left;
            else if (alignHorz == pahRight) x = owner.Right - Width();
            if (alignVert == pavTop) {
                y = owner.Top - Height();
                reference = {owner.Left, owner.Top};
            } else if (alignVert == pavBottom) {
                y = owner.Bottom;
                reference = {owner.Left, owner.Bottom};
            } else {
                reference = {owner.Left, owner.Top};
            }
        } else {
            if (alignVert == pavTop) y = owner.Top;
            else if (alignVert == pavBottom) y = owner.Bottom - Height();
            if (alignHorz == pahLeft) {
                x = owner.Left - Width();
                reference = {owner.Left, owner.Top};
            } else if (alignHorz == pahRight) {
                x = owner.Right;
                reference = {owner.Right, owner.Top};
            } else {
                reference = {owner.Left, owner.Top};
            }
        }
    };
    place();
    const TRect area = MonitorAreaAtPoint(reference);
    if (direction_ == pdVertical) {
        // With a work area of 0 to 1000, an owner from 930 to 950 and a height of 100, the window
        // would end at 1050; below is 50 and above is 930, so it flips and y becomes 830.
        const int below = area.Bottom - owner.Bottom, above = owner.Top - area.Top;
        if (alignVert == pavBottom && y + Height() > area.Bottom && below < above) {
            alignVert = pavTop;
            place();
        } else if (alignVert == pavTop && y < area.Top && below >= above) {
            alignVert = pavBottom;
            place();
        }
    } else {
        const int right = area.Right - owner.Right, left = owner.Left - area.Left;
        if (alignHorz == pahRight && x + Width() > area.Right && right < left) {
            alignHorz = pahLeft;
            place();
        } else if (alignHorz == pahLeft && x < area.Left && right >= left) {
            alignHorz = pahRight;
            place();
        }
    }
    // Only the axis along the owner's edge, or a centered one, is clamped; clamping the other
    // could push the window over its owner. The left edge is tested last, so it wins when the
    // window is wider than the area.
    if (direction_ == pdVertical || alignHorz == pahCenter) {
        if (x + Width() > area.Right) x = area.Right - Width();
        if (x < area.Left) x = area.Left;
    }
    if (direction_ == pdHorizontal || alignVert == pavCenter) {
        if (y + Height() > area.Bottom) y = area.Bottom - Height();
        if (y < area.Top) y = area.Top;
    }
    return {x, y};
}

// The order matters: CalculatePosition reads Width() and Height(), so the size must be settled
// first, and the window is shown only once it is in place.
void TcxPopupWindow::Popup() {
    InitFont();
    CalculateSize();
    const TPoint p = CalculatePosition();
    SetLeft(p.X);
    SetTop(p.Y);
    Show();
}

void TcxPopupWindow::CloseUp() { Hide(); }

void TcxPopupWindow::DrawFrame() {
    TRect r = Rect(0, 0, Width(), Height());
    HDC dc = Canvas()->Handle();
    switch (frameStyle_) {
        case pfsSingle: cxCanvas_->FrameBorders(r, frameColor_); break;
        case pfsRaised: DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT); break;
        case pfsRaisedWindowEdge: DrawEdge(dc, &r, EDGE_RAISED, BF_RECT); break;
        default: break;
    }
}

void TcxPopupWindow::Paint() {
    TForm::Paint();
    DrawFrame();
}

void TcxPopupWindow::WMActivate(TMessage& m) {
    InheritedMessage(m);
    // The high word of WParam carries the minimized state, so only the low word is compared.
    if (LOWORD(m.WParam) != WA_INACTIVE) {
        prevActiveWindow_ = reinterpret_cast<HWND>(m.LParam);
        // LParam is the window losing activation and may be null. WM_NCACTIVATE with 1 makes it
        // draw its caption as active although the popup now has the activation.
        if (prevActiveWindow_) SendMessage(prevActiveWindow_, WM_NCACTIVATE, 1, 0);
    }
}

void TcxPopupWindow::WMActivateApp(TMessage& m) {
    InheritedMessage(m);
    if (m.WParam == 0) {
        // The whole application is losing activation, so the caption kept active by WMActivate is
        // now drawn inactive, before the popup closes.
        if (prevActiveWindow_) SendMessage(prevActiveWindow_, WM_NCACTIVATE, 0, 0);
        CloseUp();
    }
}

void TcxPopupWindow::Deactivate() {
    TForm::Deactivate();
    CloseUp();
}

void TcxPopupWindow::CMVisibleChanged(TMessage& m) {
    InheritedMessage(m);
    VisibleChanged();
}

}  // namespace foundation
