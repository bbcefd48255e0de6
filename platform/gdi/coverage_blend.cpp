// Rows of glyph coverage blended onto 32-bit pixels, four pixels at a time
// where SSE2 is there, with the same integer steps as one pixel's blend, and
// the blends over a plain background taken from a table made once, or four
// at a time from a glyph finished over it.
#include "platform/gdi/coverage_blend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {

namespace {

inline void BlendOne(std::uint32_t& pixel, std::uint32_t cov, std::uint32_t color) {
  if (cov == 0) return;
  pixel = cov == 255 ? color : BlendCoverage(pixel, cov, color);
}

#if defined(__SSE2__)

// x / 255 for 16-bit lanes up to 65534.
inline __m128i Div255(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' channels as 16-bit lanes, each with its pixel's coverage: the
// channels below the colour's go up by the rounded share, those above it
// down, as BlendCoverage takes them.
inline __m128i BlendLanes(__m128i d, __m128i c, __m128i a) {
  const __m128i bias = _mm_set1_epi16(127);
  const __m128i up = _mm_add_epi16(_mm_mullo_epi16(_mm_subs_epu16(c, d), a), bias);
  const __m128i down = _mm_subs_epu16(_mm_mullo_epi16(_mm_subs_epu16(d, c), a), bias);
  return _mm_sub_epi16(_mm_add_epi16(d, Div255(up)), Div255(down));
}

// Four pixels under four coverage bytes (the first in the lowest byte).
class FourLanes {
public:
  explicit FourLanes(std::uint32_t color)
      : colour_(_mm_set1_epi32(static_cast<int>(color))), c16_(_mm_unpacklo_epi8(colour_, _mm_setzero_si128())) {}
  void Blend(std::uint32_t* pixels, std::uint32_t four) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    const __m128i a32 = _mm_unpacklo_epi16(a16, zero);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    __m128i* at = reinterpret_cast<__m128i*>(pixels);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(d, zero), c16_, _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(d, zero), c16_, _mm_unpackhi_epi32(pairs, pairs));
    __m128i out = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
    const __m128i isFull = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    out = _mm_or_si128(_mm_and_si128(isFull, colour_), _mm_andnot_si128(isFull, out));
    const __m128i isNone = _mm_cmpeq_epi32(a32, zero);
    out = _mm_or_si128(_mm_and_si128(isNone, d), _mm_andnot_si128(isNone, out));
    _mm_storeu_si128(at, out);
  }

private:
  __m128i colour_, c16_;
};

// Hands each four pixels of a row that have coverage to `four`, with their
// four coverage bytes. A glyph's rows are a few pixels wide: the pixels left
// over go through the same four lanes rather than one channel at a time, the
// row's last four with the lanes done already left without coverage, or a
// copy of a row shorter than four.
template <typename Four>
void EachFour(std::uint32_t* pixels, const std::uint8_t* coverage, int n, Four&& four) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint32_t cov;
    std::memcpy(&cov, coverage + i, 4);
    if (cov != 0) four(pixels + i, cov);
  }
  const int rest = n - i;
  if (rest == 0) return;
  if (n >= 4) {
    std::uint32_t cov;
    std::memcpy(&cov, coverage + n - 4, 4);
    cov &= ~0u << (8 * (4 - rest));
    if (cov != 0) four(pixels + n - 4, cov);
    return;
  }
  std::uint32_t cov = 0, tail[4] = {};
  for (int k = 0; k < rest; ++k) {
    cov |= std::uint32_t{coverage[k]} << (8 * k);
    tail[k] = pixels[k];
  }
  if (cov == 0) return;
  four(tail, cov);
  for (int k = 0; k < rest; ++k) pixels[k] = tail[k];
}

inline __m128i LoadFour(const std::uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Rows of n >= 4 pixels put from a glyph finished over the shades'
// background. A row's last four pixels end where it ends and may overlap the
// four before: a row copied whole gets the same finished pixels there twice.
class ShadedRows {
public:
  ShadedRows(const CoverageShades& shades, int n)
      : shades_(shades), plain_(_mm_set1_epi32(static_cast<int>(shades.background))), n_(n), last_(n - 4) {}

  // `Fours`, the fours before the last, fixed for the narrow rows of small
  // text so that a row is a few straight steps; -1 for any.
  template <int Fours>
  void Put(std::uint8_t* row, std::ptrdiff_t pitch, const std::uint32_t* shaded, int shadedPitch,
           const std::uint8_t* coverage, int coveragePitch, int rows) const {
    const int fours = Fours >= 0 ? Fours : (n_ - 1) / 4;
    for (int r = 0; r < rows; ++r, row += pitch, shaded += shadedPitch, coverage += coveragePitch) {
      auto* p = reinterpret_cast<std::uint32_t*>(row);
      // Nearly every row of text lies on the background whole, and is copied.
      __m128i plainRow = _mm_cmpeq_epi32(LoadFour(p + last_), plain_);
      for (int k = 0; k < fours; ++k) plainRow = _mm_and_si128(plainRow, _mm_cmpeq_epi32(LoadFour(p + 4 * k), plain_));
      if (_mm_movemask_epi8(plainRow) != 0xFFFF) {
        Mixed(p, shaded, coverage);
        continue;
      }
      for (int k = 0; k < fours; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * k), LoadFour(shaded + 4 * k));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + last_), LoadFour(shaded + last_));
    }
  }

