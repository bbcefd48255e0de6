// The graphics layer: device contexts, pens, brushes, regions, bitmaps,
// shapes and blits, with the platform's names, semantics and pixel rules.
//
// Coordinates given to drawing calls are logical; device = logical - window
// origin + viewport origin (translation only). Clip regions given to
// SelectClipRgn and returned by GetClipRgn are in device coordinates.
//
// All calls may be made from any thread, but one DC must be used by one
// thread at a time.
#pragma once

#include <cstddef>

#include "platform/gdi/gdi_types.h"

namespace platform {

// --- Objects ---------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
bool DeleteObject(HGDIOBJ obj);
// Fills buf with LOGPEN, LOGBRUSH, LOGFONT, BITMAP or DIBSECTION; returns the
// bytes written, or the size needed when buf is null; 0 for a bad handle.
int GetObject(HGDIOBJ obj, int size, void* buf);
DWORD GetObjectType(HGDIOBJ obj);
DWORD GetObjectType(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// --- Device contexts ---------------------------------------------------------
// A memory DC; with a null dc it is compatible with the screen (32 bits per
// pixel). A new memory DC holds a 1 by 1 monochrome bitmap until another is
// selected.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A positive number restores that saved state (dropping later ones); a
// negative one counts back from the latest.
bool RestoreDC(HDC dc, int saved);
bool SetWindowOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetWindowOrgEx(HDC dc, TPoint* p);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetViewportOrgEx(HDC dc, TPoint* p);
bool OffsetWindowOrgEx(HDC dc, int dx, int dy, TPoint* old);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, TPoint* old);
// The DC's origin on its surface (a window DC's client origin).
bool GetDCOrgEx(HDC dc, TPoint* p);
bool LPtoDP(HDC dc, TPoint* pts, int count);
bool DPtoLP(HDC dc, TPoint* pts, int count);
int GetDeviceCaps(HDC dc, int index);
enum : int {
  HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24, LOGPIXELSX = 88,
  LOGPIXELSY = 90, SIZEPALETTE = 104,
};
// The screen as measuring DCs see it.
constexpr int ScreenPixelsPerInch = 96;

COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
bool SetBrushOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetBrushOrgEx(HDC dc, TPoint* p);
COLORREF SetDCBrushColor(HDC dc, COLORREF c);
COLORREF GetDCBrushColor(HDC dc);
COLORREF SetDCPenColor(HDC dc, COLORREF c);
COLORREF GetDCPenColor(HDC dc);
bool GetCurrentPositionEx(HDC dc, TPoint* p);

// --- Clipping ----------------------------------------------------------------
// rgn is copied; null removes the clip region.
int SelectClipRgn(HDC dc, HRGN rgn);
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
// 1 and a copy in rgn (device coordinates) when there is a clip region; 0
// when there is none; -1 on error.
int GetClipRgn(HDC dc, HRGN rgn);
int GetClipBox(HDC dc, TRect* r);  // logical coordinates
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
bool RectVisible(HDC dc, const TRect* r);
bool PtVisible(HDC dc, int x, int y);
// The region actually drawn into, in device coordinates: clip region, the
// visible region set by the window system, and the surface bounds.
int GetRandomRgn(HDC dc, HRGN rgn, int which);
enum : int { SYSRGN = 4 };

// --- Regions -----------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const TRect* r);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const TRect* r);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
HRGN CreatePolygonRgn(const TPoint* pts, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const TPoint* pts, const int* counts, int polys, int fillMode);
bool SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, TRect* r);
bool EqualRgn(HRGN a, HRGN b);
bool PtInRegion(HRGN rgn, int x, int y);
bool RectInRegion(HRGN rgn, const TRect* r);
// The region's rectangles, banded (top to bottom, left to right).
int GetRegionRects(HRGN rgn, TRect* out, int max);
bool FillRgn(HDC dc, HRGN rgn, HBRUSH br);
bool PaintRgn(HDC dc, HRGN rgn);
bool FrameRgn(HDC dc, HRGN rgn, HBRUSH br, int w, int h);
bool InvertRgn(HDC dc, HRGN rgn);

// --- Paths ---------------------------------------------------------------------
// Between BeginPath and EndPath, MoveToEx, LineTo, Polyline, PolylineTo,
// Polygon, PolyPolygon and Rectangle draw nothing and add figures to the
// DC's path (a rectangle as its four corners), and text output adds the
// outlines of its glyphs (text.h). Points are kept in device coordinates.
// PathToRegion turns the closed path into a region (device coordinates,
// every figure closed, the DC's fill mode) and discards the path; null
// while the path is open or when there is none. The calls that use the
// path (PathToRegion, StrokePath, FillPath, StrokeAndFillPath,
// SelectClipPath) fail while it is open or when there is none, and discard
// it when they succeed.
bool BeginPath(HDC dc);
bool EndPath(HDC dc);
bool AbortPath(HDC dc);
bool CloseFigure(HDC dc);
HRGN PathToRegion(HDC dc);
// Draws the figures with the current pen (closed figures back to their first
// point), as Polyline would.
bool StrokePath(HDC dc);
// Fills the figures, each closed, with the current brush and the DC's fill
// mode and binary raster operation.
bool FillPath(HDC dc);
// FillPath, then StrokePath of the same figures.
bool StrokeAndFillPath(HDC dc);
// Combines the region of the path with the clip region (RGN_AND, RGN_OR,
// RGN_XOR, RGN_DIFF, RGN_COPY), as ExtSelectClipRgn does.
bool SelectClipPath(HDC dc, int mode);

