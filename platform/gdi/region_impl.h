// The one region value over pixman's banded 32-bit region, shared by the
// graphics layer and the window system (never in a public header), and its
// hand-over to and from region objects without rebuilding it.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

class Region {
 public:
  Region() { pixman_region32_init(&r_); }
  explicit Region(const TRect& r) {
    TRect rc = Clamped(r);
    if (rc.Left < rc.Right && rc.Top < rc.Bottom)
      pixman_region32_init_rect(&r_, rc.Left, rc.Top, static_cast<unsigned>(rc.Width()),
                                static_cast<unsigned>(rc.Height()));
    else
      pixman_region32_init(&r_);
  }

  // Coordinates are kept within +-2^28, as the platform's are, so extents
  // never overflow.
  static constexpr int Limit = 1 << 28;
  static TRect Clamped(const TRect& r) {
    auto c = [](int v) { return v < -Limit ? -Limit : (v > Limit ? Limit : v); };
    return {c(r.Left), c(r.Top), c(r.Right), c(r.Bottom)};
  }
  Region(const Region& o) {
    pixman_region32_init(&r_);
    pixman_region32_copy(&r_, const_cast<pixman_region32_t*>(&o.r_));
  }
  Region& operator=(const Region& o) {
    if (this != &o) pixman_region32_copy(&r_, const_cast<pixman_region32_t*>(&o.r_));
    return *this;
  }
  // A pixman region holds no pointer into itself, so moving it is taking
  // its bits and leaving the source empty.
  Region(Region&& o) noexcept : r_(o.r_) { pixman_region32_init(&o.r_); }
  Region& operator=(Region&& o) noexcept {
    if (this != &o) {
      pixman_region32_fini(&r_);
      r_ = o.r_;
      pixman_region32_init(&o.r_);
    }
    return *this;
  }
  ~Region() { pixman_region32_fini(&r_); }

  // Union of rectangles that may overlap and come in any order.
  static Region FromRects(const std::vector<pixman_box32_t>& boxes) {
    Region out;
    if (!boxes.empty()) {
      pixman_region32_fini(&out.r_);
      pixman_region32_init_rects(&out.r_, boxes.data(), static_cast<int>(boxes.size()));
    }
    return out;
  }

  pixman_region32_t* get() { return &r_; }
  const pixman_region32_t* get() const { return &r_; }
  pixman_region32_t* mut() const { return const_cast<pixman_region32_t*>(&r_); }

