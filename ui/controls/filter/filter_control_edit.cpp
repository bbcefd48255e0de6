// The filter control's structure edits, focus walk, keyboard, mouse and
// scrolling.
#include <algorithm>

#include "platform/forms/form.h"
#include "platform/user/keys.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/controls/scroll_bar_view_info.h"

namespace controls {

namespace {

// Changes the tree of groups and conditions, moves the focus through its parts and keeps the
// focused part in view. The focus is a row, a part and a value index in focus_; hot_ holds the
// same for the mouse. Keyboard and mouse handlers move the focus and then call ActivatePart, which
// opens the matching list, menu or editor or makes an edit. An edit rebuilds the row list, sets
// the focus and ends in StructureChanged, which measures again before scrolling. Two offsets, in
// rows and in pixels, hold the scroll position.
TcxGroupViewInfo* NearestGroup(TcxCustomRowViewInfo* row) {
    return row->IsGroup() ? static_cast<TcxGroupViewInfo*>(row) : row->parent;
}

}  // namespace

TcxConditionViewInfo* TcxCustomFilterControl::FocusedCondition() const {
    return focus_.row && !focus_.row->IsGroup() ? static_cast<TcxConditionViewInfo*>(focus_.row) : nullptr;
}

void TcxCustomFilterControl::StructureChanged() {
    // Measuring comes first, because the scroll bars and the focus scrolling both read the row
    // height, the widest row and the part rectangles. The control may have no window yet;
    // MakeFocusVisible checks that for itself.
    viewInfo_->Calculate();
    if (HandleAllocated()) UpdateScrollBars();
    MakeFocusVisible();
}

// Structure edits.

void TcxCustomFilterControl::AddCondition(TcxCustomRowViewInfo* row) {
    if (!HasItems()) return;
    // With no row given, as from the add-condition line, the new condition joins the group that
    // holds the last row.
    if (!row) row = rows_.back();
    auto* condition = new TcxConditionViewInfo(this, nullptr, NearestGroup(row));
    condition->SetItem(-1);
    RebuildRowList();
    // The row and value index are set directly, since SetFocusedPart takes the row as it stands
    // and ignores an index of -1.
    focus_.row = condition;
    focus_.valueIndex = -1;
    // Focusing the add-condition line first scrolls down far enough to show it; the focus then
    // settles on the new condition's item.
    SetFocusedPart(fcpAddCondition);
    SetFocusedPart(fcpItem);
    StructureChanged();
}

void TcxCustomFilterControl::AddGroup() {
    if (!HasItems()) return;
    auto* group = new TcxGroupViewInfo(this, nullptr, NearestGroup(focus_.row));
    // A group starts with one condition: the new group is itself the row passed on, so
    // NearestGroup returns it as the parent.
    AddCondition(group);
}

void TcxCustomFilterControl::AddValue() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    condition->values->AddValue();
    SetFocusedPart(fcpValue, condition->values->Count() - 1);
    viewInfo_->Calculate();
    // Scrolls to the right end of the widest row. With a row 350 wide and a client width of 300
    // the offset becomes 350 - 300 + 2 = 52; a row that fits gives 0.
    horizontalOffset_ = std::max(viewInfo_->widestRow - ClientWidth() + 2, 0);
    RequestLayout();
    StructureChanged();
}

void TcxCustomFilterControl::RemoveFocused() {
    TcxConditionViewInfo* condition = FocusedCondition();
    // A single value goes only from a list that has others left. In every other case the whole row
    // is removed, so a list condition is not emptied this way.
    if (condition && focus_.part == fcpValue && IsListOperator(condition->operatorCode) && condition->values->Count() > 1)
        RemoveValue();
    else
        RemoveRow();
}

void TcxCustomFilterControl::RemoveValue() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    // The editor is closed before the values change beneath it.
    HideValueEditor(false);
    condition->values->RemoveValue(focus_.valueIndex);
    // The focus moves to the value before the removed one: index 2 becomes 1, while index 0 stays
    // and then names the value that moved up.
    if (focus_.valueIndex > 0) --focus_.valueIndex;
    StructureChanged();
}

