// Keeps a DC's drawing inside a rectangle for the life of the object and
// restores the clip region it had, also when the drawing fails: figures
// placed at fixed offsets stay inside items too small for them.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "ui/bars/core/bar_drawing.h"

namespace bars {

class TdxPaintClip {
public:
    TdxPaintClip(platform::HDC dc, const platform::TRect& rect) : dc_(dc), saved_(SaveClipRegion(dc)) {
        IntersectClipWithRect(dc, rect);
    }
    explicit TdxPaintClip(platform::HDC dc) : dc_(dc), saved_(SaveClipRegion(dc)) {}
    ~TdxPaintClip() { RestoreClipRegion(dc_, saved_); }
    TdxPaintClip(const TdxPaintClip&) = delete;
    TdxPaintClip& operator=(const TdxPaintClip&) = delete;

private:
    platform::HDC dc_;
    TdxSavedClip saved_;
};

}  // namespace bars
