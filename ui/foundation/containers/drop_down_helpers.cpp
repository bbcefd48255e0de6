// The drop-down drawing helpers.
#include "ui/foundation/containers/drop_down_helpers.h"

#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"

namespace foundation {

using namespace platform;

// Computes the strip height and grip corner of a drop-down window and paints its size grip from
// system metrics. GripCornerForRects picks the corner from the editor's position, and
// DrawDropDownSizeGrip takes that corner, shrinks the caller's rectangle to the grip's square and
// paints there. With a scroll bar height of 17 and a caption button height of 22, the strip is
// max(19, 22) + 1 = 23.
int DropDownNonClientHeight() {
    return std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, GetSystemMetrics(SM_CYSIZE)) + 1;
}

TcxDropDownGripCorner GripCornerForRects(const TRect& editor, const TRect& dropDown) {
    static constexpr TcxDropDownGripCorner corners[] = {gcTopLeft, gcBottomLeft, gcTopRight, gcBottomRight};
    // The horizontal test counts 2 and the vertical one 1. An editor at (0, 0, 100, 20) with a
    // drop-down at (0, 20, 100, 120) gives 2 + 1 = 3, the bottom right corner.
    int index = 2 * (editor.Left < dropDown.Right ? 1 : 0) + (editor.Bottom < dropDown.Bottom ? 1 : 0);
    return corners[index];
}

void DrawDropDownSizeGrip(HDC dc, TRect& rect, TcxDropDownGripCorner corner) {
    const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
    const bool left = corner == gcTopLeft || corner == gcBottomLeft;
    const bool top = corner == gcTopLeft || corner == gcTopRight;
    if (left)
        rect.Right = rect.Left + w;
    else
        rect.Left = rect.Right - w;
    if (top)
        rect.Bottom = rect.Top + h;
    else
        rect.Top = rect.Bottom - h;

    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    TRect vertical = left ? TRect{rect.Left, rect.Top, rect.Left + 2, rect.Bottom}
                          : TRect{rect.Right - 2, rect.Top, rect.Right, rect.Bottom};
    TRect horizontal = top ? TRect{rect.Left, rect.Top, rect.Right, rect.Top + 2}
                           : TRect{rect.Left, rect.Bottom - 2, rect.Right, rect.Bottom};
    FillRect(dc, &vertical, face);
    FillRect(dc, &horizontal, face);

    TRect grip{left ? rect.Left + 2 : rect.Left, top ? rect.Top + 2 : rect.Top, left ? rect.Right : rect.Right - 2,
               top ? rect.Bottom : rect.Bottom - 2};
    const int gw = grip.Right - grip.Left, gh = grip.Bottom - grip.Top;
    // Metrics of 2 pixels or less leave no room inside the strips, so just the strips are drawn.
    if (gw <= 0 || gh <= 0) return;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, gw, gh);
    HGDIOBJ old = SelectObject(memory, bitmap);
    TRect local{0, 0, gw, gh};
    DrawFrameControl(memory, &local, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    // The system's grip points to the bottom right; negative extents mirror it.
    StretchBlt(dc, left ? grip.Right - 1 : grip.Left, top ? grip.Bottom - 1 : grip.Top, left ? -gw : gw,
               top ? -gh : gh, memory, 0, 0, gw, gh, SRCCOPY);
    // The bitmap must be deselected before it is deleted, as GDI doesn't delete one still selected
    // into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace foundation
