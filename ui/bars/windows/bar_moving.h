// Moving bars with the mouse: one move step and the search for the dock
// site under an anchor point (the move loop itself is MoveBar of the
// toolbar window's header).
#pragma once

#include "platform/base/geometry.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

class TdxBarControl;

// The docking style and site for an anchor point; dsNone and null float.
void FindDockingTarget(TdxBar* bar, platform::TPoint point, TdxBarDockingStyle& style, TdxDockControl*& site);
// Docks, re-docks, moves or floats the window for the anchor point.
void MoveStep(TdxBarControl* window, platform::TPoint point);
bool IsMovingBarWindow(const TdxBarControl* window);

inline bool IsDockedVerticallyStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

}  // namespace bars
