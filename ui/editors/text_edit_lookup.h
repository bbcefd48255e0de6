// The lookup data of a text editor: the items incremental search completes
// from and keys and the wheel step through (the properties' LookupItems),
// the current item (the editor's value) and the highlighted one, and the
// list window a drop-down kind shows them in. The editor sees them only
// through IcxTextEditLookupData.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"

namespace platform {
class TWinControl;
}

namespace editors {

class TcxCustomTextEdit;
class TcxCustomTextEditProperties;
class TcxCustomEditListBox;

enum TcxEditLookupDataGoDirection { egdFirst, egdLast, egdNext, egdPrev, egdPageUp, egdPageDown };

class IcxTextEditLookupData {
public:
    virtual bool CanResizeVisualArea() = 0;
    virtual void CloseUp() = 0;
    virtual void Deinitialize() = 0;
    virtual void DropDown() = 0;
    virtual void DroppedDown(const std::string& typedText) = 0;
    virtual bool IsItemText(const std::string& text) = 0;
    virtual platform::TWinControl* GetActiveControl() = 0;
    // An integer key, -1 for none.
    virtual platform::Variant GetCurrentKey() = 0;
    virtual std::string GetDisplayText(const platform::Variant& key) = 0;
    virtual platform::TNotifyEvent& OnCurrentKeyChanged() = 0;
    virtual platform::TNotifyEvent& OnSelectItem() = 0;
    virtual platform::TSize GetVisualAreaPreferredSize() = 0;
    virtual void Go(TcxEditLookupDataGoDirection direction, bool cyclic) = 0;
    virtual void Initialize(platform::TWinControl* parent) = 0;
    virtual bool IsEmpty() = 0;
    virtual bool IsMouseOverList(platform::TPoint screenPoint) = 0;
    virtual bool Locate(std::string& text, std::string& tail, bool fromCurrent) = 0;
    virtual void PositionVisualArea(const platform::TRect& rect) = 0;
    virtual void PrepareVisualArea() = 0;
    virtual void SelectItem() = 0;
    virtual void SetCurrentKey(const platform::Variant& key) = 0;
    virtual void TextChanged() = 0;

protected:
    // Protected and non-virtual, so code that holds just the interface pointer cannot delete the
    // object through it. Its lifetime is managed through the implementing class.
    ~IcxTextEditLookupData() = default;
};

// Keeps two separate indexes into the items: the current key, which is the value handed to the
// editor as a Variant, and the highlighted item. Both start at -1, meaning none. The window hooks
// are empty here or return zero sizes, so this class also serves an editor that has no list to
// show.
class TcxCustomTextEditLookupData : public platform::Derive<TcxCustomTextEditLookupData, platform::TObject>,
                                    public IcxTextEditLookupData {
public:
    explicit TcxCustomTextEditLookupData(TcxCustomTextEdit* owner);
    ~TcxCustomTextEditLookupData() override;

    TcxCustomTextEdit* OwnerEdit() const { return owner_; }
    // Both are range-checked against the items at every read: an index the
    // items no longer have reads as -1.
    int CurrentKey();
    int ItemIndex();
    // Null until a list has been set, and CreateListBox returns null in this class, so callers
    // have to allow for an editor without a list.
    TcxCustomEditListBox* List() const { return list_; }
    int IndexOf(const std::string& text);

    virtual std::string GetItemText(int index);
    // IsEmpty is computed from this count, so a descendant that takes its items from elsewhere
    // should override it together with GetItemText to keep the two in step.
    virtual int GetItemCount();
    // The list a drop-down kind shows; none here.
    virtual TcxCustomEditListBox* CreateListBox() { return nullptr; }
    virtual void ListSelectionChanged(platform::TObject* sender);
    virtual bool Locate(std::string& text, std::string& tail, bool fromCurrent, bool exactForRecentItems);
    virtual void SyncListItemCount();

    bool CanResizeVisualArea() override { return true; }
    void CloseUp() override;
    void Deinitialize() override {}
    void DropDown() override {}
    void DroppedDown(const std::string&) override {}
    bool IsItemText(const std::string& text) override { return IndexOf(text) != -1; }
    platform::TWinControl* GetActiveControl() override;
    // Goes through the range-checked CurrentKey, not the raw field. If the key was 4 and the items
    // have shrunk to 3, the caller gets a Variant holding -1.
    platform::Variant GetCurrentKey() override { return platform::Variant(CurrentKey()); }
    std::string GetDisplayText(const platform::Variant& key) override;
    // Returns a reference to the member itself, so an editor attaches its handler by assigning to
    // the result. The reference is valid as long as this object lives.
    platform::TNotifyEvent& OnCurrentKeyChanged() override { return onCurrentKeyChanged_; }
    platform::TNotifyEvent& OnSelectItem() override { return onSelectItem_; }
    platform::TSize GetVisualAreaPreferredSize() override { return {0, 0}; }
    void Go(TcxEditLookupDataGoDirection direction, bool cyclic) override;
    void Initialize(platform::TWinControl* parent) override;
    bool IsEmpty() override { return GetItemCount() == 0; }
    bool IsMouseOverList(platform::TPoint screenPoint) override;
    // Forwards to the four-argument overload with exactForRecentItems off, so overriding that one
    // changes both searches. A descendant that declares just one Locate hides the other by name
    // unless it adds a using declaration.
    bool Locate(std::string& text, std::string& tail, bool fromCurrent) override {
        return Locate(text, tail, fromCurrent, false);
    }
    void PositionVisualArea(const platform::TRect& rect) override;
    void PrepareVisualArea() override { SyncListItemCount(); }
    void SelectItem() override;
    void SetCurrentKey(const platform::Variant& key) override;
    void TextChanged() override;

protected:
    TcxCustomTextEditProperties* ActiveProperties() const;
    void InternalSetCurrentKey(int value);
    void SetItemIndexAndList(int value);

private:
    TcxCustomTextEdit* owner_;
    TcxCustomEditListBox* list_ = nullptr;
    // May be out of date after items are removed. Read it through CurrentKey(), which turns an
    // index past the end into -1.
    int currentKey_ = -1;
    int itemIndex_ = -1;
    platform::TNotifyEvent onCurrentKeyChanged_;
    platform::TNotifyEvent onSelectItem_;
};

}  // namespace editors
