// The check list box items and their collection.
#include "ui/controls/lists/check_list_items.h"

#include "ui/controls/lists/check_list_box.h"
#include "ui/controls/lists/list_strings.h"
#include "ui/foundation/core/exception.h"

namespace controls {

using namespace platform;
using namespace editors;

// Keeps the checks of a list as collection items and reports their changes to the list box that
// shows them. Enabled and image changes go through Changed, and the collection's Update hands them
// to ItemsChanged of the inner list box. A state change takes a shorter way: SetState repaints one
// item and asks the outer list for a new edit value, so the lines are not rebuilt. The change lock
// holds back both of those steps.
TcxCustomInnerCheckListBox* TcxCheckListBoxItem::ListBox() const {
    auto* items = dynamic_cast<TcxCheckListBoxItems*>(Collection());
    return items ? items->ListBox() : nullptr;
}

void TcxCheckListBoxItem::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Changed(false);
}

void TcxCheckListBoxItem::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    Changed(false);
}

void TcxCheckListBoxItem::SetState(TcxCheckBoxState value) {
    TcxCustomInnerCheckListBox* inner = ListBox();
    TcxCustomCheckListBox* list = inner ? inner->CheckListBox() : nullptr;
    // The value is adjusted before it is compared: grayed set on an unchecked item of a cvfInteger
    // list becomes unchecked and ends at the next line as no change.
    if (list && value == cbsGrayed && list->EffectiveFormat() == cvfInteger) value = cbsUnchecked;
    if (value == state_) return;
    state_ = value;
    if (!inner) return;
    auto* items = static_cast<TcxCheckListBoxItems*>(Collection());
    // Under the lock the state is already stored but nothing is repainted and no edit value is
    // made, so whoever locks the items must do both afterwards.
    if (items->ChangesLocked()) return;
    inner->InvalidateItem(Index());
    if (list) list->StatesToEditValue();
}

std::string TcxCheckListBoxItem::DisplayName() const {
    return Caption().empty() ? TcxCaptionItem::DisplayName() : Caption();
}

void TcxCheckListBoxItem::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCheckListBoxItem*>(source)) {
        SetEnabled(other->enabled_);
        SetImageIndex(other->imageIndex_);
        object_ = other->object_;
        // Goes through the setter, so the state is adjusted to the format of the receiving list,
        // not that of the source.
        SetState(other->state_);
    }
    TcxCaptionItem::Assign(source);
}

TcxCheckListBoxItems::TcxCheckListBoxItems(TcxCustomInnerCheckListBox* listBox)
    : Derive(listBox, ClassRef<TCollectionItem>::Of<TcxCheckListBoxItem>()), listBox_(listBox) {}

int TcxCheckListBoxItems::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ItemObject() == object) return i;
    // A null object finds the first item that has no object.
    return -1;
}

TcxCheckStates TcxCheckListBoxItems::States() const {
    TcxCheckStates states(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) states[static_cast<std::size_t>(i)] = Items(i)->State();
    return states;
}

void TcxCheckListBoxItems::Update(TCollectionItem* item) {
    TcxCaptionItems::Update(item);
    if (listBox_) listBox_->ItemsChanged(item);
}

// The limit is checked when an item joins, so that the item that would
// break it is never counted: the collection frees it again and nothing of
// the list changes.
void TcxCheckListBoxItems::Notify(TCollectionItem* item, TCollectionNotification action) {
    TcxCaptionItems::Notify(item, action);
    if (action != TCollectionNotification::cnAdded || !listBox_) return;
    if (TcxCustomCheckListBox* list = listBox_->CheckListBox(); list && list->ItemLimitExceeded(Count()))
        throw foundation::EdxException(foundation::ResolveResString(cxSCheckListBoxItemLimit));
}

}  // namespace controls
