// The check box's filter helper.
#include "ui/editors/check_box_filter.h"

#include "platform/rtl/stringlist.h"
#include "ui/editors/check_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/filter_operators.h"

namespace editors {

using namespace platform;

namespace {

// Asks the properties for the text, so an item reads as the check box itself would display the
// value. The UTF-16 result goes through a Variant to become the std::string that the combo box
// items take.
std::string DisplayText(TcxCustomCheckBoxProperties* properties, const Variant& value) {
    std::u16string text;
    properties->GetDisplayTextOfValue(value, text, false);
    return Variant(text).ToString();
}

}  // namespace

// The instance is built on the first call and lives until the program ends, so callers may keep
// the pointer and must not free it.
TcxCustomFilterEditHelperClass TcxFilterCheckBoxHelper::Class() {
    static const TcxFilterCheckBoxHelper instance;
    return &instance;
}

TcxFilterControlOperators TcxFilterCheckBoxHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                       const data::TcxValueType*, bool) const {
    return FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) | FilterOperatorBit(fcoBlanks) |
           FilterOperatorBit(fcoNonBlanks);
}

void TcxFilterCheckBoxHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    // The base class must run first, because the list style and items set below replace what it
    // prepared.
    Derive::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(properties);
    auto* checkBox = dynamic_cast<TcxCustomCheckBoxProperties*>(editProperties);
    // With any other pair of properties, the base class's preparation stands as it is.
    if (!combo || !checkBox) return;
    combo->SetDropDownListStyle(lsFixedList);
    // Emptied first, so that preparing the same properties twice still leaves two items instead of
    // four.
    combo->Items()->Clear();
    for (const std::string& item : FilterItems(checkBox)) combo->Items()->Add(item);
}

void TcxFilterCheckBoxHelper::PutFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                                             const Variant& value) const {
    auto* combo = dynamic_cast<TcxCustomComboBox*>(edit);
    auto* checkBox = dynamic_cast<TcxCustomCheckBoxProperties*>(editProperties);
    // A grayed value gives index -1, which leaves no item selected. GetFilterValue later turns
    // that index back into Null.
    if (combo && checkBox) combo->SetItemIndex(FilterIndexOfValue(checkBox, value));
}

void TcxFilterCheckBoxHelper::GetFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                                             std::string& displayText, Variant& value) const {
    auto* combo = dynamic_cast<TcxCustomComboBox*>(edit);
    auto* checkBox = dynamic_cast<TcxCustomCheckBoxProperties*>(editProperties);
    if (!combo || !checkBox) {
        Derive::GetFilterValue(edit, editProperties, displayText, value);
        return;
    }
    FilterValueOfIndex(checkBox, combo->ItemIndex(), displayText, value);
}

std::vector<std::string> TcxFilterCheckBoxHelper::FilterItems(TcxCustomCheckBoxProperties* properties) {
    // The order is a contract: FilterIndexOfValue and FilterValueOfIndex rely on checked being
    // item 0 and unchecked item 1. Change all three together.
    return {DisplayText(properties, properties->ValueChecked()), DisplayText(properties, properties->ValueUnchecked())};
}

// Goes through StateOfValue, so a value that matches neither the checked nor the unchecked value
// counts as grayed and yields -1.
int TcxFilterCheckBoxHelper::FilterIndexOfValue(TcxCustomCheckBoxProperties* properties, const Variant& value) {
    switch (properties->StateOfValue(value)) {
        case foundation::cbsChecked: return 0;
        case foundation::cbsUnchecked: return 1;
        case foundation::cbsGrayed: break;
    }
    return -1;
}

void TcxFilterCheckBoxHelper::FilterValueOfIndex(TcxCustomCheckBoxProperties* properties, int index,
                                                 std::string& displayText, Variant& value) {
    if (index == 0 || index == 1) {
        value = index == 0 ? properties->ValueChecked() : properties->ValueUnchecked();
        // Derived from the value just stored, so text and value agree: index 1 gives
        // ValueUnchecked and its display text.
        displayText = DisplayText(properties, value);
        return;
    }
    value = Variant::Null();
    displayText.clear();
}

}  // namespace editors
