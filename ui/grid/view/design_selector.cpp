// The design selector and the design controllers.
#include "ui/grid/view/design_selector.h"

#include <map>

#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/region.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// The function-local static builds the map on first use, so calls made during static
// initialisation still find it ready. It holds plain pointers keyed by the grid's address and owns
// neither side; an entry lives until SetGridDesigner is called with null for that grid.
std::map<TcxCustomGrid*, IcxGridDesigner*>& Designers() {
    static std::map<TcxCustomGrid*, IcxGridDesigner*> designers;
    return designers;
}

}  // namespace

IcxGridDesigner* GridDesigner(TcxCustomGrid* grid) {
    // A find rather than operator[], which would insert a null entry for each grid merely asked
    // about.
    auto it = Designers().find(grid);
    return it == Designers().end() ? nullptr : it->second;
}

// Null detaches, so the map holds no null designers; erasing a grid that has no entry does
// nothing. A second designer for the same grid replaces the first.
void SetGridDesigner(TcxCustomGrid* grid, IcxGridDesigner* designer) {
    if (designer)
        Designers()[grid] = designer;
    else
        Designers().erase(grid);
}

// --- Design controllers ------------------------------------------------------------------

IcxGridDesigner* TcxCustomGridDesignController::Designer() { return GridDesigner(GetControl()); }

bool TcxCustomGridDesignController::IsObjectSelected(platform::TObject* object) {
    IcxGridDesigner* designer = Designer();
    return designer && designer->IsObjectSelected(GetDesignObject(object));
}

void TcxCustomGridDesignController::SelectObject(platform::TObject* object, bool clearSelection) {
    if (IcxGridDesigner* designer = Designer()) designer->SelectObject(GetDesignObject(object), clearSelection);
}

// The mapping overwrites the caller's vector, so after the call it holds the design objects and
// not the ones passed in. Without a designer it is left as it was. Two objects that map to the
// same design object both stay in the list.
void TcxCustomGridDesignController::SelectObjects(std::vector<platform::TObject*>& objects) {
    IcxGridDesigner* designer = Designer();
    if (!designer) return;
    for (platform::TObject*& object : objects) object = GetDesignObject(object);
    designer->SelectObjects(objects);
}

void TcxCustomGridDesignController::UnselectObject(platform::TObject* object) {
    if (IcxGridDesigner* designer = Designer()) designer->UnselectObject(GetDesignObject(object));
}

TcxCustomGrid* TcxGridViewDesignController::GetControl() { return controller_->OwnerView()->GridControl(); }

// Objects of a pattern view are already the ones the designer works on and pass through unchanged;
// those of any other view are exchanged for their counterparts by the controller.
platform::TObject* TcxGridViewDesignController::GetDesignObject(platform::TObject* object) {
    if (controller_->OwnerView()->IsPattern()) return object;
    return controller_->GetPatternObject(object);
}

// --- Selector ----------------------------------------------------------------------------

TcxGridDesignSelectorViewInfo::TcxGridDesignSelectorViewInfo(TcxCustomGridViewInfo* viewInfo) : Derive(viewInfo) {}

TcxGridDesignSelectorViewInfo::~TcxGridDesignSelectorViewInfo() = default;

TcxGridCellPainterClass TcxGridDesignSelectorViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridDesignSelectorPainter>;
}

// The triangle is built at the origin and then shifted to the cell's place. A 20 by 20 cell at
// (100, 50) gives corners (0,0), (20,0), (0,20), which move to (100,50), (120,50), (100,70). The
// base call comes first, and each new layout replaces the previous region, so hit tests and
// painting follow the latest bounds.
void TcxGridDesignSelectorViewInfo::BoundsCalculated() {
    TcxCustomGridViewCellViewInfo::BoundsCalculated();
    const TPoint corners[3] = {{0, 0}, {CellBounds.Width(), 0}, {0, CellBounds.Height()}};
    region_ = std::make_unique<foundation::TcxRegion>(platform::CreatePolygonRgn(corners, 3, platform::WINDING));
    region_->Shift(CellBounds.Left, CellBounds.Top);
}

// Only the upper left triangle counts, so a point in the other half of the cell's rectangle
// misses. Before the first layout there is no region and no point hits.
bool TcxGridDesignSelectorViewInfo::HasPoint(const TPoint& p) { return region_ && region_->PtInRegion(p); }

