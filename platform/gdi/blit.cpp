// Blits: PatBlt, BitBlt, StretchBlt, MaskBlt, AlphaBlend, TransparentBlt and
// GradientFill, with the monochrome/colour conversion rules.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {
namespace gdi {
namespace {

// How source pixels turn into destination colours.
struct SourceRule {
  enum { Plain, MonoToColor, ColorToMono } kind = Plain;
  std::uint32_t fore = 0, back = 0;  // MonoToColor: 0 bits, 1 bits
  std::uint32_t srcBack = 0;         // ColorToMono: the source's background colour
};

// The direction of the conversion also decides whose colours apply: one-bit to colour takes the
// destination DC's text and background colours, while colour to one-bit takes the source DC's
// background. Surfaces of matching kind, and colour to colour of any depth, stay Plain.
SourceRule RuleFor(const DCObj& dst, const Surface& d, const DCObj& src, const Surface& s) {
  SourceRule r;
  // A one-bit source counts as device-dependent unless its DC is a memory DC holding a bitmap with
  // `dib` set. That exception stays Plain, so its pixels come from ReadRow and not from the
  // destination DC's colours.
  bool srcMonoDDB = s.bpp == 1 && (!src.memory || !src.st.bitmap || !src.st.bitmap->dib);
  if (s.bpp == 1 && d.bpp != 1 && srcMonoDDB) {
    r.kind = SourceRule::MonoToColor;
    r.fore = ToPixel(dst.st.textColor);
    r.back = ToPixel(dst.st.bkColor);
  } else if (d.bpp == 1 && s.bpp != 1) {
    r.kind = SourceRule::ColorToMono;
    // ReadSource tests for exact equality with pixels read from the source, so the colour is first
    // brought to what that surface can hold.
    r.srcBack = Quantize(s, ToPixel(src.st.bkColor));
  }
  return r;
}

// Neither x nor y is checked here, so callers must first cut the span to the source: BlitCore and
// MaskBlt clip it, and Resample asks for whole rows at a clamped y.
void ReadSource(const Surface& s, int y, int x, int n, const SourceRule& rule, std::uint32_t* out) {
  if (rule.kind == SourceRule::MonoToColor) {
    const std::uint8_t* row = s.row(y);
    for (int i = 0; i < n; ++i) {
      int xx = x + i;
      // The leftmost pixel is the top bit of its byte: xx = 10 reads byte 1 shifted right by 5.
      out[i] = ((row[xx >> 3] >> (7 - (xx & 7))) & 1) ? rule.back : rule.fore;
    }
    return;
  }
  ReadRow(s, y, x, n, out);
  if (rule.kind == SourceRule::ColorToMono)
    for (int i = 0; i < n; ++i) out[i] = out[i] == rule.srcBack ? 0xFFFFFFu : 0u;
}

// Copies w x h pixels from src (sx, sy) to dst rectangle (surface
// coordinates), combining by a ternary code, inside clip.
void BlitCore(Surface& d, const Region& clip, const TRect& dstRect, const Surface& s, int sx,
              int sy, const SourceRule& rule, const Paint& paint, std::uint8_t code) {
  // Only pixels that come from inside the source are drawn.
  TRect area = dstRect;
  // Adding these offsets to a destination coordinate gives the source coordinate. They may be
  // negative: sx = 5 drawn at Left = 20 gives offX = -15.
  int offX = sx - dstRect.Left, offY = sy - dstRect.Top;
  // With sx = -5 and Left = 20, offX is -25 and drawing starts at 25, which is source column 0.
  // The three lines below trim the other sides the same way, so later reads need no bounds checks.
  area.Left = std::max(area.Left, -offX);
  area.Top = std::max(area.Top, -offY);
  area.Right = std::min(area.Right, s.width - offX);
  area.Bottom = std::min(area.Bottom, s.height - offY);
  if (area.Left >= area.Right || area.Top >= area.Bottom) return;
  Region r = clip;
  r.intersect(area);
  if (r.empty()) return;

  // Sharing is recognised by the address of the first row, so two DCs over the same pixels are
  // caught as well.
  bool sameMemory = d.top == s.top;
  // 0xCC is the plain source copy. With equal 32-bit layouts and no conversion, rows can be moved
  // as bytes, top byte included.
  bool fast32 = d.bpp == 32 && s.bpp == 32 && rule.kind == SourceRule::Plain && code == 0xCC;
  // A copy within one surface reads everything before writing.
  std::vector<std::uint32_t> copy;
  const Surface* src = &s;
  Surface tmp;
  if (sameMemory) {
    // Only the bounding box of the clipped area is saved, not the whole surface.
    TRect b = r.box();
    int w = b.Width(), h = b.Height();
    copy.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      if (s.bpp == 32)
        std::memcpy(&copy[static_cast<std::size_t>(y) * w], s.row(b.Top + offY + y) + 4 * (b.Left + offX),
                    4 * static_cast<std::size_t>(w));
      else
        ReadRow(s, b.Top + offY + y, b.Left + offX, w, &copy[static_cast<std::size_t>(y) * w]);
    }
    tmp.top = reinterpret_cast<std::uint8_t*>(copy.data());
    tmp.pitch = 4 * w;
    tmp.width = w;
    tmp.height = h;
    tmp.bpp = 32;
    src = &tmp;
    // The snapshot's first pixel stands for the box's corner, so the offsets now lead from
    // destination coordinates into the snapshot. They must change together with `src`, and only
    // after the reads above, which still need the old values.
    offX = -b.Left;
    offY = -b.Top;
  }

