// Drawing skin elements: the image-library surface of one paint operation,
// the nine-part geometry, and the render caches that keep finished pictures
// of an element for a size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/imaging.h"
#include "platform/rtl/object.h"
#include "ui/skins/skin_types.h"

namespace platform {
class TBitmap;
}

namespace skins {

class TdxSkinElement;
class TdxSkinImage;

using TdxSkinNineRects = std::array<platform::TRect, 9>;

// Told of every paint request of an element (its image, or with `glyph` its
// glyph alone), before anything is drawn; tests record drawing through it.
class IdxSkinPaintObserver {
public:
    virtual void ElementPainted(TdxSkinElement* element, const platform::TRect& rect, TdxSkinElementState state,
                                int imageIndex, bool glyph) = 0;

protected:
    ~IdxSkinPaintObserver() = default;
};
// One observer at a time; null turns it off.
void SetSkinPaintObserver(IdxSkinPaintObserver* observer);
void NotifySkinPaint(TdxSkinElement* element, const platform::TRect& rect, TdxSkinElementState state,
                     int imageIndex, bool glyph = false);

// The rectangle split by the margins (left, top, right, bottom): top-left,
// top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
TdxSkinNineRects CalcNinePartRects(const platform::TRect& rect, const platform::TRect& margins);
// Each pair of opposite margins shrunk in proportion when together they
// exceed the rectangle's extent.
platform::TRect FitMarginsToRect(const platform::TRect& margins, const platform::TRect& rect);

// One paint operation on a DC (through a 32-bit buffer on low-colour
// devices) or on an image's graphics.
class TdxSkinCanvas : public platform::Derive<TdxSkinCanvas, platform::TObject> {
public:
    TdxSkinCanvas();
    ~TdxSkinCanvas() override;

    void BeginPaint(platform::HDC dc, const platform::TRect& rect);
    void BeginPaintOnGraphics(platform::GpGraphics* graphics, const platform::TRect& rect);
    void EndPaint();
    platform::GpGraphics* Graphics() const { return graphics_; }

    void FillSolid(const platform::TRect& rect, TColor color);
    void FillGradient(const platform::TRect& rect, TColor color1, TdxSkinGradientMode mode, TColor color2);
    // The alpha-blended fill of the colour.
    void FillAlpha(const platform::TRect& rect, TColor color, std::uint8_t alpha);
    void DrawImageParts(TdxSkinImage& image, const platform::TRect& rect, const platform::TRect& frame);
    void SetInterpolation(platform::InterpolationMode mode);

    static bool NeedsBuffer(platform::HDC dc);

private:
    platform::GpGraphics* graphics_ = nullptr;
    bool ownsGraphics_ = false;
    platform::HDC dc_ = nullptr;
    platform::TRect rect_;
    std::unique_ptr<platform::TBitmap> buffer_;
};

// The finished picture of one element in one state, image index and size:
// premultiplied alpha when the element uses alpha, else an opaque bitmap.
// It keys on the skin's change serial, so a changed or reloaded skin is
// rendered again. Of a picture with alpha, the inner rectangle that is
// wholly opaque is also kept as an opaque bitmap and copied; only the bands
// around it are blended, and of them only the parts not wholly clear.
class TdxSkinElementCache : public platform::Derive<TdxSkinElementCache, platform::TObject> {
public:
    TdxSkinElementCache();
    ~TdxSkinElementCache() override;

    void PaintCached(platform::HDC dc, TdxSkinElement* element, int imageIndex, TdxSkinElementState state,
                     const platform::TRect& rect);
    // Whether the last paint rendered the picture again.
    bool Rendered() const { return rendered_; }
    // Whether the picture kept is of the image, state and size.
    bool Keeps(int imageIndex, TdxSkinElementState state, const platform::TRect& rect) const {
        return imageIndex == imageIndex_ && state == state_ && rect.Width() == rect_.Width() &&
               rect.Height() == rect_.Height();
    }
    TdxSkinElement* Element() const { return element_; }
    const platform::TRect& Rect() const { return rect_; }

private:
    void Validate(TdxSkinElement* element, int imageIndex, TdxSkinElementState state, const platform::TRect& rect);
    void FreePictures();
    void RenderAlpha();
    void RenderOpaque();
    void FindOpaqueInner();
    void KeepDrawnParts(const platform::TRect& area, const std::uint8_t* scan0, std::ptrdiff_t stride);
    void Blit(platform::HDC dc);

    TdxSkinElement* element_ = nullptr;
    int imageIndex_ = -1;
    TdxSkinElementState state_ = esNormal;
    platform::TRect rect_;
    std::uint64_t serial_ = 0;
    platform::GpBitmap* alphaPicture_ = nullptr;
    std::unique_ptr<platform::TBitmap> opaquePicture_;
    // In the picture's coordinates; empty when nothing of it can be copied.
    platform::TRect opaqueInner_;
    // The parts around the opaque inner that are not clear, in the
    // picture's coordinates, with their premultiplied pixels: blended
    // directly, a 3-pixel band does not pay a composite's set-up on every
    // row.
    struct Band {
        platform::TRect rect;
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Band> bands_;
    // Whether the picture's pixels were sorted into the opaque inner and the
    // bands; if not, the whole picture is composited.
    bool partsKept_ = false;
    bool rendered_ = false;
};

// The pictures an element with its cache on keeps, one per image, state and
// size it was painted at, the last painted first: a row of column headers
// of a few widths renders each width once. Past eight pictures, or past a
// quarter of a million pixels in all, the least recent go.
class TdxSkinElementPictures {
public:
    static constexpr std::size_t Limit = 8;
    static constexpr long long PixelLimit = 256 * 1024;
    void PaintElement(platform::HDC dc, TdxSkinElement* element, int imageIndex, TdxSkinElementState state,
                      const platform::TRect& rect);
    std::size_t Count() const { return entries_.size(); }
    // Whether the last paint rendered its picture.
    bool LastRendered() const { return !entries_.empty() && entries_.front()->Rendered(); }

private:
    std::vector<std::unique_ptr<TdxSkinElementCache>> entries_;
};

// At most eight cached pictures, the oldest dropped first.
class TdxSkinElementCacheList : public platform::Derive<TdxSkinElementCacheList, platform::TObject> {
public:
    static constexpr int Limit = 8;
    void PaintElement(platform::HDC dc, TdxSkinElement* element, int imageIndex, TdxSkinElementState state,
                      const platform::TRect& rect);
    int Count() const { return static_cast<int>(entries_.size()); }
    TdxSkinElementCache& Items(int index) const { return *entries_[static_cast<std::size_t>(index)]; }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::unique_ptr<TdxSkinElementCache>> entries_;
};

}  // namespace skins
