// What the thread hooks of the bars ask of the pieces that live in other
// units: the keyboard navigation controller, the key-tip root of a manager,
// the bar windows, the design controller with its quick-customization
// popup, the customization dialog, and the managers' own handling of
// shortcuts, accelerators and owner messages. The navigation
// (ui/bars/navigation/), the bar windows' answers beside it and the managers
// (ui/bars/manager/) answer for themselves; tests may install other answers
// with SetBarHookSeams. The design controller answers in ui/bars/design/,
// the customization dialog in ui/bars/customize/ and the combo controls in
// ui/bars/controls/.
#pragma once

#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
struct WINDOWPOS;
}

namespace bars {

class TdxBarAccessibilityHelper;
class TdxBarCustomCombo;

class TdxBarHookSeams {
public:
    virtual ~TdxBarHookSeams() = default;

    // ---- The keyboard navigation controller ----------------------------
    // Nothing of the keyboard modes goes on: no key tips shown or awaited,
    // no navigation mode or element selected from the keyboard, no active
    // bar window and no design tracking. The questions below then all
    // answer no, whatever the key, and the hook asks them only otherwise.
    virtual bool IsKeyboardIdle();
    // Whether the navigation takes the key with the shift state of now: the
    // state is read only where a key could be taken, as few keys can.
    virtual bool NavigationWantsKey(platform::WPARAM key);
    virtual void HandleNavigationKey(platform::WPARAM key, unsigned shift);
    virtual bool IsWaitingForKeyTips();
    virtual bool IsInNavigationMode();
    // An element is selected from the keyboard outside any bar window.
    virtual bool HasKeyboardSelectedObject();
    virtual void StartKeyTipWait(TdxBarAccessibilityHelper* root);
    // Stops waiting (showing the tips with `show`); also clears the
    // lone-Alt flag.
    virtual void FinishKeyTipWait(bool show);
    virtual void SelectDefaultElement(TdxBarAccessibilityHelper* root);
    virtual void EndKeyboardMode();
    virtual void ClearNavigationMode();

    // ---- Key tips ---------------------------------------------------------
    // The root key-tip container of the manager: the helper of its main menu
    // bar's window; none without one.
    virtual TdxBarAccessibilityHelper* RootKeyTipContainer(TdxBarManager* manager);
    virtual bool SupportsKeyTips(TdxBarAccessibilityHelper* container);

    // ---- Bar windows --------------------------------------------------------
    virtual platform::HWND BarControlWindow(TCustomdxBarControl* control);
    virtual TdxBarManager* BarControlManager(TCustomdxBarControl* control);
    // The window's selected item control is an edit-like control that has
    // the keyboard focus.
    virtual bool HasFocusedEditControl(TCustomdxBarControl* control);
    // The chain test of a bar window: the walk from the active window
    // through its parents goes on past this one.
    virtual bool ChainGoesOnAbove(TCustomdxBarControl* control);
    // The window belongs to the bar window's selected item control (an
    // edit-like item's window).
    virtual bool IsSelectedControlWindow(TCustomdxBarControl* control, platform::HWND window);
    // The window is the owner control of a submenu of the bar window.
    virtual bool IsSubMenuOwnerControl(TCustomdxBarControl* control, platform::HWND window);
    // A press on the owner control closes the submenu, except the second
    // press of a double click on an owner item that takes double clicks
    // (the system-menu icon): its item runs that instead.
    virtual void OwnerControlClicked(TCustomdxBarControl* control, bool doubleClick, platform::POINT screen);
    // Closes the window (its parent bar window becomes the active one).
    virtual void CloseBarControl(TCustomdxBarControl* control);
    // The bar window of a window handle, none for other windows.
    virtual TCustomdxBarControl* BarControlOfWindow(platform::HWND window);
    // Whether the window has a selected item control, and whether that is a
    // combo box with its list dropped down.
    virtual bool HasSelectedControl(TCustomdxBarControl* control);
    virtual bool SelectedControlIsDroppedDownCombo(TCustomdxBarControl* control);
    virtual void BarControlMouseMove(TCustomdxBarControl* control, platform::POINT client);
    virtual bool IsBarPopupMenuOpen();

    // ---- The design controller --------------------------------------------
    // An item is dragged or another modal tracking loop of the bars runs.
    virtual bool IsDesignTracking();
    virtual bool IsQuickCustomizationPopupOpen();
    virtual void CloseQuickCustomizationPopup();
    // The open popup is not active, is not the bar being customized, and
    // a mouse-down on `window` at `screen` closes it.
    virtual bool QuickPopupClosesFor(platform::UINT message, platform::HWND window, platform::POINT screen);
    virtual bool RunDesignCancelCommand();
    virtual bool RunDesignDeleteCommand(bool deleteItems);
    // The application's activation changed: the last selected object is
    // let go when it is no longer selected or the application is inactive.
    virtual void SynchronizeLastSelectedItem();

    // ---- The customization dialog -----------------------------------------
    virtual bool IsCustomizationFormActive();
    virtual void BringCustomizationFormToFront();
    // The MDI frame was shown or hidden: the dialog follows it.
    virtual void CustomizationFormFollowOwner(const platform::WINDOWPOS& position);

    // ---- Managers -------------------------------------------------------------
    // Runs the item of the shortcut (the popup menus of the focused
    // control's manager, the managers from the owner upward, the others of
    // the form); whether one ran.
    virtual bool ExecuteItemShortCut(TdxBarManager* manager, int shortCut);
    // The first enabled link whose caption has the key as accelerator, and
    // the next link of its collection with the same one.
    virtual TdxBarItemLink* FindShortCutLink(TdxBarManager* manager, platform::WPARAM key, unsigned shift);
    virtual TdxBarItemLink* NextLinkWithAccelerator(TdxBarItemLink* link, platform::WPARAM key, unsigned shift);
    virtual bool IsLinkItemEnabled(TdxBarItemLink* link);
    // Whether the link's control acts on its accelerator at once (else it
    // is selected first).
    virtual bool ActsOnAccelerator(TdxBarItemLink* link);
    virtual void SelectLinkControl(TdxBarItemLink* link);
    // Clicks the control (a submenu's first marks its window as opened
    // from the keyboard).
    virtual void ClickLinkControl(TdxBarItemLink* link);
    virtual void HandleOwnerMessage(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam);
    // Passes the message to the other live managers whose owner lies
    // inside the window.
    virtual void OwnerWindowHook(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                                 platform::WPARAM wParam, platform::LPARAM lParam);
    virtual void CheckMDIState(TdxBarManager* manager, platform::LPARAM lParam);

    // ---- Combo controls -------------------------------------------------------
    // An entry of the combo's drop-down list was clicked: its control takes
    // the index.
    virtual void ComboIndexChosen(TdxBarCustomCombo* combo, int index);
};

// The installed seams; a default object until another is installed.
TdxBarHookSeams& BarHookSeams();
// Null restores the defaults. The caller keeps ownership.
void SetBarHookSeams(TdxBarHookSeams* seams);

}  // namespace bars
