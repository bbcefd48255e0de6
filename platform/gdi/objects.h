// The objects behind the graphics layer's handles, the handle table, and the
// device context with its saved states. Internal to the layer.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region_impl.h"

namespace platform::gdi {

// Pixels inside the layer are 0x00RRGGBB (the byte order of a 32-bit DIB).
inline std::uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(std::uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

// Pixel memory in one of the DIB formats.
struct Surface {
  std::uint8_t* top = nullptr;  // the topmost row
  std::ptrdiff_t pitch = 0;     // from a row to the one below it
  int width = 0;
  int height = 0;
  int bpp = 32;
  std::vector<RGBQUAD> palette;  // 1, 4 and 8 bits per pixel
  std::uint32_t masks[3] = {0, 0, 0};  // 16 and 32 bits: red, green, blue
  std::uint8_t* row(int y) const { return top + pitch * y; }
  TRect bounds() const { return {0, 0, width, height}; }
};

enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette, DC };

struct ResolvedFont;  // font_impl.h

struct GdiObject {
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  Kind kind;
  std::uintptr_t id = 0;
  bool stock = false;
  bool pinned = false;  // owned by another object (an image list): DeleteObject refuses
};

struct PenObj : GdiObject {
  PenObj() : GdiObject(Kind::Pen) {}
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  bool dcPen = false;  // DC_PEN: colour comes from the DC
};

struct BitmapObj;

struct BrushObj : GdiObject {
  BrushObj() : GdiObject(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  int sysIndex = -1;     // system-colour brush: colour read at use
  bool dcBrush = false;  // DC_BRUSH
  // Pattern brushes: a copy of the bitmap as pixels; monochrome patterns keep
  // bits (0 or 1) and take the DC's colours when used.
  bool mono = false;
  int pw = 0, ph = 0;
  std::vector<std::uint32_t> pattern;
  std::shared_ptr<BitmapObj> patternBitmap;  // for GetObject's lbHatch
};

struct FreeBitmapBytes {
  void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

struct BitmapObj : GdiObject {
  BitmapObj() : GdiObject(Kind::Bitmap) {}
  Surface surface;
  // Zeroed by calloc: a large bitmap's memory comes fresh from the system,
  // already zero, and is not cleared a second time by hand.
  std::unique_ptr<std::uint8_t[], FreeBitmapBytes> storage;
  bool dib = false;
  bool topDown = false;
  int selectedCount = 0;  // DCs holding it
};

struct RegionObj : GdiObject {
  RegionObj() : GdiObject(Kind::Region) {}
  Region rgn;
};

struct FontObj : GdiObject {
  FontObj() : GdiObject(Kind::Font) {}
  LOGFONT lf{};
  std::shared_ptr<ResolvedFont> resolved;  // on first use
  // `resolved` once it is there: read by every text call, so without a lock.
  std::atomic<ResolvedFont*> ready{nullptr};
};

struct PaletteObj : GdiObject {
  PaletteObj() : GdiObject(Kind::Palette) {}
};

struct DCState {
  std::shared_ptr<PenObj> pen;
  std::shared_ptr<BrushObj> brush;
  std::shared_ptr<FontObj> font;
  std::shared_ptr<BitmapObj> bitmap;
  std::shared_ptr<PaletteObj> palette;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int charExtra = 0;
  int breakExtra = 0;  // SetTextJustification
  int breakCount = 0;
  TPoint windowOrg, viewportOrg, brushOrg, curPos;
  std::optional<Region> clip;  // device coordinates relative to the DC origin
};

// A path (BeginPath to EndPath): figures of points in device coordinates
// relative to the DC's origin.
struct PathFigure {
  std::vector<TPoint> points;
  bool closed = false;
};
struct PathObj {
  bool open = true;
  std::vector<PathFigure> figures;
};

struct DCObj : GdiObject {
  DCObj() : GdiObject(Kind::DC) {}
  bool memory = true;
  Surface external;  // surface DCs
  DCState st;
  std::vector<DCState> saved;
  TPoint origin;                 // DC origin on the surface
  std::optional<Region> visible;  // surface coordinates
  void* owner = nullptr;
  std::optional<PathObj> path;

  Surface* target();
  // Logical to device (surface) coordinates.
  int dx() const { return st.viewportOrg.X - st.windowOrg.X + origin.X; }
  int dy() const { return st.viewportOrg.Y - st.windowOrg.Y + origin.Y; }
  // The region drawing may touch, in surface coordinates.
  const Region& effectiveClip();
  void invalidateClip() { clipValid = false; }

 private:
  Region clipCache;
  bool clipValid = false;
};

// Handle table.
std::uintptr_t Register(std::shared_ptr<GdiObject> obj);
std::shared_ptr<GdiObject> Lookup(const void* handle);
template <typename T>
std::shared_ptr<T> LookupAs(const void* handle, Kind k) {
  auto o = Lookup(handle);
  if (!o || o->kind != k) return nullptr;
  return std::static_pointer_cast<T>(o);
}
bool Unregister(const void* handle);
DCObj* DCFrom(HDC dc);
// The brush of a handle for one drawing call, or null: the thread keeps the
// last one it found alive until it asks for another.
const BrushObj* BrushFrom(HBRUSH b);
inline std::shared_ptr<BrushObj> GetBrush(HBRUSH b) { return LookupAs<BrushObj>(b, Kind::Brush); }
inline std::shared_ptr<PenObj> GetPen(HPEN p) { return LookupAs<PenObj>(p, Kind::Pen); }
inline std::shared_ptr<BitmapObj> GetBitmap(HBITMAP b) {
  return LookupAs<BitmapObj>(b, Kind::Bitmap);
}
inline std::shared_ptr<RegionObj> GetRegion(HRGN r) {
  return LookupAs<RegionObj>(r, Kind::Region);
}
inline std::shared_ptr<FontObj> GetFont(HFONT f) { return LookupAs<FontObj>(f, Kind::Font); }
template <typename H>
H HandleOf(const GdiObject& o) {
  return reinterpret_cast<H>(o.id);
}

// While a path is open, lines and polygons go into it instead of onto the
// surface (points are logical).
bool PathRecording(const DCObj& dc);
void PathMoveTo(DCObj& dc, TPoint p);
void PathLineTo(DCObj& dc, TPoint p);
void PathPolygon(DCObj& dc, const TPoint* pts, int count);

// A fresh DC's default objects.
void SetDefaultObjects(DCState& st);
// Whether a w x h bitmap of the depth fits the limits: each side 0..32768 and
// at most MaxBitmapBytes of 32-bit aligned rows.
bool BitmapSizeAllowed(long long w, long long h, int bpp);
// A new bitmap with zeroed, 32-bit aligned rows; null when too large or when
// the memory cannot be had.
std::shared_ptr<BitmapObj> NewBitmap(int w, int h, int bpp, bool dib, bool topDown);
std::shared_ptr<BitmapObj> DefaultMonoBitmap();

}  // namespace platform::gdi
