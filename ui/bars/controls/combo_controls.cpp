// The combo controls, and the hooks' answer when an entry of a combo's
// drop-down list is chosen.
#include "ui/bars/controls/combo_controls.h"

#include "platform/forms/control_types.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::HWND;
using platform::TMessage;
using platform::TRect;

namespace {

// Windows reports the second press of a quick pair as a double click, so both messages count;
// testing only WM_LBUTTONDOWN would miss every other fast click on the button.
bool IsPress(unsigned msg) { return msg == platform::WM_LBUTTONDOWN || msg == platform::WM_LBUTTONDBLCLK; }

// Keys pressed while Alt is held arrive as WM_SYSKEYDOWN instead of WM_KEYDOWN, so both forms are
// tested.
bool IsKeyDownMessage(unsigned msg) { return msg == platform::WM_KEYDOWN || msg == platform::WM_SYSKEYDOWN; }

bool IsKeyMessage(unsigned msg) {
    return IsKeyDownMessage(msg) || msg == platform::WM_KEYUP || msg == platform::WM_SYSKEYUP;
}

// Up and Down step through the strings only when none of these is held; a combination such as
// Alt+Down goes on to the base class.
constexpr unsigned kShiftKeys = platform::ssShift | platform::ssCtrl | platform::ssAlt;

}  // namespace

// ---- Combos with a drop-down window ------------------------------------------------------

TCustomdxBarComboControl::~TCustomdxBarComboControl() { SetDroppedDown(false); }

TCustomdxBarCombo* TCustomdxBarComboControl::Combo() const { return dynamic_cast<TCustomdxBarCombo*>(Item()); }

bool TCustomdxBarComboControl::ShowsNoWindow() {
    TCustomdxBarCombo* combo = Combo();
    return combo && !combo->ShowEditor();
}

// The flag alone is not enough: droppedDown_ can be set while the item has no window or a hidden
// one. Callers get null then and must treat the drop-down as not there.
HWND TCustomdxBarComboControl::OpenDropDownWindow() {
    TCustomdxBarCombo* combo = Combo();
    if (!droppedDown_ || !combo) return nullptr;
    const HWND window = combo->GetDropDownWindow();
    return window && platform::IsWindowVisible(window) ? window : nullptr;
}

// Every opening and closing in this class comes through here. A call that changes nothing, a
// missing combo item or a read-only one ends at the first test, so callers can ask to close
// without checking the state.
void TCustomdxBarComboControl::SetDroppedDown(bool value) {
    TCustomdxBarCombo* combo = Combo();
    if (value == droppedDown_ || !combo || combo->ReadOnly()) return;
    // The flag changes before the item is told. A nested call with the same value, made while the
    // item opens or closes its window, then ends at the test above instead of running twice.
    droppedDown_ = value;
    Repaint();
    if (value) {
        platform::POINT point{};
        GetDropDownPoint(point);
        combo->DropDown(point.X, point.Y);
    } else {
        combo->CloseUp();
    }
}

// In a submenu or on a vertical bar the window opens beside the item, at its top right corner.
// Otherwise it opens under the edit box, not under the caption: with bounds 10 to 130 across and 0
// to 22 down, and 40 pixels of caption and icon, the point is (50, 22) before the conversion to
// screen coordinates.
void TCustomdxBarComboControl::GetDropDownPoint(platform::POINT& point) {
    const platform::RECT& bounds = ItemBounds();
    if (InSubMenu() || IsVertical()) {
        point = {bounds.Right, bounds.Top};
    } else {
        TRect edit;
        GetEditRect(edit);
        point = {edit.Left, bounds.Bottom};
    }
    point = Host()->ClientToScreen(point);
}

void TCustomdxBarComboControl::EnabledChanged() {
    SetDroppedDown(false);
    TdxBarEditControl::EnabledChanged();
}

// Closing calls into the item, which may end with this control gone. The base class is therefore
// called only if the control is still there.
void TCustomdxBarComboControl::ControlInactivate(bool immediately) {
    TdxBarAliveCheck self(this);
    SetDroppedDown(false);
    if (self) TdxBarEditControl::ControlInactivate(immediately);
}

void TCustomdxBarComboControl::CalcDrawParams(bool full) {
    TdxBarEditControl::CalcDrawParams(full);
    DrawParams()->DroppedDown = droppedDown_;
}

// The base class works out the edit's parts first, and the painter then adjusts that list for the
// combo. The result goes to both the draw parameters and the control, so painting and hit testing
// use the same rectangles.
void TCustomdxBarComboControl::CalcParts() {
    TdxBarEditControl::CalcParts();
    TdxBarPainter* painter = GetPainter();
    if (!painter) return;
    TdxBarEditLikeControlDrawParams* params = EditParams();
    std::vector<TRect> parts = Parts();
    painter->CalcComboPartRectsInRect(params, parts, ItemBounds());
    params->Parts = parts;
    SetParts(std::move(parts));
}

