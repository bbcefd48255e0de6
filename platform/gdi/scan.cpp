// Scan conversion of polygons, ellipses and rounded rectangles.
#include "platform/gdi/scan.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

Region RegionFromRows(int top, const std::vector<std::vector<int>>& rows) {
  std::vector<pixman_box32_t> boxes;
  std::size_t i = 0;
  while (i < rows.size()) {
    std::size_t j = i + 1;
    while (j < rows.size() && rows[j] == rows[i]) ++j;
    const std::vector<int>& spans = rows[i];
    for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
      if (spans[k] < spans[k + 1])
        boxes.push_back({spans[k], top + static_cast<int>(i), spans[k + 1], top + static_cast<int>(j)});
    i = j;
  }
  return Region::FromRects(boxes);
}

std::vector<std::vector<int>> ScanPolygonRows(const TPoint* pts, const int* counts, int polys,
                                              int fillMode, int* top) {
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
      if (a.Y == b.Y) continue;
      if (a.Y < b.Y) edges.push_back({double(a.X), double(a.Y), double(b.X), double(b.Y), 1});
      else edges.push_back({double(b.X), double(b.Y), double(a.X), double(a.Y), -1});
    }
    p += n;
  }
  *top = 0;
  if (edges.empty()) return {};
  ymin = std::max(ymin, -ScanLimit);
  ymax = std::min(ymax, ScanLimit);
  if (ymin >= ymax) return {};
  *top = ymin;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(ymax - ymin));
  std::vector<std::pair<double, int>> xs;
  std::vector<const Edge*> active;
  std::size_t next = 0;
  for (int y = ymin; y < ymax; ++y) {
    double yc = y + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [yc](const Edge* e) { return e->y1 <= yc; }),
                 active.end());
    xs.clear();
    for (const Edge* e : active) {
      if (e->y0 > yc) continue;
      double x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
      xs.push_back({x, e->dir});
    }
    std::sort(xs.begin(), xs.end());
    std::vector<int>& spans = rows[static_cast<std::size_t>(y - ymin)];
    auto addSpan = [&](double xa, double xb) {
      int a = static_cast<int>(std::ceil(xa - 0.5)), b = static_cast<int>(std::ceil(xb - 0.5));
      if (a >= b) return;
      if (!spans.empty() && spans.back() >= a) spans.back() = std::max(spans.back(), b);
      else {
        spans.push_back(a);
        spans.push_back(b);
      }
    };
    if (fillMode == WINDING) {
      int wind = 0;
      double start = 0;
      for (auto& [x, d] : xs) {
        int before = wind;
        wind += d;
        if (before == 0 && wind != 0) start = x;
        else if (before != 0 && wind == 0) addSpan(start, x);
      }
    } else {
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) addSpan(xs[i].first, xs[i + 1].first);
    }
  }
  return rows;
}

Region ScanPolygon(const TPoint* pts, const int* counts, int polys, int fillMode) {
  int top = 0;
  std::vector<std::vector<int>> rows = ScanPolygonRows(pts, counts, polys, fillMode, &top);
  return RegionFromRows(top, rows);
}

namespace {

// The columns [a, b) of row y whose centres lie in the ellipse with centre
// (cx, cy) and half-axes rx, ry; false when none.
bool EllipseRow(double cx, double cy, double rx, double ry, int y, int* a, int* b) {
  if (rx <= 0 || ry <= 0) return false;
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
  double cx = (left + double(right)) / 2, cy = (top + double(bottom)) / 2;
  double rx = (double(right) - left) / 2, ry = (double(bottom) - top) / 2;
  int y0 = std::max(top, -ScanLimit), y1 = std::min(bottom, ScanLimit);
  if (y0 >= y1) return Region();
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y) {
    int a, b;
    if (EllipseRow(cx, cy, rx, ry, y, &a, &b)) rows[static_cast<std::size_t>(y - y0)] = {a, b};
  }
  return RegionFromRows(y0, rows);
}

Region ScanRoundRect(int left, int top, int right, int bottom, int w, int h) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return Region();
  w = static_cast<int>(std::min<long long>(std::llabs(w), static_cast<long long>(right) - left));
  h = static_cast<int>(std::min<long long>(std::llabs(h), static_cast<long long>(bottom) - top));
  if (w < 2 || h < 2) return Region(TRect{left, top, right, bottom});
  double rx = w / 2.0, ry = h / 2.0;
  double lcx = left + rx, rcx = right - rx;
  double tcy = top + ry, bcy = bottom - ry;
  int y0 = std::max(top, -ScanLimit), y1 = std::min(bottom, ScanLimit);
  if (y0 >= y1) return Region();
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(y1 - y0));
  for (int y = y0; y < y1; ++y) {
    auto& row = rows[static_cast<std::size_t>(y - y0)];
    double yc = y + 0.5;
    double cy = yc < tcy ? tcy : (yc > bcy ? bcy : yc);
    if (cy == yc) {
      row = {left, right};
      continue;
    }
    int a, b, c, d;
    if (!EllipseRow(lcx, cy, rx, ry, y, &a, &b) || !EllipseRow(rcx, cy, rx, ry, y, &c, &d))
      continue;
    row = {a, d};
  }
  return RegionFromRows(y0, rows);
}

}  // namespace platform::gdi
