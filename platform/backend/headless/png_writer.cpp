// PNG output of BGRA pixel buffers, for screenshots.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/backend/headless/headless_backend.h"

namespace platform {

// Writes a pixel buffer to an RGBA PNG row by row through libpng, reordering each pixel into the
// byte order the format wants. An empty size is refused before the file is opened; a failure after
// that leaves a truncated file behind.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              bool keepAlpha) {
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, which is why the calls below check no results.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // With alpha kept, 0x80102030 is stored as the bytes 10 20 30 80; without it the last byte
      // is FF.
      row[x * 4 + 0] = static_cast<unsigned char>(p >> 16);
      row[x * 4 + 1] = static_cast<unsigned char>(p >> 8);
      row[x * 4 + 2] = static_cast<unsigned char>(p);
      row[x * 4 + 3] = keepAlpha ? static_cast<unsigned char>(p >> 24) : 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out late write errors such as a full disk; the result of the closing fclose is
  // dropped.
  return std::fflush(file.get()) == 0;
}

}  // namespace platform
