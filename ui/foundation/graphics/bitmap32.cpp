// The library's 32-bit bitmap.
#include "ui/foundation/graphics/bitmap32.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "ui/foundation/core/exception.h"

namespace foundation {

using namespace platform;

// Exchanges a bitmap's pixels as bottom-up arrays and insists on 32 bits per pixel. Clear and
// SetAlpha go through SetPixels, which reports success to Changed; that ends in Update, where the
// depth is checked. Under an update lock the check waits for the last unlock.
TcxBitmap32::TcxBitmap32(TObject* arg) : Derive(arg) { SetPixelFormat(pf32bit); }

TcxBitmap32::TcxBitmap32(int width, int height, bool clear) : Derive(nullptr) {
    SetPixelFormat(pf32bit);
    SetSize(width, height);
    if (clear) Clear();
}

TcxBitmap32* TcxBitmap32::CreateForRect(const TRect& rect, bool clear) {
    return new TcxBitmap32(rect.Width(), rect.Height(), clear);
}

void TcxBitmap32::Clear() {
    if (Empty()) return;
    SetPixels(TRGBColors(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), 0));
}

void TcxBitmap32::GetPixels(TRGBColors& pixels) {
    if (GetBitmapPixels(*this, pixels, false)) return;
    TRGBColors topDown;
    GetBitmapPixelsByScanline(*this, topDown);
    const auto w = static_cast<std::size_t>(Width());
    pixels.assign(topDown.size(), 0);
    // Scan lines come top-down, so row 0 is copied to the last w entries and so on upwards;
    // testing w first avoids dividing by zero.
    for (std::size_t row = 0; w && row < topDown.size() / w; ++row)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row * w), w,
                    pixels.end() - static_cast<std::ptrdiff_t>((row + 1) * w));
}

void TcxBitmap32::SetPixels(const TRGBColors& pixels) {
    if (PutBitmapPixels(*this, pixels, false)) Changed(this);
}

void TcxBitmap32::SetAlpha(std::uint8_t alpha) {
    TRGBColors pixels;
    GetPixels(pixels);
    const std::uint32_t a = static_cast<std::uint32_t>(alpha) << 24;
    // Only the alpha byte is replaced; colours are not rescaled to the new alpha.
    for (std::uint32_t& p : pixels) p = (p & 0x00FFFFFFu) | a;
    SetPixels(pixels);
}

void TcxBitmap32::LoadFromStream(TStream& stream) {
    // A stream may hold another depth; without the lock, Update could throw before the format is
    // set back to 32 bits.
    BeginUpdate();
    try {
        TcxBitmap::LoadFromStream(stream);
        SetPixelFormat(pf32bit);
    } catch (...) {
        EndUpdate(false);
        throw;
    }
    EndUpdate();
}

void TcxBitmap32::Update() {
    if (BitmapBitsPerPixel(*this) != 32) throw EdxException("Wrong PixelFormat");
}

}  // namespace foundation
