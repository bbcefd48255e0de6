// The glyph an item control drew last, kept as a 32-bit bitmap so that a
// repaint in the same state copies it instead of building the image again.
#pragma once

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/object.h"

#include <memory>

namespace platform {
class TBitmap;
class TCustomImageList;
}  // namespace platform

namespace foundation {
class TcxAlphaBitmap;
class TcxBitmap32;
}  // namespace foundation

namespace bars {

class TdxBarManager;
struct TdxItemGlyph;

class TdxCachedImageOptions : public platform::Derive<TdxCachedImageOptions, platform::TObject> {
public:
    TdxCachedImageOptions();
    ~TdxCachedImageOptions() override;

    foundation::TcxAlphaBitmap* Bitmap() const { return bitmap_.get(); }
    bool Valid() const { return valid_; }
    // Images, glyphs or the enabled state changed.
    void Invalidate() { valid_ = false; }
    // Whether the cache holds this picture: the mode, the glyph or else the
    // list, and also the image's index and the size it was built at, so a
    // hot image of the same list or a resized glyph is built again.
    bool Matches(int mode, platform::TBitmap* glyph, platform::TCustomImageList* images, int imageIndex,
                 const platform::TSize& size) const;
    // Builds the picture at the rectangle's size in the mode, without a
    // background, and remembers what it holds.
    void Store(const platform::TRect& rect, platform::TBitmap* glyph, platform::TCustomImageList* images,
               int imageIndex, int mode, platform::TColor transparentColor, bool smooth,
               bool leftBottomPixelTransparent);
    // How many pictures were built (each Store builds one).
    int BuildCount() const { return builds_; }
    // A picture whose every pixel is opaque or clear keeps a colour it does
    // not use in its clear pixels, so it can be copied without blending;
    // false for a picture with partly transparent pixels.
    bool HasKeyColor() const { return hasKey_; }
    platform::COLORREF KeyColor() const { return key_; }
    // The keyed picture over `background`, a brush of the plain colour
    // `color`: made as the picture is drawn over it, once per picture and
    // colour, so that a repaint copies the glyph's rectangle in one blit.
    foundation::TcxBitmap32* Over(platform::HBRUSH background, platform::COLORREF color);

private:
    std::unique_ptr<foundation::TcxAlphaBitmap> bitmap_;
    bool valid_ = false;
    int mode_ = 0;
    platform::TBitmap* glyph_ = nullptr;
    platform::TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    platform::TSize size_{0, 0};
    int builds_ = 0;
    bool hasKey_ = false;
    platform::COLORREF key_ = 0;
    std::unique_ptr<foundation::TcxBitmap32> over_;
    bool overValid_ = false;
    platform::COLORREF overColor_ = 0;

    void ChooseKeyColor();
};

// Draws the glyph through the cache when the manager caches glyphs and the
// mode is not 5 (never cached): rebuilt unless it matches, then drawn as a
// plain glyph over the background, copied whole where the background is a
// plain colour on a 32-bit surface. False when the caller draws directly.
bool DrawCachedGlyph(TdxCachedImageOptions& cache, TdxBarManager* manager, platform::HDC dc,
                     platform::HBRUSH background, const TdxItemGlyph& glyph, int mode, platform::TColor bkColor);

}  // namespace bars
