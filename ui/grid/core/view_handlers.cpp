// The parts of a view as the view framework knows them.
#include "ui/grid/core/view_handlers.h"

#include "ui/data/controller/data_controller.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

using platform::TRect;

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
    return grid ? grid->Painter() : nullptr;
}

void TcxGridViewHandler::LockUpdates() { view_->LockUpdates(); }
void TcxGridViewHandler::UnlockUpdates() { view_->UnlockUpdates(); }

bool TcxCustomGridViewData::IsEmpty() {
    data::TcxCustomDataController* controller = DataController();
    return !controller || controller->RowTotal() == 0;
}

// --- Painter -----------------------------------------------------------------------------

void TcxCustomGridPainter::Paint() {
    TcxGridSite* site = Site();
    if (!site) return;
    foundation::TcxStyleParams params;
    OwnerView()->Styles()->ResolveViewParams(TcxCustomGridViewStyles::vsBackground, nullptr, nullptr, params);
    site->Canvas()->FillRectWithParams(site->ClientRect(), params);
}

void TcxCustomGridPainter::Invalidate() {
    if (TcxGridSite* site = Site()) site->Invalidate();
}

void TcxCustomGridPainter::InvalidateRect(const TRect& rect) {
    if (TcxGridSite* site = Site()) site->InvalidateArea(rect, false);
}

void TcxCustomGridPainter::InvalidateRegion(foundation::TcxRegion* region) {
    if (TcxGridSite* site = Site()) site->InvalidateRegion(region, false);
}

// --- View info and site ------------------------------------------------------------------

TcxCustomGridViewInfo::TcxCustomGridViewInfo(TcxCustomGridView* view)
    : Derive(view), site_(new TcxGridSite(this)) {}

TcxCustomGridViewInfo::~TcxCustomGridViewInfo() { platform::TObject::Free(site_); }

void TcxCustomGridViewInfo::Calculate(const TRect& bounds) {
    calculating_ = true;
    try {
        bounds_ = bounds;
        DoCalculate();
    } catch (...) {
        calculating_ = false;
        throw;
    }
    calculating_ = false;
}

void TcxCustomGridViewInfo::UpdateVisibility(bool visible) {
    TcxCustomGrid* grid = Control();
    if (visible && grid) {
        site_->SetParent(grid);
        site_->SetBoundsRect(grid->GridLayout()->ClientBounds());
        site_->SetVisible(true);
    } else {
        site_->SetVisible(false);
    }
}

TcxGridSite::TcxGridSite(TcxCustomGridViewInfo* viewInfo) : Derive(nullptr), viewInfo_(viewInfo) {
    SetVisible(false);
}

TcxCustomGridView* TcxGridSite::GridView() const { return viewInfo_->OwnerView(); }

void TcxGridSite::Paint() {
    if (TcxCustomGridPainter* painter = GridView()->Painter()) painter->Paint();
}

}  // namespace grid
