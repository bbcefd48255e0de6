// The recent-items edit's settings and its list of recent texts.
#include "ui/editors_ext/mru_edit.h"

#include "platform/rtl/stringlist.h"
#include "ui/editors/edit_buttons.h"

namespace editors {

using namespace platform;

TcxCustomMRUEditProperties::TcxCustomMRUEditProperties(TPersistent* owner) : Derive(owner) {
    Buttons()->NewButton();
    MoveGlyphButton(1);
    Buttons()->ButtonAt(1)->SetKind(bkEllipsis);
    Buttons()->ButtonAt(1)->SetDefault(true);
    SetDropDownListStyle(lsEditList);
    SetRecentItemsMode(true);
}

void TcxCustomMRUEditProperties::SetMaxItemCount(int value) {
    if (value < 0) value = 0;
    if (value == maxItemCount_) return;
    maxItemCount_ = value;
    TrimItems();
    cxPersistentChanged(this);
}

void TcxCustomMRUEditProperties::SetShowEllipsis(bool value) {
    if (value == showEllipsis_) return;
    TcxPropertiesUpdateScope update(this);
    showEllipsis_ = value;
    Buttons()->ButtonAt(1)->SetVisible(value);
    MoveGlyphButton(value ? 1 : 0);
}

void TcxCustomMRUEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomMRUEditProperties*>(source);
    if (!other) {
        TcxCustomComboBoxProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    TcxCustomComboBoxProperties::Assign(source);
    SetMaxItemCount(other->MaxItemCount());
    SetShowEllipsis(other->ShowEllipsis());
    OnButtonClick = other->OnButtonClick;
    OnDeleteLookupItem = other->OnDeleteLookupItem;
}

void TcxCustomMRUEditProperties::CopyStateTo(TcxCustomEditProperties* properties) {
    if (auto* other = dynamic_cast<TcxCustomMRUEditProperties*>(properties))
        other->LookupItems()->Assign(LookupItems());
}

void TcxCustomMRUEditProperties::FireNewLookupDisplayText(const std::string& text) {
    if (OnNewLookupDisplayText) OnNewLookupDisplayText(this, text);
}

void TcxCustomMRUEditProperties::AddItem(const std::string& text, bool fireNewText) {
    if (text.empty()) return;
    TStringList* items = LookupItems();
    const int index = items->IndexOf(text);
    if (index == 0) return;
    if (index < 0) {
        if (fireNewText) FireNewLookupDisplayText(text);
        items->Insert(0, text);
        TrimItems();
    } else {
        items->Move(index, 0);
    }
}

void TcxCustomMRUEditProperties::TrimItems() {
    if (maxItemCount_ <= 0) return;
    TStringList* items = LookupItems();
    // The handler may delete items itself, even clear the list: the count
    // is read again after it, and only an item that is still there goes.
    while (items->Count() > maxItemCount_) {
        const int last = items->Count() - 1;
        if (OnDeleteLookupItem) OnDeleteLookupItem(this, last);
        if (items->Count() > maxItemCount_) items->Delete(items->Count() - 1);
    }
}

}  // namespace editors
