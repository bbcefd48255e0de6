// The banded view's controller.
#include "ui/grid/banded/banded_controller.h"

#include <utility>

#include "platform/user/keys.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column_moving.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_hit_tests.h"
#include "ui/grid/banded/banded_indicator.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/banded_navigation.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_customization.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/view/design_selector.h"

namespace grid {

// The popup belongs to no component: the controller that made it frees it.
TcxGridBandedTableController::~TcxGridBandedTableController() {
    // The weak token tells whether the popup still exists. If something else freed it first,
    // bandsPopup_ is a stale pointer and must not be freed a second time.
    if (!bandsPopupLife_.expired()) platform::TObject::Free(bandsPopup_);
}

TcxGridBandedTableView* TcxGridBandedTableController::BandedView() const {
    // The cast is unchecked, so this controller may only be attached to a banded view; its methods
    // use the result without a test.
    return static_cast<TcxGridBandedTableView*>(GridView());
}

TcxGridBandsPopupClass TcxGridBandedTableController::BandsPopupClass() {
    // The lambda must stay free of captures, since only then does it convert to the plain function
    // pointer that TcxGridBandsPopupClass is.
    return [](TcxGridBandedTableView* view) { return new TcxGridBandsCustomizationPopup(view); };
}

TcxGridBandsCustomizationPopup* TcxGridBandedTableController::BandsPopup() {
    // The token is expired both before the first request and after the popup was freed elsewhere,
    // so either case makes a new one. Pointer and token must be set together, as every other use
    // of the pointer is guarded by the token.
    if (bandsPopupLife_.expired()) {
        bandsPopup_ = BandsPopupClass()(BandedView());
        bandsPopupLife_ = bandsPopup_->LifeToken();
    }
    return bandsPopup_;
}

void TcxGridBandedTableController::ClosePopups() {
    TcxGridTableController::ClosePopups();
    // Tests the token instead of calling BandsPopup(), which would create a popup just to close
    // it.
    if (!bandsPopupLife_.expired()) bandsPopup_->ClosePopup();
}

TcxCustomGridCustomizationFormClass TcxGridBandedTableController::GetCustomizationFormClass() {
    return [](TcxCustomGridController* controller) -> TcxCustomGridCustomizationForm* {
        return new TcxGridBandedTableCustomizationForm(controller);
    };
}

// Only the headers of the two bands repaint.
void TcxGridBandedTableController::SetPressedBand(TcxGridBand* band) {
    if (pressedBand_ == band) return;
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(ViewInfo());
    TcxGridBandedHeaderViewInfo* header = viewInfo ? viewInfo->BandedHeaderViewInfo() : nullptr;
    // std::exchange stores the new band while handing back the old one, so pressedBand_ is already
    // right when either header is invalidated. Going from A to B repaints A, then B; going from
    // null to B repaints B alone.
    for (TcxGridBand* changed : {std::exchange(pressedBand_, band), band}) {
        if (!changed) continue;
        // A band without a header cell, or a view info that is not a banded one, leaves nothing to
        // invalidate singly, so the whole view repaints.
        if (TcxGridBandHeaderViewInfo* cell = header ? header->BandHeaderOf(changed) : nullptr)
            cell->Invalidate();
        else
            BandedView()->Changed(vcRepaint);
    }
}

void TcxGridBandedTableController::BandRemoved(TcxGridBand* band) {
    // Both members are raw pointers and are only compared here, never followed. Without this call
    // they would outlive the band, and the next SetPressedBand would look up a header for it.
    if (pressedBand_ == band) pressedBand_ = nullptr;
    if (forceSizedBand_ == band) forceSizedBand_ = nullptr;
}

void TcxGridBandedTableController::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x,
                                            int y) {
    TcxGridBandedTableView* view = BandedView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxGridTableController::MouseDown(button, shift, x, y);
    // The inherited handler may run code that takes the view away, so the link is asked before the
    // view or any member is touched again.
    if (!link->LinkedView() || button != platform::mbLeft) return;
    TcxCustomGridHitTest* hit = ViewInfo()->GetHitTest(x, y);
    if (!hit) return;
    // A single press on the sizing edge matches neither branch: only the double click is handled
    // here.
    if (hit->HitTestCode() == htBandHeaderSizingEdge && (shift & platform::ssDouble)) {
        TcxGridBand* band = static_cast<TcxGridBandHeaderSizingEdgeHitTest*>(hit)->Band;
        band->FitToContent(false, false);
        // Fitting the band can also end the view's life, hence the second look at the link before
        // the event is raised.
        if (link->LinkedView()) view->DoBandSizeChanged(band);
    } else if (hit->HitTestCode() == htBandHeader && !(shift & platform::ssDouble)) {
        TcxGridBand* band = static_cast<TcxGridBandHeaderHitTest*>(hit)->Band;
        if (view->InDesignMode()) {
            // At design time a press selects the band and returns, so it neither becomes the
            // pressed band nor raises its click. Holding Shift turns the second argument of
            // SelectObject to false.
            if (TcxGridViewDesignController* design = DesignController()) {
                design->SelectObject(band, !(shift & platform::ssShift));
                view->Changed(vcRepaint);
            }
            return;
        }
        // The band is marked pressed before the click is raised, and the click comes last because
        // nothing of the controller is used after it.
        SetPressedBand(band);
        band->DoHeaderClick();
    }
}

