// Pixel access in every DIB format and the bitwise raster operations.
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/scan.h"

namespace platform::gdi {
namespace {

// Converts between a surface's stored pixels and rows of 0x00RRGGBB, combines such rows bitwise,
// and fills boxes, regions and spans with a paint. The general fill makes a row of pattern pixels,
// reads the destination row, combines the two and writes the result back; 32-bit surfaces have
// shortcuts that work in the rows themselves. A Paint is resolved from a brush and a DC beforehand
// and holds a bare pointer to a patterned brush, so that brush must outlive the fill. The row
// functions check no bounds: coordinates must already lie on the surface, which the fills get from
// the clip or bounds passed in.
inline std::uint32_t FromQuad(const RGBQUAD& q) {
  return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
}

// The green mask alone tells the two 16-bit layouts apart; anything but 0x07E0 is handled as
// 5-5-5.
inline bool Is565(const Surface& s) { return s.masks[1] == 0x07E0; }

// Each channel is widened to eight bits by repeating its top bits below, so full scale stays full:
// 31 gives 248 | 7 = 255, and 0 stays 0.
inline std::uint32_t Read16(const Surface& s, std::uint16_t v) {
  std::uint32_t r, g, b;
  if (Is565(s)) {
    r = (v >> 11) & 31;
    g = (v >> 5) & 63;
    b = v & 31;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
  }
  r = (v >> 10) & 31;
  g = (v >> 5) & 31;
  b = v & 31;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

// Low bits are cut off without rounding: 0xFF8040 becomes 31, 32 and 8 in 5-6-5, stored as 0xFC08.
inline std::uint16_t Write16(const Surface& s, std::uint32_t p) {
  std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  if (Is565(s)) return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

}  // namespace

std::uint32_t NearestIndex(const Surface& s, std::uint32_t p) {
  if (s.bpp == 16) return Write16(s, p);
  if (s.bpp > 8) return p & 0xFFFFFF;
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // An empty palette leaves this 0, which callers must not take for a valid entry.
  std::uint32_t best = 0;
  // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first entry is
  // taken whatever its colour.
  int bestD = 1 << 30;
  for (std::size_t i = 0; i < s.palette.size(); ++i) {
    const RGBQUAD& q = s.palette[i];
    int dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
    int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when two entries are equally near.
    if (d < bestD) {
      bestD = d;
      best = static_cast<std::uint32_t>(i);
      if (d == 0) break;
    }
  }
  return best;
}

std::uint32_t Quantize(const Surface& s, std::uint32_t p) {
  // The round trip through the 16-bit format loses the same bits a real store and read would.
  if (s.bpp == 16) return Read16(s, Write16(s, p));
  if (s.bpp > 8) return p & 0xFFFFFF;
  std::uint32_t i = NearestIndex(s, p);
  return i < s.palette.size() ? FromQuad(s.palette[i]) : 0;
}

namespace {

// Stores palette indexes; runs of one colour look the index up once.
template <typename Store>
void WriteIndexed(const Surface& s, int n, const std::uint32_t* in, Store&& store) {
  // No 0x00RRGGBB pixel equals ~0u, so the first pixel gets a lookup of its own.
  std::uint32_t lastIn = ~0u, lastOut = 0;
  for (int i = 0; i < n; ++i) {
    if (in[i] != lastIn) {
      lastIn = in[i];
      lastOut = NearestIndex(s, in[i]);
    }
    store(i, lastOut);
  }
}

}  // namespace

std::uint32_t ReadPixel(const Surface& s, int x, int y) {
  std::uint32_t out;
  ReadRow(s, y, x, 1, &out);
  return out;
}

void WritePixel(Surface& s, int x, int y, std::uint32_t p) { WriteRow(s, y, x, 1, &p); }

void ReadRow(const Surface& s, int y, int x, int n, std::uint32_t* out) {
  const std::uint8_t* row = s.row(y);
  // An index past the end of the palette reads as black instead of reaching beyond the array.
  auto pal = [&](std::uint32_t i) -> std::uint32_t {
    return i < s.palette.size() ? FromQuad(s.palette[i]) : 0;
  };
  switch (s.bpp) {
    case 32:
      for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        // Copying the bytes works at any alignment of the row; the mask then drops the unused top
        // byte.
        std::memcpy(&v, row + 4 * (x + i), 4);
        out[i] = v & 0xFFFFFF;
      }
      break;
    case 24:
      for (int i = 0; i < n; ++i) {
        const std::uint8_t* q = row + 3 * (x + i);
        // Bytes lie in memory as blue, green, red.
        out[i] = q[0] | (q[1] << 8) | (static_cast<std::uint32_t>(q[2]) << 16);
      }
      break;
    case 16:
      for (int i = 0; i < n; ++i) {
        std::uint16_t v;
        std::memcpy(&v, row + 2 * (x + i), 2);
        out[i] = Read16(s, v);
      }
      break;
    case 8:
      for (int i = 0; i < n; ++i) out[i] = pal(row[x + i]);
      break;
    case 4:
      for (int i = 0; i < n; ++i) {
        int xx = x + i;
        // The even pixel of a pair sits in the high half of the byte: x = 5 reads the low half of
        // byte 2.
        out[i] = pal((row[xx >> 1] >> ((xx & 1) ? 0 : 4)) & 15);
      }
      break;
    case 1:
      for (int i = 0; i < n; ++i) {
        int xx = x + i;
        // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
        out[i] = pal((row[xx >> 3] >> (7 - (xx & 7))) & 1);
      }
      break;
    default: std::fill(out, out + n, 0u);
  }
}

void WriteRow(Surface& s, int y, int x, int n, const std::uint32_t* in) {
  std::uint8_t* row = s.row(y);
  switch (s.bpp) {
    case 32:
      for (int i = 0; i < n; ++i) {
        // The fourth byte is stored as zero, so whatever it held before is lost.
        std::uint32_t v = in[i] & 0xFFFFFF;
        std::memcpy(row + 4 * (x + i), &v, 4);
      }
      break;
    case 24:
      for (int i = 0; i < n; ++i) {
        std::uint8_t* q = row + 3 * (x + i);
        q[0] = in[i] & 0xFF;
        q[1] = (in[i] >> 8) & 0xFF;
        q[2] = (in[i] >> 16) & 0xFF;
      }
      break;
    case 16:
      for (int i = 0; i < n; ++i) {
        std::uint16_t v = Write16(s, in[i]);
        std::memcpy(row + 2 * (x + i), &v, 2);
      }
      break;
    case 8:
      WriteIndexed(s, n, in, [&](int i, std::uint32_t v) { row[x + i] = static_cast<std::uint8_t>(v); });
      break;
    case 4:
      WriteIndexed(s, n, in, [&](int i, std::uint32_t v) {
        int xx = x + i, shift = (xx & 1) ? 0 : 4;
        // Clearing just this half of the byte keeps the neighbouring pixel.
        row[xx >> 1] = static_cast<std::uint8_t>((row[xx >> 1] & ~(15 << shift)) | (v << shift));
      });
      break;
    case 1:
      WriteIndexed(s, n, in, [&](int i, std::uint32_t v) {
        int xx = x + i, bit = 7 - (xx & 7);
        // The index is shifted in unmasked, so it has to be 0 or 1; a larger one would spill into
        // neighbouring pixels.
        row[xx >> 3] = static_cast<std::uint8_t>((row[xx >> 3] & ~(1 << bit)) | (v << bit));
      });
      break;
    default: break;
  }
}

// Bit i of the code is the result where the pattern, source and destination bits spell i as 4, 2
// and 1. Code 0x88 has bits 3 and 7 set: source and destination both 1, with the pattern either
// way, which comes to s & d.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  // The complements set bits in the top byte, which a pixel must keep at zero.
  return r & 0xFFFFFF;
}

// Binary codes count from 1, so code - 1 is the truth table, with the pen worth 2 and the
// destination 1. R2_COPYPEN is 13, giving 12 or binary 1100: bits 2 and 3, the cases where the pen
// is 1.
std::uint32_t Rop2(int code, std::uint32_t pen, std::uint32_t d) {
  int t = (code - 1) & 15;
  std::uint32_t r = 0;
  for (int i = 0; i < 4; ++i) {
    if (!((t >> i) & 1)) continue;
    r |= ((i & 2) ? pen : ~pen) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

// An operand matters when the half of the table where it is 1 differs from the half where it is 0.
// For the pattern the halves are the two nibbles: 0xF0 has F against 0 and uses it, 0xCC has C
// against C and does not.
bool RopUsesPattern(std::uint8_t c) { return ((c >> 4) & 0x0F) != (c & 0x0F); }
// The source's halves are bit pairs, two places apart: 0x5A gives 0x12 on both sides, so it
// ignores the source.
bool RopUsesSource(std::uint8_t c) { return ((c >> 2) & 0x33) != (c & 0x33); }
bool RopUsesDest(std::uint8_t c) { return ((c >> 1) & 0x55) != (c & 0x55); }

namespace {

// Four pixels at a time through the compiler's vector extension; one
// expression serves the vector body and the scalar tail. Absent operands
// (codes that ignore them) read as zero.
using Quad = std::uint32_t __attribute__((vector_size(16)));

// dst is both an operand and the result. Ten pixels take two vector steps and two scalar ones, and
// the copies through memcpy put no alignment demand on the rows.
template <typename Op>
void CombineRow(const std::uint32_t* pat, const std::uint32_t* src, std::uint32_t* dst, int n,
                Op op) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Quad p{}, s{}, d;
    if (pat) std::memcpy(&p, pat + i, sizeof p);
    if (src) std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    d = op(p, s, d) & 0xFFFFFFu;
    std::memcpy(dst + i, &d, sizeof d);
  }
  for (; i < n; ++i) dst[i] = op(pat ? pat[i] : 0u, src ? src[i] : 0u, dst[i]) & 0xFFFFFFu;
}

}  // namespace

void Rop3Row(std::uint8_t code, const std::uint32_t* pat, const std::uint32_t* src,
             std::uint32_t* dst, int n) {
  switch (code) {
    // The plain copies read their operand directly, so it must not be null or overlap dst here.
    case 0xCC: std::memcpy(dst, src, sizeof(std::uint32_t) * n); return;
    case 0xF0: std::memcpy(dst, pat, sizeof(std::uint32_t) * n); return;
    case 0x00: std::fill(dst, dst + n, 0u); return;
    case 0xFF: std::fill(dst, dst + n, 0xFFFFFFu); return;
    case 0x88: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return d & s; });
    case 0xEE: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return d | s; });
    case 0x66: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return d ^ s; });
    case 0x55: return CombineRow(pat, src, dst, n, [](auto, auto, auto d) { return ~d; });
    case 0x33: return CombineRow(pat, src, dst, n, [](auto, auto s, auto) { return ~s; });
    case 0x5A: return CombineRow(pat, src, dst, n, [](auto p, auto, auto d) { return d ^ p; });
    case 0x22: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return d & ~s; });
    case 0x44: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return s & ~d; });
    case 0xC0: return CombineRow(pat, src, dst, n, [](auto p, auto s, auto) { return s & p; });
    case 0xBB: return CombineRow(pat, src, dst, n, [](auto, auto s, auto d) { return ~s | d; });
    case 0xB8:  // pattern where the source is 0, destination where it is 1
      return CombineRow(pat, src, dst, n, [](auto p, auto s, auto d) { return (p & ~s) | (d & s); });
    case 0xE2:  // pattern where the source is 1, destination where it is 0
      return CombineRow(pat, src, dst, n, [](auto p, auto s, auto d) { return (p & s) | (d & ~s); });
    default: break;
  }
  // Any other code: the sum of the minterms its truth table selects.
  CombineRow(pat, src, dst, n, [code](auto p, auto s, auto d) {
    // Gives a zero of whichever type the operands have, vector or scalar.
    decltype(d) r = d ^ d;
    for (int i = 0; i < 8; ++i)
      if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r;
  });
}