  int n = 0;
  const pixman_box32_t* boxes = r.boxes(&n);
  std::vector<std::uint32_t> srow, prow, drow;
  bool usesPat = RopUsesPattern(code);
  bool usesDst = RopUsesDest(code);
  const SourceRule plain;
  // The snapshot already holds 32-bit pixels, so its rows are read without any conversion.
  const SourceRule& rowRule = sameMemory ? plain : rule;
  // 32-bit rows are read and combined in place, without copies; only the
  // rows a blit uses are allocated (a code without a pattern combines none).
  const bool sourceInPlace = src->bpp == 32 && rowRule.kind == SourceRule::Plain;
  for (int i = 0; i < n; ++i) {
    int x0 = boxes[i].x1, x1 = boxes[i].x2, w = x1 - x0;
    if (fast32) {
      // memcpy must not be given overlapping ranges; a blit within one surface has been redirected
      // to the snapshot by now, so source and destination rows are distinct.
      for (int y = boxes[i].y1; y < boxes[i].y2; ++y)
        std::memcpy(d.row(y) + 4 * x0, src->row(y + offY) + 4 * (x0 + offX), 4 * static_cast<std::size_t>(w));
      continue;
    }
    if (!sourceInPlace) srow.resize(w);
    if (usesPat) prow.resize(w);
    if (d.bpp != 32) drow.resize(w);
    // A code without a pattern passes null here, which relies on Rop3Row leaving the pattern alone
    // for such codes.
    const std::uint32_t* pp = usesPat ? prow.data() : nullptr;
    for (int y = boxes[i].y1; y < boxes[i].y2; ++y) {
      const std::uint32_t* sp = srow.data();
      if (sourceInPlace)
        sp = reinterpret_cast<const std::uint32_t*>(src->row(y + offY)) + x0 + offX;
      else
        ReadSource(*src, y + offY, x0 + offX, w, rowRule, srow.data());
      if (usesPat) paint.row(y, x0, w, prow.data(), nullptr);
      // At 32 bits the surface row is both the destination operand and the result, so nothing has
      // to be written back. Other depths go through `drow`.
      if (d.bpp == 32) {
        auto* dp = reinterpret_cast<std::uint32_t*>(d.row(y)) + x0;
        Rop3Row(code, pp, sp, dp, w);
        continue;
      }
      // When the code ignores the destination, `drow` may hold leftovers from the previous row,
      // because Rop3Row replaces them all before WriteRow.
      if (usesDst) ReadRow(d, y, x0, w, drow.data());
      Rop3Row(code, pp, sp, drow.data(), w);
      WriteRow(d, y, x0, w, drow.data());
    }
  }
}

// The DC's brush as the pattern of a blit; a code that reads the pattern
// with no brush selected sees black.
Paint PatternFor(DCObj& dc, std::uint8_t code) {
  // The brush is turned into a Paint even for codes that do not read it. The black fallback is
  // applied here for BitBlt and StretchBlt; PatBlt passes its Paint on without it.
  Paint paint = MakePaint(dc, dc.st.brush.get());
  if (RopUsesPattern(code) && paint.none) paint = SolidPaint(0);
  return paint;
}

// Logical coordinates become surface coordinates by adding the DC's offsets. A negative extent
// would give an inverted rectangle, so callers normalise or turn away such sizes first.
TRect DeviceRect(DCObj& dc, int x, int y, int w, int h) {
  return {x + dc.dx(), y + dc.dy(), x + w + dc.dx(), y + h + dc.dy()};
}

}  // namespace
}  // namespace gdi

