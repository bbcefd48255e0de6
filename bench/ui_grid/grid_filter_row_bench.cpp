// Typing into the filter row of a route list that filters as it is typed:
// three Russian letters and three Backspaces on the route-name column, each
// key filtering the records and repainting the page, against the data
// controller filtering the same records by the same conditions alone: at
// most 1.5x per key over 1,000,000 routes. The 10,000-route line shows the
// ratio alone, as there one page repainted outweighs the refiltering. The
// argument, a route count, runs that count only (a profiler's reduced run).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/values/value_types.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace {

using namespace grid;
using platform::Variant;

const char* const kStems[] = {"Школа",  "Шоссейная", "Садовая", "Вокзал",    "Больница", "Новоселки",
                              "Шахта",  "Рынок",     "Почта",   "Березовая", "Гагарина", "Дуброво"};
const char* const kTyped[] = {"Ш", "к", "о"};
const char* const kConditions[] = {"Ш%", "Шк%", "Шко%", "Шк%", "Ш%"};
constexpr int kKeys = 6;

int NumberOf(int row, int rows) { return static_cast<int>(std::int64_t{row} * 7919 % rows); }
std::string RouteOf(int row, int rows) {
    const int n = NumberOf(row, rows);
    return std::string(kStems[n % std::size(kStems)]) + " — " + kStems[(n / 7) % std::size(kStems)] + " " +
           std::to_string(n % 997);
}

// A route list with its filter row, the focus in the filter row's
// route-name cell.
struct RouteList : grid_bench::TableOnForm {
    explicit RouteList(int rows) {
        view->LockUpdates();
        view->OptionsView()->SetGroupByBox(false);
        view->FilterRow()->SetVisible(true);
        view->FilterRow()->SetApplyChanges(fracImmediately);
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
        auto* controller = static_cast<TcxGridTableController*>(view->Controller());
        controller->FocusRecordIndex(0);
        view->ColumnAt(1)->Focus();
        Settle();
        controller->FocusSpecialRowAbove();
        Settle();
    }
    void Settle() {
        platform::Application->ProcessMessages();
        view->Site()->Update();
    }
    bool InFilterRow() {
        auto* controller = static_cast<TcxGridTableController*>(view->Controller());
        return controller->FocusedRecord() == controller->FilterRowRecord();
    }
};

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
    }
    ~PlainController() override { ClearFields(); }
    platform::TObject* NameItem() const { return items_[1].get(); }

private:
    std::vector<std::unique_ptr<PlainItem>> items_;
};

void Measure(bench::EditorsScreen& screen, int rows) {
    RouteList list(rows);
    platform::HeadlessBackend& input = screen.Backend();
    input.ActivateApplication(list.form.Handle());
    platform::SetKeyboardLayout(platform::KeyboardLayout::Russian);
    list.view->Site()->SetFocus();
    list.Settle();
    if (!list.InFilterRow()) {
        std::printf("%d routes: the filter row did not take the focus\n", rows);
        return;
    }
    int shown = 0;
    auto typing = [&] {
        for (const char* letter : kTyped) {
            input.TypeText(letter);
            list.Settle();
        }
        shown = list.view->DataController()->RowTotal();
        for (int i = 0; i < 3; ++i) {
            input.PressKey(platform::VK_BACK);
            list.Settle();
        }
    };
    PlainController plain(rows);
    data::TcxDataFilterCriteria& filter = plain.Filter();
    int passed = 0;
    auto refiltering = [&] {
        for (int k = 0; k < kKeys; ++k) {
            filter.LockChanges();
            filter.RemoveAll();
            if (k < kKeys - 1) {
                filter.AddCondition(filter.TopGroup(), plain.NameItem(), kConditions[k], Variant(kConditions[k]),
                                    data::foLike);
                filter.SetActive(true);
            }
            filter.UnlockChanges();
            if (k == 2) passed = plain.RowTotal();
        }
    };
    double ours = 1e30, reference = 1e30;
    for (int block = 0; block < 3; ++block) {
        ours = std::min(ours, bench::BestMilliseconds(3, typing));
        reference = std::min(reference, bench::BestMilliseconds(3, refiltering));
    }
    std::printf("%d routes: \"Шко\" leaves %d in the grid, %d in the data controller\n", rows, shown, passed);
    const std::string name = "one key typed into the filter row, " + std::to_string(rows) + " routes";
    bench::ReportRatio(name.c_str(), ours / kKeys, "the data controller's refiltering", reference / kKeys,
                       rows >= 1000000 ? 1.5 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{10000, 1000000};
    if (argc > 1) counts = {std::max(1, std::atoi(argv[1]))};
    bench::EditorsScreen screen(1000, 900, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    for (int rows : counts) Measure(screen, rows);
    editors::UnregisterDefaultEditors();
    return 0;
}
