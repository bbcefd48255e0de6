// The inner check list box: item metrics and drawing, and the checks under
// the mouse and the keyboard.
#include "ui/controls/lists/inner_check_list_box.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/drag_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/editors/check_drawing.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_drawing.h"

namespace controls {

using namespace platform;
using namespace foundation;
using namespace editors;

// Draws the lines of a check list and turns mouse and keyboard input into check changes. The items
// in items_ are the source; the window's own lines, reached through Items(), mirror their captions
// and are brought back in step by ItemsChanged. A press enters through WndProc, which finds the
// check with CheckAt; MouseMove and MouseUp then work on hotCheck_ and pressedCheck_, and Toggle
// makes the change. Measuring, drawing and hit testing rest on the same metrics and must stay in
// agreement.
TcxCustomInnerCheckListBox::TcxCustomInnerCheckListBox(TComponent* owner)
    : Derive(owner), items_(std::make_unique<TcxCheckListBoxItems>(this)) {
    SetStyle(lbOwnerDrawFixed);
}

// The items go first, while the list is whole.
TcxCustomInnerCheckListBox::~TcxCustomInnerCheckListBox() {
    auto items = std::move(items_);
    items.reset();
}

// Null when the container is not a check list box. The callers test for this and then mostly
// behave as a list with checks, without images and free to change.
TcxCustomCheckListBox* TcxCustomInnerCheckListBox::CheckListBox() const {
    return dynamic_cast<TcxCustomCheckListBox*>(Container());
}

TBitmap* TcxCustomInnerCheckListBox::Glyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        // Loading or altering the picture can change the size of a check, so the line height is
        // worked out again.
        glyph_->OnChange = [this](TObject*) { UpdateItemHeight(); };
    }
    return glyph_.get();
}

void TcxCustomInnerCheckListBox::FreeGlyph() {
    glyph_.reset();
    UpdateItemHeight();
}

void TcxCustomInnerCheckListBox::SetGlyphCount(int value) {
    if (value == glyphCount_) return;
    glyphCount_ = value;
    // The count only affects the size of a check when there is a glyph to divide.
    if (glyph_) UpdateItemHeight();
}

TSize TcxCustomInnerCheckListBox::CheckSize() {
    TcxCustomCheckListBox* list = CheckListBox();
    const bool native = list && list->ChecksDrawnNatively();
    // A canvas is needed only for native checks, whose size is asked of the system theme; it stays
    // null otherwise, and its DC is given back only if it was taken.
    TcxScreenCanvas* screen = native ? SharedScreenCanvas() : nullptr;
    const TSize size = cxGetCheckSize(screen, native, glyph_.get(), glyphCount_, nullptr);
    if (screen) screen->ReleaseDC();
    return size;
}

// Measured on the shared screen canvas: the list's own canvas keeps the
// DC of whatever it drew last.
TSize TcxCustomInnerCheckListBox::TextExtent(const std::string& text) {
    TcxScreenCanvas* screen = SharedScreenCanvas();
    if (!screen) return TSize{};
    screen->AssignFont(Font());
    const TSize size = screen->MeasureText(text);
    screen->ReleaseDC();
    return size;
}

// The width left of the caption's background. With the default metrics, a 13-pixel check and
// 16-pixel images it is 0 + 1 + (13 + 2) + (16 + 2) = 34. The order of check and image does not
// matter here.
int TcxCustomInnerCheckListBox::CheckAreaWidth() {
    const TcxCheckListBoxMetrics m = GetMetrics();
    TcxCustomCheckListBox* list = CheckListBox();
    const bool checks = !list || list->ShowChecks();
    TCustomImageList* images = list ? list->Images() : nullptr;
    int width = m.ContentOffset;
    if (checks || images) width += m.CheckAreaGap;
    if (checks) width += CheckSize().cx + 2 * m.CheckFrameWidth;
    if (images) width += images->Width() + 2 * m.ImageFrameWidth;
    return width;
}

