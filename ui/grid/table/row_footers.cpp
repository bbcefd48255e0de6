// Group footers: which groups a row closes, their summaries, placement,
// hit tests and painting.
#include "ui/grid/table/row_footers.h"

#include <algorithm>
#include <exception>

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;

// --- One footer --------------------------------------------------------------------------

TcxGridRowFooterViewInfo::TcxGridRowFooterViewInfo(TcxGridRowFootersViewInfo* container, int level)
    : Derive(container->Row()->TableViewInfo(), false), container_(container), level_(level) {}

TcxCustomGridRowViewInfo* TcxGridRowFooterViewInfo::RowViewInfo() const { return container_->Row(); }

// The footer's own level counts outward from the row: 0 is the row's level, 1 the group around it,
// and so on. With gfVisibleWhenExpanded the footer stands for the group one level further out. For
// a row at level 2 and footer level 0 this gives 1 in that mode and 2 otherwise.
int TcxGridRowFooterViewInfo::GroupLevel() {
    const int level = RowViewInfo()->Level() - level_;
    return GridTableView()->OptionsView()->GroupFooters() == gfVisibleWhenExpanded ? level - 1 : level;
}

// Starts from the unadjusted level, not GroupLevel(), so the GroupFooters option does not shift
// the footer sideways. At visual level 2 with a LevelIndent of 20 the indent is 40.
int TcxGridRowFooterViewInfo::GetIndent() {
    TcxGridTableViewInfo* viewInfo = TableViewInfo();
    return viewInfo->GetVisualLevel(RowViewInfo()->Level() - level_) * viewInfo->LevelIndent;
}

data::TcxDataSummaryItems* TcxGridRowFooterViewInfo::GetSummaryItems() {
    return GridTableView()->GridDataController()->Summary().GroupSummaryItemsAt(GroupLevel());
}

void TcxGridRowFooterViewInfo::GetCellViewParams(TcxGridColumn* column, data::TcxDataSummaryItem* item,
                                                 foundation::TcxStyleParams& params) {
    GridTableView()->Styles()->GetFooterCellParams(RowViewInfo()->GridRecord(), column, GroupLevel(), item, params);
}

// The null column and null item ask for the parameters of the footer as a whole; GetCellViewParams
// passes both for a single cell.
void TcxGridRowFooterViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    GridTableView()->Styles()->GetFooterParams(RowViewInfo()->GridRecord(), nullptr, GroupLevel(), nullptr, params);
}

// The summary is asked for by position, so the item is first looked up in the list of this
// footer's group level. No list, an item outside it or a row without a record gives an empty text.
std::string TcxGridRowFooterViewInfo::GetSummaryText(data::TcxDataSummaryItem* item) {
    data::TcxDataSummaryItems* items = GetSummaryItems();
    TcxCustomGridRecord* record = RowViewInfo()->GridRecord();
    int index = -1;
    for (int i = 0; items && i < items->Count(); ++i)
        if (items->SummaryItemAt(i) == item) index = i;
    if (!record || index < 0) return {};
    // An exception raised while the text is made stops here: it is handed to the table's view info
    // and the text stays empty. Success is reported as well, for the same item.
    try {
        std::string text =
            GridTableView()->GridDataController()->Summary().GroupFooterSummaryText(record->Index(), GroupLevel(), index);
        TableViewInfo()->FormatSucceeded(item);
        return text;
    } catch (...) {
        TableViewInfo()->FormatFailed(item, std::current_exception());
        return {};
    }
}

bool TcxGridRowFooterViewInfo::IsMultiSummaries() {
    return GridTableView()->OptionsView()->GroupFooterMultiSummaries() && TableViewInfo()->SupportsMultiSummaries();
}

TcxCustomGridHitTestClass TcxGridRowFooterViewInfo::GetHitTestCellClass() {
    return &TcxGridGroupFooterCellHitTest::StaticClass();
}

TcxCustomGridHitTestClass TcxGridRowFooterViewInfo::GetHitTestClass() {
    return &TcxGridGroupFooterHitTest::StaticClass();
}

