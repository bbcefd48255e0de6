// A bottom-up merge sort over record indexes: insertion sort on short runs
// (bounded by the run's start, never by the comparison), then merges
// through one buffer. It is stable; with the record-index tie break every
// order is total anyway.
#include "ui/data/rows/record_sort.h"

#include <algorithm>

namespace data {

namespace {

constexpr std::size_t kRun = 24;

void InsertionSort(int* first, int* last, TcxRecordComparer& comparer) {
    for (int* i = first + 1; i < last; ++i) {
        const int value = *i;
        int* j = i;
        try {
            while (j > first && comparer.Compare(value, *(j - 1)) < 0) {
                *j = *(j - 1);
                --j;
            }
        } catch (...) {
            // The hole takes the value back: the list stays a permutation.
            *j = value;
            throw;
        }
        *j = value;
    }
}

void Merge(const int* a, const int* aEnd, const int* b, const int* bEnd, int* out, TcxRecordComparer& comparer) {
    while (a < aEnd && b < bEnd) {
        if (comparer.Compare(*b, *a) < 0)
            *out++ = *b++;
        else
            *out++ = *a++;
    }
    out = std::copy(a, aEnd, out);
    std::copy(b, bEnd, out);
}

}  // namespace

void SortRecordIndexes(std::vector<int>& records, TcxRecordComparer& comparer) {
    SortRecordIndexes(records.data(), records.data() + records.size(), comparer);
}

void SortRecordIndexes(int* first, int* last, TcxRecordComparer& comparer) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n < 2) return;
    int* data = first;
    for (std::size_t start = 0; start < n; start += kRun) InsertionSort(data + start, data + std::min(n, start + kRun), comparer);
    if (n <= kRun) return;
    std::vector<int> buffer(n);
    int* from = data;
    int* to = buffer.data();
    for (std::size_t width = kRun; width < n; width *= 2) {
        try {
            for (std::size_t start = 0; start < n; start += 2 * width) {
                const std::size_t middle = std::min(n, start + width);
                const std::size_t end = std::min(n, start + 2 * width);
                Merge(from + start, from + middle, from + middle, from + end, to + start, comparer);
            }
        } catch (...) {
            // A pass reads one whole permutation and writes the other.
            if (from != data) std::copy(from, from + n, data);
            throw;
        }
        std::swap(from, to);
    }
    if (from != data) std::copy(from, from + n, data);
}

void SortPackedKeys(std::vector<std::uint64_t>& keys, int firstBit) {
    const std::size_t n = keys.size();
    if (n < 2) return;
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    const int digits = (64 - firstBit + kBits - 1) / kBits;
    // The counts of every digit in one pass over the keys.
    std::vector<std::size_t> counts(static_cast<std::size_t>(digits) * kBuckets);
    for (std::size_t i = 0; i < n; ++i)
        for (int d = 0; d < digits; ++d) ++counts[d * kBuckets + ((keys[i] >> (firstBit + d * kBits)) & (kBuckets - 1))];
    std::vector<std::uint64_t> buffer(n);
    std::uint64_t* from = keys.data();
    std::uint64_t* to = buffer.data();
    for (int d = 0; d < digits; ++d) {
        const int shift = firstBit + d * kBits;
        std::size_t* count = counts.data() + d * kBuckets;
        // A digit every key shares moves nothing.
        if (count[(from[0] >> shift) & (kBuckets - 1)] == n) continue;
        std::size_t sum = 0;
        for (std::size_t b = 0; b < kBuckets; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & (kBuckets - 1)]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

}  // namespace data
