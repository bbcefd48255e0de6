// The indicator column, its cells and their painters.
#include "ui/grid/table/grid_indicator.h"

#include <algorithm>

#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// Each painter below that calls this tests the result for null, and a cell without a look-and-feel
// painter then draws no content.
const foundation::TcxCustomLookAndFeelPainter* LookAndFeelPainterOf(TcxCustomGridViewCellViewInfo* cell) {
    return cell->OwnerViewInfo()->LookAndFeelPainter();
}

}  // namespace

// --- Indicator ---------------------------------------------------------------------------

TcxGridIndicatorViewInfo::TcxGridIndicatorViewInfo(TcxGridTableViewInfo* viewInfo)
    : Derive(viewInfo), tableViewInfo_(viewInfo) {}

// Rows free their cells first; any left only forget the indicator.
TcxGridIndicatorViewInfo::~TcxGridIndicatorViewInfo() {
    ClearItems();
    // A cell that outlives the indicator runs its own destructor later; with its pointer nulled
    // here it skips RemoveItem, which would otherwise reach into a freed list.
    for (TcxCustomGridIndicatorItemViewInfo* item : items_) item->Detach();
}

TcxGridTableView* TcxGridIndicatorViewInfo::GridTableView() const { return tableViewInfo_->GridTableView(); }

bool TcxGridIndicatorViewInfo::IsCustomizationEnabled() {
    return GridTableView()->OptionsCustomize()->ColumnsQuickCustomization();
}

bool TcxGridIndicatorViewInfo::GetVisible() {
    // Quick customization keeps the column shown even with the Indicator option off, because its
    // header cell is where the columns popup opens.
    return GridTableView()->OptionsView()->Indicator() || IsCustomizationEnabled();
}

int TcxGridIndicatorViewInfo::IndicatorWidth() {
    // A hidden indicator takes no width whatever the option says, and a negative option counts as
    // zero: -5 gives 0, 12 gives 12.
    return GetVisible() ? std::max(GridTableView()->OptionsView()->IndicatorWidth(), 0) : 0;
}

void TcxGridIndicatorViewInfo::ClearItems() {
    // Deleting a cell runs its destructor, which erases it from items_, so the cells to free are
    // gathered first and items_ is not walked while it shrinks. Row cells answer false to
    // OwnedByIndicator and stay listed.
    std::vector<TcxCustomGridIndicatorItemViewInfo*> own;
    for (TcxCustomGridIndicatorItemViewInfo* item : items_)
        if (item->OwnedByIndicator()) own.push_back(item);
    for (TcxCustomGridIndicatorItemViewInfo* item : own) delete item;
}

// Erases by value, so removing a cell that is no longer listed changes nothing.
void TcxGridIndicatorViewInfo::RemoveItem(TcxCustomGridIndicatorItemViewInfo* item) { std::erase(items_, item); }

TcxGridIndicatorRowItemViewInfo* TcxGridIndicatorViewInfo::AddRowItem(TcxCustomGridRowViewInfo* row) {
    // The item's base constructor enters it in items_, so it must not be added again here. The row
    // that asked for it holds it and frees it.
    return new TcxGridIndicatorRowItemViewInfo(this, row);
}

TRect TcxGridIndicatorViewInfo::GetRowItemBounds(TcxCustomGridRecord* record) {
    // A linear search over the row cells; header and footer cells fail the cast. A record without
    // a row cell gives an empty rectangle, so callers have to expect one.
    for (TcxCustomGridIndicatorItemViewInfo* item : items_)
        if (auto* rowItem = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(item))
            if (rowItem->RowViewInfo()->GridRecord() == record) return rowItem->CellBounds;
    return {};
}

int TcxGridIndicatorViewInfo::CalculateHeight() {
    const TRect client = tableViewInfo_->RecordsClientBounds();
    // The column runs beside the header, the records and the footer, so their heights add up:
    // records 300, header 20 and footer 18 make 338.
    int height = client.Height();
    if (TcxGridHeaderViewInfo* header = tableViewInfo_->HeaderViewInfo()) height += header->PartHeight();
    if (TcxGridFooterViewInfo* footer = tableViewInfo_->FooterViewInfo()) height += footer->PartHeight();
    return height;
}

