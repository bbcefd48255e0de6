// The table view beside Qt 5's: a million rows of five columns (a number, a
// Russian stop name, a fare, a distance and a date), a page of 40 rows. Qt's
// side is a QTableView over a table model through a QSortFilterProxyModel,
// rendered offscreen into an image. Timed in turns in one run: a header
// click's sort to the repainted page (at most 0.4x Qt), a column filter to
// the repainted page (at most 0.5x Qt), one page painted (at most 1.5x Qt),
// 100 page scrolls each repainted (at most 0.25x Qt), and the first paint of
// a fresh view of a page of rows in a new 1024x768 window, from its making to
// its pixels (at most 0.5x Qt); and grouping to the repainted page, which Qt
// has no peer for, against the data controller's grouping alone (at most
// 1.2x). With names given ("page", "sort", "filter", "scroll", "first",
// "grouping"), only those measurements run. With "fresh-memory" besides,
// every block of 128 KiB or more comes fresh from the system for the whole
// run, on both sides, as it does in a program that has just started (a
// view's first paint otherwise reuses the pages the one before it freed).
#include <malloc.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QSortFilterProxyModel>
#include <QString>
#include <QTableView>
#include <QVector>

#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "bench/ui_grid/stop_page_bench.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/sorting_lists.h"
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
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace {

using namespace grid;
using platform::Variant;

using grid_bench::DayOf;
using grid_bench::DistanceOf;
using grid_bench::FareOf;
using grid_bench::kStopColumns;
using grid_bench::kStopColumnWidth;
using grid_bench::kStopPageRows;
using grid_bench::kStopRows;
using grid_bench::StopNameOf;
using grid_bench::StopNumberOf;
using grid_bench::StopPage;

// The same rows for Qt, kept as Qt's own values.
class Model : public QAbstractTableModel {
public:
    explicit Model(int rows = kStopRows) {
        const QDate first(2020, 1, 1);
        for (QVector<QVariant>* column : {&numbers, &names, &fares, &distances, &dates}) column->reserve(rows);
        for (int r = 0; r < rows; ++r) {
            numbers.push_back(StopNumberOf(r));
            names.push_back(QString::fromStdString(StopNameOf(r)));
            fares.push_back(FareOf(r) / 100.0);
            distances.push_back(DistanceOf(r));
            dates.push_back(first.addDays(DayOf(r)));
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : numbers.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kStopColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const QVector<QVariant>* columns[kStopColumns] = {&numbers, &names, &fares, &distances, &dates};
        return (*columns[index.column()])[index.row()];
    }
    QVector<QVariant> numbers, names, fares, distances, dates;
};

// The best times of two steps taking turns, so that both meet the same load.
std::pair<double, double> BestInTurns(const std::function<void()>& first, const std::function<void()>& second,
                                      int runs = 2, int blocks = 3) {
    double a = 1e30, b = 1e30;
    for (int block = 0; block < blocks; ++block) {
        a = std::min(a, bench::BestMilliseconds(runs, first));
        b = std::min(b, bench::BestMilliseconds(runs, second));
    }
    return {a, b};
}

// The best time of `runs` runs of `step`, each followed by `after` untimed.
double BestBefore(int runs, const std::function<void()>& step, const std::function<void()>& after) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        after();
    }
    return best;
}

constexpr int kFreshWidth = 1024, kFreshHeight = 768;

// A new window with a new grid over the stops of a page, as a form opening
// on its records shows it.
struct FreshPage : grid_bench::TableOnForm {
    FreshPage() {
        grid_bench::FillStops(*this, kStopPageRows);
        form.SetClientSize(kFreshWidth, kFreshHeight);
        control->SetBounds(0, 0, kFreshWidth, kFreshHeight);
        form.Show();
        platform::Application->ProcessMessages();
        view->Site()->Update();
    }
};

// The data controller of the grouping reference: the same five columns of
// the same rows (records of the same size, so that grouping meets the same
// memory), no view.
struct PlainItem : platform::Derive<PlainItem, platform::TObject> {};