// Does not look at none, so callers test that first. A solid paint covers every pixel, and its
// mask is all ones.
void Paint::row(int y, int x, int n, std::uint32_t* out, std::uint8_t* mask) const {
  if (solid) {
    std::fill(out, out + n, color);
    if (mask) std::fill(mask, mask + n, std::uint8_t{1});
    return;
  }
  const BrushObj& b = *brush;
  // The remainder in C++ takes the sign of the dividend, so a row above the origin needs the
  // second step: -3 with a height of 8 gives -3, then 5.
  int py = ((y - orgY) % b.ph + b.ph) % b.ph;
  const std::uint32_t* prow = b.pattern.data() + static_cast<std::size_t>(py) * b.pw;
  int px = ((x - orgX) % b.pw + b.pw) % b.pw;
  // One period of the pattern row, then copies of it.
  int period = std::min(n, b.pw);
  for (int i = 0; i < period; ++i) {
    std::uint32_t v = prow[px];
    if (b.mono) {
      // In a monochrome pattern a nonzero pixel stands for the background and zero for the
      // foreground.
      out[i] = v ? back : fore;
      if (mask) mask[i] = (v && transparentBack) ? 0 : 1;
    } else {
      out[i] = v;
      if (mask) mask[i] = 1;
    }
    if (++px == b.pw) px = 0;
  }
  // Doubling copies keep the filled length a multiple of the period.
  for (int filled = period; filled < n;) {
    // With a period of 8 and n = 20, the steps copy 8 pixels and then 4. No step copies more than
    // is already filled, so source and target never overlap.
    int c = std::min(filled, n - filled);
    std::memcpy(out + filled, out, sizeof(std::uint32_t) * static_cast<std::size_t>(c));
    if (mask) std::memcpy(mask + filled, mask, static_cast<std::size_t>(c));
    filled += c;
  }
}

