// The frame of a sizable drop-down window: border, panel, grip and close
// button, painted through the library's shared paint canvas on the window's
// device context.
#include "ui/bars/painters/drop_down_frame.h"

#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace bars {

using foundation::TcxDropDownGripCorner;
using platform::TRect;

namespace {

// The window's DC bound to the shared paint canvas for one paint; both are
// given back also when painting fails.
class WindowPaint {
public:
    // The members are initialised in declaration order, so the DC is fetched before the canvas.
    // GetWindowDC covers the whole window with its non-client area, which is where the border and
    // the panel lie.
    explicit WindowPaint(platform::HWND window)
        : window_(window), dc_(platform::GetWindowDC(window)), canvas_(foundation::SharedPaintCanvas()) {
        if (canvas_ && dc_) canvas_->PushDC(dc_);
    }
    // Tests the same condition as the constructor, so a pop only happens after a push. The canvas
    // has to let go of the DC before the DC goes back to the system.
    ~WindowPaint() {
        if (canvas_ && dc_) canvas_->PopCanvas();
        if (dc_) platform::ReleaseDC(window_, dc_);
    }
    WindowPaint(const WindowPaint&) = delete;
    WindowPaint& operator=(const WindowPaint&) = delete;
    bool Ready() const { return canvas_ && dc_; }
    foundation::TcxPaintCanvas& Canvas() { return *canvas_; }
    platform::HDC DC() const { return dc_; }

private:
    platform::HWND window_;
    platform::HDC dc_;
    foundation::TcxPaintCanvas* canvas_;
};

bool GripOnRight(TcxDropDownGripCorner corner) {
    return corner == foundation::gcTopRight || corner == foundation::gcBottomRight;
}
bool PanelBelowClient(TcxDropDownGripCorner corner) {
    return corner == foundation::gcBottomLeft || corner == foundation::gcBottomRight;
}

TRect Moved(TRect rect, const platform::POINT& by) {
    platform::OffsetRect(&rect, by.X, by.Y);
    return rect;
}

// The close button's square within the panel; empty when the panel is too
// low for a button of at least one pixel.
TRect CloseButtonBounds(const TRect& panel, TcxDropDownGripCorner corner) {
    // With a caption button width of 18 and a panel 20 high, size is min(18, 16) = 16, made odd to
    // 15. The strip is then 19 wide, the button starts 2 pixels into it and 2 below the panel's
    // top, or 3 when the panel is below the client area.
    int size = std::min(platform::GetSystemMetrics(platform::SM_CXSIZE), panel.Height() - 4);
    if (size % 2 == 0) --size;
    if (size <= 0) return {};
    const int strip = size + 4;
    // The button goes to the end of the panel away from the grip.
    const int stripLeft = GripOnRight(corner) ? panel.Left : panel.Right - strip;
    const int left = stripLeft + (strip - size) / 2;
    int top = panel.Top + (panel.Height() - size) / 2;
    if (PanelBelowClient(corner)) ++top;
    return {left, top, left + size, top + size};
}

void PaintCloseButton(platform::HDC dc, foundation::TcxCanvas& canvas, const TRect& bounds, bool flat, bool hot,
                      bool down) {
    TRect button = bounds;
    platform::UINT state = platform::DFCS_CAPTIONCLOSE | platform::DFCS_FLAT;
    if (!flat && hot && down) state |= platform::DFCS_PUSHED;
    platform::DrawFrameControl(dc, &button, platform::DFC_CAPTION, state);
    // While the button is both hot and held the edge is sunken; with just one of the two it is
    // raised. In the other cases a button-face frame covers the control's own edge.
    if (!flat && (hot || down)) {
        TRect edge = bounds;
        platform::DrawEdge(dc, &edge, hot && down ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    } else {
        canvas.FrameBorders(bounds, platform::clBtnFace);
    }
    TRect inner = bounds;
    platform::InflateRect(&inner, -1, -1);
    canvas.FrameBorders(inner, platform::clBtnFace);
}

}  // namespace

void PaintDropDownFrame(platform::HWND window, bool drawPanel, bool flat, bool closeButtonHot, bool closeButtonDown,
                        TRect& closeButtonRect, TRect& gripRect, TcxDropDownGripCorner gripCorner) {
    // Cleared before the first early return, so callers never read rectangles left from an earlier
    // paint.
    closeButtonRect = {};
    gripRect = {};
    TRect windowRect;
    TRect client;
    if (!platform::GetWindowRect(window, &windowRect) || !platform::GetClientRect(window, &client)) return;
    const platform::POINT screenOrigin{windowRect.Left, windowRect.Top};
    platform::POINT clientOrigin{0, 0};
    platform::ClientToScreen(window, &clientOrigin);
    // The window DC has its origin at the window's top left corner, so both rectangles are moved
    // to that origin before anything is drawn.
    platform::OffsetRect(&client, clientOrigin.X - screenOrigin.X, clientOrigin.Y - screenOrigin.Y);
    platform::OffsetRect(&windowRect, -screenOrigin.X, -screenOrigin.Y);
    // The left inset of the client area serves as the border width on all four sides and as the
    // height of the band between panel and client area.
    const int border = client.Left;

    WindowPaint paint(window);
    if (!paint.Ready()) return;
    foundation::TcxPaintCanvas& canvas = paint.Canvas();
    canvas.FrameBorders(windowRect, flat ? platform::clBtnShadow : platform::clWindowFrame, false,
                        foundation::cxBordersAll, border);
    if (!drawPanel) return;

    TRect panel = windowRect;
    platform::InflateRect(&panel, -border, -border);
    const bool below = PanelBelowClient(gripCorner);
    if (below)
        panel.Top = client.Bottom;
    else
        panel.Bottom = client.Top;
    if (platform::IsRectEmpty(&panel)) return;

    // Each part is cut out of the clip once it is painted, so the closing fill of the whole panel
    // reaches only the pixels still free. A part painted after that fill, or not cut out, would be
    // lost or overdrawn.
    canvas.PushClipRegion();
    canvas.NarrowClipRect(panel);
    TRect band = panel;
    if (below)
        band.Bottom = band.Top + border;
    else
        band.Top = band.Bottom - border;
    canvas.FillWithColor(band, flat ? platform::clBtnShadow : platform::clWindowFrame);
    canvas.CutClipRect(band);

    TRect grip = panel;
    foundation::DrawDropDownSizeGrip(paint.DC(), grip, gripCorner);
    canvas.CutClipRect(grip);
    // Keeps the reported grip inside the panel before it is moved to screen coordinates.
    platform::IntersectRect(&grip, &grip, &panel);
    gripRect = Moved(grip, screenOrigin);

    const TRect button = CloseButtonBounds(panel, gripCorner);
    if (!platform::IsRectEmpty(&button)) {
        PaintCloseButton(paint.DC(), canvas, button, flat, closeButtonHot, closeButtonDown);
        canvas.CutClipRect(button);
        closeButtonRect = Moved(button, screenOrigin);
    }
    canvas.FillWithColor(panel, platform::clBtnFace);
    canvas.PopClipRegion();
}

}  // namespace bars
