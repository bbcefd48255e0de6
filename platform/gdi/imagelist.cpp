// Image lists: storage of images and masks, adding, replacing, moving and
// drawing them (normal, transparent, blended, selected, disabled).
#include "platform/gdi/imagelist.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {
namespace {

// One image list. images and masks run in parallel: entry k of each holds cx * cy values, row by
// row from the top, and the mask entry exists even when the list has no ILC_MASK. Code that adds,
// removes or moves one must do the same to the other.
struct ImageListObj {
  int cx = 0, cy = 0;
  UINT flags = 0;
  COLORREF bk = CLR_NONE;
  std::vector<std::vector<std::uint32_t>> images;  // 0xAARRGGBB, cx * cy each
  std::vector<std::vector<std::uint8_t>> masks;    // 1: transparent
  HBITMAP stripImage = nullptr, stripMask = nullptr;

  bool masked() const { return flags & ILC_MASK; }
  // Discards the bitmaps that ImageList_GetImageInfo built as a cache. Whatever changes the
  // pixels, the number or the size of the images has to call this, or the next query would return
  // the old picture. Handles given out earlier end here too.
  void dropStrips() {
    for (HBITMAP* b : {&stripImage, &stripMask}) {
      if (!*b) continue;
      // ImageList_GetImageInfo pinned the bitmap, so the pin is lifted before the delete.
      if (auto o = gdi::GetBitmap(*b)) o->pinned = false;
      DeleteObject(*b);
      *b = nullptr;
    }
  }
  ~ImageListObj() { dropStrips(); }
};

struct Lists {
  std::mutex mu;
  // The map holds pointers, so a list keeps its address when the map grows and rehashes.
  std::unordered_map<std::uintptr_t, std::unique_ptr<ImageListObj>> lists;
  std::uintptr_t next = 0x7000000;
};

// The registry is allocated once and never freed, so it outlives other static objects that may
// still use lists at exit.
Lists& lists() {
  static Lists* l = new Lists;
  return *l;
}

// Turns a handle into its list, or null for an unknown handle. The lock covers the lookup only:
// the result is not owned and is valid until ImageList_Destroy removes the list.
ImageListObj* Get(HIMAGELIST h) {
  Lists& l = lists();
  std::lock_guard<std::mutex> lock(l.mu);
  auto it = l.lists.find(reinterpret_cast<std::uintptr_t>(h));
  return it == l.lists.end() ? nullptr : it->second.get();
}

// Cuts a bitmap (and its mask) into the list's cells.
bool Cut(ImageListObj& il, HBITMAP image, HBITMAP mask, std::vector<std::vector<std::uint32_t>>& imgs,
         std::vector<std::vector<std::uint8_t>>& msks) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  if (!gdi::BitmapPixels(image, &w, &h, px) || w == 0 || h == 0) return false;
  auto src = gdi::GetBitmap(image);
  bool hasAlpha = src && src->surface.bpp == 32;
  int mw = 0, mh = 0;
  std::vector<std::uint32_t> mpx;
  bool haveMask = mask && gdi::BitmapPixels(mask, &mw, &mh, mpx);
  // Only whole cells count, but there is at least one. With cx = 16, a bitmap 50 wide gives 3
  // cells and its last 2 columns are ignored; one 10 wide gives a single cell.
  int count = std::max(1, w / il.cx);
  for (int k = 0; k < count; ++k) {
    // Pixels beyond the bitmap's edge keep these zeros: black, and opaque as far as the mask goes.
    std::vector<std::uint32_t> img(static_cast<std::size_t>(il.cx) * il.cy, 0);
    std::vector<std::uint8_t> m(img.size(), 0);
    for (int y = 0; y < il.cy; ++y)
      for (int x = 0; x < il.cx; ++x) {
        int sx = k * il.cx + x;
        std::size_t i = static_cast<std::size_t>(y) * il.cx + x;
        if (sx < w && y < h) {
          std::uint32_t p = px[static_cast<std::size_t>(y) * w + sx];
          // The top byte is kept only from a 32-bit source; for other depths it is cleared.
          img[i] = hasAlpha ? p : (p & 0xFFFFFF);
        }
        // White in the mask bitmap means transparent. Without a mask, or outside its area, the
        // pixel stays opaque.
        if (haveMask && sx < mw && y < mh)
          m[i] = (mpx[static_cast<std::size_t>(y) * mw + sx] & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
      }
    imgs.push_back(std::move(img));
    msks.push_back(std::move(m));
  }
  return true;
}

// Moves each of the three colour channels of p towards c by the given percentage. A channel of 200
// blended 25 percent towards 100 becomes 200 + (-100 * 25) / 100 = 175. The top byte of the result
// is zero.
std::uint32_t BlendWith(std::uint32_t p, std::uint32_t c, int percent) {
  std::uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    int a = (p >> sh) & 0xFF, b = (c >> sh) & 0xFF;
    out |= static_cast<std::uint32_t>(a + (b - a) * percent / 100) << sh;
  }
  return out;
}

