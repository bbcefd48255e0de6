// Image lists: adding, masks, moving, removing, image info and drawing.
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/gdi/imagelist.h"

using namespace platform;
using namespace gditest;

namespace {

// Shared by Table and Cell. White is not listed, because Cell tests for it separately.
const std::map<COLORREF, char> ImageListLegend = {
    {RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}, {RGB(0, 255, 0), 'g'}, {RGB(255, 0, 255), 'm'}};

// A strip of 2x2 cells, each filled with one colour.
void Strip(Canvas& c, std::initializer_list<COLORREF> colours) {
  // Cell i covers x from 2i up to but not including 2i + 2, so neighbours meet without overlap.
  // The canvas must be two pixels wide for each colour given.
  int i = 0;
  for (COLORREF col : colours) {
    HBRUSH b = CreateSolidBrush(col);
    TRect r{2 * i, 0, 2 * i + 2, 2};
    FillRect(c.dc, &r, b);
    DeleteObject(b);
    ++i;
  }
}

// White gives '.', a colour in the legend its letter, and anything else '?', so an unexpected
// colour shows up in the failure text.
char Cell(HDC dc, int x, int y) {
  auto it = ImageListLegend.find(GetPixel(dc, x, y));
  if (GetPixel(dc, x, y) == RGB(255, 255, 255)) return '.';
  return it == ImageListLegend.end() ? '?' : it->second;
}

}  // namespace

