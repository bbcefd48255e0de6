// The bar manager's categories against a plain pass: a category inserted at
// the front and the categories sorted, with 200 categories over 20 000
// items, against one loop writing each item's new category; and how that
// grows from 20 000 to 200 000 items. Also the items of 5 000 put in the
// order of their categories against a stable sort of the category indexes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/form.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"

using namespace bars;

namespace {

constexpr int kCategories = 200;

// Category names that sort in another order than they were made.
std::string CategoryName(int i) { return "Маршрут " + std::to_string((i * 7919) % 1000) + " — остановки"; }

struct Run {
    double ours = 0;
    double plain = 0;
};

Run Measure(int itemCount) {
    auto* form = new platform::TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    auto* categories = static_cast<TdxBarManagerCategories*>(manager->Categories());
    manager->BeginUpdate();
    for (int c = 1; c < kCategories; ++c) categories->Add(CategoryName(c));
    std::vector<TdxBarButton*> items;
    items.reserve(static_cast<std::size_t>(itemCount));
    for (int i = 0; i < itemCount; ++i) {
        // Unowned: a form told of each of 200 000 new components would
        // tell all the others, which is not what is measured here.
        auto* button = new TdxBarButton(nullptr);
        button->SetCaption("Кнопка " + std::to_string(i));
        // The field alone: SetCategory also moves the item behind its
        // category's last one, a walk over every item.
        button->SetCategoryField(i % kCategories);
        items.push_back(button);
    }
    manager->EndUpdate();
    const auto byName = [](platform::TStringList& list, int a, int b) {
        return list.Get(a).compare(list.Get(b));
    };
    Run run;
    run.ours = bench::BestMilliseconds(5, [&] {
        categories->Insert(0, "Новая категория");
        categories->CustomSort(byName);
    });
    // The reference: each item given its new category once, from a table,
    // as a plain number.
    const int count = categories->Count();
    std::vector<int> map(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) map[static_cast<std::size_t>(c)] = (c * 37) % count;
    run.plain = bench::BestMilliseconds(5, [&] {
        for (TdxBarButton* item : items)
            item->CategoryReference().KeepPlain(map[static_cast<std::size_t>(item->Category())]);
    });
    delete form;
    return run;
}

double Milliseconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best of five sorts of the manager's items by category, each from a
// fresh shuffle of their categories, against std::stable_sort of the same
// category indexes.
Run MeasureItemSort(int itemCount) {
    auto* form = new platform::TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    auto* categories = static_cast<TdxBarManagerCategories*>(manager->Categories());
    for (int c = 1; c < kCategories; ++c) categories->Add(CategoryName(c));
    std::vector<TdxBarButton*> items;
    for (int i = 0; i < itemCount; ++i) {
        auto* button = new TdxBarButton(nullptr);
        button->SetCaption("Кнопка " + std::to_string(i));
        items.push_back(button);
    }
    const auto categoryOf = [](int position, int round) { return (position * 7919 + round * 131) % kCategories; };
    Run run{1e300, 1e300};
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < manager->ItemCount(); ++i)
            static_cast<TdxBarButton*>(manager->Items(i))->SetCategoryField(categoryOf(i, round));
        const double ours = Milliseconds([&] { manager->SortItemsByCategory(); });
        std::vector<int> indexes(static_cast<std::size_t>(itemCount));
        for (int i = 0; i < itemCount; ++i) indexes[static_cast<std::size_t>(i)] = categoryOf(i, round);
        const double plain = Milliseconds([&] {
            std::stable_sort(indexes.begin(), indexes.end());
            bench::KeepMemory(indexes.data());
        });
        if (round == 0) continue;
        run.ours = std::min(run.ours, ours);
        run.plain = std::min(run.plain, plain);
    }
    delete form;
    return run;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, [] { AddBarsUnits(); });
    const Run small = Measure(20000);
    const Run large = Measure(200000);
    bench::ReportRatio("200 categories, 20 000 items: insert at 0 and sort", small.ours,
                       "one pass writing each item's category", small.plain, 3);
    std::printf("growth: t(20 000 items) %.3f ms, t(200 000 items) %.3f ms   ratio %5.2f (at most 12)\n", small.ours,
                large.ours, small.ours > 0 ? large.ours / small.ours : 0.0);
    const Run sort = MeasureItemSort(5000);
    bench::ReportRatio("5 000 items put in the order of their categories", sort.ours,
                       "std::stable_sort of their category indexes", sort.plain, 3);
    return 0;
}
