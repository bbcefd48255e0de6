// Graphics of the image library: drawing parts of images scaled with
// constant alpha, filling rectangles with brushes, on a DC's surface (within
// its clip region) or on an image's pixels; the brushes and image
// attributes they use. Compositing and scaling are pixman's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imaging_impl.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {

using namespace gdi;

struct GpGraphics {
  HDC dc = nullptr;          // a DC's graphics
  GpImage* image = nullptr;  // an image's graphics
  InterpolationMode interpolation = InterpolationModeDefault;
  // The DC lent out by GdipGetDC over an image: a copy of its pixels and
  // what the copy held when lent.
  HDC lentDC = nullptr;
  HBITMAP lentBitmap = nullptr;
  HGDIOBJ lentOld = nullptr;
  std::vector<std::uint32_t> lentBefore;
  bool busy() const { return lentDC != nullptr; }
};

struct GpBrush {
  enum class Kind { Solid, LinearGradient, Texture } kind = Kind::Solid;
  ARGB color = 0;
  PixmanImage paint;
  std::vector<std::uint32_t> texture;  // the texture's premultiplied pixels
};

struct GpImageAttributes {
  float alpha = 1.0f;
};

namespace {

pixman_color_t PixmanColor(ARGB c) {
  std::uint32_t p = Premultiply(c);
  auto wide = [](std::uint32_t v) { return static_cast<std::uint16_t>(v * 0x101); };
  return {wide((p >> 16) & 0xFF), wide((p >> 8) & 0xFF), wide(p & 0xFF), wide(p >> 24)};
}

// A rectangle from a position and a size, kept to the coordinate range
// regions hold, so no edge can wrap around.
TRect AreaOf(long long x, long long y, long long w, long long h) {
  auto c = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -Region::Limit, Region::Limit));
  };
  return {c(x), c(y), c(x + w), c(y + h)};
}

TRect Moved(const TRect& r, int dx, int dy) {
  return AreaOf(0LL + r.Left + dx, 0LL + r.Top + dy, 0LL + r.Width(), 0LL + r.Height());
}

