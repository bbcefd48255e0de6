// Painting the part of a parent's background (and, when asked, of the
// windowed siblings before the control) that lies under a control, for
// controls that show their parent through themselves.
#pragma once

#include "platform/base/geometry.h"

namespace platform {
class TCanvas;
class TControl;
class TWinControl;
}  // namespace platform

namespace foundation {

class TcxCanvas;

// `rect` is in the control's coordinates. Nothing without a parent.
void PaintParentBackground(platform::TControl* control, TcxCanvas* canvas, const platform::TRect& rect,
                           bool withSiblings);
void PaintParentBackgroundOnCanvas(platform::TControl* control, platform::TCanvas* canvas,
                                   const platform::TRect& rect, bool withSiblings);
// The same with the window origin moved by `offset` for the duration.
void PaintParentBackgroundAt(platform::TControl* control, platform::TCanvas* canvas, const platform::TRect& rect,
                             bool withSiblings, const platform::TPoint& offset);
// Through the theme library's parent background when it is loaded and the
// parent is not double-buffered; else PaintParentBackground without
// siblings.
void DrawThemedParentBackground(platform::TWinControl* control, TcxCanvas* canvas, const platform::TRect& rect);
void DrawThemedParentBackgroundOnCanvas(platform::TWinControl* control, platform::TCanvas* canvas,
                                        const platform::TRect& rect);

}  // namespace foundation