// All lines share one height, so the tallest of text, check and image decides. Text of 13, a check
// of 13 + 2 and images of 16 + 2 pixels give 18.
int TcxCustomInnerCheckListBox::CalcItemHeight() {
    const TcxCheckListBoxMetrics m = GetMetrics();
    TcxCustomCheckListBox* list = CheckListBox();
    int height = TextExtent("Zg").cy;
    if (!list || list->ShowChecks()) height = std::max<int>(height, CheckSize().cy + 2 * m.CheckFrameWidth);
    if (TCustomImageList* images = list ? list->Images() : nullptr)
        height = std::max(height, images->Height() + 2 * m.ImageFrameWidth);
    return height;
}

void TcxCustomInnerCheckListBox::UpdateItemHeight() {
    SetItemHeight(CalcItemHeight());
    // In a list box with lines of one height, index 0 sets the height of them all. Without a
    // window there is nothing to tell; only the property is set.
    if (HandleAllocated()) SendMessage(Handle(), LB_SETITEMHEIGHT, 0, CalcItemHeight());
    UpdateContainerScrollBars();
    InvalidateAll();
}

void TcxCustomInnerCheckListBox::InvalidateAll() {
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

void TcxCustomInnerCheckListBox::InvalidateItem(int index) {
    if (!HandleAllocated() || index < 0 || index >= Count()) return;
    const TRect r = ItemRect(index);
    InvalidateRect(Handle(), &r, false);
}

void TcxCustomInnerCheckListBox::InvalidateCheck(int index) {
    // Index -1 is allowed and does nothing, which lets SetHotCheck and SetPressedCheck pass their
    // old and new index without a test.
    if (!HandleAllocated() || index < 0 || index >= Count()) return;
    const TRect r = CheckRect(index);
    if (!RectHasNoArea(r)) InvalidateRect(Handle(), &r, false);
}

void TcxCustomInnerCheckListBox::DoClickCheck(int index, TcxCheckBoxState oldState, TcxCheckBoxState newState) {
    // The handler sees the outer list as the sender, and this inner control only when there is no
    // outer list.
    if (OnClickCheck) OnClickCheck(CheckListBox() ? static_cast<TObject*>(CheckListBox()) : this, index, oldState, newState);
}

// Must place the check just as DrawItem places the image beside it. With the default metrics and
// 16-pixel images before the checks, the check starts at 0 + 1 + 18 = 19 pixels from the item's
// left edge; otherwise it starts at 1. A 13-pixel check in a 20-pixel line sits (20 - 13) / 2 = 3
// pixels down.
TRect TcxCustomInnerCheckListBox::CheckRect(int index) {
    TcxCustomCheckListBox* list = CheckListBox();
    if ((list && !list->ShowChecks()) || index < 0 || index >= Count()) return TRect{};
    const TcxCheckListBoxMetrics m = GetMetrics();
    const TRect item = ItemRect(index);
    const TSize size = CheckSize();
    int left = item.Left + m.ContentOffset + m.CheckFrameWidth;
    if (list && list->Images() && list->ImageLayout() == ilBeforeChecks)
        left += list->Images()->Width() + 2 * m.ImageFrameWidth;
    const int top = item.Top + (item.Height() - size.cy) / 2;
    return TRect{left, top, left + size.cx, top + size.cy};
}

int TcxCustomInnerCheckListBox::CheckAt(const TPoint& p) {
    const int index = ItemAtPos(p, true);
    if (index < 0) return -1;
    const TRect r = CheckRect(index);
    // An empty rectangle contains no point, so a list without checks gives -1 everywhere.
    return PtInRect(&r, p) ? index : -1;
}

// With grayed allowed the cycle is unchecked, grayed, checked, unchecked; without it unchecked and
// checked alternate. An index of -1, as from a list with no selection, is ignored.
void TcxCustomInnerCheckListBox::Toggle(int index) {
    TcxCustomCheckListBox* list = CheckListBox();
    if (index < 0 || index >= items_->Count() || !items_->Items(index)->Enabled() || (list && !list->CanModify()))
        return;
    TcxCheckListBoxItem* item = items_->Items(index);
    const TcxCheckBoxState old = item->State();
    TcxCheckBoxState next = cbsChecked;
    switch (old) {
        case cbsUnchecked:
            // SetState turns grayed into unchecked under cvfInteger, so without the format test an
            // unchecked item there would never get past unchecked when grayed is allowed.
            next = allowGrayed_ && (!list || list->EffectiveFormat() != cvfInteger) ? cbsGrayed : cbsChecked;
            break;
        case cbsChecked: next = cbsUnchecked; break;
        case cbsGrayed: next = cbsChecked; break;
    }
    // The new state may give the list a new edit value, and code run by that may destroy this
    // control; the token tells whether it is still there for the click event.
    std::weak_ptr<void> alive = LifeToken();
    item->SetState(next);
    if (!alive.expired()) DoClickCheck(index, old, next);
}

void TcxCustomInnerCheckListBox::RebuildLines() {
    // Clearing the lines loses the scroll position and the selection, so both are read first and
    // put back at the end. The selection is dropped if fewer lines are left than its index needs.
    const int top = TopIndex(), selected = ItemIndex();
    Items()->BeginUpdate();
    try {
        Items()->Clear();
        for (int i = 0; i < items_->Count(); ++i) Items()->Add(items_->Items(i)->Caption());
    } catch (...) {
        // BeginUpdate must be paired even on failure, or the lines would stay in their update
        // state.
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    SetTopIndex(top);
    if (selected >= 0 && selected < Count()) SetItemIndex(selected);
}

// Called with one item when only that item changed, and with null when the collection as a whole
// did.
void TcxCustomInnerCheckListBox::ItemsChanged(TCollectionItem* item) {
    const int index = item ? item->Index() : -1;
    // One line is replaced only while lines and items still match in number. After an item was
    // added or removed the indexes no longer agree, so all lines are built again.
    if (index >= 0 && Count() == items_->Count()) {
        const int top = TopIndex(), selected = ItemIndex();
        Items()->BeginUpdate();
        Items()->Delete(index);
        Items()->Insert(index, items_->Items(index)->Caption());
        Items()->EndUpdate();
        SetTopIndex(top);
        // Deleting the line took its selection with it.
        if (selected == index) SetItemIndex(selected);
        InvalidateItem(index);
    } else {
        RebuildLines();
    }
    if (TcxCustomCheckListBox* list = CheckListBox()) {
        // The outer list says which side rules: either the checks make the edit value, or the
        // present edit value is spread over the changed items again.
        if (list->EditValueFromChecks())
            list->StatesToEditValue();
        else
            list->EditValueToStates();
    }
}

data::TcxCustomDataBinding* TcxCustomInnerCheckListBox::ContainerBinding() {
    TcxCustomCheckListBox* list = CheckListBox();
    return list ? list->DataBinding() : nullptr;
}

// Narrower than in the plain list box: while checks are shown, a list that can't be modified still
// lets clicks move the selection, and Toggle refuses the change of a check.
bool TcxCustomInnerCheckListBox::ReadOnlyClicks() {
    TcxCustomCheckListBox* list = CheckListBox();
    return list && !list->ShowChecks() && !list->CanModify();
}

void TcxCustomInnerCheckListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    TcxCustomCheckListBox* list = CheckListBox();
    if (!list || index < 0 || index >= items_->Count()) return;
    TcxCheckListBoxItem* item = items_->Items(index);
    TcxCanvas* canvas = cxCanvas();
    canvas->AssignFont(Font());
    const TcxCheckListBoxMetrics m = GetMetrics();
    const TcxLookAndFeelPainterClass painter = LookAndFeel()->ActivePainter();
    const bool enabled = list->Enabled() && item->Enabled();
    // The selection is not shown in the designer.
    const bool selected = (state & odSelected) && !HasState(csDesigning);
    const TColor background = list->ViewInfo()->BackgroundColor;

    TRect textRect = rect;
    textRect.Left += CheckAreaWidth();
    TColor textBack = background, textColor = list->StateFont()->Color();
    if (selected) {
        textBack = painter->SelectionColor();
        textColor = painter->SelectionTextColor();
    } else if (!enabled) {
        TcxContainerStyle* disabled = list->GetStyleDisabled();
        // The colour of the disabled style counts only if it was set there; otherwise the system's
        // gray text is used. A selected item keeps the selection colours even when disabled.
        textColor = disabled->ValueAssigned(csvTextColor) ? disabled->GetTextColor() : clGrayText;
    }
    // Only the caption's part gets the selection colour; the area of checks and images keeps the
    // list's background.
    canvas->FillWithColor(TRect{rect.Left, rect.Top, textRect.Left, rect.Bottom}, background);
    canvas->FillWithColor(textRect, textBack);

    if (list->ShowChecks()) {
        const TRect check = CheckRect(index);
        TcxCheckBoxCheckParams params;
        params.State = item->State();
        params.BackgroundColor = background;
        params.BorderStyle = list->CheckBorderStyle();
        params.Native = list->ChecksDrawnNatively();
        params.Glyph = glyph_.get();
        params.GlyphCount = glyphCount_;
        // Pressed needs the mouse to be still over the check that was pressed. Moving off it
        // clears hotCheck_, and the check is drawn normal although pressedCheck_ is kept.
        params.ButtonState = !enabled                                      ? cbbsDisabled
                             : pressedCheck_ == index && hotCheck_ == index ? cbbsPressed
                             : hotCheck_ == index                           ? cbbsHot
                                                                            : cbbsNormal;
        // A flat check gains a 3D border while it is hot or pressed.
        if (params.BorderStyle == cbsFlat && (params.ButtonState == cbbsHot || params.ButtonState == cbbsPressed))
            params.BorderStyle = cbs3D;
        cxDrawCheckBoxCheck(canvas, check, params);
    }
    TCustomImageList* images = list->Images();
    // An index outside the image list draws nothing, but CheckAreaWidth has reserved the space, so
    // captions stay aligned.
    if (images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
        int x = rect.Left + m.ContentOffset + m.ImageFrameWidth;
        // With images after the checks, a 13-pixel check and the default metrics, the image starts
        // at 1 + 13 + 2 = 16.
        if (list->ShowChecks() && list->ImageLayout() == ilAfterChecks) x += CheckSize().cx + 2 * m.CheckFrameWidth;
        const int y = rect.Top + (rect.Height() - images->Height()) / 2;
        DrawListImage(canvas, images, item->ImageIndex(), x, y, enabled);
    }
    TRect text = textRect;
    text.Left += m.TextOffset;
    UINT flags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    // With DT_TABSTOP, DrawText reads the tab width from bits 8 to 15 of the flags. A width of 8
    // adds 0x800; the mask keeps a larger width from spilling into other flags.
    if (TabWidth() > 0) flags |= DT_EXPANDTABS | DT_TABSTOP | (static_cast<UINT>(TabWidth() & 0xFF) << 8);
    canvas->SetFontColor(textColor);
    std::string caption = item->Caption();
    const int mode = SetBkMode(canvas->DCHandle(), TRANSPARENT);
    SetTextColor(canvas->DCHandle(), ColorToRGB(textColor));
    DrawText(canvas->DCHandle(), caption, &text, flags);
    SetBkMode(canvas->DCHandle(), mode);
    if (state & odFocused) canvas->DrawFocusFrame(textRect);
    // Runs after the item has been drawn, so a handler paints on top of it instead of replacing
    // the drawing.
    if (list->OnDrawItem) list->OnDrawItem(this, index, rect, state);
}

void TcxCustomInnerCheckListBox::SetHotCheck(int index) {
    if (index == hotCheck_) return;
    // Both the check left and the check entered are repainted, each while its index is the one at
    // hand.
    InvalidateCheck(hotCheck_);
    hotCheck_ = index;
    InvalidateCheck(hotCheck_);
}

void TcxCustomInnerCheckListBox::SetPressedCheck(int index) {
    if (index == pressedCheck_) return;
    InvalidateCheck(pressedCheck_);
    pressedCheck_ = index;
    InvalidateCheck(pressedCheck_);
}

void TcxCustomInnerCheckListBox::KeyPress(char16_t& key) {
    if (key == u' ' && CheckListBox() && CheckListBox()->ShowChecks()) {
        Toggle(ItemIndex());
        // The space is used up even when Toggle refuses, so it does not reach the inherited key
        // handling.
        key = 0;
        return;
    }
    Derive::KeyPress(key);
}

void TcxCustomInnerCheckListBox::DblClick() {
    std::weak_ptr<void> alive = LifeToken();
    const int index = ItemIndex();
    // A double click toggles when it hit a check, or anywhere on the item when
    // allowDblClickToggle_ is set. WndProc sets dblClickOnCheck_ before it passes the message on,
    // since this method runs inside that call.
    if (index >= 0 && index < items_->Count() && items_->Items(index)->Enabled() && Selected(index) &&
        (dblClickOnCheck_ || allowDblClickToggle_))
        Toggle(index);
    if (!alive.expired()) Derive::DblClick();
}

void TcxCustomInnerCheckListBox::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (alive.expired()) return;
    TcxCustomCheckListBox* list = CheckListBox();
    const bool automatic = list && list->DragMode() == dmAutomatic;
    if (pressedCheck_ >= 0 && automatic && GetCapture() != Handle()) SetPressedCheck(-1);
    const bool buttonHeld = shift & (ssLeft | ssRight | ssMiddle);
    if (pressedCheck_ >= 0) {
        const int over = CheckAt(TPoint{x, y});
        // While a check is pressed no other check can become hot.
        SetHotCheck(over == pressedCheck_ ? over : -1);
    } else {
        SetHotCheck(buttonHeld ? -1 : CheckAt(TPoint{x, y}));
    }
}

void TcxCustomInnerCheckListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (alive.expired() || button != mbLeft) return;
    // Kept in a local because the next call clears the field, which must happen however the
    // release turns out.
    const int pressed = pressedCheck_;
    SetPressedCheck(-1);
    TcxCustomCheckListBox* list = CheckListBox();
    const bool automatic = list && list->DragMode() == dmAutomatic;
    // Only a release over the check that was pressed toggles it; moving away before the release
    // cancels the click. Under automatic dragging the press has already toggled it.
    if (pressed >= 0 && !automatic && CheckAt(TPoint{x, y}) == pressed && items_->Items(pressed)->Enabled())
        Toggle(pressed);
    // During the press only the pressed check could be hot, so the check now under the mouse is
    // looked up anew.
    if (!alive.expired()) SetHotCheck(CheckAt(TPoint{x, y}));
}

// A press notes the check under the mouse before the list selects (and may
// scroll); afterwards a check of an item that was only partly visible, or
// any check under automatic dragging, toggles at once, else it waits for
// the release.
void TcxCustomInnerCheckListBox::WndProc(TMessage& m) {
    if (m.Msg == CM_MOUSELEAVE) {
        Derive::WndProc(m);
        SetHotCheck(-1);
        return;
    }
    const bool press = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
    if (!press || ReadOnlyClicks()) {
        Derive::WndProc(m);
        return;
    }
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    downCheck_ = CheckAt(p);
    // With a client height of 100, an item from 90 to 106 is not whole. Selecting it may scroll it
    // from under the mouse, and a release would then miss its check.
    downCheckWhole_ = downCheck_ >= 0 && ItemRect(downCheck_).Bottom <= ClientHeight();
    dblClickOnCheck_ = m.Msg == WM_LBUTTONDBLCLK && downCheck_ >= 0;
    std::weak_ptr<void> alive = LifeToken();
    Derive::WndProc(m);
    // The second press of a double click stops here: DblClick has dealt with it, and as no pressed
    // check is set, its release does not toggle again.
    if (alive.expired() || m.Msg != WM_LBUTTONDOWN) return;
    const int index = downCheck_;
    downCheck_ = -1;
    // Tested after the inherited handling, since handlers run by it may have removed or disabled
    // the item.
    if (index < 0 || index >= items_->Count() || !items_->Items(index)->Enabled()) return;
    TcxCustomCheckListBox* list = CheckListBox();
    if ((list && list->DragMode() == dmAutomatic) || !downCheckWhole_) {
        Toggle(index);
    } else {
        SetHotCheck(index);
        SetPressedCheck(index);
    }
}

}  // namespace controls
