// The grid popup and the popup list box.
#include "ui/grid/view/grid_popup.h"

#include <algorithm>

#include "platform/forms/graphics_objects.h"
#include "platform/forms/list_items.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Popup -------------------------------------------------------------------------------

TcxCustomGridPopup::TcxCustomGridPopup(TcxCustomGridView* view) : Derive(view->Site()), view_(view) {
    // The window colour set here is also what Paint fills the client area with.
    SetColor(platform::clWindow);
    SetOwnerParent(view->Site());
    // The press that opened the popup returns at once; the popup closes by
    // its own rules (a click outside, Escape, an item chosen).
    SetModalLoop(false);
}

// A cell that owns the popup holds a pointer back to it in ownedPopup_. That pointer is cleared
// here so that the cell cannot reach a freed popup. The cast gives null both for no owner and for
// an owner that is not a cell.
TcxCustomGridPopup::~TcxCustomGridPopup() {
    if (auto* cell = dynamic_cast<TcxCustomGridCellViewInfo*>(owner_)) cell->ownedPopup_ = nullptr;
}

// Moves the popup from one owner to another and keeps both ends of the link in step: the old cell
// forgets the popup before the new cell learns of it. Setting the same owner again does nothing.
void TcxCustomGridPopup::SetOwner(IcxCustomGridPopupOwner* owner) {
    if (owner == owner_) return;
    IcxCustomGridPopupOwner* old = owner_;
    if (auto* cell = dynamic_cast<TcxCustomGridCellViewInfo*>(old)) cell->ownedPopup_ = nullptr;
    // Only a change to no owner closes a shown popup. Going straight from one owner to another
    // leaves the window open, and the old owner gets no PopupClosed call from here.
    if (!owner && IsShown() && old && old->PopupClosesWithOwner()) {
        // Cleared before closing: DoPopupClosed then finds no owner, so PopupClosed does not reach
        // the old one a second time.
        owner_ = nullptr;
        old->PopupClosed();
        ClosePopup();
    }
    owner_ = owner;
    if (auto* cell = dynamic_cast<TcxCustomGridCellViewInfo*>(owner)) {
        cell->ownedPopup_ = this;
        // The cell keeps a copy of the owner's answer, whereas the branch above asks the old owner
        // afresh.
        cell->closesPopup_ = owner->PopupClosesWithOwner();
        cell->KeptByOthers();
    }
}

// Ignores a cell that does not own the popup now. Otherwise the owner is forgotten before the
// popup closes, so DoPopupClosed makes no call into a cell that is being freed.
void TcxCustomGridPopup::OwnerDestroyed(TcxCustomGridCellViewInfo* cell, bool close) {
    if (dynamic_cast<TcxCustomGridCellViewInfo*>(owner_) != cell) return;
    owner_ = nullptr;
    if (close && IsShown()) ClosePopup();
}

// Without an owner the rectangle is empty, so callers need no null test of their own.
void TcxCustomGridPopup::GetOwnerBounds(TRect& r) {
    if (owner_)
        owner_->GetPopupOwnerBounds(r);
    else
        r = {};
}

// The inner width that makes the popup, frame included, as wide as its owner: an owner of 120 with
// borders of 2 in all gives 118. With no owner the result is zero or less, which AdjustSize
// ignores.
int TcxCustomGridPopup::GetMinWidth() {
    TRect r;
    GetOwnerBounds(r);
    return r.Width() - HorzBorderWidth();
}

// The frame, the font and the owner's bounds are set before OpenPopup, so the window opens with
// them in place.
void TcxCustomGridPopup::Popup() {
    SetFrameStyle(foundation::pfsSingle);
    if (TcxCustomGrid* grid = view_->GridControl()) Font()->Assign(grid->Font());
    TRect r;
    GetOwnerBounds(r);
    SetOwnerBounds(r);
    // Drops a mark left by an earlier closing, so that TakeOwnerPressClose speaks only of presses
    // made since this opening.
    ownerPressClosed_ = false;
    OpenPopup();
}

