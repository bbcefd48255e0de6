// The library's bitmaps: change announcements under update locks, the
// 32-bit bitmap's pixel format rule, copies and quarter turns.
#include <gtest/gtest.h>

#include "platform/rtl/streams.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/bitmap_rotation.h"

namespace foundation {
namespace {

using platform::TObject;

// Exercises bitmap sizing, change announcements, the 32-bit format rule, rectangle copies and
// quarter turns, mostly by writing known pixels and comparing what is read back. The announcement
// tests hang a counter on OnChange and compare its value after each step, so their steps build on
// one another. The turn tests run one body over a table of rotation and mirror pairs.
struct ChangeCounter {
    int count = 0;
    void Attach(TcxBitmap& bitmap) {
        // The handler keeps the counter's address, so the counter must stay in place for as long
        // as the bitmap can announce a change.
        bitmap.OnChange = [this](TObject*) { ++count; };
    }
};

TEST(Bitmap, DefaultsTo24BitsAndEmpty) {
    TcxBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelFormat(), platform::pf24bit);
    TcxBitmap sized(5, 3);
    EXPECT_EQ(sized.WholeRect(), (platform::TRect{0, 0, 5, 3}));
}

TEST(Bitmap, SettingTheSameSizeAnnouncesNothing) {
    TcxBitmap bitmap(4, 4);
    ChangeCounter changes;
    changes.Attach(bitmap);
    bitmap.SetSize(4, 4);
    EXPECT_EQ(changes.count, 0);
    // A negative width is taken as 0, and since 4 x 4 becomes a different size this counts as one
    // change.
    bitmap.SetSize(-3, 4);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(changes.count, 1);
}

TEST(Bitmap, ChangesInsideALockAreAnnouncedOnceAtTheEnd) {
    TcxBitmap bitmap(4, 4);
    ChangeCounter changes;
    changes.Attach(bitmap);
    bitmap.BeginUpdate();
    bitmap.BeginUpdate();
    bitmap.SetSize(8, 8);
    bitmap.ResizeTo({0, 0, 9, 2});
    // Locks nest: the inner end still leaves one lock open, so the two size changes are held back
    // until the outer end, which announces them as one.
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes.count, 0);
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(bitmap.WholeRect(), (platform::TRect{0, 0, 9, 2}));
    // Nothing changed: only a forced end announces.
    bitmap.BeginUpdate();
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes.count, 1);
    bitmap.BeginUpdate();
    bitmap.EndUpdate(true);
    EXPECT_EQ(changes.count, 2);
}

TEST(Bitmap32, AnyOtherPixelFormatIsRefused) {
    TcxBitmap32 bitmap(2, 2);
    EXPECT_EQ(BitmapBitsPerPixel(bitmap), 32);
    EXPECT_THROW(bitmap.SetPixelFormat(platform::pf24bit), EdxException);
    // Catches the exception by hand to read its message, which EXPECT_THROW does not look at.
    try {
        bitmap.SetPixelFormat(platform::pf8bit);
    } catch (const EdxException& e) {
        EXPECT_STREQ(e.what(), "Wrong PixelFormat");
    }
}

TEST(Bitmap32, LoadingFromAStreamKeeps32Bits) {
    TcxBitmap rgb(3, 2);
    platform::TMemoryStream stream;
    rgb.SaveToStream(stream);
    // Saving leaves the stream at its end; without going back to 0 the load would find nothing to
    // read.
    stream.SetPosition(0);
    TcxBitmap32 bitmap;
    bitmap.LoadFromStream(stream);
    EXPECT_EQ(BitmapBitsPerPixel(bitmap), 32);
    EXPECT_EQ(bitmap.Width(), 3);
}

