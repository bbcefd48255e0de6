// Pixel access in every DIB format and the bitwise raster operations on
// rows of pixels. Internal to the graphics layer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/objects.h"

namespace platform::gdi {

std::uint32_t ReadPixel(const Surface& s, int x, int y);
void WritePixel(Surface& s, int x, int y, std::uint32_t p);
// n pixels of row y from x, as 0x00RRGGBB.
void ReadRow(const Surface& s, int y, int x, int n, std::uint32_t* out);
void WriteRow(Surface& s, int y, int x, int n, const std::uint32_t* in);
// The palette entry (or format value) a colour is stored as; monochrome and
// palette surfaces take the nearest entry.
std::uint32_t NearestIndex(const Surface& s, std::uint32_t p);
// The colour a pixel of this surface shows after storing p.
std::uint32_t Quantize(const Surface& s, std::uint32_t p);

// Evaluates a ternary raster operation (the truth-table byte) bitwise.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// Evaluates a binary raster operation (R2_*) bitwise.
std::uint32_t Rop2(int code, std::uint32_t pen, std::uint32_t d);
// Whether a ternary code reads the pattern, the source, the destination.
bool RopUsesPattern(std::uint8_t code);
bool RopUsesSource(std::uint8_t code);
bool RopUsesDest(std::uint8_t code);

// One row of source, pattern and destination combined by a ternary code into
// dst (all 0x00RRGGBB; src or pat may be null when the code ignores them).
void Rop3Row(std::uint8_t code, const std::uint32_t* pat, const std::uint32_t* src,
             std::uint32_t* dst, int n);

// A brush resolved against a DC for drawing: solid colour or a pattern whose
// monochrome bits take the DC's text and background colours.
struct Paint {
  bool none = true;
  bool solid = true;
  std::uint32_t color = 0;
  const BrushObj* brush = nullptr;
  std::uint32_t fore = 0, back = 0;  // monochrome patterns
  bool transparentBack = false;      // hatch in TRANSPARENT mode
  int orgX = 0, orgY = 0;            // surface position of pattern (0, 0)
  // Pattern pixels for surface row y from x; mask (when given) gets 0 where
  // the pattern leaves the destination alone.
  void row(int y, int x, int n, std::uint32_t* out, std::uint8_t* mask) const;
};
Paint MakePaint(DCObj& dc, const BrushObj* brush);
Paint SolidPaint(std::uint32_t pixel);

// Fills the part of rect (surface coordinates) inside clip with the paint
// combined by a ternary code.
void FillRectRop3(Surface& s, const Region& clip, const TRect& rect, const Paint& paint,
                  std::uint8_t code);
// The same with a binary code (shape interiors and pens).
void FillRectRop2(Surface& s, const Region& clip, const TRect& rect, const Paint& paint,
                  int rop2);
// Fills spans given as rectangles of one region (already clipped).
void FillRegionRop2(Surface& s, const Region& area, const Paint& paint, int rop2);
void FillRegionRop3(Surface& s, const Region& area, const Paint& paint, std::uint8_t code);
// Fills a region moved by (dx, dy) and cut to bounds (surface coordinates).
void FillMovedRegionRop3(Surface& s, const Region& area, int dx, int dy, const TRect& bounds,
                         const Paint& paint, std::uint8_t code);
struct RowSpans;
// Fills the parts of the spans inside clip (a shape's interior).
void FillSpansRop2(Surface& s, const Region& clip, const RowSpans& spans, const Paint& paint,
                   int rop2);

// Calls f(x0, x1) for the parts of row y between x0 and x1 inside clip.
template <typename F>
void ForClipSpans(const Region& clip, int y, int x0, int x1, F&& f) {
  const auto [first, last] = clip.boxesInRows(y, y + 1);
  for (const pixman_box32_t* b = first; b != last; ++b) {
    if (b->y1 > y || b->y2 <= y) continue;
    int a = b->x1 > x0 ? b->x1 : x0;
    int e = b->x2 < x1 ? b->x2 : x1;
    if (a < e) f(a, e);
  }
}

}  // namespace platform::gdi
