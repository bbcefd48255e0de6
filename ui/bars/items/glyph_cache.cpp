// The glyph cache of item controls.
#include "ui/bars/items/glyph_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/graphics/glyph_drawing.h"

namespace bars {

using platform::TRect;
using platform::TSize;

// Keeps one finished picture per cache and draws glyphs from it. DrawCachedGlyph asks Matches,
// calls Store on a miss, and then copies in one of three ways: ready-made over a plain colour,
// transparently by a key colour, or blended by alpha. Store draws over nothing and lets
// ChooseKeyColor decide whether a key exists, so the key and the picture from Over have meaning
// only after a Store. Each Store also marks the picture made by Over as outdated.
TdxCachedImageOptions::TdxCachedImageOptions() : bitmap_(std::make_unique<foundation::TcxAlphaBitmap>()) {}

// Defined here, where the bitmap classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete them.
TdxCachedImageOptions::~TdxCachedImageOptions() = default;

bool TdxCachedImageOptions::Matches(int mode, platform::TBitmap* glyph, platform::TCustomImageList* images,
                                    int imageIndex, const TSize& size) const {
    if (!valid_ || mode != mode_ || size != size_) return false;
    // With a glyph given, the list and index are not compared. Pointers are compared and not
    // pixels, so an image changed in place has to be announced through Invalidate.
    if (glyph ? glyph != glyph_ : (images != images_ || imageIndex != imageIndex_)) return false;
    return !bitmap_->Empty();
}

void TdxCachedImageOptions::Store(const TRect& rect, platform::TBitmap* glyph, platform::TCustomImageList* images,
                                  int imageIndex, int mode, platform::TColor transparentColor, bool smooth,
                                  bool leftBottomPixelTransparent) {
    const TSize size{rect.Width(), rect.Height()};
    bitmap_->SetSize(size.cx, size.cy);
    // Pixels the glyph does not cover must have alpha 0, since ChooseKeyColor, run after the
    // drawing, takes those as the clear ones.
    bitmap_->Clear();
    const TRect whole{0, 0, size.cx, size.cy};
    foundation::DrawGlyphBuffered(bitmap_->Canvas()->Handle(), whole, whole, leftBottomPixelTransparent,
                                  transparentColor, nullptr, smooth, static_cast<foundation::TcxImageDrawMode>(mode),
                                  imageIndex, images, glyph);
    ChooseKeyColor();
    mode_ = mode;
    glyph_ = glyph;
    images_ = images;
    imageIndex_ = imageIndex;
    size_ = size;
    valid_ = true;
    overValid_ = false;
    ++builds_;
}

// Call it only when there is a key colour, because the clear pixels are skipped by that key. Reuse
// is decided by the colour and size and not by the brush, so the brush must really paint that
// colour. The cache owns the result, and a later call may redraw or replace it.
foundation::TcxBitmap32* TdxCachedImageOptions::Over(platform::HBRUSH background, platform::COLORREF color) {
    const int width = bitmap_->Width();
    const int height = bitmap_->Height();
    if (overValid_ && overColor_ == color && over_->Width() == width && over_->Height() == height) return over_.get();
    if (!over_ || over_->Width() != width || over_->Height() != height)
        over_ = std::make_unique<foundation::TcxBitmap32>(width, height);
    platform::HDC dc = over_->Canvas()->Handle();
    const TRect whole{0, 0, width, height};
    platform::FillRect(dc, &whole, background);
    platform::TransparentBlt(dc, 0, 0, width, height, bitmap_->Canvas()->Handle(), 0, 0, width, height, key_);
    overValid_ = true;
    overColor_ = color;
    return over_.get();
}

void TdxCachedImageOptions::ChooseKeyColor() {
    hasKey_ = false;
    foundation::TRGBColors pixels;
    bitmap_->GetPixels(pixels);
    std::vector<std::uint32_t> used;
    for (std::uint32_t p : pixels) {
        const std::uint32_t alpha = p >> 24;
        // One partly transparent pixel rules out a key, as a keyed copy can only take a pixel or
        // skip it. The bitmap is left unchanged and is blended later.
        if (alpha != 0 && alpha != 255) return;
        if (alpha == 255) used.push_back(p & 0x00FFFFFF);
    }
    // Pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
    for (std::uint32_t candidate : {0x00FF00FFu, 0x0000FF00u, 0x00010203u, 0x00FEFD01u}) {
        // The first candidate that no opaque pixel uses wins: if 0x00FF00FF occurs in the picture,
        // 0x0000FF00 is tried next. If all four occur, there is no key and the picture is blended.
        if (std::find(used.begin(), used.end(), candidate) != used.end()) continue;
        // The candidates have a zero top byte, so the clear pixels take the key's colour and still
        // keep alpha 0.
        for (std::uint32_t& p : pixels)
            if ((p >> 24) == 0) p = candidate;
        bitmap_->SetPixels(pixels);
        // The channels are taken apart and put together in the other order: 0x00FEFD01 becomes the
        // COLORREF 0x0001FDFE.
        key_ = platform::RGB((candidate >> 16) & 0xFF, (candidate >> 8) & 0xFF, candidate & 0xFF);
        hasKey_ = true;
        return;
    }
}

bool DrawCachedGlyph(TdxCachedImageOptions& cache, TdxBarManager* manager, platform::HDC dc,
                     platform::HBRUSH background, const TdxItemGlyph& glyph, int mode, platform::TColor bkColor) {
    // Returns before anything is painted, so the caller can still draw both background and glyph
    // itself.
    if (mode == 5 || !manager || !manager->ImageOptions() || !manager->ImageOptions()->CacheGlyphs()) return false;
    const TSize size{glyph.DestRect.Width(), glyph.DestRect.Height()};
    if (!cache.Matches(mode, glyph.Glyph, glyph.Images, glyph.ImageIndex, size))
        cache.Store(glyph.DestRect, glyph.Glyph, glyph.Images, glyph.ImageIndex, mode, bkColor, glyph.Smooth,
                    glyph.LeftBottomPixelTransparent);
    foundation::TcxAlphaBitmap* bitmap = cache.Bitmap();
    const TRect& at = glyph.GlyphRect;
    // A keyed picture over a plain colour that fills the same rectangle is
    // copied as it was made over that colour, on a surface of the pixels it
    // was made in.
    platform::LOGBRUSH brush{};
    // Each test guards the single copy: a glyph smaller than DestRect would leave part of the
    // background unpainted, and a patterned brush has no one colour to remember the result by.
    // GetObject returns the number of bytes it filled in, so a full count shows that the brush
    // data can be read.
    if (background && cache.HasKeyColor() && at == glyph.DestRect && bitmap->Width() == at.Width() &&
        bitmap->Height() == at.Height() && platform::GetDeviceCaps(dc, platform::BITSPIXEL) == 32 &&
        platform::GetObject(background, sizeof brush, &brush) == sizeof brush && brush.lbStyle == platform::BS_SOLID) {
        platform::BitBlt(dc, at.Left, at.Top, at.Width(), at.Height(),
                         cache.Over(background, brush.lbColor)->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        return true;
    }
    // The cache holds the picture over nothing (premultiplied alpha): the
    // background goes first, then the picture is copied or blended on.
    if (background) platform::FillRect(dc, &glyph.DestRect, background);
    if (cache.HasKeyColor()) {
        // Source and target sizes are given separately, so a picture built at 16 by 16 is
        // stretched when GlyphRect is 24 by 24.
        platform::TransparentBlt(dc, at.Left, at.Top, at.Width(), at.Height(), bitmap->Canvas()->Handle(), 0, 0,
                                 bitmap->Width(), bitmap->Height(), cache.KeyColor());
    } else {
        // The cached bitmap goes in as a ready glyph, with no list and the normal mode: Store has
        // already applied the draw mode, and applying it again would alter the picture twice.
        foundation::DrawGlyphBuffered(dc, at, glyph.DestRect, false, platform::clNone, background, false,
                                      foundation::idmNormal, -1, nullptr, bitmap);
    }
    return true;
}

}  // namespace bars
