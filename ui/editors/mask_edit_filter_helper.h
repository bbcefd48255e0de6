// The mask editor kind's filter edit helper and its registration with the
// editor kinds (with the mask texts of mask_strings.h).
#pragma once

#include "ui/editors/text_edit_filter_helper.h"

namespace editors {

class TcxFilterMaskEditHelper : public platform::Derive<TcxFilterMaskEditHelper, TcxFilterTextEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    // The comparisons and blank tests; "like" only for a text type without
    // a mask.
    TcxFilterControlOperators GetOfferedOperators(TcxCustomEditProperties* properties,
                                                  const data::TcxValueType* valueType,
                                                  bool extendedSet) const override;
    // After the text helper: a plain regular expression becomes the extended
    // kind, and the text is selected on entry only without a mask.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

void RegisterMaskEditProperties();
void UnregisterMaskEditProperties();

}  // namespace editors
