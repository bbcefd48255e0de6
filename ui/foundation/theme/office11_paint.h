// Fills and primitives of the Office 11 look: solid fills and frames,
// two-colour gradients (through the system's GradientFill when it is bound,
// else in software), the two-segment Office 11 gradient, the selection
// frame, grip dots, the size grip and item arrows.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "ui/foundation/theme/color_math.h"

namespace foundation {

// A colour argument meaning "the default brush" for the size grip.
constexpr TColor Office11DefaultGripColor = 0x20000000;

// Binds GradientFill when the system offers it (start-up).
void BindGradientFill();
void UnbindGradientFill();
bool GradientFillBound();

void FillRectSolid(platform::HDC dc, const platform::TRect& rect, TColor color);
void FrameRectSolid(platform::HDC dc, const platform::TRect& rect, TColor color);
// From color1 to color2, left to right when horizontal, else top to bottom;
// one colour when both are equal.
void PaintGradientRect(platform::HDC dc, const platform::TRect& rect, TColor color1, bool horizontal, TColor color2);
// The colour the software gradient paints at a position (in at most 256
// steps).
COLORREF GradientColorAt(const platform::TRect& rect, int position, TColor color1, bool horizontal, TColor color2);
// Two segments meeting at a middle colour set by the scheme, one line at a
// time.
void FillOffice11Gradient(platform::HDC dc, const platform::TRect& rect, TColor color1, bool horizontal,
                          TColor color2);
void FrameSelectedRectOffice11(platform::HDC dc, const platform::TRect& rect);
// Missing brushes are those of the grip light and dark entries.
void Office11PaintGripDots(platform::HDC dc, const platform::TRect& rect, bool verticalColumn,
                           platform::HBRUSH lightBrush = nullptr, platform::HBRUSH darkBrush = nullptr);
void Office11PaintSizeGrip(platform::HDC dc, const platform::TRect& rect, TColor darkColor = Office11DefaultGripColor,
                           TColor lightColor = Office11DefaultGripColor);
// A filled triangle pointing down or right.
void Office11ArrowOfSize(platform::HDC dc, const platform::TRect& rect, bool downward, int size, bool enabled,
                         bool selected);
// The size derived from the rectangle, at least 3.
int Office11ArrowAutoSize(const platform::TRect& rect, bool downward);
void Office11ArrowAutoSized(platform::HDC dc, const platform::TRect& rect, bool downward, bool enabled, bool selected);

}  // namespace foundation
