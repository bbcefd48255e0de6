// Cursors and icons: standard shapes, the shared system icons, cursors made
// from monochrome planes or pixels, drawing icons, and the current screen
// cursor.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/internal.h"
#include "platform/user/system.h"
#include "platform/user/system_icons.h"

namespace platform {

using namespace user_internal;

namespace {

// Keeps made cursors and icons in one table and hands out numeric handles for them, so a cursor
// and an icon are the same kind of object here. The creating functions build a CursorImage and
// pass it to Add; drawing, GetCursorImage and GetIconInfo look the handle up again and fail when
// it is gone. Standard cursors have no entry in the table. SetCursor and ShowCursor share the
// current cursor and the show count, and from these two decide what the backend displays.
struct CursorState {
  std::map<std::uintptr_t, std::unique_ptr<CursorImage>> cursors;
  std::map<std::string, HCURSOR> resources;
  std::map<int, HICON> systemIcons;  // by IDI_ id
  std::set<std::uintptr_t> shared;   // never destroyed
  // Handles of made images count up from 0x20000 (131072), above the standard ids (32512 to
  // 32651), so GetCursorImage can tell the two kinds apart by value. A number is not handed out
  // twice, so a destroyed handle finds nothing.
  std::uintptr_t next = 0x20000;
  HCURSOR current = nullptr;
  // The cursor shows while this is zero or more; a single hide from the start makes it -1.
  int showCount = 0;
};

CursorState& TheCursorState() {
  static CursorState s;
  return s;
}

// The table owns the image from here until DestroyCursor erases its id.
HCURSOR Add(std::unique_ptr<CursorImage> image) {
  CursorState& c = TheCursorState();
  std::uintptr_t id = c.next++;
  c.cursors.emplace(id, std::move(image));
  return reinterpret_cast<HCURSOR>(id);
}

}  // namespace

// Makes no object, which is why DrawIconEx, GetIconInfo and DestroyCursor find nothing for such a
// handle and return false.
HCURSOR LoadCursor(HINSTANCE, int id) {
  static const int known[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW,
                              IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                              IDC_NO, IDC_HAND, IDC_APPSTARTING, IDC_HELP};
  for (int k : known) {
    // Standard cursors are shared handles equal to their ids.
    if (k == id) return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
  }
  return nullptr;
}

// Builds the picture on the first request for an id and answers later requests from systemIcons.
// IDI_ERROR, IDI_WARNING and IDI_INFORMATION need no entries, being equal to ids in the list.
HICON LoadIcon(HINSTANCE instance, int id) {
  static const std::pair<int, SystemIcon> known[] = {
      {IDI_APPLICATION, SystemIcon::Application}, {IDI_HAND, SystemIcon::Hand},
      {IDI_QUESTION, SystemIcon::Question},       {IDI_EXCLAMATION, SystemIcon::Exclamation},
      {IDI_ASTERISK, SystemIcon::Asterisk}};
  if (instance) return nullptr;
  CursorState& c = TheCursorState();
  if (auto it = c.systemIcons.find(id); it != c.systemIcons.end()) return it->second;
  for (const auto& [k, icon] : known) {
    if (k != id) continue;
    // Kept with straight alpha like every made picture.
    std::vector<std::uint32_t> pixels = SystemIconPixels(icon);
    // Divides each colour by its alpha, since DrawIconEx multiplies it in again: 64 at alpha 128
    // becomes (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0 instead of a division by zero, and the
    // cap keeps a result from spilling into the next channel.
    for (std::uint32_t& p : pixels) {
      const std::uint32_t a = p >> 24;
      auto unscale = [a](std::uint32_t v) { return a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) : 0; };
      p = a << 24 | unscale(p >> 16 & 0xFF) << 16 | unscale(p >> 8 & 0xFF) << 8 | unscale(p & 0xFF);
    }
    HICON handle = CreateCursorFromPixels(kSystemIconSize / 2, kSystemIconSize / 2, kSystemIconSize,
                                          kSystemIconSize, pixels.data());
    if (!handle) return nullptr;
    // Without this mark DestroyCursor would erase the image while systemIcons still handed out its
    // handle.
    c.shared.insert(reinterpret_cast<std::uintptr_t>(handle));
    c.systemIcons.emplace(id, handle);
    return handle;
  }
  return nullptr;
}

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  if (!name) return nullptr;
  auto it = TheCursorState().resources.find(name);
  return it == TheCursorState().resources.end() ? nullptr : it->second;
}

// The map holds just the handle; registering a name again replaces the earlier one.
void RegisterCursorResource(const char* name, HCURSOR cursor) {
  if (name) TheCursorState().resources[name] = cursor;
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height,
                     const void* andPlane, const void* xorPlane) {
  if (width <= 0 || height <= 0 || !andPlane || !xorPlane) return nullptr;
  auto image = std::make_unique<CursorImage>();
  image->width = width;
  image->height = height;
  image->hotSpot = POINT{xHotSpot, yHotSpot};
  image->pixels.resize(static_cast<std::size_t>(width) * height);
  // Rounds a row up to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
  int rowBytes = ((width + 15) / 16) * 2;
  auto andBits = static_cast<const unsigned char*>(andPlane);
  auto xorBits = static_cast<const unsigned char*>(xorPlane);
  const std::size_t planeBytes = static_cast<std::size_t>(rowBytes) * height;
  // The planes are kept beside the pixels because the 32-bit form cannot express inverting;
  // GetIconInfo gives them back unchanged.
  image->andPlane.assign(andBits, andBits + planeBytes);
  image->xorPlane.assign(xorBits, xorBits + planeBytes);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of the row's second
      // byte.
      int byte = y * rowBytes + x / 8;
      int bit = 7 - (x % 8);
      bool a = (andBits[byte] >> bit) & 1;
      bool b = (xorBits[byte] >> bit) & 1;
      // AND 0 takes the XOR colour; AND 1 with XOR 1 inverts, shown as black.
      std::uint32_t px = 0;
      // AND 1 with XOR 0 matches neither branch and stays 0, fully transparent.
      if (!a) px = b ? 0xFFFFFFFFu : 0xFF000000u;
      else if (b) px = 0xFF000000u;
      image->pixels[static_cast<std::size_t>(y) * width + x] = px;
    }
  }
  return Add(std::move(image));
}