Paint SolidPaint(std::uint32_t pixel) {
  Paint p;
  p.none = false;
  p.color = pixel;
  return p;
}

Paint MakePaint(DCObj& dc, const BrushObj* brush) {
  Paint p;
  // The default Paint has none set, so a null or hollow brush paints nothing.
  if (!brush || brush->style == BS_NULL) return p;
  p.none = false;
  // System and DC brushes are resolved before the style is tested, because their colour comes from
  // the current settings and not from the brush's own colour field.
  if (brush->sysIndex >= 0) {
    p.color = ToPixel(GetSysColor(brush->sysIndex));
    return p;
  }
  if (brush->dcBrush) {
    p.color = ToPixel(dc.st.dcBrushColor);
    return p;
  }
  if (brush->style == BS_SOLID) {
    p.color = ToPixel(brush->color);
    return p;
  }
  p.solid = false;
  p.brush = brush;
  // The DC's origin is added to the brush origin because Paint::row counts in surface coordinates.
  p.orgX = dc.origin.X + dc.st.brushOrg.X;
  p.orgY = dc.origin.Y + dc.st.brushOrg.Y;
  // A hatch draws its lines in the brush's own colour and can leave the gaps untouched; the
  // patterns below take the DC's text colour and stay opaque.
  if (brush->style == BS_HATCHED) {
    p.fore = ToPixel(brush->color);
    p.back = ToPixel(dc.st.bkColor);
    p.transparentBack = dc.st.bkMode == TRANSPARENT;
  } else {
    p.fore = ToPixel(dc.st.textColor);
    p.back = ToPixel(dc.st.bkColor);
  }
  return p;
}

