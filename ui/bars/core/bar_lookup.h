// Finding the bar manager and the form behind a window or a component, and
// the window relations the bars test: the manager of an owner, the nearest
// manager up the window chain, the form of a control by search kind.
#pragma once

#include <string>

#include "platform/user/types.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_types.h"

namespace foundation {
class TcxCustomPopupWindow;
}

namespace bars {

// The component itself when it is a manager, else the live manager whose
// owner it is; none.
TdxBarManager* BarManagerOfComponent(const platform::TComponent* component);
TdxBarManager* BarManagerOfWindow(platform::HWND window);
// From the nearest windowed control among the component and its owners,
// up the ancestor windows, the first manager found.
TdxBarManager* LocateBarManager(platform::TComponent* component);
platform::TWinControl* NearestWinControlOwner(platform::TComponent* component);
// Climbing only while the current window is a child window, the control of
// the first ancestor that has one (the window itself is not considered).
platform::TWinControl* ParentPlatformControlOfWindow(platform::HWND window);
platform::TWinControl* PlatformControlAtOrAbove(platform::HWND window);
// The last form met walking up from the control's window, stopping after a
// window that is not a child window or at a form of the wanted kind.
platform::TCustomForm* FormOfControl(platform::TWinControl* control, TdxBarFormSearchKind kind);
platform::TCustomForm* FormOfComponent(platform::TComponent* component);
platform::TCustomForm* FormOfBarManager(const TdxBarManager* manager, TdxBarFormSearchKind kind);
// The manager's owner window lies inside `window` (or is it).
bool IsWithinManagerOwner(const TdxBarManager* manager, platform::HWND window);
// `ancestor` is reached from `window` by repeated GetParent.
bool HasAncestorWindow(platform::HWND window, platform::HWND ancestor);
bool IsControlWithin(platform::TControl* container, platform::TControl* control);
platform::TCustomForm* FormOfWindow(platform::HWND window);
// Inline: the keyboard hook asks it of every manager's owner for every key.
inline bool IsChildWindow(platform::HWND window) {
    return window && (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_CHILD) != 0;
}
bool IsForeignProcessWindow(platform::HWND window);
bool IsFocusWithin(platform::HWND window);
// The form of the active window when enabled; for an MDI frame its active
// child.
platform::TCustomForm* ActiveFormForKeys();
// The same where the control of `window` (null for none) was found already:
// it is not looked up again when `window` is the active one.
platform::TCustomForm* ActiveFormForKeys(platform::HWND window, platform::TWinControl* control);
// The drop-down popup window of the control library at the top of the
// control's window chain; none for a control without a window, one being
// destroyed, or one that is itself the top. With `followBarOwners` a
// top-level bar window continues at the window that owns it.
foundation::TcxCustomPopupWindow* PopupHostOfControl(platform::TWinControl* control, bool followBarOwners);
void ActivateTopLevelAncestor(platform::HWND window);
void CancelModeOfActiveForm();

// A backslash for the registry, a dot for settings files.
std::string LayoutKeyDelimiter(bool registry);

}  // namespace bars
