// Drawing tools, canvas, bitmaps and pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/forms/bitmap.h"
#include "platform/forms/icon.h"
#include "platform/forms/image_formats.h"
#include "platform/forms/picture.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/streams.h"

namespace platform {
namespace {

// Checks the drawing classes by drawing into small bitmaps and reading single pixels back, with no
// window or screen fixture. Solid prepares a bitmap of one colour, and tests then draw on its
// canvas or copy it onto another bitmap. Handles are compared before and after changes to show
// when a drawing tool is really remade. Streams and files are written and loaded again, and
// damaged data must raise an exception. Files go to the output directory under fixed names.
std::string OutputPath(const std::string& name) { return std::string(FORMS_TEST_OUTPUT_DIR) + "/" + name; }

// Resizes and fills the caller's bitmap and returns its address, so ownership does not move. The
// 24-bit format gives three bytes a pixel, which the scan line test counts on. The brush keeps the
// colour afterwards.
TBitmap* Solid(TBitmap& bitmap, int w, int h, TColor color) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(w, h);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
    return &bitmap;
}

TEST(Font, ChangesAreToldAndMakeANewHandleWhileColourKeepsIt) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    HFONT first = font.Handle();
    font.SetSize(12);
    // 12 points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels. The minus sign marks a
    // character height, not a cell height.
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 12);
    HFONT second = font.Handle();
    EXPECT_NE(second, nullptr);
    font.SetColor(clRed);
    // Colour is not part of the logical font, so the handle stays although the change is
    // announced.
    EXPECT_EQ(font.Handle(), second);
    font.SetStyle(fsBold | fsItalic);
    font.SetSize(12);  // unchanged: no notification
    // The size, the colour and the style each count once.
    EXPECT_EQ(changes, 3);
    LOGFONT lf{};
    ASSERT_GT(GetObject(font.Handle(), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    (void)first;

    TFont scaled;
    scaled.SetPixelsPerInch(120);
    scaled.Assign(&font);
    EXPECT_EQ(scaled.Size(), 12);
    // The target keeps its own resolution and takes over the points: 12 * 120 / 72 = 20.
    EXPECT_EQ(scaled.Height(), -20);
    EXPECT_EQ(scaled.Style(), fsBold | fsItalic);
}

// Taking over a font keeps the logical font (its handle) exactly when the
// face and the size in points stay, whatever the resolutions.
TEST(Font, TakingOverAFontKeepsTheHandleOnlyForTheSameFaceAndPoints) {
    // Here kept tells whether the handle fetched before Assign still names a live font, and
    // height_after is the height at the target's 96 pixels per inch.
    struct Case {
        const char* name;
        std::string face;
        int height;
        int ppi;
        TColor color;
        TFontStyles style;
        int height_after;
        bool kept;
        int changes;
    };
    // Heights are converted between resolutions: -11 at 120 becomes 11 * 96 / 120 = 8.8, so -9 and
    // a new font. -14 at 120 becomes 11.2, so -11, and the handle and change count stay as they
    // were.
    const Case cases[] = {
        {"the same font", "Tahoma", -11, 96, clWindowText, 0, -11, true, 0},
        {"another colour", "Tahoma", -11, 96, clRed, 0, -11, true, 1},
        {"the same height at another resolution", "Tahoma", -11, 120, clWindowText, 0, -9, false, 1},
        {"the same points at another resolution", "Tahoma", -14, 120, clWindowText, 0, -11, true, 0},
        {"the same points, another colour", "Tahoma", -14, 120, clRed, 0, -11, true, 1},
        {"another height", "Tahoma", -12, 96, clWindowText, 0, -12, false, 1},
        {"another face", "Arial", -11, 96, clWindowText, 0, -11, false, 1},
        {"another face and colour", "Arial", -11, 96, clRed, 0, -11, false, 1},
        {"bold", "Tahoma", -11, 96, clWindowText, fsBold, -11, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFont font;
        font.SetName("Tahoma");
        font.SetHeight(-11);
        int changes = 0;
        font.OnChange = [&](TObject*) { ++changes; };
        const HFONT before = font.Handle();
        TFont source;
        source.SetPixelsPerInch(c.ppi);
        source.SetName(c.face);
        source.SetHeight(c.height);
        source.SetColor(c.color);
        source.SetStyle(c.style);
        font.Assign(&source);
        LOGFONT lf{};
        // GetObject returns 0 for a font that has been deleted, which is how the old handle's fate
        // is read.
        EXPECT_EQ(GetObject(before, sizeof lf, &lf) > 0, c.kept);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(font.Name(), c.face);
        EXPECT_EQ(font.Height(), c.height_after);
        EXPECT_EQ(font.Color(), c.color);
        EXPECT_EQ(font.Style(), c.style);
        EXPECT_EQ(font.PixelsPerInch(), 96);
        ASSERT_GT(GetObject(font.Handle(), sizeof lf, &lf), 0);
        EXPECT_EQ(lf.lfHeight, c.height_after);
        EXPECT_EQ(lf.lfFaceName, c.face);
    }
}

TEST(Canvas, ToolsFollowChangesBetweenDrawingCalls) {
    TBitmap bitmap;
    Solid(bitmap, 20, 10, clWhite);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(Rect(0, 0, 10, 10));
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(Rect(10, 0, 20, 10));
    canvas->Pen()->SetColor(clLime);
    canvas->MoveTo(0, 5);
    canvas->LineTo(20, 5);
    EXPECT_EQ(canvas->Pixels(2, 2), clRed);
    EXPECT_EQ(canvas->Pixels(15, 2), clBlue);
    EXPECT_EQ(canvas->Pixels(15, 5), clLime);
    // The pen position moves to the end point even though it lies just outside the bitmap, which
    // is 20 wide.
    EXPECT_EQ(canvas->PenPos(), Point(20, 5));
    canvas->SetPixels(1, 1, clYellow);
    EXPECT_EQ(canvas->Pixels(1, 1), clYellow);
    // A point outside the bitmap reads as clNone.
    EXPECT_EQ(canvas->Pixels(40, 40), clNone);
    EXPECT_GT(canvas->TextExtent("Ёж").cx, 0);
}

// A brush flipped between colours and back fills with the colour it has
// at each fill, a system colour with its value at that fill.
TEST(Canvas, ABrushFlippedBetweenColoursFillsWithTheColourItHasNow) {
    TBitmap bitmap;
    Solid(bitmap, 60, 10, clWhite);
    TCanvas* canvas = bitmap.Canvas();
    const TColor colours[] = {clRed, clBlue, clRed, clBtnFace, clBlue, clBtnFace};
    const int face = COLOR_BTNFACE;
    const COLORREF oldFace = GetSysColor(face), newFace = RGB(1, 2, 3);
    for (int i = 0; i < 6; ++i) {
        // The system colour changes just before the last fill. The fill at x 30 to 40 used the old
        // value and the one at 50 to 60 must use the new one, although both name clBtnFace.
        if (i == 5) SetSysColors(1, &face, &newFace);
        canvas->Brush()->SetColor(colours[i]);
        canvas->FillRect(Rect(i * 10, 0, i * 10 + 10, 10));
    }
    // System colours outlive this test, so the old value is put back before the checks.
    SetSysColors(1, &face, &oldFace);
    EXPECT_EQ(canvas->Pixels(5, 5), clRed);
    EXPECT_EQ(canvas->Pixels(15, 5), clBlue);
    EXPECT_EQ(canvas->Pixels(25, 5), clRed);
    EXPECT_EQ(ColorToRGB(canvas->Pixels(35, 5)), oldFace);
    EXPECT_EQ(canvas->Pixels(45, 5), clBlue);
    EXPECT_EQ(ColorToRGB(canvas->Pixels(55, 5)), newFace);
}

// Code that takes the DC to draw on it directly gets the canvas's tools as
// they stand after any change, not the stock ones a change leaves selected.
TEST(Canvas, TheHandleCarriesTheCanvasToolsAfterTheyChange) {
    TBitmap bitmap;
    Solid(bitmap, 40, 20, clWhite);
    TCanvas* canvas = bitmap.Canvas();
    // Puts the canvas to use once, so that the pen and font change on a DC that already has tools
    // selected.
    canvas->FillRect(Rect(0, 0, 1, 1));
    canvas->Pen()->SetColor(clLime);
    canvas->Font()->SetHeight(-30);
    // The handle is fetched again for each direct call, because asking for it is what brings the
    // tools up to date.
    MoveToEx(canvas->Handle(), 0, 10, nullptr);
    LineTo(canvas->Handle(), 40, 10);
    EXPECT_EQ(canvas->Pixels(20, 10), clLime);
    TSize raw{};
    // The length is in bytes, not letters: the seven Cyrillic letters take 14 bytes in UTF-8.
    ASSERT_TRUE(GetTextExtentPoint32(canvas->Handle(), "Маршрут", static_cast<int>(std::strlen("Маршрут")), &raw));
    TSize extent = canvas->TextExtent("Маршрут");
    EXPECT_EQ(raw.cx, extent.cx);
    EXPECT_EQ(raw.cy, extent.cy);
    canvas->Font()->SetHeight(-11);
    EXPECT_EQ(GetCurrentObject(canvas->Handle(), OBJ_FONT), canvas->Font()->Handle());
}

TEST(Canvas, LockIsHeldPerThread) {
    TCanvas canvas;
    canvas.Lock();
    // The owning thread may lock again, and each Lock needs its own Unlock before another thread
    // can get in.
    canvas.Lock();
    EXPECT_EQ(canvas.LockCount(), 2);
    bool otherGotIt = true;
    // Joining at once means the flag is written before it is read.
    std::thread([&] { otherGotIt = canvas.TryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    canvas.Unlock();
    canvas.Unlock();
    std::thread([&] {
        otherGotIt = canvas.TryLock();
        // The thread that got the lock must release it itself.
        if (otherGotIt) canvas.Unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(Bitmap, ResizingKeepsThePictureAndFillsNewPixelsWhite) {
    TBitmap bitmap;
    Solid(bitmap, 4, 4, clRed);
    // One size grows and the other shrinks. Pixel (3, 2) lies in both the old and new areas, while
    // (5, 0) is in an added column.
    bitmap.SetSize(6, 3);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), clRed);
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 0), clWhite);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 3);
}

TEST(Bitmap, ScanLinesAreRowsFromTheTopInThePixelFormat) {
    TBitmap bitmap;
    Solid(bitmap, 3, 2, clWhite);
    bitmap.Canvas()->SetPixels(1, 0, RGB(10, 20, 30));
    auto* top = static_cast<std::uint8_t*>(bitmap.ScanLine(0));
    // The second pixel starts at byte 3, after the three bytes of the first.
    EXPECT_EQ(top[3], 30);  // blue, green, red
    EXPECT_EQ(top[4], 20);
    EXPECT_EQ(top[5], 10);
    auto* bottom = static_cast<std::uint8_t*>(bitmap.ScanLine(1));
    // Writes to the row's memory show up through the canvas without any further call.
    bottom[0] = 0;
    bottom[1] = 0;
    bottom[2] = 255;
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), clRed);
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);

    bitmap.SetPixelFormat(pf32bit);
    // The colour 10, 20, 30 reads as 0x0A141E. The mask drops the top byte, which is not part of
    // the colour.
    EXPECT_EQ(static_cast<std::uint32_t*>(bitmap.ScanLine(0))[1] & 0xFFFFFF, 0x0A141Eu);
}

