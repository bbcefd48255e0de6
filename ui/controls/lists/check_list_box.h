// The check list box: captions with three-state checks and images in the
// library's container frame; all the states kept in one edit value in one
// of the check box's value formats (or by events), toggled by Space, clicks
// and double clicks on the checks.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/event.h"
#include "platform/rtl/variant.h"
#include "ui/controls/lists/inner_check_list_box.h"

namespace foundation {
// Puts a container around an inner list box and forwards many list settings straight to it, while
// the edit value, the images and the data binding are kept here. Setting the edit value updates
// the items, and StatesToEditValue must be called to take changed items back into it. An event can
// take over either direction of that conversion. Derived classes can replace the binding or
// override the steps that load and store data.
class TcxFreeNotificator;
}

namespace platform {
class TBitmap;
class TChangeLink;
class TCustomImageList;
}  // namespace platform

namespace controls {

class TcxCustomInnerCheckListBox;

enum TcxCheckListBoxImageLayout { ilBeforeChecks, ilAfterChecks };

using TcxCheckStatesToEditValueEvent = platform::TEvent<void(platform::TObject* sender,
                                                             const editors::TcxCheckStates& states,
                                                             platform::Variant& editValue)>;
using TcxEditValueToCheckStatesEvent = platform::TEvent<void(platform::TObject* sender,
                                                             const platform::Variant& editValue,
                                                             editors::TcxCheckStates& states)>;

// The inline accessors use inner_ without a check, so they depend on the constructor having
// created it.
class TcxCustomCheckListBox : public platform::Derive<TcxCustomCheckListBox, foundation::TcxContainer> {
public:
    explicit TcxCustomCheckListBox(platform::TComponent* owner);
    ~TcxCustomCheckListBox() override;

    TcxCustomInnerCheckListBox* InnerCheckListBox() const { return inner_; }
    data::TcxCustomDataBinding* DataBinding() const { return dataBinding_.get(); }
    // These are the live items of the inner control, not a copy, so changes made through the
    // pointer take effect there directly.
    TcxCheckListBoxItems* Items() const { return inner_->CheckItems(); }
    void SetItems(TcxCheckListBoxItems* value);
    int ItemCount() const { return inner_->Count(); }
    void ClearItems() { Items()->Clear(); }
    // A negative result means that no item is selected; SetItemIndex(-1) clears the selection.
    int ItemIndex() const;
    void SetItemIndex(int value) { inner_->SetItemIndex(value); }
    bool Selected(int index) { return inner_->Selected(index); }
    void SetSelected(int index, bool value) { inner_->SetSelected(index, value); }
    int TopIndex() const { return inner_->TopIndex(); }
    void SetTopIndex(int value) { inner_->SetTopIndex(value); }
    // In the control's coordinates; -1 (rectangle: empty) where there is no
    // item.
    int ItemAtPoint(const platform::TPoint& p, bool existingOnly) const;
    platform::TRect ItemRect(int index) const;
    int WidthToFitItems();
    virtual int HeightForItems(int count);
    virtual int WidthForItem(int index);

    const platform::Variant& EditValue() const { return editValue_; }
    // Updates the items and marks the value as assigned from outside, which decides how a later
    // change of format is handled.
    virtual void SetEditValue(const platform::Variant& value);
    editors::TcxCheckStatesValueFormat EditValueFormat() const { return editValueFormat_; }
    // Refused (with the item-limit error) when the items would not fit.
    void SetEditValueFormat(editors::TcxCheckStatesValueFormat value);
    // The custom format when both conversion events are assigned.
    editors::TcxCheckStatesValueFormat EffectiveFormat() const;
    // Judges a value without storing it; SetEditValue does not call it, so a caller who wants the
    // check has to make it first.
    virtual bool IsEditValueValid(const platform::Variant& value, bool allowEmpty);

