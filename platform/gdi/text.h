// Fonts and text output: logical fonts, metrics, extents, TextOut and its
// variants, and DrawText.
//
// Narrow text is UTF-8 (the platform's narrow code page here); lengths and
// character positions of the narrow calls count bytes, and a character's
// bytes share one position value. Wide text is UTF-16. A length of -1 means
// up to the terminating zero.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"

namespace platform {

// Heights and widths beyond this many pixels (either sign) are drawn and
// measured as this many: one glyph of a larger font would take seconds and
// gigabytes to render. GetObject still returns the LOGFONT as given.
constexpr int MaxFontHeight = 2048;

HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face);

bool GetTextMetrics(HDC dc, TEXTMETRIC* tm);
// The face name of the selected font as asked for; returns its length.
int GetTextFace(HDC dc, int size, char* name);
// The family of the face the selected font resolved to (for tests and
// diagnostics).
std::string GetResolvedFontFamily(HDC dc);

UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
// Spreads extra pixels over the next output's break characters (spaces).
bool SetTextJustification(HDC dc, int extra, int breaks);

bool GetTextExtentPoint32(HDC dc, const char* text, int len, TSize* size);
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int len, TSize* size);
// fit (characters that fit in maxExtent) and dx (cumulative extent at the end
// of each character) may be null.
bool GetTextExtentExPoint(HDC dc, const char* text, int len, int maxExtent, int* fit, int* dx,
                          TSize* size);
bool GetTextExtentExPointW(HDC dc, const char16_t* text, int len, int maxExtent, int* fit,
                           int* dx, TSize* size);
bool GetCharWidth32(HDC dc, UINT first, UINT last, int* widths);

bool TextOut(HDC dc, int x, int y, const char* text, int len);
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int len);
// dx (optional) gives the advance of each character (per byte for narrow text).
bool ExtTextOut(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, int len,
                const int* dx);
bool ExtTextOutW(HDC dc, int x, int y, UINT options, const TRect* rect, const char16_t* text,
                 int len, const int* dx);
// Where a run of text goes once its width is known, and the rectangle it is
// cut to (none: it is not cut).
struct TTextPlacement {
    int X = 0, Y = 0;
    const TRect* Clip = nullptr;
};
using TTextPlacer = TTextPlacement (*)(const void* context, int width);
// TextOut at the place `place` gives for the run's width: the text is
// measured once, as it is drawn.
bool TextOutPlaced(HDC dc, const char* text, int len, TTextPlacer place, const void* context);
// Returns the extent: width in the low word, height in the high word.
LONG TabbedTextOut(HDC dc, int x, int y, const char* text, int len, int tabCount,
                   const int* tabStops, int tabOrigin);
DWORD GetTabbedTextExtent(HDC dc, const char* text, int len, int tabCount, const int* tabStops);

// DrawText formats.
enum : UINT {
  DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
  DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
  DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000, DT_HIDEPREFIX = 0x100000,
  DT_PREFIXONLY = 0x200000,
};

// Returns the height of the text (with DT_VCENTER or DT_BOTTOM: the offset
// from the rectangle's top to the bottom of the text); 0 on failure. With
// DT_CALCRECT nothing is drawn and rect is set to the text's bounds.
int DrawText(HDC dc, const char* text, int len, TRect* rect, UINT format);
int DrawTextW(HDC dc, const char16_t* text, int len, TRect* rect, UINT format);
// The same for text the call may change: with DT_MODIFYSTRING a single line
// cut by DT_END_ELLIPSIS is replaced by what is shown (prefix characters
// kept), e.g. "&Записать" may become "&Зап...".
int DrawText(HDC dc, std::string& text, TRect* rect, UINT format);

}  // namespace platform
