// The combo box's list, its lookup data and its popup window.
#include "ui/editors/combo_box_list.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/user/input.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/editors/combo_box.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

// --- list box ------------------------------------------------------------------------------

TcxComboBoxListBox::TcxComboBoxListBox(TComponent* owner, TcxCustomComboBox* edit) : Derive(owner), edit_(edit) {
    // Item text, heights and drawing all go through `edit_` without a null check, so the editor
    // must be given and must still exist whenever the list is used.
    SetOwnerEdit(edit);
}

// Measured on the screen canvas: the list's own canvas keeps a device
// context only while it paints.
int TcxComboBoxListBox::GetItemHeight(int index) {
    TcxCustomComboBoxProperties* props = edit_->ActiveProperties();
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(Font());
    // A positive ItemHeight wins over the font's text height, and a measuring handler may then
    // change either. Index -1 asks for the default height and never reaches the handler, which
    // expects a real item.
    int height = props->ItemHeight() > 0 ? props->ItemHeight() : canvas->Canvas()->TextHeight("Wg");
    if (index >= 0 && edit_->HasVariableItemHeight()) edit_->MeasureItem(index, canvas, height);
    return height;
}

std::string TcxComboBoxListBox::GetItemText(int index) { return edit_->ComboLookupData()->GetItemText(index); }

// Measures the text alone, even for owner-drawn items; PreferredSize adds the margin.
int TcxComboBoxListBox::GetItemWidth(int index) {
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(Font());
    return canvas->Canvas()->TextWidth(GetItemText(index));
}

// Variable height is chosen as soon as a measuring handler exists. The style is not updated by
// itself when handlers change later; this has to be called again.
void TcxComboBoxListBox::UpdateItemStyle() {
    SetStyle(edit_->HasVariableItemHeight() ? lbOwnerDrawVariable : lbOwnerDrawFixed);
    SetItemHeight(GetItemHeight(-1));
}

// The width is kept in `extent_` because the message can reach only an existing window; CreateWnd
// sends it once there is one.
void TcxComboBoxListBox::SetHorizontalExtent(int width) {
    extent_ = width;
    SetScrollWidth(width);
    if (HandleAllocated()) SendMessage(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
}

void TcxComboBoxListBox::CreateWnd() {
    Derive::CreateWnd();
    // A new list box window starts without a horizontal extent, so the remembered one is sent each
    // time the window is created.
    if (extent_ > 0) SendMessage(Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent_), 0);
}

bool TcxComboBoxListBox::IsCustomDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (!edit_->IsOwnerDrawn()) return false;
    // Wraps the list's own canvas just for this call, since the editor's DrawItem takes the
    // foundation canvas.
    foundation::TcxCanvas canvas(Canvas());
    edit_->DrawItem(&canvas, index, rect, state);
    return true;
}

void TcxComboBoxListBox::MouseMove(TShiftState shift, int x, int y) {
    // Set by PopupWindowShown when the list opened under the pointer. The flag is cleared first,
    // so the following move is handled as usual.
    if (edit_->IgnoreNextMouseMove) {
        edit_->IgnoreNextMouseMove = false;
        return;
    }
    Derive::MouseMove(shift, x, y);
}

void TcxComboBoxListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    const int index = ItemAtPos({x, y}, true);
    // A release below the last item gives no index and leaves the list open and the choice
    // unchanged.
    if (index < 0) return;
    if (GetCapture() == Handle()) ReleaseCapture();
    // The index has to be set before ListItemClicked, which closes the list and accepts or cancels
    // the choice.
    SetItemIndex(index);
    edit_->ListItemClicked();
}

// --- lookup data ---------------------------------------------------------------------------

TcxComboBoxLookupData::TcxComboBoxLookupData(TcxCustomComboBox* owner) : Derive(owner), combo_(owner) {}

// The cast holds because CreateListBox makes this type; the result can be null, so callers test
// it.
TcxComboBoxListBox* TcxComboBoxLookupData::ComboList() const { return static_cast<TcxComboBoxListBox*>(List()); }

TcxCustomEditListBox* TcxComboBoxLookupData::CreateListBox() { return new TcxComboBoxListBox(nullptr, combo_); }

void TcxComboBoxLookupData::Initialize(TWinControl* parent) {
    Derive::Initialize(parent);
    if (TcxComboBoxListBox* list = ComboList()) {
        list->UpdateItemStyle();
        list->LookAndFeel()->ChangeMaster(combo_->GetStyle()->GetLookAndFeel());
    }
}

void TcxComboBoxLookupData::PositionVisualArea(const TRect& rect) {
    Derive::PositionVisualArea(rect);
    // Sent again once the list has its new bounds, so that the scroll range matches the recorded
    // width.
    if (TcxComboBoxListBox* list = ComboList(); list && list->HandleAllocated())
        SendMessage(list->Handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(list->ScrollWidth()), 0);
}