void TcxCustomFilterControl::RemoveRow() {
    // The root group cannot be removed. This also guarantees that the row has a parent for the
    // loop below.
    if (!HasItems() || focus_.row == root_.get()) return;
    HideValueEditor(false);
    TcxCustomRowViewInfo* row = focus_.row;
    // A group left without conditions goes with its last one.
    while (row->parent != root_.get() && row->parent->ChildCount() == 1) row = row->parent;
    // Looked up before the delete, while the row still has a place in the list. The loop stops
    // below the root, so the row is never the root itself.
    TcxCustomRowViewInfo* previous = rows_[static_cast<std::size_t>(RowIndex(row) - 1)];
    delete row;
    RebuildRowList();
    focus_.row = previous;
    focus_.part = previous->IsGroup() ? fcpBoolOperator : fcpItem;
    focus_.valueIndex = -1;
    // The mouse position may still point at the deleted row, so it is dropped before the layout is
    // calculated again.
    hot_.row = nullptr;
    hot_.part = fcpNone;
    StructureChanged();
}

// Focus.

void TcxCustomFilterControl::SetFocusedPart(TcxFilterControlPart part, int valueIndex) {
    focus_.part = part;
    TcxConditionViewInfo* condition = FocusedCondition();
    // The index is stored only if the focused condition has such a value; otherwise the old one
    // stays. The focused row must therefore be set before this call.
    if (condition && valueIndex >= 0 && valueIndex < condition->values->Count()) focus_.valueIndex = valueIndex;
    viewInfo_->Calculate();
    MakeFocusVisible();
}

void TcxCustomFilterControl::FirstPartOf(TcxCustomRowViewInfo* row, bool button) {
    focus_.row = row;
    // Tab enters a row at its button, while the arrow keys skip the button and land on the
    // operator or item.
    SetFocusedPart(button ? fcpButton : row->IsGroup() ? fcpBoolOperator : fcpItem);
}

void TcxCustomFilterControl::LastPartOf(TcxCustomRowViewInfo* row) {
    focus_.row = row;
    if (row->IsGroup()) {
        SetFocusedPart(fcpBoolOperator);
        return;
    }
    auto* condition = static_cast<TcxConditionViewInfo*>(row);
    // The last part depends on the operator: the operator itself if it takes no values, the add
    // button for a list, else the last value. With two values that is index 1.
    if (!condition->HasValues())
        SetFocusedPart(fcpOperator);
    else if (IsListOperator(condition->operatorCode))
        SetFocusedPart(fcpAddValue);
    else
        SetFocusedPart(fcpValue, condition->values->Count() - 1);
}

// Steps right within the row. With wrap, as for Tab, running out of parts leads to the next row's
// button; without it, as for the right arrow, the focus stays on the row's last part.
void TcxCustomFilterControl::FocusNextPart(bool wrap) {
    TcxConditionViewInfo* condition = FocusedCondition();
    switch (focus_.part) {
    case fcpButton: SetFocusedPart(focus_.row->IsGroup() ? fcpBoolOperator : fcpItem); return;
    case fcpItem: SetFocusedPart(fcpOperator); return;
    case fcpOperator:
        if (condition && condition->HasValues()) {
            SetFocusedPart(fcpValue, 0);
            return;
        }
        break;
    case fcpValue:
        if (condition && focus_.valueIndex + 1 < condition->values->Count()) {
            SetFocusedPart(fcpValue, focus_.valueIndex + 1);
            return;
        }
        if (condition && IsListOperator(condition->operatorCode)) {
            SetFocusedPart(fcpAddValue);
            return;
        }
        break;
    // The add-condition line ends the walk: Tab stays on it, and the right arrow goes back to the
    // last row.
    case fcpAddCondition:
        if (!wrap) FocusPrevRow(false);
        return;
    default: break;
    }
    if (wrap) FocusNextRow(true);
}

