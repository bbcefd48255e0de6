// The premultiplied source-over blend against the compositing library it
// stands in for: every alpha and channel value, and the DC's clip and origin
// as the image library's graphics draw them.
#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/blend_over.h"
#include "platform/gdi/imaging.h"
#include "platform/gdi/tests/pixels.h"

namespace {

using namespace platform;

// For each source alpha, every source channel value (across) over every
// destination value (down): the library's OVER of the whole table, then
// ours pixel by pixel and as rows blended on a DC.
TEST(BlendOver, EveryAlphaAndChannelValueRoundsAsTheCompositingLibrary) {
  constexpr int kSide = 256;
  std::vector<std::uint32_t> source(kSide * kSide), expected(kSide * kSide), dest(kSide * kSide);
  gditest::Canvas canvas(kSide, kSide);
  auto* drawn = static_cast<std::uint32_t*>(canvas.bits);
  for (std::uint32_t y = 0; y < kSide; ++y)
    for (std::uint32_t x = 0; x < kSide; ++x) dest[y * kSide + x] = y * 0x01010101u ^ (x & 0x00FF0000u);
  int mismatches = 0;
  for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
    for (std::uint32_t y = 0; y < kSide; ++y)
      for (std::uint32_t x = 0; x < kSide; ++x)
        source[y * kSide + x] = alpha << 24 | x << 16 | ((x * 7 + y) & 0xFFu) << 8 | (255 - x);
    expected = dest;
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, source.data(), kSide * 4);
    pixman_image_t* onto = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, expected.data(), kSide * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, onto, 0, 0, 0, 0, 0, 0, kSide, kSide);
    pixman_image_unref(from);
    pixman_image_unref(onto);
    std::copy(dest.begin(), dest.end(), drawn);
    ASSERT_TRUE(BlendPremultipliedOver(canvas.dc, 0, 0, kSide, kSide, source.data(), kSide));
    for (std::size_t i = 0; i < source.size(); ++i) {
      const std::uint32_t ours = BlendPixelOver(source[i], dest[i]);
      if ((ours != expected[i] || drawn[i] != expected[i]) && ++mismatches <= 5)
        ADD_FAILURE() << std::hex << "source " << source[i] << " over " << dest[i] << ": " << ours << " and "
                      << drawn[i] << " on the DC, expected " << expected[i];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A band, tall or wide, drawn through an origin into a clip with a hole
// leaves the same bytes, alpha included, as the image library drawing the
// same pixels; the pixels repeat along the band as a shadow's do.
TEST(BlendOver, KeepsToTheClipAndOriginAsTheImageLibraryDraws) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{7, 20}, Shape{20, 7}}) {
    SCOPED_TRACE(shape.width);
    const int width = shape.width, height = shape.height;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int across = width < height ? x : y, along = width < height ? y : x;
        const std::uint32_t alpha = static_cast<std::uint32_t>(across * 40 + (along / 4) * 30) & 0xFFu;
        const std::uint32_t grey = alpha * static_cast<std::uint32_t>(along % 3) / 3;
        band[static_cast<std::size_t>(y * width + x)] = alpha << 24 | grey << 16 | (alpha / 2) << 8 | grey / 3;
      }
    gditest::Canvas ours(24, 30), library(24, 30);
    for (gditest::Canvas* canvas : {&ours, &library}) {
      auto* pixels = static_cast<std::uint32_t*>(canvas->bits);
      for (int i = 0; i < 24 * 30; ++i)
        pixels[i] = (i % 5 < 3 ? 0x40C08020u : static_cast<std::uint32_t>(i * 2654435761u)) | 0x40000000u;
      SetViewportOrgEx(canvas->dc, 6, -4, nullptr);
      IntersectClipRect(canvas->dc, -2, 0, 14, 22);
      ExcludeClipRect(canvas->dc, 3, 6, 5, 9);
    }
    const std::vector<std::uint32_t> before(static_cast<std::uint32_t*>(ours.bits),
                                            static_cast<std::uint32_t*>(ours.bits) + 24 * 30);
    ASSERT_TRUE(BlendPremultipliedOver(ours.dc, -3, 2, width, height, band.data(), width));
    GpBitmap* image = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                        reinterpret_cast<std::uint8_t*>(band.data()), &image),
              GpStatus::Ok);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(library.dc, &graphics), GpStatus::Ok);
    EXPECT_EQ(GdipDrawImageRectRectI(graphics, image, -3, 2, width, height, 0, 0, width, height, UnitPixel,
                                     nullptr),
              GpStatus::Ok);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(image);
    EXPECT_EQ(std::memcmp(ours.bits, library.bits, 24 * 30 * 4), 0);
    // Drawn inside the clip, not in its hole nor left of it.
    const auto* after = static_cast<const std::uint32_t*>(ours.bits);
    EXPECT_NE(after[3 * 24 + 8], before[3 * 24 + 8]);
    EXPECT_EQ(after[3 * 24 + 9], before[3 * 24 + 9]);
    EXPECT_EQ(after[3 * 24 + 3], before[3 * 24 + 3]);
  }
}

TEST(BlendOver, DrawsNothingOnASurfaceOfAnotherDepth) {
  gditest::Canvas canvas(8, 8, 24);
  const std::vector<std::uint32_t> band(4, 0x80402010u);
  EXPECT_FALSE(BlendPremultipliedOver(canvas.dc, 0, 0, 2, 2, band.data(), 2));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 255, 255));
}

}  // namespace
