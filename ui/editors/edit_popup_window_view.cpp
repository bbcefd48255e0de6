// The popup frame's layout and painting.
#include "ui/editors/edit_popup_window_view.h"

#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/user/system.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;
using foundation::TcxCanvas;

namespace {

// Lays out and paints the frame around an editor popup's content. Calculate works inwards from
// Bounds, taking off the shadow, the border, the system panel and the client edge in that order,
// and leaves the results in the rectangle fields. Paint and FrameInsets read those rectangles, so
// Calculate has to run again after Bounds, a style or a flag changes. The width methods serve both
// layout and painting and must agree with the rings DrawBorder draws.
constexpr int kViewShadowSize = 3;
// Indexed by BorderStyle, so the order must follow the enum. Each entry has to equal what
// DrawBorder takes off for its style: 1 for epbsSingle, 2 for epbsFlat, 4 for epbsFrame3D.
constexpr int kBorderWidths[] = {0, 1, 4, 2};
constexpr int kClientEdgeWidths[] = {0, 2, 2, 1};

void Deflate(TRect& r, int d) { r = {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

}  // namespace

int TcxCustomEditPopupWindowViewInfo::BorderWidth() {
    // A native or painter look overrides BorderStyle; DrawBorder then draws a single one-pixel
    // line.
    if (NativeStyle || Painter) return 1;
    return kBorderWidths[BorderStyle];
}

int TcxCustomEditPopupWindowViewInfo::ClientEdgeWidth() {
    if (!ClientEdge) return 0;
    if (NativeStyle || Painter) return 2;
    return kClientEdgeWidths[BorderStyle];
}

int TcxCustomEditPopupWindowViewInfo::FrameWidth() { return BorderWidth() + ClientEdgeWidth(); }

// Valid only after Calculate. In the example given there the insets are 3, 3, 6 and 26: the bottom
// is border 1, edge 2, shadow 3 and panel 20.
TRect TcxCustomEditPopupWindowViewInfo::FrameInsets() {
    return {ClientRect.Left - Bounds.Left, ClientRect.Top - Bounds.Top, Bounds.Right - ClientRect.Right,
            Bounds.Bottom - ClientRect.Bottom};
}

// Example: Bounds (0,0,200,150) with a shadow, a single border, a client edge of 2 and a 20-pixel
// panel at the bottom. The shadow and border leave (1,1,196,146), the panel takes (1,126,196,146),
// and ClientRect becomes (3,3,194,124).
void TcxCustomEditPopupWindowViewInfo::Calculate() {
    TRect r = Bounds;
    if (Shadow) {
        r.Right -= kViewShadowSize;
        r.Bottom -= kViewShadowSize;
    }
    Deflate(r, BorderWidth());
    SizingBandWidth = std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE));
    // Cleared first because DrawGrip and DrawCloseButton take an empty rectangle to mean there is
    // nothing to draw.
    SysPanelRect = GripRect = GripHitRect = CloseButtonRect = {};
    if (SysPanel) {
        SysPanelHeight = std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE));
        if (MinSysPanelHeight > 0) SysPanelHeight = std::max(SysPanelHeight, MinSysPanelHeight);
        const int h = SysPanelHeight;
        if (GripAtTop()) {
            SysPanelRect = {r.Left, r.Top, r.Right, r.Top + h};
            r.Top += h;
        } else {
            SysPanelRect = {r.Left, r.Bottom - h, r.Right, r.Bottom};
            r.Bottom -= h;
        }
        const TRect& p = SysPanelRect;
        if (Sizeable) {
            const int g = h - 2;
            const int left = GripAtLeft() ? p.Left : p.Right - g;
            const int top = GripAtTop() ? p.Top : p.Bottom - g;
            GripRect = GripHitRect = {left, top, left + g, top + g};
        }
        // The button goes to the side opposite the grip, so the two share the panel without a
        // second layout rule.
        if (CloseButton) {
            const int c = h - 4;
            const int left = GripAtLeft() ? p.Right - 1 - c : p.Left + 1;
            const int top = GripAtTop() ? p.Top + 2 : p.Bottom - 2 - c;
            CloseButtonRect = {left, top, left + c, top + c};
        }
    }
    Deflate(r, ClientEdgeWidth());
    ClientRect = r;
}

