// The visual-styles seam: the system has no theme library of its own; a
// theme provider may be installed to answer the theme calls the component
// library makes (open and close theme data by class list, draw background,
// text, edge and parent background, part sizes, content rectangles,
// background regions, colours, the current theme's names, whether a theme is
// active, and buffered painting). Installing one marks "uxtheme" present in
// the optional-function registry and broadcasts WM_THEMECHANGED; without one
// "uxtheme" is absent. A call the provider does not offer is missing from
// the library as a function missing from its module would be.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

struct HTHEME__;
using HTHEME = HTHEME__*;
struct HPAINTBUFFER__;
using HPAINTBUFFER = HPAINTBUFFER__*;
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);

enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

enum class ThemeCall {
  OpenThemeData, CloseThemeData, DrawThemeBackground, DrawThemeText, DrawThemeEdge,
  GetThemeBackgroundContentRect, GetThemePartSize, GetThemeBackgroundRegion,
  IsThemeBackgroundPartiallyTransparent, GetThemeColor, GetCurrentThemeName, IsThemeActive,
  DrawThemeParentBackground, BeginBufferedPaint, EndBufferedPaint, BufferedPaintSetAlpha,
};

// Every call fails (or answers false) unless the provider overrides it.
class ThemeProvider {
public:
  virtual ~ThemeProvider() = default;
  // False leaves the call out.
  virtual bool Offers(ThemeCall call) const { (void)call; return true; }

  // `classList` is a ";"-separated list of class names; null for none opened.
  virtual HTHEME OpenThemeData(HWND window, const std::string& classList);
  virtual HRESULT CloseThemeData(HTHEME theme);
  // `clip` may be null.
  virtual HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect,
                                      const RECT* clip);
  virtual HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, const std::u16string& text,
                                DWORD flags, DWORD flags2, const RECT& rect);
  virtual HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT& rect, UINT edge,
                                UINT flags, RECT* contentRect);
  virtual HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state,
                                                const RECT& bounds, RECT* content);
  // `rect` may be null.
  virtual HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                   THEMESIZE kind, SIZE* size);
  virtual HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT& rect,
                                           HRGN* region);
  virtual bool IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
  virtual HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color);
  virtual HRESULT GetCurrentThemeName(std::u16string* fileName, std::u16string* colorName,
                                      std::u16string* sizeName);
  virtual bool IsThemeActive();
  virtual HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);
  virtual HPAINTBUFFER BeginBufferedPaint(HDC target, const RECT& rect, int format, HDC* paintDC);
  virtual HRESULT EndBufferedPaint(HPAINTBUFFER buffer, bool updateTarget);
  virtual HRESULT BufferedPaintSetAlpha(HPAINTBUFFER buffer, const RECT* rect, unsigned char alpha);
};

// Installs the provider (not owned; null removes it) and broadcasts
// WM_THEMECHANGED to the top-level windows.
void InstallThemeProvider(ThemeProvider* provider);
ThemeProvider* CurrentThemeProvider();

}  // namespace platform
