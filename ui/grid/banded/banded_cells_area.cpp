// The cells area of a banded data row and its per-band items.
#include "ui/grid/banded/banded_cells_area.h"

#include <algorithm>

#include "ui/editors/paint_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/banded/band.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/table/custom_table_styles.h"

namespace grid {

using platform::TRect;

// --- Cells area --------------------------------------------------------------------------

TcxGridBandedDataRowCellsAreaViewInfo::TcxGridBandedDataRowCellsAreaViewInfo(TcxGridDataRowViewInfo* row)
    : Derive(row) {}

TcxGridBandedDataRowCellsAreaViewInfo::~TcxGridBandedDataRowCellsAreaViewInfo() = default;

TcxGridDataRowViewInfo* TcxGridBandedDataRowCellsAreaViewInfo::DataRow() const {
    // The cast needs no check because the constructor accepts nothing but a data row.
    return static_cast<TcxGridDataRowViewInfo*>(RecordViewInfo());
}

TcxGridBandedRowsViewInfo* TcxGridBandedDataRowCellsAreaViewInfo::BandedRowsViewInfo() const {
    // Relies on the row belonging to a banded rows view info; the cast does not verify it.
    return static_cast<TcxGridBandedRowsViewInfo*>(DataRow()->RowsViewInfo());
}

bool TcxGridBandedDataRowCellsAreaViewInfo::GetVisible() { return BandedRowsViewInfo()->KeepsCellsArea(); }

// The area paints itself only while it has no items. Once there are items, one for each visible
// leaf band, they do the painting.
bool TcxGridBandedDataRowCellsAreaViewInfo::IsVisibleForPainting() { return GetVisible() && items_.empty(); }

int TcxGridBandedDataRowCellsAreaViewInfo::LeafBandCount() const {
    TcxGridBandsViewInfo* bands = BandedRowsViewInfo()->BandedTableViewInfo()->BandsViewInfo();
    // Missing or outdated bands count as 0, which makes Calculate drop its items and never enter
    // the loop over bands.
    return bands && bands->IsCurrent() ? bands->Bands()->VisibleLeafCount() : 0;
}

// Its items cover it wherever a band shows: only the filler of a row
// without bands needs colours.
void TcxGridBandedDataRowCellsAreaViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // When leaf bands are there, params is left just as the caller passed it in.
    if (LeafBandCount() == 0) Derive::GetViewParams(params);
}

void TcxGridBandedDataRowCellsAreaViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    for (auto& item : items_) item->BeforeRecalculation();
}

// The items follow the bands of this calculation; those of a record laid
// out before keep their cells (and parameters) when the band count holds.
void TcxGridBandedDataRowCellsAreaViewInfo::Calculate(int left, int top, int width, int height) {
    // Has to run first, since the items below are laid out from CellBounds.
    Derive::Calculate(left, top, width, height);
    const int count = LeafBandCount();
    TcxGridBandsViewInfo* bands = BandedRowsViewInfo()->BandedTableViewInfo()->BandsViewInfo();
    // Items are matched to bands by position and not by identity. An item may therefore serve
    // another band than before, so CalculateFor binds it anew and the kept parameters are compared
    // by band.
    if (Count() != count) {
        items_.clear();
        for (int i = 0; i < count; ++i)
            items_.push_back(std::make_unique<TcxGridBandedDataRowCellsAreaItemViewInfo>(this));
    }
    // With fixed bands every sideways scroll lays the rows out anew, so an
    // item of a scrolled band wholly outside the band area never shows.
    const bool onlyShown = BandedRowsViewInfo()->BandedTableViewInfo()->HasVisibleFixedBands();
    const TRect between = onlyShown ? bands->BandArea() : TRect{};
    for (int i = 0; i < count; ++i) {
        TcxGridBandViewInfo* band = bands->LeafBandViewInfos(i);
        TcxGridBandedDataRowCellsAreaItemViewInfo* item = items_[static_cast<std::size_t>(i)].get();
        if (onlyShown && band->FixedKind() == fkNone) {
            const auto [left, right] = TcxGridBandedDataRowCellsAreaItemViewInfo::ExtentFor(band, CellBounds, i == 0);
            // Touching edges count as outside: with a band area from 100 to 400, an item that ends
            // at 100 or starts at 400 is skipped.
            if (right <= between.Left || left >= between.Right) {
                // Clearing the flag makes Offset pass over the item, whose bounds and lines may
                // still be those of an earlier layout.
                item->IsCalculated = false;
                continue;
            }
        }
        item->CalculateFor(band, CellBounds, i == 0);
    }
}

void TcxGridBandedDataRowCellsAreaViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    // Skipped items hold no valid geometry, so moving them would be pointless; they get fresh
    // bounds when CalculateFor next runs for them.
    for (auto& item : items_)
        if (item->IsCalculated) item->Offset(dx, dy);
}

