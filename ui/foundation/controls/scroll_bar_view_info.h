// The scroll bar's geometry: the two arrows, the thumb and the two page
// areas from the bar's size, range, position and page; the hit test and the
// position a dragged thumb stands for. All arithmetic is in 64 bits, so that
// the full 32-bit range, a page that covers the range and a thumb that fills
// the track neither overflow nor divide by zero.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"

namespace foundation {

// The platform's scroll codes and bar kinds.
enum TScrollCode {
    scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll
};
enum TScrollBarKind { sbHorizontal, sbVertical };

// 0 none, 1 top/left arrow, 2 bottom/right arrow, 3 thumb, 4 page up, 5 page down.
enum TcxScrollBarPart { sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown };

// What the geometry depends on.
struct TcxScrollBarGeometryInput {
    TScrollBarKind kind = sbHorizontal;
    int width = 0, height = 0;
    bool enabled = true;
    std::int32_t min = 0, max = 100, position = 0, pageSize = 0;
    int minThumbSize = 8;
};

struct TcxScrollBarGeometry {
    platform::TRect lineUp, lineDown, thumb, pageUp, pageDown;
    // The span between the arrows along the bar: start and length.
    int trackStart = 0, trackLength = 0;
};

// Rounds to the nearest, halves away from zero.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);

TcxScrollBarGeometry CalculateScrollBarGeometry(const TcxScrollBarGeometryInput& in);
// The position the thumb at `thumbStart` (along the bar) stands for, within
// min..max; min when the thumb fills the track.
std::int32_t PositionFromThumb(const TcxScrollBarGeometryInput& in, const TcxScrollBarGeometry& g, int thumbStart);
TcxScrollBarPart HitTestScrollBar(const TcxScrollBarGeometry& g, int width, int height, platform::TPoint p);
// A rectangle's start and length along the bar.
int AlongStart(const platform::TRect& r, TScrollBarKind kind);
int AlongLength(const platform::TRect& r, TScrollBarKind kind);

}  // namespace foundation
