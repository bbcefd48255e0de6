// Column sizing by its header's right edge: the width clamped by the
// header's limits, the inverted mark, and the width set by the user at the
// end of the drag.
#include "ui/grid/table/column_sizing.h"

#include <algorithm>
#include <climits>

#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/hit_tests.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Common ------------------------------------------------------------------------------

void TcxCustomGridSizingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    // The drag begins with the destination on the source point, so GetDelta is 0 and
    // GetCurrentSize equals the start size until the mouse moves along the sizing axis.
    TcxCustomGridDragAndDropObject::Init(sourcePoint, hitTest);
    destX_ = sourcePoint.X;
    destY_ = sourcePoint.Y;
}

void TcxCustomGridSizingObject::SetDestPoint(int x, int y) {
    // DragAndDrop passes the old coordinate for the axis that is not sized, so a mouse moving
    // straight down during column sizing ends here and the mark is not redrawn.
    if (x == destX_ && y == destY_) return;
    // Going dirty takes the mark off the canvas through DirtyChanged. It is drawn again, from the
    // new destination, once the object is clean.
    SetDirty(true);
    destX_ = x;
    destY_ = y;
}

int TcxCustomGridSizingObject::GetDelta() {
    // Only the sizing axis counts. With a source X of 200 and a destination X of 230 the delta is
    // 30, so a start size of 100 becomes 130; dragging back past the source gives a negative
    // delta.
    return IsHorizontal() ? destX_ - SourcePoint().X : destY_ - SourcePoint().Y;
}

// Horizontal: a line at the sized item's left plus the size, from its top
// to the bottom of the records; vertical: across the view at its top plus
// the size.
bool TcxCustomGridSizingObject::GetSizingMarkBounds(TRect& r) {
    TRect item;
    if (!GetSizingItemBounds(item)) return false;
    TcxCustomGridViewInfo* viewInfo = ViewInfo();
    const TRect& client = viewInfo->ClientBounds();
    // The size comes from the virtual method, so the mark stops at the limits a descendant sets
    // even when the mouse goes beyond them.
    const int size = GetCurrentSize();
    if (IsHorizontal()) {
        int bottom = client.Bottom;
        if (auto* table = dynamic_cast<TcxCustomGridTableViewInfo*>(viewInfo)) bottom -= table->PartsHeight(gpaBottom);
        // The right edge is exclusive, so the line is one pixel wide and covers the last pixel of
        // the new size: an item at 50 with a size of 100 gives 149 to 150.
        r = {item.Left + size - 1, item.Top, item.Left + size, bottom};
    } else {
        r = {client.Left, item.Top + size - 1, client.Right, item.Top + size};
    }
    return true;
}

void TcxCustomGridSizingObject::HideMark() {
    // Inverting the same rectangle twice restores its pixels, so the flag must tell exactly
    // whether the mark is on the canvas. An extra call without this test would draw a mark instead
    // of removing it.
    if (!markShown_) return;
    markShown_ = false;
    if (Canvas()) Canvas()->InvertRect(mark_);
}

// The mark is taken off when the object goes dirty and put where it now
// belongs when it is clean again.
void TcxCustomGridSizingObject::DirtyChanged() {
    if (Dirty()) {
        HideMark();
        return;
    }
    // A mark still shown has to go before GetSizingMarkBounds overwrites mark_, which is the only
    // record of the inverted pixels. If the item is gone, the method leaves with no mark shown.
    HideMark();
    if (!Canvas() || !GetSizingMarkBounds(mark_)) return;
    Canvas()->InvertRect(mark_);
    markShown_ = true;
}

void TcxCustomGridSizingObject::DragAndDrop(const TPoint& p, bool& accepted) {
    if (IsHorizontal())
        SetDestPoint(p.X, destY_);
    else
        SetDestPoint(destX_, p.Y);
    // Sizing accepts the drag at whatever point the mouse is; the limits are applied to the size,
    // not to the pointer.
    accepted = true;
    TcxCustomGridDragAndDropObject::DragAndDrop(p, accepted);
}

platform::TCursor TcxCustomGridSizingObject::GetDragAndDropCursor(bool) {
    return IsHorizontal() ? GridHorzSizeCursor : GridVertSizeCursor;
}

// --- Column width ------------------------------------------------------------------------

TcxGridTableView* TcxGridColumnHorzSizingObject::TableView() const {
    return dynamic_cast<TcxGridTableView*>(GridView());
}

TcxGridColumn* TcxGridColumnHorzSizingObject::Column() {
    TcxGridTableView* view = TableView();
    // The stored pointer is handed out only while the view still lists the column, so callers have
    // to ask again after any step that may remove it.
    return view && column_ && view->IndexOfItem(column_) >= 0 ? column_ : nullptr;
}

// Looked up afresh each time: every calculation makes the headers anew.
TcxGridColumnHeaderViewInfo* TcxGridColumnHorzSizingObject::ColumnHeader() {
    TcxGridColumn* column = Column();
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    TcxGridHeaderViewInfo* header = viewInfo ? viewInfo->HeaderViewInfo() : nullptr;
    if (!column || !header) return nullptr;
    for (int i = 0; i < header->Count(); ++i)
        if (TcxGridColumnHeaderViewInfo* item = header->Items(i); item->Column() == column) return item;
    return nullptr;
}

void TcxGridColumnHorzSizingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(sourcePoint, hitTest);
    auto* hit = dynamic_cast<TcxCustomGridColumnHitTest*>(hitTest);
    // Without a column hit the pointer stays null, ColumnHeader finds nothing, and the drag ends
    // without setting a width.
    column_ = hit ? dynamic_cast<TcxGridColumn*>(hit->Column) : nullptr;
}

