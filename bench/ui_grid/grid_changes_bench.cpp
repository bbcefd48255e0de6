// Speed of the grid's change queue: repaints of view rectangles, record
// repaints, layout and size changes queued over 20 views of one grid and
// compacted, against inserting the same keys into an std::unordered_map, and
// its growth from 10k to 100k changes.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/form.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_units.h"
#include "ui/grid/data/grid_data_changes.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace {

using namespace grid;

// Adds no behaviour of its own: it only gives the base view factory functions for the stock
// controller, painter and view info, so that changes have real views to refer to.
class BenchView : public platform::Derive<BenchView, TcxCustomGridTableView> {
public:
    using Derive::Derive;

protected:
    TcxGridControllerClass GetControllerClass() override { return &CreateViewHandler<TcxCustomGridController>; }
    TcxGridPainterClass GetPainterClass() override { return &CreateViewHandler<TcxCustomGridPainter>; }
    TcxGridViewInfoClass GetViewInfoClass() override { return &CreateViewHandler<TcxCustomGridViewInfo>; }
};

constexpr int kViews = 20;
constexpr int kRecords = 2000;

struct Key {
    int kind;
    const void* view;
    int part;
    bool operator==(const Key&) const = default;
};

// Multiplying before the part is added keeps the kinds of one view apart: kinds 0 and 1 start
// 1000003 apart, far more than the largest part used here, 624.
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        return (std::hash<const void*>()(k.view) * 31 + static_cast<std::size_t>(k.kind)) * 1000003 +
               static_cast<std::size_t>(k.part);
    }
};

// The i-th change of a run of n: a quarter each of rectangle repaints,
// record repaints, layout and size changes, spread over the views, each key
// met about twice.
Key KeyOf(int i, int n) {
    // Each block of 80 changes shares one part, and the parts start over after `spread` blocks.
    // With n = 100,000 the spread is 625, so change 50,000 falls in block 625 and gets part 0
    // again. The max keeps the modulo from dividing by zero when n is below 160.
    const int spread = std::max(1, n / (2 * 4 * kViews));
    // The view stays null here and mapTime fills it in; without that the 20 views would share
    // keys.
    return Key{i % 4, nullptr, (i / (4 * kViews)) % spread};
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, [] { AddGridUnits(); });
    platform::TForm form(nullptr);
    form.SetBounds(0, 0, 800, 600);
    auto* control = new TcxGrid(&form);
    control->SetParent(&form);
    control->SetBounds(0, 0, 780, 560);
    std::vector<BenchView*> views;
    for (int v = 0; v < kViews; ++v) {
        auto* view = new BenchView(&form);
        view->AfterConstruction();
        view->SetControl(control);
        control->AddLevel()->SetGridView(view);
        view->AddItem(new TcxCustomGridTableItem(&form));
        view->GridDataController()->SetRecordCount(kRecords);
        views.push_back(view);
    }
    auto makeChanges = [&](int n) {
        std::vector<std::unique_ptr<TcxCustomGridChange>> changes;
        changes.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            BenchView* view = views[static_cast<std::size_t>(i % kViews)];
            const Key key = KeyOf(i, n);
            switch (key.kind) {
                case 0:
                    // Part 7 becomes the strip from y = 7 to y = 8, so different parts never
                    // overlap and equal parts repeat the same rectangle.
                    changes.push_back(std::make_unique<TcxGridViewChange>(
                        view, platform::TRect{0, key.part, 100, key.part + 1}));
                    break;
                case 1: {
                    // Parts stay below 2000 until n passes 320,000; beyond that the modulo keeps
                    // the index within the records each view was given.
                    const int record = key.part % kRecords;
                    changes.push_back(std::make_unique<TcxGridRecordChange>(
                        view, view->TableViewData()->Records(record), record, nullptr));
                    break;
                }
                // Layout and size changes carry no part, so repeats on one view are built alike,
                // while the map still stores a key for each part.
                case 2: changes.push_back(std::make_unique<TcxGridLayoutChange>(view)); break;
                default: changes.push_back(std::make_unique<TcxGridSizeChange>(view)); break;
            }
        }
        return changes;
    };
    // Queues and compacts n changes made beforehand; the best of several runs
    // through one queue, as a grid keeps its queue for its lifetime.
    auto queueTime = [&](int n) {
        double best = 1e9;
        TcxGridChangeQueue queue;
        for (int round = 0; round < 15; ++round) {
            // Adding moves the pointers out, so each round needs a fresh set, built outside the
            // timed part. The compacted result also lives outside it, so freeing the survivors
            // isn't counted.
            auto changes = makeChanges(n);
            std::vector<std::unique_ptr<TcxCustomGridChange>> left;
            // One run per round: a second would queue the null pointers left by the moves.
            best = std::min(best, bench::BestMilliseconds(1, [&] {
                for (auto& change : changes) queue.Add(std::move(change));
                left = queue.TakeCompacted();
            }, false));
            if (left.empty()) std::printf("nothing left\n");
        }
        return best;
    };
    auto mapTime = [&](int n) {
        // The map is built and freed inside the timed function, so its allocations count, and so
        // does computing the keys. When a key comes again, emplace keeps the first index.
        return bench::BestMilliseconds(5, [&] {
            std::unordered_map<Key, int, KeyHash> map;
            for (int i = 0; i < n; ++i) {
                Key key = KeyOf(i, n);
                key.view = views[static_cast<std::size_t>(i % kViews)];
                map.emplace(key, i);
            }
            if (map.empty()) std::printf("empty\n");
        });
    };
    const double small = queueTime(10000), large = queueTime(100000), map = mapTime(100000);
    bench::ReportRatio("100k changes over 20 views queued and compacted", large,
                       "the same keys into an unordered_map", map, 3);
    // Ten times the changes may take at most 12 times as long. The limit is only printed here:
    // main returns 0 either way.
    std::printf("growth: t(10k) %.3f ms, t(100k) %.3f ms   ratio %5.2f (at most 12)\n", small, large,
                small > 0 ? large / small : 0.0);
    return 0;
}
