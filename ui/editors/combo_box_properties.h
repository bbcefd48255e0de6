// The combo box's settings: the list style, the number of rows the list
// shows, the row height, double-click cycling, and the owner-draw events;
// the drop-down settings under their combo names.
#pragma once

#include "platform/forms/control_types.h"
#include "ui/editors/drop_down_edit_properties.h"

namespace foundation {
// Declares the combo box's settings on top of the drop-down ones. The list style, row count and
// row height are stored here, while the DropDown, Items and Sorted accessors pass through to
// inherited popup and lookup settings. The overrides turn the stored values into editor behaviour,
// such as the editing style and the lookup page size.
class TcxCanvas;
}

namespace editors {

class TcxCustomComboBox;

enum TcxEditDropDownListStyle : std::uint8_t { lsEditFixedList, lsEditList, lsFixedList };

using TcxEditDrawItemEvent =
    platform::TEvent<void(TcxCustomComboBox* control, foundation::TcxCanvas* canvas, int index,
                          const platform::TRect& rect, platform::TOwnerDrawState state)>;
using TcxEditMeasureItemEvent =
    platform::TEvent<void(TcxCustomComboBox* control, int index, foundation::TcxCanvas* canvas, int& height)>;

class TcxCustomComboBoxProperties
    : public platform::Derive<TcxCustomComboBoxProperties, TcxCustomDropDownEditProperties> {
public:
    explicit TcxCustomComboBoxProperties(platform::TPersistent* owner);

    TcxEditDropDownListStyle DropDownListStyle() const { return dropDownListStyle_; }
    void SetDropDownListStyle(TcxEditDropDownListStyle value);
    int DropDownRows() const { return dropDownRows_; }
    // Values of 0 or less are ignored.
    void SetDropDownRows(int value);
    // 0, the initial value, means no height is set, and the list then uses its own default.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    bool Revertable() const { return revertable_; }
    // Does not call Changed, unlike the setters for style, rows and item height.
    void SetRevertable(bool value) { revertable_ = value; }
    // This and the accessors down to SetSorted hold no state: a change made under the popup or
    // lookup name shows here too.
    bool DropDownAutoWidth() const { return PopupAutoSize(); }
    void SetDropDownAutoWidth(bool value) { SetPopupAutoSize(value); }
    bool DropDownSizeable() const { return PopupSizeable(); }
    void SetDropDownSizeable(bool value) { SetPopupSizeable(value); }
    int DropDownWidth() const { return PopupWidth(); }
    void SetDropDownWidth(int value) { SetPopupWidth(value); }
    platform::TStringList* Items() const { return LookupItems(); }
    void SetItems(platform::TStrings* value) { SetLookupItems(value); }
    bool Sorted() const { return LookupItemsSorted(); }
    void SetSorted(bool value) { SetLookupItemsSorted(value); }

    // A lookup page is as long as the visible list: with the initial 8 rows, the page size is 8.
    int GetLookupPageSize() override { return dropDownRows_; }
    TcxEditingStyle GetEditingStyle() override;
    bool IsLookupSupported() override { return true; }
    // Only lsFixedList opens the list by a click on the text; the other two styles leave that
    // click to the text editor.
    bool DropDownOnTextClick() override { return dropDownListStyle_ == lsFixedList; }
    TcxCustomEditPopupWindow* CreatePopupWindow(TcxCustomDropDownEdit* edit) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

    TcxEditDrawItemEvent OnDrawItem;
    TcxEditMeasureItemEvent OnMeasureItem;

private:
    TcxEditDropDownListStyle dropDownListStyle_ = lsEditList;
    int dropDownRows_ = 8;
    int itemHeight_ = 0;
    bool revertable_ = false;
};

class TcxComboBoxProperties : public platform::Derive<TcxComboBoxProperties, TcxCustomComboBoxProperties> {
public:
    using Derive::Derive;
};

}  // namespace editors
