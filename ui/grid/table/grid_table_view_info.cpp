// The table view's layout: parts, client bounds, data width, indents,
// grid-line borders, wanted sizes and scroll rectangles.
#include "ui/grid/table/grid_table_view_info.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/master_rows.h"
#include "ui/grid/table/navigator_site.h"
#include "ui/grid/table/group_by_box.h"
#include "ui/grid/table/records_host.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

TcxGridTableViewInfo::TcxGridTableViewInfo(TcxCustomGridView* view) : Derive(view) {}

// The parts go before the base frees the records: rows hand their
// indicator items back to a living indicator.
TcxGridTableViewInfo::~TcxGridTableViewInfo() { DestroyViewInfos(); }

TcxGridTableView* TcxGridTableViewInfo::GridTableView() const { return static_cast<TcxGridTableView*>(OwnerView()); }

TcxGridTableOptionsView* TcxGridTableViewInfo::GridOptionsView() const { return GridTableView()->OptionsView(); }

TcxGridRowsViewInfo* TcxGridTableViewInfo::RowsViewInfo() const {
    return static_cast<TcxGridRowsViewInfo*>(RecordsViewInfo());
}

int TcxGridTableViewInfo::LeftPos() {
    IcxGridRecordsController* controller = RecordsController();
    return controller ? controller->LeftPos() : 0;
}

int TcxGridTableViewInfo::IndicatorWidth() { return indicator_ ? indicator_->IndicatorWidth() : 0; }

// --- View infos --------------------------------------------------------------------------

// The header cells of the last layout go on to this one's header while
// they stand for the same columns and bands.
void TcxGridTableViewInfo::CreateOwnViewInfos() {
    TcxGridHeaderCells headers;
    if (header_) headers = header_->ReleaseCells();
    DestroyOwnViewInfos();
    groupByBox_ = new TcxGridGroupByBoxViewInfo(this);
    header_ = CreateHeaderViewInfo();
    header_->TakeCells(std::move(headers));
    footer_ = CreateFooterViewInfo();
    // At the top the bar comes before the header; at the bottom before
    // the footer, which puts it under the footer.
    filter_ = new TcxGridFilterViewInfo(this);
    filter_->SetPartIndex((filter_->GetAlignment() == gpaTop ? header_ : footer_)->PartIndex());
    if (!indicator_) indicator_.reset(CreateIndicatorViewInfo());
}

TcxGridHeaderViewInfo* TcxGridTableViewInfo::CreateHeaderViewInfo() { return new TcxGridHeaderViewInfo(this); }

TcxGridFooterViewInfo* TcxGridTableViewInfo::CreateFooterViewInfo() { return new TcxGridFooterViewInfo(this); }

TcxGridIndicatorViewInfo* TcxGridTableViewInfo::CreateIndicatorViewInfo() { return new TcxGridIndicatorViewInfo(this); }

void TcxGridTableViewInfo::DestroyOwnViewInfos() {
    delete filter_;
    filter_ = nullptr;
    delete footer_;
    footer_ = nullptr;
    delete header_;
    header_ = nullptr;
    delete groupByBox_;
    groupByBox_ = nullptr;
    dataWidthValid_ = false;
    dataWidth_ = 0;
}

// Every calculation starts from fresh parts; the indicator stays, as the
// rows of the previous calculation still hold their items in it.
void TcxGridTableViewInfo::CreateViewInfos() {
    CreateOwnViewInfos();
    Derive::CreateViewInfos();
}

void TcxGridTableViewInfo::DestroyViewInfos() {
    navigatorSite_.reset();
    navigator_.reset();
    Derive::DestroyViewInfos();
    if (indicator_) indicator_->ClearItems();
    indicator_.reset();
    DestroyOwnViewInfos();
}

void TcxGridTableViewInfo::BeforeCalculating() {
    Derive::BeforeCalculating();
    CalculateExpandButtonParams();
    ShowNeededScrollBars();
}

