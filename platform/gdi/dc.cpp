// Device contexts: creation, saved states, origins, modes and clipping, and
// DCs over caller-owned surfaces.
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/surface.h"

namespace platform {
namespace gdi {

// Keeps device contexts and works out where each may draw. The state in st is what SaveDC and
// RestoreDC handle, while origin, visible region, owner and external surface stay outside it. A
// memory DC draws on its selected bitmap, and target is null if it has none; other DCs draw on the
// caller's surface. The effective clip is derived from surface, clip, origin and visible region
// and then cached, so code that changes one of these must call invalidateClip before the clip is
// next read.
Surface* DCObj::target() {
  if (!memory) return &external;
  return st.bitmap ? &st.bitmap->surface : nullptr;
}

// Builds the clip in surface coordinates and returns a reference to the cache, which the next
// rebuild overwrites. Without a target the bounds are empty, and so is the result.
const Region& DCObj::effectiveClip() {
  if (clipValid) return clipCache;
  Surface* s = target();
  const TRect bounds = s ? s->bounds() : TRect{};
  // A clip may hold hundreds of rectangles: it is copied once, and cut to
  // the surface only when it reaches beyond it.
  if (st.clip) {
    clipCache = *st.clip;
    // The stored clip is relative to the DC's origin and only this copy is moved: with origin (10,
    // 20), a clip of 0,0,50,50 becomes 10,20,60,70. SetDCOrigin can therefore leave the stored
    // clip alone.
    clipCache.offset(origin.X, origin.Y);
    const TRect box = clipCache.box();
    if (box.Left < bounds.Left || box.Top < bounds.Top || box.Right > bounds.Right || box.Bottom > bounds.Bottom)
      clipCache.intersect(bounds);
  } else {
    clipCache = Region(bounds);
  }
  // The visible region is already in surface coordinates, so the origin is not added to it.
  if (visible) clipCache.intersect(*visible);
  clipValid = true;
  return clipCache;
}

namespace {

std::shared_ptr<DCObj> NewDC(bool memory) {
  auto dc = std::make_shared<DCObj>();
  dc->memory = memory;
  SetDefaultObjects(dc->st);
  if (memory) {
    dc->st.bitmap = DefaultMonoBitmap();
    // The bitmap is put into the state directly, not through TakeState, so its count is raised by
    // hand; DeleteDC lowers it again.
    ++dc->st.bitmap->selectedCount;
  }
  return dc;
}

bool ValidDesc(const SurfaceDesc& d) {
  // The stride is in bytes, so a width of 100 needs at least 400. This also rules out negative
  // strides.
  return d.bits && d.width > 0 && d.height > 0 && d.stride >= static_cast<std::ptrdiff_t>(d.width) * 4;
}

void SetExternal(DCObj& dc, const SurfaceDesc& d) {
  dc.external.top = d.bits;
  dc.external.pitch = d.stride;
  dc.external.width = d.width;
  dc.external.height = d.height;
  dc.external.bpp = 32;
  dc.external.masks[0] = 0xFF0000;
  dc.external.masks[1] = 0x00FF00;
  dc.external.masks[2] = 0x0000FF;
  // The new surface may have another size, and the cached clip was cut to the old one.
  dc.invalidateClip();
}

// Swaps the selected bitmap of a DC's state for another state's, keeping the
// counts of DCs holding each bitmap right.
void TakeState(DCObj& dc, DCState&& from) {
  // Holding the old bitmap here keeps it alive until its count has been lowered, even if the state
  // held the last reference.
  auto oldBitmap = dc.st.bitmap;
  dc.st = std::move(from);
  // When both states hold the same bitmap the count must stay as it is, since the DC still holds
  // it once.
  if (dc.st.bitmap != oldBitmap) {
    if (oldBitmap) --oldBitmap->selectedCount;
    if (dc.st.bitmap) ++dc.st.bitmap->selectedCount;
  }
  dc.invalidateClip();
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// The DC passed in is ignored: the new one starts on the default monochrome bitmap until another
// is selected.
HDC CreateCompatibleDC(HDC) {
  auto dc = NewDC(true);
  return reinterpret_cast<HDC>(Register(dc));
}

HDC CreateSurfaceDC(const SurfaceDesc& desc) {
  if (!ValidDesc(desc)) return nullptr;
  auto dc = NewDC(false);
  SetExternal(*dc, desc);
  return reinterpret_cast<HDC>(Register(dc));
}

bool SetSurfaceDCTarget(HDC hdc, const SurfaceDesc& desc) {
  DCObj* dc = gdi::DCFrom(hdc);
  // Memory DCs are refused because their target is the selected bitmap, never the external
  // surface.
  if (!dc || dc->memory || !ValidDesc(desc)) return false;
  SetExternal(*dc, desc);
  return true;
}

bool DeleteDC(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  // Only the current state's bitmap is counted, so the saved states need no adjustment here.
  if (dc->st.bitmap) --dc->st.bitmap->selectedCount;
  dc->st.bitmap.reset();
  return Unregister(hdc);
}

bool SetDCOrigin(HDC hdc, int x, int y) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  dc->origin = {x, y};
  dc->invalidateClip();
  return true;
}

bool SetDCVisibleRegion(HDC hdc, HRGN rgn) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (!rgn) {
    dc->visible.reset();
  } else {
    auto r = GetRegion(rgn);
    // A bad handle leaves the earlier visible region in place, whereas a null one removes the
    // limit.
    if (!r) return false;
    dc->visible = r->rgn;
  }
  dc->invalidateClip();
  return true;
}

bool SetDCOwner(HDC hdc, void* owner) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  dc->owner = owner;
  return true;
}

void* GetDCOwner(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  return dc ? dc->owner : nullptr;
}

// Puts the drawing state back to its defaults and drops the saved states. Origin, visible region,
// owner and external surface survive, so the DC still draws in the same place.
bool ResetDCState(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  DCState fresh;
  SetDefaultObjects(fresh);
  fresh.bitmap = dc->memory ? DefaultMonoBitmap() : nullptr;
  dc->saved.clear();
  TakeState(*dc, std::move(fresh));
  return true;
}

int SaveDC(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0;
  // The copy does not raise the bitmap's count; TakeState settles it when the state comes back.
  dc->saved.push_back(dc->st);
  return static_cast<int>(dc->saved.size());
}

bool RestoreDC(HDC hdc, int saved) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  int level = static_cast<int>(dc->saved.size());
  // Negative numbers count back from the newest state: with 3 saved, -1 gives 3 and -3 gives 1.
  // Zero falls to the range check below.
  int target = saved < 0 ? level + saved + 1 : saved;
  if (target < 1 || target > level) return false;
  DCState st = std::move(dc->saved[target - 1]);
  // The restored state and those saved after it are dropped: restoring 2 of 3 leaves only the
  // first.
  dc->saved.resize(target - 1);
  TakeState(*dc, std::move(st));
  return true;
}

