// A button's glyph: the picture (a bitmap strip of one to four images, or
// an image of an image list) and, per glyph number, the prepared image it
// keeps in the shared glyph cache.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/object.h"

namespace platform {
class TBitmap;
class TChangeLink;
class TCustomImageList;
}  // namespace platform

namespace controls {

class TcxGlyphList;

// Where a glyph comes from: its own bitmap, else an image of a list.
class TcxImageInfo : public platform::Derive<TcxImageInfo, platform::TObject> {
public:
    TcxImageInfo();
    ~TcxImageInfo() override;

    platform::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(platform::TBitmap* value);
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool HasGlyph() const;
    // 0 x 0 with nothing assigned; the glyph's size, else the list's.
    platform::TSize ImageSize() const;

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<platform::TBitmap> glyph_;
    platform::TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
};

class TcxButtonGlyph : public platform::Derive<TcxButtonGlyph, platform::TObject> {
public:
    TcxButtonGlyph();
    ~TcxButtonGlyph() override;

    TcxImageInfo* ImageInfo() const { return imageInfo_.get(); }
    // Clamped to 1..4.
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    // Whether there is anything to draw.
    bool HasImage() const;
    // One image of the strip: its width divided by the glyph count.
    platform::TSize GlyphSize() const;
    // The glyph number a button state shows: disabled 1, pressed 2 (0 below
    // three images), any other 0.
    int GlyphNumberFor(bool disabled, bool pressed) const;
    // Prepares the image of that number when it is not cached yet.
    void Draw(platform::HDC dc, int x, int y, int glyphNumber);
    // The list the prepared images live in and a number's slot (-1 none).
    TcxGlyphList* GlyphList() const { return list_; }
    int CachedIndex(int glyphNumber) const { return indexes_[glyphNumber]; }
    // How many images were prepared since creation (the cache's misses).
    int BuildCount() const { return buildCount_; }

    std::function<void()> OnChange;

private:
    void Invalidate();
    int Build(int glyphNumber);

    std::unique_ptr<TcxImageInfo> imageInfo_;
    TcxGlyphList* list_ = nullptr;
    int indexes_[4] = {-1, -1, -1, -1};
    int numGlyphs_ = 1;
    int buildCount_ = 0;
};

}  // namespace controls
