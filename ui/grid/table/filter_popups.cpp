// The item filter popup and the filter MRU popup.
#include "ui/grid/table/filter_popups.h"

#include <algorithm>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/list_items.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/controls/buttons/button.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using data::TcxFilterValueEntryKind;
using platform::TPoint;
using platform::TRect;

// --- List box ----------------------------------------------------------------------------

TcxGridFilterPopupListBox::TcxGridFilterPopupListBox(TcxGridFilterPopup* popup) : Derive(popup) {}

// The cast needs no check, because the constructor accepts nothing but a TcxGridFilterPopup as the
// popup.
TcxGridFilterPopup* TcxGridFilterPopupListBox::FilterPopup() const {
    return static_cast<TcxGridFilterPopup*>(Popup());
}

// List box rows and value list entries share their indexes. Before the first opening there is no
// value list, and then, as for an index out of range, no row is a separator.
bool TcxGridFilterPopupListBox::IsSeparator(int index) {
    TcxGridFilterValueList* list = FilterPopup()->ValueList();
    return list && index >= 0 && index < list->EntryTotal() &&
           list->ValueEntry(index).Kind == TcxFilterValueEntryKind::fviMRUSeparator;
}

bool TcxGridFilterPopupListBox::IsItemCheckable(int index) { return FilterPopup()->IsCheckableEntry(index); }

void TcxGridFilterPopupListBox::ItemClicked(int index) {
    if (IsSeparator(index)) return;
    TcxGridPopupListBox::ItemClicked(index);
}

void TcxGridFilterPopupListBox::DrawItemText(foundation::TcxCanvas* canvas, int index, platform::TOwnerDrawState state,
                                             const TRect& r) {
    if (!IsSeparator(index)) {
        TcxGridPopupListBox::DrawItemText(canvas, index, state, r);
        return;
    }
    canvas->FillWithColor(r, Color());
    // The two lines and the gap between them make a band of 3 pixels, centred in the row. For a
    // row from 0 to 15, y is 6, so the lines stand at 6 and 8.
    const int y = (r.Top + r.Bottom - 3) / 2;
    const platform::TColor shadow = platform::clBtnShadow;
    canvas->FillWithColor({r.Left, y, r.Right, y + 1}, shadow);
    canvas->FillWithColor({r.Left, y + 2, r.Right, y + 3}, shadow);
}

// A separator is never drawn hot or picked.
bool TcxGridFilterPopupListBox::DrawItem(foundation::TcxCanvas* canvas, int index, const TRect& r,
                                         platform::TOwnerDrawState state) {
    if (IsSeparator(index)) state &= ~static_cast<platform::TOwnerDrawState>(platform::odSelected | platform::odFocused);
    return TcxGridPopupListBox::DrawItem(canvas, index, r, state);
}

// The arrows step over separators.
void TcxGridFilterPopupListBox::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // Both flags are taken before the inherited call, which gets the key by reference and may
    // change it.
    const bool up = key == platform::VK_UP;
    const bool down = key == platform::VK_DOWN;
    const int before = ItemIndex();
    TcxGridPopupListBox::KeyDown(key, shift);
    if (!up && !down) return;
    int index = ItemIndex();
    // The step goes on in the direction of the key. With a separator at 3, Down from 2 lands on 3
    // and moves on to 4. If 3 is the last row, the next index is out of range and the selection
    // returns to 2, which also ends the loop.
    while (index != before && IsSeparator(index)) {
        const int next = index + (down ? 1 : -1);
        index = next >= 0 && next < Count() ? next : before;
    }
    if (index != ItemIndex()) SetItemIndex(index);
}

// --- Item filter popup -------------------------------------------------------------------

TcxGridFilterPopup::TcxGridFilterPopup(TcxCustomGridView* view)
    : Derive(view), strings_(std::make_unique<platform::TStringList>()) {
    SetAlignHorz(foundation::pahRight);
    listBox_ = new TcxGridFilterPopupListBox(this);
    listBox_->OnItemClick = TcxGridPopupListBoxItemClickEvent(this, &TcxGridFilterPopup::ListClicked);
    applyButton_ = new controls::TcxButton(this);
    applyButton_->SetParent(this);
    // The button is made once and starts hidden; LayoutControls decides at each opening whether it
    // shows.
    applyButton_->SetVisible(false);
    applyButton_->SetCaption(foundation::ResolveResString(scxGridFilterApplyButtonCaption));
    if (TcxCustomGrid* grid = view->GridControl()) applyButton_->LookAndFeel()->ChangeMaster(grid->LookAndFeel());
    applyButton_->SetParentFont(true);
    applyButton_->OnClick = platform::TNotifyEvent(this, &TcxGridFilterPopup::ApplyClicked);
}

