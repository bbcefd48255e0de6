// Glyph coverage blended in a colour onto pixels: one pixel, and a row of
// 32-bit pixels at a time for text drawn unturned, with the blends over a
// plain background looked up rather than worked out, or copied whole from a
// glyph finished over it. Internal.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

// Each colour channel of `pixel` moves towards the colour's by cov/255 of the
// way, as d + ((c - d) * cov + 127) / 255 with the division truncated toward
// zero; the alpha byte becomes 0. Done on the magnitude with a multiply-free
// division by 255 that is exact for every value a channel meets, so a row can
// take the same steps in parallel.
inline std::uint32_t BlendCoverage(std::uint32_t pixel, std::uint32_t cov, std::uint32_t color) {
  const auto div255 = [](std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
  std::uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const std::uint32_t d = (pixel >> sh) & 0xFF, c = (color >> sh) & 0xFF;
    std::uint32_t v;
    if (c >= d) {
      v = d + div255((c - d) * cov + 127);
    } else {
      const std::uint32_t x = (d - c) * cov;
      v = d - div255(x > 127 ? x - 127 : 0);
    }
    out |= v << sh;
  }
  return out;
}

// A row of 32-bit pixels under a row of coverage: a pixel without coverage
// stays, one fully covered takes the colour as it is, the others blend as
// BlendCoverage does.
void BlendCoverageRow(std::uint32_t* pixels, const std::uint8_t* coverage, int n, std::uint32_t color);

// The colour blended over one background pixel at every coverage: text is
// nearly always drawn over a plain fill, where each pixel's blend is one of
// these 256.
struct CoverageShades {
  std::uint32_t color, background;
  std::uint32_t shade[256];  // [0] the background, [255] the colour
};
// The shades of a colour over a background, from a few kept per thread
// (made when missing); valid until the next call on the same thread.
const CoverageShades& ShadesOver(std::uint32_t color, std::uint32_t background);

// BlendCoverageRow in the shades' colour over `rows` rows of n pixels (a
// glyph's, drawn at once): rows of pixels start `pitch` bytes apart, rows of
// coverage `coveragePitch` bytes apart. The pixels that hold the shades'
// background take their shade, the others blend; the same pixels either way.
void BlendCoverageRows(std::uint32_t* pixels, std::ptrdiff_t pitch, const std::uint8_t* coverage, int coveragePitch,
                       int n, int rows, const CoverageShades& shades);

// BlendCoverageRows with the glyph's pixels already finished over the
// shades' background (`shaded`, each its coverage's shade, rows
// `shadedPitch` pixels apart): four pixels that all hold the background take
// the finished four whole, the others blend. The same pixels as
// BlendCoverageRows.
void PutShadedRows(std::uint32_t* pixels, std::ptrdiff_t pitch, const std::uint32_t* shaded, int shadedPitch,
                   const std::uint8_t* coverage, int coveragePitch, int n, int rows, const CoverageShades& shades);

}  // namespace platform::gdi