using namespace gdi;

bool PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s) return false;
  // A negative width covers the pixels before x, leaving x itself out: x = 10, w = -4 becomes 6 to
  // 9. StretchBlt normalises differently and includes the starting pixel.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  // Bits 16-23 of a raster operation hold the ternary code: PATCOPY, 0x00F00021, gives 0xF0.
  auto code = static_cast<std::uint8_t>(rop >> 16);
  if (RopUsesSource(code)) return false;
  FillRectRop3(*s, dc->effectiveClip(), DeviceRect(*dc, x, y, w, h),
               MakePaint(*dc, dc->st.brush.get()), code);
  return true;
}

bool BitBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, DWORD rop) {
  auto code = static_cast<std::uint8_t>(rop >> 16);
  // A code that reads no source is handed on before hsrc is looked up, so hsrc may be null then.
  // Negative extents are also honoured on that path, whereas with a source they draw nothing and
  // succeed.
  if (!RopUsesSource(code)) return PatBlt(hdst, x, y, w, h, rop);
  DCObj* dc = gdi::DCFrom(hdst);
  DCObj* sc = gdi::DCFrom(hsrc);
  Surface* d = dc ? dc->target() : nullptr;
  Surface* s = sc ? sc->target() : nullptr;
  if (!d || !s) return false;
  if (w <= 0 || h <= 0) return true;
  BlitCore(*d, dc->effectiveClip(), DeviceRect(*dc, x, y, w, h), *s, sx + sc->dx(), sy + sc->dy(),
           RuleFor(*dc, *d, *sc, *s), PatternFor(*dc, code), code);
  return true;
}