void TcxCustomEditPopupWindowViewInfo::DrawBorder(TcxCanvas* canvas, TRect& rect) {
    int width = 0;
    bool handled = false;
    // The width a handler returns narrows only the rectangle passed in; ClientRect still comes
    // from BorderWidth().
    if (OnPaintBorder) OnPaintBorder(this, canvas, width, handled);
    if (handled) {
        Deflate(rect, width);
        return;
    }
    if (NativeStyle || Painter) {
        canvas->FrameBorders(rect, Painter ? Painter->ContainerBorderColor() : clBtnText);
        Deflate(rect, 1);
        return;
    }
    switch (BorderStyle) {
        case epbsSingle:
            canvas->FrameBorders(rect, clBtnText);
            Deflate(rect, 1);
            break;
        case epbsFlat:
        case epbsFrame3D:
            canvas->Draw3DEdge(rect, false, foundation::cxBordersAll, true);
            Deflate(rect, 1);
            canvas->Draw3DEdge(rect, false, foundation::cxBordersAll, false);
            Deflate(rect, 1);
            // The two rings above plus these two make the 4 pixels of this style.
            if (BorderStyle == epbsFrame3D) {
                canvas->FrameBorders(rect, ClientEdge ? clInactiveBorder : clBtnFace);
                Deflate(rect, 1);
                if (ClientEdge)
                    canvas->FrameBorders(rect, clBtnFace);
                else
                    canvas->Draw3DEdge(rect, true, foundation::cxBordersAll, true);
                Deflate(rect, 1);
            }
            break;
        default:
            break;
    }
}

void TcxCustomEditPopupWindowViewInfo::DrawGrip(TcxCanvas* canvas) {
    if (IsRectEmpty(&GripRect)) return;
    canvas->FillWithColor(GripHitRect, clBtnFace);
    TRect r = GripHitRect;
    foundation::DrawDropDownSizeGrip(canvas->DCHandle(), r, GripCorner);
    // Cut out of the clip region so that the panel fill later in Paint does not cover the grip.
    canvas->CutClipRect(GripHitRect);
}

void TcxCustomEditPopupWindowViewInfo::DrawCloseButton(TcxCanvas* canvas) {
    if (IsRectEmpty(&CloseButtonRect)) return;
    TRect r = CloseButtonRect;
    UINT state = DFCS_CAPTIONCLOSE;
    if (CloseButtonState == foundation::cxbsPressed) state |= DFCS_PUSHED;
    if (CloseButtonState == foundation::cxbsHot) state |= DFCS_HOT;
    if (CloseButtonState == foundation::cxbsDisabled) state |= DFCS_INACTIVE;
    DrawFrameControl(canvas->DCHandle(), &r, DFC_CAPTION, state);
    canvas->CutClipRect(CloseButtonRect);
}

void TcxCustomEditPopupWindowViewInfo::Paint(TcxCanvas* canvas) {
    canvas->PushClipRegion();
    TRect r = Bounds;
    if (Shadow) {
        r.Right -= kViewShadowSize;
        r.Bottom -= kViewShadowSize;
        foundation::PaintContainerDropShadow(canvas, r);
    }
    DrawBorder(canvas, r);
    const int edge = ClientEdgeWidth();
    if (SysPanel && (BorderStyle == epbsSingle || NativeStyle)) {
        const TColor color = Painter ? Painter->ContainerBorderColor() : clBtnText;
        const int y = GripAtTop() ? ClientRect.Top - edge - 1 : ClientRect.Bottom + edge - 1;
        canvas->FillWithColor({ClientRect.Left - edge, y, ClientRect.Right + edge, y + 1}, color);
    }
    if (edge > 0) {
        TRect e{ClientRect.Left - edge, ClientRect.Top - edge, ClientRect.Right + edge, ClientRect.Bottom + edge};
        canvas->Draw3DEdge(e, true, foundation::cxBordersAll, true);
        if (edge > 1 && !(BorderStyle == epbsFlat && !NativeStyle && !Painter)) {
            Deflate(e, 1);
            canvas->Draw3DEdge(e, true, foundation::cxBordersAll, false);
        }
    }
    // The grip and close button come before the fills because each removes its own area from the
    // clip region. PopClipRegion ends those cuts.
    DrawGrip(canvas);
    DrawCloseButton(canvas);
    canvas->FillWithColor(ClientRect, clBtnFace);
    if (SysPanel) canvas->FillWithColor(SysPanelRect, clBtnFace);
    canvas->PopClipRegion();
}

}  // namespace editors
