// The common bar window's input: its message table, the three selection
// entries, the mouse and the keyboard. Every handler that may free the
// window while it runs holds the window's life token and stops once it is
// gone.
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/mouse_tracking.h"
#include "platform/gdi/gdi.h"
#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/item_drag.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/drop_down_list_box.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

using platform::TPoint;
using platform::TRect;

namespace {

// The window the mouse is tracked for (it gets a mouse leave when the
// cursor goes).
TCustomdxBarControl*& TrackedWindow() {
    // One pointer is shared by all bar windows. MouseEntered sets it and MouseLeave clears it. A
    // window may die while it is still recorded here, so MouseEntered asks IsLiveBarControl before
    // it calls through the pointer.
    static TCustomdxBarControl* window = nullptr;
    return window;
}

TPoint PointOf(const platform::TMessage& m) {
    // The words of LParam are unsigned, but a captured mouse can lie left of or above the client
    // area. The cast to short keeps the sign: 0xFFFB becomes -5, not 65531.
    return {static_cast<short>(m.LParamLo()), static_cast<short>(m.LParamHi())};
}

bool IsMouseMessage(unsigned msg) {
    // Two separate ranges, non-client and client. The wheel and WM_MOUSELEAVE lie outside both, so
    // they pass even when the window refuses mouse input.
    return (msg >= platform::WM_NCMOUSEMOVE && msg <= platform::WM_NCMBUTTONDBLCLK) ||
           (msg >= platform::WM_MOUSEMOVE && msg <= platform::WM_MBUTTONDBLCLK);
}

}  // namespace

void TCustomdxBarControl::DeclareMessages(platform::TMessageMap<TCustomdxBarControl>& map) {
    map.On<&TCustomdxBarControl::WMCaptureChanged>(platform::WM_CAPTURECHANGED);
    map.On<&TCustomdxBarControl::WMDestroy>(platform::WM_DESTROY);
    map.On<&TCustomdxBarControl::WMEraseBkgnd>(platform::WM_ERASEBKGND);
    map.On<&TCustomdxBarControl::WMKeyDown>(platform::WM_KEYDOWN);
    map.On<&TCustomdxBarControl::WMLButtonDown>(platform::WM_LBUTTONDOWN);
    // The second press of a double click arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN.
    // It needs the same handler so that ignoreNextClick_ holds for it too.
    map.On<&TCustomdxBarControl::WMLButtonDown>(platform::WM_LBUTTONDBLCLK);
    map.On<&TCustomdxBarControl::WMLButtonUp>(platform::WM_LBUTTONUP);
    map.On<&TCustomdxBarControl::WMMouseActivate>(platform::WM_MOUSEACTIVATE);
    map.On<&TCustomdxBarControl::WMMouseMove>(platform::WM_MOUSEMOVE);
    map.On<&TCustomdxBarControl::WMPaint>(platform::WM_PAINT);
    map.On<&TCustomdxBarControl::WMPrint>(platform::WM_PRINT);
    map.On<&TCustomdxBarControl::WMPrintClient>(platform::WM_PRINTCLIENT);
    map.On<&TCustomdxBarControl::WMRebuild>(DXM_BAR_REBUILD);
    map.On<&TCustomdxBarControl::WMSetCursor>(platform::WM_SETCURSOR);
    map.On<&TCustomdxBarControl::WMWindowPosChanged>(platform::WM_WINDOWPOSCHANGED);
}