namespace {

// The part of the source area resampled to w x h pixels (in the
// destination's colours, mirrored as asked) that falls on `part` of the
// w x h target; only that part is computed and held, so a huge stretch onto
// a small surface costs no more than the surface.
std::vector<std::uint32_t> Resample(const Surface& s, const SourceRule& rule, int sx, int sy,
                                    int sw, int sh, int w, int h, const TRect& part,
                                    bool halftone, bool flipX, bool flipY) {
  int pw = part.Width(), ph = part.Height();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pw) * ph, 0);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(s.width));
  // Positions beyond the source repeat its edge pixel. These clamps need at least one row and
  // column, so the check for an empty source must come before their first use.
  auto clampX = [&](int v) { return std::clamp(v, 0, s.width - 1); };
  auto clampY = [&](int v) { return std::clamp(v, 0, s.height - 1); };
  if (s.width == 0 || s.height == 0 || sw == 0 || sh == 0) return out;
  // Target positions before mirroring that land on the part.
  int i0 = flipX ? w - part.Right : part.Left, i1 = flipX ? w - part.Left : part.Right;
  int j0 = flipY ? h - part.Bottom : part.Top, j1 = flipY ? h - part.Top : part.Bottom;
  auto at = [&](int i, int j) -> std::uint32_t& {
    int tx = flipX ? w - 1 - i : i, ty = flipY ? h - 1 - j : j;
    return out[static_cast<std::size_t>(ty - part.Top) * pw + (tx - part.Left)];
  };
  // 32-bit sources keep their alpha through the stretch.
  bool withAlpha = s.bpp == 32 && rule.kind == SourceRule::Plain;
  auto readRow = [&](int y) {
    if (withAlpha) std::memcpy(row.data(), s.row(y), 4 * static_cast<std::size_t>(s.width));
    else ReadSource(s, y, 0, s.width, rule, row.data());
  };
  // Shrinking along either axis selects averaging for both; interpolation is left for targets at
  // least as large as the source in each direction.
  bool average = halftone && (sw > w || sh > h);
  if (halftone && !average) {
    // Halftone enlarging interpolates between the four nearest pixels.
    std::vector<std::uint32_t> below(row.size());
    for (int j = j0; j < j1; ++j) {
      // Pixel centres are matched, not corners. Doubling two rows to four puts j = 0 at -0.25 and
      // j = 1 at 0.25. Floor, unlike a plain cast, sends -0.25 to row -1 and keeps the weight `ty`
      // from going negative; the clamp then repeats row 0.
      double fy = (j + 0.5) * sh / h - 0.5;
      int y0 = static_cast<int>(std::floor(fy));
      double ty = fy - y0;
      // readRow can only fill `row`, so the lower line is read first and copied to `below` before
      // the upper line takes its place.
      readRow(clampY(sy + y0 + 1));
      below = row;
      readRow(clampY(sy + y0));
      for (int i = i0; i < i1; ++i) {
        double fx = (i + 0.5) * sw / w - 0.5;
        int x0 = static_cast<int>(std::floor(fx));
        double tx = fx - x0;
        std::uint32_t p00 = row[clampX(sx + x0)], p01 = row[clampX(sx + x0 + 1)];
        std::uint32_t p10 = below[clampX(sx + x0)], p11 = below[clampX(sx + x0 + 1)];
        std::uint32_t p = 0;
        for (int sh2 = 24; sh2 >= 0; sh2 -= 8) {
          double top = ((p00 >> sh2) & 0xFF) * (1 - tx) + ((p01 >> sh2) & 0xFF) * tx;
          double bottom = ((p10 >> sh2) & 0xFF) * (1 - tx) + ((p11 >> sh2) & 0xFF) * tx;
          // Each channel is a weighted mean of four bytes, so it stays within 0 to 255 and cannot
          // spill into its neighbour when packed.
          p = (p << 8) | static_cast<std::uint32_t>(std::lround(top * (1 - ty) + bottom * ty));
        }
        at(i, j) = p;
      }
    }
    return out;
  }
  std::vector<std::uint32_t> acc;
  for (int j = j0; j < j1; ++j) {
    if (!average) {
      // This takes the source row under the centre of the target row: shrinking 10 to 4 picks 1,
      // 3, 6 and 8. The product is formed in 64 bits so that large extents do not overflow it.
      readRow(clampY(sy + static_cast<int>((static_cast<long long>(2 * j + 1) * sh) / (2 * h))));
      for (int i = i0; i < i1; ++i) {
        int sxx = clampX(sx + static_cast<int>((static_cast<long long>(2 * i + 1) * sw) / (2 * w)));
        at(i, j) = row[sxx];
      }
      continue;
    }
    // Halftone shrinking averages every source pixel under the target one.
    int y0 = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
    // At least one row is taken even where this axis is being enlarged. With sh = 2 and h = 4, j =
    // 0 would otherwise span 0 to 0, and the division by the sample count below would be by zero.
    int y1 = std::max(y0 + 1, sy + static_cast<int>(static_cast<long long>(j + 1) * sh / h));
    // Each target column has five running values: the sums of the four bytes from the top one
    // down, then the number of samples.
    acc.assign(static_cast<std::size_t>(i1 - i0) * 5, 0);
    for (int yy = y0; yy < y1; ++yy) {
      readRow(clampY(yy));
      for (int i = i0; i < i1; ++i) {
        int x0 = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
        int x1 = std::max(x0 + 1, sx + static_cast<int>(static_cast<long long>(i + 1) * sw / w));
        std::uint32_t* a = &acc[5 * static_cast<std::size_t>(i - i0)];
        for (int xx = x0; xx < x1; ++xx) {
          std::uint32_t p = row[clampX(xx)];
          a[0] += p >> 24;
          a[1] += (p >> 16) & 0xFF;
          a[2] += (p >> 8) & 0xFF;
          a[3] += p & 0xFF;
          a[4] += 1;
        }
      }
    }
    for (int i = i0; i < i1; ++i) {
      const std::uint32_t* a = &acc[5 * static_cast<std::size_t>(i - i0)];
      std::uint32_t c = a[4], p = 0;
      // Adding half the count rounds to nearest: a sum of 7 over 2 samples gives 4.
      for (int k = 0; k < 4; ++k) p = (p << 8) | ((a[k] + c / 2) / c);
      at(i, j) = p;
    }
  }
  return out;
}

// The part of the w x h target at (x, y) of the DC that its clip lets
// through, relative to the target; false when nothing shows.
bool VisiblePart(DCObj& dc, const TRect& target, TRect* part) {
  // Only the clip's bounding box is considered, which limits how much gets sampled. The exact clip
  // shape is applied later, when the pixels are drawn.
  TRect clipBox = dc.effectiveClip().box();
  if (!IntersectRect(part, &target, &clipBox)) return false;
  OffsetRect(part, -target.Left, -target.Top);
  return true;
}