void TcxCustomFilterControl::FocusPrevPart(bool wrap) {
    switch (focus_.part) {
    case fcpBoolOperator:
    case fcpItem: SetFocusedPart(fcpButton); return;
    case fcpOperator: SetFocusedPart(fcpItem); return;
    case fcpValue:
        if (focus_.valueIndex > 0)
            SetFocusedPart(fcpValue, focus_.valueIndex - 1);
        else
            SetFocusedPart(fcpOperator);
        return;
    // The add button exists only behind a condition's values, so the focused row is taken to be a
    // condition here.
    case fcpAddValue: SetFocusedPart(fcpValue, FocusedCondition()->values->Count() - 1); return;
    case fcpButton:
        if (wrap) FocusPrevRow(true);
        return;
    case fcpAddCondition: FocusPrevRow(wrap); return;
    default: return;
    }
}

void TcxCustomFilterControl::FocusNextRow(bool wrap) {
    if (focus_.part == fcpAddCondition) return;
    const int index = RowIndex(focus_.row);
    if (index + 1 >= static_cast<int>(rows_.size())) {
        // The line below the rows is only a part, not a row: focus_.row keeps pointing at the last
        // row, and the callers test the part first.
        SetFocusedPart(fcpAddCondition);
        return;
    }
    FirstPartOf(rows_[static_cast<std::size_t>(index + 1)], wrap);
}

void TcxCustomFilterControl::FocusPrevRow(bool wrap) {
    TcxCustomRowViewInfo* target = nullptr;
    if (focus_.part == fcpAddCondition) {
        target = rows_.back();
    } else {
        const int index = RowIndex(focus_.row);
        if (index <= 0) return;
        target = rows_[static_cast<std::size_t>(index - 1)];
    }
    // Forgets the index of the row being left; LastPartOf sets a new one if the target ends in a
    // value.
    focus_.valueIndex = -1;
    if (wrap)
        LastPartOf(target);
    else
        FirstPartOf(target, false);
}

void TcxCustomFilterControl::MakeFocusVisible() {
    // Without a window or a measured row height there is nothing to scroll against.
    if (!HandleAllocated() || viewInfo_->rowHeight == 0) return;
    const platform::TRect client = GetClientBounds();
    const int index = RowIndex(focus_.row);
    if (focus_.part != fcpAddCondition && index < firstVisibleRow_) {
        firstVisibleRow_ = index;
        viewInfo_->Calculate();
    } else {
        int bottom = focus_.part == fcpAddCondition ? viewInfo_->addConditionRect.Bottom : focus_.row->bounds.Bottom;
        const int before = firstVisibleRow_;
        // Counts the rows to scroll on a local copy of the bottom edge and measures only once
        // afterwards. With a client bottom of 100, rows 20 high and a focus bottom of 150, three
        // steps bring it to 90.
        while (client.Bottom < bottom && firstVisibleRow_ < static_cast<int>(rows_.size())) {
            ++firstVisibleRow_;
            bottom -= viewInfo_->rowHeight;
        }
        if (before != firstVisibleRow_) viewInfo_->Calculate();
    }
    platform::TRect part{};
    TcxConditionViewInfo* condition = FocusedCondition();
    switch (focus_.part) {
    case fcpButton:
        part = focus_.row->buttonBounds;
        // Widens the root's button by 4 pixels on the left, so that scrolling back to it uncovers
        // a small margin as well.
        if (focus_.row == root_.get()) part.Left -= 4;
        break;
    case fcpBoolOperator: part = static_cast<TcxGroupViewInfo*>(focus_.row)->operatorRect; break;
    case fcpItem: part = condition->itemRect; break;
    case fcpOperator: part = condition->operatorRect; break;
    case fcpValue:
        if (focus_.valueIndex >= 0 && focus_.valueIndex < condition->values->Count())
            part = condition->values->values[static_cast<std::size_t>(focus_.valueIndex)].valueRect;
        break;
    case fcpAddValue: part = condition->values->addButtonRect; break;
    case fcpAddCondition: part = viewInfo_->addConditionRect; break;
    default: break;
    }
    int shift = 0;
    // A part that sticks out on the right is pulled in with 2 pixels to spare. In a client from 0
    // to 200, a part from 150 to 230 gives a shift of 32.
    if (part.Right > client.Right) shift = part.Right - client.Right + 2;
    // The left edge has priority when the part is too wide. For a part from 10 to 260 in the same
    // client, the shift of 62 would hide its start, so it becomes 10.
    if (part.Left - shift < client.Left) shift = part.Left - client.Left;
    // An empty rectangle, as when no value index is valid, must not move the view.
    if (part.Left == part.Right) shift = 0;
    if (shift != 0) horizontalOffset_ = std::max(0, horizontalOffset_ + shift);
    viewInfo_->Calculate();
    UpdateScrollBars();
    Invalidate();
}

