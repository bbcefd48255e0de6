// The filter edit helpers of the calc, currency and spin editor kinds, and
// the registration of the three kinds with the editor kinds at start-up.
#pragma once

#include "ui/editors/drop_down_filter_helper.h"
#include "ui/editors/mask_edit_filter_helper.h"
#include "ui/editors/text_edit_filter_helper.h"

namespace editors {

// The comparisons, between and the lists (extended set), and the blank tests.
TcxFilterControlOperators cxNumericFilterOperators(bool extendedSet);

class TcxFilterCalcEditHelper : public platform::Derive<TcxFilterCalcEditHelper, TcxFilterDropDownEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    // After the mask helper: "=" on the keypad accepts and closes.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

class TcxFilterCurrencyEditHelper
    : public platform::Derive<TcxFilterCurrencyEditHelper, TcxFilterTextEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    // After the text helper: no limits, a blank value allowed and shown empty.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

class TcxFilterSpinEditHelper : public platform::Derive<TcxFilterSpinEditHelper, TcxFilterMaskEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    // After the mask helper: free text may be typed.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
    // A filter value editor keeps its spin buttons.
    bool HasButtons() const override { return true; }
};

void RegisterCalcEditProperties();
void UnregisterCalcEditProperties();
void RegisterCurrencyEditProperties();
void UnregisterCurrencyEditProperties();
void RegisterSpinEditProperties();
void UnregisterSpinEditProperties();
// Adds the units of the number editors to the start-up list.
void AddNumberEditorUnits();

}  // namespace editors
