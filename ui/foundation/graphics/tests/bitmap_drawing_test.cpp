// Copies between bitmaps and device contexts.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/bitmap_drawing.h"

namespace foundation {
namespace {

using namespace platform;

// Checks the functions that move pixels between bitmaps and device contexts by filling small
// 32-bit bitmaps with known colours and reading the results back. SetPixels takes its rows
// bottom-up while GetPixel counts y from the top, so the expected positions are flipped
// vertically. Each test builds its own bitmaps and depends on no other.
TEST(BitmapDrawing, APictureWithoutAlphaBecomesTheMaskOfItsTransparentColour) {
    TcxBitmap32 source(2, 2);
    // Bottom-up: the bottom-left pixel is the transparent colour.
    source.SetPixels({0x00FF00FF, 0x00FF0000, 0x00FF0000, 0x00FF00FF});
    TBitmap target;
    PutBitmap32IntoBitmap(&source, &target);
    ASSERT_EQ(target.Width(), 2);
    HDC dc = target.Canvas()->Handle();
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
}

TEST(BitmapDrawing, ContentCopiesStretchesAndClones) {
    TcxBitmap32 source(3, 2);
    source.SetPixels({0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112});
    TcxBitmap32 copy;
    CopyBitmapContent(&copy, &source);
    TRGBColors a, b;
    source.GetPixels(a);
    copy.GetPixels(b);
    EXPECT_EQ(a, b);

    TcxBitmap32 wide(6, 4);
    StretchBitmapInto(&wide, &source);
    // Pixel (5, 3) is the bottom-right corner after both sides are doubled; in the source that
    // corner is index 2 of the bottom-up list, 0xFF070809.
    EXPECT_EQ(GetPixel(wide.Canvas()->Handle(), 5, 3), RGB(0x07, 0x08, 0x09));

    std::unique_ptr<TBitmap> clone(CloneBitmap(&source));
    EXPECT_EQ(clone->Width(), 3);
    // The copy is a bare handle that no bitmap object owns, so the test deletes it itself.
    HBITMAP image = CopyBitmapImage(source.Handle());
    BITMAP bm{};
    ASSERT_TRUE(GetObject(image, sizeof bm, &bm));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(image);

    std::unique_ptr<TBitmap> mask(CreateMaskBitmap({5, 4}));
    EXPECT_TRUE(mask->Monochrome());
    EXPECT_EQ(mask->Height(), 4);
}

TEST(BitmapDrawing, DrawingIntoADCAtASourcePoint) {
    TcxBitmap32 source(4, 4);
    TRGBColors pixels(16, 0xFF000000);
    pixels[0] = 0xFFFF0000;  // bottom-left
    source.SetPixels(pixels);
    TcxBitmap32 target(4, 4, true);
    // Counted from the top, (0, 3) is the bottom-left pixel of a four-row picture, where pixels[0]
    // went; it lands on the single target pixel (1, 1).
    DrawBitmapToDC(target.Canvas()->Handle(), &source, {1, 1, 2, 2}, SRCCOPY, {0, 3});
    EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 0, 0), RGB(0, 0, 0));
}

}  // namespace
}  // namespace foundation
