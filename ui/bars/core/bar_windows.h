// Window and object helpers of the bars: clearing wrappers of freeing
// calls, z-order and layered alpha, the message pumps modal loops use (they
// post WM_QUIT again when they meet it), the application's message box,
// work areas, menu sounds, the list of live bar windows and the active bar
// window, and the search for the nearest element in a direction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

template <class T>
void FreeAndClearObject(T*& object) {
    T* freed = object;
    object = nullptr;
    delete freed;
}
void SetWindowZOrder(platform::HWND window, platform::HWND insertAfter, bool activate, platform::UINT extraFlags = 0);
// Kills a nonzero timer and zeroes the id when that succeeds; whether it did.
bool KillTimerAndClear(platform::HWND window, std::uintptr_t& timerId);
void DestroyAndClearWindow(platform::HWND& window, bool destroy = true);
void DeleteAndClearGDIObject(platform::HGDIOBJ& object);
void SelectBackAndDelete(platform::HDC dc, platform::HGDIOBJ previous);
// Below 255 the window becomes layered with that alpha; at 255 it stops
// being layered and is redrawn with its frame and children.
void SetLayeredAlpha(platform::HWND window, int alpha);
void RemoveCharMessages(platform::HWND window);
void DispatchPendingMouseMessages();
void DispatchPendingPaints();
int ShowAppMessageBox(const std::string& text, platform::UINT flags);
platform::TRect WorkAreaAtPoint(platform::TPoint point);
void EnsureMinWidth(int& width, int minimum);
int ScaleToScreen(int value, int base);

// 0 "MenuPopup", 1 "MenuCommand", 2 stops the current sound.
void PlayMenuSound(int kind);

// Bar windows between their creation and destruction.
void RegisterLiveBarControl(TCustomdxBarControl* control);
void UnregisterLiveBarControl(TCustomdxBarControl* control);
bool IsLiveBarControl(const TCustomdxBarControl* control);
// The live bar windows, in no particular order.
std::vector<TCustomdxBarControl*> LiveBarControls();
// The bar window that holds menu mode, and its manager (set by the bar
// windows).
TCustomdxBarControl* ActiveBarWindow();
void SetActiveBarWindow(TCustomdxBarControl* control, TdxBarManager* manager);
TdxBarManager* ActiveBarWindowManager();

// Directions of NearestInDirection.
enum TdxBarDirection { bdLeft = 0, bdUp = 1, bdRight = 2, bdDown = 3 };
// The index of the candidate nearest to `source` in the direction (the
// smallest distance, then the smallest deviation from the direction's
// angle, the first on a full tie), -1 for none. Left and right wrap to the
// far end when asked.
int NearestInDirection(const platform::TRect& source, const std::vector<platform::TRect>& candidates,
                       int direction, bool wrap);

}  // namespace bars