// Where one drawing call composites: a pixman image over the DC's surface or
// the image's pixels, or over a copy of the part drawn on when those cannot
// be composited in place (other depths, straight alpha), written back when
// done; the clip in the image's coordinates; the shift from graphics
// coordinates to them.
class Target {
 public:
  // `area` in graphics coordinates bounds what the call may touch;
  // `source` is the image the call draws, if any.
  Target(GpGraphics& g, const TRect& area, const GpImage* source = nullptr) {
    if (g.dc)
      OpenOnDC(g.dc, area);
    else
      OpenOnImage(*g.image, area, source);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  ~Target() { WriteBack(); }

  bool failed() const { return failed_; }
  // Nothing of the area can be drawn.
  bool empty() const { return !image_; }
  pixman_image_t* image() const { return image_.get(); }
  int dx() const { return dx_; }
  int dy() const { return dy_; }
  // What can be drawn on, in the target's coordinates.
  TRect box() const { return clip_.box(); }
  // All that can be drawn on is transparent black, so drawing over it is
  // the same as replacing it.
  bool clear() const { return zero_; }
  // What is drawn is known to need no turning back to straight alpha.
  void ResultKept() { kept_ = true; }

 private:
  void OpenOnDC(HDC hdc, const TRect& area) {
    DCObj* dc = gdi::DCFrom(hdc);
    surface_ = dc ? dc->target() : nullptr;
    if (!surface_) {
      failed_ = true;
      return;
    }
    clip_ = dc->effectiveClip();
    clip_.intersect(Moved(area, dc->dx(), dc->dy()));
    if (clip_.empty()) return;
    if (surface_->bpp == 32) {
      // The colours come out the same whatever the alpha bytes hold; these
      // compose too (source over), so what is drawn on a cleared 32-bit
      // bitmap keeps its coverage. A bottom-up bitmap is seen from its top
      // row with a negative stride, which pixman walks as well.
      image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, surface_->width, surface_->height,
                                            reinterpret_cast<std::uint32_t*>(surface_->top),
                                            static_cast<int>(surface_->pitch)));
      dx_ = dc->dx();
      dy_ = dc->dy();
      surface_ = nullptr;
    } else {
      box_ = clip_.box();
      copy_.resize(static_cast<std::size_t>(box_.Width()) * box_.Height());
      for (int y = box_.Top; y < box_.Bottom; ++y)
        ReadRow(*surface_, y, box_.Left, box_.Width(), Row(y));
      image_.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, box_.Width(), box_.Height(),
                                            copy_.data(), box_.Width() * 4));
      clip_.offset(-box_.Left, -box_.Top);
      dx_ = dc->dx() - box_.Left;
      dy_ = dc->dy() - box_.Top;
    }
    pixman_image_set_clip_region32(image_.get(), clip_.get());
  }

  // Straight pixels are premultiplied in place for the call and turned back
  // after it, so only the rectangle's pixels that change are written; a copy
  // is made instead when the image is also the call's source.
  void OpenOnImage(GpImage& image, const TRect& area, const GpImage* source) {
    TRect bounds{0, 0, image.width, image.height};
    if (!IntersectRect(&box_, &area, &bounds)) return;
    if (image.format != PixelFormat32bppARGB) {
      pixman_format_code_t f = image.format == PixelFormat32bppRGB ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
      image_.reset(pixman_image_create_bits(f, image.width, image.height, image.row(0), image.stride));
      clip_ = Region(box_);
    } else if (source != &image) {
      straight_ = &image;
      zero_ = opaque_ = true;
      for (int y = box_.Top; y < box_.Bottom; ++y) {
        std::uint32_t* row = image.row(y) + box_.Left;
        bool zero = false, opaque = false;
        if (!PremultiplyKeeps(row, box_.Width(), &zero, &opaque))
          for (int x = 0; x < box_.Width(); ++x) row[x] = Premultiply(row[x]);
        zero_ = zero_ && zero;
        opaque_ = opaque_ && opaque;
      }
      image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width, image.height, image.row(0),
                                            image.stride));
      clip_ = Region(box_);
    } else {
      copied_ = &image;
      copy_.resize(static_cast<std::size_t>(box_.Width()) * box_.Height());
      for (int y = box_.Top; y < box_.Bottom; ++y) {
        const std::uint32_t* src = image.row(y) + box_.Left;
        std::uint32_t* dst = Row(y);
        for (int x = 0; x < box_.Width(); ++x) dst[x] = Premultiply(src[x]);
      }
      image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, box_.Width(), box_.Height(),
                                            copy_.data(), box_.Width() * 4));
      clip_ = Region(TRect{0, 0, box_.Width(), box_.Height()});
      dx_ = -box_.Left;
      dy_ = -box_.Top;
    }
    pixman_image_set_clip_region32(image_.get(), clip_.get());
  }

  std::uint32_t* Row(int y) {
    return &copy_[static_cast<std::size_t>(y - box_.Top) * box_.Width()];
  }

  void WriteBack() {
    if (!image_) return;
    image_.reset();
    if (surface_) {
      Region area = clip_;
      area.offset(box_.Left, box_.Top);
      for (int y = box_.Top; y < box_.Bottom; ++y)
        ForClipSpans(area, y, box_.Left, box_.Right, [&](int x0, int x1) {
          WriteRow(*surface_, y, x0, x1 - x0, Row(y) + (x0 - box_.Left));
        });
    } else if (straight_ && !opaque_ && !kept_) {
      // Drawing over opaque pixels leaves them opaque, where straight and
      // premultiplied agree; anything else is turned back.
      for (int y = box_.Top; y < box_.Bottom; ++y) {
        std::uint32_t* row = straight_->row(y) + box_.Left;
        if (!PremultiplyKeeps(row, box_.Width()))
          for (int x = 0; x < box_.Width(); ++x) row[x] = Unpremultiply(row[x]);
      }
    } else if (copied_) {
      for (int y = box_.Top; y < box_.Bottom; ++y) {
        const std::uint32_t* src = Row(y);
        std::uint32_t* dst = copied_->row(y) + box_.Left;
        for (int x = 0; x < box_.Width(); ++x) dst[x] = Unpremultiply(src[x]);
      }
    }
  }

  bool failed_ = false;
  PixmanImage image_;
  Region clip_;
  int dx_ = 0, dy_ = 0;
  Surface* surface_ = nullptr;     // a surface to write the copy back to
  GpImage* straight_ = nullptr;    // an image of straight alpha premultiplied in place
  GpImage* copied_ = nullptr;      // an image of straight alpha to write the copy back to
  bool zero_ = false;              // every pixel of the image's rectangle was 0
  bool opaque_ = false;            // every pixel of the image's rectangle was opaque
  bool kept_ = false;
  TRect box_;                      // the copy's place on the surface or image
  std::vector<std::uint32_t> copy_;
};