bool TcxCustomFilterControl::HotTrackApplies() {
    return viewInfo_->enabled && (hotTrackOnUnfocused_ || CountsAsFocused());
}

bool TcxCustomFilterControl::CountsAsFocused() {
    // An open value editor takes the keyboard focus from the control, yet the control should still
    // look and react as focused.
    return Focused() || (valueEditor_ && valueEditor_->HandleAllocated() && valueEditor_->Focused());
}

void TcxCustomFilterControl::ActivatePart(TcxFilterControlPart part, bool byMouse) {
    switch (part) {
    case fcpButton: ShowRowMenu(); break;
    case fcpBoolOperator: ShowBoolOperatorList(); break;
    case fcpItem: ShowItemList(); break;
    case fcpOperator: ShowOperatorList(); break;
    // The first argument tells how editing began: 2 for the mouse, 0 for Enter or Space, and 1 in
    // KeyPress, which also hands over the typed character.
    case fcpValue: ShowValueEditor(byMouse ? 2 : 0, 0); break;
    case fcpAddCondition: AddCondition(nullptr); break;
    case fcpAddValue: AddValue(); break;
    default: break;
    }
}

// Keyboard.

void TcxCustomFilterControl::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    TcxControl::KeyDown(key, shift);
    switch (key) {
    case platform::VK_TAB:
        if (shift & platform::ssCtrl) {
            // Plain Tab walks the parts, so Ctrl+Tab is the way to leave for the form's next
            // control, and with Shift for the previous one.
            if (platform::TCustomForm* form = platform::GetParentForm(this))
                form->SelectNext(this, !(shift & platform::ssShift), true);
        } else if (shift & platform::ssShift) {
            FocusPrevPart(true);
        } else {
            FocusNextPart(true);
        }
        // Clears the key, which marks it as handled.
        key = 0;
        break;
    case platform::VK_LEFT: FocusPrevPart(false); break;
    case platform::VK_RIGHT: FocusNextPart(false); break;
    case platform::VK_UP: FocusPrevRow(false); break;
    case platform::VK_DOWN: FocusNextRow(false); break;
    case platform::VK_INSERT:
        if (shift == 0) AddCondition(focus_.row);
        break;
    case platform::VK_DELETE:
        // Delete needs Ctrl, so a bare Delete removes nothing.
        if (shift & platform::ssCtrl) RemoveFocused();
        break;
    default: break;
    }
}

void TcxCustomFilterControl::KeyPress(char16_t& key) {
    TcxControl::KeyPress(key);
    if (key == u'\r' || key == u' ') {
        // Escape and the zero character are excluded below, so neither opens an editor on a
        // focused value.
        ActivatePart(focus_.part, false);
    } else if (key != 0x1B && key != 0 && focus_.part == fcpValue) {
        ShowValueEditor(1, key);
    }
}

// Mouse.

void TcxCustomFilterControl::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxControl::MouseDown(button, shift, x, y);
    // A pending value error blocks clicks, which keeps the focus on the value until the error is
    // settled.
    if (valueError_ || !HasItems()) return;
    viewInfo_->HitTest(shift, platform::TPoint{x, y}, hot_);
    if (button == platform::mbLeft && hot_.part != fcpNone && openList_ == folNone) {
        focus_ = hot_;
        // Scrolls before activating, because the lists open at the part's rectangle and that may
        // move here.
        MakeFocusVisible();
        ActivatePart(hot_.part, true);
    }
}

