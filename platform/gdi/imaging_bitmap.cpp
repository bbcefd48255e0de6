// Images of the image library: creation over own or borrowed pixels, PNG in
// and out, cloning, locking and conversion to a DIB.
#include <cstring>
#include <new>
#include <string>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imaging_impl.h"
#include "platform/gdi/objects.h"

namespace platform {

using namespace gdi;

namespace gdi {

// Equal formats return the pixel untouched, even the ignored alpha byte of 32bppRGB. Other pairs
// pass through 8-bit premultiplied form, so translucent pixels lose colour precision: at alpha 1 a
// premultiplied channel can only be 0 or 1.
std::uint32_t ConvertPixel(PixelFormat from, PixelFormat to, std::uint32_t p) {
  if (from == to) return p;
  return FromPremultiplied(to, ToPremultiplied(from, p));
}

namespace {

using Lanes = std::uint32_t __attribute__((vector_size(16)));
// Must agree with the 16-byte vector of 4-byte pixels; AndOfLanes and OrOfLanes name the four
// lanes one by one.
constexpr int kLaneCount = 4;

// Copying through memcpy lets a run start at any pixel, since a row or a part of one need not
// begin on a 16-byte boundary.
Lanes LoadLanes(const std::uint32_t* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::uint32_t AndOfLanes(Lanes v) { return v[0] & v[1] & v[2] & v[3]; }
std::uint32_t OrOfLanes(Lanes v) { return v[0] | v[1] | v[2] | v[3]; }

// Non-zero for a pixel that premultiplying changes: translucent with colour.
std::uint32_t Changes(std::uint32_t p) {
  // Both tests give 0 or 1 and are joined without a branch, so the caller can OR the results over
  // a whole run. A pixel of alpha 0 that still holds colour, such as 0x00FFFFFF, counts as
  // changing; 0x80000000 does not.
  return static_cast<std::uint32_t>(p < 0xFF000000u) & static_cast<std::uint32_t>((p & 0xFFFFFFu) != 0);
}

}  // namespace

// Returns whether premultiplying would leave all n pixels as they are. The two outputs may be null
// and are set even when the answer is false. An empty run reports true for all three.
bool PremultiplyKeeps(const std::uint32_t* pixels, int n, bool* zero, bool* opaque) {
  // Most runs are all opaque or all clear: AND and OR over them tell at
  // memory speed. Two accumulators of four lanes each run side by side and
  // meet only at the end.
  Lanes all0 = ~Lanes{}, all1 = all0, any0 = Lanes{}, any1 = any0;
  int i = 0;
  // Eight pixels a turn: for n = 19 this covers 0 to 15 and the loop after it takes 16 to 18.
  for (; i + 2 * kLaneCount <= n; i += 2 * kLaneCount) {
    Lanes a = LoadLanes(pixels + i), b = LoadLanes(pixels + i + kLaneCount);
    all0 &= a;
    any0 |= a;
    all1 &= b;
    any1 |= b;
  }
  std::uint32_t all = AndOfLanes(all0 & all1), any = OrOfLanes(any0 | any1);
  for (; i < n; ++i) {
    all &= pixels[i];
    any |= pixels[i];
  }
  if (zero) *zero = any == 0;
  // The AND keeps a top byte of 0xFF only if every pixel has it: 0xFF102030 and 0x80FFFFFF give
  // 0x80102030, which is below the limit.
  if (opaque) *opaque = all >= 0xFF000000u;
  if (all >= 0xFF000000u || (any & 0xFFFFFFu) == 0) return true;
  std::uint32_t changed = 0;
  // Mixed runs need a look at each pixel. Opaque red beside a clear pixel gives an AND of 0 and an
  // OR of 0xFFFF0000, so neither shortcut applies, yet premultiplying changes neither pixel.
  for (i = 0; i < n; ++i) changed |= Changes(pixels[i]);
  return changed == 0;
}

// The result refers to pixels it does not own: the image's, or those in `keep`, so both must
// outlive it and `keep` must not be resized meanwhile. The part must lie inside the image, as this
// is not checked here. GdipDrawImageRectRectI passes an empty `keep` and sees from it afterwards
// whether a conversion took place.
PixmanImage PremultipliedView(const GpImage& image, const TRect& part,
                              std::vector<std::uint32_t>& keep) {
  int w = part.Width(), h = part.Height();
  if (w <= 0 || h <= 0) return nullptr;
  bool convert = false;
  if (image.format == PixelFormat32bppARGB)
    for (int y = 0; !convert && y < h; ++y)
      convert = !PremultiplyKeeps(image.row(part.Top + y) + part.Left, w);
  // One row that would change is enough to convert the whole part, packed at w * 4 bytes a row.
  // The image itself is left alone.
  if (convert) {
    keep.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* src = image.row(part.Top + y) + part.Left;
      std::uint32_t* dst = &keep[static_cast<std::size_t>(y) * w];
      for (int x = 0; x < w; ++x) dst[x] = Premultiply(src[x]);
    }
    return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, keep.data(), w * 4));
  }
  pixman_format_code_t format =
      image.format == PixelFormat32bppRGB ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  // The view starts at the part's corner but steps by the full image's stride, because the rows
  // still lie in the image. The x8r8g8b8 format makes pixman ignore the alpha byte of 32bppRGB.
  return PixmanImage(
      pixman_image_create_bits(format, w, h, image.row(part.Top) + part.Left, image.stride));
}

}  // namespace gdi

