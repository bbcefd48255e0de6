// Placing a drop-down menu inside the work area.
#include "ui/bars/menus/sub_menu_placement.h"

#include <algorithm>

namespace bars {

// Works on local copies of the request, one axis at a time: left and width first, then top and
// height. On each axis an overrun of the far edge is treated before one of the near edge, so the
// second step sees what the first one moved. Beside an opener the menu flips only when the other
// side has strictly more room; a context popup flips about its point only when it fits there, and
// otherwise slides back.
TdxMenuPlacement CalcMenuPlacement(const TdxMenuPlacementRequest& r) {
    const platform::TRect& w = r.WorkArea;
    int left = r.Left;
    int top = r.Top;
    int width = r.Width;
    int height = r.Height;
    TdxMenuPlacement result;
    if (left + width > w.Right) {
        if (r.OwnerWidth == 0) {
            if (r.OwnerHeight != 0 || left - width < w.Left) {
                left = w.Right - width;
            } else {
                left -= width;
                result.FlippedX = true;
            }
        } else if (w.Right - left < left - r.OwnerWidth - w.Left) {
            // With a work area of 0 to 1000, Left 900, OwnerWidth 100 and Width 200, the right
            // side has 100 and the left side 800, so left becomes 600 and the menu ends at 800,
            // the opener's left edge.
            left = left - r.OwnerWidth - width;
            result.FlippedX = true;
        }
    }
    if (left < w.Left) {
        if (r.OwnerWidth == 0) {
            left = w.Left;
        } else if (!r.Rightwards) {
            const int b = left + width;
            if (b - w.Left < w.Right - (b + r.OwnerWidth)) {
                left = b + r.OwnerWidth;
                result.FlippedX = true;
            }
        }
    }
    // The left bound is applied last, so a menu wider than the work area keeps its left edge
    // visible and overruns on the right.
    left = std::max(std::min(left, w.Right - width), static_cast<int>(w.Left));
    if (r.ClipsWidth && left + width > w.Right) width = w.Right - left;
    if (top + height > w.Bottom) {
        if (r.OwnerHeight != 0) {
            if (w.Bottom - top < top - r.OwnerHeight - w.Top) {
                top = top - r.OwnerHeight - height;
                result.FlippedY = true;
            } else {
                height = w.Bottom - top;
            }
        } else if (r.OwnerWidth != 0 || top - height < w.Top) {
            top = w.Bottom - height;
        } else {
            top -= height;
            result.FlippedY = true;
        }
    }
    if (top < w.Top) {
        if (r.Downwards) {
            // Cutting the overhang off the height keeps the bottom edge on the opener: with top
            // -70 and height 550 in an area starting at 0, the height becomes 480 and the bottom
            // stays at 480.
            if (result.FlippedY && r.OwnerHeight != 0) height -= w.Top - top;
            top = w.Top;
            height = std::min(height, static_cast<int>(w.Bottom) - top);
        } else if (r.OwnerHeight != 0) {
            const int g = top + height + r.OwnerHeight;
            if (top + height - w.Top < w.Bottom - g) {
                top = g;
                height = std::min(height, static_cast<int>(w.Bottom) - top);
                result.FlippedY = true;
            }
        }
    }
    // An opener at or below the bottom of the work area leaves no room: the
    // menu keeps one row, inside the work area.
    if (height <= 0) {
        height = std::min(std::max(r.RowHeight, 1), static_cast<int>(w.Height()));
        top = std::min(std::max(top, static_cast<int>(w.Top)), static_cast<int>(w.Bottom) - height);
    }
    result.Bounds = {left, top, left + width, top + height};
    return result;
}

}  // namespace bars