namespace {

// Applies fn(y, x0, x1) to every span of rect inside clip.
template <typename F>
void ForClippedRect(const Region& clip, const TRect& rect, F&& fn) {
  const auto [first, last] = clip.boxesInRows(rect.Top, rect.Bottom);
  for (const pixman_box32_t* b = first; b != last; ++b) {
    int x0 = std::max(rect.Left, b->x1), x1 = std::min(rect.Right, b->x2);
    int y0 = std::max(rect.Top, b->y1), y1 = std::min(rect.Bottom, b->y2);
    // Needed even after boxesInRows, which hands back every box of a small region without looking
    // at its rows.
    if (x0 >= x1 || y0 >= y1) continue;
    fn(x0, y0, x1, y1);
  }
}

void SpanRop3(Surface& s, int y, int x0, int x1, const Paint& paint, std::uint8_t code,
              std::vector<std::uint32_t>& pat, std::vector<std::uint32_t>& dst,
              std::vector<std::uint8_t>& mask) {
  int n = x1 - x0;
  pat.resize(n);
  dst.resize(n);
  mask.resize(n);
  bool usesPat = RopUsesPattern(code);
  // When the code ignores the pattern, pat may hold leftovers from an earlier row, which the
  // result does not depend on.
  if (usesPat) paint.row(y, x0, n, pat.data(), mask.data());
  bool masked = usesPat && !paint.solid && paint.transparentBack;
  if (s.bpp == 32 && !masked) {
    // Combining in the surface's own row saves the read and the write back; a masked paint cannot
    // take this way because Rop3Row knows no mask.
    auto* row = reinterpret_cast<std::uint32_t*>(s.row(y)) + x0;
    if (code == 0xF0) {
      std::memcpy(row, pat.data(), sizeof(std::uint32_t) * n);
      return;
    }
    for (int i = 0; i < n; ++i) row[i] &= 0xFFFFFF;
    Rop3Row(code, pat.data(), nullptr, row, n);
    return;
  }
  ReadRow(s, y, x0, n, dst.data());
  if (masked) {
    // Pixels under a zero mask, the gaps of a transparent hatch, keep the value just read.
    for (int i = 0; i < n; ++i)
      if (mask[i]) dst[i] = Rop3(code, pat[i], 0, dst[i]);
  } else {
    Rop3Row(code, pat.data(), nullptr, dst.data(), n);
  }
  WriteRow(s, y, x0, n, dst.data());
}

}  // namespace

