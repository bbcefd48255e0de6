// The image library: images over own and borrowed pixels, PNG in and out,
// locking, scaled drawing with constant alpha and each interpolation,
// brush fills, graphics on DCs (within the clip, any depth) and on images,
// and a picture of it all in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/imaging.h"
#include "platform/gdi/imaging_impl.h"

using namespace platform;
using namespace gditest;

namespace {

// The three deleters tie library handles to scopes. Locals are destroyed in reverse order, so a
// graphics declared after its image is released before it.
struct ImageFree {
  void operator()(GpImage* i) const { GdipDisposeImage(i); }
};
struct GraphicsFree {
  void operator()(GpGraphics* g) const { GdipDeleteGraphics(g); }
};
struct BrushFree {
  void operator()(GpBrush* b) const { GdipDeleteBrush(b); }
};
using Image = std::unique_ptr<GpImage, ImageFree>;
using Graphics = std::unique_ptr<GpGraphics, GraphicsFree>;
using Brush = std::unique_ptr<GpBrush, BrushFree>;

// Stride 0 and a null pointer ask the library to provide the pixels. EXPECT is used because ASSERT
// cannot return from a function with a value; after a failure the test goes on with whatever came
// back.
Image NewImage(int w, int h, PixelFormat f = PixelFormat32bppARGB) {
  GpBitmap* b = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, f, nullptr, &b), GpStatus::Ok);
  return Image(b);
}

// An image over a copy of the given straight pixels (row by row).
Image ImageOf(int w, int h, const std::vector<std::uint32_t>& px) {
  Image image = NewImage(w, h);
  // The pixels go in through a write lock. Rows are placed by the stride the lock reports and not
  // by 4 * w, as the two need not be equal. The vector must hold w x h pixels.
  BitmapData d;
  GpRect all{0, 0, w, h};
  EXPECT_EQ(GdipBitmapLockBits(image.get(), &all, ImageLockModeWrite, PixelFormat32bppARGB, &d),
            GpStatus::Ok);
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(d.Scan0) + y * d.Stride, &px[y * w], 4 * w);
  EXPECT_EQ(GdipBitmapUnlockBits(image.get(), &d), GpStatus::Ok);
  return image;
}

// Locks a single pixel, so Scan0 points straight at it. The value is copied before the unlock,
// after which the pointer may no longer be used. The format asked for decides whether it comes
// back straight or premultiplied.
std::uint32_t PixelOf(GpImage* image, int x, int y, PixelFormat f = PixelFormat32bppARGB) {
  BitmapData d;
  GpRect one{x, y, 1, 1};
  EXPECT_EQ(GdipBitmapLockBits(image, &one, ImageLockModeRead, f, &d), GpStatus::Ok);
  std::uint32_t p = *static_cast<std::uint32_t*>(d.Scan0);
  GdipBitmapUnlockBits(image, &d);
  return p;
}

Graphics OnDC(HDC dc) {
  GpGraphics* g = nullptr;
  EXPECT_EQ(GdipCreateFromHDC(dc, &g), GpStatus::Ok);
  return Graphics(g);
}

// The graphics draws into the image, so the image has to outlive it. Creating one is refused while
// the image is locked.
Graphics OnImage(GpImage* image) {
  GpGraphics* g = nullptr;
  EXPECT_EQ(GdipGetImageGraphicsContext(image, &g), GpStatus::Ok);
  return Graphics(g);
}

Brush Solid(ARGB c) {
  GpBrush* b = nullptr;
  EXPECT_EQ(GdipCreateSolidFill(c, &b), GpStatus::Ok);
  return Brush(b);
}

// The rectangle sets where the colours start and end, not what is painted. With tile wrapping the
// pattern repeats outside it.
Brush Gradient(GpRect r, ARGB c1, ARGB c2, LinearGradientMode mode) {
  GpBrush* b = nullptr;
  EXPECT_EQ(GdipCreateLineBrushFromRectI(&r, c1, c2, mode, WrapModeTile, &b), GpStatus::Ok);
  return Brush(b);
}

// For a COLORREF, shift 0 is red, 8 green and 16 blue. The int result lets Near subtract without
// wrapping.
int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Each channel of the pixel within tolerance of the colour.
::testing::AssertionResult Near(COLORREF got, COLORREF want, int tolerance = 1) {
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "got 0x" << got << ", want 0x" << want << " within " << std::dec
             << tolerance;
  return ::testing::AssertionSuccess();
}

// IMAGING_PNG_DIR is a macro that has to expand to a directory string at compile time.
std::string OutPath(const char* name) { return std::string(IMAGING_PNG_DIR) + "/" + name; }

// Draws the whole image into dst, whose fields are edges and not sizes. A failed ASSERT leaves
// only this helper; the calling test carries on.
void DrawScaled(GpGraphics* g, GpImage* image, TRect dst, InterpolationMode mode) {
  ASSERT_EQ(GdipSetInterpolationMode(g, mode), GpStatus::Ok);
  UINT w = 0, h = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  ASSERT_EQ(GdipDrawImageRectRectI(g, image, dst.Left, dst.Top, dst.Width(), dst.Height(), 0, 0,
                                   static_cast<int>(w), static_cast<int>(h), UnitPixel, nullptr),
            GpStatus::Ok);
}

}  // namespace