// --- Pens and brushes ----------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The bitmap is copied. A monochrome pattern takes the DC's text colour for 0
// bits and its background colour for 1 bits when used.
HBRUSH CreatePatternBrush(HBITMAP bmp);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// Shared brushes that follow the system colours; DeleteObject ignores them.
HBRUSH GetSysColorBrush(int index);

// --- Shapes --------------------------------------------------------------------
bool MoveToEx(HDC dc, int x, int y, TPoint* old);
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const TPoint* pts, int count);
bool PolylineTo(HDC dc, const TPoint* pts, int count);
bool PolyPolyline(HDC dc, const TPoint* pts, const DWORD* counts, int polys);
bool Polygon(HDC dc, const TPoint* pts, int count);
bool PolyPolygon(HDC dc, const TPoint* pts, const int* counts, int polys);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const TRect* r, HBRUSH br);
int FrameRect(HDC dc, const TRect* r, HBRUSH br);
bool InvertRect(HDC dc, const TRect* r);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
bool SetPixelV(HDC dc, int x, int y, COLORREF c);
// CLR_INVALID outside the surface or the clip.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF GetNearestColor(HDC dc, COLORREF c);

// --- Blits ---------------------------------------------------------------------
bool PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
// Colour to monochrome: pixels of the source's background colour become 1
// (white), all others 0. Monochrome to colour: 0 bits take the destination's
// text colour, 1 bits its background colour.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
// Source pixels where the monochrome mask has 1 bits use foreRop, others
// backRop; rop packs them as MAKEROP4(fore, back).
bool MaskBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, HBITMAP mask, int mx,
             int my, DWORD rop);
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) { return ((back << 8) & 0xFF000000) | fore; }
// Source-over blending of a 32-bit source (premultiplied when AC_SRC_ALPHA).
bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                BLENDFUNCTION bf);
bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    COLORREF transparent);

struct TRIVERTEX {
  LONG x;
  LONG y;
  WORD Red;
  WORD Green;
  WORD Blue;
  WORD Alpha;
};
struct GRADIENT_RECT {
  DWORD UpperLeft;
  DWORD LowerRight;
};
enum : DWORD { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1 };
bool GradientFill(HDC dc, const TRIVERTEX* v, DWORD nv, const GRADIENT_RECT* rects, DWORD nr,
                  DWORD mode);

// --- Bitmaps -------------------------------------------------------------------
// The most pixel memory one bitmap may take: 256 MiB (8192 x 8192 at 32 bits).
// Calls that would make a larger bitmap, and image decoders whose file declares
// one, fail before allocating anything.
constexpr std::size_t MaxBitmapBytes = std::size_t{256} << 20;
// Device-dependent bitmap; bits (rows top-down, each padded to 16 bits) may be
// null.
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits);
// Matches the format of the bitmap selected into dc (the screen's 32 bits for
// a null dc or a surface DC).
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);
// A DIB section: *bits receives the pixel memory, rows padded to 32 bits,
// bottom-up unless biHeight is negative.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* bmi, UINT usage, void** bits, void* section,
                         DWORD offset);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* bih, DWORD init, const void* bits,
                       const BITMAPINFO* bmi, UINT usage);
enum : DWORD { CBM_INIT = 4 };
// Reads scan lines of bmp into bits in the format described by bmi. With null
// bits and a zero biBitCount it fills in the bitmap's own format. Returns the
// number of lines copied.
int GetDIBits(HDC dc, HBITMAP bmp, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bmp, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* bmi, UINT usage);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD w, DWORD h, int sx, int sy, UINT start,
                      UINT lines, const void* bits, const BITMAPINFO* bmi, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);
bool GetBitmapDimensionEx(HBITMAP bmp, TSize* size);
// Whether every write to a DIB section's memory made outside these calls is
// seen: always, the memory is the bitmap.
bool GdiFlush();

// A copy of a bitmap (IMAGE_BITMAP; other types give null), of its size when
// cx and cy are 0, else stretched to cx x cy; LR_CREATEDIBSECTION makes a
// DIB section of the source's depth (colour table included). The caller
// deletes it.
enum : UINT { IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2 };
enum : UINT { LR_DEFAULTCOLOR = 0x0, LR_MONOCHROME = 0x1, LR_COPYRETURNORG = 0x4, LR_CREATEDIBSECTION = 0x2000 };
HGDIOBJ CopyImage(HGDIOBJ image, UINT type, int cx, int cy, UINT flags);

// --- Palettes (only meaningful for 8-bit targets, which this layer draws as
// true colour) ------------------------------------------------------------------
HPALETTE SelectPalette(HDC dc, HPALETTE pal, bool forceBackground);
UINT RealizePalette(HDC dc);

}  // namespace platform