void TcxGridIndicatorViewInfo::Calculate(int left, int top, int width, int height) {
    // The base call sets CellBounds, from which the header and footer cells are placed below. Row
    // cells are not placed here: each row lays out its own in CalculateIndicatorItem.
    Derive::Calculate(left, top, width, height);
    // A hidden indicator gets no header or footer cell. Nothing here frees the cells of an earlier
    // layout; that is left to ClearItems.
    if (!GetVisible()) return;
    TcxGridHeaderViewInfo* header = tableViewInfo_->HeaderViewInfo();
    if (header && header->GetVisible()) AddHeaderItems(header);
    TcxGridFooterViewInfo* footer = tableViewInfo_->FooterViewInfo();
    if (footer && footer->GetVisible()) {
        auto* item = new TcxGridIndicatorFooterItemViewInfo(this);
        // The footer cell is aligned to the bottom: with the column ending at 338 and a footer 18
        // high, it starts at 320.
        item->Calculate(CellBounds.Left, CellBounds.Bottom - footer->PartHeight(), CellBounds.Width(),
                        footer->PartHeight());
    }
}

void TcxGridIndicatorViewInfo::AddHeaderItems(TcxGridHeaderViewInfo* header) {
    // The pointer is not kept here because the constructor has put the cell into items_, where
    // ClearItems finds it to delete. An override that adds more cells can rely on the same.
    auto* item = new TcxGridIndicatorHeaderItemViewInfo(this);
    item->Calculate(CellBounds.Left, CellBounds.Top, CellBounds.Width(), header->PartHeight());
}

void TcxGridIndicatorViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // Row cells take these parameters too, through the item base; header and footer cells override
    // GetViewParams with the styles of the parts they stand beside.
    GridTableView()->Styles()->ResolveViewParams(TcxGridTableViewStyles::vsIndicator, nullptr, nullptr, params);
}

bool TcxGridIndicatorViewInfo::DrawItemsFirst() {
    const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(this);
    // Without a painter the answer is false, and DoPaint then draws the background before the
    // cells.
    return painter && painter->IndicatorCellsFirst();
}

TcxCustomGridHitTestClass TcxGridIndicatorViewInfo::GetHitTestClass() {
    return &TcxGridIndicatorHitTest::StaticClass();
}

TcxCustomGridHitTest* TcxGridIndicatorViewInfo::GetHitTest(const TPoint& p) {
    if (!GetVisible()) return nullptr;
    // The loop runs over a copy, so a change to items_ during a hit test cannot upset it. The
    // order of the list matters: a row's sizing edge reaches into the next row's cell, and the
    // first cell that answers wins. The column itself is asked last, for points that no cell
    // claims.
    for (TcxCustomGridIndicatorItemViewInfo* item : std::vector<TcxCustomGridIndicatorItemViewInfo*>(items_))
        if (item->IsCalculated)
            if (TcxCustomGridHitTest* hitTest = item->GetHitTest(p)) return hitTest;
    return Derive::GetHitTest(p);
}

TcxGridCellPainterClass TcxGridIndicatorViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorPainter>;
}

// --- Items -------------------------------------------------------------------------------

TcxCustomGridIndicatorItemViewInfo::TcxCustomGridIndicatorItemViewInfo(TcxGridIndicatorViewInfo* indicator)
    : Derive(indicator->TableViewInfo()), indicator_(indicator) {
    // Registering in the constructor means that a cell is listed from the moment it exists; the
    // destructor takes it out again. The indicator must not be null.
    indicator_->AddItem(this);
}

TcxCustomGridIndicatorItemViewInfo::~TcxCustomGridIndicatorItemViewInfo() {
    // The pointer is null once the indicator has gone first and detached the cell.
    if (indicator_) indicator_->RemoveItem(this);
}

void TcxCustomGridIndicatorItemViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // Needs an attached indicator: unlike HasCustomDraw, it does not test for one.
    indicator_->GetViewParams(params);
}

bool TcxCustomGridIndicatorItemViewInfo::HasCustomDraw() {
    return indicator_ && static_cast<bool>(indicator_->GridTableView()->OnCustomDrawIndicatorCell);
}

bool TcxCustomGridIndicatorItemViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    // Stays false without a handler, or with one that leaves it alone.
    bool done = false;
    if (HasCustomDraw()) indicator_->GridTableView()->OnCustomDrawIndicatorCell(GridView(), canvas, this, done);
    return done;
}

TcxCustomGridHitTestClass TcxCustomGridIndicatorItemViewInfo::GetHitTestClass() {
    return &TcxGridIndicatorHitTest::StaticClass();
}

bool TcxGridIndicatorHeaderItemViewInfo::IsCustomizationEnabled() { return Indicator()->IsCustomizationEnabled(); }

TcxCustomGridPopup* TcxGridIndicatorHeaderItemViewInfo::GetPopup() {
    if (!IsCustomizationEnabled()) return nullptr;
    // The popup belongs to the controller and not to this cell, which ClearItems deletes with each
    // new layout, so an open popup can outlast the cell it dropped from. Any other kind of
    // controller gives no popup.
    auto* controller = dynamic_cast<TcxCustomGridTableController*>(GridView()->Controller());
    return controller ? controller->ItemsCustomizationPopup() : nullptr;
}