// Draws cell pixels through f(index) -> (draw?, colour) at (x, y) in logical
// coordinates, honouring the DC's origins and clip. The pixels drawn side by
// side are written as one run: a glyph's rows are mostly such runs.
template <typename F>
bool PaintCells(HDC hdc, int x, int y, int w, int h, int cx, F&& f) {
  gdi::DCObj* dc = gdi::DCFrom(hdc);
  gdi::Surface* s = dc ? dc->target() : nullptr;
  if (!s) return false;
  // The rectangle in device coordinates. w must not exceed cx, or the index passed to f would run
  // on into the cell's next row.
  TRect dr{x + dc->dx(), y + dc->dy(), x + w + dc->dx(), y + h + dc->dy()};
  gdi::Region area = dc->effectiveClip();
  area.intersect(dr);
  int n = 0;
  const pixman_box32_t* b = area.boxes(&n);
  constexpr int kRun = 256;
  std::uint32_t run[kRun];
  for (int i = 0; i < n; ++i)
    for (int py = b[i].y1; py < b[i].y2; ++py) {
      // Arranged so that rowStart + px is the cell index. With dr at (10, 5), cx = 16 and the
      // pixel (12, 6), it is 16 - 10 + 12 = 18: row 1, column 2. The value may wrap below zero
      // here; adding px wraps it back, as the arithmetic is unsigned.
      const std::size_t rowStart = static_cast<std::size_t>(py - dr.Top) * cx - dr.Left;
      for (int px = b[i].x1; px < b[i].x2;) {
        const int start = px;
        int count = 0;
        bool hole = false;
        // A run ends at the box edge, at a pixel f declines, or when the buffer is full. A stretch
        // of 300 drawn pixels goes out as 256 and then 44.
        while (px < b[i].x2 && count < kRun) {
          std::uint32_t c;
          if (!f(rowStart + px, &c)) {
            hole = true;
            break;
          }
          run[count++] = c & 0xFFFFFF;
          ++px;
        }
        if (count > 0) gdi::WriteRow(*s, py, start, count, run);
        // Steps over the declined pixel; without this the outer loop would meet it again for ever.
        if (hole) ++px;
      }
    }
  // True even if the clip left nothing to draw; false means there was no DC or no surface.
  return true;
}

}  // namespace

// Makes an empty list; the last two arguments are ignored. A side must be between 1 and 4096.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto il = std::make_unique<ImageListObj>();
  il->cx = cx;
  il->cy = cy;
  il->flags = flags;
  Lists& l = lists();
  std::lock_guard<std::mutex> lock(l.mu);
  // The handle is a number used as a map key, never an address to follow. Numbers go up by 16 and
  // are not reused after a destroy.
  l.next += 16;
  l.lists.emplace(l.next, std::move(il));
  return reinterpret_cast<HIMAGELIST>(l.next);
}

bool ImageList_Destroy(HIMAGELIST h) {
  Lists& l = lists();
  // Declared outside the locked block so that the list's destructor, which deletes the strip
  // bitmaps, runs after the mutex is released.
  std::unique_ptr<ImageListObj> gone;
  {
    std::lock_guard<std::mutex> lock(l.mu);
    auto it = l.lists.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == l.lists.end()) return false;
    gone = std::move(it->second);
    l.lists.erase(it);
  }
  return true;
}