TEST(Imaging, RefusesBadImagesAndLocks) {
  // Starts as a non-null dummy, so the null checks below prove that a failing call clears its
  // output.
  GpBitmap* b = reinterpret_cast<GpBitmap*>(1);
  std::uint32_t px[4] = {};
  auto* bytes = reinterpret_cast<std::uint8_t*>(px);
  struct Case {
    int w, h, stride;
    PixelFormat f;
    std::uint8_t* scan0;
  };
  for (Case c : {Case{0, 1, 4, PixelFormat32bppARGB, nullptr},
                 Case{1, -1, 4, PixelFormat32bppARGB, nullptr},
                 Case{2, 2, 4, PixelFormat32bppARGB, bytes},  // stride below width x 4
                 Case{1, 1, 4, 0x00021808, bytes},            // 24 bits are not offered
                 Case{40000, 40000, 0, PixelFormat32bppARGB, nullptr}}) {
    // 40000 x 40000 x 4 bytes is 6.4 GB: the arguments are valid and only the amount is not, so
    // this case has its own status.
    GpStatus want = c.w == 40000 ? GpStatus::OutOfMemory : GpStatus::InvalidParameter;
    EXPECT_EQ(GdipCreateBitmapFromScan0(c.w, c.h, c.stride, c.f, c.scan0, &b), want) << c.w;
    EXPECT_EQ(b, nullptr);
  }
  Image image = NewImage(2, 2);
  BitmapData d, other;
  // Starts at x = 1 and is 2 wide, which reaches column 3 of an image of 2.
  GpRect outside{1, 1, 2, 1};
  EXPECT_EQ(GdipBitmapLockBits(image.get(), &outside, ImageLockModeRead, PixelFormat32bppARGB, &d),
            GpStatus::InvalidParameter);
  // The failed lock above must not count as one, so there is nothing to unlock.
  EXPECT_EQ(GdipBitmapUnlockBits(image.get(), &d), GpStatus::WrongState);
  ASSERT_EQ(GdipBitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &d),
            GpStatus::Ok);
  // One lock at a time. The second call gets its own BitmapData, so d still describes the first
  // lock when it is released.
  EXPECT_EQ(GdipBitmapLockBits(image.get(), nullptr, ImageLockModeRead, PixelFormat32bppARGB, &other),
            GpStatus::WrongState);
  GpGraphics* g = nullptr;
  // A locked image can be neither drawn on nor saved, since its pixels are in the caller's hands.
  EXPECT_EQ(GdipGetImageGraphicsContext(image.get(), &g), GpStatus::ObjectBusy);
  std::vector<std::uint8_t> png;
  EXPECT_EQ(GdipSaveImageAsPNG(image.get(), png), GpStatus::ObjectBusy);
  EXPECT_EQ(GdipBitmapUnlockBits(image.get(), &d), GpStatus::Ok);
}

TEST(Imaging, BorrowedPixelsAreDrawnInPlaceAndConvertedWhenLocked) {
  // Straight alpha: half-transparent red.
  std::vector<std::uint32_t> px(3 * 2, 0x80FF0000u);
  GpBitmap* raw = nullptr;
  // Stride 12 is 3 pixels of 4 bytes. The image uses the vector's memory directly, and px is
  // declared first, so it outlives the image.
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 12, PixelFormat32bppARGB,
                                      reinterpret_cast<std::uint8_t*>(px.data()), &raw),
            GpStatus::Ok);
  Image image(raw);
  // Premultiplying scales each colour by alpha: 0xFF x 0x80 / 0xFF = 0x80.
  EXPECT_EQ(PixelOf(image.get(), 1, 1, PixelFormat32bppPARGB), 0x80800000u);

  // A premultiplied lock written back lands as straight pixels in the
  // caller's memory.
  BitmapData d;
  GpRect one{2, 0, 1, 1};
  ASSERT_EQ(GdipBitmapLockBits(image.get(), &one, ImageLockModeRead | ImageLockModeWrite,
                               PixelFormat32bppPARGB, &d),
            GpStatus::Ok);
  *static_cast<std::uint32_t*>(d.Scan0) = 0x40004000u;  // quarter-opaque green
  ASSERT_EQ(GdipBitmapUnlockBits(image.get(), &d), GpStatus::Ok);
  // Turned straight again, green is 0x40 x 0xFF / 0x40 = 0xFF with alpha still 0x40. Index 2 is
  // the pixel (2, 0) that was locked.
  EXPECT_EQ(px[2], 0x4000FF00u);

  // Opaque blue over the first column through a graphics on the image.
  Graphics g = OnImage(image.get());
  Brush blue = Solid(0xFF0000FFu);
  ASSERT_EQ(GdipFillRectangleI(g.get(), blue.get(), 0, 0, 1, 2), GpStatus::Ok);
  // Indices 0 and 3 are the first column of the two rows of three. The fill shows in the caller's
  // memory while the graphics still exists.
  EXPECT_EQ(px[0], 0xFF0000FFu);
  EXPECT_EQ(px[3], 0xFF0000FFu);
  EXPECT_EQ(px[1], 0x80FF0000u);
}

