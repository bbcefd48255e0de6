// The glyph cache of item controls.
#include "ui/bars/items/glyph_cache.h"

#include "platform/forms/bitmap.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/graphics/glyph_drawing.h"

namespace bars {

using platform::TRect;
using platform::TSize;

TdxCachedImageOptions::TdxCachedImageOptions() : bitmap_(std::make_unique<foundation::TcxAlphaBitmap>()) {}

TdxCachedImageOptions::~TdxCachedImageOptions() = default;

bool TdxCachedImageOptions::Matches(int mode, platform::TBitmap* glyph, platform::TCustomImageList* images,
                                    int imageIndex, const TSize& size) const {
    if (!valid_ || mode != mode_ || size != size_) return false;
    if (glyph ? glyph != glyph_ : (images != images_ || imageIndex != imageIndex_)) return false;
    return !bitmap_->Empty();
}

void TdxCachedImageOptions::Store(const TRect& rect, platform::TBitmap* glyph, platform::TCustomImageList* images,
                                  int imageIndex, int mode, platform::TColor transparentColor, bool smooth,
                                  bool leftBottomPixelTransparent) {
    const TSize size{rect.Width(), rect.Height()};
    bitmap_->SetSize(size.cx, size.cy);
    bitmap_->Clear();
    const TRect whole{0, 0, size.cx, size.cy};
    foundation::DrawGlyphBuffered(bitmap_->Canvas()->Handle(), whole, whole, leftBottomPixelTransparent,
                                  transparentColor, nullptr, smooth, static_cast<foundation::TcxImageDrawMode>(mode),
                                  imageIndex, images, glyph);
    mode_ = mode;
    glyph_ = glyph;
    images_ = images;
    imageIndex_ = imageIndex;
    size_ = size;
    valid_ = true;
    ++builds_;
}

bool DrawCachedGlyph(TdxCachedImageOptions& cache, TdxBarManager* manager, platform::HDC dc,
                     platform::HBRUSH background, const TdxItemGlyph& glyph, int mode, platform::TColor bkColor) {
    if (mode == 5 || !manager || !manager->ImageOptions() || !manager->ImageOptions()->CacheGlyphs()) return false;
    const TSize size{glyph.DestRect.Width(), glyph.DestRect.Height()};
    if (!cache.Matches(mode, glyph.Glyph, glyph.Images, glyph.ImageIndex, size))
        cache.Store(glyph.DestRect, glyph.Glyph, glyph.Images, glyph.ImageIndex, mode, bkColor, glyph.Smooth,
                    glyph.LeftBottomPixelTransparent);
    foundation::DrawGlyphBuffered(dc, glyph.GlyphRect, glyph.DestRect, false, platform::clNone, background, false,
                                  foundation::idmNormal, -1, nullptr, cache.Bitmap());
    return true;
}

}  // namespace bars