// Tells whether a left press on the view's site fell on the owning cell, and keeps the answer for
// TakeOwnerPressClose. The point comes in screen coordinates. For other messages, other windows or
// an owner that is not a cell it returns false and leaves the kept answer as it was.
bool TcxCustomGridPopup::ConsumesOwnerClick(platform::HWND window, platform::UINT message, const TPoint& p) {
    auto* cell = dynamic_cast<TcxCustomGridCellViewInfo*>(owner_);
    TcxGridSite* site = view_->Site();
    if ((message != platform::WM_LBUTTONDOWN && message != platform::WM_LBUTTONDBLCLK) || !cell || !site ||
        !site->HandleAllocated() || window != site->Handle())
        return false;
    TRect bounds;
    cell->GetHitBounds(bounds);
    // PtInRect leaves out the right and bottom edges: for a cell from 10 to 50, x = 49 is a hit
    // and x = 50 is not.
    ownerPressClosed_ = platform::PtInRect(&bounds, site->ScreenToClient(p));
    return ownerPressClosed_;
}

// The owner hears of the closing after the base class has done its part. There is no owner to tell
// when SetOwner or OwnerDestroyed has already detached it.
void TcxCustomGridPopup::DoPopupClosed() {
    TcxCustomPopupWindow::DoPopupClosed();
    if (owner_) owner_->PopupClosed();
}

void TcxCustomGridPopup::Paint() {
    TcxCustomPopupWindow::Paint();
    TRect r = ClientRect();
    AdjustClientRect(r);
    CxCanvas()->FillWithColor(r, Color());
}

void TcxCustomGridPopup::Activate() {
    TcxCustomPopupWindow::Activate();
    // The window that took the opening press may still hold the mouse capture. Releasing it lets
    // moves and the button's release reach the window under the cursor, such as the list box.
    platform::ReleaseCapture();
    // The first child that can take the focus gets it, so the keys go there, for instance to the
    // list box's KeyDown.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* control = dynamic_cast<platform::TWinControl*>(Controls(i)); control && control->CanFocus()) {
            control->SetFocus();
            break;
        }
}

// Escape closes the popup also while the popup itself holds the focus.
void TcxCustomGridPopup::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // The base class sees the key first. If it sets the key to 0, the test below fails and the
    // popup stays open.
    TcxCustomPopupWindow::KeyDown(key, shift);
    if (key != platform::VK_ESCAPE || !IsOpen()) return;
    key = 0;
    ClosePopup();
}

// --- Popup list box ----------------------------------------------------------------------

TcxGridPopupListBox::TcxGridPopupListBox(TcxCustomGridPopup* popup) : Derive(popup), popup_(popup) {
    // A virtual call from a constructor runs this class's InitStyle, not an override in a derived
    // class. It reads popup_, which the initializer list has already set.
    InitStyle();
    SetParent(popup);
    // The inner box gets the mouse, so its events are handled here. They carry the inner box's
    // coordinates, which each handler converts to those of the list box.
    InnerBox()->OnMouseDown = platform::TMouseEvent(this, &TcxGridPopupListBox::InnerMouseDown);
    InnerBox()->OnMouseMove = platform::TMouseMoveEvent(this, &TcxGridPopupListBox::InnerMouseMove);
    InnerBox()->OnMouseUp = platform::TMouseEvent(this, &TcxGridPopupListBox::InnerMouseUp);
    InnerBox()->OnMouseLeave = platform::TNotifyEvent(this, &TcxGridPopupListBox::InnerMouseLeave);
}

// Both the style and the inner box follow the grid's look and feel. PainterOf reads the inner
// box's, so check marks and selection colours match the grid.
void TcxGridPopupListBox::InitStyle() {
    if (TcxCustomGrid* grid = popup_->GridView()->GridControl()) {
        GetStyle()->GetLookAndFeel()->ChangeMaster(grid->LookAndFeel());
        InnerBox()->LookAndFeel()->ChangeMaster(grid->LookAndFeel());
    }
    // Fixed owner drawing gives all rows the one height that AdjustSize sets, and rows are painted
    // by DrawItem.
    SetListStyle(platform::lbOwnerDrawFixed);
    GetStyle()->SetBorderStyle(foundation::cbsNone);
    GetStyle()->SetHotTrack(false);
    GetStyle()->SetTransparentBorder(false);
    SetParentFont(true);
}

