// The table view's hit tests: copying their data and the drag objects they
// start.
#include "ui/grid/table/table_hit_tests.h"

#include "ui/grid/core/grid_view.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_item.h"

namespace grid {

TcxGridTableDragObjectClasses& GridTableDragObjectClasses() {
    // Built on the first call, so code running during static initialization can already use it.
    // Callers share this one object and may change it through the reference.
    static TcxGridTableDragObjectClasses classes;
    return classes;
}

void TcxCustomGridColumnHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridViewHitTest::Assign(source);
    // A source of another kind passes on only the base part, and the column fields here keep their
    // former values.
    if (auto* column = dynamic_cast<TcxCustomGridColumnHitTest*>(source)) {
        Column = column->Column;
        ColumnContainerKind = column->ColumnContainerKind;
    }
}

foundation::TcxDragAndDropObjectClass TcxGridColumnHeaderHitTest::DragAndDropObjectClass() {
    // A null class means no drag starts, as for a missing or fixed column.
    if (!Column || !Column->IsMovable()) return nullptr;
    // The view's own controller chooses the class first; the shared default serves when there is
    // no hit view or its controller is of another type.
    if (auto* controller = HitView() ? dynamic_cast<TcxGridTableController*>(HitView()->Controller()) : nullptr)
        return controller->GetColumnHeaderMovingObjectClass();
    return GridTableDragObjectClasses().ColumnMoving;
}

void TcxGridFooterCellHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridColumnHitTest::Assign(source);
    // The summary item is copied only from another footer cell hit.
    if (auto* cell = dynamic_cast<TcxGridFooterCellHitTest*>(source)) SummaryItem = cell->SummaryItem;
}

void TcxGridRowIndicatorHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxGridRecordHitTest::Assign(source);
    if (auto* indicator = dynamic_cast<TcxGridRowIndicatorHitTest*>(source)) MultiSelect = indicator->MultiSelect;
}

void TcxGridGroupSummaryHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxGridRecordHitTest::Assign(source);
    if (auto* summary = dynamic_cast<TcxGridGroupSummaryHitTest*>(source)) SummaryItem = summary->SummaryItem;
}

}  // namespace grid