void TcxGridTableViewInfo::SiteBoundsSet() {
    Derive::SiteBoundsSet();
    HideUnneededScrollBars();
}

// A layout the bars start while they settle takes them as they are: a
// guess it made would undo what the bars just found. The filter popup of
// a header the layout took out of sight closes.
void TcxGridTableViewInfo::AfterCalculating() {
    const bool settling = std::exchange(settlingScrollBars_, true);
    Finally done{[this, settling] { settlingScrollBars_ = settling; }};
    Derive::AfterCalculating();
    if (!IsInternalUse()) CloseFilterPopupWithoutHeader(dynamic_cast<TcxCustomGridTableController*>(Controller()));
}

// The view's popups all come from its controller, which makes none of them
// just to be asked.
bool TcxGridTableViewInfo::MayHavePopupToAdopt() {
    auto* controller = dynamic_cast<TcxCustomGridTableController*>(Controller());
    return !controller || controller->ShowsPopup();
}

// Laid out without the bars it turns out to need, a view is laid out again
// once they appear. More records than the whole client holds at the last
// layout's row height, or columns wider than all of it, need their bar
// whatever the layout finds; by more than the other bar's thickness, no
// rule hides both again. Such bars are shown before the layout. A guess
// that proves wrong costs the second layout it meant to spare.
void TcxGridTableViewInfo::ShowNeededScrollBars() {
    TcxGridSite* site = Site();
    if (!site || settlingScrollBars_ || IsInternalUse() || OwnerView()->MasterGridView() || NavigatorSiteVisible())
        return;
    const bool hShown = site->HScrollBarVisible(), vShown = site->VScrollBarVisible();
    if (hShown && vShown) return;
    const TRect client = site->GetClientBounds();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    const int records = TableView()->TableViewData()->RecordCount();
    const int rowHeight = !vShown && RowsViewInfo() ? RowsViewInfo()->GetRowHeightWithSeparator() : 0;
    const int fit = rowHeight > 0 ? std::max(client.Height() / rowHeight, 1) : records;
    const int width = !hShown && !GridOptionsView()->ColumnAutoWidth() ? ColumnsWidth() : 0;
    if (records <= fit && width <= client.Width()) return;
    foundation::TcxControlScrollBar* h = site->HScrollBar();
    foundation::TcxControlScrollBar* v = site->VScrollBar();
    if (!h || !v) return;
    if (records > fit + h->Height()) {
        site->ApplyScrollBarParams(foundation::sbVertical, 0, records - 1, 1, fit, 0, true, true);
        v->ApplyData();
    }
    if (width > client.Width() + v->Width()) {
        site->ApplyScrollBarParams(foundation::sbHorizontal, 0, width - 1, 1, client.Width(), 0, true, true);
        h->ApplyData();
    }
}

// The indicator and the visible columns side by side, as wide as set.
int TcxGridTableViewInfo::ColumnsWidth() {
    TcxGridTableView* view = GridTableView();
    int width = IndicatorWidth();
    for (int i = 0; i < view->VisibleColumnTotal(); ++i) width += view->VisibleColumnAt(i)->Width();
    return width;
}