bool TcxGridColumnHorzSizingObject::GetSizingItemBounds(TRect& r) {
    TcxGridColumnHeaderViewInfo* header = ColumnHeader();
    if (!header) return false;
    r = header->CellBounds;
    // The mark is placed at this left edge plus the size, so the additional width at the left is
    // skipped here.
    r.Left += header->AdditionalWidthAtLeft;
    return true;
}

// Never below the column's minimum (with the first column's indent) nor
// above what the header leaves it.
int TcxGridColumnHorzSizingObject::GetCurrentSize() {
    const int size = TcxCustomGridSizingObject::GetCurrentSize();
    TcxGridColumnHeaderViewInfo* header = ColumnHeader();
    if (!header) return size;
    const int minimum = header->Container()->GetColumnMinWidth(header->Column());
    // std::clamp needs its lower bound not above its upper one, so the minimum wins when the
    // header leaves less room: a minimum of 40 and a maximum of 30 both become 40.
    const int maximum = std::max(header->GetMaxWidth(), minimum);
    return std::clamp(size, minimum, maximum);
}

void TcxGridColumnHorzSizingObject::BeginDragAndDrop() {
    // The start is the width as laid out now, which includes the indent that EndDragAndDrop takes
    // off again.
    if (TcxGridColumnHeaderViewInfo* header = ColumnHeader()) SetStartSize(header->CalculateWidth());
    if (TcxGridTableView* view = TableView()) view->SetItemBeingSized(Column());
    TcxCustomGridSizingObject::BeginDragAndDrop();
}

void TcxGridColumnHorzSizingObject::EndDragAndDrop(bool accepted) {
    TcxGridTableView* view = TableView();
    // The size, the header and the indent are read while the layout the user dragged in still
    // stands. After the inherited call the header pointer is only tested for null, not used,
    // because a new calculation replaces the headers.
    const int size = GetCurrentSize();
    TcxGridColumnHeaderViewInfo* header = ColumnHeader();
    const int indent = header ? header->CalculateWidth() - header->RealWidth() : 0;
    if (view) view->SetItemBeingSized(nullptr);
    TcxCustomGridSizingObject::EndDragAndDrop(accepted);
    TcxGridColumn* column = Column();
    // A drag that ends at its starting size sets nothing, so a mere click on the edge does not
    // count as sizing by the user.
    if (!accepted || !column || !header || size == StartSize()) return;
    // The column stores its width without the indent. With a calculated width of 120 and a real
    // width of 100 the indent is 20, so a dragged size of 150 sets 130.
    column->SetWidthByUser(size - indent);
    // Setting the width may lead to the column leaving the view, so it is looked up once more
    // before the view is told about it.
    if (!Column()) return;
    view->DoColumnSizeChanged(column);
}

// --- Row height --------------------------------------------------------------------------

void TcxGridRowSizingObject::Init(const TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) {
    TcxCustomGridSizingObject::Init(sourcePoint, hitTest);
    auto* hit = dynamic_cast<TcxGridRecordHitTest*>(hitTest);
    // -1 stands for no row; RowViewInfo then returns null and the drag sizes nothing.
    row_ = hit ? hit->RecordIndex : -1;
}

TcxCustomGridRowViewInfo* TcxGridRowSizingObject::RowViewInfo() {
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo());
    TcxCustomGridRecordsViewInfo* records = viewInfo ? viewInfo->RecordsViewInfo() : nullptr;
    if (!records || row_ < 0) return nullptr;
    // A row outside the current layout has a negative list index. The cast also gives null for a
    // record that is not a row.
    const int index = records->GetListIndex(row_);
    return index < 0 ? nullptr : dynamic_cast<TcxCustomGridRowViewInfo*>(records->ExistingItem(index));
}

// Dragging up past the row's top would give a negative height: a start of 20 and a delta of -35
// make -15, which becomes 1.
int TcxGridRowSizingObject::GetCurrentSize() { return std::max(TcxCustomGridSizingObject::GetCurrentSize(), 1); }

bool TcxGridRowSizingObject::GetSizingItemBounds(TRect& r) {
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    if (!row) return false;
    r = row->CellBounds;
    return true;
}

void TcxGridRowSizingObject::BeginDragAndDrop() {
    if (TcxCustomGridRowViewInfo* row = RowViewInfo()) SetStartSize(row->GetRowHeight());
    TcxCustomGridSizingObject::BeginDragAndDrop();
}

void TcxGridRowSizingObject::EndDragAndDrop(bool accepted) {
    const int size = GetCurrentSize();
    TcxCustomGridSizingObject::EndDragAndDrop(accepted);
    // The row is looked up after the inherited call, so the height goes to the view info that
    // exists now and not to one replaced in the meantime.
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    if (accepted && row && size != StartSize()) row->SetRowHeight(size);
}

namespace {

std::unique_ptr<foundation::TcxDragAndDropObject> NewColumnHorzSizingObject(foundation::TcxControl* control) {
    return std::make_unique<TcxGridColumnHorzSizingObject>(control);
}

std::unique_ptr<foundation::TcxDragAndDropObject> NewRowSizingObject(foundation::TcxControl* control) {
    return std::make_unique<TcxGridRowSizingObject>(control);
}

}  // namespace

void RegisterColumnSizingObject() {
    // The drag classes hold plain function pointers, so until this has run these two factories are
    // not the ones used to start a sizing drag.
    GridTableDragObjectClasses().ColumnHorzSizing = &NewColumnHorzSizingObject;
    GridTableDragObjectClasses().RowSizing = &NewRowSizingObject;
}

}  // namespace grid
