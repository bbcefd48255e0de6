// Free routines that containers, popups and inner list boxes share with the
// editors and grids: rectangle arithmetic of bordered controls, rings and
// invalidation strips, drop shadows and shadow window regions, window
// ownership tests, message-queue helpers, buffered painting for desktop
// composition, and the run-time binding of the scroll-bar information call.
#pragma once

#include <string>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/user/types.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/foundation/theme/theme_manager.h"

namespace platform {
class TComponent;
class TControl;
class TCustomForm;
class TFont;
class TList;
class TWinControl;
struct SCROLLBARINFO;
}  // namespace platform

namespace foundation {

class TcxScrollBar;

enum TcxContainerBorderStyle { cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11 };

// 0 none, 1 left, 2 right, 3 middle.
using TcxContainerMouseButton = int;

// The last shift state a container's mouse press recorded.
extern platform::TShiftState ContainerLastMouseShift;
// Nothing turns it on.
extern bool ContainerUnitSwitch;

int ContainerBorderWidth(TcxContainerBorderStyle style);
int LookAndFeelBorderWidth(TcxLookAndFeelKind kind);
TcxContainerMouseButton ContainerMouseButton(platform::TMouseButton button);

// Each side in `edges` moves outwards by the width.
platform::TRect GrowRectOnEdges(const platform::TRect& rect, int width, TcxBorders edges);
// Each side not in `edges` moves inwards by the width.
platform::TRect ShrinkRectOffEdges(const platform::TRect& rect, int width, TcxBorders edges);
platform::TRect ControlLocalBounds(platform::TControl* control);

// The outer rectangle less the inner one: nothing when the outer one is
// empty or equals the inner; the whole outer one when the inner one is
// empty; else the four pieces around the inner one.
void FillRectRing(TcxCanvas* canvas, const platform::TRect& outer, const platform::TRect& inner,
                  platform::TColor color);
void InvalidateFrameArea(platform::HWND window, const platform::TRect& outer, const platform::TRect& inner,
                         bool erase);
void InvalidateControlRect(platform::TWinControl* control, const platform::TRect& rect, bool erase);
// The 3-pixel shadow bands below and right of the rectangle, each cut from
// the clip after it is filled.
void PaintContainerDropShadow(TcxCanvas* canvas, const platform::TRect& rect);

// Null unless `shadow` is on and `nativeBorder` off; else the rectangle
// united with itself moved by (3, 3) and shrunk by the insets, less the
// excluded rectangle when that is not empty. The caller owns the region.
platform::HRGN ShadowWindowRegion(platform::HWND window, const platform::TRect& rect,
                                  const platform::TRect& insets, const platform::TRect& excluded, bool shadow,
                                  bool nativeBorder);
// Sets the region (taking it) when it differs from the window's current
// one; otherwise frees it.
void SetWindowRegionIfChanged(platform::HWND window, platform::HRGN region);
void ApplyShadowWindowRegion(platform::HWND window, const platform::TRect& rect, const platform::TRect& insets,
                             const platform::TRect& excluded, bool shadow, bool nativeBorder);

// The first window up the parents without the child style; null for none.
platform::HWND TopLevelWindowOf(platform::HWND window);
// Up the child windows: the first window of an MDI child form, else the
// last window reached.
platform::HWND NearestMDIChildOrTopWindow(platform::HWND window);

bool HasNativeHandle(platform::TWinControl* control, platform::HWND window, bool withDescendants);
bool HasOwnHandle(platform::TWinControl* control, platform::HWND window);
// Whether the window is a child window of the control's window or belongs,
// at any depth, to one of its windowed child controls or to an open popup
// opened from the control (or, for a popup, from a popup owned by its form).
bool IsWindowOfControl(platform::TWinControl* control, platform::HWND window);
bool IsControlWindowVisible(platform::TWinControl* control);
bool IsActiveWindowHandle(platform::HWND window);
bool IsFormActive(platform::TCustomForm* form);
// The application is active, the control's window is visible and under the
// cursor, and its form is active, an MDI frame, or holds the owner of the
// first open popup.
bool IsControlUnderMouseInActiveForm(platform::TWinControl* control);

bool IsComponentDestroying(platform::TComponent* component);
// Equal by the locale's comparison with case; without it, equal after the
// locale's upper-casing.
bool CompareTextFlag(const std::string& a, const std::string& b, bool caseSensitive);
void CursorScreenPosEx(platform::TPoint& point);
platform::TShiftState KeyboardShiftState();

bool HasPendingMessage(platform::HWND window, platform::UINT message);
// Removes waiting messages of the window in the range without dispatching
// them: one, or all with `all`. A removed WM_QUIT is posted again and ends
// the removal. Whether anything was removed.
bool PumpPendingMessages(platform::HWND window, platform::UINT first, platform::UINT last, bool all);
void DisableWindowRemembered(platform::TList* list, platform::HWND window);
// Null list: nothing.
void ReenableRememberedWindows(platform::TList* list);
void CopyFont(platform::TFont* destination, platform::TFont* source);
void RecreateControlWindow(platform::TWinControl* control);
bool ThemeUsableForPart(bool native, TdxThemedObjectType part);

// Binds the system's scroll-bar information call when the platform offers
// it (start-up).
void BindGetScrollBarInfo();
void UnbindGetScrollBarInfo();
bool IsScrollBarInfoAvailable();
// The record size is set to 60 first; false when the call is not bound or
// fails.
bool CallGetScrollBarInfo(platform::HWND window, int objectId, platform::SCROLLBARINFO& info);
// Gives a bar that mirrors a native one the native values. A moved
// position enables a bar by itself; a mirror stays as available as it was.
void SetMirroredScrollParameters(TcxScrollBar* bar, int min, int max, int position, int pageSize);

// The window paints the rectangle into a buffer (WM_ERASEBKGND, then
// WM_PRINTCLIENT) which is made opaque and shown, the caret hidden around
// the end.
void BufferedPrintClient(platform::HDC dc, const platform::TRect& rect, platform::HWND window);
void BufferedRepaintClient(platform::HWND window);
// Answers WM_PAINT that way.
void BufferedPaintWindow(platform::HWND window);

void AddContainerUtilityUnits();

}  // namespace foundation