// Runs ahead of the message table. A case either deals with the message and returns, or breaks to
// the common dispatch at the end, where currentMessage_ is set. The cases that dispatch by
// themselves do not set it.
void TCustomdxBarControl::WndProc(platform::TMessage& message) {
    switch (message.Msg) {
    case platform::WM_SETFOCUS: {
        TdxBarItemControl* selected = SelectedControl();
        // The focus may stay here only for a selected control that is windowed. Otherwise it is
        // handed back and the inherited handling does not see the message.
        if (!(selected && selected->IsWindowed())) {
            RestoreFocus();
            return;
        }
        break;
    }
    case platform::WM_KILLFOCUS: {
        std::weak_ptr<void> alive = LifeToken();
        Derive::WndProc(message);
        // WParam is the window that takes the focus. Zero means that no window of this thread gets
        // it, and then the bar closes. A move into an in-place edit has a handle there and leaves
        // the bar open.
        if (!alive.expired() && message.WParam == 0) Close();
        return;
    }
    case platform::WM_NCACTIVATE:
        // The parent is told to draw its caption active while this window is activated, so that it
        // does not look inactive behind its own bar.
        if (message.WParam != 0 && !IsCustomizing() && Parent() && Parent()->HandleAllocated())
            platform::SendMessage(Parent()->WindowHandle(), platform::WM_NCACTIVATE, 1, 0);
        // The inherited handling sees an activation even when the window is being deactivated, so
        // its non-client area keeps the active look.
        message.WParam = 1;
        break;
    case platform::WM_MOUSELEAVE: {
        std::weak_ptr<void> alive = LifeToken();
        Derive::WndProc(message);
        if (!alive.expired()) MouseLeave();
        return;
    }
    case platform::WM_COMMAND: {
        // Change notices of in-place edits reach the edit's own handler; a
        // window that is none of this window's children gets nothing.
        Derive::WndProc(message);
        // For a notice from a control, LParam is that control's window; for menu and accelerator
        // commands it is zero and nothing is forwarded. A notice the inherited dispatch has
        // answered with a nonzero result is not sent on either.
        const auto target = reinterpret_cast<platform::HWND>(message.LParam);
        if (message.Result == 0 && message.WParamHi() == 0x300 && target && TWinControl::HandleAllocated() &&
            target != WindowHandle() && platform::IsChild(WindowHandle(), target))
            platform::SendMessage(target, platform::WM_COMMAND, message.WParam, message.LParam);
        return;
    }
    case platform::WM_CTLCOLOREDIT:
    case platform::WM_CTLCOLORSTATIC:
        if (AnswerEditColors(message)) return;
        break;
    case platform::WM_MEASUREITEM:
    case platform::WM_DRAWITEM:
        if (PassToDropDownList(message)) return;
        break;
    default:
        // The refused message is dropped completely: neither the handlers of the table nor the
        // inherited ones see it.
        if (IsMouseMessage(message.Msg) && !AcceptsMouseInput()) return;
        break;
    }
    // Handlers can cause further messages to this window, so dispatches nest. Each level saves the
    // outer message and puts it back. The pointer refers to the caller's message and is valid only
    // during the dispatch. If the window was freed, the member must not be written any more.
    const platform::TMessage* previous = currentMessage_;
    currentMessage_ = &message;
    std::weak_ptr<void> alive = LifeToken();
    Derive::WndProc(message);
    if (!alive.expired()) currentMessage_ = previous;
}

// The in-place edit windows of this window's edit controls draw in the
// painter's edit colours on the control's brush.
bool TCustomdxBarControl::AnswerEditColors(platform::TMessage& message) {
    // For these messages LParam is the child window that asks and WParam is its device context. An
    // edit control that belongs to another bar window is turned down, and the message goes on to
    // the common dispatch.
    auto* control =
        dynamic_cast<TdxBarCustomEditControl*>(TdxBarWinControl::ControlOfWindow(reinterpret_cast<platform::HWND>(message.LParam)));
    TdxBarPainter* painter = ActivePainter();
    if (!control || control->Parent() != this || !painter) return false;
    // System colours stand as defaults, and the painter may replace either one.
    platform::TColor text = platform::clWindowText;
    platform::TColor background = platform::clWindow;
    painter->EditColors(control, text, background);
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    // The colours can be symbolic system colours, which GDI does not understand, so they are
    // resolved to RGB first.
    platform::SetTextColor(dc, platform::ColorToRGB(text));
    platform::SetBkColor(dc, platform::ColorToRGB(background));
    platform::HBRUSH brush = nullptr;
    control->GetBackgroundBrush(brush);
    // The result of the message is the brush that fills the edit's background. The system uses it
    // but does not destroy it, so ownership does not pass with the return.
    message.Result = reinterpret_cast<platform::LRESULT>(brush);
    return true;
}

