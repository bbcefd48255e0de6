// Times the data controller against hand-written references and prints the
// ratios: footer summaries over a million currency records against a loop
// over 64-bit integers with null flags, two-level group summaries against
// the footer, both against a tenth of the records, locate against a plain scan of texts, saving plus loading
// against a hand-written serializer, and bulk value setting in one update.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/values/value_types.h"

namespace {

using data::TcxDataController;
using platform::Variant;

struct Item : platform::Derive<Item, platform::TObject> {};

class Controller : public TcxDataController {
public:
    void AddColumn(data::TcxValueTypeClass type) {
        items_.push_back(std::make_unique<Item>());
        AddItem(items_.back().get());
        SetItemValueTypeClass(ItemCount() - 1, type);
    }
    ~Controller() override { ClearFields(); }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

constexpr int Records = 1000000;

std::string TextOf(int i) { return "name" + std::to_string((i * 7919) % Records); }

void Fill(Controller& c, int count) {
    c.BeginUpdate();
    c.SetRecordCount(count);
    for (int r = 0; r < count; ++r) {
        if (r % 10 != 9) c.SetValue(r, 0, Variant::FromCurrency(static_cast<platform::Currency>(r) * 137));
        c.SetValue(r, 1, r % 10);
        c.SetValue(r, 2, r % 7);
        c.SetValue(r, 3, TextOf(r));
    }
    c.EndUpdate();
}

// The columns every controller of the benchmark has.
void AddColumns(Controller& c) {
    c.AddColumn(data::TcxCurrencyValueType::Class());
    c.AddColumn(data::TcxIntegerValueType::Class());
    c.AddColumn(data::TcxIntegerValueType::Class());
    c.AddColumn(data::TcxStringValueType::Class());
}

// The best times of two steps taking turns in blocks of runs, so that both
// meet the same load of a busy machine; a block starts with a run that is
// not timed, which brings the step's records back into the caches.
std::pair<double, double> BestInTurns(const std::function<void()>& first, const std::function<void()>& second) {
    constexpr int Blocks = 5;
    constexpr int Runs = 8;
    double a = 1e30;
    double b = 1e30;
    for (int block = 0; block < Blocks; ++block) {
        a = std::min(a, bench::BestMilliseconds(Runs, first));
        b = std::min(b, bench::BestMilliseconds(Runs, second));
    }
    return {a, b};
}

// Sum, Count and Average of the currency column.
void AddMoneyItems(Controller& c, data::TcxDataSummaryItems& items) {
    for (data::TcxSummaryKind kind : {data::TcxSummaryKind::skSum, data::TcxSummaryKind::skCount,
                                      data::TcxSummaryKind::skAverage})
        items.AddFor(c.FieldOfItem(0), kind);
}

void AddFooterItems(Controller& c) { AddMoneyItems(c, c.Summary().FooterSummaryItems()); }

void GroupOnTwoLevels(Controller& c) {
    AddMoneyItems(c, c.Summary().DefaultGroupSummaryItems());
    c.Groups().SetItemGroupIndex(1, 0);
    c.Groups().SetItemGroupIndex(2, 1);
}

void Summaries(Controller& c) {
    std::vector<std::int64_t> values(Records);
    std::vector<bool> nulls(Records);
    for (int r = 0; r < Records; ++r) {
        values[static_cast<std::size_t>(r)] = static_cast<std::int64_t>(r) * 137;
        nulls[static_cast<std::size_t>(r)] = r % 10 == 9;
    }
    volatile double sink = 0;
    auto calculate = [](Controller& x) { return [controller = &x] { controller->Summary().Calculate(); }; };
    AddFooterItems(c);
    // A few milliseconds each: many runs, so that a busy machine's pauses
    // fall outside the best one.
    const auto [ours, reference] = BestInTurns(calculate(c), [&] {
        __int128 sum = 0;
        std::int64_t count = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            ++count;
            if (!nulls[i]) sum += values[i];
        }
        sink = static_cast<double>(sum) / static_cast<double>(count);
    });
    bench::ReportRatio("footer Sum+Count+Average, 1M currency", ours, "vector<int64> with null flags", reference, 4);

    // The same records grouped, in a controller of their own, so that the
    // grouped and the plain one take turns.
    Controller grouped;
    AddColumns(grouped);
    Fill(grouped, Records);
    AddFooterItems(grouped);
    GroupOnTwoLevels(grouped);
    const auto [withGroups, footer] = BestInTurns(calculate(grouped), calculate(c));
    // The footer part is in both runs: the group part alone against it.
    bench::ReportRatio("two-level group summaries", withGroups - footer, "footer", footer, 2);