std::string TcxGridIndicatorHeaderItemViewInfo::GetHintText() {
    return cxGetGridString(scxGridColumnsQuickCustomizationHint);
}

void TcxGridIndicatorHeaderItemViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    Indicator()->GridTableView()->Styles()->GetHeaderParams(nullptr, params);
}

platform::TBitmap* TcxGridIndicatorHeaderItemViewInfo::GetBackgroundBitmap() {
    return Indicator()->GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader);
}

TcxCustomGridHitTestClass TcxGridIndicatorHeaderItemViewInfo::GetHitTestClass() {
    return &TcxGridIndicatorHeaderHitTest::StaticClass();
}

TcxGridCellPainterClass TcxGridIndicatorHeaderItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorHeaderItemPainter>;
}

TcxGridIndicatorRowItemViewInfo::TcxGridIndicatorRowItemViewInfo(TcxGridIndicatorViewInfo* indicator,
                                                                 TcxCustomGridRowViewInfo* row)
    : Derive(indicator), row_(row) {}

int TcxGridIndicatorRowItemViewInfo::GetKind() {
    TcxCustomGridRecord* record = row_->GridRecord();
    if (!record) return ikNone;
    // The special rows are told by their type before focus is looked at: a focused filter row
    // still shows ikFilter, and the new item row shows ikInsert even when nobody edits it.
    if (dynamic_cast<TcxGridFilterRow*>(record)) return ikFilter;
    if (dynamic_cast<TcxGridNewItemRow*>(record)) return ikInsert;
    TcxGridTableView* view = Indicator()->GridTableView();
    const bool multiSelect = view->OptionsSelection()->MultiSelect();
    TcxGridDataController* controller = view->GridDataController();
    const bool focused = record->Focused();
    // Editing outranks selection. With multiselect on, a focused and selected row shows ikEdit
    // while it is edited, or ikInsert if the dceInsert bit is set, and ikMultiArrow once editing
    // ends. Without multiselect, selection alone shows nothing.
    if (focused && controller->IsEditing())
        return (controller->EditState() & data::dceInsert) ? ikInsert : ikEdit;
    if (focused) return multiSelect && record->GetSelected() ? ikMultiArrow : ikArrow;
    return multiSelect && record->GetSelected() ? ikMultiDot : ikNone;
}

void TcxGridIndicatorRowItemViewInfo::GetSizingEdgeBounds(TRect& r) {
    r = CellBounds;
    // For a cell ending at 120 the edge runs from 116 to 124, so its lower half lies over the cell
    // of the next row.
    r.Top = CellBounds.Bottom - 4;
    r.Bottom = CellBounds.Bottom + 4;
}

platform::TBitmap* TcxGridIndicatorRowItemViewInfo::GetBackgroundBitmap() {
    return Indicator()->GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbIndicator);
}

TcxCustomGridHitTest* TcxGridIndicatorRowItemViewInfo::GetHitTest(const TPoint& p) {
    TRect edge;
    GetSizingEdgeBounds(edge);
    const bool onEdge = row_->CanSize() && platform::PtInRect(&edge, p);
    // The edge is tested apart from HasPoint because half of it lies outside the cell. A row that
    // cannot be sized answers only for points within its bounds.
    if (!onEdge && !HasPoint(p)) return nullptr;
    TcxCustomGridHitTest* hitTest = onEdge ? static_cast<TcxCustomGridHitTest*>(grid::GetHitTest<TcxGridRowSizingEdgeHitTest>(p))
                                           : grid::GetHitTest<TcxGridRowIndicatorHitTest>(p);
    row_->InitHitTest(hitTest);
    // Set after the row has filled in the hit test, so that this cell is the one left in it and
    // the press arrives at MouseDown below.
    if (onEdge) hitTest->SetHitCell(this);
    if (auto* indicatorHit = dynamic_cast<TcxGridRowIndicatorHitTest*>(hitTest))
        indicatorHit->MultiSelect = Indicator()->GridTableView()->OptionsSelection()->MultiSelect();
    return hitTest;
}

// The new height lays the view out anew, which frees this cell: nothing of
// it is touched afterwards.
bool TcxGridIndicatorRowItemViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                                platform::TShiftState shift) {
    // A null hit test is treated like one off the edge and goes to the base.
    if (!hitTest || hitTest->HitTestCode() != htRowSizingEdge) return Derive::MouseDown(hitTest, button, shift);
    if (button != platform::mbLeft || !(shift & platform::ssDouble)) return row_->MouseDown(hitTest, button, shift);
    row_->SetRowHeight(0);
    return true;
}

TcxGridCellPainterClass TcxGridIndicatorRowItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorRowItemPainter>;
}