// Laid out with the bars a smaller size needed, a view grown to show all
// its rows is laid out again once they go. Rows at the last layout's height
// under its headers and columns as wide as they are that fit the whole
// client, bars taken away, need neither bar: both are hidden before the
// layout. A guess that proves wrong costs the second layout it meant to
// spare.
void TcxGridTableViewInfo::HideUnneededScrollBars() {
    TcxGridSite* site = Site();
    if (!site || settlingScrollBars_ || IsInternalUse() || OwnerView()->MasterGridView() || NavigatorSiteVisible())
        return;
    const bool hShown = site->HScrollBarVisible(), vShown = site->VScrollBarVisible();
    if (!hShown && !vShown) return;
    foundation::TcxControlScrollBar* h = site->HScrollBar();
    foundation::TcxControlScrollBar* v = site->VScrollBar();
    if (!h || !v || DataRowHeight() <= 0) return;
    TRect client = site->GetClientBounds();
    if (hShown) client.Bottom += h->Height();
    if (vShown) client.Right += v->Width();
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (GetHeightForRowCount(TableView()->TableViewData()->RecordCount()) > client.Height()) return;
    if (!GridOptionsView()->ColumnAutoWidth() && ColumnsWidth() > client.Width()) return;
    for (auto [kind, bar] : {std::pair{foundation::sbHorizontal, h}, std::pair{foundation::sbVertical, v}}) {
        site->ApplyScrollBarParams(kind, 0, -1, 1, 0, 0, true, true);
        bar->ApplyData();
    }
    // A view scrolled down while small would otherwise keep its first rows
    // out of sight with no bar to bring them back.
    if (auto* controller = dynamic_cast<TcxCustomGridTableController*>(Controller())) controller->ShowFromFirstRecord();
}

void TcxGridTableViewInfo::CalculateExpandButtonParams() {
    ExpandButtonIndent = 3;
    const foundation::TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
    LevelIndent = (painter ? painter->ExpandBoxExtent() : 9) + 2 * ExpandButtonIndent;
}

void TcxGridTableViewInfo::CalculateParts() {
    groupByBox_->CalculatePart();
    filter_->CalculatePart();
    header_->CalculatePart();
    footer_->CalculatePart();
}

void TcxGridTableViewInfo::DoCalculate() {
    CalculateParts();
    const TRect client = RecordsClientBounds();
    indicator_->ClearItems();
    indicator_->Calculate(Bounds().Left, client.Top - header_->PartHeight(), -1, -1);
    RecordsViewInfo()->Calculate();
    navigatorSite_.reset();
    if (NavigatorSiteVisible()) {
        NavigatorSiteWidth();
        NavigatorSize.Y = NavigatorSiteHeight();
        navigatorSite_ = std::make_unique<TcxNavigatorSiteViewInfo>(this);
        TRect r;
        GetNavigatorSiteBounds(r);
        r.Right = std::min(r.Right, r.Left + NavigatorSiteWidth());
        navigatorSite_->CalculateRect(r);
        Navigator()->MarkDirty();
    } else {
        NavigatorSize = {};
    }
}

controls::TcxNavigatorViewInfo* TcxGridTableViewInfo::Navigator() {
    if (!navigator_) navigator_ = std::make_unique<controls::TcxNavigatorViewInfo>(TableView()->NavigatorOwner(), true);
    return navigator_.get();
}

bool TcxGridTableViewInfo::NavigatorSiteVisible() { return GridOptionsView()->Navigator(); }

void TcxGridTableViewInfo::RefreshNavigatorButtons() {
    if (navigator_ && NavigatorSiteVisible()) navigator_->UpdateEnabledStates();
}

int TcxGridTableViewInfo::NavigatorSiteHeight() {
    TcxGridSite* site = Site();
    return site && site->HScrollBar() ? site->HScrollBar()->Height() : 0;
}

// The buttons' natural width; while they are being arranged (they ask for
// their bounds) the last one known.
int TcxGridTableViewInfo::NavigatorSiteWidth() {
    if (!arrangingNavigator_) {
        arrangingNavigator_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{arrangingNavigator_};
        int width = 0, height = NavigatorSiteHeight();
        Navigator()->Arrange(width, height, false);
        NavigatorSize.X = width;
    }
    return GridOptionsView()->NavigatorOffset() + NavigatorSize.X;
}

// --- Geometry ----------------------------------------------------------------------------

int TcxGridTableViewInfo::DataWidth() {
    if (!dataWidthValid_) {
        dataWidth_ = CalculateDataWidth();
        dataWidthValid_ = true;
    }
    return dataWidth_;
}

