// The lookup list of the drop-down text editors.
#include "ui/editors/edit_list_box.h"

#include "platform/forms/canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "ui/editors/text_edit.h"

namespace editors {

using namespace platform;

// Draws and measures single-line text rows and reports the chosen one through OnSelectionChanged.
// A click reports directly, a hot-tracking mouse move by way of SetItemIndex. Drawing and
// measuring take text and height from the virtual GetItemText and GetItemHeight, so an override of
// those changes both.
TcxCustomEditListBox::TcxCustomEditListBox(TComponent* owner) : Derive(owner) {
    SetBorderStyle(bsNone);
    SetStyle(lbOwnerDrawFixed);
}

void TcxCustomEditListBox::DeclareMessages(TMessageMap<TcxCustomEditListBox>& map) {
    map.On<&TcxCustomEditListBox::CMShowingChanged>(CM_SHOWINGCHANGED);
}

void TcxCustomEditListBox::CMShowingChanged(TMessage& m) {
    // The inherited handling may destroy the list, so the token is tested before Showing() touches
    // the object.
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || !Showing()) return;
    TMessage focus{};
    focus.Msg = WM_SETFOCUS;
    DefaultHandler(focus);
}

std::string TcxCustomEditListBox::GetItemText(int index) { return Items()->Get(index); }

int TcxCustomEditListBox::GetItemHeight(int) {
    // Measuring can happen outside a paint, so the canvas gets the list's font first; otherwise
    // the height would be that of whatever font was left on it.
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight("Wg");
}

int TcxCustomEditListBox::GetItemWidth(int index) {
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextWidth(GetItemText(index));
}

bool TcxCustomEditListBox::IsVisible() { return HandleAllocated() && IsWindowVisible(Handle()); }

void TcxCustomEditListBox::SetScrollWidth(int value) {
    scrollWidth_ = 0;
    scrollWidth_ = value;
}

void TcxCustomEditListBox::SetItemCount(int count) {
    TStrings* items = Items();
    if (items->Count() == count) return;
    items->BeginUpdate();
    try {
        while (items->Count() < count) items->Add(std::string());
        while (items->Count() > count) items->Delete(items->Count() - 1);
    } catch (...) {
        // BeginUpdate needs its EndUpdate on a throw as well, or the items would stay in update
        // mode.
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
}

// Notifies even when the index is the current one; MouseMove filters out repeats itself.
void TcxCustomEditListBox::SetItemIndex(int index) {
    TcxCustomInnerListBox::SetItemIndex(index);
    SelectionChanged();
}

void TcxCustomEditListBox::SelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged(this);
}

void TcxCustomEditListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    if (IsCustomDrawItem(index, rect, state)) return;
    TCanvas* canvas = Canvas();
    // Filled before the range check, so a call with index -1 still clears its rectangle.
    canvas->FillRect(rect);
    if (index < 0 || index >= Count()) return;
    const std::string text = GetItemText(index);
    // Centres the text: a row from 0 to 20 with text 14 high gives y = 3.
    const int y = rect.Top + (rect.Bottom - rect.Top - canvas->TextHeight("Wg")) / 2;
    canvas->TextRect(rect, rect.Left + 2, y, text);
    if (!(state & odFocused) || !ownerEdit_) return;
    const TcxEditingStyle style = ownerEdit_->ActiveProperties()->GetEditingStyle();
    if (style == edsListOnly || style == edsNoEditing) canvas->DrawFocusRect(rect);
}

void TcxCustomEditListBox::MeasureItem(int index, int& height) { height = GetItemHeight(index); }

void TcxCustomEditListBox::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomInnerListBox::MouseMove(shift, x, y);
    if (!hotTrack_ || !HandleAllocated() || GetCapture() == Handle()) return;
    const int index = ItemAtPos({x, y}, true);
    // Over no item the index is negative, and the last tracked item stays selected.
    if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

void TcxCustomEditListBox::Click() {
    TcxCustomInnerListBox::Click();
    SelectionChanged();
}

}  // namespace editors
