// Cursors and icons: the standard cursor shapes, the system icons, cursors
// and icons made from bitmaps, drawing icons, and the cursor shown on the
// screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

// Standard cursor ids (LoadCursor with a null instance).
enum : int {
  IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
  IDC_UPARROW = 32516, IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644,
  IDC_SIZENS = 32645, IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649,
  IDC_APPSTARTING = 32650, IDC_HELP = 32651,
};

// System icon ids (LoadIcon with a null instance).
enum : int {
  IDI_APPLICATION = 32512, IDI_HAND = 32513, IDI_QUESTION = 32514, IDI_EXCLAMATION = 32515,
  IDI_ASTERISK = 32516, IDI_ERROR = IDI_HAND, IDI_WARNING = IDI_EXCLAMATION, IDI_INFORMATION = IDI_ASTERISK,
};

HCURSOR LoadCursor(HINSTANCE instance, int id);
// A system icon (null instance): the same shared 32 by 32 handle each time,
// never destroyed. Null for an unknown id or another instance.
HICON LoadIcon(HINSTANCE instance, int id);
// A monochrome cursor from AND and XOR planes (rows padded to 16 bits, as the
// platform lays them out).
HCURSOR CreateCursor(HINSTANCE instance, int xHotSpot, int yHotSpot, int width, int height,
                     const void* andPlane, const void* xorPlane);
// A cursor from premultiplied BGRA pixels.
HCURSOR CreateCursorFromPixels(int xHotSpot, int yHotSpot, int width, int height,
                               const std::uint32_t* pixels);
// A cursor resource of the program by name (null when none is registered);
// the same shared handle each time.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Makes `name` a cursor resource of the program showing `cursor`.
void RegisterCursorResource(const char* name, HCURSOR cursor);
// Both do nothing to a shared system icon.
bool DestroyCursor(HCURSOR cursor);
bool DestroyIcon(HICON icon);

// DrawIconEx flags.
enum : UINT { DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3, DI_DEFAULTSIZE = 8 };
// Draws an icon or made cursor blended over the device context at (x, y),
// stretched to cx by cy; a zero size takes the icon's own, or the system
// icon size with DI_DEFAULTSIZE. A background brush fills the rectangle
// first. Only the whole picture (DI_NORMAL) is drawn; false for other flags
// and for a standard cursor, whose shape only the backend knows.
bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags);
// DrawIconEx at the system icon size.
bool DrawIcon(HDC dc, int x, int y, HICON icon);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(bool show);

// What a backend needs to show a cursor: a standard id (0 for a made one),
// and for made cursors the pixels (straight alpha, BGRA) and the hot spot.
struct CursorImage {
  int standardId = 0;
  int width = 0;
  int height = 0;
  POINT hotSpot;
  std::vector<std::uint32_t> pixels;
  // A cursor made from AND and XOR planes keeps them (rows padded to 16
  // bits, top row first).
  std::vector<std::uint8_t> andPlane;
  std::vector<std::uint8_t> xorPlane;
};
bool GetCursorImage(HCURSOR cursor, CursorImage& out);

// The bitmaps of a made cursor: for one made from planes a monochrome mask
// of double height (AND plane above, XOR plane below) and no colour bitmap;
// for one made from pixels a 32-bit colour bitmap and a monochrome AND mask
// (1 where the pixel is fully transparent). The caller deletes them. False
// for a standard cursor, whose shape the backend draws, and for no cursor.
struct ICONINFO {
  BOOL fIcon = 0;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;
};
bool GetIconInfo(HCURSOR cursor, ICONINFO* info);

}  // namespace platform
