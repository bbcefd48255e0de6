// Where a drop-down menu goes on the screen: next to the control that opened
// it, kept inside the work area of its monitor, flipped to the other side of
// its opener when there is more room there, or cut to the work area (the
// rest is reached by scrolling).
#pragma once

#include "platform/base/geometry.h"

namespace bars {

struct TdxMenuPlacementRequest {
    // The requested top-left corner and the menu's full size.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The opener's size in the opening direction: its width for a menu
    // opened sideways from a row, its height for one opened below a button,
    // both 0 for a context popup.
    int OwnerWidth = 0;
    int OwnerHeight = 0;
    // Opening directions: rightwards and downwards.
    bool Rightwards = true;
    bool Downwards = true;
    bool ClipsWidth = false;
    // The height of one row: the least a cut menu keeps.
    int RowHeight = 1;
    platform::TRect WorkArea;
};

struct TdxMenuPlacement {
    platform::TRect Bounds;
    bool FlippedX = false;
    bool FlippedY = false;
};

TdxMenuPlacement CalcMenuPlacement(const TdxMenuPlacementRequest& request);

}  // namespace bars
