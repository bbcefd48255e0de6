// Scan conversion of polygons, ellipses and rounded rectangles.
#include "platform/gdi/scan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// Turns outlines into horizontal pixel spans, row by row, and packs them into a Region. The
// scanners fill a RowSpans by adding the spans of a row from left to right and then ending the
// row, even an empty one, because a row's y is top plus its index. RegionFromRows then turns runs
// of equal rows into boxes. ScanPolygonRows hands out the rows themselves, for a caller that fills
// spans without a region.
void RowSpans::add(int a, int b) {
  if (a >= b) return;
  // first.back() is where the current row starts in xs, so the size test keeps a row's first span
  // from joining the row above. With [2, 5) last in the row, add(5, 9) widens it to [2, 9).
  if (static_cast<int>(xs.size()) > first.back() && xs.back() >= a) {
    xs.back() = std::max(xs.back(), b);
    return;
  }
  xs.push_back(a);
  xs.push_back(b);
}

// The boxes are written straight into a pixman region: they are already its
// canonical form (bands top down, spans in a band sorted and apart, no two
// touching bands alike), and pixman_region32_init_rects would sort and
// re-band them, which costs more than the scan for a many-sided polygon.
Region RegionFromRows(const RowSpans& spans) {
  std::size_t most = spans.xs.size() / 2;
  if (most == 0) return Region();
  std::size_t bytes = sizeof(pixman_region32_data_t) + most * sizeof(pixman_box32_t);
  // Taken with malloc because the region ends up owning the block and pixman releases it with
  // free.
  auto* data = static_cast<pixman_region32_data_t*>(std::malloc(bytes));
  if (!data) return Region();
  auto* boxes = reinterpret_cast<pixman_box32_t*>(data + 1);
  pixman_box32_t extents = {INT32_MAX, 0, INT32_MIN, 0};
  long count = 0;
  const int* xs = spans.xs.data();
  auto rowBegin = [&](int i) { return xs + spans.first[static_cast<std::size_t>(i)]; };
  int i = 0, n = spans.rows();
  while (i < n) {
    // Three equal rows [3, 7) from y = 10 become the single box {3, 10, 7, 13}; equal empty rows
    // are skipped together and give no box.
    int j = i + 1;
    while (j < n && std::equal(rowBegin(i), rowBegin(i + 1), rowBegin(j), rowBegin(j + 1))) ++j;
    for (const int* x = rowBegin(i); x + 1 < rowBegin(i + 1); x += 2) {
      boxes[count++] = {x[0], spans.top + i, x[1], spans.top + j};
      extents.x1 = std::min(extents.x1, x[0]);
      extents.x2 = std::max(extents.x2, x[1]);
    }
    i = j;
  }
  Region out;
  pixman_region32_t* r = out.get();
  // pixman keeps a single rectangle in the extents alone, without a data block, so the buffer is
  // not handed over here.
  if (count <= 1) {
    if (count == 1) pixman_region32_reset(r, boxes);
    std::free(data);
    return out;
  }
  extents.y1 = boxes[0].y1;
  extents.y2 = boxes[count - 1].y2;
  // size is the room allocated, counted before rows were merged; numRects is the part in use.
  data->size = static_cast<long>(most);
  data->numRects = count;
  pixman_region32_fini(r);
  r->extents = extents;
  r->data = data;
  return out;
}

RowSpans ScanPolygonRows(const TPoint* pts, const int* counts, int polys, int fillMode) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  int ymin = 0, ymax = 0;
  bool first = true;
  const TPoint* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      TPoint a = p[i], b = p[(i + 1) % n];
      if (first) {
        ymin = ymax = a.Y;
        first = false;
      }
      ymin = std::min(ymin, a.Y);
      ymax = std::max(ymax, a.Y);
      // A horizontal edge crosses no row centre, and its zero height would divide by zero in the
      // interpolation below.
      if (a.Y == b.Y) continue;
      // Edges are stored top end first; dir keeps the direction they were drawn in, for the
      // winding count.
      if (a.Y < b.Y) edges.push_back({double(a.X), double(a.Y), double(b.X), double(b.Y), 1});
      else edges.push_back({double(b.X), double(b.Y), double(a.X), double(a.Y), -1});
    }
    p += n;
  }
  RowSpans out;
  if (edges.empty()) return out;
  ymin = std::max(ymin, -ScanLimit);
  ymax = std::min(ymax, ScanLimit);
  if (ymin >= ymax) return out;
  out.top = ymin;
  out.first.reserve(static_cast<std::size_t>(ymax - ymin) + 1);
  // Each edge crosses at most the rows it spans: room for every span at once.
  std::size_t crossings = 0;
  for (const Edge& e : edges)
    crossings += static_cast<std::size_t>(
        std::max(0.0, std::min(e.y1, double(ymax)) - std::max(e.y0, double(ymin))) + 1);
  out.xs.reserve(crossings);
  // Sorted by top end so that next only moves forward as the rows descend.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  struct Crossing {
    double x;
    int dir;
    bool operator<(const Crossing& o) const { return x < o.x || (x == o.x && dir < o.dir); }
  };
  std::vector<Crossing> xs;
  std::vector<const Edge*> active;
  std::size_t next = 0;
  for (int y = ymin; y < ymax; ++y) {
    // Vertices are integers, so a row centre never hits one and an edge is either crossed or not.
    double yc = y + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [yc](const Edge* e) { return e->y1 <= yc; }),
                 active.end());
    xs.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      xs.push_back({e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
    }
    std::sort(xs.begin(), xs.end());
    auto addSpan = [&](double xa, double xb) {
      // A centre on the left crossing is in, one on the right crossing is out: 2.5 to 5.5 gives
      // columns 2 to 4.
      out.add(static_cast<int>(std::ceil(xa - 0.5)), static_cast<int>(std::ceil(xb - 0.5)));
    };
    // A winding span runs from where the count leaves zero to where it returns; the other mode
    // pairs crossings in order, so overlaps become holes.
    if (fillMode == WINDING) {
      int wind = 0;
      double start = 0;
      for (const Crossing& c : xs) {
        int before = wind;
        wind += c.dir;
        if (before == 0 && wind != 0) start = c.x;
        else if (before != 0 && wind == 0) addSpan(start, c.x);
      }
    } else {
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) addSpan(xs[i].x, xs[i + 1].x);
    }
    out.endRow();
  }
  return out;
}

