// What the accessibility helpers of the bars ask of the bar windows: their
// helpers and those of their item controls, their layouts, their selected
// item controls and how a window selects one. The real bar windows answer
// the declared ones (ui/bars/navigation/window_access_answers.cpp). Tests
// may install other answers with SetBarAccessSeams.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

class IdxBarKeyTipWindowsManager;
class TdxBarAccessibilityHelper;

class TdxBarAccessSeams {
public:
    virtual ~TdxBarAccessSeams() = default;

    virtual TdxBarAccessibilityHelper* BarControlHelper(TCustomdxBarControl* control);
    virtual TdxBarAccessibilityHelper* ItemControlHelper(TdxBarItemControl* control);
    // The item controls the window lays out, in layout order.
    virtual std::vector<TdxBarItemControl*> LaidOutControls(TCustomdxBarControl* control);
    virtual TdxBarItemControl* SelectedItemControl(TCustomdxBarControl* control);
    // An edit-like item control whose editor is open.
    virtual bool IsEditorActive(TdxBarItemControl* control);
    virtual bool IsBarControlActive(TCustomdxBarControl* control);
    // Selects the item control; with `activate` the window becomes the
    // active one first.
    virtual void SelectItemControl(TCustomdxBarControl* control, TdxBarItemControl* item, bool activate);
    // The window was opened by a click, not from the keyboard.
    virtual bool IsMouseOpened(TCustomdxBarControl* control);
    // Edit-like controls take the keyboard focus themselves.
    virtual bool TakesFocus(TdxBarItemControl* control);
    virtual void FocusItemControl(TdxBarItemControl* control);
    // Ends the window's focused state when it is the manager's focused bar
    // window, else clears its selected item control.
    virtual void ClearSelectedItem(TCustomdxBarControl* control);
    // The window that shows the window's item controls at the same places,
    // else none: no window of this system does (a cut toolbar's mark lists
    // its hidden buttons in a menu, at other places).
    virtual TCustomdxBarControl* LinkedBarControl(TCustomdxBarControl* control) { (void)control; return nullptr; }
    // The helper of a toolbar's caption-button group, and of a dock site.
    virtual TdxBarAccessibilityHelper* CaptionButtonsHelper(TCustomdxBarControl* control);
    virtual TdxBarAccessibilityHelper* DockControlHelper(TdxDockControl* control);
    // The window enters its keyboard selection with no item selected, or
    // gives up its active state.
    virtual void SetKeyboardSelection(TCustomdxBarControl* control, bool on);

    // A toolbar's caption buttons, by their index in the collection; the
    // rectangles in the window's client coordinates.
    virtual int CaptionButtonCount(TCustomdxBarControl* toolbar);
    virtual TdxBarAccessibilityHelper* CaptionButtonHelper(TCustomdxBarControl* toolbar, int index);
    virtual platform::TRect CaptionButtonsBounds(TCustomdxBarControl* toolbar);
    virtual platform::TRect CaptionButtonBounds(TCustomdxBarControl* toolbar, int index);
    virtual std::string CaptionButtonKeyTip(TCustomdxBarControl* toolbar, int index);
    virtual bool IsCaptionButtonEnabled(TCustomdxBarControl* toolbar, int index);
    virtual void ClickCaptionButton(TCustomdxBarControl* toolbar, int index);
    // The hot button follows the cursor again.
    virtual void UpdateHotCaptionButton(TCustomdxBarControl* toolbar);
    virtual void LeaveKeyboardNavigation(TCustomdxBarControl* toolbar);

    // The bar windows docked in a row of a dock site.
    virtual int DockRowBarCount(TdxDockControl* site, int row);
    virtual TCustomdxBarControl* DockRowBarControl(TdxDockControl* site, int row, int index);
    // Drops the control's menu down or opens its submenu (`keyboard`: the
    // keyboard flavour); whether it is open afterwards.
    virtual bool DropDownItemControl(TdxBarItemControl* control, bool keyboard);
    virtual void ClickItemControl(TdxBarItemControl* control);
    virtual void EndKeyboardMode();
    // The navigation controller selects the helper (as by Tab).
    virtual void SelectByTab(TdxBarAccessibilityHelper* helper);
    virtual void ShowKeyTipsOfActiveWindow();
    // The key-tip windows of a bar window that shows key tips over its
    // elements; none: the bar windows of the program show no key tips.
    virtual IdxBarKeyTipWindowsManager* KeyTipWindows(TCustomdxBarControl* control) {
        (void)control;
        return nullptr;
    }
};

TdxBarAccessSeams& BarAccessSeams();
// Null restores the defaults. The caller keeps ownership.
void SetBarAccessSeams(TdxBarAccessSeams* seams);

}  // namespace bars
