// Geometry helpers of the tab control.
#include "ui/controls/tabs/tab_types.h"

#include <algorithm>

namespace controls {

using platform::TRect;

// Converts rectangles between a layout whose tabs are at the top and the side the tabs are really
// on, with small helpers for clamping and correcting rectangles and counting buttons. The two
// turning functions undo each other. Sides are only reassigned, so a turned rectangle may have Top
// greater than Bottom.
TRect TurnRectToTabSide(const TRect& r, TcxTabPosition position) {
    switch (position) {
        case tpBottom: return platform::Rect(r.Left, r.Bottom, r.Right, r.Top);
        case tpLeft: return platform::Rect(r.Top, r.Left, r.Bottom, r.Right);
        // The tab side (top) goes to the right, the far side to the left.
        case tpRight: return platform::Rect(r.Bottom, r.Left, r.Top, r.Right);
        default: return r;
    }
}

TRect TurnRectFromTabSide(const TRect& r, TcxTabPosition position) {
    switch (position) {
        case tpBottom: return TurnRectToTabSide(r, tpBottom);
        case tpLeft: return TurnRectToTabSide(r, tpLeft);
        // Unlike the other two turns, this one is not its own inverse: (1, 2, 3, 4) turns to (4,
        // 1, 2, 3), and this order restores it.
        case tpRight: return platform::Rect(r.Top, r.Right, r.Bottom, r.Left);
        default: return r;
    }
}

TRect NormalizedRect(const TRect& r) {
    return platform::Rect(r.Left, r.Top, std::max(r.Left, r.Right), std::max(r.Top, r.Bottom));
}

TRect AddCorrection(const TRect& r, const TRect& c) {
    return platform::Rect(r.Left + c.Left, r.Top + c.Top, r.Right + c.Right, r.Bottom + c.Bottom);
}

int CountNavigatorButtons(TcxPCNavigatorButtons buttons) {
    int n = 0;
    // Each pass clears the lowest set bit, so 1011 takes three passes.
    for (; buttons != 0; buttons &= static_cast<TcxPCNavigatorButtons>(buttons - 1)) ++n;
    return n;
}

bool IsVerticalPosition(TcxTabPosition position) { return position == tpLeft || position == tpRight; }

}  // namespace controls