TEST(Imaging, PngRoundTripKeepsStraightAlphaAndRefusesOtherData) {
  // An opaque, a half, a clear and a faint pixel. The faint blue keeps its full 0xFF at alpha
  // 0x20, which premultiplied values in the file would not show.
  std::vector<std::uint32_t> px = {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0x200000FFu};
  Image image = ImageOf(2, 2, px);
  std::vector<std::uint8_t> png;
  ASSERT_EQ(GdipSaveImageAsPNG(image.get(), png), GpStatus::Ok);
  GpBitmap* back = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromMemory(png.data(), png.size(), &back), GpStatus::Ok);
  Image loaded(back);
  PixelFormat f = 0;
  GdipGetImagePixelFormat(loaded.get(), &f);
  EXPECT_EQ(f, PixelFormat32bppARGB);
  float w = 0, h = 0;
  GdipGetImageDimension(loaded.get(), &w, &h);
  EXPECT_EQ(w, 2.0f);
  EXPECT_EQ(h, 2.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelOf(loaded.get(), i % 2, i / 2), px[i]) << i;

  GpBitmap* none = reinterpret_cast<GpBitmap*>(1);
  const std::uint8_t bm[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Two refusals are kept apart: data that does not start like a supported format, or is empty, is
  // unknown, while half a PNG is recognised and then found to be invalid.
  EXPECT_EQ(GdipCreateBitmapFromMemory(bm, sizeof bm, &none), GpStatus::UnknownImageFormat);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(GdipCreateBitmapFromMemory(png.data(), png.size() / 2, &none),
            GpStatus::InvalidParameter);
  EXPECT_EQ(GdipCreateBitmapFromMemory(nullptr, 0, &none), GpStatus::UnknownImageFormat);
}

TEST(Imaging, ScaledDrawWithConstantAlphaKeepsToTheClip) {
  Canvas c(30, 30);
  // Red, green / blue, black; drawn 10 times larger at half alpha.
  Image image = ImageOf(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u});
  HRGN clip = CreateRectRgn(0, 0, 15, 30);
  SelectClipRgn(c.dc, clip);
  // Selecting a clip region copies it, so it can be deleted at once.
  DeleteObject(clip);
  SetWindowOrgEx(c.dc, -5, -5, nullptr);  // logical (0, 0) at device (5, 5)
  Graphics g = OnDC(c.dc);
  GpImageAttributes* attributes = nullptr;
  ASSERT_EQ(GdipCreateImageAttributes(&attributes), GpStatus::Ok);
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
  // The identity matrix with only alpha scaled: the one change that the library accepts.
  m.m[3][3] = 0.5f;
  ASSERT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, true, &m, nullptr,
                                              ColorMatrixFlagsDefault),
            GpStatus::Ok);
  ASSERT_EQ(GdipSetInterpolationMode(g.get(), InterpolationModeNearestNeighbor), GpStatus::Ok);
  ASSERT_EQ(GdipDrawImageRectRectI(g.get(), image.get(), 0, 0, 20, 20, 0, 0, 2, 2, UnitPixel,
                                   attributes),
            GpStatus::Ok);
  GdipDisposeImageAttributes(attributes);
  // GetPixel takes logical coordinates, so the origin goes back to 0 and the checks below read in
  // device coordinates.
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  SelectClipRgn(c.dc, nullptr);
  // Half red over white leaves red at 255 and brings green and blue to 128. Each source pixel
  // covers 10 x 10, so red takes 5 to 14, green would start at x = 15, where the clip ends, and
  // blue starts at y = 15.
  EXPECT_TRUE(Near(GetPixel(c.dc, 5, 5), RGB(255, 128, 128)));     // red at half
  EXPECT_TRUE(Near(GetPixel(c.dc, 14, 14), RGB(255, 128, 128)));
  EXPECT_TRUE(Near(GetPixel(c.dc, 5, 15), RGB(128, 128, 255)));    // blue at half
  EXPECT_EQ(GetPixel(c.dc, 4, 4), RGB(255, 255, 255));             // outside the target
  EXPECT_EQ(GetPixel(c.dc, 15, 5), RGB(255, 255, 255));            // green is clipped away
  EXPECT_EQ(GetPixel(c.dc, 20, 20), RGB(255, 255, 255));
  // The target would be 5 to 25 both ways; the clip cuts its right edge to 15 and leaves the
  // bottom alone.
  EXPECT_EQ(BoxWhere(c.dc, 30, 30, [](COLORREF p) { return p != RGB(255, 255, 255); }),
            (TRect{5, 5, 15, 25}));

  // Rectangles reaching past the coordinate range draw only what shows.
  Canvas huge(4, 4);
  Graphics gh = OnDC(huge.dc);
  Brush black = Solid(0xFF000000u);
  // The right edge comes to -2147483647 + 2147483647 = 0, so nothing of this rectangle reaches the
  // canvas.
  ASSERT_EQ(GdipFillRectangleI(gh.get(), black.get(), -2147483647, 1, 2147483647, 2), GpStatus::Ok);
  ASSERT_EQ(GdipSetInterpolationMode(gh.get(), InterpolationModeNearestNeighbor), GpStatus::Ok);
  // The right edge, 2 + 2147483647, does not fit in an int. Row 0 of the canvas lies 1000000000
  // into a height of 2100000000, and x 2 / 2 that is 0.95, still source row 0, so the visible part
  // is red.
  ASSERT_EQ(GdipDrawImageRectRectI(gh.get(), image.get(), 2, -1000000000, 2147483647, 2100000000,
                                   0, 0, 2, 2, UnitPixel, nullptr),
            GpStatus::Ok);
  EXPECT_EQ(Table(huge.dc, {0, 0, 4, 4}, {{RGB(255, 0, 0), 'r'}}), Rows({"..rr", "..rr", "..rr", "..rr"}));

  // A matrix that does more than scale alpha is refused.
  ASSERT_EQ(GdipCreateImageAttributes(&attributes), GpStatus::Ok);
  // Scaling red as well makes this a real colour change.
  m.m[0][0] = 0.5f;
  EXPECT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, true, &m, nullptr,
                                              ColorMatrixFlagsDefault),
            GpStatus::NotImplemented);
  GdipDisposeImageAttributes(attributes);
}

