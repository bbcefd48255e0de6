// The filter control's row menu, its drop-down lists of group operators,
// items and operators, and layout requests and painting.
#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/rtl/textcase.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_combo.h"
#include "platform/user/keys.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/controls/filter/filter_view_info.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

namespace {

// Opens the row menu and one shared drop-down list for group operators, items or condition
// operators, and applies what is chosen. Each list is filled together with listCodes_, whose entry
// at a position is the code of the text there, so both must stay in step. ShowList records the
// kind in openList_, ListSelect notes a choice, and ListCloseUp applies it to the focused row and
// moves the focus on. Layout requests pass through a lock that keeps them from nesting, and end in
// measuring, trimming the scroll offsets and repainting.
const foundation::TResString* const BoolOperatorTexts[4] = {
    &data::cxSFilterBoolOperatorAnd, &data::cxSFilterBoolOperatorOr, &data::cxSFilterBoolOperatorNotAnd,
    &data::cxSFilterBoolOperatorNotOr};

// Items offered for filtering: the text editor's kind when an item has no
// properties of its own.
constexpr std::uint16_t FilteringFeature = 8;

}  // namespace

std::string FilterBoolOperatorText(int code) {
    // The code is the table position: 0 and, 1 or, 2 not and, 3 not or. Other codes give an empty
    // text.
    return code >= 0 && code < 4 ? data::cxGetResourceString(*BoolOperatorTexts[code]) : std::string();
}

// The row menu.

void TcxCustomFilterControl::ShowRowMenu() {
    if (!HasItems()) return;
    const bool isRoot = focus_.row == root_.get();
    // An empty root has nothing to clear, so the last two entries are hidden for it.
    const bool others = !isRoot || root_->ChildCount() > 0;
    rowMenu_->Items()->Items(2)->SetVisible(others);
    rowMenu_->Items()->Items(3)->SetVisible(others);
    rowMenu_->Items()->Items(3)->SetCaption(
        data::cxGetResourceString(isRoot ? data::cxSFilterClearAll : data::cxSFilterRemoveRow));
    const platform::TPoint at =
        ClientToScreen(platform::TPoint{focus_.row->buttonBounds.Left, focus_.row->buttonBounds.Bottom});
    // Marked as open during the popup, so that MouseDown ignores clicks meanwhile; the mark is
    // taken back on an exception too.
    openList_ = folRowMenu;
    try {
        rowMenu_->Popup(at.X, at.Y);
    } catch (...) {
        openList_ = folNone;
        throw;
    }
    openList_ = folNone;
}

void TcxCustomFilterControl::RowMenuClick(platform::TObject* sender) {
    // Commands are told apart by the entry's tag. Tag 3 clears everything on the root and removes
    // the row elsewhere, matching the caption set in ShowRowMenu.
    switch (static_cast<platform::TMenuItem*>(sender)->Tag()) {
    case 0: AddCondition(focus_.row); break;
    case 1: AddGroup(); break;
    case 3:
        if (focus_.row == root_.get())
            ClearAll();
        else
            RemoveRow();
        break;
    default: break;
    }
}

// The lists.

void TcxCustomFilterControl::FillItemList(platform::TStrings* strings, std::vector<int>& codes) {
    IcxFilterControl* filter = GetLinkInterface();
    for (int i = 0, count = filter ? filter->GetCount() : 0; i < count; ++i) {
        editors::TcxCustomEditProperties* properties = filter->GetProperties(i);
        // An item whose properties lack the filtering feature is left out, so list positions and
        // item numbers can differ: with item 1 skipped, the codes are 0 and 2.
        if (properties && !(properties->GetFeatureFlags() & FilteringFeature)) continue;
        strings->Add(filter->GetCaption(i));
        codes.push_back(i);
    }
    if (!sortItems_) return;
    // The entries and their codes in caption order.
    std::vector<std::pair<std::string, int>> entries;
    // Text and code are sorted as pairs to stay together. Captions Size, Color, Area with codes 0,
    // 1, 2 end as Area, Color, Size with 2, 1, 0; equal captions keep their item order.
    for (std::size_t i = 0; i < codes.size(); ++i) entries.emplace_back(strings->Get(static_cast<int>(i)), codes[i]);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return platform::AnsiCompareText(a.first, b.first) < 0; });
    strings->Clear();
    codes.clear();
    for (const auto& [text, code] : entries) {
        strings->Add(text);
        codes.push_back(code);
    }
}

