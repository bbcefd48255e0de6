// Drawing helpers of drop-down windows: the height of their non-client
// strip, the corner that holds the size grip, and the grip itself turned
// to point into any corner.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace foundation {

// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
enum TcxDropDownGripCorner { gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight };

// The larger of the horizontal scroll bar's height plus 2 and the caption
// button's height, plus 1.
int DropDownNonClientHeight();
// The corner of the drop-down (screen rectangles) away from its editor.
TcxDropDownGripCorner GripCornerForRects(const platform::TRect& editor, const platform::TRect& dropDown);
// Cuts the rectangle to the corner's square of scroll-bar size and draws the
// grip there, its lines pointing into the corner, with a 2-pixel button-face
// strip along the square's two outer edges.
void DrawDropDownSizeGrip(platform::HDC dc, platform::TRect& rect, TcxDropDownGripCorner corner);

}  // namespace foundation
