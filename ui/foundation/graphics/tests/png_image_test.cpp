// The image library binding and the PNG picture: loading from bitmap and
// PNG streams, the alpha test on loaded images, refused pixel arrays, the
// registration with and without the image library, the drawing helpers'
// source and tiling rules, composition, and a picture drawn with alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/picture.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/units.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/graphics/units_loader.h"

namespace foundation {
namespace {

using namespace platform;

// Pixels are written as 0xAARRGGBB, whereas GetPixel and RGB use COLORREF with red in the low
// byte. The tests below compare in whichever form the call returns.
constexpr std::uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu,
                        Black = 0xFF000000u;

// A memory stream holding a PNG of the pixels (top row first, straight
// alpha).
void WritePNG(TStream& stream, int w, int h, const TRGBColors& pixels) {
    // The last argument says that the alpha of the pixels counts; with false they are taken as
    // opaque.
    auto image = TdxGPImage::CreateFromBits(w, h, pixels, true);
    image->SaveToStreamAsPNG(stream);
    // Rewound so that the caller can load from the stream straight away.
    stream.SetPosition(0);
}

// A 32-bit DIB surface to draw on, white.
struct Surface {
    TBitmap bitmap;
    Surface(int w, int h) {
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(w, h);
        TRect all{0, 0, w, h};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(bitmap.Canvas()->Handle(), &all, white);
        // The brush was never selected into the device context, so it can be deleted as soon as
        // the fill is done.
        DeleteObject(white);
    }
    HDC dc() { return bitmap.Canvas()->Handle(); }
    COLORREF at(int x, int y) { return GetPixel(dc(), x, y); }
};

class PNGImageTest : public ::testing::Test {
protected:
    // The image library is switched on before registering, because registration depends on whether
    // it is present.
    void SetUp() override {
        SetOptionalFunctionPresent("gdiplus", true);
        RegisterPNGGraphic();
    }
    // The class is unregistered before the library is unloaded. The presence flag is set back
    // last, since a test may have switched it off and later tests rely on it. Both calls must also
    // bear being repeated, as one test already makes them itself.
    void TearDown() override {
        UnregisterPNGGraphic();
        UnloadGdiPlus();
        SetOptionalFunctionPresent("gdiplus", true);
    }
};

TEST_F(PNGImageTest, BitmapStreamsAreReadAsBitmapsAndStayOpaque) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    // Three 24-bit pixels take 9 bytes and DIB rows are padded to 12, so a reader that ignored the
    // padding would misplace the second row.
    bitmap.SetSize(3, 2);
    SetPixel(bitmap.Canvas()->Handle(), 2, 1, RGB(0, 0, 255));
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    TdxPNGImage png;
    png.LoadFromStream(stream);
    EXPECT_EQ(png.Width(), 3);
    EXPECT_EQ(png.Height(), 2);
    EXPECT_FALSE(png.IsAlphaUsed());
    TRGBColors bits;
    png.Image()->GetBits(bits);
    ASSERT_EQ(bits.size(), 6u);
    // Pixel (2, 1) is at 1 x 3 + 2 = 5 with the top row first. The colour has changed from
    // COLORREF order to ARGB and gained full alpha.
    EXPECT_EQ(bits[5], 0xFF0000FFu);
}

TEST_F(PNGImageTest, ATranslucentPNGStreamUsesAlpha) {
    struct Case {
        std::uint32_t corner;
        bool alphaUsed;
    };
    // One pixel out of four decides: half clear or fully clear counts as alpha used, while an
    // opaque corner leaves the whole image opaque.
    for (Case c : {Case{0x80FF0000u, true}, Case{0x00000000u, true}, Case{Red, false}}) {
        TMemoryStream stream;
        WritePNG(stream, 2, 2, {c.corner, Green, Blue, Black});
        TdxPNGImage png;
        png.LoadFromStream(stream);
        ASSERT_FALSE(png.Empty());
        EXPECT_EQ(png.IsAlphaUsed(), c.alphaUsed) << std::hex << c.corner;
        // The answer follows a new image.
        png.SetBitmapImage(TdxGPImage::CreateFromBits(1, 1, {Red}, false)->GetAsBitmap().get());
        EXPECT_FALSE(png.IsAlphaUsed());
    }
}

TEST_F(PNGImageTest, SavedImagesLoadBackEqualAndEmptyOnesWriteNothing) {
    TMemoryStream stream;
    WritePNG(stream, 2, 1, {0x40FF8000u, Blue});
    TdxPNGImage first, second;
    first.LoadFromStream(stream);
    TMemoryStream saved;
    first.SaveToStream(saved);
    saved.SetPosition(0);
    second.LoadFromStream(saved);
    EXPECT_TRUE(first.CompareImage(&second));
    TdxPNGImage copy;
    copy.Assign(&first);
    EXPECT_TRUE(copy.CompareImage(&first));
    // Assign gives the copy an image object of its own, with equal pixels.
    EXPECT_NE(copy.Image(), first.Image());

    TdxPNGImage empty;
    TMemoryStream nothing;
    empty.SaveToStream(nothing);
    EXPECT_EQ(nothing.Size(), 0);
    EXPECT_TRUE(empty.Empty());
    EXPECT_FALSE(empty.CompareImage(&first));
    // An empty stream is accepted and leaves the picture without an image, unlike the damaged one
    // below, which throws.
    empty.LoadFromStream(nothing);
    EXPECT_EQ(empty.Image(), nullptr);

    TMemoryStream damaged;
    // The eight signature bytes are valid and five bytes of rubbish follow, so the data looks like
    // a PNG but cannot be decoded. The status expected is 2, GDI+'s InvalidParameter.
    damaged.WriteBuffer("\x89PNG\r\n\x1a\n-----", 13);
    damaged.SetPosition(0);
    try {
        empty.LoadFromStream(damaged);
        ADD_FAILURE() << "a damaged PNG loaded";
    } catch (const EdxGdipException& e) {
        EXPECT_EQ(e.Status(), 2);
    }
}

TEST_F(PNGImageTest, PixelArraysSmallerThanTheSizeAreRefused) {
    auto image = TdxGPImage::Create();
    struct Case {
        int w, h;
        std::size_t pixels;
    };
    // One pixel short, no width, a negative height, and a size whose product 65536 x 65536 = 2^32
    // wraps to 0 in 32 bits, so that a single pixel would seem to be enough.
    for (Case c : {Case{4, 4, 15}, Case{0, 4, 0}, Case{3, -1, 3}, Case{65536, 65536, 1}}) {
        TRGBColors bits(c.pixels, Red);
        try {
            image->SetBits(c.w, c.h, true, bits);
            ADD_FAILURE() << c.w << " x " << c.h << " from " << c.pixels;
        } catch (const EdxGdipException& e) {
            EXPECT_EQ(e.Status(), 2);
            EXPECT_STREQ(e.what(), "Invalid operation in GDI+ (Code: 2)");
        }
    }
    // The refused calls must not leave a half-made image behind.
    EXPECT_EQ(image->Handle(), nullptr);
    // Surplus pixels are allowed: the fifth is ignored. With alpha off, 0x10 is replaced by 0xFF
    // and the colour is kept unscaled.
    image->SetBits(2, 2, false, TRGBColors(5, 0x10203040u));
    TRGBColors bits;
    image->GetBits(bits);
    EXPECT_EQ(bits, TRGBColors(4, 0xFF203040u));
}

TEST_F(PNGImageTest, RegisteredForPNGOnlyWithTheImageLibrary) {
    EXPECT_EQ(TPicture::FileFormatClass("png"), ClassOf<TdxPNGImage>());
    EXPECT_NE(GetClass("TdxPNGImage"), nullptr);
    EXPECT_EQ(GPImageClass(), ClassOf<TdxGPImage>());
    // Registration and library are both undone before the flag changes, so the next
    // RegisterPNGGraphic decides anew.
    UnregisterPNGGraphic();
    UnloadGdiPlus();

    SetOptionalFunctionPresent("gdiplus", false);
    RegisterPNGGraphic();
    EXPECT_NE(TPicture::FileFormatClass("png"), ClassOf<TdxPNGImage>());
    EXPECT_EQ(GetClass("TdxPNGImage"), nullptr);
    EXPECT_EQ(GPImageClass(), ClassOf<TdxGPNullImage>());
    EXPECT_FALSE(CheckGdiPlus());
    TMemoryStream stream;
    WritePNG(stream, 1, 1, {Red});
    // Without the library the factory still returns an object; only its handle is null.
    EXPECT_EQ(TdxGPImage::CreateFromStream(stream)->Handle(), nullptr);
}

// Runs without the fixture, whose SetUp would already have registered the class and hidden whether
// InitializeUnits does it.
TEST(PNGImageUnits, RegisterAtStartUpAndUnregisterAtShutDown) {
    AddPNGImageUnits();
    InitializeUnits();
    EXPECT_EQ(TPicture::FileFormatClass("png"), ClassOf<TdxPNGImage>());
    EXPECT_TRUE(dxUnitsLoader().Initialized());
    FinalizeUnits();
    EXPECT_NE(TPicture::FileFormatClass("png"), ClassOf<TdxPNGImage>());
    EXPECT_EQ(GetClass("TdxPNGImage"), nullptr);
}

TEST_F(PNGImageTest, UnitsLoaderStartsAtOnceAndStopsInReverse) {
    // Static so that the lambdas can reach it without a capture. It is cleared first because it
    // keeps its text when the test is repeated in one process.
    static std::string log;
    log.clear();
    TdxUnitsLoader loader;
    loader.AddUnit([] { log += "a+"; }, [] { log += "a-"; });
    loader.AddUnit([] { log += "b+"; }, [] { log += "b-"; });
    TdxUnitProc stopC = [] { log += "c-"; };
    // A unit may lack a start procedure; its stop procedure then serves to find it again.
    loader.AddUnit(nullptr, stopC);
    loader.RemoveUnit(stopC);
    // The second removal finds nothing, so "c-" appears once.
    loader.RemoveUnit(stopC);
    EXPECT_EQ(log, "a+b+c-");
    // Stops the remaining units, last added first, and forgets them: the second call adds nothing
    // to the log.
    loader.Finalize();
    EXPECT_EQ(log, "a+b+c-b-a-");
    loader.Finalize();
    EXPECT_EQ(log, "a+b+c-b-a-");
}

TEST_F(PNGImageTest, ColorsBecomeARGBAndNoColorIsClear) {
    // 0x1FFFFFFF is the framework's "no colour" value and becomes fully clear instead of white.
    EXPECT_EQ(ColorToARGB(0x1FFFFFFF), 0u);
    // The colour is not multiplied by the alpha: red stays 0xFF at alpha 0x80.
    EXPECT_EQ(ColorToARGB(RGB(255, 0, 0), 128), 0x80FF0000u);
    EXPECT_EQ(ColorToARGB(RGB(1, 2, 3)), 0xFF010203u);
}

// Nearest-pixel drawing shows which source columns are used.
TEST_F(PNGImageTest, NarrowerSourcesLoseTheirLastColumnButOneColumnStays) {
    auto strip = TdxGPImage::CreateFromBits(4, 1, {Red, Green, Blue, Black}, false);
    struct Case {
        TRect source;
        int width;
        std::string columns;  // r g b # per destination pixel
    };
    // Stretching 4 columns to 8 uses only the first three. Sampled at pixel centres, x = 3 reads
    // (3 + 0.5) x 3 / 8 = 1.31, green, and x = 5 reads 2.06, blue. A single column is not dropped,
    // as nothing would remain. At equal width all four are used, and shrinking 3 to 1 samples 1.5,
    // green.
    for (Case c : {Case{{0, 0, 4, 1}, 8, "rrrggbbb"}, Case{{0, 0, 1, 1}, 10, "rrrrrrrrrr"},
                   Case{{0, 0, 4, 1}, 4, "rgb#"}, Case{{0, 0, 3, 1}, 1, "g"}}) {
        Surface s(12, 1);
        TGPGraphicsPtr g = CreateGraphicsForDC(s.dc());
        // Any smoothing would mix neighbouring columns and yield '?' below.
        CheckGPStatus(GdipSetInterpolationMode(g.get(), InterpolationModeNearestNeighbor));
        DrawGPImage(g.get(), {0, 0, c.width, 1}, c.source, 255, strip->Handle());
        std::string got;
        for (int x = 0; x < c.width; ++x) {
            COLORREF p = s.at(x, 0);
            got += p == RGB(255, 0, 0) ? 'r' : p == RGB(0, 255, 0) ? 'g' : p == RGB(0, 0, 255) ? 'b'
                   : p == 0                ? '#'
                                           : '?';
        }
        EXPECT_EQ(got, c.columns) << c.source.Right << " to " << c.width;
        // The first pixel right of the destination must stay white.
        EXPECT_EQ(s.at(c.width, 0), RGB(255, 255, 255));
    }
}

TEST_F(PNGImageTest, TilingRepeatsThePartFromTheCornerAndCutsTheLastTiles) {
    // A 16 x 16 part whose pixel (x, y) is red when x < 8, else blue.
    TRGBColors bits;
    // The black border of two pixels lies outside the tiled part, so black in the result means
    // that the part's offset was lost.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) bits.push_back(x < 2 || y < 2 ? Black : (x - 2 < 8 ? Red : Blue));
    auto image = TdxGPImage::CreateFromBits(20, 20, bits, false);
    // 40 x 40 takes two and a half tiles each way; 10 x 7 is smaller than one tile and must be cut
    // from its top left corner.
    for (TRect destination : {TRect{5, 5, 45, 45}, TRect{5, 5, 15, 12}}) {
        Surface s(50, 50);
        TGPGraphicsPtr g = CreateGraphicsForDC(s.dc());
        DrawImageTiled(g.get(), destination, {2, 2, 18, 18}, image->Handle());
        for (int y = destination.Top; y < destination.Bottom; ++y)
            for (int x = destination.Left; x < destination.Right; ++x) {
                COLORREF want = (x - destination.Left) % 16 < 8 ? RGB(255, 0, 0) : RGB(0, 0, 255);
                ASSERT_EQ(s.at(x, y), want) << x << ", " << y;
            }
        // Right and Bottom are exclusive, so these are the first pixels that tiling may not touch.
        EXPECT_EQ(s.at(destination.Right, destination.Top), RGB(255, 255, 255));
        EXPECT_EQ(s.at(destination.Left, destination.Bottom), RGB(255, 255, 255));
    }
}

TEST_F(PNGImageTest, CompositionBlendsTheSecondImageAtItsAlpha) {
    auto cold = TdxGPImage::CreateFromBits(2, 2, TRGBColors(4, Red), false);
    auto hot = TdxGPImage::CreateFromBits(1, 1, {Blue}, false);
    for (std::uint8_t alpha : {0, 64, 128, 255}) {
        // The single blue pixel covers all four red ones, so the frame has the size of the first
        // image. At alpha 64 each pixel is about 0xFFBF0040: blue 64, red 255 - 64 = 191.
        auto frame = cold->MakeComposition(hot.get(), alpha);
        TRGBColors bits;
        frame->GetBits(bits);
        ASSERT_EQ(bits.size(), 4u);
        for (std::uint32_t p : bits) {
            EXPECT_EQ(p >> 24, 0xFFu) << int(alpha);
            EXPECT_NEAR(static_cast<int>(p & 0xFF), alpha, 1) << int(alpha);
            EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 255 - alpha, 1) << int(alpha);
        }
    }
    auto clone = cold->Clone();
    TRGBColors a, b;
    cold->GetBits(a);
    clone->GetBits(b);
    EXPECT_EQ(a, b);
}

