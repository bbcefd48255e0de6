// Device contexts over memory the caller owns, and the hooks the window
// system uses to turn such a DC into a window DC.
//
// A top-level window's backing store is a 32-bit BGRA, top-down surface. The
// window system makes one DC over it with CreateSurfaceDC and, for each child
// window or paint, sets that DC's origin (the window's client origin on the
// surface, in surface pixels) and its visible region (surface coordinates;
// what the window may paint: its area less clipped children and siblings, its
// update region during a paint). The application's own clip region
// (SelectClipRgn) is relative to the DC origin and is intersected with the
// visible region. RestoreDC never touches the origin or the visible region.
//
// As on the platform, drawing calls leave the alpha byte of the pixels they
// touch 0; 32-bit to 32-bit copies (SRCCOPY) and AlphaBlend carry alpha.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi_types.h"

namespace platform {

struct SurfaceDesc {
  std::uint8_t* bits = nullptr;  // top row; pixels are B, G, R, A bytes
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;  // bytes from one row to the next, at least width * 4
};

// A DC that draws straight into desc's memory; it behaves as a screen DC
// (32 bits per pixel, CreateCompatibleBitmap gives 32-bit bitmaps) and no
// bitmap can be selected into it. Null when desc is invalid. Free it with
// DeleteDC; the memory stays the caller's.
HDC CreateSurfaceDC(const SurfaceDesc& desc);
// Points the DC at other memory (after the store was resized).
bool SetSurfaceDCTarget(HDC dc, const SurfaceDesc& desc);

// The DC's origin on its surface: logical (0, 0) maps there before window and
// viewport origins apply.
bool SetDCOrigin(HDC dc, int x, int y);
// A copy of rgn becomes the visible region (surface coordinates); null means
// the whole surface.
bool SetDCVisibleRegion(HDC dc, HRGN rgn);
// An opaque value the window system attaches to its DCs (its window).
bool SetDCOwner(HDC dc, void* owner);
void* GetDCOwner(HDC dc);
// Puts the DC's drawing state back to a fresh DC's (objects, colours, modes,
// origins, clip region, saved states), as when a cached window DC is handed
// out again. Surface, DC origin, visible region and owner stay.
bool ResetDCState(HDC dc);

}  // namespace platform
