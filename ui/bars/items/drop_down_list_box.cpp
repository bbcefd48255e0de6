// The drop-down list of a combo item on a bar.
#include "ui/bars/items/drop_down_list_box.h"

#include "platform/forms/color_names.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::TMessage;
using platform::TRect;

// Runs the window that a combo item drops: created hidden, detached to the top level, framed by
// the manager's painter, with the selection following the mouse. The combo is held through an
// object link, so it may be freed before the list. A press begun on the combo is flagged by
// SetMouseDownPending; MouseMove then turns it into a press on the list, or WMLButtonUp drops it.
// With no press pending, releasing the button closes the active bar window and hands the selected
// index to the combo.
TdxBarDropDownListBox::TdxBarDropDownListBox(platform::TComponent* owner) : Derive(owner) {
    SetBorderStyle(platform::bsNone);
    SetStyle(platform::lbOwnerDrawVariable);
    SetVisible(false);
}

TdxBarDropDownListBox::~TdxBarDropDownListBox() {
    foundation::ReleaseObjectLink(comboLink_);
    foundation::DropLinksToObject(this);
}

void TdxBarDropDownListBox::DeclareMessages(platform::TMessageMap<TdxBarDropDownListBox>& map) {
    map.On<&TdxBarDropDownListBox::WMEraseBkgnd>(platform::WM_ERASEBKGND);
    map.On<&TdxBarDropDownListBox::WMNCCalcSize>(platform::WM_NCCALCSIZE);
    map.On<&TdxBarDropDownListBox::WMNCPaint>(platform::WM_NCPAINT);
    map.On<&TdxBarDropDownListBox::WMCaptureChanged>(platform::WM_CAPTURECHANGED);
    map.On<&TdxBarDropDownListBox::WMLButtonUp>(platform::WM_LBUTTONUP);
}

TdxBarCustomCombo* TdxBarDropDownListBox::Combo() const {
    // Ref becomes null when the combo is freed, so callers get null both then and when no combo
    // was set, and must test for it.
    return comboLink_ ? static_cast<TdxBarCustomCombo*>(comboLink_->Ref) : nullptr;
}

void TdxBarDropDownListBox::SetCombo(TdxBarCustomCombo* combo) {
    foundation::ReleaseObjectLink(comboLink_);
    comboLink_ = foundation::AcquireObjectLink(combo);
}

// The painter of the bar window the combo lies on: its manager's.
TdxBarPainter* TdxBarDropDownListBox::Painter() const {
    TdxBarCustomCombo* combo = Combo();
    TdxBarManager* manager = combo ? combo->BarManager() : nullptr;
    return manager ? manager->DefaultPainter() : nullptr;
}

int TdxBarDropDownListBox::BorderSize() const {
    TdxBarPainter* painter = Painter();
    // The fallback of 1 keeps the size calculation working while there is no combo or manager to
    // supply a painter.
    return painter ? painter->DropDownListBorderSize() : 1;
}

void TdxBarDropDownListBox::CreateParams(platform::TCreateParams& params) {
    TCustomListBox::CreateParams(params);
    // A tool window stays off the taskbar, and topmost keeps the list above the bars. CS_SAVEBITS
    // lets the system restore what the short-lived window covered.
    params.ExStyle |= platform::WS_EX_TOPMOST | platform::WS_EX_TOOLWINDOW;
    params.WindowClass.style |= platform::CS_SAVEBITS;
}

void TdxBarDropDownListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    // A null parent puts the window on the desktop, so the list is not clipped to the bar it drops
    // from.
    platform::SetParent(WindowHandle(), nullptr);
    // The list shows its selection as focused while the focus stays where
    // it is.
    TMessage focus;
    focus.Msg = platform::WM_SETFOCUS;
    DefaultHandler(focus);
}

// Reports the background as erased without painting it, which avoids a flash before the entries
// are drawn.
void TdxBarDropDownListBox::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TdxBarDropDownListBox::WMNCCalcSize(TMessage& m) {
    InheritedMessage(m);
    auto* params = reinterpret_cast<platform::NCCALCSIZE_PARAMS*>(m.LParam);
    if (!params) return;
    const int border = BorderSize();
    // The first rectangle lies at the same address whether the message carries the full structure
    // or a bare rectangle, so it can be changed in both cases. With a border of 1, an area of 100
    // by 80 becomes 98 by 78.
    platform::InflateRect(&params->rgrc[0], -border, -border);
}

