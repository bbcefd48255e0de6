// The windowed control's focus, tab order and keyboard handling: keys reach a
// form with KeyPreview first, then the control's virtuals; Tab, arrows,
// Return and Escape become dialog keys when the control does not want them.
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"

namespace platform {

// The position comes from the parent's tabList_, which is kept apart from the stacking order in
// controls_, so moving a control to the front does not change its tab order. The answer is -1
// without a parent or when the parent does not list this control.
int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The clamp comes after the erase, so the list's shortened size is a valid slot meaning last.
    // With A, B, C and order 5 for A, the list shrinks to two, the order becomes 2 and the result
    // is B, C, A. A negative order becomes 0.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::SetTabStop(bool value) {
    if (value == tabStop_) return;
    tabStop_ = value;
    // Without a window just the field changes; with one, the live style bit has to follow it so
    // that the two agree.
    if (handle_) {
        LPARAM style = GetWindowLongPtr(handle_, GWL_STYLE);
        style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LPARAM>(WS_TABSTOP));
        SetWindowLongPtr(handle_, GWL_STYLE, style);
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Appends depth first, each control followed by its own descendants, which is the order Tab walks
// through nested containers. The list is not cleared first, as the recursion relies on adding to
// it, and nothing is filtered here: FindNextControl does that.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

// Walks the flattened tab list as a ring from current and returns the first control that passes
// the tests, or null. With checkParent set, just direct children of this control qualify. The
// starting control is tested last, so current itself comes back when no other control qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // An unknown or null current starts one step outside the ring's end: forward starts at count -
    // 1, so the first candidate is 0; backward starts at 0, so the first candidate is count - 1.
    int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    do {
        // The backward step swaps 0 for count before subtracting, so with three controls index 0
        // goes to 2 and never to -1.
        i = goForward ? (i + 1) % count : (i == 0 ? count : i) - 1;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // The last argument is the reverse of checkTabStop: a move by tab stops may enter nested
    // containers, while a move that ignores them stays among this control's direct children.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

bool TWinControl::CanFocus() {
    TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // One hidden or disabled ancestor is enough to refuse the focus. The walk stops before the
    // form, so the form's own visibility and enabled state do not count here.
    for (TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() { return handle_ && GetFocus() == handle_; }

// A control on a form goes through the form, which keeps track of its focused control; setting the
// window focus directly would bypass that. The direct call is for a control hosted in a foreign
// parent window, and it is qualified because this method hides the function of the same name.
void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else if (parentWindow_)
        ::platform::SetFocus(Handle());
    else
        ValidParentForm(this);
}

void TWinControl::WMSetFocus(TMessage& m) { InheritedMessage(m); }

void TWinControl::WMKillFocus(TMessage& m) { InheritedMessage(m); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
    FireEvent(OnEnter, this);
}

void TWinControl::DoExit() {
    FireEvent(OnExit, this);
}

// --- Keys ------------------------------------------------------------------------

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The key goes by reference: a handler may replace it or set it to 0 to swallow it, and DoKey
    // reads the value back afterwards.
    FireEvent(OnKeyDown, this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    FireEvent(OnKeyUp, this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    FireEvent(OnKeyPress, this, key);
}

namespace {

// The form that previews this control's keys, if any.
TCustomForm* PreviewForm(TWinControl* control) {
    TCustomForm* form = GetParentForm(control);
    // A form is not its own previewer. Without that test, DoKey on the form would find the form
    // again and call itself without end.
    return form && static_cast<TControl*>(form) != control && form->KeyPreview() ? form : nullptr;
}

}  // namespace

bool TWinControl::DoKeyDown(TMessage& m) { return DoKey(m, true); }

bool TWinControl::DoKeyUp(TMessage& m) { return DoKey(m, false); }

// Returns true when the key needs no further handling, either because it was consumed or because a
// handler destroyed this control. The callers then skip InheritedMessage, which would otherwise
// run on a dead object.
bool TWinControl::DoKey(TMessage& m, bool down) {
    std::weak_ptr<void> alive = life_;
    if (TCustomForm* form = PreviewForm(this); form && form->DoKey(m, down)) return true;
    // The form's preview handler may have destroyed this control, so this check must come before
    // controlStyle_ or any other member is read.
    if (alive.expired()) return true;
    if (!(controlStyle_ & csNoStdEvents)) {
        std::uint16_t key = static_cast<std::uint16_t>(m.WParam);
        if (down)
            KeyDown(key, KeyDataToShiftState(m.LParam));
        else
            KeyUp(key, KeyDataToShiftState(m.LParam));
        if (alive.expired()) return true;
        // The changed key is written back into the message, so the inherited handling sees what
        // the handler left there.
        m.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

// Follows the same steps as DoKey, for a character: the form's preview, the life check, then
// KeyPress, with 0 meaning swallowed.
bool TWinControl::DoKeyPress(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    if (TCustomForm* form = PreviewForm(this); form && form->DoKeyPress(m)) return true;
    if (alive.expired()) return true;
    if (!(controlStyle_ & csNoStdEvents)) {
        char16_t ch = static_cast<char16_t>(m.WParam);
        KeyPress(ch);
        if (alive.expired()) return true;
        m.WParam = ch;
        if (ch == 0) return true;
    }
    return false;
}

void TWinControl::WMKeyDown(TMessage& m) {
    if (!DoKeyDown(m)) InheritedMessage(m);
}

void TWinControl::WMKeyUp(TMessage& m) {
    if (!DoKeyUp(m)) InheritedMessage(m);
}

void TWinControl::WMChar(TMessage& m) {
    if (!DoKeyPress(m)) InheritedMessage(m);
}

// A key that is a shortcut of a popup menu of this control or a parent, or
// of the form, belongs to that menu or form.
bool TWinControl::IsMenuKey(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    for (TControl* c = this; c; c = c->Parent()) {
        TPopupMenu* menu = c->PopupMenu();
        if (menu && menu->WindowHandle() && menu->IsShortCut(m)) return true;
        // A menu's shortcut check can run code that destroys this control. Reporting the key as
        // taken makes CNKeyDown stop without touching the object.
        if (alive.expired()) return true;
    }
    TCustomForm* form = GetParentForm(this);
    return form && form->IsShortCut(m);
}

void TWinControl::CNKeyDown(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    // The result starts as handled, so each early return below reports the key as taken; just the
    // path that reaches the end resets it to 0.
    m.Result = 1;
    if (IsMenuKey(m) || alive.expired()) return;
    if (Perform(CM_CHILDKEY, m.WParam, reinterpret_cast<LPARAM>(this)) != 0 || alive.expired()) return;
    // The mask is the dialog code with which a control claims this kind of key for itself. It
    // stays 0 for other keys, which are then never offered to the form as dialog keys.
    unsigned mask = 0;
    switch (m.WParam) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
    }
    // The form gets the key when the control claims it in neither way. For Tab in a control whose
    // dialog code includes DLGC_WANTTAB, the test fails, the form is not asked and the result
    // becomes 0.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, m.WParam, m.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
        if (TCustomForm* form = GetParentForm(this);
            form && form->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0)
            return;
    }
    if (alive.expired()) return;
    m.Result = 0;
}

void TWinControl::CNChar(TMessage& m) {
    m.Result = 1;
    // A control that takes characters keeps them from the form's accelerators; for the others the
    // form has the first say, and a nonzero answer ends the handling.
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0)
        if (TCustomForm* form = GetParentForm(this);
            form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0)
            return;
    m.Result = 0;
}

void TWinControl::CMDialogKey(TMessage& m) { Broadcast(m); }

void TWinControl::CMDialogChar(TMessage& m) { Broadcast(m); }

// Every control on the form hears where the focus went (a default button
// gives up Return while another button has the focus).
void TWinControl::CMFocusChanged(TMessage& m) { Broadcast(m); }

// Alt with a letter reaches here from a control that types characters (an
// edit): the letter is still an accelerator of the form's controls. Alt+Space
// and Alt+'-' keep opening the system menus.
void TWinControl::WMSysCommand(TMessage& m) {
    const auto key = static_cast<WPARAM>(m.LParam);
    // Windows uses the low four bits of the command internally, so they are masked off before the
    // comparison. A minimized window or a mouse capture in progress leaves the command to the
    // inherited handling.
    if ((m.WParam & 0xFFF0) == SC_KEYMENU && key != ' ' && key != '-' && handle_ && !IsIconic(handle_) &&
        !GetCapture()) {
        if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, key, 0x20000000) != 0)
            return;
    }
    InheritedMessage(m);
}

}  // namespace platform