    Controller small;
    AddColumns(small);
    Fill(small, Records / 10);
    AddFooterItems(small);
    const auto [footer1m, footer100k] = BestInTurns(calculate(c), calculate(small));
    bench::ReportRatio("footer summaries, 1M", footer1m, "100k", footer100k, 15);
    GroupOnTwoLevels(small);
    const auto [groups1m, groups100k] = BestInTurns(calculate(grouped), calculate(small));
    bench::ReportRatio("two-level group summaries, 1M", groups1m, "100k", groups100k, 15);
    (void)sink;
}

void Locate(Controller& c) {
    std::vector<std::string> texts(Records);
    for (int r = 0; r < Records; ++r) texts[static_cast<std::size_t>(r)] = TextOf(r);
    // A text that only the last record has.
    const std::string wanted = TextOf(Records - 1);
    volatile int found = -1;
    const double reference = bench::BestMilliseconds(3, [&] {
        const std::string pattern = platform::AnsiUpperCase(wanted);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (platform::AnsiUpperCase(texts[i]).compare(0, pattern.size(), pattern) == 0) {
                found = static_cast<int>(i);
                break;
            }
    });
    const double ours = bench::BestMilliseconds(3, [&] {
        c.GotoFirst();
        c.Locate(3, wanted);
    });
    bench::ReportRatio("Locate over 1M texts", ours, "plain scan", reference, 2);
    (void)found;
}

void Stream(Controller& c) {
    const double ours = bench::BestMilliseconds(3, [&] {
        platform::TMemoryStream stream;
        c.SaveToStream(stream);
        stream.SetPosition(0);
        c.LoadFromStream(stream);
    });
    std::vector<std::int64_t> money(Records);
    std::vector<int> a(Records), b(Records);
    std::vector<std::string> texts(Records);
    for (int r = 0; r < Records; ++r) {
        money[static_cast<std::size_t>(r)] = r * 137;
        a[static_cast<std::size_t>(r)] = r % 10;
        b[static_cast<std::size_t>(r)] = r % 7;
        texts[static_cast<std::size_t>(r)] = TextOf(r);
    }
    const double reference = bench::BestMilliseconds(3, [&] {
        std::vector<unsigned char> out;
        auto put = [&](const void* p, std::size_t n) {
            const auto* bytes = static_cast<const unsigned char*>(p);
            out.insert(out.end(), bytes, bytes + n);
        };
        for (int r = 0; r < Records; ++r) {
            const std::size_t i = static_cast<std::size_t>(r);
            const std::uint32_t length = static_cast<std::uint32_t>(texts[i].size());
            put(&money[i], 8);
            put(&a[i], 4);
            put(&b[i], 4);
            put(&length, 4);
            put(texts[i].data(), length);
        }
        std::size_t at = 0;
        auto get = [&](void* p, std::size_t n) {
            std::memcpy(p, out.data() + at, n);
            at += n;
        };
        for (int r = 0; r < Records; ++r) {
            const std::size_t i = static_cast<std::size_t>(r);
            std::uint32_t length = 0;
            get(&money[i], 8);
            get(&a[i], 4);
            get(&b[i], 4);
            get(&length, 4);
            texts[i].assign(reinterpret_cast<const char*>(out.data() + at), length);
            at += length;
        }
    });
    bench::ReportRatio("save plus load, 1M records", ours, "hand-written serializer", reference, 3);
}

void BulkSet() {
    auto run = [](int count, int& notices) {
        Controller c;
        c.AddColumn(data::TcxIntegerValueType::Class());
        c.SetRecordCount(count);
        notices = 0;
        c.UpdateControl = [&](const data::TcxUpdateControlInfo& info) {
            if (dynamic_cast<const data::TcxDataChangedInfo*>(&info)) ++notices;
        };
        return bench::BestMilliseconds(1, [&] {
            c.BeginUpdate();
            for (int r = 0; r < count; ++r) c.SetValue(r, 0, r);
            c.EndUpdate();
        }, false);
    };
    int small = 0;
    int large = 0;
    const double t100k = run(100000, small);
    const double t1m = run(Records, large);
    std::printf("100k SetValue in one update: %d data notice(s); 1M: %d\n", small, large);
    bench::ReportRatio("1M SetValue in one update", t1m, "100k", t100k, 15);
}

}  // namespace

int main() {
    Controller c;
    AddColumns(c);
    Fill(c, Records);
    Summaries(c);
    Locate(c);
    Stream(c);
    BulkSet();
    return 0;
}
