// Start-up and shut-down of the graphics layer: the shared canvases and the
// class registrations of the bitmaps.
#pragma once

namespace foundation {

void AddGraphicsUnits();

}  // namespace foundation
