// Keys and clicks on a route list of a million rows, each followed by the
// repaint a user sees: Shift+Ctrl+End selecting every row from the first,
// against the data controller selecting the same range alone (at most 2x;
// each round also goes back with Ctrl+Home, which clears the selection, and
// the reference clears it too); a click on the route header sorting by it,
// against the data controller's sort alone (at most 1.2x); and Ctrl+End then
// 100 Page Ups, whose time must not grow with the rows (1,000,000 rows at
// most 1.2x 100,000). On a page of stops over a million rows, Down held at
// the page's last row: each step against a plain loop drawing two rows'
// cells and lines after one ScrollWindowEx (at most 1.5x). On a view of 100
// auto-width columns over a million rows: a column's resize drag, each
// mouse move painted, against one repaint of the page (at most 2x); and all
// columns selected by a press on a row's indicator and one column again by a
// press on a cell, each repainted, whose time may grow at most as the
// columns (100 columns at most 10x 10 columns).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/route_list_bench.h"
#include "bench/ui_grid/stop_page_bench.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/records_view_info.h"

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

void UpdateScreen(TcxGridTableView* view) {
    platform::Application->ProcessMessages();
    view->Site()->Update();
}

void FocusView(platform::HeadlessBackend& input, grid_bench::TableOnForm& table) {
    input.ActivateApplication(table.form.Handle());
    table.view->Site()->SetFocus();
    UpdateScreen(table.view);
}

void FocusList(platform::HeadlessBackend& input, RouteList& list) { FocusView(input, list); }

TcxGridTableController* ControllerOf(TcxGridTableView* view) {
    return static_cast<TcxGridTableController*>(view->Controller());
}

TcxGridTableViewInfo* InfoOf(TcxGridTableView* view) { return static_cast<TcxGridTableViewInfo*>(view->ViewInfo()); }

