// Paths: figures recorded between BeginPath and EndPath, and the region
// they enclose.
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace platform {
namespace gdi {

namespace {

TPoint ToDevice(const DCObj& dc, TPoint p) {
  return {p.X + dc.st.viewportOrg.X - dc.st.windowOrg.X, p.Y + dc.st.viewportOrg.Y - dc.st.windowOrg.Y};
}

}  // namespace

bool PathRecording(const DCObj& dc) { return dc.path && dc.path->open; }

void PathMoveTo(DCObj& dc, TPoint p) {
  auto& figures = dc.path->figures;
  if (!figures.empty() && figures.back().points.size() == 1 && !figures.back().closed)
    figures.back().points[0] = ToDevice(dc, p);
  else
    figures.push_back({{ToDevice(dc, p)}, false});
}

void PathLineTo(DCObj& dc, TPoint p) {
  auto& figures = dc.path->figures;
  if (figures.empty() || figures.back().closed) figures.push_back({{ToDevice(dc, dc.st.curPos)}, false});
  figures.back().points.push_back(ToDevice(dc, p));
}

void PathPolygon(DCObj& dc, const TPoint* pts, int count) {
  if (count < 1) return;
  PathFigure figure;
  figure.closed = true;
  for (int i = 0; i < count; ++i) figure.points.push_back(ToDevice(dc, pts[i]));
  dc.path->figures.push_back(std::move(figure));
}

}  // namespace gdi

using namespace gdi;

bool BeginPath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  if (!dc) return false;
  dc->path.emplace();
  return true;
}

bool EndPath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  if (!dc || !PathRecording(*dc)) return false;
  dc->path->open = false;
  return true;
}

bool AbortPath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  if (!dc) return false;
  dc->path.reset();
  return true;
}

bool CloseFigure(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  if (!dc || !PathRecording(*dc) || dc->path->figures.empty()) return false;
  dc->path->figures.back().closed = true;
  return true;
}

HRGN PathToRegion(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  if (!dc || !dc->path || dc->path->open) return nullptr;
  std::vector<TPoint> points;
  std::vector<int> counts;
  for (const PathFigure& f : dc->path->figures) {
    if (f.points.size() < 3) continue;
    points.insert(points.end(), f.points.begin(), f.points.end());
    counts.push_back(static_cast<int>(f.points.size()));
  }
  const int mode = dc->st.polyFillMode;
  dc->path.reset();
  if (counts.empty()) return CreateRectRgn(0, 0, 0, 0);
  return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), mode);
}

}  // namespace platform
