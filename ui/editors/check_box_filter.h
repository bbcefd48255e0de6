// The filter control's helper for check box columns: a list-only combo box
// of two items, the display texts of "checked" and "unchecked", and their
// values back.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/editors/drop_down_filter_helper.h"

namespace editors {

class TcxCustomCheckBoxProperties;

class TcxFilterCheckBoxHelper : public platform::Derive<TcxFilterCheckBoxHelper, TcxFilterComboBoxHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    // "equals", "does not equal", "is blank" and "is not blank".
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    bool PrefersDisplayText() const override { return true; }
    bool KeepsDefaultValuesProvider(TcxCustomEditProperties*) const override { return false; }
    // After the combo box helper: list only, the two items.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
    // Item 0 for checked, 1 for unchecked, none for grayed.
    void PutFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                        const platform::Variant& value) const override;
    void GetFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties, std::string& displayText,
                        platform::Variant& value) const override;

    // The display texts of the checked and the unchecked value.
    static std::vector<std::string> FilterItems(TcxCustomCheckBoxProperties* properties);
    // 0 checked, 1 unchecked, -1 (grayed) none.
    static int FilterIndexOfValue(TcxCustomCheckBoxProperties* properties, const platform::Variant& value);
    // ValueChecked, ValueUnchecked, or Null with an empty text for -1.
    static void FilterValueOfIndex(TcxCustomCheckBoxProperties* properties, int index, std::string& displayText,
                                   platform::Variant& value);
};

}  // namespace editors