TcxGridFilterPopup::~TcxGridFilterPopup() = default;

TcxCustomGridTableView* TcxGridFilterPopup::TableView() const {
    return static_cast<TcxCustomGridTableView*>(GridView());
}

void TcxGridFilterPopup::Popup() {
    auto* owner = dynamic_cast<IcxGridItemFilterPopupOwner*>(Owner());
    item_ = owner ? owner->FilterPopupItem() : nullptr;
    // Without an owner that names an item nothing opens. The click handlers test item_ for the
    // same reason.
    if (!item_) return;
    SetFrameStyle(foundation::pfsSingle);
    if (TcxCustomGrid* grid = GridView()->GridControl()) Font()->Assign(grid->Font());
    TRect r;
    GetOwnerBounds(r);
    SetOwnerBounds(r);
    // The value list is made anew for each opening and must exist before LoadEntries, which fills
    // it. LayoutControls follows, since it places the controls by the size the list box was given
    // there.
    valueList_ = TableView()->TableViewData()->CreateFilterValueList();
    LoadEntries();
    LayoutControls();
    // The flags are cleared before UpdateApplyButton reads changed_, so the Apply button starts
    // disabled until an entry is checked or unchecked.
    changed_ = false;
    appliedImmediately_ = false;
    UpdateApplyButton();
    OpenPopup();
}

void TcxGridFilterPopup::LoadEntries() {
    FillStrings();
    SetupListBox();
    TcxGridIndexes checked;
    if (IsMultiSelect()) GetCheckedEntries(checked);
    // Either the checks or the highlight show the current filter. With checked entries no row is
    // selected (-1); otherwise, also in a multi-select popup with nothing checked, the row that
    // matches the item's condition is.
    listBox_->SetItemIndex(checked.empty() ? GetActiveEntryIndex() : -1);
    listBox_->SetCheckedIndexes(checked);
}

// Fills the strings and the value list in one call, which keeps row n of the list box and entry n
// of the value list the same thing.
void TcxGridFilterPopup::FillStrings() { item_->DataBinding()->FillFilterStrings(*strings_, *valueList_); }

void TcxGridFilterPopup::SetupListBox() {
    TcxGridItemFilterPopupOptions* options = TableView()->Filtering()->ItemPopup();
    listBox_->SetMaxVisibleItemCount(options->MaxDropDownItemCount());
    listBox_->SetShowChecks(IsMultiSelect());
    listBox_->Items()->Assign(strings_.get());
    listBox_->AdjustSize(strings_.get());
    // A width of 0 or less keeps the size AdjustSize found. A set width cannot go below the
    // minimum: 120 with a minimum of 150 gives 150, 200 stays 200.
    if (options->DropDownWidth() > 0)
        listBox_->SetBounds(listBox_->Left(), listBox_->Top(), std::max(options->DropDownWidth(), listBox_->MinWidth()),
                            listBox_->Height());
}

bool TcxGridFilterPopup::IsMultiSelect() { return item_ && item_->IsFilterPopupMultiSelect(); }

void TcxGridFilterPopup::GetCheckedEntries(TcxGridIndexes& indexes) {
    item_->DataBinding()->FindActiveFilterValueIndexes(*valueList_, indexes);
    // An active entry without a check box, such as the custom one, must not reach
    // SetCheckedIndexes.
    std::erase_if(indexes, [this](int index) { return !IsCheckableEntry(index); });
}

int TcxGridFilterPopup::GetActiveEntryIndex() {
    return valueList_->EntryOfCondition(item_->DataBinding()->FilterCriteriaItem());
}