// The list a combo drops down is a window of its own, no child of this
// one, but it asks this window to measure and draw its lines: the selected
// combo's list gets them.
bool TCustomdxBarControl::PassToDropDownList(platform::TMessage& message) {
    // The structures of WM_MEASUREITEM and WM_DRAWITEM both begin with the control type, so this
    // one read serves both messages before it is known which structure it is.
    const auto type = *reinterpret_cast<const platform::UINT*>(message.LParam);
    auto* combo = dynamic_cast<TCustomdxBarComboControl*>(SelectedControl());
    auto* item = combo ? dynamic_cast<TdxBarCustomCombo*>(combo->Item()) : nullptr;
    if (type != platform::ODT_LISTBOX || !item) return false;
    // The message is sent on in its reflected form, offset by CN_BASE, so that the list box
    // handles it as its own notification. The list's answer becomes this window's answer.
    message.Result = item->ListBox()->Perform(platform::CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

// Losing the capture ends a drag and a press alike. ReleaseCapture sends this message before it
// returns, so code that still needs clickedControl_ must copy it first, as MouseUpHandling does.
void TCustomdxBarControl::WMCaptureChanged(platform::TMessage& m) {
    InheritedMessage(m);
    if (manager_ && manager_->IsDragging()) {
        manager_->SetDraggingItem(nullptr);
        manager_->SetDraggingItemLink(nullptr);
    }
    clickedControl_ = nullptr;
}

void TCustomdxBarControl::WMDestroy(platform::TMessage& m) {
    // The mark and the selection are reset before the inherited handling, while the window handle
    // still exists. When the object itself is being destroyed this is skipped.
    if (!HasState(bcsInDestruction)) {
        SetMarkState(0);
        Deselect();
    }
    InheritedMessage(m);
}

void TCustomdxBarControl::WMMouseActivate(platform::TMessage& m) {
    InheritedMessage(m);
    // The click is still delivered, but it does not activate the bar, so the active form stays
    // active.
    m.Result = platform::MA_NOACTIVATE;
}

void TCustomdxBarControl::WMSetCursor(platform::TMessage& m) {
    // Only the client area of this very window is answered here. Child windows such as in-place
    // edits, and the non-client area, go to the inherited handling. The result 1 tells the system
    // that the cursor is set.
    if (m.LParamLo() == platform::HTCLIENT && reinterpret_cast<platform::HWND>(m.WParam) == WindowHandle()) {
        platform::SetCursor(platform::Screen->Cursors(Cursor()));
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TCustomdxBarControl::WMWindowPosChanged(platform::TMessage& m) {
    InheritedMessage(m);
    if (!HasState(bcsInDestruction | bcsDestroyed)) WindowPosChanged(m);
}

// The message comes for moves and resizes alike; the cached background is dropped each time
// without looking at which of them it was.
void TCustomdxBarControl::WindowPosChanged(platform::TMessage&) { ResetBackgroundCache(); }

// ---- Selection ----------------------------------------------------------------------------

void TCustomdxBarControl::SetSelectedLink(TdxBarItemLink* link) { selectedLink_ = link; }

// Both ways of selecting, FocusControl and HotTrackControl, end here. The new link is stored
// before the manager is told, so code that the manager runs already finds the new selection.
// Activating or inactivating controls is left to the callers.
void TCustomdxBarControl::ChangeSelectedControl(TdxBarItemControl* control) {
    TdxBarItemControl* old = SelectedControl();
    if (control == old) return;
    std::weak_ptr<void> alive = LifeToken();
    if (control) StartQuickControlHiding(this);
    SetSelectedLink(control ? control->ItemLink() : nullptr);
    if (BehaviorOptions() & boSelectClearsDowned) downed_ = false;
    if (manager_) manager_->SetSelectedItem(control);
    if (alive.expired()) return;
    // The old control may have lost its link while the manager was told, so the link is checked
    // before the control is used again.
    if (old && HasLinkWithControl(old)) InvalidateControl(old);
    if (control) InvalidateControl(control);
    else SetCursor(platform::crDefault);
    // With no control selected, a window that is not a submenu and whose mark state is not 0
    // leaves the manager's hint as it is.
    if (manager_ && (control || WindowKind() == wkSubMenu || markState_ == 0)) {
        // The control gives its short hint and shortcut when the delay is over.
        if (control && control->HasBarHint()) manager_->ActivateHint(true, std::string(), control);
        else manager_->HideHint();
    }
    // A disabled control gives an empty hint text unless the manager shows hints for disabled
    // items.
    const bool showsHint = control && (control->GetEnabled() || (manager_ && manager_->ShowHintForDisabledItems()));
    SetHint(showsHint ? platform::GetLongHint(control->GetHint()) : std::string());
    // The status line follows the control under the mouse. The application
    // took this window's hint before the move reached the window, which
    // changed the selection: it takes the new one now.
    if (platform::Application && platform::MouseControl() == this) platform::Application->SetHint(Hint());
}

// Selection by keyboard or by a press. Unlike HotTrackControl, it takes the selection even from an
// active windowed control, and it does not activate the new one but reports it through
// ControlFocused. Null clears the selection.
void TCustomdxBarControl::FocusControl(TdxBarItemControl* control) {
    if (!TWinControl::HandleAllocated() || HasState(bcsInDestruction | bcsDestroyed)) return;
    TdxBarItemControl* selected = SelectedControl();
    if (control == selected) return;
    std::weak_ptr<void> alive = LifeToken();
    if (selected && selected->Active()) selected->ControlInactivate(true);
    if (alive.expired() || !IsLive()) return;
    // MouseLeft reads this flag: in an active window, a selection not made by the mouse survives
    // when the cursor leaves.
    if (control) control->SetSelectedByMouse(false);
    ChangeSelectedControl(control);
    if (!alive.expired()) ControlFocused(control);
}

// Selection by moving the mouse. It also activates the new control, which FocusControl does not
// do. Null drops the selection.
void TCustomdxBarControl::HotTrackControl(TdxBarItemControl* control) {
    if (!TWinControl::HandleAllocated() || HasState(bcsInDestruction | bcsDestroyed)) return;
    TdxBarItemControl* selected = SelectedControl();
    if (control == selected) return;
    // Moving the mouse over other controls must not take the selection from an in-place edit that
    // is in use.
    if (selected && selected->IsWindowed() && selected->Active()) return;
    std::weak_ptr<void> alive = LifeToken();
    if (selected && selected->Active()) selected->ControlInactivate(false);
    if (alive.expired()) return;
    if (control) control->SetSelectedByMouse(true);
    ChangeSelectedControl(control);
    // Changing the selection runs other code that may select something else or end the window. The
    // control is activated only if it is still the selected one.
    if (alive.expired() || !IsLive() || !control || SelectedControl() != control) return;
    if (manager_ && manager_->IsDragging()) return;
    // A submenu the control opens animates.
    if (auto* buttonLike = dynamic_cast<TdxBarButtonLikeControl*>(control)) buttonLike->SetShowAnimation(true);
    control->ControlActivate(false, true);
}

// An ambiguous key only moves the selection. A unique one is then carried out by feeding Enter
// through HandleKeyDown. Enter maps to character 13, below the accelerator range, so this does not
// start another accelerator search.
void TCustomdxBarControl::SelectByAccelerator(TdxBarItemControl* control, bool ambiguous) {
    std::weak_ptr<void> alive = LifeToken();
    FocusControl(control);
    if (alive.expired() || ambiguous || !control) return;
    std::uint16_t enter = platform::VK_RETURN;
    HandleKeyDown(enter, 0);
}

TdxBarItemLink* TCustomdxBarControl::FindAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                   TdxBarItemLink* after) {
    return itemLinks_ ? itemLinks_->FindAccelLink(key, shift, after) : nullptr;
}

// Looks for a second match starting after the first. With links A and B on the same key, the
// search from A finds B and ambiguous becomes true. With A alone, it finds A again or nothing.
TdxBarItemLink* TCustomdxBarControl::FindUniqueAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                         bool& ambiguous, TdxBarItemLink* after) {
    ambiguous = false;
    TdxBarItemLink* found = FindAccelLink(key, shift, after);
    if (!found) return nullptr;
    // The search walks the links once: a second match is another link.
    TdxBarItemLink* again = FindAccelLink(key, shift, found);
    ambiguous = again && again != found;
    // A disabled item counts as no match, so the caller goes on to offer the key to the selected
    // control.
    return found->Item() && found->Item()->Enabled() ? found : nullptr;
}

// Called for a left press and for Tab on a control that wants it. Focusing the control, preparing
// its links and pressing it can each end the window or remove the control, hence a check after
// each step.
void TCustomdxBarControl::PressControl(TdxBarItemControl* control) {
    if (!control || !control->GetEnabled() || !control->WantsMouse()) return;
    std::weak_ptr<void> alive = LifeToken();
    FocusControl(control);
    if (alive.expired()) return;
    if (manager_) manager_->HideHint();
    // A menu the press opens animates.
    auto* buttonLike = dynamic_cast<TdxBarButtonLikeControl*>(SelectedControl());
    if (buttonLike) buttonLike->SetShowAnimation(true);
    PrepareItemLinks(control);
    // PrepareItemLinks may change what the window holds, so the control must still have its link
    // here before it is pressed.
    if (alive.expired() || !HasLinkWithControl(control)) return;
    control->Press(true, false);
    if (!alive.expired() && HasLinkWithControl(control))
        if (auto* button = dynamic_cast<TdxBarButtonControl*>(SelectedControl())) button->SetShowAnimation(false);
}

// ---- Mouse ---------------------------------------------------------------------------------

void TCustomdxBarControl::MouseEntered(platform::TShiftState shift, TPoint point, TdxBarItemControl* control) {
    TCustomdxBarControl*& tracked = TrackedWindow();
    if (tracked != this) {
        // The previous window is told before the record changes: MouseLeave does its work only
        // while the record still names that window. In the other order the old window would keep
        // its hot control.
        if (tracked && IsLiveBarControl(tracked)) tracked->MouseLeave();
        tracked = this;
    }
    if (TWinControl::HandleAllocated()) {
        platform::TRACKMOUSEEVENT request{};
        // A tracking request is used up by the one WM_MOUSELEAVE it yields, so it is made anew at
        // each entry.
        request.dwFlags = platform::TME_LEAVE;
        request.hwndTrack = WindowHandle();
        platform::TrackMouseEvent(&request);
    }
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    // The link is compared, not the control. If the cursor is still over the same link, the
    // control gets no second enter call.
    if (link != trackedLink_) {
        // A window being destroyed can no longer repaint the control it leaves.
    if (trackedLink_ && trackedLink_->Control() && !HasState(bcsInDestruction)) trackedLink_->Control()->MouseLeave();
        trackedLink_ = link;
        if (control) {
            control->MouseEnter(shift, point.X, point.Y);
            control->MouseMove(shift, point.X, point.Y);
        }
    }
    SetViewState(1);
}

void TCustomdxBarControl::SetViewState(int state) {
    if (state == viewState_) return;
    const int previous = viewState_;
    // The new state is stored first, so ViewStateChanged finds it in the member and gets the old
    // one as its argument.
    viewState_ = state;
    ViewStateChanged(previous);
}

void TCustomdxBarControl::MouseLeave() {
    // The position {-1, -1} stands for unknown and makes the next move or press go through
    // MouseEntered. It is set even if the window keeps its tracking.
    lastMousePos_ = {-1, -1};
    if (TrackedWindow() == this && !KeepsTrackingOnLeave()) {
        // The record is cleared before MouseLeft runs, so a nested MouseLeave call on this window
        // does nothing more.
        TrackedWindow() = nullptr;
        MouseLeft();
    }
}

void TCustomdxBarControl::MouseLeft() {
    SetViewState(0);
    // A window being destroyed can no longer repaint the control it leaves.
    if (trackedLink_ && trackedLink_->Control() && !HasState(bcsInDestruction)) trackedLink_->Control()->MouseLeave();
    trackedLink_ = nullptr;
    // Nor its hot mark: the window's own mark handling is gone already.
    if (MarkState() == 1 && !HasState(bcsInDestruction)) SetMarkState(0);
    // While a control is held pressed, its selection stays even if the cursor leaves the window.
    if (clickedControl_) return;
    TdxBarItemControl* selected = SelectedControl();
    // An inactive window drops its selection. An active one drops it only if the mouse made it and
    // the selected control is not active. While customizing, the selection stays.
    if (selected && !IsCustomizing() && !(active_ && selected->Active()) && !(active_ && !selected->SelectedByMouse()))
        HotTrackControl(nullptr);
}

void TCustomdxBarControl::TrackMouseMove(platform::TShiftState, int, int) {
    // The two forms of the question can differ. If just the first says suspended, the move is not
    // recorded; if both do, the mouse also counts as gone.
    if (MouseTrackingSuspended(true)) {
        if (MouseTrackingSuspended(false)) MouseLeave();
        return;
    }
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    // This is a screen position, while the points given to the controls are in client coordinates.
    // The members shown here only compare it with {-1, -1}.
    lastMousePos_ = cursor;
}

void TCustomdxBarControl::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseDown(button, shift, x, y);
    if (alive.expired()) return;
    const TPoint point{x, y};
    TdxBarItemControl* control = ControlAtPoint(point);
    // A press can come without a move before it, for example when the window opens under a resting
    // cursor. The entry is then made up for, so the control under the cursor is entered before it
    // is pressed.
    const bool unknown = lastMousePos_ == TPoint{-1, -1} || (TrackedWindow() && TrackedWindow() != this);
    if (unknown && !IsCustomizing()) {
        MouseEntered(shift, point, control);
        if (alive.expired()) return;
        // Entering may change the window's contents, so the control found before is not used
        // again.
        control = ControlAtPoint(point);
    }
    // A double click on a control that is not selected, or does not want double clicks, is handled
    // as an ordinary press.
    if ((shift & platform::ssDouble) && control && control == SelectedControl() && control->WantsDblClick()) {
        DoubleClickOnSelected(control);
        return;
    }
    const TRect client = ClientRect();
    ProcessMouseDown(button, shift, platform::PtInRect(&client, point), control, point);
}

void TCustomdxBarControl::DoubleClickOnSelected(TdxBarItemControl* control) {
    TdxBarItemLink* link = control->ItemLink();
    // While the manager is designing, the item must not act on the double click. The bar that owns
    // the link gets mark state 2 instead, provided its mark is visible.
    if (control->WantsDblClick() && !(manager_ && manager_->IsDesigning())) {
        control->DblClick();
        return;
    }
    TCustomdxBarControl* shower = link && link->Owner() ? RealBarControl(link->Owner()->BarControl()) : nullptr;
    if (shower && shower->MarkVisible()) shower->SetMarkState(2);
}

// The control sees the press first. Then customizing selects and drags, while normal use presses
// the control with the left button. The right button's menu comes last, after the selection it
// refers to has been made.
void TCustomdxBarControl::ProcessMouseDown(platform::TMouseButton button, platform::TShiftState shift, bool,
                                           TdxBarItemControl* control, TPoint point) {
    if (IsCustomizing() && control && control->IgnoredWhenCustomizing()) return;
    std::weak_ptr<void> alive = LifeToken();
    if (control && !MouseTrackingSuspended(false)) {
        control->MouseDown(button, shift, point.X, point.Y);
        // The control's own handler may have removed it or ended the window; then nothing below
        // applies.
        if (alive.expired() || !HasLinkWithControl(control)) return;
    }
    if (IsCustomizing()) {
        const TdxBarItemControl* before = DesignSelectedControl();
        DesignSelect(control, button == platform::mbLeft ? 0 : 1, shift);
        if (alive.expired()) return;
        if (button == platform::mbLeft) BeginItemDrag(point, before == DesignSelectedControl());
        if (alive.expired()) return;
    } else if (button == platform::mbLeft) {
        PressControl(control);
    }
    if (button == platform::mbRight) {
        if (control != SelectedControl()) EndKeyboardMenuMode();
        // The popup opens either here on the press or in ProcessMouseUp on the release.
        // ShowsPopupOnRightButton is asked with true here and with false there.
        if (!alive.expired() && ShowsPopupOnRightButton(true)) ShowBarPopup();
    }
}

// ---- Design time --------------------------------------------------------------------------

TdxBarItemControl* TCustomdxBarControl::DesignSelectedControl() {
    TdxBarDesignController* controller = BarDesignController();
    // The controller keeps the selected link per manager, and that link may belong to another bar
    // window. Only a link of this window counts.
    TdxBarItemLink* link = controller ? controller->SelectedLinkOf(manager_) : nullptr;
    return link && link->BarControl() == this ? link->Control() : nullptr;
}

void TCustomdxBarControl::DesignSelect(TdxBarItemControl* control, int kind, platform::TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    if (link && manager_) {
        // Kind 0, the left button, only makes the control the manager's selected item. Kind 1 also
        // focuses it in this window, because ShowBarPopup takes its link from SelectedControl.
        if (kind == 0) {
            manager_->SetSelectedItem(control);
        } else {
            if (TdxBarItemControl* selected = SelectedControl(); selected && selected != control)
                selected->ControlInactivate(true);
            if (alive.expired()) return;
            manager_->SetSelectedItem(control);
            // The link may have got another control in the meantime, and then the one passed in
            // must not be focused.
            if (!alive.expired() && control == link->Control()) FocusControl(control);
        }
        if (alive.expired()) return;
        if (TdxBarDesignController* controller = BarDesignController()) controller->SetLastSelectedLink(link, manager_);
    } else if (!(shift & (platform::ssShift | platform::ssCtrl))) {
        // The bar itself becomes the selection: no link of it is dragged.
        if (TdxBarDesignController* controller = BarDesignController(); controller && DesignSelectedControl())
            controller->SetLastSelectedLink(nullptr, manager_);
    }
    // A press on an item selects that item in the designer, and a press on empty space selects the
    // bar. Shift or Ctrl passes 1 instead of 0 to ChangeSelection.
    platform::TComponent* selectable = link ? static_cast<platform::TComponent*>(link->Item()) : OwnerBar();
    IdxBarDesigner* designer = manager_ && manager_->IsDesigning() ? BarDesigner(manager_) : nullptr;
    if (designer && selectable)
        designer->ChangeSelection(selectable, (shift & (platform::ssShift | platform::ssCtrl)) ? 1 : 0);
}

void TCustomdxBarControl::BeginItemDrag(TPoint, bool) {
    if (!IsCustomizing()) return;
    // The control to drag is read from the design selection, which DesignSelect has updated just
    // before. Without a selected link of this window there is no drag.
    if (TdxBarItemControl* control = DesignSelectedControl())
        DragLinkOnPress(this, control);
}

void TCustomdxBarControl::WMMouseMove(platform::TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired()) return;
    // The position is recorded after the inherited handling, which calls MouseMove. Recorded
    // earlier, it would hide the unknown position by which MouseMove recognises an entry.
    TrackMouseMove(platform::MouseKeysToShiftState(m.WParam), PointOf(m).X, PointOf(m).Y);
}