// --- Items -------------------------------------------------------------------------------

TcxGridBandedDataRowCellsAreaItemViewInfo::TcxGridBandedDataRowCellsAreaItemViewInfo(
    TcxGridBandedDataRowCellsAreaViewInfo* cellsArea)
    : Derive(cellsArea->DataRow()), cellsArea_(cellsArea) {}

// Gives the sides that CalculateFor would use, widened by the separators, so that an item is not
// skipped while its separator still shows. A reach of 50 to 150 with a separator from 150 to 154
// gives 50 to 154, which still meets a band area starting at 152. Keep the left and right rules
// here in step with CalculateFor.
std::pair<int, int> TcxGridBandedDataRowCellsAreaItemViewInfo::ExtentFor(TcxGridBandViewInfo* band,
                                                                          const TRect& area, bool first) {
    const TcxGridBandViewInfo::CellsAreaReach& reach = band->CellsAreaItemReach();
    int left = first ? std::min(reach.Left, area.Left) : reach.Left;
    // The right side never falls below the left, so a band with nothing to cover gives zero width,
    // not a negative one.
    int right = std::max(reach.Right, left);
    for (const auto& [from, to] : reach.Separators) {
        left = std::min(left, from);
        right = std::max(right, to);
    }
    return {left, right};
}

void TcxGridBandedDataRowCellsAreaItemViewInfo::CalculateFor(TcxGridBandViewInfo* band, const TRect& area,
                                                             bool first) {
    // The band, separators and sides are stored before the rectangle and the lines are calculated,
    // because GetBorders and CalculateLines read them.
    band_ = band;
    const int top = area.Top, bottom = area.Bottom;
    const TcxGridBandViewInfo::CellsAreaReach& reach = band->CellsAreaItemReach();
    separators_.clear();
    // The reach holds horizontal extents only; top and bottom come from this row's area, so a
    // separator runs the full height of the cells.
    for (const auto& [left, right] : reach.Separators) separators_.push_back({left, top, right, bottom});
    separatorSides_ = reach.Sides;
    const int left = first ? std::min(reach.Left, area.Left) : reach.Left;
    CalculateRect({left, top, std::max(reach.Right, left), bottom});
    CalculateLines(true);
}

foundation::TcxBorders TcxGridBandedDataRowCellsAreaItemViewInfo::GetBorders() {
    TcxGridDataRowViewInfo* row = cellsArea_->DataRow();
    // The cells are the bottom of the row unless a preview lies beneath them. A preview placed at
    // the top leaves them at the bottom.
    const bool atBottom = !row->HasPreview() || row->GridTableView()->Preview()->Place() == ppTop;
    foundation::TcxBorders borders = row->GetCellBorders(band_ && band_->CellsAreaItemReach().LastVisibleLeaf, atBottom);
    // A side taken by a separator loses its border, so the two are not drawn next to each other.
    return borders & ~separatorSides_;
}

// The band's content for the record, unless the record draws selected.
void TcxGridBandedDataRowCellsAreaItemViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // Selected items go to the base and return before the kept content is read or written, so
    // selection colours never end up in it.
    if (!band_ || IsCellSelected()) {
        Derive::GetViewParams(params);
        return;
    }
    TcxGridBand* band = band_->Band();
    TcxCustomGridRecord* record = CellRecord();
    TcxCustomGridView* view = band->GridView();
    // 0 stands for no record, 1 for an even index and 2 for an odd one, so record 4 gives 1 and
    // record 5 gives 2. As part of the key it keeps the parameters of even and odd rows apart when
    // an item is reused for another record.
    const int parity = !record ? 0 : record->Index() % 2 == 0 ? 1 : 2;
    KeptContent& kept = keptContent_;
    if (view && kept.stamp == view->StylesStamp() && kept.band == band && kept.parity == parity) {
        params = kept.params;
        return;
    }
    band->Styles()->GetContentParams(record, nullptr, params);
    // Drops the old entry first, so that the early return below leaves nothing stale behind. This
    // relies on a view's stamp never being 0.
    kept.stamp = 0;
    auto* viewStyles = view ? ClassCast<TcxCustomGridTableViewStyles>(view->Styles()) : nullptr;
    // When the styles have to be asked for each record, the answer for one record says nothing
    // about the next, so it is not kept. The null item matches the one given to GetContentParams
    // above.
    if (!viewStyles || viewStyles->AsksForContentStyleOf(nullptr)) return;
    kept = {view->StylesStamp(), band, parity, params};
}

void TcxGridBandedDataRowCellsAreaItemViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    for (TRect& r : separators_) platform::OffsetRect(&r, dx, dy);
    // Separators are shifted, but the lines are built again from the cells' present bounds, so
    // they come out right only if the cells have already moved.
    CalculateLines(false);
}

