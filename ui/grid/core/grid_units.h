// Start-up and shut-down of the grid: its texts, the view registry, the
// level class for streaming and the grid in the tab control's class list.
#pragma once

namespace grid {

void AddGridUnits();

}  // namespace grid
