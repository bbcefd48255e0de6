// An owned clip or hit-test region of the graphics layer.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace foundation {

enum TcxRegionOperation : std::uint8_t { roSet = 0, roAdd = 1, roSubtract = 2, roIntersect = 3 };

class TcxRegion {
public:
    // The empty rectangle (0, 0, 0, 0).
    TcxRegion();
    // Takes ownership of `handle`.
    explicit TcxRegion(platform::HRGN handle);
    explicit TcxRegion(const platform::TRect& rect);
    TcxRegion(int left, int top, int right, int bottom);
    ~TcxRegion();
    TcxRegion(const TcxRegion&) = delete;
    TcxRegion& operator=(const TcxRegion&) = delete;

    // CreateRoundRectRgn(Left + 1, Top + 1, Right, Bottom, width, height).
    static TcxRegion* CreateRoundCorners(const platform::TRect& rect, int ellipseWidth, int ellipseHeight);

    platform::HRGN Handle() const { return handle_; }
    // Gives the handle away; the region keeps an empty one.
    platform::HRGN ReleaseHandle();

    // roSet makes this a copy of `other`; the others combine it in (union,
    // difference, intersection). `other` is deleted afterwards when asked.
    void CombineWith(TcxRegion* other, TcxRegionOperation operation, bool freeOther);
    void CombineWith(const TcxRegion& other, TcxRegionOperation operation);
    void CombineWithRect(const platform::TRect& rect, TcxRegionOperation operation);

    bool IsEmpty() const;
    // False for none; true when both are empty or they cover the same pixels.
    bool IsEqual(const TcxRegion* other) const;
    void Shift(int dx, int dy);
    void Shift(const platform::TPoint& delta) { Shift(delta.X, delta.Y); }
    bool PtInRegion(const platform::TPoint& p) const { return ContainsXY(p.X, p.Y); }
    bool ContainsXY(int x, int y) const;
    platform::TRect BoundsRect() const;

private:
    platform::HRGN handle_;
};

}  // namespace foundation
