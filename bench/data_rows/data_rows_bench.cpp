// Times the row engine on records in storage against the same work done on
// plain containers, in the thread's processor time, and prints the ratios.
#include <algorithm>
#include <functional>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/common/bench_timing.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/record_keys.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/row_engine_host.h"
#include "ui/data/values/data_storage.h"

using namespace data;

namespace {

// Drives the row engine, the value list and the key-based selection store through one small
// controller that implements all their host interfaces over a single storage. Each block of Run
// makes random rows, copies them into the storage, times one operation on the engine side and, for
// sorting, grouping and filtering, the same work on plain containers. The results are then
// compared, and a message is printed when they disagree. Record numbers equal positions in the row
// vector, which is what makes these comparisons possible. main runs everything at two sizes to
// show how the times grow.
class BenchController : public TcxDataFieldsHost, public TcxRowEngineHost, public TcxDataFilterHost, public TcxKeysHost {
public:
    // The field list and the engine receive this controller while number and text are still unset,
    // so their constructors must not reach back for those fields.
    BenchController() : fields(this), engine(this) {
        number = new TcxCustomDataField(&fields);
        number->SetFieldValueType(TcxIntegerValueType::Class());
        text = new TcxCustomDataField(&fields);
        text->SetFieldValueType(TcxStringValueType::Class());
    }
    TcxCustomDataFieldList* FilterFields() override { return &fields; }
    int FilterRecordCount() override { return storage.RecordCount(); }
    platform::Variant FilterRecordValue(int record, TcxCustomDataField* field) override {
        return storage.FetchValue(record, field->StorageDef());
    }
    bool KeysSupported() override { return true; }
    int KeyRecordCount() override { return storage.RecordCount(); }
    // The text serves as the key, so a selection is restored by matching names rather than record
    // numbers.
    platform::Variant RecordKey(int record) override { return storage.FetchValue(record, text->StorageDef()); }
    TcxCustomDataControllerInfo* KeyRows() override { return &engine; }
    TcxDataStorage* FieldStorage() override { return &storage; }
    void FieldGone(TcxCustomDataField*) override {}
    int RecordCount() override { return storage.RecordCount(); }
    bool HasIntegerOrder(TcxCustomDataField* field) override { return StoredIntegerOrder(field->StorageDef()); }
    bool IntegerKey(int record, TcxCustomDataField* field, std::int32_t& key) override {
        return StoredIntegerKey(storage, field->StorageDef(), record, key);
    }
    bool HasByteOrder(TcxCustomDataField* field) override { return StoredByteOrder(field->StorageDef()); }
    bool ByteKey(int record, TcxCustomDataField* field, std::string& key) override {
        return StoredByteKey(storage, field->StorageDef(), record, key);
    }
    void PrefetchRecordValue(int record, TcxCustomDataField* field, int stage) override {
        PrefetchStoredValue(storage, field->StorageDef(), record, stage);
    }
    int CompareRecordsOnField(int a, int b, TcxCustomDataField* field, bool) override {
        return storage.CompareRecordValues(a, b, field->StorageDef());
    }
    bool FilterTestsActive() override { return filtering; }
    bool AcceptRecord(int record) override { return Accept(record); }
    bool Accept(int record) const {
        // Keeps numbers that 3 does not divide: of the values 0 to 999, 334 are dropped and 666
        // stay, so about two thirds of the records pass.
        return storage.FetchValue(record, number->StorageDef()).ToInteger() % 3 != 0;
    }

    // Declared ahead of fields and engine, so it is built before them and destroyed after them;
    // both can reach it through this host.
    TcxDataStorage storage;
    TcxCustomDataFieldList fields;
    TcxCustomDataField* number;
    TcxCustomDataField* text;
    TcxCustomDataControllerInfo engine;
    // Off by default, so the sorting, grouping and selection blocks work on all the records.
    bool filtering = false;
};

struct Row {
    int number;
    std::string text;
    int index;
};

// The fixed seed gives the same rows on every call, and values are drawn row by row, so the 100k
// set is the beginning of the 1M set with the same distinct. Numbers fall in 0 to distinct - 1;
// distinct must not be 0.
std::vector<Row> MakeRows(int count, int distinct) {
    std::mt19937 random(42);
    std::vector<Row> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        row.number = static_cast<int>(random() % static_cast<unsigned>(distinct));
        const int length = 8 + static_cast<int>(random() % 9);
        for (int k = 0; k < length; ++k) {  // Russian letters а..я
            // Writes the letter as two UTF-8 bytes, whose lead byte changes halfway through the
            // alphabet: 15 becomes D0 BF (п), 16 becomes D1 80 (р). A text of 8 to 16 letters thus
            // takes 16 to 32 bytes.
            const unsigned letter = random() % 32;
            row.text.push_back(static_cast<char>(letter < 16 ? 0xD0 : 0xD1));
            row.text.push_back(static_cast<char>(letter < 16 ? 0xB0 + letter : 0x80 + letter - 16));
        }
        row.index = i;
    }
    return rows;
}

