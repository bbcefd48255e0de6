// The filter edit helpers of the drop-down kinds (the value editor keeps
// its buttons) and of the combo box (a plain free-text combo box with the
// column's items), and the registration of the combo box and popup editor
// kinds.
#pragma once

#include "ui/editors/mask_edit_filter_helper.h"

namespace editors {

class TcxFilterDropDownEditHelper
    : public platform::Derive<TcxFilterDropDownEditHelper, TcxFilterMaskEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();
    bool HasButtons() const override { return true; }
};

class TcxFilterComboBoxHelper : public platform::Derive<TcxFilterComboBoxHelper, TcxFilterDropDownEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    // After the mask helper: no glyph, 8 rows, free text, no drop-down on
    // typing, left-aligned popup, no cycling.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

void RegisterDropDownEditorKinds();
void UnregisterDropDownEditorKinds();

}  // namespace editors