TEST(Imaging, NearestKeepsEdgesBicubicAndBilinearRamp) {
  // Black | white, one row, scaled to 8 pixels.
  Image image = ImageOf(2, 1, {0xFF000000u, 0xFFFFFFFFu});
  struct Case {
    InterpolationMode mode;
    bool ramps;
  };
  for (Case k : {Case{InterpolationModeNearestNeighbor, false}, Case{InterpolationModeBicubic, true},
                 Case{InterpolationModeDefault, true}}) {
    // The red background is not grey, so a pixel left undrawn fails the channel comparisons.
    Canvas c(8, 1, 32, RGB(255, 0, 0));
    Graphics g = OnDC(c.dc);
    DrawScaled(g.get(), image.get(), {0, 0, 8, 1}, k.mode);
    std::vector<int> grey;
    for (int x = 0; x < 8; ++x) {
      COLORREF p = GetPixel(c.dc, x, 0);
      EXPECT_EQ(Channel(p, 0), Channel(p, 8)) << k.mode << " x " << x;
      EXPECT_EQ(Channel(p, 0), Channel(p, 16)) << k.mode << " x " << x;
      grey.push_back(Channel(p, 0));
    }
    // Both ends must be pure black and white, so nothing from outside the image is mixed in at its
    // edges.
    EXPECT_EQ(grey.front(), 0) << k.mode;
    EXPECT_EQ(grey.back(), 255) << k.mode;
    // Grey may never fall from left to right, which also rules out visible ringing by the bicubic
    // filter.
    for (int x = 1; x < 8; ++x) EXPECT_GE(grey[x], grey[x - 1]) << k.mode << " x " << x;
    int between = 0;
    // Counts pixels that are neither nearly black nor nearly white. The smooth modes need at least
    // two; nearest must split the 8 pixels exactly 4 and 4.
    for (int v : grey) between += v > 8 && v < 247;
    if (k.ramps)
      EXPECT_GE(between, 2) << k.mode;
    else
      EXPECT_EQ(grey, (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
  }
}

TEST(Imaging, GradientBrushesRunFromSideToSideOrCornerToCorner) {
  const ARGB red = 0xFFFF0000u, blue = 0xFF0000FFu;
  const COLORREF mid = RGB(128, 0, 128);
  struct Case {
    LinearGradientMode mode;
    TPoint first, last, middle;
  };
  // For the diagonals, the two corners off the axis lie half way, so they show the middle colour.
  // The last mode runs from the top right to the bottom left.
  for (Case k : {Case{LinearGradientModeHorizontal, {0, 5}, {99, 5}, {50, 30}},
                 Case{LinearGradientModeVertical, {50, 0}, {50, 59}, {3, 30}},
                 Case{LinearGradientModeForwardDiagonal, {0, 0}, {99, 59}, {99, 0}},
                 Case{LinearGradientModeBackwardDiagonal, {99, 0}, {0, 59}, {0, 0}}}) {
    Canvas c(100, 60);
    Graphics g = OnDC(c.dc);
    Brush b = Gradient({0, 0, 100, 60}, red, blue, k.mode);
    ASSERT_EQ(GdipFillRectangleI(g.get(), b.get(), 0, 0, 100, 60), GpStatus::Ok);
    // Colours are only near the ends, as neighbouring pixels already differ: over 60 rows a step
    // is 255 / 60 = 4.25.
    EXPECT_TRUE(Near(GetPixel(c.dc, k.first.X, k.first.Y), RGB(255, 0, 0), 6)) << k.mode;
    EXPECT_TRUE(Near(GetPixel(c.dc, k.last.X, k.last.Y), RGB(0, 0, 255), 6)) << k.mode;
    EXPECT_TRUE(Near(GetPixel(c.dc, k.middle.X, k.middle.Y), mid, 6)) << k.mode;
  }
  // Tiled: past the rectangle the gradient starts again.
  Canvas c(40, 1);
  Graphics g = OnDC(c.dc);
  Brush b = Gradient({0, 0, 20, 1}, red, blue, LinearGradientModeHorizontal);
  ASSERT_EQ(GdipFillRectangleI(g.get(), b.get(), 0, 0, 40, 1), GpStatus::Ok);
  // The pixels 2 and 22 are one period of 20 apart. At 20 the gradient is back at red, within a
  // tolerance smaller than one step of 255 / 20 = 12.75.
  EXPECT_EQ(GetPixel(c.dc, 2, 0), GetPixel(c.dc, 22, 0));
  EXPECT_TRUE(Near(GetPixel(c.dc, 20, 0), RGB(255, 0, 0), 8));
}

// A gradient rectangle far off the device (a million pixels away, or as
// wide) paints the pixels on it in the colours the gradient gives there.
TEST(Imaging, GradientsFarOffTheDeviceKeepTheirColoursOnIt) {
  const ARGB red = 0xFFFF0000u, blue = 0xFF0000FFu;
  // Tiled from a million pixels left, 40 wide: one period lies on 0..40.
  struct Case {
    const char* what;
    GpRect far;
    GpRect near;
    LinearGradientMode mode;
  } cases[] = {
      {"horizontal tile", {-1000000, 0, 40, 30}, {0, 0, 40, 30}, LinearGradientModeHorizontal},
      {"vertical tile", {0, -2000010, 40, 30}, {0, 0, 40, 30}, LinearGradientModeVertical},
      {"diagonal tile", {-1000000, -750000, 40, 30}, {0, 0, 40, 30}, LinearGradientModeForwardDiagonal},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Canvas far(40, 30), near(40, 30);
    Graphics gf = OnDC(far.dc), gn = OnDC(near.dc);
    Brush bf = Gradient(k.far, red, blue, k.mode), bn = Gradient(k.near, red, blue, k.mode);
    ASSERT_EQ(GdipFillRectangleI(gf.get(), bf.get(), 0, 0, 40, 30), GpStatus::Ok);
    ASSERT_EQ(GdipFillRectangleI(gn.get(), bn.get(), 0, 0, 40, 30), GpStatus::Ok);
    // Steps of 7 and 3 sample the area without reading every pixel; the tolerance of 2 allows for
    // rounding at large distances.
    for (int y = 0; y < 30; y += 7)
      for (int x = 0; x < 40; x += 3)
        ASSERT_TRUE(Near(GetPixel(far.dc, x, y), GetPixel(near.dc, x, y), 2)) << x << "," << y;
  }
  // Two million wide from a million left: the device lies half way.
  Canvas c(40, 1);
  Graphics g = OnDC(c.dc);
  Brush b = Gradient({-1000000, 0, 2000000, 1}, red, blue, LinearGradientModeHorizontal);
  ASSERT_EQ(GdipFillRectangleI(g.get(), b.get(), 0, 0, 40, 1), GpStatus::Ok);
  // 1000000 / 2000000 is one half. Across the 40 visible pixels the colour moves by far less than
  // one level, so both ends show the same purple.
  EXPECT_TRUE(Near(GetPixel(c.dc, 0, 0), RGB(128, 0, 128), 2));
  EXPECT_TRUE(Near(GetPixel(c.dc, 39, 0), RGB(128, 0, 128), 2));
}

TEST(Imaging, TextureFillsTileFromTheOriginAndSolidFillsBlendOnAnyDepth) {
  Image tile = ImageOf(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u});
  GpBrush* raw = nullptr;
  ASSERT_EQ(GdipCreateTexture2I(tile.get(), WrapModeTile, 0, 0, 2, 2, &raw), GpStatus::Ok);
  Brush texture(raw);
  // A part of 2 x 2 starting at (1, 1) would run past the 2 x 2 image.
  EXPECT_EQ(GdipCreateTexture2I(tile.get(), WrapModeTile, 1, 1, 2, 2, &raw),
            GpStatus::InvalidParameter);
  EXPECT_EQ(GdipCreateTexture2I(tile.get(), WrapModeTileFlipX, 0, 0, 2, 2, &raw),
            GpStatus::NotImplemented);
  Canvas c(8, 8);
  Graphics g = OnDC(c.dc);
  ASSERT_EQ(GdipFillRectangleI(g.get(), texture.get(), 1, 1, 6, 6), GpStatus::Ok);
  const std::map<COLORREF, char> legend = {
      {RGB(255, 0, 0), 'r'}, {RGB(0, 255, 0), 'g'}, {RGB(0, 0, 255), 'b'}};
  // The tile is anchored at (0, 0) and not at the corner of the fill: the first pixel painted, (1,
  // 1), shows the tile's own (1, 1), which is black.
  EXPECT_EQ(Table(c.dc, {0, 0, 8, 8}, legend), Rows({"........",
                                                     ".#b#b#b.",
                                                     ".grgrgr.",
                                                     ".#b#b#b.",
                                                     ".grgrgr.",
                                                     ".#b#b#b.",
                                                     ".grgrgr.",
                                                     "........"}));

  // Quarter-opaque black over white, on 32, 24, 16 and 8 bits.
  for (int bpp : {32, 24, 16, 8}) {
    Canvas d(4, 4, bpp);
    Graphics gd = OnDC(d.dc);
    Brush shade = Solid(0x40000000u);
    ASSERT_EQ(GdipFillRectangleI(gd.get(), shade.get(), 1, 1, 2, 2), GpStatus::Ok);
    EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(255, 255, 255)) << bpp;
    EXPECT_EQ(GetPixel(d.dc, 3, 3), RGB(255, 255, 255)) << bpp;
    // 8 bits show the nearest grey of their table.
    EXPECT_TRUE(Near(GetPixel(d.dc, 1, 1), RGB(191, 191, 191), bpp == 16 ? 8 : 1)) << bpp;
  }

  // On a cleared 32-bit bitmap the alpha bytes take the fill's coverage.
  Canvas clear(2, 1, 32, RGB(0, 0, 0));
  auto* px = static_cast<std::uint32_t*>(clear.bits);
  // The second pixel starts half covered, to show that coverage adds to what is there and does not
  // replace it.
  px[1] = 0x80000000u;
  Graphics gc = OnDC(clear.dc);
  Brush quarter = Solid(0x40FFFFFFu);
  ASSERT_EQ(GdipFillRectangleI(gc.get(), quarter.get(), 0, 0, 2, 1), GpStatus::Ok);
  // White at 0x40 is stored premultiplied, hence 0x40 in all four bytes. On the other pixel the
  // old alpha keeps 0x80 x (255 - 64) / 255 = 0x60, and with 0x40 added gives 0xA0.
  EXPECT_EQ(px[0], 0x40404040u);
  EXPECT_EQ(px[1], 0xA0404040u);
}

