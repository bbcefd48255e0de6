// The radio group's filter edit helper.
#include "ui/controls/buttons/radio_group_filter.h"

#include "platform/rtl/stringlist.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"
#include "ui/editors/filter_operators.h"

namespace controls {

using platform::Variant;

// Each call returns the address of the same function-local static, which is built on the first
// call, so a caller may keep the pointer and must not delete it.
editors::TcxCustomFilterEditHelperClass TcxFilterRadioGroupHelper::Class() {
    static const TcxFilterRadioGroupHelper instance;
    return &instance;
}

// The result depends on extendedSet alone: four operators without it, six with it. Properties and
// value type are left unnamed because they play no part.
editors::TcxFilterControlOperators TcxFilterRadioGroupHelper::GetOfferedOperators(editors::TcxCustomEditProperties*,
                                                                                  const data::TcxValueType*,
                                                                                  bool extendedSet) const {
    using editors::FilterOperatorBit;
    editors::TcxFilterControlOperators operators =
        FilterOperatorBit(editors::fcoEqual) | FilterOperatorBit(editors::fcoNotEqual) |
        FilterOperatorBit(editors::fcoBlanks) | FilterOperatorBit(editors::fcoNonBlanks);
    if (extendedSet) operators |= FilterOperatorBit(editors::fcoInList) | FilterOperatorBit(editors::fcoNotInList);
    return operators;
}

// The base runs first, so the list style and items set here are what remains. Items are added in
// the group's order, which makes a combo position equal to an item index; PutFilterValue and
// GetFilterValue both count on that.
void TcxFilterRadioGroupHelper::PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                                       editors::TcxCustomEditProperties* editProperties,
                                                       bool hasButtons) const {
    Derive::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* combo = dynamic_cast<editors::TcxCustomComboBoxProperties*>(properties);
    auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(editProperties);
    if (!combo || !group) return;
    combo->SetDropDownListStyle(editors::lsFixedList);
    // Clearing first keeps a second call on the same properties from listing the captions twice.
    combo->Items()->Clear();
    for (const std::string& item : FilterItems(group)) combo->Items()->Add(item);
}

void TcxFilterRadioGroupHelper::PutFilterValue(editors::TcxCustomEdit* edit,
                                               editors::TcxCustomEditProperties* editProperties,
                                               const Variant& value) const {
    auto* combo = dynamic_cast<editors::TcxCustomComboBox*>(edit);
    auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(editProperties);
    // Null selects nothing and skips the group's lookup; other values go through the same mapping
    // the radio group uses.
    if (combo && group) combo->SetItemIndex(value.IsNull() ? -1 : FilterIndexOfValue(group, value));
}

void TcxFilterRadioGroupHelper::GetFilterValue(editors::TcxCustomEdit* edit,
                                               editors::TcxCustomEditProperties* editProperties,
                                               std::string& displayText, Variant& value) const {
    auto* combo = dynamic_cast<editors::TcxCustomComboBox*>(edit);
    auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(editProperties);
    // Both casts must succeed; with another editor or other properties the base class reads the
    // value.
    if (!combo || !group) {
        Derive::GetFilterValue(edit, editProperties, displayText, value);
        return;
    }
    FilterValueOfIndex(group, combo->ItemIndex(), displayText, value);
}

// Captions are copied in item order with duplicates and empty ones kept, so entry i belongs to
// item i.
std::vector<std::string> TcxFilterRadioGroupHelper::FilterItems(TcxCustomRadioGroupProperties* properties) {
    std::vector<std::string> items;
    for (int i = 0; i < properties->Items()->Count(); ++i) items.push_back(properties->Item(i)->Caption());
    return items;
}

void TcxFilterRadioGroupHelper::FilterValueOfIndex(TcxCustomRadioGroupProperties* properties, int index,
                                                   std::string& displayText, Variant& value) {
    // Not only -1 but an index past the end gives the defaults: with three items, 0 to 2 read an
    // item, while -1 and 3 do not.
    if (index < 0 || index >= properties->Items()->Count()) {
        value = properties->DefaultValue();
        displayText = properties->DefaultCaption();
        return;
    }
    value = properties->Item(index)->Value();
    displayText = properties->Item(index)->Caption();
}

// A radio group's display value is its item index, so EditToDisplayValue does the search and the
// result is read back as an integer.
int TcxFilterRadioGroupHelper::FilterIndexOfValue(TcxCustomRadioGroupProperties* properties, const Variant& value) {
    Variant index;
    properties->EditToDisplayValue(value, index, false);
    return index.ToInteger();
}

}  // namespace controls
