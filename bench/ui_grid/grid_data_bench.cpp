// Speed of the grid's data side on a million rows of route stops: reading a
// page of records after the rows changed against the data controller's own
// texts, a date column's filter values with month and year entries against
// sorting the dates, and best fit against measuring the shown texts; and
// ordering 100k groups on two levels by their sums against a stable sort of
// (sum, group) pairs.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/forms/form.h"
#include "platform/gdi/text.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/units.h"
#include "ui/data/values/values_units.h"
#include "ui/editors_ext/date_edit.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/sorting_by_summary_engine.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace {

using namespace grid;
using platform::Variant;

// A bare table view: the three overrides return factory functions for the stock handlers, and
// everything measured here goes through the data side that the view brings along.
class BenchView : public platform::Derive<BenchView, TcxCustomGridTableView> {
public:
    using Derive::Derive;

protected:
    TcxGridControllerClass GetControllerClass() override { return &CreateViewHandler<TcxCustomGridController>; }
    TcxGridPainterClass GetPainterClass() override { return &CreateViewHandler<TcxCustomGridPainter>; }
    TcxGridViewInfoClass GetViewInfoClass() override { return &CreateViewHandler<TcxCustomGridViewInfo>; }
};

void MoreUnits() {
    grid_bench::AddGridBenchUnits();
    editors::AddDateEditUnit();
}

// Times a single call, for work that can't simply be repeated: once a page of records has been
// made, a second call would no longer pay for making it.
double Milliseconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

constexpr int kRows = 1000000;

