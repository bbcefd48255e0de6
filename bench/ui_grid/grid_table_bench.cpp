// Speed of the table view: copying a million rows of five columns against a
// plain loop joining the same texts (at most 2x); the content style of a
// data cell with nothing assigned against copying the parameters (at most
// 3x); and remembering filters, whose cost per filter must not grow with
// the list more than linearly (on a list of 1000 at most 12x on one of 100).
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/forms/form.h"
#include "platform/rtl/units.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace {

using namespace grid;
using platform::Variant;

constexpr int kRows = 1000000;
constexpr int kColumns = 5;

// Remembers the filters first..first+count-1.
void RememberFilters(TcxGridTableView* view, int first, int count) {
    data::TcxDataFilterCriteria& filter = view->GridDataController()->Filter();
    for (int i = first; i < first + count; ++i) {
        filter.RemoveAll();
        filter.AddCondition(filter.TopGroup(), view->ColumnAt(1), "", Variant(i), data::foEqual);
        view->Filtering()->AddCurrentFilterToMRU();
    }
}

// Milliseconds of 50 more filters on a full list of `size`.
double FiftyMoreOnAListOf(TcxGridTableView* view, int size) {
    view->Filtering()->MRUItems()->RemoveAll();
    view->Filtering()->SetMRUItemsListCount(size);
    RememberFilters(view, 0, size + 1);
    int next = size + 1;
    return bench::BestMilliseconds(3, [&] {
        RememberFilters(view, next, 50);
        next += 50;
    });
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    {
        platform::TForm form(nullptr);
        auto* control = new TcxGrid(&form);
        control->SetParent(&form);
        control->SetBounds(0, 0, 780, 560);
        auto* view = new TcxGridTableView(&form);
        view->AfterConstruction();
        view->SetControl(control);
        control->AddLevel()->SetGridView(view);
        const char* types[kColumns] = {"String", "Integer", "Float", "String", "Integer"};
        view->LockUpdates();
        for (int c = 0; c < kColumns; ++c) {
            TcxGridColumn* column = view->AddColumn();
            column->DataBinding()->SetValueType(types[c]);
            column->SetCaption("Столбец " + std::to_string(c + 1));
        }
        data::TcxCustomDataController* controller = view->DataController();
        controller->SetRecordCount(kRows);
        for (int r = 0; r < kRows; ++r) {
            controller->SetValue(r, 0, Variant("Остановка " + std::to_string(r % 997)));
            controller->SetValue(r, 1, Variant(r));
            controller->SetValue(r, 2, Variant(r * 0.25));
            controller->SetValue(r, 3, Variant("Рынок"));
            controller->SetValue(r, 4, Variant(r % 63));
        }
        view->UnlockUpdates();

        std::size_t sink = 0;
        double ours = bench::BestMilliseconds(3, [&] { sink += view->ClipboardText(true).size(); });
        double reference = bench::BestMilliseconds(3, [&] {
            std::string text;
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    if (c > 0) text += '\t';
                    text += controller->GetDisplayText(r, c);
                }
                text += "\r\n";
            }
            sink += text.size();
        });
        bench::ReportRatio("copy 1M rows x 5 columns", ours, "joining the texts", reference, 2);

        TcxGridTableViewStyles* styles = view->Styles();
        TcxGridColumn* column = view->ColumnAt(2);
        foundation::TcxStyleParams params;
        constexpr int kCells = 200000;
        // A data cell's lookup, as each cell of a layout makes it.
        const auto lookups = [&] {
            for (int i = 0; i < kCells; ++i) {
                styles->DataCellParams(nullptr, column, params, false);
                sink += static_cast<std::size_t>(params.Color);
            }
        };
        lookups();
        const foundation::TcxStyleParams source = params;
        // The whole parameter set is copied into the caller's, as the lookup
        // fills it, not only the one field read afterwards.
        const auto copies = [&] {
            for (int i = 0; i < kCells; ++i) {
                params = source;
                params.Color ^= i;
                bench::KeepMemory(&params);
                sink += static_cast<std::size_t>(params.Color);
            }
        };
        // Both loops take turns, so that both meet the same load and the
        // same core: the best of each over eight turns.
        ours = reference = 1e300;
        for (int turn = 0; turn < 8; ++turn) {
            ours = std::min(ours, bench::BestMilliseconds(3, lookups, turn == 0));
            reference = std::min(reference, bench::BestMilliseconds(3, copies, turn == 0));
        }
        bench::ReportRatio("content style of 200k cells", ours, "copying the parameters", reference, 3);

        controller->SetRecordCount(10);
        const double hundred = FiftyMoreOnAListOf(view, 100);
        const double thousand = FiftyMoreOnAListOf(view, 1000);
        bench::ReportRatio("50 filters on a list of 1000", thousand, "on a list of 100", hundred, 12);
        std::printf("(checksum %zu)\n", sink);
    }
    editors::UnregisterDefaultEditors();
    return 0;
}
