// The objects behind the image library's pointers and the pixel conversions
// its parts share. Internal to the graphics layer.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/imaging.h"

namespace platform {

struct GpImage {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat32bppARGB;
  std::uint8_t* scan0 = nullptr;
  int stride = 0;
  std::unique_ptr<std::uint32_t[]> own;  // the pixels, unless borrowed
  // The open lock: its rectangle, mode and converted copy (empty when the
  // caller got the pixels themselves).
  bool locked = false;
  GpRect lockRect;
  UINT lockFlags = 0;
  PixelFormat lockFormat = 0;
  std::vector<std::uint32_t> lockCopy;

  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(scan0 + static_cast<std::ptrdiff_t>(stride) * y);
  }
};

namespace gdi {

inline std::uint32_t Div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

inline std::uint32_t Premultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  return (a << 24) | (Div255(((p >> 16) & 0xFF) * a) << 16) | (Div255(((p >> 8) & 0xFF) * a) << 8) |
         Div255((p & 0xFF) * a);
}

inline std::uint32_t Unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto c = [a](std::uint32_t v) {
    std::uint32_t r = (v * 255 + a / 2) / a;
    return r > 255 ? 255u : r;
  };
  return (a << 24) | (c((p >> 16) & 0xFF) << 16) | (c((p >> 8) & 0xFF) << 8) | c(p & 0xFF);
}

// One pixel of a format as premultiplied 0xAARRGGBB, and back.
inline std::uint32_t ToPremultiplied(PixelFormat f, std::uint32_t p) {
  if (f == PixelFormat32bppRGB) return p | 0xFF000000u;
  return f == PixelFormat32bppARGB ? Premultiply(p) : p;
}
inline std::uint32_t FromPremultiplied(PixelFormat f, std::uint32_t p) {
  if (f == PixelFormat32bppRGB) return p | 0xFF000000u;
  return f == PixelFormat32bppARGB ? Unpremultiply(p) : p;
}

// Whether premultiplying (and so unpremultiplying) leaves every one of `n`
// pixels as it is: each is opaque or has no colour. `zero` tells whether
// all of them are 0, `opaque` whether all are opaque. Lets callers skip
// conversions that would change nothing.
bool PremultiplyKeeps(const std::uint32_t* pixels, int n, bool* zero = nullptr,
                      bool* opaque = nullptr);

// One pixel converted between two of the formats.
std::uint32_t ConvertPixel(PixelFormat from, PixelFormat to, std::uint32_t p);

struct PixmanDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanDeleter>;

// A pixman view of a rectangle of an image's pixels, premultiplied; straight
// pixels are copied into `keep` first unless premultiplying keeps them all.
// Null for an empty rectangle.
PixmanImage PremultipliedView(const GpImage& image, const TRect& part,
                              std::vector<std::uint32_t>& keep);

}  // namespace gdi
}  // namespace platform
