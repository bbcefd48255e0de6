// The visual-styles seam.
#include "platform/user/theme.h"

#include <vector>

#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

namespace {
// Keeps the one installed theme provider, gives its base class failing defaults, and tells windows
// when the provider changes. The pointer sits in a function-local static, so it is null until
// InstallThemeProvider writes it, even during static initialisation. CurrentThemeProvider hands
// out the same pointer, and the caller must check it for null.
ThemeProvider*& Provider() {
  static ThemeProvider* provider = nullptr;
  return provider;
}

// Returning true keeps EnumWindows going to the last window.
bool CollectWindow(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return true;
}
}  // namespace

HTHEME ThemeProvider::OpenThemeData(HWND, const std::string&) { return nullptr; }
HRESULT ThemeProvider::CloseThemeData(HTHEME) { return E_NOTIMPL; }
HRESULT ThemeProvider::DrawThemeBackground(HTHEME, HDC, int, int, const RECT&, const RECT*) { return E_NOTIMPL; }
HRESULT ThemeProvider::DrawThemeText(HTHEME, HDC, int, int, const std::u16string&, DWORD, DWORD, const RECT&) {
  return E_NOTIMPL;
}
HRESULT ThemeProvider::DrawThemeEdge(HTHEME, HDC, int, int, const RECT&, UINT, UINT, RECT*) { return E_NOTIMPL; }
HRESULT ThemeProvider::GetThemeBackgroundContentRect(HTHEME, HDC, int, int, const RECT&, RECT*) {
  return E_NOTIMPL;
}
HRESULT ThemeProvider::GetThemePartSize(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*) { return E_NOTIMPL; }
HRESULT ThemeProvider::GetThemeBackgroundRegion(HTHEME, HDC, int, int, const RECT&, HRGN*) { return E_NOTIMPL; }
bool ThemeProvider::IsThemeBackgroundPartiallyTransparent(HTHEME, int, int) { return false; }
HRESULT ThemeProvider::GetThemeColor(HTHEME, int, int, int, COLORREF*) { return E_NOTIMPL; }
HRESULT ThemeProvider::GetCurrentThemeName(std::u16string*, std::u16string*, std::u16string*) { return E_NOTIMPL; }
bool ThemeProvider::IsThemeActive() { return false; }
HRESULT ThemeProvider::DrawThemeParentBackground(HWND, HDC, const RECT*) { return E_NOTIMPL; }
HPAINTBUFFER ThemeProvider::BeginBufferedPaint(HDC, const RECT&, int, HDC* paintDC) {
  // Cleared so that the caller is not left with an uninitialised DC beside the null buffer.
  if (paintDC) *paintDC = nullptr;
  return nullptr;
}
HRESULT ThemeProvider::EndBufferedPaint(HPAINTBUFFER, bool) { return E_NOTIMPL; }
HRESULT ThemeProvider::BufferedPaintSetAlpha(HPAINTBUFFER, const RECT*, unsigned char) { return E_NOTIMPL; }

void InstallThemeProvider(ThemeProvider* provider) {
  // The pointer and the registry change before the broadcast, because a WM_THEMECHANGED handler
  // may consult either.
  Provider() = provider;
  SetOptionalFunctionPresent("uxtheme", provider != nullptr);
  std::vector<HWND> windows;
  EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&windows));
  // A handler may destroy windows later in the list, so each handle is tested again just before
  // its message.
  for (HWND window : windows)
    if (IsWindow(window)) SendMessage(window, WM_THEMECHANGED, 0, 0);
}

ThemeProvider* CurrentThemeProvider() { return Provider(); }

}  // namespace platform