// Entries that stand for values get a check box. The custom, user and separator kinds do not, and
// a click on one of the first two goes through ApplyEntry at once. A missing list or an index out
// of range also answers false.
bool TcxGridFilterPopup::IsCheckableEntry(int index) {
    if (!valueList_ || index < 0 || index >= valueList_->EntryTotal()) return false;
    const TcxFilterValueEntryKind kind = valueList_->ValueEntry(index).Kind;
    return kind == TcxFilterValueEntryKind::fviBlanks || kind == TcxFilterValueEntryKind::fviValue ||
           kind == TcxFilterValueEntryKind::fviSpecial;
}

bool TcxGridFilterPopup::AppliesCheckedImmediately() {
    return TableView()->Filtering()->ItemPopup()->ApplyMultiSelectChanges() == fpacImmediately;
}

bool TcxGridFilterPopup::ShowsApplyButton() { return IsMultiSelect() && !AppliesCheckedImmediately(); }

void TcxGridFilterPopup::LayoutControls() {
    listBox_->SetBounds(0, 0, listBox_->Width(), listBox_->Height());
    const bool button = ShowsApplyButton();
    applyButton_->SetVisible(button);
    if (button) applyButton_->SetBounds(0, listBox_->Height(), listBox_->Width(), applyButton_->Height());
}

void TcxGridFilterPopup::UpdateApplyButton() { applyButton_->SetEnabled(changed_); }

void TcxGridFilterPopup::ApplyCheckedEntries(const TcxGridIndexes& indexes) {
    item_->DataBinding()->ApplyFilterValueIndexes(*valueList_, indexes);
}

// A picked entry replaces the item's conditions; the view remembers the
// filter it makes unless the dialog or the application makes it.
void TcxGridFilterPopup::ApplyEntry(int index) {
    if (index < 0 || index >= valueList_->EntryTotal()) return;
    // The kind is read before the filter is applied, so the test below does not depend on what
    // applying does to the value list.
    const TcxFilterValueEntryKind kind = valueList_->ValueEntry(index).Kind;
    valueList_->ApplyFilterValue(*item_, index, nullptr, true, true);
    if (kind != TcxFilterValueEntryKind::fviCustom && kind != TcxFilterValueEntryKind::fviUser) AddFilterToMRU();
}

void TcxGridFilterPopup::AddFilterToMRU() { TableView()->Filtering()->AddCurrentFilterToMRU(); }

void TcxGridFilterPopup::ListClicked(platform::TObject*, int index) {
    if (!item_) return;
    if (listBox_->CanBeChecked(index)) {
        // The whole checked set is applied after each click, not just the entry that changed.
        // Remembering the filter waits for DoPopupClosed, so checking five entries in a row adds
        // one recent filter and not five.
        if (AppliesCheckedImmediately()) {
            TcxGridIndexes checked;
            listBox_->GetChecked(checked);
            std::sort(checked.begin(), checked.end());
            ApplyCheckedEntries(checked);
            appliedImmediately_ = true;
        }
        // Set in both modes: it enables the Apply button where there is one, and with immediate
        // applying it tells DoPopupClosed that there is something to remember.
        changed_ = true;
        UpdateApplyButton();
    } else {
        ApplyEntry(index);
    }
}

void TcxGridFilterPopup::ApplyClicked(platform::TObject*) {
    // Closing first is harmless to the rest: DoPopupClosed clears only the two flags, while the
    // item, the value list and the checks read below remain. It does not add the filter to the
    // recent ones either, because appliedImmediately_ is false when this button is in use, so that
    // is done at the end here.
    ClosePopup();
    if (!item_) return;
    TcxGridIndexes checked;
    listBox_->GetChecked(checked);
    std::sort(checked.begin(), checked.end());
    ApplyCheckedEntries(checked);
    AddFilterToMRU();
}

void TcxGridFilterPopup::DoPopupClosed() {
    TcxCustomGridPopup::DoPopupClosed();
    // Both flags are needed. Checks changed but never applied leave only changed_ set, and closing
    // the popup then discards them without touching the recent filters.
    if (changed_ && appliedImmediately_) AddFilterToMRU();
    changed_ = false;
    appliedImmediately_ = false;
}

