// The hyperlink edit's filter edit helper.
#include "ui/editors_ext/hyperlink_edit_filter.h"

#include "ui/editors_ext/hyperlink_edit_properties.h"

namespace ui {

// Hands out one shared, stateless helper, so registration and removal name the same pointer, and
// has links filtered in an editor with the hyperlink properties.
editors::TcxCustomFilterEditHelperClass TcxFilterHyperLinkEditHelper::Class() {
    static const TcxFilterHyperLinkEditHelper instance;
    return &instance;
}

platform::ClassRef<editors::TcxCustomEditProperties> TcxFilterHyperLinkEditHelper::GetValueEditorPropertiesClass()
    const {
    return platform::ClassOf<TcxHyperLinkEditProperties>();
}

}  // namespace ui