TEST(ImageList, AddCutsTheBitmapIntoImages) {
  HIMAGELIST il = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 4, 4);
  Canvas strip(6, 2);
  Strip(strip, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
  // Add cuts the 6-pixel strip into three images by the list's width and returns the index of the
  // first: 0 here and 3 for the second call. That second call also takes the list past the four
  // images it was created for.
  EXPECT_EQ(ImageList_Add(il, strip.bmp, nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(il), 3);
  EXPECT_EQ(ImageList_Add(il, strip.bmp, nullptr), 3);
  EXPECT_EQ(ImageList_GetImageCount(il), 6);
  Canvas out(6, 2);
  for (int i = 0; i < 3; ++i) ImageList_Draw(il, i, out.dc, 2 * i, 0, ILD_NORMAL);
  EXPECT_EQ(Table(out.dc, {0, 0, 6, 2}, ImageListLegend), Rows({"rrggbb", "rrggbb"}));
  ImageList_Destroy(il);
  // The handle of a destroyed list is expected to count as an empty list.
  EXPECT_EQ(ImageList_GetImageCount(il), 0);
}

TEST(ImageList, AddMaskedDrawsTransparently) {
  HIMAGELIST il = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
  Canvas img(2, 2);
  Strip(img, {RGB(255, 0, 0)});
  // The one pixel in the key colour becomes the hole that every drawing below is judged by.
  SetPixel(img.dc, 1, 1, RGB(255, 0, 255));
  ASSERT_EQ(ImageList_AddMasked(il, img.bmp, RGB(255, 0, 255)), 0);
  EXPECT_EQ(GetPixel(img.dc, 1, 1), RGB(0, 0, 0));  // the key colour turned black in the source
  Canvas out(2, 2, 32, RGB(0, 0, 255));
  // At the hole the blue target must stay; the other three pixels are the image's red.
  ImageList_Draw(il, 0, out.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(Table(out.dc, {0, 0, 2, 2}, ImageListLegend), Rows({"rr", "rb"}));
  // Once the list has a background colour, normal drawing fills the hole with it instead of
  // leaving the target.
  ImageList_SetBkColor(il, RGB(0, 255, 0));
  ImageList_Draw(il, 0, out.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(Table(out.dc, {0, 0, 2, 2}, ImageListLegend), Rows({"rr", "rg"}));
  // The mask itself is drawn black where the image is solid and white at the hole.
  ImageList_Draw(il, 0, out.dc, 0, 0, ILD_MASK);
  EXPECT_EQ(Table(out.dc, {0, 0, 2, 2}, ImageListLegend), Rows({"##", "#."}));
  ImageList_Destroy(il);
}

TEST(ImageList, SwapReplaceRemoveAndInfo) {
  HIMAGELIST il = ImageList_Create(2, 2, ILC_COLOR32, 4, 4);
  Canvas strip(6, 2);
  Strip(strip, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
  ImageList_Add(il, strip.bmp, nullptr);
  // Moving image 0 to index 2 one step at a time leaves 1, 2, 0.
  ImageList_Copy(il, 1, il, 0, ILCF_SWAP);
  ImageList_Copy(il, 2, il, 1, ILCF_SWAP);
  Canvas out(6, 2);
  for (int i = 0; i < 3; ++i) ImageList_Draw(il, i, out.dc, 2 * i, 0, ILD_NORMAL);
  EXPECT_EQ(Table(out.dc, {0, 0, 6, 1}, ImageListLegend), Rows({"ggbbrr"}));
  Canvas m(2, 2);
  Strip(m, {RGB(255, 0, 255)});
  // The list was green, blue, red. Replacing index 1 gives green, magenta, red, and removing index
  // 0 moves magenta to the front.
  EXPECT_TRUE(ImageList_Replace(il, 1, m.bmp, nullptr));
  EXPECT_TRUE(ImageList_Remove(il, 0));
  EXPECT_EQ(ImageList_GetImageCount(il), 2);
  ImageList_Draw(il, 0, out.dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(Cell(out.dc, 0, 0), 'm');
  IMAGEINFO info;
  ASSERT_TRUE(ImageList_GetImageInfo(il, 1, &info));
  // Images stand side by side in one strip, so index 1 starts at x = 2. There is no mask bitmap
  // because the list was created without ILC_MASK.
  EXPECT_EQ(info.rcImage, (TRect{2, 0, 4, 2}));
  EXPECT_EQ(info.hbmMask, nullptr);
  BITMAP bm;
  GetObject(info.hbmImage, sizeof bm, &bm);
  // Two images of width 2: the strip given out is as wide as the images present, not as the four
  // places first asked for.
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_FALSE(DeleteObject(info.hbmImage));  // belongs to the list
  EXPECT_FALSE(ImageList_GetImageInfo(il, 2, &info));
  // Index -1 removes all images at once.
  EXPECT_TRUE(ImageList_Remove(il, -1));
  EXPECT_EQ(ImageList_GetImageCount(il), 0);
  ImageList_Destroy(il);
}

TEST(ImageList, SelectedBlendedAndDisabledDrawing) {
  // Puts the system colours back to their defaults, so the comparisons below do not depend on what
  // ran before.
  ResetSysColors();
  HIMAGELIST il = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
  Canvas img(2, 2);
  Strip(img, {RGB(0, 0, 0)});
  SetPixel(img.dc, 1, 1, RGB(255, 0, 255));
  ImageList_AddMasked(il, img.bmp, RGB(255, 0, 255));
  Canvas out(4, 4);
  ImageList_DrawEx(il, 0, out.dc, 0, 0, 0, 0, CLR_NONE, RGB(200, 100, 0), ILD_SELECTED);
  // Black mixed half and half with (200, 100, 0) gives (100, 50, 0); the quarter blend further
  // down gives (50, 25, 0). The hole takes no tint and stays white.
  EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(100, 50, 0));
  EXPECT_EQ(GetPixel(out.dc, 1, 1), RGB(255, 255, 255));
  ImageList_DrawEx(il, 0, out.dc, 0, 0, 0, 0, CLR_NONE, RGB(200, 100, 0), ILD_BLEND25);
  EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(50, 25, 0));
  Canvas dis(4, 4);
  ImageList_DrawDisabled(il, 0, dis.dc, 0, 0);
  EXPECT_EQ(GetPixel(dis.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dis.dc, 2, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dis.dc, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));  // the hole shows the shadow pass only
  std::vector<std::uint8_t> a, b;
  // Writing an unchanged list twice must give the same bytes.
  ImageList_Write(il, a);
  ImageList_Write(il, b);
  EXPECT_EQ(a, b);
  ImageList_Destroy(il);
}

// An image wider than the runs the drawing writes at once, with holes in
// its mask, drawn under a clip of two boxes onto 32- and 24-bit targets:
// every pixel inside the clip shows the image or, at a hole, the target.
TEST(ImageList, WideMaskedImagesDrawEveryPixelInsideTheClip) {
  constexpr int kW = 600, kH = 3;
  const COLORREF key = RGB(255, 0, 255), back = RGB(0, 0, 255);
  const auto colourAt = [&](int x, int y) -> COLORREF {
    // Two kinds of hole: single pixels, one in seven over the first 100 columns, which break the
    // image into short runs, and a solid gap from 250 to 261. Other pixels have a green of 40, 90
    // or 140, so none can be mistaken for the key or the target colour, whose green is 0.
    if ((x < 100 && (x + y) % 7 == 0) || (x >= 250 && x < 262)) return key;
    return RGB(x % 200, 40 + y * 50, 255 - x % 256);
  };
  Canvas img(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) SetPixel(img.dc, x, y, colourAt(x, y));
  HIMAGELIST il = ImageList_Create(kW, kH, ILC_COLOR32 | ILC_MASK, 1, 1);
  ASSERT_EQ(ImageList_AddMasked(il, img.bmp, key), 0);
  for (int bpp : {32, 24}) {
    SCOPED_TRACE(bpp);
    Canvas out(kW + 20, kH + 2, bpp, back);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    HRGN left = CreateRectRgn(0, 0, 300, kH + 2), right = CreateRectRgn(320, 1, kW + 20, kH + 2);
    // The boxes leave a gap from 300 to 319, and the right one starts at row 1, so row 0 is
    // clipped differently from the rows below it.
    CombineRgn(clip, left, right, RGN_OR);
    SelectClipRgn(out.dc, clip);
    ImageList_Draw(il, 0, out.dc, 5, 0, ILD_TRANSPARENT);
    // The clip is lifted before reading, as GetPixel does not return pixels outside the clip.
    SelectClipRgn(out.dc, nullptr);
    int wrong = 0;
    for (int y = 0; y < kH + 2; ++y)
      for (int x = 0; x < kW + 20; ++x) {
        const bool inImage = x >= 5 && x < kW + 5 && y < kH;
        // The same two boxes as the region, written out by hand so that the expectation does not
        // depend on the region code.
        const bool inClip = x < 300 || (x >= 320 && y >= 1);
        COLORREF want = back;
        if (inImage && inClip && colourAt(x - 5, y) != key) want = colourAt(x - 5, y);
        // Mismatches are counted and checked once, so a failure does not print thousands of lines.
        wrong += GetPixel(out.dc, x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
    for (HRGN r : {clip, left, right}) DeleteObject(r);
  }
  ImageList_Destroy(il);
}