HCURSOR CreateCursorFromPixels(int xHotSpot, int yHotSpot, int width, int height,
                               const std::uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return nullptr;
  auto image = std::make_unique<CursorImage>();
  image->width = width;
  image->height = height;
  image->hotSpot = POINT{xHotSpot, yHotSpot};
  image->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
  return Add(std::move(image));
}

// A shared handle reports success but stays alive. Other handles succeed just once, while they are
// in the table; null and standard cursors give false.
bool DestroyCursor(HCURSOR cursor) {
  const auto id = reinterpret_cast<std::uintptr_t>(cursor);
  if (TheCursorState().shared.count(id)) return true;
  return TheCursorState().cursors.erase(id) > 0;
}

bool DestroyIcon(HICON icon) { return DestroyCursor(icon); }

bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH background, UINT flags) {
  if (!dc || (flags & DI_NORMAL) != DI_NORMAL) return false;
  auto it = TheCursorState().cursors.find(reinterpret_cast<std::uintptr_t>(icon));
  if (it == TheCursorState().cursors.end()) return false;
  const CursorImage& image = *it->second;
  const int w = image.width, h = image.height;
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : w;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : h;
  if (background) {
    const RECT r{x, y, x + cx, y + cy};
    FillRect(dc, &r, background);
  }
  BITMAPINFO bi{};
  // The negative height makes the rows run from the top down like image.pixels, and 32-bit rows
  // need no padding, so index i is the same pixel in both buffers.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* raw = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0);
  if (!bmp) return false;
  auto* bits = static_cast<std::uint32_t*>(raw);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t p = image.pixels[i], a = p >> 24;
    // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by alpha: 128 at alpha 128
    // becomes (128 * 128 + 127) / 255 = 64.
    auto scale = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    bits[i] = a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
  }
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const bool drawn = AlphaBlend(dc, x, y, cx, cy, mem, 0, 0, w, h, blend);
  // The bitmap has to leave the device context before DeleteObject can free it.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
  return drawn;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }

// A change made while the cursor is hidden is only remembered; ShowCursor passes it to the backend
// once the count is back at zero.
HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& c = TheCursorState();
  HCURSOR old = c.current;
  if (cursor != old) {
    c.current = cursor;
    if (Backend* b = Globals().backend; b && c.showCount >= 0) b->SetCursorShape(cursor);
  }
  return old;
}

HCURSOR GetCursor() { return TheCursorState().current; }

// Calls nest: after two hides the count is -2, the first show leaves it at -1, still hidden, and
// the second brings the cursor back.
int ShowCursor(bool show) {
  CursorState& c = TheCursorState();
  c.showCount += show ? 1 : -1;
  if (Backend* b = Globals().backend) b->SetCursorShape(c.showCount >= 0 ? c.current : nullptr);
  return c.showCount;
}

// A standard cursor fills in just its id, leaving the size zero and the pixels empty. A made one
// is copied, so the result outlives the handle.
bool GetCursorImage(HCURSOR cursor, CursorImage& out) {
  auto id = reinterpret_cast<std::uintptr_t>(cursor);
  if (id >= IDC_ARROW && id <= IDC_HELP) {
    out = CursorImage{};
    out.standardId = static_cast<int>(id);
    return true;
  }
  auto it = TheCursorState().cursors.find(id);
  if (it == TheCursorState().cursors.end()) return false;
  out = *it->second;
  return true;
}

bool GetIconInfo(HCURSOR cursor, ICONINFO* info) {
  if (!info) return false;
  auto it = TheCursorState().cursors.find(reinterpret_cast<std::uintptr_t>(cursor));
  if (it == TheCursorState().cursors.end()) return false;
  const CursorImage& image = *it->second;
  const int w = image.width, h = image.height;
  *info = ICONINFO{};
  info->xHotspot = static_cast<DWORD>(image.hotSpot.X);
  info->yHotspot = static_cast<DWORD>(image.hotSpot.Y);
  if (!image.andPlane.empty()) {
    // The kept planes already have the 16-bit row padding CreateBitmap expects, so joining the
    // buffers gives a bitmap of 2 * h rows.
    std::vector<std::uint8_t> planes(image.andPlane);
    planes.insert(planes.end(), image.xorPlane.begin(), image.xorPlane.end());
    info->hbmMask = CreateBitmap(w, 2 * h, 1, 1, planes.data());
    return info->hbmMask != nullptr;
  }
  const int rowBytes = ((w + 15) / 16) * 2;
  // Bits start at 0, meaning opaque, and only pixels with alpha 0 set theirs: x = 10 sets 0x80 >>
  // 2 = 0x20 in the row's second byte.
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(rowBytes) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((image.pixels[static_cast<std::size_t>(y) * w + x] >> 24) == 0)
        mask[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  info->hbmMask = CreateBitmap(w, h, 1, 1, mask.data());
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  info->hbmColor = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bits) std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
  return info->hbmMask && info->hbmColor;
}

}  // namespace platform