// The footer starts at its group's indent, so its first cell is narrower
// by that indent than the first column.
void TcxGridRowFooterViewInfo::CalculateItem(int index) {
    // The inherited layout has to run first, as the narrowing below starts from the width it gives
    // the cell.
    Derive::CalculateItem(index);
    TcxGridColumnHeaderViewInfo* cell = Items(index);
    // Goes by the column's visible index, not by the cell's index. A cell 100 wide with an indent
    // of 40 becomes 60; an indent over 100 leaves 0, never a negative width.
    if (cell->IsCalculated && GetColumn(index)->VisibleIndex() == 0)
        cell->SetWidth(std::max(cell->CellBounds.Width() - GetIndent(), 0));
}

// Takes off the indent that Calculate adds to the left edge, so the right edge is the same at
// every level: 500 wide with an indent of 40 starts 40 further right and is 460 wide.
int TcxGridRowFooterViewInfo::CalculateWidth() { return std::max(Derive::CalculateWidth() - GetIndent(), 0); }

// --- The footers of a row ----------------------------------------------------------------

TcxGridRowFootersViewInfo::TcxGridRowFootersViewInfo(TcxCustomGridRowViewInfo* row) : row_(row) {
    // The set of footers is settled here, from the row's own level outward to level 0's group.
    // Layout, hit tests and painting follow this order, so the innermost group's footer is on top.
    for (int level = 0; level <= row->Level(); ++level)
        if (row->HasFooter(level)) footers_.push_back(std::make_unique<TcxGridRowFooterViewInfo>(this, level));
}

TcxGridRowFootersViewInfo::~TcxGridRowFootersViewInfo() = default;

// Null when the row has no footer at that level, as levels may be missing from the list.
TcxGridRowFooterViewInfo* TcxGridRowFootersViewInfo::FooterOfLevel(int level) const {
    for (const auto& footer : footers_)
        if (footer->Level() == level) return footer.get();
    return nullptr;
}

int TcxGridRowFootersViewInfo::CalculateHeight() {
    int height = 0;
    for (const auto& footer : footers_) height += footer->CalculateHeight();
    return height;
}

// A negative height means not measured yet; 0 is a valid kept result, for a row without footers.
// The sum is kept until Recalculate drops it.
int TcxGridRowFootersViewInfo::Height() {
    if (height_ < 0) height_ = CalculateHeight();
    return height_;
}

void TcxGridRowFootersViewInfo::Recalculate() {
    height_ = -1;
    for (const auto& footer : footers_) footer->BeforeRecalculation();
}

// Stacks the footers downward: with heights 20 and 22 and a top of 100 they start at 100 and 120.
// Each height is asked for anew here, not taken from the kept sum.
void TcxGridRowFootersViewInfo::Calculate(int left, int top) {
    for (const auto& footer : footers_) {
        const int height = footer->CalculateHeight();
        footer->Calculate(left + footer->GetIndent(), top, footer->CalculateWidth(), height);
        top += height;
    }
}

TcxCustomGridHitTest* TcxGridRowFootersViewInfo::GetHitTest(const TPoint& p) {
    for (const auto& footer : footers_)
        if (footer->IsCalculated)
            if (TcxCustomGridHitTest* hitTest = footer->GetHitTest(p)) return hitTest;
    return nullptr;
}

void TcxGridRowFootersViewInfo::Offset(int dx, int dy) {
    for (const auto& footer : footers_) {
        footer->Offset(dx, dy);
        // The cells get the same shift as their footer so that both stay aligned; those not
        // calculated are passed over.
        for (int i = 0; i < footer->Count(); ++i)
            if (footer->Items(i)->IsCalculated) footer->Items(i)->Offset(dx, dy);
    }
}

void TcxGridRowFootersViewInfo::Paint(foundation::TcxCanvas* canvas) {
    for (const auto& footer : footers_)
        if (footer->IsCalculated) footer->Paint(canvas);
}

}  // namespace grid