// Composites the source (through the mask) over the part of `area`
// (graphics coordinates) the target can draw on; the source is read from
// (sourceX, sourceY) at the area's top-left.
void Composite(const Target& target, pixman_image_t* source, pixman_image_t* mask,
               const TRect& area, long long sourceX, long long sourceY) {
  TRect a = Moved(area, target.dx(), target.dy()), box = target.box(), part;
  if (!IntersectRect(&part, &a, &box)) return;
  auto at = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -Region::Limit, Region::Limit));
  };
  // Over nothing, the source alone is the result: copying it gives the same
  // pixels at a fraction of the cost.
  pixman_op_t op = target.clear() && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  pixman_image_composite32(op, source, mask, target.image(),
                           at(sourceX + part.Left - a.Left), at(sourceY + part.Top - a.Top), 0, 0,
                           part.Left, part.Top, part.Width(), part.Height());
}

bool ValidInterpolation(int mode) { return mode >= 0 && mode <= 7; }

// Sets the filter that scales by (sx, sy) source pixels per destination
// pixel in the mode.
bool ScalesByConvolution(InterpolationMode mode, double sx, double sy) {
  if (mode == InterpolationModeNearestNeighbor || (sx == 1.0 && sy == 1.0)) return false;
  return mode == InterpolationModeBicubic || mode == InterpolationModeHighQualityBicubic ||
         mode == InterpolationModeHighQuality;
}

void SetScaleFilter(pixman_image_t* source, InterpolationMode mode, double sx, double sy) {
  if (mode == InterpolationModeNearestNeighbor || (sx == 1.0 && sy == 1.0)) {
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return;
  }
  if (ScalesByConvolution(mode, sx, sy)) {
    // Reconstruct with the cubic kernel; when shrinking, also average over
    // the source pixels one destination pixel covers.
    int n = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy), PIXMAN_KERNEL_CUBIC,
        PIXMAN_KERNEL_CUBIC, sx > 1.0 ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE,
        sy > 1.0 ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE, 4, 4);
    if (params) {
      pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
      std::free(params);
      return;
    }
  }
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

}  // namespace

// --- Graphics ------------------------------------------------------------------

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
  if (!graphics) return GpStatus::InvalidParameter;
  *graphics = nullptr;
  if (!gdi::DCFrom(dc)) return GpStatus::InvalidParameter;
  auto* g = new GpGraphics;
  g->dc = dc;
  *graphics = g;
  return GpStatus::Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return GpStatus::InvalidParameter;
  *graphics = nullptr;
  if (image->locked) return GpStatus::ObjectBusy;
  auto* g = new GpGraphics;
  g->image = image;
  *graphics = g;
  return GpStatus::Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return GpStatus::InvalidParameter;
  if (graphics->busy()) GdipReleaseDC(graphics, graphics->lentDC);
  delete graphics;
  return GpStatus::Ok;
}

