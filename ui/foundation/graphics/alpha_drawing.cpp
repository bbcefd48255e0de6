// Alpha drawing.
#include "ui/foundation/graphics/alpha_drawing.h"

#include <algorithm>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/graphics/lanczos.h"
#include "ui/foundation/graphics/pixel_passes.h"

namespace foundation {

using namespace platform;

namespace {

bool& AlphaBlendBound() {
    static bool bound = false;
    return bound;
}

// A top-down 32-bit DIB selected into a memory DC for the scope.
class ScratchDib {
public:
    ScratchDib(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~ScratchDib() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    ScratchDib(const ScratchDib&) = delete;
    ScratchDib& operator=(const ScratchDib&) = delete;
    HDC dc() const { return dc_; }
    std::uint32_t* bits() const { return bits_; }
    std::size_t count() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace

void BindAlphaBlend() { AlphaBlendBound() = IsOptionalFunctionPresent("AlphaBlend"); }

void UnbindAlphaBlend() { AlphaBlendBound() = false; }

bool AlphaBlendAvailable() { return AlphaBlendBound(); }

bool CallAlphaBlend(HDC dest, HDC source, const TRect& destRect, int constantAlpha, const TRect& sourceRect) {
    if (!AlphaBlendAvailable()) return false;
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(constantAlpha, 0, 255)), AC_SRC_ALPHA};
    return AlphaBlend(dest, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source,
                      sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height(), bf);
}

void BlendPixels(std::uint32_t* dest, const std::uint32_t* source, std::size_t count, int constantAlpha) {
    const auto k = static_cast<std::uint32_t>(std::clamp(constantAlpha, 0, 255));
    for (std::size_t i = 0; i < count; ++i) dest[i] = BlendColorIntoPixel(dest[i], source[i], k);
}

void DrawAlphaBitmap(HDC dest, HDC source, const TRect& destRect, int constantAlpha, bool smooth, const TRect& sourceRect) {
    const int w = destRect.Width(), h = destRect.Height();
    const int sw = sourceRect.Width(), sh = sourceRect.Height();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const TPlatformFlags& flags = PlatformFlags();
    const bool sameSize = w == sw && h == sh;
    if (!flags.PlatformWow64 && !flags.Platform9x && AlphaBlendAvailable() && !(smooth && !sameSize)) {
        if (CallAlphaBlend(dest, source, destRect, constantAlpha, sourceRect)) return;
    }
    ScratchDib back(w, h);
    BitBlt(back.dc(), 0, 0, w, h, dest, destRect.Left, destRect.Top, SRCCOPY);
    ScratchDib picture(w, h);
    if (sameSize) {
        BitBlt(picture.dc(), 0, 0, w, h, source, sourceRect.Left, sourceRect.Top, SRCCOPY);
    } else if (smooth) {
        ScratchDib original(sw, sh);
        BitBlt(original.dc(), 0, 0, sw, sh, source, sourceRect.Left, sourceRect.Top, SRCCOPY);
        LanczosResample(original.bits(), sw, sh, picture.bits(), w, h);
    } else {
        SetStretchBltMode(picture.dc(), COLORONCOLOR);
        StretchBlt(picture.dc(), 0, 0, w, h, source, sourceRect.Left, sourceRect.Top, sw, sh, SRCCOPY);
    }
    const TRect whole{0, 0, w, h};
    if (!CallAlphaBlend(back.dc(), picture.dc(), whole, constantAlpha, whole))
        BlendPixels(back.bits(), picture.bits(), back.count(), constantAlpha);
    BitBlt(dest, destRect.Left, destRect.Top, w, h, back.dc(), 0, 0, SRCCOPY);
}

void DrawAlphaBitmap(HDC dest, TBitmap* source, const TRect& destRect, int constantAlpha, bool smooth,
                     const TRect& sourceRect) {
    if (!source || source->Empty()) return;
    DrawAlphaBitmap(dest, source->Canvas()->Handle(), destRect, constantAlpha, smooth, sourceRect);
}

void DrawHatched(HDC dc, const TRect& rect, TColor color1, TColor color2, std::uint8_t alpha1, std::uint8_t alpha2,
                 int step) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // A background value no copied pixel is likely to have: none is skipped.
    TcxAlphaBitmap bitmap(rect.Width(), rect.Height(), 0x01020304);
    BitBlt(bitmap.Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), dc, rect.Left, rect.Top, SRCCOPY);
    bitmap.SetHatch(color1, color2, alpha1, alpha2, step);
    BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace foundation
