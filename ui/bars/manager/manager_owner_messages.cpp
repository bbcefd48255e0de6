// What a manager does with its owner's messages: activation of the form and
// the application (floating bars hide while the form is inactive), cancel
// mode, system colour, font and work-area changes, and saving the layout
// when the owner goes.
#include <optional>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/flag_scope.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/manager/manager_walks.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

namespace {

using platform::HWND;
using platform::LPARAM;
using platform::UINT;
using platform::WPARAM;

// Turns messages of a manager's owner window into changes of its bars. HandleOwnerMessage is the
// entry: once the owner or the manager is being destroyed it just saves the layout on WM_DESTROY,
// otherwise it picks a handler. The activation messages meet in SetMainFormActive, which keeps
// mainFormActive_ and has ApplyFormActivity show or hide the floating windows. OwnerWindowHook
// hands a window's message on to managers whose owners lie inside it. Help requests go through
// OwnerHelp to ShowHelpFor, which closes the menus before opening the topic.
HWND WindowOf(platform::TWinControl* control) {
    return control && control->HandleAllocated() ? control->WindowHandle() : nullptr;
}

HWND OwnerWindowOf(const TdxBarManager* manager) {
    return WindowOf(dynamic_cast<platform::TWinControl*>(manager->Owner()));
}

bool IsMDIChild(platform::TCustomForm* form) { return form && form->FormStyle() == platform::fsMDIChild; }

// The windows of the manager's floating bars, taken before any is shown,
// hidden or closed (which may change the bar list).
std::vector<TCustomdxBarControl*> FloatingWindows(TdxBarManager* manager) {
    // The pointers are plain, so callers that show or hide the windows ask IsLiveBarControl before
    // each one: handling one window may free the next.
    std::vector<TCustomdxBarControl*> windows;
    TdxBars* bars = manager->Bars();
    for (int i = 0; bars && i < bars->Count(); ++i) {
        TdxBar* bar = bars->Items(i);
        if (bar->DockingStyle() != dsNone || !bar->Visible()) continue;
        if (TCustomdxBarControl* window = RealBarControl(bar->Control())) windows.push_back(window);
    }
    return windows;
}

// The window's selected item control, and those of its open child windows,
// let the window close.
bool MayClose(TCustomdxBarControl* window) {
    // Walks down the chain of open child windows; a single selected control that refuses keeps the
    // whole chain open.
    for (; window; window = window->ChildBarControl()) {
        TdxBarItemControl* selected = window->SelectedControl();
        if (selected && !selected->CanCloseParent()) return false;
    }
    return true;
}

// The messages other managers inside the window hear of too.
bool IsPassedOn(UINT message) {
    // ActsOnOwnerMessage falls back on this list, so a message added here counts there too.
    // Creation, destruction, cancel mode, help and display changes are left out and are not passed
    // to inner managers.
    switch (message) {
    case platform::WM_ACTIVATE:
    case platform::WM_SYSCOLORCHANGE:
    case platform::WM_SETTINGCHANGE:
    case platform::WM_ACTIVATEAPP:
    case platform::WM_CHILDACTIVATE:
    case platform::WM_WINDOWPOSCHANGING:
    case platform::WM_WINDOWPOSCHANGED:
    case platform::WM_SYSCOMMAND:
    case platform::WM_MDIACTIVATE:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The messages the switch of HandleOwnerMessage below handles, and the
// destruction it saves the layout on.
bool TdxBarManager::ActsOnOwnerMessage(UINT message) {
    switch (message) {
    case platform::WM_CREATE:
    case platform::WM_DESTROY:
    case platform::WM_CANCELMODE:
    case platform::WM_HELP:
    case platform::WM_DISPLAYCHANGE:
        return true;
    default:
        return IsPassedOn(message);
    }
}

namespace {

void CloseActiveWindowOf(TdxBarManager* manager) {
    TCustomdxBarControl* active = RealBarControl(ActiveBarWindow());
    // The active bar window may belong to another manager, which is then left alone.
    if (active && active->BarManager() == manager) active->Close();
}

}  // namespace

void TdxBarManager::HandleOwnerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool ownerGoing = Owner() && Owner()->HasState(platform::csDestroying);
    if (ownerGoing || IsDestroying()) {
        // The bars may already be coming apart here, so no other message is acted on.
        if (message == platform::WM_DESTROY) SaveLayoutOnDestroy();
        return;
    }
    if (!Bars()) return;
    switch (message) {
    case platform::WM_ACTIVATE:
        // WM_ACTIVATE carries the activation state in the low word, the minimised flag in the high
        // word and the other window in lParam.
        OwnerActivated(platform::LOWORD(wParam), platform::HIWORD(wParam) != 0, reinterpret_cast<HWND>(lParam));
        break;
    case platform::WM_SYSCOLORCHANGE:
        SystemColorsChanged();
        break;
    case platform::WM_SETTINGCHANGE:
        if (wParam == platform::SPI_SETNONCLIENTMETRICS) UpdateSystemFont();
        else if (wParam == platform::SPI_SETWORKAREA) KeepFloatingBarsOnScreen();
        break;
    case platform::WM_ACTIVATEAPP:
        ApplicationActivated(wParam != 0);
        break;
    case platform::WM_CHILDACTIVATE:
        SetMainFormActive(true);
        break;
    case platform::WM_WINDOWPOSCHANGING:
        // Forced, so the floating bars go with a hidden owner even when
        // HideFloatingBarsWhenInactive is off or the form already counts as inactive.
        if (lParam && (reinterpret_cast<const platform::WINDOWPOS*>(lParam)->flags & platform::SWP_HIDEWINDOW))
            SetMainFormActive(false, true);
        break;
    case platform::WM_WINDOWPOSCHANGED:
        // An MDI child being shown need not be the active one; for it WM_MDIACTIVATE and
        // WM_CHILDACTIVATE decide.
        if (lParam && (reinterpret_cast<const platform::WINDOWPOS*>(lParam)->flags & platform::SWP_SHOWWINDOW) &&
            !IsMDIChild(MainOrMDIChildForm()))
            SetMainFormActive(true, true);
        break;
    case platform::WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing: 0xF102 becomes 0xF100, which is SC_KEYMENU.
        if ((wParam & 0xFFF0) == platform::SC_KEYMENU && IsDesigning()) CloseActiveWindowOf(this);
        break;
    case platform::WM_MDIACTIVATE:
        // Both the child losing activation and the one gaining it get this message. lParam names
        // the gaining one, so the comparison gives true for just one of them.
        SetMainFormActive(reinterpret_cast<HWND>(lParam) == window);
        break;
    case platform::WM_CREATE:
        if (BarRestoringCount() > 0) ShowWaitingBars(nullptr);
        break;
    case platform::WM_CANCELMODE:
        OwnerCancelMode();
        break;
    case platform::WM_HELP:
        // The item handle is a window handle only for the window context type; for a menu item it
        // would be a menu.
        if (const auto* info = reinterpret_cast<const platform::HELPINFO*>(lParam);
            info && !IsDesigning() && info->iContextType == platform::HELPINFO_WINDOW)
            OwnerHelp(info->hItemHandle, info->MousePos);
        break;
    case platform::WM_DISPLAYCHANGE:
        KeepFloatingBarsOnScreen();
        break;
    default:
        break;
    }
}

// The managers are held by weak links: a handler may close a form and free
// its manager on the way.
void TdxBarManager::OwnerWindowHook(TdxBarManager* except, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    if (!IsPassedOn(message) || !window) return;
    std::vector<TdxBarManager*> inside;
    for (int i = 0; i < TdxBarManagerList::Count(); ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        if (manager == except || manager->IsDestroying() || !manager->MainForm()) continue;
        const HWND owner = OwnerWindowOf(manager);
        // The owner has to lie strictly inside the window: a manager owned by the window itself is
        // not reached this way.
        if (owner && owner != window && HasAncestorWindow(owner, window)) inside.push_back(manager);
    }
    TdxBarManagerSnapshot snapshot(inside);
    // A handler may destroy the window, which ends the loop, or free a later manager, whose entry
    // then gives null.
    for (int i = 0; i < snapshot.Count() && platform::IsWindow(window); ++i)
        if (TdxBarManager* manager = snapshot.Get(i)) manager->HandleOwnerMessage(window, message, wParam, lParam);
}

void TdxBarManager::OwnerActivated(int state, bool, HWND other) {
    platform::TCustomForm* form = MainOrMDIChildForm();
    // An MDI child that is not the active one ignores activation, so its bars do not appear over
    // those of the active child.
    if (IsMDIChild(form) && WindowOf(form) != ActiveMDIChildHandle()) return;
    const bool activated = state != platform::WA_INACTIVE;
    platform::TCustomForm* mainForm = MainForm();
    const HWND mainWindow = WindowOf(mainForm);
    if (!activated) {
        // Activation going to a bar window of the same main form is no real loss. Clicking a
        // floating bar would otherwise hide the floating bars.
        if (TCustomdxBarControl* otherBar = RealBarControl(BarHookSeams().BarControlOfWindow(other))) {
            TdxBarManager* otherManager = otherBar->BarManager();
            if (!otherManager || otherManager->MainForm() == mainForm) return;
        }
    }
    if (TCustomdxBarControl* active = RealBarControl(ActiveBarWindow())) {
        TdxBarItemControl* selected = active->SelectedControl();
        // The window belongs to the selected control, so the user is still working in the bar and
        // nothing changes.
        if (other && selected && selected->OwnsWindow(other)) return;
    }
    const bool disabledMain = mainWindow && !platform::IsWindowEnabled(mainWindow);
    // A modal dialog disables the main form. With mainFormActive_ true, the main window disabled
    // and state WA_INACTIVE, the result is still true, so the floating bars stay up behind the
    // dialog. In the designer this exception does not apply.
    const bool active = (mainFormActive_ && disabledMain && !IsDesigning()) || activated || other == mainWindow;
    SetMainFormActive(active, false, other);
}

void TdxBarManager::SetMainFormActive(bool active, bool forced, HWND other) {
    // A forced call goes through even without a change, since the window was shown or hidden
    // whatever the flag says.
    if (!forced && active == mainFormActive_) return;
    mainFormActive_ = active;
    ApplyFormActivity(active, forced, other);
}

void TdxBarManager::ApplyFormActivity(bool active, bool forced, HWND other) {
    // Showing, hiding and closing windows can bring activation messages back here. The nested call
    // returns, though SetMainFormActive has already stored its new flag.
    if (applyingFormActivity_) return;
    FlagScope applying(applyingFormActivity_);
    const bool hideMode = HideFloatingBarsWhenInactive() || forced;
    // Without hiding, the windows stay where they are and just their captions are repainted for
    // the new state.
    if (!hideMode)
        for (TCustomdxBarControl* window : FloatingWindows(this)) BarSeams().RepaintCaption(window);
    if (active) {
        // While the owner is hidden or minimised its floating bars stay hidden as well; an MDI
        // child is exempt from this test.
        if (!IsOwnerShown() && !IsMDIChild(MainOrMDIChildForm())) return;
        for (TCustomdxBarControl* window : FloatingWindows(this))
            if (IsLiveBarControl(window)) window->ShowNoActivate();
        return;
    }
    const HWND mainWindow = WindowOf(MainForm());
    // For an owned popup GetParent gives its owner, so a dialog owned by the main window also
    // leaves the bars as they are.
    if (other && mainWindow && platform::GetParent(other) == mainWindow) return;
    // The active bar window can refuse to close, judged by the bar window that is being activated,
    // if there is one.
    if (TCustomdxBarControl* activeBar = RealBarControl(ActiveBarWindow());
        activeBar && activeBar->AllowsDeactivation(this, RealBarControl(BarHookSeams().BarControlOfWindow(other))))
        activeBar->Close();
    BarHookSeams().EndKeyboardMode();
    if (!hideMode) return;
    // A window of this process hides the bars only if it is a form. Other controls and windows
    // unknown to the library leave them up; a window of another process, or none at all, goes on
    // to the hiding.
    if (other && !IsForeignProcessWindow(other)) {
        auto* form = dynamic_cast<platform::TCustomForm*>(platform::FindControl(other));
        if (!form) return;
    }
    for (TCustomdxBarControl* window : FloatingWindows(this))
        if (IsLiveBarControl(window) && MayClose(window)) window->HideWindow();
    // Has the main window draw its caption as inactive. Left out on a forced call, which comes
    // from the window being hidden.
    if (!forced && mainWindow) platform::SendMessage(mainWindow, platform::WM_NCACTIVATE, 0, 0);
}

void TdxBarManager::ApplicationActivated(bool activated) {
    // OwnerCancelMode holds this flag while it closes popups; an application message arriving in
    // between is ignored.
    if (inCancelMode_) return;
    if (!activated) {
        FlagScope deactivating(deactivatingApplication_);
        const HWND mainWindow = WindowOf(MainForm());
        // Has to be read before the next call clears mainFormActive_. The flag lets the
        // application's return make the form active again although its window was disabled, as
        // under a modal dialog.
        if (mainFormActive_ && mainWindow && !platform::IsWindowEnabled(mainWindow)) deactivatedWhileDisabled_ = true;
        SetMainFormActive(false);
        CloseActiveWindowOf(this);
        TdxBarItemControl* selected = SelectedItem();
        TCustomdxBarControl* window = selected ? RealBarControl(selected->Parent()) : nullptr;
        // Posted, not sent, so the window handles it after the current message is done.
        if (window && window->HandleAllocated())
            platform::PostMessage(window->WindowHandle(), platform::WM_MOUSELEAVE, 0, 0);
        return;
    }
    if (deactivatedWhileDisabled_) {
        deactivatedWhileDisabled_ = false;
        SetMainFormActive(true);
    }
}

void TdxBarManager::OwnerCancelMode() {
    // Done before the flag is set and before the drag test, so a wait for key tips ends even
    // during a drag.
    if (BarHookSeams().IsWaitingForKeyTips()) BarHookSeams().FinishKeyTipWait(false);
    FlagScope cancelling(inCancelMode_);
    if (IsDragging()) return;
    TCustomdxBarControl* active = RealBarControl(ActiveBarWindow());
    // Cancel mode ends popups; an active bar window of another style stays open.
    if (active && active->BarManager() == this && active->IsPopupStyle()) active->Close();
}

void TdxBarManager::KeepFloatingBarsOnScreen() {
    auto* owner = dynamic_cast<platform::TControl*>(Owner());
    if (!owner || !Bars()) return;
    const platform::TRect ownerBounds = owner->BoundsRect();
    // The work area is chosen by the owner's centre, not by the bar. An owner at left 100 and 800
    // wide is looked up at 500, so a bar left on another monitor is brought to the owner's.
    const platform::TRect area = WorkAreaAtPoint(
        {ownerBounds.Left + ownerBounds.Width() / 2, ownerBounds.Top + ownerBounds.Height() / 2});
    std::vector<TdxBar*> floating;
    for (int i = 0; i < Bars()->Count(); ++i)
        if (Bars()->Items(i)->DockingStyle() == dsNone) floating.push_back(Bars()->Items(i));
    // The bars were gathered beforehand because moving a window may change the bar list.
    for (TdxBar* bar : floating) {
        TCustomdxBarControl* window = RealBarControl(bar->Control());
        platform::TRect rect;
        if (window) {
            rect = window->BoundsRect();
        } else {
            // Without a window the rectangle is built from the stored position, client size and
            // borders.
            rect = {bar->FloatLeft(), bar->FloatTop(), bar->FloatLeft() + bar->FloatClientWidth() + bar->FloatBorderWidth(),
                    bar->FloatTop() + bar->FloatClientHeight() + bar->FloatBorderHeight()};
        }
        int dx = 0;
        int dy = 0;
        if (rect.Bottom > area.Bottom) dy = area.Bottom - rect.Bottom;
        // The top edge wins over the bottom. In an area from 0 to 1040 a bar from 1000 to 1100
        // gets dy -60. A bar from 100 to 1300 first gets -260, which would put its top at -160, so
        // dy becomes -100 and the top sits at 0.
        if (rect.Top + dy < area.Top) dy = area.Top - rect.Top;
        if (rect.Right > area.Right) dx = area.Right - rect.Right;
        if (rect.Left + dx < area.Left) dx = area.Left - rect.Left;
        if (dx == 0 && dy == 0) continue;
        if (window) {
            window->SetBounds(rect.Left + dx, rect.Top + dy, rect.Width(), rect.Height());
        } else {
            // The move comes from the system, so it is kept from marking the design as modified.
            LockDesignerModified(true);
            bar->SetFloatLeft(rect.Left + dx);
            bar->SetFloatTop(rect.Top + dy);
            LockDesignerModified(false);
        }
    }
}

bool TdxBarManager::IsOwnerShown() const {
    HWND window = OwnerWindowOf(this);
    if (!window || !platform::IsWindowVisible(window)) return false;
    // Climbs from the owner to its top-level window; a minimised window on the way means the owner
    // is not shown. The climb ends at the first window that is no child, so the owner of a
    // top-level window is not looked at.
    for (; window; window = platform::GetParent(window)) {
        if (platform::IsIconic(window)) return false;
        if (!IsChildWindow(window)) break;
    }
    return true;
}

bool TdxBarManager::AnotherManagerCustomizing() const {
    for (int i = 0; i < TdxBarManagerList::Count(); ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        if (manager != this && manager->IsCustomizing()) return true;
    }
    return false;
}

void TdxBarManager::SaveLayoutOnDestroy() {
    // The registry and the ini file are independent: with both switched on, both are written. At
    // design time nothing is stored.
    if (IsDesigning()) return;
    if (StoreInRegistry() && !RegistryPath().empty()) SaveLayoutToRegistry(RegistryPath());
    if (StoreInIniFile() && !IniFileName().empty()) SaveLayoutToIni(IniFileName());
}

// ---- Help ---------------------------------------------------------------------------------

namespace {

bool HasHelpContext(TdxBarItemControl* control) {
    // A context of 0 means no topic, here and in ShowHelpFor.
    return control && control->Item() && control->Item()->HelpContext() != 0;
}

// The control of the window, or of the nearest window up its parents that
// has a topic (a window of the platform's own, such as the MDI client,
// leads to the form); else the first control found.
platform::TControl* HelpControlOf(HWND window) {
    platform::TControl* first = nullptr;
    for (HWND w = window; w; w = platform::GetParent(w)) {
        platform::TControl* control = platform::FindControl(w);
        if (!control) continue;
        if (control->HelpContext() != 0) return control;
        if (!first) first = control;
    }
    return first;
}

}  // namespace

void TdxBarManager::OwnerHelp(HWND window, platform::POINT mousePos) {
    platform::TControl* control = HelpControlOf(window);
    TdxBarItemControl* itemControl = nullptr;
    if (TCustomdxBarControl* active = RealBarControl(ActiveBarWindow())) {
        // A submenu's row without a topic takes the topic of the row that
        // opened the submenu.
        itemControl = active->SelectedControl();
        // Stops at the first opener with a topic. If none has one, the selected row stays and
        // ShowHelpFor falls back on the window's control.
        for (TCustomdxBarControl* w = active->ParentBarControl(); w && !HasHelpContext(itemControl);
             w = w->ParentBarControl())
            if (TdxBarItemControl* opener = w->SelectedControl(); HasHelpContext(opener)) itemControl = opener;
    } else if (auto* bar = dynamic_cast<TCustomdxBarControl*>(platform::FindControl(window))) {
        // No bar window is active, so the row is found from the mouse position, which arrives in
        // screen coordinates.
        itemControl = bar->ControlAtPoint(bar->ScreenToClient(mousePos));
    }
    ShowHelpFor(itemControl, control);
}

// On a form with the caption's help button an entry's topic shows in a
// popup under the entry. Where it pops up is taken before the menus close:
// closing them frees a submenu's item controls.
void TdxBarManager::ShowHelpFor(TdxBarItemControl* itemControl, platform::TControl* control) {
    // The item's topic goes before the control's; with neither, the context is 0 and no help
    // opens.
    const int itemContext = itemControl && itemControl->Item() ? itemControl->Item()->HelpContext() : 0;
    const int context = itemContext != 0 ? itemContext : control ? control->HelpContext() : 0;
    platform::TCustomForm* form = AnyForm();
    const bool popup = form && (form->BorderIcons() & platform::biHelp) != 0;
    std::optional<platform::TPoint> popupAt;
    if (popup && itemContext != 0)
        if (TCustomdxBarControl* window = RealBarControl(itemControl->Parent()); window && window->HandleAllocated()) {
            // The point is the middle of the entry's lower edge. Bounds from 10 to 110 with the
            // bottom at 22 give 60,22 in the window, then converted to the screen.
            const platform::RECT& bounds = itemControl->ItemBounds();
            popupAt = window->ClientToScreen({(bounds.Left + bounds.Right) / 2, bounds.Bottom});
        }
    CloseActiveWindowOf(this);
    // Tested after the close, so the menus go away even when there is no topic to show.
    if (context == 0 || !platform::Application) return;
    if (!popup) {
        platform::Application->HelpContext(context);
        return;
    }
    // The position has to be set before the popup is asked for. It is packed with x in the low
    // word and y in the high word: 300,200 gives 200 * 65536 + 300 = 13107500. The mask on x keeps
    // a negative value, as on a monitor to the left, from running into y.
    if (popupAt)
        platform::Application->HelpCommand(platform::HELP_SETPOPUP_POS,
                                           (popupAt->X & 0xFFFF) | ((popupAt->Y & 0xFFFF) << 16));
    platform::Application->HelpCommand(platform::HELP_CONTEXTPOPUP, context);
}

}  // namespace bars
