// The demo's timetable control.
#include "tests/controls_demo/timetable.h"

#include <algorithm>
#include <string>

#include "platform/forms/canvas.h"
#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/user/keys.h"
#include "ui/foundation/graphics/canvas.h"

namespace demo {

using namespace platform;
using namespace foundation;

// Draws a grid of stops and trips and keeps its scroll position as the index of the first visible
// row and column. Bars and keys both end in Scroll, which limits the position, reports it back,
// updates the bars and asks for a repaint; Paint then draws from those two indexes. How much fits
// is worked out from the client size at each call, so nothing needs refreshing after a resize.
TTimetable::TTimetable(TComponent* owner) : Derive(owner) {
    SetKeys(kArrows);
    SetColor(clWindow);
}

// Counts whole rows below the header row: a height of 210 gives (210 - 20) / 20 = 9. The minimum
// of 1 keeps a page from being empty in a tiny window.
int TTimetable::VisibleRows() { return std::max(1, (GetClientBounds().Height() - kRowHeight) / kRowHeight); }

int TTimetable::VisibleColumns() {
    return std::max(1, (GetClientBounds().Width() - kHeaderWidth) / kColumnWidth);
}

void TTimetable::InitScrollBarsParameters() {
    // The maximum is the last index, 59, and not the row count. With a page of 9 the furthest
    // position is 51, the same limit Scroll works out.
    ApplyScrollBarParams(sbVertical, 0, kRows - 1, 1, VisibleRows(), topRow_, true, true);
    ApplyScrollBarParams(sbHorizontal, 0, kColumns - 1, 1, VisibleColumns(), leftColumn_, true, true);
}

void TTimetable::Scroll(TScrollBarKind kind, TScrollCode code, int& position) {
    const bool vertical = kind == sbVertical;
    // A reference to the member itself, so the changes below take effect directly.
    int& first = vertical ? topRow_ : leftColumn_;
    const int page = vertical ? VisibleRows() : VisibleColumns();
    const int last = std::max(0, (vertical ? kRows : kColumns) - page);
    switch (code) {
        case scLineUp: first -= 1; break;
        case scLineDown: first += 1; break;
        case scPageUp: first -= page; break;
        case scPageDown: first += page; break;
        // Tracking is handled like the final position, so the table follows the thumb during a
        // drag.
        case scTrack:
        case scPosition: first = position; break;
        case scTop: first = 0; break;
        case scBottom: first = last; break;
        default: return;
    }
    // One limit serves all cases: from row 48 a page of 9 leads to 57, which is cut to 51.
    first = std::clamp(first, 0, last);
    // The caller gets the limited value, so the bar does not stay at a position the table refused.
    position = first;
    UpdateScrollBars();
    Invalidate();
}

void TTimetable::KeyDown(std::uint16_t& key, TShiftState shift) {
    Derive::KeyDown(key, shift);
    const bool ctrl = (shift & ssCtrl) != 0;
    TScrollBarKind kind = sbVertical;
    TScrollCode code;
    switch (key) {
        case VK_UP: code = scLineUp; break;
        case VK_DOWN: code = scLineDown; break;
        case VK_PRIOR: code = scPageUp; break;
        case VK_NEXT: code = scPageDown; break;
        case VK_LEFT: kind = sbHorizontal; code = scLineUp; break;
        case VK_RIGHT: kind = sbHorizontal; code = scLineDown; break;
        // Home and End move along the trips, or along the stops when Ctrl is held.
        case VK_HOME: kind = ctrl ? sbVertical : sbHorizontal; code = scTop; break;
        case VK_END: kind = ctrl ? sbVertical : sbHorizontal; code = scBottom; break;
        default: return;
    }
    int position = kind == sbVertical ? topRow_ : leftColumn_;
    Scroll(kind, code, position);
    // Zero marks the key as handled; keys not listed above keep their value.
    key = 0;
}

void TTimetable::Paint() {
    // The control's own paint draws the border and narrows the clip to what
    // lies inside it.
    Derive::Paint();
    TCanvas* c = Canvas()->Canvas();
    const TRect client = GetClientBounds();
    c->Brush()->SetColor(clWindow);
    c->FillRect(client);
    c->Font()->SetColor(clWindowText);
    // Row -1 is the header, and one row beyond the whole ones fills the part of the window where a
    // row is cut off. The columns work the same way.
    for (int row = -1; row < VisibleRows() + 1; ++row) {
        const int y = client.Top + (row + 1) * kRowHeight;
        const int index = topRow_ + row;
        if (row >= 0 && index >= kRows) break;
        for (int column = -1; column < VisibleColumns() + 1; ++column) {
            const int x = column < 0 ? client.Left : client.Left + kHeaderWidth + column * kColumnWidth;
            const int width = column < 0 ? kHeaderWidth : kColumnWidth;
            const int trip = leftColumn_ + column;
            if (column >= 0 && trip >= kColumns) break;
            const TRect cell = Rect(x, y, x + width, y + kRowHeight);
            const bool header = row < 0 || column < 0;
            // The stripe follows the stop's index and not its place on screen, so a stop keeps its
            // shade while scrolling.
            c->Brush()->SetColor(header ? clBtnFace : ((index % 2) ? clWindow : TColor(0xF4EEE8)));
            c->Pen()->SetColor(clBtnShadow);
            // The extra pixel makes neighbouring cells share one grid line.
            c->Rectangle(cell.Left, cell.Top, cell.Right + 1, cell.Bottom + 1);
            std::string text;
            if (row < 0 && column < 0) text = "Остановка";
            else if (row < 0) text = "Рейс " + std::to_string(trip + 1);
            else if (column < 0) text = "Остановка " + std::to_string(index + 1);
            else {
                // Trips start at 6:00, 35 minutes apart, with 4 minutes between stops: trip 2 at
                // stop 5 gives 360 + 70 + 20 = 450, shown as 7:30.
                const int minutes = 6 * 60 + trip * 35 + index * 4;
                text = std::to_string(minutes / 60 % 24) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
            }
            // A clear brush leaves the cell's colour behind the text; the solid style must come
            // back for the next cell's fill.
            c->Brush()->SetStyle(bsClear);
            c->TextOut(cell.Left + 4, cell.Top + 3, text);
            c->Brush()->SetStyle(bsSolid);
        }
    }
}

}  // namespace demo
