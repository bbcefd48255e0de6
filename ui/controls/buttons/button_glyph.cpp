// The button glyph and the preparation of its images for the glyph cache.
#include "ui/controls/buttons/button_glyph.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "ui/controls/buttons/glyph_cache.h"
#include "ui/foundation/graphics/glyph_drawing.h"

namespace controls {

using platform::TBitmap;
using platform::TColor;
using platform::TRect;
using platform::TSize;

// --- Image info -----------------------------------------------------------------

TcxImageInfo::TcxImageInfo() : glyph_(std::make_unique<TBitmap>()) {
    // Changes made directly on the bitmap returned by Glyph() also reach the listener this way.
    glyph_->OnChange = [this](platform::TObject*) { Changed(); };
}

// The handler captures this, so it is detached before the bitmap is freed.
TcxImageInfo::~TcxImageInfo() { glyph_->OnChange = nullptr; }

void TcxImageInfo::Changed() {
    if (OnChange) OnChange();
}

// Null empties the bitmap, which lets the image list show through again.
void TcxImageInfo::SetGlyph(TBitmap* value) {
    if (value) glyph_->Assign(value);
    else glyph_->SetSize(0, 0);
    Changed();
}

bool TcxImageInfo::HasGlyph() const { return !glyph_->Empty(); }

// The list is only referenced and is not freed here. A change is reported only if the list can be
// what is shown: no bitmap of its own and an index of 0 or more.
void TcxImageInfo::SetImages(platform::TCustomImageList* value) {
    if (value == images_) return;
    images_ = value;
    if (!HasGlyph() && imageIndex_ >= 0) Changed();
}

void TcxImageInfo::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    if (!HasGlyph() && images_) Changed();
}

TSize TcxImageInfo::ImageSize() const {
    if (HasGlyph()) return {glyph_->Width(), glyph_->Height()};
    if (images_) return {images_->Width(), images_->Height()};
    return {0, 0};
}

// --- Glyph ----------------------------------------------------------------------

TcxButtonGlyph::TcxButtonGlyph() : imageInfo_(std::make_unique<TcxImageInfo>()) {
    // Paired with ReleaseGlyphUser() in the destructor.
    RegisterGlyphUser();
    imageInfo_->OnChange = [this] { Invalidate(); };
}

TcxButtonGlyph::~TcxButtonGlyph() {
    // Both handlers are cut first so that Invalidate() cannot call back into an owner being torn
    // down. Invalidate() must still run before ReleaseGlyphUser(), because it hands the slots and
    // the list back to the cache.
    imageInfo_->OnChange = nullptr;
    OnChange = nullptr;
    Invalidate();
    ReleaseGlyphUser();
}

void TcxButtonGlyph::SetNumGlyphs(int value) {
    value = std::clamp(value, 1, 4);
    if (value == numGlyphs_) return;
    numGlyphs_ = value;
    // The size of one image depends on the count, so images prepared for the old count no longer
    // fit.
    Invalidate();
}

bool TcxButtonGlyph::HasImage() const {
    if (imageInfo_->HasGlyph()) return true;
    const auto* images = imageInfo_->Images();
    return images && imageInfo_->ImageIndex() >= 0 && imageInfo_->ImageIndex() < images->Count();
}

TSize TcxButtonGlyph::GlyphSize() const {
    const TSize size = imageInfo_->ImageSize();
    // Integer division drops leftover columns: a strip 50 wide with 4 images gives 12 per image,
    // and the last 2 columns are not used.
    return {size.cx / numGlyphs_, size.cy};
}

int TcxButtonGlyph::GlyphNumberFor(bool disabled, bool pressed) const {
    // Returns 1 even for a strip with a single image; Build() then derives the disabled look from
    // that image.
    if (disabled) return 1;
    if (pressed) return numGlyphs_ < 3 ? 0 : 2;
    return 0;
}

// Frees the slots while the list is still held, then returns the list. Clearing list_ makes the
// next Build() request one for the size valid at that time. OnChange fires even if nothing had
// been prepared.
void TcxButtonGlyph::Invalidate() {
    if (list_) {
        for (int& index : indexes_) {
            list_->DeleteGlyph(index);
            index = -1;
        }
        if (TcxGlyphCache* cache = GlyphCache()) cache->ReturnList(list_);
        list_ = nullptr;
    }
    if (OnChange) OnChange();
}

// Prepares one image and returns its slot, or -1 when the size is empty or there is no cache. The
// glyph numbers share one list, fetched on the first build and kept until Invalidate().
int TcxButtonGlyph::Build(int glyphNumber) {
    const TSize size = GlyphSize();
    if (size.cx <= 0 || size.cy <= 0 || !GlyphCache()) return -1;
    if (!list_) list_ = GlyphCache()->GetList(size.cx, size.cy);
    TBitmap* glyph = imageInfo_->HasGlyph() ? imageInfo_->Glyph() : nullptr;
    // The colour left out of the prepared image: the strip's transparent
    // colour, or one an image list's pictures hardly use.
    const TColor key = glyph ? static_cast<TColor>(platform::ColorToRGB(glyph->TransparentColor())) : 0x00FF00FE;
    TBitmap image;
    image.SetSize(size.cx, size.cy);
    platform::HDC dc = image.Canvas()->Handle();
    const TRect rect{0, 0, size.cx, size.cy};
    platform::HBRUSH keyBrush = platform::CreateSolidBrush(static_cast<platform::COLORREF>(key));
    // The background must be the key colour before drawing, since whatever the picture leaves
    // uncovered has to drop out as transparent.
    platform::FillRect(dc, &rect, keyBrush);
    const bool disabled = glyphNumber == 1;
    // A strip that has the wanted image is copied as it is: with 4 images in 64 pixels, number 2
    // starts at x = 32. Image-list pictures, and the disabled look of a single-image strip, are
    // rendered by DrawGlyphBuffered() instead.
    if (glyph && !(disabled && numGlyphs_ == 1)) {
        platform::BitBlt(dc, 0, 0, size.cx, size.cy, glyph->Canvas()->Handle(), glyphNumber * size.cx, 0,
                         platform::SRCCOPY);
    } else {
        foundation::DrawGlyphBuffered(dc, rect, rect, glyph != nullptr, platform::clNone, keyBrush, false,
                                      disabled ? foundation::idmDisabled : foundation::idmNormal,
                                      imageInfo_->ImageIndex(), imageInfo_->Images(), glyph);
    }
    platform::DeleteObject(keyBrush);
    ++buildCount_;
    return list_->AddGlyph(&image, key);
}

void TcxButtonGlyph::Draw(platform::HDC dc, int x, int y, int glyphNumber) {
    if (!HasImage() || glyphNumber < 0 || glyphNumber > 3) return;
    // Images are built on first use. A failed build leaves -1 in the slot, so the next Draw()
    // tries again.
    if (indexes_[glyphNumber] < 0) indexes_[glyphNumber] = Build(glyphNumber);
    if (indexes_[glyphNumber] < 0) return;
    platform::ImageList_Draw(list_->Handle(), indexes_[glyphNumber], dc, x, y, platform::ILD_TRANSPARENT);
}

}  // namespace controls
