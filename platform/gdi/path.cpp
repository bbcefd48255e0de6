// Paths: figures recorded between BeginPath and EndPath, the region they
// enclose, and stroking, filling and clipping with them.
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/scan.h"

namespace platform {
namespace gdi {

namespace {

// The result leaves out dc.origin, which dx() and dy() include. With windowOrg.X 10 and
// viewportOrg.X 30, a logical x of 5 becomes 25. Code that needs surface coordinates adds the
// origin itself, as FillFigures does.
TPoint ToDevice(const DCObj& dc, TPoint p) {
  return {p.X + dc.st.viewportOrg.X - dc.st.windowOrg.X, p.Y + dc.st.viewportOrg.Y - dc.st.windowOrg.Y};
}

// The DC's finished path, taken from it; none while it is open or absent.
std::optional<PathObj> TakeClosedPath(DCObj* dc) {
  if (!dc || !dc->path || dc->path->open) return std::nullopt;
  // Moving from an optional leaves it engaged, so the reset below is what makes the DC hold no
  // path.
  std::optional<PathObj> path = std::move(dc->path);
  dc->path.reset();
  return path;
}

// The area of the figures (each closed), relative to the DC origin.
Region PathArea(const PathObj& path, int fillMode) {
  std::vector<TPoint> points;
  std::vector<int> counts;
  for (const PathFigure& f : path.figures) {
    // Fewer than three points enclose no area. The remaining figures go to ScanPolygon in one
    // call, so the fill mode applies to all of them together.
    if (f.points.size() < 3) continue;
    points.insert(points.end(), f.points.begin(), f.points.end());
    counts.push_back(static_cast<int>(f.points.size()));
  }
  if (counts.empty()) return Region();
  return ScanPolygon(points.data(), counts.data(), static_cast<int>(counts.size()), fillMode);
}

// Polyline takes logical points, so the recorded offset is subtracted first, using the origins in
// force now. The callers have already taken the path from the DC, so these lines are drawn, not
// recorded.
void StrokeFigures(HDC hdc, const DCObj& dc, const PathObj& path) {
  const int ox = dc.st.viewportOrg.X - dc.st.windowOrg.X, oy = dc.st.viewportOrg.Y - dc.st.windowOrg.Y;
  for (const PathFigure& f : path.figures) {
    std::vector<TPoint> pts;
    for (TPoint p : f.points) pts.push_back({p.X - ox, p.Y - oy});
    // Polyline does not close a shape, so the first point is repeated at the end. A lone point
    // stays alone and is skipped.
    if (f.closed && pts.size() > 1) pts.push_back(pts.front());
    if (pts.size() >= 2) Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
  }
}

void FillFigures(DCObj& dc, const PathObj& path) {
  Surface* s = dc.target();
  if (!s) return;
  Region area = PathArea(path, dc.st.polyFillMode);
  // The area must be in surface coordinates before it meets effectiveClip(), which is kept in
  // those.
  area.offset(dc.origin.X, dc.origin.Y);
  area.intersect(dc.effectiveClip());
  FillRegionRop2(*s, area, MakePaint(dc, dc.st.brush.get()), dc.st.rop2);
}

}  // namespace

bool PathRecording(const DCObj& dc) { return dc.path && dc.path->open; }

// Like the two functions below, this needs dc.path to exist, so callers test PathRecording first.
// Successive moves replace the lone start point instead of leaving one-point figures behind.
void PathMoveTo(DCObj& dc, TPoint p) {
  auto& figures = dc.path->figures;
  if (!figures.empty() && figures.back().points.size() == 1 && !figures.back().closed)
    figures.back().points[0] = ToDevice(dc, p);
  else
    figures.push_back({{ToDevice(dc, p)}, false});
}

void PathLineTo(DCObj& dc, TPoint p) {
  auto& figures = dc.path->figures;
  // With no unfinished figure, the line starts at curPos, which must therefore still hold the
  // line's start when this is called.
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
  // Any earlier path, open or finished, is discarded here.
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

// The path is used up even when it encloses nothing; the result is then a handle to an empty
// region, which the caller must delete.
HRGN PathToRegion(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  std::optional<PathObj> path = TakeClosedPath(dc);
  if (!path) return nullptr;
  auto r = std::make_shared<RegionObj>();
  r->rgn = PathArea(*path, dc->st.polyFillMode);
  return reinterpret_cast<HRGN>(Register(r));
}

bool StrokePath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  std::optional<PathObj> path = TakeClosedPath(dc);
  if (!path) return false;
  StrokeFigures(hdc, *dc, *path);
  return true;
}

bool FillPath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  std::optional<PathObj> path = TakeClosedPath(dc);
  if (!path) return false;
  FillFigures(*dc, *path);
  return true;
}

bool StrokeAndFillPath(HDC hdc) {
  DCObj* dc = DCFrom(hdc);
  std::optional<PathObj> path = TakeClosedPath(dc);
  if (!path) return false;
  // Filling comes first so the outline stays on top. The path is taken once for both, since
  // FillPath followed by StrokePath would find none left.
  FillFigures(*dc, *path);
  StrokeFigures(hdc, *dc, *path);
  return true;
}

bool SelectClipPath(HDC hdc, int mode) {
  // A bad mode is refused before PathToRegion, so the path survives it.
  if (mode < RGN_AND || mode > RGN_COPY) return false;
  HRGN rgn = PathToRegion(hdc);
  if (!rgn) return false;
  int result = ExtSelectClipRgn(hdc, rgn, mode);
  DeleteObject(rgn);
  return result != ERROR;
}

}  // namespace platform
