// Posting the focused editor of a window.
#include "app/focused_edit.h"

#include "platform/forms/form.h"
#include "ui/editors/edit_control.h"

namespace app {

using namespace platform;

editors::TcxCustomEdit* FocusedEdit(TCustomForm* form) {
    for (TControl* control = form->ActiveControl(); control; control = control->Parent())
        if (auto* edit = dynamic_cast<editors::TcxCustomEdit*>(control)) return edit;
    return nullptr;
}

void PostFocusedEdit(TCustomForm* form) {
    for (TControl* control = form->ActiveControl(); control; control = control->Parent())
        if (auto* edit = dynamic_cast<editors::TcxCustomEdit*>(control)) {
            edit->ValidateAndPost(true);
            return;
        }
}

}  // namespace app