TEST(Bitmap32, ClearAndAlpha) {
    TcxBitmap32 bitmap(2, 1);
    bitmap.SetPixels({0x00112233, 0x00445566});
    // Both pixels have 0 in the top byte, which counts as no alpha. MakeOpaque sets that byte to
    // 0xFF and keeps the colour, while Clear zeroes colour and alpha alike.
    EXPECT_FALSE(bitmap.IsAlphaUsed());
    bitmap.MakeOpaque();
    TRGBColors pixels;
    bitmap.GetPixels(pixels);
    EXPECT_EQ(pixels, (TRGBColors{0xFF112233, 0xFF445566}));
    EXPECT_TRUE(bitmap.IsAlphaUsed());
    bitmap.Clear();
    bitmap.GetPixels(pixels);
    EXPECT_EQ(pixels, (TRGBColors{0, 0}));
    TcxBitmap32 cleared(2, 2, true);
    cleared.GetPixels(pixels);
    EXPECT_EQ(pixels, TRGBColors(4, 0));
}

TEST(Bitmap, CopiesARectangleFromAnotherBitmap) {
    TcxBitmap32 source(4, 4);
    TRGBColors pixels(16);
    // Each pixel carries its own index in the low byte, so a wrongly copied pixel shows where it
    // came from. The copy below is expected to hold indexes 5, 6, 9 and 10.
    for (std::size_t i = 0; i < 16; ++i) pixels[i] = 0xFF000000u + static_cast<std::uint32_t>(i);
    source.SetPixels(pixels);
    TcxBitmap32 target(2, 2, true);
    target.CopyBitmap(&source, {0, 0, 2, 2}, {1, 1});
    TRGBColors got;
    target.GetPixels(got);
    // Bottom-up rows: the target's bottom row is the source's third row from
    // the top, which is its second from the bottom.
    EXPECT_EQ(got, (TRGBColors{pixels[1 * 4 + 1], pixels[1 * 4 + 2], pixels[2 * 4 + 1], pixels[2 * 4 + 2]}));
}

// One row of the turn table; width and height are those expected after the turn, so quarter turns
// swap 3 x 2 into 2 x 3.
struct TurnCase {
    const char* name;
    int rotation;
    bool mirror;
    int width, height;
    TRGBColors topDown;  // of the 3 x 2 picture 1 2 3 / 4 5 6
};

class QuarterTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurns, OfAThreeByTwoPicture) {
    const TurnCase& c = GetParam();
    TcxBitmap32 bitmap(3, 2);
    // The last argument asks for top-down rows, so the pictures in the table read as they look on
    // screen.
    ASSERT_TRUE(PutBitmapPixels(bitmap, {1, 2, 3, 4, 5, 6}, true));
    bitmap.Rotate(c.rotation, c.mirror);
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
    TRGBColors pixels;
    ASSERT_TRUE(GetBitmapPixels(bitmap, pixels, true));
    EXPECT_EQ(pixels, c.topDown);
}

// Mirroring reverses the order of the rows of the turned picture: QuarterLeft gives 3 6 / 2 5 / 1
// 4, and with the mirror that becomes 1 4 / 2 5 / 3 6. The names end up in the test names, so they
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, QuarterTurns,
    ::testing::Values(TurnCase{"None", 0, false, 3, 2, {1, 2, 3, 4, 5, 6}},
                      TurnCase{"FlipRows", 0, true, 3, 2, {4, 5, 6, 1, 2, 3}},
                      // counter-clockwise: the top-right pixel comes to the top-left
                      TurnCase{"QuarterLeft", 1, false, 2, 3, {3, 6, 2, 5, 1, 4}},
                      TurnCase{"Transpose", 1, true, 2, 3, {1, 4, 2, 5, 3, 6}},
                      TurnCase{"QuarterRight", 2, false, 2, 3, {4, 1, 5, 2, 6, 3}},
                      TurnCase{"OtherTranspose", 2, true, 2, 3, {6, 3, 5, 2, 4, 1}},
                      TurnCase{"Half", 3, false, 3, 2, {6, 5, 4, 3, 2, 1}},
                      TurnCase{"FlipColumns", 3, true, 3, 2, {3, 2, 1, 6, 5, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace foundation
