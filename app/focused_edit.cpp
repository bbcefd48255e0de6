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
    editors::TcxCustomEdit* edit = FocusedEdit(form);
    if (!edit) return;
    // An editor in a grid's cell hands its value to the grid's record only
    // when it posts; validating alone leaves the record with the value it
    // had before the typing.
    if (edit->IsEditInplace())
        edit->PostEditValue(true);
    else
        edit->ValidateAndPost(true);
}

bool FocusedEditModified(TCustomForm* form) {
    editors::TcxCustomEdit* edit = FocusedEdit(form);
    return edit && edit->EditModified();
}

}  // namespace app