namespace {

// One colour over a box of a 32-bit surface. A page of cells is mostly
// boxes a few hundred pixels wide, and grid lines a pixel wide and the
// page high: both go quicker through plain stores than through pixman's
// fill, which sets up and aligns every row.
void FillBox32(Surface& s, int x0, int y0, int x1, int y1, std::uint32_t v) {
  const int n = x1 - x0;
  // The limit is reached at 256 by 256 pixels, for example. Surfaces whose rows run upwards in
  // memory stay with the loops below, which find each row through s.row.
  if (s.pitch > 0 && n * (y1 - y0) >= 65536) {
    pixman_fill(reinterpret_cast<std::uint32_t*>(s.top), static_cast<int>(s.pitch / 4), 32, x0, y0, n, y1 - y0, v);
    return;
  }
  if (n == 1) {
    for (int y = y0; y < y1; ++y) reinterpret_cast<std::uint32_t*>(s.row(y))[x0] = v;
    return;
  }
#if defined(__SSE2__)
  if (n >= 4) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(s.row(y)) + x0;
      int i = 0;
      // A wide row is stored on 16-byte boundaries, which no store then
      // splits across two cache lines; the first store reaches the first.
      // Pixels off their 4-byte boundaries (a caller's memory) never meet one.
      if (n >= 16 && (reinterpret_cast<std::uintptr_t>(row) & 3) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
        // Counts the pixels up to the next 16-byte boundary, all covered by the store above: an
        // address ending in 4 leaves 12 bytes, so i starts at 3.
        i = static_cast<int>(((16 - (reinterpret_cast<std::uintptr_t>(row) & 15)) & 15) / 4);
        for (; i + 16 <= n; i += 16) {
          _mm_store_si128(reinterpret_cast<__m128i*>(row + i), four);
          _mm_store_si128(reinterpret_cast<__m128i*>(row + i + 4), four);
          _mm_store_si128(reinterpret_cast<__m128i*>(row + i + 8), four);
          _mm_store_si128(reinterpret_cast<__m128i*>(row + i + 12), four);
        }
        for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(row + i), four);
      } else {
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
      }
      // The last few pixels come with one store that may cover some again.
      if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + n - 4), four);
    }
    return;
  }