TEST(Bitmap, MonochromeTurnsTheBackgroundWhiteAndTheRestBlack) {
    TBitmap bitmap;
    Solid(bitmap, 4, 1, clWhite);
    bitmap.Canvas()->SetPixels(0, 0, clNavy);
    bitmap.SetMonochrome(true);
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clWhite);
}

TEST(Bitmap, StreamsDormancyAndDamagedData) {
    TBitmap bitmap;
    Solid(bitmap, 5, 3, clTeal);
    bitmap.Canvas()->SetPixels(4, 2, clFuchsia);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    // Saving leaves the position at the end, so it must go back before loading.
    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Width(), 5);
    EXPECT_EQ(loaded.PixelFormat(), pf24bit);
    EXPECT_EQ(loaded.Canvas()->Pixels(4, 2), clFuchsia);

    // Gives up the bitmap handle but not the picture: the size can still be read, and using the
    // canvas brings the pixels back.
    loaded.Dormant();
    EXPECT_FALSE(loaded.HandleAllocated());
    EXPECT_EQ(loaded.Height(), 3);
    EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), clTeal);

    TMemoryStream damaged;
    const char junk[] = "BM not really a bitmap";
    // The data starts with the right two letters, so the load has to look further to reject it.
    damaged.WriteBuffer(junk, sizeof junk);
    damaged.SetPosition(0);
    EXPECT_THROW(loaded.LoadFromStream(damaged), EInvalidGraphic);
    EXPECT_EQ(loaded.Width(), 5);  // the old picture stays
}