int TcxGridTableViewInfo::CalculateDataWidth() {
    int width = header_ ? header_->HeaderWidth() : 0;
    if (width == 0 && GridOptionsView()->ColumnAutoWidth()) width = RecordsClientBounds().Width() - IndicatorWidth();
    return std::max(width, 0);
}

platform::TColor TcxGridTableViewInfo::GetGridLineColor() { return GridOptionsView()->GridLineColorToPaint(); }

int TcxGridTableViewInfo::GetVisibleLevelCount() {
    TcxGridTableView* view = GridTableView();
    int count = view->GroupedColumnTotal();
    if (count > 0 && GridOptionsView()->GroupRowStyle() == grsOffice11) --count;
    if (view->IsMaster()) ++count;
    return count;
}

// Without grouping there is no group level to share the data rows' indent.
int TcxGridTableViewInfo::GetVisualLevel(int level) {
    if (level > 0 && level == GridTableView()->GroupedColumnTotal() &&
        GridOptionsView()->GroupRowStyle() == grsOffice11)
        return level - 1;
    return level;
}

foundation::TcxBorders TcxGridTableViewInfo::GetCellBorders(bool isRightmost) {
    switch (GridOptionsView()->GridLines()) {
        case glBoth:
            return foundation::bRight | foundation::bBottom;
        case glNone:
            return 0;
        case glVertical:
            return foundation::bRight;
        case glHorizontal:
            return foundation::bBottom | (isRightmost ? foundation::bRight : 0u);
    }
    return 0;
}

void TcxGridTableViewInfo::GetRecordsAreaBounds(TRect& r) {
    r = RecordsClientBounds();
    r.Left += IndicatorWidth();
}

void TcxGridTableViewInfo::GetPartBounds(TcxCustomGridPartViewInfo* part, TRect& r) {
    Derive::GetPartBounds(part, r);
    if (part->IsFullWidth()) return;
    platform::OffsetRect(&r, IndicatorWidth() - LeftPos(), 0);
}

void TcxGridTableViewInfo::OffsetRecordsByPixels(int dx, int dy) {
    if (dx != 0) {
        if (header_) header_->OffsetHorizontally(dx);
        if (footer_) footer_->OffsetHorizontally(dx);
    }
    Derive::OffsetRecordsByPixels(dx, dy);
}

TRect TcxGridTableViewInfo::HorizontalScrollArea() {
    TRect r;
    GetRecordsAreaBounds(r);
    r.Top -= header_ ? header_->PartHeight() : 0;
    r.Bottom += footer_ ? footer_->PartHeight() : 0;
    return r;
}

TRect TcxGridTableViewInfo::VerticalScrollArea() {
    TRect r;
    GetRecordsAreaBounds(r);
    r.Left -= IndicatorWidth();
    if (TcxGridRowsViewInfo* rows = RowsViewInfo()) r.Top = rows->ContentBounds.Top;
    return r;
}

void TcxGridTableViewInfo::GetVerticalScrollRects(int delta, TRect& scrollRect, TRect& updateRect) {
    scrollRect = updateRect = VerticalScrollArea();
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    if (delta < 0) {
        scrollRect.Top -= delta;
        if (rows->VisibleCount > 1)
            if (TcxCustomGridRecordViewInfo* row = rows->ExistingItem(rows->VisibleCount - 2))
                scrollRect.Bottom = row->CellBounds.Bottom;
        updateRect.Top = scrollRect.Bottom + delta;
    } else {
        scrollRect.Bottom -= delta;
        if (rows->PartVisibleCount > 1)
            if (TcxCustomGridRecordViewInfo* row = rows->ExistingItem(1)) scrollRect.Top = row->CellBounds.Top;
        updateRect.Bottom = scrollRect.Top + delta;
    }
}