// An index of -1 means that no item is pressed; RepaintItem ignores it, so neither call needs a
// test.
void TcxGridPopupListBox::SetPressedIndex(int index) {
    if (index == pressedIndex_) return;
    const int old = pressedIndex_;
    pressedIndex_ = index;
    RepaintItem(old);
    RepaintItem(index);
}

void TcxGridPopupListBox::SetShowChecks(bool value) {
    if (value == showChecks_) return;
    showChecks_ = value;
    // Marks do not outlive a change of this setting in either direction.
    checked_.clear();
    Invalidate();
}

bool TcxGridPopupListBox::IsChecked(int index) const {
    return std::find(checked_.begin(), checked_.end(), index) != checked_.end();
}

void TcxGridPopupListBox::SetChecked(int index, bool value) {
    // This test keeps SetChecked from adding an index twice. New marks go to the end, so checking
    // 3 and then 1 makes GetChecked return 3, 1.
    if (IsChecked(index) == value) return;
    if (value)
        checked_.push_back(index);
    else
        std::erase(checked_, index);
    RepaintItem(index);
}

void TcxGridPopupListBox::SetCheckedIndexes(const TcxGridIndexes& indexes) {
    // The list is taken as given: it is not sorted, duplicates stay, and CanBeChecked is not
    // asked.
    checked_ = indexes;
    Invalidate();
}

// IsItemCheckable returns false in this class, so check marks appear only where a derived class
// overrides it.
bool TcxGridPopupListBox::CanBeChecked(int index) { return index != -1 && GetShowChecks() && IsItemCheckable(index); }

// The index only decides whether to repaint; the whole inner box is then invalidated, not one row.
void TcxGridPopupListBox::RepaintItem(int index) {
    if (index < 0 || index >= Count() || !InnerBox()->HandleAllocated()) return;
    InnerBox()->Invalidate();
}

namespace {

const foundation::TcxCustomLookAndFeelPainter* PainterOf(controls::TcxListBox* list) {
    return list->InnerBox()->LookAndFeel()->ActivePainter();
}

}  // namespace

// DrawItemCheck centres the box, so the extra 4 leaves 2 on each side: a box 13 wide takes an area
// of 17.
int TcxGridPopupListBox::CheckAreaWidth() { return PainterOf(this)->CheckSize().cx + 4; }

int TcxGridPopupListBox::CalculateItemHeight() {
    foundation::TcxCanvas* canvas = InnerBox()->cxCanvas();
    // Without a canvas a font height of 16 is assumed. With a font height of 13 and an indent of 1
    // the row is 15 high; a check box of 13 raises it to 17.
    int height = (canvas ? canvas->FontHeight(Font()) : 16) + 2 * itemIndentVert_;
    if (GetShowChecks()) height = std::max(height, PainterOf(this)->CheckSize().cy + 4);
    return height;
}

// A checkable item toggles and leaves the popup open; any other item closes it. OnItemClick comes
// last in both cases, so its handler sees the new check state.
void TcxGridPopupListBox::ItemClicked(int index) {
    if (index == -1) return;
    // Closing the popup may free this list box. The token tells whether it still exists before
    // OnItemClick, a member, is read.
    std::weak_ptr<void> alive = LifeToken();
    if (CanBeChecked(index))
        ToggleItemCheck(index);
    else
        popup_->ClosePopup();
    if (!alive.expired() && OnItemClick) OnItemClick(this, index);
}

