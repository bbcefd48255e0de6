// Copies between bitmaps and device contexts.
#include "ui/foundation/graphics/bitmap_drawing.h"

#include "platform/gdi/gdi.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/alpha_bitmap.h"

namespace foundation {

using namespace platform;

// Moves pictures between bitmaps and device contexts with GDI blits. DrawBitmapToDC and CopyDCRect
// are the shared routes, and the bitmap-making functions meet in the NewBitmapOfSize that takes a
// width and height. Functions that blit into a bitmap through its canvas handle mark it modified
// afterwards, because GDI calls on the raw handle don't tell the bitmap object.
void CopyDCRect(HDC dest, HDC source, const TRect& destRect, DWORD rop, const TPoint& sourcePoint) {
    BitBlt(dest, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source, sourcePoint.X,
           sourcePoint.Y, rop);
}

void DrawBitmapToDC(HDC dest, TBitmap* bitmap, const TRect& destRect, DWORD rop, const TPoint& sourcePoint) {
    if (!bitmap || bitmap->Empty()) return;
    // The pass needs 32-bit pixels and changes them, so it runs on a temporary copy and the
    // caller's bitmap stays as it was.
    if (PlatformFlags().Platform9x && GetDeviceCaps(dest, BITSPIXEL) == 32 && BitmapBitsPerPixel(*bitmap) < 32) {
        TcxAlphaBitmap copy(bitmap->Width(), bitmap->Height());
        copy.CopyBitmap(bitmap);
        copy.RunPass(ppClearAlpha);
        CopyDCRect(dest, copy.Canvas()->Handle(), destRect, rop, sourcePoint);
        return;
    }
    // Palettes only matter on destinations of 8 bits or fewer, which this
    // graphics layer draws as true colour.
    CopyDCRect(dest, bitmap->Canvas()->Handle(), destRect, rop, sourcePoint);
}

void StretchBitmapInto(TBitmap* dest, TBitmap* source) {
    if (!dest || !source || dest->Empty() || source->Empty()) return;
    StretchBlt(dest->Canvas()->Handle(), 0, 0, dest->Width(), dest->Height(), source->Canvas()->Handle(), 0, 0,
               source->Width(), source->Height(), SRCCOPY);
    dest->SetModified(true);
}

TBitmap* NewBitmapOfSize(int width, int height, TPixelFormat format) {
    auto* bitmap = new TBitmap();
    // The format is set first, so the size is applied to a bitmap already in that format.
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(width, height);
    return bitmap;
}

TBitmap* NewBitmapOfSize(const TRect& rect, TPixelFormat format) {
    return NewBitmapOfSize(rect.Width(), rect.Height(), format);
}

TBitmap* NewBitmapOfSize(const TSize& size, TPixelFormat format) { return NewBitmapOfSize(size.cx, size.cy, format); }

TBitmap* CreateMaskBitmap(const TSize& size) { return NewBitmapOfSize(size, pf1bit); }

void CopyBitmapContent(TBitmap* dest, TBitmap* source) {
    if (!dest || !source) return;
    // Resized first, since a blit can't reach beyond the destination's bounds. An empty source
    // leaves the destination at size 0 with nothing drawn.
    dest->SetSize(source->Width(), source->Height());
    DrawBitmapToDC(dest->Canvas()->Handle(), source, {0, 0, source->Width(), source->Height()});
    dest->SetModified(true);
}

TBitmap* CloneBitmap(TBitmap* bitmap) {
    auto* clone = new TBitmap();
    clone->Assign(bitmap);
    return clone;
}

HBITMAP CopyBitmapImage(HBITMAP bitmap) {
    // Zero width and height make CopyImage keep the original size.
    return static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void PutBitmap32IntoBitmap(TcxBitmap32* source, TBitmap* bitmap) {
    if (!source || !bitmap || source->Empty()) return;
    TcxAlphaBitmap copy(source->Width(), source->Height());
    copy.CopyBitmap(source);
    // Has to come before the mask pass: without alpha in use, this is what separates transparent
    // pixels from the rest, which get full opacity.
    if (!source->IsAlphaUsed()) copy.SetTransparentColor(source->TransparentColor());
    copy.RunPass(ppMask);
    bitmap->SetSize(copy.Width(), copy.Height());
    CopyDCRect(bitmap->Canvas()->Handle(), copy.Canvas()->Handle(), copy.WholeRect(), SRCCOPY, {0, 0});
    bitmap->SetModified(true);
}

}  // namespace foundation