platform::TPoint MiddleOnScreen(TcxGridTableView* view, const platform::TRect& r) {
    return view->Site()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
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


// The two rows a step of Down repaints, drawn by hand into the grid's
// window after the rows above moved up by one: the cells' fills and texts
// and their grid lines, as the painter draws them.
class PlainDownStep {
public:
    PlainDownStep(grid_bench::StopPage& page, int firstRecord, int steps)
        : page_(page), rowHeight_(page.Info()->DataRowHeight()) {
        area_ = page.Info()->RecordsViewInfo()->Bounds;
        data::TcxCustomDataController* data = page.view->DataController();
        for (int r = 0; r < steps + 2; ++r)
            for (int c = 0; c < grid_bench::kStopColumns; ++c)
                texts_.push_back(data->GetDisplayText(firstRecord + r, c));
    }
    void Run(int steps) {
        platform::HWND hwnd = page_.view->Site()->Handle();
        platform::HBRUSH window = platform::GetSysColorBrush(platform::COLOR_WINDOW);
        platform::HBRUSH line = platform::GetSysColorBrush(platform::COLOR_BTNSHADOW);
        const int lastTop = area_.Top + (grid_bench::kStopPageRows - 1) * rowHeight_;
        for (int step = 0; step < steps; ++step) {
            platform::ScrollWindowEx(hwnd, 0, -rowHeight_, &area_, &area_, nullptr, nullptr, 0);
            platform::HDC dc = platform::GetDC(hwnd);
            for (int row = 0; row < 2; ++row) {
                const int top = lastTop - (1 - row) * rowHeight_;
                for (int c = 0; c < grid_bench::kStopColumns; ++c) {
                    const int left = area_.Left + c * grid_bench::kStopColumnWidth;
                    platform::TRect r{left, top, left + grid_bench::kStopColumnWidth - 1, top + rowHeight_ - 1};
                    platform::FillRect(dc, &r, window);
                    const std::string& text =
                        texts_[static_cast<std::size_t>((step + row) * grid_bench::kStopColumns + c)];
                    platform::ExtTextOut(dc, r.Left + 2, r.Top + 1, platform::ETO_CLIPPED, &r, text.c_str(),
                                         static_cast<int>(text.size()), nullptr);
                    platform::TRect right{r.Right, r.Top, r.Right + 1, r.Bottom + 1};
                    platform::TRect bottom{r.Left, r.Bottom, r.Right, r.Bottom + 1};
                    platform::FillRect(dc, &right, line);
                    platform::FillRect(dc, &bottom, line);
                }
            }
            platform::ReleaseDC(hwnd, dc);
        }
    }

private:
    grid_bench::StopPage& page_;
    int rowHeight_;
    platform::TRect area_{};
    std::vector<std::string> texts_;
};

// Down held with the focus on the page's last row: every step moves the
// focus and scrolls the page by a row.
void MeasureDownHeld(platform::HeadlessBackend& input) {
    constexpr int kSteps = 100;
    grid_bench::StopPage page;
    // Whole rows only, as the reference draws them: no part of a row shows
    // under the last one.
    const int border = page.control->Height() - page.view->Site()->ClientHeight();
    page.control->SetBounds(0, 0, page.control->Width(),
                            page.Info()->GetHeightForRowCount(grid_bench::kStopPageRows) + border);
    page.Settle();
    FocusView(input, page);
    TcxGridTableController* controller = ControllerOf(page.view);
    controller->FocusRecordIndex(grid_bench::kStopPageRows - 1);
    UpdateScreen(page.view);
    const int startTop = controller->TopRecordIndex();
    auto ours = [&] {
        for (int step = 0; step < kSteps; ++step) {
            input.PressKey(platform::VK_DOWN);
            UpdateScreen(page.view);
        }
    };
    PlainDownStep plain(page, grid_bench::kStopPageRows, kSteps);
    auto reference = [&] { plain.Run(kSteps); };
    double a = 1e30, b = 1e30;
    for (int block = 0; block < 3; ++block) {
        a = std::min(a, bench::BestMilliseconds(3, ours));
        b = std::min(b, bench::BestMilliseconds(3, reference));
    }
    std::printf("Down held: the top row went from %d to %d, the focus is on row %d\n", startTop,
                controller->TopRecordIndex(), page.view->DataController()->FocusedRecordIndex());
    bench::ReportRatio("Down held, per step", a / kSteps, "two rows drawn after ScrollWindowEx", b / kSteps, 1.5);
}

// Integer columns sharing the client's width over `rows` rows, with the
// indicator.
struct WideView : grid_bench::TableOnForm {
    WideView(int columns, int rows) {
        using platform::Variant;
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        view->OptionsView()->SetColumnAutoWidth(true);
        view->OptionsView()->SetIndicator(true);
        for (int c = 0; c < columns; ++c) {
            TcxGridColumn* column = view->AddColumn();
            column->DataBinding()->SetValueType("Integer");
            column->SetCaption("Ст " + std::to_string(c + 1));
        }
        data::TcxCustomDataController* data = view->DataController();
        data->SetRecordCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) data->SetValue(r, c, Variant((r * 31 + c * 7) % 1000));
        view->UnlockUpdates();
        control->SetBounds(0, 0, 2100, 820);
        form.SetClientSize(2110, 830);
        form.Show();
        UpdateScreen(view);
    }
};

// A column's right header edge dragged to and fro, each mouse move followed
// by what the user sees.
void MeasureResizeDrag(platform::HeadlessBackend& input) {
    constexpr int kMoves = 50;
    WideView wide(100, 1000000);
    FocusView(input, wide);
    const platform::TRect header = InfoOf(wide.view)->HeaderViewInfo()->Items(50)->CellBounds;
    const platform::TPoint edge =
        wide.view->Site()->ClientToScreen({header.Right - 1, (header.Top + header.Bottom) / 2});
    input.Advance(platform::GetDoubleClickTime() + 50);
    input.MoveMouse(edge.X, edge.Y);
    input.MouseDown(edge.X, edge.Y);
    input.MoveMouse(edge.X + 10, edge.Y);
    UpdateScreen(wide.view);
    int move = 0;
    auto ours = [&] {
        for (int i = 0; i < kMoves; ++i) {
            ++move;
            input.MoveMouse(edge.X + 10 + move % 40, edge.Y);
            UpdateScreen(wide.view);
        }
    };
    auto reference = [&] { wide.Repaint(); };
    double a = 1e30, b = 1e30;
    for (int block = 0; block < 3; ++block) {
        a = std::min(a, bench::BestMilliseconds(3, ours));
        b = std::min(b, bench::BestMilliseconds(3, reference));
    }
    const bool sizing = wide.view->Site()->DragAndDropObject() != nullptr;
    input.MouseUp(edge.X + 10 + move % 40, edge.Y);
    UpdateScreen(wide.view);
    std::printf("resize drag: %s, the column is %d pixels wide after it\n", sizing ? "sizing" : "NOT sizing",
                wide.view->ColumnAt(50)->Width());
    bench::ReportRatio("a column's resize drag, per frame, 100 columns over 1M rows", a / kMoves,
                       "one page repaint", b, 2);
}