void TcxCustomFilterControl::FillOperatorList(platform::TStrings* strings, std::vector<int>& codes) {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!condition) return;
    TcxFilterControlOperators operators = condition->supportedOperators;
    // Works on a local copy, so the condition's own set of supported operators stays whole.
    RestrictOperators(operators);
    for (int code = 0; code <= editors::fcoFuture; ++code) {
        if (!(operators & FilterOperatorBit(code))) continue;
        strings->Add(editors::FilterOperatorDisplayText(code));
        codes.push_back(code);
    }
}

void TcxCustomFilterControl::ShowList(TcxFilterControlOpenList kind, const platform::TRect& bounds,
                                      TcxFilterControlFont font, const std::string& text) {
    const int count = listBox_->Items()->Count();
    listBox_->SetDropDownCount(std::min(12, count));
    listBox_->SetFont(fonts_[font].get());
    listBox_->SetBoundsRect(bounds);
    // Preselects the current text; a text not in the list leaves nothing selected.
    listBox_->SetItemIndex(listBox_->Items()->IndexOf(text));
    // Reset after the preselection, so that only a choice made from here on counts.
    listModified_ = false;
    openList_ = kind;
    listBox_->SetVisible(true);
    if (listBox_->CanFocus()) listBox_->SetFocus();
    listBox_->SetDroppedDown(true);
}

void TcxCustomFilterControl::ShowBoolOperatorList() {
    auto* group = dynamic_cast<TcxGroupViewInfo*>(focus_.row);
    if (!HasItems() || !group) return;
    listBox_->Clear();
    listCodes_.clear();
    for (int code = 0; code < 4; ++code) {
        listBox_->Items()->Add(FilterBoolOperatorText(code));
        listCodes_.push_back(code);
    }
    ShowList(folBoolOperatorList, group->operatorRect, fcfBoolOperator, group->operatorText);
}

void TcxCustomFilterControl::ShowOperatorList() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    listBox_->Clear();
    listCodes_.clear();
    FillOperatorList(listBox_->Items(), listCodes_);
    ShowList(folOperatorList, condition->operatorRect, fcfCondition, condition->operatorText);
}

void TcxCustomFilterControl::ShowItemList() {
    TcxConditionViewInfo* condition = FocusedCondition();
    if (!HasItems() || !condition) return;
    listBox_->Clear();
    listCodes_.clear();
    FillItemList(listBox_->Items(), listCodes_);
    ShowList(folItemList, condition->itemRect, fcfItem, condition->itemText);
}

// The choice is only noted here and applied on close-up, so browsing an open list changes nothing
// in the condition.
void TcxCustomFilterControl::ListSelect(platform::TObject*) { listModified_ = true; }

void TcxCustomFilterControl::ListCloseUp(platform::TObject*) {
    const int index = listBox_->ItemIndex();
    // Closing without a choice skips the change but still runs the cleanup below.
    if (listModified_ && index >= 0 && index < static_cast<int>(listCodes_.size())) {
        const int code = listCodes_[static_cast<std::size_t>(index)];
        TcxConditionViewInfo* condition = FocusedCondition();
        switch (openList_) {
        case folItemList:
            if (!condition) break;
            condition->SetItem(code);
            focus_.part = fcpOperator;
            // A text item that supports the like operator switches to it at once, whatever SetItem
            // left in place.
            if (condition->Supports(editors::fcoLike) && condition->valueType && condition->valueType->IsTextType() &&
                condition->operatorCode != editors::fcoLike) {
                condition->SetOperator(editors::fcoLike);
                condition->AdjustValues(true);
            }
            break;
        case folBoolOperatorList:
            if (auto* group = dynamic_cast<TcxGroupViewInfo*>(focus_.row)) group->boolOperator = code;
            break;
        case folOperatorList:
            if (!condition) break;
            condition->SetOperator(code);
            // The values are adjusted after the operator is set, because the operator decides
            // which values are needed.
            condition->AdjustValues(true);
            // The focus goes on to the first value; an operator without values leaves it on the
            // operator.
            if (condition->HasValues()) {
                focus_.part = fcpValue;
                focus_.valueIndex = 0;
            }
            break;
        default: break;
        }
    }
    listModified_ = false;
    listBox_->SetVisible(false);
    openList_ = folNone;
    // The new texts change the part rectangles, which MakeFocusVisible reads.
    viewInfo_->Calculate();
    MakeFocusVisible();
    if (CanFocus()) SetFocus();
}

