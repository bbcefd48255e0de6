// What the thread hooks ask of the bar windows, answered by the real
// windows; anything else passed as a window (the stand-ins of tests) gets
// the answers of no window.
#include "platform/rtl/class_cast.h"
#include "platform/user/message_loop.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

namespace {

// The hooks can pass pointers that are no real window or one already destroyed. Both become null
// here, and the answers below turn that into null, false or no action.
TCustomdxBarControl* Live(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = RealBarControl(control);
    return window && !window->IsDestroyedWindow() ? window : nullptr;
}

TdxBarItemControl* SelectedOf(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window ? window->SelectedControl() : nullptr;
}

}  // namespace

platform::HWND TdxBarHookSeams::BarControlWindow(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    // A live window whose handle has not been allocated answers null, just as no window does.
    return window && window->HandleAllocated() ? window->WindowHandle() : nullptr;
}

TdxBarManager* TdxBarHookSeams::BarControlManager(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window ? window->BarManager() : nullptr;
}

bool TdxBarHookSeams::HasFocusedEditControl(TCustomdxBarControl* control) {
    TdxBarItemControl* selected = SelectedOf(control);
    // The selected control must be windowed and own the window that has the keyboard focus now.
    // Selection alone is not enough, since the focus may be elsewhere.
    return selected && selected->IsWindowed() && selected->OwnsWindow(platform::GetFocus());
}

bool TdxBarHookSeams::ChainGoesOnAbove(TCustomdxBarControl*) { return true; }

bool TdxBarHookSeams::IsSelectedControlWindow(TCustomdxBarControl* control, platform::HWND window) {
    TdxBarItemControl* selected = SelectedOf(control);
    // A null handle is refused before the control is asked, so it cannot count as a match.
    return window && selected && selected->OwnsWindow(window);
}

bool TdxBarHookSeams::IsSubMenuOwnerControl(TCustomdxBarControl* control, platform::HWND window) {
    TCustomdxBarControl* bar = Live(control);
    return window && bar && bar->IsOwnerWindow(window);
}

// A click on the owner control normally closes the window. The exception is a double click inside
// an owner that wants double clicks, which leaves the menu open; for a window that is not a
// submenu no owner is found and it just closes.
void TdxBarHookSeams::OwnerControlClicked(TCustomdxBarControl* control, bool doubleClick, platform::POINT screen) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(window);
    TdxBarItemControl* owner = menu ? menu->OwnerControl() : nullptr;
    TCustomdxBarControl* ownerBar = owner ? Live(owner->Parent()) : nullptr;
    if (doubleClick && ownerBar && owner->WantsDblClick()) {
        const platform::RECT& bounds = owner->ItemBounds();
        // The item's bounds are compared in the coordinates of the owner's bar, so the screen
        // point is converted by that bar and not by the menu.
        const platform::POINT client = ownerBar->ScreenToClient(screen);
        // PtInRect leaves out the right and bottom edges: with bounds {10, 0, 50, 20} a point at x
        // 49 keeps the menu open, and one at x 50 closes it.
        if (platform::PtInRect(&bounds, client)) return;
    }
    window->Close();
}

void TdxBarHookSeams::CloseBarControl(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Live(control)) window->Close();
}

TCustomdxBarControl* TdxBarHookSeams::BarControlOfWindow(platform::HWND window) {
    if (!window) return nullptr;
    // Asked of every window under a moving mouse and of its parents.
    auto* control = platform::ClassCast<TCustomdxBarControl>(platform::FindControl(window));
    // The cast leaves null for a window that belongs to no bar control, and Live then drops bar
    // controls that are being destroyed.
    return Live(control);
}

bool TdxBarHookSeams::HasSelectedControl(TCustomdxBarControl* control) { return SelectedOf(control) != nullptr; }

bool TdxBarHookSeams::SelectedControlIsDroppedDownCombo(TCustomdxBarControl* control) {
    TdxBarItemControl* selected = SelectedOf(control);
    // All three must hold: a control is selected, it is of a kind that has a drop-down, and that
    // drop-down is open now.
    return selected && selected->HasDropDown() && selected->IsDroppedDown();
}

void TdxBarHookSeams::BarControlMouseMove(TCustomdxBarControl* control, platform::POINT client) {
    TCustomdxBarControl* window = Live(control);
    if (!window || !window->HandleAllocated()) return;
    window->ForgetLastMousePos();
    // The message is posted, so the window handles it later from its queue and not inside this
    // call. x goes into the low word and y into the high word; the masks keep a negative x from
    // spilling over, so {-1, 5} is packed as 0x0005FFFF.
    platform::PostMessage(window->WindowHandle(), platform::WM_MOUSEMOVE, 0,
                          static_cast<platform::LPARAM>((client.X & 0xFFFF) | ((client.Y & 0xFFFF) << 16)));
}

bool TdxBarHookSeams::IsBarPopupMenuOpen() {
    TCustomdxBarControl* active = Live(ActiveBarWindow());
    return active && active->IsPopup();
}

}  // namespace bars
