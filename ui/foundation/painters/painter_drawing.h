// The few canvas steps every painter is written in: fills, one-pixel frames
// and rings on chosen sides, pixels, lines and polygons in a colour, clip
// exclusion and text. Colours may be 0x1FFFFFFF (nothing is drawn).
#pragma once

#include <string>
#include <vector>

#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/painters/painter_types.h"

#include "platform/gdi/gdi_types.h"

namespace platform {
class TBitmap;
class TCustomImageList;
class TFont;
}  // namespace platform

namespace foundation {

// The canvas text flags of an alignment, multi-line (word break, else single
// line) and end ellipsis.
unsigned TextFlagsFor(TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis);

// Fills with the brush in the colour.
void FillRectColor(TcxCanvas* canvas, const TRect& rect, TColor color);
// One-pixel bands of the colour on the sides.
void FrameRect(TcxCanvas* canvas, const TRect& rect, TColor color, TcxBorders sides = cxBordersAll);
// One-pixel bands: `topLeft` on the left and top sides, `bottomRight` on
// the right and bottom ones.
void RingRect(TcxCanvas* canvas, const TRect& rect, TColor topLeft, TColor bottomRight,
              TcxBorders sides = cxBordersAll);
// Every side moved in by `by`.
TRect ShrinkRect(const TRect& rect, int by = 1);
// The sides in the set moved in by `by`.
TRect ShrinkSides(const TRect& rect, TcxBorders sides, int by = 1);
void PaintPixel(TcxCanvas* canvas, int x, int y, TColor color);
// A polyline with the pen in the colour.
void PaintPolyline(TcxCanvas* canvas, const std::vector<TPoint>& points, TColor color);
// A polygon filled and outlined in the colour.
void PaintPolygon(TcxCanvas* canvas, const std::vector<TPoint>& points, TColor color);
// The outer rows (horizontal) or columns of a splitter frame in `first` and
// `second`; the rectangle then grows by 1 along and shrinks by 1 across.
TRect PaintSplitterBands(TcxCanvas* canvas, const TRect& rect, bool horizontal, TColor first, TColor second);
// Later drawing leaves the rectangle alone.
void ExcludeFromClip(TcxCanvas* canvas, const TRect& rect);
// Fills with the background colour and bitmap of the view parameters.
void FillFromViewParams(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams);
// The text in the canvas text flags, in the font (when given) and colour
// (0x20000000: the font's own; 0x1FFFFFFF: no text), on a transparent
// brush; the brush is solid again afterwards.
void PaintText(TcxCanvas* canvas, const std::string& text, const TRect& rect, unsigned flags, bool enabled,
               platform::TFont* font, TColor color);
int TextWidth(TcxCanvas* canvas, const std::string& text, platform::TFont* font);
// Tiles the bitmap on its own grid; nothing without a bitmap with content.
void TileBitmap(TcxCanvas* canvas, const TRect& rect, platform::TBitmap* bitmap);
bool BrushIsSolid(TcxCanvas* canvas);
void InvertArea(TcxCanvas* canvas, const TRect& rect);
// Clip pushes and pops pair.
void SaveClip(TcxCanvas* canvas);
void RestoreClip(TcxCanvas* canvas);
// The device context under the canvas, for the system's drawings and blits.
platform::HDC CanvasDC(TcxCanvas* canvas);
void DrawListImage(TcxCanvas* canvas, platform::TCustomImageList* images, int index, int x, int y,
                   bool enabled = true);

}  // namespace foundation
