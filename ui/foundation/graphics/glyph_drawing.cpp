// Glyphs and image-list images drawn through an off-screen bitmap.
#include "ui/foundation/graphics/glyph_drawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/bitmap_drawing.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/graphics/pixel_passes.h"
#include "ui/foundation/graphics/scratch_dib.h"

namespace foundation {

using namespace platform;

namespace {

// Draws one glyph or image-list image so that the target DC changes in a single copy. The source
// is read into a Picture of 32-bit pixels, from the glyph when it has content and otherwise from
// the list. Its transparent pixels are then set to 0, the draw mode recolours what is left, and
// the result is blended over a background in a scratch bitmap. The order matters: the shadow step
// takes a zero top byte to mean that nothing is there, so pixels without alpha get the opaque pass
// first and transparent parts are cleared before the mode runs.
struct Picture {
    int width = 0;
    int height = 0;
    TRGBColors pixels;  // top-down
    std::vector<bool> listMask;  // true where the list's mask is transparent
    bool hasAlpha = false;
};

// A 32-bit bitmap whose top bytes are all 0 counts as having no alpha; read literally, it would be
// wholly invisible. No pixels gives false.
bool AnyAlpha(const TRGBColors& pixels) {
    return std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
}

// Part of a bitmap the list owns, as 32-bit pixels (a monochrome one
// white where its bits are 1).
TRGBColors ReadPart(HBITMAP bitmap, const TRect& part) {
    // When the scratch cannot be made, the caller still gets a vector of zeros instead of an
    // error.
    ScratchDib copy(part.Width(), part.Height());
    TRGBColors pixels(copy.count(), 0);
    if (!copy.Made()) return pixels;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, bitmap);
    // When GDI copies a monochrome bitmap to a colour one, 0 bits take the target's text colour
    // and 1 bits its background colour. Black and white here are what lets ReadListImage recognise
    // the mask bits as white.
    SetTextColor(copy.dc(), RGB(0, 0, 0));
    SetBkColor(copy.dc(), RGB(255, 255, 255));
    BitBlt(copy.dc(), 0, 0, part.Width(), part.Height(), src, part.Left, part.Top, SRCCOPY);
    // The list's bitmap has to leave the DC again, as GDI lets a bitmap be selected into only one
    // DC at a time.
    SelectObject(src, old);
    DeleteDC(src);
    std::copy_n(copy.bits(), pixels.size(), pixels.begin());
    return pixels;
}

// The library's image list keeps each image as it was added: its recorded
// image, of the list's size, is read instead of the list's copy.
bool ReadRecordedImage(TcxImageList* list, int index, Picture& picture) {
    if (index >= list->ImageInfo()->Count()) return false;
    TcxBitmap* image = list->ImageInfo()->Items(index)->Image();
    // A recorded image of another size was cropped when it was added, so its pixels would not fit
    // the picture's width and height; false sends ReadListImage to the list's own bitmap.
    if (image->Width() != list->Width() || image->Height() != list->Height()) return false;
    const bool read = GetBitmapPixels(*image, picture.pixels, true);
    image->Dormant();
    if (!read) return false;
    TcxBitmap* first = list->ImageInfo()->Items(0)->Image();
    // The depth comes from the first recorded image whatever the index, while the search for alpha
    // looks at the pixels of the image asked for.
    picture.hasAlpha = BitmapBitsPerPixel(*first) == 32 && AnyAlpha(picture.pixels);
    first->Dormant();
    return true;
}

// Fills the picture from the recorded image where there is a usable one, else from the part of the
// list's bitmap that holds the image. False, with nothing to draw, when the list has no such image
// or no colour bitmap.
bool ReadListImage(TCustomImageList* list, int index, Picture& picture) {
    IMAGEINFO info{};
    if (!ImageList_GetImageInfo(list->Handle(), index, &info) || !info.hbmImage) return false;
    picture.width = info.rcImage.Width();
    picture.height = info.rcImage.Height();
    auto* recorded = dynamic_cast<TcxImageList*>(list);
    if (!recorded || !ReadRecordedImage(recorded, index, picture)) {
        picture.pixels = ReadPart(info.hbmImage, info.rcImage);
        BITMAP bm{};
        GetObject(info.hbmImage, sizeof bm, &bm);
        picture.hasAlpha = bm.bmBitsPixel == 32 && AnyAlpha(picture.pixels);
    }
    // The list's mask matters only without alpha; with alpha, listMask stays empty and the mask
    // loop in DrawGlyphBuffered does nothing.
    if (info.hbmMask && !picture.hasAlpha) {
        const TRGBColors mask = ReadPart(info.hbmMask, info.rcImage);
        picture.listMask.resize(mask.size());
        // Only the three colour bytes are compared, because a GDI copy does not give the top byte
        // a meaningful value.
        for (std::size_t i = 0; i < mask.size(); ++i) picture.listMask[i] = (mask[i] & 0x00FFFFFF) == 0x00FFFFFF;
    }
    return true;
}

// The image's opaque shape painted in `color` `width` pixels down and right
// under the image; with grow the picture takes the larger size.
void AddShadow(Picture& picture, int width, TColor color, bool grow) {
    // The work area is larger by the offset on both axes: a 16 x 16 picture with width 1 gives 17
    // x 17, so row y starts at y * 17 in the result but at y * 16 in the picture.
    const int w = picture.width + width, h = picture.height + width;
    const std::uint32_t shade = ColorToRGBQuad(color, 255);
    TRGBColors result(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] >> 24)
                result[static_cast<std::size_t>(y + width) * w + x + width] = shade;
    // The image goes on after the whole shadow, so it covers the shadow wherever the two overlap.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            if (p >> 24) result[static_cast<std::size_t>(y) * w + x] = p;
        }
    if (grow) {
        picture.width = w;
        picture.height = h;
        picture.pixels = std::move(result);
        return;
    }
    // Without grow only the top-left part of the old size is kept, and shadow falling past the
    // right or bottom edge is cut off.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(result.begin() + static_cast<std::ptrdiff_t>(y) * w, picture.width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
}