// Fills the storage only; the engine learns of the records when the caller calls DataChanged.
void Fill(BenchController& c, const std::vector<Row>& rows) {
    c.storage.SetRecordCount(static_cast<int>(rows.size()));
    for (const Row& row : rows) {
        c.storage.StoreValue(row.index, c.number->StorageDef(), row.number);
        c.storage.StoreValue(row.index, c.text->StorageDef(), row.text);
    }
}

// Milliseconds of processor time this thread spent in `work`: time other
// programs hold the processor for is not counted.
double ThreadMilliseconds(const std::function<void()>& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference may be negative and still come out right: from 1.9 s to 2.1 s
    // gives 1000 - 800 = 200 ms.
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

// Milliseconds of the best of five runs of `work`, each after an untimed
// `reset` (the work changes the state it starts from).
template <class R, class F>
double Milliseconds(R&& reset, F&& work) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        reset();
        best = std::min(best, ThreadMilliseconds(work));
    }
    return best;
}

// For work that starts from scratch by itself and needs nothing undone between runs.
double Milliseconds(const std::function<void()>& work) {
    return Milliseconds([] {}, work);
}

// Best times in milliseconds; the Base fields hold the plain container's time. Value lists and
// keys have no such rival and are judged by growth alone.
struct Times {
    double sort, sortBase, group, groupBase, filter, filterBase, values, keys;
};