void TcxGridTableViewInfo::GetHorizontalScrollRects(int delta, TRect& scrollRect, TRect& updateRect) {
    scrollRect = updateRect = HorizontalScrollArea();
    if (delta < 0) {
        scrollRect.Left -= delta;
        updateRect.Left = std::max(updateRect.Left, updateRect.Right + delta);
    } else {
        scrollRect.Right -= delta;
        updateRect.Right = std::min(updateRect.Left + delta, updateRect.Right);
    }
}

bool TcxGridTableViewInfo::CanOffsetRecords(int recordCount) {
    if (!Derive::CanOffsetRecords(recordCount)) return false;
    if (!OwnerView()->IsMaster()) return true;
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    for (int i = 0; i < rows->Count(); ++i)
        if (auto* row = dynamic_cast<TcxGridMasterDataRowViewInfo*>(rows->ExistingItem(i)); row && row->HasDetails())
            return false;
    return true;
}

// --- Wanted sizes ------------------------------------------------------------------------

int TcxGridTableViewInfo::GetNonRecordsAreaHeight(bool withExtras) {
    int height = GetNonRecordsHeight(withExtras);
    if (TcxGridRowsViewInfo* rows = RowsViewInfo()) height += rows->SpecialRowsHeight();
    return height;
}

// Off screen at the given size: the rows shown and the bottom parts, or
// one row's height when none shows.
void TcxGridTableViewInfo::CalculateHeight(const TPoint& maxSize, int& height, bool& fullyVisible) {
    Calculate({30000, 0, 30000 + maxSize.X, maxSize.Y});
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    TcxCustomGridRecordViewInfo* last = rows->PartVisibleCount > 0 ? rows->ExistingItem(rows->PartVisibleCount - 1)
                                                                   : nullptr;
    if (last) {
        height = last->CellBounds.Bottom - Bounds().Top + PartsHeight(gpaBottom);
        fullyVisible = IsAllDataVisible();
    } else {
        height = GetNonRecordsAreaHeight(false) + DataRowHeight();
        fullyVisible = true;
    }
    if (NavigatorSiteVisible() && !HorzScrollBarShown()) height += NavigatorSiteHeight();
}

bool TcxGridTableViewInfo::IsAllDataVisible() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    if (!rows || rows->PartVisibleCount == 0) return true;
    IcxGridRecordsController* controller = RecordsController();
    return rows->ViewData()->RecordCount() - FirstRecordIndex() == rows->VisibleCount &&
           (!controller || controller->IsDataFullyVisible());
}

// A top view fills its grid; a detail takes what its rows need.
int TcxGridTableViewInfo::ContentHeight(int clientWidth, bool& fullyVisible) {
    if (!OwnerView()->MasterGridView()) return Derive::ContentHeight(clientWidth, fullyVisible);
    TcxCustomGrid* grid = Control();
    const int maxHeight = grid ? std::max(grid->ClientHeight(), 0) : 0;
    int height = 0;
    fullyVisible = true;
    CalculateHeight({std::max(clientWidth, 0), maxHeight}, height, fullyVisible);
    return height;
}

int TcxGridTableViewInfo::ContentWidth(int clientHeight) {
    if (!OwnerView()->MasterGridView()) return Derive::ContentWidth(clientHeight);
    int width = 0;
    CalculateWidth(0x3FFFFFFF, width);
    return width;
}

void TcxGridTableViewInfo::CalculateWidth(int maxWidth, int& width) {
    TcxGridSite* site = Site();
    if (GridOptionsView()->ColumnAutoWidth())
        width = site->GetClientBounds().Width();
    else
        width = IndicatorWidth() + DataWidth();
    if (site->VScrollBarVisible()) width += site->VScrollBar()->Width();
    width = std::min(width, maxWidth);
}

int TcxGridTableViewInfo::DataRowHeight() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    return rows ? rows->DataRowHeight : 0;
}

int TcxGridTableViewInfo::GetHeightForRowCount(int rowCount) {
    int height = GetNonRecordsAreaHeight(true) + rowCount * DataRowHeight();
    const TcxGridLines lines = GridOptionsView()->GridLines();
    if (lines == glNone || lines == glVertical) height += GetGridLineWidth();
    return height;
}

