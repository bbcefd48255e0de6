// Glyph coverage blended in a colour: a row at a time gives, for every
// channel value, colour value and coverage, what the rounded division by 255
// gives pixel by pixel, wherever the row starts and however long it is; and
// so do the shades looked up over a plain background.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/coverage_blend.h"

namespace {

using platform::gdi::BlendCoverage;
using platform::gdi::BlendCoverageRow;
using platform::gdi::BlendCoverageRows;
using platform::gdi::CoverageShades;
using platform::gdi::ShadesOver;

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

// Every coverage over the background, the colour below, above and across
// each channel of it, and backgrounds carrying an alpha byte.
TEST(CoverageBlend, ShadesOverABackgroundAreTheBlendsOfEveryCoverage) {
  for (const auto& [color, background] : {std::pair{0x00000000u, 0x00FFFFFFu}, std::pair{0x00FFFFFFu, 0x00000000u},
                                          std::pair{0x00103080u, 0x00F0E8D0u}, std::pair{0x00808080u, 0xFF7F817Fu},
                                          std::pair{0xFF0000FFu, 0x80FF0000u}}) {
    const CoverageShades& shades = ShadesOver(color, background);
    ASSERT_EQ(shades.color, color);
    ASSERT_EQ(shades.background, background);
    for (int a = 0; a < 256; ++a)
      ASSERT_EQ(shades.shade[a], Expected(background, a, color)) << std::hex << color << " over " << background << " at " << std::dec << a;
  }
}

// More pairs than are kept, asked for over and over: each answer is the
// pair asked for, whichever table it replaced.
TEST(CoverageBlend, ShadesStayRightWhenMorePairsAreAskedForThanAreKept) {
  for (int round = 0; round < 3; ++round)
    for (std::uint32_t k = 0; k < 20; ++k) {
      const std::uint32_t color = k * 0x0A0B0Cu, background = 0x00FFFFFFu - k * 0x000301u;
      const CoverageShades& shades = ShadesOver(color, background);
      ASSERT_EQ(shades.color, color);
      ASSERT_EQ(shades.background, background);
      for (int a : {1, 77, 128, 254}) ASSERT_EQ(shades.shade[a], Expected(background, a, color)) << k << " " << a;
    }
}

// Rows over a background broken here and there: pixels of another colour,
// of the background's channels with another alpha byte, the broken pixel
// at every place in a group of four, rows of every length from every start,
// three rows at once with room between them. Each pixel comes out as its
// own blend, whatever its neighbours are, and nothing outside the rows moves.
TEST(CoverageBlend, ShadedRowsBlendThePixelsThatAreNotTheBackground) {
  const std::uint32_t background = 0x00F4F0E8u, color = 0x00202090u;
  const CoverageShades& shades = ShadesOver(color, background);
  constexpr int Width = 24, Rows = 3, Pitch = Width + 5;
  std::vector<std::uint8_t> coverage(Rows * Width);
  for (int i = 0; i < Rows * Width; ++i)
    coverage[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : 11 * i);
  for (const std::uint32_t other : {0x00112233u, 0xFFF4F0E8u, 0x00F4F0E9u})
    for (int broken = -1; broken < Width; ++broken)
      for (int start = 0; start < 4; ++start)
        for (int n = 0; start + n <= Width; ++n) {
          std::vector<std::uint32_t> store(Rows * Pitch, background);
          for (int r = 0; r < Rows && broken >= 0; ++r) store[static_cast<std::size_t>(r * Pitch + (broken + r) % Width)] = other;
          std::vector<std::uint32_t> want = store;
          for (int r = 0; r < Rows; ++r)
            for (int i = start; i < start + n; ++i) {
              const auto k = static_cast<std::size_t>(r * Pitch + i);
              want[k] = Expected(store[k], coverage[static_cast<std::size_t>(r * Width + i)], color);
            }
          BlendCoverageRows(store.data() + start, Pitch * 4, coverage.data() + start, Width, n, Rows, shades);
          ASSERT_EQ(store, want) << std::hex << other << std::dec << " at " << broken << ", rows " << start << "+" << n;
        }
}

}  // namespace
