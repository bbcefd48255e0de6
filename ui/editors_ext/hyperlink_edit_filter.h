// The hyperlink edit's filter edit helper: a link is filtered as text, in a
// hyperlink editor.
#pragma once

#include "ui/editors/text_edit_filter_helper.h"

namespace ui {

class TcxFilterHyperLinkEditHelper
    : public platform::Derive<TcxFilterHyperLinkEditHelper, editors::TcxFilterTextEditHelper> {
public:
    static editors::TcxCustomFilterEditHelperClass Class();

    platform::ClassRef<editors::TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
};

}  // namespace ui
