// Copies of bitmaps (CopyImage).
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"

namespace platform {

// Makes a new bitmap of the wanted size and draws the source into it through two memory DCs. The
// flags choose the kind of copy: a DIB section in the source's format, a monochrome bitmap, or a
// compatible one. A width or height of zero or less takes the source's own, and equal sizes are
// copied without stretching. The caller owns the result; null means the input was refused or
// creation failed.
HGDIOBJ CopyImage(HGDIOBJ image, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_BITMAP || !image || GetObjectType(image) != OBJ_BITMAP) return nullptr;
  auto* source = static_cast<HBITMAP>(image);
  BITMAP bm{};
  if (!GetObject(source, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
  const int w = cx > 0 ? cx : bm.bmWidth;
  const int h = cy > 0 ? cy : bm.bmHeight;
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP copy = nullptr;
  if (flags & LR_CREATEDIBSECTION) {
    // The source's own format, colour table included.
    std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    GetDIBits(screen, source, 0, static_cast<UINT>(bm.bmHeight), nullptr, bmi, DIB_RGB_COLORS);
    bmi->bmiHeader.biWidth = w;
    bmi->bmiHeader.biHeight = h;
    // The size filled in for the source no longer fits once width and height are replaced.
    bmi->bmiHeader.biSizeImage = 0;
    void* bits = nullptr;
    copy = CreateDIBSection(screen, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  } else if (flags & LR_MONOCHROME || bm.bmBitsPixel == 1) {
    copy = CreateBitmap(w, h, 1, 1, nullptr);
  } else {
    copy = CreateCompatibleBitmap(nullptr, w, h);
  }
  if (copy) {
    HDC src = CreateCompatibleDC(nullptr);
    HDC dst = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, source);
    HGDIOBJ oldDst = SelectObject(dst, copy);
    if (w == bm.bmWidth && h == bm.bmHeight) {
      BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
    } else {
      SetStretchBltMode(dst, COLORONCOLOR);
      StretchBlt(dst, 0, 0, w, h, src, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    // The earlier objects go back first, so the copy is handed out selected in no DC.
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
  }
  DeleteDC(screen);
  return copy;
}

}  // namespace platform