namespace {

// One setter for the point fields of the state, picked by member pointer. The cached clip stays
// valid, because the clip is kept in device units that these fields do not affect.
bool SetOrg(HDC hdc, TPoint DCState::*field, int x, int y, TPoint* old) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (old) *old = dc->st.*field;
  dc->st.*field = {x, y};
  return true;
}

bool GetOrg(HDC hdc, TPoint DCState::*field, TPoint* p) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !p) return false;
  *p = dc->st.*field;
  return true;
}

}  // namespace

bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old) {
  return SetOrg(dc, &DCState::windowOrg, x, y, old);
}
bool GetWindowOrgEx(HDC dc, TPoint* p) { return GetOrg(dc, &DCState::windowOrg, p); }
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old) {
  return SetOrg(dc, &DCState::viewportOrg, x, y, old);
}
bool GetViewportOrgEx(HDC dc, TPoint* p) { return GetOrg(dc, &DCState::viewportOrg, p); }

bool OffsetWindowOrgEx(HDC hdc, int dx, int dy, TPoint* old) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (old) *old = dc->st.windowOrg;
  dc->st.windowOrg.X += dx;
  dc->st.windowOrg.Y += dy;
  return true;
}

bool OffsetViewportOrgEx(HDC hdc, int dx, int dy, TPoint* old) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (old) *old = dc->st.viewportOrg;
  dc->st.viewportOrg.X += dx;
  dc->st.viewportOrg.Y += dy;
  return true;
}

bool GetDCOrgEx(HDC hdc, TPoint* p) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !p) return false;
  *p = dc->origin;
  return true;
}

bool LPtoDP(HDC hdc, TPoint* pts, int count) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !pts) return false;
  // The mapping is a plain shift without scaling: with window origin 10 and viewport origin 30,
  // logical 5 becomes 25. The DC's own origin is left out, so the results are relative to the DC.
  int ox = dc->st.viewportOrg.X - dc->st.windowOrg.X, oy = dc->st.viewportOrg.Y - dc->st.windowOrg.Y;
  for (int i = 0; i < count; ++i) pts[i] = {pts[i].X + ox, pts[i].Y + oy};
  return true;
}

