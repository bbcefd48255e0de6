// Where the MDI client puts its children: cascade and tile rectangles, the
// default place of a new child, and the slots of minimised children along
// the bottom. Pure geometry on the client area; internal to the window
// system.
#pragma once

#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::user_internal {

// The distance between two cascaded windows: one caption and one frame.
int CascadeStep();

// Rectangles for `count` cascaded windows, the back-most window first. The
// stagger starts again at the top-left corner when a window would get less
// than about two thirds of the area's height.
std::vector<RECT> CascadeRects(const RECT& area, int count);

// The place of the child that becomes number `index` when created with the
// default position and size: the same stagger as the cascade.
RECT DefaultChildRect(const RECT& area, int index);

// Rectangles for `count` tiled windows, the front-most window first
// (top-left). The windows form floor(sqrt(count)) groups of equal size, the
// later groups taking one window more when the count does not divide; with
// `horizontal` the groups are columns of windows stacked one above the
// other, otherwise rows of windows side by side.
std::vector<RECT> TileRects(const RECT& area, int count, bool horizontal);

// The slot of the minimised child number `index`: left to right along the
// bottom of the area, then row above row.
RECT IconSlot(const RECT& area, int index);

// The height the icon rows take at the bottom of the area for `icons`
// minimised children (tiling leaves it free).
int IconRowsHeight(const RECT& area, int icons);

}  // namespace platform::user_internal