Region ScanPolygon(const TPoint* pts, const int* counts, int polys, int fillMode) {
  return RegionFromRows(ScanPolygonRows(pts, counts, polys, fillMode));
}

namespace {

// The columns [a, b) of row y whose centres lie in the ellipse with centre
// (cx, cy) and half-axes rx, ry; false when none.
bool EllipseRow(double cx, double cy, double rx, double ry, int y, int* a, int* b) {
  if (rx <= 0 || ry <= 0) return false;
  // With centre (2, 2) and both half-axes 2, row 0 has dy = -0.75 and hw about 1.32, which gives
  // columns [1, 3).
  double dy = (y + 0.5 - cy) / ry;
  if (dy * dy > 1) return false;
  double hw = rx * std::sqrt(1 - dy * dy);
  *a = static_cast<int>(std::ceil(cx - hw - 0.5));
  *b = static_cast<int>(std::floor(cx + hw - 0.5)) + 1;
  return *a < *b;
}

}  // namespace

Region ScanEllipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return Region();
  // Summed as double, since two large int coordinates could overflow.
  double cx = (left + double(right)) / 2, cy = (top + double(bottom)) / 2;
  double rx = (double(right) - left) / 2, ry = (double(bottom) - top) / 2;
  int y0 = std::max(top, -ScanLimit), y1 = std::min(bottom, ScanLimit);
  if (y0 >= y1) return Region();
  RowSpans rows;
  rows.top = y0;
  for (int y = y0; y < y1; ++y) {
    int a, b;
    if (EllipseRow(cx, cy, rx, ry, y, &a, &b)) rows.add(a, b);
    rows.endRow();
  }
  return RegionFromRows(rows);
}

Region ScanRoundRect(int left, int top, int right, int bottom, int w, int h) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return Region();
  // A corner ellipse can be no wider or higher than the rectangle, so the corner centres never
  // pass each other.
  w = static_cast<int>(std::min<long long>(std::llabs(w), static_cast<long long>(right) - left));
  h = static_cast<int>(std::min<long long>(std::llabs(h), static_cast<long long>(bottom) - top));
  if (w < 2 || h < 2) return Region(TRect{left, top, right, bottom});
  double rx = w / 2.0, ry = h / 2.0;
  double lcx = left + rx, rcx = right - rx;
  double tcy = top + ry, bcy = bottom - ry;
  int y0 = std::max(top, -ScanLimit), y1 = std::min(bottom, ScanLimit);
  if (y0 >= y1) return Region();
  RowSpans rows;
  rows.top = y0;
  // endRow sits in the loop header so that continue ends the row too.
  for (int y = y0; y < y1; ++y, rows.endRow()) {
    double yc = y + 0.5;
    // The row centre is clamped between the corner centres; if unchanged, the row is on the
    // straight sides. For top 0, bottom 10 and h 4 the centres are at 2 and 8, so row 5 is full
    // width and row 0 is curved.
    double cy = yc < tcy ? tcy : (yc > bcy ? bcy : yc);
    if (cy == yc) {
      rows.add(left, right);
      continue;
    }
    int a, b, c, d;
    if (EllipseRow(lcx, cy, rx, ry, y, &a, &b) && EllipseRow(rcx, cy, rx, ry, y, &c, &d))
      rows.add(a, d);
  }
  return RegionFromRows(rows);
}

}  // namespace platform::gdi
