// What the accessibility helpers ask of the real bar windows: the helpers
// the windows, item controls and dock sites hold, the controls a window lays
// out, caption buttons, dock rows, edit focus, and selecting, clicking and
// dropping down from the keyboard through the window's own operations.
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/controls/win_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

using platform::TRect;

namespace {

// Reduces a control pointer to a real window that is not destroyed. The functions here that take a
// bar window pass through this filter, so a destroyed window and a pointer that is no real window
// both get the answer of no window: null, false, 0 or an empty value.
TCustomdxBarControl* Live(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = RealBarControl(control);
    return window && !window->IsDestroyedWindow() ? window : nullptr;
}

// A dynamic_cast of null is null, so a dead window and a live one that is not a TdxBarControl (a
// submenu, for example) look the same to the callers.
TdxBarControl* LiveToolbar(TCustomdxBarControl* control) { return dynamic_cast<TdxBarControl*>(Live(control)); }

// Null has several causes: no live toolbar, a toolbar without a bar, or a bar that returns no
// buttons. Callers need only the one test.
TdxBarCaptionButtons* CaptionButtonsOf(TCustomdxBarControl* control) {
    TdxBarControl* toolbar = LiveToolbar(control);
    return toolbar && toolbar->Bar() ? toolbar->Bar()->CaptionButtons() : nullptr;
}

// Valid indexes run from 0 to Count() - 1. With three buttons 0, 1 and 2 are answered, while -1
// and 3 give null, as does a window without caption buttons.
TdxBarCaptionButton* CaptionButtonOf(TCustomdxBarControl* control, int index) {
    TdxBarCaptionButtons* buttons = CaptionButtonsOf(control);
    return buttons && index >= 0 && index < buttons->Count() ? buttons->Items(index) : nullptr;
}

// A caption button's rectangle (the window's own coordinates) in client
// coordinates.
TRect InClient(TCustomdxBarControl* window, TRect rect) {
    // An empty rectangle becomes the zero rectangle instead of being moved. Shifting it would give
    // an empty rectangle with stray, possibly negative, coordinates.
    if (platform::IsRectEmpty(&rect)) return {};
    const TRect client = window->ClientRectInWindow();
    // With the client area starting at {4, 24} in the window, a button at {100, 5, 116, 21}
    // becomes {96, -19, 112, -3}. Negative tops are therefore normal for buttons above the client
    // area.
    platform::OffsetRect(&rect, -client.Left, -client.Top);
    return rect;
}

// The site is tested first, so the row count is not read from a dock site that is no longer live.
// A row outside 0 to RowCount() - 1 gives null.
TdxDockRow* RowOf(TdxDockControl* site, int row) {
    return IsLiveDockControl(site) && row >= 0 && row < site->RowCount() ? site->Rows(row) : nullptr;
}

}  // namespace

TdxBarAccessibilityHelper* TdxBarAccessSeams::BarControlHelper(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window ? window->AccessibilityHelper() : nullptr;
}

TdxBarAccessibilityHelper* TdxBarAccessSeams::ItemControlHelper(TdxBarItemControl* control) {
    return control ? control->AccessibilityHelper() : nullptr;
}

TdxBarAccessibilityHelper* TdxBarAccessSeams::CaptionButtonsHelper(TCustomdxBarControl* control) {
    TdxBarControl* toolbar = LiveToolbar(control);
    return toolbar ? toolbar->CaptionButtonsAccessibilityHelper() : nullptr;
}

TdxBarAccessibilityHelper* TdxBarAccessSeams::DockControlHelper(TdxDockControl* control) {
    return IsLiveDockControl(control) ? control->AccessibilityHelper() : nullptr;
}

std::vector<TdxBarItemControl*> TdxBarAccessSeams::LaidOutControls(TCustomdxBarControl* control) {
    std::vector<TdxBarItemControl*> controls;
    TCustomdxBarControl* window = Live(control);
    TdxBarItemLinks* links = window ? window->ItemLinks() : nullptr;
    // The loop condition also covers missing links, which leave the result empty. Shown links
    // without a control are skipped, so a position in the result can be lower than the position of
    // its link.
    for (int i = 0; links && i < links->ShownCount(); ++i)
        if (TdxBarItemControl* item = links->ShownLink(i)->Control()) controls.push_back(item);
    return controls;
}