// A view selecting cells of several columns, with a press on the top row's
// indicator (every column selected) and one on its first cell (that column
// alone), each repainted.
struct ColumnSelecting : WideView {
    ColumnSelecting(platform::HeadlessBackend& input, int columns, int rows) : WideView(columns, rows), input(input) {
        view->OptionsSelection()->SetCellSelect(true);
        view->OptionsSelection()->SetMultiSelect(true);
        view->OptionsSelection()->SetCellMultiSelect(true);
        UpdateScreen(view);
        TcxGridTableViewInfo* info = InfoOf(view);
        auto* row = info->RecordsViewInfo()->ExistingItem(0);
        platform::TRect indicator = info->IndicatorViewInfo()->CellBounds;
        indicator.Top = row->CellBounds.Top;
        indicator.Bottom = row->CellBounds.Bottom;
        platform::TRect cell = info->HeaderViewInfo()->Items(0)->CellBounds;
        cell.Top = row->CellBounds.Top;
        cell.Bottom = row->CellBounds.Bottom;
        onIndicator = MiddleOnScreen(view, indicator);
        onCell = MiddleOnScreen(view, cell);
    }
    void Press(const platform::TPoint& p) {
        input.Advance(platform::GetDoubleClickTime() + 50);
        input.Click(p.X, p.Y);
        UpdateScreen(view);
    }
    void Round() {
        Press(onIndicator);
        allSelected = ControllerOf(view)->SelectedColumnCount();
        Press(onCell);
    }
    platform::HeadlessBackend& input;
    platform::TPoint onIndicator, onCell;
    int allSelected = 0;
};

// 10 and 100 columns over a million rows, in turns so that both meet the
// same load.
void MeasureSelectingAllColumns(platform::HeadlessBackend& input) {
    const int counts[] = {10, 100};
    std::unique_ptr<ColumnSelecting> views[] = {std::make_unique<ColumnSelecting>(input, counts[0], 1000000),
                                                std::make_unique<ColumnSelecting>(input, counts[1], 1000000)};
    double best[] = {1e30, 1e30};
    for (int block = 0; block < 3; ++block)
        for (int i = 0; i < 2; ++i) {
            FocusView(input, *views[i]);
            best[i] = std::min(best[i], bench::BestMilliseconds(3, [&] { views[i]->Round(); }));
        }
    for (int i = 0; i < 2; ++i)
        std::printf("%d columns: a press on the indicator selects %d, one on a cell leaves %d\n", counts[i],
                    views[i]->allSelected, ControllerOf(views[i]->view)->SelectedColumnCount());
    bench::ReportRatio("all columns selected and one again, 100 columns", best[1], "10 columns", best[0], 10);
}

}  // namespace

// With names given ("range", "sort", "paging", "down", "resize",
// "columns"), only those measurements run.
int main(int argc, char** argv) {
    bench::EditorsScreen screen(2200, 1000, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    auto wanted = [&](const char* name) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0) return true;
        return false;
    };
    platform::HeadlessBackend& input = screen.Backend();
    if (wanted("range")) MeasureRangeSelection(input, 1000000);
    if (wanted("sort")) MeasureHeaderSort(input, 1000000);
    if (wanted("paging")) MeasurePaging(input);
    if (wanted("down")) MeasureDownHeld(input);
    if (wanted("resize")) MeasureResizeDrag(input);
    if (wanted("columns")) MeasureSelectingAllColumns(input);
    editors::UnregisterDefaultEditors();
    return 0;
}