void TcxGridBandedDataRowCellsAreaItemViewInfo::CalculateLines(bool laidOut) {
    lines_.clear();
    TcxGridBandRowsViewInfo* rows = band_ ? band_->RowsViewInfo() : nullptr;
    // The list has been cleared by now, so an item without band rows or without borders ends up
    // with no lines.
    if (!rows || BorderSet == 0) return;
    TcxGridBandedRowsViewInfo* rowsViewInfo = cellsArea_->BandedRowsViewInfo();
    TcxGridDataRowViewInfo* row = cellsArea_->DataRow();
    // Only a fresh layout may use the lines that the rows view info knows for this band and cell
    // height. They are stored relative to the top of the cells area: one from 20 to 40 in an area
    // starting at 300 lands at 320 to 340. A null answer falls through to working from the cells.
    if (laidOut)
        if (const std::vector<TRect>* known = rowsViewInfo->CellsAreaLinesOf(band_, row->CellHeight)) {
            const int top = row->CellsAreaBounds.Top;
            for (const TRect& r : *known) lines_.push_back({r.Left, r.Top + top, r.Right, r.Bottom + top});
            return;
        }
    bool vertical = false, horizontal = false;
    rowsViewInfo->GetLinesInCellsArea(vertical, horizontal);
    if (!vertical && !horizontal) return;
    const int width = GridTableViewInfo()->GetGridLineWidth();
    for (int r = 0; r < rows->Count(); ++r) {
        TcxGridBandRowViewInfo* bandRow = rows->Items(r);
        for (int c = 0; c < bandRow->ColumnHeaderCount(); ++c) {
            TcxGridDataCellViewInfo* cell = row->ExistingCell(bandRow->ColumnHeaders(c)->VisibleIndex());
            // A cell that was not created or not laid out has no usable bounds, so it adds no
            // lines.
            if (!cell || !cell->IsCalculated) continue;
            AddCellLines(lines_, cell->CellBounds, r, c, width, vertical, horizontal);
        }
    }
}

// A line left of every cell but the first of its row, and one above every
// cell below the band's first row: the cells draw their own right and
// bottom lines, and these close what a shorter neighbour leaves open.
void TcxGridBandedDataRowCellsAreaItemViewInfo::AddCellLines(std::vector<TRect>& lines, const TRect& b, int row,
                                                             int col, int width, bool vertical, bool horizontal) {
    // Lines lie just outside the cell. For a cell from 100,20 to 160,40 and width 1, the left line
    // spans 99 to 100 and the upper one 19 to 20.
    if (vertical && col > 0) lines.push_back({b.Left - width, b.Top, b.Left, b.Bottom});
    if (horizontal && row > 0) lines.push_back({b.Left, b.Top - width, b.Right, b.Top});
}

TcxGridCellPainterClass TcxGridBandedDataRowCellsAreaItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridBandedDataRowCellsAreaItemPainter>;
}

// --- Painter -----------------------------------------------------------------------------

TcxGridBandedDataRowCellsAreaItemViewInfo* TcxGridBandedDataRowCellsAreaItemPainter::Item() const {
    return static_cast<TcxGridBandedDataRowCellsAreaItemViewInfo*>(PaintedCell());
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawFixedSeparator() {
    // The band is used without a null check. That holds because separators are only filled in by
    // CalculateFor, which binds the band first.
    TcxGridBandViewInfo* band = Item()->BandViewInfo();
    const platform::TColor color = band->BandsViewInfo()->GridView()->OptionsView()->SeparatorColor();
    for (const TRect& r : Item()->SeparatorBounds()) {
        editors::cxFillRectKeepingBrush(PaintCanvas(), r, color);
        PaintCanvas()->CutClipRect(r);
    }
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawGridLines() {
    const platform::TColor color = Item()->GridTableViewInfo()->GetGridLineColor();
    // The cells after the lines take the canvas's brush for themselves.
    for (const TRect& r : Item()->LineBounds()) {
        editors::cxFillRectKeepingBrush(PaintCanvas(), r, color);
        PaintCanvas()->CutClipRect(r);
    }
}

void TcxGridBandedDataRowCellsAreaItemPainter::DoPaint() {
    // Separators come before the base's painting: each is cut out of the clip once filled, so the
    // background that follows cannot cover it.
    if (Item()->HasFixedSeparator()) DrawFixedSeparator();
    Derive::DoPaint();
}

void TcxGridBandedDataRowCellsAreaItemPainter::DrawContent() {
    // The same order as for separators: the lines are filled and cut from the clip first, and the
    // content is then painted around them.
    DrawGridLines();
    Derive::DrawContent();
}

}  // namespace grid
