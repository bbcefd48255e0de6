// The owned region.
#include "ui/foundation/graphics/region.h"

#include "platform/gdi/gdi.h"

namespace foundation {

using namespace platform;

namespace {

// Wraps one GDI region handle that the object owns from construction to destruction. Combining and
// shifting change that region in place, and giving the handle away puts a fresh empty region in
// its place, so later calls still have one to work on.
int CombineModeOf(TcxRegionOperation operation) {
    switch (operation) {
        case roAdd: return RGN_OR;
        case roSubtract: return RGN_DIFF;
        case roIntersect: return RGN_AND;
        default: return RGN_COPY;
    }
}

}  // namespace

TcxRegion::TcxRegion() : handle_(CreateRectRgn(0, 0, 0, 0)) {}

// A null handle is replaced by an empty region, so the other methods need no null case.
TcxRegion::TcxRegion(HRGN handle) : handle_(handle ? handle : CreateRectRgn(0, 0, 0, 0)) {}

TcxRegion::TcxRegion(const TRect& rect) : handle_(CreateRectRgnIndirect(&rect)) {}

TcxRegion::TcxRegion(int left, int top, int right, int bottom)
    : handle_(CreateRectRgn(left, top, right, bottom)) {}

TcxRegion::~TcxRegion() { DeleteObject(handle_); }

// The caller owns the returned object. A rectangle (0, 0, 100, 50) is passed on as (1, 1, 100,
// 50).
TcxRegion* TcxRegion::CreateRoundCorners(const TRect& rect, int ellipseWidth, int ellipseHeight) {
    return new TcxRegion(
        CreateRoundRectRgn(rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom, ellipseWidth, ellipseHeight));
}

HRGN TcxRegion::ReleaseHandle() {
    HRGN handle = handle_;
    handle_ = CreateRectRgn(0, 0, 0, 0);
    return handle;
}

void TcxRegion::CombineWith(TcxRegion* other, TcxRegionOperation operation, bool freeOther) {
    // A null region changes nothing, even for roSet.
    if (!other) return;
    CombineWith(*other, operation);
    // Combining a region with itself must not delete it, whatever freeOther says.
    if (freeOther && other != this) delete other;
}

void TcxRegion::CombineWith(const TcxRegion& other, TcxRegionOperation operation) {
    // RGN_COPY takes only the first source, so `other` has to stand there; in the general call
    // below the first source is this region itself.
    if (operation == roSet)
        CombineRgn(handle_, other.handle_, nullptr, RGN_COPY);
    else
        CombineRgn(handle_, handle_, other.handle_, CombineModeOf(operation));
}

void TcxRegion::CombineWithRect(const TRect& rect, TcxRegionOperation operation) {
    TcxRegion other(rect);
    CombineWith(other, operation);
}

bool TcxRegion::IsEmpty() const {
    TRect box;
    return GetRgnBox(handle_, &box) == NULLREGION;
}

bool TcxRegion::IsEqual(const TcxRegion* other) const {
    if (!other) return false;
    // Emptiness is settled first, so the result for two empty regions does not depend on how
    // EqualRgn treats them.
    if (IsEmpty() && other->IsEmpty()) return true;
    return EqualRgn(handle_, other->handle_);
}

void TcxRegion::Shift(int dx, int dy) {
    if (dx != 0 || dy != 0) OffsetRgn(handle_, dx, dy);
}

bool TcxRegion::ContainsXY(int x, int y) const { return platform::PtInRegion(handle_, x, y); }

TRect TcxRegion::BoundsRect() const {
    TRect box;
    GetRgnBox(handle_, &box);
    return box;
}

}  // namespace foundation
