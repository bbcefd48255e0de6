// The handle table, stock objects, pens and brushes, and the object calls
// (SelectObject, GetObject, DeleteObject).
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {
namespace gdi {
namespace {

// Every object call looks a handle up, most of them from one thread, and
// each holds the table for one hash look-up or insertion: a flag taken by
// exchange and given back by a plain release store costs one atomic
// operation where a mutex costs two and a library call each way. A thread
// that finds it taken spins briefly, then yields, so that a holder that was
// preempted gets to run.
class TableLock {
 public:
  // Only the exchange takes the flag; the inner loop just reads, so waiting threads do not keep
  // pulling the cache line away from the holder. spins is not reset between attempts, so after 64
  // pauses the thread yields each time. The lock is not recursive: code that holds it must not
  // call Register, Lookup or Unregister.
  void lock() {
    for (int spins = 0; taken_.exchange(true, std::memory_order_acquire);) {
      while (taken_.load(std::memory_order_relaxed)) {
        if (spins < 64) {
          ++spins;
          Pause();
        } else {
          std::this_thread::yield();
        }
      }
    }
  }
  // Pairs with the acquire in lock(), so the next holder sees every change made to the table.
  void unlock() { taken_.store(false, std::memory_order_release); }

 private:
  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  std::atomic<bool> taken_{false};
};

// mu guards both the map and next. The map holds one shared reference to each object; DCs, brushes
// and callers may hold others, so erasing an entry does not always destroy the object.
struct Table {
  TableLock mu;
  std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
  // Handles are never reused, so a stale one is simply not found.
  std::uintptr_t next = 0x10000;
};

// Created on first use and never destroyed, so handles still resolve while other statics are being
// torn down.
Table& table() {
  static Table* t = new Table;
  return *t;
}

std::shared_ptr<GdiObject> MakeStock(int index);

// The objects that exist for the whole run. Each one is registered like any other and marked as
// stock, which makes DeleteObject leave it in place. Nothing this constructor calls may call
// stock(), because the static there is still being initialised.
struct Stock {
  std::array<std::shared_ptr<GdiObject>, 20> objects;
  std::shared_ptr<BitmapObj> monoBitmap;
  std::array<std::shared_ptr<BrushObj>, SystemColorCount> sysBrushes;
  Stock() {
    for (int i = 0; i < 20; ++i) objects[i] = MakeStock(i);
    monoBitmap = NewBitmap(1, 1, 1, false, true);
    monoBitmap->stock = true;
    Register(monoBitmap);
    for (int i = 0; i < SystemColorCount; ++i) {
      auto b = std::make_shared<BrushObj>();
      // The brush keeps the index, not a colour, so GetObject asks GetSysColor for the colour at
      // the time of the call.
      b->sysIndex = i;
      b->stock = true;
      Register(b);
      sysBrushes[i] = b;
    }
  }
};

// Never destroyed, like the table, so the references held here last until the process ends.
Stock& stock() {
  static Stock* s = new Stock;
  return *s;
}

// Builds and registers the object for one stock index. An index without a case returns null before
// Register, leaving a null slot that GetStockObject checks for.
std::shared_ptr<GdiObject> MakeStock(int index) {
  std::shared_ptr<GdiObject> o;
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    auto b = std::make_shared<BrushObj>();
    b->color = c;
    b->style = style;
    return b;
  };
  auto pen = [](COLORREF c, UINT style = PS_SOLID) {
    auto p = std::make_shared<PenObj>();
    p->color = c;
    p->style = style;
    return p;
  };
  // By the GDI convention a negative height, such as -13, is that of the characters and a positive
  // one, such as 16, that of the whole cell.
  auto font = [](const char* face, int height, int pitch) {
    auto f = std::make_shared<FontObj>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = FW_NORMAL;
    f->lf.lfCharSet = DEFAULT_CHARSET;
    f->lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return f;
  };
  switch (index) {
    case WHITE_BRUSH: o = brush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: o = brush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: o = brush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: o = brush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: o = brush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: o = brush(0, BS_NULL); break;
    case WHITE_PEN: o = pen(RGB(255, 255, 255)); break;
    case BLACK_PEN: o = pen(RGB(0, 0, 0)); break;
    case NULL_PEN: o = pen(0, PS_NULL); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: o = font("Courier New", -13, FIXED_PITCH | FF_MODERN); break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: o = font("MS Sans Serif", -11, VARIABLE_PITCH | FF_SWISS); break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: o = font("MS Sans Serif", 16, VARIABLE_PITCH | FF_SWISS); break;
    case DEFAULT_PALETTE: o = std::make_shared<PaletteObj>(); break;
    case DC_BRUSH: {
      auto b = brush(RGB(255, 255, 255));
      b->dcBrush = true;
      o = b;
      break;
    }
    case DC_PEN: {
      auto p = pen(0);
      p->dcPen = true;
      o = p;
      break;
    }
    default: return nullptr;
  }
  // Set before Register publishes the handle, so no lookup can find the object without the mark.
  o->stock = true;
  Register(o);
  return o;
}

}  // namespace

// Gives obj, which must not be null, the next handle and puts it in the table. Handles are plain
// numbers that go up by 16, the first being 0x10010; they are not addresses and must only be
// resolved through the table.
std::uintptr_t Register(std::shared_ptr<GdiObject> obj) {
  Table& t = table();
  std::lock_guard<TableLock> lock(t.mu);
  t.next += 16;
  obj->id = t.next;
  // emplace may empty obj, so the handle is returned from t.next rather than read from obj.
  t.objects.emplace(obj->id, std::move(obj));
  return t.next;
}

// The shared pointer is copied under the lock, so the object stays alive for the caller even if
// another thread unregisters the handle straight afterwards. Null and unknown handles give null.
std::shared_ptr<GdiObject> Lookup(const void* handle) {
  if (!handle) return nullptr;
  Table& t = table();
  std::lock_guard<TableLock> lock(t.mu);
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

namespace {

// Drawing asks for the same DC many times in a row: each thread remembers
// the last one it found, until any DC is deleted (handles are never reused,
// so a remembered handle can only go stale by its deletion).
std::atomic<std::uint64_t> dcDeletions{0};

// dc is a bare pointer that keeps nothing alive. It may be used only while deletions still equals
// dcDeletions.
struct LastDC {
  HDC handle = nullptr;
  DCObj* dc = nullptr;
  std::uint64_t deletions = 0;
};

thread_local LastDC lastDC;

// Fills ask for the same brush many times in a row, as drawing asks for the
// same DC; a brush handle goes stale only by its deletion.
std::atomic<std::uint64_t> brushDeletions{0};

// Unlike LastDC this holds a reference, so a deleted brush can live on until its thread remembers
// another one or ends.
struct LastBrush {
  HBRUSH handle = nullptr;
  std::shared_ptr<BrushObj> brush;
  std::uint64_t deletions = 0;
};

thread_local LastBrush lastBrush;

}  // namespace

// Removes the table's reference, after which the handle no longer resolves. It makes no check for
// stock, pinned or selected objects; DeleteObject does that before calling it.
bool Unregister(const void* handle) {
  Table& t = table();
  std::lock_guard<TableLock> lock(t.mu);
  const auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == t.objects.end()) return false;
  // One count serves all DCs, so deleting any of them makes every thread look its DC up again. The
  // same holds for brushes.
  if (it->second->kind == Kind::DC) dcDeletions.fetch_add(1, std::memory_order_release);
  if (it->second->kind == Kind::Brush) brushDeletions.fetch_add(1, std::memory_order_release);
  // This may run the object's destructor while the table is locked, so a destructor must not call
  // back into the table.
  t.objects.erase(it);
  return true;
}

namespace {

// DCFrom past the DC it found last: kept out of it, so that every call of the
// graphics layer does not pay for the lock's frame.
[[gnu::noinline]] DCObj* LookUpDC(HDC dc, std::uint64_t deletions) {
  Table& t = table();
  DCObj* found = nullptr;
  {
    std::lock_guard<TableLock> lock(t.mu);
    const auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(dc));
    // The kind is tested before the cast, so a handle to a pen or bitmap passed as a DC gives
    // null.
    if (it != t.objects.end() && it->second->kind == Kind::DC) found = static_cast<DCObj*>(it->second.get());
  }
  // Only a hit is remembered. A failed lookup leaves the previous entry in place.
  if (found) lastDC = {dc, found, deletions};
  return found;
}

}  // namespace

