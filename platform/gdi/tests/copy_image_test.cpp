// Copies of bitmaps: the same pixels and depth, or stretched.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

// Checks that CopyImage makes an independent bitmap of the same depth, at the source's size or
// stretched. Dib makes the bottom-up source section and hands back its pixel memory; the tests
// read the copy's properties and pixels through GetObject, and delete source and copy separately.
HBITMAP Dib(int w, int h, int bpp, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(CopyImage, ADibSectionCopyKeepsDepthAndPixels) {
  void* bits = nullptr;
  HBITMAP source = Dib(3, 2, 32, &bits);
  auto* p = static_cast<std::uint32_t*>(bits);
  // Each pixel gets its own value and a nonzero alpha, so a copy that reorders pixels or drops
  // alpha fails. Rows of 32-bit pixels have no padding, hence one run of six.
  for (int i = 0; i < 6; ++i) p[i] = 0x80000000u + static_cast<std::uint32_t>(i);
  // Width and height 0 keep the source's size.
  auto copy = static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(copy, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBm.bmHeight, 2);
  EXPECT_EQ(ds.dsBmih.biBitCount, 32);
  auto* q = static_cast<std::uint32_t*>(ds.dsBm.bmBits);
  // Compared in memory order, so the copy must also keep the source's row order.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(q[i], p[i]);
  DeleteObject(copy);
  DeleteObject(source);
}

TEST(CopyImage, StretchesAndRefusesWhatIsNotABitmap) {
  void* bits = nullptr;
  HBITMAP source = Dib(2, 2, 24, &bits);
  // 2 by 2 grows to 6 by 4, a different factor each way, so swapped dimensions would show.
  auto copy = static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 6, 4, LR_CREATEDIBSECTION));
  BITMAP bm{};
  ASSERT_TRUE(GetObject(copy, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 6);
  EXPECT_EQ(bm.bmHeight, 4);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  DeleteObject(copy);
  EXPECT_EQ(CopyImage(source, IMAGE_ICON, 0, 0, 0), nullptr);
  HBRUSH brush = CreateSolidBrush(0);
  // A live handle of the wrong kind must be refused as well as a wrong type code.
  EXPECT_EQ(CopyImage(brush, IMAGE_BITMAP, 0, 0, 0), nullptr);
  DeleteObject(brush);
  DeleteObject(source);
}

}  // namespace
}  // namespace platform
