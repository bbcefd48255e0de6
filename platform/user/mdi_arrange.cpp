// Cascade, tile and icon geometry of the MDI client.
#include "platform/user/mdi_arrange.h"

#include <algorithm>
#include <cmath>

#include "platform/user/system.h"

namespace platform::user_internal {

namespace {

// Computes child and icon rectangles from the client area and the system metrics, without touching
// a window. Cascading and the default place of a new child share StaggeredRect, so both follow the
// same diagonal. Tiling cuts the area into groups and each group into windows, while icon slots
// fill rows upwards from the bottom edge.
int Width(const RECT& r) { return r.Right - r.Left; }
int Height(const RECT& r) { return r.Bottom - r.Top; }

// How many steps the stagger takes before it starts again.
int StaggerSteps(const RECT& area) { return std::max(0, Height(area) / (3 * CascadeStep())); }

// With a step of 30 and a height of 600 there are 600 / 90 = 6 steps, so index 6 is offset by 180
// and index 7 is back at 0. The height is 600 - 180 = 420, which lets the last step end exactly at
// the bottom unless the minimum tracking size is larger.
RECT StaggeredRect(const RECT& area, int index) {
  int step = CascadeStep();
  int steps = StaggerSteps(area);
  int offset = step * (index % (steps + 1));
  int width = std::max(GetSystemMetrics(SM_CXMINTRACK), Width(area) - steps * step);
  int height = std::max(GetSystemMetrics(SM_CYMINTRACK), Height(area) - steps * step);
  return RECT{area.Left + offset, area.Top + offset, area.Left + offset + width, area.Top + offset + height};
}

// The part number `i` of `total` equal parts of [from, to).
int Split(int from, int to, int i, int total) { return from + (to - from) * i / total; }

}  // namespace

int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME); }

std::vector<RECT> CascadeRects(const RECT& area, int count) {
  std::vector<RECT> out;
  for (int i = 0; i < count; ++i) out.push_back(StaggeredRect(area, i));
  return out;
}

RECT DefaultChildRect(const RECT& area, int index) { return StaggeredRect(area, index); }

std::vector<RECT> TileRects(const RECT& area, int count, bool horizontal) {
  std::vector<RECT> out;
  if (count <= 0) return out;
  // Seven windows give 2 groups with base 3 and one left over, so the groups hold 3 and 4.
  int groups = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count))));
  int base = count / groups;
  int longer = count % groups;  // the last groups hold one more
  for (int g = 0; g < groups; ++g) {
    int inGroup = base + (g >= groups - longer ? 1 : 0);
    for (int k = 0; k < inGroup; ++k) {
      RECT r;
      if (horizontal) {
        r.Left = Split(area.Left, area.Right, g, groups);
        r.Right = Split(area.Left, area.Right, g + 1, groups);
        r.Top = Split(area.Top, area.Bottom, k, inGroup);
        r.Bottom = Split(area.Top, area.Bottom, k + 1, inGroup);
      } else {
        r.Top = Split(area.Top, area.Bottom, g, groups);
        r.Bottom = Split(area.Top, area.Bottom, g + 1, groups);
        r.Left = Split(area.Left, area.Right, k, inGroup);
        r.Right = Split(area.Left, area.Right, k + 1, inGroup);
      }
      out.push_back(r);
    }
  }
  return out;
}

RECT IconSlot(const RECT& area, int index) {
  int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
  // At least one slot per row, even in an area narrower than an icon; this also keeps the
  // divisions by perRow valid.
  int perRow = std::max(1, Width(area) / cx);
  int x = area.Left + (index % perRow) * cx;
  int y = area.Bottom - (index / perRow + 1) * cy;
  return RECT{x, y, x + cx, y + cy};
}

int IconRowsHeight(const RECT& area, int icons) {
  if (icons <= 0) return 0;
  int perRow = std::max(1, Width(area) / GetSystemMetrics(SM_CXMINIMIZED));
  // Rounds up to whole rows before multiplying: 7 icons at 3 per row take 3 rows.
  return (icons + perRow - 1) / perRow * GetSystemMetrics(SM_CYMINIMIZED);
}

}  // namespace platform::user_internal