void TCustomdxBarControl::MouseMove(platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (alive.expired() || HasState(bcsDestroyed | bcsInDestruction)) return;
    const TPoint point{x, y};
    if (lastMousePos_ == TPoint{-1, -1} && !MouseTrackingSuspended(false)) {
        MouseEntered(shift, point, ControlAtPoint(point));
        if (alive.expired()) return;
    }
    ProcessMouseMove(shift, point, ControlAtPoint(point));
}

// Enter, leave and move calls go to the control under the cursor in any case; the checks after
// them decide only whether the selection follows the mouse.
void TCustomdxBarControl::ProcessMouseMove(platform::TShiftState shift, TPoint point, TdxBarItemControl* control) {
    if (MouseTrackingSuspended(true)) return;
    std::weak_ptr<void> alive = LifeToken();
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    if (link != trackedLink_) {
        // A window being destroyed can no longer repaint the control it leaves.
    if (trackedLink_ && trackedLink_->Control() && !HasState(bcsInDestruction)) trackedLink_->Control()->MouseLeave();
        if (alive.expired()) return;
        trackedLink_ = link;
        if (control) control->MouseEnter(shift, point.X, point.Y);
    }
    if (alive.expired()) return;
    if (control) control->MouseMove(shift, point.X, point.Y);
    if (alive.expired()) return;
    TdxBarItemControl* managerSelected = manager_ ? manager_->SelectedItem() : nullptr;
    // The manager's selected item may sit in another bar. While it is an active windowed control,
    // hot tracking rests here too.
    if (managerSelected && managerSelected->IsWindowed() && managerSelected->Active()) return;
    // A control that cannot be selected by mouse is treated like empty space from here on.
    if (control && !control->CanSelectByMouse()) control = nullptr;
    // An active toolbar keeps its selection while the cursor crosses a gap, and an open child bar
    // does the same for its parent. Otherwise empty space clears the selection.
    if (active_ && WindowKind() == wkToolbar && !control) return;
    if (clickedControl_) return;
    if (!control && childBar_) return;
    HotTrackControl(control);
}