void Pass(Picture& picture, TcxPixelPass pass) {
    TcxPassContext context;  // the cleared parts (0) stay as they are
    ApplyPixelPass(picture.pixels, picture.width, picture.height, pass, context);
}

}  // namespace

void DrawGlyphBuffered(HDC dc, const TRect& glyphRect, const TRect& destRect, bool transparent,
                       TColor extraTransparentColor, HBRUSH backgroundBrush, bool smooth, TcxImageDrawMode mode,
                       int imageIndex, TCustomImageList* imageList, TBitmap* glyph) {
    const bool hasGlyph = glyph && !glyph->Empty();
    const bool hasImage = imageList && imageIndex >= 0 && imageIndex < imageList->Count();
    // An index outside the list, -1 included, counts as no image. The DC is left untouched.
    if ((!hasGlyph && !hasImage) || destRect.Width() <= 0 || destRect.Height() <= 0) return;

    Picture picture;
    if (hasGlyph) {
        picture.width = glyph->Width();
        picture.height = glyph->Height();
        if (!GetBitmapPixels(*glyph, picture.pixels, true)) return;
        picture.hasAlpha = BitmapBitsPerPixel(*glyph) == 32 && AnyAlpha(picture.pixels);
    } else if (!ReadListImage(imageList, imageIndex, picture)) {
        return;
    }
    if (!picture.hasAlpha) Pass(picture, ppOpaque);

    // The mask: the list's transparent pixels and the transparent colours
    // are cleared from the image.
    std::vector<COLORREF> colors;
    // ColorToRGB resolves system colours first, since the pixels hold plain RGB values.
    if (extraTransparentColor != clNone) colors.push_back(ColorToRGB(extraTransparentColor));
    if (hasGlyph && transparent) colors.push_back(ColorToRGB(glyph->TransparentColor()));
    TcxPassContext maskContext;
    maskContext.transparentColors = &colors;
    TRGBColors mask = picture.pixels;
    for (std::size_t i = 0; i < picture.listMask.size(); ++i)
        if (picture.listMask[i]) mask[i] = 0;
    ApplyPixelPass(mask, picture.width, picture.height, ppMask, maskContext);
    // Where the mask is 0xFFFFFFFF its complement is 0 and the pixel becomes 0; where the mask is
    // 0 the pixel is kept whole.
    for (std::size_t i = 0; i < mask.size(); ++i) picture.pixels[i] &= ~mask[i];

    // The scratch has its origin at destRect's corner: a glyph at x = 12 with destRect.Left = 10
    // is drawn at x = 2.
    TRect target = OffsetRectBy(glyphRect, -destRect.Left, -destRect.Top);
    int constantAlpha = 255;
    switch (mode) {
        case idmDisabled:
            if (picture.hasAlpha) {
                Pass(picture, ppGreySecondWeights);
                // An image with alpha is greyed and blended at 151/255, about 59 %; one without
                // gets the disabled pass and a highlight edge one pixel down and right.
                constantAlpha = 151;
            } else {
                Pass(picture, ppDisable);
                AddShadow(picture, 1, SystemColor(COLOR_BTNHIGHLIGHT), false);
            }
            break;
        case idmFaded:
            Pass(picture, ppGrey);
            constantAlpha = 64;
            break;
        case idmGrayScale: Pass(picture, ppGreyAverage); break;
        case idmDingy: Pass(picture, ppLighten); break;
        case idmShadowed:
            AddShadow(picture, 2, SystemColor(COLOR_BTNSHADOW), true);
            // The picture grew by 2 each way, so the target grows by 1 on each side to keep the
            // scale: 16 x 16 at 4..20 becomes 18 x 18 at 3..21. The image thus moves one pixel up
            // and left, and its shadow lies one pixel down and right of the old place.
            target = {target.Left - 1, target.Top - 1, target.Right + 1, target.Bottom + 1};
            break;
        case idmNormal: break;
    }

    // The scratch starts white, as a new bitmap does: a copy from a DC
    // whose surface ends inside the destination leaves the rest so.
    ScratchDib scratch(destRect.Width(), destRect.Height());
    if (!scratch.Made()) return;
    HDC scratchDC = scratch.dc();
    const TRect whole{0, 0, destRect.Width(), destRect.Height()};
    PatBlt(scratchDC, 0, 0, whole.Right, whole.Bottom, WHITENESS);
    if (backgroundBrush)
        FillRect(scratchDC, &whole, backgroundBrush);
    else
        BitBlt(scratchDC, 0, 0, whole.Right, whole.Bottom, dc, destRect.Left, destRect.Top, SRCCOPY);
    ScratchDib image(picture.width, picture.height);
    // The size test keeps the copy from reading past the end of the pixels. If it fails, the
    // background alone is still copied to the DC.
    if (image.Made() && picture.pixels.size() >= image.count()) {
        std::copy_n(picture.pixels.begin(), image.count(), image.bits());
        DrawAlphaBitmap(scratchDC, image.dc(), target, constantAlpha, smooth, TRect{0, 0, picture.width, picture.height});
    }
    CopyDCRect(dc, scratchDC, destRect, SRCCOPY, TPoint{0, 0});
}

}  // namespace foundation
