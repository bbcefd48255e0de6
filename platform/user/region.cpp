// The window system's own region value over pixman, for update regions and
// window regions.
#include "platform/user/internal.h"

namespace platform::user_internal {

// Wraps a pixman region as a value type: each Region owns its pixman storage from constructor to
// destructor, and the set operations change it in place.
Region::Region() { pixman_region32_init(&region_); }

Region::Region(const RECT& r) {
  // Also catches inverted rectangles, whose negative width would become huge as unsigned.
  if (IsRectEmpty(&r)) {
    pixman_region32_init(&region_);
  } else {
    pixman_region32_init_rect(&region_, r.Left, r.Top, static_cast<unsigned>(r.Right - r.Left),
                              static_cast<unsigned>(r.Bottom - r.Top));
  }
}

Region::Region(const Region& other) {
  // The copy reuses or frees the target's storage, so the target must be initialised first.
  pixman_region32_init(&region_);
  pixman_region32_copy(&region_, &other.region_);
}

Region& Region::operator=(const Region& other) {
  if (this != &other) pixman_region32_copy(&region_, &other.region_);
  return *this;
}

Region::~Region() { pixman_region32_fini(&region_); }

void Region::Clear() { pixman_region32_clear(&region_); }

// The cast is needed because pixman takes a non-const pointer; the query changes nothing.
bool Region::Empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_)); }

RECT Region::Box() const {
  const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
  // An empty region answers all zeros, whatever its extents hold.
  if (Empty()) return RECT{};
  return RECT{b->x1, b->y1, b->x2, b->y2};
}

void Region::Unite(const RECT& r) {
  if (IsRectEmpty(&r)) return;
  pixman_region32_union_rect(&region_, &region_, r.Left, r.Top, static_cast<unsigned>(r.Right - r.Left),
                             static_cast<unsigned>(r.Bottom - r.Top));
}

void Region::Unite(const Region& other) { pixman_region32_union(&region_, &region_, &other.region_); }

void Region::Subtract(const RECT& r) {
  Region other(r);
  Subtract(other);
}

void Region::Subtract(const Region& other) {
  pixman_region32_subtract(&region_, &region_, &other.region_);
}

void Region::Intersect(const RECT& r) {
  if (IsRectEmpty(&r)) {
    // Intersecting with nothing leaves nothing, whereas Unite can simply return.
    Clear();
    return;
  }
  pixman_region32_intersect_rect(&region_, &region_, r.Left, r.Top, static_cast<unsigned>(r.Right - r.Left),
                                 static_cast<unsigned>(r.Bottom - r.Top));
}

void Region::Intersect(const Region& other) {
  pixman_region32_intersect(&region_, &region_, &other.region_);
}

void Region::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

// Right and bottom edges are outside: {0, 0, 10, 10} contains (9, 9) but not (10, 10).
bool Region::Contains(POINT p) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), p.X, p.Y, nullptr);
}

// The rectangles do not overlap. They are copied out because pixman's array belongs to the region
// and may go stale when it changes.
std::vector<RECT> Region::Rects() const {
  int n = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &n);
  std::vector<RECT> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return out;
}

}  // namespace platform::user_internal