bool DPtoLP(HDC hdc, TPoint* pts, int count) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !pts) return false;
  int ox = dc->st.viewportOrg.X - dc->st.windowOrg.X, oy = dc->st.viewportOrg.Y - dc->st.windowOrg.Y;
  for (int i = 0; i < count; ++i) pts[i] = {pts[i].X - ox, pts[i].Y - oy};
  return true;
}

int GetDeviceCaps(HDC hdc, int index) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  // A bad handle or a DC without a target still gets an answer here, with 32 bits assumed and a
  // size of zero.
  int bpp = s ? s->bpp : 32;
  switch (index) {
    case HORZRES: return s ? s->width : 0;
    case VERTRES: return s ? s->height : 0;
    case BITSPIXEL: return bpp;
    case PLANES: return 1;
    case NUMCOLORS: return bpp <= 8 ? (1 << bpp) : -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return ScreenPixelsPerInch;
    case SIZEPALETTE: return 0;
    default: return 0;
  }
}

namespace {

// Returns the value it replaces, or fail for a bad handle. It stores v unchecked, so the public
// setters test or mask it first.
template <typename T>
T SetField(HDC hdc, T DCState::*field, T v, T fail) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return fail;
  T old = dc->st.*field;
  dc->st.*field = v;
  return old;
}