// Before the first calculation the row height is 0: one row is asked for.
int TcxGridTableViewInfo::GetRowCountHeight(int height, int additionalRowCount) {
    const int nonRecords = GetNonRecordsAreaHeight(true);
    const int rowHeight = DataRowHeight();
    int n = rowHeight > 0 ? std::max((height - nonRecords) / rowHeight, 1) : 1;
    const int records = TableView()->TableViewData()->RecordCount() + additionalRowCount;
    if (records < n) n = std::max(records, 0);
    return nonRecords + n * rowHeight;
}

int TcxGridTableViewInfo::VisibleRecordCountEstimate() {
    if (DataRowHeight() <= 0) return 0;
    const int rowHeight = RowsViewInfo()->GetRowHeightWithSeparator();
    if (rowHeight <= 0) return 0;
    return std::max((Bounds().Height() - GetNonRecordsAreaHeight(true)) / rowHeight, 0);
}

// The rows that fit whole in the records area as laid out. The view's
// height less its parts is not that area while the scroll bars are planned:
// a horizontal bar tried hidden there still takes its room from the rows.
// Not fixed while the row height is not known yet.
int TcxGridTableViewInfo::GetPageRecordCount() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    const int rowHeight = rows && DataRowHeight() > 0 ? rows->GetRowHeightWithSeparator() : 0;
    if (rowHeight <= 0) return -1;
    return std::max(rows->ContentBounds.Height() / rowHeight, 0);
}

int TcxGridTableViewInfo::BufferRecordCount() {
    const int rowHeight = DataRowHeight();
    if (rowHeight <= 0) return 0;
    return (platform::Screen ? platform::Screen->Height() : 0) / rowHeight + 2;
}

// --- Hit tests ---------------------------------------------------------------------------

TcxGridRecordsViewInfoClass TcxGridTableViewInfo::GetRecordsViewInfoClass() {
    return &CreateRecordsViewInfo<TcxGridRowsViewInfo>;
}

TcxCustomGridHitTest* TcxGridTableViewInfo::GetDefaultHitTest(const TPoint& p) {
    if (navigatorSite_ && navigatorSite_->IsCalculated)
        if (TcxCustomGridHitTest* hitTest = navigatorSite_->GetHitTest(p)) return hitTest;
    const TRect client = ClientBounds();
    if (indicator_ && platform::PtInRect(&client, p))
        if (TcxCustomGridHitTest* hitTest = indicator_->GetHitTest(p)) return hitTest;
    return Derive::GetDefaultHitTest(p);
}

// --- Summary format errors ---------------------------------------------------------------

void TcxGridTableViewInfo::FormatFailed(const void* item, std::exception_ptr error) {
    for (FormatError& e : formatErrors_)
        if (e.item == item) {
            if (!e.reported) e.error = error;
            return;
        }
    formatErrors_.push_back({item, error, false});
}

void TcxGridTableViewInfo::FormatSucceeded(const void* item) {
    std::erase_if(formatErrors_, [item](const FormatError& e) { return e.item == item; });
}

void TcxGridTableViewInfo::ReportFormatErrors() {
    for (std::size_t i = 0; i < formatErrors_.size(); ++i) {
        if (formatErrors_[i].reported) continue;
        formatErrors_[i].reported = true;
        std::exception_ptr error = formatErrors_[i].error;
        try {
            std::rethrow_exception(error);
        } catch (...) {
            platform::TApplication::HandleCurrentException(OwnerView());
        }
    }
}

// --- Cache -------------------------------------------------------------------------------

void TcxGridTableViewInfoCacheItem::UnassignValues(bool keepMaster) {
    Derive::UnassignValues(keepMaster);
    IsPreviewHeightAssigned = false;
}

}  // namespace grid