    bool AllowDblClickToggle() const { return inner_->AllowDblClickToggle(); }
    void SetAllowDblClickToggle(bool value) { inner_->SetAllowDblClickToggle(value); }
    bool AllowGrayed() const { return inner_->AllowGrayed(); }
    void SetAllowGrayed(bool value) { inner_->SetAllowGrayed(value); }
    bool AutoComplete() const { return inner_->AutoComplete(); }
    void SetAutoComplete(bool value) { inner_->SetAutoComplete(value); }
    unsigned AutoCompleteDelay() const { return inner_->AutoCompleteDelay(); }
    void SetAutoCompleteDelay(unsigned value) { inner_->SetAutoCompleteDelay(value); }
    int Columns() const { return inner_->Columns(); }
    void SetColumns(int value);
    platform::TBitmap* Glyph() const { return inner_->Glyph(); }
    // Copies the bitmap; null frees the glyph.
    void SetGlyph(platform::TBitmap* value);
    int GlyphCount() const { return inner_->GlyphCount(); }
    void SetGlyphCount(int value) { inner_->SetGlyphCount(value); }
    // Not owned. The result turns null when the list is freed elsewhere.
    platform::TCustomImageList* Images() const { return images_; }
    void SetImages(platform::TCustomImageList* value);
    TcxCheckListBoxImageLayout ImageLayout() const { return imageLayout_; }
    void SetImageLayout(TcxCheckListBoxImageLayout value);
    bool IntegralHeight() const { return integralHeight_; }
    // Switching it on refits the height at once; switching it off leaves the current height as it
    // is.
    void SetIntegralHeight(bool value);
    // The flag is held by the binding, not by this control, so replacing the binding also replaces
    // the read-only state.
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    int ScrollWidth() const { return inner_->ScrollWidth(); }
    void SetScrollWidth(int value) { inner_->SetScrollWidth(value); }
    bool ShowChecks() const { return showChecks_; }
    // Also decides what the binding stores: the edit value with checks, the selected caption
    // without.
    void SetShowChecks(bool value);
    bool Sorted() const;
    // While loading only remembered, applied in Loaded.
    void SetSorted(bool value);
    int TabWidth() const { return inner_->TabWidth(); }
    void SetTabWidth(int value) { inner_->SetTabWidth(value); }
    // Consulted for key handling only while the checks are hidden.
    bool CanModify() const;
    bool ChecksDrawnNatively() const { return nativeChecks_; }
    foundation::TcxContainerBorderStyle CheckBorderStyle() const;

    // Once assigned, it replaces the built-in conversion in its direction, even if the opposite
    // event is missing.
    TcxCheckStatesToEditValueEvent OnCheckStatesToEditValue;
    platform::TDrawItemEvent OnDrawItem;
    // Fires when the type or the content of the value differs from before, so assigning an
    // identical value stays silent.
    platform::TNotifyEvent OnEditValueChanged;
    // The handler receives one state for each item, all unchecked, and needs to fill in only those
    // that differ.
    TcxEditValueToCheckStatesEvent OnEditValueToCheckStates;

    // The states of the items from the edit value, and the reverse.
    void EditValueToStates();
    // Does not write to the binding; the new value gets there when UpdateData runs.
    void StatesToEditValue();
    // True after StatesToEditValue and false again after SetEditValue.
    bool EditValueFromChecks() const { return editValueFromChecks_; }
    // More than 64 items would not fit the effective format.
    bool ItemLimitExceeded(int count) const;
    bool ExecuteAction(platform::TBasicAction* action) override;
    bool UpdateAction(platform::TBasicAction* action) override;

protected:
    // Takes ownership and connects the callbacks to this control; the argument must not be null.
    void ReplaceDataBinding(std::unique_ptr<data::TcxCustomDataBinding> binding);
    // An override runs only while OnEditValueChanged is assigned, because the callers test the
    // event first.
    virtual void DoEditValueChanged();
    // Called by the binding when its data changes. An override has to handle both modes, with and
    // without checks.
    virtual void DataChange();
    // Called by the binding when it wants the current value. With checks it hands over editValue_
    // as it stands, so StatesToEditValue must already have run.
    virtual void UpdateData();

    bool CanResize(int& newWidth, int& newHeight) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoExit() override;
    void Loaded() override;
    void StyleChanged(platform::TObject* style) override;

private:
    void WireDataBinding();
    void ImagesChanged(platform::TObject* sender);
    void RefitHeight();

    // Created with this control as its owner, so the destructor only detaches it and does not
    // delete it.
    TcxCustomInnerCheckListBox* inner_;
    // Starts as the integer 0, in line with the integer format that is the default below.
    platform::Variant editValue_;
    editors::TcxCheckStatesValueFormat editValueFormat_ = editors::cvfInteger;
    platform::TCustomImageList* images_ = nullptr;
    // Reports changes inside the image list, which can alter the item height; imagesWatch_ reports
    // that the list itself is being freed.
    std::unique_ptr<platform::TChangeLink> imagesChangeLink_;
    std::unique_ptr<foundation::TcxFreeNotificator> imagesWatch_;
    TcxCheckListBoxImageLayout imageLayout_ = ilBeforeChecks;
    bool integralHeight_ = false;
    bool exiting_ = false;
    bool editValueFromChecks_ = false;
    // Holds the wish while loading; afterwards Sorted() asks the items instead.
    bool sortedWhileLoading_ = false;
    // Stays false until the first StyleChanged finds a native look with visual styles available.
    bool nativeChecks_ = false;
    bool showChecks_ = true;
    // Declared last and therefore destroyed first, while the other members still exist.
    std::unique_ptr<data::TcxCustomDataBinding> dataBinding_;
};

// Adds nothing but the inherited constructors to the custom class.
class TcxCheckListBox : public platform::Derive<TcxCheckListBox, TcxCustomCheckListBox> {
public:
    using Derive::Derive;
};

}  // namespace controls
