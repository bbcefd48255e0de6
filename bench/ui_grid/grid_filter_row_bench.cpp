// Typing into the filter row of a route list that filters as it is typed:
// three Russian letters and three Backspaces on the route-name column, each
// key filtering the records and repainting the page, against the data
// controller filtering the same records by the same conditions alone: at
// most 1.5x per key over 1,000,000 routes. The 10,000-route line shows the
// ratio alone, as there one page repainted outweighs the refiltering. The
// argument, a route count, runs that count only (a profiler's reduced run).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/route_list_bench.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/table/table_rows.h"

namespace {

using namespace grid;
using platform::Variant;

const char* const kTyped[] = {"Ш", "к", "о"};
const char* const kConditions[] = {"Ш%", "Шк%", "Шко%", "Шк%", "Ш%"};
constexpr int kKeys = 6;

// A route list with its filter row applying what is typed at once, the
// focus in the filter row's route-name cell.
struct FilteredRouteList : grid_bench::RouteList {
    explicit FilteredRouteList(int rows)
        : RouteList(rows, [](TcxGridTableView* view) {
              view->FilterRow()->SetVisible(true);
              view->FilterRow()->SetApplyChanges(fracImmediately);
          }) {
        view->ColumnAt(1)->Focus();
        Settle();
        Controller()->FocusSpecialRowAbove();
        Settle();
    }
    bool InFilterRow() { return Controller()->FocusedRecord() == Controller()->FilterRowRecord(); }
};

void Measure(bench::EditorsScreen& screen, int rows) {
    FilteredRouteList list(rows);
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
    grid_bench::PlainRoutes plain(rows);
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