GpStatus GdipGetDC(GpGraphics* graphics, HDC* dc) {
  if (!graphics || !dc) return GpStatus::InvalidParameter;
  if (graphics->busy()) return GpStatus::ObjectBusy;
  if (graphics->dc) {
    *dc = graphics->dc;
    graphics->lentDC = graphics->dc;
    return GpStatus::Ok;
  }
  GpImage& image = *graphics->image;
  if (image.locked) return GpStatus::ObjectBusy;
  void* bits = nullptr;
  HBITMAP copy = NewTopDownDIB(image.width, image.height, 32, &bits);
  if (!copy) return GpStatus::OutOfMemory;
  // The DC sees the colours as opaque; the calls leave alpha 0 in the pixels
  // they draw, which is how ReleaseDC tells them.
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* src = image.row(y);
    for (int x = 0; x < image.width; ++x)
      *px++ = ConvertPixel(image.format, PixelFormat32bppARGB, src[x]) | 0xFF000000u;
  }
  graphics->lentBefore.assign(static_cast<std::uint32_t*>(bits),
                              static_cast<std::uint32_t*>(bits) +
                                  static_cast<std::size_t>(image.width) * image.height);
  graphics->lentBitmap = copy;
  graphics->lentDC = CreateCompatibleDC(nullptr);
  graphics->lentOld = SelectObject(graphics->lentDC, copy);
  *dc = graphics->lentDC;
  return GpStatus::Ok;
}

GpStatus GdipReleaseDC(GpGraphics* graphics, HDC dc) {
  if (!graphics) return GpStatus::InvalidParameter;
  if (!graphics->busy() || dc != graphics->lentDC) return GpStatus::InvalidParameter;
  if (graphics->dc) {
    graphics->lentDC = nullptr;
    return GpStatus::Ok;
  }
  GpImage& image = *graphics->image;
  DIBSECTION ds{};
  GetObject(graphics->lentBitmap, sizeof ds, &ds);
  const auto* px = static_cast<const std::uint32_t*>(ds.dsBm.bmBits);
  const std::uint32_t* before = graphics->lentBefore.data();
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* dst = image.row(y);
    for (int x = 0; x < image.width; ++x, ++px, ++before)
      if (*px != *before) dst[x] = ConvertPixel(PixelFormat32bppARGB, image.format, *px | 0xFF000000u);
  }
  SelectObject(graphics->lentDC, graphics->lentOld);
  DeleteDC(graphics->lentDC);
  DeleteObject(graphics->lentBitmap);
  graphics->lentDC = nullptr;
  graphics->lentBitmap = nullptr;
  graphics->lentBefore = {};
  return GpStatus::Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
  if (!graphics || !ValidInterpolation(mode)) return GpStatus::InvalidParameter;
  if (graphics->busy()) return GpStatus::ObjectBusy;
  graphics->interpolation = mode;
  return GpStatus::Ok;
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode) {
  if (!graphics || !mode) return GpStatus::InvalidParameter;
  if (graphics->busy()) return GpStatus::ObjectBusy;
  *mode = graphics->interpolation;
  return GpStatus::Ok;
}

