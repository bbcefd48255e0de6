// The record sort: order and bounds with consistent and inconsistent
// comparisons.
#include "ui/data/rows/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace data {
namespace {

// Compares records through a table indexed by record number.
struct ByKey final : TcxRecordComparer {
    explicit ByKey(std::vector<int> k) : keys(std::move(k)) {}
    int Compare(int a, int b) override {
        if (keys[a] != keys[b]) return keys[a] < keys[b] ? -1 : 1;
        // Distinct records never compare equal, so the result must match a stable sort; the
        // indexes are not negative, so the subtraction cannot overflow.
        return a - b;
    }
    std::vector<int> keys;
};

// Returns -1, 0 or 1 without looking at the records, so the same pair may compare differently on
// the next call.
struct Random final : TcxRecordComparer {
    int Compare(int, int) override { return static_cast<int>(engine() % 3) - 1; }
    std::mt19937 engine{7};
};

TEST(RecordSort, MatchesAStableSortForManySizes) {
    std::mt19937 engine(3);
    for (int n : {0, 1, 2, 23, 24, 25, 47, 100, 1000, 5003}) {
        std::vector<int> keys(static_cast<std::size_t>(n));
        // Only 17 key values make long ties: with 5003 records, about 294 share each one.
        for (int& k : keys) k = static_cast<int>(engine() % 17);
        std::vector<int> records(keys.size());
        std::iota(records.begin(), records.end(), 0);
        std::vector<int> expected = records;
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        ByKey comparer(keys);
        SortRecordIndexes(records, comparer);
        EXPECT_EQ(records, expected) << n;
    }
}

// Shuffled distinct indexes, dense (most of a range, read off a bitmap) and
// sparse (spread far apart, counted by digits), come back ascending.
TEST(RecordSort, DistinctIndexesSortAscendingDenseOrSparse) {
    std::mt19937 engine(11);
    for (const int step : {1, 2, 63, 64, 65, 1000, 100003})
        for (const int n : {1, 2, 64, 65, 3000}) {
            std::vector<int> records(static_cast<std::size_t>(n));
            // The offset is smaller than step, so values stay distinct. With step 2 they run 0, 3,
            // 4, 6, 9; the largest, 2999 * 100003 + 2 = 299908999, still fits an int.
            for (int i = 0; i < n; ++i) records[static_cast<std::size_t>(i)] = i * step + i % 3 % step;
            std::shuffle(records.begin(), records.end(), engine);
            std::vector<int> expected = records;
            std::sort(expected.begin(), expected.end());
            SortIndexesAscending(records.data(), records.data() + records.size());
            EXPECT_EQ(records, expected) << "every " << step << "th of " << n;
        }
}

TEST(RecordSort, ARandomComparisonEndsAndLeavesAPermutation) {
    for (int n : {5, 24, 25, 1000, 20000}) {
        std::vector<int> records(static_cast<std::size_t>(n));
        std::iota(records.begin(), records.end(), 0);
        Random comparer;
        SortRecordIndexes(records, comparer);
        // No order can be expected here; sorting the result and finding exactly 0 to n - 1 proves
        // that no record was lost or doubled.
        std::sort(records.begin(), records.end());
        for (int i = 0; i < n; ++i) ASSERT_EQ(records[static_cast<std::size_t>(i)], i);
    }
}

TEST(RecordSort, AComparisonThatRaisesLeavesAPermutation) {
    struct Failing final : TcxRecordComparer {
        int Compare(int a, int b) override {
            // Throws on one chosen call. The default limit of -1 is never met, since calls counts
            // up from 1, so such a comparer merely counts.
            if (++calls == limit) throw 1;
            return a < b ? 1 : -1;
        }
        int calls = 0;
        int limit = -1;
    };
    std::vector<int> sample(300);
    std::iota(sample.begin(), sample.end(), 0);
    Failing counter;
    // This run finds the total number of comparisons. The comparison gives fixed answers, so later
    // runs on the same input repeat the same calls, and a limit equal to the total fails on the
    // very last one.
    SortRecordIndexes(sample, counter);
    // Failures in the first runs, in a middle run, and in each merge pass.
    for (int limit : {3, 50, counter.calls / 3, counter.calls * 3 / 4, counter.calls * 7 / 8, counter.calls}) {
        std::vector<int> records(300);
        std::iota(records.begin(), records.end(), 0);
        Failing comparer;
        comparer.limit = limit;
        // The list is inspected after the throw, so it must hold each index once at whatever call
        // the sort was broken off.
        EXPECT_THROW(SortRecordIndexes(records, comparer), int) << limit;
        std::sort(records.begin(), records.end());
        for (int i = 0; i < 300; ++i) ASSERT_EQ(records[static_cast<std::size_t>(i)], i) << limit;
    }
}

}  // namespace
}  // namespace data