void TcxGridPopupListBox::DrawItemCheck(foundation::TcxCanvas* canvas, int index, foundation::TcxButtonState state,
                                        const TRect& r) {
    // Filled with the list's own colour, so the selection colour does not run under the check box.
    canvas->FillWithColor(r, Color());
    const platform::TSize size = PainterOf(this)->CheckSize();
    const TRect box{r.Left + (r.Width() - size.cx) / 2, r.Top + (r.Height() - size.cy) / 2,
                    r.Left + (r.Width() - size.cx) / 2 + size.cx, r.Top + (r.Height() - size.cy) / 2 + size.cy};
    PainterOf(this)->PaintCheckBoxByFlag(canvas, box, state, IsChecked(index));
}

void TcxGridPopupListBox::DrawItemText(foundation::TcxCanvas* canvas, int index, platform::TOwnerDrawState state,
                                       const TRect& r) {
    (void)state;
    // Relies on DrawItem having set the brush and font colours for the row.
    canvas->FillWithColor(r, canvas->BrushColor());
    TRect text{r.Left + textIndentLeft_, r.Top, r.Right - textIndentRight_, r.Bottom};
    // A clear brush keeps the text output from painting a background of its own; the solid style
    // is restored below for later fills.
    canvas->CurrentBrush()->SetStyle(platform::bsClear);
    canvas->DrawTextInRect(Items()->Get(index), text,
                           foundation::cxAlignLeft | foundation::cxAlignVCenter | foundation::cxSingleLine);
    canvas->CurrentBrush()->SetStyle(platform::bsSolid);
}

bool TcxGridPopupListBox::DrawItem(foundation::TcxCanvas* canvas, int index, const TRect& r,
                                   platform::TOwnerDrawState state) {
    const bool selected = (state & platform::odSelected) != 0;
    const bool focused = (state & platform::odFocused) != 0;
    TRect textRect = r;
    if (GetShowChecks()) {
        const TRect checkRect{r.Left, r.Top, r.Left + CheckAreaWidth(), r.Bottom};
        textRect.Left = checkRect.Right;
        foundation::TcxButtonState checkState = foundation::cxbsNormal;
        // The box looks pressed only while the pressed item is also the selected one.
        if (selected && index == pressedIndex_)
            checkState = foundation::cxbsPressed;
        else if (selected)
            checkState = foundation::cxbsHot;
        // A row without a check box still keeps the space, so all texts start at the same x.
        if (CanBeChecked(index)) DrawItemCheck(canvas, index, checkState, checkRect);
        else canvas->FillWithColor(checkRect, Color());
    }
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    if (selected) {
        canvas->SetBrushColor(painter->SelectionColor());
        canvas->SetFontColor(painter->SelectionTextColor());
    } else {
        canvas->SetBrushColor(Color());
        canvas->SetFontColor(Font()->Color());
    }
    DrawItemText(canvas, index, state, textRect);
    if (focused) canvas->DrawFocusFrame(r);
    return true;
}

int TcxGridPopupListBox::GetVisibleItemCount(platform::TStrings* items) {
    const int count = items->Count();
    // A limit of 8 gives 8 rows for 20 items and 5 rows for 5 items; a limit of 0 gives them all.
    return maxVisibleItemCount_ > 0 && maxVisibleItemCount_ <= count ? maxVisibleItemCount_ : count;
}