#endif
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(s.row(y));
    std::fill(row + x0, row + x1, v);
  }
}

// Fills the boxes that eachBox hands out (surface coordinates, already cut
// to the surface) with the paint combined by a ternary code.
template <typename EachBox>
void FillBoxesRop3(Surface& s, const Paint& paint, std::uint8_t code, EachBox&& eachBox) {
  // Codes that ignore the pattern go on even without a paint, which is how InvertRgn can pass an
  // empty one.
  if (RopUsesPattern(code) && paint.none) return;
  // This code leaves the destination as it is.
  if (code == 0xAA) return;
  // Declared outside the box loop so that rows and boxes reuse the same storage.
  std::vector<std::uint32_t> pat, dst;
  std::vector<std::uint8_t> mask;
  eachBox([&](int x0, int y0, int x1, int y1) {
    if (s.bpp == 32 && paint.solid && (code == 0xF0 || code == 0x00 || code == 0xFF)) {
      std::uint32_t v = code == 0xF0 ? paint.color : (code == 0 ? 0u : 0xFFFFFFu);
      FillBox32(s, x0, y0, x1, y1, v);
      return;
    }
    // A pattern copied onto a 32-bit surface (a tiled bitmap, a scroll
    // bar's track) is made in the rows themselves, and a row a period of
    // the pattern below another is a copy of it.
    if (s.bpp == 32 && code == 0xF0 && !paint.solid && !paint.transparentBack) {
      const int n = x1 - x0, period = paint.brush->ph;
      for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(s.row(y)) + x0;
        // The row a period above belongs to the same box and is already written: with a period of
        // 8 and y0 = 100, rows 100 to 107 are made and row 108 copies row 100.
        if (y - y0 >= period)
          std::memcpy(row, reinterpret_cast<const std::uint32_t*>(s.row(y - period)) + x0,
                      sizeof(std::uint32_t) * static_cast<std::size_t>(n));
        else
          paint.row(y, x0, n, row, nullptr);
      }
      return;
    }
    for (int y = y0; y < y1; ++y) SpanRop3(s, y, x0, x1, paint, code, pat, dst, mask);
  });
}

}  // namespace

void FillRectRop3(Surface& s, const Region& clip, const TRect& rect, const Paint& paint,
                  std::uint8_t code) {
  FillBoxesRop3(s, paint, code, [&](auto&& fn) { ForClippedRect(clip, rect, fn); });
}

// A region of many boxes (a polygon's) is filled in place: copying, moving
// and clipping it first would cost more than the fill.
void FillMovedRegionRop3(Surface& s, const Region& area, int dx, int dy, const TRect& bounds,
                         const Paint& paint, std::uint8_t code) {
  FillBoxesRop3(s, paint, code, [&](auto&& fn) {
    // The sum is made in 64 bits so that a large move cannot overflow before it is cut. A box
    // wholly outside collapses: -20 to -5 against bounds 0 to 100 becomes 0 to 0 and is skipped.
    auto cut = [](long long v, int lo, int hi) {
      return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
    };
    int n = 0;
    const pixman_box32_t* b = area.boxes(&n);
    for (int i = 0; i < n; ++i) {
      int x0 = cut(static_cast<long long>(b[i].x1) + dx, bounds.Left, bounds.Right);
      int x1 = cut(static_cast<long long>(b[i].x2) + dx, bounds.Left, bounds.Right);
      int y0 = cut(static_cast<long long>(b[i].y1) + dy, bounds.Top, bounds.Bottom);
      int y1 = cut(static_cast<long long>(b[i].y2) + dy, bounds.Top, bounds.Bottom);
      if (x0 < x1 && y0 < y1) fn(x0, y0, x1, y1);
    }
  });
}

