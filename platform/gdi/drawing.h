// The classic drawing helpers: 3D edges, frame controls (scroll arrows, size
// grip, check and radio images, caption buttons), the focus rectangle, and
// the system check-box bitmap. Colours come from the system colours.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace platform {

enum : UINT {
  BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
  BDR_OUTER = 0x3, BDR_INNER = 0xC, BDR_RAISED = 0x5, BDR_SUNKEN = 0xA,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum : UINT {
  BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_TOPLEFT = 0x3,
  BF_BOTTOMRIGHT = 0xC, BF_RECT = 0xF, BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000,
  BF_FLAT = 0x4000, BF_MONO = 0x8000,
};
// Draws the edge's bands on the chosen sides; with BF_ADJUST rect is moved in
// past them.
bool DrawEdge(HDC dc, TRect* rect, UINT edge, UINT flags);

enum : UINT { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4 };
enum : UINT {
  DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1, DFCS_CAPTIONMAX = 0x2,
  DFCS_CAPTIONRESTORE = 0x3, DFCS_CAPTIONHELP = 0x4,
  DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
  DFCS_SCROLLCOMBOBOX = 0x5, DFCS_SCROLLSIZEGRIP = 0x8, DFCS_SCROLLSIZEGRIPRIGHT = 0x10,
  DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIOIMAGE = 0x1, DFCS_BUTTONRADIOMASK = 0x2,
  DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8, DFCS_BUTTONPUSH = 0x10,
  DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_TRANSPARENT = 0x800,
  DFCS_HOT = 0x1000, DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000,
};
bool DrawFrameControl(HDC dc, TRect* rect, UINT type, UINT state);

// Inverts every other pixel of the rectangle's one-pixel frame (on a checker
// aligned to the device), so drawing it twice removes it.
bool DrawFocusRect(HDC dc, const TRect* rect);

// The system bitmaps; OBM_CHECKBOXES holds 4 by 3 check and radio glyphs of
// CheckBoxGlyphSize pixels. The caller deletes the bitmap.
constexpr int OBM_CHECKBOXES = 32759;
constexpr int CheckBoxGlyphSize = 13;
HBITMAP LoadSystemBitmap(int id);

}  // namespace platform
