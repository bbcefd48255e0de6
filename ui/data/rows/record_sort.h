// Sorting a list of record indexes with a three-way comparison that may be
// inconsistent (a user's comparison handler): the sort stays within the
// list, ends, and leaves a permutation of it, in O(n log n) comparisons;
// a comparison that raises leaves a permutation too.
#pragma once

#include <cstdint>
#include <vector>

namespace data {

// Implemented by the callers; `Compare` answers negative, 0 or positive.
class TcxRecordComparer {
public:
    virtual int Compare(int a, int b) = 0;

protected:
    ~TcxRecordComparer() = default;
};

void SortRecordIndexes(std::vector<int>& records, TcxRecordComparer& comparer);
void SortRecordIndexes(int* first, int* last, TcxRecordComparer& comparer);
// Sorts distinct non-negative record indexes ascending (by counting, and
// not at all when they are in order already).
void SortIndexesAscending(int* first, int* last);
// Sorts unsigned 64-bit keys ascending by their bits from `firstBit` up (a
// stable radix sort; digits every key shares are skipped).
void SortPackedKeys(std::vector<std::uint64_t>& keys, int firstBit = 0);

// A packed key with a second key that moves with it.
struct TcxKeyPair {
    std::uint64_t packed;
    std::uint64_t second;
};

// The digit counts of packed keys that the radix sort works from, taken
// while the keys are made, so that the sort needs no pass of its own over
// them.
class TcxPackedKeyCounts {
public:
    static constexpr int kBits = 11;
    static constexpr std::size_t kBuckets = std::size_t{1} << kBits;

    explicit TcxPackedKeyCounts(int firstBit)
        : firstBit_(firstBit), digits_((64 - firstBit + kBits - 1) / kBits),
          counts_(static_cast<std::size_t>(digits_) * kBuckets) {}
    void Add(std::uint64_t packed) {
        for (int d = 0; d < digits_; ++d) ++counts_[d * kBuckets + ((packed >> (firstBit_ + d * kBits)) & (kBuckets - 1))];
    }
    int FirstBit() const { return firstBit_; }
    int Digits() const { return digits_; }
    std::size_t* Digit(int d) { return counts_.data() + d * kBuckets; }

private:
    int firstBit_;
    int digits_;
    std::vector<std::size_t> counts_;
};

// Sorts the pairs as the other overload sorts their packed keys; `counts`
// holds every pair's packed key and is used up.
void SortPackedKeys(std::vector<TcxKeyPair>& pairs, TcxPackedKeyCounts& counts);
void SortPackedKeys(TcxKeyPair* first, TcxKeyPair* last, TcxPackedKeyCounts& counts);

}  // namespace data
