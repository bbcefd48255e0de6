// Measures the record storage with a million records of (Integer, Float,
// Currency, DateTime, 12-character String) and prints each figure as a
// ratio to a plain reference: heap bytes per record against the 40 raw
// bytes of the values (and once the records have been compared on their
// Integer field), saving and loading every record against a
// hand-written serializer of the same bytes, and CompareRecordValues on the
// Integer field against two ints compared through an index array (the
// order of the pairs alone, with a slot index looked up first as the
// storage looks up a record's buffer, and with both ints of every pair read
// as a sort's comparison reads them).
#include "bench/common/bench_timing.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/base/extended.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/data_storage.h"

using namespace data;
using platform::Variant;

namespace {

constexpr int Records = 1000000;
constexpr double RawBytes = 4 + 8 + 8 + 8 + 12;

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A stop name of 18 characters, as the program's records hold them.
std::string Text(int i) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08d", i % 100000000);
    return std::string("Остановка ") + digits;
}

struct Fields {
    TcxValueDef* integer;
    TcxValueDef* real;
    TcxValueDef* money;
    TcxValueDef* date;
    TcxValueDef* text;
};

Fields AddFields(TcxDataStorage& storage) {
    TcxValueDefs* defs = storage.ValueDefs();
    return {defs->AddDef(TcxIntegerValueType::Class(), true, nullptr, false),
            defs->AddDef(TcxFloatValueType::Class(), true, nullptr, false),
            defs->AddDef(TcxCurrencyValueType::Class(), true, nullptr, false),
            defs->AddDef(TcxDateTimeValueType::Class(), true, nullptr, false),
            defs->AddDef(TcxStringValueType::Class(), true, nullptr, false)};
}

void Fill(TcxDataStorage& storage, const Fields& f) {
    std::mt19937 random(7);
    storage.SetRecordCount(Records);
    for (int i = 0; i < Records; ++i) {
        storage.StoreValue(i, f.integer, Variant(static_cast<int>(random())));
        storage.StoreValue(i, f.real, Variant(i * 0.25));
        storage.StoreValue(i, f.money, Variant::FromCurrency(i * 10000LL));
        storage.StoreValue(i, f.date, Variant::FromDate(40000.0 + i / 1440.0));
        storage.StoreValue(i, f.text, Variant(Text(i)));
    }
}

// The same record as a plain structure, and the same stream bytes written
// and read by hand.
struct Plain {
    std::int32_t integer;
    double real;
    std::int64_t money;
    double date;
    std::string text;
};

