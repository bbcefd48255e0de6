// The items of a check list box: a caption with a three-state check, an
// image, an enabled flag and an associated object; and their collection,
// which holds a change lock and refuses more than 64 items while the list
// keeps its states as a 64-bit mask.
#pragma once

#include "ui/editors/caption_items.h"
#include "ui/editors/check_states.h"

namespace controls {

class TcxCustomInnerCheckListBox;

class TcxCheckListBoxItem : public platform::Derive<TcxCheckListBoxItem, editors::TcxCaptionItem> {
public:
    explicit TcxCheckListBoxItem(platform::TCollection* collection) : Derive(collection) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    platform::TObject* ItemObject() const { return object_; }
    void SetItemObject(platform::TObject* value) { object_ = value; }
    editors::TcxCheckBoxState State() const { return state_; }
    // In a list under cvfInteger grayed becomes unchecked; a new state
    // repaints the check and, unless the items are locked, gives the list a
    // new edit value.
    void SetState(editors::TcxCheckBoxState value);
    bool Checked() const { return state_ == editors::cbsChecked; }
    void SetChecked(bool value) { SetState(value ? editors::cbsChecked : editors::cbsUnchecked); }
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }

    std::string DisplayName() const override;
    void Assign(platform::TPersistent* source) override;

private:
    TcxCustomInnerCheckListBox* ListBox() const;

    bool enabled_ = true;
    int imageIndex_ = -1;
    platform::TObject* object_ = nullptr;
    editors::TcxCheckBoxState state_ = editors::cbsUnchecked;
};

class TcxCheckListBoxItems : public platform::Derive<TcxCheckListBoxItems, editors::TcxCaptionItems> {
public:
    explicit TcxCheckListBoxItems(TcxCustomInnerCheckListBox* listBox);

    TcxCustomInnerCheckListBox* ListBox() const { return listBox_; }
    TcxCheckListBoxItem* Items(int index) const { return static_cast<TcxCheckListBoxItem*>(TCollection::Items(index)); }
    TcxCheckListBoxItem* Add() { return static_cast<TcxCheckListBoxItem*>(TCollection::Add()); }
    // The first item whose object is `object` (by identity); -1 for none.
    int IndexOfObject(const platform::TObject* object) const;
    editors::TcxCheckStates States() const;

    void LockChanges() { ++changeLock_; }
    void UnlockChanges() { --changeLock_; }
    bool ChangesLocked() const { return changeLock_ > 0; }

protected:
    void Update(platform::TCollectionItem* item) override;
    // An item past the limit is refused before it counts.
    void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) override;

private:
    TcxCustomInnerCheckListBox* listBox_;
    int changeLock_ = 0;
};

}  // namespace controls
