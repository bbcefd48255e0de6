// The combo box over the window system's drop-down list COMBOBOX: items
// bound to the window (kept across its re-creation), the selected item and
// its text, how many rows drop down, and the drop-down, close-up and
// selection events.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/wincontrol.h"
#include "platform/rtl/stringlist.h"

namespace platform {

class TListWindowStrings;

// The window system's combo box is a drop-down list: the text can only be
// one of the items.
enum TComboBoxStyle { csDropDownList };

class TCustomComboBox : public Derive<TCustomComboBox, TWinControl> {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    static void DeclareMessages(TMessageMap<TCustomComboBox>& map);

    TStrings* Items() const;
    void SetItems(TStrings* items);
    // Selecting in code calls no event.
    int ItemIndex();
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value) { style_ = value; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    // At most this many rows show when the list drops down.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = std::max(1, value); }
    bool DroppedDown();
    void SetDroppedDown(bool value);
    int ItemHeight();
    void Clear();

    // The user picked another item: OnClick, then OnSelect (OnChange when
    // there is no OnSelect).
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

private:
    void CNCommand(TMessage& m);
    void WMGetText(TMessage& m);
    void WMGetTextLength(TMessage& m);
    void WMSetText(TMessage& m);
    std::string KeptText() const;

    std::unique_ptr<TListWindowStrings> items_;
    TComboBoxStyle style_ = csDropDownList;
    bool sorted_ = false;
    int dropDownCount_ = 8;
    // Kept while there is no window.
    int savedItemIndex_ = -1;
};

class TComboBox : public Derive<TComboBox, TCustomComboBox> {
public:
    using Derive::Derive;
};

}  // namespace platform