void TcxGridIndicatorFooterItemViewInfo::GetBordersBounds(TRect& r) {
    r = CellBounds;
    TRect separator;
    GetSeparatorBounds(separator);
    // The frame starts where the separator ends; with no separator it covers the whole cell.
    r.Top = separator.Bottom;
}

void TcxGridIndicatorFooterItemViewInfo::GetSeparatorBounds(TRect& r) {
    r = CellBounds;
    TcxGridFooterViewInfo* footer = Indicator()->TableViewInfo()->FooterViewInfo();
    // With the cell at 320 to 338 and a separator 2 wide, the separator is 320 to 322 and the
    // borders 322 to 338. Without a footer the rectangle has no height.
    r.Bottom = r.Top + (footer ? footer->GetSeparatorWidth() : 0);
}

void TcxGridIndicatorFooterItemViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    Indicator()->GridTableView()->Styles()->GetFooterParams(nullptr, nullptr, -1, nullptr, params);
}

TcxGridCellPainterClass TcxGridIndicatorFooterItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorFooterItemPainter>;
}

// --- Painters ----------------------------------------------------------------------------

void TcxGridIndicatorPainter::DrawItems() {
    auto* indicator = static_cast<TcxGridIndicatorViewInfo*>(PaintedCell());
    for (int i = 0; i < indicator->Count(); ++i) indicator->Items(i)->Paint(PaintCanvas());
}

void TcxGridIndicatorPainter::DoPaint() {
    auto* indicator = static_cast<TcxGridIndicatorViewInfo*>(PaintedCell());
    // With cells first, the column's background is drawn through a clip region from which each
    // cell has been cut, so it fills only what the cells leave free. Otherwise the background goes
    // down first and the cells are painted over it.
    if (indicator->DrawItemsFirst()) {
        DrawItems();
        PaintCanvas()->PushClipRegion();
        for (int i = 0; i < indicator->Count(); ++i) PaintCanvas()->CutClipRect(indicator->Items(i)->CellBounds);
        Derive::DoPaint();
        // Undoes the push above; left out, the cuts would go on clipping whatever is painted next.
        PaintCanvas()->PopClipRegion();
    } else {
        Derive::DoPaint();
        DrawItems();
    }
}

void TcxGridIndicatorHeaderItemPainter::DrawContent() {
    auto* item = static_cast<TcxGridIndicatorHeaderItemViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(item);
    if (!painter) return;
    // A pressed cell is drawn pressed whatever its paint state says.
    const foundation::TcxButtonState state =
        item->CellState() == gcsPressed ? foundation::cxbsPressed : CellButtonState(item->GetPaintState());
    painter->PaintHeader(PaintCanvas(), item->CellBounds, item->CellBounds, 0, foundation::cxBordersAll, state,
                         platform::taCenter, foundation::vaCenter, false, false, {}, item->ViewParams.Font,
                         item->ViewParams.TextColor, item->ViewParams.Color);
    // The mark goes over the header face, and the pressed effect goes last, over both.
    if (item->IsCustomizationEnabled()) DrawCustomizationMark();
    if (item->CellState() == gcsPressed) painter->PaintHeaderPressed(PaintCanvas(), item->CellBounds);
}

void TcxGridIndicatorHeaderItemPainter::DrawCustomizationMark() {
    auto* item = static_cast<TcxGridIndicatorHeaderItemViewInfo*>(PaintedCell());
    if (const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(item))
        painter->PaintIndicatorCustomizeMark(PaintCanvas(), item->CellBounds, item->ViewParams.TextColor);
}

void TcxGridIndicatorRowItemPainter::DrawContent() {
    auto* item = static_cast<TcxGridIndicatorRowItemViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(item);
    if (!painter) return;
    // The kind is asked for at paint time and not stored, so a change of focus, editing or
    // selection needs only a repaint, not a new layout.
    painter->PaintIndicatorCell(PaintCanvas(), item->CellBounds, item->GetKind(), item->ViewParams.Color);
}

void TcxGridIndicatorFooterItemPainter::DrawContent() {
    auto* item = static_cast<TcxGridIndicatorFooterItemViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainterOf(item);
    if (!painter) return;
    TRect separator, borders;
    item->GetSeparatorBounds(separator);
    item->GetBordersBounds(borders);
    // A footer without a separator gives a rectangle of no height, which is skipped. The
    // background and outline below use only the borders' bounds, so they do not paint over the
    // separator.
    if (!foundation::RectHasNoArea(separator)) painter->PaintFooterSeparator(PaintCanvas(), separator);
    painter->PaintFooterBackground(PaintCanvas(), borders, item->ViewParams);
    painter->FooterOutline(PaintCanvas(), borders);
}

}  // namespace grid
