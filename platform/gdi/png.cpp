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

HBITMAP DecodePNG(const std::uint8_t* data, std::size_t size, std::string* error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!data || !png_image_begin_read_from_memory(&img, data, size)) {
    if (error) *error = std::string("bad PNG image: ") + (data ? img.message : "no data");
    png_image_free(&img);
    return nullptr;
  }
  if (img.width > 32768 || img.height > 32768) {
    if (error) *error = "PNG image too large";
    png_image_free(&img);
    return nullptr;
  }
  img.format = PNG_FORMAT_BGRA;
  void* bits = nullptr;
  HBITMAP bmp = NewTopDownDIB(static_cast<int>(img.width), static_cast<int>(img.height), 32, &bits);
  if (!bmp) {
    if (error) *error = "out of memory";
    png_image_free(&img);
    return nullptr;
  }
  if (!png_image_finish_read(&img, nullptr, bits, static_cast<png_int_32>(img.width * 4), nullptr)) {
    if (error) *error = std::string("bad PNG image: ") + img.message;
    png_image_free(&img);
    DeleteObject(bmp);
    return nullptr;
  }
  return bmp;
}

bool EncodePNG(HBITMAP bmp, bool withAlpha, std::vector<std::uint8_t>& out) {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  if (!BitmapPixels(bmp, &w, &h, px) || w == 0 || h == 0) return false;
  if (!withAlpha)
    for (auto& p : px) p |= 0xFF000000u;
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = withAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<std::uint8_t> rows;
  const void* buffer = px.data();
  png_int_32 stride = w * 4;
  if (!withAlpha) {
    rows.resize(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < px.size(); ++i) {
      rows[3 * i] = px[i] & 0xFF;
      rows[3 * i + 1] = (px[i] >> 8) & 0xFF;
      rows[3 * i + 2] = (px[i] >> 16) & 0xFF;
    }
    buffer = rows.data();
    stride = w * 3;
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, buffer, stride, nullptr)) return false;
  out.resize(size);
  bool ok = png_image_write_to_memory(&img, out.data(), &size, 0, buffer, stride, nullptr);
  out.resize(size);
  return ok;
}

bool SaveBitmapPNG(HBITMAP bmp, const std::string& path) {
  std::vector<std::uint8_t> data;
  if (!EncodePNG(bmp, false, data)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

bool SaveDCRectPNG(HDC hdc, const TRect& rect, const std::string& path) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  TRect r;
  if (!s || !IntersectRect(&r, &rect, std::array<TRect, 1>{s->bounds()}.data())) return false;
  void* bits = nullptr;
  HBITMAP copy = NewTopDownDIB(r.Width(), r.Height(), 32, &bits);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, copy);
  // Read the surface as it is, ignoring the DC's origins and clipping.
  Surface* dst = gdi::DCFrom(mem)->target();
  for (int y = 0; y < r.Height(); ++y) {
    std::vector<std::uint32_t> row(static_cast<std::size_t>(r.Width()));
    ReadRow(*s, r.Top + y, r.Left, r.Width(), row.data());
    std::memcpy(dst->row(y), row.data(), 4 * row.size());
  }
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