// The surface only points into the vector, so `px` must outlive it and must not be resized
// meanwhile.
Surface WrapPixels(std::vector<std::uint32_t>& px, int w, int h) {
  Surface t;
  t.top = reinterpret_cast<std::uint8_t*>(px.data());
  t.pitch = 4 * static_cast<std::ptrdiff_t>(w);
  t.width = w;
  t.height = h;
  t.bpp = 32;
  return t;
}

}  // namespace

bool StretchBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                DWORD rop) {
  // Equal positive sizes need no resampling. Negative ones go on below, where their direction
  // matters.
  if (w == sw && h == sh && w > 0 && h > 0) return BitBlt(hdst, x, y, w, h, hsrc, sx, sy, rop);
  auto code = static_cast<std::uint8_t>(rop >> 16);
  if (!RopUsesSource(code)) return PatBlt(hdst, x, y, w, h, rop);
  DCObj* dc = gdi::DCFrom(hdst);
  DCObj* sc = gdi::DCFrom(hsrc);
  Surface* d = dc ? dc->target() : nullptr;
  Surface* s = sc ? sc->target() : nullptr;
  if (!d || !s) return false;
  // A negative extent runs from its coordinate backwards; the image is
  // mirrored when source and destination run in different directions.
  bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
  auto normalize = [](int& pos, int& len) {
    if (len < 0) {
      // The starting pixel belongs to the span: position 10 with length -4 becomes 7, covering 7
      // to 10.
      pos += len + 1;
      len = -len;
    }
  };
  normalize(x, w);
  normalize(y, h);
  normalize(sx, sw);
  normalize(sy, sh);
  if (w == 0 || h == 0) return true;
  TRect target = DeviceRect(*dc, x, y, w, h), part;
  if (!VisiblePart(*dc, target, &part)) return true;
  SourceRule rule = RuleFor(*dc, *d, *sc, *s);
  // All source reading ends here, before BlitCore writes anything, so a DC can be stretched onto
  // itself.
  std::vector<std::uint32_t> px = Resample(*s, rule, sx + sc->dx(), sy + sc->dy(), sw, sh, w, h,
                                           part, dc->st.stretchMode == HALFTONE, mirrorX, mirrorY);
  Surface t = WrapPixels(px, part.Width(), part.Height());
  // Resample needed `part` relative to the target; BlitCore wants surface coordinates.
  OffsetRect(&part, target.Left, target.Top);
  // The pixels are already in the destination's colours, so an empty rule is passed; using `rule`
  // again would convert them twice.
  BlitCore(*d, dc->effectiveClip(), part, t, 0, 0, SourceRule{}, PatternFor(*dc, code), code);
  return true;
}