void TcxGridBandedTableController::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TcxGridBandedTableView* view = BandedView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxGridTableController::MouseUp(button, shift, x, y);
    // Any button going up ends the pressed state. When no band is pressed, SetPressedBand returns
    // at once and nothing repaints.
    if (link->LinkedView()) SetPressedBand(nullptr);
}

void TcxGridBandedTableController::MakeItemVisible(TcxCustomGridTableItem* item) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(ViewInfo());
    TcxGridBandViewInfo* band = viewInfo ? viewInfo->BandViewInfoOf(column) : nullptr;
    // The table's own scrolling serves as long as no visible band is fixed, and also for hidden
    // columns and columns without a laid out band.
    if (!column || !column->Visible() || !band || !viewInfo->HasVisibleFixedBands()) {
        TcxGridTableController::MakeItemVisible(item);
        return;
    }
    if (item == FocusedItem() && !IsFocusedCellPartlyHidden(item)) return;
    MakeFocusedRecordVisible();
    // The record is brought into view before this test, so a column of a fixed band still gets the
    // vertical scrolling and skips only the sideways part.
    if (band->FixedKind() != fkNone || column->VisibleIndex() < 0) return;
    // A header out of sight is not laid out: its band row knows its place.
    platform::TRect header;
    if (!viewInfo->GetColumnHeaderBounds(column, header)) return;
    const platform::TRect area = viewInfo->BandsViewInfo()->BandArea();
    const int left = header.Left;
    const int right = header.Right;
    // Works out the shift against the area the scrolled bands have. With an area from 100 to 400,
    // a header from 380 to 460 gives 60 and ends at the right edge; a header from 50 to 120 gives
    // -50 and starts at the left edge.
    int shiftBy = 0;
    if (right - left < area.Width() && right > area.Right) shiftBy = right - area.Right;
    if (left - shiftBy < area.Left) shiftBy = left - area.Left;
    if (shiftBy != 0) SetLeftPos(LeftPos() + shiftBy);
}

bool TcxGridBandedTableController::IsDesignHitTest(TcxCustomGridHitTest* hitTest) {
    return TcxGridTableController::IsDesignHitTest(hitTest) ||
           (hitTest && (hitTest->HitTestCode() == htBandHeader || hitTest->HitTestCode() == htIndicatorBandHeader));
}

bool TcxGridBandedTableController::IsItemWidthKept(const TcxCustomGridTableItem* item) {
    const TcxCustomGridTableItem* sizedItem = GridView()->ItemBeingSized();
    if (!item || !sizedItem) return false;
    if (item == sizedItem) return true;
    auto* sized = dynamic_cast<const TcxGridBandedColumn*>(sizedItem);
    auto* column = dynamic_cast<const TcxGridBandedColumn*>(item);
    if (!column || !sized) return false;
    TcxGridBandRow* row = sized->Position()->Row();
    const int sizedIndex = sized->Position()->VisibleColIndex();
    // In a row of four visible columns, sizing index 2 keeps 0, 1 and 2 and leaves 3 to change.
    // Sizing index 3, the last one, returns false here, so only the sized column itself is kept.
    if (!row || sizedIndex < 0 || sizedIndex >= row->VisibleCount() - 1) return false;
    const int index = column->Position()->VisibleColIndex();
    return column->Position()->Row() == row && index >= 0 && index < sizedIndex;
}

foundation::TcxDragAndDropObjectClass TcxGridBandedTableController::GetColumnHeaderMovingObjectClass() {
    return BandedColumnHeaderMovingObjectClass();
}

bool TcxGridBandedTableController::IsCellMultiSelect() {
    return TcxGridTableController::IsCellMultiSelect() && BandedView()->LineCount() == 1;
}

void TcxGridBandedTableController::LeftPosChanged() {
    TcxGridBandedTableView* view = BandedView();
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(ViewInfo());
    TcxGridPreview* preview = view->Preview();
    // All four conditions are needed for the costly new sizing; otherwise the table's lighter
    // handling of a new position is enough.
    if (preview->Active() && preview->AutoHeight() && viewInfo && viewInfo->HasVisibleFixedBands())
        view->SizeChanged();
    else
        TcxGridTableController::LeftPosChanged();
}

