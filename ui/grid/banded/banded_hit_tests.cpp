// The banded view's hit tests.
#include "ui/grid/banded/banded_hit_tests.h"

#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_drag_objects.h"

namespace grid {

// Copies band hits from one hit test to another and picks the drag each header part starts: Assign
// runs the base copy first, then takes over band fields only when a dynamic_cast finds them in the
// source.
void TcxCustomGridBandHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridViewHitTest::Assign(source);
    if (auto* band = dynamic_cast<TcxCustomGridBandHitTest*>(source)) {
        Band = band->Band;
        BandContainerKind = band->BandContainerKind;
    }
}

void TcxGridBandHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridBandHitTest::Assign(source);
    // A source of another kind leaves the row index as it was.
    if (auto* band = dynamic_cast<TcxGridBandHitTest*>(source)) VisibleRowIndex = band->VisibleRowIndex;
}

foundation::TcxDragAndDropObjectClass TcxGridBandHeaderHitTest::DragAndDropObjectClass() {
    // A header without a band, or one whose band may not move, starts no drag.
    return Band && Band->CanMove() ? BandHeaderMovingObjectClass() : nullptr;
}

foundation::TcxDragAndDropObjectClass TcxGridBandHeaderSizingEdgeHitTest::DragAndDropObjectClass() {
    return Band && Band->CanSize() ? BandSizingObjectClass() : nullptr;
}

foundation::TcxDragAndDropObjectClass TcxGridBandedColumnHeaderHorzSizingEdgeHitTest::DragAndDropObjectClass() {
    return BandedColumnHorzSizingObjectClass();
}

foundation::TcxDragAndDropObjectClass TcxGridBandedColumnHeaderVertSizingEdgeHitTest::DragAndDropObjectClass() {
    return ColumnVertSizingObjectClass();
}

}  // namespace grid
