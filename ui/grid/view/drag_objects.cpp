// The grid's drag-and-drop object bases.
#include "ui/grid/view/drag_objects.h"

#include "platform/forms/control_types.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/grid_controller.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// Takes a drag in a grid site from the press to the drop, telling the view's controller and the
// library base of each stage. Init stores the press point before the drag begins, because the
// moving object places its drag image by it. BeginDragAndDrop then creates the image and two
// arrows, DragAndDrop moves the image, DirtyChanged and DestinationChanged show or hide what is
// due, and EndDragAndDrop frees it all. Subclasses say which item moves, whether it has a
// destination and where the arrows point.
TcxCustomGridDragAndDropObject::TcxCustomGridDragAndDropObject(foundation::TcxControl* control) : Derive(control) {}

// The cast is unchecked, so the control must be a TcxGridSite; the three accessors below start
// from it and test nothing for null on the way.
TcxGridSite* TcxCustomGridDragAndDropObject::Site() const { return static_cast<TcxGridSite*>(Control()); }
TcxCustomGridView* TcxCustomGridDragAndDropObject::GridView() const { return Site()->GridView(); }
TcxCustomGridController* TcxCustomGridDragAndDropObject::Controller() const { return GridView()->Controller(); }
TcxCustomGridViewInfo* TcxCustomGridDragAndDropObject::ViewInfo() const { return GridView()->ViewInfo(); }

// An override that reads its item from the hit test must still call this, as sourcePoint_ is
// private and InitDragImage needs it.
void TcxCustomGridDragAndDropObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    (void)hitTest;
    sourcePoint_ = sourcePoint;
}

void TcxCustomGridDragAndDropObject::BeginDragAndDrop() {
    Controller()->BeginDragAndDrop();
    TcxDragAndDropObject::BeginDragAndDrop();
}

// The controller runs second and gets the same reference, so it can overturn the base's answer:
// true from the base and false from the controller ends as false.
void TcxCustomGridDragAndDropObject::DragAndDrop(const TPoint& p, bool& accepted) {
    TcxDragAndDropObject::DragAndDrop(p, accepted);
    Controller()->DragAndDrop(p, accepted);
}

void TcxCustomGridDragAndDropObject::EndDragAndDrop(bool accepted) {
    Controller()->EndDragAndDrop(accepted);
    TcxDragAndDropObject::EndDragAndDrop(accepted);
}

// --- Moving ------------------------------------------------------------------------------

TcxCustomGridMovingObject::TcxCustomGridMovingObject(foundation::TcxControl* control) : Derive(control) {}

TcxCustomGridMovingObject::~TcxCustomGridMovingObject() = default;

TcxGridArrowClass TcxCustomGridMovingObject::GetArrowClass() {
    return [](bool transparent) { return new foundation::TcxDragAndDropArrow(transparent); };
}

TcxGridDragImageClass TcxCustomGridMovingObject::GetDragImageClass() {
    return [] { return new foundation::TcxDragImage(); };
}

void TcxCustomGridMovingObject::GetArrowAreaBounds(TRect& r) { r = ViewInfo()->ClientBounds(); }

// A cell wins over the customization form, and with neither the rectangle is empty. List box items
// are mapped to site coordinates: an item at (0, 40) in a list box 300 right of and 50 below the
// site's origin starts at (300, 90).
void TcxCustomGridMovingObject::GetMovedItemBounds(TRect& r) {
    if (TcxCustomGridCellViewInfo* cell = GetMovedItemCell()) {
        r = cell->CellBounds;
    } else if (IsFromCustomizationForm()) {
        platform::TWinControl* listBox = GetCustomizationListBox();
        const TRect item = ListBoxItemBounds();
        r = listBox ? foundation::MapRectBetweenWindows(item, listBox->Handle(), Site()->Handle()) : TRect{};
    } else {
        r = {};
    }
}

void TcxCustomGridMovingObject::InitDragImage() {
    TRect bounds;
    GetMovedItemBounds(bounds);
    // The image keeps the point it was grabbed by under the mouse.
    dragImage_->Init(bounds, SourcePoint());
    foundation::TcxCanvas* canvas = dragImage_->ImageCanvas();
    if (TcxCustomGridCellViewInfo* cell = GetMovedItemCell()) {
        const TPoint origin = canvas->WindowOrg();
        // The cell paints at its own position in the view, so the origin moves there: with an
        // origin of (0, 0), a cell at (120, 40) lands on the image's (0, 0).
        canvas->SetWindowOrg({origin.X + cell->CellBounds.Left, origin.Y + cell->CellBounds.Top});
        cell->Paint(canvas);
        canvas->SetWindowOrg(origin);
    } else if (IsFromCustomizationForm()) {
        PaintListBoxItem(canvas, {0, 0, bounds.Width(), bounds.Height()}, movedItem_);
    }
}

void TcxCustomGridMovingObject::BeginDragAndDrop() {
    // The image must come before the arrows, which take their transparency from it.
    dragImage_.reset(GetDragImageClass()());
    InitDragImage();
    const bool transparent = dragImage_->AlphaBlended();
    for (auto& arrow : arrows_) arrow.reset(GetArrowClass()(transparent));
    if (TcxCustomGrid* grid = GridView()->GridControl()) grid->Update();
    TcxCustomGridDragAndDropObject::BeginDragAndDrop();
}

void TcxCustomGridMovingObject::DirtyChanged() {
    if (!dragImage_) return;
    if (Dirty()) {
        HideArrows();
        dragImage_->SetDragImageVisible(false);
    } else {
        ShowArrows();
        dragImage_->SetDragImageVisible(true);
    }
}

void TcxCustomGridMovingObject::ShowArrows() {
    // A destination can change while no drag runs; the arrows are created and freed together, so
    // testing the first is enough.
    if (!arrows_[0]) return;
    if (!HasDestination()) {
        HideArrows();
        return;
    }
    TRect area;
    GetArrowAreaBounds(area);
    const bool vertical = UsesVerticalArrows();
    const foundation::TcxArrowPlace places[2] = {
        vertical ? foundation::TcxArrowPlace::apTop : foundation::TcxArrowPlace::apLeft,
        vertical ? foundation::TcxArrowPlace::apBottom : foundation::TcxArrowPlace::apRight};
    for (int i = 0; i < 2; ++i) {
        TRect target;
        GetArrowPlace(places[i], target);
        arrows_[i]->Init(Site(), target, places[i], area);
        arrows_[i]->SetDragImageVisible(true);
    }
}

void TcxCustomGridMovingObject::HideArrows() {
    for (auto& arrow : arrows_)
        if (arrow) arrow->SetDragImageVisible(false);
}

void TcxCustomGridMovingObject::DragAndDrop(const TPoint& p, bool& accepted) {
    TcxCustomGridDragAndDropObject::DragAndDrop(p, accepted);
    if (dragImage_) dragImage_->MoveTo(Site()->ClientToScreen(p));
}

platform::TCursor TcxCustomGridMovingObject::GetDragAndDropCursor(bool accepted) {
    if (accepted) return platform::crArrow;
    return CanRemove() ? GridRemoveCursor : GridNoDropCursor;
}

// The pictures go last, so the controller and the base can still use them while ending. Null
// pointers then make later DirtyChanged and DestinationChanged calls do nothing.
void TcxCustomGridMovingObject::EndDragAndDrop(bool accepted) {
    TcxCustomGridDragAndDropObject::EndDragAndDrop(accepted);
    for (auto& arrow : arrows_) arrow.reset();
    dragImage_.reset();
}

}  // namespace grid