TEST(Bitmap, TransparentDrawingLeavesTheTransparentColourOut) {
    TBitmap sprite;
    Solid(sprite, 4, 4, clFuchsia);  // the bottom-left pixel names the transparent colour
    sprite.Canvas()->Brush()->SetColor(clBlue);
    sprite.Canvas()->FillRect(Rect(1, 1, 3, 3));
    sprite.SetTransparent(true);
    TBitmap target;
    Solid(target, 4, 4, clYellow);
    EXPECT_EQ(sprite.TransparentColor(), clFuchsia);
    target.Canvas()->Draw(0, 0, &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clYellow);
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clBlue);
    // An explicit colour replaces the one taken from the corner, so now the fuchsia border is
    // drawn and the blue middle is left out.
    sprite.SetTransparentColor(clBlue);
    target.Canvas()->Draw(0, 0, &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clFuchsia);
    // This blue remains from the first draw, since the second one did not touch it.
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clBlue);
}

TEST(Icon, ATransparentBitmapBecomesAnIconThatSurvivesAFileAndDrawsSeeThrough) {
    TBitmap sprite;
    Solid(sprite, 4, 4, clFuchsia);
    sprite.Canvas()->Brush()->SetColor(clBlue);
    sprite.Canvas()->FillRect(Rect(1, 1, 3, 3));
    sprite.SetTransparent(true);
    TIcon icon;
    // The bitmap's transparent colour becomes the see-through part of the icon, which must survive
    // saving and loading.
    icon.Assign(&sprite);
    EXPECT_NE(icon.Handle(), nullptr);
    TMemoryStream stream;
    icon.SaveToStream(stream);
    stream.SetPosition(0);
    TIcon loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Width(), 4);
    TBitmap target;
    Solid(target, 4, 4, clYellow);
    target.Canvas()->Draw(0, 0, &loaded);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clYellow);
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clBlue);
    // An icon's size comes from its image and cannot be set.
    EXPECT_THROW(loaded.SetWidth(8), EInvalidGraphicOperation);

    TMemoryStream damaged;
    const unsigned char header[] = {0, 0, 1, 0, 1, 0, 4, 4, 0, 0, 1, 0, 32, 0, 0xFF, 0xFF, 0, 0, 22, 0, 0, 0};
    damaged.WriteBuffer(header, sizeof header);
    damaged.SetPosition(0);
    EXPECT_THROW(loaded.LoadFromStream(damaged), EInvalidGraphic);
}

