// The filter control's helper for check box columns: "checked" and
// "unchecked" as a fixed list of two display texts, and their values back.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/editors/filter_edit_helper.h"

namespace editors {

class TcxCustomCheckBoxProperties;

class TcxFilterCheckBoxHelper : public platform::Derive<TcxFilterCheckBoxHelper, TcxCustomFilterEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    // "equals", "does not equal", "is blank" and "is not blank".
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    bool PrefersDisplayText() const override { return true; }

    // The display texts of the checked and the unchecked value.
    static std::vector<std::string> FilterItems(TcxCustomCheckBoxProperties* properties);
    // 0 checked, 1 unchecked, -1 (grayed) none.
    static int FilterIndexOfValue(TcxCustomCheckBoxProperties* properties, const platform::Variant& value);
    // ValueChecked, ValueUnchecked, or Null with an empty text for -1.
    static void FilterValueOfIndex(TcxCustomCheckBoxProperties* properties, int index, std::string& displayText,
                                   platform::Variant& value);
};

}  // namespace editors
