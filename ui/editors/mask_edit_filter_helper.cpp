// The mask editor kind's filter edit helper and registration.
#include "ui/editors/mask_edit_filter_helper.h"

#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/mask_strings.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors {

using namespace platform;

// Fits the text kind's filter support to masked editors: the operator list and the value editor's
// properties come from the text helper first and are then corrected for the mask. Both corrections
// ask IsMasked, so a mask that restricts nothing keeps the "like" operators and the selection on
// entry. Registration pairs the properties class with one shared helper, and unregistration passes
// the same pair.
TcxCustomFilterEditHelperClass TcxFilterMaskEditHelper::Class() {
    static const TcxFilterMaskEditHelper instance;
    // The function-local static gives each call the same address, so the pointer held by the
    // registry matches the one passed when unregistering.
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterMaskEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxMaskEditProperties>();
}

TcxFilterControlOperators TcxFilterMaskEditHelper::GetOfferedOperators(TcxCustomEditProperties* properties,
                                                                       const data::TcxValueType* valueType,
                                                                       bool extendedSet) const {
    TcxFilterControlOperators operators =
        TcxFilterTextEditHelper::GetOfferedOperators(properties, valueType, extendedSet);
    auto* mask = dynamic_cast<TcxCustomMaskEditProperties*>(properties);
    // Null properties, or properties of another kind, fail the cast and keep the text helper's
    // list unchanged.
    if (mask && mask->IsMasked()) operators &= ~(FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike));
    return operators;
}

void TcxFilterMaskEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    TcxFilterTextEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* target = dynamic_cast<TcxCustomMaskEditProperties*>(properties);
    auto* source = dynamic_cast<TcxCustomMaskEditProperties*>(editProperties);
    if (!target) return;
    // With no mask source, or a source of another kind, the target keeps the kind it has after the
    // text helper.
    if (source && source->MaskKind() == emkRegExpr) target->SetMaskKind(emkRegExprEx);
    target->SetAutoSelect(!target->IsMasked());
}

void RegisterMaskEditProperties() {
    RegisterMaskStrings();
    EditPropertiesRegistry()->RegisterItem(TcxMaskEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryMaskItem));
    FilterEditHelperRegistry()->AddPair(TcxMaskEditProperties::StaticClass(), TcxFilterMaskEditHelper::Class());
}

void UnregisterMaskEditProperties() {
    UnregisterFilterEditHelper(TcxMaskEditProperties::StaticClass(), TcxFilterMaskEditHelper::Class());
    UnregisterMaskStrings();
}

}  // namespace editors
