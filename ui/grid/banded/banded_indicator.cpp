// The banded view's indicator and its band header cell.
#include "ui/grid/banded/banded_indicator.h"

#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/bands_customization.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/core/grid_strings.h"

namespace grid {

// Splits the indicator's cell beside a banded header into a band part and a column part, each with
// its own popup, hint and mark. The indicator shows when either quick customization is on, so each
// part asks its own option again before it can be pressed, opens a popup or draws a mark. Options,
// styles and bitmaps are read from the view at each call, and nothing is cached here.
TcxGridBandedTableView* TcxGridBandedIndicatorViewInfo::BandedView() const {
    return static_cast<TcxGridBandedTableView*>(TableViewInfo()->GridTableView());
}

bool TcxGridBandedIndicatorViewInfo::IsCustomizationEnabled() {
    return Derive::IsCustomizationEnabled() || BandedView()->OptionsCustomize()->BandsQuickCustomization();
}

void TcxGridBandedIndicatorViewInfo::AddHeaderItems(TcxGridHeaderViewInfo* header) {
    auto* banded = dynamic_cast<TcxGridBandedHeaderViewInfo*>(header);
    TcxGridBandsViewInfo* bands = banded ? banded->BandsViewInfo() : nullptr;
    // Without bands view info there are no heights to split by, and without customization there is
    // nothing to open, so the base class adds its own items.
    if (!IsCustomizationEnabled() || !bands) {
        Derive::AddHeaderItems(header);
        return;
    }
    int top = CellBounds.Top;
    // The parts stack from the top of the cell. With band headers 20 high and the cell at 0, the
    // column part starts at 20; with band headers hidden it starts at 0.
    if (bands->BandHeadersShown()) {
        auto* item = new TcxGridIndicatorBandHeaderItemViewInfo(this);
        item->Calculate(CellBounds.Left, top, CellBounds.Width(), bands->BandHeadersAreaHeight());
        top += bands->BandHeadersAreaHeight();
    }
    if (bands->ColumnHeadersShown()) {
        auto* item = new TcxGridIndicatorColumnHeaderItemViewInfo(this);
        item->Calculate(CellBounds.Left, top, CellBounds.Width(), bands->ColumnHeadersAreaHeight());
    }
}

bool TcxGridIndicatorBandHeaderItemViewInfo::BandsCustomizationEnabled() {
    return static_cast<TcxGridBandedTableView*>(GridView())->OptionsCustomize()->BandsQuickCustomization();
}

TcxCustomGridPopup* TcxGridIndicatorBandHeaderItemViewInfo::GetPopup() {
    // The option is tested before the controller is asked, so a part that is switched off gives no
    // popup at all.
    if (!BandsCustomizationEnabled()) return nullptr;
    auto* controller = static_cast<TcxGridBandedTableView*>(GridView())->BandedController();
    return controller ? controller->BandsPopup() : nullptr;
}

std::string TcxGridIndicatorBandHeaderItemViewInfo::GetHintText() {
    return cxGetGridString(scxGridBandsQuickCustomizationHint);
}

void TcxGridIndicatorBandHeaderItemViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // The null band asks for the band header style without naming a particular band, since this
    // cell belongs to none.
    static_cast<TcxGridBandedTableView*>(GridView())->Styles()->GetBandHeaderParams(nullptr, params);
}

platform::TBitmap* TcxGridIndicatorBandHeaderItemViewInfo::GetBackgroundBitmap() {
    return static_cast<TcxGridBandedTableView*>(GridView())->BackgroundBitmaps()->GetBitmap(
        TcxGridBandedTableBackgroundBitmaps::bbBandHeader);
}

TcxCustomGridHitTestClass TcxGridIndicatorBandHeaderItemViewInfo::GetHitTestClass() {
    return &TcxGridIndicatorBandHeaderHitTest::StaticClass();
}

TcxGridCellPainterClass TcxGridIndicatorBandHeaderItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorBandHeaderItemPainter>;
}

void TcxGridIndicatorBandHeaderItemPainter::DrawCustomizationMark() {
    if (static_cast<TcxGridIndicatorBandHeaderItemViewInfo*>(PaintedCell())->BandsCustomizationEnabled())
        Derive::DrawCustomizationMark();
}

// The indicator also counts as customizable when only the bands' option is on, so this part must
// test the columns' option alone; otherwise it would react to presses meant to do nothing.
bool TcxGridIndicatorColumnHeaderItemViewInfo::ColumnsCustomizationEnabled() {
    return static_cast<TcxGridBandedTableView*>(GridView())->OptionsCustomize()->ColumnsQuickCustomization();
}

TcxCustomGridPopup* TcxGridIndicatorColumnHeaderItemViewInfo::GetPopup() {
    return ColumnsCustomizationEnabled() ? Derive::GetPopup() : nullptr;
}

TcxGridCellPainterClass TcxGridIndicatorColumnHeaderItemViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridIndicatorColumnHeaderItemPainter>;
}

void TcxGridIndicatorColumnHeaderItemPainter::DrawCustomizationMark() {
    // The painter reads the option from the cell it paints, so the mark appears under the same
    // condition as the press and the popup.
    if (static_cast<TcxGridIndicatorColumnHeaderItemViewInfo*>(PaintedCell())->ColumnsCustomizationEnabled())
        Derive::DrawCustomizationMark();
}

}  // namespace grid
