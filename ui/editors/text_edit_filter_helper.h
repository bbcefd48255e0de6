// The filter edit helper of the text editor kind, and the kind's
// registration with the editor kinds and the filter edit helpers.
#pragma once

#include "ui/editors/filter_edit_helper.h"

namespace editors {

class TcxFilterTextEditHelper : public platform::Derive<TcxFilterTextEditHelper, TcxCustomFilterEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    // After the base: the whole text selected on entry, the selection hidden
    // while unfocused, and a caret.
    void PrepareValueProperties(TcxCustomEditProperties* properties, TcxCustomEditProperties* editProperties,
                                bool hasButtons) const override;
};

void RegisterTextEditProperties();
void UnregisterTextEditProperties();

}  // namespace editors