private:
  // A row partly off the background: four by four, copied where all four
  // hold it and blended elsewhere; of the last four, only the lanes the fours
  // before did not reach. Rare enough to set its lanes up each time.
  void Mixed(std::uint32_t* p, const std::uint32_t* shaded, const std::uint8_t* coverage) const {
    const FourLanes lanes(shades_.color);
    for (int i = 0; i <= last_; i += 4) {
      auto* at = reinterpret_cast<__m128i*>(p + i);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(at), plain_)) == 0xFFFF) {
        _mm_storeu_si128(at, LoadFour(shaded + i));
        continue;
      }
      std::uint32_t cov;
      std::memcpy(&cov, coverage + i, 4);
      if (cov != 0) lanes.Blend(p + i, cov);
    }
    const int rest = n_ & 3;
    if (rest == 0) return;
    const __m128i fresh = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(3 - rest));
    const int freshBits = _mm_movemask_epi8(fresh);
    auto* at = reinterpret_cast<__m128i*>(p + last_);
    const __m128i d = _mm_loadu_si128(at);
    if ((_mm_movemask_epi8(_mm_cmpeq_epi32(d, plain_)) & freshBits) == freshBits) {
      const __m128i s = LoadFour(shaded + last_);
      _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(fresh, s), _mm_andnot_si128(fresh, d)));
      return;
    }
    std::uint32_t cov;
    std::memcpy(&cov, coverage + last_, 4);
    cov &= ~0u << (8 * (4 - rest));
    if (cov != 0) lanes.Blend(p + last_, cov);
  }

  const CoverageShades& shades_;
  __m128i plain_;
  int n_, last_;
};

#endif

}  // namespace

void BlendCoverageRow(std::uint32_t* pixels, const std::uint8_t* coverage, int n, std::uint32_t color) {
#if defined(__SSE2__)
  const FourLanes lanes(color);
  EachFour(pixels, coverage, n, [&](std::uint32_t* at, std::uint32_t cov) { lanes.Blend(at, cov); });
#else
  for (int i = 0; i < n; ++i) BlendOne(pixels[i], coverage[i], color);
#endif
}

const CoverageShades& ShadesOver(std::uint32_t color, std::uint32_t background) {
  // A page meets a handful of pairs: ink on the window, on a stripe, on a
  // selection, a caption's on its bar.
  constexpr int Kept = 8;
  thread_local CoverageShades kept[Kept];
  thread_local int filled = 0, next = 0;
  for (int i = 0; i < filled; ++i)
    if (kept[i].color == color && kept[i].background == background) return kept[i];
  CoverageShades& made = kept[next];
  next = (next + 1) % Kept;
  if (filled < Kept) ++filled;
  made.color = color;
  made.background = background;
  static const auto ramp = [] {
    std::array<std::uint8_t, 256> r{};
    for (int a = 0; a < 256; ++a) r[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a);
    return r;
  }();
  std::fill(std::begin(made.shade), std::end(made.shade), background);
  BlendCoverageRow(made.shade, ramp.data(), 256, color);
  return made;
}

void BlendCoverageRows(std::uint32_t* pixels, std::ptrdiff_t pitch, const std::uint8_t* coverage, int coveragePitch,
                       int n, int rows, const CoverageShades& shades) {
  const std::uint32_t background = shades.background;
  const std::uint32_t* shade = shades.shade;
  auto* row = reinterpret_cast<std::uint8_t*>(pixels);
#if defined(__SSE2__)
  const FourLanes lanes(shades.color);
  const __m128i plain = _mm_set1_epi32(static_cast<int>(background));
  const auto four = [&](std::uint32_t* at, std::uint32_t cov) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(d, plain)) != 0xFFFF) {
      lanes.Blend(at, cov);
      return;
    }
    at[0] = shade[cov & 0xFF];
    at[1] = shade[(cov >> 8) & 0xFF];
    at[2] = shade[(cov >> 16) & 0xFF];
    at[3] = shade[cov >> 24];
  };
  for (int r = 0; r < rows; ++r, row += pitch, coverage += coveragePitch)
    EachFour(reinterpret_cast<std::uint32_t*>(row), coverage, n, four);
#else
  for (int r = 0; r < rows; ++r, row += pitch, coverage += coveragePitch) {
    auto* p = reinterpret_cast<std::uint32_t*>(row);
    for (int i = 0; i < n; ++i) {
      if (p[i] == background) p[i] = shade[coverage[i]];
      else BlendOne(p[i], coverage[i], shades.color);
    }
  }
#endif
}

void PutShadedRows(std::uint32_t* pixels, std::ptrdiff_t pitch, const std::uint32_t* shaded, int shadedPitch,
                   const std::uint8_t* coverage, int coveragePitch, int n, int rows, const CoverageShades& shades) {
  auto* row = reinterpret_cast<std::uint8_t*>(pixels);
#if defined(__SSE2__)
  if (n >= 4) {
    const ShadedRows put(shades, n);
    switch ((n - 1) / 4) {
      case 0: return put.Put<0>(row, pitch, shaded, shadedPitch, coverage, coveragePitch, rows);
      case 1: return put.Put<1>(row, pitch, shaded, shadedPitch, coverage, coveragePitch, rows);
      case 2: return put.Put<2>(row, pitch, shaded, shadedPitch, coverage, coveragePitch, rows);
      default: return put.Put<-1>(row, pitch, shaded, shadedPitch, coverage, coveragePitch, rows);
    }
  }
#endif
  for (int r = 0; r < rows; ++r, row += pitch, shaded += shadedPitch, coverage += coveragePitch) {
    auto* p = reinterpret_cast<std::uint32_t*>(row);
    for (int i = 0; i < n; ++i) {
      if (p[i] == shades.background) p[i] = shaded[i];
      else BlendOne(p[i], coverage[i], shades.color);
    }
  }
}

}  // namespace platform::gdi
