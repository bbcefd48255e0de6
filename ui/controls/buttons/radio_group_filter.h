// The filter edit helper of radio group columns: the items' captions as a
// fixed drop-down list, the chosen item's value back.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/editors/drop_down_filter_helper.h"

namespace controls {

class TcxCustomRadioGroupProperties;

class TcxFilterRadioGroupHelper : public platform::Derive<TcxFilterRadioGroupHelper, editors::TcxFilterComboBoxHelper> {
public:
    static editors::TcxCustomFilterEditHelperClass Class();

    // "equals", "does not equal", "is blank", "is not blank", and with the
    // extended set "in" and "not in".
    editors::TcxFilterControlOperators GetOfferedOperators(editors::TcxCustomEditProperties* properties,
                                                           const data::TcxValueType* valueType,
                                                           bool extendedSet) const override;
    bool PrefersDisplayText() const override { return true; }
    // A combo box of the items' captions that takes no other text; the
    // group's own settings stay with the group.
    void PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                editors::TcxCustomEditProperties* editProperties, bool hasButtons) const override;
    // The item that shows the value is chosen.
    void PutFilterValue(editors::TcxCustomEdit* edit, editors::TcxCustomEditProperties* editProperties,
                        const platform::Variant& value) const override;
    // The chosen item's value and caption.
    void GetFilterValue(editors::TcxCustomEdit* edit, editors::TcxCustomEditProperties* editProperties,
                        std::string& displayText, platform::Variant& value) const override;

    // The list the value editor offers: the items' captions.
    static std::vector<std::string> FilterItems(TcxCustomRadioGroupProperties* properties);
    // The value and text of a list index: -1 gives DefaultValue and
    // DefaultCaption, else the item's value (not its caption) and caption.
    static void FilterValueOfIndex(TcxCustomRadioGroupProperties* properties, int index, std::string& displayText,
                                   platform::Variant& value);
    // The list index a filter value shows.
    static int FilterIndexOfValue(TcxCustomRadioGroupProperties* properties, const platform::Variant& value);
};

}  // namespace controls