// Turns a handle into a DC without taking the lock when the thread asks for the same one again.
// The pointer is borrowed and must not be used once the DC has been unregistered.
DCObj* DCFrom(HDC dc) {
  if (!dc) return nullptr;
  // The count is read before the table is searched. If a DC is deleted in between, the remembered
  // count is already out of date and the next call searches again; a count read afterwards could
  // vouch for a DC that is gone.
  const std::uint64_t deletions = dcDeletions.load(std::memory_order_acquire);
  if (dc == lastDC.handle && deletions == lastDC.deletions) return lastDC.dc;
  return LookUpDC(dc, deletions);
}

// The result is borrowed from this thread's lastBrush. It stays valid only until a later call on
// the same thread replaces that entry, so a caller that needs two brushes at once must not keep
// both pointers from here.
const BrushObj* BrushFrom(HBRUSH b) {
  if (!b) return nullptr;
  const std::uint64_t deletions = brushDeletions.load(std::memory_order_acquire);
  if (b == lastBrush.handle && deletions == lastBrush.deletions) return lastBrush.brush.get();
  std::shared_ptr<BrushObj> found = GetBrush(b);
  if (!found) return nullptr;
  lastBrush = {b, std::move(found), deletions};
  return lastBrush.brush.get();
}

std::shared_ptr<BitmapObj> DefaultMonoBitmap() { return stock().monoBitmap; }

