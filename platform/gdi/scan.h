// Scan conversion of polygons, ellipses and rounded rectangles with the
// platform's rules: a pixel belongs to a shape when its centre lies inside,
// so right and bottom edges of integer outlines are excluded. Rows are
// produced within +-ScanLimit only (far beyond any surface). Internal.
#pragma once

#include <vector>

#include "platform/gdi/region_impl.h"

namespace platform::gdi {

constexpr int ScanLimit = 1 << 16;

Region ScanPolygon(const TPoint* pts, const int* counts, int polys, int fillMode);
// The polygon's spans: one list of [start, end) pairs per row from *top down.
std::vector<std::vector<int>> ScanPolygonRows(const TPoint* pts, const int* counts, int polys,
                                              int fillMode, int* top);
Region ScanEllipse(int left, int top, int right, int bottom);
Region ScanRoundRect(int left, int top, int right, int bottom, int w, int h);
// Builds a region from one span list per row, merging equal neighbouring rows.
Region RegionFromRows(int top, const std::vector<std::vector<int>>& rows);

}  // namespace platform::gdi
