// Design time only: the corner triangle that selects a view, its painter,
// and the design controllers that reach the form designer (mapping a clone's
// objects to its pattern's). A running program never makes any of them.
#pragma once

#include <memory>
#include <vector>

#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace foundation {
class TcxRegion;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridController;

// The form designer as the grid sees it.
class IcxGridDesigner {
public:
    virtual bool IsObjectSelected(platform::TObject* object) = 0;
    virtual void SelectObject(platform::TObject* object, bool clearSelection) = 0;
    // The objects arrive already mapped when the call comes through a design controller.
    virtual void SelectObjects(const std::vector<platform::TObject*>& objects) = 0;
    virtual void UnselectObject(platform::TObject* object) = 0;

protected:
    // Protected and not virtual, so a designer cannot be deleted through this interface; whoever
    // made it keeps ownership.
    ~IcxGridDesigner() = default;
};

// The designer attached to a grid (null: none).
IcxGridDesigner* GridDesigner(TcxCustomGrid* grid);
// Only the pointer is kept, so a designer has to be detached with null before it is destroyed, and
// a grid's entry removed before the grid goes.
void SetGridDesigner(TcxCustomGrid* grid, IcxGridDesigner* designer);

// Base of the design controllers. A derived class says which grid is meant and how an object maps
// to its design object; the selection calls here combine the two and forward to the designer.
class TcxCustomGridDesignController : public platform::Derive<TcxCustomGridDesignController, platform::TObject> {
public:
    virtual TcxCustomGrid* GetControl() = 0;
    // The identity mapping, which TcxGridDesignController keeps and TcxGridViewDesignController
    // replaces.
    virtual platform::TObject* GetDesignObject(platform::TObject* object) { return object; }
    // Each maps the object first; nothing (false) without a designer.
    bool IsObjectSelected(platform::TObject* object);
    void SelectObject(platform::TObject* object, bool clearSelection);
    // Not const: the elements are replaced by their design objects in place, so pass a copy if the
    // originals are still needed.
    void SelectObjects(std::vector<platform::TObject*>& objects);
    void UnselectObject(platform::TObject* object);

private:
    // Looked up afresh on each call, so attaching or detaching a designer takes effect at once.
    IcxGridDesigner* Designer();
};

class TcxGridDesignController : public platform::Derive<TcxGridDesignController, TcxCustomGridDesignController> {
public:
    explicit TcxGridDesignController(TcxCustomGrid* grid) : grid_(grid) {}
    TcxCustomGrid* GetControl() override { return grid_; }

private:
    TcxCustomGrid* grid_;
};

// Serves one view through its controller. The grid is reached from the controller's view at each
// call and not stored, and the controller is borrowed, so it must outlive this object.
class TcxGridViewDesignController
    : public platform::Derive<TcxGridViewDesignController, TcxCustomGridDesignController> {
public:
    explicit TcxGridViewDesignController(TcxCustomGridController* controller) : controller_(controller) {}
    TcxCustomGridController* Controller() const { return controller_; }
    TcxCustomGrid* GetControl() override;
    platform::TObject* GetDesignObject(platform::TObject* object) override;

private:
    TcxCustomGridController* controller_;
};

// The selector cell. Layout turns its bounds into a triangular region, which then serves both the
// hit test and the painter, so what is drawn and what can be clicked agree.
class TcxGridDesignSelectorViewInfo
    : public platform::Derive<TcxGridDesignSelectorViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxGridDesignSelectorViewInfo(TcxCustomGridViewInfo* viewInfo);
    // Defined in the source file, because the unique_ptr needs the complete TcxRegion to delete it
    // and this header only declares the class.
    ~TcxGridDesignSelectorViewInfo() override;
    foundation::TcxRegion* Region() const { return region_.get(); }
    bool IsViewSelected();

    int CalculateWidth() override { return 20; }
    int CalculateHeight() override { return 20; }
    TcxCustomGridHitTestClass GetHitTestClass() override { return &TcxGridDesignSelectorHitTest::StaticClass(); }
    bool CanPress() override { return true; }
    TcxGridCellPainterClass GetPainterClass() override;
    void BoundsCalculated() override;
    bool HasPoint(const platform::TPoint& p) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;

private:
    // Null until BoundsCalculated has run; HasPoint and the painter check for that.
    std::unique_ptr<foundation::TcxRegion> region_;
};

class TcxGridDesignSelectorPainter : public platform::Derive<TcxGridDesignSelectorPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void ExcludeFromClipping() override;
    bool ExcludeFromClipRect() override { return true; }
    void DoPaint() override;

private:
    TcxGridDesignSelectorViewInfo* Selector() const {
        // An unchecked cast: it holds because the selector view info names this painter in
        // GetPainterClass. Using the painter with another kind of cell would be undefined
        // behaviour.
        return static_cast<TcxGridDesignSelectorViewInfo*>(PaintedCell());
    }
};

}  // namespace grid