// The casts are unchecked and rely on MakeStock building the matching type for each index. The
// bitmap is left as it was.
void SetDefaultObjects(DCState& st) {
  Stock& s = stock();
  st.pen = std::static_pointer_cast<PenObj>(s.objects[BLACK_PEN]);
  st.brush = std::static_pointer_cast<BrushObj>(s.objects[WHITE_BRUSH]);
  st.font = std::static_pointer_cast<FontObj>(s.objects[SYSTEM_FONT]);
  st.palette = std::static_pointer_cast<PaletteObj>(s.objects[DEFAULT_PALETTE]);
}

// Zero sizes are allowed. The limits on the sides come first so that the product cannot overflow:
// the largest row is 32768 * 32 bits = 131072 bytes, and 32768 such rows make 2^32 bytes, which
// fits in 64 bits.
bool BitmapSizeAllowed(long long w, long long h, int bpp) {
  if (w < 0 || h < 0 || w > 32768 || h > 32768 || bpp <= 0 || bpp > 32) return false;
  // Rows are rounded up to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  unsigned long long rowBytes = ((static_cast<unsigned long long>(w) * bpp + 31) / 32) * 4;
  return rowBytes * static_cast<unsigned long long>(h) <= MaxBitmapBytes;
}

// Makes a bitmap with all pixels zero, or returns null when the size is refused or memory runs
// out. It has no handle until the caller passes it to Register.
std::shared_ptr<BitmapObj> NewBitmap(int w, int h, int bpp, bool dib, bool topDown) {
  if (!BitmapSizeAllowed(w, h, bpp)) return nullptr;
  std::shared_ptr<BitmapObj> b;
  std::size_t rowBytes = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
  try {
    b = std::make_shared<BitmapObj>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The 4 extra bytes keep the request above zero for an empty bitmap; calloc may return null for
  // zero bytes, which would look like a lack of memory.
  b->storage.reset(static_cast<std::uint8_t*>(std::calloc(rowBytes * h + 4, 1)));
  if (!b->storage) return nullptr;
  Surface& s = b->surface;
  s.width = w;
  s.height = h;
  s.bpp = bpp;
  b->dib = dib;
  b->topDown = topDown;
  // An empty bitmap takes this branch whichever way it runs, since rowBytes * (h - 1) would point
  // outside the storage.
  if (topDown || h == 0) {
    s.top = b->storage.get();
    s.pitch = static_cast<std::ptrdiff_t>(rowBytes);
  } else {
    // Bottom-up rows start with the last one in memory and step back. With 3 rows of 8 bytes, top
    // is at offset 16 and the pitch is -8, so rows 0, 1 and 2 lie at 16, 8 and 0.
    s.top = b->storage.get() + rowBytes * (h - 1);
    s.pitch = -static_cast<std::ptrdiff_t>(rowBytes);
  }
  if (bpp == 1) {
    s.palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  } else if (bpp == 16) {
    // Five bits for each channel: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
    s.masks[0] = 0x7C00;
    s.masks[1] = 0x03E0;
    s.masks[2] = 0x001F;
  } else if (bpp == 32) {
    s.masks[0] = 0xFF0000;
    s.masks[1] = 0x00FF00;
    s.masks[2] = 0x0000FF;
  }
  return b;
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= 20 || !stock().objects[index]) return nullptr;
  return HandleOf<HGDIOBJ>(*stock().objects[index]);
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= SystemColorCount) return nullptr;
  return HandleOf<HBRUSH>(*stock().sysBrushes[index]);
}