void TCustomdxBarControl::WMLButtonDown(platform::TMessage& m) {
    // The press leaves the flag set, so that WMLButtonUp drops the matching release as well and
    // clears it there. The whole click is skipped.
    if (ignoreNextClick_) return;
    InheritedMessage(m);
}

void TCustomdxBarControl::WMLButtonUp(platform::TMessage& m) {
    if (ignoreNextClick_) {
        ignoreNextClick_ = false;
        return;
    }
    MouseUpHandling(m);
}

void TCustomdxBarControl::MouseUpHandling(platform::TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired()) return;
    // Copied first, since releasing the capture runs WMCaptureChanged, which clears the member.
    // The copy serves only as a sign that a press was held and is not dereferenced.
    TdxBarItemControl* pressed = clickedControl_;
    if (pressed) {
        clickedControl_ = nullptr;
        if (platform::GetCapture() == WindowHandle()) platform::ReleaseCapture();
    }
    if (alive.expired()) return;
    const TPoint point = PointOf(m);
    const TRect client = ClientRect();
    // A release counts as a click only inside the client area of an active window that is not
    // being customized.
    if (platform::PtInRect(&client, point) && active_ && !IsCustomizing()) {
        TdxBarItemControl* control = ControlAtPoint(point);
        if (control && control->ClicksItem()) {
            const bool enabled = control->GetEnabled();
            // An enabled control is clicked only if it is still the selected one. A release over a
            // disabled control of a toolbar closes the bar instead, unless the selected control
            // has its list dropped down.
            if (enabled && control == SelectedControl()) {
                if (control->IsWindowed()) control->MouseUp(platform::mbLeft, 0, point.X, point.Y);
                control->ControlClick(true, false);
            } else if (!enabled && control != SelectedControl() && WindowKind() == wkToolbar) {
                TdxBarItemControl* selected = SelectedControl();
                if (!(selected && selected->HasDropDown() && selected->IsDroppedDown())) Close();
            }
        }
    }
    // A press that was held ends with closing the bar, whether or not the release hit a control.
    if (!alive.expired() && pressed && IsLive()) Close();
}

