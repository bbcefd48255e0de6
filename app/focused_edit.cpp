// Posting the focused editor of a window.
#include "app/focused_edit.h"

#include "platform/forms/form.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_control.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/view/grid_site.h"

namespace app {

using namespace platform;

namespace {

editors::TcxCustomEdit* FocusedEdit(TCustomForm* form) {
    for (TControl* control = form->ActiveControl(); control; control = control->Parent())
        if (auto* edit = dynamic_cast<editors::TcxCustomEdit*>(control)) return edit;
    return nullptr;
}

}  // namespace

void PostFocusedEdit(TCustomForm* form) {
    editors::TcxCustomEdit* edit = FocusedEdit(form);
    if (!edit) return;
    // A cell's editor hands what it holds to its grid, where the route is
    // read from; posting the editor alone would leave the cell as it was.
    if (auto* site = dynamic_cast<grid::TcxGridSite*>(edit->Parent()))
        if (auto* view = dynamic_cast<grid::TcxCustomGridTableView*>(site->GridView())) {
            view->DataController()->PostEditingData();
            return;
        }
    edit->ValidateAndPost(true);
}

bool FocusedEditModified(TCustomForm* form) {
    editors::TcxCustomEdit* edit = FocusedEdit(form);
    return edit && edit->EditModified();
}

}  // namespace app