  bool empty() const { return !pixman_region32_not_empty(mut()); }
  int count() const { return pixman_region32_n_rects(mut()); }
  const pixman_box32_t* boxes(int* n) const { return pixman_region32_rectangles(mut(), n); }
  // The boxes that may reach rows top to bottom - 1, as [first, last),
  // among which the caller still checks each: the boxes run in bands from
  // the top down, so those are one run, found by halving instead of a walk
  // over every band of a many-box clip.
  std::pair<const pixman_box32_t*, const pixman_box32_t*> boxesInRows(int top, int bottom) const {
    int n = 0;
    const pixman_box32_t* b = boxes(&n);
    // A few boxes are quicker looked at than halved.
    if (n <= 8) return {b, b + n};
    const pixman_box32_t* first =
        std::partition_point(b, b + n, [top](const pixman_box32_t& x) { return x.y2 <= top; });
    const pixman_box32_t* last =
        std::partition_point(first, b + n, [bottom](const pixman_box32_t& x) { return x.y1 < bottom; });
    return {first, last};
  }
  TRect box() const {
    if (empty()) return {};
    const pixman_box32_t* b = pixman_region32_extents(mut());
    return {b->x1, b->y1, b->x2, b->y2};
  }
  // Moves the region; what would leave the coordinate range is dropped
  // first, so no coordinate can wrap around.
  void offset(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    long long l = -static_cast<long long>(Limit) - dx, r = static_cast<long long>(Limit) - dx;
    long long t = -static_cast<long long>(Limit) - dy, b = static_cast<long long>(Limit) - dy;
    auto in = [](long long v) { return static_cast<int>(v < -Limit ? -Limit : (v > Limit ? Limit : v)); };
    intersect(TRect{in(l), in(t), in(r), in(b)});
    pixman_region32_translate(&r_, dx, dy);
  }
  void clear() { pixman_region32_clear(&r_); }
  std::vector<TRect> rects() const {
    int n = 0;
    const pixman_box32_t* b = boxes(&n);
    std::vector<TRect> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back({b[i].x1, b[i].y1, b[i].x2, b[i].y2});
    return out;
  }
  // Whether the rectangle shares a pixel with the region, asked without
  // building their intersection.
  bool overlaps(const TRect& r) const {
    const TRect rc = Clamped(r);
    if (rc.Left >= rc.Right || rc.Top >= rc.Bottom) return false;
    // A region of one rectangle, as a clip nearly always is, keeps it as
    // its extents.
    if (!r_.data)
      return rc.Left < r_.extents.x2 && rc.Right > r_.extents.x1 && rc.Top < r_.extents.y2 && rc.Bottom > r_.extents.y1;
    pixman_box32_t box{rc.Left, rc.Top, rc.Right, rc.Bottom};
    return pixman_region32_contains_rectangle(mut(), &box) != PIXMAN_REGION_OUT;
  }
  void intersect(const Region& o) { pixman_region32_intersect(&r_, &r_, o.mut()); }
  void intersect(const TRect& r) {
    TRect rc = Clamped(r);
    if (rc.Left >= rc.Right || rc.Top >= rc.Bottom) {
      pixman_region32_clear(&r_);
      return;
    }
    pixman_region32_intersect_rect(&r_, &r_, rc.Left, rc.Top, static_cast<unsigned>(rc.Width()),
                                   static_cast<unsigned>(rc.Height()));
  }
  void unite(const Region& o) { pixman_region32_union(&r_, &r_, o.mut()); }
  void unite(const TRect& r) {
    TRect rc = Clamped(r);
    if (rc.Left >= rc.Right || rc.Top >= rc.Bottom) return;
    pixman_region32_union_rect(&r_, &r_, rc.Left, rc.Top, static_cast<unsigned>(rc.Width()),
                               static_cast<unsigned>(rc.Height()));
  }
  void subtract(const Region& o) { pixman_region32_subtract(&r_, &r_, o.mut()); }
  // A rectangle taken from a region of one rectangle, as a clip that cells
  // are cut from one by one nearly always is: one missing it changes
  // nothing, and one across its whole height or width from an end leaves
  // a rectangle; neither needs pixman's general subtraction.
  void subtract(const TRect& r) {
    const TRect rc = Clamped(r);
    if (rc.Left >= rc.Right || rc.Top >= rc.Bottom) return;
    if (!r_.data) {
      pixman_box32_t& b = r_.extents;
      if (rc.Right <= b.x1 || rc.Left >= b.x2 || rc.Bottom <= b.y1 || rc.Top >= b.y2) return;
      const bool acrossX = rc.Left <= b.x1 && rc.Right >= b.x2, acrossY = rc.Top <= b.y1 && rc.Bottom >= b.y2;
      if (acrossX && acrossY) {
        pixman_region32_clear(&r_);
        return;
      }
      if (acrossY && (rc.Left <= b.x1 || rc.Right >= b.x2)) {
        (rc.Left <= b.x1 ? b.x1 : b.x2) = rc.Left <= b.x1 ? rc.Right : rc.Left;
        return;
      }
      if (acrossX && (rc.Top <= b.y1 || rc.Bottom >= b.y2)) {
        (rc.Top <= b.y1 ? b.y1 : b.y2) = rc.Top <= b.y1 ? rc.Bottom : rc.Top;
        return;
      }
    }
    subtract(Region(rc));
  }
  void xorWith(const Region& o) {
    Region inter(*this);
    inter.intersect(o);
    unite(o);
    subtract(inter);
  }
  bool contains(int x, int y) const {
    return pixman_region32_contains_point(mut(), x, y, nullptr);
  }
  bool contains(TPoint p) const { return contains(p.X, p.Y); }
  bool equals(const Region& o) const { return pixman_region32_equal(mut(), o.mut()); }
  // Platform-style complexity: NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const {
    int n = count();
    return n == 0 ? 1 : (n == 1 ? 2 : 3);
  }

 private:
  pixman_region32_t r_;
};

// A new region object that takes the value over as it stands.
HRGN MakeRgn(Region value);
// A copy of a region object's value (linear in its rectangles); false for a
// handle that is no region.
bool CopyRgnValue(HRGN rgn, Region& out);
// Sets a region object to a copy of the value.
bool SetRgnValue(HRGN rgn, const Region& value);

}  // namespace platform::gdi