bool MaskBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, HBITMAP hmask,
             int mx, int my, DWORD rop) {
  // The low code applies where the mask bit is 1 and the top byte's code where it is 0. For
  // example, 0xAACC0020 copies the source under set bits and, 0xAA being the destination itself,
  // leaves the rest alone.
  auto fore = static_cast<std::uint8_t>(rop >> 16);
  auto back = static_cast<std::uint8_t>(rop >> 24);
  if (!hmask) return BitBlt(hdst, x, y, w, h, hsrc, sx, sy, rop & 0xFFFFFF);
  DCObj* dc = gdi::DCFrom(hdst);
  DCObj* sc = hsrc ? gdi::DCFrom(hsrc) : nullptr;
  auto mask = GetBitmap(hmask);
  Surface* d = dc ? dc->target() : nullptr;
  Surface* s = sc ? sc->target() : nullptr;
  // A missing source is accepted as long as neither code reads it; `srow` then keeps its initial
  // zeros.
  if (!d || !mask || mask->surface.bpp != 1 || (!s && (RopUsesSource(fore) || RopUsesSource(back))))
    return false;
  if (w <= 0 || h <= 0) return true;
  SourceRule rule = s ? RuleFor(*dc, *d, *sc, *s) : SourceRule{};
  Paint paint = MakePaint(*dc, dc->st.brush.get());
  if (paint.none) paint = SolidPaint(0);
  TRect dr = DeviceRect(*dc, x, y, w, h);
  Region r = dc->effectiveClip();
  r.intersect(dr);
  const Surface& m = mask->surface;
  // Rows as wide as what shows, not as the (perhaps huge) request.
  std::size_t widest = static_cast<std::size_t>(std::max(0, r.box().Width()));
  std::vector<std::uint32_t> srow(widest), prow(widest), drow(widest), a(widest), b(widest);
  std::vector<std::uint8_t> pm(widest);
  int n = 0;
  const pixman_box32_t* boxes = r.boxes(&n);
  for (int k = 0; k < n; ++k) {
    for (int yy = boxes[k].y1; yy < boxes[k].y2; ++yy) {
      int x0 = boxes[k].x1, cnt = boxes[k].x2 - x0;
      int ry = yy - dr.Top, rx = x0 - dr.Left;
      if (s) {
        int syy = sy + sc->dy() + ry;
        // Rows above or below the source are left undrawn, while columns beside it read as 0 and
        // are still combined.
        if (syy < 0 || syy >= s->height) continue;
        // Only lo to hi is filled below, so without this reset pixels of an earlier row would show
        // through beside the source.
        std::fill(srow.begin(), srow.end(), 0u);
        int sxx = sx + sc->dx() + rx;
        // With sxx = -3, cnt = 10 and a source 5 wide, lo is 3 and hi is 8, so exactly columns 0
        // to 4 are read.
        int lo = std::max(0, -sxx), hi = std::min(cnt, s->width - sxx);
        if (lo < hi) ReadSource(*s, syy, sxx + lo, hi - lo, rule, srow.data() + lo);
      }
      paint.row(yy, x0, cnt, prow.data(), pm.data());
      ReadRow(*d, yy, x0, cnt, drow.data());
      // Rop3Row overwrites its destination operand, so each code gets its own copy of the original
      // row.
      std::copy(drow.begin(), drow.begin() + cnt, a.begin());
      std::copy(drow.begin(), drow.begin() + cnt, b.begin());
      Rop3Row(fore, prow.data(), srow.data(), a.data(), cnt);
      Rop3Row(back, prow.data(), srow.data(), b.data(), cnt);
      int myy = my + ry;
      for (int i = 0; i < cnt; ++i) {
        int mxx = mx + rx + i;
        // A position outside the mask counts as a 0 bit and takes the background result.
        bool bit = myy >= 0 && myy < m.height && mxx >= 0 && mxx < m.width &&
                   ((m.row(myy)[mxx >> 3] >> (7 - (mxx & 7))) & 1);
        drow[i] = bit ? a[i] : b[i];
      }
      WriteRow(*d, yy, x0, cnt, drow.data());
    }
  }
  return true;
}

namespace {

// Reads a row with its alpha byte (0xAARRGGBB); non-32-bit surfaces are opaque.
void ReadRowAlpha(const Surface& s, int y, int x, int n, std::uint32_t* out) {
  if (s.bpp == 32) {
    std::memcpy(out, s.row(y) + 4 * x, 4 * static_cast<std::size_t>(n));
    return;
  }
  ReadRow(s, y, x, n, out);
  // A full alpha byte makes these pixels cover the destination completely in a per-pixel blend.
  for (int i = 0; i < n; ++i) out[i] |= 0xFF000000u;
}

void WriteRowAlpha(Surface& s, int y, int x, int n, const std::uint32_t* in) {
  if (s.bpp == 32) {
    std::memcpy(s.row(y) + 4 * x, in, 4 * static_cast<std::size_t>(n));
    return;
  }
  WriteRow(s, y, x, n, in);
}

// Source pixels (with alpha) of the source area scaled to w x h by nearest
// pixel, for the part of the target given (relative to it).
std::vector<std::uint32_t> ScaledAlphaSource(const Surface& s, int sx, int sy, int sw, int sh,
                                             int w, int h, const TRect& part) {
  int pw = part.Width();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pw) * part.Height(), 0);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(s.width));
  for (int j = part.Top; j < part.Bottom; ++j) {
    int syy = sy + static_cast<int>((static_cast<long long>(2 * j + 1) * sh) / (2 * h));
    // Unlike Resample, positions outside the source are not clamped; they keep the 0 set at
    // allocation, which a per-pixel AlphaBlend turns into an unchanged destination.
    if (syy < 0 || syy >= s.height) continue;
    ReadRowAlpha(s, syy, 0, s.width, row.data());
    std::uint32_t* line = &out[static_cast<std::size_t>(j - part.Top) * pw];
    for (int i = part.Left; i < part.Right; ++i) {
      int sxx = sx + static_cast<int>((static_cast<long long>(2 * i + 1) * sw) / (2 * w));
      if (sxx >= 0 && sxx < s.width) line[i - part.Left] = row[sxx];
    }
  }
  return out;
}