int ImageList_GetImageCount(HIMAGELIST h) {
  ImageListObj* il = Get(h);
  return il ? static_cast<int>(il->images.size()) : 0;
}

bool ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  ImageListObj* il = Get(h);
  if (!il || !cx || !cy) return false;
  *cx = il->cx;
  *cy = il->cy;
  return true;
}

bool ImageList_SetIconSize(HIMAGELIST h, int cx, int cy) {
  ImageListObj* il = Get(h);
  if (!il || cx <= 0 || cy <= 0) return false;
  il->cx = cx;
  il->cy = cy;
  // Stored cells have the old cx * cy layout and cannot be read with the new size, so the list is
  // emptied.
  il->images.clear();
  il->masks.clear();
  il->dropStrips();
  return true;
}

COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF c) {
  ImageListObj* il = Get(h);
  if (!il) return CLR_NONE;
  COLORREF old = il->bk;
  il->bk = c;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST h) {
  ImageListObj* il = Get(h);
  return il ? il->bk : CLR_NONE;
}

// Appends every cell cut from the bitmap and returns the index of the first, or -1. A bitmap 48
// wide added to a list of four 16-pixel images returns 4 and leaves seven. A list without ILC_MASK
// ignores the mask argument.
int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask) {
  ImageListObj* il = Get(h);
  if (!il) return -1;
  std::vector<std::vector<std::uint32_t>> imgs;
  std::vector<std::vector<std::uint8_t>> msks;
  // Cutting into temporaries leaves the list untouched on failure.
  if (!Cut(*il, image, il->masked() ? mask : nullptr, imgs, msks)) return -1;
  int first = static_cast<int>(il->images.size());
  for (std::size_t i = 0; i < imgs.size(); ++i) {
    il->images.push_back(std::move(imgs[i]));
    il->masks.push_back(std::move(msks[i]));
  }
  il->dropStrips();
  return first;
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF maskColor) {
  ImageListObj* il = Get(h);
  auto bmp = gdi::GetBitmap(image);
  if (!il || !bmp) return -1;
  gdi::Surface& s = bmp->surface;
  // The key is brought to what the surface's own format can hold, so that it can equal the pixels
  // read back from it.
  std::uint32_t key = gdi::Quantize(s, gdi::ToPixel(maskColor));
  // The mask marks the key colour; those pixels of the image become black.
  HBITMAP mask = CreateBitmap(s.width, s.height, 1, 1, nullptr);
  auto m = gdi::GetBitmap(mask);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(s.width));
  for (int y = 0; y < s.height; ++y) {
    gdi::ReadRow(s, y, 0, s.width, row.data());
    for (int x = 0; x < s.width; ++x)
      if (row[static_cast<std::size_t>(x)] == key) {
        gdi::WritePixel(m->surface, x, y, 0xFFFFFF);
        // This writes into the caller's bitmap, which stays changed after the call.
        gdi::WritePixel(s, x, y, 0);
      }
  }
  UINT saved = il->flags;
  // ImageList_Add passes the mask on only for a masked list, so the flag is set for the duration
  // of the call and then put back.
  il->flags |= ILC_MASK;
  int r = ImageList_Add(h, image, mask);
  il->flags = saved;
  DeleteObject(mask);
  return r;
}

// Only the first cell of the bitmap is used, however wide it is; Cut yields at least one when it
// succeeds.
bool ImageList_Replace(HIMAGELIST h, int index, HBITMAP image, HBITMAP mask) {
  ImageListObj* il = Get(h);
  if (!il || index < 0 || index >= static_cast<int>(il->images.size())) return false;
  std::vector<std::vector<std::uint32_t>> imgs;
  std::vector<std::vector<std::uint8_t>> msks;
  if (!Cut(*il, image, il->masked() ? mask : nullptr, imgs, msks)) return false;
  il->images[static_cast<std::size_t>(index)] = std::move(imgs[0]);
  il->masks[static_cast<std::size_t>(index)] = std::move(msks[0]);
  il->dropStrips();
  return true;
}