TdxBarItemControl* TdxBarAccessSeams::SelectedItemControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window ? window->SelectedControl() : nullptr;
}

bool TdxBarAccessSeams::IsBarControlActive(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window && window->Active();
}

// With activate the window becomes active together with the item; without it only the focused
// control changes. The item is passed on unchecked.
void TdxBarAccessSeams::SelectItemControl(TCustomdxBarControl* control, TdxBarItemControl* item, bool activate) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    if (activate) window->ActivateWithControl(item);
    else window->FocusControl(item);
}

void TdxBarAccessSeams::ClearSelectedItem(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    // An active window gives up its selection by deactivating as a whole. An inactive one can
    // still have a focused control, which is cleared on its own.
    if (window->Active()) window->Deactivate();
    else window->FocusControl(nullptr);
}

void TdxBarAccessSeams::SetKeyboardSelection(TCustomdxBarControl* control, bool on) {
    TCustomdxBarControl* window = Live(control);
    if (!window) return;
    // Switching off is ignored for a window that is not active, so Deactivate is not called twice
    // in a row by repeated requests.
    if (on) window->SetActive(true);
    else if (window->Active()) window->Deactivate();
}

// Activates the control's window with the control, clicks it and reports whether something really
// dropped down. Either step can run code that destroys the window or moves the selection, so both
// are followed by a check.
bool TdxBarAccessSeams::DropDownItemControl(TdxBarItemControl* control, bool keyboard) {
    TCustomdxBarControl* window = control ? Live(control->Parent()) : nullptr;
    if (!window) return false;
    // A weak reference does not keep the window alive; it only tells afterwards whether the window
    // still exists. It has to be taken before the activation, while the window is known to be
    // live.
    std::weak_ptr<void> alive = window->LifeToken();
    window->ActivateWithControl(control);
    // The token must be tested first, because SelectedControl() would otherwise be read from a
    // destroyed window. If the selection went elsewhere, the control is not clicked.
    if (alive.expired() || window->SelectedControl() != control) return false;
    // From the keyboard a toolbar's entry opens its menu as Enter does: the
    // window is pressed down first.
    if (keyboard) window->SetDowned(true);
    control->ControlClick(false, false);
    // The click may have closed the window, so the token is tested again before the window or the
    // control is touched. Success means that the control now has a child window or says it is
    // dropped down.
    return !alive.expired() && window->SelectedControl() == control &&
           (control->GetChildWindow() != nullptr || control->IsDroppedDown());
}

// Uses the same order and guard as DropDownItemControl: take the token, activate, and click only
// if the window survived with this control selected. It neither presses the window down nor
// reports a result.
void TdxBarAccessSeams::ClickItemControl(TdxBarItemControl* control) {
    TCustomdxBarControl* window = control ? Live(control->Parent()) : nullptr;
    if (!window) return;
    std::weak_ptr<void> alive = window->LifeToken();
    window->ActivateWithControl(control);
    if (!alive.expired() && window->SelectedControl() == control) control->ControlClick(false, false);
}

void TdxBarAccessSeams::EndKeyboardMode() { BarNavigationController().StopKeyboardHandling(); }

void TdxBarAccessSeams::SelectByTab(TdxBarAccessibilityHelper* helper) {
    BarNavigationController().ChangeSelectedObject(true, helper, nullptr);
}

void TdxBarAccessSeams::ShowKeyTipsOfActiveWindow() {
    TdxBarAccessibilityHelper* helper = BarControlHelper(ActiveBarWindow());
    // The active window passes through BarControlHelper, so without a live one there is no helper
    // and nothing happens. Helpers that do not support key tips are left alone too.
    if (helper && helper->KeyTipsSupport()) BarNavigationController().ShowKeyTips(helper, std::string());
}

bool TdxBarAccessSeams::IsMouseOpened(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Live(control);
    return window && window->MouseOpened();
}

bool TdxBarAccessSeams::IsEditorActive(TdxBarItemControl* control) {
    // The cast gives null for a null control and for one that is not a TdxBarWinControl, so both
    // count as having no active editor.
    auto* windowed = dynamic_cast<TdxBarWinControl*>(control);
    return windowed && windowed->Focused();
}

// This asks the control itself through IsWindowed(), whereas IsEditorActive and FocusItemControl
// go by its class.
bool TdxBarAccessSeams::TakesFocus(TdxBarItemControl* control) { return control && control->IsWindowed(); }