TEST(Imaging, GraphicsOnAnImageBlendsAndItsDCDrawsOpaque) {
  Image image = NewImage(4, 2);
  Graphics g = OnImage(image.get());
  Brush half = Solid(0x80FF0000u);
  ASSERT_EQ(GdipFillRectangleI(g.get(), half.get(), 0, 0, 4, 2), GpStatus::Ok);
  // A new image starts clear, so the first fill comes back unchanged as straight alpha.
  EXPECT_EQ(PixelOf(image.get(), 3, 1), 0x80FF0000u);
  ASSERT_EQ(GdipFillRectangleI(g.get(), half.get(), 0, 0, 1, 1), GpStatus::Ok);
  std::uint32_t twice = PixelOf(image.get(), 0, 0);
  // The second fill covers half of what was left: 128 + 128 x 127 / 255 is about 191. The colour
  // stays pure red, because only coverage grows.
  EXPECT_NEAR(static_cast<int>(twice >> 24), 191, 1);
  EXPECT_EQ(twice & 0xFFFFFF, 0xFF0000u);

  HDC dc = nullptr;
  ASSERT_EQ(GdipGetDC(g.get(), &dc), GpStatus::Ok);
  // While its DC is out, the graphics itself refuses to draw; ReleaseDC ends that.
  EXPECT_EQ(GdipFillRectangleI(g.get(), half.get(), 0, 0, 1, 1), GpStatus::ObjectBusy);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  TRect r{2, 0, 3, 2};
  FillRect(dc, &r, green);
  DeleteObject(green);
  ASSERT_EQ(GdipReleaseDC(g.get(), dc), GpStatus::Ok);
  // The GDI fill carries no alpha, yet its pixels must come out opaque. Pixels that GDI did not
  // touch keep their alpha, as the next two checks show.
  EXPECT_EQ(PixelOf(image.get(), 2, 1), 0xFF00FF00u);
  EXPECT_EQ(PixelOf(image.get(), 3, 1), 0x80FF0000u);
  EXPECT_EQ(PixelOf(image.get(), 0, 0), twice);

  bool visible = true;
  // The image is 4 wide, so x = 4 is just outside. The second rectangle covers -2 to 0 and still
  // meets the pixel (0, 0).
  EXPECT_EQ(GdipIsVisibleRectI(g.get(), 4, 0, 5, 5, &visible), GpStatus::Ok);
  EXPECT_FALSE(visible);
  EXPECT_EQ(GdipIsVisibleRectI(g.get(), -2, -2, 3, 3, &visible), GpStatus::Ok);
  EXPECT_TRUE(visible);
}

