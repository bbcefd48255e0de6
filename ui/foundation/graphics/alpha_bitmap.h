// The 32-bit bitmap of the per-pixel passes: a transparent background
// pixel value and a list of transparent colours decide which pixels the
// passes leave alone; hatching and the transparent colour are set through
// passes of their own.
#pragma once

#include <vector>

#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/pixel_passes.h"

namespace foundation {

// RGB colours (red in the low byte).
class TcxColorList {
public:
    void Add(platform::COLORREF color) { colors_.push_back(color & 0x00FFFFFF); }
    void Clear() { colors_.clear(); }
    int Count() const { return static_cast<int>(colors_.size()); }
    platform::COLORREF Items(int index) const { return colors_.at(static_cast<std::size_t>(index)); }
    const std::vector<platform::COLORREF>& Colors() const { return colors_; }

private:
    std::vector<platform::COLORREF> colors_;
};

class TcxAlphaBitmap : public platform::Derive<TcxAlphaBitmap, TcxBitmap32> {
public:
    explicit TcxAlphaBitmap(platform::TObject* = nullptr);
    TcxAlphaBitmap(int width, int height);
    TcxAlphaBitmap(int width, int height, std::uint32_t transparentBkColor);

    // When the transparent background value has alpha, every pixel takes
    // it; otherwise black.
    void Clear() override;

    std::uint32_t TransparentBkColor() const { return transparentBkColor_; }
    void SetTransparentBkColor(std::uint32_t pixel) { transparentBkColor_ = pixel; }
    TcxColorList& TransparentColors() { return transparentColors_; }
    // The colour becomes the only transparent colour and the transparent
    // background value (alpha 0); then pass 7 gives every other pixel of
    // alpha 0 full opacity.
    void SetTransparentColor(platform::TColor color);
    // Colours as opaque pixels; then pass 8.
    void SetHatch(platform::TColor color1, platform::TColor color2, std::uint8_t alpha1, std::uint8_t alpha2, int step);

    bool IsTransparentPixel(std::uint32_t pixel) const;
    void RunPass(TcxPixelPass pass);

private:
    TcxPassContext Context() const;

    std::uint32_t transparentBkColor_ = 0;
    TcxColorList transparentColors_;
    TcxHatchParams hatch_;
};

}  // namespace foundation
