// The demo's stop picker and its drop-down list.
#include "tests/popup_demo/stop_picker.h"

#include <algorithm>

#include "platform/forms/std_edit.h"
#include "platform/gdi/drawing.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/graphics/canvas.h"

namespace demo {

using namespace platform;
using namespace foundation;

namespace {

// Posted by a press on the arrow, so the list opens after the press is done.
constexpr UINT CM_DROPDOWN = WM_APP + 1;

}  // namespace

// Lets the user pick a stop from a list that pops up under an edit. The arrow, F4 or Alt+Down lead
// to DropDown, which sizes the popup, makes the edit's stop current and opens it; mouse moves
// change the current line, and Pick copies it to the edit and closes the popup. SetStops fills
// stops_ and the list together, so one index serves both. The popup and the picker share a
// one-time flag: a press on the arrow that closes the list sets it, and MouseDown uses it up.
void TStopListBox::MouseMove(TShiftState shift, int x, int y) {
    TcxCustomInnerListBox::MouseMove(shift, x, y);
    const int line = ItemAtPos({x, y}, true);
    if (line >= 0 && line != ItemIndex()) SetItemIndex(line);
}

TStopList::TStopList(TComponent* owner) : Derive(owner) {
    // A thin frame in every state, the list right inside it.
    for (TcxContainerStyle* style : {GetStyle(), GetStyleFocused(), GetStyleHot(), GetStyleDisabled()})
        style->SetBorderStyle(cbsSingle);
    GetStyle()->SetTransparentBorder(false);
    list_ = new TStopListBox(this);
    list_->SetContainer(this);
    list_->SetParent(this);
    SetInnerControl(list_);
}

TStopPopup::TStopPopup(TStopPicker* picker) : Derive(picker), picker_(picker) {
    SetAdjustable(false);
    list_ = new TStopList(this);
    list_->SetParent(this);
    // The list fills the popup, so the size set in DropDown is also the list's size.
    list_->SetAlign(alClient);
}

// Gets the press in screen coordinates. It returns false even for the arrow, leaving the press to
// the picker, whose MouseDown then finds the flag set.
bool TStopPopup::ConsumesOwnerClick(HWND, UINT, const TPoint& p) {
    if (picker_->InArrow(p)) picker_->IgnoreNextArrowPress();
    return false;
}

TStopPicker::TStopPicker(TComponent* owner) : Derive(owner) {
    edit_ = new TEdit(this);
    edit_->SetParent(this);
    edit_->SetBorderStyle(bsNone);
    edit_->OnKeyDown = TKeyEvent(this, &TStopPicker::EditKeyDown);
    SetInnerControl(edit_);
    popup_ = new TStopPopup(this);
    popup_->OnKeyDown = TKeyEvent(this, &TStopPicker::ListKeyDown);
    // Picks on release, and only over a line: releasing in the empty part of the list leaves it
    // open.
    popup_->List()->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == mbLeft && popup_->List()->ItemAtPos({x, y}, true) >= 0) Pick();
    };
}

// Deletes the popup while the picker's own members still exist, since its handlers call back into
// the picker.
TStopPicker::~TStopPicker() { delete popup_; }

void TStopPicker::DeclareMessages(TMessageMap<TStopPicker>& map) {
    map.On<&TStopPicker::CMDropDown>(CM_DROPDOWN);
}

void TStopPicker::SetStops(const std::vector<std::string>& stops) {
    stops_ = stops;
    TStrings* items = popup_->List()->Items();
    items->Clear();
    for (const std::string& stop : stops_) items->Add(stop);
}

TRect TStopPicker::ArrowRect() {
    // The arrow is the strip that CalculateViewInfo cuts off the client area. With no border, a
    // picker 200 wide has its client area end at 183 and the arrow from 183 to 200.
    const TRect client = ViewInfo()->ClientRect;
    return {client.Right, client.Top, client.Right + kArrowWidth, client.Bottom};
}

bool TStopPicker::InArrow(const TPoint& screenPoint) {
    const TPoint p = ScreenToClient(screenPoint);
    const TRect r = ArrowRect();
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

void TStopPicker::CalculateViewInfo(const TPoint& p, bool hotTrackingAllowed) {
    // The base must set ClientRect first; narrowing it keeps the inner edit off the arrow.
    TcxContainer::CalculateViewInfo(p, hotTrackingAllowed);
    ViewInfo()->ClientRect.Right -= kArrowWidth;
}

void TStopPicker::Paint() {
    TcxContainer::Paint();
    TRect r = ArrowRect();
    // Drawn pushed while the popup is open, which is why opening and closing call Invalidate.
    DrawFrameControl(Canvas()->DCHandle(), &r, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (popup_->IsOpen() ? DFCS_PUSHED : 0u));
}

void TStopPicker::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TcxContainer::MouseDown(button, shift, x, y);
    if (button != mbLeft || !InArrow(ClientToScreen({x, y}))) return;
    // The flag swallows one press and is then cleared, so the next press opens the list again.
    if (ignoreArrowPress_) {
        ignoreArrowPress_ = false;
        Invalidate();
        return;
    }
    PostMessage(Handle(), CM_DROPDOWN, 0, 0);
}

void TStopPicker::CMDropDown(TMessage&) { DropDown(); }

void TStopPicker::DropDown() {
    // Without stops there is no row 0 to measure below.
    if (popup_->IsOpen() || stops_.empty()) return;
    // Drops a flag left over from an earlier press, which would otherwise swallow a later one.
    ignoreArrowPress_ = false;
    TStopListBox* list = popup_->List();
    // Shows at most 8 rows: ten stops of 16 pixels each give 8 * 16 + 2 = 130.
    const int rows = std::min<int>(kRows, static_cast<int>(stops_.size()));
    // BoundsRect is relative to the parent, so the popup needs the parent as well to place itself.
    popup_->SetOwnerParent(Parent());
    popup_->SetOwnerBounds(BoundsRect());
    popup_->SetBounds(0, 0, Width(), rows * list->ItemRect(0).Height() + 2);
    // Stays -1, no current line, when the edit holds text that is not a stop. Of equal stops the
    // last one wins.
    int current = -1;
    for (std::size_t i = 0; i < stops_.size(); ++i)
        if (stops_[i] == edit_->Text()) current = static_cast<int>(i);
    list->SetItemIndex(current);
    Invalidate();
    popup_->OpenPopup(list);
    // The picker may be in destruction by the time OpenPopup returns, and is then not repainted.
    if (!HasState(csDestroying)) Invalidate();
}

void TStopPicker::Pick() {
    const int line = popup_->List()->ItemIndex();
    // With no current line the edit keeps its text, but the popup still closes.
    if (line >= 0 && line < static_cast<int>(stops_.size())) edit_->SetText(stops_[static_cast<std::size_t>(line)]);
    popup_->ClosePopup();
    Invalidate();
}

void TStopPicker::EditKeyDown(TObject*, std::uint16_t& key, TShiftState shift) {
    if (key == VK_F4 || (key == VK_DOWN && (shift & ssAlt))) {
        // Clearing the key keeps the edit from handling it as well.
        key = 0;
        DropDown();
    }
}

void TStopPicker::ListKeyDown(TObject*, std::uint16_t& key, TShiftState) {
    // Enter takes the current line; Escape closes the list and leaves the edit as it was.
    if (key == VK_RETURN) {
        key = 0;
        Pick();
    } else if (key == VK_ESCAPE) {
        key = 0;
        popup_->ClosePopup();
        Invalidate();
    }
}

}  // namespace demo
