// PNG decoding and encoding through libpng, and saving bitmaps and DCs as PNG.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {

using namespace gdi;

namespace {

// Deflate turns at most 1032 bytes into one (a 258-byte match coded in two
// bits), so a file shorter than its raw rows over 1032 cannot hold them.
bool PlausibleSize(const std::uint8_t* data, std::size_t size, png_uint_32 w, png_uint_32 h) {
  // The header chunk comes first: bit depth and colour type follow the size.
  int depth = data[24], type = data[25];
  // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA; grey and palette images have one
  // channel.
  int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  // Bits are rounded up to whole bytes, plus the filter byte that starts each PNG row. For 1000 x
  // 1000 RGBA at 8 bits a row takes 4001 bytes, so the file must have at least 4001000 / 1032 =
  // 3876 bytes.
  unsigned long long rowBytes = (static_cast<unsigned long long>(w) * depth * channels + 7) / 8 + 1;
  return rowBytes * h / 1032 <= size;
}

// Frees what libpng holds for the image and returns false, so a caller can fail in one statement.
// The message arrives as its own string, independent of img.
bool FailPNG(png_image& img, std::string* error, const std::string& message) {
  if (error) *error = message;
  png_image_free(&img);
  return false;
}

}  // namespace

bool DecodePNGPixels(const std::uint8_t* data, std::size_t size, std::string* error, PNGPixelBuffer buffer,
                     void* context) {
  png_image img;
  // libpng needs the structure zeroed and the version set before the first call; this also lets
  // FailPNG run before reading has begun.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!data) return FailPNG(img, error, "bad PNG image: no data");
  if (!png_image_begin_read_from_memory(&img, data, size))
    return FailPNG(img, error, std::string("bad PNG image: ") + img.message);
  if (!BitmapSizeAllowed(img.width, img.height, 32)) return FailPNG(img, error, "PNG image too large");
  // This must follow the successful header read, which shows that the bytes PlausibleSize looks at
  // are there. The size limit above keeps its multiplication in range.
  if (!PlausibleSize(data, size, img.width, img.height))
    return FailPNG(img, error, "bad PNG image: the data is too short for its size");
  // Set after the header read, which stores the file's own format here. libpng then converts every
  // kind of PNG to four bytes per pixel, blue first.
  img.format = PNG_FORMAT_BGRA;
  // Memory is requested only once the size has passed both checks. It stays the caller's to
  // release, even if decoding fails below.
  std::uint32_t* bits = buffer(static_cast<int>(img.width), static_cast<int>(img.height), context);
  if (!bits) return FailPNG(img, error, "out of memory");
  if (!png_image_finish_read(&img, nullptr, bits, static_cast<png_int_32>(img.width * 4), nullptr))
    return FailPNG(img, error, std::string("bad PNG image: ") + img.message);
  return true;
}

HBITMAP DecodePNG(const std::uint8_t* data, std::size_t size, std::string* error) {
  HBITMAP bmp = nullptr;
  auto dib = [](int width, int height, void* context) -> std::uint32_t* {
    void* bits = nullptr;
    *static_cast<HBITMAP*>(context) = NewTopDownDIB(width, height, 32, &bits);
    return static_cast<std::uint32_t*>(bits);
  };
  if (DecodePNGPixels(data, size, error, dib, &bmp)) return bmp;
  // The callback stores the bitmap before the pixels are decoded, so a damaged file can fail with
  // a bitmap already made.
  if (bmp) DeleteObject(bmp);
  return nullptr;
}

namespace {

// PNG bytes of top-down 0xAARRGGBB pixels.
bool EncodePixels(const std::uint32_t* px, int w, int h, bool withAlpha,
                  std::vector<std::uint8_t>& out) {
  if (!px || w <= 0 || h <= 0) return false;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<std::uint8_t> rows;
  const void* buffer = px;
  png_int_32 stride = w * 4;
  // Without alpha the pixels are repacked to three bytes each, blue first: 0xFF112233 becomes 33
  // 22 11. With alpha the caller's pixels are passed to libpng directly.
  if (!withAlpha) {
    std::size_t count = static_cast<std::size_t>(w) * h;
    rows.resize(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
      rows[3 * i] = px[i] & 0xFF;
      rows[3 * i + 1] = (px[i] >> 8) & 0xFF;
      rows[3 * i + 2] = (px[i] >> 16) & 0xFF;
    }
    buffer = rows.data();
    stride = w * 3;
  }
  png_alloc_size_t size = 0;
  // With no output memory, this call only works out the size needed. The second call writes the
  // file and updates size, to which the vector is then trimmed.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, buffer, stride, nullptr)) return false;
  out.resize(size);
  bool ok = png_image_write_to_memory(&img, out.data(), &size, 0, buffer, stride, nullptr);
  out.resize(size);
  return ok;
}

}  // namespace

bool EncodePNG(HBITMAP bmp, bool withAlpha, std::vector<std::uint8_t>& out) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  return BitmapPixels(bmp, &w, &h, px) && EncodePixels(px.data(), w, h, withAlpha, out);
}

bool SavePixelsPNG(const std::uint32_t* pixels, int width, int height, bool keepAlpha,
                   const std::string& path) {
  std::vector<std::uint8_t> data;
  // Encoding comes before opening, so pixels that cannot be encoded leave an existing file
  // untouched.
  if (!EncodePixels(pixels, width, height, keepAlpha, data)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose writes out buffered data and can fail too, so its result counts. It is tested first so
  // that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

// Alpha is dropped; EncodePNG can keep it.
bool SaveBitmapPNG(HBITMAP bmp, const std::string& path) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  return BitmapPixels(bmp, &w, &h, px) && SavePixelsPNG(px.data(), w, h, false, path);
}

bool SaveDCRectPNG(HDC hdc, const TRect& rect, const std::string& path) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  TRect r;
  // The rectangle is in surface coordinates and is cut to the surface. On a 100 x 100 surface, x
  // from -10 to 50 leaves columns 0 to 49; an empty overlap fails.
  if (!s || !IntersectRect(&r, &rect, std::array<TRect, 1>{s->bounds()}.data())) return false;
  void* bits = nullptr;
  HBITMAP copy = NewTopDownDIB(r.Width(), r.Height(), 32, &bits);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, copy);
  // Read the surface as it is, ignoring the DC's origins and clipping.
  Surface* dst = gdi::DCFrom(mem)->target();
  for (int y = 0; y < r.Height(); ++y) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(r.Width()));
    // ReadRow delivers 32-bit pixels, so the copy has one format whatever the depth of the source
    // surface.
    ReadRow(*s, r.Top + y, r.Left, r.Width(), row.data());
    std::memcpy(dst->row(y), row.data(), 4 * row.size());
  }
  // The copy is deselected before its DC is deleted, leaving it free to be read, saved and
  // deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  bool ok = SaveBitmapPNG(copy, path);
  DeleteObject(copy);
  return ok;
}

bool SaveDCPNG(HDC hdc, const std::string& path) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  return s && SaveDCRectPNG(hdc, s->bounds(), path);
}

}  // namespace platform