GpStatus GdipIsVisibleRectI(GpGraphics* graphics, int x, int y, int width, int height,
                            bool* result) {
  if (!graphics || !result) return GpStatus::InvalidParameter;
  if (graphics->busy()) return GpStatus::ObjectBusy;
  TRect r{x, y, x + width, y + height};
  if (graphics->dc) {
    *result = width > 0 && height > 0 && RectVisible(graphics->dc, &r);
  } else {
    TRect bounds{0, 0, graphics->image->width, graphics->image->height}, part;
    *result = IntersectRect(&part, &r, &bounds);
  }
  return GpStatus::Ok;
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, int x, int y, int width,
                            int height) {
  if (!image) return GpStatus::InvalidParameter;
  return GdipDrawImageRectRectI(graphics, image, x, y, width, height, 0, 0, image->width,
                                image->height, UnitPixel, nullptr);
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, int dstX, int dstY,
                                int dstWidth, int dstHeight, int srcX, int srcY, int srcWidth,
                                int srcHeight, GpUnit srcUnit,
                                const GpImageAttributes* attributes) {
  if (!graphics || !image) return GpStatus::InvalidParameter;
  if (srcUnit != UnitPixel) return GpStatus::NotImplemented;
  if (graphics->busy() || image->locked) return GpStatus::ObjectBusy;
  float alpha = attributes ? attributes->alpha : 1.0f;
  if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || alpha <= 0.0f)
    return GpStatus::Ok;
  TRect wanted = AreaOf(srcX, srcY, srcWidth, srcHeight);
  TRect bounds{0, 0, image->width, image->height}, part;
  if (!IntersectRect(&part, &wanted, &bounds)) return GpStatus::Ok;
  double sx = static_cast<double>(srcWidth) / dstWidth;
  double sy = static_cast<double>(srcHeight) / dstHeight;
  // Filters read the pixels around the wanted rectangle too, as far as the
  // image has them (its edges repeat outward): the cubic kernel's reach,
  // widened when shrinking; nearest and bilinear sampling stay within a
  // pixel of it (two, for the rounding of fixed-point positions).
  const bool unscaled = sx == 1.0 && sy == 1.0;
  long long reach = unscaled ? 0 : 2;
  if (ScalesByConvolution(graphics->interpolation, sx, sy))
    reach += static_cast<long long>(std::ceil(2.0 * std::min(std::max(sx, sy), 1e9)));
  auto within = [](long long v, int hi) {
    return static_cast<int>(std::clamp(v, 0LL, static_cast<long long>(hi)));
  };
  part = {within(srcX - reach, image->width), within(srcY - reach, image->height),
          within(0LL + srcX + srcWidth + reach, image->width),
          within(0LL + srcY + srcHeight + reach, image->height)};
  TRect area = AreaOf(dstX, dstY, dstWidth, dstHeight);
  Target target(*graphics, area, image);
  if (target.failed()) return GpStatus::InvalidParameter;
  if (target.empty()) return GpStatus::Ok;

  std::vector<std::uint32_t> keep;
  PixmanImage source = PremultipliedView(*image, part, keep);
  if (!source) return GpStatus::OutOfMemory;
  pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  // Unscaled, the source is read from the wanted rectangle's corner on, with
  // no transform: pixman then copies rows instead of sampling each pixel.
  long long sourceX = 0LL + srcX - part.Left, sourceY = 0LL + srcY - part.Top;
  if (!unscaled) {
    // Destination pixel centres map to source points of the wanted
    // rectangle; the source is read in the target's coordinates, so the
    // transform stays within the range pixman's fixed-point numbers hold
    // where it is used.
    pixman_f_transform ft;
    pixman_f_transform_init_identity(&ft);
    ft.m[0][0] = sx;
    ft.m[0][2] = (srcX - part.Left) - sx * (static_cast<double>(dstX) + target.dx());
    ft.m[1][1] = sy;
    ft.m[1][2] = (srcY - part.Top) - sy * (static_cast<double>(dstY) + target.dy());
    pixman_transform transform;
    if (!pixman_transform_from_pixman_f_transform(&transform, &ft)) return GpStatus::Ok;
    pixman_image_set_transform(source.get(), &transform);
    sourceX = 0LL + area.Left + target.dx();
    sourceY = 0LL + area.Top + target.dy();
  }
  SetScaleFilter(source.get(), graphics->interpolation, sx, sy);

  PixmanImage mask;
  if (alpha < 1.0f) {
    pixman_color_t c{0, 0, 0, static_cast<std::uint16_t>(std::lround(alpha * 0xFFFF))};
    mask.reset(pixman_image_create_solid_fill(&c));
  }
  // Copied unscaled onto nothing, pixels that premultiplying keeps stay as
  // they are.
  if (target.clear() && !mask && unscaled && keep.empty() && image->format != PixelFormat32bppPARGB)
    target.ResultKept();
  Composite(target, source.get(), mask.get(), area, sourceX, sourceY);
  return GpStatus::Ok;
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, int x, int y, int width,
                            int height) {
  if (!graphics || !brush) return GpStatus::InvalidParameter;
  if (graphics->busy()) return GpStatus::ObjectBusy;
  if (width <= 0 || height <= 0) return GpStatus::Ok;
  TRect area = AreaOf(x, y, width, height);
  Target target(*graphics, area);
  if (target.failed()) return GpStatus::InvalidParameter;
  if (target.empty()) return GpStatus::Ok;
  Composite(target, brush->paint.get(), nullptr, area, area.Left, area.Top);
  return GpStatus::Ok;
}