// The unscaled source for n target pixels from (x, y); pixels outside the
// source read as 0, as the scaled path leaves them.
void ReadAlphaSpan(const Surface& s, int x, int y, int n, std::uint32_t* out) {
  if (y < 0 || y >= s.height) {
    std::fill(out, out + n, 0u);
    return;
  }
  // `lo` pixels lie left of the source and those from `hi` on lie right of it: x = -2, n = 10 and
  // width 5 give 2 and 7. Bounding `hi` below by `lo` leaves an empty middle when the span misses
  // the source entirely.
  const int lo = std::clamp(-x, 0, n), hi = std::clamp(s.width - x, lo, n);
  std::fill(out, out + lo, 0u);
  if (hi > lo) ReadRowAlpha(s, y, x + lo, hi - lo, out + lo);
  std::fill(out + hi, out + n, 0u);
}

// AlphaBlend and TransparentBlt share this walk over the clip and differ only in `combine`, which
// receives the source pixel, then the destination pixel, and returns what is stored. Negative
// extents are refused, so nothing is mirrored here.
template <typename F>
bool CombineScaled(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                   F&& combine) {
  DCObj* dc = gdi::DCFrom(hdst);
  DCObj* sc = gdi::DCFrom(hsrc);
  Surface* d = dc ? dc->target() : nullptr;
  Surface* s = sc ? sc->target() : nullptr;
  if (!d || !s || w < 0 || h < 0 || sw < 0 || sh < 0) return false;
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return true;
  TRect dr = DeviceRect(*dc, x, y, w, h), part;
  if (!VisiblePart(*dc, dr, &part)) return true;
  const int srcX = sx + sc->dx(), srcY = sy + sc->dy();
  // A copy at its own size between two surfaces reads the source rows in
  // place; a stretch, or a surface onto itself, samples the source first.
  const bool direct = w == sw && h == sh && s->top != d->top;
  std::vector<std::uint32_t> src;
  if (!direct) src = ScaledAlphaSource(*s, srcX, srcY, sw, sh, w, h, part);
  // From here on `part` is in surface coordinates, like the clip boxes. Sampling had to come first
  // because it takes the part relative to the target.
  OffsetRect(&part, dr.Left, dr.Top);
  Region r = dc->effectiveClip();
  r.intersect(part);
  int n = 0;
  const pixman_box32_t* boxes = r.boxes(&n);
  std::vector<std::uint32_t> row, span;
  for (int k = 0; k < n; ++k) {
    int x0 = boxes[k].x1, cnt = boxes[k].x2 - x0;
    row.resize(cnt);
    if (direct) span.resize(cnt);
    for (int yy = boxes[k].y1; yy < boxes[k].y2; ++yy) {
      ReadRowAlpha(*d, yy, x0, cnt, row.data());
      const std::uint32_t* sp;
      if (direct) {
        ReadAlphaSpan(*s, srcX + x0 - dr.Left, srcY + yy - dr.Top, cnt, span.data());
        sp = span.data();
      } else {
        sp = &src[static_cast<std::size_t>(yy - part.Top) * part.Width() + (x0 - part.Left)];
      }
      for (int i = 0; i < cnt; ++i) row[i] = combine(sp[i], row[i]);
      WriteRowAlpha(*d, yy, x0, cnt, row.data());
    }
  }
  return true;
}

// Divides by 255 rounding down, exact for products of two bytes: 254 gives 0, 255 gives 1 and
// 65025 gives 255.
inline std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

}  // namespace

bool AlphaBlend(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                BLENDFUNCTION bf) {
  if (bf.BlendOp != AC_SRC_OVER) return false;
  std::uint32_t ca = bf.SourceConstantAlpha;
  bool perPixel = (bf.AlphaFormat & AC_SRC_ALPHA) != 0;
  return CombineScaled(hdst, x, y, w, h, hsrc, sx, sy, sw, sh,
                       [&](std::uint32_t s, std::uint32_t d) -> std::uint32_t {
    std::uint32_t out = 0;
    if (perPixel) {
      // Premultiplied source scaled by the constant alpha, then source over.
      std::uint32_t sa = Div255((s >> 24) * ca);
      for (int sh2 = 0; sh2 < 32; sh2 += 8) {
        std::uint32_t sc2 = Div255(((s >> sh2) & 0xFF) * ca);
        std::uint32_t dc2 = (d >> sh2) & 0xFF;
        // A source channel larger than its alpha allows could pass 255: 255 with alpha 0 over 100
        // adds up to 355. The cap keeps the excess out of the next channel.
        std::uint32_t v = std::min<std::uint32_t>(255, sc2 + Div255(dc2 * (255 - sa)));
        out |= v << sh2;
      }
      return out;
    }
    for (int sh2 = 0; sh2 < 32; sh2 += 8) {
      std::uint32_t sc2 = (s >> sh2) & 0xFF, dc2 = (d >> sh2) & 0xFF;
      // The weights add up to 255, so no cap is needed: 200 over 100 at ca = 128 gives 38300 /
      // 255, stored as 150. The top byte is blended like the colours.
      out |= Div255(sc2 * ca + dc2 * (255 - ca)) << sh2;
    }
    return out;
  });
}