namespace {

bool KnownFormat(PixelFormat f) {
  return f == PixelFormat32bppRGB || f == PixelFormat32bppARGB || f == PixelFormat32bppPARGB;
}

enum class OwnPixelsStart { Zeroed, Overwritten };

// A new image owning its pixels, zeroed unless the caller writes every one
// of them; null when the size is refused or the memory cannot be had.
GpImage* NewOwnImage(int width, int height, PixelFormat format, OwnPixelsStart pixels) {
  if (!BitmapSizeAllowed(width, height, 32)) return nullptr;
  auto* image = new (std::nothrow) GpImage;
  if (!image) return nullptr;
  // Widened before multiplying, so the product is not formed in int.
  const std::size_t count = static_cast<std::size_t>(width) * height;
  image->own.reset(pixels == OwnPixelsStart::Zeroed ? new (std::nothrow) std::uint32_t[count]()
                                               : new (std::nothrow) std::uint32_t[count]);
  if (!image->own) {
    delete image;
    return nullptr;
  }
  image->width = width;
  image->height = height;
  image->format = format;
  // scan0 points into `own`; replacing one without the other would leave row access on the wrong
  // memory.
  image->scan0 = reinterpret_cast<std::uint8_t*>(image->own.get());
  image->stride = width * 4;
  return image;
}

}  // namespace

GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format,
                                   std::uint8_t* scan0, GpBitmap** bitmap) {
  if (!bitmap) return GpStatus::InvalidParameter;
  *bitmap = nullptr;
  if (width <= 0 || height <= 0 || !KnownFormat(format)) return GpStatus::InvalidParameter;
  if (scan0) {
    // Rows are addressed as 32-bit pixels, hence the multiple of 4. A width of 3 accepts a stride
    // of 12 or 16 but not 14; negative strides fail the first test.
    if (stride < width * 4 || stride % 4 != 0) return GpStatus::InvalidParameter;
    // `own` stays unset, which marks the pixels as the caller's.
    auto* image = new GpImage;
    image->width = width;
    image->height = height;
    image->format = format;
    image->scan0 = scan0;
    image->stride = stride;
    *bitmap = image;
    return GpStatus::Ok;
  }
  *bitmap = NewOwnImage(width, height, format, OwnPixelsStart::Zeroed);
  return *bitmap ? GpStatus::Ok : GpStatus::OutOfMemory;
}

GpStatus GdipCreateBitmapFromMemory(const std::uint8_t* data, std::size_t size,
                                    GpBitmap** bitmap) {
  if (!bitmap || (!data && size)) return GpStatus::InvalidParameter;
  *bitmap = nullptr;
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size is tested first so that memcmp never reads past short data; null data of size 0 also
  // ends here.
  if (size < sizeof signature || std::memcmp(data, signature, sizeof signature) != 0)
    return GpStatus::UnknownImageFormat;
  std::string error;
  GpImage* image = nullptr;
  // The decoder calls this for its pixel memory, so it writes straight into the new image. The
  // context is the address of the local `image`, which lets the code after the call find the image
  // even when decoding fails halfway.
  auto own = [](int width, int height, void* context) -> std::uint32_t* {
    GpImage*& made = *static_cast<GpImage**>(context);
    made = NewOwnImage(width, height, PixelFormat32bppARGB, OwnPixelsStart::Overwritten);
    return made ? made->own.get() : nullptr;
  };
  // On failure `image` is either null or partly written, and deleting covers both. The status is
  // picked by words in the decoder's error text, so rewording those messages changes what callers
  // get.
  if (!DecodePNGPixels(data, size, &error, own, &image)) {
    delete image;
    return error.find("large") != std::string::npos || error.find("memory") != std::string::npos
               ? GpStatus::OutOfMemory
               : GpStatus::InvalidParameter;
  }
  *bitmap = image;
  return GpStatus::Ok;
}

