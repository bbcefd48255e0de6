// The handler base and the view data.
#include "ui/grid/core/view_handler.h"

#include "ui/data/controller/data_controller.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

// Lets the parts of a view reach one another through the view itself: a handler stores just the
// view pointer and asks the view anew on each call, so it keeps no copy that could go stale when
// the view swaps a part. The pointer is used unchecked, so a handler needs a live view whenever
// one of these methods is called.
TcxGridViewHandler::TcxGridViewHandler(TcxCustomGridView* view) : Derive(view), view_(view) {}

TcxCustomGrid* TcxGridViewHandler::Control() const { return view_->GridControl(); }
TcxCustomGridController* TcxGridViewHandler::Controller() const { return view_->Controller(); }
data::TcxCustomDataController* TcxGridViewHandler::DataController() const { return view_->DataController(); }
TcxCustomGridPainter* TcxGridViewHandler::Painter() const { return view_->Painter(); }
TcxGridSite* TcxGridViewHandler::Site() const { return view_->Site(); }
TcxCustomGridViewData* TcxGridViewHandler::ViewData() const { return view_->ViewData(); }
TcxCustomGridViewInfo* TcxGridViewHandler::ViewInfo() const { return view_->ViewInfo(); }

const foundation::TcxCustomLookAndFeelPainter* TcxGridViewHandler::LookAndFeelPainter() const {
    TcxCustomGrid* grid = Control();
    // Null while the view belongs to no grid; callers test for it.
    return grid ? grid->Painter() : nullptr;
}

void TcxGridViewHandler::LockUpdates() { view_->LockUpdates(); }
void TcxGridViewHandler::UnlockUpdates() { view_->UnlockUpdates(); }

bool TcxCustomGridViewData::IsEmpty() {
    data::TcxCustomDataController* controller = DataController();
    // A view with no data controller counts as empty too.
    return !controller || controller->RowTotal() == 0;
}

}  // namespace grid
