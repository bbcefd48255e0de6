// Times the data controller against hand-written references and prints the
// ratios: footer summaries over a million currency records against a loop
// over 64-bit integers with null flags, two-level group summaries against
// the footer, locate against a plain scan of texts, saving plus loading
// against a hand-written serializer, and bulk value setting in one update;
// each of them also over a million records against a tenth of them, the
// footer's beside a loop over records laid out as the storage lays them
// out, which meets the same caches.
#include <algorithm>
#include <cstdint>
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

// Distinct texts in an order unlike the records': 7919 is prime to the
// number of records, and the product is taken in 64 bits, past int's range.
// Stop names of 11 to 16 characters.
std::string TextOf(int i) { return "Остановка " + std::to_string(std::int64_t{i} * 7919 % Records); }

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
std::pair<double, double> BestInTurns(const std::function<void()>& first, const std::function<void()>& second,
                                      int runs = 8) {
    constexpr int Blocks = 5;
    double a = 1e30;
    double b = 1e30;
    for (int block = 0; block < Blocks; ++block) {
        a = std::min(a, bench::BestMilliseconds(runs, first));
        b = std::min(b, bench::BestMilliseconds(runs, second));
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

// The records of the benchmark with the footer items over them; every
// controller is built the same way, whatever its number of records.
void Build(Controller& c, int count) {
    AddColumns(c);
    Fill(c, count);
    AddFooterItems(c);
}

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
    // A few milliseconds each: many runs, so that a busy machine's pauses
    // fall outside the best one.
    auto handLoop = [&](std::size_t n) {
        return [&, n] {
            __int128 sum = 0;
            std::int64_t count = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ++count;
                if (!nulls[i]) sum += values[i];
            }
            sink = static_cast<double>(sum) / static_cast<double>(count);
        };
    };
    const auto [ours, reference] = BestInTurns(calculate(c), handLoop(values.size()));
    bench::ReportRatio("footer Sum+Count+Average, 1M currency", ours, "vector<int64> with null flags", reference, 4);

    // The same records grouped, in a controller of their own, so that the
    // grouped and the plain one take turns.
    Controller grouped;
    Build(grouped, Records);
    GroupOnTwoLevels(grouped);
    const auto [withGroups, footer] = BestInTurns(calculate(grouped), calculate(c));
    // The footer part is in both runs: the group part alone against it.
    bench::ReportRatio("two-level group summaries", withGroups - footer, "footer", footer, 2);

    Controller small;
    Build(small, Records / 10);
    const auto [footer1m, footer100k] = BestInTurns(calculate(c), calculate(small));
    bench::ReportRatio("footer summaries, 1M", footer1m, "100k", footer100k, 15);
    // How the machine's caches scale the same sums: 100k values stay in cache
    // between runs, a million come from memory.
    const auto [loop1m, loop100k] = BestInTurns(handLoop(values.size()), handLoop(values.size() / 10));
    bench::ReportRatio("the hand-written loop, 1M", loop1m, "100k", loop100k);
    // The same loop over records as the storage lays them out: a pointer
    // per record to its 29 bytes (flags, then each field's null byte and
    // value), of which the sum reads the currency's. A million of them come
    // from memory where a tenth stay in the caches, as the footer's do.
    constexpr std::size_t RecordBytes = 29;
    std::vector<unsigned char> laidOut(Records * RecordBytes);
    std::vector<const unsigned char*> records(Records);
    for (std::size_t r = 0; r < records.size(); ++r) {
        unsigned char* record = laidOut.data() + r * RecordBytes;
        records[r] = record;
        record[1] = nulls[r] ? 0 : 1;
        std::memcpy(record + 2, &values[r], sizeof values[r]);
    }
    auto recordLoop = [&](std::size_t n) {
        return [&, n] {
            __int128 sum = 0;
            std::int64_t count = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ++count;
                const unsigned char* record = records[i];
                if (record[1]) {
                    std::int64_t value;
                    std::memcpy(&value, record + 2, sizeof value);
                    sum += value;
                }
            }
            sink = static_cast<double>(sum) / static_cast<double>(count);
        };
    };
    const auto [records1m, records100k] = BestInTurns(recordLoop(records.size()), recordLoop(records.size() / 10));
    bench::ReportRatio("the same loop over laid-out records, 1M", records1m, "100k", records100k);
    bench::ReportRatio("footer summaries, 1M ÷ 100k", footer1m / footer100k, "the loop over laid-out records",
                       records1m / records100k, 1.5, "");
    GroupOnTwoLevels(small);
    const auto [groups1m, groups100k] = BestInTurns(calculate(grouped), calculate(small));
    bench::ReportRatio("two-level group summaries, 1M", groups1m, "100k", groups100k, 15);
    (void)sink;
}

