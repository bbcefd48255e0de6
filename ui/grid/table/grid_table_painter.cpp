// The table view's painting order, its grid-line batch and fast scrolling.
#include "ui/grid/table/grid_table_painter.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/forms/graphics_objects.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/filter_bar.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/group_by_box.h"
#include "ui/grid/table/navigator_site.h"
#include "ui/controls/lists/navigator_view_info.h"
#include "ui/grid/table/records_host.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TRect;

namespace {

// The innermost table painter painting its records on this thread: a
// master's rows may paint a detail's records inside their own.
thread_local TcxGridTablePainter* collector = nullptr;

}  // namespace

TcxGridTablePainter* TcxGridTablePainter::CollectorFor(const TcxCustomGridView* view) {
    return collector && collector->CollectsGridLines() && collector->OwnerView() == view ? collector : nullptr;
}

TcxGridTableViewInfo* TcxGridTablePainter::GridTableViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(TableViewInfo());
}

void TcxGridTablePainter::DrawPart(TcxCustomGridViewCellViewInfo* part) {
    if (!part || !part->IsCalculated || !part->GetVisible() || foundation::RectHasNoArea(part->CellBounds)) return;
    part->Paint(Canvas());
    ExcludeFromBackground(part->CellBounds);
}

void TcxGridTablePainter::DrawGroupByBoxPart() { DrawPart(GridTableViewInfo()->GroupByBoxViewInfo()); }

void TcxGridTablePainter::DrawFilterBar() { DrawPart(GridTableViewInfo()->FilterViewInfo()); }

void TcxGridTablePainter::DrawIndicatorPart() { DrawPart(GridTableViewInfo()->IndicatorViewInfo()); }

void TcxGridTablePainter::DrawHeaderPart() { DrawPart(GridTableViewInfo()->HeaderViewInfo()); }

void TcxGridTablePainter::DrawFooterPart() { DrawPart(GridTableViewInfo()->FooterViewInfo()); }

void TcxGridTablePainter::DrawNavigator() {
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    TcxNavigatorSiteViewInfo* site = viewInfo->NavigatorSiteViewInfo();
    if (!site || !site->IsCalculated) return;
    viewInfo->Navigator()->Paint();
    site->Paint(Canvas());
    ExcludeFromBackground(site->CellBounds);
}

void TcxGridTablePainter::PaintContent() {
    DrawGroupByBoxPart();
    DrawFilterBar();
    DrawIndicatorPart();
    DrawHeaderPart();
    DrawFooterPart();
    Derive::PaintContent();
}

// The cells' grid lines are drawn together once every record has painted.
// A row cut off at the bottom of the records' area leaves the footer below
// it whole.
void TcxGridTablePainter::DrawRecords() {
    gridLines_.clear();
    collecting_ = true;
    TcxGridTablePainter* const outer = collector;
    collector = this;
    foundation::TcxCanvas* canvas = Canvas();
    TcxCustomGridRecordsViewInfo* records = GridTableViewInfo()->RecordsViewInfo();
    const bool clipped = records && !foundation::RectHasNoArea(records->Bounds);
    if (clipped) {
        canvas->PushClipRegion();
        canvas->NarrowClipRect(records->Bounds);
    }
    struct Done {
        TcxGridTablePainter* painter;
        TcxGridTablePainter* outer;
        foundation::TcxCanvas* canvas;
        bool clipped;
        ~Done() {
            collector = outer;
            painter->collecting_ = false;
            painter->gridLines_.clear();
            if (clipped) canvas->PopClipRegion();
        }
    } done{this, outer, canvas, clipped};
    Derive::DrawRecords();
    collecting_ = false;
    DrawGridLines();
}

