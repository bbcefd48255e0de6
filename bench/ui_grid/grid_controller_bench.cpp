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
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/currency.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/value_types.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace {

using namespace grid;
using platform::Variant;

const char* const kStems[] = {"Школа",  "Шоссейная", "Садовая", "Вокзал",    "Больница", "Новоселки",
                              "Шахта",  "Рынок",     "Почта",   "Березовая", "Гагарина", "Дуброво"};

int NumberOf(int row, int rows) { return static_cast<int>(std::int64_t{row} * 7919 % rows); }
std::string RouteOf(int row, int rows) {
    const int n = NumberOf(row, rows);
    return std::string(kStems[n % std::size(kStems)]) + " — " + kStems[(n / 7) % std::size(kStems)] + " " +
           std::to_string(n % 997);
}

// A read-only route list selecting whole rows, several at once, the focus
// on its first row.
struct RouteList : grid_bench::TableOnForm {
    explicit RouteList(int rows) {
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        view->OptionsSelection()->SetCellSelect(false);
        view->OptionsSelection()->SetMultiSelect(true);
        const char* types[] = {"Integer", "String", "Currency"};
        const char* captions[] = {"№", "Маршрут", "Тариф"};
        const int widths[] = {60, 260, 90};
        for (int c = 0; c < 3; ++c) {
            TcxGridColumn* column = view->AddColumn();
            column->DataBinding()->SetValueType(types[c]);
            column->SetCaption(captions[c]);
            column->SetWidth(widths[c]);
        }
        data::TcxCustomDataController* data = view->DataController();
        data->SetRecordCount(rows);
        for (int r = 0; r < rows; ++r) {
            data->SetValue(r, 0, Variant(NumberOf(r, rows) + 1));
            data->SetValue(r, 1, Variant(RouteOf(r, rows)));
            data->SetValue(r, 2, Variant::FromCurrency(platform::Currency{268 + NumberOf(r, rows) % 5000} * 100));
        }
        view->UnlockUpdates();
        control->SetBounds(0, 0, 460, 800);
        form.SetClientSize(470, 810);
        form.Show();
        Settle();
        view->Site()->SetFocus();
        Controller()->FocusRecordIndex(0);
        Settle();
    }
    TcxGridTableController* Controller() { return static_cast<TcxGridTableController*>(view->Controller()); }
    void Settle() {
        platform::Application->ProcessMessages();
        view->Site()->Update();
    }
};

// Presses `key` with the modifiers held, then lets the grid repaint.
void Press(platform::HeadlessBackend& input, RouteList& list, std::uint16_t key, bool shift, bool ctrl) {
    if (shift) input.KeyDown(platform::VK_SHIFT);
    if (ctrl) input.KeyDown(platform::VK_CONTROL);
    input.PressKey(key);
    if (ctrl) input.KeyUp(platform::VK_CONTROL);
    if (shift) input.KeyUp(platform::VK_SHIFT);
    list.Settle();
}

// The same routes in a data controller with no view.
struct PlainItem : platform::Derive<PlainItem, platform::TObject> {};

class PlainController : public data::TcxDataController {
public:
    explicit PlainController(int rows) {
        for (auto type : {data::TcxIntegerValueType::Class(), data::TcxStringValueType::Class()}) {
            items_.push_back(std::make_unique<PlainItem>());
            AddItem(items_.back().get());
            SetItemValueTypeClass(ItemCount() - 1, type);
        }
        BeginUpdate();
        SetRecordCount(rows);
        for (int r = 0; r < rows; ++r) {
            SetValue(r, 0, NumberOf(r, rows) + 1);
            SetValue(r, 1, RouteOf(r, rows));
        }
        EndUpdate();
        SetMultiSelect(true);
    }
    ~PlainController() override { ClearFields(); }

private:
    std::vector<std::unique_ptr<PlainItem>> items_;
};

void FocusList(platform::HeadlessBackend& input, RouteList& list) {
    input.ActivateApplication(list.form.Handle());
    list.view->Site()->SetFocus();
    list.Settle();
}

void MeasureRangeSelection(platform::HeadlessBackend& input, int rows) {
    RouteList list(rows);
    FocusList(input, list);
    int selected = 0;
    auto ours = [&] {
        Press(input, list, platform::VK_END, true, true);
        selected = list.view->DataController()->SelectedRowCount();
        Press(input, list, platform::VK_HOME, false, true);
    };
    PlainController plain(rows);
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
    RouteList list(rows);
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
    PlainController plain(rows);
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
    std::unique_ptr<RouteList> lists[] = {std::make_unique<RouteList>(counts[0]),
                                          std::make_unique<RouteList>(counts[1])};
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
