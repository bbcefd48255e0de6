// Image files: a round trip of each format and refusal of damaged data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "pixels.h"
#include "platform/gdi/codecs.h"

using namespace platform;
using namespace gditest;

namespace {

// Round trips each image format through memory: a test draws on a Canvas, encodes its bitmap into
// a byte vector, decodes that into a new bitmap and compares pixels. TableOf reads the decoded
// bitmap through a temporary memory DC, and the test then deletes it. Damaged input must give a
// null bitmap, and the last test sends the PNG through a file on disk.
const std::map<COLORREF, char> CodecLegend = {{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}};

// Draws a small known picture: red and blue corners on white.
void Paint(HDC dc) {
  // The three pixels lie in different rows and columns, so a flipped or mirrored result shows. The
  // canvas must be at least 5 by 3.
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  SetPixel(dc, 4, 2, RGB(0, 0, 255));
  SetPixel(dc, 2, 1, RGB(0, 0, 0));
}

std::vector<std::string> TableOf(HBITMAP bmp, int w, int h, std::map<COLORREF, char> legend = CodecLegend) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  auto t = Table(dc, {0, 0, w, h}, legend);
  // Deselect before deleting the DC, because a bitmap that is still selected cannot be deleted and
  // the callers delete it next.
  SelectObject(dc, old);
  DeleteDC(dc);
  return t;
}

}  // namespace

TEST(Codecs, BmpRoundTripsEveryDepth) {
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    Canvas c(5, 3, bpp);
    Paint(c.dc);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(EncodeBMP(c.bmp, file)) << bpp;
    std::string err;
    HBITMAP back = DecodeBMP(file.data(), file.size(), &err);
    ASSERT_NE(back, nullptr) << bpp << ": " << err;
    BITMAP bm;
    GetObject(back, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, bpp);
    // Compared with the source canvas, not with fixed letters, since the low depths cannot hold
    // red and blue as drawn.
    EXPECT_EQ(TableOf(back, 5, 3), Table(c.dc, {0, 0, 5, 3}, CodecLegend)) << bpp;
    DeleteObject(back);
  }
}

TEST(Codecs, PngRoundTripKeepsAlpha) {
  Canvas c(5, 3);
  Paint(c.dc);
  // Written straight into pixel (1, 0), because SetPixel would leave alpha 0.
  static_cast<std::uint32_t*>(c.bits)[1] = 0x80112233;
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodePNG(c.bmp, true, file));
  std::string err;
  HBITMAP back = DecodePNG(file.data(), file.size(), &err);
  ASSERT_NE(back, nullptr) << err;
  DIBSECTION ds;
  GetObject(back, sizeof ds, &ds);
  // Index 1 is pixel (1, 0) only if the decoded rows run top-down, so this checks row order as
  // well as alpha.
  EXPECT_EQ(static_cast<std::uint32_t*>(ds.dsBm.bmBits)[1], 0x80112233u);
  EXPECT_EQ(TableOf(back, 5, 3, {{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}, {RGB(0x11, 0x22, 0x33), 'x'}}),
            Rows({"rx...", "..#..", "....b"}));
  DeleteObject(back);
}

TEST(Codecs, JpegRoundTripIsClose) {
  Canvas c(16, 16);
  HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
  TRect left{0, 0, 8, 16};
  FillRect(c.dc, &left, red);
  std::vector<std::uint8_t> file;
  ASSERT_TRUE(EncodeJPEG(c.bmp, 95, file));
  std::string err;
  HBITMAP back = DecodeJPEG(file.data(), file.size(), &err);
  ASSERT_NE(back, nullptr) << err;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, back);
  // Sampled at x = 2 and x = 13, away from the colour edge at x = 8, where lossy coding smears
  // most.
  COLORREF l = GetPixel(dc, 2, 8), r = GetPixel(dc, 13, 8);
  EXPECT_NEAR(GetRValue(l), 200, 8);
  EXPECT_NEAR(GetGValue(l), 30, 8);
  EXPECT_NEAR(GetBValue(r), 255, 8);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(back);
  DeleteObject(red);
}

TEST(Codecs, DamagedFilesAreRefusedWithAMessage) {
  Canvas c(5, 3, 24);
  std::vector<std::uint8_t> bmp, png, jpg;
  EncodeBMP(c.bmp, bmp);
  EncodePNG(c.bmp, false, png);
  EncodeJPEG(c.bmp, 80, jpg);
  std::string err;
  // The rows take 16 bytes each, 48 in all; losing 10 leaves the headers whole, so the error must
  // be about the pixels.
  EXPECT_EQ(DecodeBMP(bmp.data(), bmp.size() - 10, &err), nullptr);
  EXPECT_EQ(err, "BMP pixel data is cut short");
  // Cleared so that a message found afterwards can only come from the next decoder.
  err.clear();
  EXPECT_EQ(DecodePNG(png.data(), png.size() / 2, &err), nullptr);
  EXPECT_FALSE(err.empty());
  err.clear();
  EXPECT_EQ(DecodeJPEG(jpg.data(), 20, &err), nullptr);
  EXPECT_FALSE(err.empty());
  // Starts with the BMP signature, so the BMP decoder must reject it on what follows.
  const std::uint8_t junk[] = "BM this is no bitmap at all, only words";
  EXPECT_EQ(DecodeBMP(junk, sizeof junk, &err), nullptr);
  EXPECT_EQ(DecodeJPEG(junk, sizeof junk, &err), nullptr);
  EXPECT_EQ(DecodePNG(junk, sizeof junk, &err), nullptr);
}

TEST(Codecs, SaveDCWritesAPngOfTheSurface) {
  Canvas c(5, 3);
  Paint(c.dc);
  SetViewportOrgEx(c.dc, 2, 2, nullptr);  // ignored: the surface is saved as it is
  std::string path = ::testing::TempDir() + "gdi_save_test.png";
  ASSERT_TRUE(SaveDCPNG(c.dc, path));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Also shows that a decoder accepts a null error pointer.
  HBITMAP back = DecodePNG(data.data(), data.size(), nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(TableOf(back, 5, 3), Rows({"r....", "..#..", "....b"}));
  DeleteObject(back);
  std::remove(path.c_str());
}
