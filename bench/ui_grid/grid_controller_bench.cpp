// Keys and clicks on a route list of a million rows, each followed by the
// repaint a user sees: Shift+Ctrl+End selecting every row from the first,
// against the data controller selecting the same range alone (at most 2x;
// each round also goes back with Ctrl+Home, which clears the selection, and
// the reference clears it too); a click on the route header sorting by it,
// against the data controller's sort alone (at most 1.2x); and Ctrl+End then
// 100 Page Ups, whose time must not grow with the rows (1,000,000 rows at
// most 1.2x 100,000).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/route_list_bench.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_table_view_info.h"

namespace {

using namespace grid;

using grid_bench::RouteList;

// A route list selecting whole rows, several at once.
void SelectingRows(TcxGridTableView* view) {
    view->OptionsSelection()->SetCellSelect(false);
    view->OptionsSelection()->SetMultiSelect(true);
}

// Presses `key` with the modifiers held, then lets the grid repaint.
void Press(platform::HeadlessBackend& input, RouteList& list, std::uint16_t key, bool shift, bool ctrl) {
    if (shift) input.KeyDown(platform::VK_SHIFT);
    if (ctrl) input.KeyDown(platform::VK_CONTROL);
    input.PressKey(key);
    if (ctrl) input.KeyUp(platform::VK_CONTROL);
    if (shift) input.KeyUp(platform::VK_SHIFT);
    list.Settle();
}

void FocusList(platform::HeadlessBackend& input, RouteList& list) {
    input.ActivateApplication(list.form.Handle());
    list.view->Site()->SetFocus();
    list.Settle();
}

void MeasureRangeSelection(platform::HeadlessBackend& input, int rows) {
    RouteList list(rows, SelectingRows);
    FocusList(input, list);
    int selected = 0;
    auto ours = [&] {
        Press(input, list, platform::VK_END, true, true);
        selected = list.view->DataController()->SelectedRowCount();
        Press(input, list, platform::VK_HOME, false, true);
    };
    grid_bench::PlainRoutes plain(rows);
    plain.SetMultiSelect(true);
    int plainSelected = 0;
    auto reference = [&] {
        plain.ChangeFocusedRowIndex(0);
        plain.SetSelectionAnchor(0);
        plain.SelectFromAnchor(rows - 1, false);
        plainSelected = plain.SelectedRowCount();
        plain.ClearSelection();
        plain.ChangeFocusedRowIndex(0);
    };
    double a = 1e30, b = 1e30;
    for (int block = 0; block < 3; ++block) {
        a = std::min(a, bench::BestMilliseconds(3, ours));
        b = std::min(b, bench::BestMilliseconds(3, reference));
    }
    std::printf("Shift+Ctrl+End selects %d rows here, %d in the data controller\n", selected, plainSelected);
    bench::ReportRatio("Shift+Ctrl+End and back, 1M rows", a, "the data controller's range selection", b, 2);
}

void MeasureHeaderSort(platform::HeadlessBackend& input, int rows) {
    RouteList list(rows, SelectingRows);
    list.view->OptionsCustomize()->SetColumnSorting(true);
    FocusList(input, list);
    auto* info = static_cast<TcxGridTableViewInfo*>(list.view->ViewInfo());
    const platform::TRect header = info->HeaderViewInfo()->Items(1)->CellBounds;
    const platform::TPoint at = list.view->Site()->ClientToScreen(
        {(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
    TcxGridColumn* route = list.view->ColumnAt(1);
    auto ours = [&] {
        input.Advance(platform::GetDoubleClickTime() + 50);
        input.Click(at.X, at.Y);
        list.Settle();
    };
    grid_bench::PlainRoutes plain(rows);
    bool ascending = false;
    auto reference = [&] {
        ascending = !ascending;
        plain.ChangeSortingOrder(1, ascending ? data::TcxDataSortOrder::soAscending
                                              : data::TcxDataSortOrder::soDescending);
    };
    double a = 1e30, b = 1e30;
    for (int block = 0; block < 3; ++block) {
        a = std::min(a, bench::BestMilliseconds(3, ours));
        b = std::min(b, bench::BestMilliseconds(3, reference));
    }
    std::printf("the route header's clicks leave the routes sorted %s\n",
                route->SortOrder() == data::TcxDataSortOrder::soNone ? "not at all" : "by route");
    bench::ReportRatio("header click to the sorted page, 1M rows", a, "the data controller's sort", b, 1.2);
}

// Ctrl+End then 100 Page Ups on 100,000 and on 1,000,000 rows, in turns so
// that both meet the same load.
void MeasurePaging(platform::HeadlessBackend& input) {
    const int counts[] = {100000, 1000000};
    std::unique_ptr<RouteList> lists[] = {std::make_unique<RouteList>(counts[0], SelectingRows),
                                          std::make_unique<RouteList>(counts[1], SelectingRows)};
    double best[] = {1e30, 1e30};
    int top[] = {0, 0};
    for (int block = 0; block < 3; ++block)
        for (int i = 0; i < 2; ++i) {
            RouteList& list = *lists[i];
            FocusList(input, list);
            best[i] = std::min(best[i], bench::BestMilliseconds(3, [&] {
                                   Press(input, list, platform::VK_END, false, true);
                                   for (int page = 0; page < 100; ++page)
                                       Press(input, list, platform::VK_PRIOR, false, false);
                                   top[i] = list.Controller()->TopRecordIndex();
                               }));
        }
    for (int i = 0; i < 2; ++i)
        std::printf("%d rows: 100 pages up from the end leave row %d at the top\n", counts[i], top[i]);
    bench::ReportRatio("Ctrl+End and 100 Page Ups, 1M rows", best[1], "100k rows", best[0], 1.2);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1000, 900, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    MeasureRangeSelection(screen.Backend(), 1000000);
    MeasureHeaderSort(screen.Backend(), 1000000);
    MeasurePaging(screen.Backend());
    editors::UnregisterDefaultEditors();
    return 0;
}
