// The records tests' fixture.
#include "ui/grid/table/tests/records_test_support.h"

#include <algorithm>

#include "platform/user/input.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {

using platform::TPoint;
using platform::TRect;

// --- Rows --------------------------------------------------------------------------------

TcxGridRecordViewInfoClass TTestRow::GetViewInfoClass() { return &CreateRecordViewInfo<TTestRowViewInfo>; }

// The factory captures nothing and reaches the list through the view data it is handed. Whether a
// row can expand is settled here, when it is made; later changes to the list do not reach existing
// rows.
TcxGridRecordClass TTestRowsViewData::GetRecordClass(const data::TcxRowDescription&) {
    return [](TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& info,
              int index) -> std::unique_ptr<TcxCustomGridRecord> {
        auto row = std::make_unique<TTestRow>(viewData, info, index);
        const auto& expandable = static_cast<TTestRowsViewData*>(viewData)->expandableRows;
        row->expandable = std::find(expandable.begin(), expandable.end(), index) != expandable.end();
        return row;
    };
}

// The cells are made once, from the items visible at this moment, in their visible order. The row
// owns them through plain pointers and deletes them in its destructor.
TTestRowViewInfo::TTestRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record) {
    TcxCustomGridTableView* view = recordsViewInfo->GridView();
    for (int i = 0; i < view->VisibleItemCount(); ++i)
        cells.push_back(new TcxGridTableDataCellViewInfo(this, view->VisibleItems(i)));
}

TTestRowViewInfo::~TTestRowViewInfo() {
    for (TcxGridTableDataCellViewInfo* cell : cells) delete cell;
}

// The button is 9 pixels square and ends 12 pixels from the left edge, inside the indent of 16, so
// it never overlaps a cell.
void TTestRowViewInfo::CalculateExpandButtonBounds(TRect& r) {
    r = {CellBounds.Left + 3, CellBounds.Top + 3, CellBounds.Left + 12, CellBounds.Top + 12};
}

// At least one pixel, as rows are.
int TTestRowViewInfo::CalculateRecordHeight() {
    int height = 1;
    for (TcxGridTableDataCellViewInfo* cell : cells) {
        // A cell is measured before the row has a place, so it gets provisional bounds with its
        // item's width and no height. Calculate sets the real ones later.
        cell->CellBounds = {0, 0, cell->Item()->Width(), 0};
        cell->BoundsCalculated();
        cell->CalculateParams();
        height = std::max(height, cell->CalculateHeight());
    }
    return height;
}

// Items of 120 and 60 pixels make a row of 16 + 120 + 60 = 196.
int TTestRowViewInfo::CalculateWidth() {
    int width = kIndent;
    for (TcxGridTableDataCellViewInfo* cell : cells) width += cell->Item()->Width();
    return width;
}

void TTestRowViewInfo::Calculate(int left, int top, int width, int height) {
    // The base goes first because the lines below read the CellBounds of the row. The cells take
    // their height from there too, not from the argument, which defaults to -1.
    Derive::Calculate(left, top, width, height);
    int x = CellBounds.Left + kIndent;
    for (TcxGridTableDataCellViewInfo* cell : cells) {
        cell->BeforeRecalculation();
        cell->Calculate(x, CellBounds.Top, cell->Item()->Width(), CellBounds.Height());
        x += cell->Item()->Width();
    }
}

// Cell bounds are kept in the same coordinates as the row's, not relative to it, so the cells must
// move along or they would be drawn and hit at the old place.
void TTestRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    for (TcxGridTableDataCellViewInfo* cell : cells) cell->Offset(dx, dy);
}

TcxGridTableDataCellViewInfo* TTestRowViewInfo::GetCellViewInfoOfColumn(TcxCustomGridTableItem* item) {
    for (TcxGridTableDataCellViewInfo* cell : cells)
        if (cell->Item() == item) return cell;
    return nullptr;
}

