// Copies between bitmaps and device contexts: blits, bitmaps drawn into a
// DC, stretching, new and cloned bitmaps, image copies, and a 32-bit bitmap
// put into another bitmap through its mask.
#pragma once

#include "platform/base/geometry.h"
#include "platform/forms/bitmap.h"

namespace foundation {

void CopyDCRect(platform::HDC dest, platform::HDC source, const platform::TRect& destRect, platform::DWORD rop,
                const platform::TPoint& sourcePoint);
// The bitmap's palette is selected and realised for destinations of 8 bits
// or fewer.
void DrawBitmapToDC(platform::HDC dest, platform::TBitmap* bitmap, const platform::TRect& destRect,
                    platform::DWORD rop = platform::SRCCOPY, const platform::TPoint& sourcePoint = {0, 0});
// The whole source over the whole destination (SRCCOPY).
void StretchBitmapInto(platform::TBitmap* dest, platform::TBitmap* source);
// The caller owns the new bitmap.
platform::TBitmap* NewBitmapOfSize(int width, int height, platform::TPixelFormat format = platform::pfDevice);
platform::TBitmap* NewBitmapOfSize(const platform::TRect& rect, platform::TPixelFormat format = platform::pfDevice);
platform::TBitmap* NewBitmapOfSize(const platform::TSize& size, platform::TPixelFormat format = platform::pfDevice);
// A monochrome bitmap of the size (the caller's).
platform::TBitmap* CreateMaskBitmap(const platform::TSize& size);
// The destination takes the source's size and picture.
void CopyBitmapContent(platform::TBitmap* dest, platform::TBitmap* source);
platform::TBitmap* CloneBitmap(platform::TBitmap* bitmap);
// A DIB section copy (CopyImage); the caller deletes it.
platform::HBITMAP CopyBitmapImage(platform::HBITMAP bitmap);

class TcxBitmap32;
// The 32-bit picture's opaque part (its transparent colour taken out when
// it uses no alpha) turned into a mask and copied into `bitmap`.
void PutBitmap32IntoBitmap(TcxBitmap32* source, platform::TBitmap* bitmap);

}  // namespace foundation
