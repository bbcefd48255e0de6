// The check box's filter helper.
#include "ui/editors/check_box_filter.h"

#include "ui/editors/check_box.h"
#include "ui/editors/filter_operators.h"

namespace editors {

using namespace platform;

namespace {

std::string DisplayText(TcxCustomCheckBoxProperties* properties, const Variant& value) {
    std::u16string text;
    properties->GetDisplayTextOfValue(value, text, false);
    return Variant(text).ToString();
}

}  // namespace

TcxCustomFilterEditHelperClass TcxFilterCheckBoxHelper::Class() {
    static const TcxFilterCheckBoxHelper instance;
    return &instance;
}

TcxFilterControlOperators TcxFilterCheckBoxHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                       const data::TcxValueType*, bool) const {
    return FilterOperatorBit(fcoEqual) | FilterOperatorBit(fcoNotEqual) | FilterOperatorBit(fcoBlanks) |
           FilterOperatorBit(fcoNonBlanks);
}

std::vector<std::string> TcxFilterCheckBoxHelper::FilterItems(TcxCustomCheckBoxProperties* properties) {
    return {DisplayText(properties, properties->ValueChecked()), DisplayText(properties, properties->ValueUnchecked())};
}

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
        displayText = DisplayText(properties, value);
        return;
    }
    value = Variant::Null();
    displayText.clear();
}

}  // namespace editors
