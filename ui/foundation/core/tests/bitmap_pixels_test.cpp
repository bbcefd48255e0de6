// 32-bit pixel access to bitmaps.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "ui/foundation/core/bitmap_pixels.h"

namespace foundation {
namespace {

using platform::TBitmap;

// Checks reading and writing of 32-bit pixels, the alpha test, colour conversion and header
// set-up. The round-trip tests build a bitmap here, write an array with PutBitmapPixels and read
// it back, with a flag choosing whether the first array row is the top or the bottom one. Refused
// calls must return false and leave the bitmap and the array as they were.
std::unique_ptr<TBitmap> Bitmap32(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(platform::pf32bit);
    bitmap->SetSize(width, height);
    return bitmap;
}

TEST(BitmapPixels, PixelsWrittenTopDownReadBackBothWays) {
    auto bitmap = Bitmap32(3, 2);
    const TRGBColors pixels = {0x00000001, 0x00000002, 0x00000003, 0x00000004, 0x00000005, 0x00000006};
    ASSERT_TRUE(PutBitmapPixels(*bitmap, pixels, true));
    TRGBColors topDown;
    ASSERT_TRUE(GetBitmapPixels(*bitmap, topDown, true));
    EXPECT_EQ(topDown, pixels);
    TRGBColors bottomUp;
    ASSERT_TRUE(GetBitmapPixels(*bitmap, bottomUp, false));
    // Rows are three pixels wide, so bottom-up order swaps 1,2,3 with 4,5,6 while each row still
    // runs left to right.
    EXPECT_EQ(bottomUp, (TRGBColors{4, 5, 6, 1, 2, 3}));
    TRGBColors scanLines;
    GetBitmapPixelsByScanline(*bitmap, scanLines);
    EXPECT_EQ(scanLines, pixels);
}

TEST(BitmapPixels, AShortArrayIsRefusedAndNothingIsTouched) {
    auto bitmap = Bitmap32(4, 4);
    const TRGBColors whole(16, 0x00112233);
    ASSERT_TRUE(PutBitmapPixels(*bitmap, whole, false));

    // Four by four needs 16 entries, so 15 is one too few. The array to read into is filled with 7
    // so that a partial write would show.
    const TRGBColors shortArray(15, 0x00FFFFFF);
    EXPECT_FALSE(PutBitmapPixels(*bitmap, shortArray, false));
    EXPECT_FALSE(WriteBitmapBitsAsDIB(*bitmap, shortArray, true));
    TRGBColors readInto(15, 7);
    EXPECT_FALSE(ReadBitmapBitsAsDIB(*bitmap, readInto, true));
    EXPECT_EQ(readInto, TRGBColors(15, 7));

    TRGBColors now;
    ASSERT_TRUE(GetBitmapPixels(*bitmap, now, true));
    EXPECT_EQ(now, whole);
}

TEST(BitmapPixels, EmptyBitmapsReportFalse) {
    TBitmap empty;
    TRGBColors pixels(4);
    EXPECT_FALSE(ReadBitmapBitsAsDIB(empty, pixels, true));
    EXPECT_FALSE(PutBitmapPixels(empty, pixels, true));
    EXPECT_FALSE(IsBitmapAlphaUsed(empty));
}

TEST(BitmapPixels, AlphaCountsOnlyInBitmapsOf32Bits) {
    auto bitmap = Bitmap32(2, 2);
    ASSERT_TRUE(PutBitmapPixels(*bitmap, TRGBColors(4, 0x00FFFFFF), true));
    EXPECT_FALSE(IsBitmapAlphaUsed(*bitmap));
    // One pixel with an alpha of 1 is enough; the colour bits set in the previous write did not
    // count.
    ASSERT_TRUE(PutBitmapPixels(*bitmap, TRGBColors{0, 0, 0x01000000, 0}, true));
    EXPECT_TRUE(IsBitmapAlphaUsed(*bitmap));

    TBitmap rgb;
    rgb.SetPixelFormat(platform::pf24bit);
    rgb.SetSize(2, 2);
    EXPECT_EQ(BitmapBitsPerPixel(rgb), 24);
    EXPECT_FALSE(IsBitmapAlphaUsed(rgb));
}

TEST(BitmapPixels, ColoursBecomeQuadsInPixelOrder) {
    // A COLORREF keeps red in its lowest byte, 0x00332211 here, so red and blue change places
    // below the given alpha.
    EXPECT_EQ(ColorToRGBQuad(platform::RGB(0x11, 0x22, 0x33), 0x80), 0x80112233u);
    const platform::COLORREF window = platform::GetSysColor(platform::COLOR_WINDOW);
    EXPECT_EQ(ColorToRGBQuad(static_cast<platform::TColor>(0xFF000000 | platform::COLOR_WINDOW)),
              ColorToRGBQuad(static_cast<platform::TColor>(window)));
    platform::BITMAPINFOHEADER header;
    InitBitmapInfoHeader(header, 5, 7, true);
    EXPECT_EQ(header.biSize, 40u);
    // A negative height marks a top-down bitmap in a DIB header.
    EXPECT_EQ(header.biHeight, -7);
    EXPECT_EQ(header.biBitCount, 32);
}

}  // namespace
}  // namespace foundation