void TcxGridPopupListBox::AdjustSize(platform::TStrings* items) {
    if (!items) items = Items();
    foundation::TcxCanvas* canvas = InnerBox()->cxCanvas();
    // WidthOfText measures with the canvas's font, so the list's font must be set first.
    if (canvas) canvas->AssignFont(Font());
    const int itemHeight = CalculateItemHeight();
    SetItemHeight(itemHeight);
    const int count = items->Count();
    // However many values there are, the list stays within the work area of
    // its monitor and scrolls.
    TRect owner;
    popup_->GetOwnerBounds(owner);
    TcxGridSite* site = popup_->GridView()->Site();
    // A site without a window cannot convert points, so the monitor at the screen's origin is
    // used.
    const TPoint at = site && site->HandleAllocated() ? site->ClientToScreen(owner.TopLeft()) : TPoint{0, 0};
    const TRect workArea = foundation::MonitorAreaAtPoint(at);
    // With a work area 1040 high, borders of 2 and rows of 17, 1038 / 17 gives 61 rows. The inner
    // maximum prevents division by zero, the outer one keeps at least one row.
    const int maxRows = std::max(1, (workArea.Height() - popup_->VertBorderWidth()) / std::max(itemHeight, 1));
    const int visibleCount = std::min(GetVisibleItemCount(items), maxRows);
    const int clientHeight = std::max(visibleCount, count == 0 ? 0 : 1) * itemHeight;
    int width = 0;
    if (canvas)
        for (int i = 0; i < count; ++i) width = std::max(width, canvas->WidthOfText(items->Get(i)));
    width += textIndentLeft_ + textIndentRight_;
    if (GetShowChecks()) width += CheckAreaWidth();
    // The order of these steps matters. The limit applies to text and check area only, the scroll
    // bar is added after it, and the owner's width wins over both: text of 300 limited to 200 plus
    // a bar of 17 gives 217, and a minimum of 250 then makes it 250.
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    if (visibleCount < count) width += platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    minWidth_ = popup_->GetMinWidth();
    if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
    SetBounds(Left(), Top(), width, clientHeight);
}

// --- Input -------------------------------------------------------------------------------

void TcxGridPopupListBox::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // Enter and Space act like a click on the selected item. With nothing selected the index is
    // -1, which ItemClicked ignores.
    if (key == platform::VK_RETURN || key == platform::VK_SPACE) {
        key = 0;
        ItemClicked(ItemIndex());
        return;
    }
    if (key == platform::VK_ESCAPE) {
        key = 0;
        popup_->ClosePopup();
        return;
    }
    TcxListBox::KeyDown(key, shift);
}

void TcxGridPopupListBox::InnerMouseDown(platform::TObject* sender, platform::TMouseButton button,
                                         platform::TShiftState shift, int x, int y) {
    (void)sender, (void)button, (void)shift;
    // From the inner box to the screen and back into the list box, the coordinates ItemAtPoint is
    // given in all the handlers.
    SetPressedIndex(ItemAtPoint(ScreenToClient(InnerBox()->ClientToScreen({x, y})), true));
}

void TcxGridPopupListBox::InnerMouseMove(platform::TObject* sender, platform::TShiftState shift, int x, int y) {
    (void)sender, (void)shift;
    const int index = ItemAtPoint(ScreenToClient(InnerBox()->ClientToScreen({x, y})), true);
    // The selection follows the mouse. Over an empty part of the list the last item stays
    // selected.
    if (index != -1 && index != ItemIndex()) SetItemIndex(index);
    // Leaving the pressed item cancels the press; coming back with the button still down does not
    // restore it.
    if (index != pressedIndex_) SetPressedIndex(-1);
}

void TcxGridPopupListBox::InnerMouseUp(platform::TObject* sender, platform::TMouseButton button,
                                       platform::TShiftState shift, int x, int y) {
    (void)sender, (void)button, (void)shift;
    const int index = ItemAtPoint(ScreenToClient(InnerBox()->ClientToScreen({x, y})), true);
    // Worked out before the pressed index is reset, and the reset comes before ItemClicked, which
    // may free the list.
    const bool pressed = index != -1 && index == pressedIndex_;
    SetPressedIndex(-1);
    // A plain item accepts a release even when the press began elsewhere, so one drag can open the
    // popup and choose. A checkable item needs press and release on itself: press on 2, release on
    // 4, and a checkable 4 stays as it was.
    if (index != -1 && (!CanBeChecked(index) || pressed)) ItemClicked(index);
}

void TcxGridPopupListBox::InnerMouseLeave(platform::TObject* sender) {
    (void)sender;
    // With the selection gone, Enter or Space does nothing until an item is selected again.
    SetItemIndex(-1);
    SetPressedIndex(-1);
}

}  // namespace grid
