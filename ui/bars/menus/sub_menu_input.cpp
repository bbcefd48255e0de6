// The drop-down menu window's input: its message table, keys through the
// chain of open menus, the expand button, scroll buttons and their timer,
// the detach caption's hot state, and the non-client messages.
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TPoint;
using platform::TRect;

void TdxBarSubMenuControl::DeclareMessages(platform::TMessageMap<TdxBarSubMenuControl>& map) {
    map.On<&TdxBarSubMenuControl::WMGetDlgCode>(platform::WM_GETDLGCODE);
    map.On<&TdxBarSubMenuControl::WMKeyDown>(platform::WM_KEYDOWN);
    map.On<&TdxBarSubMenuControl::WMLButtonDown>(platform::WM_LBUTTONDOWN);
    map.On<&TdxBarSubMenuControl::WMRButtonDown>(platform::WM_RBUTTONDOWN);
    map.On<&TdxBarSubMenuControl::WMRButtonUp>(platform::WM_RBUTTONUP);
    map.On<&TdxBarSubMenuControl::WMNCCalcSize>(platform::WM_NCCALCSIZE);
    map.On<&TdxBarSubMenuControl::WMNCHitTest>(platform::WM_NCHITTEST);
    map.On<&TdxBarSubMenuControl::WMNCPaint>(platform::WM_NCPAINT);
    map.On<&TdxBarSubMenuControl::WMTimer>(platform::WM_TIMER);
    map.On<&TdxBarSubMenuControl::CMFontChanged>(platform::CM_FONTCHANGED);
}

// Claims arrows, Tab and every other key, so dialog-style keyboard navigation leaves them alone
// and they reach WMKeyDown as ordinary key messages.
void TdxBarSubMenuControl::WMGetDlgCode(platform::TMessage& m) {
    m.Result = platform::DLGC_WANTARROWS | platform::DLGC_WANTTAB | platform::DLGC_WANTALLKEYS;
}

// ---- Keys ----------------------------------------------------------------------------------

void TdxBarSubMenuControl::WMKeyDown(platform::TMessage& m) {
    // The opening animation is ended first, so the key acts on a window already at its final place
    // and size.
    FinishAnimation();
    const auto key = static_cast<unsigned>(m.WParam);
    // While the expand button shows, Ctrl+Down expands at once from any row. Plain Tab or Down
    // expands only from the last shown row; in all other cases the key takes the inherited path.
    if ((key == platform::VK_TAB || key == platform::VK_DOWN) && MarkVisible()) {
        const bool ctrl = platform::GetKeyState(platform::VK_CONTROL) < 0;
        const bool shift = platform::GetKeyState(platform::VK_SHIFT) < 0;
        const bool alt = platform::GetKeyState(platform::VK_MENU) < 0;
        if (key == platform::VK_DOWN && ctrl) {
            SetMarkState(msExpanded);
            return;
        }
        TdxBarItemLinks* links = ItemLinks();
        // The count is tested before indexing: with 5 shown links the selection is compared with
        // link 4, and with none the index would be -1.
        const bool onLast = links && SelectedLink() && links->ShownCount() > 0 &&
                            SelectedLink() == links->ShownLink(links->ShownCount() - 1);
        if (!ctrl && !shift && !alt && onLast) {
            // Expanding can destroy this object or its window, so the token is taken beforehand
            // and both are checked. The same key is then sent again, so that it is handled against
            // the expanded rows instead of being used up by the expansion.
            std::weak_ptr<void> alive = LifeToken();
            SetMarkState(msExpanded);
            if (alive.expired() || !TWinControl::HandleAllocated()) return;
            platform::SendMessage(WindowHandle(), platform::WM_KEYDOWN, m.WParam, m.LParam);
            return;
        }
    }
    InheritedMessage(m);
}

