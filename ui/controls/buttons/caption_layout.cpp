// The group box caption's side, flags and rectangles.
#include "ui/controls/buttons/caption_layout.h"

#include <algorithm>

#include "platform/gdi/text.h"

namespace controls {

using platform::TRect;
using platform::TSize;

// Turns a caption alignment into a side, text flags and rectangles by plain arithmetic; no state
// is kept and no text is measured here, so callers pass in the measured size. A framed box takes
// its caption place straight from FramedCaptionRect. A panel first shrinks its bounds with
// IndentPanelBounds, measures the text inside them and then hands both to PanelCaptionRect. The
// small predicates sort the alignments by direction and are shared by the flags and the panel
// functions, which keeps those two in agreement.
int cxCaptionSideOfAlignment(TcxCaptionAlignment alignment) {
    switch (alignment) {
        case alTopLeft:
        case alTopCenter:
        case alTopRight: return cxCaptionTop;
        case alBottomLeft:
        case alBottomCenter:
        case alBottomRight: return cxCaptionBottom;
        case alLeftTop:
        case alLeftCenter:
        case alLeftBottom: return cxCaptionLeft;
        case alRightTop:
        case alRightCenter:
        case alRightBottom: return cxCaptionRight;
        default: return cxCaptionNone;
    }
}

namespace {

bool IsCentredHorizontally(TcxCaptionAlignment a) {
    return a == alTopCenter || a == alBottomCenter || a == alCenterCenter;
}
bool IsRightAligned(TcxCaptionAlignment a) {
    return a == alTopRight || a == alBottomRight || a == alRightTop || a == alRightCenter || a == alRightBottom;
}
bool IsBottomAligned(TcxCaptionAlignment a) {
    return a == alBottomLeft || a == alBottomCenter || a == alBottomRight || a == alLeftBottom || a == alRightBottom;
}
bool IsCentredVertically(TcxCaptionAlignment a) {
    return a == alLeftCenter || a == alRightCenter || a == alCenterCenter;
}
// Centred alignments indent only towards the edge they touch: alTopCenter is missing here but
// present in IndentsTop, and alCenterCenter is in neither.
bool IndentsLeft(TcxCaptionAlignment a) {
    return a == alTopLeft || a == alBottomLeft || a == alLeftTop || a == alLeftCenter || a == alLeftBottom;
}
bool IndentsTop(TcxCaptionAlignment a) {
    return a == alTopLeft || a == alTopCenter || a == alTopRight || a == alLeftTop || a == alRightTop;
}

}  // namespace

unsigned GroupBoxTextFlags(TcxCaptionAlignment alignment, bool panelStyle, bool wordWrap) {
    using namespace platform;
    if (!panelStyle) return DT_SINGLELINE;
    // A side caption takes its horizontal flag from its side, so alRightCenter gives DT_RIGHT with
    // DT_VCENTER. Win32 honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so a
    // wrapped caption gets its vertical place from PanelCaptionRect.
    unsigned flags = IsCentredHorizontally(alignment) ? DT_CENTER : IsRightAligned(alignment) ? DT_RIGHT : DT_LEFT;
    flags |= IsBottomAligned(alignment) ? DT_BOTTOM : IsCentredVertically(alignment) ? DT_VCENTER : DT_TOP;
    flags |= wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    return flags;
}

bool IsVerticalCaption(TcxCaptionAlignment alignment, bool panelStyle) {
    const int side = cxCaptionSideOfAlignment(alignment);
    return !panelStyle && (side == cxCaptionLeft || side == cxCaptionRight);
}

TRect FramedCaptionRect(TcxCaptionAlignment a, int w, int h, int s, TSize extent) {
    const int cx = extent.cx, cy = extent.cy;
    if (cx <= 0 && cy <= 0) return {};
    switch (a) {
        case alTopLeft: return {8, 0, 8 + cx, cy};
        case alTopCenter: return {(w - s - cx) / 2, 0, (w - s - cx) / 2 + cx, cy};
        case alTopRight: return {w - cx - 8 - s, 0, w - 8 - s, cy};
        case alBottomLeft: return {8, h - cy, 8 + cx, h};
        case alBottomCenter: return {(w - s - cx) / 2, h - cy, (w - s - cx) / 2 + cx, h};
        case alBottomRight: return {w - cx - 8 - s, h - cy, w - 8 - s, h};
        case alCenterCenter: {
            // The shadow strip is left out before centring: w = 185, s = 3 and cx = 40 give left =
            // 142 / 2 = 71.
            const int left = (w - s - cx) / 2, top = (h - s - cy) / 2;
            return {left, top, left + cx, top + cy};
        }
        // The turned captions run along the side: cx is their height.
        case alLeftTop: return {0, 8, cy, 8 + cx + 1};
        case alLeftCenter: {
            // Worked from the bottom edge up: h = 105, s = 0 and cx = 40 give b = 105 - 32 = 73
            // and a top of 32. The left side is one pixel longer than the text, here 41.
            const int b = h - s - (h - s - cx) / 2;
            return {0, b - cx - 1, cy, b};
        }
        case alLeftBottom: {
            const int b = h - s - 8;
            return {0, b - cx - 1, cy, b};
        }
        case alRightTop: return {w - cy, 8, w, 8 + cx};
        case alRightCenter: return {w - cy, (h - cx) / 2, w, (h - cx) / 2 + cx};
        case alRightBottom: return {w - cy, h - 8 - cx, w, h - 8};
    }
    return {};
}

TRect IndentPanelBounds(TcxCaptionAlignment a, const TRect& bounds, int indent) {
    TRect r = bounds;
    if (IndentsLeft(a)) r.Left += indent;
    if (IsRightAligned(a)) r.Right -= indent;
    if (IndentsTop(a)) r.Top += indent;
    if (IsBottomAligned(a)) r.Bottom -= indent;
    return r;
}

TRect PanelCaptionRect(TcxCaptionAlignment a, const TRect& bounds, TSize measured) {
    // Starts in the top left corner and is then moved by the free space. That space is negative
    // for text larger than the bounds: a width of 120 in 100, centred, moves by -10 and loses 10
    // pixels at each end to the clipping.
    TRect r{bounds.Left, bounds.Top, bounds.Left + measured.cx, bounds.Top + measured.cy};
    const int freeX = bounds.Width() - measured.cx, freeY = bounds.Height() - measured.cy;
    if (IsCentredHorizontally(a)) platform::OffsetRect(&r, freeX / 2, 0);
    else if (IsRightAligned(a)) platform::OffsetRect(&r, freeX, 0);
    if (IsBottomAligned(a)) platform::OffsetRect(&r, 0, freeY);
    else if (IsCentredVertically(a)) platform::OffsetRect(&r, 0, freeY / 2);
    TRect clipped;
    if (!platform::IntersectRect(&clipped, &r, &bounds)) return {};
    return clipped;
}

}  // namespace controls
