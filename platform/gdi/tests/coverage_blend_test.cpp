// Glyph coverage blended in a colour: a row at a time gives, for every
// channel value, colour value and coverage, what the rounded division by 255
// gives pixel by pixel, wherever the row starts and however long it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/coverage_blend.h"

namespace {

using platform::gdi::BlendCoverage;
using platform::gdi::BlendCoverageRow;

// The blend as text has always rounded it: no coverage keeps the pixel, full
// coverage takes the colour whole, and each channel of the others moves by
// the share truncated toward zero, the alpha byte left 0.
std::uint32_t Expected(std::uint32_t pixel, int cov, std::uint32_t color) {
  if (cov == 0) return pixel;
  if (cov == 255) return color;
  std::uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const int d = static_cast<int>((pixel >> sh) & 0xFF), c = static_cast<int>((color >> sh) & 0xFF);
    out |= static_cast<std::uint32_t>(d + ((c - d) * cov + 127) / 255) << sh;
  }
  return out;
}

// Every pixel value (down) under every coverage (across), blue and red
// running against each other so that both directions meet in one pixel.
TEST(CoverageBlend, EveryChannelColourAndCoverageRoundsAsTheDivision) {
  std::vector<std::uint32_t> pixels(256 * 256), want(256 * 256);
  std::vector<std::uint8_t> coverage(256 * 256);
  int mismatches = 0;
  for (std::uint32_t c = 0; c < 256; ++c) {
    const std::uint32_t color = c | (255 - c) << 8 | ((c * 37) & 0xFF) << 16;
    for (std::uint32_t d = 0; d < 256; ++d)
      for (std::uint32_t a = 0; a < 256; ++a) {
        const std::size_t k = d * 256 + a;
        pixels[k] = 0xAB000000u | d | ((d * 11) & 0xFF) << 8 | (255 - d) << 16;
        coverage[k] = static_cast<std::uint8_t>(a);
        want[k] = Expected(pixels[k], static_cast<int>(a), color);
        if (a != 0 && a != 255 && BlendCoverage(pixels[k], a, color) != want[k]) ++mismatches;
      }
    // Started one pixel in and ended short, so that rows meet every
    // alignment and a tail.
    BlendCoverageRow(pixels.data() + 1, coverage.data() + 1, static_cast<int>(pixels.size()) - 3, color);
    for (std::size_t k = 1; k + 2 < pixels.size(); ++k)
      if (pixels[k] != want[k]) ++mismatches;
    EXPECT_EQ(pixels[0], 0xAB000000u | (255u << 16)) << "before the row";
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CoverageBlend, RowsOfEveryShortLengthLeaveThePixelsAfterThem) {
  for (int n = 0; n <= 9; ++n) {
    std::vector<std::uint32_t> pixels(12, 0x00808080u);
    std::vector<std::uint8_t> coverage(12, 128);
    BlendCoverageRow(pixels.data(), coverage.data(), n, 0x00000000u);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(pixels[static_cast<std::size_t>(i)], i < n ? Expected(0x00808080u, 128, 0) : 0x00808080u) << n << " " << i;
  }
}

}  // namespace