// Returns true when the key was dealt with here, and zeroes it so that the caller sees it as
// consumed. The opener is the live parent's selected control; without one, Escape closes this menu
// directly and Left is declined.
bool TdxBarSubMenuControl::HandleKey(std::uint16_t& key, platform::TShiftState shift) {
    TCustomdxBarControl* parent = ParentBarControl();
    if (parent && !IsLiveBarControl(parent)) parent = nullptr;
    TdxBarItemControl* opener = parent ? parent->SelectedControl() : nullptr;
    switch (key) {
    case platform::VK_ESCAPE: {
        key = 0;
        if (opener) {
            // Inactivating the opener may tear down windows of the chain. The escape mark is
            // therefore set before it, and afterwards only the parent is touched, and only if its
            // token still holds.
            std::weak_ptr<void> parentAlive = parent->LifeToken();
            SetClosedByEscape(true);
            opener->ControlInactivate(true);
            if (!parentAlive.expired()) parent->SetDowned(false);
        } else {
            CloseByEscape();
        }
        return true;
    }
    case platform::VK_LEFT: {
        if (!opener) return false;
        key = 0;
        // Left in a nested menu goes back one level. In a menu opened from another kind of bar,
        // the walk finds the topmost live bar: a vertical one turns Left into Escape for this
        // window, while a horizontal one gets Left itself and can move along its own items.
        if (parent->WindowKind() == wkSubMenu) {
            opener->ControlInactivate(true);
            return true;
        }
        TCustomdxBarControl* root = parent;
        while (root->ParentBarControl() && IsLiveBarControl(root->ParentBarControl())) root = root->ParentBarControl();
        if (root->IsVerticalLayout()) platform::SendMessage(WindowHandle(), platform::WM_KEYDOWN, platform::VK_ESCAPE, 0);
        else platform::SendMessage(root->WindowHandle(), platform::WM_KEYDOWN, platform::VK_LEFT, 0);
        return true;
    }
    case platform::VK_RIGHT: {
        TCustomdxBarControl* root = this;
        while (root->ParentBarControl() && IsLiveBarControl(root->ParentBarControl())) root = root->ParentBarControl();
        // Right is passed on only when the chain starts at a toolbar that has a window. Otherwise
        // the key is left unzeroed and reported as unhandled.
        if (root == this || root->WindowKind() != wkToolbar || !root->TWinControl::HandleAllocated()) return false;
        key = 0;
        platform::SendMessage(root->WindowHandle(), platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
        return true;
    }
    default:
        return TCustomdxBarControl::HandleKey(key, shift);
    }
}

// ---- Mouse ----------------------------------------------------------------------------------

void TdxBarSubMenuControl::WMLButtonDown(platform::TMessage& m) {
    // A running scroll timer means the cursor was last seen on a scroll button, so the press is
    // dropped before it can act on a row.
    if (scrollTimer_) return;
    FinishAnimation();
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || !TWinControl::HandleAllocated()) return;
    if (detachCaptionSelected_ && IsDetachable()) {
        // The drag closes this window: nothing here runs after it.
        if (auto* opener = dynamic_cast<TdxBarSubItemControl*>(subItemControl_)) opener->DetachDrag();
        return;
    }
    if (MarkVisible() && CursorOverMark()) {
        // A press on an already highlighted expand button expands the menu. From the normal state
        // it only drops the focus and highlights the button. The ignore flag is set before
        // expanding because the object may not outlive that call.
        if (MarkStateValue() != msNormal) {
            SetIgnoreNextClick(true);
            SetMarkState(msExpanded);
        } else {
            FocusControl(nullptr);
            if (!alive.expired()) SetMarkState(msHot);
        }
    }
}

void TdxBarSubMenuControl::ShowBarPopup() {
    TdxBarManager* manager = BarManager();
    TdxBarItemControl* control = SelectedControl();
    // A missing manager counts as not customizing. Past this test, a menu without item links of
    // its own hands the request to its live parent; otherwise the base class handles it.
    if (!(manager && manager->IsCustomizingOrDesigning()) && control && control->ItemLink()) return;
    TCustomdxBarControl* parent = ParentBarControl();
    if (ItemLinks() || !parent || !IsLiveBarControl(parent)) TCustomdxBarControl::ShowBarPopup();
    else parent->ShowBarPopup();
}

void TdxBarSubMenuControl::WMRButtonDown(platform::TMessage& m) {
    if (RightButtonActsAsLeft()) {
        platform::TMessage left{platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, m.LParam, 0};
        WindowProc(left);
        return;
    }
    InheritedMessage(m);
}