TEST(Picture, FilesLoadThroughTheFormatOfTheirExtension) {
    TBitmap source;
    Solid(source, 3, 2, clGreen);
    const std::string bmp = OutputPath("picture.bmp");
    // The upper-case extension shows that formats are found whatever the letter case.
    const std::string png = OutputPath("picture.PNG");
    source.SaveToFile(bmp);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodePNG(source.Handle(), false, bytes));
    {
        // The inner block closes the file before the picture loads it.
        TFileStream file(png, fmCreate);
        file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromFile(bmp);
    EXPECT_TRUE(picture.Graphic()->Is<TBitmap>());
    picture.LoadFromFile(png);
    ASSERT_TRUE(picture.Graphic()->Is<TPngImage>());
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(changes, 2);

    TBitmap target;
    Solid(target, 3, 2, clWhite);
    target.Canvas()->Draw(0, 0, picture.Graphic());
    EXPECT_EQ(target.Canvas()->Pixels(2, 1), clGreen);

    try {
        picture.LoadFromFile(OutputPath("picture.xyz"));
        // Reached only if no exception was thrown, which fails the test.
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
    }
    const std::string bad = OutputPath("bad.jpg");
    {
        TFileStream file(bad, fmCreate);
        file.WriteBuffer("JFIF?", 5);
    }
    // A failed load leaves the previous graphic in place, so the picture still holds the PNG.
    EXPECT_THROW(picture.LoadFromFile(bad), EInvalidGraphic);
    EXPECT_TRUE(picture.Graphic()->Is<TPngImage>());
    // The first entry combines the patterns of the formats found; with one format it repeats that
    // format's own pattern.
    EXPECT_EQ(TPicture::GraphicFilter(ClassOf<TBitmap>()), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");
}

}  // namespace
}  // namespace platform