bool DeleteObject(HGDIOBJ obj) {
  auto o = Lookup(obj);
  if (!o || o->kind == Kind::DC) return false;
  // Deleting a stock object reports success but changes nothing, so its handle keeps working.
  if (o->stock) return true;
  if (o->pinned) return false;
  // SelectObject keeps this count. A selected bitmap cannot be deleted, whereas a selected pen,
  // brush or font loses its handle at once.
  if (o->kind == Kind::Bitmap && static_cast<BitmapObj&>(*o).selectedCount > 0) return false;
  // DCs that still hold the object keep it alive until they let it go.
  return Unregister(obj);
}

DWORD GetObjectType(HGDIOBJ obj) {
  auto o = Lookup(obj);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::DC: return static_cast<DCObj&>(*o).memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

DWORD GetObjectType(HDC dc) { return GetObjectType(reinterpret_cast<HGDIOBJ>(dc)); }

namespace {

// A null buf asks for the size of the record. Otherwise the record is cut to fit: size 10 for a
// 16-byte record copies and returns 10, and a size of zero or less copies nothing and returns 0.
int CopyOut(const void* src, int srcSize, int size, void* buf) {
  if (!buf) return srcSize;
  int n = std::min(size, srcSize);
  if (n <= 0) return 0;
  std::memcpy(buf, src, static_cast<std::size_t>(n));
  return n;
}

BITMAP BitmapRecord(const BitmapObj& b) {
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = b.surface.width;
  bm.bmHeight = b.surface.height;
  int bits = b.surface.width * b.surface.bpp;
  // DIB rows are reported in multiples of 4 bytes, others in multiples of 2: 10 pixels of 1 bit
  // give 4 and 2. NewBitmap pads the storage to 4 in both cases, so this is not the pitch to walk
  // the storage with.
  bm.bmWidthBytes = b.dib ? ((bits + 31) / 32) * 4 : ((bits + 15) / 16) * 2;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(b.surface.bpp);
  // The lowest address of the pixels, which in a bottom-up bitmap is the bottom row.
  bm.bmBits = b.dib ? b.storage.get() : nullptr;
  return bm;
}

}  // namespace

int GetObject(HGDIOBJ obj, int size, void* buf) {
  auto o = Lookup(obj);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::Pen: {
      auto& p = static_cast<PenObj&>(*o);
      LOGPEN lp{p.style, {p.width, 0}, p.color};
      return CopyOut(&lp, sizeof lp, size, buf);
    }
    case Kind::Brush: {
      auto& b = static_cast<BrushObj&>(*o);
      // The last field depends on the style: the hatch number, the handle of the pattern's bitmap,
      // or 0. CreateBrushIndirect reads it the same way.
      LOGBRUSH lb{b.style, b.sysIndex >= 0 ? GetSysColor(b.sysIndex) : b.color,
                  b.style == BS_HATCHED ? static_cast<std::uintptr_t>(b.hatch)
                  : b.patternBitmap   ? b.patternBitmap->id
                                      : 0};
      return CopyOut(&lb, sizeof lb, size, buf);
    }
    case Kind::Font: {
      auto& f = static_cast<FontObj&>(*o);
      return CopyOut(&f.lf, sizeof f.lf, size, buf);
    }
    case Kind::Bitmap: {
      auto& b = static_cast<BitmapObj&>(*o);
      // size picks the record even when buf is null: a DIB gives a DIBSECTION only if a whole one
      // fits, and otherwise a BITMAP.
      if (b.dib && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = BitmapRecord(b);
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.surface.width;
        // A negative height marks a top-down DIB.
        ds.dsBmih.biHeight = b.topDown ? -b.surface.height : b.surface.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = static_cast<WORD>(b.surface.bpp);
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage =
            static_cast<DWORD>(std::abs(ds.dsBm.bmWidthBytes * b.surface.height));
        ds.dsBmih.biClrUsed = static_cast<DWORD>(b.surface.palette.size());
        for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = b.surface.masks[i];
        return CopyOut(&ds, sizeof ds, size, buf);
      }
      BITMAP bm = BitmapRecord(b);
      return CopyOut(&bm, sizeof bm, size, buf);
    }
    case Kind::Palette: {
      WORD entries = 0;
      return CopyOut(&entries, sizeof entries, size, buf);
    }
    default: return 0;
  }
}

