// Scan conversion of polygons, ellipses and rounded rectangles with the
// platform's rules: a pixel belongs to a shape when its centre lies inside,
// so right and bottom edges of integer outlines are excluded. Rows are
// produced within +-ScanLimit only (far beyond any surface). Internal.
#pragma once

#include <vector>

#include "platform/gdi/region_impl.h"

namespace platform::gdi {

constexpr int ScanLimit = 1 << 16;

// Spans of consecutive rows from top down: row i holds the [start, end)
// pairs xs[first[i]] .. xs[first[i + 1]), sorted and apart.
struct RowSpans {
  int top = 0;
  std::vector<int> first{0};
  std::vector<int> xs;
  int rows() const { return static_cast<int>(first.size()) - 1; }
  // Ends the current row and starts the next.
  void endRow() { first.push_back(static_cast<int>(xs.size())); }
  // Adds [a, b) to the current row, joining a span it touches.
  void add(int a, int b);
};

Region ScanPolygon(const TPoint* pts, const int* counts, int polys, int fillMode);
RowSpans ScanPolygonRows(const TPoint* pts, const int* counts, int polys, int fillMode);
Region ScanEllipse(int left, int top, int right, int bottom);
Region ScanRoundRect(int left, int top, int right, int bottom, int w, int h);
// Builds a region of the spans, merging equal neighbouring rows into bands.
Region RegionFromRows(const RowSpans& spans);

}  // namespace platform::gdi
