// Placing and drawing the drop mark.
#include "ui/bars/design/drop_mark.h"

#include "platform/gdi/gdi.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

using platform::TRect;

namespace {

// The link must not be null. A link that is not shown has a negative index and no neighbour, and a
// step past either end gives null.
TdxBarItemLink* ShownNeighbour(TdxBarItemLink* link, int step) {
    TdxBarItemLinks* links = link->Owner();
    const int index = link->ShownIndex();
    if (!links || index < 0) return nullptr;
    const int other = index + step;
    return other >= 0 && other < links->ShownCount() ? links->ShownLink(other) : nullptr;
}

// The next link continues the row (rather than starting the next one).
bool FollowsInRow(const TRect& rect, const TRect& next, bool vertical) {
    // In a horizontal row, after a link 0 to 50 across and 0 to 20 down, a next link at left 50,
    // top 0 follows; one wrapped to left 0, top 20 does not.
    return vertical ? next.Top >= rect.Bottom && next.Left < rect.Right : next.Left >= rect.Right && next.Top < rect.Bottom;
}

// LineTo leaves out the end point, so a line from x to x + 6 covers six pixels.
void Line(platform::HDC dc, int x1, int y1, int x2, int y2) {
    platform::MoveToEx(dc, x1, y1, nullptr);
    platform::LineTo(dc, x2, y2);
}

}  // namespace

TdxBarDropMark DropMarkFor(TCustomdxBarControl* window, TdxBarItemLink* link, bool firstPart, bool beforeGroup,
                           bool vertical) {
    TdxBarDropMark mark;
    mark.Vertical = vertical;
    if (!link) {
        if (window) mark.Rect = window->ClientRect();
        return mark;
    }
    mark.Rect = link->ItemRect();
    mark.AtEnd = !firstPart;
    if (beforeGroup) {
        // On the second half previous stays null, so the mark goes to the start of this link,
        // where the new group would begin. The same happens when no link precedes it.
        TdxBarItemLink* previous = firstPart ? ShownNeighbour(link, -1) : nullptr;
        if (previous) {
            mark.Rect = previous->ItemRect();
            mark.AtEnd = true;
        } else {
            mark.AtEnd = false;
        }
    } else if (!firstPart) {
        TdxBarItemLink* next = ShownNeighbour(link, 1);
        if (next && !next->BeginGroup() && FollowsInRow(mark.Rect, next->ItemRect(), vertical)) {
            mark.Rect = next->ItemRect();
            mark.AtEnd = false;
        }
    }
    return mark;
}

void DrawDropMark(platform::HDC dc, const TdxBarDropMark& mark) {
    const TRect& r = mark.Rect;
    const int saved = platform::SaveDC(dc);
    // Inverting a pixel twice restores it, so the strokes below must not overlap: a pixel covered
    // by two of them would look unmarked.
    platform::SetROP2(dc, platform::R2_NOT);
    if (!mark.Vertical) {
        // A link whose Right is 100 gets its end mark at x 94, covering pixels 94 to 99.
        const int x = mark.AtEnd ? r.Right - 6 : r.Left;
        Line(dc, x, r.Top, x + 6, r.Top);
        Line(dc, x + 1, r.Top + 1, x + 5, r.Top + 1);
        Line(dc, x + 2, r.Top + 2, x + 2, r.Bottom - 2);
        Line(dc, x + 3, r.Top + 2, x + 3, r.Bottom - 2);
        Line(dc, x + 1, r.Bottom - 2, x + 5, r.Bottom - 2);
        Line(dc, x, r.Bottom - 1, x + 6, r.Bottom - 1);
    } else {
        const int y = mark.AtEnd ? r.Bottom - 6 : r.Top;
        Line(dc, r.Left, y, r.Left, y + 6);
        Line(dc, r.Left + 1, y + 1, r.Left + 1, y + 5);
        Line(dc, r.Left + 2, y + 2, r.Right - 2, y + 2);
        Line(dc, r.Left + 2, y + 3, r.Right - 2, y + 3);
        Line(dc, r.Right - 2, y + 1, r.Right - 2, y + 5);
        Line(dc, r.Right - 1, y, r.Right - 1, y + 6);
    }
    platform::RestoreDC(dc, saved);
}

}  // namespace bars