// --- Brushes -------------------------------------------------------------------

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return GpStatus::InvalidParameter;
  auto* b = new GpBrush;
  b->kind = GpBrush::Kind::Solid;
  b->color = color;
  pixman_color_t c = PixmanColor(color);
  b->paint.reset(pixman_image_create_solid_fill(&c));
  *brush = b;
  return GpStatus::Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
  if (!brush || brush->kind != GpBrush::Kind::Solid) return GpStatus::InvalidParameter;
  brush->color = color;
  pixman_color_t c = PixmanColor(color);
  brush->paint.reset(pixman_image_create_solid_fill(&c));
  return GpStatus::Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
  if (!brush || !color || brush->kind != GpBrush::Kind::Solid) return GpStatus::InvalidParameter;
  *color = brush->color;
  return GpStatus::Ok;
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2,
                                      LinearGradientMode mode, WrapMode wrap,
                                      GpLineGradient** brush) {
  if (!rect || !brush || rect->Width <= 0 || rect->Height <= 0 || mode < 0 || mode > 3 ||
      wrap < 0 || wrap > WrapModeClamp)
    return GpStatus::InvalidParameter;
  if (wrap != WrapModeTile && wrap != WrapModeClamp) return GpStatus::NotImplemented;
  // The colour of a point is its projection on the line from the first
  // point to the second. The diagonal modes run from corner to corner with
  // lines of one colour parallel to the other diagonal: along (h, w) scaled
  // so that the far corner lands at the end.
  double l = rect->X, t = rect->Y, w = rect->Width, h = rect->Height;
  double x1 = l, y1 = t, x2 = l, y2 = t;
  double k = 2.0 * w * h / (w * w + h * h);
  switch (mode) {
    case LinearGradientModeHorizontal: x2 = l + w; break;
    case LinearGradientModeVertical: y2 = t + h; break;
    case LinearGradientModeForwardDiagonal:
      x2 = l + h * k;
      y2 = t + w * k;
      break;
    case LinearGradientModeBackwardDiagonal:
      x1 = l + w;
      x2 = x1 - h * k;
      y2 = t + w * k;
      break;
  }
  // pixman holds the points in 16.16 fixed point, under 32768 either way,
  // and loses precision well before. The line is moved to pass near the
  // origin: across it, which changes no pixel's place along the gradient,
  // and when tiled by whole periods along it, which changes no colour. A
  // gradient still too long is given divided by a power of two, and read
  // through the same division. Past 2^31, beyond any rectangle's reach of
  // the device, the points are clamped.
  const double dx = x2 - x1, dy = y2 - y1;
  const double atOrigin = -(x1 * dx + y1 * dy) / (dx * dx + dy * dy);
  const double along = wrap == WrapModeTile ? atOrigin - std::floor(atOrigin) : atOrigin;
  x1 = -along * dx;
  y1 = -along * dy;
  x2 = x1 + dx;
  y2 = y1 + dy;
  const double farthest = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)});
  int shift = 0;
  while (shift < 16 && std::ldexp(farthest, -shift) >= 16384.0) ++shift;
  auto fixed = [shift](double v) {
    return pixman_double_to_fixed(std::clamp(std::ldexp(v, -shift), -32767.0, 32767.0));
  };
  pixman_point_fixed_t p1{fixed(x1), fixed(y1)};
  pixman_point_fixed_t p2{fixed(x2), fixed(y2)};
  pixman_gradient_stop_t stops[2] = {{0, PixmanColor(color1)},
                                     {pixman_int_to_fixed(1), PixmanColor(color2)}};
  auto* b = new GpBrush;
  b->kind = GpBrush::Kind::LinearGradient;
  b->paint.reset(pixman_image_create_linear_gradient(&p1, &p2, stops, 2));
  if (shift > 0) {
    pixman_transform_t divide;
    pixman_transform_init_scale(&divide, pixman_fixed_1 >> shift, pixman_fixed_1 >> shift);
    pixman_image_set_transform(b->paint.get(), &divide);
  }
  pixman_image_set_repeat(b->paint.get(),
                          wrap == WrapModeTile ? PIXMAN_REPEAT_NORMAL : PIXMAN_REPEAT_PAD);
  *brush = b;
  return GpStatus::Ok;
}