void TdxBarDropDownListBox::WMNCPaint(TMessage& m) {
    InheritedMessage(m);
    TdxBarPainter* painter = Painter();
    if (!painter || !HandleAllocated()) return;
    TRect bounds;
    platform::GetWindowRect(WindowHandle(), &bounds);
    // A window DC has its origin at the window's own corner, so screen coordinates are shifted: a
    // window from (300, 200) to (420, 280) becomes (0, 0) to (120, 80).
    platform::OffsetRect(&bounds, -bounds.Left, -bounds.Top);
    platform::HDC dc = platform::GetWindowDC(WindowHandle());
    if (!dc) return;
    TRect inner = bounds;
    const int border = BorderSize();
    platform::InflateRect(&inner, -border, -border);
    // Cuts the inside out of the clip region, so the painter is given the whole bounds yet cannot
    // paint over the entries. The border must be the one WMNCCalcSize reserved.
    platform::ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    painter->PaintDropDownListBorder(dc, Color(), bounds);
    platform::ReleaseDC(WindowHandle(), dc);
}

void TdxBarDropDownListBox::WMCaptureChanged(TMessage& m) {
    DefaultHandler(m);
    // Once the capture is lost the held press is over; a flag left set could start a press on a
    // later move.
    mouseDownPending_ = false;
}

void TdxBarDropDownListBox::MouseMove(platform::TShiftState shift, int x, int y) {
    const platform::TPoint point{x, y};
    TRect client = ClientRect();
    if (mouseDownPending_ && HandleAllocated() && platform::GetCapture() == WindowHandle() &&
        platform::PtInRect(&client, point)) {
        // Cleared before the press is sent, so the press is passed on once even if handling it
        // brings further mouse or capture messages.
        mouseDownPending_ = false;
        TMessage press;
        press.Msg = platform::WM_LBUTTONDOWN;
        press.WParam = platform::MK_LBUTTON;
        press.LParam = platform::MAKELPARAM(x, y);
        DefaultHandler(press);
    }
    TCustomListBox::MouseMove(shift, x, y);
    const int index = ItemAtPos(point, true);
    // Where there is no entry under the mouse the index is -1 and the last selection stays.
    if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

void TdxBarDropDownListBox::WMLButtonUp(TMessage& m) {
    InheritedMessage(m);
    // The press never moved over to the list, so nothing is chosen and the menu stays open.
    // Releasing the capture sends WM_CAPTURECHANGED, whose handler clears the flag.
    if (mouseDownPending_) {
        platform::ReleaseCapture();
        return;
    }
    const int index = ItemIndex();
    // Closing the menu may free the combo's control and this list with it:
    // what is needed afterwards is taken first, and the list is not touched
    // again.
    foundation::TcxObjectLink* combo = foundation::AcquireObjectLink(Combo());
    if (TdxBarCustomCombo* item = Combo()) {
        if (TdxBarItemLink* link = item->ActiveLink()) link->OriginalLink()->MarkUsed(true);
    }
    if (TCustomdxBarControl* active = ActiveBarWindow()) BarHookSeams().CloseBarControl(active);
    // Ref is tested again because closing may have freed the combo. An index of -1, for no
    // selection, leaves the combo's own index alone.
    if (combo && combo->Ref && index >= 0) static_cast<TdxBarCustomCombo*>(combo->Ref)->SetItemIndex(index);
    foundation::ReleaseObjectLink(combo);
}

void TdxBarDropDownListBox::Click() {
    TCustomListBox::Click();
    const int index = ItemIndex();
    if (index >= 0)
        if (TdxBarCustomCombo* combo = Combo()) BarHookSeams().ComboIndexChosen(combo, index);
}

void TdxBarDropDownListBox::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // Gives the key a place to start from: with nothing selected and entry 5 at the top of the
    // view, Down moves on from 5 instead of from no entry.
    if (ItemIndex() < 0 && Count() > 0) SetItemIndex(TopIndex());
    TCustomListBox::KeyDown(key, shift);
}

}  // namespace bars