// Asked only while some popup shows: the item filter popup is not made
// for the question.
void CloseFilterPopupWithoutHeader(TcxCustomGridTableController* controller) {
    if (!controller || !controller->ShowsPopup()) return;
    // FilterPopup() creates the popup when there is none, hence the test for a showing popup
    // before it. A popup that still has its owner is left open.
    TcxGridFilterPopup* popup = controller->FilterPopup();
    if (popup->IsShown() && !popup->Owner()) popup->ClosePopup();
}

// --- Filter MRU popup --------------------------------------------------------------------

TcxGridFilterMRUItemsPopup::TcxGridFilterMRUItemsPopup(TcxCustomGridView* view) : Derive(view) {
    listBox_ = new TcxGridPopupListBox(this);
    listBox_->OnItemClick = TcxGridPopupListBoxItemClickEvent(this, &TcxGridFilterMRUItemsPopup::ListClicked);
}

TcxCustomGridTableView* TcxGridFilterMRUItemsPopup::TableView() const {
    return static_cast<TcxCustomGridTableView*>(GridView());
}

int TcxGridFilterMRUItemsPopup::GetItemCount() { return TableView()->Filtering()->VisibleMRUItemTotal(); }

void TcxGridFilterMRUItemsPopup::FillStrings(platform::TStrings* strings) {
    TcxCustomGridTableFiltering* filtering = TableView()->Filtering();
    strings->BeginUpdate();
    strings->Clear();
    for (int i = 0; i < GetItemCount(); ++i) {
        TcxGridFilterMRUItem* item = filtering->VisibleMRUItemAt(i);
        // The item travels with its caption, but ApplyEntry finds it again by index, so the rows
        // must keep the order of the visible recent filters.
        strings->AddObject(item->Caption(), item);
    }
    strings->EndUpdate();
}

void TcxGridFilterMRUItemsPopup::Popup() {
    // An answer left from an earlier press must not swallow the first press after this opening.
    barPressClosed_ = false;
    SetFrameStyle(foundation::pfsSingle);
    if (TcxCustomGrid* grid = GridView()->GridControl()) Font()->Assign(grid->Font());
    TRect r;
    GetOwnerBounds(r);
    SetOwnerBounds(r);
    listBox_->SetMaxVisibleItemCount(TableView()->FilterBox()->MRUItemsListDropDownCount());
    FillStrings(listBox_->Items());
    listBox_->AdjustSize();
    listBox_->SetBounds(0, 0, listBox_->Width(), listBox_->Height());
    OpenPopup();
}

// The press goes on to the site either way: the bar takes the answer there.
bool TcxGridFilterMRUItemsPopup::ConsumesOwnerClick(platform::HWND window, platform::UINT message, const TPoint& p) {
    const bool onButton = Derive::ConsumesOwnerClick(window, message, p);
    auto* button = dynamic_cast<TcxGridFilterDropDownButtonViewInfo*>(Owner());
    TcxGridSite* site = GridView()->Site();
    // Cleared ahead of the early return, so a press elsewhere, with another mouse button or in
    // another window leaves no old answer behind.
    barPressClosed_ = false;
    if (onButton || !button || !site || !site->HandleAllocated() || window != site->Handle() ||
        (message != platform::WM_LBUTTONDOWN && message != platform::WM_LBUTTONDBLCLK))
        return onButton;
    // The bar's state has to be read now, while the popup is still open: closing it sets the
    // button and then the bar back to normal, and MouseDown could no longer tell that this press
    // closed it. The point comes in screen coordinates and is converted for the test against the
    // text.
    barPressClosed_ = button->Bar()->CellState() == gcsPressed && button->Bar()->PtInCaller(site->ScreenToClient(p));
    return false;
}

void TcxGridFilterMRUItemsPopup::ApplyEntry(int index) {
    TcxCustomGridTableFiltering* filtering = TableView()->Filtering();
    if (index < 0 || index >= GetItemCount()) return;
    TcxGridDataController* controller = TableView()->GridDataController();
    // The index is used up here, before AddCurrentFilterToMRU works on the recent filters and
    // their order may change.
    controller->Filter().Assign(filtering->VisibleMRUItemAt(index)->Filter());
    filtering->AddCurrentFilterToMRU();
}

void TcxGridFilterMRUItemsPopup::ListClicked(platform::TObject*, int index) { ApplyEntry(index); }

}  // namespace grid