GpStatus GdipCreateTexture2I(GpImage* image, WrapMode wrap, int x, int y, int width, int height,
                             GpTexture** brush) {
  if (!image || !brush || wrap < 0 || wrap > WrapModeClamp) return GpStatus::InvalidParameter;
  if (wrap != WrapModeTile && wrap != WrapModeClamp) return GpStatus::NotImplemented;
  if (image->locked) return GpStatus::ObjectBusy;
  TRect part{x, y, x + width, y + height}, bounds{0, 0, image->width, image->height}, inside;
  if (width <= 0 || height <= 0 || !IntersectRect(&inside, &part, &bounds) || inside != part)
    return GpStatus::InvalidParameter;
  auto* b = new GpBrush;
  b->kind = GpBrush::Kind::Texture;
  b->texture.resize(static_cast<std::size_t>(width) * height);
  for (int j = 0; j < height; ++j) {
    const std::uint32_t* src = image->row(y + j) + x;
    for (int i = 0; i < width; ++i)
      b->texture[static_cast<std::size_t>(j) * width + i] = ToPremultiplied(image->format, src[i]);
  }
  b->paint.reset(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, b->texture.data(), width * 4));
  pixman_image_set_repeat(b->paint.get(),
                          wrap == WrapModeTile ? PIXMAN_REPEAT_NORMAL : PIXMAN_REPEAT_NONE);
  *brush = b;
  return GpStatus::Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return GpStatus::InvalidParameter;
  delete brush;
  return GpStatus::Ok;
}

// --- Image attributes ------------------------------------------------------------

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
  if (!attributes) return GpStatus::InvalidParameter;
  *attributes = new GpImageAttributes;
  return GpStatus::Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
  if (!attributes) return GpStatus::InvalidParameter;
  delete attributes;
  return GpStatus::Ok;
}

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           bool enable, const ColorMatrix* matrix,
                                           const ColorMatrix*, ColorMatrixFlags) {
  if (!attributes || type < ColorAdjustTypeDefault || type > ColorAdjustTypeBitmap)
    return GpStatus::InvalidParameter;
  if (!enable) {
    attributes->alpha = 1.0f;
    return GpStatus::Ok;
  }
  if (!matrix) return GpStatus::InvalidParameter;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      if (i == 3 && j == 3) continue;
      if (matrix->m[i][j] != (i == j ? 1.0f : 0.0f)) return GpStatus::NotImplemented;
    }
  float a = matrix->m[3][3];
  attributes->alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
  return GpStatus::Ok;
}

}  // namespace platform