GpStatus GdipSaveImageAsPNG(GpImage* image, std::vector<std::uint8_t>& out) {
  if (!image) return GpStatus::InvalidParameter;
  if (image->locked) return GpStatus::ObjectBusy;
  void* bits = nullptr;
  HBITMAP straight = NewTopDownDIB(image->width, image->height, 32, &bits);
  if (!straight) return GpStatus::OutOfMemory;
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < image->height; ++y) {
    // Source rows are found through the stride, which may exceed the width, while the DIB's 32-bit
    // rows have no padding and `px` simply runs on.
    const std::uint32_t* src = image->row(y);
    for (int x = 0; x < image->width; ++x)
      *px++ = ConvertPixel(image->format, PixelFormat32bppARGB, src[x]);
  }
  bool ok = EncodePNG(straight, true, out);
  DeleteObject(straight);
  return ok ? GpStatus::Ok : GpStatus::GenericError;
}

// The clone owns its pixels even when the original borrows the caller's, so it may outlive that
// memory.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone) {
  if (!image || !clone) return GpStatus::InvalidParameter;
  *clone = nullptr;
  if (image->locked) return GpStatus::ObjectBusy;
  GpImage* copy = NewOwnImage(image->width, image->height, image->format, OwnPixelsStart::Overwritten);
  if (!copy) return GpStatus::OutOfMemory;
  // Copied by row because strides can differ: a borrowed 3-pixel row 16 bytes apart becomes one 12
  // bytes apart.
  for (int y = 0; y < image->height; ++y)
    std::memcpy(copy->row(y), image->row(y), 4 * static_cast<std::size_t>(image->width));
  *clone = copy;
  return GpStatus::Ok;
}

// Graphics on the image hold a plain pointer to it, and deleting one with a lent DC still writes
// pixels back, so delete the graphics first.
GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return GpStatus::InvalidParameter;
  delete image;
  return GpStatus::Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return GpStatus::InvalidParameter;
  *width = static_cast<UINT>(image->width);
  return GpStatus::Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return GpStatus::InvalidParameter;
  *height = static_cast<UINT>(image->height);
  return GpStatus::Ok;
}

GpStatus GdipGetImageDimension(GpImage* image, float* width, float* height) {
  if (!image || !width || !height) return GpStatus::InvalidParameter;
  *width = static_cast<float>(image->width);
  *height = static_cast<float>(image->height);
  return GpStatus::Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (!image || !format) return GpStatus::InvalidParameter;
  *format = image->format;
  return GpStatus::Ok;
}

