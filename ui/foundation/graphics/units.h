// Start-up and shut-down of the graphics layer: the predefined brushes, the
// AlphaBlend binding, the class registrations of the bitmaps, the screen's
// pixels per inch and the shared canvases.
#pragma once

namespace foundation {

void AddGraphicsUnits();

}  // namespace foundation