class PlainController : public data::TcxDataController {
public:
    PlainController() {
        for (auto type : {data::TcxIntegerValueType::Class(), data::TcxStringValueType::Class(),
                          data::TcxCurrencyValueType::Class(), data::TcxFloatValueType::Class(),
                          data::TcxDateTimeValueType::Class()}) {
            items_.push_back(std::make_unique<PlainItem>());
            AddItem(items_.back().get());
            SetItemValueTypeClass(ItemCount() - 1, type);
        }
        BeginUpdate();
        SetRecordCount(kStopRows);
        const platform::TDateTime first = platform::EncodeDate(2020, 1, 1);
        for (int r = 0; r < kStopRows; ++r) {
            SetValue(r, 0, StopNumberOf(r));
            SetValue(r, 1, StopNameOf(r));
            SetValue(r, 2, Variant::FromCurrency(platform::Currency{FareOf(r)} * 100));
            SetValue(r, 3, Variant(DistanceOf(r)));
            SetValue(r, 4, Variant::FromDate(first + DayOf(r)));
        }
        EndUpdate();
    }
    ~PlainController() override { ClearFields(); }

private:
    std::vector<std::unique_ptr<PlainItem>> items_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names;
    bool freshMemory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "fresh-memory") == 0)
            freshMemory = true;
        else
            names.emplace_back(argv[i]);
    }
    if (freshMemory) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    auto wanted = [&](const char* name) {
        return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
    };
    bench::EditorsScreen screen(1400, 1000, &grid_bench::AddGridBenchUnits);
    editors::RegisterDefaultEditors();
    {
        StopPage ours;
        Model model;
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(1);
        QTableView table;
        table.setModel(&proxy);
        for (int c = 0; c < kStopColumns; ++c) table.setColumnWidth(c, kStopColumnWidth);
        table.resize(ours.control->Width(), ours.control->Height());
        table.show();
        QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
        auto render = [&] { table.render(&image); };
        render();

        if (wanted("page")) {
            const auto [pageOurs, pageQt] = BestInTurns([&] { ours.Repaint(); }, render, 10);
            bench::ReportRatio("one 40-row page painted", pageOurs, "QTableView::render", pageQt, 1.5);
        }

        TcxGridColumn* name = ours.view->ColumnAt(1);
        if (wanted("sort")) {
            bool ascending = false;
            bool qtAscending = false;
            const auto [sortOurs, sortQt] = BestInTurns(
                [&] {
                    ascending = !ascending;
                    name->SetSortOrder(ascending ? data::TcxDataSortOrder::soAscending
                                                 : data::TcxDataSortOrder::soDescending);
                    ours.Repaint();
                },
                [&] {
                    qtAscending = !qtAscending;
                    proxy.sort(1, qtAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
                    render();
                });
            bench::ReportRatio("sort by name to the repainted page", sortOurs, "QSortFilterProxyModel", sortQt, 0.4);
            name->SetSortOrder(data::TcxDataSortOrder::soNone);
            proxy.sort(-1);
            ours.Settle();
        }

        if (wanted("filter")) {
            // Two stems in turn, so that every run filters anew.
            data::TcxDataFilterCriteria& filter = ours.view->GridDataController()->Filter();
            int turn = 0, qtTurn = 0;
            const auto [filterOurs, filterQt] = BestInTurns(
                [&] {
                    const std::string stem = ++turn % 2 ? "%ово%" : "%ска%";
                    filter.LockChanges();
                    filter.RemoveAll();
                    filter.AddCondition(filter.TopGroup(), name, stem, Variant(stem), data::foLike);
                    filter.SetActive(true);
                    filter.UnlockChanges();
                    ours.Repaint();
                },
                [&] {
                    proxy.setFilterFixedString(++qtTurn % 2 ? QStringLiteral("ово") : QStringLiteral("ска"));
                    render();
                });
            std::printf("filter: %d rows pass here, %d in Qt\n", ours.view->DataController()->RowTotal(),
                        proxy.rowCount());
            bench::ReportRatio("a column filter to the repainted page", filterOurs, "QSortFilterProxyModel", filterQt,
                               0.5);
            filter.RemoveAll();
            proxy.setFilterFixedString(QString());
            ours.Settle();
        }

        if (wanted("scroll")) {
            auto* controller = static_cast<TcxCustomGridTableController*>(ours.view->Controller());
            const auto [scrollOurs, scrollQt] = BestInTurns(
                [&] {
                    for (int i = 0; i < 100; ++i) {
                        controller->ScrollPageDown();
                        ours.Repaint();
                    }
                },
                [&] {
                    for (int i = 0; i < 100; ++i) {
                        table.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                        render();
                    }
                },
                1);
            std::printf("page scrolls: top row %d here, %d in Qt\n", controller->TopRecordIndex(),
                        table.rowAt(0));
            bench::ReportRatio("100 page scrolls, each repainted", scrollOurs, "QTableView", scrollQt, 0.25);
        }

        if (wanted("first")) {
            Model pageModel(kStopPageRows);
            std::unique_ptr<FreshPage> fresh;
            std::unique_ptr<QTableView> freshQt;
            double firstOurs = 1e30, firstQt = 1e30;
            for (int block = 0; block < 3; ++block) {
                firstOurs = std::min(firstOurs, BestBefore(5, [&] { fresh = std::make_unique<FreshPage>(); },
                                                           [&] { fresh.reset(); }));
                firstQt = std::min(firstQt, BestBefore(
                                                5,
                                                [&] {
                                                    freshQt = std::make_unique<QTableView>();
                                                    freshQt->setModel(&pageModel);
                                                    for (int c = 0; c < kStopColumns; ++c)
                                                        freshQt->setColumnWidth(c, kStopColumnWidth);
                                                    freshQt->resize(kFreshWidth, kFreshHeight);
                                                    freshQt->show();
                                                    QImage shown(freshQt->size(), QImage::Format_ARGB32_Premultiplied);
                                                    freshQt->render(&shown);
                                                },
                                                [&] { freshQt.reset(); }));
            }
            bench::ReportRatio(freshMemory ? "first paint of a fresh grid view, fresh memory"
                                           : "first paint of a fresh grid view",
                               firstOurs, "a fresh QTableView rendered", firstQt, 0.5);
        }

        if (wanted("grouping")) {
            PlainController plain;
            const auto [groupOurs, groupPlain] = BestInTurns(
                [&] {
                    name->SetGroupIndex(0);
                    ours.Repaint();
                    name->SetGroupIndex(-1);
                },
                [&] {
                    plain.Groups().SetItemGroupIndex(1, 0);
                    plain.Groups().SetItemGroupIndex(1, -1);
                });
            bench::ReportRatio("grouping by name to the repainted page", groupOurs, "the data controller's grouping",
                               groupPlain, 1.2);
        }
    }
    editors::UnregisterDefaultEditors();
    return 0;
}
