// The scratch DIB.
#include "ui/foundation/graphics/scratch_dib.h"

#include "platform/gdi/gdi.h"

#include <algorithm>

namespace foundation {

using namespace platform;

// Creates the pixel memory and a DC together and releases them together, leaving the DC null if
// the size is empty or the DIB fails.
ScratchDib::ScratchDib(int width, int height)
    : count_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0))) {
    if (count_ == 0) return;
    BITMAPINFO bi{};
    // The negative height makes row 0 the top one.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) return;
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
}

ScratchDib::~ScratchDib() {
    if (dc_) {
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
}

}  // namespace foundation
