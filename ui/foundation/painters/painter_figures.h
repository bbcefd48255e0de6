// Figures the painters share and draw in their own colours: arrow
// triangles, the sort triangle, the plus or minus cross of expand boxes, the
// group chevrons and the filter close cross.
#pragma once

#include <array>

#include "platform/forms/color_names.h"
#include "ui/foundation/painters/painter_types.h"

namespace foundation {

// The three points of an arrow in `rect`; size 0 derives it from the
// rectangle, and a proportional arrow is placed in the rectangle made
// square about its centre.
std::array<TPoint, 3> ArrowTriangle(const TRect& rect, int arrowSize, bool proportional, TcxArrowPointing pointing);
// Up and lit on the right when ascending; down and lit on the base when
// descending. `extent` is the mark's width and height.
void PaintSortTriangle(TcxCanvas* canvas, const TRect& rect, bool ascending, TColor light, TColor dark,
                       TPoint extent);
// The horizontal bar, and the vertical one unless expanded, centred in the
// rectangle with a half-length of (width - 4) div 2.
void PaintExpandCross(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color);
// Two chevrons two pixels thick, pointing up when expanded.
void PaintGroupChevron(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color);
// Two diagonals two pixels wide of `size` pixels, moved by (1, 1) when
// pressed.
// The month-caption arrows (1 left, 2 right, 3 both), COLOR_WINDOWTEXT
// unless another colour is given: triangles pointing outwards below a
// frame of `frameWidth`.
void PaintMonthArrows(TcxCanvas* canvas, const TRect& rect, int frameWidth, int arrows,
                      TColor color = platform::clWindowText);
void PaintCloseCross(TcxCanvas* canvas, const TRect& rect, int size, bool pressed, TColor color);

}  // namespace foundation