// From the first record to the text that only the last record has.
std::function<void()> LocateLast(Controller& c, int count) {
    return [controller = &c, wanted = TextOf(count - 1)] {
        controller->GotoFirst();
        controller->Locate(3, wanted);
    };
}

void Locate(Controller& c, Controller& small) {
    std::vector<std::string> texts(Records);
    for (int r = 0; r < Records; ++r) texts[static_cast<std::size_t>(r)] = TextOf(r);
    const std::string wanted = TextOf(Records - 1);
    volatile int found = -1;
    const auto [ours, reference] = BestInTurns(LocateLast(c, Records), [&] {
        const std::string pattern = platform::AnsiUpperCase(wanted);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (platform::AnsiUpperCase(texts[i]).compare(0, pattern.size(), pattern) == 0) {
                found = static_cast<int>(i);
                break;
            }
    }, 2);
    bench::ReportRatio("Locate over 1M texts", ours, "plain scan", reference, 2);
    const auto [locate1m, locate100k] = BestInTurns(LocateLast(c, Records), LocateLast(small, Records / 10), 2);
    bench::ReportRatio("Locate, 1M", locate1m, "100k", locate100k, 15);
    (void)found;
}

std::function<void()> SaveAndLoad(Controller& c) {
    return [controller = &c] {
        platform::TMemoryStream stream;
        controller->SaveToStream(stream);
        stream.SetPosition(0);
        controller->LoadFromStream(stream);
    };
}

void Stream(Controller& c, Controller& small) {
    std::vector<std::int64_t> money(Records);
    std::vector<int> a(Records), b(Records);
    std::vector<std::string> texts(Records);
    for (int r = 0; r < Records; ++r) {
        money[static_cast<std::size_t>(r)] = r * 137;
        a[static_cast<std::size_t>(r)] = r % 10;
        b[static_cast<std::size_t>(r)] = r % 7;
        texts[static_cast<std::size_t>(r)] = TextOf(r);
    }
    // A tenth of a second a run: a busy machine's pauses fall in most runs,
    // so the best of four a block.
    const auto [ours, reference] = BestInTurns(SaveAndLoad(c), [&] {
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
    }, 4);
    bench::ReportRatio("save plus load, 1M records", ours, "hand-written serializer", reference, 3);
    const auto [stream1m, stream100k] = BestInTurns(SaveAndLoad(c), SaveAndLoad(small), 4);
    bench::ReportRatio("save plus load, 1M", stream1m, "100k", stream100k, 15);
}

// One integer column over `count` records whose data notices are counted.
class BulkTable {
public:
    explicit BulkTable(int count) : count_(count) {
        controller_.AddColumn(data::TcxIntegerValueType::Class());
        controller_.SetRecordCount(count);
        controller_.UpdateControl = [this](const data::TcxUpdateControlInfo& info) {
            if (dynamic_cast<const data::TcxDataChangedInfo*>(&info)) ++notices_;
        };
    }
    // Every record gets a value it did not have, in one update.
    std::function<void()> SetAll() {
        return [this] {
            ++round_;
            notices_ = 0;
            controller_.BeginUpdate();
            for (int r = 0; r < count_; ++r) controller_.SetValue(r, 0, r + round_);
            controller_.EndUpdate();
        };
    }
    // Of the last update.
    int Notices() const { return notices_; }

private:
    Controller controller_;
    int count_;
    int round_ = 0;
    int notices_ = 0;
};

void BulkSet() {
    BulkTable small(Records / 10);
    BulkTable large(Records);
    const auto [t1m, t100k] = BestInTurns(large.SetAll(), small.SetAll(), 2);
    std::printf("100k SetValue in one update: %d data notice(s); 1M: %d\n", small.Notices(), large.Notices());
    bench::ReportRatio("1M SetValue in one update", t1m, "100k", t100k, 15);
}

}  // namespace

int main() {
    Controller c;
    Build(c, Records);
    Summaries(c);
    Controller small;
    Build(small, Records / 10);
    Locate(c, small);
    Stream(c, small);
    BulkSet();
    return 0;
}
