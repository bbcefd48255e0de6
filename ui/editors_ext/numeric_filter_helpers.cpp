// The calc, currency and spin filter edit helpers and the kinds' registration.
#include "ui/editors_ext/numeric_filter_helpers.h"

#include "platform/rtl/units.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/editors_ext/spin_edit_properties.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors {

using namespace platform;

// Builds a bit set with one bit per operator. The comparisons and the two blank tests are always
// in it; the extended set adds the range from fcoBetween to fcoNotInList.
TcxFilterControlOperators cxNumericFilterOperators(bool extendedSet) {
    TcxFilterControlOperators operators = 0;
    // Both loops rely on the numeric order of the operator constants. A constant inserted between
    // the ends of either range would be offered by all three numeric kinds.
    for (int op = fcoEqual; op <= fcoGreaterEqual; ++op) operators |= FilterOperatorBit(op);
    operators |= FilterOperatorBit(fcoBlanks) | FilterOperatorBit(fcoNonBlanks);
    if (extendedSet)
        for (int op = fcoBetween; op <= fcoNotInList; ++op) operators |= FilterOperatorBit(op);
    return operators;
}

// The class reference is the address of one shared instance, created on the first call. Later
// calls return the same pointer, so registering and unregistering name the same helper.
TcxCustomFilterEditHelperClass TcxFilterCalcEditHelper::Class() {
    static const TcxFilterCalcEditHelper instance;
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterCalcEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxCalcEditProperties>();
}

// The column's settings and value type are ignored: the choice depends on extendedSet alone, as it
// does for the currency and spin helpers.
TcxFilterControlOperators TcxFilterCalcEditHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                       const data::TcxValueType*,
                                                                       bool extendedSet) const {
    return cxNumericFilterOperators(extendedSet);
}

// The base step runs first so that the quick-close setting made here has the last word. Only the
// filter's own editor settings are changed by that line, not the column's editProperties. Settings
// that are no calc settings get the base treatment alone.
void TcxFilterCalcEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    TcxFilterMaskEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    if (auto* target = dynamic_cast<TcxCustomCalcEditProperties*>(properties)) target->SetQuickClose(true);
}

TcxCustomFilterEditHelperClass TcxFilterCurrencyEditHelper::Class() {
    static const TcxFilterCurrencyEditHelper instance;
    return &instance;
}

// The value editor uses the concrete currency settings, the same class that
// RegisterCurrencyEditProperties pairs with this helper.
ClassRef<TcxCustomEditProperties> TcxFilterCurrencyEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxCurrencyEditProperties>();
}

TcxFilterControlOperators TcxFilterCurrencyEditHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                           const data::TcxValueType*,
                                                                           bool extendedSet) const {
    return cxNumericFilterOperators(extendedSet);
}

// Unlike the calc and spin helpers, this one builds on the text helper, not the mask helper. The
// four settings below come after the base step, so they hold whatever that step left in the
// target: both bounds go to 0 and the value becomes nullable.
void TcxFilterCurrencyEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                         TcxCustomEditProperties* editProperties,
                                                         bool hasButtons) const {
    TcxFilterTextEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* target = dynamic_cast<TcxCustomCurrencyEditProperties*>(properties);
    // Settings of another kind keep what the base step gave them.
    if (!target) return;
    target->SetMinValue(0);
    target->SetMaxValue(0);
    target->SetNullable(true);
    target->SetNullString("");
}

TcxCustomFilterEditHelperClass TcxFilterSpinEditHelper::Class() {
    static const TcxFilterSpinEditHelper instance;
    return &instance;
}

// Concrete spin settings are returned even when the column's settings are of a class derived from
// them, so the filter row does not take on the derived class.
ClassRef<TcxCustomEditProperties> TcxFilterSpinEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxSpinEditProperties>();
}

TcxFilterControlOperators TcxFilterSpinEditHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                       const data::TcxValueType*,
                                                                       bool extendedSet) const {
    return cxNumericFilterOperators(extendedSet);
}

// Switches CanEdit on after the base step, so the filter's spin editor has it on even where the
// column's editor has it off. The column's settings are not touched by this.
void TcxFilterSpinEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    TcxFilterMaskEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    if (auto* target = dynamic_cast<TcxCustomSpinEditProperties*>(properties)) target->SetCanEdit(true);
}

// Two registrations make up the kind: the settings class with its display name from the resource
// strings, and the filter helper looked up for that class. The currency and spin kinds follow the
// same pattern.
void RegisterCalcEditProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxCalcEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryCalcItem));
    FilterEditHelperRegistry()->AddPair(TcxCalcEditProperties::StaticClass(), TcxFilterCalcEditHelper::Class());
}

// The class and helper must match the pair added at start-up, since both are passed to identify
// it.
void UnregisterCalcEditProperties() {
    UnregisterFilterEditHelper(TcxCalcEditProperties::StaticClass(), TcxFilterCalcEditHelper::Class());
}

void RegisterCurrencyEditProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxCurrencyEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryCurrencyItem));
    FilterEditHelperRegistry()->AddPair(TcxCurrencyEditProperties::StaticClass(),
                                        TcxFilterCurrencyEditHelper::Class());
}

void UnregisterCurrencyEditProperties() {
    UnregisterFilterEditHelper(TcxCurrencyEditProperties::StaticClass(), TcxFilterCurrencyEditHelper::Class());
}

void RegisterSpinEditProperties() {
    // The display name is resolved when this runs, so a resource string changed later does not
    // alter the name passed here.
    EditPropertiesRegistry()->RegisterItem(TcxSpinEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositorySpinItem));
    FilterEditHelperRegistry()->AddPair(TcxSpinEditProperties::StaticClass(), TcxFilterSpinEditHelper::Class());
}

// Class() returns the same instance as at registration, so the pair passed here is the one that
// was added.
void UnregisterSpinEditProperties() {
    UnregisterFilterEditHelper(TcxSpinEditProperties::StaticClass(), TcxFilterSpinEditHelper::Class());
}

// Each unit joins a start-up function to its own shut-down function. A further numeric kind needs
// a line here besides its two functions, and swapping functions between lines would leave one
// kind's helper registered after its unit closes.
void AddNumberEditorUnits() {
    AddUnit("cxCalc", &RegisterCalcEditProperties, &UnregisterCalcEditProperties);
    AddUnit("cxCurrencyEdit", &RegisterCurrencyEditProperties, &UnregisterCurrencyEditProperties);
    AddUnit("cxSpinEdit", &RegisterSpinEditProperties, &UnregisterSpinEditProperties);
}

}  // namespace editors
