// Hostile input: image files that lie about their size or are cut short or
// damaged, bitmap headers with impossible heights, requests for huge bitmaps,
// stretches and fonts. Each must be refused or bounded, never allocate
// gigabytes, and never throw.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"

using namespace platform;
using namespace gditest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG keeps its numbers high byte first, so the shift runs 24, 16, 8, 0: 4000 (0x00000FA0) goes
// out as 00 00 0F A0.
void Put32BE(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC-32 that ends each PNG chunk, worked bit by bit. It has to be right, or a decoder that
// checks it could refuse the file for its checksum and not for its size.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Appends length, type, body and CRC. The length counts the body alone, while the CRC covers type
// and body; an empty IEND therefore takes 12 bytes with length 0. The type must have at least four
// characters.
void Chunk(Bytes& png, const char* type, const Bytes& body) {
  Put32BE(png, static_cast<std::uint32_t>(body.size()));
  // An offset, not a pointer, because the inserts below may move the vector's storage. It is taken
  // after the length so that the CRC leaves the length out.
  std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  Put32BE(png, Crc32(png.data() + start, png.size() - start));
}

// A PNG that declares w x h pixels of the colour type and depth and holds an
// empty zlib stream as its only image data.
Bytes LyingPng(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t type) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32BE(ihdr, w);
  Put32BE(ihdr, h);
  // Depth and colour type, then compression, filter and interlace methods, all 0. With the two
  // sizes that makes the 13 bytes of an IHDR.
  ihdr.insert(ihdr.end(), {depth, type, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  // The stream is complete, so what is wrong with the file is the missing rows and not a broken
  // stream.
  Chunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  Chunk(png, "IEND", {});
  return png;
}

// A 54-byte BMP header of a 24-bit image (no pixel data follows).
Bytes BmpHeader(std::int32_t w, std::int32_t h, std::uint16_t bpp = 24) {
  Bytes b(54, 0);
  // Offsets such as 2 and 10 are not aligned for 32-bit writes, hence memcpy. It writes in host
  // byte order, which matches the format on little-endian machines.
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  b[0] = 'B';
  b[1] = 'M';
  // File size and offset of the pixels are both 54: 14 bytes of file header plus 40 of info
  // header.
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  // The bit count is a 16-bit field; only its low byte is written, as the vector starts zeroed.
  b[28] = static_cast<std::uint8_t>(bpp);
  return b;
}

// A JPEG of a noisy w x h picture, so that its scan data is long.
Bytes NoisyJpeg(int w, int h) {
  Canvas c(w, h);
  auto* px = static_cast<std::uint32_t*>(c.bits);
  std::uint32_t seed = 12345;
  for (int i = 0; i < w * h; ++i) {
    // A fixed seed and wrapping unsigned arithmetic give the same noise in every run. The shift by
    // 8 leaves the top byte of each pixel zero.
    seed = seed * 1103515245u + 12345u;
    px[i] = seed >> 8;
  }
  Bytes jpg;
  EncodeJPEG(c.bmp, 90, jpg);
  return jpg;
}

// The JPEG with the frame header's height and width replaced.
Bytes ResizedJpeg(Bytes jpg, std::uint16_t w, std::uint16_t h) {
  for (std::size_t i = 2; i + 9 < jpg.size(); ++i) {
    // FF C0 starts a baseline frame header: length at i + 2, precision at i + 4, then height
    // before width. A file without this marker, such as a progressive one, ends in the failure
    // below.
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
      jpg[i + 5] = static_cast<std::uint8_t>(h >> 8);
      jpg[i + 6] = static_cast<std::uint8_t>(h);
      jpg[i + 7] = static_cast<std::uint8_t>(w >> 8);
      jpg[i + 8] = static_cast<std::uint8_t>(w);
      return jpg;
    }
  }
  // ADD_FAILURE records the error and carries on, which a function with a return value needs; the
  // file then goes back unchanged.
  ADD_FAILURE() << "no frame header";
  return jpg;
}

// Finds where the compressed data begins, just after the FF DA header. The header's length
// includes its own two bytes, so a marker at 600 with length 12 gives 614. Returns 0 if there is
// no such marker.
std::size_t ScanStart(const Bytes& jpg) {
  for (std::size_t i = 2; i + 3 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) return i + 2 + (jpg[i + 2] << 8 | jpg[i + 3]);
  return 0;
}

using Decoder = HBITMAP (*)(const std::uint8_t*, std::size_t, std::string*);

// One refused file. It is built by a function, so the work happens inside the test and a failure
// in a builder is reported there. The common decoder signature lets one test body serve all three
// formats.
struct HostileFile {
  const char* name;
  Decoder decode;
  std::function<Bytes()> make;
  const char* message;  // the start of the error
};

// Found by GoogleTest through argument-dependent lookup, so that a failing case is shown by name.
void PrintTo(const HostileFile& f, std::ostream* os) { *os << f.name; }

class HostileFiles : public ::testing::TestWithParam<HostileFile> {};


TEST_P(HostileFiles, AreRefusedWithTheirReason) {
  const HostileFile& f = GetParam();
  Bytes data = f.make();
  std::string err;
  HBITMAP bmp = f.decode(data.data(), data.size(), &err);
  EXPECT_EQ(bmp, nullptr);
  // Only the beginning is compared, so a decoder may add detail after it. An error shorter than
  // the expected text simply fails to match.
  EXPECT_EQ(err.substr(0, std::strlen(f.message)), f.message);
  if (bmp) DeleteObject(bmp);
}

// The sizes straddle the limits: 32768 x 32768 x 4 bytes is exactly 2^32, which a 32-bit size
// would wrap to 0, and 4000 x 4000 passes as a size but lacks its rows. The names become test
// names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codecs, HostileFiles,
    ::testing::Values(
        HostileFile{"png_4_gib", DecodePNG, [] { return LyingPng(32768, 32768, 8, 6); },
                    "PNG image too large"},
        HostileFile{"png_rows_missing", DecodePNG, [] { return LyingPng(4000, 4000, 1, 0); },
                    "bad PNG image: the data is too short for its size"},
        HostileFile{"jpeg_3_gib", DecodeJPEG, [] { return ResizedJpeg(NoisyJpeg(16, 16), 32767, 32767); },
                    "JPEG image too large"},
        HostileFile{"jpeg_rows_missing", DecodeJPEG,
                    [] { return ResizedJpeg(NoisyJpeg(16, 16), 4000, 4000); },
                    "bad JPEG image: the data is too short for its size"},
        HostileFile{"jpeg_cut_short", DecodeJPEG,
                    [] {
                      Bytes jpg = NoisyJpeg(64, 64);
                      // Keeps the headers and half of the compressed data, so the decoder starts
                      // normally and runs out of input midway.
                      jpg.resize(ScanStart(jpg) + (jpg.size() - ScanStart(jpg)) / 2);
                      return jpg;
                    },
                    "bad JPEG image: Premature end of JPEG file"},
        HostileFile{"jpeg_end_inside_the_scan", DecodeJPEG,
                    [] {
                      Bytes jpg = NoisyJpeg(64, 64);
                      std::size_t mid = ScanStart(jpg) + (jpg.size() - ScanStart(jpg)) / 2;
                      // FF D9 marks the end of the image. The second half of the scan still
                      // follows it, so the file is not short; it ends too early.
                      jpg.insert(jpg.begin() + static_cast<std::ptrdiff_t>(mid), {0xFF, 0xD9});
                      return jpg;
                    },
                    "bad JPEG image: Corrupt JPEG data"},
        HostileFile{"bmp_height_int_min", DecodeBMP, [] { return BmpHeader(1, INT_MIN); },
                    "bad BMP size"},
        HostileFile{"bmp_4_gib", DecodeBMP, [] { return BmpHeader(32768, 32768, 32); },
                    "BMP image too large"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hostile, ImagesAtTheLimitsStillDecode) {
  // Blank pictures compress best: a true file is never below the bounds.
  Canvas big(2000, 2000);
  // The unary plus turns each lambda into a plain function pointer, giving both the one type that
  // the braced list needs.
  for (auto* encode : {+[](HBITMAP b, Bytes& out) { return EncodePNG(b, false, out); },
                       +[](HBITMAP b, Bytes& out) { return EncodeJPEG(b, 75, out); }}) {
    Bytes file;
    ASSERT_TRUE(encode(big.bmp, file));
    std::string err;
    HBITMAP back = file[0] == 0x89 ? DecodePNG(file.data(), file.size(), &err)
                                   : DecodeJPEG(file.data(), file.size(), &err);
    EXPECT_NE(back, nullptr) << err;
    DeleteObject(back);
  }
}

// INT_MIN has no positive counterpart, so code that negates a top-down height would overflow.
// Creators report the refusal with null, the copying calls with 0 lines.
TEST(Hostile, BitmapHeadersWithTheMostNegativeHeightAreRefused) {
  Canvas c(1, 1);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 1;
  bi.bmiHeader.biHeight = INT_MIN;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  // Enough for the single one-pixel line each call asks for, so the height in the header is the
  // only thing out of range.
  std::uint32_t pixels[4] = {};
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBitmap(c.dc, &bi.bmiHeader, CBM_INIT, pixels, &bi, DIB_RGB_COLORS), nullptr);
  EXPECT_EQ(SetDIBits(c.dc, c.bmp, 0, 1, pixels, &bi, DIB_RGB_COLORS), 0);
  EXPECT_EQ(StretchDIBits(c.dc, 0, 0, 1, 1, 0, 0, 1, 1, pixels, &bi, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(GetDIBits(c.dc, c.bmp, 0, 1, pixels, &bi, DIB_RGB_COLORS), 0);
}

TEST(Hostile, BitmapsBeyondTheMemoryLimitAreNotMade) {
  BITMAPINFO bi{};
  // The negative height asks for a top-down bitmap; the size is 32768 x 32768 x 4 bytes, or 4 GiB.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 32768, -32768, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(CreateBitmap(32768, 32768, 1, 32, nullptr), nullptr);
}

// With 2 source pixels over 100000, the visible offsets 0 to 7 all fall in source pixel (0, 0), so
// the whole canvas must turn red. The key colour of TransparentBlt, blue, is not in the source yet
// and hides nothing.
TEST(Hostile, HugeStretchesOntoASmallSurfaceWorkOnWhatShows) {
  Canvas src(2, 2), dst(8, 8);
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
  // Each would need 40 GB if the whole target were resampled first.
  const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
      {"StretchBlt", [&] { return StretchBlt(dst.dc, 0, 0, 100000, 100000, src.dc, 0, 0, 2, 2, SRCCOPY); }},
      {"AlphaBlend", [&] { return AlphaBlend(dst.dc, 0, 0, 100000, 100000, src.dc, 0, 0, 2, 2, opaque); }},
      {"TransparentBlt",
       [&] { return TransparentBlt(dst.dc, 0, 0, 100000, 100000, src.dc, 0, 0, 2, 2, RGB(0, 0, 255)); }},
  };
  for (const auto& [name, call] : calls) {
    // Back to white before each call, so that red left by the previous one cannot make this one
    // pass.
    FillRect(dst.dc, std::array<TRect, 1>{TRect{0, 0, 8, 8}}.data(),
             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(call()) << name;
    EXPECT_EQ(Table(dst.dc, {0, 0, 8, 8}, {{RGB(255, 0, 0), 'r'}}), std::vector<std::string>(8, "rrrrrrrr"))
        << name;
  }
  // Only the far end of the target shows: the source's far corner; mirrored,
  // its near corner.
  SetPixel(src.dc, 1, 1, RGB(0, 0, 255));
  const std::map<COLORREF, char> legend = {{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}};
  // The target runs from -99992 to 7, so the canvas shows offsets 99992 to 99999; 99992 x 2 /
  // 100000 is 1.99, which is source pixel 1.
  EXPECT_TRUE(StretchBlt(dst.dc, -99992, -99992, 100000, 100000, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(Table(dst.dc, {0, 0, 8, 8}, legend), std::vector<std::string>(8, "bbbbbbbb"));
  // Negative extents run left and up from the start, so the canvas lies at the beginning of the
  // mirrored target and shows source pixel (0, 0).
  EXPECT_TRUE(StretchBlt(dst.dc, 7, 7, -100000, -100000, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(Table(dst.dc, {0, 0, 8, 8}, legend), std::vector<std::string>(8, "rrrrrrrr"));
}

TEST(Hostile, FontHeightsAreBounded) {
  Canvas c(64, 64);
  for (int height : {-30000, 30000, INT_MIN, INT_MAX}) {
    HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(c.dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    // The lower bound shows that a huge request is held near the limit and not replaced by a small
    // default.
    EXPECT_GT(tm.tmHeight, MaxFontHeight / 2) << height;
    // ASSERT, because the drawing below should not run with a font of unbounded size.
    ASSERT_LE(tm.tmHeight, MaxFontHeight * 3 / 2) << height;
    LOGFONT lf{};
    GetObject(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, height) << "the font keeps the height asked for";
    EXPECT_TRUE(TextOut(c.dc, 0, 0, "W", 1));
    // The old font goes back first, since GDI objects should not be deleted while selected into a
    // DC.
    SelectObject(c.dc, old);
    DeleteObject(font);
  }
}

TEST(Hostile, AnImageListTooWideForOneStripHasNoImageInfo) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 0, 0);
  Canvas image(16, 16);
  // 2049 images of 16 pixels make a strip 32784 wide. Removing one leaves 2048 and a width of
  // exactly 32768, which is still allowed.
  int count = 32768 / 16 + 1;
  for (int i = 0; i < count; ++i) ASSERT_EQ(ImageList_Add(list, image.bmp, nullptr), i);
  IMAGEINFO info{};
  EXPECT_FALSE(ImageList_GetImageInfo(list, 0, &info));
  ImageList_Remove(list, count - 1);
  EXPECT_TRUE(ImageList_GetImageInfo(list, 0, &info));
  ImageList_Destroy(list);
}

}  // namespace