// 1,000 routes of 100 stops, two fares each: 101,000 groups on two levels,
// both ordered by the sum of their fares.
void SortingBySummary(platform::TForm& form, TcxGrid* control, std::size_t& sink) {
    // 200,000 records, so that each pair of route and stop occurs twice. The groups are 1,000
    // routes plus 1,000 * 100 stops, 101,000 in all.
    constexpr int kRoutes = 1000, kStops = 100, kRecords = kRoutes * kStops * 2;
    auto* view = new BenchView(&form);
    view->AfterConstruction();
    view->SetControl(control);
    const char* types[] = {"String", "String", "Integer"};
    for (const char* type : types) {
        auto* item = new TcxCustomGridTableItem(&form);
        view->AddItem(item);
        item->DataBinding()->SetValueType(type);
    }
    TcxGridDataController* controller = view->GridDataController();
    controller->BeginUpdate();
    controller->SetRecordCount(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        // The route changes with every record and the stop with every 1,000, which scatters each
        // group over the data. Record 123,456 gets route 456 and stop 23, the same pair as record
        // 23,456.
        controller->SetValue(i, 0, Variant("Маршрут " + std::to_string(i % kRoutes)));
        controller->SetValue(i, 1, Variant("Остановка " + std::to_string((i / kRoutes) % kStops)));
        // A repeatable scatter of fares from 0 to 999: the unsigned product wraps at 32 bits, the
        // shift drops its low 8 bits, and the modulo takes the rest. Record 1 gives 10368889 and
        // so a fare of 889.
        controller->SetValue(i, 2, Variant(static_cast<int>((static_cast<std::uint32_t>(i) * 2654435761u >> 8) % 1000)));
    }
    // Routes form the outer level and stops the inner one, so a stop's group lies within its
    // route.
    controller->Groups().SetItemGroupIndex(0, 0);
    controller->Groups().SetItemGroupIndex(1, 1);
    // The sum over the fare column is marked as sorted, which makes it the value the groups are
    // ordered by.
    controller->Summary().DefaultGroupSummaryItems().AddFor(controller->FieldOfItem(2), data::TcxSummaryKind::skSum)
        ->SetSorted(true);
    controller->EndUpdate();
    // Created after EndUpdate, once the records, the grouping and the sorted sum are all in place.
    TcxGridSortingBySummaryEngine engine(*controller);
    const double ours = bench::BestMilliseconds(5, [&] { engine.Sort(); });
    const data::TcxDataGroups& groups = controller->Rows().Groups();
    std::vector<std::pair<double, int>> pairs;
    // Multiplying by 7919, which shares no factor with 100,000, gives the first 100,000 groups
    // distinct keys in scattered order: group 13 gets 2947. Group 100,000 gets 0 again, like group
    // 0, and the stable sort keeps such ties in group order.
    for (int group = 0; group < groups.Count(); ++group)
        pairs.emplace_back(static_cast<double>((group * 7919) % 100000), group);
    const double reference = bench::BestMilliseconds(5, [&] {
        // Every run sorts a fresh copy, since sorting `pairs` itself would leave later runs with
        // ordered input. The copy is part of the measured time.
        std::vector<std::pair<double, int>> sorted = pairs;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        sink += static_cast<std::size_t>(sorted.front().second);
    });
    std::printf("groups ordered: %d\n", groups.Count());
    bench::ReportRatio("sorting by summary, 101k groups on 2 levels", ours, "std::stable_sort of the pairs", reference, 2);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &MoreUnits);
    editors::RegisterDefaultEditors();
    {
        // The inner block destroys the form before the default editors are unregistered below.
        platform::TForm form(nullptr);
        form.SetBounds(0, 0, 800, 600);
        auto* control = new TcxGrid(&form);
        control->SetParent(&form);
        control->SetBounds(0, 0, 780, 560);
        auto* view = new BenchView(&form);
        view->AfterConstruction();
        view->SetControl(control);
        control->AddLevel()->SetGridView(view);
        auto* name = new TcxCustomGridTableItem(&form);
        view->AddItem(name);
        auto* date = new TcxCustomGridTableItem(&form);
        view->AddItem(date);
        date->DataBinding()->SetValueType("DateTime");
        TcxGridDataController* controller = view->GridDataController();
        controller->BeginUpdate();
        controller->SetRecordCount(kRows);
        const double firstDay = platform::EncodeDate(1990, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            controller->SetValue(i, 0, Variant("Остановка «Речной вокзал» №" + std::to_string(i)));
            // The product reaches about 7.9 billion, too large for 32 bits, hence the wider type.
            // The modulo yields 100,000 different days, each used by ten records, in an order far
            // from sorted.
            controller->SetValue(i, 1, Variant::FromDate(firstDay + static_cast<double>((static_cast<std::int64_t>(i) * 7919) % 100000)));
        }
        controller->EndUpdate();
        TcxCustomGridTableViewData* viewData = view->TableViewData();

        // A page of records after the rows changed.
        const int page = kRows / 2;
        double ours = 1e9, reference = 1e9;
        // Collects something from the measured work and is printed at the end, so that the
        // compiler can't drop that work as unused.
        std::size_t sink = 0;
        for (int rep = 0; rep < 20; ++rep) {
            // Each repetition announces the row change again, outside the timing, so that the page
            // starts with no records made and the timed loop pays for making its 50. The check
            // below reports if any were made early.
            viewData->RecordCountChanged(controller->RowTotal());
            if (viewData->MadeRecordCount() != 0) std::printf("records were made by the row change\n");
            ours = std::min(ours, Milliseconds([&] {
                for (int row = page; row < page + 50; ++row) sink += viewData->Records(row)->GetDisplayText(0).size();
            }));
            reference = std::min(reference, Milliseconds([&] {
                // The controller's texts are asked for by record, so the row is first mapped to
                // its record index.
                for (int row = page; row < page + 50; ++row)
                    sink += controller->GetDisplayText(controller->RowDescription(row).RecordIndex, 0).size();
            }));
        }
        bench::ReportRatio("page of 50 records after 1M rows changed", ours, "data controller texts", reference, 2);

        // A date column's filter values with month and year entries.
        view->ItemSettings().DateTimeFilters = DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears);
        // Every run fills a new list, so none profits from entries loaded earlier.
        ours = bench::BestMilliseconds(3, [&] {
            auto list = viewData->CreateFilterValueList();
            date->DataBinding()->LoadFilterValueList(*list, false, false, false);
            sink += list->EntryTotal();
        });
        // std::unique only removes neighbouring duplicates, so the sort must come first. Reading
        // the million values out of the controller is timed too; the count added to the sink is
        // 100,000.
        reference = bench::BestMilliseconds(3, [&] {
            std::vector<double> dates;
            dates.reserve(kRows);
            for (int i = 0; i < kRows; ++i) dates.push_back(controller->GetValue(i, 1).ToDate());
            std::sort(dates.begin(), dates.end());
            sink += static_cast<std::size_t>(std::unique(dates.begin(), dates.end()) - dates.begin());
        });
        bench::ReportRatio("date filter values, 1M records, 100k dates", ours, "std::sort + std::unique", reference, 2);

        // Loads the same column straight into a list, past the item's data binding. Set beside the
        // figure above, it shows how much of that time is the plain loading of values; it has no
        // limit of its own.
        const double loadOnly = bench::BestMilliseconds(1, [&] {
            auto list = viewData->CreateFilterValueList();
            list->LoadValues(1, false, false);
            sink += list->EntryTotal();
        });
        std::printf("the data controller's value list alone: %.1f ms\n", loadOnly);

        // Best fit over every row.
        viewData->RecordCountChanged(controller->RowTotal());
        std::printf("records after the change: %d\n", viewData->MadeRecordCount());
        // Fetched before the timing starts, so the reference pays only for measuring the texts,
        // not for producing them.
        std::vector<std::string> texts;
        texts.reserve(kRows);
        for (int i = 0; i < kRows; ++i) texts.push_back(controller->GetDisplayText(i, 0));
        foundation::TcxCanvas* canvas = view->Site()->Canvas();
        // Both sides measure the same texts for seconds: they take turns,
        // so that a change of the machine's load meets both.
        const auto bestFit = [&] { sink += static_cast<std::size_t>(name->MeasureContentWidth()); };
        const auto measureTexts = [&] {
            int widest = 0;
            for (const std::string& text : texts) {
                platform::TSize size{};
                platform::GetTextExtentPoint32(canvas->DCHandle(), text.data(), static_cast<int>(text.size()), &size);
                widest = std::max(widest, size.cx);
            }
            sink += static_cast<std::size_t>(widest);
        };
        // Both still hold the times of the filter test, and std::min would keep those if they were
        // smaller.
        ours = reference = 1e30;
        for (int turn = 0; turn < 3; ++turn) {
            ours = std::min(ours, bench::BestMilliseconds(1, bestFit, turn == 0));
            reference = std::min(reference, bench::BestMilliseconds(1, measureTexts, turn == 0));
        }
        // Best fit is expected to get its widths without making a record for each row; a message
        // appears only if it did make some.
        if (viewData->MadeRecordCount() != 0) std::printf("best fit made records\n");
        bench::ReportRatio("best fit over 1M rows", ours, "GetTextExtentPoint32", reference, 1.5);
        SortingBySummary(form, control, sink);
        std::printf("(%zu)\n", sink);
    }
    editors::UnregisterDefaultEditors();
    return 0;
}