void TcxCustomFilterControl::MouseMove(platform::TShiftState shift, int x, int y) {
    TcxControl::MouseMove(shift, x, y);
    const TcxFilterControlPosition old = hot_;
    viewInfo_->HitTest(shift, platform::TPoint{x, y}, hot_);
    SetCursor(HotTrackApplies() && hot_.part != fcpNone ? platform::crHandPoint : platform::crDefault);
    const auto hasHotLook = [](TcxFilterControlPart part) {
        return part == fcpButton || part == fcpValue || part == fcpAddCondition || part == fcpAddValue;
    };
    // Only these four parts are drawn differently under the mouse. Moving from an item to an
    // operator changes no more than the cursor, so no repaint is needed.
    if (!hasHotLook(old.part) && !hasHotLook(hot_.part)) return;
    // The value index counts too: moving from value 0 to value 1 of one condition has to repaint.
    if (old.row == hot_.row && old.part == hot_.part && old.valueIndex == hot_.valueIndex) return;
    viewInfo_->Calculate();
    Invalidate();
}

void TcxCustomFilterControl::FireMouseLeave(platform::TControl* control) {
    TcxControl::FireMouseLeave(control);
    hot_.row = nullptr;
    hot_.part = fcpNone;
    hot_.valueIndex = -1;
    RequestLayout();
}

// Scrolling.

void TcxCustomFilterControl::SetFirstVisibleRow(int value) {
    const int page = viewInfo_->rowHeight > 0 ? GetClientBounds().Height() / viewInfo_->rowHeight : 1;
    // The extra 1 leaves room for the add-condition line. With 25 rows and 10 to a page the
    // largest value is 25 - 10 + 1 = 16; with 8 rows it is 0.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(rows_.size()) - page + 1));
    if (value == firstVisibleRow_) return;
    firstVisibleRow_ = value;
    RequestLayout();
}

void TcxCustomFilterControl::SetHorizontalOffset(int value) {
    // The offset ends one pixel past the widest row: 500 wide in a client of 300 allows up to 201.
    value = std::clamp(value, 0, std::max(0, viewInfo_->widestRow - GetClientBounds().Width() + 1));
    if (value == horizontalOffset_) return;
    horizontalOffset_ = value;
    RequestLayout();
}

void TcxCustomFilterControl::InitScrollBarsParameters() {
    if (viewInfo_->rowHeight == 0) return;
    const platform::TRect client = GetClientBounds();
    // A page is one row less than fits, so a row stays in view when paging: a height of 200 with
    // rows of 20 gives 9. Scroll uses the same page and line sizes, and both places must agree.
    const int page = std::max(0, client.Height() / viewInfo_->rowHeight - 1);
    ApplyScrollBarParams(foundation::sbVertical, 0, static_cast<int>(rows_.size()) - 1, 1, page, firstVisibleRow_,
                         true, true);
    ApplyScrollBarParams(foundation::sbHorizontal, 0, viewInfo_->widestRow, 8, client.Width(), horizontalOffset_,
                         true, true);
}

void TcxCustomFilterControl::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
    const platform::TRect client = GetClientBounds();
    const bool vertical = kind == foundation::sbVertical;
    const int line = vertical ? 1 : 8;
    // The inner limit prevents a division by zero before rows are measured; the outer one makes a
    // page move at least one row.
    const int page = vertical ? std::max(1, client.Height() / std::max(1, viewInfo_->rowHeight) - 1) : client.Width();
    const int current = vertical ? firstVisibleRow_ : horizontalOffset_;
    int target = current;
    switch (code) {
    case foundation::scLineUp: target = current - line; break;
    case foundation::scLineDown: target = current + line; break;
    case foundation::scPageUp: target = current - page; break;
    case foundation::scPageDown: target = current + page; break;
    case foundation::scTrack: target = position; break;
    default: position = current; return;
    }
    if (vertical)
        SetFirstVisibleRow(target);
    else
        SetHorizontalOffset(target);
    // The setters clamp the target, so the scroll bar gets back the position really reached, not
    // the one asked for.
    position = vertical ? firstVisibleRow_ : horizontalOffset_;
}

}  // namespace controls