bool TransparentBlt(HDC hdst, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh,
                    COLORREF transparent) {
  std::uint32_t key = ToPixel(transparent);
  return CombineScaled(hdst, x, y, w, h, hsrc, sx, sy, sw, sh,
                       [&](std::uint32_t s, std::uint32_t d) {
                         // The key is compared without the top byte, and copied pixels are stored
                         // with that byte 0. Scaling picks whole source pixels and never mixes
                         // them, so the exact comparison still holds in a stretch.
                         return (s & 0xFFFFFF) == key ? d : (s & 0xFFFFFF);
                       });
}

bool GradientFill(HDC hdc, const TRIVERTEX* v, DWORD nv, const GRADIENT_RECT* rects, DWORD nr,
                  DWORD mode) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !v || !rects || mode > GRADIENT_FILL_RECT_V) return false;
  for (DWORD k = 0; k < nr; ++k) {
    // The indices are checked one rectangle at a time, so a bad one returns false with the earlier
    // rectangles already filled.
    if (rects[k].UpperLeft >= nv || rects[k].LowerRight >= nv) return false;
    TRIVERTEX a = v[rects[k].UpperLeft], b = v[rects[k].LowerRight];
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    bool horz = mode == GRADIENT_FILL_RECT_H;
    long long from = horz ? a.x : a.y, to = horz ? b.x : b.y;
    // The colours come from the vertices as given, not from the swapped copies, so UpperLeft's
    // colour starts at the smaller coordinate even when the corners arrive reversed.
    const TRIVERTEX& c0 = v[rects[k].UpperLeft];
    const TRIVERTEX& c1 = v[rects[k].LowerRight];
    // Only the bands inside the clip are visited, so a wide rectangle costs
    // no more than the surface it can reach.
    TRect reach = dc->effectiveClip().box();
    // The clip is in surface coordinates, so the DC offset is taken off to compare it with the
    // vertices; it is added back to each band below.
    long long lo = horz ? static_cast<long long>(reach.Left) - dc->dx()
                        : static_cast<long long>(reach.Top) - dc->dy();
    long long hi = horz ? static_cast<long long>(reach.Right) - dc->dx()
                        : static_cast<long long>(reach.Bottom) - dc->dy();
    auto colourAt = [&](long long i) {
      auto lerp = [&](int p, int q) {
        return (p + static_cast<long long>(q - p) * (i - from) / (to - from)) >> 8;
      };
      return static_cast<std::uint32_t>((lerp(c0.Red, c1.Red) << 16) | (lerp(c0.Green, c1.Green) << 8) |
                                        lerp(c0.Blue, c1.Blue));
    };
    // Neighbouring lines of one colour are filled as one band: a caption's
    // gradient between two near colours changes every few pixels.
    const long long end = std::min(to, hi);
    // A rectangle with no extent along the gradient never enters the loop, which also keeps
    // colourAt from dividing by zero.
    for (long long i = std::max(from, lo); i < end;) {
      const std::uint32_t px = colourAt(i);
      long long next = i + 1;
      while (next < end && colourAt(next) == px) ++next;
      const int at = static_cast<int>(i), past = static_cast<int>(next);
      TRect band = horz ? TRect{at, a.y, past, b.y} : TRect{a.x, at, b.x, past};
      OffsetRect(&band, dc->dx(), dc->dy());
      // 0xF0 is the code that writes the pattern alone, so the band simply takes the solid colour.
      FillRectRop3(*s, dc->effectiveClip(), band, SolidPaint(px), 0xF0);
      i = next;
    }
  }
  return true;
}

}  // namespace platform