void TcxCustomFilterControl::ListExit(platform::TObject*) {
    listBox_->SetVisible(false);
    // When the list loses the focus to a value editor, the editor's state has to survive.
    if (openList_ != folValueEditor) openList_ = folNone;
}

// Layout and painting.

void TcxCustomFilterControl::RequestLayout() {
    if (layoutLock_ != 0 || HasState(platform::csLoading) || !HandleAllocated()) return;
    // No layout while the list is dropped down, since it sits on a part that could move;
    // ListCloseUp measures again afterwards.
    if (listBox_ && listBox_->HandleAllocated() && listBox_->DroppedDown()) return;
    // Holding the lock makes requests raised during the layout return at once instead of
    // recursing. It is released on an exception as well, or layouts would stop for good.
    ++layoutLock_;
    try {
        LayoutChanged();
    } catch (...) {
        --layoutLock_;
        throw;
    }
    --layoutLock_;
}

void TcxCustomFilterControl::EndLayoutLock() {
    // Locks nest, and only releasing the last one asks for a layout.
    if (--layoutLock_ == 0) RequestLayout();
}

void TcxCustomFilterControl::LayoutChanged() {
    viewInfo_->Calculate();
    const platform::TRect client = GetClientBounds();
    // Scrolls back while another row fits below. With a client bottom of 200, rows of 20 and the
    // add line ending at 150, two steps move it to 190. Each step measures again, because the test
    // reads the moved line.
    while (firstVisibleRow_ > 0 && client.Bottom - viewInfo_->addConditionRect.Bottom >= viewInfo_->rowHeight + 2) {
        --firstVisibleRow_;
        viewInfo_->Calculate();
    }
    // Gives back offset that shows only empty space. With a right edge of 300, an offset of 80 and
    // a widest row of 350, 28 pixels are spare and the offset becomes 52.
    const int spare = client.Right + horizontalOffset_ - viewInfo_->widestRow - 2;
    if (horizontalOffset_ > 0 && spare > 0) {
        horizontalOffset_ = std::max(0, horizontalOffset_ - spare);
        viewInfo_->Calculate();
    }
    UpdateScrollBars();
    Invalidate();
}

void TcxCustomFilterControl::Paint() {
    // Everything is drawn into a bitmap first and copied in one step, which avoids flicker.
    viewInfo_->Paint();
    Canvas()->DrawGraphic(0, 0, viewInfo_->Bitmap());
}

void TcxCustomFilterControl::FocusChanged() {
    TcxControl::FocusChanged();
    if (HandleAllocated()) {
        const platform::TPoint p = ScreenToClient(platform::Mouse->CursorPos());
        // Hot tracking can depend on the focus, so the part under the mouse is looked up again;
        // converting the position needs a window.
        viewInfo_->HitTest(0, p, hot_);
    }
    RequestLayout();
}

void TcxCustomFilterControl::BoundsChanged() {
    TcxControl::BoundsChanged();
    RequestLayout();
}

void TcxCustomFilterControl::SetEnabled(bool value) {
    TcxControl::SetEnabled(value);
    RequestLayout();
}

void TcxCustomFilterControl::CreateWnd() {
    TcxControl::CreateWnd();
    // The list box gets its parent only now that the control has a window.
    listBox_->SetParent(this);
    ReloadTexts();
}

void TcxCustomFilterControl::LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) {
    TcxControl::LookAndFeelChangedHook(sender, changed);
    RequestLayout();
}

}  // namespace controls
