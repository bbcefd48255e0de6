// Source-over of premultiplied pixels onto a DC's 32-bit surface, two
// channels at a time as the image library rounds them.
#include "platform/gdi/blend_over.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gdi/objects.h"

namespace platform {

namespace {

constexpr std::uint32_t kBlendChannelPair = 0x00FF00FFu;

// Two channels (bits 0-7 and 16-23) times `factor` / 255, rounded to nearest.
inline std::uint32_t ScalePairOver(std::uint32_t pair, std::uint32_t factor) {
  std::uint32_t t = pair * factor + 0x00800080u;
  return ((t + ((t >> 8) & kBlendChannelPair)) >> 8) & kBlendChannelPair;
}

// Two channel pairs added, each channel stopping at 255.
inline std::uint32_t AddPairSaturated(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a + b;
  t |= 0x01000100u - ((t >> 8) & kBlendChannelPair);
  return t & kBlendChannelPair;
}

inline std::uint32_t OverPixel(std::uint32_t source, std::uint32_t dest) {
  const std::uint32_t inverse = 255 - (source >> 24);
  if (inverse == 0) return source;
  if (source == 0) return dest;
  const std::uint32_t low = AddPairSaturated(ScalePairOver(dest & kBlendChannelPair, inverse),
                                             source & kBlendChannelPair);
  const std::uint32_t high = AddPairSaturated(ScalePairOver((dest >> 8) & kBlendChannelPair, inverse),
                                              (source >> 8) & kBlendChannelPair);
  return low | (high << 8);
}

// n pixels `step` apart on both sides. A shadow's pixels and what lies
// under them mostly repeat along a line: a pair like the one before gets
// the same result without the arithmetic.
inline void BlendLineOver(const std::uint32_t* from, std::ptrdiff_t fromStep, std::uint32_t* to,
                          std::ptrdiff_t toStep, long long n) {
  std::uint32_t lastSource = 0, lastDest = 0, lastResult = 0;
  for (; n > 0; --n, from += fromStep, to += toStep) {
    const std::uint32_t source = *from, dest = *to;
    if (((source ^ lastSource) | (dest ^ lastDest)) != 0) {
      lastSource = source;
      lastDest = dest;
      lastResult = OverPixel(source, dest);
    }
    *to = lastResult;
  }
}

// n adjacent pixels, four at a time where the processor allows, with the
// same arithmetic in 16-bit lanes.
inline void BlendRowOver(const std::uint32_t* from, std::uint32_t* to, long long n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), spread = _mm_set1_epi16(0x101);
  const __m128i full = _mm_set1_epi16(0xFF);
  for (; n >= 4; n -= 4, from += 4, to += 4) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
    const __m128i alpha = _mm_srli_epi32(source, 24);
    const __m128i inverse = _mm_xor_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)), full);
    __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(dest, zero), _mm_unpacklo_epi32(inverse, inverse));
    __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(dest, zero), _mm_unpackhi_epi32(inverse, inverse));
    low = _mm_mulhi_epu16(_mm_add_epi16(low, half), spread);
    high = _mm_mulhi_epu16(_mm_add_epi16(high, half), spread);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_adds_epu8(source, _mm_packus_epi16(low, high)));
  }
#endif
  BlendLineOver(from, 1, to, 1, n);
}

}  // namespace

std::uint32_t BlendPixelOver(std::uint32_t source, std::uint32_t dest) { return OverPixel(source, dest); }

bool BlendPremultipliedOver(HDC hdc, int x, int y, int w, int h, const std::uint32_t* pixels,
                            std::ptrdiff_t stride) {
  gdi::DCObj* dc = gdi::DCFrom(hdc);
  gdi::Surface* surface = dc ? dc->target() : nullptr;
  if (!surface || surface->bpp != 32) return false;
  if (w <= 0 || h <= 0 || !pixels) return true;
  const long long left = 0LL + x + dc->dx(), top = 0LL + y + dc->dy();
  const std::ptrdiff_t pitch = surface->pitch / 4;
  int count = 0;
  const pixman_box32_t* boxes = dc->effectiveClip().boxes(&count);
  for (int k = 0; k < count; ++k) {
    const long long x0 = std::max<long long>(boxes[k].x1, left);
    const long long x1 = std::min<long long>(boxes[k].x2, left + w);
    const long long y0 = std::max<long long>(boxes[k].y1, top);
    const long long y1 = std::min<long long>(boxes[k].y2, top + h);
    if (x0 >= x1 || y0 >= y1) continue;
    const std::uint32_t* from = pixels + (y0 - top) * stride + (x0 - left);
    auto* to = reinterpret_cast<std::uint32_t*>(surface->row(static_cast<int>(y0))) + x0;
    // Along the longer side.
    if (x1 - x0 >= y1 - y0) {
      for (long long row = y0; row < y1; ++row, from += stride, to += pitch) BlendRowOver(from, to, x1 - x0);
    } else {
      for (long long column = x0; column < x1; ++column, ++from, ++to)
        BlendLineOver(from, stride, to, pitch, y1 - y0);
    }
  }
  return true;
}

}  // namespace platform
