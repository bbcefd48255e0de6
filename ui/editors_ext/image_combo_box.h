// The image combo box: a combo box with a fixed list of items whose edit
// value is the chosen item's value; it shows the item's picture beside its
// description. Also its filter helper and its unit.
#pragma once

#include "ui/editors/combo_box.h"
#include "ui/editors/drop_down_filter_helper.h"
#include "ui/editors_ext/image_combo_box_properties.h"

namespace ui {

class TcxImageComboBoxLookupData;

class TcxCustomImageComboBox : public platform::Derive<TcxCustomImageComboBox, editors::TcxCustomComboBox> {
public:
    explicit TcxCustomImageComboBox(platform::TComponent* owner, bool isInplace = false);

    TcxCustomImageComboBoxProperties* Properties() const;
    TcxCustomImageComboBoxProperties* ActiveProperties() const override;
    TcxImageComboBoxLookupData* ImageLookupData() const;
    // The item the editor shows: the list's current one, else the item of
    // the value; null for a value without an item.
    TcxImageComboBoxItem* ShownItem() const;
    // Where the picture goes in the control (empty without images).
    const platform::TRect& ImageRect() const { return imageRect_; }

    // The value of the current item; Null without one.
    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;
    platform::TObject* GetItemObject() override { return nullptr; }
    void GetPopupContentSize(platform::TSize& size) override;

protected:
    // Every character from the space up goes to the incremental search.
    bool IsValidChar(char16_t ch) override { return ch >= 32; }
    void CalculateViewInfo(const platform::TPoint& p, bool hotTrackingAllowed) override;
    // The shown text of the value, then the current item of the value.
    void UpdateDisplay() override;
    void UpdateDrawValue() override;
    // The picture's place follows the settings.
    void PropertiesChanged(platform::TObject* sender) override;
    void Paint() override;

private:
    platform::TRect imageRect_{};
};

class TcxImageComboBox : public platform::Derive<TcxImageComboBox, TcxCustomImageComboBox> {
public:
    explicit TcxImageComboBox(platform::TComponent* owner, bool isInplace = false);
    TcxImageComboBoxProperties* Properties() const;
};

// A filter value is chosen from the column's own items, by description.
class TcxFilterImageComboBoxHelper
    : public platform::Derive<TcxFilterImageComboBoxHelper, editors::TcxFilterComboBoxHelper> {
public:
    static editors::TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<editors::TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    // Equal, not equal, blank, not blank; with the extended set also in and
    // not in a list.
    editors::TcxFilterControlOperators GetOfferedOperators(editors::TcxCustomEditProperties* properties,
                                                           const data::TcxValueType* valueType,
                                                           bool extendedSet) const override;
    // After the combo box helper: a fixed list dropped down at once, with
    // descriptions shown.
    void PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                editors::TcxCustomEditProperties* editProperties, bool hasButtons) const override;
};

void RegisterImageComboBoxProperties();
void UnregisterImageComboBoxProperties();
// The image combo box in the editor-kind registry, as a unit.
void AddImageComboBoxUnit();

}  // namespace ui
