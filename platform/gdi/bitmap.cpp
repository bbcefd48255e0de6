// Bitmaps: device-dependent bitmaps, DIB sections, and moving pixels between
// bitmaps and caller memory in any DIB format (GetDIBits, SetDIBits).
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {
namespace gdi {
namespace {

bool ValidBpp(int bpp) {
  return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// The number of colour table entries behind a header. A zero biClrUsed means the full table, and a
// larger count is cut to what the depth can index: at 8 bits, both 0 and 300 give 256. Above 8
// bits it is 0.
int ColorCount(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  return h.biClrUsed ? static_cast<int>(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount))
                     : 1 << h.biBitCount;
}

// DIB rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, rounded up to three 32-bit
// units, or 12 bytes.
std::size_t RowBytes(int w, int bpp) { return ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4; }

// The default colour tables for reading pixels into palette formats.
std::vector<RGBQUAD> DefaultPalette(int bpp) {
  std::vector<RGBQUAD> pal;
  if (bpp == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (bpp == 4) {
    static const BYTE vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                    {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                    {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // The table lists red first while RGBQUAD stores blue first, hence the reversed indexes.
    for (auto& c : vga) pal.push_back(RGBQUAD{c[2], c[1], c[0], 0});
    return pal;
  }
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        pal.push_back(RGBQUAD{static_cast<BYTE>(b * 51), static_cast<BYTE>(g * 51),
                              static_cast<BYTE>(r * 51), 0});
  // The colour cube fills 216 entries, and 40 greys complete the 256. Dividing by 39 makes the
  // last grey exactly 255.
  for (int i = 0; pal.size() < 256; ++i) {
    BYTE v = static_cast<BYTE>(i * 255 / 39);
    pal.push_back(RGBQUAD{v, v, v, 0});
  }
  return pal;
}

// A surface over caller memory described by a DIB header.
Surface WrapDIB(const BITMAPINFO* bmi, const void* bits, UINT usage) {
  // Nothing is copied: the surface points into the caller's memory, which must outlive it. The
  // header must already have passed the size and depth checks, since the arithmetic here trusts
  // it. The const is cast away for the shared surface type; SetDIBits, which passes const bits,
  // just reads through it.
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  Surface s;
  s.width = h.biWidth;
  s.height = std::abs(h.biHeight);
  s.bpp = h.biBitCount;
  std::size_t rb = RowBytes(s.width, s.bpp);
  auto* base = static_cast<std::uint8_t*>(const_cast<void*>(bits));
  if (h.biHeight < 0) {
    s.top = base;
    s.pitch = static_cast<std::ptrdiff_t>(rb);
  } else {
    // A bottom-up DIB stores its lowest row first, so the top row is the last in memory and the
    // pitch runs backwards. With 4 rows of 12 bytes, top is base + 36, the pitch is -12 and row 3
    // lands on base. Callers can then count rows from the top in both layouts.
    s.top = base + rb * (s.height > 0 ? s.height - 1 : 0);
    s.pitch = -static_cast<std::ptrdiff_t>(rb);
  }
  if (s.bpp <= 8 && usage == DIB_RGB_COLORS)
    s.palette.assign(bmi->bmiColors, bmi->bmiColors + ColorCount(h));
  // Palette indexes that do not come with RGB colours are read through the default table, so a
  // palette format has colours either way.
  if (s.bpp <= 8 && s.palette.empty()) s.palette = DefaultPalette(s.bpp);
  if (s.bpp == 16) {
    if (h.biCompression == BI_BITFIELDS) {
      // With BI_BITFIELDS the three channel masks stand where the colour table would be. Plain
      // 16-bit DIBs are 5-5-5.
      std::memcpy(s.masks, bmi->bmiColors, sizeof s.masks);
    } else {
      s.masks[0] = 0x7C00;
      s.masks[1] = 0x03E0;
      s.masks[2] = 0x001F;
    }
  }
  return s;
}

// Compared without abs(), which has no value for the most negative height.
bool ValidSize(const BITMAPINFOHEADER& h) {
  return h.biWidth >= 0 && h.biWidth <= 32768 && h.biHeight >= -32768 && h.biHeight <= 32768;
}

// Accepts a header that WrapDIB can describe: no null, a size within limits, a known depth and
// uncompressed pixels. Run-length and other encodings are refused, as rows could not be found by a
// fixed pitch.
bool ValidInfo(const BITMAPINFO* bmi) {
  if (!bmi) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  return ValidSize(h) && ValidBpp(h.biBitCount) &&
         (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS);
}

// Copies rows between formats; 32-bit to 32-bit keeps the alpha bytes.
void CopyRows(const Surface& from, Surface& to, int fromY, int toY, int lines, int w) {
  // Rows of differing formats pass through this 32-bit buffer, so no pair of formats needs its own
  // converter. There is no clipping here: the caller must keep the rows and the width within both
  // surfaces.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
  for (int i = 0; i < lines; ++i) {
    if (from.bpp == 32 && to.bpp == 32) {
      std::memcpy(to.row(toY + i), from.row(fromY + i), 4 * static_cast<std::size_t>(w));
      continue;
    }
    ReadRow(from, fromY + i, 0, w, row.data());
    WriteRow(to, toY + i, 0, w, row.data());
  }
}

HBITMAP NewHandle(std::shared_ptr<BitmapObj> b) {
  return b ? reinterpret_cast<HBITMAP>(Register(b)) : nullptr;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
  if (planes != 1 || !ValidBpp(static_cast<int>(bpp)) || w < 0 || h < 0) return nullptr;
  // An empty bitmap is not an error; it yields the shared one-bit default bitmap instead of a new
  // object.
  if (w == 0 || h == 0) return HandleOf<HBITMAP>(*DefaultMonoBitmap());
  auto b = NewBitmap(w, h, static_cast<int>(bpp), false, true);
  if (!b) return nullptr;
  if (bpp <= 8 && bpp > 1) b->surface.palette = DefaultPalette(static_cast<int>(bpp));
  if (bits) {
    // The bits given here are padded to two bytes per row, while RowBytes pads to four. At 24 bits
    // and 3 pixels that is 10 bytes against 12, so the rows are copied one by one.
    std::size_t src = ((static_cast<std::size_t>(w) * bpp + 15) / 16) * 2;
    std::size_t dst = RowBytes(w, static_cast<int>(bpp));
    for (int y = 0; y < h; ++y)
      std::memcpy(b->surface.row(y), static_cast<const std::uint8_t*>(bits) + src * y,
                  std::min(src, dst));
  }
  return NewHandle(b);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int w, int h) {
  // Without a DC, or with one that has no target surface, the bitmap gets 32 bits; otherwise it
  // takes the depth of that surface.
  int bpp = 32;
  if (DCObj* dc = hdc ? gdi::DCFrom(hdc) : nullptr) {
    Surface* s = dc->target();
    if (s) bpp = s->bpp;
  }
  if (w == 0 || h == 0) return HandleOf<HBITMAP>(*DefaultMonoBitmap());
  auto b = NewBitmap(w, h, bpp, false, true);
  if (!b) return nullptr;
  // At 8 bits or less, pixels are just indexes, so the DC's palette is copied too; otherwise the
  // same index could mean another colour in the new bitmap.
  if (DCObj* dc = hdc ? gdi::DCFrom(hdc) : nullptr)
    if (Surface* s = dc->target(); s && bpp <= 8) b->surface.palette = s->palette;
  return NewHandle(b);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, void*, DWORD) {
  // The output pointer is cleared before any check, so a failed call does not leave an old address
  // in it.
  if (bits) *bits = nullptr;
  if (!ValidInfo(bmi) || bmi->bmiHeader.biWidth == 0 || bmi->bmiHeader.biHeight == 0)
    return nullptr;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  auto b = NewBitmap(h.biWidth, std::abs(h.biHeight), h.biBitCount, true, h.biHeight < 0);
  if (!b) return nullptr;
  // The wrapper serves to parse the colour table and masks from the header; its pointers are not
  // used, as the new bitmap has its own surface.
  Surface wrapped = WrapDIB(bmi, b->storage.get(), usage);
  b->surface.palette = wrapped.palette;
  if (h.biBitCount == 16) std::memcpy(b->surface.masks, wrapped.masks, sizeof wrapped.masks);
  // The caller gets the bitmap's own storage, not a copy: writes through it change the bitmap, and
  // it must not be used after the bitmap is gone.
  if (bits) *bits = b->storage.get();
  return NewHandle(b);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage) {
  if (!bih || !ValidSize(*bih)) return nullptr;
  // The header supplies just the size. The depth follows the DC, and SetDIBits converts the
  // initial pixels from the format that bmi describes.
  HBITMAP bmp = CreateCompatibleBitmap(hdc, bih->biWidth, std::abs(bih->biHeight));
  if (bmp && (init & CBM_INIT) && bits && bmi)
    SetDIBits(hdc, bmp, 0, static_cast<UINT>(std::abs(bih->biHeight)), bits, bmi, usage);
  return bmp;
}

// Works in three ways: with no bits and a zero depth it fills in the header to describe the
// bitmap; with no bits but a given depth it fills in the colour table and image size; with bits it
// also copies pixels. The first two return the bitmap's height, the last the number of lines
// copied, and 0 means failure.
int GetDIBits(HDC, HBITMAP hbmp, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage) {
  auto b = GetBitmap(hbmp);
  if (!b || !bmi) return 0;
  BITMAPINFOHEADER& h = bmi->bmiHeader;
  const Surface& s = b->surface;
  if (!bits && h.biBitCount == 0) {
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(s.bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(RowBytes(s.width, s.bpp) * s.height);
    h.biClrUsed = 0;
    return s.height;
  }
  if (!ValidBpp(h.biBitCount) || !ValidSize(h)) return 0;
  std::vector<RGBQUAD> pal;
  if (h.biBitCount <= 8) {
    // The bitmap's own colours are kept when the depths match; otherwise the pixels are converted
    // to the default table.
    pal = (s.bpp == h.biBitCount && !s.palette.empty()) ? s.palette : DefaultPalette(h.biBitCount);
    pal.resize(std::size_t{1} << h.biBitCount);
    // Writes the full table of 2, 16 or 256 entries, whatever biClrUsed said, so the caller's
    // structure must have room for them.
    if (usage == DIB_RGB_COLORS) std::copy(pal.begin(), pal.end(), bmi->bmiColors);
    h.biClrUsed = 0;
  }
  h.biSizeImage = static_cast<DWORD>(RowBytes(h.biWidth, h.biBitCount) * std::abs(h.biHeight));
  if (!bits) return s.height;
  if (h.biWidth != s.width) return 0;
  Surface out = WrapDIB(bmi, bits, usage);
  out.palette = pal;
  int total = std::min(out.height, s.height);
  // This must come before the subtraction below, which is unsigned and would wrap for a start past
  // the end. With 100 lines, start 90 and 20 lines asked for, 10 are copied.
  if (start >= static_cast<UINT>(total)) return 0;
  int n = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(total) - start));
  // Scan line numbers count from the bottom of the DIB; the buffer holds
  // only the lines asked for, the first of them at its start.
  bool bottomUp = h.biHeight > 0;
  for (int i = 0; i < n; ++i) {
    int line = static_cast<int>(start) + i;
    int srcY = bottomUp ? s.height - 1 - line : line;
    int dstY = bottomUp ? out.height - 1 - i : i;
    CopyRows(s, out, srcY, dstY, 1, s.width);
  }
  return n;
}

int SetDIBits(HDC, HBITMAP hbmp, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage) {
  auto b = GetBitmap(hbmp);
  // Stock bitmaps are shared, so writing to one is refused.
  if (!b || b->stock || !bits || !ValidInfo(bmi)) return 0;
  Surface in = WrapDIB(bmi, bits, usage);
  Surface& s = b->surface;
  bool bottomUp = bmi->bmiHeader.biHeight > 0;
  int total = std::min(in.height, s.height);
  if (start >= static_cast<UINT>(total)) return 0;
  int n = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(total) - start));
  // Unlike GetDIBits, the widths may differ here; the common part is copied and the rest of each
  // row keeps its pixels.
  int w = std::min(in.width, s.width);
  // The buffer holds the lines from start on, the first at its start.
  for (int i = 0; i < n; ++i) {
    int line = static_cast<int>(start) + i;
    // The buffer row depends on i alone, the bitmap row on the scan line. With both 10 high,
    // bottom-up and start 2, the first copy goes from row 9, the buffer's start, to row 7.
    int srcY = bottomUp ? in.height - 1 - i : i;
    int dstY = bottomUp ? s.height - 1 - line : line;
    CopyRows(in, s, srcY, dstY, 1, w);
  }
  return n;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  if (!bits || !ValidInfo(bmi)) return 0;
  const BITMAPINFOHEADER& hd = bmi->bmiHeader;
  BITMAPINFO info = *bmi;
  info.bmiHeader.biHeight = -std::abs(hd.biHeight);
  void* mem = nullptr;
  HBITMAP tmp = CreateDIBSection(hdc, &info, usage, &mem, nullptr, 0);
  if (!tmp) return 0;
  // The source is first converted into a temporary bitmap, so that StretchBlt can do the scaling
  // and the raster operation as between two DCs.
  SetDIBits(hdc, tmp, 0, static_cast<UINT>(std::abs(hd.biHeight)), bits, bmi, usage);
  HDC mdc = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mdc, tmp);
  // Source y counts from the bottom for bottom-up DIBs.
  int srcY = hd.biHeight > 0 ? std::abs(hd.biHeight) - sy - sh : sy;
  bool ok = StretchBlt(hdc, x, y, w, h, mdc, sx, srcY, sw, sh, rop);
  // The old bitmap goes back in before the cleanup, as GDI does not delete a bitmap that is still
  // selected into a DC.
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(tmp);
  return ok ? h : 0;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  (void)start;
  (void)lines;
  // Source and target get the same size, so the pixels are copied one to one, without scaling.
  return StretchDIBits(hdc, x, y, static_cast<int>(w), static_cast<int>(h), sx, sy,
                       static_cast<int>(w), static_cast<int>(h), bits, bmi, usage, SRCCOPY)
             ? static_cast<int>(h)
             : 0;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !colors || s->bpp > 8) return 0;
  UINT n = 0;
  // Stops at the end of the palette: from 16 colours, start 10 and count 20 give 6. A start past
  // the end gives 0.
  for (UINT i = start; i < s->palette.size() && n < count; ++i) colors[n++] = s->palette[i];
  return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !colors || s->bpp > 8) return 0;
  UINT n = 0;
  // Replaces existing entries and does not lengthen the palette, so the result can be less than
  // count. Pixels keep their indexes and take on the new colours.
  for (UINT i = start; i < s->palette.size() && n < count; ++i) s->palette[i] = colors[n++];
  return n;
}

bool GetBitmapDimensionEx(HBITMAP bmp, TSize* size) {
  if (!GetBitmap(bmp) || !size) return false;
  *size = {0, 0};
  return true;
}

bool GdiFlush() { return true; }

}  // namespace platform
