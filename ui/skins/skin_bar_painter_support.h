// What the skinned bar painter's files share: the orientation of a bar
// window, rectangle arithmetic, and the shared paint canvas opened on a DC
// for the life of a scope, closed also when the drawing fails.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace foundation {
class TcxPaintCanvas;
}

namespace bars {
class IdxBarPaintWindow;
}

namespace skins {

// Docked at the left or right edge of its form.
bool IsVerticalWindow(bars::IdxBarPaintWindow* window);
bool HasArea(const platform::TRect& rect);
platform::TRect Shrunk(platform::TRect rect, const platform::TRect& by);
platform::TRect Grown(platform::TRect rect, const platform::TRect& by);

class PaintCanvasScope {
public:
    explicit PaintCanvasScope(platform::HDC dc);
    ~PaintCanvasScope();
    PaintCanvasScope(const PaintCanvasScope&) = delete;
    PaintCanvasScope& operator=(const PaintCanvasScope&) = delete;
    // Null once the shared canvases are gone.
    foundation::TcxPaintCanvas* Canvas() const { return canvas_; }

private:
    foundation::TcxPaintCanvas* canvas_;
};

}  // namespace skins