void FillRegionRop3(Surface& s, const Region& area, const Paint& paint, std::uint8_t code) {
  // The region is its own clip, so filling its bounding box reaches exactly its boxes.
  FillRectRop3(s, area, area.box(), paint, code);
}

void FillRectRop2(Surface& s, const Region& clip, const TRect& rect, const Paint& paint,
                  int rop2) {
  if (paint.none || rop2 == R2_NOP) return;
  // An opaque copy equals ternary 0xF0 and gains its shortcuts; a transparent hatch needs the
  // masked loop below.
  if (rop2 == R2_COPYPEN && !(!paint.solid && paint.transparentBack)) {
    FillRectRop3(s, clip, rect, paint, 0xF0);
    return;
  }
  std::vector<std::uint32_t> pat, dst;
  std::vector<std::uint8_t> mask;
  ForClippedRect(clip, rect, [&](int x0, int y0, int x1, int y1) {
    int n = x1 - x0;
    pat.resize(n);
    dst.resize(n);
    mask.resize(n);
    for (int y = y0; y < y1; ++y) {
      paint.row(y, x0, n, pat.data(), mask.data());
      ReadRow(s, y, x0, n, dst.data());
      for (int i = 0; i < n; ++i)
        if (mask[i]) dst[i] = Rop2(rop2, pat[i], dst[i]);
      WriteRow(s, y, x0, n, dst.data());
    }
  });
}

void FillRegionRop2(Surface& s, const Region& area, const Paint& paint, int rop2) {
  FillRectRop2(s, area, area.box(), paint, rop2);
}

void FillSpansRop2(Surface& s, const Region& clip, const RowSpans& spans, const Paint& paint,
                   int rop2) {
  if (paint.none || rop2 == R2_NOP) return;
  bool plain = s.bpp == 32 && paint.solid && rop2 == R2_COPYPEN;
  int nb = 0;
  const pixman_box32_t* boxes = clip.boxes(&nb);
  // The clip's boxes come in bands from the top; they are walked along with
  // the rows.
  int band = 0;
  // Rows come in rising order, so band moves forward and never has to go back.
  for (int i = 0; i < spans.rows(); ++i) {
    int y = spans.top + i;
    while (band < nb && boxes[band].y2 <= y) ++band;
    // This row lies below the last band, and so do all later ones.
    if (band == nb) return;
    // The row is above the clip or in a gap between two bands.
    if (boxes[band].y1 > y) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(s.row(y));
    const int* x = spans.xs.data() + spans.first[static_cast<std::size_t>(i)];
    const int* end = spans.xs.data() + spans.first[static_cast<std::size_t>(i) + 1];
    // xs holds pairs of left and right edges, the right one exclusive; first gives where each
    // row's pairs start and end.
    for (; x < end; x += 2) {
      // Boxes of one band share their top, so a different y1 marks the next band.
      for (int k = band; k < nb && boxes[k].y1 == boxes[band].y1; ++k) {
        int a = std::max(x[0], boxes[k].x1), e = std::min(x[1], boxes[k].x2);
        if (a >= e) continue;
        if (plain) {
          std::fill(row + a, row + e, paint.color);
        } else {
          TRect span{a, y, e, y + 1};
          // The span is already cut to the clip, so it serves as its own one-row clip.
          FillRectRop2(s, Region(span), span, paint, rop2);
        }
      }
    }
  }
}

}  // namespace platform::gdi