// Translucent pixels drawn many times come from a premultiplied copy: it
// gives the pixels drawing the image itself gives, scaled and unscaled, and
// new pixels show at once.
TEST_F(PNGImageTest, RepeatedDrawingShowsThePixelsOfTheImageAsItIsNow) {
    TRGBColors bits;
    // The alphas run from 8 to 248, so every pixel is truly blended and an error in premultiplying
    // would show.
    for (int i = 0; i < 16; ++i) bits.push_back((static_cast<std::uint32_t>(i * 16 + 8) << 24) | 0x00C03020u);
    auto image = TdxGPImage::CreateFromBits(4, 4, bits, true);
    // Draws onto a new white surface, either straight from the handle or through DrawToGraphics,
    // and returns all 400 pixels for comparison.
    auto drawn = [&](TdxGPImage& from, bool direct, const TRect& destination) {
        Surface s(20, 20);
        TGPGraphicsPtr g = CreateGraphicsForDC(s.dc());
        if (direct)
            DrawGPImage(g.get(), destination, from.ClientRect(), 255, from.Handle());
        else
            from.DrawToGraphics(g.get(), destination, 255, from.ClientRect());
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) pixels.push_back(s.at(x, y));
        return pixels;
    };
    for (TRect destination : {TRect{2, 3, 6, 7}, TRect{1, 1, 19, 13}}) {
        const auto want = drawn(*image, true, destination);
        EXPECT_EQ(drawn(*image, false, destination), want);
        // Drawn again because a copy kept from the first call may now be used, and it must look
        // the same.
        EXPECT_EQ(drawn(*image, false, destination), want);
    }
    TRGBColors green(16, 0x8000FF00u);
    // New pixels must invalidate any such copy; otherwise the next drawing would show the old
    // colours.
    image->SetBits(4, 4, true, green);
    const auto want = drawn(*image, true, {2, 3, 6, 7});
    EXPECT_EQ(drawn(*image, false, {2, 3, 6, 7}), want);
    // Index 3 x 20 + 2 is the destination's first pixel (2, 3): 128 of green from the image plus
    // 127 from the white below.
    EXPECT_NEAR(GetGValue(want[3 * 20 + 2]), 128 + 127, 1);
}