// An item without a cell in this row gets an empty rectangle.
void TTestRowViewInfo::GetItemCellBounds(TcxCustomGridTableItem* item, TRect& r) {
    TcxGridTableDataCellViewInfo* cell = GetCellViewInfoOfColumn(item);
    r = cell ? cell->CellBounds : TRect{};
}

// The cells are asked first, since they lie within the row; the row itself answers only where no
// cell does, as in the indent.
TcxCustomGridHitTest* TTestRowViewInfo::GetHitTest(const TPoint& p) {
    for (TcxGridTableDataCellViewInfo* cell : cells)
        if (TcxCustomGridHitTest* hitTest = cell->GetHitTest(p)) return hitTest;
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TTestRowViewInfo::GetPainterClass() { return &CreateCellPainter<TTestRowPainter>; }

void TTestRowPainter::DrawContent() {
    Derive::DrawContent();
    // The fill covers the whole row, indent included, so the cells have to be painted after it.
    PaintCanvas()->FillWithColor(RecordViewInfo()->CellBounds, platform::clWindow);
    for (TcxGridTableDataCellViewInfo* cell : static_cast<TTestRowViewInfo*>(RecordViewInfo())->cells)
        cell->Paint(PaintCanvas());
}

// Rows are placed strictly in order, because each one starts at the bottom of the one before. With
// an area 100 high and rows of 30, the fourth ends at 120 and stops the loop: four rows are in the
// list, but ResetVisibleCount then counts three.
void TTestRecordsViewInfo::CalculateBounds() {
    Derive::CalculateBounds();
    for (int i = 0; TcxCustomGridRecordViewInfo* item = Items(i); ++i) {
        CalculateItem(i);
        if (item->CellBounds.Bottom >= Bounds.Bottom) break;
    }
    ResetVisibleCount();
}

int TTestRecordsViewInfo::GetItemLeft(int) { return Bounds.Left; }

// The first row, or one whose predecessor is not in the list, starts at the top of the area.
int TTestRecordsViewInfo::GetItemTop(int index) {
    TcxCustomGridRecordViewInfo* previous = index > 0 ? ExistingItem(index - 1) : nullptr;
    return previous ? previous->CellBounds.Bottom : Bounds.Top;
}

// The result is the distance the rows move, so its sign is opposite to that of the record count:
// with rows of 20 pixels, 3 gives -60 and -3 gives 60. Both directions measure the entries at the
// front of the list, and missing entries add nothing.
int TTestRecordsViewInfo::GetItemsPixelOffset(int recordCount) {
    int pixels = 0;
    for (int i = 0; i < std::abs(recordCount); ++i)
        if (TcxCustomGridRecordViewInfo* item = ExistingItem(i)) pixels += item->Height();
    return recordCount > 0 ? -pixels : pixels;
}

void TTestRecordsViewInfo::OffsetItem(int index, int pixels) {
    if (TcxCustomGridRecordViewInfo* item = ExistingItem(index)) item->Offset(0, pixels);
}

// Counts the rows from the first on that fit completely. A row ending exactly at the bottom still
// counts; the first missing or overhanging one ends the count.
void TTestRecordsViewInfo::ResetVisibleCount() {
    VisibleCount = 0;
    while (VisibleCount < Count() && ExistingItem(VisibleCount) &&
           ExistingItem(VisibleCount)->CellBounds.Bottom <= Bounds.Bottom)
        ++VisibleCount;
}

// --- Controller --------------------------------------------------------------------------

TTestRecordsController::TTestRecordsController(TcxCustomGridView* view) : Derive(view) {}

TTestRecordsController::~TTestRecordsController() = default;

// The callback runs after the focus has moved, so it sees the record already focused.
void TTestRecordsController::FocusRecordByMouse(TcxCustomGridRecord* record, platform::TShiftState) {
    record->SetFocused(true);
    if (onFocusRecord) onFocusRecord();
}

TcxCustomGridTableItem* TTestRecordsController::EditItem() {
    return static_cast<TcxCustomGridTableView*>(OwnerView())->EditingItem();
}

// No editor is opened; the log gets an entry such as "mouse:Тариф". Without a focused item the
// entry ends at the colon.
void TTestRecordsController::OpenEditor(const std::string& how) {
    auto* view = static_cast<TcxCustomGridTableView*>(OwnerView());
    TcxCustomGridTableItem* item = view->FocusedItem();
    editors.push_back(how + ":" + (item ? item->Caption() : std::string()));
}

// A new timer replaces a pending one, so at most one delayed edit is waiting. The item is held by
// plain pointer and must live until the timer fires or is dropped.
void TTestRecordsController::StartDelayedEditing(TcxCustomGridTableItem* item) {
    delayedEditing_ = std::make_unique<foundation::TcxTimer>();
    delayedEditing_->SetInterval(platform::GetDoubleClickTime());
    delayedEditing_->SetOnTimer([this, item](platform::TObject*) {
        // Switched off at the first tick, so one request logs one entry. The timer is not
        // destroyed here because this code runs inside its own callback.
        delayedEditing_->SetEnabled(false);
        editors.push_back("delayed:" + item->Caption());
    });
    delayedEditing_->SetEnabled(true);
}

// Both steps come before the base handles the press: the flag left by an earlier press is cleared,
// and a double click drops the delayed edit its first click may have started. Anything the base
// sets up for this press therefore survives.
void TTestRecordsController::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    showOnMouseUp = false;
    if (shift & platform::ssDouble) delayedEditing_.reset();
    Derive::MouseDown(button, shift, x, y);
}