Times Run(int count) {
    Times t{};
    // Sorting on (number ascending, text descending).
    {
        const std::vector<Row> rows = MakeRows(count, 1000000);
        BenchController c;
        Fill(c, rows);
        c.engine.DataChanged();
        // Sorting is cleared before each run, or later runs would start from sorted rows.
        // UnlockInfo lies inside the timed part, so any work it sets off is counted.
        t.sort = Milliseconds([&] { c.engine.ClearSorting(false); }, [&] {
            c.engine.LockInfo();
            c.engine.SortByField(c.number, TcxDataSortOrder::soAscending);
            c.engine.SortByField(c.text, TcxDataSortOrder::soDescending);
            c.engine.UnlockInfo();
        });
        std::vector<Row> copy;
        // The copy is renewed outside the timed part, since sorting an already sorted vector would
        // be a different task.
        t.sortBase = Milliseconds([&] { copy = rows; }, [&] {
            std::stable_sort(copy.begin(), copy.end(), [](const Row& a, const Row& b) {
                if (a.number != b.number) return a.number < b.number;
                const int text = a.text.compare(b.text);
                if (text != 0) return text > 0;
                // Equal number and text fall back to the record number, so the expected order is
                // fully determined.
                return a.index < b.index;
            });
        });
        // Checks just the two ends of the order left by the last run; front and back need at least
        // one record.
        if (copy.front().index != c.engine.VisibleRecords().front() || copy.back().index != c.engine.VisibleRecords().back())
            std::printf("sort orders differ\n");
    }
    // Grouping by a number with 1000 values.
    {
        const std::vector<Row> rows = MakeRows(count, 1000);
        BenchController c;
        Fill(c, rows);
        c.engine.DataChanged();
        t.group = Milliseconds([&] { c.engine.ClearGrouping(); }, [&] { c.engine.GroupByField(c.number, 0); });
        std::size_t groups = 0;
        t.groupBase = Milliseconds([&] {
            std::unordered_map<int, std::vector<int>> map;
            for (const Row& row : rows) map[row.number].push_back(row.index);
            std::vector<int> keys;
            keys.reserve(map.size());
            for (const auto& entry : map) keys.push_back(entry.first);
            std::sort(keys.begin(), keys.end());
            groups = keys.size();
        });
        // The check relies on groups being collapsed after grouping, so that each visible row
        // stands for one group.
        if (static_cast<std::size_t>(c.engine.RowCount()) != groups) std::printf("group counts differ\n");
    }
    // Filtering through the engine against a loop over the same storage.
    {
        const std::vector<Row> rows = MakeRows(count, 1000);
        BenchController c;
        Fill(c, rows);
        c.engine.DataChanged();
        c.filtering = true;
        // With filtering now on, DataChanged makes the engine rebuild its rows. The loop below
        // calls the same Accept, so the ratio shows what the engine adds around the test.
        t.filter = Milliseconds([&] { c.engine.DataChanged(); });
        std::vector<int> kept;
        t.filterBase = Milliseconds([&] {
            // clear keeps the capacity, so runs after the first do not pay for growing the vector.
            kept.clear();
            for (int i = 0; i < count; ++i)
                if (c.Accept(i)) kept.push_back(i);
        });
        if (kept.size() != c.engine.VisibleRecords().size()) std::printf("filter results differ\n");
        // Capacity is counted for the visible list, not its size, plus one int per record for the
        // positions. A capacity of 1000000 would print 8.00 bytes per record.
        const double bytes = static_cast<double>(c.engine.VisibleRecords().capacity() * sizeof(int) +
                                                 static_cast<std::size_t>(count) * sizeof(int));
        if (count == 1000000) std::printf("row lists: %.2f bytes per record (record list and record positions)\n", bytes / count);
    }
    // The value list of a number with 1000 values.
    {
        const std::vector<Row> rows = MakeRows(count, 1000);
        BenchController c;
        Fill(c, rows);
        TcxDataFilterCriteria criteria(&c);
        auto list = criteria.CreateValueList();
        t.values = Milliseconds([&] { list->LoadValues(0, false, false); });
        // Expects the 1000 numbers and two further entries. The same list is loaded five times, so
        // entries piling up between loads would show here too.
        if (list->EntryTotal() != 1002) std::printf("value list has %d entries\n", list->EntryTotal());
    }
    // Restoring a selection of every tenth record by its text key.
    {
        const std::vector<Row> rows = MakeRows(count, 1000);
        BenchController c;
        Fill(c, rows);
        c.engine.DataChanged();
        c.engine.LockInfo();
        for (int row = 0; row < count; row += 10) c.engine.SelectRow(row, true);
        c.engine.UnlockInfo();
        TcxSaveObject saved;
        // Each run saves the selection the previous one restored, untimed, so a record lost in any
        // run is still missing at the final check.
        t.keys = Milliseconds([&] { saved.Save(&c); }, [&] {
            c.engine.LockInfo();
            saved.Restore(&c);
            c.engine.UnlockInfo();
        });
        // Rounds up because row 0 is selected too: 15 records would select rows 0 and 10, and (15
        // + 9) / 10 is 2.
        if (c.engine.SelectedCount() != (count + 9) / 10) std::printf("selection lost\n");
    }
    return t;
}

}  // namespace

int main() {
    const Times small = Run(100000);
    const Times large = Run(1000000);
    bench::ReportRatio("sorting 1M (Integer asc, String desc)", large.sort, "std::stable_sort of {int, string, index}",
                       large.sortBase, 2);
    bench::ReportRatio("grouping 1M by 1000 Integer values", large.group, "unordered_map group-by, sorted keys",
                       large.groupBase, 3);
    bench::ReportRatio("filtering 1M", large.filter, "a loop over the same storage", large.filterBase, 3);
    // Ten times the records should take about 10 times as long for linear work and about 12 times
    // for n log n (10 * 19.9 / 16.6); quadratic work would give 100.
    bench::ReportRatio("sorting, t(1M)", large.sort, "t(100k)", small.sort, 15);
    bench::ReportRatio("grouping, t(1M)", large.group, "t(100k)", small.group, 15);
    bench::ReportRatio("filtering, t(1M)", large.filter, "t(100k)", small.filter, 15);
    bench::ReportRatio("value lists, t(1M)", large.values, "t(100k)", small.values, 15);
    bench::ReportRatio("restoring keys, t(1M)", large.keys, "t(100k)", small.keys, 15);
    // The plain containers' own growth, to tell the engine's scaling from effects of the machine
    // such as cache misses.
    bench::ReportRatio("std::stable_sort, t(1M)", large.sortBase, "t(100k)", small.sortBase);
    bench::ReportRatio("unordered_map group-by, t(1M)", large.groupBase, "t(100k)", small.groupBase);
}