// DrawEditFrame calls this before the frame is painted, to make the frame enclose the button too.
// With the button ending at 120 and a right frame width of 1, the right edge becomes 121. Until
// the parts are known the rectangle stays as it came.
void TCustomdxBarComboControl::AdjustWindowRect(TRect& rect) {
    TdxBarPainter* painter = GetPainter();
    if (!painter || Parts().size() <= static_cast<std::size_t>(epDropDown)) return;
    TRect frame;
    painter->ComboFrameWidths(GetPaintType(), frame);
    rect.Right = Parts()[epDropDown].Right + frame.Right;
}

// The button is painted here in either case, because the base class returns early when the EDIT
// window shows the text itself.
void TCustomdxBarComboControl::DrawEditArea() {
    TdxBarPainter* painter = GetPainter();
    if (painter && Parts().size() > static_cast<std::size_t>(epDropDown))
        painter->PaintComboButton(EditParams(), Parts()[epDropDown]);
    TdxBarEditControl::DrawEditArea();
}

// Adds one case to the base rule: a combo that shows no editor has its value painted even while it
// is focused and enabled.
bool TCustomdxBarComboControl::DrawsTextItself() { return !(GetEnabled() && Focused() && !ShowsNoWindow()); }

// The open drop-down and its child windows count as the control's own. A null handle never matches
// them.
bool TCustomdxBarComboControl::OwnsWindow(HWND handle) {
    if (TdxBarEditControl::OwnsWindow(handle)) return true;
    const HWND dropDown = OpenDropDownWindow();
    return dropDown && handle && (handle == dropDown || platform::IsChild(dropDown, handle));
}

bool TCustomdxBarComboControl::IsAltArrow(unsigned key, unsigned shift) {
    return (key == platform::VK_UP || key == platform::VK_DOWN) && (shift & platform::ssAlt);
}

bool TCustomdxBarComboControl::IsMenuKey(unsigned key, unsigned shift) {
    return IsAltArrow(key, shift) || TdxBarEditControl::IsMenuKey(key, shift);
}

bool TCustomdxBarComboControl::IsMenuKeyUp(unsigned key, unsigned shift) {
    return IsAltArrow(key, shift) || TdxBarEditControl::IsMenuKeyUp(key, shift);
}

// The key is cleared to mark it as used, then the state is toggled. Only the key's down half
// toggles; HandleMenuKeyUp swallows the release, which would otherwise go on to the base class.
void TCustomdxBarComboControl::HandleMenuKeyDown(unsigned& key, unsigned shift) {
    if (IsAltArrow(key, shift)) {
        key = 0;
        SetDroppedDown(!droppedDown_);
        return;
    }
    TdxBarEditControl::HandleMenuKeyDown(key, shift);
}

// No shift state is passed in here, so Alt is read from the keyboard at the time of the call.
void TCustomdxBarComboControl::HandleMenuKeyUp(unsigned& key) {
    if (IsAltArrow(key, platform::KeyboardStateToShiftState())) {
        key = 0;
        return;
    }
    TdxBarEditControl::HandleMenuKeyUp(key);
}

// Keys are dealt with before the base class sees them and may stop here; mouse messages go to the
// base class first and work the button afterwards.
void TCustomdxBarComboControl::InnerWindowProc(TMessage& message) {
    TdxBarAliveCheck self(this);
    const unsigned msg = message.Msg;
    if (IsKeyMessage(msg)) {
        const auto key = static_cast<std::uint16_t>(message.WParam);
        if (key == platform::VK_F4) {
            // Only the down message toggles, but the release is swallowed as well, so the EDIT
            // window sees neither half of F4.
            if (IsKeyDownMessage(msg)) SetDroppedDown(!droppedDown_);
            return;
        }
        const HWND dropDown = OpenDropDownWindow();
        TCustomdxBarCombo* combo = Combo();
        // The item decides which keys belong to its open drop-down, such as those that move in a
        // list. They are sent on, and the drop-down's answer becomes the result of this message.
        if (dropDown && combo && combo->CheckKeyForDropDown(key, platform::KeyDataToShiftState(message.LParam))) {
            message.Result = platform::SendMessage(dropDown, msg, message.WParam, message.LParam);
            return;
        }
    }
    TdxBarEditControl::InnerWindowProc(message);
    const HWND window = GetWindowHandle();
    if (!self || !window || !platform::IsWindowVisible(window)) return;
    if (!IsPress(msg) && msg != platform::WM_LBUTTONUP) return;
    // The release must know whether the combo was open when the button went down. A first press
    // finds it closed and opens it, and its release does nothing; a second press finds it open,
    // and its release closes it.
    if (IsPress(msg)) droppedAtPress_ = droppedDown_;
    // The cast to short keeps the sign. While the mouse is captured the pointer can be left of or
    // above the window, and 0xFFFE must then read as -2, not 65534.
    platform::TPoint point{static_cast<short>(message.LParam & 0xFFFF),
                           static_cast<short>((message.LParam >> 16) & 0xFFFF)};
    // The message counts from the EDIT window's corner, but the parts are kept in the bar window's
    // coordinates.
    platform::MapWindowPoints(window, Host()->Handle(), &point, 1);
    const int part = PartAtPos(point);
    // Without an editor there is nothing to click into, so the whole edit box acts as the button.
    const bool onButton = part == epDropDown || (ShowsNoWindow() && part == epEdit);
    if (!onButton) return;
    if (IsPress(msg) && !droppedAtPress_) {
        SetDroppedDown(true);
    } else if (IsPress(msg)) {
        // The press on an open combo closes it on release: the release
        // comes here.
        platform::SetCapture(window);
    } else if (droppedAtPress_) {
        droppedAtPress_ = false;
        if (platform::GetCapture() == window) platform::ReleaseCapture();
        SetDroppedDown(false);
    }
}