bool ImageList_Remove(HIMAGELIST h, int index) {
  ImageListObj* il = Get(h);
  if (!il) return false;
  // An index of -1 removes every image. Otherwise the images after the removed one move down by
  // one index.
  if (index == -1) {
    il->images.clear();
    il->masks.clear();
  } else {
    if (index < 0 || index >= static_cast<int>(il->images.size())) return false;
    il->images.erase(il->images.begin() + index);
    il->masks.erase(il->masks.begin() + index);
  }
  il->dropStrips();
  return true;
}

bool ImageList_Copy(HIMAGELIST dst, int dstIndex, HIMAGELIST src, int srcIndex, UINT flags) {
  ImageListObj* d = Get(dst);
  ImageListObj* s = Get(src);
  // Copying works within one list only; two different lists are refused.
  if (!d || d != s) return false;
  int n = static_cast<int>(d->images.size());
  if (dstIndex < 0 || dstIndex >= n || srcIndex < 0 || srcIndex >= n) return false;
  auto di = static_cast<std::size_t>(dstIndex), si = static_cast<std::size_t>(srcIndex);
  if (flags & ILCF_SWAP) {
    std::swap(d->images[di], d->images[si]);
    std::swap(d->masks[di], d->masks[si]);
  } else {
    d->images[di] = d->images[si];
    d->masks[di] = d->masks[si];
  }
  d->dropStrips();
  return true;
}

bool ImageList_GetImageInfo(HIMAGELIST h, int index, IMAGEINFO* info) {
  ImageListObj* il = Get(h);
  int n = il ? static_cast<int>(il->images.size()) : 0;
  if (!il || !info || index < 0 || index >= n) return false;
  // The strips are built on the first query and reused until dropStrips. The index check above
  // guarantees at least one image here.
  if (!il->stripImage) {
    // One row of every image: a list wider than a bitmap may be has no strip.
    long long stripWidth = static_cast<long long>(il->cx) * n;
    if (!gdi::BitmapSizeAllowed(stripWidth, il->cy, 32)) return false;
    void* bits = nullptr;
    HBITMAP image = gdi::NewTopDownDIB(static_cast<int>(stripWidth), il->cy, 32, &bits);
    HBITMAP mask = CreateBitmap(static_cast<int>(stripWidth), il->cy, 1, 1, nullptr);
    auto img = gdi::GetBitmap(image);
    auto msk = gdi::GetBitmap(mask);
    if (!img || !msk) {
      DeleteObject(image);
      DeleteObject(mask);
      return false;
    }
    il->stripImage = image;
    il->stripMask = mask;
    for (int k = 0; k < n; ++k)
      for (int y = 0; y < il->cy; ++y) {
        const std::uint32_t* src = &il->images[static_cast<std::size_t>(k)][static_cast<std::size_t>(y) * il->cx];
        // The target offset is in bytes, 4 to a pixel: with cx = 16, image 2 starts at byte 128 of
        // the row.
        std::memcpy(img->surface.row(y) + 4 * k * il->cx, src, 4 * static_cast<std::size_t>(il->cx));
        for (int x = 0; x < il->cx; ++x)
          if (il->masks[static_cast<std::size_t>(k)][static_cast<std::size_t>(y) * il->cx + x])
            gdi::WritePixel(msk->surface, k * il->cx + x, y, 0xFFFFFF);
      }
    img->pinned = true;
    msk->pinned = true;
  }
  info->hbmImage = il->stripImage;
  // The mask strip is built for any list but handed out only for a masked one.
  info->hbmMask = il->masked() ? il->stripMask : nullptr;
  info->Unused1 = info->Unused2 = 0;
  // Image 2 of a 16-pixel list spans columns 32 to 48, the right edge excluded.
  info->rcImage = {index * il->cx, 0, (index + 1) * il->cx, il->cy};
  return true;
}