bool TcxGridBandedTableController::IsFocusedCellPartlyHidden(TcxCustomGridTableItem* item) {
    auto* column = dynamic_cast<TcxGridBandedColumn*>(item);
    auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(ViewInfo());
    TcxGridBandViewInfo* band = viewInfo ? viewInfo->BandViewInfoOf(column) : nullptr;
    if (!band || band->FixedKind() == fkNone || !viewInfo->BandsViewInfo())
        return TcxGridTableController::IsFocusedCellPartlyHidden(item);
    TcxCustomGridRecordsViewInfo* rows = viewInfo->RecordsViewInfo();
    TcxCustomGridRecord* focused = FocusedRecord();
    TcxCustomGridRecordViewInfo* record = rows ? rows->GetRecordViewInfo(focused) : nullptr;
    TcxGridTableDataCellViewInfo* cell = record ? record->GetCellViewInfoOfColumn(item) : nullptr;
    // No cell view info, or an invisible one, counts as hidden, so that MakeItemVisible goes on to
    // scroll the record.
    if (!cell || !cell->GetVisible()) return true;
    const platform::TRect& bounds = cell->CellBounds;
    // While the band area is not inverted the fixed bands leave room between them, and only the
    // bottom edge can cut the cell.
    if (!viewInfo->BandsViewInfo()->IsBandAreaInverted()) return bounds.Bottom > rows->Bounds.Bottom;
    auto hitsOwnCell = [&](int x, int y) {
        auto* hit = dynamic_cast<TcxGridRecordCellHitTest*>(viewInfo->GetHitTest(x, y));
        return hit && hit->Item == item && hit->GridRecord() == focused;
    };
    // Probes both bottom corners by hit test: where another cell, or nothing, answers at one of
    // them, the cell is covered or cut there. Right and Bottom lie just outside the cell, hence
    // the minus one.
    return !(hitsOwnCell(bounds.Left, bounds.Bottom - 1) && hitsOwnCell(bounds.Right - 1, bounds.Bottom - 1));
}

bool TcxGridBandedTableController::FocusedRecordHasCells() {
    TcxCustomGridRecord* record = FocusedRecord();
    return record && record->HasCells();
}

int TcxGridBandedTableController::FindVerticalNeighbour(int visibleIndex, bool down, bool cycle) {
    TcxGridBandedTableView* view = BandedView();
    if (visibleIndex < 0 || visibleIndex >= view->VisibleItemCount()) return -1;
    TcxCustomGridRecord* record = FocusedRecord();
    // The qualified name picks the free function; the unqualified one would find this method.
    // Columns that can't take the focus in the focused record are passed over.
    TcxGridBandedColumn* found =
        grid::FindVerticalNeighbour(view->VisibleBandedColumn(visibleIndex), down, cycle,
                                    [&](TcxGridBandedColumn* column) { return column->IsFocusable(record); });
    return found ? found->VisibleIndex() : -1;
}

bool TcxGridBandedTableController::FocusVerticalNeighbour(int visibleIndex, bool down, bool cycle) {
    const int found = FindVerticalNeighbour(visibleIndex, down, cycle);
    if (found < 0) return false;
    BandedView()->VisibleItems(found)->SetItemFocused(true);
    return true;
}

// Up and Down first move between the lines of the focused record; at its
// top or bottom line the table controller moves to the other record, whose
// cell on the line nearest the one left is then focused.
void TcxGridBandedTableController::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    const bool vertical = key == platform::VK_UP || key == platform::VK_DOWN;
    if (!vertical || !FocusedRecordHasCells() || !GridView()->ItemSettings().CellSelect) {
        TcxGridTableController::KeyDown(key, shift);
        return;
    }
    const bool down = key == platform::VK_DOWN;
    const int focused = FocusedItemPosition();
    if (FocusVerticalNeighbour(focused, down, false)) {
        // A zero key marks the stroke as used up, so it does not also move to another record.
        key = 0;
        return;
    }
    TcxCustomGridRecord* before = FocusedRecord();
    TcxGridTableController::KeyDown(key, shift);
    // Runs only if the record really changed. The column focused before is the starting point, and
    // cycle lets the search wrap: Down from the bottom line ends on the top line of the next
    // record.
    if (FocusedRecord() != before && FocusedRecordHasCells()) FocusVerticalNeighbour(FocusedItemPosition(), down, true);
}

int TcxGridBandedTableController::FindNextItem(int fromPosition, bool goForward, bool goOnCycle,
                                               bool focusOnlyFocusable, bool& cycled, TcxCustomGridRecord* record) {
    TcxGridBandedTableView* view = BandedView();
    TcxGridBandedColumn* from =
        fromPosition >= 0 && fromPosition < view->VisibleItemCount() ? view->VisibleBandedColumn(fromPosition) : nullptr;
    // Returns the visible index of the first column in the list that qualifies, or -1, so the
    // order of the list alone decides which column is next.
    auto pick = [&](const std::vector<TcxGridBandedColumn*>& list) {
        for (TcxGridBandedColumn* column : list)
            if (!focusOnlyFocusable || column->IsFocusable(record)) return column->VisibleIndex();
        return -1;
    };
    cycled = false;
    int found = pick(BuildNavigationList(view->Bands(), from, goForward));
    // Wraps only when the search started from a column; a null start already asked for the same
    // list. cycled is set only if the second pass finds something.
    if (found < 0 && goOnCycle && from) {
        found = pick(BuildNavigationList(view->Bands(), nullptr, goForward));
        cycled = found >= 0;
    }
    return found;
}

}  // namespace grid