void TCustomdxBarControl::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (alive.expired()) return;
    const TRect client = ClientRect();
    const TPoint point{x, y};
    ProcessMouseUp(button, shift, platform::PtInRect(&client, point), ControlAtPoint(point), point);
}

void TCustomdxBarControl::ShowBarPopup() {
    TdxBarItemControl* control = SelectedControl();
    TdxBarItemLink* link = control ? control->ItemLink() : nullptr;
    // Outside customizing and designing, and without a selected link, a right click shows nothing.
    if (link && (IsCustomizing() || (manager_ && manager_->IsDesigning()))) ShowCustomizingPopupFor(this, link);
}

void TCustomdxBarControl::ProcessMouseUp(platform::TMouseButton button, platform::TShiftState shift, bool,
                                         TdxBarItemControl* control, TPoint point) {
    std::weak_ptr<void> alive = LifeToken();
    if (control && !MouseTrackingSuspended(false)) control->MouseUp(button, shift, point.X, point.Y);
    if (alive.expired()) return;
    if (button == platform::mbRight && ShowsPopupOnRightButton(false)) ShowBarPopup();
}

// ---- Keyboard ---------------------------------------------------------------------------

void TCustomdxBarControl::WMKeyDown(platform::TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || HasState(bcsDestroyed | bcsInDestruction) || !ActiveBarWindow()) return;
    // The key is worked on as a local and written back at the end. A handler that uses the key
    // sets it to 0, and the sender of the message sees that. The write touches no member, so it is
    // valid even if the window is gone.
    auto key = static_cast<std::uint16_t>(m.WParam);
    platform::TShiftState shift = 0;
    // GetKeyState sets the high bit of its short result while the key is down, which makes it
    // negative.
    if (platform::GetKeyState(platform::VK_SHIFT) < 0) shift |= platform::ssShift;
    if (platform::GetKeyState(platform::VK_CONTROL) < 0) shift |= platform::ssCtrl;
    if (platform::GetKeyState(platform::VK_MENU) < 0) shift |= platform::ssAlt;
    HandleKeyDown(key, shift);
    m.WParam = key;
}