// Only the style bits are kept, and a style past PS_INSIDEFRAME becomes solid. The width is held
// to 0 to 1024, so -5 becomes 0, and the colour loses its top byte.
HPEN CreatePen(int style, int width, COLORREF color) {
  auto p = std::make_shared<PenObj>();
  UINT s = static_cast<UINT>(style) & PS_STYLE_MASK;
  if (s > PS_INSIDEFRAME) s = PS_SOLID;
  p->style = s;
  p->width = std::clamp(width, 0, 1024);
  p->color = color & 0xFFFFFF;
  return reinterpret_cast<HPEN>(Register(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.X, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<BrushObj>();
  b->color = color & 0xFFFFFF;
  return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_shared<BrushObj>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color & 0xFFFFFF;
  b->mono = true;
  b->pw = b->ph = 8;
  b->pattern.resize(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // h is the bottom row and v the right column; f runs down from the top left corner and d up
      // from the bottom left. For HS_CROSS, x = 7 and y = 2 sets v, so that cell is stored as 0.
      bool h = y == 7, v = x == 7, f = x == y, d = x + y == 7;
      bool on = hatch == HS_HORIZONTAL ? h
                : hatch == HS_VERTICAL ? v
                : hatch == HS_FDIAGONAL ? f
                : hatch == HS_BDIAGONAL ? d
                : hatch == HS_CROSS ? (h || v)
                                    : (f || d);
      // In the pattern, 0 stands for the hatch colour and 1 for the background.
      b->pattern[y * 8 + x] = on ? 0 : 1;
    }
  return reinterpret_cast<HBRUSH>(Register(b));
}

// The pixels are copied now, so drawing into the bitmap later does not change the brush. An empty
// bitmap is refused, so pw and ph are never zero here.
HBRUSH CreatePatternBrush(HBITMAP bmp) {
  auto src = GetBitmap(bmp);
  if (!src || src->surface.width == 0 || src->surface.height == 0) return nullptr;
  auto b = std::make_shared<BrushObj>();
  b->style = BS_PATTERN;
  const Surface& s = src->surface;
  b->pw = s.width;
  b->ph = s.height;
  b->mono = s.bpp == 1;
  b->pattern.resize(static_cast<std::size_t>(s.width) * s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t v;
      // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted right by 7
      // - 2 = 5.
      if (b->mono) v = (s.row(y)[x >> 3] >> (7 - (x & 7))) & 1;
      else v = ReadPixel(s, x, y);
      b->pattern[static_cast<std::size_t>(y) * s.width + x] = v;
    }
  // Keeps the bitmap alive as long as the brush, since GetObject reads its id.
  b->patternBitmap = src;
  return reinterpret_cast<HBRUSH>(Register(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: {
      // A new object rather than the stock NULL_BRUSH, so deleting it really removes it.
      auto b = std::make_shared<BrushObj>();
      b->style = BS_NULL;
      return reinterpret_cast<HBRUSH>(Register(b));
    }
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

// Puts an object into the DC and returns the one it replaces, so that the caller can select it
// back. The DC holds its own reference, which is why a pen or brush may be deleted while still
// selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto o = Lookup(obj);
  if (!dc || !o) return nullptr;
  DCState& st = dc->st;
  switch (o->kind) {
    case Kind::Pen: {
      // This copy keeps the replaced pen alive until its handle has been read; if the pen was
      // deleted while selected, it may be the last reference.
      auto old = st.pen;
      st.pen = std::static_pointer_cast<PenObj>(o);
      return HandleOf<HGDIOBJ>(*old);
    }
    case Kind::Brush: {
      auto old = st.brush;
      st.brush = std::static_pointer_cast<BrushObj>(o);
      return HandleOf<HGDIOBJ>(*old);
    }
    case Kind::Font: {
      auto old = st.font;
      st.font = std::static_pointer_cast<FontObj>(o);
      return HandleOf<HGDIOBJ>(*old);
    }
    case Kind::Palette: {
      auto old = st.palette;
      st.palette = std::static_pointer_cast<PaletteObj>(o);
      return HandleOf<HGDIOBJ>(*old);
    }
    case Kind::Region: {
      // The result is the code from SelectClipRgn and not a handle, so it must not be selected
      // back.
      int r = SelectClipRgn(hdc, reinterpret_cast<HRGN>(obj));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(r));
    }
    case Kind::Bitmap: {
      if (!dc->memory) return nullptr;
      auto bmp = std::static_pointer_cast<BitmapObj>(o);
      // Without this test, selecting a bitmap again into its own DC would be refused below, as its
      // count is already above zero.
      if (bmp == st.bitmap) return obj;
      // A bitmap can be selected into one DC at a time (the stock one into any).
      if (bmp->selectedCount > 0 && !bmp->stock) return nullptr;
      auto old = st.bitmap;
      // Both counts must move together with st.bitmap: one left too high would block DeleteObject
      // and later selections of that bitmap.
      ++bmp->selectedCount;
      if (old) --old->selectedCount;
      st.bitmap = bmp;
      dc->invalidateClip();
      return old ? HandleOf<HGDIOBJ>(*old) : nullptr;
    }
    default: return nullptr;
  }
}

// Pen, brush, font and palette are dereferenced without a test, so the DC must have been through
// SetDefaultObjects or an equal set-up. Only the bitmap may be null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return nullptr;
  const DCState& st = dc->st;
  switch (type) {
    case OBJ_PEN: return HandleOf<HGDIOBJ>(*st.pen);
    case OBJ_BRUSH: return HandleOf<HGDIOBJ>(*st.brush);
    case OBJ_FONT: return HandleOf<HGDIOBJ>(*st.font);
    case OBJ_PAL: return HandleOf<HGDIOBJ>(*st.palette);
    case OBJ_BITMAP: return st.bitmap ? HandleOf<HGDIOBJ>(*st.bitmap) : nullptr;
    default: return nullptr;
  }
}

HPALETTE SelectPalette(HDC hdc, HPALETTE pal, bool) {
  return reinterpret_cast<HPALETTE>(SelectObject(hdc, pal));
}

// Reports that no entries were remapped, in keeping with the zero entries GetObject gives for a
// palette.
UINT RealizePalette(HDC) { return 0; }

}  // namespace platform