// Picks a colour for each cell pixel and lets PaintCells write it. The stored top byte plays no
// part: a pixel is either written in full or skipped.
bool ImageList_DrawEx(HIMAGELIST h, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style) {
  ImageListObj* il = Get(h);
  if (!il || index < 0 || index >= static_cast<int>(il->images.size())) return false;
  const auto& img = il->images[static_cast<std::size_t>(index)];
  const auto& msk = il->masks[static_cast<std::size_t>(index)];
  // Zero or less means the full cell, and larger values are cut to it. Nothing is stretched.
  int w = dx > 0 ? std::min(dx, il->cx) : il->cx, hgt = dy > 0 ? std::min(dy, il->cy) : il->cy;
  if (bk == CLR_DEFAULT) bk = il->bk;
  // Masked-out pixels are skipped if the style asks for it or there is no background colour;
  // otherwise they are filled with the background.
  bool transparent = il->masked() && ((style & ILD_TRANSPARENT) || bk == CLR_NONE);
  // The 50 percent style wins if both are set.
  int blend = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
  std::uint32_t blendColor = gdi::ToPixel(fg == CLR_DEFAULT || fg == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT) : fg);
  std::uint32_t back = gdi::ToPixel(bk == CLR_NONE ? 0 : bk);
  // Draws the mask itself, white where transparent and black elsewhere; blending and background
  // have no effect.
  if (style & ILD_MASK) {
    return PaintCells(dc, x, y, w, hgt, il->cx, [&](std::size_t i, std::uint32_t* c) {
      *c = (il->masked() && msk[i]) ? 0xFFFFFF : 0;
      return true;
    });
  }
  return PaintCells(dc, x, y, w, hgt, il->cx, [&](std::size_t i, std::uint32_t* c) {
    bool hole = il->masked() && msk[i];
    if (hole && transparent) return false;
    std::uint32_t p = hole ? back : (img[i] & 0xFFFFFF);
    if (blend && !hole) p = BlendWith(p, blendColor, blend);
    *c = p;
    return true;
  });
}

bool ImageList_Draw(HIMAGELIST h, int index, HDC dc, int x, int y, UINT style) {
  // Zero sizes and default colours select the whole cell, the list's own background and the system
  // highlight as blend colour.
  return ImageList_DrawEx(h, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

bool ImageList_DrawDisabled(HIMAGELIST h, int index, HDC dc, int x, int y) {
  ImageListObj* il = Get(h);
  if (!il || index < 0 || index >= static_cast<int>(il->images.size())) return false;
  const auto& img = il->images[static_cast<std::size_t>(index)];
  const auto& msk = il->masks[static_cast<std::size_t>(index)];
  // The shape is the opaque pixels that are not light: light parts of the
  // image vanish into the face, as in the classic disabled look.
  auto shape = [&](std::size_t i) {
    if (il->masked() && msk[i]) return false;
    std::uint32_t p = img[i];
    // The weights add up to 100, so a grey keeps its own value: 0xC0C0C0 gives 192 and is left
    // out, 0x808080 gives 128 and is drawn.
    int lum = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
    return lum < 192;
  };
  std::uint32_t hi = gdi::ToPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
  std::uint32_t sh = gdi::ToPixel(GetSysColor(COLOR_BTNSHADOW));
  // The highlight copy, one pixel down and right, goes first so that the shadow copy covers it
  // where they overlap and only an edge shows.
  PaintCells(dc, x + 1, y + 1, il->cx, il->cy, il->cx, [&](std::size_t i, std::uint32_t* c) {
    *c = hi;
    return shape(i);
  });
  return PaintCells(dc, x, y, il->cx, il->cy, il->cx, [&](std::size_t i, std::uint32_t* c) {
    *c = sh;
    return shape(i);
  });
}

// Replaces out with five 32-bit numbers (width, height, flags, background, image count), then for
// each image its pixels at 4 bytes each and its mask at one byte per pixel. Two 16 by 16 images
// take 20 + 2 * (1024 + 256) = 2580 bytes. For an unknown handle out is left as it was.
bool ImageList_Write(HIMAGELIST h, std::vector<std::uint8_t>& out) {
  ImageListObj* il = Get(h);
  if (!il) return false;
  out.clear();
  auto put = [&](std::uint32_t v) {
    // Lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(il->cx));
  put(static_cast<std::uint32_t>(il->cy));
  put(il->flags);
  put(il->bk);
  put(static_cast<std::uint32_t>(il->images.size()));
  for (std::size_t k = 0; k < il->images.size(); ++k) {
    for (std::uint32_t p : il->images[k]) put(p);
    out.insert(out.end(), il->masks[k].begin(), il->masks[k].end());
  }
  return true;
}

}  // namespace platform