// In the image's own format the caller gets a pointer into the real pixels, and writes take effect
// at once. In another format it gets a packed copy, which unlocking converts back if writing was
// asked for.
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* data) {
  if (!bitmap || !data || !KnownFormat(format) ||
      (flags & ~(ImageLockModeRead | ImageLockModeWrite)) != 0 || flags == 0)
    return GpStatus::InvalidParameter;
  if (bitmap->locked) return GpStatus::WrongState;
  GpRect r = rect ? *rect : GpRect{0, 0, bitmap->width, bitmap->height};
  // Comparing with what remains right of X and below Y avoids the overflow X + Width could have.
  // With X = 12 in a 10-wide image, -2 remains and any positive width is refused.
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.Width > bitmap->width - r.X ||
      r.Height > bitmap->height - r.Y)
    return GpStatus::InvalidParameter;
  // An empty lockCopy later tells the unlock that the lock was direct.
  bitmap->lockCopy.clear();
  if (format == bitmap->format) {
    data->Scan0 = bitmap->row(r.Y) + r.X;
    data->Stride = bitmap->stride;
  } else {
    try {
      bitmap->lockCopy.assign(static_cast<std::size_t>(r.Width) * r.Height, 0u);
    } catch (const std::bad_alloc&) {
      return GpStatus::OutOfMemory;
    }
    // A write-only lock starts from zeros, and the unlock stores the whole rectangle, so pixels
    // the caller leaves unset become zero in the image.
    if (flags & ImageLockModeRead)
      for (int y = 0; y < r.Height; ++y) {
        const std::uint32_t* src = bitmap->row(r.Y + y) + r.X;
        std::uint32_t* dst = &bitmap->lockCopy[static_cast<std::size_t>(y) * r.Width];
        for (int x = 0; x < r.Width; ++x) dst[x] = ConvertPixel(bitmap->format, format, src[x]);
      }
    data->Scan0 = bitmap->lockCopy.data();
    data->Stride = r.Width * 4;
  }
  data->Width = static_cast<UINT>(r.Width);
  data->Height = static_cast<UINT>(r.Height);
  data->PixelFormat = format;
  // Recorded last, so a failed lock leaves the bitmap unlocked.
  bitmap->locked = true;
  bitmap->lockRect = r;
  bitmap->lockFlags = flags;
  bitmap->lockFormat = format;
  return GpStatus::Ok;
}

// Works from the rectangle, flags and format remembered by the lock; `data` must be non-null, but
// its fields are not read. Writing back a converted copy can alter translucent pixels the caller
// never touched, through rounding.
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data) {
  if (!bitmap || !data) return GpStatus::InvalidParameter;
  if (!bitmap->locked) return GpStatus::WrongState;
  const GpRect& r = bitmap->lockRect;
  if (!bitmap->lockCopy.empty() && (bitmap->lockFlags & ImageLockModeWrite))
    for (int y = 0; y < r.Height; ++y) {
      const std::uint32_t* src = &bitmap->lockCopy[static_cast<std::size_t>(y) * r.Width];
      std::uint32_t* dst = bitmap->row(r.Y + y) + r.X;
      for (int x = 0; x < r.Width; ++x)
        dst[x] = ConvertPixel(bitmap->lockFormat, bitmap->format, src[x]);
    }
  bitmap->lockCopy = {};
  bitmap->locked = false;
  return GpStatus::Ok;
}

// On success the caller owns the DIB section and frees it with DeleteObject; on failure the output
// handle is null.
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background) {
  if (!bitmap || !hbitmap) return GpStatus::InvalidParameter;
  *hbitmap = nullptr;
  if (bitmap->locked) return GpStatus::ObjectBusy;
  void* bits = nullptr;
  HBITMAP dib = NewTopDownDIB(bitmap->width, bitmap->height, 32, &bits);
  if (!dib) return GpStatus::OutOfMemory;
  auto* px = static_cast<std::uint32_t*>(bits);
  std::uint32_t back = Premultiply(background);
  std::uint32_t backAlpha = background >> 24;
  for (int y = 0; y < bitmap->height; ++y) {
    const std::uint32_t* src = bitmap->row(y);
    // With nothing behind the image, straight pixels are copied exactly instead of being rounded
    // through premultiplied form.
    if (backAlpha == 0) {
      for (int x = 0; x < bitmap->width; ++x)
        *px++ = ConvertPixel(bitmap->format, PixelFormat32bppARGB, src[x]);
      continue;
    }
    for (int x = 0; x < bitmap->width; ++x) {
      std::uint32_t p = ToPremultiplied(bitmap->format, src[x]);
      // Source over, for alpha and colours alike. Half-transparent red 0x80FF0000 is 0x80800000
      // premultiplied; over opaque white `keep` is 127, giving alpha 255, red 255, green and blue
      // 127. No sum passes 255 as long as each premultiplied colour is at most its alpha;
      // otherwise it would carry into the next channel.
      std::uint32_t keep = 255 - (p >> 24), out = 0;
      for (int shift = 0; shift < 32; shift += 8)
        out |= (((p >> shift) & 0xFF) + Div255(((back >> shift) & 0xFF) * keep)) << shift;
      *px++ = Unpremultiply(out);
    }
  }
  *hbitmap = dib;
  return GpStatus::Ok;
}

}  // namespace platform
