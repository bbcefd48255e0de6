// A bottom-up merge sort over record indexes: insertion sort on short runs
// (bounded by the run's start, never by the comparison), then merges
// through one buffer. It is stable; with the record-index tie break every
// order is total anyway.
#include "ui/data/rows/record_sort.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "platform/rtl/huge_pages.h"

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

namespace {

std::uint64_t PackedOf(std::uint64_t key) { return key; }
std::uint64_t PackedOf(const TcxKeyPair& pair) { return pair.packed; }

template <class T>
void RadixSort(T* keys, std::size_t n, TcxPackedKeyCounts& counts) {
    constexpr std::size_t kBuckets = TcxPackedKeyCounts::kBuckets;
    if (n < 2) return;
    // Every element of the buffer is written before it is read.
    const std::unique_ptr<T[]> buffer(new T[n]);
    platform::AdviseHugePages(buffer.get(), n * sizeof(T));
    T* from = keys;
    T* to = buffer.get();
    for (int d = 0; d < counts.Digits(); ++d) {
        const int shift = counts.FirstBit() + d * TcxPackedKeyCounts::kBits;
        std::size_t* count = counts.Digit(d);
        // A digit every key shares moves nothing.
        if (count[(PackedOf(from[0]) >> shift) & (kBuckets - 1)] == n) continue;
        std::size_t sum = 0;
        for (std::size_t b = 0; b < kBuckets; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (std::size_t i = 0; i < n; ++i) {
            T* slot = to + count[(PackedOf(from[i]) >> shift) & (kBuckets - 1)]++;
            // The bucket's line after next is asked for ahead of its first
            // write: the buckets' lines are too many for the processor to
            // foresee, and once the keys outgrow its caches each new line
            // would otherwise stall a write.
            __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(slot) + 128), 1);
            *slot = from[i];
        }
        std::swap(from, to);
    }
    if (from != keys) std::copy(from, from + n, keys);
}

}  // namespace

void SortPackedKeys(std::vector<std::uint64_t>& keys, int firstBit) {
    TcxPackedKeyCounts counts(firstBit);
    for (const std::uint64_t key : keys) counts.Add(key);
    RadixSort(keys.data(), keys.size(), counts);
}

void SortPackedKeys(std::vector<TcxKeyPair>& pairs, TcxPackedKeyCounts& counts) {
    RadixSort(pairs.data(), pairs.size(), counts);
}

void SortIndexesAscending(int* first, int* last) {
    if (std::is_sorted(first, last)) return;
    const auto n = static_cast<std::size_t>(last - first);
    const auto words = static_cast<std::size_t>(*std::max_element(first, last)) / 64 + 1;
    if (words <= n) {
        // Dense enough that a bitmap of the indexes, read in order, is
        // quicker than counting digits.
        std::vector<std::uint64_t> bits(words);
        for (const int* p = first; p < last; ++p) bits[static_cast<std::size_t>(*p) / 64] |= std::uint64_t{1} << (*p % 64);
        int* out = first;
        for (std::size_t w = 0; w < words; ++w)
            for (std::uint64_t word = bits[w]; word; word &= word - 1)
                *out++ = static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
        return;
    }
    std::vector<std::uint64_t> keys(first, last);
    SortPackedKeys(keys);
    std::transform(keys.begin(), keys.end(), first, [](std::uint64_t key) { return static_cast<int>(key); });
}

void SortPackedKeys(TcxKeyPair* first, TcxKeyPair* last, TcxPackedKeyCounts& counts) {
    RadixSort(first, static_cast<std::size_t>(last - first), counts);
}

}  // namespace data