namespace {

// Whether a vertical line of `downs` (merged, in order of column and top)
// covers the pixel at `x`, `y`.
bool DownCovers(const std::vector<TRect>& downs, int x, int y) {
    auto it = std::upper_bound(downs.begin(), downs.end(), std::pair{x, y}, [](const std::pair<int, int>& p, const TRect& r) {
        return p.first != r.Left ? p.first < r.Left : p.second < r.Top;
    });
    if (it == downs.begin()) return false;
    --it;
    return it->Left == x && it->Top <= y && y < it->Bottom;
}

// Rows hand their lines over from the top: counted into their columns, a
// column's lines keep that order, and only lines handed over out of it
// need sorting.
void SortByColumnAndTop(std::vector<TRect>& downs) {
    const auto order = [](const TRect& a, const TRect& b) { return a.Left != b.Left ? a.Left < b.Left : a.Top < b.Top; };
    if (downs.size() < 2) return;
    const auto [low, high] = std::minmax_element(downs.begin(), downs.end(),
                                                 [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    const long long span = static_cast<long long>(high->Left) - low->Left + 1;
    if (span > 4 * static_cast<long long>(downs.size()) + 64) {
        std::sort(downs.begin(), downs.end(), order);
        return;
    }
    const int left = low->Left;
    // Kept from paint to paint, as the painter keeps its own buffers.
    thread_local std::vector<int> starts;
    thread_local std::vector<TRect> sorted;
    starts.assign(static_cast<std::size_t>(span) + 1, 0);
    for (const TRect& r : downs) ++starts[static_cast<std::size_t>(r.Left - left) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    sorted.resize(downs.size());
    for (const TRect& r : downs) sorted[static_cast<std::size_t>(starts[static_cast<std::size_t>(r.Left - left)]++)] = r;
    downs.swap(sorted);
    if (!std::is_sorted(downs.begin(), downs.end(), order)) std::sort(downs.begin(), downs.end(), order);
}

}  // namespace

// A rectangle one pixel high is a horizontal line, any other a vertical one
// down its left edge. A column's lines running on from row to row are
// drawn as one, and so are a row's lines running on from cell to cell:
// each pixel still takes the pen once, so the picture is the same in any
// raster mode. Where a pixel may take the pen twice (`overdraw`, a pen that
// copies), a row's lines also run on over the pixel of a column's line
// between them, and over each other.
void GridLinePolylines(const std::vector<TRect>& lines, std::vector<platform::TPoint>& points,
                       std::vector<platform::DWORD>& counts, std::vector<TRect>& downs, std::vector<TRect>& flats,
                       bool overdraw) {
    points.clear();
    counts.clear();
    downs.clear();
    flats.clear();
    points.reserve(lines.size() * 2);
    downs.reserve(lines.size());
    flats.reserve(lines.size());
    for (const TRect& r : lines) {
        if (r.Height() == 1 && r.Right > r.Left) {
            flats.push_back(r);
        } else if (r.Height() == 1) {
            points.push_back({r.Left, r.Top});
            points.push_back({r.Right, r.Top});
        } else if (r.Bottom > r.Top) {
            downs.push_back(r);
        } else {
            points.push_back({r.Left, r.Top});
            points.push_back({r.Left, r.Bottom});
        }
    }
    SortByColumnAndTop(downs);
    std::size_t runs = 0;
    for (std::size_t i = 0; i < downs.size();) {
        TRect run = downs[i];
        for (++i; i < downs.size() && downs[i].Left == run.Left && downs[i].Top == run.Bottom; ++i)
            run.Bottom = downs[i].Bottom;
        downs[runs++] = run;
    }
    downs.resize(runs);
    // Rows hand their lines over from the top, cells from the left.
    const auto rowOrder = [](const TRect& a, const TRect& b) {
        return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
    };
    if (!std::is_sorted(flats.begin(), flats.end(), rowOrder)) std::sort(flats.begin(), flats.end(), rowOrder);
    for (std::size_t i = 0; i < flats.size();) {
        const int y = flats[i].Top, left = flats[i].Left;
        int right = flats[i].Right;
        for (++i; i < flats.size() && flats[i].Top == y; ++i) {
            const int next = flats[i].Left;
            if (next != right && !(overdraw && (next < right || (next == right + 1 && DownCovers(downs, right, y)))))
                break;
            right = std::max(right, flats[i].Right);
        }
        points.push_back({left, y});
        points.push_back({right, y});
    }
    for (const TRect& run : downs) {
        points.push_back({run.Left, run.Top});
        points.push_back({run.Left, run.Bottom});
    }
    counts.assign(points.size() / 2, 2);
}

void TcxGridTablePainter::DrawGridLines() {
    lastGridLineCount_ = static_cast<int>(gridLines_.size());
    if (gridLines_.empty()) return;
    std::vector<platform::TPoint>& points = gridLinePoints_;
    std::vector<platform::DWORD>& counts = gridLineCounts_;
    foundation::TcxCanvas* canvas = Canvas();
    platform::TPen* pen = canvas->CurrentPen();
    pen->SetColor(GridTableViewInfo()->GetGridLineColor());
    pen->SetWidth(1);
    pen->SetStyle(platform::psSolid);
    platform::HDC dc = canvas->DCHandle();
    GridLinePolylines(gridLines_, points, counts, gridLineDowns_, gridLineFlats_,
                      platform::GetROP2(dc) == platform::R2_COPYPEN);
    platform::PolyPolyline(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

void TcxGridTablePainter::AfterPaint() {
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    Derive::AfterPaint();
    viewInfo->ReportFormatErrors();
}

// Besides the base's rules: no background bitmaps of content or footer;
// sideways, no details, header bitmap or info texts; vertically, no
// merged cells.
bool TcxGridTablePainter::CanScrollByBlit(int recordOffset, int dx, int dy) {
    if (!Derive::CanScrollByBlit(recordOffset, dx, dy)) return false;
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    TcxGridTableView* view = viewInfo->GridTableView();
    if (TcxGridFooterViewInfo* footer = viewInfo->FooterViewInfo())
        if (footer->GetVisible() && footer->GetBackgroundBitmap()) return false;
    const bool horizontal = dx != 0;
    if (horizontal) {
        if (view->IsMaster()) return false;
        if (TcxGridHeaderViewInfo* header = viewInfo->HeaderViewInfo())
            if (header->GetBackgroundBitmap()) return false;
        TcxGridRowsViewInfo* rows = viewInfo->RowsViewInfo();
        for (TcxGridNewItemRowViewInfo* row : {rows->FilterRowViewInfo(), rows->NewItemRowViewInfo()})
            if (row && row->ShowsInfoText()) return false;
    } else {
        for (int i = 0; i < view->VisibleColumnTotal(); ++i)
            if (view->VisibleColumnAt(i)->Options()->CellMerging() && view->CanMergeCells()) return false;
    }
    return true;
}

void TcxGridTablePainter::ScrollRecordsByBlit(int pixels) {
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    TRect scrollRect, updateRect;
    viewInfo->GetVerticalScrollRects(pixels, scrollRect, updateRect);
    TcxGridSite* site = Site();
    site->ScrollWindowContent(0, pixels, scrollRect);
    InvalidateRect(updateRect);
}

void TcxGridTablePainter::ScrollByBlit(int dx, int dy) {
    (void)dy;
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    TRect scrollRect, updateRect;
    viewInfo->GetHorizontalScrollRects(dx, scrollRect, updateRect);
    TcxGridSite* site = Site();
    if (!foundation::RectHasNoArea(scrollRect)) site->ScrollWindowContent(dx, 0, scrollRect);
    if (!foundation::RectHasNoArea(updateRect)) InvalidateRect(updateRect);
    site->Update();
}

}  // namespace grid
