// Push buttons, check boxes, radio buttons and group boxes: the BUTTON
// class's notifications turned into clicks and state changes, and the
// dialog keys and accelerators that press them.
#include "platform/forms/std_buttons.h"

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/message_loop.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"

namespace platform {

namespace {

// Whether the dialog character in `m` is the control's accelerator and the
// control can act on it.
bool AcceleratorPressed(TWinControl* control, const TMessage& m) {
    // The character must match and the control must be able to take the focus, so a disabled or
    // hidden one does not react.
    return IsAccel(static_cast<char16_t>(m.WParam), control->Caption()) && control->CanFocus();
}

}  // namespace

// --- Shared by the buttons -------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : Derive(owner) { SetParentColor(true); }

// --- Push button ---------------------------------------------------------------

TButton::TButton(TComponent* owner) : Derive(owner) {
    controlStyle_ = csSetCaption | csDoubleClicks;
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::DeclareMessages(TMessageMap<TButton>& map) {
    map.On<&TButton::CNCommand>(CN_COMMAND);
    map.On<&TButton::CMDialogKey>(CM_DIALOGKEY);
    map.On<&TButton::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TButton::CMFocusChanged>(CM_FOCUSCHANGED);
}

void TButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    CreateSubClass(params, "BUTTON");
    // The style follows default_, not active_; CreateWnd then sets active_ to match the new
    // window.
    params.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd() {
    TButtonControl::CreateWnd();
    active_ = default_;
}

void TButton::SetDefault(bool value) {
    if (value == default_) return;
    default_ = value;
    if (!HandleAllocated()) return;
    // Repeats the focus notice with the unchanged active control, so that CMFocusChanged works out
    // active_ and the border again. Without a window this can wait, as CreateWnd does it.
    if (TCustomForm* form = GetParentForm(this))
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

// The mouse, Return, Escape and the accelerator all end here, so each of them sets the form's
// modal result.
void TButton::Click() {
    // The handler runs after the form took the result, so it may take it back.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::CNCommand(TMessage& m) {
    if (HIWORD(m.WParam) == BN_CLICKED) Click();
}

void TButton::CMDialogKey(TMessage& m) {
    // Return belongs to the button with active_ set, which need not be the default one; Escape
    // goes by cancel_ wherever the focus is. Either key counts only without Shift, Ctrl or Alt.
    const bool pressed = (m.WParam == VK_RETURN && active_) || (m.WParam == VK_ESCAPE && cancel_);
    if (pressed && KeyDataToShiftState(m.LParam) == 0 && CanFocus()) {
        Click();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TButton::CMDialogChar(TMessage& m) {
    if (AcceleratorPressed(this, m)) {
        Click();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

// A focused button takes Return for itself; otherwise the default button does.
void TButton::CMFocusChanged(TMessage& m) {
    auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
    // With OK as default and the focus in an edit field, OK is active. When the focus moves to a
    // Cancel button, Cancel becomes active and OK does not, so Return presses Cancel. No focused
    // control at all counts like the edit field.
    active_ = focused && focused->Is<TButton>() ? focused == this : default_;
    SetButtonStyle(active_);
    InheritedMessage(m);
}

void TButton::SetButtonStyle(bool isDefault) {
    if (!HandleAllocated()) return;
    const DWORD wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The style is sent only when it differs, which spares a redraw at each focus change; the
    // final 1 asks the window to redraw.
    if ((GetWindowLongPtr(WindowHandle(), GWL_STYLE) & BS_TYPEMASK) != wanted)
        SendMessage(WindowHandle(), BM_SETSTYLE, wanted, 1);
}

// --- Check box -----------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : Derive(owner) {
    controlStyle_ = csSetCaption | csDoubleClicks;
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCustomCheckBox::DeclareMessages(TMessageMap<TCustomCheckBox>& map) {
    map.On<&TCustomCheckBox::CNCommand>(CN_COMMAND);
    map.On<&TCustomCheckBox::CMDialogChar>(CM_DIALOGCHAR);
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    CreateSubClass(params, "BUTTON");
    // BS_3STATE is not an automatic style: the window reports the click but leaves its check mark
    // alone, so Toggle and SetState decide the state.
    params.Style |= BS_3STATE | (alignment_ == taLeftJustify ? DWORD{BS_LEFTTEXT} : DWORD{0});
}

void TCustomCheckBox::CreateWnd() {
    TButtonControl::CreateWnd();
    // The enum value is sent as it is, so its numbers must match BST_UNCHECKED, BST_CHECKED and
    // BST_INDETERMINATE (0, 1, 2).
    SendMessage(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    if (HandleAllocated()) SendMessage(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
    // A change made by code clicks as well, unless clicks are disabled; setting the present state
    // again returns early and does not. The field and the window are up to date before the handler
    // runs.
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAlignment(TLeftRight value) {
    if (value == alignment_) return;
    alignment_ = value;
    // The text side is a style read in CreateParams, so the window is made anew, and CreateWnd
    // restores the check mark.
    RecreateWnd();
}

void TCustomCheckBox::Toggle() {
    switch (state_) {
        // With allowGrayed_ the cycle is unchecked, grayed, checked, unchecked. Without it gray is
        // skipped, but a box grayed by code still moves on to checked.
        case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::CNCommand(TMessage& m) {
    if (HIWORD(m.WParam) == BN_CLICKED) Toggle();
}

void TCustomCheckBox::CMDialogChar(TMessage& m) {
    if (AcceleratorPressed(this, m)) {
        SetFocus();
        // The focus change may fail, and then the box keeps its state; the key counts as handled
        // either way.
        if (Focused()) Toggle();
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

// --- Radio button ----------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : Derive(owner) {
    // No tab stop is set here, because SetChecked gives it to the chosen button and takes it from
    // the others.
    controlStyle_ = csSetCaption | csDoubleClicks;
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::DeclareMessages(TMessageMap<TRadioButton>& map) {
    map.On<&TRadioButton::CNCommand>(CN_COMMAND);
    map.On<&TRadioButton::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TRadioButton::WMSetFocus>(WM_SETFOCUS);
}

void TRadioButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    CreateSubClass(params, "BUTTON");
    // BS_RADIOBUTTON does not clear its neighbours by itself; SetChecked does that for the group.
    params.Style |= BS_RADIOBUTTON | (alignment_ == taLeftJustify ? DWORD{BS_LEFTTEXT} : DWORD{0});
}

void TRadioButton::CreateWnd() {
    TButtonControl::CreateWnd();
    SendMessage(WindowHandle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool value) {
    // If A is checked and B gets chosen, B takes the check and the tab stop, then calls A's
    // SetChecked(false), which clears both there and returns before the loop and the click. So
    // Click fires once, for B.
    if (value == checked_) return;
    checked_ = value;
    // Tab reaches the checked button of a group.
    SetTabStop(value);
    if (HandleAllocated()) SendMessage(WindowHandle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!value) return;
    std::weak_ptr<void> alive = LifeToken();
    if (TWinControl* parent = Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            // The group is the set of radio buttons with the same parent; a second group on a form
            // needs its own container.
            if (sibling != this && sibling->Is<TRadioButton>()) static_cast<TRadioButton*>(sibling)->SetChecked(false);
        }
    }
    // Clearing the siblings may run other code, so the token is checked before this button is
    // touched again.
    if (!alive.expired() && !ClicksDisabled()) Click();
}

void TRadioButton::SetAlignment(TLeftRight value) {
    if (value == alignment_) return;
    alignment_ = value;
    RecreateWnd();
}

void TRadioButton::CNCommand(TMessage& m) {
    switch (HIWORD(m.WParam)) {
        // A click on the button that is already checked changes nothing and fires no Click.
        case BN_CLICKED: SetChecked(true); break;
        case BN_DOUBLECLICKED: DblClick(); break;
        default: break;
    }
}

// Reached by the keyboard (the arrows move the focus in a group), a radio
// button is chosen as a click would choose it; a click chooses it itself.
void TRadioButton::WMSetFocus(TMessage& m) {
    InheritedMessage(m);
    // Mouse capture or csLButtonDown means a press brought the focus. Choosing is then left to
    // BN_CLICKED, or a press dragged off the button would still select it.
    if (!checked_ && HandleAllocated() && GetCapture() != WindowHandle() && !(controlState_ & csLButtonDown))
        SetChecked(true);
}

void TRadioButton::CMDialogChar(TMessage& m) {
    if (AcceleratorPressed(this, m)) {
        SetFocus();
        // WMSetFocus has often checked the button by now, and this call then returns at once. It
        // matters when the button already had the focus.
        if (Focused()) SetChecked(true);
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

// --- Group box -------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : Derive(owner) {
    controlStyle_ = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    SetParentColor(true);
    SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::DeclareMessages(TMessageMap<TCustomGroupBox>& map) {
    map.On<&TCustomGroupBox::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TCustomGroupBox::CMDialogChar>(CM_DIALOGCHAR);
}

int TCustomGroupBox::CaptionHeight() {
    Canvas()->SetFont(Font());
    // Measured on a fixed character, so the height depends on the font and not on the caption; an
    // empty caption reserves the same room.
    return Canvas()->TextHeight("0");
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) {
    TCustomControl::AdjustClientRect(rect);
    // For a box of 185 by 105 and a caption height of 13, the area left for controls runs from (2,
    // 15) to (183, 103), if the inherited step takes nothing off.
    rect.Top += CaptionHeight();
    InflateRect(&rect, -2, -2);
}

void TCustomGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    const int height = canvas->TextHeight("0");
    RECT frame = ClientRect();
    // Puts the top line at about half the caption's height: 13 gives 13 / 2 - 1 = 5.
    frame.Top += height / 2 - 1;
    DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = Text();
    if (caption.empty()) return;
    TRect area = Rect(8, 0, 8, height);
    // DT_CALCRECT only measures: area starts with no width at x = 8 and is widened to fit the
    // text. The fill and the real drawing below depend on that width.
    DrawCaptionText(canvas->Handle(), Font(), caption, area, DT_SINGLELINE | DT_CALCRECT, true);
    // The caption interrupts the frame line.
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(area.Left - 1, 0, area.Right + 1, height));
    DrawCaptionText(canvas->Handle(), Font(), caption, area, DT_SINGLELINE | DT_LEFT | DT_TOP, Enabled());
}

void TCustomGroupBox::CMTextChanged(TMessage& m) {
    InheritedMessage(m);
    Invalidate();
    Realign();
}

void TCustomGroupBox::CMDialogChar(TMessage& m) {
    if (AcceleratorPressed(this, m)) {
        // The accelerator does not select the box itself but moves the focus to a control inside
        // it, searching forward among the tab stops.
        SelectNext(nullptr, true, true);
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

}  // namespace platform