TEST(Imaging, ImageToDIBOverABackground) {
  Image image = ImageOf(2, 1, {0x80FF0000u, 0x00000000u});
  for (ARGB background : {0x00000000u, 0xFFFFFFFFu}) {
    HBITMAP dib = nullptr;
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(image.get(), &dib, background), GpStatus::Ok);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    const auto* px = static_cast<const std::uint32_t*>(ds.dsBm.bmBits);
    // With a clear background the pixels keep their straight values. Over white they become
    // opaque, and half red gives 0xFF7F7F, as green and blue keep 255 x 127 / 255 = 127.
    if (background == 0) {
      EXPECT_EQ(px[0], 0x80FF0000u);
      EXPECT_EQ(px[1], 0u);
    } else {
      EXPECT_EQ(px[0] >> 24, 0xFFu);
      // These values are 0xRRGGBB and not a COLORREF, but both sides have the same layout and Near
      // compares byte by byte.
      EXPECT_TRUE(Near(px[0] & 0xFFFFFF, 0xFF7F7F));
      EXPECT_EQ(px[1], 0xFFFFFFFFu);
    }
    DeleteObject(dib);
  }
}

// A picture to look at: a gradient and a texture background, a 4 x 4 image
// scaled by nearest, bilinear and bicubic, and the image over it at half
// alpha.
TEST(Imaging, WritesAPictureOfItsDrawing) {
  Canvas c(300, 130);
  Graphics g = OnDC(c.dc);
  Brush sky = Gradient({0, 0, 300, 130}, 0xFFE0F0FFu, 0xFF4060A0u, LinearGradientModeVertical);
  ASSERT_EQ(GdipFillRectangleI(g.get(), sky.get(), 0, 0, 300, 130), GpStatus::Ok);
  Brush diag = Gradient({0, 0, 60, 40}, 0xFFFFFF00u, 0xFFFF0000u,
                        LinearGradientModeForwardDiagonal);
  ASSERT_EQ(GdipFillRectangleI(g.get(), diag.get(), 230, 10, 60, 40), GpStatus::Ok);
  std::vector<std::uint32_t> px;
  // Adding the row number i / 4 shifts every other row by one, which makes a chequerboard. Pixel 5
  // would be white; the exclusive or turns it to 0xFF00FF00, green.
  for (int i = 0; i < 16; ++i)
    px.push_back(((i + i / 4) % 2 ? 0xFF202020u : 0xFFFFFFFFu) ^ (i == 5 ? 0x00FF00FFu : 0));
  px[15] = 0x00000000u;  // a transparent corner
  Image image = ImageOf(4, 4, px);
  DrawScaled(g.get(), image.get(), {10, 10, 70, 70}, InterpolationModeNearestNeighbor);
  DrawScaled(g.get(), image.get(), {85, 10, 155, 80}, InterpolationModeBilinear);
  DrawScaled(g.get(), image.get(), {160, 10, 230, 80}, InterpolationModeHighQualityBicubic);
  GpBrush* raw = nullptr;
  ASSERT_EQ(GdipCreateTexture2I(image.get(), WrapModeTile, 0, 0, 4, 4, &raw), GpStatus::Ok);
  Brush texture(raw);
  ASSERT_EQ(GdipFillRectangleI(g.get(), texture.get(), 10, 90, 280, 30), GpStatus::Ok);
  Brush veil = Solid(0x80FF8000u);
  ASSERT_EQ(GdipFillRectangleI(g.get(), veil.get(), 235, 55, 50, 60), GpStatus::Ok);
  // Only the saving is checked here; the picture itself is for the eye.
  EXPECT_TRUE(SaveDCPNG(c.dc, OutPath("imaging_picture.png")));
}