template <typename T>
T GetField(HDC hdc, T DCState::*field, T fail) {
  DCObj* dc = gdi::DCFrom(hdc);
  return dc ? dc->st.*field : fail;
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF c) {
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, so the returned
  // old value is not mistaken for a failure.
  return SetField(dc, &DCState::bkColor, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return GetField(dc, &DCState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetField(dc, &DCState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return GetField(dc, &DCState::bkMode, 0); }
COLORREF SetTextColor(HDC dc, COLORREF c) {
  return SetField(dc, &DCState::textColor, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return GetField(dc, &DCState::textColor, CLR_INVALID); }
int SetROP2(HDC dc, int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return SetField(dc, &DCState::rop2, rop2, 0);
}
int GetROP2(HDC dc) { return GetField(dc, &DCState::rop2, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return SetField(dc, &DCState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return GetField(dc, &DCState::stretchMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return SetField(dc, &DCState::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC dc) { return GetField(dc, &DCState::polyFillMode, 0); }
COLORREF SetDCBrushColor(HDC dc, COLORREF c) {
  return SetField(dc, &DCState::dcBrushColor, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetDCBrushColor(HDC dc) { return GetField(dc, &DCState::dcBrushColor, CLR_INVALID); }
COLORREF SetDCPenColor(HDC dc, COLORREF c) {
  return SetField(dc, &DCState::dcPenColor, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetDCPenColor(HDC dc) { return GetField(dc, &DCState::dcPenColor, CLR_INVALID); }

bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old) {
  return SetOrg(dc, &DCState::brushOrg, x, y, old);
}
bool GetBrushOrgEx(HDC dc, TPoint* p) { return GetOrg(dc, &DCState::brushOrg, p); }
bool GetCurrentPositionEx(HDC dc, TPoint* p) { return GetOrg(dc, &DCState::curPos, p); }

// --- Clipping ----------------------------------------------------------------

namespace {

// A clip inside the surface and inside a one-rectangle visible part is the
// effective clip as it stands: its complexity answers without cutting a copy
// that the next clip change would throw away.
int ClipResult(DCObj& dc) {
  if (dc.st.clip) {
    if (dc.st.clip->empty()) return NULLREGION;
    TRect box = dc.st.clip->box();
    // The box is moved to surface coordinates, where the bounds and the visible region are.
    OffsetRect(&box, dc.origin.X, dc.origin.Y);
    Surface* s = dc.target();
    const TRect bounds = s ? s->bounds() : TRect{};
    auto inside = [&box](const TRect& r) {
      return box.Left >= r.Left && box.Top >= r.Top && box.Right <= r.Right && box.Bottom <= r.Bottom;
    };
    // With several visible rectangles, lying within their common box proves nothing, as the clip
    // could still fall across a gap between them.
    if (inside(bounds) && (!dc.visible || (dc.visible->count() == 1 && inside(dc.visible->box()))))
      return dc.st.clip->complexity();
  }
  return dc.effectiveClip().complexity();
}

// The clip region in DC-relative device coordinates, the whole surface when
// none is set.
Region CurrentClip(DCObj& dc) {
  if (dc.st.clip) return *dc.st.clip;
  Surface* s = dc.target();
  TRect r = s ? s->bounds() : TRect{};
  // The surface is moved back by the origin to match a stored clip: a 100 by 80 surface with
  // origin (10, 20) gives -10,-20,90,60.
  Region out(r);
  out.offset(-dc.origin.X, -dc.origin.Y);
  return out;
}

TRect LogicalToDCRect(DCObj& dc, int l, int t, int r, int b) {
  int ox = dc.st.viewportOrg.X - dc.st.windowOrg.X, oy = dc.st.viewportOrg.Y - dc.st.windowOrg.Y;
  // Corners may come in either order; the region calls get them sorted.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l + ox, t + oy, r + ox, b + oy};
}

}  // namespace

// Replaces the clip or combines it with a region given in DC-relative device units, so window and
// viewport origins play no part. A null region is accepted only with RGN_COPY, where it removes
// the clip.
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    if (mode != RGN_COPY) return ERROR;
    dc->st.clip.reset();
    dc->invalidateClip();
    return ClipResult(*dc);
  }
  auto r = GetRegion(rgn);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    dc->st.clip = r->rgn;
  } else {
    // The mode is tested before a missing clip is filled in, so an unknown mode leaves the DC
    // unchanged.
    if (mode != RGN_AND && mode != RGN_OR && mode != RGN_XOR && mode != RGN_DIFF) return ERROR;
    // Combined in place: no copies of a clip that may hold many rectangles.
    if (!dc->st.clip) dc->st.clip = CurrentClip(*dc);
    Region& cur = *dc->st.clip;
    switch (mode) {
      case RGN_AND: cur.intersect(r->rgn); break;
      case RGN_OR: cur.unite(r->rgn); break;
      case RGN_XOR: cur.xorWith(r->rgn); break;
      default: cur.subtract(r->rgn); break;
    }
  }
  dc->invalidateClip();
  return ClipResult(*dc);
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int GetClipRgn(HDC hdc, HRGN rgn) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto r = GetRegion(rgn);
  if (!dc || !r) return -1;
  // Without a clip of its own the DC reports 0 and the caller's region keeps its contents.
  if (!dc->st.clip) return 0;
  r->rgn = *dc->st.clip;
  return 1;
}

// Unlike GetClipRgn, this gives the clip after the surface and the visible region have cut it, in
// surface coordinates. The last argument is ignored.
int GetRandomRgn(HDC hdc, HRGN rgn, int) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto r = GetRegion(rgn);
  if (!dc || !r) return -1;
  r->rgn = dc->effectiveClip();
  return 1;
}

int GetClipBox(HDC hdc, TRect* out) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !out) return ERROR;
  const Region& c = dc->effectiveClip();
  TRect b = c.box();
  // An empty clip gives a zero rectangle rather than one shifted by the offsets that turn surface
  // coordinates into logical ones.
  if (c.empty()) {
    *out = {};
  } else {
    *out = {b.Left - dc->dx(), b.Top - dc->dy(), b.Right - dc->dx(), b.Bottom - dc->dy()};
  }
  return c.complexity();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return ERROR;
  // Subtracting needs a region to start from, so a missing clip becomes the whole surface. From
  // then on the clip is explicit and does not grow if the DC is later given a larger surface.
  if (!dc->st.clip) dc->st.clip = CurrentClip(*dc);
  dc->st.clip->subtract(LogicalToDCRect(*dc, left, top, right, bottom));
  dc->invalidateClip();
  return ClipResult(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return ERROR;
  if (!dc->st.clip) dc->st.clip = CurrentClip(*dc);
  dc->st.clip->intersect(LogicalToDCRect(*dc, left, top, right, bottom));
  dc->invalidateClip();
  return ClipResult(*dc);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return ERROR;
  // The shift is in device units, and without a clip there is nothing to move.
  if (dc->st.clip) dc->st.clip->offset(dx, dy);
  dc->invalidateClip();
  return ClipResult(*dc);
}

bool RectVisible(HDC hdc, const TRect* r) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !r) return false;
  // The rectangle takes two shifts, first logical to DC-relative and then by the origin, because
  // the effective clip is in surface coordinates. Any overlap counts as visible.
  TRect d = LogicalToDCRect(*dc, r->Left, r->Top, r->Right, r->Bottom);
  OffsetRect(&d, dc->origin.X, dc->origin.Y);
  return dc->effectiveClip().overlaps(d);
}

bool PtVisible(HDC hdc, int x, int y) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  return dc->effectiveClip().contains(x + dc->dx(), y + dc->dy());
}

}  // namespace platform