void TdxBarSubMenuControl::WMRButtonUp(platform::TMessage& m) {
    if (RightButtonActsAsLeft()) {
        platform::TMessage left{platform::WM_LBUTTONUP, 0, m.LParam, 0};
        WindowProc(left);
        return;
    }
    InheritedMessage(m);
}

void TdxBarSubMenuControl::ProcessMouseMove(platform::TShiftState shift, TPoint point, TdxBarItemControl* control) {
    if (IsAnimating() && MouseTrackingSuspended(true)) return;
    FinishAnimation();
    std::weak_ptr<void> alive = LifeToken();
    TdxBarItemControl* opener = OwnerControl();
    TCustomdxBarControl* parent = ParentBarControl();
    // The cursor may have crossed another item of the parent on its way here. Hot-tracking the
    // opener again keeps the parent's selection on the item this menu belongs to; that call can
    // end this object, hence the check after it.
    if (IsUnderCursor() && opener && parent && IsLiveBarControl(parent) && parent->SelectedControl() != opener)
        parent->HotTrackControl(opener);
    if (alive.expired()) return;
    if (MarkVisible()) {
        SetMarkState(CursorOverMark() ? msHot : msNormal);
        if (alive.expired()) return;
    }
    bool bottom = false;
    if (OverScrollButton(point, bottom)) {
        if (!scrollTimer_ && !MouseTrackingSuspended(true)) {
            TdxBarManager* manager = BarManager();
            if (manager && SelectedControl() && manager->SelectedItem() == SelectedControl())
                manager->SetSelectedItem(nullptr);
            FocusControl(nullptr);
            if (alive.expired()) return;
            // The id is stored rather than SetTimer's return value, because WM_TIMER reports the
            // id. A failed start stores 0, so the next move over the button tries again.
            scrollTimer_ = platform::SetTimer(WindowHandle(), smtScroll, ScrollInterval()) ? static_cast<std::uintptr_t>(smtScroll) : 0;
        }
    } else {
        if (scrollTimer_) {
            StopScrolling();
            if (CanScrollUp()) InvalidatePaintRect(ScrollButtonRect(false));
            if (CanScrollDown()) InvalidatePaintRect(ScrollButtonRect(true));
        }
        // Read before the base call, which may update it. The hint is hidden only if the cursor
        // really moved: a mouse message sent without motion, such as the one from WMTimer, leaves
        // it up.
        const TPoint before = LastMousePos();
        TCustomdxBarControl::ProcessMouseMove(shift, point, control);
        if (alive.expired()) return;
        TdxBarManager* manager = BarManager();
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        if (manager && manager->HintObject() == this && before != TPoint{cursor.X, cursor.Y}) manager->HideHint();
    }
    if (IsDetachable() && !IsCustomizing() && platform::GetCapture() == nullptr)
        SetDetachCaptionSelected(IsOverDetachCaption());
}

void TdxBarSubMenuControl::MouseLeft() {
    std::weak_ptr<void> alive = LifeToken();
    TCustomdxBarControl::MouseLeft();
    if (alive.expired()) return;
    // The scroll timer is not stopped here; its next tick finds the cursor off the button and
    // stops it.
    SetDetachCaptionSelected(false);
    if (CanScrollUp()) InvalidatePaintRect(ScrollButtonRect(false));
    if (CanScrollDown()) InvalidatePaintRect(ScrollButtonRect(true));
}