template <class T>
void Put(std::vector<unsigned char>& out, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

template <class T>
T Get(const unsigned char*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

void WritePlain(const std::vector<Plain>& rows, std::vector<unsigned char>& out) {
    static const unsigned char marker[] = {'D', 'X', 'A', 'F', 'M', 'T'};
    for (const Plain& r : rows) {
        out.insert(out.end(), marker, marker + 6);
        out.push_back(0);
        out.push_back(0);
        Put(out, r.integer);
        out.push_back(0);
        unsigned char extended[platform::ExtendedSize];
        platform::DoubleToExtended(r.real, extended);
        out.insert(out.end(), extended, extended + sizeof extended);
        out.push_back(0);
        Put(out, r.money);
        out.push_back(0);
        Put(out, r.date);
        out.push_back(0);
        Put(out, static_cast<std::int32_t>(r.text.size()));
        out.insert(out.end(), r.text.begin(), r.text.end());
    }
}

void ReadPlain(const std::vector<unsigned char>& in, std::vector<Plain>& rows) {
    const unsigned char* p = in.data();
    for (Plain& r : rows) {
        p += 8;
        r.integer = Get<std::int32_t>(p);
        ++p;
        r.real = platform::ExtendedToDouble(p);
        p += platform::ExtendedSize + 1;
        r.money = Get<std::int64_t>(p);
        ++p;
        r.date = Get<double>(p);
        ++p;
        const auto size = static_cast<std::size_t>(Get<std::int32_t>(p));
        r.text.assign(reinterpret_cast<const char*>(p), size);
        p += size;
    }
}

}  // namespace

int main() {
    std::printf("record storage, %d records of Integer, Float, Currency, DateTime, String(12)\n", Records);

    const std::size_t heapBefore = HeapInUse();
    auto storage = std::make_unique<TcxDataStorage>();
    const Fields fields = AddFields(*storage);
    Fill(*storage, fields);
    const double perRecord = static_cast<double>(HeapInUse() - heapBefore) / Records;
    bench::ReportRatio("heap per record", perRecord, "raw bytes of the values", RawBytes, 2.5, "B");
    // Compared on their Integer field, as a sort compares them, the records
    // keep a column of its values beside them: the storage as it then
    // stands has the same limit.
    storage->CompareRecordValues(0, 1, fields.integer);
    bench::ReportRatio("heap per record once compared", static_cast<double>(HeapInUse() - heapBefore) / Records,
                       "raw bytes of the values", RawBytes, 2.5, "B");

    platform::TMemoryStream stream;
    TcxDataStorage loaded;
    AddFields(loaded);
    loaded.SetRecordCount(Records);
    const double ours = bench::BestMilliseconds(5, [&] {
        stream.SetPosition(0);
        for (int i = 0; i < Records; ++i) storage->SaveRecord(i, stream);
        stream.SetPosition(0);
        for (int i = 0; i < Records; ++i) loaded.LoadRecord(i, stream);
    });
    std::vector<Plain> rows(Records), back(Records);
    for (int i = 0; i < Records; ++i) {
        rows[static_cast<std::size_t>(i)] = {storage->FetchValue(i, fields.integer).ToInteger(), i * 0.25,
                                             i * 10000LL, 40000.0 + i / 1440.0, Text(i)};
    }
    std::vector<unsigned char> bytes;
    const double reference = bench::BestMilliseconds(5, [&] {
        bytes.clear();
        WritePlain(rows, bytes);
        ReadPlain(bytes, back);
    });
    bench::ReportRatio("save and load every record", ours, "hand-written serializer", reference, 3.0, "ms");
    if (bytes.size() != static_cast<std::size_t>(stream.Size()))
        std::printf("  stream sizes differ: %zu and %lld bytes\n", bytes.size(), static_cast<long long>(stream.Size()));

    // Comparisons in shuffled order, over records the cache holds and over a
    // million, where both sides wait for memory (a five-field record is ten
    // times the size of an int).
    struct CompareCase {
        const char* name;
        TcxDataStorage* storage;
        int count, passes;
    };
    // The Integer field alone, in records of its own, and the same field
    // in the five-field records.
    TcxDataStorage integers;
    TcxValueDef* integerOnly = integers.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    integers.SetRecordCount(Records);
    for (int i = 0; i < Records; ++i) integers.StoreValue(i, integerOnly, Variant(rows[static_cast<std::size_t>(i)].integer));
    const CompareCase compareCases[] = {
        {"Compare, Integer records, 4096", &integers, 4096, 256},
        {"Compare, Integer records, 1M", &integers, Records, 1},
        {"Compare, five-field records, 4096", storage.get(), 4096, 256},
        {"Compare, five-field records, 1M", storage.get(), Records, 1},
    };
    for (const CompareCase& c : compareCases) {
        std::vector<int> order(static_cast<std::size_t>(c.count));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(11));
        std::vector<std::int32_t> ints(static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) ints[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i)].integer;
        TcxValueDef* def = c.storage == &integers ? integerOnly : fields.integer;
        // Each result feeds the next, as in a sort, so neither loop runs as
        // vector code.
        std::uint64_t sumOurs = 0, sumReference = 0;
        const TcxDataStorage& records = *c.storage;
        const double ours = bench::BestMilliseconds(5, [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < c.passes; ++pass)
                for (int i = 0; i + 1 < c.count; ++i)
                    sum = sum * 31 + static_cast<std::uint64_t>(records.CompareRecordValues(
                                         order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(i + 1)], def));
            sumOurs = sum;
        });
        const double reference = bench::BestMilliseconds(5, [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < c.passes; ++pass) {
                for (int i = 0; i + 1 < c.count; ++i) {
                    const std::int32_t a = ints[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
                    const std::int32_t b = ints[static_cast<std::size_t>(order[static_cast<std::size_t>(i + 1)])];
                    sum = sum * 31 + static_cast<std::uint64_t>(a < b ? -1 : (a > b ? 1 : 0));
                }
            }
            sumReference = sum;
        });
        // The same with the record's slot looked up first, as the storage
        // looks up the record's buffer.
        std::vector<int> slots(static_cast<std::size_t>(c.count));
        std::iota(slots.begin(), slots.end(), 0);
        std::uint64_t sumSlots = 0;
        const double slotted = bench::BestMilliseconds(5, [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < c.passes; ++pass) {
                for (int i = 0; i + 1 < c.count; ++i) {
                    const std::size_t x = static_cast<std::size_t>(slots[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
                    const std::size_t y = static_cast<std::size_t>(slots[static_cast<std::size_t>(order[static_cast<std::size_t>(i + 1)])]);
                    const std::int32_t a = ints[x], b = ints[y];
                    sum = sum * 31 + static_cast<std::uint64_t>(a < b ? -1 : (a > b ? 1 : 0));
                }
            }
            sumSlots = sum;
        });
        // The pair order's loop reads one new int per pair: the compiler
        // carries the second of the pair before. A sort's comparison reads
        // both of its records' values; so does this loop, which lets the
        // compiler assume nothing about memory from one pair to the next.
        std::uint64_t sumBoth = 0;
        const double both = bench::BestMilliseconds(5, [&] {
            std::uint64_t sum = 0;
            for (int pass = 0; pass < c.passes; ++pass) {
                for (int i = 0; i + 1 < c.count; ++i) {
                    const std::int32_t a = ints[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
                    const std::int32_t b = ints[static_cast<std::size_t>(order[static_cast<std::size_t>(i + 1)])];
                    sum = sum * 31 + static_cast<std::uint64_t>(a < b ? -1 : (a > b ? 1 : 0));
                    bench::KeepMemory(ints.data());
                }
            }
            sumBoth = sum;
        });
        bench::ReportRatio(c.name, ours, "ints through the pair order", reference, 2.0, "ms");
        bench::ReportRatio("", ours, "ints through a slot index too", slotted, 2.0, "ms");
        bench::ReportRatio("", ours, "both ints of every pair read", both, 2.0, "ms");
        if (sumOurs != sumReference || sumOurs != sumSlots || sumOurs != sumBoth) std::printf("  comparisons differ\n");
    }
    return 0;
}