// Height covers the first rows up to DropDownRows, but width covers all items, as any may scroll
// into view. With 20 items of height 16, 8 rows, a widest text of 96 and scroll bars of 17, the
// size is 128 high and 100 wide, then 117 with the vertical bar. A width limit of 110 cuts the
// width and adds 17 for the horizontal bar, giving 110 by 145.
TSize TcxComboBoxLookupData::PreferredSize(int heightLimit, int widthLimit) {
    TcxComboBoxListBox* list = ComboList();
    if (!list) return {0, 0};
    const int count = GetItemCount();
    const int pageRows = combo_->ActiveProperties()->DropDownRows();
    const int rows = std::min(pageRows, count);
    int height = 0;
    for (int i = 0; i < rows; ++i) height += list->GetItemHeight(i);
    int width = 0;
    for (int i = 0; i < count; ++i) width = std::max(width, list->GetItemWidth(i));
    width += 4;
    list->SetHorizontalExtent(width);
    if (count > pageRows || height > heightLimit) {
        width += GetSystemMetrics(SM_CXVSCROLL);
        height = std::min(height, heightLimit);
    }
    if (width > widthLimit) {
        height += GetSystemMetrics(SM_CYHSCROLL);
        width = widthLimit;
    }
    return {width, height};
}

bool TcxComboBoxLookupData::CanResizeList(TSize& size, int heightLimit, int widthLimit) {
    TcxComboBoxListBox* list = ComboList();
    if (!list) return true;
    // An unchanged size is accepted as it is, without snapping again.
    if (size.cx == list->Width() && size.cy == list->Height()) return true;
    const int count = GetItemCount();
    const int vScroll = GetSystemMetrics(SM_CXVSCROLL), hScroll = GetSystemMetrics(SM_CYHSCROLL);
    const int wanted = std::min(size.cy, heightLimit);
    int height = 0, rows = 0;
    for (; rows < count; ++rows) {
        // The loop assumes a vertical bar, since it does not know yet whether all rows fit, and
        // reserves room for a horizontal one if the text is then too wide. With rows of 16, a
        // wanted height of 100 and a bar of 17, five rows fit (80 + 17 = 97); without the bar, six
        // (96).
        const bool narrow = list->ScrollWidth() > size.cx - vScroll || list->ScrollWidth() > widthLimit;
        const int next = height + list->GetItemHeight(rows) + (narrow ? hScroll : 0);
        if (next > wanted) break;
        height += list->GetItemHeight(rows);
    }
    // At least one row stays visible, even if it is taller than the wanted height.
    if (rows == 0 && count > 0) {
        height = list->GetItemHeight(0);
        rows = 1;
    }
    // Now the row count is known, so the vertical bar is counted only when some rows are hidden.
    if (list->ScrollWidth() > size.cx - (rows < count ? vScroll : 0)) height += hScroll;
    size.cy = height;
    if (rows < count) size.cx = std::max(size.cx, vScroll);
    return true;
}

// --- popup window --------------------------------------------------------------------------

void TcxComboBoxPopupWindow::CalculateSize() {
    EditViewInfo()->GripCorner = foundation::gcBottomRight;
    TSize minimal;
    GetMinSize(minimal);
    // The rectangle serves for measuring only: the view info is calculated before FrameInsets is
    // read, and the real bounds are set at the end.
    CalculateViewInfoIn({0, 0, 1000, 1000});
    const TRect insets = FrameInsets();
    const TSize frame{insets.Left + insets.Right, insets.Top + insets.Bottom};
    TSize content;
    Edit()->GetPopupContentSize(content);
    const bool sized = Edit()->PopupWasSized() && Sizeable;
    const int editorWidth = Edit()->Width();
    int width;
    // A size the user dragged, or a fixed width without auto-size, is taken as it is. Auto-size
    // fits the content but never goes below the editor: content 150 and frame 2 over an editor 120
    // wide give 152.
    if (sized || (!PopupAutoSize && PopupWidth > 0))
        width = PopupWidth;
    else if (PopupAutoSize)
        width = std::max(content.cx + frame.cx, editorWidth);
    else
        width = editorWidth;
    int height;
    if ((sized || PopupHeight > 0) && (Sizeable || !PopupAutoSize))
        height = PopupHeight;
    else
        height = content.cy + frame.cy;
    // MinWidth and MinHeight bind only a sizeable popup, while the minimum from GetMinSize applies
    // to every popup in the last step.
    if (Sizeable) {
        width = std::max(width, MinWidth);
        height = std::max(height, MinHeight);
    }
    SetBounds(Left(), Top(), std::max(width, minimal.cx), std::max(height, minimal.cy));
}

}  // namespace editors