// ---- Combos of strings ------------------------------------------------------------------------

TdxBarCustomCombo* TdxBarComboControl::ListCombo() const { return dynamic_cast<TdxBarCustomCombo*>(Item()); }

// An index outside the list, such as -1 for none, falls back to the text the base class loads.
void TdxBarComboControl::LoadItemText() {
    TdxBarCustomCombo* combo = ListCombo();
    if (!combo || localItemIndex_ < 0 || localItemIndex_ >= combo->Items()->Count()) {
        TCustomdxBarComboControl::LoadItemText();
        return;
    }
    SetWindowText(combo->Items()->Get(localItemIndex_));
}

// The index is stored first because LoadItemText reads it. It is not range checked here;
// LoadItemText does that.
void TdxBarComboControl::SetLocalItemIndex(int value) {
    localItemIndex_ = value;
    LoadItemText();
    if (ShowsNoWindow()) Repaint();
}

// Editing starts from the item's current string. A repeated call while focused skips this, so it
// does not undo the steps already made.
void TdxBarComboControl::SetFocused(bool value) {
    if (value && !Focused())
        if (TdxBarCustomCombo* combo = ListCombo()) WhileFocusing([&] { SetLocalItemIndex(combo->ItemIndex()); });
    TCustomdxBarComboControl::SetFocused(value);
}

void TdxBarComboControl::StepString(int delta) {
    TdxBarCustomCombo* combo = ListCombo();
    if (!combo) return;
    const int next = localItemIndex_ + delta;
    // Steps stop at both ends instead of wrapping. With three strings, Down at index 2 does
    // nothing; from -1, Down goes to 0 and Up does nothing. In an empty list neither moves.
    if (delta < 0 ? localItemIndex_ > 0 : localItemIndex_ < combo->Items()->Count() - 1) SetLocalItemIndex(next);
}

void TdxBarComboControl::InnerWindowProc(TMessage& message) {
    TdxBarCustomCombo* combo = ListCombo();
    if (!combo || combo->ReadOnly()) {
        TCustomdxBarComboControl::InnerWindowProc(message);
        return;
    }
    TdxBarAliveCheck self(this);
    const unsigned msg = message.Msg;
    const auto key = static_cast<unsigned>(message.WParam);
    // While the drop-down is open the arrows are left to the base class, which can pass them to
    // the list.
    if (IsKeyDownMessage(msg) && key != platform::VK_RETURN && key != platform::VK_TAB &&
        (platform::KeyDataToShiftState(message.LParam) & kShiftKeys) == 0 && !IsDroppedDown() &&
        (key == platform::VK_UP || key == platform::VK_DOWN)) {
        StepString(key == platform::VK_UP ? -1 : 1);
        return;
    }
    if (IsKeyDownMessage(msg) && (key == platform::VK_RETURN || key == platform::VK_TAB) && localItemIndex_ >= 0 &&
        localItemIndex_ < combo->Items()->Count()) {
        std::string text;
        GetWindowText(text);
        // The index is taken only while the text still matches its string. If the user stepped to
        // "Blue" and then edited it to "Blu", the index is not set and the key goes on as for
        // typed text.
        if (text == combo->Items()->Get(localItemIndex_)) {
            combo->SetItemIndex(localItemIndex_);
            const HWND window = GetWindowHandle();
            if (!self || !window || !platform::IsWindowVisible(window)) return;
        }
    }
    if (msg == platform::WM_MOUSEWHEEL) {
        // The wheel's turn is the signed high word: 0xFF88 is -120, towards the user, and moves
        // down. Each message moves one line or one string, however large the turn. An open list
        // only scrolls; a closed combo changes its string.
        const auto delta = static_cast<short>((message.WParam >> 16) & 0xFFFF);
        if (const HWND dropDown = OpenDropDownWindow())
            platform::SendMessage(dropDown, platform::WM_VSCROLL, delta <= 0 ? platform::SB_LINEDOWN : platform::SB_LINEUP,
                                  0);
        else
            StepString(delta <= 0 ? 1 : -1);
        return;
    }
    TCustomdxBarComboControl::InnerWindowProc(message);
}

// The list's selection shows in the editor at once: Enter then takes the
// chosen string as the combo's value.
void TdxBarHookSeams::ComboIndexChosen(TdxBarCustomCombo* combo, int index) {
    // Nothing happens without a combo, an active link or a control of this type.
    TdxBarItemLink* link = combo ? combo->ActiveLink() : nullptr;
    if (auto* control = link ? dynamic_cast<TdxBarComboControl*>(link->Control()) : nullptr)
        control->SetLocalItemIndex(index);
}

}  // namespace bars