// The result tells whether the window still lives, not whether the key was used; a used key shows
// as 0 in the argument where a handler sets it.
bool TCustomdxBarControl::HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) {
    using namespace platform;
    std::weak_ptr<void> alive = LifeToken();
    // In a vertical bar the axes are swapped, so the code below can treat left and right as the
    // direction along the bar. Down becomes VK_RIGHT and moves to the next control; Right becomes
    // VK_DOWN and is offered to the selected control.
    if (HasVerticalOrientation()) {
        switch (key) {
        case VK_LEFT: key = VK_UP; break;
        case VK_UP: key = VK_LEFT; break;
        case VK_RIGHT: key = VK_DOWN; break;
        case VK_DOWN: key = VK_RIGHT; break;
        default: break;
        }
    }
    // Navigation is kept apart from the key, which the selected control gets unchanged. In a
    // submenu up and down move the selection, while left and right have navigation 0 and so reach
    // the selected control.
    std::uint16_t navigation = key;
    if (WindowKind() == wkSubMenu) {
        if (key == VK_LEFT || key == VK_RIGHT) navigation = 0;
        else if (key == VK_UP) navigation = VK_LEFT;
        else if (key == VK_DOWN) navigation = VK_RIGHT;
    }
    bool consumed = false;
    if (navigation == VK_TAB && (shift & ssCtrl)) {
        MoveToNextBar(!(shift & ssShift));
        return !alive.expired();
    }
    // Tab moves like an arrow key, but key itself stays VK_TAB. The check after the move relies on
    // that to press a control that wants Tab.
    if (navigation == VK_TAB) navigation = (shift & ssShift) ? VK_LEFT : VK_RIGHT;
    switch (navigation) {
    case VK_HOME:
    case VK_END:
        // If no link is selectable this passes null, which clears the selection.
        FocusControl(FirstSelectableControl(navigation == VK_END));
        consumed = true;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        FocusAdjacent(navigation == VK_RIGHT);
        consumed = true;
        if (!alive.expired() && key == VK_TAB)
            if (TdxBarItemControl* selected = SelectedControl(); selected && selected->WantsKey(VK_TAB))
                PressControl(selected);
        break;
    default:
        break;
    }
    if (alive.expired()) return false;
    if (!consumed && (key == VK_MENU || (key == VK_F10 && manager_ && manager_->UseF10ForMenu()))) {
        // The key is cleared before closing, so the sender does not act on Alt or F10 once more.
        key = 0;
        Close();
        return !alive.expired();
    }
    if (!consumed) {
        // Works with the character rather than the key code, because codes overlap with
        // characters: VK_LEFT is 37, the code of the percent sign, but maps to 0. Values up to 32
        // drop Enter, Escape and Space, and the upper half is set for dead keys.
        const UINT mapped = MapVirtualKey(key, MAPVK_VK_TO_CHAR);
        if ((mapped & 0xFFFF0000u) == 0 && mapped > 32) {
            bool ambiguous = false;
            // The search starts after the selected link, so repeating a letter shared by several
            // items steps from one to the next.
            TdxBarItemLink* link = FindUniqueAccelLink(key, shift, ambiguous, selectedLink_);
            if (link) {
                SelectByAccelerator(link->Control(), ambiguous);
                return !alive.expired();
            }
        }
    }
    if (alive.expired() || !ActiveBarWindow() || consumed) return !alive.expired();
    TdxBarItemControl* selected = SelectedControl();
    if (selected && selected->GetEnabled() && selected->WantsKey(key)) {
        // KeyDown takes a wider integer by reference, so the key passes through a local and what
        // the control leaves in it is copied back.
        unsigned k = key;
        selected->KeyDown(k, shift);
        key = static_cast<std::uint16_t>(k);
    } else {
        HandleKey(key, shift);
    }
    return !alive.expired();
}

