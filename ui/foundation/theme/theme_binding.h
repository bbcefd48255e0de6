// The binding of the visual-styles library: bound at start-up when the
// system offers it, so that the program also runs where it is absent. Each
// wrapper calls its bound entry; an entry that is not bound fails (E_FAIL,
// false or a null handle) and draws nothing.
#pragma once

#include <string>

#include "platform/user/theme.h"

namespace foundation {

using platform::HPAINTBUFFER;
using platform::HRESULT;
using platform::HTHEME;

// Binds the library when the system has one (start-up); Unbind frees it.
void BindThemeLibrary();
void UnbindThemeLibrary();
bool ThemeLibraryBound();
// Whether the entry of that function name is bound (one of the 52 names the
// library looks up).
bool ThemeEntryBound(const std::string& name);
int ThemeEntryNameCount();

HTHEME CallOpenThemeData(platform::HWND window, const std::string& classList);
HRESULT CallCloseThemeData(HTHEME theme);
HRESULT CallDrawThemeBackground(HTHEME theme, platform::HDC dc, int part, int state, const platform::RECT& rect);
HRESULT CallDrawThemeBackgroundClipped(HTHEME theme, platform::HDC dc, int part, int state,
                                       const platform::RECT& rect, const platform::RECT* clip);
HRESULT CallDrawThemeText(HTHEME theme, platform::HDC dc, int part, int state, const std::u16string& text,
                          platform::DWORD flags, platform::DWORD flags2, const platform::RECT& rect);
// Program text, converted to wide text first.
HRESULT CallDrawThemeTextAnsi(HTHEME theme, platform::HDC dc, int part, int state, const std::string& text,
                              platform::DWORD flags, platform::DWORD flags2, const platform::RECT& rect);
HRESULT CallGetThemeBackgroundContentRect(HTHEME theme, platform::HDC dc, int part, int state,
                                          const platform::RECT& bounds, platform::RECT* content);
HRESULT CallGetThemePartSize(HTHEME theme, platform::HDC dc, int part, int state, platform::THEMESIZE kind,
                             platform::SIZE* size);
HRESULT CallGetThemePartSizeInRect(HTHEME theme, platform::HDC dc, int part, int state,
                                   const platform::RECT& rect, platform::THEMESIZE kind, platform::SIZE* size);
HRESULT CallGetThemeBackgroundRegion(HTHEME theme, platform::HDC dc, int part, int state,
                                     const platform::RECT& rect, platform::HRGN* region);
HRESULT CallDrawThemeEdge(HTHEME theme, platform::HDC dc, int part, int state, const platform::RECT& rect,
                          platform::UINT edge, platform::UINT flags, platform::RECT* contentRect);
bool CallIsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
HRESULT CallGetThemeColor(HTHEME theme, int part, int state, int property, platform::COLORREF* color);
HRESULT CallGetCurrentThemeName(std::u16string* fileName, std::u16string* colorName, std::u16string* sizeName);
// The font selected in the DC before the call is selected again after it.
HRESULT CallDrawThemeParentBackground(platform::HWND window, platform::HDC dc, const platform::RECT* rect);
bool CallIsThemeActive();
HPAINTBUFFER CallBeginBufferedPaint(platform::HDC target, const platform::RECT& rect, int format,
                                    platform::HDC* paintDC);
HRESULT CallEndBufferedPaint(HPAINTBUFFER buffer, bool updateTarget);
HRESULT CallBufferedPaintSetAlpha(HPAINTBUFFER buffer, const platform::RECT* rect, unsigned char alpha);

}  // namespace foundation
