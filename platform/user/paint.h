// Invalidation and update regions.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

enum : UINT {
  RDW_INVALIDATE = 0x0001, RDW_INTERNALPAINT = 0x0002, RDW_ERASE = 0x0004,
  RDW_VALIDATE = 0x0008, RDW_NOINTERNALPAINT = 0x0010, RDW_NOERASE = 0x0020,
  RDW_NOCHILDREN = 0x0040, RDW_ALLCHILDREN = 0x0080, RDW_UPDATENOW = 0x0100,
  RDW_ERASENOW = 0x0200, RDW_FRAME = 0x0400, RDW_NOFRAME = 0x0800,
};

// Rectangles are in client coordinates; null means the whole client area.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool ValidateRect(HWND hwnd, const RECT* rect);
bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase);
bool UpdateWindow(HWND hwnd);
bool RedrawWindow(HWND hwnd, const RECT* rect, UINT flags);
// Regions are in client coordinates.
bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase);
bool ValidateRgn(HWND hwnd, HRGN rgn);
int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase);

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = 0;
  RECT rcPaint;
};
// Takes the update region, sends WM_NCPAINT and WM_ERASEBKGND when pending,
// and gives a DC clipped to what needs painting.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

enum : DWORD {
  DCX_WINDOW = 0x1, DCX_CACHE = 0x2, DCX_PARENTCLIP = 0x20, DCX_CLIPSIBLINGS = 0x10,
  DCX_CLIPCHILDREN = 0x8, DCX_EXCLUDERGN = 0x40, DCX_INTERSECTRGN = 0x80,
  DCX_LOCKWINDOWUPDATE = 0x400, DCX_USESTYLE = 0x10000,
};
// Window DCs draw into the top-level window's store: reading pixels back,
// clipping of children and siblings and window regions all apply. A clip
// region for GetDCEx is in screen coordinates and is taken over.
HDC GetDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// True when nothing of the window's client area shows, so that a DC of the
// client (GetDCEx without flags) would have an empty clip; answered without
// making that DC.
bool IsClientHidden(HWND hwnd);
HWND WindowFromDC(HDC dc);

enum : UINT { SW_SCROLLCHILDREN = 0x1, SW_INVALIDATE = 0x2, SW_ERASE = 0x4 };
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags);
bool ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// Window regions, in window coordinates; the system takes over the region.
int SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw);
int GetWindowRgn(HWND hwnd, HRGN rgn);

// Per-pixel alpha layered windows: the source's premultiplied pixels become
// the window's picture.
bool UpdateLayeredWindow(HWND hwnd, HDC screen, const POINT* position, const SIZE* size, HDC src,
                         const POINT* srcPos, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);

}  // namespace platform