// The question goes through the design controller, which maps the view first, so a clone's
// selector shows as selected when its pattern is. A missing controller or design controller means
// not selected.
bool TcxGridDesignSelectorViewInfo::IsViewSelected() {
    TcxCustomGridController* controller = OwnerViewInfo()->Controller();
    TcxGridViewDesignController* design = controller ? controller->DesignController() : nullptr;
    return design && design->IsObjectSelected(GridView());
}

void TcxGridDesignSelectorViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    static const platform::TColor colors[2][2] = {{0x8DD5FF, 0x68B7F9}, {0xE4C19D, 0xD69E67}};
    static const platform::TColor textColors[2][2] = {{0x3695F2, 0x3695F2}, {0xAF8C68, 0x808080}};
    const int selected = IsViewSelected() ? 1 : 0;
    const int hot = CellState() == gcsHot ? 1 : 0;
    params.Color = colors[selected][hot];
    params.TextColor = textColors[selected][hot];
    if (foundation::TcxCanvas* canvas = GetCanvas()) {
        // Rounds both colours to ones the device can show, which matters on palette displays.
        // Without a canvas the table values stand.
        params.Color = static_cast<platform::TColor>(platform::GetNearestColor(canvas->DCHandle(), params.Color));
        params.TextColor = static_cast<platform::TColor>(platform::GetNearestColor(canvas->DCHandle(), params.TextColor));
    }
}

// A plain left press selects this view alone, as clearSelection is true; with Shift held it is
// false and the view joins the current selection. Other buttons keep the base behaviour.
bool TcxGridDesignSelectorViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                              platform::TShiftState shift) {
    if (button != platform::mbLeft) return TcxCustomGridViewCellViewInfo::MouseDown(hitTest, button, shift);
    TcxCustomGridController* controller = OwnerViewInfo()->Controller();
    if (TcxGridViewDesignController* design = controller ? controller->DesignController() : nullptr)
        design->SelectObject(GridView(), !(shift & platform::ssShift));
    // The result is true even when no design controller was found to do the selecting.
    return true;
}

void TcxGridDesignSelectorPainter::ExcludeFromClipping() {
    if (foundation::TcxRegion* region = Selector()->Region()) {
        // ApplyClipRegion is given a released pointer, so the caller no longer holds that region.
        // A copy is handed over because the view info keeps its own region for later hit tests and
        // painting.
        auto copy = std::make_unique<foundation::TcxRegion>();
        copy->CombineWith(*region, foundation::roSet);
        PaintCanvas()->ApplyClipRegion(copy.release(), foundation::roSubtract);
    }
}

void TcxGridDesignSelectorPainter::DoPaint() {
    TcxGridDesignSelectorViewInfo* selector = Selector();
    foundation::TcxRegion* region = selector->Region();
    if (!region) return;
    // The parameters follow the hot and selected state of this very paint.
    foundation::TcxStyleParams params;
    selector->GetViewParams(params);
    foundation::TcxCanvas* canvas = PaintCanvas();
    canvas->FillAndFrameRegion(region, params.Color, params.TextColor);
    const TRect& b = selector->CellBounds;
    // For a 20 by 20 cell at the origin this is (3, 3, 12, 12). The larger inset on the right and
    // bottom keeps the drawing inside the slanted edge.
    TRect r{b.Left + 3, b.Top + 3, b.Right - 8, b.Bottom - 8};
    canvas->FillWithColor({r.Left, r.Top, r.Left + 1, r.Bottom}, params.TextColor);
    const int lines = r.Height() / 2;
    int right = r.Right;
    // Each line lies two pixels below the last and ends two pixels earlier, so the ends run
    // parallel to the slanted edge. With the 20 by 20 cell the height of 9 gives four lines, at y
    // = 3, 5, 7 and 9, ending at x = 12, 10, 8 and 6. The test skips lines that a smaller cell
    // would shrink to nothing.
    for (int i = 0; i < lines; ++i) {
        const int y = r.Top + 2 * i;
        if (right > r.Left + 1) canvas->FillWithColor({r.Left + 1, y, right, y + 1}, params.TextColor);
        right -= 2;
    }
}

}  // namespace grid