namespace {

// Reads the whole image in format f, converted by the lock if the image holds another. The rows
// are copied into a vector without gaps before the unlock, so results can be compared with ==.
std::vector<std::uint32_t> PixelsOf(GpImage* image, int w, int h, PixelFormat f) {
  BitmapData d;
  GpRect all{0, 0, w, h};
  EXPECT_EQ(GdipBitmapLockBits(image, &all, ImageLockModeRead, f, &d), GpStatus::Ok);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&px[y * w], static_cast<std::uint8_t*>(d.Scan0) + y * d.Stride, 4 * w);
  GdipBitmapUnlockBits(image, &d);
  return px;
}

// Like ImageOf, but the image and the lock share the format f, so no conversion takes place: px
// has to be in that format already.
Image ImageIn(int w, int h, PixelFormat f, const std::vector<std::uint32_t>& px) {
  Image image = NewImage(w, h, f);
  BitmapData d;
  GpRect all{0, 0, w, h};
  EXPECT_EQ(GdipBitmapLockBits(image.get(), &all, ImageLockModeWrite, f, &d), GpStatus::Ok);
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(d.Scan0) + y * d.Stride, &px[y * w], 4 * w);
  EXPECT_EQ(GdipBitmapUnlockBits(image.get(), &d), GpStatus::Ok);
  return image;
}

// Draws with constant alpha through an otherwise neutral matrix. The attributes are needed only
// during the call and are freed before the status is returned, so a caller's ASSERT cannot leak
// them.
GpStatus DrawAt(GpGraphics* g, GpImage* image, TRect dst, TRect src, float alpha) {
  GpImageAttributes* attributes = nullptr;
  EXPECT_EQ(GdipCreateImageAttributes(&attributes), GpStatus::Ok);
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
  m.m[3][3] = alpha;
  EXPECT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, true, &m, nullptr,
                                              ColorMatrixFlagsDefault),
            GpStatus::Ok);
  GpStatus s = GdipDrawImageRectRectI(g, image, dst.Left, dst.Top, dst.Width(), dst.Height(),
                                      src.Left, src.Top, src.Width(), src.Height(), UnitPixel,
                                      attributes);
  GdipDisposeImageAttributes(attributes);
  return s;
}

// Rows of the kinds of straight pixels that conversions treat differently:
// clear, opaque, translucent, translucent without colour, colour without
// alpha, and all of them mixed. The translucent ones survive premultiplying
// and back, so a premultiplied twin holds the same picture.
std::vector<std::uint32_t> PixelKinds(int w, std::uint32_t seed) {
  const std::uint32_t rows[5][3] = {{0, 0, 0},
                                    {0xFFFF0000u, 0xFF10E040u, 0xFF000000u},
                                    {0x80FF0000u, 0x4000FFFFu, 0xC0FFFFFFu},
                                    {0x80000000u, 0x01000000u, 0xFE000000u},
                                    {0x00FF00FFu, 0x00000001u, 0x00FFFFFFu}};
  std::vector<std::uint32_t> px;
  // The seed rotates the three pixels of each kind, so pictures with seeds 0 and 1 meet with
  // different pixels at the same place.
  for (int r = 0; r < 5; ++r)
    for (int x = 0; x < w; ++x) px.push_back(rows[r][(x + seed) % 3]);
  // The sixth row changes kind at every pixel and moves on within the kinds every five, so no run
  // of one kind is longer than a pixel.
  for (int x = 0; x < w; ++x) px.push_back(rows[(x + seed) % 5][(x / 5 + seed) % 3]);
  return px;
}

}  // namespace