bool TCustomdxBarControl::HandleKey(std::uint16_t& key, platform::TShiftState) {
    TdxBarItemControl* selected = SelectedControl();
    if (key != platform::VK_RETURN || !selected) return false;
    key = 0;
    // Enter clicks with false as the first argument where the mouse release passes true. No member
    // is used afterwards, since the click may end the window.
    selected->ControlClick(false, false);
    return true;
}

TdxBarItemControl* TCustomdxBarControl::FirstSelectableControl(bool last) {
    if (!itemLinks_) return nullptr;
    TdxBarItemLink* link = last ? itemLinks_->LastSelectable() : itemLinks_->FirstSelectable();
    return link ? link->Control() : nullptr;
}

// Left and right wrap round; each link is visited at most once, so a window
// without a selectable link selects nothing.
void TCustomdxBarControl::FocusAdjacent(bool forward) {
    if (!itemLinks_) return;
    TdxBarItemLink* current = selectedLink_;
    TdxBarItemLink* next = forward ? itemLinks_->NextSelectable(current, false) : itemLinks_->PrevSelectable(current, false);
    // A neighbour without a control leaves the selection where it is.
    if (next && next->Control()) FocusControl(next->Control());
}

void TCustomdxBarControl::MoveToNextBar(bool forward) {
    // Bars in order within each manager, the managers of the process in
    // order, wrapping; the first with a window and a selectable link wins.
    std::vector<TCustomdxBarControl*> windows;
    std::size_t start = 0;
    for (int m = 0; m < TdxBarManagerList::Count(); ++m) {
        TdxBarManager* manager = TdxBarManagerList::Items(m);
        TdxBars* bars = manager->Bars();
        for (int i = 0; bars && i < bars->Count(); ++i) {
            TCustomdxBarControl* window = RealBarControl(bars->Items(i)->Control());
            if (!window) continue;
            // Taken before the push, so start is this window's own index in the list.
            if (window == this) start = windows.size();
            windows.push_back(window);
        }
    }
    const std::size_t count = windows.size();
    if (count < 2) return;
    // Counting from 1 to count - 1 visits every other window once and leaves out this one. With 4
    // windows and start 1, forward visits 2, 3, 0 and backward 0, 3, 2. Adding count before
    // subtracting k keeps the unsigned value from wrapping below zero.
    for (std::size_t k = 1; k < count; ++k) {
        const std::size_t index = forward ? (start + k) % count : (start + count - k) % count;
        TCustomdxBarControl* window = windows[index];
        TdxBarItemLinks* links = window->ItemLinks();
        TdxBarItemLink* first = links ? links->FirstSelectable() : nullptr;
        if (!first || !first->Control() || !window->TWinControl::HandleAllocated()) continue;
        // Ending the menu mode may free the target as well as this window. The target is therefore
        // checked by its own token, and from here on only locals are used.
        std::weak_ptr<void> target = window->LifeToken();
        EndKeyboardMenuMode();
        if (target.expired()) return;
        window->ActivateWithControl(first->Control());
        return;
    }
}

}  // namespace bars