void TdxBarAccessSeams::FocusItemControl(TdxBarItemControl* control) {
    if (auto* windowed = dynamic_cast<TdxBarWinControl*>(control)) windowed->SetFocused(true);
}

// ---- Caption buttons and dock sites ---------------------------------------------------------

int TdxBarAccessSeams::CaptionButtonCount(TCustomdxBarControl* toolbar) {
    TdxBarCaptionButtons* buttons = CaptionButtonsOf(toolbar);
    return buttons ? buttons->Count() : 0;
}

TdxBarAccessibilityHelper* TdxBarAccessSeams::CaptionButtonHelper(TCustomdxBarControl* toolbar, int index) {
    TdxBarControl* window = LiveToolbar(toolbar);
    // The index is checked against the real buttons first, so an index out of range does not reach
    // the window.
    return window && CaptionButtonOf(window, index) ? window->CaptionButtonAccessibilityHelper(index) : nullptr;
}

TRect TdxBarAccessSeams::CaptionButtonsBounds(TCustomdxBarControl* toolbar) {
    TdxBarCaptionButtons* buttons = CaptionButtonsOf(toolbar);
    // Live(toolbar) cannot be null here: buttons are found only through a live toolbar. The same
    // holds in CaptionButtonBounds.
    return buttons ? InClient(Live(toolbar), buttons->Bounds()) : TRect{};
}

TRect TdxBarAccessSeams::CaptionButtonBounds(TCustomdxBarControl* toolbar, int index) {
    TdxBarCaptionButton* button = CaptionButtonOf(toolbar, index);
    return button ? InClient(Live(toolbar), button->Rect()) : TRect{};
}

std::string TdxBarAccessSeams::CaptionButtonKeyTip(TCustomdxBarControl* toolbar, int index) {
    TdxBarCaptionButton* button = CaptionButtonOf(toolbar, index);
    return button ? button->KeyTip() : std::string();
}

bool TdxBarAccessSeams::IsCaptionButtonEnabled(TCustomdxBarControl* toolbar, int index) {
    TdxBarCaptionButton* button = CaptionButtonOf(toolbar, index);
    return button && button->Enabled();
}

void TdxBarAccessSeams::ClickCaptionButton(TCustomdxBarControl* toolbar, int index) {
    if (TdxBarControl* window = LiveToolbar(toolbar); window && CaptionButtonOf(window, index))
        window->ClickCaptionButton(index);
}

void TdxBarAccessSeams::UpdateHotCaptionButton(TCustomdxBarControl* toolbar) {
    TdxBarCaptionButtons* buttons = CaptionButtonsOf(toolbar);
    TCustomdxBarControl* window = Live(toolbar);
    // Having buttons already proves that the window is live, so only its handle is left to check.
    // The qualified call runs the TWinControl version itself, not an override.
    if (!buttons || !window->TWinControl::HandleAllocated()) return;
    platform::POINT cursor{0, 0};
    platform::GetCursorPos(&cursor);
    const TRect place = window->WindowRect();
    // The cursor is made relative to the window's top-left corner, not to its client area: a
    // cursor at {530, 210} over a window at {500, 200} is passed as {30, 10}. If the position
    // cannot be read, {0, 0} stands in for the cursor.
    buttons->UpdateStates({cursor.X - place.Left, cursor.Y - place.Top}, false);
}

void TdxBarAccessSeams::LeaveKeyboardNavigation(TCustomdxBarControl* toolbar) {
    if (TCustomdxBarControl* window = Live(toolbar)) window->EndKeyboardMenuMode();
}

int TdxBarAccessSeams::DockRowBarCount(TdxDockControl* site, int row) {
    TdxDockRow* dockRow = RowOf(site, row);
    return dockRow ? dockRow->BarCount() : 0;
}

TCustomdxBarControl* TdxBarAccessSeams::DockRowBarControl(TdxDockControl* site, int row, int index) {
    TdxDockRow* dockRow = RowOf(site, row);
    // The row is checked before its bar count is read, and a bar entry may itself be null. The
    // control found is returned as the bar holds it, without the Live filter.
    if (!dockRow || index < 0 || index >= dockRow->BarCount()) return nullptr;
    TdxBar* bar = dockRow->Bars(index);
    return bar ? bar->Control() : nullptr;
}

}  // namespace bars
