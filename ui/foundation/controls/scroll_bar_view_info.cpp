// The scroll bar's geometry.
#include "ui/foundation/controls/scroll_bar_view_info.h"

#include <algorithm>

#include "platform/user/system.h"

namespace foundation {

using namespace platform;

// Turns a bar's size, range, position and page into rectangles for its parts, and turns pixels
// back into a part or a position. CalculateScrollBarGeometry comes first: the hit test and
// PositionFromThumb read the geometry it returns, and PositionFromThumb also needs the input that
// geometry was made from. Both directions scale through MulDiv64, and no state is kept between
// calls.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    const std::int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = c < 0 ? -c : c;
    // The sign is set aside because division truncates towards zero: 5 over 2 gives (5 + 1) / 2 =
    // 3, and -5 gives -3, where adding the half to -5 itself would give -2.
    const std::int64_t q = (p + d / 2) / d;
    return negative ? -q : q;
}

namespace {

// A rectangle across the whole bar from `start` along it, `length` long.
TRect Span(const TcxScrollBarGeometryInput& in, int start, int length) {
    return in.kind == sbHorizontal ? Rect(start, 0, start + length, in.height)
                                   : Rect(0, start, in.width, start + length);
}

}  // namespace

int AlongStart(const TRect& r, TScrollBarKind kind) { return kind == sbHorizontal ? r.Left : r.Top; }
int AlongLength(const TRect& r, TScrollBarKind kind) { return kind == sbHorizontal ? r.Width() : r.Height(); }

TcxScrollBarGeometry CalculateScrollBarGeometry(const TcxScrollBarGeometryInput& in) {
    TcxScrollBarGeometry g;
    const bool horizontal = in.kind == sbHorizontal;
    const int length = std::max(0, horizontal ? in.width : in.height);
    // Capped at half the bar, so the arrows of a short one meet but don't overlap: length 20 with
    // a metric of 17 gives two arrows of 10 and no track.
    const int arrow = std::min(GetSystemMetrics(horizontal ? SM_CYHSCROLL : SM_CXVSCROLL), length / 2);
    g.lineUp = Span(in, 0, arrow);
    g.lineDown = Span(in, length - arrow, arrow);
    g.trackStart = arrow;
    g.trackLength = std::max(0, length - 2 * arrow);
    if (!in.enabled) return g;

    const std::int64_t L = g.trackLength;
    const std::int64_t range = static_cast<std::int64_t>(in.max) - in.min;
    const std::int64_t fromMin = static_cast<std::int64_t>(in.position) - in.min;
    std::int64_t T = 0, offset = 0;
    if (in.pageSize != 0) {
        if (L < in.minThumbSize || range == 0) return g;
        T = std::min(L, MulDiv64(in.pageSize, L, range + 1));
        T = std::max<std::int64_t>(T, in.minThumbSize);
        // For 0..100, page 10 and a track of 100, T is 10 and R is 91; position 91 then puts the
        // thumb at offset 90, the track's end.
        const std::int64_t R = range - in.pageSize + 1;
        offset = R <= 0 ? 0 : MulDiv64(L - T, std::min(fromMin, R), R);
    } else {
        T = GetSystemMetrics(horizontal ? SM_CXHTHUMB : SM_CYVTHUMB);
        if (L < T) return g;
        offset = (L - T <= 0 || range == 0) ? 0 : MulDiv64(L - T, fromMin, range);
    }
    // Both branches have returned if L is below T, so the bounds are in order; a position outside
    // the range lands on an end of the track.
    offset = std::clamp<std::int64_t>(offset, 0, L - T);
    const int thumbStart = g.trackStart + static_cast<int>(offset);
    g.thumb = Span(in, thumbStart, static_cast<int>(T));
    g.pageUp = Span(in, g.trackStart, thumbStart - g.trackStart);
    g.pageDown = Span(in, thumbStart + static_cast<int>(T), g.trackStart + g.trackLength - thumbStart - static_cast<int>(T));
    return g;
}

std::int32_t PositionFromThumb(const TcxScrollBarGeometryInput& in, const TcxScrollBarGeometry& g, int thumbStart) {
    const std::int64_t free = static_cast<std::int64_t>(g.trackLength) - AlongLength(g.thumb, in.kind);
    if (free <= 0) return in.min;
    const std::int64_t span =
        static_cast<std::int64_t>(in.max) - in.min - (in.pageSize > 0 ? in.pageSize - 1 : 0);
    const std::int64_t p = in.min + MulDiv64(span, thumbStart - g.trackStart, free);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, in.min, in.max));
}

TcxScrollBarPart HitTestScrollBar(const TcxScrollBarGeometry& g, int width, int height, TPoint p) {
    const TRect client = Rect(0, 0, width, height);
    if (!PtInRect(&client, p)) return sbpNone;
    if (PtInRect(&g.lineUp, p)) return sbpLineUp;
    if (PtInRect(&g.lineDown, p)) return sbpLineDown;
    // With no thumb, as on a disabled bar, the track between the arrows answers to nothing.
    if (IsRectEmpty(&g.thumb)) return sbpNone;
    if (PtInRect(&g.thumb, p)) return sbpThumbnail;
    if (PtInRect(&g.pageUp, p)) return sbpPageUp;
    if (PtInRect(&g.pageDown, p)) return sbpPageDown;
    return sbpNone;
}

}  // namespace foundation