// A translucent PNG drawn through the picture framework over a pattern,
// stretched, and the result written to look at.
TEST_F(PNGImageTest, DrawsWithAlphaThroughThePicture) {
    TRGBColors bits;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The alpha climbs from 31 in the left column to 255 in the right one.
            std::uint32_t alpha = static_cast<std::uint32_t>(32 * x + 31);
            bits.push_back((alpha << 24) | (y < 4 ? 0xFF0000u : 0x0000FFu));
        }
    TMemoryStream stream;
    WritePNG(stream, 8, 8, bits);
    TPicture picture;
    std::string path = std::string(PNG_IMAGE_TEST_OUTPUT_DIR) + "/ramp.png";
    {
        // The inner scope closes the file before the picture opens it by name.
        TFileStream file(path, fmCreate);
        file.CopyFrom(stream, 0);
    }
    picture.LoadFromFile(path);
    // The class is chosen by the extension "png", which works because SetUp registered it.
    ASSERT_TRUE(picture.Graphic()->Is<TdxPNGImage>());
    EXPECT_TRUE(picture.Graphic()->Transparent());

    Surface s(100, 60);
    HBRUSH black = CreateSolidBrush(0);
    for (int x = 0; x < 100; x += 20) {
        TRect stripe{x, 0, x + 10, 60};
        FillRect(s.dc(), &stripe, black);
    }
    DeleteObject(black);
    // Each source pixel becomes 10 x 5 pixels. Point (85, 15) falls in the last column, red half,
    // and (85, 45) in the same column of the blue half.
    s.bitmap.Canvas()->StretchDraw({10, 10, 90, 50}, picture.Graphic());
    // Near the right end nearly opaque (over a black stripe); to the left a
    // little red over the white and black stripes; outside the target what
    // was there.
    EXPECT_GT(GetRValue(s.at(85, 15)), 200);
    EXPECT_EQ(s.at(85, 15) & 0xFFFF00, 0u);
    EXPECT_GT(GetBValue(s.at(85, 45)), 200);
    EXPECT_EQ(s.at(85, 45) & 0x00FFFF, 0u);
    // At x = 12 the alpha is about 31, so some 224 of the white's green remains. At x = 21 the
    // same faint red lies on black, which adds no green.
    COLORREF overWhite = s.at(12, 15), overBlack = s.at(21, 15);
    EXPECT_EQ(GetRValue(overWhite), 255);
    EXPECT_GT(GetGValue(overWhite), 190);
    EXPECT_GT(GetRValue(overBlack), 30);
    EXPECT_LT(GetRValue(overBlack), 120);
    EXPECT_EQ(GetGValue(overBlack), 0);
    EXPECT_EQ(s.at(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(s.at(15, 5), RGB(255, 255, 255));
    EXPECT_TRUE(SaveBitmapPNG(s.bitmap.Handle(),
                              std::string(PNG_IMAGE_TEST_OUTPUT_DIR) + "/png_image_alpha.png"));
}

}  // namespace
}  // namespace foundation