// --- Fixture -----------------------------------------------------------------------------

TRecordsTableView* RecordsTest::NewRecordsView(TcxGrid* target) {
    if (!target) target = grid;
    auto* view = new TRecordsTableView(form);
    // Creating the object with new runs only the constructors, so this step is called by hand,
    // before the view gets its grid and level.
    view->AfterConstruction();
    view->SetControl(target);
    target->AddLevel()->SetGridView(view);
    return view;
}

// An empty value type leaves the binding as it was made. The item joins the view before its
// binding is touched.
TcxCustomGridTableItem* RecordsTest::AddItem(TRecordsTableView* view, const std::string& valueType,
                                             const std::string& caption, int width) {
    auto* item = new TcxCustomGridTableItem(form);
    view->AddItem(item);
    if (!valueType.empty()) item->DataBinding()->SetValueType(valueType);
    item->SetCaption(caption);
    item->SetWidth(width);
    return item;
}

// The records must exist before values are written to them. Values go to the items by position, so
// a row lists them in the order the items were added; a shorter row leaves its remaining cells
// unset.
void RecordsTest::Fill(TRecordsTableView* view, const std::vector<std::vector<platform::Variant>>& rows) {
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
            controller->SetValue(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

void RecordsTest::Settle(TRecordsTableView* view) {
    view->ViewInfo()->Recalculate();
    Pump();
}

void RecordsTest::ClickAt(TRecordsTableView* view, const TPoint& p) {
    const TPoint s = view->Site()->ClientToScreen(p);
    screen->Click(s.X, s.Y);
    Pump();
}

void RecordsTest::DoubleClickAt(TRecordsTableView* view, const TPoint& p) {
    const TPoint s = view->Site()->ClientToScreen(p);
    screen->DoubleClick(s.X, s.Y);
    Pump();
}

TPoint RecordsTest::Middle(TcxCustomGridCellViewInfo* cell) {
    return {(cell->CellBounds.Left + cell->CellBounds.Right) / 2, (cell->CellBounds.Top + cell->CellBounds.Bottom) / 2};
}

// The picture is one array, row after row: on a screen 800 wide, the point (10, 2) is element
// 1610. Snap has to be called first, since at() throws on an empty picture. The mask drops the top
// byte and leaves RGB.
std::uint32_t RecordsTest::PixelAt(TRecordsTableView* view, const TPoint& p) {
    const TPoint s = view->Site()->ClientToScreen(p);
    return shot.at(static_cast<std::size_t>(s.Y * screen->width() + s.X)) & 0xFFFFFFu;
}

}  // namespace grid::testing
