// The button glyph cache: one process-wide set of image lists, one list
// per glyph size, whose slots hold the prepared glyph images of every
// button. The cache exists while any button glyph exists.
#pragma once

#include <memory>
#include <vector>

#include "ui/foundation/graphics/image_list.h"

namespace controls {

// An image list of one size whose slots are handed out and returned; a
// returned slot is only marked free and taken again by the next image.
class TcxGlyphList : public platform::Derive<TcxGlyphList, foundation::TcxImageList> {
public:
    TcxGlyphList(int width, int height);

    // The slot the image went into: the first free one, else a new one at
    // the end; -1 when the list refused the image.
    // `maskColor`'s pixels are see-through.
    int AddGlyph(platform::TBitmap* image, platform::TColor maskColor);
    // Only marks the slot free.
    void DeleteGlyph(int index);
    int UsedCount() const { return usedCount_; }
    bool IsUsed(int index) const;

private:
    std::vector<bool> used_;
    int usedCount_ = 0;
};

class TcxGlyphCache {
public:
    ~TcxGlyphCache();

    // The list of that size: searched from the last to the first, created
    // when none matches.
    TcxGlyphList* GetList(int width, int height);
    // A list with no used slot left is freed.
    void ReturnList(TcxGlyphList* list);
    int ListCount() const { return static_cast<int>(lists_.size()); }

private:
    std::vector<std::unique_ptr<TcxGlyphList>> lists_;
};

// The cache, created when the first glyph registers; null while no glyph
// exists.
TcxGlyphCache* GlyphCache();
// A glyph's life: the first registration creates the cache, the last
// release frees it when it holds no list.
void RegisterGlyphUser();
void ReleaseGlyphUser();

}  // namespace controls