// Drawing on an image of straight alpha gives what drawing on its
// premultiplied twin gives, turned straight, whatever the pixels are: the
// conversions it skips would have changed nothing.
TEST(Imaging, StraightTargetsAgreeWithTheirPremultipliedTwins) {
  // PixelKinds makes six rows, so H must stay 6 for the images to be filled exactly.
  constexpr int W = 40, H = 6;
  struct Case {
    TRect dst, src;
    float alpha;
    InterpolationMode mode;
  };
  // In turn: a plain copy, a half-transparent one, one shifted in from the corner, an enlarged one
  // that overhangs the image, and one squeezed into the left half.
  const Case cases[] = {
      {{0, 0, W, H}, {0, 0, W, H}, 1.0f, InterpolationModeDefault},
      {{0, 0, W, H}, {0, 0, W, H}, 0.5f, InterpolationModeDefault},
      {{3, 1, W, H}, {0, 0, W, H}, 1.0f, InterpolationModeDefault},
      {{-2, 0, 2 * W, 2 * H}, {0, 0, W, H}, 0.75f, InterpolationModeBilinear},
      {{0, 0, W / 2, H}, {0, 0, W, H}, 1.0f, InterpolationModeHighQualityBicubic}};
  // Mixed pixels, then all clear and all opaque, which take short cuts; each
  // drawn on each.
  std::vector<std::uint32_t> opaque(W * H);
  // The largest index, 239, gives 0xEF plus carries in the red byte, so the sum never reaches the
  // alpha byte and every pixel stays opaque.
  for (int i = 0; i < W * H; ++i) opaque[i] = 0xFF000000u | (0x010203u * i);
  const std::vector<std::uint32_t> targets[] = {PixelKinds(W, 0), PixelKinds(W, 1),
                                                std::vector<std::uint32_t>(W * H, 0), opaque};
  for (std::size_t t = 0; t < std::size(targets); ++t)
    for (std::size_t u = 0; u < std::size(targets); ++u)
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << t << ", source " << u
                                          << ", to " << c.dst.Left << "," << c.dst.Top
                                          << " alpha " << c.alpha);
        const std::vector<std::uint32_t>& target = targets[t];
        // All three images are made anew for each case, since drawing changes the targets and a
        // later case would start from the result.
        Image source = ImageIn(W, H, PixelFormat32bppARGB, targets[u]);
        Image straight = ImageIn(W, H, PixelFormat32bppARGB, target);
        // The twin gets its pixels from the library's own conversion of the straight image, so
        // both start as the same picture.
        Image twin = ImageIn(W, H, PixelFormat32bppPARGB,
                             PixelsOf(straight.get(), W, H, PixelFormat32bppPARGB));
        for (GpImage* onto : {straight.get(), twin.get()}) {
          Graphics g = OnImage(onto);
          ASSERT_EQ(GdipSetInterpolationMode(g.get(), c.mode), GpStatus::Ok);
          ASSERT_EQ(DrawAt(g.get(), source.get(), c.dst, c.src, c.alpha), GpStatus::Ok);
        }
        // Within the area drawn the two agree; outside it the straight
        // pixels are untouched (the twin's were rounded when it was made).
        const std::vector<std::uint32_t> got = PixelsOf(straight.get(), W, H, PixelFormat32bppARGB),
                                         want = PixelsOf(twin.get(), W, H, PixelFormat32bppARGB);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
          for (int x = 0; x < W; ++x) {
            // For the cases listed, the drawn area is the target rectangle limited to the image.
            // Outside it the straight image must match its original pixels exactly, not just
            // nearly.
            const bool drawn = x >= c.dst.Left && x < c.dst.Right && y >= c.dst.Top && y < c.dst.Bottom;
            wrong += got[y * W + x] != (drawn ? want : target)[y * W + x];
          }
        EXPECT_EQ(wrong, 0);
      }
}

// The test that lets conversions be skipped finds the one pixel that
// premultiplying changes wherever it sits in a run of any length, and tells
// all-clear and all-opaque runs apart, in the blocks and in the tail alike.
TEST(Imaging, PremultiplyKeepsFindsTheOnePixelThatWouldChange) {
  struct Odd {
    std::uint32_t pixel;
    // Whether premultiplying leaves the pixel exactly as it is.
    bool keeps;
  };
  // The first three change: 0x10 at alpha 0x80 becomes 0x08, a blue of 1 at alpha 1 rounds to 0,
  // and colour at alpha 0 vanishes. The last three have no colour, so there is nothing to scale.
  const Odd odds[] = {{0x80102030u, false}, {0x01000001u, false}, {0x00FFFFFFu, false},
                      {0x00000000u, true}, {0x7F000000u, true}, {0xFE000000u, true}};
  // Both backgrounds survive premultiplying, one being opaque and the other clear, so the odd
  // pixel alone decides the answer. Lengths up to 37 with every position put it in whole blocks as
  // well as in the remainder.
  for (std::uint32_t background : {0xFF336699u, 0x00000000u})
    for (const Odd& odd : odds)
      for (int n = 1; n <= 37; ++n)
        for (int at = 0; at < n; ++at) {
          SCOPED_TRACE(::testing::Message() << std::hex << background << " with " << odd.pixel << std::dec
                                            << " at " << at << " of " << n);
          std::vector<std::uint32_t> run(n, background);
          run[at] = odd.pixel;
          bool zero = true, opaque = true;
          EXPECT_EQ(gdi::PremultiplyKeeps(run.data(), n, &zero, &opaque), odd.keeps);
          const bool alone = n == 1;
          // A run is all clear only if the odd pixel is 0 and so is the background; in a run of
          // one the odd pixel has replaced the background altogether.
          EXPECT_EQ(zero, (alone || background == 0) && odd.pixel == 0);
          // 0xFE000000 is one step short of opaque, so it has to clear the flag however many
          // opaque pixels surround it.
          EXPECT_EQ(opaque, (alone || background >= 0xFF000000u) && odd.pixel >= 0xFF000000u);
        }
}

// An image drawn on itself reads its pixels as they were before the call.
TEST(Imaging, AnImageDrawnOnItselfReadsItsOldPixels) {
  constexpr int W = 40, H = 6;
  const std::vector<std::uint32_t> pixels = PixelKinds(W, 1);
  Image self = ImageIn(W, H, PixelFormat32bppARGB, pixels);
  Image other = ImageIn(W, H, PixelFormat32bppARGB, pixels);
  Image copy = ImageIn(W, H, PixelFormat32bppARGB, pixels);
  Graphics onSelf = OnImage(self.get()), onOther = OnImage(other.get());
  // The shift by (2, 1) makes source and target overlap, with each target pixel lying after its
  // source. Working in place from the top left would read pixels already written; drawing from a
  // separate copy on the other image gives the result to match.
  ASSERT_EQ(DrawAt(onSelf.get(), self.get(), {2, 1, W + 2, H + 1}, {0, 0, W, H}, 0.5f), GpStatus::Ok);
  ASSERT_EQ(DrawAt(onOther.get(), copy.get(), {2, 1, W + 2, H + 1}, {0, 0, W, H}, 0.5f), GpStatus::Ok);
  EXPECT_EQ(PixelsOf(self.get(), W, H, PixelFormat32bppARGB),
            PixelsOf(other.get(), W, H, PixelFormat32bppARGB));
}