void TdxBarSubMenuControl::WMTimer(platform::TMessage& m) {
    const auto id = static_cast<std::uintptr_t>(m.WParam);
    std::weak_ptr<void> alive = LifeToken();
    if (id == smtScroll && scrollTimer_) {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        const TPoint client = ScreenToClient(cursor);
        bool bottom = false;
        if (OverScrollButton(client, bottom)) {
            // Each tick moves one row while the real cursor stays on a button: from top index 3,
            // the bottom button asks for 4 and the top one for 2.
            SetTopIndex(TopIndex() + (bottom ? 1 : -1));
            return;
        }
        // Once the cursor has left the button, scrolling stops and a mouse move is issued so that
        // tracking resumes without waiting for the user. During a drag the form gets it, in its
        // own coordinates; otherwise this window does.
        StopScrolling();
        TdxBarManager* manager = BarManager();
        platform::TCustomForm* form = manager ? manager->AnyForm() : nullptr;
        if (manager && manager->IsDragging() && form && form->HandleAllocated()) {
            const TPoint onForm = form->ScreenToClient(cursor);
            platform::PostMessage(form->WindowHandle(), platform::WM_MOUSEMOVE, 0,
                                  static_cast<platform::LPARAM>((onForm.X & 0xFFFF) | ((onForm.Y & 0xFFFF) << 16)));
        } else {
            // Each coordinate is masked to 16 bits so that a negative x cannot overwrite y: x =
            // -5, y = 20 packs to 0x0014FFFB.
            platform::SendMessage(WindowHandle(), platform::WM_MOUSEMOVE, 0,
                                  static_cast<platform::LPARAM>((client.X & 0xFFFF) | ((client.Y & 0xFFFF) << 16)));
        }
        return;
    }
    if (id == smtShowMark || id == smtExpand) {
        // Both delays share one field, so a late tick of a replaced timer no longer matches and is
        // dropped. Killing the timer before acting makes it fire once. The highlight is skipped
        // while a child menu is open.
        if (id != expandTimer_) return;
        KillExpandTimer();
        if (id == smtExpand) SetMarkState(msExpanded);
        else if (!ChildBarControl()) SetMarkState(msHot);
        return;
    }
    InheritedMessage(m);
}

// A drag over a scroll button scrolls, and over the expand button expands:
// neither is a place to drop.
bool TdxBarSubMenuControl::DropTargetAtPoint(TPoint point, TdxBarItemLink*& link, bool& vertical, bool& before,
                                             bool& onSeparator) {
    bool bottom = false;
    const TRect mark = MarkRect();
    if (OverScrollButton(point, bottom) || (MarkVisible() && platform::PtInRect(&mark, point))) {
        // True with a null link claims the point without naming a row, and keeps the base class
        // from looking for one there.
        link = nullptr;
        vertical = true;
        before = false;
        onSeparator = false;
        return true;
    }
    return TCustomdxBarControl::DropTargetAtPoint(point, link, vertical, before, onSeparator);
}

// ---- Non-client area -------------------------------------------------------------------------

void TdxBarSubMenuControl::WMNCCalcSize(platform::TMessage& m) {
    const TRect widths = GetBorderWidths(true);
    auto* params = reinterpret_cast<platform::NCCALCSIZE_PARAMS*>(m.LParam);
    // The first rectangle arrives as the window's bounds and leaves as the client area. The clamps
    // keep it from inverting: with left 100, right 104 and borders of 3, left becomes 103 and
    // right is held at 103, giving zero width.
    TRect& rect = params->rgrc[0];
    rect.Left += widths.Left;
    rect.Top += widths.Top;
    rect.Right = std::max(rect.Right - widths.Right, rect.Left);
    rect.Bottom = std::max(rect.Bottom - widths.Bottom, rect.Top);
    m.Result = 0;
}

void TdxBarSubMenuControl::WMNCHitTest(platform::TMessage& m) {
    InheritedMessage(m);
    // The detach caption is reported as client area so that moves and presses on it arrive as
    // client mouse messages, which the caption's hot state and the drag in WMLButtonDown depend
    // on.
    if (IsDetachable() && IsOverDetachCaption()) m.Result = platform::HTCLIENT;
}

void TdxBarSubMenuControl::WMNCPaint(platform::TMessage&) {
    if (!TWinControl::HandleAllocated()) return;
    // The window DC covers the frame as well as the client area. It has to be released on both
    // paths, so an exception from painting is caught, the DC released, and the exception passed
    // on.
    platform::HDC dc = platform::GetWindowDC(WindowHandle());
    try {
        PaintNonClient(dc);
    } catch (...) {
        platform::ReleaseDC(WindowHandle(), dc);
        throw;
    }
    platform::ReleaseDC(WindowHandle(), dc);
}

void TdxBarSubMenuControl::CMFontChanged(platform::TMessage& m) {
    // The canvas takes the new font before the metrics are recalculated, and that step waits until
    // a window exists.
    ApplyCanvasFont();
    if (TWinControl::HandleAllocated()) CalcMetrics();
    InheritedMessage(m);
}

}  // namespace bars
